// Emitters: defaults, names, the shared part of a new particle and where each shape places it,
// checked against a second stream seeded like the particle stream.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/random_stream.h"
#include "game/render/particle/particle_emitter_kinds.h"
#include "particle_fixture.h"
#include "support/expect_near.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Float values near 300 lie about 0.00003 apart, so an offset measured back from the spawn
// position carries rounding of that order. The tolerance leaves room for a few such steps.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) { Testing::ExpectNear(actual, expected, kTolerance); }

void ExpectSameOrientation(const Matrix33& actual, const Matrix33& expected) {
    for (int row = 0; row < 3; ++row) ExpectNear(actual.GetRow(row), expected.GetRow(row));
}

// The particle stream is global while the fixture is rebuilt for each test, so the stream has to
// be seeded again before any particle is made.
class ParticleEmitterTest : public testing::Test {
protected:
    // The frame stands away from the sector bounds, so that offsets keep full precision.
    void SetUp() override {
        // Without this the numbers drawn would depend on which tests ran earlier in the same
        // process.
        GetParticleRandomStream().Seed(17);
        frame.Pos.SetSectorPosition({100.0f, 200.0f, 300.0f});
    }

    // Initialises a particle at the simulation frame; false when the shape drops it.
    bool Spawn(const ParticleEmitter& emitter, Particle& particle, int emitted = 0) {
        // The emitted count matters to a ring whose angle is not random, which turns it into a
        // place on the circle.
        return emitter.InitializeParticle(nullptr, particle, lastSpawnFrame, frame, emitted);
    }
    // Where a particle spawned, from the simulation's position.
    Vector3 PositionOf(const Particle& particle) const { return frame.Pos.GetVectorTo(particle.m_Position); }

    // Keeps the emitters that CreateEmitter hands out as raw pointers; the tests use those
    // pointers but do not delete them.
    ParticleSimulationDefinition definition;
    GalaxyBasis frame;
    int lastSpawnFrame = 0;
};

// A kind that cannot be built gives a null pointer and one assert, and takes no place in the
// emitter table.
TEST_F(ParticleEmitterTest, NewEmittersTakeTheirKindsDefaults) {
    // The cast is unchecked, so the class named here has to match the type asked for.
    auto* point = static_cast<ParticleEmitter_Point*>(definition.CreateEmitter(ParticleEmitter::Type::Point));
    auto* ring = static_cast<ParticleEmitter_Ring*>(definition.CreateEmitter(ParticleEmitter::Type::Ring));
    auto* sphere = static_cast<ParticleEmitter_Sphere*>(definition.CreateEmitter(ParticleEmitter::Type::Sphere));
    EXPECT_EQ(std::u16string(point->GetName()), u"Point");
    EXPECT_EQ(std::u16string(ring->GetName()), u"Ring");
    EXPECT_EQ(std::u16string(sphere->GetName()), u"Sphere");
    // With Pi here the two angle draws of a point emitter run from -Pi to Pi, which the draw-order
    // test below counts on.
    EXPECT_EQ(point->m_AngleVariance, MathConst::Pi);
    EXPECT_TRUE(ring->m_SpawnDirectionIsParallelToPlane);
    EXPECT_TRUE(ring->m_IsSpawnAngleRandom);
    EXPECT_EQ(sphere->m_SpawnAngleLongitudinalStop, MathConst::TwoPi);
    EXPECT_EQ(point->m_TextureAnimationSpawnType, ParticleEmitter::TextureAnimationSpawnType::RandomFrames);
    // An emitter with this value is written with the effect name "Invalid", as the text test below
    // expects.
    EXPECT_EQ(point->m_PipelineEffectID, -1);
    EXPECT_EQ(point->m_BillboardAnchorOffsets[0], -0.5f);
    EXPECT_EQ(point->m_BillboardAnchorOffsets[3], -0.5f);
    ReportRecorder reports;
    EXPECT_EQ(definition.CreateEmitter(ParticleEmitter::Type::MeshSurface), nullptr);
    // Asserts are looked up by the text of the failed expression, hence the plain word.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // Still three: a null entry left by the refused request would be met by any loop over the
    // emitters.
    EXPECT_EQ(definition.GetNumEmitters(), 3);
}

// Of 70 characters the first 63 stay and the last 7 are dropped.
TEST_F(ParticleEmitterTest, NamesKeepAtMost63Characters) {
    ParticleEmitter* emitter = definition.CreateEmitter(ParticleEmitter::Type::Point);
    const std::u16string longName(70, u'n');
    // Nothing is asked of the recorder, so the test leaves open whether the cut is reported.
    ReportRecorder reports;
    emitter->SetName(longName.c_str());
    // Building a string from the pointer reads up to the terminator, so equality also shows that
    // it stands right after the 63rd character.
    EXPECT_EQ(std::u16string(emitter->GetName()), longName.substr(0, 63));
}

