// The tutorial's start: the setup a tutorial game is started with, and what building a
// script does to the galaxy, the players, the settings and the skybox.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/network/network_system.h"
#include "game/ai/player_ai.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/render/skybox_renderer.h"
#include "support/fake_network.h"
#include "support/recording_tutorial_window.h"
#include "support/report_recorder.h"
#include "support/small_galaxy.h"

namespace Zorv::Testing {
namespace {

// The tests hand these numbers to SetBool and GetBool of g_Settings as the id of a setting, so
// each must stay the id that the tutorial itself writes; otherwise a test would watch a setting no
// script touches.
constexpr int kSettingShowNames = 71;
constexpr int kSettingIsEmpireWindowStacked = 76;
constexpr int kSettingAlwaysAutoPlaceExtractors = 94;


// Each setup is made from the type alone, with nothing assigned afterwards, so the values checked
// are those the constructor leaves. Every option looked at is off for every type, apart from the
// pirates.
TEST(TutorialGameSetup, NamesTheBuiltInScenarioOfEachType) {
    const struct {
        GalaxyTutorialType::Enum type;
        const char16_t* scenario;
    } cases[] = {{GalaxyTutorialType::BasicGameplay, u"Tutorial-BasicGameplay"},
                 {GalaxyTutorialType::Resourcing, u"Tutorial-Resourcing"},
                 {GalaxyTutorialType::AdvancedResourcing, u"Tutorial-AdvancedResourcing"},
                 {GalaxyTutorialType::AdvancedInterface, u"Tutorial-AdvancedInterface"},
                 {GalaxyTutorialType::AdvancedDefense, u"Tutorial-AdvancedDefense"},
                 {GalaxyTutorialType::Diplomacy, u"Tutorial-Diplomacy"}};
    for (const auto& c : cases) {
        // The expectations below do not stop the loop when they fail, so the trace tells which
        // type a failure belongs to.
        SCOPED_TRACE(static_cast<int>(c.type));
        const GalaxySetup setup(c.type);
        EXPECT_EQ(std::u16string(setup.scenarioFileName.CStr()), c.scenario);
        EXPECT_EQ(setup.scenarioFileLocation, 0);
        EXPECT_EQ(setup.tutorialType, c.type);
        EXPECT_FALSE(setup.arePlayerIndicesRandomized);
        // The expected value is worked out from the case: false for Resourcing, true for
        // Diplomacy, the one type that plays with pirates.
        EXPECT_EQ(setup.gameOptions.arePiratesActive, c.type == GalaxyTutorialType::Diplomacy);
        EXPECT_FALSE(setup.gameOptions.useQuickStart);
        EXPECT_FALSE(setup.gameOptions.diplomaticVictoryEnabled);
        EXPECT_FALSE(setup.gameOptions.alliedVictoryEnabled);
        EXPECT_FALSE(setup.gameOptions.areDriftmarchMilitiaActive);
        EXPECT_FALSE(setup.gameOptions.areLesserholdsActive);
    }
}

TEST(TutorialGameSetup, AnotherTypeIsReportedAndNamesNoScenario) {
    // The recorder has to exist before the setup is constructed, because the assert is raised
    // inside the constructor.
    ReportRecorder reports;
    const GalaxySetup setup(static_cast<GalaxyTutorialType::Enum>(6));
    EXPECT_EQ(std::u16string(setup.scenarioFileName.CStr()), u"");
    // A fatal check, since the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(reports.Asserts().size(), 1u);
    EXPECT_EQ(reports.Asserts()[0], u"false");
}

// A started game with three players and the planets "Home-0", "Asteroid-0" and
// "Volcanic-0", each a hyperspace node.
class TutorialBuilder : public SmallGalaxyTest {
protected:
    // The order matters: the players and the galaxy have to exist before planets are named and AI
    // flags are set. If the game does not start, the ASSERT leaves SetUp and gtest skips the test
    // body, though TearDown still runs.
    void SetUp() override {
        SmallGalaxyTest::SetUp();
        ASSERT_TRUE(game.StartGlobalGame(3));
        BuildGalaxy();
        const char16_t* names[] = {u"Home-0", u"Asteroid-0", u"Volcanic-0"};
        for (int i = 0; i < 3; ++i) planets[i]->GetIPlanetPtr()->designName = names[i];
        // AI control is switched on for all three players, so that a test which later finds it off
        // knows that StartTutorial did it.
        for (Entity* player : {Player(0), Player(1), Player(2)}) player->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive = true;
        // The renderer is a global that outlives the fixture. Its mesh name is emptied here and
        // again in TearDown, so that no test reads the skybox a previous one set.
        g_SkyboxRenderer.m_backdropMeshName = u"";
    }
    void TearDown() override {
        // Tutorial() reaches the tutorial through g_Game, so the reset comes before the base class
        // tears down.
        Tutorial().Reset();
        g_SkyboxRenderer.m_backdropMeshName = u"";
        SmallGalaxyTest::TearDown();
    }
    static GalaxyTutorial& Tutorial() { return g_Game->GetGalaxy().GetTutorial(); }
    // The index is not range checked; the game is started with three players, so 0 to 2 are valid.
    static Entity* Player(int i) { return g_Game->GetGalaxy().GetPlayerSystem()->normalPlayers[i]; }
    static bool IsAIControlled(int i) { return Player(i)->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive; }
    // Counts the orbit bodies whose node flag is set. Tests compare the count before and after a
    // start: zero means that all nodes are closed.
    static int HyperspaceNodeCount() {
        int count = 0;
        for (Entity* body : g_Game->GetGalaxy().m_OrbitSystem.m_orbitBodies) count += body->GetIOrbitBodyPtr()->isAvailableHyperspaceNode ? 1 : 0;
        return count;
    }

