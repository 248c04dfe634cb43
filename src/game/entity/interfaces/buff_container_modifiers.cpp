#include "game/entity/interfaces/buff_container_modifiers.h"

#include <array>

#include "game/entity/interfaces/owner_entity_parts.h"

namespace Zorv {

using Bool = BuffEntityBoolModifierType;

float BuffContainerModifiers::GetFloatModifierSum(int modifierType) const {
    if (!floatModifiers.IsIndexValid(modifierType)) {
        // Reports the bad index; nothing is read.
        (void)floatModifiers[modifierType];
        return 0.0f;
    }
    const FloatValues& values = floatModifiers[modifierType];
    return values[0] + values[1];
}

float BuffContainerModifiers::GetFloatModifierScalar(int modifierType) const {
    return GetModifierScalar(GetFloatModifierSum(modifierType));
}

void BuffContainerModifiers::AddEntityModifier(const BuffEntityModifier& modifier, int level) {
    AddFloatModifier(modifier.buffEntityModifierType, modifier.value.GetValue(level));
}

void BuffContainerModifiers::AddFloatModifier(int modifierType, float value) {
    if (!floatModifiers.IsIndexValid(modifierType)) {
        (void)floatModifiers[modifierType];  // reports the bad index
        return;
    }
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

bool BuffContainerModifiers::IsPhasedOut() const {
    return boolModifiers[Bool::PhaseOut] && !boolModifiers[Bool::CancelPhaseOut];
}

bool BuffContainerModifiers::IsImmuneToDamage() const {
    return boolModifiers[Bool::CannotBeDamaged] && !boolModifiers[Bool::CancelCannotBeDamaged];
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
        std::array<bool, Bool::Count> refused{};
        for (const auto& entry : kAnsweredElsewhere) refused[static_cast<size_t>(entry.type)] = true;
        return refused;
    }();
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

bool BuffContainerModifiers::IsDisabledBy(int disableFlag) const {
    if (IsPhasedOut()) return true;
    return boolModifiers[disableFlag] && !boolModifiers[Bool::ImmuneToNonUltimateDisable];
}

bool BuffContainerModifiers::AreWeaponsDisabled() const {
    if (ownerParts == nullptr) return false;
    if (!ownerParts->HasWeaponOwnerWithWeapons() && !ownerParts->HasBombPlanetThatCanBomb()) return false;
    return boolModifiers[Bool::DisableWeaponsUltimate] || IsDisabledBy(Bool::DisableWeapons);
}

bool BuffContainerModifiers::IsConstructionDisabled() const {
    if (ownerParts == nullptr) return false;
    if (!ownerParts->HasPlanetModule() && !ownerParts->HasSquadOwnerThatCanCarrySquads()) return false;
    return IsDisabledBy(Bool::DisableConstruction);
}

bool BuffContainerModifiers::IsModuleFunctionalityDisabled() const {
    if (ownerParts == nullptr || !ownerParts->HasPlanetModule()) return false;
    return IsDisabledBy(Bool::DisableModuleFunctionality);
}

bool BuffContainerModifiers::IsJumpBlockerImmune() const {
    if (boolModifiers[Bool::JumpBlockerImmune]) return true;
    const int playerIndex = ownerParts->GetPlayerOwnerIndex();
    if (playerIndex == -1) return false;
    const IPlayerResearchLookup* players = ownerParts->GetPlayers();
    return players != nullptr && players->HasJumpBlockerImmunity(playerIndex);
}

bool BuffContainerModifiers::IsPhaseJumpDisabled() const {
    if (ownerParts == nullptr || !ownerParts->HasHyperspace()) return false;
    if (IsPhasedOut()) return true;
    return boolModifiers[Bool::DisablePhaseJump] && !boolModifiers[Bool::ImmuneToNonUltimateDisable] &&
           !IsJumpBlockerImmune();
}

bool BuffContainerModifiers::AreLinearEnginesDisabled() const {
    if (ownerParts == nullptr || !ownerParts->HasShipPhysics()) return false;
    return IsDisabledBy(Bool::DisableLinearEngines);
}

bool BuffContainerModifiers::AreAngularEnginesDisabled() const {
    if (ownerParts == nullptr || !ownerParts->HasShipPhysics()) return false;
    return IsDisabledBy(Bool::DisableAngularEngines);
}

bool BuffContainerModifiers::IsRegenerationDisabled() const {
    if (ownerParts == nullptr) return false;
    if (!ownerParts->HasDamage() && !ownerParts->HasAntiMatterPool()) return false;
    return IsDisabledBy(Bool::DisableRegeneration);
}

}  // namespace Zorv
