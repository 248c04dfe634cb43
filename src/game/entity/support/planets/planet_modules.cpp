/*
 * Keeps a planet's modules and module constructors, with the counts and scalars derived from them.
 * allModules is the base that recounts and owner changes walk; modulesOwnedByPlanet and its pages
 * are narrower lists, rebuilt when the planet changes hands. Update replaces lost constructors
 * over time and sends idle ones to unfinished modules. Spawning, killing, scuttling and
 * construction progress go through PlanetModuleServices, which is either an installed replacement
 * or the game's own. Saving, loading and the checksum cover the same set of fields and have to
 * change together.
 */
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/game_planet_module_services.h"

#include "engine/archive/checksum.h"
#include "game/entity/support/planets/planet_records.h"

#include <limits>

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/player/player_system.h"
#include "game/research/research_debug_toggles.h"

namespace Zorv {

namespace {

// Null means that the game's own services are used. The pointer is borrowed and is not deleted
// here.
PlanetModuleServices* g_ModuleServices = nullptr;

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// A null entity, or one without a damage part, counts as alive.
bool IsDead(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

// The result is -1 for no minor faction, which also covers null and entities that can't have one.
int MinorFactionOf(const Entity* entity) {
    const IMinorFactionOwned* minor = entity != nullptr ? entity->GetIMinorFactionOwnedPtr() : nullptr;
    return minor != nullptr ? minor->minorFactionPlayerIndex : -1;
}

bool IsFinished(const Entity* module) {
    const IBuildOverTime* build = module != nullptr ? module->GetIBuildOverTimePtr() : nullptr;
    return build == nullptr || build->IsConstructionFinished() || build->GetConstructionPerc() >= 1.0f;
}

void RemoveFrom(PlanetModules::EntityList& list, Entity* entity) { list.RemoveIfPresent(entity); }

}  // namespace

// The result is never null. The built-in services are made on the first call and live until the
// program ends.
PlanetModuleServices* PlanetModuleServices::Get() {
    static GamePlanetModuleServices game;
    return g_ModuleServices != nullptr ? g_ModuleServices : &game;
}
// Passing null brings the built-in services back. An installed object must stay alive until it is
// replaced.
void PlanetModuleServices::Install(PlanetModuleServices* services) { g_ModuleServices = services; }

// The lists don't own their entities, so the modules must have been taken off with RemoveModule
// and removeFromPlanet true before the planet goes; with false they stay in allModules and trip
// the first assert.
PlanetModules::~PlanetModules() {
    ZV_ASSERT_MSG(allModules.Size() == 0, u"allModules.Size() == 0");
    ZV_ASSERT_MSG(modulesOwnedByPlanet.Size() == 0, u"modulesOwnedByPlanet.Size() == 0");
}

// Adding a module twice has no effect, which keeps the counts right. The planet owner's lists are
// left alone; AddModuleOwnedByPlanet fills those.
void PlanetModules::AddModule(Entity* module) {
    if (module == nullptr || allModules.Contains(module)) return;
    allModules.PushBack(module);
    if (IPlanetModule* part = module->GetIPlanetModulePtr()) part->m_pPlanet = planet;
    RecountPlayerModules();
}

// There is no duplicate test, so callers must add a module once; a second entry would make Update
// handle it twice.
void PlanetModules::AddModuleOwnedByPlanet(Entity* module) {
    modulesOwnedByPlanet.PushBack(module);
    const Entity* owner = GetPlayerOwner(planet);
    const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    const EntityDef* def = module != nullptr ? module->GetDef() : nullptr;
    // The module is already in the general list by now. The pages belong to the race of the
    // planet's owner, so without an owner the module is listed but sits on no page.
    if (race == nullptr || def == nullptr) return;
    for (int page = 0; page < kPageCount; ++page) {
        const auto& names = race->entities.planetModuleInfo.pages[page];
        if (FindEntityDefName(names.begin(), names.end(), def->name) != names.end()) {
            modulesOwnedByPlanetOnPage[page].PushBack(module);
            // Stops at the first page that names the definition, so one call puts the module on at
            // most one page.
            return;
        }
    }
}

// With removeFromPlanet false the module leaves the lists of the planet's owner but stays on the
// planet, keeping its place in allModules and its link to the planet. With true it is detached
// completely.
void PlanetModules::RemoveModule(Entity* module, bool removeFromPlanet) {
    RemoveFrom(modulesOwnedByPlanet, module);
    for (EntityList& page : modulesOwnedByPlanetOnPage) RemoveFrom(page, module);
    if (removeFromPlanet && allModules.Contains(module)) {
        RemoveFrom(allModules, module);
        IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        if (part != nullptr) {
            ZV_ASSERT_MSG(part->m_pPlanet != nullptr, u"m_pPlanet != _planet");
            part->m_pPlanet = nullptr;
            part->resourceAsteroid = nullptr;
        }
    }
    RecountPlayerModules();
}

// Counts afresh from allModules instead of adjusting by one, so errors can't build up. Dead
// modules and owners outside the normal player range are left out: of three modules held by player
// 0, one of them dead, two are counted.
void PlanetModules::RecountPlayerModules() {
    playerModuleCount.Clear();
    for (const Entity* module : allModules) {
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(module);
        if (!IsDead(module) && owner >= 0 && owner < kNormalPlayerCount) ++playerModuleCount[owner];
    }
}

// Appends to out without clearing it, so a caller can gather from several lists but must empty a
// reused one. With onlyFunctional set, a functional state of 0 is the one that passes.
void PlanetModules::GetModulesOfRole(EntityList& out, const EntityList& modules, int roleType, bool onlyFunctional,
                                     bool includeMinorFaction) {
    for (Entity* module : modules) {
        const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def == nullptr || def->planetModuleRoleType != roleType || IsDead(module)) continue;
        if (onlyFunctional && PlanetModuleServices::Get()->GetFunctionalState(module) != 0) continue;
        if (!includeMinorFaction && MinorFactionOf(module) != -1) continue;
        out.PushBack(module);
    }
}

void PlanetModules::AddModuleConstructor(Entity* entity) {
    // The services may turn the entity down, and then it isn't listed and gets no orders from this
    // planet.
    if (entity == nullptr || !PlanetModuleServices::Get()->AdoptModuleConstructor(entity, planet)) {
        return;
    }
    moduleConstructors.PushBack(entity);
}

float PlanetModules::GetCachedResourceFocusScalar(int playerIndex) const {
    // Indexes outside the normal players, such as -1 for no owner, give 0 instead of reading past
    // the array.
    return playerIndex >= 0 && playerIndex < kNormalPlayerCount ? cachedResourceFocusScalar[playerIndex] : 0.0f;
}

// Rebuilt from zero on each Update. Each module with the focus modifier adds 1 to its owner's
// scalar, so two such modules give 2.0.
void PlanetModules::UpdateResourceFocusScalars() {
    cachedResourceFocusScalar.Clear();
    for (const Entity* module : allModules) {
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(module);
        if (owner == -1) continue;
        const IBuffContainer* buffs = module->GetIBuffContainerPtr();
        ZV_ASSERT_MSG(buffs != nullptr, u"module->GetIBuffContainerPtr() != 0");
        if (buffs != nullptr && buffs->GetBoolModifier(BuffEntityBoolModifierType::IsResourceFocusActive) && owner >= 0 &&
            owner < kNormalPlayerCount) {
            cachedResourceFocusScalar[owner] += 1.0f;
        }
    }
}

// Picks the nearest constructor that is free to take the module, or null when none is free or one
// is already assigned. On equal distances the earlier in the list wins: 500, 300, 300 picks the
// second.
Entity* PlanetModules::FindIdleModuleConstructor(const Entity* module) const {
    Entity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Entity* constructor : moduleConstructors) {
        const IOrder* order = constructor != nullptr ? constructor->GetIOrderPtr() : nullptr;
        // One constructor already sent to this module ends the search, even if an idle one was
        // found earlier in the loop. Without this, repeated updates would send more constructors
        // to the same module.
        if (order != nullptr && order->GetLastOrderTarget() == module) return nullptr;
        const int head = order != nullptr ? order->GetCurrentOrderType() : static_cast<int>(OrderType::NONE);
        // Automatic orders count as idle, so a module can interrupt them. A constructor without an
        // order part also passes this test.
        const bool idle = head == OrderType::NONE || IsAutoOrderType(head);
        const bool busy = PlanetModuleServices::Get()->IsConstructingModule(constructor);
        if (!idle || busy || IsDead(constructor)) continue;
        const float distance = GetDistanceBetweenEntities(constructor, module, true);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = constructor;
        }
    }
    return best;
}

