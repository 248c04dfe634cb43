// The empire window's definition with its strip and popup, the finder popup's opening and
// closing, the three toggles, the popup's buttons, the finder categories and the hover cards.
#include <gtest/gtest.h>

#include "game/galaxy/galaxy_tutorial.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/userinput/user_interface.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/player/player_entities.h"
#include "game/render/camera_system.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/record_archive.h"
#include "support/recording_empire_window_info_card.h"
#include "support/report_recorder.h"
#include "support/small_galaxy.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Source = ButtonPressSource;

// Builds the text of the popup's definition block, ready to go under selectionWindowDef. The two
// counts are free so that a test can ask for more entries than the popup reads. Hot key i starts
// at left 20 * i and finder i at top 20 + 10 * i, so hot key 9 sits at 180 and finder 9 at 110.
std::string ButtonsOfThePopup(int hotKeys, int finders) {
    std::string body = "\twindowSize [ 200 , 120 ]\n\tbackdrop \"PopupBackdrop\"\n";
    const std::string internals =
        "\t\tfontId \"ButtonLabel\"\n\t\ticonOffsetFromLeft 2\n\t\ttextOffsetFromLeft 20\n\t\tunderlay \"\"\n\t\toverlay \"\"\n";
    // The shared look goes in front of its group's buttons because the reader takes entries in a
    // fixed order; an entry in the wrong place is reported and what follows it is not found.
    body += "\tsharedHotKeyButtonInternals\n" + internals;
    for (int i = 0; i < hotKeys; ++i) {
        body += "\thotKeyButton-" + std::to_string(i) + "\n\t\tarea [ " + std::to_string(20 * i) +
                " , 0 , 20 , 20 ]\n\t\ticon \"HotKey" + std::to_string(i) + "\"\n";
    }
    body += "\tsharedSelectionButtonInternals\n" + internals;
    for (int i = 0; i < finders; ++i) {
        // The count of finders must stay at ten or below: ToString gives a null pointer for index
        // 10, and a string cannot be built from that.
        const std::u16string type = EmpireWindowSelectionType::ToString(i);
        // The name is narrowed character by character, which loses nothing because the finder
        // names are plain ASCII.
        body += "\tselectionButton-" + std::string(type.begin(), type.end()) + "\n\t\tarea [ 0 , " +
                std::to_string(20 + 10 * i) + " , 100 , 10 ]\n\t\ttext \"Find" + std::to_string(i) +
                "\"\n\t\tinfoCardDescStringId \"FindDesc" + std::to_string(i) + "\"\n";
    }
    return body;
}

