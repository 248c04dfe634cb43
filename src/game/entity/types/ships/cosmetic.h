// The cosmetic entity: a ship that lives as a titan (its titan part, its changeable mesh of
// fifty flair points, its fleet, formation and statistics parts) without planet bombing,
// culture repel and squads; its death tells nobody.
#pragma once

#include "game/entity/types/ships/large_ship_entity.h"

namespace Zorv {

class CosmeticDef;

extern template class LargeShipEntity<CosmeticDef, ITitan, 50>;

class Cosmetic : public LargeShipEntity<CosmeticDef, ITitan, 50> {
public:
    explicit Cosmetic(const CosmeticDef* def) : LargeShipEntity(def) {}
    // The experience part's entry, which passes the experience on to the ship part; named here
    // so that the two functions of that name are not ambiguous.
    using ExperienceSlot::AddExperience;

    ZV_ENTITY_PART(Experience, IExperience)
    ZV_ENTITY_PART(FleetMember, IFleetMember)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(Stats, IStats)
    ZV_ENTITY_PART(Titan, ITitan)
    ZV_ENTITY_PART(TitanChangeMesh, IChangeMesh<50>)
};

}  // namespace Zorv
