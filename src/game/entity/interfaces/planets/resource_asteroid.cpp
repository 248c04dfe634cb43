/*
 * Works out what a resource asteroid yields to a given player and which extractor belongs on it.
 * The income starts from the asteroid's extraction rate and passes through the extractor's
 * research and buffs. It then ends in one of three ways: scaled by the allegiance of the player's
 * own planet, paid in full for a capturable extractor, or scaled by the last entry of the
 * allegiance table. The definition picks the extractor type from the player's race, and the mesh
 * supplies the point for it.
 */
#include "game/entity/interfaces/planets/resource_asteroid.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"

namespace Zorv {

// The first point with the matching name wins. Callers must expect null, which comes back when the
// entity, its mesh part, the mesh or the point is absent.
const Mesh::Point* IResourceAsteroid::GetExtractorMeshPoint() const {
    const IMesh* meshPart = ownerEntity != nullptr ? ownerEntity->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr) return nullptr;
    for (const Mesh::Point& point : mesh->GetData().GetPoints()) {
        if (StringLibrary::Compare(point.DataString.CStr(), kExtractorMeshPointName) == 0) return &point;
    }
    return nullptr;
}

}  // namespace Zorv

#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_def_entities.h"
#include "game/research/research_enums.h"

namespace Zorv {

// Without a definition the resource is Invalid, so the income code applies no metal or crystal
// bonus.
int IResourceAsteroid::GetResource() const { return definition != nullptr ? definition->resource : Resource::Invalid; }

// The name stays at its default when the resource is neither metal nor crystal, the entity is no
// player with a definition, or the race has no module for the role. If the race lists several, the
// first is taken.
EntityDefName IResourceAsteroidDef::GetExtractorDefName(const Entity* player) const {
    EntityDefName name;
    int role = -1;
    if (resource == Resource::Metal) role = PlanetModuleRoleType::METALEXTRACTOR;
    if (resource == Resource::Crystal) role = PlanetModuleRoleType::CRYSTALEXTRACTOR;
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = part != nullptr ? part->GetPlayerDef() : nullptr;
    if (role == -1 || race == nullptr) return name;
    const PlayerDefEntities::Page& modules = race->entities.GetPlanetModulesOfRoleType(role);
    if (modules.Size() > 0) name = modules[0];
    return name;
}

float GetResourceAsteroidIncome(const Entity* asteroidEntity, const Entity* player) {
    const IResourceAsteroid* asteroid = asteroidEntity != nullptr ? asteroidEntity->GetIResourceAsteroidPtr() : nullptr;
    if (asteroid == nullptr) return 0.0f;
    using PlanetIncome::SignedScalar;
    float income = asteroid->extractionRate * PlanetIncome::IncomeSpeedScalar(asteroidEntity);
    const Entity* planet = PlanetIncome::NearestPlanet(asteroidEntity);
    const IPlanet* planetPart = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    const int resource = asteroid->GetResource();
    const Entity* extractor = asteroid->extractor;
    // Stays -1 for a null or non-player entity, which shuts off the research and own-planet
    // branches below.
    const int playerIndex = player != nullptr && player->GetIPlayerPtr() != nullptr ? player->GetIPlayerPtr()->GetIndex() : -1;
    if (extractor != nullptr) {
        // Research and resource focus count only if the asking player owns the extractor; its
        // buffs further down apply whoever owns it.
        if (player != nullptr && playerIndex != -1 && PlanetIncome::OwnerIndex(extractor) == playerIndex) {
            const PlayerResearch& research = player->GetIPlayerPtr()->GetResearch();
            float fromResearch = 0.0f;
            if (resource == Resource::Metal) {
                fromResearch = research.GetResearchFloatModifier(ResearchFloatModifierType::ExtractionRateMetalAdjustment);
            } else if (resource == Resource::Crystal) {
                fromResearch = research.GetResearchFloatModifier(ResearchFloatModifierType::ExtractionRateCrystalAdjustment);
            }
            const float focus = planetPart != nullptr && planetPart->modules != nullptr
                                    ? planetPart->modules->GetCachedResourceFocusScalar(playerIndex)
                                    : 0.0f;
            // Focus is weighted by its own research and added to the extraction research before
            // the sum becomes one factor: research 0.1, focus 0.5 and focus research 0.4 give 0.1
            // + 0.2 = 0.3.
            income = SignedScalar(fromResearch + focus * research.GetResearchFloatModifier(
                                                             ResearchFloatModifierType::ExtractionRateFromResourceFocus)) *
                     income;
        }
        if (const IBuffContainer* buffs = extractor->GetIBuffContainerPtr()) {
            income *= buffs->GetFloatModifierScalar(BuffEntityModifierType::ResourceExtractionRate);
        }
    }
    // On the player's own planet the bonus and allegiance settle the result: an income of 2 with
    // bonus factor 1 and allegiance 0.75 returns 1.5. The rules below are for asteroids away from
    // such a planet.
    if (planet != nullptr && playerIndex != -1 && PlanetIncome::OwnerIndex(planet) == playerIndex) {
        float bonus = 1.0f;
        if (resource == Resource::Metal) {
            bonus = SignedScalar(PlanetIncome::PlanetBonusFloat(planet, PlanetBonusFloatModifierType::MetalIncomePerc));
        } else if (resource == Resource::Crystal) {
            bonus = SignedScalar(PlanetIncome::PlanetBonusFloat(planet, PlanetBonusFloatModifierType::CrystalIncomePerc));
        }
        return bonus * income * (planetPart != nullptr ? planetPart->allegiance : 0.0f);
    }
    const IBuffContainer* extractorBuffs = extractor != nullptr ? extractor->GetIBuffContainerPtr() : nullptr;
    // A capturable extractor pays in full, with no allegiance factor.
    if (extractorBuffs != nullptr && extractorBuffs->GetBoolModifier(BuffEntityBoolModifierType::CanBeCaptured)) return income;
    const std::vector<float>& table = GetPlanetRuleConstants().baseAllegianceAtDistance;
    // The last table entry stands in for a planet's allegiance: with 1.0, 0.75 and 0.5 in the
    // table, half the income remains. An empty table yields nothing.
    return income * (table.empty() ? 0.0f : table.back());
}

// Goes through the owning entity, because the income also depends on the nearest planet and the
// game's speed, which are found from there.
float IResourceAsteroid::GetResourceRate(const Entity* player) const { return GetResourceAsteroidIncome(ownerEntity, player); }

}  // namespace Zorv
