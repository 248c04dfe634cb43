// The planet connection: the culture contest of one direction (election, gain, decay,
// overtaking), the limit of both directions together, the saved record and its checksum.
#include "game/entity/types/planets/planet_connection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/types/planets/star.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Record = IPlanetConnection::PlayerCultureInfoWithLeader;

class PlanetConnectionTest : public HeadlessGameTest {
protected:
    void SetUp() override { lane.length = 50.0f; }  // reference length 100: speed 2
    // At speed 2 and a step of 0.5 the two factors cancel, so one pass changes the leader's points
    // by exactly the net rate.
    void Pass(Record& record, float decay = 0.0f) { lane.UpdateLeader(record, 0.5f, 100.0f, decay); }
    IPlanetConnection lane;
};

TEST_F(PlanetConnectionTest, ALaneNobodyPushesStaysEmptyAndALedOneDecaysUntilTheLeaderIsDropped) {
    Record& a = lane.playerCultureInfoFromA;
    // Decay needs a leader to act on. With no rates and no leader the pass elects nobody and
    // leaves the points at 0 instead of driving them negative.
    Pass(a, -1.0f);
    EXPECT_EQ(a.leaderIndex, -1);
    for (const auto& e : a.entries) EXPECT_EQ(e.culturePoints, 0.0f);

    a.leaderIndex = 3;
    a.entries[3].culturePoints = 2.5f;
    Pass(a, -1.0f);  // 2 × -1 × 0.5
    EXPECT_EQ(a.entries[3].culturePoints, 1.5f);
    EXPECT_EQ(a.leaderIndex, 3);
    Pass(a, -1.0f);
    // The points go 1.5, 0.5, -0.5. Falling below 0 drops the leader and resets the points to 0,
    // so no negative remainder is left behind.
    Pass(a, -1.0f);
    EXPECT_EQ(a.leaderIndex, -1) << "below 0 points";
    EXPECT_EQ(a.entries[3].culturePoints, 0.0f);
}

// The gain per unit of speed is the highest rate squared over the sum of the rates, so rivals slow
// the leader down without gaining anything themselves. Rates 3 and 1 give 9 / 4 = 2.25, and the
// pass adds 2 × 2.25 × 0.5 = 2.25 points.
TEST_F(PlanetConnectionTest, TheLeaderGainsMaxRateSquaredOverTheTotalPerUnitOfSpeed) {
    Record& a = lane.playerCultureInfoFromA;
    a.entries[1].cultureRate = 3.0f;
    a.entries[4].cultureRate = 1.0f;
    a.entries[4].culturePoints = 7.0f;  // not leading: cleared
    Pass(a);
    EXPECT_EQ(a.leaderIndex, 1);
    EXPECT_FLOAT_EQ(a.entries[1].culturePoints, 2.0f * (9.0f / 4.0f) * 0.5f);
    EXPECT_EQ(a.entries[4].culturePoints, 0.0f);

    // With one pusher the sum equals its own rate, so 9 / 3 = 3 and the formula reduces to that
    // rate.
    Record single;
    single.entries[2].cultureRate = 3.0f;
    Pass(single);
    EXPECT_FLOAT_EQ(single.entries[2].culturePoints, 3.0f) << "a single pusher gains at its full rate";

    Record tie;
    // Index 6 is set before 5 to show that the position decides, not the order of assignment.
    tie.entries[6].cultureRate = 2.0f;
    tie.entries[5].cultureRate = 2.0f;
    Pass(tie);
    EXPECT_EQ(tie.leaderIndex, 5) << "ties go to the lowest index";
}

// While a leader is in place, a stronger rival does not replace it directly: the leader loses
// points at its own rate minus the highest one. Election happens only when no leader is left, so
// the rival starts one pass later.
TEST_F(PlanetConnectionTest, AnOvertakingPlayerLeadsOnlyOnePassAfterTheOldLeadersPointsAreGone) {
    Record& a = lane.playerCultureInfoFromA;
    a.leaderIndex = 0;
    a.entries[0].culturePoints = 1.5f;
    a.entries[0].cultureRate = 1.0f;
    a.entries[2].cultureRate = 3.0f;
    Pass(a);  // 1.5 + 2 × (1 − 3) × 0.5 = −0.5
    EXPECT_EQ(a.leaderIndex, -1);
    EXPECT_EQ(a.entries[2].culturePoints, 0.0f);
    Pass(a);
    EXPECT_EQ(a.leaderIndex, 2);
    EXPECT_GT(a.entries[2].culturePoints, 0.0f);
}

