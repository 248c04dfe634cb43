/*
 * Judges planets and stars as one player knows them, and walks the connections between them to
 * find those that pass a test. The tests read the player's record through the knowledge object
 * that the body's galaxy supplies; without a galaxy, a knowledge object or a record, a body counts
 * as unexplored. GetNeighbours is the single step that the longer searches repeat, and it applies
 * the exploration rule of the predicate it is given. Those searches keep a visited list, because
 * connections lead both ways and the walk would otherwise turn back on itself.
 */
#include "game/entity/interfaces/motion/orbit_body_search.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/types/orders/mission_capture_minor_faction.h"
#include "game/entity/types/orders/mission_capture_resources.h"

namespace Zorv {

namespace {

// Null for a null body, a body without a galaxy or a galaxy without knowledge, so callers test one
// result instead of three.
const OrbitBodyKnowledge* KnowledgeOf(const Entity* body) {
    const Galaxy* galaxy = body != nullptr ? body->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
}

// The knowledge when the body keeps a record for the player; a missing record is reported.
const OrbitBodyKnowledge* RecordKeeper(const Entity* body, int playerIndex) {
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(body);
    if (knowledge == nullptr) return nullptr;
    const bool valid = knowledge->HasRecord(body, playerIndex);
    ZV_ASSERT_MSG(valid, u"IsIndexValid(i)");
    // The result is checked again after the report, so the callers never look up an index that the
    // body has no record for.
    return valid ? knowledge : nullptr;
}

// An entity with a child part is answered by its parent lookup alone, even if that finds nothing.
// Only an entity without a child part can count as its own orbit body.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity != nullptr && entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

}  // namespace

// A null body gives false, so a predicate may use the body freely once this has returned true.
bool IsPlanetValid::Explored(const Entity* body) const {
    const OrbitBodyKnowledge* knowledge = RecordKeeper(body, playerIndex);
    return knowledge != nullptr && knowledge->IsExplored(body, playerIndex);
}

// -1 stands both for no record and for no owner seen. A caller that has to tell them apart asks
// Explored first, as IsPlanetNeutral does.
int IsPlanetValid::LastDetectedOwner(const Entity* body) const {
    const OrbitBodyKnowledge* knowledge = RecordKeeper(body, playerIndex);
    return knowledge != nullptr ? knowledge->GetLastDetectedPlayerOwnerIndex(body, playerIndex) : -1;
}

bool IsPlanetValid::AttackableEnemies(const Entity* body) const {
    const OrbitBodyKnowledge* knowledge = RecordKeeper(body, playerIndex);
    return knowledge != nullptr && knowledge->HasAttackableEnemyChildren(body, playerIndex);
}

// Enmity goes by the present owner, while IsPlanetNeutral and IsPlanetFriendly go by the owner
// last seen. The tests can therefore disagree about a planet that has changed hands out of the
// player's sight.
bool IsPlanetAttackable::operator()(const Entity* body) const {
    if (!Explored(body) || body->GetIPlanetPtr() == nullptr) return false;
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(body);
    return knowledge != nullptr && knowledge->IsEnemy(playerIndex, body);
}

namespace {
// The faction kind of the planet's true owner; false when it has none or it cannot be found.
bool OwnerNPCType(const Entity* body, int& npcType) {
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(body);
    if (owner == -1) return false;
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(body);
    return knowledge != nullptr && knowledge->GetNPCType(owner, npcType);
}
}  // namespace

bool IsPlanetAttackableExcludePirates::operator()(const Entity* body) const {
    if (!IsPlanetAttackable(playerIndex)(body)) return false;
    int npcType = -1;
    return !OwnerNPCType(body, npcType) || npcType != NPCType::PirateRaider;
}

// The exact complement of IsPlanetAttackableExcludePirates among attackable planets: each of them
// passes one of the two tests and fails the other. A failed owner lookup lands on the other side,
// not here.
bool IsPlanetAttackableOnlyPirates::operator()(const Entity* body) const {
    if (!IsPlanetAttackable(playerIndex)(body)) return false;
    int npcType = -1;
    return OwnerNPCType(body, npcType) && npcType == NPCType::PirateRaider;
}

bool IsPlanetColonizeable::operator()(const Entity* body) const {
    if (!Explored(body)) return false;
    const IPlanet* planet = body->GetIPlanetPtr();
    return planet != nullptr && planet->CanColonize(playerIndex, true) == ColonizeStatus::Ok;
}

bool IsPlanetResourceCaptureable::operator()(const Entity* body) const {
    return Explored(body) && body->GetIPlanetPtr() != nullptr && Mission_CaptureResources::IsValidTarget(body, playerIndex);
}

bool IsPlanetMinorFactionCaptureable::operator()(const Entity* body) const {
    return Explored(body) && body->GetIPlanetPtr() != nullptr &&
           Mission_CaptureMinorFaction::IsValidTarget(body, playerIndex);
}

bool IsPlanetEverColonizable::operator()(const Entity* body) const {
    if (!Explored(body)) return false;
    const IPlanet* planet = body->GetIPlanetPtr();
    // A planet without a definition counts as never colonisable.
    return planet != nullptr && planet->planetDefinition != nullptr && planet->planetDefinition->isColonizable;
}

bool IsPlanetNeutralAndEverColonizeable::operator()(const Entity* body) const {
    return IsPlanetNeutral(playerIndex)(body) && IsPlanetEverColonizable(playerIndex)(body);
}

bool IsPlanetClearable::operator()(const Entity* body) const {
    // A star is ruled out even if the record lists enemies there.
    return Explored(body) && body->GetIStarPtr() == nullptr && AttackableEnemies(body);
}

bool IsPlanetNeutral::operator()(const Entity* body) const {
    // Explored has to be asked as well, since a missing record also gives -1 and would pass for
    // neutral.
    return Explored(body) && body->GetIPlayerOwnedPtr() != nullptr && LastDetectedOwner(body) == -1;
}

// A last seen owner of -1 is never friendly, so no explored planet is both neutral and friendly.
bool IsPlanetFriendly::operator()(const Entity* body) const {
    if (!Explored(body) || body->GetIPlayerOwnedPtr() == nullptr) return false;
    const int owner = LastDetectedOwner(body);
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(body);
    return owner != -1 && knowledge != nullptr && knowledge->IsFriendlyToPlayer(playerIndex, owner);
}

void GetNeighbours(const Entity* body, Galaxy::EntityList& matches, Galaxy::EntityList* all,
                   const IsPlanetValid& predicate) {
    const IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    if (orbitBody == nullptr) return;
    if (!predicate.ignoreExploration) {
        // Leaves before RecordKeeper, so that a search for no player is not reported as a missing
        // record.
        if (predicate.playerIndex == -1) return;
        const OrbitBodyKnowledge* knowledge = RecordKeeper(body, predicate.playerIndex);
        if (knowledge == nullptr || !knowledge->IsExplored(body, predicate.playerIndex)) return;
    }
    for (const Entity* connection : orbitBody->GetAllConnections()) {
        // Each entry in the list has to be an entity with a planet connection part, as the part is
        // used untested.
        Entity* other = connection->GetIPlanetConnectionPtr()->GetOtherEnd(body);
        if (other == nullptr) continue;
        // Two connections to the same body give one entry. The body goes into this list whether or
        // not it passes the predicate, which lets a search walk on through bodies that do not
        // match.
        if (all != nullptr && !all->Contains(other)) all->PushBack(other);
        if (!matches.Contains(other) && predicate(other)) matches.PushBack(other);
    }
}

// The start is not marked as visited here, so it can turn up as its own match. On a chain A-B-C
// with 2 jumps from A, the first call yields B; the call on B with 1 jump yields A and C, and the
// calls on those stop at 0.
void GetNeighboursWithinJumps(const Entity* body, Galaxy::EntityList& matches, Galaxy::EntityList& visited,
                              const IsPlanetValid& predicate, int jumps) {
    if (jumps <= 0) return;
    Galaxy::EntityList localMatches;
    Galaxy::EntityList localAll;
    GetNeighbours(body, localMatches, &localAll, predicate);
    for (Entity* match : localMatches) {
        if (!matches.Contains(match)) matches.PushBack(match);
    }
    // All new neighbours are marked before the first is expanded, so that neighbours connected to
    // each other are not expanded a second time further down.
    Galaxy::EntityList toExpand;
    for (Entity* neighbour : localAll) {
        if (visited.Contains(neighbour)) continue;
        visited.PushBack(neighbour);
        toExpand.PushBack(neighbour);
    }
    for (Entity* next : toExpand) GetNeighboursWithinJumps(next, matches, visited, predicate, jumps - 1);
}

bool FindNearestThreats(Galaxy::EntityList& threats, const Entity* start, int playerIndex) {
    // An entry already in the list would end the search after the first wave, as if a threat had
    // been found.
    ZV_ASSERT_MSG(threats.Size() == 0, u"threats->Size() == 0");
    if (playerIndex == -1 || start == nullptr) return false;
    const OrbitBodyKnowledge* knowledge = RecordKeeper(start, playerIndex);
    if (knowledge == nullptr || !knowledge->IsExplored(start, playerIndex)) return false;
    const IsPlanetAttackable attackable(playerIndex);
    const IsPlanetFriendly friendly(playerIndex);
    Galaxy::EntityList visited;
    Galaxy::EntityList frontier;
    frontier.PushBack(const_cast<Entity*>(start));
    while (!frontier.IsEmpty()) {
        Galaxy::EntityList next;
        for (Entity* body : frontier) {
            GetNeighbours(body, threats, &next, attackable);
            visited.PushBack(body);
        }
        // Tested only after the whole wave, so that all threats at the same distance are returned
        // together.
        if (!threats.IsEmpty()) return true;
        frontier.Clear();
        for (Entity* body : next) {
            if (visited.Contains(body)) continue;
            if (friendly(body)) {
                visited.PushBack(body);
            } else {
                // An unexplored body gets into the frontier too, but GetNeighbours yields nothing
                // for it, so the walk ends there.
                frontier.PushBack(body);
            }
        }
    }
    return false;
}

// With start-F-E and E attackable, a friendly F is expanded and the second wave finds E; if F is
// neutral, the result is false. FindNearestThreats gives the opposite answers for this chain.
bool CanReachAttackablePlanet(Galaxy::EntityList& planets, const Entity* start, int playerIndex) {
    if (playerIndex == -1 || start == nullptr) return false;
    const OrbitBodyKnowledge* knowledge = RecordKeeper(start, playerIndex);
    if (knowledge == nullptr || !knowledge->IsExplored(start, playerIndex)) return false;
    const IsPlanetAttackable attackable(playerIndex);
    const IsPlanetFriendly friendly(playerIndex);
    Galaxy::EntityList visited;
    Galaxy::EntityList frontier;
    visited.PushBack(const_cast<Entity*>(start));
    frontier.PushBack(const_cast<Entity*>(start));
    while (!frontier.IsEmpty()) {
        // Kept apart from the caller's list, which may already hold entries, so the test below
        // sees this wave alone.
        Galaxy::EntityList found;
        Galaxy::EntityList next;
        for (Entity* body : frontier) GetNeighbours(body, found, &next, attackable);
        if (!found.IsEmpty()) {
            for (Entity* planet : found) planets.PushBack(planet);
            return true;
        }
        frontier.Clear();
        for (Entity* body : next) {
            if (visited.Contains(body)) continue;
            visited.PushBack(body);
            if (friendly(body)) frontier.PushBack(body);
        }
    }
    return false;
}

void GetEntitiesAtOrbitBody(Galaxy::EntityList& out, const Galaxy::EntityList& entities, const Entity* orbitBody) {
    for (Entity* entity : entities) {
        const Entity* body = OrbitBodyOf(entity);
        // The null test keeps entities without an orbit body from matching a null argument. An
        // entity listed twice in the input is added twice.
        if (body != nullptr && body == orbitBody) out.PushBack(entity);
    }
}

void GetOrbitBodiesOfEntities(Galaxy::EntityList& out, const Galaxy::EntityList& entities) {
    for (const Entity* entity : entities) {
        Entity* body = OrbitBodyOf(entity);
        if (body != nullptr && !out.Contains(body)) out.PushBack(body);
    }
}

}  // namespace Zorv
