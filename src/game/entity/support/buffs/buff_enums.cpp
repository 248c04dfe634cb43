/*
 * Maps the buff system's enumeration values to the names stored in files, and sorts the
 * instant-action kinds by targeting and range. Each stored enumeration has a private name table, a
 * static_assert tying its length to Count, a ToString that indexes the table, and a kNames
 * descriptor that archive code such as BuffEntityModifier::Transfer passes along with the field. A
 * name's position in its table is its value, so a table and its enum must be edited together and
 * in the same order. The two classification functions at the end use no table; they switch on the
 * value and keep no state.
 */
#include "game/entity/support/buffs/buff_enums.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// Entry i names the enumerator with value i: entry 0 is ApplyBuffToSelf, entry 41 ColonizePlanet,
// entry 117 ChangePlayerIndexToNeutral. The strings are file data, so changing a spelling such as
// Targetted or Persistant here changes the format, whereas renaming an enumerator alone does not.
const Char* const kBuffInstantActionTypeNames[] = {
    u"ApplyBuffToSelf", u"ApplyBuffToSelfWithFilter", u"ApplyBuffToSelfOnWeaponFired",
    u"ApplyOrRemoveBuffToSelf", u"ApplyArbitraryTargettedBuffToSelf", u"ApplyTargettedBuffToSelf",
    u"ApplyTargettedBuffToSelfNoRange", u"ApplyTargettedBuffToSelfNoFilterNoRange", u"ApplyBuffToTarget",
    u"ApplyBuffToTargetWithEntryVehicles", u"ApplyBuffToTargetWithTravel",
    u"ApplyBuffToTargetWithTravelNoFilterNoRange", u"ApplyBuffToTargetNoRange",
    u"ApplyBuffToTargetNoFilterNoRange", u"ApplyBuffToTargetOnWeaponFired", u"ApplyBuffToTargetsAtOrbitBody",
    u"ApplyBuffToTargetsAtAdjacentOrbitBodies", u"ApplyBuffToTargetsInColumn",
    u"ApplyBuffToTargetsInDirectionalCone", u"ApplyBuffToTargetsInDirectionalConeWithTravel",
    u"ApplyBuffToTargetsInRadius", u"ApplyBuffToTargetsInRadiusWithTravel",
    u"ApplyBuffToTargetsInRadiusWithChainTravel", u"ApplyBuffToTargetsInRadiusOfTargetWithTravel",
    u"ApplyBuffToTargetsLinked", u"ApplyBuffToFirstSpawnerNoFilterNoRange",
    u"ApplyBuffToLastSpawnerNoFilterNoRange", u"ApplyBuffToLastSpawnerWithTravelNoFilterNoRange",
    u"ApplyBuffToLocalOrbitBody", u"ApplyBuffToLocalOrbitBodyWithTravel",
    u"ApplyBuffToLocalOrbitBodiesWithinDistance", u"ApplyBuffToIncomingHyperspacers",
    u"ApplyBuffToAllFirstSpawnerShipsAndStructures", u"ApplyImpulseFromSpawner", u"ApplyForceFromSpawner",
    u"AddPopulationToPlanet", u"AttractDebris", u"ApplyImpulseInSpawnerDirection",
    u"ChangePlayerIndexToFirstSpawner", u"ChangePlayerIndexToCreator",
    u"ChangePlayerIndexToPriorMinorFaction", u"ColonizePlanet", u"RuinPlanet", u"ConvertDamageToAntiMatter",
    u"ConvertNearbyDebrisToHull", u"ConvertSquadMembersToMines", u"ConvertFrigateToResources",
    u"CreateClonedFrigate", u"CreateFrigate", u"CreateFrigateAtTarget", u"CreateFrigateAtArbitraryTarget",
    u"CreatePlanetModule", u"CreateSpaceMine", u"CreateSquad", u"CreateStarBase", u"CreateIllusionFighters",
    u"CreateCannonShell", u"DoDamage", u"DoDamagePercOfCurrentHull", u"DoDamagePerEntityInRadius",
    u"DoDamagePerFirstSpawnerHull", u"DoDamagePerLastSpawnerHull", u"DoDamagePerLastSpawnerPopulation",
    u"DoDamageToPlanet", u"DoAllegianceChangeToPlanet", u"DoInterrupt", u"DoInterruptUltimate",
    u"ForceAttackFirstSpawner", u"ForceAttackersToRepickAttackTarget", u"GainHullEqualToTarget",
    u"GainShieldEqualToTarget", u"GainAntimatterEqualToTarget", u"IncreaseOwnerAbilityLevel",
    u"InitializeRandomMotion", u"InitializeMovementTowardLastSpawner", u"MakeDead",
    u"PropagateWeaponDamageReceivedToTargetsInRadius", u"RecordDamage", u"ClearRecordedDamage",
    u"RemoveBuffOfType", u"RemoveAntiMatter", u"RemoveAntiMatterPerc", u"MatchTargetVelocity",
    u"RemovePlanetPopulation", u"ResetPhysicsState", u"RestoreAntiMatter", u"RestoreAntiMatterPerc",
    u"RestoreHullPoints", u"RestoreHullPointsPerc", u"RestoreHullPointsPercOfFirstSpawnerMaxHull",
    u"RestoreShieldPoints", u"RestoreShieldPointsPerc", u"GiveExperience", u"RetaliateBounty",
    u"RetaliateDamage", u"ResurrectCapitalShip", u"SetTauntTargetToLastSpawner",
    u"StealAntiMatterForFirstSpawner", u"StealResources", u"Explore", u"PlayAttachedEffect",
    u"PlayPersistantAttachedEffect", u"PlayPersistantBeamEffect", u"PlayDetachedEffectsInRadius",
    u"SpawnShipsAtPlanet", u"SpawnShipsAtPlanetWithTarget", u"SpawnShipsAtPlanetWithRandomTarget",
    u"SpawnShipsAtTitan", u"SpawnResourceExtractors", u"TeleportTowardsArbitraryTarget",
    u"TeleportTowardsMoveTarget", u"TeleportTowardsTarget", u"TiltUpVectorInTargetDirection",
    u"ApplyRelationshipModifierToOwnerOfPlanetInCurrentGravityWell", u"GiveCreditsToPlayer",
    u"GiveResourceToPlayer", u"DoScuttle", u"ChangePlayerIndexToNeutral",
};
// Compares the number of entries, 118, with Count at compile time. Adding a kind on one side only
// stops the build. Two swapped names keep the count and still pass, so the order has to be
// compared by eye. The same holds for the checks after the other tables.
static_assert(sizeof(kBuffInstantActionTypeNames) / sizeof(kBuffInstantActionTypeNames[0]) == BuffInstantActionType::Count);

