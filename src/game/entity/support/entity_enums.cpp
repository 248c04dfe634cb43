/*
 * Gives the entity layer's enumerations their text names and answers a few questions about
 * particular values. Each type has a name table indexed by the enumerator's value, a ToString that
 * looks a value up in it, and a kNames record that passes the lookup on to code working with any
 * enumeration. The two upgrade property types also tell which properties an info card shows and in
 * which number format, and a weapon bank is turned into a direction. The tables must follow the
 * declaration order of the enumerators, because a name's position is its value.
 */
#include "game/entity/support/entity_enums.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// CapitalShip must stay at index 0 and Titan at index 8, as in the enumeration. Files hold these
// spellings, so a changed name no longer matches data written with the old one.
const Char* const kArmorTypeNames[] = {
    u"CapitalShip", u"VeryLight", u"Light", u"Medium", u"Heavy", u"VeryHeavy", u"Module", u"Pirate", u"Titan",
};
// The array takes its length from its initialiser, so a name added or dropped without its
// enumerator stops the build; here 9 names meet a Count of 9. A forgotten comma is caught too,
// since adjacent literals merge into one and shorten the table. Two names in swapped places still
// pass, so the order has to be checked by eye.
static_assert(sizeof(kArmorTypeNames) / sizeof(kArmorTypeNames[0]) == ArmorType::Count);

// CAPITALSHIP is attack type 7 while CapitalShip is armour type 0: the two types overlap in
// wording but not in spelling or value, so a number from one must not be looked up in the other.
const Char* const kAttackTypeNames[] = {
    u"ANTIVERYLIGHT", u"ANTILIGHT", u"ANTIMEDIUM", u"ANTIHEAVY", u"ANTIVERYHEAVY", u"ANTIMODULE",
    u"COMPOSITE", u"CAPITALSHIP", u"CAPITALABILITY", u"TITAN", u"CORVETTE",
};
static_assert(sizeof(kAttackTypeNames) / sizeof(kAttackTypeNames[0]) == AttackType::Count);

// With a single role, 0 is the one value besides Invalid that has a name.
const Char* const kCapitalShipRoleTypeNames[] = {
    u"COLONY",
};
static_assert(sizeof(kCapitalShipRoleTypeNames) / sizeof(kCapitalShipRoleTypeNames[0]) == CapitalShipRoleType::Count);

const Char* const kDamageAffectTypeNames[] = {
    u"AFFECTS_ONLY_HULL", u"AFFECTS_ONLY_SHIELDS", u"AFFECTS_SHIELDS_AND_HULL",
};
static_assert(sizeof(kDamageAffectTypeNames) / sizeof(kDamageAffectTypeNames[0]) == DamageAffectType::Count);

const Char* const kDamageApplyTypeNames[] = {
    u"BACKLOADED", u"OVERTIME",
};
static_assert(sizeof(kDamageApplyTypeNames) / sizeof(kDamageApplyTypeNames[0]) == DamageApplyType::Count);

const Char* const kDamageTypeNames[] = {
    u"ENERGY", u"PHYSICAL",
};
static_assert(sizeof(kDamageTypeNames) / sizeof(kDamageTypeNames[0]) == DamageType::Count);

// The rows start at values 0, 9 and 15. A new role placed just before Count, and last here, leaves
// the numbers of the existing 21 roles as they are.
const Char* const kFrigateRoleTypeNames[] = {
    u"Scout", u"Light", u"Lrm", u"AntiFighter", u"AntiModule", u"Carrier", u"Heavy", u"Support", u"Colony",
    u"Siege", u"ModuleConstructor", u"Cargo", u"Raider", u"StarBaseConstructor", u"AntiMine",
    u"ResourceCapturer", u"MineLayer", u"Envoy", u"Corvette", u"AbilityCreated", u"MinorFactionCapturer",
};
static_assert(sizeof(kFrigateRoleTypeNames) / sizeof(kFrigateRoleTypeNames[0]) == FrigateRoleType::Count);

const Char* const kMissionTypeNames[] = {
    u"AttackPlanet", u"CaptureResources", u"Colonize", u"BuildStarBase", u"BuildMines", u"Explore", u"Raid",
    u"FosterRelationships", u"DefendFlagship", u"CaptureMinorFaction",
};
static_assert(sizeof(kMissionTypeNames) / sizeof(kMissionTypeNames[0]) == MissionType::Count);

