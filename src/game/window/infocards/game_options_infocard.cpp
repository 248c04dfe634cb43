#include "game/window/infocards/game_options_infocard.h"

#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

void GameOptionsInfocard::PaintInfoCard(InfoCardPaintContext& context) {
    // The title stays white whatever the HUD colours; both fade with the card.
    InfoCard::PaintEntityHeader(context, brush, title != nullptr ? title : u"");
    InfoCard::AddCategoryGap(context);
    InfoCard::PaintMultiLineText(context, description != nullptr ? description : u"",
                                 EntityInfoCardText::Hud(&HUDColor::highlight, context.alpha));
}

}  // namespace Zorv
