// The burst of detached effects an instant action shows around its owner: one effect per count
// on the owner's orbit body, each started a step later than the one before, placed from the
// owner within the action's range, drawn from the presentation stream only; nothing without an
// orbit body.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/render/effect/effect_fixture.h"
#include "game/render/effect/effect_system.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// One owner parented to one body, a burst action and its params are shared by the tests, which
// change single fields before performing. The galaxy the entities are set into comes from the base
// fixture, so the base set-up runs first here and its teardown last.
class DetachedEffectsTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        MotionParts bodyParts;
        bodyParts.orbitBody = bodyParts.planet = bodyParts.render = true;
        body = std::make_unique<MotionTestEntity>(300, bodyParts);
        body->SetGalaxy(&galaxy);
        body->MarkVisible(0);
        owner = std::make_unique<MotionTestEntity>(301, MotionParts());
        owner->SetGalaxy(&galaxy);
        owner->PlaceAt(Vector3(400.0f, 0.0f, 0.0f));
        // This parent link is what gives the owner an orbit body. The second test cuts it and gets
        // no effects from the same action.
        owner->SetParent(body.get());
        action.buffInstantActionType = BuffInstantActionType::PlayDetachedEffectsInRadius;
        action.effectInfo.smallEffectName = Define("Burst", false, 1.0f);
        // Three effects with a step of 0.5 should start at 0, 0.5 and 1.0.
        action.numEffects = 3;
        action.effectStaggerDelay = 0.5f;
        params.owner = owner.get();
        params.firstSpawner = owner.get();
        params.level = 0;
        // The params keep an address, so the offset is a fixture member and outlives each Perform
        // call.
        params.offset = &offset;
    }
    // The order matters: live effects name the body as their target, so they are released while
    // both entities still exist, and the owner is unlinked before either is destroyed. The assert
    // check follows these steps so that it covers them too.
    void TearDown() override {
        g_EffectSystem->ReleaseAllEffects();
        owner->SetParent(nullptr);
        EXPECT_TRUE(reports.Asserts().empty());
        EffectTest::TearDown();
    }

    // As the first member it is constructed before SetUp runs, so an assert raised while the
    // entities are being built also fails the test in TearDown.
    ReportRecorder reports;
    std::unique_ptr<MotionTestEntity> body, owner;
    BuffInstantAction action;
    BuffInstantActionParams params;
    BuffInstantActionRunState state;
    Vector3 offset;
};

TEST_F(DetachedEffectsTest, ThreeEffectsOnTheOrbitBodyStartHalfASecondApartAtTheOwner) {
    action.range.SetAll(0.0f);
    // Taken by value before Perform, this keeps the stream's state from before the burst for the
    // comparison at the end.
    const RandomStream simulation = g_Core->GetRandomStream(0);
    action.Perform(state, params);
    const auto& effects = g_EffectSystem->m_AttachedBuff.GetEffects();
    ASSERT_EQ(effects.Size(), 3);
    std::vector<float> delays;
    for (AttachedEffect* effect : effects) {
        delays.push_back(effect->startDelay);
        // The effect hangs on the body although it is placed at the owner. That is why the offset
        // checked below is the owner's 400 on x and not 0.
        EXPECT_EQ(effect->GetParams().targetEntity, body.get());
        EXPECT_EQ(effect->GetParams().lifetimeMode, 0);
        // A range of 0 puts every effect at the owner, unturned, relative to the body.
        EXPECT_EQ(effect->GetParams().positionOffset.Space, 1);
        EXPECT_NEAR(effect->GetParams().positionOffset.Offset.x, 400.0f, 1e-3f);
        EXPECT_NEAR(effect->GetParams().positionOffset.Offset.y, 0.0f, 1e-3f);
        EXPECT_NEAR(effect->GetParams().positionOffset.Offset.z, 0.0f, 1e-3f);
        // Each faces away from the body's centre, toward the owner.
        EXPECT_EQ(effect->GetParams().orientation.space, 1);
        // The owner lies at (400, 0, 0) from the body, and that direction at length 1 is (1, 0,
        // 0).
        EXPECT_NEAR(effect->GetParams().orientation.orientation.GetForward().x, 1.0f, 1e-5f);
    }
    // The comparison also fixes the order of the list: the effect with the smallest delay comes
    // first. Multiples of 0.5 are exact in a float, so no tolerance is needed.
    EXPECT_EQ(delays, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // Drawing advances a stream, and the saved one is const, so a copy does the drawing. Had the
    // burst drawn from stream 0, the two streams would be out of step and give different numbers.
    RandomStream copy = simulation;
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), copy.GetRandomFloat()) << "no simulation draw";
}

TEST_F(DetachedEffectsTest, EffectsLieWithinTheRangeOfTheOwnerAndNeedAnOrbitBody) {
    action.range.SetAll(50.0f);
    // Only level 1 has the range 5. Reading another level would allow distances up to 50 and could
    // break the bound below.
    action.range.SetValue(1, 5.0f);
    params.level = 1;
    action.Perform(state, params);
    const auto& effects = g_EffectSystem->m_AttachedBuff.GetEffects();
    ASSERT_EQ(effects.Size(), 3);
    for (AttachedEffect* effect : effects) {
        const Vector3 at = effect->GetParams().positionOffset.Offset;
        // Offsets are relative to the body, so the owner's 400 on x is taken off to get the
        // distance from the owner.
        const Vector3 fromOwner(at.x - 400.0f, at.y, at.z);
        EXPECT_LE(fromOwner.GetLength(), 5.0f + 1e-3f) << "the range at the action's level";
    }
    // The three effects of the first burst go first, so the count of 0 below shows that the second
    // Perform added none.
    g_EffectSystem->ReleaseAllEffects();
    owner->SetParent(nullptr);
    action.Perform(state, params);
    EXPECT_EQ(g_EffectSystem->m_AttachedBuff.GetEffects().Size(), 0);
    action.numEffects = 0;
    // The parent is put back so that the empty result comes from the count of 0 and not from a
    // missing orbit body.
    owner->SetParent(body.get());
    action.Perform(state, params);
    EXPECT_EQ(g_EffectSystem->m_AttachedBuff.GetEffects().Size(), 0);
}

}  // namespace
}  // namespace Zorv::Testing