const Char* const kPlanetModuleRoleTypeNames[] = {
    u"FRIGATEFACTORY", u"CAPITALSHIPFACTORY", u"CULTURE", u"TRADEPORT", u"REFINERY", u"CRYSTALEXTRACTOR",
    u"METALEXTRACTOR", u"JUMPBLOCKER", u"WEAPONDEFENSE", u"HANGARDEFENSE", u"RESEARCHCOMBAT",
    u"RESEARCHNONCOMBAT", u"ANTIMATTERRECHARGER", u"NANOWEAPONJAMMER", u"REPAIRPLATFORM", u"PHASEGATE",
    u"SHIELDGENERATOR", u"CANNON", u"SPACEMINE", u"TITANFACTORY",
};
static_assert(sizeof(kPlanetModuleRoleTypeNames) / sizeof(kPlanetModuleRoleTypeNames[0]) == PlanetModuleRoleType::Count);

// The order matters beyond the names: IsVisibleOnInfoCard treats WeaponDamage (1) to Population
// (16) as one unbroken range.
const Char* const kStarBaseUpgradePropertyTypeNames[] = {
    u"WeaponUpgradeLevel", u"WeaponDamage", u"MaxHullPoints", u"HullPointRestoreRate", u"MaxShieldPoints",
    u"ShieldPointRestoreRate", u"MaxShieldMitigation", u"BaseArmorPoints", u"MaxNumSquads",
    u"FrigateBuildRate", u"BaseTradeIncomeRate", u"CultureSpreadRate", u"EnemyCultureRepelRate",
    u"MaxAllegianceBonus", u"MaxAntiMatterPoints", u"AntiMatterRestoreRate", u"Population",
    u"CultureMeshLevel", u"TradePortMeshLevel", u"AbilityALevel", u"AbilityBLevel", u"AbilityCLevel",
    u"AbilityDLevel",
};
static_assert(sizeof(kStarBaseUpgradePropertyTypeNames) / sizeof(kStarBaseUpgradePropertyTypeNames[0]) == StarBaseUpgradePropertyType::Count);

const Char* const kStarBaseUpgradeBoolPropertyTypeNames[] = {
    u"CanPreventEnemyColonize", u"CanPreventPlanetLossByBombing",
};
static_assert(sizeof(kStarBaseUpgradeBoolPropertyTypeNames) / sizeof(kStarBaseUpgradeBoolPropertyTypeNames[0]) == StarBaseUpgradeBoolPropertyType::Count);

// Many names are shared with the star base table but their values differ: MaxHullPoints is 1 here
// and 2 there. The properties for the info card come first, from 0 to 8, and the ability levels
// follow.
const Char* const kTitanUpgradePropertyTypeNames[] = {
    u"WeaponDamage", u"MaxHullPoints", u"HullPointRestoreRate", u"MaxShieldPoints", u"ShieldPointRestoreRate",
    u"BaseArmorPoints", u"MaxAntiMatterPoints", u"AntiMatterRestoreRate", u"AbilityCooldownRate",
    u"AbilityALevel", u"AbilityBLevel", u"AbilityCLevel", u"AbilityDLevel",
};
static_assert(sizeof(kTitanUpgradePropertyTypeNames) / sizeof(kTitanUpgradePropertyTypeNames[0]) == TitanUpgradePropertyType::Count);

// The same two names as for star bases, kept in a table of their own so that either type can gain
// a property without the other.
const Char* const kTitanUpgradeBoolPropertyTypeNames[] = {
    u"CanPreventEnemyColonize", u"CanPreventPlanetLossByBombing",
};
static_assert(sizeof(kTitanUpgradeBoolPropertyTypeNames) / sizeof(kTitanUpgradeBoolPropertyTypeNames[0]) == TitanUpgradeBoolPropertyType::Count);

const Char* const kWeaponBankNames[] = {
    u"FRONT", u"BACK", u"LEFT", u"RIGHT",
};
static_assert(sizeof(kWeaponBankNames) / sizeof(kWeaponBankNames[0]) == WeaponBank::Count);

