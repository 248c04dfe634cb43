/*
 * Builds the in-game windows through a table of makers, keeps them in arrays indexed by child
 * number and passes requests from the rest of the game on to them. Startup makes the windows,
 * registers their definitions and then publishes the HUD through global hooks; Shutdown withdraws
 * the hooks, then the definitions, then deletes the windows. Typed pointers such as researchScreen
 * name the same objects as the arrays and are set and cleared with them. A child may be absent,
 * which is why the methods test for null. Opening a screen first closes the others.
 */
#include "game/window/support/hud.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/core/game_session.h"
#include "game/command/game_record_system.h"
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_interface.h"
#include "game/debug/game_debug.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/render.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/userinput/cursor.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/window/hudwindows/game_over_window.h"
#include "game/core/hud_chat_window.h"
#include "game/window/hudwindows/change_name_window.h"
#include "game/window/hudwindows/playback_window.h"
#include "game/window/hudwindows/quick_market_window.h"
#include "game/window/hudwindows/scuttle_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "game/window/hudwindows/victory_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/market_screen_info_card.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/screens/player_screen.h"
#include "game/window/screens/relationships_screen.h"
#include "game/window/screens/research_screen.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

HUD* g_HUD = nullptr;

// Startup registers in this order and skips a child without a definition. ChildEscapeMenu has no
// entry because that screen registers its own definitions through RegisterWindowDefs.
const HUD::DefinitionEntry HUD::kDefinitions[kDefinitionCount] = {
    {u"PlayerScreen", ChildPlayerScreen},
    {u"NPCScreen", ChildNPCScreen},
    {u"ResearchScreen", ChildResearchScreen},
    {u"GameOverDialog", ChildGameOver},
    {u"TopBar", ChildTop},
    {u"BottomBar", ChildBottom},
    {u"EmpireWindow", ChildEmpire},
    {u"VictoryWindow", ChildVictory},
    {u"ChatWindow", ChildChat},
    {u"GameEventWindow", ChildGameEvent},
    {u"ChangeNameWindow", ChildChangeName},
    {u"Playback", ChildPlayback},
    {u"ScuttleWindow", ChildScuttle},
    {u"TutorialWindow", ChildTutorial},
    {u"QuickMarket", ChildQuickMarket},
    {u"RelationshipsScreen", ChildRelationshipsScreen},
};

