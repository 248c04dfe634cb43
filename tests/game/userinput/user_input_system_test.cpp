// The user input table, its bindings with the default set, the per-frame update from scripted
// device events and the key-binding file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/directx/xinput.h"
#include "engine/window/focus_window.h"
#include "engine/window/main_window.h"
#include "engine/window/text_entry.h"
#include "game/userinput/user_input_system.h"
#include "support/archive_files.h"
#include "support/headless_game.h"
#include "support/memory_clipboard.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv {
namespace {

using Testing::HeadlessGame;
using Testing::ReportRecorder;
using Testing::ScriptedInput;
using Device = UserInputSystem::Device;
using U = UserInputID;

// Checks user input from the id table through bindings and the per-frame update to the saved
// key-binding text. Events scripted on ScriptedInput become input changes when Update runs, and
// RecordingHandler keeps what was handed on. The file tests write text into the headless game's
// folder, load it and compare the binding lists. The update count, key states and pad source are
// global, so tests compare against a count taken beforehand and put the rest back. Str turns a
// null name into visible text, so a wrong null shows up as a failed comparison.
std::u16string Str(const Char* text) { return text == nullptr ? u"<null>" : std::u16string(text); }

TEST(UserInputTable, NamesDisplayIdsAndKinds) {
    ReportRecorder reports;
    EXPECT_EQ(Str(U::ToString(-1)), u"Invalid");
    EXPECT_EQ(Str(U::ToString(0)), u"CURSOR_MOVE_X");
    EXPECT_EQ(Str(U::ToString(316)), u"LeftClickActionGridButton00");
    // Button00 is 316 and Button01 is 321, so a step of one in the last digit is a step of five
    // ids.
    EXPECT_EQ(Str(U::ToString(321)), u"LeftClickActionGridButton01");
    EXPECT_EQ(Str(U::ToString(335)), u"RightClickActionGridButton41");
    EXPECT_EQ(Str(U::ToString(372)), u"DebugNextMusicTrack");
    // The lookups so far, -1 included, must raise no assert. The next one, 373, is one past the
    // last id and gives null with one assert.
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(U::ToString(373), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);

    for (int id : {-1, 0, 11, 23, 24, 359, 372, 373}) EXPECT_EQ(U::GetUIMappingNameID(id), nullptr) << id;
    for (int id = 0; id < U::kCount; ++id) {
        // Ids 0 to 11, 23, 24 and those from 359 up have no display name. The edges of the named
        // range, 12 and 358, are spelled out below.
        const bool none = id <= 11 || id == 23 || id == 24 || id >= 359;
        EXPECT_EQ(U::GetUIMappingNameID(id) == nullptr, none) << id;
    }
    EXPECT_EQ(Str(U::GetUIMappingNameID(12)), u"IDS_UIMAPPINGNAME_TOGGLE_FULLSCREEN");
    EXPECT_EQ(Str(U::GetUIMappingNameID(358)), u"IDS_UIMAPPINGNAME_VOICECHAT");
    // Display ids have to be compared as literal text, because they do not follow from the input's
    // name alone: this one ends in MODULE, while the matching upgrade input ends in MODULES.
    EXPECT_EQ(Str(U::GetUIMappingNameID(U::ActionPlanetCancelUpgradeCivilianModules)),
              u"IDS_UIMAPPINGNAME_PLANETCANCELUPGRADECIVILIANMODULE");
    EXPECT_EQ(Str(U::GetUIMappingNameID(U::ActionPlanetUpgradeCivilianModules)),
              u"IDS_UIMAPPINGNAME_PLANETUPGRADECIVILIANMODULES");
    EXPECT_EQ(Str(U::GetUIMappingNameID(U::RightClickActionGridButton10)),
              u"IDS_UIMAPPINGNAME_RIGHTCLICKACTIONGRIDBUTTON10");

    // Every name is told apart, so the key-binding file's labels are unique.
    std::set<std::u16string> names;
    for (int id = 0; id < U::kCount; ++id) names.insert(U::ToString(id));
    // A set drops duplicates, so the full count is reached only if no two ids share a name.
    EXPECT_EQ(names.size(), 373u);

    UserInputSystem system;
    for (int id = 0; id < U::kCount; ++id) {
        const UserInput& input = system.m_UserInputs[id];
        EXPECT_EQ(input.m_ID, id);
        EXPECT_FALSE(input.isDown);
        EXPECT_EQ(input.deltaValue, 0.0f);
        // Ids 0, 1 and 5 are the two cursor axes and the scroll wheel, which carry a delta. The
        // other ids carry a held flag.
        EXPECT_EQ(input.GetType(), id == 0 || id == 1 || id == 5 ? UserInputType::DELTAVALUE : UserInputType::ISDOWN)
            << id;
        EXPECT_TRUE(system.m_UserInputMappings[id].m_Mappings.IsEmpty());
    }
    EXPECT_EQ(system.m_UserInputIDBeingMapped, -1);
    EXPECT_EQ(UserInput().GetType(), UserInputType::ISDOWN);
    EXPECT_EQ(g_UserInputSystem.m_UserInputs[372].m_ID, 372);
    // A held flag read from an axis is reported and given all the same.
    system.m_UserInputs[U::SCROLLWHEEL].isDown = true;
    EXPECT_TRUE(system.m_UserInputs[U::SCROLLWHEEL].GetIsDown());
    EXPECT_EQ(reports.CountAsserts(u"GetType() == UserInputType::ISDOWN"), 1);
}

TEST(InputMappings, DefaultBindings) {
    UserInputSystem system;
    // A binding put in before the defaults. It must be gone afterwards, as the loop below accepts
    // no gamepad device.
    system.m_UserInputMappings[U::ActionSellMetal].AddMapping(Device::GAMEPAD_BUTTONS, 3, false, false, false);
    system.SetDefaultMappings();
    int inputs = 0, bindings = 0;
    // The index is a bit mask: 1 for Alt, 2 for Ctrl and 4 for Shift. Ctrl with Shift is therefore
    // counted in slot 6.
    int byModifiers[8] = {};
    for (int id = 0; id < U::kCount; ++id) {
        const auto& list = system.m_UserInputMappings[id].m_Mappings;
        if (list.IsEmpty()) continue;
        ++inputs;
        bindings += list.Size();
        for (int i = 0; i < list.Size(); ++i) {
            const auto& m = list[i];
            EXPECT_TRUE(m.device == Device::KEYBOARD || m.device == Device::MOUSE_AXIS ||
                        m.device == Device::MOUSE_BUTTONS)
                << id;
            if (m.device == Device::KEYBOARD) {
                EXPECT_GE(m.deviceInputID, 1);
                EXPECT_LE(m.deviceInputID, 255);
                ++byModifiers[(m.isAltDown ? 1 : 0) | (m.isCtrlDown ? 2 : 0) | (m.isShiftDown ? 4 : 0)];
            }
        }
        // The overlay inputs have two bindings each, which fills their lists. The other bound
        // inputs have one.
        const bool overlay = id >= U::ShowAllBars && id <= U::ShowPlanetConnections;
        EXPECT_EQ(list.Size(), overlay ? 2 : 1) << id;
    }
    EXPECT_EQ(inputs, 130);
    // Six more bindings than inputs, which are the second bindings of the overlay range.
    EXPECT_EQ(bindings, 136);
    // The five keyboard counts add up to 73 + 16 + 25 + 5 + 11 = 130. That leaves six of the 136
    // bindings for the mouse and for the modifier mixes not counted here.
    EXPECT_EQ(byModifiers[0], 61 + 12);
    EXPECT_EQ(byModifiers[1], 16);
    EXPECT_EQ(byModifiers[2], 25);
    EXPECT_EQ(byModifiers[4], 5);
    EXPECT_EQ(byModifiers[6], 11);
    const auto* wheel = system.m_UserInputMappings[U::SCROLLWHEEL].FindMapping(Device::MOUSE_AXIS, 2);
    ASSERT_NE(wheel, nullptr);
    const auto& map = system.m_UserInputMappings[U::ActionMapHotKeyGroup3].m_Mappings[0];
    const auto& select = system.m_UserInputMappings[U::ActionSelectHotKeyGroup3].m_Mappings[0];
    // Both inputs may share a key because a press must match the binding's modifiers: with Ctrl it
    // reaches the map input, without Ctrl the select input.
    EXPECT_EQ(map.deviceInputID, select.deviceInputID);
    EXPECT_TRUE(map.isCtrlDown);
    EXPECT_FALSE(select.isCtrlDown);
}

TEST(InputMappings, AddFindAndText) {
    ScriptedInput input;  // the keyboard whose key names the texts use
    UserInputSystem system;
    auto& list = system.m_UserInputMappings[U::ActionRetreat];
    list.AddMapping(Device::KEYBOARD, 0x13, false, true, true);
    list.AddMapping(Device::KEYBOARD, 0x14, false, false, false);
    // A list holds two bindings. Once it is full, a new one takes the place of the last, so 0x15
    // replaces 0x14 and 0x13 stays.
    list.AddMapping(Device::KEYBOARD, 0x15, true, false, false);
    ASSERT_EQ(list.m_Mappings.Size(), 2);
    EXPECT_EQ(list.m_Mappings[0].deviceInputID, 0x13);
    EXPECT_EQ(list.m_Mappings[1].deviceInputID, 0x15);
    EXPECT_EQ(list.FindMapping(Device::KEYBOARD, 0x14), nullptr);
    // Found whatever its modifiers; of two alike the first.
    EXPECT_EQ(list.FindMapping(Device::KEYBOARD, 0x13), &list.m_Mappings[0]);
    EXPECT_EQ(list.FindMapping(Device::MOUSE_BUTTONS, 0x13), nullptr);
    auto& twice = system.m_UserInputMappings[U::ActionPing].m_Mappings;
    system.m_UserInputMappings[U::ActionPing].AddMapping(Device::KEYBOARD, 7, true, false, false);
    // The same key with other modifiers is kept as a binding of its own and not merged with the
    // first.
    system.m_UserInputMappings[U::ActionPing].AddMapping(Device::KEYBOARD, 7, false, false, false);
    EXPECT_EQ(system.m_UserInputMappings[U::ActionPing].FindMapping(Device::KEYBOARD, 7), &twice[0]);

    FixedString<256> text;
    const struct {
        int id;
        std::u16string text;
    } cases[] = {
        {U::ActionRetreat, u"Ctrl+Shift+Key13, Alt+Key15"},
        {U::CURSOR_BUTTON_1, u"MOUSE_BUTTONS:1"},
        {U::ActionTogglePaused, u""},
    };
    system.m_UserInputMappings[U::CURSOR_BUTTON_1].AddMapping(Device::MOUSE_BUTTONS, 1, false, false, false);
    // One buffer serves all cases, so each call must replace the earlier text. The unbound input
    // comes last and must give an empty text, not the mouse button's. Keys appear by name with
    // their modifiers, other devices as device and index.
    for (const auto& c : cases) EXPECT_EQ(std::u16string(system.GetMappingsText(text, c.id)), c.text) << c.id;
    system.ClearMappings(U::ActionRetreat);
    EXPECT_TRUE(list.m_Mappings.IsEmpty());
    system.m_UserInputMappings[U::ActionRetreat].AddMapping(Device::Invalid, 5, false, false, false);
    EXPECT_EQ(std::u16string(system.GetMappingsText(text, U::ActionRetreat)), u"Invalid:5");

    ReportRecorder reports;
    // The last device is 5, so 6 is the first value outside the table. It gives null and one
    // assert.
    EXPECT_EQ(Device::ToString(6), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(Str(Device::ToString(5)), u"GAMEPAD_PAD");
}

// Records every change handed on, with the update count at the time; reports the listed
// inputs as handled.
class RecordingHandler : public UserInputChangeHandler {
public:
    // The result tells the system whether to stop: true keeps the change from the later inputs
    // bound to the same key. The held flag is copied only from inputs of the ISDOWN kind, and a
    // delta input is recorded as not down.
    bool OnUserInputChanged(UserInput& input) override {
        changes.push_back({input.m_ID, input.GetType() == UserInputType::ISDOWN ? input.isDown : false,
                           input.deltaValue, g_UserInputUpdateCount});
        return handled.count(input.m_ID) != 0;
    }
    // Holds copies of the values, because the input handed in belongs to the system and changes
    // again with later events.
    struct Change {
        int id;
        bool isDown;
        float delta;
        int updateCount;
    };
    // Keeps the order of arrival and any repeats, so a press and release of one input shows as the
    // same id twice.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Change& c : changes) ids.push_back(c.id);
        return ids;
    }
    std::vector<Change> changes;
    std::set<int> handled;
};

class InputUpdate : public testing::Test {
protected:
    // The body runs once all members exist, so the handler can be handed over although it is
    // declared last.
    InputUpdate() { system.SetChangeHandler(&handler); }
    // Adds to the input's list without clearing it. With the flags left out, the binding asks for
    // a press with no modifier held.
    void Bind(int id, int key, bool alt = false, bool ctrl = false, bool shift = false) {
        system.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, key, alt, ctrl, shift);
    }

