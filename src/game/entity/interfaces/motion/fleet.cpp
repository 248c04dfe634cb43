/*
 * Keeps ships together under a leader and tells which fleet a ship belongs to. Membership is held
 * on both sides, in the fleet's ship list and in the member's fleet pointer, and AddShip and
 * RemoveShip change the two together. A ship changes fleets through SetFleet, which leaves the old
 * fleet before joining the new one. SetShips refills a whole fleet and ends in SetLeader, which
 * matches the fleet's owning player to the leader's and goes on to UpdateFormation. When a leader
 * leaves others behind, ChooseLeader picks the next from the ships at the orbit body most of them
 * share.
 */
#include "game/entity/interfaces/motion/fleet.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"

namespace Zorv {

namespace {

IFleetMember* MemberOf(const Entity* entity) {
    return entity != nullptr ? const_cast<Entity*>(entity)->GetIFleetMemberPtr() : nullptr;
}

// An entity with a child part answers with its parent orbit body, even if that is null. Only an
// entity without such a part can count as its own orbit body.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity != nullptr && entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

PipCloudContainer* PipCloudsOf(Entity* fleet) {
    IPipCloudContainer* part = fleet != nullptr ? fleet->GetIPipCloudContainerPtr() : nullptr;
    return part != nullptr ? &part->GetPipCloudContainer() : nullptr;
}

// SetShips asks this before creating clouds, so that a fleet being refilled keeps the ones it has.
bool HasAnyPipCloud(const PipCloudContainer& clouds) {
    for (int type = 0; type < PipCloudType::Count; ++type) {
        if (clouds.GetPipCloud(type) != nullptr) return true;
    }
    return false;
}

// Each ship's orbit body as the ship sees itself, in list order. False when asking made a
// report (held, not made): the caller then asks the long way, where the reports are made.
bool SeenOrbitBodies(const IFleet::EntityList& list, std::vector<Entity*>& bodies) {
    bodies.clear();
    bodies.reserve(static_cast<size_t>(list.Size()));
    // The hold spans the whole loop and is still in place when its count is read, so one held
    // report from any ship rejects the whole result.
    const ReportHold hold;
    for (const Entity* ship : list) bodies.push_back(IHyperspace::GetOrbitBodyForViewer(ship, ship, false));
    return hold.HeldCount() == 0;
}

// Of the bodies, the first (in list order) that most ships share: what comparing each ship's
// count with every other ship's picks, counted once per body.
Entity* MostCommonOrbitBody(const std::vector<Entity*>& bodies) {
    // Ships with no orbit body are counted together under null, so null can win.
    std::vector<std::pair<Entity*, int>> counts;
    for (Entity* body : bodies) {
        auto it = std::find_if(counts.begin(), counts.end(), [body](const auto& entry) { return entry.first == body; });
        if (it != counts.end()) {
            ++it->second;
        } else {
            counts.emplace_back(body, 1);
        }
    }
    Entity* best = nullptr;
    int bestCount = 0;
    for (const auto& [body, count] : counts) {
        // Strictly greater, so a tie goes to the body met first: for A, B, B, A both reach 2 and A
        // is returned.
        if (count > bestCount) {
            best = body;
            bestCount = count;
        }
    }
    return best;
}

// Null means there is no frigate or no definition to read from. A definition without roles gives
// an empty list instead, which adds nothing to a score.
const std::vector<int>* RolesOf(const Entity* entity) {
    const IFrigate* frigate = entity != nullptr ? entity->GetIFrigatePtr() : nullptr;
    return frigate != nullptr && frigate->frigateDefinition != nullptr ? &frigate->frigateDefinition->roleTypes
                                                                       : nullptr;
}

}  // namespace

// ---- The fleet ----

IFleet::IFleet(Entity* owner_, const IFleetDefinition* definition_)
    : cohesionRange(definition_ != nullptr ? definition_->defaultCohesionRange : CohesionRange::Near),
      owner(owner_),
      definition(definition_) {}

// Leaves the formation alone, so that SetShips can add many ships and refresh the formation once
// at the end, through SetLeader. For a single ship, AddShipAndUpdateFormation does both.
void IFleet::AddShip(Entity* ship) {
    IFleetMember* member = MemberOf(ship);
    ZV_ASSERT_MSG(!ships.Contains(ship), u"ships.Find(ship) == ships.ConstEnd()");
    ZV_ASSERT_MSG(member != nullptr && member->fleet == nullptr, u"ship->GetIFleetMemberPtr()->GetFleet() == NULL");
    if (member == nullptr || ships.Contains(ship)) return;
    ships.PushBack(ship);
    member->fleet = owner;
    if (PipCloudContainer* clouds = hasUserInterface ? PipCloudsOf(owner) : nullptr) clouds->AddEntity(ship, false);
}

void IFleet::AddShipAndUpdateFormation(Entity* ship) {
    AddShip(ship);
    UpdateFormation();
}

void IFleet::RemoveShip(Entity* ship, bool releaseIfEmpty) {
    IFleetMember* member = MemberOf(ship);
    ZV_ASSERT_MSG(member != nullptr && member->fleet == owner, u"ship->GetIFleetMemberPtr()->GetFleet() == thisEntity");
    bool found = false;
    for (auto it = ships.Begin(); it != ships.End(); ++it) {
        if (*it == ship) {
            // The loop is left right after the erase, so the iterator is not used again once the
            // list has changed.
            ships.Erase(it);
            found = true;
            break;
        }
    }
    ZV_ASSERT_MSG(found, u"iFind != ships.End()");
    if (member != nullptr && member->fleet == owner) member->fleet = nullptr;
    if (PipCloudContainer* clouds = hasUserInterface ? PipCloudsOf(owner) : nullptr) clouds->RemoveEntity(ship);
    // The ship anchors on its own orbit body again.
    if (IOrder* order = ship != nullptr ? ship->GetIOrderPtr() : nullptr) order->RememberPreAutoActionPosition();
    if (ships.IsEmpty()) {
        if (releaseIfEmpty && owner != nullptr && owner->GetGalaxy() != nullptr) owner->GetGalaxy()->ReleaseEntity(owner);
    } else if (ship == leader) {
        // The ship is off the list by now, so it cannot be chosen to succeed itself.
        Entity* newLeader = ChooseLeader(ships);
        SetLeader(newLeader);
        // The new leader keeps the auto-attack range the fleet had.
        const IAttacker* before = ship != nullptr ? ship->GetIAttackerPtr() : nullptr;
        IAttacker* after = newLeader != nullptr ? newLeader->GetIAttackerPtr() : nullptr;
        if (before != nullptr && after != nullptr) after->SetAutoAttackRange(before->GetAutoAttackRange());
    }
}

// Takes the first ship afresh on each turn, because RemoveShip shortens the list. The release
// happens inside RemoveShip, so a fleet that is empty from the start is not released, whatever the
// flag says.
void IFleet::RemoveAllShips(bool releaseIfEmpty) {
    while (!ships.IsEmpty()) RemoveShip(*ships.Begin(), releaseIfEmpty);
}

// newLeader must be among newShips, as SetLeader asserts. newShips must not be this fleet's own
// list, which is emptied before the loop reads it.
void IFleet::SetShips(Entity* newLeader, const EntityList& newShips, bool withUserInterface) {
    // Set before any ship moves, because AddShip and RemoveShip go by this flag when deciding
    // whether to touch the pip clouds.
    hasUserInterface = withUserInterface;
    if (withUserInterface && owner != nullptr && owner->GetGalaxy() != nullptr) {
        PipCloudContainer* clouds = PipCloudsOf(owner);
        if (clouds != nullptr && !HasAnyPipCloud(*clouds)) clouds->CreatePipClouds(*owner->GetGalaxy(), nullptr);
    }
    if (newShips.IsEmpty()) {
        RemoveAllShips(true);
        return;
    }
    if (withUserInterface) AssignIconIndex(newLeader);
    // False keeps the fleet entity alive for the refill. Ships that are to stay are taken out too,
    // which clears their fleet pointer; with it still set, SetFleet would return early and they
    // would keep their old places in the list.
    RemoveAllShips(false);
    for (Entity* ship : newShips) {
        if (IFleetMember* member = MemberOf(ship)) member->SetFleet(owner);
    }
    SetLeader(newLeader);
}

// The leader has to be in the list already: SetShips adds the ships first, and RemoveShip picks
// from those that remain.
void IFleet::SetLeader(Entity* newLeader) {
    ZV_ASSERT_MSG(newLeader != nullptr, u"_leader != NULL");
    ZV_ASSERT_MSG(ships.Contains(newLeader), u"ships.Find(_leader) != ships.ConstEnd()");
    leader = newLeader;
    const int leaderOwner = GetPlayerOwnerIndex(newLeader);
    IPlayerOwned* owned = owner != nullptr ? owner->GetIPlayerOwnedPtr() : nullptr;
    // If the fleet belongs to player 1 and its new leader to player 2, the fleet goes over to
    // player 2. With equal owners the call is skipped.
    if (owned != nullptr && owned->GetPlayerIndex() != leaderOwner) {
        owned->SetPlayerOwner(leaderOwner, IPlayerOwned::kReasonOrdinary, true);
    }
    UpdateFormation();
}

// Reuses the formation the leader is in, and creates one only if there is none and the galaxy has
// started up.
void IFleet::UpdateFormation() {
    if (leader == nullptr) return;
    const IFormationMember* leaderMember = leader->GetIFormationMemberPtr();
    Entity* formation = leaderMember != nullptr ? leaderMember->GetFormation() : nullptr;
    if (IFormation* part = formation != nullptr ? formation->GetIFormationPtr() : nullptr) {
        part->SetShips(leader, ships);
    } else if (leader->GetGalaxy() != nullptr && leader->GetGalaxy()->IsStartedUp()) {
        IFormation::CreateFormation(leader, ships);
    }
    // The followers anchor on the leader at their places in the formation.
    for (Entity* ship : ships) {
        if (ship == leader) continue;
        const IFormationMember* member = ship->GetIFormationMemberPtr();
        if (IOrder* order = ship->GetIOrderPtr()) {
            // The offset is read after the formation call above, so it is the one that call left
            // in place.
            order->SetPreAutoActionTarget(leader, GalaxyPositionOffset(0, member != nullptr ? member->offset : Vector3()));
        }
    }
    // A second walk, so that the anchors of all followers are set before the first follow flag is
    // cleared.
    for (Entity* ship : ships) {
        if (ship == leader) continue;
        if (IMove* move = ship->GetIMovePtr()) move->ClearFollowFlags();
    }
}

// The short way asks once per ship. The long way asks again for every comparison: 3 ships make 3 +
// 9 = 12 questions. An empty list gives null.
Entity* IFleet::GetOrbitBodyWithMostShips(const EntityList& list) {
    std::vector<Entity*> bodies;
    if (SeenOrbitBodies(list, bodies)) return MostCommonOrbitBody(bodies);
    Entity* best = nullptr;
    int bestCount = 0;
    for (const Entity* ship : list) {
        Entity* candidate = IHyperspace::GetOrbitBodyForViewer(ship, ship, false);
        int count = 0;
        for (const Entity* other : list) {
            if (IHyperspace::GetOrbitBodyForViewer(other, other, false) == candidate) ++count;
        }
        // Strictly greater, as in MostCommonOrbitBody, so both ways settle a tie in favour of the
        // earlier ship's body.
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

// Appends to out without clearing it first. A null orbitBody selects the ships for which no body
// is found.
void IFleet::GetShipsAtOrbitBody(EntityList& out, const EntityList& list, const Entity* orbitBody) {
    for (Entity* ship : list) {
        if (IHyperspace::GetOrbitBodyForViewer(ship, ship, false) == orbitBody) out.PushBack(ship);
    }
}

Entity* IFleet::ChooseLeader(const EntityList& list) {
    if (list.IsEmpty()) return nullptr;
    // Each ship's body asked once where asking reports nothing; else as often as the walks
    // ask, so that the reports come as they always did.
    std::vector<Entity*> bodies;
    const bool once = SeenOrbitBodies(list, bodies);
    const Entity* body = once ? MostCommonOrbitBody(bodies) : GetOrbitBodyWithMostShips(list);
    ZV_ASSERT_MSG(body != nullptr, u"orbitBody != NULL");
    // The ships at that body (as GetShipsAtOrbitBody finds them) in the list's own sort, on
    // each ship's facts asked once.
    std::vector<LeaderFacts> candidates;
    size_t i = 0;
    for (Entity* ship : list) {
        // The bodies were stored in list order, so the index keeps step with this loop. It
        // advances only when the stored answers are used.
        Entity* seen = once ? bodies[i++] : IHyperspace::GetOrbitBodyForViewer(ship, ship, false);
        if (seen == body) candidates.push_back(LeaderFacts::Of(ship));
    }
    ZV_ASSERT_MSG(!candidates.empty(), u"shipsToConsider.Size() > 0");
    // With stored answers the body came from one of these ships, so at least one matches. The
    // first ship is the fallback if asking again gave different answers.
    if (candidates.empty()) return *list.Begin();
    return FirstAsLeader(candidates, false);
}

// A list of none or one counts as together, even a lone ship without a fleet. Longer lists are
// compared by fleet leader, so ships of a fleet that has no leader give false.
bool IFleet::AreAllInOneFleet(const EntityList& list) {
    if (list.Size() < 2) return true;
    const IFleetMember* first = MemberOf(*list.Begin());
    const Entity* leader = first != nullptr ? first->GetFleetLeader() : nullptr;
    if (leader == nullptr) return false;
    for (const Entity* ship : list) {
        const IFleetMember* member = MemberOf(ship);
        if (member == nullptr || member->fleet == nullptr || member->GetFleetLeader() != leader) return false;
    }
    return true;
}

// ---- The member ----

IFleetMember::IFleetMember(Entity* owner_, const IFleetMemberDefinition* definition_)
    : isAutoJoinFleetEnabled(definition_ != nullptr ? definition_->autoJoinFleetDefault : true),
      owner(owner_),
      definition(definition_) {}

// The fleet field is not written here: RemoveShip clears it and AddShip sets it. Leaving comes
// first because AddShip expects a ship without a fleet. A fleet emptied by this is released, and a
// null newFleet means leaving only.
void IFleetMember::SetFleet(Entity* newFleet) {
    if (newFleet == fleet) return;
    if (fleet != nullptr) {
        if (IFleet* current = fleet->GetIFleetPtr()) current->RemoveShip(owner, true);
    }
    if (IFleet* joined = newFleet != nullptr ? newFleet->GetIFleetPtr() : nullptr) joined->AddShip(owner);
}

Entity* IFleetMember::GetFleetLeader() const {
    const IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    return part != nullptr ? part->leader : nullptr;
}

bool IFleetMember::IsFleetLeader() const { return fleet != nullptr && GetFleetLeader() == owner; }

// False for the leader and also for a ship without a fleet, so this is not the opposite of
// IsFleetLeader.
bool IFleetMember::IsFollowingFleetLeader() const {
    const Entity* leader = GetFleetLeader();
    return leader != nullptr && leader != owner;
}

// Scores a ship by its likeness to those in the fleet: a titan gets one point per titan, a capital
// ship one per capital ship, and a frigate one per role shared with each frigate. A ship already
// in the fleet is also compared with itself.
int IFleetMember::GetFleetCompatibility(const Entity* ship, const Entity* fleetEntity) {
    const IFleet* part = fleetEntity != nullptr ? fleetEntity->GetIFleetPtr() : nullptr;
    if (ship == nullptr || part == nullptr) return 0;
    int score = 0;
    for (const Entity* other : part->ships) {
        if (ship->GetITitanPtr() != nullptr) {
            if (other->GetITitanPtr() != nullptr) ++score;
        } else if (ship->GetICapitalShipPtr() != nullptr) {
            if (other->GetICapitalShipPtr() != nullptr) ++score;
        } else if (ship->GetIFrigatePtr() != nullptr && other->GetIFrigatePtr() != nullptr) {
            const std::vector<int>* own = RolesOf(ship);
            const std::vector<int>* theirs = RolesOf(other);
            if (own == nullptr || theirs == nullptr) continue;
            for (int role : *theirs) {
                for (int mine : *own) {
                    if (mine == role) {
                        ++score;
                        // One match is enough for each of the other ship's roles: own roles 2 and
                        // 5 against 5, 2 and 7 score 2.
                        break;
                    }
                }
            }
        }
    }
    return score;
}

// Takes followers out of their fleets when their leader is not in the list, unless the leader is
// already at the target's orbit body. With a null target, that exception does not apply.
void IFleetMember::LeaveFleetsForOrder(const Galaxy::EntityList& list, const Entity* target) {
    // Leaders are gathered in a pass of their own, since a follower may stand before its leader in
    // the list. For B, A with A leading both, B is kept.
    Galaxy::EntityList leaders;
    for (Entity* ship : list) {
        const IFleetMember* member = MemberOf(ship);
        if (member != nullptr && member->IsFleetLeader()) leaders.PushBack(ship);
    }
    for (Entity* ship : list) {
        IFleetMember* member = MemberOf(ship);
        const Entity* leader = member != nullptr ? member->GetFleetLeader() : nullptr;
        if (leader == nullptr || leaders.Contains(const_cast<Entity*>(leader))) continue;
        if (target != nullptr && OrbitBodyOf(leader) == OrbitBodyOf(target)) continue;
        IFleet* part = member->fleet != nullptr ? member->fleet->GetIFleetPtr() : nullptr;
        ZV_ASSERT_MSG(part != nullptr, u"fleet != 0");
        if (part != nullptr) part->RemoveShip(ship, true);
    }
}

void IFleetMember::ReadContents(Archive& archive) {
    // Cleared first, so that no earlier fleet remains if the read does not fill the reference.
    // Only this side of the membership is read here; the fleet's ship list is not touched.
    fleet = nullptr;
    ArchivableEntityPtr reference(u"entityID", &fleet);
    archive.ReadObject(u"fleet", reference);
    archive.ReadBool(u"isAutoJoinFleetEnabled", isAutoJoinFleetEnabled);
}

void IFleetMember::WriteContents(Archive& archive) const {
    // A copy as a pointer to const, because the reference takes the pointer's address and this
    // method is const. The names written must match those in ReadContents.
    const Entity* current = fleet;
    ArchivableEntityPtr reference(u"entityID", &current);
    archive.WriteObject(u"fleet", reference);
    archive.WriteBool(u"isAutoJoinFleetEnabled", isAutoJoinFleetEnabled);
}

}  // namespace Zorv
