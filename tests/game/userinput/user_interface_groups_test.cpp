// The hot-key groups and list selection of a headless game's user interface: assigning keeps
// only what may enter a group, selecting replaces, toggles with Shift, moves the camera when
// the list already is the selection, and steps through a mixed list's kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/directx/direct_input.h"
#include "game/userinput/user_interface.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/userinput/group_selection.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

// Drives the hot-key groups of the interface that GetUserInterface returns, against ships and
// planets made in a headless game. Entities go into the selection, MapHotKeyGroup or
// AddToHotKeyGroup fills a group, and SelectHotKeyGroup or SelectEntities turns a list back into a
// selection. The outcome is read from the selection, from the group lists and from the zoom target
// of camera controller 0. The Shift key, the camera target and the selection are shared state, so
// TearDown resets them before the base fixture tears down the game.
class HotKeyGroupsTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("Carrier", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    void SetUpGame() override {
        ui = GetUserInterface();
        // The groups belong to the shared interface, not to this fixture, so entries left by an
        // earlier test would show up here and not as a puzzling failure later on.
        for (int i = 0; i < UserInterface::kHotKeyGroupCount; ++i) ASSERT_TRUE(ui->GetHotKeyGroup(i).IsEmpty());
        reports.Clear();
    }
    // A Shift key left down would turn the next test's selections into toggles, and a leftover
    // zoom target would break the checks that expect none.
    void TearDown() override {
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        g_CameraSystem.GetCameraController(0).zoomFocusPosition = CameraController::ZoomFocusPos();
        selection.SelectOnly(nullptr);
        SelectionFixture::TearDown();
    }
    std::vector<Entity*> Group(int index) const { return Listed(ui->GetHotKeyGroup(index)); }
    // Selecting null empties the selection first, so the result holds nothing from an earlier
    // step.
    void SelectAll(std::initializer_list<Entity*> entities) {
        selection.SelectOnly(nullptr);
        for (Entity* e : entities) selection.AddEntity(e);
    }
    static Entity* CameraFocus() { return g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget; }

    UserInterface* ui = nullptr;
    Testing::ReportRecorder reports;
};

TEST_F(HotKeyGroupsTest, AssigningKeepsOwnEntitiesAndOrbitBodiesAndReplacesTheGroup) {
    Entity* own = Make("Carrier", 0);
    Entity* enemy = Make("Carrier", 1);
    Entity* neutralPlanet = Make("PlanetA", -1);
    Entity* ownPlanet = Make("PlanetA", 0);
    reports.Clear();
    SelectAll({enemy, own, neutralPlanet});
    // All three must really be selected, or the enemy's absence from the group would prove nothing
    // about the filter.
    ASSERT_EQ(Selected().size(), 3u);
    ui->MapHotKeyGroup(3);
    std::vector<Entity*> expected;
    // The expected list is built from the selection itself and not from the order passed to
    // SelectAll, so the comparison holds in whatever order the selection keeps its entities. The
    // neutral planet, with owner -1, stays in.
    for (Entity* e : Selected()) {
        if (e != enemy) expected.push_back(e);
    }
    EXPECT_EQ(Group(3), expected) << "in selection order, never another player's ship";

    SelectAll({ownPlanet});
    ui->MapHotKeyGroup(3);
    EXPECT_EQ(Group(3), std::vector<Entity*>{ownPlanet}) << "only the second selection";
    // Each call breaks one bound: 10 is past the last group, 9, and -1 is below the first, so each
    // message is counted once.
    ui->MapHotKeyGroup(10);
    ui->MapHotKeyGroup(-1);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    reports.Clear();
}

