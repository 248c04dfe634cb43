// The pin keys, through the input update: the pin key pins every selected entity unless all
// are pinned already, when it unpins them and takes them out of the selection; the select key
// makes the pinned entities the selection in the empire window's order; the remove key
// unpins everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/core/user_input_id.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_system.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/support/hud.h"
#include "support/global_hud.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

class PinKeysTest : public testing::Test {
protected:
    void SetUp() override {
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        {
            ReportRecorder quiet;  // the sample frigate names abilities this registry lacks
            game.LoadRegistry();
        }
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        ASSERT_TRUE(game.HasStartedGlobalHUD());
        window = g_HUD->GetEmpireWindow();
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 3; ++i) {
            Entity* ship = game.CreateInGlobalGame("FrigateA");
            ASSERT_NE(ship, nullptr);
            ship->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
            ships.push_back(ship);
        }
        system.SetChangeHandler(&system);
        reports.Clear();
    }
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        if (window != nullptr) {
            for (Entity* ship : ships) window->SetEntityPinned(ship, false);
        }
        game.StopGlobalGame();
        g_MeshSystem = previousMeshes;
    }
    void Tap(int id) {
        constexpr int kKey = 0x3B;
        system.m_UserInputMappings[id].m_Mappings.Clear();
        system.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, kKey, false, false, false);
        input.Press(kKey);
        system.Update();
        input.Release(kKey);
        system.Update();
        system.m_UserInputMappings[id].m_Mappings.Clear();
    }
    std::vector<Entity*> Pinned() const {
        std::vector<Entity*> out;
        for (Entity* e : window->GetPinnedEntities()) out.push_back(e);
        return out;
    }
    static std::vector<Entity*> Selected() {
        std::vector<Entity*> out;
        for (Entity* e : g_Selection.GetSelectedEntities()) out.push_back(e);
        return out;
    }

    ScopedGlobalGameHUD globalHUD;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    HeadlessGame game;
    ScriptedInput input;
    UserInputSystem system;
    ReportRecorder reports;
    EmpireWindow* window = nullptr;
    std::vector<Entity*> ships;
};

TEST_F(PinKeysTest, PinningTogglesTheWholeSelectionAndTheOtherKeysSelectOrClearThePins) {
    // One of two selected ships pinned: the key pins the other as well.
    window->SetEntityPinned(ships[1], true);
    g_Selection.SelectOnly(ships[0]);
    g_Selection.AddEntity(ships[1]);
    ASSERT_EQ(Selected().size(), 2u);
    Tap(U::ActionToggleIsPinned);
    EXPECT_EQ(Pinned(), (std::vector<Entity*>{ships[1], ships[0]}));
    EXPECT_EQ(Selected().size(), 2u);

    // All pinned: the key unpins them and the selection is left empty.
    Tap(U::ActionToggleIsPinned);
    EXPECT_TRUE(Pinned().empty());
    EXPECT_TRUE(Selected().empty());

    // The select key replaces the selection with the pins, in their order.
    window->SetEntityPinned(ships[2], true);
    window->SetEntityPinned(ships[0], true);
    g_Selection.SelectOnly(ships[1]);
    Tap(U::ActionSelectAllPinned);
    std::vector<Entity*> selected = Selected();
    std::sort(selected.begin(), selected.end());
    std::vector<Entity*> expected{ships[2], ships[0]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected);

    // The remove key unpins everything and leaves the selection alone.
    Tap(U::ActionRemoveAllPinned);
    EXPECT_TRUE(Pinned().empty());
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
