// The "brushes" road: a brush set loads the source the way the game does, and writes its
// flag, its brush count and each brush to the destination.
#include "engine/window/brush_system.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

int ConvertBrushes(const Char* source, const Char* destination, bool isBinary) {
    if (!CheckSource(source)) return kExitFailed;
    BrushSystem::BrushSet set;
    set.fileName = source;
    bool read = false;
    {
        CheckedRead check(source, u"brushes");
        read = check.Succeeded(set.Load());
    }
    int result = kExitFailed;
    if (read) {
        result = WriteConvertedArchive(source, destination, isBinary, [&](Archive& out) { TransferWrite(set, out); });
    }
    set.Unload();
    return result;
}

}  // namespace Zorv
