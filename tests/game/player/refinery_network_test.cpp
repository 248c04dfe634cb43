// The refinery network of a player: each refinery serves its owner's extractors at its own
// planet and at the planets one phase lane away, and each asteroid counts the refineries it
// serves, so that the refineries earn their share and their ships know where to collect.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/player/player_economy_rates.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class NetworkPlanet : public PlanetTestEntity, public IOrbitBody {
public:
    explicit NetworkPlanet(const PlanetUpgradeDef* def) : PlanetTestEntity(def), IOrbitBody(this, nullptr) {}
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
    float GetPipCloudCameraDistance() const override { return 0.0f; }
};

class LaneEntity : public Entity, public IPlanetConnection {
public:
    ZV_ENTITY_PART(PlanetConnection, IPlanetConnection)
};

class AsteroidEntity : public Entity, public IResourceAsteroid {
public:
    AsteroidEntity() : IResourceAsteroid(this, nullptr) {}
    ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
};

class ModuleEntity : public Entity, public IPlayerOwned, public IPlanetModule {
public:
    ModuleEntity() : IPlayerOwned(this), IPlanetModule(nullptr, this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
};

class RefineryModule : public ModuleEntity, public IRefinery {
public:
    RefineryModule() : IRefinery(nullptr, this) {}
    ZV_ENTITY_PART(Refinery, IRefinery)
};

// Planets home - near - far in a row of phase lanes, and a lone planet without lanes.
class RefineryNetworkTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        upgradeDef = MakeUpgradeDef(1);
        for (int i = 0; i < 4; ++i) {
            planets.push_back(std::make_unique<NetworkPlanet>(upgradeDef.get()));
            planets.back()->SetGalaxy(&game.GetGalaxy());
            planets.back()->SetEntityID(200 + i);
        }
        home = planets[0].get();
        near = planets[1].get();
        far = planets[2].get();
        lone = planets[3].get();
        Lane(*home, *near);
        Lane(*near, *far);
    }
    void TearDown() override {
        for (auto& refinery : refineries) refinery->resourceExtractors.Clear();
        for (auto& planet : planets) planet->resources.resourceAsteroids.Clear();
        players[0].GetEntities().Clear();
        players[1].GetEntities().Clear();
    }
    void Lane(NetworkPlanet& a, NetworkPlanet& b) {
        lanes.push_back(std::make_unique<LaneEntity>());
        Connect(*lanes.back(), a, b);
    }
    // An asteroid of the planet with an extractor of the player on it (none for -2).
    AsteroidEntity& Asteroid(NetworkPlanet& planet, int extractorOwner) {
        asteroids.push_back(std::make_unique<AsteroidEntity>());
        AsteroidEntity& asteroid = *asteroids.back();
        asteroid.refineryCount = 7;  // whatever an earlier network left
        planet.resources.resourceAsteroids.PushBack(&asteroid);
        if (extractorOwner != -2) {
            modules.push_back(std::make_unique<ModuleEntity>());
            ModuleEntity& extractor = *modules.back();
            extractor.playerOwnerIndex = extractorOwner;
            extractor.resourceAsteroid = &asteroid;
            extractor.m_pPlanet = &planet;
            asteroid.extractor = &extractor;
            if (extractorOwner >= 0) players[extractorOwner].GetEntities().ownedResourceExtractors.PushBack(&extractor);
        }
        return asteroid;
    }
    Entity* ExtractorOf(AsteroidEntity& asteroid) { return asteroid.extractor; }
    RefineryModule& Refinery(NetworkPlanet& planet, int owner) {
        refineries.push_back(std::make_unique<RefineryModule>());
        RefineryModule& refinery = *refineries.back();
        refinery.playerOwnerIndex = owner;
        refinery.m_pPlanet = &planet;
        players[owner].GetEntities().ownedRefineries.PushBack(&refinery);
        return refinery;
    }
    static std::vector<Entity*> Served(const RefineryModule& refinery) {
        return std::vector<Entity*>(refinery.resourceExtractors.begin(), refinery.resourceExtractors.end());
    }

    TestPlayers players{game.GetGalaxy(), 2};
    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    std::vector<std::unique_ptr<NetworkPlanet>> planets;
    std::vector<std::unique_ptr<LaneEntity>> lanes;
    std::vector<std::unique_ptr<AsteroidEntity>> asteroids;
    std::vector<std::unique_ptr<ModuleEntity>> modules;
    std::vector<std::unique_ptr<RefineryModule>> refineries;
    NetworkPlanet* home = nullptr;
    NetworkPlanet* near = nullptr;
    NetworkPlanet* far = nullptr;
    NetworkPlanet* lone = nullptr;
};

TEST_F(RefineryNetworkTest, ARefineryServesItsOwnersExtractorsHereAndOneLaneAway) {
    ReportRecorder reports;
    AsteroidEntity& atHome = Asteroid(*home, 0);
    AsteroidEntity& foreign = Asteroid(*home, 1);
    AsteroidEntity& bare = Asteroid(*home, -2);
    AsteroidEntity& atNear = Asteroid(*near, 0);
    AsteroidEntity& atFar = Asteroid(*far, 0);
    AsteroidEntity& atLone = Asteroid(*lone, 0);
    RefineryModule& first = Refinery(*home, 0);
    RefineryModule& second = Refinery(*far, 0);
    first.resourceExtractors.PushBack(ExtractorOf(atLone));  // a stale entry of an earlier network

    players[0].GetRates().RebuildRefineryNetwork();

    // Its own planet first, then the planets across its lanes; never two lanes away, nor
    // another player's extractor.
    EXPECT_EQ(Served(first), (std::vector<Entity*>{ExtractorOf(atHome), ExtractorOf(atNear)}));
    EXPECT_EQ(Served(second), (std::vector<Entity*>{ExtractorOf(atFar), ExtractorOf(atNear)}));
    struct Case {
        const char* what;
        const AsteroidEntity& asteroid;
        int count;
    };
    const Case cases[] = {
        {"home", atHome, 1}, {"near, served by both", atNear, 2}, {"far", atFar, 1}, {"lone", atLone, 0},
        // Asteroids of no extractor of the player are not the player's to count.
        {"another player's", foreign, 7}, {"without extractor", bare, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(c.asteroid.refineryCount, c.count) << c.what;

    // Rebuilt again, the network is the same: nothing is counted twice.
    players[0].GetRates().RebuildRefineryNetwork();
    EXPECT_EQ(Served(first).size(), 2u);
    EXPECT_EQ(atNear.refineryCount, 2);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
