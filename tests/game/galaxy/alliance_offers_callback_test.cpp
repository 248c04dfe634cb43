// The AI update system's alliance-offer pass of a computer player, seen from outside: it hands
// the computer player only the pairs of player and alliance type that may be offered now, and
// an offer needs the relationships its alliance type requires on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_constants.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/recording_computer_player.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using A = AllianceType;

TEST(AllianceOffersPass, OnlyTypesWhoseRelationshipRequirementBothSidesMeetAreOffered) {
    HeadlessGame game;
    ReportRecorder reports;
    TestPlayers players(game.GetGalaxy(), 2);
    PlayerDiplomacyAIDef def;
    // Every type is within reach except Trade, which asks for a relationship of 50.
    for (int t = 0; t < A::Count; ++t) def.relationshipRequirement[t] = -1000.0f;
    def.relationshipRequirement[A::Trade] = 50.0f;
    for (int i = 0; i < 2; ++i) {
        players[i].GetDiplomacyAI().SetDefinition(&def);
        players[i].GetDiplomacyAI().SetPlayerCount(2);
    }
    players[0].SetPlayerAIControlActive(true);
    ASSERT_LT(players[0].GetDiplomacyAI().GetRelationship(1, false), 50.0f);

    RecordingComputerPlayer ai;
    ai.playersToConsider = {1};
    AIUpdateSystem::PlayerAIUpdateAllianceOffersCallback offers;
    offers.Update(&players[0]);
    std::vector<int> handed;
    for (const RecordingComputerPlayer::Call& call : ai.calls) {
        if (call.step == "HandleAlliancePair") handed.push_back(call.value);
    }
    // Player 1, every type but Trade that no other rule holds back: Peace needs a cease-fire
    // first, and the pacts need their research.
    EXPECT_EQ(std::count(handed.begin(), handed.end(), 100 + A::Trade), 0);
    EXPECT_EQ(std::count(handed.begin(), handed.end(), 100 + A::ExternalVision), 1);
    EXPECT_EQ(std::count(handed.begin(), handed.end(), 100 + A::CeaseFire), 1);

    // With the relationship met on both sides Trade is offered too.
    def.relationshipRequirement[A::Trade] = -1000.0f;
    ai.calls.clear();
    offers.Update(&players[0]);
    handed.clear();
    for (const RecordingComputerPlayer::Call& call : ai.calls) {
        if (call.step == "HandleAlliancePair") handed.push_back(call.value);
    }
    EXPECT_EQ(std::count(handed.begin(), handed.end(), 100 + A::Trade), 1);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
