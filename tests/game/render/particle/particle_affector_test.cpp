// Affectors: which emitters they act on, the age window, and each kind's action on the
// particles of one record.
#include <gtest/gtest.h>

#include "engine/math/random_stream.h"
#include "game/render/particle/particle_affector_kinds.h"
#include "game/render/particle/particle_emitter_kinds.h"
#include "particle_fixture.h"
#include "support/expect_near.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ParticleBatch;
using Testing::ReportRecorder;
using Testing::TestController;

// Absolute tolerance for results that pass through fractions a float cannot hold exactly, such as
// 0.8 * 0.25. Where the tests use EXPECT_EQ instead, inputs and result are exact in binary, or the
// value must be left untouched.
constexpr float kTolerance = 1e-5f;

using Testing::ExpectNear;

class ParticleAffectorTest : public testing::Test {
protected:
    // The cast is unchecked, so Kind must be the class that belongs to the given type. The
    // affector stays with the definition: tests do not delete it, and the reference is dead after
    // definition.Clear().
    template <class Kind>
    Kind& Create(ParticleAffector::Type::Enum type) {
        return *static_cast<Kind*>(definition.CreateAffector(type));
    }
    // Runs the affector over the whole batch, so particles added for an earlier step of a test are
    // acted on again. Affect is called directly, and most tests attach no emitter at all, so what
    // they see does not depend on the attachment flags.
    void Act(ParticleAffector& affector, float dt = 0.1f) {
        affector.Affect(particles.list, controller.frame, dt, 0.0f, controller);
    }
    // A particle of the given age and life, unit mass, of an emitter whose start alpha is 0.5.
    Particle& AddParticle(float age, float lifeTime = 10.0f) {
        // Tests hold on to the returned reference while they add more particles, as with slow and
        // fast below, so the batch must not move its particles when it grows.
        Particle& particle = particles.Add();
        particle.m_Age = age;
        particle.m_LifeTime = lifeTime;
        particle.m_Mass = 1.0f;
        particle.m_Width = particle.m_Height = 1.0f;
        // Affectors that set alpha read the start alpha through this pointer.
        particle.m_pEmitter = &emitter;
        return particle;
    }

    ParticleSimulationDefinition definition;
    // This emitter stands outside the definition, so it takes no index there and
    // IsAttachedToEmitter never refers to it. It is declared before the particles and is therefore
    // destroyed after them, while they still point to it.
    ParticleEmitter_Point emitter{nullptr};
    ParticleBatch particles;
    TestController controller;

    // A start alpha of 0.5 rather than 1 makes a missing multiplication by it show up in the
    // colour and fade tests.
    void SetUp() override { emitter.m_ParticleStartColor = {1.0f, 1.0f, 1.0f, 0.5f}; }
};

