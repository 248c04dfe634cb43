/*
 * Finds routes between orbit bodies with an A* style search over phase lanes, travelled wormholes
 * and phase gates. A request goes from Params to FindPath, which picks a cached answer or a fresh
 * search, and then to Search, which asks GetNeighbours for exits, TestStep for refusals and
 * GetCost for prices. Search state lives in a node on each orbit body and is renewed by a frame
 * counter, so one search must finish before another uses the same bodies. The numeric order of the
 * result codes matters, since a failed search returns the highest refusal it met.
 */
#include "game/ai/player_ai.h"
#include "game/galaxy/path_finder.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

constexpr int kInitialOpenNodes = 200;

IPlayer* PlayerOf(const Entity* player) {
    return player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
}

// The player entity that owns the entity, through the entity's galaxy.
Entity* OwnerPlayerEntity(const Entity* entity) {
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    if (index < 0 || entity == nullptr) return nullptr;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetPlayer(index) : nullptr;
}

// A null player or an index outside the modifier array counts as not researched, so callers need
// no checks of their own.
bool HasBoolResearch(const IPlayer* player, int type) {
    if (player == nullptr || type < 0 || type >= ResearchBoolModifierType::Count) return false;
    return player->GetResearch().GetModifiers(false).boolModifiers[type];
}

float FloatResearch(const IPlayer* player, int type) {
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(type) : 0.0f;
}

bool IsStar(const Entity* body) { return body != nullptr && const_cast<Entity*>(body)->GetIStarPtr() != nullptr; }

const IOrbitBody* BodyOf(const Entity* entity) {
    return entity != nullptr ? const_cast<Entity*>(entity)->GetIOrbitBodyPtr() : nullptr;
}

GalaxyPosition PositionOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? const_cast<Entity*>(entity)->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

Entity* StarOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? const_cast<Entity*>(entity)->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetStar() : nullptr;
}

const OrbitBodyKnowledge* KnowledgeOf(const Entity* body) {
    const Galaxy* galaxy = body != nullptr ? body->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
}

// Appends the player's phase-gate end points that share the body's star, other than the body.
void AppendEndPointsInStar(const IPlayer* player, const Entity* body, const Entity* star, GalaxyEntityList& out) {
    if (player == nullptr) return;
    for (Entity* endPoint : player->GetEntities().phaseGateEndPoints) {
        // Two missing stars compare equal, so a body without a star matches end points that have
        // none either. AddUnique matters because GetNeighbours can append the same player's gates
        // more than once, and a lane may already have listed the body.
        if (endPoint == body || StarOf(endPoint) != star) continue;
        out.AddUnique(endPoint);
    }
}

int CurrentTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The caches

void OrbitBodyFindPathCache::Clear() {
    for (ItemList& list : lists) list.Clear();
}

// ---------------------------------------------------------------------------------------------
// Requests

PathFinder::Params::Params(Entity* traveller, Entity* destination) {
    ZV_ASSERT_MSG(traveller != nullptr && traveller->GetIHyperspacePtr() != nullptr,
                  u"_pathTraveller->GetIHyperspacePtr() != NULL");
    ZV_ASSERT_MSG(traveller != nullptr && traveller->GetIOrderPtr() != nullptr, u"_pathTraveller->GetIOrderPtr() != NULL");
    ZV_ASSERT_MSG(destination != nullptr && destination->GetIOrbitBodyPtr() != nullptr,
                  u"_dstOrbitBody->GetIOrbitBodyPtr() != NULL");
    // The members must be set before the call below, which looks the player up through the
    // traveller's owner.
    pathTraveller = traveller;
    dstOrbitBody = destination;
    SetFailIfUnexploredByPlayerKind();
}

