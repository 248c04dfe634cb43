/*
 * Paints a header with the HUD icon, a gap and a highlighted description for the entity set on the
 * card. The description is looked up on the capital-ship part first, and on the research-subject
 * part only when there is no such ship part.
 */
#include "game/window/infocards/race_select_infocard.h"

#include <string>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/support/entity_display_name.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

using namespace EntityInfoCardText;

void RaceSelectInfocard::PaintInfoCard(InfoCardPaintContext& context) {
    if (entity == nullptr) return;
    const std::u16string name = GetEntityDisplayName(entity);
    InfoCard::PaintEntityHeaderWithHUDIcon(context, entity, name.c_str(), nullptr);
    InfoCard::AddCategoryGap(context);
    const Char* descriptionId = nullptr;
    if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) {
        if (ship->GetCapitalShipDefinition() != nullptr) descriptionId = ship->GetCapitalShipDefinition()->descriptionStringID.CStr();
    } else if (const IResearchSubject* subject = entity->GetIResearchSubjectPtr()) {
        if (subject->GetDefinition() != nullptr) descriptionId = subject->GetDefinition()->descriptionStringID.CStr();
    }
    // An entity with neither part, or whose part has no definition, still has the null identifier
    // here and gets an empty text; its header is painted all the same.
    InfoCard::PaintMultiLineText(context, descriptionId != nullptr ? Text(descriptionId) : u"",
                                 Hud(&HUDColor::highlight, context.alpha));
}

}  // namespace Zorv
