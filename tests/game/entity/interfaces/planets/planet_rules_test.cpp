// The planet's rules: colonisation tests and completion, what an owner change does, bombing
// hits and the attack test, allegiance with its warning and take-over, envoy bonuses and the
// culture repel.
#include <gtest/gtest.h>

#include "engine/core/settings.h"

#include "game/galaxy/galaxy_tutorial.h"

#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/support/spawn_ships.h"
#include "game/research/player_research.h"
#include "support/recording_spawns.h"

#include "game/ai/player_diplomacy_ai_def.h"

#include "game/ai/player_diplomacy_ai.h"

#include <utility>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_event_id.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/fake_orbit_body_knowledge.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/entity/support/planets/planet_modules.h"
#include "engine/time/time_system.h"
#include "support/headless_game.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "support/motion_test_entity.h"
#include "support/star_base_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/recording_chat_window.h"
#include "support/recording_game_events.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/taunt_type.h"
#include "support/report_recorder.h"
#include "game/entity/support/entity_display_name.h"
#include "game/galaxy/random_event_defs.h"
#include "game/galaxy/random_event_system.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"

namespace Zorv::Testing {
namespace {

// A planet without a gravity well of its own stands in a headless game with three players of one
// definition. Tests put the planet, the rules or a player's research into a state by writing the
// fields directly, call one planet method, and read the result from the planet, from the lists the
// fake services record, or from the game events. The later fixtures build on this one, so a
// changed constant here moves their expected numbers too.
class PlanetRules : public HeadlessGameTest {
protected:
    void SetUp() override {
        // The definitions are added first, then the registry is loaded, and after that the players
        // are created from it; a definition a test needs by name belongs in front of LoadRegistry.
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("BuffRecentlyColonized", "BuffArcStorm.entity");
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        // A starbase upgrade whose stages need no research.
        std::vector<std::pair<std::string, std::string>> noResearch;
        // Each pair holds a text of the sample and the text that takes its place: the block asking
        // for ResearchStarBase at level 1 or 2 becomes a count of zero prerequisites. The search
        // text has to match the sample to the tab.
        for (const char* level : {"1", "2"}) {
            noResearch.push_back({std::string("\t\tNumResearchPrerequisites 1\n\t\tResearchPrerequisite\n\t\t\tSubject "
                                              "\"ResearchStarBase\"\n\t\t\tLevel ") + level + "\n",
                                  "\t\tNumResearchPrerequisites 0\n"});
        }
        game.AddSampleDefinition("UpgradeA", "StarBaseUpgrade.entity", noResearch);
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(3);
            // All three players start with the research for the one planet type used here, so a
            // colonisation is refused only by the obstacle a test puts up itself.
            entity->GetIPlayerPtr()->GetResearch().current.colonizablePlanetTypes[ResearchPlanetType::Desert] = true;
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        // The index is the distance to the home planet. The values fall by 0.05 a step down to
        // 0.55 at distance 9, and the last entry jumps to 0.3, so a test can tell "the last entry
        // was used" from a neighbouring value.
        constants.baseAllegianceAtDistance = {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.55f, 0.3f};
        // The allegiance rates are per second: a gain is positive and a loss negative, so each can
        // be added after multiplying by the elapsed time.
        constants.allegiancePassiveGainRate = 0.01f;
        constants.allegiancePassiveLossRate = -0.02f;
        constants.allegianceFriendlyMaxGainRate = 0.1f;
        constants.allegianceEnemyMaxLossRate = -0.2f;  // a loss lowers only when negative
        // This is the room friendly culture has above the base value: at distance 2 the base is
        // 0.9 and the ceiling 0.9 + 0.1 = 1.0.
        constants.allegianceGainFromCultureMax = 0.1f;
        constants.planetCultureTakeOverPercWarning = 0.25f;
        constants.considerBeingBombedTimeForHealthRegen = 10.0f;
        constants.neutralOrbitBodyCultureRepelRateMultiplier = 0.5f;
        constants.enemyOrbitBodyCultureRepelRateMultiplier = 2.0f;
        constants.planetaryEnvoyBonusMax = 5.0f;
        constants.planetaryEnvoyBonusTimeout = 10.0f;
        constants.planetaryEnvoyBonusDecayRate = -0.5f;
        // The rules read the fixture's struct through this pointer. A test can therefore change a
        // member of constants later and the next call sees it, and TearDown has to withdraw the
        // pointer before the struct goes.
        SetPlanetRuleConstants(&constants);
        definition.planetTypeForResearch = ResearchPlanetType::Desert;
        upgradeDef = MakeUpgradeDef(2);
        planet = std::make_unique<RulesPlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->SetEntityID(77);
        planet->planetDefinition = &definition;
        // A hundred ticks make one game second, so every test starts at 10.0 s. The times expected
        // below, such as 10.0, 15.0 or 20.01, follow from this start.
        game.SetGameTick(1000);
    }
    void TearDown() override {
        // The buff a colonisation adds waits for the galaxy's commit; the test lets it go.
        planet->CommitAddedBuffs();
        // The commit above comes first, because the buffs still waiting have to be among the
        // planet's buffs to be removed with them.
        planet->RemoveAllBuffs(true);
        planet.reset();
        // The planet is destroyed while its rule constants are still set; the pointer to them is
        // withdrawn after that.
        SetPlanetRuleConstants(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        // The lists hold plain pointers to the players of this test, so they are emptied before
        // the base fixture goes. Player() cannot be used after this point.
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    // Makes the player the local one, whose notices the game events carry; -1 means there is no
    // local player. The recorder takes in the reports the switch makes. Tests that set a local
    // player go back to -1 at their end.
    void SetLocal(int index) {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(index);
    }
    // Owner set directly, as a saved game or the scenario leaves it.
    void Own(int index) { planet->playerOwnerIndex = index; }
    // Writes the peace treaty into both players' records. One side alone is not enough for the
    // rules that ask for treaties both ways, such as the notice an ally gets of an attack.
    void MakePeace(int a, int b) {
        Player(a).GetAlliance().GetAllianceStatus(b, AllianceType::PeaceTreaty).isAllied = true;
        Player(b).GetAlliance().GetAllianceStatus(a, AllianceType::PeaceTreaty).isAllied = true;
    }

    PlanetRuleConstants constants;
    IPlanetDefinition definition;
    // The planet keeps a plain pointer to this definition. It is declared before the planet so
    // that it also outlives it when the members are destroyed.
    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    std::unique_ptr<RulesPlanetTestEntity> planet;
    FakePlanetServices services;
    FakeOrbitBodyKnowledge knowledge;
};

// --- Colonisation ---------------------------------------------------------------------------

TEST_F(PlanetRules, TheRefusalsOfColonisationFollowTheirOrderAndTheirEvents) {
    // The list is indexed by status minus one. The first two are crossed, status 1 giving event 37
    // and status 2 event 36, so the event cannot be had by adding a fixed number to the status.
    const int events[] = {37, 36, 38, 39, 40, 41, 42};
    for (int s = 1; s <= 7; ++s) {
        const Char* name = ColonizeStatus::GetGameEventName(static_cast<ColonizeStatus::Enum>(s));
        ASSERT_NE(name, nullptr) << s;
        EXPECT_EQ(FindGameEventId(name), events[s - 1]) << s;
    }
    EXPECT_EQ(ColonizeStatus::GetGameEventName(ColonizeStatus::Ok), nullptr);

    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::Ok);
    definition.isColonizable = false;
    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::NotColonizable);
    // Two obstacles now hold at once, an owner and a planet type that cannot be colonised. The
    // answer stays NotColonizable, which shows that this test runs before the one for the owner;
    // setting the flag back lets AlreadyOwned through.
    Own(1);
    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::NotColonizable) << "wins over every later test";
    definition.isColonizable = true;
    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::AlreadyOwned);
    Own(-1);
    Player(0).GetResearch().current.colonizablePlanetTypes[ResearchPlanetType::Desert] = false;
    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::NeedPrerequisiteResearch);
    // An index without a player behind it counts as having the research, so the question does not
    // fail for it.
    EXPECT_TRUE(planet->HasColonizeResearch(5)) << "no such player";
    Player(0).GetResearch().current.colonizablePlanetTypes[ResearchPlanetType::Desert] = true;
    // Another player's colonisation under way refuses player 0. It has to be taken back before the
    // debuff is tried, since each of these refusals is looked at by itself.
    planet->colonizingPlayerIndex = 1;
    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::AlreadyBeingColonized);
    planet->colonizingPlayerIndex = -1;
    planet->SetBoolModifier(BuffEntityBoolModifierType::CannotBeColonized);
    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::HasDebuff);
}

TEST_F(PlanetRules, CultureBlocksBelowMinusAHalfAndOnlyWhileDetected) {
    // The galaxy belongs to the base fixture and outlives the fake, so each test that hands the
    // fake over sets the pointer back to null before it ends.
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    // The planet has no gravity well here, so what a player knows of its place is filed under a
    // null orbit body. The planet itself is the key for being detected.
    knowledge.explored.insert({nullptr, 0});
    struct Case {
        float culture;
        bool detected;
        ColonizeStatus::Enum expected;
    };
    // The limit itself still allows the colonisation: -0.5 gives Ok and -0.51 gives
    // HasTakeoverCulture. The same -0.51 is ignored when the planet is not detected, because the
    // second argument asks for what the player knows.
    for (const Case& c : {Case{-0.5f, true, ColonizeStatus::Ok}, Case{-0.51f, true, ColonizeStatus::HasTakeoverCulture},
                          Case{-0.51f, false, ColonizeStatus::Ok}}) {
        services.culture[0] = c.culture;
        knowledge.detected.clear();
        if (c.detected) knowledge.detected.insert({planet.get(), 0});
        EXPECT_EQ(planet->CanColonize(0, true), c.expected) << c.culture << c.detected;
    }
    // The detected set is empty after the last case. With false as the second argument the true
    // state is asked for, so the culture of -0.51 refuses even though the player sees nothing.
    EXPECT_EQ(planet->CanColonize(0, false), ColonizeStatus::HasTakeoverCulture) << "the true state is detected";
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
}

