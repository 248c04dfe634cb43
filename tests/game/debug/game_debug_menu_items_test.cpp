// The game debug menu's action lines: what each does to the players, the game options, the
// camera and its own values, and the refusal of simulation changes in a networked game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/network/network_system.h"
#include "engine/platform/store_user_statistics.h"
#include "game/ai/quest_manager.h"
#include "game/session/game_loading_system.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/session/game.h"
#include "game/core/game_options.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/entity/entity.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/interfaces/spatial.h"
#include "game/userinput/selection.h"
#include "engine/debug/debug_menu.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/types/orders/player_def.h"
#include "game/core/simulation_debug_values.h"
#include "game/player/player_orbit_body_info.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/recording_store_statistics.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Activates lines of the game debug menu in a headless game of two players and reads back the
// players, planets, ships, options and chat lines they affect. Item finds a line by its label, and
// the argument of Activate gives the direction of the step. The derived fixtures replace SetUp
// instead of extending it, because their definitions must be added before LoadRegistry, and their
// TearDown undoes their own additions around the base one. Selection, mesh mock and some toggles
// are reached through globals, so the tests reset them.
class GameDebugMenuItemsTest : public testing::Test {
protected:
    // Definitions first, then the registry, then the game, then its players: each step uses what
    // the one before it made. A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
    }
    void TearDown() override {
        // The game stops while the menu, the overlay and the recorders are still alive, since
        // members are destroyed only after TearDown.
        game.StopGlobalGame();
        reports.Clear();
    }
    // Searches the fixture's own menu, which is a different object from TheGame()->debugMenu.
    DebugMenuItem2& Item(const Char* text) {
        DebugMenuItem2* item = menu.FindItem(text);
        EXPECT_NE(item, nullptr);
        return *item;
    }
    // Gives the text as displayed, copied out of the buffer before it goes away. The buffer has
    // the size that the menu items themselves name.
    std::u16string Shown(DebugMenuItem2& item) {
        FixedString<DebugMenuItem2::kTextSize> buffer;
        return item.GetDisplayText(buffer.GetBuffer());
    }
    // The pointers are followed unchecked, so the index must be that of a slot with a player in
    // it.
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
    // The test depends on this layout: two slots with players, and at least one without that the
    // items have to pass over.
    ASSERT_TRUE(players.IsSlotOccupied(0));
    ASSERT_TRUE(players.IsSlotOccupied(1));
    ASSERT_FALSE(players.IsSlotOccupied(2));
    const float credits0 = Player(0).GetResource(Resource::Credits);
    const float credits1 = Player(1).GetResource(Resource::Credits);
    const float metal0 = Player(0).GetResource(Resource::Metal);
    const float crystal1 = Player(1).GetResource(Resource::Crystal);
    Item(u"Give Credits").Activate(true);
    Item(u"Give Resources").Activate(true);
    // Checked after both items have run, so it also shows that "Give Resources" adds no credits.
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits), credits0 + 1000.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(Resource::Credits), credits1 + 1000.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Metal), metal0 + 1000.0f);
    // Metal is checked for one player and crystal for the other, which covers both resources and
    // both slots.
    EXPECT_FLOAT_EQ(Player(1).GetResource(Resource::Crystal), crystal1 + 1000.0f);
}

TEST_F(GameDebugMenuItemsTest, QuickPlayGivesAMillionOfEachAndSwitchesItsToggles) {
    const float credits = Player(0).GetResource(Resource::Credits);
    const float metal = Player(0).GetResource(Resource::Metal);
    Item(u"Setup Quick Play").Activate(true);
    // The gift is added to what the player already has, so the starting amounts are read first.
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits), credits + 1000000.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Metal), metal + 1000000.0f);
    for (const Char* label :
         {u"Instant Build Times", u"Infinite AntiMatter", u"Instant Ability Cooldowns", u"No Slot Restrictions"}) {
        // FindToggle gives null for a label it does not know, and the ASSERT stops the test before
        // the value is read.
        ASSERT_NE(menu.FindToggle(label), nullptr);
        EXPECT_TRUE(menu.FindToggle(label)->value);
        menu.FindToggle(label)->value = false;
    }
}

// Each speed wraps at both ends and names its new value.
TEST_F(GameDebugMenuItemsTest, SpeedItemsStepWithWrappingAndPostTheNewValue) {
    // A reference to the running game's options, so the pointers in the table below see what the
    // items change.
    GameOptions& options = g_Game->GetGalaxy().GetGalaxySetup().gameOptions;
    struct Case {
        const Char* item;
        // Points at the option this item steps, so one loop body can serve all six options.
        int32_t* value;
        int32_t from;
        bool forward;
        int32_t to;
        const Char* line;
    };
    // Build, culture and fleet supply cross an end: Faster forward gives Slow, Slow back gives
    // Faster, Small back gives Large. The other three move to a neighbouring value.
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
        // Has to be an ASSERT, because the next check reads the first line by index.
        ASSERT_EQ(chat.lines.size(), 1u);
        EXPECT_EQ(chat.lines[0], c.line);
        *c.value = 1;
    }
}

