// The galaxy's per-tick systems as the update runs them: orbits and planet spin, the damage
// system's dead entities, the physics step serially and in parallel, render snapshots,
// squads, antimatter pools and the path finder's cache flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/core/parallel_loop.h"
#include "engine/time/time_system.h"
#include "game/command/game_record_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/planet_test_entity.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "support/player_test_entity.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/research/research_vocabulary.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.damage = parts.render = true;
    return parts;
}

MotionParts SquadParts() {
    MotionParts parts;
    parts.squad = true;
    return parts;
}

// An entity of the type's registered class: a motion test entity with the parts given.
template <MotionParts (*Parts)()>
class TickEntity : public MotionTestEntity {
public:
    explicit TickEntity(const EntityDef* def) : MotionTestEntity(-1, Parts(), nullptr, 2.0f, def) {}
    // The dead entities' step is recorded.
    void OnDeathFinished(float elapsed) override { deathSteps.push_back(elapsed); }
    void OnDetachedFromGalaxy() override { ++detached; }
    std::vector<float> deathSteps;
    int detached = 0;
};
using TickPlanet = TickEntity<PlanetParts>;
using TickShip = TickEntity<ShipParts>;
using TickSquad = TickEntity<SquadParts>;

// The class of a type while a test lives.
template <class T>
class ClassOfType {
public:
    explicit ClassOfType(EntityType::Enum type_) : type(type_) {
        const EntityClassInfo* old = GetEntityClass(type);
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<T, EntityDef>(type);
    }
    ~ClassOfType() { RegisterEntityClass(type, saved); }

private:
    EntityType::Enum type;
    EntityClassInfo saved;
};

class GalaxyTickSystemsTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("ShipA", "CapitalShip.entity");
        game.AddSampleDefinition("SquadA", "Squad.entity");
        game.LoadRegistry();
        game.GetGalaxy().SetIsStartedUp(true);
        game.SetGameTick(0);
        reports.Clear();
    }
    void TearDown() override {
        game.ReleaseAll();
        game.GetGalaxy().SetIsStartedUp(false);
        GetUseOptimizationsToggle().value = true;
        GetInfiniteAntiMatterToggle().value = false;
        ParallelLoop::SetWorkerCount(0);
        game.SetGameTick(0);
    }

    ClassOfType<TickPlanet> planets{EntityType::Planet};
    ClassOfType<TickShip> ships{EntityType::CapitalShip};
    ClassOfType<TickSquad> squads{EntityType::Squad};
    Testing::HeadlessGame game;
    Testing::ReportRecorder reports;
};

float SpinAngle(const Matrix33& before, const Matrix33& after) {
    return std::asin(Vector3::Cross(before.GetRow(2), after.GetRow(2)).GetLength());
}

TEST_F(GalaxyTickSystemsTest, APlanetSpinsATenthOfADegreePerOrbitUpdateAlsoInTheBackground) {
    auto* planet = static_cast<TickPlanet*>(game.Create("PlanetA"));
    ASSERT_NE(planet, nullptr);
    Galaxy& galaxy = game.GetGalaxy();
    const Matrix33 start = planet->ISpatial::basis.Rot;
    game.SetGameTick(10);
    galaxy.Update(true);
    const Matrix33 once = planet->ISpatial::basis.Rot;
    EXPECT_NEAR(SpinAngle(start, once), 0.1f * 0.017453292f, 1e-6f);
    EXPECT_NEAR(Vector3::Dot(once.GetRow(1), start.GetRow(1)), 1.0f, 1e-6f) << "about its own up axis";
    // Between the multiples of 10 nothing turns; the normal update turns at step 12.
    game.SetGameTick(15);
    galaxy.Update(true);
    galaxy.Update(false);
    EXPECT_EQ(planet->ISpatial::basis.Rot, once);
    game.SetGameTick(20);
    galaxy.Update(false);
    EXPECT_NEAR(SpinAngle(once, planet->ISpatial::basis.Rot), 0.1f * 0.017453292f, 1e-6f);
    EXPECT_FALSE(galaxy.IsPathFinderInUpdate()) << "the cache flag lasts only for the update";
}

