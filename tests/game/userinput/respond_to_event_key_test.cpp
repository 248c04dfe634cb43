// The respond-to-event key with nothing selected, through the input update: the newest game
// event is opened (the screen its focus action names) and its entity joins the selection;
// with a selection the key only looks at it.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "game/core/game_event_id.h"
#include "game/core/user_input_id.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/game_event_system.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/support/hud.h"
#include "support/global_hud.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

class RespondToEventKeyTest : public testing::Test {
protected:
    void SetUp() override {
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        HUD::SetChildMaker(HUD::ChildNPCScreen, &NPCScreen::Make);
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        {
            ReportRecorder quiet;  // the sample frigate names abilities this registry lacks
            game.LoadRegistry();
        }
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        ASSERT_TRUE(game.HasStartedGlobalHUD());
        ship = game.CreateInGlobalGame("FrigateA");
        ASSERT_NE(ship, nullptr);
        ship->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
        system.SetChangeHandler(&system);
    }
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        if (g_HUD != nullptr) g_HUD->CloseAllScreens(true);
        game.StopGlobalGame();
        HUD::SetChildMaker(HUD::ChildNPCScreen, nullptr);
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

    ScopedGlobalGameHUD globalHUD;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    HeadlessGame game;
    ScriptedInput input;
    UserInputSystem system;
    Entity* ship = nullptr;
};

TEST_F(RespondToEventKeyTest, WithNothingSelectedTheNewestEventOpensItsScreenAndSelectsItsEntity) {
    GameEventSystem* events = TheGame()->gameEventSystem;
    ASSERT_NE(events, nullptr);
    // The kind is listed under the production category, with no other condition.
    GameEventDef& def = (*events->definitions)[GameEventId::NewPlanetDiscovered];
    const GameEventDef saved = def;
    def = GameEventDef();
    def.categoryId = GameEventCategory::Production;
    GameEvent event(GameEventId::NewPlanetDiscovered, u"Something happened", ship);
    event.focusAction.type = GameEventFocusActionType::OpenMarketWindow;
    events->AddEvent(event);
    ASSERT_NE(events->GetSelectedOrNewestEvent(GameEventCategory::Production), nullptr) << "the event is listed";

    ASSERT_TRUE(g_Selection.GetSelectedEntities().IsEmpty());
    Tap(U::ACTION_RESPOND_TO_GALAXYEVENT);
    EXPECT_TRUE(g_Selection.IsSelected(ship));
    NPCScreen* npc = g_HUD->GetNPCScreen();
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->IsVisible());
    EXPECT_EQ(npc->GetActiveTab(), 1);

    // With the entity selected the key only focuses the camera: the screen, once closed,
    // stays closed.
    g_HUD->CloseAllScreens(true);
    Tap(U::ACTION_RESPOND_TO_GALAXYEVENT);
    EXPECT_FALSE(npc->IsVisible());
    EXPECT_TRUE(g_Selection.IsSelected(ship));
    def = saved;
}

}  // namespace
}  // namespace Zorv::Testing