PathFinder::Params::Params(Entity* source, Entity* destination, Entity* player) {
    ZV_ASSERT_MSG(source != nullptr && source->GetIOrbitBodyPtr() != nullptr, u"_srcOrbitBody->GetIOrbitBodyPtr() != NULL");
    ZV_ASSERT_MSG(destination != nullptr && destination->GetIOrbitBodyPtr() != nullptr,
                  u"_dstOrbitBody->GetIOrbitBodyPtr() != NULL");
    ZV_ASSERT_MSG(player != nullptr && player->GetIPlayerPtr() != nullptr, u"_pathPlayer->GetIPlayerPtr() != NULL");
    srcOrbitBody = source;
    dstOrbitBody = destination;
    pathPlayer = player;
    SetFailIfUnexploredByPlayerKind();
}

void PathFinder::Params::SetFailIfUnexploredByPlayerKind() {
    const IPlayer* player = PlayerOf(GetPlayer());
    ZV_ASSERT_MSG(player != nullptr, u"player != 0");
    if (player == nullptr) return;
    // Pirate raiders, rebels and the mad Quorath go where they like; everyone else only
    // through space they have explored.
    const int npc = player->GetNPCType();
    failIfUnexplored = !(npc == NPCType::PirateRaider || npc == NPCType::Rebel || npc == NPCType::MadQuorath);
}

Entity* PathFinder::Params::GetSource() const {
    // An explicit source body wins over the one the traveller is in. With neither, the result is
    // null and the sanity check fails the request.
    if (srcOrbitBody != nullptr) return srcOrbitBody;
    const IChild* child = pathTraveller != nullptr ? pathTraveller->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetOrbitBody() : nullptr;
}

Entity* PathFinder::Params::GetPlayer() const {
    if (pathPlayer != nullptr) return pathPlayer;
    return OwnerPlayerEntity(pathTraveller);
}

bool PathFinder::Params::RunSanityCheck() const {
    if (srcOrbitBody == nullptr) ZV_ASSERT_MSG(pathTraveller != nullptr, u"pathTraveller != NULL");
    // These options consult the player's research, exploration, alliances or holdings, so none may
    // be set when there is no player. Breaking this only asserts; the return value depends on the
    // source and destination alone.
    if (GetPlayer() == nullptr) {
        ZV_ASSERT_MSG(!usePhaseGates, u"!usePhaseGates");
        ZV_ASSERT_MSG(!useTravelledWormHoles, u"!useTravelledWormHoles");
        ZV_ASSERT_MSG(!failIfUnexplored, u"!failIfUnexplored");
        ZV_ASSERT_MSG(!failIfStarTravelResearchNeeded, u"!failIfStarTravelResearchNeeded");
        ZV_ASSERT_MSG(!failIfStarbaseCannotReach, u"!failIfStarbaseCannotReach");
        ZV_ASSERT_MSG(!failIfEnemyPlanetFound, u"!failIfEnemyPlanetFound");
        ZV_ASSERT_MSG(!failIfAssemblyStateRetreatPlanetFound, u"!failIfAssemblyStateRetreatPlanetFound");
        ZV_ASSERT_MSG(!failIfTradePortNotFound, u"!failIfTradePortNotFound");
    }
    return GetSource() != nullptr && dstOrbitBody != nullptr;
}

int PathFinder::Params::GetCacheType(bool allowCache) const {
    if (!allowCache || GetPlayer() == nullptr) return PathFinderCacheType::Invalid;
    // A cached entry records only its destination, path and result, under a source body, player
    // and cache type. The options tested here must therefore have fixed values, or a request could
    // receive the answer to a different question.
    if (costType != 2 || !usePhaseGates || !useTravelledWormHoles || !failIfUnexplored ||
        !failIfStarTravelResearchNeeded || failIfTradePortNotFound) {
        return PathFinderCacheType::Invalid;
    }
    if (pathTraveller != nullptr) {
        // Entries are shared between a player's requests from the same body. Travellers that
        // cannot move or jump, and starbases, follow different rules and so stay out of the cache.
        if (!IShipPhysics::CanEntityMove(pathTraveller) || !IHyperspace::CanEntityHyperspace(pathTraveller) ||
            pathTraveller->GetIStarBasePtr() != nullptr) {
            return PathFinderCacheType::Invalid;
        }
    }
    if (failIfAssemblyStateRetreatPlanetFound) return PathFinderCacheType::Invalid;
    return failIfEnemyPlanetFound ? PathFinderCacheType::EnemyPlanetTest : PathFinderCacheType::Standard;
}

