// Which clock moves each brush animation: the tab indicators and the ready-to-start marks
// (types 9 to 13) run on real time, every other animation on game time; an animation of no
// frames per second never moves.
#include <gtest/gtest.h>

#include "game/window/hudwindows/brush_animation_system.h"
#include "support/fake_clock.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class BrushAnimationClocks : public testing::Test {
protected:
    BrushAnimationClocks() {
        for (int type = 0; type < BrushAnimationType::Count; ++type) {
            BrushAnimationSystem::BrushAnimationInfo& info = system.infos[type];
            info.numFrames = 4;
            info.width = info.height = 8;
            info.numPerRow = 4;
            info.horizontalStride = 8;
            info.framesPerSecond = 10;
        }
    }
    int FrameOf(int type) {
        Brush* brush = system.GetCurrentFrameBrush(type);
        const auto& frames = system.frameBrushes[type];
        return brush == nullptr ? -1 : static_cast<int>(brush - frames.data());
    }

    Testing::ScopedFakeTime time;
    BrushAnimationSystem system;
};

TEST_F(BrushAnimationClocks, RealTimeMovesOnlyTheIndicatorsAndGameTimeEveryOther) {
    system.Load();
    for (int type = 0; type < BrushAnimationType::Count; ++type) EXPECT_EQ(FrameOf(type), 0) << type;
    // Real time only: 0.15 s, past one frame time of 0.1 s.
    time.clock.Advance(150);
    for (int type = 0; type < BrushAnimationType::Count; ++type) {
        const bool realClock = type >= BrushAnimationType::TabWindowActiveButtonIndicator &&
                               type <= BrushAnimationType::PlayerSetupReadyToStartFalse;
        EXPECT_EQ(FrameOf(type), realClock ? 1 : 0) << type;
    }
    // Game time only: 0.15 game seconds.
    time.system.SetGameTime(15, 0.15);
    for (int type = 0; type < BrushAnimationType::Count; ++type) {
        const bool realClock = type >= BrushAnimationType::TabWindowActiveButtonIndicator &&
                               type <= BrushAnimationType::PlayerSetupReadyToStartFalse;
        EXPECT_EQ(FrameOf(type), 1) << type << (realClock ? " (stays)" : " (moves)");
    }
    system.Unload();
}

TEST_F(BrushAnimationClocks, NoFramesPerSecondNeverMoves) {
    const int type = BrushAnimationType::ResearchButtonOverlay;
    system.infos[type].framesPerSecond = 0;
    system.Load();
    EXPECT_EQ(FrameOf(type), 0);
    for (int i = 1; i <= 5; ++i) {
        time.system.SetGameTime(100 * i, 1.0 * i);
        time.clock.Advance(1000);
        EXPECT_EQ(FrameOf(type), 0) << i;
    }
    system.Unload();
}

}  // namespace
}  // namespace Zorv