// Values run from AUTOCANNON at 0 to PHASECANNON at 21; the second row starts at 8 and the third
// at 15.
const Char* const kWeaponClassTypeNames[] = {
    u"AUTOCANNON", u"BEAM", u"CAPITALABILITY", u"CHAOSBOLT", u"DART", u"FLASHBEAM", u"GAUSS", u"ION",
    u"LASERTECH", u"LASERPSI", u"MISSILE", u"PHASEMISSILE", u"PLANETBOMBARDMENT", u"PLASMA", u"PULSEGUN",
    u"SPIRITBLADE", u"WAVE", u"FLAK", u"RAILGUN", u"POINTDEFENSELASER", u"PULSEWAVE", u"PHASECANNON",
};
static_assert(sizeof(kWeaponClassTypeNames) / sizeof(kWeaponClassTypeNames[0]) == WeaponClassType::Count);

const Char* const kWeaponTypeNames[] = {
    u"Beam", u"Missile", u"Projectile",
};
static_assert(sizeof(kWeaponTypeNames) / sizeof(kWeaponTypeNames[0]) == WeaponType::Count);

const Char* const kUnitSoundTypeNames[] = {
    u"ONATTACKORDERISSUED", u"ONCREATION", u"ONGENERALORDERISSUED", u"ONSELECTED", u"ONSTARTPHASEJUMP",
};
static_assert(sizeof(kUnitSoundTypeNames) / sizeof(kUnitSoundTypeNames[0]) == UnitSoundType::Count);

const Char* const kTriggerEventTypeNames[] = {
    u"ON_GAME_START", u"ON_PLAYER_DEFEATED", u"ON_RESEARCH_X_FINISHED_BY_A", u"ON_ENTITY_A_DEATH",
    u"ON_ENTITY_A_GAINING_BUFF_X", u"ON_ENTITY_A_LOSING_BUFF_X", u"ON_ENTITYTYPE_DEATH",
    u"ON_ENTITYTYPE_CREATED",
};
static_assert(sizeof(kTriggerEventTypeNames) / sizeof(kTriggerEventTypeNames[0]) == TriggerEventType::Count);

const Char* const kTriggerActionTypeNames[] = {
    u"END_CURRENT_GAME", u"MESSAGE_ALL_PLAYERS_X", u"DEFEAT_PLAYER_A", u"ADD_BOUNTY_X_TO_PLAYER_A",
    u"SEND_MESSAGE_X_TO_PLAYER_A", u"APPLY_BUFF_X_TO_TARGET_UNIT_A", u"ADD_X_XP_TO_TARGET_UNIT_A",
    u"APPLY_BUFF_X_TO_UNITTYPE_A", u"SPAWN_UNITTYPE_A_NEAR_B",
};
static_assert(sizeof(kTriggerActionTypeNames) / sizeof(kTriggerActionTypeNames[0]) == TriggerActionType::Count);

}  // namespace

// The lookups below differ only in the table they name. The static assertions tie each table to
// its enumeration, but nothing at compile time ties a ToString to the right table, so a copied
// line needs both names changed.
const Char* ArmorType::ToString(int value) { return ZV_ENUM_NAME(kArmorTypeNames, value); }
// Bundles the lookup, the number of values and the type's name, so code that holds only an
// EnumNames can go through 0 to Count - 1 without knowing the type. Function and Count must come
// from the same type, or such a loop would miss names or ask for values beyond the table.
const EnumNames ArmorType::kNames = {&ArmorType::ToString, ArmorType::Count, "ArmorType"};

const Char* AttackType::ToString(int value) { return ZV_ENUM_NAME(kAttackTypeNames, value); }
const EnumNames AttackType::kNames = {&AttackType::ToString, AttackType::Count, "AttackType"};

const Char* CapitalShipRoleType::ToString(int value) { return ZV_ENUM_NAME(kCapitalShipRoleTypeNames, value); }
const EnumNames CapitalShipRoleType::kNames = {&CapitalShipRoleType::ToString, CapitalShipRoleType::Count, "CapitalShipRoleType"};

const Char* DamageAffectType::ToString(int value) { return ZV_ENUM_NAME(kDamageAffectTypeNames, value); }
const EnumNames DamageAffectType::kNames = {&DamageAffectType::ToString, DamageAffectType::Count, "DamageAffectType"};