// ---------------------------------------------------------------------------------------------
// Speeds and costs

float PathFinder::AdjustmentFactor(float m) { return m >= 0.0f ? 1.0f + m : 1.0f / (1.0f - m); }

PathFinder::Speeds PathFinder::ComputeSpeeds(const Params& params) {
    Speeds speeds;
    const IPlayer* player = PlayerOf(params.GetPlayer());
    if (player == nullptr) return speeds;
    const IPlayerDef* def = player->GetPlayerDef();
    const float x = def != nullptr ? def->hyperspaceData.baseHyperspaceSpeed : 0.0f;
    const float m = def != nullptr ? def->hyperspaceData.hyperspaceSpeedBetweenStarsMultiplier : 0.0f;
    const float m67 = FloatResearch(player, ResearchFloatModifierType::HyperspaceBetweenSystemSpeedAdjustment);
    const float m68 = FloatResearch(player, ResearchFloatModifierType::HyperspaceInSystemSpeedAdjustment);
    const float m69 = FloatResearch(player, ResearchFloatModifierType::HyperspaceSpeedPhaseGateAdjustment);
    // The two adjustments are added before conversion: a base of 100 with 0.25 and 0.25 gives a
    // gate speed of 150 and a lane speed of 125. A negative total divides instead, so -0.25 gives
    // 1 / 1.25 = 0.8 and the factor does not reach zero. The floor of 1 keeps GetCost from
    // dividing by zero.
    speeds.phaseGateSpeed = std::max(1.0f, x * AdjustmentFactor(m68 + m69));
    speeds.phaseLaneSpeed = std::max(1.0f, x * AdjustmentFactor(m68));
    speeds.interStarLaneSpeed = std::max(1.0f, x * m * AdjustmentFactor(m67));
    if (params.pathTraveller != nullptr) {
        const IShipPhysics* physics = params.pathTraveller->GetIShipPhysicsPtr();
        const float top = physics != nullptr ? physics->GetState().GetMaxSpeedLinear() : 0.0f;
        speeds.subSpaceSpeed = std::max(1.0f, top);
    } else {
        // A request without a traveller has no ship to measure, so the average ship speed held by
        // the player's AI is used.
        speeds.subSpaceSpeed = std::max(1.0f, player->GetPlayerAI().averageShipSpeed);
    }
    return speeds;
}

// Prices one step, and also serves as the estimate of the remaining way, for which a and b are
// often not neighbours. Type 0 counts steps, type 1 measures distance and type 2 works out travel
// time.
float PathFinder::GetCost(const Entity* a, const Entity* b, int costType, const Speeds& speeds) {
    switch (costType) {
        case 0: return 1.0f;
        case 1: return PositionOf(a).GetAbsoluteVectorTo(PositionOf(b)).GetLength();
        case 2: {
            ZV_ASSERT_MSG(speeds.phaseGateSpeed > 0.0f, u"speeds.phaseGateSpeed > 0.f");
            ZV_ASSERT_MSG(speeds.phaseLaneSpeed > 0.0f, u"speeds.phaseLaneSpeed > 0.f");
            ZV_ASSERT_MSG(speeds.subSpaceSpeed > 0.0f, u"speeds.subSpaceSpeed > 0.f");
            const float d = PositionOf(a).GetAbsoluteVectorTo(PositionOf(b)).GetLength();
            if (d <= 0.0f) return 0.0f;
            const IOrbitBody* bodyA = BodyOf(a);
            const IOrbitBody* bodyB = BodyOf(b);
            // The first connection joining the two bodies decides the speed. When there is none,
            // the pair is either a phase gate jump or the two ends of an estimate, and the gate
            // speed applies.
            const IPlanetConnection* link = nullptr;
            if (bodyA != nullptr) {
                for (Entity* connection : bodyA->GetAllConnections()) {
                    const IPlanetConnection* candidate = connection->GetIPlanetConnectionPtr();
                    if (candidate != nullptr && candidate->GetOtherEnd(a) == b) {
                        link = candidate;
                        break;
                    }
                }
            }
            if (link != nullptr && link->type == PlanetConnectionType::Wormhole) return 0.0f;
            // A definition that leaves its exit radius unset (-1) has none: a negative radius
            // would make steps cost less than nothing, and a cycle of such steps would lower
            // its costs for ever.
            const float r = (bodyA != nullptr ? std::max(0.0f, bodyA->GetHyperspaceExitRadius()) : 0.0f) +
                            (bodyB != nullptr ? std::max(0.0f, bodyB->GetHyperspaceExitRadius()) : 0.0f);
            // The exit radii are crossed at sub-space speed and only the remainder at hyperspace
            // speed. With d of 10, r of 4, sub-space speed 2 and lane speed 10, the time is 4 / 2
            // + 6 / 10 = 2.6. When r exceeds d the remainder is held at 0.
            const float t0 = r / speeds.subSpaceSpeed;
            const float rest = std::max(0.0f, d - r);
            if (link == nullptr) return t0 + rest / speeds.phaseGateSpeed;
            if (IsStar(a) && IsStar(b)) return t0 + rest / speeds.interStarLaneSpeed;
            return t0 + rest / speeds.phaseLaneSpeed;
        }
        default: ZV_ASSERT_MSG(false, u"false"); return 0.0f;
    }
}

