/*
 * Places new particles for three emitter shapes and carries each shape's own settings between the
 * emitter, an archive and another emitter. Each Spawn receives a prepared particle with the
 * emitter's orientation and position and fills in position, orientation and velocity. Sphere and
 * Ring first work in local axes, x cross, y up and z forward, then turn the results by the
 * orientation and use the two helpers to choose a facing. All shapes draw from one shared random
 * stream, so changing the number or order of draws changes what later particles receive. A field
 * listed in Transfer is also listed in CopyKindSettings, and the two lists must stay in step.
 */
#include "game/render/particle/particle_emitter_kinds.h"

#include "engine/math/random_stream.h"
#include "game/render/particle/particle_records.h"

namespace Zorv {

namespace {

// The orientation that faces a direction, with the spawn orientation's up axis as the up
// hint. A direction without length (a particle at the emitter's centre and at rest) keeps
// the spawn orientation instead of a degenerate one.
Matrix33 OrientationFromDirection(const Vector3& direction, const Matrix33& spawnOrientation) {
    if (direction.GetLengthSquared() <= 0.0f) return spawnOrientation;
    Matrix33 result;
    result.SetOrientation(direction, spawnOrientation.GetRow(1));
    return result;
}

// v normalised when it has speed, else the radial direction turned by the spawn orientation.
Vector3 FacingDirection(const Vector3& velocity, const Vector3& radial, const Matrix33& spawnOrientation) {
    // The limit is on the squared length, so it lies at a speed of about 0.1: a speed of 0.2 gives
    // 0.04 and the velocity wins, while 0.05 gives 0.0025 and the radial direction is used. The
    // velocity must already be turned by the spawn orientation; radial must still be local, since
    // it is turned here.
    if (velocity.GetLengthSquared() > 0.01f) return velocity.GetNormalized();
    return radial * spawnOrientation;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Point: particles start at the emitter and fly along its forward axis, turned at random
// about its up and cross axes.

template <class Io>
void ParticleEmitter_Point::Transfer(Io& io) {
    // The same body serves reading and writing, so the base keys come first in both directions and
    // one edit changes both.
    TransferBase(io);
    io.Float(u"AngleVariance", m_AngleVariance);
}

// Draws the orientation inside a cone around the spawn orientation and then a speed, and sends the
// particle along the forward axis (row 2) of the orientation it was just given. The orientation
// must therefore be set before the velocity. No setting makes this shape refuse a particle, and
// the emitted count is not used.
bool ParticleEmitter_Point::Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,
                                  int) const {
    RandomStream& random = GetParticleRandomStream();
    particle.m_Position = position;
    random.GetRandomConeOrientation(particle.m_Orientation, orientation, m_AngleVariance);
    const float speed = random.GetRandomFloat(m_ParticleMinStartLinearSpeed, m_ParticleMaxStartLinearSpeed);
    particle.m_LinearVelocity = particle.m_Orientation.GetRow(2) * speed;
    return true;
}

void ParticleEmitter_Point::CopyKindSettings(const ParticleEmitter& other) {
    // The cast is unchecked, so the other emitter must be of this same kind. Only the shape's own
    // fields are copied here; the base settings are not.
    const auto& o = static_cast<const ParticleEmitter_Point&>(other);
    m_AngleVariance = o.m_AngleVariance;
}

// ---------------------------------------------------------------------------------------------
// Sphere: particles start on an ellipsoid shell between two radii per axis, inside a range
// of polar and azimuthal angles.

template <class Io>
void ParticleEmitter_Sphere::Transfer(Io& io) {
    TransferBase(io);
    io.Float(u"SphereRadiusXMax", m_SphereRadiusXMax);
    io.Float(u"SphereRadiusXMin", m_SphereRadiusXMin);
    io.Float(u"SphereRadiusYMax", m_SphereRadiusYMax);
    io.Float(u"SphereRadiusYMin", m_SphereRadiusYMin);
    io.Float(u"SphereRadiusZMax", m_SphereRadiusZMax);
    io.Float(u"SphereRadiusZMin", m_SphereRadiusZMin);
    io.Float(u"ParticleMaxStartSpeedAzimuthalTangential", m_ParticleMaxStartSpeedAzimuthalTangential);
    io.Float(u"ParticleMaxStartSpeedPolarTangential", m_ParticleMaxStartSpeedPolarTangential);
    io.Bool(u"ScaleStartSpeedsByRadius", m_ScaleStartSpeedsByRadius);
    io.Float(u"SpawnAngleLatitudinalStart", m_SpawnAngleLatitudinalStart);
    io.Float(u"SpawnAngleLatitudinalStop", m_SpawnAngleLatitudinalStop);
    io.Float(u"SpawnAngleLongitudinalStart", m_SpawnAngleLongitudinalStart);
    io.Float(u"SpawnAngleLongitudinalStop", m_SpawnAngleLongitudinalStop);
}

// Builds a point from polar and azimuthal angles with a separate radius for each axis, and gives
// it a radial speed plus two tangential ones. Both tests that return false come before the first
// write to the particle, so a refused particle is left as it was passed in.
bool ParticleEmitter_Sphere::Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,
                                   int) const {
    RandomStream& random = GetParticleRandomStream();
    // All draws first, in their fixed order, so that a dropped particle leaves the stream
    // where a placed one would.
    const float rx = random.GetRandomFloat(m_SphereRadiusXMin, m_SphereRadiusXMax);
    const float ry = random.GetRandomFloat(m_SphereRadiusYMin, m_SphereRadiusYMax);
    const float rz = random.GetRandomFloat(m_SphereRadiusZMin, m_SphereRadiusZMax);
    const float azimuth = random.GetRandomFloat(m_SpawnAngleLongitudinalStart, m_SpawnAngleLongitudinalStop);
    const float polar = random.GetRandomFloat(m_SpawnAngleLatitudinalStart, m_SpawnAngleLatitudinalStop);
    float radialSpeed = random.GetRandomFloat(m_ParticleMinStartLinearSpeed, m_ParticleMaxStartLinearSpeed);

    const float sinPolar = Math::Sin(polar), cosPolar = Math::Cos(polar);
    const float sinAzimuth = Math::Sin(azimuth), cosAzimuth = Math::Cos(azimuth);
    const Vector3 point(rx * sinPolar * cosAzimuth, ry * sinPolar * sinAzimuth, rz * cosPolar);
    const float distance = point.GetLength();
    // A point at the centre has no radial direction: the particle has no defined place.
    if (!(distance > 0.0f)) return false;

    float factor = 1.0f;
    // The factor is the point's distance divided by the distance at the same angles with the
    // largest radii. With radii from 5 to 10 on every axis and 5 drawn for all three, it is 5 / 10
    // = 0.5, which halves the radial and both tangential speeds. The angles must be the ones used
    // for the point, or the ratio would compare different directions.
    if (m_ScaleStartSpeedsByRadius) {
        const Vector3 largest(m_SphereRadiusXMax * sinPolar * cosAzimuth, m_SphereRadiusYMax * sinPolar * sinAzimuth,
                              m_SphereRadiusZMax * cosPolar);
        const float largestDistance = largest.GetLength();
        if (!(largestDistance > 0.0f)) return false;
        factor = distance / largestDistance;
    }
    const Vector3 radial = point / distance;
    radialSpeed *= factor;

    // These are the directions in which the azimuth and the polar angle grow. They come from the
    // angles alone, so unequal radii do not bend them to the ellipsoid's surface.
    const Vector3 azimuthal = Vector3(-sinAzimuth * sinPolar, cosAzimuth * sinPolar, 0.0f).GetNormalized();
    const Vector3 polarTangent = Vector3(cosAzimuth * cosPolar, sinAzimuth * cosPolar, -sinPolar).GetNormalized();
    Vector3 velocity = radial * radialSpeed + polarTangent * (factor * m_ParticleMaxStartSpeedPolarTangential) +
                       azimuthal * (factor * m_ParticleMaxStartSpeedAzimuthalTangential);
    // Up to here the velocity is in the emitter's local axes. It has to be turned before
    // FacingDirection sees it, while radial is passed on unturned.
    velocity *= orientation;

    particle.m_Position = position;
    // The local offset is turned separately and added to the galaxy position, so the trigonometry
    // above works on small local values only.
    particle.m_Position += point * orientation;
    particle.m_Orientation = OrientationFromDirection(FacingDirection(velocity, radial, orientation), orientation);
    particle.m_LinearVelocity = velocity;
    return true;
}

void ParticleEmitter_Sphere::CopyKindSettings(const ParticleEmitter& other) {
    const auto& o = static_cast<const ParticleEmitter_Sphere&>(other);
    m_SphereRadiusXMax = o.m_SphereRadiusXMax;
    m_SphereRadiusXMin = o.m_SphereRadiusXMin;
    m_SphereRadiusYMax = o.m_SphereRadiusYMax;
    m_SphereRadiusYMin = o.m_SphereRadiusYMin;
    m_SphereRadiusZMax = o.m_SphereRadiusZMax;
    m_SphereRadiusZMin = o.m_SphereRadiusZMin;
    m_ParticleMaxStartSpeedAzimuthalTangential = o.m_ParticleMaxStartSpeedAzimuthalTangential;
    m_ParticleMaxStartSpeedPolarTangential = o.m_ParticleMaxStartSpeedPolarTangential;
    m_ScaleStartSpeedsByRadius = o.m_ScaleStartSpeedsByRadius;
    m_SpawnAngleLatitudinalStart = o.m_SpawnAngleLatitudinalStart;
    m_SpawnAngleLatitudinalStop = o.m_SpawnAngleLatitudinalStop;
    m_SpawnAngleLongitudinalStart = o.m_SpawnAngleLongitudinalStart;
    m_SpawnAngleLongitudinalStop = o.m_SpawnAngleLongitudinalStop;
}

// ---------------------------------------------------------------------------------------------
// Ring: particles start on an ellipse in the plane of the emitter's cross and up axes, at a
// random or a stepped angle, lifted along its forward axis by a random height.

template <class Io>
void ParticleEmitter_Ring::Transfer(Io& io) {
    // The key spellings are part of the file format, including the later ones that start with a
    // small letter; they must not be evened out to match the member names.
    TransferBase(io);
    io.Float(u"RingRadiusXMin", m_RingRadiusXMin);
    io.Float(u"RingRadiusXMax", m_RingRadiusXMax);
    io.Float(u"RingRadiusYMin", m_RingRadiusYMin);
    io.Float(u"RingRadiusYMax", m_RingRadiusYMax);
    io.Float(u"ParticleMaxStartSpeedTangential", m_ParticleMaxStartSpeedTangential);
    io.Float(u"ParticleMaxStartSpeedRingNormal", m_ParticleMaxStartSpeedRingNormal);
    io.Bool(u"ScaleStartSpeedsByRadius", m_ScaleStartSpeedsByRadius);
    io.Float(u"SpawnAngleStart", m_SpawnAngleStart);
    io.Float(u"SpawnAngleStop", m_SpawnAngleStop);
    io.Float(u"minSpawnHeight", m_MinSpawnHeight);
    io.Float(u"maxSpawnHeight", m_MaxSpawnHeight);
    io.Bool(u"spawnDirectionIsParallelToPlane", m_SpawnDirectionIsParallelToPlane);
    io.Bool(u"isSpawnAngleRandom", m_IsSpawnAngleRandom);
    io.Int(u"nonRandomSpawnLoopEmittedParticleCount", m_NonRandomSpawnLoopEmittedParticleCount);
}

// Picks a point on an ellipse, lifts it along the forward axis and gives it radial, tangential and
// ring-normal speeds. The sole refusal is the one under m_ScaleStartSpeedsByRadius, and it comes
// after every draw and before the particle is written. A stepped angle takes one draw fewer from
// the shared stream than a random one.
bool ParticleEmitter_Ring::Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,
                                 int emittedCount) const {
    RandomStream& random = GetParticleRandomStream();
    ZV_ASSERT_MSG(m_RingRadiusXMin <= m_RingRadiusXMax, u"m_RingRadiusXMin <= m_RingRadiusXMax");
    ZV_ASSERT_MSG(m_RingRadiusYMin <= m_RingRadiusYMax, u"m_RingRadiusYMin <= m_RingRadiusYMax");
    const float rx = random.GetRandomFloat(m_RingRadiusXMin, m_RingRadiusXMax);
    const float ry = random.GetRandomFloat(m_RingRadiusYMin, m_RingRadiusYMax);
    ZV_ASSERT_MSG(m_SpawnAngleStart <= m_SpawnAngleStop, u"m_SpawnAngleStart <= m_SpawnAngleStop");
    float angle;
    if (m_IsSpawnAngleRandom) {
        angle = random.GetRandomFloat(m_SpawnAngleStart, m_SpawnAngleStop);
    } else {
        const int steps = m_NonRandomSpawnLoopEmittedParticleCount;
        // The angle repeats after the given number of particles, and the stop angle itself is not
        // reached, so a full circle does not get two particles at its seam. With 4 steps from 0 to
        // 2 pi, an emitted count of 5 gives 5 % 4 = 1, t = 0.25 and an angle of pi/2. The test on
        // steps avoids a division by zero and leaves the angle at the start.
        const float t = steps > 0 ? static_cast<float>(emittedCount % steps) / static_cast<float>(steps) : 0.0f;
        angle = m_SpawnAngleStart + (m_SpawnAngleStop - m_SpawnAngleStart) * t;
    }
    const float height = random.GetRandomFloat(m_MinSpawnHeight, m_MaxSpawnHeight);
    float radialSpeed = random.GetRandomFloat(m_ParticleMinStartLinearSpeed, m_ParticleMaxStartLinearSpeed);

    const float cosAngle = Math::Cos(angle), sinAngle = Math::Sin(angle);
    const Vector3 point(rx * cosAngle, ry * sinAngle, 0.0f);
    float factor = 1.0f;
    if (m_ScaleStartSpeedsByRadius) {
        // Uses the drawn angle with the largest radii, as the sphere does: at angle 0 with an x
        // radius of 5 out of 10, the factor is 0.5. The height takes no part in it.
        const float largestDistance = Vector3(m_RingRadiusXMax * cosAngle, m_RingRadiusYMax * sinAngle, 0.0f).GetLength();
        // Radii maxima of zero give the share of the largest radius no defined value.
        if (!(largestDistance > 0.0f)) return false;
        factor = point.GetLength() / largestDistance;
    }

    particle.m_Position = position;
    particle.m_Position += point * orientation;
    // The lift is added to the position only. The radial direction below still comes from the flat
    // point, so height does not tilt the velocity.
    particle.m_Position += orientation.GetRow(2) * height;

    const Vector3 radial = point.GetNormalized();
    radialSpeed *= factor;
    const Vector3 tangent = Vector3(-sinAngle, cosAngle, 0.0f).GetNormalized();
    Vector3 velocity = radial * radialSpeed + tangent * (factor * m_ParticleMaxStartSpeedTangential) +
                       Vector3(0.0f, 0.0f, factor * m_ParticleMaxStartSpeedRingNormal);
    velocity *= orientation;
    particle.m_LinearVelocity = velocity;
    // When the flag is set the particle faces its velocity, or outwards when nearly at rest, so a
    // ring-normal speed also tips it out of the plane. Otherwise it keeps the emitter's
    // orientation however it moves.
    particle.m_Orientation = m_SpawnDirectionIsParallelToPlane
                                 ? OrientationFromDirection(FacingDirection(velocity, radial, orientation), orientation)
                                 : orientation;
    return true;
}

