// The entity card's request status lines (squads, modules, ships) and its squad sections: a
// carrier's squads type by type, a live squad's owner, fighter construction and fighters.
#include <cmath>
#include <string>

#include "engine/string/string_system.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/entity/types/ships/fighter_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/entity/support/entity_display_name.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// The user actions whose acting entity answers a request check.
constexpr int kActionTitanRequest = UserActionType::BuildTitan;
constexpr int kActionCapitalShipRequest = UserActionType::BuildCapitalShip;
constexpr int kActionFrigateRequest = UserActionType::BuildFrigate;
constexpr int kActionBuildPlanetModule = UserActionType::BuildPlanetModule;
constexpr int kActionSquadRequest = UserActionType::ManageSquads;

// Returns a reference, so the fallback has to be a static object that outlives the call. The
// entity itself must not be null, while its definition may be.
const EntityDefName& DefNameOf(const Entity* entity) {
    static const EntityDefName none;
    const EntityDef* def = entity->GetDef();
    return def != nullptr ? def->name : none;
}

// One status line: the status's text in "positive" when possible, else "negative"; a status
// outside its table (no identifier) shows an empty text.
void PaintStatusLine(EntityInfoCard& card, const Char* templateId, int status, const Char* statusId) {
    // Zero is the only status painted as possible, so each status table used with this helper has
    // to keep its success value at 0.
    const Color colour = Hud(status == 0 ? &HUDColor::positive : &HUDColor::negative, card.alpha);
    // A status outside its table has been reported by its text function and shows no text.
    const Char* text = statusId != nullptr && statusId[0] != 0 ? Text(statusId) : u"";
    Line(*card.paintContext, InfoCardStringInfo::FormatStringID(templateId, Value(text, colour)));
    InfoCard::AddCategoryGap(*card.paintContext);
}

Color HullColour(float f, float alpha) { return g_HUDColor != nullptr ? g_HUDColor->GetHullColor(f, alpha) : Color{}; }

// Joins name and number, so a name with 2 gives the name, a space and 2; a null name leaves just
// the space and the number. The result points into one shared static string that the next call
// rewrites, so it must be used before another name is built.
const Char* NumberedName(const Char* name, int n) {
    static std::u16string text;
    text = name != nullptr ? name : u"";
    text += u" ";
    text += IntToString(n);
    return text.c_str();
}

}  // namespace

// ---- Request status

void EntityInfoCard::PaintSquad() {
    const ISquad* squad = entity->GetISquadPtr();
    if (squad == nullptr) return;
    // A live squad shows its own state. A dummy stands for a squad that could be requested, so it
    // is judged by the entity that would carry out the request.
    if (!isDummy) {
        PaintSquadOwner();
        PaintSquadFighters();
        return;
    }
    const Entity* acting = g_Selection.GetActionEntity(kActionSquadRequest);
    const ISquadOwner* owner = acting != nullptr ? acting->GetISquadOwnerPtr() : nullptr;
    if (owner == nullptr) return;
    // The definition name links the dummy to the carrier: the carrier turns it into its own squad
    // type index, and the request check takes that index.
    const int index = owner->GetSquadTypeIndex(DefNameOf(entity));
    const int status = owner->GetCanAddSquadRequest(index, false, UISimulationContext::UI);
    PaintStatusLine(*this, u"IDS_INFOCARD_STRINGINFO_CANREQUESTSQUADSTATUS", status,
                    CanAddSquadRequest::GetStringID(status));
}

void EntityInfoCard::PaintCanBuildPlanetModuleStatus() {
    // Only a dummy module, one that could be built, gets this line; a module already standing has
    // no build status to show.
    if (!isDummy || entity->GetIPlanetModulePtr() == nullptr) return;
    const Entity* acting = g_Selection.GetActionEntity(kActionBuildPlanetModule);
    const IPlanet* planet = acting != nullptr ? acting->GetIPlanetPtr() : nullptr;
    // The modules are reached through a pointer that may be null even on a planet, so it is
    // checked before the build check is made.
    if (planet == nullptr || planet->modules == nullptr) return;
    const int status = planet->modules->CanBuildModule(DefNameOf(entity), false, nullptr);
    PaintStatusLine(*this, u"IDS_INFOCARD_STRINGINFO_CANBUILDPLANETMODULESTATUS", status,
                    CanBuildPlanetModuleStatus::GetStringId(status));
}

