// The random-galaxy editor on its tab page in a headless front end, driven with the pointer
// and the keys through the window tree: the layout's keys, listing and loading on each tab
// show, the cascade of star, ring and planet lists (a planet group without a type name has no
// row and shifts no later row), create, copy, delete, save, rename and preview with the
// files they leave, the count entries' limits, the scroll bars' clamping and the ring band's
// drag, the entity-type chooser and the enabled rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/string/string_system.h"
#include "engine/window/focus_window.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/window/support/front_end.h"
#include "game/window/support/galaxy_randomizer_tab_content_window.h"
#include "game/window/support/window_defs.h"
#include "support/archive_files.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Randomizer = GalaxyScenarioRandomizer;
using Testing::DrawRecord;
using Testing::ReportRecorder;
// UserPath passes this location on, so the scenario files these tests write, read and look for are
// user files. The template for new scenarios is reached through game.DataPath instead.
constexpr int kUser = GalaxyScenarioFileLocation::UserGenerated;

// ---- The layout files

// A rectangle's stored form: its corner, width and height.
std::string Area(int l, int t, int r, int b) {
    // The arguments are edges, but the text holds a size: Area(20, 40, 380, 200) gives "[ 20 , 40
    // , 360 , 160 ]". Passing a width where the right edge belongs would shrink the control by its
    // left offset.
    return "[ " + std::to_string(l) + " , " + std::to_string(t) + " , " + std::to_string(r - l) + " , " +
           std::to_string(b - t) + " ]";
}

// The keys inside a button's block, without the line that names the button. The indent is a
// parameter because both the editor's buttons and the dialogs' two buttons are assembled from this
// text.
std::string ButtonKeys(const std::string& indent, const std::string& area, const std::string& text) {
    return indent + "area " + area + "\n" + indent + "fontId \"Invalid\"\n" + indent + "iconOffsetFromLeft 0\n" +
           indent + "textOffsetFromLeft 0\n" + indent + "underlay \"\"\n" + indent + "overlay \"\"\n" + indent +
           "icon \"\"\n" + indent + "text \"" + text + "\"\n";
}

// The text id is made from the key, for example IDS_previewButton. The fixture's string table has
// no such id, and no test checks a button's caption.
std::string Button(const std::string& key, int l, int t, int r, int b) {
    return key + "\n" + ButtonKeys("\t", Area(l, t, r, b), "IDS_" + key);
}
std::string Label(const std::string& key, int l, int t, int r, int b) {
    return key + "\n\tarea " + Area(l, t, r, b) + "\n\tfontId \"Invalid\"\n\ttext \"IDS_" + key + "\"\n";
}
// Unlike Label this writes no text key: the window fills in the value itself, such as the player
// total that is read back with GetText.
std::string ValueLabel(const std::string& key, int l, int t, int r, int b) {
    return key + "\n\tarea " + Area(l, t, r, b) + "\n\tfontId \"Label\"\n";
}
std::string List(const std::string& key, int l, int t, int r, int b) {
    return key + "\n\tarea " + Area(l, t, r, b) + "\n\titemGap 4\n";
}
std::string Bar(const std::string& key, int l, int t, int r, int b) {
    return key + "\n\tarea " + Area(l, t, r, b) + "\n\ttext \"\"\n";
}
std::string Entry(const std::string& key, int l, int t, int r, int b) {
    return key + "\n\tarea " + Area(l, t, r, b) + "\n\tlabelWidth 0\n\tlabelText \"\"\n";
}

// The order of the keys matters: the controls are read in this sequence, and the first test
// expects the editor's children in the same one. Areas are relative to the editor's corner. The
// four columns (files, stars, rings, planets) start at x 0, 220, 440 and 660 and no two controls
// overlap, so a click at the centre of one control cannot land on another.
std::string EditorLayout() {
    std::string text = "TXT\n";
    text += "textEntryDef\n\tlabelFontId \"Invalid\"\n\ttextEntryFontId \"Invalid\"\n";
    text += "scrollBarDef\n\tlabelFontId \"Invalid\"\n\tlabelWidth 0\n";
    text += Label("fileListLabel", 0, 0, 200, 20) + List("fileList", 0, 20, 200, 300) +
            Button("previewButton", 0, 300, 100, 320) + Button("createScenarioButton", 100, 300, 200, 320) +
            Button("deleteScenarioButton", 0, 320, 100, 340) + Button("copyScenarioButton", 100, 320, 200, 340) +
            Button("renameScenarioButton", 0, 340, 100, 360) + Button("saveScenarioButton", 100, 340, 200, 360);
    // The galaxy scale bar has its own definition block, which must stand before the bar, separate
    // from the scrollBarDef near the top that the star and ring bars come after.
    text += "galaxyScaleScrollBarDef\n\tlabelFontId \"Invalid\"\n\tlabelWidth 0\n";
    text += Bar("galaxyScaleScrollBar", 0, 380, 200, 400) + Label("galaxyPlayerCountLabel", 0, 400, 100, 420) +
            Label("galaxyPlanetCountLabel", 0, 420, 100, 440) + ValueLabel("galaxyPlayerCount", 100, 400, 200, 420) +
            ValueLabel("galaxyPlanetCount", 100, 420, 200, 440);
    text += Label("starListLabel", 220, 0, 420, 20) + List("starList", 220, 20, 420, 200) +
            Button("addStarButton", 220, 200, 320, 220) + Button("removeStarButton", 320, 200, 420, 220) +
            Button("selectStarTypeButton", 220, 220, 420, 240) + Entry("starPlayerCountTextEntry", 220, 240, 420, 260) +
            Bar("starRadiusScrollBar", 220, 260, 420, 280) + Bar("starConnectionsRangeScrollBar", 220, 280, 420, 300) +
            Bar("starConnectionsChanceScrollBar", 220, 300, 420, 320);
    text += Label("ringListLabel", 440, 0, 640, 20) + List("ringList", 440, 20, 640, 200) +
            Button("addRingButton", 440, 200, 540, 220) + Button("removeRingButton", 540, 200, 640, 220) +
            Bar("ringMinRangeScrollBar", 440, 220, 640, 240) + Bar("ringMaxRangeScrollBar", 440, 240, 640, 260) +
            Bar("militiaColonizationPercScrollBar", 440, 260, 640, 280);
    text += Label("planetListLabel", 660, 0, 860, 20) + List("planetList", 660, 20, 860, 200) +
            Button("addPlanetButton", 660, 200, 760, 220) + Button("removePlanetButton", 760, 200, 860, 220) +
            Button("selectPlanetTypeButton", 660, 220, 860, 240) +
            Entry("planetMinCountTextEntry", 660, 240, 860, 260) + Entry("planetMaxCountTextEntry", 660, 260, 860, 280);
    // These limits are what the clamping test relies on: a stored scale of 50 is raised to 100.
    // The ordinary test scenario lies inside them with a scale of 500 and a star radius of 3000,
    // so loading it changes nothing.
    text += "minGalaxyScale 100\nmaxGalaxyScale 1000\nminStarRadius 1000\nmaxStarRadius 5000\n";
    // Star rows show the display name of the star's type, so the star string id may name a string
    // that does not exist. Ring rows do use theirs: "Ring %d" becomes "Ring 0" for the first ring.
    text += "starListItemStringId \"IDS_UNUSED\"\nringListItemStringId \"IDS_RING\"\n";
    text += "newScenarioTemplateName \"RandomTemplate\"\n";
    // The values differ from the star in RandomScenario on purpose of the checks: a connection
    // chance of 0.75 puts the bar at 75 where the file's star gives 25. The count of 0 rings means
    // a new star starts with an empty ring list.
    text += "newStarTemplate\n\ttype \"Yellow\"\n\tradius 2500\n\tconnectionStarRadiusRange 0.5\n"
            "\tconnectionChance 0.75\n\tmaxPlayerCount 1\n\tringCount 0\n";
    // A militia share of 0.2 against 0.1 in RandomScenario tells a ring made from this template
    // from a loaded one, at bar position 20 instead of 10.
    text += "newRingTemplate\n\tstarRadiusRange\n\t\tminPercentage 0.3\n\t\tmaxPercentage 0.5\n"
            "\tmilitiaColonizationPerc 0.2\n\tplanetGroupCount 0\n";
    text += "newPlanetTemplate\n\tminCount 1\n\tmaxCount 2\n\tplanetTypeCount 1\n\tplanetType \"Ice\"\n";
    return text;
}

