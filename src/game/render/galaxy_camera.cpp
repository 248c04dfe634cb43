/*
 * Keeps the eye's basis, the viewport and the lens values, and derives from them the matrices that
 * place, project and unproject things. SetBasis rebuilds the view side; SetViewport, SetProjection
 * and SetOrthographic rebuild the frustrum and the projection. Both sides end by multiplying
 * m_View and m_Projection into m_ViewProjection, which holds no eye translation, so whatever goes
 * through it must first become a vector from the eye. The HUD source and the screenshot counter
 * are shared by all cameras.
 */
#include "game/render/galaxy_camera.h"

#include <cfloat>
#include <cmath>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/math/math.h"
#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

namespace {

// Borrowed, not owned: a source has to outlive its use here or be replaced by null, as
// ProjectToScreen calls through this pointer.
const IHUDArea* g_HUDAreaSource = nullptr;
// Lives for the whole run: the next high-resolution screenshot searches from here.
int g_HighResScreenShotCounter = 0;

Vector3 Row(const Matrix33& m, int row) { return m.GetRow(row); }

}  // namespace

void SetHUDAreaSource(const IHUDArea* source) { g_HUDAreaSource = source; }
const IHUDArea* GetHUDAreaSource() { return g_HUDAreaSource; }

GalaxyCamera::GalaxyCamera() {
    ZV_ASSERT_MSG(m_Frustrum.m_pCamera == nullptr, u"m_pCamera == NULL");
    // Has to be set before SetViewport below, whose frustrum update reads the viewport and field
    // of view through it. It stays valid because a camera can't be copied.
    m_Frustrum.m_pCamera = this;
    m_Frustrum.m_Sphere.Position = {-1.0f, -1.0f, -1.0f};
    m_Frustrum.m_Sphere.Radius = -1.0f;
    SetBasis(GalaxyBasis());
    SetViewport(Direct3D::Viewport());
}

void GalaxyCamera::SetBasis(const GalaxyBasis& basis) {
    m_Basis.SetPosition(basis.Pos);
    m_Basis.Rot = basis.Rot;
    UpdateViewMatrices();
    m_InverseOrientation = m_Basis.Rot.GetInverse();
    const Matrix33& r = m_Basis.Rot;
    const Vector3 p = GalaxyPosition().GetAbsoluteVectorTo(m_Basis.Pos);
    // The inverse maps v to v * r + p. The translation is applied first here, so it is given along
    // the camera's axes, and the rotation then turns it back into p; this needs orthonormal rows.
    Matrix44 translation = Matrix44::Identity();
    translation.At(3, 0) = Vector3::Dot(Row(r, 0), p);
    translation.At(3, 1) = Vector3::Dot(Row(r, 1), p);
    translation.At(3, 2) = Vector3::Dot(Row(r, 2), p);
    Matrix44 viewTransposed;
    viewTransposed.SetRotation(r);
    m_InverseAbsoluteView = translation * viewTransposed;
}

// Transposing the orientation inverts it as long as its rows are orthonormal. m_View keeps only
// this rotation, while m_AbsoluteView also moves the eye to the origin. With an unrotated eye at
// (0, 0, 10), row 3 becomes (0, 0, -10) and a point at z 25 gets view depth 15.
void GalaxyCamera::UpdateViewMatrices() {
    const Matrix33& r = m_Basis.Rot;
    const Vector3 p = GalaxyPosition().GetAbsoluteVectorTo(m_Basis.Pos);
    m_View = Matrix44();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m_View.At(i, j) = r.At(j, i);
    }
    m_View.At(3, 3) = 1.0f;
    m_AbsoluteView = m_View;
    m_AbsoluteView.At(3, 0) = -Vector3::Dot(Row(r, 0), p);
    m_AbsoluteView.At(3, 1) = -Vector3::Dot(Row(r, 1), p);
    m_AbsoluteView.At(3, 2) = -Vector3::Dot(Row(r, 2), p);
    m_ViewProjection = m_View * m_Projection;
}

// With valid lens values this rebuilds the perspective matrix and so replaces an orthographic one:
// set the viewport first, then call SetOrthographic.
void GalaxyCamera::SetViewport(const Direct3D::Viewport& viewport) {
    m_Viewport = viewport;
    m_Frustrum.Update();
    UpdateProjectionMatrix();
}

