// The diplomacy records a player keeps of the others: their saved form and checksum, the
// quest modifiers' decay, the relationship sum and level, and the quest changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/checksum.h"
#include "engine/string/string_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/player/player_constants.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Info = PlayerDiplomacyAI::PlayerInfo;

// Three players share one definition, and the tests mostly look at what player 0 records about
// player 1. The numbers in the definition are round so that the expected sums, bounds and levels
// can be worked out by hand.
class PlayerDiplomacyRecords : public testing::Test {
protected:
    void SetUp() override {
        def.maxRelationship = 50.0f;
        def.rejectMissionsMin = -12.0f;
        // The thresholds become 0, 10, 20 and so on, so a level's number is the tens digit of the
        // relationship up to the last level.
        for (int i = 0; i < RelationshipLevel::Count; ++i) def.flavorTextLevel[i] = 10.0f * static_cast<float>(i);
        for (int i = 0; i < 3; ++i) {
            // The definition is handed over by address, so it has to live as long as the tests use
            // the players; being a fixture member, it does.
            players[i].GetDiplomacyAI().SetDefinition(&def);
            players[i].GetDiplomacyAI().SetPlayerCount(3);
        }
    }
    PlayerDiplomacyAI& Diplomacy() { return players[0].GetDiplomacyAI(); }

    HeadlessGame game;
    // The players are built from the game's galaxy, so this member must stay declared after the
    // game: members are constructed in declaration order and destroyed in reverse.
    TestPlayers players{game.GetGalaxy(), 3};
    PlayerDiplomacyAIDef def;
};

// The fields get values unlike their defaults, so one skipped by the reader or writer would show.
// The fractions are exact in binary and short enough for six decimals, so the text form loses
// nothing.
Info FilledRecord() {
    Info info;
    info.lastOfferTime = 12.5f;
    for (int k = 0; k < RelationshipModType::Count; ++k) info.relationshipMods[k] = static_cast<float>(k) - 3.25f;
    info.missionRejectCount = 4;
    info.missionOfferDelayCount = 2;
    info.pactCount = 3;
    info.highestAlliance = 1;
    info.diplomaticModifierActionsMod = -1.5f;
    info.questMods = {Info::QuestMod(2.0f, 0.5f), Info::QuestMod(0.75f, 0.125f)};
    info.questModTotal = 2.75f;
    info.failedQuestModTotal = -6.0f;
    info.oldRelationship = 9.0f;
    info.empireDistance = 5;
    info.diplomaticPointsRate = 0.25f;
    return info;
}

// The record passes through two generations, first to second to third. The third starts with a
// quest modifier of its own, so a reader that appended to the list would end with three entries
// instead of two.
TEST_F(PlayerDiplomacyRecords, ARecordRoundTripsWithAnEqualChecksum) {
    Info first = FilledRecord();
    Info second;
    Info third;
    third.questMods = {Info::QuestMod(9.0f, 9.0f)};  // reading empties the list first
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    ASSERT_EQ(third.questMods.size(), 2u);
    EXPECT_EQ(third.ComputeCheckSum(), first.ComputeCheckSum());
    const std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    EXPECT_NE(text.find("RelationshipModCount 14"), std::string::npos);
    EXPECT_NE(text.find("questModCount 2"), std::string::npos);
}

// Integer fields enter the sum as they are, which is why one more step of empireDistance raises it
// by exactly 1. A field left out of the sum, such as the points rate, can differ between two
// records without their checksums showing it.
TEST_F(PlayerDiplomacyRecords, TheChecksumLeavesOutThePointsRate) {
    Info info = FilledRecord();
    const uint32_t sum = info.ComputeCheckSum();
    info.diplomaticPointsRate = 99.0f;
    EXPECT_EQ(info.ComputeCheckSum(), sum);
    info.empireDistance += 1;
    EXPECT_EQ(info.ComputeCheckSum(), sum + 1u);
    // The nineteen floats are the fourteen relationship modifiers plus lastOfferTime,
    // diplomaticModifierActionsMod, questModTotal, failedQuestModTotal and oldRelationship. The -1
    // of highestAlliance wraps in unsigned arithmetic, hence the subtraction. An empty quest list
    // adds nothing.
    Info empty;
    // Nineteen zero floats, the counts 0 and highestAlliance -1.
    EXPECT_EQ(empty.ComputeCheckSum(), 19u * CheckSum::Fletcher32(0.0f) - 1u);
}

