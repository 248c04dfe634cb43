// The game debug menu's window switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/window_services.h"
#include "game/core/simulation_debug_values.h"
#include "game/debug/game_debug_menu.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Lines are compared by address at fixed indexes, so inserting one ahead of them fails here even
// when the labels are right. Each size is asserted before its page is indexed, which ends the test
// instead of reading past a shorter page.
TEST(GameDebugMenu, TheWindowSwitchesStartOffOnTheWindowsPageUnderRoot) {
    GameDebugMenu menu;
    EXPECT_FALSE(menu.shown);
    EXPECT_EQ(menu.currentPage, &menu.root);
    ASSERT_EQ(menu.root.items.Size(), 14);
    EXPECT_EQ(menu.root.items[5], &menu.windows);
    EXPECT_EQ(menu.root.items[8], &menu.sound);
    ASSERT_EQ(menu.sound.items.Size(), 13);
    EXPECT_EQ(menu.sound.items[11], &menu.stopAllSounds);
    EXPECT_EQ(std::u16string(menu.stopAllSounds.label), u"Stop all sounds");
    EXPECT_FALSE(menu.stopAllSounds.value);
    ASSERT_EQ(menu.windows.items.Size(), 9);
    EXPECT_EQ(menu.windows.items[0], &menu.showWindowAreas);
    EXPECT_EQ(menu.windows.items[5], &menu.showBrushesRendered);
    EXPECT_EQ(std::u16string(menu.showWindowAreas.label), u"Show Window Areas");
    EXPECT_EQ(std::u16string(menu.showWindowStatus.label), u"Show Window Status");
    EXPECT_EQ(std::u16string(menu.showBrushesUnderCursor.label), u"Show Brushes Under Cursor");
    EXPECT_EQ(std::u16string(menu.showBrushesRendered.label), u"Show Brushes Rendered");
    EXPECT_FALSE(menu.ShowWindowAreas() || menu.ShowWindowStatus() || menu.ShowBrushesUnderCursor() ||
                 menu.ShowBrushesRendered());

    // Installed as the toolkit's switches, a toggle reaches the windows.
    const WindowDebugSwitches* previous = WindowServices::GetDebugSwitchesSource();
    // The source is shared by the whole process while the menu is a local, so the earlier source
    // is kept and put back before the menu is destroyed.
    WindowServices::SetDebugSwitches(&menu);
    menu.showWindowAreas.Activate(true);
    EXPECT_TRUE(WindowServices::ShowWindowAreas());
    // Only the areas switch has been activated, so this catches two switches wired to the same
    // value.
    EXPECT_FALSE(WindowServices::ShowBrushesRendered());
    menu.showBrushesRendered.Activate(true);
    EXPECT_TRUE(WindowServices::ShowBrushesRendered());
    // A failed EXPECT does not leave the function, so this restore is still reached. An ASSERT
    // placed after the install would return early and leave a pointer to a dead menu.
    WindowServices::SetDebugSwitches(previous);
}

// While "Ignore Asserts" is on a failed assertion is not reported; the menu's end hands the
// reports back.
TEST(GameDebugMenu, IgnoreAssertsSilencesAssertionsWhileOn) {
    // Declared outside the block so that it outlives the menu and can count the assertion raised
    // after the menu is gone.
    Testing::ReportRecorder reports;
    {
        GameDebugMenu menu;
        BoolDebugMenuItem* ignore = menu.FindToggle(u"Ignore Asserts");
        ASSERT_NE(ignore, nullptr);
        ZV_ASSERT_MSG(false, u"reported");
        // Counts are kept per text and add up over the test: "reported" goes 1, 2, 3, while
        // "ignored" has its own text and must stay at 0.
        EXPECT_EQ(reports.CountAsserts(u"reported"), 1);
        ignore->Activate(true);
        ZV_ASSERT_MSG(false, u"ignored");
        EXPECT_EQ(reports.CountAsserts(u"ignored"), 0);
        // Activate flips the toggle; its argument is not the new value. The same call turned
        // ignoring on above and turns it off here.
        ignore->Activate(true);
        ZV_ASSERT_MSG(false, u"reported");
        EXPECT_EQ(reports.CountAsserts(u"reported"), 2);
        // Left on as the block ends, so the third report can only come from the menu's destruction
        // handing reports back.
        ignore->Activate(true);
    }
    ZV_ASSERT_MSG(false, u"reported");
    EXPECT_EQ(reports.CountAsserts(u"reported"), 3);
    reports.Clear();
}

