/*
 * Loads the sample files of a pip cloud and an empire window node and checks single fields against
 * known values. The pip cloud's window layout is tested on its own: it is read from text built in
 * the test, and writing it must give no text and raise an assert. Tests that read or write do so
 * through a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition_test_util.h"
#include "game/entity/types/empire_window_node_def.h"
#include "game/entity/types/pip_cloud_def.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(PipCloudDef, SampleRoundTripsAndReadsItsSixKeys) {
    // A round trip would also pass if two keys were swapped alike on reading and writing, so the
    // fields are checked by value after it.
    ExpectSampleRoundTrips("PipCloud");
    TempFolder folder;
    // Made before the load, so that a report raised while reading fails the check below.
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PipCloudDef>(folder, "PipCloud.entity", ReadWholeFile(SamplePath("PipCloud")));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(def->pipCloud.pipCloudType, PipCloudType::FriendlyShips);
    EXPECT_EQ(Str(def->pipCloud.empireWindowPipIcon.GetName()), u"PipCloudFriendlyShipsPip");
    // Stored as position and extent.
    EXPECT_EQ(def->pipCloud.mainViewIconAreaOffsetFromCenter, (Rectangle{-20, 12, 20, 18}));
    EXPECT_EQ(Str(def->pipCloud.mainViewOverlayUnderCursor.GetName()), u"PipCloudFriendlyShipsOverlayUnderCursor");
    EXPECT_EQ(def->pipCloud.mainViewIconMaxEntityCount, 20);
}

TEST(PipCloudDef, TypeNamesAndMainViewVisibility) {
    EXPECT_EQ(Str(PipCloudType::ToString(PipCloudType::EnemyShips)), u"EnemyShips");
    EXPECT_EQ(Str(PipCloudType::ToString(-1)), u"Invalid");
    EXPECT_FALSE(PipCloudType::IsMainViewVisible(PipCloudType::Planets));
    EXPECT_TRUE(PipCloudType::IsMainViewVisible(PipCloudType::Modules));
    ReportRecorder reports;
    // -1 has a name of its own, but 4 has none: the result is null and one assert is raised.
    EXPECT_EQ(PipCloudType::ToString(4), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(PipCloudEmpireWindowRenderDef, IsReadOnly) {
    TempFolder folder;
    PipCloudEmpireWindowRenderDef layout;
    EXPECT_FALSE(ReadFromText(folder,
                              TextHeader() +
                                  "pipRootOffset [ 4 , -2 ]\npipSize [ 6 , 7 ]\npipSpacing 3\nborderSize [ 2 , 1 ]\n"
                                  "minHPips 2\nmaxVPips 5\ncloudBackdropCursorOver \"Over\"\n"
                                  "cloudBackdropSelected \"Selected\"\n",
                              [&](Archive& a) { layout.ReadContents(a); }));
    EXPECT_EQ(layout.pipRootOffset, (Point{4, -2}));
    EXPECT_EQ(layout.pipSize, (Size{6, 7}));
    EXPECT_EQ(layout.borderSize, (Size{2, 1}));
    EXPECT_EQ(layout.maxVPips, 5);
    EXPECT_EQ(Str(layout.cloudBackdropSelected.GetName()), u"Selected");
    ReportRecorder reports;
    // The recorder is made after the read, so the one assert it counts comes from this write.
    EXPECT_EQ(WriteToArchive(folder, false, [&](Archive& a) { layout.WriteContents(a); }), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(EmpireWindowNodeDef, SampleRoundTripsAndReadsItsIcon) {
    ExpectSampleRoundTrips("EmpireWindowNode");
    TempFolder folder;
    auto def = LoadDefinitionAs<EmpireWindowNodeDef>(folder, "EmpireWindowNode.entity",
                                                     ReadWholeFile(SamplePath("EmpireWindowNode")));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(Str(def->hyperspaceNodeIcon.GetName()), u"EmpireWindowHyperspaceNodeIcon");
    // The whole text is compared, so an added key or a changed order fails here.
    EXPECT_EQ(WriteDefinitionText(folder, *def),
              "entityType \"EmpireWindowNode\"\nhyperspaceNodeIcon \"EmpireWindowHyperspaceNodeIcon\"\n");
}

}  // namespace
}  // namespace Zorv::Testing
