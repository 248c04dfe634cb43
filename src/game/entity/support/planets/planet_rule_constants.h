// The constants the planet rules read: the planet section's allegiance, bombing and growth
// values with its table of base allegiance by distance, the culture section's repel
// multipliers, the minor-faction repel bonus and the diplomacy values of envoy bonuses. The
// gameplay constants install the values they loaded; without an installed set every value is
// its section's default (0, the envoy values 1) and the allegiance table is empty.
#pragma once

#include <vector>

namespace Zorv {

struct PlanetRuleConstants {
    // Planet section.
    float allegiancePassiveGainRate = 0.0f;
    float allegiancePassiveLossRate = 0.0f;
    float allegianceFriendlyMaxGainRate = 0.0f;
    float allegianceEnemyMaxLossRate = 0.0f;
    float allegianceGainFromCultureMax = 0.0f;
    float planetCultureTakeOverPercWarning = 0.0f;
    float considerBeingBombedTimeForHealthRegen = 0.0f;
    float considerBeingBombedTimeForPopulationGrowth = 0.0f;
    float healthRegenRatePercWhenBombed = 0.0f;
    float populationGrowthPercWhenBombed = 0.0f;
    float healthOnColonize = 0.0f;
    float planetRadiusMultiplier = 1.0f;
    float asteroidRadiusMultiplier = 1.0f;
    // The distance band of a planet module's mesh, in module radii.
    float planetModuleRadiusMultiplier = 0.0f;
    // Entry d is the base allegiance d jumps from the capital; the last entry also serves every
    // larger and the unknown distance. The data holds 11 entries.
    std::vector<float> baseAllegianceAtDistance;
    // Culture section.
    float neutralOrbitBodyCultureRepelRateMultiplier = 0.0f;
    float enemyOrbitBodyCultureRepelRateMultiplier = 0.0f;
    float cultureDecayRate = 0.0f;
    float startingPopulationPercOfMax = 0.0f;
    float baseTaxRatePerPopulation = 0.0f;
    // Minor-faction section.
    float planetCultureRepelAdditiveBonus = 0.0f;
    // The share of income a minor faction's planet and its structures earn.
    float planetIncomeScalar = 0.0f;
    // Top level: orbital cannons per owned gravity wells and the computer players' cap.
    int cannonsPerGravityWellRatio = 0;
    int cannonGravityWellRatioDenominator = 1;
    int maxAiCannons = 3;
    // The build speed entry of the galaxy's game options: an adjustment, 0 for normal speed.
    float moduleBuildRateGameSpeedScalar = 0.0f;
    // The diplomacy computer player's definition.
    float planetaryEnvoyBonusDecayRate = 1.0f;
    float planetaryEnvoyBonusMax = 1.0f;
    float planetaryEnvoyBonusTimeout = 1.0f;
};

// The installed constants (null detaches; the caller keeps the object alive).
void SetPlanetRuleConstants(const PlanetRuleConstants* constants);
const PlanetRuleConstants& GetPlanetRuleConstants();

}  // namespace Zorv
