// A small galaxy for the tutorial states and scripts, in the game object's own game: two or
// more players of the test race (player 0 this machine's), planets given with their scenario
// design names and definitions (each its own gravity well, with every player's record of it),
// and ships of a player placed in a planet's well. The store statistics, the debug toggles and
// the selection are put back after every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/session/game.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/interfaces/spatial.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "support/combat_setup.h"
#include "support/global_hud.h"
#include "support/headless_game.h"
#include "support/recording_store_statistics.h"
#include "support/report_recorder.h"
#include "support/sample_definition_edits.h"

namespace Zorv::Testing {

class TutorialGalaxyTest : public testing::Test {
protected:
    // Definitions beyond the planets ("PlanetA" and those AddPlanetDefinition names), the
    // frigate ("FrigateA") and the capital ship ("CapitalShipA").
    virtual void AddDefinitions() {}
    // The players of the galaxy, the first this machine's.
    virtual int PlayerCount() const { return 2; }
    // Whether the game starts the program's HUD with it (its windows and screens).
    virtual bool WithTheHUD() const { return false; }

    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        AddPlanetDefinition("PlanetA");
        AddWarshipFrigateDefinition(game, "FrigateA");
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        AddDefinitions();
        // The gameplay constants come before the registry: the dummies take their weapons.
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
        game.LoadRegistry();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        mock.pointNames.Add(FixedString<256>(u"Weapon-0"));
        mock.pointNames.Add(FixedString<256>(u"Weapon-1"));
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        if (WithTheHUD()) hudScope = std::make_unique<ScopedGlobalGameHUD>();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(PlayerCount());
        damageWasDisabled = GetDamageDisabledToggle().value;
        slotsWereFree = GetNoSlotRestrictionsToggle().value;
        // What the sample definitions report while they load is not the tests' business.
        reports.Clear();
    }
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        GetDamageDisabledToggle().value = damageWasDisabled;
        GetNoSlotRestrictionsToggle().value = slotsWereFree;
        game.StopGlobalGame();
        g_MeshSystem = previousMeshes;
        SetMiscEntityDefNames(nullptr);
        hudScope.reset();
    }

    // A planet definition of the sample planet's keys under the name.
    void AddPlanetDefinition(const std::string& name) { game.AddSampleDefinition(name, "Planet.entity"); }

    Galaxy& TheGalaxy() { return g_Game->GetGalaxy(); }
    IPlayer& Player(int index) { return *g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }

    // A planet of the definition with the scenario design name, owned by the player (-1 none),
    // at the position; every player has its record of the planet's well.
    Entity* AddPlanet(const char16_t* designName, int owner = -1, const Vector3& at = Vector3(),
                      const std::string& definition = "PlanetA") {
        Entity* planet = game.CreateInGlobalGame(definition);
        EXPECT_NE(planet, nullptr);
        if (planet == nullptr) return nullptr;
        planet->GetIPlanetPtr()->designName = designName;
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        planet->GetISpatialPtr()->basis.Pos.SetSectorPosition(at);
        if (owner != -1) {
            planet->GetIPlayerOwnedPtr()->SetPlayerOwner(owner, IPlayerOwned::kReasonOrdinary, true);
            // Loyal and whole, so that a running game keeps it with its owner.
            planet->GetIPlanetPtr()->allegiance = 1.0f;
            planet->GetIPlanetPtr()->health = planet->GetIPlanetPtr()->GetMaxHealth();
        }
        return planet;
    }
    // A ship of the definition for the player in the planet's well at the offset from it.
    Entity* AddShip(const std::string& definition, int player, Entity* planet, const Vector3& offset = Vector3()) {
        Entity* ship = game.CreateInGlobalGame(definition);
        EXPECT_NE(ship, nullptr);
        if (ship == nullptr) return nullptr;
        ship->GetIPlayerOwnedPtr()->playerOwnerIndex = player;
        if (IFrigate* frigate = ship->GetIFrigatePtr()) frigate->InitializeNewShip(0);
        if (ICapitalShip* capital = ship->GetICapitalShipPtr()) capital->InitializeNewShip();
        // In the owner's lists of its entities as well, as a ship built in play is.
        ship->GetIPlayerOwnedPtr()->playerOwnerIndex = -1;
        ship->GetIPlayerOwnedPtr()->SetPlayerOwner(player, IPlayerOwned::kReasonOrdinary, true);
        ship->GetIChildPtr()->SetParent(planet);
        GalaxyPosition position = planet->GetISpatialPtr()->basis.Pos;
        position += offset;
        ship->GetISpatialPtr()->basis.Pos = position;
        return ship;
    }
    // The living ships of the definition the player has in the planet's well.
    int CountShips(Entity* planet, int player, const char16_t* definition) {
        const PlayerOrbitBodyInfo* info =
            planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(player));
        int count = 0;
        for (Entity* entity : info->ownedChildren) {
            if (std::u16string(entity->GetDef()->name.GetName()) == definition) ++count;
        }
        return count;
    }

    HeadlessGame game;
    ReportRecorder reports;
    std::unique_ptr<ScopedGlobalGameHUD> hudScope;
    MiscEntityDefNames names;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    bool damageWasDisabled = false;
    bool slotsWereFree = false;
};

}  // namespace Zorv::Testing
