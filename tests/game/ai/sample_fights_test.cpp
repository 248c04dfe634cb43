// The sample game's four computer players within 25 game minutes: their fleets have met and
// fought, two players at least have each lost ships and destroyed ships, the relationships between the
// players have moved from where the game began, and the game raised no assertion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/sample_ai_game.h"
#include "game/player/player_entity_count_type.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using CT = PlayerEntityCountType;

// Each player's relationship towards each other player, row by row.
std::vector<float> Relationships(SampleAIGame& game) {
    std::vector<float> out;
    const PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    for (int i = 0; i < SampleAIGame::kPlayers; ++i) {
        IPlayer* part = players.GetPlayer(i)->GetIPlayerPtr();
        for (int j = 0; j < SampleAIGame::kPlayers; ++j) {
            if (j != i) out.push_back(part->GetDiplomacyAI().GetRelationship(j, true));
        }
    }
    return out;
}

int ShipsKilled(SampleAIGame& game, int player) {
    IPlayer* part = game.GetGalaxy().GetPlayerSystem()->GetPlayer(player)->GetIPlayerPtr();
    const auto& killed = part->GetStats().playerEntityCounts.counts[PlayerEntityCounts::kKilled];
    return killed[CT::AllFrigates] + killed[CT::AllCapitalShips];
}

TEST(SampleComputerPlayerFights, WithinTwentyFiveMinutesTwoPlayersHaveLostAndDestroyedShipsAndRelationshipsHaveMoved) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(1));
    const std::vector<float> before = Relationships(game);
    std::string timeline = SampleAIGame::TimelineHeader();
    std::vector<SampleAIGame::PlayerSample> samples;
    // Played in five-minute steps until two players have fought, at most 25 minutes.
    int fought = 0;
    for (int minute = 5; minute <= 25 && fought < 2; minute += 5) {
        game.PlayUntil(minute * SampleAIGame::kTicksPerMinute);
        samples = game.Sample();
        for (int i = 0; i < SampleAIGame::kPlayers; ++i) timeline += SampleAIGame::TimelineLine(game.Minute(), i, samples[i]);
        fought = 0;
        for (int i = 0; i < SampleAIGame::kPlayers; ++i) {
            if (samples[i].shipsLost > 0 && ShipsKilled(game, i) > 0) ++fought;
        }
    }
    SCOPED_TRACE(timeline);
    EXPECT_GE(fought, 2);
    const std::vector<float> after = Relationships(game);
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (size_t k = 0; k < after.size(); ++k) moved += std::fabs(after[k] - before[k]) > 1.0f ? 1 : 0;
    EXPECT_GT(moved, 0);
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

}  // namespace
}  // namespace Zorv::Testing
