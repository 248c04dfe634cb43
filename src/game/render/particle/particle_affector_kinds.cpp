/*
 * Each affector kind here walks the particles it is given, skips those outside its age window and
 * changes the rest. Some kinds overwrite colour or size from the particle's age or the
 * controller's intensity, others build on the size or acceleration already there, and one marks
 * particles dead without taking them off the list. Several kinds write the same fields, so the
 * order in which affectors run matters: a later overwrite discards the earlier value. Beside its
 * effect, each kind transfers its own file keys and copies its own settings.
 */
#include "game/render/particle/particle_affector_kinds.h"

#include <algorithm>

#include "engine/math/random_stream.h"
#include "game/render/particle/particle_emitter.h"

namespace Zorv {

namespace {

// The alpha of the particle's emitter's start colour, which the alpha kinds scale by.
float EmitterStartAlpha(const Particle& particle) {
    // A particle without an emitter scales by 1, so the affector's own alpha is used unchanged.
    return particle.m_pEmitter != nullptr ? particle.m_pEmitter->m_ParticleStartColor.a : 1.0f;
}

// Where an oscillator stands for a particle: the fraction f of the current half period and
// whether it runs from the start values to the end values (even half periods) or back.
struct OscillatorPhase {
    float fraction;
    bool forward;
};
// The result is a back-and-forth wave whose full cycle takes two transition periods. With a period
// of 2, age 1 gives t = 0.5, so k is 0 and the particle is halfway forward; age 2.5 gives t =
// 1.25, so k is 1 and it is a quarter of the way back. The period must have passed
// CheckTransitionPeriod, because it is the divisor.
OscillatorPhase GetOscillatorPhase(float age, float transitionPeriod) {
    const float t = age / transitionPeriod;
    const int k = Math::FloorToInt(t);
    return {t - static_cast<float>(k), (k % 2) == 0};
}

// Oscillators divide by their transition period; one not above the tolerance is reported
// and the call changes nothing.
bool CheckTransitionPeriod(float transitionPeriod) {
    const bool valid = transitionPeriod > MathConst::ZeroWithErrorTolerance();
    ZV_ASSERT_MSG(valid, u"m_TransitionPeriod > MathConst::ZeroWithErrorTolerance()");
    return valid;
}

// The factor is not clamped: f below 0 or above 1 gives a value outside the two ends.
float Lerp(float from, float to, float f) { return from + (to - from) * f; }

// The force kinds divide by the particle's mass: a massless particle is left alone.
bool HasMass(const Particle& particle) { return particle.m_Mass != 0.0f; }

// The vector from the frame's position to the particle.
Vector3 OffsetInFrame(const Particle& particle, const GalaxyBasis& frame) {
    // Only the frame's position enters, not its rotation, so the offset stays in the galaxy's
    // axes. A kind whose point should turn with the frame has to rotate that point itself, as
    // KillParticlesNearPoint does.
    return frame.Pos.GetVectorTo(particle.m_Position);
}

}  // namespace

// The Transfer bodies of the kinds are templates defined in this source file, so code elsewhere
// can link to them only through these explicit instances. A new kind needs its own line after its
// Transfer.
#define ZV_AFFECTOR_TRANSFER_INSTANCES(Kind)                                   \
    template void ParticleAffector_##Kind::Transfer(ArchiveReader&);           \
    template void ParticleAffector_##Kind::Transfer(ArchiveWriter&);

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_ColorOscillator::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"TransitionPeriod", m_TransitionPeriod);
    io.Col(u"StartColor", m_StartColor);
    io.Float(u"StartAlpha", m_StartAlpha);
    io.Col(u"EndColor", m_EndColor);
    io.Float(u"EndAlpha", m_EndAlpha);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(ColorOscillator)

