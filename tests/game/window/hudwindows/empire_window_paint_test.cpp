// The empire window on screen: the root row's areas, names or pip clouds, the stack count, the
// pin overlay while the pointer rests on the pin toggle, and the pointer over toggles and
// icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/userinput/user_interface.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_system.h"
#include "game/window/hudwindows/empire_window.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/recording_empire_window_info_card.h"
#include "support/small_galaxy.h"

namespace Zorv {
namespace {

constexpr int kShowNamesSetting = 71;

// An icon of the window that stacks with the others of its key.
class Stackable : public Entity, public IEmpireWindow, public IUserInterface, public IChild {
public:
    explicit Stackable(int key_) : IEmpireWindow(this), IChild(this), key(key_) {}
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
    ZV_ENTITY_PART(Child, IChild)

    bool IsShown() const override { return true; }
    bool CanStackWith(const Entity* other) const override {
        const auto* same = dynamic_cast<const Stackable*>(other);
        return same != nullptr && same->key == key;
    }
    int GetEmpireWindowSortKey() const override { return key; }

    int key;
};

class EmpireWindowOnScreen : public Testing::SmallGalaxyTest {
protected:
    void SetUp() override {
        SmallGalaxyTest::SetUp();
        ASSERT_TRUE(game.StartGlobalGame(11));
        BuildGalaxy();
        g_Game->GetGalaxy().GetPlayerSystem()->SetActivePlayerIndex(0);
        GetAllEntitiesVisibleToggle().value = true;
        g_Settings->SetBool(EmpireWindow::kAlwaysShowFleetsSetting, false);
        g_Settings->SetBool(EmpireWindow::kIsStackedSetting, true);
        game.AddBrushes({"On", "Off", "PinnedOverlay"});
        EmpireWindowDef& def = window.def;
        def.width = 100;
        def.rowHeight = 30;
        def.rowScrollBarUnitHeight = 10;
        def.scrollBarOffsetFromTop = 20;
        def.scrollBarWidth = 8;
        def.toggleButtonIndent = 2;
        def.toggleButtonSize = {10, 10};
        def.parentIconIndent = 14;
        def.iconSize = {20, 20};
        def.iconTextSpacing = 4;
        def.textSize = {90, 16};
        def.childIconIndent = 10;
        def.iconIconSpacing = 2;
        def.toggleButtonIconOn.SetName(u"On");
        def.toggleButtonIconOff.SetName(u"Off");
        def.isPinnedIconOverlay.SetName(u"PinnedOverlay");
        def.optionsWindowDef.toggleIsPinnedButton.area = {20, 0, 40, 20};
        window.SetArea({0, 100, 300, 500});
        window.OnParentAreaChanged();
        // Four like icons and one of another kind at planet 2, which is pinned.
        for (int key : {7, 7, 7, 7, 8}) {
            icons.push_back(std::make_unique<Stackable>(key));
            icons.back()->SetParent(planets[2]);
        }
        window.SetEntityPinned(planets[2], true);
        window.Rebuild();
    }
    void TearDown() override {
        GetAllEntitiesVisibleToggle().value = false;
        g_Selection.SelectOnly(nullptr);
        while (!window.GetPinnedEntities().IsEmpty()) window.SetEntityPinned(*window.GetPinnedEntities().Begin(), false);
        window.Clear();
        for (auto& icon : icons) icon->SetParent(nullptr);
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ClearContext();
        SmallGalaxyTest::TearDown();
    }
    const EmpireWindowRowState& Record(Entity* entity, int index = 0) {
        return entity->GetIEmpireWindowPtr()->rows[index];
    }
    // The icon that heads the stack of the four.
    Entity* Head() {
        for (auto& icon : icons) {
            if (icon->key == 7 && !Record(icon.get()).isStackMember) return icon.get();
        }
        return nullptr;
    }
    static Point Centre(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }
    // Paints through a device (the rows are clipped to the window) into a draw record.
    Testing::DrawRecord& Paint(const Point& cursor) {
        record.Clear();
        window.Paint(cursor);
        return record;
    }
    // The textured quads drawn inside the area (a brush may draw inset from its area).
    int QuadsIn(const Rectangle& area) {
        int count = 0;
        for (const Rectangle& quad : record.QuadAreas()) {
            count += quad.left >= area.left && quad.right <= area.right && quad.top >= area.top &&
                     quad.bottom <= area.bottom;
        }
        return count;
    }

