// The entity layer's enumerations: every one is stored in files by its name; -1 is "Invalid".
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"

namespace Zorv {

struct ArmorType {
    enum Enum : int {
        Invalid = -1,
        CapitalShip = 0,
        VeryLight,
        Light,
        Medium,
        Heavy,
        VeryHeavy,
        Module,
        Pirate,
        Titan,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct AttackType {
    enum Enum : int {
        Invalid = -1,
        ANTIVERYLIGHT = 0,
        ANTILIGHT,
        ANTIMEDIUM,
        ANTIHEAVY,
        ANTIVERYHEAVY,
        ANTIMODULE,
        COMPOSITE,
        CAPITALSHIP,
        CAPITALABILITY,
        TITAN,
        CORVETTE,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct CapitalShipRoleType {
    enum Enum : int {
        Invalid = -1,
        COLONY = 0,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct DamageAffectType {
    enum Enum : int {
        Invalid = -1,
        AFFECTS_ONLY_HULL = 0,
        AFFECTS_ONLY_SHIELDS,
        AFFECTS_SHIELDS_AND_HULL,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct DamageApplyType {
    enum Enum : int {
        Invalid = -1,
        BACKLOADED = 0,
        OVERTIME,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct DamageType {
    enum Enum : int {
        Invalid = -1,
        ENERGY = 0,
        PHYSICAL,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct FrigateRoleType {
    enum Enum : int {
        Invalid = -1,
        Scout = 0,
        Light,
        Lrm,
        AntiFighter,
        AntiModule,
        Carrier,
        Heavy,
        Support,
        Colony,
        Siege,
        ModuleConstructor,
        Cargo,
        Raider,
        StarBaseConstructor,
        AntiMine,
        ResourceCapturer,
        MineLayer,
        Envoy,
        Corvette,
        AbilityCreated,
        MinorFactionCapturer,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct MissionType {
    enum Enum : int {
        Invalid = -1,
        AttackPlanet = 0,
        CaptureResources,
        Colonize,
        BuildStarBase,
        BuildMines,
        Explore,
        Raid,
        FosterRelationships,
        DefendFlagship,
        CaptureMinorFaction,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct PlanetModuleRoleType {
    enum Enum : int {
        Invalid = -1,
        FRIGATEFACTORY = 0,
        CAPITALSHIPFACTORY,
        CULTURE,
        TRADEPORT,
        REFINERY,
        CRYSTALEXTRACTOR,
        METALEXTRACTOR,
        JUMPBLOCKER,
        WEAPONDEFENSE,
        HANGARDEFENSE,
        RESEARCHCOMBAT,
        RESEARCHNONCOMBAT,
        ANTIMATTERRECHARGER,
        NANOWEAPONJAMMER,
        REPAIRPLATFORM,
        PHASEGATE,
        SHIELDGENERATOR,
        CANNON,
        SPACEMINE,
        TITANFACTORY,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct StarBaseUpgradePropertyType {
    enum Enum : int {
        Invalid = -1,
        WeaponUpgradeLevel = 0,
        WeaponDamage,
        MaxHullPoints,
        HullPointRestoreRate,
        MaxShieldPoints,
        ShieldPointRestoreRate,
        MaxShieldMitigation,
        BaseArmorPoints,
        MaxNumSquads,
        FrigateBuildRate,
        BaseTradeIncomeRate,
        CultureSpreadRate,
        EnemyCultureRepelRate,
        MaxAllegianceBonus,
        MaxAntiMatterPoints,
        AntiMatterRestoreRate,
        Population,
        CultureMeshLevel,
        TradePortMeshLevel,
        AbilityALevel,
        AbilityBLevel,
        AbilityCLevel,
        AbilityDLevel,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
    // Whether an upgrade info card shows the property's value.
    static bool IsVisibleOnInfoCard(int value);
    // The number-format kind (StringFormat::FormatNumber) of the property's amount.
    static int GetNumberFormat(int value);
};

struct StarBaseUpgradeBoolPropertyType {
    enum Enum : int {
        Invalid = -1,
        CanPreventEnemyColonize = 0,
        CanPreventPlanetLossByBombing,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct TitanUpgradePropertyType {
    enum Enum : int {
        Invalid = -1,
        WeaponDamage = 0,
        MaxHullPoints,
        HullPointRestoreRate,
        MaxShieldPoints,
        ShieldPointRestoreRate,
        BaseArmorPoints,
        MaxAntiMatterPoints,
        AntiMatterRestoreRate,
        AbilityCooldownRate,
        AbilityALevel,
        AbilityBLevel,
        AbilityCLevel,
        AbilityDLevel,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
    static bool IsVisibleOnInfoCard(int value);
    static int GetNumberFormat(int value);
};

struct TitanUpgradeBoolPropertyType {
    enum Enum : int {
        Invalid = -1,
        CanPreventEnemyColonize = 0,
        CanPreventPlanetLossByBombing,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct WeaponBank {
    enum Enum : int {
        Invalid = -1,
        FRONT = 0,
        BACK,
        LEFT,
        RIGHT,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
    // The world direction a bank faces, from the orientation rows of an entity's basis (row 0
    // right, row 2 forward); the rows are used as they are. The zero vector, with the assertion
    // "false", for an unknown bank.
    static Vector3 GetDirection(const GalaxyBasis& basis, int bank) { return GetDirection(basis.Rot, bank); }
    static Vector3 GetDirection(const Matrix33& orientation, int bank);
};

struct WeaponClassType {
    enum Enum : int {
        Invalid = -1,
        AUTOCANNON = 0,
        BEAM,
        CAPITALABILITY,
        CHAOSBOLT,
        DART,
        FLASHBEAM,
        GAUSS,
        ION,
        LASERTECH,
        LASERPSI,
        MISSILE,
        PHASEMISSILE,
        PLANETBOMBARDMENT,
        PLASMA,
        PULSEGUN,
        SPIRITBLADE,
        WAVE,
        FLAK,
        RAILGUN,
        POINTDEFENSELASER,
        PULSEWAVE,
        PHASECANNON,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct WeaponType {
    enum Enum : int {
        Invalid = -1,
        Beam = 0,
        Missile,
        Projectile,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct UnitSoundType {
    enum Enum : int {
        Invalid = -1,
        ONATTACKORDERISSUED = 0,
        ONCREATION,
        ONGENERALORDERISSUED,
        ONSELECTED,
        ONSTARTPHASEJUMP,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct TriggerEventType {
    enum Enum : int {
        Invalid = -1,
        ON_GAME_START = 0,
        ON_PLAYER_DEFEATED,
        ON_RESEARCH_X_FINISHED_BY_A,
        ON_ENTITY_A_DEATH,
        ON_ENTITY_A_GAINING_BUFF_X,
        ON_ENTITY_A_LOSING_BUFF_X,
        ON_ENTITYTYPE_DEATH,
        ON_ENTITYTYPE_CREATED,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct TriggerActionType {
    enum Enum : int {
        Invalid = -1,
        END_CURRENT_GAME = 0,
        MESSAGE_ALL_PLAYERS_X,
        DEFEAT_PLAYER_A,
        ADD_BOUNTY_X_TO_PLAYER_A,
        SEND_MESSAGE_X_TO_PLAYER_A,
        APPLY_BUFF_X_TO_TARGET_UNIT_A,
        ADD_X_XP_TO_TARGET_UNIT_A,
        APPLY_BUFF_X_TO_UNITTYPE_A,
        SPAWN_UNITTYPE_A_NEAR_B,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

}  // namespace Zorv
