/*
 * Groups ships into a formation around a leader and works out where each keeps station. SetShips
 * drives this: it empties the formation, joins the new ships, sets the leader and calls
 * ComputeOffsets, in that order, as the later steps read what the earlier ones set. A formation
 * lists its ships and a member names its formation; JoinFormation and RemoveShip change both sides
 * together. Offsets are kept relative to the leader in the formation's own frame and turned into
 * galaxy axes when a position is asked for, so a change of heading needs no new layout.
 */
#include "game/entity/interfaces/motion/formation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/datastructures/list_sort_order.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/group_def_names.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/ships/capital_ship.h"

namespace Zorv {

namespace {

// An entity with a child part gives the orbit body found through it, even if that is null; only
// one without a child part can stand for itself, when it is an orbit body.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity != nullptr && entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

const ISpatial* SpatialOf(const Entity* entity) { return entity != nullptr ? entity->GetISpatialPtr() : nullptr; }

IFormationMember* MemberOf(Entity* entity) { return entity != nullptr ? entity->GetIFormationMemberPtr() : nullptr; }

// A member and its position relative to the leader in the formation frame.
struct Imposter {
    Entity* ship = nullptr;
    Vector3 position;
};
struct ImposterTag {};
using ImposterList = List<Imposter, ListNodeFactory_Pool<Imposter, 1500, ImposterTag, 1>>;

// Sorts by the sideways position, stably: with every position a number the order is a strict
// weak one and any stable sort gives the one result; else the list's own merge sort decides.
void SortSideways(std::vector<Imposter>& imposters) {
    const auto less = [](const Imposter& a, const Imposter& b) { return a.position.x < b.position.x; };
    const bool numbers = std::all_of(imposters.begin(), imposters.end(),
                                     [](const Imposter& imposter) { return imposter.position.x == imposter.position.x; });
    if (numbers) {
        std::stable_sort(imposters.begin(), imposters.end(), less);
        return;
    }
    ImposterList list;
    for (const Imposter& imposter : imposters) list.PushBack(imposter);
    list.Sort(less);
    imposters.assign(list.begin(), list.end());
}

// The values index kRatio, kSpacing and the second dimension of the lists in ComputeOffsets, so
// these must change along with them.
struct Group {
    enum Enum : int { Frigates = 0, Large = 1, Titans = 2, Count = 3 };
};
// The length of a group's block in x over its width in y, counted in ships: the width is sqrt(n /
// ratio) and the length n / width. 16 large ships give sqrt(16 / 4) = 2 across and 8 along; 24
// titans give 2 across and 12 along.
constexpr float kRatio[Group::Count] = {2.0f, 4.0f, 6.0f};
constexpr float kSpacing[Group::Count] = {350.0f, 1250.0f, 2500.0f};

}  // namespace

// Collects once what the leader test compares, so that a pass or a sort need not ask the parts
// again at each comparison. The ship must not be null. Weapon damage is asked for frigates only,
// the one kind compared by it.
LeaderFacts LeaderFacts::Of(Entity* ship) {
    LeaderFacts facts;
    facts.ship = ship;
    facts.titan = ship->GetITitanPtr() != nullptr;
    facts.starBase = ship->GetIStarBasePtr() != nullptr;
    const ICapitalShip* capital = ship->GetICapitalShipPtr();
    facts.capital = capital != nullptr;
    facts.frigate = ship->GetIFrigatePtr() != nullptr;
    if (capital != nullptr) facts.experienceLevel = capital->GetExperienceLevel();
    if (facts.frigate) {
        const IWeaponOwner* weapons = ship->GetIWeaponOwnerPtr();
        facts.weaponDamage = weapons != nullptr ? weapons->GetTotalWeaponDamage() : 0.0f;
    }
    return facts;
}

// Titans go first, then starbases where they are counted, then capital ships by higher experience
// level, then frigates by higher weapon damage. Equal levels or damages give false both ways,
// which leaves such ships in list order. Two titans, or two starbases, each go before the other,
// so the test is a proper ordering only with at most one of each.
bool GoesBeforeAsLeader(const LeaderFacts& a, const LeaderFacts& b, bool withStarBases) {
    if (a.titan) return true;
    if (b.titan) return false;
    if (a.capital && b.capital) return a.experienceLevel > b.experienceLevel;
    if (a.frigate && b.frigate) return a.weaponDamage > b.weaponDamage;
    if (a.capital && b.frigate) return true;
    if (a.frigate && b.capital) return false;
    if (withStarBases) {
        if (a.starBase) return true;
        if (b.starBase) return false;
    }
    ZV_ASSERT_MSG(false, u"false");
    return true;
}

bool GoesBeforeAsLeader(const Entity* a, const Entity* b, bool withStarBases) {
    return GoesBeforeAsLeader(LeaderFacts::Of(const_cast<Entity*>(a)), LeaderFacts::Of(const_cast<Entity*>(b)),
                              withStarBases);
}

namespace {

// Whether the leader test orders the ships strictly and weakly: not when two titans (or two
// starbases, counted with them) each go before the other, a ship of another kind makes the
// test report, or a weapon damage is not a number.
bool OrdersStrictly(const std::vector<LeaderFacts>& ships, bool withStarBases) {
    int titans = 0, starBases = 0;
    for (const LeaderFacts& ship : ships) {
        if (ship.titan) {
            ++titans;
            continue;
        }
        // Such a ship could close a circle: with level 5 and damage 10 it goes before a capital
        // ship of level 1, that one goes before any frigate, and a frigate of damage 20 goes
        // before the ship again.
        if (ship.capital && ship.frigate) return false;
        if (ship.frigate && ship.weaponDamage != ship.weaponDamage) return false;
        if (withStarBases && ship.starBase) {
            ++starBases;
        } else if (!ship.capital && !ship.frigate) {
            return false;
        }
    }
    return titans < 2 && starBases < 2;
}

}  // namespace

// The sort works in place, so the vector may come back reordered and its order must not be relied
// on afterwards.
Entity* FirstAsLeader(std::vector<LeaderFacts>& ships, bool withStarBases) {
    if (ships.empty()) return nullptr;
    // Under a strict weak order the stable sort's first is the earliest of the ships that no
    // other goes before.
    if (OrdersStrictly(ships, withStarBases)) {
        const LeaderFacts* first = &ships.front();
        // Replacing only when a ship goes before the present first keeps the earlier of two
        // equals: capital ships of levels 3, 5, 5 give the second. The front ship also meets
        // itself, and a titan there just replaces itself.
        for (const LeaderFacts& ship : ships) {
            if (GoesBeforeAsLeader(ship, *first, withStarBases)) first = &ship;
        }
#ifdef NDEBUG
        return first->ship;
#else
        // Taken out before the sort, because first points into the vector and other facts may
        // stand at that place afterwards.
        Entity* const scanned = first->ship;
        SortInListOrder(ships, [withStarBases](const LeaderFacts& a, const LeaderFacts& b) {
            return GoesBeforeAsLeader(a, b, withStarBases);
        });
        ZV_ASSERT_MSG(ships.front().ship == scanned, u"the leader found in one pass is the sort's first");
        return scanned;
#endif
    }
    SortInListOrder(ships, [withStarBases](const LeaderFacts& a, const LeaderFacts& b) {
        return GoesBeforeAsLeader(a, b, withStarBases);
    });
    return ships.front().ship;
}

// ---- The formation ----

void IFormation::SetShips(Entity* newLeader, const EntityList& newShips) {
    if (newShips.IsEmpty()) {
        RemoveAllShips(true);
        return;
    }
    // False keeps the formation entity alive while it is empty between the old ships and the new.
    // newShips must not be this formation's own list, which is emptied here before newShips is
    // read.
    RemoveAllShips(false);
    // Emptied, the list holds only the ships joined here, each naming this formation: a ship
    // that joins is never listed yet, and the look for it is left out.
    for (Entity* ship : newShips) {
        if (IFormationMember* member = MemberOf(ship)) member->JoinFormation(owner, false);
    }
    // Only now can newLeader be among ships, which SetLeader asserts; ComputeOffsets in turn
    // measures from the leader and does nothing without one.
    SetLeader(newLeader);
    ComputeOffsets();
}

void IFormation::SetLeader(Entity* newLeader) {
    ZV_ASSERT_MSG(newLeader != nullptr, u"_leader != NULL");
    ZV_ASSERT_MSG(ships.Contains(newLeader), u"ships.Find(_leader) != ships.ConstEnd()");
    leader = newLeader;
}

void IFormation::RemoveShip(Entity* ship, bool releaseIfEmpty) { RemoveShip(ship, releaseIfEmpty, true); }

// With chooseLeader false, leader goes on pointing at a ship that has left until the last one
// goes, so it suits only a caller that removes all the rest as well.
void IFormation::RemoveShip(Entity* ship, bool releaseIfEmpty, bool chooseLeader) {
    IFormationMember* member = MemberOf(ship);
    ZV_ASSERT_MSG(member != nullptr && member->formation == owner,
                  u"ship->GetIFormationMemberPtr()->GetFormation() == thisEntity");
    bool found = false;
    for (auto it = ships.Begin(); it != ships.End(); ++it) {
        if (*it == ship) {
            ships.Erase(it);
            found = true;
            break;
        }
    }
    ZV_ASSERT_MSG(found, u"iFind != ships.End()");
    // The ship's side of the link is cut before the formation can be released below, so a ship
    // that left does not go on naming a released formation.
    if (member != nullptr) {
        member->offset = Vector3();
        member->formation = nullptr;
    }
    if (ships.IsEmpty()) {
        leader = nullptr;
        if (releaseIfEmpty && owner != nullptr && owner->GetGalaxy() != nullptr) owner->GetGalaxy()->ReleaseEntity(owner);
    } else if (ship == leader && chooseLeader) {
        SetLeader(ChooseLeader(ships));
    }
}

void IFormation::RemoveAllShips(bool releaseIfEmpty) {
    // The leaders chosen for the ships still left while they leave one by one are never
    // seen: the formation ends empty and leaderless. Choosing them can only report something
    // for a ship of no leader kind; with none the choices are skipped.
    const bool quiet = std::all_of(ships.Begin(), ships.End(), [](Entity* ship) {
        return ship != nullptr && (ship->GetITitanPtr() != nullptr || ship->GetIStarBasePtr() != nullptr ||
                                   ship->GetICapitalShipPtr() != nullptr || ship->GetIFrigatePtr() != nullptr);
    });
    while (!ships.IsEmpty()) RemoveShip(*ships.Begin(), releaseIfEmpty, !quiet);
}

namespace {

// The leader of the list in one pass, as FirstAsLeader finds it where the test orders the
// ships strictly: each ship is checked as OrdersStrictly checks it before the scan compares
// it (so the test is never asked of a pair it would report). Null as soon as the order is
// not strict.
Entity* ScanForLeader(const IFormation::EntityList& list) {
    int titans = 0, starBases = 0;
    LeaderFacts first;
    bool started = false;
    for (Entity* ship : list) {
        const LeaderFacts facts = LeaderFacts::Of(ship);
        if (facts.titan) {
            // Gives up at the second titan before the two are compared, since each would go before
            // the other and the result would hang on the order of comparing. ChooseLeader then
            // falls back to the sort.
            if (++titans >= 2) return nullptr;
        } else {
            if (facts.capital && facts.frigate) return nullptr;
            if (facts.frigate && facts.weaponDamage != facts.weaponDamage) return nullptr;
            if (facts.starBase) {
                if (++starBases >= 2) return nullptr;
            } else if (!facts.capital && !facts.frigate) {
                return nullptr;
            }
        }
        if (!started) {
            first = facts;
            started = true;
        } else if (GoesBeforeAsLeader(facts, first, true)) {
            first = facts;
        }
    }
    return first.ship;
}

}  // namespace

Entity* IFormation::ChooseLeader(const EntityList& list) {
    if (list.IsEmpty()) return nullptr;
    // Null means that the ships are not strictly ordered and the sort must decide. Without NDEBUG
    // the sort runs in either case and is checked against this pass.
    Entity* const scanned = ScanForLeader(list);
#ifdef NDEBUG
    if (scanned != nullptr) return scanned;
#endif
    // The list's own sort, on each ship's facts asked once.
    std::vector<LeaderFacts> ships;
    ships.reserve(static_cast<size_t>(list.Size()));
    for (Entity* ship : list) ships.push_back(LeaderFacts::Of(ship));
    Entity* const sorted = FirstAsLeader(ships, true);
    ZV_ASSERT_MSG(scanned == nullptr || scanned == sorted, u"the leader found in one pass is the sort's first");
    return sorted;
}

// A single ship needs no formation: it leaves the one it is in, and null is returned. Otherwise
// the leader must be one of the list, because SetShips joins just those ships before it makes the
// leader one of them.
Entity* IFormation::CreateFormation(Entity* leader, const EntityList& list) {
    if (list.Size() == 1) {
        if (IFormationMember* member = MemberOf(*list.Begin())) member->SetFormation(nullptr);
        return nullptr;
    }
    if (list.IsEmpty() || leader == nullptr) return nullptr;
    // Without the constants' name (no game running) no formation can be made.
    const EntityDefName name = GetMiscEntityDefName(u"formationDefName");
    Galaxy* galaxy = leader->GetGalaxy();
    Entity* formation = galaxy != nullptr && name.IsValid() ? galaxy->CreateEntity(name) : nullptr;
    IFormation* part = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
    if (part == nullptr) return nullptr;
    part->SetShips(leader, list);
    return formation;
}

Entity* IFormation::ReformFormation(const EntityList& list) { return CreateFormation(ChooseLeader(list), list); }

// The up axis comes from the orbit body the leader is at, so the layout does not tilt when the
// leader rolls. Away from a body the leader's own up axis is used, and without a spatial part the
// y axis.
Matrix33 IFormation::GetFormationBasis(const Vector3& forward) const {
    const Entity* body = OrbitBodyOf(leader);
    const ISpatial* spatial = SpatialOf(body != nullptr ? body : leader);
    const Vector3 up = spatial != nullptr ? spatial->basis.Rot.GetUp() : Vector3(0.0f, 1.0f, 0.0f);
    Matrix33 basis;
    basis.SetOrientation(forward, up);
    return basis;
}

void IFormation::ComputeOffsets() {
    if (ships.IsEmpty() || leader == nullptr) return;
    const IFormationMember* leaderMember = MemberOf(leader);
    const Vector3 direction = leaderMember != nullptr
                                  ? leaderMember->GetFormationDirection(leaderMember->GetCurrentFormationSegment())
                                  : Vector3(0, 0, 1);
    // Offsets times the basis go from the formation frame to galaxy axes, so a distance from the
    // leader times the inverse goes the other way, into the frame where x is the sideways
    // position.
    const Matrix33 toFormation = GetFormationBasis(direction).GetInverse();
    const ISpatial* leaderSpatial = SpatialOf(leader);
    const GalaxyPosition leaderPosition = leaderSpatial != nullptr ? leaderSpatial->basis.Pos : GalaxyPosition();

    std::vector<Imposter> lists[4][Group::Count];
    for (Entity* ship : ships) {
        IFormationMember* member = MemberOf(ship);
        if (member == nullptr) continue;
        const ISpatial* spatial = SpatialOf(ship);
        Imposter imposter;
        imposter.ship = ship;
        imposter.position = leaderPosition.GetVectorTo(spatial != nullptr ? spatial->basis.Pos : leaderPosition) * toFormation;
        // The player's flagship belongs to the large group whatever its kind (with the
        // players' flagships).
        int group = -1;
        if (ship->GetICapitalShipPtr() != nullptr) {
            group = Group::Large;
        } else if (ship->GetIFrigatePtr() != nullptr) {
            group = Group::Frigates;
        } else if (ship->GetIPlanetModulePtr() != nullptr || ship->GetIStarBasePtr() != nullptr) {
            group = Group::Large;
        } else if (ship->GetITitanPtr() != nullptr) {
            group = Group::Titans;
        }
        // Members of no group (fighters, say) keep the offset 0.
        if (group == -1) continue;
        std::vector<Imposter>& list = lists[member->GetFormationRank()][group];
        // The leader itself lies at x = 0; put in front, it stays ahead of other ships at x = 0
        // through the stable sort.
        if (ship == leader) {
            list.insert(list.begin(), imposter);
        } else {
            list.push_back(imposter);
        }
    }

    for (int rank = 0; rank < 4; ++rank) {
        int perRow[Group::Count] = {1, 1, 1};
        int rows[Group::Count] = {0, 0, 0};
        for (int g = 0; g < Group::Count; ++g) {
            std::vector<Imposter>& list = lists[rank][g];
            const int n = static_cast<int>(list.size());
            if (n == 0) continue;
            // 8 frigates give sqrt(8 / 2) = 2 in a row and 8 / 2 = 4 rows. A single frigate gives
            // sqrt(0.5), floored to 0 and lifted to 1 by max; a 0 here would be divided by in the
            // lines below.
            perRow[g] = std::max(1, Math::FloatToInt(std::floor(std::sqrt(static_cast<float>(n) / kRatio[g]))));
            rows[g] = std::max(1, Math::FloatToInt(static_cast<float>(n) / static_cast<float>(perRow[g])));
            // Slots are handed out by the ships' present sideways order: ships at x -300, 0 and
            // 200 take slots 0, 1 and 2, so they need not change places with each other along x.
            SortSideways(list);
            int i = 0;
            for (const Imposter& imposter : list) {
                // i / perRow steps along x, i % perRow along y, and the rank along z. With 2 in a
                // row and 350 between them, the sixth frigate (i = 5) gets x 700 and y 350; in
                // rank 2 its z is -3000.
                MemberOf(imposter.ship)->offset = Vector3(static_cast<float>(i / perRow[g]) * kSpacing[g],
                                                          static_cast<float>(i % perRow[g]) * kSpacing[g],
                                                          -1500.0f * static_cast<float>(rank));
                ++i;
            }
        }
        if (!lists[rank][Group::Frigates].empty() && !lists[rank][Group::Large].empty()) {
            // Both kinds would start at x = 0, so the frigate columns are parted to let the large
            // ships in. k is how many frigate columns stand together between gaps: 4 columns and 1
            // large column give ceil(4 / 2) = 2.
            const int k = Math::FloatToInt(std::ceil(static_cast<float>(rows[Group::Frigates]) /
                                                     static_cast<float>(rows[Group::Large] + 1)));
            const auto shift = [&](int g, auto&& amount) {
                // Runs through the list in the same order as the placing loop, so i / perRow[g] is
                // again the column the ship was given there.
                int i = 0;
                for (const Imposter& imposter : lists[rank][g]) {
                    MemberOf(imposter.ship)->offset.x += amount(i / perRow[g]);
                    ++i;
                }
            };
            // With k = 2, frigate columns at 0, 350, 700 and 1050 move to 0, 350, 1950 and 2300.
            // The first large column then moves by 1 * 700 + 625 to 1325, inside the gap.
            if (k != 0) shift(Group::Frigates, [&](int column) { return static_cast<float>(column / k) * 1250.0f; });
            shift(Group::Large, [&](int column) { return static_cast<float>(column + 1) * (k * 350.0f) + 625.0f; });
            shift(Group::Titans, [&](int column) { return static_cast<float>(column + 1) * (k * 2500.0f) + 1250.0f; });
        }
        float widest = 0.0f;
        for (int g = 0; g < Group::Count; ++g) {
            const std::vector<Imposter>& list = lists[rank][g];
            if (list.empty()) continue;
            // Along a list x does not fall, so the last ship has the group's largest x. Half of
            // the largest among the groups is then taken off the whole rank, which centres it:
            // columns from 0 to 2300 end up from -1150 to 1150.
            const float x = MemberOf(list.back().ship)->offset.x;
            if (x > widest) widest = x;
        }
        for (int g = 0; g < Group::Count; ++g) {
            for (const Imposter& imposter : lists[rank][g]) MemberOf(imposter.ship)->offset.x -= 0.5f * widest;
        }
    }

    // A copy, since the loop also changes the leader's own offset, which ends at 0. Reading the
    // member's field inside the loop would move the ships after the leader by a different amount
    // than those before it.
    const Vector3 leaderOffset = leaderMember != nullptr ? leaderMember->offset : Vector3();
    for (Entity* ship : ships) {
        if (IFormationMember* member = MemberOf(ship)) member->offset -= leaderOffset;
    }
}

// Ready once at least 90 percent of the weight at the member's orbit body faces the charge
// direction or is already in some hyperspace state. With a total of 200, one ship of weight 10
// still turning leaves 190 / 200 = 0.95 and the rest may go; three of them leave 0.85 and all
// wait. A member that does not move with its formation waits for nobody.
bool IFormation::IsReadyToJump(const Entity* memberEntity) const {
    const IFormationMember* member = memberEntity != nullptr ? memberEntity->GetIFormationMemberPtr() : nullptr;
    if (member == nullptr || !member->moveWithFormation) return true;
    const Entity* body = OrbitBodyOf(memberEntity);
    if (body == nullptr) return false;
    Galaxy::EntityList here;
    GetEntitiesAtOrbitBody(here, ships, body);
    ZV_ASSERT_MSG(here.Size() > 0, u"shipsAtPlanet.Size() > 0");
    float total = 0.0f;
    float ready = 0.0f;
    for (const Entity* ship : here) {
        if (ship->GetIHyperspacePtr() == nullptr) continue;
        const IMove* move = ship->GetIMovePtr();
        const IMove::MoveSegment* first = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
        const bool following = first != nullptr && first->follow;
        ZV_ASSERT_MSG(!following || leader == ship, u"!following || GetLeader() == ship");
        // A following ship other than the leader is left out of both sums, so it neither holds the
        // jump back nor helps it.
        if (following && ship != leader) continue;
        float weight = 1.0f;
        const IFormationMember* shipMember = ship->GetIFormationMemberPtr();
        if (ship->GetITitanPtr() != nullptr || ship->GetICapitalShipPtr() != nullptr || ship->GetIFrigatePtr() != nullptr) {
            // Supply slots below 1 count as 1, so each counted ship weighs something and the total
            // is above 0 as soon as one is counted.
            weight = shipMember != nullptr && shipMember->supplySlots > 1.0f ? shipMember->supplySlots : 1.0f;
        } else if (ship->GetIStarBasePtr() != nullptr) {
            weight = 150.0f;
        }
        total += weight;
        if ((move != nullptr && move->IsFacingChargeDirection()) || IHyperspace::GetState(ship) != HyperspaceState::None) {
            ready += weight;
        }
    }
    ZV_ASSERT_MSG(total > 0.0f, u"slotCountTotal > 0.f");
    // If no ship was counted the answer is false, and the test of the total keeps the division
    // from running.
    return total > 0.0f && ready / total >= 0.9f;
}

void IFormation::ReadContents(Archive& archive) {
    ships.Clear();
    ArchivableEntityPtrList<EntityList> list(u"ships", &ships);
    list.ReadContents(archive);
    leader = nullptr;
    ArchivableEntityPtr reference(u"entityID", &leader);
    archive.ReadObject(u"leader", reference);
}

void IFormation::WriteContents(Archive& archive) const {
    ArchivableEntityPtrList<EntityList> list(u"ships", &ships);
    list.WriteContents(archive);
    // The archive wrapper takes the address of a pointer to a const entity, so the const method
    // hands it a local copy instead of the field.
    const Entity* current = leader;
    ArchivableEntityPtr reference(u"entityID", &current);
    archive.WriteObject(u"leader", reference);
}

// ---- The member ----

void IFormationMember::SetFormation(Entity* newFormation) { JoinFormation(newFormation, true); }

// The former formation is left first, and released if this was its last ship, because RemoveShip
// expects the member still to name it and clears the link itself. Joining the same formation again
// returns at once and keeps the offset. If the new entity has no formation part, the ship ends up
// in no formation.
void IFormationMember::JoinFormation(Entity* newFormation, bool lookForListed) {
    if (newFormation == formation) return;
    if (formation != nullptr) {
        if (IFormation* current = formation->GetIFormationPtr()) current->RemoveShip(owner, true);
    }
    if (newFormation == nullptr) return;
    IFormation* joined = newFormation->GetIFormationPtr();
    if (joined == nullptr) return;
    ZV_ASSERT_MSG(!lookForListed || !joined->ships.Contains(owner), u"ships.Find(ship) == ships.ConstEnd()");
    ZV_ASSERT_MSG(formation == nullptr, u"ship->GetIFormationMemberPtr()->GetFormation() == NULL");
    joined->ships.PushBack(owner);
    offset = Vector3();
    formation = newFormation;
}

Entity* IFormationMember::GetFormationLeader() const {
    const IFormation* part = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
    return part != nullptr ? part->leader : nullptr;
}

// An order segment's direction wins, so the formation can already line up for where it is going;
// without one it is the way the ship faces, and without a spatial part the z axis.
Vector3 IFormationMember::GetFormationDirection(const IOrder::OrderSegment* segment) const {
    if (segment != nullptr) return segment->formationDirection;
    const ISpatial* spatial = SpatialOf(owner);
    return spatial != nullptr ? spatial->basis.Rot.GetForward() : Vector3(0.0f, 0.0f, 1.0f);
}

const IOrder::OrderSegment* IFormationMember::GetCurrentFormationSegment() const {
    const IOrder* orders = owner != nullptr ? owner->GetIOrderPtr() : nullptr;
    return orders != nullptr ? orders->GetFormationDirectionSegment() : nullptr;
}

Vector3 IFormationMember::GetFormationOffset() const { return GetFormationOffsetForDirection(GetCurrentFormationSegment()); }

// Turns the stored offset from the formation frame into galaxy axes, the reverse of the step in
// ComputeOffsets. The heading comes from the given segment or this ship, while the up axis comes
// from the leader's side. Outside a formation the offset is returned unturned.
Vector3 IFormationMember::GetFormationOffsetForDirection(const IOrder::OrderSegment* segment) const {
    const IFormation* part = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
    if (part == nullptr) return offset;
    return offset * part->GetFormationBasis(GetFormationDirection(segment));
}

// Falls back to the ship's own position when there is no leader to measure from, so a ship outside
// a formation counts as being at its station already.
GalaxyPosition IFormationMember::GetFormationPosition() const {
    const Entity* leader = GetFormationLeader();
    const ISpatial* own = SpatialOf(owner);
    if (leader == nullptr || SpatialOf(leader) == nullptr) return own != nullptr ? own->basis.Pos : GalaxyPosition();
    GalaxyPosition position = SpatialOf(leader)->basis.Pos;
    position += GetFormationOffset();
    return position;
}

int IFormationMember::GetFormationRank() const {
    const int rank = definition != nullptr ? definition->formationRank : 0;
    // The rank indexes the 4 rows of lists in ComputeOffsets, so a definition's value is forced
    // into 0 to 3: -1 becomes 0 and 7 becomes 3.
    return rank < 0 ? 0 : (rank > 3 ? 3 : rank);
}

void IFormationMember::ReadContents(Archive& archive) {
    formation = nullptr;
    ArchivableEntityPtr reference(u"entityID", &formation);
    archive.ReadObject(u"formation", reference);
    archive.ReadBool(u"moveWithFormation", moveWithFormation);
    // The offset is saved rather than worked out again, so a loaded ship keeps the station it had
    // without a new layout.
    archive.ReadVector3(u"offset", offset);
}

void IFormationMember::WriteContents(Archive& archive) const {
    const Entity* current = formation;
    ArchivableEntityPtr reference(u"entityID", &current);
    archive.WriteObject(u"formation", reference);
    archive.WriteBool(u"moveWithFormation", moveWithFormation);
    archive.WriteVector3(u"offset", offset);
}

}  // namespace Zorv
