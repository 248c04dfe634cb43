// A planet's resource record at run time: its free asteroids, its resource income by the
// player's extractors, and the terms of its tax income with and without an owner.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"

namespace Zorv::Testing {
namespace {

// An asteroid with nothing but its own part. Its resource comes from the definition, which is held
// by pointer in the fixture.
class AsteroidEntity : public Entity, public IResourceAsteroid {
public:
    explicit AsteroidEntity(const IResourceAsteroidDef* def) : IResourceAsteroid(this, def) {}
    ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
};

// An extractor with no construction part, which the income test treats as working from the start.
class ExtractorEntity : public Entity, public IPlayerOwned, public IPlanetModule {
public:
    explicit ExtractorEntity(const IPlanetModuleDefinition* def) : IPlayerOwned(this), IPlanetModule(def, this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
};

// An extractor that is built over time: it draws only once it works.
class BuiltExtractorEntity : public ExtractorEntity, public IBuildOverTime {
public:
    // Starts out unfinished, and yields nothing until FinishConstruction is called.
    explicit BuiltExtractorEntity(const IPlanetModuleDefinition* def) : ExtractorEntity(def), IBuildOverTime(this) {}
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
};

// Sets up one registered player, a planet without an owner and round rule constants, so that the
// expected incomes can be worked out by hand.
class PlanetResourcesTest : public HeadlessGameTest {
protected:
    // Order matters: the player definition is added before the registry is loaded, and the player
    // entity is created from it after that. The entity is then entered both as normal player 0 and
    // in the list of all players.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        research.players = {0};
        game.GetGalaxy().SetPlayerResearchLookup(&research);
        Entity* entity = game.Create("PlayerA");
        entity->GetIPlayerPtr()->SetIndex(0);
        entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(1);
        game.GetPlayerSystem().normalPlayers[0] = entity;
        game.GetPlayerSystem().allPlayers.Add(entity);
        planet.SetGalaxy(&game.GetGalaxy());
        metal.resource = Resource::Metal;
        crystal.resource = Resource::Crystal;
        extractorDef.resourceExtractionType = Resource::Metal;
        // With these values a population of 10 gives a base tax of 20, and a planet held by a
        // minor faction yields half.
        constants.baseTaxRatePerPopulation = 2.0f;
        constants.planetIncomeScalar = 0.5f;
        constants.baseAllegianceAtDistance = {1.0f};
        // The rules are reached through a global pointer to this fixture's member, so TearDown has
        // to reset it before the member dies.
        SetPlanetRuleConstants(&constants);
    }
    // Takes back each pointer that SetUp handed to the game: the rule constants, the research
    // lookup and the player entries.
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        game.GetGalaxy().SetPlayerResearchLookup(nullptr);
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
    }
    Entity* Player0() { return game.GetPlayerSystem().normalPlayers[0]; }