namespace {

// ---- The built windows' makers ----

// The top bar: its own definition ("TopBar").
HUD::ChildParts MakeTopWindow() {
    auto* window = new TopWindow();
    // window goes into the HUD's tree and definition is what gets registered under the child's
    // name; here one object serves as both. The typed pointer gives the HUD the concrete class
    // without a cast.
    HUD::ChildParts parts;
    parts.window = window;
    parts.definition = window;
    parts.topWindow = window;
    return parts;
}

// The bottom bar with the action grid: its own definition ("BottomBar").
HUD::ChildParts MakeBottomWindow() {
    auto* window = new BottomWindow();
    HUD::ChildParts parts;
    parts.window = window;
    parts.definition = window;
    parts.bottomWindow = window;
    return parts;
}

// The chat window ("ChatWindow") with the player's ignore list.
HUD::ChildParts MakeChatWindow() {
    auto* window = new ChatWindow();
    window->LoadIgnoreList();
    HUD::ChildParts parts;
    parts.window = window;
    // This definition is a member of the window and dies with it, so it has to be unregistered
    // before the window is deleted.
    parts.definition = &window->definition;
    parts.chatWindow = window;
    return parts;
}

// The game-event strip ("GameEventWindow").
HUD::ChildParts MakeGameEventWindow() {
    auto* window = new GameEventWindow();
    HUD::ChildParts parts;
    parts.window = window;
    parts.definition = &window->definition;
    parts.gameEventWindow = window;
    return parts;
}

// ---- The small windows ----

HUD::ChildParts MakePlayback() {
    auto* window = new PlaybackWindow();
    // Hidden from the start; HUD::Paint shows it while a recorded game is played back.
    window->SetVisible(false);
    return {window, window};
}
HUD::ChildParts MakeVictory() {
    auto* window = new VictoryWindow();
    return {window, &window->def};
}
HUD::ChildParts MakeChangeName() {
    auto* window = new ChangeNameWindow();
    HUD::ChildParts parts{window, window};
    parts.changeNameWindow = window;
    return parts;
}
HUD::ChildParts MakeScuttle() {
    auto* window = new ScuttleWindow();
    return {window, &window->definition};
}
// Told of every setting change while it lives.
HUD::ChildParts MakeQuickMarket() {
    auto* window = new QuickMarketWindow();
    HUD::ChildParts parts{window, window};
    parts.quickMarketWindow = window;
    return parts;
}
// The tutorial's steps go to it while it lives.
HUD::ChildParts MakeTutorial() {
    auto* window = new TutorialWindow();
    SetTutorialWindow(window);
    return {window, &window->def};
}

// Wraps the array in a struct because a function cannot return a plain array, which
// BuildDefaultChildMakers needs to do. Entries that are not filled stay null, and Startup makes no
// window for those.
struct ChildMakerTable {
    HUD::ChildMaker makers[HUD::ChildCount] = {};
};

// ChildEmpire has no maker here: Startup creates the empire window itself and does not consult the
// table for it.
constexpr ChildMakerTable BuildDefaultChildMakers() {
    ChildMakerTable table;
    table.makers[HUD::ChildTop] = &MakeTopWindow;
    table.makers[HUD::ChildBottom] = &MakeBottomWindow;
    table.makers[HUD::ChildChat] = &MakeChatWindow;
    table.makers[HUD::ChildGameEvent] = &MakeGameEventWindow;
    table.makers[HUD::ChildResearchScreen] = &ResearchScreen::Make;
    table.makers[HUD::ChildNPCScreen] = &NPCScreen::Make;
    table.makers[HUD::ChildPlayerScreen] = &PlayerScreen::Make;
    table.makers[HUD::ChildRelationshipsScreen] = &RelationshipsScreen::Make;
    table.makers[HUD::ChildEscapeMenu] = &EscapeMenuScreen::Make;
    table.makers[HUD::ChildGameOver] = &GameOverWindow::Make;
    table.makers[HUD::ChildPlayback] = &MakePlayback;
    table.makers[HUD::ChildVictory] = &MakeVictory;
    table.makers[HUD::ChildChangeName] = &MakeChangeName;
    table.makers[HUD::ChildScuttle] = &MakeScuttle;
    table.makers[HUD::ChildQuickMarket] = &MakeQuickMarket;
    table.makers[HUD::ChildTutorial] = &MakeTutorial;
    return table;
}

// Kept apart from the table in use, so RestoreDefaultChildMakers can bring back the makers that
// SetChildMaker replaced.
constexpr ChildMakerTable kDefaultChildMakers = BuildDefaultChildMakers();
// Constant-initialised: the makers hold before any start-up code runs.
ChildMakerTable g_ChildMakers = kDefaultChildMakers;

// The game's own card unless another maker is set (none: no card).
HUD::EmpireWindowInfoCardMaker g_EmpireWindowInfoCardMaker = &MakeEmpireWindowInfoCard;

// The order the definitions are removed in: research, player, NPC, then as registered.
constexpr HUD::Child kDefinitionRemovalOrder[] = {
    HUD::ChildResearchScreen,  HUD::ChildPlayerScreen,      HUD::ChildNPCScreen,        HUD::ChildGameOver,
    HUD::ChildTop,       HUD::ChildBottom,      HUD::ChildEmpire, HUD::ChildVictory,
    HUD::ChildChat,      HUD::ChildGameEvent,   HUD::ChildChangeName, HUD::ChildPlayback,
    HUD::ChildScuttle,   HUD::ChildTutorial,    HUD::ChildQuickMarket, HUD::ChildRelationshipsScreen};

// The order the children are taken down in.
constexpr HUD::Child kDestructionOrder[] = {
    HUD::ChildEscapeMenu, HUD::ChildResearchScreen, HUD::ChildPlayerScreen,       HUD::ChildNPCScreen,
    HUD::ChildChat,       HUD::ChildEmpire, HUD::ChildVictory,   HUD::ChildPlayback,
    HUD::ChildBottom,     HUD::ChildTop,      HUD::ChildChangeName,   HUD::ChildGameEvent,
    HUD::ChildGameOver,   HUD::ChildTutorial, HUD::ChildScuttle,      HUD::ChildQuickMarket,
    HUD::ChildRelationshipsScreen};

// The screens CloseAllScreens hides, in order (the escape menu last, when asked).
constexpr HUD::Child kClosedScreens[] = {HUD::ChildResearchScreen, HUD::ChildPlayerScreen, HUD::ChildNPCScreen,
                                         HUD::ChildRelationshipsScreen};

// The screens the escape action hides first, in order.
constexpr HUD::Child kEscapeScreens[] = {HUD::ChildResearchScreen, HUD::ChildPlayerScreen, HUD::ChildRelationshipsScreen,
                                         HUD::ChildNPCScreen, HUD::ChildEscapeMenu};

// A child that was not made, or that is no screen, has a null entry and counts as not shown.
bool IsShown(const FrontEndScreen* screen) { return screen != nullptr && screen->IsVisible(); }

}  // namespace

// Takes effect at the next Startup, since windows already made are left alone. A null maker leaves
// the child out, and a maker set for ChildEmpire is not used. An index outside the table asserts
// and changes nothing.
void HUD::SetChildMaker(int child, ChildMaker maker) {
    if (child < 0 || child >= ChildCount) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    g_ChildMakers.makers[child] = maker;
}

void HUD::RestoreDefaultChildMakers() {
    for (int child = 0; child < ChildCount; ++child) g_ChildMakers.makers[child] = kDefaultChildMakers.makers[child];
}

void HUD::SetEmpireWindowInfoCardMaker(EmpireWindowInfoCardMaker maker) { g_EmpireWindowInfoCardMaker = maker; }

HUD::EmpireWindowInfoCardMaker HUD::GetEmpireWindowInfoCardMaker() { return g_EmpireWindowInfoCardMaker; }

HUD::HUD() : Window(u"HUD") {
    SetOwner(this);
    SetCallback(this);
    // The HUD only holds its windows: a press where none of them is falls through to the
    // main view.
    SetHandlesCursorPresses(false);
}

HUD::~HUD() {
    // Shutdown has to run first, because it needs the WindowDefs to unregister from and it is what
    // deletes the windows. Detaching again here covers a HUD whose hooks are still set.
    ZV_ASSERT_MSG(!m_IsStartedUp, u"!m_IsStartedUp");
    DetachSeams();
}

// Any index outside 0 to ChildCount - 1 gives null, the same answer as for a child that was not
// made.
Window* HUD::GetChild(int child) const { return child >= 0 && child < ChildCount ? children[child] : nullptr; }

FrontEndScreen* HUD::GetScreen(int child) const {
    return child >= 0 && child < ChildCount ? screens[child] : nullptr;
}