TEST_F(PlanetRules, AnUnexploredPlanetIsNeverNotColonizableToAPlayerAskingWithKnowledge) {
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    definition.isColonizable = false;
    // Two refusals would apply, the planet type and the missing research, yet the first answer
    // below is Ok: a player who has not explored the place is told neither.
    Player(0).GetResearch().current.colonizablePlanetTypes[ResearchPlanetType::Desert] = false;
    EXPECT_EQ(planet->CanColonize(0, true), ColonizeStatus::Ok);
    knowledge.lastOwner[{nullptr, 0}] = 2;
    EXPECT_EQ(planet->CanColonize(0, true), ColonizeStatus::AlreadyOwned) << "the owner last seen";
    knowledge.explored.insert({nullptr, 0});
    EXPECT_EQ(planet->CanColonize(0, true), ColonizeStatus::NotColonizable);
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
}

// A colonised planet of the local player is pinned in the empire window while
// "AutoPinPlanets" is on; another player's, or one without a local player, is not.
TEST_F(PlanetRules, AColonisedPlanetOfTheLocalPlayerIsPinnedUnderTheSetting) {
    // The settings are shared by the whole test program, so the value found here is put back at
    // the end.
    const bool saved = g_Settings->GetBool(EmpireWindow::kAutoPinPlanetsSetting);
    EmpireWindow window;
    SetEmpireWindow(&window);
    struct Case {
        int local, colonist;
        bool setting, pinned;
    };
    // Pinning needs all three at once: a local player, the setting on, and a colonist who is that
    // local player. Each case after the first breaks one of them.
    const Case cases[] = {{0, 0, true, true}, {0, 0, false, false}, {1, 0, true, false}, {-1, 0, true, false},
                          {0, 1, true, false}};
    int index = 0;
    for (const Case& c : cases) {
        SetLocal(c.local);
        g_Settings->SetBool(EmpireWindow::kAutoPinPlanetsSetting, c.setting);
        // The previous case left the planet owned. Without this, the second case would give the
        // planet to player 0, who has it already, and a change to the same owner is reported as an
        // error.
        Own(-1);
        // The colonist is written directly, without StartColonization; OnColonized takes the new
        // owner from this field and resets it to -1.
        planet->colonizingPlayerIndex = c.colonist;
        {
            ReportRecorder quiet;  // the game events of the colonisation
            planet->OnColonized(false);
        }
        EXPECT_EQ(planet->IsPinned(), c.pinned) << "case " << index;
        EXPECT_EQ(window.GetPinnedEntities().Size(), c.pinned ? 1 : 0) << "case " << index;
        // The window is emptied again, so that the size of 0 or 1 expected in the next case counts
        // that case alone.
        window.SetEntityPinned(planet.get(), false);
        ++index;
    }
    SetEmpireWindow(nullptr);
    g_Settings->SetBool(EmpireWindow::kAutoPinPlanetsSetting, saved);
    SetLocal(-1);
}

TEST_F(PlanetRules, AColonisationStartsOnlyWhenAllowedAndCompletesWithTheBaseAllegiance) {
    SetLocal(0);
    RecordingGameEvents events;
    // Player 2 is already colonising. The start for player 0 is refused and has to leave player
    // 2's index in place, not overwrite it before the test.
    planet->colonizingPlayerIndex = 2;
    EXPECT_FALSE(planet->StartColonization(0, 30.0f));
    EXPECT_EQ(planet->colonizingPlayerIndex, 2);
    planet->colonizingPlayerIndex = -1;
    ASSERT_TRUE(planet->StartColonization(0, 30.0f));
    EXPECT_EQ(planet->colonizingPlayerIndex, 0);
    EXPECT_EQ(planet->timeUntilColonized, 30.0f);

    // Starting from 0 shows that completion sets the allegiance. Player 0 has no home planet, the
    // distance becomes -1, and the table answers -1 with its last entry, 0.3.
    planet->allegiance = 0.0f;
    planet->OnColonized(false);
    EXPECT_EQ(planet->playerOwnerIndex, 0);
    EXPECT_EQ(planet->colonizingPlayerIndex, -1);
    EXPECT_EQ(planet->homePlanetDistance, -1) << "no capital, not a minor faction";
    EXPECT_EQ(planet->allegiance, 0.3f) << "the last entry, never 0";
    ASSERT_FALSE(events.events.empty());
    EXPECT_EQ(events.events.front().name, u"PlayerPlanetColonized");
    EXPECT_EQ(events.events.front().textStringId, u"IDS_GAMEMESSAGE_PLAYERPLANETCOLONIZED");
    EXPECT_EQ(planet->GetAddedBuffs().Size(), 1) << "BuffRecentlyColonized";
    SetLocal(-1);
}

// --- Owner changes --------------------------------------------------------------------------

TEST_F(PlanetRules, AnOwnerChangeWithdrawsTheEnvoyBonusesAndEmptiesTheList) {
    Own(0);
    planet->AddPlanetaryEnvoyBonus(1, 2.0f);
    planet->AddPlanetaryEnvoyBonus(2, 1.5f);
    // Adding the two bonuses has booked relationship changes already; they are dropped so that
    // index 0 and 1 below are those of the owner change.
    services.relationships.clear();
    planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    // Each bonus is taken back by booking its negative between the old owner and the envoy's
    // player: 2.0 becomes -2.0 and 1.5 becomes -1.5. This has to happen before the list is
    // emptied, as the amounts are read from it.
    ASSERT_EQ(services.relationships.size(), 2u);
    EXPECT_EQ(services.relationships[0].from, 0);
    EXPECT_EQ(services.relationships[0].to, 1);
    EXPECT_EQ(services.relationships[0].kind, 11);
    EXPECT_EQ(services.relationships[0].amount, -2.0f);
    EXPECT_EQ(services.relationships[1].to, 2);
    EXPECT_EQ(services.relationships[1].amount, -1.5f);
    EXPECT_TRUE(planet->planetaryEnvoyInfo.empty());
    EXPECT_EQ(planet->lastTimePlayerOwnerChanged, 10.0f);
}

TEST_F(PlanetRules, TheLocalLoserHearsHowThePlanetWasLost) {
    SetLocal(0);
    struct Case {
        bool capital;
        int reason;
        const char16_t* event;
        const char16_t* text;
    };
    // Reason 2 sends the culture event whether or not the planet was the capital. With reason 1
    // the capital has an event name of its own, but both names show the same text.
    for (const Case& c : {Case{true, 2, u"PlayerPlanetLostToCulture", u"IDS_GAMEMESSAGE_PLAYERPLANETLOSTTOCULTURE"},
                          Case{false, 2, u"PlayerPlanetLostToCulture", u"IDS_GAMEMESSAGE_PLAYERPLANETLOSTTOCULTURE"},
                          Case{true, 1, u"PlayerCapitalPlanetLost", u"IDS_GAMEMESSAGE_PLAYERPLANETLOST"},
                          Case{false, 1, u"PlayerPlanetLost", u"IDS_GAMEMESSAGE_PLAYERPLANETLOST"}}) {
        Own(0);
        Player(0).GetEntities().homePlanet = c.capital ? planet.get() : nullptr;
        RecordingGameEvents events;
        planet->SetPlayerOwner(-1, c.reason, true);
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].name, c.event) << c.capital << c.reason;
        EXPECT_EQ(events.events[0].textStringId, c.text);
    }
    // The player outlives the planet in TearDown, so its home planet pointer is cleared before the
    // planet is destroyed.
    Player(0).GetEntities().homePlanet = nullptr;
    SetLocal(-1);
}

TEST_F(PlanetRules, OtherPlayersLossesReachTheLocalPlayerAsAllyOrEnemyLosses) {
    SetLocal(0);
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    // The local player has to detect the planet to hear of another player's loss; here it does for
    // all three blocks, so the blocks differ in who owned the planet and who bombed it.
    knowledge.detected.insert({planet.get(), 0});
    {
        // An enemy's planet the local player bombed.
        Own(1);
        planet->lastBomberPlayerIndex = 0;
        RecordingGameEvents events;
        planet->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"HostilePlanetDestroyed"});
    }
    {
        // An ally's capital, with treaties both ways.
        MakePeace(0, 2);
        // The fake answers who is a friend from its own set, apart from the alliance records that
        // MakePeace writes. The notice to an ally needs both, so both are set.
        knowledge.friends.insert({0, 2});
        Own(2);
        Player(2).GetEntities().homePlanet = planet.get();
        RecordingGameEvents events;
        // The last bomber is still player 0 from the block above, yet the one event is the ally's
        // loss and not HostilePlanetDestroyed: for a friend's planet the friendship decides.
        planet->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"AllyCapitalPlanetLost"});
        Player(2).GetEntities().homePlanet = nullptr;
    }
    {
        // An enemy's planet someone else bombed: nothing.
        Own(1);
        planet->lastBomberPlayerIndex = 2;
        RecordingGameEvents events;
        planet->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_TRUE(events.events.empty());
    }
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    SetLocal(-1);
}

TEST_F(PlanetRules, TheLocalWinnerOfAnUnwatchedPlanetHearsInTheChatOnceTheGalaxyHasStarted) {
    SetLocal(0);
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    RecordingChatWindow chat;
    // The planet is not put among the detected ones, so the local player gains a planet it was not
    // watching. Before the galaxy has started, as when a scenario hands out its planets, the same
    // gain stays silent.
    Own(1);
    game.GetGalaxy().SetIsStartedUp(false);
    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_TRUE(chat.lines.empty());
    Own(1);
    game.GetGalaxy().SetIsStartedUp(true);
    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    // Without a string table the line is the text identifier itself.
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"IDS_NOTIFY_PLANET_ACQUIRED"});
    // Another winner tells the local player nothing in the chat.
    Own(1);
    planet->SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(chat.lines.size(), 1u);
    game.GetGalaxy().SetIsStartedUp(false);
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    SetLocal(-1);
}