// ---------------------------------------------------------------------------------------------
// The network and its refusals

void PathFinder::GetNeighbours(const Entity* body, const Params& params, IPlayer* player, GalaxyEntityList& out) const {
    // Lists candidates only; whether a step may be taken is left to TestStep. A repeated entry
    // does not change the result, because Search accepts a known node again only at a lower cost.
    const IOrbitBody* orbitBody = BodyOf(body);
    if (orbitBody == nullptr) return;
    bool lanesAllowed = true;
    // A starbase researched only for phase nodes may not use lanes but can still leave by wormhole
    // or gate. The full hyperspace research lifts this.
    if (params.pathTraveller != nullptr && params.pathTraveller->GetIStarBasePtr() != nullptr &&
        HasBoolResearch(player, ResearchBoolModifierType::StarBasesCanHyperspaceOnlyToPhaseNodes) &&
        !HasBoolResearch(player, ResearchBoolModifierType::StarBasesCanHyperspace)) {
        lanesAllowed = false;
    }
    if (lanesAllowed) {
        for (Entity* connection : orbitBody->GetPhaseLaneConnections()) {
            const IPlanetConnection* link = connection->GetIPlanetConnectionPtr();
            // Other connection types are skipped here. Wormholes have their own rule below, which
            // requires the connection to be among those the player has travelled.
            if (link == nullptr || link->type != PlanetConnectionType::PhaseLane) continue;
            Entity* other = link->GetOtherEnd(body);
            const IOrbitBody* otherBody = BodyOf(other);
            if (otherBody != nullptr && otherBody->isAvailableHyperspaceNode) out.PushBack(other);
        }
    }
    if (params.useTravelledWormHoles && player != nullptr) {
        Entity* destination = orbitBody->GetWormholeDestination();
        Entity* wormhole = orbitBody->GetWormholeConnection();
        if (destination != nullptr && wormhole != nullptr &&
            player->GetEntities().travelledWormHoleConnections.Contains(wormhole)) {
            out.PushBack(destination);
        }
    }
    if (params.usePhaseGates && player != nullptr) {
        const Entity* playerEntity = player->GetEntity();
        IBuffContainer* buffs = const_cast<Entity*>(body)->GetIBuffContainerPtr();
        const Entity* star = StarOf(body);
        const PlayerAlliance& alliance = player->GetAlliance();
        // Either a phase jump pact with the player or the other player's own research opens that
        // player's gates. Only peace treaty players are asked.
        auto sharesGates = [&](const IPlayer* other) {
            return alliance.HasAlliance(other->GetIndex(), AllianceType::PhaseJumpPact, false) ||
                   HasBoolResearch(other, ResearchBoolModifierType::AllowAlliesToUsePhaseGates);
        };
        if (buffs != nullptr && buffs->IsPhaseGateEndPointFor(playerEntity)) {
            AppendEndPointsInStar(player, body, star, out);
            for (Entity* otherEntity : alliance.peaceTreatyPlayers) {
                const IPlayer* other = PlayerOf(otherEntity);
                if (other != nullptr && sharesGates(other)) AppendEndPointsInStar(other, body, star, out);
            }
        }
        // Here the body is an end point for a treaty partner. If that partner shares gates, both
        // the partner's and the player's end points around the same star become reachable, even
        // when the body is no end point for the player.
        for (Entity* otherEntity : alliance.peaceTreatyPlayers) {
            const IPlayer* other = PlayerOf(otherEntity);
            if (other == nullptr || buffs == nullptr || !buffs->IsPhaseGateEndPointFor(otherEntity)) continue;
            if (!sharesGates(other)) continue;
            AppendEndPointsInStar(other, body, star, out);
            AppendEndPointsInStar(player, body, star, out);
        }
    }
}