// The order matters for an unowned planet: the focus scalars and the spawn timer are still brought
// up to date before the early return, but no constructor is sent out.
void PlanetModules::Update(float elapsedSeconds) {
    UpdateResourceFocusScalars();
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(planet);
    const int wanted = upgrade != nullptr ? upgrade->GetMaxModuleConstructorCount() : 0;
    if (owner != -1 && moduleConstructors.Size() < wanted) {
        const float interval = PlanetModuleServices::Get()->GetConstructorRespawnTime(planet, owner);
        // At most one constructor is spawned per interval, so a planet missing two waits twice.
        if (Now() - moduleConstructorLastSpawnTime > interval) {
            const int faction = MinorFactionOf(planet);
            // A minor faction takes the ship in place of the planet's owner: with owner 1 and
            // faction 7, the ship goes to 7.
            const int shipOwner = faction != -1 ? faction : owner;
            PlanetModuleServices::Get()->SpawnModuleConstructor(planet, shipOwner, faction);
            moduleConstructorLastSpawnTime = Now();
        }
    } else {
        // While no constructor is due, the timer is kept at the present, so the wait starts at the
        // loss. With an interval of 30 and a loss at 100, the replacement comes just after 130; a
        // timer left at the last spawn could bring it at once.
        moduleConstructorLastSpawnTime = Now();
    }
    if (owner == -1) return;
    for (Entity* module : modulesOwnedByPlanet) {
        if (IsFinished(module) || !PlanetModuleServices::Get()->CanConstructionProgress(module)) continue;
        Entity* constructor = FindIdleModuleConstructor(module);
        if (constructor != nullptr) {
            IOrder* order = constructor->GetIOrderPtr();
            IOrder::OrderSegment segment;
            segment.m_owner = constructor;
            segment.m_order = OrderType::USETARGETABILITY;
            segment.m_target = module;
            segment.abilityIndex = 0;
            const float far = std::numeric_limits<float>::max();
            segment.m_offset = Vector3{far, far, far};
            if (order != nullptr) order->PushNewOrder(segment, true, 0);
        }
        // Runs whether or not a constructor was found, so with the toggle on a module progresses
        // without one.
        if (GetInstantBuildTimesToggle().value) PlanetModuleServices::Get()->AdvanceConstruction(module, elapsedSeconds);
    }
}