TEST_F(GalaxyTickSystemsTest, TheDeadStepMeasuresGameTimeAndDetachesWhatAsks) {
    Galaxy& galaxy = game.GetGalaxy();
    auto* ship = static_cast<TickShip*>(game.Create("ShipA"));
    ASSERT_NE(ship, nullptr);
    ship->IsDead = true;
    galaxy.m_DamageSystem.AddDeadEntity(ship);
    game.SetGameTick(150);
    galaxy.m_DamageSystem.UpdateDeadEntities();
    ASSERT_EQ(ship->deathSteps.size(), 1u);
    EXPECT_NEAR(ship->deathSteps[0], 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(galaxy.m_DamageSystem.lastUpdateTime, static_cast<float>(g_TimeSystem->GetGameTime()));
    // A saved time ahead of the game's (a load) is reported and used as it is.
    galaxy.m_DamageSystem.lastUpdateTime = 100.0f;
    galaxy.m_DamageSystem.UpdateDeadEntities();
    EXPECT_EQ(reports.CountAsserts(u"timeElapsed >= 0.f"), 1);
    EXPECT_LT(ship->deathSteps.back(), 0.0f);
    reports.Clear();
    // The detach: out of the systems that keep only the living, the flag cleared, told.
    ASSERT_TRUE(galaxy.m_MoveSystem.m_MoveEntityList.Contains(ship));
    ship->GalaxyDetachFromDeadEntity = true;
    galaxy.m_DamageSystem.DetachDeadEntities();
    EXPECT_FALSE(ship->GalaxyDetachFromDeadEntity);
    EXPECT_EQ(ship->detached, 1);
    EXPECT_FALSE(galaxy.m_MoveSystem.m_MoveEntityList.Contains(ship));
    galaxy.m_DamageSystem.DetachDeadEntities();
    EXPECT_EQ(ship->detached, 1);
}

// The detach step walks the dead list again whenever it may find a new ask: a death listed
// since its last walk, or a list read beside the damage system (a loaded game's), whose
// entities may carry the flag from their saved damage parts.
TEST_F(GalaxyTickSystemsTest, TheDetachStepSeesEveryDeathAndEveryListReadBesideIt) {
    Galaxy& galaxy = game.GetGalaxy();
    DamageSystem& system = galaxy.m_DamageSystem;
    auto* first = static_cast<TickShip*>(game.Create("ShipA"));
    auto* second = static_cast<TickShip*>(game.Create("ShipA"));
    auto* third = static_cast<TickShip*>(game.Create("ShipA"));
    ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr);
    first->IsDead = true;
    system.AddDeadEntity(first);
    first->GalaxyDetachFromDeadEntity = true;
    system.DetachDeadEntities();
    EXPECT_EQ(first->detached, 1);
    // Nothing new: nothing more to do.
    system.DetachDeadEntities();
    EXPECT_EQ(first->detached, 1);
    // A later death.
    second->IsDead = true;
    system.AddDeadEntity(second);
    second->GalaxyDetachFromDeadEntity = true;
    system.DetachDeadEntities();
    EXPECT_EQ(second->detached, 1);
    EXPECT_EQ(first->detached, 1);
    // A list read beside the system, as a load reads it.
    third->IsDead = true;
    third->GalaxyDetachFromDeadEntity = true;
    system.deadEntities.PushBack(third);
    system.DetachDeadEntities();
    EXPECT_EQ(third->detached, 1);
    EXPECT_FALSE(third->GalaxyDetachFromDeadEntity);
    for (TickShip* ship : {first, second, third}) system.RemoveDeadEntity(ship);
}

// An entity placed before it joins the galaxy's systems starts drawn where it is: joining sets
// both its render bases to its basis, so it is not drawn moving in from where it was made.
TEST_F(GalaxyTickSystemsTest, JoiningTheSystemsSetsBothRenderBasesToTheEntitysBasis) {
    auto* ship = static_cast<TickShip*>(game.CreateUnprocessed("ShipA"));
    ASSERT_NE(ship, nullptr);
    ship->PlaceAt(Vector3(1.0f, 2.0f, 3.0f));
    ship->ResetBases();
    ship->PlaceAt(Vector3(7.0f, 8.0f, 9.0f));
    game.GetGalaxy().ProcessCreatedEntities();
    ASSERT_TRUE(game.GetGalaxy().GetEntityListOfType(EntityType::CapitalShip).Contains(ship));
    for (const GalaxyBasis* basis : {&ship->GetLatestBasis(), &ship->GetPreviousBasis()}) {
        EXPECT_NEAR(basis->Pos.SectorPosition.x, 7.0f, 1e-5f);
        EXPECT_NEAR(basis->Pos.SectorPosition.z, 9.0f, 1e-5f);
    }
}

TEST_F(GalaxyTickSystemsTest, SnapshotsShiftOnlyOnMultiplesOfTen) {
    auto* ship = static_cast<TickShip*>(game.Create("ShipA"));
    ASSERT_NE(ship, nullptr);
    Galaxy& galaxy = game.GetGalaxy();
    for (bool optimised : {true, false}) {
        GetUseOptimizationsToggle().value = optimised;
        ship->PlaceAt(Vector3(1.0f, 2.0f, 3.0f));
        ship->ResetBases();
        ship->PlaceAt(Vector3(5.0f, 2.0f, 3.0f));
        game.SetGameTick(optimised ? 21 : 31);
        galaxy.m_SpatialSystem.Update();
        EXPECT_NEAR(ship->GetLatestBasis().Pos.SectorPosition.x, 1.0f, 1e-5f) << "no snapshot off the period";
        game.SetGameTick(optimised ? 30 : 40);
        galaxy.m_SpatialSystem.Update();
        EXPECT_NEAR(ship->GetPreviousBasis().Pos.SectorPosition.x, 1.0f, 1e-5f);
        EXPECT_NEAR(ship->GetLatestBasis().Pos.SectorPosition.x, 5.0f, 1e-5f);
        EXPECT_EQ(ship->GetLatestTick(), optimised ? 30 : 40);
    }
}

// The ships of one run, spread out, each sent to its own point; with planets, four ships in
// five are in the planets' wells in turn and every fifth in none.
uint32_t RunPhysics(bool optimised, int workers, int shipCount = 8, int planetCount = 0) {
    ClassOfType<TickShip> ships(EntityType::CapitalShip);
    ClassOfType<TickPlanet> planetClass(EntityType::Planet);
    Testing::HeadlessGame game;
    Testing::ReportRecorder reports;
    game.AddSampleDefinition("ShipA", "CapitalShip.entity");
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.LoadRegistry();
    reports.Clear();
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.SetIsStartedUp(true);
    GetUseOptimizationsToggle().value = optimised;
    ParallelLoop::SetWorkerCount(workers);
    std::vector<Entity*> planets;
    for (int p = 0; p < planetCount; ++p) planets.push_back(game.Create("PlanetA"));
    for (int i = 0; i < shipCount; ++i) {
        auto* ship = static_cast<TickShip*>(game.Create("ShipA"));
        if (!planets.empty() && i % 5 != 4) ship->SetParent(planets[static_cast<size_t>(i) % planets.size()]);
        ship->physicsDefinition.maxAccelerationLinear = 5.0f + static_cast<float>(i);
        ship->physicsDefinition.maxSpeedLinear = 50.0f;
        ship->physicsDefinition.maxAccelerationAngular = 1.0f;
        ship->PlaceAt(Vector3(100.0f * static_cast<float>(i), 0.0f, 0.0f));
        GalaxyPosition goal;
        goal.SetSectorPosition(Vector3(300.0f, 50.0f * static_cast<float>(i), 200.0f));
        ship->IShipPhysics::GetState().SetDestinationGoal1(goal);
    }
    for (int pass = 0; pass < 30; ++pass) galaxy.m_DynamicsSystem.UpdatePhysics(Galaxy::kElapsedEvery10);
    uint32_t sum = galaxy.GetCheckSum(false);
    for (Entity* ship : galaxy.GetEntityListOfType(EntityType::CapitalShip)) {
        sum += CheckSum::Fletcher32(ship->GetIRigidBodyPtr()->linearVelocity.x);
    }
    game.ReleaseAll();
    galaxy.SetIsStartedUp(false);
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << std::string(text.begin(), text.end());
    return sum;
}