void ParticleAffector_ColorOscillator::Affect(ParticleList& particles, const GalaxyBasis&, float, float,
                                              ParticleSimulationController&) {
    if (!CheckTransitionPeriod(m_TransitionPeriod)) return;
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        // The colour is computed afresh from the age on each call and does not build on the
        // previous one, so the result does not depend on the frame rate. A particle outside the
        // age window keeps the colour it last had.
        const OscillatorPhase phase = GetOscillatorPhase(particle->m_Age, m_TransitionPeriod);
        const Color& from = phase.forward ? m_StartColor : m_EndColor;
        const Color& to = phase.forward ? m_EndColor : m_StartColor;
        const float fromAlpha = phase.forward ? m_StartAlpha : m_EndAlpha;
        const float toAlpha = phase.forward ? m_EndAlpha : m_StartAlpha;
        Color& color = particle->m_Color;
        color.r = Lerp(from.r, to.r, phase.fraction);
        color.g = Lerp(from.g, to.g, phase.fraction);
        color.b = Lerp(from.b, to.b, phase.fraction);
        color.a = Lerp(from.a, to.a, phase.fraction);
        // The final alpha comes from the two separate alpha settings, not from the colours' own
        // alpha. With StartAlpha 1, EndAlpha 0, a forward fraction of 0.25 and an emitter alpha of
        // 0.8 it is 0.75 * 0.8 = 0.6.
        color.a = Lerp(fromAlpha, toAlpha, phase.fraction) * EmitterStartAlpha(*particle);
    }
}

void ParticleAffector_ColorOscillator::CopyKindSettings(const ParticleAffector& other) {
    // The cast relies on CopyFrom, which calls this method only after checking that both affectors
    // have the same type. The other kinds depend on the same check.
    const auto& o = static_cast<const ParticleAffector_ColorOscillator&>(other);
    m_TransitionPeriod = o.m_TransitionPeriod;
    m_StartColor = o.m_StartColor;
    m_StartAlpha = o.m_StartAlpha;
    m_EndColor = o.m_EndColor;
    m_EndAlpha = o.m_EndAlpha;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_Drag::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"DragCoefficient", m_DragCoefficient);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(Drag)

void ParticleAffector_Drag::Affect(ParticleList& particles, const GalaxyBasis&, float dt, float,
                                   ParticleSimulationController&) {
    for (Particle* particle : particles) {
        if (!Qualifies(*particle) || !HasMass(*particle)) continue;
        const Vector3& velocity = particle->m_LinearVelocity;
        const float speedSquared = velocity.GetLengthSquared();
        // The speed test keeps the division by speed below away from zero, so a particle almost at
        // rest gets no drag. Written as negated comparisons, both tests also turn away NaN. A
        // coefficient of zero or less switches the drag off.
        if (!(m_DragCoefficient > 0.0f) || !(speedSquared > 0.001f)) continue;
        const float speed = Math::SqrtChecked(speedSquared);
        // Drag grows with the square of the speed and points against the motion. With coefficient
        // 0.5, speed 4, mass 2 and dt 0.1 the added term has length 0.5 * 16 * 0.1 / 2 = 0.4.
        particle->m_LinearAcceleration +=
            (velocity / speed) * (-(m_DragCoefficient * speedSquared * dt) / particle->m_Mass);
    }
}

void ParticleAffector_Drag::CopyKindSettings(const ParticleAffector& other) {
    m_DragCoefficient = static_cast<const ParticleAffector_Drag&>(other).m_DragCoefficient;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_Fade::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Bool(u"DoFadeOut", m_DoFadeOut);
    io.Float(u"FadeOutTime", m_FadeOutTime);
    io.Bool(u"DoFadeIn", m_DoFadeIn);
    io.Float(u"FadeInTime", m_FadeInTime);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(Fade)

void ParticleAffector_Fade::Affect(ParticleList& particles, const GalaxyBasis&, float, float,
                                   ParticleSimulationController&) {
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        const float startAlpha = EmitterStartAlpha(*particle);
        const float age = particle->m_Age;
        // A FadeInTime of 0 means no fade-in at all, which also keeps the division valid. With a
        // time of 2, a particle aged 0.5 gets a quarter of the emitter's alpha. Between the two
        // fades the alpha is left as it was found.
        if (m_DoFadeIn && m_FadeInTime > 0.0f && age <= m_FadeInTime) {
            particle->m_Color.a = std::min(age / m_FadeInTime, 1.0f) * startAlpha;
        }
        // The fade-out runs second and so wins where the two fades overlap. With a lifetime of 3
        // and both times at 2, a particle aged 1.8 first gets a share of 0.9, then 1.2 / 2 = 0.6,
        // which stays.
        const float remaining = particle->m_LifeTime - age;
        if (m_DoFadeOut && m_FadeOutTime >= 0.0f && remaining <= m_FadeOutTime) {
            // A fade-out taking no time has faded completely.
            const float share = m_FadeOutTime > 0.0f ? std::min(remaining / m_FadeOutTime, 1.0f) : 0.0f;
            particle->m_Color.a = share * startAlpha;
        }
    }
}

