/*
 * Draws an entity between spatial updates and caches per camera what a frame computed.
 * OnSpatialUpdate moves the latest basis to previous and takes the new one; UpdateRenderBasis then
 * blends the two by GetInterpolationFraction, and UpdateScreenInfo projects the result, so it has
 * to run after it. Each cached value is stored with its camera's frame stamp and lapses when the
 * scene's stamp moves on, so nothing has to clear it. Where no current render basis exists, most
 * readers fall back to the plain spatial basis.
 */
#include "game/entity/interfaces/render.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/quaternion.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/render_scene.h"

namespace Zorv {

namespace {

// Seconds into the current game tick, one value shared by every IRender, so all entities of a
// frame are interpolated to the same moment.
float s_TickFraction = 0.0f;

bool IsKnownCamera(int camera) {
    const bool known = camera >= 0 && camera < IRender::kNumCameras;
    ZV_ASSERT_MSG(known, u"cameraIndex >= 0 && cameraIndex < NUM_CAMERAS");
    return known;
}

// Without a scene this gives -1, which IsCurrentStamp rejects, so a value recorded then does not
// count as valid later.
int CurrentStamp(int camera) { return g_RenderScene != nullptr ? g_RenderScene->GetCameraFrameStamp(camera) : -1; }

// The camera's current frame stamp; no scene means no current frame.
bool IsCurrentStamp(int camera, int stamp) {
    return g_RenderScene != nullptr && stamp >= 0 && g_RenderScene->GetCameraFrameStamp(camera) == stamp;
}

int CurrentGameTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

}  // namespace

// ---- RenderVisibility ----

bool RenderVisibility::IsCameraStampCurrent() const { return IsCurrentStamp(m_CameraID, visibilityStamp); }
bool RenderVisibility::IsDistanceToCameraValid() const { return IsCurrentStamp(m_CameraID, distanceStamp); }
bool RenderVisibility::IsRenderBasisValid() const { return IsCurrentStamp(m_CameraID, basisStamp); }

// IsCurrentStamp has to come first: it is false without a scene, which keeps the last term from
// dereferencing a null g_RenderScene.
bool RenderVisibility::IsScreenSpaceInfoValid() const {
    return IsCurrentStamp(m_CameraID, screenStamp) && isOnScreen && g_RenderScene->IsCameraActive(m_CameraID);
}

// A stale distance is reported but still returned, so callers that can do without it should ask
// IsDistanceToCameraValid first.
float RenderVisibility::GetDistanceToCamera() const {
    ZV_ASSERT_MSG(IsDistanceToCameraValid(), u"IsDistanceToCameraValid()");
    return distanceToCamera;
}

const GalaxyBasis& RenderVisibility::GetRenderBasis() const {
    ZV_ASSERT_MSG(IsRenderBasisValid(), u"IsRenderBasisValid()");
    return renderBasis;
}

GalaxyBasis RenderVisibility::GetBasisForCamera() const {
    if (m_pIRender == nullptr) return GalaxyBasis();
    const Entity* owner = m_pIRender->GetOwnerEntity();
    ZV_ASSERT_MSG(owner == nullptr || owner->GetIRenderPtr() == m_pIRender,
                  u"m_pIRender->m_pOwnerEntity->GetIRenderPtr() == m_pIRender");
    if (IsRenderBasisValid()) return renderBasis;
    return m_pIRender->GetSpatialBasis();
}

GalaxyBasis RenderVisibility::GetBasisForCameraAllowingLastFrame() const {
    if (m_pIRender == nullptr) return GalaxyBasis();
    const Entity* owner = m_pIRender->GetOwnerEntity();
    ZV_ASSERT_MSG(owner == nullptr || owner->GetIRenderPtr() == m_pIRender,
                  u"m_pIRender->m_pOwnerEntity->GetIRenderPtr() == m_pIRender");
    // With the camera at stamp 42, a basis of 41 is accepted and one of 40 is not. The test for
    // basisStamp >= 0 matters at stamp 0, where the unset value -1 would otherwise pass as the
    // frame before.
    if (g_RenderScene != nullptr && basisStamp >= 0 && basisStamp >= CurrentStamp(m_CameraID) - 1) return renderBasis;
    return m_pIRender->GetSpatialBasis();
}

void RenderVisibility::UpdateRenderBasis() {
    if (m_pIRender == nullptr) return;
    const float t = m_pIRender->GetInterpolationFraction();
    // The interpolation is virtual and writes straight into renderBasis, so an entity type can
    // replace how it moves; the stamp is set only once the basis is complete.
    m_pIRender->InterpolateBasis(renderBasis, m_pIRender->GetPreviousBasis(), m_pIRender->GetLatestBasis(), t, 0.0f,
                                 0.0f);
    basisStamp = CurrentStamp(m_CameraID);
}

// Reads renderBasis without checking its stamp, so UpdateRenderBasis must have run in the same
// frame. The stamp is set even when the projection fails, because being off screen is also a
// result of this frame.
void RenderVisibility::UpdateScreenInfo() {
    screenStamp = CurrentStamp(m_CameraID);
    isOnScreen = g_RenderScene != nullptr &&
                 g_RenderScene->ProjectPoint(m_CameraID, renderBasis.Pos, screenX, screenY, screenDepth);
    // Off screen, the old size and area stay in place; the kept size is what AcceptScreenSize
    // compares with when the entity returns.
    if (!isOnScreen || m_pIRender == nullptr) return;
    const int projected = g_RenderScene->ProjectSphereSize(m_CameraID, renderBasis.Pos, m_pIRender->GetRenderRadius());
    AcceptScreenSize(projected);
    const int half = screenSize / 2;
    screenArea = Rectangle{screenX - half, screenY - half, screenX + half, screenY + half};
}

void RenderVisibility::AcceptScreenSize(int projectedSize) {
    // The change is measured from the size last accepted, not last projected, so a slow reversal
    // adds up. After growing to 20, sizes 18 and 17 are dropped, but 16 differs by -4 and is
    // taken. A delta of 0 counts as growing.
    const int delta = projectedSize - screenSize;
    const bool sameDirection = (delta < 0) == (lastScreenSizeDelta < 0);
    if (sameDirection || delta > 3 || delta < -3) {
        lastScreenSizeDelta = delta;
        screenSize = projectedSize;
    }
}

// ---- IRender ----

IRender::IRender(Entity* owner, const IRenderDefinition* def) : m_pDef(def), m_pOwnerEntity(owner) {
    BindVisibilities();
}

IRender::IRender(const ISpatial* spatial) : m_pSpatial(spatial) { BindVisibilities(); }

// Each record points back to this part, which holds only because IRender cannot be copied. All
// records get camera 0, which fits a table of one.
void IRender::BindVisibilities() {
    for (RenderVisibility& record : visibilities) {
        ZV_ASSERT_MSG(record.m_pIRender == nullptr, u"m_pIRender == NULL");
        ZV_ASSERT_MSG(record.m_CameraID == RenderVisibility::kInvalidCameraID,
                      u"m_CameraID == CameraID::Invalid");
        record.m_pIRender = this;
        record.m_CameraID = 0;
    }
}

// The owner's spatial part wins; the one handed to the constructor is used only when there is no
// owner or the owner has none.
GalaxyBasis IRender::GetSpatialBasis() const {
    if (m_pOwnerEntity != nullptr) {
        if (const ISpatial* spatial = m_pOwnerEntity->GetISpatialPtr()) return spatial->basis;
    }
    return m_pSpatial != nullptr ? m_pSpatial->basis : GalaxyBasis();
}

float IRender::GetRenderRadius() const {
    const Entity* owner = m_pOwnerEntity;
    if (owner != nullptr) {
        if (const IMesh* mesh = owner->GetIMeshPtr(); mesh != nullptr && mesh->GetMesh() != nullptr) {
            return mesh->GetMeshBoundingRadius();
        }
        if (const ISpatial* spatial = owner->GetISpatialPtr()) return spatial->radius;
    }
    return m_pSpatial != nullptr ? m_pSpatial->radius : 0.0f;
}

void IRender::InterpolateBasis(GalaxyBasis& out, const GalaxyBasis& from, const GalaxyBasis& to, float t, float a,
                               float b) const {
    InterpolatePosition(out, from, to, t, a, b);
    InterpolateOrientation(out, from, to, t, a, b);
}

void IRender::InterpolatePosition(GalaxyBasis& out, const GalaxyBasis& from, const GalaxyBasis& to, float t, float,
                                  float) const {
    // A t of 0.25 puts the entity a quarter of the way along the offset between the two positions.
    // Only out.Pos is written; the rotation is left to InterpolateOrientation.
    const Vector3 v = from.Pos.GetVectorTo(to.Pos);
    GalaxyPosition pos = from.Pos;
    pos += v * t;
    ZV_ASSERT_MSG(pos.IsFinite(), u"pos.IsFinite()");
    out.Pos = pos;
}

void IRender::InterpolateOrientation(GalaxyBasis& out, const GalaxyBasis& from, const GalaxyBasis& to, float t,
                                     float, float) const {
    const Quaternion q0(from.Rot);
    const Quaternion q1(to.Rot);
    Quaternion q = Quaternion::Slerp(q0, q1, t);
    const float length = Math::SqrtChecked(Quaternion::Dot(q, q));
    // Brings the blend back to unit length before it becomes a matrix. A length of 0.01 or less is
    // left alone, since dividing by it would blow up the components.
    if (length > 0.01f) q = q / length;
    Matrix33 rotation;
    q.ToMatrix33(rotation);
    rotation.Orthonormalize();
    out.Rot = rotation;
}

// With both bases equal, every fraction gives the same place, so a newly placed entity does not
// glide in from its old position.
void IRender::ResetBases() {
    latestBasis = GetSpatialBasis();
    previousBasis = latestBasis;
}

void IRender::OnSpatialUpdate() {
    ZV_ASSERT_MSG(g_TimeSystem == nullptr || g_TimeSystem->IsValid(), u"m_IsValid");
    const int currentTick = CurrentGameTick();
    // Only the first call in a tick shifts the bases. Further calls in that tick just replace
    // latestBasis; shifting again would lose the start of the movement and make the entity jump.
    if (latestTick < currentTick) {
        latestTick = currentTick;
        previousBasis = latestBasis;
        // Record 0 starts the new stretch at its beginning. Its stamp is not touched, so this
        // alone does not make the basis valid for a frame.
        visibilities[0].renderBasis = previousBasis;
    }
    // GetSpatialBasis, copied in place rather than through a returned basis.
    const ISpatial* spatial = m_pOwnerEntity != nullptr ? m_pOwnerEntity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) spatial = m_pSpatial;
    if (spatial != nullptr) {
        latestBasis = spatial->basis;
    } else {
        latestBasis = GalaxyBasis();
    }
}

