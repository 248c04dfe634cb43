// The module kinds that trade, refine and make units: trade income by fleet share, planet
// bonus and buffs, minor factions and the owner's network and research; refinery income by
// the asteroids' shares and the fleet; the asteroid's extraction income by owner; the hangar's
// squad answers; every kind's record and checksum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet_module_cargo_ports.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/entity/types/planets/planet_module_factories.h"
#include "game/entity/types/planets/planet_module_weapon_defense.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_system.h"
#include "game/player/player_trade_network_def.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "support/cargo_test_doubles.h"
#include "game/research/research_debug_toggles.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Answers one chosen modifier type with one value and every other type with 0, so a test can
// switch on a single planet bonus. With the initial value of 0 no type gives a bonus.
class FakeBonuses : public IPlanetBonusModifiers {
public:
    float GetFloatModifier(int type) const override { return type == floatType ? value : 0.0f; }
    int GetIntModifier(int) const override { return 0; }
    int floatType = -1;
    float value = 0.0f;
};

// An asteroid holding only its resource part.
class AsteroidEntity : public Entity, public IResourceAsteroid {
public:
    // The part gets this entity as its owner; the definition is kept by the test, which must let
    // it live as long as the asteroid.
    explicit AsteroidEntity(const IResourceAsteroidDef* def) : IResourceAsteroid(this, def) {}
    ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
};

// An extractor: owner, module part standing on an asteroid, buffs.
class ExtractorEntity : public Entity, public IPlayerOwned, public IPlanetModule, public IBuffContainer {
public:
    // Made without a definition file: the tests write owner and asteroid straight into the fields,
    // so no construction state or mesh comes into play.
    ExtractorEntity() : IPlayerOwned(this), IBuffContainer(this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
};

// Builds two players, a planet with adjustable bonuses, four spare ships and one definition per
// module kind. Much of this is linked by plain pointers to members, so TearDown has to undo those
// links.
class PlanetModuleKinds : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        const std::pair<std::string, std::string> noExplosion{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""};
        const std::pair<std::string, std::string> antiMatter{"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"};
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("Port", "PlanetModuleTradePort.entity", {noExplosion, antiMatter});
        // The same sample with a fleet limit of 0, for the case in which the share of the fleet
        // would have no divisor.
        game.AddSampleDefinition("EmptyPort", "PlanetModuleTradePort.entity",
                                 {noExplosion, antiMatter, {"maxCargoShipCount 4", "maxCargoShipCount 0"}});
        // With a limit of 2, a single ship is half of the fleet, which the refinery test relies
        // on.
        game.AddSampleDefinition("Refinery", "PlanetModuleRefinery.entity",
                                 {noExplosion, antiMatter, {"maxCargoShipCount 3", "maxCargoShipCount 2"}});
        game.AddSampleDefinition("Factory", "PlanetModuleShipFactory.entity", {noExplosion});
        game.AddSampleDefinition("Hangar", "PlanetModuleHangarDefense.entity", {noExplosion});
        game.AddSampleDefinition("Extractor", "PlanetModuleStandard.entity",
                                 {noExplosion, {"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"}});
        game.LoadRegistry();
        research.players = {0, 1};
        game.GetGalaxy().SetPlayerResearchLookup(&research);
        PlayerSystem& players = game.GetPlayerSystem();
        // The players are entered by hand. Each needs its index and an alliance table sized for
        // both, and is put into the normal slots, from which the helpers below read, and into the
        // list of all players.
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        planet.SetGalaxy(&game.GetGalaxy());
        // The planet reads its bonuses through this pointer, so a test changes its income by
        // writing to the fake, without any notification.
        planet.upgrade.context.bonuses = &bonuses;
        constants.planetIncomeScalar = 0.5f;
        // The entries differ, so a result shows which one was used: an extraction rate of 8 gives
        // 2 with the last entry and 7.2 with the middle one.
        constants.baseAllegianceAtDistance = {1.0f, 0.9f, 0.25f};
        SetPlanetRuleConstants(&constants);
        // Metal decides which planet bonus and which research adjustment apply to the asteroids'
        // income.
        asteroidDef.resource = Resource::Metal;
    }
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        // One test registers a network definition that is a local variable of its body. It is
        // taken back here for all tests, so no later one reads through the old address.
        PlayerTradeNetwork::SetDefinition(nullptr);
        g_MeshSystem->ClearMock();
        game.GetGalaxy().SetPlayerResearchLookup(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        // Both places that SetUp filled are emptied, as the players belong to this test only.
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // Valid for the players 0 and 1 that SetUp entered; other slots are not checked before they
    // are dereferenced.
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    // Returns a reference into the player's current modifiers, so an assignment takes effect at
    // the next income query without any research being done.
    float& Research(int player, int type) { return Player(player).GetResearch().current.floatModifiers[type]; }
    // The cast is not checked at run time: T must be the class that the named definition creates.
    template <class T>
    T* Make(const std::string& name) {
        return static_cast<T*>(game.Create(name));
    }
    // Starts at the first spare ship on each call, so two controllers can be given the same ships.
    // The count must not exceed the 4 ships of the fixture.
    void GiveShips(CargoShipController& controller, int count) {
        for (int i = 0; i < count; ++i) controller.AddCargoShip(&ships[static_cast<size_t>(i)]);
    }

    FakePlayerResearch research;
    FakeBonuses bonuses;
    PlanetRuleConstants constants;
    // Members of the fixture are destroyed before the inherited game. Tests that hang a module on
    // this planet therefore detach it again at their end.
    RulesPlanetTestEntity planet{nullptr};
    // The controllers are given the addresses of these elements, so the vector must not grow after
    // its construction.
    std::vector<Entity> ships = std::vector<Entity>(4);
    IResourceAsteroidDef asteroidDef;
};

