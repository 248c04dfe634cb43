// The brush animations: their names, the layout file in both forms, the frame brushes cut
// from the sheet row by row, the frame moving on with real or game time by at most one frame
// a call, hostile frame counts, and the active tab's indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file/directories.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "support/draw_record.h"
#include "support/fake_clock.h"
#include "support/fake_device.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Layouts are built in memory, written through an archive as text or binary, read back by Load and
// checked by the frame brushes that Load builds from them. The fixture's source system describes
// two animations, five tab frames at 10 per second on real time and two raid frames at 2 per
// second on game time, and leaves the others at their defaults. Asking for the current brush is
// what moves a frame on, so the timing tests advance a fake clock and then ask. Load has to come
// first, because the answer is a pointer into frameBrushes.
TEST(BrushAnimationType, NamesItsFifteenAnimations) {
    EXPECT_EQ(BrushAnimationType::Count, 15);
    EXPECT_EQ(std::u16string(BrushAnimationType::ToString(0)), u"BottomWindowCoinDrop");
    EXPECT_EQ(std::u16string(BrushAnimationType::ToString(9)), u"TabWindowActiveButtonIndicator");
    EXPECT_EQ(std::u16string(BrushAnimationType::ToString(14)), u"OpenRelationshipWindowButtonOverlay");
    EXPECT_EQ(std::u16string(BrushAnimationType::ToString(-1)), u"Invalid");
    ReportRecorder reports;
    // One past the last type gives null and an assertion, whereas -1 above is a value with a name
    // of its own.
    EXPECT_EQ(BrushAnimationType::ToString(15), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// The layout file of the infos, one section per animation in type order.
std::string LayoutFile(BrushAnimationSystem& system, bool binary) {
    return Testing::WriteRecordFile(binary, [&](Archive& archive) {
        for (int type = 0; type < BrushAnimationType::Count; ++type) {
            // The section key is built from the animation's name, so type 0 is written as
            // "animation-BottomWindowCoinDrop".
            const std::u16string key = u"animation-" + std::u16string(BrushAnimationType::ToString(type));
            archive.WriteObject(key.c_str(), system.infos[type]);
        }
    });
}

class BrushAnimationSystemTest : public testing::Test {
protected:
    BrushAnimationSystemTest() {
        BrushAnimationSystem::BrushAnimationInfo& tab = source.infos[BrushAnimationType::TabWindowActiveButtonIndicator];
        tab.numFrames = 5;
        tab.textureName = u"TabIndicator";
        tab.startTopLeft = {4, 8};
        tab.width = 16;
        tab.height = 12;
        tab.numPerRow = 2;
        // The strides are larger than the 16 by 12 frame, so a cut that stepped by the frame's
        // size instead of the stride would give other boxes.
        tab.horizontalStride = 20;
        tab.verticalStride = 14;
        tab.framesPerSecond = 10;
        BrushAnimationSystem::BrushAnimationInfo& raid = source.infos[BrushAnimationType::PirateRaidWarning];
        raid.numFrames = 2;
        raid.textureName = u"Raid";
        raid.width = raid.height = 32;
        raid.numPerRow = 2;
        raid.horizontalStride = 32;
        // Two frames a second make a frame time of 0.5 s.
        raid.framesPerSecond = 2;
    }
    void WriteLayout(const std::string& bytes) {
        data.Folder().WriteBytes("Window/BrushAnimation.brushanimations", bytes);
    }

    Testing::DataFolder data;
    Testing::DrawRecord record;
    Testing::ScopedFakeTime time;
    BrushAnimationSystem source;
};

TEST_F(BrushAnimationSystemTest, TheLayoutFileSurvivesBothFormsAndCutsTheSheetRowByRow) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        WriteLayout(LayoutFile(source, binary));
        BrushAnimationSystem system;
        system.Load();
        // Both sides are written as text whichever form was loaded, so the comparison is about the
        // values of the infos and not their encoding.
        EXPECT_EQ(LayoutFile(system, false), LayoutFile(source, false));

        const BrushAnimationSystem::AnimationFrameBrushes& frames =
            system.frameBrushes[BrushAnimationType::TabWindowActiveButtonIndicator];
        ASSERT_EQ(frames.size(), 5u);
        // A frame's column is f % 2 and its row f / 2. Frame 3 is column 1, row 1: left 4 + 20 =
        // 24, top 8 + 14 = 22, and with 16 by 12 added the box ends at 40, 34. Frame 4 starts a
        // third row that stays half filled.
        const Rectangle boxes[] = {{4, 8, 20, 20}, {24, 8, 40, 20}, {4, 22, 20, 34}, {24, 22, 40, 34}, {4, 36, 20, 48}};
        for (int f = 0; f < 5; ++f) {
            for (int state = 0; state < BrushState::Count; ++state) {
                EXPECT_EQ(frames[f].states[state].pixelBox, boxes[f]) << "frame " << f << " state " << state;
                EXPECT_NE(std::u16string(frames[f].states[state].GetTextureName()).find(u"TabIndicator"),
                          std::u16string::npos);
            }
        }
        EXPECT_EQ(system.frameBrushes[BrushAnimationType::PirateRaidWarning].size(), 2u);
        // An info left at its defaults describes no frames and so gets no brushes.
        EXPECT_TRUE(system.frameBrushes[BrushAnimationType::BottomWindowCoinDrop].empty());
        system.Unload();
        for (const auto& animation : system.frameBrushes) EXPECT_TRUE(animation.empty());
    }
}

