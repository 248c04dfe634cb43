// The galaxy's games: start-up from a setup with its generated content and the hyperspace
// node, shut-down back to an empty galaxy, and the fixed schedule of its update.
#include <gtest/gtest.h>

#include "engine/sound/music_system.h"

#include <string>

#include <cstring>
#include <vector>

#include "engine/debug/debug_menu.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Creates the given number of triggers as a new game's content.
class QuestGenerator : public IGalaxyGenerator {
public:
    explicit QuestGenerator(int count_) : count(count_) {}
    // Keeps a copy of the setup it was handed, then creates and registers the triggers. The
    // created list grows with each game, so a test that starts a second one and reads the list by
    // index clears it first.
    void Generate(Galaxy& galaxy, const GalaxySetup& setup) override {
        seenSetup = setup;
        for (int i = 0; i < count; ++i) created.push_back(galaxy.CreateEntity(EntityDefName(u"TriggerA")));
        galaxy.ProcessCreatedEntities();
        galaxy.ComputeSpatialBounds();
    }
    int count;
    GalaxySetup seenSetup;
    std::vector<Entity*> created;
};

// Records the step numbers an update reports, in the order they come. The list keeps growing over
// updates until a test clears it.
class StepTrace : public IGalaxyStepTrace {
public:
    void OnStep(int step) override { steps.push_back(step); }
    bool Ran(int step) const {
        for (int s : steps) {
            if (s == step) return true;
        }
        return false;
    }
    std::vector<int> steps;
};

class GalaxyLifecycle : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("QuestA", "Quest.entity");
        game.AddSampleDefinition("TriggerA", "TriggerDefault.entity");
        game.AddSampleDefinition("EmpireWindowNode", "EmpireWindowNode.entity");
        // The hyperspace node's four pip clouds, which the sensor system's refresh rebuilds.
        for (const char* type : {"Planets", "Modules", "FriendlyShips", "EnemyShips"}) {
            // One sample file serves all four clouds: the replacement swaps its type for the one
            // wanted, and for FriendlyShips it puts the same text back.
            game.AddSampleDefinition(std::string("PipCloud") + type, "PipCloud.entity",
                                     {{"pipCloudType \"FriendlyShips\"", std::string("pipCloudType \"") + type + "\""}});
        }
        game.LoadRegistry();
        // The headless galaxy runs from construction on; these tests start their own games.
        game.GetGalaxy().SetIsStartedUp(false);
        // From here on StartUpFromSetup fills its games through this generator, which is a member
        // and is therefore unregistered again in TearDown.
        SetGalaxyGenerator(&generator);
    }
    void TearDown() override {
        SetGalaxyGenerator(nullptr);
        // Returns the galaxy to the running state that the headless game gave it at construction.
        game.GetGalaxy().SetIsStartedUp(true);
    }
    // Log lines are allowed, because a normal start and end may write them; a single assert or
    // error makes this false.
    bool NothingButLogs() const { return reports.Asserts().empty() && reports.Errors().empty(); }
    // Every report, for a failure's message.
    std::string AllReports() const {
        std::string text;
        for (const auto& r : reports.All()) text += StringConvert::ToUtf8(r.text) + "\n";
        return text;
    }
    // Two triggers take the ids 0 and 1, which is why the tests expect the hyperspace node at id
    // 2.
    QuestGenerator generator{2};
    Testing::ReportRecorder reports;
};

