/*
 * Collects the float and bool modifiers of an entity's buffs and answers questions about their
 * combined effect. Adding only accumulates: floats are summed and flags are only ever switched on,
 * so ClearGatheredModifiers has to run before a fresh gathering or old buffs would count again.
 * The queries then read the tables, and the phase jump query also weighs the owner's parts and
 * research.
 */
#include "game/entity/interfaces/buff_container_modifiers.h"

#include <array>

#include "game/entity/interfaces/owner_entity_parts.h"

namespace Zorv {

using Bool = BuffEntityBoolModifierType;

// GetFloatModifierSum comes here only after its own range check has failed, so the indexing serves
// just to raise the report.
float BuffContainerModifiers::ReportBadFloatModifierType(int modifierType) const {
    (void)floatModifiers[modifierType];  // reports the bad index
    return 0.0f;
}

void BuffContainerModifiers::AddEntityModifier(const BuffEntityModifier& modifier, int level) {
    AddFloatModifier(modifier.buffEntityModifierType, modifier.value.GetValue(level));
}

void BuffContainerModifiers::AddFloatModifier(int modifierType, float value) {
    if (!floatModifiers.IsIndexValid(modifierType)) {
        (void)floatModifiers[modifierType];  // reports the bad index
        return;
    }
    // Adding 0.25, 0.1 and -0.5 leaves 0.35 in the first value and -0.5 in the second, which
    // GetFloatModifierSum joins to -0.15.
    floatModifiers[modifierType][value >= 0.0f ? 0 : 1] += value;
}

void BuffContainerModifiers::SetBoolModifier(int boolModifierType) {
    if (!boolModifiers.IsIndexValid(boolModifierType)) {
        (void)boolModifiers[boolModifierType];  // reports the bad index
        return;
    }
    boolModifiers[boolModifierType] = true;
}

void BuffContainerModifiers::ClearGatheredModifiers() {
    for (FloatValues& values : floatModifiers) {
        values[0] = 0.0f;
        values[1] = 0.0f;
    }
    for (bool& flag : boolModifiers) flag = false;
}

bool BuffContainerModifiers::GetBoolModifier(int modifierType) const {
    using Bool = BuffEntityBoolModifierType;
    // Answered by IsImmuneToDamage, AreAbilitiesDisabled and the disable queries, which also
    // weigh their cancelling and immunity flags; the raw flag alone would mislead.
    static constexpr struct {
        int type;
        const Char* check;
    } kAnsweredElsewhere[] = {
        {Bool::CannotBeDamaged, u"modifierType != BuffEntityBoolModifierType::CannotBeDamaged"},
        {Bool::CancelCannotBeDamaged, u"modifierType != BuffEntityBoolModifierType::CancelCannotBeDamaged"},
        {Bool::DisableAbilities, u"modifierType != BuffEntityBoolModifierType::DisableAbilities"},
        {Bool::DisableAbilitiesUltimate, u"modifierType != BuffEntityBoolModifierType::DisableAbilitiesUltimate"},
        {Bool::DisableConstruction, u"modifierType != BuffEntityBoolModifierType::DisableConstruction"},
        {Bool::DisableModuleFunctionality, u"modifierType != BuffEntityBoolModifierType::DisableModuleFunctionality"},
        {Bool::DisablePhaseJump, u"modifierType != BuffEntityBoolModifierType::DisablePhaseJump"},
        {Bool::DisableLinearEngines, u"modifierType != BuffEntityBoolModifierType::DisableLinearEngines"},
        {Bool::DisableAngularEngines, u"modifierType != BuffEntityBoolModifierType::DisableAngularEngines"},
        {Bool::DisableRegeneration, u"modifierType != BuffEntityBoolModifierType::DisableRegeneration"},
        {Bool::DisableWeapons, u"modifierType != BuffEntityBoolModifierType::DisableWeapons"},
        {Bool::DisableWeaponsUltimate, u"modifierType != BuffEntityBoolModifierType::DisableWeaponsUltimate"},
    };
    // The common question, a valid type no other query answers, looked up in one step.
    static constexpr auto kRefused = [] {
        // Built at compile time from the list above, so a type added there is refused here as well
        // with no second edit.
        std::array<bool, Bool::Count> refused{};
        for (const auto& entry : kAnsweredElsewhere) refused[static_cast<size_t>(entry.type)] = true;
        return refused;
    }();
    // The range test must come first, because std::array does not check the index into kRefused.
    // Refused and out-of-range types fall through to the reporting code below.
    if (modifierType >= 0 && modifierType < Bool::Count && !kRefused[static_cast<size_t>(modifierType)] &&
        boolModifiers.IsIndexValid(modifierType)) {
        return boolModifiers[modifierType];
    }
    for (const auto& refused : kAnsweredElsewhere) {
        if (modifierType == refused.type) {
            ZV_ASSERT_MSG(false, refused.check);
            return false;
        }
    }
    if (!boolModifiers.IsIndexValid(modifierType)) {
        (void)boolModifiers[modifierType];  // reports the bad index
        return false;
    }
    return boolModifiers[modifierType];
}

// Immunity comes from a buff flag or from the owning player's research. The owner's parts are used
// without a null test, so the caller must check them first, as IsPhaseJumpDisabled does.
bool BuffContainerModifiers::IsJumpBlockerImmune() const {
    if (boolModifiers[Bool::JumpBlockerImmune]) return true;
    const int playerIndex = ownerParts->GetPlayerOwnerIndex();
    if (playerIndex == -1) return false;
    const IPlayerResearchLookup* players = ownerParts->GetPlayers();
    return players != nullptr && players->HasJumpBlockerImmunity(playerIndex);
}

bool BuffContainerModifiers::IsPhaseJumpDisabled() const {
    // The flags first, as in the other disable queries; the parts and the research only then.
    const bool phasedOut = IsPhasedOut();
    // The ordinary disable counts only without the immunity flag: both flags set and no phase-out
    // ends here with false.
    if (!phasedOut &&
        !(boolModifiers[Bool::DisablePhaseJump] && !boolModifiers[Bool::ImmuneToNonUltimateDisable])) {
        return false;
    }
    // An entity without hyperspace has no jump to lose, so the answer is false even when it is
    // phased out.
    if (ownerParts == nullptr || !ownerParts->HasHyperspace()) return false;
    // Phase-out is settled before jump blocker immunity, which can therefore cancel only the
    // ordinary disable.
    if (phasedOut) return true;
    return !IsJumpBlockerImmune();
}

}  // namespace Zorv
