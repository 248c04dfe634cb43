// How running buffs end: the buff passes test each buff's finish conditions after its update,
// end it at the first that holds (its finishing actions run once, then it is released), and
// never end a buff without conditions. The conditions read the running buff's own record: its
// start time, recorded damage, owner at the start, companions and target.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "support/sample_game_folder.h"

namespace Zorv::Testing {
namespace {

class BuffFinishTest : public BuffTest {
protected:
    static BuffFinishCondition Condition(BuffFinishConditionType::Enum type) {
        BuffFinishCondition condition;
        condition.finishConditionType = type;
        return condition;
    }
    // The buff ends with one antimatter given to its owner, so its finish can be seen.
    void EndsWith(const char16_t* name, const BuffFinishCondition& condition) {
        IBuffDef& def = Def(name);
        def.finishConditions.Add(condition);
        def.instantActions.Add(CountingAction(InstantActionTriggerType::OnBuffFinish));
    }
    static bool Holds(const AbilityTestEntity& owner, const Entity* buff) {
        for (const Entity* b : owner.GetBuffs())
            if (b == buff) return true;
        return false;
    }
};

TEST_F(BuffFinishTest, ATimedBuffEndsAtThePassThatReachesItsTimeAndRunsItsFinishOnce) {
    BuffFinishCondition elapsed = Condition(BuffFinishConditionType::TimeElapsed);
    elapsed.time.SetAll(10.0f);
    elapsed.time.SetValue(1, 4.0f);
    EndsWith(u"BuffPlain", elapsed);
    struct Case {
        int level;
        float endsAt;
    };
    for (const Case& c : {Case{0, 10.0f}, Case{1, 4.0f}}) {
        AbilityTestEntity& owner = NewOwner();
        At(0.0f);
        Add(owner, u"BuffPlain", c.level);
        Commit();
        float endedAt = -1.0f;
        for (int pass = 0; pass <= 30; ++pass) {
            const float time = 0.5f * static_cast<float>(pass);
            At(time);
            Pass();
            if (endedAt < 0.0f && owner.GetBuffs().IsEmpty()) endedAt = time;
        }
        EXPECT_EQ(endedAt, c.endsAt) << c.level;
        EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 1.0f) << c.level;
    }
}

TEST_F(BuffFinishTest, ABuffWithoutConditionsIsNeverEnded) {
    AbilityTestEntity& owner = NewOwner();
    At(0.0f);
    Entity* buff = Add(owner, u"BuffPlain");
    Commit();
    for (int pass = 0; pass <= 40; ++pass) {
        At(0.5f * static_cast<float>(pass));
        Pass();
    }
    EXPECT_TRUE(Holds(owner, buff));
}

TEST_F(BuffFinishTest, RecordedDamageMustExceedTheNeedAndTheOwnersDrainCountsAtFive) {
    BuffFinishCondition damage = Condition(BuffFinishConditionType::DamageTaken);
    damage.damageNeeded.SetAll(100.0f);
    damage.typeOfDamageNeeded = DamageAffectType::AFFECTS_ONLY_HULL;
    EndsWith(u"BuffPlain", damage);
    EndsWith(u"BuffNew1", Condition(BuffFinishConditionType::AntiMatterDepleted));

    AbilityTestEntity& owner = NewOwner();
    owner.SetAntiMatter(50.0f);
    At(0.0f);
    Entity* hit = Add(owner, u"BuffPlain");
    Entity* drained = Add(owner, u"BuffNew1");
    Commit();
    hit->GetIBuffPtr()->hullDamageTaken = 100.0f;
    hit->GetIBuffPtr()->shieldDamageTaken = 500.0f;  // shields do not count for a hull need
    At(0.5f);
    Pass();
    EXPECT_TRUE(Holds(owner, hit));
    EXPECT_TRUE(Holds(owner, drained));
    hit->GetIBuffPtr()->hullDamageTaken = 100.5f;
    // The damaged buff is tested first and its finish gives one back: the drained one then
    // sees exactly 5.
    owner.SetAntiMatter(4.0f);
    At(1.0f);
    Pass();
    EXPECT_FALSE(Holds(owner, hit));
    EXPECT_FALSE(Holds(owner, drained));
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 6.0f);
}

TEST_F(BuffFinishTest, ACaptureEndsTheBuffsThatHoldUntilTheOwnerChangesHands) {
    NewPlayer(0);
    NewPlayer(1);
    EndsWith(u"BuffPlain", Condition(BuffFinishConditionType::OwnerChanged));
    AbilityTestEntity& owner = NewOwner();
    owner.playerOwnerIndex = 0;
    At(0.0f);
    Entity* buff = Add(owner, u"BuffPlain");
    Commit();
    At(0.5f);
    Pass();
    ASSERT_TRUE(Holds(owner, buff));
    owner.playerOwnerIndex = 1;
    At(1.0f);
    Pass();
    EXPECT_FALSE(Holds(owner, buff));
}