TEST_F(PlanetModuleKinds, ATradePortEarnsItsShareOfTheFleetOnlyWhileItTrades) {
    auto* port = Make<PlanetModuleOrbit_TradePort>("Port");
    ASSERT_NE(port, nullptr);
    Entity* entity = port;
    EXPECT_EQ(entity->GetITradePortPtr(), static_cast<ITradePort*>(port));
    // The ships are handed over before construction ends, so the income of 0 below can come only
    // from the module not trading yet, and not from an empty fleet. The base income ignores both.
    GiveShips(port->GetCargoShipController(), 2);
    EXPECT_FALSE(port->IsTradeActive()) << "under construction";
    EXPECT_EQ(port->GetTradeIncome(), 0.0f);
    EXPECT_EQ(port->GetBaseTradeIncome(), 1.75f);
    port->CompleteConstruction(nullptr);
    EXPECT_TRUE(port->IsTradeActive());
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 0.5f * 1.75f) << "2 of 4 cargo ships";

    // This port is complete and has two ships, so only the limit of 0 is left to explain its
    // income: the share counts as nothing and is not divided by zero.
    auto* empty = Make<PlanetModuleOrbit_TradePort>("EmptyPort");
    empty->CompleteConstruction(nullptr);
    GiveShips(empty->GetCargoShipController(), 2);
    EXPECT_EQ(empty->GetTradeIncome(), 0.0f) << "maxCargoShipCount 0";
}

TEST_F(PlanetModuleKinds, TheTradeIncomeFollowsThePlanetTheMinorFactionAndTheOwner) {
    auto* port = Make<PlanetModuleOrbit_TradePort>("Port");
    port->CompleteConstruction(nullptr);
    // A full fleet of 4 makes the share 1, so the factors that follow act on the plain 1.75.
    GiveShips(port->GetCargoShipController(), 4);
    port->SetParent(&planet);
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 1.75f);
    // A negative bonus divides by one plus its size: 1.75 / 1.5 is about 1.167, where multiplying
    // by 1 - 0.5 would give 0.875. The income thus never reaches zero through a bonus.
    bonuses.floatType = PlanetBonusFloatModifierType::AdditiveTradeIncomePerc;
    bonuses.value = -0.5f;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 1.75f / 1.5f) << "a bonus of -0.5 divides by 1.5";
    bonuses.value = 0.0f;
    planet.AddFloatModifier(BuffEntityModifierType::TradeIncome, 1.0f);
    // The buffed income is kept as the reference for the checks below, so each of them tests one
    // further factor.
    const float buffed = port->GetTradeIncome();
    EXPECT_FLOAT_EQ(buffed, 1.75f * planet.GetFloatModifierScalar(BuffEntityModifierType::TradeIncome));
    planet.minorFactionPlayerIndex = 12;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), 0.5f * buffed) << "planetIncomeScalar";
    planet.minorFactionPlayerIndex = -1;

    // An owner alone changes nothing: its factors start from 1, and no network definition is
    // registered at this point.
    port->playerOwnerIndex = 0;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), buffed) << "no network, research or partners";
    PlayerTradeNetworkDef network;
    network.incomeRateBonusPerLongestNodeDistanceNode = 0.25f;
    PlayerTradeNetwork::SetDefinition(&network);
    // Three wells on the longest path make two steps, worth 2 x 0.25 = 0.5. The research adds
    // another 0.5 to the same sum, so the income doubles; two separate factors would give 1.5 x
    // 1.5 = 2.25. The wells are locals, and the path is cleared further down while they still
    // exist.
    Entity wells[3];
    for (Entity& well : wells) Player(0).GetTradeNetwork().longestPath.PushBack(&well);
    Research(0, ResearchFloatModifierType::TradeGoodsValueAdjustment) = 0.5f;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), buffed * (1.0f + 2.0f * 0.25f + 0.5f));
    Player(0).GetTradeNetwork().longestPath.Clear();
    // The game speed scalar adds to 1 and multiplies the whole: 1.5 from research times 2 gives
    // three times the buffed income. An empty path counts as 0 steps and not as -1, which would
    // take 0.25 away.
    game.GetPlayerSystem().economyOptions.incomeRateGameSpeedScalar = 1.0f;
    EXPECT_FLOAT_EQ(port->GetTradeIncome(), buffed * 1.5f * 2.0f) << "a longest path of none adds nothing";
    game.GetPlayerSystem().economyOptions.incomeRateGameSpeedScalar = 0.0f;
    port->SetParent(nullptr);
}

