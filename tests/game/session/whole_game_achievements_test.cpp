// The achievements tab of the single-player screen in a whole game on the sample data, as a
// player clicks it: the tab lists every achievement of a fresh profile with none completed and
// nothing selected, a click on a row names it with its state, and the row stays selected when
// the player comes back to the tab. Not one assertion report on the way.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "engine/string/string_system.h"
#include "game/player/game_setup.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/achievements_window.h"
#include "game/window/support/front_end.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

// The single-player screen's tabs: the achievements are the last of the seven.
constexpr int kAchievementsTab = 6;
constexpr int kAchievementCount = 68;

std::u16string LabelText(AchievementsWindow& window, ScreenLabel& label) {
    const Char* text = window.GetText(&label);
    return text != nullptr ? std::u16string(text) : std::u16string();
}

TEST(WholeGameAchievementsTest, ARowClickedOnTheTabIsNamedWithItsStateAndStaysSelectedOnReturn) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    whole.ExpectNoFaults("start");
    ASSERT_NO_FATAL_FAILURE(OpenTheSinglePlayerTabByClicks(whole, kAchievementsTab));
    SinglePlayerSetupScreen& screen = TheSinglePlayerSetupScreen();
    whole.ExpectNoFaults("the tab");

    AchievementsWindow& window = screen.achievements.achievementsWindow;
    AchievementsWindow::Def& def = window.def;
    ASSERT_EQ(def.achievementsList.GetItemCount(), kAchievementCount);
    EXPECT_EQ(window.GetSelectedIndex(), -1) << "a first showing selects nothing";
    EXPECT_EQ(LabelText(window, def.percCompleteValue), u"0%") << "a fresh profile has completed nothing";
    EXPECT_EQ(LabelText(window, def.selectedName), u"");
    EXPECT_EQ(LabelText(window, def.selectedIsCompletedValue), u"");

    // The list and the labels lie inside the window, the list with room for many rows.
    const Rectangle inside = WholeGame::ScreenArea(window);
    const auto within = [&inside](const Window& child) {
        const Rectangle a = WholeGame::ScreenArea(child);
        return a.left >= inside.left && a.top >= inside.top && a.right <= inside.right && a.bottom <= inside.bottom &&
               a.right > a.left && a.bottom > a.top;
    };
    EXPECT_TRUE(within(def.achievementsList));
    for (ScreenLabel* label : {&def.percCompleteValue, &def.selectedName, &def.selectedIsCompletedLabel,
                               &def.selectedIsCompletedValue}) {
        EXPECT_TRUE(within(*label)) << StringConvert::ToUtf8(label->GetName());
    }
    const Rectangle list = WholeGame::ScreenArea(def.achievementsList);
    EXPECT_GE(list.bottom - list.top, 10 * 24) << "the list shows many achievements at once";

    // Row 12, clicked where the list draws it.
    ASSERT_TRUE(whole.ClickItem(def.achievementsList, 12));
    whole.Frames(2);
    ASSERT_EQ(window.GetSelectedIndex(), 12);
    whole.ExpectNoFaults("the row");
    const std::u16string name(def.achievementsList.GetItem(12).text.CStr());
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(LabelText(window, def.selectedName), name);
    const std::u16string notCompleted = LabelText(window, def.selectedIsCompletedValue);
    EXPECT_FALSE(notCompleted.empty()) << "the state of the selected achievement";
    EXPECT_EQ(notCompleted, std::u16string(g_StringSystem->GetString(def.isNotCompletedString.CStr())))
        << "a fresh profile's achievement is not completed";
    EXPECT_FALSE(LabelText(window, def.selectedIsCompletedLabel).empty());

    // Another tab and back: the list is rebuilt with row 12 still selected.
    ASSERT_TRUE(whole.Click(*screen.tabWindow.GetTabButton(kSinglePlayerNewGameTab)));
    whole.Frames(2);
    ASSERT_TRUE(whole.Click(*screen.tabWindow.GetTabButton(kAchievementsTab)));
    whole.Frames(2);
    EXPECT_EQ(window.GetSelectedIndex(), 12);
    EXPECT_EQ(LabelText(window, def.selectedName), name);
    EXPECT_EQ(LabelText(window, def.selectedIsCompletedValue), notCompleted);
    whole.ExpectNoFaults("front end");
    whole.Shutdown();
}

}  // namespace
}  // namespace Zorv::Testing
