// The income of the trading and mining modules with every factor at once, worked by hand: a
// trade port's fleet share, planet bonus, planet buff, upgrade stages, minor faction, the
// owner's trade network, research and partners and the galaxy's income speed; an asteroid's
// extraction with research, resource focus, the extractor's buffs, the planet's bonus and
// allegiance; a refinery's share with the planet's buff and its owner's research.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet_module_cargo_ports.h"
#include "game/player/player_system.h"
#include "game/player/player_trade_network_def.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Stands in for a planet's bonuses with a plain list. The first pair of the asked type wins, so a
// duplicate type is not added up, and a type without a pair gives 0, which leaves the matching
// income factor at 1.
class OneBonus : public IPlanetBonusModifiers {
public:
    float GetFloatModifier(int type) const override {
        for (const auto& [t, v] : values)
            if (t == type) return v;
        return 0.0f;
    }
    int GetIntModifier(int) const override { return 0; }
    // The planet keeps a pointer to this object from SetUp on, so a test can replace the list at
    // any time and the next income query sees the new values.
    std::vector<std::pair<int, float>> values;
};

// Smallest entity that can be mined and attached to a planet. The definition is passed in by
// pointer, so each test keeps it alive for as long as the asteroid is in use.
class MinedAsteroid : public Entity, public IResourceAsteroid, public IChild {
public:
    explicit MinedAsteroid(const IResourceAsteroidDef* def) : IResourceAsteroid(this, def), IChild(this) {}
    ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
    ZV_ENTITY_PART(Child, IChild)
};

// Joins the three parts the income code reads from an extractor: its owner, whose research may
// count, the asteroid it works on, and its buffs.
class Extractor : public Entity, public IPlayerOwned, public IPlanetModule, public IBuffContainer {
public:
    Extractor() : IPlayerOwned(this), IBuffContainer(this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
};

// Sets up two players and one planet whose factors start out neutral. Each test switches factors
// on and compares the income with a product worked by hand, so a factor that is dropped, doubled
// or added instead of multiplied shows up as a wrong number.
class ModuleIncomeFactors : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            // The inner block ends the recorder's life as soon as the mock is set, so it does not
            // span the rest of the set-up.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // Each pair is a text replacement in the sample definition, the first string giving way to
        // the second.
        const std::pair<std::string, std::string> noExplosion{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""};
        const std::pair<std::string, std::string> antiMatter{"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"};
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("Port", "PlanetModuleTradePort.entity", {noExplosion, antiMatter});
        // The limit of two cargo ships makes the share easy to work out: the refinery test gives
        // it one ship and expects a factor of 0.5.
        game.AddSampleDefinition("Refinery", "PlanetModuleRefinery.entity",
                                 {noExplosion, antiMatter, {"maxCargoShipCount 3", "maxCargoShipCount 2"}});
        // Comes after the definitions are added and before the first Create, which asks for them
        // by name.
        game.LoadRegistry();
        research.players = {0, 1};
        game.GetGalaxy().SetPlayerResearchLookup(&research);
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            // The index has to match the slot in normalPlayers, because owners are given as
            // indices, such as playerOwnerIndex = 0, while the helpers below fetch players by
            // slot.
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        planet.SetGalaxy(&game.GetGalaxy());
        planet.upgrade.context.bonuses = &bonuses;
        // The planet and its modules point at each other. The modules got the planet in their
        // constructor; this line closes the circle, and TearDown opens it again.
        planet.modules = &modules;
        // Applies only once the planet has a minor faction; the trade port test sees its income
        // halve at that moment.
        constants.planetIncomeScalar = 0.5f;
        // Eleven falling values. The last one, 0.1, is what a player gets from an asteroid at a
        // planet that is not theirs.
        constants.baseAllegianceAtDistance = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.15f, 0.1f};
        // The rule constants and the trade network definition are set globally but live in this
        // fixture, which is destroyed after each test. TearDown therefore has to set both back to
        // null.
        SetPlanetRuleConstants(&constants);
        // Paid per step between wells, not per well: a chain of three wells gives 2 × 0.25 = 0.5.
        network.incomeRateBonusPerLongestNodeDistanceNode = 0.25f;
        PlayerTradeNetwork::SetDefinition(&network);
    }
    void TearDown() override {
        planet.modules = nullptr;
        SetPlanetRuleConstants(nullptr);
        PlayerTradeNetwork::SetDefinition(nullptr);
        g_MeshSystem->ClearMock();
        game.GetGalaxy().SetPlayerResearchLookup(nullptr);
        // Zero is the neutral value, as S(0) = 1. Without the reset, a test that sets 0.5 could
        // pass its 1.5 factor on to the next one.
        game.GetPlayerSystem().economyOptions.incomeRateGameSpeedScalar = 0.0f;
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        // Empties every slot, not just the two filled in SetUp, so that no pointer to this test's
        // players remains.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    Entity* PlayerEntity(int i) { return game.GetPlayerSystem().normalPlayers[i]; }
    IPlayer& Player(int i) { return *PlayerEntity(i)->GetIPlayerPtr(); }
    // Returns a reference into the player's current modifiers, so a test can assign to it and the
    // next income query uses the new value without a refresh.
    float& Research(int player, int type) { return Player(player).GetResearch().current.floatModifiers[type]; }
    // Hands out the fixture's ships from the first one on, so count may be at most 4, and a second
    // call in the same test would hand out the same ships again.
    void GiveShips(CargoShipController& controller, int count) {
        for (int i = 0; i < count; ++i) controller.AddCargoShip(&ships[static_cast<size_t>(i)]);
    }
    // Writes the modifier into the second stage of the path and moves the planet to that stage.
    // Both steps are needed, since the value counts only while the planet is at the stage that
    // holds it.
    void SetStageTradeModifier(int pathType, float modifier) {
        PlanetUpgradePathDef& path = upgradeDef->paths[pathType];
        path.stages[1].tradeIncomeModifier = modifier;
        planet.upgrade.GetPath(pathType).SetStage(1);
    }

    FakePlayerResearch research;
    OneBonus bonuses;
    PlanetRuleConstants constants;
    PlayerTradeNetworkDef network;
    // The order of these three members matters: the planet is built from the definition and the
    // modules from the planet, and members are initialised in the order of their declaration.
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(2);
    RulesPlanetTestEntity planet{upgradeDef.get()};
    PlanetModules modules{&planet, &planet.upgrade};
    std::vector<Entity> ships = std::vector<Entity>(4);
    IResourceAsteroidDef asteroidDef;
};

