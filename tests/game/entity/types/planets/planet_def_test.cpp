/*
 * Checks the planet definition's reader and writer against a sample file and edited copies of it.
 * The helpers at the top build the altered texts, the tests load them through LoadDefinitionAs
 * with a ReportRecorder watching, and some write the result back to compare lines or the whole
 * text. Entries are read by position, so many tests also look at a field far behind the altered
 * spot: if it still has the sample's value, the reader stayed in step. The last test works on a
 * binary file and goes through the converter instead.
 */
#include "game/entity/types/planets/planet_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

std::string PlanetSample() { return ReadWholeFile(SamplePath("Planet")); }

// The sample with one line replaced by others; the line must be there.
std::string Replaced(std::string text, const std::string& line, const std::string& by) {
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    // EXPECT_NE does not end the function, so a missing line returns the text unchanged here;
    // calling replace with npos would throw instead.
    if (at != std::string::npos) text.replace(at, line.size(), by);
    return text;
}

// Seven mesh entries of the sample's form, named Planet_Extra0 .. Planet_Extra6.
std::string SevenMeshInfos() {
    std::string text = "meshInfoCount 7\n";
    for (int i = 0; i < 7; ++i) {
        // The keys stand in the order in which an entry is read, with one tab for the nesting
        // level. Only the mesh name differs, which lets a test tell which entries were kept.
        text += "meshInfo\n\ttypeNameStringID \"\"\n\tasteroidTemplate \"\"\n\tdustCloudTemplate \"\"\n";
        text += "\tmeshName \"Planet_Extra" + std::to_string(i) + "\"\n";
        text += "\tcloudColor 0\n\tnullMeshRadius 0.000000\n\tnullMeshParticleEffect \"\"\n\thudIcon \"\"\n"
                "\tsmallHudIcon \"\"\n\tinfoCardIcon \"\"\n\tmainViewIcon \"\"\n\tundetectedMainViewIcon \"\"\n"
                "\tpicture \"\"\n\tshouldPrefer FALSE\n";
    }
    return text;
}

// Cuts the two mesh entries of the sample out, leaving "meshInfoCount <n>" to be put back.
std::string SampleWithoutMeshInfos() {
    std::string text = PlanetSample();
    const size_t from = text.find("meshInfoCount 2\n");
    // "minZoomDistanceMult" is the first key after the mesh list, so it marks where the cut ends.
    const size_t to = text.find("minZoomDistanceMult");
    EXPECT_TRUE(from != std::string::npos && to != std::string::npos);
    text.erase(from, to - from);
    // The placeholder is not a key of the format. A caller has to swap it for a count line, with
    // its entries if there are any, before loading the text.
    return text.insert(from, "@MESHES@\n");
}

TEST(PlanetDef, SampleRoundTrips) { ExpectSampleRoundTrips("Planet"); }

TEST(PlanetDef, PlanetConnectionSampleRoundTrips) { ExpectSampleRoundTrips("PlanetConnectionDefault"); }

