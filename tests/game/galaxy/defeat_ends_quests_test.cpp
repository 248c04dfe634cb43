// A player's defeat ends the quests it has no part in any more, on the sample game as its
// computer players play it: those it sent, those aimed at it and those sent to it; the others
// run on.
#include <gtest/gtest.h>

#include <vector>

#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_info.h"
#include "game/ai/quest_manager.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

TEST(DefeatEndsQuests, TheDefeatedPlayersSentAimedAndReceivedQuestsEndAndTheOthersRunOn) {
    SampleFight fight;
    ASSERT_TRUE(fight.Start(3));
    ASSERT_TRUE(g_Game->IsGameStarted());
    Galaxy& galaxy = g_Game->GetGalaxy();
    PlayerSystem& players = *galaxy.GetPlayerSystem();
    for (int i = 0; i < kSampleComputerPlayers; ++i) players.GetPlayer(i)->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive = false;
    ReportRecorder reports;
    constexpr int kDefeated = 2;
    struct Case {
        const char* what;
        int sender, receiver, target;
        bool ends;
    };
    const Case cases[] = {
        {"sent by the defeated", kDefeated, 0, 1, true},
        {"aimed at the defeated", 0, 1, kDefeated, true},
        {"sent to the defeated", 1, kDefeated, 3, true},
        {"the defeated has no part", 0, 1, 3, false},
    };
    std::vector<IQuest*> quests;
    for (const Case& c : cases) {
        QuestInfo info;
        info.SenderIndex = c.sender;
        info.ReceiverIndex = c.receiver;
        info.TargetIndex = c.target;
        info.Type = QuestType::KillShips;
        info.KillValue = 4.0f;
        info.Duration = 6000.0f;
        info.Level = 0;
        QuestManager& manager = players.GetPlayer(c.sender)->GetIPlayerPtr()->GetDiplomacyAI().questManager;
        Entity* quest = manager.CreateQuest(info);
        ASSERT_NE(quest, nullptr) << c.what;
        manager.AddSentQuest(quest);
        quests.push_back(quest->GetIQuestPtr());
        ASSERT_EQ(quests.back()->targetPlayerIndex, c.target) << c.what;
        ASSERT_FALSE(quests.back()->isDone) << c.what;
    }
    galaxy.GetGalaxySetup().SetPlayerDefeated(galaxy, kDefeated, VictoryType::Military);
    EXPECT_EQ(players.GetPlayer(kDefeated)->GetIPlayerPtr()->GetVictoryStatus(), VictoryStatus::Lost);
    for (size_t i = 0; i < quests.size(); ++i) EXPECT_EQ(quests[i]->isDone, cases[i].ends) << cases[i].what;
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