TEST_F(PlanetRules, TheNewOwnerTauntsTheLocalPlayerAboutAnAllysLossAndItsOwnBombedPlanet) {
    SetLocal(0);
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    knowledge.detected.insert({planet.get(), 0});
    // The sensor records are sized for three players before SetDiscovered marks one of them by
    // index.
    for (int i = 0; i < 3; ++i) Player(i).GetSensorInfo().SetPlayerCount(3);
    // The player who taunts is a computer player and has discovered the local player; both are set
    // for player 1, the one who takes the planet in the two blocks.
    Player(1).SetPlayerAIControlActive(true);
    Player(1).GetSensorInfo().SetDiscovered(0);
    game.SetGameTick(100000);
    // These are references to the live times, while the two values below are copies. A taunt shows
    // as a reference that no longer equals its copy.
    const float& allyLost = Player(0).GetDiplomacyAI().tauntTime[TauntType::AllyPlanetLost];
    const float& bombed = Player(0).GetDiplomacyAI().tauntTime[TauntType::HostilePlanetDestroyed];
    const float allyBefore = allyLost;
    const float bombedBefore = bombed;
    {
        // The local player bombed player 2's planet; player 1 takes it.
        Own(2);
        // The treaty with player 2 is made later, in the second block, so here player 2 is still
        // an enemy and its loss counts as the local player's own bombing success. The taunt for an
        // ally's loss must stay untouched.
        planet->lastBomberPlayerIndex = 0;
        RecordingGameEvents events;
        planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"HostilePlanetDestroyed"});
        EXPECT_NE(bombed, bombedBefore);
        EXPECT_EQ(allyLost, allyBefore);
    }
    {
        // An ally's planet, with treaties both ways, taken by player 1 (after the sender's
        // throttle has passed).
        game.SetGameTick(200000);
        MakePeace(0, 2);
        knowledge.friends.insert({0, 2});
        Own(2);
        RecordingGameEvents events;
        planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"AllyPlanetLost"});
        EXPECT_NE(allyLost, allyBefore);
    }
    Player(1).SetPlayerAIControlActive(false);
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    SetLocal(-1);
}

// Stands in for the name a player reads, giving one fixed name for whatever entity is asked about,
// so the tests can find it in the argument of a notice.
std::u16string SeenPlanetName(const Entity*) { return u"Aurora"; }

// Each notice of the planet names it as the player reads it and points at it, so that the
// events' throttles and view rules see the planet as their place.
TEST_F(PlanetRules, ThePlanetsNoticesCarryItsDisplayNameAndFocusOnIt) {
    // The name source is set for the whole program, so it is taken back at the end of the test.
    SetEntityDisplayNameSource(&SeenPlanetName);
    SetLocal(0);
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    knowledge.detected.insert({planet.get(), 0});
    // Player 2 is an ally for the whole test and player 1 an enemy. That is why the cases about
    // allies give the planet to 2 and the hostile one gives it to 1.
    MakePeace(0, 2);
    knowledge.friends.insert({0, 2});
    struct Case {
        const char16_t* event;
        std::function<void()> act;
    };
    // The cases run in order on the same planet, and each one first sets the owner it needs,
    // because the one before has changed it. In the two attacks a health of 10 against 1 point of
    // damage keeps the planet from being bombed down.
    const Case cases[] = {
        {u"PlayerPlanetColonized", [&] { Own(-1); planet->colonizingPlayerIndex = 0; planet->OnColonized(false); }},
        {u"PlayerPlanetLost", [&] { Own(0); planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true); }},
        {u"PlayerPlanetLostToCulture", [&] { Own(0); planet->SetPlayerOwner(-1, IPlayerOwned::kReasonCultureLoss, true); }},
        {u"AllyPlanetLost", [&] { Own(2); planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true); }},
        {u"HostilePlanetDestroyed",
         [&] { Own(1); planet->lastBomberPlayerIndex = 0; planet->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true); }},
        {u"PlayerPlanetUnderAttack", [&] { Own(0); planet->health = 10.0f; planet->OnUnderAttack(nullptr, 1.0f, 0.0f); }},
        {u"AllyPlanetUnderAttack", [&] { Own(2); planet->health = 10.0f; planet->OnUnderAttack(nullptr, 1.0f, 0.0f); }},
    };
    for (const Case& c : cases) {
        RecordingGameEvents events;
        c.act();
        ASSERT_FALSE(events.events.empty()) << std::string(c.event, c.event + std::char_traits<char16_t>::length(c.event));
        // Only the first event is looked at, since an action may send more than one; the recorder
        // is new for each case, so the first is the one this action caused.
        const RecordingGameEvents::Event& e = events.events.front();
        EXPECT_EQ(e.name, c.event);
        EXPECT_EQ(e.argument, u"Aurora") << std::string(c.event, c.event + std::char_traits<char16_t>::length(c.event));
        EXPECT_EQ(e.focusEntity, planet.get()) << std::string(c.event, c.event + std::char_traits<char16_t>::length(c.event));
    }
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    SetLocal(-1);
    SetEntityDisplayNameSource(nullptr);
}

// An ally's bombed planet: the ally's computer player says so to the local player too.
TEST_F(PlanetRules, AnAllyWhosePlanetIsBombedTauntsTheLocalPlayer) {
    SetLocal(0);
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    knowledge.detected.insert({planet.get(), 0});
    knowledge.friends.insert({0, 2});
    MakePeace(0, 2);
    // The taunt needs the same ground as one after an owner change: sensor records for three
    // players, a computer player as the sender, and the local player discovered by it. Here the
    // sender is the ally who owns the planet.
    for (int i = 0; i < 3; ++i) Player(i).GetSensorInfo().SetPlayerCount(3);
    Player(2).SetPlayerAIControlActive(true);
    Player(2).GetSensorInfo().SetDiscovered(0);
    game.SetGameTick(100000);
    const float& underAttack = Player(0).GetDiplomacyAI().tauntTime[TauntType::AllyPlanetUnderAttack];
    const float before = underAttack;
    Own(2);
    planet->health = 10.0f;
    RecordingGameEvents events;
    // The hit has no bomber. The taunt still goes out, so it depends on the owner and the local
    // player and not on who attacked.
    planet->OnUnderAttack(nullptr, 1.0f, 0.0f);
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"AllyPlanetUnderAttack"});
    EXPECT_NE(underAttack, before);
    Player(2).SetPlayerAIControlActive(false);
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    SetLocal(-1);
}

// A planet lost to culture may start a culture-flip random event there, for the loser's race;
// any other owner change starts none and draws nothing.
TEST_F(PlanetRules, APlanetLostToCultureMayStartARandomEventForTheLosersRace) {
    RandomEventDefs defs;
    RandomEventDef flip;
    flip.id = u"Blessing";
    flip.spawnType = RandomEventSpawnType::RacialBuffAtLocation;
    flip.spawnLocation = RandomEventSpawnLocation::TriggerLocation;
    flip.spawnRequirement = RandomEventSpawnRequirementType::TriggerCultureFlip;
    flip.spawnWeight = 1.0f;
    flip.triggerWeight = 1.0f;
    // The one buff listed is the one that shows up among the planet's added buffs when the event
    // starts.
    flip.racialBuffs = {EntityDefName(u"BuffRecentlyColonized")};
    defs.randomEventDefs.push_back(flip);
    RandomEventSystem& system = game.GetGalaxy().GetRandomEventSystem();
    // The system keeps a pointer to the local defs, so it is set back to null before the test
    // ends.
    system.SetDefs(&defs);
    // The local player is not the loser, so the loser's own notice does not appear and the lists
    // of events below can be compared whole.
    SetLocal(1);
    {
        Own(0);
        // The stream is copied, not referenced. If the owner change drew nothing, the game's
        // stream and the copy stand at the same place and give the same next number.
        RandomStream before = g_Core->GetRandomStream(0);
        RecordingGameEvents events;
        planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
        EXPECT_TRUE(events.events.empty());
        EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), before.GetRandomFloat()) << "no draw";
    }
    {
        Own(0);
        RecordingGameEvents events;
        planet->SetPlayerOwner(-1, IPlayerOwned::kReasonCultureLoss, true);
        ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"RandomEventDetected"});
        EXPECT_EQ(events.events[0].focusEntity, planet.get());
        EXPECT_EQ(planet->GetAddedBuffs().Size(), 1) << "the race's buff at the planet";
    }
    system.SetDefs(nullptr);
    SetLocal(-1);
}

TEST_F(PlanetRules, AnOwnerChangeToTheSameOwnerIsReported) {
    Own(0);
    ReportRecorder reports;
    // The call goes straight to the planet part with an owner it already has. The assert is
    // reported and the method leaves before it stamps the time, so the time of the last change
    // keeps its initial -1.0.
    planet->IPlanet::OnPlayerOwnerChanged(0, 1);
    EXPECT_EQ(reports.CountAsserts(u"newPlayerOwnerIndex != oldPlayerOwnerIndex"), 1);
    EXPECT_EQ(planet->lastTimePlayerOwnerChanged, -1.0f);
}

TEST_F(PlanetRules, AMinorFactionOwnerHasDistanceZeroAndOthersWithoutACapitalMinusOne) {
    // Without a home planet the distance is -1, except for a minor faction, whose distance is 0.
    // With a home planet the distance is the path length the services give, 4 here.
    EXPECT_EQ(planet->ComputeHomePlanetDistance(nullptr, 0), -1);
    Player(1).SetNPCType(NPCType::MinorFaction);
    EXPECT_EQ(planet->ComputeHomePlanetDistance(nullptr, 1), 0);
    services.pathLength = 4;
    EXPECT_EQ(planet->ComputeHomePlanetDistance(planet.get(), 0), 4);
    Player(1).SetNPCType(NPCType::Normal);
}

// --- Bombing --------------------------------------------------------------------------------

