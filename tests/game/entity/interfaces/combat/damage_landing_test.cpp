// What landing damage tells the buffs on the damaged ship, and where a shared hit goes, on
// frigates in a started galaxy.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/player/player_system.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

// Builds a one-tab key line followed by two-tab lines for Level:0 to Level:3, all with the same
// value, so the numbers the tests expect hold at any of the four levels.
std::string LevelValues(const char* key, const char* value) {
    std::string text = std::string("\t") + key + "\n";
    for (int level = 0; level < 4; ++level) text += "\t\tLevel:" + std::to_string(level) + " " + value + "\n";
    return text;
}

// The buff texts below are joined from this string while the program's globals are being set up.
// Globals in one source file are initialised in the order they are defined, so this one has to
// stay above them.
const std::string kBuffHead =
    "entityType \"Buff\"\nonReapplyDuplicateType \"PrioritizeNewBuffs\"\n"
    "buffStackingLimitType \"ForAllPlayers\"\nstackingLimit 0\n"
    "buffExclusivityForAIType \"NotExclusive\"\nisInterruptable FALSE\nisChannelling FALSE\n";

// Half of every hit it takes goes back to the one who dealt it.
const std::string kRetaliateBuff = kBuffHead +
                                   "numInstantActions 1\ninstantAction\n\tbuffInstantActionType \"RetaliateDamage\"\n"
                                   "\tinstantActionTriggerType \"OnDamageTaken\"\n" +
                                   LevelValues("damageRetaliationPerc", "0.500000") +
                                   "numPeriodicActions 0\nnumOverTimeActions 0\nnumEntityModifiers 0\n"
                                   "numEntityBoolModifiers 0\nnumFinishConditions 0\n";

// A quarter of every hit goes to the buff's first spawner.
const std::string kShareBuff = kBuffHead +
                               "numInstantActions 0\nnumPeriodicActions 0\nnumOverTimeActions 0\n"
                               "numEntityModifiers 1\nentityModifier\n\tbuffEntityModifierType \"DamageSharing\"\n" +
                               std::string(LevelValues("value", "0.250000")).replace(0, 1, "\t") +
                               "numEntityBoolModifiers 0\nnumFinishConditions 0\n";

// A planet bonus whose ship-cost share is one half, and nothing else.
const char* const kWeaponBonus =
    "entityType \"PlanetBonus\"\n"
    "minUpgradeLevelNeeded 0\n"
    "maxUpgradeLevelNeeded 0\n"
    "nameStringID \"IDS_PLANETBONUS_ANCIENTMINES_NAME\"\n"
    "descStringID \"IDS_PLANETBONUS_ANCIENTMINES_DESC\"\n"
    "floatBonus:AdditiveCultureSpreadPerc 0.000000\n"
    "floatBonus:AdditivePopulation 0.000000\n"
    "floatBonus:AdditivePlanetHealth 0.000000\n"
    "floatBonus:AdditiveSlotsCivilian 0.000000\n"
    "floatBonus:AdditiveSlotsTactical 0.000000\n"
    "floatBonus:AdditiveTaxIncome 0.000000\n"
    "floatBonus:AdditiveTradeIncomePerc 0.000000\n"
    "floatBonus:BombingDamageAsDamageTargetAdjustment 0.000000\n"
    "floatBonus:MaxAllegiancePercBonus 0.000000\n"
    "floatBonus:MetalIncomePerc 0.000000\n"
    "floatBonus:CrystalIncomePerc 0.000000\n"
    "floatBonus:GravityWellRadiusPerc 0.000000\n"
    "floatBonus:ModuleBuildCostPerc 0.000000\n"
    "floatBonus:ModuleBuildRatePerc 0.000000\n"
    "floatBonus:PlanetUpgradeBuildCostPerc 0.000000\n"
    "floatBonus:PlanetUpgradeBuildRatePerc 0.000000\n"
    "floatBonus:PopulationGrowthPerc 0.000000\n"
    "floatBonus:ShipBuildCostAdjustment 0.500000\n"
    "floatBonus:WeaponDamageAtGravityWellMultiplier 0.000000\n"
    "intBonus:MaxSpaceMines 0\n"
    "intBonus:MaxStarbases 0\n"
    "intBonus:ModuleConstructors 0\n"
    "intBonus:SpacePonies 0\n"
    "dlcId 0\n"
    "hudIcon \"PlanetBonusAncientMinesHudIcon\"\n"
    "smallHudIcon \"PlanetBonusAncientMinesSmallHudIcon\"\n"
    "infoCardIcon \"PlanetBonusAncientMinesInfoCardIcon\"\n";

// Fixes all the damage types and leaves only the amount open, so two hits in a test can differ in
// nothing but their size and the arguments passed beside them.
DamageInfo Hit(float amount) {
    return DamageInfo(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL, DamageApplyType::BACKLOADED,
                      DamageType::ENERGY, WeaponClassType::BEAM, amount);
}

// Supplies the buff and bonus texts above to the started galaxy, and a helper that puts a buff on
// a ship. The tests then call the damage methods directly and read the results off the ships.
class DamageLandingTest : public CombatGalaxyTest {
protected:
    // The names given here are the keys the tests use later in Give and Create, so a rename has to
    // be made in both places.
    void AddDefinitions() override {
        game.AddDefinition("BuffRetaliate", kRetaliateBuff);
        game.AddDefinition("BuffShare", kShareBuff);
        // Its bonus adds half again to the damage its owner's ships take in its well.
        game.AddDefinition("BonusMines", kWeaponBonus);
    }
    void AdjustDamage(DamageData& data) override { data.HullPointPercentageIncreasePerArmorPoint = 0.05f; }
    // Puts a buff on a ship and returns its interface, or null if AddBuff gives nothing back,
    // which callers must check. The buff is credited to player 0, who owns the ship in both tests
    // that use this. A tick passes inside, so take any starting values after the call.
    IBuff* Give(Frigate* ship, const char16_t* buffName, Entity* spawner) {
        Entity* buff = ship->AddBuff(EntityDefName(buffName), spawner, game.GetPlayerSystem().GetPlayer(0), spawner,
                                     ship, 0, 0.0f, 0.0f, Vector3());
        if (buff == nullptr) return nullptr;
        ship->CommitAddedBuffs();
        RunTicks(1);
        return buff->GetIBuffPtr();
    }
};

