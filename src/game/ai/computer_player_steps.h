// The computer players' steps that the galaxy's AI update system hands its entities to, spread
// over the ticks. The computer player installs its implementation; until one is installed
// the steps that decide do nothing, and commanded orders still run (the order queue's own
// fast step, told that it may act).
#pragma once

#include <vector>

namespace Zorv {

class Entity;

class IComputerPlayerSteps {
public:
    // Whether the order AI of the entity may act now: in the strict sense (automatic actions)
    // or the loose one (idle steps).
    virtual bool MayAct(Entity* entity, bool strict) = 0;
    // The order AI's automatic action and its two idle steps.
    virtual void AutomaticAction(Entity* entity) = 0;
    virtual void IdleSteps(Entity* entity) = 0;
    // The fighter AI's step of one fighter.
    virtual void FighterStep(Entity* fighter) = 0;
    // The planet AI's step towards one of the players above the normal ten, then its own.
    virtual void PlanetAIPerPlayer(Entity* planet, Entity* player) = 0;
    virtual void PlanetAIOwnStep(Entity* planet) = 0;
    // The player AI's update.
    virtual void PlayerAIUpdate(Entity* player) = 0;
    // The other players the player's AI considers for alliance changes, in order.
    virtual void GetPlayersToConsider(Entity* player, std::vector<int>& out) = 0;
    // The diplomacy AI's handling of one alliance type towards one other player.
    virtual void HandleAlliancePair(Entity* player, int otherIndex, int allianceType) = 0;

protected:
    ~IComputerPlayerSteps() = default;
};

IComputerPlayerSteps* GetComputerPlayerSteps();
// The steps the galaxy's updates use (null removes them).
void SetComputerPlayerSteps(IComputerPlayerSteps* steps);
// Installs the computer players' own steps: the player AI's update and its choice of players
// for alliance changes, the planet AI, and the units' order AI (its slow step and, for a
// structure a buff disables, its two ability steps).
void InstallComputerPlayerSteps();

}  // namespace Zorv
