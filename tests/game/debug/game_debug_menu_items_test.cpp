// The game debug menu's action lines: what each does to the players, the game options, the
// camera and its own values, and the refusal of simulation changes in a networked game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/network/network_system.h"
#include "game/core/game.h"
#include "game/core/game_options.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class GameDebugMenuItemsTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
    }
    void TearDown() override {
        game.StopGlobalGame();
        reports.Clear();
    }
    DebugMenuItem2& Item(const Char* text) {
        DebugMenuItem2* item = menu.FindItem(text);
        EXPECT_NE(item, nullptr);
        return *item;
    }
    std::u16string Shown(DebugMenuItem2& item) {
        FixedString<DebugMenuItem2::kTextSize> buffer;
        return item.GetDisplayText(buffer.GetBuffer());
    }
    IPlayer& Player(int index) { return *g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }

    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    RecordingChatWindow chat;
    ReportRecorder reports;
};

// Every occupied slot (here two humans) gets the amount once; the closed slots have no
// player to give to.
TEST_F(GameDebugMenuItemsTest, PlayerItemsGiveToEachOccupiedSlot) {
    PlayerSystem& players = *g_Game->GetPlayerSystem();
    ASSERT_TRUE(players.IsSlotOccupied(0));
    ASSERT_TRUE(players.IsSlotOccupied(1));
    ASSERT_FALSE(players.IsSlotOccupied(2));
    const float credits0 = Player(0).GetResource(Resource::Credits);
    const float credits1 = Player(1).GetResource(Resource::Credits);
    const float metal0 = Player(0).GetResource(Resource::Metal);
    const float crystal1 = Player(1).GetResource(Resource::Crystal);
    Item(u"Give Credits").Activate(true);
    Item(u"Give Resources").Activate(true);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits), credits0 + 1000.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(Resource::Credits), credits1 + 1000.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Metal), metal0 + 1000.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(Resource::Crystal), crystal1 + 1000.0f);
}

TEST_F(GameDebugMenuItemsTest, QuickPlayGivesAMillionOfEachAndSwitchesItsToggles) {
    const float credits = Player(0).GetResource(Resource::Credits);
    const float metal = Player(0).GetResource(Resource::Metal);
    Item(u"Setup Quick Play").Activate(true);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits), credits + 1000000.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Metal), metal + 1000000.0f);
    for (const Char* label :
         {u"Instant Build Times", u"Infinite AntiMatter", u"Instant Ability Cooldowns", u"No Slot Restrictions"}) {
        ASSERT_NE(menu.FindToggle(label), nullptr);
        EXPECT_TRUE(menu.FindToggle(label)->value);
        menu.FindToggle(label)->value = false;
    }
}

// Each speed wraps at both ends and names its new value.
TEST_F(GameDebugMenuItemsTest, SpeedItemsStepWithWrappingAndPostTheNewValue) {
    GameOptions& options = g_Game->GetGalaxy().GetGalaxySetup().gameOptions;
    struct Case {
        const Char* item;
        int32_t* value;
        int32_t from;
        bool forward;
        int32_t to;
        const Char* line;
    };
    const Case cases[] = {
        {u"Change Build Speed", &options.buildSpeed, BuildSpeed::Faster, true, BuildSpeed::Slow,
         u"BuildSpeed changed to Slow"},
        {u"Change Culture Speed", &options.cultureSpeed, CultureSpeed::Slow, false, CultureSpeed::Faster,
         u"CultureSpeed changed to Faster"},
        {u"Change Research Speed", &options.researchSpeed, ResearchSpeed::Normal, true, ResearchSpeed::Fast,
         u"ResearchSpeed changed to Fast"},
        {u"Change Income Rate Speed", &options.incomeSpeed, IncomeSpeed::Fast, false, IncomeSpeed::Normal,
         u"IncomeSpeed changed to Normal"},
        {u"Change Ship Physics Speed", &options.shipPhysicsSpeed, ShipPhysicsSpeed::Normal, true,
         ShipPhysicsSpeed::Fast, u"ShipPhysicsSpeed changed to Fast"},
        {u"Change Fleet Supply Scalar", &options.fleetSupplyScalar, FleetSupplyScalar::Small, false,
         FleetSupplyScalar::Large, u"FleetSupplyScalar changed to Large"},
    };
    for (const Case& c : cases) {
        chat.lines.clear();
        *c.value = c.from;
        Item(c.item).Activate(c.forward);
        EXPECT_EQ(*c.value, c.to) << std::u16string(c.line).size();
        ASSERT_EQ(chat.lines.size(), 1u);
        EXPECT_EQ(chat.lines[0], c.line);
        *c.value = 1;
    }
}

