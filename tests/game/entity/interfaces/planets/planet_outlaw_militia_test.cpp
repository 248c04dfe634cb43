// The outlaw update of a planet: a due spawn moves the spawn time on and redraws the target
// even when the militia already covers its budget; a militia short of its budget calls its
// idle ships back to within 0.4 to 0.8 of the exit radius; one that covers it at home raids.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/gameplay_constants_sections.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/player/player_orbit_body_info.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/order_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

IOrbitBodyDefinition ExitAt(float radius) {
    IOrbitBodyDefinition definition;
    definition.hyperspaceExitRadius = radius;
    return definition;
}

class ShipOwner : public Entity, public IPlayer {
public:
    ShipOwner() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// A colonisable planet that is its own gravity well, opening at 6000.
class MilitiaPlanet : public PlanetTestEntity, public ISpatial, public IParent {
public:
    explicit MilitiaPlanet(const PlanetUpgradeDef* upgradeDef)
        : PlanetTestEntity(upgradeDef), IParent(this), body(this, &bodyDefinition) {
        planetDefinition = &definition;
    }
    using Entity::GetIOrbitBodyPtr;
    IOrbitBody* GetIOrbitBodyPtr() override { return &body; }
    using Entity::GetISpatialPtr;
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    ZV_ENTITY_PART(Parent, IParent)

    IPlanetDefinition definition;
    IOrbitBodyDefinition bodyDefinition = ExitAt(6000.0f);
    TestOrbitBody body;
};

class TargetPlanet : public Entity {
public:
    TargetPlanet() : Entity(nullptr), body(this, &definition) {}
    using Entity::GetIOrbitBodyPtr;
    IOrbitBody* GetIOrbitBodyPtr() override { return &body; }
    IOrbitBodyDefinition definition = ExitAt(3000.0f);
    TestOrbitBody body;
};

class OutlawShip : public OrderTestEntity, public IOutlaw {
public:
    explicit OutlawShip(int id) : OrderTestEntity(id, Parts()), IOutlaw(this) { isOutlaw = true; }
    IOutlaw* GetIOutlawPtr() override { return static_cast<IOutlaw*>(this); }
    using Entity::GetIOutlawPtr;
    static MotionParts Parts() {
        MotionParts parts;
        parts.move = parts.shipPhysics = parts.hyperspace = parts.playerOwned = true;
        return parts;
    }
};

class PlanetOutlawMilitia : public HeadlessGameTest {
protected:
    void SetUp() override {
        previous = g_GameplayConstants;
        g_GameplayConstants = &constants;
        DriftmarchData& data = constants.driftmarchData;
        data.outlawSpawnShipsOptions.resize(1);
        data.fleetSupplyMin = 0.0f;
        data.fleetSupplyMax = 100.0f;
        data.fleetSupplyScalarAtMinFleetSupply = data.fleetSupplyScalarAtMaxFleetSupply = 1.0f;
        data.planetsAtMinFleetSupplyScalar = 0.0f;
        data.planetsAtMaxFleetSupplyScalar = 10.0f;
        data.minPlanetsFleetSupplyScalar = data.maxPlanetsFleetSupplyScalar = 1.0f;
        data.timeBetweenSpawnShipsAtMinFleetSupply = data.timeBetweenSpawnShipsAtMaxFleetSupply = 100.0f;
        owner.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&owner);
        planet = std::make_unique<MilitiaPlanet>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        for (OutlawShip* ship : {&far, &near}) {
            ship->SetGalaxy(&game.GetGalaxy());
            ship->playerOwnerIndex = 0;
            ship->SetParent(planet.get());
            planet->outlawShips.PushBack(ship);
        }
        far.PlaceAt(Vector3(10000.0f, 0.0f, 0.0f));
        near.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    }
    void TearDown() override {
        for (OutlawShip* ship : {&far, &near}) ship->SetParent(nullptr);
        planet->outlawShips.Clear();
        planet.reset();
        game.GetPlayerSystem().allPlayers.Clear();
        g_GameplayConstants = previous;
    }

    ShipOwner owner;
    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previous = nullptr;
    RecordingOrderServices services;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(2);
    std::unique_ptr<MilitiaPlanet> planet;
    TargetPlanet target;
    OutlawShip far{30};
    OutlawShip near{31};
};