const Char* DamageApplyType::ToString(int value) { return ZV_ENUM_NAME(kDamageApplyTypeNames, value); }
const EnumNames DamageApplyType::kNames = {&DamageApplyType::ToString, DamageApplyType::Count, "DamageApplyType"};

// For example, 0 gives ENERGY and 1 gives PHYSICAL; 2 is Count and has no name.
const Char* DamageType::ToString(int value) { return ZV_ENUM_NAME(kDamageTypeNames, value); }
const EnumNames DamageType::kNames = {&DamageType::ToString, DamageType::Count, "DamageType"};

const Char* FrigateRoleType::ToString(int value) { return ZV_ENUM_NAME(kFrigateRoleTypeNames, value); }
const EnumNames FrigateRoleType::kNames = {&FrigateRoleType::ToString, FrigateRoleType::Count, "FrigateRoleType"};

const Char* MissionType::ToString(int value) { return ZV_ENUM_NAME(kMissionTypeNames, value); }
const EnumNames MissionType::kNames = {&MissionType::ToString, MissionType::Count, "MissionType"};

const Char* PlanetModuleRoleType::ToString(int value) { return ZV_ENUM_NAME(kPlanetModuleRoleTypeNames, value); }
const EnumNames PlanetModuleRoleType::kNames = {&PlanetModuleRoleType::ToString, PlanetModuleRoleType::Count, "PlanetModuleRoleType"};

const Char* StarBaseUpgradePropertyType::ToString(int value) { return ZV_ENUM_NAME(kStarBaseUpgradePropertyTypeNames, value); }
const EnumNames StarBaseUpgradePropertyType::kNames = {&StarBaseUpgradePropertyType::ToString, StarBaseUpgradePropertyType::Count, "StarBaseUpgradePropertyType"};

const Char* StarBaseUpgradeBoolPropertyType::ToString(int value) { return ZV_ENUM_NAME(kStarBaseUpgradeBoolPropertyTypeNames, value); }
const EnumNames StarBaseUpgradeBoolPropertyType::kNames = {&StarBaseUpgradeBoolPropertyType::ToString, StarBaseUpgradeBoolPropertyType::Count, "StarBaseUpgradeBoolPropertyType"};

const Char* TitanUpgradePropertyType::ToString(int value) { return ZV_ENUM_NAME(kTitanUpgradePropertyTypeNames, value); }
const EnumNames TitanUpgradePropertyType::kNames = {&TitanUpgradePropertyType::ToString, TitanUpgradePropertyType::Count, "TitanUpgradePropertyType"};

const Char* TitanUpgradeBoolPropertyType::ToString(int value) { return ZV_ENUM_NAME(kTitanUpgradeBoolPropertyTypeNames, value); }
const EnumNames TitanUpgradeBoolPropertyType::kNames = {&TitanUpgradeBoolPropertyType::ToString, TitanUpgradeBoolPropertyType::Count, "TitanUpgradeBoolPropertyType"};

const Char* WeaponBank::ToString(int value) { return ZV_ENUM_NAME(kWeaponBankNames, value); }
const EnumNames WeaponBank::kNames = {&WeaponBank::ToString, WeaponBank::Count, "WeaponBank"};

const Char* WeaponClassType::ToString(int value) { return ZV_ENUM_NAME(kWeaponClassTypeNames, value); }
const EnumNames WeaponClassType::kNames = {&WeaponClassType::ToString, WeaponClassType::Count, "WeaponClassType"};

const Char* WeaponType::ToString(int value) { return ZV_ENUM_NAME(kWeaponTypeNames, value); }
const EnumNames WeaponType::kNames = {&WeaponType::ToString, WeaponType::Count, "WeaponType"};

const Char* UnitSoundType::ToString(int value) { return ZV_ENUM_NAME(kUnitSoundTypeNames, value); }
const EnumNames UnitSoundType::kNames = {&UnitSoundType::ToString, UnitSoundType::Count, "UnitSoundType"};

const Char* TriggerEventType::ToString(int value) { return ZV_ENUM_NAME(kTriggerEventTypeNames, value); }
const EnumNames TriggerEventType::kNames = {&TriggerEventType::ToString, TriggerEventType::Count, "TriggerEventType"};

