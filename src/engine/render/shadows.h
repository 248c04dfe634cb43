// Cascaded shadow maps of the scene as lit by the nearest star: up to four cascades drawn
// as tiles of one render target. The map layout follows the "ShadowQuality" setting; the
// effects are compiled with that layout, so a quality change reloads every effect.
#pragma once

#include <cstdint>

#include "engine/core/settings.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/platform/direct3d.h"
#include "engine/render/texture/texture.h"

namespace Zorv {

// A device-change callback passed on by the shadow renderer after it made or released its
// targets (the shadow-quality option list is one).
class ShadowCallback : public D3D9DeviceChangeCallback {
protected:
    ~ShadowCallback() = default;
};

// The scene as the shadow pass sees it: the main camera (camera 0), the star nearest to it,
// and the drawing of the shadow casters. The scene renderer implements it.
class ShadowScene {
public:
    // What the pass saves before it moves the camera and gives back afterwards.
    struct CameraState {
        GalaxyPosition position;
        Matrix33 orientation;
        Direct3D::Viewport viewport;
        float fieldOfView = 0.0f;
        float nearPlane = 0.0f;
        float farPlane = 0.0f;
        bool isShadowPass = false;  // the camera flag raised for the pass
    };

    // The distance from the camera's eye to its focus entity plus the entity's render extent
    // (the distance is 0 for an entity without a spatial part); false without a focus.
    virtual bool GetFocusDistance(float& distance) = 0;
    virtual bool HasNearestStar() = 0;
    // Where the nearest star's light comes from, seen from a position.
    virtual GalaxyPosition GetStarLightSource(const GalaxyPosition& target) = 0;
    // The up axis of the star's basis.
    virtual Vector3 GetStarUp() = 0;

    virtual CameraState GetCameraState() = 0;
    // Position, orientation, viewport, the flag and a perspective projection of the state's
    // field of view and planes.
    virtual void SetCameraState(const CameraState& state) = 0;
    virtual void SetCameraViewport(const Direct3D::Viewport& viewport) = 0;
    virtual void SetCameraBasis(const GalaxyPosition& position, const Matrix33& orientation) = 0;
    virtual void SetCameraOrthographic(float width, float height, float nearPlane, float farPlane) = 0;
    virtual Matrix44 GetCameraProjection() = 0;
    // From view space to offsets from the camera's position in the galaxy.
    virtual Matrix44 GetCameraWorld() = 0;
    virtual Matrix44 GetCameraViewProjection() = 0;
    // The scene render of camera 0 as a shadow pass: the casters into the current tile.
    virtual void RenderShadowCasters() = 0;

protected:
    ~ShadowScene() = default;
};

class Shadows : public D3D9DeviceChangeCallback, public SettingsCallback {
public:
    static constexpr int kShadowQualitySetting = 147;
    static constexpr int kMaxCascades = 4;
    static constexpr int kMaxCallbacks = 2;

    // The layout of a quality: map size in texels, maps, rows and columns.
    struct Layout {
        int32_t mapSize;
        int32_t mapCount;
        int32_t rowCount;
        int32_t columnCount;
    };
    // Quality 0..4; another value is reported and gives null.
    static const Layout* GetLayout(int quality);
    static const Char* GetShadowQualityText(int quality);

    // Shows the shadow map in a debug view.
    class DebugTexture : public Texture {
    public:
        DeviceTexture* GetDeviceTexture() override { return m_pDeviceTexture; }
        void Load() override {}
        void Unload() override {}
        void CreateResource() override {}
        void ReleaseResource() override {}
        int GetWidth() override { return 0; }
        int GetHeight() override { return 0; }
        void SetDeviceTexture(DeviceTexture* texture) { m_pDeviceTexture = texture; }

    private:
        DeviceTexture* m_pDeviceTexture = nullptr;
    };

    // The state a pass saves and restores around its drawing.
    struct RenderState {
        Direct3D::Surface* renderTarget = nullptr;
        Direct3D::Surface* depthStencil = nullptr;
        Direct3D::Viewport viewport;
    };

    // Sizes for quality 0; makes itself the layout source of the effect system.
    Shadows();
    virtual ~Shadows();
    Shadows(const Shadows&) = delete;
    Shadows& operator=(const Shadows&) = delete;

    // Shadows are used only in a frame whose shadow pass succeeded.
    bool IsEnabled() const;
    int GetMapCount() const { return mapCount; }
    int GetMapSize() const { return m_mapSize; }
    int GetRowCount() const { return rowCount; }
    int GetColumnCount() const { return columnCount; }
    int GetQuality() const { return quality; }
    bool AreMapsValid() const { return mapsValid; }
    void SetMapsValid(bool valid) { mapsValid = valid; }
    Direct3D::Texture* GetShadowTexture() const { return m_pShadowTexture; }
    Direct3D::Surface* GetShadowSurface() const { return m_pShadowSurface; }
    Direct3D::Surface* GetDepthSurface() const { return m_pDepthSurface; }
    int32_t GetRenderToSurfaceFormat() const { return m_renderToSurfaceFormat; }
    const FixedVector<Matrix44, kMaxCascades>& GetUVTransforms() const { return m_UVTransforms; }
    const FixedVector<GalaxyPosition, kMaxCascades>& GetLightPositions() const { return m_LightPositions; }
    const FixedVector<float, kMaxCascades>& GetSplitDistances() const { return m_SplitDistances; }

    void AddCallback(ShadowCallback* callback);
    void RemoveCallback(ShadowCallback* callback);

    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override;
    void OnLostDevice() override;
    void OnSettingChanged(int index) override;

    // The cascades of this frame, once per frame from the game's render.
    void RenderShadowMaps(ShadowScene& scene);
    void SaveRenderState(RenderState& state) const;
    void RestoreRenderState(RenderState& state) const;
    void RenderDebugTexture(const Rectangle& area);

    // The far distance of each cascade: 1000, 3000, 9000, 27000, or, with a focus at a
    // distance d below 1000 (its extent included), d and those less d.
    void ComputeSplitDistances(bool hasFocus, float focusDistance);
    // The viewport of cascade i's tile: left to right, then top to bottom.
    Direct3D::Viewport GetCascadeViewport(int cascade) const;
    // The map from a cascade's clip space to its tile's texture coordinates: the texel bias,
    // then the tile.
    Matrix44 GetTileTransform(int cascade) const;

private:
    void CreateTargets();
    void ReleaseTargets();
    void ApplyLayout(const Layout& layout);

    DebugTexture m_DebugTexture;
    Direct3D::Texture* m_pShadowTexture = nullptr;
    Direct3D::Surface* m_pDepthSurface = nullptr;
    Direct3D::Surface* m_pShadowSurface = nullptr;
    FixedVector<Matrix44, kMaxCascades> m_UVTransforms;
    FixedVector<GalaxyPosition, kMaxCascades> m_LightPositions;
    FixedVector<float, kMaxCascades> m_SplitDistances;
    int32_t m_renderToSurfaceFormat = 0;
    FixedVector<ShadowCallback*, kMaxCallbacks> m_Callbacks;
    int32_t mapCount = 1;
    int32_t m_mapSize = 1;
    int32_t rowCount = 1;
    int32_t columnCount = 1;
    int32_t quality = 0;
    bool mapsValid = false;
};

}  // namespace Zorv
