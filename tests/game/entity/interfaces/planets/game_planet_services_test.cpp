// The game's own planet services, used when no test installs any: in a started game the
// planets' envoy bookings and owner changes and the trade trips reach the diplomacy AI of the
// booking player, the culture answers come from the orbit bodies, and the home distance is
// the path finder's jump count with the path refusals off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/session/game.h"
#include "game/entity/interfaces/planets/game_planet_services.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_constants.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/player_test_entity.h"

namespace Zorv::Testing {
namespace {

using Mod = RelationshipModType;

// Each test runs in a started game with three players who share one diplomacy definition, and on a
// planet whose rules and upgrade data belong to the fixture. No services are installed here, so
// bookings made through the planet or through PlanetServices::Get() end in the game's own
// services. The tests then read the outcome back from the players' diplomacy AIs with Regard.
class GamePlanetServicesTest : public testing::Test {
protected:
    void SetUp() override {
        game.LoadRegistry();
        // A failed start ends the setup here, before g_Game is dereferenced. TearDown still runs
        // after that, which works because planet and players are then just empty pointers.
        ASSERT_TRUE(game.StartGlobalGame(5));
        Galaxy& galaxy = g_Game->GetGalaxy();
        players = std::make_unique<TestPlayers>(galaxy, kCount);
        def.tradeBonusRatePerTrip = 2.5f;
        def.tradeBonusCap = 4.0f;
        // All three AIs point at the one definition, so the trade rate and cap set above hold for
        // each player. The player count has to cover indices 0 to 2, which Regard looks up.
        for (int i = 0; i < kCount; ++i) {
            (*players)[i].GetDiplomacyAI().SetDefinition(&def);
            (*players)[i].GetDiplomacyAI().SetPlayerCount(kCount);
        }
        constants.planetaryEnvoyBonusMax = 100.0f;
        // The rules keep the address of a fixture member, so TearDown has to set it back to null
        // before the fixture goes.
        SetPlanetRuleConstants(&constants);
        upgradeDef = MakeUpgradeDef(1);
        planet = std::make_unique<RulesPlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&galaxy);
        planet->SetEntityID(77);
        planet->planetDefinition = &definition;
    }
    void TearDown() override {
        // The planet and the players both refer to the galaxy of the running game, so they go
        // before StopGlobalGame.
        planet.reset();
        SetPlanetRuleConstants(nullptr);
        players.reset();
        game.StopGlobalGame();
    }
    // Reads what player "of" thinks of player "towards", not the reverse. The looked-up record is
    // dereferenced directly, so both indices must name players of this fixture.
    float Regard(int of, int towards, int mod) {
        return (*players)[of].GetDiplomacyAI().GetPlayerInfo(towards)->relationshipMods[mod];
    }

