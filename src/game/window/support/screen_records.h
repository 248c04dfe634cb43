// Small records that screen definitions nest inside their own, one per kind of item a screen
// shows. Each is read by its owner's definition and never written: a write writes no key.
// The owning windows are built with their screens; here each holds only its record.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {

// The options screen's texture-quality button: shows the text and icon of the current level
// of one texture-quality setting; each press steps the level (wrapping through the five) and
// saves the settings file at once.
class TextureQualitySettingButton : public ScreenButton, public ScreenButtonCallback {
public:
    static constexpr int kLevelCount = 5;
    // "Low", "Medium", "High", "Highest", "Extreme".
    static const Char* const kLevelNames[kLevelCount];

    struct TextureQualityInfo : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        // Writes nothing (and, unlike the other records, reports nothing).
        void WriteContents(Archive&) override {}
        template <class Io>
        void Transfer(Io& io) {
            io.String(u"text", text);
            io.SingleLine(u"icon", icon);
        }

        FixedString<256> text;
        BrushRef icon;
    };

    explicit TextureQualitySettingButton(int settingIndex);

    // The level looks of a value outside 0..4 are none: no text, no icon.
    const Char* GetText() override;
    Brush* GetIconBrush() override;
    // Enter, button 0 and the gamepad's accept step up; button 1 (and any other source) down.
    // The level is saved at once and the button is marked changed.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    // The button's keys, then "textureQualityInfo-<level name>" for each level in order.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // The level after a press: the non-negative remainder of value + step by 5.
    static int NextLevel(int value, int step);

    int settingIndex;
    TextureQualityInfo levels[kLevelCount];
    // Set by a press (and by the effect tab's reset) until the effect tab applies it.
    bool hasChanged = false;

private:
    TextureQualityInfo* CurrentLevel();
};

// The relationships screen's frame of one other player.
struct OtherPlayerRelationshipFrameDef : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io);

    Rectangle hoverArea;
    Rectangle portraitFrameArea;
    Rectangle portraitPictureArea;
    Rectangle portraitDeadOverlayArea;
    BrushRef portraitUnderlay;
    BrushRef portraitOverlay;
    BrushRef portraitOverlayWhenDead;
    Rectangle iconArea;
    Rectangle relationshipArea;
    // Only the definition sets it; "Invalid" until then.
    int relationshipFont = -1;
};

}  // namespace Zorv