// Lag stays within 0..100000, shown with its name padded to 30; white at 0, red above.
TEST_F(GameDebugMenuItemsTest, LagValuesStayInTheirRangeAndShowInMilliseconds) {
    auto& lag = dynamic_cast<LagTimeDebugMenuItem&>(Item(u"Fake Lag to Server"));
    // A step back from 0 would give a negative lag, so the value is held at 0.
    lag.Activate(false);
    EXPECT_EQ(lag.value, 0);
    EXPECT_EQ(lag.GetColor(), Color(NamedColor::White, 1.0f));
    lag.Activate(true);
    EXPECT_EQ(lag.value, 100);
    EXPECT_EQ(lag.GetColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The name has 18 characters, so 12 spaces fill the column of 30.
    EXPECT_EQ(Shown(lag), u"Fake Lag to Server" + std::u16string(12, u' ') + u" 100 (ms)");
    // One step more would be 99950 + 100 = 100050, which is cut to the upper limit.
    lag.value = 99950;
    lag.Activate(true);
    EXPECT_EQ(lag.value, 100000);
    // The same item class with another step: the processor's lag grows by 1 where the server's
    // grows by 100.
    auto& cpu = dynamic_cast<LagTimeDebugMenuItem&>(Item(u"Fake Lag of CPU"));
    cpu.Activate(true);
    EXPECT_EQ(cpu.value, 1);
}

// A rate of 0 or below never steps; the rate may be stepped below 0.
TEST_F(GameDebugMenuItemsTest, TheAutomaticSingleStepNeedsARateAboveZero) {
    auto& step = dynamic_cast<AutoSingleStepDebugMenuItem&>(Item(u"AutoSingleStepRate"));
    EXPECT_EQ(Shown(step), u"AutoSingleStepRate" + std::u16string(12, u' ') + u" 0.00");
    // Both the queued steps and the pause state are noted, because an automatic step would show in
    // them.
    const int pending = TheGame()->pendingSingleSteps;
    const bool wasPaused = TheGame()->localPauseCount > 0;
    // The first Update runs at a rate of 0 and the next one at -0.01, so both sides of "not above
    // zero" are tried.
    step.Update();
    step.Activate(false);
    EXPECT_FLOAT_EQ(step.rate, -0.01f);
    step.Update();
    EXPECT_EQ(TheGame()->pendingSingleSteps, pending);
    EXPECT_EQ(TheGame()->localPauseCount > 0, wasPaused);
}

TEST_F(GameDebugMenuItemsTest, TheColourIndexWrapsFromNineToZero) {
    PlayerSetup& setup = g_Game->GetPlayerSystem()->GetPlayerSetup();
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    // 9 is the last colour index, so one step forward has to give 0 and not 10.
    setup.SetSlotColorIndex(active, 9);
    Item(u"Change Color").Activate(true);
    EXPECT_EQ(setup.slots[active].colorIndex, 0);
}

TEST_F(GameDebugMenuItemsTest, TheCameraItemsStoreThePositionAndResetTheAngles) {
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    // Both angles start away from zero, or the reset would have nothing to show.
    controller.verticalAngle = 0.5f;
    controller.horizontalAngle = 0.25f;
    Item(u"Reset Angles").Activate(true);
    Item(u"Store Position").Activate(true);
    EXPECT_EQ(controller.verticalAngle, 0.0f);
    EXPECT_EQ(controller.horizontalAngle, 0.0f);
    EXPECT_EQ(controller.storedPosition, g_CameraSystem.GetCamera(0).GetPosition());
    // One line from each item, in the order they were activated.
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"Camera Angles Reset.", u"Camera Position Stored."}));
}

// "Crash Game" is a switch of the Root page, read at the start of each game update: switched
// on, the next update switches it off again and says the game does not crash on request, and
// the game goes on.
TEST_F(GameDebugMenuItemsTest, CrashGameIsASwitchThatTheNextUpdateTurnsBackOffWithoutACrash) {
    // This line belongs to the fixture's menu, which the game's update does not read, so flipping
    // it shows the switch alone.
    DebugMenuItem2& crash = Item(u"Crash Game");
    auto* toggle = dynamic_cast<BoolDebugMenuItem*>(&crash);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->value);
    crash.Activate(false);
    EXPECT_TRUE(toggle->value) << "a switch flips whatever the increment";
    EXPECT_TRUE(chat.lines.empty()) << "choosing it says nothing yet";

    // The update reads the game's own menu, so the request has to be made on this toggle.
    BoolDebugMenuItem* own = TheGame()->debugMenu->FindToggle(u"Crash Game");
    ASSERT_NE(own, nullptr);
    own->Activate(true);
    ASSERT_TRUE(own->value);
    TheGame()->Update();
    EXPECT_FALSE(own->value);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{Game::kCrashGameRefused});
    // The switch is off by now, so a second update must not post the refusal again.
    TheGame()->Update();
    EXPECT_EQ(chat.lines.size(), 1u) << "once per request";
}

// The computer-control switch goes through a command, so it takes effect when the command
// runs in a tick.
TEST_F(GameDebugMenuItemsTest, TheActivePlayersComputerControlSwitchesThroughACommand) {
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    // Checked before the index is used to fetch a player.
    ASSERT_GE(active, 0);
    const bool wasAI = Player(active).IsPlayerAIControlActive();
    Item(u"Change Active Player IsAI").Activate(true);
    // The command is only queued by the line; running ticks lets it execute before the state is
    // read.
    game.RunGlobalGameTicks(3);
    EXPECT_NE(Player(active).IsPlayerAIControlActive(), wasAI);
}

// Without a loaded group to count within, the theme and picture indices stay as they are.
TEST_F(GameDebugMenuItemsTest, ThemeAndPictureStayWithoutAGroupToWrapIn) {
    IPlayer& player = Player(g_Game->GetPlayerSystem()->GetActivePlayerIndex());
    // A name that matches no group leaves no count to wrap the index in.
    player.themeRef.groupName = u"NoSuchGroup";
    player.pictureRef.groupName = u"NoSuchGroup";
    player.themeRef.themeIndex = 3;
    player.pictureRef.pictureIndex = 4;
    // One line steps forward and the other back, so neither direction may move an index.
    Item(u"Change Theme").Activate(true);
    Item(u"Change Picture").Activate(false);
    EXPECT_EQ(player.themeRef.themeIndex, 3);
    EXPECT_EQ(player.pictureRef.pictureIndex, 4);
}