    // Declared first so that the headless game is up before the scripted devices and the system
    // are built, and goes away after them.
    HeadlessGame game;
    ScriptedInput input;
    UserInputSystem system;
    RecordingHandler handler;
};

constexpr int kKeyA = 0x1E;
constexpr int kKeyB = 0x30;

TEST_F(InputUpdate, ASharedKeyReachesTheLowerIdFirstAndAHandledPressStopsThere) {
    // ActionRetreat is bound first on purpose. ActionTogglePaused still hears the key first, so
    // the order comes from the ids and not from the time of binding.
    Bind(U::ActionRetreat, kKeyA);
    Bind(U::ActionTogglePaused, kKeyA);
    input.Press(kKeyA);
    system.Update();
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionTogglePaused, U::ActionRetreat}));

    handler.changes.clear();
    input.Release(kKeyA);
    system.Update();
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionTogglePaused, U::ActionRetreat}));

    handler.changes.clear();
    // From here the first input reports the press as handled. The walk over the inputs ends there,
    // and ActionRetreat is neither told nor marked as down.
    handler.handled = {U::ActionTogglePaused};
    input.Press(kKeyA);
    system.Update();
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionTogglePaused}));
    EXPECT_FALSE(system.m_UserInputs[U::ActionRetreat].isDown);
    // The release stops at the first input too; the second, never pressed, would not change.
    handler.changes.clear();
    handler.handled.clear();
    input.Release(kKeyA);
    system.Update();
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionTogglePaused}));
}

