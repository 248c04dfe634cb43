/*
 * Turns a scenario, a scenario file, a game setup or a stored game's header into ready-made texts
 * and numbers, then paints them with a picture. The Show functions do the loading and formatting
 * once and record the kind of content in contentType; Paint reads only those stored fields. One
 * brush holds the picture for both kinds, so each Show function replaces it through LoadPicture.
 * The fields of the kind not shown keep old values, which is why readers look at contentType
 * first.
 */
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/file_name_list_window.h"

#include <cmath>
#include <ctime>

#include "engine/debug/assert.h"
#include "engine/render/texture/texture_system.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/hud_color.h"

namespace Zorv {

namespace {

// Named colours of the area outlines (indices into the named-colour table).
constexpr int kGreen = 50;
constexpr int kPink = 108;
constexpr int kYellowGreen = 138;

// Without a string system the id itself is returned, so a missing table shows up as raw ids on the
// screen.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// A text that names a string id ("IDS..."): its string; any other text as it is.
const Char* LookUpIfId(const Char* text) {
    // The tests run left to right and stop at the first mismatch, so a text shorter than three
    // characters is never read past its terminator.
    const bool isId = text != nullptr && text[0] == u'I' && text[1] == u'D' && text[2] == u'S';
    return isId ? LookUp(text) : (text != nullptr ? text : u"");
}

// Copies at most 255 characters, one fewer than the target's size of 256; a text of 300 characters
// loses its last 45. A null source counts as an empty text.
void CopyCut(FixedString<256>& target, const Char* source) {
    if (source == nullptr) source = u"";
    const int length = StringLibrary::GetLength(source);
    StringLibrary::CopySubString(target.GetBuffer(), source, 0, length < 255 ? length : 255);
}

// Indexed by the game type's value, so the order here must follow that enumeration. The array has
// Count entries whatever is listed: a type added without its string would leave a null pointer in
// the last place.
constexpr const Char* kGameTypeStringIds[GalaxyScenarioGameType::Count] = {
    u"IDS_GalaxyScenarioGameType_Solo",
    u"IDS_GalaxyScenarioGameType_TwoTeamsOfTwo",
    u"IDS_GalaxyScenarioGameType_TwoTeamsOfThree",
    u"IDS_GalaxyScenarioGameType_TwoTeamsOfFour",
    u"IDS_GalaxyScenarioGameType_TwoTeamsOfFive",
    u"IDS_GalaxyScenarioGameType_ThreeTeamsOfTwo",
    u"IDS_GalaxyScenarioGameType_ThreeTeamsOfThree",
    u"IDS_GalaxyScenarioGameType_FourTeamsOfTwo",
    u"IDS_GalaxyScenarioGameType_FiveTeamsOfTwo",
    u"IDS_GalaxyScenarioGameType_FFA",
};

// Takes a pointer to member so that callers choose the colour by name while the null check on the
// palette stays in one place; white stands in when there is no palette. The alpha is multiplied,
// not set, so a colour that is already half transparent, drawn in a window at 0.5, ends at a
// quarter.
Color HUDColorOf(Color HUDColor::*member, float alpha) {
    Color colour = g_HUDColor != nullptr ? g_HUDColor->*member : Color(NamedColor::White);
    colour.a *= alpha;
    return colour;
}

}  // namespace

void GalaxyInfoWindow::Def::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Enum(u"fontId", fontId, GetFontIDNames());
    io.Object(u"pictureDef", pictureDef);
    io.Object(u"scenarioContentDef", scenarioContentDef);
    io.Object(u"savedFileContentDef", savedFileContentDef);
}

GalaxyInfoWindow::GalaxyInfoWindow(bool showScenarioDescription_)
    : ScreenWindow(u"GalaxyInfoWindow"), showScenarioDescription(showScenarioDescription_) {
    SetHandlesCursorPresses(false);
}

GalaxyInfoWindow::~GalaxyInfoWindow() { ReleasePicture(); }

// Only the picture and the content type are reset. Titles, counts and validity flags keep their
// last values, which Paint, IsContentValid and IsLoadable do not use while the type is None.
void GalaxyInfoWindow::Clear() {
    ReleasePicture();
    contentType = ContentType::None;
}

void GalaxyInfoWindow::ReleasePicture() {
    if (GetPicture() != nullptr) pictureBrush.states[BrushState::Normal].ReleaseTexture();
}

