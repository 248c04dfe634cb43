// The spawn lines that make ships and shells in the running game: a ship of the line's
// definition for the chosen player at the sub-selected entity's orbit body, one ship of every
// frigate, capital ship and titan definition in that order, and a cannon shell from the first
// selected entity's planet to the second's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_spawn.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Each test runs against a real headless game with two players and two planets, and checks what a
// debug spawn line made by reading the galaxy's list of created entities. SetUp empties that list
// once the planets exist, so Made() reports only what the test's own Activate calls produced. The
// game, the selection, the mesh mock and the game's registry pointer are shared global state,
// which TearDown puts back. Chat lines and madeEntities pile up over a whole test, so later checks
// count from its start.
class GameDebugSpawnShipsTest : public testing::Test {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            // The mock sits on the global mesh system, not in the fixture, so it stays in force
            // until TearDown clears it.
            g_MeshSystem->SetMock(info);
        }
        game.AddPlayerDefinition();
        // Each bonus count drops to 0 together with its bonus lines, so the count and the entries
        // after it still agree.
        game.AddSampleDefinition("PlanetTerran", "Planet.entity",
                                 {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
        game.AddSampleDefinition("ShipCap", "CapitalShip.entity");
        game.AddSampleDefinition("ShipFrigate", "Frigate.entity");
        game.AddSampleDefinition("CannonShellTech", "CannonShell.entity");
        {
            ReportRecorder quiet;  // the sample ships name abilities this registry lacks
            game.LoadRegistry();
        }
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        first = game.CreateInGlobalGame("PlanetTerran");
        second = game.CreateInGlobalGame("PlanetTerran");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Takes the two planets off the created list; otherwise the first Made() of a test would
        // return them too.
        g_Game->GetGalaxy().ProcessCreatedEntities();
        savedRegistry = TheGame()->entitySystem;
        // The pointer now leads into the fixture's own game, so it has to be put back before that
        // game goes away.
        TheGame()->entitySystem = &game.GetRegistry();
    }
    void TearDown() override {
        // The selection outlives the fixture and would otherwise keep pointing at planets of a
        // stopped game.
        g_Selection.SelectOnly(nullptr);
        TheGame()->entitySystem = savedRegistry;
        game.StopGlobalGame();
        g_MeshSystem->ClearMock();
    }
    // The entities made since the last call, by definition name, with their owners.
    std::vector<std::pair<std::u16string, int>> Made() {
        std::vector<std::pair<std::u16string, int>> made;
        for (Entity* entity : g_Game->GetGalaxy().GetCreatedEntities()) {
            const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
            // An entity without an owner part is listed with -1, which no real player index can
            // match.
            made.emplace_back(entity->GetDef() != nullptr ? entity->GetDef()->name.GetName() : u"?",
                              owned != nullptr ? owned->playerOwnerIndex : -1);
            madeEntities.push_back(entity);
        }
        // Emptying the list here makes the next call start afresh: with no spawn in between it
        // returns nothing.
        g_Game->GetGalaxy().ProcessCreatedEntities();
        return made;
    }

    HeadlessGame game;
    GameDebugMenu menu;
    // Takes the address of menu, so menu must stay declared above it.
    GameDebug overlay{&menu};
    RecordingChatWindow chat;
    Entity* first = nullptr;
    Entity* second = nullptr;
    EntitySystem* savedRegistry = nullptr;
    std::vector<Entity*> madeEntities;
};

TEST_F(GameDebugSpawnShipsTest, AShipLineMakesItsShipForThePlayerAtTheSelectedOrbitBody) {
    // The active selector carries no index of its own (-1); the ship is expected to go to player
    // 0.
    SpawnShipDebugMenuItem active(SpawnPlayerSelector{SpawnPlayerSelector::Active, -1},
                                  SpawnShipDebugMenuItem::CapitalShip, EntityDefName(u"ShipCap"));
    SpawnShipDebugMenuItem fixed(SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 1},
                                 SpawnShipDebugMenuItem::Frigate, EntityDefName(u"ShipFrigate"));
    // Nothing selected: the line says what it needs.
    active.Activate(true);
    EXPECT_TRUE(Made().empty());
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Need orbit body selected to spawn CapitalShip."});

    g_Selection.SelectOnly(second);
    // The spawn line reads the sub-selection, so this confirms that SelectOnly sets it as well.
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), second);
    active.Activate(true);
    fixed.Activate(true);
    const auto made = Made();
    EXPECT_EQ(made, (std::vector<std::pair<std::u16string, int>>{{u"ShipCap", 0}, {u"ShipFrigate", 1}}));
    for (Entity* ship : madeEntities) {
        ASSERT_NE(ship->GetIChildPtr(), nullptr);
        EXPECT_EQ(ship->GetIChildPtr()->GetParentOfKind(2, true), second);
    }
    // Still only the line from the attempt without a selection, so neither successful spawn wrote
    // to the chat.
    EXPECT_EQ(chat.lines.size(), 1u);
}

TEST_F(GameDebugSpawnShipsTest, AllShipsAreEveryFrigateThenEveryCapitalShipForOnePlayer) {
    SpawnAllShipsDebugMenuItem all(SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 1});
    all.Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Need orbit body selected to spawn all ships."});
    g_Selection.SelectOnly(first);
    all.Activate(true);
    // SetUp adds ShipCap before ShipFrigate, so the frigate coming first shows that the order goes
    // by kind and not by registration. With no titan defined, two entries are the full list.
    EXPECT_EQ(Made(), (std::vector<std::pair<std::u16string, int>>{{u"ShipFrigate", 1}, {u"ShipCap", 1}}));
}

TEST_F(GameDebugSpawnShipsTest, ACannonShellFliesFromTheFirstSelectedPlanetToTheSecond) {
    SpawnCannonShellDebugMenuItem shell;
    g_Selection.SelectOnly(first);
    shell.Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Failed to spawn cannon shell."});
    EXPECT_TRUE(Made().empty());

    // Adding keeps the first planet at the front, which makes it the source and this one the
    // target.
    g_Selection.AddEntity(second);
    shell.Activate(true);
    EXPECT_EQ(chat.lines.size(), 1u);
    ASSERT_EQ(Made().size(), 1u);
    // Index 0 is the shell because the earlier Made() found nothing to append.
    const ICannonShell* part = madeEntities[0]->GetICannonShellPtr();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->target, second);
}

}  // namespace
}  // namespace Zorv::Testing
