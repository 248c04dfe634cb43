// The heads-up display: the one window over the main view that owns the in-game windows and
// full screens, creates them in a fixed order at its start-up (the child order is also the
// paint and input order), registers their definitions and takes them down again; and the
// rules that tie them together: which screen is open, what the escape action closes first,
// which windows show this frame, the fog-of-war overlay and the "hud" part of a saved game.
//
// Each built window has a default maker; a window whose class is not built yet has none: its
// place in the order stays empty (null) until its class installs one (SetChildMaker) before
// the start-up.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/window/focus_window.h"
#include "engine/window/window.h"
#include "game/player/game_setup.h"
#include "game/galaxy/empire_window_refresh.h"
#include "game/render/galaxy_camera.h"
#include "game/userinput/selection_display.h"
#include "game/userinput/user_action_system.h"
#include "game/core/hud_focus_screens.h"
#include "game/core/hud_player_screens.h"
#include "game/core/tutorial_screens.h"
#include "game/window/screens/network_waiting_display.h"
#include "game/window/support/hud_icon.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class BottomWindow;
class ChangeNameWindow;
class ChatWindow;
class DialogWindow;
class EmpireWindow;
class EmpireWindowInfoCard;
class MarketScreenInfoCard;
class GameEventWindow;
class TopWindow;
class EscapeMenuScreen;
class NPCScreen;
class PlayerScreen;
class QuickMarketWindow;
class RelationshipsScreen;
class ResearchScreen;
class FrontEndScreen;
class WindowDefs;

