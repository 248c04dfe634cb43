// Projectiles as travelling particle simulations: a linear path flies straight at constant
// speed to a fixed end position; a missile leaves its launcher, flies straight for a
// distance, homes on its target at a limited turn rate and after a time flies straight at it.
#pragma once

#include "engine/time/time_system.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/effect_bases.h"
#include "game/render/particle/particle_records.h"

namespace Zorv {

class Entity;
class ParticleSimulationDefinitionRef;

class LinearPathEffect : public EffectWithStartDelay,
                         public EffectChild,
                         public EffectParent,
                         public EffectWithReference {
public:
    // Initialize copies this struct but not what its pointers lead to: the definition must live
    // until Start reads it, and the entities for as long as the effect runs.
    struct Params {
        const ParticleSimulationDefinitionRef* definition = nullptr;
        Entity* sourceEntity = nullptr;
        Entity* targetEntity = nullptr;
        GalaxyPositionOffset startOffset;
        GalaxyPosition endPosition;
        GalaxyOrientation orientation;
        // Has to be set above zero, because the default of -1 gives a negative step, which never
        // reaches the end.
        float speed = -1.0f;
        bool startAtSource = true;
    };

    // Holds the moving state of the path and reads the parameters back through m_pOwner, so it
    // must not outlive the effect that contains it.
    class Controller : public ParticleSimulationController {
    public:
        explicit Controller(LinearPathEffect* owner) : m_pOwner(owner) {}
        ~Controller() override;
        bool GetBasis(GalaxyBasis& basis) override;
        Entity* GetStar() override;
        void Update(float dt);

        LinearPathEffect* m_pOwner;
        GalaxyBasis m_CurrentBasis;
        // Set by the first update after the start, which fixes the starting point and the
        // rotation.
        bool m_IsPlaced = false;
        bool m_IsFinished = false;
    };

    static constexpr bool kHasVisibilityTest = true;
    // The source entity, or else the target, was seen by the camera in the current frame.
    static bool IsVisibleInCamera(int camera, const Entity* source, const Entity* target);
    static bool IsVisibleInCamera(const Params& params, int camera) {
        return IsVisibleInCamera(camera, params.sourceEntity, params.targetEntity);
    }

    LinearPathEffect() : m_Controller(this) {}

    void Start() override;
    // The path's axes and its line for camera 0, as debug lines.
    void RenderDebug();

    void Initialize(EffectParent*, const Params& params) { m_Params = params; }
    void UpdateStep(float dt) { m_Controller.Update(dt); }
    bool IsDone() const { return m_Controller.m_IsFinished; }
    void RenderStep() {}
    // Both ends are tested, so a caller can find the effects that still hold a pointer to an
    // entity.
    bool RefersTo(const Entity* entity) const {
        return m_Params.sourceEntity == entity || m_Params.targetEntity == entity;
    }

    const Params& GetParams() const { return m_Params; }
    const Controller& GetController() const { return m_Controller; }

private:
    // Built before m_Params, so its constructor may store the owner's pointer but not read the
    // parameters through it.
    Controller m_Controller;
    Params m_Params;
};

class MissileEffect : public EffectWithStartDelay, public EffectChild, public EffectParent, public EffectWithReference {
public:
    struct Params {
        const ParticleSimulationDefinitionRef* definition = nullptr;
        Entity* sourceEntity = nullptr;
        Entity* targetEntity = nullptr;
        GalaxyPositionOffset launchOffset;
        GalaxyOrientation launchOrientation;
        GalaxyPositionOffset targetOffset;
        // Distance from the launch point, not from the target, beyond which homing begins.
        float startTurningDistance = -1.0f;
        float slowTurnRate = -1.0f;
        // Upper limit of the homing leg, after which the missile flies straight at its target; a
        // negative value ends homing after a single update.
        float maxSlowTurnTime = -1.0f;
        float travelSpeed = -1.0f;
    };

    // The states advance in this order, but Launch can go directly to Homing, and Homing directly
    // to Arrived.
    enum State : int { Launch = 0, Straight = 1, Homing = 2, Direct = 3, Arrived = 4 };

    class Controller : public ParticleSimulationController {
    public:
        explicit Controller(MissileEffect* owner) : m_pOwner(owner) {}
        ~Controller() override;
        bool GetBasis(GalaxyBasis& basis) override;
        Entity* GetStar() override;
        void Update(float dt);

        MissileEffect* m_pOwner;
        GalaxyBasis m_CurrentBasis;
        // Where the missile left its launcher, kept so that the length of the straight leg can be
        // measured against it.
        GalaxyBasis m_LaunchBasis;
        int m_State = Launch;
        Timer<0> m_HomingTimer;
    };

    static constexpr bool kHasVisibilityTest = true;
    static bool IsVisibleInCamera(const Params& params, int camera) {
        return LinearPathEffect::IsVisibleInCamera(camera, params.sourceEntity, params.targetEntity);
    }

    MissileEffect() : m_Controller(this) {}

    void Start() override;

    void Initialize(EffectParent*, const Params& params) { m_Params = params; }
    void UpdateStep(float dt) { m_Controller.Update(dt); }
    bool IsDone() const { return m_Controller.m_State == Arrived; }
    void RenderStep() {}
    bool RefersTo(const Entity* entity) const {
        return m_Params.sourceEntity == entity || m_Params.targetEntity == entity;
    }

    const Params& GetParams() const { return m_Params; }
    Controller& GetController() { return m_Controller; }

private:
    Controller m_Controller;
    Params m_Params;
};

}  // namespace Zorv