// A dialog under the main window with a focused text entry: the keys typed on the keyboard
// reach the entry as characters (Shift applied) and editing keys, and the bound inputs still
// see every key.
TEST_F(InputUpdate, KeysTypedOnTheKeyboardReachTheFocusedEntryAndTheBoundInputsStillSeeThem) {
    struct Dialog : FocusWindow, Window {
        // The dialog is both the focus keeper and the window. SetOwner links the two halves of the
        // same object.
        Dialog() : Window(u"Dialog") { SetOwner(this); }
    };
    ASSERT_NE(g_MainWindow, nullptr);
    Window& top = g_MainWindow->GetProxyTopLevelChild();
    Dialog dialog;
    TextEntry entry(u"Entry");
    dialog.AddChild(&entry);
    top.AddChild(&dialog);
    dialog.SetArea({0, 0, 400, 100});
    entry.SetArea({0, 0, 400, 20});
    // The entry has the focus without a click. The rest of the test depends on it, since typed
    // keys go to the focused entry.
    ASSERT_EQ(dialog.GetFocused(), &entry);
    // Takes the place of the system clipboard, so the paste below has a known text.
    Testing::MemoryClipboard clipboard;
    clipboard.Put(u"XY");
    Bind(U::ActionRetreat, kKeyA);

    ASSERT_TRUE(input.Type(u"Hi, al! \"A\" 42?"));
    system.Update();
    EXPECT_EQ(std::u16string(entry.GetText()), u"Hi, al! \"A\" 42?");
    // The letter a's key is bound: the input saw its press and release (the press with Shift
    // held was none of its; the user action system refuses a key's action while a window of
    // the game takes typed text).
    int retreatChanges = 0;
    for (const RecordingHandler::Change& change : handler.changes) retreatChanges += change.id == U::ActionRetreat ? 1 : 0;
    EXPECT_EQ(retreatChanges, 2);

    // Editing keys: Backspace, Home, Delete, End, the arrows; Ctrl+V pastes.
    constexpr int kBackspace = 0x0E, kHome = 0xC7, kDelete = 0xD3, kEnd = 0xCF, kLeft = 0xCB, kKeyV = 0x2F;
    // Backspace takes the final question mark, Home and Delete take the H, and End with Left puts
    // the caret before the 2. The paste then goes in between the 4 and the 2.
    for (int key : {kBackspace, kHome, kDelete, kEnd, kLeft}) input.Tap(key);
    input.Press(DirectInput::kLeftControl);
    input.Tap(kKeyV);
    input.Release(DirectInput::kLeftControl);
    system.Update();
    EXPECT_EQ(std::u16string(entry.GetText()), u"i, al! \"A\" 4XY2");
    // The text now has 15 characters and the caret sits after the pasted Y, with only the 2 behind
    // it.
    EXPECT_EQ(entry.caretPosition, 14);

    // A hidden dialog takes no keys.
    dialog.SetVisible(false);
    input.Type(u"zz");
    system.Update();
    EXPECT_EQ(std::u16string(entry.GetText()), u"i, al! \"A\" 4XY2");
    // The dialog and the entry are locals, while the main window outlives this test. They are
    // taken out of the window tree before they are destroyed, so that no parent keeps a pointer to
    // them.
    top.RemoveChild(&dialog);
    dialog.RemoveChild(&entry);
}