TEST(GalaxyPhysicsTest, SerialAndParallelPhysicsGiveEqualChecksums) {
    const uint32_t serial = RunPhysics(false, 1);
    EXPECT_EQ(RunPhysics(true, 1), serial);
    EXPECT_EQ(RunPhysics(true, 4), serial);
    EXPECT_EQ(RunPhysics(true, 3), serial);
    GetUseOptimizationsToggle().value = true;
    ParallelLoop::SetWorkerCount(0);
    // The ships moved at all.
    ClassOfType<TickShip> ships(EntityType::CapitalShip);
    EXPECT_NE(serial, 0u);
}

TEST(GalaxyPhysicsTest, ShipsMovedByTheirWellsWorkersMoveAsSerially) {
    // Enough ships that the workers take them by wells: each moves once a step, whether in a
    // well or in none, with fewer workers than wells or more.
    const uint32_t serial = RunPhysics(false, 1, 60, 3);
    for (int workers : {2, 4, 7}) EXPECT_EQ(RunPhysics(true, workers, 60, 3), serial) << workers << " workers";
    GetUseOptimizationsToggle().value = true;
    ParallelLoop::SetWorkerCount(0);
}

TEST_F(GalaxyTickSystemsTest, ASquadFollowsItsCarrierUntilAFighterLaunchesAndWhileTheCarrierJumps) {
    auto* squad = static_cast<TickSquad*>(game.Create("SquadA"));
    ASSERT_NE(squad, nullptr);
    MotionParts carrierParts;
    carrierParts.hyperspace = true;
    MotionTestEntity carrier(50, carrierParts);
    MotionParts fighterParts;
    fighterParts.fighter = true;
    MotionTestEntity first(51, fighterParts);
    MotionTestEntity second(52, fighterParts);
    carrier.PlaceAt(Vector3(10.0f, 0.0f, 0.0f));
    first.PlaceAt(Vector3(20.0f, 0.0f, 0.0f));
    second.PlaceAt(Vector3(30.0f, 0.0f, 0.0f));
    first.isDocked = second.isDocked = true;
    squad->ISquad::m_owner = &carrier;
    squad->ISquad::fighters.PushBack(&first);
    squad->ISquad::fighters.PushBack(&second);
    Galaxy& galaxy = game.GetGalaxy();
    auto x = [&] { return squad->ISpatial::basis.Pos.SectorPosition.x; };
    galaxy.m_SquadSystem.Update();
    EXPECT_FLOAT_EQ(x(), 10.0f);
    second.isDocked = false;
    galaxy.m_SquadSystem.Update();
    EXPECT_FLOAT_EQ(x(), 30.0f) << "the first fighter that is out";
    carrier.IHyperspace::m_state = HyperspaceState::Charging;
    galaxy.m_SquadSystem.Update();
    EXPECT_FLOAT_EQ(x(), 10.0f);
    carrier.IHyperspace::m_state = HyperspaceState::None;
    squad->ISquad::m_owner = nullptr;
    first.isDocked = second.isDocked = true;
    squad->ISpatial::basis.Pos.SetSectorPosition(Vector3(7.0f, 0.0f, 0.0f));
    galaxy.m_SquadSystem.Update();
    EXPECT_FLOAT_EQ(x(), 7.0f) << "without an owner nothing changes";
    squad->ISquad::fighters.Clear();
}