void GalaxyInfoWindow::LoadPicture(const Char* name) {
    // Comes before the early return, so that an empty name also drops the earlier picture;
    // otherwise a scenario without a picture would appear with that of the one shown before it.
    ReleasePicture();
    if (name == nullptr || *name == 0 || g_TextureSystem == nullptr) return;
    pictureBrush.states[BrushState::Normal].SetTexture(name);
}

// Both outcomes go through ShowScenario. When the file is missing, a freshly constructed scenario
// carrying nothing but the file name is passed on, so all fields of the previous scenario are
// still overwritten.
void GalaxyInfoWindow::ShowScenarioFile(const Char* fileName, int location) {
    GalaxyScenario scenario;
    if (fileName != nullptr && *fileName != 0 && GalaxyScenarioFileSystem::DoesScenarioFileExist(fileName, location)) {
        GalaxyScenarioFileSystem::LoadScenarioFile(scenario, fileName, location);
    } else {
        // The title line still names the file.
        const Char* name = fileName != nullptr ? fileName : u"";
        const int length = StringLibrary::GetLength(name);
        StringLibrary::CopySubString(scenario.fileName.GetBuffer(), name, 0, length < 259 ? length : 259);
    }
    ShowScenario(scenario);
}

void GalaxyInfoWindow::ShowScenario(const GalaxyScenario& scenario) {
    contentType = ContentType::Scenario;
    LoadPicture(scenario.browsePictureName.CStr());
    // Emptied first so that no id of the previously shown scenario can remain in the list.
    requiredContentIds.Clear();
    scenario.GetRequiredContentIds(requiredContentIds);
    isScenarioValid = scenario.isValid;
    // The full display name goes into a local buffer and is then cut to the size of the title
    // field.
    FixedString<256> title;
    scenario.GetDisplayName(title);
    CopyCut(scenarioTitle, title.CStr());
    CopyCut(scenarioDescription, LookUpIfId(scenario.browseDescription.CStr()));
    std::u16string types;
    for (int i = 0; i < scenario.recommendedGameTypes.Size(); ++i) {
        const int type = scenario.recommendedGameTypes[i];
        ZV_ASSERT_MSG(type >= 0 && type < GalaxyScenarioGameType::Count, u"false");
        // The assertion only reports; this test is what keeps an out-of-range type from indexing
        // past the string table. Such an entry is left out and the remaining types are still
        // listed.
        if (type < 0 || type >= GalaxyScenarioGameType::Count) continue;
        // The separator goes in front of each name but the first one added, so skipped entries
        // leave no stray comma.
        if (!types.empty()) types += u", ";
        types += LookUp(kGameTypeStringIds[type]);
    }
    CopyCut(recommendedGameTypesText, types.c_str());
    playerCount = scenario.GetNormalPlayerCount();
    // A scenario built by the generator takes its numbers from the generator's parameters instead
    // of from placed stars and planets, and its planet count is therefore the highest possible
    // one, not an exact one.
    if (scenario.useRandomGenerator) {
        starCount = scenario.randomizerParams.stars.Size();
        planetCount = scenario.randomizerParams.GetMaxPlanetCount();
    } else {
        starCount = scenario.stars.Size();
        planetCount = scenario.GetPlanetCount();
    }
}

void GalaxyInfoWindow::ShowGalaxySetup(const GalaxySetup& setup) {
    // The random scenario is tested first and wins even when a saved game type is set as well; a
    // type of -1 means that no saved game is chosen.
    if (setup.useRandomScenario) {
        ShowScenario(setup.randomScenario);
    } else if (setup.savedGameType != -1) {
        ShowSavedFile(setup.savedGameFileName.CStr(), setup.savedGameType);
        // Leaves before the assignment at the end, which would replace the options that
        // ShowSavedFile has just taken from the stored header.
        return;
    } else {
        ShowScenarioFile(setup.scenarioFileName.CStr(), setup.scenarioFileLocation);
    }
    gameOptions = setup.gameOptions;
}

bool GalaxyInfoWindow::IsContentValid() const {
    // The two validity flags are independent and one may be left over from earlier content, so
    // only the flag of the kind now shown is asked.
    switch (contentType) {
        case ContentType::Scenario: return isScenarioValid;
        case ContentType::SavedFile: return isSavedFileValid;
        default: return false;
    }
}

void GalaxyInfoWindow::ShowSelectedSave(const FileNameListWindow* list) {
    if (list == nullptr || !list->IsFileNameSelected()) {
        Clear();
        return;
    }
    ShowSavedFile(list->GetSelectedFileName(), list->GetSaveType());
}

