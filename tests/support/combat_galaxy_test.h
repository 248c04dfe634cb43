// A fixture for fights in a started headless galaxy: two normal players, the sample planet,
// the default weapon and the battle-ready frigate of combat_setup.h, every attack hitting,
// real meshes (weapon points) and the galaxy ticked with its created and released entities
// processed. A test adds its own definitions before the registry loads and tunes the damage
// section before it is installed.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "support/combat_setup.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {

class CombatGalaxyTest : public ::testing::Test {
protected:
    // Definitions beyond the planet ("PlanetA"), weapon ("WeaponDefault") and frigate ("FrigateA").
    virtual void AddDefinitions() {}
    virtual void AdjustDamage(DamageData& /*data*/) {}

    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        AddWarshipFrigateDefinition(game, "FrigateA");
        AddDefinitions();
        // The gameplay constants come before the registry: the dummies take their weapons.
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
        game.LoadRegistry();
        SetGameplayConstants(&constants);
        MakeEveryAttackHit(damage);
        AdjustDamage(damage);
        SetDamageData(&damage);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.CreateNormalPlayers(2, 0);
        game.SetGameTick(0);
        planet = game.Create("PlanetA");
    }
    void TearDown() override {
        game.ReleaseAll();
        game.GetGalaxy().SetIsStartedUp(false);
        meshes.ReleaseAllMeshes();
        g_MeshSystem = previousMeshes;
        SetDamageData(nullptr);
        SetGameplayConstants(nullptr);
        SetMiscEntityDefNames(nullptr);
    }

    // A new frigate of the player in the planet's well at the position.
    Frigate* MakeFrigate(int player, const Vector3& position) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
        frigate->playerOwnerIndex = player;
        frigate->InitializeNewShip(0);
        frigate->SetParent(planet);
        frigate->basis.Pos.SetSectorPosition(position);
        return frigate;
    }
    // Ticks of the started galaxy; the sensors need a few before anything can be attacked.
    void RunTicks(int ticks) {
        Galaxy& galaxy = game.GetGalaxy();
        galaxy.SetIsStartedUp(true);
        for (int t = 0; t < ticks; ++t) {
            galaxy.ProcessCreatedEntities();
            galaxy.ProcessReleasedEntities();
            galaxy.Update(false);
            g_TimeSystem->AdvanceGameTick();
        }
    }

    HeadlessGame game;
    ReportRecorder quiet;
    MiscEntityDefNames names;
    GameplayConstants constants;
    DamageData damage;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    Entity* planet = nullptr;
};

}  // namespace Zorv::Testing