// Runs in a fixed order: the info cards, the children, the links between children, the
// definitions, and the global hooks last. Definitions need the finished windows, and the hooks let
// other code call in, so neither can come before the loop.
void HUD::Startup(WindowDefs& windowDefs) {
    // The empire window's card first; it is no window and stays out of the tree.
    if (empireWindowInfoCard == nullptr && g_EmpireWindowInfoCardMaker != nullptr) {
        empireWindowInfoCard = g_EmpireWindowInfoCardMaker();
        // The maker may return null, in which case there is no card and the global one is left as
        // it was.
        if (empireWindowInfoCard != nullptr) SetEmpireWindowInfoCard(empireWindowInfoCard);
    }
    if (marketScreenInfoCard == nullptr) {
        marketScreenInfoCard = new MarketScreenInfoCard();
        SetMarketScreenInfoCard(marketScreenInfoCard);
    }
    for (int child = 0; child < ChildCount; ++child) {
        if (child == ChildEmpire) {
            // The pin list lives with the HUD; its window comes with the tree of rows.
            ZV_ASSERT_MSG(empireWindow == nullptr, u"pPtr == NULL");
            if (empireWindow == nullptr) empireWindow = new EmpireWindow();
            SetEmpireWindow(empireWindow);
            // The empire window is a child of the HUD with its definition "EmpireWindow".
            if (children[child] == nullptr) {
                // The same object is held twice, as empireWindow and as a child, so Shutdown has
                // to delete it through one of the two only.
                children[child] = empireWindow;
                definitions[child] = &empireWindow->def;
                AddChild(empireWindow);
            }
            continue;
        }
        if (g_ChildMakers.makers[child] == nullptr) continue;
        ZV_ASSERT_MSG(children[child] == nullptr, u"pPtr == NULL");
        // A child that already exists is kept and its maker not run; making a second one would
        // lose the pointer to the first, which is still in the tree.
        if (children[child] != nullptr) continue;
        const ChildParts parts = g_ChildMakers.makers[child]();
        children[child] = parts.window;
        // A screen or dialog entry is kept only together with a window, because Shutdown clears
        // these entries only where it finds a window to delete.
        screens[child] = parts.window != nullptr ? parts.screen : nullptr;
        dialogs[child] = parts.window != nullptr ? parts.dialog : nullptr;
        if (parts.window != nullptr) {
            // Each typed pointer is taken only from its own child's parts. A maker fills in its
            // own window's pointer, so copying all of them on every pass would replace earlier
            // ones with what a later maker left unset.
            if (child == ChildResearchScreen) researchScreen = parts.researchScreen;
            if (child == ChildTop) topWindow = parts.topWindow;
            if (child == ChildChangeName) changeNameWindow = parts.changeNameWindow;
            if (child == ChildBottom) bottomWindow = parts.bottomWindow;
            if (child == ChildChat) chatWindow = parts.chatWindow;
            if (child == ChildGameEvent) gameEventWindow = parts.gameEventWindow;
            if (child == ChildEscapeMenu) escapeMenu = parts.escapeMenu;
            if (child == ChildNPCScreen) npcScreen = parts.npcScreen;
            if (child == ChildPlayerScreen) playerScreen = parts.playerScreen;
            if (child == ChildRelationshipsScreen) relationshipsScreen = parts.relationshipsScreen;
            if (child == ChildQuickMarket) quickMarketWindow = parts.quickMarketWindow;
        }
        definitions[child] = parts.definition;
        // Windows enter the tree in the order of the Child enum, the empire window at its own
        // place in it, so reordering the enum reorders the tree.
        if (parts.window != nullptr) AddChild(parts.window);
    }
    // The bar's picture is crossed by the strip's newest event.
    if (bottomWindow != nullptr) bottomWindow->pictureWindow.gameEventWindow = gameEventWindow;
    // The quick pirate panel's countdown bar looks as the NPC screen's.
    if (quickMarketWindow != nullptr && npcScreen != nullptr) {
        // Linked after the loop because both windows have to exist. The look belongs to the NPC
        // screen, which Shutdown deletes before this window, so Shutdown resets the pointer first.
        quickMarketWindow->pirateWindow.countdownLook = &npcScreen->GetPirateTab().countdownWindow;
    }
    ZV_ASSERT_MSG(!m_IsStartedUp, u"! m_IsStartedUp");
    m_IsStartedUp = true;
    if (escapeMenu != nullptr) {
        // Done separately because the escape menu is not in kDefinitions; Shutdown unregisters it
        // in the same separate way.
        escapeMenu->RegisterWindowDefs(windowDefs);
        SetEscapeMenuWaiting(escapeMenu);
    }
    for (const DefinitionEntry& entry : kDefinitions) {
        // A definition can be present only if its child was made, so a missing window registers
        // nothing and its name stays free.
        if (definitions[entry.child] != nullptr) {
            windowDefs.AddWindowDef(definitions[entry.child], children[entry.child], entry.name);
        }
    }
    // From here on other code reaches the HUD through these hooks and finds the windows already
    // built. Each hook set here has a matching line in DetachSeams; a new one needs its own there,
    // or it would outlive the HUD.
    SetHUDPlayerScreens(this);
    SetHUDFocusScreens(this);
    SetHUDScreens(this);
    SetHUDMatchQuitNotice(this);
    SetActionGridDisplay(this);
    SetSelectionDisplay(this);
    SetInputActionDisplay(this);
    SetHoveredGameEventEntitySource(this);
    SetGameEndNotices(this);
    SetTutorialScreens(this);
    SetEmpireWindowRefresh(this);
    SetHUDAreaSource(this);
    // This hook takes the chat window itself and not the HUD, so DetachSeams compares it with
    // chatWindow.
    if (chatWindow != nullptr) SetHUDChatWindow(chatWindow);
}

