// The eleven affector kinds a particle file can hold. Each reads and writes the base keys
// first, then its own, and acts on the qualifying particles of one emitter record per call.
#pragma once

#include "engine/render/color.h"
#include "game/render/particle/particle_affector.h"

namespace Zorv {

// Declares a kind's constructor, its keys, its per-call action and its settings copy.
#define ZV_PARTICLE_AFFECTOR_KIND(Kind)                                                                        \
public:                                                                                                        \
    explicit ParticleAffector_##Kind(ParticleSimulationDefinition* definition)                                \
        : ParticleAffector(Type::Kind, definition) {}                                                          \
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }                            \
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }                          \
    template <class Io>                                                                                        \
    void Transfer(Io& io);                                                                                     \
    void Affect(ParticleList& particles, const GalaxyBasis& frame, float dt, float simulationAge,             \
                ParticleSimulationController& controller) override;                                            \
                                                                                                               \
protected:                                                                                                     \
    void CopyKindSettings(const ParticleAffector& other) override;                                             \
                                                                                                               \
public:

// Moves the colour (and, separately, the alpha) back and forth between two values: a
// triangle wave whose half period is the transition period.
class ParticleAffector_ColorOscillator : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(ColorOscillator)
    float m_TransitionPeriod = 1.0f;
    Color m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_StartAlpha = 1.0f;
    Color m_EndColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_EndAlpha = 1.0f;
};

// Slows particles down by the square of their speed.
class ParticleAffector_Drag : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(Drag)
    float m_DragCoefficient = 1.0f;
};

// Fades the alpha in after a particle's birth and out before its death.
class ParticleAffector_Fade : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(Fade)
    bool m_DoFadeOut = true;
    float m_FadeOutTime = 1.0f;
    bool m_DoFadeIn = false;
    float m_FadeInTime = 1.0f;
};

// Pushes particles in random directions.
class ParticleAffector_Jitter : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(Jitter)
    float m_JitterForce = 0.0f;
    bool m_UseCommonForce = false;
};

// Kills the particles that come nearer to a point than a distance.
class ParticleAffector_KillParticlesNearPoint : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(KillParticlesNearPoint)
    float m_Distance = 1.0f;
    Vector3 m_Point;
};

// Sets the particles' size between two sizes by the controller's intensity.
class ParticleAffector_LinearBoundedInflate : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(LinearBoundedInflate)
    float m_MinWidth = 0.0f;
    float m_MaxWidth = 0.0f;
    float m_MinHeight = 0.0f;
    float m_MaxHeight = 0.0f;
};

// Pushes particles along a direction.
class ParticleAffector_LinearForceInDirection : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(LinearForceInDirection)
    float m_MinForce = 1.0f;
    float m_MaxForce = 1.0f;
    Vector3 m_Direction{1.0f, 0.0f, 0.0f};
};

// Pulls particles towards a point.
class ParticleAffector_LinearForceToPoint : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(LinearForceToPoint)
    float m_MinForce = 1.0f;
    float m_MaxForce = 1.0f;
    Vector3 m_Point;
};

// Grows (or shrinks) particles at a steady rate.
class ParticleAffector_LinearInflate : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(LinearInflate)
    float m_WidthInflateRate = 1.0f;
    float m_HeightInflateRate = 1.0f;
};

// Steers particles around an axis at an angular velocity.
class ParticleAffector_RotateAboutAxis : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(RotateAboutAxis)
    float m_AngularVelocity = 1.0f;
    float m_Radius = 1.0f;
    Vector3 m_AxisOfRotation{1.0f, 0.0f, 0.0f};
    Vector3 m_AxisOrigin;
};

// Moves the size back and forth between two sizes, like the colour oscillator.
class ParticleAffector_SizeOscillator : public ParticleAffector {
    ZV_PARTICLE_AFFECTOR_KIND(SizeOscillator)
    float m_TransitionPeriod = 1.0f;
    float m_BeginSizeX = 1.0f;
    float m_BeginSizeY = 1.0f;
    float m_EndSizeX = 3.0f;
    float m_EndSizeY = 3.0f;
};

#undef ZV_PARTICLE_AFFECTOR_KIND

}  // namespace Zorv