// Lag stays within 0..100000, shown with its name padded to 30; white at 0, red above.
TEST_F(GameDebugMenuItemsTest, LagValuesStayInTheirRangeAndShowInMilliseconds) {
    auto& lag = dynamic_cast<LagTimeDebugMenuItem&>(Item(u"Fake Lag to Server"));
    lag.Activate(false);
    EXPECT_EQ(lag.value, 0);
    EXPECT_EQ(lag.GetColor(), Color(NamedColor::White, 1.0f));
    lag.Activate(true);
    EXPECT_EQ(lag.value, 100);
    EXPECT_EQ(lag.GetColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Shown(lag), u"Fake Lag to Server" + std::u16string(12, u' ') + u" 100 (ms)");
    lag.value = 99950;
    lag.Activate(true);
    EXPECT_EQ(lag.value, 100000);
    auto& cpu = dynamic_cast<LagTimeDebugMenuItem&>(Item(u"Fake Lag of CPU"));
    cpu.Activate(true);
    EXPECT_EQ(cpu.value, 1);
}

// A rate of 0 or below never steps; the rate may be stepped below 0.
TEST_F(GameDebugMenuItemsTest, TheAutomaticSingleStepNeedsARateAboveZero) {
    auto& step = dynamic_cast<AutoSingleStepDebugMenuItem&>(Item(u"AutoSingleStepRate"));
    EXPECT_EQ(Shown(step), u"AutoSingleStepRate" + std::u16string(12, u' ') + u" 0.00");
    const int pending = g_Game->pendingSingleSteps;
    const bool wasPaused = g_Game->localPauseCount > 0;
    step.Update();
    step.Activate(false);
    EXPECT_FLOAT_EQ(step.rate, -0.01f);
    step.Update();
    EXPECT_EQ(g_Game->pendingSingleSteps, pending);
    EXPECT_EQ(g_Game->localPauseCount > 0, wasPaused);
}

TEST_F(GameDebugMenuItemsTest, TheColourIndexWrapsFromNineToZero) {
    PlayerSetup& setup = g_Game->GetPlayerSystem()->GetPlayerSetup();
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    setup.SetSlotColorIndex(active, 9);
    Item(u"Change Color").Activate(true);
    EXPECT_EQ(setup.slots[active].colorIndex, 0);
}

TEST_F(GameDebugMenuItemsTest, TheCameraItemsStoreThePositionAndResetTheAngles) {
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.verticalAngle = 0.5f;
    controller.horizontalAngle = 0.25f;
    Item(u"Reset Angles").Activate(true);
    Item(u"Store Position").Activate(true);
    EXPECT_EQ(controller.verticalAngle, 0.0f);
    EXPECT_EQ(controller.horizontalAngle, 0.0f);
    EXPECT_EQ(controller.storedPosition, g_CameraSystem.GetCamera(0).GetPosition());
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"Camera Angles Reset.", u"Camera Position Stored."}));
}

// "Crash Game" is a line that reports, not a switch that crashes.
TEST_F(GameDebugMenuItemsTest, CrashGameOnlyReports) {
    DebugMenuItem2& crash = Item(u"Crash Game");
    EXPECT_EQ(dynamic_cast<BoolDebugMenuItem*>(&crash), nullptr);
    crash.Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{CrashGameDebugMenuItem::kMessage});
}

// The computer-control switch goes through a command, so it takes effect when the command
// runs in a tick.
TEST_F(GameDebugMenuItemsTest, TheActivePlayersComputerControlSwitchesThroughACommand) {
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    ASSERT_GE(active, 0);
    const bool wasAI = Player(active).IsPlayerAIControlActive();
    Item(u"Change Active Player IsAI").Activate(true);
    game.RunGlobalGameTicks(3);
    EXPECT_NE(Player(active).IsPlayerAIControlActive(), wasAI);
}