TEST_F(ModuleIncomeFactors, ATradePortMultipliesEveryFactorInTurn) {
    auto* port = static_cast<PlanetModuleOrbit_TradePort*>(game.Create("Port"));
    ASSERT_NE(port, nullptr);
    port->CompleteConstruction(nullptr);
    GiveShips(port->GetCargoShipController(), 3);
    port->SetParent(&planet);
    // The base comes from the sample definition, so the expectations are written as multiples of
    // it. It must be above zero, or every later comparison would hold as 0 = 0.
    const float base = port->GetBaseTradeIncome();
    ASSERT_GT(base, 0.0f);
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 0.75f * base) << "3 of 4 cargo ships";

    bonuses.values = {{PlanetBonusFloatModifierType::AdditiveTradeIncomePerc, 0.2f}};
    planet.AddFloatModifier(BuffEntityModifierType::TradeIncome, 1.0f);
    // The scalar is read back from the planet instead of being written as a number. The check
    // against 1 makes sure the buff really changes the product.
    const float buff = planet.GetFloatModifierScalar(BuffEntityModifierType::TradeIncome);
    ASSERT_NE(buff, 1.0f);
    SetStageTradeModifier(PlanetUpgradePathType::Social, 0.1f);
    SetStageTradeModifier(PlanetUpgradePathType::Industry, 0.3f);
    // The stages of different paths add up before they multiply: 1 + 0.1 + 0.3 = 1.4, not 1.1 ×
    // 1.3 = 1.43.
    EXPECT_FLOAT_EQ(port->GetUpgradeTradeIncomeMultiplier(), 1.4f);
    // Without the buff this is 0.75 × 1.2 × 1.4 = 1.26 times the base.
    const float planetSide = 0.75f * base * 1.2f * buff * 1.4f;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), planetSide);

    planet.minorFactionPlayerIndex = 12;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 0.5f * planetSide) << "planetIncomeScalar";

    // The owner's network: a chain of three wells gives two steps of 0.25; research 0.1 + 0.2;
    // a partner with a chain of two (one step) and no peace treaty towards the owner adds the
    // owner's non-allied trade research 0.05: S(0.5 + 0.3 + 0.3) = 2.1.
    port->playerOwnerIndex = 0;
    // Local entities whose addresses go into both players' longest paths. The paths must be
    // cleared before the function ends, as the players outlive this array.
    Entity wells[3];
    for (Entity& well : wells) Player(0).GetTradeNetwork().longestPath.PushBack(&well);
    Player(1).GetTradeNetwork().longestPath.PushBack(&wells[0]);
    Player(1).GetTradeNetwork().longestPath.PushBack(&wells[1]);
    Player(0).GetAlliance().tradePartnerPlayers.PushBack(PlayerEntity(1));
    Research(0, ResearchFloatModifierType::CargoShipCapacityAdjustment) = 0.1f;
    Research(0, ResearchFloatModifierType::TradeGoodsValueAdjustment) = 0.2f;
    Research(0, ResearchFloatModifierType::TradeGoodsValueAdjustmentWithNonAlliedPlayers) = 0.05f;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 0.5f * planetSide * 2.1f);

    game.GetPlayerSystem().economyOptions.incomeRateGameSpeedScalar = 0.5f;
    // Income speed is a factor of its own and does not join the network and research sum: 2.1 ×
    // 1.5 = 3.15, where a shared sum would give S(1.1 + 0.5) = 2.6.
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 0.5f * planetSide * 2.1f * 1.5f) << "income speed S(0.5)";

    // A negative sum divides: S(0.5 + 0.3 + 0.1 - 2.9) = S(-2) = 1/3.
    Research(0, ResearchFloatModifierType::TradeGoodsValueAdjustment) = -2.9f;
    // The factors come to 0.5 / 3 × 1.5 = 0.25, a quarter of planetSide. The negative research is
    // summed with the positive parts first; only the total decides whether S multiplies or
    // divides.
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 0.5f * planetSide / 3.0f * 1.5f);

    Player(0).GetAlliance().tradePartnerPlayers.Clear();
    Player(0).GetTradeNetwork().longestPath.Clear();
    Player(1).GetTradeNetwork().longestPath.Clear();
    port->SetParent(nullptr);
    EXPECT_FLOAT_EQ(port->GetUpgradeTradeIncomeMultiplier(), 1.0f) << "no planet";
}