// Assembles a whole empire window definition around the given popup block. The keys stand in the
// order in which the reader expects them, so a key added to the definition has to be added here at
// the same place.
std::string Definition(const std::string& popup) {
    std::string body;
    for (const char* key : {"width", "maxRowIconCount", "rowHeight", "itemOffsetFromTop", "rowScrollBarUnitHeight",
                            "scrollBarOffsetFromLeft", "scrollBarOffsetFromTop", "scrollBarWidth", "toggleButtonIndent",
                            "parentIconIndent", "childIconIndent", "iconTextSpacing", "iconIconSpacing",
                            "tutorialAreaHeightOffset"}) {
        // The value comes from the length of the text so far and lies between 1 and 7. The first
        // key gets 0 % 7 + 1 = 1; "width 1" and its line break are 8 characters, so the second key
        // gets 8 % 7 + 1 = 2. Inserting or renaming a key therefore shifts the values after it.
        body += std::string(key) + " " + std::to_string(body.size() % 7 + 1) + "\n";
    }
    body += "toggleButtonSize [ 10 , 11 ]\niconSize [ 20 , 21 ]\ntextSize [ 90 , 16 ]\n"
            "nameFontId \"PlanetNameEmpireWindow\"\ntoggleButtonIconOn \"On\"\ntoggleButtonIconOff \"Off\"\n"
            "isPinnedIconOverlay \"Pinned\"\n";
    body += "iconOverlayDef\n";
    for (const char* key : {"homePlanet", "artifactPlanet", "resourceAsteroidMetal", "resourceAsteroidCrystal",
                            "unspentAbilityPointsAndUnassignedSquads", "unspentAbilityPoints", "unassignedSquads",
                            "partiallyStacked", "almostFullyStacked", "fullyStacked", "fleetLeader"}) {
        body += "\t" + std::string(key) + " \"\"\n";
    }
    body += "optionsWindowDef\n"
            "\ttoggleSelectionMenuButton\n\t\tarea [ 0 , 0 , 20 , 20 ]\n\t\topenIcon \"FinderOpen\"\n"
            "\t\tclosedIcon \"FinderClosed\"\n\t\tinfoCardIcon \"FinderCard\"\n"
            "\ttoggleIsPinnedButton\n\t\tarea [ 20 , 0 , 20 , 20 ]\n\t\ticon \"Pin\"\n"
            "\ttoggleIsStackedButton\n\t\tarea [ 40 , 0 , 20 , 20 ]\n\t\tisStackedIcon \"Stacked\"\n"
            "\t\tisNotStackedIcon \"NotStacked\"\n";
    // The popup block is inserted as it is, so a test can malform the popup alone and leave the
    // rest of the definition valid.
    body += "selectionWindowDef\n" + popup;
    body += "pipCloudEmpireWindowRenderDef\n\tpipRootOffset [ 3 , -2 ]\n\tpipSize [ 4 , 4 ]\n\tpipSpacing 2\n"
            "\tborderSize [ 1 , 1 ]\n\tminHPips 2\n\tmaxVPips 3\n\tcloudBackdropCursorOver \"CloudOver\"\n"
            "\tcloudBackdropSelected \"CloudSelected\"\n";
    return body;
}

TEST(EmpireWindowDefinition, ReadsItsKeysStripPopupAndPipsInOrderAndIsNeverWritten) {
    EmpireWindow window;
    // The recorder is not handed to the reader, so it has to exist before the read for the errors
    // of that read to be caught.
    ReportRecorder reports;
    ASSERT_TRUE(Testing::ReadRecordFromText(window.def, Definition(ButtonsOfThePopup(10, 10))));
    EXPECT_TRUE(reports.Errors().empty()) << reports.Errors().size();
    const EmpireWindowDef& def = window.def;
    // The second number of iconSize [ 20 , 21 ]; the two differ so that swapped width and height
    // would show.
    EXPECT_EQ(def.iconSize.height, 21);
    EXPECT_EQ(std::u16string(def.isPinnedIconOverlay.GetName()), u"Pinned");
    const EmpireWindowOptionsWindow::Def& options = def.optionsWindowDef;
    EXPECT_EQ(std::u16string(options.toggleSelectionMenuButton.infoCardIcon.GetName()), u"FinderCard");
    EXPECT_EQ(options.toggleIsPinnedButton.area.left, 20);
    EXPECT_EQ(std::u16string(options.toggleIsStackedButton.isNotStackedIcon.GetName()), u"NotStacked");
    const EmpireWindowSelectionWindowDef& popup = def.selectionWindowDef;
    EXPECT_EQ(popup.windowSize.width, 200);
    EXPECT_EQ(popup.sharedHotKeyButtonInternals.textOffsetFromLeft, 20);
    EXPECT_EQ(std::u16string(popup.hotKeyButtons[9].icon.GetName()), u"HotKey9");
    EXPECT_EQ(popup.hotKeyButtons[9].area.left, 180);
    EXPECT_EQ(std::u16string(popup.selectionButtons[9].text.CStr()), u"Find9");
    EXPECT_EQ(std::u16string(popup.selectionButtons[9].infoCardDescStringId.CStr()), u"FindDesc9");
    // The buttons of a group paint with their shared look, each at its own place.
    EXPECT_EQ(&const_cast<EmpireWindowHotKeyButton&>(popup.hotKeyButtons[3]).GetLook(),
              &popup.sharedHotKeyButtonInternals);
    // Addresses are compared rather than contents. Both shared looks are read from the same text,
    // so a comparison by value could not tell a button tied to the wrong group's look, or to a
    // copy, from a correct one.
    EXPECT_EQ(&const_cast<EmpireWindowSelectionButton&>(popup.selectionButtons[3]).GetLook(),
              &popup.sharedSelectionButtonInternals);
    const PipCloudEmpireWindowRenderDef& pips = def.pipCloudEmpireWindowRenderDef;
    EXPECT_EQ(pips.pipRootOffset.y, -2);
    EXPECT_EQ(pips.maxVPips, 3);
    EXPECT_EQ(std::u16string(pips.cloudBackdropSelected.GetName()), u"CloudSelected");

    // Every definition and button is read only.
    EXPECT_EQ(Testing::TextOf(window.def), "");
    EXPECT_EQ(Testing::TextOf(window.def.optionsWindowDef), "");
    EXPECT_EQ(Testing::TextOf(window.def.optionsWindowDef.toggleIsPinnedButton), "");
    EXPECT_EQ(Testing::TextOf(window.def.selectionWindowDef), "");
    EXPECT_EQ(Testing::TextOf(window.def.selectionWindowDef.hotKeyButtons[0]), "");
    EXPECT_EQ(Testing::TextOf(window.def.selectionWindowDef.selectionButtons[0]), "");
    EXPECT_EQ(Testing::TextOf(window.def.pipCloudEmpireWindowRenderDef), "");
    // Writing any of these records yields empty text and raises an assertion. There are seven
    // TextOf calls above, so the count must change along with them.
    EXPECT_EQ(reports.CountAsserts(u"false"), 7);
}

