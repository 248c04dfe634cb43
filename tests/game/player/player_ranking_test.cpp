// The players' rankings: numbers by value with shared places and no gaps, the group values
// from the detail numbers, the number text, and the players that take part.
#include <gtest/gtest.h>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_ranking.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using PRT = PlayerRankingType;

// Ten players exist, but only the first four have open slots, so a test starts with four ranked
// players and can close a slot to get fewer.
class PlayerRankingTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        // The definition has to be added before the registry is loaded, since Create looks it up
        // by name.
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 10; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            // Each player is entered both in the table by index and in the list of all players;
            // TearDown empties both.
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = i < 4 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::Closed;
        }
        // Drops what loading and creating reported, so that the check in TearDown covers the test
        // body alone.
        reports.Clear();
    }
    void TearDown() override {
        EXPECT_TRUE(reports.IsEmpty());
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // Returns a reference into the player's own ranking, so tests can plant values and numbers as
    // well as read them.
    PlayerRanking::PlayerRankingInfo& Info(int player, int type) {
        return game.GetPlayerSystem().normalPlayers[player]->GetIPlayerPtr()->GetRanking().rankingInfo[type];
    }
    ReportRecorder reports;
};

TEST_F(PlayerRankingTest, EqualValuesShareANumberAndTheNumbersHaveNoGaps) {
    PlayerRankings rankings(game.GetPlayerSystem());
    EXPECT_EQ(rankings.GetPlayers().Size(), 4);
    const float values[] = {50.0f, 80.0f, 80.0f, 20.0f};
    for (int i = 0; i < 4; ++i) Info(i, PRT::Culture).value = values[i];
    // Works on the values planted above. Update is not called here, as it would work the values
    // out afresh from the players' state.
    rankings.AssignNumbers(PRT::Culture);
    // The two 80s share place 1, 50 follows as 2 rather than 3, and 20 gets 3. The lowest number,
    // 3, is stored with every ranked player, the leaders included.
    const int numbers[] = {2, 1, 1, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Info(i, PRT::Culture).number, numbers[i]) << i;
        EXPECT_EQ(Info(i, PRT::Culture).lowestNumber, 3) << i;
    }
    // Players of closed slots are not ranked.
    EXPECT_EQ(Info(4, PRT::Culture).number, 0);
}

TEST_F(PlayerRankingTest, WhenEveryoneIsEqualTheNumberTextIsTheInvalidText) {
    PlayerRankings rankings(game.GetPlayerSystem());
    // The fresh players own nothing that sets them apart, so each type ends with everyone in place
    // 1 and a lowest number of 1.
    rankings.Update();
    FixedString<64> text;
    for (int i = 0; i < 4; ++i) {
        for (int type = 0; type < PRT::Count; ++type) {
            EXPECT_EQ(Info(i, type).number, 1);
            EXPECT_EQ(Info(i, type).lowestNumber, 1);
        }
    }
    // A lowest number of 1 means that nobody is ahead of anybody, so the text is the invalid
    // string instead of "1".
    game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetRanking().GetNumberText(text, PRT::Fleet);
    EXPECT_EQ(std::u16string(text.CStr()), std::u16string(g_StringSystem->GetString(u"IDSPlayerRankingNumberInvalid")));
    // TearDown accepts no reports, so those made up to here are dropped.
    reports.Clear();
    // With a lowest number of 3 the place does mean something, and the number itself is printed.
    Info(0, PRT::Fleet).lowestNumber = 3;
    Info(0, PRT::Fleet).number = 2;
    game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetRanking().GetNumberText(text, PRT::Fleet);
    EXPECT_EQ(std::u16string(text.CStr()), u"2");
}

