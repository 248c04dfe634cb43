// What the selected entities can do now: the per-type tests of an entity, the control test,
// the entities that act on another's behalf, and the answers the action grid asks for.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

namespace {

// The highest active player index that may give orders; IsControllableForAction accepts 0 to 9.
constexpr int kMaxPlayerIndex = 9;
constexpr int kVictoryStatusLost = 2;
// The kinds of CanBuildShips.
constexpr int kShipKindTitan = 0;
constexpr int kShipKindCapitalShip = 1;
constexpr int kShipKindFrigate = 2;

// A cargo type of -1 counts as no working cargo ship, so an entity that has the cargo part with
// type -1 is not held back by the action tests.
bool IsCargoShipWithCargoType(const Entity* entity) {
    const ICargoShip* cargo = entity->GetICargoShipPtr();
    return cargo != nullptr && cargo->cargoType != -1;
}

bool IsBuildingModules(const Entity* entity) { return CanConstructModules(entity); }

// An entity without a ship builder part can build no kind. The number goes straight to
// CanBuildShips, so the constants above have to agree with it.
bool CanBuildShipKind(const Entity* entity, int kind) {
    const IShipBuilder* builder = entity->GetIShipBuilderPtr();
    return builder != nullptr && builder->CanBuildShips(kind);
}

bool IsStarBase(const Entity* entity) { return entity != nullptr && entity->GetIStarBasePtr() != nullptr; }

// A starbase delegator lets its planet build frigates only once an upgrade gives it a
// frigate build rate.
bool HasFrigateBuildRate(const Entity* starBase) {
    const IStarBase* part = starBase->GetIStarBasePtr();
    return part != nullptr && part->GetUpgradePropertyValue(StarBaseUpgradePropertyType::FrigateBuildRate) > 0.0f;
}

// A player's flagship and an entity without the scuttle part are refused at once. Planets have two
// more bars, then a buff can forbid it; an entity without a buff container has no such buff and
// passes.
bool CanBeScuttled(const Entity* entity) {
    if (IsPlayerFlagship(entity) || entity->GetIScuttlePtr() == nullptr) return false;
    if (const IPlanet* planet = entity->GetIPlanetPtr()) {
        if (planet->isOccupationVictoryPlanet || IsMinorFactionOwned(entity)) return false;
    }
    const IBuffContainer* buffs = entity->GetIBuffContainerPtr();
    return buffs == nullptr || !buffs->GetBoolModifier(BuffEntityBoolModifierType::CannotBeScuttled);
}

// A break anywhere in the chain from member to fleet to leader gives false, so an entity outside a
// fleet is not a leader.
bool IsFleetLeader(const Entity* entity) {
    const IFleetMember* member = entity->GetIFleetMemberPtr();
    const Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
    const IFleet* fleetPart = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    return fleetPart != nullptr && fleetPart->GetLeader() == entity;
}

// Frigate roles that do not fight.
bool IsSupportRole(int role) {
    // A role not listed counts as a fighting one, so a new support role has to be added here or
    // each frigate with it becomes combat capable.
    switch (role) {
        case FrigateRoleType::AntiFighter:
        case FrigateRoleType::Carrier:
        case FrigateRoleType::Support:
        case FrigateRoleType::Colony:
        case FrigateRoleType::Siege:
        case FrigateRoleType::Cargo:
        case FrigateRoleType::StarBaseConstructor:
        case FrigateRoleType::Envoy:
            return true;
        default:
            return false;
    }
}

// An entity without a damage part cannot be dead and counts as living.
bool IsDeadEntity(const Entity* entity) {
    const IDamage* damage = entity->GetIDamagePtr();
    return damage != nullptr && damage->IsDead;
}

}  // namespace

bool Selection::IsMobileWarship(const Entity* entity) {
    if (entity == nullptr) return false;
    const bool warship = entity->GetICapitalShipPtr() != nullptr || entity->GetIFrigatePtr() != nullptr ||
                         entity->GetISquadPtr() != nullptr || entity->GetIStarBasePtr() != nullptr ||
                         entity->GetITitanPtr() != nullptr;
    // The movement test applies to all five kinds, so a starbase that cannot move is no mobile
    // warship and fails the Move and CombatShip actions as well.
    return warship && !IsCargoShipWithCargoType(entity) && IShipPhysics::CanEntityMove(entity);
}