void GalaxyInfoWindow::ShowSavedFile(const Char* fileName, int saveType) {
    contentType = ContentType::SavedFile;
    GameSaveInfo info;
    const bool read = GameSaveSystem::ReadGameSaveInfo(fileName, saveType, info);
    // Called with an empty name when the read fails, so that the picture of the previously shown
    // file is given back.
    LoadPicture(read ? info.browsePictureName.CStr() : u"");
    // Two conditions are needed: the header was read, and it calls itself valid. A header that
    // reads but is not valid still supplies its picture, numbers and options, while Paint shows
    // the message instead of the lines.
    isSavedFileValid = read && info.isValid;
    const Char* name = fileName != nullptr ? fileName : u"";
    const int length = StringLibrary::GetLength(name);
    StringLibrary::CopySubString(savedFileName.GetBuffer(), name, 0, length < 255 ? length : 255);
    // After a failed read these keep the values of the last readable file. Paint does not show
    // them then, since isSavedFileValid is false.
    if (read) {
        savedPlayerCount = info.playerCount;
        gameTime = info.gameTime;
        saveTime = info.saveTime;
    }
    ZV_LOG(u"FileName: %s\n", savedFileName.CStr());
    ZV_LOG(u"SaveTime: %d\n", static_cast<int>(saveTime));
    // At this point both texts still belong to the earlier call; they are formatted further down.
    ZV_LOG(u"Last SaveTimeString: %s\n", saveTimeText.CStr());
    ZV_LOG(u"Last SaveDateString: %s\n", saveDateText.CStr());
    if (isSavedFileValid) {
        const std::time_t when = static_cast<std::time_t>(saveTime);
        std::tm local{};
        // Converts to the player's local time zone. If the conversion fails, the earlier time and
        // date texts stay.
        if (localtime_r(&when, &local) != nullptr) {
            saveTimeText.Format(u"%02d:%02d", local.tm_hour, local.tm_min);
            // The month in std::tm counts from 0 and the year from 1900: tm_mday 5, tm_mon 2 and
            // tm_year 124 give "05/03/2024".
            saveDateText.Format(u"%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
        }
    }
    if (read) gameOptions = info.gameOptions;
    // Reached on every path, so the global is -1 after each call, whether or not the header could
    // be read.
    g_SaveGameVersion = -1;
}

// Line areas are relative to the window, so its top left corner is added: an area starting at 10
// in a window at 200 is painted from 210. The value shares the label's rectangle except for its
// left edge, which moves right by the scaled offset; both therefore end at the same right edge.
void GalaxyInfoWindow::PaintLine(const LabelAndValueDef& line, const Char* value) {
    if (g_WindowPainter == nullptr) return;
    const Rectangle& origin = GetArea();
    const Rectangle labelArea{line.area.left + origin.left, line.area.top + origin.top, line.area.right + origin.left,
                              line.area.bottom + origin.top};
    Rectangle valueArea = labelArea;
    valueArea.left += ScaleByUIScale(line.valueOffsetFromLeft);
    const float alpha = GetAlpha();
    g_WindowPainter->PaintText(LookUp(line.labelStringId.CStr()), labelArea, def.fontId, 0, 1,
                               HUDColorOf(&HUDColor::normal, alpha));
    g_WindowPainter->PaintText(value, valueArea, def.fontId, 0, 1, HUDColorOf(&HUDColor::highlight, alpha));
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(labelArea, Color(NamedColor::Yellow), 1);
        g_WindowPainter->PaintRectangleBorder(valueArea, Color(kYellowGreen), 1);
    }
}