TEST_F(PlanetConnectionTest, ALaneOfLengthZeroGainsNothing) {
    // Speed is the reference length divided by the lane's length, which has no finite value here.
    // The leader is still elected, but the gain has to be exactly 0.
    lane.length = 0.0f;
    Record& a = lane.playerCultureInfoFromA;
    a.entries[1].cultureRate = 5.0f;
    Pass(a);
    EXPECT_EQ(a.leaderIndex, 1);
    EXPECT_EQ(a.entries[1].culturePoints, 0.0f);
}

// The two leaders together may hold at most 100 points. The excess is shared against the rates, so
// the stronger side loses less: of 40, A with rate 3 loses 40 × 1 / 4 = 10 and B with rate 1 loses
// 40 × 3 / 4 = 30.
TEST_F(PlanetConnectionTest, BothDirectionsFullArePushedBackToOneHundredByTheInverseOfTheirRates) {
    Record& a = lane.playerCultureInfoFromA;
    Record& b = lane.playerCultureInfoFromB;
    a.leaderIndex = 0;
    b.leaderIndex = 1;
    a.entries[0].culturePoints = 80.0f;
    a.entries[0].cultureRate = 3.0f;
    b.entries[1].culturePoints = 60.0f;
    b.entries[1].cultureRate = 1.0f;
    lane.ResolveCultureLimit();  // excess 40: A loses 10, B 30
    EXPECT_FLOAT_EQ(a.entries[0].culturePoints, 70.0f);
    EXPECT_FLOAT_EQ(b.entries[1].culturePoints, 30.0f);

    a.entries[0].culturePoints = 5.0f;
    a.entries[0].cultureRate = 0.0f;
    b.entries[1].culturePoints = 120.0f;
    b.entries[1].cultureRate = 0.0f;
    // The sum 125 is 25 over, 12.5 for each side. A would land at -7.5, so it stops at 0 and B
    // gives up those 7.5 as well: 120 - 12.5 - 7.5 = 100.
    lane.ResolveCultureLimit();  // rates 0: half each, A goes below 0 and B takes the difference
    EXPECT_EQ(a.entries[0].culturePoints, 0.0f);
    EXPECT_FLOAT_EQ(b.entries[1].culturePoints, 100.0f);

    // B's entry still holds 100 points, but without a leader they do not count towards the limit,
    // and A alone is cut from 130 to 100.
    b.leaderIndex = -1;
    a.entries[0].culturePoints = 130.0f;
    lane.ResolveCultureLimit();
    EXPECT_EQ(a.entries[0].culturePoints, 100.0f) << "a single leader is clamped";
    EXPECT_EQ(IPlanetConnection::GetLeaderInfo(b).playerIndex, -1);
    EXPECT_EQ(IPlanetConnection::GetLeaderInfo(a).culturePoints, 100.0f);
}

class PlanetConnectionEntity : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            // The recorder lives only inside this inner scope, so it takes in what setting the
            // mock reports and nothing from the definitions loaded afterwards.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // The star's ability reference is taken out because this registry is given only the star
        // and the lane.
        game.AddSampleDefinition("StarYellow", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddDefinition("Lane", "entityType \"PlanetConnection\"\n");
        game.LoadRegistry();
    }
    // The mesh system is global and outlives the fixture, so the mock must not carry over to the
    // next test.
    void TearDown() override { g_MeshSystem->ClearMock(); }
    PlanetConnection* MakeLane() { return static_cast<PlanetConnection*>(game.Create("Lane")); }
};

// A new connection is of no kind until its maker sets one, and a record without the type
// leaves it so.
TEST_F(PlanetConnectionEntity, ANewConnectionIsOfNoKind) {
    PlanetConnection* lane = MakeLane();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->type, PlanetConnectionType::Invalid);
    // Pins the number behind Invalid as well as the name.
    EXPECT_EQ(lane->type, -1);
    PlanetConnection* second = MakeLane();
    PlanetConnection* third = MakeLane();
    EXPECT_TRUE(game.RecordRoundTrips(*lane, *second, *third));
    EXPECT_EQ(third->type, PlanetConnectionType::Invalid);
}

