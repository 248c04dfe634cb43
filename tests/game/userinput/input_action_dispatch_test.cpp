// The input action dispatch: what refuses an input's action before it acts (typing, the debug
// windows, the profiler card), the actions that change the interface or send a command for
// the local player, the grid buttons that run their slot's action, and the tutorial's note.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/debug_menu.h"
#include "engine/debug/profiler_card.h"
#include "engine/directx/direct_input.h"
#include "engine/network/network_system.h"
#include "game/command/command_system.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/session/game.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/core/user_input_id.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "engine/sound/sound_fixture.h"
#include "support/archive_files.h"
#include "support/fake_network.h"
#include "support/recording_game_end_notices.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using U = UserInputID;

// The rename window of the heads-up display, shown: the display then takes typed text.
Window* g_RenameWindow = nullptr;
// Passed to the display as the maker of its rename child. Storing the pointer on the way out is
// how the test reaches a window that the display creates during its start-up.
HUD::ChildParts MakeRenameWindow() {
    g_RenameWindow = new Window(u"ChangeNameWindow");
    return {g_RenameWindow, nullptr};
}

// The grid's slots and the empire window's lists, as a test sets them.
class RecordingInputActionDisplay : public IInputActionDisplay, public IActionGridSlots {
public:
    // Registers itself for both interfaces, so the dispatch asks this object from construction
    // until the destructor clears both registrations. Clearing them keeps later tests from calling
    // a destroyed object.
    RecordingInputActionDisplay() {
        SetInputActionDisplay(this);
        SetActionGridSlots(this);
    }
    ~RecordingInputActionDisplay() {
        SetInputActionDisplay(nullptr);
        SetActionGridSlots(nullptr);
    }
    // Just one slot is filled. Button 0 gives its left action and any other button its right one,
    // while every other slot answers -1 for no action.
    int GetActionGridSlotAction(int x, int y, int button) override {
        if (x != slotX || y != slotY) return -1;
        return button == 0 ? slotLeft : slotRight;
    }
    // A request for a category other than the one set gets an empty list, so a test that finds its
    // entities selected also proves that the right category was asked for.
    List<Entity*> GetOwnedEntitiesOfCategory(int category) const override {
        return category == listCategory ? list : List<Entity*>();
    }
    void RequestEmpireWindowNodes(int request) override { requests.push_back(request); }
    void ToggleRenameWindow(Entity* entity) override { renamed.push_back(entity); }

    int slotX = 0, slotY = 0, slotLeft = -1, slotRight = -1;
    int listCategory = -1;
    List<Entity*> list;
    std::vector<int> requests;
    std::vector<Entity*> renamed;
};

// A sound system of its own with the interface sounds "BUTTONPRESS" and "EFFECT_COINDROP", on
// a fake device, at full volume: every press it plays stays listed as playing.
class ButtonSounds {
public:
    // The set-up flag is saved in the initializer list, before the body overwrites it, so the
    // destructor can put the old value back.
    explicit ButtonSounds(Testing::HeadlessGame& game) : wasSetUp(g_Settings->IsSetup()) {
        g_Settings->SetIsSetup(true);
        std::vector<SoundDataPool::EffectData> effects = {Testing::Effect(u"BUTTONPRESS", SoundType::UI),
                                                          Testing::Effect(u"EFFECT_COINDROP", SoundType::UI)};
        // Raises the limit on simultaneous copies of one sound, so that repeated presses can be
        // counted one by one.
        for (auto& effect : effects) effect.maxNumPlayingSimultaneously = 100;
        EXPECT_TRUE(Testing::WriteArchiveFile(game.DataPath("GameInfo/SoundEffects.sounddata"), ArchiveType::Text,
                                              [&](Archive& a) {
                                                  a.WriteInt(u"numEffects", static_cast<int>(effects.size()));
                                                  for (auto& item : effects) a.WriteObject(u"effect", item);
                                              }));
        game.WriteDataFile("Sound/BUTTONPRESS.wav", "RIFF");
        game.WriteDataFile("Sound/EFFECT_COINDROP.wav", "RIFF");
        // The pool loads its effects from the file written above, so the file must exist before
        // this call.
        System().GetSoundDataPool().Load();
        System().SetWindowHasFocus(true);
        for (int setting = 27; setting <= 30; ++setting) g_Settings->SetFloat(setting, 1.0f);
        for (int i = 0; i < 150; ++i) System().Update();
    }
    ~ButtonSounds() {
        // A playing sound points to its SoundData, so the sounds are stopped before the pool that
        // holds the data is unloaded.
        System().StopAllSounds();
        System().GetSoundDataPool().Unload();
        // The settings are global, so the volumes changed by the constructor go back to their
        // defaults. The set-up flag is restored last.
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(wasSetUp);
    }
    SoundSystem& System() { return sounds.object; }
    // Counts the sounds playing at this moment. As none ends by itself here, the number equals the
    // sounds started since the last StopAllSounds.
    int Played() const { return sounds.object.GetNumSoundsPlaying(); }
    // How many of the playing sounds have the name.
    int Playing(const std::u16string& name) {
        int count = 0;
        for (int i = 0; i < Played(); ++i) {
            // A playing sound may have no data. It is then skipped by name here, though Played
            // still counts it.
            const SoundData* data = sounds.object.GetPlayingSound(i)->GetSoundData();
            if (data != nullptr && name == data->GetName()) ++count;
        }
        return count;
    }

private:
    bool wasSetUp;
    // The fake device and the fake time are declared before the sound system, so they exist when
    // it is built and are destroyed after it.
    Testing::FakeAudioDevice device;
    Testing::ScopedFakeTime time{0};
    Testing::ScopedSoundSystem sounds;
};

class InputActionDispatchTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        // Empties the ability names that the sample carries. The tests need a capital ship to
        // select and command, not its abilities.
        game.AddSampleDefinition("Carrier", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }
    void SetUpGame() override {
        game.AttachCommandSystem();
        reports.Clear();
    }
    // Deletes the commands a test left unread while the game still exists, because TakeSent
    // reaches the queue through it. The shift key belongs to the global input object, so it is
    // released here and cannot carry over into the next test.
    void TearDown() override {
        for (Command* command : TakeSent()) delete command;
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        SelectionFixture::TearDown();
    }
    // Copies the pointers out and clears the queue without deleting the commands, so the caller
    // owns them and must delete each one.
    std::vector<Command*> TakeSent() {
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        std::vector<Command*> sent;
        for (int i = 0; i < pending.Size(); ++i) sent.push_back(pending[i]);
        pending.Clear();
        return sent;
    }
    // The ids of the commands sent since the last call.
    std::vector<int> SentIds() {
        // Reads each id before deleting its command. The call also drains the queue, so a second
        // call straight after it returns an empty list.
        std::vector<int> ids;
        for (Command* command : TakeSent()) {
            ids.push_back(command->commandId);
            delete command;
        }
        return ids;
    }
    // Returns a reference to the live events, so each use sees the latest note and nothing needs
    // fetching again after an action.
    const GalaxyTutorial::Events& Tutorial() { return game.GetGalaxy().GetTutorial().GetEvents(); }

    Testing::ReportRecorder reports;
};

TEST_F(InputActionDispatchTest, TypingRefusesKeysButEscapeAndTheMenuKeyAndButtonsStillAct) {
    WindowDefs defs;
    // The maker must be set before Startup, which builds the child windows. Otherwise
    // g_RenameWindow would stay null and the assertion below would end the test.
    HUD::SetChildMaker(HUD::ChildChangeName, &MakeRenameWindow);
    g_HUD->Startup(defs);
    ASSERT_NE(g_RenameWindow, nullptr);
    g_RenameWindow->SetVisible(true);
    ASSERT_TRUE(g_HUD->IsKeyboardCaptured());

    // The second argument says whether the action comes from a key (true) or from a button
    // (false). With text being typed, the key version is refused and sends no command.
    EXPECT_FALSE(actions.HandleInputAction(U::ActionBuyMetal, true));
    EXPECT_TRUE(SentIds().empty());
    EXPECT_FALSE(Tutorial().happened[26]) << "a refused action tells the tutorial nothing";
    EXPECT_TRUE(actions.HandleInputAction(U::ActionDoEscapeAction, true));
    EXPECT_TRUE(actions.HandleInputAction(U::ActionOpenGameMenuScreen, true));
    // The same trade from the market's button is not a key.
    EXPECT_TRUE(actions.HandleInputAction(U::ActionBuyMetal, false));
    EXPECT_EQ(SentIds(), std::vector<int>{CommandId::ChangeMarket});

    // Hiding the window ends the typing, and the same key that was refused above now sends its
    // trade.
    g_RenameWindow->SetVisible(false);
    EXPECT_TRUE(actions.HandleInputAction(U::ActionBuyMetal, true));
    EXPECT_EQ(SentIds(), std::vector<int>{CommandId::ChangeMarket});
    // The menu the keys opened gives its pause back before it goes.
    if (EscapeMenuScreen* menu = g_HUD->GetEscapeMenu(); menu != nullptr && menu->Window::IsVisible()) menu->Hide();
    // The display shuts down before the maker and the pointer are reset. The maker is held outside
    // the fixture, so leaving it set would give later tests this rename window too.
    g_HUD->Shutdown(defs);
    HUD::SetChildMaker(HUD::ChildChangeName, nullptr);
    g_RenameWindow = nullptr;
    reports.Clear();
}