// Uses g_WindowPainter without testing it, so it must be called only after Paint has made that
// test.
void GalaxyInfoWindow::PaintScenario() {
    const Rectangle& origin = GetArea();
    const auto placed = [&origin](const Rectangle& area) {
        return Rectangle{area.left + origin.left, area.top + origin.top, area.right + origin.left,
                         area.bottom + origin.top};
    };
    const float alpha = GetAlpha();
    const ScenarioContentDef& scenario = def.scenarioContentDef;
    PaintLine(scenario.scenarioNameDef, scenarioTitle.CStr());
    // The title is already painted here, so an invalid scenario shows its name and the message,
    // but none of the counts.
    if (!isScenarioValid) {
        g_WindowPainter->PaintText(LookUp(scenario.invalidScenarioMessageString.CStr()),
                                   placed(scenario.invalidScenarioMessageArea), def.fontId, 0, 1,
                                   HUDColorOf(&HUDColor::negative, alpha));
        return;
    }
    FixedString<64> value;
    value.Format(u"%d", playerCount);
    PaintLine(scenario.playerCountDef, value.CStr());
    value.Format(u"%d", planetCount);
    PaintLine(scenario.planetCountDef, value.CStr());
    value.Format(u"%d", starCount);
    PaintLine(scenario.starCountDef, value.CStr());
    PaintLine(scenario.recommendedGameTypesDef, recommendedGameTypesText.CStr());
    if (!showScenarioDescription) return;
    g_WindowPainter->PaintText(scenarioDescription.CStr(), placed(scenario.descArea), def.fontId, 0, 1,
                               HUDColorOf(&HUDColor::highlight, alpha));
    // The line about required content belongs to the description: it is reached only when the
    // description is wanted and at least one id is listed.
    if (requiredContentIds.IsEmpty()) return;
    std::u16string names;
    for (int i = 0; i < requiredContentIds.Size(); ++i) {
        FixedString<64> id;
        // The string id is built from the number: content id 3 looks up "IDS_DLC_NAME_3".
        id.Format(u"IDS_DLC_NAME_%d", requiredContentIds[i]);
        if (!names.empty()) names += u", ";
        names += LookUp(id.CStr());
    }
    FixedString<512> line;
    FormatTextSafely(line, LookUp(scenario.scenarioRequiredDLCString.CStr()), {names.c_str()});
    g_WindowPainter->PaintText(line.CStr(), placed(scenario.descAreaForRequiredDLC), def.fontId, 0, 1,
                               HUDColorOf(&HUDColor::positive, alpha));
}

void GalaxyInfoWindow::Paint(const Point&) {
    if (contentType == ContentType::None || g_WindowPainter == nullptr) return;
    const Rectangle& origin = GetArea();
    const auto placed = [&origin](const Rectangle& area) {
        return Rectangle{area.left + origin.left, area.top + origin.top, area.right + origin.left,
                         area.bottom + origin.top};
    };
    const float alpha = GetAlpha();
    if (contentType == ContentType::Scenario) PaintScenario();
    if (contentType == ContentType::SavedFile) {
        const SavedFileContentDef& saved = def.savedFileContentDef;
        PaintLine(saved.fileNameDef, savedFileName.CStr());
        if (isSavedFileValid) {
            FixedString<64> value;
            value.Format(u"%d", savedPlayerCount);
            PaintLine(saved.playerCountDef, value.CStr());
            // Splits seconds by taking off the larger units first. 3725 seconds give 1 hour, then
            // 125 left for 2 minutes, then 5 seconds, shown as "1:02:05". Flooring each part
            // matters because the format would otherwise round, and 59.7 seconds would read as 60.
            const float hours = std::floor(gameTime / 3600.0f);
            const float minutes = std::floor((gameTime - hours * 3600.0f) / 60.0f);
            const float seconds = std::floor(gameTime - hours * 3600.0f - minutes * 60.0f);
            value.Format(u"%01.0f:%02.0f:%02.0f", hours, minutes, seconds);
            PaintLine(saved.gameTimeDef, value.CStr());
            PaintLine(saved.saveTimeDef, saveTimeText.CStr());
            g_WindowPainter->PaintText(saveDateText.CStr(), placed(saved.saveDateArea), def.fontId, 0, 1,
                                       HUDColorOf(&HUDColor::highlight, alpha));
        } else {
            g_WindowPainter->PaintText(LookUp(saved.invalidSaveFileMessageString.CStr()),
                                       placed(saved.invalidSaveFileMessageArea), def.fontId, 0, 1,
                                       HUDColorOf(&HUDColor::negative, alpha));
        }
    }
    PictureDef& picture = def.pictureDef;
    // The order makes the layers: underlay, then the picture, then the overlay on top. The two
    // frame brushes are painted even without a picture or with invalid content.
    PaintBrushInArea(picture.pictureUnderlay.GetBrush(), placed(picture.pictureArea));
    if (GetPicture() != nullptr) {
        Color white(NamedColor::White);
        // White leaves the picture's own colours as they are; only the window's alpha fades it.
        white.a *= alpha;
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(&pictureBrush, placed(picture.pictureTextureArea), white, 6));
    }
    PaintBrushInArea(picture.pictureOverlay.GetBrush(), placed(picture.pictureArea));
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(placed(picture.pictureArea), Color(kGreen), 1);
        g_WindowPainter->PaintRectangleBorder(placed(picture.pictureTextureArea), Color(kPink), 1);
    }
}

}  // namespace Zorv
