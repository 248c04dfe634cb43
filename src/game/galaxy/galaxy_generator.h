// The placement operations of galaxy creation that a running game uses as well: a space mine
// laid at a planet and a starbase set up at an orbit body. A generator works on one galaxy;
// the planets' garrisons use a temporary one bound to their galaxy and to no scenario.
#pragma once

namespace Zorv {

class Entity;
class EntityDefName;
class Galaxy;

class GalaxyGenerator {
public:
    explicit GalaxyGenerator(Galaxy& galaxy) : m_galaxy(galaxy) {}
    GalaxyGenerator(const GalaxyGenerator&) = delete;
    GalaxyGenerator& operator=(const GalaxyGenerator&) = delete;

    // A mine of the definition for the player: set up for its owner, made a child of the
    // planet (taken from any other parent first) and put at a random spot near it (the
    // placement's draws). Without a planet (null or no planet part) it reports "PlanetID does
    // not exist" and gives null; process lets the galaxy take in its new entities at once.
    Entity* AddSpaceMineModule(Entity* planet, const EntityDefName& name, int playerIndex, bool process);
    // A starbase of the definition for the player at the orbit body: owned, in the body's
    // well, at a random spot near it (the placement's draws), and finished at once when
    // complete is set. Player -1 logs "Player is invalid", an entity without an orbit body
    // reports "PlanetID does not exist"; both give null. process as above, in every case.
    Entity* AddStarBase(Entity* planet, const EntityDefName& name, bool complete, int playerIndex, bool process);

    Galaxy& GetGalaxy() const { return m_galaxy; }

private:
    Galaxy& m_galaxy;
};

}  // namespace Zorv