// The part both dialog layouts have in common. With a size of 400 x 300 on a 1024 x 768 screen the
// centred corner is ((1024 - 400) / 2, (768 - 300) / 2) = (312, 234), the base of the areas the
// first test expects.
std::string DialogKeys() {
    return std::string("backdropDimPercentage 0.5\nbackdropBrush \"\"\ntitleOverlayBrush \"\"\nsize [ 400 , 300 ]\n") +
           "contentRefArea " + Area(20, 40, 380, 200) + "\ntitleRefArea [ 0 , 0 , 400 , 30 ]\n"
           "titleOverlayRefArea [ 0 , 0 , 0 , 0 ]\ncancelButton\n" +
           ButtonKeys("\t", Area(20, 250, 180, 280), "IDS_CANCEL") + "acceptButton\n" +
           ButtonKeys("\t", Area(220, 250, 380, 280), "IDS_ACCEPT");
}

// The entry's own area of 10 x 10 is only a placeholder: the dialog lays the entry over its
// content area, which the first test checks. The TXT header has to come before the shared keys.
std::string RenameDialogLayout() {
    return "TXT\n" + DialogKeys() +
           "titleTextId \"IDS_RENAME\"\ntextEntryDef\n\tlabelFontId \"Invalid\"\n\ttextEntryFontId \"Invalid\"\n"
           "textEntry\n\tarea [ 0 , 0 , 10 , 10 ]\n\tlabelWidth 0\n\tlabelText \"\"\n";
}

// As in the rename dialog, the list's stored area gives way to the dialog's content area.
std::string TypeDialogLayout() {
    return "TXT\n" + DialogKeys() + "titleTextId \"IDS_CHOOSE\"\ntypeList\n\tarea [ 0 , 0 , 10 , 10 ]\n\titemGap 4\n";
}

// ---- Scenario files

GalaxyScenario RandomScenario(int players = 2);

// An empty type list makes a group without a type name, the case that has counts but no row in the
// planet list.
Randomizer::PlanetGroup Group(int minimum, int maximum, std::vector<std::u16string> types) {
    Randomizer::PlanetGroup group;
    group.minCount = minimum;
    group.maxCount = maximum;
    for (const std::u16string& type : types) group.planetTypeNames.Add(FixedString<256>(type.c_str()));
    return group;
}

// One yellow star of two players; one ring holding a Terran group, a group without a type
// name and an Ice group. Every player gets one extra planet group of 1 to 2.
GalaxyScenario RandomScenario(int players) {
    // The counts are picked so that each group can be told apart by its numbers. The ring adds 1 +
    // 5 + 2 = 8 planets at least and 3 + 5 + 4 = 12 at most, and the nameless group's 5 is part of
    // both sums.
    GalaxyScenario scenario;
    scenario.isBrowsable = true;
    scenario.useRandomGenerator = true;
    scenario.metersPerGalaxyUnit = 500.0f;
    scenario.randomizerParams.playerParams.extraPlanetGroups.Add(Group(1, 2, {u"Terran"}));
    Randomizer::StarParams star;
    star.type = u"Yellow";
    // These fractions and the radius convert exactly to scroll bar positions: 3000 stays 3000, 0.5
    // becomes 50 and 0.25 becomes 25. Other values would be altered by loading, as the clamping
    // test shows with 4000.9.
    star.radius = 3000.0f;
    star.connectionStarRadiusRange = 0.5f;
    star.connectionChance = 0.25f;
    star.maxPlayerCount = players;
    Randomizer::StarRingParams ring;
    ring.starRadiusRange.minPercentage = 0.2f;
    ring.starRadiusRange.maxPercentage = 0.6f;
    ring.militiaColonizationPerc = 0.1f;
    ring.planetGroups.Add(Group(1, 3, {u"Terran"}));
    // The nameless group stands between two named ones, so row 1 of the planet list is group 2.
    // Code that used the row number as the group index would edit this group instead.
    ring.planetGroups.Add(Group(5, 5, {}));
    // Two type names, so that the chooser test can see that only the first one is replaced.
    ring.planetGroups.Add(Group(2, 4, {u"Ice", u"Terran"}));
    star.rings.Add(ring);
    scenario.randomizerParams.stars.Add(star);
    return scenario;
}

// The engine's path in the operating system's form.
std::string SystemPath(const std::u16string& path) {
    // Backslashes become forward slashes because std::filesystem treats a backslash as an ordinary
    // character on systems other than Windows.
    std::string text = StringConvert::ToUtf8(path);
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

// The file system class writes the full path into the local buffer. The return converts it to a
// string of its own, so the result does not point into the buffer that ends here.
std::u16string UserPath(const std::string& name) {
    FixedString<260> path;
    GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), StringConvert::FromUtf8(name).c_str(), kUser);
    return path.CStr();
}

// The scenario is taken by value, so the writer works on a copy and the caller's object stays as
// it was. A failed assertion returns from this helper only; the calling test is marked as failed
// but goes on.
void WriteScenario(const std::string& name, GalaxyScenario scenario) {
    const std::u16string path = UserPath(name);
    // The folder of user files may not exist yet on the first write. Creating one that already
    // exists is not an error.
    std::filesystem::create_directories(std::filesystem::path(SystemPath(path)).parent_path());
    ASSERT_TRUE(Testing::WriteArchiveFile(path, ArchiveType::Text,
                                          [&](Archive& archive) { scenario.WriteContents(archive); }));
}

// The scenario of a user file, or a blank one with isValid false when it cannot be read.
GalaxyScenario ReadScenario(const std::string& name) {
    // The result of the read is not checked here, so a test that depends on the file being there
    // asserts Exists first or checks the content it gets back.
    GalaxyScenario scenario;
    Testing::ReadArchiveFile(UserPath(name), [&](Archive& archive) { scenario.ReadContents(archive); });
    return scenario;
}

// This asks the disk and not the engine's file index, so it sees a file as soon as it has been
// written or removed.
bool Exists(const std::string& name) { return std::filesystem::exists(SystemPath(UserPath(name))); }

// One entry of the star or planet catalogue: the design name is what scenario files store, and the
// string id leads to the text shown in the lists.
GalaxyScenarioDef::MultipleOrbitBodyTypeInfo CatalogueType(const Char* designName, const Char* stringId) {
    GalaxyScenarioDef::MultipleOrbitBodyTypeInfo type;
    type.designName = designName;
    type.designStringId = stringId;
    return type;
}

// The root of the headless front end: the focus window its controls join.
class Screen : public Window, public FocusWindow {
public:
    // Being its own owner, the root receives the keys that the focused window does not take, in
    // the way Key passes them on.
    Screen() : Window(u"Screen") { SetOwner(this); }
};

// TabWindow is constructed with a callback. No test here depends on the close notice, so it does
// nothing.
class Closer : public TabWindowCallback {
public:
    void OnTabWindowClose() override {}
};

// A page with no content that takes tab 0. It lets the tests hide the editor's page and show it
// again, which is what triggers a new listing of the files.
class OtherPage : public FixedIconAndTextTabContentWindow {
public:
    OtherPage() : FixedIconAndTextTabContentWindow(u"OtherPage") {}
};