// The Escape key ends a pending cursor order first, then leaves a sub-page of the action grid,
// and only then opens the escape menu.
TEST_F(InputActionDispatchTest, EscapeEndsThePendingOrderThenLeavesTheGridPageThenOpensTheMenu) {
    WindowDefs defs;
    g_HUD->Startup(defs);
    Entity* carrier = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    // Sets up two things for Escape to undo, one per press: the Attack order goes first, then the
    // internals page. The menu opens on the third press, when neither is left.
    actions.SetActionGridState(ActionGridState::CapitalShipInternals);
    actions.SetPendingActionState(PendingCursorActionState::Attack);
    EscapeMenuScreen* menu = g_HUD->GetEscapeMenu();
    ASSERT_NE(menu, nullptr);

    EXPECT_TRUE(actions.HandleInputAction(U::ActionDoEscapeAction, true));
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::None);
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::CapitalShipInternals);
    // The qualified call reads the visibility kept by Window itself and passes over any override
    // in the menu's class.
    EXPECT_FALSE(menu->Window::IsVisible());

    EXPECT_TRUE(actions.HandleInputAction(U::ActionDoEscapeAction, true));
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::Root);
    EXPECT_FALSE(menu->Window::IsVisible());

    EXPECT_TRUE(actions.HandleInputAction(U::ActionDoEscapeAction, true));
    EXPECT_TRUE(menu->Window::IsVisible());
    menu->Hide();
    g_HUD->Shutdown(defs);
    reports.Clear();
}

TEST_F(InputActionDispatchTest, ADebugWindowOrTheProfilerPassesOnlyTheAlwaysAllowedIdsFromKeys) {
    Entity* carrier = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    // Lambdas without captures convert to plain function pointers, so three unrelated windows
    // share one table. Each entry opens its window with true and closes it with false.
    const std::vector<std::pair<const char*, void (*)(bool)>> windows = {
        {"debug value menu", [](bool open) { g_DebugMenu->SetShown(open); }},
        {"game debug menu", [](bool open) { TheGame()->debugMenu->shown = open; }},
        {"profiler card", [](bool open) { g_Core->GetProfilerCard()->SetVisible(open); }},
    };
    for (const auto& [name, open] : windows) {
        open(true);
        // Keys: the market and the camera focus are refused; escape is not.
        EXPECT_FALSE(actions.HandleInputAction(U::ActionBuyMetal, true)) << name;
        EXPECT_FALSE(actions.HandleInputAction(U::ActionCameraFocus, true)) << name;
        EXPECT_TRUE(actions.HandleInputAction(U::ActionDoEscapeAction, true)) << name;
        // An empty queue shows that neither the refused keys nor the accepted Escape sent a
        // command.
        EXPECT_TRUE(SentIds().empty()) << name;
        // Buttons are not blocked.
        EXPECT_TRUE(actions.HandleInputAction(U::ActionBuyMetal, false)) << name;
        // Reading the ids also empties the queue, so the next window in the loop starts with no
        // commands waiting.
        EXPECT_EQ(SentIds(), std::vector<int>{CommandId::ChangeMarket}) << name;
        open(false);
    }
    // The nine ids, and only those, pass a debug window.
    int allowed = 0;
    // The loop starts at -1 to cover the value for no action as well. The count of 9, together
    // with the nine ids checked below, proves that no other id is allowed.
    for (int id = -1; id < U::kCount; ++id) allowed += UserActionSystem::IsAlwaysAllowedInputAction(id) ? 1 : 0;
    EXPECT_EQ(allowed, 9);
    for (int id : {15, 18, 23, 24, 365, 366, 367, 370, 371}) EXPECT_TRUE(UserActionSystem::IsAlwaysAllowedInputAction(id)) << id;
    reports.Clear();
}