TEST_F(PlanetModuleKinds, AnAsteroidSharesItsRefineryRateAmongMoreRefineriesThanItServes) {
    auto* refinery = Make<PlanetModuleOrbit_Refinery>("Refinery");
    ASSERT_NE(refinery, nullptr);
    EXPECT_EQ(static_cast<Entity*>(refinery)->GetIRefineryPtr(), static_cast<IRefinery*>(refinery));
    refinery->playerOwnerIndex = 1;
    AsteroidEntity asteroid(&asteroidDef);
    // The asteroid gives its full rate to at most 2 refineries. With 4 sharing it, each gets 10 x
    // 2 / 4 = 5; with 1, which is within the limit, the rate stays 10 and is not raised.
    asteroid.refineryRate = 10.0f;
    asteroid.maxRefineryCount = 2;
    asteroid.refineryCount = 4;
    ExtractorEntity extractor;
    extractor.playerOwnerIndex = 1;
    extractor.resourceAsteroid = &asteroid;
    // The refinery reaches the asteroid through the extractor in this list, so both links have to
    // be set for any income.
    refinery->resourceExtractors.PushBack(&extractor);
    EXPECT_FLOAT_EQ(refinery->GetBaseResourceIncome(Resource::Metal), 5.0f) << "half of refineryRate";
    EXPECT_EQ(refinery->GetBaseResourceIncome(Resource::Crystal), 0.0f);
    asteroid.refineryCount = 1;
    EXPECT_FLOAT_EQ(refinery->GetBaseResourceIncome(Resource::Metal), 10.0f);
    // The base income leaves the fleet out; the actual income is multiplied by the share of ships
    // present. None of 2 gives 0, and one of 2 gives half of 10.
    EXPECT_EQ(refinery->GetResourceIncome(Resource::Metal), 0.0f) << "no cargo ships";
    GiveShips(refinery->GetCargoShipController(), 1);
    EXPECT_FLOAT_EQ(refinery->GetResourceIncome(Resource::Metal), 5.0f);
    // The general cargo research of +1 doubles the income, and the refinery research of -1 divides
    // it by 1 + 1, so 5 x 2 x 0.5 is 5 again.
    Research(1, ResearchFloatModifierType::CargoShipCapacityAdjustment) = 1.0f;
    Research(1, ResearchFloatModifierType::RefineryShipCapacityAdjustment) = -1.0f;
    EXPECT_FLOAT_EQ(refinery->GetResourceIncome(Resource::Metal), 5.0f * 2.0f * 0.5f);

    // Recording starts only here, so the two counts below cover just the two faulty links made on
    // purpose. In both cases the refinery asserts, skips the extractor and returns 0.
    ReportRecorder reports;
    extractor.playerOwnerIndex = 0;
    EXPECT_EQ(refinery->GetBaseResourceIncome(Resource::Metal), 0.0f) << "another player's extractor adds nothing";
    EXPECT_EQ(reports.CountAsserts(
                  u"extractor->GetIPlayerOwnedPtr()->GetPlayer() == thisEntity->GetIPlayerOwnedPtr()->GetPlayer()"),
              1);
    extractor.playerOwnerIndex = 1;
    extractor.resourceAsteroid = nullptr;
    EXPECT_EQ(refinery->GetBaseResourceIncome(Resource::Metal), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"asteroid != NULL"), 1);
}