// Shows what a surplus entry does to the rest of the record: the ten buttons before it keep their
// values, while the block after it is lost because reading goes by position.
TEST(EmpireWindowDefinition, ThePopupReadsExactlyTenButtonsOfEachGroup) {
    // An eleventh hot-key entry is not read: it stays pending and the shared finder look after
    // it is not found in its place.
    std::string popup = ButtonsOfThePopup(11, 10);
    EmpireWindow window;
    ReportRecorder reports;
    // The result of the read is left unchecked on purpose of the case: this text is meant to raise
    // errors, and the checks below look at what was still filled in.
    Testing::ReadRecordFromText(window.def, Definition(popup));
    EXPECT_EQ(std::u16string(window.def.selectionWindowDef.hotKeyButtons[9].icon.GetName()), u"HotKey9");
    EXPECT_FALSE(reports.Errors().empty()) << "the eleventh entry is reported";
    // The text gives 20 for this offset, so 0 shows that the shared finder look was never reached.
    EXPECT_EQ(window.def.selectionWindowDef.sharedSelectionButtonInternals.textOffsetFromLeft, 0);
}

// The names are the suffixes of the selectionButton keys, and their positions are the indices used
// for the popup's buttons, so reordering them changes which category a button finds.
TEST(EmpireWindowSelectionTypes, TheTenNamesInOrder) {
    const std::vector<std::u16string> expected = {
        u"OwnedColonyShips",  u"OwnedScoutShips", u"OwnedCapitalShips", u"OwnedStarbases",
        u"OwnedEnvoys",       u"OwnedPlanetsWithResourceAsteroids",     u"OwnedPlanetsWithFactories",
        u"OwnedPlanetsWithUpgrades", u"OwnedPlanetsWithCivilianSlots",  u"PlanetsWithArtifacts"};
    for (int i = 0; i < EmpireWindowSelectionType::Count; ++i) EXPECT_EQ(EmpireWindowSelectionType::ToString(i), expected[i]);
    // The two ends of the range differ: below zero there is a readable name, past the last one a
    // null pointer. That is why the second check compares the pointer itself instead of making a
    // string of it.
    EXPECT_EQ(std::u16string(EmpireWindowSelectionType::ToString(-1)), u"Invalid");
    EXPECT_EQ(EmpireWindowSelectionType::ToString(10), nullptr);
}

