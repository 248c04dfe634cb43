// The single-player lobby: option buttons by new or saved game, the options and victory
// conditions copied into the setup on accept, the start button following the player setup,
// the back button and the way in.
#include <gtest/gtest.h>

#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/front_end.h"
#include "support/front_end_requests.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

// Each test gets a fresh fixture, but the setup it edits belongs to the global game. The lobby is
// built on that same object, so a test can change the setup directly and then ask the lobby what
// it makes of it.
class SinglePlayerLobby : public HeadlessGameTest {
protected:
    // The base class is constructed before these initialisers run, so TheGame() has to be usable,
    // with its gameSetup in place, once the base constructor returns.
    SinglePlayerLobby() : setup(*TheGame()->gameSetup), lobby(setup) {
        previousFrontEnd = g_FrontEnd;
        g_FrontEnd = &frontEnd;
        lobby.backButton.SetPlaysPressSound(false);
        lobby.startGameButton.SetPlaysPressSound(false);
        lobby.openGameOptionsDialogButton.SetPlaysPressSound(false);
        lobby.openVictoryOptionsDialogButton.SetPlaysPressSound(false);
    }
    // The body of a destructor runs before the members are destroyed, so the global pointer has
    // left frontEnd by the time frontEnd goes away.
    ~SinglePlayerLobby() override { g_FrontEnd = previousFrontEnd; }
    // Edits copies of the current setups and hands them over, so whatever a test wrote into them
    // beforehand, such as game options, goes along. Invalid gives a new game with an empty file
    // name; any other type gives a loaded game named "Old".
    void Open(int savedGameType) {
        GalaxySetup galaxy = setup.galaxySetup;
        galaxy.savedGameType = savedGameType;
        galaxy.savedGameFileName = savedGameType == GameSaveType::Invalid ? u"" : u"Old";
        PlayerSetup players = setup.playerSetup;
        players.type = savedGameType == GameSaveType::Invalid ? PlayerSetupType::SinglePlayerNewGame
                                                             : PlayerSetupType::SinglePlayerLoadSavedGame;
        setup.OpenSinglePlayerLobby(galaxy, players);
    }

    GameSetup& setup;
    FrontEnd frontEnd;
    FrontEndRequests frontEndRequests{frontEnd};
    FrontEnd* previousFrontEnd = nullptr;
    // Members are built in declaration order and destroyed in reverse, so the lobby comes after
    // setup, which it needs, and is destroyed before frontEnd.
    SinglePlayerGameLobbyScreen lobby;
};

TEST_F(SinglePlayerLobby, OpeningStoresTheSetupsAndChangesToTheLobby) {
    // Checked before Open, so constructing the lobby must already have registered it with the
    // setup.
    EXPECT_EQ(setup.singlePlayerLobby, &lobby);
    Open(GameSaveType::Invalid);
    EXPECT_EQ(frontEnd.pendingScreenIndex, SinglePlayerGameLobbyScreen::kScreenIndex);
    EXPECT_EQ(setup.playerSetup.type, PlayerSetupType::SinglePlayerNewGame);
    EXPECT_TRUE(lobby.openGameOptionsDialogButton.IsEnabled());
    EXPECT_TRUE(lobby.openVictoryOptionsDialogButton.IsEnabled());
    EXPECT_FALSE(lobby.AreOptionsReadOnly());

    Open(GameSaveType::SinglePlayer);
    EXPECT_FALSE(lobby.openGameOptionsDialogButton.IsEnabled()) << "a saved game keeps its options";
    EXPECT_FALSE(lobby.openVictoryOptionsDialogButton.IsEnabled());
    EXPECT_FALSE(lobby.AreOptionsReadOnly()) << "type 3 is single player";
    // Written straight into the setup without reopening, so the read-only answer has to come from
    // the current type and not from one remembered at opening.
    setup.playerSetup.type = PlayerSetupType::MultiPlayerLANClientSkirmish;
    EXPECT_TRUE(lobby.AreOptionsReadOnly());
}

