/*
 * These tests set fields of a camera controller, call one of its methods or advance a fake clock
 * and call Update, then read the controller's fields or the camera's basis. The fixture supplies a
 * headless game, a camera and a controller bound to it. The tests of the constants go through a
 * settings file in the harness's folder, written by LoadConstants and edited as text. The shake
 * tests use the state of the second random stream to tell how many numbers were drawn. Settings,
 * toggles and the debug menu are global, so tests that switch them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/math/random_stream.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/debug/debug_menu.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/render/camera_controller.h"
#include "game/render/galaxy_camera.h"
#include "support/debug_lines.h"
#include "support/fake_clock.h"
#include "support/pipeline_effect_record.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Relative to the headless game's folder, through which the tests read and write it.
const char* const kConstantsPath = "User/My Games/Zorvanth/Vyre Mutinance/Setting/mutinance.camera.dev.setting";

// The keys of the file in their order, as the table of the controller's constants lists them.
const std::vector<std::string> kKeys = {
    "secondsPerZoom", "minZoomPowerConstant", "maxZoomPowerConstant", "zoomMult", "slowZoomMult", "transitionTime",
    "transitionSplineExtension", "baseRotationSpeed", "maxRotationSpeed", "rotationDragRate", "baseStrafeSpeed",
    "maxStrafeSpeed", "strafeDragRate", "strafeDistanceToTargetScale", "noFreeRotateMinVerticalAngle",
    "noFreeRotateMaxVerticalAngle", "noFreeRotateHorizontalSnapBackBaseSpeed",
    "noFreeRotateMinHorizontalSnapBackSpeedMult", "cinematicStartDistMult", "cinematicStopDistMult",
    "shakeMaxDuration", "shakeMinDuration", "shakeFrameTime", "shake_xtrans", "shake_ytrans", "shake_ztrans",
    "shake_xrot", "shake_yrot", "shake_zrot", "destabilise_xtrans", "destabilise_ytrans", "destabilise_ztrans",
    "destabilise_xrot", "destabilise_yrot", "destabilise_zrot", "translationReductionFactorForFighters",
    "defaultRecenteringFactor", "entityRecenteringFactor", "zoomSpeedTargettingThreshold",
    "gravWellZoomMultiplier", "iconZoomTolerance", "zoomToCursorLocksOnMovingEntities",
    "zoomToCursorSnapsToEntities", "frontEndHorizontalOffsetPercentage", "frontEndVerticalOffsetPercentage",
    "frontEndVerticalDegreeAngle", "maxDistanceMult", "distanceToEntitySnap"};

// A trailing carriage return is dropped, so files with Windows line ends compare as plain text.
// Empty lines are kept, which keeps the line indices true: the version is at index 2.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Without a space, find gives npos and substr returns the whole line.
std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

class CameraControllerTest : public testing::Test {
protected:
    // The camera is declared before the controller, which takes its address. The projection has a
    // field of view of 0.7853982 radians, 45 degrees, a value the debug text test expects to read
    // back.
    CameraControllerTest() : controller(0, &camera) {
        camera.SetProjection(0.7853982f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
    }
    // The controller lets go of its galaxy while the game still exists, and the global setup flag
    // returns to what it was when the fixture was built.
    ~CameraControllerTest() override {
        controller.ReleaseGalaxy();
        g_Settings->SetIsSetup(wasSetup);
    }
    std::string FileBytes() const { return game.GetFolder().ReadBytes(kConstantsPath); }

    HeadlessGame game;
    // Read after the game member is built, so it holds the flag as the harness leaves it.
    bool wasSetup = g_Settings->IsSetup();
    GalaxyCamera camera;
    CameraController controller;
};

TEST_F(CameraControllerTest, AMissingFileIsWrittenWithTheVersionAndTheKeysInOrder) {
    ReportRecorder reports;
    controller.LoadConstants();
    const std::vector<std::string> lines = Lines(FileBytes());
    // Three header lines and 48 keys make 51 lines, so an added or lost constant fails here before
    // the order is looked at.
    ASSERT_EQ(lines.size(), 3 + kKeys.size());
    EXPECT_EQ(lines[2], "Version 34");
    for (size_t i = 0; i < kKeys.size(); ++i) EXPECT_EQ(FirstWord(lines[3 + i]), kKeys[i]) << i;
    EXPECT_EQ(FirstWord(lines.back()), "distanceToEntitySnap");
    EXPECT_EQ(controller.constants.maxDistanceMult, 5.0f);
    EXPECT_TRUE(controller.constants.zoomToCursorSnapsToEntities);
    // A missing file is an ordinary case and raises no assert. Comparing with an empty list prints
    // the texts if there are some.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{});
}

// A new file carries every tuning value at the controller's default.
TEST_F(CameraControllerTest, ANewFileCarriesEveryDefault) {
    // Kept as text and keyed by name, so the order of the file plays no part here; the test before
    // this one checks the order.
    const std::map<std::string, std::string> defaults = {
        {"secondsPerZoom", "1.0"}, {"minZoomPowerConstant", "100.0"}, {"maxZoomPowerConstant", "5000.0"},
        {"zoomMult", "1.0"}, {"slowZoomMult", "0.2"}, {"transitionTime", "7.5"},
        {"transitionSplineExtension", "0.5"}, {"baseRotationSpeed", "5.0"}, {"maxRotationSpeed", "50.0"},
        {"rotationDragRate", "10.0"}, {"baseStrafeSpeed", "5.0"}, {"maxStrafeSpeed", "50.0"},
        {"strafeDragRate", "10.0"}, {"strafeDistanceToTargetScale", "0.05"},
        {"noFreeRotateMinVerticalAngle", "-89.0"}, {"noFreeRotateMaxVerticalAngle", "89.0"},
        {"noFreeRotateHorizontalSnapBackBaseSpeed", "2200.0"}, {"noFreeRotateMinHorizontalSnapBackSpeedMult", "0.1"},
        {"cinematicStartDistMult", "5.0"}, {"cinematicStopDistMult", "9.0"}, {"shakeMaxDuration", "4.0"},
        {"shakeMinDuration", "0.5"}, {"shakeFrameTime", "0.03"}, {"shake_xtrans", "10.0"},
        {"shake_ytrans", "13.0"}, {"shake_ztrans", "9.0"}, {"shake_xrot", "0.01"}, {"shake_yrot", "0.018"},
        {"shake_zrot", "0.01"}, {"destabilise_xtrans", "0.04"}, {"destabilise_ytrans", "0.04"},
        {"destabilise_ztrans", "0.04"}, {"destabilise_xrot", "0.001"}, {"destabilise_yrot", "0.002"},
        {"destabilise_zrot", "0.006"}, {"translationReductionFactorForFighters", "0.3"},
        {"defaultRecenteringFactor", "2.2"}, {"entityRecenteringFactor", "1.0"},
        {"zoomSpeedTargettingThreshold", "0.75"}, {"gravWellZoomMultiplier", "1.25"},
        {"iconZoomTolerance", "75.0"}, {"zoomToCursorLocksOnMovingEntities", "TRUE"},
        {"zoomToCursorSnapsToEntities", "TRUE"}, {"frontEndHorizontalOffsetPercentage", "-0.3"},
        {"frontEndVerticalOffsetPercentage", "0.2"}, {"frontEndVerticalDegreeAngle", "15.0"},
        {"maxDistanceMult", "5.0"}, {"distanceToEntitySnap", "100.0"}};
    ASSERT_EQ(defaults.size(), 48u);
    ReportRecorder reports;
    controller.LoadConstants();
    // Collects the keys met in the file. The loop skips lines it does not know, such as the
    // header, so only the final count shows that no key was missing.
    std::set<std::string> seen;
    for (const std::string& line : Lines(FileBytes())) {
        const std::string key = FirstWord(line);
        const auto it = defaults.find(key);
        if (it == defaults.end()) continue;
        seen.insert(key);
        const std::string value = line.substr(line.find(' ') + 1);
        // Flags are compared as text and numbers by value, so "1.0" here matches a file that
        // writes more decimals.
        if (it->second == "TRUE") {
            EXPECT_EQ(value, "TRUE") << key;
        } else {
            EXPECT_NEAR(std::stof(value), std::stof(it->second), 1e-5f) << key;
        }
    }
    EXPECT_EQ(seen.size(), 48u);
}

// Covers two ways a file can differ from the current constants: an older version number, and a key
// that is absent.
TEST_F(CameraControllerTest, AnOldVersionKeepsMatchingValuesAndAMissingKeyKeepsItsValue) {
    controller.LoadConstants();
    std::string text = FileBytes();
    // Changes the first occurrence only. The ASSERT inside leaves just the lambda, but the test is
    // still marked as failed when the text is not found.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // An older version does not throw the user's values away: 12.5 survives the load, and the file
    // is written again under version 34.
    replace("Version 34", "Version 33");
    replace("iconZoomTolerance 75.000000", "iconZoomTolerance 12.500000");
    game.GetFolder().WriteBytes(kConstantsPath, text);
    controller.LoadConstants();
    EXPECT_EQ(controller.constants.iconZoomTolerance, 12.5f);
    EXPECT_EQ(Lines(FileBytes())[2], "Version 34");
    EXPECT_NE(FileBytes().find("iconZoomTolerance 12.5"), std::string::npos);

    // A reload of a file without "maxDistanceMult" keeps the value the controller had.
    controller.constants.maxDistanceMult = 8.0f;
    // The value was just set to 8, which is not the default of 5, so keeping it can be told apart
    // from resetting it. Lines took the carriage returns off, so they are added again here.
    std::string without;
    for (const std::string& line : Lines(FileBytes())) {
        if (FirstWord(line) != "maxDistanceMult") without += line + "\r\n";
    }
    game.GetFolder().WriteBytes(kConstantsPath, without);
    ReportRecorder reports;
    controller.LoadConstants();
    EXPECT_EQ(controller.constants.maxDistanceMult, 8.0f);
    // The tolerance was read from the shortened file, which shows that the missing key did not
    // stop the rest from loading.
    EXPECT_EQ(controller.constants.iconZoomTolerance, 12.5f);
}

TEST_F(CameraControllerTest, ZoomPowerConstantFollowsTheSensitivity) {
    g_Settings->SetIsSetup(true);
    struct Case {
        float sensitivity, k;
    };
    // The constant grows with the fourth power of the sensitivity between its two ends: at 0.4 it
    // is 100 + 4900 * 0.4^4 = 100 + 4900 * 0.0256 = 225.44.
    for (const Case& c : {Case{0.0f, 100.0f}, Case{0.4f, 225.44f}, Case{1.0f, 5000.0f}}) {
        g_Settings->SetFloat(CameraController::kZoomSensitivitySetting, c.sensitivity);
        EXPECT_NEAR(controller.GetZoomPowerConstant(), c.k, 0.01f) << c.sensitivity;
    }
    // A constant of 1 or less would stop the zoom law: the defaults' constant stands in.
    controller.constants.minZoomPowerConstant = 0.5f;
    // With both ends at 0.5 the blend is 0.5 for any sensitivity, so a result above 1 can only
    // come from the fallback.
    controller.constants.maxZoomPowerConstant = 0.5f;
    ReportRecorder reports;
    EXPECT_GT(controller.GetZoomPowerConstant(), 1.0f);
    // Puts the global sensitivity back to 0.4, which gives the 225.44 that the zoom law test
    // counts on.
    g_Settings->SetFloat(CameraController::kZoomSensitivitySetting, 0.4f);
}

TEST_F(CameraControllerTest, ZoomLawKeepsTheMinimumAndTheOuterLimit) {
    // One zoom step in from 10000 ends near 10000 / K^(1/(2e)).
    controller.distanceToTarget = 10000.0f;
    controller.Zoom(true);
    EXPECT_EQ(controller.zoomSpeed, 1.0f);
    // Runs in steps of 0.01 seconds until the zoom speed has died away; the bound of 40 steps
    // keeps a speed that never reaches 0 from hanging the test.
    for (int i = 0; i < 40 && controller.zoomSpeed > 0.0f; ++i) controller.ApplyZoomLaw(0.01f, 20.0f);
    // The exponent is about 0.184, so the distance is divided by about 2.71 and ends near 3690.
    // The 3 percent allow for the zoom being added up in finite steps.
    const float expected = 10000.0f / std::pow(225.44f, 1.0f / (2.0f * 2.71828f));
    EXPECT_NEAR(controller.distanceToTarget, expected, expected * 0.03f);
    EXPECT_EQ(controller.zoomSpeed, 0.0f);

    // Never below the minimum; 20 without a target, 1 with "MinDistance Disabled".
    controller.distanceToTarget = 25.0f;
    controller.Zoom(true);
    // Far more speed than a single notch gives, so one step would carry the camera from 25 past
    // the minimum. The result has to be exactly 20.
    controller.zoomSpeed = 50.0f;
    controller.ApplyZoomLaw(0.02f, controller.GetMinDistanceToTarget(nullptr));
    EXPECT_EQ(controller.distanceToTarget, 20.0f);
    // The toggle is global, so it is switched off again right after the check.
    GetMinDistanceDisabledToggle().value = true;
    EXPECT_EQ(controller.GetMinDistanceToTarget(nullptr), 1.0f);
    GetMinDistanceDisabledToggle().value = false;

    // Beyond the zoom-out limit a zoom out leaves the distance; a zoom in still works.
    controller.distanceToTarget = 5000.0f;
    // Set by hand, as no galaxy is there to work it out. The flag stays on for the zoom in below,
    // which shows that it blocks one direction only.
    controller.isBeyondZoomOutLimit = true;
    controller.Zoom(false);
    controller.ApplyZoomLaw(0.02f, 20.0f);
    EXPECT_EQ(controller.distanceToTarget, 5000.0f);
    controller.Zoom(true);
    controller.ApplyZoomLaw(0.02f, 20.0f);
    EXPECT_LT(controller.distanceToTarget, 5000.0f);
}

TEST_F(CameraControllerTest, StepsAreCappedAndTheLockFreezes) {
    ScopedFakeTime time;
    controller.distanceToTarget = 1000.0f;
    controller.rotationVelocity = {0.0f, 10.0f, 0.0f};
    controller.verticalAngle = 0.0f;
    // Half a second passes in one go, much longer than the 0.02 seconds a step may count for.
    time.clock.Advance(500);
    controller.Update();
    // Half a second moves the angle as 0.02 s would: dragged velocity times the capped step.
    const float dragged = 10.0f - 10.0f * 10.0f * 0.02f;
    // The drag takes 10 * 10 * 0.02 = 2 off the velocity of 10, and the remaining 8 turn the
    // camera by 8 * 0.02 = 0.16 radians.
    EXPECT_NEAR(controller.verticalAngle, dragged * 0.02f, 1e-5f);
    // The update time takes the whole half second, so the part that was cut off is dropped and not
    // made up for in the next update.
    EXPECT_EQ(controller.lastUpdateTime, 0.5f);

    // The vertical angle stays within the limits however hard the camera is turned.
    for (int i = 0; i < 200; ++i) {
        // The velocity is renewed before each update because drag would wear it down. At 50 a step
        // turns about 0.8 radians, so the limit of 89 degrees, about 1.553, is met at the second
        // step and held for the rest.
        controller.rotationVelocity = {3.0f, 50.0f, 0.0f};
        time.clock.Advance(20);
        controller.Update();
    }
    EXPECT_NEAR(controller.verticalAngle, 89.0f * 0.0174533f, 1e-5f);
    // By the same arithmetic 3 becomes 2.4, or 0.048 radians a step and 9.6 over 200 steps. That
    // is more than the 6.28 of a full turn, so an angle that wrapped could not get here.
    EXPECT_LT(controller.horizontalAngle, -6.3f);  // grows without wrapping

    DebugMenu menu;
    // The menu is a local object put in place of the global one, so the old pointer has to return
    // before the test ends.
    DebugMenu* saved = g_DebugMenu;
    g_DebugMenu = &menu;
    menu.GetItemInfo(DebugMenu::LockCamera).value.SetBool(true);
    const GalaxyBasis before = camera.GetBasis();
    // Both a turn and a zoom are pending, so an unchanged basis shows that the lock holds back
    // each of them.
    controller.rotationVelocity = {0.0f, -50.0f, 0.0f};
    controller.Zoom(true);
    time.clock.Advance(20);
    controller.Update();
    EXPECT_EQ(camera.GetBasis().Pos, before.Pos);
    EXPECT_EQ(camera.GetBasis().Rot, before.Rot);
    g_DebugMenu = saved;
}

TEST_F(CameraControllerTest, PlacementLooksAtTheTargetFromTheDistance) {
    ScopedFakeTime time;
    controller.verticalAngle = 0.0f;
    controller.distanceToTarget = 500.0f;
    controller.targetBasis.Pos.SetSectorPosition({1000.0f, 1000.0f, 1000.0f});
    time.clock.Advance(20);
    controller.Update();
    // The length checks the distance and the dot product checks the direction: 1 means that the
    // target lies exactly on the camera's forward axis.
    const Vector3 toTarget = camera.GetVectorFromEye(controller.targetBasis.Pos);
    EXPECT_NEAR(toTarget.GetLength(), 500.0f, 0.01f);
    EXPECT_NEAR(Vector3::Dot(toTarget.GetNormalized(), camera.GetForward()), 1.0f, 1e-5f);
}

TEST_F(CameraControllerTest, StrafeAddsCappedVelocity) {
    // Twenty steps of 5 would make 100, but the velocity stops at the maximum of 50.
    for (int i = 0; i < 20; ++i) controller.StrafeRight(1.0f);
    EXPECT_EQ(controller.strafeVelocity[0], 50.0f);
    // The second component is separate from the first and starts at 0, so one step backwards gives
    // -5 whatever the sideways speed is.
    controller.StrafeForward(-1.0f);
    EXPECT_EQ(controller.strafeVelocity[1], -5.0f);
}

// The camera has not been placed yet and stands at the origin, so the ship is 500 away. This
// replaces the stored million, because no distance is asked for.
TEST_F(CameraControllerTest, FocusOnAnEntityNeverMovesAwayWithoutADistance) {
    RenderTestEntity ship;
    ship.PlaceAt({0.0f, 0.0f, 500.0f});
    controller.distanceToTarget = 1000000.0f;
    // A zoom still running would change the distance after the focus was set, so focusing has to
    // stop it.
    controller.zoomSpeed = 0.7f;
    controller.FocusOnEntity(&ship, false, false, 0.0f);
    EXPECT_NEAR(controller.distanceToTarget, 500.0f, 0.01f);
    EXPECT_EQ(controller.zoomSpeed, 0.0f);
    EXPECT_TRUE(controller.IsLockedOnEntity());
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, &ship);
    EXPECT_EQ(controller.zoomFocusPosition.screenDistance, 0.0f);
    EXPECT_EQ(controller.targetBasis.Pos, ship.ISpatial::basis.Pos);
    // Nearer than that is taken, but never nearer than the entity's minimum distance.
    ship.hasUserInterface = true;
    ship.minZoomDistance = 80.0f;
    ship.ISpatial::radius = 30.0f;
    // A distance of 10 is asked for, but the ship's minimum of 80 wins over both that and its
    // radius of 30.
    controller.FocusOnEntity(&ship, false, true, 10.0f);
    EXPECT_EQ(controller.distanceToTarget, 80.0f);
    ship.ISpatial::radius = 120.0f;
    // The minimum is the larger of the radius and the zoom distance, so a radius of 120 takes over
    // from the 80.
    EXPECT_EQ(controller.GetMinDistanceToTarget(&ship), 120.0f);

    // An entity that goes away leaves no reference in the focus.
    controller.OnEntityRemoved(&ship);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, nullptr);
    EXPECT_FALSE(controller.IsLockedOnEntity());
}

// A squad is looked at through its first fighter out of the hangar; a squad whose fighters are
// all docked is looked at itself.
class SquadTestEntity : public RenderTestEntity, public ISquad {
public:
    ISquad* GetISquadPtr() override { return static_cast<ISquad*>(this); }
    using RenderTestEntity::GetISquadPtr;
};
class FighterTestEntity : public RenderTestEntity, public IFighter {
public:
    IFighter* GetIFighterPtr() override { return static_cast<IFighter*>(this); }
    using RenderTestEntity::GetIFighterPtr;
};

// The docked fighter comes first in the list and is nearer, so picking the first entry without
// looking at its state would give 300 and not 500.
TEST_F(CameraControllerTest, ASquadIsLookedAtThroughItsFirstFighterOut) {
    SquadTestEntity squad;
    squad.PlaceAt({0.0f, 0.0f, 900.0f});
    FighterTestEntity docked, out;
    docked.PlaceAt({0.0f, 0.0f, 300.0f});
    out.PlaceAt({0.0f, 0.0f, 500.0f});
    out.isDocked = false;
    squad.fighters.PushBack(&docked);
    squad.fighters.PushBack(&out);
    controller.FocusOnEntity(&squad, false, false, 0.0f);
    EXPECT_EQ(controller.targetBasis.Pos, out.ISpatial::basis.Pos);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, &out);
    EXPECT_NEAR(controller.distanceToTarget, 500.0f, 0.01f);

    // Now no fighter is out, and the focus falls back to the squad's own position.
    out.isDocked = true;
    controller.FocusOnEntity(&squad, false, false, 0.0f);
    EXPECT_EQ(controller.targetBasis.Pos, squad.ISpatial::basis.Pos);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, &squad);
    // The fighters are destroyed before the squad, which was declared first, so the list is
    // emptied while its entries still exist.
    squad.fighters.Clear();
}

TEST_F(CameraControllerTest, TheFirstViewOfAGameLooksDownAtTheHomePlanet) {
    ScopedFakeTime time;
    controller.horizontalAngle = 2.0f;
    // Without a planet the angles are still reset: 60 degrees down, which is 1.0471976 radians,
    // and no horizontal turn.
    controller.FocusOnHomePlanet(nullptr);
    EXPECT_NEAR(controller.verticalAngle, 1.0471976f, 1e-6f);
    EXPECT_EQ(controller.horizontalAngle, 0.0f);
    RenderTestEntity planet;
    planet.PlaceAt({100.0f, 0.0f, 0.0f});
    planet.hasUserInterface = true;
    planet.minZoomDistance = 40.0f;
    controller.FocusOnHomePlanet(&planet);
    // The opening distance is 25 times the planet's nearest zoom distance: 25 * 40 = 1000.
    EXPECT_EQ(controller.distanceToTarget, 1000.0f);
    EXPECT_EQ(controller.zoomSpeed, 0.0f);
    // No Update has been called, so the focus itself must have placed the camera.
    EXPECT_NEAR(camera.GetVectorFromEye(planet.ISpatial::basis.Pos).GetLength(), 1000.0f, 0.1f);
}

// A home planet with the ships at it, and a frigate that may or may not build modules.
class HomePlanetTestEntity : public RenderTestEntity, public IParent {
public:
    HomePlanetTestEntity() : IParent(this) {}
    ZV_ENTITY_PART(Parent, IParent)
};

class HomeFrigateTestEntity : public RenderTestEntity, public IChild, public IFrigate, public IModuleConstructor {
public:
    explicit HomeFrigateTestEntity(bool constructor) : IChild(this), IModuleConstructor(this), isConstructor(constructor) {}
    // Leaves its parent first, so the planet does not keep a child that no longer exists. The
    // planet has to outlive its ships; in the test it is declared before them.
    ~HomeFrigateTestEntity() override {
        if (GetParent() != nullptr) SetParent(nullptr);
    }
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Frigate, IFrigate)
    ZV_ENTITY_PART(ModuleConstructor, IModuleConstructor)
    bool CanConstructModules() const override { return isConstructor; }
    bool isConstructor;
};

// The scout is attached first and cannot build modules, so taking simply the first ship would
// fail. The nearest distances of 400 and 30 tell whether the planet or the constructor set the
// view.
TEST_F(CameraControllerTest, TheFirstViewOfAGameOpensOnTheFirstShipAtTheHomePlanetThatBuildsModules) {
    ScopedFakeTime time;
    HomePlanetTestEntity planet;
    planet.PlaceAt({100.0f, 0.0f, 0.0f});
    planet.hasUserInterface = true;
    planet.minZoomDistance = 400.0f;
    HomeFrigateTestEntity scout(false);
    HomeFrigateTestEntity constructor(true);
    scout.PlaceAt({300.0f, 0.0f, 0.0f});
    constructor.PlaceAt({500.0f, 0.0f, 0.0f});
    constructor.hasUserInterface = true;
    constructor.minZoomDistance = 30.0f;
    scout.SetParent(&planet);
    constructor.SetParent(&planet);
    // Makes sure that both frigates are listed at the planet, or the choice below would prove
    // nothing.
    ASSERT_EQ(planet.GetCapitalShipsAndFrigatesAndStarBases().Size(), 2);
    controller.FocusOnHomePlanet(&planet);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, &constructor);
    EXPECT_EQ(controller.distanceToTarget, 750.0f) << "25 times the constructor's nearest distance";
    EXPECT_NEAR(camera.GetVectorFromEye(constructor.ISpatial::basis.Pos).GetLength(), 750.0f, 0.1f);
    // Without a ship that builds modules (and without modules) the view opens on the planet.
    constructor.isConstructor = false;
    controller.FocusOnHomePlanet(&planet);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, &planet);
    // The planet's own nearest distance counts now: 25 * 400 = 10000.
    EXPECT_EQ(controller.distanceToTarget, 10000.0f);
}

// A pan is only stored in panOffset; the next Update moves the target by it and clears it, so a
// drag is applied once.
TEST_F(CameraControllerTest, DragPanMovesTheTargetAgainstTheCursor) {
    ScopedFakeTime time;
    controller.distanceToTarget = 1000.0f;
    controller.verticalAngle = 0.0f;
    time.clock.Advance(20);
    // This first update puts the camera in its place, so the later move of the target comes from
    // the pan alone.
    controller.Update();
    const GalaxyPosition before = controller.targetBasis.Pos;
    controller.PanHorizontal(40.0f);  // the cursor stands at (0, 0): the left edge
    EXPECT_LT(controller.panOffset.x, 0.0f);
    time.clock.Advance(20);
    controller.Update();
    EXPECT_LT(GalaxyPosition().GetAbsoluteVectorTo(controller.targetBasis.Pos).x,
              GalaxyPosition().GetAbsoluteVectorTo(before).x);
    EXPECT_EQ(controller.panOffset, Vector3());
    // A movement of 0 must not leave an offset behind.
    controller.PanVertical(0.0f);
    EXPECT_EQ(controller.panOffset, Vector3());
}

// Outside a transition Update caps its time step, but the flight follows the clock: a single
// update after 3.75 seconds finds it half way.
TEST_F(CameraControllerTest, AFrontEndTransitionFliesToTheEntityOverItsTime) {
    ScopedFakeTime time;
    controller.isFrontEndMode = true;
    controller.distanceToTarget = 2000.0f;
    time.clock.Advance(20);
    controller.Update();
    RenderTestEntity planet;
    planet.PlaceAt({5000.0f, 0.0f, 0.0f});
    controller.FocusOnEntity(&planet, true, true, 600.0f);
    EXPECT_TRUE(controller.isTransitionActive);
    // Starting the transition leaves the target where it was; only later updates move it.
    EXPECT_EQ(controller.targetBasis.Pos, GalaxyPosition());

    // Half way (3.75 s of 7.5) the eased travel has covered half the distance change.
    time.clock.Advance(3750);
    controller.Update();
    EXPECT_TRUE(controller.isTransitionActive);
    // Half of the way from 2000 to 600 is 2000 - 700 = 1300.
    EXPECT_NEAR(controller.distanceToTarget, 1300.0f, 1.0f);
    // Only a loose bound, since the position follows a spline and need not be at the middle of the
    // straight line.
    EXPECT_GT(GalaxyPosition().GetAbsoluteVectorTo(controller.targetBasis.Pos).x, 100.0f);

    // Together 7.75 seconds, past the 7.5 of the transition, so distance and target must be
    // exactly those of the planet and not merely close to them.
    time.clock.Advance(4000);
    controller.Update();
    EXPECT_FALSE(controller.isTransitionActive);
    EXPECT_EQ(controller.distanceToTarget, 600.0f);
    EXPECT_EQ(controller.targetBasis.Pos, planet.ISpatial::basis.Pos);
}

TEST(CameraZoomFocusType, NamesAndUnknownText) {
    using Type = CameraController::ZoomFocusType;
    // Goes from value to name and back, so a name missing on one side or shared by two values
    // would show.
    for (Type type : {Type::Invalid, Type::Entity, Type::Close, Type::Far}) {
        EXPECT_EQ(CameraController::GetZoomFocusType(CameraController::GetZoomFocusTypeName(type)), type);
    }
    EXPECT_EQ(std::u16string(CameraController::GetZoomFocusTypeName(Type::Far)), u"Far");
    ReportRecorder reports;
    // An unknown word gives Invalid and reports one error that quotes the text.
    EXPECT_EQ(CameraController::GetZoomFocusType(u"Sideways"), Type::Invalid);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Failed to convert 'Sideways' to a ZoomFocusType::enum value.\n"});
}

// The rules run on the controller's defaults: a snap distance of 100 pixels and an icon tolerance
// of 75. Three bodies are used so that agreement or disagreement between the candidates can be set
// up in each case.
TEST_F(CameraControllerTest, ZoomToCursorPicksAmongItsThreeCandidates) {
    using Focus = CameraController::ZoomFocusPos;
    RenderTestEntity chosen, other, farBody;
    const auto make = [](bool valid, float distance, Entity* body, CameraController::ZoomFocusType type) {
        Focus focus;
        focus.isValid = valid;
        focus.screenDistance = distance;
        focus.orbitBody = body;
        focus.type = type;
        return focus;
    };
    using Type = CameraController::ZoomFocusType;
    // A default focus is not valid and stands for a candidate that was not found.
    const Focus none;
    struct Case {
        const char* what;
        Focus snap, close, far, closeOfFar;
        const char* expected;  // "snap", "close", "far", "closeOfFar"
    };
    // Each row sits next to a limit. A snap at 99 wins and at 100 does not. A Far body at 50 is
    // within the tolerance of 75 and replaces a Close one at 80, but at 90 it loses to one at 95
    // although it is nearer. Its own Close point must be more than 2 pixels nearer: 47 against 50
    // is enough, 48 is not.
    const Case cases[] = {
        {"a snap 99 px away on the chosen body beats a Close one 10 px away", make(true, 99.0f, &chosen, Type::Entity),
         make(true, 10.0f, &chosen, Type::Close), none, none, "snap"},
        {"at the snap distance it does not", make(true, 100.0f, &chosen, Type::Entity),
         make(true, 10.0f, &chosen, Type::Close), none, none, "close"},
        {"on another body only the nearer wins", make(true, 99.0f, &other, Type::Entity),
         make(true, 10.0f, &chosen, Type::Close), none, none, "close"},
        {"no Close candidate: the Far one", none, none, make(true, 300.0f, &farBody, Type::Far), none, "far"},
        {"no Far candidate: the Close one", none, make(true, 300.0f, &chosen, Type::Close), none, none, "close"},
        {"both on one body: the Close one", none, make(true, 80.0f, &chosen, Type::Close),
         make(true, 5.0f, &chosen, Type::Far), none, "close"},
        {"a Far body within the icon tolerance", none, make(true, 80.0f, &chosen, Type::Close),
         make(true, 50.0f, &farBody, Type::Far), none, "far"},
        {"... or its Close point when clearly nearer", none, make(true, 80.0f, &chosen, Type::Close),
         make(true, 50.0f, &farBody, Type::Far), make(true, 47.0f, &farBody, Type::Close), "closeOfFar"},
        {"... but not by 2 px or less", none, make(true, 80.0f, &chosen, Type::Close),
         make(true, 50.0f, &farBody, Type::Far), make(true, 48.0f, &farBody, Type::Close), "far"},
        {"a Far body beyond the tolerance keeps the Close one", none, make(true, 95.0f, &chosen, Type::Close),
         make(true, 90.0f, &farBody, Type::Far), none, "close"},
    };
    for (const Case& c : cases) {
        const Focus result = controller.ChooseAmongZoomFocusCandidates(c.snap, c.close, c.far, &chosen, c.closeOfFar);
        const std::string name = std::string(c.expected);
        // A name other than the first three stands for the closeOfFar candidate.
        const Focus& expected = name == "snap" ? c.snap : name == "close" ? c.close : name == "far" ? c.far : c.closeOfFar;
        // Compared field by field, so a failure names both the row and the part that differs.
        EXPECT_EQ(result.isValid, expected.isValid) << c.what;
        EXPECT_EQ(result.screenDistance, expected.screenDistance) << c.what;
        EXPECT_EQ(result.orbitBody, expected.orbitBody) << c.what;
        EXPECT_EQ(result.type, expected.type) << c.what;
    }
    // A Far candidate without an orbit body must be an entity focus.
    ReportRecorder reports;
    // The returned focus is not looked at; what counts is that the assert is raised exactly once.
    controller.ChooseAmongZoomFocusCandidates(none, make(true, 80.0f, &chosen, Type::Close),
                                              make(true, 50.0f, nullptr, Type::Far), &chosen, none);
    EXPECT_EQ(reports.CountAsserts(u"farPos.type == ZoomFocusType::Entity"), 1);
}


// The shake's random numbers come from the second stream: n normal numbers from its state.
RandomStream SecondStreamAfterNormals(RandomStream s, int normals) {
    // The stream was passed by value, so replaying the draws does not advance the caller's stream.
    // Comparing states afterwards tells how many numbers the controller has used.
    for (int i = 0; i < normals; ++i) s.GetRandomGaussian();
    return s;
}

TEST_F(CameraControllerTest, AShakeLastsByTheCameraDistanceUnlessItsDurationIsGiven) {
    ScopedFakeTime time;
    struct Case {
        const char* what;
        float distance, scale, duration, range;
        float expected;
    };
    // The camera stands at the origin. At 30000 of 40000 the nearness is 1 - 0.75 = 0.25, and the
    // duration is 0.5 + 0.25 * (4 - 0.5) = 1.375. Within 4000, a tenth of the range, it is the
    // full 4, and beyond the range the shortest, 0.5.
    const Case cases[] = {
        {"within a tenth of the range", 2000.0f, 1.0f, 0.0f, 40000.0f, 4.0f},
        {"a quarter of the way in", 30000.0f, 1.0f, 0.0f, 40000.0f, 1.375f},
        {"the scale multiplies", 2000.0f, 0.5f, 0.0f, 40000.0f, 2.0f},
        {"a given duration ignores the scale", 2000.0f, 3.0f, 2.5f, 40000.0f, 2.5f},
        {"beyond the range the shortest", 50000.0f, 1.0f, 0.0f, 40000.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTestEntity ship;
        ship.PlaceAt({c.distance, 0.0f, 0.0f});
        controller.StartShake(&ship, Vector3(), c.scale, c.duration, c.range);
        EXPECT_NEAR(controller.shakeInfo.duration, c.expected, 1e-5f);
        EXPECT_EQ(controller.shakeInfo.originEntity, &ship);
        EXPECT_EQ(controller.shakeInfo.range, c.range);
        // The ship ends with this loop turn, so the shake must drop its pointer first.
        controller.OnEntityRemoved(&ship);
    }
    // Without an entity nothing starts and the running shake stays.
    controller.shakeInfo.duration = 7.0f;
    // The 7 was put in by hand and is a duration that no case above gives, so finding it again
    // shows that the call changed nothing.
    controller.StartShake(nullptr, Vector3(), 1.0f, 0.0f, 40000.0f);
    EXPECT_EQ(controller.shakeInfo.duration, 7.0f);
}

// Twelve is also the number of shake_ and destabilise_ amplitudes in the constants.
TEST_F(CameraControllerTest, AShakeFrameDrawsTwelveNormalsAndMovesTheCamera) {
    ScopedFakeTime time(1000);
    controller.distanceToTarget = 1000.0f;
    RenderTestEntity ship;
    ship.PlaceAt({0.0f, 0.0f, 0.0f});
    controller.StartShake(&ship, Vector3(), 1.0f, 0.0f, 40000.0f);
    RandomStream& second = g_Core->GetRandomStream(1);
    second.Seed(9);
    // A copy taken before the first draw; each later check replays its numbers from here.
    const RandomStream start = second;

    // The placement without shake, for comparison.
    GalaxyCamera still;
    // A second controller with a camera of its own and the same distance. It is updated with
    // shaking off, so it takes nothing from the shared stream, and the gap between the two cameras
    // is due to the shake alone.
    CameraController calm(0, &still);
    calm.distanceToTarget = 1000.0f;

    // The real clock starts at 0 with the shake: its first frame comes once the frame time
    // has passed.
    time.clock.Advance(40);
    controller.Update();
    calm.shakeInfo.Reset();
    {
        // The setting is global and applies to both controllers, so it is off only during this one
        // update.
        g_Settings->SetBool(CameraController::kShakeCameraSetting, false);
        calm.Update();
        g_Settings->SetBool(CameraController::kShakeCameraSetting, true);
    }
    EXPECT_EQ(second.GetState(), SecondStreamAfterNormals(start, 12).GetState());
    const Vector3 moved = still.GetPosition().GetVectorTo(camera.GetPosition());
    EXPECT_GT(moved.GetLength(), 0.0f);
    // The two kinds of offset are added together before they are compared with the eye's
    // displacement along x and y.
    const Vector3 applied = controller.shakeInfo.shakeTranslation + controller.shakeInfo.destabiliseTranslation;
    EXPECT_NEAR(moved.x, applied.x, 1e-3f);
    EXPECT_NEAR(moved.y, applied.y, 1e-3f);

    // Between frames the offsets stay applied and nothing is drawn; a frame comes after the
    // frame time has passed.
    time.clock.Advance(10);
    // Only 10 milliseconds after the last frame, less than the frame time of 30, so the state of
    // the stream must not change.
    controller.Update();
    EXPECT_EQ(second.GetState(), SecondStreamAfterNormals(start, 12).GetState());
    time.clock.Advance(30);
    controller.Update();
    // Now 40 milliseconds have passed since the last frame, and one more set of twelve brings the
    // total to 24.
    EXPECT_EQ(second.GetState(), SecondStreamAfterNormals(start, 24).GetState());

    // Once the duration has passed no more frames are drawn.
    time.clock.Advance(5000);
    // By now 5.08 seconds have passed since the start, more than the longest duration of 4.
    controller.Update();
    time.clock.Advance(100);
    controller.Update();
    EXPECT_EQ(second.GetState(), SecondStreamAfterNormals(start, 24).GetState());
}

TEST_F(CameraControllerTest, WithShakingOffOrOutOfRangeTheCameraStays) {
    ScopedFakeTime time(1000);
    RenderTestEntity ship;
    ship.PlaceAt({0.0f, 0.0f, 0.0f});
    controller.StartShake(&ship, Vector3(), 1.0f, 0.0f, 40000.0f);
    RandomStream& second = g_Core->GetRandomStream(1);
    // An unchanged state proves that nothing was drawn, which the position alone could not show.
    const int32_t state = second.GetState();

    // Off: the basis is left as it is, not even made orthonormal again.
    g_Settings->SetBool(CameraController::kShakeCameraSetting, false);
    GalaxyBasis basis;
    // A first row of length 2 makes the rotation deliberately not orthonormal, so normalising it
    // would be visible even without a shake.
    basis.Rot.SetRow(0, {2.0f, 0.0f, 0.0f});
    time.clock.Advance(40);
    const GalaxyBasis before = basis;
    controller.ApplyShake(basis, true, false, false);
    controller.ApplyShake(basis, false, true, true);
    EXPECT_EQ(basis.Pos, before.Pos);
    EXPECT_EQ(basis.Rot, before.Rot);
    EXPECT_EQ(second.GetState(), state);
    g_Settings->SetBool(CameraController::kShakeCameraSetting, true);

    // At the range the weight is 0 from the first frame.
    basis.Pos.SetSectorPosition({40000.0f, 0.0f, 0.0f});
    const GalaxyPosition at = basis.Pos;
    controller.ApplyShake(basis, true, false, false);
    controller.ApplyShake(basis, false, true, true);
    // Numbers are drawn even though the weight is 0: the position stays exactly equal, yet the
    // rotation is made orthonormal again, and the row of length 2 comes back with length 1.
    EXPECT_NE(second.GetState(), state);
    EXPECT_EQ(basis.Pos, at);
    EXPECT_NEAR(basis.Rot.GetCross().GetLength(), 1.0f, 1e-5f);

    // An origin entity that goes away leaves its last origin.
    ship.PlaceAt({500.0f, 0.0f, 0.0f});
    // Taken while the entity is at 500. After the removal the shake keeps this point, and moving
    // the ship to 900 no longer matters.
    const GalaxyPosition origin = controller.shakeInfo.GetOrigin();
    controller.OnEntityRemoved(&ship);
    EXPECT_EQ(controller.shakeInfo.originEntity, nullptr);
    ship.PlaceAt({900.0f, 0.0f, 0.0f});
    EXPECT_EQ(controller.shakeInfo.GetOrigin(), origin);
}

// The state lines carry the values they name: the target's sector and offset, both
// distances, the zoom power constant, the angles, the zoom speed and the field of view.
TEST_F(CameraControllerTest, TheDebugLinesCarryTheTargetTheDistancesTheAnglesAndTheFieldOfView) {
    g_Settings->SetIsSetup(true);
    g_Settings->SetFloat(140, 0.4f);
    controller.targetBasis.Pos.SetSectorPosition({250000.5f, -12.25f, 3.0f});
    controller.distanceToTarget = 10.04f;
    controller.minDistanceToTarget = 77.77f;
    controller.horizontalAngle = 1.25f;
    controller.verticalAngle = -0.5f;
    controller.zoomSpeed = 1.0f / 3.0f;
    DebugTextRender::StringInfoVector lines;
    controller.AddDebugText(lines);
    const std::vector<std::u16string> texts = LineTexts(lines);
    ASSERT_EQ(texts.size(), 11U);
    // Sectors are 100000 wide and rounded down: 250000.5 is sector 2 with 50000.5 left, while
    // -12.25 falls in sector -1 at 100000 - 12.25 = 99987.75.
    EXPECT_EQ(texts[1], u"Target Sector     : [2 -1 0][50000.500000 99987.750000 3.000000]");
    // Distances show one decimal: 10.04 becomes 10.0, and 77.77 below becomes 77.8.
    EXPECT_EQ(texts[3], u"distanceToTarget: 10.0");
    EXPECT_EQ(texts[4], u"minDistanceToTarget: 77.8");
    EXPECT_EQ(texts[5], u"zoomPowerConstant: 225.4");
    // 1.25 is held exactly in binary and lies half way between two decimals; it is shown as 1.2,
    // rounded to the even digit.
    EXPECT_EQ(texts[6], u"Angles: Horizontal 1.2 Vertical -0.5");
    EXPECT_EQ(texts[8], u"ZoomSpeed: 0.33");
    EXPECT_EQ(texts[9], u"fov: 0.785398");
}

TEST_F(CameraControllerTest, TheDebugTextShowsElevenLinesAndMarkersNeedAValidFocus) {
    DebugTextRender::StringInfoVector lines;
    controller.distanceToTarget = 1234.5f;
    controller.zoomSpeed = 0.25f;
    controller.AddDebugText(lines);
    const std::vector<std::u16string> texts = LineTexts(lines);
    ASSERT_EQ(texts.size(), 11U);
    EXPECT_EQ(texts[0], u"Camera Sector     : [0 0 0][0.000000 0.000000 0.000000]");
    EXPECT_EQ(texts[3], u"distanceToTarget: 1234.5");
    // An index of -1 stands for no entity, here and in the zoom line below.
    EXPECT_EQ(texts[7], u"EntityClosestToCursor -1");
    EXPECT_EQ(texts[8], u"ZoomSpeed: 0.25");
    // The compared part is exactly 42 characters long; of the rest of the line only the validity
    // flag is looked for.
    EXPECT_EQ(texts[10].substr(0, 42), u"ZoomType: Invalid OrbitBody: -1 Target: -1");
    EXPECT_NE(texts[10].find(u"IsValid: False"), std::u16string::npos);

    PipelineEffectRecord effects;
    controller.DrawZoomPosition();
    // The counts add up over the test: none while the focus is not valid, one for the stored
    // position, then two more once the focus is valid, which makes 3.
    EXPECT_EQ(effects.Begins(4), 0);
    controller.DrawStoredPosition();
    EXPECT_EQ(effects.Begins(4), 1);
    controller.zoomFocusPosition.isValid = true;
    controller.zoomFocusPosition.pos.SetSectorPosition({300.0f, 0.0f, 0.0f});
    controller.targetBasis.Pos.SetSectorPosition({0.0f, 600.0f, 0.0f});
    controller.DrawZoomPosition();
    // No galaxy: the focus and the target only, white and blue.
    EXPECT_EQ(effects.Begins(4), 3);
    const std::vector<Color> colours = effects.Colors(4, "g_MaterialAmbient");
    ASSERT_EQ(colours.size(), 3U);
    EXPECT_EQ(colours[0], Color(135));
    EXPECT_EQ(colours[1], Color(135));
    EXPECT_EQ(colours[2], Color(9));
    // Sized to a 30th of the distance: the world transform's first row is 10 long.
    const std::vector<std::vector<float>> transforms = effects.Values(4, "g_WorldViewProjection");
    ASSERT_EQ(transforms.size(), 3U);
    EXPECT_NEAR(transforms[0][0], 10.0f, 1e-4f);
    // The focus is 300 from the camera at the origin, and 300 / 30 = 10; the target at 600 gives
    // the 20 of the next line.
    EXPECT_NEAR(transforms[1][0], 10.0f, 1e-4f);
    EXPECT_NEAR(transforms[2][0], 20.0f, 1e-4f);
}

}  // namespace
}  // namespace Zorv::Testing
