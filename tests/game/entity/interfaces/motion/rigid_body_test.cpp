#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "engine/archive/checksum.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/research/research_enums.h"
#include "motion_test_util.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

class MassResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        if (player != 0) return false;
        value = type == ResearchFloatModifierType::MassReduction ? reduction : 0.0f;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    float reduction = 0.0f;
};

TEST(RigidBodyTest, EffectiveMassFollowsTheResearch) {
    MassResearch research;
    struct Case {
        int player;
        float reduction, expected;
    };
    const Case cases[] = {
        {-1, 0.5f, 200.0f}, {3, 0.5f, 200.0f},   {0, 0.5f, 100.0f},
        {0, 0.99f, 2.0f},   {0, 1.5f, 2.0f},     {0, -0.5f, 200.0f},
    };
    for (const Case& c : cases) {
        MotionTestEntity ship(1, {}, nullptr, 200.0f);
        ship.players = &research;
        ship.playerIndex = c.player;
        research.reduction = c.reduction;
        EXPECT_FLOAT_EQ(ship.GetEffectiveMass(), c.expected) << c.player << " " << c.reduction;
        // The inverse inertia stays what the construction made it.
        EXPECT_EQ(ship.inertiaTensorInverse.m[0], 1.0f / 200.0f);
        EXPECT_EQ(ship.inertiaTensorInverse.m[1], 0.0f);
    }
}

// The physics and collision passes hold each player's reduction as it stood when the pass
// opened: every answer within the pass is the one asked of the research itself, a research
// change shows at the next pass, and the bodies of another lookup's players ask their own.
TEST(RigidBodyTest, MassReductionPassAnswersAsTheResearch) {
    MassResearch research;
    MassResearch other;
    other.reduction = 0.9f;
    struct Case {
        int player;
        float reduction;
    };
    const Case cases[] = {{-1, 0.5f}, {3, 0.5f}, {40, 0.5f}, {0, 0.5f}, {0, 0.99f}, {0, 1.5f}, {0, -0.5f}};
    for (const Case& c : cases) {
        MotionTestEntity ship(1, {}, nullptr, 200.0f);
        ship.players = &research;
        ship.playerIndex = c.player;
        research.reduction = c.reduction;
        const float asked = ship.GetEffectiveMass();
        {
            const IRigidBody::MassReductionPass pass(&research);
            EXPECT_EQ(ship.GetEffectiveMass(), asked) << c.player << " " << c.reduction;
        }
        {
            const IRigidBody::MassReductionPass pass(&other);
            EXPECT_EQ(ship.GetEffectiveMass(), asked) << c.player << " " << c.reduction;
        }
    }
    MotionTestEntity ship(1, {}, nullptr, 200.0f);
    ship.players = &research;
    ship.playerIndex = 0;
    research.reduction = 0.5f;
    {
        const IRigidBody::MassReductionPass pass(&research);
        EXPECT_FLOAT_EQ(ship.GetEffectiveMass(), 100.0f);
        // A second pass while one is open takes nothing over.
        const IRigidBody::MassReductionPass inner(&other);
        EXPECT_FLOAT_EQ(ship.GetEffectiveMass(), 100.0f);
    }
    research.reduction = 0.75f;
    const IRigidBody::MassReductionPass next(&research);
    EXPECT_FLOAT_EQ(ship.GetEffectiveMass(), 50.0f);
}

