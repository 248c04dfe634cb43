// The front end's galaxy behind the menus: when a screen change creates it and when not, its
// Cosmetic scenery around every planet from the presentation stream only, the camera aimed
// at one Cosmetic by the screen index, its end on leaving, and the sound and music of
// entering and leaving the front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/math/random_stream.h"
#include "engine/sound/music_system.h"
#include "engine/window/window_painter.h"
#include "engine/time/time_system.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/render/particle/particle_simulation_system.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/started_core.h"

namespace Zorv {
namespace {

// Runs a real front end over a small map from a test generator, with a fake clock in place of real
// time. The fixture swaps the generator, two settings and the global front end for its own and
// puts them back at the end. ChangeScreen makes the galaxy and aims the camera at once, while the
// screen index follows only when Frames lets updates run; Leave ends the visit. The later tests
// also drive the game's update and the renderer, to see which galaxy moves and is drawn while a
// screen shows.
constexpr int kCreateGalaxyForFrontEnd = 50;

// The "FrontEnd" map of these tests: the given number of planets, and optionally one
// Cosmetic of its own ahead of the scenery.
class PlanetsGenerator : public IGalaxyGenerator {
public:
    // Entities are processed in two rounds, so the map's own Cosmetic enters the galaxy ahead of
    // the planets and of the scenery added later. The bounds come last, once everything has been
    // placed.
    void Generate(Galaxy& galaxy, const GalaxySetup& setup) override {
        scenarioName = setup.scenarioFileName.CStr();
        if (withOwnCosmetic) own = galaxy.CreateEntity(EntityDefName(u"CosmeticA"));
        galaxy.ProcessCreatedEntities();
        for (int i = 0; i < planetCount; ++i) planets.push_back(galaxy.CreateEntity(EntityDefName(u"PlanetA")));
        galaxy.ProcessCreatedEntities();
        galaxy.ComputeSpatialBounds();
    }
    // Read when the map is generated, so a test sets it before its first ChangeScreen.
    int planetCount = 2;
    bool withOwnCosmetic = false;
    Entity* own = nullptr;
    std::u16string scenarioName;
    // Grows with each generated map and is not emptied here. The entities belong to the galaxy, so
    // the pointers are of use only while that galaxy exists.
    std::vector<Entity*> planets;
};

class FrontEndGalaxyTest : public Testing::HeadlessGameTest {
protected:
    // The definitions must be written before LoadRegistry reads them, and the old settings are
    // read before they are overwritten.
    void SetUp() override {
        game.AddSampleDefinition("EmpireWindowNode", "EmpireWindowNode.entity");
        for (const char* type : {"Planets", "Modules", "FriendlyShips", "EnemyShips"}) {
            // Makes four definitions from one sample by replacing its type text; for FriendlyShips
            // the replacement equals the original.
            game.AddSampleDefinition(std::string("PipCloud") + type, "PipCloud.entity",
                                     {{"pipCloudType \"FriendlyShips\"", std::string("pipCloudType \"") + type + "\""}});
        }
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        if (withCosmetics) {
            game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
            for (const char* name : {"CosmeticA", "CosmeticB"}) {
                // Blanks the five ability references, so the two Cosmetics stand without any
                // ability definitions.
                game.AddSampleDefinition(name, "Cosmetic.entity",
                                         {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                          {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                          {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                          {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                          {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
            }
        }
        game.LoadRegistry();
        SetGalaxyGenerator(&generator);
        wasSetup = g_Settings->IsSetup();
        wasOn = g_Settings->GetBool(kCreateGalaxyForFrontEnd);
        g_Settings->SetIsSetup(true);
        g_Settings->SetBool(kCreateGalaxyForFrontEnd, true);
        savedFrontEnd = g_FrontEnd;
        g_FrontEnd = &frontEnd;
        root.SetArea({0, 0, 1024, 768});
        root.AddChild(&frontEnd);
        frontEnd.Startup(defs);
        // The screens' layout files are not part of these tests.
        reports.Clear();
    }
    // Undoes SetUp, leaving before shutting down. Several tests have already left by then, so
    // Leave must also cope with no screen showing.
    void TearDown() override {
        frontEnd.Leave();
        frontEnd.Shutdown(defs);
        root.RemoveChild(&frontEnd);
        g_FrontEnd = savedFrontEnd;
        g_Settings->SetBool(kCreateGalaxyForFrontEnd, wasOn);
        g_Settings->SetIsSetup(wasSetup);
        g_WindowPainter->Flush();
        SetGalaxyGenerator(nullptr);
    }
    // The clock moves before each update, so every update sees 10 units pass: Frames(30) covers
    // 300.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time.clock.Advance(10);
            frontEnd.Update();
        }
    }
    // Needs a front-end galaxy, as the pointer is used unchecked. The list order is kept, because
    // the camera test picks by index.
    std::vector<Entity*> Cosmetics() const {
        std::vector<Entity*> out;
        for (Entity* e : frontEnd.GetFrontEndGalaxy()->GetEntityListOfType(EntityType::Cosmetic)) out.push_back(e);
        return out;
    }

    bool withCosmetics = true;
    Testing::ScopedFakeTime time{1000};
    Testing::ReportRecorder reports;
    PlanetsGenerator generator;
    bool wasSetup = false;
    bool wasOn = true;
    FrontEnd* savedFrontEnd = nullptr;
    Window root{u"Root"};
    WindowDefs defs;
    // Declared last and so destroyed first, while the definitions, the root window, the generator
    // and the fake clock still exist.
    FrontEnd frontEnd;
};

TEST_F(FrontEndGalaxyTest, OnlyScreensAfterTheLogosCreateTheGalaxyAndLeaveEndsIt) {
    frontEnd.ChangeScreen(FrontEnd::kPublisherLogoScreen);
    EXPECT_EQ(frontEnd.GetFrontEndGalaxy(), nullptr) << "the first logo plays over an empty scene";
    Frames(1);
    ASSERT_EQ(frontEnd.currentScreenIndex, 0);
    frontEnd.ChangeScreen(FrontEnd::kOpeningCinematicScreen);
    EXPECT_EQ(frontEnd.GetFrontEndGalaxy(), nullptr) << "leaving a logo creates none";
    // The first request, made with nothing showing, took effect after one frame. Replacing a
    // screen is given thirty.
    Frames(30);
    ASSERT_EQ(frontEnd.currentScreenIndex, 2);
    frontEnd.ChangeScreen(FrontEnd::kMainMenuScreen);
    // No frame has run since the request: the galaxy is created inside ChangeScreen itself.
    ASSERT_NE(frontEnd.GetFrontEndGalaxy(), nullptr);
    EXPECT_EQ(generator.scenarioName, u"FrontEnd");
    EXPECT_NE(frontEnd.GetFrontEndGalaxy(), &game.GetGalaxy()) << "a galaxy of its own, not the game's";
    Galaxy* first = frontEnd.GetFrontEndGalaxy();
    Frames(30);
    frontEnd.ChangeScreen(FrontEnd::kOptionsScreen);
    EXPECT_EQ(frontEnd.GetFrontEndGalaxy(), first) << "one galaxy for the whole visit";

    frontEnd.Leave();
    EXPECT_EQ(frontEnd.GetFrontEndGalaxy(), nullptr);
    // -1 means that no screen is current.
    EXPECT_EQ(frontEnd.currentScreenIndex, -1);
}

TEST_F(FrontEndGalaxyTest, WithTheSettingOffNoGalaxyIsMade) {
    // Switched off before the first request, because that is when the galaxy would be made.
    g_Settings->SetBool(kCreateGalaxyForFrontEnd, false);
    frontEnd.ChangeScreen(FrontEnd::kMainMenuScreen);
    Frames(1);
    EXPECT_EQ(frontEnd.GetFrontEndGalaxy(), nullptr);
    EXPECT_EQ(frontEnd.currentScreenIndex, 3) << "the menus run over an empty scene";
}

// The scenery of one visit: each Cosmetic's definition, parent planet and position.
struct Scenery {
    // The three lists run in parallel: entry i of each describes the same Cosmetic.
    std::vector<std::u16string> names;
    // The index of the parent in the generator's list, or -1 if the parent is none of those
    // planets.
    std::vector<int> planets;
    std::vector<GalaxyPosition> positions;
};

TEST_F(FrontEndGalaxyTest, EveryPlanetGetsTwoCosmeticsDrawnFromThePresentationStreamOnly) {
    generator.planetCount = 3;
    auto visit = [&](int simulationSeed) {
        // Without this the second visit's planets would sit at indices 3 to 5, behind pointers
        // from a galaxy that has ended.
        generator.planets.clear();
        // Stream 0 gets a different seed on each visit and stream 1 always the same one. Both are
        // seeded before ChangeScreen, which places the scenery.
        g_Core->GetRandomStream(0).Seed(simulationSeed);
        g_Core->GetRandomStream(1).Seed(11);
        frontEnd.ChangeScreen(FrontEnd::kMainMenuScreen);
        Scenery scenery;
        // A fatal assertion cannot be used in a lambda that returns a value. The empty scenery
        // fails the size check after the first visit instead.
        if (frontEnd.GetFrontEndGalaxy() == nullptr) return scenery;
        for (Entity* cosmetic : Cosmetics()) {
            scenery.names.push_back(cosmetic->GetDef()->name.GetName());
            const IChild* child = cosmetic->GetIChildPtr();
            int planet = -1;
            for (size_t i = 0; i < generator.planets.size(); ++i) {
                if (child != nullptr && child->GetParent() == generator.planets[i]) planet = static_cast<int>(i);
            }
            scenery.planets.push_back(planet);
            // Copied out while the galaxy lives, since the Leave below ends it.
            scenery.positions.push_back(cosmetic->GetISpatialPtr()->basis.Pos);
        }
        frontEnd.Leave();
        return scenery;
    };
    const Scenery first = visit(7);
    ASSERT_EQ(first.names.size(), 6u);
    // Two Cosmetics per planet, listed planet by planet.
    EXPECT_EQ(first.planets, (std::vector<int>{0, 0, 1, 1, 2, 2}));

    // Per planet: a definition index, the first's distance and angle, the second index, its
    // distance and angle.
    RandomStream presentation;
    // A separate stream with the same seed replays the draws: three for each Cosmetic, 18 in all.
    presentation.Seed(11);
    std::vector<std::u16string> expected;
    for (int planet = 0; planet < 3; ++planet) {
        for (int k = 0; k < 2; ++k) {
            // Scales a draw to the two definitions and cuts off the fraction: 0.3 gives 0 and 0.7
            // gives 1. The minimum keeps a draw of exactly 1.0 from giving index 2.
            const int index = std::min(static_cast<int>(presentation.GetRandomFloat() * 2.0f), 1);
            expected.push_back(index == 0 ? u"CosmeticA" : u"CosmeticB");
            // Distance and angle are drawn and dropped to stay in step; otherwise the next index
            // would be taken from this Cosmetic's distance.
            presentation.GetRandomFloat();
            presentation.GetRandomFloat();
        }
    }
    EXPECT_EQ(first.names, expected);

    const Scenery second = visit(12345);
    EXPECT_EQ(second.names, first.names) << "another simulation seed changes nothing";
    // Exact equality is right here, because equal draws go through the same arithmetic.
    EXPECT_EQ(second.positions, first.positions);
}

TEST_F(FrontEndGalaxyTest, TheScreenIndexPicksTheCosmeticTheCameraLooksAt) {
    generator.planetCount = 1;
    generator.withOwnCosmetic = true;
    frontEnd.ChangeScreen(4);
    ASSERT_NE(frontEnd.GetFrontEndGalaxy(), nullptr);
    const std::vector<Entity*> cosmetics = Cosmetics();
    // The map's own Cosmetic plus two for the single planet: this 3 is the divisor in the checks
    // below.
    ASSERT_EQ(cosmetics.size(), 3u);
    ASSERT_EQ(cosmetics[0], generator.own) << "list order: the map's own first";
    // Held by reference, so the later check reads the controller's new state without fetching it
    // again.
    const CameraController& controller = g_CameraSystem.GetCameraController(0);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, cosmetics[1]) << "4 mod 3 = 1: the second";
    Frames(1);
    frontEnd.ChangeScreen(6);
    // No frame has run since the second request, so the aim changes with the request and not when
    // the screen takes over.
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, cosmetics[0]) << "6 mod 3 = 0";
}

class FrontEndGalaxyWithoutCosmeticsTest : public FrontEndGalaxyTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which reads the flag while writing the definitions.
        withCosmetics = false;
        FrontEndGalaxyTest::SetUp();
    }
};

TEST_F(FrontEndGalaxyWithoutCosmeticsTest, PlacesNothingAndLeavesTheCamera) {
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    // The camera system is global and may still hold an earlier target. Starting from null, a null
    // at the end means that nothing aimed it.
    controller.zoomFocusPosition.zoomTarget = nullptr;
    frontEnd.ChangeScreen(FrontEnd::kMainMenuScreen);
    ASSERT_NE(frontEnd.GetFrontEndGalaxy(), nullptr);
    EXPECT_EQ(frontEnd.GetFrontEndGalaxy()->GetEntityListOfType(EntityType::Cosmetic).Size(), 0);
    // The planets are there, so it is the missing definitions that leave the scenery empty.
    EXPECT_EQ(frontEnd.GetFrontEndGalaxy()->GetEntityListOfType(EntityType::Planet).Size(), 2);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, nullptr);
}

TEST_F(FrontEndGalaxyTest, EnteringLocksTheMusicOnTheFrontEndAndLeavingFreesIt) {
    ASSERT_NE(g_MusicSystem, nullptr);
    // Starts unlocked and with one context present, so that the lock and the count of zero can
    // only come from Enter.
    g_MusicSystem->isCurrentTrackLocked = false;
    g_MusicSystem->CreateContext(nullptr);
    frontEnd.Enter(true);
    EXPECT_TRUE(g_MusicSystem->isCurrentTrackLocked);
    EXPECT_EQ(g_MusicSystem->GetContextCount(), 0) << "the choices of the last game are gone";
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1) << "skipping the intro requests nothing";
    EXPECT_TRUE(g_CameraSystem.GetCameraController(0).isFrontEndMode);

