// The statistics a hit books: the shield and hull damage each player's entities took and dealt,
// and the combat records of the two entities.
#include <gtest/gtest.h>

#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/combat_setup.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Sends hits from an entity of player 1 to an entity of player 0 and checks that each hit's shield
// and hull parts are booked four ways: in the target's and the dealer's own combat records and in
// the statistics of their two owners. The constants are the indexes of those figures in a player's
// value array. The figures add up over hits, so the test compares differences around each hit and
// looks at totals only where they must remain zero.
constexpr int kHullDamageDone = 15;
constexpr int kHullDamageTaken = 16;
constexpr int kShieldDamageDone = 17;
constexpr int kShieldDamageTaken = 18;

DamageInfo Hit(float amount) {
    return DamageInfo(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL, DamageApplyType::BACKLOADED,
                      DamageType::ENERGY, WeaponClassType::BEAM, amount);
}

class DamageStatistics : public testing::Test {
protected:
    // Players receive their index before the player list is built, and the entities receive galaxy
    // and owner, through which a hit finds the player to book on.
    void SetUp() override {
        MakeEveryAttackHit(data);
        SetDamageData(&data);
        g_TimeSystem->SetGameTime(0, 0.0);
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        for (int i = 0; i < 2; ++i) {
            Entity* player = game.Create("PlayerA");
            player->GetIPlayerPtr()->SetIndex(i);
        }
        game.GetPlayerSystem().BuildAllPlayers();
        for (CombatTestEntity* entity : {&target, &dealer}) {
            entity->SetGalaxy(&game.GetGalaxy());
            entity->maxHullPoints = entity->hullPoints = 1000.0f;
            entity->maxShieldPoints = entity->shieldPoints = 500.0f;
            // Both entities carry a combat record of their own, which the test reads beside the
            // player's figures.
            entity->hasStats = true;
        }
        target.playerOwnerIndex = 0;
        dealer.playerOwnerIndex = 1;
        // The flag belongs to the game object, so its old value is kept here and put back in
        // TearDown.
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = wasStarted;
        target.SetGalaxy(nullptr);
        dealer.SetGalaxy(nullptr);
        SetDamageData(nullptr);
    }
    // Returns the running total since the players were created, not the figure of the last hit.
    float Stat(int player, int index) {
        return game.GetPlayerSystem().GetPlayer(player)->GetIPlayerPtr()->GetStats().playerMiscStats.values[index];
    }

    HeadlessGame game;
    DamageData data;
    CombatTestEntity target{1};
    CombatTestEntity dealer{2};
    bool wasStarted = false;
};

TEST_F(DamageStatistics, EachHitBooksTheShieldAndHullShareForTheTargetsAndTheDealersPlayers) {
    struct Case {
        float shields;
        float hull;
        float amount;
        float shieldPart;
        float hullPart;
    };
    // A hit of 80 on 50 shield points books 50 as shield damage and the remaining 30 as hull
    // damage. With no shields all 40 go to the hull, and with 500 shields a hit of 200 never
    // reaches it.
    const Case cases[] = {
        // The shields take their share first.
        {50.0f, 1000.0f, 80.0f, 50.0f, 30.0f},
        {0.0f, 1000.0f, 40.0f, 0.0f, 40.0f},
        {500.0f, 1000.0f, 200.0f, 200.0f, 0.0f},
    };
    ReportRecorder reports;
    for (const Case& c : cases) {
        target.shieldPoints = c.shields;
        target.hullPoints = c.hull;
        // Snapshots of the four totals, in the same order as the checks below index them.
        const float before[4] = {Stat(0, kShieldDamageTaken), Stat(1, kShieldDamageDone), Stat(0, kHullDamageTaken),
                                 Stat(1, kHullDamageDone)};
        const float combatBefore[4] = {target.GetStat(IStats::StatType::ShieldDamageTaken),
                                       dealer.GetStat(IStats::StatType::ShieldDamageDone),
                                       target.GetStat(IStats::StatType::HullDamageTaken),
                                       dealer.GetStat(IStats::StatType::HullDamageDone)};
        target.ApplyDamage(&dealer, false, true, Hit(c.amount), c.amount);
        EXPECT_FLOAT_EQ(Stat(0, kShieldDamageTaken) - before[0], c.shieldPart) << c.amount;
        EXPECT_FLOAT_EQ(Stat(1, kShieldDamageDone) - before[1], c.shieldPart) << c.amount;
        EXPECT_FLOAT_EQ(Stat(0, kHullDamageTaken) - before[2], c.hullPart) << c.amount;
        EXPECT_FLOAT_EQ(Stat(1, kHullDamageDone) - before[3], c.hullPart) << c.amount;
        EXPECT_FLOAT_EQ(target.GetStat(IStats::StatType::ShieldDamageTaken) - combatBefore[0], c.shieldPart);
        EXPECT_FLOAT_EQ(dealer.GetStat(IStats::StatType::ShieldDamageDone) - combatBefore[1], c.shieldPart);
        EXPECT_FLOAT_EQ(target.GetStat(IStats::StatType::HullDamageTaken) - combatBefore[2], c.hullPart);
        EXPECT_FLOAT_EQ(dealer.GetStat(IStats::StatType::HullDamageDone) - combatBefore[3], c.hullPart);
    }
    // Neither player books the other side's figures.
    EXPECT_EQ(Stat(0, kShieldDamageDone), 0.0f);
    EXPECT_EQ(Stat(0, kHullDamageDone), 0.0f);
    EXPECT_EQ(Stat(1, kShieldDamageTaken), 0.0f);
    EXPECT_EQ(Stat(1, kHullDamageTaken), 0.0f);
    // The recorder has been listening since before the first hit, so no assertion may have been
    // raised by any of them.
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
