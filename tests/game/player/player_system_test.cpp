// The player system: player and slot queries, the active player, the name registries it
// answers for, and its place in the galaxy.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/name_registries.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/record_archive.h"
#include "support/recording_player_screens.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(PlayerSystem, EveryGalaxyHasOneFromItsConstruction) {
    HeadlessGame game;
    // The test never creates the player system; the galaxy owns one from construction and the
    // system points back at it. In this fresh state -1 stands for "none" in the active index and
    // in both setup types.
    PlayerSystem* players = game.GetGalaxy().GetPlayerSystem();
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->GetGalaxy(), &game.GetGalaxy());
    EXPECT_EQ(players->GetActivePlayerIndex(), -1);
    EXPECT_EQ(players->GetActivePlayer(), nullptr);
    EXPECT_EQ(players->playerSetup.type, -1);
    EXPECT_EQ(players->startPlayerSetup.type, -1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(players->normalPlayers[i], nullptr);
        EXPECT_EQ(players->triggerBounties[i], 0.0f);
    }
}

TEST(PlayerSystem, PlayersOutsideTheListAreNull) {
    HeadlessGame game;
    game.AddSampleDefinition("QuestA", "Quest.entity");
    game.LoadRegistry();
    PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    EXPECT_EQ(players.GetPlayer(0), nullptr);
    EXPECT_EQ(players.GetPlayer(-1), nullptr);

    // Any entities stand in for players here: the lookup does not look at them.
    Entity* a = game.Create("QuestA");
    // Two separate containers are in play: GetPlayer reads allPlayers by position, while the
    // active player is looked up in normalPlayers by slot. Entity b is put at position 1 of the
    // first and slot 2 of the second, so mixing them up would show.
    Entity* b = game.Create("QuestA");
    players.allPlayers.Add(a);
    players.allPlayers.Add(b);
    players.normalPlayers[2] = b;
    EXPECT_EQ(players.GetPlayer(0), a);
    EXPECT_EQ(players.GetPlayer(1), b);
    // Slot 2 is filled, but allPlayers holds only two entries, so position 2 is already past its
    // end.
    EXPECT_EQ(players.GetPlayer(2), nullptr);
    EXPECT_EQ(players.GetPlayer(-1), nullptr);

    ReportRecorder reports;
    EXPECT_EQ(players.GetActivePlayer(), nullptr);
    // Resolves to normalPlayers[2], which is b, although GetPlayer(2) was null just above.
    players.SetActivePlayerIndex(2);
    EXPECT_EQ(players.GetActivePlayer(), b);
    // One past the last of the ten slots. The index may be set to this, but the lookup must answer
    // null and not read beyond the array.
    players.SetActivePlayerIndex(10);
    EXPECT_EQ(players.GetActivePlayer(), nullptr);
    players.SetActivePlayerIndex(-1);
    EXPECT_EQ(players.GetActivePlayer(), nullptr);
    players.allPlayers.Clear();
    players.normalPlayers[2] = nullptr;
}