TEST_F(ParticleAffectorTest, FlagsFollowTheNamedEmitters) {
    // Attachment is asked by the emitter's index in the definition, which follows the order of
    // creation: a is 0 and b is 1.
    ParticleEmitter* a = definition.CreateEmitter(ParticleEmitter::Type::Point);
    ParticleEmitter* b = definition.CreateEmitter(ParticleEmitter::Type::Ring);
    a->SetName(u"A");
    b->SetName(u"B");
    ParticleAffector& affector = *definition.CreateAffector(ParticleAffector::Type::Drag);
    EXPECT_FALSE(affector.IsAttachedToEmitter(0));

    affector.AddAttachedEmitter(u"B");
    affector.AddAttachedEmitter(u"B");
    // A name that no emitter carries is accepted and sets no flag.
    affector.AddAttachedEmitter(u"Nobody");
    EXPECT_FALSE(affector.IsAttachedToEmitter(0));
    EXPECT_TRUE(affector.IsAttachedToEmitter(1));
    // The result is a position in the affector's list of names, not an emitter index: B is emitter
    // 1, but its first entry is at 0. Names are compared exactly, so the lower-case b gives -1.
    EXPECT_EQ(affector.FindAttachedEmitter(u"B"), 0);
    EXPECT_EQ(affector.FindAttachedEmitter(u"b"), -1);

    // Removing a name removes its first entry only: the second keeps the flag.
    EXPECT_TRUE(affector.RemoveAttachedEmitter(u"B"));
    EXPECT_TRUE(affector.IsAttachedToEmitter(1));
    EXPECT_TRUE(affector.RemoveAttachedEmitter(u"B"));
    // The flag goes only with the last entry of the name, and a further removal returns false.
    EXPECT_FALSE(affector.IsAttachedToEmitter(1));
    EXPECT_FALSE(affector.RemoveAttachedEmitter(u"B"));

    // A renamed emitter keeps the affectors that named it.
    affector.AddAttachedEmitter(u"A");
    a->SetName(u"Renamed");
    // Renaming rewrites the entry in the affector's list, so the old name is gone and the flag of
    // emitter 0 stays. The next check asks only that the new name is present, not where it stands.
    EXPECT_EQ(affector.FindAttachedEmitter(u"A"), -1);
    EXPECT_NE(affector.FindAttachedEmitter(u"Renamed"), -1);
    EXPECT_TRUE(affector.IsAttachedToEmitter(0));

    // An emitter created later is compared with the names at once.
    affector.AddAttachedEmitter(u"Sphere");
    // No name is set here, so the match rests on the name the definition gives a new Sphere
    // emitter. It is the third one created, hence index 2.
    definition.CreateEmitter(ParticleEmitter::Type::Sphere);
    EXPECT_TRUE(affector.IsAttachedToEmitter(2));
}

TEST_F(ParticleAffectorTest, AgeWindowExcludesItsBounds) {
    auto& inflate = Create<ParticleAffector_LinearInflate>(ParticleAffector::Type::LinearInflate);
    // The young threshold is the upper bound and the old one the lower, so with these values a
    // particle is affected when 1 < age < 2.
    inflate.m_UseYoungParticleAffectThreshold = true;
    inflate.m_YoungParticleAffectThreshold = 2.0f;
    inflate.m_UseOldParticleAffectThreshold = true;
    inflate.m_OldParticleAffectThreshold = 1.0f;
    AddParticle(1.0f);  // exactly old: outside
    AddParticle(1.5f);
    AddParticle(2.0f);  // exactly young: outside
    Act(inflate, 1.0f);
    EXPECT_EQ(particles[0].m_Width, 1.0f);
    // The default rate adds one unit per second: 1 + 1 * 1 = 2. The two particles on the bounds
    // keep their width of 1.
    EXPECT_EQ(particles[1].m_Width, 2.0f);
    EXPECT_EQ(particles[2].m_Width, 1.0f);
}

TEST_F(ParticleAffectorTest, OscillatorsRunForthAndBack) {
    auto& color = Create<ParticleAffector_ColorOscillator>(ParticleAffector::Type::ColorOscillator);
    color.m_StartColor = {0.0f, 0.0f, 0.0f, 0.0f};
    color.m_EndColor = {1.0f, 0.8f, 0.4f, 1.0f};
    color.m_StartAlpha = 0.0f;
    color.m_EndAlpha = 1.0f;
    // With the default period of one second the value runs forth during the first second and back
    // during the next. Age 0.25 gives 0.25 of the way, so green is 0.8 * 0.25 = 0.2; age 1.25 is
    // 0.25 into the way back and gives 0.75, so blue is 0.4 * 0.75 = 0.3.
    AddParticle(0.25f);
    AddParticle(1.25f);
    Act(color);
    EXPECT_NEAR(particles[0].m_Color.r, 0.25f, kTolerance);
    EXPECT_NEAR(particles[0].m_Color.g, 0.2f, kTolerance);
    EXPECT_NEAR(particles[1].m_Color.r, 0.75f, kTolerance);
    EXPECT_NEAR(particles[1].m_Color.b, 0.3f, kTolerance);
    // The alpha runs separately and is scaled by the emitter's start alpha.
    EXPECT_NEAR(particles[0].m_Color.a, 0.25f * 0.5f, kTolerance);
    EXPECT_NEAR(particles[1].m_Color.a, 0.75f * 0.5f, kTolerance);

    auto& size = Create<ParticleAffector_SizeOscillator>(ParticleAffector::Type::SizeOscillator);
    // The two particles above are still in the batch, so these have the indices 2 to 4. Ages 0.5
    // and 1.5 are both halfway and give the same size; age 2 has completed the cycle and is back
    // at the start size.
    AddParticle(0.5f);
    AddParticle(1.5f);
    AddParticle(2.0f);
    Act(size);
    EXPECT_FLOAT_EQ(particles[2].m_Width, 2.0f);
    EXPECT_FLOAT_EQ(particles[3].m_Height, 2.0f);
    EXPECT_FLOAT_EQ(particles[4].m_Width, 1.0f);
    EXPECT_FLOAT_EQ(particles[4].m_Height, 1.0f);
}