// Builds the window tree by hand: a root holding the tab window and the editor's two dialogs, with
// the editor inside the second tab page. The constructor replaces global state (settings flag,
// front end pointer, catalogue, main window area, strings) and the destructor puts it back, so
// anything new that is changed in one needs its counterpart in the other.
class GalaxyRandomizerWindowTest : public Testing::HeadlessGameTest {
protected:
    // The old values are captured in the initializer list because the body below overwrites the
    // same globals. Reading them later would save this fixture's own values.
    GalaxyRandomizerWindowTest()
        : wasSetup(g_Settings->IsSetup()), previousCatalogue(*TheGame()->galaxyScenarioDef), savedFrontEnd(g_FrontEnd) {
        g_Settings->SetIsSetup(true);
        g_FrontEnd = nullptr;
        g_WindowPainter->Flush();
        // NumStrings has to agree with the number of StringInfo blocks. The table must be written
        // before the string system starts up further down, as the start is when the texts become
        // available to the display names.
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 5\n"
                           "StringInfo\n\tID \"IDS_RING\"\n\tValue \"Ring %d\"\n"
                           "StringInfo\n\tID \"IDS_STAR_YELLOW\"\n\tValue \"Yellow star\"\n"
                           "StringInfo\n\tID \"IDS_STAR_BLUE\"\n\tValue \"Blue star\"\n"
                           "StringInfo\n\tID \"IDS_PLANET_TERRAN\"\n\tValue \"Terran\"\n"
                           "StringInfo\n\tID \"IDS_PLANET_ICE\"\n\tValue \"Ice\"\n");
        game.WriteDataFile("Window/GalaxyRandomizer.window", EditorLayout());
        game.WriteDataFile("Window/GalaxyRandomizerRenameFileDialog.window", RenameDialogLayout());
        game.WriteDataFile("Window/GalaxyRandomizerEntityTypeDialog.window", TypeDialogLayout());
        game.WriteDataFile("Window/GalaxyRandomizerTab.window",
                           "TXT\ntabButtonIcon \"\"\ntabButtonText \"IDS_TAB\"\n"
                           "galaxyRandomizerWindow\n\tarea [ 10 , 20 , 990 , 740 ]\n");
        g_StringSystem->StartUp();
        // The index is refreshed after the layouts are written so that the data file system knows
        // about them. The same step is needed whenever a test adds or removes a file in the data
        // folder.
        g_Core->GetDataFileSystem()->RefreshIndex();

        GalaxyScenarioDef catalogue;
        // The order of the additions is the order of the chooser's rows: Yellow is row 0 and Blue
        // row 1, then for planets Terran is row 0 and Ice row 1.
        catalogue.starTypes.Add(CatalogueType(u"Yellow", u"IDS_STAR_YELLOW"));
        catalogue.starTypes.Add(CatalogueType(u"Blue", u"IDS_STAR_BLUE"));
        catalogue.planetTypes.Add(CatalogueType(u"Terran", u"IDS_PLANET_TERRAN"));
        catalogue.planetTypes.Add(CatalogueType(u"Ice", u"IDS_PLANET_ICE"));
        *TheGame()->galaxyScenarioDef = catalogue;

        // The dialogs are centred on the screen, so the main window gets a fixed size here; the
        // expected areas of their controls depend on it.
        savedMainArea = g_MainWindow->GetArea();
        g_MainWindow->SetArea({0, 0, 1024, 768});
        root.SetArea({0, 0, 1024, 768});
        tabs.def.buttonSize = {100, 40};
        // The content begins at x 100, right of the tab buttons. This corner is added to the
        // editor's area from the tab layout, [ 10 , 20 , 990 , 740 ], which therefore starts at
        // (110, 20).
        tabs.def.contentArea = {100, 0, 1024, 768};
        root.AddChild(&tabs);
        // The empty page is added first, so the editor's page is tab 1 and is still hidden when a
        // test begins.
        tabs.AddTab(&other);
        Testing::ReadArchiveFile(game.DataPath("Window/GalaxyRandomizerTab.window"),
                                 [&](Archive& archive) { page.ReadContents(archive); });
        // The definitions are registered after the tab layout has been read and before the page
        // joins the tabs. The destructor unregisters them from the same object, after the page has
        // left the tabs again.
        Editor().RegisterWindowDefs(defs);
        tabs.AddTab(&page);
        // The dialogs are members of the editor but hang from the root next to the tab window, so
        // they are not bound to the page's content area and receive the events that are dispatched
        // to the root.
        root.AddChild(&Editor().renameFileDialog);
        root.AddChild(&Editor().selectEntityTypeDialog);
    }
    ~GalaxyRandomizerWindowTest() override {
        // The windows are taken apart in the reverse order of their assembly. The page owns the
        // dialogs and is destroyed before the root, because it is declared after it, so the root
        // would otherwise still list windows that no longer exist.
        root.RemoveChild(&Editor().selectEntityTypeDialog);
        root.RemoveChild(&Editor().renameFileDialog);
        tabs.RemoveAllTabs();
        root.RemoveChild(&tabs);
        Editor().UnregisterWindowDefs(defs);
        g_MainWindow->SetArea(savedMainArea);
        *TheGame()->galaxyScenarioDef = previousCatalogue;
        g_FrontEnd = savedFrontEnd;
        g_StringSystem->ShutDown();
        g_Settings->SetIsSetup(wasSetup);
        g_WindowPainter->Flush();
    }

    GalaxyRandomizerWindow& Editor() { return page.galaxyRandomizerWindow; }
    GalaxyRandomizerWindow::Def& Controls() { return page.galaxyRandomizerWindow.def; }

    // A press and a release of the first cursor button at the point, through the tree.
    void Click(const Point& point) {
        // Both events of a click must carry the same button, and 0 is the first one. The point is
        // copied because the dispatch takes a pointer to a point it may write to.
        int button = 0;
        Point p = point;
        root.DispatchCursorEvent(CursorEventKind::CursorDown, u"CursorDown", &p, &button, nullptr);
        root.DispatchCursorEvent(CursorEventKind::CursorUp, u"CursorUp", &p, &button, nullptr);
    }
    // Works because a window's area is in root coordinates. The delete button, laid out at (0,
    // 320) to (100, 340), sits at (110, 340) to (210, 360), so the click goes to (160, 350).
    void Click(const Window& window) {
        const Rectangle& a = window.GetArea();
        Click(Point{(a.left + a.right) / 2, (a.top + a.bottom) / 2});
    }
    void ClickRow(TextList& list, int row) {
        // The top of row 0 is the top of the items area less the scroll position. Adding the
        // heights of the rows before it and half of its own height gives the middle of the wanted
        // row. The list must not be scrolled so far that this point leaves the area, and the row
        // must exist.
        const Rectangle area = list.GetAdjustedItemsArea();
        int top = area.top - list.GetScrollPosition();
        for (int i = 0; i < row; ++i) top += list.GetItem(i).GetHeight();
        Click(Point{(area.left + area.right) / 2, top + list.GetItem(row).GetHeight() / 2});
    }
    void ShowEditorTab() { Click(*tabs.GetTabButton(1)); }
    void ShowOtherTab() { Click(*tabs.GetTabButton(0)); }

    // Keys go to the focused window of the focus window, else to the focus window's owner.
    void Key(FocusWindow& focus, KeyboardEvent event) {
        Window* focused = focus.GetFocused();
        // A focused window that returns false has not used the key, so it goes on to the owner.
        // This is how Enter and Escape reach a dialog while its entry or list has the focus.
        if (focused != nullptr && focused->OnKeyboardEvent(event)) return;
        if (focus.GetOwner() != nullptr) focus.GetOwner()->OnKeyboardEvent(event);
    }
    // One event for each UTF-16 unit, so the entry's filter and limits are applied after every
    // character and not to the text as a whole.
    void Type(FocusWindow& focus, const std::u16string& text) {
        for (Char c : text) Key(focus, {KeyboardEventKind::Character, c, 1});
    }
    // A single event with a repeat count, not one event for each character. Callers pass the
    // length of the text they want gone, as in 5 for "Alpha".
    void Backspace(FocusWindow& focus, int count) { Key(focus, {KeyboardEventKind::Backspace, 0, count}); }
    // Clicks the entry (it takes the focus) and types.
    void TypeInto(ScreenTextEntry& entry, const std::u16string& text) {
        // The click gives the focus within the root, which is why the keys then go to the root.
        // The rename dialog keeps its own focus, so tests type into it with Type(dialog, ...)
        // instead.
        Click(entry.textEntry);
        Type(root, text);
    }

    static std::vector<std::u16string> Rows(const TextList& list) {
        std::vector<std::u16string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItem(i).text.CStr());
        return rows;
    }
    std::u16string SelectedFile() { return Editor().GetSelectedFileName(); }

    // The texts the editor draws in one frame.
    std::vector<std::u16string> PaintedTexts() {
        // The record is cleared first so that only this frame counts. The painter queues its work,
        // and without the flush the texts of the frame might not have reached the record when it
        // is read.
        record.Clear();
        root.PaintTree({0, 0});
        g_WindowPainter->Flush();
        return record.Texts();
    }
    static bool Contains(const std::vector<std::u16string>& texts, const std::u16string& text) {
        // A text has to match as a whole: "2" does not match a drawn "12 - 18".
        for (const std::u16string& t : texts) {
            if (t == text) return true;
        }
        return false;
    }

    // Declared before the windows, so it is destroyed after them and after the flush at the end of
    // the destructor.
    DrawRecord record;
    bool wasSetup;
    GalaxyScenarioDef previousCatalogue;
    FrontEnd* savedFrontEnd;
    Rectangle savedMainArea;
    Screen root;
    Closer closer;
    // Takes the address of closer, which therefore has to be declared before it. The tab window is
    // detached from its pages in the destructor body, ahead of the destruction of other and page.
    TabWindow tabs{&closer, 2};
    OtherPage other;
    GalaxyRandomizerTabContentWindow page;
    WindowDefs defs;
};

