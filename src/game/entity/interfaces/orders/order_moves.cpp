// The move segments an order leads to: the segment that carries it out, the exit and jump legs
// predicted for the main view's move lines, and the choice of a planet to retreat to.
#include <vector>

#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/debug_text_block.h"
#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

// Null or an entity without a spatial part gives a default-constructed position, so callers can
// pass the result of a lookup straight in.
GalaxyPosition PositionOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

// What a child part reports stands, even when it is null. An entity without a child part counts as
// its own well if it is an orbit body. The const_cast lets a const argument come back as the
// mutable pointer that move segments store.
Entity* GravityWellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity != nullptr && entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

// The orbit body at which the entity counts (its own for a body).
Entity* OrbitBodyAt(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr) return child->GetOrbitBody();
    return entity != nullptr && entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

// Goes from the slot to the ability entity and on to its definition. A gap at any step ends in
// false, so the calling segment keeps its tolerance.
bool IsArbitraryLocationAbility(const Entity* owner, int slot) {
    const IAbilityContainer* container = owner != nullptr ? owner->GetIAbilityContainerPtr() : nullptr;
    Entity* entity = container != nullptr ? container->GetAbility(slot) : nullptr;
    const IAbility* ability = entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
    ZV_ASSERT_MSG(ability != nullptr, u"ability != 0");
    const IAbilityDef* def = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    return def != nullptr && GetBuffInstantActionTargetting(def->m_buffApplyAction.buffInstantActionType) ==
                                 BuffInstantActionTargetting::ArbitraryTarget;
}

// A jump from the well arrives at the body's exit band; an owner without a phase-jump part
// would arrive at the body itself.
GalaxyPosition ArrivalPointAt(const Entity* owner, const Entity* well, const Entity* body) {
    const IHyperspace* hyperspace = owner->GetIHyperspacePtr();
    if (hyperspace == nullptr) return PositionOf(body);
    return hyperspace->ComputeArrivalPosition(well, body, false, GetVectorBetweenEntities(well, owner));
}

}  // namespace

// Turns this order into one segment. For an exit order the target is the body being left, so it
// also becomes the hyperspace source, while the body to jump to comes from the order's own
// m_exitGravityWellTarget.
IMove::MoveSegment IOrder::OrderSegment::GetMoveSegment(Entity* target) const {
    ZV_ASSERT_MSG(target != nullptr, u"target != NULL");
    IMove::MoveSegment move;
    move.owner = m_owner;
    if (m_order == OrderType::EXITGRAVITYWELL) {
        move.m_exitGravityWell = true;
        move.hyperspaceTarget = m_exitGravityWellTarget;
        move.hyperspaceSource = target;
    } else {
        move.m_goToPosition = true;
    }
    move.target = target;
    move.offset = m_offset;
    OrderServices* services = OrderServices::Get();
    if (services != nullptr && services->GetFormationLeader(m_owner) != nullptr) {
        // The slot offset is added to the order's own offset, not put in its place, so a formation
        // member keeps its spacing around the ordered point.
        move.offset += services->GetFormationSlotOffset(m_owner);
    }
    // Tolerance is on unless the order is an arbitrary move or uses an ability with an arbitrary
    // target. m_reachTolerance is copied below in either case; useTolerance is what tells them
    // apart.
    move.useTolerance = true;
    if (m_order == OrderType::MOVEARBITRARY || m_order == OrderType::MOVEARBITRARYAUTO) {
        move.useTolerance = false;
    } else if (m_order == OrderType::USETARGETABILITY || m_order == OrderType::USETARGETABILITYAUTO) {
        if (IsArbitraryLocationAbility(m_owner, abilityIndex)) move.useTolerance = false;
    }
    move.tolerance = m_reachTolerance;
    return move;
}