// Without a loaded group to count within, the theme and picture indices stay as they are.
TEST_F(GameDebugMenuItemsTest, ThemeAndPictureStayWithoutAGroupToWrapIn) {
    IPlayer& player = Player(g_Game->GetPlayerSystem()->GetActivePlayerIndex());
    player.themeRef.groupName = u"NoSuchGroup";
    player.pictureRef.groupName = u"NoSuchGroup";
    player.themeRef.themeIndex = 3;
    player.pictureRef.pictureIndex = 4;
    Item(u"Change Theme").Activate(true);
    Item(u"Change Picture").Activate(false);
    EXPECT_EQ(player.themeRef.themeIndex, 3);
    EXPECT_EQ(player.pictureRef.pictureIndex, 4);
}

class GameDebugNPCItemsTest : public GameDebugMenuItemsTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
    }
    // A neutral player of the type at the index, owning one new frigate.
    Entity* NeutralShip(int index, int npcType) {
        Entity* player = game.CreateInGlobalGame("HeadlessPlayer");
        Entity* ship = game.CreateInGlobalGame("ShipA");
        if (player == nullptr || ship == nullptr || ship->GetIDamagePtr() == nullptr) return nullptr;
        player->GetIPlayerPtr()->SetIndex(index);
        player->GetIPlayerPtr()->SetNPCType(npcType);
        player->GetIPlayerPtr()->GetEntities().ownedFrigates.PushBack(ship);
        g_Game->GetPlayerSystem()->allPlayers.Add(player);
        neutrals.push_back(player);
        return ship;
    }
    void TearDown() override {
        for (Entity* player : neutrals) {
            player->GetIPlayerPtr()->GetEntities().ownedFrigates.Clear();
            g_Game->GetPlayerSystem()->allPlayers.Remove(player);
        }
        GameDebugMenuItemsTest::TearDown();
    }
    std::vector<Entity*> neutrals;
};

// Only the neutral players of the line's kind lose their ships.
TEST_F(GameDebugNPCItemsTest, KillAllNPCKillsTheShipsOfThatKindOnly) {
    Entity* pirateShip = NeutralShip(10, NPCType::PirateRaider);
    Entity* militiaShip = NeutralShip(11, NPCType::Militia);
    ASSERT_NE(pirateShip, nullptr);
    ASSERT_NE(militiaShip, nullptr);
    Item(u"Kill All NPC Pirates").Activate(true);
    EXPECT_TRUE(pirateShip->GetIDamagePtr()->IsDead);
    EXPECT_FALSE(militiaShip->GetIDamagePtr()->IsDead);
}

// In a networked game the lines that change the simulation post one line and change nothing;
// the active player stays.
TEST_F(GameDebugMenuItemsTest, SimulationChangesAreRefusedInANetworkedGame) {
    FakeNetwork network(*g_Game->networkSystem);
    network.ConnectClient(7, 1);
    ASSERT_TRUE(g_Game->IsNetworked());
    GameOptions& options = g_Game->GetGalaxy().GetGalaxySetup().gameOptions;
    const int32_t speed = options.buildSpeed;
    const float credits = Player(0).GetResource(Resource::Credits);
    for (const Char* text :
         {u"Give Credits", u"Change Build Speed", u"Setup Quick Play", u"Kill", u"Kill All NPC Pirates"}) {
        chat.lines.clear();
        Item(text).Activate(true);
        EXPECT_EQ(chat.lines, std::vector<std::u16string>{kDebugItemRefusedInNetworkedGame});
    }
    EXPECT_EQ(options.buildSpeed, speed);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits), credits);
    chat.lines.clear();
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    Item(u"Change Active Player").Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Sorry, can't change active player in a multiplayer game."});
    EXPECT_EQ(g_Game->GetPlayerSystem()->GetActivePlayerIndex(), active);
    g_Game->networkSystem->GetGameClient().Disconnect();
}

}  // namespace
}  // namespace Zorv::Testing