// Adds a frigate and a planet definition, and lets a test place neutral players in the game by
// hand. Those players are remembered so that TearDown can take them out again.
class GameDebugNPCItemsTest : public GameDebugMenuItemsTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
    }
    // A neutral player of the type at the index, owning one new frigate.
    Entity* NeutralShip(int index, int npcType) {
        Entity* player = game.CreateInGlobalGame("HeadlessPlayer");
        Entity* ship = game.CreateInGlobalGame("ShipA");
        // Null tells the test that something could not be created or that the ship has no damage
        // part; the tests assert on it.
        if (player == nullptr || ship == nullptr || ship->GetIDamagePtr() == nullptr) return nullptr;
        player->GetIPlayerPtr()->SetIndex(index);
        player->GetIPlayerPtr()->SetNPCType(npcType);
        // The ship is entered only in the player's list of frigates; no owner is set on the ship
        // itself.
        player->GetIPlayerPtr()->GetEntities().ownedFrigates.PushBack(ship);
        // The player joins the list of all players but gets no slot in the player setup.
        g_Game->GetPlayerSystem()->allPlayers.Add(player);
        neutrals.push_back(player);
        return ship;
    }
    void TearDown() override {
        // The lists are undone before the base class stops the game, so the shutdown does not meet
        // players that were entered by hand.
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
    // Indices 10 and 11 keep clear of the two ordinary players at 0 and 1.
    Entity* pirateShip = NeutralShip(10, NPCType::PirateRaider);
    Entity* militiaShip = NeutralShip(11, NPCType::Militia);
    ASSERT_NE(pirateShip, nullptr);
    ASSERT_NE(militiaShip, nullptr);
    Item(u"Kill All NPC Pirates").Activate(true);
    EXPECT_TRUE(pirateShip->GetIDamagePtr()->IsDead);
    EXPECT_FALSE(militiaShip->GetIDamagePtr()->IsDead);
}

// "Damage" bombs an owned planet (no hull) by a fifth of its health; "rotateEntity" turns
// the ship about its up axis by the engine value's 10 degrees, the up axis kept.
TEST_F(GameDebugNPCItemsTest, DamageBombsAPlanetByAFifthAndRotateTurnsAboutTheUpAxis) {
    Entity* planetEntity = game.CreateInGlobalGame("PlanetA");
    ASSERT_NE(planetEntity, nullptr);
    // A planet has no damage part, so "Damage" must reach it by way of the planet part.
    ASSERT_EQ(planetEntity->GetIDamagePtr(), nullptr);
    planetEntity->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    IPlanet& planet = *planetEntity->GetIPlanetPtr();
    // Starting at full health makes a fifth of the current and of the maximum health the same
    // amount.
    planet.health = planet.GetMaxHealth();
    ASSERT_GT(planet.health, 0.0f);
    const float full = planet.health;
    g_Selection.SelectOnly(planetEntity);
    ASSERT_EQ(g_Selection.GetSelectedEntities().Size(), 1);
    Item(u"Damage").Activate(true);
    // The tolerance grows with the health: a planet of 1000 would have to end at 800, give or take
    // 1.
    EXPECT_NEAR(planet.health, full - full / 5.0f, 0.001f * full);
    EXPECT_TRUE(planet.hasBeenBombed);

    Entity* ship = game.CreateInGlobalGame("ShipA");
    ASSERT_NE(ship, nullptr);
    g_Selection.SelectOnly(ship);

    ISpatial& spatial = *ship->GetISpatialPtr();
    // From an identity basis, the rows read afterwards are those of the rotation alone.
    spatial.basis.Rot = Matrix33::Identity();
    // The expected sine and cosine below hold only for this angle, so it is checked first.
    ASSERT_EQ(g_DebugMenu->GetFloat(DebugMenu::RotateObjectsAngle), 10.0f);
    Item(u"rotateEntity").Activate(true);
    // The factor turns degrees into radians: 10 degrees is about 0.1745, with a cosine near 0.985
    // and a sine near 0.174.
    const float angle = 10.0f * 0.017453292f;
    const Vector3 cross = spatial.basis.Rot.GetRow(0);
    const Vector3 up = spatial.basis.Rot.GetRow(1);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_NEAR(cross.x, std::cos(angle), 1e-5f);
    // Only the size of the sine is compared, so the test does not settle which way the ship turns.
    EXPECT_NEAR(std::fabs(cross.z), std::sin(angle), 1e-5f);
    // The side and forward rows must still be at right angles after the turn.
    EXPECT_NEAR(Vector3::Dot(cross, spatial.basis.Rot.GetRow(2)), 0.0f, 1e-5f);
    // The selection is global, so it is emptied before the game and its ship go away.
    g_Selection.SelectOnly(nullptr);
}

// Players with research subjects of three fields in the galaxy, and a second race.
class GameDebugResearchItemsTest : public GameDebugMenuItemsTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddTestPlayerDefinition("OtherRace");
        // A pair of old and new text for the sample definition. It drops the prerequisite, which
        // names a subject that is not added to this registry.
        const std::pair<std::string, std::string> noPrerequisites = {
            "NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
            "NumResearchPrerequisites 0"};
        game.AddSampleDefinition("ResearchArmor", "ResearchSubject.entity", {noPrerequisites});
        // The same sample serves three times: unchanged it is a Combat subject, and here and below
        // the field is swapped for Artifact and PactBonus.
        game.AddSampleDefinition("ResearchRelic", "ResearchSubject.entity",
                                 {noPrerequisites, {"ResearchField \"Combat\"", "ResearchField \"Artifact\""}});
        game.AddSampleDefinition("ResearchPact", "ResearchSubject.entity",
                                 {noPrerequisites, {"ResearchField \"Combat\"", "ResearchField \"PactBonus\""}});
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        // TheGame() is pointed at the registry loaded here, so menu lines that go through it find
        // these subjects and both races.
        savedRegistry = TheGame()->entitySystem;
        TheGame()->entitySystem = &game.GetRegistry();
    }
    void TearDown() override {
        // The game gets its own registry back, and the subject lists are emptied, before the base
        // class stops the game.
        TheGame()->entitySystem = savedRegistry;
        for (int index : {0, 1}) Player(index).GetResearch().researchSubjects.Clear();
        GameDebugMenuItemsTest::TearDown();
    }
    // Creates a subject owned by the player and enters it in that player's research. The owner is
    // set first, so the subject already belongs to the player when it joins the list.
    IResearchSubject& Subject(int player, const char* definition) {
        Entity* subject = game.CreateInGlobalGame(definition);
        EXPECT_NE(subject, nullptr);
        subject->GetIPlayerOwnedPtr()->SetPlayerOwner(player, IPlayerOwned::kReasonOrdinary, true);
        Player(player).GetResearch().AddResearchSubject(subject);
        return *subject->GetIResearchSubjectPtr();
    }
    EntitySystem* savedRegistry = nullptr;
};

