/*
 * Turns a new game's setup into a filled galaxy and holds the operations that place single stars,
 * planets, modules, ships, bonuses and artifacts. Generate builds a working scenario, loads or
 * copies the setup's choices into it, completes its players and map, runs the creation steps on it
 * and then frees it. The placement operations read no scenario, just the bound galaxy and their
 * arguments, so they also work outside Generate. The random draws made here come from one shared
 * stream, so the order of calls and draws is part of the result.
 */
#include "game/galaxy/galaxy_generator.h"

#include "game/entity/interfaces/mesh.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// The registry's dummy entity of the definition; null without a registry or definition.
Entity* DummyOf(const EntityDefName& name, int playerIndex) {
    EntitySystem* registry = GetGameEntitySystem();
    return registry != nullptr ? registry->GetDummyEntity(name, playerIndex) : nullptr;
}

// Moves the entity under the new parent, out of the one it had.
void Reparent(Entity* entity, Entity* parent) {
    IChild* child = entity->GetIChildPtr();
    // An entity already under the wanted parent is left alone, which spares the parent a pointless
    // remove and add.
    if (child == nullptr || child->GetParent() == parent) return;
    if (Entity* present = child->GetParent()) {
        // Removal comes first, so that the entity does not stand under two parents while the new
        // one takes it in.
        if (IParent* old = present->GetIParentPtr()) old->RemoveChild(entity);
    }
    if (IParent* next = parent->GetIParentPtr()) next->AddChild(entity);
}

// A new star or planet keeps one record per player of the galaxy from the start, so that
// every entity that enters its well is noted for each player.
void SetUpOrbitBody(Entity* entity) {
    if (IOrbitBody* body = entity->GetIOrbitBodyPtr()) body->SetUpPlayerOrbitBodyInfo();
}

// The orbit body's reference orientation follows the entity's placed one.
void CopyReferenceTransform(Entity* entity) {
    IOrbitBody* body = entity->GetIOrbitBodyPtr();
    const ISpatial* spatial = entity->GetISpatialPtr();
    // The rotation alone is copied, so a later SetPosition, which changes nothing but positions,
    // does not make the copy stale.
    if (body != nullptr && spatial != nullptr) body->initialRot = spatial->basis.Rot;
}

// A new game's galaxy: a generator of its own for each call.
class GalaxyCreationHook final : public IGalaxyGenerator {
public:
    void Generate(Galaxy& galaxy, const GalaxySetup& setup) override {
        // The generator lives for this one call, and Generate has freed its scenario before the
        // destructor checks for that.
        GalaxyGenerator generator(galaxy);
        generator.Generate(setup);
    }
};

}  // namespace

// The pointer starts as null and Generate sets it back to null, so a generator used just for
// placement passes the check as well.
GalaxyGenerator::~GalaxyGenerator() { ZV_ASSERT_MSG(scenario == nullptr, u"scenario == NULL"); }

IGalaxyGenerator& GalaxyGenerator::GetGalaxyCreationHook() {
    // Built on the first call and kept until the program ends, so the galaxy may hold on to the
    // reference.
    static GalaxyCreationHook hook;
    return hook;
}

// The stream belongs to the core, not to this generator: one draw more or less here shifts the
// numbers that every later user of the stream gets.
RandomStream& GalaxyGenerator::Stream() const { return g_Core->GetRandomStream(0); }

const GalaxyScenarioDef* GalaxyGenerator::Catalogue() const {
    // Without a game session this is null; Generate then constructs its scenario with a null
    // catalogue and skips step 4.
    return g_Game != nullptr ? g_Game->GetGalaxyScenarioDef() : nullptr;
}

int GalaxyGenerator::PlayerCount() const {
    const PlayerSystem* players = m_galaxy.GetPlayerSystem();
    return players != nullptr ? players->allPlayers.Size() : 0;
}

bool GalaxyGenerator::ProbabilityDraw(float probability) {
    // Zero, a negative number and NaN all fail this test and leave before the stream is touched.
    // Any other probability costs exactly one draw: 0.25 succeeds on a draw of 0.2 and fails on
    // 0.3.
    if (!(probability > 0.0f)) return false;
    return Stream().GetRandomFloat() <= probability;
}

