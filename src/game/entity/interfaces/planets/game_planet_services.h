// The planet services of a running game, answered by the owners' own parts: the orbit body's
// culture record and its phase lanes' culture leaders, the diplomacy AI of the booking
// player, the player system's quests and the galaxy's path finder. The players are those of
// the running game's galaxy (of the planet's galaxy where a planet is given).
#pragma once

#include "game/entity/interfaces/planets/planet_services.h"

namespace Zorv {

class GamePlanetServices : public PlanetServices {
public:
    // The body's culture record's average share over its connections; 0 without a record.
    float GetPlayerCulture(const Entity* orbitBody, int playerIndex) const override;
    // PlayerDiplomacyAI::ChangeRelationship of fromPlayer's player; nothing without one.
    void ChangeRelationship(int fromPlayer, int toPlayer, int kind, float amount) override;
    // The player system's envoy notice: the owner's SendEnvoy quests given to the envoy's
    // player are completed.
    void OnEnvoyReachedPlanet(int envoyPlayer, int planetOwner) override;
    // Every quest of every player of the planet's galaxy hears of the fall.
    void OnPlanetBombedDown(Entity* planet, int bomberPlayer) override;
    // A path request for the player with its refusals off (unexplored wells, research for star
    // travel, starbase reach, enemy planets, retreat planets, trade ports); the number of
    // wells of the path, -1 when it fails or the player is missing.
    int GetPathLength(int playerIndex, const Entity* from, const Entity* to) const override;
    // Whether the player leads either direction of one of the body's phase lanes.
    bool LeadsLaneCulture(const Entity* orbitBody, int playerIndex) const override;
};

}  // namespace Zorv
