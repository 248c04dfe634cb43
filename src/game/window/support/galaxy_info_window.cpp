#include "game/window/support/galaxy_info_window.h"

#include <cmath>
#include <ctime>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_save_system.h"
#include "game/window/hudwindows/hud_color.h"

namespace Zorv {

namespace {

// Named colours of the area outlines (indices into the named-colour table).
constexpr int kGreen = 50;
constexpr int kPink = 108;
constexpr int kYellowGreen = 138;

const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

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

void GalaxyInfoWindow::Clear() { contentType = ContentType::None; }

bool GalaxyInfoWindow::IsContentValid() const {
    switch (contentType) {
        case ContentType::SavedFile: return isSavedFileValid;
        default: return false;
    }
}

void GalaxyInfoWindow::ShowSavedFile(const Char* fileName, int saveType) {
    contentType = ContentType::SavedFile;
    GameSaveInfo info;
    const bool read = GameSaveSystem::ReadGameSaveInfo(fileName, saveType, info);
    isSavedFileValid = read && info.isValid;
    const Char* name = fileName != nullptr ? fileName : u"";
    const int length = StringLibrary::GetLength(name);
    StringLibrary::CopySubString(savedFileName.GetBuffer(), name, 0, length < 255 ? length : 255);
    if (read) {
        savedPlayerCount = info.playerCount;
        gameTime = info.gameTime;
        saveTime = info.saveTime;
    }
    ZV_LOG(u"FileName: %s\n", savedFileName.CStr());
    ZV_LOG(u"SaveTime: %d\n", static_cast<int>(saveTime));
    ZV_LOG(u"Last SaveTimeString: %s\n", saveTimeText.CStr());
    ZV_LOG(u"Last SaveDateString: %s\n", saveDateText.CStr());
    if (isSavedFileValid) {
        const std::time_t when = static_cast<std::time_t>(saveTime);
        std::tm local{};
        if (localtime_r(&when, &local) != nullptr) {
            saveTimeText.Format(u"%02d:%02d", local.tm_hour, local.tm_min);
            saveDateText.Format(u"%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
        }
    }
    if (read) gameOptions = info.gameOptions;
    g_SaveGameVersion = -1;
}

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

void GalaxyInfoWindow::Paint(const Point&) {
    if (contentType == ContentType::None || g_WindowPainter == nullptr) return;
    const Rectangle& origin = GetArea();
    const auto placed = [&origin](const Rectangle& area) {
        return Rectangle{area.left + origin.left, area.top + origin.top, area.right + origin.left,
                         area.bottom + origin.top};
    };
    const float alpha = GetAlpha();
    if (contentType == ContentType::SavedFile) {
        const SavedFileContentDef& saved = def.savedFileContentDef;
        PaintLine(saved.fileNameDef, savedFileName.CStr());
        if (isSavedFileValid) {
            FixedString<64> value;
            value.Format(u"%d", savedPlayerCount);
            PaintLine(saved.playerCountDef, value.CStr());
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
    PaintBrushInArea(picture.pictureUnderlay.GetBrush(), placed(picture.pictureArea));
    PaintBrushInArea(picture.pictureOverlay.GetBrush(), placed(picture.pictureArea));
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(placed(picture.pictureArea), Color(kGreen), 1);
        g_WindowPainter->PaintRectangleBorder(placed(picture.pictureTextureArea), Color(kPink), 1);
    }
}

}  // namespace Zorv
