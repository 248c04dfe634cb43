// The state lines of the user-input card that read the squads and attackers of the selection.
#include <string>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/orders/order_type.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

using ID = UserInputID;

// t isn't clamped here; HullColour passes values from 0 to 1 for a fraction in that range. The
// alpha channel is blended with the same t as the colours.
Color Blend(const Color& from, const Color& to, float t) {
    return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t};
}

// minHull to middleHull over the lower half, middleHull to maxHull over the upper.
Color HullColour(float fraction, float alpha) {
    // Without the HUD colours there is nothing to blend, so the caller gets a default Color.
    if (g_HUDColor == nullptr) return Color{};
    // A fraction of 0.25 gives t = 0.5, halfway from minHull to middleHull, and 0.75 gives halfway
    // from middleHull to maxHull. Exactly 0.5 takes the upper branch with t = 0, which is
    // middleHull itself, so the two halves meet without a jump.
    Color colour = fraction < 0.5f ? Blend(g_HUDColor->minHull, g_HUDColor->middleHull, 2.0f * fraction)
                                   : Blend(g_HUDColor->middleHull, g_HUDColor->maxHull, 2.0f * (fraction - 0.5f));
    // The card's alpha scales the blended alpha instead of replacing it, so translucency set in
    // the palette is kept.
    colour.a *= alpha;
    return colour;
}

// A squad whose current order is one of the two dock orders counts as docked at once. Any other
// squad takes its answer from the owner, so squads of one owner without such an order all read the
// same.
bool IsDocked(const Entity* squad, const ISquadOwner& owner) {
    const IOrder* order = squad != nullptr ? squad->GetIOrderPtr() : nullptr;
    // -1 stands for a missing squad or a squad without an order, which leaves the decision to the
    // owner test below.
    const int type = order != nullptr ? static_cast<int>(order->GetCurrentOrderType()) : -1;
    if (type == OrderType::DOCK || type == OrderType::AUTODOCK) return true;
    return !owner.CanLaunchSquads(false);
}

// 0 none, 1 some, 2 all of the counted entities.
int CountState(int count, int total) { return count == 0 ? 0 : (count == total ? 2 : 1); }

}  // namespace

// Writes one line per squad of the type in slot, across all selected owners: mode 0 gives docked
// or launched, mode 1 the hull percentage. The line count runs over all owners together, so the
// limit applies to the whole call and not to each owner.
void UserInputInfoCard::PaintSquadStatus(int slot, int mode) {
    if (context == nullptr) return;
    const Selection::EntityList owners = g_Selection.GetEntitiesForAction(UserActionType::ManageSquads);
    int lines = 0;
    for (const Entity* ownerEntity : owners) {
        const ISquadOwner* owner = ownerEntity != nullptr ? ownerEntity->GetISquadOwnerPtr() : nullptr;
        // This test also guards GetSquadTypeInfo below against a slot out of range; such a slot
        // paints nothing and leaves lines at 0.
        if (owner == nullptr || slot < 0 || slot >= ISquadOwner::kNumSquadTypes) continue;
        // Held in a local because nameInfo is built from its c_str() for each squad; the string
        // has to live through the inner loop.
        const std::u16string name = GetEntityDisplayName(ownerEntity);
        for (const Entity* squad : owner->GetSquadTypeInfo(slot).squads) {
            ++lines;
            // Counting goes on past the limit without painting, so that the test after the loops
            // can tell that something was left out.
            if (lines > kMaxSquadLines) continue;
            const InfoCardStringInfo nameInfo = Value(name.c_str(), Hud(&HUDColor::normal, alpha));
            if (mode == 0) {
                const bool docked = IsDocked(squad, *owner);
                const InfoCardStringInfo state =
                    docked ? Value(Text(u"IDS_INFOCARD_SQUADOWNER_SQUADISDOCKED"), Hud(&HUDColor::highlight, alpha))
                           : Value(Text(u"IDS_INFOCARD_SQUADOWNER_SQUADISLAUNCHED"), Hud(&HUDColor::normal, alpha));
                Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_SQUADOWNER_SQUADISDOCKEDSTATUS",
                                                                  nameInfo, state));
            } else if (mode == 1) {
                const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
                // A null squad, or an entity without a squad interface, is still listed, with a
                // hull of 0.
                const float hull = part != nullptr ? part->GetHullPointsFraction(squad->GetGalaxy()) : 0.0f;
                const InfoCardStringInfo value(StringFormat::FormatNumber(StringFormat::Percent, hull),
                                               HullColour(hull, alpha));
                Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_SQUADOWNER_SQUADHEALTHSTATUS",
                                                                  nameInfo, value));
            } else {
                ZV_ASSERT_MSG(false, u"false");
            }
        }
    }
    // Exactly kMaxSquadLines squads fit without this line; one more brings it up, once, however
    // many are left out.
    if (lines > kMaxSquadLines) {
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDSEconomyInfoCardIndividualPlanetIncomeOverflow",
                                                          Hud(&HUDColor::normal, context->alpha)));
    }
}

