/*
 * Names the fire constraints for the archive, checks a definition once its fields are read, and
 * works out damage rates without owner modifiers. The checks only report, so a definition that
 * fails one keeps its values.
 */
#include "game/entity/interfaces/combat/weapon_definition.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Indexed by the enum value, so the order must follow it from 0; Invalid (-1) has no entry.
const Char* const kFireConstraintNames[] = {u"CanAlwaysFire", u"Research", u"StarBaseUpgradeLevel"};
}

const Char* WeaponFireConstaintType::ToString(int value) { return ZV_ENUM_NAME(kFireConstraintNames, value); }
const EnumNames WeaponFireConstaintType::kNames = {&WeaponFireConstaintType::ToString, WeaponFireConstaintType::Count,
                                                   "WeaponFireConstaintType"};

void ReportInvalidFireConstraint() { ZV_ASSERT_MSG(false, u"false"); }

void IWeaponDefinition::CheckAfterReading() const {
    ZV_ASSERT_MSG(m_PointStaggerDelay >= 0.0f, u"m_PointStaggerDelay >= 0.f");
    ZV_ASSERT_MSG(m_weaponEffectsDef.weaponType == m_WeaponType, u"m_weaponEffectsDef.weaponType == m_WeaponType");
    // Only beams use m_Duration as their damage duration, and their travel time is 0 whatever the
    // speed.
    if (m_WeaponType == WeaponType::Beam) {
        ZV_ASSERT_MSG(m_TravelSpeed <= 0.0f, u"m_TravelSpeed <= 0.f");
        ZV_ASSERT_MSG(m_Duration >= 0.0f, u"m_Duration >= 0.f");
    } else if (m_WeaponType == WeaponType::Missile || m_WeaponType == WeaponType::Projectile) {
        // GetTravelTime divides the distance by this speed.
        ZV_ASSERT_MSG(m_TravelSpeed > 0.0f, u"m_TravelSpeed > 0.f");
        ZV_ASSERT_MSG(m_Duration <= 0.0f, u"m_Duration <= 0.f");
    }
}

// Bank damages of 10, 10, 5 and 5 with a cooldown of 3 give 30 / 3 = 10.
float IWeaponDefinition::GetRawDPS() const {
    float damage = 0.0f;
    for (float bankDamage : damagePerBank) damage += bankDamage;
    return DamagePerSecond(damage, preBuffCooldownTime);
}

float DamagePerSecond(float damage, float cooldown) {
    // A weapon that needs no time between shots has no meaningful rate: it counts as none.
    ZV_ASSERT_MSG(cooldown > 0.0f, u"PreBuffCooldownTime > 0");
    // A NaN cooldown fails the comparison too and gives 0.
    return cooldown > 0.0f ? damage / cooldown : 0.0f;
}

}  // namespace Zorv
