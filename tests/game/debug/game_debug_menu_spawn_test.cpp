// The pages that build their lines on opening: the spawn pages, the random events and the
// planet decoration pages, with the lines they post when their target is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_spawn.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/entity.h"
#include "game/galaxy/random_event_defs.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::vector<std::u16string> Lines(DebugMenuPage& page) {
    std::vector<std::u16string> lines;
    for (DebugMenuItem2* item : page.items) {
        FixedString<DebugMenuItem2::kTextSize> buffer;
        lines.emplace_back(item->GetDisplayText(buffer.GetBuffer()));
    }
    return lines;
}

const Char* PlayerName(int index) { return g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr()->name.CStr(); }

class GameDebugMenuSpawnTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
    }
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        game.StopGlobalGame();
        reports.Clear();
    }

    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    RecordingChatWindow chat;
    ReportRecorder reports;
};

// The active player, a random player and each occupied slot by its player's name.
TEST_F(GameDebugMenuSpawnTest, TwoOccupiedSlotsGiveFourSpawnLines) {
    menu.spawnEntity.Activate(true);
    const std::vector<std::u16string> lines = Lines(menu.spawnEntity);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], u"Active Player");
    EXPECT_EQ(lines[1], u"Random Player");
    EXPECT_EQ(lines[2], std::u16string(PlayerName(0)));
    EXPECT_EQ(lines[3], std::u16string(PlayerName(1)));
    // Opening again rebuilds.
    menu.spawnEntity.Activate(true);
    EXPECT_EQ(Lines(menu.spawnEntity).size(), 4u);
    // A player's page: the three ship kinds, the cannon shell and all ships.
    auto* page = dynamic_cast<SpawnEntitySelectEntityTypePage*>(menu.spawnEntity.items[2]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Lines(*page),
              (std::vector<std::u16string>{u"Titan", u"CapitalShip", u"Frigate", u"Cannon Shell", u"Spawn All Ships"}));
    FixedString<256> title;
    EXPECT_EQ(std::u16string(page->GetTitle(title.GetBuffer())),
              std::u16string(PlayerName(0)) + u" - Select Entity Type");
}

// A random player is drawn among the occupied slots only.
TEST_F(GameDebugMenuSpawnTest, ARandomPlayerIsAlwaysAnOccupiedSlot) {
    const SpawnPlayerSelector random{SpawnPlayerSelector::Random, -1};
    for (int i = 0; i < 50; ++i) {
        const int index = random.ChoosePlayerIndex();
        EXPECT_TRUE(index == 0 || index == 1) << index;
    }
    EXPECT_EQ((SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 7}.ChoosePlayerIndex()), 7);
    FixedString<256> text;
    EXPECT_EQ(std::u16string(SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 7}.GetText(text.GetBuffer())),
              u"Unknown Player");
}

// Each spawn without its target posts its line and creates nothing.
TEST_F(GameDebugMenuSpawnTest, SpawnsWithoutTheirTargetPostTheirLine) {
    const int before = game.GetGalaxy().GetEntityListOfType(EntityType::CannonShell).Size();
    SpawnCannonShellDebugMenuItem shell;
    shell.Activate(true);
    SpawnShipDebugMenuItem titan(SpawnPlayerSelector{}, SpawnShipDebugMenuItem::Titan, EntityDefName(u"AnyTitan"));
    titan.Activate(true);
    SpawnShipDebugMenuItem frigate(SpawnPlayerSelector{}, SpawnShipDebugMenuItem::Frigate, EntityDefName(u"AnyFrigate"));
    frigate.Activate(true);
    SpawnAllShipsDebugMenuItem all(SpawnPlayerSelector{});
    all.Activate(true);
    SetPlanetAsteroidsItem asteroids(u"Belt");
    asteroids.Activate(true);
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{
                              u"Failed to spawn cannon shell.", u"Need orbit body selected to spawn Titan.",
                              u"Need orbit body selected to spawn Frigate.",
                              u"Need orbit body selected to spawn all ships.", u"No planet selected."}));
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::CannonShell).Size(), before);
}

// A race of both lists stands once on a race page.
TEST_F(GameDebugMenuSpawnTest, ARaceInBothListsIsListedOnce) {
    SpawnShipSelectPlayerRacePage page(&menu, SpawnPlayerSelector{}, SpawnShipDebugMenuItem::Frigate);
    EntitySystem* saved = g_Game->entitySystem;
    g_Game->entitySystem = &game.GetRegistry();
    page.Activate(true);
    g_Game->entitySystem = saved;
    const std::vector<std::u16string> lines = Lines(page);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"HeadlessPlayer"), 1);
    EXPECT_EQ(lines.size(), 1u);
}

// Timer events only, each once however often the page opens.
TEST_F(GameDebugMenuSpawnTest, RandomEventsAreListedOnce) {
    RandomEventDefs defs;
    defs.randomEventDefs.resize(3);
    defs.randomEventDefs[0].nameID = u"IDS_EVENT_A";
    defs.randomEventDefs[1].nameID = u"IDS_EVENT_B";
    defs.randomEventDefs[1].spawnRequirement = RandomEventSpawnRequirementType::TriggerCultureFlip;
    defs.randomEventDefs[2].nameID = u"IDS_EVENT_C";
    RandomEventDefs* saved = GetRandomEventDefs();
    SetRandomEventDefs(&defs);
    menu.spawnRandomEvent.Activate(true);
    menu.spawnRandomEvent.Activate(true);
    SetRandomEventDefs(saved);
    const std::vector<std::u16string> lines = Lines(menu.spawnRandomEvent);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(dynamic_cast<SpawnRandomEvent*>(menu.spawnRandomEvent.items[0])->eventDef, &defs.randomEventDefs[0]);
    EXPECT_EQ(dynamic_cast<SpawnRandomEvent*>(menu.spawnRandomEvent.items[1])->eventDef, &defs.randomEventDefs[2]);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
