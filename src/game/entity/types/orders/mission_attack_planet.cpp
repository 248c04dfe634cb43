/*
 * Drives a player's fleet mission against a target through assembly, launch, attack and retreat.
 * Each update first drops a mission whose target no longer qualifies, then recruits when due,
 * gathers the roster at staging planets and picks the next state by comparing fleet strengths.
 * Those strengths come from the roster and from what the owner last detected around the target,
 * reached through View. A state set by one step is read by later steps of the same update, so
 * their order matters. Retreat is set just before finishing, and the finish step reads it to
 * choose the ships' last orders.
 */
#include "game/entity/types/orders/mission_attack_planet.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/time/time_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/ai/attack_ai_queries.h"
#include "game/ai/build_ai.h"
#include "game/ai/player_ai.h"
#include "game/player/player_economy.h"
#include "game/player/player_economy_ship_slots.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_system.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

namespace {

// Without a time system the clock stands at 0, so timers started from it never advance.
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// The attack ratio at which a fight is worth it ("aiRetreatThreshold").
float RetreatThreshold() {
    return g_GameplayConstants != nullptr ? g_GameplayConstants->aiData.aiRetreatThreshold : 0.25f;
}

bool IsCapitalOrTitan(const Entity* ship) { return ship->GetICapitalShipPtr() != nullptr || ship->GetITitanPtr() != nullptr; }

// Accepts a null ship and gives null for one without a child part, so callers can test the result
// alone.
Entity* OrbitBodyOf(const Entity* ship) {
    const IChild* child = ship != nullptr ? ship->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetOrbitBody() : nullptr;
}

// Does nothing for a null ship or one that takes no orders. The last argument follows the append
// flag: 2 when appending, 0 otherwise.
void PushTargetOrder(Entity* ship, int orderType, Entity* target, bool append) {
    IOrder* order = ship != nullptr ? ship->GetIOrderPtr() : nullptr;
    if (order == nullptr) return;
    IOrder::OrderSegment segment;
    segment.m_owner = ship;
    segment.m_order = orderType;
    segment.m_target = target;
    order->PushNewOrder(segment, append, append ? 2 : 0);
}

}  // namespace

Mission_AttackPlanet::Mission_AttackPlanet(const Mission_AttackPlanetDef* def) : MissionEntity(def) {}

// An owner index of -1 means no owner and gives null. The helpers below pass that null on, so most
// questions about an ownerless mission end in false or null.
Entity* Mission_AttackPlanet::Owner() const { return playerOwnerIndex != -1 ? GetPlayerOwner() : nullptr; }

