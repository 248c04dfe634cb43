// The faces the simulation declares for what lies above it, in a whole game on the sample
// data: every one is answered once the game runs, and what the simulation tells through them
// reaches the player: a renamed ship that changes hands closes the rename window, a defeated
// computer player's quests end and the player screen's tab follows, its alliances break, the
// defeated local player's action grid is rebuilt, and a player who gathers the diplomatic
// points wins by diplomacy. Not one assertion report on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/network/network_system.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_info.h"
#include "game/ai/quest_manager.h"
#include "game/core/action_grid_validation.h"
#include "game/core/game_event_sink.h"
#include "game/core/hud_chat_window.h"
#include "game/core/hud_player_screens.h"
#include "game/core/local_view_notices.h"
#include "game/core/user_selection_face.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/game_ownership_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/entity_type.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/galaxy/empire_window_refresh.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_market_actions.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/player/game_setup.h"
#include "game/player/player_alliance.h"
#include "game/player/player_entities.h"
#include "game/player/player_ranking.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/main_view_overlay_system.h"
#include "game/render/visibility_system.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/change_name_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/player_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

GameSetup& TheGameSetup() { return *g_Game->GetGameSetup(); }
PlayerSystem& Players() { return *g_Game->GetGalaxy().GetPlayerSystem(); }
IPlayer& PlayerPart(int index) { return *Players().GetPlayer(index)->GetIPlayerPtr(); }

// From the main menu, by clicks, to a game on the four-player random galaxy: the player and
// three computer players.
void StartAFourPlayerGame(WholeGame& whole) {
    whole.Frames(120);
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    SinglePlayerGameLobbyScreen& lobby = *TheGameSetup().singlePlayerLobby;
    PlayerSetup& players = TheGameSetup().playerSetup;
    const int local = players.FindLocalSlotIndex();
    ASSERT_NE(local, -1);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == local || players.slots[i].status == PlayerSetupSlotStatus::Closed) continue;
        PlayerSetupWindow::PlayerWindowGroup& group = lobby.playerSetupWindow.rows[i];
        for (int step = 0; step < PlayerSetupSlotStatus::Count && players.slots[i].status != PlayerSetupSlotStatus::AI;
             ++step) {
            ASSERT_TRUE(whole.Click(group.statusButton)) << "slot " << i;
        }
        ASSERT_EQ(players.slots[i].status, PlayerSetupSlotStatus::AI) << "slot " << i;
    }
    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    ASSERT_TRUE(g_HUD->IsVisible());
}

// The occupied slots besides the local player's, in slot order.
std::vector<int> ComputerPlayers() {
    std::vector<int> computers;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i != Players().GetActivePlayerIndex() && Players().IsSlotOccupied(i)) computers.push_back(i);
    }
    return computers;
}

Entity* FirstOwnedShip(int playerIndex) {
    const PlayerEntities& owned = PlayerPart(playerIndex).GetEntities();
    for (const PlayerEntities::EntityList* list : {&owned.ownedCapitalShips, &owned.ownedFrigates}) {
        for (Entity* ship : *list) {
            if (ship != nullptr) return ship;
        }
    }
    return nullptr;
}

// A quest the sender sends the receiver, aimed at the target player, as a player composes one.
Entity* SendQuest(int sender, int receiver, int target) {
    QuestInfo info;
    info.SenderIndex = sender;
    info.ReceiverIndex = receiver;
    info.TargetIndex = target;
    info.Type = QuestType::KillShips;
    info.KillValue = 5.0f;
    info.Duration = 600.0f;
    QuestManager& quests = PlayerPart(sender).GetDiplomacyAI().questManager;
    Entity* quest = quests.CreateQuest(info);
    if (quest != nullptr) quests.AddSentQuest(quest);
    g_Game->GetGalaxy().ProcessCreatedEntities();
    return quest;
}

void MakePeace(int a, int b) {
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        PlayerAlliance& alliance = PlayerPart(from).GetAlliance();
        if (!alliance.GetAllianceStatus(to, AllianceType::PeaceTreaty).isAllied) {
            alliance.ChangeAlliance(to, AllianceType::PeaceTreaty, true);
        }
    }
}

