/*
 * Reads the look of another player's relationship frame and runs a button that steps one integer
 * setting through five levels. The button keeps no level of its own: text, icon and press each
 * fetch the value from g_Settings, so a change made elsewhere shows at the next query.
 * ReadContents has to fill the levels before there is a text or icon to show.
 */
#include "game/window/support/screen_records.h"

#include "engine/core/settings.h"
#include "engine/render/font/font_id.h"

namespace Zorv {

template <class Io>
void OtherPlayerRelationshipFrameDef::Transfer(Io& io) {
    io.Rect(u"hoverArea", hoverArea);
    io.Rect(u"portraitFrameArea", portraitFrameArea);
    io.Rect(u"portraitPictureArea", portraitPictureArea);
    io.Rect(u"portraitDeadOverlayArea", portraitDeadOverlayArea);
    io.SingleLine(u"portraitUnderlay", portraitUnderlay);
    io.SingleLine(u"portraitOverlay", portraitOverlay);
    io.SingleLine(u"portraitOverlayWhenDead", portraitOverlayWhenDead);
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"relationshipArea", relationshipArea);
    io.Enum(u"relationshipFont", relationshipFont, FontID::kNames);
}

// The template's body is visible only in this source file, so the header's inline ReadContents
// needs this instantiation to link from other files.
template void OtherPlayerRelationshipFrameDef::Transfer(ArchiveReader&);

// The index is the stored setting value and the name is part of the definition key, so reordering
// would pair saved values with other looks.
const Char* const TextureQualitySettingButton::kLevelNames[kLevelCount] = {u"Low", u"Medium", u"High", u"Highest",
                                                                             u"Extreme"};

TextureQualitySettingButton::TextureQualitySettingButton(int settingIndex_)
    : ScreenButton(u"TextureQualitySettingButton", this), settingIndex(settingIndex_) {}

TextureQualitySettingButton::TextureQualityInfo* TextureQualitySettingButton::CurrentLevel() {
    if (g_Settings == nullptr) return nullptr;
    const int value = g_Settings->GetInt(settingIndex);
    // A stored 5 or -1 gives null instead of indexing outside levels.
    return value >= 0 && value < kLevelCount ? &levels[value] : nullptr;
}

const Char* TextureQualitySettingButton::GetText() {
    TextureQualityInfo* level = CurrentLevel();
    return level != nullptr ? LookUpButtonText(level->text.CStr()) : nullptr;
}

Brush* TextureQualitySettingButton::GetIconBrush() {
    TextureQualityInfo* level = CurrentLevel();
    return level != nullptr ? level->icon.GetBrush() : nullptr;
}

int TextureQualitySettingButton::NextLevel(int value, int step) {
    // In 64 bits so that no stored value overflows on the step.
    const int64_t remainder = (static_cast<int64_t>(value) + step) % kLevelCount;
    // The remainder takes the sign of the dividend: 0 with step -1 gives -1, then 4, while 4 with
    // step 1 gives 0.
    return static_cast<int>(remainder < 0 ? remainder + kLevelCount : remainder);
}

void TextureQualitySettingButton::OnScreenButtonPressed(ScreenButton*, int source) {
    if (g_Settings == nullptr) return;
    // Enter, the first cursor button and the gamepad's accept step forward; the second cursor
    // button and any other source step back.
    const bool forward = source == ButtonPressSource::ENTER_KEY || source == ButtonPressSource::CURSOR_BUTTON_0 ||
                         source == ButtonPressSource::GAMEPAD_ACCEPT;
    const int step = forward ? 1 : -1;
    g_Settings->SetInt(settingIndex, NextLevel(g_Settings->GetInt(settingIndex), step));
    g_Settings->Save();
    hasChanged = true;
}

void TextureQualitySettingButton::ReadContents(Archive& archive) {
    ScreenButton::ReadContents(archive);
    for (int level = 0; level < kLevelCount; ++level) {
        // Built anew on each pass because Append adds to what is there; the first key is
        // "textureQualityInfo-Low".
        FixedString<64> key;
        key.Append(u"textureQualityInfo-");
        key.Append(kLevelNames[level]);
        archive.ReadObject(key.CStr(), levels[level]);
    }
}

}  // namespace Zorv
