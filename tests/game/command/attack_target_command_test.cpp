// The attack command on real frigates of two enemy players in one planet's well of a started
// galaxy: the sender's bombers bomb the first planet named that they can bomb, other units
// attack the target their own ranking prefers, units that choose nothing keep their queues,
// and nobody orders another player's units.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/command/types/unit_order_commands.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "support/combat_galaxy_test.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class AttackTargetCommandTest : public CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }
    void SetUp() override {
        CombatGalaxyTest::SetUp();
        quiet.Clear();
    }

    // A capital ship, with its weapons: frigates carry no bombing part.
    Entity* MakeBomber(int player, const Vector3& position, bool armed = true) {
        Entity* ship = game.Create("CapitalShipA");
        if (armed) ship->GetICapitalShipPtr()->InitializeNewShip();
        ship->GetIPlayerOwnedPtr()->playerOwnerIndex = player;
        ship->GetIChildPtr()->SetParent(planet);
        ship->GetISpatialPtr()->basis.Pos.SetSectorPosition(position);
        return ship;
    }
    void Execute(SetCapitalShipsAttackTargetCommand& command, int sender) {
        command.senderPlayerIndex = sender;
        command.Execute(&game.GetGalaxy());
    }
    static std::vector<std::pair<int, Entity*>> Queue(Entity* unit) {
        std::vector<std::pair<int, Entity*>> out;
        for (const IOrder::OrderSegment& segment : unit->GetIOrderPtr()->GetSegments()) {
            out.emplace_back(segment.m_order, segment.m_target);
        }
        return out;
    }
    // Whether exactly the given number of sender refusals were reported (then forgets them).
    std::string Describe() const {
        std::string out;
        for (const auto& report : quiet.All()) {
            for (char16_t c : report.text) out += c < 128 ? static_cast<char>(c) : '?';
            out += " | ";
        }
        return out;
    }
    bool TakeRefusals(size_t count) {
        const auto logs = quiet.Logs();
        bool all = logs.size() == count;
        for (const auto& line : logs) all = all && line.find(u" refused: sender ") != std::u16string::npos;
        quiet.Clear();
        return all;
    }
};

TEST_F(AttackTargetCommandTest, TheSendersUnitAttacksTheNamedEnemyAndMissingTargetsAreDropped) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    RunTicks(60);
    ASSERT_EQ(CanAttackTarget(enemy, attacker), AttackTargetStatus::Allowed);
    quiet.Clear();

    SetCapitalShipsAttackTargetCommand attack;
    attack.attackerIDs.PushBack(987654);
    attack.attackerIDs.PushBack(attacker->GetEntityID());
    attack.targetIDs.PushBack(987655);
    attack.targetIDs.PushBack(enemy->GetEntityID());
    Execute(attack, 0);
    // Firing at once looks for effect files this game does not have.
    quiet.Clear();
    ASSERT_EQ(Queue(attacker).size(), 1u);
    EXPECT_EQ(Queue(attacker)[0], std::make_pair(static_cast<int>(OrderType::ATTACK), static_cast<Entity*>(enemy)));
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetUserTarget(), enemy);

    // Without stopAllOrders the order queues behind the ones it has.
    attack.stopAllOrders = false;
    Execute(attack, 0);
    quiet.Clear();
    ASSERT_EQ(Queue(attacker).size(), 2u);
    EXPECT_EQ(Queue(attacker)[1].first, OrderType::ATTACK);
}

TEST_F(AttackTargetCommandTest, AnotherPlayersUnitsAreNotOrderedAndTheChecksumStaysEqual) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    RunTicks(60);
    quiet.Clear();
    const uint32_t before = game.GetGalaxy().GetCheckSum(true);
    SetCapitalShipsAttackTargetCommand attack;
    attack.attackerIDs.PushBack(attacker->GetEntityID());
    attack.targetIDs.PushBack(enemy->GetEntityID());
    Execute(attack, 1);
    EXPECT_TRUE(TakeRefusals(1));
    EXPECT_TRUE(Queue(attacker).empty());
    EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), before);
}