// The squads are placed side by side: with several workers each squad still takes the place
// of its own first fighter that is out, or of its own carrier.
TEST_F(GalaxyTickSystemsTest, ManySquadsPlacedOnSeveralWorkersEachTakeTheirOwnSource) {
    constexpr int kSquads = 48;
    MotionParts carrierParts;
    carrierParts.hyperspace = true;
    MotionParts fighterParts;
    fighterParts.fighter = true;
    std::vector<std::unique_ptr<MotionTestEntity>> carriers;
    std::vector<std::unique_ptr<MotionTestEntity>> fighters;
    std::vector<TickSquad*> squads;
    for (int i = 0; i < kSquads; ++i) {
        auto* squad = static_cast<TickSquad*>(game.Create("SquadA"));
        ASSERT_NE(squad, nullptr);
        carriers.push_back(std::make_unique<MotionTestEntity>(100 + i, carrierParts));
        fighters.push_back(std::make_unique<MotionTestEntity>(200 + i, fighterParts));
        carriers.back()->PlaceAt(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        fighters.back()->PlaceAt(Vector3(1000.0f + static_cast<float>(i), 0.0f, 0.0f));
        fighters.back()->isDocked = i % 3 == 0;
        squad->ISquad::m_owner = carriers.back().get();
        squad->ISquad::fighters.PushBack(fighters.back().get());
        squads.push_back(squad);
    }
    ParallelLoop::SetWorkerCount(4);
    game.GetGalaxy().m_SquadSystem.Update();
    ParallelLoop::SetWorkerCount(0);
    for (int i = 0; i < kSquads; ++i) {
        const float expected = (i % 3 == 0 ? 0.0f : 1000.0f) + static_cast<float>(i);
        EXPECT_FLOAT_EQ(squads[static_cast<size_t>(i)]->ISpatial::basis.Pos.SectorPosition.x, expected) << "squad " << i;
        EXPECT_FLOAT_EQ(squads[static_cast<size_t>(i)]->ISquad::lastKnownBasis.Pos.SectorPosition.x, expected) << "squad " << i;
        squads[static_cast<size_t>(i)]->ISquad::fighters.Clear();
        squads[static_cast<size_t>(i)]->ISquad::m_owner = nullptr;
    }
}

// A pool of the given maximum and rate.
class Pool : public IAntiMatterPool {
public:
    Pool(float max_, float rate_) : IAntiMatterPool(nullptr, nullptr), max(max_), rate(rate_) {}
    float GetBaseMaxAntiMatter() const override { return max; }
    float GetBaseAntiMatterRestoreRate() const override { return rate; }
    bool CanRestoreAntiMatter() const override { return true; }
    float max;
    float rate;
};

class PoolEntity : public Entity {
public:
    PoolEntity(float max, float rate) : Entity(nullptr), pool(max, rate) {}
    using Entity::GetIAntiMatterPoolPtr;
    IAntiMatterPool* GetIAntiMatterPoolPtr() override { return &pool; }
    Pool pool;
};

TEST_F(GalaxyTickSystemsTest, AntimatterRegeneratesBelowTheMaximumOnly) {
    Galaxy& galaxy = game.GetGalaxy();
    PoolEntity low(100.0f, 4.0f);
    PoolEntity full(100.0f, 4.0f);
    full.pool.SetAntiMatter(100.0f);
    galaxy.m_AntiMatterPoolSystem.m_AntiMatterPoolList.PushBack(&low);
    galaxy.m_AntiMatterPoolSystem.m_AntiMatterPoolList.PushBack(&full);
    galaxy.m_AntiMatterPoolSystem.Update(Galaxy::kElapsedEvery50);
    EXPECT_FLOAT_EQ(low.pool.GetAntiMatter(), 2.0f);
    EXPECT_FLOAT_EQ(full.pool.GetAntiMatter(), 100.0f);
    GetInfiniteAntiMatterToggle().value = true;
    galaxy.m_AntiMatterPoolSystem.Update(Galaxy::kElapsedEvery50);
    EXPECT_FLOAT_EQ(low.pool.GetAntiMatter(), 100.0f);
    galaxy.m_AntiMatterPoolSystem.m_AntiMatterPoolList.Clear();
    reports.Clear();
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

MotionParts OwnedPlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}
using SensorPlanet = TickEntity<OwnedPlanetParts>;

MotionParts UnitParts(bool capitalShip) {
    MotionParts parts;
    parts.capitalShip = capitalShip;
    parts.fighter = !capitalShip;
    parts.playerOwned = parts.move = parts.hyperspace = true;
    return parts;
}

// Three players (0 is the local one) and one planet of the galaxy.
class SensorSystemTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        Galaxy& galaxy = game.GetGalaxy();
        galaxy.SetIsStartedUp(true);
        planet = static_cast<SensorPlanet*>(game.Create("PlanetA"));
        ASSERT_NE(planet, nullptr);
        galaxy.GetPlayerSystem()->SetActivePlayerIndex(0);
        galaxy.GetPlayerSystem()->normalPlayers[0] = &players[0];
        reports.Clear();
    }
    void TearDown() override {
        for (MotionTestEntity* unit : {&ship, &fighter}) {
            if (unit->GetParent() != nullptr) unit->SetParent(nullptr);
        }
        Galaxy& galaxy = game.GetGalaxy();
        galaxy.m_OrbitSystem.m_shipsInHyperspace.Clear();
        galaxy.GetPlayerSystem()->normalPlayers[0] = nullptr;
        galaxy.GetPlayerSystem()->SetActivePlayerIndex(-1);
        for (int i = 0; i < 3; ++i) players[i].GetAlliance().shareExternalVisionPlayers.Clear();
        for (int i = 0; i < 3; ++i) players[i].GetAlliance().shareInternalVisionPlayers.Clear();
        ship.OnOwnerRemoved(&ship);
        game.ReleaseAll();
        galaxy.SetIsStartedUp(false);
    }
    bool Detects(int player) {
        return players[player].GetEntities().detectedOrbitBodies.Contains(planet);
    }
    SensorSystem& Sensor() { return game.GetGalaxy().m_SensorSystem; }

    ClassOfType<SensorPlanet> planets{EntityType::Planet};
    Testing::HeadlessGame game;
    Testing::TestPlayers players{game.GetGalaxy(), 3};
    Testing::ReportRecorder reports;
    SensorPlanet* planet = nullptr;
    MotionTestEntity ship{60, UnitParts(true)};
    MotionTestEntity fighter{61, UnitParts(false)};
};

TEST_F(SensorSystemTest, WithoutAnActivePlayerEverythingIsVisible) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.GetPlayerSystem()->SetActivePlayerIndex(-1);
    EXPECT_TRUE(Sensor().IsEverythingVisible());
    Sensor().Update();
    std::vector<Entity*> visible(Sensor().GetPotentiallyVisibleEntities().begin(),
                                 Sensor().GetPotentiallyVisibleEntities().end());
    std::vector<Entity*> spatial(galaxy.m_SpatialSystem.m_Entities.begin(), galaxy.m_SpatialSystem.m_Entities.end());
    EXPECT_EQ(visible, spatial);
    EXPECT_FALSE(visible.empty());
    galaxy.GetPlayerSystem()->SetActivePlayerIndex(0);
    EXPECT_FALSE(Sensor().IsEverythingVisible());
    GetAllEntitiesVisibleToggle().value = true;
    EXPECT_TRUE(Sensor().IsEverythingVisible());
    GetAllEntitiesVisibleToggle().value = false;
    players[0].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_TRUE(Sensor().IsEverythingVisible()) << "a defeated local player sees everything";
    players[0].SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
}