TEST_F(ModuleIncomeFactors, AnAsteroidsExtractionFollowsResearchFocusBuffsBonusAndAllegiance) {
    struct Case {
        const char* name;
        Resource::Enum resource;
        // Research and focus add up inside the bracket, and the planet's bonus multiplies the
        // result. Metal gives (1 + 0.25 + 1) × 1.2 = 2.7.
        float expectedFactor;  // over rate × income speed × extractor buff × allegiance
    };
    // research metal 0.25, crystal 1.0; focus 2 × 0.5 from focus; bonus metal 0.2, crystal 0.6.
    const Case cases[] = {
        {"metal", Resource::Metal, (1.0f + 0.25f + 1.0f) * 1.2f},
        {"crystal", Resource::Crystal, (1.0f + 1.0f + 1.0f) * 1.6f},
        {"credits: focus only, no bonus", Resource::Credits, (1.0f + 1.0f) * 1.0f},
    };
    Research(0, ResearchFloatModifierType::ExtractionRateMetalAdjustment) = 0.25f;
    Research(0, ResearchFloatModifierType::ExtractionRateCrystalAdjustment) = 1.0f;
    Research(0, ResearchFloatModifierType::ExtractionRateFromResourceFocus) = 0.5f;
    // One focus value serves all three resources in the table: 2 × 0.5 adds 1.0 to each bracket,
    // credits included.
    modules.cachedResourceFocusScalar[0] = 2.0f;
    bonuses.values = {{PlanetBonusFloatModifierType::MetalIncomePerc, 0.2f},
                      {PlanetBonusFloatModifierType::CrystalIncomePerc, 0.6f}};
    planet.playerOwnerIndex = 0;
    planet.allegiance = 0.5f;
    game.GetPlayerSystem().economyOptions.incomeRateGameSpeedScalar = 0.5f;

    Extractor extractor;
    extractor.playerOwnerIndex = 0;
    extractor.AddFloatModifier(BuffEntityModifierType::ResourceExtractionRate, 1.0f);
    const float buff = extractor.GetFloatModifierScalar(BuffEntityModifierType::ResourceExtractionRate);
    ASSERT_NE(buff, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IResourceAsteroidDef def;
        def.resource = c.resource;
        MinedAsteroid asteroid(&def);
        asteroid.SetGalaxy(&game.GetGalaxy());
        asteroid.extractionRate = 8.0f;
        asteroid.extractor = &extractor;
        asteroid.SetParent(&planet);
        // For metal this is 8 × 1.5 × 2.7 × 0.5 = 16.2 times the buff, for crystal 28.8 and for
        // credits 12.
        EXPECT_FLOAT_EQ(GetResourceAsteroidIncome(&asteroid, PlayerEntity(0)), 8.0f * 1.5f * c.expectedFactor * buff * 0.5f);
        // Detached while both still exist: the asteroid ends with this pass of the loop, but the
        // planet is used again in the next one.
        asteroid.SetParent(nullptr);
    }

    // The planet's owner with another player's extractor: no research or focus, but the
    // bonus and allegiance.
    IResourceAsteroidDef def;
    def.resource = Resource::Metal;
    MinedAsteroid asteroid(&def);
    asteroid.SetGalaxy(&game.GetGalaxy());
    asteroid.extractionRate = 8.0f;
    asteroid.extractor = &extractor;
    asteroid.SetParent(&planet);
    // From here the planet and the extractor have different owners, which separates the factors.
    // Player 0 still gets the bonus and the allegiance of 0.5, so 8 × 1.5 × 1.2 × 0.5 = 7.2 times
    // the buff. Player 1 gets neither and ends at 8 × 1.5 × 0.1 = 1.2 times the buff. The
    // extractor's buff counts for both.
    extractor.playerOwnerIndex = 1;
    EXPECT_FLOAT_EQ(GetResourceAsteroidIncome(&asteroid, PlayerEntity(0)), 8.0f * 1.5f * buff * 1.2f * 0.5f);
    // Anyone else: the eleventh and last allegiance entry.
    EXPECT_FLOAT_EQ(GetResourceAsteroidIncome(&asteroid, PlayerEntity(1)), 8.0f * 1.5f * (1.0f + 0.0f) * buff * 0.1f)
        << "the extractor's owner without research of its own";
    asteroid.SetParent(nullptr);
}

