/*
 * Checks how star and resource asteroid definitions are read from entity text and written back.
 * The loading tests take a sample's text, edit it where a bad value is wanted, load it through a
 * temporary folder and compare the fields. A ReportRecorder created before the load collects
 * errors and asserts, so a test can demand either none or exact ones. Lists longer than their
 * limit are the main edge case: the first entries are kept, the surplus is read and dropped, and
 * the fields after the list must still come out right.
 */
#include "game/entity/types/planets/star_def.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entity/types/definition_test_util.h"
#include "game/entity/types/planets/resource_asteroid_def.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

// Builds the entries alone, named prefix0 up to prefix(count - 1). The caller writes the count
// line in front, and the two numbers must match or the reader loses its place.
std::string SkyboxEntries(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "meshInfo\n\tmeshName \"" + prefix + std::to_string(i) + "\"\n\tshouldPrefer FALSE\n";
    }
    return text;
}

TEST(StarDef, SampleRoundTrips) { ExpectSampleRoundTrips("Star"); }

TEST(StarDef, SampleReadsEveryPart) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<StarDef>(folder, "Star.entity", ReadWholeFile(SamplePath("Star")));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(def->star.coronaStartColorDistance, 15000.0f);
    EXPECT_EQ(def->star.coronaStartColor, Color::FromARGB(0xffffcc66));
    ASSERT_EQ(def->star.coloredSkyboxMeshInfos.size(), 2u);
    EXPECT_TRUE(def->star.coloredSkyboxMeshInfos[1].shouldPrefer);
    ASSERT_EQ(def->star.deepSpaceSkyboxMeshInfos.size(), 1u);
    EXPECT_EQ(Str(def->star.deepSpaceSkyboxMeshInfos[0].meshName.CStr()), u"Skybox_DeepSpace0");
    EXPECT_EQ(def->star.dlcID, 0u);
    EXPECT_EQ(def->abilities.abilities[0], EntityDefName(u"StarFlareAbility"));
    EXPECT_EQ(def->orbitBody.moveAreaRadius, 150000.0f);
    EXPECT_EQ(Str(def->meshName.CStr()), u"Star_Yellow");
    EXPECT_EQ(def->maxMeshVisibilityDistanceToCamera, 5000000.0f);
}

TEST(StarDef, TwelveColoredSkyboxesKeepTenAndTheDeepSpaceListIsReadInStep) {
    TempFolder folder;
    std::string text = ReadWholeFile(SamplePath("Star"));
    const size_t from = text.find("coloredSkyboxMeshInfoCount 2\n");
    const size_t to = text.find("deepSpaceSkyboxMeshInfoCount");
    // Both positions are checked before the edit, since std::string::replace throws when its start
    // lies past the end. The range runs from the old count line up to the next list's count, so
    // the two old entries go with it.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    text.replace(from, to - from, "coloredSkyboxMeshInfoCount 12\n" + SkyboxEntries(12, "Colored"));
    ReportRecorder reports;
    auto def = LoadDefinitionAs<StarDef>(folder, "Star.entity", text);
    ASSERT_NE(def, nullptr);
    // One error for the whole list, not one for each of the two dropped entries.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"coloredSkyboxMeshInfoCount exceeds the maximum allowed. 12 requested but only 10 "
                            u"allowed. If a larger number is needed bug a programmer!\n"),
              1);
    ASSERT_EQ(def->star.coloredSkyboxMeshInfos.size(), 10u);
    // Index 9 is the last entry kept; Colored10 and Colored11 are read but not stored. Had they
    // been left unread, the deep-space count would be looked for in the middle of an entry and the
    // checks below would fail.
    EXPECT_EQ(Str(def->star.coloredSkyboxMeshInfos[9].meshName.CStr()), u"Colored9");
    ASSERT_EQ(def->star.deepSpaceSkyboxMeshInfos.size(), 1u);
    EXPECT_EQ(Str(def->star.iconTextureName.CStr()), u"StarYellowIcon");
    EXPECT_EQ(Str(def->meshName.CStr()), u"Star_Yellow");
    // Writing uses the number of entries kept, not the 12 that were asked for.
    EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), "coloredSkyboxMeshInfoCount 10"), 1);
}

// The constructor's -1 for the move area radius and the mesh visibility distance shows that the
// sample's 150000 and 5000000 really come from its text.
TEST(StarDef, ConstructionValues) {
    StarDef def;
    EXPECT_EQ(def.userInterface.minZoomDistanceMult, 2.0f);
    EXPECT_EQ(def.orbitBody.moveAreaRadius, -1.0f);
    EXPECT_EQ(def.maxMeshVisibilityDistanceToCamera, -1.0f);
    EXPECT_TRUE(def.star.coloredSkyboxMeshInfos.empty());
}

TEST(ResourceAsteroidDef, SampleRoundTrips) { ExpectSampleRoundTrips("ResourceAsteroid"); }

TEST(ResourceAsteroidDef, SampleReadsEveryPart) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<ResourceAsteroidDef>(folder, "ResourceAsteroid.entity",
                                                     ReadWholeFile(SamplePath("ResourceAsteroid")));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(def->resourceAsteroid.resource, Resource::Crystal);
    ASSERT_EQ(def->resourceAsteroid.meshNames.size(), 2u);
    EXPECT_EQ(Str(def->resourceAsteroid.meshNames[1].CStr()), u"ResourceAsteroid_Crystal1");
    EXPECT_EQ(def->resourceAsteroid.farPlacementDistOffset, 3500.0f);
    EXPECT_EQ(def->render.minShadow, 0.2f);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 1.0f);
    // A newly constructed asteroid definition has 1.0 too, where a star's starts at 2.0.
    EXPECT_EQ(ResourceAsteroidDef().userInterface.minZoomDistanceMult, 1.0f);
}

TEST(ResourceAsteroidDef, AThirdMeshIsReportedAndDroppedAndNegativeOffsetsReported) {
    TempFolder folder;
    std::string text = ReadWholeFile(SamplePath("ResourceAsteroid"));
    // The length 16 covers the old count line with its line break, and 35 below covers the whole
    // near offset entry; both must follow the searched text if it changes.
    text.replace(text.find("meshNameCount 2\n"), 16, "meshNameCount 3\n");
    // nameStringID is the field right after the meshes, so inserting before it makes this the
    // third entry of the list.
    text.insert(text.find("nameStringID"), "meshName \"ResourceAsteroid_Crystal2\"\n");
    text.replace(text.find("nearPlacementDistOffset 1200.000000"), 35, "nearPlacementDistOffset -5.000000");
    ReportRecorder reports;
    auto def = LoadDefinitionAs<ResourceAsteroidDef>(folder, "ResourceAsteroid.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(CountContaining(reports.Errors(), u"meshNameCount exceeds the maximum allowed. 3 requested but only 2"), 1);
    // The whole list is compared, so the far offset must raise no assert of its own. The negative
    // value is reported but kept, as the -5 below shows.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"nearPlacementDistOffset >= 0.f"});
    ASSERT_EQ(def->resourceAsteroid.meshNames.size(), 2u);
    EXPECT_EQ(Str(def->resourceAsteroid.nameStringID.CStr()), u"IDS_RESOURCEASTEROID_CRYSTAL_NAME");
    EXPECT_EQ(def->resourceAsteroid.nearPlacementDistOffset, -5.0f);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 1.0f);
}

}  // namespace
}  // namespace Zorv::Testing
