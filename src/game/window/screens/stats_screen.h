// The statistics screen shown when a game is quit: ten tabs, one per group of the game's
// statistics, each listing its group's statistics and drawing the chosen one as a line graph
// over the sampled history, one line per occupied player slot in the player's colour, with a
// player button per line that switches it off and on. The game object builds the one screen
// at its start-up; its close button takes the player back into the front end.
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/prim2d.h"
#include "engine/window/brush_ref.h"
#include "engine/window/text_list.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/player_theme_button.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class WindowDefs;

// The layout every statistics tab shares; areas are relative to the tab.
class StatsContentWindowSharedDef : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle gameStatTypeListArea;
    int gameStatTypeListItemGap = 0;
    Rectangle minValueArea;
    Rectangle maxValueArea;
    Rectangle maxTimeArea;
    Rectangle graphArea;
    Rectangle graphBackdropArea;
    Point showPlayerButtonTopLeft;
    Size showPlayerButtonSize;
    Point showPlayerButtonStride;
    int spacingBetweenGraphLines = 0;
    BrushRef minValueUnderlay;
    BrushRef minValueOverlay;
    BrushRef maxValueUnderlay;
    BrushRef maxValueOverlay;
    BrushRef maxTimeUnderlay;
    BrushRef maxTimeOverlay;
    BrushRef graphUnderlay;
    BrushRef graphOverlay;
};

// One player's line of one statistic: the heights, as fractions of the line area, along the
// game's sampled history.
class StatsLineCoordGenerator : public Prim2D::LineCoordGenerator {
public:
    StatsLineCoordGenerator(int statType_, int playerIndex_) : statType(statType_), playerIndex(playerIndex_) {}

    // Where the history starts in the game so far: the first sample's time over the current
    // game time (0 while the game time is not above 0), within [0, 1].
    float GetXPercStartOffset() const;
    // Whether the statistic's largest and smallest values differ by 0.01 or more.
    bool HasValues() const;
    // The player's value at the sample nearest to t (0..1) of the history, over the span of
    // the value labels, within [0, 1]; 0 without samples or without a span.
    float GetYPerc(float t) const;

    // The axis label of a value: the first of 0, 10, 20, 50, ... 1000000, 10000000, 100000000
    // that is not below it, or the value itself above 100000000.
    static float GetNiceValue(float value);
    // The nearest whole number, halves to the even neighbour.
    static int RoundHalfToEven(float value);

    // Prim2D::LineCoordGenerator.
    float GetXPercentStartOffset() override { return GetXPercStartOffset(); }
    bool IsCurve() override { return HasValues(); }
    float GetValue(float position) override { return GetYPerc(position); }

    int statType;
    int playerIndex;
};

// One tab of the statistics screen.
class StatsContentWindow : public FixedIconAndTextTabContentWindow {
public:
    static constexpr int kPlayerButtonCount = 10;

    // Switches one player's line off and on; drawn with the player's planet icon and colour.
    class ShowPlayerButton : public PlayerThemeButton, public PlayerThemeButtonCallback {
    public:
        ShowPlayerButton() : PlayerThemeButton(nullptr) { callback = this; }

        // None before a game has been started since start-up, nor for an unknown theme group.
        Brush* GetThemeImage() override;
        void GetColor(Color& colour) override;
        bool IsSelected() override { return isShown; }
        void OnPressed() override { isShown = !isShown; }

        int playerIndex = -1;
        bool isShown = true;
    };

    // The list holds the group's statistics, the first one selected.
    StatsContentWindow(const Char* name, PlayerThemeButtonDef* playerButtonDef, StatsContentWindowSharedDef* sharedDef,
                       int statGroup);
    ~StatsContentWindow() override;

    // The selected statistic; -1 when none is.
    int GetSelectedStatType() const;

    // Window.
    void OnAreaChanged() override;
    // The statistics card of the sample under the cursor, once a game has been started.
    bool OnCursorOver(const Point& point) override;
    // The player buttons of the occupied slots, the graph's lines and its three labels, once
    // a game has been started.
    void Paint(const Point& cursor) override;

    StatsContentWindowSharedDef* sharedDef;
    int statGroup;
    TextList gameStatTypeList;
    ShowPlayerButton showPlayerButtons[kPlayerButtonCount];

private:
    // A layout area scaled and moved by the tab's top-left corner.
    Rectangle Placed(const Rectangle& area) const;
    void PaintLabel(const Char* text, const Rectangle& area, BrushRef& underlay, BrushRef& overlay, bool shadow);
};

class StatsScreen : public FrontEndScreen, public TabWindowCallback, public WindowDef {
public:
    static constexpr int kTabCount = 10;

    StatsScreen();
    ~StatsScreen() override;

    // Registers the screen under "StatsScreen" and its player buttons' look under
    // "PlayerThemeButton"; the unregistering takes both away again.
    void RegisterWindowDefs(WindowDefs& windowDefs);
    void UnregisterWindowDefs(WindowDefs& windowDefs);

    // Back to the front end: the online lobby after a game of the lobby service, else the
    // main menu.
    void OnTabWindowCloseButton();
    // TabWindowCallback: the close button.
    void OnTabWindowClose() override { OnTabWindowCloseButton(); }
    void OnShow() override { tabWindow.ShowActiveTab(); }

    // "tabWindow", "statsContentWindowSharedDef", then each tab's "tabButtonIcon" and
    // "tabButtonText" under its window name.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    TabWindow& GetTabWindow() { return tabWindow; }
    StatsContentWindow& GetTab(int index) { return *tabs[index]; }

    TabWindow tabWindow;
    StatsContentWindowSharedDef sharedDef;
    PlayerThemeButtonDef playerButtonDef;

private:
    StatsContentWindow* tabs[kTabCount] = {};
    bool areDefsRegistered = false;
};

}  // namespace Zorv
