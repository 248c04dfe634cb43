// How many lasting damage effects of each kind a hull's damage calls for: none at or above the
// kind's threshold fraction, then the share of the way down to an empty hull times the kind's
// maximum, rounded up; none for a kind without a threshold.
#include <gtest/gtest.h>

#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/support/combat/damage_data.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

TEST(PersistentDamageAllowance, ByTheHullFractionBelowEachKindsThreshold) {
    HeadlessGame game;
    DamageData data;
    const float thresholds[] = {0.5f, 0.0f, 1.0f};
    const int maxima[] = {3, 5, 4};
    for (int i = 0; i < 3; ++i) {
        PersistentDamageEffectDefinition kind;
        kind.minHullDamagePercentage = thresholds[i];
        kind.maxNumEffects = maxima[i];
        data.persistentHullDamageEffects.push_back(kind);
    }
    for (int a = 0; a < DamageData::kAttackTypeCount; ++a) {
        for (int r = 0; r < DamageData::kArmorTypeCount; ++r) data.damagePercentBonus[a][r] = 1.0f;
    }
    SetDamageData(&data);
    CombatTestEntity ship{1};
    ship.maxHullPoints = 1000.0f;
    struct Case {
        float hull;
        int allowed[3];
    };
    // Kind 0: ceil((1 - h / 0.5) x 3); kind 1: never; kind 2: ceil((1 - h) x 4).
    const Case cases[] = {
        {1000.0f, {0, 0, 0}},
        {990.0f, {0, 0, 1}},   // 0.01 x 4 rounds up to 1
        {740.0f, {0, 0, 2}},   // 0.26 x 4 = 1.04
        {500.0f, {0, 0, 2}},   // exactly at kind 0's threshold: none
        {490.0f, {1, 0, 3}},   // 0.02 x 3 rounds up to 1; 0.51 x 4 = 2.04
        {250.0f, {2, 0, 3}},   // 1.5 rounds up to 2
        {0.0f, {3, 0, 4}},
    };
    for (const Case& c : cases) {
        ship.hullPoints = c.hull;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ship.GetAllowedPersistentEffects(i), c.allowed[i]) << "hull " << c.hull << " kind " << i;
        }
    }
    SetDamageData(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
