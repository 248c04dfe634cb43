// The move-to renderer's two passes: which entities are visited and what each gets (order
// lines, the orbit-body overlay, range circles), the planet connections, the longest path
// and the previews of a pending cursor action.
#include "game/render/move_to_renderer.h"

#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/unit_definitions.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/render/prim2d.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/main_view_icon_system.h"
#include "game/render/visibility_system.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"

namespace Zorv::MoveToRenderer {

namespace {

// Borrowed pointer to the view's answers, swapped through SetViewQueries and null until then. Each
// use tests it: with no queries no star counts as seen from afar, RenderOrbitBodyOverlay draws
// nothing, Render gets no cursor info, and module placement stays at height 0.
const IMoveToViewQueries* s_ViewQueries = nullptr;

// Index handed to g_Settings->GetBool in RenderPlanetConnections, so it has to stay in step with
// the settings table.
constexpr int kShowConnectionsSetting = 68;
constexpr float kRallyArrowSize = 1000.0f;

// The travel line colours by their index in the heads-up display's table.
using TravelLine = HUDColor::TravelLineType;

Color White(float alpha) { return Color{1.0f, 1.0f, 1.0f, alpha}; }

// The colour helpers are overloaded on their second argument: a float is an alpha, a bool marks an
// invalid target and fixes alpha at 1. Pass exactly one of these types, since an int converts
// equally well to both and the call would be ambiguous.
Color BaseColour(int type, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetTravelLineBaseColor(type, alpha) : White(alpha);
}
Color PulseColour(int type, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetTravelLinePulseColor(type, alpha) : White(alpha);
}
Color BaseColour(int type, bool invalid) {
    return g_HUDColor != nullptr ? g_HUDColor->GetTravelLineBaseColor(type, invalid, 1.0f) : White(1.0f);
}
Color PulseColour(int type, bool invalid) {
    return g_HUDColor != nullptr ? g_HUDColor->GetTravelLinePulseColor(type, invalid, 1.0f) : White(1.0f);
}
Color RangeColour(float alpha) { return g_HUDColor != nullptr ? g_HUDColor->GetPlanetRangeColor(alpha) : White(alpha); }
Color GridColour() { return g_HUDColor != nullptr ? g_HUDColor->GetTravelGridColor() : White(1.0f); }

// The bounds test comes first because the input number indexes m_UserInputs directly; a number
// outside the table reads as not held.
bool IsHeld(int input) {
    return input >= 0 && input < UserInputID::kCount && g_UserInputSystem.m_UserInputs[input].GetIsDown();
}

// Looks the toggle up by its menu title on each call, so the string must match the registered
// name. A missing game, menu or toggle counts as off, which selects the guide lines in
// RenderActionPreview instead of the raised cross-sections in the grid and the placement band.
bool IsAlternateZInterface() {
    GameDebugMenu* menu = g_Game != nullptr ? g_Game->GetDebugMenu() : nullptr;
    const BoolDebugMenuItem* toggle = menu != nullptr ? menu->FindToggle(u"Alternate Z Interface") : nullptr;
    return toggle != nullptr && toggle->value;
}

Entity* EntityUnderCursor() {
    const UserInterface* ui = GetUserInterface();
    return ui != nullptr ? ui->GetEntityUnderCursor() : nullptr;
}

// Gives -1 when there is no galaxy or player system. OwnerIndex uses the same -1 for an unowned
// entity, so two equal results show ownership only when the index is also at least 0.
int ActivePlayerIndexOf(const Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

int OwnerIndex(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? owned->GetPlayerIndex() : -1;
}

// The result serves as the entity's gravity well: its up axis orients end markers, and comparing
// two parents tells whether two entities share a well.
Entity* OrbitBodyParent(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

bool IsOrbitBody(const Entity* entity) { return entity != nullptr && entity->GetIOrbitBodyPtr() != nullptr; }

// Prefers the rendered position, so that lines meet the entity where it is drawn, and falls back
// to the simulation position for entities with no render part. An entity with neither gives a
// default position rather than an error.
GalaxyPosition RenderPosition(const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render != nullptr) return render->GetRenderPosition();
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

// Same order of fallbacks as RenderPosition, but the rendered basis is the one for camera 0, the
// camera that Render also takes its visibility lists from.
GalaxyBasis RenderBasis(const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render != nullptr) return render->GetBasisForCamera(0);
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis : GalaxyBasis();
}

// Returns 0 without a render part, so a marker sized from it has no extent.
float RenderRadius(const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    return render != nullptr ? render->GetRenderRadius() : 0.0f;
}

// Reads the simulation basis, not the rendered one. With no spatial part it answers +Y, so callers
// still get a unit axis to project on.
Vector3 SpatialUp(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Rot.GetUp() : Vector3{0.0f, 1.0f, 0.0f};
}

// Answers false when the star or the queries are missing, so an unknown state does not hide a
// lane.
bool IsStarSeenFromAfar(const Entity* star) {
    return star != nullptr && s_ViewQueries != nullptr && s_ViewQueries->IsSeenFromAfar(star);
}

Entity* StarOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetStar() : nullptr;
}

// The index comes from the pending cursor action and is looked up in the mover's own container, so
// it means something only for the entity that would carry out the action.
Entity* PendingAbility(const Entity* mover, const UserInterface* ui) {
    if (mover == nullptr || ui == nullptr) return nullptr;
    const IAbilityContainer* abilities = mover->GetIAbilityContainerPtr();
    const int index = ui->m_PendingCursorAction.m_AbilityIndex;
    return abilities != nullptr ? abilities->GetAbility(index) : nullptr;
}

// -1 stands for no ability or no definition, so the callers can compare the type without testing
// the chain of parts again.
int InstantActionType(const Entity* ability) {
    const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
    const IAbilityDef* def = part != nullptr ? part->GetAbilityDef() : nullptr;
    return def != nullptr ? static_cast<int>(def->m_buffApplyAction.buffInstantActionType) : -1;
}

}  // namespace

// Hands back the earlier pointer so a caller can put it back afterwards. Ownership is not taken:
// the object must outlive its time as the current one, because the render calls read through the
// pointer.
const IMoveToViewQueries* SetViewQueries(const IMoveToViewQueries* queries) {
    const IMoveToViewQueries* previous = s_ViewQueries;
    s_ViewQueries = queries;
    return previous;
}

const IMoveToViewQueries* GetViewQueries() { return s_ViewQueries; }

// Without a user interface the state is None, which lets callers compare states without a null
// test of their own.
int GetPendingActionState() {
    const UserInterface* ui = GetUserInterface();
    return ui != nullptr ? ui->m_PendingCursorAction.m_State : PendingCursorActionState::None;
}

// RenderOrderLines reads the entity's order queue straight after this test, so a true answer has
// to mean that the entity exists and has an order part.
bool IsOrderVisibleToLocalPlayer(const Entity* entity) { return ShouldShowOrdersToActivePlayer(entity); }

// Walks the order queue as one continuous chain: each predicted route starts where the last drawn
// line ended, so the picture shows the whole journey and not separate lines from the ship. Alpha
// comes from RenderEntity, which has already decided that the lines are wanted.
void RenderOrderLines(Entity* entity, float alpha) {
    if (!IsOrderVisibleToLocalPlayer(entity)) return;
    const bool isSubSelected = entity == g_Selection.GetSubSelectedEntity();
    const bool isUnderCursor = entity == EntityUnderCursor();
    const IOrder::SegmentList& queue = entity->GetIOrderPtr()->GetSegments();
    // Copied into a vector so the loop can index the orders and tell from the size which one is
    // last.
    std::vector<IOrder::OrderSegment> orders;
    for (const IOrder::OrderSegment& segment : queue) orders.push_back(segment);
    if (orders.empty()) return;

    const GalaxyBasis startBasis = RenderBasis(entity);
    Vector3 up = startBasis.Rot.GetUp();
    // Inside a gravity well the end marker lies in the plane of the well, not in that of a ship
    // that may be banking. Outside one the entity's own up axis stays.
    if (const Entity* body = OrbitBodyParent(entity)) up = SpatialUp(body);
    GalaxyPosition previous = startBasis.Pos;
    // Formation members other than the leader get half alpha, so the leader's lines stand out in a
    // group: an alpha of 0.8 becomes 0.4. The sub-selected entity keeps full strength whatever its
    // place. A member part with no formation is treated like a non-leader.
    float factor = 1.0f;
    if (!isSubSelected) {
        if (const IFormationMember* member = entity->GetIFormationMemberPtr()) {
            const Entity* formation = member->GetFormation();
            const IFormation* group = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
            if (group == nullptr || group->GetLeader() != entity) factor = 0.5f;
        }
    }
    const IMove* move = entity->GetIMovePtr();
    Entity* lastSource = nullptr;
    bool anyReached = false;
    for (size_t s = 0; s < orders.size(); ++s) {
        const IOrder::OrderSegment& segment = orders[s];
        // The first order that gets as far as a prediction starts from the entity itself, and
        // later ones start from the target of the predicted order before them. Orders skipped
        // earlier in the loop leave this state alone.
        Entity* source = anyReached ? lastSource : entity;
        Entity* target = segment.m_target;
        // An exploring entity picks its goals as it goes, so the target is taken from its current
        // move segments. The loop runs to the end, which leaves the target of the last segment.
        if (segment.m_order == OrderType::EXPLORE && move != nullptr && !move->GetMoveSegments().IsEmpty()) {
            for (const IMove::MoveSegment& current : move->GetMoveSegments()) target = current.target;
        }
        const bool isFirst = s == 0;
        if (segment.m_order == OrderType::USETARGETABILITY && entity->GetIAbilityContainerPtr() != nullptr) {
            // The index is tested again below, so where the assert is inactive -1 gives a null
            // ability and the order falls through to the route code.
            ZV_ASSERT_MSG(segment.abilityIndex != -1, u"false");
            const Entity* ability = segment.abilityIndex != -1
                                        ? entity->GetIAbilityContainerPtr()->GetAbility(segment.abilityIndex)
                                        : nullptr;
            const int type = InstantActionType(ability);
            // Such an ability has no range to close in to, so no route is predicted. One direct
            // line joins the entity to the target, and the continue leaves the chain's position
            // unchanged: the next order's route starts where it would have started without this
            // one.
            if (ability != nullptr && ability->GetIAbilityPtr() != nullptr && !BuffInstantActionHasRange(type) &&
                GetBuffInstantActionTargetting(type) != BuffInstantActionTargetting::ArbitraryTarget) {
                if (target != nullptr && target->GetIRenderPtr() != nullptr && entity->GetIRenderPtr() != nullptr) {
                    const float a = factor * alpha;
                    DrawLine(MoveToLineSpace::Screen, RenderPosition(entity), RenderPosition(target), 0.0f, 0.0f,
                             BaseColour(TravelLine::Moving, a), PulseColour(TravelLine::Moving, a), true, 1.0f);
                }
                continue;
            }
        }
        if (source == nullptr || target == nullptr) continue;
        std::vector<IMove::MoveSegment> route;
        // Fills the route from the position where the previous line ended, so the orders must be
        // handled in queue order.
        segment.PredictMoveSegments(route, source, target, previous);
        // Recorded before the NONE test on purpose: a NONE order draws nothing, yet its target
        // still becomes the source of the order after it.
        anyReached = true;
        lastSource = segment.m_target;
        if (segment.m_order == OrderType::NONE) continue;

        int kind = TravelLine::Moving;
        const IHyperspace* hyperspace = segment.m_owner != nullptr ? segment.m_owner->GetIHyperspacePtr() : nullptr;
        // Hyperspace is tested first and wins over attacking: an attack order on a target in
        // another gravity well gets the hyperspace colour. Both ends are tested because, for a
        // later order, the source may itself lie outside the owner's well.
        if (hyperspace != nullptr &&
            (hyperspace->IsTargetInOtherGravityWell(target) || hyperspace->IsTargetInOtherGravityWell(source))) {
            kind = TravelLine::Hyperspacing;
        } else if (segment.m_order == OrderType::ATTACK || segment.m_order == OrderType::ATTACKAUTO ||
                   segment.m_order == OrderType::BOMB || segment.m_order == OrderType::BOMBAUTO) {
            kind = TravelLine::Attacking;
        }
        const float a = factor * alpha;
        const Color base = BaseColour(kind, a);
        const Color pulseColour = PulseColour(kind, a);
        // Pulsing is kept to the first order, the one being carried out, and to the entity the
        // player is pointing at or has sub-selected.
        const bool pulse = isFirst && (isSubSelected || isUnderCursor);
        for (size_t m = 0; m < route.size(); ++m) {
            if (route[m].target == nullptr) continue;
            const GalaxyPosition end = route[m].GetDestinationPosition(true);
            // The end marker belongs to the last segment of the last order. With two orders whose
            // routes have 3 and 2 segments, it appears at s = 1, m = 1 and nowhere else. Attacking
            // lines end without one, but an attack coloured as hyperspacing does get it.
            const bool final = s + 1 == orders.size() && m + 1 == route.size() && kind != TravelLine::Attacking;
            if (final) {
                DrawLineWithEndMarker(previous, end, up, base, pulseColour, pulse, false, RenderRadius(entity), 0.0f);
            } else {
                DrawLine(GetLineSpace(previous, end), previous, end, 0.0f, 0.0f, base, pulseColour, pulse, 1.0f);
            }
            // Carries the end over to the next segment and also to the next order. Without this
            // step all lines would fan out from the entity.
            previous = end;
        }
    }
}

// Turns both ends into orbit bodies, asks the galaxy's path finder for the hops between them and
// draws a line per hop from the given start. A playerIndex of -1 draws nothing, because the search
// is made on behalf of a player.
void RenderPath(Entity* source, Entity* destination, const GalaxyPosition& start, int playerIndex,
                const Color& baseColour, const Color& pulseColour) {
    ZV_ASSERT_MSG(source != nullptr && destination != nullptr, u"src != 0 && dst != 0");
    if (source == nullptr || destination == nullptr || playerIndex == -1 || source->GetGalaxy() == nullptr) return;
    Galaxy* galaxy = source->GetGalaxy();
    const IChild* sourceChild = source->GetIChildPtr();
    const IChild* destinationChild = destination->GetIChildPtr();
    Entity* sourceBody = sourceChild != nullptr ? sourceChild->GetOrbitBody() : nullptr;
    Entity* destinationBody = destinationChild != nullptr ? destinationChild->GetOrbitBody() : nullptr;
    // An orbit body that has none above it stands for itself, so a planet can be given directly as
    // source or destination.
    if (IsOrbitBody(source) && sourceBody == nullptr) sourceBody = source;
    if (IsOrbitBody(destination) && destinationBody == nullptr) destinationBody = destination;
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    GalaxyEntityList path;
    if (sourceBody != nullptr && destinationBody != nullptr && player != nullptr) {
        // The path the mover would take: some computer missions' members and working cargo
        // ships keep away from enemy planets.
        PathFinder::Params params(sourceBody, destinationBody, player);
        params.failIfEnemyPlanetFound = !IsFreeToMove(source);
        galaxy->GetPathFinder().FindPath(&path, params);
    }
    GalaxyPosition previous = start;
    // An empty path covers a missing body or player as well as a search that found nothing. The
    // destination is then joined by one straight line in world space, so the player still sees
    // where the action points.
    if (path.IsEmpty()) {
        DrawLine(MoveToLineSpace::World, previous, RenderPosition(destination), 0.0f, 0.0f, baseColour, pulseColour,
                 true, 1.0f);
        return;
    }
    // The first hop is the one that pulses. A path of A, B, C gives start to A with the pulse,
    // then A to B and B to C without it.
    bool first = true;
    for (Entity* body : path) {
        const GalaxyPosition next = RenderPosition(body);
        DrawLine(MoveToLineSpace::Screen, previous, next, 0.0f, 0.0f, baseColour, pulseColour, first, 1.0f);
        first = false;
        previous = next;
    }
}

// A point wins over a target when both are set. The point is an offset from the mover's own orbit
// body and gives an arrow; a target gives a path through the galaxy.
void RenderRallyPointPreview(const CursorTarget& info) {
    Entity* mover = info.m_pActor;
    if (mover == nullptr) return;
    if (info.m_HasPoint) {
        const Entity* body = OrbitBodyParent(mover);
        const ISpatial* spatial = body != nullptr ? body->GetISpatialPtr() : nullptr;
        if (spatial == nullptr) return;
        const GalaxyPosition from = spatial->basis.Pos;
        // Builds the position from the body's centre plus the cursor offset, so the arrow runs
        // from the centre of the well to the chosen spot.
        const GalaxyPosition to(from, info.m_Point);
        DrawArrowHead(from, to, spatial->basis.Rot.GetUp(), BaseColour(TravelLine::RallyPoint, 1.0f), kRallyArrowSize);
        return;
    }
    if (info.m_pTarget == nullptr) return;
    RenderPath(mover, info.m_pTarget, RenderPosition(mover), ActivePlayerIndexOf(info.m_pTarget->GetGalaxy()),
               BaseColour(TravelLine::RallyPoint, 1.0f), PulseColour(TravelLine::RallyPoint, 1.0f));
}

// Follows squad, squad definition, fighter definition and fighter to the spacing the fighters keep
// in formation. A squad definition names its fighter without holding its values, so they are read
// from the registry's dummy entity. A break anywhere in the chain returns the fallback.
float GetSquadMineSpacing(const Entity* squad, float fallback) {
    const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
    const ISquadDefinition* def = part != nullptr ? part->GetSquadDefinition() : nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    if (def == nullptr || registry == nullptr || !def->fighterEntityDef.IsValid()) return fallback;
    const Entity* fighter = registry->GetDummyEntity(def->fighterEntityDef, -1);
    const IFighter* fighterPart = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
    const IFighterDefinition* fighterDef = fighterPart != nullptr ? fighterPart->GetFighterDefinition() : nullptr;
    return fighterDef != nullptr ? fighterDef->formationOffsetDistance : fallback;
}

// Works in two stages. A pending ability first settles the marker size, whether the range is shown
// and whether the spot is invalid; then a point or a target decides which shapes are drawn with
// those values.
void RenderActionPreview(const CursorTarget& info) {
    Entity* mover = info.m_pActor;
    ZV_ASSERT_MSG(mover != nullptr && mover->GetIOrderPtr() != nullptr,
                  u"info.m_firstControllableEntity != 0 && info.m_firstControllableEntity->GetIOrderPtr() != 0");
    if (mover == nullptr || mover->GetIOrderPtr() == nullptr || info.m_pTarget == nullptr) return;
    // Starts as the mover's own radius, which suits a plain move. The ability cases below replace
    // it with the size of what they create.
    float size = RenderRadius(mover);
    const GalaxyPosition from = RenderPosition(mover);
    bool showRange = false;
    bool invalid = false;
    Entity* target = info.m_pTarget;
    if (GetPendingActionState() == PendingCursorActionState::UseAbility) {
        Entity* ability = PendingAbility(mover, GetUserInterface());
        const int type = InstantActionType(ability);
        // Abilities that take an arbitrary point need the extra feedback. Others skip this block
        // and are previewed like an ordinary order on the target.
        if (ability != nullptr && GetBuffInstantActionTargetting(type) == BuffInstantActionTargetting::ArbitraryTarget) {
            showRange = true;
            const IAbility* part = ability->GetIAbilityPtr();
            DrawAbilityRangeCircles(ability, part->GetOwner(), false, RangeColour(1.0f));
            const BuffInstantAction& action = part->GetAbilityDef()->m_buffApplyAction;
            const EntitySystem* registry = GetGameEntitySystem();
            Entity* placed = registry != nullptr && action.entityTypeToCreate.IsValid()
                                 ? registry->GetDummyEntity(action.entityTypeToCreate, -1)
                                 : nullptr;
            // The marker takes the ability's range at its current level, and the same size is used
            // to test whether the spot is clear, so what the player sees matches what is checked.
            if (type == BuffInstantActionType::CreateStarBase) {
                size = action.range.GetValue(part->GetLevel(UISimulationContext::UI));
                if (const IOrbitBody* well = target->GetIOrbitBodyPtr()) {
                    const ISpatial* spatial = target->GetISpatialPtr();
                    const GalaxyPosition spot(spatial != nullptr ? spatial->basis.Pos : GalaxyPosition(), info.m_Point);
                    invalid = !well->IsPlacementClear(spot, mover, true, size);
                    if (placed != nullptr) {
                        GalaxyBasis basis = spatial != nullptr ? spatial->basis : GalaxyBasis();
                        // Keeps the well's rotation but moves the centre to the cursor, so the
                        // weapon range is shown where the base would stand.
                        basis.Pos = info.GetGalaxyPosition();
                        DrawAttackRangeCircle(placed, target, basis, RangeColour(1.0f));
                    }
                } else if (target != mover) {
                    invalid = true;
                }
            } else if (type == BuffInstantActionType::CreateSpaceMine) {
                const IRigidBody* body = placed != nullptr ? placed->GetIRigidBodyPtr() : nullptr;
                // Impulse divided by mass: an impulse of 3000 on a mass of 60 gives 50. The mass
                // test prevents a division by zero and leaves the mover's radius in place.
                if (body != nullptr && body->GetEffectiveMass() > 0.0f) size = action.impulse / body->GetEffectiveMass();
            } else if (type == BuffInstantActionType::ConvertSquadMembersToMines) {
                size = GetSquadMineSpacing(mover, size);
            }
        }
    }
    const GalaxyPosition to = RenderPosition(target);
    if (info.m_HasPoint) {
        const Vector3 upTarget = RenderBasis(target).Rot.GetUp();
        // The cursor point lies in the target's plane, and the height is added along the target's
        // up axis. With an offset of 0 the point stays in the plane.
        const GalaxyPosition point(to, info.m_Point + upTarget * info.m_ZOffset);
        const Entity* body = OrbitBodyParent(mover);
        if (body == nullptr) return;
        const Vector3 up = SpatialUp(body);
        // From the centre of the well to the mover. It is split below into a part along the up
        // axis, the mover's height, and a part in the plane.
        const Vector3 v = RenderPosition(body).GetVectorTo(from);
        // Within one well the mover can be joined to the point directly. For a point in another
        // well a straight line would not show the journey, so just the marker is drawn.
        if (target == body || OrbitBodyParent(target) == body) {
            DrawLineWithEndMarker(from, point, up, BaseColour(TravelLine::ArbitraryPosition, invalid),
                                  PulseColour(TravelLine::ArbitraryPosition, invalid), false, showRange, size, 0.0f);
            // The guides show height as lines that drop to the plane. The alternate interface
            // shows it by raising the grid in RenderOrbitBodyOverlay, so they are left out there.
            if (!IsAlternateZInterface()) {
                const Color guide = BaseColour(TravelLine::ArbitraryPositionPlaneOffset, invalid);
                const Color guidePulse = PulseColour(TravelLine::ArbitraryPositionPlaneOffset, invalid);
                const GalaxyPosition planePoint(to, info.m_Point);
                // The mover's position dropped onto the plane. With up (0, 1, 0) and v (300, 40,
                // 0) the foot lies at offset (300, 0, 0) and the height is 40. At size 60 the
                // limit is 30 and the guide is drawn; at size 100 the limit is 50 and it is not.
                const GalaxyPosition foot(to, Vector3::GetRejectionFrom(v, up));
                const float half = size * 0.5f;
                if (Vector3::GetProjectionOnto(v, up).GetLength() > half) {
                    DrawLine(MoveToLineSpace::World, foot, from, 0.0f, 0.0f, guide, guidePulse, false, 1.0f);
                }
                if (Math::Abs(info.m_ZOffset) > half) {
                    DrawLine(MoveToLineSpace::World, planePoint, point, 0.0f, 0.0f, guide, guidePulse, false, 1.0f);
                }
            }
        } else {
            DrawMarker(point, v, up, BaseColour(TravelLine::ArbitraryPositionPlaneOffset, invalid), showRange, size);
        }
        return;
    }
    // When the flag is clear the action needs a journey, so the route is drawn well by well. When
    // it is set, one direct line to the target is enough.
    if (!info.m_HasNoRangeLimit) {
        RenderPath(mover, target, from, ActivePlayerIndexOf(mover->GetGalaxy()),
                   BaseColour(TravelLine::TargetPosition, invalid), PulseColour(TravelLine::TargetPosition, invalid));
    } else if (target->GetIRenderPtr() != nullptr) {
        DrawLine(MoveToLineSpace::Screen, from, to, 0.0f, 0.0f, BaseColour(TravelLine::TargetPosition, invalid),
                 PulseColour(TravelLine::TargetPosition, invalid), true, 1.0f);
    }
}

// Radius of the circle in which a plane at the given height cuts a sphere, equal to sqrt(r * r - h
// * h). For radius 500 and height 300 the arc cosine of 0.6 has a sine of 0.8, giving 400. A plane
// that touches or misses the sphere gives 0. The negated comparisons also turn NaN input into 0.
float GetCrossSectionRadius(float radius, float height) {
    if (!(radius > 0.0f) || !(Math::Abs(height) < radius)) return 0.0f;
    return 2.0f * radius * Math::Sin(Math::CheckedArcCos(height / radius)) * 0.5f;
}

// Draws the gravity well ring, then the tactical grid with its circles, each when the view queries
// ask for it. A star has no star above it and counts as its own.
void RenderOrbitBodyOverlay(Entity* orbitBody, int pass, float alpha) {
    const Entity* star = StarOf(orbitBody);
    if (star == nullptr && orbitBody != nullptr && orbitBody->GetIStarPtr() != nullptr) star = orbitBody;
    // The null test on the star also covers a null orbit body, since neither lookup can then find
    // one. The lines below rely on this when they use orbitBody directly.
    if (star == nullptr || IsStarSeenFromAfar(star) || pass != MoveToRenderPass::Late) return;
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    const IOrbitBody* body = orbitBody->GetIOrbitBodyPtr();
    if (body == nullptr) return;
    GalaxyBasis basis = RenderBasis(orbitBody);
    // The circles use the body's initial rotation in place of the rendered one, so the grid does
    // not turn with the visible mesh.
    basis.Rot = body->initialRot;
    basis.Rot.Orthonormalize();
    // A second basis, because the grid may be raised to the target plane while the ring and the
    // move area circle stay level with the body.
    GalaxyBasis grid = basis;
    const float exitRadius = GetEffectiveHyperspaceExitRadius(orbitBody);
    const int state = GetPendingActionState();
    const float ringWidth = g_GameplayConstants != nullptr ? g_GameplayConstants->gravWellThickness : 1.0f;
    Color wellColour;
    body->GetGravityWellColor(wellColour);
    if (s_ViewQueries == nullptr) return;
    if (s_ViewQueries->IsGravityWellRingShown(orbitBody, state) && g_Prim2D != nullptr) {
        // The line width is state shared by what is drawn through g_Prim2D, so it is set back to 1
        // right after the ring. Otherwise later lines would come out as thick as the ring.
        g_Prim2D->SetLineWidth(ringWidth);
        DrawCircle(basis, exitRadius, wellColour);
        g_Prim2D->SetLineWidth(1.0f);
    }
    if (!s_ViewQueries->IsTacticalGridShown(orbitBody, state)) return;
    const float z = s_ViewQueries->GetTargetPlaneHeight(orbitBody, state);
    float hole = 0.0f, half = 0.0f;
    s_ViewQueries->GetTacticalGridRadii(orbitBody, hole, half);
    // Raising the grid means shrinking it: the move area is a sphere, so both radii become those
    // of its cut at height z. The hole may drop to 0, and then its circle is left out below.
    if (z != 0.0f && IsAlternateZInterface()) {
        half = GetCrossSectionRadius(half, z);
        hole = GetCrossSectionRadius(hole, z);
        grid.Pos += grid.Rot.GetUp() * z;
        // The sphere of the move area as the camera sees it.
        const Vector3 d = GetMainCamera().GetPosition().GetVectorTo(RenderPosition(orbitBody));
        const Vector3 n = d.GetNormalized();
        Vector3 perpendicular = Vector3::Cross(n, Vector3{1.0f, 0.0f, 0.0f});
        // The cross product with the X axis almost vanishes when the view runs along X. A squared
        // length under 0.01 means the two are within about 6 degrees, and the Y axis is used
        // instead.
        if (perpendicular.GetLengthSquared() < 0.01f) perpendicular = Vector3::Cross(n, Vector3{0.0f, 1.0f, 0.0f});
        GalaxyBasis facing = RenderBasis(orbitBody);
        facing.Rot.SetOrientation(perpendicular, n);
        facing.Rot.Orthonormalize();
        const float distance = d.GetLength();
        // Radius, in the plane through the centre facing the camera, of the outline that a sphere
        // shows in perspective. With a move area of 600 seen from 1000, asin(0.6) has a tangent of
        // 0.75, giving 750, wider than the sphere itself. The min keeps asin within its domain
        // when the camera is inside the sphere, and the ternary avoids dividing by 0.
        const float sphere =
            distance > 0.0f ? distance * std::tan(std::asin(std::min(body->GetMoveAreaRadius() / distance, 1.0f))) : 0.0f;
        if (g_Prim2D != nullptr) {
            g_Prim2D->SetLineWidth(ringWidth);
            DrawCircle(basis, exitRadius, wellColour);
            g_Prim2D->SetLineWidth(1.0f);
        }
        DrawCircle(facing, sphere, RangeColour(alpha));
        DrawCircle(grid, half, GridColour());
    }
    if (hole > 0.0f) DrawCircle(grid, hole, GridColour());
    DrawCircle(basis, body->GetMoveAreaRadius(), RangeColour(alpha));
    DrawTacticalGrid(grid, half, hole, 1.0f, GridColour());
}

// Decides from an entity's parts what it gets in this pass. Ships draw their order lines late and
// modules and star bases early, so both passes have to be run to see them all. An entity can match
// several blocks.
void RenderEntity(Entity* entity, int pass) {
    if (entity == nullptr) return;
    Entity* underCursor = EntityUnderCursor();
    // Holding the key or pointing at the entity shows its lines at full strength at once,
    // bypassing the highlight fade.
    const bool forced = IsHeld(UserInputID::ShowTravelLines) || entity == underCursor;
    // Sets alpha and returns whether there is anything to draw. Without a user interface part the
    // fade is 0, so such an entity shows lines only when forced.
    auto lineAlpha = [&](float& alpha) {
        if (forced) {
            alpha = 1.0f;
            return true;
        }
        const IUserInterface* ui = entity->GetIUserInterfacePtr();
        alpha = ui != nullptr ? ui->GetHighlightFade() : 0.0f;
        return alpha > 0.0f;
    };
    const Galaxy* galaxy = entity->GetGalaxy();
    const int active = ActivePlayerIndexOf(galaxy);
    float alpha = 0.0f;
    if (entity->GetICapitalShipPtr() != nullptr || entity->GetIFrigatePtr() != nullptr ||
        entity->GetISquadPtr() != nullptr || entity->GetITitanPtr() != nullptr) {
        if (lineAlpha(alpha) && pass == MoveToRenderPass::Late) RenderOrderLines(entity, alpha);
    }
    if (IsOrbitBody(entity)) RenderOrbitBodyOverlay(entity, pass, 1.0f);
    if (entity->GetIPlanetModulePtr() != nullptr || entity->GetIStarBasePtr() != nullptr) {
        // Stricter than for ships: modules and star bases show orders to their owner alone.
        if (lineAlpha(alpha) && pass == MoveToRenderPass::Early && OwnerIndex(entity) == active &&
            entity->GetIOrderPtr() != nullptr) {
            RenderOrderLines(entity, alpha);
        }
    }
    if (entity->GetIWeaponOwnerPtr() != nullptr && IsHeld(UserInputID::ShowWeaponRanges)) {
        bool shown = OwnerIndex(entity) == active && active >= 0;
        Entity* body = OrbitBodyParent(entity);
        // An enemy's ranges appear only if the active player's record for that orbit body says it
        // is detected, so the overlay does not give away what the player has not found.
        if (!shown && galaxy != nullptr && active >= 0) {
            const OrbitBodyKnowledge* knowledge = galaxy->GetOrbitBodyKnowledge();
            const IOrbitBody* well = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
            const PlayerOrbitBodyInfo* record = well != nullptr ? well->GetLocalPlayerOrbitBodyInfo() : nullptr;
            shown = knowledge != nullptr && knowledge->IsEnemy(active, entity) && record != nullptr &&
                    record->IsDetected();
        }
        // Frigates and squads are numerous, so they show their range only under the cursor or when
        // sub-selected. Capital ships, titans, modules and star bases show it whenever the key is
        // held.
        if (shown && (entity == underCursor || entity == g_Selection.GetSubSelectedEntity() ||
                      entity->GetICapitalShipPtr() != nullptr || entity->GetIPlanetModulePtr() != nullptr ||
                      entity->GetIStarBasePtr() != nullptr || entity->GetITitanPtr() != nullptr)) {
            DrawAttackRangeCircle(entity, body, RenderBasis(entity), RangeColour(1.0f));
        }
    }
    if (entity->GetIPlanetModulePtr() != nullptr && IsHeld(UserInputID::ShowWeaponRanges) && active >= 0 &&
        OwnerIndex(entity) == active) {
        Entity* body = OrbitBodyParent(entity);
        // Draws a module's support ranges besides its weapon range, and for the active player's
        // own modules only.
        for (int role : {PlanetModuleRoleType::REPAIRPLATFORM, PlanetModuleRoleType::JUMPBLOCKER,
                         PlanetModuleRoleType::ANTIMATTERRECHARGER, PlanetModuleRoleType::NANOWEAPONJAMMER}) {
            DrawModuleAbilityRangeCircle(entity, body, RenderBasis(entity), RangeColour(1.0f), role);
        }
    }
}

// The near offset is measured from the planet's surface, so its radius is added. Without a spatial
// part the band starts at the bare offset.
float GetPlacementBandInner(const Entity* planet, const IPlanetModuleDefinition& module) {
    const ISpatial* spatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    return (spatial != nullptr ? spatial->radius : 0.0f) + module.nearPlacementDistOffset;
}

// The far offset is measured inwards from the hyperspace exit radius. With an exit of 5000, an
// offset of 500 and an inner edge of 1000 the result is 4500; with an exit of 1200 it would be
// 700, so the inner edge of 1000 is returned. The outer edge is thus never inside the inner one.
float GetPlacementBandOuter(const Entity* planet, const IPlanetModuleDefinition& module) {
    const IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    const float exit = body != nullptr ? body->GetHyperspaceExitRadius() : 0.0f;
    return std::max(GetPlacementBandInner(planet, module), exit - module.farPlacementDistOffset);
}

// Shows where a module may stand, its footprint and ranges at the cursor, and the ranges of
// modules with the same role already there. It does its own pass test, so Render can call it in
// either pass.
void RenderModulePlacement(int pass, Entity* planet, const EntityDefName& moduleDefName,
                           const GalaxyPosition& cursorPosition) {
    if (pass != MoveToRenderPass::Late || planet == nullptr) return;
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    const float z = s_ViewQueries != nullptr
                        ? s_ViewQueries->GetTargetPlaneHeight(planet, PendingCursorActionState::PlaceModule)
                        : 0.0f;
    GalaxyBasis basis = RenderBasis(planet);
    if (body != nullptr) basis.Rot = body->initialRot;
    basis.Rot.Orthonormalize();
    basis.Pos += basis.Rot.GetUp() * z;
    // The module's values come from its definition's dummy entity; without one there is
    // nothing to read the band from.
    const EntitySystem* registry = GetGameEntitySystem();
    // Requested for the active player, so values that depend on the owner are those of the player
    // who is placing the module.
    Entity* module =
        registry != nullptr ? registry->GetDummyEntity(moduleDefName, ActivePlayerIndexOf(planet->GetGalaxy())) : nullptr;
    const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
    const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (def == nullptr) return;
    float inner = GetPlacementBandInner(planet, *def);
    float outer = GetPlacementBandOuter(planet, *def);
    // The band was measured as radii around the planet's centre. On a plane raised by z it is the
    // cut through those two spheres, as with the tactical grid.
    if (z != 0.0f && IsAlternateZInterface()) {
        inner = GetCrossSectionRadius(inner, z);
        outer = GetCrossSectionRadius(outer, z);
    }
    const Color bandColour = GridColour();
    DrawCircle(basis, inner, bandColour);
    DrawCircle(basis, outer, bandColour);

    // A space mine's footprint is its far placement radius, read from the dummy's module part;
    // other roles use the placement radius of the definition.
    const float footprint =
        def->planetModuleRoleType == PlanetModuleRoleType::SPACEMINE ? part->GetFarPlacementRadius() : def->placementRadius;
    // Takes over the band's rotation, so the footprint lies parallel to the band, and just the
    // centre follows the cursor.
    GalaxyBasis cursor = basis;
    cursor.Pos = cursorPosition;
    DrawCircle(cursor, footprint, bandColour);
    static constexpr int kRoles[] = {PlanetModuleRoleType::REPAIRPLATFORM, PlanetModuleRoleType::JUMPBLOCKER,
                                     PlanetModuleRoleType::NANOWEAPONJAMMER, PlanetModuleRoleType::ANTIMATTERRECHARGER};
    DrawAttackRangeCircle(module, planet, cursor, RangeColour(1.0f));
    for (int role : kRoles) DrawModuleAbilityRangeCircle(module, planet, cursor, RangeColour(1.0f), role);

    const IPlanet* planetPart = planet->GetIPlanetPtr();
    if (planetPart != nullptr && planetPart->modules != nullptr) {
        for (Entity* other : planetPart->modules->allModules) {
            // Limited to the same role, so the player can compare coverage and avoid overlap
            // without the ranges of unrelated modules.
            if (IPlanetModule::GetPlanetModuleRoleType(other) != def->planetModuleRoleType) continue;
            const GalaxyBasis otherBasis = RenderBasis(other);
            DrawAttackRangeCircle(other, planet, otherBasis, RangeColour(1.0f));
            for (int role : kRoles) DrawModuleAbilityRangeCircle(other, planet, otherBasis, RangeColour(1.0f), role);
        }
    }
    // An extraction type of -1 marks a module that extracts nothing. For the others the asteroids
    // are ringed at twice their radius, as the places that matter to them.
    if (planetPart != nullptr && def->resourceExtractionType != -1) {
        for (Entity* asteroid : planetPart->resources.resourceAsteroids) {
            const ISpatial* spatial = asteroid != nullptr ? asteroid->GetISpatialPtr() : nullptr;
            DrawCircle(RenderBasis(asteroid), 2.0f * (spatial != nullptr ? spatial->radius : 0.0f), bandColour);
        }
    }
}

void RenderPlanetConnections(int pass) {
    // Shown by the setting, by the held key or while a move is pending, when the player needs the
    // lanes to choose a destination.
    if (!((g_Settings != nullptr && g_Settings->GetBool(kShowConnectionsSetting)) ||
          IsHeld(UserInputID::ShowPlanetConnections) || GetPendingActionState() == PendingCursorActionState::Move)) {
        return;
    }
    if (pass != MoveToRenderPass::Early) return;
    const Galaxy* galaxy = g_CameraSystem.GetCameraController(0).GetGalaxy();
    if (galaxy == nullptr) return;
    MainViewIconSystem& icons = g_CameraSystem.GetMainViewIconSystem(0);
    for (Entity* connection : galaxy->GetEntityListOfType(EntityType::PlanetConnection)) {
        const IPlanetConnection* lane = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
        if (lane == nullptr) continue;
        Entity* a = lane->endA;
        Entity* b = lane->endB;
        const Entity* starA = StarOf(a);
        const Entity* starB = StarOf(b);
        // When both ends belong to one star seen from afar, the lane lies within a system that is
        // too small on screen to read. Lanes between two stars are kept, because they are what
        // matters at that distance.
        if (starA != nullptr && starA == starB && IsStarSeenFromAfar(starA) && IsStarSeenFromAfar(starB)) continue;
        // Follows the more visible end, so a lane does not fade while one of its planets still
        // shows its icon.
        const float alpha = std::max(icons.GetIconAlpha(a, 1.0f), icons.GetIconAlpha(b, 1.0f));
        DrawPlanetConnection(connection, alpha);
    }
}

// Draws the active player's longest trade path while the cursor is over the top bar. The
// comparisons are strict, so a cursor exactly on the bar's edge counts as outside.
void RenderLongestPath() {
    if (g_HUD == nullptr || g_Cursor == nullptr) return;
    const Window* topBar = g_HUD->GetChild(HUD::ChildTop);
    if (topBar == nullptr) return;
    const Rectangle& area = topBar->GetArea();
    const Point cursor = g_Cursor->GetCursorPosition();
    if (!(area.left < cursor.x && cursor.x < area.right && area.top < cursor.y && cursor.y < area.bottom)) return;
    const Galaxy* galaxy = g_CameraSystem.GetCameraController(0).GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* player = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr) return;
    const Entity* previous = nullptr;
    for (Entity* entity : part->GetTradeNetwork().longestPath) {
        // The first entity only sets the start, so a path of four gives three lines, and an empty
        // path or a single entity gives none.
        if (previous != nullptr) {
            DrawLine(MoveToLineSpace::Screen, RenderPosition(previous), RenderPosition(entity), 0.0f, 0.0f,
                     White(1.0f), White(1.0f), false, 1.0f);
        }
        previous = entity;
    }
}

