// Which kinds of units or structures a research subject improves: one kind of test (a part the
// entity has, often with a value of its definition), a weapon class, up to four planet-module
// roles or an ability's research prerequisite. The research card lists the entity types of the
// player's race that pass it.
#pragma once

#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;

struct ResearchImprovementFilterType {
    enum Enum : int {
        Damage = 0,
        Hull,
        Shields,
        AntiMatter,
        Weapons,
        WeaponClass,
        PlanetBombing,
        Hyperspace,
        Ability,
        PlanetModuleRoleTypes,
        CapitalShips,
        CapitalShipsAndTitans,
        CargoShips,
        RefineryShips,
        Titans,
        TradeShips,
        Planets,
        PlanetModules,
        CultureModules,
        Scuttlable,
        SimilarModuleCostModules,
        StarBases,
        TacticalModules,
        TacticalModulesWithWeapons,
        SquadOwners,
        CapitalShipsAndStarBases,
        Cannons,
        Count
    };
};

struct ResearchImprovementFilter {
    static constexpr int kMaxRoleTypes = 4;

    // Whether the entity passes the test of the type; a type outside the list is reported
    // ("false") and passes nothing.
    bool Matches(const Entity* entity) const;

    int type = -1;
    int weaponClass = -1;
    int planetModuleRoleTypes[kMaxRoleTypes] = {-1, -1, -1, -1};
    EntityDefName entityDefName;
};

}  // namespace Zorv