// Judges one step and returns the first refusal that applies, or Found. A refusal drops this step
// alone; Search may still reach the same body from another neighbour.
int PathFinder::TestStep(const Entity* from, const Entity* to, const Params& params, IPlayer* player) const {
    const int playerIndex = player != nullptr ? player->GetIndex() : -1;
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(to);
    auto explored = [&](const Entity* body) {
        return knowledge != nullptr && playerIndex >= 0 && knowledge->IsExplored(body, playerIndex);
    };
    // One explored end is enough: a step from an explored body into an unexplored one passes, and
    // only a step between two unexplored bodies is refused.
    if (params.failIfUnexplored && !explored(from) && !explored(to)) return PathFinderResult::Unexplored;
    if (params.failIfStarTravelResearchNeeded && !HasBoolResearch(player, ResearchBoolModifierType::AllowGalaxyTravel) &&
        IsStar(from) && IsStar(to)) {
        return PathFinderResult::StarTravelResearchNeeded;
    }
    if (params.failIfStarbaseCannotReach && params.pathTraveller != nullptr &&
        params.pathTraveller->GetIStarBasePtr() != nullptr && !IHyperspace::CanEntityHyperspaceTo(params.pathTraveller, to)) {
        return PathFinderResult::StarbaseCannotReach;
    }
    // The destination is exempt from the enemy and retreat tests below, so a traveller can be sent
    // to a hostile planet but not routed through one.
    const bool passing = from != to && to != params.dstOrbitBody;
    if (params.failIfEnemyPlanetFound && passing && knowledge != nullptr && playerIndex >= 0) {
        const int lastOwner = knowledge->GetLastDetectedPlayerOwnerIndex(to, playerIndex);
        const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
        const IPlayer* owner = lastOwner != -1 && players != nullptr ? PlayerOf(players->GetPlayer(lastOwner)) : nullptr;
        if (owner != nullptr && owner->GetAlliance().IsHostileToPlayer(playerIndex) &&
            knowledge->HasArmedEnemiesLastDetected(to, playerIndex)) {
            return PathFinderResult::EnemyPlanetFound;
        }
    }
    if (params.failIfAssemblyStateRetreatPlanetFound && passing && player != nullptr) {
        // The attack assessment of the orbit body: a retreat when the forces last seen there
        // are more than four times the player's.
        int assessment = 0;
        if (!IsStar(to) && knowledge != nullptr && knowledge->HasArmedEnemiesLastDetected(to, playerIndex)) {
            const float ratio = knowledge->GetLastDetectedFleetStrengthRatio(to, playerIndex);
            // A ratio of 4.0 gives 1 and passes, while 4.5 gives 2 and is refused. Stars, and
            // bodies where no armed enemies were last detected, keep 0.
            assessment = ratio <= 0.1f ? 0 : ratio <= 4.0f ? 1 : 2;
        }
        if (assessment == 2) return PathFinderResult::AssemblyStateRetreatPlanetFound;
    }
    // This applies to the destination as well: each body entered must be among the player's owned
    // trade port bodies.
    if (params.failIfTradePortNotFound &&
        (player == nullptr || !player->GetEntities().ownedTradePortOrbitBodies.Contains(const_cast<Entity*>(to)))) {
        return PathFinderResult::TradePortNotFound;
    }
    return PathFinderResult::Found;
}