TEST_F(PlanetRules, BombingHitsLoseWhatIsNotAbsorbedOrResisted) {
    // Any entity with an owner and an id will do as the bomber, so a second test planet is used
    // instead of a ship.
    RulesPlanetTestEntity bomber(upgradeDef.get());
    bomber.SetGalaxy(&game.GetGalaxy());
    bomber.SetEntityID(12);
    bomber.playerOwnerIndex = 1;
    struct Case {
        float absorb, popResist, healthAdjust;
        float health, population;
    };
    // A hit of 20 health and 10 population. Health loses 20 x (1 - absorbed) x (1 + adjustment),
    // not below 0: 0.6 absorbed leaves 8, an adjustment of 0.5 makes 30, and -1.5 makes nothing.
    // For the population, absorption and resistance add up: 0.6 + 0.5 is more than 1, so none of
    // the 10 die, where multiplying them would have killed 2. The research adjustment does not
    // touch the population, which drops to 40.
    for (const Case& c : {Case{1.0f, 0.0f, 0.0f, 100.0f, 50.0f}, Case{1.5f, 0.0f, 0.0f, 100.0f, 50.0f},
                          Case{0.6f, 0.5f, 0.0f, 100.0f - 0.4f * 20.0f, 50.0f},
                          Case{0.0f, 0.0f, -1.5f, 100.0f, 40.0f}, Case{0.0f, 0.0f, 0.5f, 70.0f, 40.0f}}) {
        Own(0);
        planet->health = 100.0f;
        planet->resources.population = 50.0f;
        // The traces of the last hit are wiped, so each case shows that the bomber is recorded
        // anew, even when the damage was absorbed completely.
        planet->hasBeenBombed = false;
        planet->lastBomberPlayerIndex = -1;
        planet->ClearGatheredModifiers();
        planet->AddFloatModifier(BuffEntityModifierType::PlanetBombingDamageAbsorption, c.absorb);
        Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::BombingPopulationKilledPercAsDamageTarget] = c.popResist;
        Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::BombingDamageAsDamageTargetAdjustment] = c.healthAdjust;
        EXPECT_FALSE(planet->OnUnderAttack(&bomber, 20.0f, 10.0f));
        EXPECT_FLOAT_EQ(planet->health, c.health) << c.absorb << " " << c.popResist << " " << c.healthAdjust;
        EXPECT_FLOAT_EQ(planet->resources.population, c.population) << c.absorb << " " << c.popResist;
        EXPECT_TRUE(planet->hasBeenBombed);
        EXPECT_EQ(planet->lastBomberPlayerIndex, 1);
        EXPECT_EQ(planet->lastBomberEntityId, 12);
    }
}

TEST_F(PlanetRules, AnUnownedPlanetTakesNoHitAndAHitWithoutBomberPaysNobody) {
    planet->health = 100.0f;
    planet->OnUnderAttack(nullptr, 20.0f, 10.0f);
    EXPECT_EQ(planet->health, 100.0f);
    EXPECT_FALSE(planet->hasBeenBombed);

    Own(0);
    // A bomber from an earlier hit is on record. The hit below has none, so the record stays, and
    // the planet being bombed down is put to player 2's account.
    planet->lastBomberPlayerIndex = 2;
    planet->lastBomberEntityId = 5;
    // 120 points against a health of 100 stop at 0. The hit itself leaves the owner in place; the
    // planet falls later, in Update.
    planet->OnUnderAttack(nullptr, 120.0f, 10.0f);
    EXPECT_EQ(planet->health, 0.0f) << "never below 0";
    EXPECT_EQ(planet->lastBomberPlayerIndex, 2);
    EXPECT_EQ(planet->lastBomberEntityId, 5);
    EXPECT_EQ(services.bombedDownBy, std::vector<int>{2});
    planet->OnUnderAttack(nullptr, 1.0f, 0.0f);
    EXPECT_EQ(services.bombedDownBy.size(), 2u) << "once per hit while at 0";
}

TEST_F(PlanetRules, TheBomberIsPaidForTheDamageDealt) {
    RulesPlanetTestEntity bomber(upgradeDef.get());
    bomber.SetGalaxy(&game.GetGalaxy());
    bomber.playerOwnerIndex = 1;
    Own(0);
    planet->health = 100.0f;
    Player(1).GetResearch().current.floatModifiers[ResearchFloatModifierType::CreditsGainedPerPointOfBombingDamageDealt] = 2.0f;
    const float before = Player(1).GetResource(0);
    // 20 points of damage at 2 credits a point pay 40. The balance is compared with the one before
    // the hit, so the player's starting credits do not matter.
    planet->OnUnderAttack(&bomber, 20.0f, 0.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(0) - before, 40.0f);
}

TEST_F(PlanetRules, TheOwnerHearsOfEveryHitAndAnAllyOnlyWhileTreatiesHoldBothWays) {
    Own(0);
    planet->health = 100.0f;
    SetLocal(0);
    {
        RecordingGameEvents events;
        planet->OnUnderAttack(nullptr, 1.0f, 0.0f);
        // Two hits at the same tick give two events: the planet does not hold the second one back
        // itself.
        planet->OnUnderAttack(nullptr, 1.0f, 0.0f);
        ASSERT_EQ(events.Names(), (std::vector<std::u16string>{u"PlayerPlanetUnderAttack", u"PlayerPlanetUnderAttack"}));
        EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_PLAYERPLANETUNDERATTACK");
    }
    SetLocal(2);
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    // The fake is told that player 2 counts player 0 as a friend and sees the planet. The first
    // hit still sends nothing, which leaves the missing treaties as the reason; MakePeace then
    // makes the difference.
    knowledge.friends.insert({2, 0});
    knowledge.detected.insert({planet.get(), 2});
    {
        RecordingGameEvents events;
        planet->OnUnderAttack(nullptr, 1.0f, 0.0f);
        EXPECT_TRUE(events.events.empty()) << "no treaty";
        MakePeace(0, 2);
        planet->OnUnderAttack(nullptr, 1.0f, 0.0f);
        EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"AllyPlanetUnderAttack"});
    }
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    SetLocal(-1);
}

TEST_F(PlanetRules, ARecentBombingCountsAsAnAttack) {
    Own(0);
    planet->health = 100.0f;
    EXPECT_FALSE(planet->IsUnderAttack());
    planet->OnUnderAttack(nullptr, 1.0f, 0.0f);
    EXPECT_TRUE(planet->IsUnderAttack());
    // 1001 ticks are 10.01 s, just past the ten seconds for which a bombing counts as recent here.
    game.SetGameTick(1000 + 1001);
    EXPECT_FALSE(planet->IsUnderAttack());
}

TEST_F(PlanetRules, TheMaximumHealthIsTheInfrastructureStageAndTheOwnersBuffsAndBonuses) {
    upgradeDef->paths[PlanetUpgradePathType::Infrastructure].stages[0].maxHealth = 500.0f;
    // The buff of 50 is in place from the start. It is left out while the planet has no owner,
    // giving 500, and added as soon as it has one, giving 550.
    planet->AddFloatModifier(BuffEntityModifierType::PlanetHealthMaxAdjustment, 50.0f);
    EXPECT_EQ(planet->GetMaxHealth(), 500.0f) << "the buffs count for an owned planet only";
    Own(0);
    EXPECT_EQ(planet->GetMaxHealth(), 550.0f);
}

// --- Allegiance -----------------------------------------------------------------------------

TEST_F(PlanetRules, TheBaseAllegianceTableServesLargerAndUnknownDistancesWithItsLastEntry) {
    struct Case {
        int distance;
        float value;
    };
    // The table has the indexes 0 to 10. Distance 10 is the last entry itself, 25 lies beyond it
    // and -1 means unknown, and all three give 0.3; 0 and 3 read their own entries.
    for (const Case& c : {Case{-1, 0.3f}, Case{25, 0.3f}, Case{10, 0.3f}, Case{0, 1.0f}, Case{3, 0.85f}}) {
        EXPECT_EQ(planet->GetBaseAllegianceAtDistance(c.distance), c.value) << c.distance;
    }
}

TEST_F(PlanetRules, AShortAllegianceTableIsReportedAndClamped) {
    // With two entries, distance 5 is cut to the last one, 0.4, and distance 0 still reads its
    // own. An empty table gives 0.0 without being indexed. Each of the three calls reports the
    // wrong length, hence three asserts.
    constants.baseAllegianceAtDistance = {0.9f, 0.4f};
    ReportRecorder reports;
    EXPECT_EQ(planet->GetBaseAllegianceAtDistance(5), 0.4f);
    EXPECT_EQ(planet->GetBaseAllegianceAtDistance(0), 0.9f);
    constants.baseAllegianceAtDistance.clear();
    EXPECT_EQ(planet->GetBaseAllegianceAtDistance(-1), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"planetBaseAllegianceAtDistanceCount == 11"), 3);
}

TEST_F(PlanetRules, AllegianceDriftsTowardsItsBaseAndCultureMovesIt) {
    Own(0);
    planet->homePlanetDistance = 2;  // base 0.9, ceiling 1.0
    struct Case {
        float culture, start, expected, rate;
    };
    // One second per case. Culture of 0.5 gives 0.5 x 0.1 = 0.05 and replaces the passive loss
    // between base and ceiling. Culture of -0.5 gives 0.5 x -0.2 = -0.1, and above the ceiling the
    // passive -0.02 comes on top, making -0.12. Above the ceiling friendly culture adds nothing,
    // so 1.2 falls to 1.18.
    for (const Case& c : {
             Case{0.0f, 0.95f, 0.93f, -0.02f},     // above base: passive loss
             Case{0.0f, 0.905f, 0.9f, -0.02f},     // ...never below base
             Case{0.0f, 0.5f, 0.51f, 0.01f},       // below base: passive gain
             Case{0.5f, 0.92f, 0.97f, 0.05f},      // friendly culture rises
             Case{0.5f, 0.99f, 1.0f, 0.05f},       // ...never above the ceiling
             Case{0.5f, 1.2f, 1.18f, -0.02f},      // above the ceiling: falls, no floor
             Case{-0.5f, 0.95f, 0.85f, -0.1f},     // enemy culture: no floor
             Case{-0.5f, 1.1f, 0.98f, -0.12f},     // ...with the passive loss above the ceiling
         }) {
        services.culture[0] = c.culture;
        planet->allegiance = c.start;
        planet->UpdateAllegiance(1.0f);
        EXPECT_NEAR(planet->allegiance, c.expected, 1e-6f) << c.culture << " " << c.start;
        // The rate is the one before the limits cut the step: from 0.905 the allegiance moves by
        // 0.005 to its base, while the rate still reads -0.02.
        EXPECT_NEAR(planet->allegianceRate, c.rate, 1e-6f) << c.culture << " " << c.start;
    }
}

