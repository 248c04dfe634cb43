// The galaxy scenario: the map record a game's galaxy is built from. Browse information for
// the setup screens, start options, the stars with their planets, the lanes, players,
// planet-items templates and triggers, or, instead of a fixed map, the parameters of the
// scenario randomizer. Read from and written to ".galaxy" files (text or binary alike, every
// version from 4 on) and kept by value inside the game setup.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/geometry.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_map.h"
#include "game/galaxy/galaxy_scenario_player.h"
#include "game/galaxy/galaxy_scenario_randomizer.h"
#include "game/galaxy/galaxy_scenario_templates.h"
#include "game/galaxy/galaxy_scenario_trigger.h"

namespace Zorv {

class RandomStream;

// A name and the place that receives the identifier of the player or entity it names.
template <class A, class B>
struct Pair {
    A first{};
    B second{};
};
using GalaxyScenarioNameReference = Pair<FixedString<256>, int*>;

class GalaxyScenario : public Archivable {
public:
    // The format version written under "versionNumber".
    static constexpr int kCurrentVersion = 193;
    // Upgrade paths 0 to 5 are stored; the later ones stay 0.
    static constexpr int kStoredUpgradePathCount = 6;
    static constexpr int kMaxNormalPlayers = 10;

    GalaxyScenario();
    explicit GalaxyScenario(const GalaxyScenarioDef* scenarioDef);
    GalaxyScenario(const GalaxyScenario&) = default;
    GalaxyScenario& operator=(const GalaxyScenario&) = default;
    virtual ~GalaxyScenario() = default;

    // Sets the catalogue and the scalar fields back to their defaults; strings, arrays and
    // lists keep what they hold.
    void Reset(const GalaxyScenarioDef* scenarioDef);

    // Any version is read the same way: the file carries its own "versionNumber".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    // Players: the normal ones in order (at most ten, with a log line for more), the
    // non-player ones in order, and how many normal players the map has (with the
    // randomizer, the players its parameters allow).
    FixedVector<GalaxyScenarioPlayer, kMaxNormalPlayers> GetNormalPlayers() const;
    GalaxyScenarioPlayerVector GetNpcPlayers() const;
    int GetNormalPlayerCount() const;
    // The catalogue's player type of that design name (exact): its definition name into out
    // (when given) and true.
    bool FindPlayerTypeEntityDefName(const Char* name, EntityDefName* out) const;

    // Appends, trigger by trigger (event first, then the actions), each player and entity
    // name the triggers refer to, with the place that receives its identifier.
    void CollectTriggerNameReferences();

    // The scenario's own template of that name, else the catalogue's; null for none.
    const GalaxyScenarioPlanetItemsTemplate* FindPlanetItemsTemplate(const Char* name) const;

    // Appends the catalogue's orbit-body types, and its star and planet types reduced to the
    // orbit-body types the catalogue has (a type with none left is dropped).
    void BuildAvailableTypes();
    // The definition of a type name: the first type of that design name draws one of its
    // orbit-body types (one draw; none when no type matches); reported when it does not
    // resolve, and returned in any case.
    static EntityDefName ResolveTypeName(RandomStream& stream, const Char* typeName,
                                         const DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>& types,
                                         const DynamicVector<const GalaxyScenarioDef::OrbitBodyTypeInfo*>& orbitBodyTypes);

    // The shown name: the browse name (looked up when it begins "IDS"), else the file name.
    FixedString<256>& GetDisplayName(FixedString<256>& out) const;
    // The planets of every star.
    int GetPlanetCount() const;
    // The downloadable content the map needs: its declared content id unless that is the
    // base game's own (appended to what the list holds).
    static constexpr int kMaxRequiredContentIds = 5;
    void GetRequiredContentIds(FixedVector<int32_t, kMaxRequiredContentIds>& out) const;
    // The galaxy position of a map point: the map's centre is the galaxy's origin and the
    // map's y axis runs against the galaxy's z axis.
    GalaxyPosition ToGalaxyPosition(const Point& pos) const;

    DynamicVector<GalaxyScenarioTrigger> triggers;
    // Filled by CollectTriggerNameReferences; the places lie inside triggers. Not stored.
    DynamicVector<GalaxyScenarioNameReference> playerNameReferences;
    DynamicVector<GalaxyScenarioNameReference> entityNameReferences;
    const GalaxyScenarioDef* scenarioDef = nullptr;
    // The bare name the scenario was loaded under; the fallback display name. Not stored.
    FixedString<260> fileName;
    // The running checksum of the values read from the file. Not stored.
    int32_t fileChecksum = 0;
    // True once a file of version 4 or later was read.
    bool isValid = false;
    uint32_t dlcID = 0;
    bool isBrowsable = false;
    FixedString<256> browsePictureName;
    FixedString<256> browseName;
    FixedString<256> browseDescription;
    bool isFirstCapitalShipIsFlagship = true;
    float planetArtifactDensity = 0.0f;
    float planetBonusDensity = 0.0f;
    // Indexed by PlanetUpgradePathType.
    FixedArray<int, 9> normalStartHomePlanetUpgradeLevels;
    FixedArray<int, 9> quickStartHomePlanetUpgradeLevels;
    FixedVector<GalaxyScenarioGameType::Enum, 10> recommendedGameTypes;
    bool useRandomGenerator = false;
    bool randomizeStartingPositions = true;
    GalaxyScenarioRandomizer::Params randomizerParams;
    float galaxyWidth = 0.0f;
    float galaxyHeight = 0.0f;
    float metersPerGalaxyUnit = 0.0f;
    float pixelsPerGalaxyUnit = 0.0f;
    int32_t nextStarNameUniqueId = 0;
    int32_t nextPlanetNameUniqueId = 0;
    DynamicVector<GalaxyScenarioStar> stars;
    DynamicVector<GalaxyScenarioInterStarConnection> interStarConnections;
    GalaxyScenarioPlayerVector players;
    DynamicVector<GalaxyScenarioPlanetItemsTemplate> templates;
    // Filled from the catalogue before generation. Not stored.
    DynamicVector<const GalaxyScenarioDef::OrbitBodyTypeInfo*> availableOrbitBodyTypes;
    DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo> availablePlanetTypes;
    DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo> availableStarTypes;
};

// The string-table positions of star and planet names in a random order, held by the
// generator while it names stars and planets.
struct NamePool {
    // Both lists from the name system, shuffled with the simulation's stream (star names
    // first); both counters 0.
    NamePool();

    FixedVector<int, 512> starNameIndices;
    FixedVector<int, 512> planetNameIndices;
    int32_t nextStarName = 0;
    int32_t nextPlanetName = 0;
};

// The shown name of a star or planet: without an in-game name, the next name of the pool
// (repeating once the pool is used up; counter advances); else the looked-up text of an
// "IDS" identifier, else the in-game name itself.
const Char* GetInGameName(int& counter, const FixedVector<int, 512>& nameIndices, const GalaxyScenarioNameInfo& nameInfo);

}  // namespace Zorv