// What the mission's owner knows about an orbit body. Null means there is no body, the entity is
// not an orbit body, or there is no owner, so each caller has to test the result before reading
// strengths from it.
const PlayerOrbitBodyInfo* Mission_AttackPlanet::View(const Entity* orbitBody) const {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    const Entity* player = Owner();
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

// Points into the owner's own record and is not a copy. A caller that needs to add to the figures
// must first add them into a FleetInfo of its own, as the recruiting pass does.
const FleetInfo* Mission_AttackPlanet::EnemyAtTarget() const {
    const PlayerOrbitBodyInfo* view = View(target);
    return view != nullptr ? &view->lastDetectedFleetInfoOfEnemyEntities : nullptr;
}

// ---- Record, checksum, names ----

void Mission_AttackPlanet::ReadKind(Archive& archive) {
    // WriteKind writes these same keys in this same order; a key added to one must be added at the
    // same place in the other.
    int read = -1;
    archive.ReadInt(u"State", read);
    state = read;
    read = -1;
    archive.ReadInt(u"m_attackType", read);
    m_attackType = read;
    archive.ReadBool(u"isRosterComplete", isRosterComplete);
    archive.ReadBool(u"isForced", isForced);
    archive.ReadFloat(u"attackStartTime", attackStartTime);
    archive.ReadFloat(u"nextTimeToAssignAttackFleet", nextTimeToAssignAttackFleet);
}

void Mission_AttackPlanet::WriteKind(Archive& archive) {
    archive.WriteInt(u"State", state);
    archive.WriteInt(u"m_attackType", m_attackType);
    archive.WriteBool(u"isRosterComplete", isRosterComplete);
    archive.WriteBool(u"isForced", isForced);
    archive.WriteFloat(u"attackStartTime", attackStartTime);
    archive.WriteFloat(u"nextTimeToAssignAttackFleet", nextTimeToAssignAttackFleet);
}

// The parts are joined by unsigned addition, which wraps on overflow, so the order of the terms
// does not affect the sum.
uint32_t Mission_AttackPlanet::GetKindCheckSum() const {
    return CheckSum::Fletcher32(attackStartTime) + CheckSum::Fletcher32(nextTimeToAssignAttackFleet) +
           IMissionAttackPlanet::GetCheckSum() + static_cast<uint32_t>(state);
}

const Char* Mission_AttackPlanet::GetStateName() const {
    // The names are indexed by the state's value, so their order must match State. The range check
    // uses State::Count and not the array's length: a new state needs a name here, or the lookup
    // would read past the end.
    static const Char* const kNames[] = {u"AssembleForLaunch", u"Launching", u"Attack", u"Retreat"};
    if (state < 0 || state >= State::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[state];
}

const Char* Mission_AttackPlanet::GetIsDoneAssemblyReasonName() const {
    static const Char* const kNames[] = {u"HomePlanetBomb", u"LastPlanetBomb", u"RosterReady",
                                         u"WillDefeat", u"WaitForShipTooLong", u"SiegeCanTakeOutPlanet"};
    // Invalid is answered before the range check because it is a normal value until an assembly
    // has ended; any other value outside the range asserts and gives null.
    if (isDoneAssemblyReason == IsDoneAssemblyReason::Invalid) return u"Invalid";
    if (isDoneAssemblyReason < 0 || isDoneAssemblyReason >= IsDoneAssemblyReason::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[isDoneAssemblyReason];
}

// ---- Queries ----

bool Mission_AttackPlanet::IsTargetEnemy() const {
    const Entity* player = Owner();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    return target != nullptr && part != nullptr && part->GetAlliance().IsEnemy(target);
}

bool Mission_AttackPlanet::IsLaunchedOrAttacking() const {
    return state == State::Launching || state == State::Attack;
}

// A launch counts in any case. An attack counts only while the target is hostile or enemies that
// deal damage were last detected there, so guarding a quiet friendly planet is not under way.
bool Mission_AttackPlanet::IsUnderWay() const {
    if (state == State::Launching) return true;
    if (state != State::Attack) return false;
    const FleetInfo* enemy = EnemyAtTarget();
    return IsTargetEnemy() || (enemy != nullptr && enemy->HasAnyDps());
}

bool Mission_AttackPlanet::WantsSiegeFrigates() const {
    return !AttackMissionType::IsAllyRequest(m_attackType) && IsTargetEnemy();
}

// Scouts are wanted only during assembly and only while the owner does not detect the target. Once
// the target is detected or the fleet launches, UpdateRosterMemberRelease makes a rostered scout
// releasable.
bool Mission_AttackPlanet::WantsScouts() const {
    if (AttackMissionType::IsAllyRequest(m_attackType) || state != State::AssembleForLaunch) return false;
    const Entity* player = Owner();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    return part != nullptr && !part->GetEntities().IsEntityDetected(target, part->GetIndex());
}

// Any weight above 0 for structures, turrets or starbases among the last detected enemies is
// enough; with no record of the target the answer is no.
bool Mission_AttackPlanet::WantsAntiModuleFrigates() const {
    if (AttackMissionType::IsAllyRequest(m_attackType)) return false;
    const FleetInfo* enemy = EnemyAtTarget();
    if (enemy == nullptr) return false;
    return enemy->targetTypeWeights[FleetTargetType::Structure] > 0.0f || enemy->targetTypeWeights[FleetTargetType::Turret] > 0.0f ||
           enemy->targetTypeWeights[FleetTargetType::StarBase] > 0.0f;
}

bool Mission_AttackPlanet::WantsAntiMineFrigates() const {
    if (AttackMissionType::IsAllyRequest(m_attackType)) return false;
    const FleetInfo* enemy = EnemyAtTarget();
    return enemy != nullptr && enemy->targetTypeWeights[FleetTargetType::Mine] > 0.0f;
}

// Sums the whole roster again on each call, so a caller asking about several roles pays for that
// each time.
bool Mission_AttackPlanet::HasEnoughOfRole(int frigateRole) const {
    FleetInfo summary;
    summary.AddEntities(roster, Owner());
    return HasEnoughFrigatesOfRole(summary, frigateRole);
}

// Returns the first scout in roster order. UpdateRosterMemberRelease depends on that stable choice
// to hold on to one scout and let the others go.
Entity* Mission_AttackPlanet::GetRosterScout() const {
    for (Entity* ship : roster) {
        if (IsFrigateWithRole(ship, FrigateRoleType::Scout)) return ship;
    }
    return nullptr;
}

// ---- Life cycle ----

void Mission_AttackPlanet::OnMissionStart() {
    state = State::AssembleForLaunch;
    // Setting the time to now makes recruiting due at the first update instead of one interval
    // later.
    nextTimeToAssignAttackFleet = Now();
}

void Mission_AttackPlanet::OnMissionFinish() {
    // Old orders are cleared first, so that a retreat order pushed below is not followed or
    // preceded by mission orders. Both loops need the roster, hence it is emptied only after them.
    for (Entity* ship : roster) {
        if (IOrder* order = ship->GetIOrderPtr()) order->ClearOrders(0, false);
    }
    // The state must still be Retreat here: UpdateMission sets it before calling Finish, and this
    // method resets it to Invalid only at the end.
    if (state == State::Retreat) {
        ZV_ASSERT_MSG(IsDone(), u"IsDone()");
        for (Entity* ship : roster) {
            if (IOrder* order = ship->GetIOrderPtr()) order->PushRetreatOrder();
        }
    }
    ClearRoster();
    state = State::Invalid;
}

void Mission_AttackPlanet::UpdateMission(float) {
    // Applied on each update before anything is decided; the launching step further down replaces
    // it with None for ships that are only meant to travel.
    SetRosterAutoAttackRange(roster, target, AutoAttackRange::GravityWell, true);
    if (target == nullptr) {
        Finish();
        TauntRequesterOnAbandon();
        return;
    }
    // A forced mission skips the validity test but not the null test above, since the rest of the
    // update works on the target.
    if (!isForced && !IsAttackTargetValid(target, Owner(), m_attackType)) {
        Finish();
        TauntRequesterOnAbandon();
        return;
    }
    if (ShouldRetreat()) {
        // Set before Finish, because OnMissionFinish sends retreat orders only when it finds this
        // state.
        state = State::Retreat;
        Finish();
        return;
    }
    if (IsDone()) return;
    // Recruiting comes before gathering so that ships joining now are already sent to a staging
    // planet in this update.
    AssignAttackFleetIfDue();
    Galaxy::EntityList stagingPlanets;
    Galaxy::EntityList stagedShips;
    // Move orders are given only if the state is assembly at this moment. In the other states the
    // call still fills both lists and the count, which the steps below use.
    const int count = GatherAtStagingPlanets(stagingPlanets, stagedShips, state == State::AssembleForLaunch);
    if (ShouldAttack()) {
        // The start time is taken only on entering the attack, not while it goes on. Falling back
        // to assembly and attacking again therefore restarts the clock that IsAllyRequestOverdue
        // reads.
        if (state != State::Attack) {
            state = State::Attack;
            attackStartTime = Now();
            // A large fleet setting out against the local player is announced by its owner.
            const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
            const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
            if (local != -1 && IPlayerOwned::GetEntityPlayerOwnerIndex(target) == local && roster.Size() > kTauntedRosterSize) {
                PlayerDiplomacyAI::TrySendTauntFromPlayer(players, playerOwnerIndex, TauntType::HostileFleetEnrouteForAttack,
                                                          TargetName().c_str());
            }
        }
    } else if (state == State::Attack) {
        // From here on the states are tested one after another and not as alternatives, so several
        // changes can happen in one update. An attack that is no longer worth it becomes assembly
        // here, may pass the assembly test below, and can launch again before the update ends.
        state = State::AssembleForLaunch;
    }
    if (state == State::AssembleForLaunch) {
        // Only the assembly reads the staged strength: it is measured here, once the state is
        // known, in the order the gathering found the ships (nothing since changed their
        // strength: the gathering and the attack test only give orders).
        FleetInfo staged;
        if (count > 0) {
            Entity* player = Owner();
            for (Entity* ship : stagedShips) staged.AddEntity(ship, 0, false, player, false);
        }
        if (IsAssemblyDone(staged, count, kAssemblyThreshold)) {
            // If the assembly is done but the launch is refused, the state stays as it is and both
            // tests run again at the next update; no holding orders are given meanwhile.
            if (CanLaunch(stagingPlanets)) state = State::Launching;
        } else {
            for (Entity* planet : stagingPlanets) {
                Galaxy::EntityList group;
                IFleet::GetShipsAtOrbitBody(group, roster, planet);
                if (group.IsEmpty()) continue;
                // The scout must leave the group before the holding orders, or they would replace
                // its trip to the target. It can belong to another planet's group, so it is
                // removed only if present.
                if (Entity* scout = SendScoutToTarget(group)) group.RemoveIfPresent(scout);
                if (!group.IsEmpty()) HoldAtStagingPlanet(planet, group);
            }
        }
    }
    if (state == State::Launching) {
        // Checked on each launching update and not just the first: a threat that appears at a
        // staging planet while the fleet travels sends the mission back to assembly.
        if (CanLaunch(stagingPlanets)) {
            MoveShipsToTarget(roster, target, true);
            SetRosterAutoAttackRange(roster, target, AutoAttackRange::None, false);
        } else {
            state = State::AssembleForLaunch;
        }
    }
    if (state == State::Attack) {
        UpdateAttack();
        if (IsAllyRequestOverdue()) {
            Finish();
            TauntRequesterOnAbandon();
            return;
        }
    }
    if (state == State::Retreat) {
        Finish();
        return;
    }
    // Comes last because the holding step may just have formed a fleet that includes anti-mine
    // frigates.
    DetachAntiMineFrigates();
}

// ---- Recruiting ----

void Mission_AttackPlanet::AssignAttackFleetIfDue() {
    const float now = Now();
    // A time equal to now is already due. For example, with a next time of 100, a call at 99
    // returns and a call at 100 recruits and moves the time on by one interval.
    if (nextTimeToAssignAttackFleet > now) return;
    isRosterComplete = false;
    nextTimeToAssignAttackFleet = now + kRecruitInterval;
    // A mission asked for by an ally recruits nobody new; it only refreshes the release flags of
    // the ships it has.
    AssignAttackFleet(!AttackMissionType::IsAllyRequest(m_attackType));
}

// Walks the ships the mission already has before looking for new ones, so that existing members
// count first towards a complete roster. Release flags depend on whether the roster was complete
// when each ship was reached, which makes the order of the walks part of the result. Without an
// owning player it returns with the roster marked incomplete.
void Mission_AttackPlanet::AssignAttackFleet(bool allowNew) {
    isRosterComplete = false;
    FleetInfo enemy;
    if (const FleetInfo* seen = EnemyAtTarget()) enemy.Add(*seen);
    FleetInfo rosterSummary;
    Entity* player = Owner();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr) return;
    // The missions compared while ships are recruited all ask the owner's focus enemy, which
    // the pass cannot change (it gives orders and moves ships between rosters).
    std::optional<PlayerAI::FocusEnemyKeep> keepFocus(std::in_place, part->GetPlayerAI());
    // The detected orbit bodies, nearest the target first (a stable order for equal distances).
    std::vector<Entity*> bodies;
    for (Entity* body : part->GetEntities().detectedOrbitBodies) bodies.push_back(body);
    std::vector<float> distances;
    for (Entity* body : bodies) distances.push_back(GetDistanceBetweenEntities(body, target, false));
    // Sorts indices and not the bodies, so each distance is measured once. Distances of 30, 10 and
    // 10 give the order 1, 2, 0: the two equal bodies keep their places relative to each other.
    std::vector<size_t> order(bodies.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distances[a] < distances[b]; });

    // A copy of a body's ships, walked while the roster changes (into one buffer: the walks
    // of two bodies never overlap).
    std::vector<Entity*> ships;
    // Returns a reference to the one shared buffer, valid only until the next call. A body without
    // a view gives an empty list.
    auto shipsAt = [&](Entity* body) -> const std::vector<Entity*>& {
        ships.clear();
        if (const PlayerOrbitBodyInfo* view = View(body)) {
            for (Entity* ship : view->ownedCapitalShipsAndFrigates) ships.push_back(ship);
        }
        return ships;
    };
    const WantedRoles wanted = GetWantedRoles();
    // The summary is read only until the roster is complete (nothing in this pass clears
    // that again): a ship counted after that would be measured for nothing.
    auto countShip = [&](Entity* ship) {
        if (!isRosterComplete) CountShipTowardsRoster(rosterSummary, allowNew, enemy, ship, wanted);
    };
    for (size_t i : order) {
        for (Entity* ship : shipsAt(bodies[i])) {
            if (GetRosterMission(ship) != this) continue;
            // The flag is updated before the ship is counted. The ship whose strength completes
            // the roster therefore still sees it as incomplete and stays held, while ordinary
            // ships reached after it become releasable.
            UpdateRosterMemberRelease(ship, wanted);
            countShip(ship);
        }
    }
    std::vector<Entity*> jumping;
    // Members between gravity wells are in no body's ship list, so the walk above cannot reach
    // them; they are handled here and still count before new ships are sought.
    for (Entity* ship : roster) {
        if (GetShipGravityWell(ship) == nullptr) jumping.push_back(ship);
    }
    for (Entity* ship : jumping) {
        UpdateRosterMemberRelease(ship, wanted);
        countShip(ship);
    }
    const bool siege = wanted.siege;
    const bool scouts = wanted.scouts;
    const bool antiModule = wanted.antiModule;
    const bool antiMine = wanted.antiMine;
    if (allowNew) {
        for (size_t i : order) {
            for (Entity* ship : shipsAt(bodies[i])) {
                if (GetRosterMission(ship) == this) continue;
                // The cheaper question of use is asked before availability, and the move check
                // comes last. Only a move result of 0 lets the ship join, so ships that cannot get
                // to the target are left alone.
                if (!IsShipUsableForAttack(ship, siege, scouts, antiModule, antiMine)) continue;
                if (!IsShipAvailable(ship, siege, scouts, antiModule, antiMine)) continue;
                const IMove* move = ship->GetIMovePtr();
                if (move == nullptr || move->CheckMoveToTarget(target, false, false) != 0) continue;
                AssignToRoster(ship);
                UpdateRosterMemberRelease(ship, wanted);
                countShip(ship);
            }
        }
    }
    // The kept focus enemy covers the recruiting walks only and is let go before any message is
    // sent.
    keepFocus.reset();
    // Without recruiting, CountShipTowardsRoster returns at once and never completes the roster.
    // Whatever ships there are count as complete, otherwise the roster-ready test in
    // IsAssemblyDone could not pass.
    if (!allowNew && !roster.IsEmpty()) isRosterComplete = true;
    // A target too strong for the roster: the local ally is asked for help.
    if (!isRosterComplete) {
        const float enemyDps = enemy.GetTotalDps();
        if (m_attackType == AttackMissionType::DefendPlanet && enemyDps > kDefenseRequestDps) {
            NotifyAllyOfAttack(TauntType::AllyDefenseRequest);
        } else if (m_attackType == AttackMissionType::AttackPlanet && enemyDps > kAttackRequestDps) {
            NotifyAllyOfAttack(TauntType::AllyAttackRequest);
        }
    }
}

std::u16string Mission_AttackPlanet::TargetName() const { return target != nullptr ? GetEntityDisplayName(target) : u""; }

// Sends the request only if the local player exists, is not the owner, has at least the peace
// treaty the alliance test asks for, and the owner detects the target. The ping follows only if
// the message really went out, so the map is not marked without an explanation.
void Mission_AttackPlanet::NotifyAllyOfAttack(int tauntType) {
    Entity* player = Owner();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const PlayerSystem* players = part != nullptr ? part->GetPlayerSystem() : nullptr;
    if (target == nullptr || players == nullptr) return;
    const int local = players->GetActivePlayerIndex();
    const Entity* localEntity = players->GetPlayer(local);
    const IPlayer* localPlayer = localEntity != nullptr ? localEntity->GetIPlayerPtr() : nullptr;
    if (localPlayer == nullptr || local == playerOwnerIndex) return;
    if (!localPlayer->GetAlliance().HasAlliance(playerOwnerIndex, AllianceType::PeaceTreaty, false)) return;
    if (!part->GetEntities().IsEntityDetected(target, playerOwnerIndex)) return;
    if (!PlayerDiplomacyAI::TrySendTauntFromPlayer(players, playerOwnerIndex, tauntType, TargetName().c_str())) return;
    // The owner points the local player at the planet it asks help for.
    if (IPing* ping = target->GetIPingPtr()) ping->Ping(player, target, true);
}

// Stays silent unless the mission came from an ally's request and the player who asked is the
// active one. A source index of -1 means nobody asked.
void Mission_AttackPlanet::TauntRequesterOnAbandon() {
    if (!AttackMissionType::IsAllyRequest(m_attackType)) return;
    Entity* player = Owner();
    IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const PlayerSystem* players = part != nullptr ? part->GetPlayerSystem() : nullptr;
    if (players == nullptr || sourcePlayerIndex == -1 || sourcePlayerIndex != players->GetActivePlayerIndex()) return;
    part->GetDiplomacyAI().TrySendTaunt(TauntType::AllyRequestFinished, nullptr);
}

// Gathers the four answers once so that a walk over many ships need not work them out again for
// each ship.
Mission_AttackPlanet::WantedRoles Mission_AttackPlanet::GetWantedRoles() const {
    WantedRoles wanted;
    wanted.siege = WantsSiegeFrigates();
    wanted.scouts = WantsScouts();
    wanted.antiModule = WantsAntiModuleFrigates();
    wanted.antiMine = WantsAntiMineFrigates();
    return wanted;
}

void Mission_AttackPlanet::CountShipTowardsRoster(FleetInfo& rosterSummary, bool count, const FleetInfo& enemy, Entity* ship) {
    // The wanted roles are read only for a ship that counts towards an incomplete roster.
    CountShipTowardsRoster(rosterSummary, count, enemy, ship, count && !isRosterComplete ? GetWantedRoles() : WantedRoles());
}

void Mission_AttackPlanet::CountShipTowardsRoster(FleetInfo& rosterSummary, bool count, const FleetInfo& enemy, Entity* ship,
                                                  const WantedRoles& wanted) {
    if (!count) return;
    // The ship's strength is added before the test of its use. A ship that is no use for the
    // attack still raises the sum, but only a usable one can mark the roster complete.
    rosterSummary.AddEntity(ship, 0, false, Owner(), false);
    if (isRosterComplete) return;
    if (!IsShipUsableForAttack(ship, wanted.siege, wanted.scouts, wanted.antiModule, wanted.antiMine)) return;
    const float ratio = rosterSummary.GetStrengthRatio(enemy);
    // Both limits must hold: clearly stronger than the enemy, and quick enough against its
    // non-combat hit points. A ratio of 1.6 with a time of 250 completes the roster; the same
    // ratio with a time of 400 does not, and neither does a ratio of exactly 1.5.
    if (ratio > 1.5f && rosterSummary.GetTimeToDestroy(enemy.nonCombatHitPoints) <= 300.0f) {
        isRosterComplete = true;
    }
}

bool Mission_AttackPlanet::IsFleetSupplyUsedUp(const IPlayer& player) {
    // Requested ships count as if they were already built. With a maximum of 100, 60 used by
    // frigates, 30 by capital ships and 10 by frigate requests leave 0, so the supply is used up
    // although only 90 is in service.
    const PlayerEconomyShipSlots& slots = player.GetEconomy().shipSlots;
    const float used = slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips + slots.supplySlotsUsedByTitans +
                       slots.supplySlotsUsedByFrigateRequests + slots.supplySlotsUsedByCapitalShipRequests +
                       slots.supplySlotsUsedByTitanRequests;
    return slots.maxSupplySlots - used <= 0.0f || BuildAI::WaitsForShipSlots(const_cast<IPlayer&>(player).GetPlayerAI());
}

// The member test is repeated here so that the wanted roles are not worked out for a ship that has
// no roster part.
void Mission_AttackPlanet::UpdateRosterMemberRelease(Entity* ship) {
    IMissionRosterMember* member = ship != nullptr ? ship->GetIMissionRosterMemberPtr() : nullptr;
    if (member == nullptr) return;
    UpdateRosterMemberRelease(ship, GetWantedRoles());
}

void Mission_AttackPlanet::UpdateRosterMemberRelease(Entity* ship, const WantedRoles& wanted) {
    IMissionRosterMember* member = ship != nullptr ? ship->GetIMissionRosterMemberPtr() : nullptr;
    if (member == nullptr) return;
    using R = FrigateRoleType;
    const bool siege = IsSiegeFrigate(ship);
    const bool scout = IsFrigateWithRole(ship, R::Scout);
    const bool antiModule = IsFrigateWithRole(ship, R::AntiModule);
    const bool antiMine = IsFrigateWithRole(ship, R::AntiMine);
    // A specialist is held only while its role is wanted, and of the scouts only the first in the
    // roster. A specialist whose role is not wanted can be released even from an incomplete
    // roster; all other ships are held until the roster is complete.
    if ((siege && wanted.siege) || (scout && wanted.scouts && GetRosterScout() == ship) || (antiModule && wanted.antiModule) ||
        (antiMine && wanted.antiMine)) {
        member->isReleasable = false;
    } else if (siege || scout || antiModule || antiMine) {
        member->isReleasable = true;
    } else {
        member->isReleasable = isRosterComplete;
    }
}

namespace {

// The damage per second a side deals to one armour type, with the gameplay damage multipliers.
float DpsAgainstArmor(const FleetInfo& side, int armor) {
    const DamageData& damage = GetDamageData();
    float dps = 0.0f;
    // The bonus is used as a plain factor. A side dealing 10 with a factor of 1.5 and 20 with a
    // factor of 0.5 does 15 + 10 = 25 against this armour.
    for (int attack = 0; attack < AttackType::Count; ++attack) dps += side.dps[attack] * damage.GetDamagePercentBonus(attack, armor);
    return dps;
}

// The seconds to destroy the hit points at that damage; 9999.0 when either is 0.
float TimeToKill(float hitPoints, float dps) {
    constexpr float kNoTime = 9999.0f;
    // The test for 0 also keeps the division from having a zero divisor.
    return hitPoints == 0.0f || dps == 0.0f ? kNoTime : hitPoints / dps;
}

}  // namespace

void Mission_AttackPlanet::DrawStrengthDebug(DebugTextRender::StringInfoVector& lines) const {
    FleetInfo attackers;
    attackers.AddEntities(roster, Owner());
    const FleetInfo* enemy = EnemyAtTarget();
    AddStrengthLines(lines, attackers, enemy != nullptr ? *enemy : FleetInfo());
}

// Prints one line per armour type. D is the enemy at the target and A the roster; each time sets
// one side's hit points against the other side's damage, so 1000 hit points facing 50 damage per
// second show as 20.00.
void Mission_AttackPlanet::AddStrengthLines(DebugTextRender::StringInfoVector& lines, const FleetInfo& attackers,
                                            const FleetInfo& enemy) {
    for (int armor = 0; armor < ArmorType::Count; ++armor) {
        const float defenderHp = enemy.combatHitPoints[armor];
        const float attackerHp = attackers.combatHitPoints[armor];
        AddColoredTextLine(lines, DebugColors::Yellow(), DebugColors::Clear(), u"Armor %s HpD %.02f TkD %.02f HpA %.02f TkA %.02f",
                           ArmorType::ToString(armor), static_cast<double>(defenderHp),
                           static_cast<double>(TimeToKill(defenderHp, DpsAgainstArmor(attackers, armor))),
                           static_cast<double>(attackerHp), static_cast<double>(TimeToKill(attackerHp, DpsAgainstArmor(enemy, armor))));
    }
}

// Ends help that is no longer needed: the target is not hostile, no damage-dealing enemy is known
// there, and the attack state has lasted longer than the limit. A hostile target never runs out of
// time here.
bool Mission_AttackPlanet::IsAllyRequestOverdue() const {
    if (!AttackMissionType::IsAllyRequest(m_attackType) || IsTargetEnemy()) return false;
    const FleetInfo* enemy = EnemyAtTarget();
    return (enemy == nullptr || !enemy->HasAnyDps()) && Now() - attackStartTime > kAllyRequestGiveUpSeconds;
}

bool Mission_AttackPlanet::ShouldRetreat() const {
    // Only a planet the mission's own player holds can be given up this way; missions against
    // anyone else's planet are never ended by this test.
    if (target == nullptr || target->GetIPlanetPtr() == nullptr || ::Zorv::GetPlayerOwnerIndex(target) != playerOwnerIndex ||
        playerOwnerIndex == -1) {
        return false;
    }
    const Galaxy* galaxy = GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* pirates = players != nullptr ? players->GetNPCPlayer(0) : nullptr;
    const IOrbitBody* body = target->GetIOrbitBodyPtr();
    // Without the pirates nobody is seen there for them.
    const PlayerOrbitBodyInfo* pirateView = body != nullptr && pirates != nullptr ? body->GetPlayerOrbitBodyInfo(pirates) : nullptr;
    if (pirateView == nullptr || pirateView->attackableFriendlyChildren.IsEmpty()) return false;
    const PlayerOrbitBodyInfo* view = View(target);
    // Retreat is called for when the pirates have attackable friends at the planet and the owner
    // has none there. A single friendly attackable entity is enough to keep the fleet.
    return view == nullptr || view->attackableFriendlyChildren.IsEmpty();
}

// ---- Staging and assault ----

int Mission_AttackPlanet::GatherAtStagingPlanets(Galaxy::EntityList& stagingPlanets, Galaxy::EntityList& stagedShips,
                                                 bool move) {
    Entity* player = Owner();
    Galaxy* galaxy = GetGalaxy();
    Galaxy::EntityList wells;
    // Ships between gravity wells have none and are skipped, so they are neither counted nor
    // staged. That keeps the count below the roster size until they arrive.
    for (Entity* ship : roster) {
        Entity* well = GetShipGravityWell(ship);
        if (well != nullptr && !wells.Contains(well)) wells.PushBack(well);
    }
    // The path leads to the body the target orbits, or to the target itself when it orbits
    // nothing.
    const Entity* targetBody = OrbitBodyOf(target) != nullptr ? OrbitBodyOf(target) : target;
    int count = 0;
    for (Entity* well : wells) {
        Galaxy::EntityList path;
        if (galaxy != nullptr && player != nullptr && targetBody != nullptr) {
            galaxy->GetPathFinder().FindPath(&path, PathFinder::Params(well, const_cast<Entity*>(targetBody), player));
        }
        // The walk for a staging planet goes from the ships' well towards the target: the path
        // finder's list leaves its start out, so the well goes in front of it.
        path.PushFront(well);
        Entity* staging = FindStagingPlanetOnPath(path, target, player);
        for (const auto& flags : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false}, std::pair{true, true}}) {
            TryAlternativeStagingPath(staging, player, target, path, flags.first, flags.second);
        }
        // With no staging planet found the ships gather where they are, so they count as staged at
        // once.
        if (staging == nullptr) staging = well;
        if (!stagingPlanets.Contains(staging)) stagingPlanets.PushBack(staging);
        const PlayerOrbitBodyInfo* view = View(well);
        // The staging planet is already in the list at this point; only the ships of this well are
        // passed over when the owner has no view of it.
        if (view == nullptr) continue;
        Galaxy::EntityList ships;
        for (Entity* ship : view->ownedCapitalShipsAndFrigates) {
            if (GetRosterMission(ship) == this) ships.PushBack(ship);
        }
        for (Entity* ship : ships) {
            // The count and the staged list differ on purpose of use: ships already at the target
            // add strength but are not counted unless the target is also their staging planet.
            // With 3 ships at the staging planet and 2 at the target, the count is 3 and the list
            // holds 5.
            if (well == staging) ++count;
            if (move) MoveShipToTarget(ship, staging);
            if (well == staging || well == target) stagedShips.PushBack(ship);
        }
    }
    return count;
}

