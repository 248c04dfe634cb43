/*
 * Prices a planet module for its owner, measures its placement radius and its yield from an
 * asteroid, and tells the role of an arbitrary entity. GetPrice scales the definition's base price
 * by GetPriceFactor, which finds the owner through PlayerOf and reads the discounts through
 * Research. Results are worked out on each call from the definition, the owner and the asteroid. A
 * missing link gives a neutral answer, such as factor 1 or rate 0.
 */
#include "game/entity/interfaces/planets/planet_module.h"

#include <algorithm>

#include "game/core/game_session.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {
namespace {

// A null galaxy falls back on the player system of the running game. Index -1 means no player and
// gives null, which Research accepts.
const IPlayer* PlayerOf(const Galaxy* galaxy, int index) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem()
                                                    : (g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr);
    Entity* entity = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// Callers subtract the modifier, so 0 for a missing player leaves the price as it is.
float Research(const IPlayer* player, int type) {
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(type) : 0.0f;
}

}  // namespace

// Neither link is undone here: whoever destroys the module must clear both first.
IPlanetModule::~IPlanetModule() {
    ZV_ASSERT_MSG(m_pPlanet == nullptr, u"m_pPlanet == NULL");
    ZV_ASSERT_MSG(resourceAsteroid == nullptr, u"resourceAsteroid == NULL");
}

float IPlanetModule::GetPlacementRadius() const { return definition != nullptr ? 2.0f * definition->placementRadius : 0.0f; }

float IPlanetModule::GetPriceFactor(const Galaxy* galaxy) const {
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
    if (owner == nullptr || definition == nullptr || index == -1) return 1.0f;
    float f = 1.0f;
    if (definition->isAffectedBySimilarModuleCostResearch) {
        const float m = Research(PlayerOf(galaxy, index), ResearchFloatModifierType::ModuleCostForSimilarTypesAdjustment);
        // A modifier of 0.2 gives 0.8; one of 1.5 gives 0 rather than a negative factor.
        f = std::clamp(1.0f - m, 0.0f, 1.0f);
    }
    // The role discounts use the owner's own galaxy; the galaxy passed in serves only the
    // similar-module research.
    const IPlayer* own = PlayerOf(owner->GetGalaxy(), index);
    if (definition->planetModuleRoleType == PlanetModuleRoleType::CANNON) {
        f -= Research(own, ResearchFloatModifierType::OrbitalCannonPriceAdjustment);
    }
    if (definition->planetModuleRoleType == PlanetModuleRoleType::CULTURE) {
        f -= Research(own, ResearchFloatModifierType::CultureModuleCostAdjustment);
    }
    // Discounts add up instead of multiplying: 0.8 less a cannon modifier of 0.3 is 0.5.
    return std::max(0.0f, f);
}

Price IPlanetModule::GetPrice(const Galaxy* galaxy) const {
    if (definition == nullptr) return Price();
    const float f = GetPriceFactor(galaxy);
    const Price& base = definition->basePrice;
    return Price(base.credits * f, base.metal * f, base.crystal * f);
}

float IPlanetModule::GetExtractionRate() const {
    const IBuildOverTime* construction = owner != nullptr ? owner->GetIBuildOverTimePtr() : nullptr;
    // An entity without a build-over-time part passes as working.
    if (construction != nullptr && construction->GetFunctionalState() != IBuildOverTime::FunctionalState::Functional) {
        return 0.0f;
    }
    const IResourceAsteroid* asteroid = resourceAsteroid != nullptr ? resourceAsteroid->GetIResourceAsteroidPtr() : nullptr;
    return asteroid != nullptr ? asteroid->GetResourceRate(GetPlayerOwner(owner)) : 0.0f;
}

// Asking for Invalid is therefore true for a null entity.
bool IPlanetModule::IsPlanetModuleOfRole(const Entity* entity, int roleType) { return GetPlanetModuleRoleType(entity) == roleType; }

int IPlanetModule::GetPlanetModuleRoleType(const Entity* entity) {
    const IPlanetModule* part = entity != nullptr ? entity->GetIPlanetModulePtr() : nullptr;
    const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    return def != nullptr ? def->planetModuleRoleType : PlanetModuleRoleType::Invalid;
}

}  // namespace Zorv
