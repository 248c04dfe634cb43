// The computer players' view of one planet, kept with the planet. Per gravity well it does what
// single units cannot see on their own: the non-player factions' units guard an unowned planet
// against colony ships and besiege planets of other players, and a planet's owner sends the
// planet's defences and a share of its ships there against enemy ships that can bomb it, the
// more the lower the planet's health. It holds no state and acts only by pushing orders.
// It has no saved keys; its spare value (the time of the last asteroid-field update) is not
// saved either.
#pragma once

#include "engine/archive/archive.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;

class PlanetAI : public Archivable {
public:
    using EntityList = GalaxyEntityList;

    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}

    // The step towards one non-player player: guard the planet when it has no owner, besiege
    // it when another player owns it, leave a planet of that player alone.
    void UpdateForNPCPlayer(Entity* npcPlayer);
    // The NPC's free armed units in the well attack the enemy colony ships there, spread over
    // them by their identifiers.
    void GuardUnownedPlanet(Entity* npcPlayer);
    // The NPC's free armed siege frigates in the well are told to bomb the planet.
    void SiegeForeignPlanet(Entity* npcPlayer);
    // For an owned planet with attackable enemy siege ships in its well: the planet's modules
    // and squads, then the owner's ships there.
    void DefendAgainstSiegeShips();
    void AssignPlanetDefences(const EntityList& siegeShips);
    // The owner's units in the well, in order, until the share of its firepower engaged with
    // bombers reaches 1 - the planet's health fraction.
    void CommitOwnedShips(const EntityList& siegeShips);
    // Whether the unit is now engaged with a bomber frigate; an automatic attack order on the
    // chosen siege ship when it lies in range.
    bool AttackSiegeShips(Entity* unit, const EntityList& siegeShips);

    // The planet whose planet part holds this planet AI.
    Entity* owner = nullptr;
    float spare = 0.0f;
};

}  // namespace Zorv
