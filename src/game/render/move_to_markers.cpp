// Shapes built on the move-to lines: arrow heads and end markers, the tactical grid and the
// attack range circle.
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/prim2d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/move_to_renderer.h"

namespace Zorv::MoveToRenderer {

namespace {

// Half the chord of the hole's circle on a grid line at coordinate u.
float HoleHalfChord(float u, float holeRadius) {
    // Without a hole no point is moved, since PushOut leaves a value alone at a half chord of 0.
    if (!(holeRadius > 0.0f)) return 0.0f;
    // The sine of the arc cosine gives the other side of a right triangle whose longest side is
    // holeRadius. With radius 10 and u 6, t is 0.6 and the half chord 8. A line past the hole has
    // t held at 1, which gives 0.
    const float t = std::min(1.0f, Math::Abs(u) / holeRadius);
    return holeRadius * Math::Sin(Math::CheckedArcCos(t));
}

// Zero gets a side too, by its sign bit, so a point at the middle of the hole is still pushed out
// to the rim.
float SignOf(float v) { return std::signbit(v) ? -1.0f : 1.0f; }

// A point on a grid line pushed out of the hole along its line.
float PushOut(float v, float halfChord) { return SignOf(v) * std::max(Math::Abs(v), halfChord); }

// Needs the line batch that DrawTacticalGrid opens. The result of the cut is not tested because a
// hidden segment simply leaves the strip empty.
void DrawGridSegment(const GalaxyPosition& origin, const Vector3& a, const Vector3& b, const Matrix44& transform,
                     const Color& colour) {
    LineSegmentClosePartVector strip;
    AddSegmentClosePart(strip, kGridSamples, origin, a, b, true);
    ZV_ASSERT_MSG(g_Prim2D != nullptr && g_Prim2D->HasStartedLines(), u"m_HasStartedLines");
    if (g_Prim2D != nullptr && strip.Size() > 0) {
        g_Prim2D->DrawTransformedLines(strip.ConstBegin(), strip.Size(), transform, colour.ToARGB());
    }
}

}  // namespace

// Points from to back towards from, flattened into the plane across up. Callers add it to step
// back from the target and negate it to face the target.
Vector3 GetFlattenedDirection(const GalaxyPosition& from, const GalaxyPosition& to, const Vector3& up) {
    const Vector3 v = from.GetVectorTo(to);
    return Vector3::GetRejectionFrom(-v, up).GetNormalized();
}

void DrawArrowHead(const GalaxyPosition& from, const GalaxyPosition& to, const Vector3& up, const Color& colour,
                   float size) {
    const Vector3 v = from.GetVectorTo(to);
    const Vector3 d = GetFlattenedDirection(from, to, up);
    // The head sits one unit short of the target, on the near side, with its tip turned towards
    // it.
    DrawMarker(GalaxyPosition(from, v + d), -d, up, colour, false, size);
}

// Draws the line only as far as the marker's edge, so that it does not run into the shape. The
// marker itself is centred on to.
void DrawLineWithEndMarker(const GalaxyPosition& from, const GalaxyPosition& to, const Vector3& up,
                           const Color& colour, const Color& pulseColour, bool pulse, bool isCircle, float size,
                           float startInset) {
    const Vector3 v = from.GetVectorTo(to);
    const Vector3 d = GetFlattenedDirection(from, to, up);
    // The radius of a circle reaches its edge, but the base of an equal-sided triangle lies only
    // half its radius from the centre. With size 10 the line stops 10 units short of a circle's
    // centre and 5 short of a triangle's.
    const float scale = isCircle ? 1.0f : 0.5f;
    const GalaxyPosition lineEnd(from, v + d * (size * scale));
    DrawLine(GetLineSpace(from, to), from, lineEnd, startInset, 0.0f, colour, pulseColour, pulse, 1.0f);
    DrawMarker(to, -d, up, colour, isCircle, size);
}

// Works out how many grid lines fit and how far apart they are. With halfExtent 1000 and
// lineSpacing 200, n is 5, the cell 2000 / 4 = 500 and the shift 250. A size or spacing that is
// not positive gives the default layout.
TacticalGridLayout GetTacticalGridLayout(float halfExtent, float lineSpacing) {
    TacticalGridLayout layout;
    if (!(halfExtent > 0.0f) || !(lineSpacing > 0.0f)) return layout;
    const int n = Math::CeilToInt(halfExtent / lineSpacing);
    // With n at 1 the cell size below would be divided by zero.
    if (n <= 1) return layout;
    layout.n = n;
    layout.cell = 2.0f * halfExtent / static_cast<float>(n - 1);
    // An odd count is moved back by half a cell to centre the grid. In the example the lines run
    // from -1250 to 1250, counting the closing one; unshifted they would run from -1000 to 1500.
    layout.shift = (n % 2 == 1) ? layout.cell / 2.0f : 0.0f;
    return layout;
}

// Draws the grid at y = 0 around basis.Pos, leaving out a round hole in the middle. factor only
// decides whether the grid is drawn; it scales neither size nor colour.
void DrawTacticalGrid(const GalaxyBasis& basis, float halfExtent, float holeRadius, float factor, const Color& colour) {
    if (!(factor > 0.0f) || !(halfExtent > 0.0f) || g_Prim2D == nullptr) return;
    const TacticalGridLayout layout = GetTacticalGridLayout(halfExtent, g_MainViewOverlaySystemDef.tacticalGridLineSpacing);
    if (layout.n <= 1) return;
    const int n = layout.n;
    const float c = layout.cell;
    const float h = layout.shift;
    const float H = halfExtent;
    const float R = holeRadius;
    g_Prim2D->StartLines();
    const Matrix44 transform = GetLineTransform(basis.Pos);
    // A segment on the line of constant x from z0 to z1, and one on the line of constant z.
    auto alongZ = [&](float x, float z0, float z1) {
        // The ends are pushed out to the rim along the line. With a hole of radius 10, the line at
        // x = 6 has a half chord of 8, so a segment from z = 2 to 12 is drawn from 8 to 12.
        const float hc = HoleHalfChord(x, R);
        DrawGridSegment(basis.Pos, Vector3{x, 0.0f, PushOut(z0, hc)}, Vector3{x, 0.0f, PushOut(z1, hc)}, transform,
                        colour);
    };
    auto alongX = [&](float z, float x0, float x1) {
        const float hc = HoleHalfChord(z, R);
        DrawGridSegment(basis.Pos, Vector3{PushOut(x0, hc), 0.0f, z}, Vector3{PushOut(x1, hc), 0.0f, z}, transform,
                        colour);
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float x = static_cast<float>(i) * c - H - h;
            const float z = static_cast<float>(j) * c - H - h;
            const float hcx = HoleHalfChord(x, R);
            const float hcz = HoleHalfChord(z, R);
            // The first two tests ask whether the corner (x, z) is outside the hole, the third
            // asks the same of (x, z + c). A segment with both corners in the hole is skipped.
            // With radius 300 the corner (250, 250) has a half chord of about 166, so it counts as
            // outside.
            if (Math::Abs(x) > hcz || Math::Abs(z) > hcx || Math::Abs(z + c) > hcx) alongZ(x, z + c, z);
            if (Math::Abs(z) > hcx || Math::Abs(x) > hcz || Math::Abs(x + c) > hcz) alongX(z, x, x + c);
            // Each cell draws only its two lower edges, so that neighbours do not draw a shared
            // edge twice. The last column and row add the edges that close the grid.
            if (i == n - 1) alongZ(x + c, z, z + c);
            if (j == n - 1) alongX(z + c, x, x + c);
        }
    }
    g_Prim2D->StopLines();
}