    // Built with the fixture, so it is in place before SetUp runs. Its shown list grows until a
    // test clears it.
    RecordingTutorialWindow window;
};

TEST_F(TutorialBuilder, NoTutorialChangesNothing) {
    g_Settings->SetBool(kSettingIsEmpireWindowStacked, true);
    const int nodes = HyperspaceNodeCount();
    // With no open node at the start, the comparison after StartTutorial could not tell an
    // untouched galaxy from a closed one.
    ASSERT_GT(nodes, 0);
    Tutorial().StartTutorial(-1);
    EXPECT_EQ(Tutorial().GetStateCount(), 0);
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), -1);
    EXPECT_EQ(HyperspaceNodeCount(), nodes);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsAIControlled(i));
    EXPECT_TRUE(g_Settings->GetBool(kSettingIsEmpireWindowStacked));
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), u"");
    EXPECT_TRUE(window.shown.empty());
}

// All types run in one game, so each pass first undoes what the previous one did to the nodes, the
// AI, the skybox and the window. Without that, a type that closed nothing would still pass on the
// nodes its predecessor closed.
TEST_F(TutorialBuilder, EachTypeClosesTheNodesStopsTheAIAndShowsItsFirstState) {
    const struct {
        int type;
        const char16_t* skybox;
        // The first of two consecutive numbers held by the script's last state: type 0 has 20 and
        // 21. They do not follow the order of the types, as type 2 has 26 and type 3 has 24.
        int statA;
    } cases[] = {{0, u"SkyboxBackdrop5", 20}, {1, u"", 22}, {2, u"SkyboxBackdrop2", 26},
                 {3, u"SkyboxBackdrop2", 24}, {4, u"SkyboxBackdrop2", 28}, {5, u"SkyboxBackdrop2", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        for (Entity* body : g_Game->GetGalaxy().m_OrbitSystem.m_orbitBodies) body->GetIOrbitBodyPtr()->isAvailableHyperspaceNode = true;
        for (int i = 0; i < 3; ++i) Player(i)->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive = true;
        g_SkyboxRenderer.m_backdropMeshName = u"";
        window.shown.clear();
        // Leaves an old event in the record, kind 9 with value 0. The checks below that no kind is
        // marked and that the value is -1 then prove that starting a script clears the record.
        Tutorial().NotifyEvent(9, EntityDefName(u"CapitalShipA"), 0);
        Tutorial().StartTutorial(c.type);
        EXPECT_EQ(HyperspaceNodeCount(), 0);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsAIControlled(i));
        EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), c.skybox);
        EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 0);
        EXPECT_EQ(window.shown.size(), 1u);
        for (bool happened : Tutorial().GetEvents().happened) EXPECT_FALSE(happened);
        EXPECT_EQ(Tutorial().GetEvents().value, -1);
        const auto* last = dynamic_cast<const SteamStatTutorialComplete*>(Tutorial().GetState(Tutorial().GetStateCount() - 1));
        // The cast gives null if the script ends with a state of another class. The ASSERT then
        // leaves the test before the pointer is used, and TearDown does the reset that is skipped
        // here.
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->statA, c.statA);
        EXPECT_EQ(last->statB, c.statA + 1);
        Tutorial().Reset();
    }
}