    MusicSystem::MusicContext* context = g_MusicSystem->CreateContext(nullptr);
    context->trackName = u"MUSIC_FRONTEND";
    g_MusicSystem->SetCurrentContext(context);
    frontEnd.Leave();
    EXPECT_FALSE(g_MusicSystem->isCurrentTrackLocked);
    // The context is read after Leave: leaving empties its track name but keeps the context
    // itself.
    EXPECT_TRUE(context->trackName.IsEmpty());
    EXPECT_FALSE(g_CameraSystem.GetCameraController(0).isFrontEndMode);
    g_MusicSystem->ClearContexts();
}

class CountingTickDriver : public ITickDriver {
public:
    // Counts and does nothing else, so any tick the clock gains in this test comes from the game's
    // own update.
    void RunDueTicks() override { ++calls; }
    int calls = 0;
};

TEST_F(FrontEndGalaxyTest, WhileAScreenShowsTheGameUpdateMovesOnlyTheBackgroundGalaxy) {
    ASSERT_NE(g_Game, nullptr);
    ASSERT_NE(g_ParticleSimulationSystem, nullptr);
    CountingTickDriver driver;
    ITickDriver* savedDriver = TheGame()->tickDriver;
    TheGame()->tickDriver = &driver;
    generator.planetCount = 1;
    frontEnd.ChangeScreen(FrontEnd::kMainMenuScreen);
    Frames(1);
    ASSERT_NE(frontEnd.GetFrontEndGalaxy(), nullptr);
    const ISpatial* planet = generator.planets.at(0)->GetISpatialPtr();
    ASSERT_NE(planet, nullptr);

    // 20 divides by both 5 and 10, so the first update is due to move the particles and the orbits
    // alike.
    game.SetGameTick(20);
    // Taken before the update, as the checks compare differences and not absolute values.
    const double seconds = g_TimeSystem->GetGameTime();
    const float pending = g_ParticleSimulationSystem->GetPendingUpdateTime();
    const auto rotation = planet->basis.Rot;
    TheGame()->Update();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 21);
    // The step is a float widened to double. A plain 0.01 is a slightly different number and would
    // fail the exact comparison.
    EXPECT_EQ(g_TimeSystem->GetGameTime(), seconds + static_cast<double>(0.01f));
    // One update in five hands the particles five ticks at once: 5 x 0.01 = 0.05.
    EXPECT_FLOAT_EQ(g_ParticleSimulationSystem->GetPendingUpdateTime(), pending + 0.05f) << "tick 20 is a fifth";
    EXPECT_FALSE(planet->basis.Rot == rotation) << "every tenth tick the orbits turn";
    const auto turned = planet->basis.Rot;
    // This update runs at tick 21, which neither 5 nor 10 divides: only the clock advances.
    TheGame()->Update();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 22);
    EXPECT_FLOAT_EQ(g_ParticleSimulationSystem->GetPendingUpdateTime(), pending + 0.05f);
    EXPECT_TRUE(planet->basis.Rot == turned) << "tick 21 moves nothing";
    EXPECT_EQ(driver.calls, 0) << "the simulation waits while the menus show";

    // Over an empty scene the clock stands still; once left, the tick driver runs again.
    frontEnd.Leave();
    // Leaving comes first, because one galaxy lasts for a whole visit; with the setting off, the
    // next visit has none.
    g_Settings->SetBool(kCreateGalaxyForFrontEnd, false);
    frontEnd.ChangeScreen(FrontEnd::kMainMenuScreen);
    ASSERT_EQ(frontEnd.GetFrontEndGalaxy(), nullptr);
    // No frame has run since ChangeScreen, so the request alone is enough to hold back the tick
    // driver.
    TheGame()->Update();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 22);
    EXPECT_EQ(driver.calls, 0);
    frontEnd.Leave();
    const int speed = TheGame()->gameSpeed;
    TheGame()->Update();
    // One update calls the driver as many times as the game speed says.
    EXPECT_EQ(driver.calls, speed);
    TheGame()->tickDriver = savedDriver;
}