void EntityInfoCard::PaintCanRequestShipStatus() {
    if (!isDummy) return;
    int action = -1;
    // The kind of ship selects the action, and with it the entity that would build the ship.
    // Entities of no listed kind leave here, so the initial -1 never reaches the selection.
    if (entity->GetITitanPtr() != nullptr) {
        action = kActionTitanRequest;
    } else if (entity->GetICapitalShipPtr() != nullptr) {
        action = kActionCapitalShipRequest;
    } else if (entity->GetIFrigatePtr() != nullptr) {
        action = kActionFrigateRequest;
    } else {
        return;
    }
    const Entity* acting = g_Selection.GetActionEntity(action);
    const IShipBuilder* factory = acting != nullptr ? acting->GetIShipBuilderPtr() : nullptr;
    if (factory == nullptr) return;
    const Galaxy* galaxy = acting->GetGalaxy();
    // The player system comes from the acting entity's galaxy here, not from the global session as
    // in PaintSquadOwner. Without one, the player index handed to the factory is -1.
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int player = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const EntityDefName& name = DefNameOf(entity);
    int status = CanRequestShipStatus::Ok;
    // Each kind has its own check on the factory. Only three action values can arrive here, so the
    // final branch can only mean a frigate, and the initial status is replaced on every path.
    if (action == kActionTitanRequest) {
        status = factory->GetCanRequestShipStatusForTitan(name, player, false, false, false, UISimulationContext::UI);
    } else if (action == kActionCapitalShipRequest) {
        status = factory->GetCanRequestShipStatusForCapitalShip(name, player, false, false, false, UISimulationContext::UI);
    } else {
        status = factory->GetCanRequestShipStatusForFrigate(name, player, false, false, false, UISimulationContext::UI);
    }
    PaintCanRequestShipStatusLine(status);
}

void EntityInfoCard::PaintCanRequestShipStatusLine(int status) {
    PaintStatusLine(*this, u"IDS_INFOCARD_STRINGINFO_CANREQUESTSHIPSTATUS", status,
                    CanRequestShipStatus::ToStringId(status));
}

// ---- Squads and fighters

void EntityInfoCard::PaintSquadsOfType(int squadTypeIndex) {
    const ISquadOwner* owner = entity->GetISquadOwnerPtr();
    // The index is checked before it selects a squad type, so a caller may pass an unknown type
    // and simply get no lines.
    if (owner == nullptr || squadTypeIndex < 0 || squadTypeIndex >= ISquadOwner::kNumSquadTypes) return;
    // The number counts painted lines, not list positions. For a squad, a null entry and another
    // squad, the lines are numbered 1 and 2.
    int n = 1;
    for (const Entity* squadEntity : owner->GetSquadTypeInfo(squadTypeIndex).squads) {
        const ISquad* squad = squadEntity != nullptr ? squadEntity->GetISquadPtr() : nullptr;
        if (squad == nullptr) continue;
        const ISquadDefinition* def = squad->GetSquadDefinition();
        const InfoCardStringInfo name =
            Value(NumberedName(Text(def != nullptr ? def->nameStringID.CStr() : u""), n), Hud(&HUDColor::subValue, alpha));
        // One fraction drives both the printed percentage and its colour, so the two cannot
        // disagree.
        const float f = squad->GetHullPointsFraction(squadEntity->GetGalaxy());
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_SQUADOWNER_SQUADDETAILS", name,
                                                               Value(Percent(f), HullColour(f, alpha))));
        ++n;
    }
}

// Paints a live squad's carrier, then what affects fighter construction, then the progress of the
// fighter being built. The order matters because the combat notice and the rate line share one
// gap.
void EntityInfoCard::PaintSquadOwner() {
    const ISquad* squad = entity->GetISquadPtr();
    if (squad == nullptr) return;
    InfoCardPaintContext& paint = *paintContext;
    Entity* owner = squad->GetOwner();
    // Everything further down reads the owner, so a squad without one ends its section here,
    // closed by the usual gap.
    if (owner == nullptr) {
        InfoCard::PaintText(paint, Text(u"IDS_INFOCARD_SQUAD_NOOWNER"), Hud(&HUDColor::negative, alpha));
        InfoCard::AddCategoryGap(paint);
        return;
    }
    const std::u16string ownerName = GetEntityDisplayName(owner);
    const Color ownerColour = g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(owner, alpha) : Color{};
    Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_SQUAD_OWNER", Value(ownerName.c_str(), ownerColour)));
    // Tells the rate painter whether it must open its own gap. The combat notice already opens one
    // and clears the flag, which puts the rate directly beneath the notice as one group.
    bool gapFirst = true;
    const IDamage* damage = owner->GetIDamagePtr();
    if (damage != nullptr && damage->WasRecentlyDamaged()) {
        InfoCard::AddCategoryGap(paint);
        InfoCard::PaintText(paint, Text(u"IDS_INFOCARD_SQUAD_FIGHTERCONSTRUCTIONSLOWEDDUETOCOMBAT"),
                            Hud(&HUDColor::negative, alpha));
        gapFirst = false;
    }
    PaintFighterConstructionRate(owner, gapFirst);

    const ISquadDefinition* def = squad->GetSquadDefinition();
    const ISquadOwner* carrier = owner->GetISquadOwnerPtr();
    const float bonus = carrier != nullptr ? carrier->GetFightersPerSquadAdjustment() : 0.0f;
    // The carrier's adjustment may be fractional and is rounded down after the sum: a base of 5
    // with 1.5 gives 6.5, so 6 fighters. Rounding down, rather than cutting toward zero, also
    // holds for a negative sum.
    const int most = static_cast<int>(std::floor(static_cast<float>(def != nullptr ? def->baseMaxNumFighters : 0) + bonus));
    // A full squad builds nothing, so with a maximum of 6 the progress appears at 5 fighters and
    // disappears at 6.
    if (squad->fighters.Size() < most && def != nullptr) {
        const EntitySystem* registry = GetRegistry();
        const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
        const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
        const Entity* fighter = registry != nullptr ? registry->GetDummyEntity(def->fighterEntityDef, active) : nullptr;
        // The fighter under construction is named from its definition, taken from the dummy. The
        // cast gives null when the definition is of another type, and the progress line is then
        // left out.
        const FighterDef* fighterDef = fighter != nullptr ? dynamic_cast<const FighterDef*>(fighter->GetDef()) : nullptr;
        if (fighterDef != nullptr) {
            InfoCard::AddCategoryGap(paint);
            Line(paint, InfoCardStringInfo::FormatStringID(
                            u"IDS_INFOCARD_SQUAD_FIGHTERCONSTRUCTIONPERC",
                            Value(Text(fighterDef->fighter.nameStringID.CStr()), Hud(&HUDColor::normal, alpha)),
                            Value(Percent(squad->fighterConstructionPerc), Hud(&HUDColor::highlight, alpha))));
        }
    }
    InfoCard::AddCategoryGap(paint);
}