TEST_F(TutorialBuilder, TheTypesSetTheirOwnSettings) {
    // type, then ShowNames, IsEmpireWindowStacked, AlwaysAutoPlaceExtractors afterwards, from
    // true, true, false.
    const struct {
        int type;
        bool showNames, stacked, autoPlace;
    } cases[] = {{0, true, true, false}, {1, true, false, true}, {2, true, false, false},
                 {3, false, false, false}, {4, true, true, false}, {5, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Settings keep their values from one case to the next, so all three are written again
        // before each start. Type 1, for example, turns stacked from true to false and autoPlace
        // from false to true, and leaves showNames alone.
        g_Settings->SetBool(kSettingShowNames, true);
        g_Settings->SetBool(kSettingIsEmpireWindowStacked, true);
        g_Settings->SetBool(kSettingAlwaysAutoPlaceExtractors, false);
        Tutorial().StartTutorial(c.type);
        EXPECT_EQ(g_Settings->GetBool(kSettingShowNames), c.showNames);
        EXPECT_EQ(g_Settings->GetBool(kSettingIsEmpireWindowStacked), c.stacked);
        EXPECT_EQ(g_Settings->GetBool(kSettingAlwaysAutoPlaceExtractors), c.autoPlace);
        Tutorial().Reset();
    }
}

TEST_F(TutorialBuilder, AnUnknownTypeIsReportedAndBuildsNoState) {
    ReportRecorder reports;
    // The nodes are closed and the AI is stopped even for a type without a script; only the list
    // of states stays empty.
    Tutorial().StartTutorial(6);
    ASSERT_EQ(reports.Asserts().size(), 1u);
    EXPECT_EQ(reports.Asserts()[0], u"false");
    EXPECT_EQ(Tutorial().GetStateCount(), 0);
    EXPECT_EQ(HyperspaceNodeCount(), 0);
    EXPECT_FALSE(IsAIControlled(1));
    // The empty script is over at once: the update found no state to show.
    EXPECT_EQ(Tutorial().GetCurrentStateIndex(), 0);
    EXPECT_TRUE(window.shown.empty());
}

// The scripts change the simulation from this machine's interface: a networked game plays on
// as an ordinary one.
TEST_F(TutorialBuilder, ANetworkedGameGetsNoScript) {
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    ASSERT_TRUE(g_Game->IsNetworked());
    // Set beforehand so that the later check sees StartTutorial put the type back to None, rather
    // than finding it None all along.
    g_Game->GetGalaxy().GetGalaxySetup().tutorialType = GalaxyTutorialType::BasicGameplay;
    // Made after the client has connected, so the list compared at the end holds only what is
    // logged from here on.
    ReportRecorder reports;
    Tutorial().StartTutorial(GalaxyTutorialType::BasicGameplay);
    EXPECT_EQ(Tutorial().GetStateCount(), 0);
    EXPECT_EQ(g_Game->GetGalaxy().GetGalaxySetup().tutorialType, GalaxyTutorialType::None);
    // The count equals the number of orbit bodies, which means every body still has its node open.
    EXPECT_EQ(HyperspaceNodeCount(), static_cast<int>(g_Game->GetGalaxy().m_OrbitSystem.m_orbitBodies.Size()));
    EXPECT_TRUE(IsAIControlled(1));
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"A tutorial cannot be played in a networked game; it is not started.\n"});
}