// Every occupied player's subjects reach their last level, tier or not; an artifact is held
// (and given up again with the back step); pact bonuses stay where they are.
TEST_F(GameDebugResearchItemsTest, GiveAllResearchFillsEveryPlayersSubjectsButPactBonuses) {
    IResearchSubject& armor0 = Subject(0, "ResearchArmor");
    IResearchSubject& armor1 = Subject(1, "ResearchArmor");
    IResearchSubject& relic = Subject(0, "ResearchRelic");
    IResearchSubject& pact = Subject(0, "ResearchPact");
    Item(u"Give All Research").Activate(true);
    EXPECT_EQ(armor0.m_CurrentLevel, 3);
    EXPECT_EQ(armor1.m_CurrentLevel, 3);
    // An artifact gets both its level and an ownership count; the back step below takes only the
    // count away.
    EXPECT_EQ(relic.m_CurrentLevel, 3);
    EXPECT_EQ(relic.artifactOwnershipCount, 1);
    EXPECT_EQ(pact.m_CurrentLevel, 0);
    // The subject's tier has no labs, yet both sets count its levels.
    for (bool queued : {false, true}) {
        // One set of modifiers counts queued research and the other does not, and the finished
        // levels must appear in both.
        EXPECT_GT(Player(0).GetResearch().GetModifiers(queued).floatModifiers[ResearchFloatModifierType::ArmorBaseAdjustment],
                  0.0f);
    }
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"Player0 now has all research.", u"Player1 now has all research."}));
    // The back step is not an undo: the artifact is given up but the levels already reached stay
    // at 3.
    Item(u"Give All Research").Activate(false);
    EXPECT_EQ(relic.artifactOwnershipCount, 0);
    EXPECT_EQ(armor0.m_CurrentLevel, 3);
}

TEST_F(GameDebugResearchItemsTest, QuickPlayAlsoGivesTheActivePlayerAllResearch) {
    IResearchSubject& armor0 = Subject(0, "ResearchArmor");
    IResearchSubject& armor1 = Subject(1, "ResearchArmor");
    Item(u"Setup Quick Play").Activate(true);
    EXPECT_EQ(armor0.m_CurrentLevel, 3);
    // Unlike "Give All Research", quick play leaves the other player's subject at level 0.
    EXPECT_EQ(armor1.m_CurrentLevel, 0);
    for (const Char* label :
         {u"Instant Build Times", u"Infinite AntiMatter", u"Instant Ability Cooldowns", u"No Slot Restrictions"}) {
        menu.FindToggle(label)->value = false;
    }
}

// The active player steps through the registry's races and back; the old race's subjects
// leave with the galaxy's next release pass.
TEST_F(GameDebugResearchItemsTest, ChangeRaceTakesTheNextRaceCyclically) {
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    Entity* player = g_Game->GetPlayerSystem()->GetPlayer(active);
    Entity* subject = game.CreateInGlobalGame("ResearchArmor");
    ASSERT_NE(subject, nullptr);
    // Added to the list by hand, to show that a subject of the old race does not pass to the new
    // one.
    Player(active).GetResearch().AddResearchSubject(subject);
    // Held as a string of its own, because the entity's definition changes with the next line.
    const std::u16string first = player->GetDef()->name.GetName();
    Item(u"Change Race").Activate(true);
    const std::u16string second = player->GetDef()->name.GetName();
    EXPECT_NE(second, first);
    // The player part keeps its own pointer to the definition, so it has to follow when the
    // entity's definition changes.
    EXPECT_EQ(Player(active).GetPlayerDef(), &dynamic_cast<const PlayerDef*>(player->GetDef())->player);
    // The subject is only marked as released here and still exists until the release pass, so its
    // pointer can be compared below.
    EXPECT_TRUE(g_Game->GetGalaxy().IsEntityReleased(subject));
    // The new race's list (here the artifact and the pact bonus every race is given).
    const PlayerResearch& research = Player(active).GetResearch();
    EXPECT_FALSE(research.researchSubjects.Contains(subject));
    EXPECT_EQ(research.researchSubjects.Size(), Player(active).GetPlayerDef()->entities.researchInfo.researchSubjects.Size());
    EXPECT_EQ(research.researchSubjects.Size(), 2);
    // The registry holds two races, so a second step wraps round to the first.
    Item(u"Change Race").Activate(true);
    EXPECT_EQ(std::u16string(player->GetDef()->name.GetName()), first);
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"Player race changed to " + second, u"Player race changed to " + first}));
}

