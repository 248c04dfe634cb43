/*
 * Shows the local player's profile and lets the player change the name, theme, colour and picture.
 * The settings are the only shared state: the paint methods read them afresh each time, while the
 * name dialog, the theme picker's callback and the picture button write them and save at once, so
 * a change appears at the next paint without any notification. The page owns its two dialogs, but
 * they are registered and attached to the screen by separate calls, which have to be undone before
 * the page is destroyed.
 */
#include "game/window/support/player_setup_content_window.h"

#include <cstdint>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/window/button.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/types/orders/player_def.h"
#include "game/player/player_themes.h"
#include "game/player/hud_color.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// Indices into the settings. ProfileInt and SetProfileInt take the integer ones; the name is a
// string and is written by the name dialog.
constexpr int kSettingPlayerName = 1;
constexpr int kSettingPlayerThemeIndex = 2;
constexpr int kSettingPlayerPictureIndex = 3;
constexpr int kSettingPlayerColorIndex = 4;

// Named-colour indices for the outlines drawn while window areas are shown. Outline takes them in
// the same way as NamedColor::White.
constexpr int kBlueViolet = 10;
constexpr int kPink = 108;
constexpr int kRosyBrown = 113;
constexpr int kYellowGreen = 138;

// Without settings each value reads as 0, so the page still paints with the first theme, colour
// and picture.
int ProfileInt(int index) { return g_Settings != nullptr ? g_Settings->GetInt(index) : 0; }

// Saves on every call, so a caller that changes two values writes the settings twice.
void SetProfileInt(int index, int value) {
    if (g_Settings == nullptr) return;
    g_Settings->SetInt(index, value);
    g_Settings->Save();
}

// Turns an area from the definition into screen coordinates: scaled first, then moved by the
// window's top-left. A scaled left of 20 in a window at left 300 gives 320.
Rectangle Moved(const Rectangle& area, const Window& window) {
    const Rectangle scaled = ScaleAreaByUIScale(area);
    const Rectangle& at = window.GetArea();
    return {scaled.left + at.left, scaled.top + at.top, scaled.right + at.left, scaled.bottom + at.top};
}

void PaintBrushTinted(Brush* brush, const Rectangle& area, const Color& colour) {
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, colour, 5));
}

void Outline(const Rectangle& area, int namedColor) {
    if (g_WindowPainter != nullptr) g_WindowPainter->PaintRectangleBorder(area, Color(namedColor), 1);
}

// The profile's colour: the HUD's player colour of "PlayerColorIndex" with the alpha scaled.
Color ProfileColor(float alpha) {
    // Without the HUD colours the tint falls back to white, which still honours the alpha.
    if (g_HUDColor == nullptr) return Color(1.0f, 1.0f, 1.0f, alpha);
    return g_HUDColor->GetPlayerColorByIndex(ProfileInt(kSettingPlayerColorIndex), alpha);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Picture preview

void PlayerSetupContentWindow::PlayerPicturePreviewWindow::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    archive.ReadSingleLine(u"backdrop", backdrop);
    archive.ReadSingleLine(u"overlay", overlay);
    FixedString<32> key;
    // The keys count from 0, as in "racePictureArea-0", and the number in the key is the index of
    // the race whose picture is painted there.
    for (int k = 0; k < kRacePictureCount; ++k) {
        key.Format(u"racePictureArea-%d", k);
        archive.ReadRectangle(key.CStr(), racePictureAreas[k]);
    }
}

