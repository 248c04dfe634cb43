// The computer players' dealings with one another belong to the saved game: a save taken while
// a quest one took on from another runs, in text and in binary, loads and plays on with the
// checksums of the game that was not saved, and every relationship, quest and bounty reads
// back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/player/player_system.h"
#include "support/ai_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;
constexpr int kSeed = 31;
constexpr int kLatestSaveTick = 15000;
constexpr int kTicksAfterSave = 4000;

IPlayer& PlayerOf(AIGame& ai, int i) { return *ai.GetGalaxy().GetPlayerSystem()->GetPlayer(i)->GetIPlayerPtr(); }

int CountRunningQuests(AIGame& ai) {
    int running = 0;
    for (int i = 0; i < AIGame::kPlayers; ++i) {
        for (Entity* quest : PlayerOf(ai, i).GetDiplomacyAI().questManager.sentQuests) {
            if (quest != nullptr && quest->GetIQuestPtr() != nullptr && !quest->GetIQuestPtr()->isDone) ++running;
        }
    }
    return running;
}

// Running quests whose receiver has rolled and kept them.
int CountTakenOnQuests(AIGame& ai) {
    int taken = 0;
    for (int i = 0; i < AIGame::kPlayers; ++i) {
        for (Entity* quest : PlayerOf(ai, i).GetDiplomacyAI().questManager.sentQuests) {
            const IQuest* part = quest != nullptr ? quest->GetIQuestPtr() : nullptr;
            if (part != nullptr && !part->isDone && part->cachedAIRoll >= 0.0f) ++taken;
        }
    }
    return taken;
}

float TotalBounty(AIGame& ai) {
    float total = 0.0f;
    for (int i = 0; i < AIGame::kPlayers; ++i) {
        for (int j = 0; j < AIGame::kPlayers; ++j) total += PlayerOf(ai, i).GetEconomy().bounty.amountOnPlayers[j];
    }
    return total;
}

// What the players hold of one another: relationships, running quests, bounties.
std::vector<float> Dealings(AIGame& ai) {
    std::vector<float> values;
    for (int i = 0; i < AIGame::kPlayers; ++i) {
        for (int j = 0; j < AIGame::kPlayers; ++j) {
            if (i != j) values.push_back(PlayerOf(ai, i).GetDiplomacyAI().GetRelationship(j, true));
        }
    }
    values.push_back(static_cast<float>(CountRunningQuests(ai)));
    values.push_back(TotalBounty(ai));
    return values;
}

TEST(ComputerPlayersDiplomacySave, ASaveWhileQuestsRunPlaysOnAsTheGameThatWasNotSaved) {
    ReportRecorder reports;
    AIGame ai;
    ParallelLoop::SetWorkerCount(1);
    ASSERT_TRUE(ai.Start(kSeed));
    AIGame::TickSums first;
    int saveTick = 0;
    // The first hundredth tick after a quest was taken on by its receiver and is still running.
    while (saveTick < kLatestSaveTick && !ai.IsDecided() && CountTakenOnQuests(ai) == 0) {
        saveTick += 100;
        ai.PlayUntil(saveTick, first);
    }
    ASSERT_GT(CountTakenOnQuests(ai), 0) << "a quest runs by tick " << saveTick;
    const std::vector<float> atSave = Dealings(ai);
    const int32_t savedSum = static_cast<int32_t>(ai.GetGalaxy().GetCheckSum(true));
    const std::u16string names[] = {u"DiplomacySaveText", u"DiplomacySaveBinary"};
    for (int form : {0, 1}) {
        g_Settings->SetInt(kSettingSavedGameFileFormat, form);
        ASSERT_TRUE(GameSaveSystem::Save(names[form].c_str(), GameSaveType::SinglePlayer, ai.GetGalaxy()));
    }
    ai.PlayUntil(saveTick + kTicksAfterSave, first);
    ai.Stop();
    const AIGame::TickSums afterSave(first.lower_bound(saveTick), first.end());
    ASSERT_GE(afterSave.size(), 2u);

    for (int form : {0, 1}) {
        SCOPED_TRACE(form == 0 ? "text" : "binary");
        ASSERT_TRUE(ai.StartFromSave(kSeed, names[form].c_str()));
        EXPECT_EQ(g_TimeSystem->GetGameTick(), saveTick);
        EXPECT_EQ(static_cast<int32_t>(ai.GetGalaxy().GetCheckSum(true)), savedSum);
        EXPECT_EQ(Dealings(ai), atSave);
        AIGame::TickSums loaded;
        ai.PlayUntil(saveTick + kTicksAfterSave, loaded);
        ai.Stop();
        EXPECT_EQ(loaded, afterSave);
    }
    ParallelLoop::SetWorkerCount(0);
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << StringConvert::ToUtf8(text.c_str());
}

}  // namespace
}  // namespace Zorv::Testing
