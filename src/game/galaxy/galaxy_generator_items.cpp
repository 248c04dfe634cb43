// Galaxy creation: planet items and their spawn conditions, the scenario entities, the start
// colonization with the minor factions, and the random bonuses and artifacts.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// The registry's dummy entity of the definition; null without a registry or definition.
Entity* DummyOf(const EntityDefName& name, int playerIndex) {
    // The index only picks which player the dummy is looked up for; the callers here pass -1. The
    // dummy is used to read which interfaces and definition data a name stands for, never as
    // something placed in the galaxy.
    EntitySystem* registry = GetGameEntitySystem();
    return registry != nullptr ? registry->GetDummyEntity(name, playerIndex) : nullptr;
}

using Condition = GalaxyScenarioItemSpawnConditionType;

// Goes through the planet part, so an entity without one, such as a star, gives null even if it is
// player owned. Null therefore means either no planet or no owner, and callers treat both alike.
IPlayer* OwnerOf(Entity* planet) {
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr && part->GetOwnerIndex() != -1 ? part->GetOwnerPlayer() : nullptr;
}

// Works for units, modules and other owned entities, and serves as the fallback for parents that
// have no planet part. A null or unownable entity gives -1, the same value as no owner.
int OwnerIndexOf(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? owned->playerOwnerIndex : -1;
}

// Depends on the planet definition alone, not on whether somebody already owns the planet. A true
// result also guarantees that the planet part and its definition are not null, which the bonus
// code further down relies on when it dereferences them.
bool IsColonizable(Entity* planet) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr && part->planetDefinition != nullptr && part->planetDefinition->isColonizable;
}

// Steps are relative to the current stage, so repeated calls for one path add up: 1 and then 2
// advance it by 3 in total. Zero or negative steps leave the path alone. The planet itself must
// not be null.
void Raise(Entity* planet, int pathType, int steps) {
    IPlanet* part = planet->GetIPlanetPtr();
    if (part == nullptr || part->planetUpgrade == nullptr || steps <= 0) return;
    part->planetUpgrade->GetPath(pathType).AdvanceStages(steps);
}

// The maximum is read from the upgrade state at the moment of the call, so raise the upgrade paths
// first. A planet without upgrades reports 0.
float MaxPopulation(Entity* planet) {
    const IPlanet* part = planet->GetIPlanetPtr();
    if (part == nullptr || part->planetUpgrade == nullptr) return 0.0f;
    PlanetPopulationInfo info;
    part->planetUpgrade->GetPopulationInfo(info);
    return info.maxPopulation;
}

// Condition parameters are wide text, while atof needs narrow characters. Characters outside ASCII
// become '?', which ends the number, and at most 64 characters are read. Text that does not start
// with a number gives 0, so a chance written that way is 0.
float ParseNumber(const FixedString<256>& text) {
    std::string narrow;
    for (const Char* c = text.CStr(); *c != 0 && narrow.size() < 64; ++c) narrow.push_back(*c < 128 ? static_cast<char>(*c) : '?');
    return static_cast<float>(std::atof(narrow.c_str()));
}

// Scales one draw from the stream to the list size and caps the result at the last index: with n =
// 4, a draw of 1.0 scales to 4 and comes back as 3. The list must not be empty, because n = 0
// would return -1.
int PickIndex(RandomStream& stream, int n) {
    const int index = Math::FloatToInt(stream.GetRandomFloat() * static_cast<float>(n));
    return index < n - 1 ? index : n - 1;
}

}  // namespace

// ---- Owners and conditions ----

const GalaxyScenarioPlayer* GalaxyGenerator::FindScenarioPlayer(const Char* name) const {
    // Matches on the design name. The returned pointer points into the scenario's own player list,
    // so it must not be kept across changes to that list.
    if (scenario == nullptr) return nullptr;
    for (const GalaxyScenarioPlayer& player : scenario->players) {
        if (StringLibrary::Compare(player.nameInfo.designName.CStr(), name) == 0) return &player;
    }
    return nullptr;
}

// Turns the owner text of a scenario record into a player index. Two words are special,
// "PlanetOwner" and "RandomMilitia"; other text is compared with the scenario names of the players
// in the game. The result is -1 for empty text or no match. The entity may also be a star, in
// which case the planet part is null and its own owner index is used.
int GalaxyGenerator::ResolveOwnerPlayerIndex(const Char* name, Entity* planet) {
    if (name == nullptr || name[0] == 0) return -1;
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (StringLibrary::Compare(name, u"PlanetOwner") == 0) return part != nullptr ? part->GetOwnerIndex() : OwnerIndexOf(planet);
    PlayerSystem* players = m_galaxy.GetPlayerSystem();
    if (players == nullptr) return -1;
    auto isMilitia = [&](int index) {
        Entity* player = players->GetPlayer(index);
        const IPlayer* p = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        return p != nullptr && p->GetNPCType() == NPCType::Militia;
    };
    if (StringLibrary::Compare(name, u"RandomMilitia") == 0) {
        // A militia that already has something here is preferred, first among the ships and star
        // bases, then among the modules. Several "RandomMilitia" groups at one planet can so end
        // up with the same militia instead of a new random one each time.
        if (const IParent* parent = planet != nullptr ? planet->GetIParentPtr() : nullptr) {
            for (Entity* unit : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
                if (isMilitia(OwnerIndexOf(unit))) return OwnerIndexOf(unit);
            }
        }
        if (part != nullptr && part->modules != nullptr) {
            for (Entity* module : part->modules->allModules) {
                if (isMilitia(OwnerIndexOf(module))) return OwnerIndexOf(module);
            }
        }
        Entity* militia = players->GetRandomMilitiaPlayer();
        ZV_ASSERT_MSG(militia != nullptr, u"randomMilitiaPlayer != 0");
        return militia != nullptr && militia->GetIPlayerPtr() != nullptr ? militia->GetIPlayerPtr()->GetIndex() : -1;
    }
    // The loop returns the first hit in index order. On an occupation victory planet the
    // OccupationVictory player is a hit whatever the name says: with that player at index 11, a
    // name matching index 2 still gives 2, but one matching no lower index gives 11. On other
    // planets that player is passed over even if its name matches.
    const bool occupationPlanet = part != nullptr && part->isOccupationVictoryPlanet;
    for (int i = 0; i < players->allPlayers.Size(); ++i) {
        Entity* player = players->GetPlayer(i);
        const IPlayer* p = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (p == nullptr) continue;
        if (p->GetNPCType() == NPCType::OccupationVictory) {
            if (occupationPlanet) return i;
        } else if (StringLibrary::Compare(p->scenarioName.CStr(), name) == 0) {
            return i;
        }
    }
    return -1;
}