// A playback shows everything exactly while its all-visible box is ticked; a local player who
// lost sees everything only where the setup grants it; a preview shows everything.
TEST_F(SensorSystemTest, PlaybacksPreviewsAndLostPlayersFollowTheirOwnRulesForTheFullView) {
    Galaxy& galaxy = game.GetGalaxy();
    ASSERT_NE(g_GameRecordSystem, nullptr);
    GalaxySetup& setup = galaxy.GetGalaxySetup();
    const bool keptPreview = setup.isPreview;
    const bool keptFullView = setup.isFullVisibilityEnabledWhenLost;
    struct Case {
        const char* what;
        int recordMode;
        bool revealing;
        bool lost;
        bool fullViewWhenLost;
        bool preview;
        bool expected;
    };
    const Case cases[] = {
        {"nothing", GameRecordMode::Invalid, false, false, false, false, false},
        {"playback, box ticked", GameRecordMode::Playing, true, false, false, false, true},
        {"playback, box clear", GameRecordMode::Playing, false, false, false, false, false},
        {"recording, box ticked", GameRecordMode::Recording, true, false, false, false, false},
        {"lost, full view granted", GameRecordMode::Invalid, false, true, true, false, true},
        {"lost, full view not granted", GameRecordMode::Invalid, false, true, false, false, false},
        {"preview", GameRecordMode::Invalid, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        g_GameRecordSystem->SetMode(c.recordMode);
        g_GameRecordSystem->isRevealingEverything = c.revealing;
        players[0].SetVictoryStatus(c.lost ? IPlayer::kVictoryStatusLost : IPlayer::kVictoryStatusPlaying);
        setup.isFullVisibilityEnabledWhenLost = c.fullViewWhenLost;
        setup.isPreview = c.preview;
        EXPECT_EQ(Sensor().IsEverythingVisible(), c.expected) << c.what;
        EXPECT_EQ(Sensor().IsVisibleToLocalPlayer(planet), c.expected) << c.what;
    }
    g_GameRecordSystem->SetMode(GameRecordMode::Invalid);
    g_GameRecordSystem->isRevealingEverything = false;
    players[0].SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
    setup.isPreview = keptPreview;
    setup.isFullVisibilityEnabledWhenLost = keptFullView;
}

// A released entity leaves the visible list at once, the others keeping their order, also
// after the list was rebuilt; an entity the list does not hold changes nothing. (The planet,
// without a render part, is listed only through its children.)
TEST_F(SensorSystemTest, AForgottenEntityLeavesTheVisibleListInPlaceAcrossRebuilds) {
    planet->playerOwnerIndex = 0;
    ship.playerOwnerIndex = 0;
    ship.SetParent(planet);
    fighter.playerOwnerIndex = 0;
    fighter.SetParent(planet);
    Sensor().Update();
    const auto listed = [&] {
        return std::vector<Entity*>(Sensor().GetPotentiallyVisibleEntities().begin(),
                                    Sensor().GetPotentiallyVisibleEntities().end());
    };
    const auto without = [](std::vector<Entity*> list, const Entity* gone) {
        list.erase(std::find(list.begin(), list.end(), gone));
        return list;
    };
    const std::vector<Entity*> full = listed();
    ASSERT_EQ(std::count(full.begin(), full.end(), &ship), 1);
    ASSERT_EQ(std::count(full.begin(), full.end(), &fighter), 1);

    Sensor().ForgetEntity(&fighter);
    EXPECT_EQ(listed(), without(full, &fighter));
    Sensor().ForgetEntity(&fighter);
    MotionTestEntity stranger{62, UnitParts(true)};
    Sensor().ForgetEntity(&stranger);
    EXPECT_EQ(listed(), without(full, &fighter));

    // Rebuilt, the list holds the fighter again; the places are found anew.
    Sensor().Update();
    EXPECT_EQ(listed(), full);
    Sensor().ForgetEntity(&ship);
    EXPECT_EQ(listed(), without(full, &ship));
    Sensor().ForgetEntity(&fighter);
    EXPECT_EQ(listed(), without(without(full, &ship), &fighter));
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
}

TEST_F(SensorSystemTest, SensorShipsRevealTheirWellAndAlliesShareWhatTheySee) {
    // Player 1 has a capital ship at the planet, which belongs to player 2.
    planet->playerOwnerIndex = 2;
    ship.playerOwnerIndex = 1;
    ship.SetParent(planet);
    fighter.playerOwnerIndex = 0;
    fighter.SetParent(planet);
    Sensor().Update();
    EXPECT_TRUE(Detects(1));
    EXPECT_TRUE(Detects(2)) << "the owner";
    EXPECT_FALSE(Detects(0)) << "a fighter does not reveal the planet";
    // External vision of player 1 reveals a planet of a third player.
    players[0].GetAlliance().shareExternalVisionPlayers.PushBack(&players[1]);
    Sensor().Update();
    EXPECT_TRUE(Detects(0));
    EXPECT_TRUE(Sensor().IsVisibleToLocalPlayer(planet));
    EXPECT_TRUE(Sensor().IsVisibleToLocalPlayer(&ship)) << "a unit inside a detected well";
    EXPECT_TRUE(Sensor().GetPotentiallyVisibleEntities().Contains(&ship));
    // Owned by the ally itself, the planet is only passed on by internal vision.
    planet->playerOwnerIndex = 1;
    Sensor().Update();
    EXPECT_FALSE(Detects(0));
    players[0].GetAlliance().shareInternalVisionPlayers.PushBack(&players[1]);
    Sensor().Update();
    EXPECT_TRUE(Detects(0));
    EXPECT_EQ(Sensor().lastUpdateFrame, g_TimeSystem->GetGameTick());
}

// Who detects each well is found side by side; every player's detected wells still come in the
// galaxy's order (stars, then planets as listed), with one worker or four.
TEST_F(SensorSystemTest, TheDetectedWellsComeInTheGalaxysOrderWithAnyNumberOfWorkers) {
    std::vector<SensorPlanet*> wells{planet};
    for (int i = 0; i < 4; ++i) {
        wells.push_back(static_cast<SensorPlanet*>(game.Create("PlanetA")));
        ASSERT_NE(wells.back(), nullptr);
    }
    const int owners[] = {2, -1, 0, 1, -1};
    for (size_t w = 0; w < wells.size(); ++w) wells[w]->playerOwnerIndex = owners[w];
    // Player 1's ships at the second and last wells, player 0's at the last one.
    MotionTestEntity second{63, UnitParts(true)};
    MotionTestEntity last{64, UnitParts(true)};
    second.playerOwnerIndex = 1;
    second.SetParent(wells[1]);
    ship.playerOwnerIndex = 1;
    ship.SetParent(wells[4]);
    last.playerOwnerIndex = 0;
    last.SetParent(wells[4]);
    // Player 0 sees what player 1 sees outside player 1's own wells.
    players[0].GetAlliance().shareExternalVisionPlayers.PushBack(&players[1]);
    const std::vector<std::vector<Entity*>> expected = {
        {wells[1], wells[2], wells[4]},
        {wells[1], wells[3], wells[4]},
        {wells[0]},
    };
    for (int workers : {1, 4}) {
        ParallelLoop::SetWorkerCount(workers);
        Sensor().Update();
        for (int p = 0; p < 3; ++p) {
            const auto& detected = players[p].GetEntities().detectedOrbitBodies;
            EXPECT_EQ(std::vector<Entity*>(detected.begin(), detected.end()), expected[static_cast<size_t>(p)])
                << "player " << p << ", " << workers << " workers";
        }
    }
    ParallelLoop::SetWorkerCount(0);
    for (MotionTestEntity* unit : {&second, &last}) {
        unit->SetParent(nullptr);
        unit->OnOwnerRemoved(unit);
    }
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
}

// With everything visible the list is every spatial entity in the spatial list's order, after
// each pass, whether the galaxy grew or shrank since the last one.
TEST_F(SensorSystemTest, EverythingVisibleListsEverySpatialEntityAfterEachPass) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.GetPlayerSystem()->SetActivePlayerIndex(-1);
    const auto matches = [&] {
        const GalaxyEntityList& visible = Sensor().GetPotentiallyVisibleEntities();
        const GalaxyEntityList& spatial = galaxy.m_SpatialSystem.m_Entities;
        return std::vector<Entity*>(visible.begin(), visible.end()) == std::vector<Entity*>(spatial.begin(), spatial.end());
    };
    Sensor().Update();
    EXPECT_TRUE(matches());
    std::vector<Entity*> added;
    for (int i = 0; i < 3; ++i) added.push_back(game.Create("PlanetA"));
    Sensor().Update();
    EXPECT_TRUE(matches()) << "grown";
    EXPECT_EQ(Sensor().GetPotentiallyVisibleEntities().Size(), galaxy.m_SpatialSystem.m_Entities.Size());
    for (Entity* entity : {added[0], added[2]}) game.Release(entity);
    EXPECT_TRUE(matches()) << "released since the pass";
    Sensor().Update();
    EXPECT_TRUE(matches()) << "shrunk";
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
}