// ---------------------------------------------------------------------------------------------
// The search

PathFinder::PathFinder(Galaxy* galaxy_) : galaxy(galaxy_) { openNodes.reserve(kInitialOpenNodes); }

// Returns the body's node, resetting it the first time the current search meets it, which avoids
// clearing the nodes of the whole galaxy before each search. A node whose checkFrame already
// matches carries live costs and is left as it is. The result is null for an entity that is no
// orbit body.
PathFinderNode* PathFinder::Touch(Entity* body) {
    IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    if (orbitBody == nullptr) return nullptr;
    PathFinderNode& node = orbitBody->pathNode;
    if (node.checkFrame != checkFrame) {
        node.owner = body;
        node.checkFrame = checkFrame;
        node.parent = nullptr;
        node.g = 0.0f;
        node.f = 0.0f;
        node.open = false;
        node.closed = false;
        node.heapIndex = -1;
    }
    return &node;
}

// Expands nodes in order of f, the cost so far plus an estimate of the rest. The path may be null
// when just the code is wanted; otherwise it receives the stops after the source in travel order,
// and stays empty when source and destination are the same. It must arrive empty, as stops are
// pushed in front of what it holds.
int PathFinder::Search(GalaxyEntityList* path, const Params& params) {
    Entity* source = params.GetSource();
    Entity* destination = params.dstOrbitBody;
    ZV_ASSERT_MSG(source != nullptr && destination != nullptr, u"srcOrbitBody != 0 && dstOrbitBody != 0");
    if (source == nullptr || destination == nullptr) return PathFinderResult::NoPath;
    if (source->GetIOrbitBodyPtr() == nullptr || destination->GetIOrbitBodyPtr() == nullptr) return PathFinderResult::NoPath;
    IPlayer* player = PlayerOf(params.GetPlayer());
    const Speeds speeds = ComputeSpeeds(params);
    // A new frame number makes the nodes of earlier searches stale, so this must come before the
    // first Touch.
    ++checkFrame;
    PathFinderNode* start = Touch(source);
    Touch(destination);
    start->g = 0.0f;
    start->f = source == destination || params.costType == 0 ? 0.0f : GetCost(source, destination, params.costType, speeds);
    openNodes.clear();
    Push(start);
    start->open = true;
    int worst = PathFinderResult::NoPath;
    GalaxyEntityList neighbours;
    while (!openNodes.empty()) {
        PathFinderNode* node = Pop();
        node->open = false;
        node->closed = true;
        if (node->owner == destination) {
            if (path != nullptr) {
                // The source is the node without a parent: its g is 0 and step costs are not
                // negative, so no step can undercut it. Stopping there keeps the source out of the
                // path.
                for (const PathFinderNode* step = node; step->parent != nullptr; step = step->parent) {
                    path->PushFront(step->owner);
                }
            }
            return PathFinderResult::Found;
        }
        neighbours.Clear();
        GetNeighbours(node->owner, params, player, neighbours);
        for (Entity* child : neighbours) {
            PathFinderNode* childNode = Touch(child);
            if (childNode == nullptr) continue;
            const int refusal = TestStep(node->owner, child, params, player);
            if (refusal != PathFinderResult::Found) {
                // The highest refusal code wins, so the numeric order of the codes decides what is
                // reported and whether FindPath retries. A search that meets no refusal stays at
                // NoPath.
                worst = std::max(worst, refusal);
                continue;
            }
            const float g = node->g + GetCost(node->owner, child, params.costType, speeds);
            // A new node is accepted outright, a known one only when strictly cheaper, so cycles
            // of zero cost come to an end. A closed node with a better cost is opened again; this
            // is needed because the estimate can exceed the true cost, for instance when a free
            // wormhole lies ahead.
            if ((!childNode->open && !childNode->closed) || g < childNode->g) {
                childNode->g = g;
                childNode->closed = false;
                childNode->parent = node;
                const float estimate = child == destination || params.costType == 0
                                           ? 0.0f
                                           : GetCost(child, destination, params.costType, speeds);
                childNode->f = g + estimate;
                if (!childNode->open) {
                    ZV_ASSERT_MSG(childNode->heapIndex == -1, u"openNodes.GetIndex(childNode) == -1");
                    Push(childNode);
                    childNode->open = true;
                } else {
                    // The estimate for a body is constant within a search, so a lower g means a
                    // lower f and the node can only move up the heap.
                    SiftUp(childNode->heapIndex);
                }
            }
        }
    }
    return worst;
}