TEST_F(ParticleAffectorTest, OscillatorWithoutATransitionPeriodChangesNothing) {
    // The bound is strict and has a margin above zero: 0.01 is refused just like zero and a
    // negative period.
    for (float period : {0.0f, 0.005f, 0.01f, -1.0f}) {
        ReportRecorder reports;
        auto& size = Create<ParticleAffector_SizeOscillator>(ParticleAffector::Type::SizeOscillator);
        size.m_TransitionPeriod = period;
        Particle& particle = AddParticle(0.5f);
        Act(size);
        EXPECT_EQ(particle.m_Width, 1.0f) << period;
        // The batch keeps the particles of earlier passes, yet one report is expected each time:
        // the period is checked per call, not per particle.
        EXPECT_EQ(reports.CountAsserts(u"m_TransitionPeriod > MathConst::ZeroWithErrorTolerance()"), 1) << period;
        // Drops this pass's affector, so the size reference must not be used past this point.
        definition.Clear();
    }
}

TEST_F(ParticleAffectorTest, FadeScalesTheEmittersAlphaNearBirthAndDeath) {
    auto& fade = Create<ParticleAffector_Fade>(ParticleAffector::Type::Fade);
    AddParticle(9.75f).m_Color.a = 0.9f;  // 0.25 s left
    AddParticle(8.0f).m_Color.a = 0.9f;   // 2 s left
    Act(fade);
    // The fade-out takes one second by default, so 0.25 s left gives the factor 0.25, times the
    // emitter's 0.5. The particle's own 0.9 is overwritten, not multiplied; outside the fade it is
    // left as it was.
    EXPECT_NEAR(particles[0].m_Color.a, 0.25f * 0.5f, kTolerance);
    EXPECT_EQ(particles[1].m_Color.a, 0.9f);

    fade.m_DoFadeIn = true;
    fade.m_FadeInTime = 2.0f;
    // Age 0.5 of a two-second fade-in gives 0.25, again scaled by 0.5.
    AddParticle(0.5f);
    // A fade-out that takes no time leaves a particle at its end without alpha.
    fade.m_FadeOutTime = 0.0f;
    // Age equals lifetime, so both the time left and the fade-out time are zero. Dividing one by
    // the other would give no usable alpha; the result has to be exactly 0.
    AddParticle(10.0f).m_Color.a = 0.9f;
    Act(fade);
    EXPECT_NEAR(particles[2].m_Color.a, 0.25f * 0.5f, kTolerance);
    EXPECT_EQ(particles[3].m_Color.a, 0.0f);
}

