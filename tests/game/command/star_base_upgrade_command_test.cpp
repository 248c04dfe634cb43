// The starbase upgrade queue command on a small starbase: the stage and its price shown while
// the command travels, queued and paid for the owner, cancelled with the refund, and refused
// for another player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/command/types/queue_upgrade_commands.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/types/ships/large_ship_fixture.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/star_base_test_entity.h"

namespace Zorv::Testing {
namespace {

// Drives the first upgrade track of a starbase owned by player 0 and compares two views of it: the
// simulation's and the one shown in the UI. OnSend changes only the UI view, and Arrive then makes
// the real change, after which both views must agree. Tests that call Execute alone skip the
// prediction and look only at the simulation. Each test has to empty the recorder of the reports
// it expects, because TearDown accepts none.
constexpr auto Sim = UISimulationContext::Simulation;
constexpr auto UI = UISimulationContext::UI;

class StarBaseUpgradeCommandTest : public LargeShipTest {
protected:
    void AddMoreDefinitions() override { game.AddSampleDefinition("UpgradeA", "StarBaseUpgrade.entity"); }
    void SetUp() override {
        LargeShipTest::SetUp();
        game.SetGameTick(1000);
        Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"UpgradeA"), -1);
        // The definition is reached through the registry's dummy entity and is const there, hence
        // the cast. Its stages are edited before the starbase is initialized with this upgrade
        // type, and emptied prerequisites keep research from blocking a stage.
        auto* def = const_cast<IStarBaseUpgradeDef*>(dummy->GetIStarBaseUpgradePtr()->def);
        for (StarBaseUpgradeStageDef& stage : def->stages) {
            stage.researchPrerequisites = ResearchPrerequisites();
            stage.upgradeTime = 100.0f;
        }
        // The refusal test counts on player 1 still holding exactly 10000 credits at its end.
        for (int i = 0; i < 3; ++i) Player(i).AddResources(Price(10000.0f, 10000.0f, 10000.0f));
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        base = std::make_unique<StarBaseTestEntity>(500);
        base->SetGalaxy(&game.GetGalaxy());
        base->starBaseDefinition.upgradeTypes.emplace_back(u"UpgradeA");
        base->starBaseDefinition.maxUpgradeLevelCount = 10;
        base->playerOwnerIndex = 0;
        base->IStarBase::Initialize(0, nullptr);
        game.ProcessCreated();
        reports.Clear();
    }
    void TearDown() override {
        EXPECT_TRUE(reports.IsEmpty());
        reports.Clear();
        // The starbase holds the game's galaxy, so it goes before the fixture underneath is torn
        // down.
        base.reset();
        LargeShipTest::TearDown();
    }
    IStarBaseUpgrade& Track() { return *base->GetUpgrade(0)->GetIStarBaseUpgradePtr(); }
    std::unique_ptr<ChangeStarBaseUpgradeQueueCommand> Change(bool increase, int sender) {
        auto c = std::make_unique<ChangeStarBaseUpgradeQueueCommand>();
        c->upgradeEntityID = base->GetUpgrade(0)->GetEntityID();
        c->isIncrease = increase;
        c->senderPlayerIndex = sender;
        return c;
    }
    // The two calls must run in this order and together: they leave no predicted entry behind,
    // even when the upgrade is gone.
    void Arrive(Command& c) {
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
    // The second argument of GetResource picks the view: 1 includes the predicted entries, 0 is
    // what the simulation really holds.
    float Shown(int r) { return Player(0).GetResource(r, 1); }
    float Held(int r) { return Player(0).GetResource(r, 0); }

    std::unique_ptr<StarBaseTestEntity> base;
    ReportRecorder reports;
};

TEST_F(StarBaseUpgradeCommandTest, AStageIsShownWhileItTravelsThenQueuedPaidAndCancelledWithItsRefund) {
    // Read before the add, while the next stage is still the one about to be queued.
    const Price price = Track().GetNextStagePrice(UI);
    ASSERT_GT(price.credits + price.metal + price.crystal, 0.0f);
    const float credits = Held(Resource::Credits);
    auto add = Change(true, 0);
    add->OnSend(&game.GetGalaxy());
    EXPECT_EQ(Track().GetQueuedStageCount(UI), 1);
    EXPECT_EQ(Track().GetQueuedStageCount(Sim), 0);
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), credits - price.credits);
    Arrive(*add);
    EXPECT_EQ(Track().GetQueuedStageCount(Sim), 1);
    // A predicted change left here would count the same stage a second time in the UI view.
    EXPECT_TRUE(Track().pendingQueueChanges.IsEmpty());
    EXPECT_FLOAT_EQ(Held(Resource::Credits), credits - price.credits);
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), Held(Resource::Credits));

    // The cancel predicts the stage's listed price back; the stage has not begun, so the
    // refund is whole.
    auto cancel = Change(false, 0);
    cancel->OnSend(&game.GetGalaxy());
    EXPECT_EQ(Track().GetQueuedStageCount(UI), 0);
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), credits);
    Arrive(*cancel);
    EXPECT_EQ(Track().GetQueuedStageCount(Sim), 0);
    EXPECT_FLOAT_EQ(Held(Resource::Credits), credits);
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), credits);

    // A cancel with nothing queued books zero and changes nothing.
    auto nothing = Change(false, 0);
    nothing->OnSend(&game.GetGalaxy());
    EXPECT_FLOAT_EQ(Shown(Resource::Credits), credits);
    Arrive(*nothing);
    EXPECT_EQ(Track().GetQueuedStageCount(Sim), 0);
    EXPECT_FLOAT_EQ(Held(Resource::Credits), credits);
}

