// A running galaxy's tutorial hears of the settings: switching camera zoom to the cursor on
// raises its event while the galaxy runs and no longer once the galaxy has shut down, and the
// shut-down empties the tutorial's script.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/settings.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// A new game without content of its own.
class EmptyGenerator : public IGalaxyGenerator {
public:
    void Generate(Galaxy& galaxy, const GalaxySetup&) override {
        galaxy.ProcessCreatedEntities();
        galaxy.ComputeSpatialBounds();
    }
};

class NeverDone : public GalaxyTutorialState {
public:
    void Update(const GalaxyTutorial::Events&) override {}
};

class GalaxyTutorialSettingsCallback : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("EmpireWindowNode", "EmpireWindowNode.entity");
        for (const char* type : {"Planets", "Modules", "FriendlyShips", "EnemyShips"}) {
            game.AddSampleDefinition(std::string("PipCloud") + type, "PipCloud.entity",
                                     {{"pipCloudType \"FriendlyShips\"", std::string("pipCloudType \"") + type + "\""}});
        }
        game.LoadRegistry();
        // The headless galaxy runs from construction on; this test starts its own game.
        game.GetGalaxy().SetIsStartedUp(false);
        SetGalaxyGenerator(&generator);
        before = g_Settings->GetBool(GalaxyTutorial::kSettingCameraZoomToCursor);
    }
    void TearDown() override {
        g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, before);
        SetGalaxyGenerator(nullptr);
        game.GetGalaxy().SetIsStartedUp(true);
    }
    // The setting switched off and on again, the tutorial's record cleared in between.
    bool SwitchingOnIsHeard() {
        GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
        g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, false);
        tutorial.ClearEvents();
        g_Settings->SetBool(GalaxyTutorial::kSettingCameraZoomToCursor, true);
        return tutorial.GetEvents().happened[GalaxyTutorial::kEventCameraZoomToCursor];
    }

    EmptyGenerator generator;
    bool before = false;
};

TEST_F(GalaxyTutorialSettingsCallback, TheTutorialHearsTheSettingsFromStartUpToShutDown) {
    Testing::ReportRecorder reports;
    Galaxy& galaxy = game.GetGalaxy();
    GalaxyTutorial& tutorial = galaxy.GetTutorial();
    // Whatever an earlier game left, the stopped galaxy's tutorial starts unregistered.
    galaxy.GetTutorial().UnregisterSettingsCallback();
    EXPECT_FALSE(SwitchingOnIsHeard()) << "before the start-up";
    galaxy.StartUpFromSetup(GalaxySetup());
    ASSERT_TRUE(galaxy.IsStartedUp());
    EXPECT_TRUE(SwitchingOnIsHeard()) << "while the galaxy runs";
    tutorial.AddState(std::make_unique<NeverDone>());
    ASSERT_EQ(tutorial.GetStateCount(), 1);
    galaxy.ShutDown(true);
    EXPECT_EQ(tutorial.GetStateCount(), 0) << "the shut-down resets the tutorial";
    EXPECT_EQ(tutorial.GetCurrentStateIndex(), -1);
    EXPECT_FALSE(SwitchingOnIsHeard()) << "after the shut-down";
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