TEST_F(InputUpdate, ModifiersMustMatchOnPressButAReleaseAlwaysPasses) {
    Bind(U::ActionBuyMetal, kKeyA, false, true, false);
    // The same key bound with and without Ctrl, so a single press can match only one of the two
    // inputs.
    Bind(U::ActionSellMetal, kKeyA);
    input.Press(DirectInput::kLeftControl);
    input.Press(kKeyA);
    system.Update();
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionBuyMetal}));
    // Ctrl let go before the key: the release still reaches the input pressed with it.
    handler.changes.clear();
    // Ctrl goes up first, so at the key's release the modifiers fit ActionSellMetal and no longer
    // ActionBuyMetal. If releases had to match too, ActionBuyMetal would stay down.
    // ActionSellMetal hears nothing because it was never pressed.
    input.Release(DirectInput::kLeftControl);
    input.Release(kKeyA);
    system.Update();
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionBuyMetal}));
    EXPECT_FALSE(system.m_UserInputs[U::ActionBuyMetal].isDown);

    handler.changes.clear();
    // A tap is a press and a release within one update. Both are handed on, so the input appears
    // twice and neither is lost.
    input.Tap(kKeyA);
    system.Update();
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionSellMetal, U::ActionSellMetal}));
}

TEST_F(InputUpdate, OnlyTheModifierFreeInputsFireWithShift) {
    std::vector<int> fired;
    for (int id = 0; id < U::kCount; ++id) {
        // These three carry a delta and not a held flag, so a key press is no fitting test for
        // them.
        if (id == U::CURSOR_MOVE_X || id == U::CURSOR_MOVE_Y || id == U::SCROLLWHEEL) continue;
        // A new system and handler for each id, so the only binding present is the one under test.
        UserInputSystem one;
        RecordingHandler seen;
        one.SetChangeHandler(&seen);
        one.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, kKeyB, false, false, false);
        // The modifiers come from the keyboard state and not from the event, so Shift is set
        // before the direct call. The state is global and is cleared right after, before the next
        // id.
        g_DirectInput.SetKeyState(DirectInput::kRightShift, true);
        one.OnButtonEvent(Device::KEYBOARD, kKeyB, true);
        g_DirectInput.SetKeyState(DirectInput::kRightShift, false);
        if (!seen.changes.empty()) fired.push_back(id);
    }
    std::vector<int> expected = {U::CURSOR_BUTTON_0, U::CURSOR_BUTTON_1, U::CURSOR_BUTTON_2,
                                 U::ACTION_CAPITALSHIP_ATTACK, U::ACTION_CAPITALSHIP_MOVE, U::ACTION_CAPITALSHIP_STOP};
    for (int i = 0; i < 5; ++i) expected.push_back(U::ACTION_CAPITALSHIP_ABILITY_0 + i);
    for (int i = 0; i < 10; ++i) expected.push_back(U::ActionSelectHotKeyGroup0 + i);
    // The fired ids were gathered in rising order, so the list of 21 expected ids is sorted before
    // the two are compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fired, expected);
}

TEST_F(InputUpdate, AnAwaitedBindingTakesTheNextReleaseAndSavesTheFile) {
    Bind(U::ActionTogglePaused, kKeyA);
    // An id in this field means that the system waits for a key for that input; -1 means that it
    // waits for none.
    system.m_UserInputIDBeingMapped = U::ActionRetreat;
    ReportRecorder reports;
    input.Press(kKeyA);
    system.Update();
    // The press fires the key's current input.
    EXPECT_EQ(handler.Ids(), (std::vector<int>{U::ActionTogglePaused}));
    EXPECT_EQ(system.m_UserInputIDBeingMapped, U::ActionRetreat);
    handler.changes.clear();
    // The modifiers held at the release go with the binding.
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    input.Release(kKeyA);
    system.Update();
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    EXPECT_TRUE(handler.changes.empty());
    // The release was used up by the new binding. The input that the press had fired is not told
    // of it, so its held flag stays set.
    EXPECT_TRUE(system.m_UserInputs[U::ActionTogglePaused].isDown);
    EXPECT_EQ(system.m_UserInputIDBeingMapped, -1);
    const auto* bound = system.m_UserInputMappings[U::ActionRetreat].FindMapping(Device::KEYBOARD, kKeyA);
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->isShiftDown);
    EXPECT_FALSE(bound->isCtrlDown);
    FixedString<256> path;
    system.GetMappingsFileName(path);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"UI Mappings Saved: " + std::u16string(path.CStr()) + u"\n"), 1);
    // A separate system starts with empty lists, so the binding it finds must have come from the
    // saved file.
    UserInputSystem reread;
    reread.LoadMappings();
    EXPECT_NE(reread.m_UserInputMappings[U::ActionRetreat].FindMapping(Device::KEYBOARD, kKeyA), nullptr);
}