TEST_F(InputActionDispatchTest, PauseIsTheLocalPauseWithItsMessageOrTheNetworkedCommandWhenConnected) {
    Testing::RecordingGameEndNotices notices;
    ASSERT_FALSE(g_Game->IsPaused());
    EXPECT_TRUE(actions.HandleInputAction(U::ActionTogglePaused, true));
    EXPECT_TRUE(g_Game->IsPaused());
    EXPECT_TRUE(actions.HandleInputAction(U::ActionTogglePaused, true));
    EXPECT_FALSE(g_Game->IsPaused());
    // Each local toggle adds one chat line, in the order pause and then unpause.
    EXPECT_EQ(notices.chat, (std::vector<std::u16string>{u"IDSPaused ", u"IDSUnpaused "}));
    EXPECT_TRUE(SentIds().empty());

    // Networked: only a connected client asks every machine to pause.
    Testing::FakeNetwork network(*TheGame()->networkSystem);
    // Client 7 is still connecting. The key counts as handled, but nothing is sent. Once the same
    // client is connected, the next press sends exactly one message.
    network.ConnectClient(7, 1, GameClient::Connecting);
    EXPECT_TRUE(actions.HandleInputAction(U::ActionTogglePaused, true));
    EXPECT_TRUE(network.Sent().empty());
    network.ConnectClient(7, 1);
    EXPECT_TRUE(actions.HandleInputAction(U::ActionTogglePaused, true));
    EXPECT_EQ(network.Sent().size(), 1u);
    // Neither networked press touched the local pause, and the chat still holds just the two lines
    // from before the network was set up.
    EXPECT_EQ(TheGame()->localPauseCount, 0);
    EXPECT_EQ(notices.chat.size(), 2u);
    reports.Clear();
}

TEST_F(InputActionDispatchTest, GridButtonsRunTheirSlotsActionThroughThePreFilterAndAlwaysTellTheTutorial) {
    // An empty slot: nothing happens but the note.
    EXPECT_TRUE(actions.HandleInputAction(U::LeftClickActionGridButton00, false));
    EXPECT_TRUE(Tutorial().happened[26]);
    EXPECT_EQ(Tutorial().actionId, U::LeftClickActionGridButton00);
    EXPECT_TRUE(SentIds().empty());

    // No display was registered in this test until now. From here on a single slot has actions and
    // the rest answer -1.
    RecordingInputActionDisplay display;
    // "LeftClickActionGridButton31" is column 3 of row 1.
    display.slotX = 3;
    display.slotY = 1;
    display.slotLeft = U::ActionBuyMetal;
    display.slotRight = U::ACTION_CAPITALSHIP_STOP;
    EXPECT_TRUE(actions.HandleInputAction(U::LeftClickActionGridButton31, false));
    EXPECT_EQ(SentIds(), std::vector<int>{CommandId::ChangeMarket});
    // The tutorial keeps one action id, so whatever the market action noted has been overwritten
    // by the grid button's own note.
    EXPECT_EQ(Tutorial().actionId, U::LeftClickActionGridButton31) << "the grid button's note comes last";
    // Button 30 asks for column 3 of row 0, which differs from the filled slot in row 1, so it
    // gets -1 and sends nothing.
    EXPECT_TRUE(actions.HandleInputAction(U::LeftClickActionGridButton30, false));
    EXPECT_TRUE(SentIds().empty()) << "another slot";
    // The right action, a stop with nothing selected, is refused by its own pre-filter; the
    // grid button itself still counts as done.
    EXPECT_TRUE(actions.HandleInputAction(U::RightClickActionGridButton31, false));
    EXPECT_TRUE(SentIds().empty());
    // A slot that names a grid button runs nothing, not even itself again.
    display.slotLeft = U::LeftClickActionGridButton31;
    // The slot now names the button being pressed. Running it would make the dispatch call itself
    // without end, so the grid button is handled but its slot is not run.
    EXPECT_TRUE(actions.HandleInputAction(U::LeftClickActionGridButton31, false));
    EXPECT_TRUE(SentIds().empty());
    reports.Clear();
}

