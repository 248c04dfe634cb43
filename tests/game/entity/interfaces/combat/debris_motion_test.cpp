// A wreck fragment's step: it drifts by its velocity over the game time since its last step,
// loses the drag share of its speed, turns about its axis, and expires without moving once
// its lifetime is spent.
#include <gtest/gtest.h>

#include "engine/math/galaxy_position.h"
#include "game/entity/interfaces/combat/debris.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

class DebrisMotionTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.SetGameTick(0);
        fragment.lastTimeUpdated = 0.0f;
        fragment.lifetime = 10.0f;
        fragment.linearVelocity = Vector3(10.0f, 0.0f, 0.0f);
        fragment.axisOfSelfRotation = Vector3(0.0f, 2.0f, 0.0f);  // normalised by the step
        fragment.angularSpeed = 1.5707964f;
    }
    Vector3 Position() const { return GalaxyPosition().GetVectorTo(basis.Pos); }

    IDebrisDef def;
    GalaxyBasis basis;
    IDebris fragment{&def, &basis};
};

TEST_F(DebrisMotionTest, OneSecondDriftsSlowsAndTurnsAQuarterAboutTheAxis) {
    def.dragRate = 0.5f;
    game.SetGameTick(100);
    EXPECT_FALSE(fragment.Update());
    EXPECT_NEAR(Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(fragment.linearVelocity.x, 5.0f, 1e-5f);
    EXPECT_NEAR(fragment.lifetime, 9.0f, 1e-5f);
    EXPECT_NEAR(fragment.lastTimeUpdated, 1.0f, 1e-6f);
    // A quarter turn about y: the first row becomes (0, 0, -1), the third (1, 0, 0).
    const Matrix33& r = basis.Rot;
    EXPECT_NEAR(r.m[0], 0.0f, 1e-5f);
    EXPECT_NEAR(r.m[2], -1.0f, 1e-5f);
    EXPECT_NEAR(r.m[4], 1.0f, 1e-5f);
    EXPECT_NEAR(r.m[6], 1.0f, 1e-5f);
    EXPECT_NEAR(r.m[8], 0.0f, 1e-5f);
    // Half a second more: 5 x 0.5 further, and 0.75 of the speed left.
    game.SetGameTick(150);
    EXPECT_FALSE(fragment.Update());
    EXPECT_NEAR(Position().x, 12.5f, 1e-4f);
    EXPECT_NEAR(fragment.linearVelocity.x, 3.75f, 1e-5f);
}

TEST_F(DebrisMotionTest, DragAboveOneReversesTheVelocityForThatStep) {
    def.dragRate = 3.0f;
    game.SetGameTick(100);
    EXPECT_FALSE(fragment.Update());
    EXPECT_NEAR(Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(fragment.linearVelocity.x, -20.0f, 1e-4f);
}

TEST_F(DebrisMotionTest, ASpentLifetimeExpiresTheFragmentWhereItIs) {
    fragment.lifetime = 0.5f;
    game.SetGameTick(100);
    EXPECT_TRUE(fragment.Update());
    EXPECT_NEAR(Position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(fragment.linearVelocity.x, 10.0f, 1e-6f);
    EXPECT_NEAR(basis.Rot.m[0], 1.0f, 1e-6f);
    // Exactly spent also expires.
    fragment.lifetime = 1.0f;
    fragment.lastTimeUpdated = 0.0f;
    EXPECT_TRUE(fragment.Update());
}

}  // namespace
}  // namespace Zorv::Testing