int PathFinder::FindPathUncached(GalaxyEntityList* path, const Params& params) {
    if (path != nullptr) path->Clear();
    // A traveller already at its destination needs no movement, so the ability checks are skipped
    // and Search succeeds at once with an empty path.
    if (params.pathTraveller != nullptr && params.GetSource() != params.dstOrbitBody) {
        if (!IShipPhysics::CanEntityMove(params.pathTraveller)) return PathFinderResult::TravellerCannotMove;
        if (!IHyperspace::CanEntityHyperspace(params.pathTraveller)) return PathFinderResult::TravellerCannotHyperspace;
    }
    return Search(path, params);
}

int PathFinder::FindPathCached(OrbitBodyFindPathCache& cache, GalaxyEntityList* path, const Params& params,
                               int cacheType) {
    ZV_ASSERT_MSG(cacheType == params.GetCacheType(true), u"cacheType == params.GetCacheType(true)");
    ZV_ASSERT_MSG(cacheType != PathFinderCacheType::Invalid, u"cacheType != PathFinderCacheType::Invalid");
    if (cacheType < 0 || cacheType >= PathFinderCacheType::Count) return FindPathUncached(path, params);
    const int tick = CurrentTick();
    OrbitBodyFindPathCache::ItemList& items = cache.lists[cacheType];
    // Entries live for one game tick. hasTick tells a cache never used from one filled at tick 0,
    // and the first request of a new tick drops the entries of every cache type. Failures are kept
    // like successes, so a hopeless request is not searched twice in a tick.
    if (cache.hasTick && cache.tick == tick) {
        for (const OrbitBodyFindPathCache::CacheItem& item : items) {
            if (item.dstOrbitBody != params.dstOrbitBody) continue;
            if (path != nullptr) *path = item.path;
            return item.result;
        }
    } else {
        cache.hasTick = true;
        cache.tick = tick;
        cache.Clear();
    }
    // The full path is stored even if this caller passed null, because a later one with the same
    // destination may want it.
    GalaxyEntityList scratch;
    GalaxyEntityList& found = path != nullptr ? *path : scratch;
    OrbitBodyFindPathCache::CacheItem item;
    item.result = FindPathUncached(&found, params);
    item.path = found;
    item.dstOrbitBody = params.dstOrbitBody;
    items.PushBack(item);
    return item.result;
}

int PathFinder::FindPath(GalaxyEntityList* path, const Params& params) {
    // A request that fails this check leaves the path unchanged and ends as NoPath. Passing it
    // guarantees the non-null source that the cache lookup below relies on.
    const bool sane = params.RunSanityCheck();
    ZV_ASSERT_MSG(sane, u"params.RunSanityCheck()");
    int code = PathFinderResult::NoPath;
    if (sane) {
        const int cacheType = params.GetCacheType(IsCacheEnabled());
        if (cacheType == PathFinderCacheType::Invalid) {
            code = FindPathUncached(path, params);
        } else {
            const IPlayer* player = PlayerOf(params.GetPlayer());
            IOrbitBody* source = params.GetSource()->GetIOrbitBodyPtr();
            code = FindPathCached(source->GetFindPathCache(player != nullptr ? player->GetIndex() : -1), path, params,
                                  cacheType);
        }
        // The retry allows enemy planets and clears its own retry flag, so it happens once at
        // most.
        if (code == PathFinderResult::EnemyPlanetFound && params.retryWithoutEnemyPlanetTest) {
            ZV_ASSERT_MSG(params.failIfEnemyPlanetFound, u"params.failIfEnemyPlanetFound");
            Params retry = params;
            retry.failIfEnemyPlanetFound = false;
            retry.retryWithoutEnemyPlanetTest = false;
            // The retry reports its own failure; the first request does not report it again.
            return FindPath(path, retry);
        }
    }
    if (code == PathFinderResult::Found) return code;
    if (params.reportFailure) ReportPathFailure(code);
    return code;
}