TEST(GameFacesWholeGameTest, EveryFaceIsAnsweredAndWhatTheSimulationTellsReachesThePlayer) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole));
    whole.ExpectNoFaults("game start");
    Galaxy& galaxy = g_Game->GetGalaxy();
    const int local = Players().GetActivePlayerIndex();
    const std::vector<int> computers = ComputerPlayers();
    ASSERT_EQ(computers.size(), 3u);

    // Every face the simulation reads is answered by the running game.
    EXPECT_NE(GetHUDChatWindow(), nullptr) << "the action grid's rebuild and the chat lines";
    EXPECT_EQ(GetHUDPlayerScreens(), static_cast<IHUDPlayerScreens*>(g_HUD));
    EXPECT_NE(GetLocalViewNotices(), nullptr);
    EXPECT_EQ(GetHUDAreaSource(), static_cast<const IHUDArea*>(g_HUD));
    EXPECT_EQ(GetGameEndNotices(), static_cast<IGameEndNotices*>(g_HUD));
    EXPECT_EQ(GetEmpireWindowRefresh(), static_cast<IEmpireWindowRefresh*>(g_HUD));
    EXPECT_NE(GetUserSelectionFace(), nullptr);
    EXPECT_NE(GetActionGridValidation(), nullptr);
    EXPECT_NE(GetGameEventSink(), nullptr);
    // The market's actions come with the market's own change, merged beside this one.
    EXPECT_NE(GetGalaxyMarketActions(), nullptr) << "the market's actions";
    EXPECT_NE(dynamic_cast<GameOwnershipServices*>(OwnershipServices::Get()), nullptr);
    EXPECT_EQ(GetGamePlayerResearchLookup(), galaxy.GetPlayerResearchLookup());
    EXPECT_NE(galaxy.GetPlayerResearchLookup(), nullptr);
    int buildNumber = -1;
    EXPECT_TRUE(GetTutorialScreenQueries().GetEmpireWindowBuildNumber(buildNumber)) << "the HUD's answers";
    // The diplomacy that the diplomatic victory and the rankings read is the players' own.
    PlayerPart(computers[0]).GetDiplomacyAI().diplomaticPoints = 7.5f;
    EXPECT_EQ(GetDiplomaticVictoryPoints().GetDiplomaticPoints(Players().GetPlayer(computers[0])), 7.5f);
    EXPECT_EQ(GetPlayerRankingDiplomacy().GetDiplomaticPoints(PlayerPart(computers[0])), 7.5f);
    EXPECT_GT(GetDiplomaticVictoryPoints().GetThreshold(4), 0.0f);
    PlayerPart(computers[0]).GetDiplomacyAI().diplomaticPoints = 0.0f;
    // Every buff container knows the parts of its entity.
    int containers = 0;
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type))) {
            const IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
            if (buffs == nullptr) continue;
            ++containers;
            EXPECT_NE(buffs->GetOwnerParts(), nullptr) << "an entity of type " << type;
        }
    }
    EXPECT_GT(containers, 0);

    // The player renames a ship of its own: the rename button opens the window; the ship
    // changing hands closes it.
    Entity* ship = FirstOwnedShip(local);
    ASSERT_NE(ship, nullptr);
    g_Selection.SelectOnly(ship);
    whole.Frames(2);
    ChangeNameWindow& rename = *g_HUD->GetChangeNameWindow();
    ASSERT_TRUE(whole.Click(g_HUD->GetBottomWindow()->renameButton));
    ASSERT_TRUE(rename.IsVisible());
    ASSERT_EQ(rename.GetEntity(), ship);
    EmpireWindow& empire = *g_HUD->GetEmpireWindow();
    empire.isRebuildRequested = empire.isScrollToSubSelectedRequested = false;
    ship->GetIPlayerOwnedPtr()->SetPlayerOwner(computers[0], IPlayerOwned::kReasonOrdinary, false);
    EXPECT_FALSE(rename.IsVisible()) << "the ship is no longer the player's";
    EXPECT_EQ(rename.GetEntity(), nullptr);
    EXPECT_TRUE(empire.isRebuildRequested);
    EXPECT_TRUE(empire.isScrollToSubSelectedRequested);
    EXPECT_TRUE(PlayerPart(computers[0]).GetEntities().ownedCapitalShips.Contains(ship) ||
                PlayerPart(computers[0]).GetEntities().ownedFrigates.Contains(ship))
        << "the new owner books the ship";
    whole.Frames(2);
    whole.ExpectNoFaults("owner change");

    // Quests of a computer player, to it and aimed at it; its tab open on the pact page and a
    // peace treaty with the player.
    const int loser = computers[0], other = computers[1];
    Entity* sentByLoser = SendQuest(loser, local, other);
    Entity* aimedAtLoser = SendQuest(other, local, loser);
    Entity* toLoser = SendQuest(other, loser, local);
    ASSERT_NE(sentByLoser, nullptr);
    ASSERT_NE(aimedAtLoser, nullptr);
    ASSERT_NE(toLoser, nullptr);
    Entity* unrelated = SendQuest(computers[2], local, other);
    ASSERT_NE(unrelated, nullptr);
    MakePeace(local, loser);
    ASSERT_TRUE(PlayerPart(local).GetAlliance().HasAlliance(loser, AllianceType::PeaceTreaty, false));
    g_HUD->ShowPlayerScreen(loser);
    whole.Frames(2);
    PlayerScreen& screen = *g_HUD->GetPlayerScreen();
    PlayerTabContentWindow* tab = screen.FindTab(loser);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(screen.GetTabWindow().GetActiveContentWindow(), tab);
    tab->SetManagingPacts(true);
    whole.Frames(2);
    whole.ExpectNoFaults("quests sent");

    galaxy.GetGalaxySetup().SetPlayerDefeated(galaxy, loser, VictoryType::Military);
    EXPECT_EQ(PlayerPart(loser).GetVictoryStatus(), IPlayer::kVictoryStatusLost);
    EXPECT_TRUE(sentByLoser->GetIQuestPtr()->isDone) << "the defeated player's own quest";
    EXPECT_TRUE(aimedAtLoser->GetIQuestPtr()->isDone) << "a quest aimed at it";
    EXPECT_TRUE(toLoser->GetIQuestPtr()->isDone) << "a quest it received";
    EXPECT_FALSE(unrelated->GetIQuestPtr()->isDone);
    for (Entity* quest : PlayerPart(loser).GetDiplomacyAI().questManager.sentQuests) {
        EXPECT_TRUE(quest->GetIQuestPtr()->isDone) << "no quest of the defeated player stays open";
    }
    EXPECT_FALSE(tab->IsManagingPacts()) << "the active tab shows its player afresh";
    EXPECT_FALSE(PlayerPart(local).GetAlliance().GetAllianceStatus(loser, AllianceType::PeaceTreaty).isAllied);
    EXPECT_FALSE(PlayerPart(loser).GetAlliance().GetAllianceStatus(local, AllianceType::PeaceTreaty).isAllied);
    whole.Frames(5);
    whole.ExpectNoFaults("a computer player's defeat");

    // A computer player that gathers the diplomatic points wins by diplomacy.
    const int diplomat = computers[2];
    ASSERT_NE(g_GameplayConstants, nullptr);
    galaxy.GetGalaxySetup().gameOptions.diplomaticVictoryEnabled = true;
    galaxy.GetGalaxySetup().gameOptions.alliedVictoryEnabled = false;
    galaxy.GetGalaxySetup().gameOptions.areTeamsLocked = false;
    const float goal = GetDiplomaticVictoryPoints().GetThreshold(4);
    ASSERT_GT(goal, 0.0f);
    PlayerPart(diplomat).GetDiplomacyAI().diplomaticPoints = goal;
    whole.Ticks(200);
    EXPECT_EQ(PlayerPart(diplomat).GetVictoryStatus(), IPlayer::kVictoryStatusWon);
    EXPECT_EQ(PlayerPart(diplomat).GetVictoryType(), VictoryType::Diplomatic);
    EXPECT_EQ(PlayerPart(local).GetVictoryStatus(), IPlayer::kVictoryStatusPlaying) << "no allied victory";
    whole.ExpectNoFaults("a diplomatic victory");

    // The local player's defeat rebuilds its action grid: a slot the grid shows is set up
    // again from the selection.
    Entity* own = FirstOwnedShip(local);
    ASSERT_NE(own, nullptr);
    g_Selection.SelectOnly(own);
    whole.Frames(2);
    UserInputGrid& grid = g_HUD->GetBottomWindow()->gridWindow.userInputGrid;
    UserInputGrid::SlotInfo& slot = grid.GetSlot({0, 0});
    slot.button0Action = 9999;
    galaxy.GetGalaxySetup().SetPlayerDefeated(galaxy, local, VictoryType::Military);
    EXPECT_EQ(PlayerPart(local).GetVictoryStatus(), IPlayer::kVictoryStatusLost);
    EXPECT_NE(grid.GetSlot({0, 0}).button0Action, 9999) << "the grid was set up again";
    whole.Frames(5);
    whole.ExpectNoFaults("the local player's defeat");

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
}