// Invalid (-1) has no entry in this or any other table here, which leaves index 0 for the first
// real value, Flat.
const Char* const kBuffAmountScalarTypeNames[] = {
    u"Flat", u"PerOwnerShipSlot", u"PerOwnerPlanetPopulation",
};
static_assert(sizeof(kBuffAmountScalarTypeNames) / sizeof(kBuffAmountScalarTypeNames[0]) == BuffAmountScalarType::Count);

// Some names also occur in the instant-action table under other values: DoDamage is 0 here and 57
// there, RestoreAntiMatter 9 here and 85 there. A name or number therefore has a meaning only
// together with its enumeration, and the two tables cannot share entries.
const Char* const kBuffOverTimeActionTypeNames[] = {
    u"DoDamage", u"DoDamageToPlanet", u"DoPercOfMaxDamageToPlanet", u"DoDamageToTarget",
    u"DoModuleConstruction", u"DrainAntiMatter", u"DrainAntiMatterAndDoDamage", u"EarnCredits",
    u"EarnResources", u"RestoreAntiMatter", u"RestoreShields", u"RestoreHull", u"Magnetize",
    u"StealPlanetProduction", u"StealPopulationFromAdjacentPlanets", u"RestoreAllegiance",
    u"RestorePlanetHealth", u"DoDamageAndGiveResourceCostPerc",
};
static_assert(sizeof(kBuffOverTimeActionTypeNames) / sizeof(kBuffOverTimeActionTypeNames[0]) == BuffOverTimeActionType::Count);

