// A trade tells the receiving player, on its own machine only, who sent how much of what.
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/diplomacy_commands.h"
#include "support/recording_game_events.h"
#include "support/sample_strings.h"

namespace Zorv::Testing {
namespace {

using TradeCommandEventsTest = SimulationCommandTest;

// The active player index stands in for the machine the command runs on: the same trade from
// player 0 to player 1 is executed in every row, and only that index decides whether an event is
// expected.
TEST_F(TradeCommandEventsTest, OnlyTheTradeesMachineHearsWhoSentHowMuchOfWhat) {
    struct Case {
        int resource;
        float delta;
        int activePlayer;
        const char16_t* text;  // nullptr: no event on this machine
    };
    // The fractions pin rounding to the nearest whole number: 40.4 is shown as 40 and 12.6 as 13,
    // where cutting off would give 12.
    const Case cases[] = {
        {Resource::Credits, 250.0f, 1, u"Vasari sent you 250 Credits."},
        {Resource::Metal, 40.4f, 1, u"Vasari sent you 40 Metal."},
        {Resource::Crystal, 12.6f, 1, u"Vasari sent you 13 Crystal."},
        {Resource::Metal, 40.0f, 0, nullptr},  // the trader's own machine
        {Resource::Crystal, 5.0f, 2, nullptr},  // a bystander's machine
    };
    SampleStrings strings(game);
    Player(0).name = u"Vasari";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource * 10 + c.activePlayer);
        // Stocks are refilled for each row, so no earlier trade can leave the trader short.
        Player(0).credits = 1000.0f;
        Player(0).metal = 1000.0f;
        Player(0).crystal = 1000.0f;
        TradeResourceCommand trade;
        trade.traderPlayerIndex = 0;
        trade.tradeePlayerIndex = 1;
        trade.resource = c.resource;
        trade.delta = c.delta;
        game.GetPlayerSystem().SetActivePlayerIndex(c.activePlayer);
        RecordingGameEvents events;
        ExecuteFrom(trade, 0);
        // Put back before the checks, because a failing ASSERT leaves the test at once.
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        if (c.text == nullptr) {
            EXPECT_TRUE(events.events.empty());
        } else {
            ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PlayerReceivedResourcesFromAlly"});
            EXPECT_EQ(events.events[0].text, c.text);
        }
    }
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