TEST_F(PlanetOutlawMilitia, ADueSpawnMovesOnAndRedrawsTheTargetEvenWithTheBudgetCovered) {
    // A base capacity of 0 gives a budget of 0, which the present supply (0) covers.
    struct Case {
        float nextSpawn;
        float expectedNext;
        bool targetKept;
    };
    for (const Case& c : {Case{0.0f, 100.0f, false}, Case{50.0f, 50.0f, true}}) {
        planet->nextOutlawSpawnTime = c.nextSpawn;
        planet->outlawTargetPlanet = &target;
        const int before = planet->outlawShips.Size();
        planet->UpdateOutlaws();
        EXPECT_FLOAT_EQ(planet->nextOutlawSpawnTime, c.expectedNext) << c.nextSpawn;
        EXPECT_EQ(planet->outlawShips.Size(), before) << "nothing spawns";
        EXPECT_EQ(planet->outlawTargetPlanet == &target, c.targetKept) << c.nextSpawn;
        far.ClearOrders(0, true);
        near.ClearOrders(0, true);
    }
}

TEST_F(PlanetOutlawMilitia, ACoveredMilitiaAtHomeRaidsTheTarget) {
    planet->nextOutlawSpawnTime = 1000.0f;
    planet->outlawTargetPlanet = &target;
    planet->UpdateOutlaws();
    for (OutlawShip* ship : {&far, &near}) {
        ASSERT_EQ(ship->GetCurrentOrderType(), OrderType::MOVETOLERANCE);
        EXPECT_EQ(ship->GetFirstOrderSegment()->m_target, &target);
        EXPECT_FLOAT_EQ(ship->GetFirstOrderSegment()->m_reachTolerance, 3000.0f);
    }
}

TEST_F(PlanetOutlawMilitia, AShortMilitiaCallsFarIdleShipsBackWithinTheExitRadius) {
    constants.driftmarchData.baseFleetCapacity = 10.0f;
    planet->nextOutlawSpawnTime = 1000.0f;
    planet->outlawTargetPlanet = &target;
    planet->UpdateOutlaws();
    ASSERT_EQ(far.GetCurrentOrderType(), OrderType::MOVETOLERANCE) << "10000 is beyond 0.9 x 6000";
    const IOrder::OrderSegment* segment = far.GetFirstOrderSegment();
    EXPECT_EQ(segment->m_target, planet.get());
    EXPECT_GE(segment->m_reachTolerance, 2400.0f);
    EXPECT_LT(segment->m_reachTolerance, 4800.0f);
    EXPECT_EQ(near.GetCurrentOrderType(), OrderType::NONE) << "1000 is within 0.9 x 6000";

    // A ship already under way keeps its order.
    const float tolerance = segment->m_reachTolerance;
    planet->UpdateOutlaws();
    EXPECT_FLOAT_EQ(far.GetFirstOrderSegment()->m_reachTolerance, tolerance);
    EXPECT_EQ(far.GetSegments().Size(), 1);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// A planet that is an orbit body of its own, for the lanes of the target draw.
class LanePlanet : public RulesPlanetTestEntity, public TestOrbitBody {
public:
    explicit LanePlanet(const PlanetUpgradeDef* def) : RulesPlanetTestEntity(def), TestOrbitBody(this, nullptr) {}
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
};

class LaneEntity : public Entity, public IPlanetConnection {
public:
    LaneEntity() = default;
    ZV_ENTITY_PART(PlanetConnection, IPlanetConnection)
};

// The militia's target among the planet's lane neighbours: players 0 to 5, player 4 the
// pirate raider, and four neighbours: one held by the pirates, one held by its own minor
// faction (player 5), and two open ones.
class PlanetOutlawTarget : public HeadlessGameTest {
protected:
    void SetUp() override {
        players[4].SetNPCType(NPCType::PirateRaider);
        players[5].SetNPCType(NPCType::MinorFaction);
        for (int i = 0; i < 6; ++i) game.GetPlayerSystem().normalPlayers[i] = &players[i];
        for (LanePlanet* p : {&home, &pirate, &held, &open, &other}) p->SetGalaxy(&game.GetGalaxy());
        pirate.playerOwnerIndex = 4;
        held.playerOwnerIndex = 5;
        held.minorFactionPlayerIndex = 5;
        Connect(lanes[0], home, pirate);
        Connect(lanes[1], held, home);
        Connect(lanes[2], home, open);
        Connect(lanes[3], home, other);
    }
    void TearDown() override {
        for (int i = 0; i < 6; ++i) game.GetPlayerSystem().normalPlayers[i] = nullptr;
        for (LanePlanet* p : {&home, &pirate, &held, &open, &other}) {
            p->GetPlayerOrbitBodyInfos().Resize(0);
            p->SetGalaxy(nullptr);
        }
    }
    // Gives every planet a record per player; the owner's record of a body knows of an
    // attackable enemy there when listed.
    void KnowEnemiesAt(int player, std::initializer_list<LanePlanet*> bodies) {
        for (LanePlanet* p : {&home, &pirate, &held, &open, &other}) {
            if (p->GetPlayerOrbitBodyInfos().GetCount() == 0) p->SetUpPlayerOrbitBodyInfo();
            p->GetPlayerOrbitBodyInfos().Find(player)->attackableEnemyChildren.Clear();
        }
        for (LanePlanet* p : bodies) p->GetPlayerOrbitBodyInfos().Find(player)->attackableEnemyChildren.PushBack(&enemy);
    }

    TestPlayers players{game.GetGalaxy(), 6};
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(1);
    LanePlanet home{upgradeDef.get()};
    LanePlanet pirate{upgradeDef.get()};
    LanePlanet held{upgradeDef.get()};
    LanePlanet open{upgradeDef.get()};
    LanePlanet other{upgradeDef.get()};
    LaneEntity lanes[4];
    Entity enemy{nullptr};
};

TEST_F(PlanetOutlawTarget, AnUnownedPlanetDrawsAnOpenNeighbourNeverThePiratesNorAMinorFactionsOwn) {
    // As many draws as candidates, each of any candidate: a planet whose draws all fall on
    // refused neighbours stays without a target until the next draw.
    int seen[3] = {0, 0, 0};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        g_Core->GetRandomStream(0).Seed(seed);
        home.UpdateOutlawTargetPlanet(true);
        ASSERT_TRUE(home.outlawTargetPlanet == &open || home.outlawTargetPlanet == &other ||
                    home.outlawTargetPlanet == nullptr)
            << seed;
        ++seen[home.outlawTargetPlanet == &open ? 0 : home.outlawTargetPlanet == &other ? 1 : 2];
        // The same stream gives the same target.
        g_Core->GetRandomStream(0).Seed(seed);
        Entity* first = home.outlawTargetPlanet;
        home.UpdateOutlawTargetPlanet(true);
        EXPECT_EQ(home.outlawTargetPlanet, first);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[0] + seen[1], seen[2]);
    // Without a reset a set target stays for an owner that is no normal player.
    home.outlawTargetPlanet = &other;
    Entity* kept = home.outlawTargetPlanet;
    const RandomStream before = g_Core->GetRandomStream(0);
    home.UpdateOutlawTargetPlanet(false);
    EXPECT_EQ(home.outlawTargetPlanet, kept);
    EXPECT_TRUE(before == g_Core->GetRandomStream(0)) << "no draw";
}

