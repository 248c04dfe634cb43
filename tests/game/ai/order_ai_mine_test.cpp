// A real space mine in a started headless galaxy: once armed it takes up an enemy within its
// start range, follows it and hits it with its first ability, gives up a target that gets
// beyond its follow range, and its saved record keeps the chase it is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/ships/space_mine.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

// The mine's first ability puts a buff on an enemy ship next to it; the buff deals 50 at once.
const char* const kMineHit =
    "buffInstantActionType \"ApplyBuffToTarget\"\ninstantActionTriggerType \"AlwaysPerform\"\n"
    "buffType \"BuffMineHit\"\n"
    "targetFilter\n\tnumOwnerships 1\n\townership \"Enemy\"\n\tnumObjects 2\n\tobject \"CapitalShip\"\n"
    "\tobject \"Frigate\"\n\tnumSpaces 1\n\tspace \"Normal\"\n\tnumConstraints 0\n"
    "range\n\tLevel:0 100.000000\n\tLevel:1 100.000000\n\tLevel:2 100.000000\n\tLevel:3 100.000000\n"
    "effectInfo\n\teffectAttachInfo\n\t\tattachType \"Center\"\n\tsmallEffectName \"\"\n\tmediumEffectName \"\"\n"
    "\tlargeEffectName \"\"\n\tsoundID \"\"\n"
    "needsToFaceTarget FALSE\ncanCollideWithTarget TRUE\nmoveThruTarget FALSE\nisUltimateAbility FALSE\n"
    "maxNumLevels 1\nlevelSourceType \"FixedLevel0\"\naiUseTime \"Anytime\"\naiUseTargetCondition \"Any\"\n"
    "isAutoCastAvailable TRUE\nisAutoCastOnByDefault TRUE\npickRandomPlanetToExploreForAutoCastTarget FALSE\n"
    "ignoreNonCombatShipsForAutoCastTarget FALSE\nonlyAutoCastWhenDamageTakenExceedsPerc 0.000000\n"
    "useCostType \"None\"\ncooldownTime\n\tLevel:0 30.000000\n\tLevel:1 30.000000\n\tLevel:2 30.000000\n"
    "\tLevel:3 30.000000\norderAcknowledgementType \"ONATTACKORDERISSUED\"\n"
    "researchPrerequisites\n\tNumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n"
    "\tRequiredCompletedResearchSubjects 0\nnameStringID \"IDS_NAME\"\ndescStringID \"IDS_DESC\"\nhudIcon \"\"\nsmallHudIcon \"\"\ninfoCardIcon \"\"\n";

const char* const kMineHitBuff =
    "entityType \"Buff\"\nonReapplyDuplicateType \"PrioritizeNewBuffs\"\n"
    "buffStackingLimitType \"ForAllPlayers\"\nstackingLimit 0\n"
    "buffExclusivityForAIType \"NotExclusive\"\nisInterruptable FALSE\nisChannelling FALSE\n"
    "numInstantActions 1\ninstantAction\n\tbuffInstantActionType \"DoDamage\"\n"
    "\tinstantActionTriggerType \"OnDelay\"\n\tdelayTime 0.000000\n"
    "\tdamage\n\t\tLevel:0 50.000000\n\t\tLevel:1 50.000000\n\t\tLevel:2 50.000000\n\t\tLevel:3 50.000000\n"
    "\tdamageAffectType \"AFFECTS_SHIELDS_AND_HULL\"\n\tdamageType \"PHYSICAL\"\n\tisDamageShared FALSE\n"
    "numPeriodicActions 0\nnumOverTimeActions 0\nnumEntityModifiers 0\n"
    "numEntityBoolModifiers 0\nnumFinishConditions 0\n";