// The rendering toggles reach the parts that draw: the ship effect served for mip-map debugging,
// the selected entities' shields, the elevators' links and the reload of requested textures;
// after the menu goes they are off.
TEST(GameDebugMenu, TheRenderingTogglesReachWhatTheyDraw) {
    // Each row pairs a toggle's label with the free function that reads it without being given a
    // menu.
    const struct {
        const Char* label;
        bool (*isOn)();
    } cases[] = {
        {u"Render MipMap Debug", &IsRenderMipMapDebugOn},
        {u"Show Entity Shield", &IsShowEntityShieldOn},
        {u"Show Elevator Connections", &IsShowElevatorConnectionsOn},
        {u"Hotload Diffuse Textures", &IsHotloadTexturesOn},
    };
    for (const auto& c : cases) {
        // The trace shows the label's length, not its text: 19, 18, 25 and 24 in table order, so a
        // failing row can still be told apart.
        SCOPED_TRACE(std::u16string(c.label).size());
        {
            GameDebugMenu menu;
            BoolDebugMenuItem* toggle = menu.FindToggle(c.label);
            ASSERT_NE(toggle, nullptr);
            EXPECT_FALSE(c.isOn());
            // The field is written directly, without Activate, so the reader has to follow the
            // current value and not rely on being told of a change.
            toggle->value = true;
            EXPECT_TRUE(c.isOn());
            toggle->value = false;
            EXPECT_FALSE(c.isOn());
            // Left on so that the check after the block proves that the menu's end, not the
            // toggle, switches the reader off.
            toggle->value = true;
        }
        EXPECT_FALSE(c.isOn());
    }
}

// The text becomes a std::u16string while the local buffer still exists, so callers never hold a
// pointer into it.
std::u16string Line(DebugMenuItem2* item) {
    FixedString<DebugMenuItem2::kTextSize> text;
    return item->GetDisplayText(text.GetBuffer());
}

// Copies the texts of the page that is open now; a test must open a page before asking for its
// lines.
std::vector<std::u16string> Lines(GameDebugMenu& menu) {
    DebugTextRender::StringInfoVector lines;
    menu.BuildLines(lines);
    std::vector<std::u16string> texts;
    for (int i = 0; i < lines.Size(); ++i) texts.push_back(lines[i].text.CStr());
    return texts;
}

bool HasBackLine(const std::vector<std::u16string>& lines) {
    for (const std::u16string& line : lines) {
        // Searching backwards from position 0 can match only at the start, so "[<] Change Galaxy"
        // counts and "    Root" does not.
        if (line.rfind(u"[<] ", 0) == 0) return true;
    }
    return false;
}