const Char* GalaxyGenerator::GetPlanetDesignName(const Entity* planet) const {
    for (const auto& entry : m_planetDesignNames) {
        // The text belongs to the list entry, so the pointer must not be kept past a change of the
        // list, such as the clearing at the start of Generate.
        if (entry.first == planet) return entry.second.CStr();
    }
    return u"";
}

// The steps lean on each other: the places gathered in step 3 can be filled in step 8 because step
// 7 has made the players, and step 17 creates the triggers with those identifiers in place. Keep
// that order when adding a step.
void GalaxyGenerator::Generate(const GalaxySetup& galaxySetup) {
    // 1. The working scenario with the catalogue's types.
    ZV_ASSERT_MSG(scenario == nullptr, u"scenario == NULL");
    delete scenario;
    // Borrowed, not copied: the caller's setup must stay alive until step 19 clears the pointer.
    m_setup = &galaxySetup;
    // Cleared here and not in step 19, so that GetPlanetDesignName still answers after the
    // generation has ended.
    m_planetDesignNames.clear();
    scenario = new GalaxyScenario(Catalogue());
    scenario->BuildAvailableTypes();

    // 2. Its source.
    if (!galaxySetup.useRandomScenario) {
        ZV_ASSERT_MSG(galaxySetup.scenarioFileLocation != -1,
                      u"galaxySetup.scenarioFileLocation != GalaxyScenarioFileLocation::Invalid");
        GalaxyScenarioFileSystem::LoadScenarioFile(*scenario, galaxySetup.scenarioFileName.CStr(), galaxySetup.scenarioFileLocation);
    } else {
        // Taken over field by field, so the types built in step 1 stay, and the players and margin
        // added below do not reach the caller's setup.
        const GalaxyScenario& copy = galaxySetup.randomScenario;
        ZV_ASSERT_MSG(copy.useRandomGenerator, u"copy.useRandomGenerator");
        scenario->useRandomGenerator = copy.useRandomGenerator;
        scenario->randomizerParams = copy.randomizerParams;
        scenario->isFirstCapitalShipIsFlagship = copy.isFirstCapitalShipIsFlagship;
        scenario->planetArtifactDensity = copy.planetArtifactDensity;
        scenario->planetBonusDensity = copy.planetBonusDensity;
        scenario->normalStartHomePlanetUpgradeLevels = copy.normalStartHomePlanetUpgradeLevels;
        scenario->quickStartHomePlanetUpgradeLevels = copy.quickStartHomePlanetUpgradeLevels;
        scenario->recommendedGameTypes = copy.recommendedGameTypes;
        scenario->galaxyWidth = copy.galaxyWidth;
        scenario->galaxyHeight = copy.galaxyHeight;
        scenario->metersPerGalaxyUnit = copy.metersPerGalaxyUnit;
        scenario->pixelsPerGalaxyUnit = copy.pixelsPerGalaxyUnit;
    }

    // 3. The places that receive the identifiers of the names the triggers use.
    scenario->CollectTriggerNameReferences();

    // 4. The catalogue's NPC players.
    if (const GalaxyScenarioDef* def = Catalogue()) {
        const bool lesserholds = galaxySetup.gameOptions.areLesserholdsActive;
        // Each entry is compared with the scenario's players as they stand by then, including
        // entries added by earlier rounds, so a name repeated within the catalogue is caught too.
        for (const GalaxyScenarioPlayer& entry : def->npcPlayers) {
            bool duplicate = false;
            for (const GalaxyScenarioPlayer& present : scenario->players) {
                // On equal names the player already in the scenario wins and the catalogue's entry
                // is dropped.
                if (StringLibrary::Compare(present.nameInfo.designName.CStr(), entry.nameInfo.designName.CStr()) == 0) {
                    duplicate = true;
                    break;
                }
            }
            if (duplicate) {
                ZV_ERROR_AT(u"Galaxy Scenario: npcPlayer with duplicate player name found.\n\nFile: %s\nPlayerName: %s\n",
                            scenario->fileName.CStr(), entry.nameInfo.designName.CStr());
                continue;
            }
            // Minor factions join just when the lesserholds option is on; NPC players of other
            // types join either way.
            if (entry.playerType != GalaxyScenarioPlayer::PlayerType::NPCMinorFaction || lesserholds) {
                scenario->players.Add(entry);
            }
        }
    }

    // 5. The randomizer fills a random scenario's map.
    if (scenario->useRandomGenerator) {
        const PlayerSystem* players = m_galaxy.GetPlayerSystem();
        // Runs on the simulation stream and after step 4, so the catalogue's NPC players are
        // already in the scenario it receives.
        GalaxyScenarioRandomizer randomizer(&Stream());
        randomizer.Generate(scenario, players != nullptr ? players->CountOccupiedSlots() : 0);
    }

    // 6. The margin around every map.
    scenario->galaxyWidth += 200.0f;
    scenario->galaxyHeight += 200.0f;

    // 7. Players.
    CreatePlayers();

    // 8. The player names of the triggers.
    for (Entity* player : m_galaxy.GetEntityListOfType(EntityType::Player)) {
        const IPlayer* part = player->GetIPlayerPtr();
        if (part == nullptr) continue;
        for (const GalaxyScenarioNameReference& reference : scenario->playerNameReferences) {
            // Several references may carry one name, and each gets the player's index. A name that
            // matches no player leaves its place untouched.
            if (reference.second != nullptr &&
                StringLibrary::Compare(part->scenarioName.CStr(), reference.first.CStr()) == 0) {
                *reference.second = part->GetIndex();
            }
        }
    }

    // 9.-13. The map.
    CreateStars();
    // These steps share one random stream, so swapping two of them changes the galaxy that a given
    // setup and stream state produce, even where neither needs the other's result.
    CreateInterStarConnections();
    CreateOccupationPlanets();
    ScatterVertically();
    AddRandomPlanetBonusesAndArtifacts(scenario->planetArtifactDensity, scenario->planetBonusDensity);

    // 14. The first frame interpolates nothing.
    for (Entity* entity : m_galaxy.m_SpatialSystem.m_Entities) {
        if (IRender* render = entity->GetIRenderPtr()) render->ResetBases();
    }

    // 15. The galaxy's centre and radius from its stars.
    m_galaxy.ComputeSpatialBounds();

    // 16. Every player's AI runs its first update before the first tick.
    m_galaxy.m_AIUpdateSystem.updaters[AIUpdateSystem::AllPlayerUpdater].Update(true);

    // 17. Triggers.
    CreateTriggers();

    // 18. The galaxy takes in what was made.
    m_galaxy.ProcessCreatedEntities();
    m_galaxy.ProcessReleasedEntities();

    // 19.
    delete scenario;
    // Both pointers go back to null: the destructor checks the first, and the second would
    // otherwise outlast the caller's setup.
    scenario = nullptr;
    m_setup = nullptr;
    m_openTemplates.clear();
}

