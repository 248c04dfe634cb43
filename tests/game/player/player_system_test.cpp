// The player system: player and slot queries, the active player, the name registries it
// answers for, and its place in the galaxy.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity.h"
#include "game/player/name_registries.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/hud_player_screens.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Counts the heads-up display's rebuilds.
class CountingPlayerScreens : public IHUDPlayerScreens {
public:
    CountingPlayerScreens() { SetHUDPlayerScreens(this); }
    ~CountingPlayerScreens() { SetHUDPlayerScreens(nullptr); }
    void RebuildPlayerScreens() override { ++rebuilds; }
    int rebuilds = 0;
};

TEST(PlayerSystem, EveryGalaxyHasOneFromItsConstruction) {
    HeadlessGame game;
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
    Entity* b = game.Create("QuestA");
    players.allPlayers.Add(a);
    players.allPlayers.Add(b);
    players.normalPlayers[2] = b;
    EXPECT_EQ(players.GetPlayer(0), a);
    EXPECT_EQ(players.GetPlayer(1), b);
    EXPECT_EQ(players.GetPlayer(2), nullptr);
    EXPECT_EQ(players.GetPlayer(-1), nullptr);

    ReportRecorder reports;
    EXPECT_EQ(players.GetActivePlayer(), nullptr);
    players.SetActivePlayerIndex(2);
    EXPECT_EQ(players.GetActivePlayer(), b);
    players.SetActivePlayerIndex(10);
    EXPECT_EQ(players.GetActivePlayer(), nullptr);
    players.SetActivePlayerIndex(-1);
    EXPECT_EQ(players.GetActivePlayer(), nullptr);
    players.allPlayers.Clear();
    players.normalPlayers[2] = nullptr;
}

TEST(PlayerSystem, SettingTheActivePlayerLogsAndRebuildsTheHUDsPlayerScreens) {
    PlayerSystem players(nullptr);
    ReportRecorder reports;
    players.SetActivePlayerIndex(3);
    EXPECT_EQ(players.GetActivePlayerIndex(), 3);
    CountingPlayerScreens screens;
    players.SetActivePlayerIndex(-1);
    EXPECT_EQ(screens.rebuilds, 1);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"SetActivePlayerIndex:3\n", u"SetActivePlayerIndex:-1\n"}));
}

TEST(PlayerSystem, OccupiedSlotsAreHumanAndAIOnly) {
    PlayerSystem players(nullptr);
    const int statuses[10] = {PlayerSetupSlotStatus::Human,     PlayerSetupSlotStatus::AI,
                              PlayerSetupSlotStatus::Available, PlayerSetupSlotStatus::AvailableForFriend,
                              PlayerSetupSlotStatus::Closed,    PlayerSetupSlotStatus::Human,
                              PlayerSetupSlotStatus::Closed,    PlayerSetupSlotStatus::AI,
                              PlayerSetupSlotStatus::Available, PlayerSetupSlotStatus::Available};
    for (int i = 0; i < 10; ++i) players.playerSetup.slots[i].status = statuses[i];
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

    EXPECT_FALSE(players.IsSlotOccupied(10));
    EXPECT_FALSE(players.IsSlotConnectedHuman(12));
    ReportRecorder reports;
    EXPECT_FALSE(players.IsSlotOccupied(-1));
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
}

TEST(PlayerSystem, AnswersForTheOneCopyOfTheNameRegistries) {
    PlayerSystem players(nullptr);
    const int race = GetRaceNameRegistry().Register(u"IDS_PLAYERSYSTEM_TEST_RACE");
    EXPECT_EQ(players.FindRaceIndex(u"IDS_PLAYERSYSTEM_TEST_RACE"), race);
    EXPECT_EQ(players.FindRaceIndex(u"ids_playersystem_test_race"), -1);
    EXPECT_EQ(players.FindRaceIndex(u""), -1);
    const int faction = GetFactionNameRegistry().Register(u"IDS_PLAYERSYSTEM_TEST_FACTION");
    EXPECT_EQ(players.FindFactionIndex(u"IDS_PLAYERSYSTEM_TEST_FACTION"), faction);
    EXPECT_EQ(std::u16string(players.GetFactionName(faction)), u"IDS_PLAYERSYSTEM_TEST_FACTION");
    ReportRecorder reports;
    EXPECT_EQ(std::u16string(players.GetFactionName(-1)), u"");
    EXPECT_EQ(std::u16string(players.GetFactionName(GetFactionNameRegistry().Size())), u"");
    EXPECT_EQ(reports.CountAsserts(u"factionNameIndex > -1 && factionNameIndex < factions.Size()"), 2);
}

TEST(PlayerSystem, BuildingThePlayersOfAGalaxyWithoutPlayersListsNone) {
    HeadlessGame game;
    PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    players.BuildAllPlayers();
    EXPECT_EQ(players.allPlayers.Size(), 0);
    EXPECT_EQ(players.GetPlayer(0), nullptr);
}

TEST(PlayerSystem, TheSavedRecordIsRefusedUntilReferencesCanBeResolved) {
    PlayerSystem players(nullptr);
    ReportRecorder reports;
    EXPECT_FALSE(ReadRecordFromText(players, "NormalPlayer0 -1\n"));
    EXPECT_EQ(WriteRecordFile(false, [&](Archive& a) {
                  players.WriteContents(a);
                  EXPECT_TRUE(a.HasFailed());
              }).find("NormalPlayer"),
              std::string::npos);
    EXPECT_EQ(reports.Logs().size(), 2u);
}

}  // namespace
}  // namespace Zorv::Testing
