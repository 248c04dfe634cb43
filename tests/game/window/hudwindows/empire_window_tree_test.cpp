// The empire window's tree: the roots and rows of a build, the rebuild cadence, the block
// requests, and the stacks' fix-up with its step limit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/empire_window.h"
#include "support/report_recorder.h"
#include "support/small_galaxy.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// An entity the window can place, with the selection flags the fix-up scores.
class Row : public Entity, public IEmpireWindow, public IUserInterface {
public:
    Row() : IEmpireWindow(this) {}
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
};

TEST(EmpireWindowStacks, TheMostProminentMemberBecomesTheHeadAndTiesKeepTheEarlier) {
    EmpireWindow window;
    Row head, plain, selected, alsoSelected;
    selected.isSelected = true;
    alsoSelected.isSelected = true;
    head.rows[0].ResetToBuild(1);
    head.rows[0].row = 4;
    head.rows[0].stackedEntities.PushBack(&plain);
    head.rows[0].stackedEntities.PushBack(&selected);
    head.rows[0].stackedEntities.PushBack(&alsoSelected);
    Row single;
    GalaxyEntityList list;
    list.PushBack(&head);
    list.PushBack(&single);

    window.FixupStackedEntities(list, 0);
    std::vector<Entity*> order(list.Begin(), list.End());
    EXPECT_EQ(order, (std::vector<Entity*>{&single, &selected}));
    // The new head took the whole record, the old head joined its stack.
    EXPECT_EQ(selected.rows[0].row, 4);
    std::vector<Entity*> stack(selected.rows[0].stackedEntities.Begin(), selected.rows[0].stackedEntities.End());
    EXPECT_EQ(stack, (std::vector<Entity*>{&plain, &alsoSelected, &head}));
    EXPECT_EQ(head.rows[0].buildNumber, -1);
    EXPECT_TRUE(head.rows[0].stackedEntities.IsEmpty());
    for (Row* row : {&head, &plain, &selected, &alsoSelected}) row->rows[0].stackedEntities.Clear();
}

TEST(EmpireWindowStacks, TheFixUpGivesUpAfterItsStepLimitAndSaysSoOncePerRun) {
    // Each swap restarts the walk from the front: behind 100 settled icons, 150 stacks to fix
    // take 15000 steps.
    constexpr int kSettled = 100;
    constexpr int kStacks = 150;
    std::vector<std::unique_ptr<Row>> heads, members, settled;
    auto build = [&](GalaxyEntityList& list) {
        heads.clear();
        members.clear();
        settled.clear();
        for (int i = 0; i < kSettled; ++i) {
            settled.push_back(std::make_unique<Row>());
            list.PushBack(settled.back().get());
        }
        for (int i = 0; i < kStacks; ++i) {
            heads.push_back(std::make_unique<Row>());
            members.push_back(std::make_unique<Row>());
            members.back()->isSelected = true;
            heads.back()->rows[0].stackedEntities.PushBack(members.back().get());
            list.PushBack(heads.back().get());
        }
    };
    EmpireWindow window;
    ReportRecorder reports;
    for (int pass = 0; pass < 2; ++pass) {
        GalaxyEntityList list;
        build(list);
        window.FixupStackedEntities(list, 0);
        for (auto& row : heads) row->rows[0].stackedEntities.Clear();
        for (auto& row : members) row->rows[0].stackedEntities.Clear();
    }
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"FixupStackedEntities has gone into a potential infinite loop.\n"),
              1);
}

class EmpireWindowTree : public Testing::SmallGalaxyTest {
protected:
    void SetUp() override {
        SmallGalaxyTest::SetUp();
        ASSERT_TRUE(game.StartGlobalGame(11));
        BuildGalaxy();
        g_Game->GetGalaxy().GetPlayerSystem()->SetActivePlayerIndex(0);
        GetAllEntitiesVisibleToggle().value = true;
    }
    void TearDown() override {
        GetAllEntitiesVisibleToggle().value = false;
        g_Selection.SelectOnly(nullptr);
        window.Clear();
        SmallGalaxyTest::TearDown();
    }

    EmpireWindow window;
};

