// Whether the action of a user input id applies to the selection (and to the grid page
// shown), and whether an available action can be carried out now.
#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "game/core/game_session.h"
#include "game/command/game_record_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

namespace {

using T = UserActionType;
using Page = ActionGridState;

// Bounds of the id range that IsActionAvailable accepts; an id outside it is refused before the
// switch. CanDoAction does not test this range, so a true readiness answer says nothing about
// whether an id is within it.
constexpr int kFirstActionId = 18;
constexpr int kLastActionId = 358;
// Compared only in IsActivePlayerInGame, where every status other than this one counts as still
// being in the game.
constexpr int kVictoryStatusLost = 2;

// Gives one entity of the selection for an action type, and the result can be null. The checks
// below either compare it with null or pass it to helpers that accept null.
Entity* AE(int type) { return g_Selection.GetActionEntity(type); }
// Tells whether the selection holds at least one entity for the action type. It is used where the
// action concerns a group, while AE is used where one entity is examined.
bool L(int type) { return !g_Selection.GetEntitiesForAction(type).IsEmpty(); }

// A null entity and an entity without an ability container both give null, so callers can pass the
// result of AE straight in. The slot is handed to the container without a range check here.
Entity* AbilityInSlot(const Entity* entity, int slot) {
    const IAbilityContainer* container = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    return container != nullptr ? container->GetAbility(slot) : nullptr;
}

const IAbility* AbilityPartInSlot(const Entity* entity, int slot) {
    const Entity* ability = AbilityInSlot(entity, slot);
    return ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
}

// The ability must not be null; both callers test it first. An ability without a definition counts
// as not passive.
bool IsPassive(const IAbility* ability) {
    return ability->GetAbilityDef() != nullptr && ability->GetAbilityDef()->useCostType == UseCostType::Passive;
}

// Each missing link (entity, titan part, definition) gives 0, so a test of the form index < count
// fails for index 0 and above without a separate null check.
int TitanUpgradeCount(const Entity* titan) {
    const ITitan* part = titan != nullptr ? titan->GetITitanPtr() : nullptr;
    const ITitanDefinition* def = part != nullptr ? part->GetTitanDefinition() : nullptr;
    return def != nullptr ? static_cast<int>(def->upgradeTypes.size()) : 0;
}

// Follows the same rule as the titan count: a missing star base, part or definition yields 0
// upgrades.
int StarBaseUpgradeCount(const Entity* starBase) {
    const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
    return part != nullptr && part->GetDef() != nullptr ? static_cast<int>(part->GetDef()->upgradeTypes.size()) : 0;
}

// Without a network system the answer is false, which leaves ids 19 and 20 available, since they
// are offered only while this is false.
bool IsGameClientConnected() {
    const NetworkSystem* network = GetGameNetworkSystem();
    return network != nullptr && network->GetGameClient().GetConnectStatus() == 2;
}

// The path of a planet upgrade id (246..254) or of its cancel id (255..263): the ids name
// population, infrastructure, civilian and tactical modules, home, artifact level, social,
// industry and smuggler, in that order.
int PlanetUpgradePathOfId(int id) {
    // The position in this table is the offset of the id within its block, and the upgrade and
    // cancel blocks share it. Moving an entry therefore changes the meaning of one id in each
    // block.
    static constexpr int kPaths[9] = {
        PlanetUpgradePathType::Population,      PlanetUpgradePathType::Infrastructure,
        PlanetUpgradePathType::CivilianModules, PlanetUpgradePathType::TacticalModules,
        PlanetUpgradePathType::Home,            PlanetUpgradePathType::ArtifactLevel,
        PlanetUpgradePathType::Social,          PlanetUpgradePathType::Industry,
        PlanetUpgradePathType::Smuggler};
    // Ids from 255 up are counted from the cancel block and lower ones from the upgrade block: 249
    // gives 249 - 246 = 3 and 258 gives 258 - 255 = 3, both TacticalModules. An id outside both
    // blocks, such as 245 or 264, lands outside 0..8 and yields -1.
    const int slot = id >= 255 ? id - 255 : id - 246;
    return slot >= 0 && slot < 9 ? kPaths[slot] : -1;
}

// A path outside the known range, including the -1 of PlanetUpgradePathOfId, raises the assertion
// and is still answered with false, so the result does not depend on the assertion stopping the
// program.
bool IsPlanetUpgradePathAvailable(int path) {
    if (path >= 0 && path < PlanetUpgradePathType::Count) return true;
    ZV_ASSERT_MSG(false, u"false");
    return false;
}

const PlanetUpgradePath* UpgradePathOf(const Entity* planet, int path) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // The assertion reports a bad path, and the condition after it tests the range again so that
    // GetPath is never reached with one.
    ZV_ASSERT_MSG(path >= 0 && path < PlanetUpgradePathType::Count, u"path >= 0 && path < PlanetUpgradePathType::Count");
    if (part == nullptr || part->planetUpgrade == nullptr || path < 0 || path >= PlanetUpgradePathType::Count) {
        return nullptr;
    }
    // The pointer refers to the record inside the planet's upgrade object; the caller does not own
    // it and uses it only for the immediate query.
    return &part->planetUpgrade->GetPath(path);
}