bool GalaxyGenerator::IsPlanetOwnerOfRace(const GalaxyScenarioItemSpawnCondition& condition, Entity* planet, bool quickStart) {
    // The start type of the game has to agree with the condition, so for one planet the normal
    // start and quick start variants of a race condition can never both hold.
    if (m_galaxy.GetGalaxySetup().gameOptions.useQuickStart != quickStart) return false;
    IPlayer* owner = OwnerOf(planet);
    if (owner == nullptr) return false;
    const GalaxyScenarioPlayer* scenarioPlayer = FindScenarioPlayer(owner->scenarioName.CStr());
    ZV_ASSERT_MSG(scenarioPlayer != nullptr, u"scenarioPlayer != 0");
    if (scenarioPlayer == nullptr) return false;
    // Militia and minor factions are excluded before the race is compared, so a race condition
    // cannot hold for them even if their entity definition matches.
    if (scenarioPlayer->playerType == GalaxyScenarioPlayer::PlayerType::NPCMilitia ||
        scenarioPlayer->playerType == GalaxyScenarioPlayer::PlayerType::NPCMinorFaction) {
        return false;
    }
    // The parameter is a player type name, not an entity name. The scenario translates it to an
    // entity definition, which is then compared with the definition the owner was created from. An
    // unknown type or an invalid name on either side counts as not met.
    EntityDefName race;
    if (scenario == nullptr || !scenario->FindPlayerTypeEntityDefName(condition.param.CStr(), &race)) return false;
    const Entity* ownerEntity = owner->GetEntity();
    if (!race.IsValid() || ownerEntity == nullptr || ownerEntity->GetDef() == nullptr || !ownerEntity->GetDef()->name.IsValid()) {
        return false;
    }
    return race == ownerEntity->GetDef()->name;
}

// Decides by the player type in the scenario record, whereas ResolveOwnerPlayerIndex looks at the
// NPC type of the live player. An owner without a scenario record triggers the assert and counts
// as not militia.
bool GalaxyGenerator::IsPlanetOwnerMilitia(Entity* planet) {
    IPlayer* owner = OwnerOf(planet);
    if (owner == nullptr) return false;
    const GalaxyScenarioPlayer* scenarioPlayer = FindScenarioPlayer(owner->scenarioName.CStr());
    ZV_ASSERT_MSG(scenarioPlayer != nullptr, u"scenarioPlayer != 0");
    return scenarioPlayer != nullptr && scenarioPlayer->playerType == GalaxyScenarioPlayer::PlayerType::NPCMilitia;
}

// Conditions with a chance make a new random draw on each call, so asking twice can give two
// answers. PrepareTemplateGroups stores the answer for that reason.
bool GalaxyGenerator::IsItemSpawnConditionMet(const GalaxyScenarioItemSpawnCondition& condition, Entity* planet) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // Parents without a planet part fall back to their own player index, so the plain owner
    // conditions can also be tested on them.
    const int ownerIndex = part != nullptr ? part->GetOwnerIndex() : OwnerIndexOf(planet);
    switch (condition.type) {
        case Condition::PlanetOwnerIsRaceNormalStart: return IsPlanetOwnerOfRace(condition, planet, false);
        case Condition::PlanetOwnerIsRaceQuickStart: return IsPlanetOwnerOfRace(condition, planet, true);
        case Condition::PlanetOwnerIsMilitia: return IsPlanetOwnerMilitia(planet);
        case Condition::PlanetOwnerIsMilitiaWithChance:
            // The owner test comes first and short-circuits, so a draw is made only when the
            // planet really belongs to militia. Swapping the operands would use up draws for
            // planets that cannot qualify and shift later results.
            return IsPlanetOwnerMilitia(planet) && ProbabilityDraw(ParseNumber(condition.param));
        case Condition::PlanetOwnerIsMinorFactionWithFactionName: {
            IPlayer* owner = OwnerOf(planet);
            if (owner == nullptr || owner->GetNPCType() != NPCType::MinorFaction) return false;
            const GalaxyScenarioPlayer* scenarioPlayer = FindScenarioPlayer(owner->scenarioName.CStr());
            ZV_ASSERT_MSG(scenarioPlayer != nullptr, u"scenarioPlayer != 0");
            // The comparison uses the faction definition name from the scenario record, not the
            // player's scenario name that was used to find the record.
            return scenarioPlayer != nullptr &&
                   StringLibrary::Compare(scenarioPlayer->minorFactionPlayerDefName.CStr(), condition.param.CStr()) == 0;
        }
        case Condition::PlanetHasAnyOwner: return ownerIndex != -1;
        case Condition::NoPlanetOwner: return ownerIndex == -1;
        case Condition::NoPlanetOwnerWithChance: return ownerIndex == -1 && ProbabilityDraw(ParseNumber(condition.param));
        case Condition::Always: return true;
        default: ZV_ASSERT_MSG(false, u"false"); return false;
    }
}

// ---- Templates ----