    EmpireWindow window;
    std::vector<std::unique_ptr<Stackable>> icons;
    Testing::DrawRecord record;
};

TEST_F(EmpireWindowOnScreen, TheRootRowPlacesItsToggleIconAndNameAndTheChildrenFollowInColumns) {
    const EmpireWindowRowState& root = Record(planets[2]);
    ASSERT_TRUE(root.isRoot);
    ASSERT_EQ(root.row, 0);
    // The bar starts 20 below the window's top; a row is 30 high.
    EXPECT_EQ(root.toggleArea, (Rectangle{2, 130, 12, 140}));
    EXPECT_EQ(root.iconArea, (Rectangle{14, 125, 34, 145}));
    EXPECT_EQ(root.nameArea, (Rectangle{38, 127, 128, 143}));
    // The stack's head sits beside its group node on the next row.
    Entity* head = Head();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Record(head).stackedEntities.Size(), 3);
    EXPECT_EQ(Record(head).iconArea.left, 10 + 22 * Record(head).column);
    EXPECT_EQ(Record(head).iconArea.top, window.GetRowTop(Record(head).row) + 5);
    // The strip takes the window's top, above the bar.
    EXPECT_EQ(window.optionsWindow.GetArea(), (Rectangle{0, 100, 100, 120}));
}

TEST_F(EmpireWindowOnScreen, NamesShowForExpandedRootsWithShowNamesOrWhileShowAllNamesIsHeld) {
    g_Settings->SetBool(kShowNamesSetting, false);
    EXPECT_TRUE(window.ShowsPipClouds(planets[2]));
    g_Settings->SetBool(kShowNamesSetting, true);
    EXPECT_FALSE(window.ShowsPipClouds(planets[2]));
    planets[2]->GetIEmpireWindowPtr()->rows[0].areChildrenVisible = false;
    EXPECT_TRUE(window.ShowsPipClouds(planets[2]));
    UserInput& showAll = g_UserInputSystem.m_UserInputs[UserInputID::ShowAllNames];
    showAll.isDown = true;
    EXPECT_FALSE(window.ShowsPipClouds(planets[2]));
    showAll.isDown = false;
    planets[2]->GetIEmpireWindowPtr()->rows[0].areChildrenVisible = true;
    // An entity without pip clouds never shows them.
    EXPECT_FALSE(window.ShowsPipClouds(Head()));
}

TEST_F(EmpireWindowOnScreen, AStackPaintsItsCountAndThePinOverlayShowsOnlyOverThePinToggle) {
    Testing::FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    Entity* head = Head();
    ASSERT_NE(head, nullptr);
    const Point away{200, 400};
    Paint(away);
    const std::vector<std::u16string> texts = record.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"4"), texts.end()) << "three under the head";
    // The toggles of the root: expanded.
    EXPECT_EQ(QuadsIn(Record(planets[2]).toggleArea), 1);

    // Only a member of the stack is pinned: the head carries the overlay, while the pointer is
    // on the pin toggle ({20, 100} to {40, 120}, edges included).
    Entity* member = *Record(head).stackedEntities.Begin();
    window.SetEntityPinned(member, true);
    Paint(away);
    EXPECT_EQ(QuadsIn(Record(head).iconArea), 0);
    Paint({40, 120});
    EXPECT_EQ(QuadsIn(Record(head).iconArea), 1);
    window.SetEntityPinned(member, false);
    Paint({40, 120});
    EXPECT_EQ(QuadsIn(Record(head).iconArea), 0);

    // Without a device the clip cannot start and the rows are not painted.
    device.Shutdown();
    Paint(away);
    EXPECT_TRUE(record.Texts().empty());
}

TEST_F(EmpireWindowOnScreen, TheToggleExpandsAndCollapsesAtTheNextRefreshEvenTwiceInOneTick) {
    Testing::RecordingEmpireWindowInfoCard card;
    g_Game->ChangeLocalPause(true, false);
    const Point toggle = Centre(Record(planets[2]).toggleArea);
    // A press is handled and changes nothing.
    EXPECT_TRUE(window.OnCursorButtonPressed(toggle, 0));
    EXPECT_TRUE(Record(planets[2]).areChildrenVisible);
    EXPECT_TRUE(window.OnCursorButtonClicked(toggle, 0));
    EXPECT_FALSE(Record(planets[2]).areChildrenVisible);
    EXPECT_TRUE(window.isRebuildRequested);
    window.RefreshIfNeeded();
    EXPECT_TRUE(Record(planets[2]).childrenEntities.IsEmpty());
    // The toggle's card names the root and the collapsed state.
    EXPECT_TRUE(window.OnCursorOver(toggle));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &card);
    EXPECT_EQ(card.kind, EmpireWindowInfoCard::ShowChildrenToggle);
    EXPECT_EQ(card.entity, planets[2]);
    EXPECT_EQ(card.icon, game.FindBrush("Off"));
    EXPECT_TRUE(window.OnCursorButtonClicked(toggle, 1));
    EXPECT_TRUE(Record(planets[2]).areChildrenVisible);
    window.RefreshIfNeeded();
    EXPECT_FALSE(Record(planets[2]).childrenEntities.IsEmpty());
    g_Game->ChangeLocalPause(false, false);
}