// Entries need not be grouped by subject; only agreement with the enum counts. EnemyCultureSpread
// is the last entry, 63, although the other culture names sit at 14 to 18. Moving it beside them
// would mean moving the enumerator too, which renumbers everything from there on.
const Char* const kBuffEntityModifierTypeNames[] = {
    u"AbilityCooldownRate", u"AntimatterCostOfNonUltimates", u"AntimatterRestoreRate",
    u"AntimatterRestoration", u"AntiModuleDamageAsDamageDealer", u"ArmorAsDamageDealer",
    u"ArmorAsDamageTarget", u"BonusMaxSquads", u"ChanceToChangeAttackerTargetAsDamageTarget",
    u"ChanceToHitAsDamageDealer", u"ChanceToHitAsDamageTarget", u"ChanceToIgnoreShieldsAsDamageDealer",
    u"ChanceToIgnoreShieldsAsDamageTarget", u"ChanceToBeNotOptimallyTargetted", u"CultureRepelRateAdditive",
    u"CultureRepelRateScalar", u"CultureSpread", u"CultureSpreadModifier", u"CultureSpreadRateForOwner",
    u"DamageAsDamageDealer", u"DamageAsDamageTarget", u"DamageAsDamageTargetFromForward", u"DamageSharing",
    u"EnergyDamageAsDamageDealer", u"EnergyDamageAsDamageTarget", u"EnergyWeaponCooldown",
    u"FightersPerSquadron", u"GravityWellRangeForHyperspace", u"HullPointRestoreRate",
    u"HullPointRestoration", u"HyperspaceChargeUpRate", u"HyperspaceSpeed", u"AngularThrust",
    u"LinearMaxSpeed", u"LinearThrust", u"MaxHullPoints", u"MaxShieldPoints", u"PhysicalDamageAsDamageDealer",
    u"PhysicalDamageAsDamageTarget", u"PhysicalWeaponCooldown", u"PlanetBombingCooldown",
    u"PlanetBombingDamageAbsorption", u"PlanetBombingDamageAsDamageDealer", u"PlanetHealthMaxAdjustment",
    u"PlanetMaxPopulation", u"PlanetModuleBuildTime", u"PlanetPopulationGrowthRate",
    u"PlanetProductionStolen", u"PlanetResourceOutput", u"PlanetTaxRate", u"PlanetUpgradeCost",
    u"PlanetUpgradeBuildRateAdjustment", u"PropagateWeaponDamagePerc", u"ResourceExtractionRate",
    u"ShieldMitigation", u"ShieldPointRestoreRate", u"ShieldPointRestoration", u"ShipBuildTime",
    u"RefineryIncome", u"TradeIncome", u"UnderConstructionRate", u"WeaponCooldown", u"WeaponRange",
    u"EnemyCultureSpread",
};
// 64 entries, for the values 0 to 63.
static_assert(sizeof(kBuffEntityModifierTypeNames) / sizeof(kBuffEntityModifierTypeNames[0]) == BuffEntityModifierType::Count);