TEST_F(GalaxyRandomizerWindowTest, TheLayoutsAreReadInOrderAndTheChildrenAddedInTableOrder) {
    GalaxyRandomizerWindow::Def& def = Controls();
    // The content corner (100, 0) plus [ 10 , 20 , 990 , 740 ] gives left 110, top 20, right 110 +
    // 990 = 1100 and bottom 20 + 740 = 760.
    EXPECT_EQ(Editor().GetArea(), (Rectangle{110, 20, 1100, 760})) << "the page's area, moved by its corner";
    // The definition keeps the area as stored, relative to the editor. A right value for the last
    // control also shows that the keys before it were read in step.
    EXPECT_EQ(def.planetMaxCountTextEntry.area, (Rectangle{660, 260, 860, 280})) << "the last control";
    EXPECT_EQ(def.maxStarRadius, 5000);
    EXPECT_EQ(std::u16string(def.newScenarioTemplateName.CStr()), u"RandomTemplate");
    EXPECT_EQ(std::u16string(def.newStarTemplate.type.CStr()), u"Yellow");
    EXPECT_EQ(def.newStarTemplate.connectionChance, 0.75f);
    EXPECT_EQ(def.newRingTemplate.starRadiusRange.maxPercentage, 0.5f);
    ASSERT_EQ(def.newPlanetTemplate.planetTypeNames.Size(), 1);
    EXPECT_EQ(std::u16string(def.newPlanetTemplate.planetTypeNames[0].CStr()), u"Ice");
    EXPECT_EQ(std::u16string(page.textId.CStr()), u"IDS_TAB");
    EXPECT_EQ(std::u16string(Editor().renameFileDialog.textId.CStr()), u"IDS_RENAME");
    EXPECT_EQ(std::u16string(Editor().selectEntityTypeDialog.textId.CStr()), u"IDS_CHOOSE");
    // Each dialog's one control sits at the centred corner (312, 234) plus its content area.
    EXPECT_EQ(Editor().renameFileDialog.textEntry.GetArea(), (Rectangle{332, 274, 692, 434}));
    EXPECT_EQ(Editor().selectEntityTypeDialog.typeList.GetArea(), (Rectangle{332, 274, 692, 434}));

    const std::vector<std::u16string> expected = {
        u"fileListLabel", u"fileList", u"previewButton", u"createScenarioButton", u"deleteScenarioButton",
        u"copyScenarioButton", u"renameScenarioButton", u"saveScenarioButton", u"galaxyScaleScrollBar",
        u"galaxyPlayerCountLabel", u"galaxyPlanetCountLabel", u"galaxyPlayerCount", u"galaxyPlanetCount",
        u"starListLabel", u"starList", u"addStarButton", u"removeStarButton", u"selectStarTypeButton",
        u"starPlayerCountTextEntry", u"starRadiusScrollBar", u"starConnectionsRangeScrollBar",
        u"starConnectionsChanceScrollBar", u"ringListLabel", u"ringList", u"addRingButton", u"removeRingButton",
        u"ringMinRangeScrollBar", u"ringMaxRangeScrollBar", u"militiaColonizationPercScrollBar", u"planetListLabel",
        u"planetList", u"addPlanetButton", u"removePlanetButton", u"selectPlanetTypeButton",
        u"planetMinCountTextEntry", u"planetMaxCountTextEntry"};
    std::vector<std::u16string> names;
    for (const Window* child : Editor().GetChildren()) names.push_back(child->GetName());
    EXPECT_EQ(names, expected);

    ReportRecorder reports;
    // The recorder above has to exist before this call, since it collects the report that writing
    // a definition raises.
    game.RecordText([&](Archive& archive) { def.WriteContents(archive); });
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert), (std::vector<std::u16string>{u"false"}))
        << "a definition is never written";
}