// Must be called after the planet has its new owner, which is read from the planet; the old one is
// known only through the parameter. If player 1 loses the planet to player 2, player 2's modules
// there are listed, player 1's unfinished ones are scuttled, and player 1's finished ones keep
// their owner but are not listed.
void PlanetModules::OnPlanetOwnerChanged(int previousOwnerIndex) {
    modulesOwnedByPlanet.Clear();
    for (EntityList& page : modulesOwnedByPlanetOnPage) page.Clear();
    const int newOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(planet);
    const int planetFaction = MinorFactionOf(planet);
    PlanetModuleServices* services = PlanetModuleServices::Get();
    for (Entity* module : allModules) {
        const int moduleOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(module);
        IPlayerOwned* owned = module != nullptr ? module->GetIPlayerOwnedPtr() : nullptr;
        if (moduleOwner == newOwner) {
            AddModuleOwnedByPlanet(module);
            continue;
        }
        const int faction = MinorFactionOf(module);
        // Modules of the planet's own minor faction follow the planet. A new owner receives the
        // living ones; with no new owner, finished ones or those being scuttled go back to the
        // faction, and the unfinished rest are scuttled.
        if (faction != -1 && faction == planetFaction) {
            if (IsDead(module)) continue;
            if (newOwner != -1) {
                if (owned != nullptr) owned->SetPlayerOwner(newOwner, IPlayerOwned::kReasonOrdinary, false);
                AddModuleOwnedByPlanet(module);
            } else if (IsFinished(module) || (services != nullptr && services->IsScuttling(module))) {
                if (owned != nullptr) owned->SetPlayerOwner(faction, IPlayerOwned::kReasonOrdinary, false);
                AddModuleOwnedByPlanet(module);
            } else if (services != nullptr) {
                services->ToggleScuttle(module);
            }
            continue;
        }
        // The scuttling test is needed because the call is a toggle: a second one would call off a
        // scuttle already under way.
        if (moduleOwner == previousOwnerIndex && !IsFinished(module) && services != nullptr &&
            !services->IsScuttling(module)) {
            services->ToggleScuttle(module);
        }
    }
    if (services == nullptr) return;
    for (Entity* constructor : moduleConstructors) {
        // A constructor survives only if the planet has a new owner and both belong to the same
        // minor faction. On a planet with no faction, all of them are killed.
        if (newOwner == -1 || !(planetFaction != -1 && MinorFactionOf(constructor) == planetFaction)) {
            services->Kill(constructor);
        }
    }
}

