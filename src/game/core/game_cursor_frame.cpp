// The game's cursor handlers with the user interface as their parts: the window tree through
// the main window, the band box, clicks and picking of the main view through the user
// interface, whose band-box flags and press positions follow the cursor's after every step.
#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "engine/sound/sound_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window.h"
#include "engine/window/window_services.h"
#include "game/core/game.h"
#include "game/core/user_interface.h"
#include "game/render/visibility_system.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"

namespace Zorv {

namespace {

constexpr int kSettingShowInfoCards = 69;

// Gives the event name that is dispatched along with the kind; any kind without a case of its own
// is named CursorQuery.
const Char* CursorEventName(int kind) {
    switch (kind) {
        case CursorEventKind::CursorUp: return u"CursorUp";
        case CursorEventKind::CursorDown: return u"CursorDown";
        case CursorEventKind::PreCursorQuery: return u"PreCursorQuery";
        default: return u"CursorQuery";
    }
}

// Adapter that lets GameCursor act on the user interface and main window. It owns neither object
// and is built on the stack for a single handler call, so its references need to hold only that
// long.
class UserInterfaceCursorParts : public IGameCursorParts {
public:
    UserInterfaceCursorParts(UserInterface& ui_, GameCursor& cursor_) : ui(ui_), cursor(cursor_) {}

    // The user interface's copy of the cursor's band box and press state.
    void Sync() {
        // Copying goes one way, from the cursor to the user interface and g_Cursor, so a change
        // made directly to these copies is overwritten by the next Sync.
        ui.m_IsBandBoxOn = cursor.isBandBoxOn;
        ui.m_IsBandBoxJustFinished = cursor.isBandBoxJustFinished;
        for (int i = 0; i < GameCursor::kButtonCount; ++i) ui.m_ButtonDownPositions[i] = cursor.pressPositions[i];
        ui.m_pEntityUnderCursorDown = cursor.pressedEntity;
        if (g_Cursor != nullptr) {
            for (int i = 0; i < GameCursor::kButtonCount; ++i) {
                g_Cursor->m_InputStateArray[i] = cursor.isButtonUp[i] ? Cursor::InputState::Up : Cursor::InputState::Down;
            }
        }
    }

    bool SendCursorEvent(int kind, Point position, int button) override {
        if (g_MainWindow == nullptr) return false;
        // Optional arguments are passed as null when the kind has none: PreCursorQuery carries no
        // position, and only CursorUp and CursorDown carry a button. The position and button
        // passed by GameCursor for the other kinds are dropped here.
        const bool hasPoint = kind != CursorEventKind::PreCursorQuery;
        const bool hasButton = kind == CursorEventKind::CursorUp || kind == CursorEventKind::CursorDown;
        return g_MainWindow->DispatchCursorEvent(kind, CursorEventName(kind), hasPoint ? &position : nullptr,
                                                 hasButton ? &button : nullptr, nullptr);
    }
    bool IsFrontEndScreenUp() const override { return IsFrontEndScreenShown(); }
    bool IsShiftDown() const override { return g_DirectInput.IsShiftDown(); }
    Entity* GetHoveredEntity() const override { return ui.GetEntityUnderCursor(); }
    bool IsCursorActionPending() const override {
        return ui.m_PendingCursorAction.m_State != PendingCursorActionState::None;
    }
    void HandleClick(int button, Point) override {
        // GameCursor calls this in the middle of a release, when the button is already up but its
        // press position is not yet cleared. Syncing first shows the click handler exactly that
        // state.
        Sync();
        ui.OnCursorClick(button);
    }
    int GetBandBoxEntityCount() const override { return ui.bandBoxedEntities.entities.Size(); }
    // The list is walked from its start to reach an index, so the cost grows with i. An index past
    // the end gives null.
    Entity* GetBandBoxEntity(int i) const override {
        int at = 0;
        for (Entity* entity : ui.bandBoxedEntities.entities) {
            if (at++ == i) return entity;
        }
        return nullptr;
    }
    void SelectBandBoxEntities() override {
        // A copy: the selection's refresh may change the user interface's lists.
        UserInterface::EntityList boxed;
        for (Entity* entity : ui.bandBoxedEntities.entities) boxed.PushBack(entity);
        // Selecting null first empties the selection, so the boxed entities replace it instead of
        // joining it.
        g_Selection.SelectOnly(nullptr);
        for (Entity* entity : boxed) g_Selection.AddEntity(entity);
    }
    void FocusCamera(Entity* entity) override { UserInterface::FocusCameraOnEntity(0, entity, false, false, 0.0f); }
    // The detailed info card belongs to the heads-up display; the entity it points at goes.
    void ClearHoverInfoCard() override { ui.m_pEntityUnderCursorForHUD = nullptr; }
    void FindHoveredEntity() override {
        // The picking below must see the current band box and button state. Its result is what
        // GetHoveredEntity returns afterwards, so GameCursor calls this one first.
        Sync();
        ui.UpdateEntityUnderCursor(false);
    }
    bool IsShowInfoCardsOn() const override { return g_Settings != nullptr && g_Settings->GetBool(kSettingShowInfoCards); }
    void ShowEntityInfoCard(Entity*) override {}
    bool AreInterfaceSoundsOn() const override { return g_SoundSystem != nullptr && g_SoundSystem->AreInterfaceSoundsEnabled(); }
    void PlayHoverSound() override {
        if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"BUTTONHOVER");
    }

private:
    UserInterface& ui;
    GameCursor& cursor;
};

}  // namespace

// The first Sync lets window handlers see the state from before the press, and the second
// publishes what the press changed, such as a new band box or pressed entity. Without a user
// interface the press is ignored and the cursor's state stays as it was.
void Game::OnCursorDown(int button) {
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr) return;
    UserInterfaceCursorParts parts(*ui, gameCursor);
    parts.Sync();
    gameCursor.OnCursorDown(parts, button, WindowServices::GetCursorPosition());
    parts.Sync();
}

void Game::OnCursorUp(int button) {
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr) return;
    UserInterfaceCursorParts parts(*ui, gameCursor);
    parts.Sync();
    // The Sync after this call is needed even when HandleClick has already synced, because the
    // press position, and for button 0 the band-box flags, are reset only after the click.
    gameCursor.OnCursorUp(parts, button, WindowServices::GetCursorPosition());
    parts.Sync();
}

void Game::OnCursorQuery() {
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr) return;
    UserInterfaceCursorParts parts(*ui, gameCursor);
    parts.Sync();
    // No Sync follows, since the query itself changes only the hovered-button fields, which Sync
    // does not copy.
    gameCursor.OnCursorQuery(parts, WindowServices::GetCursorPosition());
}

void Game::ChooseCursor() {
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr || g_Cursor == nullptr) return;
    const int kind = ui->ChooseCursorKind();
    // A negative kind means no choice was made, and the cursor keeps its present render state.
    if (kind >= 0) g_Cursor->SetRenderState(kind);
}

}  // namespace Zorv