TEST(EmpireWindowInTheHUD, IsAChildWithItsDefinitionAndTheHUDClosesItsFinder) {
    WindowDefs defs;
    HUD hud;
    // Startup creates the empire window as a child of the HUD; the pointers taken below are valid
    // until Shutdown.
    hud.Startup(defs);
    EmpireWindow* window = hud.GetEmpireWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(hud.GetChild(HUD::ChildEmpire), window);
    EXPECT_EQ(window->GetParent(), &hud);
    // Its children: the scroll bar, the strip, the popup.
    ASSERT_EQ(window->GetChildren().Size(), 3);
    EXPECT_EQ(window->GetChildren()[1], &window->optionsWindow);
    EXPECT_EQ(window->GetChildren()[2], &window->selectionWindow);

    // The popup is reopened before each of the three ways of closing it, so that no check passes
    // on the strength of an earlier close.
    window->selectionWindow.Open();
    hud.CloseAllScreens(false);
    EXPECT_FALSE(window->selectionWindow.IsVisible());
    window->selectionWindow.Open();
    hud.OnEscapeAction(false);
    EXPECT_FALSE(window->selectionWindow.IsVisible());
    window->selectionWindow.Open();
    // Values other than -1 are planted here so that the reset of both build marks can be seen.
    window->buildNumber = 5;
    window->lastBuildTick = 9;
    hud.ResetWindows();
    EXPECT_FALSE(window->selectionWindow.IsVisible());
    EXPECT_EQ(window->buildNumber, -1);
    EXPECT_EQ(window->lastBuildTick, -1);
    hud.Shutdown(defs);
    EXPECT_EQ(hud.GetChild(HUD::ChildEmpire), nullptr);
    // Shutdown also withdraws the globally registered window, so code that asks for it afterwards
    // gets null.
    EXPECT_EQ(GetEmpireWindow(), nullptr);
}

// Runs a standalone empire window, without a HUD, in a small galaxy. The window is registered
// globally in place of the previous one, and its definition is filled by hand instead of being
// read from text.
class EmpireWindowOptions : public Testing::SmallGalaxyTest {
protected:
    void SetUp() override {
        SmallGalaxyTest::SetUp();
        ASSERT_TRUE(game.StartGlobalGame(11));
        BuildGalaxy();
        // The finder answers for the active player, so one has to be set before any category is
        // asked for.
        g_Game->GetGalaxy().GetPlayerSystem()->SetActivePlayerIndex(0);
        GetAllEntitiesVisibleToggle().value = true;
        previous = GetEmpireWindow();
        SetEmpireWindow(&window);
        // This offset is also the height of the strip: with the width of 100 and the window at {0,
        // 100}, the strip becomes {0, 100, 100, 120} and the popup, 200 by 120, starts right below
        // it at top 120.
        window.def.scrollBarOffsetFromTop = 20;
        window.def.width = 100;
        window.def.selectionWindowDef.windowSize = {200, 120};
        window.def.optionsWindowDef.toggleSelectionMenuButton.area = {0, 0, 20, 20};
        window.def.optionsWindowDef.toggleIsPinnedButton.area = {20, 0, 40, 20};
        window.def.optionsWindowDef.toggleIsStackedButton.area = {40, 0, 60, 20};
        window.SetArea({0, 100, 300, 500});
        // Must come after the sizes and the window's area are set, since the strip, its buttons
        // and the popup take their places from them.
        window.LayoutChildWindows();
    }
    // Selection and pins refer to galaxy entities, so both are emptied before the base class takes
    // the galaxy down. Unpinning shortens the list, so the loop takes the first element afresh
    // instead of keeping an iterator.
    void TearDown() override {
        GetAllEntitiesVisibleToggle().value = false;
        g_Selection.SelectOnly(nullptr);
        while (!window.GetPinnedEntities().IsEmpty()) window.SetEntityPinned(*window.GetPinnedEntities().Begin(), false);
        window.Clear();
        SetEmpireWindow(previous);
        SmallGalaxyTest::TearDown();
    }
    // Advances the frame count that the popup goes by when it tells the release of its opening
    // click from a later one.
    static void NextFrame() { ++g_CameraSystem.GetVisibilitySystem(0).FrameCounter(); }
    // The selection in pointer order.
    std::vector<Entity*> Selected() const {
        const auto& selected = g_Selection.GetSelectedEntities();
        std::vector<Entity*> entities(selected.Begin(), selected.End());
        std::sort(entities.begin(), entities.end());
        return entities;
    }
    // Puts an expected list into the same pointer order as Selected(), so that comparisons depend
    // on which entities are selected and not on the order in which they were added.
    static std::vector<Entity*> Sorted(std::vector<Entity*> entities) {
        std::sort(entities.begin(), entities.end());
        return entities;
    }
    EmpireWindowOptionsWindow::Def& Options() { return window.def.optionsWindowDef; }