// Runs once per pass, with the pass handed on so that each part decides when it draws. The entity
// lists come first and the cursor previews last.
void Render(int pass) {
    if (g_DebugMenu != nullptr && !g_DebugMenu->GetBool(DebugMenu::ShowMoveToRenderer)) return;
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    VisibilitySystem& lists = g_CameraSystem.GetVisibilitySystem(0);
    for (Entity* entity : lists.m_MeshList) {
        // The entity under the cursor and the orbit bodies are left out here because they have
        // their own calls further down; visiting them here too would draw their lines twice.
        if (entity != EntityUnderCursor() && !IsOrbitBody(entity)) RenderEntity(entity, pass);
    }
    const GalaxyCamera& camera = GetMainCamera();
    const Rectangle screen{0, 0, static_cast<int>(camera.GetViewport().Width),
                           static_cast<int>(camera.GetViewport().Height)};
    for (Entity* entity : lists.m_IconList) {
        if (entity == EntityUnderCursor() || IsOrbitBody(entity)) continue;
        const IRender* render = entity->GetIRenderPtr();
        // The visibility record is kept between frames, so its screen area can be used only if the
        // stamp shows that camera 0 has updated it. The validity test must also come before the
        // overlap test, which reads that area.
        if (render == nullptr || !render->GetVisibility(0).IsCameraStampCurrent()) continue;
        const RenderVisibility& record = render->GetVisibility(0);
        if (!record.IsScreenSpaceInfoValid() || !record.screenArea.Intersects(screen)) continue;
        RenderEntity(entity, pass);
    }
    // The orbit bodies are visited here, without the filter for the cursor, because the calls
    // below leave them out.
    for (Entity* entity : lists.m_NearPlanets) RenderEntity(entity, pass);
    // The sub-selected entity, the one under the cursor and the last sub-selected one are visited
    // by name, so they get their lines even when they are in neither visibility list. The last one
    // shows lines for as long as its highlight fade is above 0.
    if (Entity* sub = g_Selection.GetSubSelectedEntity(); sub != nullptr && !IsOrbitBody(sub)) RenderEntity(sub, pass);
    if (Entity* under = EntityUnderCursor(); under != nullptr && !IsOrbitBody(under)) RenderEntity(under, pass);
    if (Entity* previous = g_Selection.GetLastSubSelectedEntity(); previous != nullptr && !IsOrbitBody(previous)) {
        RenderEntity(previous, pass);
    }
    // The range of the ability the detailed info card shows, around its owner.
    if (g_DetailedInfoCardWindow != nullptr) {
        const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
        Entity* ability = card.m_pTarget;
        const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
        Entity* owner = part != nullptr ? part->GetOwner() : nullptr;
        const IRender* ownerRender = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
        // The stamp test limits the circles to an owner that camera 0 currently sees.
        if (ownerRender != nullptr && ownerRender->IsCameraStampCurrent(0)) {
            DrawAbilityRangeCircles(ability, owner, card.targetFlag, RangeColour(1.0f));
        }
    }
    RenderPlanetConnections(pass);
    RenderLongestPath();

    const int state = GetPendingActionState();
    CursorTarget info;
    const bool hasInfo = s_ViewQueries != nullptr && s_ViewQueries->GetCursorActionInfo(state, info);
    // Both entities are required because the previews run from an actor to a target.
    // RenderActionPreview even asserts that the actor exists.
    if (pass == MoveToRenderPass::Late && hasInfo && info.m_pActor != nullptr && info.m_pTarget != nullptr) {
        const UserInterface* ui = GetUserInterface();
        if (state == PendingCursorActionState::SetRallyPoint) {
            RenderRallyPointPreview(info);
        } else if (state != PendingCursorActionState::PlaceModule &&
                   (ui == nullptr || ui->m_pEntityUnderCursorForHUD == nullptr)) {
            RenderActionPreview(info);
        }
    }
    if (state == PendingCursorActionState::PlaceModule) {
        const UserInterface* ui = GetUserInterface();
        CursorTarget placement;
        // Fills only the cursor position for the footprint; the planet and the module type come
        // from the pending action itself.
        if (s_ViewQueries != nullptr) s_ViewQueries->GetCursorActionInfo(state, placement);
        if (ui != nullptr) {
            RenderModulePlacement(pass, ui->m_PendingCursorAction.m_pPlanet, ui->m_PendingCursorAction.m_ModuleType,
                                  placement.GetGalaxyPosition());
        }
    }
}

}  // namespace Zorv::MoveToRenderer
