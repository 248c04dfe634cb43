/*
 * Runs the theme and colour choice from opening to acceptance. Opening sets the owner and shows
 * the dialog; a rebuild then reads the owner's current choice and creates one button for each
 * theme and each colour. Pressing a button only changes the picker's selected indices, which all
 * the buttons read back when they paint, so one press retints or changes the images of the other
 * group at once. OnAccept hands the two indices to the owner.
 */
#include "game/window/support/player_theme_picker_window.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/player/player_themes.h"
#include "game/player/hud_color.h"

namespace Zorv {

namespace {

Color PlayerColor(int colorIndex, float alpha) {
    if (g_HUDColor == nullptr) return Color(1.0f, 1.0f, 1.0f, alpha);
    return g_HUDColor->GetPlayerColorByIndex(colorIndex, alpha);
}

// A stride component: multiplied by the interface scale while the settings are set up.
int ScaledStride(int value) {
    if (g_Settings == nullptr || !g_Settings->IsSetup()) return value;
    // The product is cut to a whole number, not rounded: a stride of 45 at scale 1.5 gives 67.
    return static_cast<int>(static_cast<float>(value) * g_Settings->GetFloat(Window::kUIScaleSetting));
}

}  // namespace

// Reads the same theme group as GetThemeCount, so the indices the buttons get from that count
// belong to the group searched here. Null is a normal result, and the button's Paint then leaves
// the image out.
Brush* PlayerThemePickerWindow::GetPlanetIcon(int themeIndex) {
    if (g_Game == nullptr || g_Game->GetPlayerThemesDef() == nullptr) return nullptr;
    PlayerThemesDef& themes = *g_Game->GetPlayerThemesDef();
    PlayerThemeGroup* group = themes.GetThemeGroup(themes.defaultThemeGroupIndex);
    return group != nullptr ? group->GetThemeEntry(PlayerThemeType::PlanetIcon, themeIndex) : nullptr;
}

int PlayerThemePickerWindow::GetThemeCount() {
    if (g_Game == nullptr || g_Game->GetPlayerThemesDef() == nullptr) return 0;
    PlayerThemesDef& themes = *g_Game->GetPlayerThemesDef();
    PlayerThemeGroup* group = themes.GetThemeGroup(themes.defaultThemeGroupIndex);
    return group != nullptr ? group->themeCount : 0;
}

Brush* PlayerThemePickerWindow::CustomPlayerThemeButton::GetThemeImage() { return GetPlanetIcon(themeIndex); }

void PlayerThemePickerWindow::CustomPlayerThemeButton::GetColor(Color& colour) {
    colour = PlayerColor(picker.selectedColorIndex, GetAlpha());
}

Brush* PlayerThemePickerWindow::CustomPlayerColorButton::GetThemeImage() {
    return GetPlanetIcon(picker.selectedThemeIndex);
}

void PlayerThemePickerWindow::CustomPlayerColorButton::GetColor(Color& colour) {
    if (IsEnabled()) {
        colour = PlayerColor(colorIndex, GetAlpha());
        return;
    }
    // The fallback colour carries no window alpha yet, so it is multiplied in below: an alpha of
    // 0.8 in a window at 0.5 gives 0.4. PlayerColor takes the alpha as an argument instead.
    colour = g_HUDColor != nullptr ? g_HUDColor->subValue : Color(1.0f, 1.0f, 1.0f, 1.0f);
    colour.a *= GetAlpha();
}

bool PlayerThemePickerWindow::CustomPlayerColorButton::IsWindowEnabled(const Window* window) const {
    // The button is its own enabled callback, so no other window should arrive here. The owner is
    // asked each time, and with no owner every colour is available.
    ZV_ASSERT_MSG(window == this, u"this == &window");
    return picker.owner == nullptr || picker.owner->IsColorAvailable(colorIndex);
}

PlayerThemePickerWindow::PlayerThemePickerWindow(PlayerThemePickerWindowCallback* owner_)
    : FixedTitleDialogWindow(u"PlayerThemePickerWindow"), owner(owner_) {}

PlayerThemePickerWindow::~PlayerThemePickerWindow() { DestroyButtons(); }

void PlayerThemePickerWindow::Open(PlayerThemePickerWindowCallback* newOwner) {
    // The owner has to be in place before Show, because the rebuild on showing reads the current
    // theme and colour from it.
    if (newOwner != owner) owner = newOwner;
    Show();
}

bool PlayerThemePickerWindow::OnAccept() {
    if (owner != nullptr) owner->OnThemeAndColorPicked(selectedThemeIndex, selectedColorIndex);
    return true;
}

void PlayerThemePickerWindow::ReadContents(Archive& archive) {
    FixedTitleDialogWindow::ReadContents(archive);
    archive.ReadSize(u"themeButtonSize", themeButtonSize);
    archive.ReadPoint(u"themeButtonStride", themeButtonStride);
    archive.ReadPoint(u"themeButtonTopLeftOffset", themeButtonTopLeftOffset);
    archive.ReadInt(u"themeButtonMaxRowCount", themeButtonMaxRowCount);
    archive.ReadSize(u"colorButtonSize", colorButtonSize);
    archive.ReadPoint(u"colorButtonStride", colorButtonStride);
    archive.ReadPoint(u"colorButtonTopLeftOffset", colorButtonTopLeftOffset);
    archive.ReadInt(u"colorButtonMaxRowCount", colorButtonMaxRowCount);
}

void PlayerThemePickerWindow::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

// The two vectors own the buttons. Each one leaves the child list before it is deleted, so the
// window never holds a pointer to a deleted child, and the vectors are cleared so that a second
// call does nothing.
void PlayerThemePickerWindow::DestroyButtons() {
    for (CustomPlayerThemeButton* button : themeButtons) {
        RemoveChild(button);
        delete button;
    }
    themeButtons.Clear();
    for (CustomPlayerColorButton* button : colorButtons) {
        RemoveChild(button);
        delete button;
    }
    colorButtons.Clear();
}

void PlayerThemePickerWindow::Rebuild() {
    DestroyButtons();
    if (owner == nullptr) return;
    // Every rebuild starts again from the owner's values, including one caused by an area change,
    // so a selection not yet accepted is replaced here.
    owner->GetCurrentThemeAndColor(selectedThemeIndex, selectedColorIndex);
    const int themeCount = GetThemeCount();
    // LayOut takes an array of base pointers, which a vector of pointers to a derived button
    // cannot stand in for, so the buttons are gathered here a second time. This list owns nothing.
    DynamicVector<PlayerThemeButton*> placed;
    for (int i = 0; i < themeCount; ++i) {
        auto* button = new CustomPlayerThemeButton(*this, i);
        button->def = &buttonDef;
        themeButtons.Add(button);
        AddChild(button);
        placed.Add(button);
    }
    LayOut(placed.Begin(), placed.Size(), themeButtonSize, themeButtonStride, themeButtonTopLeftOffset,
           themeButtonMaxRowCount);
    // Emptied so that the colour buttons are counted from the start of their own first row.
    placed.Clear();
    for (int i = 0; i < kColorCount; ++i) {
        auto* button = new CustomPlayerColorButton(*this, i);
        button->def = &buttonDef;
        colorButtons.Add(button);
        AddChild(button);
        placed.Add(button);
    }
    LayOut(placed.Begin(), placed.Size(), colorButtonSize, colorButtonStride, colorButtonTopLeftOffset,
           colorButtonMaxRowCount);
}

void PlayerThemePickerWindow::LayOut(PlayerThemeButton* const* buttons, int count, const Size& size,
                                     const Point& stride, const Point& offset, int maxRowCount) {
    const Rectangle content = Placed(contentRefArea);
    const Size scaledSize = ScaleSizeByUIScale(size);
    const Point step{ScaledStride(stride.x), ScaledStride(stride.y)};
    const int startX = content.left + ScaleByUIScale(offset.x);
    int x = startX;
    int y = content.top + ScaleByUIScale(offset.y);
    int inRow = 0;
    for (int i = 0; i < count; ++i) {
        buttons[i]->SetArea({x, y, x + scaledSize.width, y + scaledSize.height});
        x += step.x;
        // With maxRowCount 5, ten buttons fill two rows of five. A maxRowCount of 0 or 1 ends the
        // row after each button and gives a single column.
        if (++inRow >= maxRowCount) {
            inRow = 0;
            x = startX;
            y += step.y;
        }
    }
}

}  // namespace Zorv
