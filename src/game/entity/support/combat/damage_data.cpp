/*
 * Answers combat table lookups and gives access to the installed damage section. The sorted armour
 * types are derived from the bonuses: Transfer rebuilds them right after reading the bonuses, and
 * code that changes a bonus directly must call DeriveSortedArmorTypes itself. Getters check their
 * indices and return a fallback for a bad one.
 */
#include "game/entity/support/combat/damage_data.h"

#include "engine/debug/assert.h"

namespace Zorv {
namespace {

// Borrowed, not owned; null selects the defaults in GetDamageData.
const DamageData* g_DamageData = nullptr;

bool InTable(int value, int count) { return value >= 0 && value < count; }

}  // namespace

DamageData::DamageData() {
    for (int attack = 0; attack < kAttackTypeCount; ++attack) {
        for (int armor = 0; armor < kArmorTypeCount; ++armor) {
            damagePercentBonus[attack][armor] = 0.0f;
            // With all bonuses at 0, ascending order is already the sorted order, so a new object
            // needs no derivation.
            sortedArmorTypes[attack][armor] = armor;
        }
        for (int target = 0; target < kTargetTypeCount; ++target) chanceToHitTargetType[attack][target] = 0.0f;
    }
}

float DamageData::GetChanceToHit(int attackType, int targetType) const {
    const bool valid = InTable(attackType, kAttackTypeCount) && InTable(targetType, kTargetTypeCount);
    ZV_ASSERT_MSG(valid, u"attackType and targetType inside the chance-to-hit table");
    return valid ? chanceToHitTargetType[attackType][targetType] : 0.0f;
}

float DamageData::GetDamagePercentBonus(int attackType, int armorType) const {
    const bool valid = InTable(attackType, kAttackTypeCount) && InTable(armorType, kArmorTypeCount);
    ZV_ASSERT_MSG(valid, u"attackType and armorType inside the damage table");
    return valid ? damagePercentBonus[attackType][armorType] : 0.0f;
}

const DamageData::SortedArmorTypes& DamageData::GetSortedArmorTypes(int attackType) const {
    // Static because the function returns a reference, which must outlive the call.
    static const SortedArmorTypes kPlainOrder = [] {
        SortedArmorTypes order;
        for (int armor = 0; armor < kArmorTypeCount; ++armor) order[armor] = armor;
        return order;
    }();
    const bool valid = InTable(attackType, kAttackTypeCount);
    ZV_ASSERT_MSG(valid, u"attackType inside the sorted armour types");
    return valid ? sortedArmorTypes[attackType] : kPlainOrder;
}

void DamageData::DeriveSortedArmorTypes() {
    for (int attack = 0; attack < kAttackTypeCount; ++attack) {
        SortedArmorTypes& order = sortedArmorTypes[attack];
        const FloatPerArmorType& bonus = damagePercentBonus[attack];
        // Restarting from ascending order, not from the previous result, makes ties come out the
        // same after every derivation.
        for (int armor = 0; armor < kArmorTypeCount; ++armor) order[armor] = armor;
        // Insertion sort: stable, so equal bonuses keep their ascending order.
        for (int i = 1; i < kArmorTypeCount; ++i) {
            const int type = order[i];
            int j = i - 1;
            // The strict comparison stops at an equal bonus, which keeps ties in order. For
            // bonuses 0.1, 0.5, 0.5 the order 0, 1, 2 becomes 1, 0, 2 and then 1, 2, 0. Testing j
            // first prevents a read at index -1.
            while (j >= 0 && bonus[order[j]] < bonus[type]) {
                order[j + 1] = order[j];
                --j;
            }
            order[j + 1] = type;
        }
    }
}

// The tables and scalars keep their values.
void DamageData::ClearLists() {
    persistentHullDamageEffects.clear();
    criticalHitEffectNames.clear();
    criticalHitEffectSoundIDs.clear();
}

const DamageData& GetDamageData() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const DamageData kDefaults;
    return g_DamageData != nullptr ? *g_DamageData : kDefaults;
}

// References obtained from GetDamageData earlier still point to the previous section.
void SetDamageData(const DamageData* data) { g_DamageData = data; }

}  // namespace Zorv
