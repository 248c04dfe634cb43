/*
 * Turns a structure step by step by rewriting the rotation of its owner's spatial part.
 * UpdateFacing and RotateTowardsPosition work out a direction and hand it, with the owner's
 * present up vector, to RotateTowards, which makes the limited step and keeps the turning flag and
 * the sound in line with it. SpinAboutForward writes the rotation directly and leaves flag and
 * sound alone. A turn advances by one step per call, so it has to be called again until it is
 * complete.
 */
#include "game/entity/interfaces/planets/auto_rotate.h"

#include "engine/debug/assert.h"
#include "engine/math/matrix.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/auto_rotate_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/entity_sounds.h"

namespace Zorv {

IAutoRotate::IAutoRotate(Entity* owner_, const IAutoRotateDef* definition_) : owner(owner_), definition(definition_) {
    if (definition != nullptr && definition->rotateSoundName.CStr()[0] != 0) {
        m_RotateSound.SetSound(SoundID(definition->rotateSoundName.CStr()));
    }
}

bool IAutoRotate::RotateTowards(const Vector3& direction, const Vector3& up, float elapsed, float angularSpeed) {
    ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    // With nothing to turn the answer is "complete", so a caller that waits for the end of the
    // turn is not held up.
    if (spatial == nullptr) return true;
    Vector3 wanted = direction;
    // Every facing request passes through here, so the reversal is made once. For a shield
    // generator set to AwayFromOrbitBody the two negations cancel and it ends up facing the body.
    if (IPlanetModule::IsPlanetModuleOfRole(owner, PlanetModuleRoleType::SHIELDGENERATOR)) wanted = -wanted;
    Matrix33 target;
    target.SetOrientation(wanted, up);
    Matrix33 current = spatial->basis.Rot;
    // The step is capped: at 0.5 radians per second and 0.1 seconds elapsed it is at most 0.05
    // radians, so a turn of 1 radian takes about 20 calls.
    const bool reached = current.RotateTowards(target, angularSpeed * elapsed);
    // Each step starts from the stored result of the last one, so rounding errors would build up
    // and skew the matrix if it were not straightened here.
    current.Orthonormalize();
    spatial->basis.Rot = current;
    m_IsTurning = !reached;
    // The rotate sound plays at the structure while it turns.
    if (reached) {
        m_RotateSound.Stop();
    } else {
        KeepSoundPlayingAtEntity(m_RotateSound, owner, GalaxyPositionOffset());
    }
    return reached;
}

bool IAutoRotate::RotateTowardsPosition(const GalaxyPosition& target, float elapsed, float angularSpeed) {
    const ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return true;
    const Vector3 direction = spatial->basis.Pos.GetVectorTo(target);
    return RotateTowards(direction, spatial->basis.Rot.GetUp(), elapsed, angularSpeed);
}

void IAutoRotate::UpdateFacing(Entity* rotator, const Entity* orbitBody, float elapsed) {
    ZV_ASSERT_MSG(rotator != nullptr && rotator->GetIAutoRotatePtr() == this, u"rotator->GetIAutoRotatePtr() == this");
    // Leaving here touches neither the orientation nor the turning flag and sound of an earlier
    // turn.
    if (definition == nullptr || definition->rotateFacingType == AutoRotateFacingType::None) return;
    const ISpatial* self = rotator != nullptr ? rotator->GetISpatialPtr() : nullptr;
    const ISpatial* body = orbitBody != nullptr ? orbitBody->GetISpatialPtr() : nullptr;
    if (self == nullptr || body == nullptr) return;
    Vector3 direction;
    if (definition->rotateFacingType == AutoRotateFacingType::TowardsOrbitBody) {
        direction = self->basis.Pos.GetVectorTo(body->basis.Pos);
    } else if (definition->rotateFacingType == AutoRotateFacingType::AwayFromOrbitBody) {
        direction = -self->basis.Pos.GetVectorTo(body->basis.Pos);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    RotateTowards(direction, self->basis.Rot.GetUp(), elapsed, definition->angularSpeed);
}

void IAutoRotate::SpinAboutForward(float elapsed) {
    ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    if (spatial == nullptr || definition == nullptr) return;
    Matrix33 spin;
    spin.SetRotationAxisAngle(spatial->basis.Rot.GetForward(), definition->angularSpeed * elapsed);
    Matrix33 turned = spatial->basis.Rot * spin;
    // As in RotateTowards, the result feeds the next step, and a constant spin has no end at which
    // errors would stop growing.
    turned.Orthonormalize();
    spatial->basis.Rot = turned;
}

}  // namespace Zorv