// Turns a result code into a message for the player. Codes without a message of their own, such as
// NoPath or TradePortNotFound, share the general one.
void ReportPathFailure(int code) {
    switch (code) {
        case PathFinderResult::Unexplored:
            PostGameEvent(u"NoValidPathObserved", u"IDS_GAMEMESSAGE_NOVALIDPATHOBSERVED");
            break;
        case PathFinderResult::StarTravelResearchNeeded:
            PostGameEvent(u"NoValidPathBetweenStars", u"IDS_GAMEMESSAGE_NOVALIDPATHBETWEENSTARS");
            break;
        case PathFinderResult::StarbaseCannotReach:
            PostGameEvent(u"MoveCannotTravelBetweenPlanets", u"IDS_GAMEMESSAGE_CANNOTHYPERSPACEDUETOSTARBASE");
            break;
        default: PostGameEvent(u"NoValidPath", u"IDS_GAMEMESSAGE_NOVALIDPATH"); break;
    }
}

// ---------------------------------------------------------------------------------------------
// The open list: equal keys never move.

void PathFinder::Push(PathFinderNode* node) {
    // SiftUp rewrites indices only when it swaps, so a node that stays at the end depends on this
    // value.
    node->heapIndex = static_cast<int>(openNodes.size());
    openNodes.push_back(node);
    SiftUp(node->heapIndex);
    ZV_ASSERT_MSG(Verify(), u"Verify()");
}

PathFinderNode* PathFinder::Pop() {
    PathFinderNode* top = openNodes.front();
    // Marks the node as out of the heap, which Search asserts before pushing it again. The list
    // must not be empty on entry. The last node fills the gap at the root; when the top was the
    // only node, nothing is left to move.
    top->heapIndex = -1;
    PathFinderNode* last = openNodes.back();
    openNodes.pop_back();
    if (!openNodes.empty()) {
        openNodes[0] = last;
        last->heapIndex = 0;
        SiftDown(0);
    }
    ZV_ASSERT_MSG(Verify(), u"Verify()");
    return top;
}

// Moves a node towards the root while its parent has a strictly larger f. The parent of index 4 is
// (4 - 1) / 2 = 1, whose children are 3 and 4. Each swap must rewrite both heapIndex values, since
// Search uses them to find an open node again.
void PathFinder::SiftUp(int index) {
    while (index > 0) {
        const int parent = (index - 1) / 2;
        if (!(openNodes[parent]->f > openNodes[index]->f)) break;
        std::swap(openNodes[parent], openNodes[index]);
        openNodes[parent]->heapIndex = parent;
        openNodes[index]->heapIndex = index;
        index = parent;
    }
}

void PathFinder::SiftDown(int index) {
    const int size = static_cast<int>(openNodes.size());
    for (;;) {
        const int left = 2 * index + 1;
        if (left >= size) return;
        const int right = left + 1;
        int chosen = left;
        // The smaller child must be the one to rise, or it would end up below a larger sibling. On
        // a tie the left one is taken.
        if (right < size && openNodes[right]->f < openNodes[left]->f) chosen = right;
        if (!(openNodes[chosen]->f < openNodes[index]->f)) return;
        std::swap(openNodes[chosen], openNodes[index]);
        openNodes[chosen]->heapIndex = chosen;
        openNodes[index]->heapIndex = index;
        index = chosen;
    }
}

// Compares each node's f with its parent's but does not check the stored heapIndex values. A list
// of zero or one node passes.
bool PathFinder::Verify() const {
    for (size_t i = 1; i < openNodes.size(); ++i) {
        if (openNodes[(i - 1) / 2]->f > openNodes[i]->f) return false;
    }
    return true;
}

}  // namespace Zorv
