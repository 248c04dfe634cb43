// The random-galaxy editor of the single-player screen in a whole game on the sample data, as
// a player clicks it: create makes a random-galaxy file from the built-in template and lists
// it, the loaded file keeps its galaxy scale and star radius (the editor's ranges hold the
// sample's values), a star and a ring added from the templates can be clicked, and save writes
// what was shown. Not one assertion report on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/player/game_setup.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/galaxy_randomizer_window.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

// The single-player screen's tabs: the galaxy editor is the sixth of the seven.
constexpr int kGalaxyEditorTab = 5;
constexpr int kKeyBackspace = 0x0E;

TEST(WholeGameGalaxyEditorTest, ACreatedRandomGalaxyIsListedKeepsItsScaleAndTakesClickedStarsAndRings) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    whole.ExpectNoFaults("start");
    ASSERT_NO_FATAL_FAILURE(OpenTheSinglePlayerTabByClicks(whole, kGalaxyEditorTab));
    SinglePlayerSetupScreen& screen = TheSinglePlayerSetupScreen();
    whole.ExpectNoFaults("the tab");

    GalaxyRandomizerWindow& editor = screen.galaxyRandomizer.galaxyRandomizerWindow;
    GalaxyRandomizerWindow::Def& def = editor.def;
    // Every control lies inside the editor, apart from the others.
    ExpectControlsInsideAndApart(editor);
    const int filesBefore = def.fileList.GetItemCount();

    // Create: a file from the built-in template, listed.
    ASSERT_TRUE(whole.Click(def.createScenarioButton));
    whole.Frames(2);
    whole.ExpectNoFaults("create");
    ASSERT_EQ(def.fileList.GetItemCount(), filesBefore + 1);
    ASSERT_TRUE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"New-0", GalaxyScenarioFileLocation::UserGenerated));
    GalaxyScenario created;
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(created, u"New-0", GalaxyScenarioFileLocation::UserGenerated));
    EXPECT_TRUE(created.isBrowsable);
    EXPECT_TRUE(created.useRandomGenerator) << "the template is a random galaxy";
    ASSERT_FALSE(created.randomizerParams.stars.IsEmpty());

    // The new file, clicked in the list, is loaded with its scale and star radius as stored.
    int row = -1;
    for (int i = 0; i < def.fileList.GetItemCount(); ++i) {
        if (std::u16string(def.fileList.GetItem(i).text.CStr()) == u"New-0") row = i;
    }
    ASSERT_NE(row, -1);
    ASSERT_TRUE(whole.ClickItem(def.fileList, row));
    whole.Frames(2);
    whole.ExpectNoFaults("the file");
    ASSERT_EQ(std::u16string(editor.GetSelectedFileName()), u"New-0");
    EXPECT_TRUE(editor.scenario.useRandomGenerator);
    EXPECT_EQ(editor.scenario.metersPerGalaxyUnit, created.metersPerGalaxyUnit) << "the galaxy scale is in range";
    ASSERT_EQ(def.starList.GetItemCount(), static_cast<int>(created.randomizerParams.stars.Size()));
    ASSERT_NE(editor.GetSelectedStarParams(), nullptr);
    EXPECT_EQ(editor.GetSelectedStarParams()->radius, created.randomizerParams.stars[0].radius)
        << "the star radius is in range";
    EXPECT_TRUE(def.starList.IsVisible());
    EXPECT_TRUE(def.addStarButton.IsVisible());

    // A star from the template, clicked, and a ring added to it, clicked.
    ASSERT_TRUE(whole.Click(def.addStarButton));
    whole.Frames(2);
    whole.ExpectNoFaults("add star");
    const int stars = def.starList.GetItemCount();
    ASSERT_EQ(stars, static_cast<int>(created.randomizerParams.stars.Size()) + 1);
    ASSERT_TRUE(whole.ClickItem(def.starList, stars - 1));
    whole.Frames(2);
    GalaxyScenarioRandomizer::StarParams* star = editor.GetSelectedStarParams();
    ASSERT_NE(star, nullptr);
    EXPECT_NE(std::u16string(editor.GetEntityTypeDisplayName(0, star->type.CStr())), u"unknown")
        << "the new star is of a catalogue type";
    EXPECT_GT(star->maxPlayerCount, 0);
    EXPECT_GT(star->radius, 0.0f);
    const int rings = def.ringList.GetItemCount();
    ASSERT_TRUE(whole.Click(def.addRingButton));
    whole.Frames(2);
    ASSERT_EQ(def.ringList.GetItemCount(), rings + 1);
    ASSERT_TRUE(whole.ClickItem(def.ringList, rings));
    whole.Frames(2);
    ASSERT_NE(editor.GetSelectedRingParams(), nullptr);
    EXPECT_GE(editor.GetSelectedRingParams()->starRadiusRange.minPercentage, 0.1f);
    // A planet group from the template gets a row (it names a planet type).
    const int groups = def.planetList.GetItemCount();
    ASSERT_TRUE(whole.Click(def.addPlanetButton));
    whole.Frames(2);
    ASSERT_EQ(def.planetList.GetItemCount(), groups + 1);
    ASSERT_TRUE(whole.ClickItem(def.planetList, groups));
    whole.Frames(2);
    ASSERT_NE(editor.GetSelectedPlanetGroup(), nullptr);
    whole.ExpectNoFaults("the new star");

    // Save writes what the editor shows.
    ASSERT_TRUE(whole.Click(def.saveScenarioButton));
    whole.Frames(2);
    GalaxyScenario saved;
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(saved, u"New-0", GalaxyScenarioFileLocation::UserGenerated));
    EXPECT_EQ(saved.metersPerGalaxyUnit, created.metersPerGalaxyUnit);
    ASSERT_EQ(saved.randomizerParams.stars.Size(), created.randomizerParams.stars.Size() + 1);
    EXPECT_EQ(saved.randomizerParams.stars[0].radius, created.randomizerParams.stars[0].radius);
    whole.ExpectNoFaults("save");

    // The star type chooser: the catalogue's star types by name, the clicked one taken.
    ASSERT_TRUE(whole.ClickItem(def.starList, 0));
    whole.Frames(2);
    ASSERT_TRUE(whole.Click(def.selectStarTypeButton));
    whole.Frames(2);
    GalaxyRandomizerWindow::SelectEntityTypeDialogWindow& chooser = editor.selectEntityTypeDialog;
    ASSERT_TRUE(chooser.IsVisible());
    ASSERT_EQ(chooser.typeList.GetItemCount(), 3);
    EXPECT_EQ(std::u16string(chooser.typeList.GetItem(1).text.CStr()), u"Red star");
    ASSERT_TRUE(whole.ClickItem(chooser.typeList, 1));
    whole.Frames(2);
    ASSERT_TRUE(whole.Click(chooser.acceptButton));
    whole.Frames(2);
    EXPECT_FALSE(chooser.IsVisible());
    ASSERT_NE(editor.GetSelectedStarParams(), nullptr);
    EXPECT_EQ(std::u16string(editor.GetSelectedStarParams()->type.CStr()), u"Red");
    EXPECT_EQ(std::u16string(def.starList.GetItem(0).text.CStr()), u"Red star");
    whole.ExpectNoFaults("the star type");

    // Rename: the typed name takes the file with the unsaved type change.
    ASSERT_TRUE(whole.Click(def.renameScenarioButton));
    whole.Frames(2);
    GalaxyRandomizerWindow::RenameFileDialogWindow& rename = editor.renameFileDialog;
    ASSERT_TRUE(rename.IsVisible());
    EXPECT_EQ(std::u16string(rename.textEntry.textEntry.GetText()), u"New-0");
    // Focus, the old name erased key by key, then the new one.
    ASSERT_TRUE(whole.Type(rename.textEntry.textEntry, u""));
    for (int i = 0; i < 5; ++i) whole.Tap(kKeyBackspace);
    ASSERT_TRUE(whole.Type(rename.textEntry.textEntry, u"Nebula"));
    ASSERT_EQ(std::u16string(rename.textEntry.textEntry.GetText()), u"Nebula");
    whole.Frames(2);
    ASSERT_TRUE(whole.Click(rename.acceptButton));
    whole.Frames(2);
    EXPECT_FALSE(rename.IsVisible());
    EXPECT_FALSE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"New-0", GalaxyScenarioFileLocation::UserGenerated));
    GalaxyScenario renamed;
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(renamed, u"Nebula", GalaxyScenarioFileLocation::UserGenerated));
    EXPECT_EQ(std::u16string(renamed.randomizerParams.stars[0].type.CStr()), u"Red");
    EXPECT_EQ(std::u16string(editor.GetSelectedFileName()), u"Nebula");
    whole.ExpectNoFaults("the rename");
    whole.Shutdown();
}