// The rename window lets go of an entity that leaves the game, and a selected planet whose
// hangar module goes has its grid and the empire window brought up to date.
TEST(GameFacesWholeGameTest, AReleasedEntityLeavesTheRenameWindowAndTheEmpireWindowFollowsItsPlanet) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole));
    Galaxy& galaxy = g_Game->GetGalaxy();
    const int local = Players().GetActivePlayerIndex();
    ChangeNameWindow& rename = *g_HUD->GetChangeNameWindow();
    EmpireWindow& empire = *g_HUD->GetEmpireWindow();

    // The player renames a ship of its own, and the ship is gone before the name is sent.
    Entity* ship = FirstOwnedShip(local);
    ASSERT_NE(ship, nullptr);
    g_Selection.SelectOnly(ship);
    whole.Frames(2);
    ASSERT_TRUE(whole.Click(g_HUD->GetBottomWindow()->renameButton));
    ASSERT_EQ(rename.GetEntity(), ship);
    galaxy.ReleaseEntity(ship);
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(rename.GetEntity(), nullptr) << "the rename window still names the released ship";
    EXPECT_FALSE(rename.IsVisible());
    whole.Frames(2);
    whole.ExpectNoFaults("a renamed ship released");

    // A hangar module of the player's planet goes while the planet is selected and renamed.
    ASSERT_FALSE(PlayerPart(local).GetEntities().ownedPlanets.IsEmpty());
    Entity* planet = *PlayerPart(local).GetEntities().ownedPlanets.begin();
    PlanetModules& modules = *planet->GetIPlanetPtr()->modules;
    Entity* hangar = nullptr;
    for (float distance : {3000.0f, 3500.0f, 4000.0f, 4500.0f, 5000.0f}) {
        GalaxyPosition at = planet->GetISpatialPtr()->basis.Pos;
        at += Vector3(distance, 0.0f, 0.0f);
        hangar = modules.CreateModule(at, nullptr, EntityDefName(u"ModuleTechHangarDefense"), true, true, false, true,
                                      local, -1);
        if (hangar != nullptr) break;
    }
    ASSERT_NE(hangar, nullptr);
    galaxy.ProcessCreatedEntities();
    ASSERT_NE(hangar->GetISquadOwnerPtr(), nullptr);
    ASSERT_EQ(hangar->GetIChildPtr()->GetParent(), planet);
    g_Selection.SelectOnly(planet);
    whole.Frames(2);
    ASSERT_TRUE(whole.Click(g_HUD->GetBottomWindow()->renameButton));
    ASSERT_EQ(rename.GetEntity(), planet);
    empire.isRebuildRequested = empire.isScrollToSubSelectedRequested = false;
    galaxy.ReleaseEntity(hangar);
    galaxy.ProcessReleasedEntities();
    EXPECT_FALSE(rename.IsVisible()) << "the planet's module went";
    EXPECT_EQ(rename.GetEntity(), nullptr);
    EXPECT_TRUE(empire.isRebuildRequested);
    EXPECT_TRUE(empire.isScrollToSubSelectedRequested);
    whole.Frames(2);
    whole.ExpectNoFaults("a selected planet's hangar released");
}

