// Galaxy creation: the generator turns a new game's setup into its galaxy. It builds a working
// scenario from the setup's scenario file or random scenario (letting the randomizer fill a
// random one), creates the ten normal players and the scenario's NPC players, the stars with
// their planets, lanes, items, colonies and minor factions, the lanes between stars, the
// flagships and the occupation planet, scatters the map vertically, hands out bonuses and
// artifacts, and creates the scripted triggers. Every draw comes from the simulation stream in
// a fixed order, so one setup and one stream state give one galaxy on every machine.
//
// The placement operations are also used by a running game (a space mine's module, a starbase)
// through a generator bound to the galaxy and to no scenario.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/galaxy_position.h"
#include "engine/string/string_library.h"
#include "game/galaxy/galaxy_scenario.h"

namespace Zorv {

class Entity;
class EntityDefName;
class Galaxy;
class GalaxySetup;
class IGalaxyGenerator;
class PlayerSetup;
class RandomStream;
struct NamePool;

class GalaxyGenerator {
public:
    // One evaluated spawn condition of a template group at a planet; filled while a star's
    // planets are colonized and read back, in the same order, when their items are added.
    struct PlanetItemGroupConditionCache {
        Entity* planet = nullptr;
        const GalaxyScenarioPlanetItemsTemplate* itemsTemplate = nullptr;
        int itemGroupIndex = -1;
        bool isConditionMet = false;
    };
    using ConditionCache = DynamicVector<PlanetItemGroupConditionCache>;
    using EntityVector = std::vector<Entity*>;

    explicit GalaxyGenerator(Galaxy& galaxy) : m_galaxy(galaxy) {}
    // Asserts "scenario == NULL".
    ~GalaxyGenerator();
    GalaxyGenerator(const GalaxyGenerator&) = delete;
    GalaxyGenerator& operator=(const GalaxyGenerator&) = delete;

    // Builds the galaxy from the setup in nineteen steps; the working scenario exists only
    // while it runs.
    void Generate(const GalaxySetup& galaxySetup);

    // ---- Players ----
    // The ten normal players (one per slot, used or not), then the scenario's NPC players from
    // index 10, their parts, the first aggressiveness, the teams' alliances and the computer
    // players' names.
    void CreatePlayers();
    // With randomizeStartingPositions: which scenario player each occupied slot becomes, teams
    // kept together where the sizes allow, the rest at random; in slot order.
    FixedVector<GalaxyScenarioPlayer, 10> CreatePlayerMappings(const FixedVector<GalaxyScenarioPlayer, 10>& scenarioPlayers,
                                                               const PlayerSetup& playerSetup);
    void AssignAIPlayerNames();

    // ---- Stars, planets and lanes ----
    void CreateStars();
    void CreatePlanetsOfStar(NamePool& namePool, EntityVector& createdPlanets, const GalaxyScenarioStar& starRecord,
                             Entity* star);
    Entity* FindPlanetByDesignName(const GalaxyScenarioPlanet& record, const EntityVector& planets) const;
    void UpdateHomePlanetDistances();
    void ResetPlanetHealthAndAllegiance();
    void UpdatePlanetExtentsRadius(Entity* star);
    void ScatterVertically();
    Entity* CreatePlanetConnection(Entity* a, Entity* b, int type);
    // The star's own lanes by its records, then a lane to every star created before it. Ends
    // name the planets created for the star by their place in that list.
    void CreateStarConnections(const GalaxyScenarioStar& starRecord, Entity* star, const EntityVector& createdPlanets,
                               const EntityVector& createdStars);
    void CreateInterStarConnections();
    void CreateOccupationPlanets();
    void CreateTriggers();

    // ---- Planet items and spawn conditions ----
    int ResolveOwnerPlayerIndex(const Char* ownerName, Entity* planet);
    bool IsItemSpawnConditionMet(const GalaxyScenarioItemSpawnCondition& condition, Entity* planet);
    bool IsPlanetOwnerOfRace(const GalaxyScenarioItemSpawnCondition& condition, Entity* planet, bool quickStart);
    bool IsPlanetOwnerMilitia(Entity* planet);
    const GalaxyScenarioPlayer* FindScenarioPlayer(const Char* name) const;
    void AddTemplate(Entity* planet, ConditionCache& cache, int* counter, const Char* name);
    void AddPlanetItemsTemplate(Entity* planet, ConditionCache& cache, int* counter,
                                const GalaxyScenarioPlanetItemsTemplate* planetItemsTemplate);
    Entity* AddScenarioPlanetItem(Entity* dummy, Entity* planet, int owner);
    void PrepareTemplate(ConditionCache& cache, Entity* planet, const Char* name);
    void PrepareTemplateGroups(ConditionCache& cache, Entity* planet, const GalaxyScenarioPlanetItemsTemplate* planetItemsTemplate);
    void AddPlanetEntities(const GalaxyScenarioStar& starRecord);
    void AddStarEntities(Entity* star, const GalaxyScenarioStar& starRecord);
    void AddScenarioEntity(const GalaxyScenarioEntity& entity, Entity* parent, int owner);