const IShipBuilder* BuilderOf(const Entity* entity) { return entity != nullptr ? entity->GetIShipBuilderPtr() : nullptr; }

}  // namespace

// ---- Squads, abilities and upgrades: availability ----

bool UserActionSystem::IsLaunchOrDockSquadTypeAvailable(int squadType, bool isLaunch, bool onGridPage) const {
    // The type is used below to look up each owner's squad info, so it is checked before any owner
    // is touched.
    if (squadType < 0 || squadType >= ISquadOwner::kNumSquadTypes) return false;
    const Selection::EntityList owners = g_Selection.GetEntitiesForAction(T::ManageSquads);
    if (owners.IsEmpty()) return false;
    // Both flags are gathered over all owners before the decision, so the answer describes the
    // whole group and not the first owner that matches.
    bool hasSquads = false;
    bool anyDocking = false;
    for (const Entity* owner : owners) {
        const ISquadOwner* part = owner->GetISquadOwnerPtr();
        if (part == nullptr) continue;
        const SquadTypeInfo& info = part->GetSquadTypeInfo(squadType);
        // Squads that are only requested count as well, so an owner whose squads are still on
        // order already makes the type eligible.
        if (part->GetNumRequested(squadType, UISimulationContext::UI) > 0 || !info.squads.IsEmpty()) hasSquads = true;
        for (const Entity* squad : info.squads) {
            if (GetCurrentOrderTypeOfEntity(squad) == OrderType::DOCK) anyDocking = true;
        }
    }
    if (!hasSquads) return false;
    // Launch and dock of one type exclude each other. If one squad out of three has a DOCK order,
    // anyDocking is true, so launch is offered and dock is not; with no DOCK order it is the other
    // way round.
    if (isLaunch != anyDocking) return false;
    return !onGridPage || m_ActionGridState == Page::ManageSquadrons;
}

bool UserActionSystem::IsLaunchOrDockSquadAvailable(bool isLaunch, bool onGridPage) const {
    // This is the case of a squad selected without its owners. When the selection holds an entity
    // that can manage squads, the per-type ids 108..115 serve instead.
    if (L(T::ManageSquads)) return false;
    const Entity* squad = AE(T::Squad);
    const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
    if (part == nullptr || part->GetOwner() == nullptr) return false;
    const int order = GetCurrentOrderTypeOfEntity(squad);
    // Launch requires a DOCK order, and dock requires that the order is neither DOCK nor AUTODOCK.
    // A squad with an AUTODOCK order is therefore offered neither of the two.
    const bool available = isLaunch ? order == OrderType::DOCK : order != OrderType::DOCK && order != OrderType::AUTODOCK;
    return available && (!onGridPage || m_ActionGridState == Page::Root);
}

// One owner that supports the type is enough; an empty selection runs through the loop and gives
// false.
bool UserActionSystem::IsSquadTypeAvailable(int squadType, bool onGridPage) const {
    if (onGridPage && m_ActionGridState != Page::ManageSquadrons) return false;
    for (const Entity* owner : g_Selection.GetEntitiesForAction(T::ManageSquads)) {
        const ISquadOwner* part = owner->GetISquadOwnerPtr();
        if (part != nullptr && part->IsSquadTypeAvailable(squadType)) return true;
    }
    return false;
}

