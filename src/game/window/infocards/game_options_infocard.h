// The hover card of a game option, a victory condition or a player-slot status: the hovered
// control's icon and name as a white title, then its description. The owning window embeds the
// card and writes the three texts before showing it.
#pragma once

#include "engine/string/string_library.h"
#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class Brush;

class GameOptionsInfocard : public DetailedInfoCardContextCallback {
public:
    void PaintInfoCard(InfoCardPaintContext& context) override;
    bool IsForFullScreenDialog() const override { return isForFullScreen; }

    // Borrowed: the icon, the looked-up name and description of the hovered control.
    Brush* brush = nullptr;
    const Char* title = u"";
    const Char* description = u"";
    bool isForFullScreen = true;
};

}  // namespace Zorv
