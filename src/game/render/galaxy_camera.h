// The camera of the main galaxy view: an eye point and orientation in galaxy coordinates
// (orientation rows right, up, forward), a viewport, a perspective or, for the shadow pass,
// orthographic projection, and the matrices and screen projections every renderer of the
// view uses. Matrices are kept relative to the eye point: objects are placed by their vector
// from the eye (sector arithmetic), so the galaxy is never turned into floats as a whole.
//
// Conventions: left-handed, row vectors (p' = p * M, translation in row 3), clip w equal to
// the view depth, vertical field of view, aspect width / height, screen y downwards.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/platform/direct3d.h"
#include "game/render/galaxy_frustrum.h"

namespace Zorv {

class Entity;
class Galaxy;

// Where the heads-up display's root window lies: points that project within 2 pixels of its
// centre are snapped to the centre. The HUD installs itself at its start-up; without a source
// nothing is snapped.
class IHUDArea {
public:
    virtual bool GetHUDArea(Rectangle& area) const = 0;

protected:
    ~IHUDArea() = default;
};
void SetHUDAreaSource(const IHUDArea* source);
const IHUDArea* GetHUDAreaSource();

class GalaxyCamera : public Archivable {
public:
    // The user setting with the tile count per side of a high-resolution screenshot.
    static constexpr int kTiledScreenShotSizeSetting = 143;

    GalaxyCamera();
    GalaxyCamera(const GalaxyCamera&) = delete;
    GalaxyCamera& operator=(const GalaxyCamera&) = delete;
    virtual ~GalaxyCamera() = default;

    void SetBasis(const GalaxyBasis& basis);
    const GalaxyBasis& GetBasis() const { return m_Basis; }
    const GalaxyPosition& GetPosition() const { return m_Basis.Pos; }
    Vector3 GetRight() const { return m_Basis.Rot.GetCross(); }
    Vector3 GetUp() const { return m_Basis.Rot.GetUp(); }
    Vector3 GetForward() const { return m_Basis.Rot.GetForward(); }

    void SetViewport(const Direct3D::Viewport& viewport);
    const Direct3D::Viewport& GetViewport() const { return m_Viewport; }
    // A far plane not beyond the near plane is reported and the old projection kept.
    void SetProjection(float fieldOfView, float nearPlane, float farPlane);
    void SetOrthographic(float width, float height, float nearPlane, float farPlane);
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNearPlane() const { return m_NearPlane; }
    float GetFarPlane() const { return m_FarPlane; }
    float GetOrthographicWidth() const { return m_OrthographicWidth; }
    float GetOrthographicHeight() const { return m_OrthographicHeight; }
    const GalaxyFrustrum& GetFrustrum() const { return m_Frustrum; }

    const Matrix44& GetViewMatrix() const { return m_View; }
    const Matrix44& GetProjectionMatrix() const { return m_Projection; }
    const Matrix44& GetViewProjectionMatrix() const { return m_ViewProjection; }
    const Matrix33& GetInverseOrientation() const { return m_InverseOrientation; }
    const Matrix44& GetAbsoluteViewMatrix() const { return m_AbsoluteView; }
    const Matrix44& GetInverseAbsoluteViewMatrix() const { return m_InverseAbsoluteView; }

    // The vector from the eye point to the position (sector arithmetic).
    Vector3 GetVectorFromEye(const GalaxyPosition& position) const;
    Matrix44 GetCameraRelativeWorldTransform(const GalaxyBasis& basis) const;
    Matrix44 GetCameraRelativeTransform(const GalaxyBasis& basis) const;

    bool IsInFrontOfNearPlane(const GalaxyPosition& position) const;
    bool ProjectToScreen(const Vector3& fromEye, Point& point, float* depth = nullptr) const;
    bool ProjectToScreen(const GalaxyPosition& position, Point& point, float* depth = nullptr) const;
    bool ProjectToScreenExact(const GalaxyPosition& position, float& x, float& y) const;
    GalaxyPosition ScreenToGalaxyPosition(const Point& screenPoint) const;
    bool GetProjectedSize(const GalaxyPosition& position, float radius, int& size) const;

    // The star of the galaxy nearest the eye point (the first of equals), or null.
    Entity* GetNearestStar(const Galaxy* galaxy) const;

    // Chooses the next free "HighRes%05d.bmp" of the screenshot folder and renders the tiles
    // of the projection. Without a device nothing is written; returns the chosen path.
    std::u16string TakeHighResScreenShot();
    // The run's screenshot counter (the next search starts here).
    static int GetHighResScreenShotCounter();
    static void SetHighResScreenShotCounter(int counter);

    // Tiling of the projection: tile (column, row) of count x count fills the viewport.
    void SetTiling(bool active, int column, int row, int count);
    bool IsTiling() const { return m_IsTiling; }

    bool IsRenderingShadowMap() const { return m_IsRenderingShadowMap; }
    void SetRenderingShadowMap(bool rendering) { m_IsRenderingShadowMap = rendering; }

    // Reads "Basis" straight into the basis (the matrices stay until the next SetBasis).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

private:
    void UpdateViewMatrices();
    void UpdateProjectionMatrix();

    bool m_IsTiling = false;
    int32_t m_TileColumn = 0;
    int32_t m_TileRow = 0;
    int32_t m_TileCount = 0;
    GalaxyBasis m_Basis;
    GalaxyFrustrum m_Frustrum;
    float m_FieldOfView = 0.0f;
    float m_NearPlane = 0.0f;
    float m_FarPlane = 0.0f;
    float m_OrthographicWidth = 0.0f;
    float m_OrthographicHeight = 0.0f;
    Direct3D::Viewport m_Viewport;
    Matrix44 m_View;
    Matrix44 m_Projection;
    Matrix44 m_ViewProjection;
    Matrix33 m_InverseOrientation;
    Matrix44 m_AbsoluteView;
    Matrix44 m_InverseAbsoluteView;
    bool m_IsRenderingShadowMap = false;
};

}  // namespace Zorv