// Behind the menus the frame is drawn for the background galaxy: the camera prepares its
// frame for it while a screen shows, and for no galaxy once the front end is left.
TEST_F(FrontEndGalaxyTest, WhileAScreenShowsTheFrameIsDrawnForTheBackgroundGalaxy) {
    ASSERT_NE(g_Game, nullptr);
    const bool wasActive = g_CameraSystem.IsCameraActive(0);
    if (!wasActive) g_CameraSystem.ActivateCamera(0);
    frontEnd.ChangeScreen(FrontEnd::kMainMenuScreen);
    Frames(1);
    ASSERT_NE(frontEnd.GetFrontEndGalaxy(), nullptr);
    // With the game's own galaxy not started, a counted frame can only belong to the one behind
    // the menus.
    ASSERT_FALSE(TheGame()->GetGalaxy().IsStartedUp()) << "no game runs";
    // Drops what the setup of the screen reported, so that the loop below lists only asserts from
    // the drawing.
    reports.Clear();

    // The main view, its nearest-star queries and the lens flare show the galaxy behind the menus.
    EXPECT_EQ(g_Game->GetShownGalaxy(), frontEnd.GetFrontEndGalaxy());
    // The counter belongs to the global camera system and may not start at zero, so only its
    // growth is checked.
    const int before = g_CameraSystem.GetFrameCounter(0);
    Testing::RenderStartedFrame();
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), before + 1) << "the background galaxy's frame";
    Testing::RenderStartedFrame();
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), before + 2);
    // Each assert becomes a failure showing its own text, which tells more than a bare count
    // would.
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());

    frontEnd.Leave();
    EXPECT_EQ(g_Game->GetShownGalaxy(), nullptr);
    // Read again after leaving, so that only the next render could change it.
    const int left = g_CameraSystem.GetFrameCounter(0);
    Testing::RenderStartedFrame();
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), left) << "no galaxy, no frame";
    g_WindowPainter->Flush();
}

// No screen is requested here: the three calls meet a front end that has only been started.
TEST_F(FrontEndGalaxyTest, LobbyEventsWithoutLobbyScreensReachNoOne) {
    GalaxySetup setup;
    frontEnd.OnGalaxySetupReceived(setup);
    // The message contains format specifiers. Used as a format string, it would read arguments
    // that nobody passed.
    frontEnd.AddLobbyChatMessage(u"Someone", u"%s%n", 6);
    frontEnd.RefreshLobbyChannelList();
    // SetUp clears the reports as its last step, so these checks cover just the three calls above.
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());
}

}  // namespace
}  // namespace Zorv
