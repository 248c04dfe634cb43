// The capital ship entity: the levelled warship of a player, built from the large-ship parts
// with the capital-ship part and a changeable mesh of ten flair points.
#pragma once

#include "game/entity/types/ships/large_ship_entity.h"

namespace Zorv {

class CapitalShipDef;

extern template class LargeShipEntity<CapitalShipDef, ICapitalShip, 10>;

class CapitalShip : public LargeShipEntity<CapitalShipDef, ICapitalShip, 10> {
public:
    explicit CapitalShip(const CapitalShipDef* def) : LargeShipEntity(def) {}
    // The experience part's entry, which passes the experience on to the ship part; named here
    // so that the two functions of that name are not ambiguous.
    using ExperienceSlot::AddExperience;

    ZV_ENTITY_PART(CapitalShip, ICapitalShip)
    ZV_ENTITY_PART(BombPlanet, IBombPlanet)
    ZV_ENTITY_PART(CultureRepel, ICultureRepel)
    ZV_ENTITY_PART(Experience, IExperience)
    ZV_ENTITY_PART(FleetMember, IFleetMember)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(Stats, IStats)
    ZV_ENTITY_PART(CapitalShipChangeMesh, IChangeMesh<10>)
};

}  // namespace Zorv