// ---- Placement operations ----

Entity* GalaxyGenerator::AddStar(const EntityDefName& name) {
    if (!name.IsValid()) return nullptr;
    Entity* star = m_galaxy.CreateEntity(name);
    if (star == nullptr) return nullptr;
    SetUpOrbitBody(star);
    if (IAbilityContainer* abilities = star->GetIAbilityContainerPtr()) abilities->CreateAbilities(true);
    CopyReferenceTransform(star);
    if (IStar* part = star->GetIStarPtr()) {
        // The choice has to be made before the load that follows it.
        part->ChooseSkybox(true);
        part->LoadSkybox();
    }
    // A star or planet is taken in at once, without the process flag that the operations for
    // smaller items offer their callers.
    m_galaxy.ProcessCreatedEntities();
    return star;
}

// Passes through creation, records, mesh, abilities, planet values, parent and surrounding fields.
// The draws follow the same path: rings, asteroids and spawn times first, dust and asteroid fields
// last. Moving a block changes what the later ones draw.
Entity* GalaxyGenerator::AddPlanet(const EntityDefName& name, Entity* star, const GalaxyScenarioPlanet* record) {
    if (!name.IsValid()) return nullptr;
    Entity* planet = m_galaxy.CreateEntity(name);
    if (planet == nullptr) return nullptr;
    SetUpOrbitBody(planet);
    // The planet sets up the mesh it chose: its size, for the eye and the cursor, is the mesh's.
    if (IMesh* mesh = planet->GetIMeshPtr()) mesh->ReapplyMesh();
    if (IAbilityContainer* abilities = planet->GetIAbilityContainerPtr()) abilities->CreateAbilities(true);
    if (IPlanet* part = planet->GetIPlanetPtr()) {
        const IPlanetDefinition* def = part->planetDefinition;
        // Drawn even when the planet has no definition, so the stream moves on equally. The
        // comparison is strict: a chance of 0.3 gives rings on a draw of 0.29 but not on 0.3, and
        // a chance of 0 gives none.
        const float r = Stream().GetRandomFloat();
        part->hasRings = def != nullptr && def->ringsChance > r;
        // Asteroids listed in the record replace the definition's own. A null record or an empty
        // list falls back to the definition.
        if (record != nullptr && !record->asteroids.IsEmpty()) {
            for (const GalaxyScenarioAsteroid& asteroid : record->asteroids) {
                part->resources.AddResourceAsteroid(asteroid.type, asteroid.pos, asteroid.extractionRate,
                                                    asteroid.refineryRate, asteroid.maxRefineryCount);
            }
        } else if (def != nullptr) {
            part->resources.SpawnResourceAsteroids(def->planetResourceSetupInfo);
        }
        part->nextOutlawSpawnTime = 0.0f;
        part->ScheduleNextOutlawSpawn();
        // The sum further down adds to this value, so it must start from zero.
        part->nextMinorFactionSpawnTime = 0.0f;
        float spawnTime = 0.0f, variance = 0.0f;
        if (g_GameplayConstants != nullptr) {
            spawnTime = g_GameplayConstants->lesserholdsData.spawnTime;
            variance = g_GameplayConstants->lesserholdsData.spawnTimeVariance;
        }
        // With a spawn time of 600 and a variance of 60 the first spawn falls between 540 and 660.
        // Without gameplay constants both are 0, yet the draw call is still made.
        part->nextMinorFactionSpawnTime += spawnTime + Stream().GetRandomFloat(-variance, variance);
    }
    CopyReferenceTransform(planet);
    // A null star leaves the planet under whatever parent it has.
    if (star != nullptr) Reparent(planet, star);
    // The dust and the asteroids around the placed planet, from the simulation stream.
    if (IPlanet* part = planet->GetIPlanetPtr()) {
        // Each field is emptied before it is filled, and the dust comes before the asteroids; both
        // use the stream, so swapping them alters both.
        part->dustCloudField.Clear();
        part->dustCloudField.Create(Stream(), part->GetDustCloudTemplateName(), planet);
        part->asteroidField.Clear();
        part->asteroidField.Create(Stream(), part->GetAsteroidTemplateName(), planet);
    }
    m_galaxy.ProcessCreatedEntities();
    return planet;
}

