// A fight of the sample game's computer players in which ships die every few ticks: the passes
// that let the dead and released go (the players' lists, the galaxy's type, attacker, mover
// and order lists, the attackers' targets) play alike with one worker and with four, tick by
// tick, and leave no list naming an entity that is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

constexpr int kSeed = 5;
constexpr int kSpawnTick = 300;
constexpr int kFightTicks = 600;
constexpr int kShips = 240;

struct FightRun {
    std::vector<int32_t> sums;
    int frigatesBefore = 0;
    int frigatesAfter = 0;
    // Entries of the lists that name no listed entity of the galaxy.
    std::vector<std::string> strays;
};

void FindStrays(const char* name, const Galaxy::EntityList& list, const std::set<const Entity*>& listed,
                std::vector<std::string>& strays) {
    for (const Entity* entity : list) {
        if (entity != nullptr && listed.count(entity) == 0) strays.push_back(name);
    }
}

FightRun Play(int workers) {
    FightRun run;
    ParallelLoop::SetWorkerCount(workers);
    ReportRecorder reports;
    {
        SampleFight fight;
        EXPECT_TRUE(fight.Start(kSeed));
        Galaxy& galaxy = g_Game->GetGalaxy();
        fight.headless->RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
        EXPECT_TRUE(SpawnFleets(galaxy, kShips));
        run.frigatesBefore = galaxy.GetEntityListOfType(EntityType::Frigate).Size();
        run.sums = fight.headless->RunGlobalGameTicks(kFightTicks);
        run.frigatesAfter = galaxy.GetEntityListOfType(EntityType::Frigate).Size();

        std::set<const Entity*> listed;
        for (int type = 0; type < EntityType::Count; ++type) {
            for (const Entity* entity : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type))) listed.insert(entity);
        }
        FindStrays("attackers", galaxy.m_AttackSystem.m_AttackerList, listed, run.strays);
        FindStrays("movers", galaxy.m_MoveSystem.m_MoveEntityList, listed, run.strays);
        FindStrays("orders", galaxy.m_OrderSystem.m_orderList, listed, run.strays);
        for (Entity* player : galaxy.GetPlayerSystem()->allPlayers) {
            IPlayer* part = player->GetIPlayerPtr();
            if (part == nullptr) continue;
            PlayerEntities& entities = part->GetEntities();
            for (int i = 0; i < PlayerEntities::kListCount; ++i) {
                List<Entity*> copy = entities.GetList(i);
                for (const Entity* entity : copy) {
                    if (entity != nullptr && listed.count(entity) == 0) {
                        run.strays.push_back(StringConvert::ToUtf8(PlayerEntities::GetListKey(i)));
                    }
                }
            }
        }
    }
    // Faults of the sample data this fight shows, not of the passes under test; each is let
    // through until the data is mended: the capital ships' and titans' weapons wait for a
    // starbase's upgrade level, and the frigates' maximum shield mitigation is written as a
    // percentage (70) where a fraction is read.
    const std::vector<std::u16string> knownDataFaults = {u"GetOwner()->GetIStarBasePtr() != NULL", u"max < 1.f"};
    for (const std::u16string& a : reports.Asserts()) {
        if (std::find(knownDataFaults.begin(), knownDataFaults.end(), a) == knownDataFaults.end()) {
            ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
        }
    }
    for (const std::u16string& e : reports.Errors()) {
        // The sample game has no sound bank.
        if (e.find(u"Sound not found: ") == std::u16string::npos) ADD_FAILURE() << StringConvert::ToUtf8(e);
    }
    ParallelLoop::SetWorkerCount(0);
    return run;
}

TEST(GalaxyReleaseFight, ShipsDieAlikeWithOneAndFourWorkersAndNoListKeepsOneThatIsGone) {
    const FightRun one = Play(1);
    ASSERT_EQ(static_cast<int>(one.sums.size()), kFightTicks);
    EXPECT_LT(one.frigatesAfter, one.frigatesBefore) << "no frigate died";
    EXPECT_TRUE(one.strays.empty()) << one.strays.size() << " stray entries, first in " << one.strays.front();
    const FightRun four = Play(4);
    EXPECT_EQ(four.frigatesAfter, one.frigatesAfter);
    for (int tick = 0; tick < kFightTicks; ++tick) {
        ASSERT_EQ(four.sums[static_cast<size_t>(tick)], one.sums[static_cast<size_t>(tick)]) << "tick " << kSpawnTick + tick;
    }
    EXPECT_TRUE(four.strays.empty());
}

}  // namespace
}  // namespace Zorv::Testing