TEST_F(StarBaseUpgradeCommandTest, AnotherPlayersCommandIsRefusedWithNoChange) {
    // Compared only at the end, after the refusals and after a stage has been queued and
    // cancelled, so it also proves that the refund restores the state exactly.
    const uint32_t before = game.GetGalaxy().GetCheckSum(true);
    const float credits = Held(Resource::Credits);
    for (bool increase : {true, false}) {
        auto c = Change(increase, 1);
        c->Execute(&game.GetGalaxy());
        const auto logs = reports.Logs();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(u" refused: sender 1 "), std::u16string::npos);
        reports.Clear();
    }
    // No player, the last player and indices past the players own nothing either; a cancel
    // is refused too while a stage is queued.
    Track().QueueNextStage();
    const float queued = Held(Resource::Credits);
    for (bool increase : {true, false}) {
        for (int sender : {9, -1, 10, 1 << 20}) {
            auto c = Change(increase, sender);
            c->Execute(&game.GetGalaxy());
            EXPECT_EQ(reports.Logs().size(), 1u) << sender;
            reports.Clear();
            EXPECT_EQ(Track().GetQueuedStageCount(Sim), 1) << sender;
            EXPECT_FLOAT_EQ(Held(Resource::Credits), queued) << sender;
        }
    }
    // The same cancel passes once the owner sends it, which shows that the refusals above hung on
    // the sender alone.
    Change(false, 0)->Execute(&game.GetGalaxy());
    EXPECT_EQ(Track().GetQueuedStageCount(Sim), 0);
    EXPECT_FLOAT_EQ(Held(Resource::Credits), credits);
    EXPECT_FLOAT_EQ(Player(1).GetResource(Resource::Credits, 0), 10000.0f);
    EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), before);
}

TEST_F(StarBaseUpgradeCommandTest, AnUpgradeThatVanishesInFlightStillTakesBackThePlayersEntries) {
    const float credits = Held(Resource::Credits);
    auto add = Change(true, 0);
    add->OnSend(&game.GetGalaxy());
    // The prediction must really be there first, or the empty queues at the end would prove
    // nothing.
    ASSERT_LT(Shown(Resource::Credits), credits);
    add->upgradeEntityID = 999999;  // gone by the time the command comes back
    Arrive(*add);
    reports.Clear();
    // Every resource is checked, since a stage's price can have a part in each; with no entry
    // left, shown and held are the same number.
    for (int r = 0; r < Resource::Count; ++r) {
        EXPECT_TRUE(Player(0).GetResourceUIValue(r).queue.IsEmpty()) << r;
        EXPECT_EQ(Shown(r), Held(r)) << r;
    }
}

}  // namespace
}  // namespace Zorv::Testing