float IRender::GetInterpolationFraction() const {
    // A tick counts as 0.01 s and the stretch between updates as 0.1 s: 4 ticks plus 0.005 s give
    // 0.045 / 0.1 = 0.45. The cap at 1 holds the entity at its latest basis when the next update
    // is late.
    const float elapsed = static_cast<float>(CurrentGameTick() - latestTick) * 0.01f + s_TickFraction;
    return std::min(1.0f, elapsed / 0.1f);
}

GalaxyBasis IRender::GetRenderBasis() const {
    for (const RenderVisibility& record : visibilities) {
        if (record.IsRenderBasisValid()) return record.renderBasis;
    }
    return GetSpatialBasis();
}

GalaxyBasis IRender::GetBasis(bool useRenderBasis) const { return useRenderBasis ? GetRenderBasis() : GetSpatialBasis(); }

void IRender::GetRenderInterpolationText(std::u16string& out) const {
    out = StringLibrary::FormatToStaticBuffer(u"RenderInterpPerc: %.1f",
                                              static_cast<double>(GetInterpolationFraction() * 100.0f));
}

// 0.004 is kept, while 0.012 becomes 0 rather than being capped at 0.01.
void IRender::SetTickFraction(float seconds) { s_TickFraction = seconds > 0.01f ? 0.0f : seconds; }
float IRender::GetTickFraction() { return s_TickFraction; }

RenderVisibility& IRender::GetVisibility(int camera) { return visibilities[IsKnownCamera(camera) ? camera : 0]; }

const RenderVisibility& IRender::GetVisibility(int camera) const {
    return visibilities[IsKnownCamera(camera) ? camera : 0];
}

void IRender::SetRenderBasis(int camera, const GalaxyBasis& basis) {
    RenderVisibility& record = GetVisibility(camera);
    record.renderBasis = basis;
    // Stamped with the record's own camera, not the argument, so a call that fell back to record 0
    // still gets a matching stamp.
    record.basisStamp = CurrentStamp(record.m_CameraID);
}

void IRender::SetDistanceToCamera(int camera, float distance) {
    RenderVisibility& record = GetVisibility(camera);
    record.distanceToCamera = distance;
    record.distanceStamp = CurrentStamp(record.m_CameraID);
}

bool IRender::IsVisibleInCamera(int camera) const {
    return IsCameraStampCurrent(camera) && g_RenderScene != nullptr && g_RenderScene->IsCameraActive(camera);
}

void IRender::MarkVisible(int camera) {
    RenderVisibility& record = GetVisibility(camera);
    record.visibilityStamp = CurrentStamp(record.m_CameraID);
}

}  // namespace Zorv
