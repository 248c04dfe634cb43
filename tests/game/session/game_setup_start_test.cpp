// The host's start of a match from its setup (the team check, the closed open slots, the one
// start command), quitting the match and the way back to the front end.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "game/player/player_system.h"
#include "game/window/support/front_end.h"
#include "game/window/support/dialog_window.h"
#include "support/front_end_requests.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using S = PlayerSetupSlotStatus;

class GameSetupStartTest : public testing::Test {
protected:
    void SetUp() override {
        headless.AddTestPlayerDefinition("PlayerTestRace");
        headless.LoadRegistry();
        g_FrontEnd = &frontEnd;
        root.AddChild(&messages);
        savedMessageWindow = g_MessageWindow;
        g_MessageWindow = &messages;
        reports.Clear();
    }
    void TearDown() override {
        if (TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
        g_Game->GetPlayerSystem()->normalPlayers[0] = nullptr;
        setup().playerSetup = PlayerSetup();
        setup().galaxySetup = GalaxySetup();
        setup().messageStringID = nullptr;
        TheGame()->isGameStarted = false;
        TheGame()->isEndWindowOpen = false;
        g_MessageWindow = savedMessageWindow;
        root.RemoveChild(&messages);
        g_FrontEnd = nullptr;
    }
    static GameSetup& setup() { return *TheGame()->gameSetup; }
    // A single-player match: the human in slot 0, a computer player in slot 1, two open
    // slots, one open for a friend, the rest closed.
    static PlayerSetup Match(int humanTeam, int aiTeam) {
        PlayerSetup players;
        players.type = PlayerSetupType::SinglePlayerNewGame;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            players.slots[i].status = S::Closed;
            players.slots[i].teamIndex = i;
        }
        players.slots[0].status = S::Human;
        players.slots[0].teamIndex = humanTeam;
        players.slots[1].status = S::AI;
        players.slots[1].teamIndex = aiTeam;
        players.slots[2].status = S::Available;
        players.slots[3].status = S::Available;
        players.slots[4].status = S::AvailableForFriend;
        return players;
    }
    int SentStarts() const { return TheGame()->commandSystem->GetSentCommandCount(CommandId::StartGame); }
    // Starts a match of two teams through the setup, the local player laid out beforehand
    // (the galaxy generator makes the players).
    void StartTwoTeamMatch() {
        Entity* local = headless.Create("PlayerTestRace");
        ASSERT_NE(local, nullptr);
        g_Game->GetPlayerSystem()->normalPlayers[0] = local;
        setup().playerSetup = Match(0, 1);
        ASSERT_TRUE(setup().StartGame());
        ASSERT_TRUE(TheGame()->m_IsGameCreated);
        reports.Clear();
    }

    HeadlessGame headless;
    FrontEnd frontEnd;
    FrontEndRequests frontEndRequests{frontEnd};
    Window root{u"Root"};
    MessageWindow messages;
    MessageWindow* savedMessageWindow = nullptr;
    ReportRecorder reports;
};