void PlanetModules::ReadContents(Archive& archive) {
    const auto list = [&](const Char* key, EntityList& target) {
        // Emptied first, so loading into a planet already in use replaces its entries instead of
        // adding to them.
        target.Clear();
        ArchivableEntityPtrList<EntityList>(key, &target).ReadContents(archive);
    };
    list(u"allModules", allModules);
    list(u"modulesOwnedByPlanet", modulesOwnedByPlanet);
    for (int page = 0; page < kPageCount; ++page) {
        // Each page has its own key, such as modulesOwnedByPlanetOnPage-0, built the same way as
        // in WriteContents.
        FixedString<64> key;
        key.Format(u"modulesOwnedByPlanetOnPage-%d", page);
        list(key.CStr(), modulesOwnedByPlanetOnPage[page]);
    }
    archive.ReadObject(u"cachedResourceFocusScalar", cachedResourceFocusScalar);
    list(u"moduleConstructors", moduleConstructors);
    archive.ReadFloat(u"moduleConstructorLastSpawnTime", moduleConstructorLastSpawnTime);
    archive.ReadObject(u"playerModuleCount", playerModuleCount);
}

// Keys and order match ReadContents line for line; a field added to one must be added to the
// other, or saved state is lost on loading.
void PlanetModules::WriteContents(Archive& archive) {
    const auto list = [&](const Char* key, const EntityList& source) {
        ArchivableEntityPtrList<EntityList>(key, &source).WriteContents(archive);
    };
    list(u"allModules", allModules);
    list(u"modulesOwnedByPlanet", modulesOwnedByPlanet);
    for (int page = 0; page < kPageCount; ++page) {
        FixedString<64> key;
        key.Format(u"modulesOwnedByPlanetOnPage-%d", page);
        list(key.CStr(), modulesOwnedByPlanetOnPage[page]);
    }
    archive.WriteObject(u"cachedResourceFocusScalar", cachedResourceFocusScalar);
    list(u"moduleConstructors", moduleConstructors);
    archive.WriteFloat(u"moduleConstructorLastSpawnTime", moduleConstructorLastSpawnTime);
    archive.WriteObject(u"playerModuleCount", playerModuleCount);
}

// Unsigned addition wraps around on overflow, which is well defined, so the same state gives the
// same sum.
uint32_t PlanetModules::GetCheckSum() const {
    uint32_t sum = CheckSumOfEntities(allModules) + CheckSumOfEntities(modulesOwnedByPlanet);
    for (const EntityList& page : modulesOwnedByPlanetOnPage) sum += CheckSumOfEntities(page);
    sum += cachedResourceFocusScalar.GetCheckSum();
    sum += CheckSumOfEntities(moduleConstructors);
    sum += CheckSum::Fletcher32(moduleConstructorLastSpawnTime);
    return sum + playerModuleCount.GetCheckSum();
}

}  // namespace Zorv