bool Selection::IsCombatCapable(const Entity* entity) {
    const IFrigate* frigate = entity != nullptr ? entity->GetIFrigatePtr() : nullptr;
    if (frigate == nullptr || frigate->frigateDefinition == nullptr) return true;
    const std::vector<int>& roles = frigate->frigateDefinition->roleTypes;
    if (roles.empty()) return true;
    // One fighting role is enough: Carrier with Siege gives false, while Carrier with a role
    // outside IsSupportRole gives true.
    for (int role : roles) {
        if (!IsSupportRole(role)) return true;
    }
    return false;
}

// Works in two stages: the switch finds out whether the entity has the ability at all, and with
// check set IsControllableForAction then decides whether the active player may use it now. A null
// delegator means the entity is asked on its own account, so the starbase limits in the build
// cases do not apply.
bool Selection::CanEntityPerformAction(const Entity* entity, int type, bool check, const Entity* delegator) {
    if (entity == nullptr) return false;
    bool can = false;
    switch (type) {
        case UserActionType::Any: can = true; break;
        case UserActionType::Titan: can = entity->GetITitanPtr() != nullptr; break;
        case UserActionType::CapitalShip: can = entity->GetICapitalShipPtr() != nullptr; break;
        case UserActionType::Frigate: can = entity->GetIFrigatePtr() != nullptr; break;
        case UserActionType::PlanetUpgrade: can = entity->GetIPlanetPtr() != nullptr; break;
        case UserActionType::ResourceAsteroid: can = entity->GetIResourceAsteroidPtr() != nullptr; break;
        case UserActionType::StarBase: can = entity->GetIStarBasePtr() != nullptr; break;
        case UserActionType::UseAbility:
            // A working cargo ship is turned away only when check is set; without it the answer
            // tells just whether the ability part exists. Attack follows the same pattern.
            can = entity->GetIAbilityContainerPtr() != nullptr && !(check && IsCargoShipWithCargoType(entity));
            break;
        case UserActionType::Attack:
            can = IAttacker::HasUsableAttack(entity) && !(check && IsCargoShipWithCargoType(entity));
            break;
        case UserActionType::BuildTitan:
            can = CanBuildShipKind(entity, kShipKindTitan) && !IsStarBase(delegator);
            break;
        case UserActionType::BuildCapitalShip:
            can = CanBuildShipKind(entity, kShipKindCapitalShip) && !IsStarBase(delegator);
            break;
        case UserActionType::BuildFrigate:
            // A planet asked directly needs only its own builder. Asked on behalf of a starbase it
            // also needs that starbase's frigate build rate above 0, so a rate of 0 refuses and
            // 0.5 passes. SetRallyPoint has the same condition.
            can = CanBuildShipKind(entity, kShipKindFrigate) && (!IsStarBase(delegator) || HasFrigateBuildRate(delegator));
            break;
        case UserActionType::BuildPlanetModule: can = entity->GetIPlanetPtr() != nullptr; break;
        case UserActionType::GroupHyperspace: can = entity->GetIFormationMemberPtr() != nullptr; break;
        case UserActionType::Fleet:
            can = entity->GetIFleetMemberPtr() != nullptr && !IsCargoShipWithCargoType(entity) &&
                  !IsBuildingModules(entity);
            break;
        case UserActionType::Move: can = IsMobileWarship(entity); break;
        case UserActionType::Scuttle: can = CanBeScuttled(entity); break;
        case UserActionType::Rename: can = entity->GetINamePtr() != nullptr; break;
        case UserActionType::ManageSquads: {
            const ISquadOwner* owner = entity->GetISquadOwnerPtr();
            can = owner != nullptr && owner->CanHaveSquads();
            break;
        }
        case UserActionType::Squad: can = entity->GetISquadPtr() != nullptr; break;
        case UserActionType::SetRallyPoint:
            can = entity->GetIShipBuilderPtr() != nullptr && (!IsStarBase(delegator) || HasFrigateBuildRate(delegator));
            break;
        case UserActionType::Stop:
            // A cannon module fails the warship test but can still be told to stop, so it is let
            // in by its role.
            can = IsMobileWarship(entity) ||
                  IPlanetModule::GetPlanetModuleRoleType(entity) == PlanetModuleRoleType::CANNON;
            break;
        case UserActionType::MoveToAttack: {
            const IAttacker* attacker = entity->GetIAttackerPtr();
            can = IAttacker::HasUsableAttack(entity) && attacker != nullptr && attacker->CanMoveToAttack() &&
                  !IsCargoShipWithCargoType(entity) && !IsBuildingModules(entity);
            break;
        }
        case UserActionType::CombatShip:
            can = IsMobileWarship(entity) && !IsBuildingModules(entity) &&
                  !IsFrigateWithRole(entity, FrigateRoleType::Envoy);
            break;
        case UserActionType::FleetLeader: can = IsFleetLeader(entity); break;
        // An action type without a case ends here with false, so a new type needs its own case
        // before any entity can perform it.
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
    return can && (!check || IsControllableForAction(entity, type));
}

bool Selection::IsControllableForAction(const Entity* entity, int type) {
    if (entity == nullptr) return false;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int activeIndex = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // Covers -1 for a missing player system too, which makes the use of players on the next line
    // valid.
    if (activeIndex < 0 || activeIndex > kMaxPlayerIndex) return false;
    const Entity* activePlayer = players->GetActivePlayer();
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    if (player == nullptr || player->GetVictoryStatus() == kVictoryStatusLost) return false;

    const bool builds = type == UserActionType::BuildFrigate || type == UserActionType::BuildCapitalShip ||
                        type == UserActionType::BuildTitan || type == UserActionType::SetRallyPoint;
    // A ship builder passes for the build and rally types whoever owns it, and so does an orbit
    // body for UseAbility. For the rest the owner index must equal the active player's.
    const bool ownerFree = (builds && entity->GetIShipBuilderPtr() != nullptr) ||
                           (type == UserActionType::UseAbility && entity->GetIOrbitBodyPtr() != nullptr);
    if (!ownerFree && GetPlayerOwnerIndex(entity) != activeIndex) return false;

    // These three types stay open while the entity is still under construction; the others wait
    // until it is finished. An entity without the build part counts as finished.
    if (type != UserActionType::Scuttle && type != UserActionType::ManageSquads && type != UserActionType::StarBase) {
        const IBuildOverTime* build = entity->GetIBuildOverTimePtr();
        if (build != nullptr && !build->IsConstructionFinished()) return false;
    }
    // A fighter takes no orders itself; its squad does, which is why AddEntity brings the squad in
    // and sub-selects it.
    if (entity->GetIFighterPtr() != nullptr) return false;
    // While docking by AUTODOCK is the current order, each action type is refused.
    if (GetCurrentOrderTypeOfEntity(entity) == OrderType::AUTODOCK) return false;

    if (type == UserActionType::Attack) {
        const IFleetMember* member = entity->GetIFleetMemberPtr();
        const Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
        const IFleet* fleetPart = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
        const Entity* leader = fleetPart != nullptr ? fleetPart->GetLeader() : nullptr;
        // Holds support ships back when their fighting leader is selected too. With a warship
        // leader and a siege frigate of its fleet selected, Attack goes to the leader and not to
        // the frigate; with the frigate selected alone, this test lets it through. The const_cast
        // only serves the lookup in a list of non-const pointers.
        if (leader != nullptr && g_Selection.GetSelectedEntities().Contains(const_cast<Entity*>(leader)) &&
            IsCombatCapable(leader) && !IsCombatCapable(entity)) {
            return false;
        }
    }
    // Planets are exempt, so an outlaw or minor faction planet that got past the owner test can
    // still be used.
    if ((IsOutlaw(entity) || IsMinorFactionOwned(entity)) && entity->GetIPlanetPtr() == nullptr) return false;
    return true;
}

// The branches are tried in order and the first that fits decides: a planet module does not go on
// to the constructor or starbase tests, even when it finds no delegate.
Entity* Selection::GetActionDelegate(const Entity* entity, int type) {
    if (entity == nullptr) return nullptr;
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        const int role = IPlanetModule::GetPlanetModuleRoleType(entity);
        const bool titans = role == PlanetModuleRoleType::TITANFACTORY;
        const bool capitalShips = role == PlanetModuleRoleType::CAPITALSHIPFACTORY;
        const bool frigates = role == PlanetModuleRoleType::FRIGATEFACTORY;
        // A factory passes on only the build type of its own role, while a rally point is passed
        // on by each of the three factory roles.
        const bool matches = (type == UserActionType::BuildTitan && titans) ||
                             (type == UserActionType::BuildCapitalShip && capitalShips) ||
                             (type == UserActionType::BuildFrigate && frigates) ||
                             (type == UserActionType::SetRallyPoint && (titans || capitalShips || frigates));
        Entity* planet = module->m_pPlanet;
        if (!matches || planet == nullptr || entity->GetIShipBuilderFactoryPtr() == nullptr) return nullptr;
        return GetPlayerOwnerIndex(entity) == GetPlayerOwnerIndex(planet) ? planet : nullptr;
    }
    if (CanConstructModules(entity)) {
        return type == UserActionType::BuildPlanetModule ? entity->GetIModuleConstructorPtr()->planet : nullptr;
    }
    if (entity->GetIStarBasePtr() != nullptr &&
        (type == UserActionType::BuildFrigate || type == UserActionType::SetRallyPoint)) {
        const Galaxy* galaxy = entity->GetGalaxy();
        const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
        const IChild* child = entity->GetIChildPtr();
        // The owner is compared here because IsControllableForAction does not compare it for a
        // ship builder with these two types; without this test another player's starbase could
        // open its planet for building.
        if (players == nullptr || child == nullptr || GetPlayerOwnerIndex(entity) != players->GetActivePlayerIndex()) {
            return nullptr;
        }
        return child->GetParentOfKind(ParentKind::OrbitBody, true);
    }
    return nullptr;
}

