// The NPC screen: the full screen of the factions no player controls. Its pirate tab shows the
// pirates' portrait, the strength of their next raid, the player it is aimed at with the bounty
// on that player, the countdown to the raid and one bounty row per player; its market tab
// shows the unit prices of metal and crystal, a graph of their recent shifts and per resource
// the trading and bucket buttons. Every window reads the game afresh at each paint. The layout
// is the "NPCScreen" window definition, which is read only.
#pragma once

#include <memory>

#include "engine/archive/archive_io.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/infocards/pirate_screen_info_card.h"
#include "game/window/screens/player_offer_mission_window.h"
#include "game/userinput/user_action_system.h"
#include "game/window/screens/screen_layout.h"
#include "game/window/screens/tab_screen.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/button_grid.h"
#include "game/window/support/hud.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;

// The amount of a press: the large one while Shift is held.
float GetCurrentPressAmount(const ButtonPressAmount& amount);

// ----- pirate tab ---------------------------------------------------------------------------

class PirateStrengthWindow : public ScreenLayout::DefinedAreaWindow {
public:
    static constexpr int kLevelCount = 5;

    class LevelDef : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;
        BrushRef brush;
        FixedString<256> text;
    };

    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle textArea;
        int textFont = 0;
        BrushRef backdrop;
        BrushRef overlay;
        LevelDef levels[kLevelCount];
        LevelDef levelDefWhenDead;
    };

    explicit PirateStrengthWindow(Def* def_) : DefinedAreaWindow(u"PirateStrengthWindow", def_->area), def(def_) {}
    void Paint(const Point& cursor) override;

    Def* def;
};

class PirateTargetWindow : public ScreenLayout::DefinedAreaWindow {
public:
    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle wantedTextArea;
        IconAndTextAreas bountyAmountAreas;
        IconAndTextAreas playerNameAndIconAreas;
        Rectangle playerPortraitArea;
        BrushRef backdrop;
        BrushRef overlay;
        FixedString<256> wantedTextString;
        int bountyAmountFont = 0;
        int wantedTextFont = 0;
        int playerNameFont = 0;
    };

    explicit PirateTargetWindow(Def* def_) : DefinedAreaWindow(u"PirateTargetWindow", def_->area), def(def_) {}
    void Paint(const Point& cursor) override;

    Def* def;
};

class PirateCountdownWindow : public ScreenLayout::DefinedAreaWindow {
public:
    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle timeArea;
        Rectangle barArea;
        Rectangle warningIndicatorArea;
        int timeFont = 0;
        BrushRef backdrop;
        BrushRef overlay;
        BrushRef endPiece;
        Color barColor0;
        Color barColor1;
        Color barColor2;
    };

    explicit PirateCountdownWindow(Def* def_) : DefinedAreaWindow(u"PirateCountdownWindow", def_->area), def(def_) {}
    void Paint(const Point& cursor) override;
    // The bar colour at the fraction, with the window's alpha.
    Color GetBarColor(float fraction) const;

    Def* def;
};

class PirateChangeBountyWindow : public Window {
public:
    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        ButtonPressAmount changeBountyButtonPressAmount;
        BrushRef underAttackIconId;
        Rectangle underAttackIconArea;
        Rectangle playerIconArea;
        Rectangle playerNameArea;
        Rectangle totalBountyArea;
        BrushRef changeBountyButtonIcon;
        FixedString<256> changeBountyButtonTextFormat;
        ScreenButtonInternals changeBountyButtonInternals;
    };

    class ChangeBountyButton : public ScreenButton, public ScreenButtonCallback {
    public:
        explicit ChangeBountyButton(PirateChangeBountyWindow* row_);

        const Char* GetText() override;
        Brush* GetIconBrush() override;
        bool OnCursorOver(const Point& point) override;
        bool IsWindowEnabled(const Window* window) const override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;

        PirateChangeBountyWindow* row;
        FixedString<256> text;
    };

    PirateChangeBountyWindow();
    void SetDef(Def* def_);
    void Paint(const Point& cursor) override;

    Def* def = nullptr;
    ChangeBountyButton button;
    int playerIndex = -1;
};

class PirateBountyWindow : public Window {
public:
    static constexpr int kRowCount = 9;

    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle activePlayerBountyWindowArea;
        Rectangle changeBountyWindowsFirstArea;
        Point changeBountyWindowsStride;
        BrushRef backdrop;
        PirateChangeBountyWindow::Def changeBountyWindowDef;
    };

    explicit PirateBountyWindow(Def* def_);
    // The rows list the occupied player slots of this moment: the active player on top, the
    // others below in slot order.
    void SetupPlayers();
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    PirateChangeBountyWindow& GetActivePlayerRow() { return activePlayerRow; }
    PirateChangeBountyWindow& GetRow(int index) { return rows[index]; }

    Def* def;

private:
    PirateChangeBountyWindow activePlayerRow;
    PirateChangeBountyWindow rows[kRowCount];
};