TEST_F(TutorialBuilder, PlanetsAreFoundByTheirScenarioNames) {
    ReportRecorder reports;
    EXPECT_EQ(Tutorial().FindPlanetByName(u"Asteroid-0"), planets[1]);
    EXPECT_EQ(Tutorial().FindPlanetByNameOrLog(u"Volcanic-0"), planets[2]);
    // Names are matched with their case, and this lookup reports nothing when it fails. The empty
    // error list is checked before the logging variant is given a missing name.
    EXPECT_EQ(Tutorial().FindPlanetByName(u"asteroid-0"), nullptr);
    EXPECT_TRUE(reports.Errors().empty());
    EXPECT_EQ(Tutorial().FindPlanetByNameOrLog(u"Ice-9"), nullptr);
    ASSERT_EQ(reports.Errors().size(), 1u);
    EXPECT_EQ(reports.Errors()[0], u"Galaxy Tutorial Scenario has no entity with the name: Ice-9\n");
}

// The states of the type's script of a class, by their numbers in the script (from 1).
template <class State>
std::vector<std::pair<int, const State*>> StatesOf(const GalaxyTutorial& tutorial) {
    // The cast also accepts classes derived from State. Numbers are the index plus one, so the
    // state at index 51 is listed as 52.
    std::vector<std::pair<int, const State*>> found;
    for (int i = 0; i < tutorial.GetStateCount(); ++i) {
        if (const auto* state = dynamic_cast<const State*>(tutorial.GetState(i))) found.push_back({i + 1, state});
    }
    return found;
}

std::u16string TextOf(const GalaxyTutorial& tutorial, int number) {
    // Takes the script's number, not the index: number 12 reads GetState(11). Zero is not a valid
    // number.
    return tutorial.GetState(number - 1)->textId;
}

TEST_F(TutorialBuilder, TheBasicGameplayScript) {
    Tutorial().StartTutorial(GalaxyTutorialType::BasicGameplay);
    ASSERT_EQ(Tutorial().GetStateCount(), 94);
    // The first eleven set the scene without text.
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(TextOf(Tutorial(), i), u"") << i;
    EXPECT_EQ(TextOf(Tutorial(), 12), u"IDS_TUTORIAL_BASICGAMEPLAY_START");
    EXPECT_EQ(TextOf(Tutorial(), 93), u"IDS_TUTORIAL_BASICGAMEPLAY_FINISH");
    // Index 92 is number 93, the state with the finish text; number 94 after it is the completion
    // state that ends each script.
    EXPECT_NE(dynamic_cast<const WaitForClickOKGalaxyTutorialState*>(Tutorial().GetState(92)), nullptr);
    std::vector<std::pair<int, bool>> damage;
    for (const auto& [number, state] : StatesOf<ChangeEnableDamageTutorialState>(Tutorial())) damage.push_back({number, state->enabled});
    // Damage is off from the first state, on for 55 and 56, off again from 57 and on from 79;
    // state 83 enables it a second time.
    EXPECT_EQ(damage, (std::vector<std::pair<int, bool>>{{1, false}, {55, true}, {57, false}, {79, true}, {83, true}}));
    std::vector<std::pair<int, std::u16string>> nodes;
    for (const auto& [number, state] : StatesOf<EnableHyperspaceNodeTutorialState>(Tutorial())) nodes.push_back({number, state->planetName.CStr()});
    // Starting the script closes every node, so these two states are where it opens them again,
    // one planet at a time.
    EXPECT_EQ(nodes, (std::vector<std::pair<int, std::u16string>>{{52, u"Asteroid-0"}, {81, u"Volcanic-0"}}));
    // The user's states name the active player.
    const auto* selected = dynamic_cast<const WatchForEntitySelectedTutorialState*>(Tutorial().GetState(20));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->player, 0);
    EXPECT_EQ(std::u16string(selected->defName.GetName()), u"CAPITALSHIP_TECHCOLONY");
}