TEST_F(InputActionDispatchTest, InterfaceActionsChangeThePendingActionThePageAndTheSelection) {
    Entity* carrier = Make("Carrier", 0);
    Entity* other = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    // The move needs a target, so the key just sets a pending order and sends nothing. Pressing it
    // again does not switch the order off.
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_CAPITALSHIP_MOVE, true));
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::Move);
    // The second press keeps the order waiting.
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_CAPITALSHIP_MOVE, true));
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::Move);
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_CAPITALSHIP_STOP, true));
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::None);
    // The stop clears the pending move and sends its command at once. It is the only id in the
    // queue, which shows that the two move presses sent none.
    EXPECT_EQ(SentIds(), std::vector<int>{CommandId::SetCapitalShipsStop});

    // The open and close actions change just the page of the action grid. Closing leads back to
    // the root page.
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_CAPITALSHIP_OPENMANAGEINTERNALS, true));
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::CapitalShipInternals);
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS, true));
    EXPECT_EQ(actions.GetActionGridState(), ActionGridState::Root);

    // The hot-key groups and the empire window's owned lists.
    EXPECT_TRUE(actions.HandleInputAction(U::ActionMapHotKeyGroup0 + 4, true));
    // The ids of the hot-key groups are consecutive, so the first id plus 4 maps the current
    // selection to group 4.
    EXPECT_EQ(Listed(GetUserInterface()->GetHotKeyGroup(4)), std::vector<Entity*>{carrier});
    // SelectOwnedCapitalShips must ask for category 2 to get the two carriers. Any other category
    // would return an empty list and fail the size check.
    RecordingInputActionDisplay display;
    display.listCategory = 2;
    display.list.PushBack(other);
    display.list.PushBack(carrier);
    EXPECT_TRUE(actions.HandleInputAction(U::SelectOwnedCapitalShips, true));
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_TRUE(selection.IsSelected(other) && selection.IsSelected(carrier));
    // Selecting the group replaces the two selected carriers with the single one that was mapped
    // earlier.
    EXPECT_TRUE(actions.HandleInputAction(U::ActionSelectHotKeyGroup0 + 4, true));
    EXPECT_EQ(Selected(), std::vector<Entity*>{carrier});
    // The offset from the first collapse id is the request number, so adding 2 makes the display
    // record a 2.
    EXPECT_TRUE(actions.HandleInputAction(U::ActionCollapseAllEmpireWindowNodes + 2, true));
    EXPECT_EQ(display.requests, std::vector<int>{2});
    // The group is emptied again: the interface outlives the test's entities.
    selection.SelectOnly(nullptr);
    // With nothing selected, mapping group 4 again overwrites it with an empty group, so it no
    // longer points to a carrier that is about to be destroyed.
    GetUserInterface()->MapHotKeyGroup(4);
    reports.Clear();
}

TEST_F(InputActionDispatchTest, TheScreenShotKeyHidesTheOverlaysAndTheSecondPressBringsThemBack) {
    // 92 and 68 are two of the eight overlays; 68 starts off, and comes back off.
    const bool saved92 = g_Settings->GetBool(92), saved68 = g_Settings->GetBool(68);
    // One overlay starts on and the other off, so the test can tell restoring the earlier values
    // from simply switching everything on.
    g_Settings->SetBool(92, true);
    g_Settings->SetBool(68, false);
    ASSERT_FALSE(g_Settings->AreOverlaysHidden());
    EXPECT_TRUE(actions.HandleInputAction(U::ActionCameraToggleScreenShotMode, true));
    EXPECT_TRUE(g_Settings->AreOverlaysHidden());
    EXPECT_FALSE(g_Settings->GetBool(92));
    EXPECT_TRUE(actions.HandleInputAction(U::ActionCameraToggleScreenShotMode, true));
    EXPECT_FALSE(g_Settings->AreOverlaysHidden());
    EXPECT_TRUE(g_Settings->GetBool(92));
    // Overlay 68 was off before the screenshot mode, so it must still be off after it.
    EXPECT_FALSE(g_Settings->GetBool(68));
    EXPECT_EQ(Tutorial().actionId, int(U::ActionCameraToggleScreenShotMode));
    // The settings are shared by all tests, so both values go back to what they were at the start.
    g_Settings->SetBool(92, saved92);
    g_Settings->SetBool(68, saved68);
}

