// The relationships screen: one tab per occupied player slot. A tab shows its player in a
// large frame and every other occupied player in a small frame with the relationship that
// player holds towards the tab's player, joined by tubes coloured by the treaty between them;
// with diplomatic victory the large frame also shows the player's diplomatic points. A click
// on another player's frame opens the player screen on that player's tab. The screen only
// reads the game. The layout is the "RelationshipsScreen" window definition, which is read
// only.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_records.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class RelationshipTabContentWindow;

struct CurrentPlayerRelationshipFrameDef : public Archivable {
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle hoverArea;
    Rectangle portraitFrameArea;
    Rectangle portraitPictureArea;
    Rectangle portraitDeadOverlayArea;
    Rectangle diplomaticPointsArea;
    Rectangle diplomaticPointsLabelArea;
    BrushRef portraitUnderlay;
    BrushRef portraitOverlay;
    BrushRef portraitOverlayWhenDead;
    BrushRef portraitBackdrop;
    Rectangle portraitBackdropArea;
    Rectangle iconArea;
    Rectangle nameArea;
    int nameFont = 0;
    int diplomacyPointsFont = 0;
    int diplomacyPointsLabelFont = 0;
};

struct RelationshipTabContentWindowDef : public Archivable {
    static constexpr int kMaxOtherPlayers = 9;
    static constexpr int kTubeShapes = 6;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    CurrentPlayerRelationshipFrameDef currentPlayerFrame;
    // Always nine entries; the file fills the first "otherPlayersCount".
    OtherPlayerRelationshipFrameDef otherPlayerFrames[kMaxOtherPlayers];
    int otherPlayerFrameCount = 0;
    // leftUp, rightUp, side, leftDown, rightDown, down.
    BrushRef tubes[kTubeShapes];
    BrushRef tubeCaps[kTubeShapes];
    Rectangle tubeAreas[kMaxOtherPlayers];
    Rectangle legendArea;
    int legendFont = 0;
};

class CurrentPlayerRelationshipFrame : public Window {
public:
    CurrentPlayerRelationshipFrame(RelationshipTabContentWindow* tab_, CurrentPlayerRelationshipFrameDef* def_,
                                   int playerIndex_)
        : Window(u"CurrentPlayerRelationshipFrame"), tab(tab_), def(def_), playerIndex(playerIndex_) {}

    void OnParentAreaChanged() override;
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;

    RelationshipTabContentWindow* tab;
    CurrentPlayerRelationshipFrameDef* def;
    int playerIndex;
};

class OtherPlayerRelationshipFrame : public ScreenButton, public ScreenButtonCallback {
public:
    OtherPlayerRelationshipFrame(RelationshipTabContentWindow* tab_, OtherPlayerRelationshipFrameDef* def_,
                                 int playerIndex_);

    const Char* GetText() override { return nullptr; }
    Brush* GetIconBrush() override { return nullptr; }
    void OnParentAreaChanged() override;
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;
    // Opens the player screen on this player's tab.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    RelationshipTabContentWindow* tab;
    OtherPlayerRelationshipFrameDef* def;
    int playerIndex;
};

class RelationshipTabContentWindow : public TabContentWindow {
public:
    // The tube colours are given in 0..255 and reach the painter so: its packing clamps each
    // component, so a tube shows opaque (a cease fire as opaque yellow) and the caps opaque white.
    static constexpr Color kCeaseFireColor{111.0f, 133.0f, 0.0f, 255.0f};
    static constexpr Color kTubeCapsColor{255.0f, 255.0f, 255.0f, 255.0f};

    RelationshipTabContentWindow(RelationshipTabContentWindowDef* def_, int playerIndex_);
    ~RelationshipTabContentWindow() override;

    int GetPlayerIndex() const { return playerIndex; }
    bool NeedsAttention() const { return needsAttention; }
    void SetNeedsAttention(bool needs) { needsAttention = needs; }
    int GetOtherPlayerFrameCount() const { return otherPlayerFrames.Size(); }
    OtherPlayerRelationshipFrame* GetOtherPlayerFrame(int index) const { return otherPlayerFrames[index]; }
    CurrentPlayerRelationshipFrame& GetCurrentPlayerFrame() { return currentPlayerFrame; }
    // The tube colour between the tab's player and another: a peace treaty both ways, else a
    // cease fire both ways, else neither; with the window's alpha.
    Color GetTubeColor(int otherPlayerIndex) const;
    void PaintTubes();

    void Paint(const Point& cursor) override;
    Brush* GetTabButtonIcon() override;
    const Char* GetTabButtonText() override;
    Color& GetTabButtonIconColor(Color& colour) override;
    Color& GetTabButtonTextColor(Color& colour) override;
    void OnTabActivated() override { needsAttention = false; }
    void OnTabDeactivated() override { needsAttention = false; }
    void PaintTabIndicator(const Rectangle& buttonArea) override;

    // The hover card the tab's frames fill and show.
    PlayerScreenInfoCard infoCard;

private:
    RelationshipTabContentWindowDef* def;
    int playerIndex;
    bool needsAttention = false;
    CurrentPlayerRelationshipFrame currentPlayerFrame;
    FixedVector<OtherPlayerRelationshipFrame*, RelationshipTabContentWindowDef::kMaxOtherPlayers> otherPlayerFrames;
};

class RelationshipsScreen : public FrontEndScreen, public TabWindowCallback, public WindowDef {
public:
    static constexpr int kMaxTabs = 10;

    RelationshipsScreen();
    // Tabs still here go with the screen.
    ~RelationshipsScreen() override;

    static HUD::ChildParts Make();

    // A tab for the active player, then one for every other occupied slot; none without an
    // active player.
    void Rebuild();
    void RemoveAllTabs();
    // The player's tab chosen when it has one.
    void SelectPlayerTab(int playerIndex);
    int GetTabCount() const { return tabContentWindows.Size(); }
    RelationshipTabContentWindow* GetTab(int index) const { return tabContentWindows[index]; }
    TabWindow& GetTabWindow() { return tabWindow; }
    RelationshipTabContentWindowDef& GetTabDef() { return tabDef; }

    void OnCursorButtonReleased(const Point& point, int button) override;
    void OnTabWindowClose() override;

    // Archivable: "tabWindow", "relationshipsTabContentWindowDef".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

private:

    TabWindow tabWindow;
    FixedVector<RelationshipTabContentWindow*, kMaxTabs> tabContentWindows;
    RelationshipTabContentWindowDef tabDef;
};

}  // namespace Zorv