// One pad whose button 0 is held from the first read on.
class PadSource : public Platform::XInputSource {
public:
    // Only pad 0 fills in a state. The others answer as not connected, so the update sees exactly
    // one pad.
    uint32_t GetState(uint32_t pad, Platform::XINPUT_STATE& state) override {
        if (pad != 0) return Platform::ERROR_DEVICE_NOT_CONNECTED;
        state.dwPacketNumber = 1;
        state.Gamepad.wButtons = 0x1000;  // A
        return Platform::kInputOk;
    }
};

TEST_F(InputUpdate, TheCountGrowsAfterTheMouseAndKeysAndBeforeThePads) {
    system.m_UserInputMappings[U::CURSOR_MOVE_Y].AddMapping(Device::MOUSE_AXIS, 1, false, false, false);
    system.m_UserInputMappings[U::CURSOR_BUTTON_0].AddMapping(Device::MOUSE_BUTTONS, 0, false, false, false);
    Bind(U::ActionPing, kKeyA);
    PadSource pads;
    // The pad source is a local handed over by address. It is replaced by null straight after the
    // update, before it goes out of scope.
    Platform::SetXInputSource(&pads);
    ASSERT_NE(g_Core->GetXInput(), nullptr);
    const int firstButton = g_Core->GetXInput()->GetButtonCount() > 0 ? 0 : -1;
    ASSERT_EQ(firstButton, 0);
    // Whichever button index the pad layer gives "A", bind every index to a hot-key group.
    for (int i = 0; i < 10; ++i) {
        system.m_UserInputMappings[U::ActionSelectHotKeyGroup0 + i].AddMapping(Device::GAMEPAD_BUTTONS, i, false,
                                                                               false, false);
    }
    // The count is global and may already have grown in other tests, so the checks compare with
    // this value and not with zero.
    const int before = g_UserInputUpdateCount;
    // The mouse is scripted before the key, yet the key's change arrives first. Update goes by
    // device, not by the order of the events: keyboard, mouse axes, mouse buttons, then pads.
    input.MouseMove(1, -7);
    input.MouseButton(0, true);
    input.Press(kKeyA);
    system.Update();
    Platform::SetXInputSource(nullptr);
    // The core is shared beyond this local source, so the pad it saw is marked as gone again.
    g_Core->GetXInput()->SetConnected(0, false);

    ASSERT_EQ(handler.changes.size(), 4u);
    EXPECT_EQ(handler.changes[0].id, U::ActionPing);
    EXPECT_EQ(handler.changes[0].updateCount, before);
    EXPECT_EQ(handler.changes[1].id, U::CURSOR_MOVE_Y);
    EXPECT_EQ(handler.changes[1].delta, -7.0f);
    EXPECT_EQ(handler.changes[1].updateCount, before);
    EXPECT_EQ(handler.changes[2].id, U::CURSOR_BUTTON_0);
    EXPECT_EQ(handler.changes[2].updateCount, before);
    EXPECT_GE(handler.changes[3].id, U::ActionSelectHotKeyGroup0);
    EXPECT_LE(handler.changes[3].id, U::ActionSelectHotKeyGroup9);
    EXPECT_TRUE(handler.changes[3].isDown);
    // The pad's change is the only one that sees the new count; the three before it still carried
    // the old one.
    EXPECT_EQ(handler.changes[3].updateCount, before + 1);
    EXPECT_EQ(g_UserInputUpdateCount, before + 1);

    // Movement reaches the axis every update the mouse reports it, and only then.
    handler.changes.clear();
    input.MouseMove(1, 3);
    system.Update();
    input.MouseButton(0, false);
    input.Release(kKeyA);
    system.Update();
    ASSERT_GE(handler.changes.size(), 1u);
    EXPECT_EQ(handler.changes[0].id, U::CURSOR_MOVE_Y);
    EXPECT_EQ(handler.changes[0].delta, 3.0f);
    // Only the first of the two updates had a mouse movement. A delta left over from it would be
    // handed on again in the second and make this 2.
    int moves = 0;
    for (const auto& c : handler.changes) moves += c.id == U::CURSOR_MOVE_Y;
    EXPECT_EQ(moves, 1);
}

// ---------------------------------------------------------------------------------------------
// Key-binding file

