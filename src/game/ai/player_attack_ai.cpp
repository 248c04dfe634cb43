/*
 * Chooses what the computer player attacks and turns the choice into missions. For one attack
 * purpose, targets are gathered, sorted and given a priority, and a mission already on a target
 * gives way only to a higher one. The two victory checks bypass that path and create forced
 * conquests directly. The sort prefers planets of one focus enemy, whose index is held steady
 * while a FocusEnemyKeep lives. The remaining code serves the fleet behind the missions: it counts
 * the siege frigates still to be built, keeps frigates without a mission out of fights, and later
 * gives them their attack range back.
 */
#include "game/ai/player_attack_ai.h"
#include "game/entity/interfaces/motion/hyperspace.h"

#include <algorithm>
#include <cmath>

#include "game/ai/player_ai.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_system.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

// The result decides whether UpdateAttackMissions replaces a mission already on the target, so the
// gaps between the numbers matter. Being at the star with most ships adds one for conquest, for
// clearing orbits that are not the player's own, and for the support purposes: a conquest rises
// from 10 to 11, which still stays below a support clearing at 12.
float GetAttackPriority(int attackType, const Entity* player, const Entity* target, const Entity* starWithMostShips) {
    const IChild* child = target != nullptr ? target->GetIChildPtr() : nullptr;
    const bool atMainStar = starWithMostShips != nullptr && child != nullptr && child->GetStar() == starWithMostShips;
    const IPlanet* planet = target != nullptr ? target->GetIPlanetPtr() : nullptr;
    // Tested before the purpose, so the occupation victory planet outranks the other targets
    // whatever the attack is for.
    if (planet != nullptr && planet->isOccupationVictoryPlanet) return 22.0f;
    using T = AttackMissionType;
    switch (attackType) {
        case T::AttackQuest:
            return 20.0f;
        case T::AllyRequestAttackPlanet:
        case T::AllyRequestDefendPlanet:
            return 16.0f;
        case T::DefendPlanet:
            return 15.0f;
        case T::ClearOrbit: {
            const int owner = GetPlayerOwnerIndex(target);
            const int self = GetPlayerIndex(player);
            // The test against -1 keeps an unowned target from matching a player that has no index
            // either. Clearing the player's own orbit gets 14, just below defending at 15.
            if (owner != -1 && owner == self) return 14.0f;
            return atMainStar ? 11.0f : 10.0f;
        }
        case T::ClearOrbitForCaptureResources:
        case T::ClearOrbitForColonize:
        case T::ClearOrbitForCaptureMinorFaction:
            return atMainStar ? 13.0f : 12.0f;
        case T::AttackPlanet:
            return atMainStar ? 11.0f : 10.0f;
        default:
            ZV_ASSERT_MSG(false, u"false");
            // Lies below the other results, so an unknown purpose cannot outrank a known one.
            return -1.0f;
    }
}

namespace {

// The target an attack entry stands for: an attack-planet mission's target, else the entry.
const Entity* AttackTargetOf(const Entity* entry) {
    if (entry == nullptr) return nullptr;
    Entity* entity = const_cast<Entity*>(entry);
    if (entity->GetIMissionAttackPlanetPtr() == nullptr) return entry;
    const IMission* mission = entity->GetIMissionPtr();
    return mission != nullptr ? mission->target : nullptr;
}

// The planet serves twice: the player of the index is looked up through it, and then that player's
// view of it is taken.
const PlayerOrbitBodyInfo* ViewOfPlayer(const Entity* planet, int playerIndex) {
    return FindPlayerView(planet, FindPlayerOfIndex(planet, playerIndex));
}

// A planet the player has no view of counts as strength 0 and so sorts among the weakest targets.
float KnownEnemyStrength(const Entity* planet, int playerIndex) {
    const PlayerOrbitBodyInfo* view = ViewOfPlayer(planet, playerIndex);
    return view != nullptr ? view->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps() : 0.0f;
}

bool IsHomeworld(const IPlanet* planet) {
    return planet->planetUpgrade != nullptr && planet->planetUpgrade->IsHomePlanet();
}

}  // namespace

