// The debug overlay's view of a carrier's hangar points: their count as a text line, and each
// point drawn as its axis triad where the carrier is drawn in this frame.
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/math/matrix.h"
#include "engine/render/color.h"
#include "engine/render/debug_text_render.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/ships/hangar_points.h"

namespace Zorv {

namespace {

constexpr float kTriadLength = 50.0f;
constexpr int kGreen = 50;
constexpr int kBlue = 9;

}  // namespace

void ISquadOwner::ShowHangarPointCount(DebugTextRender::StringInfoVector& lines) const {
    AddTextLine(lines, u"Hangar Points : %d", GetHangarPointCount());
}

void ISquadOwner::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    AddTextLine(lines, u"");
    ShowHangarPointCount(lines);
}

// The count and the points are read from meshData, so SetupMeshData must have run before this is
// called.
void ISquadOwner::DrawHangarPoints(const GalaxyPosition& cameraPosition) const {
    ZV_ASSERT_MSG(meshData != nullptr && meshData->setupReferenceCount > 0,
                  u"iSquadOwnerMeshDefData != NULL && (iSquadOwnerMeshDefData->setupReferenceCount > 0)");
    const IRender* render = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
    // The basis for camera 0 is read below, so nothing is drawn unless it is valid in this frame.
    // All early returns come before StartPrimitives, which keeps the start and stop calls paired.
    if (g_Prim3D == nullptr || render == nullptr || !render->IsRenderBasisValid(0)) return;
    const int count = GetHangarPointCount();
    if (count <= 0) return;
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    // Taking the vector from the camera to the carrier first keeps the line coordinates relative
    // to the camera, so the batch can use an identity matrix.
    const Vector3 origin = cameraPosition.GetVectorTo(basis.Pos);
    const Color colours[3] = {Color(NamedColor::Red, 1.0f), Color(kGreen, 1.0f), Color(kBlue, 1.0f)};
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative, nullptr);
    for (int i = 0; i < count; ++i) {
        HangarPoint point;
        if (!GetHangarPoint(i, point)) continue;
        // Vectors are rows here: the mesh-space point is turned by the carrier's rotation, then
        // offset. With an unrotated carrier at (100, 0, 0), a point at (0, 0, 10) is drawn at
        // (100, 0, 10).
        const Vector3 at = origin + point.position * basis.Rot;
        const Matrix33 orientation = point.orientation * basis.Rot;
        // Each row of the combined rotation is one axis of the point, coloured by its row index.
        for (int row = 0; row < 3; ++row) {
            g_Prim3D->AddLine(at, at + orientation.GetRow(row) * kTriadLength, colours[row], colours[row]);
        }
    }
    g_Prim3D->StopPrimitives();
}

}  // namespace Zorv