// The tests run from the most urgent to the least, and the first that passes leaves its reason.
// When none passes the previous reason stays. Nothing is decided while no ship stands at a staging
// planet.
bool Mission_AttackPlanet::IsAssemblyDone(const FleetInfo& staged, int count, float threshold) {
    if (count == 0) return false;
    const Entity* player = Owner();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    // True only when the whole roster stands at its staging planets. The two planet defence tests,
    // the roster-ready test and the last test need it; the strength test alone can launch a part
    // of the roster.
    const bool everyone = count == roster.Size();
    if (part != nullptr && part->GetEntities().homePlanet == target && target->GetIPlanetPtr() != nullptr &&
        IsPlanetThreatened(player, target) && everyone) {
        isDoneAssemblyReason = IsDoneAssemblyReason::HomePlanetBomb;
        return true;
    }
    if (IsThreatenedLastPlanet(player, target) && everyone) {
        isDoneAssemblyReason = IsDoneAssemblyReason::LastPlanetBomb;
        return true;
    }
    FleetInfo withAllies;
    withAllies.Add(staged);
    FleetInfo enemy;
    if (const PlayerOrbitBodyInfo* view = View(target)) {
        withAllies.Add(view->lastDetectedFleetInfoOfAlliedEntities);
        enemy.Add(view->lastDetectedFleetInfoOfEnemyEntities);
    }
    if (isRosterComplete && everyone) {
        isDoneAssemblyReason = IsDoneAssemblyReason::RosterReady;
        return true;
    }
    const float ratio = withAllies.GetStrengthRatio(enemy);
    // Strength seen from allies at the target counts with the staged ships. The comparison is
    // strict, so a ratio equal to the threshold is not enough.
    if (ratio > threshold) {
        isDoneAssemblyReason = IsDoneAssemblyReason::WillDefeat;
        return true;
    }
    // The last resort: when no further ship can be expected, a complete gathering may leave with a
    // lower margin, the 0.7 given to IsStrongerThan.
    if (!IsWaitingForShip() && everyone && withAllies.IsStrongerThan(enemy, 0.7f)) {
        isDoneAssemblyReason = IsDoneAssemblyReason::WaitForShipTooLong;
        return true;
    }
    return false;
}

