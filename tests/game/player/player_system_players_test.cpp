// The player system's questions about its players (NPC players by type, the random militia,
// undefeated players, the index check of the player list) and the work it runs for all of
// them: the economy upkeep, the checksum log and the shut-down.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/file/file.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Places players by hand in the player system's lists, then checks what the system answers about
// them and what it does for all of them in one call. AddPlayer sorts a player by its index into
// the normal slots or the NPC list and also appends it to the common list, which the upkeep and
// the checksum log tests rely on. The test of BuildAllPlayers bypasses AddPlayer, because there
// the system itself has to fill the common list. TearDown empties all three containers again,
// which also works after a shut-down has already done so.
class PlayersTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
    }
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        players.npcPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // The index alone decides the container: 9 goes to normal slot 9, 10 to the NPC list. The type
    // is not checked against it, so a caller has to pass a fitting pair.
    Entity* AddPlayer(int index, int npcType = NPCType::Normal) {
        Entity* entity = game.Create("PlayerA");
        IPlayer* part = entity->GetIPlayerPtr();
        part->SetIndex(index);
        part->SetNPCType(npcType);
        PlayerSystem& players = game.GetPlayerSystem();
        if (index < 10) {
            players.normalPlayers[index] = entity;
        } else {
            players.npcPlayers.PushBack(entity);
        }
        // The place in this list is the order of adding and not the index: a player 10 added
        // second stands at place 1.
        players.allPlayers.Add(entity);
        return entity;
    }
    PlayerSystem& Players() { return game.GetPlayerSystem(); }
};

TEST_F(PlayersTest, NPCPlayersAreFoundByType) {
    for (int i = 0; i < 10; ++i) AddPlayer(i);
    Entity* rebel = AddPlayer(10, NPCType::Rebel);
    Entity* pirate = AddPlayer(11, NPCType::PirateRaider);
    // A second rebel, added later, shows that the first match in the list is returned.
    AddPlayer(12, NPCType::Rebel);
    EXPECT_EQ(Players().GetNPCPlayer(NPCType::Rebel), rebel);
    EXPECT_EQ(Players().GetNPCPlayer(NPCType::PirateRaider), pirate);
    EXPECT_EQ(Players().GetNPCPlayer(NPCType::Militia), nullptr);
    // Without a militia player there is nothing to draw from, and the answer is null.
    EXPECT_EQ(Players().GetRandomMilitiaPlayer(), nullptr);
}

TEST_F(PlayersTest, TheRandomMilitiaComesFromAShuffledCopyDrawnFromTheSimulationStream) {
    // The rebel stands first in the list, so the choice has to pass over players of other types.
    AddPlayer(10, NPCType::Rebel);
    Entity* m1 = AddPlayer(11, NPCType::Militia);
    Entity* m2 = AddPlayer(12, NPCType::Militia);
    AddPlayer(13, NPCType::Militia);
    RandomStream& stream = g_Core->GetRandomStream(0);
    // A copy of the stream's state, whereas the line above only refers to the core's own stream.
    // Assigning the copy back later therefore rewinds the real stream.
    const RandomStream before = stream;
    Entity* chosen = Players().GetRandomMilitiaPlayer();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetIPlayerPtr()->GetNPCType(), NPCType::Militia);
    EXPECT_FALSE(stream == before);
    // The same draws give the same choice, and the list itself keeps its order.
    stream = before;
    EXPECT_EQ(Players().GetRandomMilitiaPlayer(), chosen);
    // Place 0 holds the rebel, so the iterator steps once to reach the first militia player. A
    // shuffle of the list itself could have moved these entries.
    auto it = Players().npcPlayers.Begin();
    ++it;
    EXPECT_EQ(*it, m1);
    ++it;
    EXPECT_EQ(*it, m2);
}