// Where the current holder is tested, a hook is cleared only while it still points at this HUD, so
// one that another object has taken over stays in place. It has to run while chatWindow is still
// set, which is why Shutdown calls it before deleting anything.
void HUD::DetachSeams() {
    if (GetHUDPlayerScreens() == this) SetHUDPlayerScreens(nullptr);
    if (GetEmpireWindowRefresh() == this) SetEmpireWindowRefresh(nullptr);
    if (GetHUDAreaSource() == this) SetHUDAreaSource(nullptr);
    if (GetHUDFocusScreens() == this) SetHUDFocusScreens(nullptr);
    if (GetHUDScreens() == this) SetHUDScreens(nullptr);
    if (GetHUDMatchQuitNotice() == this) SetHUDMatchQuitNotice(nullptr);
    if (GetGameEndNotices() == this) SetGameEndNotices(nullptr);
    if (GetActionGridDisplay() == this) SetActionGridDisplay(nullptr);
    if (GetSelectionDisplay() == this) SetSelectionDisplay(nullptr);
    if (GetInputActionDisplay() == this) SetInputActionDisplay(nullptr);
    SetHoveredGameEventEntitySource(nullptr);
    if (GetTutorialScreens() == this) SetTutorialScreens(nullptr);
    if (chatWindow != nullptr && GetHUDChatWindow() == chatWindow) SetHUDChatWindow(nullptr);
}

// Takes things down from the outside in: hooks first, so that no call arrives for a half-deleted
// HUD, then cards, definitions and windows. Without a completed Startup it does nothing, so a
// second call has no effect.
void HUD::Shutdown(WindowDefs& windowDefs) {
    if (m_IsStartedUp) {
        DetachSeams();
        if (quickMarketWindow != nullptr) quickMarketWindow->pirateWindow.countdownLook = nullptr;
        if (empireWindowInfoCard != nullptr) {
            // The global pointer is withdrawn before the card is deleted, and only if it still
            // names this card.
            if (Zorv::GetEmpireWindowInfoCard() == empireWindowInfoCard) SetEmpireWindowInfoCard(nullptr);
            delete empireWindowInfoCard;
            empireWindowInfoCard = nullptr;
        }
        if (marketScreenInfoCard != nullptr) {
            if (Zorv::GetMarketScreenInfoCard() == marketScreenInfoCard) SetMarketScreenInfoCard(nullptr);
            // A card still shown would paint through the deleted card.
            if (g_DetailedInfoCardWindow != nullptr && g_DetailedInfoCardWindow->GetContext().callback == marketScreenInfoCard) {
                g_DetailedInfoCardWindow->ClearContext();
            }
            delete marketScreenInfoCard;
            marketScreenInfoCard = nullptr;
        }
        if (escapeMenu != nullptr) {
            if (GetEscapeMenuWaiting() == escapeMenu) SetEscapeMenuWaiting(nullptr);
            escapeMenu->UnregisterWindowDefs(windowDefs);
        }
        // Definitions leave before any window is deleted, because several of them are members of
        // their window and would be gone by the time RemoveWindowDef looked at them.
        for (Child child : kDefinitionRemovalOrder) {
            if (definitions[child] != nullptr) windowDefs.RemoveWindowDef(definitions[child]);
            definitions[child] = nullptr;
        }
        // kDestructionOrder has to name every child, as one left out would stay in the tree and
        // not be deleted. The order matters too: the bottom bar goes before the game-event strip
        // that its picture points at.
        for (Child child : kDestructionOrder) {
            // The empire window has its own branch because the HUD also holds it as empireWindow.
            // The continue keeps it from reaching the general branch below, which deletes through
            // children.
            if (child == ChildEmpire && empireWindow != nullptr) {
                if (Zorv::GetEmpireWindow() == empireWindow) SetEmpireWindow(nullptr);
                if (children[child] == empireWindow) {
                    RemoveChild(empireWindow);
                    children[child] = nullptr;
                }
                delete empireWindow;
                empireWindow = nullptr;
                continue;
            }
            if (Window* window = children[child]) {
                if (child == ChildPlayerScreen && playerScreen != nullptr) playerScreen->RemoveAllPlayerTabs();
                // The window leaves the tree before it is deleted, so the HUD's child list does
                // not keep a dangling pointer.
                RemoveChild(window);
                delete window;
                children[child] = nullptr;
                screens[child] = nullptr;
                dialogs[child] = nullptr;
                // The typed pointers name the window just deleted. Other methods decide by a null
                // test whether a child exists, so each has to be cleared along with the array
                // entries.
                if (child == ChildResearchScreen) researchScreen = nullptr;
                if (child == ChildTop) topWindow = nullptr;
                if (child == ChildChangeName) changeNameWindow = nullptr;
                if (child == ChildBottom) bottomWindow = nullptr;
                if (child == ChildChat) chatWindow = nullptr;
                if (child == ChildGameEvent) gameEventWindow = nullptr;
                if (child == ChildEscapeMenu) escapeMenu = nullptr;
                if (child == ChildNPCScreen) npcScreen = nullptr;
                if (child == ChildPlayerScreen) playerScreen = nullptr;
                if (child == ChildRelationshipsScreen) relationshipsScreen = nullptr;
                if (child == ChildQuickMarket) quickMarketWindow = nullptr;
            }
        }
    }
    m_IsStartedUp = false;
}

