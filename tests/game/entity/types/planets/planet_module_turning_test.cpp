// The galaxy's module pass every 10 ticks: a finished, functional module that spins
// constantly turns about its forward axis by its rate × 0.1 s; one under construction or
// disabled does not turn; a module facing away from its planet turns to do so.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/planets/planet_module.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks how planet modules rotate, once through the galaxy's own update and once by calling the
// module system directly. The fixture derives two module definitions from one sample entity and
// puts each module 500 units along z, linked to a planet stub that the fixture owns. Each test
// lets new entities be processed, copies basis.Rot, runs an update and compares the live rotation
// with the copy.
MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

class PlanetModuleTurning : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // Facing is switched off as constant rotation is switched on, so any turn seen on this
        // definition can come only from the spin.
        game.AddSampleDefinition("ModuleSpin", "PlanetModuleWeaponDefense.entity",
                                 {{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""},
                                  {"rotateFacingType \"AwayFromOrbitBody\"", "rotateFacingType \"None\""},
                                  {"rotateConstantly FALSE", "rotateConstantly TRUE"}});
        // Keeps the sample's AwayFromOrbitBody facing and its rotateConstantly FALSE, so here only
        // the facing rule can turn the module.
        game.AddSampleDefinition("ModuleAway", "PlanetModuleWeaponDefense.entity",
                                 {{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""}});
        game.LoadRegistry();
        game.GetGalaxy().SetIsStartedUp(true);
        planet.SetGalaxy(&game.GetGalaxy());
    }
    void TearDown() override {
        // Modules hold a raw pointer to the planet member, so they are released here, while the
        // fixture and the mesh mock still exist.
        game.ReleaseAll();
        game.GetGalaxy().SetIsStartedUp(false);
        game.SetGameTick(0);
        g_MeshSystem->ClearMock();
    }
    Entity* Make(const char* name, bool finished) {
        Entity* module = game.Create(name);
        module->GetIBuildOverTimePtr()->m_IsConstructionFinished = finished;
        module->GetIPlanetModulePtr()->m_pPlanet = &planet;
        module->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 500.0f));
        return module;
    }

    MotionTestEntity planet{900, PlanetParts()};
};

float AngleBetween(const Vector3& a, const Vector3& b) {
    const float dot = Vector3::Dot(a, b) / (a.GetLength() * b.GetLength());
    // Rounding can push the quotient just above 1 for parallel vectors; acos would then give NaN
    // and the comparison would fail.
    return std::acos(dot > 1.0f ? 1.0f : dot);
}

TEST_F(PlanetModuleTurning, AFinishedModuleSpinsAboutItsForwardAxisEveryTenTicks) {
    Entity* spinning = Make("ModuleSpin", true);
    Entity* building = Make("ModuleSpin", false);
    game.GetGalaxy().ProcessCreatedEntities();
    const Matrix33 start = spinning->GetISpatialPtr()->basis.Rot;
    const Matrix33 unbuilt = building->GetISpatialPtr()->basis.Rot;
    game.SetGameTick(10);
    game.GetGalaxy().Update(false);
    // A reference to the live rotation, while start is a copy taken before the update; a second
    // reference there would compare the matrix with itself.
    const Matrix33& turned = spinning->GetISpatialPtr()->basis.Rot;
    // 45° a second for 0.1 s.
    EXPECT_NEAR(AngleBetween(turned.GetUp(), start.GetUp()), 4.5f * 0.017453292f, 1e-4f);
    // The tolerance is wider than for the up axis because acos magnifies rounding near 1: an error
    // of 6e-8 in the cosine already reads as about 3.5e-4 radians.
    EXPECT_NEAR(AngleBetween(turned.GetForward(), start.GetForward()), 0.0f, 1e-3f);
    EXPECT_EQ(building->GetISpatialPtr()->basis.Rot, unbuilt) << "under construction nothing turns";
    // Off the period nothing turns.
    const Matrix33 once = turned;
    // Tick 15 is not a multiple of 10, so the rotation must stay bit for bit the same, hence the
    // exact comparison.
    game.SetGameTick(15);
    game.GetGalaxy().Update(false);
    EXPECT_EQ(spinning->GetISpatialPtr()->basis.Rot, once);
}

TEST_F(PlanetModuleTurning, AModuleTurnsAwayFromItsPlanetWhileFunctionalOnly) {
    Entity* module = Make("ModuleAway", true);
    game.GetGalaxy().ProcessCreatedEntities();
    // The module sits above the planet looking down at it (forward along -z).
    Matrix33 down;
    // Forward starts exactly opposite the wanted direction, an angle of pi, where the cross
    // product of the two is zero and gives no turning axis by itself.
    down.SetOrientation(Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 1.0f, 0.0f));
    module->GetISpatialPtr()->basis.Rot = down;
    PlanetModuleSystem& system = game.GetGalaxy().m_planetModuleSystem;
    // Calling the system directly needs no game tick; the elapsed time of one 10-tick pass is
    // handed in instead.
    system.UpdateModule(module, Galaxy::kElapsedEvery10);
    const Vector3 away(0.0f, 0.0f, 1.0f);
    const float first = AngleBetween(module->GetISpatialPtr()->basis.Rot.GetForward(), away);
    // Only a drop of more than 0.01 radians from pi is required, so the test does not fix the turn
    // rate.
    EXPECT_LT(first, 3.1415926f - 0.01f) << "it turned towards facing away";
    // A disabled module (dead counts too) keeps its facing.
    module->GetIBuildOverTimePtr()->m_IsConstructionFinished = false;
    const Matrix33 held = module->GetISpatialPtr()->basis.Rot;
    system.UpdateModule(module, Galaxy::kElapsedEvery10);
    EXPECT_EQ(module->GetISpatialPtr()->basis.Rot, held);
}

}  // namespace
}  // namespace Zorv::Testing