class PirateContentWindow : public FixedIconAndTextTabContentWindow {
public:
    class Def : public ScreenLayout::PortraitDef {
    public:
        void ReadTabContents(ScreenLayout::LayoutReader& io) override;

        BrushRef portraitOverlayWhenPiratesDead;
        PirateStrengthWindow::Def strengthWindowDef;
        PirateTargetWindow::Def targetWindowDef;
        PirateBountyWindow::Def bountyWindowDef;
        PirateCountdownWindow::Def countdownWindowDef;
        PlayerCreateMissionWindowDef createMissionWindowDef;
        PlayerOfferMissionWindow::Def offerMissionWindowDef;
    };

    PirateContentWindow();
    ~PirateContentWindow() override;

    // At each game start: the previous mission windows go, and new ones for a paid raid by the
    // pirate player are added (the offer window, then the composition). Without a pirate player
    // there are none and the tab shows its information windows.
    void CreateMissionWindows();
    void DestroyMissionWindows();
    OfferMissionWindowInterface* GetMissionWindows() const { return missionWindows.get(); }
    // Whether a raid is being composed (never without mission windows).
    bool IsCreatingMission() const;

    void Paint(const Point& cursor) override;
    // Leaves the raid composition.
    void OnTabActivated() override;
    void PaintTabIndicator(const Rectangle& buttonArea) override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // The card the tab's mission windows fill and show on hover.
    PirateScreenInfoCard& GetInfoCard() { return infoCard; }

    Def def;
    std::unique_ptr<OfferMissionWindowInterface> missionWindows;
    PirateStrengthWindow strengthWindow;
    PirateTargetWindow targetWindow;
    PirateBountyWindow bountyWindow;
    PirateCountdownWindow countdownWindow;

private:
    PirateScreenInfoCard infoCard;
};

// 0..1: how far the wait for the next raid has gone; 1 during a raid and while raids are off.
float GetPirateRaidCountdownFraction();
// The raid system's strength level 0..4 of the present strength.
int GetPirateRaidStrengthLevel();

// ----- market tab ---------------------------------------------------------------------------

class MarketResourceWindow : public ScreenLayout::DefinedAreaWindow {
public:
    class SharedDef : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        ButtonPressAmount bucketQuantityButtonPressAmount;
        ButtonPressAmount bucketPriceButtonPressAmount;
        ButtonPressAmount buyButtonPressAmount;
        ButtonPressAmount sellButtonPressAmount;
        ScreenButtonInternals bucketQuantityButtonInternals;
        ScreenButtonInternals bucketPriceButtonInternals;
        ScreenButtonInternals sellButtonInternals;
        ScreenButtonInternals buyButtonInternals;
        int priceFont = 0;
    };

    class SpecificDef : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle backdropArea;
        BrushRef backdropBrush;
        BrushRef buyButtonIcon;
        BrushRef sellButtonIcon;
        BrushRef bucketQuantityButtonIcon;
        BrushRef bucketPriceButtonIcon;
        BrushRef bucketPriceButtonIconWhenLowest;
        BrushRef priceBackdrop;
        BrushRef priceOverlay;
        Rectangle sellPriceArea;
        Rectangle buyPriceArea;
        FixedString<256> buyButtonFormat;
        FixedString<256> sellButtonFormat;
        FixedString<256> bucketQuantityButtonFormat;
        FixedString<256> bucketPriceButtonFormat;
    };

    // The four buttons differ in their text, icon, actions and card.
    class ResourceButton : public ScreenButton, public ScreenButtonCallback {
    public:
        enum Kind : int { BucketQuantity = 0, BucketPrice, Sell, Buy };
        ResourceButton(const Char* name, MarketResourceWindow* owner_, Kind kind_);

        const Char* GetText() override;
        Brush* GetIconBrush() override;
        Color& GetTextColor(Color& colour) override;
        bool OnCursorOver(const Point& point) override;
        bool IsWindowEnabled(const Window* window) const override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        // The input action a press of the source issues.
        int GetAction(int source) const;

        MarketResourceWindow* owner;
        Kind kind;
        FixedString<256> text;
    };
    class BucketQuantityButton : public ResourceButton {
    public:
        explicit BucketQuantityButton(MarketResourceWindow* owner_)
            : ResourceButton(u"BucketQuantityButton", owner_, BucketQuantity) {}
    };
    class BucketPriceButton : public ResourceButton {
    public:
        explicit BucketPriceButton(MarketResourceWindow* owner_) : ResourceButton(u"BucketPriceButton", owner_, BucketPrice) {}
    };
    class SellButton : public ResourceButton {
    public:
        explicit SellButton(MarketResourceWindow* owner_) : ResourceButton(u"SellButton", owner_, Sell) {}
    };
    class BuyButton : public ResourceButton {
    public:
        explicit BuyButton(MarketResourceWindow* owner_) : ResourceButton(u"BuyButton", owner_, Buy) {}
    };

    MarketResourceWindow(const Char* name, SharedDef* sharedDef_, SpecificDef* specificDef_, int resource_);

    // The unit price of the resource for the active player with the player's adjustment.
    static float GetAdjustedBuyPrice(int resource);
    static float GetAdjustedSellPrice(int resource);
    void PaintPriceBox(const Rectangle& area, const Color& colour, float value);

    void Paint(const Point& cursor) override;

    SharedDef* sharedDef;
    SpecificDef* specificDef;
    int resource;
    BucketQuantityButton bucketQuantityButton;
    BucketPriceButton bucketPriceButton;
    SellButton sellButton;
    BuyButton buyButton;
};