// One name is set, yet the count is 2 and the unused slot is written as an empty string.
TEST_F(ParticleEmitterTest, WrittenEmittersAlwaysCarryTwoTextureNames) {
    definition.CreateEmitter(ParticleEmitter::Type::Point)->m_TextureNames[0] = u"a.dds";
    Testing::DefinitionFiles files;
    const std::string text = files.WriteText(definition);
    // The search text spans three lines, so it checks their order and that nothing stands between
    // them.
    EXPECT_NE(text.find("\t\tnumTextures 2\n\t\ttextureName \"a.dds\"\n\t\ttextureName \"\"\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\t\tPipelineEffectID \"Invalid\"\n"), std::string::npos);
    EXPECT_NE(text.find("\t\ttextureAnimationSpawnType \"RandomFrames\"\n"), std::string::npos);
}

// The same emitter spawns twice under a quarter turn of the simulation. A free particle takes the
// turn at birth; an attached one keeps its local offset and orientation.
TEST_F(ParticleEmitterTest, AttachedParticlesStayInTheSimulationsFrame) {
    auto* emitter = static_cast<ParticleEmitter_Point*>(definition.CreateEmitter(ParticleEmitter::Type::Point));
    // The default variance would turn the particle by random angles and hide the orientation under
    // test.
    emitter->m_AngleVariance = 0.0f;
    emitter->m_Position = {1.0f, 0.0f, 0.0f};
    frame.Rot.SetRotationAxisAngle({0.0f, 1.0f, 0.0f}, MathConst::Pi / 2);
    // Computed with the row vector on the left instead of written out, so the test does not depend
    // on the sense of the turn. The result has length 1 and lies along z.
    const Vector3 turnedOffset = Vector3(1.0f, 0.0f, 0.0f) * frame.Rot;

    Particle world;
    emitter->m_AreParticlesAttached = false;
    ASSERT_TRUE(Spawn(*emitter, world));
    ExpectNear(PositionOf(world), turnedOffset);
    ExpectSameOrientation(world.m_Orientation, frame.Rot);

    Particle attached;
    emitter->m_AreParticlesAttached = true;
    ASSERT_TRUE(Spawn(*emitter, attached));
    // The offset is still measured from the frame's position, but without the frame's rotation.
    ExpectNear(PositionOf(attached), {1.0f, 0.0f, 0.0f});
    ExpectSameOrientation(attached.m_Orientation, Matrix33::Identity());
}

// Replays the six draws of one spawn on a copy of the stream: sign, angular speed, start rotation,
// two angles, linear speed. Adding, dropping or swapping a draw in the emitter breaks the match.
TEST_F(ParticleEmitterTest, SharedSettingsAndSpinAreDrawnInOrder) {
    auto* emitter = static_cast<ParticleEmitter_Point*>(definition.CreateEmitter(ParticleEmitter::Type::Point));
    emitter->m_ParticlesRotate = true;
    // Type 2 picks the sense of the spin at random, which costs one extra draw before the speed.
    emitter->m_RotationDirectionType = 2;
    emitter->m_ParticleMinStartAngularSpeed = 1.0f;
    emitter->m_ParticleMaxStartAngularSpeed = 2.0f;
    emitter->m_ParticleMaxStartRotation = 3.0f;
    emitter->m_ParticleMinStartLinearSpeed = 4.0f;
    emitter->m_ParticleMaxStartLinearSpeed = 6.0f;
    emitter->m_ParticleStartMass = 2.5f;
    emitter->m_ParticleLifeTime = 7.0f;
    emitter->m_ParticleWidth = 3.0f;

    // The copy has to be taken before the spawn, so that both streams start from the same state.
    RandomStream expected = GetParticleRandomStream();
    Particle particle;
    ASSERT_TRUE(Spawn(*emitter, particle));
    // The comparison is strict: a draw of exactly 0.5 gives -1.
    const float sign = expected.GetRandomFloat() > 0.5f ? 1.0f : -1.0f;
    const float angularSpeed = expected.GetRandomFloat(1.0f, 2.0f) * sign;
    const float rotation = expected.GetRandomFloat(0.0f, 3.0f);
    // The two angles are not checked, but they have to be drawn to bring the copy to the linear
    // speed.
    expected.GetRandomFloat(-MathConst::Pi, MathConst::Pi);
    expected.GetRandomFloat(-MathConst::Pi, MathConst::Pi);
    const float speed = expected.GetRandomFloat(4.0f, 6.0f);
    // Exact equality is fair here, as both sides do the same arithmetic on the same draws.
    EXPECT_EQ(particle.m_AngularSpeed, angularSpeed);
    EXPECT_EQ(particle.m_Rotation, rotation);
    // The length is worked out again from the velocity's components, so it can differ from the
    // drawn speed by rounding.
    EXPECT_NEAR(particle.m_LinearVelocity.GetLength(), speed, kTolerance);
    // Comparing the whole stream state also catches a surplus draw whose value is not used.
    EXPECT_TRUE(GetParticleRandomStream() == expected);
    EXPECT_EQ(particle.m_Mass, 2.5f);
    EXPECT_EQ(particle.m_LifeTime, 7.0f);
    EXPECT_EQ(particle.m_Width, 3.0f);
    EXPECT_EQ(particle.m_pEmitter, emitter);

    // The other direction types draw no sign; any unknown one gives no spin at all.
    for (int type : {0, 1, 3}) {
        emitter->m_RotationDirectionType = type;
        Particle spun;
        ASSERT_TRUE(Spawn(*emitter, spun));
        const float expectedSign = type == 0 ? -1.0f : (type == 1 ? 1.0f : 0.0f);
        // Type 3 still uses up the speed draw and multiplies it by zero, so the stream moves on
        // equally for 0, 1 and 3.
        EXPECT_EQ(spun.m_AngularSpeed, expected.GetRandomFloat(1.0f, 2.0f) * expectedSign) << type;
        // Start rotation, two angles and linear speed are skipped without their ranges, which
        // relies on a ranged draw advancing the stream as far as a plain one.
        for (int i = 0; i < 4; ++i) expected.GetRandomFloat();
        EXPECT_TRUE(GetParticleRandomStream() == expected) << type;
    }
}

