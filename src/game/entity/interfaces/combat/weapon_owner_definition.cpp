/*
 * Works out the values an armed entity type derives from its weapon list. Transfer reads the
 * weapons first, since both the alignment and the derived values are computed from them.
 * GetBankRawDPS sums one bank over the weapons to choose the alignment, while
 * ComputeMainAttackType sums whole weapons by attack type.
 */
#include "game/entity/interfaces/combat/weapon_owner_definition.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
const Char* const kFiringAlignmentNames[] = {u"Default", u"BroadSide", u"TiltForward"};
}

const Char* FiringAlignmentType::ToString(int value) { return ZV_ENUM_NAME(kFiringAlignmentNames, value); }
const EnumNames FiringAlignmentType::kNames = {&FiringAlignmentType::ToString, FiringAlignmentType::Count,
                                               "FiringAlignmentType"};

float IWeaponOwnerDefinition::GetBankRawDPS(int bank) const {
    if (bank < 0 || bank >= kNumBanks) return 0.0f;
    float dps = 0.0f;
    for (const IWeaponDefinition& weapon : weapons) dps += DamagePerSecond(weapon.damagePerBank[bank], weapon.preBuffCooldownTime);
    return dps;
}

int IWeaponOwnerDefinition::ComputeMainAttackType() const {
    float sums[AttackType::Count] = {};
    for (const IWeaponDefinition& weapon : weapons) {
        const int attackType = weapon.damageEnums.m_AttackType;
        ZV_ASSERT_MSG(attackType != AttackType::Invalid, u"m_AttackType != AttackType::Invalid");
        ZV_ASSERT_MSG(attackType != AttackType::CAPITALABILITY, u"attackType != AttackType::CAPITALABILITY");
        // A weapon without a valid attack type has no entry in the table and adds nothing.
        if (attackType < 0 || attackType >= AttackType::Count) continue;
        sums[attackType] += weapon.GetRawDPS();
    }
    int best = -1;
    float bestSum = 0.0f;
    for (int type = 0; type < AttackType::Count; ++type) {
        // The strict comparison lets the lower type keep a tie and leaves -1 when no sum is above
        // 0. Sums of 30, 50 and 50 give type 1.
        if (sums[type] > bestSum) {
            bestSum = sums[type];
            best = type;
        }
    }
    return best;
}

void IWeaponOwnerDefinition::ResolveDefaultAlignment() {
    int bestBank = -1;
    float bestDps = 0.0f;
    for (int bank = 0; bank < kNumBanks; ++bank) {
        const float dps = GetBankRawDPS(bank);
        if (dps > bestDps) {
            bestDps = dps;
            bestBank = bank;
        }
    }
    // Without damage in any bank bestBank is still -1, so such a type becomes BroadSide too.
    // Otherwise Default stays only when the front bank won.
    if (bestBank != WeaponBank::FRONT) firingAlignmentType = FiringAlignmentType::BroadSide;
}

void IWeaponOwnerDefinition::DeriveValues() {
    // Cleared first so that reading a definition again keeps no result of the earlier weapons.
    canFireAtFighters = false;
    for (const IWeaponDefinition& weapon : weapons) canFireAtFighters = canFireAtFighters || weapon.canFireAtFighter;
    mainAttackType = ComputeMainAttackType();
}

}  // namespace Zorv
