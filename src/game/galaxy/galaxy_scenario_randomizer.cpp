#include "game/galaxy/galaxy_scenario_randomizer.h"

#include "engine/debug/assert.h"
#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

using Randomizer = GalaxyScenarioRandomizer;

template <class Io>
void Randomizer::RadiusRange::Transfer(Io& io) {
    io.Float(u"minPercentage", minPercentage);
    io.Float(u"maxPercentage", maxPercentage);
}

template <class Io>
void Randomizer::PlanetGroup::Transfer(Io& io) {
    io.Int(u"minCount", minCount);
    io.Int(u"maxCount", maxCount);
    ScenarioIo::Strings(io, u"planetTypeCount", u"planetType", planetTypeNames);
}

template <class Io>
void Randomizer::StarRingParams::Transfer(Io& io) {
    io.Object(u"starRadiusRange", starRadiusRange);
    io.Float(u"militiaColonizationPerc", militiaColonizationPerc);
    ScenarioIo::Records(io, u"planetGroupCount", u"planetGroup", planetGroups);
}

template <class Io>
void Randomizer::StarParams::Transfer(Io& io, int version) {
    io.String(u"type", type);
    io.Float(u"radius", radius);
    if constexpr (Io::Reading) {
        // Version 4 kept two radii here that nothing uses any more; never written.
        if (version == 4) {
            float discarded = 0.0f;
            io.Float(u"moveAreaRadius", discarded);
            io.Float(u"hyperspaceExitRadius", discarded);
        }
    }
    io.Float(u"connectionStarRadiusRange", connectionStarRadiusRange);
    io.Float(u"connectionChance", connectionChance);
    io.Int(u"maxPlayerCount", maxPlayerCount);
    ScenarioIo::Records(io, u"ringCount", u"ring", rings);
}

void Randomizer::StarParams::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
}

void Randomizer::StarParams::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void Randomizer::StarParams::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io, -1);
}

template <class Io>
void Randomizer::PlayerParams::Transfer(Io& io) {
    io.Int(u"startingCredits", startingCredits);
    io.Int(u"startingMetal", startingMetal);
    io.Int(u"startingCrystal", startingCrystal);
    io.String(u"homePlanetType", homePlanetType);
    io.Object(u"homePlanetStarRadiusRange", homePlanetStarRadiusRange);
    io.Bool(u"areExtraPlanetsColonized", areExtraPlanetsColonized);
    io.Float(u"extraPlanetsMaxRadius", extraPlanetsMaxRadius);
    io.Object(u"extraPlanetsRadiusRange", extraPlanetsRadiusRange);
    ScenarioIo::Records(io, u"extraPlanetGroupCount", u"extraPlanetGroup", extraPlanetGroups);
}

template <class Io>
void Randomizer::Params::Transfer(Io& io, int version) {
    io.Object(u"starPosOffsetRange", starPosOffsetRange);
    io.Object(u"playerParams", playerParams);
    ScenarioIo::VersionedRecords(io, u"starCount", u"star", stars, version);
}

void Randomizer::Params::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
}

void Randomizer::Params::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void Randomizer::Params::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io, -1);
}

template void Randomizer::RadiusRange::Transfer(ArchiveReader&);
template void Randomizer::RadiusRange::Transfer(ArchiveWriter&);
template void Randomizer::PlanetGroup::Transfer(ArchiveReader&);
template void Randomizer::PlanetGroup::Transfer(ArchiveWriter&);
template void Randomizer::StarRingParams::Transfer(ArchiveReader&);
template void Randomizer::StarRingParams::Transfer(ArchiveWriter&);
template void Randomizer::PlayerParams::Transfer(ArchiveReader&);
template void Randomizer::PlayerParams::Transfer(ArchiveWriter&);

int Randomizer::Params::GetMaxPlayerCount() const {
    int count = 0;
    for (const StarParams& star : stars) count += star.maxPlayerCount;
    return count;
}

int Randomizer::Params::GetMaxPlanetCount() const {
    const int players = GetMaxPlayerCount();
    int extra = 0;
    for (const PlanetGroup& group : playerParams.extraPlanetGroups) extra += group.maxCount;
    int rings = 0;
    for (const StarParams& star : stars) {
        for (const StarRingParams& ring : star.rings) {
            for (const PlanetGroup& group : ring.planetGroups) rings += group.maxCount;
        }
    }
    return players + players * extra + rings;
}

}  // namespace Zorv