TEST_F(ParticleEmitterTest, PointWithoutVarianceFliesAlongTheForwardAxis) {
    auto* emitter = static_cast<ParticleEmitter_Point*>(definition.CreateEmitter(ParticleEmitter::Type::Point));
    emitter->m_AngleVariance = 0.0f;
    // Equal limits make the speed 5 whatever number is drawn.
    emitter->m_ParticleMinStartLinearSpeed = emitter->m_ParticleMaxStartLinearSpeed = 5.0f;
    emitter->m_Orientation.SetRotationAxisAngle({1.0f, 0.0f, 0.0f}, 0.3f);
    Particle particle;
    ASSERT_TRUE(Spawn(*emitter, particle));
    ExpectSameOrientation(particle.m_Orientation, emitter->m_Orientation);
    // Row 2 of the orientation is the forward axis. The frame's own rotation is left at its
    // default, so the emitter's orientation shows unchanged.
    ExpectNear(particle.m_LinearVelocity, emitter->m_Orientation.GetRow(2) * 5.0f);
    ExpectNear(PositionOf(particle), {0.0f, 0.0f, 0.0f});
}

// The angle is the start angle plus the emitted count's share of a full turn. With a loop of 4,
// count 1 gives a quarter turn, or (0, 10, 0), and count 4 is back at the start.
TEST_F(ParticleEmitterTest, RingStepsAroundWhenTheAngleIsNotDrawn) {
    auto* ring = static_cast<ParticleEmitter_Ring*>(definition.CreateEmitter(ParticleEmitter::Type::Ring));
    ring->m_IsSpawnAngleRandom = false;
    ring->m_NonRandomSpawnLoopEmittedParticleCount = 4;
    const Vector3 expected[] = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}, {10, 0, 0}, {0, 10, 0}};
    for (int n = 0; n < 6; ++n) {
        Particle particle;
        ASSERT_TRUE(Spawn(*ring, particle, n));
        ExpectNear(PositionOf(particle), expected[n]);
    }

    // A loop of zero has no share to compute. Every count then lands on the start angle, here Pi /
    // 2, instead of dividing by zero.
    ring->m_NonRandomSpawnLoopEmittedParticleCount = 0;
    ring->m_SpawnAngleStart = MathConst::Pi / 2;
    for (int n : {0, 3, 9}) {
        Particle particle;
        ASSERT_TRUE(Spawn(*ring, particle, n));
        ExpectNear(PositionOf(particle), {0.0f, 10.0f, 0.0f});
    }
}

