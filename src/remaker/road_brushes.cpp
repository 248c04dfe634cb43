#include "remaker/driver.h"

namespace Zorv {

int ConvertBrushes(const Char*, const Char*, bool) { return RoadNotAvailable(u"brushes"); }

}  // namespace Zorv
