// The game's handling of changed inputs, driven by scripted key and mouse events: released
// keys act once, the debug keys switch their toggles and say so in the chat, the mouse buttons
// reach the cursor (swapped when the setting says so), the wheel zooms, the debug value
// menu's keys step it while it is open, and handled releases in a game count as user actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "game/command/command_system.h"
#include "game/command/types/diplomacy_commands.h"
#include "engine/debug/debug_menu.h"
#include "game/session/game.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_state_parts.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "engine/string/string_system.h"
#include "game/userinput/cursor.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "support/fake_clock.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

// Two different key codes, so that one test can bind two actions without a single press triggering
// both.
constexpr int kKeyA = 0x1E;
constexpr int kKeyB = 0x30;

// Searches the setting names one by one, so the tests need not fix the index of a setting. An
// unknown name gives -1, which is not a usable index.
int SettingIndex(const Char* key) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (StringLibrary::Compare(Settings::GetKeyName(i), key) == 0) return i;
    }
    return -1;
}

class InputChangeHandlerTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {}
    void SetUpGame() override {
        game.AttachCommandSystem();
        // The fixture's own input system handles its own changes. Most tests drive this object, so
        // their key bindings never reach the global one.
        system.SetChangeHandler(&system);
    }
    // The game flag, the local pauses and the settings live outside the fixture's input system, so
    // they are reset here before the base class takes the game down.
    void TearDown() override {
        TheGame()->isGameStarted = false;
        while (TheGame()->localPauseCount > 0) g_Game->ChangeLocalPause(false, false);
        g_Settings->SetDefaults(0);
        SelectionFixture::TearDown();
    }
    void Bind(int id, int key) { system.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, key, false, false, false); }
    // One scripted event read by one input update.
    void Press(int key) {
        input.Press(key);
        system.Update();
    }
    // The press and the release each get an update of their own, so the system sees the key held
    // in one update and let go in the next.
    void Release(int key) {
        input.Release(key);
        system.Update();
    }
    // Reads the counter of player 0, the local player. It is a float, which is why the tests
    // compare it with 0.0f and 1.0f.
    float UserActions() { return game.NormalPlayer(0).GetStats().playerMiscStats.values[47]; }

    Testing::ScriptedInput input;
    UserInputSystem system;
    Testing::ReportRecorder reports;
};

TEST_F(InputChangeHandlerTest, APauseKeyPausesOnceOnItsReleaseAndOnlyHandledReleasesInAGameCount) {
    Bind(U::ActionTogglePaused, kKeyA);
    Press(kKeyA);
    EXPECT_FALSE(g_Game->IsPaused()) << "nothing on the press";
    Release(kKeyA);
    EXPECT_TRUE(g_Game->IsPaused());
    EXPECT_EQ(TheGame()->localPauseCount, 1);
    EXPECT_EQ(UserActions(), 0.0f) << "not counted outside a game";

    // A user action counts once the game's simulation runs.
    TheGame()->isGameStarted = true;
    // The test sets both flags before it expects a count. The next full tap unpauses the game and
    // takes the counter from 0 to 1, one step for the release and none for the press.
    TheGame()->isSimulationStarted = true;
    Press(kKeyA);
    Release(kKeyA);
    EXPECT_FALSE(g_Game->IsPaused());
    EXPECT_EQ(UserActions(), 1.0f);
    // A refused action is not handled and not counted: a stop with nothing selected.
    Bind(U::ACTION_CAPITALSHIP_STOP, kKeyB);
    // Nothing is selected, so the stop is refused on the release and the counter stays at 1.
    Press(kKeyB);
    Release(kKeyB);
    EXPECT_EQ(UserActions(), 1.0f);
    // TearDown resets isGameStarted but not this flag, so the test does it itself.
    TheGame()->isSimulationStarted = false;
    reports.Clear();
}