TEST_F(PlanetModuleKinds, AnotherOwnersAsteroidYieldsByTheLastAllegianceEntryUnlessItsExtractorCanBeCaptured) {
    AsteroidEntity asteroid(&asteroidDef);
    asteroid.SetGalaxy(&game.GetGalaxy());
    asteroid.extractionRate = 8.0f;
    ExtractorEntity extractor;
    extractor.playerOwnerIndex = 0;
    asteroid.extractor = &extractor;
    Entity* player0 = game.GetPlayerSystem().normalPlayers[0];
    // Without an asteroid the income is 0, so callers need no check of their own.
    EXPECT_EQ(GetResourceAsteroidIncome(nullptr, player0), 0.0f);
    EXPECT_FLOAT_EQ(GetResourceAsteroidIncome(&asteroid, player0), 8.0f * 0.25f) << "no planet: the last entry";
    // The extractor's own flag lifts the allegiance reduction: the full 8 instead of 8 x 0.25 = 2,
    // with the asteroid and the player unchanged.
    extractor.SetBoolModifier(BuffEntityBoolModifierType::CanBeCaptured);
    EXPECT_FLOAT_EQ(GetResourceAsteroidIncome(&asteroid, player0), 8.0f);

    // The planet's owner: its metal bonus and allegiance, and the owner's research.
    ExtractorEntity owned;
    // A fresh extractor without that flag, so allegiance counts again in the checks that follow.
    owned.playerOwnerIndex = 0;
    asteroid.extractor = &owned;
    planet.playerOwnerIndex = 0;
    planet.allegiance = 0.5f;
    // The plain test asteroid has no parent part. This one adds it, so that the income query can
    // find the planet and with it the bonus and the allegiance.
    struct ChildAsteroid : public AsteroidEntity, public IChild {
        explicit ChildAsteroid(const IResourceAsteroidDef* def) : AsteroidEntity(def), IChild(this) {}
        ZV_ENTITY_PART(Child, IChild)
    } child(&asteroidDef);
    child.SetGalaxy(&game.GetGalaxy());
    child.extractionRate = 8.0f;
    child.extractor = &owned;
    child.SetParent(&planet);
    bonuses.floatType = PlanetBonusFloatModifierType::MetalIncomePerc;
    bonuses.value = 1.0f;
    Research(0, ResearchFloatModifierType::ExtractionRateMetalAdjustment) = 0.5f;
    // The crystal research is set high on purpose: if it were applied to a metal asteroid, the
    // result would be far from the expected one.
    Research(0, ResearchFloatModifierType::ExtractionRateCrystalAdjustment) = 3.0f;
    // Metal research 1 + 0.5, planet bonus 1 + 1 and allegiance 0.5 multiply: 8 x 1.5 x 2 x 0.5 =
    // 12.
    EXPECT_FLOAT_EQ(GetResourceAsteroidIncome(&child, player0), 8.0f * 1.5f * 2.0f * 0.5f);
    Entity* player1 = game.GetPlayerSystem().normalPlayers[1];
    // For a player who does not own the planet, bonus, research and the planet's allegiance all
    // drop out, leaving the last entry: 8 x 0.25 = 2.
    EXPECT_FLOAT_EQ(GetResourceAsteroidIncome(&child, player1), 8.0f * 0.25f) << "not the owner's";
    // Detached while both still exist, as the asteroid is a local and goes before the planet.
    child.SetParent(nullptr);
}

TEST_F(PlanetModuleKinds, AHangarHoldsItsCommandPointsAndTheWholeBuffBonusAndLaunchesOnlyWhenBuilt) {
    auto* hangar = Make<PlanetModuleOrbit_HangarDefense>("Hangar");
    ASSERT_NE(hangar, nullptr);
    Entity* entity = hangar;
    EXPECT_EQ(entity->GetISquadOwnerPtr(), static_cast<ISquadOwner*>(hangar));
    EXPECT_TRUE(hangar->UsesSecondaryTargets());
    // The 4 comes from the sample's baseCommandPoints.
    EXPECT_EQ(hangar->GetMaxNumSquads(), 4);
    // The buffs are summed first and then rounded down: 1.5 adds 1 squad. With -2 added, the sum
    // is -0.5 and costs a whole squad, where cutting off the fraction would cost none.
    hangar->AddFloatModifier(BuffEntityModifierType::BonusMaxSquads, 1.5f);
    EXPECT_EQ(hangar->GetMaxNumSquads(), 5);
    hangar->AddFloatModifier(BuffEntityModifierType::BonusMaxSquads, -2.0f);
    EXPECT_EQ(hangar->GetMaxNumSquads(), 3) << "4 + floor(-0.5)";
    EXPECT_FALSE(hangar->CanBuildSquads()) << "under construction";
    hangar->CompleteConstruction(nullptr);
    EXPECT_TRUE(hangar->CanBuildSquads());
    // Being built is not enough: this flag stops the squads of a finished hangar too.
    hangar->SetBoolModifier(BuffEntityBoolModifierType::DisableConstruction);
    EXPECT_FALSE(hangar->CanBuildSquads());
    hangar->playerOwnerIndex = 0;
    // Carrier research counts for a hangar as well: 1 + 2 = 3.
    Research(0, ResearchFloatModifierType::HangarFightersPerSquadAdjustment) = 1.0f;
    Research(0, ResearchFloatModifierType::CarrierFightersPerSquadAdjustment) = 2.0f;
    EXPECT_FLOAT_EQ(hangar->GetFightersPerSquadAdjustment(), 3.0f);
}