void ParticleAffector_Fade::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_Fade&>(other);
    m_DoFadeOut = o.m_DoFadeOut;
    m_FadeOutTime = o.m_FadeOutTime;
    m_DoFadeIn = o.m_DoFadeIn;
    m_FadeInTime = o.m_FadeInTime;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_Jitter::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"JitterForce", m_JitterForce);
    io.Bool(u"UseCommonForce", m_UseCommonForce);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(Jitter)

void ParticleAffector_Jitter::Affect(ParticleList& particles, const GalaxyBasis&, float dt, float,
                                     ParticleSimulationController&) {
    RandomStream& random = GetParticleRandomStream();
    Vector3 direction;
    // One direction drawn ahead of the loop pushes the whole list the same way; without the common
    // force each qualifying particle gets its own draw inside the loop.
    if (m_UseCommonForce) random.GetRandomDirection(direction);
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        // The draw comes before the mass check, so a massless particle uses up a direction too.
        // Swapping the two steps would change the directions of the particles after it for the
        // same random sequence.
        if (!m_UseCommonForce) random.GetRandomDirection(direction);
        if (!HasMass(*particle)) continue;
        particle->m_LinearAcceleration += direction * (m_JitterForce * dt / particle->m_Mass);
        ZV_ASSERT_MSG(Math::IsFinite(particle->m_LinearAcceleration.GetLengthSquared()),
                      u"Math::IsFinite(particle->m_LinearAcceleration.GetLengthSquared())");
    }
}

void ParticleAffector_Jitter::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_Jitter&>(other);
    m_JitterForce = o.m_JitterForce;
    m_UseCommonForce = o.m_UseCommonForce;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_KillParticlesNearPoint::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Vec3(u"Point", m_Point);
    io.Float(u"Distance", m_Distance);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(KillParticlesNearPoint)

void ParticleAffector_KillParticlesNearPoint::Affect(ParticleList& particles, const GalaxyBasis& frame, float,
                                                     float, ParticleSimulationController&) {
    // For attached particles the frame is the identity, so the point is used as it stands;
    // otherwise it turns with the controller's frame to match the offsets, which are in galaxy
    // axes.
    const Vector3 point = m_AffectAttachedParticles ? m_Point : m_Point * frame.Rot;
    const float distanceSquared = m_Distance * m_Distance;
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        // Squared lengths are compared, which spares a root. The test is strict: with Distance 5,
        // a particle (3, 4, 0) away from the point has 25 against 25 and lives, and a Distance of
        // 0 kills nothing. Setting the flag leaves the list intact while it is being walked.
        if ((point - OffsetInFrame(*particle, frame)).GetLengthSquared() < distanceSquared) particle->m_IsDead = true;
    }
}

void ParticleAffector_KillParticlesNearPoint::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_KillParticlesNearPoint&>(other);
    m_Distance = o.m_Distance;
    m_Point = o.m_Point;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_LinearBoundedInflate::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"MinWidth", m_MinWidth);
    io.Float(u"MaxWidth", m_MaxWidth);
    io.Float(u"MinHeight", m_MinHeight);
    io.Float(u"MaxHeight", m_MaxHeight);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(LinearBoundedInflate)

void ParticleAffector_LinearBoundedInflate::Affect(ParticleList& particles, const GalaxyBasis&, float, float,
                                                   ParticleSimulationController& controller) {
    // The intensity is the same for the whole list, so both sizes are worked out once and every
    // qualifying particle gets them. With widths 10 to 30 an intensity of 0.5 gives 20. Any size
    // set earlier, for example by LinearInflate, is replaced.
    const float width = Lerp(m_MinWidth, m_MaxWidth, controller.GetIntensity());
    const float height = Lerp(m_MinHeight, m_MaxHeight, controller.GetIntensity());
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        particle->m_Width = width;
        particle->m_Height = height;
    }
}

void ParticleAffector_LinearBoundedInflate::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_LinearBoundedInflate&>(other);
    m_MinWidth = o.m_MinWidth;
    m_MaxWidth = o.m_MaxWidth;
    m_MinHeight = o.m_MinHeight;
    m_MaxHeight = o.m_MaxHeight;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_LinearForceInDirection::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"MinForce", m_MinForce);
    io.Float(u"MaxForce", m_MaxForce);
    io.Vec3(u"Direction", m_Direction);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(LinearForceInDirection)