TEST_F(SensorSystemTest, IncomingJumpsAreDetectedByUnitsThatWatchForThemAtEveryUpdate) {
    Galaxy& galaxy = game.GetGalaxy();
    // Player 2's ship jumps towards the planet, where player 1's ship watches for jumps.
    MotionTestEntity jumper(62, UnitParts(true));
    jumper.playerOwnerIndex = 2;
    jumper.AddHyperspaceSegment(planet, nullptr, false, false);
    galaxy.m_OrbitSystem.m_shipsInHyperspace.PushBack(&jumper);
    ship.playerOwnerIndex = 1;
    ship.SetParent(planet);
    auto detects = [&](int player) { return players[player].GetEntities().detectedShips.Contains(&jumper); };
    Sensor().Update();
    EXPECT_TRUE(detects(2));
    EXPECT_FALSE(detects(1));
    ship.Buffs().SetBoolModifier(BuffEntityBoolModifierType::DetectIncomingHyperspacingEntities);
    for (int update = 0; update < 3; ++update) {
        Sensor().Update();
        EXPECT_TRUE(detects(1)) << update;
        EXPECT_FALSE(detects(0)) << update;
    }
    // With the research for any jump, everyone detects it.
    players[0].GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::HyperspaceDetectionAnyJumps] = true;
    Sensor().Update();
    EXPECT_TRUE(detects(0));
    // A ship in the list without its jump is reported and skipped.
    jumper.OnOwnerRemoved(&jumper);
    Sensor().Update();
    EXPECT_EQ(reports.CountAsserts(u"segment != NULL"), 1);
    EXPECT_FALSE(detects(2));
    reports.Clear();
    galaxy.m_OrbitSystem.m_shipsInHyperspace.Clear();
}