TEST_F(PlayersTest, UndefeatedPlayersExistInOccupiedSlotsAndHaveNotLost) {
    for (int i = 0; i < 4; ++i) AddPlayer(i);
    PlayerSetup& setup = Players().playerSetup;
    setup.slots[0].status = PlayerSetupSlotStatus::Human;
    setup.slots[1].status = PlayerSetupSlotStatus::AI;
    setup.slots[2].status = PlayerSetupSlotStatus::AI;
    // Player 3 exists, but its slot is closed, so it is not counted.
    setup.slots[3].status = PlayerSetupSlotStatus::Closed;
    // An occupied slot without its player does not count either.
    setup.slots[5].status = PlayerSetupSlotStatus::Human;
    // Slots 0, 1 and 2 are occupied and have players; 3 is closed and 5 has no player, which
    // leaves 3.
    EXPECT_EQ(Players().CountUndefeatedPlayers(), 3);
    Players().normalPlayers[2]->GetIPlayerPtr()->SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // Only the lost status takes a player out. Player 1 gets another status and still counts, so
    // the number falls from 3 to 2 and not to 1.
    Players().normalPlayers[1]->GetIPlayerPtr()->SetVictoryStatus(1);
    EXPECT_EQ(Players().CountUndefeatedPlayers(), 2);
}

TEST_F(PlayersTest, APlayerOutOfItsPlaceIsReportedAndListedAllTheSame) {
    Entity* a = game.Create("PlayerA");
    Entity* b = game.Create("PlayerA");
    a->GetIPlayerPtr()->SetIndex(0);
    b->GetIPlayerPtr()->SetIndex(5);
    // Created after the players, so that it records the building of the list alone.
    ReportRecorder reports;
    Players().BuildAllPlayers();
    // The first player has index 0 at place 0, the second index 5 at place 1, which makes exactly
    // one report.
    EXPECT_EQ(reports.CountAsserts(u"player->GetIPlayerPtr()->GetIndex() == playerIndex"), 1);
    // The lookup goes by place in the list: the player that calls itself 5 is found at 1.
    EXPECT_EQ(Players().GetPlayer(1), b);
}