// Follows one game from start to end and then starts another on the same galaxy, to show that ids,
// lists, setup and entity pool all go back to their empty state in between.
TEST_F(GalaxyLifecycle, ANewGameNumbersItsContentFromZeroAndTheHyperspaceNodeLast) {
    Galaxy& galaxy = game.GetGalaxy();
    GalaxySetup setup;
    // A value that differs from the default marks this setup, so it can be recognised in the
    // generator and the galaxy and seen to be gone after the shut-down.
    setup.gameOptions.areTeamsLocked = true;
    galaxy.StartUpFromSetup(setup);
    EXPECT_TRUE(galaxy.IsStartedUp());
    EXPECT_TRUE(generator.seenSetup.gameOptions.areTeamsLocked);
    ASSERT_EQ(generator.created.size(), 2u);
    EXPECT_EQ(generator.created[0]->GetEntityID(), 0);
    EXPECT_EQ(generator.created[1]->GetEntityID(), 1);
    Entity* node = galaxy.m_PipCloudContainerSystem.hyperspaceNode;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetEntityID(), 2);
    ASSERT_NE(node->GetIEmpireWindowNodePtr(), nullptr);
    EXPECT_TRUE(node->GetIEmpireWindowNodePtr()->isHyperspaceNode);
    EXPECT_EQ(galaxy.FindEntityById(2), node);
    EXPECT_TRUE(galaxy.GetGalaxySetup().gameOptions.areTeamsLocked);

    galaxy.ShutDown(true);
    EXPECT_FALSE(galaxy.IsStartedUp());
    EXPECT_EQ(galaxy.GetNextEntityID(), 0);
    EXPECT_EQ(galaxy.m_PipCloudContainerSystem.hyperspaceNode, nullptr);
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Trigger).Size(), 0);
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::EmpireWindowNode).Size(), 0);
    EXPECT_FALSE(galaxy.GetGalaxySetup().gameOptions.areTeamsLocked);  // the default setup between games
    EXPECT_EQ(game.GetPool().GetNumEntitiesCreated(), 0);

    // The second game on the same object numbers from 0 again.
    generator.created.clear();
    galaxy.StartUpFromSetup(GalaxySetup());
    ASSERT_EQ(generator.created.size(), 2u);
    EXPECT_EQ(generator.created[0]->GetEntityID(), 0);
    EXPECT_EQ(galaxy.m_PipCloudContainerSystem.hyperspaceNode->GetEntityID(), 2);
    // This shut-down passes false where the first passed true; it too must leave no assert or
    // error.
    galaxy.ShutDown(false);
    EXPECT_TRUE(NothingButLogs()) << AllReports();
}

// A game's start lets the music change at once, to the startup themes.
TEST_F(GalaxyLifecycle, AStartedGalaxyStartsTheMusicsStartupPhaseWithItsChangeDue) {
    ASSERT_NE(g_MusicSystem, nullptr);
    // The phase is turned off and the timer restarted first, so the checks below can only pass if
    // the start-up changes both.
    g_MusicSystem->isStartupPhase = false;
    g_MusicSystem->GetChangeTimer().Start();
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.StartUpFromSetup(GalaxySetup());
    EXPECT_TRUE(g_MusicSystem->isStartupPhase);
    // A timer started a moment ago cannot reach this value by running, so the start-up must have
    // moved it far ahead.
    EXPECT_GE(g_MusicSystem->GetChangeTimer().GetElapsedTime(), 1000000.0f);
    galaxy.ShutDown(true);
    g_MusicSystem->isStartupPhase = false;
    EXPECT_TRUE(NothingButLogs()) << AllReports();
}

TEST_F(GalaxyLifecycle, TheSensorRefreshRebuildsTheHyperspaceNodesPipClouds) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.StartUpFromSetup(GalaxySetup());
    Entity* node = galaxy.m_PipCloudContainerSystem.hyperspaceNode;
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetIPipCloudContainerPtr(), nullptr);
    PipCloudContainer& clouds = node->GetIPipCloudContainerPtr()->GetPipCloudContainer();
    IPipCloud* friendly = clouds.GetIPipCloud(PipCloudType::FriendlyShips);
    ASSERT_NE(friendly, nullptr);
    // An entry the last refresh left: this refresh, with no local player, rebuilds the clouds
    // empty.
    friendly->entities.PushBack(generator.created[0]);
    // Called directly rather than through the galaxy's update, so the game tick plays no part in
    // whether the refresh happens.
    galaxy.m_SensorSystem.Update();
    EXPECT_EQ(friendly->entities.Size(), 0);
    galaxy.ShutDown(true);
    EXPECT_TRUE(NothingButLogs()) << AllReports();
}