TEST_F(PlanetRules, TheWarningFiresOnlyOnTheDownwardCrossingAndZeroTurnsThePlanetNeutral) {
    Own(0);
    SetLocal(0);
    planet->homePlanetDistance = 2;
    services.culture[0] = -1.0f;  // rate -0.2 per second
    // Player 0 is the loser and, as the lane leader, also the one whose culture flipped the
    // planet. Both notices therefore reach the same local player, the loss first.
    services.laneLeader = 0;
    RecordingGameEvents events;
    planet->allegiance = 0.4f;
    std::vector<std::u16string> seen;
    // The steps of -0.2 take 0.4 to 0.2, which crosses the warning at 0.25, and then to 0, where
    // the planet loses its owner. The last pass must add no event: there is no second warning and
    // a neutral planet does not flip again.
    for (int i = 0; i < 3; ++i) {
        planet->UpdateAllegiance(1.0f);
        planet->CheckCultureTakeOver(1.0f);
    }
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"PlayerPlanetSoonLostToCulture", u"PlayerPlanetLostToCulture",
                                                           u"PlayerCultureFlippedEnemyPlanet"}));
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    EXPECT_TRUE(planet->allegiance <= 0.0f);
    const float kept = planet->allegiance;
    planet->UpdateAllegiance(1.0f);
    EXPECT_EQ(planet->allegiance, kept) << "a neutral planet keeps its allegiance";
    SetLocal(-1);
}

TEST_F(PlanetRules, APlanetBeingLostToCultureHasAFallingAllegianceBelowTheWarning) {
    Own(0);
    // 0.2 lies below the warning share of 0.25. A low allegiance is not enough by itself: with a
    // rate of 0 the planet is not being lost.
    planet->allegiance = 0.2f;
    planet->allegianceRate = -0.1f;
    EXPECT_TRUE(planet->IsBeingLostToCulture());
    planet->allegianceRate = 0.0f;
    EXPECT_FALSE(planet->IsBeingLostToCulture());
}

// --- Envoys ---------------------------------------------------------------------------------

TEST_F(PlanetRules, EnvoysRaiseTheBonusUpToTheCeiling) {
    Own(0);
    planet->AddPlanetaryEnvoyBonus(0, 1.0f);
    EXPECT_TRUE(planet->planetaryEnvoyInfo.empty()) << "the owner's own envoy";
    // The first bonus of a foreign player creates its record and announces the arrival. The later
    // ones renew that record, so the list of arrivals stays at one.
    planet->AddPlanetaryEnvoyBonus(1, 3.0f);
    EXPECT_EQ(services.envoysArrived, (std::vector<std::pair<int, int>>{{1, 0}}));
    planet->AddPlanetaryEnvoyBonus(1, 3.0f);
    game.SetGameTick(1500);
    planet->AddPlanetaryEnvoyBonus(1, 3.0f);
    ASSERT_EQ(planet->planetaryEnvoyInfo.size(), 1u);
    EXPECT_EQ(planet->planetaryEnvoyInfo[0].bonus, 5.0f);
    EXPECT_EQ(planet->planetaryEnvoyInfo[0].lastUpdateTime, 15.0f) << "renewed at the ceiling too";
    // What is booked is the change that took effect, not the amount asked for: 3, then 2 because
    // the ceiling is 5, then 0. The time is renewed even by that last one, which keeps the decay
    // away.
    ASSERT_EQ(services.relationships.size(), 3u);
    EXPECT_EQ(services.relationships[0].amount, 3.0f);
    EXPECT_EQ(services.relationships[1].amount, 2.0f);
    EXPECT_EQ(services.relationships[2].amount, 0.0f);
    EXPECT_EQ(services.envoysArrived.size(), 1u);
    // -9 stops the bonus at 0. Adding a negative amount does not remove the record; that is left
    // to the decay.
    planet->AddPlanetaryEnvoyBonus(1, -9.0f);
    EXPECT_EQ(planet->planetaryEnvoyInfo[0].bonus, 0.0f) << "never below 0, and the record stays";
}

TEST_F(PlanetRules, TheFirstDecayPassOnlyStartsTheClockAndAnEmptiedRecordMovesTheLastIntoItsPlace) {
    Own(0);
    planet->AddPlanetaryEnvoyBonus(1, 1.0f);
    planet->AddPlanetaryEnvoyBonus(2, 4.0f);
    services.relationships.clear();
    // The bonuses were given at 10.0 s and last 10 s before they decay, so 20.01 s is just late
    // enough. The first pass has no earlier decay time to count from and only notes the present
    // one.
    game.SetGameTick(1000 + 1001);  // 10.01 s later
    planet->DecayPlanetaryEnvoyBonuses();
    EXPECT_EQ(planet->planetaryEnvoyInfo[0].bonus, 1.0f);
    EXPECT_EQ(planet->planetaryEnvoyInfo[1].bonus, 4.0f);
    EXPECT_EQ(planet->planetaryEnvoyInfo[0].lastDecayTime, 20.01f);
    game.SetGameTick(1000 + 1001 + 400);  // 4 s on: -2
    planet->DecayPlanetaryEnvoyBonuses();
    // Four seconds at -0.5 take off 2. The first record has just 1 to lose, goes to 0 and is
    // removed, and the last record moves into its place. It still has to lose its own 2 in the
    // same pass, so the loop must look at that index again.
    ASSERT_EQ(planet->planetaryEnvoyInfo.size(), 1u);
    EXPECT_EQ(planet->planetaryEnvoyInfo[0].playerIndex, 2);
    EXPECT_NEAR(planet->planetaryEnvoyInfo[0].bonus, 2.0f, 1e-4f);
    // The first pass has booked two entries as well, so the second pass is found at index 2 and 3.
    // The removed record books the -1 it really had, not the -2 of the rate.
    ASSERT_EQ(services.relationships.size(), 4u);
    EXPECT_EQ(services.relationships[2].amount, -1.0f);
    EXPECT_NEAR(services.relationships[3].amount, -2.0f, 1e-4f);
}

TEST_F(PlanetRules, APositiveDecayRateGrowsTheBonusToTheCeilingAndNeverRemovesIt) {
    constants.planetaryEnvoyBonusDecayRate = 1.0f;
    Own(0);
    planet->AddPlanetaryEnvoyBonus(1, 1.0f);
    // The pass at 21 s starts the clock with the bonus at 1, the one at 22 s adds 1, and the 18 s
    // up to 40 s would add 18 but stop at the ceiling of 5. The last pass leaves it there.
    for (int t : {2100, 2200, 4000, 9000}) {
        game.SetGameTick(t);
        planet->DecayPlanetaryEnvoyBonuses();
    }
    ASSERT_EQ(planet->planetaryEnvoyInfo.size(), 1u);
    EXPECT_EQ(planet->planetaryEnvoyInfo[0].bonus, 5.0f);
}

// --- Culture repel --------------------------------------------------------------------------

TEST_F(PlanetRules, CultureRepelIsScaledByTheSignedTermAndTheWellsOwner) {
    planet->AddFloatModifier(BuffEntityModifierType::CultureRepelRateAdditive, 4.0f);
    EXPECT_EQ(planet->GetCultureRepelRate(1, 0.0f), 0.0f) << "unowned";
    Own(0);
    EXPECT_EQ(planet->GetCultureRepelRate(0, 0.0f), 0.0f) << "its own player";
    MakePeace(0, 2);
    EXPECT_EQ(planet->GetCultureRepelRate(2, 0.0f), 0.0f) << "friendly";
    // The planet is the orbit body of its own well here only through its owner: a well
    // without an orbit body counts as unowned.
    EXPECT_EQ(planet->GetCultureRepelRate(1, 0.0f), 4.0f * 0.5f);
    // The signed term s multiplies by 1 + s when positive and divides by 1 - s when negative, so
    // -1 halves and 1 doubles. The neutral multiplier of 0.5 follows: 4 / 2 x 0.5 = 1 here and 4 x
    // 2 x 0.5 = 4 below.
    planet->AddFloatModifier(BuffEntityModifierType::CultureRepelRateScalar, -1.0f);
    EXPECT_EQ(planet->GetCultureRepelRate(1, 0.0f), 2.0f * 0.5f) << "s = -1 halves";
    // Modifiers add up, so the -1 has to be cleared before the 1 is given or the two would cancel;
    // the additive 4 is cleared with it and given again.
    planet->ClearGatheredModifiers();
    planet->AddFloatModifier(BuffEntityModifierType::CultureRepelRateAdditive, 4.0f);
    planet->AddFloatModifier(BuffEntityModifierType::CultureRepelRateScalar, 1.0f);
    EXPECT_EQ(planet->GetCultureRepelRate(1, 0.0f), 8.0f * 0.5f) << "s = 1 doubles";
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::CultureResistPercent] = 0.5f;
    // The additive part is 4 + 2 x 0.5 = 5. The scalar of 1 is still set and does not enter into
    // it.
    EXPECT_EQ(planet->GetCultureRepelRateAdditive(1, 2.0f), 5.0f) << "x times the owner's culture resistance";
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// --- The periodic update ------------------------------------------------------------------