TEST_F(GameSetupStartTest, OccupiedSlotsOfOneTeamShowTheTeamCountMessageAndSendNothing) {
    setup().playerSetup = Match(3, 3);
    frontEnd.currentScreenIndex = 5;
    const int before = SentStarts();
    EXPECT_FALSE(setup().StartGame());
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Starting Game...\n"), 1);
    EXPECT_EQ(SentStarts(), before);
    EXPECT_FALSE(TheGame()->m_IsGameCreated);
    ASSERT_NE(setup().messageStringID, nullptr);
    EXPECT_EQ(std::u16string(setup().messageStringID), u"IDS_GAMESTARTFAIL_TEAMCOUNT_MESSAGE");
    EXPECT_TRUE(messages.IsVisible());
    EXPECT_EQ(std::u16string(messages.title.CStr()), u"IDS_GAMESTARTFAIL_TEAMCOUNT_TITLE");
    EXPECT_EQ(std::u16string(messages.text.CStr()), u"IDS_GAMESTARTFAIL_TEAMCOUNT_MESSAGE");
    // Nothing else changed: the open slots stay open and the lobby screen stays.
    EXPECT_EQ(setup().playerSetup.slots[2].status, S::Available);
    EXPECT_EQ(setup().playerSetup.slots[4].status, S::AvailableForFriend);
    EXPECT_EQ(frontEnd.currentScreenIndex, 5);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(GameSetupStartTest, TeamsAreCountedByTheirDistinctValuesOfOccupiedSlotsOnly) {
    // Closed and open slots on other teams do not make a second side.
    setup().playerSetup = Match(12, 12);
    setup().playerSetup.slots[2].teamIndex = 4;
    setup().playerSetup.slots[5].teamIndex = 5;
    EXPECT_FALSE(setup().StartGame());
    EXPECT_NE(setup().messageStringID, nullptr);
    setup().messageStringID = nullptr;
    // Team values need not be 0..9 to be told apart.
    setup().playerSetup = Match(0, 0);
    setup().playerSetup.slots[1].teamIndex = -1;
    Entity* local = headless.Create("PlayerTestRace");
    ASSERT_NE(local, nullptr);
    g_Game->GetPlayerSystem()->normalPlayers[0] = local;
    EXPECT_TRUE(setup().StartGame());
    EXPECT_EQ(setup().messageStringID, nullptr);
}

TEST_F(GameSetupStartTest, AStartClosesTheOpenSlotsLeavesTheFrontEndAndSendsOneStartCommand) {
    frontEnd.currentScreenIndex = 5;
    frontEnd.pendingScreenIndex = 7;
    const int before = SentStarts();
    StartTwoTeamMatch();
    EXPECT_EQ(SentStarts(), before + 1);
    for (int i : {2, 3, 4}) EXPECT_EQ(setup().playerSetup.slots[i].status, S::Closed) << i;
    EXPECT_EQ(setup().playerSetup.slots[0].status, S::Human);
    EXPECT_EQ(setup().playerSetup.slots[1].status, S::AI);
    EXPECT_EQ(frontEnd.currentScreenIndex, -1);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    // The command reached this machine with the setup as it was sent: the game runs with it.
    EXPECT_TRUE(TheGame()->isSimulationStarted);
    EXPECT_TRUE(TheGame()->isGameStarted);
    const PlayerSystem* players = g_Game->GetPlayerSystem();
    ASSERT_NE(players, nullptr);
    for (int i : {2, 3, 4}) EXPECT_EQ(players->playerSetup.slots[i].status, S::Closed) << i;
    EXPECT_EQ(players->GetActivePlayerIndex(), 0);
    EXPECT_FALSE(messages.IsVisible());
}

// Counts the heads-up display's quit notices and whether the started flag was down by then.
class CountingQuitNotice : public IHUDMatchQuitNotice {
public:
    CountingQuitNotice() { SetHUDMatchQuitNotice(this); }
    ~CountingQuitNotice() { SetHUDMatchQuitNotice(nullptr); }
    CountingQuitNotice(const CountingQuitNotice&) = delete;
    CountingQuitNotice& operator=(const CountingQuitNotice&) = delete;
    void OnMatchQuit() override {
        ++count;
        startedFlagCleared = !TheGame()->isGameStarted;
    }
    int count = 0;
    bool startedFlagCleared = false;
};

TEST_F(GameSetupStartTest, QuittingCountsTheGameOpensTheEndWindowAndKeepsTheGameUntilTheReturn) {
    StartTwoTeamMatch();
    const int finished = TheGame()->finishedGameCount;
    CountingQuitNotice notice;
    setup().QuitGame();
    EXPECT_EQ(notice.count, 1);
    EXPECT_TRUE(notice.startedFlagCleared);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Stopping Game...\n"), 1);
    EXPECT_EQ(TheGame()->finishedGameCount, finished + 1);
    EXPECT_FALSE(TheGame()->isGameStarted);
    EXPECT_TRUE(TheGame()->isEndWindowOpen);
    // An ordinary match stays on its end window until the player goes back.
    EXPECT_TRUE(TheGame()->m_IsGameCreated);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);

    setup().galaxySetup.gameOptions.driftmarchDLCEnabled = false;
    setup().galaxySetup.gameOptions.lesserholdsDLCEnabled = false;
    setup().ReturnToFrontEnd(GameSetup::kScreenMultiPlayerSetup);
    EXPECT_FALSE(TheGame()->m_IsGameCreated);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Game: ReleaseGame.\n"), 1);
    EXPECT_FALSE(TheGame()->isEndWindowOpen);
    const GameOptions& options = setup().galaxySetup.gameOptions;
    EXPECT_TRUE(options.hollowreachDLCEnabled && options.glimmerfallDLCEnabled && options.driftmarchDLCEnabled &&
                options.lesserholdsDLCEnabled);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMultiPlayerSetup);
    EXPECT_TRUE(reports.Asserts().empty());

    // Going back again without a game releases nothing and reports nothing.
    reports.Clear();
    setup().ReturnToFrontEnd(GameSetup::kScreenMainMenu);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Game: ReleaseGame.\n"), 0);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMainMenu);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(GameSetupStartTest, QuittingAPreviewOrATutorialGoesBackToTheSinglePlayerSetupAtOnce) {
    for (int kind = 0; kind < 2; ++kind) {
        StartTwoTeamMatch();
        GalaxySetup& played = g_Game->GetGalaxy().GetGalaxySetup();
        if (kind == 0) played.isPreview = true;
        if (kind == 1) played.tutorialType = 2;
        const int finished = TheGame()->finishedGameCount;
        setup().QuitGame();
        EXPECT_EQ(TheGame()->finishedGameCount, finished + 1) << kind;
        EXPECT_FALSE(TheGame()->m_IsGameCreated) << kind;
        EXPECT_FALSE(TheGame()->isEndWindowOpen) << kind;
        EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenSinglePlayerSetup) << kind;
        EXPECT_TRUE(reports.Asserts().empty()) << kind;
        frontEnd.pendingScreenIndex = -1;
        g_Game->GetPlayerSystem()->normalPlayers[0] = nullptr;
    }
}

}  // namespace
}  // namespace Zorv::Testing