void PlayerSetupContentWindow::PlayerPicturePreviewWindow::Paint(const Point&) {
    PaintBrushInArea(backdrop.GetBrush(), GetArea());
    const EntitySystem* registry = GetGameEntitySystem();
    PlayerPicturesDef* pictures = g_Game != nullptr ? g_Game->GetPlayerPicturesDef() : nullptr;
    const int pictureIndex = ProfileInt(kSettingPlayerPictureIndex);
    // Area k belongs to the k-th player definition name, so the order of that list decides which
    // race appears where. The loop stops when the systems are missing or the names run out, but
    // passes over a single race without a definition or picture group, leaving its area bare and
    // the other races in place.
    for (int k = 0; k < kRacePictureCount; ++k) {
        if (registry == nullptr || pictures == nullptr) break;
        const auto& races = registry->GetAllDefNames().allPlayerDefNames;
        if (k >= races.Size()) break;
        const PlayerDef* race = registry->GetPlayerDefByName(races[k]);
        if (race == nullptr) continue;
        PlayerPictureGroup* group =
            pictures->GetPictureGroup(pictures->FindPictureGroupIndex(race->player.playerPictureGroupName.CStr()));
        if (group == nullptr) continue;
        // One picture index serves all races: each group supplies its own entry for it.
        PaintBrushInArea(group->GetPictureEntry(PlayerPictureType::LargeScreenPicture, pictureIndex),
                         Moved(racePictureAreas[k], *this));
    }
    // Painted after the pictures so that it lies on top of them.
    PaintBrushInArea(overlay.GetBrush(), GetArea());
    if (!WindowServices::ShowWindowAreas()) return;
    Outline(GetArea(), NamedColor::White);
    for (const Rectangle& picture : racePictureAreas) Outline(Moved(picture, *this), kYellowGreen);
}

// ---------------------------------------------------------------------------------------------
// Big name and icon

PlayerSetupContentWindow::BigNameAndIconWindow::IconBackdropDef*
PlayerSetupContentWindow::BigNameAndIconWindow::ChooseIconBackdrop(int themeIndex) {
    // Null only when no backdrop is defined, in which case Paint leaves the backdrop out.
    if (iconBackdropDefs.empty()) return nullptr;
    IconBackdropDef* chosen = &iconBackdropDefs[0];
    // Both ends of a range are included, the last match wins, and the first backdrop stands in
    // when none matches. With ranges 0 to 9 and 10 to 19, theme 12 takes the second and theme 40
    // the first.
    for (IconBackdropDef& def : iconBackdropDefs) {
        if (def.themeIndexStart <= themeIndex && themeIndex <= def.themeIndexStop) chosen = &def;
    }
    return chosen;
}

void PlayerSetupContentWindow::BigNameAndIconWindow::Paint(const Point&) {
    const int themeIndex = ProfileInt(kSettingPlayerThemeIndex);
    const Rectangle backdropArea = Moved(iconBackdropArea, *this);
    const Rectangle pictureArea = Moved(iconArea, *this);
    const Rectangle textArea = Moved(nameArea, *this);
    // Painted first, as the picture and the name go over it. It is tinted white, so it fades with
    // the window but does not take the player's colour.
    if (IconBackdropDef* backdrop = ChooseIconBackdrop(themeIndex)) {
        PaintBrushTinted(backdrop->backdropBrush.GetBrush(), backdropArea, Color(1.0f, 1.0f, 1.0f, GetAlpha()));
    }
    // The theme picture and the name share this colour, so both change together when another
    // colour is picked.
    const Color colour = ProfileColor(GetAlpha());
    if (g_Game != nullptr && g_Game->GetPlayerThemesDef() != nullptr) {
        PaintBrushTinted(g_Game->GetPlayerThemesDef()->GetDefaultThemeEntry(PlayerThemeType::Picture, themeIndex), pictureArea,
                         colour);
    }
    if (g_WindowPainter != nullptr) {
        WindowPainter::FontTextInfo name;
        name.SetText(GameSetup::GetLocalPlayerName());
        name.area = textArea;
        name.colour = colour;
        name.fontIndex = nameFont;
        g_WindowPainter->PaintFontText(name);
    }
    if (!WindowServices::ShowWindowAreas()) return;
    Outline(backdropArea, kBlueViolet);
    Outline(pictureArea, kPink);
    Outline(textArea, kRosyBrown);
}

void PlayerSetupContentWindow::BigNameAndIconWindow::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"iconBackdropArea", iconBackdropArea);
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"nameArea", nameArea);
    io.Enum(u"nameFont", nameFont, GetFontIDNames());
    // At most kMaxIconBackdropDefs entries are taken, each read as an "iconBackdropDef" object.
    // Their order matters to ChooseIconBackdrop, whose fallback is the first one.
    io.FixedList(u"iconBackdropDefCount", iconBackdropDefs, kMaxIconBackdropDefs,
                 [](ArchiveReader& reader, IconBackdropDef& def) { reader.Object(u"iconBackdropDef", def); });
}

