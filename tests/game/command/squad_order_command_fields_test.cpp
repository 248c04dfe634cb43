// A launch or dock of squads pushes its order with the command's queue mode: stopAllOrders
// replaces the squad's queue, without it the order waits behind the ones queued.
#include <gtest/gtest.h>

#include <vector>

#include "game/command/types/unit_order_commands.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/ships/carrier_fixture.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Queues a dock on a squad by naming its carrier, then a launch by naming the squad itself, and
// compares the squad's whole order queue with the expected one. Both cases run on the same carrier
// and squad, so each round starts by clearing the queue. The report recorder is emptied after the
// setup, so its final check covers only the two commands.
class SquadOrderCommandFieldsTest : public CarrierTest {
protected:
    std::vector<int> Queue(Entity* unit) {
        std::vector<int> types;
        for (const IOrder::OrderSegment& segment : unit->GetIOrderPtr()->GetSegments()) types.push_back(segment.m_order);
        return types;
    }
    ReportRecorder reports;
};

TEST_F(SquadOrderCommandFieldsTest, ALaunchReplacesOrJoinsTheQueueByStopAllOrders) {
    struct Case {
        bool stopAllOrders;
        std::vector<int> queue;
    };
    const Case cases[] = {
        {true, {OrderType::LAUNCH}},
        {false, {OrderType::DOCK, OrderType::LAUNCH}},
    };
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    CapitalShip* carrier = NewCapitalShip(0);
    NewSquad(*carrier, 0);
    game.ProcessCreated();
    reports.Clear();
    Entity* squad = *carrier->GetSquadTypeInfo(0).squads.Begin();
    ASSERT_NE(squad, nullptr);
    for (const Case& c : cases) {
        squad->GetIOrderPtr()->ClearOrders(0, true);
        // Docked through its carrier first.
        LaunchOrDockSquadCommand dock;
        // The dock finds the squad through the carrier's id and a squad type index, while the
        // launch below takes the squad's own id.
        dock.entityIDs.PushBack(carrier->GetEntityID());
        dock.squadTypeIndex = 0;
        dock.isLaunch = false;
        dock.stopAllOrders = true;
        dock.senderPlayerIndex = 0;
        dock.Execute(&game.GetGalaxy());
        // Without exactly one DOCK waiting here, the case expecting DOCK then LAUNCH could not
        // show that the launch joined behind it.
        ASSERT_EQ(Queue(squad), std::vector<int>{OrderType::DOCK});

        LaunchOrDockSquadCommand launch;
        launch.entityIDs.PushBack(squad->GetEntityID());
        launch.isLaunch = true;
        launch.stopAllOrders = c.stopAllOrders;
        launch.senderPlayerIndex = 0;
        launch.Execute(&game.GetGalaxy());
        EXPECT_EQ(Queue(squad), c.queue) << "stopAllOrders " << c.stopAllOrders;
    }
    EXPECT_TRUE(reports.IsEmpty());
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