TEST_F(DamageLandingTest, TheBuffsOfTheDamagedShipCountTheDamageAndRunTheirDamageTakenActions) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, 0.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 500.0f));
    RunTicks(1);
    IBuff* buff = Give(ship, u"BuffRetaliate", ship);
    ASSERT_NE(buff, nullptr);
    // Read after Give, whose tick could itself change these values. From here on no tick runs, so
    // the differences below come from the one ApplyDamage call.
    const float hull = ship->hullPoints, shields = ship->shieldPoints;
    const float enemyPending = enemy->totalPendingDamage;
    ship->ApplyDamage(enemy, false, true, Hit(100.0f), 100.0f);
    EXPECT_NEAR(buff->GetHullDamageTaken(), hull - ship->hullPoints, 1e-3f);
    EXPECT_NEAR(buff->GetShieldDamageTaken(), shields - ship->shieldPoints, 1e-3f);
    // The two checks above would also pass if nothing had landed, with zero equal to zero. This
    // one proves that the hit did damage.
    EXPECT_GT(buff->GetHullDamageTaken() + buff->GetShieldDamageTaken(), 0.0f);
    // Half of the hit as received goes back to the dealer.
    ASSERT_EQ(enemy->damageAppliers.size(), 1u);
    // 100 * 0.5 = 50. The share is taken from the amount handed to ApplyDamage, not from the hull
    // and shield points actually lost.
    EXPECT_FLOAT_EQ(enemy->damageAppliers[0].damageInfo.m_damageAmount, 50.0f);
    // The ship that was hit counts as the dealer of the returned damage.
    EXPECT_EQ(enemy->damageAppliers[0].dealer, ship);
    EXPECT_GT(enemy->totalPendingDamage, enemyPending);
    EXPECT_EQ(quiet.CountAsserts(u"damageToHull >= 0.f"), 0);
}

TEST_F(DamageLandingTest, ASharedHitSendsItsShareToTheFirstSpawnerOfTheSharingBuff) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, 0.0f));
    Frigate* guardian = MakeFrigate(0, Vector3(300.0f, 0.0f, 0.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 500.0f));
    RunTicks(1);
    ASSERT_NE(Give(ship, u"BuffShare", guardian), nullptr);
    // The middle of the three closing flags allows sharing, and it is all that differs from the
    // second call below. The buff's 0.25 splits the 200 into 50 for the guardian and 150 for the
    // ship.
    ship->TakeDamage(nullptr, nullptr, enemy, Hit(200.0f), 1.0f, 0.0f, true, true, true);
    ASSERT_EQ(ship->damageAppliers.size(), 1u);
    EXPECT_FLOAT_EQ(ship->damageAppliers[0].damageInfo.m_damageAmount, 150.0f);
    ASSERT_EQ(guardian->damageAppliers.size(), 1u);
    EXPECT_FLOAT_EQ(guardian->damageAppliers[0].damageInfo.m_damageAmount, 50.0f);
    // The guardian's share still names the enemy as dealer, not the ship that passed it on.
    EXPECT_EQ(guardian->damageAppliers[0].dealer, enemy);
    // Without sharing allowed the whole hit stays on the ship.
    ship->TakeDamage(nullptr, nullptr, enemy, Hit(200.0f), 1.0f, 0.0f, true, false, true);
    // No tick has run since the first hit, so its entry is still at index 0 and the new one is at
    // index 1.
    ASSERT_EQ(ship->damageAppliers.size(), 2u);
    EXPECT_FLOAT_EQ(ship->damageAppliers[1].damageInfo.m_damageAmount, 200.0f);
    EXPECT_EQ(guardian->damageAppliers.size(), 1u);
    EXPECT_EQ(quiet.CountAsserts(u"damageToHull >= 0.f"), 0);
}

TEST_F(DamageLandingTest, AShipOnItsOwnersPlanetTakesTheDamageThePlanetsBonusesAdd) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, 0.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 500.0f));
    RunTicks(1);
    // Starts from a fresh amount and flag on each call, so the results can be compared with one
    // another.
    const auto modified = [&] {
        float amount = 0.0f;
        bool ignoresShields = false;
        ship->GetModifiedDamage(amount, ignoresShields, enemy, Hit(100.0f));
        return amount;
    };
    // Taken before the bonus exists. Comparing against this value, not a fixed number, keeps the
    // other modifiers of the hit out of the test.
    const float plain = modified();
    ASSERT_NE(planet->GetIPlanetPtr()->bonuses, nullptr);
    planet->GetIPlanetPtr()->bonuses->AddBonus(game.Create("BonusMines"));
    // The planet is nobody's: no bonus.
    EXPECT_FLOAT_EQ(modified(), plain);
    // The ship belongs to player 0, so owner 1 makes this a foreign planet that already carries
    // the bonus.
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    EXPECT_FLOAT_EQ(modified(), plain);  // another player's planet
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    // Owner and ship now match, so the hit grows by 1 + 0.5. The half is ShipBuildCostAdjustment,
    // the only bonus in the definition that is not zero.
    EXPECT_FLOAT_EQ(modified(), plain * 1.5f);
}

}  // namespace
}  // namespace Zorv::Testing