TEST_F(GalaxyRandomizerWindowTest, ShowingTheTabListsTheFilesLoadsTheFirstAndCascadesToThePlanets) {
    WriteScenario("Beta", RandomScenario(3));
    WriteScenario("Alpha", RandomScenario(2));
    // Not browsable, so it must be missing from the list although it lies in the same folder as
    // the other two.
    GalaxyScenario hidden = RandomScenario(1);
    hidden.isBrowsable = false;
    WriteScenario("Hidden", hidden);
    GalaxyRandomizerWindow::Def& def = Controls();

    // Before the first show: a blank scenario, only the four file controls shown.
    EXPECT_EQ(def.fileList.GetItemCount(), 0);
    for (const Window* shown : std::vector<const Window*>{&def.fileListLabel, &def.fileList, &def.createScenarioButton,
                                                          &def.deleteScenarioButton}) {
        EXPECT_TRUE(shown->IsVisible()) << StringConvert::ToUtf8(shown->GetName());
    }
    for (const Window* hiddenControl : std::vector<const Window*>{&def.starList, &def.previewButton,
                                                                  &def.saveScenarioButton, &def.galaxyPlanetCount,
                                                                  &def.ringList, &def.planetList}) {
        EXPECT_FALSE(hiddenControl->IsVisible()) << StringConvert::ToUtf8(hiddenControl->GetName());
    }

    // Started before the tab is shown so that it covers the listing, the loading and the whole
    // cascade. The last line of the test checks that none of them raised an assert.
    ReportRecorder reports;
    ShowEditorTab();
    EXPECT_EQ(Rows(def.fileList), (std::vector<std::u16string>{u"Alpha", u"Beta"})) << "by players, browsable only";
    EXPECT_EQ(SelectedFile(), u"Alpha");
    EXPECT_EQ(std::u16string(Editor().currentFileName.CStr()), u"Alpha");
    EXPECT_EQ(Rows(def.starList), (std::vector<std::u16string>{u"Yellow star"}));
    EXPECT_EQ(Rows(def.ringList), (std::vector<std::u16string>{u"Ring 0"}));
    EXPECT_EQ(Rows(def.planetList), (std::vector<std::u16string>{u"Terran", u"Ice"})) << "the nameless group has no row";
    EXPECT_EQ(std::u16string(def.starPlayerCountTextEntry.textEntry.GetText()), u"2");
    // A radius is a bar position as it stands, while fractions are shown in percent: 0.5 is 50,
    // 0.25 is 25 and the ring's 0.6 is 60.
    EXPECT_EQ(def.starRadiusScrollBar.scrollBar.position, 3000);
    EXPECT_EQ(def.starConnectionsRangeScrollBar.scrollBar.position, 50);
    EXPECT_EQ(def.starConnectionsChanceScrollBar.scrollBar.position, 25);
    EXPECT_EQ(def.ringMaxRangeScrollBar.scrollBar.position, 60);
    EXPECT_EQ(def.galaxyScaleScrollBar.scrollBar.position, 500);
    // Row 0 of the planet list is selected by the cascade without a click, so the entry shows the
    // Terran group's minimum.
    EXPECT_EQ(std::u16string(def.planetMinCountTextEntry.textEntry.GetText()), u"1");
    EXPECT_EQ(std::u16string(def.selectPlanetTypeButton.currentTypeName.CStr()), u"Terran");
    for (const Window* shown : std::vector<const Window*>{&def.starList, &def.previewButton, &def.ringList,
                                                          &def.planetList, &def.planetMaxCountTextEntry}) {
        EXPECT_TRUE(shown->IsVisible()) << StringConvert::ToUtf8(shown->GetName());
    }
    // Two players with a home planet and one to two extra planets, and the ring's groups.
    const std::vector<std::u16string> texts = PaintedTexts();
    EXPECT_TRUE(Contains(texts, u"2"));
    // Each of the two players has one home planet and 1 to 2 extra ones, so 2 to 3 planets per
    // player. The ring adds 8 to 12, which gives 4 + 8 = 12 and 6 + 12 = 18.
    EXPECT_TRUE(Contains(texts, u"12 - 18")) << "2 x 2 + 1 + 5 + 2 and 2 x 3 + 3 + 5 + 4";
    EXPECT_TRUE(reports.Texts(ReportRecorder::Kind::Assert).empty());
}

TEST_F(GalaxyRandomizerWindowTest, APlanetRowEditsItsOwnGroupPastAGroupWithoutATypeName) {
    WriteScenario("Alpha", RandomScenario());
    ShowEditorTab();
    GalaxyRandomizerWindow::Def& def = Controls();
    // Row 1 is group 2, since group 1 has no type name and therefore no row.
    ClickRow(def.planetList, 1);
    EXPECT_EQ(std::u16string(def.planetMinCountTextEntry.textEntry.GetText()), u"2") << "the Ice group";
    EXPECT_EQ(std::u16string(def.selectPlanetTypeButton.currentTypeName.CStr()), u"Ice");
    // The first click into an entry selects its text, so typing replaces it.
    TypeInto(def.planetMinCountTextEntry, u"3");
    // The reference stays good through the removal below, because that takes an element out of
    // this ring's groups and leaves the ring itself in place.
    const Randomizer::StarRingParams& ring = Editor().scenario.randomizerParams.stars[0].rings[0];
    EXPECT_EQ(ring.planetGroups[2].minCount, 3);
    EXPECT_EQ(ring.planetGroups[1].minCount, 5) << "the nameless group is untouched";

    // Removing the Ice row removes the third group.
    Click(def.removePlanetButton);
    // What is left is the Terran group and the nameless one. Had the row number been used as the
    // index, the nameless group would have gone and Ice would still be listed.
    ASSERT_EQ(ring.planetGroups.Size(), 2);
    EXPECT_EQ(ring.planetGroups[1].planetTypeNames.Size(), 0);
    EXPECT_EQ(Rows(def.planetList), (std::vector<std::u16string>{u"Terran"}));
}

TEST_F(GalaxyRandomizerWindowTest, TheCountEntriesTakeDigitsUpToTheirLimits) {
    WriteScenario("Alpha", RandomScenario());
    ShowEditorTab();
    GalaxyRandomizerWindow::Def& def = Controls();
    Randomizer::StarParams& star = Editor().scenario.randomizerParams.stars[0];

    // The letter is dropped, 1 is taken, and 15 is above the limit of ten players and becomes 10.
    // The entry's text follows the clamped value.
    TypeInto(def.starPlayerCountTextEntry, u"x15");
    EXPECT_EQ(star.maxPlayerCount, 10);
    EXPECT_EQ(std::u16string(def.starPlayerCountTextEntry.textEntry.GetText()), u"10");
    EXPECT_EQ(std::u16string(Editor().GetText(&def.galaxyPlayerCount)), u"10") << "the player total";
    // Erasing both digits leaves no number. The value becomes 0 and the entry shows "0" instead of
    // staying empty.
    Backspace(root, 2);
    EXPECT_EQ(star.maxPlayerCount, 0);
    EXPECT_EQ(std::u16string(def.starPlayerCountTextEntry.textEntry.GetText()), u"0");

    // The maximum takes three digits; the minimum two, capped at 99.
    ClickRow(def.planetList, 0);
    // The fourth digit of 1500 is refused, which leaves 150. For the minimum the third digit of
    // 987 is refused, which leaves 98. The maximum is typed first, so the pair stays in order.
    TypeInto(def.planetMaxCountTextEntry, u"1500");
    Randomizer::PlanetGroup& group = Editor().scenario.randomizerParams.stars[0].rings[0].planetGroups[0];
    EXPECT_EQ(group.maxCount, 150);
    EXPECT_EQ(std::u16string(def.planetMaxCountTextEntry.textEntry.GetText()), u"150");
    TypeInto(def.planetMinCountTextEntry, u"987");
    EXPECT_EQ(group.minCount, 98);
}

TEST_F(GalaxyRandomizerWindowTest, OutOfRangeValuesAreClampedAtOnceAndTheRingBandDragsItsOtherEnd) {
    GalaxyScenario scenario = RandomScenario();
    // Three values the controls cannot show: a scale below the minimum of 100, a radius that is
    // not a whole number and a ring range below 10 percent. Loading them into the bars changes the
    // scenario in memory: 50 becomes 100, 4000.9 becomes 4000 and 0.05 becomes 0.10.
    scenario.metersPerGalaxyUnit = 50.0f;
    scenario.randomizerParams.stars[0].radius = 4000.9f;
    scenario.randomizerParams.stars[0].rings[0].starRadiusRange.minPercentage = 0.05f;
    WriteScenario("Alpha", scenario);
    ShowEditorTab();
    GalaxyRandomizerWindow::Def& def = Controls();
    Randomizer::StarParams& star = Editor().scenario.randomizerParams.stars[0];
    Randomizer::RadiusRange& range = star.rings[0].starRadiusRange;
    EXPECT_EQ(Editor().scenario.metersPerGalaxyUnit, 100.0f);
    EXPECT_EQ(star.radius, 4000.0f);
    EXPECT_FLOAT_EQ(range.minPercentage, 0.10f);
    // The clamped values are in memory only. The file keeps 50 until the scenario is saved.
    EXPECT_EQ(ReadScenario("Alpha").metersPerGalaxyUnit, 50.0f) << "unsaved";

    // Moving the minimum above the maximum drags it along; the other way likewise.
    def.ringMinRangeScrollBar.SetRange(10, 100, 75);
    EXPECT_FLOAT_EQ(range.minPercentage, 0.75f);
    EXPECT_FLOAT_EQ(range.maxPercentage, 0.75f);
    EXPECT_EQ(def.ringMaxRangeScrollBar.scrollBar.position, 75);
    // Position 0 is outside the bar's range and becomes 10. The minimum of 0.75 is then above the
    // maximum and is pulled down to 0.10, so the range never ends up reversed.
    def.ringMaxRangeScrollBar.SetRange(10, 100, 0);
    EXPECT_FLOAT_EQ(range.maxPercentage, 0.10f) << "never below 10 %";
    EXPECT_FLOAT_EQ(range.minPercentage, 0.10f);
    def.starConnectionsChanceScrollBar.SetRange(0, 100, 40);
    EXPECT_FLOAT_EQ(star.connectionChance, 0.40f);
}