TEST_F(PlanetOutlawTarget, ANormalOwnersMilitiaRaidsOnlyWhereItsOwnerKnowsOfEnemiesAndDropsEmptyTargets) {
    home.playerOwnerIndex = 0;
    KnowEnemiesAt(0, {&other, &pirate});
    int drawn = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        g_Core->GetRandomStream(0).Seed(seed);
        home.UpdateOutlawTargetPlanet(true);
        EXPECT_TRUE(home.outlawTargetPlanet == &other || home.outlawTargetPlanet == nullptr) << seed;
        drawn += home.outlawTargetPlanet == &other ? 1 : 0;
    }
    EXPECT_GT(drawn, 0);
    home.outlawTargetPlanet = &other;
    // The owner's record of the target empties: the target is dropped, and with nothing
    // attackable anywhere none is drawn.
    KnowEnemiesAt(0, {});
    home.UpdateOutlawTargetPlanet(false);
    EXPECT_EQ(home.outlawTargetPlanet, nullptr);
    // Enemies appear at the open neighbour: the next update draws it.
    KnowEnemiesAt(0, {&open});
    home.UpdateOutlawTargetPlanet(false);
    EXPECT_EQ(home.outlawTargetPlanet, &open);
}

TEST_F(PlanetOutlawTarget, APlanetWithoutLanesHasNoTarget) {
    LanePlanet alone{upgradeDef.get()};
    alone.SetGalaxy(&game.GetGalaxy());
    alone.outlawTargetPlanet = &open;
    alone.UpdateOutlawTargetPlanet(true);
    EXPECT_EQ(alone.outlawTargetPlanet, nullptr);
    alone.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
