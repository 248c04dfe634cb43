// The 47 entity types; files store a type by its name.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

// Values run from 0 without gaps because they index the name table in the source file. A type
// inserted in the middle renumbers those after it and needs its name at the same place in the
// table.
struct EntityType {
    enum Enum : int {
        Invalid = -1,
        Ability = 0,
        Buff,
        EmpireWindowNode,
        Fighter,
        Squad,
        Debris,
        Weapon,
        CannonShell,
        CapitalShip,
        Cosmetic,
        EntryVehicle,
        Fleet,
        Formation,
        Frigate,
        MissionAttackPlanet,
        MissionCaptureResources,
        MissionColonize,
        MissionDefendFlagship,
        MissionBuildStarBase,
        MissionBuildMines,
        MissionExplore,
        MissionRaid,
        PipCloud,
        Planet,
        PlanetBonus,
        PlanetConnection,
        PlanetModuleHangarDefense,
        PlanetModuleShipFactory,
        PlanetModuleStandard,
        PlanetModuleTradePort,
        PlanetModuleRefinery,
        PlanetModuleSpaceMine,
        PlanetModuleUserAbilityModule,
        PlanetModuleWeaponDefense,
        Player,
        Quest,
        ResearchSubject,
        ResourceAsteroid,
        SpaceMine,
        Star,
        StarBase,
        StarBaseUpgrade,
        Titan,
        TitanUpgrade,
        MissionFosterRelationships,
        Trigger,
        MissionCaptureMinorFaction,
        // Follows the last type, 46, and so becomes 47 by itself; it sizes the name table and
        // bounds ToString, and has to stay last.
        Count
    };
    // The name of a value, "Invalid" for -1, null outside -1..46 (no assertion).
    static const Char* ToString(int value);
    // Carries ToString and Count, so code holding this object can go through the names without
    // knowing the enum.
    static const EnumNames kNames;
};

}  // namespace Zorv