TEST(GameDebugMenu, TheTreeHasItsPagesInOrderAndEveryToggleStartsOffButOne) {
    GameDebugMenu menu;
    const std::vector<std::u16string> rootLines = {
        u"Change Galaxy", u"Overlays", u"Entity Info", u"Player Info", u"Rendering", u"Windows", u"Camera",
        u"User Input",    u"Sound",    u"Dump",        u"Settings",    u"Network"};
    // The twelve names cover indexes 0 to 11, and the whole text must match.
    for (size_t i = 0; i < rootLines.size(); ++i) EXPECT_EQ(Line(menu.root.items[static_cast<int>(i)]), rootLines[i]);
    // "Crash Game" is ten characters long; whatever the toggle's line shows after its label is
    // left out of the comparison.
    EXPECT_EQ(Line(menu.root.items[12]).substr(0, 10), u"Crash Game");
    EXPECT_EQ(menu.root.items[12], menu.FindToggle(u"Crash Game")) << "a switch of the Root page";
    EXPECT_EQ(menu.root.items[13], menu.FindToggle(u"Ignore Asserts"));

    const struct {
        const Char* page;
        int lines;
    } sizes[] = {{u"Change Galaxy", 17}, {u"Overrides", 9}, {u"Change Entity", 18}, {u"Change Player", 9},
                 {u"Change AI", 9},      {u"Overlays", 19}, {u"Entity Info", 30},   {u"Player Info", 10},
                 {u"Rendering", 15},     {u"Camera", 7},    {u"User Input", 5},     {u"Dump", 7},
                 {u"Network", 6},        {u"Steam", 3},     {u"Spawn Entity", 0},   {u"Settings", 0}};
    for (const auto& size : sizes) {
        DebugMenuPage* page = menu.FindPage(size.page);
        ASSERT_NE(page, nullptr) << StringConvert::ToUtf8(size.page);
        EXPECT_EQ(page->items.Size(), size.lines) << StringConvert::ToUtf8(size.page);
    }
    EXPECT_EQ(menu.FindPage(u"No Such Page"), nullptr);

    // The simulation's switches stand on their pages as the objects their readers read.
    EXPECT_EQ(menu.FindToggle(u"Use Optimizations"), &GetUseOptimizationsToggle());
    // Addresses are compared, so a second toggle with the same label would not pass.
    EXPECT_EQ(menu.FindToggle(u"Damage Disabled"), &GetDamageDisabledToggle());
    EXPECT_EQ(menu.FindToggle(u"Weapons Disabled"), &GetWeaponsDisabledToggle());
    EXPECT_EQ(menu.FindToggle(u"Force show simulation values"), &GetForceShowSimulationValuesToggle());
    EXPECT_EQ(menu.FindToggle(u"Hotload Diffuse Textures"), &menu.hotloadTextures);
    // A toggle on two pages is one object.
    BoolDebugMenuItem* sounds = menu.FindToggle(u"Show Sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(menu.overlays.items[14], sounds);
    EXPECT_EQ(menu.sound.items[0], sounds);
    EXPECT_EQ(menu.changePlayer.items[0], menu.sound.items[10]);

    const std::vector<BoolDebugMenuItem*> toggles = menu.GetToggles();
    // Adding or removing a toggle means updating this total. A mismatch does not stop the loop
    // below, which still names each toggle with a wrong start value.
    EXPECT_EQ(toggles.size(), 113u);
    for (BoolDebugMenuItem* toggle : toggles) {
        const bool optimizations = std::u16string(toggle->label) == u"Use Optimizations";
        EXPECT_EQ(toggle->value, optimizations) << StringConvert::ToUtf8(toggle->label);
    }
}

// The toggles are found by name many times a frame; a line added to or cleared from a page
// after a search is seen by the next one, and a name that named nothing may name a toggle later.
TEST(GameDebugMenu, AToggleSearchFollowsTheLinesOfThePages) {
    GameDebugMenu menu;
    BoolDebugMenuItem* sounds = menu.FindToggle(u"Show Sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(menu.FindToggle(u"Show Sounds"), sounds);
    // The name is compared, not the text's address.
    const std::u16string copy = u"Show Sounds";
    EXPECT_EQ(menu.FindToggle(copy.c_str()), sounds);
    // The miss comes first on purpose: finding the same name below shows that a failed search is
    // not remembered past a change.
    EXPECT_EQ(menu.FindToggle(u"A Toggle Added Later"), nullptr);
    EXPECT_EQ(menu.FindToggle(nullptr), nullptr);
    // Locals are destroyed in reverse order, so the page and its toggle go before the menu. That
    // is why the page must be taken out of the tree by the end of the test.
    BoolDebugMenuItem later(u"A Toggle Added Later", true);
    DebugMenuPage page(&menu, u"Later Page", u"Later Page");
    menu.steam.AddItem(&page);
    page.AddItem(&later);
    EXPECT_EQ(menu.FindToggle(u"A Toggle Added Later"), &later);
    page.ClearItems();
    EXPECT_EQ(menu.FindToggle(u"A Toggle Added Later"), nullptr);
    // The page leaves the tree before it goes.
    for (int i = 0; i < menu.steam.items.Size(); ++i) {
        if (menu.steam.items[i] == &page) menu.steam.items.Erase(menu.steam.items.Begin() + i);
    }
    // The erase above edits the items directly, bypassing AddItem and ClearItems, so the change is
    // announced by hand before the next search.
    DebugMenuPage::OnItemsChanged();
    EXPECT_EQ(menu.FindToggle(u"Show Sounds"), sounds);
}

TEST(GameDebugMenu, PagesRememberWhereTheyWereFirstOpenedFrom) {
    GameDebugMenu menu;
    EXPECT_FALSE(menu.shown);
    menu.shown = true;
    std::vector<std::u16string> lines = Lines(menu);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], u"    Root");
    EXPECT_FALSE(HasBackLine(lines));
    EXPECT_EQ(menu.root.parent, nullptr);

    menu.changeGalaxy.Activate(true);
    // Opened while Change Galaxy is current, which makes that page its parent. The argument is
    // false here and true elsewhere, and the page opens either way.
    menu.overrides.Activate(false);
    lines = Lines(menu);
    EXPECT_EQ(lines[1], u"    Overrides");
    ASSERT_TRUE(HasBackLine(lines));
    EXPECT_EQ(lines[lines.size() - 2], u"[<] Change Galaxy");
    // Reached again from elsewhere, the page keeps its first back line.
    menu.root.Activate(true);
    menu.overrides.Activate(true);
    // Root was current at the second opening, so a parent overwritten each time would now be Root.
    EXPECT_EQ(menu.overrides.parent, &menu.changeGalaxy);

    // A toggle reads the same on both of its pages.
    menu.sound.items[0]->Activate(true);
    EXPECT_TRUE(menu.FindToggle(u"Show Sounds")->value);
    menu.overlays.Activate(true);
    bool shown = false;
    for (const std::u16string& line : Lines(menu)) {
        // Label and value must stand on the same line, but are searched for separately, so the
        // text between them does not matter.
        shown = shown || (line.find(u"Show Sounds") != std::u16string::npos && line.find(u"true") != std::u16string::npos);
    }
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace Zorv