// A flag and its Cancel counterpart are separate entries with values of their own: CannotBeDamaged
// is 4 and CancelCannotBeDamaged 5, PhaseOut 32 and CancelPhaseOut 33. Nothing in the tables links
// the two; how they combine is up to the code that reads the flags.
const Char* const kBuffEntityBoolModifierTypeNames[] = {
    u"ActivelyBeingConstructed", u"Boarded", u"CanBeCaptured", u"CannotBeColonized", u"CannotBeDamaged",
    u"CancelCannotBeDamaged", u"CannotBeScuttled", u"DetectIncomingHyperspacingEntities", u"DisableAbilities",
    u"DisableAbilitiesUltimate", u"DisableConstruction", u"DisableFighterLaunch",
    u"DisableModuleFunctionality", u"DisablePhaseJump", u"DisableLinearEngines", u"DisableAngularEngines",
    u"DisableRegeneration", u"DisableWeapons", u"DisableWeaponsUltimate",
    u"ForceIsDamagedOverlayInHyperspace", u"HasDestabilizedHyperspaceEffect", u"HasShieldMeshEffect",
    u"HasTauntTarget", u"IsInvisible", u"ImmuneToNonUltimateDisable", u"IsFlagship", u"IsIllusionShip",
    u"IsResourceFocusActive", u"InstantBuildFighters", u"IsPhaseGateEndPoint", u"JumpBlockerImmune",
    u"PhaseDodge", u"PhaseOut", u"CancelPhaseOut", u"ProxySensor", u"ApplyProxySensor",
    u"WeaponsDealNoDamage", u"NextAbilityAmplified", u"PreventDeath",
};
static_assert(sizeof(kBuffEntityBoolModifierTypeNames) / sizeof(kBuffEntityBoolModifierTypeNames[0]) == BuffEntityBoolModifierType::Count);

// Long runs of similar names, such as the FirstSpawner, LastSpawner, Owner and Target variants of
// NoLongerHasBuff, make a swap easy to miss. A swap would make a file's condition load as a
// different one with no error from the length check.
const Char* const kBuffFinishConditionTypeNames[] = {
    u"AbilityUsed", u"AllOnDelayInstantActionsDone", u"AnyOnConditionInstantActionDone",
    u"AnyInstantActionWithTriggerTypeDone", u"AllPeriodicActionsDone", u"AntiMatterDepleted", u"TimeElapsed",
    u"DamageTaken", u"EnterHyperspace", u"ExitHyperspace", u"OutOfRange", u"NoTarget", u"FightersKilled",
    u"FirstSpawnerNoLongerHasBuff", u"LastSpawnerNoLongerHasBuff", u"LastSpawnerInHyperspace",
    u"OwnerNoLongerHasBuff", u"OwnerChanged", u"OwnerIsFriendlyToFirstSpawner", u"OwnerHullAbovePerc",
    u"ResearchNotMet", u"ShieldFailure", u"TargetIsConstructed", u"TargetNoLongerActivelyBeingConstructed",
    u"TargetConstructionCannotBeUpdated", u"TargetNoLongerHasBuff", u"TargetOwnerIsNeutral",
    u"TargetOwnerIsFriendly", u"TargetOwnerIsHostile",
};
static_assert(sizeof(kBuffFinishConditionTypeNames) / sizeof(kBuffFinishConditionTypeNames[0]) == BuffFinishConditionType::Count);

// AlwaysPerform closes the table at 11 and is an ordinary entry, not a fallback: an unset trigger
// is Invalid, not AlwaysPerform.
const Char* const kInstantActionTriggerTypeNames[] = {
    u"OnAbilityUsed", u"OnColonizeAbilityUsed", u"OnChance", u"OnDamageTaken", u"OnDelay", u"OnOwnerDeath",
    u"OnCondition", u"OnBuffFinish", u"OnHyperspaceEnter", u"OnHyperspaceExit", u"OnWeaponFired",
    u"AlwaysPerform",
};
static_assert(sizeof(kInstantActionTriggerTypeNames) / sizeof(kInstantActionTriggerTypeNames[0]) == InstantActionTriggerType::Count);

