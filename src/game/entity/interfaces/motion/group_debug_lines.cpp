// The debug overlay's lines from fleet and formation members to their leaders.
#include "engine/math/matrix.h"
#include "engine/render/color.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/render.h"

namespace Zorv {

namespace {

constexpr int kLightBlue = 62;
constexpr int kLinePipelineEffect = 5;

// Both ends were drawn for the main camera in this frame: a light blue line between their
// drawn positions.
void DrawLineToLeader(const Entity* member, const Entity* leader, const GalaxyPosition& cameraPosition) {
    if (member == nullptr || leader == nullptr || g_Prim3D == nullptr) return;
    const IRender* from = member->GetIRenderPtr();
    const IRender* to = leader->GetIRenderPtr();
    if (from == nullptr || to == nullptr || !from->IsRenderBasisValid(0) || !to->IsRenderBasisValid(0)) return;
    Color color;
    color.SetNamedColor(kLightBlue);
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), kLinePipelineEffect, nullptr);
    g_Prim3D->AddLine(cameraPosition.GetVectorTo(from->GetRenderPosition()),
                      cameraPosition.GetVectorTo(to->GetRenderPosition()), color, color);
    g_Prim3D->StopPrimitives();
}

}  // namespace

void IFleetMember::DrawDebugLineToLeader(const GalaxyPosition& cameraPosition) const {
    if (fleet == nullptr) return;
    DrawLineToLeader(owner, GetFleetLeader(), cameraPosition);
}

void IFormationMember::DrawDebugLineToLeader(const GalaxyPosition& cameraPosition) const {
    if (formation == nullptr) return;
    DrawLineToLeader(owner, GetFormationLeader(), cameraPosition);
}

}  // namespace Zorv