// Uses the plain StartUp, which generates no content and makes no hyperspace node. The second call
// trips two asserts that state the same condition in different words, each once.
TEST_F(GalaxyLifecycle, StartingARunningGalaxyIsReported) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.StartUp();
    galaxy.StartUp();
    EXPECT_EQ(reports.CountAsserts(u"!m_IsStartedUp"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_IsStartedUp == false"), 1);
    // Cleared so that the count below covers the shut-down alone.
    reports.Clear();
    galaxy.ShutDown(true);
    // A started galaxy without a node (started for a load) says so at its end.
    EXPECT_EQ(reports.CountAsserts(u"hyperspaceNode != 0"), 1);
}

// Runs the update at chosen ticks and compares the steps that ran with the table of steps. A step
// is due when the tick is a multiple of its period.
TEST_F(GalaxyLifecycle, TheScheduleRunsEachStepAtItsPeriod) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.StartUpFromSetup(GalaxySetup());
    StepTrace trace;
    galaxy.SetStepTrace(&trace);

    // Zero is a multiple of every period, so one update at this tick reaches all the unconditional
    // steps.
    game.SetGameTick(0);
    galaxy.Update(false);
    // Every step at T = 0 except those with a condition of their own (militia, diplomatic
    // victory: off by the default options).
    for (const Galaxy::UpdateStep& step : Galaxy::kUpdateSteps) {
        const bool conditional = step.number == 15 || step.number == 40;
        EXPECT_EQ(trace.Ran(step.number), !conditional) << step.number;
    }

    struct Case {
        int tick;
        std::vector<int> periodsThatRun;
    };
    // Tick 50, for example, is a multiple of 1, 10 and 50 but not of 100, so a step with period
    // 100 must stay out. The ticks rise from case to case because game time does not run backwards
    // during a game.
    const Case cases[] = {{7, {1}}, {10, {1, 10}}, {50, {1, 10, 50}}, {100, {1, 10, 50, 100}}, {5000, {1, 10, 50, 100, 5000}}};
    for (const Case& c : cases) {
        trace.steps.clear();
        game.SetGameTick(c.tick);
        galaxy.Update(false);
        for (const Galaxy::UpdateStep& step : Galaxy::kUpdateSteps) {
            if (step.number == 15 || step.number == 40) continue;
            int period = step.period;
            // Steps 18 and 39 have their periods written here instead of being taken from the
            // table.
            if (step.number == 18) period = 50;   // the star system's period
            if (step.number == 39) period = 500;  // the market statistics' period
            bool expected = false;
            for (int p : c.periodsThatRun) expected = expected || p == period;
            // No case lists 500 among its periods, so step 39 is worked out from the tick itself:
            // of these cases only 5000 divides evenly, and 7, 10, 50 and 100 do not.
            if (step.number == 39) expected = c.tick % 500 == 0;
            EXPECT_EQ(trace.Ran(step.number), expected) << "tick " << c.tick << " step " << step.number;
        }
    }
    // The elapsed value of the every-10 steps is one unit below 0.1f.
    uint32_t bits = 0;
    // The bits are compared because a tolerant float comparison would accept the neighbouring
    // value: 0.1f is 0x3DCCCCCD, and the constant must be 0x3DCCCCCC. The other two are exactly
    // 0.5 and 1.0.
    std::memcpy(&bits, &Galaxy::kElapsedEvery10, sizeof bits);
    EXPECT_EQ(bits, 0x3DCCCCCCu);
    std::memcpy(&bits, &Galaxy::kElapsedEvery50, sizeof bits);
    EXPECT_EQ(bits, 0x3F000000u);
    std::memcpy(&bits, &Galaxy::kElapsedEvery100, sizeof bits);
    EXPECT_EQ(bits, 0x3F800000u);

    // The trace is a local object, so the galaxy must drop its pointer before the test returns.
    // The tick goes back to 0 only after the game has been shut down.
    galaxy.SetStepTrace(nullptr);
    galaxy.ShutDown(true);
    game.SetGameTick(0);
    EXPECT_TRUE(NothingButLogs()) << AllReports();
}

// The planets' militia step runs every 100 ticks, and only while the game's militia option
// is on.
TEST_F(GalaxyLifecycle, TheMilitiaStepRunsEveryHundredTicksOnlyWithTheOption) {
    Galaxy& galaxy = game.GetGalaxy();
    GalaxySetup setup;
    setup.gameOptions.areDriftmarchMilitiaActive = true;
    galaxy.StartUpFromSetup(setup);
    StepTrace trace;
    galaxy.SetStepTrace(&trace);
    struct Case {
        bool option;
        int tick;
        bool runs;
    };
    // Ticks 50 and 150 fail on the period although the option is on; 5100 and 10000 are multiples
    // of 100 and fail on the option alone.
    const Case cases[] = {{true, 0, true},    {true, 50, false},  {true, 100, true},  {true, 150, false},
                          {true, 5000, true}, {false, 5100, false}, {false, 10000, false}};
    // Game time only moves forward.
    for (const Case& c : cases) {
        // Changes the setup of the running game in place, so the option is read anew at each
        // update and not just at the start.
        galaxy.GetGalaxySetup().gameOptions.areDriftmarchMilitiaActive = c.option;
        trace.steps.clear();
        game.SetGameTick(c.tick);
        galaxy.Update(false);
        EXPECT_EQ(trace.Ran(15), c.runs) << "option " << c.option << " tick " << c.tick;
        EXPECT_TRUE(trace.Ran(1)) << "the every-tick steps run regardless";
    }
    galaxy.SetStepTrace(nullptr);
    galaxy.ShutDown(true);
    game.SetGameTick(0);
    EXPECT_TRUE(NothingButLogs()) << AllReports();
}