// Answers whether waiting could still bring ships. False needs a reason, either no working frigate
// factory or no free fleet supply, and it opens the weaker launch test in IsAssemblyDone.
bool Mission_AttackPlanet::IsWaitingForShip() const {
    const Entity* player = Owner();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr) return true;
    GalaxyEntityList attacks;
    part->GetMissionManagement().GetMissionsOfType(attacks, MissionType::AttackPlanet);
    // Only the first attack mission in the owner's list may stop waiting; the others go on, so
    // they do not all leave under strength together.
    if (attacks.IsEmpty() || *attacks.Begin() != this) return true;
    // Without a working frigate factory no new ship comes.
    bool hasFactory = false;
    for (const Entity* planet : part->GetEntities().ownedPlanets) {
        const IPlanet* planetPart = planet->GetIPlanetPtr();
        if (planetPart == nullptr || planetPart->modules == nullptr) continue;
        for (const Entity* module : planetPart->modules->allModules) {
            const IPlanetModule* modulePart = module->GetIPlanetModulePtr();
            const IPlanetModuleDefinition* def = modulePart != nullptr ? modulePart->GetDefinition() : nullptr;
            const IBuildOverTime* build = module->GetIBuildOverTimePtr();
            // The module must belong to the player as well as stand on an owned planet. One
            // without a build part counts as finished, and one with it must be functional.
            if (def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::FRIGATEFACTORY &&
                ::Zorv::GetPlayerOwnerIndex(module) == part->GetIndex() &&
                (build == nullptr || build->GetFunctionalState() == IBuildOverTime::FunctionalState::Functional)) {
                hasFactory = true;
            }
        }
    }
    if (!hasFactory) return false;
    // No new ship comes while the fleet supply is used up: the frigates the player has are all
    // it gets until ship slots are researched.
    return !IsFleetSupplyUsedUp(*part);
}

