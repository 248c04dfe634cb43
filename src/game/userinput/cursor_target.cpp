/*
 * Resolves what the cursor aims at to a galaxy position: the target's own position, plus an offset
 * in its grid plane whose height is measured along the target's up axis.
 */
#include "game/userinput/cursor_target.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

Vector3 CursorTarget::GetOffset() const {
    Vector3 up;
    const IRender* render = m_pTarget != nullptr ? m_pTarget->GetIRenderPtr() : nullptr;
    const ISpatial* spatial = m_pTarget != nullptr ? m_pTarget->GetISpatialPtr() : nullptr;
    // As the main view draws the target this frame; before any frame, where it stands.
    if (render != nullptr && render->IsRenderBasisValid(0)) {
        up = render->GetBasisForCamera(0).Rot.GetUp();
    } else if (spatial != nullptr) {
        up = spatial->basis.Rot.GetUp();
    }
    // A point (10, 0, 5) with up (0, 1, 0) and a height of 3 gives (10, 3, 5).
    return m_Point + up * m_ZOffset;
}

GalaxyPosition CursorTarget::GetGalaxyPosition() const {
    const ISpatial* spatial = m_pTarget != nullptr ? m_pTarget->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return GalaxyPosition();
    GalaxyPosition position = spatial->basis.Pos;
    if (m_HasPoint) position += GetOffset();
    return position;
}

}  // namespace Zorv
