// Random events hold still while a tutorial runs and while the game's options switch them off:
// no event is spawned and the clock of the last update stays where it was.
#include <gtest/gtest.h>

#include "game/galaxy/galaxy.h"
#include "game/galaxy/random_event_defs.h"
#include "game/galaxy/random_event_system.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"

namespace Zorv::Testing {
namespace {

// Runs RandomEventSystem::Update straight on the headless galaxy, with a single timer-driven event
// definition as the one thing that could spawn. The fixture lends the system its own definitions,
// sets the started flag and keeps a copy of the galaxy setup, then undoes all three. Each case
// rewrites the setup, winds the system's times back to 100 and updates once, so the cases do not
// depend on one another.
class RandomEventsInTutorial : public HeadlessGameTest {
protected:
    void SetUp() override {
        RandomEventDef def;
        def.id = u"Storm";
        def.spawnType = RandomEventSpawnType::BuffAtLocation;
        def.spawnLocation = RandomEventSpawnLocation::AllLocations;
        def.spawnRequirement = RandomEventSpawnRequirementType::Timer;
        def.spawnWeight = 1.0f;
        // Equal bounds leave no room for chance: the next spawn comes exactly 30 after the last
        // one was due.
        def.nextSpawnTimeMin = def.nextSpawnTimeMax = 30.0f;
        def.playerOwnerType = RandomEventPlayerOwnerType::Null;
        defs.randomEventDefs.push_back(def);
        defs.lowAllegianceCheckPeriod = 1e9f;
        System().SetDefs(&defs);
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
        saved = game.GetGalaxy().GetGalaxySetup();
    }
    void TearDown() override {
        game.GetGalaxy().GetGalaxySetup() = saved;
        TheGame()->isSimulationStarted = wasStarted;
        // The system was given a pointer to a member of this fixture, so it has to let go before
        // the fixture is destroyed.
        System().SetDefs(nullptr);
        System().randomEvents.clear();
    }
    RandomEventSystem& System() { return game.GetGalaxy().m_randomEventSystem; }

    RandomEventDefs defs;
    GalaxySetup saved;
    bool wasStarted = false;
};

TEST_F(RandomEventsInTutorial, NoEventSpawnsInATutorialOrWithTheOptionOff) {
    RecordingGameEvents events;
    struct Case {
        int tutorialType;
        bool active;
        bool spawns;
    };
    // A tutorial type of 0 already counts as a tutorial; -1 means none. The last case is the one
    // that meets both conditions.
    const Case cases[] = {{0, true, false}, {5, true, false}, {-1, false, false}, {-1, true, true}};
    for (const Case& c : cases) {
        GalaxySetup& setup = game.GetGalaxy().GetGalaxySetup();
        setup.tutorialType = c.tutorialType;
        setup.gameOptions.areRandomEventsActive = c.active;
        System().randomEvents.clear();
        System().nextSpawnTime = 100.0f;
        System().lastUpdateTime = 100.0f;
        // At 100 ticks a second this is 100.5, just past the spawn time of 100. The expected 130
        // is thus the due time plus 30, not the present time plus 30.
        game.SetGameTick(10050);
        System().Update();
        EXPECT_EQ(System().randomEvents.size(), c.spawns ? 1u : 0u) << c.tutorialType << " " << c.active;
        EXPECT_FLOAT_EQ(System().nextSpawnTime, c.spawns ? 130.0f : 100.0f) << c.tutorialType << " " << c.active;
    }
}

}  // namespace
}  // namespace Zorv::Testing
