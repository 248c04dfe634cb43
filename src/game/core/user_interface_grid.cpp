// The height of the cursor above a point of an entity's plane, which the grid's height drag
// reads.
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/math.h"
#include "engine/window/window_services.h"
#include "game/core/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/render/camera_system.h"

namespace Zorv {

bool UserInterface::GetCursorHeightAboveEntity(float& outHeight, Entity* entity, const Vector3& anchorOffset,
                                               float height, float maxHeight) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render == nullptr) return false;
    ZV_ASSERT_MSG(g_CameraSystem.IsCameraEnabled(0), u"IsCameraEnabled( cameraID )");
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const GalaxyPosition& eye = camera.GetPosition();
    const GalaxyPosition cursorPoint = camera.ScreenToGalaxyPosition(WindowServices::GetCursorPosition());
    const Vector3 direction = eye.GetVectorTo(cursorPoint).GetNormalized();
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    const Vector3 up = basis.Rot.GetUp();
    // The plane through the anchor, raised by the height, that faces the camera.
    GalaxyPosition anchor = basis.Pos;
    anchor += anchorOffset;
    anchor += up * height;
    const Vector3 q = eye.GetVectorTo(anchor);
    const Vector3 normal = camera.GetForward().GetNormalized();
    const float c = -Vector3::Dot(q, normal);
    const float denominator = -Vector3::Dot(direction, normal);
    if (Math::Abs(denominator) < 0.0001f) return false;
    const float t = c / denominator;
    if (!(t >= 0.0f)) return false;
    GalaxyPosition hit = eye;
    hit += direction * t;
    const Vector3 v = anchor.GetVectorTo(hit);
    const float upLength = up.GetLength();
    ZV_ASSERT_MSG(!Math::IsNear(upLength, 0.0f, 0.01f), u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
    if (Math::IsNear(upLength, 0.0f, 0.01f)) return false;
    // The part of v along the up axis: its signed length, at most maxHeight in size.
    const Vector3 along = up * (Vector3::Dot(v, up) / Vector3::Dot(up, up));
    const float s = Vector3::Dot(up, along);
    outHeight = Math::Sign(s) * std::min(maxHeight, along.GetLength());
    return true;
}

}  // namespace Zorv