// The dialog's box: its size centred on the screen.
Rectangle DialogBox(const DialogWindow& dialog) {
    const Point at = dialog.GetCenteredPosition();
    const Size size = ScaleSizeByUIScale(dialog.size);
    return {at.x, at.y, at.x + size.width, at.y + size.height};
}

// The dialog's title, its content and its two buttons each have their own place in its box.
void ExpectDialogLaidOut(const DialogWindow& dialog, const Window& content) {
    const Rectangle box = DialogBox(dialog);
    const Point at = dialog.GetCenteredPosition();
    const Rectangle title = ScaleAreaByUIScale(dialog.titleRefArea);
    ExpectControlsInsideAndApart(box, {{"title", {title.left + at.x, title.top + at.y, title.right + at.x, title.bottom + at.y}},
                                       PlacedOf(content),
                                       PlacedOf(dialog.cancelButton),
                                       PlacedOf(dialog.acceptButton)});
}

// The editor's two dialogs as a player meets them: the star type chooser has room for six rows
// (the catalogue's three star types at once), the rename dialog's entry stands beside its label
// with room for a name, and in each the title, the content and both buttons have their own place
// inside the dialog's box; a click on each reaches it.
TEST(WholeGameGalaxyEditorTest, TheTypeChooserAndTheRenameDialogGiveEachControlItsOwnPlace) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_NO_FATAL_FAILURE(OpenTheSinglePlayerTabByClicks(whole, kGalaxyEditorTab));
    SinglePlayerSetupScreen& screen = TheSinglePlayerSetupScreen();
    GalaxyRandomizerWindow& editor = screen.galaxyRandomizer.galaxyRandomizerWindow;
    GalaxyRandomizerWindow::Def& def = editor.def;
    ASSERT_TRUE(whole.Click(def.createScenarioButton));
    whole.Frames(2);
    int row = -1;
    for (int i = 0; i < def.fileList.GetItemCount(); ++i) {
        if (std::u16string(def.fileList.GetItem(i).text.CStr()) == u"New-0") row = i;
    }
    ASSERT_NE(row, -1);
    ASSERT_TRUE(whole.ClickItem(def.fileList, row));
    whole.Frames(2);
    ASSERT_TRUE(whole.ClickItem(def.starList, 0));
    whole.Frames(2);
    whole.ExpectNoFaults("the editor");

    ASSERT_TRUE(whole.Click(def.selectStarTypeButton));
    whole.Frames(2);
    GalaxyRandomizerWindow::SelectEntityTypeDialogWindow& chooser = editor.selectEntityTypeDialog;
    ASSERT_TRUE(chooser.IsVisible());
    ASSERT_EQ(chooser.typeList.GetItemCount(), 3);
    EXPECT_TRUE(HasRoomForRows(chooser.typeList, 6));
    ExpectDialogLaidOut(chooser, chooser.typeList);
    ASSERT_TRUE(whole.ClickItem(chooser.typeList, 2));
    whole.Frames(2);
    EXPECT_EQ(chooser.typeList.GetScrollPosition(), 0);
    EXPECT_EQ(chooser.typeList.GetFirstSelectedIndex(), 2);
    ASSERT_TRUE(whole.Click(chooser.cancelButton));
    whole.Frames(2);
    EXPECT_FALSE(chooser.IsVisible());
    whole.ExpectNoFaults("the type chooser");

    ASSERT_TRUE(whole.Click(def.renameScenarioButton));
    whole.Frames(2);
    GalaxyRandomizerWindow::RenameFileDialogWindow& rename = editor.renameFileDialog;
    ASSERT_TRUE(rename.IsVisible());
    ExpectDialogLaidOut(rename, rename.textEntry);
    // The label has its own part of the entry's place, and the typed name the rest.
    const Rectangle entry = WholeGame::ScreenArea(rename.textEntry.textEntry);
    EXPECT_GT(rename.textEntry.labelWidth, 0) << "the entry's label has no room";
    EXPECT_GE(entry.right - entry.left, 200) << "no room for a name";
    ASSERT_TRUE(whole.Click(rename.textEntry.textEntry));
    EXPECT_TRUE(rename.textEntry.textEntry.IsFocused());
    ASSERT_TRUE(whole.Click(rename.cancelButton));
    whole.Frames(2);
    EXPECT_FALSE(rename.IsVisible());
    whole.ExpectNoFaults("the rename dialog");
    whole.Shutdown();
}

}  // namespace
}  // namespace Zorv::Testing
