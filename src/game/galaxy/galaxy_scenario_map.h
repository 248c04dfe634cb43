// The fixed map of a galaxy scenario: each star with its planets, the entities placed at
// stars and planets, the planets' resource asteroids, the phase lanes inside a star and the
// lanes between planets of two stars. Stars and planets are read only through their
// versioned load (version 4 files hold two obsolete radii after "pos").
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/galaxy/galaxy_scenario_templates.h"

namespace Zorv {

// The designer's name of a star, planet or player and its shown name (empty: a generated
// name; literal text; or a string identifier beginning "IDS"). Its two keys stand at the
// owner's own level.
struct GalaxyScenarioNameInfo {
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"designName", designName);
        io.String(u"inGameName", inGameName);
    }

    FixedString<64> designName;
    FixedString<64> inGameName;
};

// An entity placed at a star or a planet.
class GalaxyScenarioEntity : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"designName", designName);
        io.String(u"type", type);
        io.Vec3(u"pos", pos);
        io.String(u"owner", owner);
    }

    FixedString<64> designName;
    FixedString<256> type;
    // The owning scenario player's name.
    FixedString<256> owner;
    Vector3 pos{0.0f, 0.0f, 0.0f};
};

// A resource asteroid of a planet.
class GalaxyScenarioAsteroid : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"maxRefineryCount", maxRefineryCount);
        io.Float(u"extractionRate", extractionRate);
        io.Float(u"refineryRate", refineryRate);
        io.Vec3(u"pos", pos);
        io.SingleLine(u"type", type);
    }

    int maxRefineryCount = 0;
    float extractionRate = 0.0f;
    float refineryRate = 0.0f;
    Vector3 pos{0.0f, 0.0f, 0.0f};
    EntityDefName type;
};

// A lane between two planets of the same star (indices into the star's planet list).
class GalaxyScenarioConnection : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"planetIndexA", planetIndexA);
        io.Int(u"planetIndexB", planetIndexB);
        io.Float(u"spawnProbability", spawnProbability);
        io.Enum(u"type", type, PlanetConnectionType::kNames);
    }

    int planetIndexA = -1;
    int planetIndexB = -1;
    float spawnProbability = 1.0f;
    PlanetConnectionType::Enum type = PlanetConnectionType::Invalid;
};

// A lane between planets of two stars (star indices into the scenario's list, planet
// indices into each star's list).
class GalaxyScenarioInterStarConnection : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"starIndexA", starIndexA);
        io.Int(u"planetIndexA", planetIndexA);
        io.Int(u"starIndexB", starIndexB);
        io.Int(u"planetIndexB", planetIndexB);
        io.Float(u"spawnProbability", spawnProbability);
        io.Enum(u"type", type, PlanetConnectionType::kNames);
    }

    int starIndexA = -1;
    int planetIndexA = -1;
    int starIndexB = -1;
    int planetIndexB = -1;
    float spawnProbability = 1.0f;
    PlanetConnectionType::Enum type = PlanetConnectionType::Invalid;
};

class GalaxyScenarioPlanet : public Archivable {
public:
    void Load(Archive& archive, int version) override;
    // Planets are read only with the scenario's version: asserts "false", reads nothing.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io, int version);

    GalaxyScenarioNameInfo nameInfo;
    // The owning scenario player's name, empty for none.
    FixedString<256> owner;
    // The planet type's design name in the catalogue.
    FixedString<256> type;
    Point pos;
    bool isHomePlanet = false;
    int normalStartUpgradeLevelForPopulation = 0;
    int normalStartUpgradeLevelForCivilianModules = 0;
    int normalStartUpgradeLevelForTacticalModules = 0;
    int normalStartUpgradeLevelForArtifacts = 0;
    int normalStartUpgradeLevelForInfrastructure = 0;
    int quickStartUpgradeLevelForPopulation = 0;
    int quickStartUpgradeLevelForCivilianModules = 0;
    int quickStartUpgradeLevelForTacticalModules = 0;
    int quickStartUpgradeLevelForArtifacts = 0;
    int quickStartUpgradeLevelForInfrastructure = 0;
    float spawnProbability = 1.0f;
    // The planet's own items; the default template of its orbit-body type is applied too
    // while useDefaultTemplate is set.
    GalaxyScenarioPlanetItemsTemplate planetItems;
    bool useDefaultTemplate = true;
    DynamicVector<GalaxyScenarioEntity> entities;
    DynamicVector<GalaxyScenarioAsteroid> asteroids;
};

class GalaxyScenarioStar : public Archivable {
public:
    void Load(Archive& archive, int version) override;
    // Stars are read only with the scenario's version: asserts "false", reads nothing.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io, int version);

    int GetPlanetCount() const { return planets.Size(); }

    GalaxyScenarioNameInfo nameInfo;
    // The star type's design name in the catalogue.
    FixedString<256> type;
    Point pos;
    float radius = 0.0f;
    float spawnProbability = 1.0f;
    DynamicVector<GalaxyScenarioPlanet> planets;
    DynamicVector<GalaxyScenarioConnection> connections;
    DynamicVector<GalaxyScenarioEntity> entities;
};

}  // namespace Zorv