TEST_F(BuffFinishTest, ABuffEndsWhenItsCompanionOnTheOwnerIsGone) {
    BuffFinishCondition companion = Condition(BuffFinishConditionType::OwnerNoLongerHasBuff);
    companion.buffTypeToQuery = EntityDefName(u"BuffNew1");
    EndsWith(u"BuffPlain", companion);
    BuffFinishCondition elapsed = Condition(BuffFinishConditionType::TimeElapsed);
    elapsed.time.SetAll(1.0f);
    EndsWith(u"BuffNew1", elapsed);

    AbilityTestEntity& owner = NewOwner();
    At(0.0f);
    Entity* companionBuff = Add(owner, u"BuffNew1");
    Entity* buff = Add(owner, u"BuffPlain");
    Commit();
    At(0.5f);
    Pass();
    EXPECT_TRUE(Holds(owner, companionBuff));
    EXPECT_TRUE(Holds(owner, buff));
    At(1.0f);
    Pass();
    EXPECT_FALSE(Holds(owner, companionBuff));
    At(1.5f);
    Pass();
    EXPECT_FALSE(Holds(owner, buff));
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 2.0f);
}

TEST_F(BuffFinishTest, TheTargetsOwnerAndConstructionAreReadFromTheBuffsTarget) {
    struct Case {
        BuffFinishConditionType::Enum type;
        int targetOwner;  // -2 for no target
        bool targetBuilt;
        bool ends;
    };
    const Case cases[] = {
        {BuffFinishConditionType::TargetOwnerIsNeutral, -1, true, true},
        {BuffFinishConditionType::TargetOwnerIsNeutral, 1, true, false},
        {BuffFinishConditionType::TargetOwnerIsNeutral, -2, true, true},
        {BuffFinishConditionType::TargetIsConstructed, 1, false, false},
        {BuffFinishConditionType::TargetIsConstructed, 1, true, true},
        {BuffFinishConditionType::NoTarget, 1, true, false},
        {BuffFinishConditionType::NoTarget, -2, true, true},
    };
    for (const Case& c : cases) {
        IBuffDef& def = Def(u"BuffPlain");
        def.finishConditions.Clear();
        def.finishConditions.Add(Condition(c.type));
        AbilityTestEntity& owner = NewOwner();
        owner.playerOwnerIndex = 0;
        AbilityTestEntity& target = NewOwner();
        target.playerOwnerIndex = c.targetOwner;
        target.isBuiltOverTime = true;
        target.constructionFinished = c.targetBuilt;
        At(0.0f);
        Entity* buff = Add(owner, u"BuffPlain", 0, nullptr, nullptr, 0.0f, c.targetOwner == -2 ? nullptr : &target);
        Commit();
        At(0.5f);
        Pass();
        EXPECT_EQ(Holds(owner, buff), !c.ends) << int(c.type) << " " << c.targetOwner << " " << c.targetBuilt;
    }
}

// The sample game's strike buff as its file gives it: it ends once its delayed action has been
// done, and at once for a first spawner's player that lacks the research it names.
class SampleStrikeBuffTest : public BuffTest {
protected:
    void AddMoreDefinitions() override {
        for (const std::string name : {"BuffVellStrike", "BuffVellStrikeMark"}) {
            std::ifstream in(SampleGameFolder() + "/GameInfo/" + name + ".entity", std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            ASSERT_FALSE(bytes.str().empty()) << name;
            game.AddDefinition(name, "");
            game.WriteDataFile("GameInfo/" + name + ".entity", bytes.str());
        }
    }
    // The time of the pass that ended the buff, -1 when none did.
    float EndOf(Entity* player) {
        AbilityTestEntity& owner = NewOwner();
        At(0.0f);
        Add(owner, u"BuffVellStrike", 0, &owner, player);
        Commit();
        for (int pass = 0; pass <= 12; ++pass) {
            const float time = 0.5f * static_cast<float>(pass);
            At(time);
            Pass();
            if (owner.GetBuffs().IsEmpty()) return time;
        }
        return -1.0f;
    }
};

TEST_F(SampleStrikeBuffTest, TheStrikeEndsAfterItsDelayedActionOrAtOnceWithoutItsResearch) {
    EXPECT_EQ(EndOf(nullptr), 2.5f) << "its delayed action comes at 2.5 seconds";
    Entity* player = NewPlayer(0);
    EXPECT_EQ(EndOf(player), 0.0f) << "the first spawner's player has none of the research";
    // The strike's effects look up particle data this test does not set up; nothing else is
    // reported.
    for (const std::u16string& text : reports.Asserts()) EXPECT_EQ(text, u"isSetup");
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