void EntityInfoCard::PaintSquadFighters() {
    const ISquad* squad = entity->GetISquadPtr();
    if (squad == nullptr) return;
    // Null entries are skipped without using up a number, so the fighters shown are numbered
    // without holes.
    int n = 1;
    for (const Entity* fighter : squad->fighters) {
        if (fighter == nullptr) continue;
        const FighterDef* def = dynamic_cast<const FighterDef*>(fighter->GetDef());
        const InfoCardStringInfo name =
            Value(NumberedName(Text(def != nullptr ? def->fighter.nameStringID.CStr() : u""), n), Hud(&HUDColor::normal, alpha));
        // The fraction stays 0 when the fighter has no damage interface or its maximum is not
        // positive, which also avoids dividing by zero. The result is then held between 0 and 1:
        // 120 points of 100 print as 100%, and -5 as 0%.
        float f = 0.0f;
        if (const IDamage* damage = fighter->GetIDamagePtr()) {
            const float most = damage->GetMaxHullPoints(fighter->GetGalaxy());
            if (most > 0.0f) f = damage->hullPoints / most;
            if (f < 0.0f) f = 0.0f;
            if (f > 1.0f) f = 1.0f;
        }
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_SQUAD_FIGHTERDETAILS", name,
                                                               Value(Percent(f), HullColour(f, alpha))));
        ++n;
    }
    InfoCard::AddCategoryGap(*paintContext);
}

// Paints the carrier's fighter build rate as a percentage of normal, and only when it differs from
// normal.
void EntityInfoCard::PaintFighterConstructionRate(Entity* squadOwner, bool gapFirst) {
    const ISquadOwner* owner = squadOwner != nullptr ? squadOwner->GetISquadOwnerPtr() : nullptr;
    if (owner == nullptr) return;
    // The combat penalty of a recently damaged carrier, times the carrier type's own rate.
    float rate = 1.0f;
    const IDamage* damage = squadOwner->GetIDamagePtr();
    if (damage != nullptr && damage->WasRecentlyDamaged()) {
        const float c = GetDamageData().InCombatFighterBuildRatePenalty;
        // A positive value adds to the rate, so 0.5 gives 1.5. A negative one divides instead: -1
        // gives 1 / 2 = 0.5, so the rate shrinks toward zero but a large penalty can't make it
        // negative.
        rate = c >= 0.0f ? 1.0f + c : 1.0f / (1.0f - c);
    }
    // The two factors multiply, so a combat rate of 0.5 on a carrier with a scalar of 1.2 gives
    // 0.6, printed as 60%. With a scalar of 2 they cancel out and no line appears.
    rate *= owner->GetFighterBuildRateScalar();
    // This test must come before the gap, or a carrier at the normal rate would leave an empty
    // space on the card.
    if (rate == 1.0f) return;
    if (gapFirst) InfoCard::AddCategoryGap(*paintContext);
    Line(*paintContext, InfoCardStringInfo::FormatStringID(
                            u"IDS_INFOCARD_SQUAD_FIGHTERCONSTRUCTIONSLOWEDAMOUNT",
                            Value(Percent(rate), Hud(rate >= 1.0f ? &HUDColor::positive : &HUDColor::negative, alpha))));
}

}  // namespace Zorv