bool GalaxyGenerator::EnterTemplate(const GalaxyScenarioPlanetItemsTemplate* planetItemsTemplate) {
    // The vector is the stack of templates being expanded right now. If A includes B and B
    // includes A, the second A is found here and refused, which ends the recursion. Using one
    // template twice side by side is allowed, because the first use has been popped by then.
    for (const GalaxyScenarioPlanetItemsTemplate* open : m_openTemplates) {
        if (open == planetItemsTemplate) {
            ZV_ERROR_AT(u"GalaxyGenerator: Template '%s' includes itself; ignored.\n", planetItemsTemplate->templateName.CStr());
            return false;
        }
    }
    // Only a true result pushes an entry, so a caller that gets false must return without calling
    // LeaveTemplate, or it would pop the template of an outer call.
    m_openTemplates.push_back(planetItemsTemplate);
    return true;
}

void GalaxyGenerator::LeaveTemplate() {
    if (!m_openTemplates.empty()) m_openTemplates.pop_back();
}

// An unknown name is logged and skipped without touching the counter. PrepareTemplate likewise
// adds no cache entry for it, so both walks stay in step.
void GalaxyGenerator::AddTemplate(Entity* planet, ConditionCache& cache, int* counter, const Char* name) {
    const GalaxyScenarioPlanetItemsTemplate* found = scenario != nullptr ? scenario->FindPlanetItemsTemplate(name) : nullptr;
    if (found == nullptr) {
        ZV_ERROR_AT(u"GalaxyGenerator AddTemplate Error: No Template '%s'found.\n", name);
        return;
    }
    AddPlanetItemsTemplate(planet, cache, counter, found);
}

// Expands the sub-templates first and then its own groups, in the same order as
// PrepareTemplateGroups. That order must not change on one side only, since cache entries are
// found purely by a running position. With two groups in a sub-template and three here, the
// sub-template reads entries 0 and 1 and this level reads 2 to 4.
void GalaxyGenerator::AddPlanetItemsTemplate(Entity* planet, ConditionCache& cache, int* counter,
                                             const GalaxyScenarioPlanetItemsTemplate* planetItemsTemplate) {
    ZV_ASSERT_MSG(planetItemsTemplate != nullptr, u"planetItemsTemplate != nullptr");
    if (planetItemsTemplate == nullptr || !EnterTemplate(planetItemsTemplate)) return;
    for (const FixedString<256>& name : planetItemsTemplate->subTemplates) AddTemplate(planet, cache, counter, name.CStr());
    const GalaxyScenarioDef* catalogue = Catalogue();
    for (int i = 0; i < planetItemsTemplate->groups.Size(); ++i) {
        const GalaxyScenarioPlanetItemsGroup& group = planetItemsTemplate->groups[i];
        bool applies = false;
        // Without a counter or with an empty cache there are no stored answers, so conditions are
        // tested now, including new draws for those with a chance. The cache stays empty, for
        // example, when colonization during generation is switched off.
        if (counter == nullptr || cache.IsEmpty()) {
            applies = IsItemSpawnConditionMet(group.condition, planet);
        } else {
            ZV_ASSERT_MSG(*counter < cache.Size(), u"*currentItemGroupIndex < planetItemGroupConditionCacheVector.Size()");
            // A position beyond the end of the cache leaves this false, so the group is treated as
            // not met.
            bool cached = false;
            if (*counter < cache.Size()) {
                const PlanetItemGroupConditionCache& entry = cache[*counter];
                ZV_ASSERT_MSG(entry.planet == planet && entry.itemsTemplate == planetItemsTemplate && entry.itemGroupIndex == i,
                              u"planetItemGroupConditionCache.planet == planet && planetItemGroupConditionCache.itemsTemplate "
                              u"== planetItemsTemplate && planetItemGroupConditionCache.itemGroupIndex == i");
                cached = entry.isConditionMet;
            }
            // Moves on for every group, whether or not it applies, because the cache holds one
            // entry per group. Skipping the step for a rejected group would make all later groups
            // read the wrong answer.
            ++*counter;
            const IPlayer* owner = OwnerOf(planet);
            const bool isFactionGroup = group.condition.type == Condition::PlanetOwnerIsMinorFactionWithFactionName;
            // Minor factions can receive planets after the cache was filled, so their groups are
            // tested live. A faction planet takes only groups with a faction name condition, and
            // other planets take only the remaining groups by their cached answer. A planet cached
            // as unowned and then given to a faction thus loses its NoPlanetOwner items, and
            // Always groups are dropped there too.
            if (owner != nullptr && owner->GetNPCType() == NPCType::MinorFaction) {
                applies = isFactionGroup && IsItemSpawnConditionMet(group.condition, planet);
            } else {
                applies = !isFactionGroup && cached;
            }
        }
        if (!applies) continue;
        // Resolved once per group, so all its items go to the same player, even when
        // "RandomMilitia" had to pick one at random.
        const int owner = ResolveOwnerPlayerIndex(group.owner.CStr(), planet);
        for (const FixedString<256>& item : group.items) {
            // Item texts are keys into the catalogue, which gives the entity definition name. An
            // unknown key or a missing dummy skips that one item, and the rest of the group is
            // still placed.
            const Char* defName = catalogue != nullptr ? catalogue->FindPlanetItemTypeEntityDefName(item.CStr()) : nullptr;
            if (defName == nullptr) {
                ZV_ERROR_AT(u"GalaxyGenerator-AddScenarioPlanetItem Error - Undefined entity type: %s\n", item.CStr());
                continue;
            }
            Entity* dummy = DummyOf(EntityDefName(defName), -1);
            if (dummy == nullptr) {
                ZV_ERROR_AT(u"GalaxyGenerator-AddScenarioPlanetItem Error: No EntityRef found for '%s'.\n", defName);
                continue;
            }
            AddScenarioPlanetItem(dummy, planet, owner);
        }
    }
    LeaveTemplate();
}