TEST_F(InputChangeHandlerTest, TheDebugKeysSwitchTheirTogglesAndTellTheChat) {
    Testing::RecordingChatWindow chat;
    struct Case {
        int id;
        BoolDebugMenuItem& toggle;
        const char16_t* whenOn;
        const char16_t* whenOff;
    };
    // These toggles switch a feature off or reveal everything, so turning one on reports OFF in
    // the chat: a true value for the AI toggle gives "Player AI: OFF".
    const Case cases[] = {
        {U::DEBUG_TOGGLEPLAYERAI, GetAIDisabledToggle(), u"Player AI: OFF", u"Player AI: ON"},
        {U::DEBUG_TOGGLE_DISABLEMINIMUMDISTANCETOTARGET, GetMinDistanceDisabledToggle(), u"MinDistTarget: OFF",
         u"MinDistTarget: ON"},
        {U::DEBUG_IGNORESENSORS, GetAllEntitiesVisibleToggle(), u"Fog of War: OFF", u"Fog of War: ON"},
    };
    for (const Case& c : cases) {
        chat.lines.clear();
        ASSERT_FALSE(c.toggle.value) << c.id;
        // Passes the record straight to the handler, so no key has to be bound. An isDown of false
        // stands for a release.
        UserInput& record = system.m_UserInputs[c.id];
        record.isDown = false;
        EXPECT_TRUE(system.OnUserInputChanged(record)) << c.id;
        EXPECT_TRUE(c.toggle.value) << c.id;
        // The second release switches the toggle back, which tests the other message and also
        // leaves the global toggle as it was found.
        EXPECT_TRUE(system.OnUserInputChanged(record)) << c.id;
        EXPECT_FALSE(c.toggle.value) << c.id;
        EXPECT_EQ(chat.lines, (std::vector<std::u16string>{c.whenOn, c.whenOff})) << c.id;
        // A press does nothing.
        record.isDown = true;
        EXPECT_FALSE(system.OnUserInputChanged(record)) << c.id;
        // A press is reported as not handled and leaves the toggle alone, so one tap switches it
        // once and not twice.
        EXPECT_FALSE(c.toggle.value) << c.id;
    }
}

TEST_F(InputChangeHandlerTest, TheIdsLeftToTheirButtonsNeverActFromKeys) {
    const int showInfoCards = SettingIndex(u"ShowInfoCards");
    ASSERT_GE(showInfoCards, 0);
    const bool before = g_Settings->GetBool(showInfoCards);
    for (int id : {119, 252, 253, 254, 261, 262, 263, 267}) {
        UserInput& record = system.m_UserInputs[id];
        record.isDown = false;
        EXPECT_FALSE(system.OnUserInputChanged(record)) << id;
    }
    // The refusals above must have no side effect either, and this setting is one that such an
    // action could have changed.
    EXPECT_EQ(g_Settings->GetBool(showInfoCards), before);
    // Its neighbour does act from a key.
    UserInput& connections = system.m_UserInputs[U::ActionToggleShowConnections];
    const int showConnections = SettingIndex(u"ShowConnections");
    const bool connectionsBefore = g_Settings->GetBool(showConnections);
    // The record's isDown was never set, and the handler treats its initial value as a release.
    EXPECT_TRUE(system.OnUserInputChanged(connections));
    EXPECT_NE(g_Settings->GetBool(showConnections), connectionsBefore);
    reports.Clear();
}

TEST_F(InputChangeHandlerTest, MouseButtonsReachTheCursorSwappedByTheSettingAndTheWheelZooms) {
    const int swapped = SettingIndex(u"AreMouseButtonsSwapped");
    ASSERT_GE(swapped, 0);
    struct Case {
        bool swap;
        int input;
        int button;
    };
    // The swap exchanges inputs 0 and 1 and leaves input 2 alone: with it on, input 0 reaches
    // button 1 and input 1 reaches button 0.
    for (const Case& c : {Case{false, U::CURSOR_BUTTON_0, 0}, Case{false, U::CURSOR_BUTTON_1, 1},
                          Case{true, U::CURSOR_BUTTON_0, 1}, Case{true, U::CURSOR_BUTTON_1, 0},
                          Case{true, U::CURSOR_BUTTON_2, 2}}) {
        g_Settings->SetBool(swapped, c.swap);
        UserInput& record = system.m_UserInputs[c.input];
        record.isDown = true;
        EXPECT_TRUE(system.OnUserInputChanged(record));
        // Checks all three buttons, so a press that also reached a wrong button would be noticed.
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(g_Cursor->m_InputStateArray[b] == Cursor::InputState::Down, b == c.button)
                << c.swap << " " << c.input << " " << b;
        }
        record.isDown = false;
        EXPECT_TRUE(system.OnUserInputChanged(record));
        EXPECT_EQ(g_Cursor->m_InputStateArray[c.button], Cursor::InputState::Up);
    }
    g_Settings->SetBool(swapped, false);

    CameraController& controller = g_CameraSystem.GetCameraController(0);
    UserInput& wheel = system.m_UserInputs[U::SCROLLWHEEL];
    for (const auto& [delta, zoomsIn] : {std::pair{120.0f, true}, std::pair{0.0f, false}, std::pair{-120.0f, false}}) {
        controller.zoomSpeed = 0.0f;
        // The direction starts as the opposite of the expected one and the speed as zero, so both
        // checks pass only if the handler has written them. A delta of exactly 0 counts as zooming
        // out.
        controller.isZoomingIn = !zoomsIn;
        wheel.deltaValue = delta;
        EXPECT_TRUE(system.OnUserInputChanged(wheel));
        EXPECT_GT(controller.zoomSpeed, 0.0f) << delta;
        EXPECT_EQ(controller.isZoomingIn, zoomsIn) << delta;
    }
    // Camera 0 is global, so the zoom is put back by hand to keep later tests from starting with a
    // moving camera.
    controller.zoomSpeed = 0.0f;
    controller.isZoomingIn = false;
    controller.isZoomToCursorStep = false;
}