TEST_F(HotKeyGroupsTest, SelectingAGroupReplacesTogglesWithShiftAndFocusesWhenAlreadySelected) {
    Entity* a = Make("Carrier", 0);
    Entity* b = Make("Carrier", 0);
    Entity* c = Make("Carrier", 0);
    reports.Clear();
    ui->AddToHotKeyGroup(2, a);
    ui->AddToHotKeyGroup(2, b);

    // An empty group clears the selection; with Shift it changes nothing.
    SelectAll({c});
    // Group 5 was never filled. Toggling nothing leaves c selected, while the same call without
    // Shift replaces the selection with nothing.
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    ui->SelectHotKeyGroup(5);
    EXPECT_EQ(Selected(), std::vector<Entity*>{c});
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    ui->SelectHotKeyGroup(5);
    EXPECT_TRUE(Selected().empty());

    SelectAll({c});
    // With Shift up, {c} is replaced by the group {a, b}, so c drops out.
    ui->SelectHotKeyGroup(2);
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_TRUE(selection.IsSelected(a) && selection.IsSelected(b) && !selection.IsSelected(c));

    // Shift toggles each: a selected one leaves, another joins.
    SelectAll({a, c});
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    // The selection {a, c} toggled by the group {a, b} gives {b, c}: a leaves, b joins, and c is
    // untouched because it is not in the group.
    ui->SelectHotKeyGroup(2);
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    EXPECT_FALSE(selection.IsSelected(a));
    EXPECT_TRUE(selection.IsSelected(b) && selection.IsSelected(c));

    // Exactly the selection already: the camera goes to the sub-selected entity, and the
    // selection stays as it is.
    SelectAll({a, b});
    Entity* sub = selection.GetSubSelectedEntity();
    ASSERT_NE(sub, nullptr);
    const std::vector<Entity*> before = Selected();
    // No earlier selection in this test has moved the camera, so a target found after the next
    // call can only come from that call.
    ASSERT_EQ(CameraFocus(), nullptr);
    ui->SelectHotKeyGroup(2);
    EXPECT_EQ(Selected(), before);
    EXPECT_EQ(selection.GetSubSelectedEntity(), sub);
    EXPECT_EQ(CameraFocus(), sub);
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

TEST_F(HotKeyGroupsTest, RepeatedSelectionOfAMixedListStepsThroughItsKindsWithTheGroupFilter) {
    Entity* shipA = Make("Carrier", 0);
    Entity* planet = Make("PlanetA", 0);
    Entity* shipB = Make("Carrier", 0);
    reports.Clear();
    // The expected order of the steps rests on this: ships have the higher group type, so they
    // come before the planet.
    ASSERT_GT(GroupSelection::GetGroupType(shipA), GroupSelection::GetGroupType(planet));
    UserInterface::EntityList mixed;
    // The planet sits between the two ships, so picking ships has to gather them from the whole
    // list and not just from its first run.
    for (Entity* e : {shipA, planet, shipB}) mixed.PushBack(e);

    // Sorting by pointer makes the comparison independent of the order in which the selection
    // stores its entities.
    const auto selectedSet = [&] {
        std::vector<Entity*> out = Selected();
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<Entity*> ships{shipA, shipB};
    std::sort(ships.begin(), ships.end());
    ui->SelectEntities(mixed, true);
    EXPECT_EQ(selectedSet(), ships) << "the higher kind first";
    // The list and arguments are the same as before; only the current selection, now the ships,
    // makes this call move on to the planet.
    ui->SelectEntities(mixed, true);
    EXPECT_EQ(Selected(), std::vector<Entity*>{planet}) << "then the next lower kind";
    ui->SelectEntities(mixed, true);
    EXPECT_EQ(selectedSet(), ships) << "then round again";
    // Without the filter the whole list, once each.
    mixed.PushBack(shipA);
    // The list now has four entries, with shipA twice, yet three entities end up selected.
    ui->SelectEntities(mixed, false);
    EXPECT_EQ(Selected().size(), 3u);
    reports.Clear();
}

TEST_F(HotKeyGroupsTest, TheCameraFocusesOnlyWhatThePlayerMayLookAt) {
    Entity* own = Make("Carrier", 0);
    Entity* enemy = Make("Carrier", 1);
    reports.Clear();
    // Nothing is potentially visible in a galaxy whose sensors have not run.
    EXPECT_TRUE(UserInterface::CanFocusCameraOnEntity(own)) << "an own ship anywhere";
    EXPECT_FALSE(UserInterface::CanFocusCameraOnEntity(enemy));
    EXPECT_FALSE(UserInterface::CanFocusCameraOnEntity(nullptr));
    EXPECT_FALSE(UserInterface::CanFocusCameraOnEntity(game.GetPlayerSystem().normalPlayers[0])) << "no user-interface part";
    // The refused enemy is tried first, while the target is still null; after a successful focus
    // on the own ship, a null target could no longer show the refusal.
    UserInterface::FocusCameraOnEntity(0, enemy);
    EXPECT_EQ(CameraFocus(), nullptr);
    UserInterface::FocusCameraOnEntity(0, own);
    EXPECT_EQ(CameraFocus(), own);
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

}  // namespace
}  // namespace Zorv
