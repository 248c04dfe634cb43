// The screen keys in a game of the sample data, pressed as a player presses them: the research
// keys show the research screen on their field (the field shown closes it), the market and
// pirate keys show the NPC screen on their tab and switch between the two while it is shown.
#include <gtest/gtest.h>

#include <string>

#include "game/core/user_input_id.h"
#include "game/research/research_vocabulary.h"
#include "game/session/game.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/screens/research_screen.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

// The key of the input's first default binding; 0 when it has none or needs a modifier.
int DefaultKeyOf(int id) {
    const auto& list = g_UserInputSystem.m_UserInputMappings[id].m_Mappings;
    if (list.IsEmpty()) return 0;
    const auto& m = list[0];
    if (m.device != Device::KEYBOARD || m.isAltDown || m.isCtrlDown || m.isShiftDown) return 0;
    return m.deviceInputID;
}

// A key that no input is bound to.
int UnboundKey() {
    for (int key = 2; key < 0x58; ++key) {
        bool used = false;
        for (int id = 0; id < U::kCount && !used; ++id) {
            const auto& list = g_UserInputSystem.m_UserInputMappings[id].m_Mappings;
            for (int i = 0; i < list.Size(); ++i) used = used || (list[i].device == Device::KEYBOARD && list[i].deviceInputID == key);
        }
        if (!used) return key;
    }
    return 0;
}

// The input pressed by a key of its own, which it keeps only for the press.
void PressBoundFor(WholeGame& whole, int id, int key) {
    auto& mappings = g_UserInputSystem.m_UserInputMappings[id];
    mappings.AddMapping(Device::KEYBOARD, key, false, false, false);
    whole.Tap(key);
    whole.Frames(2);
    mappings.m_Mappings.Clear();
}

TEST(WholeGameScreenKeysTest, ResearchAndNPCKeysOpenTheirTabSwitchAndClose) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    ASSERT_TRUE(whole.Click(g_Game->GetGameSetup()->singlePlayerLobby->startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(20);
    whole.ExpectNoFaults("game start");

    auto* research = static_cast<ResearchScreen*>(g_HUD->GetChild(HUD::ChildResearchScreen));
    ASSERT_NE(research, nullptr);
    const int key = UnboundKey();
    ASSERT_NE(key, 0);
    const struct {
        int id;
        int field;
    } fields[] = {
        {U::ActionOpenResearchCombatScreen, ResearchField::Combat},
        {U::ActionOpenResearchDefenseScreen, ResearchField::Defense},
        {U::ActionOpenResearchNonCombatScreen, ResearchField::NonCombat},
        {U::ActionOpenResearchFleetScreen, ResearchField::Fleet},
        {U::ActionOpenResearchArtifactScreen, ResearchField::Artifact},
    };
    int tested = 0;
    for (const auto& f : fields) {
        if (research->GetTree(f.field) == nullptr) continue;  // a field the race has no tree for
        ++tested;
        PressBoundFor(whole, f.id, key);
        EXPECT_TRUE(research->IsVisible()) << f.field;
        EXPECT_EQ(research->GetActiveField(), f.field);
        // The field shown: the screen closes; the next press opens it again.
        PressBoundFor(whole, f.id, key);
        EXPECT_FALSE(research->IsVisible()) << f.field;
        PressBoundFor(whole, f.id, key);
        EXPECT_TRUE(research->IsVisible()) << f.field;
    }
    EXPECT_EQ(tested, 5) << "the sample race has a tree for every field";
    // The screen's own key names no field: it closes the screen shown on any field.
    const int researchKey = DefaultKeyOf(U::ActionOpenResearchScreen);
    ASSERT_NE(researchKey, 0);
    whole.Tap(researchKey);
    whole.Frames(2);
    EXPECT_FALSE(research->IsVisible());
    whole.ExpectNoFaults("research keys");

    NPCScreen* npc = g_HUD->GetNPCScreen();
    ASSERT_NE(npc, nullptr);
    const int marketKey = DefaultKeyOf(U::ActionOpenMarketScreen);
    const int pirateKey = DefaultKeyOf(U::ActionOpenPirateScreen);
    ASSERT_NE(marketKey, 0);
    ASSERT_NE(pirateKey, 0);
    whole.Tap(marketKey);
    whole.Frames(2);
    ASSERT_TRUE(npc->IsVisible());
    EXPECT_EQ(npc->GetTabWindow().GetActiveContentWindow(), &npc->GetMarketTab());
    whole.Tap(pirateKey);
    whole.Frames(2);
    EXPECT_TRUE(npc->IsVisible());
    EXPECT_EQ(npc->GetTabWindow().GetActiveContentWindow(), &npc->GetPirateTab());
    whole.Tap(pirateKey);
    whole.Frames(2);
    EXPECT_FALSE(npc->IsVisible());
    whole.ExpectNoFaults("NPC keys");

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
}

}  // namespace
}  // namespace Zorv::Testing