// The centre comes from basis and the plane from the rendered entity. An attacker without a usable
// attack gets no circle.
void DrawAttackRangeCircle(Entity* attacker, Entity* renderEntity, const GalaxyBasis& basis, const Color& colour) {
    if (attacker == nullptr || renderEntity == nullptr || !IAttacker::HasUsableAttack(attacker)) return;
    const IAttacker* part = attacker->GetIAttackerPtr();
    const IRender* render = renderEntity->GetIRenderPtr();
    if (part == nullptr || render == nullptr) return;
    GalaxyBasis circle = basis;
    circle.Rot = render->GetRenderBasis().Rot;
    // DrawClosedLoop multiplies the forward vector by the radius, so it must have length 1 for the
    // circle to match the range.
    circle.Rot.Orthonormalize();
    DrawCircle(circle, part->GetTargetingRange(), colour);
}

// Draws the ability's range around its owner for the current level, or for the current and next
// levels together. An ability whose action has no range draws nothing.
void DrawAbilityRangeCircles(Entity* ability, Entity* owner, bool showNextLevel, const Color& colour) {
    const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
    const IRender* ownerRender = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
    if (part == nullptr || part->GetAbilityDef() == nullptr || ownerRender == nullptr) return;
    const IAbilityDef& def = *part->GetAbilityDef();
    bool found = false;
    BuffLevelFloatTable ranges;
    IAbilityDef::FindActionRange(found, ranges, def.m_buffApplyAction, 0);
    if (!found) return;
    GalaxyBasis basis = ownerRender->GetRenderBasis();
    const IChild* child = owner->GetIChildPtr();
    // An owner at an orbit body gets its circle in that body's plane; otherwise the owner's own
    // render rotation stays.
    if (Entity* body = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr) {
        if (const IRender* bodyRender = body->GetIRenderPtr()) {
            basis.Rot = bodyRender->GetRenderBasis().Rot;
            basis.Rot.Orthonormalize();
        }
    }
    const ISpatial* spatial = owner->GetISpatialPtr();
    const float ownerRadius = spatial != nullptr ? spatial->radius : 0.0f;
    const int level = part->GetLevel(UISimulationContext::UI);
    const int maxLevels = def.maxNumLevels;
    // The range counts from the owner's edge, so its radius is added: range 500 and radius 40 give
    // a circle of 540.
    auto circleAt = [&](int atLevel) { DrawCircle(basis, ranges.GetValue(atLevel) + ownerRadius, colour); };
    if (!showNextLevel) {
        // A negative level has no range of its own, so nothing is drawn.
        if (level >= 0) circleAt(level);
        return;
    }
    // With 4 levels, level 1 draws circles for 1 and 2. Level 3 is the last and draws only its
    // own, through the call below. Level -1 draws only level 0.
    if (level >= 0 && level < maxLevels - 1) circleAt(level);
    circleAt(level < maxLevels - 1 ? level + 1 : level);
}

