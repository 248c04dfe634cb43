// The messages a player of the sample game reads, raised in a running game: each text with
// every value in place (the names the player knows things by, numbers as the text asks) and
// the entity it shows. The game is started through the front end by clicks, and not one
// assertion may be reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/player/game_setup.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_entities.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/session/game.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/recording_game_events.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

// From the main menu by clicks: the single-player tab, the four-player scenario, a computer
// player in every other open slot, and the lobby's start.
void StartAGameByClicks(WholeGame& whole) {
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    SinglePlayerGameLobbyScreen& lobby = *g_Game->GetGameSetup()->singlePlayerLobby;
    PlayerSetup& players = g_Game->GetGameSetup()->playerSetup;
    const int local = players.FindLocalSlotIndex();
    ASSERT_NE(local, -1);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == local || players.slots[i].status == PlayerSetupSlotStatus::Closed) continue;
        for (int step = 0; step < PlayerSetupSlotStatus::Count && players.slots[i].status != PlayerSetupSlotStatus::AI;
             ++step) {
            ASSERT_TRUE(whole.Click(lobby.playerSetupWindow.rows[i].statusButton));
        }
        ASSERT_EQ(players.slots[i].status, PlayerSetupSlotStatus::AI);
    }
    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
}

std::u16string Text(const Char* id) {
    return g_StringSystem != nullptr ? std::u16string(g_StringSystem->GetString(id)) : std::u16string();
}

