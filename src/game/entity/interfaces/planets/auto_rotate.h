// The turning part of fixed structures (starbases and planet modules): turns the structure
// towards a wanted facing at a limited angular speed, towards or away from its orbit body or
// towards a target position, and spins it about its forward axis when its definition says so.
// A shield-generator module faces the other way of what it is asked. The orientation is the
// one of the structure's spatial part.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"
#include "engine/sound/sound_instance_handle.h"

namespace Zorv {

class Entity;
class IAutoRotateDef;

class IAutoRotate {
public:
    // The rotate sound is the definition's "rotateSoundName" (none when it is empty).
    explicit IAutoRotate(Entity* owner_ = nullptr, const IAutoRotateDef* definition_ = nullptr);
    // A rotate sound still playing stops with the structure.
    virtual ~IAutoRotate() = default;
    IAutoRotate(const IAutoRotate&) = delete;
    IAutoRotate& operator=(const IAutoRotate&) = delete;

    // Turns the owner's orientation towards the one looking along the direction with the up
    // vector by at most angularSpeed × elapsed radians, re-orthonormalised; true when the
    // turn is complete.
    bool RotateTowards(const Vector3& direction, const Vector3& up, float elapsedSeconds, float angularSpeed);
    // The direction from the owner to the target position, the owner's up.
    bool RotateTowardsPosition(const GalaxyPosition& target, float elapsedSeconds, float angularSpeed);
    // Towards or away from the orbit body as the definition's facing rule says (nothing for
    // None), with the definition's speed. The rotator must be the owner of this part.
    void UpdateFacing(Entity* rotator, const Entity* orbitBody, float elapsedSeconds);
    // One step of the constant spin about the forward axis.
    void SpinAboutForward(float elapsedSeconds);

    // Whether the last turn was still going on (the rotate sound plays at the structure while
    // it is, and stops once a turn is complete).
    bool IsTurning() const { return m_IsTurning; }
    const SoundInstanceHandle& GetRotateSound() const { return m_RotateSound; }
    const IAutoRotateDef* GetAutoRotateDef() const { return definition; }

private:
    Entity* owner;
    const IAutoRotateDef* definition;
    bool m_IsTurning = false;
    SoundInstanceHandle m_RotateSound;
};

}  // namespace Zorv
