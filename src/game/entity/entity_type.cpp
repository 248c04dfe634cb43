/*
 * Turns entity type values into their names through one table indexed by the value, and bundles
 * that lookup with the value count and the type's own name in kNames.
 */
#include "game/entity/entity_type.h"

namespace Zorv {

namespace {

// The value itself is the index, so the order must follow the enum exactly: Squad is 4 and finds
// the fifth entry. A missing entry would still compile and leave a null name at the end.
const Char* const kEntityTypeNames[EntityType::Count] = {
    u"Ability",
    u"Buff",
    u"EmpireWindowNode",
    u"Fighter",
    u"Squad",
    u"Debris",
    u"Weapon",
    u"CannonShell",
    u"CapitalShip",
    u"Cosmetic",
    u"EntryVehicle",
    u"Fleet",
    u"Formation",
    u"Frigate",
    u"MissionAttackPlanet",
    u"MissionCaptureResources",
    u"MissionColonize",
    u"MissionDefendFlagship",
    u"MissionBuildStarBase",
    u"MissionBuildMines",
    u"MissionExplore",
    u"MissionRaid",
    u"PipCloud",
    u"Planet",
    u"PlanetBonus",
    u"PlanetConnection",
    u"PlanetModuleHangarDefense",
    u"PlanetModuleShipFactory",
    u"PlanetModuleStandard",
    u"PlanetModuleTradePort",
    u"PlanetModuleRefinery",
    u"PlanetModuleSpaceMine",
    u"PlanetModuleUserAbilityModule",
    u"PlanetModuleWeaponDefense",
    u"Player",
    u"Quest",
    u"ResearchSubject",
    u"ResourceAsteroid",
    u"SpaceMine",
    u"Star",
    u"StarBase",
    u"StarBaseUpgrade",
    u"Titan",
    u"TitanUpgrade",
    u"MissionFosterRelationships",
    u"Trigger",
    u"MissionCaptureMinorFaction",
};

}  // namespace

const Char* EntityType::ToString(int value) {
    // Tested ahead of the range check, which would otherwise turn -1 into null.
    if (value == Invalid) return u"Invalid";
    if (value < 0 || value >= Count) return nullptr;
    return kEntityTypeNames[value];
}

const EnumNames EntityType::kNames = {&EntityType::ToString, EntityType::Count, "EntityType"};

}  // namespace Zorv