bool Mission_AttackPlanet::CanLaunch(const Galaxy::EntityList& stagingPlanets) const {
    const Entity* player = Owner();
    for (const Entity* planet : stagingPlanets) {
        // A threat at the target itself is expected and does not stop a launch; at any other
        // staging planet a moderate or severe one does.
        if (planet == target) continue;
        const int threat = RateThreatAtPlanet(planet, target, player);
        if (threat == ThreatRating::Moderate || threat == ThreatRating::Severe) return false;
    }
    int atTarget = 0;
    int headingOrStaged = 0;
    for (const Entity* ship : roster) {
        if (GetShipGravityWell(ship) == target) ++atTarget;
        const Entity* body = OrbitBodyOf(ship);
        if (body != nullptr && (body == target || stagingPlanets.Contains(const_cast<Entity*>(body)))) ++headingOrStaged;
    }
    // Refuses only when some ships are in the target's gravity well while no roster ship has the
    // target or a staging planet as its orbit body. With 2 at the target and 0 such ships the
    // answer is no; with 0 at the target it is yes.
    return !(atTarget > 0 && headingOrStaged == 0);
}

// Decides from the ships already in the target's gravity well; those still travelling add nothing.
// UpdateMission asks on each update, so the same test starts an attack and ends one.
bool Mission_AttackPlanet::ShouldAttack() const {
    const Entity* player = Owner();
    FleetInfo attackers;
    FleetInfo siege;
    for (const Entity* ship : roster) {
        if (GetShipGravityWell(ship) != target) continue;
        if (IsShipUsableForAttack(ship, true, true, true, true)) attackers.AddEntity(ship, 0, false, player, false);
        if (IsSiegeFrigate(ship)) siege.AddEntity(ship, 0, false, player, false);
    }
    // Tested before the allies are added, so allied strength alone cannot put the mission into the
    // attack state.
    if (!attackers.HasAnyDps() && !siege.HasAnyDps()) return false;
    FleetInfo enemy;
    if (const PlayerOrbitBodyInfo* view = View(target)) {
        attackers.Add(view->lastDetectedFleetInfoOfAlliedEntities);
        enemy.Add(view->lastDetectedFleetInfoOfEnemyEntities);
    }
    const bool good = attackers.GetStrengthRatio(enemy) >= RetreatThreshold();
    // The siege frigates at the target go in as the force whose hit points the planet's defence
    // must destroy, with no extra ships.
    const bool canSiege = CanSiegeTakeOutPlanet(Galaxy::EntityList(), siege, target);
    if (roster.IsEmpty()) return false;
    if (attackers.targetTypeWeights[FleetTargetType::StarBase] > 0.0f || canSiege || good) return true;
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    // The home planet and the last planet are fought for when threatened, even if the strength
    // ratio is below the retreat threshold.
    if (part != nullptr && part->GetEntities().homePlanet == target && IsPlanetThreatened(player, target)) return true;
    return IsThreatenedLastPlanet(player, target);
}