// Prepares the existing windows for another game without rebuilding them: chat and empire window
// drop their state, the screens and the escape menu close, and the tutorial closes if there is
// one.
void HUD::ResetWindows() {
    if (chatWindow != nullptr) chatWindow->Reset();
    if (empireWindow != nullptr) empireWindow->ResetForNewGame();
    CloseAllScreens(true);
    if (ITutorialWindow* tutorial = GetTutorialWindow()) tutorial->Close();
}

void HUD::MarkAllEmpireWindowEntriesForRefresh() {
    // Only raises a flag; the rebuild itself is left to the empire window, so many calls in a row
    // cost no more than one.
    if (empireWindow != nullptr) empireWindow->isRebuildRequested = true;
}

// Refits the windows to the players of the current game. Everything that depends on the old
// players is emptied or rebuilt first, so when there is no active player the early return leaves
// no player tabs behind.
void HUD::RebuildPlayerScreens() {
    SetupActionGridSlots();
    // An open rename window belongs to the screens that go: it closes, and the grid is checked
    // and set up again without its entity.
    if (changeNameWindow != nullptr && changeNameWindow->IsVisible()) changeNameWindow->Cancel();
    if (empireWindow != nullptr) {
        empireWindow->isRebuildRequested = true;
        empireWindow->isScrollToSubSelectedRequested = true;
    }
    if (researchScreen != nullptr) researchScreen->Rebuild();
    // A paid raid is offered to the pirate player of this game.
    if (npcScreen != nullptr) npcScreen->GetPirateTab().CreateMissionWindows();
    // The active player's tab first, then every other occupied slot in slot order.
    playerTabPlayers.Clear();
    if (playerScreen != nullptr) playerScreen->RemoveAllPlayerTabs();
    if (relationshipsScreen != nullptr) relationshipsScreen->Rebuild();
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (active == -1) return;
    // With active player 2 and players in slots 0, 1, 2 and 4, the list becomes 2, 0, 1, 4. The
    // loop below skips the active slot so that it is not added twice.
    playerTabPlayers.Add(active);
    const PlayerSetup& setup = players->GetPlayerSetup();
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        if (slot == active || !setup.slots[slot].IsPlayer()) continue;
        ZV_ASSERT_MSG(!playerTabPlayers.IsFull(), u"m_CurrentSize < MAX_SIZE");
        // Players beyond the list's capacity assert and get no tab.
        if (!playerTabPlayers.IsFull()) playerTabPlayers.Add(slot);
    }
    if (playerScreen != nullptr) {
        for (int i = 0; i < playerTabPlayers.Size(); ++i) playerScreen->AddPlayerTab(playerTabPlayers[i]);
    }
}

void HUD::FlagPlayerTab(int playerIndex) {
    if (playerScreen != nullptr) playerScreen->FlagPlayerTab(playerIndex);
}

bool HUD::GetHUDArea(Rectangle& area) const {
    area = GetArea();
    return true;
}

void HUD::RefreshActivePlayerTab() {
    if (playerScreen != nullptr) playerScreen->RefreshActiveTab();
}

// Only raises the attention mark on the tabs of that player; a player without a tab changes
// nothing.
void HUD::FlagRelationshipTab(int playerIndex) {
    if (relationshipsScreen == nullptr) return;
    for (int i = 0; i < relationshipsScreen->GetTabCount(); ++i) {
        RelationshipTabContentWindow* tab = relationshipsScreen->GetTab(i);
        if (tab->GetPlayerIndex() == playerIndex) tab->SetNeedsAttention(true);
    }
}

// The empire window's selection list closes as well, though it is no screen. Hide is called only
// on screens that are shown, and the escape menu is left open unless asked for.
void HUD::CloseAllScreens(bool closeEscapeMenu) {
    if (empireWindow != nullptr) empireWindow->selectionWindow.Close();
    for (Child child : kClosedScreens) {
        if (FrontEndScreen* screen = GetScreen(child); IsShown(screen)) screen->Hide();
    }
    if (closeEscapeMenu) {
        if (FrontEndScreen* menu = GetScreen(ChildEscapeMenu); IsShown(menu)) menu->Hide();
    }
}

void HUD::ShowOnly(int child) {
    CloseAllScreens(true);
    // CloseAllScreens has normally just hidden this screen too, so it is shown afresh. The test
    // avoids a second Show on a screen that is still visible after that call.
    if (FrontEndScreen* screen = GetScreen(child); screen != nullptr && !screen->IsVisible()) screen->Show();
}

void HUD::ShowResearchScreen(int field) {
    CloseAllScreens(true);
    FrontEndScreen* screen = GetScreen(ChildResearchScreen);
    if (researchScreen != nullptr) {
        // The tab is chosen before the screen is shown. A field for which GetTree finds no tree
        // leaves the tab as it was.
        if (ResearchTreeContentWindow* tree = researchScreen->GetTree(field)) researchScreen->GetTabWindow().SelectTab(tree);
    }
    if (screen != nullptr && !screen->IsVisible()) screen->Show();
}

void HUD::ToggleResearchScreen(int field) {
    FrontEndScreen* screen = GetScreen(ChildResearchScreen);
    if (IsShown(screen)) {
        // With field 2 on show, asking for field 3 switches to it, while asking for 2 again, or
        // for -1, hides the screen.
        if (field != -1 && researchScreen != nullptr && field != researchScreen->GetActiveField()) {
            ShowResearchScreen(field);
            return;
        }
        screen->Hide();
        return;
    }
    ShowResearchScreen(field);
}

