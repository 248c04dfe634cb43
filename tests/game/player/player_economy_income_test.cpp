// The player's income rates summed over what it owns: planet taxes and upkeep, trade ports,
// extractor planets and the capital ships no minor faction owns.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/cargo_port_definitions.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"

namespace Zorv::Testing {
namespace {

// Updates one player's economy rates and checks each against numbers worked out by hand. Small
// entities stand in for ports, asteroids, extractors and ships; a test puts them into the player's
// owned lists, calls Update on the rates and reads the result. The fixture supplies the player, a
// planet, the rule constants and the research lookup, and TearDown takes them out of the game
// again. The last test goes through the player system's own update instead, to check the
// population total.
class PortEntity : public Entity, public ITradePort {
public:
    explicit PortEntity(const ITradePortDefinition* def) : ITradePort(def, this) {}
    ZV_ENTITY_PART(TradePort, ITradePort)
    float GetBaseTradeIncome() const override { return 10.0f; }
    bool IsTradeActive() const override { return active; }
    bool active = true;
};

// A resource asteroid reduced to its definition; the test sets its extraction rate and extractor
// by hand.
class AsteroidEntity : public Entity, public IResourceAsteroid {
public:
    explicit AsteroidEntity(const IResourceAsteroidDef* def) : IResourceAsteroid(this, def) {}
    ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
};

// A planet module that also has an owner, because the test gives the extractor both a resource
// type and a player.
class ExtractorEntity : public Entity, public IPlayerOwned, public IPlanetModule {
public:
    explicit ExtractorEntity(const IPlanetModuleDefinition* def) : IPlayerOwned(this), IPlanetModule(def, this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
};

// Stands for a capital ship in the owned list; its minor faction index is what decides whether it
// is counted.
class ShipEntity : public Entity, public IMinorFactionOwned {
public:
    ShipEntity() : IMinorFactionOwned(this) {}
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
};

class PlayerEconomyIncomeTest : public HeadlessGameTest {
protected:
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
        planet.playerOwnerIndex = 0;
        // With the tax rate below, the untouched planet has a base tax of 10 × 2 = 20.
        planet.resources.population = 10.0f;
        constants.baseTaxRatePerPopulation = 2.0f;
        constants.planetIncomeScalar = 0.5f;
        constants.baseAllegianceAtDistance = {1.0f};
        SetPlanetRuleConstants(&constants);
    }
    // The owned lists are reached through normalPlayers[0], so that slot is emptied last; clearing
    // it earlier would leave Owned() with a null player.
    void TearDown() override {
        Owned().ownedPlanets.Clear();
        Owned().ownedTradePorts.Clear();
        Owned().ownedResourceExtractorPlanets.Clear();
        Owned().ownedCapitalShips.Clear();
        planet.resources.resourceAsteroids.Clear();
        // The constants and the research lookup are members of this fixture and are destroyed
        // before the game in its base class, so both pointers are withdrawn here.
        SetPlanetRuleConstants(nullptr);
        game.GetGalaxy().SetPlayerResearchLookup(nullptr);
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
    }
    IPlayer& Player() { return *game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr(); }
    PlayerEntities& Owned() { return Player().GetEntities(); }
    PlayerEconomyRates& Rates() { return Player().GetRates(); }

