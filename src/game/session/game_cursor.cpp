/*
 * Routes button changes and the per-frame cursor position between the windows and the main view.
 * The three Game handlers read the cursor position and pass it to GameCursor, which keeps the
 * press and band box state and reaches the rest of the game through its parts argument. Windows
 * are asked first, and the main view acts on what they leave, except that an active band box
 * bypasses them. Press and release also exchange state with the user interface: the pressed entity
 * is taken before the event and the result is shared after it, and that order must hold.
 */
#include "game/session/game_cursor.h"

#include <cstdlib>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/sound/sound_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"
#include "game/session/game.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hovered_item.h"

namespace Zorv {

namespace {
constexpr int kCursorUpEvent = 0;
constexpr int kCursorDownEvent = 1;
constexpr int kPreCursorQueryEvent = 2;
constexpr int kCursorQueryEvent = 3;
// Marks a button with no recorded press; OnCursorUp puts it back once a release has been worked
// through.
const Point kNotPressed{-1, -1};
constexpr int kHoverSound = 1;

const Char* CursorEventName(int kind) {
    switch (kind) {
        case kCursorUpEvent: return u"CursorUp";
        case kCursorDownEvent: return u"CursorDown";
        case kPreCursorQueryEvent: return u"PreCursorQuery";
        case kCursorQueryEvent: return u"CursorQuery";
        default: return u"";
    }
}

const GroupSelection* BandBox() {
    const UserInterface* ui = GetUserInterface();
    return ui != nullptr ? &ui->bandBoxedEntities : nullptr;
}

// Declared ahead because HandleClick needs it before its definition in the later unnamed
// namespace.
void ShareWithUserInterface(const GameCursor& cursor);

}  // namespace

// ---- The game's parts

bool GameCursorParts::SendCursorEvent(int kind, Point position, int button) {
    // With no main window the event counts as unhandled, so the caller carries on with the main
    // view.
    if (g_MainWindow == nullptr) return false;
    // The pre-query carries nothing, the query the position, the buttons both.
    const bool withPosition = kind != kPreCursorQueryEvent;
    const bool withButton = kind == kCursorUpEvent || kind == kCursorDownEvent;
    return g_MainWindow->DispatchCursorEvent(kind, CursorEventName(kind), withPosition ? &position : nullptr,
                                             withButton ? &button : nullptr, nullptr);
}

bool GameCursorParts::IsFrontEndScreenUp() const { return IsFrontEndScreenOpenOrPending(); }

bool GameCursorParts::IsShiftDown() const { return WindowServices::IsModifierHeld(); }

Entity* GameCursorParts::GetHoveredEntity() const {
    const UserInterface* ui = GetUserInterface();
    return ui != nullptr ? ui->GetEntityUnderCursor() : nullptr;
}

bool GameCursorParts::IsCursorActionPending() const {
    const UserInterface* ui = GetUserInterface();
    return ui != nullptr && ui->m_PendingCursorAction.m_State != PendingCursorActionState::None;
}

void GameCursorParts::HandleClick(int button, Point) {
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr) return;
    // Shared in the middle of the release because Game::OnCursorUp shares only after the cursor
    // has returned, when this button's press position is already back to kNotPressed and a left
    // click has cleared the band box flags.
    if (TheGame() != nullptr) ShareWithUserInterface(TheGame()->cursor);
    ui->OnCursorClick(button);
}

void GameCursorParts::FindHoveredEntity() {
    if (UserInterface* ui = GetUserInterface()) ui->UpdateEntityUnderCursor(false);
}

int GameCursorParts::GetBandBoxEntityCount() const {
    const GroupSelection* box = BandBox();
    return box != nullptr ? box->entities.Size() : 0;
}

Entity* GameCursorParts::GetBandBoxEntity(int i) const {
    const GroupSelection* box = BandBox();
    if (box == nullptr || i < 0) return nullptr;
    // The list is walked to reach position i, and an i past its end falls through to null: with
    // two entities, i = 2 matches neither index 0 nor 1.
    int index = 0;
    for (Entity* entity : box->entities) {
        if (index++ == i) return entity;
    }
    return nullptr;
}

void GameCursorParts::SelectBandBoxEntities() {
    // Comes ahead of the band box check, so it runs even when there is nothing to add afterwards.
    g_Selection.SelectOnly(nullptr);
    const GroupSelection* box = BandBox();
    if (box == nullptr) return;
    for (Entity* entity : box->entities) {
        if (entity != nullptr) g_Selection.AddEntity(entity);
    }
}

void GameCursorParts::FocusCamera(Entity* entity) { UserInterface::FocusCameraOnEntity(0, entity); }

void GameCursorParts::ClearHoverInfoCard() {
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ClearContext();
    if (UserInterface* ui = GetUserInterface()) ui->m_pEntityUnderCursorForHUD = nullptr;
}

bool GameCursorParts::IsShowInfoCardsOn() const {
    return g_Settings != nullptr && g_Settings->GetBool(kShowInfoCardsSetting);
}

