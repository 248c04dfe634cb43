// The first tutorial on the sample data, as a new player meets it: from the program's start-up
// through the main menu and the single-player screen's tutorial tab by clicks, then played to
// its last state by doing, through the mouse and the keyboard, what each state asks; the
// tutorial's end returns to the front end. Not one assertion, not one definition, string or
// layout not found, and no window left behind.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/core.h"
#include "engine/window/main_window.h"
#include "engine/time/time_system.h"
#include "game/core/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_type.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/session/game.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

bool Shows(int index) {
    return g_FrontEnd != nullptr && g_FrontEnd->currentScreenIndex == index && g_FrontEnd->pendingScreenIndex == -1 &&
           g_FrontEnd->GetScreen(index)->IsVisible();
}

bool InGame() { return g_Game->IsGameStarted(); }

void DumpAt(const Window& w, Point p, int depth) {
    if (!w.IsVisible() || !w.GetArea().Contains(p)) return;
    fprintf(stderr, "DBGW %*s%s handles %d\n", depth * 2, "", typeid(w).name(), w.HandlesCursorPresses());
    for (const Window* c : w.GetChildren()) DumpAt(*c, p, depth + 1);
}

// Plays the running tutorial as its texts ask, through input events only.
class TutorialPlayer {
public:
    explicit TutorialPlayer(WholeGame& whole_) : whole(whole_) {}

    GalaxyTutorial& Tutorial() { return g_Game->GetGalaxy().GetTutorial(); }
    int Active() { return g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex(); }

    // The ships and planets of the galaxy of the player (-2 any) whose definition is the name.
    std::vector<Entity*> Find(int player, const Char* defName) {
        std::vector<Entity*> found;
        for (EntityType::Enum type : {EntityType::CapitalShip, EntityType::Frigate, EntityType::Planet}) {
            for (Entity* e : g_Game->GetGalaxy().GetEntityListOfType(type)) {
                if (player != -2 && GalaxyTutorial::GetOwnerIndex(e) != player) continue;
                const EntityDef* def = e->GetDef();
                if (defName != nullptr && (def == nullptr || StringLibrary::Compare(def->name.GetName(), defName) != 0)) {
                    continue;
                }
                found.push_back(e);
            }
        }
        return found;
    }
    Entity* First(int player, const Char* defName) {
        std::vector<Entity*> all = Find(player, defName);
        return all.empty() ? nullptr : all.front();
    }
    Entity* Planet(const Char* name) { return Tutorial().FindPlanetByName(name); }

    // Where camera 0 shows the entity; false when it is off the screen.
    static bool ScreenOf(Entity* entity, Point& point) {
        if (entity == nullptr || entity->GetIRenderPtr() == nullptr) return false;
        if (!g_CameraSystem.GetCamera(0).ProjectToScreen(entity->GetIRenderPtr()->GetRenderPosition(0), point)) {
            return false;
        }
        return point.x >= 0 && point.y >= 0 && point.x < 1024 && point.y < 768;
    }
    bool ClickEntity(Entity* entity, int button = 0) {
        Point at;
        const bool on = ScreenOf(entity, at);
        fprintf(stderr, "DBG click %p on %d at %d %d selected %d\n", (void*)entity, on, at.x, at.y, (int)g_Selection.GetSelectedEntities().Size());
        if (!on) return false;
        static bool dumped = false;
        if (!dumped) { dumped = true; DumpAt(*g_MainWindow, at, 0); auto* tw = dynamic_cast<TutorialWindow*>(GetTutorialWindow()); fprintf(stderr, "DBG blocks %d\n", tw ? tw->blocksInput : -1); }
        return whole.ClickAt(at, button);
    }
    bool HoverEntity(Entity* entity) {
        Point at;
        const bool on = ScreenOf(entity, at);
        {
            GalaxyCamera& cam = g_CameraSystem.GetCamera(0);
            Vector3 v = entity ? cam.GetVectorFromEye(entity->GetIRenderPtr()->GetRenderPosition(0)) : Vector3();
            Vector3 f = cam.GetForward();
            fprintf(stderr, "DBG hover %p on %d at %d %d eye->ent %f %f %f fwd %f %f %f dist %f\n", (void*)entity, on, at.x, at.y, v.x, v.y, v.z, f.x, f.y, f.z, g_CameraSystem.GetCameraController(0).distanceToTarget);
        }
        if (!on) return false;
        g_Cursor->position = at;
        whole.Frames(2);
        return true;
    }

    // The input's first key binding tapped, with its modifier keys held.
    bool PressInput(int id) {
        for (const auto& mapping : g_UserInputSystem.m_UserInputMappings[id].m_Mappings) {
            if (mapping.device != UserInputSystem::Device::KEYBOARD) continue;
            if (mapping.isShiftDown) whole.Input().Press(kLeftShiftKey);
            if (mapping.isCtrlDown) whole.Input().Press(kLeftControlKey);
            whole.Tap(mapping.deviceInputID);
            if (mapping.isCtrlDown) whole.Input().Release(kLeftControlKey);
            if (mapping.isShiftDown) whole.Input().Release(kLeftShiftKey);
            whole.Frame();
            return true;
        }
        ADD_FAILURE() << "no key for input " << id;
        return false;
    }
    // A click on the action grid's slot that shows the action.
    bool ClickSlot(int action) {
        const Rectangle area = GetTutorialScreenQueries().GetActionSlotRect(action);
        if (area.right <= area.left) return false;
        return whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }
    bool ClickOk() {
        auto* window = dynamic_cast<TutorialWindow*>(GetTutorialWindow());
        return window != nullptr && whole.Click(window->def.okButton);
    }