TEST_F(GalaxyRandomizerWindowTest, SaveSwapsAMinimumAboveItsMaximumAndWritesTheSelectedFile) {
    WriteScenario("Alpha", RandomScenario());
    ShowEditorTab();
    GalaxyRandomizerWindow::Def& def = Controls();
    // The group's counts are 1 to 3, and 9 puts the minimum above the maximum. Typing leaves it
    // that way; saving swaps the two, and the file holds 3 to 9.
    TypeInto(def.planetMinCountTextEntry, u"9");
    Click(def.saveScenarioButton);
    const GalaxyScenario saved = ReadScenario("Alpha");
    ASSERT_EQ(saved.randomizerParams.stars.Size(), 1);
    const Randomizer::PlanetGroup& group = saved.randomizerParams.stars[0].rings[0].planetGroups[0];
    EXPECT_EQ(group.minCount, 3);
    EXPECT_EQ(group.maxCount, 9);

    // The saved form converts to binary and back to the same text.
    GalaxyScenario second;
    GalaxyScenario third;
    // The saved scenario is const, so a temporary copy is written. The chain reads it into second,
    // writes that, reads it into third and writes again, and the first and last texts have to
    // agree.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { GalaxyScenario(saved).WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
}

TEST_F(GalaxyRandomizerWindowTest, CreateSkipsTakenNamesFromItsCounterAndKeepsTheSelection) {
    WriteScenario("Alpha", RandomScenario());
    // Takes the first name the counter would give, so the new file has to be New-1. Its four
    // players put it at the end of the list.
    WriteScenario("New-0", RandomScenario(4));
    GalaxyScenario templateScenario = RandomScenario(1);
    // The template is not browsable, so the check below that the created file is shows that
    // creating sets the flag itself instead of copying it.
    templateScenario.isBrowsable = false;
    std::filesystem::create_directories(SystemPath(game.DataPath("Galaxy")));
    Testing::WriteArchiveFile(game.DataPath("Galaxy/RandomTemplate.galaxy"), ArchiveType::Text,
                              [&](Archive& archive) { templateScenario.WriteContents(archive); });
    g_Core->GetDataFileSystem()->RefreshIndex();
    ShowEditorTab();
    Click(Controls().createScenarioButton);
    ASSERT_TRUE(Exists("New-1"));
    const GalaxyScenario created = ReadScenario("New-1");
    EXPECT_TRUE(created.isBrowsable);
    EXPECT_EQ(created.randomizerParams.GetMaxPlayerCount(), 1) << "the template's content";
    EXPECT_EQ(SelectedFile(), u"Alpha") << "a created file is not selected";
    // The order is by player count, not by name: 1, 2 and 4 players. Alpha moves from row 0 to row
    // 1 and stays selected, so the selection follows the file and not the row.
    EXPECT_EQ(Rows(Controls().fileList), (std::vector<std::u16string>{u"New-1", u"Alpha", u"New-0"}));

    // Without its template a new file is a blank browsable scenario.
    std::filesystem::remove(SystemPath(game.DataPath("Galaxy/RandomTemplate.galaxy")));
    g_Core->GetDataFileSystem()->RefreshIndex();
    // A missing template is an accepted case, so the creation must go through without an assert.
    ReportRecorder reports;
    Click(Controls().createScenarioButton);
    ASSERT_TRUE(Exists("New-2"));
    EXPECT_TRUE(ReadScenario("New-2").isBrowsable);
    EXPECT_FALSE(ReadScenario("New-2").useRandomGenerator);
    // New-0 was taken, New-1 and New-2 were created, so the next name to try is number 3. The
    // counter does not start over for each creation.
    EXPECT_EQ(Editor().newFileCounter, 3);
    EXPECT_TRUE(reports.Texts(ReportRecorder::Kind::Assert).empty());
}

TEST_F(GalaxyRandomizerWindowTest, CopyingSavesTheUnsavedEditsUnderTheNextFreeNameAndSelectsTheCopy) {
    WriteScenario("Alpha", RandomScenario());
    // The first copy name is taken, so the copy becomes number 1. The five players of this file
    // would show up if it had been read instead of written.
    WriteScenario("Alpha-Copy-0", RandomScenario(5));
    ShowEditorTab();
    // The edit is not saved before copying. The copy gets 3 players from memory while the file of
    // the original keeps 2.
    TypeInto(Controls().starPlayerCountTextEntry, u"3");
    Click(Controls().copyScenarioButton);
    ASSERT_TRUE(Exists("Alpha-Copy-1"));
    EXPECT_EQ(ReadScenario("Alpha-Copy-1").randomizerParams.stars[0].maxPlayerCount, 3);
    EXPECT_EQ(ReadScenario("Alpha").randomizerParams.stars[0].maxPlayerCount, 2) << "the original is not saved";
    EXPECT_EQ(SelectedFile(), u"Alpha-Copy-1");
    EXPECT_EQ(std::u16string(Editor().currentFileName.CStr()), u"Alpha-Copy-1");
}

TEST_F(GalaxyRandomizerWindowTest, ReselectingTheLoadedFileKeepsTheUnsavedEdits) {
    WriteScenario("Alpha", RandomScenario());
    WriteScenario("Beta", RandomScenario(3));
    ShowEditorTab();
    Click(Controls().addStarButton);
    ASSERT_EQ(Editor().scenario.randomizerParams.stars.Size(), 2);
    // Row 0 is the file already loaded. Neither clicking it nor hiding and showing the page may
    // read it again, or the added star would be lost.
    ClickRow(Controls().fileList, 0);
    ShowOtherTab();
    ShowEditorTab();
    EXPECT_EQ(Editor().scenario.randomizerParams.stars.Size(), 2) << "the same row does not load again";
    // The added star shows the same text as the first because the template's type is Yellow too.
    EXPECT_EQ(Rows(Controls().starList), (std::vector<std::u16string>{u"Yellow star", u"Yellow star"}));

    // Another row loads its file; the edits are gone.
    ClickRow(Controls().fileList, 1);
    EXPECT_EQ(std::u16string(Editor().currentFileName.CStr()), u"Beta");
    EXPECT_EQ(Editor().scenario.randomizerParams.stars.Size(), 1);
}

TEST_F(GalaxyRandomizerWindowTest, TheTabPageShowsFilesAddedOrRemovedWhileItWasHidden) {
    WriteScenario("Alpha", RandomScenario());
    ShowEditorTab();
    ShowOtherTab();
    // Written while the page is hidden. Nothing tells the editor about it, so the new row can only
    // come from the listing done when the page is shown.
    WriteScenario("Beta", RandomScenario(3));
    ShowEditorTab();
    EXPECT_EQ(Rows(Controls().fileList), (std::vector<std::u16string>{u"Alpha", u"Beta"}));
    ShowOtherTab();
    std::filesystem::remove(SystemPath(UserPath("Alpha")));
    ShowEditorTab();
    EXPECT_EQ(Rows(Controls().fileList), (std::vector<std::u16string>{u"Beta"}));
    // The loaded file has disappeared from the list, so the first remaining one is loaded in its
    // place.
    EXPECT_EQ(std::u16string(Editor().currentFileName.CStr()), u"Beta");
}