    FakePlayerResearch research;
    PlanetRuleConstants constants;
    RulesPlanetTestEntity planet{nullptr};
    IResourceAsteroidDef metal, crystal;
    IPlanetModuleDefinition extractorDef;
};

// Four entries, one free metal asteroid: the first has an extractor, the second is no asteroid at
// all, the third is crystal and the fourth is the match.
TEST_F(PlanetResourcesTest, OnlyAsteroidsOfTheResourceWithoutAnExtractorAreFree) {
    PlanetResources& resources = planet.resources;
    EXPECT_EQ(resources.planet, &planet);
    EXPECT_EQ(resources.FindFreeResourceAsteroid(Resource::Metal), nullptr) << "no asteroids";
    AsteroidEntity taken(&metal), free(&metal), other(&crystal);
    ExtractorEntity extractor(&extractorDef);
    taken.extractor = &extractor;
    Entity plain;
    // The plain entity has no asteroid part and must be passed over, not read as one. The casts
    // give the list a single element type.
    for (Entity* e : {static_cast<Entity*>(&taken), &plain, static_cast<Entity*>(&other), static_cast<Entity*>(&free)}) {
        resources.resourceAsteroids.PushBack(e);
    }
    EXPECT_EQ(resources.CountFreeResourceAsteroids(Resource::Metal), 1);
    EXPECT_EQ(resources.FindFreeResourceAsteroid(Resource::Metal), &free);
    EXPECT_EQ(resources.CountFreeResourceAsteroids(Resource::Crystal), 1);
    EXPECT_EQ(resources.CountFreeResourceAsteroids(Resource::Credits), 0);
    // The asteroids are locals of this test, while the planet lives on in the fixture, so its list
    // is emptied first.
    resources.resourceAsteroids.Clear();
}

// The population is set to 10 so that a zero tax comes from the missing owner and not from an
// empty planet.
TEST_F(PlanetResourcesTest, AnUnownedPlanetsTaxRecordIsTheDefault) {
    planet.resources.population = 10.0f;
    const PlanetTaxIncomeInfo info = planet.resources.GetTaxIncomeInfo();
    EXPECT_EQ(info.planet, &planet);
    for (float v : {info.baseTaxIncome, info.taxRateScalar, info.incomeBonus, info.bonusTaxIncome, info.allegiance,
                    info.corruptionScalar}) {
        EXPECT_EQ(v, 0.0f);
    }
    // These two are multipliers, so their default is 1, which leaves an income unchanged, where
    // the other terms default to 0.
    EXPECT_EQ(info.productionNotStolenScalar, 1.0f);
    EXPECT_EQ(info.minorFactionIncomeScalar, 1.0f);
}

// Each term is checked on its own, since the record keeps them apart: the base tax stays at 10 * 2
// = 20 although research and buffs change the rate.
TEST_F(PlanetResourcesTest, AnOwnedPlanetsTaxRecordCarriesPopulationResearchBuffsAndTheMinorFactionScalar) {
    planet.playerOwnerIndex = 0;
    planet.allegiance = 0.75f;
    planet.resources.population = 10.0f;
    Player0()->GetIPlayerPtr()->GetResearch().current.floatModifiers[ResearchFloatModifierType::PopulationTaxRateAdjustment] = -1.0f;
    planet.AddFloatModifier(BuffEntityModifierType::PlanetTaxRate, 0.5f);
    planet.AddFloatModifier(BuffEntityModifierType::PlanetProductionStolen, 0.25f);
    PlanetTaxIncomeInfo info = planet.resources.GetTaxIncomeInfo();
    EXPECT_FLOAT_EQ(info.baseTaxIncome, 20.0f);
    // Two factors multiply to 0.75: 0.5 with the research adjustment of -1 in place, and 1 + 0.5
    // for the planet's tax buff.
    EXPECT_FLOAT_EQ(info.taxRateScalar, 0.5f * 1.5f);
    EXPECT_EQ(info.allegiance, 0.75f);
    EXPECT_EQ(info.corruptionScalar, 1.0f);
    // A stolen share of 0.25 leaves 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(info.productionNotStolenScalar, 0.75f);
    EXPECT_EQ(info.minorFactionIncomeScalar, 1.0f);
    // Pushes the stolen share above 1, where plain subtraction would give a negative factor; the
    // result has to stop at exactly 0.
    planet.AddFloatModifier(BuffEntityModifierType::PlanetProductionStolen, 2.0f);
    planet.minorFactionPlayerIndex = 11;
    // The record is a value taken at the time of the call, so it is fetched again to see the new
    // buff and the minor faction.
    info = planet.resources.GetTaxIncomeInfo();
    EXPECT_EQ(info.productionNotStolenScalar, 0.0f) << "never below 0";
    EXPECT_EQ(info.minorFactionIncomeScalar, 0.5f) << "planetIncomeScalar";
}

// Two metal asteroids yield 4 and 6, but the second is worked by player 1's extractor. Player 0
// must get 4, not 10.
TEST_F(PlanetResourcesTest, TheResourceIncomeCountsThePlayersExtractorsAndTheMinorFactionScalar) {
    planet.playerOwnerIndex = 0;
    planet.allegiance = 1.0f;
    AsteroidEntity first(&metal), second(&metal);
    first.SetGalaxy(&game.GetGalaxy());
    second.SetGalaxy(&game.GetGalaxy());
    first.extractionRate = 4.0f;
    second.extractionRate = 6.0f;
    ExtractorEntity mine(&extractorDef), theirs(&extractorDef);
    mine.SetGalaxy(&game.GetGalaxy());
    theirs.SetGalaxy(&game.GetGalaxy());
    mine.playerOwnerIndex = 0;
    theirs.playerOwnerIndex = 1;
    first.extractor = &mine;
    second.extractor = &theirs;
    planet.resources.resourceAsteroids.PushBack(&first);
    planet.resources.resourceAsteroids.PushBack(&second);
    // Without a planet parent the asteroid counts as another owner's: the last allegiance entry, 1.
    EXPECT_FLOAT_EQ(planet.resources.GetResourceIncomeRate(Resource::Metal, Player0()), 4.0f);
    EXPECT_EQ(planet.resources.GetResourceIncomeRate(Resource::Crystal, Player0()), 0.0f);
    // Without a player the rate is 0, even though the planet has working extractors.
    EXPECT_EQ(planet.resources.GetResourceIncomeRate(Resource::Metal, nullptr), 0.0f);
    // The minor faction brings in the planet income scalar: 4 * 0.5 = 2.
    planet.minorFactionPlayerIndex = 11;
    EXPECT_FLOAT_EQ(planet.resources.GetResourceIncomeRate(Resource::Metal, Player0()), 2.0f);
    planet.resources.resourceAsteroids.Clear();
}

// The planet's income and the extractor's own rate must agree, both before and after the building
// is finished.
TEST_F(PlanetResourcesTest, AnExtractorDrawsNothingUntilItIsBuilt) {
    planet.playerOwnerIndex = 0;
    planet.allegiance = 1.0f;
    AsteroidEntity asteroid(&metal);
    asteroid.SetGalaxy(&game.GetGalaxy());
    asteroid.extractionRate = 4.0f;
    BuiltExtractorEntity extractor(&extractorDef);
    extractor.SetGalaxy(&game.GetGalaxy());
    extractor.playerOwnerIndex = 0;
    asteroid.extractor = &extractor;
    // The link is set in both directions: the planet goes from asteroid to extractor, while the
    // extractor needs its own pointer to find its rate.
    extractor.resourceAsteroid = &asteroid;
    planet.resources.resourceAsteroids.PushBack(&asteroid);
    EXPECT_EQ(planet.resources.GetResourceIncomeRate(Resource::Metal, Player0()), 0.0f) << "under construction";
    EXPECT_EQ(extractor.GetExtractionRate(), 0.0f);
    // Nothing else changes between the two groups of checks, so finishing the building alone lifts
    // both rates from 0 to 4.
    extractor.FinishConstruction(nullptr);
    EXPECT_FLOAT_EQ(planet.resources.GetResourceIncomeRate(Resource::Metal, Player0()), 4.0f);
    EXPECT_FLOAT_EQ(extractor.GetExtractionRate(), 4.0f);
    // Cuts just the extractor's side of the link; the asteroid still names its extractor, yet the
    // extractor's own rate falls to 0.
    extractor.resourceAsteroid = nullptr;
    EXPECT_EQ(extractor.GetExtractionRate(), 0.0f) << "on no asteroid";
    planet.resources.resourceAsteroids.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