// Chooses how to create the item by the interfaces of its dummy. Ships, modules and structures
// need an owner, while bonuses and artifacts do not. Null does not always mean failure, because
// artifacts are added to the planet without an entity to return.
Entity* GalaxyGenerator::AddScenarioPlanetItem(Entity* dummy, Entity* planet, int owner) {
    const EntityDefName& n = dummy->GetDef()->name;
    Entity* created = nullptr;
    bool handled = false;
    if (owner != -1) {
        handled = true;
        if (dummy->GetIPlanetModulePtr() != nullptr) {
            // The owner is not passed on for modules; here it only decides whether a module may be
            // placed at all.
            created = AddPlanetModule(planet, n, true);
        } else if (dummy->GetIFrigatePtr() != nullptr) {
            created = AddFrigate(planet, n, owner, true);
        } else if (dummy->GetITitanPtr() != nullptr) {
            created = AddTitan(planet, n, owner, true);
        } else if (dummy->GetICapitalShipPtr() != nullptr) {
            created = AddCapitalShip(planet, n, owner, true);
        } else if (dummy->GetIStarBasePtr() != nullptr) {
            created = AddStarBase(planet, n, true, owner, true);
        } else if (dummy->GetISpaceMinePtr() != nullptr) {
            created = AddSpaceMineModule(planet, n, owner, true);
        } else {
            // An owner was given, but the item is none of the owned kinds. Clearing the flag lets
            // it fall through to the bonus and artifact cases, so a bonus in a group with owner 3
            // is still added.
            handled = false;
        }
    }
    // Reached with owner -1 or with a kind the first chain did not take. A frigate with owner -1
    // matches neither case below and ends in the error message.
    if (!handled) {
        if (dummy->GetIPlanetBonusPtr() != nullptr) {
            created = AddPlanetBonus(planet, n, true);
        } else if (dummy->GetIResearchSubjectPtr() != nullptr) {
            AddPlanetArtifact(planet, n);
            return nullptr;
        } else {
            ZV_ERROR_AT(u"GalaxyGenerator-AddScenarioPlanetItem Error: Unsupported EntityRef '%s' or missing player index '%d'.\n",
                        n.GetName(), owner);
            return nullptr;
        }
    }
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    const IMinorFactionOwned* minor = planet != nullptr ? planet->GetIMinorFactionOwnedPtr() : nullptr;
    // Planets tied to a minor faction keep a list of what was placed on them. Only items that were
    // really created are listed, bonuses included; artifacts have already returned above.
    if (created != nullptr && part != nullptr && minor != nullptr && minor->minorFactionPlayerIndex != -1) {
        part->minorFactionUnitsDef.Add(n);
    }
    return created;
}

void GalaxyGenerator::PrepareTemplate(ConditionCache& cache, Entity* planet, const Char* name) {
    const GalaxyScenarioPlanetItemsTemplate* found = scenario != nullptr ? scenario->FindPlanetItemsTemplate(name) : nullptr;
    if (found == nullptr) {
        ZV_ERROR_AT(u"GalaxyGenerator AddTemplate Error: No Template '%s'found.\n", name);
        return;
    }
    PrepareTemplateGroups(cache, planet, found);
}

// First half of the two-step placement: it tests all group conditions and may hand the planet to a
// group's owner, but creates no items. Storing the answers matters because ownership can change
// here. A NoPlanetOwner group whose militia takes the planet would fail if tested again later, yet
// its cached answer stays true.
void GalaxyGenerator::PrepareTemplateGroups(ConditionCache& cache, Entity* planet,
                                            const GalaxyScenarioPlanetItemsTemplate* planetItemsTemplate) {
    ZV_ASSERT_MSG(planetItemsTemplate != nullptr, u"planetItemsTemplate != 0");
    if (planetItemsTemplate == nullptr || !EnterTemplate(planetItemsTemplate)) return;
    for (const FixedString<256>& name : planetItemsTemplate->subTemplates) PrepareTemplate(cache, planet, name.CStr());
    for (int i = 0; i < planetItemsTemplate->groups.Size(); ++i) {
        const GalaxyScenarioPlanetItemsGroup& group = planetItemsTemplate->groups[i];
        const bool met = IsItemSpawnConditionMet(group.condition, planet);
        PlanetItemGroupConditionCache entry;
        entry.planet = planet;
        entry.itemsTemplate = planetItemsTemplate;
        entry.itemGroupIndex = i;
        entry.isConditionMet = met;
        // Stored before the early continue, so unmet groups also get an entry and the positions
        // match the walk in AddPlanetItemsTemplate.
        cache.Add(entry);
        if (!met) continue;
        const int owner = ResolveOwnerPlayerIndex(group.owner.CStr(), planet);
        const IPlanet* part = planet->GetIPlanetPtr();
        // The draw stands last, so it is made only when the planet could really change hands. A
        // group owned by "PlanetOwner" never gets that far, because it resolves to the current
        // owner. After a takeover, the following groups of this walk are tested against the new
        // owner.
        if (owner != -1 && IsColonizable(planet) && part != nullptr && part->GetOwnerIndex() != owner &&
            ProbabilityDraw(group.colonizeChance)) {
            ColonizeAtOnce(planet, owner);
        }
    }
    LeaveTemplate();
}

// ---- Scenario entities ----

void GalaxyGenerator::AddPlanetEntities(const GalaxyScenarioStar& starRecord) {
    // The search covers the planets of the whole galaxy, since this method is given only the
    // scenario record of the star and not the entities made from it.
    EntityVector allPlanets;
    for (Entity* planet : m_galaxy.GetEntityListOfType(EntityType::Planet)) allPlanets.push_back(planet);
    for (const GalaxyScenarioPlanet& record : starRecord.planets) {
        Entity* planet = FindPlanetByDesignName(record, allPlanets);
        if (planet == nullptr) continue;
        for (const GalaxyScenarioEntity& entity : record.entities) {
            if (StringLibrary::Compare(entity.owner.CStr(), u"NoOwner") == 0) {
                AddScenarioEntity(entity, planet, -1);
                continue;
            }
            // Resolved separately for each entity, as "PlanetOwner" depends on who holds the
            // planet by now. The call therefore belongs after the start colonization.
            const int owner = ResolveOwnerPlayerIndex(entity.owner.CStr(), planet);
            if (owner != -1) AddScenarioEntity(entity, planet, owner);
        }
    }
}

