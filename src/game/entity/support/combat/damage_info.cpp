/*
 * Names target types and hands out the five damage enumerations, where each getter asserts that
 * its field has been set and then returns it regardless.
 */
#include "game/entity/support/combat/damage_info.h"

#include "engine/debug/assert.h"

namespace Zorv {

// The table must keep the order of the enumeration. The range test comes before the lookup, so 1
// gives INTERCEPTOR, while -1 or 3 (Count) asserts and yields null, which a caller has to expect.
const Char* TargetType::ToString(int value) {
    static const Char* const kNames[] = {u"CAPITALSHIP", u"INTERCEPTOR", u"BOMBER"};
    if (value >= 0 && value < Count) return kNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

int DamageInfoEnums::GetAttackType() const {
    ZV_ASSERT_MSG(m_AttackType != AttackType::Invalid, u"m_AttackType != AttackType::Invalid");
    return m_AttackType;
}
int DamageInfoEnums::GetDamageAffectType() const {
    ZV_ASSERT_MSG(m_DamageAffectType != DamageAffectType::Invalid, u"m_DamageAffectType != DamageAffectType::Invalid");
    return m_DamageAffectType;
}
int DamageInfoEnums::GetDamageApplyType() const {
    ZV_ASSERT_MSG(m_DamageApplyType != DamageApplyType::Invalid, u"m_DamageApplyType != DamageApplyType::Invalid");
    return m_DamageApplyType;
}
int DamageInfoEnums::GetDamageType() const {
    ZV_ASSERT_MSG(m_DamageType != DamageType::Invalid, u"m_DamageType != DamageType::Invalid");
    return m_DamageType;
}
int DamageInfoEnums::GetWeaponClassType() const {
    ZV_ASSERT_MSG(m_WeaponClassType != WeaponClassType::Invalid, u"m_WeaponClassType != WeaponClassType::Invalid");
    return m_WeaponClassType;
}

}  // namespace Zorv