class PlanetUpdate : public PlanetRules {
protected:
    // Gives the planet a maximum health of 1000 and a regeneration of 10 per second. The updates
    // below mostly take half a second, so an undisturbed step heals 5.
    void SetUp() override {
        PlanetRules::SetUp();
        upgradeDef->paths[PlanetUpgradePathType::Infrastructure].stages[0].maxHealth = 1000.0f;
        definition.healthRegenRate = 10.0f;
    }
    // Puts the ruin into its count-down by hand, so a test can read from the remaining time how
    // many steps an update has made.
    void StartRuin(float time) {
        planet->ruin.progressInfo.isStarted = true;
        planet->ruin.progressInfo.timeRemaining = time;
    }
};

TEST_F(PlanetUpdate, AnOwnedPlanetAdvancesItsRuinTwiceAsFastAsAnUnownedOne) {
    StartRuin(10.0f);
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->ruin.progressInfo.timeRemaining, 9.5f);
    Own(0);
    // An owned planet with no health falls in its next update, which would skip the second ruin
    // step this test is about.
    planet->health = 100.0f;
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->ruin.progressInfo.timeRemaining, 8.5f);
    // The first of the two steps ends the count-down and leaves -1.0. The second finds nothing
    // started and takes nothing more off, or the value would be -1.5.
    StartRuin(0.4f);
    planet->IPlanet::Update(0.5f);
    EXPECT_FALSE(planet->ruin.progressInfo.isStarted);
    EXPECT_EQ(planet->ruin.progressInfo.timeRemaining, -1.0f) << "the count-down ended";
}

TEST_F(PlanetUpdate, HealthRegeneratesAtTheRateScaledByResearchAndWithinTheMaximum) {
    Own(0);
    struct Case {
        float research, start, expected;
    };
    // Half a second at 10 heals 5. The research works as a signed term: -1 halves it to 2.5 and 1
    // doubles it to 10. From 998 the 5 points are cut at the maximum of 1000.
    for (const Case& c : {Case{0.0f, 100.0f, 105.0f}, Case{-1.0f, 100.0f, 102.5f}, Case{1.0f, 100.0f, 110.0f},
                          Case{0.0f, 998.0f, 1000.0f}}) {
        Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::PlanetHealthRegenRateAdjustment] = c.research;
        planet->health = c.start;
        planet->IPlanet::Update(0.5f);
        EXPECT_FLOAT_EQ(planet->health, c.expected) << c.research << " " << c.start;
    }
    constants.healthRegenRatePercWhenBombed = 0.5f;
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::PlanetHealthRegenRateAdjustment] = 0.0f;
    planet->health = 100.0f;
    // A hit without damage is enough to count as recently bombed. The factor of 0.5 then turns the
    // 5 points into 2.5.
    planet->OnUnderAttack(nullptr, 0.0f, 0.0f);
    planet->IPlanet::Update(0.5f);
    EXPECT_FLOAT_EQ(planet->health, 102.5f) << "slowed while recently bombed";
}

TEST_F(PlanetUpdate, ABombedDownPlanetFallsAndSkipsGrowthUpgradesAndRegeneration) {
    Own(0);
    planet->health = 0.0f;
    planet->resources.population = 30.0f;
    StartRuin(10.0f);
    planet->lastBomberPlayerIndex = -1;
    // The module list still takes its step: with no owner left its constructor clock restarts.
    PlanetModules modules(planet.get(), &planet->upgrade);
    // A time no clock would show, so that a restart by the update can be seen.
    modules.moduleConstructorLastSpawnTime = -100.0f;
    // The planet is given a plain pointer to a local object; it is set back to null right after
    // the update, before anything else can reach it.
    planet->modules = &modules;
    planet->IPlanet::Update(0.5f);
    planet->modules = nullptr;
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    EXPECT_EQ(planet->health, 0.0f);
    EXPECT_EQ(planet->resources.population, 30.0f) << "no growth step (the maximum here is 0)";
    EXPECT_EQ(planet->ruin.progressInfo.timeRemaining, 9.5f) << "the second ruin step is skipped";
    EXPECT_EQ(modules.moduleConstructorLastSpawnTime, static_cast<float>(g_TimeSystem->GetGameSeconds()))
        << "the modules are advanced";

    // The health is still 0, so giving the planet an owner again is enough to make it fall a
    // second time, now with a bomber on record.
    Own(0);
    planet->lastBomberPlayerIndex = 1;
    game.GetGalaxy();
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    EXPECT_EQ(Player(1).GetStats().playerMiscStats.values[9], 1.0f) << "the bomber is credited";
}

TEST_F(PlanetUpdate, AFallIsNotedForTheTutorialAndWeighedByEveryPlayerInTheGame) {
    // Players 0 (the owner), 1 (the bomber) and 2 play; 2 holds a peace treaty with 0.
    PlayerDiplomacyAIDef diplomacy;
    // The limits are wide enough that the -8 and the 2 arrive uncut.
    diplomacy.militaryActionsMin = -100.0f;
    diplomacy.militaryActionsMax = 100.0f;
    diplomacy.militaryActionChanges[MilitaryActionType::KilledPlanet].AllyKilled = -8.0f;
    diplomacy.militaryActionChanges[MilitaryActionType::KilledPlanet].EnemyKilled = 2.0f;
    PlayerSystem& players = game.GetPlayerSystem();
    for (int i = 0; i < 3; ++i) {
        Player(i).GetDiplomacyAI().SetDefinition(&diplomacy);
        Player(i).GetDiplomacyAI().SetPlayerCount(3);
        // The players' slots decide who counts as being in the game, apart from the player
        // entities; human and computer slots both do.
        players.playerSetup.slots[i].status = i == 0 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::AI;
    }
    MakePeace(0, 2);
    Own(0);
    planet->health = 0.0f;
    planet->lastBomberPlayerIndex = 1;
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    const GalaxyTutorial::Events& notes = game.GetGalaxy().GetTutorial().GetEvents();
    EXPECT_TRUE(notes.happened[20]);
    EXPECT_EQ(notes.value, 0);
    // The owner and its treaty partner count an own planet's fall, the bomber nothing.
    auto actions = [&](int of) {
        return Player(of).GetDiplomacyAI().GetPlayerInfo(1)->relationshipMods[RelationshipModType::MilitaryActions];
    };
    // The owner takes the fall as that of its own planet, and so does its treaty partner, each
    // with -8. The bomber's view of the owner does not change.
    EXPECT_FLOAT_EQ(actions(0), -8.0f);
    EXPECT_FLOAT_EQ(actions(2), -8.0f);
    EXPECT_FLOAT_EQ(Player(1).GetDiplomacyAI().GetPlayerInfo(0)->relationshipMods[RelationshipModType::MilitaryActions], 0.0f);
    for (int i = 0; i < 3; ++i) {
        players.playerSetup.slots[i].status = PlayerSetupSlotStatus::Available;
        // The definition is a local of this test, so the players' pointers to it are cleared along
        // with the slots.
        Player(i).GetDiplomacyAI().SetDefinition(nullptr);
    }
    game.GetGalaxy().GetTutorial().ClearEvents();
}

// The fall with the gameplay constants started: a bounty of 2 credits per point of the 10
// experience points a destroyed planet gives, and a second mutinance level of one ship.
class PlanetFall : public PlanetUpdate {
protected:
    void SetUp() override {
        PlanetUpdate::SetUp();
        g_GameplayConstants->StartUp();
        // The copies are taken after StartUp, so TearDown puts back what start-up left there and
        // not what was there before it.
        savedPlanetData = g_GameplayConstants->planetData;
        savedEconomy = g_GameplayConstants->ships.economyData;
        savedResearch = g_GameplayConstants->researchData;
        // The fixture's own planet rules stay in force.
        SetPlanetRuleConstants(&constants);
        g_GameplayConstants->planetData.experienceGainedForDestroying = 10.0f;
        EconomyData& economy = g_GameplayConstants->ships.economyData;
        // The lowest and highest rate are equal, so 10 experience points give 10 x 2 = 20 credits
        // wherever the bounty lies between the two thresholds.
        economy.bountyPerExperiencePointMin = 2.0f;
        economy.bountyPerExperiencePointMax = 2.0f;
        economy.bountyThresholdMin = 0.0f;
        economy.bountyThresholdMax = 1000.0f;
        ResearchData& research = g_GameplayConstants->researchData;
        research.mutinanceInfo.Clear();
        SpawnShipsRequiredEntity required;
        required.type = EntityDefName(u"ShipA");
        required.minCount = 1;
        required.maxCount = 1;
        // The two levels differ in their ships alone. A spawn recorded by a test thus shows that
        // the second level was read.
        for (int level = 0; level < 2; ++level) {
            ResearchData::MutinanceInfo info;
            info.arrivalDelayTime = 5.0f;
            info.spawnShips.minFleetPoints = 100.0f;
            info.spawnShips.maxFleetPoints = 100.0f;
            // Only the second level is the insurgents' one.
            if (level == 1) info.spawnShips.requiredShips.Add(required);
            research.mutinanceInfo.Add(info);
        }
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) players.playerSetup.slots[i].status = PlayerSetupSlotStatus::Human;
        // The planet is owned, without health and with player 1 as its bomber, so the next Update
        // makes it fall. The health stays 0, and a test repeats the fall by calling Own(0) again.
        Own(0);
        planet->health = 0.0f;
        planet->lastBomberPlayerIndex = 1;
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            Player(i).GetEntities().homePlanet = nullptr;
            game.GetPlayerSystem().playerSetup.slots[i].status = PlayerSetupSlotStatus::Available;
        }
        g_GameplayConstants->planetData = savedPlanetData;
        g_GameplayConstants->ships.economyData = savedEconomy;
        g_GameplayConstants->researchData = savedResearch;
        // The saved values go back while the constants are still started. The base TearDown comes
        // last, because it takes away the players the loop above still needs.
        g_GameplayConstants->ShutDown();
        PlanetUpdate::TearDown();
    }
    float Credits(int player) { return Player(player).GetResource(Resource::Credits); }

    PlanetData savedPlanetData;
    EconomyData savedEconomy;
    ResearchData savedResearch;
};