void ParticleEmitter_Ring::CopyKindSettings(const ParticleEmitter& other) {
    const auto& o = static_cast<const ParticleEmitter_Ring&>(other);
    m_RingRadiusXMin = o.m_RingRadiusXMin;
    m_RingRadiusXMax = o.m_RingRadiusXMax;
    m_RingRadiusYMin = o.m_RingRadiusYMin;
    m_RingRadiusYMax = o.m_RingRadiusYMax;
    m_ParticleMaxStartSpeedTangential = o.m_ParticleMaxStartSpeedTangential;
    m_ParticleMaxStartSpeedRingNormal = o.m_ParticleMaxStartSpeedRingNormal;
    m_ScaleStartSpeedsByRadius = o.m_ScaleStartSpeedsByRadius;
    m_SpawnAngleStart = o.m_SpawnAngleStart;
    m_SpawnAngleStop = o.m_SpawnAngleStop;
    m_MinSpawnHeight = o.m_MinSpawnHeight;
    m_MaxSpawnHeight = o.m_MaxSpawnHeight;
    m_SpawnDirectionIsParallelToPlane = o.m_SpawnDirectionIsParallelToPlane;
    m_IsSpawnAngleRandom = o.m_IsSpawnAngleRandom;
    m_NonRandomSpawnLoopEmittedParticleCount = o.m_NonRandomSpawnLoopEmittedParticleCount;
}

// The bodies of Transfer are in this source file, but the header's inline ReadContents and
// WriteContents need them wherever they are compiled. These instantiations supply them to the
// linker, so a new kind needs its own reader and writer pair here.
template void ParticleEmitter_Point::Transfer(ArchiveReader&);
template void ParticleEmitter_Point::Transfer(ArchiveWriter&);
template void ParticleEmitter_Sphere::Transfer(ArchiveReader&);
template void ParticleEmitter_Sphere::Transfer(ArchiveWriter&);
template void ParticleEmitter_Ring::Transfer(ArchiveReader&);
template void ParticleEmitter_Ring::Transfer(ArchiveWriter&);

}  // namespace Zorv