TEST(PlanetDef, SampleReadsEveryPart) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", PlanetSample());
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    const IPlanetDefinition& planet = def->planet;
    // ASSERT rather than EXPECT on the sizes, because the lines below index into the vectors.
    ASSERT_EQ(planet.meshInfo.size(), 2u);
    EXPECT_EQ(Str(planet.meshInfo[0].asteroidTemplate.GetName()), u"TerranAsteroids");
    EXPECT_EQ(Str(planet.meshInfo[1].meshName.CStr()), u"Planet_Terran1");
    EXPECT_TRUE(planet.meshInfo[1].shouldPrefer);
    EXPECT_EQ(planet.minZoomDistanceMult, 1.25f);
    EXPECT_EQ(planet.planetResourceSetupInfo.totalMaxResourceAsteroids, 6);
    EXPECT_EQ(planet.planetResourceSetupInfo.metalResourceAsteroidSetup.maxRefineryCount, 2);
    EXPECT_EQ(planet.planetResourceSetupInfo.neutralMetalResourceAsteroidSetup.extractionRate, 0.25f);
    EXPECT_EQ(planet.healthRegenRate, 2.5f);
    EXPECT_EQ(planet.planetTypeForResearch, ResearchPlanetType::Terran);
    ASSERT_EQ(planet.skyboxScalars.size(), 1u);
    EXPECT_EQ(planet.skyboxScalars[0].ambientScalar, 0.8f);
    ASSERT_EQ(planet.requiredPlanetBonuses.size(), 1u);
    EXPECT_EQ(planet.requiredPlanetBonuses[0], EntityDefName(u"PlanetBonusFertileSoil"));
    ASSERT_EQ(planet.possibleRandomPlanetBonuses.size(), 2u);
    EXPECT_EQ(planet.possibleRandomPlanetBonuses[1], EntityDefName(u"PlanetBonusCrystalCaves"));
    EXPECT_EQ(planet.planetRuinDef.ruinPlanetType, EntityDefName(u"PlanetTerranRuin"));
    EXPECT_EQ(planet.planetRuinDef.metalOnStrippedToTheCore, 250.0f);

    const PlanetUpgradeDef& upgrades = planet.planetUpgradeDef;
    const PlanetUpgradePathDef& tactical = upgrades.paths[PlanetUpgradePathType::TacticalModules];
    ASSERT_EQ(tactical.stages.size(), 2u);
    // Slot counts are floats, so a fractional 4.5 has to come through unrounded.
    EXPECT_EQ(tactical.stages[1].GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Tactical), 4.5f);
    EXPECT_EQ(tactical.stages[1].maxModuleSlotCount[PlanetUpgradeModuleSlotType::Civilian], 0.0f);
    EXPECT_EQ(upgrades.paths[PlanetUpgradePathType::Home].stages[0].GetIncomeBonus(Resource::Credits), 1.5f);
    EXPECT_EQ(upgrades.paths[PlanetUpgradePathType::Population].stages[1].GetIncomeBonus(Resource::Credits), 0.05f);
    // A stage may lower the population: the negative value is read without a report.
    EXPECT_EQ(upgrades.paths[PlanetUpgradePathType::Industry].stages[0].GetMaxPopulation(), -5.0f);
    EXPECT_EQ(upgrades.paths[PlanetUpgradePathType::Infrastructure].stages[0].GetMaxHealth(), 2000.0f);
    EXPECT_EQ(upgrades.paths[PlanetUpgradePathType::Smuggler].stages[0].GetSmugglingPercent(), 0.3f);
    // The check after loading covered the reader only. This one shows that the getters called
    // since then raised no report either.
    EXPECT_TRUE(reports.IsEmpty());

    EXPECT_EQ(Str(def->shield.shieldMeshName.CStr()), u"PlanetShield");
    EXPECT_EQ(def->orbitBody.maxSpaceMineCountPerPlayer, 25);
    EXPECT_EQ(def->render.maxShadow, 0.9f);
    EXPECT_EQ(def->abilities.abilities[0], EntityDefName(u"PlanetAbilityMilitia"));
}

// The reader keeps the first five entries and still consumes the other two, because their keys
// stand in front of the rest of the file. What is written afterwards counts the kept entries, not
// the seven requested.
TEST(PlanetDef, MoreThanFiveMeshesAreReportedTheRestReadInStepAndFiveWritten) {
    TempFolder folder;
    const std::string text = Replaced(SampleWithoutMeshInfos(), "@MESHES@\n", SevenMeshInfos());
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", text);
    ASSERT_NE(def, nullptr);
    const std::u16string message =
        u"meshInfoCount exceeds the maximum allowed. 7 requested but only 5 allowed. If a larger number is needed "
        u"bug a programmer!\n";
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, message), 1);
    ASSERT_EQ(def->planet.meshInfo.size(), 5u);
    // Index 4 holding Planet_Extra4 shows that the surplus is dropped from the end of the list.
    EXPECT_EQ(Str(def->planet.meshInfo[4].meshName.CStr()), u"Planet_Extra4");
    // The keys behind the dropped entries are still read.
    EXPECT_EQ(def->planet.minZoomDistanceMult, 1.25f);
    EXPECT_EQ(def->abilities.abilities[0], EntityDefName(u"PlanetAbilityMilitia"));
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_EQ(CountLines(written, "meshInfoCount 5"), 1);
    // Whole lines are compared, so the "meshInfoCount 5" line is not counted among the five
    // entries.
    EXPECT_EQ(CountLines(written, "meshInfo"), 5);
}

