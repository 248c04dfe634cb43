// The planet AI in a started galaxy: a non-player faction's units guarding an unowned planet
// against colony ships and besieging planets of others, and a planet's owner committing its
// ships against bombers by the planet's health.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/ai/computer_player_steps.h"
#include "game/ai/planet_ai.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/orders/order_type.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

// The sample frigate's bombing section, from "canBomb" up to its roles.
std::string SampleBombingSection() {
    std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/entity/Frigate.entity", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t from = text.find("canBomb TRUE\n");
    const size_t to = text.find("typeCount ", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from, to - from);
}

// The battle-ready frigate with another first role (and, when asked, without bombs: a
// section that cannot bomb holds only its flag).
void AddFrigateVariant(HeadlessGame& game, const std::string& name, const std::string& role, bool canBomb = true) {
    const std::string bombing = SampleBombingSection();
    game.AddSampleDefinition(
        name, "Frigate.entity",
        {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""},
         {bombing, canBomb ? bombing : "canBomb FALSE\n"},
         {"cargoType \"TradeCredits\"", "cargoType \"Invalid\""},
         {"HullPointRestoreRate\n" + SampleLevelRows(40), "HullPointRestoreRate\n" + SampleLevelRows(0)},
         {"ShieldPointRestoreRate\n" + SampleLevelRows(50), "ShieldPointRestoreRate\n" + SampleLevelRows(0)},
         {"maxMitigation\n" + SampleLevelRows(70), "maxMitigation\n" + SampleLevelRows(0)},
         {"frigateRoleType \"Lrm\"", "frigateRoleType \"" + role + "\""}});
}

class PlanetAITest : public CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        AddFrigateVariant(game, "FrigateSiege", "Siege");
        AddFrigateVariant(game, "FrigateColony", "Colony");
        AddFrigateVariant(game, "FrigateNoBombs", "Lrm", false);
    }
    // Every player keeps its record of the well, as in a generated galaxy.
    void SetUp() override {
        CombatGalaxyTest::SetUp();
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }

    Frigate* Make(const char* definition, int player, const Vector3& position) {
        auto* frigate = static_cast<Frigate*>(game.Create(definition));
        frigate->playerOwnerIndex = player;
        frigate->InitializeNewShip(0);
        frigate->SetParent(planet);
        frigate->basis.Pos.SetSectorPosition(position);
        return frigate;
    }
    void SetPlanetOwner(int index) { planet->GetIPlayerOwnedPtr()->SetPlayerOwner(index, 0, true); }
    Entity* Player(int index) { return game.GetGalaxy().GetPlayerSystem()->GetPlayer(index); }
    PlayerOrbitBodyInfo& Record(int player) { return *planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(Player(player)); }
    PlanetAI& AI() { return planet->GetIPlanetPtr()->planetAI; }

    // Forgets what the ticks did to the units: no orders, no targets.
    void ResetOrders(const std::vector<Frigate*>& units, const std::vector<Frigate*>& enemies) {
        for (Frigate* unit : units) {
            unit->GetIOrderPtr()->ClearOrders(1, true);
            for (Frigate* enemy : enemies) unit->GetIAttackerPtr()->RemoveTargetReferences(enemy);
        }
    }
    static int OrderOf(const Entity* unit) { return unit->GetIOrderPtr()->GetCurrentOrderType(); }
    static Entity* OrderTarget(const Entity* unit) {
        const IOrder::OrderSegment* head = unit->GetIOrderPtr()->GetFirstOrderSegment();
        return head != nullptr ? head->m_target : nullptr;
    }
};

