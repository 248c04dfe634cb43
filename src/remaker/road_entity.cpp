#include "remaker/driver.h"

namespace Zorv {

int ConvertEntity(const Char*, const Char*, bool) { return RoadNotAvailable(u"entity"); }

}  // namespace Zorv