// A team's income is the player's own credits income plus that of each player it is friendly
// to; the highest is that of the richest team, and 0 when nobody earns.
TEST(PlayerSystem, TeamIncomeAddsThePlayersFriendsAndTheHighestIsTheRichestTeams) {
    HeadlessGame game;
    PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
    // Declared after the game, so these players are destroyed before the galaxy and its player
    // system are.
    TestPlayers players(game.GetGalaxy(), 3);
    for (int i = 0; i < 3; ++i) system.normalPlayers[i] = &players[i];
    // With every rate still at zero the highest income is 0, which callers have to expect before
    // dividing by it.
    EXPECT_FLOAT_EQ(system.GetHighestTeamIncomeValue(&players[0]), 0.0f);
    const float rates[3] = {10.0f, 20.0f, 40.0f};
    for (int i = 0; i < 3; ++i) players[i].GetRates().planetTaxIncomeRate = rates[i];
    EXPECT_FLOAT_EQ(system.GetTeamIncomeValue(&players[0]), 10.0f) << "alone";
    // Players 0 and 1 keep a peace treaty.
    players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    // The treaty is entered on both sides because each player keeps its own status towards the
    // other, indexed by the other player's slot.
    players[1].GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    // Friendship adds up to the same sum from either side: 10 + 20 = 30 for players 0 and 1.
    // Player 2 has no friend and stays at 40, which beats the pair.
    EXPECT_FLOAT_EQ(system.GetTeamIncomeValue(&players[0]), 30.0f);
    EXPECT_FLOAT_EQ(system.GetTeamIncomeValue(&players[1]), 30.0f);
    EXPECT_FLOAT_EQ(system.GetTeamIncomeValue(&players[2]), 40.0f);
    EXPECT_FLOAT_EQ(system.GetHighestTeamIncomeValue(&players[0]), 40.0f);
    // Now the pair earns 10 + 35 = 45 and overtakes player 2's 40. The question is asked for
    // player 2, who is outside that team, so the highest covers the other teams too.
    players[1].GetRates().planetTaxIncomeRate = 35.0f;
    EXPECT_FLOAT_EQ(system.GetHighestTeamIncomeValue(&players[2]), 45.0f);
    // Required before the test ends: the slots point into the local players, which go first and
    // would leave the galaxy's system with dangling pointers.
    for (Entity*& p : system.normalPlayers) p = nullptr;
}

TEST(PlayerSystem, SettingTheActivePlayerLogsAndRebuildsTheHUDsPlayerScreens) {
    PlayerSystem players(nullptr);
    ReportRecorder reports;
    // No player screens exist at this point; the index is still stored and logged.
    players.SetActivePlayerIndex(3);
    EXPECT_EQ(players.GetActivePlayerIndex(), 3);
    // Created between the two calls, so it sees only the second one and counts a single rebuild.
    // The log holds both calls.
    RecordingPlayerScreens screens;
    players.SetActivePlayerIndex(-1);
    EXPECT_EQ(screens.rebuilds, 1);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"SetActivePlayerIndex:3\n", u"SetActivePlayerIndex:-1\n"}));
}

TEST(PlayerSystem, OccupiedSlotsAreHumanAndAIOnly) {
    PlayerSystem players(nullptr);
    // Slots 0, 1, 5 and 7 are occupied, which gives the count of 4 below. Both kinds of available
    // slot and the closed ones do not count.
    const int statuses[10] = {PlayerSetupSlotStatus::Human,     PlayerSetupSlotStatus::AI,
                              PlayerSetupSlotStatus::Available, PlayerSetupSlotStatus::AvailableForFriend,
                              PlayerSetupSlotStatus::Closed,    PlayerSetupSlotStatus::Human,
                              PlayerSetupSlotStatus::Closed,    PlayerSetupSlotStatus::AI,
                              PlayerSetupSlotStatus::Available, PlayerSetupSlotStatus::Available};
    for (int i = 0; i < 10; ++i) players.playerSetup.slots[i].status = statuses[i];
    // A connected human needs both the human status and a network player. Slot 5 has both, slot 0
    // is human without an identifier set, and slot 7 has an identifier but is an AI, so only slot
    // 5 qualifies.
    players.playerSetup.slots[5].networkPlayerID = 55;
    players.playerSetup.slots[7].networkPlayerID = 77;
    EXPECT_EQ(players.CountOccupiedSlots(), 4);
    for (int i = 0; i < 10; ++i) {
        const bool occupied = statuses[i] == PlayerSetupSlotStatus::Human || statuses[i] == PlayerSetupSlotStatus::AI;
        EXPECT_EQ(players.IsSlotOccupied(i), occupied) << i;
        EXPECT_EQ(players.IsSlotConnectedHuman(i), i == 5) << i;
    }
    // The start setup is another copy; the queries read the game's setup only.
    players.startPlayerSetup.slots[2].status = PlayerSetupSlotStatus::Human;
    EXPECT_FALSE(players.IsSlotOccupied(2));

    // Indices past the ten slots are answered with false, just like an empty slot.
    EXPECT_FALSE(players.IsSlotOccupied(10));
    EXPECT_FALSE(players.IsSlotConnectedHuman(12));
    // Started only here, so the count below belongs to the negative index alone, which is answered
    // with false but also asserts.
    ReportRecorder reports;
    EXPECT_FALSE(players.IsSlotOccupied(-1));
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
}