TEST_F(ParticleAffectorTest, ForceKindsAddToTheAccelerationByMassAndTime) {
    auto& drag = Create<ParticleAffector_Drag>(ParticleAffector::Type::Drag);
    drag.m_DragCoefficient = 0.5f;
    Particle& slow = AddParticle(1.0f);
    // At this speed the particle is expected to get no drag at all.
    slow.m_LinearVelocity = {0.03f, 0.0f, 0.0f};  // 0.0009 squared
    Particle& fast = AddParticle(1.0f);
    fast.m_LinearVelocity = {0.0f, 3.0f, 4.0f};
    // Mass 2 halves the result: 0.5 * 25 * 0.1 = 1.25 becomes 0.625, directed against the
    // velocity.
    fast.m_Mass = 2.0f;
    Act(drag, 0.1f);
    ExpectNear(slow.m_LinearAcceleration, {0.0f, 0.0f, 0.0f});
    // (v / |v|) * -(0.5 * 25 * 0.1) / 2
    ExpectNear(fast.m_LinearAcceleration, Vector3(0.0f, 0.6f, 0.8f) * -0.625f);

    auto& push = Create<ParticleAffector_LinearForceInDirection>(ParticleAffector::Type::LinearForceInDirection);
    // The direction is not normalized, so its length of 2 scales the push.
    push.m_Direction = {0.0f, 0.0f, 2.0f};
    push.m_MinForce = 1.0f;
    push.m_MaxForce = 3.0f;
    // Intensity picks the force between minimum and maximum: 1 + (3 - 1) * 0.5 = 2. Over 0.5 s on
    // mass 1 that gives a factor of 1.
    controller.intensity = 0.5f;
    // Force kinds add to what is already there, so the acceleration is cleared before each one to
    // see its share alone.
    slow.m_LinearAcceleration = Vector3();
    Act(push, 0.5f);
    ExpectNear(slow.m_LinearAcceleration, {0.0f, 0.0f, 2.0f});  // D * (2 * 0.5 / 1)

    // Without attached particles the direction turns with the frame (a quarter turn about y).
    push.m_AffectAttachedParticles = false;
    controller.frame.Rot.SetRotationAxisAngle({0.0f, 1.0f, 0.0f}, MathConst::Pi / 2);
    slow.m_LinearAcceleration = Vector3();
    Act(push, 0.5f);
    ExpectNear(slow.m_LinearAcceleration, Vector3(0.0f, 0.0f, 2.0f) * controller.frame.Rot);

    auto& pull = Create<ParticleAffector_LinearForceToPoint>(ParticleAffector::Type::LinearForceToPoint);
    // The frame is still turned from the step above, but with the default setting the point is
    // taken as it stands, and the expected direction is not turned.
    pull.m_Point = {10.0f, 0.0f, 0.0f};
    controller.intensity = 1.0f;
    slow.m_LinearAcceleration = Vector3();
    slow.m_Position.SetSectorPosition({0.0f, 0.0f, 5.0f});
    Act(pull, 1.0f);
    ExpectNear(slow.m_LinearAcceleration, Vector3(10.0f, 0.0f, -5.0f).GetNormalized());
}

