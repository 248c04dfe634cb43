// The operations the mission kinds and the computer player share to judge ships and planets:
// which ships add strength to an attack, how dangerous a planet is for a player, whether a
// player's planet is threatened, and the grouping and attack ranges of a roster.
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;

struct ThreatRating {
    enum Enum : int { NotApplicable = -1, None = 0, Moderate = 1, Severe = 2 };
};

// A ship that fights: an attacker that may move to attack and is not its owner's flagship; a
// capital ship or titan with a usable attack; a frigate of an accepted role (a cargo ship
// with cargo never). Carriers are always accepted; scouts, anti-module, anti-mine and siege
// frigates only when asked for.
bool IsShipUsableForAttack(const Entity* ship, bool siege, bool scout, bool antiModule, bool antiMine);
// The rating of an enemy-over-own strength ratio: at most 0.1 none, above 4.0 severe,
// moderate between.
int GetThreatOfStrengthRatio(float ratio);
// -1 without a player, for the mission's own target and for a star; 0 without enemy damage
// in the player's view of the planet; else the rating of the enemy's strength over the
// player's own there.
int RateThreatAtPlanet(const Entity* planet, const Entity* missionTarget, const Entity* player);
// The player's view of the planet lists an attackable enemy siege ship or an enemy capital
// ship.
bool IsPlanetThreatened(const Entity* player, const Entity* planet);
// The player owns exactly this one planet and it is threatened.
bool IsThreatenedLastPlanet(const Entity* player, const Entity* planet);
// The planet is under attack, is the player's home planet and is threatened.
bool IsThreatenedHomePlanet(const Entity* player, const Entity* planet);
// The planet is under attack and is the player's threatened last planet.
bool IsThreatenedOnlyPlanet(const Entity* player, const Entity* planet);
// Whether the target still suits an attack of the type for the player, by the table of each
// type over: the player regards the target as an enemy or as friendly, it sees attackable
// enemies there, the target's minor-faction owner and whether the player knows it held by
// another, the ally request the player answers, and the mission the attack clears the way for;
// always also reachable. False for no target.
bool IsAttackTargetValid(const Entity* target, const Entity* player, int attackType);
// Walks the path's planets in order and stops at the first that is not applicable or severely
// threatened: the planet before it (null when that is the first). The whole path is safe:
// its last planet.
Entity* FindStagingPlanetOnPath(const Galaxy::EntityList& path, const Entity* missionTarget, const Entity* player);
// When staging is still null, a planet off the path from the computer player's choice goes to
// the front of the path and the path is searched again.
void TryAlternativeStagingPath(Entity*& staging, const Entity* player, const Entity* target, Galaxy::EntityList& path,
                               bool includeAllied, bool acceptModerate);
// A lone ship, or ships all in one fleet whose leader is one of them. Ships of a fleet led from
// another gravity well do not form a fleet there.
bool IsOwnFleet(const Galaxy::EntityList& group);
// Groups the ships by gravity well; when any group is not already one fleet of its own, every
// group is formed into a new fleet. Ships in hyperspace are left alone.
void FormUpShips(const Galaxy::EntityList& ships);
// Each ship in the gravity well that is a siege frigate goes to the siege list, every other
// ship to the other list.
void CollectSiegeFrigates(const Galaxy::EntityList& ships, const Entity* gravityWell, Galaxy::EntityList& siege,
                          Galaxy::EntityList& others);
// The automatic attack range of each ship at the target (every ship for no target), except
// ships in combat unless evenInCombat.
void SetRosterAutoAttackRange(const Galaxy::EntityList& ships, const Entity* target, int range, bool evenInCombat);

}  // namespace Zorv