class KeyBindingFile : public testing::Test {
protected:
    // Must name the same file as GetMappingsFileName, because the tests write and read it here
    // while the system loads and saves it there.
    std::string RelativePath() const { return "User/My Games/Zorvanth/Vyre Mutinance/Setting/mutinance.uimappings.dev.setting"; }
    std::string Read() const { return game.GetFolder().ReadBytes(RelativePath()); }
    void Write(const std::string& text) const { game.GetFolder().WriteBytes(RelativePath(), text); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(Read());
        for (std::string line; std::getline(in, line);) {
            // A trailing carriage return is cut off, so the comparisons hold for either kind of
            // line ending.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // The text of one input's entry with the given bindings.
    static std::string Entry(const std::string& name, const std::vector<std::string>& mappings, int count = -1) {
        std::string text = name + "\n";
        // A negative count stands for the true number of mappings. Any other value is written as
        // given, so a test can promise more bindings than follow.
        text += "\tNumMappings " + std::to_string(count < 0 ? static_cast<int>(mappings.size()) : count) + "\n";
        for (const std::string& m : mappings) text += "\tMapping\n" + m;
        return text;
    }
    // The body of one mapping, indented one level deeper than its Mapping line. Alt and Shift are
    // fixed to FALSE, and the device name is not checked, so a test can pass an unknown one.
    static std::string Key(int key, bool ctrl = false, const std::string& device = "KEYBOARD") {
        return "\t\tDevice \"" + device + "\"\n\t\tDeviceInputID " + std::to_string(key) +
               "\n\t\tisAltDown FALSE\n\t\tisCtrlDown " + (ctrl ? "TRUE" : "FALSE") + "\n\t\tisShiftDown FALSE\n";
    }
    // A whole file of the version in which every input has the given entry text (by id) or
    // no bindings, leaving out the ids that version does not hold.
    static std::string File(int version, const std::vector<std::pair<int, std::string>>& entries) {
        std::string text = "TXT2\nVyreArchiveVersion 194\nVersion " + std::to_string(version) + "\n";
        for (int id = 0; id < U::kCount; ++id) {
            // Asks the system's own rule which ids a version lacks, so the file leaves out just
            // those that the reader will not look for.
            if (UserInputSystem::CustomVersionedFileArchive::IsSkipped(id, version)) continue;
            std::string entry = Entry(StringConvert::ToUtf8(U::ToString(id)), {});
            for (const auto& e : entries) {
                // The given text replaces the empty entry as a whole, its name line included. If
                // an id is listed twice, the last one counts.
                if (e.first == id) entry = e.second;
            }
            text += entry;
        }
        return text;
    }

    HeadlessGame game;
    UserInputSystem system;
};

TEST_F(KeyBindingFile, AMissingFileIsCreatedWithTheDefaultsAndReadsBack) {
    system.SetDefaultMappings();
    ReportRecorder reports;
    system.LoadMappings();
    FixedString<256> path;
    system.GetMappingsFileName(path);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log,
                            std::u16string(path.CStr()) + u" not found... New Version being created.\n"),
              1);
    // A missing file is a normal start: it is logged and created, but not reported as an error.
    EXPECT_TRUE(reports.Errors().empty());
    const std::vector<std::string> lines = Lines();
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "TXT2");
    EXPECT_EQ(lines[1], "VyreArchiveVersion 194");
    EXPECT_EQ(lines[2], "Version 1134");
    std::vector<std::string> objects;
    int empty = 0;
    // Three header lines come first. After them an unindented line is the name of an input, and
    // the lines with a tab belong to the name above.
    for (size_t i = 3; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i][0] != '\t') objects.push_back(lines[i]);
        if (lines[i] == "\tNumMappings 0") ++empty;
    }
    ASSERT_EQ(objects.size(), 373u);
    for (int id = 0; id < U::kCount; ++id) EXPECT_EQ(objects[id], StringConvert::ToUtf8(U::ToString(id)));
    // 130 inputs have default bindings, which leaves 243 entries that are written with a count of
    // zero.
    EXPECT_EQ(empty, 373 - 130);

    // Text to bindings to text: the same lists and the same bytes.
    UserInputSystem other;
    // The new system holds no bindings before the load, so the lists compared below can only come
    // from the file.
    other.LoadMappings();
    for (int id = 0; id < U::kCount; ++id) {
        const auto& a = system.m_UserInputMappings[id].m_Mappings;
        const auto& b = other.m_UserInputMappings[id].m_Mappings;
        ASSERT_EQ(a.Size(), b.Size()) << id;
        for (int i = 0; i < a.Size(); ++i) {
            EXPECT_EQ(a[i].device, b[i].device);
            EXPECT_EQ(a[i].deviceInputID, b[i].deviceInputID);
            EXPECT_EQ(a[i].isAltDown, b[i].isAltDown);
            EXPECT_EQ(a[i].isCtrlDown, b[i].isCtrlDown);
            EXPECT_EQ(a[i].isShiftDown, b[i].isShiftDown);
        }
    }
    const std::string first = Read();
    other.SaveMappings();
    EXPECT_EQ(Read(), first);
}