bool Mission_AttackPlanet::CountsAsSiegeDefence(const Entity* child, const Entity* planet) {
    if (child == nullptr) return false;
    const IWeaponOwner* weapons = child->GetIWeaponOwnerPtr();
    // A child without weapons counts without any test of range; the checks below are for armed
    // ones.
    if (weapons == nullptr) return true;
    const IBuildOverTime* build = child->GetIBuildOverTimePtr();
    if (build != nullptr && build->GetFunctionalState() != IBuildOverTime::FunctionalState::Functional) return false;
    const ISpatial* spatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    const float radius = spatial != nullptr ? spatial->radius : 0.0f;
    // The range is measured to the planet's edge. With a weapon range of 2000 and a radius of 500,
    // a child 2400 away counts and one 2600 away does not.
    return GetVectorBetweenEntities(child, planet).GetLength() <= weapons->GetWeaponRange() + radius;
}

// Compares two times: how long the siege needs to bomb the planet down, and how long the defence
// needs to destroy the given force. The siege wins a tie. A target that is not hostile always
// gives false.
bool Mission_AttackPlanet::CanSiegeTakeOutPlanet(const Galaxy::EntityList& extraShips, const FleetInfo& defenders,
                                                 const Entity* planet) const {
    if (!IsTargetEnemy() || planet == nullptr) return false;
    Galaxy::EntityList siegeShips;
    Galaxy::EntityList others;
    CollectSiegeFrigates(roster, GetShipGravityWell(planet) != nullptr ? GetShipGravityWell(planet) : planet, siegeShips, others);
    // Added without a check for duplicates: a ship that is in both groups would count its bombing
    // twice.
    for (Entity* ship : extraShips) siegeShips.PushBack(ship);
    float rate = 0.0f;
    for (const Entity* ship : siegeShips) {
        const IBombPlanet* bomb = ship->GetIBombPlanetPtr();
        const IBombPlanetDefinition* def = bomb != nullptr ? bomb->GetDefinition() : nullptr;
        // A frequency time of 0 or less is skipped, since it would make the division below
        // meaningless.
        if (def == nullptr || def->bombingFreqTime <= 0.0f) continue;
        rate += bomb->GetBombingDamage() / def->bombingFreqTime;
    }
    const IPlanet* planetPart = planet->GetIPlanetPtr();
    const float health = planetPart != nullptr ? planetPart->health : 0.0f;
    // Two frigates that each do 100 every 10 seconds give a rate of 20, so 3000 health takes 150
    // seconds. Without any bombing the time is the largest float, which makes success practically
    // impossible.
    const float timeToBomb = rate > 0.0f ? health / rate : std::numeric_limits<float>::max();
    // The defence that can reach the siege at the planet.
    FleetInfo defence;
    if (const PlayerOrbitBodyInfo* view = View(planet)) {
        for (const Entity* child : view->attackableEnemyChildren) {
            if (CountsAsSiegeDefence(child, planet)) defence.AddEntity(child, 0, false, Owner(), false);
        }
    }
    return defence.GetTimeToDestroy(defenders.combatHitPoints) >= timeToBomb;
}