TEST_F(EmpireWindowTree, ASelectedShipListsItsPlanetWithItsChildrenInGroupRowsAndASpacerRow) {
    g_Settings->SetBool(EmpireWindow::kAlwaysShowFleetsSetting, false);
    g_Selection.SelectOnly(frigates[0]);
    ReportRecorder reports;
    window.Rebuild();
    std::vector<Entity*> roots(window.GetRootEntities().Begin(), window.GetRootEntities().End());
    ASSERT_EQ(roots, std::vector<Entity*>{planets[0]});
    const EmpireWindowRowState& root = planets[0]->GetIEmpireWindowPtr()->rows[0];
    EXPECT_TRUE(root.isRoot);
    EXPECT_EQ(root.row, 0);
    // Every child row begins with a group node; the root's block ends with an empty row.
    ASSERT_FALSE(root.childrenEntities.IsEmpty());
    Entity* first = *root.childrenEntities.Begin();
    ASSERT_NE(first->GetIEmpireWindowNodePtr(), nullptr);
    EXPECT_EQ(first->GetIEmpireWindowPtr()->rows[0].row, 1);
    EXPECT_EQ(first->GetIEmpireWindowPtr()->rows[0].column, 0);
    int lastRow = 0;
    for (Entity* child : root.childrenEntities) lastRow = std::max(lastRow, child->GetIEmpireWindowPtr()->rows[0].row);
    EXPECT_EQ(window.GetRowCount(), lastRow + 2);
    EXPECT_FALSE(window.GetNodes().IsEmpty());

    // A collapsed root keeps its row and the spacer.
    window.isExpandAllRequested = true;
    window.isCollapseAllRequested = true;
    window.Rebuild();
    EXPECT_FALSE(window.isExpandAllRequested);
    EXPECT_FALSE(window.isCollapseAllRequested);
    EXPECT_FALSE(planets[0]->GetIEmpireWindowPtr()->rows[0].areChildrenVisible);
    window.Rebuild();
    EXPECT_TRUE(planets[0]->GetIEmpireWindowPtr()->rows[0].childrenEntities.IsEmpty());
    EXPECT_EQ(window.GetRowCount(), 2);
    EXPECT_TRUE(window.GetNodes().IsEmpty());
    planets[0]->GetIEmpireWindowPtr()->rows[0].areChildrenVisible = true;
}

TEST_F(EmpireWindowTree, TheWheelScrollsWholeStepsOverTheRowsOnly) {
    g_Settings->SetBool(EmpireWindow::kAlwaysShowFleetsSetting, false);
    window.def.rowHeight = 30;
    window.def.rowScrollBarUnitHeight = 10;
    window.def.scrollBarOffsetFromTop = 20;
    window.def.scrollBarWidth = 8;
    window.def.iconSize = {20, 20};
    window.def.childIconIndent = 10;
    window.def.iconIconSpacing = 2;
    // The bar runs from 120 to 150: one row of the three (root, icons, spacer) fits.
    window.SetArea({0, 100, 300, 150});
    window.OnParentAreaChanged();
    g_Selection.SelectOnly(frigates[0]);
    window.Rebuild();
    ASSERT_EQ(window.GetRowCount(), 3);
    ASSERT_TRUE(window.scrollBar.IsVisible());
    ASSERT_EQ(window.scrollBar.maximum - window.scrollBar.pageSize, 20);
    // Near the first row's icon: over the rows.
    const Point over{12, 130};
    window.scrollBar.position = 0;
    EXPECT_TRUE(window.OnCursorWheel(over, -0.9f));
    EXPECT_EQ(window.scrollBar.position, 0);
    EXPECT_TRUE(window.OnCursorWheel(over, -2.0f));
    EXPECT_EQ(window.scrollBar.position, 20);
    EXPECT_TRUE(window.OnCursorWheel(over, 5.0f));
    EXPECT_EQ(window.scrollBar.position, 0);
    // Left of the bar's left edge: not over the rows.
    EXPECT_FALSE(window.OnCursorWheel({0, 130}, 2.0f));
}