void UserInputInfoCard::PaintSquadBuildStatus() {
    if (context == nullptr) return;
    if (userInputId >= ID::ActionSquadOwnerBuild0 && userInputId <= ID::ActionSquadOwnerBuild3) {
        // The four build ids must stay consecutive and in slot order, since the difference is the
        // slot: ActionSquadOwnerBuild2 gives slot 2.
        PaintSquadStatus(userInputId - ID::ActionSquadOwnerBuild0, 1);
    } else if (userInputId == ID::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS) {
        // Two separate calls, so each of the two types has its own line limit and its own overflow
        // line.
        PaintSquadStatus(0, 1);
        PaintSquadStatus(1, 1);
    } else {
        // Leaving here keeps the gap below from being added for actions that have no squad lines.
        return;
    }
    InfoCard::AddCategoryGap(*context);
}

void UserInputInfoCard::PaintAutoAttackState() {
    if (context == nullptr || userInputId != ID::ACTION_CAPITALSHIP_ATTACK) return;
    const Selection::EntityList attackers = g_Selection.GetEntitiesForAction(UserActionType::Attack);
    int count = 0;
    int total = 0;
    for (const Entity* entity : attackers) {
        // Every listed entity counts towards the total, even one that is null or can't attack, so
        // such an entity turns "all" into "some".
        ++total;
        const IAttacker* attacker = entity != nullptr ? entity->GetIAttackerPtr() : nullptr;
        if (attacker != nullptr && attacker->GetAutoAttackEnabled(UISimulationContext::UI)) ++count;
    }
    // Indexed by CountState, so the order must stay none, some, all. With 3 entities and 2 of them
    // on auto-attack the index is 1.
    static const Char* const kStates[] = {u"IDS_AUTOATTACKSTATE_NONE", u"IDS_AUTOATTACKSTATE_SOME",
                                          u"IDS_AUTOATTACKSTATE_ALL"};
    // An empty selection reads as "none", because CountState tests for a count of 0 before it
    // compares with the total.
    Line(*context, InfoCardStringInfo::FormatStringID(
                       u"IDS_INFOCARD_CAPITALSHIPATTACK_AUTOATTACK",
                       Value(Text(kStates[CountState(count, total)]), Hud(&HUDColor::highlight, alpha))));
    InfoCard::AddCategoryGap(*context);
}

// Works like PaintAutoAttackState, but asks the squad owners of the selection whether they build
// squads automatically.
void UserInputInfoCard::PaintAutoSquadBuildState() {
    if (context == nullptr || userInputId != ID::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS) return;
    const Selection::EntityList owners = g_Selection.GetEntitiesForAction(UserActionType::ManageSquads);
    int count = 0;
    int total = 0;
    for (const Entity* entity : owners) {
        ++total;
        const ISquadOwner* owner = entity != nullptr ? entity->GetISquadOwnerPtr() : nullptr;
        if (owner != nullptr && owner->GetAutoSquadBuildEnabled(UISimulationContext::UI)) ++count;
    }
    // The same none, some, all order as CountState returns: 2 owners, both enabled, give index 2.
    static const Char* const kStates[] = {u"IDS_AUTOSQUADBUILDSTATE_NONE", u"IDS_AUTOSQUADBUILDSTATE_SOME",
                                          u"IDS_AUTOSQUADBUILDSTATE_ALL"};
    Line(*context, InfoCardStringInfo::FormatStringID(
                       u"IDS_INFOCARD_CAPITALSHIP_AUTOSQUADBUILD",
                       Value(Text(kStates[CountState(count, total)]), Hud(&HUDColor::highlight, alpha))));
    InfoCard::AddCategoryGap(*context);
}

}  // namespace Zorv