TEST_F(TutorialBuilder, AScriptPlanetTheGalaxyLacksIsReportedAsTheScriptIsBuilt) {
    // Takes away the name the script looks for. The script still gets all its 94 states, and the
    // errors appear without a single tick, because the planets are looked up while it is built.
    planets[1]->GetIPlanetPtr()->designName = u"Elsewhere-0";
    ReportRecorder reports;
    Tutorial().StartTutorial(GalaxyTutorialType::BasicGameplay);
    EXPECT_EQ(Tutorial().GetStateCount(), 94);
    // The kill state, the frigates built there and the leaving of the well each look once.
    const auto errors = reports.Errors();
    // The loop below would pass on an empty list. How many errors there are is left open; only
    // their text is fixed.
    ASSERT_FALSE(errors.empty());
    for (const auto& error : errors) EXPECT_EQ(error, u"Galaxy Tutorial Scenario has no entity with the name: Asteroid-0\n");
}

TEST_F(TutorialBuilder, TheResourcingScript) {
    Tutorial().StartTutorial(GalaxyTutorialType::Resourcing);
    ASSERT_EQ(Tutorial().GetStateCount(), 93);
    EXPECT_EQ(TextOf(Tutorial(), 1), u"IDS_TUTORIAL_RESOURCING_START");
    EXPECT_EQ(TextOf(Tutorial(), 92), u"IDS_TUTORIAL_RESOURCING_FINISH");
    float credits = 0.0f, metal = 0.0f, crystal = 0.0f;
    for (const auto& [number, state] : StatesOf<GiveResourcesTutorialState>(Tutorial())) {
        EXPECT_EQ(state->player, 0) << number;
        credits += state->credits;
        metal += state->metal;
        crystal += state->crystal;
    }
    // The totals cover every giving state of the script, so changing one amount changes them.
    // State 8, checked below, gives 4000 of the 7450 credits, which leaves 3450 for the others.
    EXPECT_EQ(credits, 7450.0f);
    EXPECT_EQ(metal, 890.0f);
    EXPECT_EQ(crystal, 905.0f);
    const auto* first = dynamic_cast<const GiveResourcesTutorialState*>(Tutorial().GetState(7));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->credits, 4000.0f);
}

// Consecutive OK states each take their own press: the tick forgets the press once the state
// it finished has gone.
TEST_F(TutorialBuilder, EveryOkStateOfAScriptNeedsItsOwnPress) {
    Tutorial().StartTutorial(GalaxyTutorialType::Resourcing);
    g_Game->GetGalaxy().GetGalaxySetup().tutorialType = GalaxyTutorialType::Resourcing;
    // For number 1 the index is 0, stays 0 through two ticks without a press, and becomes 1 on the
    // tick after the press. Were that press kept, the two idle ticks of number 2 would already
    // move the index on and fail the check.
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(Tutorial().GetCurrentStateIndex(), number - 1);
        game.RunGlobalGameTicks(2);
        EXPECT_EQ(Tutorial().GetCurrentStateIndex(), number - 1) << "no press";
        // Marks the event directly in the record, in place of a click in the window.
        Tutorial().MarkHappened(WaitForClickOKGalaxyTutorialState::kEvent);
        game.RunGlobalGameTicks(1);
        EXPECT_EQ(Tutorial().GetCurrentStateIndex(), number) << number;
    }
    // The index is now 3, so the state shown last is the script's fourth, which has no text.
    EXPECT_EQ(window.shown.back().textId, u"");
    g_Game->GetGalaxy().GetGalaxySetup().tutorialType = GalaxyTutorialType::None;
}

}  // namespace
}  // namespace Zorv::Testing