TEST(PlanetDef, MoreThanTenSkyboxScalarsAreReportedAndDropped) {
    TempFolder folder;
    std::string scalars = "skyboxScalarsCount 12\n";
    for (int i = 0; i < 12; ++i) {
        // Each scalar's diffuse value equals its index, so element 9 must read 9.0 if the first
        // ten are kept in order.
        scalars += "skyboxScalars\n\tdiffuseScalar " + std::to_string(i) + ".000000\n\tambientScalar 1.000000\n";
    }
    // The count line and the sample's single entry are replaced together; leaving the old entry
    // behind would give 13 entries under a count of 12.
    const std::string text = Replaced(PlanetSample(),
                                      "skyboxScalarsCount 1\nskyboxScalars\n\tdiffuseScalar 1.200000\n\tambientScalar 0.800000\n",
                                      scalars);
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(CountContaining(reports.Errors(), u"skyboxScalarsCount exceeds the maximum allowed. 12 requested but only 10"), 1);
    ASSERT_EQ(def->planet.skyboxScalars.size(), 10u);
    EXPECT_EQ(def->planet.skyboxScalars[9].diffuseScalar, 9.0f);
    // The bonus lists come after the scalars, and their sample sizes show that the two dropped
    // entries were read past.
    ASSERT_EQ(def->planet.requiredPlanetBonuses.size(), 1u);
    EXPECT_EQ(def->planet.possibleRandomPlanetBonuses.size(), 2u);
}

TEST(PlanetDef, ANameWithoutMeshIsReportedAfterReadingAndKeptUsable) {
    TempFolder folder;
    const std::string text = Replaced(SampleWithoutMeshInfos(), "@MESHES@\n", "meshInfoCount 0\n");
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", text);
    ASSERT_NE(def, nullptr);
    // An empty mesh list is a failed check on the finished definition, not a read error: it raises
    // one assert, and the definition is still returned with its later fields filled in.
    EXPECT_EQ(reports.CountAsserts(u"meshInfo.Size() > 0"), 1);
    EXPECT_TRUE(def->planet.meshInfo.empty());
    EXPECT_EQ(def->planet.dlcId, 0);
    EXPECT_EQ(def->abilities.abilities[0], EntityDefName(u"PlanetAbilityMilitia"));
}