// Draws only for a module whose role matches roleType. The range comes from the first ability
// named in its container, and unlike DrawAbilityRangeCircles no entity radius is added.
void DrawModuleAbilityRangeCircle(Entity* module, Entity* renderEntity, const GalaxyBasis& basis,
                                  const Color& colour, int roleType) {
    const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
    const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (def == nullptr || def->planetModuleRoleType != roleType || renderEntity == nullptr) return;
    const IAbilityContainer* container = module->GetIAbilityContainerPtr();
    const IAbilityContainerDef* names = container != nullptr ? container->GetAbilityDefNames() : nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    if (names == nullptr || registry == nullptr) return;
    // The ability is looked up under the module's owner, and its level then picks the range.
    Entity* ability = registry->GetDummyEntity(names->abilities[0], IPlayerOwned::GetEntityPlayerOwnerIndex(module));
    const IAbility* abilityPart = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
    if (abilityPart == nullptr || abilityPart->GetAbilityDef() == nullptr) return;
    bool found = false;
    BuffLevelFloatTable ranges;
    IAbilityDef::FindActionRange(found, ranges, abilityPart->GetAbilityDef()->m_buffApplyAction, 0);
    if (!found) return;
    const IRender* render = renderEntity->GetIRenderPtr();
    GalaxyBasis circle = basis;
    // Without a render part the circle keeps the rotation given in basis.
    if (render != nullptr) {
        circle.Rot = render->GetRenderBasis().Rot;
        circle.Rot.Orthonormalize();
    }
    DrawCircle(circle, ranges.GetValue(abilityPart->GetLevel(UISimulationContext::UI)), colour);
}

}  // namespace Zorv::MoveToRenderer