void GalaxyCamera::SetProjection(float fieldOfView, float nearPlane, float farPlane) {
    ZV_ASSERT_MSG(farPlane > nearPlane, u"farPlane > nearPlane");
    // A volume without depth would divide by zero: the previous projection stays.
    if (!(farPlane > nearPlane)) return;
    m_FieldOfView = fieldOfView;
    m_NearPlane = nearPlane;
    m_FarPlane = farPlane;
    m_Frustrum.Update();
    UpdateProjectionMatrix();
}

void GalaxyCamera::SetOrthographic(float width, float height, float nearPlane, float farPlane) {
    m_OrthographicWidth = width;
    m_OrthographicHeight = height;
    m_NearPlane = nearPlane;
    m_FarPlane = farPlane;
    m_Frustrum.UpdateOrthographic();
    m_Projection = Matrix44();
    if (width != 0.0f && height != 0.0f && farPlane != nearPlane) {
        m_Projection.At(0, 0) = 2.0f / width;
        m_Projection.At(1, 1) = 2.0f / height;
        // Depth runs linearly from 0 at the near plane to 1 at the far plane: with planes 10 and
        // 110, z 60 gives 60 / 100 - 10 / 100 = 0.5.
        m_Projection.At(2, 2) = 1.0f / (farPlane - nearPlane);
        m_Projection.At(3, 2) = -nearPlane / (farPlane - nearPlane);
        m_Projection.At(3, 3) = 1.0f;
    }
    m_ViewProjection = m_View * m_Projection;
}

void GalaxyCamera::UpdateProjectionMatrix() {
    // Without a height there is no aspect, so the old projection stays and only the product at the
    // end is renewed.
    if (m_Viewport.Height != 0) {
        ZV_ASSERT_MSG(m_FieldOfView > 0.f, u"m_FieldOfView > 0.f");
        ZV_ASSERT_MSG(m_NearPlane > 0.f, u"m_NearPlane > 0.f");
        ZV_ASSERT_MSG(m_FarPlane > m_NearPlane, u"m_FarPlane > m_NearPlane");
        if (m_FieldOfView > 0.0f && m_FarPlane > m_NearPlane) {
            const float aspect = static_cast<float>(m_Viewport.Width) / static_cast<float>(m_Viewport.Height);
            const float yScale = 1.0f / std::tan(m_FieldOfView / 2.0f);
            const float xScale = yScale / aspect;
            m_Projection = Matrix44();
            m_Projection.At(0, 0) = xScale;
            m_Projection.At(1, 1) = yScale;
            m_Projection.At(2, 2) = m_FarPlane / (m_FarPlane - m_NearPlane);
            m_Projection.At(2, 3) = 1.0f;
            m_Projection.At(3, 2) = -m_NearPlane * m_FarPlane / (m_FarPlane - m_NearPlane);
            if (m_IsTiling) {
                // Enlarges the picture n times and shifts the wanted tile into the range -1 to 1.
                // The shift sits in row 2 so that it is multiplied by the view depth, which the
                // division by w takes out again. With n = 2, column 0 gives x' = 2x + 1, so the
                // left half, -1 to 0, fills the width; row 0 is the top one.
                const float n = static_cast<float>(m_TileCount);
                m_Projection.At(0, 0) *= n;
                m_Projection.At(1, 1) *= n;
                m_Projection.At(2, 0) = (n - 1.0f) - 2.0f * static_cast<float>(m_TileColumn);
                m_Projection.At(2, 1) = -((n - 1.0f) - 2.0f * static_cast<float>(m_TileRow));
            }
        }
    }
    m_ViewProjection = m_View * m_Projection;
}

// Only stores the tile; the matrices change at the next UpdateProjectionMatrix.
void GalaxyCamera::SetTiling(bool active, int column, int row, int count) {
    m_IsTiling = active;
    m_TileColumn = column;
    m_TileRow = row;
    m_TileCount = count;
}

Vector3 GalaxyCamera::GetVectorFromEye(const GalaxyPosition& position) const {
    return m_Basis.Pos.GetAbsoluteVectorTo(position);
}

