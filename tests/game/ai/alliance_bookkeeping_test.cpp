// What a diplomacy part keeps after each change of alliance, seen from outside: the highest
// alliance towards a partner in its order of precedence, and the diplomatic points rate of a
// peace-treaty partner with any number of pacts.
#include <gtest/gtest.h>

#include <vector>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/player/player_constants.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using A = AllianceType;

class AllianceBookkeeping : public testing::Test {
protected:
    void SetUp() override {
        // Points for a treaty: 1, 2, 3, 4, 5 by basic alliance (15 in all); for pacts 1..12
        // the entries 10, 20, ..., 120.
        for (int i = 0; i < PlayerDiplomacyAIDef::kBasicAllianceCount; ++i) {
            def.diplomacyPointsForRelationship[i] = static_cast<float>(i + 1);
        }
        for (int i = 0; i < PlayerDiplomacyAIDef::kPactCountEntries; ++i) {
            def.diplomacyPointsForPactCount[i] = 10.0f * static_cast<float>(i + 1);
        }
        for (int i = 0; i < kCount; ++i) {
            players[i].GetDiplomacyAI().SetDefinition(&def);
            players[i].GetDiplomacyAI().SetPlayerCount(kCount);
        }
    }
    PlayerDiplomacyAI::PlayerInfo& Record(int of, int towards) { return *players[of].GetDiplomacyAI().GetPlayerInfo(towards); }
    void Set(int type, bool on) {
        players[0].GetAlliance().ChangeAlliance(1, type, on);
        players[1].GetAlliance().ChangeAlliance(0, type, on);
    }

    static constexpr int kCount = 3;
    HeadlessGame game;
    TestPlayers players{game.GetGalaxy(), kCount};
    PlayerDiplomacyAIDef def;
};

TEST_F(AllianceBookkeeping, TheHighestAllianceIsPeaceThenExternalThenInternalVisionThenCeaseFireThenTrade) {
    ReportRecorder reports;
    struct Step {
        int type;
        bool on;
        int expectedHighest;
    };
    const Step steps[] = {
        {A::Trade, true, A::Trade},
        {A::CeaseFire, true, A::CeaseFire},
        {A::InternalVision, true, A::InternalVision},
        {A::ExternalVision, true, A::ExternalVision},
        {A::PeaceTreaty, true, A::PeaceTreaty},
        {A::PeaceTreaty, false, A::ExternalVision},
        {A::ExternalVision, false, A::InternalVision},
        {A::InternalVision, false, A::CeaseFire},
        {A::CeaseFire, false, A::Trade},
        {A::Trade, false, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.type << (s.on ? " on" : " off"));
        Set(s.type, s.on);
        EXPECT_EQ(Record(0, 1).highestAlliance, s.expectedHighest);
        EXPECT_EQ(Record(1, 0).highestAlliance, s.expectedHighest);
        // A rate only with a peace treaty: the five treaty values, no pacts.
        const float rate = s.expectedHighest == A::PeaceTreaty ? 15.0f : 0.0f;
        EXPECT_FLOAT_EQ(Record(0, 1).diplomaticPointsRate, rate);
        EXPECT_FLOAT_EQ(Record(1, 0).diplomaticPointsRate, rate);
        // The third player is not touched.
        EXPECT_EQ(Record(2, 0).highestAlliance, -1);
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(AllianceBookkeeping, APeacePartnersRateAddsOnePactEntryPerPactUpToTwelve) {
    ReportRecorder reports;
    Set(A::PeaceTreaty, true);
    EXPECT_FLOAT_EQ(Record(0, 1).diplomaticPointsRate, 15.0f);
    // Pacts one by one: the rate adds entries 10, 20, 30, ... (10 n (n + 1) / 2 for n pacts).
    float expected = 15.0f;
    int pacts = 0;
    for (int type = A::ResearchPact; type < A::Count; ++type) {
        Set(type, true);
        ++pacts;
        if (pacts <= PlayerDiplomacyAIDef::kPactCountEntries) expected += 10.0f * static_cast<float>(pacts);
        SCOPED_TRACE(pacts);
        EXPECT_EQ(Record(0, 1).pactCount, pacts);
        EXPECT_EQ(Record(1, 0).pactCount, pacts);
        EXPECT_FLOAT_EQ(Record(0, 1).diplomaticPointsRate, expected);
        EXPECT_FLOAT_EQ(Record(1, 0).diplomaticPointsRate, expected);
    }
    // Eighteen pacts: the twelve entries make 780, beyond them nothing more.
    EXPECT_EQ(pacts, 18);
    EXPECT_FLOAT_EQ(Record(0, 1).diplomaticPointsRate, 15.0f + 780.0f);
    // Without the peace treaty the pacts earn nothing.
    Set(A::PeaceTreaty, false);
    EXPECT_FLOAT_EQ(Record(0, 1).diplomaticPointsRate, 0.0f);
    EXPECT_EQ(Record(0, 1).pactCount, 18);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
