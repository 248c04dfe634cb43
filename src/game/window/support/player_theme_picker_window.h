// The dialog in which a player picks a theme of the current theme group and one of the ten
// player colours. Each theme button shows its theme in the chosen colour and each colour
// button the chosen theme in its colour; colours the owner holds unavailable are greyed. The
// owner hears the choice only when the dialog is accepted.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/player_theme_button.h"

namespace Zorv {

class PlayerThemePickerWindowCallback {
public:
    virtual void GetCurrentThemeAndColor(int& themeIndex, int& colorIndex) = 0;
    virtual void OnThemeAndColorPicked(int themeIndex, int colorIndex) = 0;
    virtual bool IsColorAvailable(int colorIndex) = 0;

protected:
    ~PlayerThemePickerWindowCallback() = default;
};

class PlayerThemePickerWindow : public FixedTitleDialogWindow {
public:
    static constexpr int kColorCount = 10;

    class CustomPlayerThemeButton : public PlayerThemeButton, public PlayerThemeButtonCallback {
    public:
        CustomPlayerThemeButton(PlayerThemePickerWindow& picker_, int themeIndex_)
            : PlayerThemeButton(this), picker(picker_), themeIndex(themeIndex_) {}

        Brush* GetThemeImage() override;
        void GetColor(Color& colour) override;
        bool IsSelected() override { return themeIndex == picker.selectedThemeIndex; }
        void OnPressed() override { picker.selectedThemeIndex = themeIndex; }

        PlayerThemePickerWindow& picker;
        int themeIndex;
    };

    class CustomPlayerColorButton : public PlayerThemeButton, public PlayerThemeButtonCallback {
    public:
        CustomPlayerColorButton(PlayerThemePickerWindow& picker_, int colorIndex_)
            : PlayerThemeButton(this), picker(picker_), colorIndex(colorIndex_) {
            SetEnabledCallback(this);
        }

        Brush* GetThemeImage() override;
        // Its own colour while enabled, the HUD's "subValue" colour while not.
        void GetColor(Color& colour) override;
        bool IsSelected() override { return colorIndex == picker.selectedColorIndex; }
        void OnPressed() override { picker.selectedColorIndex = colorIndex; }
        // The owner's answer for its colour.
        bool IsWindowEnabled(const Window* window) const override;

        PlayerThemePickerWindow& picker;
        int colorIndex;
    };

    // The owner may be null (set by each opener).
    explicit PlayerThemePickerWindow(PlayerThemePickerWindowCallback* owner_);
    ~PlayerThemePickerWindow() override;

    // Takes the owner when it changes, then shows the dialog (its buttons rebuilt).
    void Open(PlayerThemePickerWindowCallback* newOwner);

    bool GetIsAcceptButtonEnabled() override { return true; }
    // Tells the owner the selected theme and colour.
    bool OnAccept() override;
    void OnShown() override { Rebuild(); }
    void OnAreaChanged() override { Rebuild(); }
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The "PlanetIcon" entry of the current (default) theme group, or null.
    static Brush* GetPlanetIcon(int themeIndex);
    // The current group's theme count, 0 without a group.
    static int GetThemeCount();

    PlayerThemePickerWindowCallback* owner;
    PlayerThemeButtonDef buttonDef;
    Size themeButtonSize;
    Point themeButtonStride;
    Point themeButtonTopLeftOffset;
    int themeButtonMaxRowCount = 0;
    Size colorButtonSize;
    Point colorButtonStride;
    Point colorButtonTopLeftOffset;
    int colorButtonMaxRowCount = 0;
    DynamicVector<CustomPlayerThemeButton*> themeButtons;
    DynamicVector<CustomPlayerColorButton*> colorButtons;
    int selectedThemeIndex = 0;
    int selectedColorIndex = 0;

private:
    void DestroyButtons();
    void Rebuild();
    // Lays the buttons out in rows of maxRowCount from the content area's corner.
    void LayOut(PlayerThemeButton* const* buttons, int count, const Size& size, const Point& stride, const Point& offset,
                int maxRowCount);
};

}  // namespace Zorv
