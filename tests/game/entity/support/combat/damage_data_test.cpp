// The combat section of the gameplay constants: its keys, its bounded lists and the armour
// order derived from the damage table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/support/combat/damage_data.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Copies the sorted list of one attack type into a vector, so that a whole order can be compared
// in one step.
std::vector<int> Order(const DamageData& data, int attack) {
    std::vector<int> order;
    const DamageData::SortedArmorTypes& sorted = data.GetSortedArmorTypes(attack);
    for (int i = 0; i < DamageData::kArmorTypeCount; ++i) order.push_back(sorted[i]);
    return order;
}

TEST(DamageData, ArmourTypesAreSortedByDecreasingBonusKeepingTiesInOrder) {
    DamageData data;
    data.DeriveSortedArmorTypes();
    EXPECT_EQ(Order(data, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    data.damagePercentBonus[3][2] = 2.0f;
    data.damagePercentBonus[3][5] = 2.0f;
    data.damagePercentBonus[3][8] = 1.5f;
    data.damagePercentBonus[3][0] = -1.0f;
    // The order is derived from the table, so it is rebuilt after the edits and before it is read.
    data.DeriveSortedArmorTypes();
    // Types 2 and 5 tie at 2.0 and keep their index order, 8 follows with 1.5, the untouched types
    // 1, 3, 4, 6 and 7 tie at their default, and 0 with -1.0 comes last.
    EXPECT_EQ(Order(data, 3), (std::vector<int>{2, 5, 8, 1, 3, 4, 6, 7, 0}));
}

TEST(DamageData, TheSectionRoundTripsAndNamesItsKeysByTheEnumerations) {
    DamageData data;
    data.chanceToHitTargetType[4][2] = 0.75f;
    data.damagePercentBonus[10][8] = 1.25f;
    data.HullPointPercentageIncreasePerArmorPoint = 0.05f;
    PersistentDamageEffectDefinition fire;
    fire.effectName.SetName(u"Fire");
    fire.maxNumEffects = 3;
    fire.minHullDamagePercentage = 0.5f;
    data.persistentHullDamageEffects.push_back(fire);
    data.criticalHitEffectSoundIDs.push_back(SoundID(u"Crit"));
    data.considerBeingDamagedTime = 5.0f;
    EXPECT_TRUE(RecordRoundTrips(data));
    const std::string text = TextOf(data);
    EXPECT_NE(text.find("ChanceToHitTargetType:ANTIVERYHEAVY"), std::string::npos);
    EXPECT_LT(text.find("DamagePercentBonus:ANTIVERYLIGHT:CapitalShip"), text.find("DamagePercentBonus:CORVETTE:Titan"));
    // Chains with the line above through the shared CORVETTE key: the damage table is written row
    // by row, and the hull constant follows it.
    EXPECT_LT(text.find("DamagePercentBonus:CORVETTE:Titan"), text.find("HullPointPercentageIncreasePerArmorPoint"));
    EXPECT_LT(text.find("NumPersistentHullDamageEffects"), text.find("enemyDPSInOrbitBodyISquadOwnerBuildRateScalar"));
}

TEST(DamageData, TablesOutsideTheirRangeAnswerNothing) {
    DamageData data;
    // Has to exist before the lookups, since it collects the asserts they raise: four bad indices,
    // four asserts.
    ReportRecorder reports;
    EXPECT_EQ(data.GetChanceToHit(-1, 0), 0.0f);
    EXPECT_EQ(data.GetDamagePercentBonus(0, -1), 0.0f);
    EXPECT_EQ(data.GetDamagePercentBonus(0, 9), 0.0f);
    // An attack index past the table still yields a full list, in plain index order, rather than
    // an empty one.
    EXPECT_EQ(Order(data, 11), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(reports.Asserts().size(), 4u);
}

}  // namespace
}  // namespace Zorv::Testing