// "Invalid" is an accepted name and raises nothing. An unknown name such as "Zorvish" gives the
// same value but one error, and no assert.
TEST(PlanetDef, ResearchPlanetTypeIsStoredByName) {
    struct Case {
        const char* name;
        int value;
        int errors;
    };
    const Case cases[] = {
        {"Iron", ResearchPlanetType::Iron, 0},
        {"Uncolonizable", ResearchPlanetType::Uncolonizable, 0},
        {"Invalid", ResearchPlanetType::Invalid, 0},
        {"Zorvish", ResearchPlanetType::Invalid, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Folder and recorder are made anew for each case, so the expected error counts start from
        // zero.
        TempFolder folder;
        const std::string text = Replaced(PlanetSample(), "planetTypeForResearch \"Terran\"",
                                          std::string("planetTypeForResearch \"") + c.name + "\"");
        ReportRecorder reports;
        auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", text);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->planet.planetTypeForResearch, c.value);
        EXPECT_EQ(static_cast<int>(reports.Errors().size()), c.errors);
        EXPECT_TRUE(reports.Asserts().empty());
        const std::string written = WriteDefinitionText(folder, *def);
        // An unknown name is not kept: the file written back says "Invalid" in its place.
        EXPECT_EQ(CountLines(written, std::string("planetTypeForResearch \"") +
                                          (c.errors ? "Invalid" : c.name) + "\""),
                  1);
    }
}

TEST(PlanetDef, AFreshDefinitionWritesItsDefaults) {
    TempFolder folder;
    PlanetDef def;
    // No file is loaded that would set the type, so the test sets it before writing.
    def.type = EntityType::Planet;
    ReportRecorder reports;
    const std::string written = WriteDefinitionText(folder, def);
    EXPECT_EQ(CountLines(written, "isColonizable TRUE"), 1);
    EXPECT_EQ(CountLines(written, "isAsteroid FALSE"), 1);
    EXPECT_EQ(CountLines(written, "healthRegenRate -1.000000"), 1);
    EXPECT_EQ(CountLines(written, "planetTypeForResearch \"Invalid\""), 1);
    EXPECT_EQ(CountLines(written, "minZoomDistanceMult 1.000000"), 1);
    EXPECT_EQ(CountLines(written, "skyboxScalarsCount 0"), 1);
    // A count of 0 is followed by no entry at all, not by an empty one.
    EXPECT_FALSE(HasKey(written, "skyboxScalars"));
    EXPECT_EQ(CountLines(written, "meshInfoCount 0"), 1);
    EXPECT_EQ(CountLines(written, "\tattachType \"Center\""), 1);
    // Every path is written under its own key, even when it has no stages.
    for (int i = 0; i < PlanetUpgradePathType::Count; ++i) {
        EXPECT_EQ(CountLines(written, "\tpath:" + StringConvert::ToUtf8(PlanetUpgradePathType::ToString(i))), 1);
    }
    // Each path contributes one such line at two tabs, so the total equals the number of paths.
    EXPECT_EQ(CountLines(written, "\t\tstageCount 0"), PlanetUpgradePathType::Count);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(PlanetDef, EachBonusListTakesTheEntriesItsCountAnnounces) {
    TempFolder folder;
    // Both lists use the same key, "bonus", so the count alone tells the reader where the first
    // one ends. Taking too few names would leave a "bonus" line where the second count is
    // expected.
    const std::string text = Replaced(
        PlanetSample(),
        "requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"\npossibleRandomPlanetBonusesCount 2\n",
        "requiredPlanetBonusesCount 2\nbonus \"PlanetBonusFertileSoil\"\nbonus \"Invalid\"\n"
        "possibleRandomPlanetBonusesCount 2\n");
    // Two entries for the first list: "Invalid" is the empty name. The second list has its
    // two entries after its own count.
    auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", text);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->planet.requiredPlanetBonuses.size(), 2u);
    // The empty name keeps its place in the list: the size is 2, although only the first entry is
    // valid.
    EXPECT_FALSE(def->planet.requiredPlanetBonuses[1].IsValid());
    ASSERT_EQ(def->planet.possibleRandomPlanetBonuses.size(), 2u);
    EXPECT_EQ(def->planet.possibleRandomPlanetBonuses[0], EntityDefName(u"PlanetBonusAncientMines"));
}

// The writer does not use the attach type that was read. Loading "Aura" and writing the definition
// therefore gives back the unaltered sample, which has "Center" there.
TEST(PlanetDef, AnAttachTypeOfTheRuinIsReadAndAlwaysWrittenAsCenter) {
    TempFolder folder;
    const std::string text = Replaced(PlanetSample(), "\tattachType \"Center\"", "\tattachType \"Aura\"");
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    // The written text comes without the file header, so it is put in front before comparing with
    // the whole sample.
    EXPECT_EQ(TextHeader() + WriteDefinitionText(folder, *def), PlanetSample());
}

TEST(PlanetDef, ABinaryBonusCountTheFileCannotHoldIsRefused) {
    // A binary file whose first bonus count claims more names than the bytes left could hold
    // is refused instead of allocating for it.
    TempFolder folder;
    auto def = LoadDefinitionAs<PlanetDef>(folder, "Planet.entity", PlanetSample());
    ASSERT_NE(def, nullptr);
    // A single name makes the stored count 1 and puts it directly before a text that can be
    // searched for.
    def->planet.requiredPlanetBonuses.assign(1, EntityDefName(u"PlanetBonusMarker"));
    std::string binary = WriteToArchive(folder, true, [&](Archive& archive) {
        FixedString<256> type(u"Planet");
        // The entity type comes first in the file and is written by hand here, since WriteContents
        // is called only for what follows it.
        archive.WriteString(u"entityType", type.CStr(), 256);
        def->WriteContents(archive);
    }, "written.bin");
    // The count stands right before the marker name's length and its UTF-16 text.
    const std::u16string marker = u"PlanetBonusMarker";
    std::string pattern(4, '\0');
    // The length is a four-byte number with the low byte first. The marker has 17 characters, so
    // one byte holds it and the other three stay 0.
    pattern[0] = static_cast<char>(marker.size());
    // Each UTF-16 unit is stored low byte first, so the two halves are appended in that order.
    for (Char c : marker) pattern += std::string{static_cast<char>(c & 0xff), static_cast<char>(c >> 8)};
    const size_t at = binary.find(pattern);
    ASSERT_NE(at, std::string::npos);
    // Without four bytes in front of the match, the offsets below would wrap around.
    ASSERT_GE(at, 4u);
    // With the low byte first, these four bytes read 0x7fffffff, the largest positive 32-bit
    // integer. A test for negative counts would let it pass, so the refusal has to come from
    // comparing it with the size of the file.
    binary[at - 4] = '\xff';
    binary[at - 3] = '\xff';
    binary[at - 2] = '\xff';
    binary[at - 1] = '\x7f';
    folder.WriteBytes("in/Planet.entity", binary);
    // The output folder exists beforehand, so that its absence cannot be what makes the conversion
    // fail.
    folder.MakeFolder("out");
    ReportRecorder reports;
    // Two things are required: an exit code other than success and at least one reported error, so
    // a silent failure does not pass.
    EXPECT_NE(ConvertInFolder(folder, "in/Planet.entity", "out/Planet.entity", false), kExitConverted);
    EXPECT_FALSE(reports.Errors().empty());
}

}  // namespace
}  // namespace Zorv::Testing
