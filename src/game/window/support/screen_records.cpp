#include "game/window/support/screen_records.h"

#include "engine/render/font/font_id.h"

namespace Zorv {

template <class Io>
void OtherPlayerRelationshipFrameDef::Transfer(Io& io) {
    io.Rect(u"hoverArea", hoverArea);
    io.Rect(u"portraitFrameArea", portraitFrameArea);
    io.Rect(u"portraitPictureArea", portraitPictureArea);
    io.Rect(u"portraitDeadOverlayArea", portraitDeadOverlayArea);
    io.SingleLine(u"portraitUnderlay", portraitUnderlay);
    io.SingleLine(u"portraitOverlay", portraitOverlay);
    io.SingleLine(u"portraitOverlayWhenDead", portraitOverlayWhenDead);
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"relationshipArea", relationshipArea);
    io.Enum(u"relationshipFont", relationshipFont, FontID::kNames);
}

template void OtherPlayerRelationshipFrameDef::Transfer(ArchiveReader&);

}  // namespace Zorv