TEST_F(ModuleIncomeFactors, ARefineryTakesItsShareTheFleetThePlanetsBuffAndItsOwnersResearch) {
    auto* refinery = static_cast<PlanetModuleOrbit_Refinery*>(game.Create("Refinery"));
    ASSERT_NE(refinery, nullptr);
    IResourceAsteroidDef metal;
    metal.resource = Resource::Metal;
    IResourceAsteroidDef crystal;
    crystal.resource = Resource::Crystal;
    // Two metal asteroids show that the rates are summed, the crystal one that resources are kept
    // apart, and the idle one that a count of zero adds nothing instead of dividing by zero.
    MinedAsteroid a(&metal), b(&metal), c(&crystal), idle(&metal);
    a.refineryRate = 10.0f;
    a.maxRefineryCount = 2;
    a.refineryCount = 1;  // full rate: 10
    b.refineryRate = 6.0f;
    b.maxRefineryCount = 1;
    // More refineries than the maximum share the rate: 6 × 1 / 3 = 2. Below the maximum, as with 1
    // of 2 above, the rate is not raised.
    b.refineryCount = 3;  // a third: 2
    c.refineryRate = 9.0f;
    c.maxRefineryCount = 1;
    c.refineryCount = 1;
    idle.refineryRate = 50.0f;
    idle.maxRefineryCount = 1;
    idle.refineryCount = 0;  // serves no refinery: nothing
    Extractor ea, eb, ec, eidle;
    MinedAsteroid* asteroids[] = {&a, &b, &c, &idle};
    Extractor* extractors[] = {&ea, &eb, &ec, &eidle};
    for (int i = 0; i < 4; ++i) {
        extractors[i]->playerOwnerIndex = -1;
        extractors[i]->resourceAsteroid = asteroids[i];
        // The refinery reaches the asteroids only through its extractors, so its base income is
        // the sum over this list.
        refinery->resourceExtractors.PushBack(extractors[i]);
    }
    EXPECT_FLOAT_EQ(refinery->GetBaseResourceIncome(Resource::Metal), 12.0f);
    EXPECT_FLOAT_EQ(refinery->GetBaseResourceIncome(Resource::Crystal), 9.0f);

    GiveShips(refinery->GetCargoShipController(), 1);
    refinery->SetParent(&planet);
    planet.AddFloatModifier(BuffEntityModifierType::RefineryIncome, 1.0f);
    const float buff = planet.GetFloatModifierScalar(BuffEntityModifierType::RefineryIncome);
    ASSERT_NE(buff, 1.0f);
    game.GetPlayerSystem().economyOptions.incomeRateGameSpeedScalar = 0.5f;
    // Set for player 1 before anyone owns the refinery, so the first check proves that this
    // research stays out of an unowned refinery's income.
    Research(1, ResearchFloatModifierType::CargoShipCapacityAdjustment) = 0.5f;
    Research(1, ResearchFloatModifierType::RefineryShipCapacityAdjustment) = -0.25f;
    EXPECT_FLOAT_EQ(refinery->GetResourceIncome(Resource::Metal), 12.0f * 0.5f * buff * 1.5f)
        << "no owner: no research";

    refinery->playerOwnerIndex = 1;
    // The extractors change owner together with the refinery, so both checks below see a single
    // owner throughout.
    for (Extractor* e : extractors) e->playerOwnerIndex = 1;
    // The two research values are scaled one by one: S(0.5) × S(-0.25) = 1.5 × 0.8 = 1.2, whereas
    // their sum would give S(0.25) = 1.25. The other 1.5 is the income speed, so metal comes to
    // 10.8 times the buff.
    EXPECT_FLOAT_EQ(refinery->GetResourceIncome(Resource::Metal), 12.0f * 0.5f * buff * 1.5f * 0.8f * 1.5f);
    EXPECT_FLOAT_EQ(refinery->GetResourceIncome(Resource::Crystal), 9.0f * 0.5f * buff * 1.5f * 0.8f * 1.5f);
    refinery->SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