bool UserActionSystem::IsAbilityAvailable(int slot, bool onGridPage) const {
    if (onGridPage && m_ActionGridState != Page::Root) return false;
    // When the selection has an entity for UseAbility, its answer is final, and the passive
    // fallback below is not tried even if the slot is empty.
    if (const Entity* user = AE(T::UseAbility)) {
        const IAbility* ability = AbilityPartInSlot(user, slot);
        // A negative level hides the slot, while level 0 still shows it. Whether the ability can
        // be used now is left to CanUseAbility.
        if (ability == nullptr || ability->GetLevel(UISimulationContext::UI) < 0) return false;
        // For an orbit body the abilities appear only once the local player has explored it; other
        // entities have no such condition.
        if (const IOrbitBody* body = user->GetIOrbitBodyPtr()) return body->IsExploredByLocalPlayer();
        return true;
    }
    // A passive ability of an own entity that cannot act is shown all the same.
    const Entity* sub = g_Selection.GetSubSelectedEntity();
    if (sub == nullptr || !Selection::CanEntityPerformAction(sub, T::UseAbility, false, nullptr)) return false;
    // The fallback is limited to entities of the active player, so a passive ability of someone
    // else's entity is not shown through this route.
    if (GetPlayerOwnerIndex(sub) != UserActionSupport::GetActivePlayerIndex()) return false;
    const IAbility* ability = AbilityPartInSlot(sub, slot);
    return ability != nullptr && ability->GetLevel(UISimulationContext::UI) >= 0 && IsPassive(ability);
}

// ---- Planets, starbases, pings: availability ----

bool UserActionSystem::HasPlanetModuleTypeForAction(int id, bool onGridPage) const {
    // The lookup does the page test as well, since it receives onGridPage; an id without a module
    // type gives an invalid name and thus false.
    return GetPlanetModuleTypeForAction(id, onGridPage).IsValid();
}

bool UserActionSystem::IsPlanetUpgradeAvailable(int path, bool onGridPage) const {
    // The path only has to be a known one. Past that, every path is available as soon as a planet
    // can take upgrades, and the state of the single path matters only in
    // CanIncreasePlanetUpgrade.
    if (!IsPlanetUpgradePathAvailable(path)) return false;
    if (onGridPage && m_ActionGridState != Page::PlanetUpgradeManagement) return false;
    return AE(T::PlanetUpgrade) != nullptr;
}

// The path is ignored, so a cancel id is available even with nothing queued;
// CanDecreasePlanetUpgrade is what looks at the queue.
bool UserActionSystem::IsPlanetUpgradeCancelAvailable(int, bool onGridPage) const {
    return AE(T::PlanetUpgrade) != nullptr && (!onGridPage || m_ActionGridState == Page::PlanetUpgradeManagement);
}

bool UserActionSystem::IsResourceAsteroidActionAvailable(bool onGridPage) const {
    return AE(T::ResourceAsteroid) != nullptr && (!onGridPage || m_ActionGridState == Page::Root);
}

// The id is ignored, so 136 and 138, which open the two frigate pages, always get the same answer.
bool UserActionSystem::IsFrigateBuilderActionAvailable(int, bool onGridPage) const {
    return AE(T::BuildFrigate) != nullptr && (!onGridPage || m_ActionGridState == Page::Root);
}

bool UserActionSystem::IsAllyPingAvailable(bool onGridPage) const {
    const Entity* sub = g_Selection.GetSubSelectedEntity();
    const IPlayer* active = UserActionSupport::GetActiveIPlayer();
    if (sub == nullptr || active == nullptr) return false;
    const int owner = GetPlayerOwnerIndex(sub);
    // The player's own entities are excluded, and a negative owner index is refused before it can
    // reach the alliance lookup.
    if (owner == active->GetIndex() || owner < 0) return false;
    if (!active->GetAlliance().IsFriendlyToPlayer(owner)) return false;
    return !onGridPage || m_ActionGridState == Page::Root;
}