TEST_F(KeyBindingFile, OlderVersionsSkipTheInputsTheyLackAndAreRewritten) {
    const struct {
        int version;
        std::vector<int> keptDefaults;
    } cases[] = {
        {1132, {U::ActionPlanetUpgradeSmuggler, U::ActionPlanetCancelUpgradeSmuggler}},
        {1133, {U::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD}},
        {1135, {}},
    };
    for (const auto& c : cases) {
        UserInputSystem one;
        // These bindings are in place before the load. An input that the file's version lacks has
        // no entry to read and must keep its binding, while ActionPing has an empty entry and must
        // lose its own.
        for (int id : c.keptDefaults) one.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, 0x20, false, false, false);
        one.m_UserInputMappings[U::ActionPing].AddMapping(Device::KEYBOARD, 0x21, false, false, false);
        Write(File(c.version, {{U::ActionRetreat, Entry("ActionRetreat", {Key(0x13, true)})}}));
        ReportRecorder reports;
        one.LoadMappings();
        EXPECT_TRUE(reports.Errors().empty()) << c.version;
        int old = 0;
        // A match at position 0 only, so the text must open the log line. Version 1135 gets this
        // message too, although its number is higher than the current one.
        for (const std::u16string& log : reports.Logs()) old += log.rfind(u"Detected old version of ", 0) == 0;
        EXPECT_EQ(old, 1) << c.version;
        for (int id : c.keptDefaults) EXPECT_EQ(one.m_UserInputMappings[id].m_Mappings.Size(), 1) << c.version;
        EXPECT_TRUE(one.m_UserInputMappings[U::ActionPing].m_Mappings.IsEmpty()) << c.version;
        ASSERT_EQ(one.m_UserInputMappings[U::ActionRetreat].m_Mappings.Size(), 1);
        EXPECT_TRUE(one.m_UserInputMappings[U::ActionRetreat].m_Mappings[0].isCtrlDown);
        const std::vector<std::string> lines = Lines();
        // Loading has already rewritten the file: it carries the current version and again has an
        // entry for each input, those skipped on reading included.
        EXPECT_EQ(lines[2], "Version 1134");
        int objects = 0;
        for (const std::string& line : lines) objects += !line.empty() && line[0] != '\t';
        // The three header lines have no tab either, so they are counted along with the 373 names.
        EXPECT_EQ(objects, 3 + 373) << c.version;
    }
}

TEST_F(KeyBindingFile, ExtraAndBadBindingsAreReportedAndTheNextInputStillReads) {
    // The file has the current version, so no id is skipped and the reports come from the entries
    // alone.
    Write(File(1134, {
                         {U::ActionRetreat, Entry("ActionRetreat", {Key(0x13), Key(0x14), Key(0x15)})},
                         {U::ActionPing, Entry("ActionPing", {Key(0x22)})},
                         // Out of range, an axis on a button input, a pad: dropped; the mouse
                         // button stays.
                         {U::ActionSellMetal, Entry("ActionSellMetal", {Key(0)})},
                         {U::ActionBuyMetal, Entry("ActionBuyMetal", {Key(1, false, "MOUSE_AXIS"), Key(1, false, "MOUSE_BUTTONS")})},
                         {U::ActionSellCrystal, Entry("ActionSellCrystal", {Key(0, false, "GAMEPAD_PAD")})},
                         {U::ActionBuyCrystal, Entry("ActionBuyCrystal", {Key(3, false, "MOUSE_BUTTONS")})},
                         // An unknown device name stays, as device -1 that never fires.
                         {U::ActionCreateFleet, Entry("ActionCreateFleet", {Key(4, false, "TOASTER")})},
                         // A count that promises more than follows: the next entry still reads.
                         {U::ActionDisbandFleet, Entry("ActionDisbandFleet", {Key(0x30)}, 2000000000)},
                         {U::ActionRetreat + 100, Entry(StringConvert::ToUtf8(U::ToString(U::ActionRetreat + 100)), {Key(0x31)})},
                     }));
    ReportRecorder reports;
    system.LoadMappings();
    const auto errors = reports.Errors();
    int exceeds = 0;
    for (const std::u16string& e : errors) {
        exceeds += e == u"NumMappings exceeds the maximum allowed. 3 requested but only 2 allowed. If a larger number "
                        u"is needed bug a programmer!\n";
    }
    // An input takes two bindings at most. Only ActionRetreat lists three, so the message appears
    // once.
    EXPECT_EQ(exceeds, 1);
    const auto& retreat = system.m_UserInputMappings[U::ActionRetreat].m_Mappings;
    ASSERT_EQ(retreat.Size(), 2);
    // Reading keeps the first two bindings and passes over the third. AddMapping differs here, as
    // it overwrites the last binding of a full list.
    EXPECT_EQ(retreat[0].deviceInputID, 0x13);
    EXPECT_EQ(retreat[1].deviceInputID, 0x14);
    ASSERT_EQ(system.m_UserInputMappings[U::ActionPing].m_Mappings.Size(), 1);
    EXPECT_EQ(system.m_UserInputMappings[U::ActionPing].m_Mappings[0].deviceInputID, 0x22);
    EXPECT_TRUE(system.m_UserInputMappings[U::ActionSellMetal].m_Mappings.IsEmpty());
    // A refused binding does not end the entry: the axis is dropped and the mouse button after it
    // is still read.
    ASSERT_EQ(system.m_UserInputMappings[U::ActionBuyMetal].m_Mappings.Size(), 1);
    EXPECT_EQ(system.m_UserInputMappings[U::ActionBuyMetal].m_Mappings[0].device, Device::MOUSE_BUTTONS);
    EXPECT_TRUE(system.m_UserInputMappings[U::ActionSellCrystal].m_Mappings.IsEmpty());
    EXPECT_TRUE(system.m_UserInputMappings[U::ActionBuyCrystal].m_Mappings.IsEmpty());
    ASSERT_EQ(system.m_UserInputMappings[U::ActionCreateFleet].m_Mappings.Size(), 1);
    EXPECT_EQ(system.m_UserInputMappings[U::ActionCreateFleet].m_Mappings[0].device, Device::Invalid);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"Failed to convert 'TOASTER' to a UserInputSystem::Device::enum value.\n"),
              1);
    // The entry promises two billion bindings and holds one. Reading must end where the mappings
    // end, with neither the promised number added nor the following entries lost.
    ASSERT_EQ(system.m_UserInputMappings[U::ActionDisbandFleet].m_Mappings.Size(), 1);
    ASSERT_EQ(system.m_UserInputMappings[U::ActionRetreat + 100].m_Mappings.Size(), 1);
    EXPECT_EQ(system.m_UserInputMappings[U::ActionRetreat + 100].m_Mappings[0].deviceInputID, 0x31);
    int dropped = 0;
    for (const std::u16string& log : reports.Logs()) dropped += log.find(u" dropped: ") != std::u16string::npos;
    // The four are key 0, the axis on a button input, the pad and mouse button 3. The unknown
    // device is not among them, since its binding is kept.
    EXPECT_EQ(dropped, 4);
}