void ParticleAffector_LinearForceInDirection::Affect(ParticleList& particles, const GalaxyBasis& frame, float dt,
                                                     float, ParticleSimulationController& controller) {
    // The direction is not normalised: its length scales the force.
    const Vector3 direction = m_AffectAttachedParticles ? m_Direction : m_Direction * frame.Rot;
    // With forces 10 to 20, an intensity of 0.5 gives 15; at dt 0.1 a particle of mass 3 then
    // gains 15 * 0.1 / 3 = 0.5 times the direction.
    const float force = Lerp(m_MinForce, m_MaxForce, controller.GetIntensity());
    for (Particle* particle : particles) {
        if (!Qualifies(*particle) || !HasMass(*particle)) continue;
        particle->m_LinearAcceleration += direction * (force * dt / particle->m_Mass);
    }
}

void ParticleAffector_LinearForceInDirection::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_LinearForceInDirection&>(other);
    m_MinForce = o.m_MinForce;
    m_MaxForce = o.m_MaxForce;
    m_Direction = o.m_Direction;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_LinearForceToPoint::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"MinForce", m_MinForce);
    io.Float(u"MaxForce", m_MaxForce);
    io.Vec3(u"Point", m_Point);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(LinearForceToPoint)

void ParticleAffector_LinearForceToPoint::Affect(ParticleList& particles, const GalaxyBasis& frame, float dt, float,
                                                 ParticleSimulationController& controller) {
    // The point is relative to the frame's position and never turned by the frame.
    const float force = Lerp(m_MinForce, m_MaxForce, controller.GetIntensity());
    for (Particle* particle : particles) {
        if (!Qualifies(*particle) || !HasMass(*particle)) continue;
        // The direction is normalised, so the pull is equally strong at any distance, unlike
        // LinearForceInDirection, where the vector's length counts. A negative force pushes
        // particles away from the point.
        const Vector3 direction = (m_Point - OffsetInFrame(*particle, frame)).Normalize();
        particle->m_LinearAcceleration += direction * (force * dt / particle->m_Mass);
    }
}

void ParticleAffector_LinearForceToPoint::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_LinearForceToPoint&>(other);
    m_MinForce = o.m_MinForce;
    m_MaxForce = o.m_MaxForce;
    m_Point = o.m_Point;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_LinearInflate::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"WidthInflateRate", m_WidthInflateRate);
    io.Float(u"HeightInflateRate", m_HeightInflateRate);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(LinearInflate)

void ParticleAffector_LinearInflate::Affect(ParticleList& particles, const GalaxyBasis&, float dt, float,
                                            ParticleSimulationController&) {
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        // The size builds on its previous value, so the change adds up from call to call. Rates
        // may be negative, and the floor at 0 stops a shrinking particle from turning negative:
        // width 1 at rate -20 and dt 0.1 would reach -1 and becomes 0.
        particle->m_Width = std::max(particle->m_Width + m_WidthInflateRate * dt, 0.0f);
        particle->m_Height = std::max(particle->m_Height + m_HeightInflateRate * dt, 0.0f);
    }
}

void ParticleAffector_LinearInflate::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_LinearInflate&>(other);
    m_WidthInflateRate = o.m_WidthInflateRate;
    m_HeightInflateRate = o.m_HeightInflateRate;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_RotateAboutAxis::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"AngularVelocity", m_AngularVelocity);
    io.Float(u"Radius", m_Radius);
    // The axis need not have unit length in the file, since Affect normalises it; its length has
    // no influence on the speed.
    io.Vec3(u"AxisOfRotation", m_AxisOfRotation);
    io.Vec3(u"AxisOrigin", m_AxisOrigin);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(RotateAboutAxis)

