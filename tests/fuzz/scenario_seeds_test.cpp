// The seeds of the scenario fuzz target: a fixed map and a random scenario of the scenario
// fixtures, the golden random scenario, and a scenario type catalogue, each in both forms.
// Every seed must load as the game loads a player's map (or the catalogue through its
// versioned read) without a report and come back unchanged through text, binary and text.
// With REMAKER_FUZZ_SEEDS_DIR set to the source tree's fuzz folder, the test also writes them
// to seeds/fuzz_galaxy_scenario/ there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "support/archive_files.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

// Builds a small catalogue by hand: one or two entries in each list it fills. The test further
// down checks some of these amounts after loading (two NPC players, one items template, a count of
// 3), so change them together.
GalaxyScenarioDef MakeCatalogue() {
    GalaxyScenarioDef def;
    GalaxyScenarioDef::OrbitBodyTypeInfo sun;
    sun.typeName = u"Sun";
    sun.entityDefName.SetName(u"StarYellow");
    sun.defaultTemplateName = u"SunItems";
    def.orbitBodyTypes.Add(sun);
    GalaxyScenarioDef::MultipleOrbitBodyTypeInfo star;
    star.designName = u"Star";
    star.designStringId = u"IDS_STAR";
    star.orbitBodyTypes.Add(FixedString<256>(u"Sun"));
    def.starTypes.Add(star);
    // Only the design name changes before the second add, so the planet type Terran keeps the
    // string id IDS_STAR and the one orbit body Sun from the star type.
    star.designName = u"Terran";
    def.planetTypes.Add(star);
    GalaxyScenarioDef::SingleEntityTypeInfo item;
    item.designName = u"Bonus";
    item.entityDefName.SetName(u"PlanetBonusGold");
    def.planetItemTypes.Add(item);
    item.designName = u"Loyalists";
    item.entityDefName.SetName(u"PlayerLoyalist");
    def.playerTypes.Add(item);
    def.planetItemsTemplates = MakeFixedScenario().templates;
    def.validPictureGroups.Add(FixedString<256>(u"Faces"));
    def.validThemeGroups.Add(FixedString<256>(u"Colours"));
    def.npcPlayers.Add(MakeScenarioPlayer(u"Pirates", GalaxyScenarioPlayer::PlayerType::NPCPirateRaider));
    def.npcPlayers.Add(MakeScenarioPlayer(u"Militia", GalaxyScenarioPlayer::PlayerType::NPCMilitia));
    def.npcMiltiaPlayerCountPerGalaxy = 3;
    return def;
}

class ScenarioSeeds : public HeadlessGameTest {
protected:
    // Writes the record to a scratch file in the test's folder and returns the file's bytes. Each
    // call overwrites the last file of the same form, so callers keep the returned string, not the
    // path.
    template <class T>
    std::string BytesOf(T& record, ArchiveType type) {
        const std::u16string path = game.GetFolder().Wide(type == ArchiveType::Text ? "seed.txt" : "seed.bin");
        EXPECT_TRUE(WriteArchiveFile(path, type, [&](Archive& archive) { record.WriteContents(archive); }));
        return ReadBytes(path);
    }
    // The bytes as a player's map, loaded as the game loads one.
    GalaxyScenario LoadMap(const std::string& bytes) {
        FixedString<260> path;
        GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), u"Seed", GalaxyScenarioFileLocation::UserGenerated);
        // The loader is given a name and a location rather than a path, so the bytes must lie
        // exactly where GetFullFileName puts that name. Text and binary seeds both go under the
        // one name Seed, so the name does not tell the forms apart.
        WriteBytes(std::u16string(path.CStr()), bytes);
        GalaxyScenario scenario;
        EXPECT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(scenario, u"Seed", GalaxyScenarioFileLocation::UserGenerated));
        // Removed after each load, so that a later seed cannot be answered by this one's file.
        std::filesystem::remove(OsPath(path.CStr()));
        return scenario;
    }
    GalaxyScenarioDef LoadCatalogue(const std::string& bytes) {
        const std::u16string path = game.GetFolder().Wide("catalogue");
        WriteBytes(path, bytes);
        GalaxyScenarioDef def;
        EXPECT_TRUE(ReadArchiveFile(path, [&](Archive& archive) {
            def.Load(archive, archive.GetVersion());
            // Checked inside the callback, where the archive is at hand.
            EXPECT_FALSE(archive.HasFailed());
        }));
        return def;
    }
};

