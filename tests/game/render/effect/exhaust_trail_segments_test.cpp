// The segment ring of an exhaust trail and the quads it is drawn as.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "game/render/effect/exhaust_trail_segments.h"
#include "support/expect_near.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

ExhaustTrailSegment At(float x, float time) {
    ExhaustTrailSegment segment;
    segment.position.SetSectorPosition({x, 50.0f, 50.0f});
    segment.time = time;
    return segment;
}

TEST(ExhaustTrailRingTest, TheRingKeepsItsMaximumAndOverwritesTheOldest) {
    ExhaustTrailSegmentRing ring;
    ring.Reset(static_cast<int>(0.5f * 20.0f));
    for (int i = 0; i < 12; ++i) ring.Add(At(static_cast<float>(i), static_cast<float>(i)));
    EXPECT_EQ(ring.GetSize(), 10);
    EXPECT_FLOAT_EQ(ring.Get(0).time, 2.0f);
    EXPECT_FLOAT_EQ(ring.GetNewest().time, 11.0f);

    // Expiry stops at the first segment young enough; a segment exactly at its life stays.
    ring.Expire(6.0f, 2.0f);
    EXPECT_EQ(ring.GetSize(), 8);
    EXPECT_FLOAT_EQ(ring.Get(0).time, 4.0f);

    // A detail above 1 asks for more than the ring holds: kept at 20, reported.
    ReportRecorder reports;
    ring.Reset(static_cast<int>(1.5f * 20.0f));
    EXPECT_EQ(reports.CountAsserts(u"maxSize <= MAX_SIZE"), 1);
    EXPECT_EQ(ring.GetMaxSize(), 20);
    EXPECT_TRUE(ring.IsEmpty());
    for (int i = 0; i < 25; ++i) ring.Add(At(static_cast<float>(i), 0.0f));
    EXPECT_EQ(ring.GetSize(), 20);
    ring.Reset(0);
    ring.Add(At(0.0f, 0.0f));
    EXPECT_TRUE(ring.IsEmpty());
}

TEST(ExhaustTrailRingTest, QuadsFadeFromTheOldEndAndJoinWithoutGaps) {
    ExhaustTrailSegmentRing ring;
    ring.Reset(20);
    ring.Add(At(0.0f, 0.0f));
    ring.Add(At(10.0f, 0.0f));
    ring.Add(At(30.0f, 0.0f));
    GalaxyPosition camera;
    camera.SetSectorPosition({0.0f, 50.0f, 0.0f});
    const Color color{1.0f, 0.5f, 0.25f, 0.9f};
    ExhaustTrailQuads quads;
    BuildExhaustTrailQuads(ring, camera, {0.0f, 0.0f, 1.0f}, color, 2.0f, quads);
    ASSERT_EQ(quads.Size(), 2);
    EXPECT_FLOAT_EQ(quads[0].newerColor.a, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].olderColor.a, 0.0f);
    EXPECT_FLOAT_EQ(quads[1].newerColor.a, 0.9f / 3.0f);
    EXPECT_FLOAT_EQ(quads[1].olderColor.a, 0.0f);
    EXPECT_FLOAT_EQ(quads[1].newerColor.r, 1.0f);
    // The second quad starts at the first one's newer corners, in camera-relative space.
    Testing::ExpectNear(quads[1].corners[2], quads[0].corners[1]);
    Testing::ExpectNear(quads[1].corners[3], quads[0].corners[0]);
    Testing::ExpectNear(quads[1].corners[0], Vector3(30.0f, 1.0f, 50.0f));
    Testing::ExpectNear(quads[1].corners[1], Vector3(30.0f, -1.0f, 50.0f));

    // Two segments at one place draw nothing for that pair, yet the fractions advance.
    ExhaustTrailSegmentRing still;
    still.Reset(20);
    still.Add(At(0.0f, 0.0f));
    still.Add(At(0.0f, 0.0f));
    still.Add(At(5.0f, 0.0f));
    BuildExhaustTrailQuads(still, camera, {0.0f, 0.0f, 1.0f}, color, 2.0f, quads);
    ASSERT_EQ(quads.Size(), 1);
    EXPECT_FLOAT_EQ(quads[0].newerColor.a, 0.9f / 3.0f);
}

TEST(ExhaustTrailDefTest, LoadsItsThreeValuesOrKeepsThem) {
    Testing::TempFolder folder;
    DataFileSystem* data = g_Core->GetDataFileSystem();
    const auto saved = data->GetDataFolders();
    data->GetDataFolders().Clear();
    data->GetDataFolders().Add(FixedString<260>(folder.Wide().c_str()));
    ExhaustTrailDef definition;
    {
        ReportRecorder reports;
        definition.Load();
        EXPECT_EQ(definition.segmentLifeTime, 0.0f);
        EXPECT_EQ(reports.Errors().size(), 1U);
    }
    folder.WriteBytes("GameInfo/ExhaustTrailDef.exhaustTrailDef",
                      "TXT2\nVyreArchiveVersion 194\nsegmentLifeTime 1.5\nsegmentMaxLength 40.0\nsegmentMaxAngle 0.3\n");
    // As a changed file on disk would: the data-file index answers afresh.
    data->RefreshIndex();
    definition.Load();
    EXPECT_FLOAT_EQ(definition.segmentLifeTime, 1.5f);
    EXPECT_FLOAT_EQ(definition.segmentMaxLength, 40.0f);
    EXPECT_FLOAT_EQ(definition.segmentMaxAngle, 0.3f);
    data->GetDataFolders() = saved;
}

}  // namespace
}  // namespace Zorv