TEST(PlayerSystem, AnswersForTheOneCopyOfTheNameRegistries) {
    PlayerSystem players(nullptr);
    // The name goes in through the free registry function and is found through a player system
    // that has no galaxy, so the lookup does not depend on one. The long name keeps the entry
    // apart from others in the shared registry.
    const int race = GetRaceNameRegistry().Register(u"IDS_PLAYERSYSTEM_TEST_RACE");
    EXPECT_EQ(players.FindRaceIndex(u"IDS_PLAYERSYSTEM_TEST_RACE"), race);
    // Names are compared with their case, and an unknown or empty name gives -1.
    EXPECT_EQ(players.FindRaceIndex(u"ids_playersystem_test_race"), -1);
    EXPECT_EQ(players.FindRaceIndex(u""), -1);
    const int faction = GetFactionNameRegistry().Register(u"IDS_PLAYERSYSTEM_TEST_FACTION");
    EXPECT_EQ(players.FindFactionIndex(u"IDS_PLAYERSYSTEM_TEST_FACTION"), faction);
    EXPECT_EQ(std::u16string(players.GetFactionName(faction)), u"IDS_PLAYERSYSTEM_TEST_FACTION");
    ReportRecorder reports;
    // The two nearest invalid indices, one below the first and one past the last. Both give an
    // empty string, not null, so the result can be turned into a string, and each asserts once.
    EXPECT_EQ(std::u16string(players.GetFactionName(-1)), u"");
    EXPECT_EQ(std::u16string(players.GetFactionName(GetFactionNameRegistry().Size())), u"");
    EXPECT_EQ(reports.CountAsserts(u"factionNameIndex > -1 && factionNameIndex < factions.Size()"), 2);
}

TEST(PlayerSystem, BuildingThePlayersOfAGalaxyWithoutPlayersListsNone) {
    HeadlessGame game;
    PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    // Nothing was created in this galaxy, so the list stays empty and even position 0 is null.
    players.BuildAllPlayers();
    EXPECT_EQ(players.allPlayers.Size(), 0);
    EXPECT_EQ(players.GetPlayer(0), nullptr);
}

// Reads a player system's record the way a saved game does: the entities are registered
// with their identifiers, the references resolved at the end.
bool ReadSavedPlayers(PlayerSystem& players, const std::string& file, const std::vector<Entity*>& entities) {
    // The record holds identifiers, not pointers, so the map from identifier to entity has to be
    // filled before the contents are read.
    EntityArchive::CreateUIDMap();
    for (Entity* entity : entities) EntityArchive::RegisterEntity(entity, entity->GetEntityID());
    // The result is kept and returned later, so the fixups are resolved after a failed read as
    // well.
    const bool ok = ReadRecordFile(file, [&](Archive& a) { players.ReadContents(a); });
    EntityArchive::ResolveFixups();
    return ok;
}

