/*
 * Turns keyboard, mouse and gamepad events into changes of numbered logical inputs, and carries
 * out what those inputs ask for. Update polls the devices; its callbacks pass each event to an
 * On...Event method, which looks up the bindings of every input, stores the new value in the
 * input's record and tells the change handler. The records and the binding lists are two arrays
 * indexed by the same input id, and nearly all the code leans on that. Bindings come from the
 * built-in defaults, from the binding file, or from capturing the next released control.
 * OnUserInputChanged is the handling side: most actions run on release, while cursor buttons act
 * on both edges.
 */
#include "game/userinput/user_input_system.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/directx/d3d9.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/keyboard_input.h"
#include "engine/window/main_window.h"
#include "game/core/game_session.h"
#include "game/userinput/user_interface.h"
#include "game/core/simulation_debug_values.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_state_parts.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/core/hud_chat_window.h"
#include "game/window/support/hud.h"

namespace Zorv {

UserInputSystem g_UserInputSystem;
int32_t g_UserInputUpdateCount = 0;

// ---------------------------------------------------------------------------------------------
// Records

int UserInput::GetType() const {
    // The kind follows from the id alone and is not stored, so a bare record with only m_ID set
    // can be asked too. An id that is not listed here counts as a button; a new input that carries
    // movement has to be added to the cases, or the asserts of the event methods fail for it.
    switch (m_ID) {
        case UserInputID::CURSOR_MOVE_X:
        case UserInputID::CURSOR_MOVE_Y:
        case UserInputID::SCROLLWHEEL: return UserInputType::DELTAVALUE;
        default: return UserInputType::ISDOWN;
    }
}

// Only button inputs have a meaningful isDown, so callers must know the kind before they ask.
bool UserInput::GetIsDown() const {
    ZV_ASSERT_MSG(GetType() == UserInputType::ISDOWN, u"GetType() == UserInputType::ISDOWN");
    return isDown;
}

// These names are also the text of the binding file: WriteContents writes them and ReadContents
// finds the device by comparing with them. Changing one makes saved bindings of that device
// unreadable. A value outside the list asserts and gives null, which is why callers test the range
// first.
const Char* UserInputSystem::Device::ToString(int device) {
    switch (device) {
        case Invalid: return u"Invalid";
        case MOUSE_BUTTONS: return u"MOUSE_BUTTONS";
        case MOUSE_AXIS: return u"MOUSE_AXIS";
        case KEYBOARD: return u"KEYBOARD";
        case GAMEPAD_BUTTONS: return u"GAMEPAD_BUTTONS";
        case GAMEPAD_AXIS: return u"GAMEPAD_AXIS";
        case GAMEPAD_PAD: return u"GAMEPAD_PAD";
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

// Gives each record and each binding list its own index as id. Loops elsewhere use the index as
// the id without checking, so neither array may be reordered.
UserInputSystem::UserInputSystem() {
    for (int i = 0; i < UserInputID::kCount; ++i) {
        ZV_ASSERT_MSG(m_UserInputs[i].m_ID == UserInputID::Invalid, u"m_ID == UserInputID::Invalid");
        m_UserInputs[i].m_ID = i;
        m_UserInputMappings[i].userInputID = i;
    }
}

// ---------------------------------------------------------------------------------------------
// Bindings

void UserInputSystem::UserInputMappings::AddMapping(int device, int deviceInputID, bool isAltDown, bool isCtrlDown,
                                                    bool isShiftDown) {
    MappingInfo info;
    info.device = device;
    info.deviceInputID = deviceInputID;
    info.isAltDown = isAltDown;
    info.isCtrlDown = isCtrlDown;
    info.isShiftDown = isShiftDown;
    // A full list gives up its last entry, so a newly captured binding gets in and the earlier
    // ones stay. Duplicates are not looked for: the same control added twice takes two places.
    if (m_Mappings.IsFull()) {
        m_Mappings[kMaxMappings - 1] = info;
    } else {
        m_Mappings.Add(info);
    }
}

// Compares the device and the control but not the modifiers, which the caller checks on the entry
// it gets back. If a control is listed twice for one input, the first entry decides. The pointer
// leads into the list itself, so it must not be kept across a change of the bindings.
const UserInputSystem::UserInputMappings::MappingInfo* UserInputSystem::UserInputMappings::FindMapping(
    int device, int deviceInputID) const {
    for (const MappingInfo* it = m_Mappings.ConstBegin(); it != m_Mappings.ConstEnd(); ++it) {
        if (it->device == device && it->deviceInputID == deviceInputID) return it;
    }
    return nullptr;
}

// Builds the text shown for an input's bindings, separated by commas. Modifiers come first in the
// order Alt, Ctrl, Shift, named after the left-hand key, because a binding does not record which
// side was held.
const Char* UserInputSystem::UserInputMappings::GetText(FixedString<256>& destination) const {
    destination = u"";
    for (int i = 0; i < m_Mappings.Size(); ++i) {
        const MappingInfo& info = m_Mappings[i];
        if (i > 0) destination.Append(u", ");
        if (info.isAltDown) {
            destination.Append(g_DirectInput.GetKeyName(DirectInput::kLeftAlt).CStr());
            destination.Append(u"+");
        }
        if (info.isCtrlDown) {
            destination.Append(g_DirectInput.GetKeyName(DirectInput::kLeftControl).CStr());
            destination.Append(u"+");
        }
        if (info.isShiftDown) {
            destination.Append(g_DirectInput.GetKeyName(DirectInput::kLeftShift).CStr());
            destination.Append(u"+");
        }
        if (info.device == Device::KEYBOARD) {
            destination.Append(g_DirectInput.GetKeyName(info.deviceInputID).CStr());
        } else {
            // Other devices have no control names, so the number is shown: the default wheel
            // binding reads "MOUSE_AXIS:2". The range test comes first because Device::ToString
            // asserts on other values.
            const Char* name = info.device >= Device::Invalid && info.device < Device::Count
                                   ? Device::ToString(info.device)
                                   : u"Invalid";
            FixedString<256> part;
            StringLibrary::Format(part.GetBuffer(), u"%s:%d", name, info.deviceInputID);
            destination.Append(part.CStr());
        }
    }
    // The result is the caller's own buffer and lives only as long as that buffer does.
    return destination.CStr();
}

// The id is used as an index without a check, here and in GetMappingsText, so it must lie from 0
// to kCount - 1.
void UserInputSystem::ClearMappings(int id) { m_UserInputMappings[id].m_Mappings.Clear(); }

const Char* UserInputSystem::GetMappingsText(FixedString<256>& destination, int id) const {
    return m_UserInputMappings[id].GetText(destination);
}

namespace {

// Key codes of the keyboard layer used by the default bindings.
enum Key : int {
    // The digit keys are consecutive, 1 at 0x02 up to 9 at 0x0A and then 0 at 0x0B. DigitKey
    // counts on this to reach the digits that have no name here.
    K_ESCAPE = 0x01, K_1 = 0x02, K_0 = 0x0B, K_MINUS = 0x0C, K_EQUALS = 0x0D, K_BACK = 0x0E, K_TAB = 0x0F,
    K_Q = 0x10, K_W = 0x11, K_E = 0x12, K_R = 0x13, K_T = 0x14, K_Y = 0x15, K_U = 0x16, K_I = 0x17, K_P = 0x19,
    K_LBRACKET = 0x1A, K_RBRACKET = 0x1B, K_RETURN = 0x1C, K_A = 0x1E, K_S = 0x1F, K_D = 0x20, K_F = 0x21,
    K_G = 0x22, K_H = 0x23, K_K = 0x25, K_L = 0x26, K_SEMICOLON = 0x27, K_APOSTROPHE = 0x28, K_GRAVE = 0x29,
    K_BACKSLASH = 0x2B, K_Z = 0x2C, K_C = 0x2E, K_V = 0x2F, K_B = 0x30, K_N = 0x31, K_M = 0x32, K_COMMA = 0x33,
    K_PERIOD = 0x34, K_SLASH = 0x35, K_MULTIPLY = 0x37, K_SPACE = 0x39, K_F1 = 0x3B, K_F2 = 0x3C, K_F3 = 0x3D,
    K_F4 = 0x3E, K_F5 = 0x3F, K_F6 = 0x40, K_F8 = 0x42, K_F10 = 0x44, K_NUMLOCK = 0x45, K_SCROLL = 0x46,
    K_NUMPAD1 = 0x4F, K_NUMPAD2 = 0x50, K_NUMPAD3 = 0x51, K_NUMPAD5 = 0x4C, K_NUMPAD0 = 0x52, K_SUBTRACT = 0x4A,
    K_ADD = 0x4E, K_DECIMAL = 0x53, K_F11 = 0x57, K_F12 = 0x58, K_NUMPADENTER = 0x9C, K_DIVIDE = 0xB5,
    K_SYSRQ = 0xB7, K_PAUSE = 0xC5, K_UP = 0xC8, K_PRIOR = 0xC9, K_LEFT = 0xCB, K_RIGHT = 0xCD, K_DOWN = 0xD0,
    K_NEXT = 0xD1, K_DELETE = 0xD3
};

// Single bits, so that one number in a table row can ask for several keys: Ctrl | Shift is 6.
enum Modifiers : int { None = 0, Alt = 1, Ctrl = 2, Shift = 4 };

// One row makes one binding. An input with two keys has two rows.
struct DefaultKey {
    int id;
    int key;
    int modifiers;
};

// The digit key of a hot-key group: 1 to 9, then 0 for group 0.
constexpr int DigitKey(int group) { return group == 0 ? K_0 : K_1 + group - 1; }

// The action-grid keys, in the order of the grid inputs (columns of the first row, then the
// second row).
constexpr int kGridKeys[10] = {K_Q, K_W, K_E, K_R, K_T, K_A, K_S, K_D, K_F, K_G};

using U = UserInputID;

// One key may serve several inputs as long as the modifiers differ, since a press must match them
// exactly: Tab alone is ActionCycleSubSelected and Ctrl with Tab is ActionCycleSubSelectedReverse.
// Before adding a row, check the digit and grid keys as well, which SetDefaultMappings binds
// outside this table.
constexpr DefaultKey kDefaultKeys[] = {
    // The held overlays: two keys each.
    {U::ShowAllBars, K_B, None}, {U::ShowAllBars, K_COMMA, None},
    {U::ShowAllNames, K_N, None}, {U::ShowAllNames, K_PERIOD, None},
    {U::ShowWeaponRanges, K_U, None}, {U::ShowWeaponRanges, K_SLASH, None},
    {U::ShowTacticalGrid, K_Y, None}, {U::ShowTacticalGrid, K_SEMICOLON, None},
    {U::ShowTravelLines, K_L, None}, {U::ShowTravelLines, K_APOSTROPHE, None},
    {U::ShowPlanetConnections, K_K, None}, {U::ShowPlanetConnections, K_BACKSLASH, None},
    // No modifier.
    {U::TakeScreenShot, K_SYSRQ, None},
    {U::ActionTogglePaused, K_PAUSE, None},
    {U::ActionIncreaseGameSpeed, K_ADD, None},
    {U::ActionDecreaseGameSpeed, K_SUBTRACT, None},
    {U::ActionCycleSubSelected, K_TAB, None},
    {U::ActionDoEscapeAction, K_ESCAPE, None},
    {U::ActionOpenGameMenuScreen, K_F10, None},
    {U::ActionOpenPlayerScreen, K_F1, None},
    {U::ActionOpenResearchScreen, K_F2, None},
    {U::ActionOpenMarketScreen, K_F3, None},
    {U::ActionOpenPirateScreen, K_F4, None},
    {U::ActionOpenNetworkStatusScreen, K_F5, None},
    {U::ActionOpenRelationshipsScreen, K_F6, None},
    {U::ActionSellMetal, K_LBRACKET, None},
    {U::ActionSellCrystal, K_RBRACKET, None},
    {U::ActionIncreaseBountyOnHighestEnemy, K_F8, None},
    {U::ActionCameraZoomIn, K_PRIOR, None},
    {U::ActionCameraZoomOut, K_NEXT, None},
    {U::ActionCameraZoomInstant0, K_NUMPAD1, None},
    {U::ActionCameraZoomInstant1, K_NUMPAD2, None},
    {U::ActionCameraZoomInstant2, K_NUMPAD3, None},
    {U::ActionCameraZoomInstantWithContext, K_SPACE, None},
    {U::ActionCameraStrafeLeft, K_LEFT, None},
    {U::ActionCameraStrafeRight, K_RIGHT, None},
    {U::ActionCameraStrafeUp, K_UP, None},
    {U::ActionCameraStrafeDown, K_DOWN, None},
    {U::ActionCameraToggleFreeLook, K_NUMPAD5, None},
    {U::ActionCameraToggleZoomToCursor, K_NUMPAD0, None},
    {U::ACTION_RESPOND_TO_GALAXYEVENT, K_BACK, None},
    {U::ActionToggleIsAutoPlaceModuleActive, K_DECIMAL, None},
    {U::ActionToggleEmpireWindowStacked, K_GRAVE, None},
    {U::ActionCollapseAllEmpireWindowNodes, K_MINUS, None},
    {U::ActionExpandSelectedEmpireWindowNode, K_EQUALS, None},
    {U::ActionPing, K_F11, None},
    {U::ActionToggleVoiceChat, K_V, None},
    {U::DEBUGMENU_INCREMENTITEM, K_MULTIPLY, None},
    {U::DEBUGMENU_DECREMENTITEM, K_DIVIDE, None},
    {U::DEBUGMENU_NEXT, K_NUMPADENTER, None},
    {U::DEBUGMENU_PREV, K_NUMLOCK, None},
    {U::DEBUG_ATTEMPT_SINGLESTEP, K_F12, None},
    {U::DebugNextMusicTrack, K_SCROLL, None},
    // Alt.
    {U::TOGGLE_FULLSCREEN, K_RETURN, Alt},
    {U::ActionToggleShowInfoCards, K_I, Alt},
    {U::ActionToggleShowConnections, K_C, Alt},
    {U::ActionToggleShowNames, K_N, Alt},
    {U::ActionToggleShowMainViewIcons, K_M, Alt},
    {U::ActionToggleTeamColors, K_T, Alt},
    // Ctrl.
    {U::ActionCycleSubSelectedReverse, K_TAB, Ctrl},
    {U::ActionBuyMetal, K_LBRACKET, Ctrl},
    {U::ActionBuyCrystal, K_RBRACKET, Ctrl},
    {U::ActionRemoveAllPinned, K_DELETE, Ctrl},
    {U::ActionExpandAllEmpireWindowNodes, K_EQUALS, Ctrl},
    // Shift.
    {U::ActionOpenRenameWindow, K_F2, Shift},
    {U::ActionCreateFleet, K_F, Shift},
    {U::ActionRetreat, K_R, Shift},
    {U::ActionToggleScuttle, K_DELETE, Shift},
    {U::ActionToggleIsPinned, K_P, Shift},
    // Ctrl and Shift.
    {U::ToggleHUD, K_H, Ctrl | Shift},
    {U::ToggleQuickNPCWindow, K_Q, Ctrl | Shift},
    {U::TakeHighResScreenShot, K_SYSRQ, Ctrl | Shift},
    {U::DEBUGMENU_TOGGLEOPENCLOSE, K_D, Ctrl | Shift},
    {U::ToggleDebugMenu, K_M, Ctrl | Shift},
    {U::DEBUG_TOGGLE_DISABLEMINIMUMDISTANCETOTARGET, K_Z, Ctrl | Shift},
    {U::DebugToggleProfiler, K_P, Ctrl | Shift},
    {U::DebugToggleEntityState, K_E, Ctrl | Shift},
    {U::DebugToggleEntityIDs, K_I, Ctrl | Shift},
    {U::DEBUG_TOGGLEPLAYERAI, K_A, Ctrl | Shift},
    {U::DEBUG_IGNORESENSORS, K_S, Ctrl | Shift},
};

}  // namespace

// Replaces every binding in memory and leaves the file alone. Clearing first matters because
// AddMapping appends: without it, old keys would go on working beside the defaults.
void UserInputSystem::SetDefaultMappings() {
    for (int i = 0; i < UserInputID::kCount; ++i) ClearMappings(i);
    // Splits the modifier bits into the three flags: 6 gives no Alt, but Ctrl and Shift.
    auto add = [this](int id, int device, int control, int modifiers) {
        m_UserInputMappings[id].AddMapping(device, control, (modifiers & Alt) != 0, (modifiers & Ctrl) != 0,
                                           (modifiers & Shift) != 0);
    };
    // Mouse axes may only be bound to inputs of the delta kind, and buttons only to inputs of the
    // button kind, because the event methods assert it.
    add(U::CURSOR_MOVE_X, Device::MOUSE_AXIS, 0, None);
    add(U::CURSOR_MOVE_Y, Device::MOUSE_AXIS, 1, None);
    add(U::SCROLLWHEEL, Device::MOUSE_AXIS, 2, None);
    add(U::CURSOR_BUTTON_0, Device::MOUSE_BUTTONS, 0, None);
    add(U::CURSOR_BUTTON_1, Device::MOUSE_BUTTONS, 1, None);
    add(U::CURSOR_BUTTON_2, Device::MOUSE_BUTTONS, 2, None);
    for (const DefaultKey& key : kDefaultKeys) add(key.id, Device::KEYBOARD, key.key, key.modifiers);
    // Needs the ten ids of each hot-key range to be consecutive. Group 3 gets key 0x04, plain for
    // selecting and with Ctrl for mapping; group 0 gets the 0 key.
    for (int group = 0; group < 10; ++group) {
        add(U::ActionSelectHotKeyGroup0 + group, Device::KEYBOARD, DigitKey(group), None);
        add(U::ActionMapHotKeyGroup0 + group, Device::KEYBOARD, DigitKey(group), Ctrl);
    }
    for (int i = 0; i < 10; ++i) {
        // Here the first id belongs to the 1 key and the last to the 0 key, following the
        // keyboard: i = 0 gives digit 1 and i = 9 gives (9 + 1) % 10 = 0. The hot-key groups above
        // go by the digit itself instead.
        add(U::SelectOwnedColonyShips + i, Device::KEYBOARD, DigitKey((i + 1) % 10), Alt);
        // The same grid key stands for a left click when plain and for a right click with Ctrl.
        add(U::LeftClickActionGridButton00 + i, Device::KEYBOARD, kGridKeys[i], None);
        add(U::RightClickActionGridButton00 + i, Device::KEYBOARD, kGridKeys[i], Ctrl);
    }
}

// ---------------------------------------------------------------------------------------------
// Input update

bool UserInputSystem::IsModifierFree(int id) {
    // Tells which inputs go down whatever modifiers are held. A click with Shift or Ctrl held must
    // still arrive as a click, while the other inputs need exactly the modifiers of their binding,
    // so one extra modifier is enough to refuse the press.
    switch (id) {
        case U::CURSOR_BUTTON_0:
        case U::CURSOR_BUTTON_1:
        case U::CURSOR_BUTTON_2:
        case U::ACTION_CAPITALSHIP_ATTACK:
        case U::ACTION_CAPITALSHIP_MOVE:
        case U::ACTION_CAPITALSHIP_STOP: return true;
        default:
            // Range tests, so the ids of the five abilities and of the ten groups must stay
            // consecutive. As group selection ignores modifiers, Ctrl with 3 can put down both the
            // select and the map input of group 3.
            return (id >= U::ACTION_CAPITALSHIP_ABILITY_0 && id <= U::ACTION_CAPITALSHIP_ABILITY_4) ||
                   (id >= U::ActionSelectHotKeyGroup0 && id <= U::ActionSelectHotKeyGroup9);
    }
}

// True means that the handler took the change. Without a handler the answer is false, and a button
// event goes on to the other inputs bound to the same control.
bool UserInputSystem::NotifyChanged(UserInput& input) {
    return changeHandler != nullptr && changeHandler->OnUserInputChanged(input);
}

// Handles buttons of all devices in two ways: it captures a new binding while an input waits for
// one, and otherwise changes the inputs bound to the control.
void UserInputSystem::OnButtonEvent(int device, int deviceInputID, bool isDown) {
    // The capture happens on release, so that a combination can be held down first; the modifiers
    // still held at that moment become part of the binding. Presses made while waiting pass
    // through to the normal handling below.
    if (m_UserInputIDBeingMapped != UserInputID::Invalid && !isDown) {
        const int id = m_UserInputIDBeingMapped;
        if (id >= 0 && id < UserInputID::kCount) {
            m_UserInputMappings[id].AddMapping(device, deviceInputID, g_DirectInput.IsAltDown(),
                                               g_DirectInput.IsCtrlDown(), g_DirectInput.IsShiftDown());
        }
        // One released control ends the capture, even if the waiting id was out of range and
        // nothing was added. The captured release itself is not passed on to any input.
        m_UserInputIDBeingMapped = UserInputID::Invalid;
        SaveMappings();
        return;
    }
    // Goes through the inputs in the order of their ids, and one event may change several of them.
    // The order therefore decides who is asked first when inputs share a control.
    for (int i = 0; i < UserInputID::kCount; ++i) {
        const UserInputMappings::MappingInfo* mapping = m_UserInputMappings[i].FindMapping(device, deviceInputID);
        if (mapping == nullptr) continue;
        UserInput& input = m_UserInputs[i];
        ZV_ASSERT_MSG(input.GetType() == UserInputType::ISDOWN, u"GetType() == UserInputType::ISDOWN");
        // Only real changes are told. This drops repeated presses, and also the release of an
        // input whose press was refused for its modifiers.
        if (input.isDown == isDown) continue;
        // Modifiers count for the press only. Suppose Ctrl and Tab are pressed and Ctrl is let go
        // first: the release of Tab no longer matches the Ctrl binding, yet it must still bring
        // that input up, or it would stay down. The plain Tab input never went down, so the test
        // above skips it.
        if (isDown && !IsModifierFree(i) &&
            (mapping->isAltDown != g_DirectInput.IsAltDown() || mapping->isCtrlDown != g_DirectInput.IsCtrlDown() ||
             mapping->isShiftDown != g_DirectInput.IsShiftDown())) {
            continue;
        }
        // The state is stored before the handler runs, so that the handler reads the new value. A
        // handler that takes the change ends the walk, and inputs with higher ids do not see this
        // event.
        input.isDown = isDown;
        if (NotifyChanged(input)) return;
    }
}

// Each event overwrites the last movement and is told even if the amount is the same, since every
// step counts. The handler's answer is ignored: unlike a button, a movement reaches all inputs
// bound to the axis, and modifiers play no part.
void UserInputSystem::OnDeltaEvent(int deviceInputID, float delta) {
    for (int i = 0; i < UserInputID::kCount; ++i) {
        if (m_UserInputMappings[i].FindMapping(Device::MOUSE_AXIS, deviceInputID) == nullptr) continue;
        UserInput& input = m_UserInputs[i];
        ZV_ASSERT_MSG(input.GetType() == UserInputType::DELTAVALUE, u"GetType() == UserInputType::DELTAVALUE");
        input.deltaValue = delta;
        NotifyChanged(input);
    }
}

// The same walk as for mouse movement. The value is handed on as the device layer gives it,
// without a threshold or a comparison with the previous one.
void UserInputSystem::OnAxisEvent(int deviceInputID, float value) {
    for (int i = 0; i < UserInputID::kCount; ++i) {
        if (m_UserInputMappings[i].FindMapping(Device::GAMEPAD_AXIS, deviceInputID) == nullptr) continue;
        UserInput& input = m_UserInputs[i];
        ZV_ASSERT_MSG(input.GetType() == UserInputType::ABSOLUTEVALUE, u"GetType() == UserInputType::ABSOLUTEVALUE");
        input.absoluteValue = value;
        NotifyChanged(input);
    }
}

void UserInputSystem::OnPadEvent(int deviceInputID, const int32_t pair[2]) {
    for (int i = 0; i < UserInputID::kCount; ++i) {
        if (m_UserInputMappings[i].FindMapping(Device::GAMEPAD_PAD, deviceInputID) == nullptr) continue;
        UserInput& input = m_UserInputs[i];
        ZV_ASSERT_MSG(input.GetType() == UserInputType::PADVALUE, u"GetType() == UserInputType::PADVALUE");
        // Copied by element, because the pair is a local array of the callback and is gone after
        // the call.
        input.padValue[0] = pair[0];
        input.padValue[1] = pair[1];
        NotifyChanged(input);
    }
}

// The typing path, separate from the bindings: the key becomes a keyboard event for the main
// window, for example for text entry. The answer is false when there is no window or the key makes
// no event.
bool UserInputSystem::OnTypedKey(int keyID) {
    if (g_MainWindow == nullptr) return false;
    KeyboardEvent event;
    if (!MakeKeyboardEvent(keyID, g_DirectInput.IsAltDown(), g_DirectInput.IsCtrlDown(), g_DirectInput.IsShiftDown(),
                           event)) {
        return false;
    }
    return DispatchKeyboardEvent(*g_MainWindow, event);
}

// The window gets a pressed key before the bindings do. Its answer is not used, so a key taken by
// a window still changes the inputs bound to it.
void UserInputSystem::UpdateFunctor::OnKeyboardKey(int keyboard, int keyID, bool isDown) {
    if (isDown) OnTypedKey(keyID);
    OnKeyboardButton(keyboard, keyID, isDown);
}

// Bindings do not record which keyboard, mouse or gamepad an event came from. The asserts in these
// callbacks hold the index to 0, as a second device would be mixed up with the first.
void UserInputSystem::UpdateFunctor::OnKeyboardButton(int keyboard, int keyID, bool isDown) {
    ZV_ASSERT_MSG(keyboard == 0, u"iKeyboard == 0");
    system->OnButtonEvent(Device::KEYBOARD, keyID, isDown);
}

void UserInputSystem::UpdateFunctor::OnMouseButton(int mouse, int button, bool isDown) {
    ZV_ASSERT_MSG(mouse == 0, u"iMouse == 0");
    system->OnButtonEvent(Device::MOUSE_BUTTONS, button, isDown);
}

void UserInputSystem::UpdateFunctor::OnMouseAxis(int mouse, int axis, float delta) {
    ZV_ASSERT_MSG(mouse == 0, u"iMouse == 0");
    system->OnDeltaEvent(axis, delta);
}

void UserInputSystem::UpdateFunctor::OnGamePadButton(int gamePad, int button, bool isDown) {
    ZV_ASSERT_MSG(gamePad == 0, u"iGamePad == 0");
    system->OnButtonEvent(Device::GAMEPAD_BUTTONS, button, isDown);
}

void UserInputSystem::UpdateFunctor::OnGamePadAxis(int gamePad, int axis, float value) {
    ZV_ASSERT_MSG(gamePad == 0, u"iGamePad == 0");
    system->OnAxisEvent(axis, value);
}

void UserInputSystem::UpdateFunctor::OnGamePadPad(int, int pad, int32_t x, int32_t y) {
    // The order x, then y is the order in which OnPadEvent stores the two values.
    const int32_t pair[2] = {x, y};
    system->OnPadEvent(pad, pair);
}

// Buttons from this source use the same device value as those of UpdateFunctor, so one binding
// answers to both and the number alone decides. The controller's index is ignored, so all
// controllers act as one.
void UserInputSystem::InternalXInputUpdateCallback::OnButton(int, int button, bool isDown) {
    system->OnButtonEvent(Device::GAMEPAD_BUTTONS, button, isDown);
}

void UserInputSystem::InternalXInputUpdateCallback::OnAxis(int, int axis, float value) {
    system->OnAxisEvent(axis, value);
}

void UserInputSystem::InternalXInputUpdateCallback::OnPad(int, int dpad, int32_t x, int32_t y) {
    const int32_t pair[2] = {x, y};
    system->OnPadEvent(dpad, pair);
}

// Runs one round of polling; the handlers are called from inside it. Both callback objects live on
// the stack and are only good for the duration of the call they are passed to.
void UserInputSystem::Update() {
    UpdateFunctor functor(this);
    // The keyboard is polled first. Gamepad buttons handled afterwards compare their bindings with
    // the modifier state that DirectInput holds.
    g_DirectInput.Update(&functor);
    ++g_UserInputUpdateCount;
    InternalXInputUpdateCallback callback(this);
    if (g_Core != nullptr && g_Core->GetXInput() != nullptr) g_Core->GetXInput()->Update(&callback);
}

// ---------------------------------------------------------------------------------------------
// Key-binding file

namespace {

constexpr const Char* kMappingsFileName = u"mutinance.uimappings.dev.setting";
// The fewest bytes a "Mapping" object takes in any form, for the bound on an announced count.
constexpr int64_t kLeastMappingBytes = 8;

// Whether a binding names a control of the input: the device exists, its control lies in the
// device's range and the device gives values of the input's kind.
bool IsValidMapping(const UserInputSystem::UserInputMappings::MappingInfo& info, int userInputID) {
    using Device = UserInputSystem::Device;
    // Checked before anything else, since the switch below and Device::ToString only know the
    // listed devices.
    if (info.device < Device::Invalid || info.device >= Device::Count) return false;
    // A throwaway record is enough to learn the input's kind, because GetType looks at the id
    // only.
    UserInput probe;
    probe.m_ID = userInputID;
    const int type = probe.GetType();
    switch (info.device) {
        // An entry bound to no device is kept whatever its control number.
        case Device::Invalid: return true;
        // Besides the number range, each case ties the device to the kind of input. Without that,
        // a file that binds a mouse axis to CURSOR_BUTTON_0 would load, and the first mouse
        // movement would fail the assert in OnDeltaEvent.
        case Device::KEYBOARD: return info.deviceInputID >= 1 && info.deviceInputID <= 255 && type == UserInputType::ISDOWN;
        case Device::MOUSE_BUTTONS:
            return info.deviceInputID >= 0 && info.deviceInputID <= 2 && type == UserInputType::ISDOWN;
        case Device::MOUSE_AXIS:
            return info.deviceInputID >= 0 && info.deviceInputID <= 2 && type == UserInputType::DELTAVALUE;
        case Device::GAMEPAD_BUTTONS:
            return info.deviceInputID >= 0 && info.deviceInputID < 128 && type == UserInputType::ISDOWN;
        case Device::GAMEPAD_AXIS: return info.deviceInputID >= 0 && type == UserInputType::ABSOLUTEVALUE;
        case Device::GAMEPAD_PAD: return info.deviceInputID >= 0 && type == UserInputType::PADVALUE;
        default: return false;
    }
}

}  // namespace

// Sets wasRead before anything else. The caller uses it to tell a "Mapping" object that was
// present from one that was not, as the other fields look the same in both cases.
void UserInputSystem::UserInputMappings::MappingInfo::ReadContents(Archive& archive) {
    wasRead = true;
    Char name[256] = {};
    archive.ReadString(u"Device", name, 256);
    // Puts the end mark in by hand, so that the name comparison stays within the 256 characters.
    name[255] = 0;
    device = StringConvert::ToEnum(name, Device::Count, &Device::ToString, "UserInputSystem::Device");
    archive.ReadInt(u"DeviceInputID", deviceInputID);
    archive.ReadBool(u"isAltDown", isAltDown);
    archive.ReadBool(u"isCtrlDown", isCtrlDown);
    archive.ReadBool(u"isShiftDown", isShiftDown);
}

void UserInputSystem::UserInputMappings::MappingInfo::WriteContents(Archive& archive) {
    // A device outside the list is written as "Invalid", so the file only ever holds names that
    // Device::ToString gives. The keys below must match those of ReadContents.
    const Char* name = device >= Device::Invalid && device < Device::Count ? Device::ToString(device) : u"Invalid";
    archive.WriteString(u"Device", name, 256);
    archive.WriteInt(u"DeviceInputID", deviceInputID);
    archive.WriteBool(u"isAltDown", isAltDown);
    archive.WriteBool(u"isCtrlDown", isCtrlDown);
    archive.WriteBool(u"isShiftDown", isShiftDown);
}

// Replaces the list with the one from the file. Entries are read one after the other, so each
// announced entry has to be consumed even when it is not kept; otherwise the next read would start
// in the wrong place.
void UserInputSystem::UserInputMappings::ReadContents(Archive& archive) {
    int count = 0;
    archive.ReadInt(u"NumMappings", count);
    // Too high a count is reported but not cut down to kMaxMappings here. The loop reads the
    // surplus entries and the size test at its end leaves them out.
    if (count > kMaxMappings) {
        ZV_ERROR_AT(u"%s exceeds the maximum allowed. %d requested but only %d allowed. If a larger number is needed "
                    u"bug a programmer!\n",
                    u"NumMappings", count, kMaxMappings);
    }
    m_Mappings.Clear();
    // No count makes the reading go on past what the rest of the file could hold.
    const int64_t bound = archive.BytesLeft() / kLeastMappingBytes;
    // With 80 bytes left, at most 80 / 8 = 10 entries are tried. A negative count passes unchanged
    // and simply gives no entries.
    if (count > bound) count = static_cast<int>(bound);
    for (int i = 0; i < count; ++i) {
        MappingInfo info;
        archive.ReadObject(u"Mapping", info);
        // A "Mapping" that does not follow ends the list: the rest of the file is the next
        // input's.
        if (!info.wasRead) break;
        // Tested only after the whole entry was read, so dropping it does not disturb the entries
        // that follow. It depends on the userInputID set by the constructor of UserInputSystem.
        if (!IsValidMapping(info, userInputID)) {
            ZV_LOG(u"Binding %s:%d of %s dropped: no control of that input.\n",
                   info.device >= Device::Invalid && info.device < Device::Count ? Device::ToString(info.device)
                                                                                 : u"Invalid",
                   info.deviceInputID,
                   userInputID >= 0 && userInputID < UserInputID::kCount ? UserInputID::ToString(userInputID) : u"");
            continue;
        }
        // When there are too many entries, the first ones win. This differs from AddMapping, where
        // the newest replaces the last.
        if (m_Mappings.Size() < kMaxMappings) m_Mappings.Add(info);
    }
}

// The count goes first because reading needs it to know how many objects follow.
void UserInputSystem::UserInputMappings::WriteContents(Archive& archive) {
    int count = m_Mappings.Size();
    archive.WriteInt(u"NumMappings", count);
    for (int i = 0; i < count; ++i) archive.WriteObject(u"Mapping", m_Mappings[i]);
}

// Joins the versioned file to the binding lists of one system. The system is only pointed to, so
// it must outlive the archive; loading and saving use the archive as a local.
UserInputSystem::CustomVersionedFileArchive::CustomVersionedFileArchive(const Char* fileName, int versionNumber,
                                                                        UserInputSystem* system_)
    : VersionedFileArchive(fileName, versionNumber), system(system_) {}

// Names the inputs for which nothing is read from a file of the given version: two for versions
// below 1133, one for 1133 itself and none from 1134 on. An input added later needs a rule here if
// older files are to stay readable.
bool UserInputSystem::CustomVersionedFileArchive::IsSkipped(int id, int version) {
    if (version < 1133) return id == U::ActionPlanetUpgradeSmuggler || id == U::ActionPlanetCancelUpgradeSmuggler;
    if (version == 1133) return id == U::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD;
    return false;
}

void UserInputSystem::CustomVersionedFileArchive::ReadContents(Archive& archive, int version) {
    if (system == nullptr) return;
    // The lists follow each other in id order under the input's name, so the names and the order
    // of the ids are part of the file format. A skipped input keeps the bindings it had before
    // loading.
    for (int i = 0; i < UserInputID::kCount; ++i) {
        if (IsSkipped(i, version)) continue;
        archive.ReadObject(UserInputID::ToString(i), system->m_UserInputMappings[i]);
    }
}

void UserInputSystem::CustomVersionedFileArchive::WriteContents(Archive& archive) {
    if (system == nullptr) return;
    // Writes every input without exceptions, as a saved file always carries the current version.
    for (int i = 0; i < UserInputID::kCount; ++i) {
        archive.WriteObject(UserInputID::ToString(i), system->m_UserInputMappings[i]);
    }
}

// Joins the settings folder and the fixed file name. The returned pointer is the destination's
// buffer.
const Char* UserInputSystem::GetMappingsFileName(FixedString<256>& destination) const {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Setting);
    FileSystem::MakePath(destination.GetBuffer(), u"", folder.CStr(), kMappingsFileName, u"");
    return destination.CStr();
}

// Defaults should be in place before this call, as inputs that the file's version does not have
// keep their present bindings.
void UserInputSystem::LoadMappings() {
    FixedString<256> fileName;
    GetMappingsFileName(fileName);
    CustomVersionedFileArchive archive(fileName.CStr(), kMappingsFileVersion, this);
    archive.Load();
}

// Writes the bindings of all inputs, not just a changed one. OnButtonEvent calls it as soon as a
// captured control is stored.
void UserInputSystem::SaveMappings() {
    FixedString<256> fileName;
    GetMappingsFileName(fileName);
    CustomVersionedFileArchive archive(fileName.CStr(), kMappingsFileVersion, this);
    archive.Save();
    ZV_LOG(u"UI Mappings Saved: %s\n", fileName.CStr());
}

// The two keys must stay the same as in WriteContents, or saved amounts are not found again.
void ButtonPressAmount::ReadContents(Archive& archive) {
    archive.ReadFloat(u"smallAmount", smallAmount);
    archive.ReadFloat(u"largeAmount", largeAmount);
}

void ButtonPressAmount::WriteContents(Archive& archive) {
    archive.WriteFloat(u"smallAmount", smallAmount);
    archive.WriteFloat(u"largeAmount", largeAmount);
}

// ---------------------------------------------------------------------------------------------
// The input change handler

namespace {

// The user-action figure of the player statistics.
constexpr int kMiscStatUserActions = 47;

// Finds a setting by comparing its name with each key in turn. An unknown name asserts and gives
// -1, which both callers test before using it as an index.
int SettingIndex(const Char* key) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (StringLibrary::Compare(Settings::GetKeyName(i), key) == 0) return i;
    }
    ZV_ASSERT_MSG(false, u"false");
    return -1;
}

// Without settings, or with an unknown name, the answer is false, so callers get the "off"
// behaviour.
bool GetSetting(const Char* key) {
    const int index = SettingIndex(key);
    return g_Settings != nullptr && index >= 0 && g_Settings->GetBool(index);
}

void SetSetting(const Char* key, bool value) {
    const int index = SettingIndex(key);
    if (g_Settings != nullptr && index >= 0) g_Settings->SetBool(index, value);
}

// A game object alone is not enough; the game must also have started.
bool IsInGame() { return g_Game != nullptr && g_Game->IsGameStarted(); }

// The line is dropped without notice when there is no chat window.
void ShowChatLine(const Char* text) {
    if (IHUDChatWindow* chat = GetHUDChatWindow()) chat->AddTextLine(text);
}

// Inverts the toggle and tells the player: the first text when it is now on, the second when off.
void ToggleAndTell(BoolDebugMenuItem& toggle, const Char* whenOn, const Char* whenOff) {
    // Inverted first, so that the text describes the new state.
    toggle.value = !toggle.value;
    ShowChatLine(toggle.value ? whenOn : whenOff);
}

// Finds the toggle by its label in the menu, so the names passed in must match the labels exactly.
// Without a game, a menu or a matching label nothing happens.
void ActivateGameDebugToggle(const Char* name) {
    GameDebugMenu* menu = g_Game != nullptr ? g_Game->GetDebugMenu() : nullptr;
    if (BoolDebugMenuItem* toggle = menu != nullptr ? menu->FindToggle(name) : nullptr) toggle->Activate(true);
}

void ToggleHUD() {
    if (g_HUD == nullptr) return;
    // The new state is worked out once and used for everything below.
    const bool shown = !g_HUD->IsVisible();
    g_HUD->SetVisible(shown);
    // With this debug option on, the renderer item and the three settings take the HUD's new state
    // rather than being inverted on their own. They therefore end up equal to the HUD whatever
    // they were before, and one key gives a clear picture.
    if (g_DebugMenu != nullptr && g_DebugMenu->GetBool(DebugMenu::EnableScreenshotToggleWhenHUDDisabled)) {
        g_DebugMenu->GetItemInfo(DebugMenu::ShowMoveToRenderer).value.SetBool(shown);
        SetSetting(u"ShowGravWell", shown);
        SetSetting(u"ShowConnections", shown);
        SetSetting(u"ShowInfoCards", shown);
    }
}

void TakeHighResScreenShot() {
    const std::u16string path = g_CameraSystem.GetCamera(0).TakeHighResScreenShot();
    // The name the screenshot was saved under, without its folder and extension (the counter
    // has already moved on to the next name to try).
    const size_t slash = path.find_last_of(u"/\\");
    // For example, "shots/Name_0012.png" becomes "Name_0012.png" and then "Name_0012". A path
    // without a slash is used whole, and a name without a dot keeps its full length.
    std::u16string file = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.rfind(u'.');
    if (dot != std::u16string::npos) file.resize(dot);
    // The text id doubles as the fallback: until the string system has started, the id itself is
    // shown.
    const Char* text = u"IDS_NOTIFY_SCREENSHOT_TAKEN";
    if (g_StringSystem != nullptr && g_StringSystem->HasStartedUp()) text = g_StringSystem->GetString(text);
    // The string table's text is a template, never a format.
    FixedString<512> line;
    FormatTextSafely(line, text, {file.c_str()});
    ShowChatLine(line.CStr());
}

// The ids the handler passes to the user action system.
bool IsDispatchedAction(int id) {
    // Ids outside 18 to 357 are refused, as are the eight listed ones inside that range: 251 is
    // passed on, 252 is not. These are plain numbers, so inserting an id into UserInputID shifts
    // what they refer to, and this list must then be adjusted.
    if (id < 18 || id > 357) return false;
    switch (id) {
        case 119:
        case 252:
        case 253:
        case 254:
        case 261:
        case 262:
        case 263:
        case 267: return false;
        default: return true;
    }
}

// The handled release actions of step one; the answer is -1 for an input that has none here.
int HandleRelease(int id) {
    using U = UserInputID;
    // Answers 1 when the release was taken, 0 when the input is known here but could not act, and
    // -1 when it has no action here. The caller only distinguishes 1 from the rest.
    switch (id) {
        case U::TOGGLE_FULLSCREEN:
            if (g_Core != nullptr) g_Core->ToggleFullScreen();
            return 1;
        case U::ToggleHUD:
            // Outside a running game the release is not taken, so other inputs on the same key
            // still get their turn.
            if (!IsInGame()) return 0;
            ToggleHUD();
            return 1;
        case U::ToggleQuickNPCWindow:
            if (!IsInGame()) return 0;
            SetSetting(u"ShowQuickNPCWindow", !GetSetting(u"ShowQuickNPCWindow"));
            return 1;
        case U::TakeScreenShot:
            if (D3D9* device = GetD3D9()) device->RequestScreenShot();
            return 1;
        case U::TakeHighResScreenShot: TakeHighResScreenShot(); return 1;
        case U::DEBUGMENU_TOGGLEOPENCLOSE:
            // The release counts as taken even when there is no menu to show, so it does not reach
            // another input on the same key.
            if (g_DebugMenu != nullptr) g_DebugMenu->ToggleShown();
            return 1;
        case U::ToggleDebugMenu:
            if (GameDebugMenu* menu = g_Game != nullptr ? g_Game->GetDebugMenu() : nullptr) menu->shown = !menu->shown;
            return 1;
        case U::DEBUG_TOGGLE_DISABLEMINIMUMDISTANCETOTARGET:
            // The toggle says that the distance is disabled, so its "on" text reads OFF. The same
            // reversal applies to the AI and fog of war toggles below.
            ToggleAndTell(GetMinDistanceDisabledToggle(), u"MinDistTarget: OFF", u"MinDistTarget: ON");
            return 1;
        case U::DEBUG_ATTEMPT_SINGLESTEP:
            if (g_Game != nullptr) g_Game->RequestSingleStep();
            return 1;
        case U::DebugToggleProfiler: ActivateGameDebugToggle(u"Show Profiler"); return 1;
        case U::DebugToggleEntityState: ActivateGameDebugToggle(u"Show Entity Internals"); return 1;
        case U::DebugToggleEntityIDs: ActivateGameDebugToggle(u"Show Entity IDs"); return 1;
        case U::DEBUG_TOGGLEPLAYERAI: ToggleAndTell(GetAIDisabledToggle(), u"Player AI: OFF", u"Player AI: ON"); return 1;
        case U::DEBUG_IGNORESENSORS:
            ToggleAndTell(GetAllEntitiesVisibleToggle(), u"Fog of War: OFF", u"Fog of War: ON");
            return 1;
        default: break;
    }
    // Comes after the switch, so an input with its own case above never reaches the action system.
    // Without that system the answer is 0.
    if (IsDispatchedAction(id)) {
        return g_UserActionSystem != nullptr && g_UserActionSystem->HandleInputAction(id, true) ? 1 : 0;
    }
    return -1;
}

// The logical cursor button of a mouse button input.
int LogicalButton(int id) {
    // Swapping exchanges the first two buttons only: CURSOR_BUTTON_0 becomes 1 and CURSOR_BUTTON_1
    // becomes 0, while the third stays 2. The setting is read on each event, so a change takes
    // effect at once.
    const bool swapped = GetSetting(u"AreMouseButtonsSwapped");
    switch (id) {
        case UserInputID::CURSOR_BUTTON_0: return swapped ? 1 : 0;
        case UserInputID::CURSOR_BUTTON_1: return swapped ? 0 : 1;
        default: return 2;
    }
}

void ScrollWheel(float delta) {
    const Point cursor = WindowServices::GetCursorPosition();
    // The windows are asked first, so scrolling a list does not also zoom the camera.
    if (g_MainWindow != nullptr && g_MainWindow->DispatchCursorEvent(CursorEventKind::ScrollWheelMoved,
                                                                      u"ScrollWheelMoved", &cursor, nullptr, &delta)) {
        return;
    }
    // The camera gets just the direction; the amount of the movement matters to the windows only.
    g_CameraSystem.GetCameraController(0).Zoom(delta > 0.0f);
}

// The debug value menu's step of one of its four keys.
int DebugMenuAction(int id) {
    // The value -1 means that the id is not one of the menu's keys, and the caller tests for it
    // with action >= 0.
    switch (id) {
        case UserInputID::DEBUGMENU_INCREMENTITEM: return DebugMenu::Increase;
        case UserInputID::DEBUGMENU_DECREMENTITEM: return DebugMenu::Decrease;
        case UserInputID::DEBUGMENU_NEXT: return DebugMenu::Next;
        case UserInputID::DEBUGMENU_PREV: return DebugMenu::Previous;
        default: return -1;
    }
}

}  // namespace

