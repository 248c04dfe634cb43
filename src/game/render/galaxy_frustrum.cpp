/*
 * Rebuilds the camera's view volume from values read back through m_pCamera, so the camera has to
 * store its new viewport, lens or box size before it calls either update. Both updates work out
 * the half sizes of the far and near rectangles and leave corners, planes and sphere to Build.
 */
#include "game/render/galaxy_frustrum.h"

#include "engine/debug/assert.h"
#include <cmath>

#include "engine/math/math.h"
#include "game/render/galaxy_camera.h"

namespace Zorv {

void GalaxyFrustrum::Update() {
    ZV_ASSERT_MSG(m_pCamera != nullptr, u"m_pCamera != NULL");
    if (m_pCamera == nullptr) return;
    const Direct3D::Viewport& viewport = m_pCamera->GetViewport();
    if (viewport.Height == 0) return;
    const float aspect = static_cast<float>(viewport.Width) / static_cast<float>(viewport.Height);
    // With a 90-degree field of view t is 1, so a 1600 x 800 viewport and a far plane at 100 give
    // far half sizes of 200 x 100.
    const float t = std::tan(m_pCamera->GetFieldOfView() * 0.5f);
    const float farHalfHeight = m_pCamera->GetFarPlane() * t;
    const float nearHalfHeight = m_pCamera->GetNearPlane() * t;
    Build(farHalfHeight * aspect, farHalfHeight, nearHalfHeight * aspect, nearHalfHeight, m_pCamera->GetNearPlane(),
          m_pCamera->GetFarPlane());
}

void GalaxyFrustrum::UpdateOrthographic() {
    ZV_ASSERT_MSG(m_pCamera != nullptr, u"m_pCamera != NULL");
    if (m_pCamera == nullptr) return;
    if (m_pCamera->GetViewport().Height == 0) return;
    const float halfWidth = m_pCamera->GetOrthographicWidth() * 0.5f;
    const float halfHeight = m_pCamera->GetOrthographicHeight() * 0.5f;
    Build(halfWidth, halfHeight, halfWidth, halfHeight, m_pCamera->GetNearPlane(), m_pCamera->GetFarPlane());
}

void GalaxyFrustrum::Build(float fw, float fh, float nw, float nh, float nearPlane, float farPlane) {
    m_Corners[FarTopLeft] = {-fw, fh, farPlane};
    m_Corners[FarTopRight] = {fw, fh, farPlane};
    m_Corners[FarBottomLeft] = {-fw, -fh, farPlane};
    m_Corners[FarBottomRight] = {fw, -fh, farPlane};
    m_Corners[NearTopLeft] = {-nw, nh, nearPlane};
    m_Corners[NearTopRight] = {nw, nh, nearPlane};
    m_Corners[NearBottomLeft] = {-nw, -nh, nearPlane};
    m_Corners[NearBottomRight] = {nw, -nh, nearPlane};
    const Vector3& c0 = m_Corners[FarTopLeft];
    const Vector3& c1 = m_Corners[FarTopRight];
    const Vector3& c2 = m_Corners[FarBottomLeft];
    const Vector3& c3 = m_Corners[FarBottomRight];
    // Normalize leaves a vector of length 0.01 or less zero (a degenerate projection).
    m_Planes[Top].normal = Vector3::Cross(c0, c1).Normalize();
    // The order within each pair turns the normal outwards, so points inside lie on the negative
    // side of all four planes; swapping a pair would flip its plane.
    m_Planes[Bottom].normal = Vector3::Cross(c3, c2).Normalize();
    m_Planes[Right].normal = Vector3::Cross(c1, c3).Normalize();
    m_Planes[Left].normal = Vector3::Cross(c2, c0).Normalize();
    for (Plane& plane : m_Planes) plane.distance = -Vector3::Dot(plane.normal, Vector3{});
    // Centred halfway to the far plane and reaching its corners: half sizes 4 x 3 with the far
    // plane at 24 give centre z 12 and radius 13.
    m_Sphere.Position = {(c0.x + c1.x) / 2.0f, (c2.y + c0.y) / 2.0f, farPlane * 0.5f};
    m_Sphere.Radius = (c0 - m_Sphere.Position).GetLength();
}

}  // namespace Zorv
