#include "remaker/driver.h"

namespace Zorv {

int ConvertMesh(const Char*, const Char*, bool) { return RoadNotAvailable(u"mesh"); }

}  // namespace Zorv
