// A small running galaxy in the game object's own game, for the tests of whole saved games
// and of what a peer sends: three players (two humans, one AI), a star, three planets, four
// frigates, a capital ship, a starbase, a mine, and the empire-window hyperspace node with its
// pip clouds, on stand-in meshes. Settings are set up with autosave and autorecord off and a
// checksum every tick.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/player/player_system.h"
#include "support/combat_setup.h"
#include "support/headless_game.h"
#include "support/sample_definition_edits.h"

namespace Zorv::Testing {

// SetUp prepares definitions, meshes and settings but starts no game. A test starts the global
// game itself, then calls BuildGalaxy, which works on g_Game's galaxy; TearDown stops that game
// and puts the globals back.
class SmallGalaxyTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        // The edits replace ability names in the sample text, as no definitions for those
        // abilities are added in this fixture.
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        AddWarshipFrigateDefinition(game, "FrigateA");
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        // The count and its two entries are replaced as one piece of text, so that a count of 0 is
        // not left with entry lines behind it.
        game.AddSampleDefinition("StarBaseA", "StarBase.entity",
                                 {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                                  {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType "
                                   "\"StarBaseUpgradeLogistics\"",
                                   "UpgradeTypeCount 0"}});
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("EmpireWindowNode", "EmpireWindowNode.entity");
        // Four definitions come from one sample: "Modules", for example, gives PipCloudModules
        // with its pipCloudType changed to match. For FriendlyShips the edit leaves the text as it
        // was.
        for (const char* type : {"Planets", "Modules", "FriendlyShips", "EnemyShips"}) {
            game.AddSampleDefinition(std::string("PipCloud") + type, "PipCloud.entity",
                                     {{"pipCloudType \"FriendlyShips\"", std::string("pipCloudType \"") + type + "\""}});
        }
        // The gameplay constants come before the registry: the dummies take their weapons.
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        // Hands over the address of a member, which is why TearDown sets it back to null before
        // the fixture is destroyed.
        SetMiscEntityDefNames(&names);
        game.LoadRegistry();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        // Two named weapon points, numbered from 0, on the mock that stands in for the meshes.
        mock.pointNames.Add(FixedString<256>(u"Weapon-0"));
        mock.pointNames.Add(FixedString<256>(u"Weapon-1"));
        meshes.SetMock(mock);
        // Remembered before the global is replaced, so that TearDown can restore it.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        g_Settings->SetIsSetup(true);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
        g_Settings->SetBool(kSettingIsAutoRecordOn, false);
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 1);
        g_GameRecordSystem->Reset();
    }
    // The game stops first, while the mesh system and definition names it was built with are still
    // installed. SetDefaults then drops the settings changed in SetUp.
    void TearDown() override {
        game.StopGlobalGame();
        g_GameRecordSystem->Reset();
        g_MeshSystem = previousMeshes;
        SetMiscEntityDefNames(nullptr);
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
    }

    // The galaxy in the started global game (entities numbered in this order after the
    // hyperspace node and its pip clouds).
    void BuildGalaxy() {
        // The global game must already be started. Player i gets index i, an alliance table for
        // three players, and a place in both player lists.
        PlayerSystem& players = *g_Game->GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.CreateInGlobalGame("HeadlessPlayer");
            IPlayer* part = player->GetIPlayerPtr();
            part->SetIndex(i);
            part->name.Format(u"Player%d", i);
            part->GetAlliance().SetPlayerCount(3);
            players.normalPlayers[i] = player;
            players.allPlayers.Add(player);
        }
        Galaxy& galaxy = g_Game->GetGalaxy();
        Entity* star = game.CreateInGlobalGame("StarA");
        AddPipClouds(star);
        // Sized before the loop, which fills the slots by index.
        planets.assign(3, nullptr);
        for (int i = 0; i < 3; ++i) {
            planets[i] = game.CreateInGlobalGame("PlanetA");
            AddPipClouds(planets[i]);
            // The planets lie on the x axis at 0, 20000 and 40000, and planet i belongs to player
            // i.
            planets[i]->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(20000.0f * static_cast<float>(i), 0.0f, 0.0f));
            planets[i]->GetIPlayerOwnedPtr()->playerOwnerIndex = i;
        }
        for (int i = 0; i < 4; ++i) {
            Entity* frigate = game.CreateInGlobalGame("FrigateA");
            frigate->GetIFrigatePtr()->InitializeNewShip(0);
            // Frigates 0 and 2 go to planet 0 and player 0, frigates 1 and 3 to planet 1 and
            // player 1. Their x runs 500, 600, 700, 800, so no two share a place.
            Place(frigate, planets[i % 2], i % 2, Vector3(500.0f + 100.0f * static_cast<float>(i), 0.0f, 300.0f));
            frigates.push_back(frigate);
        }
        capitalShip = game.CreateInGlobalGame("CapitalShipA");
        capitalShip->GetICapitalShipPtr()->InitializeNewShip();
        Place(capitalShip, planets[0], 0, Vector3(-600.0f, 0.0f, 0.0f));
        starBase = game.CreateInGlobalGame("StarBaseA");
        Place(starBase, planets[1], 1, Vector3(0.0f, 0.0f, 800.0f));
        GalaxyGenerator generator(galaxy);
        mine = generator.AddSpaceMineModule(planets[2], EntityDefName(u"MineA"), 2, true);
        // A failed assertion returns only from BuildGalaxy, leaving planet null; the calling test
        // goes on unless it checks for the failure.
        ASSERT_NE(mine, nullptr);
        // A shorthand for the second planet, the one with the starbase.
        planet = planets[1];
    }
    // The orbit body's pip clouds, as the galaxy's creation gives every orbit body.
    static void AddPipClouds(Entity* body) {
        IPipCloudContainer* part = body->GetIPipCloudContainerPtr();
        ASSERT_NE(part, nullptr);
        part->GetPipCloudContainer().CreatePipClouds(g_Game->GetGalaxy(), body);
        // Processes the new pip clouds at once, before the next entity is made, so adding or
        // moving a call here can change the numbering of later entities.
        g_Game->GetGalaxy().ProcessCreatedEntities();
    }
    // The entity needs an owner, a child and a spatial part, as none is checked. The owner index
    // is written straight into the field, without going through SetPlayerOwner.
    static void Place(Entity* entity, Entity* parent, int player, const Vector3& position) {
        entity->GetIPlayerOwnedPtr()->playerOwnerIndex = player;
        entity->GetIChildPtr()->SetParent(parent);
        entity->GetISpatialPtr()->basis.Pos.SetSectorPosition(position);
    }

    // Declared first and so destroyed last, after the names and meshes below; TearDown has already
    // stopped the global game by then.
    HeadlessGame game;
    MiscEntityDefNames names;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    // These vectors and the pointers below do not own their entities, and should not be used once
    // the game has been stopped.
    std::vector<Entity*> planets;
    std::vector<Entity*> frigates;
    Entity* capitalShip = nullptr;
    Entity* starBase = nullptr;
    Entity* mine = nullptr;
    Entity* planet = nullptr;
};

}  // namespace Zorv::Testing
