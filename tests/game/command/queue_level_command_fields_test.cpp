// A purchased-level change books the price its doIncrease names: an increase sent while levels
// are already queued costs the level after them, a decrease refunds the last queued level.
#include <gtest/gtest.h>

#include <vector>

#include "game/command/types/queue_upgrade_commands.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/ships/large_ship_fixture.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class QueueLevelCommandFieldsTest : public LargeShipTest {
protected:
    void SetUp() override {
        LargeShipTest::SetUp();
        ship = NewCapitalShip(0);
        {
            ReportRecorder quiet;  // the sample's mesh entries name research and starbases absent here
            ship->InitializeNewShip();
            game.GetPlayerSystem().SetActivePlayerIndex(0);
        }
        Player(0).credits = 20000.0f;
        Player(0).GetResearch().GetModifiers(false).floatModifiers[ResearchFloatModifierType::CapitalShipMaxTrainableLevel] =
            5.0f;
    }
    void TearDown() override {
        {
            ReportRecorder quiet;
            game.GetPlayerSystem().SetActivePlayerIndex(-1);
        }
        LargeShipTest::TearDown();
    }
    void Aim(ChangeCapitalShipQueuedPurchasedLevelCommand& c, bool increase) {
        c.capitalShipID = ship->GetEntityID();
        c.doIncrease = increase;
        c.senderPlayerIndex = 0;
    }
    CapitalShip* ship = nullptr;
};

TEST_F(QueueLevelCommandFieldsTest, IncreasesCostTheLevelAfterTheQueuedOnesAndADecreaseRefundsTheLastQueued) {
    const int level = ship->GetExperienceLevel();
    const float first = ship->GetPurchaseLevelPrice(level);
    const float second = ship->GetPurchaseLevelPrice(level + 1);
    ASSERT_NE(first, second);
    ASSERT_GT(first, 0.0f);
    // Three commands in flight: two increases, then a decrease.
    ChangeCapitalShipQueuedPurchasedLevelCommand sent[3];
    Aim(sent[0], true);
    Aim(sent[1], true);
    Aim(sent[2], false);
    for (ChangeCapitalShipQueuedPurchasedLevelCommand& c : sent) c.OnSend(&game.GetGalaxy());
    const UISimulationValue<float>& credits = Player(0).GetResourceUIValue(Resource::Credits);
    ASSERT_EQ(credits.queue.Size(), 3);
    EXPECT_FLOAT_EQ(credits.queue[0], -first);
    EXPECT_FLOAT_EQ(credits.queue[1], -second);
    EXPECT_FLOAT_EQ(credits.queue[2], second) << "the refund of the last queued level";
    ASSERT_EQ(ship->queuedPurchaseChanges.Size(), 3);
    EXPECT_EQ(ship->queuedPurchaseChanges[0], 1);
    EXPECT_EQ(ship->queuedPurchaseChanges[1], 1);
    EXPECT_EQ(ship->queuedPurchaseChanges[2], -1);
    EXPECT_EQ(ship->GetQueuedPurchasedLevels(UISimulationContext::UI), 1);

    // Executed in order, the simulation ends where the prediction showed.
    for (ChangeCapitalShipQueuedPurchasedLevelCommand& c : sent) {
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
    EXPECT_EQ(credits.queue.Size(), 0);
    EXPECT_EQ(ship->queuedPurchaseChanges.Size(), 0);
    EXPECT_EQ(ship->GetQueuedPurchasedLevels(UISimulationContext::Simulation), 1);
    EXPECT_FLOAT_EQ(Player(0).credits, 20000.0f - first);
}

}  // namespace
}  // namespace Zorv::Testing
