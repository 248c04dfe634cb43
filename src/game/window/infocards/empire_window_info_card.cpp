// The empire window's hover card: the stack, finder and pin toggles, a hot-key group with its
// entities, a finder category with its entities and key binding, and a row's show-children
// toggle. Everything is read at paint time, so a card left up follows the game.
#include "engine/debug/assert.h"
#include "engine/core/settings.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/player/entity_group.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/infocards/entity_group_info_card.h"
#include "game/window/infocards/info_card_lines.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv {

using namespace InfoCardLines;
using EntityInfoCardText::Text;
using EntityInfoCardText::Value;

namespace {

// The index handed to g_Settings->GetBool for the stacked toggle. It is tied to the settings' own
// numbering and has to change with it.
constexpr int kIsEmpireWindowStackedSetting = 76;

// The finder categories' select actions, in category order.
constexpr int kSelectActions[EmpireWindowSelectionType::Count] = {
    UserInputID::SelectOwnedColonyShips,
    UserInputID::SelectOwnedScoutShips,
    UserInputID::SelectOwnedCapitalShips,
    UserInputID::SelectOwnedStarbases,
    UserInputID::SelectOwnedEnvoys,
    UserInputID::SelectOwnedPlanetsWithResourceAsteroids,
    UserInputID::SelectOwnedPlanetsWithFactories,
    UserInputID::SelectOwnedPlanetsWithUpgrades,
    UserInputID::SelectOwnedPlanetsWithCivilianSlots,
    UserInputID::SelectPlanetsWithArtifacts,
};

// The entities as group lines with their hull and shields, in owner colours, ours included.
template <class Entities>
void PaintEntities(InfoCardPaintContext& context, const Entities& entities) {
    // The card made below keeps only a reference to the group, so the group is a named local that
    // lives until PaintItems has returned.
    EntityGroup group;
    group.AddEntities(entities, true);
    // PaintItems closes its lines with a category gap when it painted at least one, so the callers
    // add no gap of their own after a list with entities.
    EntityGroupInfoCard(context, group, context.alpha)
        .PaintItems(EntityGroupInfoCardColumn::HullAndShields, true, true);
}

// The text of the identifier with the group's number in place of its first field.
const Char* FormattedWithIndex(FixedString<256>& buffer, const Char* stringId, int index) {
    // The index goes in as it is, without adding one: group 3 passes "3". The pointer returned
    // points into the caller's buffer, so it lasts no longer than the buffer and its text changes
    // when the buffer is formatted again.
    FormatTextSafely(buffer, Text(stringId), {IntToString(index)});
    return buffer.CStr();
}

// Both arguments are identifiers, and the one that applies is looked up. The result is finished
// text, ready to be the value inside a formatted line.
const Char* Status(bool on, const Char* onId, const Char* offId) { return Text(on ? onId : offId); }

}  // namespace

// The card is allocated with new and handed out as a raw pointer, so it lives until its receiver
// deletes it.
EmpireWindowInfoCard* MakeEmpireWindowInfoCard() { return new EmpireWindowInfoCard(); }

