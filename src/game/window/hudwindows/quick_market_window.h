// The quick market panel at the top right of the HUD: one row per resource (metal, crystal)
// with a buy and a sell button whose texts show what one press costs or yields, and under them
// the quick pirate panel. The amounts per press and the trades are the NPC screen's market
// tab's; the setting "ShowQuickNPCWindow" shows and hides the panel.
#pragma once

#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "game/window/hudwindows/quick_pirate_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class QuickMarketResourceWindow : public ScreenWindow {
public:
    // The price of one press: the adjusted unit price times the current press amount.
    class TradeButton : public ScreenButton, public ScreenButtonCallback {
    public:
        TradeButton(const Char* name, int resource_, bool isBuy_);
        const Char* GetText() override;
        Brush* GetIconBrush() override { return icon.GetBrush(); }
        Color& GetTextColor(Color& colour) override;
        // The active player exists and has not lost.
        bool IsWindowEnabled(const Window*) const override;
        bool OnCursorOver(const Point& point) override;
        // The row's buy or sell action, as a key of its own would.
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        // The button's keys, then "icon".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        // The user action a press hands on.
        int GetAction() const;

        int resource;
        bool isBuy;
        BrushRef icon;

    private:
        FixedString<32> text;
    };
    class BuyButton : public TradeButton {
    public:
        explicit BuyButton(int resource_) : TradeButton(u"BuyButton", resource_, true) {}
    };
    class SellButton : public TradeButton {
    public:
        explicit SellButton(int resource_) : TradeButton(u"SellButton", resource_, false) {}
    };

    // The unit price of the market for the active player, adjusted: u (1 + m) for m >= 0,
    // u / (1 - m) below.
    static float GetAdjustedPrice(float unitPrice, float adjustment);
    // A button's text: the adjusted price of the amount, rounded to the nearest whole number
    // (halves to even).
    static const Char* GetPressText(float unitPrice, float adjustment, float amount);
    // What one press of the row's button trades: the NPC screen's small amount, the large
    // one while Shift is held.
    static float GetCurrentAmount(bool isBuy);

    // 1 metal, 2 crystal.
    explicit QuickMarketResourceWindow(int resource_);
    ~QuickMarketResourceWindow() override;

    void Paint(const Point& cursor) override;
    // "area", "buyButton", "sellButton".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    int resource;
    BuyButton buyButton;
    SellButton sellButton;
};

class QuickMarketWindow : public SettingsCallback, public Window, public WindowDef {
public:
    QuickMarketWindow();
    ~QuickMarketWindow() override;

    // "ShowQuickNPCWindow" shows or hides the panel; other settings change nothing.
    void OnSettingChanged(int index) override;
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    // The skin role and area of the backdrop: the smaller one while the pirates are inactive.
    static const Char* GetBackdropRole();
    Rectangle GetBackdropArea() const;

    // "topRightRefArea", "highResTopRightRefArea", "backdropArea", "noPiratesBackdropArea",
    // "metalWindow", "crystalWindow", "pirateWindow".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle topRightRefArea;
    Rectangle highResTopRightRefArea;
    Rectangle backdropArea;
    Rectangle noPiratesBackdropArea;
    QuickMarketResourceWindow metalWindow{1};
    QuickMarketResourceWindow crystalWindow{2};
    QuickPirateWindow pirateWindow;

private:
    void Place();
};

}  // namespace Zorv