void GameCursorParts::ShowEntityInfoCard(Entity* entity) {
    if (g_DetailedInfoCardWindow == nullptr || entity == nullptr) return;
    // A pip cloud describes its entities in display order, a fleet its ships, as a group.
    Galaxy::EntityList members;
    // The pip cloud is tested first, so an entity that has both parts is shown as a cloud.
    if (const IPipCloud* cloud = entity->GetIPipCloudPtr()) {
        cloud->GetSortedEntities(members);
    } else if (const IFleet* fleet = entity->GetIFleetPtr()) {
        members = fleet->GetShips();
    } else {
        g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(entity));
        return;
    }
    List<Entity*> group;
    // Copied in order, which keeps a cloud's sorted sequence; an empty cloud or fleet still shows
    // a context, with an empty group.
    for (Entity* member : members) group.PushBack(member);
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(group));
}

bool GameCursorParts::AreInterfaceSoundsOn() const {
    return g_SoundSystem != nullptr && g_SoundSystem->AreInterfaceSoundsEnabled();
}

void GameCursorParts::PlayHoverSound() {
    if (g_SoundSystem != nullptr) g_SoundSystem->PlayUISound(kHoverSound);
}

// The result serves as an identity only: OnCursorQuery tests it for null and compares it with the
// previous one, without reading through it.
const void* GameCursorParts::TakeHoveredButton() { return reinterpret_cast<const void*>(TakeHUDHoveredToken()); }

// ---- The cursor

GameCursor::GameCursor() {
    // Buttons begin as up because a left press may start a band box only while button 1 is up.
    for (bool& up : isButtonUp) up = true;
    for (Point& p : pressPositions) p = kNotPressed;
}

bool GameCursor::IsBandBoxActive(Point position) const {
    if (!isBandBoxOn) return false;
    const Point start = pressPositions[0];
    // Both axes must exceed the minimum, in either direction. From a press at (100, 100), the
    // position (103, 140) is active, while (102, 140) is not, since 2 is not greater than 2.
    return std::abs(position.x - start.x) > kMinBandBoxSize && std::abs(position.y - start.y) > kMinBandBoxSize;
}

void GameCursor::OnCursorDown(IGameCursorParts& parts, int button, Point position) {
    ZV_ASSERT_MSG(button >= 0 && button < kButtonCount, u"i < MAX_SIZE");
    // Stands apart from the assert so that an out-of-range button cannot index the arrays below.
    if (button < 0 || button >= kButtonCount) return;
    // Recorded before the windows are asked, so the button counts as held even when a window takes
    // the press.
    isButtonUp[button] = false;
    // A band box that ended with an earlier release is over: only the release that ends it may
    // be kept from clicking as well, never the presses that follow.
    isBandBoxJustFinished = false;
    if (parts.SendCursorEvent(kCursorDownEvent, position, button)) return;
    pressedEntity = nullptr;
    if (!parts.IsFrontEndScreenUp()) {
        pressedEntity = parts.GetHoveredEntity();
        // A left press starts a band box only over empty space, with button 1 up and no cursor
        // action pending. The box has no extent yet; it is measured from the press position stored
        // at the end.
        if (button == 0 && pressedEntity == nullptr && isButtonUp[1] && !parts.IsCursorActionPending()) {
            isBandBoxOn = true;
            isBandBoxJustFinished = false;
        } else if (button == 1 && !isButtonUp[0]) {
            // Pressing button 1 while button 0 is held cancels the box, so the later left release
            // goes to the windows instead of selecting.
            isBandBoxOn = false;
            pressedEntity = nullptr;
        }
    }
    pressPositions[button] = position;
}

void GameCursor::OnCursorUp(IGameCursorParts& parts, int button, Point position) {
    ZV_ASSERT_MSG(button >= 0 && button < kButtonCount, u"i < MAX_SIZE");
    if (button < 0 || button >= kButtonCount) return;
    isButtonUp[button] = true;
    // Read once before anything is sent, so the click test below uses the same answer even if the
    // event changes the front end.
    const bool frontEnd = parts.IsFrontEndScreenUp();
    // The release that ends an active box is not sent to the windows, so a drag finishing over one
    // still selects.
    if (!frontEnd && button == 0 && IsBandBoxActive(position)) {
        isBandBoxOn = false;
        isBandBoxJustFinished = true;
        // With Shift held the selection stays as it is and the camera goes to the first boxed
        // entity; an empty box does nothing.
        if (parts.IsShiftDown()) {
            if (parts.GetBandBoxEntityCount() > 0) parts.FocusCamera(parts.GetBandBoxEntity(0));
        } else {
            parts.SelectBandBoxEntities();
        }
    } else if (parts.SendCursorEvent(kCursorUpEvent, position, button)) {
        return;
    }
    if (!frontEnd) {
        const Point press = pressPositions[button];
        // A press at (100, 100) released at (105, 97) is a click; at (106, 100) it is not. The
        // range overlaps that of a small band box: a release at (104, 104) first selects the box's
        // entities and then also reaches HandleClick, with isBandBoxJustFinished set to tell the
        // two apart.
        if (std::abs(press.x - position.x) <= kClickTolerance && std::abs(press.y - position.y) <= kClickTolerance) {
            parts.HandleClick(button, position);
            // Cleared only after HandleClick, which shares these flags with the user interface.
            if (button == 0) isBandBoxOn = isBandBoxJustFinished = false;
        }
    }
    pressPositions[button] = kNotPressed;
}