class MarketGraphWindow : public ScreenLayout::DefinedAreaWindow {
public:
    static constexpr int kPointCount = 100;

    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle graphArea;
        BrushRef backdrop;
        BrushRef overlay;
        Color metalLineColor;
        Color crystalLineColor;
    };

    explicit MarketGraphWindow(Def* def_) : DefinedAreaWindow(u"MarketGraphWindow", def_->area), def(def_) {}
    void Paint(const Point& cursor) override;

    Def* def;
};

// The shift of one resource along the graph: t = 0 the oldest of the last 50 samples, t near
// 1 the newest.
class MarketGraphLineCoordGenerator {
public:
    explicit MarketGraphLineCoordGenerator(int resource_) : resource(resource_) {}
    float GetStartOffset() const { return 0.0f; }
    bool HasValues() const { return true; }
    float GetValue(float t) const;
    // The line's points over the rectangle, bottom-up, leaving out horizontal runs; returns
    // the count (at most 100).
    int GetPoints(const Rectangle& area, Point* points) const;

    int resource;
};

class MarketPriceWindow : public ScreenLayout::DefinedAreaWindow {
public:
    class SharedDef : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;
        Rectangle buyPriceArea;
        Rectangle sellPriceArea;
        int fontId = 0;
    };
    class SpecificDef : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle backdropArea;
        BrushRef backdrop;
        BrushRef overlay;
    };

    MarketPriceWindow(const Char* name, SharedDef* sharedDef_, SpecificDef* specificDef_, int resource_)
        : DefinedAreaWindow(name, specificDef_->area),
          sharedDef(sharedDef_),
          specificDef(specificDef_),
          resource(resource_) {}
    void Paint(const Point& cursor) override;
    // The market card of the resource's prices, docked, in the market colours.
    bool OnCursorOver(const Point& point) override;

    SharedDef* sharedDef;
    SpecificDef* specificDef;
    int resource;
};

class MarketContentWindow : public FixedIconAndTextTabContentWindow {
public:
    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle metalPictureArea;
        Rectangle crystalPictureArea;
        Rectangle titleArea;
        Rectangle titleTextArea;
        BrushRef metalPictureBrush;
        BrushRef crystalPictureBrush;
        BrushRef titleBackdrop;
        BrushRef titleOverlay;
        int titleFont = 0;
        FixedString<256> titleString;
        MarketResourceWindow::SharedDef sharedResourceWindowDef;
        MarketResourceWindow::SpecificDef metalWindowDef;
        MarketResourceWindow::SpecificDef crystalWindowDef;
        MarketGraphWindow::Def graphWindowDef;
        MarketPriceWindow::SharedDef sharedPriceWindowDef;
        MarketPriceWindow::SpecificDef metalPriceWindowDef;
        MarketPriceWindow::SpecificDef crystalPriceWindowDef;
        Rectangle bucketDescArea;
        FixedString<256> bucketDescText;
        int bucketDescFont = 0;
    };

    MarketContentWindow();

    void Paint(const Point& cursor) override;
    void PaintAfterChildren(const Point& cursor) override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Def def;
    MarketResourceWindow metalWindow;
    MarketResourceWindow crystalWindow;
    MarketGraphWindow graphWindow;
    MarketPriceWindow metalPriceWindow;
    MarketPriceWindow crystalPriceWindow;
};

// ----- screen -------------------------------------------------------------------------------

class NPCScreen : public TabScreen {
public:
    static constexpr int kTabCapacity = 2;

    // The maker the HUD's start-up calls.
    static HUD::ChildParts Make();

    NPCScreen();
    ~NPCScreen() override;

    // 0 the pirate tab, 1 the market tab; anything else leaves the active tab.
    void SelectTab(int tab);
    // 0 while the pirate tab is active, 1 while the market tab is, else -1.
    int GetActiveTab() const;
    PirateContentWindow& GetPirateTab() { return pirateTab; }
    MarketContentWindow& GetMarketTab() { return marketTab; }
    // The press amounts the market and bounty actions read, as the layout gives them.
    const ActionButtonAmounts& GetPressAmounts() const { return pressAmounts; }

    // FrontEndScreen: the bounty rows are filled at each opening.
    void OnShow() override;
    void OnHide() override;

    // Archivable: "tabWindow", "pirateContentWindow", "marketContentWindow".
    void ReadContents(Archive& archive) override;

private:
    void InstallPressAmounts();

    PirateContentWindow pirateTab;
    MarketContentWindow marketTab;
    ActionButtonAmounts pressAmounts;
};

}  // namespace Zorv
