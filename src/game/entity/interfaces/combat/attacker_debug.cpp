// The debug overlay's drawings of an attacker: lines to its targets, and the auto-attack area
// around its attack anchor. Drawing only: the random colour of the current target's line comes
// from the presentation stream, never the simulation's.
#include "engine/core/core.h"
#include "engine/math/matrix.h"
#include "engine/math/random_stream.h"
#include "engine/render/color.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {

constexpr float kMarkerRadius = 50.0f;
constexpr float kBankLineOpacity = 0.1f;

// A null entity, or one without a render part, counts as not drawn, so callers can pass a bank
// entry or target unchecked.
bool IsRenderedThisFrame(const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    return render != nullptr && render->IsRenderBasisValid(0);
}

// Where the entity is drawn in this frame, else where it is.
GalaxyPosition DrawnPosition(const Entity* entity) {
    if (IsRenderedThisFrame(entity)) return entity->GetIRenderPtr()->GetRenderPosition();
    // An entity without a spatial part either, or a null one, yields a default-constructed
    // position instead of failing.
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

// Both ends become offsets from the camera, which is why the matrix is the identity. Each line
// opens and closes its own primitive batch, so no batch is left open between calls.
void DrawLine(const GalaxyPosition& cameraPosition, const GalaxyPosition& from, const GalaxyPosition& to,
              const Color& color) {
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative, nullptr);
    g_Prim3D->AddLine(cameraPosition.GetVectorTo(from), cameraPosition.GetVectorTo(to), color, color);
    g_Prim3D->StopPrimitives();
}

void DrawSphere(const GalaxyPosition& cameraPosition, const GalaxyPosition& at, float radius, const Color& color) {
    // The one radius is passed for all three axes, which keeps the mesh round.
    g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), cameraPosition.GetVectorTo(at), Matrix33::Identity(), radius, radius,
                       radius, color);
}

}  // namespace

void IAttacker::DebugDrawTargets(const GalaxyPosition& cameraPosition) const {
    if (g_Prim3D == nullptr || !IsRenderedThisFrame(m_owner)) return;
    const GalaxyPosition from = DrawnPosition(m_owner);
    const Color bankColor(NamedColor::White, kBankLineOpacity);
    for (const auto& bank : m_bankTargets) {
        for (const Entity* target : bank) {
            // UpdateTarget mirrors a valid current target in the automatic slot, so drawing that
            // one here too would lay a faint line under the coloured one below. A target held by
            // two banks gets two lines at the same place.
            if (target == nullptr || target == m_aiTarget || !IsRenderedThisFrame(target)) continue;
            DrawLine(cameraPosition, from, DrawnPosition(target), bankColor);
        }
    }
    // Unlike a bank target, the current one is marked even when it is not drawn in this frame;
    // DrawnPosition then falls back to its spatial position.
    const Entity* current = GetCurrentTarget();
    if (current == nullptr) return;
    // Drawn anew on each call, so the colour can change from frame to frame; without a core the
    // index is 0.
    const int named = g_Core != nullptr ? g_Core->GetRandomStream(1).GetRandomIndex(NamedColor::Count) : 0;
    const Color color(named, 1.0f);
    const GalaxyPosition to = DrawnPosition(current);
    DrawLine(cameraPosition, from, to, color);
    DrawSphere(cameraPosition, to, kMarkerRadius, color);
}

void IAttacker::DebugDrawAutoAttackArea(const GalaxyPosition& cameraPosition) const {
    if (g_Prim3D == nullptr || !IsRenderedThisFrame(m_owner)) return;
    // For an attacker that cannot move, this is the owner's own position, so the yellow line below
    // shrinks to the gap between where the owner is and where it is drawn.
    const GalaxyPosition anchor = GetAutoAttackReferencePoint();
    DrawSphere(cameraPosition, anchor, GetAutoAttackRangeDistance(), Color(NamedColor::White, 1.0f));
    const Color marker(NamedColor::Yellow, 1.0f);
    DrawLine(cameraPosition, DrawnPosition(m_owner), anchor, marker);
    DrawSphere(cameraPosition, anchor, kMarkerRadius, marker);
}

}  // namespace Zorv
