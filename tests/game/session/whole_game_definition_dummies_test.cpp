// The sample game's ship, module and starbase definitions as the game holds them once a game
// has started: the registry's dummy of each carries the mesh of its first fitting entry, read
// with the game's start, so that what shows a definition without an entity of it (a ship
// under construction at a factory) has a mesh to draw.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh.h"
#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/mesh.h"
#include "game/player/game_setup.h"
#include "game/session/game.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

bool HasChangeableMesh(Entity& entity) {
    return entity.GetICapitalShipChangeMeshPtr() != nullptr || entity.GetIFrigateChangeMeshPtr() != nullptr ||
           entity.GetIPlanetModuleChangeMeshPtr() != nullptr || entity.GetIStarBaseChangeMeshPtr() != nullptr ||
           entity.GetITitanChangeMeshPtr() != nullptr;
}

TEST(WholeGameDefinitionDummies, EveryShipModuleAndStarBaseDummyCarriesAReadMeshOnceTheGameStarted) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    ASSERT_TRUE(whole.Click(g_Game->GetGameSetup()->singlePlayerLobby->startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(10);
    whole.ExpectNoFaults("game start");

    const EntitySystem& registry = *g_Game->GetEntitySystem();
    int checked = 0;
    for (int i = 0; i < registry.GetEntryCount(); ++i) {
        const EntityManifest& entry = registry.GetEntry(i);
        if (entry.ref == nullptr || !HasChangeableMesh(*entry.ref)) continue;
        const std::string name = StringConvert::ToUtf8(entry.def->name.GetName());
        const IMesh* part = entry.ref->GetIMeshPtr();
        ASSERT_NE(part, nullptr) << name;
        const Mesh* mesh = part->GetMesh();
        ASSERT_NE(mesh, nullptr) << name << ": the dummy carries no mesh";
        EXPECT_TRUE(mesh->GetData().IsLoaded()) << name << ": the dummy's mesh was not read";
        EXPECT_GT(mesh->GetData().GetBoundingRadius(), 0.0f) << name;
        ++checked;
    }
    // The sample races' capital ships, frigates, titans, modules and starbases.
    EXPECT_GT(checked, 20);
    whole.ExpectNoFaults("the dummies' meshes");
}

}  // namespace
}  // namespace Zorv::Testing
