/*
 * Draws the shadow casters as the star sees them, one tile of a shared texture per slice of the
 * main camera's view, and keeps a texture matrix and a light position for each tile. The quality
 * setting picks a layout, the layout sizes the targets, and the device callbacks make and release
 * them. RenderShadowMaps borrows both the scene's camera and the device's render targets, so it
 * saves them first and puts them back at the end. Only then are the maps marked valid, which
 * IsEnabled requires.
 */
#include "engine/render/shadows.h"

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/render/color.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim2d.h"
#include "engine/string/string_system.h"

namespace Zorv {

namespace {

// Indexed by quality. The target is mapSize times the columns by mapSize times the rows, so
// quality 3 gives 4096 by 4096 texels. The entry for quality 0 holds ones, not zeros, so the
// divisions by rows and columns stay defined.
constexpr Shadows::Layout kLayouts[5] = {
    {1, 1, 1, 1},
    {512, 4, 2, 2},
    {1024, 4, 2, 2},
    {2048, 4, 2, 2},
    {4096, 4, 2, 2},
};

constexpr const Char* kQualityTexts[5] = {
    u"IDS_EFFECTOPTIONSSHADOWQUALITY_OFF",  u"IDS_EFFECTOPTIONSSHADOWQUALITY_LOW",
    u"IDS_EFFECTOPTIONSSHADOWQUALITY_MEDIUM", u"IDS_EFFECTOPTIONSSHADOWQUALITY_HIGH",
    u"IDS_EFFECTOPTIONSSHADOWQUALITY_ULTRA",
};

constexpr uint32_t kUsageRenderTarget = 1;
// Direct3D 9 requires default-pool resources to be released before the device is reset, hence the
// release in OnLostDevice.
constexpr int32_t kPoolDefault = 0;
constexpr float kDefaultSplits[Shadows::kMaxCascades] = {1000.0f, 3000.0f, 9000.0f, 27000.0f};

}  // namespace

const Shadows::Layout* Shadows::GetLayout(int q) {
    if (q >= 0 && q <= 4) return &kLayouts[q];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const Char* Shadows::GetShadowQualityText(int q) {
    if (q < 0 || q > 4) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    // Without a string system the identifier itself is returned, so a valid quality still yields
    // text.
    return g_StringSystem != nullptr ? g_StringSystem->GetString(kQualityTexts[q]) : kQualityTexts[q];
}

Shadows::Shadows() {
    // The four slots of the split distances start at -1.
    for (int i = 0; i < kMaxCascades; ++i) m_SplitDistances.Add(-1.0f);
    m_SplitDistances.Clear();
    ApplyLayout(kLayouts[0]);
    if (g_PipelineEffectSystem != nullptr) g_PipelineEffectSystem->SetShadows(this);
}

Shadows::~Shadows() {
    // Unregisters only if this object is still the registered one, so another instance that took
    // its place stays registered.
    if (g_PipelineEffectSystem != nullptr && g_PipelineEffectSystem->GetShadows() == this) {
        g_PipelineEffectSystem->SetShadows(nullptr);
    }
    ReleaseTargets();
}

void Shadows::ApplyLayout(const Layout& layout) {
    m_mapSize = layout.mapSize;
    mapCount = layout.mapCount;
    rowCount = layout.rowCount;
    columnCount = layout.columnCount;
}

bool Shadows::IsEnabled() const {
    const bool isSetup = g_Settings != nullptr && g_Settings->IsSetup();
    ZV_ASSERT_MSG(isSetup, u"isSetup");
    if (!isSetup) return false;
    // The setting is tested as well as the texture because quality 0 still gets a one-texel target
    // from CreateTargets.
    return g_Settings->GetInt(kShadowQualitySetting) != 0 && m_pShadowTexture != nullptr && mapsValid;
}

// The list keeps plain pointers, so a callback has to be removed before it is destroyed. When the
// list is full, a further callback is reported and not added.
void Shadows::AddCallback(ShadowCallback* callback) {
    ZV_ASSERT_MSG(m_Callbacks.Size() < kMaxCallbacks, u"m_CurrentSize < MAX_SIZE");
    if (callback == nullptr || m_Callbacks.IsFull()) return;
    m_Callbacks.Add(callback);
}

void Shadows::RemoveCallback(ShadowCallback* callback) { m_Callbacks.Remove(callback); }

void Shadows::OnCreateDevice() {
    // CreateTargets does nothing while the format is 0, so this has to run before the first reset.
    m_renderToSurfaceFormat = 56;
    for (ShadowCallback* callback : m_Callbacks) callback->OnCreateDevice();
}

void Shadows::OnDestroyDevice() {
    for (ShadowCallback* callback : m_Callbacks) callback->OnDestroyDevice();
}

void Shadows::OnResetDevice() {
    CreateTargets();
    for (ShadowCallback* callback : m_Callbacks) callback->OnResetDevice();
}

void Shadows::OnLostDevice() {
    ReleaseTargets();
    for (ShadowCallback* callback : m_Callbacks) callback->OnLostDevice();
}

void Shadows::OnSettingChanged(int index) {
    if (index != kShadowQualitySetting || g_Settings == nullptr || !g_Settings->IsSetup()) return;
    const int q = g_Settings->GetInt(kShadowQualitySetting);
    // An out-of-range value becomes -1 and keeps the previous layout: going from 2 to 7 rebuilds
    // the targets at the same 1024-texel map size.
    const int newQuality = (q >= 0 && q <= 4) ? q : -1;
    if (newQuality == quality) return;
    quality = newQuality;
    if (newQuality >= 0) ApplyLayout(kLayouts[newQuality]);
    // The release has to come first, because CreateTargets writes new pointers over the old ones.
    ReleaseTargets();
    CreateTargets();
    // Without a device no effect is compiled yet: the device's creation builds them with this
    // layout.
    if (g_PipelineEffectSystem != nullptr && GetD3DDevice() != nullptr) g_PipelineEffectSystem->ReloadAll();
}

void Shadows::CreateTargets() {
    Direct3D::Device* device = GetD3DDevice();
    if (m_renderToSurfaceFormat == 0 || device == nullptr) return;
    const uint32_t width = static_cast<uint32_t>(m_mapSize * columnCount);
    const uint32_t height = static_cast<uint32_t>(m_mapSize * rowCount);
    ZV_DX_VERIFY(device->CreateTexture(width, height, 1, kUsageRenderTarget, m_renderToSurfaceFormat, kPoolDefault,
                                       &m_pShadowTexture));
    // Without a texture no surfaces are made, and IsEnabled stays false.
    if (m_pShadowTexture == nullptr) return;
    ZV_DX_VERIFY(m_pShadowTexture->GetSurfaceLevel(0, &m_pShadowSurface));
    // The depth surface has the target's full size and no multisampling, since Direct3D 9 needs it
    // to be at least as large as the render target and to match its multisampling.
    ZV_DX_VERIFY(device->CreateDepthStencilSurface(width, height,
                                                   device->presentParameters.AutoDepthStencilFormat, 0, 0, true,
                                                   &m_pDepthSurface));
}

void Shadows::ReleaseTargets() {
    Direct3D::SafeRelease(m_pShadowSurface);
    Direct3D::SafeRelease(m_pDepthSurface);
    Direct3D::SafeRelease(m_pShadowTexture);
    // The debug texture only borrows the device texture, so its pointer is cleared along with the
    // release.
    m_DebugTexture.SetDeviceTexture(nullptr);
}

// The two Get calls for surfaces each add a reference, which RestoreRenderState gives back; every
// save needs one restore.
void Shadows::SaveRenderState(RenderState& state) const {
    Direct3D::Device* device = GetD3DDevice();
    if (device == nullptr) return;
    ZV_DX_VERIFY(device->GetRenderTarget(0, &state.renderTarget));
    ZV_DX_VERIFY(device->GetDepthStencilSurface(&state.depthStencil));
    ZV_DX_VERIFY(device->GetViewport(&state.viewport));
}

void Shadows::RestoreRenderState(RenderState& state) const {
    Direct3D::Device* device = GetD3DDevice();
    if (device != nullptr) {
        ZV_DX_VERIFY(device->SetViewport(&state.viewport));
        // Direct3D 9 refuses a null render target at index 0, whereas a null depth surface is
        // valid and means that none is bound.
        if (state.renderTarget != nullptr) ZV_DX_VERIFY(device->SetRenderTarget(0, state.renderTarget));
        ZV_DX_VERIFY(device->SetDepthStencilSurface(state.depthStencil));
    }
    Direct3D::SafeRelease(state.renderTarget);
    Direct3D::SafeRelease(state.depthStencil);
}

void Shadows::RenderDebugTexture(const Rectangle& area) {
    m_DebugTexture.SetDeviceTexture(m_pShadowTexture != nullptr ? m_pShadowTexture->GetDescription() : nullptr);
    if (g_Prim2D == nullptr) return;
    g_Prim2D->Start(&m_DebugTexture, 1);
    g_Prim2D->AddAreaRectangle(area, Color(NamedColor::White, 1.0f));
    g_Prim2D->Stop();
}

// A focus distance of 400 gives 400, 2600, 8600 and 26600. The distances still rise, because the
// second is above 2000 whenever the first is below 1000.
void Shadows::ComputeSplitDistances(bool hasFocus, float focusDistance) {
    m_SplitDistances.Clear();
    const bool isNear = hasFocus && focusDistance < kDefaultSplits[0];
    for (float split : kDefaultSplits) {
        if (!isNear) {
            m_SplitDistances.Add(split);
        } else if (split == kDefaultSplits[0]) {
            m_SplitDistances.Add(focusDistance);
        } else {
            m_SplitDistances.Add(split - focusDistance);
        }
    }
}

Direct3D::Viewport Shadows::GetCascadeViewport(int cascade) const {
    // With two columns, cascade 2 falls in column 0 of row 1 and cascade 3 in column 1 of row 1.
    const int column = columnCount > 0 ? cascade % columnCount : 0;
    const int row = columnCount > 0 ? cascade / columnCount : 0;
    Direct3D::Viewport viewport;
    viewport.X = static_cast<uint32_t>(m_mapSize * column);
    viewport.Y = static_cast<uint32_t>(m_mapSize * row);
    viewport.Width = static_cast<uint32_t>(m_mapSize);
    viewport.Height = static_cast<uint32_t>(m_mapSize);
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    return viewport;
}

Matrix44 Shadows::GetTileTransform(int cascade) const {
    const int larger = rowCount > columnCount ? rowCount : columnCount;
    // At quality 1 the longer side is 2 * 512 = 1024 texels, so the offset is about 0.50049. The
    // centre of cascade 3 then lands at u = 0.50049 / 2 + 0.5, about 0.75024.
    const float offset = 0.5f / static_cast<float>(larger * m_mapSize) + 0.5f;
    const int column = columnCount > 0 ? cascade % columnCount : 0;
    const int row = columnCount > 0 ? cascade / columnCount : 0;
    // Row vectors: x' = 0.5 x + offset, y' = -0.5 y + offset, then u'' = u' / columns +
    // column / columns and v'' likewise with the rows.
    Matrix44 bias = Matrix44::Identity();
    bias.At(0, 0) = 0.5f;
    // Clip space y points up while texture v runs down, hence the negative scale.
    bias.At(1, 1) = -0.5f;
    bias.At(3, 0) = offset;
    bias.At(3, 1) = offset;
    Matrix44 tile = Matrix44::Identity();
    tile.At(0, 0) = 1.0f / static_cast<float>(columnCount);
    tile.At(1, 1) = 1.0f / static_cast<float>(rowCount);
    tile.At(3, 0) = static_cast<float>(column) / static_cast<float>(columnCount);
    tile.At(3, 1) = static_cast<float>(row) / static_cast<float>(rowCount);
    return bias * tile;
}

void Shadows::RenderShadowMaps(ShadowScene& scene) {
    // IsEnabled also reads mapsValid, so it is raised just for this test. It then stays false
    // until the end, so an early return or a query during the caster pass finds shadows off.
    mapsValid = true;
    const bool isEnabled = IsEnabled();
    mapsValid = false;
    if (!isEnabled) return;
    if (!scene.HasNearestStar()) return;
    Direct3D::Device* device = GetD3DDevice();
    if (device == nullptr) return;

    const ShadowScene::CameraState saved = scene.GetCameraState();
    ShadowScene::CameraState raised = saved;
    raised.isShadowPass = true;
    scene.SetCameraState(raised);
    RenderState renderState;
    SaveRenderState(renderState);
    Matrix44 inverseProjection;
    // Taken before the loop replaces the perspective projection with an orthographic one.
    inverseProjection.SetInverse(scene.GetCameraProjection());
    // Both lists are refilled in step, so index i in each belongs to cascade i.
    m_UVTransforms.Clear();
    m_LightPositions.Clear();

    ZV_DX_VERIFY(device->SetRenderTarget(0, m_pShadowSurface));
    ZV_DX_VERIFY(device->SetDepthStencilSurface(m_pDepthSurface));
    constexpr uint32_t kClearTargetAndDepth = 0x1 | 0x2;
    // Setting a render target resets the viewport to the whole surface, so this one clear covers
    // every tile. It has to come before the loop narrows the viewport.
    ZV_DX_VERIFY(device->Clear(0, nullptr, kClearTargetAndDepth, 0xFFFFFFFFu, 1.0f, 0));
    float focusDistance = 0.0f;
    const bool hasFocus = scene.GetFocusDistance(focusDistance);
    ComputeSplitDistances(hasFocus, focusDistance);

    // The frustum's corner rays in view space.
    Vector3 nearCorners[4];
    Vector3 rays[4];
    const float xs[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
    const float ys[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    for (int k = 0; k < 4; ++k) {
        Vector3 nearCorner(xs[k], ys[k], 0.0f);
        Vector3 farCorner(xs[k], ys[k], 1.0f);
        nearCorner.TransformCoord(inverseProjection, true);
        farCorner.TransformCoord(inverseProjection, true);
        nearCorners[k] = nearCorner;
        // The rays have unit length, so split distances are measured along the frustum's edges
        // from the near plane, not along the view axis.
        rays[k] = (farCorner - nearCorner).GetNormalized();
    }

    Vector3 direction;
    float previousSplit = 0.0f;
    // Read once here, because the loop moves the camera.
    const Matrix44 world = scene.GetCameraWorld();
    for (int i = 0; i < mapCount && i < m_SplitDistances.Size(); ++i) {
        const Direct3D::Viewport tile = GetCascadeViewport(i);
        ZV_DX_VERIFY(device->SetViewport(&tile));

        // The slice's bounding sphere, grown point by point.
        Vector3 points[8];
        for (int k = 0; k < 4; ++k) {
            points[k * 2] = nearCorners[k] + rays[k] * previousSplit;
            points[k * 2 + 1] = nearCorners[k] + rays[k] * m_SplitDistances[i];
        }
        Vector3 centre = points[0];
        float radius = 0.0f;
        // A point outside the sphere raises the radius by half the excess and shifts the centre
        // towards it by the same amount, so the old sphere stays enclosed. With radius 5 and a
        // point 13 away, both change by 4 and the radius becomes 9. Since e exceeds a radius of at
        // least 0, the division by e is defined.
        for (int p = 1; p < 8; ++p) {
            const Vector3 toPoint = points[p] - centre;
            const float e = toPoint.GetLength();
            if (e > radius) {
                const float grow = (e - radius) / 2.0f;
                radius += grow;
                centre += toPoint * (grow / e);
            }
        }
        centre.TransformCoord(world, false);
        const GalaxyPosition centrePosition(saved.position, centre);

        // The direction is found once, for the first slice, and shared, so all cascades are lit in
        // parallel.
        if (i == 0) direction = scene.GetStarLightSource(centrePosition).GetVectorTo(centrePosition).GetNormalized();
        // The eye stands back against the light, 1000 units clear of the sphere: for a radius of
        // 500 it is 1500 from the centre, and the slice spans depths 1000 to 2000.
        const GalaxyPosition eye(centrePosition, direction * -(radius + 1000.0f));
        m_LightPositions.Add(eye);
        Matrix33 orientation;
        orientation.SetOrientation(direction, scene.GetStarUp());
        scene.SetCameraViewport(tile);
        scene.SetCameraBasis(eye, orientation);
        scene.SetCameraOrthographic(2.0f * radius, 2.0f * radius, saved.nearPlane, saved.farPlane);
        // Read after the basis and projection are set, since it combines this cascade's camera
        // with its tile.
        m_UVTransforms.Add(scene.GetCameraViewProjection() * GetTileTransform(i));
        scene.RenderShadowCasters();
        previousSplit = m_SplitDistances[i];
    }

    RestoreRenderState(renderState);
    // The saved state has the pass flag as it was before, so this also lowers it.
    scene.SetCameraState(saved);
    mapsValid = true;
}

}  // namespace Zorv