// Answers whether an id applies at all, without asking whether it can be carried out, which is the
// part of CanDoAction. Single ids are settled in the switch, blocks of ids by the range tests
// after it, and an id in neither is available unconditionally.
bool UserActionSystem::IsActionAvailable(int id, bool onGridPage) const {
    if (id < kFirstActionId || id > kLastActionId) return false;
    // The action of a grid page: only on that page when asked for the grid.
    auto on = [&](bool available, int page) { return available && (!onGridPage || m_ActionGridState == page); };
    // Unlike on, this ignores onGridPage: the ids using it are true only while their page is
    // showing, even when the caller did not ask about the grid.
    auto shown = [&](int page) { return m_ActionGridState == page; };
    switch (id) {
        case 19:
        case 20: return !IsGameClientConnected();
        case 61: return !g_Selection.GetSelectedEntities().IsEmpty();
        case 64: return on(L(T::ManageSquads), Page::Root);
        case 65: return shown(Page::ManageSquadrons);
        case 66: return on(AE(T::CapitalShip) != nullptr, Page::Root);
        case 67: return shown(Page::CapitalShipInternals);
        case 68: return on(AE(T::CombatShip) != nullptr, Page::Root);
        case 69: return shown(Page::CapitalShipTactics);
        case 70: return on(AE(T::Titan) != nullptr, Page::Root);
        case 71: return shown(Page::TitanInternals);
        case 72: return AE(T::Rename) != nullptr;
        case 73: return on(AE(T::Attack) != nullptr, Page::Root);
        case 74: return on(L(T::CombatShip), Page::CapitalShipTactics);
        case 75: return on(L(T::FleetLeader), Page::CapitalShipTactics);
        case 76: return on(L(T::Attack), Page::Root);
        case 77: return on(L(T::ManageSquads), Page::Root);
        case 78:
        case 80: return on(AE(T::Move) != nullptr, Page::Root);
        case 79: return on(L(T::Fleet), Page::CapitalShipTactics);
        case 81: return on(AE(T::Fleet) != nullptr, Page::CapitalShipTactics);
        case 82: {
            // One fleet member among the selected entities that is actually in a fleet is enough;
            // the others may be without one.
            bool inFleet = false;
            for (const Entity* entity : g_Selection.GetEntitiesForAction(T::Fleet)) {
                const IFleetMember* member = entity->GetIFleetMemberPtr();
                if (member != nullptr && member->GetFleet() != nullptr) inFleet = true;
            }
            return on(inFleet, Page::CapitalShipTactics);
        }
        case 83: return on(AE(T::CombatShip) != nullptr, Page::CapitalShipTactics);
        case 84: return on(AE(T::Stop) != nullptr, Page::Root);
        case 116: return IsLaunchOrDockSquadAvailable(false, onGridPage);
        case 117: return IsLaunchOrDockSquadAvailable(true, onGridPage);
        case 118: return AE(T::Scuttle) != nullptr;
        case 119: return AE(T::CapitalShip) != nullptr || AE(T::Titan) != nullptr;
        case 122: return on(AE(T::BuildTitan) != nullptr, Page::Root);
        case 123: return shown(Page::TitanManagement);
        case 134: return on(AE(T::BuildCapitalShip) != nullptr, Page::Root);
        case 135: return shown(Page::CapitalShipManagement);
        case 136:
        case 138: return IsFrigateBuilderActionAvailable(id, onGridPage);
        case 137: return shown(Page::FrigateManagement0);
        case 139: return shown(Page::FrigateManagement1);
        case 140:
        case 142: return on(AE(T::BuildPlanetModule) != nullptr, Page::Root);
        case 141: return shown(Page::PlanetModuleManagementOrbit0);
        case 143: return shown(Page::PlanetModuleManagementOrbit1);
        case 244: return on(AE(T::PlanetUpgrade) != nullptr, Page::Root);
        case 245: return shown(Page::PlanetUpgradeManagement);
        case 264: return IsResourceAsteroidActionAvailable(onGridPage);
        case 265: return on(AE(T::ResourceAsteroid) != nullptr, Page::Root);
        case 281:
        case 282:
        case 283: return IsAllyPingAvailable(onGridPage);
        case 284:
        // Rally point ids give way to movement: if the selection holds anything that can move,
        // they are unavailable even when an entity for SetRallyPoint exists.
        case 285: return on(AE(T::SetRallyPoint) != nullptr && !L(T::Move), Page::Root);
        case 336: return on(AE(T::StarBase) != nullptr, Page::Root);
        case 337: return shown(Page::StarBaseUpgradeManagement);
        default: break;
    }
    // Two blocks of five ids cover the same five slots: 87 gives 87 - 85 = 2 and 92 gives 92 - 90
    // = 2. The blocks part in CanDoAction, where only 85..89 go through CanUseAbility.
    if (id >= 85 && id <= 94) return IsAbilityAvailable(id <= 89 ? id - 85 : id - 90, onGridPage);
    // The five level ids and the two purchased-level ids need just a capital ship and the right
    // page here; the slot and the level queue are examined in CanDoAction.
    if ((id >= 95 && id <= 99) || id == 120 || id == 121) {
        return on(AE(T::CapitalShip) != nullptr, Page::CapitalShipInternals);
    }
    // Two blocks of four share the squad types, so 102 and 106 both give type 2.
    if (id >= 100 && id <= 107) return IsSquadTypeAvailable((id - 100) % 4, onGridPage);
    // Ids up to 111 launch and those from 112 dock. For example 113 gives (113 - 108) % 4 = 1 with
    // isLaunch false, which is docking squads of type 1.
    if (id >= 108 && id <= 115) return IsLaunchOrDockSquadTypeAvailable((id - 108) % 4, id <= 111, onGridPage);
    if (id >= 124 && id <= 133) {
        // Without a titan the count is 0, so no index from 0 up passes.
        return on(GetTitanUpgradeIndexForAction(id) < TitanUpgradeCount(AE(T::Titan)), Page::TitanInternals);
    }
    if (id >= 144 && id <= 163) return GetTitanTypeForAction(id, onGridPage).IsValid();
    if (id >= 164 && id <= 183) return GetCapitalShipTypeForAction(id, onGridPage).IsValid();
    // This lookup receives only the id, while the titan and capital ship lookups above also
    // receive onGridPage.
    if (id >= 184 && id <= 203) return GetFrigateTypeForAction(id).IsValid();
    if (id >= 204 && id <= 243) return HasPlanetModuleTypeForAction(id, onGridPage);
    if (id >= 246 && id <= 254) return IsPlanetUpgradeAvailable(PlanetUpgradePathOfId(id), onGridPage);
    if (id >= 255 && id <= 263) return IsPlanetUpgradeCancelAvailable(PlanetUpgradePathOfId(id), onGridPage);
    if (id >= 338 && id <= 357) {
        const Entity* starBase = AE(T::StarBase);
        return on(starBase != nullptr && GetStarBaseUpgradeIndexForAction(id) < StarBaseUpgradeCount(starBase),
                  Page::StarBaseUpgradeManagement);
    }
    // Pause, cycling, Escape, the screens, the market, the camera, the interface toggles, the
    // empire window, pings, the select-owned ids, hot-key groups, grid buttons, voice chat.
    return true;
}

