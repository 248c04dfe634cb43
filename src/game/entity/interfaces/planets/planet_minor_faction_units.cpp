// The garrison of a planet held by a minor faction: what its list names and is not at the
// planet is replaced; once nothing is missing the planet waits before it checks again.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/planets/outlaw_spawn_timing.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/queued_values.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"

namespace Zorv {
namespace {

bool SameDefinitionName(const Entity* a, const Entity* b) {
    const EntityDef* da = a->GetDef();
    const EntityDef* db = b->GetDef();
    if (da == nullptr || db == nullptr) return false;
    // Exact: names differing only in letter case are different units.
    return std::u16string_view(da->name.GetName()) == std::u16string_view(db->name.GetName());
}

// A mine or starbase made for the garrison belongs to the planet's minor faction; one that was
// not made, or cannot belong to a minor faction, stays missing for the next check.
void AdoptIntoMinorFaction(Entity* createdItem, int minorFactionIndex) {
    ZV_ASSERT_MSG(createdItem != nullptr && createdItem->GetIMinorFactionOwnedPtr() != nullptr &&
                      createdItem->GetIMinorFactionOwnedPtr() != nullptr,
                  u"createdItem != nullptr && createdItem->GetIMinorFactionOwnedPtr() != nullptr && "
                  u"createdItem->GetIMinorFactionOwnedPtr() != nullptr");
    IMinorFactionOwned* minor = createdItem != nullptr ? createdItem->GetIMinorFactionOwnedPtr() : nullptr;
    if (minor != nullptr) minor->minorFactionPlayerIndex = minorFactionIndex;
}

}  // namespace

void IPlanet::UpdateMinorFactionUnits() {
    if (m_entity == nullptr) return;
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    if (now < nextMinorFactionSpawnTime) return;

    // The units of the planet's own minor faction that are there.
    Galaxy::EntityList present;
    if (modules != nullptr) OutlawSpawnTiming::GatherSameMinorFaction(modules->modulesOwnedByPlanet, present, m_entity);
    if (const IParent* parent = m_entity->GetIParentPtr()) {
        OutlawSpawnTiming::GatherSameMinorFaction(parent->GetCapitalShipsAndFrigatesAndStarBases(), present, m_entity);
        OutlawSpawnTiming::GatherSameMinorFaction(parent->GetSpaceMines(), present, m_entity);
    }
    // The units the garrison should have; a name without a definition never counts as missing.
    const EntitySystem* registry = GetGameEntitySystem();
    std::vector<Entity*> required;
    for (const EntityDefName& name : minorFactionUnitsDef) {
        Entity* dummy = registry != nullptr ? registry->GetDummyEntity(name, -1) : nullptr;
        if (dummy != nullptr) required.push_back(dummy);
    }
    for (const Entity* unit : present) {
        for (auto it = required.begin(); it != required.end(); ++it) {
            if (SameDefinitionName(unit, *it)) {
                required.erase(it);
                break;
            }
        }
    }
    if (required.empty()) {
        const LesserholdsData* data = g_GameplayConstants != nullptr ? &g_GameplayConstants->lesserholdsData : nullptr;
        const float spawnTime = data != nullptr ? data->spawnTime : 0.0f;
        const float variance = data != nullptr ? data->spawnTimeVariance : 0.0f;
        const float v = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat(-variance, variance) : 0.0f;
        nextMinorFactionSpawnTime = nextMinorFactionSpawnTime + spawnTime + v;
        return;
    }

    const IMinorFactionOwned* minor = m_entity->GetIMinorFactionOwnedPtr();
    const int mf = minor != nullptr ? minor->minorFactionPlayerIndex : -1;
    const int owner = GetOwnerIndex();
    IShipBuilder* builder = m_entity->GetIShipBuilderPtr();
    // Mines and starbases are placed as galaxy creation places them, in this planet's galaxy.
    Galaxy* galaxy = m_entity->GetGalaxy();
    std::optional<GalaxyGenerator> placer;
    if (galaxy != nullptr) placer.emplace(*galaxy);
    GalaxyGenerator* generator = placer ? &*placer : nullptr;
    for (const Entity* unit : required) {
        const EntityDefName& name = unit->GetDef()->name;
        if (unit->GetIPlanetModulePtr() != nullptr) {
            if (modules == nullptr || modules->moduleConstructors.IsEmpty()) continue;
            GalaxyPosition position;
            const Entity* typed = registry->GetDummyEntity(name, owner);
            const IPlanetModule* module = typed != nullptr ? typed->GetIPlanetModulePtr() : nullptr;
            const IPlanetModuleDefinition* definition = module != nullptr ? module->GetDefinition() : nullptr;
            // An extractor stands on its asteroid; any other module where the search finds room.
            if (definition == nullptr || definition->resourceExtractionType == Resource::Invalid) {
                BuildPlanetModulesAI::ComputeModulePlacement(name, m_entity, position);
            }
            modules->CreateModule(position, nullptr, name, false, true, true, true, owner, mf);
        } else if (unit->GetIFrigatePtr() != nullptr) {
            if (builder != nullptr && builder->GetNumFrigateRequests(name, mf, UISimulationContext::Simulation) == 0) {
                builder->AddFrigateRequest(name, mf);
            }
        } else if (unit->GetICapitalShipPtr() != nullptr) {
            if (builder != nullptr && builder->GetNumCapitalShipRequests(name, mf, UISimulationContext::Simulation) == 0) {
                builder->AddCapitalShipRequest(name, mf);
            }
        } else if (unit->GetITitanPtr() != nullptr) {
            if (builder != nullptr && builder->GetNumTitanRequests(name, mf, UISimulationContext::Simulation) == 0) {
                builder->AddTitanRequest(name, mf);
            }
        } else if (unit->GetISpaceMinePtr() != nullptr) {
            if (generator != nullptr) {
                AdoptIntoMinorFaction(generator->AddSpaceMineModule(m_entity, name, owner, false), mf);
            }
        } else if (unit->GetIStarBasePtr() != nullptr) {
            if (generator != nullptr) {
                AdoptIntoMinorFaction(generator->AddStarBase(m_entity, name, false, owner, false), mf);
            }
        }
    }
}

}  // namespace Zorv