    static constexpr int kCount = 3;
    HeadlessGame game;
    std::unique_ptr<TestPlayers> players;
    PlayerDiplomacyAIDef def;
    PlanetRuleConstants constants;
    IPlanetDefinition definition;
    // Declared before the planet, which holds a raw pointer to it: members are destroyed in
    // reverse order, so the definition outlives the planet.
    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    std::unique_ptr<RulesPlanetTestEntity> planet;
};

TEST_F(GamePlanetServicesTest, WithoutInstalledServicesTheGamesOwnAnswer) {
    PlanetServices* services = PlanetServices::Get();
    ASSERT_NE(services, nullptr);
    EXPECT_NE(dynamic_cast<GamePlanetServices*>(services), nullptr);
    {
        // The fake installs itself on construction and steps back at the end of the scope, so the
        // block's closing brace is what the last check depends on.
        FakePlanetServices installed;
        EXPECT_EQ(PlanetServices::Get(), &installed);
    }
    EXPECT_EQ(PlanetServices::Get(), services) << "the game's own again once the test's go";
}

TEST_F(GamePlanetServicesTest, EnvoyBonusesAndTheirWithdrawalAtAnOwnerChangeReachTheOwnersDiplomacy) {
    // The bookings below go to the diplomacy of this owner, filed under the player who sent the
    // envoy.
    planet->playerOwnerIndex = 1;
    // What an envoy frigate of player 0 staying at the planet books.
    planet->AddPlanetaryEnvoyBonus(0, 80.0f);
    planet->AddPlanetaryEnvoyBonus(2, 30.0f);
    EXPECT_FLOAT_EQ(Regard(1, 0, Mod::EnvoyBonus), 80.0f);
    EXPECT_FLOAT_EQ(Regard(1, 2, Mod::EnvoyBonus), 30.0f);
    EXPECT_FLOAT_EQ(Regard(0, 1, Mod::EnvoyBonus), 0.0f) << "only the owner's regard changes";
    // 80 + 50 would be 130; planetaryEnvoyBonusMax cuts it to 100.
    planet->AddPlanetaryEnvoyBonus(0, 50.0f);
    EXPECT_FLOAT_EQ(Regard(1, 0, Mod::EnvoyBonus), 100.0f) << "the ceiling holds";

    // The owner change has to withdraw both bookings from player 1, the old owner. The checks
    // after it therefore still read player 1's regard, not that of the new owner.
    planet->SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_FLOAT_EQ(Regard(1, 0, Mod::EnvoyBonus), 0.0f);
    EXPECT_FLOAT_EQ(Regard(1, 2, Mod::EnvoyBonus), 0.0f);
    EXPECT_TRUE(planet->planetaryEnvoyInfo.empty());
}

TEST_F(GamePlanetServicesTest, TradeTripsAndBookingsOfMissingPlayersGoWhereTheyBelong) {
    PlanetServices* services = PlanetServices::Get();
    // Both directions of a finished trip, as a trade ship books them.
    services->ChangeRelationship(0, 1, kRelationshipTradeTrip, 0.0f);
    // Each call books one direction, so a trip takes two. The amount handed over is 0 and yet 2.5
    // arrives: the size comes from tradeBonusRatePerTrip, and one trip stays under the cap of 4.
    services->ChangeRelationship(1, 0, kRelationshipTradeTrip, 0.0f);
    EXPECT_FLOAT_EQ(Regard(0, 1, Mod::TradeBonus), 2.5f);
    EXPECT_FLOAT_EQ(Regard(1, 0, Mod::TradeBonus), 2.5f);
    EXPECT_FLOAT_EQ(Regard(0, 2, Mod::TradeBonus), 0.0f);
    // No player of that index, or none towards itself: nothing, and no fault.
    services->ChangeRelationship(7, 0, kRelationshipTradeTrip, 0.0f);
    services->ChangeRelationship(-1, 0, kRelationshipTradeTrip, 0.0f);
    services->ChangeRelationship(0, 0, kRelationshipTradeTrip, 0.0f);
    services->OnEnvoyReachedPlanet(0, 1);
    services->OnPlanetBombedDown(nullptr, 0);
    // Still the value of the one real trip, so none of the stray calls above added to it.
    EXPECT_FLOAT_EQ(Regard(0, 1, Mod::TradeBonus), 2.5f);
}

TEST_F(GamePlanetServicesTest, CultureAndLaneLeadersComeFromTheOrbitBodies) {
    // Set on the planet's own culture record, where the services have to find it; no culture is
    // spread in this test.
    planet->cultureInfo.averageCulturePercFromAllConnectionsPerPlayer[1] = 0.4f;
    EXPECT_FLOAT_EQ(PlanetServices::PlayerCulture(planet.get(), 1), 0.4f);
    // A missing orbit body answers with zero culture instead of failing, and the lane question
    // below answers false in the same way.
    EXPECT_FLOAT_EQ(PlanetServices::Get()->GetPlayerCulture(nullptr, 1), 0.0f);
    EXPECT_FALSE(PlanetServices::PlayerLeadsLaneCulture(planet.get(), 1)) << "no lanes";
    EXPECT_FALSE(PlanetServices::PlayerLeadsLaneCulture(nullptr, 1));
}

// Three planets in a row for player 0, none explored: the home distance counts the jumps of
// the path that the refusals (unexplored wells among them) would have blocked.
TEST(GamePlanetServicesPaths, TheHomeDistanceIsTheJumpCountWithTheRefusalsOff) {
    Galaxy galaxy;
    TestPlayers players{galaxy, 2};
    MotionParts bodyParts;
    // These flags choose which interfaces the test entity offers. A path needs bodies to travel
    // between and, separately, connections that join them.
    bodyParts.planet = bodyParts.orbitBody = bodyParts.playerOwned = true;
    MotionParts laneParts;
    laneParts.connection = true;
    laneParts.child = laneParts.parent = false;
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    // Four bodies, of which the last gets no lane, so that there is a goal that cannot be reached.
    for (int i = 0; i < 4; ++i) {
        bodies.push_back(std::make_unique<MotionTestEntity>(100 + i, bodyParts));
        bodies.back()->SetGalaxy(&galaxy);
        bodies.back()->PlaceAt(Vector3(1000.0f * static_cast<float>(i), 0.0f, 0.0f));
        bodies.back()->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    std::vector<std::unique_ptr<MotionTestEntity>> lanes;
    // Lane 0 joins bodies 0 and 1, lane 1 joins bodies 1 and 2. The only way from body 0 to body 2
    // is through body 1.
    for (int i = 0; i < 2; ++i) {
        lanes.push_back(std::make_unique<MotionTestEntity>(500 + i, laneParts));
        Connect(*lanes.back(), *bodies[static_cast<size_t>(i)], *bodies[static_cast<size_t>(i + 1)]);
    }
    GamePlanetServices services;
    // The result counts lanes crossed, not bodies visited: 0 to 1 to 2 is two jumps.
    EXPECT_EQ(services.GetPathLength(0, bodies[0].get(), bodies[2].get()), 2);
    EXPECT_EQ(services.GetPathLength(0, bodies[1].get(), bodies[2].get()), 1);
    // Zero means already there and must stay distinct from -1, which stands for no path, no such
    // player or a missing body.
    EXPECT_EQ(services.GetPathLength(0, bodies[2].get(), bodies[2].get()), 0) << "the capital itself";
    EXPECT_EQ(services.GetPathLength(0, bodies[0].get(), bodies[3].get()), -1) << "not connected";
    EXPECT_EQ(services.GetPathLength(5, bodies[0].get(), bodies[2].get()), -1) << "no such player";
    EXPECT_EQ(services.GetPathLength(0, nullptr, bodies[2].get()), -1);
}

}  // namespace
}  // namespace Zorv::Testing