class OrderAIMineTest : public CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        game.AddDefinition("MineHit", std::string("entityType \"Ability\"\n") + kMineHit);
        game.AddDefinition("BuffMineHit", kMineHitBuff);
        // Armed at the third count-down after it is laid (ticks 17, 117, 217).
        game.AddSampleDefinition("MineChaser", "SpaceMine.entity",
                                 {{"ability:0 \"MineDetonate\"", "ability:0 \"MineHit\""},
                                  {"spawnActivationDelay 5.000000", "spawnActivationDelay 3.000000"}});
    }
    SpaceMine* LayMine(int player, const Vector3& position) {
        auto* mine = static_cast<SpaceMine*>(game.Create("MineChaser"));
        mine->OnSpawned(player);
        mine->SetParent(planet);
        mine->basis.Pos.SetSectorPosition(position);
        return mine;
    }
    // The enemy stands still and holds its fire: what happens to it is the mine's doing.
    Frigate* Target(const Vector3& position) {
        Frigate* enemy = MakeFrigate(1, position);
        enemy->GetIAttackerPtr()->SetAutoAttackRange(0);
        return enemy;
    }
    static int OrderOf(const Entity* unit) { return unit->GetIOrderPtr()->GetCurrentOrderType(); }
    static Entity* OrderTarget(const Entity* unit) {
        const IOrder::OrderSegment* head = unit->GetIOrderPtr()->GetFirstOrderSegment();
        return head != nullptr ? head->m_target : nullptr;
    }
    static float Distance(const Entity* a, const Entity* b) { return GetDistanceBetweenEntities(a, b, true); }
};

TEST_F(OrderAIMineTest, AnArmedMineChasesAnEnemyInItsStartRangeAndHitsIt) {
    SpaceMine* mine = LayMine(0, Vector3(0.0f, 0.0f, -1200.0f));
    Frigate* enemy = Target(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(mine->GetIOrderPtr(), nullptr);
    ASSERT_NE(mine->GetAbility(0), nullptr);
    const float start = Distance(mine, enemy);
    ASSERT_LT(start, 1500.0f);  // within "targetStartFollowRange"
    const float health = enemy->hullPoints + enemy->shieldPoints;

    // Not yet armed: the mine waits where it was laid.
    RunTicks(200);
    EXPECT_GT(mine->remainingActivationDelay, 0.0f);
    EXPECT_FLOAT_EQ(Distance(mine, enemy), start);
    EXPECT_EQ(OrderOf(mine), OrderType::NONE);

    // Armed at the next count-down, it orders its ability against the enemy, closes in and hits.
    bool ordered = false;
    float nearest = start;
    for (int t = 0; t < 1500 && enemy->hullPoints + enemy->shieldPoints >= health; ++t) {
        RunTicks(1);
        if (OrderOf(mine) == OrderType::USETARGETABILITYAUTO) {
            ordered = true;
            EXPECT_EQ(OrderTarget(mine), enemy);
        }
        nearest = std::min(nearest, Distance(mine, enemy));
    }
    EXPECT_TRUE(ordered);
    EXPECT_LE(mine->remainingActivationDelay, 0.0f);
    EXPECT_LE(nearest, 100.0f);  // the ability's range
    EXPECT_LT(enemy->hullPoints + enemy->shieldPoints, health);
    ASSERT_EQ(enemy->GetBuffs().Size(), 1);
    EXPECT_EQ(std::u16string((*enemy->GetBuffs().Begin())->GetDef()->name.GetName()), u"BuffMineHit");
    EXPECT_FALSE(mine->IsDead);
}

TEST_F(OrderAIMineTest, AMineDropsATargetThatGetsBeyondItsFollowRange) {
    SpaceMine* mine = LayMine(0, Vector3(0.0f, 0.0f, -1200.0f));
    Frigate* enemy = Target(Vector3(0.0f, 0.0f, 0.0f));
    mine->remainingActivationDelay = 0.0f;
    for (int t = 0; t < 300 && OrderOf(mine) == OrderType::NONE; ++t) RunTicks(1);
    ASSERT_EQ(OrderOf(mine), OrderType::USETARGETABILITYAUTO);
    OrderAI& ai = mine->GetIOrderPtr()->GetOrderAI();
    // Beyond the start range (1500) but within "targetMaxFollowRange" (3000) the chase goes on;
    // beyond that the mine lets go.
    enemy->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 1500.0f));
    ASSERT_GT(Distance(mine, enemy), 1500.0f);
    ASSERT_LT(Distance(mine, enemy), 3000.0f);
    ai.SlowUpdate();
    EXPECT_EQ(OrderOf(mine), OrderType::USETARGETABILITYAUTO);
    enemy->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 4000.0f));
    ASSERT_GT(Distance(mine, enemy), 3000.0f);
    ai.SlowUpdate();
    EXPECT_EQ(OrderOf(mine), OrderType::NONE);
}