// The kind selects one case, and each case reads only the members it needs: the group index for
// hot keys, the entity for the show-children toggle, the selection type for the finder. These must
// be set before painting. An unlisted kind paints nothing.
void EmpireWindowInfoCard::PaintInfoCard(InfoCardPaintContext& context) {
    const Color highlight = Faded(&HUDColor::highlight, context);
    FixedString<256> text;
    switch (kind) {
        case IsStackedToggle: {
            // Without settings the toggle is shown as not stacked.
            const bool stacked = g_Settings != nullptr && g_Settings->GetBool(kIsEmpireWindowStackedSetting);
            AddTitle(context, icon, Text(u"IDSEmpireWindowInfoCardIsStackedButtonName"));
            AddFormattedLine(context, u"IDSEmpireWindowInfoCardIsStackedStatus",
                             Value(Status(stacked, u"IDSEmpireWindowInfoCardIsStackedTrue",
                                          u"IDSEmpireWindowInfoCardIsStackedFalse"),
                                   highlight));
            AddCategoryGap(context);
            AddWrappedText(context, Text(u"IDSEmpireWindowInfoCardIsStackedButtonDesc"), highlight);
            break;
        }
        case FinderToggle:
            AddTitle(context, icon, Text(u"IDSEmpireWindowInfoCardFinderButtonName"));
            AddWrappedText(context, Text(u"IDSEmpireWindowInfoCardFinderButtonDesc"), highlight);
            break;
        case IsPinnedToggle:
            AddTitle(context, icon, Text(u"IDSEmpireWindowInfoCardIsPinnedButtonName"));
            AddWrappedText(context, Text(u"IDSEmpireWindowInfoCardIsPinnedButtonDesc"), highlight);
            break;
        case HotKeyButton: {
            AddTitle(context, icon, FormattedWithIndex(text, u"IDSEmpireWindowInfoCardHotKeyButtonFormat", hotKeyGroupIndex));
            // The valid indices run from 0 to kHotKeyGroupCount - 1. The result is kept because it
            // is tested again after the assertion, so a bad index still ends in the "no entities"
            // text.
            const bool known = hotKeyGroupIndex >= 0 && hotKeyGroupIndex < UserInterface::kHotKeyGroupCount;
            ZV_ASSERT_MSG(known, u"hotKeyGroupIndex >= 0 && hotKeyGroupIndex < UserInterface::kHotKeyGroupCount");
            const UserInterface* userInterface = GetUserInterface();
            // The order of the tests matters: the index and the pointer have to pass before
            // GetHotKeyGroup is called with them. All three failures share one text.
            if (!known || userInterface == nullptr || userInterface->GetHotKeyGroup(hotKeyGroupIndex).Size() == 0) {
                AddWrappedText(context,
                               FormattedWithIndex(text, u"IDSEmpireWindowInfoCardHotKeyButtonNoEntities", hotKeyGroupIndex),
                               highlight);
            } else {
                PaintEntities(context, userInterface->GetHotKeyGroup(hotKeyGroupIndex));
            }
            break;
        }
        case FinderButton:
            PaintSelectEntities(context);
            break;
        case ShowChildrenToggle: {
            // A null entity and an entity without an empire window part both end as a null part,
            // which is then shown as children not visible.
            const IEmpireWindow* part = entity != nullptr ? entity->GetIEmpireWindowPtr() : nullptr;
            ZV_ASSERT_MSG(part != nullptr, u"entity->GetIEmpireWindowPtr()");
            // The status comes from the part's first row alone; further rows are not consulted.
            const bool visible = part != nullptr && part->rows[0].areChildrenVisible;
            AddTitle(context, icon, Text(u"IDSEmpireWindowInfoCardToggleShowChildrenButton"));
            AddFormattedLine(context, u"IDSEmpireWindowInfoCardShowChildrenStatus",
                             Value(Status(visible, u"IDSEmpireWindowInfoCardAreChildrenVisibleTrue",
                                          u"IDSEmpireWindowInfoCardAreChildrenVisibleFalse"),
                                   highlight));
            AddCategoryGap(context);
            AddWrappedText(context, Text(u"IDSEmpireWindowInfoCardToggleShowChildrenButtonDesc"), highlight);
            break;
        }
        default:
            break;
    }
}

// Paints from the general to the particular: title, description, the matching entities, then the
// key binding. For a type outside the table the card ends after the entity part.
void EmpireWindowInfoCard::PaintSelectEntities(InfoCardPaintContext& context) {
    const Color highlight = Faded(&HUDColor::highlight, context);
    AddTitle(context, icon, title);
    AddWrappedText(context, Text(descriptionStringId), highlight);
    AddCategoryGap(context);
    const List<Entity*> entities = GetEmpireWindowSelectionEntities(selectionType);
    if (entities.Size() == 0) {
        AddWrappedText(context, Text(u"IDSEmpireWindowInfoCardSelectEntitiesButtonNoEntities"),
                       Faded(&HUDColor::subValue, context));
        // PaintItems adds the gap in the other branch; this one keeps the same distance to the key
        // mappings when there is no list.
        AddCategoryGap(context);
    } else {
        PaintEntities(context, entities);
    }
    const bool known = selectionType >= 0 && selectionType < EmpireWindowSelectionType::Count;
    if (!known) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    // Only the key mappings are wanted here, so the card is filled field by field and
    // PaintMappings is called directly. It borrows this pass's context and alpha and does not
    // outlive the call.
    UserInputInfoCard card;
    card.context = &context;
    card.alpha = context.alpha;
    // The table is indexed by selection type, so its entries must keep the enumeration's order.
    // Raising Count without adding an entry would still build and leave a zero at the end.
    card.userInputId = kSelectActions[selectionType];
    card.secondaryUserInputId = -1;
    card.PaintMappings();
}

}  // namespace Zorv