TEST_F(BrushAnimationSystemTest, WithoutTheFileTheLayoutsStayAsTheyAre) {
    ReportRecorder reports;
    // No layout was written to the data folder, so the brushes must be built from the infos set in
    // the constructor.
    source.Load();
    EXPECT_EQ(source.frameBrushes[BrushAnimationType::TabWindowActiveButtonIndicator].size(), 5u);
    EXPECT_EQ(source.infos[BrushAnimationType::PirateRaidWarning].framesPerSecond, 2);
}

TEST_F(BrushAnimationSystemTest, TheFrameMovesOnByAtMostOneFrameACallWithItsClock) {
    source.Load();
    const auto& tab = source.frameBrushes[BrushAnimationType::TabWindowActiveButtonIndicator];
    // Turns the returned brush into its frame index by its distance from the start of the vector,
    // with -1 for no brush. Calling it is not a plain read: it can move the animation on by one
    // frame.
    const auto frameOf = [&](int type) {
        Brush* brush = source.GetCurrentFrameBrush(type);
        const auto& frames = source.frameBrushes[type];
        return brush == nullptr ? -1 : static_cast<int>(brush - frames.data());
    };
    const int indicator = BrushAnimationType::TabWindowActiveButtonIndicator;
    EXPECT_EQ(frameOf(indicator), 0);
    time.clock.Advance(50);
    EXPECT_EQ(frameOf(indicator), 0) << "within the frame time (0.1 s)";
    time.clock.Advance(60);
    // 50 + 60 = 110 ms have passed since the animation's first frame, more than the 100 ms frame
    // time. The request at 50 ms did not restart the wait.
    EXPECT_EQ(frameOf(indicator), 1);
    time.clock.Advance(5000);
    EXPECT_EQ(frameOf(indicator), 2) << "a long gap skips no frame";
    // The 5000 ms gap is used up by one step; no backlog of frames is left for later calls.
    EXPECT_EQ(frameOf(indicator), 2) << "asked again in the same frame";
    // These two steps reach frames 3 and 4. The call inside the loop is needed, since advancing
    // the clock alone moves nothing, and 101 ms is just past the frame time.
    for (int i = 0; i < 2; ++i) {
        time.clock.Advance(101);
        frameOf(indicator);
    }
    time.clock.Advance(101);
    EXPECT_EQ(frameOf(indicator), 0) << "past the last frame comes the first";
    EXPECT_EQ(tab.size(), 5u);

    // The raid warning runs on game time: real time does not move it.
    const int raid = BrushAnimationType::PirateRaidWarning;
    EXPECT_EQ(frameOf(raid), 0);
    time.clock.Advance(10000);
    EXPECT_EQ(frameOf(raid), 0);
    time.system.SetGameTime(10, 1.0);
    // One game second is two frame times, yet the call moves a single frame.
    EXPECT_EQ(frameOf(raid), 1);
    // The game clock went back (a game was loaded): the animation starts again.
    time.system.SetGameTime(0, 0.25);
    EXPECT_EQ(frameOf(raid), 0);
    // The stored time has to follow the clock back to 0.25 s. Left at 1.0 s, it would hold the
    // animation still until the game clock had caught up with it.
    EXPECT_EQ(source.infos[raid].lastFrameTime, 0.25f);
}

TEST_F(BrushAnimationSystemTest, AnImpossibleFrameCountBuildsNoBrushAndTheAnimationShowsNothing) {
    ReportRecorder reports;
    // One count below zero and one far too large to allocate brushes for; both must be refused
    // before the frame vector is sized.
    for (int count : {-1, 2000000000}) {
        SCOPED_TRACE(count);
        source.infos[BrushAnimationType::ResearchButtonOverlay].numFrames = count;
        WriteLayout(LayoutFile(source, true));
        BrushAnimationSystem system;
        system.Load();
        EXPECT_TRUE(system.frameBrushes[BrushAnimationType::ResearchButtonOverlay].empty());
        // With no brushes there is no valid frame index, so the request asserts and returns null
        // instead of indexing an empty vector.
        EXPECT_EQ(system.GetCurrentFrameBrush(BrushAnimationType::ResearchButtonOverlay), nullptr);
        // Count is one past the last type and is stopped by the check on the type itself.
        EXPECT_EQ(system.GetCurrentFrameBrush(BrushAnimationType::Count), nullptr);
    }
    // Two rounds with one assertion of each kind: the count in Load, the frame index and the type
    // in the two requests.
    EXPECT_EQ(reports.CountAsserts(u"numFrames >= 0 && numFrames <= kMaxFrames"), 2);
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(currentFrame)"), 2);
    EXPECT_EQ(reports.CountAsserts(u"type >= 0 && type < BrushAnimationType::Count"), 2);
}

TEST_F(BrushAnimationSystemTest, TheActiveTabsIndicatorIsTheTabAnimationsCurrentFrame) {
    source.Load();
    TabIndicatorAnimation& indicator = source.GetTabIndicator();
    // The address is compared, so the indicator must return the system's own brush rather than a
    // copy.
    EXPECT_EQ(indicator.GetCurrentFrameBrush(),
              &source.frameBrushes[BrushAnimationType::TabWindowActiveButtonIndicator][0]);
    time.clock.Advance(150);
    EXPECT_EQ(indicator.GetCurrentFrameBrush(),
              &source.frameBrushes[BrushAnimationType::TabWindowActiveButtonIndicator][1]);
}

}  // namespace
}  // namespace Zorv