TEST_F(PlayerDiplomacyRecords, AModifierCountOtherThanFourteenKeepsTheFirstFourteen) {
    std::string text = game.RecordText([&](Archive& a) { Info().WriteContents(a); });
    const std::string from = "RelationshipModCount 14\n";
    const size_t at = text.find(from);
    // The test must stop here if the line is not found, since replacing at npos throws.
    ASSERT_NE(at, std::string::npos);
    // The extra value goes in front of the fourteen written zeros, so the list holds 7 and then
    // zeros. Keeping the first fourteen drops the last zero and leaves a 0 at index 13.
    text.replace(at, from.size(), "RelationshipModCount 15\nRelationshipMod 7.000000\n");
    Info read;
    // The recorder has to exist before the read, so that the count mismatch is caught and can be
    // counted.
    ReportRecorder reports;
    game.ReadRecord("TXT\n" + text, [&](Archive& a) { read.ReadContents(a); });
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    EXPECT_FLOAT_EQ(read.relationshipMods[13], 0.0f);
    EXPECT_EQ(read.highestAlliance, -1);
}

TEST_F(PlayerDiplomacyRecords, QuestModifiersDecayAndSpentOnesGo) {
    Info info;
    info.questMods = {Info::QuestMod(2.0f, 1.0f), Info::QuestMod(5.0f, 0.5f), Info::QuestMod(0.5f, 1.0f)};
    info.UpdateQuestMods(2.0f);
    ASSERT_EQ(info.questMods.size(), 1u);
    EXPECT_FLOAT_EQ(info.questMods[0].ModifierAmount, 4.0f);
    EXPECT_FLOAT_EQ(info.questModTotal, 4.0f);
    // A step of no time changes no amount. The total is still 4 and not 8, so it is formed anew
    // from the list on each update instead of being added to.
    info.UpdateQuestMods(0.0f);
    EXPECT_FLOAT_EQ(info.questModTotal, 4.0f);
}

// The base is 40 + 30 = 70, cut to the maximum of 50, and the envoy's 20 comes on top for 70. With
// the computer bonus of 40 the sum would be 110, which is held at 100, twice the maximum.
TEST_F(PlayerDiplomacyRecords, TheRelationshipCapsTheBaseButNotTheBonus) {
    Info& info = *Diplomacy().GetPlayerInfo(1);
    info.relationshipMods[RelationshipModType::Aggressiveness] = 40.0f;
    info.relationshipMods[RelationshipModType::MilitaryActions] = 30.0f;
    info.relationshipMods[RelationshipModType::EnvoyBonus] = 20.0f;
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationship(1, false), 70.0f);
    info.relationshipMods[RelationshipModType::AIBonus] = 40.0f;
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationship(1, false), 100.0f);
    // Entry 0 is Aggressiveness, so the base is now -80 + 30 = -50. The second argument of
    // GetRelationship decides whether a negative result is passed on; with false it is raised to
    // 0.
    info.relationshipMods.begin()[0] = -80.0f;
    info.relationshipMods[RelationshipModType::EnvoyBonus] = 0.0f;
    info.relationshipMods[RelationshipModType::AIBonus] = 0.0f;
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationship(1, false), 0.0f);
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationship(1, true), -50.0f);
    // A modifier type of -1 reads as 0 instead of indexing the list.
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, -1), 0.0f);
    // Outside the records nothing is held.
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationship(7, true), 0.0f);
    EXPECT_EQ(Diplomacy().GetPlayerInfo(-1), nullptr);
}

// The research bonus adds the other player's RelationshipBonus and one's own
// SelfRelationshipBonus, 3 + 1.5 = 4.5. It comes from both players' research at the time of
// reading, with no value stored in the record by the test.
TEST_F(PlayerDiplomacyRecords, ResearchAndPeaceChangeTheirModifiers) {
    Info& info = *Diplomacy().GetPlayerInfo(1);
    info.relationshipMods[RelationshipModType::AdjacentTerritory] = -5.0f;
    players[1].GetResearch().current.floatModifiers[ResearchFloatModifierType::RelationshipBonus] = 3.0f;
    players[0].GetResearch().current.floatModifiers[ResearchFloatModifierType::SelfRelationshipBonus] = 1.5f;
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, RelationshipModType::ResearchBonus), 4.5f);
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, RelationshipModType::AdjacentTerritory), -5.0f);
    // Both players' records of the treaty are set, as each keeps its own status towards the other.
    // The penalty of -5 for adjacent territory then reads as 0, although the test has not touched
    // the stored value.
    players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    players[1].GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, RelationshipModType::AdjacentTerritory), 0.0f);
}

