/*
 * Moves ability definitions between an archive and memory and checks that the values agree with
 * each other. A single Transfer template serves reading and writing, so both directions share one
 * key order. Four selectors (level source, AI use time, target condition and cost type) are
 * transferred ahead of the keys that depend on them, and each picks which of those keys exist.
 * ReadContents runs Validate once everything is loaded. Resource costs are the one place where
 * reading and writing differ, because older archives hold a single price.
 */
#include "game/entity/types/abilities/ability_def.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// Indexed by the enum value, so the order must follow AIUseTime exactly. The assertion below
// catches a missing or extra name but not two swapped ones, which would make files load with the
// wrong meaning.
const Char* const kAIUseTimeNames[] = {
    u"NotInCombat", u"OnlyInCombat", u"Anytime", u"HomingMineDeploymentTime", u"OnlyWithNoOrder",
    u"OnlyWithNoOrderOrAutoAttack", u"OnlyWithNoOrderOrAutoAttackButNotIfTargettingMine",
    u"OnlyWhenTakingDamage", u"OnlyWhenHullDamageExceeds", u"OnlyWhenBombing",
    u"OnlyWhenAttackTargetIsInFiringSolutionAndHasAttackOrder", u"OnlyWhenOrbitingEnemyPlanet",
    u"OnlyWhenOrbitingEnemyOrAlliedPlanet", u"OnlyWhenManyTargetsInCombatDoNotHaveBuff",
    u"OnlyWhenManyTargetsInRange", u"OnlyWhenManyTargetsInRangeOfBank",
    u"OnlyWhenManyTargetsHaveShieldDamage", u"OnlyWhenManyTargetsHaveHullDamage",
    u"OnlyWhenManyTargetsHyperspacingTowardsMyGravityWell", u"OnlyWhenMovingThresholdDistance",
    u"OnlyWhenOrbitingHomeworld", u"OnlyWhenEnemyFleetWillPrevail", u"OnlyWhenDisabled",
    u"OnlyWhenAboutToDie", u"OnlyWhenDebrisWithinRange", u"NoEnemyShipsInGravityWell", u"OnlyIfOwnTitan",
};
static_assert(sizeof(kAIUseTimeNames) / sizeof(kAIUseTimeNames[0]) == AIUseTime::Count);

// Same order as AIUseTargetCondition; a new condition needs its name at the matching position
// here.
const Char* const kAIUseTargetConditionNames[] = {
    u"Any", u"HullDamageExceedsAmount", u"ShieldDamageExceedsAmount", u"IsDifferentRoleType",
    u"IsNotAbilityDisabled", u"IsNotWeaponDisabled", u"HasAbilityInCooldown", u"IsCapitalShipOrStarbase",
    u"IsCapitalShipOrStarbaseOrTitan", u"AntimatterExceedsAmount", u"HasNoWeapons", u"IsBoarded", u"HasBuff",
};
static_assert(sizeof(kAIUseTargetConditionNames) / sizeof(kAIUseTargetConditionNames[0]) == AIUseTargetCondition::Count);

// Same order as UseCostType. A new cost type also needs a case in Transfer, or its use ends in the
// assertion of the default branch there.
const Char* const kUseCostTypeNames[] = {
    u"AntiMatter", u"AntiMatterAndNotBeAtStar", u"HullAndAntimatter", u"None", u"Passive", u"Resources",
    u"ResourcesAndMustHaveTitan", u"ResourcesAndMustHaveCapitalCrew", u"ResourcesAndMustHaveShipSlots",
};
static_assert(sizeof(kUseCostTypeNames) / sizeof(kUseCostTypeNames[0]) == UseCostType::Count);