TEST_F(PlanetFall, TheBomberCollectsTheBountyOnTheFormerOwnerFromThePoolOfTheOthers) {
    ReportRecorder log;
    // Player 2 placed 15 on the owner: the reward of 2 × 10 is cut to that pool of the
    // others, and drawn from the bounties in slot order, the bomber's own 500 first.
    Player(2).bounty.amountOnPlayers[0] = 15.0f;
    Player(1).bounty.amountOnPlayers[0] = 500.0f;
    // The payments are measured against this balance for the whole test, so the expected sums
    // grow: 15 after the first fall, 35 after the second, and still 35 after the third.
    const float before = Credits(1);
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    EXPECT_FLOAT_EQ(Credits(1) - before, 15.0f);
    EXPECT_FLOAT_EQ(Player(1).bounty.amountOnPlayers[0], 485.0f);
    EXPECT_FLOAT_EQ(Player(2).bounty.amountOnPlayers[0], 15.0f);
    int paidLines = 0;
    // The log must name the receiver and the amount with two decimals at the start of the line and
    // the former owner at its end. Exactly one such line may appear.
    for (const std::u16string& line : log.Logs()) {
        paidLines += line.rfind(u"Player:1 has received a bounty of 15.00 for killing ", 0) == 0 &&
                     line.find(u"(Player:0)\n") != std::u16string::npos;
    }
    EXPECT_EQ(paidLines, 1);
    // Without the bomber's own bounty the others' pays: 20 of player 2's 100.
    Player(1).bounty.amountOnPlayers[0] = 0.0f;
    Player(2).bounty.amountOnPlayers[0] = 100.0f;
    Own(0);
    planet->IPlanet::Update(0.5f);
    EXPECT_FLOAT_EQ(Credits(1) - before, 35.0f);
    EXPECT_FLOAT_EQ(Player(2).bounty.amountOnPlayers[0], 80.0f);

    // No bomber: the planet still falls, nobody is paid.
    Own(0);
    planet->lastBomberPlayerIndex = -1;
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    EXPECT_FLOAT_EQ(Credits(1) - before, 35.0f);
    EXPECT_FLOAT_EQ(Player(2).bounty.amountOnPlayers[0], 80.0f);
}

TEST_F(PlanetFall, TheDestroyersResearchLeavesItsBuffsOnTheRuinsSpawnedByTheBombingShip) {
    ReportRecorder quiet;
    Entity* bombingShip = game.Create("ShipA");
    ASSERT_NE(bombingShip, nullptr);
    bombingShip->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    // The new ship has to be taken in by the galaxy before the planet can find it by the id stored
    // as its last bomber.
    game.GetGalaxy().ProcessCreatedEntities();
    planet->lastBomberEntityId = bombingShip->GetEntityID();
    PlayerResearch& research = Player(1).GetResearch();
    // The buff lists cover only the part of the switches that carry buffs and start at the first
    // of these, so the enum value is shifted to get the list's index.
    const int list = ResearchBoolModifierType::ApplyBuffToPlanetAfterPlayerDestroys - PlayerResearch::kFirstBuffBoolModifierType;
    research.current.buffsToApply[list].Add(EntityDefName(u"BuffRecentlyColonized"));
    // Without the research's switch the list is not applied.
    planet->IPlanet::Update(0.5f);
    // The list is filled but the switch is off, so the fall leaves nothing. Both are needed, and
    // the next fall has both.
    EXPECT_EQ(planet->GetAddedBuffs().Size(), 0);

    research.current.boolModifiers[ResearchBoolModifierType::ApplyBuffToPlanetAfterPlayerDestroys] = true;
    Own(0);
    planet->IPlanet::Update(0.5f);
    ASSERT_EQ(planet->GetAddedBuffs().Size(), 1);
    const IBuff* buff = (*planet->GetAddedBuffs().Begin())->GetIBuffPtr();
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->firstSpawner, bombingShip);
    EXPECT_EQ(buff->lastSpawner, bombingShip);
    EXPECT_EQ(buff->firstSpawnerPlayerOwner, game.GetPlayerSystem().normalPlayers[1]);

    // A bombing ship that is gone spawns the buff without a spawner or player.
    Own(0);
    // No entity has this id. The buff is still applied, which is why the count goes to 2, the
    // first one still waiting for its commit.
    planet->lastBomberEntityId = 424242;
    planet->IPlanet::Update(0.5f);
    ASSERT_EQ(planet->GetAddedBuffs().Size(), 2);
    Entity* second = nullptr;
    // Walks to the end of the list to reach the buff added last.
    for (Entity* added : planet->GetAddedBuffs()) second = added;
    EXPECT_EQ(second->GetIBuffPtr()->firstSpawner, nullptr);
    EXPECT_EQ(second->GetIBuffPtr()->firstSpawnerPlayerOwner, nullptr);
}

TEST_F(PlanetFall, InsurgentsComeToTheHomePlanetsOfTheBomberAndItsFriendsWithTheResearch) {
    RecordingSpawns spawns;
    ReportRecorder quiet;
    // Every player has a home and the research; only 2 is the bomber's friend.
    std::vector<std::unique_ptr<MotionTestEntity>> homes;
    for (int i = 0; i < 3; ++i) {
        homes.push_back(std::make_unique<MotionTestEntity>(300 + i));
        homes.back()->SetGalaxy(&game.GetGalaxy());
        Player(i).GetEntities().homePlanet = homes.back().get();
        // The spawn holds normal players to their fleet supply.
        Player(i).GetEconomy().shipSlots.maxSupplySlots = 1000.0f;
        Player(i).GetResearch().current.boolModifiers
            [ResearchBoolModifierType::FriendlyInsurgentShipsSpawnedAtHomePlanetWhenEnemyPlanetLiberated] = true;
    }
    // Player 0, the former owner, has the research and a home too, but it is neither the bomber
    // nor its friend and gets no ships.
    MakePeace(1, 2);
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(spawns.owners, (std::vector<int>{1, 2}));
    EXPECT_EQ(spawns.targets, (std::vector<Entity*>{homes[1].get(), homes[2].get()}));

    // Without the research, or without a home planet, a friend gets nobody.
    spawns.owners.clear();
    spawns.targets.clear();
    // Each of the two now lacks one condition: the friend has its home but not the research, the
    // bomber has the research but no home.
    Player(2).GetResearch().current.boolModifiers
        [ResearchBoolModifierType::FriendlyInsurgentShipsSpawnedAtHomePlanetWhenEnemyPlanetLiberated] = false;
    Player(1).GetEntities().homePlanet = nullptr;
    Own(0);
    planet->IPlanet::Update(0.5f);
    EXPECT_TRUE(spawns.owners.empty());
    // The homes are locals and are destroyed before TearDown runs, so the players' pointers to
    // them are cleared here.
    for (int i = 0; i < 3; ++i) Player(i).GetEntities().homePlanet = nullptr;
}

// Who weighs a fall against the bomber and by which amount: a player of an open slot (human
// or computer) that is neither owner nor treaty partner counts another player's planet; a
// closed or empty slot weighs nothing. The bomber's tally of planets destroyed grows by one.
TEST_F(PlanetFall, OnlyPlayersInTheGameWeighTheFallAndTheBomberCountsIt) {
    PlayerDiplomacyAIDef diplomacy;
    diplomacy.militaryActionsMin = -100.0f;
    diplomacy.militaryActionsMax = 100.0f;
    diplomacy.militaryActionChanges[MilitaryActionType::KilledPlanet].AllyKilled = -8.0f;
    diplomacy.militaryActionChanges[MilitaryActionType::KilledPlanet].EnemyKilled = 2.0f;
    struct Case {
        const char* what;
        PlayerSetupSlotStatus::Enum thirdSlot;
        float thirdWeighs;
    };
    // Player 2 has no treaty with the owner in this test, so it counts the fall as an enemy's
    // planet, with 2 and not -8. The slot's status alone decides whether it counts it at all.
    const Case cases[] = {
        {"a computer player", PlayerSetupSlotStatus::AI, 2.0f},
        {"a human player", PlayerSetupSlotStatus::Human, 2.0f},
        {"a closed slot", PlayerSetupSlotStatus::Closed, 0.0f},
        {"an open, empty slot", PlayerSetupSlotStatus::Available, 0.0f},
    };
    PlayerSystem& players = game.GetPlayerSystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 3; ++i) {
            Player(i).GetDiplomacyAI().SetDefinition(&diplomacy);
            Player(i).GetDiplomacyAI().SetPlayerCount(3);
        }
        players.playerSetup.slots[2].status = c.thirdSlot;
        auto actions = [&](int of) {
            return Player(of).GetDiplomacyAI().GetPlayerInfo(1)->relationshipMods[RelationshipModType::MilitaryActions];
        };
        // The tallies are carried from case to case, so each case compares with the values it
        // started from.
        const float before = Player(1).GetStats().playerMiscStats.values[9];
        const float ownerBefore = actions(0);
        const float thirdBefore = actions(2);
        Own(0);
        planet->health = 0.0f;
        planet->lastBomberPlayerIndex = 1;
        planet->IPlanet::Update(0.5f);
        EXPECT_EQ(planet->playerOwnerIndex, -1);
        EXPECT_FLOAT_EQ(actions(0) - ownerBefore, -8.0f);
        EXPECT_FLOAT_EQ(actions(2) - thirdBefore, c.thirdWeighs);
        EXPECT_FLOAT_EQ(Player(1).GetStats().playerMiscStats.values[9], before + 1.0f);
        for (int i = 0; i < 3; ++i) Player(i).GetDiplomacyAI().SetDefinition(nullptr);
    }
    game.GetGalaxy().GetTutorial().ClearEvents();
}

TEST_F(PlanetUpdate, APopulationAboveALoweredMaximumDropsToIt) {
    Own(0);
    planet->health = 100.0f;
    planet->resources.population = 30.0f;
    // The planet has health and does not fall, so the population step runs and cuts 30 to the
    // maximum of 0 at once. A falling planet skips that step and keeps its population.
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->resources.population, 0.0f) << "the stages here allow no population";
}