// ---- Readiness ----

bool UserActionSystem::IsActivePlayerInGame() {
    // Having no active player counts as not being in the game.
    const IPlayer* active = UserActionSupport::GetActiveIPlayer();
    return active != nullptr && active->GetVictoryStatus() != kVictoryStatusLost;
}

// The squad type is ignored and only the first owner is asked. An empty selection gives true,
// because refusing it is the work of IsLaunchOrDockSquadTypeAvailable.
bool UserActionSystem::CanLaunchOrDockSquads(int, bool report) {
    const Selection::EntityList owners = g_Selection.GetEntitiesForAction(T::ManageSquads);
    if (owners.IsEmpty()) return true;
    const ISquadOwner* part = (*owners.Begin())->GetISquadOwnerPtr();
    return part == nullptr || part->CanLaunchSquads(report);
}

// The owners are asked in turn until one can add a request, so with report set, owners that refuse
// before it are also called with that flag.
bool UserActionSystem::CanChangeSquadRequest(int squadType, bool report) {
    for (const Entity* owner : g_Selection.GetEntitiesForAction(T::ManageSquads)) {
        const ISquadOwner* part = owner->GetISquadOwnerPtr();
        if (part != nullptr &&
            part->GetCanAddSquadRequest(squadType, report, UISimulationContext::UI) == CanAddSquadRequest::CanAdd) {
            return true;
        }
    }
    return false;
}

