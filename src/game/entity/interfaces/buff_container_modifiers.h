// The modifiers that the buffs on an entity add up to, and the effective answers derived from
// them. A disable flag alone does not decide: an entity without the function cannot have it
// disabled, a phase-out disables everything, and an immunity cancels the ordinary disables.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/buffs/buff_enums.h"

namespace Zorv {

class IOwnerEntityParts;

class BuffContainerModifiers {
public:
    static constexpr int kFloatValueCount = 3;
    using FloatValues = FixedArray<float, kFloatValueCount>;

    explicit BuffContainerModifiers(const IOwnerEntityParts* ownerParts_ = nullptr) : ownerParts(ownerParts_) {}
    virtual ~BuffContainerModifiers() = default;
    BuffContainerModifiers(const BuffContainerModifiers&) = delete;
    BuffContainerModifiers& operator=(const BuffContainerModifiers&) = delete;

    // The sum of the first two values of the type; a type outside 0..63 is reported and sums 0.
    float GetFloatModifierSum(int modifierType) const;
    // GetModifierScalar of that sum.
    float GetFloatModifierScalar(int modifierType) const;

    // Gathering the modifiers of the buffs on the entity: a float entry's value at the buff's
    // level goes to the first value of its kind when it is 0 or more and to the second when it
    // is negative; a bool entry sets its flag. An entry of a kind outside the tables is reported
    // and dropped. Clearing empties the two sums and the flags; the third value is left alone.
    void AddEntityModifier(const BuffEntityModifier& modifier, int level);
    void AddFloatModifier(int modifierType, float value);
    void SetBoolModifier(int boolModifierType);
    void ClearGatheredModifiers();

    bool IsPhasedOut() const;
    bool IsImmuneToDamage() const;

    bool AreWeaponsDisabled() const;
    bool IsConstructionDisabled() const;
    bool IsModuleFunctionalityDisabled() const;
    bool IsPhaseJumpDisabled() const;
    bool AreLinearEnginesDisabled() const;
    bool AreAngularEnginesDisabled() const;
    bool IsRegenerationDisabled() const;

    // Null answers as an entity with none of the parts and no owner.
    const IOwnerEntityParts* GetOwnerParts() const { return ownerParts; }
    void SetOwnerParts(const IOwnerEntityParts* parts) { ownerParts = parts; }

    // One entry per BuffEntityModifierType and BuffEntityBoolModifierType, indexed by value.
    FixedArray<FloatValues, BuffEntityModifierType::Count> floatModifiers;
    FixedArray<bool, BuffEntityBoolModifierType::Count> boolModifiers;

private:
    bool IsJumpBlockerImmune() const;
    // The shared rule of the disable queries once the entity is known to have the function.
    bool IsDisabledBy(int disableFlag) const;

    const IOwnerEntityParts* ownerParts;
};

}  // namespace Zorv