    EmpireWindow window;
    // The window registered before the test, kept so that TearDown can put it back; it is not
    // owned here.
    EmpireWindow* previous = nullptr;
};

TEST_F(EmpireWindowOptions, TheFinderOpensBelowTheStripAndOnlyALaterReleaseOutsideClosesIt) {
    EmpireWindowSelectionWindow& popup = window.selectionWindow;
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(window.optionsWindow.GetArea(), (Rectangle{0, 100, 100, 120}));
    EXPECT_EQ(popup.GetArea(), (Rectangle{0, 120, 200, 240}));
    // The strip's buttons follow it.
    EXPECT_EQ(Options().toggleIsPinnedButton.GetArea(), (Rectangle{20, 100, 40, 120}));

    EmpireWindowOptionsWindow::ToggleSelectionMenuButton& toggle = Options().toggleSelectionMenuButton;
    // The flag and the tutorial events are cleared first, so that finding them set afterwards can
    // be credited to the press.
    TheGame()->wasEmpireWindowFinderToggled = false;
    // The toggle is tutorial kind 25, "the empire window's selection menu was toggled".
    GalaxyTutorial& tutorial = g_Game->GetGalaxy().GetTutorial();
    tutorial.ClearEvents();
    toggle.OnScreenButtonPressed(&toggle, Source::CURSOR_BUTTON_0);
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_TRUE(TheGame()->wasEmpireWindowFinderToggled);
    EXPECT_TRUE(tutorial.GetEvents().happened[25]);
    tutorial.ClearEvents();
    // The release of the opening click, outside the popup.
    popup.OnCursorButtonReleased({10, 110}, 0);
    // No frame has passed since the press, so this release belongs to the click that opened the
    // popup. Without this rule a click on the toggle would open the popup and close it again on
    // release.
    EXPECT_TRUE(popup.IsVisible());
    NextFrame();
    // Inside, on empty space: stays; outside (the edge counts as outside): closes.
    popup.OnCursorButtonReleased({150, 200}, 0);
    EXPECT_TRUE(popup.IsVisible());
    // The popup spans 0 to 200 across, so x = 200 lies on its right edge and y = 200 is well
    // within its height. Button 1 is used here, so closing is not tied to button 0.
    popup.OnCursorButtonReleased({200, 200}, 1);
    EXPECT_FALSE(popup.IsVisible());

    // A second press closes it.
    toggle.OnScreenButtonPressed(&toggle, Source::ENTER_KEY);
    EXPECT_TRUE(popup.IsVisible());
    toggle.OnScreenButtonPressed(&toggle, Source::ENTER_KEY);
    // No frame passes between the two presses, so the toggle is not held back by the frame rule
    // that guards releases.
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_TRUE(tutorial.GetEvents().happened[25]);

    // A press reported for another button still acts, after its report.
    ReportRecorder reports;
    toggle.OnScreenButtonPressed(&Options().toggleIsPinnedButton, Source::CURSOR_BUTTON_0);
    // The mismatch is reported once and the press then goes through: the popup, closed just
    // before, is open again.
    EXPECT_EQ(reports.CountAsserts(u"screenButton == this"), 1);
    EXPECT_TRUE(popup.IsVisible());
    window.ResetForNewGame();
    EXPECT_FALSE(popup.IsVisible());
}

