// Enter in the game opens the chat entry, except for a local player who has lost in a game
// whose setup keeps the chat closed to the defeated: that player is told so in the chat.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/fake_device.h"
#include "support/headless_game.h"

namespace Zorv {
namespace {

// A headless game of two players and a started HUD take an Enter key event, and the chat window
// shows the outcome: either the entry opens or one line is added to the text list. The active
// player's victory status and the galaxy setup's flag are the two inputs. SetUp puts a mock mesh
// system in place before the registry loads and starts the HUD once the players exist; TearDown
// goes the opposite way.
class ChatWhenLostTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("HeadlessPlayer");
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        hud.Startup(defs);
    }
    void TearDown() override {
        hud.Shutdown(defs);
        game.StopGlobalGame();
        g_MeshSystem = previousMeshes;
    }
    Testing::HeadlessGame game;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    WindowDefs defs;
    HUD hud;
};

TEST_F(ChatWhenLostTest, TheDefeatedLocalPlayerIsRefusedTheChatUnlessTheSetupAllowsIt) {
    ChatWindow* chat = hud.GetChatWindow();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(g_Game->GetPlayerSystem()->GetActivePlayer(), nullptr);
    IPlayer& local = *g_Game->GetPlayerSystem()->GetActivePlayer()->GetIPlayerPtr();
    struct Case {
        const char* what;
        bool lost;
        bool chatWhenLost;
        bool opens;
    };
    // A lost player with the chat closed is the one combination that is refused; the flag has no
    // effect on a player still playing.
    const Case cases[] = {
        {"playing, chat closed to the defeated", false, false, true},
        {"lost, chat closed to the defeated", true, false, false},
        {"lost, chat open to the defeated", true, true, true},
    };
    Testing::DataFolder strings;
    // The refusal is looked up by its string id, so the text has to be loaded for the last
    // comparison to find it.
    strings.StartStrings({{"IDS_CHATDISABLEDWHENLOST", "You cannot chat after your defeat."}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        local.SetVictoryStatus(c.lost ? IPlayer::kVictoryStatusLost : IPlayer::kVictoryStatusPlaying);
        g_Game->GetGalaxy().GetGalaxySetup().isChatEnabledWhenLost = c.chatWhenLost;
        // Lines stay in the list from one case to the next, so each case counts from here, and the
        // refusal is the item at this index.
        const int lines = chat->textList.GetItemCount();
        // The key counts as handled in the refused case too.
        EXPECT_TRUE(hud.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
        EXPECT_EQ(chat->IsTyping(), c.opens);
        if (c.opens) {
            EXPECT_EQ(chat->textList.GetItemCount(), lines);
            // Closed again so that the next case starts with no entry open.
            chat->CloseEntry();
        } else {
            ASSERT_EQ(chat->textList.GetItemCount(), lines + 1);
            EXPECT_EQ(std::u16string(chat->textList.GetItem(lines).text.CStr()), u"You cannot chat after your defeat.");
        }
    }
    local.SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
    g_Game->GetGalaxy().GetGalaxySetup().isChatEnabledWhenLost = false;
}

}  // namespace
}  // namespace Zorv