// A stored -8 reads as -8 / 4 = -2 once the penalty is lifted. Likings and 0 pass unchanged, so
// the research softens a dislike without weakening a good opinion.
TEST_F(PlayerDiplomacyRecords, LiftedRacialPenaltyCountsAQuarterOfADislike) {
    Info& info = *Diplomacy().GetPlayerInfo(1);
    // This is a reference into player 1's research, so assigning to it below switches the modifier
    // itself.
    auto& lifted = players[1].GetResearch().current.boolModifiers[ResearchBoolModifierType::RemoveRacialRelationPenalty];
    struct Case {
        float stored;
        bool lifted;
        float read;
    };
    for (const Case& c : {Case{-8.0f, false, -8.0f}, Case{-8.0f, true, -2.0f}, Case{6.0f, true, 6.0f}, Case{0.0f, true, 0.0f}}) {
        info.relationshipMods[RelationshipModType::RaceRelations] = c.stored;
        lifted = c.lifted;
        EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, RelationshipModType::RaceRelations), c.read)
            << c.stored << (c.lifted ? " lifted" : "");
    }
    // Only the other player's research lifts it.
    lifted = false;
    players[0].GetResearch().current.boolModifiers[ResearchBoolModifierType::RemoveRacialRelationPenalty] = true;
    info.relationshipMods[RelationshipModType::RaceRelations] = -8.0f;
    // The other modifiers are 0 here, so the whole signed relationship equals the unreduced racial
    // modifier.
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationship(1, true), -8.0f);
}

// Both the lock and the peace treaty are needed. Then the reading of DiplomaticActions ignores its
// stored -30 and returns whatever brings the base to the maximum.
TEST_F(PlayerDiplomacyRecords, LockedTeammatesStandAtTheMaximumBeforeEnvoyAndComputerBonuses) {
    Info& info = *Diplomacy().GetPlayerInfo(1);
    info.relationshipMods[RelationshipModType::Aggressiveness] = -7.0f;
    info.relationshipMods[RelationshipModType::MilitaryActions] = 12.0f;
    info.relationshipMods[RelationshipModType::DiplomaticActions] = -30.0f;
    info.relationshipMods[RelationshipModType::EnvoyBonus] = 4.0f;
    info.relationshipMods[RelationshipModType::AIBonus] = 3.0f;
    auto peace = [&](bool on) {
        players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = on;
        players[1].GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = on;
    };
    // A reference to the game's own option, so that each case can switch it in place.
    bool& locked = game.GetGalaxy().GetPlayerSystem()->economyOptions.areTeamsLocked;
    struct Case {
        bool locked;
        bool peace;
        float diplomaticActions;
    };
    // Locked teammates: 50 less the other base modifiers (-7 + 12) leaves 45.
    for (const Case& c : {Case{false, true, -30.0f}, Case{true, false, -30.0f}, Case{true, true, 45.0f}}) {
        // The last case leaves the lock and the treaty on, and the expectations after the loop
        // depend on that; a new case must go before it.
        locked = c.locked;
        peace(c.peace);
        EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, RelationshipModType::DiplomaticActions), c.diplomaticActions)
            << c.locked << c.peace;
    }
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationship(1, false), 57.0f);  // 50, then the envoy's 4 and the computer's 3
    // Other modifiers above the maximum leave the gap at 0, never below.
    info.relationshipMods[RelationshipModType::MilitaryActions] = 70.0f;
    // The other base modifiers are now -7 + 70 = 63, so the gap would be 50 - 63 = -13 and is held
    // at 0. The bound applies to the filler alone: MilitaryActions still reads as its full 70.
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, RelationshipModType::DiplomaticActions), 0.0f);
    EXPECT_FLOAT_EQ(Diplomacy().GetRelationshipMod(1, RelationshipModType::MilitaryActions), 70.0f);
    locked = false;
}

// The level is the highest one whose threshold is reached, and reaching it exactly is enough: 10
// is level 1 while 9.99 is level 0. Values under the first threshold stay at level 0 and values
// over the last stay at level 9.
TEST_F(PlayerDiplomacyRecords, LevelsFollowTheThresholds) {
    struct Case {
        float relationship;
        int level;
    };
    for (const Case& c : {Case{-5.0f, 0}, Case{0.0f, 0}, Case{9.99f, 0}, Case{10.0f, 1}, Case{55.0f, 5}, Case{1000.0f, 9}}) {
        EXPECT_EQ(PlayerDiplomacyAI::GetRelationshipLevel(def, c.relationship), c.level) << c.relationship;
    }
}

// Each level's text is the string table's entry of its identifier; without a started string
// system the identifier itself.
TEST_F(PlayerDiplomacyRecords, EachLevelHasItsOwnText) {
    struct Case {
        float relationship;
        const char16_t* id;
    };
    // With thresholds ten apart, these relationships fall in levels 0, 1, 5 and 9, so both ends of
    // the table are covered.
    const Case cases[] = {{-5.0f, u"IDS_RELATIONSHIPINFOCARD_HATEFUL"},
                          {10.0f, u"IDS_RELATIONSHIPINFOCARD_ABYSMAL"},
                          {55.0f, u"IDS_RELATIONSHIPINFOCARD_PEACEFUL"},
                          {1000.0f, u"IDS_RELATIONSHIPINFOCARD_DEVOTED"}};
    StringSystem* strings = g_StringSystem;
    // The global is put back after the loop. The checks between are EXPECTs, which carry on after
    // a failure; an ASSERT would return early and leave the pointer null for whatever runs next.
    g_StringSystem = nullptr;
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(PlayerDiplomacyAI::GetRelationshipLevelText(def, c.relationship)), c.id) << c.relationship;
    }
    g_StringSystem = strings;
    EXPECT_EQ(std::u16string(PlayerDiplomacyAI::GetRelationshipLevelStringId(3)), u"IDS_RELATIONSHIPINFOCARD_NEUTRAL");
    EXPECT_EQ(std::u16string(PlayerDiplomacyAI::GetRelationshipLevelStringId(10)), u"") << "no level 10";
}