TEST_F(PlanetModuleKinds, EveryKindRoundTripsItsRecordWithAnEqualChecksum) {
    auto* port = Make<PlanetModuleOrbit_TradePort>("Port");
    // A half-finished port and an owned refinery carry values other than the initial ones, so a
    // field lost in the record would show as a difference.
    port->UpdateConstruction(0.5f);
    auto* refinery = Make<PlanetModuleOrbit_Refinery>("Refinery");
    refinery->playerOwnerIndex = 1;
    auto* factory = Make<PlanetModuleOrbit_ShipFactory>("Factory");
    auto* hangar = Make<PlanetModuleOrbit_HangarDefense>("Hangar");
    ASSERT_TRUE(port && refinery && factory && hangar);
    // Both further arguments are fresh modules from the same definition as the source, since a
    // record is read into an existing module of its own kind.
    EXPECT_TRUE(game.RecordRoundTrips(*port, *Make<PlanetModuleOrbit_TradePort>("Port"),
                                      *Make<PlanetModuleOrbit_TradePort>("Port")));
    EXPECT_TRUE(game.RecordRoundTrips(*refinery, *Make<PlanetModuleOrbit_Refinery>("Refinery"),
                                      *Make<PlanetModuleOrbit_Refinery>("Refinery")));
    EXPECT_TRUE(game.RecordRoundTrips(*factory, *Make<PlanetModuleOrbit_ShipFactory>("Factory"),
                                      *Make<PlanetModuleOrbit_ShipFactory>("Factory")));
    EXPECT_TRUE(game.RecordRoundTrips(*hangar, *Make<PlanetModuleOrbit_HangarDefense>("Hangar"),
                                      *Make<PlanetModuleOrbit_HangarDefense>("Hangar")));
    const std::string portText = game.RecordText([&](Archive& a) { port->Write(a); });
    // An empty fleet is written as a count of 0, followed directly by the next key.
    EXPECT_NE(portText.find("cargoShips 0\ncargoShipRespawnTime "), std::string::npos) << portText;
    const std::string refineryText = game.RecordText([&](Archive& a) { refinery->Write(a); });
    EXPECT_NE(refineryText.find("\nresourceExtractors 0"), std::string::npos) << refineryText;
    // The qualified call bypasses the override and gives the base class's sum alone. The port adds
    // only its trade part to it.
    EXPECT_EQ(port->ComputeCheckSum(), port->PlanetModuleOrbit::ComputeCheckSum() + port->GetTradePortCheckSum());
    const std::u16string line = game.CheckSumLine(*factory);
    EXPECT_NE(line.find(u"\nIBuildEffectHolder:0\n"), std::u16string::npos) << StringConvert::ToUtf8(line);
    Entity* factoryEntity = factory;
    ASSERT_NE(factoryEntity->GetIShipBuilderFactoryPtr(), nullptr);
    EXPECT_EQ(factoryEntity->GetIShipBuilderFactoryPtr()->GetBuildTimeMultiplier(), 1.0f);
    EXPECT_TRUE(factoryEntity->GetIShipBuilderFactoryPtr()->RequiresBuilderOwner());
}

// A cargo ship with a place, in the test's galaxy.
class TripShip : public CargoTestShip, public ISpatial {
public:
    // The tests below set no position for ship or modules, so a trip needs no travel and the ship
    // has arrived by its next update.
    explicit TripShip(const ICargoShipDef* def) : CargoTestShip(def) {}
    ZV_ENTITY_PART(Spatial, ISpatial)
};

// A loaded module takes the mesh of its saved entry again, and with it its radius: a module
// read without it kept the size it was made with, and every checksum after a load differed.
TEST_F(PlanetModuleKinds, ALoadedModuleSetsUpTheMeshOfItsSavedEntryAgain) {
    auto* factory = Make<PlanetModuleOrbit_ShipFactory>("Factory");
    ASSERT_NE(factory, nullptr);
    // Only the source is given a mesh here. The other two never get this call, so a mesh on the
    // third can come only from reading the record.
    factory->UpdateMesh(factory);
    ASSERT_EQ(factory->GetCurrentIndex(), 0);
    ASSERT_NE(factory->GetMesh(), nullptr);
    auto* second = Make<PlanetModuleOrbit_ShipFactory>("Factory");
    auto* third = Make<PlanetModuleOrbit_ShipFactory>("Factory");
    EXPECT_TRUE(game.RecordRoundTrips(*factory, *second, *third));
    EXPECT_EQ(third->GetCurrentIndex(), 0);
    EXPECT_NE(third->GetMesh(), nullptr) << "set up again after the read";
    // The radius is compared by itself before the checksum, so a failure tells whether the size is
    // the cause.
    EXPECT_FLOAT_EQ(third->radius, factory->radius);
    EXPECT_EQ(third->ComputeCheckSum(), factory->ComputeCheckSum());
}