// The spelling Orbitbody, with a small b, differs from the OrbitBody of the instant-action names;
// each must stay as its own files have it.
const Char* const kInstantActionConditionTypeNames[] = {
    u"IfOwnerHasBuff", u"IfOwnerDoesNotHaveBuff", u"IfFirstSpawnerHasBuff", u"IfFirstSpawnerDoesNotHaveBuff",
    u"IfOwnerIsAboutToDie", u"IfOwnerHasHullLessThanPerc", u"IfOwnerHasHullGreaterThan",
    u"IfFirstSpawnerHasHullGreaterThan", u"IfOwnerHasAntimatterGreaterThan",
    u"IfFirstSpawnerHasAntimatterGreaterThan", u"IfOwnerHasDestabilizationProtection",
    u"IfOwnerDoesNotHaveDestabilizationProtection", u"IfOwnerIsFirstPlayerOwnedStarbaseAtOrbitbody",
    u"IfOwnerIsNotFirstPlayerOwnedStarbaseAtOrbitbody", u"IfTargetIsNotMinorFactionOwned",
};
static_assert(sizeof(kInstantActionConditionTypeNames) / sizeof(kInstantActionConditionTypeNames[0]) == InstantActionConditionType::Count);

const Char* const kOnReapplyDuplicateTypeNames[] = {
    u"PrioritizeOldBuffs", u"PrioritizeNewBuffs",
};
static_assert(sizeof(kOnReapplyDuplicateTypeNames) / sizeof(kOnReapplyDuplicateTypeNames[0]) == OnReapplyDuplicateType::Count);

const Char* const kBuffStackingLimitTypeNames[] = {
    u"ForAllPlayers", u"PerPlayer",
};
static_assert(sizeof(kBuffStackingLimitTypeNames) / sizeof(kBuffStackingLimitTypeNames[0]) == BuffStackingLimitType::Count);

// NotExclusive is a real value, 2, with its own stored name. It is distinct from Invalid (-1), so
// a definition that wants no exclusivity names it explicitly.
const Char* const kBuffExclusivityForAITypeNames[] = {
    u"ExclusiveForAllPlayers", u"ExclusivePerPlayer", u"NotExclusive",
};
static_assert(sizeof(kBuffExclusivityForAITypeNames) / sizeof(kBuffExclusivityForAITypeNames[0]) == BuffExclusivityForAIType::Count);

// Four names for the values 0 to 3, starting with Center.
const Char* const kImpactOffsetTypeNames[] = {
    u"Center", u"CenterOffsetBySpatialRadius", u"RandomMesh", u"RandomSpatialRadius",
};
static_assert(sizeof(kImpactOffsetTypeNames) / sizeof(kImpactOffsetTypeNames[0]) == ImpactOffsetType::Count);

}  // namespace

// Takes an int, not the enum, so that a raw number, -1 or one beyond the table can be passed
// without a cast. The table has no slot for -1, so the text "Invalid" comes from ZV_ENUM_NAME and
// not from an entry. A name taken from the table is a string literal: it lives as long as the
// program, and the caller must not free it. The ToString functions below work the same way on
// their own tables.
const Char* BuffInstantActionType::ToString(int value) { return ZV_ENUM_NAME(kBuffInstantActionTypeNames, value); }
// Bundles the lookup function, the number of real values and the type's name, which lets general
// code handle the enumeration without knowing its C++ type. Valid arguments for the function run
// from 0 to the count minus one, here 0 to 117. The type's name is a plain narrow string, unlike
// the Char strings in the tables. The three parts must belong to the same enumeration: a count
// borrowed from a longer one would lead past the end of the table.
const EnumNames BuffInstantActionType::kNames = {&BuffInstantActionType::ToString, BuffInstantActionType::Count, "BuffInstantActionType"};

const Char* BuffAmountScalarType::ToString(int value) { return ZV_ENUM_NAME(kBuffAmountScalarTypeNames, value); }
const EnumNames BuffAmountScalarType::kNames = {&BuffAmountScalarType::ToString, BuffAmountScalarType::Count, "BuffAmountScalarType"};

const Char* BuffOverTimeActionType::ToString(int value) { return ZV_ENUM_NAME(kBuffOverTimeActionTypeNames, value); }
const EnumNames BuffOverTimeActionType::kNames = {&BuffOverTimeActionType::ToString, BuffOverTimeActionType::Count, "BuffOverTimeActionType"};