// The module's definition decides its place: one that extracts a resource goes on a free asteroid
// of that resource, any other gets a computed position. With process false the caller has to let
// the galaxy take in the new entity later, as Generate does in step 18.
Entity* GalaxyGenerator::AddPlanetModule(Entity* planet, const EntityDefName& name, bool process) {
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr || part->modules == nullptr) {
        ZV_ERROR_AT(u"AddPlanetModule Failed - PlanetID does not exist.\n");
        if (process) m_galaxy.ProcessCreatedEntities();
        return nullptr;
    }
    // The module gets the owner the planet has at this moment, so a planet must be colonized
    // before its modules are added.
    const int owner = part->GetOwnerIndex();
    const IMinorFactionOwned* minor = planet->GetIMinorFactionOwnedPtr();
    const int minorIndex = minor != nullptr ? minor->minorFactionPlayerIndex : -1;
    // The dummy lets the definition be read without creating a module. If there is none, the
    // resource stays -1 and the module is placed by position.
    const Entity* dummy = DummyOf(name, owner);
    const IPlanetModule* moduleDummy = dummy != nullptr ? dummy->GetIPlanetModulePtr() : nullptr;
    const IPlanetModuleDefinition* moduleDef = moduleDummy != nullptr ? moduleDummy->GetDefinition() : nullptr;
    const int resource = moduleDef != nullptr ? moduleDef->resourceExtractionType : -1;
    GalaxyPosition position;
    Entity* asteroid = nullptr;
    if (resource != -1) {
        asteroid = part->resources.FindFreeResourceAsteroid(resource);
    } else if (!BuildPlanetModulesAI::ComputeModulePlacement(name, planet, position)) {
        // Failing to find a place still honours process, so entities that were waiting are taken
        // in although no module was made.
        if (process) m_galaxy.ProcessCreatedEntities();
        return nullptr;
    }
    Entity* module = part->modules->CreateModule(position, asteroid, name, true, true, false, true, owner, minorIndex);
    if (process) m_galaxy.ProcessCreatedEntities();
    return module;
}

