/*
 * Reads and writes a frigate's definition and derives its four weapon sections. Writing takes the
 * stored section, not the scaled ones.
 */
#include "game/entity/types/ships/frigate_def.h"

#include "engine/debug/assert.h"

namespace Zorv {

FrigateDef::FrigateDef() : userInterface(1.5f) {}

void FrigateDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void FrigateDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

const IWeaponOwnerDefinition& FrigateDef::GetWeaponOwnerDefinition(int level) const {
    // A level outside 0 to 3 asserts and is then clamped: -1 gives level 0, 7 gives level 3.
    ZV_ASSERT_MSG(level >= 0 && level < kNumLevels, u"level >= 0 && level < FrigateDef::kNumLevels");
    if (level < 0) level = 0;
    if (level >= kNumLevels) level = kNumLevels - 1;
    return weaponOwners[level];
}

void FrigateDef::BuildWeaponLevels() {
    // Each build starts again from the stored section, so a second build does not scale the values
    // twice.
    for (IWeaponOwnerDefinition& owner : weaponOwners) owner = storedWeaponOwner;
    if (!hasWeaponLevels) return;
    ZV_ASSERT_MSG(weaponDamageMult.GetValue(0) == 1.0f, u"m_weaponDamageMult.GetValueAtLevel(0) == 1.f");
    ZV_ASSERT_MSG(weaponCooldownMult.GetValue(0) == 1.0f, u"m_weaponCooldownMult.GetValueAtLevel(0) == 1.f");
    for (int level = 0; level < kNumLevels; ++level) {
        const float damageMult = weaponDamageMult.GetValue(level);
        const float cooldownMult = weaponCooldownMult.GetValue(level);
        for (IWeaponDefinition& weapon : weaponOwners[level].weapons) {
            // A cooldown of 10 with a multiplier of 0.8 becomes 8.
            weapon.preBuffCooldownTime *= cooldownMult;
            for (float& damage : weapon.damagePerBank) damage *= damageMult;
        }
    }
}

}  // namespace Zorv