TEST_F(SensorSystemTest, PlanetsPassOnTheirOwnersJumpDetectionResearch) {
    auto* neighbour = static_cast<SensorPlanet*>(game.Create("PlanetA"));
    ASSERT_NE(neighbour, nullptr);
    MotionParts laneParts;
    laneParts.connection = true;
    laneParts.child = laneParts.parent = false;
    MotionTestEntity lane(70, laneParts);
    Testing::Connect(lane, *planet, *neighbour);
    planet->Buffs();
    neighbour->Buffs();
    planet->playerOwnerIndex = 0;
    auto& research = players[0].GetResearch().GetModifiers(false).boolModifiers;
    auto detectors = [](SensorPlanet* p) { return p->Buffs().GetProxyHyperspaceDetectorPlayers().Size(); };
    PlanetSystem& system = game.GetGalaxy().m_PlanetSystem;
    research[ResearchBoolModifierType::HyperspaceDetectionTwoJumps] = true;
    system.Update();
    EXPECT_TRUE(planet->Buffs().GetProxyHyperspaceDetectorPlayers().Contains(&players[0]));
    EXPECT_TRUE(neighbour->Buffs().GetProxyHyperspaceDetectorPlayers().Contains(&players[0]));
    system.Update();
    EXPECT_EQ(detectors(planet), 1) << "no player twice";
    research[ResearchBoolModifierType::HyperspaceDetectionTwoJumps] = false;
    research[ResearchBoolModifierType::HyperspaceDetectionOneJump] = true;
    system.Update();
    EXPECT_EQ(detectors(planet), 1);
    EXPECT_EQ(detectors(neighbour), 0) << "a lost research leaves the neighbour at once";
    research[ResearchBoolModifierType::HyperspaceDetectionOneJump] = false;
    system.Update();
    EXPECT_EQ(detectors(planet), 0);
}

TEST_F(SensorSystemTest, TheFlagsCoverTheLargestPlayerIndex) {
    // A player of index 12 among three: its flag lies past the player count.
    Testing::PlayerTestEntity npc(12);
    npc.SetGalaxy(&game.GetGalaxy());
    game.GetGalaxy().GetPlayerSystem()->allPlayers.Add(&npc);
    planet->playerOwnerIndex = 12;
    Sensor().Update();
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << std::string(text.begin(), text.end());
    EXPECT_TRUE(npc.GetEntities().detectedOrbitBodies.Contains(planet));
    EXPECT_FALSE(Detects(0));
    npc.GetEntities().Clear();
    game.GetGalaxy().GetPlayerSystem()->allPlayers.Remove(&npc);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// A module that answers as a trade port, with the fleet of cargo ships a port keeps.
class TradePortEntity : public Entity, public ITradePort {
public:
    TradePortEntity() : Entity(nullptr), ITradePort(nullptr, this) { SetEntityID(80); }
    using Entity::GetITradePortPtr;
    ITradePort* GetITradePortPtr() override { return this; }
    float GetBaseTradeIncome() const override { return 0.0f; }
    bool IsTradeActive() const override { return true; }
};

// A planet module that is neither port nor refinery (an extractor a refinery ship collects at).
class ExtractorEntity : public Entity, public IPlanetModule {
public:
    ExtractorEntity() : Entity(nullptr), IPlanetModule(nullptr, this) { SetEntityID(83); }
    using Entity::GetIPlanetModulePtr;
    IPlanetModule* GetIPlanetModulePtr() override { return this; }
};

TEST(CargoSystemTest, RemovingTheDropOffKillsTheShipAndRemovingThePickUpClearsItsOrders) {
    Galaxy galaxy;
    MotionParts parts;
    parts.cargoShip = parts.damage = parts.order = true;
    MotionTestEntity delivering(81, parts), collecting(82, parts);
    delivering.SetDamageOwner(&delivering, nullptr);
    collecting.SetDamageOwner(&collecting, nullptr);
    TradePortEntity port;
    delivering.dropOffModule = &port;
    port.GetCargoShipController().AddCargoShip(&delivering);
    collecting.pickupModule = &port;
    IOrder::OrderSegment order;
    order.m_order = OrderType::MOVEARBITRARY;
    collecting.orders.GetSegments().PushBack(order);
    galaxy.m_CargoSystem.cargoShips.PushBack(&delivering);
    galaxy.m_CargoSystem.cargoShips.PushBack(&collecting);
    galaxy.m_CargoSystem.RemoveEntity(&port, EntityRemovalReason::Released);
    EXPECT_TRUE(delivering.IsDead);
    EXPECT_EQ(delivering.dropOffModule, nullptr);
    EXPECT_FALSE(collecting.IsDead);
    EXPECT_EQ(collecting.pickupModule, nullptr);
    EXPECT_EQ(collecting.orders.GetSegments().Size(), 0);
    // The ship that is killed leaves the port's fleet: a port that lives on (dead, or saved
    // before its release) names no ship that is gone.
    EXPECT_TRUE(port.GetCargoShipController().GetCargoShips().IsEmpty());
    galaxy.m_CargoSystem.cargoShips.Clear();
}

TEST(CargoSystemTest, AShipCollectingAtAnExtractorThatGoesLetsItGo) {
    Galaxy galaxy;
    MotionParts parts;
    parts.cargoShip = parts.damage = parts.order = true;
    MotionTestEntity collecting(82, parts), elsewhere(84, parts);
    collecting.SetDamageOwner(&collecting, nullptr);
    elsewhere.SetDamageOwner(&elsewhere, nullptr);
    ExtractorEntity extractor, other;
    collecting.pickupModule = &extractor;
    elsewhere.pickupModule = &other;
    IOrder::OrderSegment order;
    order.m_order = OrderType::MOVEARBITRARY;
    collecting.orders.GetSegments().PushBack(order);
    elsewhere.orders.GetSegments().PushBack(order);
    galaxy.m_CargoSystem.cargoShips.PushBack(&collecting);
    galaxy.m_CargoSystem.cargoShips.PushBack(&elsewhere);
    for (EntityRemovalReason reason : {EntityRemovalReason::Dead, EntityRemovalReason::Released}) {
        galaxy.m_CargoSystem.RemoveEntity(&extractor, reason);
        EXPECT_EQ(collecting.pickupModule, nullptr);
        EXPECT_EQ(collecting.orders.GetSegments().Size(), 0);
        EXPECT_FALSE(collecting.IsDead);
        EXPECT_EQ(elsewhere.pickupModule, &other);
        EXPECT_EQ(elsewhere.orders.GetSegments().Size(), 1);
    }
    elsewhere.orders.GetSegments().Clear();
    galaxy.m_CargoSystem.cargoShips.Clear();
}

}  // namespace
}  // namespace Zorv