void HUD::ShowNPCScreen(int tab) {
    CloseAllScreens(true);
    // As with research, the tab is selected first and the screen shown after it.
    if (npcScreen != nullptr) npcScreen->SelectTab(tab);
    if (FrontEndScreen* screen = GetScreen(ChildNPCScreen); screen != nullptr && !screen->IsVisible()) screen->Show();
}

void HUD::ToggleNPCScreen(int tab) {
    FrontEndScreen* screen = GetScreen(ChildNPCScreen);
    if (IsShown(screen)) {
        // A tab other than the one shown switches to it; the tab shown (or none) closes.
        if ((tab == 0 || tab == 1) && npcScreen != nullptr && tab != npcScreen->GetActiveTab()) {
            ShowNPCScreen(tab);
            return;
        }
        screen->Hide();
        return;
    }
    ShowNPCScreen(tab);
}

void HUD::ShowPlayerScreen(int playerIndex) {
    CloseAllScreens(true);
    // The player's tab is prepared before Show, so the screen does not first appear with another
    // player's tab.
    if (playerScreen != nullptr) playerScreen->PrepareToShow(playerIndex);
    if (FrontEndScreen* screen = GetScreen(ChildPlayerScreen); screen != nullptr && !screen->IsVisible()) screen->Show();
}

void HUD::ShowRelationshipsScreen(int playerIndex) {
    CloseAllScreens(true);
    if (relationshipsScreen != nullptr) relationshipsScreen->SelectPlayerTab(playerIndex);
    if (FrontEndScreen* screen = GetScreen(ChildRelationshipsScreen); screen != nullptr && !screen->IsVisible()) {
        screen->Show();
    }
}

void HUD::SetScreenClosable(int screen, bool closable) {
    // Translates the tutorial's screen numbers into child indices. Any other number keeps -1, and
    // then no screen is changed.
    int child = -1;
    switch (screen) {
        case ITutorialScreens::ScreenPlayer: child = ChildPlayerScreen; break;
        case ITutorialScreens::ScreenRelationships: child = ChildRelationshipsScreen; break;
        case ITutorialScreens::ScreenNPC: child = ChildNPCScreen; break;
        default: break;
    }
    if (FrontEndScreen* target = child != -1 ? GetScreen(child) : nullptr) target->SetClosable(closable);
}

void HUD::SetPlayerTabManagingPacts(int tabPosition) {
    // tabPosition counts tabs and is not a player index: RebuildPlayerScreens adds the active
    // player first, so positions and slots differ as a rule.
    if (playerScreen == nullptr || tabPosition < 0 || tabPosition >= playerScreen->GetTabCount()) return;
    if (PlayerTabContentWindow* tab = playerScreen->GetTab(tabPosition)) tab->SetManagingPacts(true);
}

void HUD::CloseResearchScreen() {
    if (FrontEndScreen* screen = GetScreen(ChildResearchScreen); IsShown(screen)) screen->Hide();
}

void HUD::ShowEscapeMenu(int tab) {
    // A tab of 0 to 3 is selected before the menu opens and -1 keeps the tab it had. Another
    // number asserts, yet the menu still opens on its present tab.
    ZV_ASSERT_MSG(tab >= -1 && tab <= 3, u"false");
    CloseAllScreens(true);
    if (escapeMenu != nullptr && tab >= 0 && tab <= 3) escapeMenu->SelectTab(tab);
    if (FrontEndScreen* menu = GetScreen(ChildEscapeMenu); menu != nullptr && !menu->IsVisible()) menu->Show();
}

void HUD::ToggleEscapeMenu(int tab) {
    FrontEndScreen* menu = GetScreen(ChildEscapeMenu);
    // An open menu closes whichever tab was asked for; unlike the research and NPC toggles, this
    // one does not switch tabs.
    if (IsShown(menu)) {
        menu->Hide();
        return;
    }
    ShowEscapeMenu(tab);
}

// With toggleMenu the call just opens or closes the escape menu. Without it, one press undoes one
// thing, the first found open in the order below, and opens the menu only when nothing was. With
// an order pending on a sub-page of the grid, the first press ends the order, the second returns
// the grid to its root and the third opens the menu.
void HUD::OnEscapeAction(bool toggleMenu) {
    FrontEndScreen* menu = GetScreen(ChildEscapeMenu);
    if (toggleMenu) {
        if (IsShown(menu)) {
            menu->Hide();
            return;
        }
        CloseAllScreens(true);
        if (menu != nullptr) menu->Show();
        return;
    }
    if (DialogWindow* gameOver = dialogs[ChildGameOver];
        gameOver != nullptr && gameOver->IsVisible()) {
        gameOver->Close();
        return;
    }
    // Chat typing comes before the screens, so a press while typing ends the entry and leaves an
    // open screen where it is.
    if (chatWindow != nullptr && chatWindow->IsTyping()) {
        chatWindow->CloseEntry();
        return;
    }
    for (Child child : kEscapeScreens) {
        if (FrontEndScreen* screen = GetScreen(child); IsShown(screen)) {
            // A screen held open takes the press and nothing else closes.
            screen->Hide();
            return;
        }
    }
    if (Window* changeName = GetChild(ChildChangeName); changeName != nullptr && changeName->IsVisible()) {
        // The rename window forgets its entity as its own cancel does.
        if (changeNameWindow != nullptr) {
            changeNameWindow->Cancel();
        } else {
            changeName->SetVisible(false);
            changeName->OnVisibilityChanged();
        }
        return;
    }
    // A pending cursor order ends first, then a sub-page of the action grid returns to its root.
    const UserInterface* userInterface = GetUserInterface();
    if (g_UserActionSystem != nullptr && userInterface != nullptr &&
        userInterface->m_PendingCursorAction.m_State != PendingCursorActionState::None) {
        g_UserActionSystem->SetPendingActionState(PendingCursorActionState::None);
        return;
    }
    if (g_UserActionSystem != nullptr && g_UserActionSystem->GetActionGridState() != ActionGridState::Root) {
        g_UserActionSystem->SetActionGridState(ActionGridState::Root);
        return;
    }
    if (empireWindow != nullptr && empireWindow->selectionWindow.IsVisible()) {
        empireWindow->selectionWindow.Close();
        return;
    }
    // The menu cannot be visible here, since the loop over kEscapeScreens includes it and would
    // have returned.
    if (menu != nullptr) menu->Show();
}