void GameCursor::OnCursorQuery(IGameCursorParts& parts, Point position) {
    parts.ClearHoverInfoCard();
    bool handled = false;
    if (!IsBandBoxActive(position)) {
        // The answer to the pre-query is ignored; only the query itself decides whether a window
        // handled the cursor.
        parts.SendCursorEvent(kPreCursorQueryEvent, position, 0);
        handled = parts.SendCursorEvent(kCursorQueryEvent, position, 0);
    }
    // While a band box is active nothing was sent, so the main view's pick runs even over a
    // window.
    if (!handled) {
        parts.FindHoveredEntity();
        Entity* hovered = parts.GetHoveredEntity();
        // The pick above runs with a front end screen up too; only the card is held back. Shift
        // shows the card when the setting is off.
        if (!parts.IsFrontEndScreenUp() && hovered != nullptr && (parts.IsShowInfoCardsOn() || parts.IsShiftDown())) {
            parts.ShowEntityInfoCard(hovered);
        }
    }
    // A recorded item replaces what SetHoveredButton stored; null leaves that in place.
    if (const void* recorded = parts.TakeHoveredButton()) hoveredButton = recorded;
    if (hoveredButton != nullptr && hoveredButton != previousHoveredButton && parts.AreInterfaceSoundsOn()) {
        parts.PlayHoverSound();
    }
    // Updated even with sounds off, so turning them on over a button stays silent. Hovering A, A,
    // nothing, A over four frames sounds on the first and fourth.
    previousHoveredButton = hoveredButton;
    hoveredButton = nullptr;
}

// ---- The game object's side

namespace {

// The user interface keeps the cursor's band box and presses for its own readers (the band box
// drawing, the entity pressed on).
void ShareWithUserInterface(const GameCursor& cursor) {
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr) return;
    ui->m_IsBandBoxOn = cursor.isBandBoxOn;
    ui->m_IsBandBoxJustFinished = cursor.isBandBoxJustFinished;
    for (int i = 0; i < GameCursor::kButtonCount; ++i) ui->m_ButtonDownPositions[i] = cursor.pressPositions[i];
    ui->m_pEntityUnderCursorDown = cursor.pressedEntity;
}

// The user interface forgets a released entity; the pressed entity is taken back from it, so
// the cursor never holds one that is gone.
void TakeFromUserInterface(GameCursor& cursor) {
    if (const UserInterface* ui = GetUserInterface()) cursor.pressedEntity = ui->m_pEntityUnderCursorDown;
}

// The event itself may release the pressed entity (a window's button that ends the game, a
// click's order): the user interface has forgotten it then, and the cursor's copy taken before
// the event is not handed back to it.
void KeepReleaseOfPressedEntity(GameCursor& cursor, const Entity* taken) {
    const UserInterface* ui = GetUserInterface();
    // Only pointers are compared, since the taken entity may be gone. If the event itself gave the
    // cursor a different pressed entity, that one is kept.
    if (ui != nullptr && cursor.pressedEntity == taken && ui->m_pEntityUnderCursorDown != taken) {
        cursor.pressedEntity = ui->m_pEntityUnderCursorDown;
    }
}

// The cursor set keeps each button's state for its own readers (camera drags, the grid's height
// drag); a button outside 0..2 changes nothing.
void SetCursorButtonState(int button, int state) {
    if (button >= 0 && button < GameCursor::kButtonCount && g_Cursor != nullptr) g_Cursor->m_InputStateArray[button] = state;
}

}  // namespace

void Game::OnCursorDown(int button) {
    SetCursorButtonState(button, Cursor::InputState::Down);
    TakeFromUserInterface(cursor);
    const Entity* taken = cursor.pressedEntity;
    cursor.OnCursorDown(cursorParts, button, WindowServices::GetCursorPosition());
    // Must come before the sharing below, which would otherwise write the released entity back
    // into the user interface.
    KeepReleaseOfPressedEntity(cursor, taken);
    ShareWithUserInterface(cursor);
}

void Game::OnCursorUp(int button) {
    SetCursorButtonState(button, Cursor::InputState::Up);
    TakeFromUserInterface(cursor);
    const Entity* taken = cursor.pressedEntity;
    cursor.OnCursorUp(cursorParts, button, WindowServices::GetCursorPosition());
    KeepReleaseOfPressedEntity(cursor, taken);
    ShareWithUserInterface(cursor);
}

// Needs no exchange with the user interface, because the query changes only the hovered button
// fields.
void Game::OnCursorQuery() { cursor.OnCursorQuery(cursorParts, WindowServices::GetCursorPosition()); }

void Game::ChooseCursor() {
    UserInterface* ui = GetUserInterface();
    if (ui == nullptr || g_Cursor == nullptr) return;
    const int kind = ui->ChooseCursorKind();
    // A negative kind leaves the present cursor state in place.
    if (kind >= 0) g_Cursor->SetRenderState(kind);
}

}  // namespace Zorv