TEST_F(InputChangeHandlerTest, TheDebugValueMenuKeysStepItOnlyWhileItIsOpenAndRepeatWhileHeld) {
    Testing::ScopedFakeTime time;
    Bind(U::DEBUGMENU_NEXT, kKeyA);
    UserInput& next = system.m_UserInputs[U::DEBUGMENU_NEXT];
    next.isDown = false;
    // With the menu closed, the key is reported as not handled, which leaves it free for other
    // uses.
    EXPECT_FALSE(system.OnUserInputChanged(next)) << "closed: not handled";

    g_DebugMenu->SetShown(true);
    const int first = g_DebugMenu->GetSelectedBranch();
    // A tap steps once, on the release.
    Press(kKeyA);
    EXPECT_EQ(g_DebugMenu->GetSelectedBranch(), first);
    Release(kKeyA);
    const int second = g_DebugMenu->GetSelectedBranch();
    EXPECT_NE(second, first);
    // Steps back to the starting branch, so the test of the held key begins from the same place as
    // the tap.
    g_DebugMenu->SelectPrevious();
    ASSERT_EQ(g_DebugMenu->GetSelectedBranch(), first);

    // Held: a step after 0.2 s, then one per further 0.05 s; the release adds none.
    Press(kKeyA);
    // At 150 ms the first delay of 200 ms has not passed, so the update must not step.
    time.clock.Advance(150);
    g_DebugMenu->Update();
    EXPECT_EQ(g_DebugMenu->GetSelectedBranch(), first);
    // Now 210 ms have passed since the press, which is beyond the first delay, so this update
    // makes one step.
    time.clock.Advance(60);
    g_DebugMenu->Update();
    EXPECT_EQ(g_DebugMenu->GetSelectedBranch(), second);
    // At 270 ms one further interval of 50 ms has passed but not two, so exactly one more step is
    // due.
    time.clock.Advance(60);
    g_DebugMenu->Update();
    const int third = g_DebugMenu->GetSelectedBranch();
    EXPECT_NE(third, second);
    // The key has already stepped while it was held, so its release must not add the step that a
    // short tap makes.
    Release(kKeyA);
    EXPECT_EQ(g_DebugMenu->GetSelectedBranch(), third);
    g_DebugMenu->SetShown(false);
    // Walks the global menu back to the branch it started on. The limit of 100 steps keeps the
    // loop from running forever if that branch never comes up.
    for (int i = 0; i < 100 && g_DebugMenu->GetSelectedBranch() != first; ++i) g_DebugMenu->SelectPrevious();
    reports.Clear();
}

