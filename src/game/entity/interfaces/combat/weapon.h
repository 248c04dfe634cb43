// The weapon part of a Weapon entity: the weapon definition it fires, when each of its four
// banks last fired, its random time offset and the armed entity that owns it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class DamageInfo;
class Entity;

class IWeapon {
public:
    // The targets of the four banks, in bank order.
    using BankTargets = std::array<Galaxy::EntityList, IWeaponDefinition::kNumBanks>;

    class BankInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { archive.ReadFloat(u"lastFireTime", lastFireTime); }
        void WriteContents(Archive& archive) override { archive.WriteFloat(u"lastFireTime", lastFireTime); }
        float lastFireTime = -1.0f;
    };

    virtual ~IWeapon() = default;

    // "owner" (entity reference), "bankCount" (4), one "bank" each, "RandomTimeOffset".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // The owner's identifier (0 without one), the four fire times and the time offset.
    uint32_t GetCheckSum() const;
    // After a saved game has been read: an owner without a weapon owner part is reported and
    // forgotten.
    void CheckOwnerAfterLoad();

    // The definition's range scaled by the owner player's research and the owner's buffs.
    static float GetRange(const IWeaponDefinition& def, const Entity* owner);
    float GetCooldownTime() const;
    // The damage of one shot of the bank, with the owner's multiplier and its gravity well's
    // and buffs' terms; the definition's value without an owner.
    static float GetBankDamage(int bank, const IWeaponDefinition& def, const Entity* owner, const Entity* target);
    bool IsFireConstraintBlocked() const;
    // Locked: the fire constraint is not met yet (missing research, a starbase weapon level).
    bool IsLocked() const { return IsFireConstraintBlocked(); }
    // Distance over the travel speed for missiles and projectiles (0 without a speed, after a
    // report), 0 for beams.
    float GetTravelTime(float distance) const;
    float GetDamageDuration() const;
    bool CanHitTarget(const Entity* target) const;
    // The bank damages over the cooldown; 0 for a cooldown of 0 or less (reported).
    float GetDPS() const;
    float GetDamagePerSecond() const { return GetDPS(); }
    // The weapon's points in the bank, from its owner's layout.
    int GetPointCount(int bank) const;
    bool IsInBankArc(int bank, const Entity* target) const;
    // The distance less both radii, at least 0.
    float GetSurfaceDistance(const Entity* target) const;

    // Every bank whose cooldown has run out fires at its targets, spreading its points over
    // them; true when a bank fired at the attacker's current target while the attacker holds
    // a user-chosen target.
    bool Fire(const BankTargets& targets, bool ignoreCooldownAndRange, float* totalDamage, float* firstFireTime);
    void FireBank(int bank, Entity* target, float distance, const DamageInfo& info, float timeOffset,
                  float* totalDamage, float* firstFireTime, int first, int last);

    // The mesh point a bank's point fires from, relative to the owner.
    void GetPointOrigin(int bank, int point, GalaxyPositionOffset& offset, GalaxyOrientation& orientation) const;

    const IWeaponDefinition* m_def = nullptr;
    std::array<BankInfo, IWeaponDefinition::kNumBanks> banks;
    float randomTimeOffset = -1.0f;
    Entity* m_pOwner = nullptr;
};

}  // namespace Zorv