// With "maxRelationship" 50 the colours run over 0..100 in quarters of 25: red, yellow,
// green (0, 0.5, 0), aquamarine (0.5, 1, 0.83), then white, each quarter a straight blend.
TEST_F(PlayerDiplomacyRecords, TheRelationshipColourBlendsRedYellowGreenAquamarineAndWhite) {
    struct Case {
        float relationship;
        float r, g, b;
    };
    // The cases are the five fixed colours and the midpoint between each neighbouring pair. At
    // 62.5, halfway from green to aquamarine, green's channel is (0.5 + 1) / 2 = 0.75 and blue's
    // is 0.83 / 2 = 0.415.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.0f},      {12.5f, 1.0f, 0.5f, 0.0f},     {25.0f, 1.0f, 1.0f, 0.0f},
        {37.5f, 0.5f, 0.75f, 0.0f},    {50.0f, 0.0f, 0.5f, 0.0f},     {62.5f, 0.25f, 0.75f, 0.415f},
        {75.0f, 0.5f, 1.0f, 0.83f},    {87.5f, 0.75f, 1.0f, 0.915f},  {100.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const Color colour = PlayerDiplomacyAI::GetRelationshipColor(def, c.relationship);
        // The blended channels are compared with a small tolerance because values such as 0.83
        // have no exact float. Alpha is not blended and must be exactly 1.
        EXPECT_NEAR(colour.r, c.r, 1e-5f) << c.relationship;
        EXPECT_NEAR(colour.g, c.g, 1e-5f) << c.relationship;
        EXPECT_NEAR(colour.b, c.b, 1e-5f) << c.relationship;
        EXPECT_EQ(colour.a, 1.0f) << c.relationship;
    }
}

// Rejections add up and are held between rejectMissionsMin, here -12, and 0. So -5 - 10 = -15
// becomes -12, and -12 + 20 = 8 becomes 0: making amends cannot turn into a bonus.
TEST_F(PlayerDiplomacyRecords, QuestChangesStayWithinTheRejectionBounds) {
    Info& info = *Diplomacy().GetPlayerInfo(1);
    float& rejections = info.relationshipMods[RelationshipModType::MissionRejections];
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::MissionRejected, -5.0f);
    EXPECT_FLOAT_EQ(rejections, -5.0f);
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::MissionRejected, -10.0f);
    EXPECT_FLOAT_EQ(rejections, -12.0f);
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::MissionRejected, 20.0f);
    EXPECT_FLOAT_EQ(rejections, 0.0f);
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::MissionRejected, -3.0f);
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::ClearMissionRejections, 0.0f);
    EXPECT_FLOAT_EQ(rejections, 0.0f);
    info.questModTotal = 2.0f;
    info.failedQuestModTotal = -7.0f;
    // The refresh takes its value from the two totals in the record, 2 - 7 = -5, and not from the
    // amount passed, which is 0.
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::RefreshMissions, 0.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[RelationshipModType::Missions], -5.0f);
    // A planet's envoy bonus changes are booked as they come, without a bound of their own.
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::EnvoyBonus, 80.0f);
    // The 80 already exceeds maxRelationship. If it were cut to 50 when booked, taking 30 away
    // would leave 20 instead of the expected 50, so the envoy's later withdrawals would no longer
    // match what was given.
    Diplomacy().ChangeRelationship(1, RelationshipChangeType::EnvoyBonus, -30.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[RelationshipModType::EnvoyBonus], 50.0f);
    // Towards itself or outside the records nothing changes.
    Diplomacy().ChangeRelationship(0, RelationshipChangeType::MissionRejected, -3.0f);
    // Player 0 does hold a record at its own index, so this checks that the change was refused and
    // not merely that no record was found.
    EXPECT_FLOAT_EQ(Diplomacy().GetPlayerInfo(0)->relationshipMods[RelationshipModType::MissionRejections], 0.0f);
    Diplomacy().ChangeRelationship(5, RelationshipChangeType::MissionRejected, -3.0f);
    ReportRecorder reports;
    // The change type 18 ends in an assert, and the recorder made just before counts it once.
    Diplomacy().ChangeRelationship(1, 18, 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