// The game's frame reads the devices itself: a bound key released there sends its command for
// the local player, and a drag with the right button turns camera 0.
TEST_F(InputChangeHandlerTest, TheGamesFrameReadsTheDevicesAndTheirChangesAct) {
    // This test uses the global input system instead of the fixture's own, because that is the one
    // the game's frame reads.
    ASSERT_EQ(g_UserInputSystem.GetChangeHandler(), &g_UserInputSystem) << "installed by the start-up";
    const bool wasStarted = g_Core->IsStarted();
    g_Core->SetStarted(true);
    // These mappings go into the global system and would outlast the test, so they are cleared
    // again at its end.
    g_UserInputSystem.m_UserInputMappings[U::ActionBuyMetal].AddMapping(Device::KEYBOARD, kKeyA, false, false, false);
    g_UserInputSystem.m_UserInputMappings[U::CURSOR_BUTTON_1].AddMapping(Device::MOUSE_BUTTONS, 1, false, false, false);
    g_UserInputSystem.m_UserInputMappings[U::CURSOR_MOVE_X].AddMapping(Device::MOUSE_AXIS, 0, false, false, false);
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.rotationVelocity = Vector3();

    input.Press(kKeyA);
    TheGame()->Render(false);
    // The frame has read the press, but the trade waits for the release, so no command is pending
    // yet.
    EXPECT_EQ(TheGame()->commandSystem->GetPendingCommands().Size(), 0);
    input.Release(kKeyA);
    TheGame()->Render(false);
    CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
    // Stops the test here if the queue is empty, because the next lines read its first element.
    ASSERT_EQ(pending.Size(), 1);
    EXPECT_EQ(pending[0]->commandId, CommandId::ChangeMarket);
    EXPECT_EQ(pending[0]->senderPlayerIndex, 0);
    pending.DeleteCommands();

    // Three events wait for a single frame, which must take them in order: the movement turns the
    // camera because it falls between the press and the release of button 1.
    input.MouseButton(1, true);
    input.MouseMove(0, 10);
    input.MouseButton(1, false);
    TheGame()->Render(false);
    // The drag's rate, less the frame's damping since.
    EXPECT_GT(controller.rotationVelocity.x, 0.0f);
    // The release came in the same frame as the press, so the cursor must already show the button
    // as up.
    EXPECT_EQ(g_Cursor->m_InputStateArray[1], Cursor::InputState::Up);

    for (int id : {U::ActionBuyMetal, U::CURSOR_BUTTON_1, U::CURSOR_MOVE_X}) g_UserInputSystem.ClearMappings(id);
    controller.rotationVelocity = Vector3();
    g_Core->SetStarted(wasStarted);
    reports.Clear();
}

// The quick NPC window's key flips its setting only in a game; outside one it is not handled.
TEST_F(InputChangeHandlerTest, TheQuickNPCWindowKeyFlipsItsSettingOnlyInAGame) {
    const int shown = SettingIndex(u"ShowQuickNPCWindow");
    ASSERT_GE(shown, 0);
    const bool before = g_Settings->GetBool(shown);
    UserInput& record = system.m_UserInputs[U::ToggleQuickNPCWindow];
    record.isDown = false;
    EXPECT_FALSE(system.OnUserInputChanged(record)) << "outside a game";
    EXPECT_EQ(g_Settings->GetBool(shown), before);
    // The flag alone makes the key work, without the simulation running. TearDown clears it again.
    TheGame()->isGameStarted = true;
    EXPECT_TRUE(system.OnUserInputChanged(record));
    EXPECT_EQ(g_Settings->GetBool(shown), !before);
    // The second release flips the setting back, so the global value ends as it began.
    EXPECT_TRUE(system.OnUserInputChanged(record));
    EXPECT_EQ(g_Settings->GetBool(shown), before);
}

// The high-resolution screenshot goes to the first free name, and the chat names the picture
// by the number it was saved under.
TEST_F(InputChangeHandlerTest, TheHighResScreenShotIsNamedInTheChatByTheNumberItWasSavedUnder) {
    // Takes the name with number 0 in advance. The counter starts at 0, finds that file and moves
    // on, so the picture is saved as HighRes00001.
    game.GetFolder().WriteBytes("User/My Games/Zorvanth/Vyre Mutinance/ScreenShot/HighRes00000.bmp", "BM");
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_NOTIFY_SCREENSHOT_TAKEN\"\n\tValue \"Saved %s\"\n");
    // The string system has to start again to read the file written above, so a running one is
    // shut down first and its earlier state is remembered.
    const bool stringsWereStarted = g_StringSystem->HasStartedUp();
    if (stringsWereStarted) g_StringSystem->ShutDown();
    g_StringSystem->StartUp();
    // The counter is static and may have been moved by an earlier test, so it is set to a known
    // start.
    GalaxyCamera::SetHighResScreenShotCounter(0);
    Testing::RecordingChatWindow chat;
    UserInput& record = system.m_UserInputs[U::TakeHighResScreenShot];
    record.isDown = false;
    EXPECT_TRUE(system.OnUserInputChanged(record));
    // Shuts down the test's strings, and the next line starts the system again only if it was
    // running before. This happens before the check, which needs just the recorded line.
    g_StringSystem->ShutDown();
    if (stringsWereStarted) g_StringSystem->StartUp();
    // The %s in the string is filled with the name of the file, without its folder or extension.
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Saved HighRes00001"});
    reports.Clear();
}

}  // namespace
}  // namespace Zorv
