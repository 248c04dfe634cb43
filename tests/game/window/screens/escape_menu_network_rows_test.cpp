// The status column of the network-status rows outside a server migration: no connection,
// still loading, migrating, lagging, and the plain state of the local and of another player,
// each written with its own text in the normal HUD colour at the row's alpha.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/network/network_system.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/core/game_session.h"
#include "game/player/hud_color.h"
#include "game/player/player_client_info.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "escape_menu_fixture.h"

namespace Zorv::Testing {
namespace {

using Row = EscapeMenuNetworkStatusContentWindow::PlayerWindow;

// Two globals are swapped for each test, the string system and the HUD colours, and both go back
// before the base class ends the game. g_HUDColor points at the colours member while a test runs,
// so leaving it would keep a pointer into a destroyed fixture.
class NetworkStatusRowsTest : public EscapeMenuTest {
protected:
    void SetUp() override {
        EscapeMenuTest::SetUp();
        // Texts show their string ids.
        savedStrings = g_StringSystem;
        g_StringSystem = nullptr;
        colours.normal = Color(0.2f, 0.4f, 0.6f, 0.8f);
        previousColours = g_HUDColor;
        g_HUDColor = &colours;
        // The text ids go into the one definition shared by the rows. statusArea has a second use:
        // StatusTexts picks out the status text by comparing painted areas with this same
        // rectangle, so the two must be changed together.
        EscapeMenuNetworkStatusContentWindow::PlayerWindowDef& def = menu->networkStatus.playerWindowDef;
        def.statusOkTextId = u"StatusOkText";
        def.statusLaggingTextId = u"StatusLaggingText";
        def.statusMigratingTextId = u"StatusMigratingText";
        def.statusLoadingTextId = u"StatusLoadingText";
        def.statusDisconnectedTextId = u"StatusDisconnectedText";
        def.statusArea = {100, 0, 200, 10};
        // Tab 3 is the network-status tab. Opening it hands the players out to the rows, which the
        // tests need before they ask for a row by its player's index.
        hud.ShowEscapeMenu(3);
    }
    void TearDown() override {
        g_HUDColor = previousColours;
        g_StringSystem = savedStrings;
        // The flag lives in the game's pacing state and not in the fixture, so a case that set it
        // would otherwise leave it on after the test.
        TheGame()->GetMultiplayerPacing().hasRunGrantedTicks = false;
        EscapeMenuTest::TearDown();
    }
    // The texts painted in the status area, with their colours.
    std::vector<std::pair<std::string, Color>> StatusTexts(Row& row) {
        // The painter gathers texts from whatever is painted, so it is emptied first; the count
        // then covers this row alone. The second flush leaves nothing behind for the next case.
        g_WindowPainter->Flush();
        row.SetArea({0, 0, 300, 20});
        row.Paint({0, 0});
        std::vector<std::pair<std::string, Color>> out;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
            // The row sits at 0,0 and is painted at offset 0,0, so a text's recorded area equals
            // the area in the definition, with no shift to add before the comparison.
            if (info.area == Rectangle{100, 0, 200, 10}) out.emplace_back(Utf8(info.text.CStr()), info.colour);
        }
        g_WindowPainter->Flush();
        return out;
    }

    HUDColor colours;
    HUDColor* previousColours = nullptr;
    StringSystem* savedStrings = nullptr;
};

// The states are tried in a fixed order: no network ID, no known tick, migrating, lagging, and
// last whether the server's updates have come. Only that last question treats the local player
// differently.
TEST_F(NetworkStatusRowsTest, EachRowShowsTheFirstStateThatHoldsForItsPlayer) {
    struct Case {
        const char* what;
        int row;
        NetworkPlayerID networkID;
        int lastKnownTick;
        bool migrating, lagging, serverUpdatesArrived;
        int status;
        const Char* text;
    };
    // The early cases leave the later conditions true as well, so they prove the order and not
    // just the state. With ID 88, tick 0 and both flags set the row still says loading; with tick
    // 40 the same flags give migrating, and without the migrating flag lagging.
    const Case cases[] = {
        {"no connection wins over all", 1, kInvalidNetworkPlayerID, 0, true, true, true, Row::StatusDisconnected,
         u"StatusDisconnectedText"},
        {"no tick known yet", 1, 88, 0, true, true, true, Row::StatusLoading, u"StatusLoadingText"},
        {"migrating before lagging", 1, 88, 40, true, true, true, Row::StatusMigrating, u"StatusMigratingText"},
        {"lagging", 1, 88, 40, false, true, true, Row::StatusLagging, u"StatusLaggingText"},
        {"another player once the server's updates came", 1, 88, 40, false, false, true, Row::StatusOk,
         u"StatusOkText"},
        {"another player before any update", 1, 88, 40, false, false, false, Row::StatusLoading,
         u"StatusLoadingText"},
        {"the local player needs no update", 0, 77, 40, false, false, false, Row::StatusOk, u"StatusOkText"},
        {"the local player lagging", 0, 77, 40, false, true, false, Row::StatusLagging, u"StatusLaggingText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row& row = menu->networkStatus.GetRow(c.row);
        // The same number serves as row, setup slot and player index below, so the case means
        // nothing unless the row really shows that player.
        ASSERT_EQ(row.playerIndex, c.row);
        Players().GetPlayerSetup().slots[c.row].networkPlayerID = c.networkID;
        // Every input of the state is written on each pass, so nothing carries over from the case
        // before.
        PlayerClientInfo& info = Player(c.row).GetSimulation().clientInfo;
        info.lastKnownTick = c.lastKnownTick;
        info.isMigrating = c.migrating;
        info.isLagging = c.lagging;
        TheGame()->GetMultiplayerPacing().hasRunGrantedTicks = c.serverUpdatesArrived;

        EXPECT_EQ(row.GetStatus(), c.status);
        const auto texts = StatusTexts(row);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].first, Utf8(c.text));
        const float alpha = row.GetAlpha();
        EXPECT_NEAR(texts[0].second.r, 0.2f, 1e-4f);
        EXPECT_NEAR(texts[0].second.b, 0.6f, 1e-4f);
        // Only the alpha is scaled by the row: at a row alpha of 0.5 the 0.8 set above would come
        // out as 0.4, while red and blue stay as they are.
        EXPECT_NEAR(texts[0].second.a, 0.8f * alpha, 1e-4f);
    }
}