TEST_F(PlanetUpdate, AColonisationCompletesOnceItsTimeHasPassed) {
    ASSERT_TRUE(planet->StartColonization(1, 2.0f));
    planet->health = 50.0f;  // the planet entity gives a colonised planet its health
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    // Completion goes by the game clock and not by the time passed to Update: the two updates sum
    // up to 1 s, yet the 2 s are over because the clock stands 2.01 s after the start.
    game.SetGameTick(1000 + 201);
    planet->IPlanet::Update(0.5f);
    EXPECT_EQ(planet->playerOwnerIndex, 1);
    EXPECT_EQ(planet->colonizingPlayerIndex, -1);
}

TEST_F(PlanetUpdate, AddedAllegianceStaysBetweenZeroAndTheMaximum) {
    Own(0);
    // At distance 0 the base is 1.0, and with the 0.1 culture can add the maximum is 1.1, which is
    // where the 5.0 below stops.
    planet->homePlanetDistance = 0;  // maximum 1.1
    planet->allegiance = 0.5f;
    planet->AddAllegiance(-100.0f);
    EXPECT_EQ(planet->allegiance, 0.0f);
    planet->AddAllegiance(0.25f);
    EXPECT_EQ(planet->allegiance, 0.25f);
    planet->AddAllegiance(5.0f);
    EXPECT_FLOAT_EQ(planet->allegiance, 1.1f);
}

// A planet that is its own gravity well.
class WellPlanet : public RulesPlanetTestEntity, public TestOrbitBody {
public:
    explicit WellPlanet(const PlanetUpgradeDef* def) : RulesPlanetTestEntity(def), TestOrbitBody(this, nullptr) {}
    ZV_ENTITY_PART(OrbitBody, IOrbitBody)
};

TEST_F(PlanetRules, AnEnemyStarBaseThatPreventsColonisationBlocksOnlyWhileDetectedAndNeverForFriends) {
    WellPlanet well(upgradeDef.get());
    well.SetGalaxy(&game.GetGalaxy());
    well.planetDefinition = &definition;
    // Creates the well's record for each player; the starbases in the well are looked up in these
    // records.
    well.SetUpPlayerOrbitBodyInfo();
    StarBaseTestEntity base(600);
    base.SetGalaxy(&game.GetGalaxy());
    base.starBaseDefinition.upgradeTypes.emplace_back(u"UpgradeA");
    base.starBaseDefinition.maxUpgradeLevelCount = 10;
    base.playerOwnerIndex = 1;
    base.IStarBase::Initialize(1, nullptr);
    game.ProcessCreated();
    ASSERT_EQ(base.upgrades.Size(), 1);
    IStarBaseUpgrade& track = *base.GetUpgrade(0)->GetIStarBaseUpgradePtr();
    // The property is set on every stage of the loaded definition, so the test does not depend on
    // the level the upgrade stands at.
    auto* def = const_cast<IStarBaseUpgradeDef*>(track.def);
    for (StarBaseUpgradeStageDef& stage : def->stages) {
        stage.boolProperties[StarBaseUpgradeBoolPropertyType::CanPreventEnemyColonize] = true;
    }
    // The starbase is entered in player 1's record by hand, without moving it into the well. The
    // record is a list of plain pointers and is emptied before the test's starbase goes.
    well.GetPlayerOrbitBodyInfos().Get(1)->ownedStarBases.PushBack(&base);
    EXPECT_EQ(well.CanColonize(0, false), ColonizeStatus::BlockedByEnemyStarBase);
    knowledge.detected.clear();
    EXPECT_EQ(well.CanColonize(0, true), ColonizeStatus::Ok) << "not detected";
    MakePeace(0, 1);
    EXPECT_TRUE(Player(0).GetAlliance().IsFriendlyToPlayer(1));
    EXPECT_EQ(well.CanColonize(0, false), ColonizeStatus::Ok) << "a friend's starbase";
    EXPECT_EQ(well.CanColonize(1, false), ColonizeStatus::Ok) << "the owner's own starbase";
    well.GetPlayerOrbitBodyInfos().Get(1)->ownedStarBases.Clear();
}

TEST_F(PlanetRules, AnOwnStarBaseThatPreventsTheLossKeepsABombedDownPlanetAndItRegenerates) {
    WellPlanet well(upgradeDef.get());
    well.SetGalaxy(&game.GetGalaxy());
    well.planetDefinition = &definition;
    definition.healthRegenRate = 10.0f;
    upgradeDef->paths[PlanetUpgradePathType::Infrastructure].stages[0].maxHealth = 1000.0f;
    well.SetUpPlayerOrbitBodyInfo();
    StarBaseTestEntity base(601);
    base.SetGalaxy(&game.GetGalaxy());
    base.starBaseDefinition.upgradeTypes.emplace_back(u"UpgradeA");
    base.starBaseDefinition.maxUpgradeLevelCount = 10;
    base.IStarBase::Initialize(0, nullptr);
    game.ProcessCreated();
    ASSERT_EQ(base.upgrades.Size(), 1);
    auto* def = const_cast<IStarBaseUpgradeDef*>(base.GetUpgrade(0)->GetIStarBaseUpgradePtr()->def);
    for (StarBaseUpgradeStageDef& stage : def->stages) {
        stage.boolProperties[StarBaseUpgradeBoolPropertyType::CanPreventPlanetLossByBombing] = true;
    }
    // The real owner change is used here instead of writing the field, so the well's own
    // bookkeeping follows the owner.
    well.SetPlayerOwner(0, 1, true);
    well.lastBomberPlayerIndex = -1;

    // Another player's starbase protects nothing: the planet falls.
    well.GetPlayerOrbitBodyInfos().Get(1)->ownedStarBases.PushBack(&base);
    well.health = 0.0f;
    well.IPlanet::Update(0.5f);
    EXPECT_EQ(well.playerOwnerIndex, -1);
    well.GetPlayerOrbitBodyInfos().Get(1)->ownedStarBases.Clear();

    // The owner's own starbase keeps it, and it regenerates in the same update.
    well.SetPlayerOwner(0, 1, true);
    well.GetPlayerOrbitBodyInfos().Get(0)->ownedStarBases.PushBack(&base);
    well.health = 0.0f;
    well.IPlanet::Update(0.5f);
    EXPECT_EQ(well.playerOwnerIndex, 0);
    // Half a second at 10 per second from a health of 0. The planet is kept and goes on to the
    // regeneration of the same update, which a falling planet skips.
    EXPECT_FLOAT_EQ(well.health, 5.0f);

    // Without the property the same starbase does not save it.
    for (StarBaseUpgradeStageDef& stage : def->stages) {
        stage.boolProperties[StarBaseUpgradeBoolPropertyType::CanPreventPlanetLossByBombing] = false;
    }
    well.health = 0.0f;
    well.IPlanet::Update(0.5f);
    EXPECT_EQ(well.playerOwnerIndex, -1);
    well.GetPlayerOrbitBodyInfos().Get(0)->ownedStarBases.Clear();
    base.SetPlayerOwner(-1, 1, true);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

TEST_F(PlanetRules, AfterAnOwnerChangeThePlayersSeeingTheWellLearnTheNewOwner) {
    WellPlanet well(upgradeDef.get());
    well.SetGalaxy(&game.GetGalaxy());
    well.planetDefinition = &definition;
    well.SetUpPlayerOrbitBodyInfo();
    // Frame 500 is the current detection pass. A record with the same frame belongs to a player
    // who sees the well now; the 100 given to the records below means it was seen in an earlier
    // pass.
    game.GetGalaxy().m_SensorSystem.lastUpdateFrame = 500;
    AllPlayerOrbitBodyInfo& records = well.GetPlayerOrbitBodyInfos();
    ASSERT_EQ(records.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        records.Get(i)->sensorSystemLastDetectedFrame = 100;
        records.Get(i)->lastDetectedPlayerOwnerIndex = -1;
    }
    records.Get(1)->sensorSystemLastDetectedFrame = 500;  // player 1 sees the well in this pass
    well.playerOwnerIndex = 0;
    well.RefreshPlayerKnowledge();
    EXPECT_EQ(records.Get(0)->sensorSystemLastDetectedFrame, 500) << "the owner's record takes the pass";
    EXPECT_EQ(records.Get(0)->lastDetectedPlayerOwnerIndex, 0);
    EXPECT_TRUE(records.Get(0)->isExplored);
    EXPECT_EQ(records.Get(1)->lastDetectedPlayerOwnerIndex, 0) << "a player seeing the well learns at once";
    EXPECT_EQ(records.Get(2)->lastDetectedPlayerOwnerIndex, -1) << "a player out of sight keeps its last sighting";
    EXPECT_EQ(records.Get(2)->sensorSystemLastDetectedFrame, 100);
    EXPECT_FALSE(records.Get(2)->isExplored);

    // A player sharing the owner's internal vision takes the sighting too.
    Player(0).GetAlliance().shareInternalVisionPlayers.PushBack(game.GetPlayerSystem().normalPlayers[2]);
    well.RefreshPlayerKnowledge();
    EXPECT_EQ(records.Get(2)->lastDetectedPlayerOwnerIndex, 0);
    EXPECT_EQ(records.Get(2)->sensorSystemLastDetectedFrame, 500);
    EXPECT_TRUE(records.Get(2)->isExplored);
    Player(0).GetAlliance().shareInternalVisionPlayers.Clear();

    // Without an owner the players seeing the well learn it is neutral.
    well.playerOwnerIndex = -1;
    // All three learn it this time: player 2's record also stands at frame 500, from the sighting
    // shared with it above, although the sharing has ended.
    well.RefreshPlayerKnowledge();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(records.Get(i)->lastDetectedPlayerOwnerIndex, -1) << i;
}

}  // namespace
}  // namespace Zorv::Testing