    FakePlayerResearch research;
    PlanetRuleConstants constants;
    RulesPlanetTestEntity planet{nullptr};
};

TEST_F(PlayerEconomyIncomeTest, APlanetsTaxIsIncomeWhileNotNegativeAndUpkeepOtherwise) {
    Owned().ownedPlanets.PushBack(&planet);
    // Raises the base tax of 20 by half, to 30; an allegiance of 0.5 then halves it to 15, and the
    // stolen quarter leaves 11.25.
    planet.AddFloatModifier(BuffEntityModifierType::PlanetTaxRate, 0.5f);
    planet.AddFloatModifier(BuffEntityModifierType::PlanetProductionStolen, 0.25f);
    planet.allegiance = 0.5f;
    Rates().Update(0);
    // (1.5 × 20) × 0.5, then the share not stolen.
    EXPECT_FLOAT_EQ(Rates().planetTaxIncomeRate, 15.0f * 0.75f);
    EXPECT_EQ(Rates().planetUpkeepRate, 0.0f);
    // A negative tax is upkeep, whole: nothing is stolen of it.
    planet.allegiance = -1.0f;
    // An allegiance of -1 turns the 30 into -30. It is shown as a positive upkeep of 30, where
    // taking off the stolen quarter would have given 22.5.
    Rates().Update(0);
    EXPECT_EQ(Rates().planetTaxIncomeRate, 0.0f);
    EXPECT_FLOAT_EQ(Rates().planetUpkeepRate, 30.0f);
    // Each update starts again from 0.
    Owned().ownedPlanets.Clear();
    Rates().Update(0);
    EXPECT_EQ(Rates().planetUpkeepRate, 0.0f);
}

TEST_F(PlayerEconomyIncomeTest, TradePortsExtractorPlanetsAndCapitalShipsAddUp) {
    ITradePortDefinition def;
    // Both ports share this limit, so a port's income depends on how many of its 4 places are
    // filled.
    def.cargoShipControllerDef.maxCargoShipCount = 4;
    PortEntity half(&def), idle(&def);
    Entity ships[3];
    half.GetCargoShipController().AddCargoShip(&ships[0]);
    half.GetCargoShipController().AddCargoShip(&ships[1]);
    idle.GetCargoShipController().AddCargoShip(&ships[2]);
    // It has a ship and would earn 10 × 1/4 = 2.5 if it traded, so a sum of 5 shows that it is
    // skipped.
    idle.active = false;
    Owned().ownedTradePorts.PushBack(&half);
    Owned().ownedTradePorts.PushBack(&idle);
    IResourceAsteroidDef metal;
    metal.resource = Resource::Metal;
    AsteroidEntity asteroid(&metal);
    asteroid.SetGalaxy(&game.GetGalaxy());
    asteroid.extractionRate = 4.0f;
    IPlanetModuleDefinition extractorDef;
    // The extractor matches the asteroid's resource and belongs to the same player as the planet,
    // so the asteroid's rate of 4 counts as metal.
    extractorDef.resourceExtractionType = Resource::Metal;
    ExtractorEntity extractor(&extractorDef);
    extractor.SetGalaxy(&game.GetGalaxy());
    extractor.playerOwnerIndex = 0;
    asteroid.extractor = &extractor;
    planet.resources.resourceAsteroids.PushBack(&asteroid);
    // The planet goes into the extractor list but not into ownedPlanets, so no tax mixes into the
    // credit income checked below.
    Owned().ownedResourceExtractorPlanets.PushBack(&planet);
    ShipEntity own, minor;
    // With a minor faction player set, this ship is left out of the count; the other keeps its
    // default and is counted.
    minor.minorFactionPlayerIndex = 11;
    Owned().ownedCapitalShips.PushBack(&own);
    Owned().ownedCapitalShips.PushBack(&minor);
    EXPECT_EQ(Owned().GetNonMinorFactionCapitalShipCount(), 1);
    // The bonus is paid per counted ship: 1 × 2 = 2. Counting the minor faction's ship as well
    // would give 4.
    Player().GetResearch().current.floatModifiers[ResearchFloatModifierType::CapitalShipTaxIncome] = 2.0f;
    Rates().Update(Owned().GetNonMinorFactionCapitalShipCount());
    EXPECT_FLOAT_EQ(Rates().tradeNetworkIncomeRate, 5.0f) << "2 of 4 ships earn half; a port that does not trade earns 0";
    EXPECT_FLOAT_EQ(Rates().metalExtractionRate, 4.0f);
    EXPECT_EQ(Rates().crystalExtractionRate, 0.0f);
    EXPECT_FLOAT_EQ(Rates().capitalShipIncomeRate, 2.0f);
    // Trade 5 plus capital ships 2. The extracted metal stays out of the credits and is read as
    // its own resource below.
    EXPECT_FLOAT_EQ(Rates().GetIncomeRate(Resource::Credits, false), 7.0f);
    EXPECT_FLOAT_EQ(Rates().GetIncomeRate(Resource::Metal, false), 4.0f);
}

TEST_F(PlayerEconomyIncomeTest, SmugglersTakeTheirShareOfEveryPlayersTradeAndLoseTheirOwn) {
    // A second player with a trade rate of 30 from its last update and no smugglers.
    Entity* other = game.Create("PlayerA");
    other->GetIPlayerPtr()->SetIndex(1);
    // This player stands in normalPlayers but not in allPlayers, and its trade still counts in the
    // total that is smuggled from.
    game.GetPlayerSystem().normalPlayers[1] = other;
    // Set by hand and kept, since the test updates the first player's rates alone.
    other->GetIPlayerPtr()->GetRates().tradeNetworkIncomeRate = 30.0f;
    // This player's planet stands at a Smuggler stage of 0.2 (and 0.5 corruption).
    const auto upgradeDef = MakeUpgradeDef(2);
    PlanetUpgradePathStageDef& stage = upgradeDef->paths[PlanetUpgradePathType::Smuggler].stages[1];
    stage.smugglingPercent = 0.2f;
    RulesPlanetTestEntity smuggler(upgradeDef.get());
    smuggler.SetGalaxy(&game.GetGalaxy());
    smuggler.playerOwnerIndex = 0;
    // Selects the entry at index 1, whose percentage was set above; the end of the test shows that
    // 0 means no smuggling.
    smuggler.upgrade.GetPath(PlanetUpgradePathType::Smuggler).currentStage = 1;
    Owned().ownedPlanets.PushBack(&smuggler);
    ITradePortDefinition def;
    def.cargoShipControllerDef.maxCargoShipCount = 1;
    PortEntity port(&def);
    Entity ship;
    port.GetCargoShipController().AddCargoShip(&ship);
    Owned().ownedTradePorts.PushBack(&port);

    EXPECT_FLOAT_EQ(Rates().GetSmugglingValue(), 0.2f);
    Rates().Update(0);
    // One ship in the port's single place earns the full base of 10. The test stops here if that
    // fails, because the smuggling numbers build on it.
    ASSERT_FLOAT_EQ(Rates().tradeNetworkIncomeRate, 10.0f);
    // The only smuggler (T = v = 0.2) takes 0.2 of all trade, this update's own included, and
    // loses 0.2 of its own; both count in the credit income rate.
    EXPECT_FLOAT_EQ(Rates().smugglingIncomeRate, 0.2f * 40.0f);
    EXPECT_FLOAT_EQ(Rates().smugglingLossRate, 0.2f * 10.0f);
    const float withSmuggling = Rates().GetIncomeRate(Resource::Credits, false);
    // The smuggler's planet may bring tax or upkeep, so those and the trade of 10 are taken out
    // first. What remains is the gain of 8 less the loss of 2, so 6.
    EXPECT_FLOAT_EQ(withSmuggling - (Rates().planetTaxIncomeRate - Rates().planetUpkeepRate + 10.0f), 8.0f - 2.0f);

    // Without a current Smuggler stage nobody smuggles.
    smuggler.upgrade.GetPath(PlanetUpgradePathType::Smuggler).currentStage = 0;
    Rates().Update(0);
    // The earlier 8 and 2 must not linger: both rates are worked out anew in each update.
    EXPECT_EQ(Rates().smugglingIncomeRate, 0.0f);
    EXPECT_EQ(Rates().smugglingLossRate, 0.0f);
    // The planet, the port and the ship are locals of this test, so the lists and the port's
    // controller let go of them before they are destroyed.
    Owned().ownedPlanets.Clear();
    Owned().ownedTradePorts.Clear();
    port.GetCargoShipController().RemoveCargoShip(&ship);
    // TearDown resets slot 0 alone, so the second player is taken out here.
    game.GetPlayerSystem().normalPlayers[1] = nullptr;
}

// The player system's pass sums the populations of the player's planets into its economy.
TEST_F(PlayerEconomyIncomeTest, ThePlayersPassTotalsThePopulationOfItsPlanets) {
    RulesPlanetTestEntity second{nullptr};
    second.SetGalaxy(&game.GetGalaxy());
    second.playerOwnerIndex = 0;
    second.resources.population = 5.5f;
    Owned().ownedPlanets.PushBack(&planet);
    Owned().ownedPlanets.PushBack(&second);
    game.GetGalaxy().ProcessCreatedEntities();
    // No time passes in this step, so the total comes from the planets owned at that moment and
    // not from growth over time.
    game.GetPlayerSystem().Update(0.0f);
    // 10 from the fixture's planet and 5.5 from the second.
    EXPECT_FLOAT_EQ(Player().GetEconomy().population, 15.5f);
    // A planet lost is out of the next total.
    Owned().ownedPlanets.Clear();
    Owned().ownedPlanets.PushBack(&second);
    game.GetPlayerSystem().Update(0.0f);
    // The total is replaced, not added to: adding the second pass to the first would give 21.
    EXPECT_FLOAT_EQ(Player().GetEconomy().population, 5.5f);
    Owned().ownedPlanets.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