// Length and type are left out of the checksum only. The record carries both, as the values read
// back into the third connection show.
TEST_F(PlanetConnectionEntity, TheRecordRoundTripsWithItsChecksumAndLeavesLengthAndTypeOut) {
    Entity* a = game.Create("StarYellow");
    Entity* b = game.Create("StarYellow");
    PlanetConnection* lane = MakeLane();
    ASSERT_NE(lane, nullptr);
    Entity* entity = lane;
    EXPECT_EQ(entity->GetIPlanetConnectionPtr(), static_cast<IPlanetConnection*>(lane));
    EXPECT_EQ(entity->GetIPlayerOwnedPtr(), nullptr);
    lane->endA = a;
    lane->endB = b;
    lane->length = 1234.5f;
    lane->type = PlanetConnectionType::Wormhole;
    lane->playerCultureInfoFromA.leaderIndex = 2;
    lane->playerCultureInfoFromA.entries[2].culturePoints = 33.0f;
    lane->playerCultureInfoFromB.entries[7].cultureRate = 1.25f;

    PlanetConnection* second = MakeLane();
    PlanetConnection* third = MakeLane();
    EXPECT_TRUE(game.RecordRoundTrips(*lane, *second, *third));
    // The ends come back as the very same entities, not as copies of them.
    EXPECT_EQ(third->endA, a);
    EXPECT_EQ(third->endB, b);
    EXPECT_EQ(third->length, 1234.5f);
    EXPECT_EQ(third->type, PlanetConnectionType::Wormhole);
    EXPECT_EQ(third->ComputeCheckSum(), lane->ComputeCheckSum());
    const std::string text = game.RecordText([&](Archive& archive) { lane->Write(archive); });
    EXPECT_NE(text.find("type \"Wormhole\""), std::string::npos) << text;

    // Two fields that differ widely from the values above must leave the sum as it was.
    const uint32_t sum = lane->ComputeCheckSum();
    lane->length = 1.0f;
    lane->type = PlanetConnectionType::PhaseLane;
    EXPECT_EQ(lane->ComputeCheckSum(), sum);
    lane->playerCultureInfoFromB.leaderIndex = 4;
    // The leader index enters the sum as a plain number: going from -1 to 4 adds 5.
    EXPECT_EQ(lane->ComputeCheckSum(), sum + 5u);
}

TEST_F(PlanetConnectionEntity, ARecordOfAnotherPlayerCountIsReportedAndStaysInStep) {
    PlanetConnection* lane = MakeLane();
    lane->playerCultureInfoFromA.leaderIndex = 1;
    lane->type = PlanetConnectionType::PhaseLane;
    std::string text = game.RecordText([&](Archive& archive) { lane->Write(archive); });
    // Eleven entries: the surplus one is read and dropped, the keys after it still match.
    const size_t first = text.find("playerCultureInfoCount 10");
    ASSERT_NE(first, std::string::npos);
    text.replace(first, std::string("playerCultureInfoCount 10").size(), "playerCultureInfoCount 11");
    const size_t leader = text.find("leaderIndex", first);
    // The newline in the search text keeps the "playerCultureInfoCount" line from matching, so the
    // search back from the leader finds the start of the last entry.
    const size_t lastEntry = text.rfind("playerCultureInfo\n", leader);
    const size_t lastEnd = text.find("leaderIndex", lastEntry);
    // The slice starts behind the entry's own indentation and ends behind that of "leaderIndex".
    // Inserted at that point, the copy therefore leaves both lines indented as before.
    const std::string extra = text.substr(lastEntry, lastEnd - lastEntry);
    text.insert(lastEnd, extra);
    PlanetConnection* read = MakeLane();
    ReportRecorder reports;
    game.ReadRecord(TextRecordFile(text), [&](Archive& archive) { read->Read(archive); });
    // Only the first of the two culture records was altered, hence one assert.
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    // The leader index follows the surplus entry directly. Had that entry been left unread, this
    // value would be lost.
    EXPECT_EQ(read->playerCultureInfoFromA.leaderIndex, 1);
    EXPECT_EQ(read->type, PlanetConnectionType::PhaseLane);
}

}  // namespace
}  // namespace Zorv::Testing