// Has two separate ways to hold. With no damage-dealing enemy around, a newly formed fleet gets a
// waiting position. Otherwise the siege frigates are sent on or back when the threat is high, and
// ships about to leave are stopped.
void Mission_AttackPlanet::HoldAtStagingPlanet(Entity* planet, const Galaxy::EntityList& group) {
    if (group.IsEmpty()) return;
    bool formed = false;
    // Ships that follow a leader in another gravity well do not form a fleet here: they would
    // keep station on, and measure their automatic attacks from, a leader they cannot reach.
    if (!IsOwnFleet(group)) {
        formed = IFleet::CreateFleetAtOrbitBody(planet, group) != nullptr;
    }
    const PlayerOrbitBodyInfo* view = View(planet);
    const bool enemyDamage = view != nullptr && view->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps();
    if (!enemyDamage) {
        // Waiting orders are given only in the update that forms the fleet. A group that already
        // was one leaves here, so its orders are not pushed again each time.
        if (!formed || (view != nullptr && !view->attackableEnemyChildren.IsEmpty())) return;
        // The group's first ship stands in as leader until the fleet names another one; the leader
        // need not be the group's first ship.
        Entity* leader = *group.Begin();
        if (const IFleetMember* member = leader->GetIFleetMemberPtr()) {
            if (member->GetFleetLeader() != nullptr) leader = member->GetFleetLeader();
        }
        IOrder* order = leader->GetIOrderPtr();
        if (order == nullptr || leader->GetIMovePtr() == nullptr) return;
        // The anchor: the owner's starbase there nearest the mission target.
        Entity* anchor = nullptr;
        float best = 0.0f;
        if (view != nullptr) {
            for (Entity* base : view->ownedStarBases) {
                const float distance = GetDistanceBetweenEntities(base, target, false);
                // The comparison is strict, so of two starbases at the same distance the first in
                // the list is kept.
                if (anchor == nullptr || distance < best) {
                    anchor = base;
                    best = distance;
                }
            }
        }
        if (anchor != nullptr) {
            order->PushMoveArbitraryOrder(anchor, Vector3(), 1);
            for (Entity* ship : group) {
                if (ship == leader) continue;
                if (IOrder* other = ship->GetIOrderPtr()) other->PushMoveArbitraryOrder(leader, Vector3(), 1);
            }
        } else {
            // Without a starbase only the leader is ordered, towards the way out of this gravity
            // well that leads to the mission target.
            IOrder::OrderSegment segment;
            segment.m_owner = leader;
            segment.m_order = OrderType::EXITGRAVITYWELL;
            segment.m_target = target;
            segment.m_exitGravityWellTarget = planet;
            order->PushNewOrder(segment, true, 1);
        }
        return;
    }
    bool sieged = false;
    const int threat = RateThreatAtPlanet(planet, target, Owner());
    if (threat == ThreatRating::Moderate || threat == ThreatRating::Severe) {
        Galaxy::EntityList siegeShips;
        Galaxy::EntityList others;
        // Taken from the roster and not from the group, so the decision covers siege frigates the
        // caller did not pass in.
        CollectSiegeFrigates(roster, planet, siegeShips, others);
        FleetInfo defenders;
        if (view != nullptr) {
            defenders.Add(view->lastDetectedFleetInfoOfOwnedEntities);
            defenders.Add(view->lastDetectedFleetInfoOfAlliedEntities);
        }
        if (CanSiegeTakeOutPlanet(siegeShips, defenders, target)) {
            MoveShipsToTarget(siegeShips, target, false);
        } else {
            for (Entity* ship : siegeShips) {
                if (IOrder* order = ship->GetIOrderPtr()) order->PushRetreatOrder();
            }
        }
        // Marks that the siege frigates have just received orders, so that the loop below does not
        // clear them again.
        sieged = true;
    }
    bool cleared = false;
    for (Entity* ship : group) {
        if (sieged && IsSiegeFrigate(ship)) continue;
        const IMove* move = ship->GetIMovePtr();
        if (move == nullptr || move->GetMoveSegments().IsEmpty()) continue;
        const Entity* first = move->GetMoveSegments().Begin()->target;
        // Only a ship whose first move leads out of this gravity well is stopped, to keep it in
        // the fight here. Moves without a target entity and moves inside the well go on.
        if (first == nullptr || GetShipGravityWell(first) == planet) continue;
        if (IOrder* order = ship->GetIOrderPtr()) order->ClearOrders(0, false);
        cleared = true;
    }
    if (cleared && planet->GetIStarPtr() != nullptr) SetRosterAutoAttackRange(group, planet, AutoAttackRange::LocalArea, true);
}

