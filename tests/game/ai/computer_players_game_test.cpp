// Four computer players of the four styles on a random galaxy play a whole game by
// themselves: two runs of one seed agree on every hundredth tick's checksum with one worker
// and with four, and saves taken at ticks 2,000 and 10,000, in text and in binary, load and
// play on as the game that was not saved.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/ai_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;
constexpr int kSeed = 23;
constexpr int kTicks = 20000;
constexpr int kSaveTicks[] = {2000, 10000};

AIGame::TickSums From(const AIGame::TickSums& sums, int tick) { return AIGame::TickSums(sums.lower_bound(tick), sums.end()); }

std::u16string SaveName(int tick, int form) {
    return u"AIGame" + std::u16string(form == 0 ? u"Text" : u"Binary") + (tick == kSaveTicks[0] ? u"Early" : u"Late");
}

TEST(ComputerPlayersGame, FourStyledComputerPlayersPlayAlikeWithAnyWorkerCountAndAcrossSaves) {
    ReportRecorder reports;
    AIGame ai;

    ParallelLoop::SetWorkerCount(1);
    ASSERT_TRUE(ai.Start(kSeed));
    const PlayerSystem& players = *ai.GetGalaxy().GetPlayerSystem();
    const int styles[] = {PlayerAIStyle::Aggressive, PlayerAIStyle::Defensive, PlayerAIStyle::Research,
                          PlayerAIStyle::Economic};
    for (int i = 0; i < AIGame::kPlayers; ++i) {
        Entity* player = players.GetPlayer(i);
        ASSERT_NE(player, nullptr) << i;
        const IPlayer& part = *player->GetIPlayerPtr();
        EXPECT_TRUE(part.IsPlayerAIControlActive()) << i;
        EXPECT_EQ(part.GetPlayerAI().GetStyle(), styles[i]) << i;
        EXPECT_FALSE(part.GetEntities().ownedPlanets.IsEmpty()) << i;
    }
    AIGame::TickSums first;
    std::vector<std::pair<int, int32_t>> savedSums;
    for (int saveTick : kSaveTicks) {
        ai.PlayUntil(saveTick, first);
        if (ai.IsDecided()) break;
        for (int form : {0, 1}) {
            g_Settings->SetInt(kSettingSavedGameFileFormat, form);
            ASSERT_TRUE(GameSaveSystem::Save(SaveName(saveTick, form).c_str(), GameSaveType::SinglePlayer, ai.GetGalaxy()));
        }
        savedSums.emplace_back(saveTick, static_cast<int32_t>(ai.GetGalaxy().GetCheckSum(true)));
    }
    ai.PlayUntil(kTicks, first);
    const int lastTick = g_TimeSystem->GetGameTick();
    ai.Stop();
    ASSERT_GE(first.size(), 2u);
    EXPECT_NE(first.begin()->second, first.rbegin()->second);

    ParallelLoop::SetWorkerCount(4);
    ASSERT_TRUE(ai.Start(kSeed));
    AIGame::TickSums second;
    ai.PlayUntil(kTicks, second);
    EXPECT_EQ(g_TimeSystem->GetGameTick(), lastTick);
    ai.Stop();
    EXPECT_EQ(second, first);

    for (const auto& [saveTick, savedSum] : savedSums) {
        for (int form : {0, 1}) {
            SCOPED_TRACE(std::to_string(saveTick) + (form == 0 ? " text" : " binary"));
            ParallelLoop::SetWorkerCount(form == 0 ? 4 : 1);
            ASSERT_TRUE(ai.StartFromSave(kSeed, SaveName(saveTick, form).c_str()));
            EXPECT_EQ(g_TimeSystem->GetGameTick(), saveTick);
            EXPECT_EQ(static_cast<int32_t>(ai.GetGalaxy().GetCheckSum(true)), savedSum);
            AIGame::TickSums loaded;
            ai.PlayUntil(kTicks, loaded);
            ai.Stop();
            EXPECT_EQ(loaded, From(first, saveTick));
        }
    }
    ParallelLoop::SetWorkerCount(0);
    EXPECT_EQ(reports.CountAsserts(u"savedCheckSum == currentCheckSum"), 0);
    // No assertion at all: the players' records are sized once, by their preparation.
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << StringConvert::ToUtf8(text.c_str());
}

}  // namespace
}  // namespace Zorv::Testing