Matrix44 GalaxyCamera::GetCameraRelativeWorldTransform(const GalaxyBasis& basis) const {
    Matrix44 world;
    world.SetRotationAndTranslation(basis.Rot, GetVectorFromEye(basis.Pos));
    return world;
}

Matrix44 GalaxyCamera::GetCameraRelativeTransform(const GalaxyBasis& basis) const {
    return GetCameraRelativeWorldTransform(basis) * m_ViewProjection;
}

// Compares the depth along the forward axis, not the distance; a point exactly on the plane fails.
bool GalaxyCamera::IsInFrontOfNearPlane(const GalaxyPosition& position) const {
    return Vector3::Dot(GetVectorFromEye(position), GetForward()) > m_NearPlane;
}

namespace {

// The clip-space image of a vector from the eye; false when its w is not positive.
bool ToViewportFloats(const Matrix44& viewProjection, const Direct3D::Viewport& viewport, const Vector3& fromEye,
                      float& x, float& y, float& z) {
    const Vector3 v = fromEye;
    const float cx = v.x * viewProjection.m[0] + v.y * viewProjection.m[4] + v.z * viewProjection.m[8] + viewProjection.m[12];
    const float cy = v.x * viewProjection.m[1] + v.y * viewProjection.m[5] + v.z * viewProjection.m[9] + viewProjection.m[13];
    const float cz = v.x * viewProjection.m[2] + v.y * viewProjection.m[6] + v.z * viewProjection.m[10] + viewProjection.m[14];
    const float cw = v.x * viewProjection.m[3] + v.y * viewProjection.m[7] + v.z * viewProjection.m[11] + viewProjection.m[15];
    if (!(cw != 0.0f)) return false;
    const float nx = cx / cw;
    const float ny = cy / cw;
    const float nz = cz / cw;
    // Maps -1 to 1 onto the viewport and flips y: for 800 x 600 at the origin, (0.5, 0.5) lands on
    // x 600, y 150.
    x = static_cast<float>(viewport.X) + (nx + 1.0f) * 0.5f * static_cast<float>(viewport.Width);
    y = static_cast<float>(viewport.Y) + (1.0f - ny) * 0.5f * static_cast<float>(viewport.Height);
    z = viewport.MinZ + nz * (viewport.MaxZ - viewport.MinZ);
    return true;
}

}  // namespace

bool GalaxyCamera::ProjectToScreen(const Vector3& fromEye, Point& point, float* depth) const {
    // Points behind the eye have a negative w, and the division would mirror them into the
    // picture, so they are turned away first. On a false return point and depth stay untouched.
    if (!(Vector3::Dot(fromEye, GetForward()) > 0.0f)) return false;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (!ToViewportFloats(m_ViewProjection, m_Viewport, fromEye, x, y, z)) return false;
    // Floor, unlike truncation, keeps positions just outside the screen apart from pixel 0: -0.4
    // becomes -1.
    Point p{Math::FloorToInt(x), Math::FloorToInt(y)};
    Rectangle area;
    if (g_HUDAreaSource != nullptr && g_HUDAreaSource->GetHUDArea(area)) {
        const Point centre{area.left + (area.right - area.left) / 2, area.top + (area.bottom - area.top) / 2};
        // Each axis is tested on its own: with the centre at (960, 540), (958, 542) snaps and
        // (957, 540) does not.
        if (std::abs(p.x - centre.x) <= 2 && std::abs(p.y - centre.y) <= 2) p = centre;
    }
    point = p;
    if (depth != nullptr) *depth = z;
    return true;
}

bool GalaxyCamera::ProjectToScreen(const GalaxyPosition& position, Point& point, float* depth) const {
    return ProjectToScreen(GetVectorFromEye(position), point, depth);
}

// Gives the position without rounding or snapping; on failure both outputs are zeroed.
bool GalaxyCamera::ProjectToScreenExact(const GalaxyPosition& position, float& x, float& y) const {
    const Vector3 fromEye = GetVectorFromEye(position);
    float z = 0.0f;
    if (!(Vector3::Dot(fromEye, GetForward()) > 0.0f) || !ToViewportFloats(m_ViewProjection, m_Viewport, fromEye, x, y, z)) {
        x = 0.0f;
        y = 0.0f;
        return false;
    }
    return true;
}

