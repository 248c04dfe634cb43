// The bounty notices carry their values: the depleted bounty names the player it was on, the
// increase names the player it grew on when that is not the local player, and every one of
// them opens the pirate window (no player, no research field).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/game_event_system.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Sets up a given number of players in a headless game and takes them out again at the end of the
// scope, so that a test can build a fresh set for each row of its table. The tests write the
// bounty state straight into the players' fields, choose the local player, and then call
// AwardBounty or UpdateBounty while a RecordingGameEvents is alive to catch the event.
class BountyPlayers {
public:
    explicit BountyPlayers(int count) {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < count; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::Human;
        }
    }
    // The body runs before the member game is destroyed, so the player system is still there to be
    // emptied.
    ~BountyPlayers() {
        PlayerSystem& players = game.GetPlayerSystem();
        players.SetActivePlayerIndex(-1);
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // i must be below the count given to the constructor; the entries from there on hold no
    // player, and the pointer is used unchecked.
    IPlayer& operator[](int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    PlayerSystem& Players() { return game.GetPlayerSystem(); }

    HeadlessGame game;
};

void ExpectOpensThePirateWindow(const RecordingGameEvents::Event& event) {
    EXPECT_EQ(event.focusActionType, GameEventFocusActionType::OpenPirateWindow);
    EXPECT_EQ(event.focusPlayerIndex, -1);
    EXPECT_EQ(event.focusResearchField, -1);
}

TEST(BountyNoticeValues, TheDepletedBountyNamesItsPlayerAndOpensThePirateWindow) {
    BountyPlayers players(6);
    ReportRecorder reports;
    players[5].name = u"Vasari Prime";
    // The 150 passed to AwardBounty is more than the 100 that player 1 has placed on player 5, so
    // nothing is left of the bounty and the depleted event follows.
    players[1].bounty.amountOnPlayers[5] = 100.0f;
    players.Players().SetActivePlayerIndex(3);
    RecordingGameEvents events;
    players.Players().AwardBounty(3, 5, u"Frigate:12", 150.0f);
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"BountyAllDepleted"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_BOUNTYALLDEPLETED");
    EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{u"Vasari Prime"});
    ExpectOpensThePirateWindow(events.events[0]);
}

TEST(BountyNoticeValues, AnIncreaseIsTheLocalPlayersOwnOrNamesThePlayerItGrewOn) {
    struct Case {
        const char* what;
        int local;
        const char16_t* event;
        const char16_t* textId;
        std::vector<std::u16string> arguments;
    };
    const Case cases[] = {
        {"on the local player", 1, u"BountyIncreasedPlayer", u"IDS_GAMEMESSAGE_BOUNTYINCREASEDPLAYER", {}},
        {"on another player", 0, u"BountyIncreasedOther", u"IDS_GAMEMESSAGE_BOUNTYINCREASEDOTHER", {u"Vasari Prime"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, so that the timers and the pending sum of one row do not reach
        // the next.
        BountyPlayers players(3);
        ReportRecorder reports;
        players[1].name = u"Vasari Prime";
        players.Players().SetActivePlayerIndex(c.local);
        PlayerEconomy& target = players[1].GetEconomy();
        // 2000 pending since two seconds: due at once.
        target.bountyIncreaseSinceNotice = 2000.0f;
        target.isBountyNoticePending = true;
        target.bountyNoticeTimer.Start();
        // Moves the start back two seconds instead of waiting, which is past the one second of
        // quiet a notice needs. Start comes first, as it gives the time to step back from.
        target.bountyNoticeTimer.StartAt(target.bountyNoticeTimer.GetStartTime() - 2.0f);
        // This timer starts just now, so no long quiet has passed; 2000 is large enough to do
        // without it.
        target.bountyQuietTimer.Start();
        // Placed by a third player, not by the local one.
        players[2].GetEconomy().bounty.amountOnPlayers[1] = 2500.0f;
        RecordingGameEvents events;
        target.UpdateBounty();
        ASSERT_EQ(events.Names(), std::vector<std::u16string>{c.event});
        EXPECT_EQ(events.events[0].textStringId, c.textId);
        // The first row expects no arguments, since a notice about the local player's own bounty
        // names nobody.
        EXPECT_EQ(events.events[0].arguments, c.arguments);
        ExpectOpensThePirateWindow(events.events[0]);
    }
}

}  // namespace
}  // namespace Zorv::Testing
