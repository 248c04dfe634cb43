#include "game/entity/interfaces/render.h"

#include "engine/debug/assert.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/render_scene.h"

namespace Zorv {

namespace {

bool IsKnownCamera(int camera) {
    const bool known = camera >= 0 && camera < IRender::kNumCameras;
    ZV_ASSERT_MSG(known, u"cameraIndex >= 0 && cameraIndex < NUM_CAMERAS");
    return known;
}

// The camera's current frame stamp; no scene means no current frame.
bool IsCurrentStamp(int camera, int stamp) {
    return g_RenderScene != nullptr && stamp >= 0 && g_RenderScene->GetCameraFrameStamp(camera) == stamp;
}

}  // namespace

IRender::CameraRecord& IRender::GetCameraRecord(int camera) { return m_Records[IsKnownCamera(camera) ? camera : 0]; }

const IRender::CameraRecord& IRender::GetCameraRecord(int camera) const {
    return m_Records[IsKnownCamera(camera) ? camera : 0];
}

bool IRender::IsCameraStampCurrent(int camera) const {
    const CameraRecord& record = GetCameraRecord(camera);
    return IsCurrentStamp(record.cameraIndex, record.visibilityStamp);
}

const GalaxyBasis& IRender::GetRenderBasis(int camera) const {
    const CameraRecord& record = GetCameraRecord(camera);
    ZV_ASSERT_MSG(IsCurrentStamp(record.cameraIndex, record.basisStamp), u"IsRenderBasisCurrent(cameraIndex)");
    return record.renderBasis;
}

GalaxyBasis IRender::GetPositionForCamera(int camera) const {
    const CameraRecord& record = GetCameraRecord(camera);
    if (IsCurrentStamp(record.cameraIndex, record.basisStamp)) return record.renderBasis;
    return m_pSpatial != nullptr ? m_pSpatial->basis : GalaxyBasis();
}

bool IRender::IsDistanceToCameraValid(int camera) const {
    const CameraRecord& record = GetCameraRecord(camera);
    return IsCurrentStamp(record.cameraIndex, record.distanceStamp);
}

float IRender::GetDistanceToCamera(int camera) const {
    ZV_ASSERT_MSG(IsDistanceToCameraValid(camera), u"IsDistanceToCameraValid(cameraIndex)");
    return GetCameraRecord(camera).distanceToCamera;
}

void IRender::SetRenderBasis(int camera, const GalaxyBasis& basis) {
    CameraRecord& record = GetCameraRecord(camera);
    record.renderBasis = basis;
    record.basisStamp = g_RenderScene != nullptr ? g_RenderScene->GetCameraFrameStamp(record.cameraIndex) : -1;
}

void IRender::SetDistanceToCamera(int camera, float distance) {
    CameraRecord& record = GetCameraRecord(camera);
    record.distanceToCamera = distance;
    record.distanceStamp = g_RenderScene != nullptr ? g_RenderScene->GetCameraFrameStamp(record.cameraIndex) : -1;
}

void IRender::MarkVisible(int camera) {
    CameraRecord& record = GetCameraRecord(camera);
    record.visibilityStamp = g_RenderScene != nullptr ? g_RenderScene->GetCameraFrameStamp(record.cameraIndex) : -1;
}

}  // namespace Zorv