TEST(PlayerSystem, TheSavedRecordHoldsThePlayersByIdentifier) {
    HeadlessGame game;
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    ReportRecorder reports;
    Entity* p0 = game.Create("PlayerA");
    Entity* p1 = game.Create("PlayerA");
    Entity* npc = game.Create("PlayerA");
    ASSERT_NE(npc, nullptr);
    PlayerSystem& players = game.GetPlayerSystem();
    players.normalPlayers[0] = p0;
    players.normalPlayers[1] = p1;
    // The third player takes no normal slot: it is in the NPC list and in the list of all players,
    // so the record has to restore it in both.
    players.npcPlayers.PushBack(npc);
    for (Entity* p : {p0, p1, npc}) players.allPlayers.Add(p);

    const std::string text = TextOf(players);
    std::string expected = "NormalPlayer0 " + std::to_string(p0->GetEntityID()) + "\nNormalPlayer1 " +
                           std::to_string(p1->GetEntityID()) + "\n";
    // Empty slots are written too, as -1, so the record has ten slot lines however many players
    // there are.
    for (int i = 2; i < 10; ++i) expected += "NormalPlayer" + std::to_string(i) + " -1\n";
    expected += "npcPlayers 1\nid " + std::to_string(npc->GetEntityID()) + "\nallPlayersCount 3\n";
    // The entries of the full list carry 0, 1 and 2, the order in which the three were added.
    for (int i = 0; i < 3; ++i) expected += "Player" + std::to_string(i) + " " + std::to_string(i) + "\n";
    EXPECT_EQ(text, expected);

    // Registered in the reverse of the creation order, so the references can only come out right
    // by identifier, not by position.
    const std::vector<Entity*> entities = {npc, p1, p0};
    PlayerSystem fromText(&game.GetGalaxy());
    ASSERT_TRUE(ReadSavedPlayers(fromText, TextRecordFile(text), entities));
    // The chain goes from text to a system, to binary, to a second system and back to text.
    // Comparing the last text with the first covers both formats in both directions.
    const std::string binary = WriteRecordFile(true, [&](Archive& a) { fromText.WriteContents(a); });
    PlayerSystem fromBinary(&game.GetGalaxy());
    ASSERT_TRUE(ReadSavedPlayers(fromBinary, binary, entities));
    EXPECT_EQ(TextOf(fromBinary), text);
    EXPECT_EQ(fromBinary.normalPlayers[1], p1);
    EXPECT_EQ(fromBinary.normalPlayers[2], nullptr);
    EXPECT_EQ(fromBinary.GetPlayer(2), npc);
    ASSERT_EQ(fromBinary.npcPlayers.Size(), 1);
    EXPECT_EQ(*fromBinary.npcPlayers.Begin(), npc);
    EXPECT_TRUE(reports.IsEmpty());

    // Each of the three systems lists the same entities, so all of them are emptied before they
    // and the game go.
    for (PlayerSystem* p : {&players, &fromText, &fromBinary}) {
        p->allPlayers.Clear();
        p->npcPlayers.Clear();
    }
}

TEST(PlayerSystem, ASavedPlayerCountTheFileCannotHoldFailsTheRead) {
    PlayerSystem players(nullptr);
    // Ten empty slots and no NPC players are valid, so the read gets as far as the last count,
    // which promises 400 million entries with none behind it. The read must fail without adding
    // any entry for that count.
    const std::string binary = WriteRecordFile(true, [](Archive& a) {
        for (int i = 0; i < 10; ++i) a.WriteInt(u"NormalPlayer", -1);
        a.WriteInt(u"npcPlayers", 0);
        a.WriteInt(u"allPlayersCount", 400000000);
    });
    ReportRecorder reports;
    EXPECT_FALSE(ReadSavedPlayers(players, binary, {}));
    EXPECT_EQ(players.allPlayers.Size(), 0);
    EXPECT_FALSE(reports.IsEmpty());
}

TEST(PlayerSystem, BuildingThePlayersListsTheGalaxysPlayersInOrder) {
    HeadlessGame game;
    game.AddTestPlayerDefinition("PlayerA");
    game.AddSampleDefinition("QuestA", "Quest.entity");
    game.LoadRegistry();
    ReportRecorder reports;
    Entity* a = game.Create("PlayerA");
    // An entity that is not a player; the size of 2 below shows that it is left out.
    game.Create("QuestA");
    // Not yet filed by the galaxy: building files it first.
    Entity* b = game.CreateUnprocessed("PlayerA");
    a->GetIPlayerPtr()->SetIndex(0);
    b->GetIPlayerPtr()->SetIndex(1);
    PlayerSystem& players = game.GetPlayerSystem();
    players.BuildAllPlayers();
    ASSERT_EQ(players.allPlayers.Size(), 2);
    EXPECT_EQ(players.GetPlayer(0), a);
    EXPECT_EQ(players.GetPlayer(1), b);
    EXPECT_TRUE(reports.IsEmpty());
    // Building expects an empty list. A second call on the filled one asserts, so clear allPlayers
    // before building again.
    players.BuildAllPlayers();
    EXPECT_EQ(reports.CountAsserts(u"allPlayers.Size() == 0"), 1);
    players.allPlayers.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
