/*
 * Fills the layout values of an icon from an archive, each key going to the member of the same
 * name; definitions are input only, so a write is reported and puts nothing into the archive.
 */
#include "game/window/hudwindows/hud_icon_def.h"

namespace Zorv {

void HUDIconDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Int(u"barsOffsetFromIconBottom", barsOffsetFromIconBottom);
    io.Int(u"barsOffsetFromIconEdge", barsOffsetFromIconEdge);
    io.Int(u"barHeight", barHeight);
    io.Int(u"barVerticalGap", barVerticalGap);
    io.Int(u"barHorizontalGap", barHorizontalGap);
    io.Pt(u"playerThemeIconOffsetFromIconCenter", playerThemeIconOffsetFromIconCenter);
    io.Sz(u"playerThemeIconSize", playerThemeIconSize);
    io.Pt(u"numberOffsetFromIconCorner", numberOffsetFromIconCorner);
    io.Pt(u"numberOffsetFromSmallIconCorner", numberOffsetFromSmallIconCorner);
    io.Int(u"smallIconWidth", smallIconWidth);
    // Frames and fills are nested definitions that read their own keys. The state under the cursor
    // has a frame but no fill, unlike the two selection states.
    io.Object(u"frameDefUnderCursor", frameDefUnderCursor);
    io.Object(u"frameDefSubSelected", frameDefSubSelected);
    io.Object(u"frameDefSelected", frameDefSelected);
    io.Object(u"fillDefSubSelected", fillDefSubSelected);
    io.Object(u"fillDefSelected", fillDefSelected);
    io.Object(u"isBusyDef", isBusyDef);
}

void HUDIconDef::WriteContents(Archive&) { ReportDefinitionWrite(); }

}  // namespace Zorv