TEST_F(PlayersTest, TheUpkeepPaysEveryPlayersIncome) {
    AddPlayer(0);
    AddPlayer(1);
    IPlayer& p0 = *Players().normalPlayers[0]->GetIPlayerPtr();
    IPlayer& p1 = *Players().normalPlayers[1]->GetIPlayerPtr();
    // The supply limit is derived from research during the update, so the modifier of 50 has to
    // show up as 50 slots.
    p0.GetResearch().current.floatModifiers[ResearchFloatModifierType::ShipMaxSlots] = 50.0f;
    p0.buffCreditsThisMinute = 6.0f;
    // One second more makes 60.5 and completes the minute. The timer then restarts at 0 without
    // carrying the half second over, and the credits collected for that minute are reset.
    p0.minuteTimer = 59.5f;
    ReportRecorder reports;
    Players().Update(1.0f);
    EXPECT_EQ(p0.shipSlots.maxSupplySlots, 50.0f);
    EXPECT_EQ(p0.buffCreditsThisMinute, 0.0f);
    EXPECT_EQ(p0.minuteTimer, 0.0f);
    // The rates are recomputed before they pay; without possessions they pay 0, booked all the same.
    EXPECT_EQ(p1.GetResource(Resource::Credits), 0.0f);
    EXPECT_EQ(p1.GetResourceChangeTotals().totalLost[Resource::Credits], 0.0f);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(PlayersTest, TheChecksumLogHasOneEconomyLinePerPlayer) {
    AddPlayer(0);
    AddPlayer(1);
    const std::u16string path = game.GetFolder().Wide("sync.txt");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    Players().WriteCheckSumLog(file);
    // Closed before the text is read back, so that buffered output has reached the file.
    File::Close(file);
    const std::string text = game.GetFolder().ReadBytes("sync.txt");
    // Searching backwards from position 0 can only match at the very start, so this tests how the
    // log begins.
    EXPECT_EQ(text.rfind("PlayerSystem:0\n", 0), 0u) << text;
    size_t lines = 0;
    // Each search starts one character after the last hit; otherwise the same line would be found
    // for ever.
    for (size_t at = text.find("PlayerEconomy"); at != std::string::npos; at = text.find("PlayerEconomy", at + 1)) ++lines;
    EXPECT_EQ(lines, 2u);
}

TEST_F(PlayersTest, EachEconomyLineIsFollowedByThePlayersComputerPlayerLine) {
    AddPlayer(0);
    IPlayer* pirate = AddPlayer(10, NPCType::PirateRaider)->GetIPlayerPtr();
    // These settings tell the two players' lines apart: the pirate's reads AI-0:1 and NPC[0], the
    // first player's AI-0:0 and NPC[-1].
    pirate->SetUnitAIControlActive(true);
    pirate->GetPlayerAI().averageShipSpeed = 250.0f;
    pirate->GetDiplomacyAI().fosterTargetIndex = 0;
    const std::u16string path = game.GetFolder().Wide("sync.txt");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    Players().WriteCheckSumLog(file);
    File::Close(file);
    const std::string text = game.GetFolder().ReadBytes("sync.txt");
    const PlayerAI& ai = pirate->GetPlayerAI();
    // The checksums are taken from the live objects, so the expected line follows their state. The
    // casts matter because the log prints signed numbers: a checksum with its top bit set appears
    // as negative.
    const std::string pirateLine =
        "PlayerAI: AI-0:1 NPC[0] MM[0] B[" + std::to_string(static_cast<int>(ai.buildAI.GetCheckSum())) + "] P[" +
        std::to_string(static_cast<int>(pirate->GetDiplomacyAI().ComputeCheckSum())) + "] M[" +
        std::to_string(static_cast<int>(ai.minorFactionAbilityAI.GetCheckSum())) + "] ASS[" +
        std::to_string(static_cast<int>(CheckSum::Fletcher32(250.0f))) + "]\n";
    // The character at at - 1 is the line break ending the line before, so the search below starts
    // at at - 2 to find the break in front of that line.
    const size_t at = text.find(pirateLine);
    ASSERT_NE(at, std::string::npos) << text;
    // The line follows the pirate's economy line, after the first player's pair.
    EXPECT_EQ(text.rfind("PlayerEconomy", at), text.rfind('\n', at - 2) + 1);
    // Compared only up to the opening of P, as the first player's later figures are not worked out
    // here. The B figure can be borrowed from the pirate, since neither build AI has been touched.
    EXPECT_NE(text.find("PlayerAI: AI-0:0 NPC[-1] MM[0] B[" + std::to_string(static_cast<int>(ai.buildAI.GetCheckSum())) +
                        "] P["),
              std::string::npos);
    EXPECT_LT(text.find("NPC[-1]"), at);
}

TEST_F(PlayersTest, ShuttingDownReleasesThePlayersAndEmptiesTheLists) {
    AddPlayer(0);
    AddPlayer(10, NPCType::Militia);
    // An active player is chosen first, so that the shut-down has an index to reset to -1.
    Players().SetActivePlayerIndex(0);
    Players().ShutDown();
    EXPECT_EQ(Players().GetActivePlayer(), nullptr);
    EXPECT_EQ(Players().GetActivePlayerIndex(), -1);
    EXPECT_EQ(Players().normalPlayers[0], nullptr);
    EXPECT_EQ(Players().allPlayers.Size(), 0);
    EXPECT_TRUE(Players().npcPlayers.IsEmpty());
    // The entities themselves have left the galaxy too, so pointers returned by AddPlayer must not
    // be used after the shut-down.
    EXPECT_TRUE(game.GetGalaxy().GetEntityListOfType(EntityType::Player).IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