// A mine still counting down, or whose abilities a buff disables, takes up no enemy in its
// start range; one that is chasing lets its target go once its abilities are disabled.
TEST_F(OrderAIMineTest, AMineCountingDownOrDisabledTakesUpNothingAndADisabledChaserLetsGo) {
    SpaceMine* mine = LayMine(0, Vector3(0.0f, 0.0f, -1200.0f));
    Frigate* enemy = Target(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_LT(Distance(mine, enemy), 1500.0f);
    OrderAI& ai = mine->GetIOrderPtr()->GetOrderAI();
    struct Case {
        const char* what;
        float delay;
        bool disabled;
        int order;
    };
    const Case cases[] = {
        {"counting down", 1.0f, false, OrderType::NONE},
        {"abilities disabled", 0.0f, true, OrderType::NONE},
        {"armed", 0.0f, false, OrderType::USETARGETABILITYAUTO},
    };
    for (const Case& c : cases) {
        mine->GetIOrderPtr()->ClearOrders(0, true);
        mine->remainingActivationDelay = c.delay;
        mine->boolModifiers[BuffEntityBoolModifierType::DisableAbilities] = c.disabled;
        ai.SlowUpdate();
        EXPECT_EQ(OrderOf(mine), c.order) << c.what;
    }
    ASSERT_EQ(OrderTarget(mine), enemy);
    // Within its follow range, a chase ends as soon as the abilities are disabled.
    mine->boolModifiers[BuffEntityBoolModifierType::DisableAbilities] = true;
    ai.SlowUpdate();
    EXPECT_EQ(OrderOf(mine), OrderType::NONE);
    mine->boolModifiers[BuffEntityBoolModifierType::DisableAbilities] = false;
}

TEST_F(OrderAIMineTest, TheRecordOfAChasingMineRoundTripsWithItsOrderAndChecksum) {
    SpaceMine* mine = LayMine(0, Vector3(0.0f, 0.0f, -1200.0f));
    Frigate* enemy = Target(Vector3(0.0f, 0.0f, 0.0f));
    mine->remainingActivationDelay = 0.0f;
    for (int t = 0; t < 300 && OrderOf(mine) == OrderType::NONE; ++t) RunTicks(1);
    ASSERT_EQ(OrderOf(mine), OrderType::USETARGETABILITYAUTO);
    ASSERT_NE(mine->GetIOrderPtr()->ComputeCheckSum(), 0u);

    auto* second = static_cast<SpaceMine*>(game.Create("MineChaser"));
    auto* third = static_cast<SpaceMine*>(game.Create("MineChaser"));
    EXPECT_TRUE(game.RecordRoundTrips(*mine, *second, *third));
    EXPECT_EQ(OrderOf(third), OrderType::USETARGETABILITYAUTO);
    EXPECT_EQ(OrderTarget(third), enemy);
    EXPECT_EQ(third->GetIOrderPtr()->ComputeCheckSum(), mine->GetIOrderPtr()->ComputeCheckSum());
    // The binary form keeps every float as it is: the whole checksum and its line agree.
    auto* loaded = static_cast<SpaceMine*>(game.Create("MineChaser"));
    game.ReadRecord(game.RecordText([&](Archive& a) { mine->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(OrderTarget(loaded), enemy);
    EXPECT_EQ(loaded->ComputeCheckSum(), mine->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*mine));
    // The order part sits between the orbit velocity and the owner's indexes.
    const std::string text = game.RecordText([&](Archive& a) { mine->Write(a); });
    const size_t orbit = text.find("OrbitVelocity");
    const size_t order = text.find("orderSegmentCount 1\n");
    const size_t owner = text.find("playerIndex");
    ASSERT_NE(order, std::string::npos);
    EXPECT_LT(orbit, order);
    EXPECT_LT(order, owner);
    for (SpaceMine* copy : {second, third, loaded}) copy->GetIOrderPtr()->ClearOrders(1, true);
}

}  // namespace
}  // namespace Zorv::Testing