TEST_F(PlanetAITest, GuardsSpreadOverTheColonyShipsByIdentifierAndSkipMissions) {
    std::vector<Frigate*> colonyShips;
    for (int i = 0; i < 3; ++i) colonyShips.push_back(Make("FrigateColony", 1, Vector3(300.0f * i, 0.0f, 800.0f)));
    // A frigate takes its weapons' identifiers after its own: a spare weapon before each guard
    // moves the guards' identifiers through every remainder of 3.
    std::vector<Frigate*> guards;
    for (int i = 0; i < 4; ++i) {
        game.Create("WeaponDefault");
        guards.push_back(Make("FrigateA", 0, Vector3(300.0f * i, 0.0f, -800.0f)));
    }
    // One tick: the sensors see the well, and the colony ships have not settled the planet yet.
    RunTicks(1);
    for (Frigate* ship : colonyShips) ASSERT_FALSE(ship->GetIDamagePtr()->IsDead);
    ResetOrders(guards, colonyShips);
    ASSERT_EQ(Record(0).attackableEnemyColonyShips.Size(), 3);
    const std::vector<Entity*> listed(Record(0).attackableEnemyColonyShips.begin(),
                                      Record(0).attackableEnemyColonyShips.end());
    std::vector<int> remainders;
    for (int i = 0; i < 3; ++i) remainders.push_back(guards[i]->GetEntityID() % 3);
    ASSERT_NE(remainders[0], remainders[1]);
    ASSERT_NE(remainders[1], remainders[2]);
    ASSERT_NE(remainders[0], remainders[2]);
    // The last guard serves a mission: it stays out of it.
    guards[3]->GetIMissionRosterMemberPtr()->m_pMission = planet;

    AI().UpdateForNPCPlayer(Player(0));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(OrderOf(guards[i]), OrderType::ATTACK);
        EXPECT_EQ(OrderTarget(guards[i]), listed[static_cast<size_t>(remainders[i])]);
    }
    EXPECT_EQ(OrderOf(guards[3]), OrderType::NONE);
    guards[3]->GetIMissionRosterMemberPtr()->m_pMission = nullptr;

    // A guard already attacking its colony ship is not given the order again.
    Entity* before = OrderTarget(guards[0]);
    ResetOrders({guards[0]}, colonyShips);
    guards[0]->GetIAttackerPtr()->SetUserTarget(before);
    ASSERT_EQ(guards[0]->GetIAttackerPtr()->GetCurrentTarget(), before);
    AI().GuardUnownedPlanet(Player(0));
    EXPECT_EQ(OrderOf(guards[0]), OrderType::NONE);
}

TEST_F(PlanetAITest, SiegeFrigatesAreSentToBombOnlyPlanetsOfOtherPlayers) {
    Frigate* siege = Make("FrigateSiege", 1, Vector3(0.0f, 0.0f, 800.0f));
    Frigate* warship = Make("FrigateA", 1, Vector3(300.0f, 0.0f, 800.0f));
    RunTicks(1);
    struct Case {
        int planetOwner;
        int expectedSiegeOrder;
    };
    for (const Case& c : {Case{-1, OrderType::NONE}, Case{1, OrderType::NONE}, Case{0, OrderType::BOMB}}) {
        SCOPED_TRACE(c.planetOwner);
        SetPlanetOwner(c.planetOwner);
        ResetOrders({siege, warship}, {});
        AI().UpdateForNPCPlayer(Player(1));
        EXPECT_EQ(OrderOf(siege), c.expectedSiegeOrder);
        if (c.expectedSiegeOrder == OrderType::BOMB) {
            EXPECT_EQ(OrderTarget(siege), planet);
        }
        // A frigate without the siege role is not sent.
        EXPECT_EQ(OrderOf(warship), OrderType::NONE);
    }
    // In a mission: not sent.
    ResetOrders({siege}, {});
    siege->GetIMissionRosterMemberPtr()->m_pMission = planet;
    AI().SiegeForeignPlanet(Player(1));
    EXPECT_EQ(OrderOf(siege), OrderType::NONE);
    siege->GetIMissionRosterMemberPtr()->m_pMission = nullptr;

    // The installed computer-player step runs the same planet AI.
    IComputerPlayerSteps* previous = GetComputerPlayerSteps();
    InstallComputerPlayerSteps();
    ResetOrders({siege}, {});
    GetComputerPlayerSteps()->PlanetAIPerPlayer(planet, Player(1));
    EXPECT_EQ(OrderOf(siege), OrderType::BOMB);
    SetComputerPlayerSteps(previous);
    SetPlanetOwner(-1);
}