void GalaxyGenerator::AddStarEntities(Entity* star, const GalaxyScenarioStar& starRecord) {
    for (const GalaxyScenarioEntity& entity : starRecord.entities) {
        if (StringLibrary::Compare(entity.owner.CStr(), u"NoOwner") == 0) {
            AddScenarioEntity(entity, star, -1);
            continue;
        }
        // The star takes the place of the planet here, so "PlanetOwner" means the player index of
        // the star itself.
        const int owner = ResolveOwnerPlayerIndex(entity.owner.CStr(), star);
        if (owner != -1) AddScenarioEntity(entity, star, owner);
    }
}

// Places one entity at a fixed position, unlike template items, whose position is left to the Add
// methods. Only modules, frigates, capital ships and star bases are supported; other kinds are
// logged and skipped.
void GalaxyGenerator::AddScenarioEntity(const GalaxyScenarioEntity& entity, Entity* parent, int owner) {
    const GalaxyScenarioDef* catalogue = Catalogue();
    const Char* defName = catalogue != nullptr ? catalogue->FindPlanetItemTypeEntityDefName(entity.type.CStr()) : nullptr;
    if (defName == nullptr) {
        ZV_ERROR_AT(u"GalaxyGenerator-AddScenarioPlanetItem Error - Undefined entity type: %s\n", entity.type.CStr());
        return;
    }
    const EntityDefName name(defName);
    Entity* dummy = DummyOf(name, -1);
    if (dummy == nullptr) {
        ZV_ERROR_AT(u"GalaxyGenerator-AddScenarioPlanetItem Error: No EntityRef found for '%s'.\n", defName);
        return;
    }
    if (owner == -1) {
        ZV_ERROR_AT(u"GalaxyGenerator-AddScenarioPlanetItem Error: Unsupported EntityRef '%s' or missing player index '%d'.\n",
                    defName, -1);
        return;
    }
    Entity* created = nullptr;
    if (dummy->GetIPlanetModulePtr() != nullptr) {
        created = AddPlanetModule(parent, name, true);
    } else if (dummy->GetIFrigatePtr() != nullptr) {
        created = AddFrigate(parent, name, owner, true);
    } else if (dummy->GetICapitalShipPtr() != nullptr) {
        created = AddCapitalShip(parent, name, owner, true);
    } else if (dummy->GetIStarBasePtr() != nullptr) {
        created = AddStarBase(parent, name, true, owner, true);
    } else {
        ZV_ERROR_AT(u"GalaxyGenerator-AddScenarioPlanetItem Error: Unsupported EntityRef '%s' or missing player index '%d'.\n",
                    defName, owner);
        return;
    }
    if (created == nullptr) return;
    // The position in the record is an offset from the parent. It replaces whatever position the
    // Add method chose, so this has to come after creation.
    const ISpatial* parentSpatial = parent->GetISpatialPtr();
    if (ISpatial* spatial = created->GetISpatialPtr(); spatial != nullptr && parentSpatial != nullptr) {
        spatial->basis.Pos = GalaxyPosition(parentSpatial->basis.Pos, entity.pos);
    }
    if (scenario != nullptr) {
        // Other scenario records can refer to an entity by design name, and its ID is known only
        // now. Each matching reference is filled, and if two entities share a design name, the one
        // created last stays in it.
        for (const GalaxyScenarioNameReference& reference : scenario->entityNameReferences) {
            if (reference.second != nullptr &&
                StringLibrary::Compare(reference.first.CStr(), entity.designName.CStr()) == 0) {
                *reference.second = created->GetEntityID();
            }
        }
    }
}

// ---- Start colonization and minor factions ----

void GalaxyGenerator::ColonizeAtOnce(Entity* planet, int playerIndex) {
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr) return;
    // Puts the planet into the state of a colonization whose countdown has run out, and only then
    // raises the colonized event. The player and the time have to be set before OnColonized, so
    // that the event finds them in place.
    part->colonizingPlayerIndex = playerIndex;
    part->timeUntilColonized = 0.0f;
    part->beingColonizedTimer.Start();
    part->OnColonized(true);
}

// Works planet by planet: the owner from the scenario first, then the template conditions, which
// depend on that owner. Minor factions come after the loop, so they choose only among planets that
// neither the scenario nor a template has claimed.
void GalaxyGenerator::ColonizeStarPlanets(ConditionCache& cache, const GalaxyScenarioStar& starRecord,
                                          const EntityVector& createdPlanets) {
    // Returning here also leaves the cache as it was. If it is empty, AddPlanetItemsTemplate tests
    // the conditions itself.
    if (!m_galaxy.GetGalaxySetup().enableColonizationDuringGeneration) return;
    const GalaxyScenarioDef* catalogue = Catalogue();
    for (const GalaxyScenarioPlanet& record : starRecord.planets) {
        Entity* planet = FindPlanetByDesignName(record, createdPlanets);
        if (planet == nullptr) continue;
        ColonizeScenarioPlanet(record, planet);
        // The default template is cached before the planet's own items. The later pass that
        // creates the items has to walk the two in the same order, or the counter will point at
        // entries of the wrong template.
        if (record.useDefaultTemplate && catalogue != nullptr && planet->GetDef() != nullptr) {
            FixedString<256> name;
            name = catalogue->GetDefaultTemplateName(planet->GetDef()->name);
            if (!name.IsEmpty()) PrepareTemplate(cache, planet, name.CStr());
        }
        PrepareTemplateGroups(cache, planet, &record.planetItems);
    }
    if (m_galaxy.GetGalaxySetup().gameOptions.areLesserholdsActive) PlaceMinorFactionPlanets(createdPlanets);
}