TEST_F(SinglePlayerLobby, TheDialogsTakeTheSetupsOptionsAndAcceptingCopiesBothBack) {
    // These must be set before Open, which copies galaxySetup with its options and passes it on to
    // fill the dialogs.
    setup.galaxySetup.gameOptions.areTeamsLocked = true;
    setup.galaxySetup.gameOptions.flagshipVictoryEnabled = true;
    Open(GameSaveType::Invalid);
    EXPECT_TRUE(lobby.gameOptionsDialog.areTeamsLockedButton.value);
    EXPECT_TRUE(lobby.victoryOptionsDialog.GetConditionButton(1)->value);

    lobby.gameOptionsDialog.areTeamsLockedButton.value = false;
    // Condition 2 pairs with homeworldVictoryEnabled, as condition 1 does with
    // flagshipVictoryEnabled.
    lobby.victoryOptionsDialog.GetConditionButton(2)->value = true;
    // Showing the dialog must not reload it from the setup: areTeamsLocked is still true there,
    // and the false set above would be lost before accepting.
    lobby.OnScreenButtonPressed(&lobby.openGameOptionsDialogButton, 1);
    EXPECT_TRUE(lobby.gameOptionsDialog.IsVisible());
    EXPECT_TRUE(lobby.gameOptionsDialog.OnAccept());
    const GameOptions& options = setup.galaxySetup.gameOptions;
    EXPECT_FALSE(options.areTeamsLocked);
    EXPECT_TRUE(options.flagshipVictoryEnabled);
    EXPECT_TRUE(options.homeworldVictoryEnabled) << "the victory dialog's states are copied too";
}

TEST_F(SinglePlayerLobby, TheStartButtonFollowsThePlayerSetupAndBackGoesToTheSetupScreen) {
    Open(GameSaveType::Invalid);
    for (PlayerSetupSlot& slot : setup.playerSetup.slots) slot.status = PlayerSetupSlotStatus::Closed;
    EXPECT_FALSE(lobby.startGameButton.IsEnabled());
    // One AI slot among closed ones is enough to enable the start button.
    setup.playerSetup.slots[4].status = PlayerSetupSlotStatus::AI;
    EXPECT_TRUE(lobby.startGameButton.IsEnabled()) << "asked again at every paint";
    EXPECT_TRUE(lobby.backButton.IsEnabled());
    // Open left the lobby's own index pending; clearing it means the value checked below can only
    // come from the back button.
    frontEnd.pendingScreenIndex = -1;
    lobby.OnScreenButtonPressed(&lobby.backButton, 1);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenSinglePlayerSetup);
    lobby.OnScreenButtonPressed(&lobby.openVictoryOptionsDialogButton, 1);
    EXPECT_TRUE(lobby.victoryOptionsDialog.IsVisible());
}

TEST_F(SinglePlayerLobby, TheScreenHoldsTheTableAndItsDialogsInOrder) {
    const auto& children = lobby.GetChildren();
    // An assertion that stops the test, so a shorter list is never indexed up to 10 below.
    ASSERT_EQ(children.Size(), 11);
    EXPECT_EQ(children[0], &lobby.backButton);
    EXPECT_EQ(children[3], &lobby.startGameButton);
    EXPECT_EQ(children[4], &lobby.playerSetupWindow);
    EXPECT_EQ(children[6], &lobby.playerSetupWindow.themePicker);
    EXPECT_EQ(children[7], &lobby.playerSetupWindow.playerInfoDialog);
    EXPECT_EQ(children[8], &lobby.playerSetupWindow.raceSelectDialog);
    EXPECT_EQ(children[10], &lobby.victoryOptionsDialog);
    // Compares addresses: the window must work on the setup's own player data, since a copy would
    // miss later slot changes.
    EXPECT_EQ(&lobby.playerSetupWindow.playerSetup, &setup.playerSetup);
}

}  // namespace
}  // namespace Zorv::Testing
