/*
 * Reads and writes the stars and planets of a scenario through one templated Transfer per type, so
 * both directions share the same keys in the same order. Load passes the file's version down, and
 * a star hands it on to its planets. WriteContents passes -1, since the version only matters when
 * reading.
 */
#include "game/galaxy/galaxy_scenario_map.h"

#include "engine/debug/assert.h"
#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

namespace {

// Version 4 kept two radii after "pos" that nothing uses any more; never written.
template <class Io>
void SkipVersion4Radii(Io& io, int version) {
    // Version 4 files hold these two floats at the point of the call, so they must be read and
    // dropped for the next field to be met in its place. With any other version nothing is read.
    if constexpr (Io::Reading) {
        if (version == 4) {
            float discarded = 0.0f;
            io.Float(u"moveAreaRadius", discarded);
            io.Float(u"hyperspaceExitRadius", discarded);
        }
    } else {
        (void)io;
        (void)version;
    }
}

}  // namespace

// The order of these calls is the order in the file, not that of the members: "type" comes before
// "owner" here. Moving, adding or removing a call changes the format for reading and writing
// alike.
template <class Io>
void GalaxyScenarioPlanet::Transfer(Io& io, int version) {
    nameInfo.Transfer(io);
    io.String(u"type", type);
    io.Pt(u"pos", pos);
    SkipVersion4Radii(io, version);
    io.String(u"owner", owner);
    io.Bool(u"isHomePlanet", isHomePlanet);
    io.Int(u"normalStartUpgradeLevelForPopulation", normalStartUpgradeLevelForPopulation);
    io.Int(u"normalStartUpgradeLevelForCivilianModules", normalStartUpgradeLevelForCivilianModules);
    io.Int(u"normalStartUpgradeLevelForTacticalModules", normalStartUpgradeLevelForTacticalModules);
    io.Int(u"normalStartUpgradeLevelForArtifacts", normalStartUpgradeLevelForArtifacts);
    io.Int(u"normalStartUpgradeLevelForInfrastructure", normalStartUpgradeLevelForInfrastructure);
    io.Int(u"quickStartUpgradeLevelForPopulation", quickStartUpgradeLevelForPopulation);
    io.Int(u"quickStartUpgradeLevelForCivilianModules", quickStartUpgradeLevelForCivilianModules);
    io.Int(u"quickStartUpgradeLevelForTacticalModules", quickStartUpgradeLevelForTacticalModules);
    io.Int(u"quickStartUpgradeLevelForArtifacts", quickStartUpgradeLevelForArtifacts);
    io.Int(u"quickStartUpgradeLevelForInfrastructure", quickStartUpgradeLevelForInfrastructure);
    io.Object(u"planetItems", planetItems);
    io.Float(u"spawnProbability", spawnProbability);
    io.Bool(u"useDefaultTemplate", useDefaultTemplate);
    ScenarioIo::Records(io, u"entityCount", u"entity", entities);
    ScenarioIo::Records(io, u"asteroidCount", u"asteroid", asteroids);
}

void GalaxyScenarioPlanet::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
}

void GalaxyScenarioPlanet::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void GalaxyScenarioPlanet::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io, -1);
}

template <class Io>
void GalaxyScenarioStar::Transfer(Io& io, int version) {
    nameInfo.Transfer(io);
    io.String(u"type", type);
    io.Pt(u"pos", pos);
    io.Float(u"radius", radius);
    // In a star the old radii follow "radius", whereas in a planet they come directly after "pos".
    SkipVersion4Radii(io, version);
    // Planets need the version because their own version 4 form holds the radii too; connections
    // and entities have no fields that depend on it and go through the plain list.
    ScenarioIo::VersionedRecords(io, u"planetCount", u"planet", planets, version);
    ScenarioIo::Records(io, u"connectionCount", u"connection", connections);
    ScenarioIo::Records(io, u"entityCount", u"entity", entities);
    io.Float(u"spawnProbability", spawnProbability);
}

void GalaxyScenarioStar::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
}

void GalaxyScenarioStar::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void GalaxyScenarioStar::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io, -1);
}

}  // namespace Zorv
