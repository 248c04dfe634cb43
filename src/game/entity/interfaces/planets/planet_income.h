// The shared terms of the planet economy's income rules: the signed scalar of percentage
// modifiers, the nearest planet of a structure, the players and the galaxy's income speed.
#pragma once

namespace Zorv {

class Entity;
class IPlayer;

namespace PlanetIncome {

// 1 + x for x ≥ 0, else 1 / (1 − x): a modifier of −0.5 divides by 1.5.
inline float SignedScalar(float x) { return x >= 0.0f ? 1.0f + x : 1.0f / (1.0f - x); }

// The entity itself when it is a planet, else its nearest planet up the parent chain; null
// when there is none.
Entity* NearestPlanet(const Entity* entity);
// The player of the index in the entity's galaxy; null for -1, no galaxy or no such player.
IPlayer* PlayerOfIndex(const Entity* entity, int playerIndex);
// The entity's owner index, -1 without an owner part.
int OwnerIndex(const Entity* entity);
// The entity's minor-faction index, -1 without the part.
int MinorFactionIndex(const Entity* entity);
// S("incomeRateGameSpeedScalar") of the entity's galaxy; 1 outside a galaxy.
float IncomeSpeedScalar(const Entity* entity);
// The planet's buff float modifier scalar (1 without a planet or buffs).
float PlanetBuffScalar(const Entity* planet, int modifierType);
// The planet's float bonus (0 without a planet or bonuses).
float PlanetBonusFloat(const Entity* planet, int bonusType);

}  // namespace PlanetIncome
}  // namespace Zorv