// Serves as the comparison of a sort, so equal targets must give false. Entries may be planets or
// attack missions; both are reduced to their targets first, and the rest works on planets alone.
bool PlayerAttackAI::CompareTargets(int playerIndex, int attackType, const Entity* a, const Entity* b) {
    a = AttackTargetOf(a);
    b = AttackTargetOf(b);
    if (a == b) return false;
    const Entity* ownerA = a != nullptr ? GetPlayerOwner(a) : nullptr;
    const IPlayer* ownerPlayer = ownerA != nullptr ? const_cast<Entity*>(ownerA)->GetIPlayerPtr() : nullptr;
    if (ownerPlayer != nullptr && ownerPlayer->GetNPCType() == NPCType::PirateRaider) return false;
    const IPlanet* planetA = a != nullptr ? const_cast<Entity*>(a)->GetIPlanetPtr() : nullptr;
    const IPlanet* planetB = b != nullptr ? const_cast<Entity*>(b)->GetIPlanetPtr() : nullptr;
    ZV_ASSERT_MSG(planetA != nullptr && planetB != nullptr, u"pPlanet1 != 0 && pPlanet2 != 0");
    if (planetA == nullptr || planetB == nullptr) return false;
    using T = AttackMissionType;
    if (attackType == T::AttackPlanet) {
        // The planets of the opponent the conquests go for come first.
        const Entity* player = FindPlayerOfIndex(a, playerIndex);
        const IPlayer* part = player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
        // The focus is asked for again in each conquest comparison. A caller that sorts should
        // hold a FocusEnemyKeep on this player's AI, as UpdateAttackMissions does, so that the
        // answer cannot change halfway.
        const int focus = part != nullptr ? part->GetPlayerAI().GetFocusEnemyIndex() : -1;
        if (focus != -1) {
            const bool focusA = GetPlayerOwnerIndex(a) == focus;
            const bool focusB = GetPlayerOwnerIndex(b) == focus;
            // Decides only when exactly one planet belongs to the focus enemy. With focus 2, a
            // planet of player 2 goes before one of player 5, however strongly it is defended; two
            // planets of player 2 go on to the strength comparison.
            if (focusA != focusB) return focusA;
        }
    }
    switch (attackType) {
        case T::AttackPlanet:
        case T::ClearOrbit:
        case T::ClearOrbitForCaptureResources:
        case T::ClearOrbitForColonize:
        case T::ClearOrbitForCaptureMinorFaction:
            // The weakest defended target first.
            return KnownEnemyStrength(a, playerIndex) < KnownEnemyStrength(b, playerIndex);
        case T::DefendPlanet: {
            const bool homeA = IsHomeworld(planetA);
            const bool homeB = IsHomeworld(planetB);
            ZV_ASSERT_MSG(!(homeA && homeB), u"!(isPlanet1Homeworld && isPlanet2Homeworld)");
            if (homeA) return true;
            if (homeB) return false;
            const PlayerOrbitBodyInfo* viewA = ViewOfPlayer(a, playerIndex);
            const PlayerOrbitBodyInfo* viewB = ViewOfPlayer(b, playerIndex);
            // A planet without a view counts as population 0, and equal populations give false:
            // 200 goes before 150, while 150 against 150 puts neither first.
            const float populationA = viewA != nullptr ? viewA->lastDetectedMaxPopulation : 0.0f;
            const float populationB = viewB != nullptr ? viewB->lastDetectedMaxPopulation : 0.0f;
            return populationA > populationB;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

bool CompareAttackMissions(int playerIndex, int attackType, const Entity* a, const Entity* b) {
    return PlayerAttackAI::CompareTargets(playerIndex, attackType, a, b);
}

namespace {

// A null entry counts as dead, which lets the loops over ship lists skip both with one test. An
// entity without a damage part counts as alive.
bool IsDeadEntity(Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return entity == nullptr || (damage != nullptr && damage->IsDead);
}

// Keeps the order of the candidates and adds to the list without clearing it.
template <class Candidates>
void AppendValid(GalaxyEntityList& targets, const Candidates& candidates, const Entity* player, int attackType) {
    for (Entity* candidate : candidates) {
        if (IsAttackTargetValid(candidate, player, attackType)) targets.PushBack(candidate);
    }
}

// The support purposes have no search of their own: they attack where the player already has a
// mission of the served type. With needsRoster set, a mission that has no ships yet is passed
// over, so no escort is planned for it.
void AppendMissionTargets(GalaxyEntityList& targets, const MissionManagement& missions, int missionType,
                          bool needsRoster, const Entity* player, int attackType) {
    GalaxyEntityList list;
    missions.GetMissionsOfType(list, missionType);
    for (Entity* entity : list) {
        const IMission* mission = entity != nullptr ? entity->GetIMissionPtr() : nullptr;
        if (mission == nullptr || (needsRoster && mission->roster.IsEmpty())) continue;
        if (IsAttackTargetValid(mission->target, player, attackType)) targets.PushBack(mission->target);
    }
}

// The ships of a mission replaced on its target that can go there stay on it: they go onto the
// roster of the mission that replaces it, their orders kept.
void HandRosterOver(IMission& from, IMission& to) {
    // The loop runs over a copy, so it stays valid should assigning a ship to the new mission take
    // it off the old roster.
    const GalaxyEntityList ships = from.roster;
    for (Entity* ship : ships) {
        const IMove* move = ship->GetIMovePtr();
        const IChild* child = ship->GetIChildPtr();
        // A ship with no move or child part, or with no parent, is handed over unchecked. For the
        // others a result of 0 from the move check means that the ship can go to the new target.
        if (move == nullptr || child == nullptr || child->GetParent() == nullptr ||
            move->CheckMoveToTarget(to.target, false, false) == 0) {
            to.AssignToRoster(ship);
        }
    }
}

// Guards the forced conquests, which would otherwise be created again on each update.
bool HasAttackMissionOn(const MissionManagement& missions, const Entity* target) {
    return missions.FindMission(target, MissionType::AttackPlanet) != nullptr;
}

// A forced attack made for one purpose and then kept as a conquest.
void CreateForcedConquest(PlayerAI& ai, Entity* target, int createdAs) {
    // The purpose passed in matters while the mission is created; afterwards the type is set to
    // Conquer. Type and forced flag are set before Start, so the mission starts with its final
    // values. If no attack mission comes back, nothing is changed.
    IPlayer* owner = ai.GetOwner();
    Entity* created = ai.missionManagement.CreateMission(target, createdAs, owner->GetIndex(), true,
                                                         ai.sensorInfo.starWithMostShips);
    IMissionAttackPlanet* attack = created != nullptr ? created->GetIMissionAttackPlanetPtr() : nullptr;
    if (attack == nullptr) return;
    attack->m_attackType = AttackPlanetType::Conquer;
    attack->isForced = true;
    created->GetIMissionPtr()->Start();
}

}  // namespace

// Adds the valid targets of one purpose to the list. For conquest, quest and clearing it also
// passes the candidates to the mission management, so calling it can change missions as well as
// read them. Without an owner the list stays as it was.
void PlayerAI::GetAttackTargets(GalaxyEntityList& targets, int attackType) {
    if (owner == nullptr) return;
    const int self = owner->GetIndex();
    const Entity* player = GetOwnerEntity();
    using T = AttackPlanetType;
    // The same number is switched on here as AttackPlanetType and in GetAttackPriority and
    // CompareTargets as AttackMissionType, so the values of the two enums must agree.
    switch (attackType) {
        case T::Conquer:
        case T::Quest: {
            GalaxyEntityList others, pirates, candidates;
            // Pirates get a search of their own because FindNearestPlanets stops at the first ring
            // with a match. In a joint search, a pirate planet one hop away would hide an
            // opponent's planet three hops away; this way both are found.
            FindNearestPlanets(others, IsPlanetAttackableExcludePirates(self), true);
            FindNearestPlanets(pirates, IsPlanetAttackableOnlyPirates(self), true);
            candidates.Append(others);
            candidates.Append(pirates);
            AppendValid(targets, candidates, player, attackType);
            // Gets the candidates from before the validity filter, so a planet that just failed
            // IsAttackTargetValid is still on the list that missions are checked against.
            missionManagement.FinishAttackMissionsWithoutTarget(candidates, attackType);
            break;
        }
        case T::DefendOwnPlanet:
            AppendValid(targets, owner->GetEntities().ownedPlanets, player, attackType);
            break;
        case T::ClearPlanet: {
            GalaxyEntityList candidates;
            FindNearestPlanets(candidates, IsPlanetClearable(self), true);
            // The walk tests the neighbours of the bodies it visits, not its starting planets as
            // such, so the owned planets are added here.
            for (Entity* planet : owner->GetEntities().ownedPlanets) candidates.PushBack(planet);
            AppendValid(targets, candidates, player, attackType);
            missionManagement.FinishAttackMissionsWithoutTarget(candidates, attackType);
            break;
        }
        case T::SupportCaptureResources:
            AppendMissionTargets(targets, missionManagement, MissionType::CaptureResources, true, player, attackType);
            break;
        case T::SupportColonize:
            // Unlike the other two support purposes, a colonize mission counts even while its
            // roster is empty.
            AppendMissionTargets(targets, missionManagement, MissionType::Colonize, false, player, attackType);
            break;
        case T::SupportCaptureMinorFaction:
            AppendMissionTargets(targets, missionManagement, MissionType::CaptureMinorFaction, true, player, attackType);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// Brings the attack missions of one purpose up to date, starting with the best target. A target
// without an attack mission gets one; a target that has one keeps it unless this purpose ranks
// higher.
void PlayerAI::UpdateAttackMissions(int attackType) {
    GalaxyEntityList targets;
    GetAttackTargets(targets, attackType);
    // Also covers a missing owner: GetAttackTargets then adds nothing, so owner can be used below
    // without a test.
    if (targets.IsEmpty()) return;
    const int self = owner->GetIndex();
    {
        // Holds the focus enemy for the length of the sort, since a comparison that changed its
        // answer midway would break the ordering. The block ends the keep before missions are
        // created.
        const FocusEnemyKeep keep(*this);
        targets.Sort([self, attackType](Entity* a, Entity* b) { return PlayerAttackAI::CompareTargets(self, attackType, a, b); });
    }
    for (Entity* target : targets) {
        const float priority = GetAttackPriority(attackType, GetOwnerEntity(), target, sensorInfo.starWithMostShips);
        Entity* existing = missionManagement.FindMission(target, MissionType::AttackPlanet);
        const IMission* mission = existing != nullptr ? existing->GetIMissionPtr() : nullptr;
        // An equal priority does not replace, so missions of equal rank do not displace each other
        // update after update. A mission at 14 gives way to a defence at 15, and clearing at 14
        // cannot take the target back.
        if (mission != nullptr && !(priority > mission->priority)) continue;
        const IMissionAttackPlanet* attack = existing != nullptr ? existing->GetIMissionAttackPlanetPtr() : nullptr;
        // The old mission was looked up before this call and is removed only at the end of the
        // pass, so both exist while the roster is handed over.
        Entity* created = missionManagement.CreateMission(target, attackType, self, false, sensorInfo.starWithMostShips);
        if (existing == nullptr) continue;
        IMission* replacement = created != nullptr ? created->GetIMissionPtr() : nullptr;
        // Ships move over only between missions of the same type, for example when a conquest
        // rises from 10 to 11 because its star now holds most ships. The ships of a finished
        // mission, or of one with another purpose, are not carried over.
        if (replacement != nullptr && attack != nullptr && attack->m_attackType == attackType && !mission->IsDone()) {
            HandRosterOver(*existing->GetIMissionPtr(), *replacement);
        }
        missionManagement.RemoveMission(existing);
    }
}

namespace {

// Siege frigates kept for each attack on a planet of an enemy that has none on its roster,
// and in all (owned, on missions or not, and queued): four bring a planet's health down well
// ahead of its regeneration, and the rest of the fleet supply goes to the ships that fight.
// Four in all, not one set per attack, for a fleet supply up to 320: the capital ships take most
// of such a supply, and every siege frigate beyond the one set that bombs is a warship fewer in
// the fleet; a larger supply keeps one more for each further 80 of it, so that a late-game fleet
// brings a planet down before the defender's new ships come.
constexpr int kSiegeFrigatesPerAttack = 4;
// Lower bound for the total, whatever the supply is.
constexpr int kMinSiegeFrigatesWanted = 4;
constexpr float kSupplyPerSiegeFrigate = 80.0f;

// A supply of 240 gives 3 and is raised to 4, 320 gives 4, 399 still gives 4 and 400 gives 5. A
// supply of zero or less falls back to the minimum.
int MaxSiegeFrigatesWanted(const IPlayer& player) {
    const float supply = player.GetEconomy().shipSlots.maxSupplySlots;
    const int bySupply = supply > 0.0f ? static_cast<int>(std::floor(supply / kSupplyPerSiegeFrigate)) : 0;
    return std::max(kMinSiegeFrigatesWanted, bySupply);
}

// Compares definition names, so the ship matches by what it was built as, not by its roles. A
// missing ship or definition matches nothing.
bool IsOfNames(const Entity* ship, const PlayerDefEntities::Page& names) {
    const EntityDef* def = ship != nullptr ? ship->GetDef() : nullptr;
    if (def == nullptr) return false;
    for (const EntityDefName& name : names) {
        if (def->name == name) return true;
    }
    return false;
}

// Whether a roster holds a siege frigate of the names. The roster's strength summary cannot
// tell: a frigate that does not fight (a siege frigate among them) adds no role weight to it.
bool RosterHasSiegeFrigate(const IMission& mission, const PlayerDefEntities::Page& siegeNames) {
    for (Entity* ship : mission.roster) {
        if (!IsDeadEntity(ship) && IsOfNames(ship, siegeNames)) return true;
    }
    return false;
}

}  // namespace

// Keeps may be nested, so they are counted. Creating one computes nothing; the focus is found when
// it is first asked for.
PlayerAI::FocusEnemyKeep::FocusEnemyKeep(const PlayerAI& ai_) : ai(ai_) { ++ai.focusEnemyKeeps; }

PlayerAI::FocusEnemyKeep::~FocusEnemyKeep() {
    // Only the end of the outermost keep drops the stored answer, so an inner one cannot change it
    // for the code around it.
    if (--ai.focusEnemyKeeps == 0) ai.hasKeptFocusEnemy = false;
}

// Outside a keep the focus is worked out anew on each call. Inside one the first answer is stored
// and repeated.
int PlayerAI::GetFocusEnemyIndex() const {
    if (focusEnemyKeeps > 0 && hasKeptFocusEnemy) return keptFocusEnemy;
    const int best = FindFocusEnemyIndex();
    if (focusEnemyKeeps > 0) {
        keptFocusEnemy = best;
        // A flag of its own marks the stored value, because -1 for no focus is a valid answer that
        // is kept too.
        hasKeptFocusEnemy = true;
    }
    return best;
}

// Picks the discovered, not friendly opponent with the fewest planets, then the one with the
// weaker defence, then the one listed first. Of opponents with 3 planets, 2 planets and 120
// defence, and 2 planets and 50 defence, the last is chosen. Gives -1 if none qualifies.
int PlayerAI::FindFocusEnemyIndex() const {
    if (owner == nullptr) return -1;
    // The defence last seen at each opponent's planets.
    float defence[PlayerSetup::MaxNormalPlayerCount] = {};
    const Entity* self = GetOwnerEntity();
    for (Entity* body : owner->GetEntities().detectedOrbitBodies) {
        if (body == nullptr || body->GetIPlanetPtr() == nullptr) continue;
        const PlayerOrbitBodyInfo* view = FindPlayerView(body, self);
        if (view == nullptr) continue;
        const int holder = view->lastDetectedPlayerOwnerIndex;
        // The planet counts for the owner last seen there, not for its present one. Holders
        // outside the normal players, unowned planets among them, would index past the array and
        // are left out.
        if (holder >= 0 && holder < PlayerSetup::MaxNormalPlayerCount) {
            defence[holder] += view->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps();
        }
    }
    int best = -1;
    int bestPlanets = 0;
    float bestDefence = 0.0f;
    for (int i : GetDiscoveredOpponentIndices()) {
        if (owner->GetAlliance().IsFriendlyToPlayer(i) || i >= sensorInfo.GetPlayerCount()) continue;
        const int planets = sensorInfo.playerSensorInfo[static_cast<size_t>(i)].ownedPlanetCount;
        // An opponent with no planets left would otherwise win as the smallest.
        if (planets < 1) continue;
        if (best == -1 || planets < bestPlanets || (planets == bestPlanets && defence[i] < bestDefence)) {
            best = i;
            bestPlanets = planets;
            bestDefence = defence[i];
        }
    }
    return best;
}

// Says how many more siege frigates to order, after those at hand and in the queues are counted.
// Gives 0 without an owner or without siege frigate names.
int PlayerAI::GetSiegeFrigatesWanted(const PlayerDefEntities::Page& siegeNames) const {
    if (owner == nullptr || siegeNames.IsEmpty()) return 0;
    int wanted = 0;
    for (Entity* entity : missionManagement.GetMissions()) {
        const IMission* mission = entity != nullptr ? entity->GetIMissionPtr() : nullptr;
        const IMissionAttackPlanet* attack = entity != nullptr ? entity->GetIMissionAttackPlanetPtr() : nullptr;
        if (mission == nullptr || attack == nullptr || mission->IsDone()) continue;
        // One living siege frigate on the roster is enough for an attack to ask for no more; an
        // attack without one asks for a full set of four.
        if (attack->WantsSiegeFrigates() && !RosterHasSiegeFrigate(*mission, siegeNames)) wanted += kSiegeFrigatesPerAttack;
    }
    const int most = MaxSiegeFrigatesWanted(*owner);
    // Two attacks without siege frigates ask for 8, which a supply of 320 cuts to 4.
    wanted = std::min(wanted, most);
    if (wanted == 0) return 0;
    int free = 0;
    int owned = 0;
    for (Entity* ship : owner->GetEntities().ownedFrigates) {
        if (IsDeadEntity(ship) || !IsOfNames(ship, siegeNames)) continue;
        ++owned;
        const IMissionRosterMember* member = ship->GetIMissionRosterMemberPtr();
        // A ship on another mission counts as owned but not as free: it cannot serve the new
        // attack, yet it uses up part of the total.
        if (member == nullptr || member->m_pMission == nullptr) ++free;
    }
    int queued = 0;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        for (const EntityDefName& name : siegeNames) {
            queued += builder->GetNumRequests(EntityDefName(), EntityDefName(), name, owner->GetIndex(),
                                              UISimulationContext::Simulation);
        }
    }
    // The first term is what the attacks still lack, the second what the total still allows. With
    // 4 wanted and at most 4, 1 free, 2 owned and 1 queued, they are 2 and 1, so one is ordered. A
    // surplus makes a term negative, which the lower bound turns into 0.
    return std::max(std::min(wanted - free - queued, most - owned - queued), 0);
}

// Does nothing unless the galaxy is set up for occupation victory and has such a planet. An attack
// mission already on the planet stops a second one.
void PlayerAI::UpdateOccupationVictoryAttack() {
    const Entity* self = GetOwnerEntity();
    Galaxy* galaxy = self != nullptr ? self->GetGalaxy() : nullptr;
    if (galaxy == nullptr || !galaxy->GetGalaxySetup().gameOptions.occupationVictoryEnabled) return;
    Entity* planet = galaxy->GetOccupationVictoryPlanet();
    if (planet == nullptr) return;
    const int holder = GetPlayerOwnerIndex(planet);
    // Another normal player holding the planet is reason to attack at once, without waiting for
    // the game stage below.
    if (holder >= 0 && holder < PlayerSetup::MaxNormalPlayerCount && holder != owner->GetIndex()) {
        if (!HasAttackMissionOn(missionManagement, planet)) CreateForcedConquest(*this, planet, AttackPlanetType::SupportColonize);
        return;
    }
    // Otherwise the attack waits until seven planets or more than 120 minutes are reached.
    if (IsGameStageReached(7, 120.0f) && !HasAttackMissionOn(missionManagement, planet)) {
        CreateForcedConquest(*this, planet, AttackPlanetType::SupportColonize);
    }
}

// Forces a conquest of the home planet of the player furthest along in the research victory
// upgrade. Nothing happens while that option is off or when the leader has no home planet.
void PlayerAI::UpdateResearchVictoryAttack() {
    const Entity* self = GetOwnerEntity();
    Galaxy* galaxy = self != nullptr ? self->GetGalaxy() : nullptr;
    const PlayerSystem* players = owner->GetPlayerSystem();
    if (galaxy == nullptr || players == nullptr || !galaxy->GetGalaxySetup().gameOptions.researchVictoryEnabled) return;
    const IPlayer* leader = nullptr;
    float best = 0.0f;
    const DynamicVector<Entity*> all = players->allPlayers;
    for (Entity* entity : all) {
        const IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (part == nullptr) continue;
        const float progress = part->GetResearch().researchVictoryUpgradePerc;
        // Starting from 0 with a strict comparison means that a player without progress never
        // leads, and that the first of two equal players stays: with 0, 0.25 and 0.25 the second
        // is taken.
        if (progress > best) {
            best = progress;
            leader = part;
        }
    }
    Entity* home = leader != nullptr ? leader->GetEntities().homePlanet : nullptr;
    if (home == nullptr || HasAttackMissionOn(missionManagement, home)) return;
    CreateForcedConquest(*this, home, AttackPlanetType::ClearPlanet);
}

namespace {

// A frigate whose roles include one that fights (with no role option asked for).
bool IsCombatFrigate(Entity* frigate) {
    const IFrigate* part = frigate->GetIFrigatePtr();
    const IFrigateDefinition* def = part != nullptr ? part->frigateDefinition : nullptr;
    if (def == nullptr) return false;
    using R = FrigateRoleType;
    // One fighting role among several is enough. A frigate with no definition, or with other roles
    // alone, counts as not fighting.
    for (int role : def->roleTypes) {
        switch (role) {
            case R::Light:
            case R::Lrm:
            case R::AntiFighter:
            case R::Heavy:
            case R::Support:
            case R::Raider:
            case R::Corvette:
            case R::AbilityCreated:
            case R::Carrier:
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

// Handles the owned frigates that are on no mission. All of them stop attacking by themselves;
// those that do not fight also retreat from danger and drop the retreat when it has passed.
void PlayerAI::UpdateIdleFrigates() {
    if (owner == nullptr) return;
    const Entity* self = GetOwnerEntity();
    for (Entity* frigate : owner->GetEntities().ownedFrigates) {
        if (IsDeadEntity(frigate) || IsOutlaw(frigate) || IsMinorFactionOwned(frigate)) continue;
        const IMissionRosterMember* member = frigate->GetIMissionRosterMemberPtr();
        if (member != nullptr && member->m_pMission != nullptr) continue;
        // Done before the combat test, so fighting frigates are held back too.
        // RestoreAutoAttackRanges is the counterpart that lifts this.
        if (IAttacker* attacker = frigate->GetIAttackerPtr()) attacker->SetAutoAttackRange(AutoAttackRange::None);
        if (IsCombatFrigate(frigate)) continue;
        // Only a unit that can leave its well by a jump, and takes orders, can retreat.
        if (!IHyperspace::CanEntityHyperspace(frigate)) continue;
        IOrder* order = frigate->GetIOrderPtr();
        if (order == nullptr) continue;
        const IChild* child = frigate->GetIChildPtr();
        Entity* here = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        if (here == nullptr) continue;
        bool threatened = false;
        // At a planet the owner's view of enemy damage gives the warning, so a frigate can leave
        // before it is hit. At other orbit bodies recent damage to the frigate itself is the sign.
        if (here->GetIPlanetPtr() != nullptr) {
            const IOrbitBody* body = here->GetIOrbitBodyPtr();
            const PlayerOrbitBodyInfo* view = body != nullptr ? body->GetPlayerOrbitBodyInfo(self) : nullptr;
            threatened = view != nullptr && view->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps();
        } else {
            const IDamage* damage = frigate->GetIDamagePtr();
            threatened = damage != nullptr && damage->WasRecentlyDamaged();
        }
        if (threatened) {
            order->PushRetreatOrder();
        } else if (order->GetCurrentOrderType() == OrderType::Retreat) {
            // Clears the orders only if the current one is a retreat, so a frigate carrying out
            // something else is not interrupted.
            order->ClearOrders(0, true);
        }
    }
}

// Sets ships whose range is None to GravityWell and leaves other ranges alone. The range from
// before UpdateIdleFrigates is not stored, so a frigate that had another one comes back with
// GravityWell. Capital ships are covered as well, although that method changes frigates only.
void PlayerAI::RestoreAutoAttackRanges() {
    if (owner == nullptr) return;
    for (const PlayerEntities::EntityList* list : {&owner->GetEntities().ownedFrigates, &owner->GetEntities().ownedCapitalShips}) {
        for (Entity* ship : *list) {
            if (IsDeadEntity(ship)) continue;
            IAttacker* attacker = ship->GetIAttackerPtr();
            if (attacker != nullptr && attacker->GetAutoAttackRange() == AutoAttackRange::None) {
                attacker->SetAutoAttackRange(AutoAttackRange::GravityWell);
            }
        }
    }
}

}  // namespace Zorv