TEST_F(EmpireWindowOnScreen, RestingOnAStackShowsItsGroupAndOnASingleIconItsEntity) {
    UserInterface* ui = GetUserInterface();
    ASSERT_NE(ui, nullptr);
    Entity* head = Head();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(window.OnCursorOver(Centre(Record(head).iconArea)));
    const DetailedInfoCardContext& context = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(context.m_Type, DetailedInfoCardContext::Type::EntityGroup);
    ASSERT_EQ(context.entities.Size(), 4);
    EXPECT_EQ(*context.entities.Begin(), head);
    EXPECT_EQ(ui->m_pEntityUnderCursorForHUD, head);

    Entity* single = icons.back().get();
    EXPECT_TRUE(window.OnCursorOver(Centre(Record(single).iconArea)));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Entity);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_pTarget, single);

    // A group node stands for its row's entities with their stacks.
    Entity* node = *Record(planets[2]).childrenEntities.Begin();
    ASSERT_NE(node->GetIEmpireWindowNodePtr(), nullptr);
    EXPECT_TRUE(window.OnCursorOver(Centre(Record(node).iconArea)));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::EntityGroup);
    EXPECT_EQ(ui->m_pEntityUnderCursorForHUD, *g_DetailedInfoCardWindow->GetContext().entities.Begin());

    // Empty space is left to the windows below.
    ui->m_pEntityUnderCursorForHUD = nullptr;
    g_DetailedInfoCardWindow->ClearContext();
    EXPECT_FALSE(window.OnCursorOver({290, 490}));
    EXPECT_FALSE(window.OnCursorButtonClicked({290, 490}, 0));
    EXPECT_EQ(ui->m_pEntityUnderCursorForHUD, nullptr);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
}

TEST_F(EmpireWindowOnScreen, ThePointerTestsOnlyRowsInView) {
    // Two rows fit; scrolled to the end, the root's row lies above the view.
    window.SetArea({0, 100, 300, 180});
    window.OnParentAreaChanged();
    window.RefreshIfNeeded();
    ASSERT_EQ(window.scrollBar.pageSize, 20);
    window.scrollBar.position = window.scrollBar.maximum - window.scrollBar.pageSize;
    ASSERT_GE(window.scrollBar.position, 20);
    EXPECT_FALSE(window.IsRowVisible(planets[2], 0));
    EXPECT_FALSE(window.HandleCursor(Centre(Record(planets[2]).toggleArea), 0, EmpireWindow::Clicked));
    EXPECT_TRUE(Record(planets[2]).areChildrenVisible);
}

TEST_F(EmpireWindowOnScreen, PressingAGroupIconIsHandledWithoutActingAndTheClickSelectsTheRow) {
    // The group node of the icons' row.
    Entity* node = nullptr;
    for (Entity* child : Record(planets[2]).childrenEntities) {
        const IEmpireWindowNode* group = child->GetIEmpireWindowNodePtr();
        if (group != nullptr && group->m_entities.Contains(Head())) node = child;
    }
    ASSERT_NE(node, nullptr);
    const Point middle = Centre(Record(node).iconArea);
    g_Selection.SelectOnly(nullptr);
    EXPECT_TRUE(window.OnCursorButtonPressed(middle, 0));
    EXPECT_TRUE(g_Selection.GetSelectedEntities().IsEmpty()) << "the press only takes the click";
    EXPECT_TRUE(window.OnCursorButtonClicked(middle, 0));
    // The row's entities with their stacks: here the four like icons.
    int selected = 0;
    for (Entity* entity : node->GetIEmpireWindowNodePtr()->m_entities) {
        EXPECT_TRUE(g_Selection.IsSelected(entity));
        for (Entity* member : Record(entity).stackedEntities) {
            EXPECT_TRUE(g_Selection.IsSelected(member));
            ++selected;
        }
        ++selected;
    }
    EXPECT_GE(selected, 4);
    // The icons go with the fixture: the selection forgets them as it forgets a removed entity.
    for (auto& icon : icons) g_Selection.OnEntityRemoved(icon.get());
}

}  // namespace
}  // namespace Zorv
