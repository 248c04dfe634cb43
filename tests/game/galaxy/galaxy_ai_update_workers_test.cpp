// The AI update step shared over the workers: the sample game's computer players with fleets
// of combat frigates round the planets (carriers with launched squads among them, so fighters
// fly and squads follow their orders, and the planets take their own AI steps) give the same
// galaxy checksum after every tick with one worker, four and fifteen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/galaxy/galaxy.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

constexpr int kSeed = 5;
constexpr int kSpawnTick = 300;
constexpr int kFightTicks = 120;
constexpr int kShips = 600;

struct WorkerRun {
    // The full galaxy checksum after each tick of the fight.
    std::vector<uint32_t> sums;
    int fighters = 0;
    int squads = 0;
};

WorkerRun Play(int workers) {
    WorkerRun run;
    ParallelLoop::SetWorkerCount(workers);
    ReportRecorder reports;
    {
        SampleFight fight;
        EXPECT_TRUE(fight.Start(kSeed));
        Galaxy& galaxy = g_Game->GetGalaxy();
        fight.headless->RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
        EXPECT_TRUE(SpawnFleets(galaxy, kShips));
        for (int tick = 0; tick < kFightTicks; ++tick) {
            fight.headless->RunGlobalGameTicks(1);
            run.sums.push_back(galaxy.GetCheckSum(true));
        }
        run.fighters = static_cast<int>(galaxy.GetEntityListOfType(EntityType::Fighter).Size());
        run.squads = static_cast<int>(galaxy.GetEntityListOfType(EntityType::Squad).Size());
    }
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
    ParallelLoop::SetWorkerCount(0);
    return run;
}

TEST(GalaxyAIUpdateWorkers, EveryTicksChecksumIsTheSameWithOneFourAndFifteenWorkers) {
    const WorkerRun one = Play(1);
    ASSERT_EQ(static_cast<int>(one.sums.size()), kFightTicks);
    // A fight with fighters and squads in it, whose state moves on every tick.
    EXPECT_GT(one.fighters, 0);
    EXPECT_GT(one.squads, 0);
    int changed = 0;
    for (size_t i = 1; i < one.sums.size(); ++i) changed += one.sums[i] != one.sums[i - 1] ? 1 : 0;
    EXPECT_GT(changed, kFightTicks / 2);
    for (int workers : {4, 15}) {
        const WorkerRun many = Play(workers);
        ASSERT_EQ(many.sums.size(), one.sums.size()) << workers << " workers";
        for (size_t i = 0; i < one.sums.size(); ++i) {
            ASSERT_EQ(many.sums[i], one.sums[i]) << workers << " workers, tick " << kSpawnTick + 1 + static_cast<int>(i);
        }
        EXPECT_EQ(many.fighters, one.fighters) << workers << " workers";
    }
}

}  // namespace
}  // namespace Zorv::Testing