TEST_F(GalaxyRandomizerWindowTest, DeletingLoadsTheFirstRemainingFileAndTheLastLeavesABlankScenario) {
    WriteScenario("Alpha", RandomScenario());
    WriteScenario("Beta", RandomScenario(3));
    ShowEditorTab();
    GalaxyRandomizerWindow::Def& def = Controls();
    Click(def.deleteScenarioButton);
    EXPECT_FALSE(Exists("Alpha"));
    EXPECT_EQ(SelectedFile(), u"Beta");
    // Three players are Beta's content, which shows that the file was loaded and not only its row
    // selected.
    EXPECT_EQ(Editor().scenario.randomizerParams.GetMaxPlayerCount(), 3);

    Click(def.deleteScenarioButton);
    EXPECT_FALSE(Exists("Beta"));
    EXPECT_EQ(def.fileList.GetItemCount(), 0);
    // RandomScenario sets this flag in each file written here, so false means the scenario was
    // reset to a blank one after the last file was deleted.
    EXPECT_FALSE(Editor().scenario.useRandomGenerator);
    EXPECT_FALSE(def.starList.IsVisible());
    EXPECT_FALSE(def.previewButton.IsVisible());
    // Nothing selected: the file buttons are disabled, creating is not.
    EXPECT_FALSE(def.deleteScenarioButton.IsEnabled());
    EXPECT_FALSE(def.addStarButton.IsEnabled());
    EXPECT_TRUE(def.createScenarioButton.IsEnabled());
    EXPECT_FALSE(def.galaxyPlayerCount.IsEnabled());
}

TEST_F(GalaxyRandomizerWindowTest, StarsAndRingsAreAddedFromTheTemplatesAndRemovedBySelection) {
    WriteScenario("Alpha", RandomScenario());
    ShowEditorTab();
    GalaxyRandomizerWindow::Def& def = Controls();
    Click(def.addStarButton);
    // The test clicks the new star's row to select it. Its bar then shows 75 from the template's
    // 0.75, and its ring list is empty because the template has no rings.
    ClickRow(def.starList, 1);
    EXPECT_EQ(def.starConnectionsChanceScrollBar.scrollBar.position, 75) << "the template star";
    EXPECT_EQ(def.ringList.GetItemCount(), 0);
    EXPECT_FALSE(def.planetList.IsVisible()) << "no ring selected";
    EXPECT_FALSE(def.removeRingButton.IsEnabled());
    // The new ring is selected at once, with no click on its row. That is why the planet list
    // appears and a planet can be added right away.
    Click(def.addRingButton);
    EXPECT_EQ(Rows(def.ringList), (std::vector<std::u16string>{u"Ring 0"}));
    EXPECT_TRUE(def.planetList.IsVisible());
    Click(def.addPlanetButton);
    EXPECT_EQ(Rows(def.planetList), (std::vector<std::u16string>{u"Ice"}));
    EXPECT_EQ(def.militiaColonizationPercScrollBar.scrollBar.position, 20);

    Click(def.removeStarButton);
    EXPECT_EQ(Editor().scenario.randomizerParams.stars.Size(), 1);
    // The selected row 1 was the last one. The selection falls back to row 0 and the cascade shows
    // that star's ring again.
    EXPECT_EQ(def.starList.GetFirstSelectedIndex(), 0) << "row 1 is gone";
    EXPECT_EQ(def.ringList.GetItemCount(), 1) << "the first star's ring";
}

TEST_F(GalaxyRandomizerWindowTest, AStructureChangeWithoutItsSelectionIsReportedAndChangesNothing) {
    GalaxyRandomizerWindow::Def& def = Controls();
    // Each report is the condition that must fail for the button. The tab is never shown in this
    // test, so the scenario is blank and there is no star, ring or planet selected.
    struct Case {
        ScreenButton* button;
        const char16_t* report;
    } cases[] = {
        {&def.removeStarButton, u"index != -1"},
        {&def.addRingButton, u"starParams != 0"},
        {&def.removeRingButton, u"starParams != 0 && index != -1"},
        {&def.addPlanetButton, u"ringParams != 0"},
        {&def.removePlanetButton, u"ringParams != 0 && index != -1"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the comparison sees only the reports of that one
        // button.
        ReportRecorder reports;
        // The handler is called directly because the page is hidden and a click would not reach
        // these buttons.
        Editor().OnScreenButtonPressed(c.button, 1);
        EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert), (std::vector<std::u16string>{c.report}))
            << StringConvert::ToUtf8(c.button->GetName());
        EXPECT_EQ(Editor().scenario.randomizerParams.stars.Size(), 0);
    }
    ReportRecorder reports;
    // 0 stands for stars and 1 for planets. With 2 there is no catalogue to search, which raises
    // the first report, and no entry is found, which raises the second; the text falls back to
    // "unknown".
    EXPECT_EQ(std::u16string(Editor().GetEntityTypeDisplayName(2, u"Yellow")), u"unknown");
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert), (std::vector<std::u16string>{u"false", u"typeInfo != 0"}));
    EXPECT_EQ(std::u16string(Editor().GetEntityTypeDisplayName(0, u"Yellow")), u"Yellow star");
    EXPECT_EQ(std::u16string(Editor().GetEntityTypeDisplayName(1, u"Yellow")), u"unknown") << "not a planet type";
}

TEST_F(GalaxyRandomizerWindowTest, TheTypeChooserListsTheCatalogueAndGivesTheChoiceToTheSelection) {
    GalaxyScenario scenario = RandomScenario();
    // A type the catalogue does not have. The star still loads and gets a row, with "unknown" in
    // place of a display name.
    scenario.randomizerParams.stars[0].type = u"Pink";
    WriteScenario("Alpha", scenario);
    ShowEditorTab();
    GalaxyRandomizerWindow::Def& def = Controls();
    GalaxyRandomizerWindow::SelectEntityTypeDialogWindow& chooser = Editor().selectEntityTypeDialog;
    EXPECT_EQ(Rows(def.starList), (std::vector<std::u16string>{u"unknown"}));

    Click(def.selectStarTypeButton);
    ASSERT_TRUE(chooser.IsVisible());
    EXPECT_EQ(Rows(chooser.typeList), (std::vector<std::u16string>{u"Yellow star", u"Blue star"}));
    EXPECT_EQ(chooser.typeList.GetFirstSelectedIndex(), 0) << "an unknown type selects row 0";
    ClickRow(chooser.typeList, 1);
    Click(chooser.acceptButton);
    EXPECT_FALSE(chooser.IsVisible());
    EXPECT_EQ(std::u16string(Editor().scenario.randomizerParams.stars[0].type.CStr()), u"Blue");
    // The star list is rebuilt with the new name after the choice, and the star has to stay
    // selected so that the ring and planet lists still belong to it.
    EXPECT_EQ(Rows(def.starList), (std::vector<std::u16string>{u"Blue star"}));
    EXPECT_EQ(def.starList.GetFirstSelectedIndex(), 0);

    // The planet chooser starts on the group's type and replaces only its first name.
    ClickRow(def.planetList, 1);
    Click(def.selectPlanetTypeButton);
    EXPECT_EQ(Rows(chooser.typeList), (std::vector<std::u16string>{u"Terran", u"Ice"}));
    EXPECT_EQ(chooser.typeList.GetFirstSelectedIndex(), 1);
    ClickRow(chooser.typeList, 0);
    // Enter accepts as the button does. The key is sent to the chooser, which has its own focus,
    // and not to the root.
    Key(chooser, {KeyboardEventKind::Enter, 0, 1});
    // Row 1 again means group 2, whose types were Ice and Terran. After the choice the first is
    // Terran, and the second still holds the name it had before.
    const Randomizer::PlanetGroup& group = Editor().scenario.randomizerParams.stars[0].rings[0].planetGroups[2];
    EXPECT_EQ(std::u16string(group.planetTypeNames[0].CStr()), u"Terran");
    EXPECT_EQ(std::u16string(group.planetTypeNames[1].CStr()), u"Terran");
    EXPECT_EQ(Rows(def.planetList), (std::vector<std::u16string>{u"Terran", u"Terran"}));
    EXPECT_EQ(def.planetList.GetFirstSelectedIndex(), 1) << "the same row";
}