// A planet owned by player 1 that nobody has seen: after the toggle every player's record
// knows it, explored, with its owner.
class GameDebugDetectedItemTest : public GameDebugMenuItemsTest {
protected:
    void SetUp() override {
        {
            // Records reports only while the mesh mock is set, apart from the fixture's own
            // recorder.
            ReportRecorder quiet;
            // The mock answers for meshes with a bounding radius of 500, so it is put in place
            // before the planet is created.
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            g_MeshSystem->SetMock(info);
        }
        game.AddPlayerDefinition();
        // These replacements remove the ability, the ruin type and the bonuses that the sample
        // names, since none of them is added to this registry.
        game.AddSampleDefinition("PlanetTerran", "Planet.entity",
                                 {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        planet = game.CreateInGlobalGame("PlanetTerran");
        ASSERT_NE(planet, nullptr);
        // Creates the records per player that Record looks up; without them there is nothing for
        // Record to find.
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        planet->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    }
    void TearDown() override {
        // This toggle is not a member of the fixture, so it is switched off here even when a test
        // stops halfway.
        GetAllEntitiesDetectedToggle().value = false;
        GameDebugMenuItemsTest::TearDown();
        // The mock goes last, so it still answers while the base class shuts the game down.
        g_MeshSystem->ClearMock();
    }
    // The result of Find is followed unchecked, so the player must have a record for this planet.
    PlayerOrbitBodyInfo& Record(int player) { return *planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(player); }
    Entity* planet = nullptr;
};

TEST_F(GameDebugDetectedItemTest, AllEntitiesDetectedBringsEveryRecordUpToDate) {
    // The planet must be known to the orbit system, and player 0 must not have explored it, or the
    // change below would prove nothing.
    ASSERT_TRUE(g_Game->GetGalaxy().m_OrbitSystem.m_orbitBodies.Contains(planet));
    ASSERT_FALSE(Record(0).isExplored);
    Item(u"All Entities Detected").Activate(true);
    EXPECT_TRUE(GetAllEntitiesDetectedToggle().value);
    // Both the owner and the player who had not seen the planet are checked.
    for (int player : {0, 1}) {
        EXPECT_TRUE(Record(player).isExplored);
        EXPECT_EQ(Record(player).lastDetectedPlayerOwnerIndex, 1);
    }
    Item(u"All Entities Detected").Activate(true);
    EXPECT_FALSE(GetAllEntitiesDetectedToggle().value);
}

// The toggle refreshes what every player knows, so a networked game refuses it whole.
TEST_F(GameDebugDetectedItemTest, AllEntitiesDetectedIsRefusedInANetworkedGame) {
    // Connecting a client is enough for the game to count as networked, as the ASSERT confirms.
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    ASSERT_TRUE(g_Game->IsNetworked());
    Item(u"All Entities Detected").Activate(true);
    EXPECT_FALSE(GetAllEntitiesDetectedToggle().value);
    // The refusal comes before any work: neither the toggle nor the records have moved.
    EXPECT_FALSE(Record(0).isExplored);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{kDebugItemRefusedInNetworkedGame});
    // Disconnected while the fake network is still in scope.
    TheGame()->networkSystem->GetGameClient().Disconnect();
}

// Relationship lines change how every other occupied slot sees the active player (and, for
// the envoy bonus, the other way round too); increment false turns the sign.
TEST_F(GameDebugMenuItemsTest, RelationshipLinesChangeTheOtherPlayersViewOfTheActivePlayer) {
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    const int other = active == 0 ? 1 : 0;
    // The diplomacy records are sized first, since GetPlayerInfo is then expected to find one for
    // each player about the other.
    for (int index : {0, 1}) Player(index).GetPlayerAI().diplomacyAI.SetPlayerCount(2);
    PlayerDiplomacyAI::PlayerInfo* towardsActive = Player(other).GetPlayerAI().diplomacyAI.GetPlayerInfo(active);
    PlayerDiplomacyAI::PlayerInfo* towardsOther = Player(active).GetPlayerAI().diplomacyAI.GetPlayerInfo(other);
    ASSERT_NE(towardsActive, nullptr);
    ASSERT_NE(towardsOther, nullptr);
    const float actions = towardsActive->diplomaticModifierActionsMod;
    Item(u"Give Relationship").Activate(true);
    EXPECT_NEAR(towardsActive->diplomaticModifierActionsMod, actions + 0.1f, 1e-6f);
    Item(u"Take Relationship").Activate(true);
    Item(u"Give Relationship").Activate(false);
    // Three steps in all: +0.1 from giving, -0.1 from taking and -0.1 from giving backwards, which
    // leaves 0.1 less than at the start.
    EXPECT_NEAR(towardsActive->diplomaticModifierActionsMod, actions - 0.1f, 1e-6f);
    EXPECT_EQ(towardsOther->diplomaticModifierActionsMod, 0.0f) << "the active player's own view stays";

    const float envoyTowardsActive = towardsActive->relationshipMods[RelationshipModType::EnvoyBonus];
    const float envoyTowardsOther = towardsOther->relationshipMods[RelationshipModType::EnvoyBonus];
    Item(u"Give Envoy Bonus").Activate(true);
    EXPECT_NEAR(towardsActive->relationshipMods[RelationshipModType::EnvoyBonus], envoyTowardsActive + 0.5f, 1e-6f);
    // The envoy bonus is the mutual one, so the active player's view of the other rises by the
    // same 0.5.
    EXPECT_NEAR(towardsOther->relationshipMods[RelationshipModType::EnvoyBonus], envoyTowardsOther + 0.5f, 1e-6f);
}

// The escape menu's forced action counts both ways and is read modulo 4; the pirate raid's
// wait ends; "Single Step" asks the game for one step.
TEST_F(GameDebugMenuItemsTest, TheForcedNetworkActionWrapsTheRaidWaitEndsAndSingleStepAsksForAStep) {
    auto& forced = dynamic_cast<ForceEscapeMenuNetworkStatusActionDebugMenuItem&>(
        Item(u"Force Escape Menu Network Status Action"));
    // From 0 the count falls to -1, which has to be read as 3. The C++ remainder of -1 by 4 is -1,
    // so a plain remainder would not do.
    forced.Activate(false);
    EXPECT_EQ(forced.action, -1);
    EXPECT_EQ(forced.GetForcedAction(), 3);
    // Six steps forward take the count from -1 to 5, and 5 modulo 4 is 1.
    for (int i = 0; i < 6; ++i) forced.Activate(true);
    EXPECT_EQ(forced.GetForcedAction(), 1);

    // Any wait above zero would serve; it only has to differ from the 0 that ends it.
    g_Game->GetGalaxy().m_pirateRaidSystem.finishWaitingTime = 900.0f;
    Item(u"Spawn Pirate Raid").Activate(true);
    EXPECT_EQ(g_Game->GetGalaxy().m_pirateRaidSystem.finishWaitingTime, 0.0f);

    // The step is asked for while the game is paused. The pause is undone by the matching call at
    // the end of the test.
    g_Game->ChangeLocalPause(true, false);
    const int pending = TheGame()->pendingSingleSteps;
    Item(u"Single Step").Activate(true);
    EXPECT_EQ(TheGame()->pendingSingleSteps, pending + 1);
    g_Game->ChangeLocalPause(false, false);
}

// In a networked game the lines that change the simulation post one line and change nothing;
// the active player stays.
TEST_F(GameDebugMenuItemsTest, SimulationChangesAreRefusedInANetworkedGame) {
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    ASSERT_TRUE(g_Game->IsNetworked());
    GameOptions& options = g_Game->GetGalaxy().GetGalaxySetup().gameOptions;
    const int32_t speed = options.buildSpeed;
    const float credits = Player(0).GetResource(Resource::Credits);
    // Nothing is selected here for lines such as "Kill" or "Damage", yet each must post the
    // refusal, so the network check has to come before any look at the selection.
    for (const Char* text :
         {u"Give Credits", u"Change Build Speed", u"Setup Quick Play", u"Kill", u"Kill All NPC Pirates",
          u"Give All Research", u"Change Race", u"Damage", u"rotateEntity", u"Give Relationship",
          u"Take Relationship", u"Give Envoy Bonus", u"Spawn Pirate Raid", u"Colonize Planet",
          u"Culture Flip Planet", u"Give All Planet Upgrades", u"Physics Drifting testbed", u"Give Quest"}) {
        // Cleared for each line, so the comparison proves exactly one message per activation.
        chat.lines.clear();
        Item(text).Activate(true);
        EXPECT_EQ(chat.lines, std::vector<std::u16string>{kDebugItemRefusedInNetworkedGame});
    }
    EXPECT_EQ(options.buildSpeed, speed);
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits), credits);
    chat.lines.clear();
    const int active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    // This line has a refusal text of its own, so it stays out of the loop above.
    Item(u"Change Active Player").Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Sorry, can't change active player in a multiplayer game."});
    EXPECT_EQ(g_Game->GetPlayerSystem()->GetActivePlayerIndex(), active);
    TheGame()->networkSystem->GetGameClient().Disconnect();
}

