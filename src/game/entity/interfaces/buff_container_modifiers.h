// The modifiers that the buffs on an entity add up to, and the effective answers derived from
// them. A disable flag alone does not decide: an entity without the function cannot have it
// disabled, a phase-out disables everything, and an immunity cancels the ordinary disables.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/buffs/buff_enums.h"

namespace Zorv {

class BuffContainerModifiers {
public:
    static constexpr int kFloatValueCount = 3;
    // The values of one float type, packed: the sum queries of the whole tick read them, so
    // the table is kept small (no per-entry vtable) to stay in few cache lines. An index
    // outside the values is reported and yields a scratch value, as in a FixedArray.
    struct FloatValues {
        float& operator[](int i) {
            if (!CheckIndex(i)) return Detail::ScratchElement<float>();
            return values[i];
        }
        const float& operator[](int i) const {
            if (!CheckIndex(i)) return Detail::ScratchElement<float>();
            return values[i];
        }
        int Size() const { return kFloatValueCount; }
        bool IsIndexValid(int i) const { return i >= 0 && i < kFloatValueCount; }
        float* begin() { return values; }
        float* end() { return values + kFloatValueCount; }
        const float* begin() const { return values; }
        const float* end() const { return values + kFloatValueCount; }

        float values[kFloatValueCount]{};

    private:
        static bool CheckIndex(int i) {
            ZV_ASSERT_MSG(i >= 0, u"i >= 0");
            ZV_ASSERT_MSG(i < kFloatValueCount, u"i < MAX_SIZE");
            return i >= 0 && i < kFloatValueCount;
        }
    };

    explicit BuffContainerModifiers(const IOwnerEntityParts* ownerParts_ = nullptr) : ownerParts(ownerParts_) {}
    virtual ~BuffContainerModifiers() = default;
    BuffContainerModifiers(const BuffContainerModifiers&) = delete;
    BuffContainerModifiers& operator=(const BuffContainerModifiers&) = delete;

    // The sum of the first two values of the type; a type outside 0..63 is reported and sums 0.
    // Inline: the tick asks these for every ship many times, mostly with a constant type.
    float GetFloatModifierSum(int modifierType) const {
        if (!floatModifiers.IsIndexValid(modifierType)) return ReportBadFloatModifierType(modifierType);
        const FloatValues& values = floatModifiers[modifierType];
        return values.values[0] + values.values[1];
    }
    // GetModifierScalar of that sum.
    float GetFloatModifierScalar(int modifierType) const { return GetModifierScalar(GetFloatModifierSum(modifierType)); }

    // Gathering the modifiers of the buffs on the entity: a float entry's value at the buff's
    // level goes to the first value of its kind when it is 0 or more and to the second when it
    // is negative; a bool entry sets its flag. An entry of a kind outside the tables is reported
    // and dropped. Clearing empties the two sums and the flags; the third value is left alone.
    void AddEntityModifier(const BuffEntityModifier& modifier, int level);
    void AddFloatModifier(int modifierType, float value);
    void SetBoolModifier(int boolModifierType);
    void ClearGatheredModifiers();

    // The stored flag of a type. The twelve types that other queries answer (damage immunity,
    // the disables) are refused, each with its own report, and answer false; a type outside
    // the table is reported and answers false.
    bool GetBoolModifier(int modifierType) const;

    bool IsPhasedOut() const {
        return boolModifiers[BuffEntityBoolModifierType::PhaseOut] && !boolModifiers[BuffEntityBoolModifierType::CancelPhaseOut];
    }
    bool IsImmuneToDamage() const {
        return boolModifiers[BuffEntityBoolModifierType::CannotBeDamaged] &&
               !boolModifiers[BuffEntityBoolModifierType::CancelCannotBeDamaged];
    }

    // The flags are weighed first: with none set (the common case) the owner's parts, which
    // cost a call each, are not asked. The part queries only read, so the order is free.
    bool AreWeaponsDisabled() const {
        if (!boolModifiers[BuffEntityBoolModifierType::DisableWeaponsUltimate] &&
            !IsDisabledBy(BuffEntityBoolModifierType::DisableWeapons)) {
            return false;
        }
        return ownerParts != nullptr &&
               (ownerParts->HasWeaponOwnerWithWeapons() || ownerParts->HasBombPlanetThatCanBomb());
    }
    bool IsConstructionDisabled() const {
        if (!IsDisabledBy(BuffEntityBoolModifierType::DisableConstruction)) return false;
        return ownerParts != nullptr &&
               (ownerParts->HasPlanetModule() || ownerParts->HasSquadOwnerThatCanCarrySquads());
    }
    bool IsModuleFunctionalityDisabled() const {
        if (!IsDisabledBy(BuffEntityBoolModifierType::DisableModuleFunctionality)) return false;
        return ownerParts != nullptr && ownerParts->HasPlanetModule();
    }
    bool IsPhaseJumpDisabled() const;
    bool AreLinearEnginesDisabled() const {
        if (!IsDisabledBy(BuffEntityBoolModifierType::DisableLinearEngines)) return false;
        return ownerParts != nullptr && ownerParts->HasShipPhysics();
    }
    bool AreAngularEnginesDisabled() const {
        if (!IsDisabledBy(BuffEntityBoolModifierType::DisableAngularEngines)) return false;
        return ownerParts != nullptr && ownerParts->HasShipPhysics();
    }
    bool IsRegenerationDisabled() const {
        if (!IsDisabledBy(BuffEntityBoolModifierType::DisableRegeneration)) return false;
        return ownerParts != nullptr && (ownerParts->HasDamage() || ownerParts->HasAntiMatterPool());
    }

    // Null answers as an entity with none of the parts and no owner.
    const IOwnerEntityParts* GetOwnerParts() const { return ownerParts; }
    void SetOwnerParts(const IOwnerEntityParts* parts) { ownerParts = parts; }

    // One entry per BuffEntityModifierType and BuffEntityBoolModifierType, indexed by value.
    FixedArray<FloatValues, BuffEntityModifierType::Count> floatModifiers;
    FixedArray<bool, BuffEntityBoolModifierType::Count> boolModifiers;

private:
    // Reports the bad index (nothing is read) and answers 0.
    float ReportBadFloatModifierType(int modifierType) const;
    bool IsJumpBlockerImmune() const;
    // The shared rule of the disable queries once the entity is known to have the function.
    bool IsDisabledBy(int disableFlag) const {
        if (IsPhasedOut()) return true;
        return boolModifiers[disableFlag] && !boolModifiers[BuffEntityBoolModifierType::ImmuneToNonUltimateDisable];
    }

    const IOwnerEntityParts* ownerParts;
};

}  // namespace Zorv