// The faces the main view reads of the interface and the network system's question about the
// player setup: the planets are all shown behind the front end's screens and not in the game,
// the overlays hide with the HUD (Ctrl+Shift+H), a server migration waits for a machine only
// while it holds a slot, and the shut-down takes the game's answers away again.
TEST(GameFacesWholeGameTest, FrontEndHUDAndPlayerSetupQueriesFollowTheGame) {
    constexpr int kLeftControlKey = 0x1D;
    constexpr int kLeftShiftKey = 0x2A;
    constexpr int kHKey = 0x23;
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(10);
    ASSERT_NE(g_FrontEnd, nullptr);
    ASSERT_TRUE(g_FrontEnd->IsScreenOpenOrPending());
    EXPECT_NE(GetFrontEndScreenQuery(), nullptr);
    EXPECT_TRUE(IsFrontEndScreenShown()) << "the front end shows its main menu";
    EXPECT_FALSE(IsHUDShownForOverlays()) << "the HUD is hidden until a game starts";

    // A second game object made and destroyed leaves the running game's answers alone.
    const IPlayerResearchLookup* research = GetGamePlayerResearchLookup();
    ASSERT_NE(research, nullptr);
    { Game other; }
    EXPECT_TRUE(IsFrontEndScreenShown());
    EXPECT_FALSE(IsHUDShownForOverlays());
    EXPECT_EQ(GetGamePlayerResearchLookup(), research) << "the running game's players still answer";

    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole));
    EXPECT_FALSE(IsFrontEndScreenShown()) << "no front-end screen in the game";
    EXPECT_TRUE(IsHUDShownForOverlays());

    whole.Input().Press(kLeftControlKey);
    whole.Input().Press(kLeftShiftKey);
    whole.Input().Press(kHKey);
    whole.Frame();
    whole.Input().Release(kHKey);
    whole.Input().Release(kLeftShiftKey);
    whole.Input().Release(kLeftControlKey);
    whole.Frames(2);
    ASSERT_FALSE(g_HUD->IsVisible()) << "Ctrl+Shift+H hides the HUD";
    EXPECT_FALSE(IsHUDShownForOverlays());
    g_HUD->SetVisible(true);
    EXPECT_TRUE(IsHUDShownForOverlays());

    // During a migration on the new server a machine is missing only while it holds a slot of
    // the game's players and is not connected.
    NetworkSystem& network = *g_Game->GetNetworkSystem();
    const std::vector<int> computers = ComputerPlayers();
    ASSERT_FALSE(computers.empty());
    PlayerSetupSlot& slot = Players().GetPlayerSetup().slots[computers[0]];
    const NetworkPlayerID savedID = slot.networkPlayerID;
    constexpr NetworkPlayerID kSeated = 7001;
    constexpr NetworkPlayerID kUnseated = 7002;
    slot.networkPlayerID = kSeated;
    GameServerMigration& migration = network.GetMigration();
    const GameServerMigration savedMigration = migration;
    migration.isMigrationInProgress = true;
    migration.isNewServer = true;
    EXPECT_TRUE(network.IsMigratingPlayerMissing(kSeated));
    EXPECT_FALSE(network.IsMigratingPlayerMissing(kUnseated));
    migration = savedMigration;
    slot.networkPlayerID = savedID;
    whole.Frames(2);
    whole.ExpectNoFaults("the game");

    whole.Shutdown();
    EXPECT_EQ(GetFrontEndScreenQuery(), nullptr) << "no answer outlives the game's shut-down";
    EXPECT_EQ(GetHUDShownQuery(), nullptr);
    whole.ExpectNoFaults("shut-down");
}

}  // namespace
}  // namespace Zorv::Testing