void GalaxyGenerator::ColonizeScenarioPlanet(const GalaxyScenarioPlanet& record, Entity* planet) {
    if (!IsColonizable(planet)) return;
    const int owner = ResolveOwnerPlayerIndex(record.owner.CStr(), planet);
    const GalaxyScenarioPlayer* scenarioPlayer = FindScenarioPlayer(record.owner.CStr());
    // The owner text has to name a scenario player as well as resolve to an index. Special words
    // such as "RandomMilitia" normally have no scenario record and so do not colonize here; a
    // template group can still do it.
    if (owner == -1 || scenarioPlayer == nullptr) return;
    const PlayerSystem* players = m_galaxy.GetPlayerSystem();
    // Indexes below 10 must belong to an occupied slot. A planet meant for player 4 stays unowned
    // when that slot is empty, while an index of 12 skips this test.
    if (owner < 10 && (players == nullptr || !players->IsSlotOccupied(owner))) return;
    ColonizeAtOnce(planet, owner);
    const bool q = m_galaxy.GetGalaxySetup().gameOptions.useQuickStart;
    // One flag selects between the two sets of levels for all five paths, so a planet never gets a
    // mix of quick start and normal start levels.
    Raise(planet, PlanetUpgradePathType::Population,
          q ? record.quickStartUpgradeLevelForPopulation : record.normalStartUpgradeLevelForPopulation);
    Raise(planet, PlanetUpgradePathType::CivilianModules,
          q ? record.quickStartUpgradeLevelForCivilianModules : record.normalStartUpgradeLevelForCivilianModules);
    Raise(planet, PlanetUpgradePathType::TacticalModules,
          q ? record.quickStartUpgradeLevelForTacticalModules : record.normalStartUpgradeLevelForTacticalModules);
    Raise(planet, PlanetUpgradePathType::ArtifactLevel,
          q ? record.quickStartUpgradeLevelForArtifacts : record.normalStartUpgradeLevelForArtifacts);
    Raise(planet, PlanetUpgradePathType::Infrastructure,
          q ? record.quickStartUpgradeLevelForInfrastructure : record.normalStartUpgradeLevelForInfrastructure);
    // Home levels come on top of the planet's own: a population level of 1 in the record and 2 in
    // the home list advance the path by 3. The list position is the path type, and the shorter of
    // list and path count ends the loop. The scenario cannot be null here, because a player was
    // found in it above.
    if (record.isHomePlanet) {
        const auto& levels = q ? scenario->quickStartHomePlanetUpgradeLevels : scenario->normalStartHomePlanetUpgradeLevels;
        for (int k = 0; k < PlanetUpgradePathType::Count && k < levels.Size(); ++k) Raise(planet, k, levels[k]);
        // Set last, because the maximum depends on the population levels just raised.
        if (IPlanet* part = planet->GetIPlanetPtr()) part->resources.population = MaxPopulation(planet);
    }
}

