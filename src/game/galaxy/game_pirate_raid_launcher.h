// The pirates' raids in a running game: the raided planet and the nearest pirate planet that
// reaches it over the travel network, the raid fleet spawned through hyperspace and handed to a
// raid mission of the pirate player, and the research the pirates buy before a raid.
#pragma once

#include "game/galaxy/pirate_raid_system.h"

namespace Zorv {

class GamePirateRaidLauncher : public IPirateRaidLauncher {
public:
    explicit GamePirateRaidLauncher(PirateRaidSystem& system_) : system(system_) {}
    virtual ~GamePirateRaidLauncher() = default;
    GamePirateRaidLauncher(const GamePirateRaidLauncher&) = delete;
    GamePirateRaidLauncher& operator=(const GamePirateRaidLauncher&) = delete;

    // Pairs each planet of the player with its nearest pirate source, leaving out planets where
    // the pirates last saw a starbase unless that leaves none; one draw picks a pair.
    bool ChooseRaidPlanets(Entity* targetPlayer, Entity*& targetPlanet, Entity*& sourcePlanet) override;
    // The pirate planet with the cheapest uncached route (travel time, unexplored steps allowed)
    // to the planet; the first of equal costs.
    Entity* FindNearestPirateSource(Entity* targetPlanet) override;
    // Spawns the ships at the source for the pirates, then has the pirates' mission management
    // create and start the raid mission, whose roster takes the ships in spawn order.
    Entity* LaunchRaid(const SpawnShips& ships, Entity* sourcePlanet, Entity* targetPlanet, float minPoints,
                       float maxPoints, bool isPirateQuest, int sourcePlayerIndex) override;
    // Starts up to the given number of research levels (one more when the eligible subjects
    // outnumber the candidates by five or more), first candidates first, while the credits
    // cover the next price; nothing while the raids are inactive or without pirates.
    void BuyPirateUpgrades(int maxNumUpgradesPerRaid) override;

private:
    Entity* PiratePlayer() const;

    PirateRaidSystem& system;
};

}  // namespace Zorv
