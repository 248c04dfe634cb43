// The mods tab of the options screen in a whole game on the sample data, as a player clicks
// it: three available mods enabled one by one (an enabled one cannot be enabled again), the
// first moved down twice to the last place and still selected, the checksum shown, and apply
// enabled by the edit and disabled by its own press. Not one assertion report on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/string/string_library.h"
#include "game/player/game_setup.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/options_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/manage_mods_window.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

std::vector<std::u16string> Names(const DataFileSystem::FolderList& list) {
    std::vector<std::u16string> names;
    for (int i = 0; i < static_cast<int>(list.Size()); ++i) names.emplace_back(list[i].CStr());
    return names;
}

TEST(WholeGameModsTabTest, ModsEnabledAndReorderedByClicksStaySelectedAndApplyFollowsTheEdits) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    DataFileSystem& files = *g_Core->GetDataFileSystem();
    // Three mods found in the mods folder.
    files.GetAvailableMods().Clear();
    files.GetEnabledMods().Clear();
    for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) files.GetAvailableMods().Add(FixedString<260>(name));

    ManageModsWindow& mods = TheOptionsScreen().manageMods;
    ASSERT_NO_FATAL_FAILURE(OpenTheOptionsTabByClicks(whole, mods));
    whole.ExpectNoFaults("the tab");
    ASSERT_EQ(mods.availableModNameList.GetItemCount(), 3);
    EXPECT_EQ(mods.enabledModNameList.GetItemCount(), 0);
    EXPECT_EQ(std::u16string(mods.GetText(&mods.enabledModChecksumValueLabel)), u"0");
    EXPECT_FALSE(mods.IsWindowEnabled(&mods.applyModChangesButton));

    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(whole.ClickItem(mods.availableModNameList, row));
        whole.Frames(2);
        ASSERT_TRUE(mods.IsWindowEnabled(&mods.enableModButton)) << row;
        ASSERT_TRUE(whole.Click(mods.enableModButton));
        whole.Frames(2);
        // Enabled now: not a second time.
        EXPECT_FALSE(mods.IsWindowEnabled(&mods.enableModButton)) << row;
        if (row == 0) {
            EXPECT_FALSE(mods.IsWindowEnabled(&mods.increaseModPriorityButton)) << "one enabled mod";
            EXPECT_FALSE(mods.IsWindowEnabled(&mods.decreaseModPriorityButton)) << "one enabled mod";
        }
    }
    ASSERT_EQ(Names(files.GetEnabledMods()), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Gamma"}));
    ASSERT_EQ(mods.enabledModNameList.GetItemCount(), 3);
    EXPECT_TRUE(mods.IsWindowEnabled(&mods.applyModChangesButton));
    EXPECT_TRUE(files.HaveModsChanged());

    // The first moved down twice: last, and still selected.
    ASSERT_TRUE(whole.ClickItem(mods.enabledModNameList, 0));
    whole.Frames(2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(whole.Click(mods.decreaseModPriorityButton)) << i;
        whole.Frames(2);
    }
    EXPECT_EQ(Names(files.GetEnabledMods()), (std::vector<std::u16string>{u"Beta", u"Gamma", u"Alpha"}));
    EXPECT_EQ(mods.enabledModNameList.GetFirstSelectedIndex(), 2);
    EXPECT_FALSE(mods.IsWindowEnabled(&mods.decreaseModPriorityButton));
    EXPECT_TRUE(mods.IsWindowEnabled(&mods.increaseModPriorityButton));
    EXPECT_EQ(std::u16string(mods.GetText(&mods.enabledModChecksumValueLabel)),
              std::u16string(StringConvert::FromUtf8(std::to_string(mods.enabledModsCheckSum))));

    // Apply: taken, and the button off until the next edit.
    ASSERT_TRUE(whole.Click(mods.applyModChangesButton));
    whole.Frames(2);
    EXPECT_TRUE(files.HaveAppliedModChanges());
    EXPECT_FALSE(files.HaveModsChanged());
    EXPECT_FALSE(mods.IsWindowEnabled(&mods.applyModChangesButton));
    ASSERT_TRUE(whole.Click(mods.disableModButton));
    whole.Frames(2);
    EXPECT_EQ(Names(files.GetEnabledMods()), (std::vector<std::u16string>{u"Beta", u"Gamma"}));
    EXPECT_EQ(mods.enabledModNameList.GetFirstSelectedIndex(), 0) << "after a removal the first is selected";
    EXPECT_TRUE(mods.IsWindowEnabled(&mods.applyModChangesButton));
    EXPECT_TRUE(files.HaveAppliedModChanges()) << "the veil stays";
    whole.ExpectNoFaults("the edits");

    files.GetEnabledMods().Clear();
    files.GetAvailableMods().Clear();
    files.SetModsChanged(false);
    files.SetAppliedModChanges(false);
    whole.Shutdown();
}

