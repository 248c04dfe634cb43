// The buff system's enumerations, stored in files by name ("Invalid" is -1; the misspellings
// of the names are part of the format), and the two classifications of the instant-action kinds.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

// What an instant action does. The enum sits inside a struct so that names such as Invalid, Count
// and DoDamage can recur in other enumerations without clashing, while its values still convert to
// int for the functions that take one. A new kind needs an enumerator before Count, its string at
// the same position in the name table, and a case in the two classification switches if the
// defaults, SelfTarget and no range, do not fit.
struct BuffInstantActionType {
    enum Enum : int {
        // Lies outside 0..Count-1, so it never indexes the name table.
        Invalid = -1,
        // Fixed at 0 because the values double as indices into the name table; those that follow
        // count up by one without gaps.
        ApplyBuffToSelf = 0,
        ApplyBuffToSelfWithFilter,
        ApplyBuffToSelfOnWeaponFired,
        ApplyOrRemoveBuffToSelf,
        ApplyArbitraryTargettedBuffToSelf,
        ApplyTargettedBuffToSelf,
        // SingleTarget like ApplyTargettedBuffToSelf above, but BuffInstantActionHasRange is false
        // for this kind and true for that one.
        ApplyTargettedBuffToSelfNoRange,
        ApplyTargettedBuffToSelfNoFilterNoRange,
        ApplyBuffToTarget,
        ApplyBuffToTargetWithEntryVehicles,
        ApplyBuffToTargetWithTravel,
        ApplyBuffToTargetWithTravelNoFilterNoRange,
        ApplyBuffToTargetNoRange,
        ApplyBuffToTargetNoFilterNoRange,
        // Classed as SelfTarget, unlike ApplyBuffToTarget.
        ApplyBuffToTargetOnWeaponFired,
        ApplyBuffToTargetsAtOrbitBody,
        ApplyBuffToTargetsAtAdjacentOrbitBodies,
        ApplyBuffToTargetsInColumn,
        ApplyBuffToTargetsInDirectionalCone,
        ApplyBuffToTargetsInDirectionalConeWithTravel,
        ApplyBuffToTargetsInRadius,
        ApplyBuffToTargetsInRadiusWithTravel,
        ApplyBuffToTargetsInRadiusWithChainTravel,
        // SingleTarget with a range, whereas the three InRadius kinds before it are
        // TargetsInRadius without one.
        ApplyBuffToTargetsInRadiusOfTargetWithTravel,
        ApplyBuffToTargetsLinked,
        ApplyBuffToFirstSpawnerNoFilterNoRange,
        ApplyBuffToLastSpawnerNoFilterNoRange,
        ApplyBuffToLastSpawnerWithTravelNoFilterNoRange,
        ApplyBuffToLocalOrbitBody,
        ApplyBuffToLocalOrbitBodyWithTravel,
        ApplyBuffToLocalOrbitBodiesWithinDistance,
        ApplyBuffToIncomingHyperspacers,
        ApplyBuffToAllFirstSpawnerShipsAndStructures,
        ApplyImpulseFromSpawner,
        ApplyForceFromSpawner,
        AddPopulationToPlanet,
        AttractDebris,
        ApplyImpulseInSpawnerDirection,
        ChangePlayerIndexToFirstSpawner,
        ChangePlayerIndexToCreator,
        ChangePlayerIndexToPriorMinorFaction,
        // This and RuinPlanet are SingleTarget with a range; the other planet kinds, such as
        // AddPopulationToPlanet and DoDamageToPlanet, are SelfTarget.
        ColonizePlanet,
        RuinPlanet,
        ConvertDamageToAntiMatter,
        ConvertNearbyDebrisToHull,
        // ArbitraryTarget without a range; the other Convert kinds are SelfTarget.
        ConvertSquadMembersToMines,
        ConvertFrigateToResources,
        CreateClonedFrigate,
        CreateFrigate,
        // SingleTarget, while CreateFrigateAtArbitraryTarget is ArbitraryTarget and plain
        // CreateFrigate SelfTarget. The first two have a range.
        CreateFrigateAtTarget,
        CreateFrigateAtArbitraryTarget,
        CreatePlanetModule,
        // ArbitraryTarget, as is CreateStarBase; CreateSquad between them is SelfTarget.
        CreateSpaceMine,
        CreateSquad,
        CreateStarBase,
        CreateIllusionFighters,
        CreateCannonShell,
        DoDamage,
        DoDamagePercOfCurrentHull,
        DoDamagePerEntityInRadius,
        DoDamagePerFirstSpawnerHull,
        DoDamagePerLastSpawnerHull,
        DoDamagePerLastSpawnerPopulation,
        DoDamageToPlanet,
        DoAllegianceChangeToPlanet,
        DoInterrupt,
        DoInterruptUltimate,
        ForceAttackFirstSpawner,
        ForceAttackersToRepickAttackTarget,
        GainHullEqualToTarget,
        GainShieldEqualToTarget,
        GainAntimatterEqualToTarget,
        IncreaseOwnerAbilityLevel,
        InitializeRandomMotion,
        InitializeMovementTowardLastSpawner,
        MakeDead,
        PropagateWeaponDamageReceivedToTargetsInRadius,
        RecordDamage,
        ClearRecordedDamage,
        RemoveBuffOfType,
        RemoveAntiMatter,
        RemoveAntiMatterPerc,
        MatchTargetVelocity,
        RemovePlanetPopulation,
        ResetPhysicsState,
        RestoreAntiMatter,
        RestoreAntiMatterPerc,
        RestoreHullPoints,
        RestoreHullPointsPerc,
        RestoreHullPointsPercOfFirstSpawnerMaxHull,
        RestoreShieldPoints,
        RestoreShieldPointsPerc,
        GiveExperience,
        RetaliateBounty,
        RetaliateDamage,
        ResurrectCapitalShip,
        SetTauntTargetToLastSpawner,
        StealAntiMatterForFirstSpawner,
        StealResources,
        Explore,
        PlayAttachedEffect,
        PlayPersistantAttachedEffect,
        // The only Play kind that is not SelfTarget: it is SingleTarget, without a range.
        PlayPersistantBeamEffect,
        PlayDetachedEffectsInRadius,
        SpawnShipsAtPlanet,
        SpawnShipsAtPlanetWithTarget,
        SpawnShipsAtPlanetWithRandomTarget,
        SpawnShipsAtTitan,
        SpawnResourceExtractors,
        // The three teleport kinds fall into three classes: this one is ArbitraryTarget,
        // TeleportTowardsMoveTarget SelfTarget and TeleportTowardsTarget SingleTarget. None has a
        // range.
        TeleportTowardsArbitraryTarget,
        TeleportTowardsMoveTarget,
        TeleportTowardsTarget,
        TiltUpVectorInTargetDirection,
        ApplyRelationshipModifierToOwnerOfPlanetInCurrentGravityWell,
        GiveCreditsToPlayer,
        GiveResourceToPlayer,
        DoScuttle,
        ChangePlayerIndexToNeutral,
        // The number of real kinds, 118, with Invalid left out. It must stay last: an enumerator
        // placed after it would not be counted, and the length check on the name table would not
        // cover it.
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    // Handed to the archive with a field of this type, as BuffEntityModifier::Transfer does for
    // its own enumeration, so that the field is stored by name. Storing names keeps files
    // independent of the numbers, which change when an enumerator is inserted in the middle.
    static const EnumNames kNames;
};

// Three values, with Flat as 0. Memory cleared to zero would therefore read as Flat and not as
// Invalid, so an unset field has to be given Invalid explicitly.
struct BuffAmountScalarType {
    enum Enum : int {
        Invalid = -1,
        Flat = 0,
        PerOwnerShipSlot,
        PerOwnerPlanetPopulation,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Separate from BuffInstantActionType even where names coincide: DoDamageToPlanet is 1 here and 63
// there. Since both convert to int, passing one of these to GetBuffInstantActionTargetting
// compiles but classifies an unrelated kind.
struct BuffOverTimeActionType {
    enum Enum : int {
        Invalid = -1,
        DoDamage = 0,
        DoDamageToPlanet,
        DoPercOfMaxDamageToPlanet,
        DoDamageToTarget,
        DoModuleConstruction,
        DrainAntiMatter,
        DrainAntiMatterAndDoDamage,
        EarnCredits,
        EarnResources,
        RestoreAntiMatter,
        RestoreShields,
        RestoreHull,
        Magnetize,
        StealPlanetProduction,
        StealPopulationFromAdjacentPlanets,
        RestoreAllegiance,
        RestorePlanetHealth,
        DoDamageAndGiveResourceCostPerc,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Says which quantity a BuffEntityModifier changes; the size of the change is in the level table
// stored beside it.
struct BuffEntityModifierType {
    enum Enum : int {
        // What a default-constructed BuffEntityModifier holds until its type is read, so code that
        // uses the type as an array index must rule it out first.
        Invalid = -1,
        AbilityCooldownRate = 0,
        AntimatterCostOfNonUltimates,
        AntimatterRestoreRate,
        AntimatterRestoration,
        AntiModuleDamageAsDamageDealer,
        ArmorAsDamageDealer,
        ArmorAsDamageTarget,
        BonusMaxSquads,
        ChanceToChangeAttackerTargetAsDamageTarget,
        ChanceToHitAsDamageDealer,
        ChanceToHitAsDamageTarget,
        ChanceToIgnoreShieldsAsDamageDealer,
        ChanceToIgnoreShieldsAsDamageTarget,
        ChanceToBeNotOptimallyTargetted,
        CultureRepelRateAdditive,
        CultureRepelRateScalar,
        CultureSpread,
        CultureSpreadModifier,
        CultureSpreadRateForOwner,
        DamageAsDamageDealer,
        DamageAsDamageTarget,
        DamageAsDamageTargetFromForward,
        DamageSharing,
        EnergyDamageAsDamageDealer,
        EnergyDamageAsDamageTarget,
        EnergyWeaponCooldown,
        FightersPerSquadron,
        GravityWellRangeForHyperspace,
        HullPointRestoreRate,
        HullPointRestoration,
        HyperspaceChargeUpRate,
        HyperspaceSpeed,
        AngularThrust,
        LinearMaxSpeed,
        LinearThrust,
        MaxHullPoints,
        MaxShieldPoints,
        PhysicalDamageAsDamageDealer,
        PhysicalDamageAsDamageTarget,
        PhysicalWeaponCooldown,
        PlanetBombingCooldown,
        PlanetBombingDamageAbsorption,
        PlanetBombingDamageAsDamageDealer,
        PlanetHealthMaxAdjustment,
        PlanetMaxPopulation,
        PlanetModuleBuildTime,
        PlanetPopulationGrowthRate,
        PlanetProductionStolen,
        PlanetResourceOutput,
        PlanetTaxRate,
        PlanetUpgradeCost,
        PlanetUpgradeBuildRateAdjustment,
        PropagateWeaponDamagePerc,
        ResourceExtractionRate,
        ShieldMitigation,
        ShieldPointRestoreRate,
        ShieldPointRestoration,
        ShipBuildTime,
        RefineryIncome,
        TradeIncome,
        UnderConstructionRate,
        WeaponCooldown,
        WeaponRange,
        EnemyCultureSpread,
        // An array with one slot for each modifier type needs this many elements, 64, with valid
        // indices 0 to 63.
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// There are 39 flags, so a set holding one bit for each value needs more than 32 bits.
struct BuffEntityBoolModifierType {
    enum Enum : int {
        Invalid = -1,
        ActivelyBeingConstructed = 0,
        Boarded,
        CanBeCaptured,
        CannotBeColonized,
        CannotBeDamaged,
        CancelCannotBeDamaged,
        CannotBeScuttled,
        DetectIncomingHyperspacingEntities,
        DisableAbilities,
        DisableAbilitiesUltimate,
        DisableConstruction,
        DisableFighterLaunch,
        DisableModuleFunctionality,
        DisablePhaseJump,
        DisableLinearEngines,
        DisableAngularEngines,
        DisableRegeneration,
        DisableWeapons,
        DisableWeaponsUltimate,
        ForceIsDamagedOverlayInHyperspace,
        HasDestabilizedHyperspaceEffect,
        HasShieldMeshEffect,
        HasTauntTarget,
        IsInvisible,
        ImmuneToNonUltimateDisable,
        IsFlagship,
        IsIllusionShip,
        IsResourceFocusActive,
        InstantBuildFighters,
        IsPhaseGateEndPoint,
        JumpBlockerImmune,
        PhaseDodge,
        // Value 32, the first that does not fit a 32-bit mask; a shift by it needs a 64-bit
        // operand.
        PhaseOut,
        CancelPhaseOut,
        ProxySensor,
        ApplyProxySensor,
        WeaponsDealNoDamage,
        NextAbilityAmplified,
        PreventDeath,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// 29 conditions, 0 to 28. The names alone tell apart whose state is meant, so the Owner, Target,
// FirstSpawner and LastSpawner variants are distinct values and not one condition with a
// parameter.
struct BuffFinishConditionType {
    enum Enum : int {
        Invalid = -1,
        AbilityUsed = 0,
        AllOnDelayInstantActionsDone,
        AnyOnConditionInstantActionDone,
        AnyInstantActionWithTriggerTypeDone,
        AllPeriodicActionsDone,
        AntiMatterDepleted,
        TimeElapsed,
        DamageTaken,
        EnterHyperspace,
        ExitHyperspace,
        OutOfRange,
        NoTarget,
        FightersKilled,
        FirstSpawnerNoLongerHasBuff,
        LastSpawnerNoLongerHasBuff,
        LastSpawnerInHyperspace,
        OwnerNoLongerHasBuff,
        OwnerChanged,
        OwnerIsFriendlyToFirstSpawner,
        OwnerHullAbovePerc,
        ResearchNotMet,
        ShieldFailure,
        TargetIsConstructed,
        TargetNoLongerActivelyBeingConstructed,
        TargetConstructionCannotBeUpdated,
        TargetNoLongerHasBuff,
        TargetOwnerIsNeutral,
        TargetOwnerIsFriendly,
        TargetOwnerIsHostile,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// OnCondition (6) is a single trigger here; the conditions themselves are listed in
// InstantActionConditionType.
struct InstantActionTriggerType {
    enum Enum : int {
        Invalid = -1,
        OnAbilityUsed = 0,
        OnColonizeAbilityUsed,
        OnChance,
        OnDamageTaken,
        OnDelay,
        OnOwnerDeath,
        OnCondition,
        OnBuffFinish,
        OnHyperspaceEnter,
        OnHyperspaceExit,
        OnWeaponFired,
        AlwaysPerform,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Opposites are enumerators of their own and not a negated flag: IfOwnerHasBuff is 0 and
// IfOwnerDoesNotHaveBuff 1, and the destabilization pair is 10 and 11. Not every condition has its
// opposite; IfTargetIsNotMinorFactionOwned (14) stands alone, so the reverse test would need a new
// enumerator and string.
struct InstantActionConditionType {
    enum Enum : int {
        Invalid = -1,
        IfOwnerHasBuff = 0,
        IfOwnerDoesNotHaveBuff,
        IfFirstSpawnerHasBuff,
        IfFirstSpawnerDoesNotHaveBuff,
        IfOwnerIsAboutToDie,
        IfOwnerHasHullLessThanPerc,
        IfOwnerHasHullGreaterThan,
        IfFirstSpawnerHasHullGreaterThan,
        IfOwnerHasAntimatterGreaterThan,
        IfFirstSpawnerHasAntimatterGreaterThan,
        IfOwnerHasDestabilizationProtection,
        IfOwnerDoesNotHaveDestabilizationProtection,
        IfOwnerIsFirstPlayerOwnedStarbaseAtOrbitbody,
        IfOwnerIsNotFirstPlayerOwnedStarbaseAtOrbitbody,
        IfTargetIsNotMinorFactionOwned,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Two real choices plus Invalid, so this cannot be treated as a bool: -1 would convert to true,
// the same as PrioritizeNewBuffs.
struct OnReapplyDuplicateType {
    enum Enum : int {
        Invalid = -1,
        PrioritizeOldBuffs = 0,
        PrioritizeNewBuffs,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// ForAllPlayers is 0 and PerPlayer 1; as above, Invalid is a third state that code has to tell
// apart.
struct BuffStackingLimitType {
    enum Enum : int {
        Invalid = -1,
        ForAllPlayers = 0,
        PerPlayer,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Its first two values match the order of BuffStackingLimitType, but NotExclusive (2) has no
// counterpart there, so the two are not interchangeable.
struct BuffExclusivityForAIType {
    enum Enum : int {
        Invalid = -1,
        ExclusiveForAllPlayers = 0,
        ExclusivePerPlayer,
        NotExclusive,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// Four values, 0 to 3. The two with SpatialRadius in their names, 1 and 3, are not adjacent, so a
// range comparison cannot pick them out.
struct ImpactOffsetType {
    enum Enum : int {
        Invalid = -1,
        Center = 0,
        CenterOffsetBySpatialRadius,
        RandomMesh,
        RandomSpatialRadius,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// The targeting class of an instant-action kind; not stored in files.
struct BuffInstantActionTargetting {
    // Has no Invalid, Count or name table, because it is only ever computed from a kind and each
    // kind yields one of these four. SelfTarget is 0, so a zero-initialized value agrees with what
    // GetBuffInstantActionTargetting returns for an unlisted kind.
    enum Enum : int { SelfTarget = 0, SingleTarget, TargetsInRadius, ArbitraryTarget };
};

// Total over every int: a kind not listed (-1 and values beyond the table included) is SelfTarget.
BuffInstantActionTargetting::Enum GetBuffInstantActionTargetting(int type);
// True exactly for the kinds whose definition carries a range that is tested before use.
bool BuffInstantActionHasRange(int type);

}  // namespace Zorv