// Selling a resource drops coins as it sends its market command; buying does not.
TEST_F(InputActionDispatchTest, SellingAResourcePlaysTheCoinDrop) {
    ButtonSounds sounds(game);
    EXPECT_TRUE(actions.HandleInputAction(U::ActionBuyMetal, true));
    // Asks for the coin sound by name, because the purchase may play the ordinary button sound.
    EXPECT_EQ(sounds.Playing(u"EFFECT_COINDROP"), 0);
    for (int id : {U::ActionSellMetal, U::ActionSellCrystal}) EXPECT_TRUE(actions.HandleInputAction(id, true)) << id;
    EXPECT_EQ(sounds.Playing(u"EFFECT_COINDROP"), 2);
    // The queue was not read in between, so it holds all three trades: one purchase and two sales.
    EXPECT_EQ(SentIds(), (std::vector<int>{CommandId::ChangeMarket, CommandId::ChangeMarket, CommandId::ChangeMarket}));
}

TEST_F(InputActionDispatchTest, TheButtonSoundPlaysForActionsButNotForASecondMoveOrTheSilentIds) {
    ButtonSounds sounds(game);
    // An empty grid slot still sounds.
    EXPECT_TRUE(actions.HandleInputAction(U::LeftClickActionGridButton00, false));
    EXPECT_EQ(sounds.Played(), 1);
    Entity* carrier = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    // Brings the count back to zero, so the 1 expected below comes from the move press alone.
    sounds.System().StopAllSounds();
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_CAPITALSHIP_MOVE, true));
    EXPECT_EQ(sounds.Played(), 1);
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_CAPITALSHIP_MOVE, true));
    EXPECT_EQ(sounds.Played(), 1) << "the second press is silent";
    // The screen, camera and select-owned ids never sound; a refused action neither.
    for (int id : {U::ActionOpenPlayerScreen, U::ActionCameraFocus, U::SelectOwnedColonyShips}) {
        // These actions are accepted, so their silence comes from their ids and not from a
        // refusal.
        EXPECT_TRUE(actions.HandleInputAction(id, true)) << id;
    }
    // A refused action must be silent too. The count of 1 checked next is still the first move
    // press.
    EXPECT_FALSE(actions.HandleInputAction(U::ActionDisbandFleet, true));
    EXPECT_EQ(sounds.Played(), 1);
    // ActionCameraFocus above acted with the carrier selected. The camera controller is global and
    // outlives the entity, so it is told to let the carrier go.
    g_CameraSystem.GetCameraController(0).OnEntityRemoved(carrier);
    reports.Clear();
}

TEST_F(InputActionDispatchTest, FocusingTheCameraTellsTheTutorialTheDefinitionAndItsOwner) {
    Entity* carrier = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    // Selecting the carrier may have raised events of its own. Clearing them makes the flags below
    // speak for the focus action alone.
    game.GetGalaxy().GetTutorial().ClearEvents();
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    // This is a copy, not a reference, so it keeps the old position while the action changes the
    // controller.
    const CameraController::ZoomFocusPos saved = controller.zoomFocusPosition;
    EXPECT_TRUE(actions.HandleInputAction(U::ActionCameraFocus, true));
    EXPECT_TRUE(Tutorial().happened[1]);
    EXPECT_EQ(std::u16string(Tutorial().defName.GetName()), u"Carrier");
    // The value is the owner's index, 0 for the player the carrier was made for.
    EXPECT_EQ(Tutorial().value, 0);
    EXPECT_FALSE(Tutorial().happened[9]) << "the selection did not change";
    // The controller drops the carrier first and the saved position is written back afterwards, so
    // nothing done during the removal can change the restored value.
    controller.OnEntityRemoved(carrier);
    controller.zoomFocusPosition = saved;
    reports.Clear();
}

TEST_F(InputActionDispatchTest, RespondingToAGalaxyEventWithASelectionOnlyFocusesTheCamera) {
    Entity* carrier = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    const CameraController::ZoomFocusPos saved = controller.zoomFocusPosition;
    EXPECT_TRUE(actions.HandleInputAction(U::ACTION_RESPOND_TO_GALAXYEVENT, true));
    // With the carrier selected, the response targets it with the camera and leaves the selection
    // as it was.
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, carrier);
    EXPECT_EQ(Selected(), std::vector<Entity*>{carrier});
    controller.OnEntityRemoved(carrier);
    controller.zoomFocusPosition = saved;
    reports.Clear();
}

}  // namespace
}  // namespace Zorv