// Same order as IAbilityDef::LevelSourceType. Its Invalid value of -1 has no entry, as in the
// other tables.
const Char* const kIAbilityDefLevelSourceTypeNames[] = {
    u"Intrinsic", u"FixedLevel0", u"ResearchWithBase", u"ResearchWithoutBase", u"ResearchStartsAt0",
    u"ResearchFloatModifierValue", u"StarBaseUpgradeLevel", u"TitanUpgradeLevel",
};
static_assert(sizeof(kIAbilityDefLevelSourceTypeNames) / sizeof(kIAbilityDefLevelSourceTypeNames[0]) == IAbilityDef::LevelSourceType::Count);
}  // namespace

// Each enum pairs its lookup function with its count and type name in kNames, which is what
// io.Enum receives to match values with their names.
const Char* AIUseTime::ToString(int value) { return ZV_ENUM_NAME(kAIUseTimeNames, value); }
const EnumNames AIUseTime::kNames = {&AIUseTime::ToString, AIUseTime::Count, "AIUseTime"};

const Char* AIUseTargetCondition::ToString(int value) { return ZV_ENUM_NAME(kAIUseTargetConditionNames, value); }
const EnumNames AIUseTargetCondition::kNames = {&AIUseTargetCondition::ToString, AIUseTargetCondition::Count, "AIUseTargetCondition"};

const Char* UseCostType::ToString(int value) { return ZV_ENUM_NAME(kUseCostTypeNames, value); }
const EnumNames UseCostType::kNames = {&UseCostType::ToString, UseCostType::Count, "UseCostType"};

const Char* IAbilityDef::LevelSourceType::ToString(int value) { return ZV_ENUM_NAME(kIAbilityDefLevelSourceTypeNames, value); }
const EnumNames IAbilityDef::LevelSourceType::kNames = {&IAbilityDef::LevelSourceType::ToString, IAbilityDef::LevelSourceType::Count, "IAbilityDef::LevelSourceType"};
// Runs for both directions, with io deciding whether a field is filled or written. A key skipped
// by a switch leaves its field untouched, so on a freshly made definition it keeps its default.
template <class Io>
void IAbilityDef::Transfer(Io& io) {
    TransferInPlace(io, m_buffApplyAction);
    io.Bool(u"needsToFaceTarget", needsToFaceTarget);
    io.Bool(u"canCollideWithTarget", canCollideWithTarget);
    io.Bool(u"moveThruTarget", moveThruTarget);
    io.Bool(u"isUltimateAbility", isUltimateAbility);
    io.Int(u"maxNumLevels", maxNumLevels);

    io.Enum(u"levelSourceType", m_levelSourceType, LevelSourceType::kNames);
    // The selector has to be transferred first, since on reading its new value decides which keys
    // come next. ResearchWithBase has two subjects, ResearchWithoutBase only the improving one,
    // and FixedLevel0 has no key and ends in the default branch.
    switch (m_levelSourceType) {
        case LevelSourceType::ResearchWithBase:
            io.SingleLine(u"baseSourceResearchSubject", m_baseSourceResearchSubject);
            io.SingleLine(u"improveSourceResearchSubject", improveSourceResearchSubject);
            break;
        case LevelSourceType::ResearchWithoutBase:
        case LevelSourceType::ResearchStartsAt0:
            io.SingleLine(u"improveSourceResearchSubject", improveSourceResearchSubject);
            break;
        case LevelSourceType::ResearchFloatModifierValue:
            io.Enum(u"sourceResearchFloatModifierType", sourceResearchFloatModifierType,
                    ResearchFloatModifierType::kNames);
            break;
        case LevelSourceType::Intrinsic:
            io.Object(u"minExperienceLevelRequired", m_minExperienceLevelRequired);
            break;
        case LevelSourceType::StarBaseUpgradeLevel:
            io.Enum(u"sourcePropertyType", starBaseSourcePropertyType, StarBaseUpgradePropertyType::kNames);
            break;
        case LevelSourceType::TitanUpgradeLevel:
            // The same key as the starbase form, with another enumeration.
            io.Enum(u"sourcePropertyType", titanSourcePropertyType, TitanUpgradePropertyType::kNames);
            break;
        default:
            break;
    }

    io.Enum(u"aiUseTime", m_aiUseTime, AIUseTime::kNames);
    // Only conditions with a parameter have a case; the others add no key. The two hull damage
    // conditions share one table, and the three target count conditions share another.
    switch (m_aiUseTime) {
        case AIUseTime::OnlyWhenMovingThresholdDistance:
            io.Float(u"thresholdDistance", thresholdDistance);
            break;
        case AIUseTime::OnlyWhenHullDamageExceeds:
        case AIUseTime::OnlyWhenManyTargetsHaveHullDamage:
            io.Object(u"onlyAutoCastWhenTotalHullDamageExceedsAmount", onlyAutoCastWhenTotalHullDamageExceedsAmount);
            break;
        case AIUseTime::OnlyWhenManyTargetsInCombatDoNotHaveBuff:
            io.Object(u"onlyAutoCastWhenTargetCountExceedsAmount", onlyAutoCastWhenTargetCountExceedsAmount);
            // The key "buffType" can appear a second time under the target condition below. The
            // two go to separate fields, so an ability may wait for one buff and pick targets by
            // another.
            io.SingleLine(u"buffType", useTimeBuffType);
            break;
        case AIUseTime::OnlyWhenManyTargetsInRange:
            io.Object(u"onlyAutoCastWhenTargetCountExceedsAmount", onlyAutoCastWhenTargetCountExceedsAmount);
            break;
        case AIUseTime::OnlyWhenManyTargetsInRangeOfBank:
            io.Object(u"onlyAutoCastWhenTargetCountExceedsAmount", onlyAutoCastWhenTargetCountExceedsAmount);
            io.Enum(u"onlyAutoCastWhenTargetsInBank", onlyAutoCastWhenTargetsInBank, WeaponBank::kNames);
            break;
        case AIUseTime::OnlyWhenDebrisWithinRange:
            io.Float(u"onlyAutoCastWhenDebrisWithinRange", onlyAutoCastWhenDebrisWithinRange);
            break;
        default:
            break;
    }

    io.Enum(u"aiUseTargetCondition", aiUseTargetCondition, AIUseTargetCondition::kNames);
    // Each threshold has its own table here, separate from the use time's total hull damage, so
    // both kinds of limit can be set in one definition.
    switch (aiUseTargetCondition) {
        case AIUseTargetCondition::HullDamageExceedsAmount:
            io.Object(u"onlyAutoCastWhenTargetHullDamageExceedsAmount", onlyAutoCastWhenTargetHullDamageExceedsAmount);
            break;
        case AIUseTargetCondition::ShieldDamageExceedsAmount:
            io.Object(u"onlyAutoCastWhenTargetShieldDamageExceedsAmount",
                      onlyAutoCastWhenTargetShieldDamageExceedsAmount);
            break;
        case AIUseTargetCondition::AntimatterExceedsAmount:
            io.Object(u"onlyAutoCastWhenTargetAntimatterExceedsAmount", onlyAutoCastWhenTargetAntimatterExceedsAmount);
            break;
        case AIUseTargetCondition::HasBuff:
            io.SingleLine(u"buffType", targetConditionBuffType);
            break;
        default:
            break;
    }

    // These five keys are present whatever the selectors say, even when auto-cast is not
    // available; Validate later checks the flags against the selectors.
    io.Bool(u"isAutoCastAvailable", m_isAutoCastAvailable);
    io.Bool(u"isAutoCastOnByDefault", m_isAutoCastOnByDefault);
    io.Bool(u"pickRandomPlanetToExploreForAutoCastTarget", pickRandomPlanetToExploreForAutoCastTarget);
    io.Bool(u"ignoreNonCombatShipsForAutoCastTarget", ignoreNonCombatShipsForAutoCastTarget);
    io.Float(u"onlyAutoCastWhenDamageTakenExceedsPerc", onlyAutoCastWhenDamageTakenExceedsPerc);

    io.Enum(u"useCostType", useCostType, UseCostType::kNames);
    // Stays true for None, which costs nothing but still has a cooldown. Passive clears it, as
    // does an unknown cost type after its assertion.
    bool hasCooldown = true;
    switch (useCostType) {
        case UseCostType::AntiMatter:
        case UseCostType::AntiMatterAndNotBeAtStar:
            io.Object(u"antiMatterCost", antiMatterCost);
            break;
        case UseCostType::HullAndAntimatter:
            io.Object(u"hullCost", hullCost);
            io.Object(u"antiMatterCost", antiMatterCost);
            break;
        case UseCostType::None:
            break;
        case UseCostType::Resources:
        case UseCostType::ResourcesAndMustHaveTitan:
            TransferResourceCosts(io);
            break;
        // Adds two slot tables after the resource costs, the general one first.
        // ResourcesAndMustHaveShipSlots has just the general one.
        case UseCostType::ResourcesAndMustHaveCapitalCrew:
            TransferResourceCosts(io);
            io.Object(u"requiredShipSlots", requiredShipSlots);
            io.Object(u"requiredCapitalShipSlots", requiredCapitalShipSlots);
            break;
        case UseCostType::ResourcesAndMustHaveShipSlots:
            TransferResourceCosts(io);
            io.Object(u"requiredShipSlots", requiredShipSlots);
            break;
        case UseCostType::Passive:
            hasCooldown = false;
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            hasCooldown = false;
            break;
    }
    // The acknowledgement sound depends on the same flag as the cooldown, so a passive ability has
    // neither key.
    if (hasCooldown) {
        io.Object(u"cooldownTime", cooldownTime);
        io.Enum(u"orderAcknowledgementType", orderAcknowledgementType, UnitSoundType::kNames);
    }

    // The last keys of the ability part. AbilityDef continues with the HUD definition in the same
    // archive, so a key added after these comes before the HUD's.
    io.Object(u"researchPrerequisites", m_researchPrerequisites);
    io.String(u"nameStringID", nameStringID);
    io.String(u"descStringID", descStringID);
}

// The template's body is visible only in this source file, so code elsewhere can link against just
// these two forms. Another io type needs its own line here.
template void IAbilityDef::Transfer(ArchiveReader&);
template void IAbilityDef::Transfer(ArchiveWriter&);

// The choice is made at compile time, so each direction contains only its own branch. A definition
// read from an older archive is written back as three tables.
template <class Io>
void IAbilityDef::TransferResourceCosts(Io& io) {
    if constexpr (Io::Reading) {
        ReadResourceCosts(io.GetArchive());
    } else {
        // The current form: always the three tables.
        io.Object(u"creditCost", creditCost);
        io.Object(u"metalCost", metalCost);
        io.Object(u"crystalCost", crystalCost);
    }
}

// The archive's version picks the layout: version 192 is read as one price, version 193 as three
// tables.
void IAbilityDef::ReadResourceCosts(Archive& archive) {
    if (archive.GetVersion() >= kResourceCostTablesVersion) {
        archive.ReadObject(u"creditCost", creditCost);
        archive.ReadObject(u"metalCost", metalCost);
        archive.ReadObject(u"crystalCost", crystalCost);
    } else {
        // The old price did not vary by level. With 400 credits, 100 metal and 50 crystal,
        // GetResourceCost gives exactly that price at every level of the tables.
        Price price;
        archive.ReadObject(u"resourceCost", price);
        creditCost.SetAll(price.credits);
        metalCost.SetAll(price.metal);
        crystalCost.SetAll(price.crystal);
    }
}

// Validation has to wait for the whole read, because its rules compare keys far apart: the base
// research subject comes early and the prerequisites near the end. Writing does not validate.
void IAbilityDef::ReadContents(Archive& archive) {
    TransferRead(*this, archive);
    Validate();
}

void IAbilityDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// Checks rules that span several fields, which Transfer cannot judge while keys are still
// arriving.
void IAbilityDef::Validate() const {
    ZV_ASSERT_MSG(m_buffApplyAction.instantActionTriggerType == InstantActionTriggerType::AlwaysPerform,
                  u"m_buffApplyAction.instantActionTriggerType == InstantActionTriggerType::AlwaysPerform");
    // Facing or moving through a target makes sense only with one target, which the ability's own
    // action must then ask for.
    if (needsToFaceTarget || moveThruTarget) ZV_ASSERT_MSG(NeedsSingleTarget(), u"NeedsSingleTarget()");
    // Past the table's four levels the bounds assertion is reported once; a huge level count
    // from a file does not make this loop run on.
    const int levels = std::min(maxNumLevels, BuffLevelFloatTable::kLevelCount + 1);
    // Each level is compared with the one before, and equal values pass. With three levels, 2, 4,
    // 4 is accepted and 2, 4, 3 is reported at i = 2; with one level or none nothing is compared.
    // The check runs for every level source, though Intrinsic is the only one that transfers this
    // table.
    for (int i = 1; i < levels; ++i) {
        ZV_ASSERT_MSG(m_minExperienceLevelRequired.GetValue(i - 1) <= m_minExperienceLevelRequired.GetValue(i),
                      u"m_minExperienceLevelRequired.GetValueAtLevel(i - 1) <= "
                      u"m_minExperienceLevelRequired.GetValueAtLevel(i)");
    }
    // The subject that grants the base level must also be listed as a prerequisite. Other level
    // sources do not transfer that subject, so they are not checked.
    if (m_levelSourceType == LevelSourceType::ResearchWithBase) {
        ZV_ASSERT_MSG(m_researchPrerequisites.HasSubject(m_baseSourceResearchSubject),
                      u"m_researchPrerequisites.HasSubject(m_baseSourceResearchSubject)");
    }
    // Auto-cast and the two AI selectors go together: when it is available both must be set,
    // otherwise both must be Invalid and the default must be off.
    if (m_isAutoCastAvailable) {
        ZV_ASSERT_MSG(useCostType != UseCostType::Passive, u"useCostType != UseCostType::Passive");
        ZV_ASSERT_MSG(m_aiUseTime != AIUseTime::Invalid, u"m_aiUseTime != AIUseTime::Invalid");
        ZV_ASSERT_MSG(aiUseTargetCondition != AIUseTargetCondition::Invalid,
                      u"aiUseTargetCondition != AIUseTargetCondition::Invalid");
    } else {
        ZV_ASSERT_MSG(m_aiUseTime == AIUseTime::Invalid, u"m_aiUseTime == AIUseTime::Invalid");
        ZV_ASSERT_MSG(aiUseTargetCondition == AIUseTargetCondition::Invalid,
                      u"aiUseTargetCondition == AIUseTargetCondition::Invalid");
        ZV_ASSERT_MSG(!m_isAutoCastOnByDefault, u"!m_isAutoCastOnByDefault");
    }
    // Overlaps with the block above on purpose of the passive rule alone: a passive ability with
    // auto-cast available is reported by both blocks, and then also for each selector that is set.
    if (useCostType == UseCostType::Passive) {
        ZV_ASSERT_MSG(!m_isAutoCastAvailable, u"!m_isAutoCastAvailable");
        ZV_ASSERT_MSG(m_aiUseTime == AIUseTime::Invalid, u"m_aiUseTime == AIUseTime::Invalid");
        ZV_ASSERT_MSG(aiUseTargetCondition == AIUseTargetCondition::Invalid,
                      u"aiUseTargetCondition == AIUseTargetCondition::Invalid");
        ZV_ASSERT_MSG(!m_isAutoCastOnByDefault, u"!m_isAutoCastOnByDefault");
    }
}

// Reads all three tables at the same level, counted from 0. The tables are transferred only for
// the cost types that use resources, so for the others they keep what they held before.
Price IAbilityDef::GetResourceCost(int level) const {
    return Price(creditCost.GetValue(level), metalCost.GetValue(level), crystalCost.GetValue(level));
}

}  // namespace Zorv