TEST_F(PlayerRankingTest, TheNumberColourRunsFromTheFullToTheEmptyHullColour) {
    HUDColor colors;
    colors.minHull = Color{0.0f, 0.0f, 0.0f, 1.0f};
    colors.middleHull = Color{0.5f, 0.5f, 0.0f, 1.0f};
    colors.maxHull = Color{0.0f, 1.0f, 0.0f, 1.0f};
    colors.subValue = Color{0.2f, 0.2f, 0.2f, 0.8f};
    HUDColor* previous = g_HUDColor;
    // The global points at a local from here on and must be put back before the test returns.
    g_HUDColor = &colors;
    PlayerRanking& ranking = game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetRanking();
    ranking.rankingInfo[PRT::Fleet].lowestNumber = 5;
    // The expected colours follow the share (5 - number) / 4: place 3 gives 0.5, the middle colour
    // itself, and place 4 gives 0.25, half way between minHull and middleHull, hence 0.25 in the
    // first two components.
    const struct {
        int number;
        Color expected;
    } cases[] = {
        {1, Color{0.0f, 1.0f, 0.0f, 0.5f}},    // first place: the full hull
        {3, Color{0.5f, 0.5f, 0.0f, 0.5f}},    // half way: the middle colour
        {4, Color{0.25f, 0.25f, 0.0f, 0.5f}},  // a quarter: half way to the empty hull
        {5, Color{0.0f, 0.0f, 0.0f, 0.5f}},    // last place
    };
    for (const auto& c : cases) {
        ranking.rankingInfo[PRT::Fleet].number = c.number;
        EXPECT_EQ(ranking.GetNumberColor(PRT::Fleet, 0.5f), c.expected) << c.number;
    }
    // Everyone first: the plain sub-value colour.
    ranking.rankingInfo[PRT::Fleet].lowestNumber = 1;
    ranking.rankingInfo[PRT::Fleet].number = 1;
    // The argument scales the colour's own fourth component instead of replacing it: 0.8 * 0.5 =
    // 0.4. With a lowest number of 1 there are no steps between first and last to take a share of.
    EXPECT_EQ(ranking.GetNumberColor(PRT::Fleet, 0.5f), (Color{0.2f, 0.2f, 0.2f, 0.4f}));
    g_HUDColor = previous;
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PlayerRankingTest, AGroupValueCountsThePlacesBehindEachDetail) {
    // Three ranked players; player 0 first in Fleet, second in TacticalModule, third in
    // CapitalShip.
    game.GetPlayerSystem().playerSetup.slots[3].status = PlayerSetupSlotStatus::Closed;
    IPlayer& p0 = *game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr();
    IPlayer& p1 = *game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr();
    IPlayer& p2 = *game.GetPlayerSystem().normalPlayers[2]->GetIPlayerPtr();
    // The supply used by frigates decides the Fleet places here: 30, 20 and 10 give places 1, 2
    // and 3.
    p0.shipSlots.supplySlotsUsedByFrigates = 30.0f;
    p1.shipSlots.supplySlotsUsedByFrigates = 20.0f;
    p2.shipSlots.supplySlotsUsedByFrigates = 10.0f;
    // Only the number of entries matters, so null pointers will do: one for player 0 and two for
    // player 1 put player 0 second in TacticalModule.
    p0.GetEntities().ownedStarBases.PushBack(nullptr);
    p1.GetEntities().ownedStarBases.PushBack(nullptr);
    p1.GetEntities().ownedStarBases.PushBack(nullptr);
    PlayerRankings rankings(game.GetPlayerSystem());
    rankings.Update();
    // The null entries are removed as soon as Update has counted them, so nothing later comes
    // across them.
    p0.GetEntities().ownedStarBases.Clear();
    p1.GetEntities().ownedStarBases.Clear();
    EXPECT_EQ(Info(0, PRT::Fleet).number, 1);
    EXPECT_EQ(Info(0, PRT::TacticalModule).number, 2);
    EXPECT_EQ(Info(0, PRT::CapitalShip).number, 1);  // nobody has capital ships: all first
    // This is 2 + 1 + 2 = 5. The 3 is the number of ranked players, not the lowest number of the
    // detail: in CapitalShip all share place 1 and the lowest number is 1, yet the term is still 3
    // - 1.
    EXPECT_EQ(Info(0, PRT::Military).value, (3.0f - 1) + (3.0f - 2) + (3.0f - 1));
    // No research subjects: no division by zero.
    EXPECT_EQ(Info(0, PRT::Research).value, 0.0f);
}

TEST_F(PlayerRankingTest, TheDiplomacyTermsAreTheOtherPlayersRelationshipsAndTheOwnPoints) {
    PlayerDiplomacyAIDef def;
    def.maxRelationship = 100.0f;
    // How much each player likes player 0, by the index of the one who likes. Entry 0 is unused,
    // as a player holds no relationship with itself here.
    const float liking[] = {0.0f, 10.0f, 25.0f, 40.0f};
    for (int i = 0; i < 4; ++i) {
        PlayerDiplomacyAI& diplomacy = game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr()->GetDiplomacyAI();
        diplomacy.SetDefinition(&def);
        // The player count is set before GetPlayerInfo(0) is asked for below, so that there is an
        // entry to write to.
        diplomacy.SetPlayerCount(4);
        game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr()->GetAlliance().SetPlayerCount(4);
        if (i > 0) diplomacy.GetPlayerInfo(0)->relationshipMods[RelationshipModType::FactionRelations] = liking[i];
    }
    // A player who has lost counts for no one.
    game.GetPlayerSystem().normalPlayers[3]->GetIPlayerPtr()->SetVictoryStatus(IPlayer::kVictoryStatusLost);
    game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetDiplomacyAI().diplomaticPoints = 12.0f;
    PlayerRankings rankings(game.GetPlayerSystem());
    rankings.Update();
    // Players 1 and 2 add 10 + 25. The 40 of player 3 is left out because that player has lost.
    EXPECT_FLOAT_EQ(Info(0, PRT::Relationship).value, 35.0f);
    EXPECT_EQ(Info(0, PRT::Relationship).number, 1);
    EXPECT_FLOAT_EQ(Info(0, PRT::DiplomaticPoints).value, 12.0f);
    // The definition is a local of this test, so every player must let go of it before it is
    // destroyed.
    for (int i = 0; i < 4; ++i) {
        game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr()->GetDiplomacyAI().SetDefinition(nullptr);
    }
}