bool UserActionSystem::CanUseAbility(int slot, bool report) {
    const IAbility* ability = AbilityPartInSlot(AE(T::UseAbility), slot);
    // A passive ability can be shown by IsAbilityAvailable, but it is never ready, so it is
    // refused before the ability itself is asked.
    if (ability == nullptr || IsPassive(ability)) return false;
    return ability->CanUseAbility(false, report, UISimulationContext::UI);
}

bool UserActionSystem::CanIncreaseAbilityLevel(int slot, bool report) {
    const Entity* ship = AE(T::CapitalShip);
    const ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
    // An empty slot is rejected here, so the capital ship is asked about a level only where an
    // ability exists.
    if (part == nullptr || AbilityInSlot(ship, slot) == nullptr) return false;
    return part->GetCanIncreaseAbilityLevelStatus(slot, report, UISimulationContext::UI) ==
           CanIncreaseAbilityLevelStatus::CAN_INCREASE;
}

bool UserActionSystem::CanIncreasePlanetUpgrade(int path, bool report) {
    const PlanetUpgradePath* record = UpgradePathOf(AE(T::PlanetUpgrade), path);
    return record != nullptr && record->CanQueueNextStage(report, UISimulationContext::UI);
}

// Something must be queued on the path before it can be cancelled. A path of -1 yields no record,
// and so false.
bool UserActionSystem::CanDecreasePlanetUpgrade(int path) {
    const PlanetUpgradePath* record = UpgradePathOf(AE(T::PlanetUpgrade), path);
    return record != nullptr && record->GetQueuedStageCount(UISimulationContext::UI) > 0;
}

// The id is ignored, and only a factory status of 0 counts as ready; the same test is made for
// titans and capital ships in CanDoAction.
bool UserActionSystem::CanBuildFrigatesNow(int, bool report) {
    const IShipBuilder* builder = BuilderOf(AE(T::BuildFrigate));
    return builder != nullptr &&
           builder->GetFactoryStatus(ShipKind::Frigate, UserActionSupport::GetActivePlayerIndex(), false, report) == 0;
}

namespace {

// A ship build or cancel id: the type of its slot (page condition off) and its builder.
const IShipBuilder* ShipBuilderForType(const EntityDefName& type, int builderType, bool assertBuilder) {
    // A slot without a ship type returns before the builder is looked up, so an unused slot is
    // simply not ready and does not raise the assertion below.
    if (!type.IsValid()) return nullptr;
    const IShipBuilder* builder = BuilderOf(AE(builderType));
    if (assertBuilder) ZV_ASSERT_MSG(builder != nullptr, u"shipBuilder != NULL");
    return builder;
}

// Lists the ids that stay usable while a recorded game plays; CanDoAction refuses all others. Id
// 40, for example, lies between the ranges 23..36 and 50..60 and is refused.
bool IsReadyDuringPlayback(int id) {
    return id == 18 || (id >= 23 && id <= 36) || (id >= 50 && id <= 60) || id == 62 || id == 63 ||
           (id >= 267 && id <= 280);
}

}  // namespace