TEST_F(EmpireWindowOptions, ThePinTogglePinsOrUnpinsTheSelectionAndTheSecondButtonSelectsThePinned) {
    EmpireWindowOptionsWindow::ToggleIsPinnedButton& pin = Options().toggleIsPinnedButton;
    g_Selection.SelectOnly(frigates[0]);
    g_Selection.AddEntity(frigates[2]);
    pin.OnScreenButtonPressed(&pin, Source::CURSOR_BUTTON_0);
    EXPECT_TRUE(frigates[0]->GetIEmpireWindowPtr()->IsPinned());
    EXPECT_TRUE(frigates[2]->GetIEmpireWindowPtr()->IsPinned());
    // Pinning leaves the selection as it was, unlike unpinning further down, which also deselects.
    EXPECT_EQ(Selected().size(), 2u);

    // One more, not pinned: all three are pinned.
    g_Selection.AddEntity(capitalShip);
    pin.OnScreenButtonPressed(&pin, Source::CURSOR_BUTTON_0);
    // A mixed selection is pinned as a whole: the two frigates stay pinned and are not entered a
    // second time, so the count goes from 2 to 3.
    EXPECT_EQ(window.GetPinnedEntities().Size(), 3);

    // The secondary button selects every pinned entity.
    g_Selection.SelectOnly(planets[0]);
    pin.OnScreenButtonPressed(&pin, Source::CURSOR_BUTTON_1);
    // The planet is gone from the selection, so the pinned entities replace it rather than join
    // it. The next press relies on this, as it needs a selection made up entirely of pinned
    // entities.
    EXPECT_EQ(Selected(), Sorted({frigates[0], frigates[2], capitalShip}));

    // Everything selected is pinned: unpinned and deselected.
    pin.OnScreenButtonPressed(&pin, Source::CURSOR_BUTTON_0);
    EXPECT_TRUE(window.GetPinnedEntities().IsEmpty());
    EXPECT_TRUE(Selected().empty());

    // Enter and the gamepad do nothing.
    g_Selection.SelectOnly(frigates[0]);
    pin.OnScreenButtonPressed(&pin, Source::ENTER_KEY);
    pin.OnScreenButtonPressed(&pin, Source::GAMEPAD_ACCEPT);
    EXPECT_TRUE(window.GetPinnedEntities().IsEmpty());
}

TEST_F(EmpireWindowOptions, TheStackToggleFlipsTheSettingAndItsIconAtOnce) {
    game.AddBrushes({"Stacked", "NotStacked"});
    EmpireWindowOptionsWindow::ToggleIsStackedButton& stack = Options().toggleIsStackedButton;
    stack.isStackedIcon.SetName(u"Stacked");
    stack.isNotStackedIcon.SetName(u"NotStacked");
    // Fixes the starting state, because the toggle inverts whatever the setting holds.
    g_Settings->SetBool(EmpireWindow::kIsStackedSetting, false);
    // The brush is chosen from the setting when it is asked for, so no layout or refresh is needed
    // between a press and the new icon.
    EXPECT_EQ(stack.GetIconBrush(), game.FindBrush("NotStacked"));
    stack.OnScreenButtonPressed(&stack, Source::GAMEPAD_ACCEPT);
    EXPECT_TRUE(g_Settings->GetBool(EmpireWindow::kIsStackedSetting));
    EXPECT_EQ(stack.GetIconBrush(), game.FindBrush("Stacked"));
    // The secondary button flips the setting back just as the gamepad flipped it on; the pin
    // toggle, by contrast, gives its buttons different meanings.
    stack.OnScreenButtonPressed(&stack, Source::CURSOR_BUTTON_1);
    EXPECT_FALSE(g_Settings->GetBool(EmpireWindow::kIsStackedSetting));
}

