// A crowded fight of the sample game's computer players: the searches for automatic targets
// choose the same targets, tick by tick and attacker by attacker, with one worker and with
// four, taking the short walk (with four, walks prepared at the start of each AI step), and
// with four whose every search of many candidates asks its tests on the parallel loop (the
// full walk).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/galaxy/galaxy.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

constexpr int kSeed = 5;
constexpr int kSpawnTick = 300;
constexpr int kFightTicks = 150;
// Enough ships that a well holds more enemies than a search tests on its own thread.
constexpr int kShips = 3000;

int IdOf(const Entity* entity) { return entity != nullptr ? entity->GetEntityID() : 0; }

// One attacker's targets after a tick: its id, the automatic target and the first target of
// each bank.
using Targets = std::tuple<int, int, int, int, int, int>;

struct FightRun {
    // The targets of every attacker after each tick, in the attackers' list order.
    std::vector<std::vector<Targets>> targets;
    std::vector<int32_t> sums;
    uint64_t askedAhead = 0;
    uint64_t shortWalks = 0;
    uint64_t preparedWalks = 0;
    int distinctAITargets = 0;
};

std::vector<Targets> TargetsOf(Galaxy& galaxy) {
    std::vector<Targets> all;
    for (Entity* entity : galaxy.m_AttackSystem.m_AttackerList) {
        const IAttacker* attacker = entity->GetIAttackerPtr();
        if (attacker == nullptr) continue;
        int first[IAttacker::kNumBanks] = {};
        for (int bank = 0; bank < IAttacker::kNumBanks; ++bank) {
            const Galaxy::EntityList& list = attacker->GetBankTargets()[static_cast<size_t>(bank)];
            first[bank] = list.IsEmpty() ? 0 : IdOf(*list.Begin());
        }
        all.emplace_back(IdOf(entity), IdOf(attacker->GetAITarget()), first[0], first[1], first[2], first[3]);
    }
    return all;
}

FightRun Play(int workers, bool alwaysShared = false) {
    FightRun run;
    ParallelLoop::SetWorkerCount(workers);
    // Every step with more workers prepares its searches' walks.
    PreparedTargetWalks::SetPreparing(PreparedTargetWalks::Preparing::Always);
    ReportRecorder reports;
    {
        // Opened here, the AI step's own scope is a nested one and changes nothing.
        std::optional<IAttacker::SharedTargetSearches> shared;
        if (alwaysShared) shared.emplace(IAttacker::SharedTargetSearches::Sharing::Always);
        SampleFight fight;
        EXPECT_TRUE(fight.Start(kSeed));
        Galaxy& galaxy = g_Game->GetGalaxy();
        fight.headless->RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
        EXPECT_TRUE(SpawnFleets(galaxy, kShips));
        const uint64_t before = IAttacker::SharedTargetSearches::GetAskedAheadCount();
        const uint64_t shortBefore = IAttacker::GetShortTargetSearchCount();
        const uint64_t preparedBefore = PreparedTargetWalks::GetUsedCount();
        std::vector<int> aiTargets;
        for (int tick = 0; tick < kFightTicks; ++tick) {
            const std::vector<int32_t> sums = fight.headless->RunGlobalGameTicks(1);
            run.sums.insert(run.sums.end(), sums.begin(), sums.end());
            run.targets.push_back(TargetsOf(galaxy));
            for (const Targets& t : run.targets.back()) aiTargets.push_back(std::get<1>(t));
        }
        run.askedAhead = IAttacker::SharedTargetSearches::GetAskedAheadCount() - before;
        run.shortWalks = IAttacker::GetShortTargetSearchCount() - shortBefore;
        run.preparedWalks = PreparedTargetWalks::GetUsedCount() - preparedBefore;
        std::sort(aiTargets.begin(), aiTargets.end());
        run.distinctAITargets = static_cast<int>(std::unique(aiTargets.begin(), aiTargets.end()) - aiTargets.begin());
    }
    // An assertion in the fight is a fault.
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
    for (const std::u16string& e : reports.Errors()) {
        if (e.find(u"Sound not found: ") == std::u16string::npos) ADD_FAILURE() << StringConvert::ToUtf8(e);
    }
    PreparedTargetWalks::SetPreparing(PreparedTargetWalks::Preparing::WhenFaster);
    ParallelLoop::SetWorkerCount(0);
    return run;
}

void ExpectSameTargets(const FightRun& a, const FightRun& b, const char* label) {
    ASSERT_EQ(b.targets.size(), a.targets.size()) << label;
    for (int tick = 0; tick < kFightTicks; ++tick) {
        const std::vector<Targets>& x = a.targets[static_cast<size_t>(tick)];
        const std::vector<Targets>& y = b.targets[static_cast<size_t>(tick)];
        ASSERT_EQ(y.size(), x.size()) << label << ", tick " << kSpawnTick + tick;
        for (size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(y[i], x[i]) << label << ", tick " << kSpawnTick + tick << ", attacker " << std::get<0>(x[i]);
        }
    }
    EXPECT_EQ(b.sums, a.sums) << label;
}

TEST(GalaxyTargetSearchFight, AttackersChooseTheSameTargetsWithOneAndFourWorkers) {
    const FightRun one = Play(1);
    EXPECT_EQ(one.askedAhead, 0u) << "one worker asks every test in the walk";
    EXPECT_EQ(one.preparedWalks, 0u) << "one worker prepares no walk";
    EXPECT_GT(one.shortWalks, 0u) << "no search took the short walk";
    ASSERT_EQ(static_cast<int>(one.targets.size()), kFightTicks);
    // A real fight: many attackers hold many different targets.
    EXPECT_GT(one.distinctAITargets, 100);
    const FightRun four = Play(4);
    EXPECT_GT(four.shortWalks, 0u) << "no search took the short walk";
    EXPECT_GT(four.preparedWalks, 0u) << "no search took a prepared walk";
    ExpectSameTargets(one, four, "four workers");
    const FightRun shared = Play(4, true);
    EXPECT_GT(shared.askedAhead, 0u) << "no search asked its tests on the loop";
    ExpectSameTargets(one, shared, "four workers, every search shared");
}

}  // namespace
}  // namespace Zorv::Testing
