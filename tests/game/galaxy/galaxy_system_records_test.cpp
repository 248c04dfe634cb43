// The records of the galaxy's systems in the galaxy section: they come back from a saved
// game in both archive forms.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

TEST(GalaxySystemRecords, TheSystemsStateRoundTripsThroughTextAndBinary) {
    Testing::HeadlessGame game;
    game.LoadRegistry();
    Galaxy first, second, third;
    first.m_SensorSystem.lastUpdateFrame = 150;
    first.m_DamageSystem.lastUpdateTime = 4.25f;
    auto io = [](Galaxy& galaxy, bool reading) {
        return [&galaxy, reading](Archive& archive) {
            if (reading) {
                galaxy.ReadContents(archive);
            } else {
                galaxy.WriteContents(archive);
            }
        };
    };
    EXPECT_TRUE(game.RecordRoundTrips(io(first, false), io(second, true), io(second, false), io(third, true),
                                      io(third, false)));
    EXPECT_EQ(third.m_SensorSystem.lastUpdateFrame, 150);
    EXPECT_FLOAT_EQ(third.m_DamageSystem.lastUpdateTime, 4.25f);
    EXPECT_EQ(third.GetCheckSum(true), first.GetCheckSum(true));
    const std::string text = game.RecordText(io(first, false));
    for (const char* key : {"numShipsInHyperspace", "lastUpdateFrame", "playerOrbitBodyInfoUpdater", "planetAIUpdater",
                            "deadEntities", "lastUpdateTime", "damageUpdater", "debrisUpdater"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    for (Galaxy* galaxy : {&first, &second, &third}) galaxy->SetIsStartedUp(false);
}

// A saved list of ships in hyperspace that names an entity of another kind, or one ship
// twice, keeps each ship once and nothing else: the release of an entity takes one entry,
// and only from the list of its kind, so anything more would outlive the entity.
TEST(GalaxySystemRecords, ALoadedGameKeepsEachShipInHyperspaceOnceAndNothingElse) {
    Testing::HeadlessGame game;
    game.AddSampleDefinition("ShipA", "Frigate.entity");
    game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
    game.LoadRegistry();
    Entity* ship = game.Create("ShipA");
    Entity* module = game.Create("ModuleA");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(ship->GetIHyperspacePtr(), nullptr);
    ASSERT_EQ(module->GetIHyperspacePtr(), nullptr);
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.m_OrbitSystem.m_shipsInHyperspace.PushBack(module);
    galaxy.m_OrbitSystem.m_shipsInHyperspace.PushBack(ship);
    galaxy.m_OrbitSystem.m_shipsInHyperspace.PushBack(ship);
    galaxy.m_DamageSystem.deadEntities.PushBack(module);
    galaxy.m_DamageSystem.deadEntities.PushBack(module);
    Testing::ReportRecorder reports;
    galaxy.OnSavedGameLoaded();
    ASSERT_EQ(galaxy.m_OrbitSystem.m_shipsInHyperspace.Size(), 1);
    EXPECT_EQ(*galaxy.m_OrbitSystem.m_shipsInHyperspace.Begin(), ship);
    ASSERT_EQ(galaxy.m_DamageSystem.deadEntities.Size(), 1);
    EXPECT_EQ(reports.Errors().size(), 2u);
    galaxy.m_DamageSystem.deadEntities.Clear();
    galaxy.ReleaseEntity(ship);
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(galaxy.m_OrbitSystem.m_shipsInHyperspace.Size(), 0) << "the ship's release takes its one entry";
}

}  // namespace
}  // namespace Zorv