// Gathers unowned planets that suit a minor faction, shuffles them, and gives them out in turn
// while keeping minimum distances to owned planets. The distance rules can leave fewer planets
// placed than desired.
void GalaxyGenerator::PlaceMinorFactionPlanets(const EntityVector& planets) {
    PlayerSystem* players = m_galaxy.GetPlayerSystem();
    if (players == nullptr || g_GameplayConstants == nullptr) return;
    const LesserholdsData& data = g_GameplayConstants->lesserholdsData;
    DynamicVector<Entity*> factions;
    for (Entity* npc : players->npcPlayers) {
        const IPlayer* part = npc->GetIPlayerPtr();
        if (part != nullptr && part->GetNPCType() == NPCType::MinorFaction) factions.Add(npc);
    }
    if (factions.IsEmpty()) return;
    RandomStream& stream = Stream();
    // The shuffled order is the order in which factions take turns, so it decides who gets the
    // first planets.
    factions = stream.Shuffle(factions);

    DynamicVector<Entity*> owned, candidates;
    for (Entity* planet : planets) {
        const IPlanet* part = planet->GetIPlanetPtr();
        if (part == nullptr) continue;
        if (part->GetOwnerIndex() != -1) {
            owned.Add(planet);
            continue;
        }
        if (!IsColonizable(planet)) continue;
        bool blacklisted = false;
        for (const EntityDefName& name : data.colonizePlanetBlackList) {
            blacklisted = blacklisted || (planet->GetDef() != nullptr && name == planet->GetDef()->name);
        }
        if (blacklisted) continue;
        // Counts different neighbours, not connections: two lanes to the same planet count as one,
        // so a planet joined twice to A and once to B has two neighbours.
        std::vector<const Entity*> neighbours;
        if (const IOrbitBody* body = planet->GetIOrbitBodyPtr()) {
            for (Entity* connection : body->GetAllConnections()) {
                const IPlanetConnection* lane = connection->GetIPlanetConnectionPtr();
                const Entity* other = lane != nullptr ? lane->GetOtherEnd(planet) : nullptr;
                if (other != nullptr && std::find(neighbours.begin(), neighbours.end(), other) == neighbours.end()) {
                    neighbours.push_back(other);
                }
            }
        }
        if (static_cast<int>(neighbours.size()) >= data.minAdjacentPlanetCount) candidates.Add(planet);
    }
    candidates = stream.Shuffle(candidates);
    // The percentage is used as a fraction and the result is rounded down: 13 candidates at 0.25
    // give 3.25 and so 3 planets.
    const int desired = Math::FloatToInt(std::floor(static_cast<float>(candidates.Size()) * data.colonizablePlanetsWithLesserholdsPercent));
    int placed = 0, attempts = 0;
    const int factionCount = factions.Size();
    for (Entity* candidate : candidates) {
        // INT_MAX stands for not reachable. A candidate without a path to an owned planet counts
        // as infinitely far away and passes the distance tests below.
        int minDistance = INT_MAX;
        std::vector<int> factionDistance(static_cast<size_t>(factionCount), INT_MAX);
        // The list grows as planets are handed out, so distances also take in planets placed
        // earlier in this loop.
        for (Entity* other : owned) {
            PathFinder::Params params;
            params.srcOrbitBody = candidate;
            params.dstOrbitBody = other;
            params.costType = 0;
            params.usePhaseGates = false;
            params.useTravelledWormHoles = false;
            params.failIfUnexplored = false;
            params.failIfStarTravelResearchNeeded = false;
            params.failIfEnemyPlanetFound = false;
            params.failIfAssemblyStateRetreatPlanetFound = false;
            params.failIfTradePortNotFound = false;
            params.failIfStarbaseCannotReach = true;
            params.retryWithoutEnemyPlanetTest = false;
            params.reportFailure = false;
            GalaxyEntityList path;
            // Any result other than 0 is treated as no path, and that owned planet then puts no
            // limit on the candidate.
            if (m_galaxy.GetPathFinder().FindPathUncached(&path, params) != 0) continue;
            // The distance is the number of entries in the found path, so the configured minimum
            // distances have to be given in the same measure.
            const int d = path.Size();
            minDistance = std::min(minDistance, d);
            const int ownerIndex = other->GetIPlanetPtr() != nullptr ? other->GetIPlanetPtr()->GetOwnerIndex() : -1;
            for (int f = 0; f < factionCount; ++f) {
                const IPlayer* faction = factions[f]->GetIPlayerPtr();
                if (faction != nullptr && faction->GetIndex() == ownerIndex) {
                    factionDistance[static_cast<size_t>(f)] = std::min(factionDistance[static_cast<size_t>(f)], d);
                }
            }
        }
        if (minDistance < data.minConnectionDistanceToColonizedPlanets) continue;
        int taker = -1;
        // The attempts counter is never reset, so turns continue across candidates. With three
        // factions, if 0 is too close and 1 accepts, the counter stands at 2 and the next
        // candidate starts with faction 2. If all three refuse, it has moved by 3 and the next
        // candidate starts with the same faction again.
        for (int tries = 0; tries < factionCount; ++tries) {
            const int f = attempts % factionCount;
            ++attempts;
            if (factionDistance[static_cast<size_t>(f)] >= data.minConnectionDistanceToSameFactionPlanets) {
                taker = f;
                break;
            }
        }
        // Each faction already has a planet too close to this one. The candidate is dropped for
        // good and does not count as placed.
        if (taker == -1) continue;
        ColonizeAtOnce(candidate, factions[taker]->GetIPlayerPtr()->GetIndex());
        // Upgrades come before health and population, since the population limit read below
        // follows from them.
        Raise(candidate, PlanetUpgradePathType::Infrastructure, data.infrastructurePlanetUpgradeLevel);
        Raise(candidate, PlanetUpgradePathType::Population, data.populationPlanetUpgradeLevel);
        Raise(candidate, PlanetUpgradePathType::CivilianModules, data.civilianModulesUpgradeLevel);
        Raise(candidate, PlanetUpgradePathType::TacticalModules, data.tacticalModulesUpgradeLevel);
        if (IPlanet* part = candidate->GetIPlanetPtr()) {
            const float maxHealth = part->GetMaxHealth();
            // Adding the full maximum and then clamping fills the health up, whatever non-negative
            // value it had. The inner max keeps the upper bound from falling below the lower one,
            // which std::clamp requires.
            part->health = std::clamp(part->health + maxHealth, 0.0f, std::max(0.0f, maxHealth));
            const float maxPopulation = MaxPopulation(candidate);
            part->resources.population = std::min(part->resources.population + maxPopulation, maxPopulation);
        }
        // Makes the new faction planet count in the distance tests of the candidates still to
        // come.
        owned.Add(candidate);
        if (++placed == desired) break;
    }
    ZV_LOG(u"***********Finished Generating Lesserholds: candidatePlanetCount: %d, desiredFactionPlanets: %d, actualPlanets: "
           u"%d, attemptedPlacements: %d\n",
           candidates.Size(), desired, placed, attempts);
    // Factions without planets are reported only if more planets were placed than there are
    // factions: 5 placed for 3 factions is checked, 3 for 3 is not.
    if (placed > factionCount) {
        for (Entity* faction : factions) {
            IPlayer* part = faction->GetIPlayerPtr();
            if (part != nullptr && part->GetEntities().ownedPlanets.IsEmpty()) {
                ZV_LOG(u"Warning: No planets assigned to MF %s\n", part->name.CStr());
            }
        }
    }
}

// ---- Bonuses and artifacts ----

int GalaxyGenerator::CountFromDensity(int count, float density) {
    // In the default rounding mode nearbyint rounds halves to the even number: 5 planets at 0.5
    // give 2.5 and so 2, while 7 give 3.5 and so 4. The cap keeps a density above 1 from asking
    // for more planets than there are.
    const double product = static_cast<double>(count) * static_cast<double>(density);
    const int rounded = Math::FloatToInt(std::nearbyint(product));
    return std::min(rounded, count);
}

// Keeps the artifacts whose minimum level the planet could reach when fully upgraded, not the
// level it has now. Names that are not a research subject with a definition are left out.
DynamicVector<EntityDefName> GalaxyGenerator::GetEligibleArtifacts(Entity* planet,
                                                                   const DynamicVector<EntityDefName>& artifacts) const {
    DynamicVector<EntityDefName> result;
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr || part->planetUpgrade == nullptr) return result;
    // Stages count from 0, so a path with 4 stages reaches 3 at most: an artifact needing level 3
    // qualifies, one needing 4 does not.
    const int highest = part->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).GetStageCount() - 1;
    for (const EntityDefName& name : artifacts) {
        const Entity* dummy = DummyOf(name, -1);
        const IResearchSubject* subject = dummy != nullptr ? dummy->GetIResearchSubjectPtr() : nullptr;
        if (subject == nullptr || subject->GetDefinition() == nullptr) continue;
        if (subject->GetDefinition()->m_minimumArtifactLevel <= highest) result.Add(name);
    }
    return result;
}