// True while one of three places can take typed text: the escape menu on a text tab, the chat
// entry or the rename window. The qualified call uses Window's own IsVisible, whatever a derived
// class overrides.
bool HUD::IsKeyboardCaptured() const {
    if (escapeMenu != nullptr && escapeMenu->Window::IsVisible() && escapeMenu->IsTextTabActive()) return true;
    if (chatWindow != nullptr && chatWindow->IsTyping()) return true;
    const Window* changeName = GetChild(ChildChangeName);
    return changeName != nullptr && changeName->IsVisible();
}

bool HUD::IsAnyFullScreenOpen() const {
    // Uses the escape list, so an open escape menu counts as a full screen, while the game-over
    // dialog does not.
    for (Child child : kEscapeScreens) {
        if (IsShown(GetScreen(child))) return true;
    }
    return false;
}

DialogWindow* HUD::GetDialog(int child) const { return child >= 0 && child < ChildCount ? dialogs[child] : nullptr; }

void HUD::AddChatMessage(const Char* textStringId, const Char* argument) {
    const Char* text = g_StringSystem != nullptr ? g_StringSystem->GetString(textStringId) : textStringId;
    FixedString<512> line;
    // The argument is filled in as plain text, and null becomes an empty text. Without a string
    // system the id itself serves as the format.
    FormatTextSafely(line, text, {argument != nullptr ? argument : u""});
    AddChatTextLine(line.CStr());
}

void HUD::OpenGameOverWindow() { OpenGameOverDialog(dialogs[ChildGameOver]); }

void HUD::OnParentAreaChanged() {
    if (GetParent() != nullptr) SetArea(GetParent()->GetArea());
}

bool HUD::OnKeyboardEvent(const KeyboardEvent& event) {
    // Only Enter is handled. It returns true even when chat is refused or there is no chat window,
    // so the key goes no further.
    if (event.kind != KeyboardEventKind::Enter) return false;
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const Entity* local = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* player = local != nullptr ? local->GetIPlayerPtr() : nullptr;
    const bool chatWhenLost = g_Game != nullptr && g_Game->GetGalaxy().GetGalaxySetup().isChatEnabledWhenLost;
    // A player who has lost gets a notice instead of the entry, unless the galaxy setup allows
    // chat after a loss. When no active player can be found, the entry opens as usual.
    if (!chatWhenLost && player != nullptr && player->GetVictoryStatus() == IPlayer::kVictoryStatusLost) {
        const Char* text = g_StringSystem != nullptr ? g_StringSystem->GetString(u"IDS_CHATDISABLEDWHENLOST") : u"";
        AddChatTextLine(text);
    } else if (chatWindow != nullptr) {
        chatWindow->OpenEntry();
    }
    return true;
}

// Sets visibility anew on each paint, so a SetVisible made elsewhere on these windows lasts only
// until the next one. The playback window and the quick market exclude each other: the first needs
// a recorded game playing, the second needs none, plus its setting.
void HUD::Paint(const Point&) {
    if (Window* chat = GetChild(ChildChat)) chat->SetVisible(!IsGameDebugToggleOn(u"Show Chat Window"));
    if (Window* bottom = GetChild(ChildBottom)) bottom->SetVisible(!IsGameDebugToggleOn(u"Show Bottom Bar"));
    if (Window* top = GetChild(ChildTop)) top->SetVisible(!IsGameDebugToggleOn(u"Show Top Bar"));
    const bool playingBack = IsPlayingBackRecordedGame();
    if (Window* playback = GetChild(ChildPlayback)) {
        playback->SetVisible(playingBack && !IsGameDebugToggleOn(u"Show Playback Window"));
    }
    if (Window* quickMarket = GetChild(ChildQuickMarket)) {
        quickMarket->SetVisible(!playingBack && g_Settings != nullptr && g_Settings->GetBool(kShowQuickNPCWindowSetting));
    }
}

void HUD::RebuildActionGrid() {
    if (bottomWindow != nullptr) bottomWindow->gridWindow.userInputGrid.SetupSlots();
}

bool HUD::CloseChangeNameWindow() {
    if (changeNameWindow == nullptr) return false;
    const bool showing = changeNameWindow->IsVisible();
    // A hidden window that still holds an entity is cancelled too, so it lets go of it, but the
    // result tells only whether the window was visible.
    if (showing || changeNameWindow->GetEntity() != nullptr) changeNameWindow->Cancel();
    return showing;
}

void HUD::RequestEmpireWindowRebuild() {
    if (empireWindow == nullptr) return;
    empireWindow->isRebuildRequested = true;
    // The rebuild is paired with a scroll request, which MarkAllEmpireWindowEntriesForRefresh does
    // not make, so the view moves to the sub-selected entry.
    empireWindow->isScrollToSubSelectedRequested = true;
}