// A colonisable planet in the global game, seen by nobody yet.
class GameDebugPlanetItemsTest : public GameDebugMenuItemsTest {
protected:
    // The mesh mock and the definitions come first, then the game, and last the planet with its
    // records per player. The planet is left selected, so a line activated by a test acts on it at
    // once.
    void SetUp() override {
        {
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            g_MeshSystem->SetMock(info);
        }
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetTerran", "Planet.entity",
                                 {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("QuestA", "Quest.entity");
        // A small quest written out in full: it demands 100 metal, offers 50 credits and needs no
        // receiver or target constraints. The composing test names it in its diplomacy definition.
        game.AddDefinition("QuestGiveMetal",
                           "entityType \"Quest\"\ntitleStringId \"IDS_T\"\ninfoCardDescStringId \"IDS_D\"\n"
                           "questType \"GiveResources\"\nduration 600.0\nrelationshipDecayRate 0.01\n"
                           "happinessChangeForSuccess 5.0\nhappinessChangeForFailure -3.0\n"
                           "reward\n\tcredits 50.0\n\tmetal 0.0\n\tcrystal 0.0\n"
                           "priceDemanded\n\tcredits 0.0\n\tmetal 100.0\n\tcrystal 0.0\nvalueToKill 0.0\n"
                           "numReceiverConstraints 0\nnumTargetConstraints 0\nweight 1.0\n");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        planetEntity = game.CreateInGlobalGame("PlanetTerran");
        ASSERT_NE(planetEntity, nullptr);
        planetEntity->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        g_Selection.SelectOnly(planetEntity);
        active = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
        // With two players, the one who is not active is the only other candidate.
        other = active == 0 ? 1 : 0;
    }
    void TearDown() override {
        // The selection is global, so it lets go of the planet before the base class stops the
        // game.
        g_Selection.SelectOnly(nullptr);
        GameDebugMenuItemsTest::TearDown();
        g_MeshSystem->ClearMock();
    }
    IPlanet& Planet() { return *planetEntity->GetIPlanetPtr(); }
    // Sets the owner directly, without going through a menu line, to prepare a starting state.
    void SetOwner(int owner) { planetEntity->GetIPlayerOwnedPtr()->SetPlayerOwner(owner, IPlayerOwned::kReasonOrdinary, true); }

    Entity* planetEntity = nullptr;
    int active = -1;
    int other = -1;
};

// An unowned planet and another player's go to the active player; the active player's own
// goes to the one other occupied slot. A planet its definition keeps from colonisation stays.
TEST_F(GameDebugPlanetItemsTest, ColonizePlanetHandsThePlanetOnByItsOwner) {
    // The owner goes from -1 to the active player, then to the other and back to the active one,
    // which covers each starting case in turn.
    ASSERT_EQ(Planet().GetOwnerIndex(), -1);
    Item(u"Colonize Planet").Activate(true);
    EXPECT_EQ(Planet().GetOwnerIndex(), active);
    // The planet changes hands at once, with no colonisation left pending.
    EXPECT_EQ(Planet().colonizingPlayerIndex, -1);
    Item(u"Colonize Planet").Activate(true);
    EXPECT_EQ(Planet().GetOwnerIndex(), other);
    Item(u"Colonize Planet").Activate(true);
    EXPECT_EQ(Planet().GetOwnerIndex(), active);

    // The definition is shared and const for the planet, so the flag is changed in place for one
    // step and put back. With it on, this step would have handed the planet to the other player.
    const_cast<IPlanetDefinition*>(Planet().planetDefinition)->isColonizable = false;
    Item(u"Colonize Planet").Activate(true);
    EXPECT_EQ(Planet().GetOwnerIndex(), active);
    const_cast<IPlanetDefinition*>(Planet().planetDefinition)->isColonizable = true;
}

// The active player's own planet with no other occupied slot to take it stays, after the
// assertion.
TEST_F(GameDebugPlanetItemsTest, ColonizingTheActivePlayersPlanetNeedsAnotherOccupiedSlot) {
    SetOwner(active);
    PlayerSetup& setup = g_Game->GetPlayerSystem()->GetPlayerSetup();
    const int status = setup.slots[other].status;
    // Closing the only other slot leaves nobody to take the planet; the slot gets its status back
    // before the checks.
    setup.slots[other].status = PlayerSetupSlotStatus::Closed;
    Item(u"Colonize Planet").Activate(true);
    setup.slots[other].status = status;
    EXPECT_EQ(Planet().GetOwnerIndex(), active);
    // The text must match the asserted expression in the menu item letter for letter.
    EXPECT_EQ(reports.CountAsserts(u"validPlayerIndices.Size() > 0"), 1);
    reports.Clear();
}

// An owned planet loses its allegiance and falls neutral; an unowned one is left alone.
TEST_F(GameDebugPlanetItemsTest, CultureFlipTurnsAnOwnedPlanetNeutral) {
    SetOwner(other);
    Planet().allegiance = 0.7f;
    Item(u"Culture Flip Planet").Activate(true);
    EXPECT_EQ(Planet().allegiance, 0.0f);
    EXPECT_EQ(Planet().GetOwnerIndex(), -1);
    // The planet is unowned by now. An allegiance above zero is set so that a second flip would
    // show.
    Planet().allegiance = 0.4f;
    Item(u"Culture Flip Planet").Activate(true);
    EXPECT_EQ(Planet().allegiance, 0.4f);
}

// Every path but Home at its last stage, and one line naming the planet.
TEST_F(GameDebugPlanetItemsTest, GiveAllPlanetUpgradesFillsEveryPathButHome) {
    SetOwner(active);
    chat.lines.clear();
    ASSERT_NE(Planet().planetUpgrade, nullptr);
    Item(u"Give All Planet Upgrades").Activate(true);
    for (int path = 0; path < PlanetUpgradePathType::Count; ++path) {
        const PlanetUpgradePath& upgradePath = Planet().planetUpgrade->GetPath(path);
        // The stages count from 0, so a path with four stages ends at 3. The lower bound of 0
        // covers a path without stages, where the count less one would be -1.
        const int expected = path == PlanetUpgradePathType::Home ? 0 : std::max(upgradePath.GetStageCount() - 1, 0);
        EXPECT_EQ(upgradePath.currentStage, expected) << path;
    }
    // The record of the highest level reached by the player has to move along with the current
    // stage.
    EXPECT_EQ(Planet().planetUpgrade->GetPath(PlanetUpgradePathType::Population).GetHighestLevelReachedByPlayer(active),
              Planet().planetUpgrade->GetPath(PlanetUpgradePathType::Population).GetStageCount() - 1);
    FixedString<256> name;
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{std::u16string(planetEntity->GetDebugName(name)) +
                                                      u" now has max planet upgrades."});
}

