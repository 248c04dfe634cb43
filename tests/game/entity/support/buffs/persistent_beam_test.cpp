// A buff's persistent beam: made for the buff's time less the action's delay and kept by the
// buff, so that the buff's end stops it; a beam that ends on its own leaves the buff holding
// nothing; a second beam stops the first.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/buffs/buff.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/render/effect/beam_effect.h"
#include "game/render/effect/effect_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Two meshless entities stand 1000 apart along z, with a buff that ends after 6 seconds and an
// action that plays a beam from one to the other. The tests run the action on one shared run
// state, then compare the effect system's beam list with the reference held in that state. The
// link runs both ways, holder to beam and beam to holder, so a stop must clear both ends. Asserts
// raised on the way go to a recorder, where the tests count them.
class PersistentBeamTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        owner = &NewEntity();
        target = &NewEntity();
        owner->hasMesh = target->hasMesh = false;
        target->PlaceAt(Vector3(0.0f, 0.0f, 1000.0f));
        target->SeenAt(10.0f);
        BuffFinishCondition elapsed;
        elapsed.finishConditionType = BuffFinishConditionType::TimeElapsed;
        elapsed.time.SetAll(6.0f);
        def.buffDef.finishConditions.push_back(elapsed);
        buff = std::make_unique<Buff>(&def);
        beam.buffInstantActionType = BuffInstantActionType::PlayPersistantBeamEffect;
        beam.instantActionTriggerType = InstantActionTriggerType::AlwaysPerform;
        beam.hasWeaponEffects = true;
        // The buff lasts 6 seconds and the beam starts 1.5 late, so the beam must last 6 - 1.5 =
        // 4.5 to end with the buff.
        beam.delayTime = 1.5f;
        beam.weaponEffectOriginType = WeaponEffectOriginType::Targetter;
        beam.weaponEffectImpactOffsetType = ImpactOffsetType::Center;
        beam.weaponEffectsDef.weaponType = WeaponType::Beam;
        beam.weaponEffectsDef.burstCount = 1;
        params.buff = buff.get();
        params.owner = owner;
        params.target = target;
        params.level = 0;
    }
    // The run state is a member and outlives this method, so its beam is let go here, before the
    // base fixture takes its own parts down.
    void TearDown() override {
        state.buffEffectReference.StopEffects();
        EffectTest::TearDown();
    }
    // The reference lives inside the run state, so two Performs on the same state meet the same
    // holder.
    static BuffReferenceToEffect& Holder(BuffInstantActionRunState& s) { return s.buffEffectReference; }

    EffectTestEntity* owner = nullptr;
    EffectTestEntity* target = nullptr;
    // The buff is built from this object's address. Declared before the buff, it is destroyed
    // after it.
    BuffDef def;
    std::unique_ptr<Buff> buff;
    BuffInstantAction beam;
    BuffInstantActionParams params;
    BuffInstantActionRunState state;
    ReportRecorder reports;
};

TEST_F(PersistentBeamTest, TheBuffKeepsItsBeamAndItsEndStopsIt) {
    beam.Perform(state, params);
    ASSERT_EQ(g_EffectSystem->m_Beams.GetCount(), 1);
    // Read only once the count is known to be 1, as an empty list has no first element to
    // dereference.
    BeamEffect* made = *g_EffectSystem->m_Beams.GetEffects().Begin();
    EXPECT_EQ(Holder(state).beamEffect, made);
    EXPECT_EQ(made->GetReference(), &Holder(state));
    EXPECT_EQ(made->GetParams().sourceEntity, owner);
    EXPECT_EQ(made->GetParams().targetEntity, target);
    EXPECT_FLOAT_EQ(made->GetParams().duration, 4.5f) << "the buff's time less the action's delay";
    EXPECT_FALSE(made->finished);
    // The buff ends: the beam is finished and let go; the effect system ends it.
    Holder(state).StopEffects();
    EXPECT_EQ(Holder(state).beamEffect, nullptr);
    EXPECT_EQ(made->GetReference(), nullptr);
    EXPECT_TRUE(made->finished);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PersistentBeamTest, ABeamThatEndsOnItsOwnLeavesTheBuffHoldingNothing) {
    beam.Perform(state, params);
    ASSERT_NE(Holder(state).beamEffect, nullptr);
    // Here the effect system ends the beam, not the buff. The holder must read null afterwards, or
    // a later StopEffects would reach a beam that is gone.
    g_EffectSystem->ReleaseAllEffects();
    EXPECT_EQ(Holder(state).beamEffect, nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PersistentBeamTest, ASecondBeamIsReportedAndStopsTheFirst) {
    beam.Perform(state, params);
    BeamEffect* first = Holder(state).beamEffect;
    ASSERT_NE(first, nullptr);
    beam.Perform(state, params);
    // The assert is recorded and the action carries on, so the second beam still takes the first
    // one's place.
    EXPECT_EQ(reports.CountAsserts(u"buffEffectReference.beamEffect == NULL"), 1);
    ASSERT_NE(Holder(state).beamEffect, nullptr);
    EXPECT_NE(Holder(state).beamEffect, first);
    // Stopping a beam only marks it finished and unlinks it. The object stays with the effect
    // system, so the old pointer can still be read here.
    EXPECT_TRUE(first->finished);
    EXPECT_EQ(first->GetReference(), nullptr);
}

TEST_F(PersistentBeamTest, ABeamThatNoCameraSeesIsNotMadeAndNothingIsKept) {
    // Neither end was drawn by the first camera this frame.
    owner->hasRender = target->hasRender = false;
    beam.Perform(state, params);
    EXPECT_EQ(g_EffectSystem->m_Beams.GetCount(), 0);
    EXPECT_EQ(Holder(state).beamEffect, nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
