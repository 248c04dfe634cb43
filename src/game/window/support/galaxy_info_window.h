// The description of the game about to be started or loaded: a scenario (its name, player,
// planet and star counts, recommended game types and, where the owner wants it, the map's
// description and the downloadable content it needs) or a stored game (the file's name, its
// player count, game time and save time), or a message when the file cannot be read. The
// scenario picker, the lists of stored games and the lobbies hand it what they show and ask
// it whether that can be started or loaded. It only displays.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/window/brush.h"
#include "engine/window/brush_ref.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/core/game_options.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class FileNameListWindow;

class GalaxyScenario;
class GalaxySetup;

class GalaxyInfoWindow : public ScreenWindow {
public:
    enum class ContentType : int { None = 0, Scenario = 1, SavedFile = 2 };

    struct LabelAndValueDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.Int(u"valueOffsetFromLeft", valueOffsetFromLeft);
            io.String(u"labelStringId", labelStringId);
        }
        Rectangle area;
        int valueOffsetFromLeft = 0;
        FixedString<256> labelStringId;
    };

    struct PictureDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"pictureArea", pictureArea);
            io.Rect(u"pictureTextureArea", pictureTextureArea);
            io.SingleLine(u"pictureUnderlay", pictureUnderlay);
            io.SingleLine(u"pictureOverlay", pictureOverlay);
        }
        Rectangle pictureArea;
        Rectangle pictureTextureArea;
        BrushRef pictureUnderlay;
        BrushRef pictureOverlay;
    };

    struct ScenarioContentDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"descArea", descArea);
            io.Rect(u"descAreaForRequiredDLC", descAreaForRequiredDLC);
            io.Object(u"scenarioNameDef", scenarioNameDef);
            io.Object(u"playerCountDef", playerCountDef);
            io.Object(u"planetCountDef", planetCountDef);
            io.Object(u"starCountDef", starCountDef);
            io.Object(u"recommendedGameTypesDef", recommendedGameTypesDef);
            io.Rect(u"invalidScenarioMessageArea", invalidScenarioMessageArea);
            io.String(u"invalidScenarioMessageString", invalidScenarioMessageString);
            io.String(u"scenarioRequiredDLCString", scenarioRequiredDLCString);
        }
        Rectangle descArea;
        Rectangle descAreaForRequiredDLC;
        LabelAndValueDef scenarioNameDef;
        LabelAndValueDef playerCountDef;
        LabelAndValueDef planetCountDef;
        LabelAndValueDef starCountDef;
        LabelAndValueDef recommendedGameTypesDef;
        Rectangle invalidScenarioMessageArea;
        FixedString<256> invalidScenarioMessageString;
        FixedString<256> scenarioRequiredDLCString;
    };

    struct SavedFileContentDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Object(u"fileNameDef", fileNameDef);
            io.Object(u"playerCountDef", playerCountDef);
            io.Object(u"gameTimeDef", gameTimeDef);
            io.Object(u"saveTimeDef", saveTimeDef);
            io.Rect(u"saveDateArea", saveDateArea);
            io.Rect(u"invalidSaveFileMessageArea", invalidSaveFileMessageArea);
            io.String(u"invalidSaveFileMessageString", invalidSaveFileMessageString);
        }
        LabelAndValueDef fileNameDef;
        LabelAndValueDef playerCountDef;
        LabelAndValueDef gameTimeDef;
        LabelAndValueDef saveTimeDef;
        Rectangle saveDateArea;
        Rectangle invalidSaveFileMessageArea;
        FixedString<256> invalidSaveFileMessageString;
    };

    // The layout, read from "GalaxyInfo.window" by the owner's registration.
    class Def : public WindowDef {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        int fontId = -1;
        PictureDef pictureDef;
        ScenarioContentDef scenarioContentDef;
        SavedFileContentDef savedFileContentDef;
    };

    static constexpr int kMaxRequiredContentIds = 5;  // as GalaxyScenario's

    explicit GalaxyInfoWindow(bool showScenarioDescription);
    // Gives the picture's texture back.
    ~GalaxyInfoWindow() override;

    // Loads the scenario file of the location and shows it (a missing or old file shows its
    // title and the invalid message).
    void ShowScenarioFile(const Char* fileName, int location);
    // Shows a scenario held in memory.
    void ShowScenario(const GalaxyScenario& scenario);
    // What the setup will start: its random scenario, its saved game (keeping the saved
    // game's own options), or its scenario file; the scenario cases take the setup's options.
    void ShowGalaxySetup(const GalaxySetup& setup);

    // Shows the header of the stored file of the name and type: valid when it was read with
    // a current version. A header that cannot be read keeps the earlier time texts.
    void ShowSavedFile(const Char* fileName, int saveType);
    // The saved file a list has selected, or nothing when the list (or a selection) is none.
    void ShowSelectedSave(const FileNameListWindow* list);
    // Shows nothing and gives the picture back.
    void Clear();
    // The texture of the picture shown (the scenario's or the stored game's browse picture),
    // null without one.
    FileTexture* GetPicture() const { return pictureBrush.states[BrushState::Normal].texture; }
    ContentType GetContentType() const { return contentType; }
    bool IsContentValid() const;
    // Whether the shown stored file can be loaded: a valid saved file (false when nothing or
    // a scenario is shown).
    bool IsLoadable() const { return contentType == ContentType::SavedFile && isSavedFileValid; }

    // Nothing while nothing is shown; otherwise the scenario's or the saved file's lines and
    // the picture frame.
    void Paint(const Point& cursor) override;

    Def def;
    ContentType contentType = ContentType::None;
    bool showScenarioDescription;
    bool isScenarioValid = false;
    FixedString<256> scenarioTitle;
    FixedString<256> scenarioDescription;
    int32_t planetCount = 0;
    int32_t playerCount = 0;
    int32_t starCount = 0;
    FixedString<256> recommendedGameTypesText;
    FixedVector<int32_t, kMaxRequiredContentIds> requiredContentIds;
    bool isSavedFileValid = false;
    FixedString<256> savedFileName;
    int32_t savedPlayerCount = 0;
    float gameTime = 0.0f;
    int64_t saveTime = 0;
    FixedString<256> saveTimeText;
    FixedString<256> saveDateText;
    GameOptions gameOptions;

private:
    // Holds the picture's texture reference and draws it whole, stretched over its area.
    Brush pictureBrush;

    // Gives any held picture back, then takes the texture of the name (none for an empty
    // name).
    void LoadPicture(const Char* name);
    void ReleasePicture();
    void PaintLine(const LabelAndValueDef& line, const Char* value);
    void PaintScenario();
};

}  // namespace Zorv