void GalaxyGenerator::AddRandomPlanetBonusesAndArtifacts(float artifactDensity, float bonusDensity) {
    EntityVector eligible;
    for (Entity* planet : m_galaxy.GetEntityListOfType(EntityType::Planet)) {
        const IPlanet* part = planet->GetIPlanetPtr();
        // The order of the two tests matters: IsColonizable is what proves that the planet part is
        // not null before it is used.
        if (!IsColonizable(planet) || part->planetUpgrade == nullptr) continue;
        // Planets that have advanced on the Home path are left out altogether, so they do not even
        // get the required bonuses below.
        if (part->planetUpgrade->GetPath(PlanetUpgradePathType::Home).currentStage != 0) continue;
        eligible.push_back(planet);
    }
    // Required bonuses do not depend on the density and go to each eligible planet. They come
    // before the random ones, so that the gravity well test in AddRandomPlanetBonuses can take
    // them into account.
    for (Entity* planet : eligible) {
        for (const EntityDefName& name : planet->GetIPlanetPtr()->planetDefinition->requiredPlanetBonuses) {
            const Entity* dummy = DummyOf(name, -1);
            if (dummy != nullptr && dummy->GetIPlanetBonusPtr() != nullptr) AddPlanetBonus(planet, name, true);
        }
    }
    // Both passes copy the list and pick from their own copy, so one planet can get bonuses as
    // well as an artifact.
    AddRandomPlanetBonuses(eligible, bonusDensity);
    AddRandomPlanetArtifacts(eligible, artifactDensity);
}

void GalaxyGenerator::AddRandomPlanetBonuses(const EntityVector& eligiblePlanets, float density) {
    // Planets are drawn without replacement from this copy, so each is picked at most once. A
    // picked planet with no usable bonus still uses up one of the count.
    EntityVector pool = eligiblePlanets;
    const int count = CountFromDensity(static_cast<int>(pool.size()), density);
    RandomStream& stream = Stream();
    for (int c = 0; c < count && !pool.empty(); ++c) {
        const int picked = PickIndex(stream, static_cast<int>(pool.size()));
        Entity* planet = pool[static_cast<size_t>(picked)];
        IPlanet* part = planet->GetIPlanetPtr();
        DynamicVector<EntityDefName> names;
        for (const EntityDefName& name : part->planetDefinition->possibleRandomPlanetBonuses) {
            const Entity* dummy = DummyOf(name, -1);
            if (dummy != nullptr && dummy->GetIPlanetBonusPtr() != nullptr) names.Add(name);
        }
        if (!names.IsEmpty()) {
            // One planet in four is meant to get two bonuses, but never more than it has names to
            // choose from.
            int k = stream.GetRandomFloat() < 0.25f ? 2 : 1;
            k = std::min(k, names.Size());
            if (k == 2) ZV_ASSERT_MSG(names.Size() > 1, u"prunedPlanetBonuses.Size() > 1");
            int previous = -1;
            for (int j = 0; j < k; ++j) {
                int i = PickIndex(stream, names.Size());
                // A repeated pick moves on to the next name and wraps around: with 3 names and
                // index 2 drawn twice, the second becomes 3 % 3 = 0. Since k is 2 only with at
                // least two names, the two indexes always differ.
                if (i == previous) i = (i + 1) % names.Size();
                previous = i;
                const Entity* dummy = DummyOf(names[i], -1);
                const IPlanetBonus* bonus = dummy != nullptr ? dummy->GetIPlanetBonusPtr() : nullptr;
                const float own = bonus != nullptr && bonus->GetDefinition() != nullptr
                                      ? bonus->GetDefinition()->floatBonus[PlanetBonusFloatModifierType::GravityWellRadiusPerc]
                                      : 0.0f;
                // Read again for each pick, because the bonus added just before may have changed
                // the sum.
                const float sum = part->bonuses != nullptr
                                      ? part->bonuses->GetFloatModifier(PlanetBonusFloatModifierType::GravityWellRadiusPerc)
                                      : 0.0f;
                // A planet that already has a gravity well radius modifier gets no second one. The
                // pick is lost rather than redrawn, so the planet can end up with fewer bonuses
                // than chosen.
                if (sum != 0.0f && own != 0.0f) continue;
                AddPlanetBonus(planet, names[i], true);
            }
        }
        pool.erase(pool.begin() + picked);
    }
}

// Gives each picked planet at most one artifact and avoids repeats for as long as unused artifacts
// remain.
void GalaxyGenerator::AddRandomPlanetArtifacts(const EntityVector& eligiblePlanets, float density) {
    EntityVector pool = eligiblePlanets;
    DynamicVector<EntityDefName> all;
    if (const EntitySystem* registry = GetGameEntitySystem()) {
        for (const EntityDefName& name : registry->GetAllDefNames().allArtifactResearchSubjectDefNames) all.Add(name);
    }
    // The working list shrinks as artifacts are handed out, while the full list is kept to refill
    // it.
    DynamicVector<EntityDefName> available = all;
    const int count = CountFromDensity(static_cast<int>(pool.size()), density);
    RandomStream& stream = Stream();
    for (int c = 0; c < count && !pool.empty(); ++c) {
        const int picked = PickIndex(stream, static_cast<int>(pool.size()));
        Entity* planet = pool[static_cast<size_t>(picked)];
        const DynamicVector<EntityDefName> candidates = GetEligibleArtifacts(planet, available);
        // If the planet can reach none of the remaining artifacts, its turn passes without one and
        // the list stays as it is, even when an artifact already used elsewhere would have suited
        // it.
        if (!candidates.IsEmpty()) {
            const EntityDefName name = candidates[PickIndex(stream, candidates.Size())];
            AddPlanetArtifact(planet, name);
            int at = -1;
            // Removes just one entry, the first match. The index from the candidates cannot be
            // used for this, because filtering has shifted the positions.
            for (int i = 0; i < available.Size() && at == -1; ++i) {
                if (available[i] == name) at = i;
            }
            ZV_ASSERT_MSG(at != -1, u"iArtifactDefName != availableArtifactDefNames.End()");
            if (at != -1) available.Erase(available.Begin() + at);
            // Starts a new round once every artifact has been given out. With 2 artifacts and 5
            // planets that can use either, the third planet chooses from both again, so repeats
            // begin only there.
            if (available.IsEmpty()) available = all;
        }
        // Done last, because the index stays valid only while the pool is unchanged.
        pool.erase(pool.begin() + picked);
    }
}

}  // namespace Zorv
