// The description of one application of damage: its enumerations (attack kind, what it may
// hit, how it lands, energy or physical, the weapon class) and its amount.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

// The column of the chance-to-hit table for a damaged entity; it has no name for -1.
struct TargetType {
    enum Enum : int { Invalid = -1, CAPITALSHIP = 0, INTERCEPTOR, BOMBER, Count };
    static const Char* ToString(int value);
};

class DamageInfoEnums : public Archivable {
public:
    DamageInfoEnums() = default;
    DamageInfoEnums(int attack, int affect, int apply, int damage, int weaponClass)
        : m_AttackType(attack),
          m_DamageAffectType(affect),
          m_DamageApplyType(apply),
          m_DamageType(damage),
          m_WeaponClassType(weaponClass) {}
    virtual ~DamageInfoEnums() = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"AttackType", m_AttackType, AttackType::kNames);
        io.Enum(u"DamageAffectType", m_DamageAffectType, DamageAffectType::kNames);
        io.Enum(u"DamageApplyType", m_DamageApplyType, DamageApplyType::kNames);
        io.Enum(u"DamageType", m_DamageType, DamageType::kNames);
        io.Enum(u"WeaponClassType", m_WeaponClassType, WeaponClassType::kNames);
    }

    // Each accessor reports a value that is still Invalid and returns it all the same.
    int GetAttackType() const;
    int GetDamageAffectType() const;
    int GetDamageApplyType() const;
    int GetDamageType() const;
    int GetWeaponClassType() const;

    int m_AttackType = -1;
    int m_DamageAffectType = -1;
    int m_DamageApplyType = -1;
    int m_DamageType = -1;
    int m_WeaponClassType = -1;
};

class DamageInfo : public Archivable {
public:
    DamageInfo() = default;
    DamageInfo(int attack, int affect, int apply, int damage, int weaponClass, float amount)
        : m_enums(attack, affect, apply, damage, weaponClass), m_damageAmount(amount) {}
    virtual ~DamageInfo() = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Object(u"m_enums", m_enums);
        io.Float(u"m_damageAmount", m_damageAmount);
    }

    DamageInfoEnums m_enums;
    float m_damageAmount = -1.0f;  // hit points before any modifier
};

}  // namespace Zorv