namespace {

// Shared body of the titan, capital ship and frigate operations, which differ in their messages
// and in what they ask of the planet: a titan needs a planet part, the others a ship builder part.
// Whatever the outcome, process is honoured at the end.
Entity* AddShip(Galaxy& galaxy, Entity* planet, const EntityDefName& name, int playerIndex, bool process, bool titan,
                const Char* invalidPlayer, const Char* noPlanet) {
    Entity* ship = nullptr;
    // The player is tested first, so a call with player -1 and a null planet reports just the
    // player.
    if (playerIndex == -1) {
        // Passed through "%s", so that a percent sign in a message is not read as a format.
        ZV_LOG(u"%s", invalidPlayer);
    } else if (planet == nullptr || (titan ? planet->GetIPlanetPtr() == nullptr : planet->GetIShipBuilderPtr() == nullptr)) {
        ZV_ERROR_AT(u"%s", noPlanet);
    } else {
        ship = IShipBuilder::CreateShipAtBuilder(name, playerIndex, -1, false, planet, nullptr, true);
    }
    if (process) galaxy.ProcessCreatedEntities();
    return ship;
}

}  // namespace

// The titan flag lets the ship appear at a planet that has no ship builder part.
Entity* GalaxyGenerator::AddTitan(Entity* planet, const EntityDefName& name, int playerIndex, bool process) {
    return AddShip(m_galaxy, planet, name, playerIndex, process, true, u"AddTitan Failed - PlayerIndex is invalid.\n",
                   u"AddTitan Failed - PlanetID does not exist.\n");
}

Entity* GalaxyGenerator::AddCapitalShip(Entity* planet, const EntityDefName& name, int playerIndex, bool process) {
    return AddShip(m_galaxy, planet, name, playerIndex, process, false,
                   u"AddCapitalShip Failed - PlayerIndex is invalid.\n", u"AddCapitalShip Failed - PlanetID does not exist.\n");
}

Entity* GalaxyGenerator::AddFrigate(Entity* planet, const EntityDefName& name, int playerIndex, bool process) {
    return AddShip(m_galaxy, planet, name, playerIndex, process, false, u"AddFrigate Failed - Player is invalid.\n",
                   u"AddFrigate Failed - PlanetID does not exist.\n");
}

Entity* GalaxyGenerator::AddSpaceMineModule(Entity* planet, const EntityDefName& name, int playerIndex, bool process) {
    if (planet == nullptr || planet->GetIPlanetPtr() == nullptr) {
        ZV_ERROR_AT(u"AddSpaceMineModule Failed - PlanetID does not exist.\n");
        return nullptr;
    }
    Entity* mine = m_galaxy.CreateEntity(name);
    if (mine != nullptr) {
        if (ISpaceMine* part = mine->GetISpaceMinePtr()) part->OnSpawned(playerIndex);
        Reparent(mine, planet);
        IShipBuilder::PlaceShipNearBuilder(planet, mine);
    }
    if (process) m_galaxy.ProcessCreatedEntities();
    return mine;
}

Entity* GalaxyGenerator::AddStarBase(Entity* planet, const EntityDefName& name, bool complete, int playerIndex,
                                     bool process) {
    Entity* starBase = nullptr;
    if (playerIndex == -1) {
        ZV_LOG(u"AddStarBase Failed - Player is invalid.\n");
    } else if (planet == nullptr || planet->GetIOrbitBodyPtr() == nullptr) {
        ZV_ERROR_AT(u"AddStarBase Failed - PlanetID does not exist.\n");
    } else {
        starBase = m_galaxy.CreateEntity(name);
        if (starBase != nullptr) {
            // Must come before the construction is completed below, because that step asks the
            // starbase for its player.
            if (IStarBase* part = starBase->GetIStarBasePtr()) part->Initialize(playerIndex, planet);
            IShipBuilder::PlaceShipNearBuilder(planet, starBase);
            // A starbase that stands from the start is built already: full hull and shields,
            // construction finished and the owner told.
            IBuildOverTime* build = complete ? starBase->GetIBuildOverTimePtr() : nullptr;
            // The test keeps a starbase that is already finished from being completed a second
            // time.
            if (build != nullptr && !build->IsConstructionFinished()) build->CompleteConstruction(GetPlayerOwner(starBase));
        }
    }
    if (process) m_galaxy.ProcessCreatedEntities();
    return starBase;
}