TEST_F(GalaxyRandomizerWindowTest, RenameCarriesTheEditsToTheNewFileAndRefusesUnsafeOrTakenNames) {
    WriteScenario("Alpha", RandomScenario());
    WriteScenario("Beta", RandomScenario(3));
    ShowEditorTab();
    Click(Controls().addStarButton);
    GalaxyRandomizerWindow::RenameFileDialogWindow& dialog = Editor().renameFileDialog;
    Click(Controls().renameScenarioButton);
    ASSERT_TRUE(dialog.IsVisible());
    // The dialog opens with the current name. It cannot be accepted as it stands, because a file
    // of that name exists: the file itself.
    EXPECT_EQ(std::u16string(dialog.textEntry.textEntry.GetText()), u"Alpha");
    EXPECT_FALSE(dialog.acceptButton.IsEnabled()) << "Alpha exists";

    Backspace(dialog, 5);
    // Characters are filtered one at a time, so the slash is dropped and the rest joins up to
    // "Beta", the name of another file. The next input loses its backslash and colon in the same
    // way and only adds the 2.
    Type(dialog, u"Be/ta");
    EXPECT_EQ(std::u16string(dialog.textEntry.textEntry.GetText()), u"Beta") << "no separator";
    EXPECT_FALSE(dialog.acceptButton.IsEnabled()) << "Beta exists";
    Type(dialog, u"\\:2");
    EXPECT_EQ(std::u16string(dialog.textEntry.textEntry.GetText()), u"Beta2");
    EXPECT_TRUE(dialog.acceptButton.IsEnabled());
    Click(dialog.acceptButton);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_FALSE(Exists("Alpha"));
    ASSERT_TRUE(Exists("Beta2"));
    // One star from the file and one added before the rename. The new file is written from memory,
    // not moved on disk.
    EXPECT_EQ(ReadScenario("Beta2").randomizerParams.stars.Size(), 2) << "the unsaved star";
    EXPECT_EQ(SelectedFile(), u"Beta2");

    // At most 100 characters.
    Click(Controls().renameScenarioButton);
    Backspace(dialog, 5);
    // One character more than the limit, so the last one must be refused.
    Type(dialog, std::u16string(101, u'n'));
    EXPECT_EQ(dialog.textEntry.textEntry.GetLength(), 100);
    // Escape closes the dialog and leaves the file alone, although the typed name was a free one.
    Key(dialog, {KeyboardEventKind::Escape, 0, 1});
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(Exists("Beta2"));
}

TEST_F(GalaxyRandomizerWindowTest, ANameTakenAfterTheDialogOpenedIsSelectedAndNothingIsWritten) {
    WriteScenario("Alpha", RandomScenario());
    ShowEditorTab();
    Click(Controls().addStarButton);
    GalaxyRandomizerWindow::RenameFileDialogWindow& dialog = Editor().renameFileDialog;
    Click(Controls().renameScenarioButton);
    Backspace(dialog, 5);
    Type(dialog, u"Gamma");
    ASSERT_TRUE(dialog.acceptButton.IsEnabled());
    // Written after the accept button was enabled, so the state of the button is out of date and
    // accepting has to look at the disk again.
    WriteScenario("Gamma", RandomScenario(3));
    // Accepting returns true although nothing was renamed. Alpha stays, the added star is not
    // written anywhere, and the file that now has the name is selected.
    EXPECT_TRUE(dialog.OnAccept());
    EXPECT_TRUE(Exists("Alpha"));
    EXPECT_EQ(ReadScenario("Gamma").randomizerParams.GetMaxPlayerCount(), 3) << "not overwritten";
    EXPECT_EQ(SelectedFile(), u"Gamma");
    // "." passes the entry's filter but names no file.
    Backspace(dialog, 5);
    // The dot is a permitted character inside a name, so the filter lets it through. The check of
    // the whole name has to refuse it when it stands alone.
    Type(dialog, u".");
    EXPECT_FALSE(dialog.GetIsAcceptButtonEnabled());
}

TEST_F(GalaxyRandomizerWindowTest, ARenameWhoseWriteFailsKeepsTheOldFile) {
    WriteScenario("Alpha", RandomScenario());
    ShowEditorTab();
    // A folder where the new file's temporary would go makes the write fail.
    std::filesystem::create_directories(SystemPath(UserPath("Gamma")) + ".tmp");
    GalaxyRandomizerWindow::RenameFileDialogWindow& dialog = Editor().renameFileDialog;
    Click(Controls().renameScenarioButton);
    Backspace(dialog, 5);
    Type(dialog, u"Gamma");
    Click(dialog.acceptButton);
    // The old file may only be removed once the new one has been written. With the order reversed,
    // a failed write would lose the scenario.
    EXPECT_TRUE(Exists("Alpha"));
    EXPECT_FALSE(Exists("Gamma"));
    EXPECT_EQ(SelectedFile(), u"Alpha");
}

TEST_F(GalaxyRandomizerWindowTest, PreviewNeedsASelectedFileAndStartsAGalaxyTestGameAgainstComputers) {
    // The second half of the test starts a real game, which needs a player definition, the loaded
    // registry and a command system to carry the start command.
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.AttachCommandSystem();
    GalaxyRandomizerWindow::Def& def = Controls();
    ShowEditorTab();
    // Puts a usable scenario into memory without a file, so the missing selection is the only
    // thing that stands in the way of a preview.
    Editor().scenario = RandomScenario();
    EXPECT_FALSE(def.previewButton.IsEnabled()) << "no file is selected";
    // The button is disabled, so the handler is called directly to test its own check. Saving
    // under an empty name would leave a file called just ".galaxy", and the game setup must not be
    // touched either.
    Editor().OnScreenButtonPressed(&def.previewButton, 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(SystemPath(UserPath("Alpha"))).parent_path() /
                                         ".galaxy"))
        << "no nameless file";
    EXPECT_FALSE(TheGame()->gameSetup->galaxySetup.isPreview);

    WriteScenario("Alpha", RandomScenario(3));
    // Hiding and showing the page lists the files again, and Alpha is then loaded and selected.
    ShowOtherTab();
    ShowEditorTab();
    // An unsaved change made just before the preview. Two stars in both the game setup and the
    // file show that the preview saves first and then plays the edited scenario.
    Click(def.addStarButton);
    Click(def.previewButton);
    GameSetup& setup = *TheGame()->gameSetup;
    EXPECT_TRUE(setup.galaxySetup.isPreview);
    EXPECT_TRUE(setup.galaxySetup.useRandomScenario);
    EXPECT_EQ(setup.galaxySetup.randomScenario.randomizerParams.stars.Size(), 2);
    EXPECT_EQ(ReadScenario("Alpha").randomizerParams.stars.Size(), 2) << "saved first";
    EXPECT_EQ(setup.playerSetup.type, PlayerSetupType::SinglePlayerGalaxyTest);
    // The local player takes slot 0 and computers fill the other normal slots, whatever the
    // scenario's own player count is.
    EXPECT_EQ(setup.playerSetup.slots[0].status, PlayerSetupSlotStatus::Human);
    EXPECT_EQ(std::u16string(setup.playerSetup.slots[0].name.CStr()), std::u16string(GameSetup::GetLocalPlayerName()));
    for (int i = 1; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        EXPECT_EQ(setup.playerSetup.slots[i].status, PlayerSetupSlotStatus::AI) << i;
    }
    EXPECT_TRUE(TheGame()->m_IsGameCreated) << "the start command ran";
    // The game that was started is released before the setup is reset. The fixture's destructor
    // restores neither, so a later test would otherwise find a created game and the preview's
    // setup.
    g_Game->ReleaseGame(false);
    setup.galaxySetup = GalaxySetup();
    setup.playerSetup = PlayerSetup();
}

}  // namespace
}  // namespace Zorv