    // ---- Start colonization and minor factions ----
    void ColonizeStarPlanets(ConditionCache& cache, const GalaxyScenarioStar& starRecord, const EntityVector& createdPlanets);
    void ColonizeScenarioPlanet(const GalaxyScenarioPlanet& record, Entity* planet);
    void PlaceMinorFactionPlanets(const EntityVector& planets);
    void ColonizeAtOnce(Entity* planet, int playerIndex);

    // ---- Bonuses and artifacts ----
    void AddRandomPlanetBonusesAndArtifacts(float artifactDensity, float bonusDensity);
    void AddRandomPlanetBonuses(const EntityVector& eligiblePlanets, float density);
    void AddRandomPlanetArtifacts(const EntityVector& eligiblePlanets, float density);
    DynamicVector<EntityDefName> GetEligibleArtifacts(Entity* planet, const DynamicVector<EntityDefName>& artifacts) const;
    // round(count × density) with halves to even, at most count.
    static int CountFromDensity(int count, float density);

    // ---- Placement operations ----
    // An empty name gives null and draws nothing. The new body keeps one record per player
    // of the galaxy's player system, so the players must exist by then.
    Entity* AddStar(const EntityDefName& name);
    Entity* AddPlanet(const EntityDefName& name, Entity* star, const GalaxyScenarioPlanet* record);
    Entity* AddPlanetModule(Entity* planet, const EntityDefName& name, bool process);
    Entity* AddTitan(Entity* planet, const EntityDefName& name, int playerIndex, bool process);
    Entity* AddCapitalShip(Entity* planet, const EntityDefName& name, int playerIndex, bool process);
    Entity* AddFrigate(Entity* planet, const EntityDefName& name, int playerIndex, bool process);
    // A mine of the definition for the player: set up for its owner, made a child of the
    // planet (taken from any other parent first) and put at a random spot near it (the
    // placement's draws). Without a planet (null or no planet part) it reports "PlanetID does
    // not exist" and gives null; process lets the galaxy take in its new entities at once.
    Entity* AddSpaceMineModule(Entity* planet, const EntityDefName& name, int playerIndex, bool process);
    // A starbase of the definition for the player at the orbit body: owned, in the body's
    // well, at a random spot near it (the placement's draws), and finished at once when
    // complete is set. Player -1 logs "Player is invalid", an entity without an orbit body
    // reports "PlanetID does not exist"; both give null. process as above, in every case.
    Entity* AddStarBase(Entity* planet, const EntityDefName& name, bool complete, int playerIndex, bool process);
    // About one bonus in 250 becomes the gameplay constants' space-pony bonus.
    Entity* AddPlanetBonus(Entity* planet, const EntityDefName& name, bool process);
    // A level drawn between the artifact's minimum and the planet's highest; the first
    // artifact of a planet stays.
    void AddPlanetArtifact(Entity* planet, const EntityDefName& name);
    // Moves the entity and everything below it by the same vector.
    void SetPosition(Entity* entity, const GalaxyPosition& position);

    Galaxy& GetGalaxy() const { return m_galaxy; }
    GalaxyScenario* GetScenario() const { return scenario; }
    // The design name a generated planet was made from (empty for none).
    const Char* GetPlanetDesignName(const Entity* planet) const;

    // The hook the galaxy calls for a new game: a generator per call. Installed by the game's
    // start-up.
    static IGalaxyGenerator& GetGalaxyCreationHook();

private:
    bool ProbabilityDraw(float probability);
    RandomStream& Stream() const;
    const GalaxyScenarioDef* Catalogue() const;
    int PlayerCount() const;
    // The template names open on the current path of sub-templates (a template that includes
    // itself again is reported and skipped).
    bool EnterTemplate(const GalaxyScenarioPlanetItemsTemplate* planetItemsTemplate);
    void LeaveTemplate();

    Galaxy& m_galaxy;
    GalaxyScenario* scenario = nullptr;
    const GalaxySetup* m_setup = nullptr;
    std::vector<std::pair<const Entity*, FixedString<64>>> m_planetDesignNames;
    std::vector<const GalaxyScenarioPlanetItemsTemplate*> m_openTemplates;
};

}  // namespace Zorv