const Char* BuffEntityModifierType::ToString(int value) { return ZV_ENUM_NAME(kBuffEntityModifierTypeNames, value); }
// BuffEntityModifier::Transfer passes this descriptor when it reads or writes
// "buffEntityModifierType".
const EnumNames BuffEntityModifierType::kNames = {&BuffEntityModifierType::ToString, BuffEntityModifierType::Count, "BuffEntityModifierType"};

const Char* BuffEntityBoolModifierType::ToString(int value) { return ZV_ENUM_NAME(kBuffEntityBoolModifierTypeNames, value); }
const EnumNames BuffEntityBoolModifierType::kNames = {&BuffEntityBoolModifierType::ToString, BuffEntityBoolModifierType::Count, "BuffEntityBoolModifierType"};

const Char* BuffFinishConditionType::ToString(int value) { return ZV_ENUM_NAME(kBuffFinishConditionTypeNames, value); }
const EnumNames BuffFinishConditionType::kNames = {&BuffFinishConditionType::ToString, BuffFinishConditionType::Count, "BuffFinishConditionType"};

const Char* InstantActionTriggerType::ToString(int value) { return ZV_ENUM_NAME(kInstantActionTriggerTypeNames, value); }
const EnumNames InstantActionTriggerType::kNames = {&InstantActionTriggerType::ToString, InstantActionTriggerType::Count, "InstantActionTriggerType"};

const Char* InstantActionConditionType::ToString(int value) { return ZV_ENUM_NAME(kInstantActionConditionTypeNames, value); }
const EnumNames InstantActionConditionType::kNames = {&InstantActionConditionType::ToString, InstantActionConditionType::Count, "InstantActionConditionType"};

const Char* OnReapplyDuplicateType::ToString(int value) { return ZV_ENUM_NAME(kOnReapplyDuplicateTypeNames, value); }
const EnumNames OnReapplyDuplicateType::kNames = {&OnReapplyDuplicateType::ToString, OnReapplyDuplicateType::Count, "OnReapplyDuplicateType"};

const Char* BuffStackingLimitType::ToString(int value) { return ZV_ENUM_NAME(kBuffStackingLimitTypeNames, value); }
const EnumNames BuffStackingLimitType::kNames = {&BuffStackingLimitType::ToString, BuffStackingLimitType::Count, "BuffStackingLimitType"};

const Char* BuffExclusivityForAIType::ToString(int value) { return ZV_ENUM_NAME(kBuffExclusivityForAITypeNames, value); }
const EnumNames BuffExclusivityForAIType::kNames = {&BuffExclusivityForAIType::ToString, BuffExclusivityForAIType::Count, "BuffExclusivityForAIType"};

const Char* ImpactOffsetType::ToString(int value) { return ZV_ENUM_NAME(kImpactOffsetTypeNames, value); }
const EnumNames ImpactOffsetType::kNames = {&ImpactOffsetType::ToString, ImpactOffsetType::Count, "ImpactOffsetType"};