bool HUD::IsFoldedInStackedRow(const Entity* entity) const {
    // The const_cast is needed because GetIEmpireWindowPtr has no const form to call here; the
    // rows are only read.
    const IEmpireWindow* part = entity != nullptr ? const_cast<Entity*>(entity)->GetIEmpireWindowPtr() : nullptr;
    if (part == nullptr || empireWindow == nullptr) return false;
    for (const EmpireWindowRowState& row : part->rows) {
        // An entity can keep row states from earlier builds of the list. Only one valid for the
        // current build number counts, so a stale stack mark is not taken for a present one.
        if (row.IsValid(empireWindow->buildNumber) && row.isStackMember) return true;
    }
    return false;
}

List<Entity*> HUD::GetOwnedEntitiesOfCategory(int category) const {
    // The empire window finder's list of the category.
    return GetEmpireWindowSelectionEntities(category);
}

void HUD::RequestEmpireWindowNodes(int request) {
    if (empireWindow == nullptr) return;
    // Request 0 collapses, 1 expands and 2 toggles the sub-selected node; other numbers are
    // ignored. The flags are left for the empire window to act on.
    if (request == 0) empireWindow->isCollapseAllRequested = true;
    if (request == 1) empireWindow->isExpandAllRequested = true;
    if (request == 2) empireWindow->isToggleSubSelectedRequested = true;
}

void HUD::ToggleRenameWindow(Entity* entity) {
    if (changeNameWindow != nullptr) {
        changeNameWindow->Toggle(entity);
        return;
    }
    // Another window in the place only closes.
    Window* changeName = GetChild(ChildChangeName);
    if (changeName == nullptr || !changeName->IsVisible()) return;
    changeName->SetVisible(false);
    changeName->OnVisibilityChanged();
}

const Entity* HUD::GetHoveredGameEventEntity() const {
    // The answer depends on where the cursor is now, so without a cursor or a bottom bar there is
    // none.
    if (bottomWindow == nullptr || g_Cursor == nullptr) return nullptr;
    return bottomWindow->GetHoveredGameEventEntity(g_Cursor->GetCursorPosition());
}

void HUD::RenderFogOfWarOverlay() {
    // The fade advances and is painted first, with the target chosen by the previous call; the
    // target for the next call is worked out below. A change therefore shows one call later.
    m_FogOfWarFade.Update(kFogOfWarFadeRate, false);
    // Painting goes on while the value is above 0 even when the target is off, which lets the
    // overlay fade out and not vanish at once.
    if ((m_FogOfWarFade.target || m_FogOfWarFade.value > 0.0f) && g_WindowPainter != nullptr) {
        if (Brush* fog = GetHUDSkinBrush(HUDSkinBrush::FogOfWar)) {
            Color white(NamedColor::White);
            // The fade value is the overlay's opacity: at 0.5 the brush is half transparent.
            white.a = m_FogOfWarFade.value;
            g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(fog, GetArea(), white, 5));
        }
    }
    const UserInterface* ui = GetUserInterface();
    const Entity* nearest = ui != nullptr ? ui->GetEntityNearestCamera() : nullptr;
    // The overlay concerns planets only: any other nearest entity leaves render null, and with it
    // body.
    const IRender* render = nearest != nullptr && nearest->GetIPlanetPtr() != nullptr ? nearest->GetIRenderPtr() : nullptr;
    const IOrbitBody* body = render != nullptr ? nearest->GetIOrbitBodyPtr() : nullptr;
    const Galaxy* galaxy = nearest != nullptr ? nearest->GetGalaxy() : nullptr;
    // body is looked up only when render is set, so testing body covers render as well. The camera
    // distance is compared only if its stamp is current and the value valid; a leftover distance
    // could otherwise turn the fog on for a planet no longer near.
    if (body != nullptr && galaxy != nullptr && render->IsCameraStampCurrent(0) && render->IsDistanceToCameraValid(0) &&
        render->GetDistanceToCamera(0) < kFogOfWarRadiusScale * body->GetMoveAreaRadius() &&
        !galaxy->m_SensorSystem.IsVisibleToLocalPlayer(nearest)) {
        m_FogOfWarFade.target = true;
        return;
    }
    // Reached when any of the tests fails, including when there is no nearest entity, so the
    // overlay fades away.
    m_FogOfWarFade.target = false;
}

void HUD::ReadContents(Archive& archive) {
    if (empireWindow != nullptr) {
        archive.ReadObject(u"empireWindow", *empireWindow);
        return;
    }
    // Without an empire window the stored object still has to be read through, or whatever follows
    // in the archive would be read from the wrong place.
    ReadPastContents(archive);
}

void HUD::ReadPastContents(Archive& archive) {
    // Serves only to consume the object: its ReadContents hands the archive to
    // EmpireWindow::SkipContents and keeps nothing.
    struct Skipped : Archivable {
        void ReadContents(Archive& a) override { EmpireWindow::SkipContents(a); }
        void WriteContents(Archive&) override {}
    } skipped;
    archive.ReadObject(u"empireWindow", skipped);
}

void HUD::WriteContents(Archive& archive) {
    // A default window stands in when there is none, so the archive holds an empireWindow object
    // in both cases and ReadContents can count on finding one.
    EmpireWindow none;
    archive.WriteObject(u"empireWindow", empireWindow != nullptr ? *empireWindow : none);
}

}  // namespace Zorv
