// The notice that the bounty on a player has grown, seen from outside: bounties raised through
// the economy, real time moved by a test clock, and the events the local player receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/game_event_system.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Three normal players (0 "Ann", 1 "Bob", 2 "Cid") in a started simulation, with a clock that
// moves only when the test says so.
class BountyNotice : public testing::Test {
protected:
    // Builds the players by hand instead of through a game start, so each one is entered under its
    // own index, in normalPlayers, in allPlayers and in its setup slot. The definition has to be
    // loaded before a player can be created from it.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        const char16_t* names[] = {u"Ann", u"Bob", u"Cid"};
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->name = names[i];
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::Human;
        }
        // The flag belongs to the global game object, so its old value is kept for TearDown to put
        // back.
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = wasStarted;
        game.GetGalaxy().m_pirateRaidSystem.state = PirateRaidState::Inactive;
        PlayerSystem& players = game.GetPlayerSystem();
        players.SetActivePlayerIndex(-1);
        players.allPlayers.Clear();
        // The loop variable is a reference to the pointer; with a copy the array would keep its
        // entries.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    // The clock counts milliseconds: 1.5 seconds move it by 1500. Moving it raises no event by
    // itself, so UpdateAll has to follow.
    void Seconds(float s) { time.clock.Advance(static_cast<uint32_t>(s * 1000.0f)); }
    // Every player's notice check, as the player system's update runs it.
    void UpdateAll() {
        // The pending sum sits with the target of the bounty, not with the player who pays, so
        // asking the payer alone would find nothing.
        for (int i = 0; i < 3; ++i) Player(i).GetEconomy().UpdateBounty();
    }

    // Declared before game, so the test clock is in place while the game is built and is taken
    // away after the game is gone.
    ScopedFakeTime time{100000};
    HeadlessGame game;
    ReportRecorder reports;
    bool wasStarted = false;
};

struct NoticeCase {
    const char* what;
    float amount;         // one bounty raised by player 0 on player 2
    float waitSeconds;    // real time before the notice check
    // Chooses RaidImminent instead of Waiting, which lifts the need for a large sum but not the
    // second of quiet.
    bool raidImminent;
    bool expectNotice;
};

TEST_F(BountyNotice, ANoticeNeedsASecondOfQuietAndALargeSumALongQuietOrAWarningRaid) {
    // The rows sit on both sides of each limit. After 1.5 seconds 2000 is enough and 1999 is not;
    // 300 is silent after 60 seconds and announced after 121, where 249 still is not; 100 is
    // enough once a raid is imminent, but not after half a second.
    const NoticeCase cases[] = {
        {"2000 at once", 2000.0f, 0.5f, false, false},
        {"2000 after a second", 2000.0f, 1.5f, false, true},
        {"1999 after a second", 1999.0f, 1.5f, false, false},
        {"300 after a minute", 300.0f, 60.0f, false, false},
        {"300 after two quiet minutes", 300.0f, 121.0f, false, true},
        {"249 after two quiet minutes", 249.0f, 121.0f, false, false},
        {"100 while the pirates have warned", 100.0f, 1.5f, true, true},
        {"100 at once while the pirates have warned", 100.0f, 0.5f, true, false},
    };
    // Player 1 neither pays nor is the target, so the notice takes its "Other" form and names
    // player 2.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.GetGalaxy().m_pirateRaidSystem.state = c.raidImminent ? PirateRaidState::RaidImminent : PirateRaidState::Waiting;
        // Player 0 gets as many credits as the bounty will cost, and the amount returned below
        // shows that the whole sum went through.
        Player(0).GetEconomy().AddResource(Resource::Credits, -1, c.amount);
        RecordingGameEvents events;
        EXPECT_FLOAT_EQ(Player(0).GetEconomy().IncreaseBounty(2, c.amount, true), c.amount);
        Seconds(c.waitSeconds);
        UpdateAll();
        if (c.expectNotice) {
            // Exactly one event has to be there before events[0] is read, hence the ASSERT.
            ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"BountyIncreasedOther"});
            EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_BOUNTYINCREASEDOTHER");
            EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{u"Cid"});
            EXPECT_EQ(events.events[0].focusActionType, GameEventFocusActionType::OpenPirateWindow);
            EXPECT_EQ(events.events[0].focusPlayerIndex, -1);
            // The notice has been given: the same sum does not come again.
            events.events.clear();
            // 200 seconds are longer than the two quiet minutes, so a sum of 250 or more still
            // pending would be announced now.
            Seconds(200.0f);
            UpdateAll();
        }
        // Holds for both kinds of row: either no event came, or the list was cleared after the
        // notice and stayed empty.
        EXPECT_TRUE(events.events.empty()) << events.events.size();
        // The next case starts from nothing pending.
        Player(2).GetEconomy().bountyIncreaseSinceNotice = 0.0f;
        Player(2).GetEconomy().isBountyNoticePending = false;
        Player(0).GetEconomy().bounty.amountOnPlayers[2] = 0.0f;
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(BountyNotice, TheTargetItselfHearsOfItsOwnBountyAndOpensThePirateWindow) {
    game.GetPlayerSystem().SetActivePlayerIndex(2);
    RecordingGameEvents events;
    Player(0).GetEconomy().IncreaseBounty(2, 2500.0f, false);
    Seconds(2.0f);
    UpdateAll();
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"BountyIncreasedPlayer"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_BOUNTYINCREASEDPLAYER");
    EXPECT_EQ(events.events[0].focusActionType, GameEventFocusActionType::OpenPirateWindow);
    EXPECT_TRUE(reports.Asserts().empty());
}

// The local player's own share does not count as news: 2500 pending against 2500 of its own stays
// silent even after 200 seconds. Player 1's 100 makes it 2600 against 2500, and 2600 is a large
// enough sum once a second has passed.
TEST_F(BountyNotice, TheLocalPlayersOwnBountyAloneNeverAnnouncesItself) {
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    RecordingGameEvents events;
    Player(0).GetEconomy().IncreaseBounty(2, 2500.0f, false);
    Seconds(200.0f);
    UpdateAll();
    EXPECT_TRUE(events.events.empty());
    // Somebody else's bounty on top of it makes the pending sum larger than the local share.
    Player(1).GetEconomy().IncreaseBounty(2, 100.0f, false);
    Seconds(2.0f);
    UpdateAll();
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"BountyIncreasedOther"});
    EXPECT_TRUE(reports.Asserts().empty());
}

// The flag is off just while the bounty is raised and on again before time passes, so the silence
// comes from the raise and not from the later check.
TEST_F(BountyNotice, BeforeTheSimulationStartsNothingIsPending) {
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    TheGame()->isSimulationStarted = false;
    RecordingGameEvents events;
    Player(0).GetEconomy().IncreaseBounty(2, 5000.0f, false);
    TheGame()->isSimulationStarted = true;
    Seconds(200.0f);
    UpdateAll();
    EXPECT_TRUE(events.events.empty());
    // The sum is not held back for later but never added, so a bounty raised after the start
    // begins from 0.
    EXPECT_FLOAT_EQ(Player(2).GetEconomy().bountyIncreaseSinceNotice, 0.0f);
    EXPECT_FALSE(Player(2).GetEconomy().isBountyNoticePending);
}

}  // namespace
}  // namespace Zorv::Testing