// ---------------------------------------------------------------------------------------------
// Name dialog

PlayerSetupContentWindow::ChangePlayerNameDialogWindow::ChangePlayerNameDialogWindow(TextEntryCallback* entryCallback)
    : FixedTitleDialogWindow(u"ChangeNameDialogWindow"), nameTextEntry(u"nameTextEntry", &textEntryDef, kMaxNameLength) {
    // The text entry reports to the callback passed in, which is the page that owns the dialog,
    // not the dialog itself.
    nameTextEntry.textEntry.callback = entryCallback;
    AddChild(&nameTextEntry);
}

// The entry is a member and is destroyed before the base window, so it has to leave the child list
// first.
PlayerSetupContentWindow::ChangePlayerNameDialogWindow::~ChangePlayerNameDialogWindow() { RemoveChild(&nameTextEntry); }

// OnAccept asks this as well, so the button and the Enter key follow the same rule.
bool PlayerSetupContentWindow::ChangePlayerNameDialogWindow::GetIsAcceptButtonEnabled() {
    return nameTextEntry.textEntry.GetLength() > 0;
}

bool PlayerSetupContentWindow::ChangePlayerNameDialogWindow::OnAccept() {
    // Enter accepts too: an empty name is never taken.
    if (!GetIsAcceptButtonEnabled()) return false;
    // Without the online lobby service there is no account to rename: the name is the setting.
    if (g_Settings != nullptr) {
        g_Settings->SetString(kSettingPlayerName, nameTextEntry.textEntry.GetText());
        g_Settings->Save();
    }
    return true;
}

void PlayerSetupContentWindow::ChangePlayerNameDialogWindow::OnShown() {
    // Refilled at each showing, so text left over from an earlier, abandoned edit is replaced by
    // the current name.
    nameTextEntry.textEntry.SetText(GameSetup::GetLocalPlayerName());
    SetFocusedWindow(&nameTextEntry.textEntry);
}

void PlayerSetupContentWindow::ChangePlayerNameDialogWindow::OnAreaChanged() {
    // The position depends on the dialog's own area, so it is worked out again whenever that area
    // changes.
    nameTextEntry.SetPosition(GetCenteredPosition());
}

void PlayerSetupContentWindow::ChangePlayerNameDialogWindow::ReadContents(Archive& archive) {
    FixedTitleDialogWindow::ReadContents(archive);
    // The entry was constructed with the address of textEntryDef, and the definition is read ahead
    // of it here.
    archive.ReadObject(u"textEntryDef", textEntryDef);
    archive.ReadObject(u"nameTextEntry", nameTextEntry);
}

// ---------------------------------------------------------------------------------------------
// The page

PlayerSetupContentWindow::Def::Def(PlayerSetupContentWindow* owner)
    : themePicker(owner),
      changePictureButton(u"changePictureButton", owner),
      changeThemeButton(u"changeThemeButton", owner),
      changeNameButton(u"changeNameButton", owner),
      changeNameDialog(owner) {}

// Only the page's own children are read here. The theme picker, its button definition and the name
// dialog are separate window definitions, added in RegisterWindowDefs.
void PlayerSetupContentWindow::Def::ReadContents(Archive& archive) {
    archive.ReadObject(u"picturePreviewWindow", picturePreviewWindow);
    archive.ReadObject(u"changeNameButton", changeNameButton);
    archive.ReadObject(u"changeThemeButton", changeThemeButton);
    archive.ReadObject(u"changePictureButton", changePictureButton);
    archive.ReadObject(u"bigNameAndIconWindow", bigNameAndIconWindow);
}

// Only these five windows become children of the page. The two dialogs live in the same definition
// object but are attached to the screen through AddDialogsTo.
PlayerSetupContentWindow::PlayerSetupContentWindow() : FixedIconAndTextTabContentWindow(u"PlayerSetupContentWindow"), def(this) {
    AddChild(&def.picturePreviewWindow);
    AddChild(&def.changeNameButton);
    AddChild(&def.changeThemeButton);
    AddChild(&def.changePictureButton);
    AddChild(&def.bigNameAndIconWindow);
}

