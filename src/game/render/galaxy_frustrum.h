// The view volume of a galaxy camera in camera space (eye at the origin, x right, y up, z
// forward): four side planes through the eye, the far and near rectangles' corners and a
// bounding sphere. It depends only on the projection and the viewport's aspect, so the camera
// rebuilds it when either changes, never when it moves.
#pragma once

#include "engine/math/primitives.h"
#include "engine/math/vector.h"

namespace Zorv {

class GalaxyCamera;

class GalaxyFrustrum {
public:
    enum PlaneIndex { Top = 0, Bottom = 1, Right = 2, Left = 3, NumPlanes = 4 };
    // Far rectangle first, then near; each top-left, top-right, bottom-left, bottom-right.
    enum CornerIndex {
        FarTopLeft = 0,
        FarTopRight,
        FarBottomLeft,
        FarBottomRight,
        NearTopLeft,
        NearTopRight,
        NearBottomLeft,
        NearBottomRight,
        NumCorners
    };

    struct Plane {
        Vector3 normal;
        float distance = 0.0f;
    };

    GalaxyFrustrum() = default;
    GalaxyFrustrum(const GalaxyFrustrum&) = delete;
    GalaxyFrustrum& operator=(const GalaxyFrustrum&) = delete;
    virtual ~GalaxyFrustrum() { m_pCamera = nullptr; }

    // The volume of the camera's perspective projection; a zero viewport height keeps it.
    void Update();
    // The box of the camera's orthographic width and height.
    void UpdateOrthographic();

    const Plane& GetPlane(int index) const { return m_Planes[index]; }
    const Vector3& GetCorner(int index) const { return m_Corners[index]; }
    const Sphere& GetSphere() const { return m_Sphere; }

private:
    friend class GalaxyCamera;
    void Build(float farHalfWidth, float farHalfHeight, float nearHalfWidth, float nearHalfHeight, float nearPlane,
               float farPlane);

    GalaxyCamera* m_pCamera = nullptr;
    Plane m_Planes[NumPlanes];
    Vector3 m_Corners[NumCorners];
    Sphere m_Sphere;
};

}  // namespace Zorv