TEST(RigidBodyTest, ForcesImpulsesAndMotion) {
    MotionTestEntity ship(1, {}, nullptr, 4.0f);
    ship.PlaceAt({100.0f, 0.0f, 0.0f});
    ship.linearMomentum = {8.0f, 0.0f, 0.0f};  // 2 units per second
    ship.IRigidBody::Update(0.5f);
    EXPECT_EQ(ship.linearVelocity, Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(ship.Position().SectorPosition, Vector3(101.0f, 0.0f, 0.0f));
    EXPECT_EQ(ship.linearMomentum, Vector3(8.0f, 0.0f, 0.0f));
    // A force changes the velocity in the same tick.
    ship.force = {0.0f, 16.0f, 0.0f};
    ship.IRigidBody::Update(0.5f);
    EXPECT_EQ(ship.linearVelocity, Vector3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(ship.Position().SectorPosition, Vector3(102.0f, 1.0f, 0.0f));
    ship.ClearForces();
    EXPECT_EQ(ship.force, Vector3());
    // An impulse: v + J / m after the next update.
    ship.ApplyImpulse({0.0f, 0.0f, 12.0f});
    EXPECT_EQ(ship.linearVelocity, Vector3(2.0f, 2.0f, 0.0f));
    ship.IRigidBody::Update(0.1f);
    EXPECT_EQ(ship.linearVelocity, Vector3(2.0f, 2.0f, 3.0f));
}

TEST(RigidBodyTest, WithoutSpinTheOrientationStaysBitForBit) {
    MotionTestEntity ship(1, {}, nullptr, 2.0f);
    // A slightly skewed orientation that re-orthonormalising would change.
    ship.basis.Rot.SetRow(0, Vector3(1.0f, 0.001f, 0.0f));
    const Matrix33 before = ship.basis.Rot;
    ship.force = {1.0f, 0.0f, 0.0f};
    ship.IRigidBody::Update(0.1f);
    EXPECT_EQ(std::memcmp(&before, &ship.basis.Rot, sizeof before), 0);
    // A torque turns it: 1 radian per second about up after a second.
    ship.basis.Rot.SetIdentity();
    ship.torque = {0.0f, 2.0f, 0.0f};
    ship.IRigidBody::Update(1.0f);
    EXPECT_FLOAT_EQ(ship.angularVelocity.y, 1.0f);
    EXPECT_NEAR(ship.basis.Rot.GetForward().x, std::sin(1.0f), 1e-5f);
}

TEST(RigidBodyTest, ATurnedOrReweightedBodySpinsAsAFreshOne) {
    // The body's world inertia is made again when its orientation or its inertia changed in
    // any way since the last step (by a turn, a load or a write from outside), so a body
    // keeps the velocities of a fresh body in the same state.
    const auto skewed = [](Matrix33& rot, float by) {
        rot.SetRotationAxisAngle(Vector3(0.6f, 0.8f, 0.0f), by);
        rot.m[1] += 0.002f;
    };
    struct Case {
        const char* what;
        bool turn;
        bool reweigh;
    };
    const Case cases[] = {{"still", false, false}, {"turned", true, false}, {"reweighed", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        MotionTestEntity ship(1, {}, nullptr, 2.0f);
        skewed(ship.basis.Rot, 0.3f);
        ship.angularMomentum = {0.0f, 0.0f, 0.0f};
        ship.IRigidBody::Update(0.1f);
        if (c.turn) skewed(ship.basis.Rot, -1.1f);
        if (c.reweigh) {
            ship.inertiaTensorInverse.m[0] = 0.25f;
            ship.inertiaTensorInverse.m[5] = 0.125f;
        }
        ship.angularMomentum = {0.3f, -1.0f, 0.7f};
        MotionTestEntity fresh(2, {}, nullptr, 2.0f);
        fresh.basis.Rot = ship.basis.Rot;
        fresh.inertiaTensorInverse = ship.inertiaTensorInverse;
        fresh.angularMomentum = ship.angularMomentum;
        ship.IRigidBody::Update(0.1f);
        fresh.IRigidBody::Update(0.1f);
        EXPECT_EQ(std::memcmp(&ship.angularVelocity, &fresh.angularVelocity, sizeof(Vector3)), 0) << c.what;
        EXPECT_EQ(std::memcmp(&ship.basis.Rot, &fresh.basis.Rot, sizeof(Matrix33)), 0) << c.what;
    }
}

// Everything a step and the clearing of the forces may write, as bits.
struct StepBits {
    explicit StepBits(const MotionTestEntity& ship) {
        const IRigidBody& body = ship;
        const Vector3* vectors[] = {&body.linearVelocity, &body.angularVelocity, &body.force,
                                    &body.torque,         &body.linearMomentum,  &body.angularMomentum};
        for (int i = 0; i < 6; ++i) std::memcpy(words + 3 * i, vectors[i], sizeof(Vector3));
        std::memcpy(words + 18, ship.ISpatial::basis.Rot.m, sizeof(float) * 9);
        std::memcpy(words + 27, &ship.ISpatial::basis.Pos.SectorPosition, sizeof(Vector3));
        words[30] = static_cast<uint32_t>(ship.ISpatial::basis.Pos.SectorIndexX);
        words[31] = static_cast<uint32_t>(ship.ISpatial::basis.Pos.SectorIndexY);
        words[32] = static_cast<uint32_t>(ship.ISpatial::basis.Pos.SectorIndexZ);
    }
    bool operator==(const StepBits& other) const { return std::memcmp(words, other.words, sizeof words) == 0; }
    uint32_t words[33] = {};
};

// The physics pass leaves a body alone when StaysAtRest says a step would change nothing: for
// each state, whenever it says so, a full step and the clearing of the forces leave every bit
// as it was; a -0, a speck of force, a position needing a carry, a changed orientation or
// inertia since the last step, a spin the world inertia would turn into -0 and a mass or step
// that makes a number of nothing each rule it out.
TEST(RigidBodyTest, AtRestAStepChangesNoBit) {
    struct Case {
        const char* what;
        std::function<void(MotionTestEntity&, float& dt)> change;
        bool stays;
        // Whether to take the step too (a mass of 0 makes the position no number).
        bool step = true;
    };
    const Case cases[] = {
        {"at rest", [](MotionTestEntity&, float&) {}, true},
        {"away from the origin", [](MotionTestEntity& s, float&) { s.PlaceAt({99999.5f, 3.0f, 100000.0f}); }, true},
        {"moving", [](MotionTestEntity& s, float&) { s.linearMomentum = {2.0f, 0.0f, 0.0f}; }, false},
        {"a velocity of -0", [](MotionTestEntity& s, float&) { s.linearVelocity.x = -0.0f; }, false},
        {"a speck of force", [](MotionTestEntity& s, float&) { s.force.y = 1.0e-30f; }, false},
        {"a torque", [](MotionTestEntity& s, float&) { s.torque.z = 0.5f; }, false},
        {"a spin", [](MotionTestEntity& s, float&) { s.angularMomentum.x = 0.25f; }, false},
        {"a spin velocity of -0", [](MotionTestEntity& s, float&) { s.angularVelocity.z = -0.0f; }, false},
        {"a position of -0", [](MotionTestEntity& s, float&) { s.ISpatial::basis.Pos.SectorPosition.y = -0.0f; }, false},
        {"beyond its sector", [](MotionTestEntity& s, float&) { s.ISpatial::basis.Pos.SectorPosition.x = 100000.5f; }, false},
        {"turned since", [](MotionTestEntity& s, float&) { s.ISpatial::basis.Rot.SetRotationAxisAngle({0.0f, 1.0f, 0.0f}, 0.5f); }, false},
        {"reweighed since", [](MotionTestEntity& s, float&) { s.inertiaTensorInverse.m[4] = 0.125f; }, false},
        {"no mass", [](MotionTestEntity& s, float&) { s.rigidBodyDefinition.m_mass = 0.0f; }, false, false},
        {"a negative mass", [](MotionTestEntity& s, float&) { s.rigidBodyDefinition.m_mass = -2.0f; }, false},
        {"no time", [](MotionTestEntity&, float& dt) { dt = 0.0f; }, false},
        {"time backwards", [](MotionTestEntity&, float& dt) { dt = -0.1f; }, false},
    };
    for (const Case& c : cases) {
        MotionTestEntity ship(1, {}, nullptr, 2.0f);
        ship.IRigidBody::Update(0.1f);
        ship.ClearForces();
        float dt = 0.1f;
        c.change(ship, dt);
        const bool stays = ship.StaysAtRest(dt);
        EXPECT_EQ(stays, c.stays) << c.what;
        if (!c.step) continue;
        const StepBits before(ship);
        ship.IRigidBody::Update(dt);
        ship.ClearForces();
        if (stays) {
            EXPECT_TRUE(StepBits(ship) == before) << c.what;
        }
    }
    // A world inertia with a row negative throughout turns a spin of +0 into -0.
    MotionTestEntity ship(2, {}, nullptr, 2.0f);
    for (float& element : ship.inertiaTensorInverse.m) element = -0.5f;
    ship.IRigidBody::Update(0.1f);
    ship.angularVelocity = Vector3();
    EXPECT_FALSE(ship.StaysAtRest(0.1f));
    const StepBits before(ship);
    ship.IRigidBody::Update(0.1f);
    EXPECT_FALSE(StepBits(ship) == before) << "the spin became -0";
}

TEST(RigidBodyTest, SavedFieldsAndChecksum) {
    MotionTestEntity ship(1, {}, nullptr, 2.0f);
    ship.linearVelocity = {1.0f, 2.0f, 3.0f};
    ship.angularVelocity = {0.0f, 0.5f, 0.0f};
    ship.force = {4.0f, 0.0f, 0.0f};
    ship.torque = {0.0f, 0.0f, -1.0f};
    ship.linearMomentum = {2.0f, 4.0f, 6.0f};
    ship.angularMomentum = {0.0f, 1.0f, 0.0f};
    const std::string text =
        Testing::TextRecordBody(Testing::WriteRecordFile(false, [&](Archive& a) { ship.IRigidBody::WriteContents(a); }));
    EXPECT_TRUE(Testing::KeysInOrder(text, {"linearVelocity", "angularVelocity", "force", "torque", "linearMomentum",
                                            "angularMomentum", "inertiaTensorInverse"}));
    MotionTestEntity copy(2, {}, nullptr, 7.0f);
    ASSERT_TRUE(Testing::ReadRecordFile(Testing::TextRecordFile(text), [&](Archive& a) { copy.IRigidBody::ReadContents(a); }));
    const std::string binary =
        Testing::WriteRecordFile(true, [&](Archive& a) { copy.IRigidBody::WriteContents(a); });
    MotionTestEntity third(3, {}, nullptr, 9.0f);
    ASSERT_TRUE(Testing::ReadRecordFile(binary, [&](Archive& a) { third.IRigidBody::ReadContents(a); }));
    EXPECT_EQ(Testing::TextRecordBody(Testing::WriteRecordFile(false, [&](Archive& a) { third.IRigidBody::WriteContents(a); })),
              text);
    // Equal fields give equal sums whoever owns them.
    EXPECT_EQ(third.IRigidBody::GetCheckSum(), ship.IRigidBody::GetCheckSum());
    uint32_t expected = 0;
    for (const Vector3* v : {&ship.linearVelocity, &ship.angularVelocity, &ship.force, &ship.torque,
                             &ship.linearMomentum, &ship.angularMomentum}) {
        expected += CheckSum::Fletcher32(v, 3);
    }
    expected += CheckSum::Fletcher32(ship.inertiaTensorInverse.m, 9);
    EXPECT_EQ(ship.IRigidBody::GetCheckSum(), expected);
}

TEST(OrbiterTest, AnOrbiterTurnsAboutItsParentsUpAxis) {
    MotionParts planetParts;
    planetParts.planet = true;
    MotionTestEntity planet(1, planetParts);
    planet.PlaceAt({5000.0f, 200.0f, 5000.0f});
    MotionParts moonParts;
    moonParts.orbiter = true;
    MotionTestEntity moon(2, moonParts);
    moon.PlaceAt({6000.0f, 250.0f, 5000.0f});
    // Without a parent nothing moves and the velocity stays.
    moon.IOrbiter::Update(&moon, 0.1f);
    EXPECT_EQ(moon.Position().SectorPosition, Vector3(6000.0f, 250.0f, 5000.0f));
    EXPECT_EQ(moon.IOrbiter::GetVelocity(), Vector3());

    planet.AddChild(&moon);
    const GalaxyPosition before = moon.Position();
    moon.IOrbiter::Update(&moon, 0.1f);
    const Vector3 step = before.GetVectorTo(moon.Position());
    EXPECT_NEAR(step.GetLength(), 1.745f, 0.01f);
    EXPECT_NEAR(moon.IOrbiter::GetVelocity().GetLength(), 17.45f, 0.1f);
    EXPECT_NEAR(moon.Position().SectorPosition.y, 250.0f, 1e-3f);  // height kept
    EXPECT_NEAR(planet.Position().GetVectorTo(moon.Position()).GetLength(), 1000.0f * std::sqrt(1.0f + 0.0025f),
                0.01f);
    // The orientation turned by the same angle as the position.
    const float angle = 0.1f * 0.0174532924f;
    EXPECT_NEAR(Vector3::Dot(Vector3(0.0f, 0.0f, 1.0f), moon.basis.Rot.GetForward()), std::cos(angle), 1e-6f);
    const Vector3 from = planet.Position().GetVectorTo(before).GetNormalized();
    const Vector3 to = planet.Position().GetVectorTo(moon.Position()).GetNormalized();
    EXPECT_NEAR(Vector3::Dot(from, to), std::cos(angle), 1e-6f);
    planet.RemoveChild(&moon);
}

}  // namespace
}  // namespace Zorv