// A ship at no planet: its orders go and it stays where it is; a planet, which has no ship
// physics, is skipped.
TEST_F(GameDebugPlanetItemsTest, TheDriftingTestWithoutAPlanetOnlyClearsTheOrders) {
    Entity* ship = game.CreateInGlobalGame("ShipA");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->GetIShipPhysicsPtr(), nullptr);
    // Gives the ship an order to lose, or the empty list below would prove nothing.
    ship->GetIOrderPtr()->PushMoveArbitraryOrder(planetEntity, Vector3{1.0f, 0.0f, 0.0f}, 0);
    ASSERT_GT(ship->GetIOrderPtr()->GetSegments().Size(), 0);
    const GalaxyPosition before = ship->GetISpatialPtr()->basis.Pos;
    g_Selection.SelectOnly(ship);
    Item(u"Physics Drifting testbed").Activate(true);
    // The flag is set even though there is no planet to place the ship at.
    EXPECT_TRUE(ship->GetIShipPhysicsPtr()->isInDriftingTestBed);
    EXPECT_EQ(ship->GetIOrderPtr()->GetSegments().Size(), 0);
    EXPECT_TRUE(ship->GetISpatialPtr()->basis.Pos == before);
}

// The other player gives up the quest it sent to the active player and keeps the one to
// another receiver; no rule composes a new quest, so none is added.
TEST_F(GameDebugPlanetItemsTest, GiveQuestReleasesTheQuestsSentToTheActivePlayer) {
    // The list belongs to the sender, so the quests sent to the active player are found with the
    // other player.
    QuestManager& manager = Player(other).GetDiplomacyAI().questManager;
    Entity* toActive = game.CreateInGlobalGame("QuestA");
    Entity* toElse = game.CreateInGlobalGame("QuestA");
    ASSERT_NE(toActive, nullptr);
    ASSERT_NE(toElse, nullptr);
    toActive->GetIQuestPtr()->receiverPlayerIndex = active;
    // Any receiver except the active player would do; this quest must outlast the line.
    toElse->GetIQuestPtr()->receiverPlayerIndex = 5;
    manager.sentQuests.PushBack(toActive);
    manager.sentQuests.PushBack(toElse);
    Item(u"Give Quest").Activate(true);
    EXPECT_FALSE(manager.sentQuests.Contains(toActive));
    EXPECT_TRUE(manager.sentQuests.Contains(toElse));
    EXPECT_EQ(manager.sentQuests.Size(), 1);
    EXPECT_EQ(Player(active).GetDiplomacyAI().questManager.sentQuests.Size(), 0);
}