// Runs the viewport mapping backwards, pixel x 600 of 800 giving 0.5 again, and adds the
// unprojected vector to the eye. An empty viewport or a result that is not finite returns the eye
// position itself, so a caller that derives a direction must expect a zero vector.
GalaxyPosition GalaxyCamera::ScreenToGalaxyPosition(const Point& screenPoint) const {
    GalaxyPosition result = m_Basis.Pos;
    if (m_Viewport.Width == 0 || m_Viewport.Height == 0) return result;
    const float nx = (static_cast<float>(screenPoint.x) - static_cast<float>(m_Viewport.X)) /
                         static_cast<float>(m_Viewport.Width) * 2.0f - 1.0f;
    const float ny = 1.0f - (static_cast<float>(screenPoint.y) - static_cast<float>(m_Viewport.Y)) /
                                static_cast<float>(m_Viewport.Height) * 2.0f;
    // Unprojected at the near plane (clip depth 0): only the direction from the eye counts.
    Matrix44 inverse;
    inverse.SetInverse(m_ViewProjection);
    Vector3 v{nx, ny, 0.0f};
    v.TransformCoord(inverse, true);
    if (!v.IsFinite()) return result;
    result += v;
    return result;
}

// Projects both ends of a diameter along the camera's up axis and takes their distance in whole
// pixel rows: 200 and 260 give 60. size is written even on false, with a default point in place of
// a failed end, so test the result first.
bool GalaxyCamera::GetProjectedSize(const GalaxyPosition& position, float radius, int& size) const {
    const Vector3 fromEye = GetVectorFromEye(position);
    const Vector3 up = GetUp() * radius;
    Point above, below;
    const bool aboveOk = ProjectToScreen(fromEye + up, above);
    const bool belowOk = ProjectToScreen(fromEye - up, below);
    if (!aboveOk) above = Point{};
    if (!belowOk) below = Point{};
    size = std::abs(above.y - below.y);
    return aboveOk && belowOk;
}

Entity* GalaxyCamera::GetNearestStar(const Galaxy* galaxy) const {
    if (galaxy == nullptr) return nullptr;
    Entity* nearest = nullptr;
    float best = FLT_MAX;
    for (Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) {
        const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        if (spatial == nullptr) continue;
        // Squared lengths order the stars just as lengths would, without a root.
        const float distanceSquared = GetVectorFromEye(spatial->basis.Pos).GetLengthSquared();
        if (distanceSquared < best) {
            best = distanceSquared;
            nearest = star;
        }
    }
    return nearest;
}

int GalaxyCamera::GetHighResScreenShotCounter() { return g_HighResScreenShotCounter; }
void GalaxyCamera::SetHighResScreenShotCounter(int counter) { g_HighResScreenShotCounter = counter; }

std::u16string GalaxyCamera::TakeHighResScreenShot() {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::ScreenShot);
    FixedString<260> path;
    // Bounded: a folder holding every name would otherwise keep the search going forever.
    for (int tries = 0; tries < 100000; ++tries) {
        // The counter moves past names already on disk: starting at 0 with 0 and 1 taken,
        // HighRes00002 is chosen.
        FixedString<32> name;
        name.Format(u"HighRes%05d", g_HighResScreenShotCounter);
        FileSystem::MakePath(path.GetBuffer(), u"", folder.CStr(), name.CStr(), u".bmp");
        if (!FileSystem::Exists(path.CStr())) break;
        ++g_HighResScreenShotCounter;
    }
    // Steps past the chosen name, so the next call starts its search behind it.
    ++g_HighResScreenShotCounter;
    const int count = g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetInt(kTiledScreenShotSizeSetting) : 5;
    // The tiles' frames and the image are device work; without tiles nothing is written.
    for (int column = 0; column < count; ++column) {
        for (int row = 0; row < count; ++row) {
            SetTiling(true, column, row, count);
            UpdateProjectionMatrix();
        }
    }
    // Without this reset and rebuild the view would stay enlarged on the last tile.
    SetTiling(false, 0, 0, 0);
    UpdateProjectionMatrix();
    return path.CStr();
}

void GalaxyCamera::ReadContents(Archive& archive) { archive.ReadObject(u"Basis", m_Basis); }

void GalaxyCamera::WriteContents(Archive& archive) { archive.WriteObject(u"Basis", m_Basis); }

}  // namespace Zorv