// Builds the leg that leaves one body for another. It does not look at m_order, so
// PredictMoveSegments can use it for any order that leads out of a well.
IMove::MoveSegment IOrder::OrderSegment::MakeGravityWellExitSegment(const GalaxyPosition& start, Entity* from,
                                                                    Entity* to) const {
    ZV_ASSERT_MSG(to != nullptr, u"target != NULL");
    IMove::MoveSegment move;
    move.owner = m_owner;
    move.m_exitGravityWell = true;
    move.target = from;
    move.hyperspaceTarget = to;
    move.hyperspaceSource = from;
    const IOrbitBody* fromBody = from != nullptr ? from->GetIOrbitBodyPtr() : nullptr;
    bool throughWormhole = false;
    // Two conditions must hold: the wormhole of the body being left ends at exactly the next body,
    // and the owner's player has the research modifier. Otherwise the ship leaves by an exit
    // offset worked out from its start position.
    if (fromBody != nullptr && to != nullptr && fromBody->GetWormholeDestination() == to) {
        const IPlayerResearchLookup* players = m_owner != nullptr ? m_owner->GetPlayers() : nullptr;
        throughWormhole = players != nullptr &&
                          players->HasResearchBoolModifier(GetPlayerOwnerIndex(m_owner),
                                                           ResearchBoolModifierType::AllowWormHoleTravel);
    }
    if (!throughWormhole && from != nullptr) move.offset = move.GetExitOffsetFromPosition(start, from);
    return move;
}

// Appends to output without clearing it. The start parameter is a running copy: after a leg is
// added it moves to that leg's end, so the next leg joins on. For a mover at A with a path of B
// and C, the result is exit A, jump to B, exit B, jump to C.
void IOrder::OrderSegment::PredictMoveSegments(std::vector<IMove::MoveSegment>& output, Entity* mover,
                                               Entity* target, GalaxyPosition start) const {
    if (mover == nullptr || target == nullptr) return;
    Entity* moverWell = GravityWellOf(mover);
    // The order type is asked of the mover, not read from this segment's m_order, so a queued
    // segment is resolved by what the mover is doing now.
    Entity* destination = GetCurrentOrderTypeOfEntity(mover) == OrderType::MOVEARBITRARYAUTO
                              ? IHyperspace::GetOrbitBodyOfTargetForViewer(target, mover)
                              : IHyperspace::GetOrbitBodyForViewer(target, mover, false);
    // Two nulls also compare equal, so a mover in no well whose target resolves to no body takes
    // the single-segment branch below.
    const bool sameWell = moverWell == destination;
    // From here on a target in another well is replaced by its orbit body, which both the path
    // search and the single-segment fallback then aim at.
    if (!sameWell && destination != nullptr) target = destination;

    // The route the owner's player knows: the orbit bodies after the mover's, up to the first
    // that is no orbit body or that the local player has not explored.
    std::vector<Entity*> path;
    Entity* from = OrbitBodyAt(mover);
    // A squad or planet module as owner gets no path search. Its path stays empty, and a mover
    // inside a well then gets one direct segment.
    const bool routed = m_owner == nullptr ||
                        (m_owner->GetISquadPtr() == nullptr && m_owner->GetIPlanetModulePtr() == nullptr);
    Galaxy* galaxy = mover->GetGalaxy();
    Entity* player = GetPlayerOwner(m_owner);
    Entity* targetBody = OrbitBodyAt(target);
    if (routed && galaxy != nullptr && player != nullptr && from != nullptr && targetBody != nullptr &&
        from != targetBody) {
        PathFinder::Params params(from, targetBody, player);
        params.usePhaseGates = IHyperspace::CanEntityHyperspace(mover);
        GalaxyEntityList found;
        if (galaxy->GetPathFinder().FindPath(&found, params) == PathFinderResult::Found) {
            for (Entity* body : found) {
                // The body is added before it is tested, so the first unexplored one is still part
                // of the route and the prediction ends with the jump into it.
                path.push_back(body);
                const IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
                if (orbitBody == nullptr || !orbitBody->IsExploredByLocalPlayer()) break;
            }
        }
    }

    const IMove* move = mover->GetIMovePtr();
    const IMove::MoveSegment* current = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
    // A mover in no well finishes its running segment first, and the following legs start from
    // where that one ends.
    if (moverWell == nullptr && current != nullptr) {
        output.push_back(*current);
        start = current->GetDestinationPosition(true);
    }
    // With an empty path, no well and a different destination, this is skipped and the loop below
    // runs zero times, so output gains at most the current segment.
    if ((path.empty() && moverWell != nullptr) || sameWell) {
        // An owner already on its way out keeps the jump target of its running segment, so the
        // line matches the exit under way and not the order's target.
        if (mover == m_owner && current != nullptr && current->m_exitGravityWell) {
            output.push_back(MakeGravityWellExitSegment(start, moverWell, current->hyperspaceTarget));
        } else {
            output.push_back(GetMoveSegment(target));
        }
        return;
    }
    for (Entity* next : path) {
        IMove::MoveSegment exit = MakeGravityWellExitSegment(start, from, next);
        output.push_back(exit);
        start = exit.GetDestinationPosition(true);
        ZV_ASSERT_MSG(next != nullptr, u"target != NULL");
        IMove::MoveSegment jump;
        jump.owner = m_owner;
        jump.m_hyperspaceToPosition = true;
        jump.target = next;
        jump.hyperspaceTarget = next;
        jump.hyperspaceSource = from;
        // At this point start is the end of the exit leg and from is still the body being left.
        // Moving either update at the end of the loop above this line would give a wrong offset.
        jump.offsetFromOrbitBodyWhenHyperspaceEntered = PositionOf(from).GetVectorTo(start);
        output.push_back(jump);
        start = jump.GetDestinationPosition(true);
        from = next;
    }
}