const Char* TriggerActionType::ToString(int value) { return ZV_ENUM_NAME(kTriggerActionTypeNames, value); }
const EnumNames TriggerActionType::kNames = {&TriggerActionType::ToString, TriggerActionType::Count, "TriggerActionType"};

// A range test on the declaration order: 1 to 16 pass, while Invalid (-1), WeaponUpgradeLevel (0)
// and everything from CultureMeshLevel (17) on fail. A property declared between the two ends
// becomes visible without a change here, and then needs its own case in GetNumberFormat.
bool StarBaseUpgradePropertyType::IsVisibleOnInfoCard(int value) {
    // The upgrade level, the mesh levels and the ability levels are not shown.
    return value >= WeaponDamage && value <= Population;
}

int StarBaseUpgradePropertyType::GetNumberFormat(int value) {
    // Callers are expected to ask IsVisibleOnInfoCard first. The switch still covers the hidden
    // properties, so they have a defined result if execution goes on after the assertion.
    ZV_ASSERT_MSG(IsVisibleOnInfoCard(value), u"IsVisibleOnInfoCard(e)");
    switch (value) {
        case WeaponDamage:
        case MaxShieldMitigation:
        case FrigateBuildRate:
        case MaxAllegianceBonus:
            return 6;
        case MaxHullPoints:
        case MaxShieldPoints:
        case MaxAntiMatterPoints:
        case Population:
            return 2;
        case HullPointRestoreRate:
        case ShieldPointRestoreRate:
        case BaseArmorPoints:
        case BaseTradeIncomeRate:
        case CultureSpreadRate:
        case EnemyCultureRepelRate:
        case AntiMatterRestoreRate:
            return 3;
        // MaxNumSquads (8) is the only property of this group that an info card shows; the others
        // have already failed the assertion above.
        case MaxNumSquads:
        case WeaponUpgradeLevel:
        case CultureMeshLevel:
        case TradePortMeshLevel:
        case AbilityALevel:
        case AbilityBLevel:
        case AbilityCLevel:
        case AbilityDLevel:
            return 0;
        // Reached by Invalid, by Count and by an enumerator that was added without a case.
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 0;
    }
}

// WeaponDamage is 0 here, so the lower bound only turns away negative values such as Invalid. The
// ability levels, 9 to 12, lie above the upper bound.
bool TitanUpgradePropertyType::IsVisibleOnInfoCard(int value) {
    return value >= WeaponDamage && value <= AbilityCooldownRate;
}

// Needs its own switch because the numbers differ from the star base's: value 1 is MaxHullPoints
// here and gives 2, but is WeaponDamage there and gives 6. A value must therefore go to the
// function of its own type.
int TitanUpgradePropertyType::GetNumberFormat(int value) {
    ZV_ASSERT_MSG(IsVisibleOnInfoCard(value), u"IsVisibleOnInfoCard(e)");
    switch (value) {
        case WeaponDamage:
        case AbilityCooldownRate:
            return 6;
        case MaxHullPoints:
        case MaxShieldPoints:
        case MaxAntiMatterPoints:
            return 2;
        case HullPointRestoreRate:
        case ShieldPointRestoreRate:
        case BaseArmorPoints:
        case AntiMatterRestoreRate:
            return 3;
        // Only hidden properties are in this group, so no titan property on an info card gets
        // format 0.
        case AbilityALevel:
        case AbilityBLevel:
        case AbilityCLevel:
        case AbilityDLevel:
            return 0;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 0;
    }
}

// Opposite banks share a row and differ in sign. With the identity matrix FRONT gives (0, 0, 1),
// BACK (0, 0, -1), LEFT (-1, 0, 0) and RIGHT (1, 0, 0). Nothing is normalised, so a scaled matrix
// gives a direction of the same scale.
Vector3 WeaponBank::GetDirection(const Matrix33& orientation, int bank) {
    switch (bank) {
        case FRONT:
            return orientation.GetRow(2);
        case BACK:
            return -orientation.GetRow(2);
        case LEFT:
            return -orientation.GetRow(0);
        case RIGHT:
            return orientation.GetRow(0);
        // Invalid (-1) and Count (4) end here. The result has no length, so a caller must not
        // divide by it.
        default:
            ZV_ASSERT_MSG(false, u"false");
            return Vector3();
    }
}

}  // namespace Zorv
