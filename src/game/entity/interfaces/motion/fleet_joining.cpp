// Ships that come together as fleets: the computer players' fleets at an orbit body and the
// automatic joining of new and arriving ships.
#include <algorithm>
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/group_def_names.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/core/hud_chat_window.h"
#include "game/core/user_selection_face.h"

namespace Zorv {

namespace {

constexpr int kStarBaseConstructorRole = 13;

// A ship without a frigate part, or whose frigate part has no definition yet, has no role at all.
bool HasRole(const Entity* ship, int role) {
    const IFrigate* frigate = ship->GetIFrigatePtr();
    if (frigate == nullptr || frigate->frigateDefinition == nullptr) return false;
    const std::vector<int>& roles = frigate->frigateDefinition->roleTypes;
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return nullptr;
}

}  // namespace

// Works on the ships found at the orbit body, not on the whole list: the leader is chosen from
// them too, so SetShips gets a leader that is among its ships. The early returns come before the
// entity is created, so an empty place or a missing name leaves the galaxy unchanged.
Entity* IFleet::CreateFleetAtOrbitBody(Entity* orbitBody, const EntityList& list) {
    EntityList here;
    GetShipsAtOrbitBody(here, list, orbitBody);
    if (here.IsEmpty()) return nullptr;
    Entity* newLeader = ChooseLeader(here);
    const EntityDefName name = GetMiscEntityDefName(u"fleetDefName");
    Galaxy* galaxy = orbitBody != nullptr ? orbitBody->GetGalaxy() : nullptr;
    if (galaxy == nullptr || !name.IsValid()) return nullptr;
    Entity* fleet = galaxy->CreateEntity(name);
    IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    if (part == nullptr) return nullptr;
    part->SetShips(newLeader, here, false);
    return fleet;
}

// First rules out ships that do not join, then scores the fleets of the owner at the ship's orbit
// body, and last copies the leader's settings to the ship and adds it. False means that the ship
// was not added to a fleet.
bool IFleetMember::TryAutoJoinFleet(Entity* ship) {
    IFleetMember* member = ship != nullptr ? ship->GetIFleetMemberPtr() : nullptr;
    if (member == nullptr) return false;
    // The switch as the simulation has it (changes on their way do not count).
    if (!member->isAutoJoinFleetEnabled || member->fleet != nullptr) return false;
    if (CanConstructModules(ship)) return false;
    const ICargoShip* cargo = ship->GetICargoShipPtr();
    // A cargo type of -1 lets a cargo ship go on to the search; any other value counts as working
    // and keeps it out.
    if (cargo != nullptr && cargo->cargoType != -1) return false;
    if (HasRole(ship, kStarBaseConstructorRole)) return false;
    Entity* playerEntity = GetPlayerOwner(ship);
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (player != nullptr && player->IsPlayerAIControlActive()) return false;
    if (IsOutlaw(ship) || IsMinorFactionOwned(ship)) return false;
    Entity* orbitBody = OrbitBodyOf(ship);
    ZV_ASSERT_MSG(orbitBody != nullptr, u"orbitBody != 0");
    ZV_ASSERT_MSG(playerEntity != nullptr, u"playerOwner != 0");
    IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    const PlayerOrbitBodyInfo* record =
        body != nullptr && playerEntity != nullptr ? body->GetPlayerOrbitBodyInfo(playerEntity) : nullptr;
    ZV_ASSERT_MSG(record != nullptr, u"orbitBodyInfo != 0");
    // A missing orbit body or owner also ends here, since the record is looked up only when both
    // exist.
    if (record == nullptr) return false;

    Entity* best = nullptr;
    int bestScore = 0;
    int bestCount = 0;
    for (Entity* candidate : record->ownedChildren) {
        const IFleetMember* other = candidate != nullptr ? candidate->GetIFleetMemberPtr() : nullptr;
        // Looking at leaders alone visits a fleet through one ship instead of once for each of its
        // ships. The next line relies on a leader having a fleet.
        if (other == nullptr || !other->IsFleetLeader()) continue;
        const IFleet* fleet = other->fleet->GetIFleetPtr();
        if (fleet == nullptr) continue;
        const int score = GetFleetCompatibility(ship, other->fleet);
        const int count = fleet->GetShips().Size();
        // Size counts only while the best score is 0. Fleets with score and size (0, 5), (0, 8),
        // (2, 3), (2, 9) in this order: the first is taken, then the larger second, then the third
        // for its score; the fourth has no higher score and is passed over, so the fleet of 3
        // wins.
        if (score > bestScore || (bestScore == 0 && count > bestCount)) {
            best = other->fleet;
            bestScore = score;
            bestCount = count;
        }
    }
    IFleet* fleet = best != nullptr ? best->GetIFleetPtr() : nullptr;
    if (fleet == nullptr) return false;
    // Must come before the ship is added below: a hot-key group is matched against the fleet's
    // ships without the newcomer, and with it in the list a group holding the old ships would no
    // longer match.
    AddToMatchingHotKeyGroup(ship, fleet->GetShips());
    Entity* leader = fleet->GetLeader();
    ZV_ASSERT_MSG(leader != nullptr, u"fleetLeader != 0");
    IFormationMember* shipInFormation = ship->GetIFormationMemberPtr();
    const IFormationMember* leaderInFormation = leader != nullptr ? leader->GetIFormationMemberPtr() : nullptr;
    if (shipInFormation != nullptr && leaderInFormation != nullptr) {
        // The newcomer takes over the leader's formation switch here and its auto-attack range
        // below, so that it acts like the fleet it enters.
        shipInFormation->moveWithFormation = leaderInFormation->moveWithFormation;
        SetupActionGridSlots();
    }
    IAttacker* attacker = ship->GetIAttackerPtr();
    const IAttacker* leaderAttacker = leader != nullptr ? leader->GetIAttackerPtr() : nullptr;
    if (attacker != nullptr && leaderAttacker != nullptr) attacker->SetAutoAttackRange(leaderAttacker->GetAutoAttackRange());
    fleet->AddShipAndUpdateFormation(ship);
    return true;
}

namespace {
// The entity IDs of a list in ascending order: groups and fleets compared as sets.
template <class ListType>
std::vector<int> SortedIds(const ListType& list) {
    // A null entry becomes -1 instead of being dropped, so the result is as long as the list.
    // Repeated entries stay repeated too.
    std::vector<int> ids;
    for (const Entity* entity : list) ids.push_back(entity != nullptr ? entity->GetEntityID() : -1);
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

void IFleetMember::AddToMatchingHotKeyGroup(Entity* ship, const Galaxy::EntityList& fleetShips) {
    IUserSelectionFace* face = GetUserSelectionFace();
    Entity* playerEntity = GetPlayerOwner(ship);
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (face == nullptr || player == nullptr || !player->IsActivePlayer()) return;
    const std::vector<int> fleet = SortedIds(fleetShips);
    // The groups are tried in ascending order and the search ends at the first match, so a second
    // group with the same ships is left as it is.
    for (int i = 0; i < IUserSelectionFace::kHotKeyGroupCount; ++i) {
        const IUserSelectionFace::EntityList* group = face->GetHotKeyGroup(i);
        if (group == nullptr) return;
        // The sizes are compared first, which spares the sorting for most mismatches. A group {12,
        // 7} matches the fleet {7, 12}; {7, 12, 15} does not, as the group must hold exactly the
        // fleet.
        if (group->Size() != fleetShips.Size() || SortedIds(*group) != fleet) continue;
        face->AddEntityToHotKeyGroup(i, ship);
        return;
    }
}

}  // namespace Zorv