Entity* GalaxyGenerator::AddPlanetBonus(Entity* planet, const EntityDefName& name, bool process) {
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    Entity* bonus = nullptr;
    if (part == nullptr) {
        ZV_ERROR_AT(u"AddPlanetBonus Failed - PlanetID does not exist.\n");
    } else {
        EntityDefName chosen = name;
        // The draw stands before the null test, so each bonus for a valid planet uses it whether
        // or not the constants exist. A null planet uses none.
        if (Stream().GetRandomFloat() <= 0.004f && g_GameplayConstants != nullptr) {
            chosen = g_GameplayConstants->miscEntityDefNames.names[20];
        }
        bonus = m_galaxy.CreateEntity(chosen);
        if (bonus != nullptr) {
            // The level is rolled before the bonus is handed to the planet, so the planet receives
            // it complete.
            if (IPlanetBonus* bonusPart = bonus->GetIPlanetBonusPtr()) bonusPart->RollUpgradeLevelNeeded(Stream());
            if (part->bonuses != nullptr) part->bonuses->AddBonus(bonus);
        }
    }
    if (process) m_galaxy.ProcessCreatedEntities();
    return bonus;
}

// Stores a definition name and a level on the planet; no entity is created here, which is why
// there is no process flag.
void GalaxyGenerator::AddPlanetArtifact(Entity* planet, const EntityDefName& name) {
    ZV_ASSERT_MSG(name.IsValid(), u"artifact.IsValid()");
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (!name.IsValid() || part == nullptr || part->artifacts == nullptr || part->planetUpgrade == nullptr) return;
    const Entity* dummy = DummyOf(name, -1);
    const IResearchSubject* subject = dummy != nullptr ? dummy->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
    const int m = def != nullptr ? def->m_minimumArtifactLevel : 0;
    // Levels count from 0, so a path with 5 stages has 4 as its highest level.
    const int M = part->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).GetStageCount() - 1;
    // An artifact whose minimum lies above the planet's highest level is dropped before the draw,
    // so it uses no random number.
    if (m > M) return;
    // The + 1 makes both ends count: a minimum of 2 and a highest level of 4 leave three levels,
    // so the draw is scaled by 3.
    int level = m + Math::FloatToInt(Stream().GetRandomFloat() * static_cast<float>(M - m + 1));
    // Catches a scaled draw that converts to the full count: with 2 and 4 that would be 2 + 3 = 5,
    // which becomes 4.
    if (level > M) level = M;
    // Tested after the draw, so an ignored extra artifact has still moved the stream on by one
    // number.
    if (part->artifacts->artifactDefName.IsValid()) {
        ZV_LOG(u"*** Multiple artifacts added to the same planet. Extra artifacts will be ignored.\n");
        return;
    }
    part->artifacts->artifactDefName = name;
    part->artifacts->artifactLevel = level;
}

// Positions are held in the galaxy's frame, not relative to a parent, so moving an entity means
// moving its descendants too. An entity without a spatial part is left alone together with
// everything below it.
void GalaxyGenerator::SetPosition(Entity* entity, const GalaxyPosition& position) {
    ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return;
    // Worked out once, before the loop changes the entity's own position. Moving from x 100 to x
    // 150 gives 50, and a child at x 110 ends at x 160.
    const Vector3 offset = spatial->basis.Pos.GetVectorTo(position);
    Galaxy::EntityList moved;
    moved.PushBack(entity);
    // The entity itself is already in the list, so one loop moves it and its descendants alike.
    if (const IParent* parent = entity->GetIParentPtr()) parent->GetDescendants(moved, false);
    for (Entity* each : moved) {
        ISpatial* part = each->GetISpatialPtr();
        // A descendant without a spatial part has no position to move; the rest of the list still
        // moves.
        if (part == nullptr) continue;
        part->basis.Pos += offset;
        ZV_ASSERT_MSG(part->basis.Pos.IsFinite(), u"pos.IsFinite()");
    }
}

}  // namespace Zorv