// Counted details: thirty per starbase in the tactical ranking, one per planet owned, and no
// research share without research subjects (nor for a player who lost).
TEST_F(PlayerRankingTest, StarBasesWeighThirtyPlanetsCountOneAndNoSubjectsMeansNoResearch) {
    // These entities live on the stack, and the players' lists only point at them, which is why
    // the lists are cleared at the end.
    Entity starBases[3];
    Entity planets[2];
    PlayerEntities& first = game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetEntities();
    PlayerEntities& second = game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr()->GetEntities();
    first.ownedStarBases.PushBack(&starBases[0]);
    first.ownedStarBases.PushBack(&starBases[1]);
    second.ownedStarBases.PushBack(&starBases[2]);
    second.ownedPlanets.PushBack(&planets[0]);
    second.ownedPlanets.PushBack(&planets[1]);
    game.GetPlayerSystem().normalPlayers[2]->GetIPlayerPtr()->SetVictoryStatus(IPlayer::kVictoryStatusLost);
    PlayerRankings rankings(game.GetPlayerSystem());
    EXPECT_EQ(rankings.GetPlayers().Size(), 4) << "a player who lost is still ranked";
    rankings.Update();
    // Two starbases give 2 * 30 = 60 and one gives 30.
    EXPECT_FLOAT_EQ(Info(0, PRT::TacticalModule).value, 60.0f);
    EXPECT_FLOAT_EQ(Info(1, PRT::TacticalModule).value, 30.0f);
    EXPECT_EQ(Info(0, PRT::TacticalModule).number, 1);
    EXPECT_EQ(Info(1, PRT::TacticalModule).number, 2);
    // Player 2, who has lost, and player 3 both have the value 0 and share place 3, which is
    // therefore also the lowest number.
    EXPECT_EQ(Info(2, PRT::TacticalModule).number, 3);
    EXPECT_EQ(Info(3, PRT::TacticalModule).lowestNumber, 3);
    EXPECT_FLOAT_EQ(Info(1, PRT::PlanetsOwned).value, 2.0f);
    EXPECT_FLOAT_EQ(Info(0, PRT::PlanetsOwned).value, 0.0f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Info(i, PRT::Research).value, 0.0f) << i;
    game.GetPlayerSystem().normalPlayers[2]->GetIPlayerPtr()->SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
    first.ownedStarBases.Clear();
    second.ownedStarBases.Clear();
    second.ownedPlanets.Clear();
}

// Needs no game: the groups and the string IDs are answered by static functions from the type
// number alone.
TEST(PlayerRankingTypeTest, GroupsNameTheirDetailsInOrderAndOtherTypesHaveNone) {
    PRT::SubTypes subTypes;
    PRT::GetSubTypes(PRT::Diplomacy, subTypes);
    ASSERT_EQ(subTypes.Size(), 3);
    EXPECT_EQ(subTypes[0], PRT::DiplomaticPoints);
    EXPECT_EQ(subTypes[1], PRT::Relationship);
    EXPECT_EQ(subTypes[2], PRT::EnvoyBonuses);
    ReportRecorder reports;
    // Fleet is a detail, not a group. The call asserts and leaves the list empty, dropping the
    // three entries still in it from Diplomacy.
    PRT::GetSubTypes(PRT::Fleet, subTypes);
    EXPECT_EQ(subTypes.Size(), 0);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(std::u16string(PRT::GetStringID(PRT::EnvoyBonuses)), u"IDSPlayerRankingNameEnvoyBonuses");
    // A number that has no name yields null, so callers have to check before using the text.
    EXPECT_EQ(PRT::GetStringID(16), nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
