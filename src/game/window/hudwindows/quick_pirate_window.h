// The lower part of the quick market panel while the pirates are active: the "wanted" poster
// of the player the pirates will raid next (picture, colour icon and total bounty), a bar that
// fills until the next raid, and one button that raises the bounty on the local player's
// highest enemy.
#pragma once

#include "engine/render/color.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

class PirateCountdownWindow;

class PirateRaidSystem;

// 1, except while waiting with a total wait above 0: the share of the wait that has passed.
float GetPirateRaidCountdownFraction(const PirateRaidSystem& raids);
// The countdown bar's colour at f: from the first to the second colour over the first half,
// then on to the third, all four components.
Color GetPirateRaidCountdownColor(float f, const Color& color0, const Color& color1, const Color& color2);

class QuickPirateWindow : public ScreenWindow {
public:
    class IncreaseBountyOnHighestEnemyButton : public ScreenButton, public ScreenButtonCallback {
    public:
        IncreaseBountyOnHighestEnemyButton() : ScreenButton(u"IncreaseBountyOnHighestEnemyButton", this) {
            SetEnabledCallback(this);
        }
        // The target follows the highest enemy at every paint.
        void Paint(const Point& cursor) override;
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        Color& GetIconColor(Color& colour) override;
        // A highest enemy exists and the active player has not lost.
        bool IsWindowEnabled(const Window*) const override;
        bool OnCursorOver(const Point& point) override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        // The button's keys, then "icon".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        BrushRef icon;
        int target = -1;

    private:
        FixedString<32> text;
    };

    QuickPirateWindow();
    ~QuickPirateWindow() override;

    // The raid system of the running game; null without one.
    static PirateRaidSystem* GetRaids();
    static bool IsActive();

    void Paint(const Point& cursor) override;
    bool OnCursorOver(const Point& point) override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle wantedPictureArea;
    Rectangle wantedNameArea;
    Rectangle wantedAmountIconArea;
    Rectangle wantedAmountTextArea;
    int wantedAmountTextFont = -1;
    Rectangle timeBarArea;
    IncreaseBountyOnHighestEnemyButton increaseBountyOnHighestEnemyButton;
    // The countdown bar's look: the NPC screen's countdown window, which the HUD hands over
    // while both exist (its colours and its alpha); without it these colours and alpha.
    const PirateCountdownWindow* countdownLook = nullptr;
    Color barColor0{1.0f, 1.0f, 1.0f, 1.0f};
    Color barColor1{1.0f, 1.0f, 1.0f, 1.0f};
    Color barColor2{1.0f, 1.0f, 1.0f, 1.0f};
    float barAlpha = 1.0f;
};

// The bounty card of the highest enemy.
void ShowHighestEnemyBountyCard();

}  // namespace Zorv
