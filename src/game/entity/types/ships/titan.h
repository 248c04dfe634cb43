// The titan entity: the largest ship of a player, built like a capital ship with the titan part
// in place of the capital-ship part and a changeable mesh of fifty flair points; its derived
// values add the totals of its upgrades.
#pragma once

#include "game/entity/types/ships/large_ship_entity.h"

namespace Zorv {

class TitanDef;

extern template class LargeShipEntity<TitanDef, ITitan, 50>;

class Titan : public LargeShipEntity<TitanDef, ITitan, 50> {
public:
    explicit Titan(const TitanDef* def) : LargeShipEntity(def) {}
    // The experience part's entry, which passes the experience on to the ship part; named here
    // so that the two functions of that name are not ambiguous.
    using ExperienceSlot::AddExperience;

    ZV_ENTITY_PART(Titan, ITitan)
    ZV_ENTITY_PART(BombPlanet, IBombPlanet)
    ZV_ENTITY_PART(CultureRepel, ICultureRepel)
    ZV_ENTITY_PART(Experience, IExperience)
    ZV_ENTITY_PART(FleetMember, IFleetMember)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(Stats, IStats)
    ZV_ENTITY_PART(TitanChangeMesh, IChangeMesh<50>)
};

}  // namespace Zorv
