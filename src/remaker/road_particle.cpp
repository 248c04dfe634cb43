#include "remaker/driver.h"

namespace Zorv {

int ConvertParticle(const Char*, const Char*, bool) { return RoadNotAvailable(u"particle"); }

}  // namespace Zorv