TEST_F(KeyBindingFile, AMissingLabelLeavesWhatItWouldHaveFilled) {
    system.SetDefaultMappings();
    // Two inputs that have default bindings: one left out of the file, one whose entry has no
    // count; a third entry's only binding lacks its Ctrl flag.
    std::vector<int> bound;
    // Takes the two lowest ids that have default bindings, so the test does not depend on which
    // inputs these are.
    for (int id = 0; id < U::kCount && bound.size() < 2; ++id) {
        if (!system.m_UserInputMappings[id].m_Mappings.IsEmpty()) bound.push_back(id);
    }
    ASSERT_EQ(bound.size(), 2u);
    const int leftOut = bound[0];
    const int noCount = bound[1];
    // A copy and not a reference, because the load works on the very list it is compared with.
    const auto defaults = system.m_UserInputMappings[leftOut].m_Mappings;
    // The second input's entry is cut down to its name line. The binding for ActionRetreat has the
    // Alt and Shift lines but none for Ctrl.
    std::string file = File(1134, {{noCount, StringConvert::ToUtf8(U::ToString(noCount)) + "\n"},
                                   {U::ActionRetreat,
                                    "ActionRetreat\n\tNumMappings 1\n\tMapping\n\t\tDevice \"KEYBOARD\"\n"
                                    "\t\tDeviceInputID 19\n\t\tisAltDown TRUE\n\t\tisShiftDown TRUE\n"}});
    const std::string name = StringConvert::ToUtf8(U::ToString(leftOut)) + "\n\tNumMappings 0\n";
    // The search starts with a line break so that the name matches a whole line and not the end of
    // a longer one. The erase begins one character later and leaves that break in place.
    const size_t at = file.find("\n" + name);
    ASSERT_NE(at, std::string::npos);
    file.erase(at + 1, name.size());
    Write(file);

    ReportRecorder reports;
    system.LoadMappings();
    EXPECT_FALSE(reports.Errors().empty());
    const auto& kept = system.m_UserInputMappings[leftOut].m_Mappings;
    ASSERT_EQ(kept.Size(), defaults.Size());
    for (int i = 0; i < kept.Size(); ++i) {
        EXPECT_EQ(kept[i].device, defaults[i].device);
        EXPECT_EQ(kept[i].deviceInputID, defaults[i].deviceInputID);
    }
    // Here the name was found but its count was not, and the defaults are gone. When the name
    // itself is missing, as for the first input, the defaults stay.
    EXPECT_TRUE(system.m_UserInputMappings[noCount].m_Mappings.IsEmpty());
    const auto& retreat = system.m_UserInputMappings[U::ActionRetreat].m_Mappings;
    ASSERT_EQ(retreat.Size(), 1);
    EXPECT_EQ(retreat[0].device, Device::KEYBOARD);
    EXPECT_EQ(retreat[0].deviceInputID, 19);
    EXPECT_TRUE(retreat[0].isAltDown);
    // The missing flag reads as false. The Shift line after it is still found, so one gap does not
    // shift the values that follow.
    EXPECT_FALSE(retreat[0].isCtrlDown);
    EXPECT_TRUE(retreat[0].isShiftDown);
    // Every input after the gaps still read its own entry.
    EXPECT_EQ(system.m_UserInputMappings[U::ActionPing].m_Mappings.Size(), 0);
}

TEST(ButtonPressAmount, BothAmountsRoundTripTextBinaryText) {
    HeadlessGame game;
    // Two different amounts, so that fields swapped on the way would show.
    game.GetFolder().WriteBytes("amount.txt", "TXT\nsmallAmount 1.5\nlargeAmount 10\n");
    ButtonPressAmount amount;
    ASSERT_TRUE(Testing::ReadArchiveFile(game.GetFolder().Wide("amount.txt"),
                                         [&](Archive& archive) { amount.ReadContents(archive); }));
    EXPECT_EQ(amount.smallAmount, 1.5f);
    EXPECT_EQ(amount.largeAmount, 10.0f);
    ASSERT_TRUE(Testing::WriteArchiveFile(game.GetFolder().Wide("amount.bin"), ArchiveType::Binary,
                                          [&](Archive& archive) { amount.WriteContents(archive); }));
    // Filled from the binary file alone and then written as text, so a value lost in either binary
    // step is missing at the end.
    ButtonPressAmount back;
    ASSERT_TRUE(Testing::ReadArchiveFile(game.GetFolder().Wide("amount.bin"),
                                         [&](Archive& archive) { back.ReadContents(archive); }));
    ASSERT_TRUE(Testing::WriteArchiveFile(game.GetFolder().Wide("again.txt"), ArchiveType::Text,
                                          [&](Archive& archive) { back.WriteContents(archive); }));
    const std::string text = game.GetFolder().ReadBytes("again.txt");
    EXPECT_NE(text.find("smallAmount 1.5"), std::string::npos) << text;
    // The position in the text matters too: the small amount must be written before the large one.
    EXPECT_LT(text.find("smallAmount"), text.find("largeAmount"));
    EXPECT_EQ(back.largeAmount, 10.0f);
}

}  // namespace
}  // namespace Zorv