TEST_F(ParticleAffectorTest, ForceKindsLeaveMasslessParticlesAlone) {
    ParticleAffector* kinds[] = {
        definition.CreateAffector(ParticleAffector::Type::Drag),
        definition.CreateAffector(ParticleAffector::Type::Jitter),
        definition.CreateAffector(ParticleAffector::Type::LinearForceInDirection),
        definition.CreateAffector(ParticleAffector::Type::LinearForceToPoint),
    };
    // The index relies on Jitter being second in the array. A nonzero force makes sure that the
    // zero mass, and not a lack of force, keeps the particle still.
    static_cast<ParticleAffector_Jitter*>(kinds[1])->m_JitterForce = 5.0f;
    Particle& particle = AddParticle(1.0f);
    particle.m_Mass = 0.0f;
    particle.m_LinearVelocity = {1.0f, 2.0f, 3.0f};
    particle.m_Position.SetSectorPosition({1.0f, 1.0f, 1.0f});
    ReportRecorder reports;
    for (ParticleAffector* kind : kinds) Act(*kind);
    EXPECT_EQ(particle.m_LinearAcceleration, Vector3());
    // Massless particles are skipped silently, without an assert.
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(ParticleAffectorTest, JitterDrawsOneDirectionOrOnePerParticle) {
    auto& jitter = Create<ParticleAffector_Jitter>(ParticleAffector::Type::Jitter);
    jitter.m_JitterForce = 2.0f;
    jitter.m_UseCommonForce = true;
    for (int i = 0; i < 3; ++i) AddParticle(1.0f);
    // A copy taken before Act starts from the same state as the stream the affector uses, so
    // drawing from it predicts the affector's directions.
    RandomStream expected = GetParticleRandomStream();
    Vector3 common;
    expected.GetRandomDirection(common);
    Act(jitter, 0.5f);
    // Force 2 over 0.5 s on mass 1 gives a factor of 1, so the acceleration is the drawn direction
    // itself.
    for (int i = 0; i < 3; ++i) ExpectNear(particles[i].m_LinearAcceleration, common);
    // Equal streams show that exactly one direction was drawn for the three particles; an extra
    // draw would shift every later random value.
    EXPECT_TRUE(GetParticleRandomStream() == expected);

    jitter.m_UseCommonForce = false;
    for (int i = 0; i < 3; ++i) particles[i].m_LinearAcceleration = Vector3();
    Act(jitter, 0.5f);
    // The copy continues from the common draw. Directions are handed out in the order of the list,
    // so particle i must get the i-th one.
    for (int i = 0; i < 3; ++i) {
        Vector3 own;
        expected.GetRandomDirection(own);
        ExpectNear(particles[i].m_LinearAcceleration, own);
    }
    EXPECT_TRUE(GetParticleRandomStream() == expected);
}

TEST_F(ParticleAffectorTest, KillNearPointSparesTheBoundary) {
    auto& kill = Create<ParticleAffector_KillParticlesNearPoint>(ParticleAffector::Type::KillParticlesNearPoint);
    kill.m_Point = {0.0f, 0.0f, 10.0f};
    kill.m_Distance = 2.0f;
    // One unit from the point and inside the distance of 2; the next particle lies exactly 2 away
    // and is spared.
    AddParticle(1.0f).m_Position.SetSectorPosition({0.0f, 0.0f, 9.0f});
    AddParticle(1.0f).m_Position.SetSectorPosition({0.0f, 0.0f, 12.0f});
    Act(kill);
    EXPECT_TRUE(particles[0].m_IsDead);
    EXPECT_FALSE(particles[1].m_IsDead);

    // The point turns with the frame when the particles are not attached.
    kill.m_AffectAttachedParticles = false;
    controller.frame.Rot.SetRotationAxisAngle({0.0f, 1.0f, 0.0f}, MathConst::Pi / 2);
    const Vector3 turned = kill.m_Point * controller.frame.Rot;
    // The particle sits on the turned point, about 14 units from the unturned one, so it can only
    // die if the frame is applied.
    AddParticle(1.0f).m_Position.SetSectorPosition(turned);
    Act(kill);
    EXPECT_TRUE(particles[2].m_IsDead);

    // The comparison is strict, so a distance of zero kills nothing, not even a particle on the
    // point.
    kill.m_Distance = 0.0f;
    AddParticle(1.0f).m_Position.SetSectorPosition(turned);
    Act(kill);
    EXPECT_FALSE(particles[3].m_IsDead);
}

TEST_F(ParticleAffectorTest, InflateKindsSetOrGrowTheSize) {
    auto& grow = Create<ParticleAffector_LinearInflate>(ParticleAffector::Type::LinearInflate);
    grow.m_WidthInflateRate = -4.0f;
    grow.m_HeightInflateRate = 2.0f;
    Particle& particle = AddParticle(1.0f);
    Act(grow, 0.5f);
    // 1 - 4 * 0.5 would be -1; the size stops at zero. The height grows to 1 + 2 * 0.5 = 2.
    EXPECT_EQ(particle.m_Width, 0.0f);
    EXPECT_EQ(particle.m_Height, 2.0f);

    auto& bounded = Create<ParticleAffector_LinearBoundedInflate>(ParticleAffector::Type::LinearBoundedInflate);
    bounded.m_MinWidth = 1.0f, bounded.m_MaxWidth = 5.0f, bounded.m_MinHeight = 2.0f, bounded.m_MaxHeight = 4.0f;
    Act(bounded);
    // The bounded kind sets the size from its range and ignores the 0 and 2 left by the growth
    // above. Full intensity gives the maximum.
    EXPECT_EQ(particle.m_Width, 5.0f);
    EXPECT_EQ(particle.m_Height, 4.0f);
    controller.intensity = 0.5f;
    // The previous Act has counted too, so the counter restarts here.
    controller.intensityCalls = 0;
    Act(bounded);
    // Half intensity gives 1 + (5 - 1) * 0.5 for the width and 2 + (4 - 2) * 0.5 for the height.
    // The intensity is asked for once per dimension, hence two calls for the single particle.
    EXPECT_EQ(particle.m_Width, 3.0f);
    EXPECT_EQ(particle.m_Height, 3.0f);
    EXPECT_EQ(controller.intensityCalls, 2);
}

TEST_F(ParticleAffectorTest, RotateAboutAxisSteersAroundTheAxis) {
    auto& rotate = Create<ParticleAffector_RotateAboutAxis>(ParticleAffector::Type::RotateAboutAxis);
    // Only the direction of the axis counts: its length of 3 does not enter the result below.
    rotate.m_AxisOfRotation = {0.0f, 0.0f, 3.0f};
    rotate.m_AngularVelocity = 2.0f;
    rotate.m_Radius = 4.0f;
    Particle& off = AddParticle(1.0f);
    // The distance from the axis is 2, which with the angular velocity of 2 gives the speed s = 4
    // used below. The 7 along the axis plays no part.
    off.m_Position.SetSectorPosition({2.0f, 0.0f, 7.0f});
    off.m_LinearVelocity = {0.0f, 1.0f, 0.0f};
    off.m_LinearAcceleration = {5.0f, 5.0f, 5.0f};
    // On the axis there is no direction towards it, so the particle must be left alone.
    Particle& onAxis = AddParticle(1.0f);
    onAxis.m_Position.SetSectorPosition({0.0f, 0.0f, 7.0f});
    Act(rotate);
    // Towards the axis n = (-1, 0, 0), around it T = u x n = (0, -1, 0): the part along n
    // becomes s^2 / radius = 16 / 4, the part along T becomes s - vt = 4 - (-1), the part along
    // the axis stays.
    ExpectNear(off.m_LinearAcceleration, {-4.0f, -5.0f, 5.0f});
    ExpectNear(onAxis.m_LinearAcceleration, {0.0f, 0.0f, 0.0f});

    // No radius, or no axis to turn around, changes nothing.
    off.m_LinearAcceleration = Vector3();
    rotate.m_Radius = 0.0f;
    Act(rotate);
    ExpectNear(off.m_LinearAcceleration, {0.0f, 0.0f, 0.0f});
    rotate.m_Radius = 4.0f;
    rotate.m_AxisOfRotation = Vector3();
    ReportRecorder reports;
    Act(rotate);
    ExpectNear(off.m_LinearAcceleration, {0.0f, 0.0f, 0.0f});
    // Normalizing an axis without length asserts. One report for a batch of two shows that this
    // happens per call, not per particle.
    EXPECT_EQ(reports.CountAsserts(u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)"), 1);
}

TEST_F(ParticleAffectorTest, CopyTakesSettingsAndNamesButNotTheName) {
    // This local emitter hides the fixture's member. It has to be one of the definition's own, at
    // index 0, for the attachment flag to be set.
    ParticleEmitter* emitter = definition.CreateEmitter(ParticleEmitter::Type::Point);
    auto& source = Create<ParticleAffector_Fade>(ParticleAffector::Type::Fade);
    source.m_FadeInTime = 3.0f;
    source.m_StartTime = 1.5f;
    source.AddAttachedEmitter(emitter->GetName());
    auto& copy = Create<ParticleAffector_Fade>(ParticleAffector::Type::Fade);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.m_FadeInTime, 3.0f);
    EXPECT_EQ(copy.m_StartTime, 1.5f);
    EXPECT_EQ(copy.GetNumAttachedEmitters(), 1);
    // Copying the names alone would not be enough: the flags have to match them as well.
    EXPECT_TRUE(copy.IsAttachedToEmitter(0));
    EXPECT_EQ(std::u16string(copy.GetName()), u"");
}

}  // namespace
}  // namespace Zorv