// Tries friendly neighbours, then neutral ones, then any, and stops at the first group that yields
// a planet. A distant friendly planet therefore wins over a close neutral one. A retreat already
// running is left alone, and nothing is pushed when no group has a candidate.
void IOrder::PushRetreatOrder() {
    if (GetCurrentOrderType() == OrderType::Retreat) return;
    Entity* here = OrbitBodyAt(m_owner);
    const int playerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    if (here == nullptr || playerIndex == -1) return;
    const IsPlanetFriendly friendly(playerIndex);
    const IsPlanetNeutral neutral(playerIndex);
    const IsPlanetAny any(playerIndex);
    // The casts give the list one element type, the base pointer, without which the braces would
    // not compile.
    for (const IsPlanetValid* predicate : {static_cast<const IsPlanetValid*>(&friendly),
                                           static_cast<const IsPlanetValid*>(&neutral),
                                           static_cast<const IsPlanetValid*>(&any)}) {
        GalaxyEntityList planets;
        GetNeighbours(here, planets, nullptr, *predicate);
        if (Entity* planet = FindNearestRetreatPlanet(planets)) {
            PushRetreatOrder(planet);
            return;
        }
    }
}

// Compares the distance from the owner to the point where it would arrive at a planet, not to the
// planet's place before the jump. Null means the owner is in no well or the list held no planet.
Entity* IOrder::FindNearestRetreatPlanet(const GalaxyEntityList& planets) const {
    const Entity* well = GravityWellOf(m_owner);
    if (well == nullptr) return nullptr;
    const GalaxyPosition here = PositionOf(m_owner);
    Entity* nearest = nullptr;
    float best = 0.0f;
    for (Entity* planet : planets) {
        if (planet == nullptr) continue;
        const float distance = here.GetVectorTo(ArrivalPointAt(m_owner, well, planet)).GetLength();
        // The null test takes the first planet whatever its distance, since best starts at 0 and
        // nothing is below that. The strict comparison keeps the earlier of two equal planets.
        if (nearest == nullptr || distance < best) {
            nearest = planet;
            best = distance;
        }
    }
    return nearest;
}

void IOrder::DrawDebugText() const {
    DynamicVector<FixedString<256>> texts;
    GetDebugTextLines(texts);
    DebugTextRender::StringInfoVector lines;
    // The text is passed as an argument and not as the format, so a percent sign inside it is
    // printed as it stands.
    for (const FixedString<256>& text : texts) AddTextLine(lines, u"%s", text.CStr());
    DrawDebugTextOverEntity(m_owner, lines);
}

}  // namespace Zorv
