// The "brushes" road: a brush set loads the source the way the game does, and writes its
// flag, its brush count and each brush to the destination.
#include "engine/window/brush_system.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

int ConvertBrushes(const Char* source, const Char* destination, bool isBinary) {
    BrushSystem::BrushSet set;
    set.fileName = source;
    int result;
    if (!set.Load()) {
        result = ReportConversionFailure(u"Could not read the brushes file '%s'; nothing was written.\n", source);
    } else {
        result = WriteConvertedArchive(source, destination, isBinary, [&](Archive& out) { TransferWrite(set, out); });
    }
    set.Unload();
    return result;
}

}  // namespace Zorv
