// What the planet rules hand on to the systems around the planets: the culture of a player at
// an orbit body, the diplomacy computer players' relationship bookkeeping, the quests that
// envoys and bombings fulfil, the path finder's jump count to the capital and the culture
// leaders of the phase lanes. Without installed services the running game's own
// (GamePlanetServices) answer them from their owners: the diplomacy AI, the player system's
// quests, the path finder and the orbit bodies' culture records. Tests install their own.
#pragma once

namespace Zorv {

class Entity;

class PlanetServices {
public:
    virtual ~PlanetServices() = default;
    // The player's average culture share over the body's connections, for a player 0..9.
    virtual float GetPlayerCulture(const Entity* orbitBody, int playerIndex) const = 0;
    // The diplomacy AI of fromPlayer changes its relationship towards toPlayer by the amount,
    // booked under the relationship kind.
    virtual void ChangeRelationship(int fromPlayer, int toPlayer, int kind, float amount) = 0;
    // The owner's quests of type SendEnvoy given to the envoy's player are fulfilled.
    virtual void OnEnvoyReachedPlanet(int envoyPlayer, int planetOwner) = 0;
    // Every quest of every player hears that the planet was bombed down by the player.
    virtual void OnPlanetBombedDown(Entity* planet, int bomberPlayer) = 0;
    // The number of entries of the path finder's path for the player from one planet to the
    // other; -1 when it finds none.
    virtual int GetPathLength(int playerIndex, const Entity* from, const Entity* to) const = 0;
    // Whether the player leads the culture of either direction of a phase lane at the body.
    virtual bool LeadsLaneCulture(const Entity* orbitBody, int playerIndex) const = 0;

    // The installed services, else the game's own; never null.
    static PlanetServices* Get();
    static void Install(PlanetServices* services);

    // GetPlayerCulture and LeadsLaneCulture of the services Get gives.
    static float PlayerCulture(const Entity* orbitBody, int playerIndex);
    static bool PlayerLeadsLaneCulture(const Entity* orbitBody, int playerIndex);
};

// The relationship kind of envoy bonuses.
constexpr int kRelationshipEnvoyBonus = 11;
// The relationship kind of a finished trade trip between two players.
constexpr int kRelationshipTradeTrip = 16;

}  // namespace Zorv