void ParticleAffector_RotateAboutAxis::Affect(ParticleList& particles, const GalaxyBasis& frame, float, float,
                                              ParticleSimulationController&) {
    // The radius is a divisor in the centripetal term below, so a radius of zero or less turns the
    // affector off.
    if (!(m_Radius > 0.0f)) return;
    // The axis and its origin are relative to the frame's position and never turned by it.
    const Vector3 axis = m_AxisOfRotation.GetNormalized();
    // An axis without length has no perpendicular to steer along: reported, nothing changes.
    const bool hasAxis = axis.GetLengthSquared() > 0.0f;
    ZV_ASSERT_MSG(hasAxis, u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
    if (!hasAxis) return;
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        const Vector3 toOrigin = m_AxisOrigin - OffsetInFrame(*particle, frame);
        // Removing the part along the axis leaves the shortest way from the particle to the axis
        // line, so the normal below points inwards.
        const Vector3 perpendicular = Vector3::GetRejectionFrom(toOrigin, axis);
        const float distance = perpendicular.GetLength();
        // Here the inward direction is undefined or unreliable, and the next line divides by the
        // distance.
        if (Math::Abs(distance) < 0.01f) continue;  // on the axis
        const Vector3 normal = perpendicular / distance;
        // Axis and normal are perpendicular unit vectors, so the tangent has unit length as well.
        // About a +z axis, a particle on the +x side has the normal -x and the tangent -y, which
        // is where a positive angular velocity carries it.
        const Vector3 tangent = Vector3::Cross(axis, normal);
        const float speed = m_AngularVelocity * distance;
        // The pull divides by the set radius, not by the actual distance, and so matches a
        // circular path only at that radius. With angular velocity 2 and radius 5, a particle at
        // distance 5 gets 100 / 5 = 20, just what its circle needs; at distance 10 it gets 400 / 5
        // = 80 where 40 would hold it, so it is drawn inwards.
        const float centripetal = speed * speed / m_Radius;
        Vector3& acceleration = particle->m_LinearAcceleration;
        const Vector3& velocity = particle->m_LinearVelocity;
        const float tangentSquared = Vector3::Dot(tangent, tangent);
        const float normalPart = Vector3::Dot(acceleration, normal) / Vector3::Dot(normal, normal);
        const float tangentPart = Vector3::Dot(acceleration, tangent) / tangentSquared;
        const float tangentVelocity = Vector3::Dot(velocity, tangent) / tangentSquared;
        // Subtracting the present parts replaces them instead of adding to them: afterwards the
        // inward part equals the centripetal value and the tangent part equals the missing tangent
        // speed. Pushes from earlier affectors in that plane are lost, while the part along the
        // axis survives. Neither mass nor dt enters.
        acceleration += normal * (centripetal - normalPart) + tangent * (speed - tangentVelocity - tangentPart);
    }
}

void ParticleAffector_RotateAboutAxis::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_RotateAboutAxis&>(other);
    m_AngularVelocity = o.m_AngularVelocity;
    m_Radius = o.m_Radius;
    m_AxisOfRotation = o.m_AxisOfRotation;
    m_AxisOrigin = o.m_AxisOrigin;
}

// ---------------------------------------------------------------------------------------------

template <class Io>
void ParticleAffector_SizeOscillator::Transfer(Io& io) {
    ParticleAffector::Transfer(io);
    io.Float(u"TransitionPeriod", m_TransitionPeriod);
    io.Float(u"BeginSizeX", m_BeginSizeX);
    io.Float(u"BeginSizeY", m_BeginSizeY);
    io.Float(u"EndSizeX", m_EndSizeX);
    io.Float(u"EndSizeY", m_EndSizeY);
}
ZV_AFFECTOR_TRANSFER_INSTANCES(SizeOscillator)

void ParticleAffector_SizeOscillator::Affect(ParticleList& particles, const GalaxyBasis&, float, float,
                                             ParticleSimulationController&) {
    if (!CheckTransitionPeriod(m_TransitionPeriod)) return;
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        // Width and height share one phase and so turn around together. With X sizes 10 and 20 and
        // a period of 2, age 2.5 is a quarter of the way back, giving a width of 17.5.
        const OscillatorPhase phase = GetOscillatorPhase(particle->m_Age, m_TransitionPeriod);
        const float fromX = phase.forward ? m_BeginSizeX : m_EndSizeX;
        const float toX = phase.forward ? m_EndSizeX : m_BeginSizeX;
        const float fromY = phase.forward ? m_BeginSizeY : m_EndSizeY;
        const float toY = phase.forward ? m_EndSizeY : m_BeginSizeY;
        particle->m_Width = Lerp(fromX, toX, phase.fraction);
        particle->m_Height = Lerp(fromY, toY, phase.fraction);
    }
}

// The settings are listed by hand here and again in Transfer. One added to the kind but left out
// here would keep its old value in the copying affector without any report.
void ParticleAffector_SizeOscillator::CopyKindSettings(const ParticleAffector& other) {
    const auto& o = static_cast<const ParticleAffector_SizeOscillator&>(other);
    m_TransitionPeriod = o.m_TransitionPeriod;
    m_BeginSizeX = o.m_BeginSizeX;
    m_BeginSizeY = o.m_BeginSizeY;
    m_EndSizeX = o.m_EndSizeX;
    m_EndSizeY = o.m_EndSizeY;
}

#undef ZV_AFFECTOR_TRANSFER_INSTANCES

}  // namespace Zorv