#include "support/cargo_test_doubles.h"

namespace Zorv {
namespace {

// A refinery module with the extractors it draws from.
class RefineryEntity : public Entity, public IPlanetModule, public IRefinery {
public:
    RefineryEntity() : Entity(nullptr), IPlanetModule(nullptr, this), IRefinery(nullptr, this) { SetEntityID(85); }
    using Entity::GetIPlanetModulePtr;
    IPlanetModule* GetIPlanetModulePtr() override { return this; }
    using Entity::GetIRefineryPtr;
    IRefinery* GetIRefineryPtr() override { return this; }
};

TEST_F(GalaxyTickSystemsTest, ARefineryStopsDrawingFromAReleasedExtractor) {
    Galaxy& galaxy = game.GetGalaxy();
    RefineryEntity refinery;
    ExtractorEntity extractor, kept;
    refinery.resourceExtractors.PushBack(&extractor);
    refinery.resourceExtractors.PushBack(&kept);
    for (Entity* module : {static_cast<Entity*>(&refinery), static_cast<Entity*>(&extractor), static_cast<Entity*>(&kept)}) {
        galaxy.m_planetModuleSystem.allModules.PushBack(module);
    }
    // A dead extractor still exists and is still drawn from; a released one is not.
    galaxy.RemoveEntityFromSystems(&extractor, EntityRemovalReason::Dead);
    EXPECT_EQ(refinery.resourceExtractors.Size(), 2);
    galaxy.RemoveEntityFromSystems(&extractor, EntityRemovalReason::Released);
    ASSERT_EQ(refinery.resourceExtractors.Size(), 1);
    EXPECT_EQ(*refinery.resourceExtractors.Begin(), &kept);
    EXPECT_FALSE(galaxy.m_planetModuleSystem.allModules.Contains(&extractor));
    galaxy.m_planetModuleSystem.allModules.Clear();
    refinery.resourceExtractors.Clear();
}

TEST_F(GalaxyTickSystemsTest, EveryListedCargoShipStepsItsTripEveryHundredTicks) {
    Galaxy& galaxy = game.GetGalaxy();
    // Ships waiting at a pick-up point that is gone: their step sends them back to searching.
    Testing::CargoTestShip first, second;
    for (Testing::CargoTestShip* ship : {&first, &second}) {
        ship->state = ICargoShip::State::Pickup;
        galaxy.m_CargoSystem.cargoShips.PushBack(ship);
    }
    for (int tick : {50, 150}) {
        game.SetGameTick(tick);
        galaxy.Update(false);
        EXPECT_EQ(first.state, ICargoShip::State::Pickup) << tick;
    }
    game.SetGameTick(200);
    galaxy.Update(false);
    EXPECT_EQ(first.state, ICargoShip::State::FindPickupModule);
    EXPECT_EQ(second.state, ICargoShip::State::FindPickupModule);
    // Background updates move only orbits.
    first.state = ICargoShip::State::Pickup;
    game.SetGameTick(300);
    galaxy.Update(true);
    EXPECT_EQ(first.state, ICargoShip::State::Pickup);
    galaxy.m_CargoSystem.cargoShips.Clear();
}

// A pool of a player's ship in a gravity well.
class CulturePoolEntity : public MotionTestEntity {
public:
    CulturePoolEntity() : MotionTestEntity(1, OwnedParts()), pool(100.0f, 4.0f) {}
    static MotionParts OwnedParts() {
        MotionParts parts;
        parts.playerOwned = true;
        return parts;
    }
    using Entity::GetIAntiMatterPoolPtr;
    IAntiMatterPool* GetIAntiMatterPoolPtr() override { return &pool; }
    Pool pool;
};

// The owner's culture research adds the owner's culture share at the well times the research
// value on every pass, whatever the time step.
TEST_F(GalaxyTickSystemsTest, CultureResearchRestoresAntimatterWhereTheOwnersCultureIs) {
    Galaxy& galaxy = game.GetGalaxy();
    Testing::FakePlayerResearch research;
    research.players = {2};
    research.floatModifiers[{2, ResearchFloatModifierType::CultureAntimatterRegenAmount}] = 10.0f;
    galaxy.SetPlayerResearchLookup(&research);
    Testing::FakePlanetServices services;
    MotionTestEntity well(2, PlanetParts());
    CulturePoolEntity ship;
    ship.SetGalaxy(&galaxy);
    ship.playerOwnerIndex = 2;
    ship.SetParent(&well);
    galaxy.m_AntiMatterPoolSystem.m_AntiMatterPoolList.PushBack(&ship);
    const struct {
        float culture;
        float gained;
    } cases[] = {{0.0f, 2.0f}, {0.25f, 2.0f + 2.5f}};
    for (const auto& c : cases) {
        services.culture[2] = c.culture;
        ship.pool.SetAntiMatter(0.0f);
        galaxy.m_AntiMatterPoolSystem.Update(Galaxy::kElapsedEvery50);
        EXPECT_FLOAT_EQ(ship.pool.GetAntiMatter(), c.gained) << c.culture;
    }
    // Outside a well nothing is added beyond the regeneration.
    ship.SetParent(nullptr);
    ship.pool.SetAntiMatter(0.0f);
    galaxy.m_AntiMatterPoolSystem.Update(Galaxy::kElapsedEvery50);
    EXPECT_FLOAT_EQ(ship.pool.GetAntiMatter(), 2.0f);
    galaxy.m_AntiMatterPoolSystem.m_AntiMatterPoolList.Clear();
    galaxy.SetPlayerResearchLookup(nullptr);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv
