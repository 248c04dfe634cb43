// Ability definitions: the instant action an ability performs when used, how its level is
// found, when the computer player and auto-cast use it, what a use costs, its cooldown,
// research prerequisites and display strings.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/price.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/research/research_enums.h"

namespace Zorv {

// When the computer player or auto-cast uses an ability.
struct AIUseTime {
    enum Enum : int {
        Invalid = -1,
        NotInCombat = 0,
        OnlyInCombat,
        Anytime,
        HomingMineDeploymentTime,
        OnlyWithNoOrder,
        OnlyWithNoOrderOrAutoAttack,
        OnlyWithNoOrderOrAutoAttackButNotIfTargettingMine,
        OnlyWhenTakingDamage,
        OnlyWhenHullDamageExceeds,
        OnlyWhenBombing,
        OnlyWhenAttackTargetIsInFiringSolutionAndHasAttackOrder,
        OnlyWhenOrbitingEnemyPlanet,
        OnlyWhenOrbitingEnemyOrAlliedPlanet,
        OnlyWhenManyTargetsInCombatDoNotHaveBuff,
        OnlyWhenManyTargetsInRange,
        OnlyWhenManyTargetsInRangeOfBank,
        OnlyWhenManyTargetsHaveShieldDamage,
        OnlyWhenManyTargetsHaveHullDamage,
        OnlyWhenManyTargetsHyperspacingTowardsMyGravityWell,
        OnlyWhenMovingThresholdDistance,
        OnlyWhenOrbitingHomeworld,
        OnlyWhenEnemyFleetWillPrevail,
        OnlyWhenDisabled,
        OnlyWhenAboutToDie,
        OnlyWhenDebrisWithinRange,
        NoEnemyShipsInGravityWell,
        OnlyIfOwnTitan,
        Count
    };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Which targets qualify for the computer player's use.
struct AIUseTargetCondition {
    enum Enum : int {
        Invalid = -1,
        Any = 0,
        HullDamageExceedsAmount,
        ShieldDamageExceedsAmount,
        IsDifferentRoleType,
        IsNotAbilityDisabled,
        IsNotWeaponDisabled,
        HasAbilityInCooldown,
        IsCapitalShipOrStarbase,
        IsCapitalShipOrStarbaseOrTitan,
        AntimatterExceedsAmount,
        HasNoWeapons,
        IsBoarded,
        HasBuff,
        Count
    };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// How a use is paid.
struct UseCostType {
    enum Enum : int {
        Invalid = -1,
        AntiMatter = 0,
        AntiMatterAndNotBeAtStar,
        HullAndAntimatter,
        None,
        Passive,
        Resources,
        ResourcesAndMustHaveTitan,
        ResourcesAndMustHaveCapitalCrew,
        ResourcesAndMustHaveShipSlots,
        Count
    };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IAbilityDef {
public:
    // Where the current level of an ability comes from.
    struct LevelSourceType {
        enum Enum : int {
            Invalid = -1,
            Intrinsic = 0,
            FixedLevel0,
            ResearchWithBase,
            ResearchWithoutBase,
            ResearchStartsAt0,
            ResearchFloatModifierValue,
            StarBaseUpgradeLevel,
            TitanUpgradeLevel,
            Count
        };
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };

    // The archive version from which the resource cost is three level tables.
    static constexpr int kResourceCostTablesVersion = 193;

    // Every key in file order, each under its condition, then the validation.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    template <class Io>
    void Transfer(Io& io);

    // The three resource tables, or from an older archive the single "resourceCost" price
    // copied into all four levels.
    void ReadResourceCosts(Archive& archive);
    // Reports each broken rule as an assertion; changes nothing.
    void Validate() const;
    // creditCost, metalCost and crystalCost at the level (0 for a negative level).
    Price GetResourceCost(int level) const;
    bool NeedsSingleTarget() const { return m_buffApplyAction.NeedsSingleTarget(); }

    // The range table, or the target filter, of the first qualifying action of a depth-first
    // walk over the action and the buffs it applies (each buff's instant actions, then its
    // periodic actions' actions), at most three levels deep. Callers pass found = false, the
    // ability's own action and depth 0, and read the result only once found is set.
    static void FindActionRange(bool& found, BuffLevelFloatTable& result, const BuffInstantAction& action, int depth);
    static void FindActionTargetFilter(bool& found, TargetFilter& result, const BuffInstantAction& action, int depth);

    BuffInstantAction m_buffApplyAction;
    bool needsToFaceTarget = false;
    bool canCollideWithTarget = true;
    bool moveThruTarget = false;
    bool isUltimateAbility = false;
    int maxNumLevels = 0;
    LevelSourceType::Enum m_levelSourceType = LevelSourceType::Invalid;
    EntityDefName m_baseSourceResearchSubject;
    EntityDefName improveSourceResearchSubject;
    BuffLevelFloatTable m_minExperienceLevelRequired;
    StarBaseUpgradePropertyType::Enum starBaseSourcePropertyType = StarBaseUpgradePropertyType::Invalid;
    TitanUpgradePropertyType::Enum titanSourcePropertyType = TitanUpgradePropertyType::Invalid;
    ResearchFloatModifierType::Enum sourceResearchFloatModifierType = ResearchFloatModifierType::Invalid;
    AIUseTime::Enum m_aiUseTime = AIUseTime::Invalid;
    BuffLevelFloatTable onlyAutoCastWhenTotalHullDamageExceedsAmount;
    AIUseTargetCondition::Enum aiUseTargetCondition = AIUseTargetCondition::Invalid;
    bool m_isAutoCastAvailable = false;
    bool m_isAutoCastOnByDefault = false;
    bool pickRandomPlanetToExploreForAutoCastTarget = false;
    bool ignoreNonCombatShipsForAutoCastTarget = true;
    float onlyAutoCastWhenDamageTakenExceedsPerc = 0.0f;
    float thresholdDistance = 0.0f;
    EntityDefName useTimeBuffType;
    EntityDefName targetConditionBuffType;
    BuffLevelFloatTable onlyAutoCastWhenTargetCountExceedsAmount;
    WeaponBank::Enum onlyAutoCastWhenTargetsInBank = WeaponBank::Invalid;
    BuffLevelFloatTable onlyAutoCastWhenTargetHullDamageExceedsAmount;
    BuffLevelFloatTable onlyAutoCastWhenTargetShieldDamageExceedsAmount;
    BuffLevelFloatTable onlyAutoCastWhenTargetAntimatterExceedsAmount;
    float onlyAutoCastWhenDebrisWithinRange = 0.0f;
    UseCostType::Enum useCostType = UseCostType::Invalid;
    BuffLevelFloatTable antiMatterCost;
    BuffLevelFloatTable hullCost;
    BuffLevelFloatTable requiredShipSlots;
    BuffLevelFloatTable requiredCapitalShipSlots;
    BuffLevelFloatTable creditCost;
    BuffLevelFloatTable metalCost;
    BuffLevelFloatTable crystalCost;
    BuffLevelFloatTable cooldownTime;
    UnitSoundType::Enum orderAcknowledgementType = UnitSoundType::Invalid;
    ResearchPrerequisites m_researchPrerequisites;
    FixedString<256> nameStringID;
    FixedString<256> descStringID;

private:
    template <class Io>
    void TransferResourceCosts(Io& io);
};

class AbilityDef : public EntityDef {
public:
    AbilityDef() = default;

    // The IAbilityDef's keys, then the HUD definition's, at the same level.
    void ReadContents(Archive& archive) override {
        abilityDef.ReadContents(archive);
        hudDef.ReadContents(archive);
    }
    void WriteContents(Archive& archive) override {
        abilityDef.WriteContents(archive);
        hudDef.WriteContents(archive);
    }

    IAbilityDef abilityDef;
    IHUDDefinition hudDef;
};

}  // namespace Zorv
