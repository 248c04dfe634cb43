// What the selection and user action tests share: a headless game with the test player
// definition, the test's own definitions and two Human players (player 0 this machine's), a
// recording heads-up display, the game's selection and user action system, and entities made
// for a chosen owner. Each test starts and ends with an empty selection, the grid on its root
// page and no pending cursor action; the galaxy's release empties the selection.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "support/headless_game.h"
#include "support/recording_selection_display.h"

namespace Zorv::Testing {

class SelectionFixture : public testing::Test {
protected:
    // The test's definitions, added after the test player's and before the registry loads.
    virtual void AddDefinitions() = 0;
    // After the players exist.
    virtual void SetUpGame() {}

    void SetUp() override {
        game.AddPlayerDefinition();
        AddDefinitions();
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0);
        ASSERT_NE(g_UserActionSystem, nullptr);
        ASSERT_NE(GetUserInterface(), nullptr);
        ResetActionState();
        SetUpGame();
    }
    void TearDown() override {
        // The selection forgets every entity as the galaxy releases it.
        game.ReleaseAll();
        EXPECT_TRUE(selection.GetSelectedEntities().IsEmpty());
        EXPECT_EQ(selection.GetSubSelectedEntity(), nullptr);
        for (Entity* entity : created) selection.OnEntityRemoved(entity);
        EXPECT_EQ(selection.GetLastSubSelectedEntity(), nullptr);
        ResetActionState();
    }
    static void ResetActionState() {
        g_UserActionSystem->m_ActionGridState = ActionGridState::Root;
        g_UserActionSystem->m_LastPageChangeInputUpdate = -1;
        g_UserActionSystem->m_LastLaunchDockInputUpdate = -1;
        g_UserActionSystem->SetPendingActionState(PendingCursorActionState::None);
    }

    // An entity of the definition, registered, owned by the player when it can be owned.
    Entity* Make(const std::string& definition, int owner) {
        Entity* entity = game.Create(definition);
        EXPECT_NE(entity, nullptr) << definition;
        if (entity != nullptr && entity->GetIPlayerOwnedPtr() != nullptr) {
            entity->GetIPlayerOwnedPtr()->SetPlayerOwner(owner, IPlayerOwned::kReasonOrdinary, true);
        }
        created.push_back(entity);
        return entity;
    }
    // A module of the planet, listed by it; finished unless told otherwise.
    Entity* MakeModule(const std::string& definition, Entity* planet, int owner, bool finished = true) {
        Entity* module = Make(definition, owner);
        if (module == nullptr) return nullptr;
        module->GetIPlanetModulePtr()->m_pPlanet = planet;
        if (IBuildOverTime* build = module->GetIBuildOverTimePtr(); build != nullptr && finished) {
            build->FinishConstruction(nullptr);
        }
        PlanetModules* modules = planet->GetIPlanetPtr()->modules;
        if (modules != nullptr) modules->allModules.PushBack(module);
        return module;
    }
    static std::vector<Entity*> Listed(const Selection::EntityList& list) {
        std::vector<Entity*> out;
        for (Entity* entity : list) out.push_back(entity);
        return out;
    }
    std::vector<Entity*> Selected() const { return Listed(selection.GetSelectedEntities()); }
    static PendingCursorAction& Pending() { return GetUserInterface()->m_PendingCursorAction; }

    HeadlessGame game;
    RecordingSelectionDisplay display;
    Selection& selection = g_Selection;
    UserActionSystem& actions = *g_UserActionSystem;
    std::vector<Entity*> created;
};

}  // namespace Zorv::Testing