TEST_F(EmpireWindowOptions, FinderButtonsReplaceTheSelectionAndCloseThePopup) {
    EmpireWindowSelectionWindowDef& popup = window.def.selectionWindowDef;
    // Every button of the popup is enabled, whatever it holds.
    for (EmpireWindowHotKeyButton& button : popup.hotKeyButtons) EXPECT_TRUE(button.IsEnabled());
    // No definition text is read in this fixture, so the index and owner do not come from one. A
    // button needs the index to know its category and the owner to close the popup.
    EXPECT_EQ(popup.selectionButtons[4].index, 4);
    EXPECT_EQ(popup.selectionButtons[4].owner, &window.selectionWindow);

    // Capital ships of the active player.
    IPlayer* player = g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayer()->GetIPlayerPtr();
    // Enters the capital ship among the active player's entities, where the finder below looks for
    // it.
    player->GetEntities().OnEntityOwnerChanged(capitalShip, -1, *player);
    window.selectionWindow.Open();
    // A different entity is selected beforehand, so that the result shows replacement and not mere
    // addition.
    g_Selection.SelectOnly(frigates[0]);
    EmpireWindowSelectionButton& capitals = popup.selectionButtons[EmpireWindowSelectionType::OwnedCapitalShips];
    capitals.OnScreenButtonPressed(&capitals, Source::CURSOR_BUTTON_0);
    EXPECT_EQ(Selected(), std::vector<Entity*>{capitalShip});
    EXPECT_FALSE(window.selectionWindow.IsVisible());

    // No colony ships: the selection ends up empty.
    EmpireWindowSelectionButton& colony = popup.selectionButtons[EmpireWindowSelectionType::OwnedColonyShips];
    colony.OnScreenButtonPressed(&colony, Source::ENTER_KEY);
    // The capital ship from the previous press was still selected; a category without matches
    // clears it instead of leaving the old selection alone.
    EXPECT_TRUE(Selected().empty());

    // A hot-key group.
    UserInterface* ui = GetUserInterface();
    ASSERT_NE(ui, nullptr);
    ui->AddToHotKeyGroup(3, frigates[2]);
    // The capital ship press closed the popup, so it has to be open again for the last check to
    // mean anything.
    window.selectionWindow.Open();
    popup.hotKeyButtons[3].OnScreenButtonPressed(&popup.hotKeyButtons[3], Source::CURSOR_BUTTON_0);
    EXPECT_EQ(Selected(), std::vector<Entity*>{frigates[2]});
    EXPECT_FALSE(window.selectionWindow.IsVisible());
}

TEST_F(EmpireWindowOptions, TheArtifactFinderListsDiscoveredArtifactsOfAnyOwner) {
    // Planet 2 (player 2's) and planet 1 (player 1's) hold discovered artifacts; planet 0 one
    // nobody found.
    for (int i : {1, 2}) {
        IPlanet* planet = planets[i]->GetIPlanetPtr();
        ASSERT_NE(planet->artifacts, nullptr);
        planet->artifacts->hasArtifactBeenDiscoveredByAnyPlayer = true;
    }
    // Planet 2 loses its owner and planet 1 belongs to another player than the active one, so
    // neither could be found by ownership.
    planets[2]->GetIPlayerOwnedPtr()->playerOwnerIndex = -1;
    const List<Entity*> found = GetEmpireWindowSelectionEntities(EmpireWindowSelectionType::PlanetsWithArtifacts);
    // The list is compared unsorted, so the order counts too: planet 1 comes before planet 2.
    // Planet 0 is left out because its artifact is undiscovered.
    EXPECT_EQ(std::vector<Entity*>(found.Begin(), found.End()), (std::vector<Entity*>{planets[1], planets[2]}));
    // Count is one past the last category; it and -1 give an empty list instead of failing.
    EXPECT_TRUE(GetEmpireWindowSelectionEntities(EmpireWindowSelectionType::Count).IsEmpty());
    EXPECT_TRUE(GetEmpireWindowSelectionEntities(-1).IsEmpty());
    const List<Entity*> bases = GetEmpireWindowSelectionEntities(EmpireWindowSelectionType::OwnedStarbases);
    EXPECT_TRUE(bases.IsEmpty()) << "player 0 owns no starbase";
    // The input actions' "select owned" lists are the finder's, answered by the HUD.
    {
        WindowDefs defs;
        HUD hud;
        hud.Startup(defs);
        // The HUD registered its own empire window at startup, so the fixture's window is put back
        // before the input actions are tried.
        SetEmpireWindow(&window);
        ASSERT_EQ(GetInputActionDisplay(), static_cast<IInputActionDisplay*>(&hud));
        UserActionSystem::SelectOwnedEntitiesOfCategory(EmpireWindowSelectionType::PlanetsWithArtifacts);
        EXPECT_EQ(Selected(), Sorted({planets[1], planets[2]}));
        UserActionSystem::SelectOwnedEntitiesOfCategory(EmpireWindowSelectionType::OwnedStarbases);
        // As with the popup's buttons, an empty category clears the two planets selected just
        // before.
        EXPECT_TRUE(Selected().empty());
        hud.Shutdown(defs);
        // The HUD's shutdown leaves no window registered, and the rest of the test and TearDown
        // expect the fixture's one.
        SetEmpireWindow(&window);
    }
    // Without an active player nothing is found.
    g_Game->GetGalaxy().GetPlayerSystem()->SetActivePlayerIndex(-1);
    // The artifact category disregards owners, yet it too needs an active player: the two planets
    // found above are still there and the list is empty.
    EXPECT_TRUE(GetEmpireWindowSelectionEntities(EmpireWindowSelectionType::PlanetsWithArtifacts).IsEmpty());
}