TEST_F(PlanetModuleKinds, ARefineryShipCollectsFromItsOwnersWorkingExtractorAndComesHome) {
    auto* refinery = Make<PlanetModuleOrbit_Refinery>("Refinery");
    auto* extractor = Make<PlanetModuleOrbit>("Extractor");
    refinery->playerOwnerIndex = 1;
    extractor->playerOwnerIndex = 1;
    extractor->CompleteConstruction(nullptr);
    refinery->resourceExtractors.PushBack(extractor);
    ICargoShipDef def;
    def.cargoType = CargoType::RefineryResources;
    // Held by a pointer of its own so that the test can destroy the ship at a chosen moment and
    // look at the fleet afterwards.
    auto ship = std::make_unique<TripShip>(&def);
    ship->SetGalaxy(&game.GetGalaxy());
    ship->playerOwnerIndex = 1;
    ship->dropOffModule = refinery;
    // Puts the last search 20 s before time zero, past the waiting time of 15 s, so the first
    // update searches at once.
    ship->lastFindPickupModuleTime = -20.0f;
    refinery->GetCargoShipController().AddCargoShip(ship.get());

    // Each update moves the ship one state on: from the search to Pickup, to FindDropoffModule, to
    // Dropoff and back to the search. A change that merges two steps breaks this sequence.
    ship->Update();
    EXPECT_EQ(ship->state, ICargoShip::State::Pickup);
    EXPECT_EQ(ship->pickupModule, extractor);
    ship->Update();
    EXPECT_EQ(ship->state, ICargoShip::State::FindDropoffModule) << "arrived: the goods are taken";
    EXPECT_EQ(ship->pickupModule, nullptr);
    // The partner is the owner of the module visited, here player 1, who is also the ship's own
    // owner.
    EXPECT_EQ(ship->lastTardePartnerIndex, 1);
    ship->Update();
    EXPECT_EQ(ship->state, ICargoShip::State::Dropoff);
    ship->Update();
    EXPECT_EQ(ship->state, ICargoShip::State::FindPickupModule);
    // The state is the search again, but the time of the first search still blocks a new one, so
    // no pickup module is chosen although the extractor is still good.
    ship->Update();
    EXPECT_EQ(ship->pickupModule, nullptr) << "the next search only after 15 s";

    // A pickup point of another player is no longer good.
    ship->lastFindPickupModuleTime = -20.0f;
    ship->Update();
    ASSERT_EQ(ship->state, ICargoShip::State::Pickup);
    // The owner changes while the ship is on its way. The target is checked again on the next
    // update, so the ship gives it up and goes back to searching instead of loading there.
    extractor->playerOwnerIndex = 0;
    ship->Update();
    EXPECT_EQ(ship->state, ICargoShip::State::FindPickupModule);
    EXPECT_EQ(ship->pickupModule, nullptr);

    // A ship without a state does nothing; a destroyed ship leaves its home's fleet.
    ship->state = ICargoShip::State::Invalid;
    ship->Update();
    EXPECT_EQ(ship->state, ICargoShip::State::Invalid);
    EXPECT_EQ(refinery->GetCargoShipController().GetCargoShipCount(), 1);
    // Destruction takes the ship out of the controller it was added to; otherwise the refinery
    // would keep a pointer to freed memory.
    ship.reset();
    EXPECT_EQ(refinery->GetCargoShipController().GetCargoShipCount(), 0);
}

TEST_F(PlanetModuleKinds, ATradeTripEndingHomeBooksARelationshipEachWayWithThePartner) {
    FakePlanetServices services;
    auto* port = Make<PlanetModuleOrbit_TradePort>("Port");
    port->playerOwnerIndex = 0;
    ICargoShipDef def;
    def.cargoType = CargoType::TradeCredits;
    TripShip ship(&def);
    ship.SetGalaxy(&game.GetGalaxy());
    ship.playerOwnerIndex = 0;
    ship.dropOffModule = port;
    // The trip is entered at its last step, with the partner set by hand, so one update is enough
    // to book it.
    ship.state = ICargoShip::State::Dropoff;
    ship.lastTardePartnerIndex = 1;
    ship.Update();
    EXPECT_EQ(ship.state, ICargoShip::State::FindPickupModule);
    // One finished trip books two entries, first from owner to partner, then from partner to
    // owner. The partner index is not cleared by it.
    ASSERT_EQ(services.relationships.size(), 2u);
    EXPECT_EQ(services.relationships[0].from, 0);
    EXPECT_EQ(services.relationships[0].to, 1);
    EXPECT_EQ(services.relationships[1].from, 1);
    EXPECT_EQ(services.relationships[1].kind, 16);
    EXPECT_EQ(ship.lastTardePartnerIndex, 1) << "kept";
    ship.state = ICargoShip::State::Dropoff;
    // With the owner as its own partner the trip still ends, but the number of bookings stays at
    // 2.
    ship.lastTardePartnerIndex = 0;
    ship.Update();
    EXPECT_EQ(services.relationships.size(), 2u) << "no booking with itself";
    // The ship was never added to the port's fleet, so its link home is cut before the ship is
    // destroyed.
    ship.dropOffModule = nullptr;
}