// Goes through four situations: a stopped galaxy in normal and in background mode, then a started
// one in background mode at several ticks, and last with an entity waiting to be registered.
TEST_F(GalaxyLifecycle, BackgroundModeOnlyMovesOrbitsAndAStoppedGalaxyOnlyHidesTheLoadingScreen) {
    Galaxy& galaxy = game.GetGalaxy();
    StepTrace trace;
    galaxy.SetStepTrace(&trace);
    game.SetGameTick(0);
    galaxy.Update(false);
    EXPECT_EQ(trace.steps, std::vector<int>{1});
    galaxy.Update(true);
    // The list was not cleared after the first update, so the unchanged single entry shows that
    // background mode ran no step at all.
    EXPECT_EQ(trace.steps, std::vector<int>{1});

    galaxy.StartUpFromSetup(GalaxySetup());
    trace.steps.clear();
    galaxy.Update(true);
    // Step 12 alone runs in background mode at tick 0, and at tick 5 not even that.
    EXPECT_EQ(trace.steps, std::vector<int>{12});
    trace.steps.clear();
    game.SetGameTick(5);
    galaxy.Update(true);
    EXPECT_TRUE(trace.steps.empty());
    // Background mode processes nothing: a created entity stays pending.
    game.CreateUnprocessed("TriggerA");
    reports.Clear();
    game.SetGameTick(10);
    galaxy.Update(true);
    EXPECT_EQ(galaxy.GetCreatedEntities().Size(), 1);
    // The galaxy reports the entity it finds still pending. That assert is expected, so this test
    // does not end with the check for a clean report list.
    EXPECT_EQ(reports.CountAsserts(u"m_CreatedEntities.Size() == 0"), 1);
    galaxy.SetStepTrace(nullptr);
    galaxy.ShutDown(true);
    game.SetGameTick(0);
}

TEST_F(GalaxyLifecycle, NoGameEndCheckInAPreviewATutorialOrWithTheDebugValue) {
    Galaxy& galaxy = game.GetGalaxy();
    struct Case {
        bool preview;
        int tutorial;
        bool ignore;
        bool checks;
    };
    // The first case is the one where the check runs; each of the others changes a single value,
    // so each value is shown to stop step 42 by itself. A tutorial type of 0 already counts as a
    // tutorial, while -1 does not.
    const Case cases[] = {{false, -1, false, true}, {true, -1, false, false}, {false, 0, false, false}, {false, -1, true, false}};
    for (const Case& c : cases) {
        GalaxySetup setup;
        setup.isPreview = c.preview;
        setup.tutorialType = c.tutorial;
        galaxy.StartUpFromSetup(setup);
        g_DebugMenu->GetItemInfo(DebugMenu::IgnoreWinLostConditions).value.SetBool(c.ignore);
        StepTrace trace;
        galaxy.SetStepTrace(&trace);
        game.SetGameTick(100);
        galaxy.Update(false);
        EXPECT_EQ(trace.Ran(42), c.checks) << c.preview << " " << c.tutorial << " " << c.ignore;
        galaxy.SetStepTrace(nullptr);
        // The debug menu is global and would carry the value into the next case and other tests,
        // so it is switched off again here.
        g_DebugMenu->GetItemInfo(DebugMenu::IgnoreWinLostConditions).value.SetBool(false);
        galaxy.ShutDown(true);
    }
    game.SetGameTick(0);
    EXPECT_TRUE(NothingButLogs()) << AllReports();
}

TEST_F(GalaxyLifecycle, AnEntityCreatedByAStepIsRegisteredAtTheEndOfTheSameUpdate) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.StartUpFromSetup(GalaxySetup());
    // Uses the trace callback to create an entity in the middle of an update. The null check on
    // made limits it to one, however often step 20 is reported.
    class Creator : public IGalaxyStepTrace {
    public:
        explicit Creator(Galaxy& g) : galaxy(g) {}
        void OnStep(int step) override {
            if (step == 20 && made == nullptr) made = galaxy.CreateEntity(EntityDefName(u"TriggerA"));
        }
        Galaxy& galaxy;
        Entity* made = nullptr;
    } creator(galaxy);
    galaxy.SetStepTrace(&creator);
    // Step 20 is due at this tick; if it were not, made would stay null and the assertion after
    // the update would stop the test.
    game.SetGameTick(10);
    galaxy.Update(false);
    ASSERT_NE(creator.made, nullptr);
    EXPECT_TRUE(galaxy.GetCreatedEntities().IsEmpty());
    EXPECT_EQ(galaxy.FindEntityById(creator.made->GetEntityID()), creator.made);
    galaxy.SetStepTrace(nullptr);
    galaxy.ShutDown(true);
    game.SetGameTick(0);
    EXPECT_TRUE(NothingButLogs()) << AllReports();
}

}  // namespace
}  // namespace Zorv