// The owner's frigates in its planet's well and the enemy's close by, seen by the sensors. The
// enemy frigates carry no bombs unless a test says otherwise.
class PlanetDefenceTest : public PlanetAITest {
protected:
    virtual const char* EnemyDefinition() const { return "FrigateNoBombs"; }
    void SetUp() override {
        PlanetAITest::SetUp();
        for (int i = 0; i < 2; ++i) enemies.push_back(Make(EnemyDefinition(), 1, Vector3(200.0f * i, 0.0f, 300.0f)));
        for (int i = 0; i < 4; ++i) defenders.push_back(Make("FrigateA", 0, Vector3(200.0f * i, 0.0f, -300.0f)));
        RunTicks(3);
        // After the ticks: the planet update lets an unpopulated planet fall neutral.
        SetPlanetOwner(0);
        ResetOrders(defenders, enemies);
    }
    void TearDown() override {
        SetPlanetOwner(-1);
        PlanetAITest::TearDown();
    }
    GalaxyEntityList EnemyList() const {
        GalaxyEntityList list;
        for (Frigate* enemy : enemies) list.PushBack(enemy);
        return list;
    }
    int CountAutoAttacks() const {
        int count = 0;
        for (const Frigate* unit : defenders) count += OrderOf(unit) == OrderType::ATTACKAUTO ? 1 : 0;
        return count;
    }
    std::vector<Frigate*> enemies;
    std::vector<Frigate*> defenders;
};

TEST_F(PlanetDefenceTest, AFreeUnitAttacksTheChosenShipInRangeUnlessItsOrderOrSwitchForbids) {
    const GalaxyEntityList list = EnemyList();
    // Not a bomber: the order is given, but the unit does not count as engaged.
    EXPECT_FALSE(AI().AttackSiegeShips(defenders[0], list));
    EXPECT_EQ(OrderOf(defenders[0]), OrderType::ATTACKAUTO);
    Entity* chosen = OrderTarget(defenders[0]);
    EXPECT_TRUE(chosen == enemies[0] || chosen == enemies[1]);

    // A player's order stays; so does a unit with automatic attacks switched off.
    defenders[1]->GetIOrderPtr()->OrderAttack(enemies[1]);
    ASSERT_EQ(OrderOf(defenders[1]), OrderType::ATTACK);
    EXPECT_FALSE(AI().AttackSiegeShips(defenders[1], list));
    EXPECT_EQ(OrderOf(defenders[1]), OrderType::ATTACK);
    defenders[2]->GetIAttackerPtr()->SetAutoAttackEnabled(false);
    EXPECT_FALSE(AI().AttackSiegeShips(defenders[2], list));
    EXPECT_EQ(OrderOf(defenders[2]), OrderType::NONE);
    // Nothing to choose from.
    EXPECT_FALSE(AI().AttackSiegeShips(defenders[3], GalaxyEntityList()));
    EXPECT_EQ(OrderOf(defenders[3]), OrderType::NONE);
}

TEST_F(PlanetDefenceTest, WithoutABomberEngagedEveryFreeOwnedUnitIsCommittedAtAnyHealth) {
    const GalaxyEntityList list = EnemyList();
    IPlanet& part = *planet->GetIPlanetPtr();
    for (float fraction : {1.0f, 0.0f}) {
        SCOPED_TRACE(fraction);
        part.health = part.GetMaxHealth() * fraction;
        ResetOrders(defenders, enemies);
        AI().CommitOwnedShips(list);
        EXPECT_EQ(CountAutoAttacks(), 4);
    }
}