TEST_F(PlanetModuleKinds, APortThatDoesNotTradeSpawnsNothingAndInstantBuildTimesReplacesAShipAtOnce) {
    auto* port = Make<PlanetModuleOrbit_TradePort>("Port");
    port->SetParent(&planet);
    CargoShipController& controller = port->GetCargoShipController();
    // A call on a port under construction must leave the fleet empty.
    port->UpdateCargoShips(game.GetPlayerSystem().normalPlayers[0]);
    EXPECT_EQ(controller.GetCargoShipCount(), 0) << "under construction";
    port->CompleteConstruction(nullptr);
    EXPECT_FALSE(controller.IsCargoShipDue(port->IsTradeActive(), &planet)) << "not past the respawn time yet";
    // The toggle is shared by the whole process, so it is set back below; otherwise later tests
    // would run with it on.
    GetInstantBuildTimesToggle().value = true;
    EXPECT_TRUE(controller.IsCargoShipDue(port->IsTradeActive(), &planet));
    // With 4 of 4 ships no further one is due, even with the toggle on: the limit is stronger than
    // the skipped waiting time.
    GiveShips(controller, 4);
    EXPECT_FALSE(controller.IsCargoShipDue(port->IsTradeActive(), &planet)) << "the fleet is full";
    GetInstantBuildTimesToggle().value = false;
    port->SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// A defence module's weapons deal more by its owner's research into tactical structures: a
// positive adjustment adds to the damage, a negative one divides it; without an owner, or
// without that research, the damage stays as it is. The fighters of its squads add the buffs'
// bonus to both researches.
TEST_F(PlanetModuleKinds, ADefenceModulesDamageAndSquadsFollowItsOwnersResearchAndBuffs) {
    auto* hangar = Make<PlanetModuleOrbit_HangarDefense>("Hangar");
    ASSERT_NE(hangar, nullptr);
    // The research value is written to player 0 in every round, whoever owns the hangar.
    struct Case {
        int owner;
        float research;
        float multiplier;
    };
    // +0.5 gives 1 + 0.5 = 1.5, and -1 gives 1 / (1 + 1) = 0.5 and not 0. In the last case player
    // 1 owns the hangar while only player 0 has the research, so the multiplier stays 1.
    const Case cases[] = {{-1, 0.5f, 1.0f}, {0, 0.0f, 1.0f}, {0, 0.5f, 1.5f}, {0, -1.0f, 0.5f}, {1, 0.25f, 1.0f}};
    for (const Case& c : cases) {
        hangar->playerOwnerIndex = c.owner;
        Research(0, ResearchFloatModifierType::TacticalStructureWeaponDamageAdjustment) = c.research;
        EXPECT_FLOAT_EQ(hangar->GetWeaponDamageMultiplier(), c.multiplier) << c.owner << " " << c.research;
    }
    EXPECT_FLOAT_EQ(hangar->GetWeaponCooldownMultiplier(), 1.0f);
    EXPECT_EQ(hangar->GetBonusTargetsPerBank(), 0);
    hangar->playerOwnerIndex = 0;
    Research(0, ResearchFloatModifierType::HangarFightersPerSquadAdjustment) = 1.0f;
    Research(0, ResearchFloatModifierType::CarrierFightersPerSquadAdjustment) = 0.5f;
    // The buff is added as a plain number next to the two researches: 1 + 2 + 0.5 = 3.5 fighters
    // per squad.
    hangar->AddFloatModifier(BuffEntityModifierType::FightersPerSquadron, 2.0f);
    EXPECT_FLOAT_EQ(hangar->GetFightersPerSquadAdjustment(), 1.0f + 2.0f + 0.5f);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// A defence module's weapons (and a hangar's squads) sit on the points of the mesh it shows:
// when the mesh changes, the weapons take the new entry's layout of the new mesh's
// "Weapon-<n>" points and let go of the old one.
class DefenceModuleMeshes : public HeadlessGameTest {
protected:
    // The meshes of each pair differ in their number of points, 1 against 2, so a count tells
    // which mesh a layout was made from. The point named \"Other\" must not be counted.
    void SetUp() override {
        game.WriteMeshWithPoints("GunMesh0.mesh", {"Weapon-0"});
        game.WriteMeshWithPoints("GunMesh1.mesh", {"Weapon-0", "Other", "Weapon-0"});
        game.WriteMeshWithPoints("HangarMesh0.mesh", {"Hangar", "Weapon-0"});
        game.WriteMeshWithPoints("HangarMesh1.mesh", {"Hangar", "Hangar", "Weapon-0", "Weapon-0"});
        const std::pair<std::string, std::string> noExplosion{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""};
        // Replaces the sample's single mesh entry by two with the same criteria. The entry count
        // is part of the replaced text, as it has to match the entries that follow.
        const auto twoMeshes = [](const std::string& sampleMesh, const std::string& prefix) {
            return std::pair<std::string, std::string>{
                "MeshNameInfoCount 1\nMeshNameInfo\n\tmeshName \"" + sampleMesh + "\"\n\tcriteriaType \"None\"",
                "MeshNameInfoCount 2\nMeshNameInfo\n\tmeshName \"" + prefix + "0\"\n\tcriteriaType \"None\"\n"
                "MeshNameInfo\n\tmeshName \"" + prefix + "1\"\n\tcriteriaType \"None\""};
        };
        game.AddSampleDefinition("Gun", "PlanetModuleWeaponDefense.entity",
                                 {noExplosion, twoMeshes("ModuleGaussDefenseMesh", "GunMesh")});
        game.AddSampleDefinition("Hangar", "PlanetModuleHangarDefense.entity",
                                 {noExplosion, twoMeshes("ModuleHangarDefenseMesh", "HangarMesh")});
        // Lives until the end of SetUp and so covers the load, but not what the tests do
        // afterwards.
        ReportRecorder quiet;  // the samples name sounds and effects this game lacks
        game.LoadRegistry();
    }
    // The samples' shield meshes are not in this data; nothing else may be reported.
    static void ExpectOnlyTheMissingShieldMesh(const ReportRecorder& reports) {
        // The expected assertion may come any number of times, once for each mesh that is set up;
        // any other text fails the test and is printed.
        for (const std::u16string& text : reports.Asserts()) {
            if (text != u"m_pShieldMesh != NULL") ADD_FAILURE() << std::string(text.begin(), text.end());
        }
    }
    // What a mesh change does, from the current entry to the given one.
    template <class Module>
    static void ChangeTo(Module* module, int index) {
        // The parts are told first, while the old mesh is still there, so they can let go of its
        // points. The new mesh must then be in place before the index is announced, because the
        // layout is built from that mesh's points.
        module->OnMeshReleasing();
        module->ReleaseMesh();
        module->ApplyMeshNameInfo(module->IChangeMesh<10>::GetDefinition()->meshNameInfos[static_cast<size_t>(index)]);
        module->OnMeshIndexApplied(index);
        module->SetCurrentIndex(index);
    }
};

TEST_F(DefenceModuleMeshes, AWeaponModulesWeaponsFollowItsMeshToTheNewMeshsPoints) {
    ReportRecorder reports;
    auto* gun = static_cast<PlanetModuleOrbit_WeaponDefense*>(game.Create("Gun"));
    ASSERT_NE(gun, nullptr);
    // The layouts belong to the definition, one per mesh entry, and the module only points to one
    // of them. The test therefore compares addresses with the definition's own.
    auto* def = const_cast<PlanetModuleOrbit_WeaponDefenseDef*>(
        static_cast<const PlanetModuleOrbit_WeaponDefenseDef*>(gun->GetDef()));
    EXPECT_EQ(gun->GetWeaponOwnerMeshDefData(), nullptr) << "no entry chosen yet";

    gun->UpdateMesh(gun);  // both entries apply: the last one
    ASSERT_EQ(gun->GetCurrentIndex(), 1);
    ASSERT_NE(gun->GetMesh(), nullptr);
    EXPECT_EQ(gun->GetLayout(), &def->weaponMeshLayouts[1]);
    EXPECT_EQ(gun->GetWeaponOwnerMeshDefData(), &def->weaponMeshLayouts[1]);
    // Both \"Weapon-0\" points of the second mesh belong to weapon 0.
    EXPECT_EQ(def->weaponMeshLayouts[1].GetWeaponPointCount(0, WeaponBank::FRONT), 2);

    ChangeTo(gun, 0);
    EXPECT_EQ(gun->GetLayout(), &def->weaponMeshLayouts[0]);
    EXPECT_EQ(def->weaponMeshLayouts[0].GetWeaponPointCount(0, WeaponBank::FRONT), 1);
    // This module was the only user of the layout, so its count falls to 0 and its weapons are
    // emptied. A change that forgets to release the old layout fails here.
    EXPECT_EQ(def->weaponMeshLayouts[1].setupReferenceCount, 0) << "the old mesh's layout is let go";
    EXPECT_TRUE(def->weaponMeshLayouts[1].weapons.empty());
    ExpectOnlyTheMissingShieldMesh(reports);
    game.Release(gun);
}

TEST_F(DefenceModuleMeshes, AHangarModulesSquadsAndWeaponsFollowItsMesh) {
    ReportRecorder reports;
    auto* hangar = static_cast<PlanetModuleOrbit_HangarDefense*>(game.Create("Hangar"));
    ASSERT_NE(hangar, nullptr);
    auto* def = const_cast<PlanetModuleOrbit_HangarDefenseDef*>(
        static_cast<const PlanetModuleOrbit_HangarDefenseDef*>(hangar->GetDef()));
    hangar->UpdateMesh(hangar);
    ASSERT_EQ(hangar->GetCurrentIndex(), 1);
    // The hangar points are searched anew on each mesh, like the weapon points: two on the second
    // mesh, one after the change to the first.
    EXPECT_EQ(hangar->GetHangarPointCount(), 2);
    EXPECT_EQ(hangar->GetLayout(), &def->weaponMeshLayouts[1]);
    EXPECT_EQ(def->weaponMeshLayouts[1].GetWeaponPointCount(0, WeaponBank::FRONT), 2);

    // Goes from the entry with more points to the one with fewer, so points left over from the old
    // mesh would make the counts too high.
    ChangeTo(hangar, 0);
    EXPECT_EQ(hangar->GetHangarPointCount(), 1);
    EXPECT_EQ(hangar->GetLayout(), &def->weaponMeshLayouts[0]);
    EXPECT_EQ(def->weaponMeshLayouts[0].GetWeaponPointCount(0, WeaponBank::FRONT), 1);
    ExpectOnlyTheMissingShieldMesh(reports);
    game.Release(hangar);
}

}  // namespace
}  // namespace Zorv::Testing