// Returns the ship that is scouting, or null if none is or should be sent. The caller takes the
// returned ship out of the group it is about to hold.
Entity* Mission_AttackPlanet::SendScoutToTarget(const Galaxy::EntityList& group) {
    // A roster ship already on its way is reported instead of sending a second one.
    for (Entity* ship : roster) {
        if (IsShipHeadingForTarget(target, ship)) return ship;
    }
    FleetInfo rosterSummary;
    rosterSummary.AddEntities(roster, Owner());
    const PlayerOrbitBodyInfo* view = View(target);
    FleetInfo enemy;
    if (view != nullptr) enemy.Add(view->lastDetectedFleetInfoOfEnemyEntities);
    const float ratio = rosterSummary.GetStrengthRatio(enemy);
    // A roster at half the enemy's strength or less does not bother to look.
    if (ratio <= 0.5f) return nullptr;
    if (view != nullptr && view->IsDetected()) return nullptr;
    // A sighting up to 180 seconds old is fresh enough for an explored target. With no view at all
    // these tests are passed over and a scout may go.
    if (view != nullptr && view->isExplored && view->GetSecondsSinceLastDetected() <= 180.0f) return nullptr;
    if (IsTargetAlreadyScouted(target, Owner())) return nullptr;
    for (Entity* ship : group) {
        const IFrigate* frigate = ship->GetIFrigatePtr();
        if (frigate == nullptr) continue;
        // At a ratio of 0.6 only a real scout may go; at 0.8 a frigate of 5 slots or fewer may go
        // too. The first match in group order is taken, so a cheap frigate can go ahead of a scout
        // listed after it.
        const bool cheap = ratio > 0.75f && frigate->frigateDefinition != nullptr && frigate->frigateDefinition->slotCount <= 5.0f;
        if (!IsFrigateWithRole(ship, FrigateRoleType::Scout) && !cheap) continue;
        IOrder* order = ship->GetIOrderPtr();
        const IMove* move = ship->GetIMovePtr();
        if (order == nullptr) continue;
        order->PushMoveToleranceOrder(target, true, 0, false, move != nullptr ? move->GetArrivalDistance(target) : 0.0f);
        return ship;
    }
    return nullptr;
}

void Mission_AttackPlanet::UpdateAttack() {
    // The move is ordered first for the whole roster, and the bombing orders below are appended
    // behind it. A target that is not hostile gets the move alone.
    MoveShipsToTarget(roster, target, true);
    if (!IsTargetEnemy()) return;
    const FleetInfo* enemy = EnemyAtTarget();
    const bool defended = enemy != nullptr && enemy->HasAnyDps();
    for (Entity* ship : roster) {
        if (GetShipGravityWell(ship) != target) continue;
        if (IsSiegeFrigate(ship)) {
            const IBombPlanet* bomb = ship->GetIBombPlanetPtr();
            // Siege frigates bomb whether or not the planet is defended, and a ship already
            // bombing this target is not ordered again.
            if (bomb->target != target) PushTargetOrder(ship, OrderType::BOMB, target, true);
        } else if (IsCapitalOrTitan(ship)) {
            IOrder* order = ship->GetIOrderPtr();
            if (order == nullptr) continue;
            const IOrder::OrderSegment* first = order->GetFirstOrderSegment();
            // Capital ships and titans bomb only while no damage-dealing enemy is known at the
            // target. When one appears, a ship whose first order is bombing has its orders cleared
            // so that it is free to fight.
            if (defended) {
                if (first != nullptr && first->m_order == OrderType::BOMB) order->ClearOrders(0, false);
            } else {
                PushTargetOrder(ship, OrderType::BOMB, target, true);
            }
        }
    }
}

// Takes anti-mine frigates out of their fleet while enemy mines are known in the gravity well they
// are in. The test uses each ship's own well and not the target's, so it also works on the way; a
// ship between wells has no view and stays in its fleet.
void Mission_AttackPlanet::DetachAntiMineFrigates() {
    for (Entity* ship : roster) {
        if (!IsFrigateWithRole(ship, FrigateRoleType::AntiMine)) continue;
        IFleetMember* member = ship->GetIFleetMemberPtr();
        if (member == nullptr || member->GetFleet() == nullptr) continue;
        const PlayerOrbitBodyInfo* view = View(GetShipGravityWell(ship));
        if (view == nullptr || view->lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::Mine] <= 0.0f) continue;
        if (IFleet* fleet = member->GetFleet()->GetIFleetPtr()) fleet->RemoveShip(ship, true);
    }
}

}  // namespace Zorv