// Handles one change in four steps: release actions, inputs with their own treatment, the debug
// menu, and the player's statistics. The answer goes back through NotifyChanged, where true keeps
// a button event from inputs with higher ids.
bool UserInputSystem::OnUserInputChanged(UserInput& input) {
    const int id = input.m_ID;
    // The kind is tested before isDown, since movements have no up or down and must never count as
    // a release.
    const bool isRelease = input.GetType() == UserInputType::ISDOWN && !input.isDown;
    bool handled = false;
    if (isRelease) handled = HandleRelease(id) == 1;
    switch (id) {
        case UserInputID::CURSOR_MOVE_X:
            UserInterface::RotateCameraByCursorX(input.deltaValue);
            handled = true;
            break;
        case UserInputID::CURSOR_MOVE_Y:
            UserInterface::RotateCameraByCursorY(input.deltaValue);
            handled = true;
            break;
        case UserInputID::CURSOR_BUTTON_0:
        case UserInputID::CURSOR_BUTTON_1:
        case UserInputID::CURSOR_BUTTON_2:
            // Cursor buttons need both edges, because the game is told of the press and of the
            // release separately. They count as taken even without a game.
            if (g_Game != nullptr) {
                if (input.isDown) {
                    g_Game->OnCursorDown(LogicalButton(id));
                } else {
                    g_Game->OnCursorUp(LogicalButton(id));
                }
            }
            handled = true;
            break;
        case UserInputID::SCROLLWHEEL:
            ScrollWheel(input.deltaValue);
            handled = true;
            break;
        case UserInputID::ActionToggleVoiceChat:
            // No voice chat on this platform: the key is taken all the same.
            handled = true;
            break;
        default: break;
    }
    // The menu's keys are taken only while it is shown. It is told of presses and releases alike,
    // with the state passed along.
    if (const int action = DebugMenuAction(id); action >= 0 && g_DebugMenu != nullptr && g_DebugMenu->IsShown()) {
        g_DebugMenu->OnInputChanged(static_cast<DebugMenu::Action>(action), input.isDown);
        handled = true;
    }
    // Counts one user action for each release that was taken. Presses, mouse movement and the
    // wheel are left out, so a click adds 1 and not 2.
    if (handled && isRelease && IsInGame()) {
        if (IPlayer* player = UserActionSupport::GetActiveIPlayer()) {
            player->GetStats().AddMiscStatForPlayer(kMiscStatUserActions, 1.0f);
        }
    }
    return handled;
}

}  // namespace Zorv