TEST_F(EmpireWindowOptions, EachButtonShowsItsCard) {
    // Creating the card makes it the one the buttons fill in; no button is given it directly, so
    // it has to exist before the first hover.
    Testing::RecordingEmpireWindowInfoCard card;
    game.AddBrushes({"FinderCard", "Pin", "HotKey7"});
    Options().toggleSelectionMenuButton.infoCardIcon.SetName(u"FinderCard");
    Options().toggleIsPinnedButton.icon.SetName(u"Pin");
    EmpireWindowSelectionWindowDef& popup = window.def.selectionWindowDef;
    popup.hotKeyButtons[7].icon.SetName(u"HotKey7");
    popup.selectionButtons[9].text = u"FindArtifacts";
    popup.selectionButtons[9].infoCardDescStringId = u"FindArtifactsDesc";
    // What a button should hand to the card. In hotKey and selectionType, -1 stands for a button
    // that has no such index.
    struct Case {
        Window* button;
        int kind;
        Brush* icon;
        int hotKey;
        int selectionType;
    };
    // The stack toggle expects a null brush because neither of its icon names is set in this test.
    // The finder button is compared with whatever brush it reports itself, as its own icon is not
    // what is being tested.
    const std::vector<Case> cases = {
        {&Options().toggleSelectionMenuButton, EmpireWindowInfoCard::FinderToggle, game.FindBrush("FinderCard"), -1, -1},
        {&Options().toggleIsPinnedButton, EmpireWindowInfoCard::IsPinnedToggle, game.FindBrush("Pin"), -1, -1},
        {&Options().toggleIsStackedButton, EmpireWindowInfoCard::IsStackedToggle, nullptr, -1, -1},
        {&popup.hotKeyButtons[7], EmpireWindowInfoCard::HotKeyButton, game.FindBrush("HotKey7"), 7, -1},
        {&popup.selectionButtons[9], EmpireWindowInfoCard::FinderButton, popup.selectionButtons[9].GetIconBrush(), -1, 9},
    };
    for (const Case& c : cases) {
        // Every argument is filled with a value that no case expects, so a button that forgets to
        // set or clear one of them is caught, including leftovers from the previous case.
        card.Set(-1, nullptr, u"stale", u"stale", 5, 5, frigates[0]);
        g_DetailedInfoCardWindow->ClearContext();
        // The hover is sent straight to the button, so the position plays no part in which button
        // answers.
        EXPECT_TRUE(c.button->OnCursorOver({0, 0}));
        EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Callback);
        EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &card);
        EXPECT_EQ(card.kind, c.kind);
        EXPECT_EQ(card.icon, c.icon) << c.kind;
        EXPECT_EQ(card.hotKeyGroupIndex, c.hotKey);
        EXPECT_EQ(card.selectionType, c.selectionType);
        EXPECT_EQ(card.entity, nullptr);
        if (c.kind == EmpireWindowInfoCard::FinderButton) {
            // The title arrives as the button's displayed text, while the description is passed on
            // as its string id.
            EXPECT_EQ(std::u16string(card.title), std::u16string(popup.selectionButtons[9].GetText()));
            EXPECT_EQ(std::u16string(card.descriptionStringId), u"FindArtifactsDesc");
        } else {
            EXPECT_EQ(card.title, nullptr);
        }
    }
    // The context still points at the card, which is destroyed at the end of this test, so it is
    // cleared while the card exists.
    g_DetailedInfoCardWindow->ClearContext();
}

}  // namespace
}  // namespace Zorv