TEST_F(ScenarioSeeds, EachSeedLoadsAndComesBackThroughBothForms) {
    // Keyed by file name: the key labels failures in the trace and becomes the name of the written
    // file, such as fixed.txt or random.bin.
    std::map<std::string, std::string> seeds;
    GalaxyScenario fixed = MakeFixedScenario();
    GalaxyScenario random;
    random.useRandomGenerator = true;
    random.randomizerParams = MakeRandomizerParams();
    for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
        const std::string ending = type == ArchiveType::Text ? ".txt" : ".bin";
        seeds["fixed" + ending] = BytesOf(fixed, type);
        seeds["random" + ending] = BytesOf(random, type);
    }
    seeds["golden-random.txt"] =
        ReadBytes(std::filesystem::path(REMAKER_SOURCE_DIR) / "tests/game/galaxy/fixtures/random_scenario.galaxy");
    ASSERT_FALSE(seeds["golden-random.txt"].empty());

    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        // A fresh recorder for each seed, so a report is counted against the seed that caused it.
        ReportRecorder reports;
        GalaxyScenario loaded = LoadMap(bytes);
        EXPECT_TRUE(loaded.isValid);
        EXPECT_NE(loaded.fileChecksum, 0);
        GalaxyScenario second, third;
        // The callbacks form a chain: loaded is written and read into second, then second is
        // written and read into third, which is written last. That gives three writes with two
        // reads between them.
        EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { loaded.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                          [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                          [&](Archive& a) { third.WriteContents(a); }));
        EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty());
    }

    // The catalogue's checks report the definitions and groups this game lacks: only its
    // lists matter here.
    ReportRecorder unknownNames;
    GalaxyScenarioDef catalogue = MakeCatalogue();
    std::map<std::string, std::string> catalogues;
    catalogues["catalogue.txt"] = BytesOf(catalogue, ArchiveType::Text);
    catalogues["catalogue.bin"] = BytesOf(catalogue, ArchiveType::Binary);
    for (const auto& [name, bytes] : catalogues) {
        SCOPED_TRACE(name);
        GalaxyScenarioDef loaded = LoadCatalogue(bytes);
        // An ASSERT leaves the test at once, so a catalogue without its two players also keeps the
        // seeds from being written below.
        ASSERT_EQ(loaded.npcPlayers.Size(), 2);
        EXPECT_EQ(loaded.npcMiltiaPlayerCountPerGalaxy, 3);
        EXPECT_EQ(loaded.planetItemsTemplates.Size(), 1);
        // Both forms are compared as text: catalogue.bin is loaded, written as text and must equal
        // catalogue.txt, which shows that the binary form loses nothing the text form holds.
        EXPECT_EQ(BytesOf(loaded, ArchiveType::Text), catalogues["catalogue.txt"]);
        // Added only now, after the loop that loads every entry of seeds as a map, because a
        // catalogue is not a scenario.
        seeds[name] = bytes;
    }
    EXPECT_TRUE(unknownNames.Asserts().empty());

    const char* folder = std::getenv("REMAKER_FUZZ_SEEDS_DIR");
    // Unset and empty both mean a plain test run that writes no seeds.
    if (folder == nullptr || folder[0] == 0) return;
    for (const auto& [name, bytes] : seeds) {
        WriteBytes(std::filesystem::path(folder) / "seeds" / "fuzz_galaxy_scenario" / name, bytes);
    }
}

}  // namespace
}  // namespace Zorv::Testing
