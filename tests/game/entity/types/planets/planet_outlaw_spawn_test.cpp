// A planet's militia in a running galaxy: a due spawn of an owned planet builds real frigates
// of the chosen option for the owner, marked as outlaws, counts them in the planet's militia
// and launches them towards the planet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/spawn_ships.h"
#include "game/entity/types/planets/planet.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Runs a planet's outlaw spawn in a headless game and checks the ships it makes, the timer it sets
// and the limit that stops it. The fixture registers a planet, a frigate and a formation, then
// points the global gameplay constants at its own copy, tuned so that the outcome is fixed. The
// test makes a spawn due by setting nextOutlawSpawnTime to zero and calls UpdateOutlaws, first
// with no outlaws and then with two already counted.
class PlanetOutlawSpawn : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        // The sample refers to an ability, a ruin type and bonuses that this fixture does not
        // register. Each bonus count drops to 0 together with its bonus lines, so count and list
        // still agree.
        game.AddSampleDefinition(
            "PlanetTerran", "Planet.entity",
            {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
             {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
             {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
             {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
              "possibleRandomPlanetBonusesCount 0"}});
        {
            Testing::ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            // The mock is in place before the registry loads, and stays until the entities have
            // been released in TearDown.
            g_MeshSystem->SetMock(info);
            game.LoadRegistry();
        }
        game.CreateNormalPlayers(1, 0);
        using Names = GameplayConstantsSystem::MiscEntityDefNames;
        // Finds the slot by its key text instead of a fixed index, so reordering the keys does not
        // break the setup.
        for (int i = 0; i < Names::kCount; ++i) {
            if (std::u16string(Names::kKeys[i]) == u"formationDefName") {
                constants.miscEntityDefNames.names[i] = EntityDefName(u"FormationA");
            }
        }
        DriftmarchData& data = constants.driftmarchData;
        // The choice is random, but with a single option in the list it can only fall on that one.
        data.outlawSpawnShipsType = DriftmarchData::OutlawSpawnShipsType::Random;
        data.outlawSpawnShipsOptions.resize(1);
        SpawnShipsWithInternalFleetPoints& spawn = data.outlawSpawnShipsOptions[0].spawnShips;
        SpawnShipsRequiredEntity required;
        required.type.SetName(u"FrigateA");
        // Equal minimum and maximum leave no spread in the count, which is why the test can expect
        // exactly two ships.
        required.minCount = required.maxCount = 2;
        spawn.requiredShips.Add(required);
        spawn.minFleetPoints = spawn.maxFleetPoints = 100.0f;
        data.baseFleetCapacity = 0.5f;
        data.fleetSupplyMax = 100.0f;
        // Both ends of the range hold the same value, so the planet's current fleet supply does
        // not shift the result; the planet scalars below follow the same idea.
        data.fleetSupplyScalarAtMinFleetSupply = data.fleetSupplyScalarAtMaxFleetSupply = 1.0f;
        data.planetsAtMaxFleetSupplyScalar = 10.0f;
        data.minPlanetsFleetSupplyScalar = data.maxPlanetsFleetSupplyScalar = 1.0f;
        // With 100 at both ends the wait is 100 whatever the supply, and a spawn at time 0 sets
        // the next one to 100.
        data.timeBetweenSpawnShipsAtMinFleetSupply = data.timeBetweenSpawnShipsAtMaxFleetSupply = 100.0f;
        // The old pointer is saved before the swap, because the new one points into this fixture
        // and would dangle once the fixture is destroyed.
        previous = g_GameplayConstants;
        g_GameplayConstants = &constants;
    }
    void TearDown() override {
        {
            Testing::ReportRecorder quiet;  // the sample frigates' undefined weapons
            game.ReleaseAll();
        }
        g_MeshSystem->ClearMock();
        // Restored after ReleaseAll, so entities are torn down under the same constants they were
        // created with.
        g_GameplayConstants = previous;
    }

    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previous = nullptr;
};

TEST_F(PlanetOutlawSpawn, ADueSpawnBuildsRealOutlawFrigatesForTheOwnerAndCountsThemInTheMilitia) {
    auto* planet = static_cast<Planet*>(game.Create("PlanetTerran"));
    ASSERT_NE(planet, nullptr);
    // Index 0 is the one normal player made in SetUp, and the spawned ships are later checked for
    // the same owner.
    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    planet->basis.Pos.SectorPosition = Vector3(5000.0f, 0.0f, 5000.0f);
    planet->nextOutlawSpawnTime = 0.0f;
    {
        Testing::ReportRecorder quiet;  // the sample frigates' undefined weapons
        planet->UpdateOutlaws();
    }
    // Fatal on a mismatch: with an empty list the loop below would run no checks at all and pass
    // unnoticed.
    ASSERT_EQ(planet->outlawShips.Size(), 2);
    const EntityDef* frigate = game.GetRegistry().GetEntityDefByName(EntityDefName(u"FrigateA"));
    for (Entity* ship : planet->outlawShips) {
        ASSERT_NE(ship, nullptr);
        // Definitions are compared by address, so the ship must use the registry's own FrigateA
        // entry and not merely one that looks alike.
        EXPECT_EQ(ship->GetDef(), frigate);
        EXPECT_EQ(ship->GetGalaxy(), &game.GetGalaxy());
        EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(ship), 0);
        ASSERT_NE(ship->GetIOutlawPtr(), nullptr);
        EXPECT_TRUE(ship->GetIOutlawPtr()->isOutlaw);
        EXPECT_EQ(ship->GetIHyperspacePtr()->spawnType, HyperspaceSpawnType::Outlaws);
        EXPECT_GT(planet->basis.Pos.GetVectorTo(ship->GetISpatialPtr()->basis.Pos).GetLength(), 0.5f)
            << "launched from away from the planet";
    }
    // The next spawn waits its 100 seconds.
    EXPECT_FLOAT_EQ(planet->nextOutlawSpawnTime, 100.0f);

    // The two frigates now cover the budget of 0.5: the next due spawn builds nothing more.
    planet->nextOutlawSpawnTime = 0.0f;
    // The timer was set back to zero first, since the 100 left by the first spawn would hold this
    // call back and the unchanged count would say nothing about the budget.
    planet->UpdateOutlaws();
    EXPECT_EQ(planet->outlawShips.Size(), 2);
}

}  // namespace
}  // namespace Zorv
