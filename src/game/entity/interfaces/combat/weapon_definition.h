// One weapon of an armed entity type: its damage enumerations, damage per bank, range, timing,
// firing condition and shot effects. Held by value in the weapon owner's list.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/support/combat/weapon_effects_def.h"

namespace Zorv {

// What a weapon needs before it may fire ("Constaint" is the stored spelling).
struct WeaponFireConstaintType {
    enum Enum : int { Invalid = -1, CanAlwaysFire = 0, Research, StarBaseUpgradeLevel, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IWeaponDefinition final : public Archivable {
public:
    static constexpr int kNumBanks = 4;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // The checks a read definition must pass; they report and keep the values.
    void CheckAfterReading() const;
    // Damage of one shot from each bank divided by the cooldown, summed (no modifiers).
    float GetRawDPS() const;

    int m_WeaponType = -1;
    DamageInfoEnums damageEnums;
    float damagePerBank[kNumBanks] = {0.0f, 0.0f, 0.0f, 0.0f};  // by WeaponBank
    float range = 0.0f;
    float preBuffCooldownTime = 0.0f;
    bool canFireAtFighter = false;
    bool synchronizedTargeting = false;
    float m_PointStaggerDelay = 0.0f;
    float m_TravelSpeed = 0.0f;
    float m_Duration = 0.0f;
    // Every used definition reads these two; the defaults keep an unread one harmless.
    int fireConstraintType = WeaponFireConstaintType::CanAlwaysFire;
    ResearchPrerequisites researchPrerequisites;
    int requiredStarBaseWeaponLevel = 0;
    WeaponEffectsDef m_weaponEffectsDef;
    int weaponIndex = -1;  // not stored: this definition's place in its owner's list
};

void ReportInvalidFireConstraint();
// Damage divided by a cooldown; a cooldown of 0 or less is reported and gives 0.
float DamagePerSecond(float damage, float cooldown);

template <class Io>
void IWeaponDefinition::Transfer(Io& io) {
    io.Enum(u"WeaponType", m_WeaponType, WeaponType::kNames);
    io.Object(u"damageEnums", damageEnums);
    for (int bank = 0; bank < kNumBanks; ++bank) {
        FixedString<64> label;
        label.Format(u"DamagePerBank:%s", WeaponBank::ToString(bank));
        io.Float(label.CStr(), damagePerBank[bank]);
    }
    io.Float(u"Range", range);
    io.Float(u"PreBuffCooldownTime", preBuffCooldownTime);
    io.Bool(u"CanFireAtFighter", canFireAtFighter);
    io.Bool(u"SynchronizedTargeting", synchronizedTargeting);
    io.Float(u"PointStaggerDelay", m_PointStaggerDelay);
    io.Float(u"TravelSpeed", m_TravelSpeed);
    io.Float(u"Duration", m_Duration);
    io.Enum(u"fireConstraintType", fireConstraintType, WeaponFireConstaintType::kNames);
    switch (fireConstraintType) {
        case WeaponFireConstaintType::CanAlwaysFire:
            break;
        case WeaponFireConstaintType::Research:
            io.Object(u"researchPrerequisites", researchPrerequisites);
            break;
        case WeaponFireConstaintType::StarBaseUpgradeLevel:
            io.Int(u"requiredStarBaseWeaponLevel", requiredStarBaseWeaponLevel);
            break;
        default:
            ReportInvalidFireConstraint();
            break;
    }
    io.Object(u"WeaponEffects", m_weaponEffectsDef);
    if constexpr (Io::Reading) CheckAfterReading();
}

}  // namespace Zorv