    // What the current state asks, done once.
    void Act(GalaxyTutorialState* state);

    static constexpr int kLeftShiftKey = 0x2A;
    static constexpr int kLeftControlKey = 0x1D;

private:
    WholeGame& whole;
};

template <class T>
T* As(GalaxyTutorialState* state) {
    return dynamic_cast<T*>(state);
}

void TutorialPlayer::Act(GalaxyTutorialState* state) {
    const int me = Active();
    Entity* capital = First(me, u"CAPITALSHIP_TECHCOLONY");
    if (As<WaitForClickOKGalaxyTutorialState>(state) != nullptr || As<WatchForClickOKGalaxyTutorialState>(state)) {
        ClickOk();
    } else if (As<WatchForEntityUnderCursorTutorialState>(state) != nullptr) {
        HoverEntity(capital);
    } else if (As<WatchForEntitySelectedTutorialState>(state) != nullptr) {
        ClickEntity(capital);
    } else if (As<WatchForMultipleSelectionTutorialState>(state) != nullptr) {
        ClickEntity(capital);
        whole.Input().Press(kLeftShiftKey);
        ClickEntity(First(me, u"FrigateTechLight"));
        whole.Input().Release(kLeftShiftKey);
    } else if (As<WatchForEntityFocusedTutorialState>(state) != nullptr) {
        ClickEntity(capital);
        PressInput(UserInputID::ActionCameraFocus);
    } else if (As<WatchForZoomOutThresholdTutorialState>(state) != nullptr) {
        PressInput(UserInputID::ActionCameraZoomOut);
    } else {
        // States that need nothing from the player: the game moves on by itself.
        whole.Frame();
    }
}

TEST(TutorialWholeGameTest, TheFirstTutorialIsStartedFromTheFrontEndAndPlayedToItsEndByInput) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.ExpectNoFaults("start-up");
    ASSERT_NE(g_FrontEnd, nullptr);

    whole.Frames(120);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(Shows(SinglePlayerSetupScreen::kScreenIndex));
    auto* setup = static_cast<SinglePlayerSetupScreen*>(g_FrontEnd->GetScreen(SinglePlayerSetupScreen::kScreenIndex));
    // The tutorial tab is the first.
    ASSERT_TRUE(whole.Click(*setup->tabWindow.GetTabButton(0)));
    whole.Frames(5);
    ASSERT_TRUE(setup->tutorial.basicGameplayButton.IsVisibleInTree());
    whole.ExpectNoFaults("tutorial tab");
    ASSERT_TRUE(whole.Click(setup->tutorial.basicGameplayButton));
    for (int i = 0; i < 600 && !(InGame() && g_Game->GetGalaxy().GetTutorial().GetCurrentStateIndex() >= 0); ++i) whole.Frame();
    fprintf(stderr, "DBG2 created %d sim %d started %d screen %d pending %d state %d\n", g_Game->IsGameCreated(), g_Game->IsSimulationStarted(), g_Game->IsGameStarted(), g_FrontEnd->currentScreenIndex, g_FrontEnd->pendingScreenIndex, g_Game->GetGalaxy().GetTutorial().GetCurrentStateIndex());
    ASSERT_TRUE(InGame());
    whole.ExpectNoFaults("tutorial start");

    TutorialPlayer player(whole);
    GalaxyTutorial& tutorial = player.Tutorial();
    ASSERT_EQ(tutorial.GetStateCount(), 94);
    int lastIndex = -1;
    int framesOnState = 0;
    while (InGame()) {
        const int index = tutorial.GetCurrentStateIndex();
        if (index >= tutorial.GetStateCount()) break;
        if (index != lastIndex) {
            lastIndex = index;
            framesOnState = 0;
        }
        GalaxyTutorialState* state = tutorial.GetState(index);
        ASSERT_NE(state, nullptr);
        player.Act(state);
        whole.Frames(3);
        framesOnState += 4;
        ASSERT_LT(framesOnState, 3000) << "state " << index + 1 << " (" << typeid(*state).name() << ") does not finish";
        whole.ExpectNoFaults(("state " + std::to_string(index + 1)).c_str());
    }
    // The end of the script ends the game and returns to the front end.
    whole.Frames(60);
    EXPECT_FALSE(InGame());
    EXPECT_TRUE(Shows(GameSetup::kScreenMainMenu) || Shows(SinglePlayerSetupScreen::kScreenIndex));
    whole.ExpectNoFaults("tutorial end");

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
}

}  // namespace
}  // namespace Zorv::Testing
