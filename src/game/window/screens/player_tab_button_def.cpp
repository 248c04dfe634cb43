/*
 * Reads the button layouts in two layers: the labelled button first lets its base read the area
 * and internals, then reads its icon and text id.
 */
#include "game/window/screens/player_tab_button_def.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

void PlayerTabButtonRowDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.Object(u"buttonInternals", buttonInternals);
}

void PlayerTabButtonDef::ReadContents(Archive& archive) {
    PlayerTabButtonRowDef::ReadContents(archive);
    ArchiveReader io(archive);
    io.SingleLine(u"buttonIcon", buttonIcon);
    io.String(u"buttonTextId", buttonTextId);
}

}  // namespace Zorv