std::u16string Decimal(long long value) {
    Char buffer[32];
    StringLibrary::Format({buffer, 32}, u"%lld", value);
    return buffer;
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(GameEventTextsTest, EachMessageReadsWithItsValuesInPlace) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole));
    whole.Ticks(10);
    whole.ExpectNoFaults("game start");

    PlayerSystem& players = *g_Game->GetGalaxy().GetPlayerSystem();
    const int localIndex = players.GetActivePlayerIndex();
    IPlayer& local = *players.GetPlayer(localIndex)->GetIPlayerPtr();
    Entity* home = local.GetEntities().homePlanet;
    ASSERT_NE(home, nullptr);
    const std::u16string homeName = GetEntityDisplayName(home);
    // The planet's own name, never its definition's.
    ASSERT_FALSE(homeName.empty());
    EXPECT_NE(homeName, std::u16string(home->GetDef()->name.GetName()));

    // The new game greeted the player at the home planet, in the game's own list of events.
    const GameEvent* greeting = nullptr;
    for (const auto& category : g_Game->GetGameEventSystem()->categories) {
        for (const GameEvent& e : category.gameEvents) {
            if (e.id == FindGameEventId(u"GameStart")) greeting = &e;
        }
    }
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(std::u16string(greeting->contextString.CStr()), u"The game has begun.");
    EXPECT_EQ(std::u16string(greeting->detailsText.CStr()), u"Your empire starts at " + homeName + u".");
    EXPECT_EQ(greeting->focusEntity, home);

    struct Expected {
        const Char* event;
        std::u16string text;
        Entity* focus;
    };
    std::vector<Expected> expected;
    RecordingGameEvents events;

    // The home planet taken again, and an upgrade of it completed.
    local.GetEntities().SetHomePlanet(home, true);
    expected.push_back({u"PlayerCapitalPlanetChanged", u"Home planet changed: " + homeName + u".", nullptr});
    home->GetIPlanetPtr()->planetUpgrade->GetPath(PlanetUpgradePathType::Population).OnStageCompleted();
    expected.push_back({u"PlanetUpgradeComplete", u"Planet upgrade complete: " + homeName + u".", home});

    // A ship of the player's scuttled and spared: its name and the count-down's seconds.
    Entity* ship = nullptr;
    for (Entity* e : g_Game->GetGalaxy().GetEntityListOfType(EntityType::Frigate)) {
        if (ship == nullptr && IPlayerOwned::GetEntityPlayerOwnerIndex(e) == localIndex) ship = e;
    }
    ASSERT_NE(ship, nullptr);
    IScuttle& scuttle = *ship->GetIScuttlePtr();
    const long long seconds = std::llround(static_cast<double>(scuttle.GetScuttleTimeInfo().totalTime));
    const std::u16string shipName = scuttle.GetScuttleName();
    ASSERT_FALSE(shipName.empty());
    scuttle.ToggleScuttle();
    scuttle.ToggleScuttle();
    expected.push_back({u"ScuttleShipStarted", u"Scuttling " + shipName + u" in " + Decimal(seconds) + u" seconds.",
                        nullptr});
    expected.push_back({u"ScuttleShipStopped", u"Scuttle ship stopped: " + shipName + u".", nullptr});

    // Research that waits for laboratories names how many more and of which kind.
    // Research whose tier asks two laboratories more than the player has names how many and
    // of which kind.
    for (Entity* e : local.GetResearch().researchSubjects) {
        IResearchSubject* subject = e->GetIResearchSubjectPtr();
        if (subject == nullptr || subject->GetUpgradeStatus(false, false, UISimulationContext::UI) !=
                                      IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED) {
            continue;
        }
        const int field = subject->GetDefinition()->m_ResearchField;
        const FixedVector<int, 2> roles = GetLabModuleTypesForResearchField(field);
        if (roles.Size() != 1) continue;
        const auto& byRole = local.GetPlayerDef()->entities.planetModuleInfo.modulesByRoleType[roles[0]];
        ASSERT_FALSE(byRole.IsEmpty());
        ASSERT_FALSE(GetEntityDefDisplayName(byRole[0]).empty());
        int& needed = local.GetResearch().tierLabCounts[subject->GetDefinition()->m_Tier];
        const int saved = needed;
        needed = local.GetResearch().GetFieldInfo(field).builtAndQueuedModuleCount + 2;
        EXPECT_EQ(subject->GetUpgradeStatus(true, false, UISimulationContext::UI),
                  IResearchSubject::UpgradeStatus::NeedMoreLabModules);
        needed = saved;
        expected.push_back({u"ResearchNeedMoreLabModules",
                            u"Research needs 2 more " + GetEntityDefDisplayName(byRole[0]) + u".", nullptr});
        break;
    }
    EXPECT_EQ(expected.back().event, std::u16string(u"ResearchNeedMoreLabModules")) << "no research waits for labs";

    // A computer player's offer of a truce: who offers and what, by its display name.
    IPlayer* other = nullptr;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount && other == nullptr; ++i) {
        Entity* entity = i != localIndex ? players.GetPlayer(i) : nullptr;
        if (entity != nullptr) other = entity->GetIPlayerPtr();
    }
    ASSERT_NE(other, nullptr);
    other->GetAlliance().ChangeAlliance(localIndex, AllianceType::CeaseFire, true);
    expected.push_back({u"AllianceCeaseFireOffered",
                        other->name.CStr() + std::u16string(u" offers you an alliance: ") +
                            Text(AllianceType::GetStringID(AllianceType::CeaseFire)) + u".",
                        nullptr});
    other->GetAlliance().ChangeAlliance(localIndex, AllianceType::CeaseFire, false);

    ASSERT_EQ(events.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const RecordingGameEvents::Event& read = events.events[i];
        EXPECT_EQ(read.name, expected[i].event);
        EXPECT_EQ(read.text, expected[i].text) << Narrow(read.name);
        EXPECT_EQ(read.text.find(u'%'), std::u16string::npos) << Narrow(read.text);
        if (expected[i].focus != nullptr) {
            EXPECT_EQ(read.focusEntity, expected[i].focus) << Narrow(read.name);
        }
    }
    whole.ExpectNoFaults("messages");
    whole.Frames(5);
    whole.ExpectNoFaults("after the messages");
}

}  // namespace
}  // namespace Zorv::Testing
