// The scenario picker and the description beside it: the list of a location, the remembered
// scenario selected without a save and a user's choice saved at once, an empty location,
// cycling the location both ways, the galaxy setup of a built-in and of a user-generated
// map, and the description's lines for valid, missing and lobby scenarios.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/string/string_system.h"
#include "engine/window/button.h"
#include "engine/window/window_painter.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/galaxy_setup_window.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv {
namespace {

using Location = GalaxyScenarioFileLocation;
using Testing::DrawRecord;

// Settings index the picker reads when its list is refreshed and writes when a user picks a map.
// The tests seed and read the same slot directly, so the number has to match the one the picker
// uses.
constexpr int kLastSelectedScenarioName = 120;

// Turns every backslash into a forward slash, so that a caller can append "/Mine.galaxy" and
// std::filesystem still splits the result into folders on platforms where a backslash is an
// ordinary character.
std::string UserFolder(int directory) {
    std::string text = StringConvert::ToUtf8(Directories::GetPath(directory));
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

// Writes the scenario as a text archive at a path given with forward slashes, creating the folders
// above it first.
void WriteScenario(const std::string& path, GalaxyScenario scenario) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    const std::u16string wide = StringConvert::FromUtf8(path);
    Archive* archive = archives->CreateWriteArchive(wide.c_str(), false, ArchiveType::Text);
    // A fatal assertion returns from this helper only. The failure is recorded, but the
    // constructor or test that called it carries on without the file.
    ASSERT_NE(archive, nullptr);
    scenario.WriteContents(*archive);
    archives->CloseArchive(archive);
}

// A browsable map with the players, the planets at one star, a display name and content.
GalaxyScenario Scenario(int players, int planets, const Char* name, uint32_t dlc = 0) {
    GalaxyScenario scenario;
    scenario.isBrowsable = true;
    scenario.browseName = name;
    scenario.browseDescription = u"A map to test.";
    // Content id 0 stands for the base game and adds no requirement; another value ends up in the
    // list GetRequiredContentIds fills.
    scenario.dlcID = dlc;
    scenario.recommendedGameTypes.Add(GalaxyScenarioGameType::Solo);
    scenario.recommendedGameTypes.Add(GalaxyScenarioGameType::FFA);
    for (int i = 0; i < players; ++i) {
        // The players are of the Normal type because GetNormalPlayerCount is later expected to
        // equal the count passed in here.
        scenario.players.Add(Testing::MakeScenarioPlayer(u"P", GalaxyScenarioPlayer::PlayerType::Normal));
    }
    GalaxyScenarioStar star;
    // Every planet goes to the same star, so the star count is 1 however many planets are asked
    // for.
    for (int i = 0; i < planets; ++i) star.planets.Add(GalaxyScenarioPlanet());
    scenario.stars.Add(star);
    return scenario;
}

// Counts the log lines that start with the prefix. Calling rfind with position 0 lets a match
// begin only at the first character, and each comparison adds 0 or 1 to the sum.
int SettingsSaves(const Testing::ReportRecorder& reports) {
    int saves = 0;
    for (const std::u16string& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0;
    return saves;
}

// Gives each test two maps: Duel with 2 players and 3 planets, and Trio with 3 players, 5 planets
// and required content 7. The settings, painter and string system are globals that outlive a test,
// so the constructor's changes to them are undone in the destructor.
class GalaxySetupWindowTest : public Testing::HeadlessGameTest {
protected:
    // The old flag is read in the initialiser, before the body overwrites it; reading it later
    // would only save the new value.
    GalaxySetupWindowTest() : wasSetup(g_Settings->IsSetup()) {
        g_Settings->SetIsSetup(true);
        // Anything still queued is flushed now, so that it cannot turn up in the draw record of
        // the test that follows.
        g_WindowPainter->Flush();
        const std::string galaxy = (game.GetFolder().Path() / "Data" / "Galaxy").string();
        WriteScenario(galaxy + "/Duel.galaxy", Scenario(2, 3, u"Duel"));
        WriteScenario(galaxy + "/Trio.galaxy", Scenario(3, 5, u"Trio", 7));
        // The manifest names Trio before Duel on purpose: a test that expects Duel first then
        // proves that the list is sorted and does not merely follow the manifest.
        game.WriteDataFile("galaxy.manifest", "TXT\nfileCount 2\nfileName \"Trio\"\nfileName \"Duel\"\n");
        // IDS_NEEDS is the pattern for the required-content line and IDS_DLC_NAME_7 the name put
        // into it, giving "Needs Chimeset" for Trio. NumStrings has to agree with the number of
        // StringInfo blocks, and the file has to exist before the string system starts.
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                           "StringInfo\n\tID \"IDS_NEEDS\"\n\tValue \"Needs %s\"\n"
                           "StringInfo\n\tID \"IDS_DLC_NAME_7\"\n\tValue \"Chimeset\"\n");
        g_StringSystem->StartUp();
        // Refreshed last, once the maps, the manifest and the strings are all on disk.
        g_Core->GetDataFileSystem()->RefreshIndex();
    }
    ~GalaxySetupWindowTest() override {
        g_StringSystem->ShutDown();
        g_Settings->SetIsSetup(wasSetup);
        g_WindowPainter->Flush();
    }
    // Calls the button's handler directly, without any cursor events. The source tells the handler
    // which mouse button was used, which decides the direction for the location button.
    void Press(ScreenButton& button, int source) { button.OnButtonPressed(&button, source); }
    // Returns the row texts in display order, so that one comparison checks both the contents and
    // the sorting.
    std::vector<std::u16string> Items(const GalaxySetupWindow& picker) const {
        std::vector<std::u16string> texts;
        for (int i = 0; i < picker.def.scenarioList.GetItemCount(); ++i) {
            texts.push_back(picker.def.scenarioList.GetItem(i).text.CStr());
        }
        return texts;
    }

    // The global flag as it was before the fixture forced it to true.
    bool wasSetup;
};

// Refreshing and choosing both end in a selection, but only a choice may touch the settings. If a
// refresh saved too, merely opening the picker would write the settings file.
TEST_F(GalaxySetupWindowTest, RefreshingSelectsTheRememberedScenarioWithoutSavingAndAClickSaves) {
    g_Settings->SetString(kLastSelectedScenarioName, u"Trio");
    GalaxySetupWindow picker;
    // Created after the setting is seeded and kept for the rest of the test, so the two counts
    // below are running totals: 0 after the refresh, 1 after the choice.
    Testing::ReportRecorder reports;
    picker.RefreshScenarioList();
    EXPECT_EQ(Items(picker), (std::vector<std::u16string>{u"Duel", u"Trio"})) << "players, then planets";
    ASSERT_NE(picker.GetSelectedScenarioFileName(), nullptr);
    EXPECT_EQ(std::u16string(picker.GetSelectedScenarioFileName()), u"Trio");
    EXPECT_EQ(picker.def.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::Scenario);
    EXPECT_EQ(std::u16string(picker.def.galaxyInfoWindow.scenarioTitle.CStr()), u"Trio");
    EXPECT_EQ(SettingsSaves(reports), 0);
    // A map that needs downloadable content is listed in the "positive" colour.
    EXPECT_NE(picker.def.scenarioList.GetItem(1).colour, picker.def.scenarioList.GetItem(0).colour);

    // Trio is selected at this point. Clearing first makes the selection of row 0 a fresh change,
    // which stands for the user's click and must store "Duel" and save exactly once.
    picker.def.scenarioList.ClearSelection();
    picker.def.scenarioList.SelectItem(0, true);
    EXPECT_EQ(std::u16string(g_Settings->GetString(kLastSelectedScenarioName)), u"Duel");
    EXPECT_EQ(SettingsSaves(reports), 1);

    // A remembered name the location lacks selects the first.
    g_Settings->SetString(kLastSelectedScenarioName, u"Elsewhere");
    picker.RefreshScenarioList();
    EXPECT_EQ(std::u16string(picker.GetSelectedScenarioFileName()), u"Duel");
}

// Both maps of the fixture are listed under BuiltInSmall, so one step forward reaches a location
// with no rows. The selected file name is then null, and callers have to check for that before
// using it.
TEST_F(GalaxySetupWindowTest, AnEmptyLocationHasNoSelectionAndKeepsTheDescription) {
    GalaxySetupWindow picker;
    picker.RefreshScenarioList();
    ASSERT_NE(picker.GetSelectedScenarioFileName(), nullptr);
    Press(picker.def.scenarioFileLocationButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(picker.GetCurrentLocation(), Location::BuiltInMedium);
    EXPECT_EQ(picker.def.scenarioList.GetItemCount(), 0);
    EXPECT_EQ(picker.GetSelectedScenarioFileName(), nullptr);
    // Losing the selection does not clear the description: it still shows the map that was
    // selected before the step.
    EXPECT_EQ(picker.def.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::Scenario);
}

// Button 0 steps forward and button 1 steps back. Going back from the first location,
// BuiltInSmall, wraps to the last, Starloom, and going forward from there wraps to the first
// again.
TEST_F(GalaxySetupWindowTest, TheLocationButtonWrapsBothWays) {
    GalaxySetupWindow picker;
    Press(picker.def.scenarioFileLocationButton, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_EQ(picker.GetCurrentLocation(), Location::Starloom);
    Press(picker.def.scenarioFileLocationButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(picker.GetCurrentLocation(), Location::BuiltInSmall);
    // The label's text is chosen by location from this array. Neither id is in the fixture's
    // string file, so the check asks only for some text and not for a particular one.
    picker.def.scenarioListLabelTextIds[Location::BuiltInSmall] = u"IDS_SMALL";
    picker.def.scenarioListLabelTextIds[Location::Starloom] = u"IDS_STARLOOM";
    EXPECT_NE(std::u16string(picker.GetText(&picker.def.scenarioListLabel)), u"");
}

// The picker carries window cards: the pointer over a registered window shows its card, and
// the picker's hover answer is whether one was shown.
TEST_F(GalaxySetupWindowTest, ThePointerOverARegisteredWindowShowsItsCardAndIsHandled) {
    // The least a card needs to be registered. Painting does nothing because the test looks only
    // at the type of the context that is set.
    struct CountingCard : DetailedInfoCardContextCallback {
        void PaintInfoCard(InfoCardPaintContext&) override {}
        bool IsForFullScreenDialog() const override { return false; }
    } card;
    GalaxySetupWindow picker;
    picker.SetArea({0, 0, 400, 300});
    Window described(u"Described");
    described.SetArea({300, 200, 350, 250});
    picker.AddWindowInfoCard(&card, &described);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    struct Case {
        Point point;
        bool handled;
    };
    // The described window spans x 300 to 350 and y 200 to 250. The point 320,220 is inside it.
    // The point 300,220 lies exactly on the left edge and counts as outside, and 100,100 is over
    // the picker but not over the described window.
    for (const Case& c : {Case{{320, 220}, true}, Case{{300, 220}, false}, Case{{100, 100}, false}}) {
        // Cleared before each point, since the card shown for the first one would otherwise still
        // be set when the misses are checked.
        g_DetailedInfoCardWindow->ClearContext();
        EXPECT_EQ(picker.DispatchCursorEvent(CursorEventKind::CursorQuery, u"CursorQuery", &c.point, nullptr, nullptr),
                  c.handled)
            << c.point.x << "," << c.point.y;
        EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type,
                  c.handled ? DetailedInfoCardContext::Type::Callback : DetailedInfoCardContext::Type::Invalid);
    }
    // The card is a local of this test while the card window is global, so the context is emptied
    // before the card goes out of scope.
    g_DetailedInfoCardWindow->ClearContext();
}

TEST_F(GalaxySetupWindowTest, ABuiltInSetupCarriesTheFileAndTheDialogsChoices) {
    GalaxySetupWindow picker;
    picker.RefreshScenarioList();
    // The dialogs are never opened; their button values are set directly, because GetGalaxySetup
    // reads the choices from those controls.
    picker.def.gameOptionsDialog.buildSpeedButton.state = BuildSpeed::Faster;
    picker.def.gameOptionsDialog.areTeamsLockedButton.value = true;
    picker.def.victoryOptionsDialog.researchVictoryButton.value = true;
    GalaxySetup setup;
    // A stale value put in on purpose. It must be gone afterwards, which shows that the setup is
    // reset to its defaults before it is filled and that nothing from an earlier use survives.
    setup.savedGameType = 3;
    picker.GetGalaxySetup(setup);
    EXPECT_EQ(setup.savedGameType, GalaxySetup().savedGameType) << "from the defaults";
    EXPECT_FALSE(setup.useRandomScenario);
    EXPECT_EQ(std::u16string(setup.scenarioFileName.CStr()), u"Duel");
    EXPECT_EQ(setup.scenarioFileLocation, Location::BuiltInSmall);
    EXPECT_EQ(setup.gameOptions.buildSpeed, BuildSpeed::Faster);
    EXPECT_TRUE(setup.gameOptions.areTeamsLocked);
    EXPECT_TRUE(setup.gameOptions.researchVictoryEnabled);
    // The counterpart to the research victory: a button left alone has to come through as false,
    // so the options are not simply all switched on.
    EXPECT_FALSE(setup.gameOptions.occupationVictoryEnabled);
    // Nothing in this test sets these four flags, yet each must be true in the finished setup.
    for (bool content : {setup.gameOptions.hollowreachDLCEnabled, setup.gameOptions.glimmerfallDLCEnabled,
                         setup.gameOptions.driftmarchDLCEnabled, setup.gameOptions.lesserholdsDLCEnabled}) {
        EXPECT_TRUE(content);
    }
}

TEST_F(GalaxySetupWindowTest, AUserGeneratedSetupCarriesTheWholeScenario) {
    // Written before the picker reaches the location, because stepping there is what reads the
    // folder. The 4 players set this map apart from Duel and Trio.
    WriteScenario(UserFolder(Directories::MapDesigner) + "/Mine.galaxy", Scenario(4, 2, u"Mine"));
    GalaxySetupWindow picker;
    // The first press leads to BuiltInMedium and the third to UserGenerated. Each press also
    // refills the list, which is why a file is selected without a call to RefreshScenarioList.
    for (int i = 0; i < 3; ++i) Press(picker.def.scenarioFileLocationButton, ButtonPressSource::CURSOR_BUTTON_0);
    ASSERT_EQ(picker.GetCurrentLocation(), Location::UserGenerated);
    ASSERT_NE(picker.GetSelectedScenarioFileName(), nullptr);
    GalaxySetup setup;
    picker.GetGalaxySetup(setup);
    // A built-in map travels as a name and a location. A user's map travels as the whole scenario
    // inside the setup, marked by useRandomScenario, and the file name stays empty.
    EXPECT_TRUE(setup.useRandomScenario);
    EXPECT_TRUE(setup.scenarioFileName.IsEmpty());
    EXPECT_EQ(setup.randomScenario.GetNormalPlayerCount(), 4);
    EXPECT_EQ(std::u16string(setup.randomScenario.browseName.CStr()), u"Mine");
}

TEST_F(GalaxySetupWindowTest, TheDialogButtonsOpenTheirDialogsWithTheRememberedChoices) {
    GalaxySetupWindow picker;
    // The capital victory button takes its value from setting 133 when the dialog opens, so the
    // setting has to be changed before the press.
    g_Settings->SetBool(133, true);
    Press(picker.def.openVictoryOptionsDialogButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(picker.def.victoryOptionsDialog.IsVisible());
    EXPECT_TRUE(picker.def.victoryOptionsDialog.capitalVictoryButton.value);
    Press(picker.def.openGameOptionsDialogButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(picker.def.gameOptionsDialog.IsVisible());
    // The settings are shared by all tests in the process, so the value is put back to false.
    g_Settings->SetBool(133, false);
}

// The texts the description draws.
std::vector<std::u16string> PaintedTexts(GalaxyInfoWindow& window) {
    // The record has to exist before anything is painted, as it collects the draw calls that
    // PaintedTexts returns.
    DrawRecord record;
    window.def.fontId = 0;
    window.SetArea({0, 0, 400, 300});
    // Lays out one row 200 wide and 20 high, with the value starting 100 from the left. The rows
    // below are stacked at 0, 20, 40, 60 and 80 and do not overlap.
    const auto line = [](GalaxyInfoWindow::LabelAndValueDef& def, int top) {
        def.area = {0, top, 200, top + 20};
        def.valueOffsetFromLeft = 100;
    };
    GalaxyInfoWindow::ScenarioContentDef& scenario = window.def.scenarioContentDef;
    line(scenario.scenarioNameDef, 0);
    line(scenario.playerCountDef, 20);
    line(scenario.planetCountDef, 40);
    line(scenario.starCountDef, 60);
    line(scenario.recommendedGameTypesDef, 80);
    scenario.descArea = {0, 100, 400, 200};
    scenario.descAreaForRequiredDLC = {0, 200, 400, 250};
    // Shares its rectangle with the description. That does no harm, because a valid scenario draws
    // the description and an invalid one draws this message.
    scenario.invalidScenarioMessageArea = {0, 100, 400, 200};
    window.PaintTree({0, 0});
    // Painting only queues the draws; without the flush the record would still be empty when its
    // texts are read.
    g_WindowPainter->Flush();
    return record.Texts();
}

// Compares whole texts, so looking for "3" is not satisfied by a longer text that happens to
// contain that digit.
bool Contains(const std::vector<std::u16string>& texts, const std::u16string& text) {
    for (const std::u16string& t : texts) {
        if (t == text) return true;
    }
    return false;
}

// The constructor argument selects the form with the description, as the picker uses it, or the
// short form of the lobby. Both run through the same steps, and only the last two checks depend on
// it.
TEST_F(GalaxySetupWindowTest, TheDescriptionShowsAScenarioAndOnlyThePickerDrawsItsDescription) {
    for (bool withDescription : {true, false}) {
        GalaxyInfoWindow window(withDescription);
        window.SetVisible(true);
        EXPECT_TRUE(PaintedTexts(window).empty()) << "nothing while nothing is shown";
        window.def.scenarioContentDef.scenarioRequiredDLCString = u"IDS_NEEDS";
        window.ShowScenarioFile(u"Trio", Location::BuiltInSmall);
        EXPECT_TRUE(window.IsContentValid());
        EXPECT_EQ(window.playerCount, 3);
        EXPECT_EQ(window.planetCount, 5);
        EXPECT_EQ(window.starCount, 1);
        // The required content is collected in both forms; what differs is whether the line is
        // drawn.
        EXPECT_EQ(window.requiredContentIds.Size(), 1);
        const std::vector<std::u16string> texts = PaintedTexts(window);
        EXPECT_TRUE(Contains(texts, u"Trio"));
        EXPECT_TRUE(Contains(texts, u"3"));
        EXPECT_TRUE(Contains(texts, u"5"));
        EXPECT_EQ(Contains(texts, u"A map to test."), withDescription);
        EXPECT_EQ(Contains(texts, u"Needs Chimeset"), withDescription) << "a lobby draws no required content";
    }
    // The base game's content needs no line.
    GalaxyInfoWindow window(true);
    window.ShowScenarioFile(u"Duel", Location::BuiltInSmall);
    EXPECT_EQ(window.requiredContentIds.Size(), 0);
}

TEST_F(GalaxySetupWindowTest, TheRequiredContentIsTheDeclaredIdUnlessItIsTheBaseGames) {
    // Only 0 means the base game. 7 is passed on as it is, and 0xFFFFFFFF becomes -1 in the signed
    // list and still counts as a requirement.
    const struct {
        uint32_t declared;
        std::vector<int32_t> required;
    } cases[] = {{0, {}}, {7, {7}}, {0xFFFFFFFFu, {-1}}};
    for (const auto& c : cases) {
        GalaxyScenario scenario = Scenario(2, 1, u"Map", c.declared);
        FixedVector<int32_t, GalaxyScenario::kMaxRequiredContentIds> ids;
        scenario.GetRequiredContentIds(ids);
        std::vector<int32_t> got(ids.begin(), ids.end());
        EXPECT_EQ(got, c.required) << c.declared;
    }
    // A full list takes nothing more.
    FixedVector<int32_t, GalaxyScenario::kMaxRequiredContentIds> full;
    // Fills the list with 1, 2, 3 and so on up to its capacity. The last entry must still be 5
    // afterwards, so the declared 9 was neither appended nor written over it.
    for (int i = 0; i < GalaxyScenario::kMaxRequiredContentIds; ++i) full.Add(i + 1);
    Scenario(2, 1, u"Map", 9).GetRequiredContentIds(full);
    EXPECT_EQ(full.Size(), GalaxyScenario::kMaxRequiredContentIds);
    EXPECT_EQ(full[GalaxyScenario::kMaxRequiredContentIds - 1], 5);
}

TEST_F(GalaxySetupWindowTest, TheBrowsePictureIsHeldWhileShownAndDrawnBetweenTheFrameBrushes) {
    ASSERT_NE(g_TextureSystem, nullptr);
    // Looks the texture up by name and returns its reference count. A texture that is not in the
    // system counts as 0, so a released picture and one that was never loaded give the same
    // answer.
    const auto references = [](const std::u16string& name) {
        for (FileTexture* texture : g_TextureSystem->GetFileTextures()) {
            if (name == texture->GetName()) return texture->GetRefCount();
        }
        return 0;
    };
    {
        GalaxyInfoWindow window(true);
        window.SetVisible(true);
        // Relative to the window. With the window's corner at 100,100 the picture is expected at
        // 110,120 to 210,220.
        window.def.pictureDef.pictureTextureArea = {10, 20, 110, 120};
        GalaxyScenario scenario = Scenario(2, 1, u"Map");
        scenario.browsePictureName = u"MapPicture";
        window.ShowScenario(scenario);
        ASSERT_NE(window.GetPicture(), nullptr);
        EXPECT_EQ(std::u16string(window.GetPicture()->GetName()), u"MapPicture");
        EXPECT_EQ(references(u"MapPicture"), 1);
        window.ShowScenario(scenario);
        EXPECT_EQ(references(u"MapPicture"), 1) << "the earlier reference is given back first";

        DrawRecord record;
        window.SetArea({100, 100, 500, 400});
        window.SetAlpha(0.5f);
        window.PaintTree({0, 0});
        g_WindowPainter->Flush();
        // Without this flag the checks in the loop would pass even if the picture were never
        // drawn.
        bool drawn = false;
        for (const DrawRecord::Call& call : record.Calls()) {
            if (call.kind != DrawRecord::Kind::Rectangle || call.texture != window.GetPicture()) continue;
            drawn = true;
            EXPECT_EQ(call.area, (Rectangle{110, 120, 210, 220}));
            EXPECT_FLOAT_EQ(call.colour.a, 0.5f) << "White at the window's alpha";
        }
        EXPECT_TRUE(drawn);

        // A map without a picture shows none; clearing gives the picture back.
        scenario.browsePictureName = u"";
        window.ShowScenario(scenario);
        EXPECT_EQ(window.GetPicture(), nullptr);
        EXPECT_EQ(references(u"MapPicture"), 0);
        scenario.browsePictureName = u"MapPicture";
        window.ShowScenario(scenario);
        window.Clear();
        EXPECT_EQ(window.GetPicture(), nullptr);
        EXPECT_EQ(references(u"MapPicture"), 0);
        // Shown once more so that the window holds a reference when the scope ends; the check
        // after the block then tests the destructor and not Clear.
        window.ShowScenario(scenario);
    }
    EXPECT_EQ(references(u"MapPicture"), 0) << "the window gives its picture back when it goes";
}

// A file that cannot be found still sets the title from the requested name, so the user can see
// which map is meant.
TEST_F(GalaxySetupWindowTest, AMissingScenarioShowsItsTitleAndTheInvalidMessageOnly) {
    GalaxyInfoWindow window(true);
    window.SetVisible(true);
    window.def.scenarioContentDef.invalidScenarioMessageString = u"Not a map";
    Testing::ReportRecorder reports;
    window.ShowScenarioFile(u"Gone", Location::BuiltInSmall);
    EXPECT_FALSE(window.IsContentValid());
    const std::vector<std::u16string> texts = PaintedTexts(window);
    EXPECT_TRUE(Contains(texts, u"Gone"));
    // The counts are left out altogether. Drawing them as zeros would make the map look like an
    // empty but valid one.
    EXPECT_FALSE(Contains(texts, u"0"));
    EXPECT_FALSE(Contains(texts, u"A map to test."));
    EXPECT_EQ(texts.size(), 3u) << "the title's label and value and the message";

    window.Clear();
    EXPECT_TRUE(PaintedTexts(window).empty());
    EXPECT_FALSE(window.IsContentValid());
}

TEST_F(GalaxySetupWindowTest, ASetupShowsItsScenarioWithItsOptions) {
    GalaxyInfoWindow window(false);
    GalaxySetup setup;
    setup.scenarioFileName = u"Duel";
    setup.scenarioFileLocation = Location::BuiltInSmall;
    setup.gameOptions.areTeamsLocked = true;
    // The first call goes by file name and location, the second by the scenario held in the setup.
    // The options are taken over along with the scenario.
    window.ShowGalaxySetup(setup);
    EXPECT_EQ(std::u16string(window.scenarioTitle.CStr()), u"Duel");
    EXPECT_TRUE(window.gameOptions.areTeamsLocked);
    // The file name is still "Duel", so the 5 players expected below prove that the flag takes
    // precedence over the name.
    setup.useRandomScenario = true;
    setup.randomScenario = Scenario(5, 1, u"Random");
    window.ShowGalaxySetup(setup);
    EXPECT_EQ(window.playerCount, 5);
}

TEST_F(GalaxySetupWindowTest, ASavedGameShowsItsSaveTimeAndDateAndASetupOfItKeepsItsOptions) {
    // Years count from 1900 and months from 0, so month 1 is February and the expected date
    // 03/02/2014 has the day first. With tm_isdst at -1, mktime works out daylight saving itself;
    // a wrong fixed value could shift the hour.
    std::tm local{};
    local.tm_year = 2014 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 3;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    GameSaveInfo info;
    info.playerCount = 4;
    info.gameTime = 3725.0f;
    // mktime reads the fields as local time and the window shows local time again, so "09:05" is
    // expected in whatever time zone the test runs.
    info.saveTime = static_cast<int64_t>(std::mktime(&local));
    info.gameOptions.areTeamsLocked = true;
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), u"Morning", GameSaveType::SinglePlayer, true);
    std::filesystem::create_directories(std::filesystem::path(StringConvert::ToUtf8(path.CStr())).parent_path());
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->CreateWriteArchive(path.CStr(), false, ArchiveType::Binary);
    ASSERT_NE(archive, nullptr);
    // The info is stored as an object named "gameSaveInfo", the only thing this file contains, and
    // that is enough for the description.
    archive->WriteObject(u"gameSaveInfo", info);
    archives->CloseArchive(archive);

    GalaxyInfoWindow window(true);
    GalaxySetup setup;
    setup.savedGameFileName = u"Morning";
    setup.savedGameType = GameSaveType::SinglePlayer;
    // Deliberately the opposite of the saved value, so the final check can tell which of the two
    // sets of options was used.
    setup.gameOptions.areTeamsLocked = false;
    window.ShowGalaxySetup(setup);
    ASSERT_TRUE(window.IsContentValid());
    EXPECT_EQ(std::u16string(window.saveTimeText.CStr()), u"09:05");
    EXPECT_EQ(std::u16string(window.saveDateText.CStr()), u"03/02/2014");
    EXPECT_EQ(window.savedPlayerCount, 4);
    EXPECT_TRUE(window.gameOptions.areTeamsLocked) << "the saved game's own options, not the setup's";
}

}  // namespace
}  // namespace Zorv