// The tab as a player sees it: each list has room for eight mods under its label, and
// every control lies inside the tab's page, apart from the others.
TEST(WholeGameModsTabTest, TheListsShowTheirModsAndEveryControlHasItsOwnPlaceOnThePage) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    DataFileSystem& files = *g_Core->GetDataFileSystem();
    files.GetAvailableMods().Clear();
    files.GetEnabledMods().Clear();
    for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) {
        files.GetAvailableMods().Add(FixedString<260>(name));
        files.GetEnabledMods().Add(FixedString<260>(name));
    }
    ManageModsWindow& mods = TheOptionsScreen().manageMods;
    ASSERT_NO_FATAL_FAILURE(OpenTheOptionsTabByClicks(whole, mods));
    whole.Frames(2);
    whole.ExpectNoFaults("the tab");
    ASSERT_EQ(mods.availableModNameList.GetItemCount(), 3);
    ASSERT_EQ(mods.enabledModNameList.GetItemCount(), 3);
    EXPECT_TRUE(HasRoomForRows(mods.availableModNameList, 8));
    EXPECT_TRUE(HasRoomForRows(mods.enabledModNameList, 8));
    EXPECT_EQ(mods.GetChildren().Size(), 12);
    ExpectControlsInsideAndApart(mods);
    // Each list's label stands above it.
    const Rectangle available = WholeGame::ScreenArea(mods.availableModNameList);
    const Rectangle availableLabel = WholeGame::ScreenArea(mods.availableModNameListLabel);
    const Rectangle enabled = WholeGame::ScreenArea(mods.enabledModNameList);
    const Rectangle enabledLabel = WholeGame::ScreenArea(mods.enabledModNameListLabel);
    EXPECT_LE(availableLabel.bottom, available.top);
    EXPECT_LT(availableLabel.left, available.right);
    EXPECT_GT(availableLabel.right, available.left);
    EXPECT_LE(enabledLabel.bottom, enabled.top);
    EXPECT_LT(enabledLabel.left, enabled.right);
    EXPECT_GT(enabledLabel.right, enabled.left);
    // The last mod of each list is reached by a click without scrolling.
    ASSERT_TRUE(whole.ClickItem(mods.enabledModNameList, 2));
    whole.Frames(2);
    EXPECT_EQ(mods.enabledModNameList.GetScrollPosition(), 0);
    EXPECT_EQ(mods.enabledModNameList.GetFirstSelectedIndex(), 2);
    ASSERT_TRUE(whole.Click(mods.increaseModPriorityButton));
    whole.Frames(2);
    EXPECT_EQ(Names(files.GetEnabledMods()), (std::vector<std::u16string>{u"Alpha", u"Gamma", u"Beta"}));
    whole.ExpectNoFaults("the page");

    files.GetEnabledMods().Clear();
    files.GetAvailableMods().Clear();
    files.SetModsChanged(false);
    files.SetAppliedModChanges(false);
    whole.Shutdown();
}

}  // namespace
}  // namespace Zorv::Testing