// Detaches the children in reverse order while they still exist, since the definition that holds
// them is destroyed before the base window. The dialogs are not detached here, so
// RemoveDialogsFrom has to run earlier.
PlayerSetupContentWindow::~PlayerSetupContentWindow() {
    RemoveChild(&def.bigNameAndIconWindow);
    RemoveChild(&def.changePictureButton);
    RemoveChild(&def.changeThemeButton);
    RemoveChild(&def.changeNameButton);
    RemoveChild(&def.picturePreviewWindow);
}

// All four definitions are members of this page, so UnregisterWindowDefs has to be called with the
// same collection before the page goes away; the destructor does not do it. The theme button's
// definition is added with no window of its own.
void PlayerSetupContentWindow::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(&def, this, u"PlayerSetupContentWindow");
    defs.AddWindowDef(&def.themePicker, &def.themePicker, u"PlayerThemePickerDialog");
    defs.AddWindowDef(&def.themePicker.buttonDef, nullptr, u"PlayerThemeButton");
    defs.AddWindowDef(&def.changeNameDialog, &def.changeNameDialog, u"ChangePlayerNameDialog");
}

void PlayerSetupContentWindow::UnregisterWindowDefs(WindowDefs& defs) {
    defs.RemoveWindowDef(&def);
    defs.RemoveWindowDef(&def.themePicker);
    defs.RemoveWindowDef(&def.themePicker.buttonDef);
    defs.RemoveWindowDef(&def.changeNameDialog);
}

// The screen becomes the dialogs' parent although the page keeps owning them.
void PlayerSetupContentWindow::AddDialogsTo(Window& screen) {
    screen.AddChild(&def.themePicker);
    screen.AddChild(&def.changeNameDialog);
}

void PlayerSetupContentWindow::RemoveDialogsFrom(Window& screen) {
    screen.RemoveChild(&def.changeNameDialog);
    screen.RemoveChild(&def.themePicker);
}

void PlayerSetupContentWindow::GetCurrentThemeAndColor(int& themeIndex, int& colorIndex) {
    themeIndex = ProfileInt(kSettingPlayerThemeIndex);
    colorIndex = ProfileInt(kSettingPlayerColorIndex);
}

// The indices are stored as given, without a range check, and are the same two that
// GetCurrentThemeAndColor reads back.
void PlayerSetupContentWindow::OnThemeAndColorPicked(int themeIndex, int colorIndex) {
    SetProfileInt(kSettingPlayerThemeIndex, themeIndex);
    SetProfileInt(kSettingPlayerColorIndex, colorIndex);
}

// Cursor button 1 steps back and any other source steps forward, so 5 becomes 4 or 6. Stepping
// back from 0 gives -1, which is raised to 0, so the index does not wrap round to the last
// picture.
int PlayerSetupContentWindow::SteppedPictureIndex(int pictureIndex, int source) {
    const int step = source == ButtonPressSource::CURSOR_BUTTON_1 ? -1 : 1;
    // Pictures are looked up modulo their count, so there is no upper bound; the top of the
    // integer range stays where it is rather than wrapping negative.
    if (step > 0 && pictureIndex == INT32_MAX) return pictureIndex;
    const int next = pictureIndex + step;
    return next < 0 ? 0 : next;
}

// Buttons are told apart by address. The press source matters only to the picture button, where it
// sets the direction of the step; a button that is not one of the three is reported and changes
// nothing.
void PlayerSetupContentWindow::OnScreenButtonPressed(ScreenButton* button, int source) {
    if (button == &def.changeNameButton) {
        def.changeNameDialog.Show();
    } else if (button == &def.changeThemeButton) {
        def.themePicker.Open(this);
    } else if (button == &def.changePictureButton) {
        SetProfileInt(kSettingPlayerPictureIndex, SteppedPictureIndex(ProfileInt(kSettingPlayerPictureIndex), source));
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

}  // namespace Zorv
