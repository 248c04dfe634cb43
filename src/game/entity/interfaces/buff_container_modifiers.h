// The modifiers that the buffs on an entity add up to, and the effective answers derived from
// them. A disable flag alone does not decide: an entity without the function cannot have it
// disabled, a phase-out disables everything, and an immunity cancels the ordinary disables.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/buff_enums.h"

namespace Zorv {

class IOwnerEntityParts;

// The multiplier for a summed modifier s: 1 + s for s >= 0, 1 / (1 - s) below, so that +0.5
// gives 1.5 and -0.5 gives 1 / 1.5.
float ModifierSumToScalar(float sum);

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
    float GetFloatModifierScalar(int modifierType) const;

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