BuffInstantActionTargetting::Enum GetBuffInstantActionTargetting(int type) {
    using T = BuffInstantActionType;
    // The cases are grouped by result, not by value. Because type is an int, the compiler does not
    // warn about an enumerator without a case: a new kind becomes SelfTarget until it is listed
    // here.
    switch (type) {
        // The names are no reliable guide to the class. This kind has "ToSelf" in its name yet is
        // SingleTarget, as are its two NoRange variants.
        case T::ApplyTargettedBuffToSelf:
        case T::ApplyTargettedBuffToSelfNoRange:
        case T::ApplyTargettedBuffToSelfNoFilterNoRange:
        case T::ApplyBuffToTarget:
        case T::ApplyBuffToTargetWithEntryVehicles:
        case T::ApplyBuffToTargetWithTravel:
        case T::ApplyBuffToTargetWithTravelNoFilterNoRange:
        case T::ApplyBuffToTargetNoRange:
        case T::ApplyBuffToTargetNoFilterNoRange:
        // The column and cone kinds count as SingleTarget although their names speak of several
        // targets. So does ApplyBuffToTargetsInRadiusOfTargetWithTravel further down, which must
        // not be moved to the TargetsInRadius group because of its name.
        case T::ApplyBuffToTargetsInColumn:
        case T::ApplyBuffToTargetsInDirectionalCone:
        case T::ApplyBuffToTargetsInDirectionalConeWithTravel:
        case T::ApplyBuffToTargetsInRadiusOfTargetWithTravel:
        case T::ColonizePlanet:
        case T::RuinPlanet:
        case T::CreateFrigateAtTarget:
        case T::PlayPersistantBeamEffect:
        case T::SpawnShipsAtPlanetWithTarget:
        case T::TeleportTowardsTarget:
            return BuffInstantActionTargetting::SingleTarget;
        // Just these three kinds are TargetsInRadius. Other kinds with InRadius in their names,
        // such as DoDamagePerEntityInRadius and PlayDetachedEffectsInRadius, fall to the default.
        case T::ApplyBuffToTargetsInRadius:
        case T::ApplyBuffToTargetsInRadiusWithTravel:
        case T::ApplyBuffToTargetsInRadiusWithChainTravel:
            return BuffInstantActionTargetting::TargetsInRadius;
        // ArbitraryTarget covers kinds without Arbitrary in their names as well, such as
        // CreateSpaceMine and CreateStarBase.
        case T::ApplyArbitraryTargettedBuffToSelf:
        case T::ConvertSquadMembersToMines:
        case T::CreateFrigateAtArbitraryTarget:
        case T::CreateSpaceMine:
        case T::CreateStarBase:
        case T::TeleportTowardsArbitraryTarget:
            return BuffInstantActionTargetting::ArbitraryTarget;
        // Besides plain self kinds, this takes several with Target in their names:
        // ApplyBuffToTargetOnWeaponFired (14), ApplyBuffToTargetsLinked (24) and
        // SpawnShipsAtPlanetWithRandomTarget all end here. So do -1 and 118, which means the
        // result cannot be used to detect a bad kind.
        default:
            return BuffInstantActionTargetting::SelfTarget;
    }
}

// A second switch, independent of the targeting one, so a new kind has to be considered in both.
// The twelve kinds listed are all SingleTarget or ArbitraryTarget in the function above; no
// SelfTarget or TargetsInRadius kind answers true.
bool BuffInstantActionHasRange(int type) {
    using T = BuffInstantActionType;
    switch (type) {
        // One of two ArbitraryTarget kinds with a range; the other is
        // CreateFrigateAtArbitraryTarget. The remaining four, among them CreateStarBase, answer
        // false.
        case T::ApplyArbitraryTargettedBuffToSelf:
        case T::ApplyTargettedBuffToSelf:
        case T::ApplyBuffToTarget:
        case T::ApplyBuffToTargetWithEntryVehicles:
        case T::ApplyBuffToTargetWithTravel:
        // The cone kinds have a range, but ApplyBuffToTargetsInColumn, which shares their
        // targeting class, does not.
        case T::ApplyBuffToTargetsInDirectionalCone:
        case T::ApplyBuffToTargetsInDirectionalConeWithTravel:
        case T::ApplyBuffToTargetsInRadiusOfTargetWithTravel:
        case T::ColonizePlanet:
        case T::RuinPlanet:
        case T::CreateFrigateAtTarget:
        case T::CreateFrigateAtArbitraryTarget:
            return true;
        // False also covers the three TargetsInRadius kinds, the NoRange variants, and values
        // outside the enumeration. Having a target therefore does not imply having a range:
        // TeleportTowardsTarget is SingleTarget and still ends here.
        default:
            return false;
    }
}

}  // namespace Zorv