TEST_F(PlanetDefenceTest, NoDefenceWithoutOwnerOrWithoutSiegeShips) {
    // The frigates here cannot bomb: the owner's list of siege ships in the well is empty.
    EXPECT_TRUE(Record(0).attackableEnemySiegeShips.IsEmpty());
    AI().DefendAgainstSiegeShips();
    EXPECT_EQ(CountAutoAttacks(), 0);
    SetPlanetOwner(-1);
    planet->GetIPlanetPtr()->health = 0.0f;
    AI().DefendAgainstSiegeShips();
    EXPECT_EQ(CountAutoAttacks(), 0);
}

// The enemy frigates can bomb: they are the siege ships of the owner's record of the well.
class PlanetSiegeDefenceTest : public PlanetDefenceTest {
protected:
    const char* EnemyDefinition() const override { return "FrigateA"; }
};

TEST_F(PlanetSiegeDefenceTest, TheHealthOfThePlanetDecidesHowManyOwnedUnitsAreCommitted) {
    ASSERT_EQ(Record(0).attackableEnemySiegeShips.Size(), 2);
    // The owner's view of its own forces in the well, as its sensors sum them up.
    FleetInfo& own = Record(0).lastDetectedFleetInfoOfOwnedEntities;
    own.Reset();
    own.AddEntities(defenders, Player(0));
    ASSERT_GT(own.GetTotalDps(), 0.0f);
    IPlanet& part = *planet->GetIPlanetPtr();
    struct Case {
        float healthFraction;
        int committed;
    };
    // At full health one unit engaging a bomber is enough; at health 0 every unit goes.
    for (const Case& c : {Case{1.0f, 1}, Case{0.0f, 4}}) {
        SCOPED_TRACE(c.healthFraction);
        part.health = part.GetMaxHealth() * c.healthFraction;
        ResetOrders(defenders, enemies);
        AI().DefendAgainstSiegeShips();
        EXPECT_EQ(CountAutoAttacks(), c.committed);
        for (const Frigate* unit : defenders) {
            if (OrderOf(unit) != OrderType::ATTACKAUTO) continue;
            const Entity* target = OrderTarget(unit);
            EXPECT_TRUE(target == enemies[0] || target == enemies[1]);
        }
    }
}

// The same rule in play: the owner's view of its forces is the one its sensors summed up.
TEST_F(PlanetSiegeDefenceTest, InPlayTheSensorsSummaryOfTheOwnForcesDecidesTheCommitment) {
    // The units hold their fire while the sensors look (a pass every 50 ticks, the staggered
    // step over the well every 10).
    std::vector<int> ranges;
    for (Frigate* unit : defenders) ranges.push_back(unit->GetIAttackerPtr()->GetAutoAttackRange());
    for (Frigate* unit : defenders) unit->GetIAttackerPtr()->SetAutoAttackRange(0);
    for (Frigate* unit : enemies) unit->GetIAttackerPtr()->SetAutoAttackRange(0);
    FleetInfo& own = Record(0).lastDetectedFleetInfoOfOwnedEntities;
    own.Reset();
    RunTicks(60);
    SetPlanetOwner(0);
    for (size_t i = 0; i < defenders.size(); ++i) defenders[i]->GetIAttackerPtr()->SetAutoAttackRange(ranges[i]);
    ASSERT_TRUE(Record(0).IsDetected());
    FleetInfo expected;
    expected.AddEntities(defenders, Player(0));
    ASSERT_GT(expected.GetTotalDps(), 0.0f);
    EXPECT_FLOAT_EQ(own.GetTotalDps(), expected.GetTotalDps());
    ASSERT_EQ(Record(0).attackableEnemySiegeShips.Size(), 2);
    IPlanet& part = *planet->GetIPlanetPtr();
    for (const auto& [fraction, committed] : {std::pair{1.0f, 1}, std::pair{0.0f, 4}}) {
        SCOPED_TRACE(fraction);
        part.health = part.GetMaxHealth() * fraction;
        ResetOrders(defenders, enemies);
        AI().DefendAgainstSiegeShips();
        EXPECT_EQ(CountAutoAttacks(), committed);
    }
}

}  // namespace
}  // namespace Zorv::Testing