Entity* Selection::GetActionEntity(int type) const {
    Entity* sub = m_pSubSelectedEntity;
    if (sub == nullptr) return nullptr;
    if (CanEntityPerformAction(sub, type, true, nullptr)) return sub;
    Entity* delegate = GetActionDelegate(sub, type);
    // The sub-selected entity goes along as the delegator so that the starbase limits apply to its
    // planet. The result is the delegate, so the caller gets the planet and not the module or
    // starbase that was selected.
    if (delegate != nullptr && CanEntityPerformAction(delegate, type, true, sub)) return delegate;
    return nullptr;
}

Entity* Selection::GetActionEntityOrFirst(int type) const {
    if (Entity* entity = GetActionEntity(type)) return entity;
    // Delegates are asked only for the sub-selected entity; the fallback takes the first selected
    // entity that passes by itself or, for ManageSquads, possibly a module of a selected planet.
    const EntityList eligible = GetEntitiesForAction(type);
    return eligible.IsEmpty() ? nullptr : *eligible.Begin();
}

Selection::EntityList Selection::GetEntitiesForAction(int type) const {
    EntityList eligible;
    for (Entity* entity : m_SelectedEntities) {
        // The duplicate test matters when a planet P stands before its own module M in the
        // selection: P's turn already adds M, and M's own turn must not add it again.
        if (CanEntityPerformAction(entity, type, true, nullptr) && !eligible.Contains(entity)) eligible.PushBack(entity);
        if (type != UserActionType::ManageSquads) continue;
        const IPlanet* planet = entity->GetIPlanetPtr();
        if (planet == nullptr || planet->modules == nullptr) continue;
        const Galaxy* galaxy = entity->GetGalaxy();
        for (Entity* module : planet->modules->allModules) {
            if (module == nullptr || IsDeadEntity(module)) continue;
            // The planet's list may still hold a module that the galaxy has released, so such a
            // module is passed over like a dead one.
            if (galaxy != nullptr && galaxy->IsEntityReleased(module)) continue;
            // A module selected itself is listed once.
            if (eligible.Contains(module)) continue;
            if (CanEntityPerformAction(module, UserActionType::ManageSquads, true, entity)) eligible.PushBack(module);
        }
    }
    return eligible;
}

}  // namespace Zorv