// The debug menu's forced action counts round in fours both ways: a count below zero gives a
// kind from 1 to 3 as well, so the button always has its text and icon and nothing is
// reported.
TEST_F(NetworkStatusRowsTest, AForcedActionBelowZeroCountsRoundLikeOneAbove) {
    GameDebugMenu debugMenu;
    // The overlay holds the menu's address and is declared after it, so it is destroyed first,
    // while the menu still exists.
    GameDebug overlay{&debugMenu};
    ASSERT_NE(debugMenu.forceNetworkStatusAction, nullptr);
    menu->networkStatus.playerWindowDef.dropLaggingPlayerTextId = u"DropLaggingText";
    menu->networkStatus.playerWindowDef.dropMigratingPlayerTextId = u"DropMigratingText";
    menu->networkStatus.playerWindowDef.cancelMigrationTextId = u"CancelText";
    Row& row = menu->networkStatus.GetRow(1);
    struct Case {
        int count;
        int kind;
        const Char* text;
    };
    // A plain remainder would not do here, since -1 % 4 is -1 in C++. Brought into 0 to 3, -1
    // gives 3, -3 gives 1, and -7 gives 1 because -7 + 8 = 1. The case of -4 comes to 0, which
    // forces nothing, so it has no text to compare.
    const Case cases[] = {{5, 1, u"DropLaggingText"},  {-1, 3, u"CancelText"}, {-2, 2, u"DropMigratingText"},
                          {-3, 1, u"DropLaggingText"}, {-4, 0, nullptr},       {-7, 1, u"DropLaggingText"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        debugMenu.forceNetworkStatusAction->action = c.count;
        reports.Clear();
        EXPECT_EQ(row.GetActionKind(), c.kind);
        if (c.text != nullptr) {
            const Char* shown = row.actionButton.GetText();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(Utf8(shown), Utf8(c.text));
        }
        for (const auto& text : reports.Asserts()) ADD_FAILURE() << Utf8(text.c_str());
    }
    debugMenu.forceNetworkStatusAction->action = 0;
}

// A row writes its player's name in the player's display colour at the row's alpha.
TEST_F(NetworkStatusRowsTest, TheNameIsInThePlayersDisplayColour) {
    for (int i = 0; i < HUDColor::kNumPlayerColors; ++i) {
        // Red rises by 0.1 for each index, so the red of a painted name tells which entry was
        // used.
        colours.playerColors[i] = Color(0.1f * static_cast<float>(i), 0.3f, 0.9f, 1.0f);
    }
    // The colour index differs from the player index on purpose. A lookup by player 1 would give a
    // red of 0.1, and the slot's colour 6 gives 0.6.
    Players().GetPlayerSetup().slots[1].colorIndex = 6;
    menu->networkStatus.playerWindowDef.nameArea = {20, 0, 90, 10};
    Row& row = menu->networkStatus.GetRow(1);
    ASSERT_EQ(row.playerIndex, 1);
    g_WindowPainter->Flush();
    row.SetArea({0, 0, 300, 20});
    row.Paint({0, 0});
    int found = 0;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
        if (!(info.area == Rectangle{20, 0, 90, 10})) continue;
        ++found;
        EXPECT_EQ(Utf8(info.text.CStr()), Utf8(Player(1).name.CStr()));
        EXPECT_EQ(info.colour, colours.GetPlayerDisplayColor(1, row.GetAlpha()));
    }
    // Without this count a row that painted no name would pass, because the checks inside the loop
    // would not run at all.
    EXPECT_EQ(found, 1);
    // The loop compares the painted colour with GetPlayerDisplayColor itself; this line pins that
    // function's own result to a known number.
    EXPECT_NEAR(colours.GetPlayerDisplayColor(1, 1.0f).r, 0.6f, 1e-5f) << "the slot's colour";
    g_WindowPainter->Flush();
}

}  // namespace
}  // namespace Zorv::Testing