TEST_F(AttackTargetCommandTest, AnEmptyOrUnattackableTargetListLeavesTheQueueButClearsAnUnarmedCarriers) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* friendOfNobody = MakeFrigate(0, Vector3(0.0f, 0.0f, 900.0f));
    // A capital ship without weapons is a carrier that attacks only through its squads.
    Entity* carrier = MakeBomber(0, Vector3(500.0f, 0.0f, 0.0f), false);
    ASSERT_EQ(GetWeaponCount(carrier), 0);
    RunTicks(60);
    attacker->GetIOrderPtr()->PushMoveToleranceOrder(planet, true, 0, false, 100.0f);
    carrier->GetIOrderPtr()->PushMoveToleranceOrder(planet, true, 0, false, 100.0f);
    quiet.Clear();
    const auto queued = Queue(attacker);
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_EQ(Queue(carrier).size(), 1u);
    SetCapitalShipsAttackTargetCommand attack;
    attack.attackerIDs.PushBack(attacker->GetEntityID());
    attack.attackerIDs.PushBack(carrier->GetEntityID());
    Execute(attack, 0);
    EXPECT_EQ(Queue(attacker), queued);
    EXPECT_TRUE(Queue(carrier).empty()) << "the unarmed carrier's orders are cleared all the same";
    // The player's own ship is no target its attacker takes.
    attack.targetIDs.PushBack(friendOfNobody->GetEntityID());
    attack.targetIDs.PushBack(4242);
    Execute(attack, 0);
    EXPECT_EQ(Queue(attacker), queued);
    EXPECT_TRUE(quiet.IsEmpty()) << Describe();
}

TEST_F(AttackTargetCommandTest, ABomberBombsTheFirstNamedPlanetItCanBombAndOtherwiseAttacks) {
    Entity* bomber = MakeBomber(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    ASSERT_TRUE(IsBomber(bomber));
    Entity* own = game.Create("PlanetA");
    RunTicks(60);
    // An own planet can't be bombed; the enemy's can (owners given after the ticks: a planet
    // of no health would fall in its update).
    own->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    // Player 0's records of both planets know their owners (a planet its sensors do not see
    // is judged by the owner it was last seen with).
    for (const auto& [body, owner] : {std::pair<Entity*, int>{own, 0}, std::pair<Entity*, int>{planet, 1}}) {
        if (body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0) == nullptr) {
            body->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        }
        PlayerOrbitBodyInfo* seen = body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(0);
        ASSERT_NE(seen, nullptr);
        seen->lastDetectedPlayerOwnerIndex = owner;
    }
    quiet.Clear();
    ASSERT_FALSE(IBombPlanet::CanBomb(bomber, own, true, false));
    ASSERT_TRUE(IBombPlanet::CanBomb(bomber, planet, true, false));

    SetCapitalShipsAttackTargetCommand attack;
    attack.attackerIDs.PushBack(bomber->GetEntityID());
    attack.targetIDs.PushBack(enemy->GetEntityID());
    attack.targetIDs.PushBack(own->GetEntityID());
    attack.targetIDs.PushBack(planet->GetEntityID());
    Execute(attack, 0);
    ASSERT_EQ(Queue(bomber).size(), 1u);
    EXPECT_EQ(Queue(bomber)[0], std::make_pair(static_cast<int>(OrderType::BOMB), planet));

    // No bombable planet among the targets: the bomber attacks the ship.
    SetCapitalShipsAttackTargetCommand attackShips;
    attackShips.attackerIDs.PushBack(bomber->GetEntityID());
    attackShips.targetIDs.PushBack(own->GetEntityID());
    attackShips.targetIDs.PushBack(enemy->GetEntityID());
    Execute(attackShips, 0);
    ASSERT_EQ(Queue(bomber).size(), 1u);
    EXPECT_EQ(Queue(bomber)[0], std::make_pair(static_cast<int>(OrderType::ATTACK), static_cast<Entity*>(enemy)));
    quiet.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