TEST_F(ParticleEmitterTest, RingSpawnsOnItsCircleFacingItsFlight) {
    auto* ring = static_cast<ParticleEmitter_Ring*>(definition.CreateEmitter(ParticleEmitter::Type::Ring));
    // The axis has length √2, so the radius check of 10 below also shows that the resulting matrix
    // does not stretch the ring.
    ring->m_Orientation.SetRotationAxisAngle({0.0f, 1.0f, 1.0f}, 0.7f);
    ring->m_ParticleMinStartLinearSpeed = ring->m_ParticleMaxStartLinearSpeed = 3.0f;
    ring->m_ScaleStartSpeedsByRadius = true;
    for (int n = 0; n < 8; ++n) {
        Particle particle;
        ASSERT_TRUE(Spawn(*ring, particle, n));
        const Vector3 offset = PositionOf(particle);
        EXPECT_NEAR(offset.GetLength(), 10.0f, kTolerance);
        // Row 2 is the normal of the ring's plane, so a zero product means that the offset lies in
        // that plane.
        EXPECT_NEAR(Vector3::Dot(offset, ring->m_Orientation.GetRow(2)), 0.0f, kTolerance);
        // Radii at their maxima: the speed factor is 1 and the flight is radial.
        ExpectNear(particle.m_LinearVelocity, offset * 0.3f);
        // The offset has length 10: a tenth of it is the unit direction outwards, and three tenths
        // give the speed of 3 checked above.
        ExpectNear(particle.m_Orientation.GetRow(2), offset * 0.1f);
    }

    // The particle now takes the ring's own orientation and faces along the normal instead of
    // outwards.
    ring->m_SpawnDirectionIsParallelToPlane = false;
    Particle flat;
    ASSERT_TRUE(Spawn(*ring, flat));
    ExpectSameOrientation(flat.m_Orientation, ring->m_Orientation);
}

// A zero offset has no direction to face. Without speed scaling the particle is still made, with
// the identity as its orientation.
TEST_F(ParticleEmitterTest, RingWithoutRadiiStillGetsAnOrientation) {
    auto* ring = static_cast<ParticleEmitter_Ring*>(definition.CreateEmitter(ParticleEmitter::Type::Ring));
    ring->m_RingRadiusXMin = ring->m_RingRadiusXMax = ring->m_RingRadiusYMin = ring->m_RingRadiusYMax = 0.0f;
    Particle particle;
    ASSERT_TRUE(Spawn(*ring, particle));
    ExpectSameOrientation(particle.m_Orientation, Matrix33::Identity());

    // With the speeds scaled by the share of radii of zero there is no defined speed: the
    // particle is dropped after its draws, which leave the stream as a placed one would.
    ring->m_ScaleStartSpeedsByRadius = true;
    // Copied after the first spawn, which has already moved the stream on.
    RandomStream expected = GetParticleRandomStream();
    Particle dropped;
    EXPECT_FALSE(Spawn(*ring, dropped));
    // Leaving before the fifth draw would shift the numbers of every particle that follows in the
    // stream.
    for (int i = 0; i < 5; ++i) expected.GetRandomFloat();
    EXPECT_TRUE(GetParticleRandomStream() == expected);
}

// The default speed is zero, so the outward facing has to come from the offset and not from the
// velocity.
TEST_F(ParticleEmitterTest, SphereSpawnsOnItsShellFacingOutwards) {
    auto* sphere = static_cast<ParticleEmitter_Sphere*>(definition.CreateEmitter(ParticleEmitter::Type::Sphere));
    for (int n = 0; n < 16; ++n) {
        Particle particle;
        ASSERT_TRUE(Spawn(*sphere, particle, n));
        const Vector3 offset = PositionOf(particle);
        EXPECT_NEAR(offset.GetLength(), 10.0f, kTolerance);
        ExpectNear(particle.m_LinearVelocity, {0.0f, 0.0f, 0.0f});
        ExpectNear(particle.m_Orientation.GetRow(2), offset * 0.1f);
    }

    // Latitude is measured from the +z axis, so stopping at a quarter turn leaves the half with z
    // of at least 0. The tolerance covers rounding at the rim.
    sphere->m_SpawnAngleLatitudinalStop = MathConst::Pi / 2;
    for (int n = 0; n < 16; ++n) {
        Particle particle;
        ASSERT_TRUE(Spawn(*sphere, particle, n));
        EXPECT_GE(PositionOf(particle).z, -kTolerance);
    }
}

// Unlike the ring, which falls back to a default orientation, a sphere refuses a particle without
// an outward direction, even with unscaled speeds.
TEST_F(ParticleEmitterTest, SphereDropsAParticleAtItsCentre) {
    auto* sphere = static_cast<ParticleEmitter_Sphere*>(definition.CreateEmitter(ParticleEmitter::Type::Sphere));
    sphere->m_SphereRadiusXMin = sphere->m_SphereRadiusXMax = 0.0f;
    sphere->m_SphereRadiusYMin = sphere->m_SphereRadiusYMax = 0.0f;
    sphere->m_SphereRadiusZMin = sphere->m_SphereRadiusZMax = 0.0f;
    RandomStream expected = GetParticleRandomStream();
    Particle particle;
    EXPECT_FALSE(Spawn(*sphere, particle));
    // A sphere makes six draws to the ring's five, and a dropped particle still uses them all.
    for (int i = 0; i < 6; ++i) expected.GetRandomFloat();
    EXPECT_TRUE(GetParticleRandomStream() == expected);
}

}  // namespace
}  // namespace Zorv