// With a quest to offer, the other player composes a new quest for the active player in place
// of the old one, also when it sent that one a moment ago; without a definition to compose
// from nothing is added.
TEST_F(GameDebugPlanetItemsTest, GiveQuestComposesANewQuestForTheActivePlayer) {
    // A quest is offered only while some third player could be named in it.
    PlayerSystem& players = *g_Game->GetPlayerSystem();
    // The third player is put together by hand: its index, the size of its alliance data, both
    // player lists and the setup slot all have to agree that slot 2 is taken.
    Entity* third = game.CreateInGlobalGame("HeadlessPlayer");
    ASSERT_NE(third, nullptr);
    third->GetIPlayerPtr()->SetIndex(2);
    third->GetIPlayerPtr()->GetAlliance().SetPlayerCount(PlayerSetup::MaxNormalPlayerCount);
    players.normalPlayers[2] = third;
    players.allPlayers.Add(third);
    players.playerSetup.slots[2].status = PlayerSetupSlotStatus::Human;

    // A local object whose address is handed to the sender's diplomacy, which is why that
    // definition is set back to null before the test ends.
    PlayerDiplomacyAIDef def;
    def.questLevelInfos[QuestType::GiveResources].questDefNames = {EntityDefName(u"QuestGiveMetal")};
    IPlayer& sender = Player(other);
    sender.GetDiplomacyAI().SetDefinition(&def);
    // The quest rewards 50 credits, so the sender is given far more than that to pay with.
    sender.GetEconomy().credits = 10000.0f;
    QuestManager& manager = sender.GetDiplomacyAI().questManager;
    ASSERT_EQ(manager.sentQuests.Size(), 0);

    Item(u"Give Quest").Activate(true);
    ASSERT_EQ(manager.sentQuests.Size(), 1);
    Entity* first = *manager.sentQuests.Begin();
    // The number is kept because the first quest is released below; a new entity could reuse its
    // address, so comparing pointers would prove little.
    const auto firstId = first->GetEntityID();
    const IQuest* part = first->GetIQuestPtr();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->senderPlayerIndex, other);
    EXPECT_EQ(part->receiverPlayerIndex, active);
    EXPECT_EQ(part->GetDefinition()->questType, QuestType::GiveResources);
    // At once again: the wait between quests does not hold the debug item back.
    g_Game->GetGalaxy().ProcessCreatedEntities();
    Item(u"Give Quest").Activate(true);
    ASSERT_EQ(manager.sentQuests.Size(), 1);
    EXPECT_NE((*manager.sentQuests.Begin())->GetEntityID(), firstId);

    sender.GetDiplomacyAI().SetDefinition(nullptr);
    // Takes in the quest made by the last activation before the next one has to release it.
    g_Game->GetGalaxy().ProcessCreatedEntities();
    Item(u"Give Quest").Activate(true);
    // The old quest is given up first, so with nothing to compose the list ends empty.
    EXPECT_EQ(manager.sentQuests.Size(), 0);
}

// Shown when hidden, a quarter more each time while the bar is short of full, hidden once it is
// full; without a loading screen nothing happens.
TEST_F(GameDebugMenuItemsTest, ForceShowLoadScreenStepsTheLoadingScreen) {
    auto& item = static_cast<ShowLoadScreenDebugMenuItem&>(Item(u"Force Show Load Screen"));
    // Shows that the line found by its label is the menu's own load screen item, which the
    // static_cast above relies on.
    ASSERT_EQ(menu.showLoadScreen, &item);
    // No loading screen is set yet, so this must pass without effect.
    item.Activate(true);
    GameLoadingSystem screen;
    item.loadScreen = &screen;
    item.Activate(true);
    EXPECT_TRUE(screen.IsStarted());
    EXPECT_EQ(screen.GetProgress(), 0.0f);
    // The call before this loop only showed the screen at 0. Four steps of a quarter fill the bar,
    // and a sixth activation after the loop hides it.
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        item.Activate(true);
        EXPECT_FLOAT_EQ(screen.GetProgress(), expected);
    }
    item.Activate(true);
    EXPECT_FALSE(screen.IsStarted());
    // The screen is a local object and the item outlives it, so the item must let go of it here.
    item.loadScreen = nullptr;
    reports.Clear();
}

// The three store lines call their one operation each; with no store platform they do
// nothing.
TEST_F(GameDebugMenuItemsTest, TheStoreLinesCallTheStatisticsOnlyWhenAStoreIsPresent) {
    // The first round needs a process without a store, or its calls would reach a real one.
    ASSERT_EQ(GetStoreUserStatistics(), nullptr);
    const Char* lines[] = {u"Dump Steam Stats", u"Reset Steam Player Stats", u"Reset Steam Player Stats And Achievements"};
    for (const Char* text : lines) Item(text).Activate(true);
    // Acts as the store from here on. The three calls recorded below are those of the second round
    // alone, in the order of the labels.
    RecordingStoreStatistics store;
    for (const Char* text : lines) Item(text).Activate(true);
    EXPECT_EQ(store.calls, (std::vector<std::u16string>{u"global", u"stats", u"all"}));
    EXPECT_TRUE(chat.lines.empty());
}

}  // namespace
}  // namespace Zorv::Testing