// Answers only whether the action can be carried out now and does not call IsActionAvailable, so
// the two results have to be combined by whoever needs both. The report flag is passed on to those
// checks that accept it.
bool UserActionSystem::CanDoAction(int id, bool report) const {
    // This comes before every other test, so during playback the state of the selection cannot
    // make an unlisted id ready.
    if (IsPlayingBackRecordedGame() && !IsReadyDuringPlayback(id)) return false;
    const int player = UserActionSupport::GetActivePlayerIndex();
    const auto ui = UISimulationContext::UI;
    if (id == -1) return false;
    if (id >= 37 && id <= 49) return IsActivePlayerInGame();
    switch (id) {
        case 64:
            // One owner with room for squads is enough. Owners whose maximum is 0 leave the id
            // available but not ready.
            for (const Entity* owner : g_Selection.GetEntitiesForAction(T::ManageSquads)) {
                const ISquadOwner* part = owner->GetISquadOwnerPtr();
                if (part != nullptr && part->GetMaxNumSquads() > 0) return true;
            }
            return false;
        case 72: return AE(T::Rename) != nullptr;
        case 120: {
            const Entity* ship = AE(T::CapitalShip);
            const ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
            return part != nullptr && part->CanQueuePurchasedLevel(report, ui);
        }
        case 121: {
            const Entity* ship = AE(T::CapitalShip);
            const ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
            // Taking back a purchased level needs one in the queue, whereas id 120 asks whether
            // another can be added.
            return part != nullptr && part->GetQueuedPurchasedLevels(ui) > 0;
        }
        case 122: {
            const IShipBuilder* builder = BuilderOf(AE(T::BuildTitan));
            return builder != nullptr && builder->GetFactoryStatus(ShipKind::Titan, player, false, report) == 0;
        }
        case 134: {
            const IShipBuilder* builder = BuilderOf(AE(T::BuildCapitalShip));
            return builder != nullptr && builder->GetFactoryStatus(ShipKind::CapitalShip, player, false, report) == 0;
        }
        case 136:
        case 138: return CanBuildFrigatesNow(id, report);
        case 264: {
            const Entity* asteroid = AE(T::ResourceAsteroid);
            const IResourceAsteroid* part = asteroid != nullptr ? asteroid->GetIResourceAsteroidPtr() : nullptr;
            if (part == nullptr) return false;
            // The extractor is built through the modules of the planet that is the asteroid's
            // parent, so that planet has to be found first. A parent that is missing or not a
            // planet raises the assertion and then gives false.
            const IChild* child = asteroid->GetIChildPtr();
            const Entity* planet = child != nullptr ? child->GetParent() : nullptr;
            const IPlanet* planetPart = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
            ZV_ASSERT_MSG(planetPart != nullptr, u"planet != NULL");
            if (planetPart == nullptr || planetPart->modules == nullptr || part->definition == nullptr) return false;
            // The extractor type depends on the active player as well as on the asteroid's
            // definition, and an invalid name means there is nothing to build.
            const EntityDefName extractor = part->definition->GetExtractorDefName(UserActionSupport::GetActivePlayer());
            if (!extractor.IsValid()) return false;
            // The asteroid is passed along as the site; the ordinary module ids 204..223 make the
            // same call with null.
            return planetPart->modules->CanBuildModule(extractor, report, asteroid) == CanBuildPlanetModuleStatus::CanBuild;
        }
        case 265: {
            const Entity* asteroid = AE(T::ResourceAsteroid);
            const IResourceAsteroid* part = asteroid != nullptr ? asteroid->GetIResourceAsteroidPtr() : nullptr;
            // Ids 264 and 265 have the same availability but different readiness: this one needs
            // an extractor to be present on the asteroid already.
            return part != nullptr && part->extractor != nullptr;
        }
        case 272: return !g_Selection.GetSelectedEntities().IsEmpty();
        default: break;
    }
    if (id >= 85 && id <= 89) return CanUseAbility(id - 85, report);
    if (id >= 95 && id <= 99) return CanIncreaseAbilityLevel(id - 95, report);
    if (id >= 100 && id <= 103) return CanChangeSquadRequest(id - 100, report);
    if (id >= 108 && id <= 115) return CanLaunchOrDockSquads((id - 108) % 4, report);
    if (id >= 124 && id <= 133) {
        const Entity* titan = AE(T::Titan);
        const ITitan* part = titan != nullptr ? titan->GetITitanPtr() : nullptr;
        const int index = GetTitanUpgradeIndexForAction(id);
        // The index is checked against the upgrade count before GetUpgrade is called with it.
        if (part == nullptr || index < 0 || index >= TitanUpgradeCount(titan)) return false;
        const Entity* upgrade = part->GetUpgrade(index);
        const ITitanUpgrade* track = upgrade != nullptr ? upgrade->GetITitanUpgradePtr() : nullptr;
        return track != nullptr &&
               track->GetCanUpgradeToNextStageStatus(report, false) == ITitanUpgrade::CanUpgradeToNextStageStatus::CanUpgrade;
    }
    if (id >= 144 && id <= 163) {
        const EntityDefName type = GetTitanTypeForAction(id, false);
        const IShipBuilder* builder = ShipBuilderForType(type, T::BuildTitan, true);
        if (builder == nullptr) return false;
        // The first ten ids request a titan and the last ten cancel one. Id 150 needs a request
        // status of 0, while 157 needs at least one titan of its type already requested by the
        // active player.
        if (id <= 153) return builder->GetCanRequestShipStatusForTitan(type, player, false, report, false, ui) == 0;
        return builder->GetNumTitanRequests(type, player, ui) > 0;
    }
    if (id >= 164 && id <= 183) {
        const EntityDefName type = GetCapitalShipTypeForAction(id, false);
        const IShipBuilder* builder = ShipBuilderForType(type, T::BuildCapitalShip, true);
        if (builder == nullptr) return false;
        // The split is the same as for titans: 164..173 request and 174..183 cancel.
        if (id <= 173) return builder->GetCanRequestShipStatusForCapitalShip(type, player, false, report, false, ui) == 0;
        return builder->GetNumCapitalShipRequests(type, player, ui) > 0;
    }
    if (id >= 184 && id <= 203) {
        const EntityDefName type = GetFrigateTypeForAction(id);
        // Only the cancel ids 194..203 assert that a builder exists. For the request ids 184..193
        // a missing builder is an ordinary case that just gives false.
        const IShipBuilder* builder = ShipBuilderForType(type, T::BuildFrigate, id >= 194);
        if (builder == nullptr) return false;
        if (id <= 193) return builder->GetCanRequestShipStatusForFrigate(type, player, false, report, false, ui) == 0;
        return builder->GetNumFrigateRequests(type, player, ui) > 0;
    }
    if (id >= 204 && id <= 223) {
        const EntityDefName type = GetPlanetModuleTypeForAction(id, false);
        const Entity* planet = AE(T::BuildPlanetModule);
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (!type.IsValid() || part == nullptr || part->modules == nullptr) return false;
        return part->modules->CanBuildModule(type, report, nullptr) == CanBuildPlanetModuleStatus::CanBuild;
    }
    // No planet is examined here; the id is ready when the list of cancellable modules of its type
    // is not empty.
    if (id >= 224 && id <= 243) {
        const EntityDefName type = GetPlanetModuleTypeForAction(id, false);
        return type.IsValid() && !GetCancellablePlanetModules(type, 1).IsEmpty();
    }
    if (id >= 246 && id <= 254) return CanIncreasePlanetUpgrade(PlanetUpgradePathOfId(id), report);
    if (id >= 255 && id <= 263) return CanDecreasePlanetUpgrade(PlanetUpgradePathOfId(id));
    if (id >= 338 && id <= 357) {
        const Entity* starBase = AE(T::StarBase);
        const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
        const int index = GetStarBaseUpgradeIndexForAction(id);
        if (part == nullptr || index < 0 || index >= StarBaseUpgradeCount(starBase)) return false;
        const Entity* upgrade = part->GetUpgrade(index);
        const IStarBaseUpgrade* track = upgrade != nullptr ? upgrade->GetIStarBaseUpgradePtr() : nullptr;
        if (track == nullptr) return false;
        // Ids 338..347 queue the next stage of an upgrade, and 348..357 cancel, which requires at
        // least one queued stage.
        if (id <= 347) return track->CanQueueNextStage(report, false, ui);
        return track->GetQueuedStageCount(ui) > 0;
    }
    // Ids without a test of their own count as ready, among them the second blocks 90..94 and
    // 104..107, whose first blocks are checked above.
    return true;
}

}  // namespace Zorv