class HUD : public FocusWindow,
            public FocusWindowCallback,
            public Window,
            public Archivable,
            public IHUDPlayerScreens,
            public IHUDFocusScreens,
            public IHUDScreens,
            public IHUDMatchQuitNotice,
            public IActionGridDisplay,
            public ISelectionDisplay,
            public IInputActionDisplay,
            public IHoveredGameEventEntity,
            public IGameEndNotices,
            public ITutorialScreens,
            public IEmpireWindowRefresh,
            public IHUDArea {
public:
    // The children in creation order.
    enum Child : int {
        ChildPlayback = 0,
        ChildTop,
        ChildEmpire,
        ChildVictory,
        ChildBottom,
        ChildChangeName,
        ChildScuttle,
        ChildQuickMarket,
        ChildPlayerScreen,
        ChildNPCScreen,
        ChildResearchScreen,
        ChildRelationshipsScreen,
        ChildTutorial,
        ChildChat,
        ChildGameEvent,
        ChildEscapeMenu,
        ChildGameOver,
        ChildCount
    };
    // The definition registrations after the escape menu's, in order; each names the child
    // whose definition it loads.
    struct DefinitionEntry {
        const Char* name;
        Child child;
    };
    static constexpr int kDefinitionCount = 16;
    static const DefinitionEntry kDefinitions[kDefinitionCount];

    // What a child's class gives the HUD: its window, its definition part (null when it reads
    // none), and the same window again as a full screen or as a dialog when it is one.
    struct ChildParts {
        Window* window = nullptr;
        WindowDef* definition = nullptr;
        FrontEndScreen* screen = nullptr;
        DialogWindow* dialog = nullptr;
        // The same window again when it is the research screen, the bottom bar, the chat
        // window or the game-event strip.
        ResearchScreen* researchScreen = nullptr;
        BottomWindow* bottomWindow = nullptr;
        ChatWindow* chatWindow = nullptr;
        GameEventWindow* gameEventWindow = nullptr;
        TopWindow* topWindow = nullptr;
        ChangeNameWindow* changeNameWindow = nullptr;
        // The same window again when it is the escape menu (which registers its own
        // definitions and is the game's waiting display).
        EscapeMenuScreen* escapeMenu = nullptr;
        // The same window again when it is the NPC screen.
        NPCScreen* npcScreen = nullptr;
        // The same window again when it is the player screen.
        PlayerScreen* playerScreen = nullptr;
        // The same window again when it is the relationships screen.
        RelationshipsScreen* relationshipsScreen = nullptr;
        // The same window again when it is the quick market (its pirate panel looks as the NPC
        // screen's).
        QuickMarketWindow* quickMarketWindow = nullptr;
    };
    using ChildMaker = ChildParts (*)();
    // Null leaves the place empty.
    static void SetChildMaker(int child, ChildMaker maker);
    // Every place back to its built window's maker (empty where there is none).
    static void RestoreDefaultChildMakers();

    // The empire window's hover card, which the info cards paint: the HUD makes it at its
    // start-up (before any window) with the installed maker, installs it for the windows and
    // deletes it at its shut-down. Null makes none.
    using EmpireWindowInfoCardMaker = EmpireWindowInfoCard* (*)();
    static void SetEmpireWindowInfoCardMaker(EmpireWindowInfoCardMaker maker);
    static EmpireWindowInfoCardMaker GetEmpireWindowInfoCardMaker();

    static constexpr int kMaxPlayerTabs = 10;
    static constexpr int kShowQuickNPCWindowSetting = 106;
    // The fog of war covers the HUD within this many move-area radii of a hidden planet.
    static constexpr float kFogOfWarRadiusScale = 3.0f;
    static constexpr float kFogOfWarFadeRate = 0.5f;

    HUD();
    // Asserts it was shut down.
    ~HUD() override;

    void Startup(WindowDefs& windowDefs);
    void Shutdown(WindowDefs& windowDefs);
    bool IsStartedUp() const { return m_IsStartedUp; }

    // Empties the chat and the empire window, closes every screen and the tutorial window: the
    // state of a new game, or of a player who changed race.
    void ResetWindows();
    void RebuildPlayerScreens() override;
    // The empire window rebuilds every entry at its next refresh.
    void MarkAllEmpireWindowEntriesForRefresh() override;
    void FlagPlayerTab(int playerIndex) override;
    void FlagRelationshipTab(int playerIndex) override;
    void RefreshActivePlayerTab() override;
    // The main view's projected points snap to the centre of the HUD's own area.
    bool GetHUDArea(Rectangle& area) const override;
    void RenderFogOfWarOverlay();

    // Screens. The research field (0..5) and NPC tab (0 pirate, 1 market) are the screens'
    // own once they exist; -1 leaves the active one.
    void CloseAllScreens(bool closeEscapeMenu);
    void ShowResearchScreen(int field);
    void ToggleResearchScreen(int field);
    void ShowNPCScreen(int tab) override;
    // Shown: a tab other than the one shown switches to it, else the screen is hidden;
    // hidden: shown on the tab.
    void ToggleNPCScreen(int tab);
    void ShowPlayerScreen(int playerIndex);
    void ShowRelationshipsScreen(int playerIndex);
    // A tab outside -1..3 is reported ("false") and the menu opens on its current tab.
    void ShowEscapeMenu(int tab);
    void ToggleEscapeMenu(int tab);
    void OnEscapeAction(bool toggleMenu);

    bool IsKeyboardCaptured() const;
    bool IsAnyFullScreenOpen() const;

    // The child at its place; null before the start-up or while its class is not built.
    Window* GetChild(int child) const;
    // The child when it is a full screen.
    FrontEndScreen* GetScreen(int child) const;
    EmpireWindow* GetEmpireWindow() const { return empireWindow; }
    ChangeNameWindow* GetChangeNameWindow() const { return changeNameWindow; }
    EmpireWindowInfoCard* GetEmpireWindowInfoCard() const { return empireWindowInfoCard; }
    // The market's hover card, made at the start-up and installed for the market windows
    // until the shut-down; null outside them.
    MarketScreenInfoCard* GetMarketScreenInfoCard() const { return marketScreenInfoCard; }
    TopWindow* GetTopWindow() const { return topWindow; }
    BottomWindow* GetBottomWindow() const { return bottomWindow; }
    ChatWindow* GetChatWindow() const { return chatWindow; }
    GameEventWindow* GetGameEventWindow() const { return gameEventWindow; }
    PlayerScreen* GetPlayerScreen() const { return playerScreen; }
    NPCScreen* GetNPCScreen() const { return npcScreen; }
    RelationshipsScreen* GetRelationshipsScreen() const { return relationshipsScreen; }
    // The players whose tabs the player screen shows, active player first.
    const FixedVector<int, kMaxPlayerTabs>& GetPlayerTabPlayers() const { return playerTabPlayers; }
    const FadeValue& GetFogOfWarFade() const { return m_FogOfWarFade; }
    FadeValue& GetFogOfWarFade() { return m_FogOfWarFade; }

    // FocusWindowCallback: the display does not hold the keyboard; only a text entry focused
    // in it takes typed keys, and the keys go on to the windows below.
    bool Query() override { return false; }

    // Window (and the callback's keyboard operation): Enter opens the chat entry.
    void OnParentAreaChanged() override;
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    void Paint(const Point& cursor) override;

    // Archivable: the one object "empireWindow" (before the start-up its pins are read past).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Reads past a saved section's "empireWindow", keeping nothing.
    static void ReadPastContents(Archive& archive);

    // IHUDFocusScreens and IHUDScreens.
    void OpenResearchScreen(int researchField) override { ShowResearchScreen(researchField); }
    void OpenPlayerScreen(int playerIndex) override { ShowPlayerScreen(playerIndex); }
    void OpenRelationshipsScreen(int playerIndex) override { ShowRelationshipsScreen(playerIndex); }
    void CloseAllScreens() override { CloseAllScreens(true); }
    // IHUDMatchQuitNotice: the state of the game that ended goes.
    void OnMatchQuit() override { ResetWindows(); }

    // IActionGridDisplay and ISelectionDisplay: the bottom bar's grid is set up again.
    void RebuildActionGrid() override;
    // ISelectionDisplay: the rename window closed when it shows (true then), the empire
    // window's rebuild and scroll-to-sub-selected requests, and whether the empire window's
    // current build folds the entity into a stacked row.
    bool CloseChangeNameWindow() override;
    void RequestEmpireWindowRebuild() override;
    bool IsFoldedInStackedRow(const Entity* entity) const override;
    // IInputActionDisplay: the empire window's lists and requests, the rename window.
    List<Entity*> GetOwnedEntitiesOfCategory(int category) const override;
    void RequestEmpireWindowNodes(int request) override;
    void ToggleRenameWindow(Entity* entity) override;
    // IHoveredGameEventEntity: the bottom bar's answer at the global cursor position.
    const Entity* GetHoveredGameEventEntity() const override;
    // The escape menu and the game-over dialog.
    EscapeMenuScreen* GetEscapeMenu() const { return escapeMenu; }
    // The child when it is a dialog.
    DialogWindow* GetDialog(int child) const;
    // IGameEndNotices: a chat line of the text (its one value put in by the safe formatter);
    // the game-over dialog opens (never during a playback).
    void AddChatMessage(const Char* textStringId, const Char* argument) override;
    void OpenGameOverWindow() override;
    // ITutorialScreens.
    void SetScreenClosable(int screen, bool closable) override;
    void SetPlayerTabManagingPacts(int tabPosition) override;
    void CloseResearchScreen() override;

private:
    void ShowOnly(int screen);
    // Every seam the HUD answers that still points at it (or at its chat window) is cleared.
    void DetachSeams();

    bool m_IsStartedUp = false;
    Window* children[ChildCount] = {};
    FrontEndScreen* screens[ChildCount] = {};
    DialogWindow* dialogs[ChildCount] = {};
    WindowDef* definitions[ChildCount] = {};
    EmpireWindow* empireWindow = nullptr;
    EmpireWindowInfoCard* empireWindowInfoCard = nullptr;
    MarketScreenInfoCard* marketScreenInfoCard = nullptr;
    ResearchScreen* researchScreen = nullptr;
    BottomWindow* bottomWindow = nullptr;
    ChatWindow* chatWindow = nullptr;
    GameEventWindow* gameEventWindow = nullptr;
    TopWindow* topWindow = nullptr;
    ChangeNameWindow* changeNameWindow = nullptr;
    EscapeMenuScreen* escapeMenu = nullptr;
    NPCScreen* npcScreen = nullptr;
    PlayerScreen* playerScreen = nullptr;
    RelationshipsScreen* relationshipsScreen = nullptr;
    QuickMarketWindow* quickMarketWindow = nullptr;
    FadeValue m_FogOfWarFade;
    FixedVector<int, kMaxPlayerTabs> playerTabPlayers;
};

// Built by the program's start-up; null before and after.
extern HUD* g_HUD;

}  // namespace Zorv