TEST_F(EmpireWindowTree, TheSubSelectedEntitysBlockTogglesAndScrollsIntoView) {
    g_Settings->SetBool(EmpireWindow::kAlwaysShowFleetsSetting, false);
    window.def.rowHeight = 30;
    window.def.rowScrollBarUnitHeight = 10;
    window.def.scrollBarOffsetFromTop = 20;
    // One row fits: the planet's row at the top.
    window.SetArea({0, 100, 300, 150});
    window.OnParentAreaChanged();
    g_Selection.SelectOnly(frigates[0]);
    g_Selection.AddEntity(frigates[1]);
    window.Rebuild();
    ASSERT_EQ(window.GetRootEntities().Size(), 2);
    EmpireWindowRowState* block = planets[1]->GetIEmpireWindowPtr()->rows[0].isRoot
                                      ? &planets[1]->GetIEmpireWindowPtr()->rows[0]
                                      : nullptr;
    ASSERT_NE(block, nullptr);
    ASSERT_GT(block->row, 0);
    // The block of planet 1 lies below the view: its first row comes to the top, unless the
    // entity's own row would fall below.
    window.scrollBar.position = 0;
    window.ScrollToEntity(planets[1]);
    EXPECT_EQ(window.scrollBar.position, 10 * block->row);

    // The toggle request flips the sub-selected entity's block and scrolls to it next time.
    g_Selection.SelectOnly(frigates[0]);
    window.isToggleSubSelectedRequested = true;
    window.Rebuild();
    EXPECT_FALSE(planets[0]->GetIEmpireWindowPtr()->rows[0].areChildrenVisible);
    EXPECT_TRUE(window.isScrollToSubSelectedRequested);
    window.Rebuild();
    EXPECT_FALSE(window.isScrollToSubSelectedRequested);
    planets[0]->GetIEmpireWindowPtr()->rows[0].areChildrenVisible = true;
}

TEST_F(EmpireWindowTree, ARunningGameRebuildsOncePerTickAndAPausedOneOnEveryCall) {
    window.RefreshIfNeeded();
    const int first = window.buildNumber;
    window.RefreshIfNeeded();
    EXPECT_EQ(window.buildNumber, first);
    window.isRebuildRequested = true;
    window.RefreshIfNeeded();
    EXPECT_EQ(window.buildNumber, first + 1);
    EXPECT_FALSE(window.isRebuildRequested);
    game.RunGlobalGameTicks(1);
    window.RefreshIfNeeded();
    EXPECT_EQ(window.buildNumber, first + 2);
    g_Game->ChangeLocalPause(true, false);
    window.RefreshIfNeeded();
    window.RefreshIfNeeded();
    EXPECT_EQ(window.buildNumber, first + 4);
    g_Game->ChangeLocalPause(false, false);
    // Without an active player the last build stays.
    g_Game->GetGalaxy().GetPlayerSystem()->SetActivePlayerIndex(-1);
    window.isRebuildRequested = true;
    window.RefreshIfNeeded();
    EXPECT_EQ(window.buildNumber, first + 4);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

class EmpireWindowRows : public testing::Test {
protected:
    void SetUp() override {
        window.def.rowHeight = 30;
        window.def.rowScrollBarUnitHeight = 10;
        window.def.scrollBarOffsetFromTop = 20;
        window.def.scrollBarWidth = 8;
        window.def.itemOffsetFromTop = 4;
        window.SetArea({0, 100, 300, 270});
        window.OnParentAreaChanged();
    }

    EmpireWindow window;
};

TEST_F(EmpireWindowRows, RowsMoveByTheFractionOfTheirUnitsAndTheBarShowsOnlyWhenTheyDoNotFit) {
    // The bar runs from 120 to 270: five rows of 30 fit.
    window.UpdateScrollBar(12);
    EXPECT_TRUE(window.scrollBar.IsVisible());
    EXPECT_EQ(window.scrollBar.maximum, 120);
    EXPECT_EQ(window.scrollBar.pageSize, 50);
    EXPECT_EQ(window.GetRowTop(0), 124);
    EXPECT_EQ(window.GetRowTop(2), 184);
    window.scrollBar.position = 5;
    EXPECT_EQ(window.GetRowTop(0), 109);
    EXPECT_EQ(window.GetRowTop(2), 169);

    window.UpdateScrollBar(4);
    EXPECT_FALSE(window.scrollBar.IsVisible());
    EXPECT_EQ(window.scrollBar.position, 0);

    // Nothing divides by a zero height or unit.
    window.def.rowHeight = 0;
    window.def.rowScrollBarUnitHeight = 0;
    window.UpdateScrollBar(12);
    EXPECT_EQ(window.scrollBar.pageSize, 0);
    EXPECT_EQ(window.GetRowTop(3), 124);
}

}  // namespace
}  // namespace Zorv
