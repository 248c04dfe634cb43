// The starbases' periodic steps: only on every fiftieth tick, half a second each, the
// construction of one still being built goes on while its upgrades wait, and a loaded game
// drops starbase references of the wrong kind. Every tenth tick a finished starbase without
// an order turns towards the orbit body that holds it.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/types/planets/planet_module.h"
#include "game/entity/types/planets/star_base.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// One upgrade track of two stages with the second queued.
class QueuedUpgrade : public Entity, public IStarBaseUpgrade {
public:
    // Stage 0 is the current one and one stage is queued, so an upgrade step has stage 1 to work
    // on as soon as the track is added to a starbase.
    QueuedUpgrade(const IStarBaseUpgradeDef* def, Entity* base) : IStarBaseUpgrade(this, def) {
        starBase = base;
        queuedStageCount = 1;
    }
    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)
};

// Gives each test sample starbases with no abilities or upgrade tracks of their own, so a track
// that takes part is one the test built and added itself.
class StarBaseSystemTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            // The recorder lives for this block alone: it catches what setting the mock reports
            // and is gone before the definitions are loaded.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // The replacement pairs cut the ability and both upgrade types out of the sample text, so
        // the definition does not refer to entities this registry has no definitions for.
        game.AddSampleDefinition(
            "StarBaseA", "StarBase.entity",
            {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
             {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
              "UpgradeTypeCount 0"}});
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
        game.LoadRegistry();
    }
    // Entities go first, while the mesh mock they were created under is still in place. The tick
    // goes back to 0 because the tests move it.
    void TearDown() override {
        game.ReleaseAll();
        g_MeshSystem->ClearMock();
        game.SetGameTick(0);
    }
};

TEST_F(StarBaseSystemTest, ConstructionStepsOnlyOnEveryFiftiethTick) {
    ReportRecorder reports;
    auto* building = static_cast<StarBase*>(game.Create("StarBaseA"));
    auto* built = static_cast<StarBase*>(game.Create("StarBaseA"));
    ASSERT_NE(building, nullptr);
    ASSERT_NE(built, nullptr);
    built->CompleteConstruction(nullptr);
    // Drops whatever finishing the starbase reported, so that the check at the end covers the
    // periodic steps alone.
    reports.Clear();
    StarBaseSystem& system = game.GetGalaxy().m_StarBaseSystem;
    EXPECT_EQ(system.period, 50);
    EXPECT_EQ(system.elapsed, 0.5f);
    const float buildTime = building->GetBuildTime();
    // One step adds half a second, so a shorter build time would finish the starbase at tick 50
    // and break the check that it is still unfinished.
    ASSERT_GT(buildTime, 0.5f);

    game.SetGameTick(49);
    system.Update(49);
    EXPECT_EQ(building->nextConstructionPerc, 0.0f);
    game.SetGameTick(50);
    system.Update(50);
    // Progress is a fraction of the build time: with a build time of 100 seconds, one step would
    // give 0.005 and the second, at tick 100, 0.01.
    EXPECT_FLOAT_EQ(building->nextConstructionPerc, 0.5f / buildTime);
    EXPECT_FALSE(building->IsConstructionFinished());
    game.SetGameTick(100);
    system.Update(100);
    EXPECT_FLOAT_EQ(building->nextConstructionPerc, 1.0f / buildTime);
    // A finished starbase stays finished.
    EXPECT_TRUE(built->IsConstructionFinished());
    EXPECT_EQ(built->nextConstructionPerc, 1.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StarBaseSystemTest, AStarBaseUnderConstructionGetsItsMeshAndConstructionStepsButNoUpgradeStep) {
    ReportRecorder reports;
    auto* building = static_cast<StarBase*>(game.Create("StarBaseA"));
    auto* built = static_cast<StarBase*>(game.Create("StarBaseA"));
    ASSERT_NE(building, nullptr);
    ASSERT_NE(built, nullptr);
    // The hull comes from the upgrade track's first stage, so the finished one stands.
    IStarBaseUpgradeDef def;
    def.stages.resize(2);
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxHullPoints] = 100.0f;
    // Half a second of a ten second stage is the 0.05 expected of the finished starbase's track
    // below.
    def.stages[1].upgradeTime = 10.0f;
    QueuedUpgrade buildingTrack(&def, building);
    QueuedUpgrade builtTrack(&def, built);
    building->upgrades.Add(&buildingTrack);
    built->upgrades.Add(&builtTrack);
    built->CompleteConstruction(nullptr);
    ASSERT_EQ(built->GetFunctionalState(), IBuildOverTime::FunctionalState::Functional);
    reports.Clear();

    // Both starbases go through the same single update, so the difference between their tracks
    // comes from their construction state and not from the tick.
    game.SetGameTick(50);
    game.GetGalaxy().m_StarBaseSystem.Update(50);
    EXPECT_EQ(building->GetIStarBaseChangeMeshPtr()->GetCurrentIndex(), 0) << "the mesh step runs";
    EXPECT_GT(building->nextConstructionPerc, 0.0f) << "the construction step runs";
    EXPECT_EQ(buildingTrack.nextQueuedPerc, 0.0f) << "no upgrade step while under construction";
    EXPECT_FLOAT_EQ(builtTrack.nextQueuedPerc, 0.05f) << "a functional starbase's queued stage progresses";
    // The tracks are locals that die at the end of this test, before TearDown releases the
    // starbases, so the starbases must drop their pointers here.
    building->upgrades.Clear();
    built->upgrades.Clear();
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StarBaseSystemTest, ALoadedGameDropsStarBaseAndModuleReferencesThatNameTheWrongKind) {
    auto* base = static_cast<StarBase*>(game.Create("StarBaseA"));
    ASSERT_NE(base, nullptr);
    auto* module = dynamic_cast<PlanetModuleOrbit*>(game.Create("ModuleA"));
    ASSERT_NE(module, nullptr);
    // A bare entity has neither an upgrade part nor a planet part, so it is the wrong kind for
    // both references.
    Entity plain;
    base->upgrades.Add(&plain);
    module->m_pPlanet = &plain;
    // Recording starts after the bad references are planted, so each count of one belongs to the
    // load step.
    ReportRecorder reports;
    game.GetGalaxy().OnSavedGameLoaded();
    EXPECT_EQ(base->upgrades.Size(), 0);
    EXPECT_EQ(reports.CountAsserts(u"upgrade->GetIStarBaseUpgradePtr() != NULL"), 1);
    EXPECT_EQ(module->m_pPlanet, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_pPlanet->GetIPlanetPtr() != NULL"), 1);
}

TEST_F(StarBaseSystemTest, EveryTenthTickOnlyAFinishedStarBaseWithoutAnOrderTurnsTowardsItsOrbitBody) {
    Testing::MotionParts bodyParts;
    bodyParts.orbitBody = true;
    Testing::MotionTestEntity body(900, bodyParts);
    // Far off along the x axis, so that facing it takes a rotation that shows in the third row of
    // the starbase's matrix.
    body.basis.Pos = GalaxyPosition(GalaxyPosition(), Vector3(10000.0f, 0.0f, 0.0f));
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxHullPoints] = 100.0f;
    // Turning needs a finished starbase, no order and a tick divisible by ten. The first case
    // meets all three and each of the others breaks exactly one: tick 15, then an unfinished
    // starbase, then an order.
    struct Case {
        bool finished;
        bool ordered;
        int tick;
        bool turns;
    };
    // The ticks grow from case to case, as game time does.
    const Case cases[] = {{true, false, 10, true}, {true, false, 15, false}, {false, false, 20, false},
                          {true, true, 30, false}};
    ReportRecorder reports;
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.SetIsStartedUp(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finished " << c.finished << " ordered " << c.ordered << " tick " << c.tick);
        auto* base = static_cast<StarBase*>(game.Create("StarBaseA"));
        ASSERT_NE(base, nullptr);
        QueuedUpgrade track(&def, base);
        // Nothing is queued here: the track is present for the hull points of its first stage,
        // which keep the finished starbase standing.
        track.queuedStageCount = 0;
        base->upgrades.Add(&track);
        base->GetIChildPtr()->SetParent(&body);
        if (c.finished) base->CompleteConstruction(nullptr);
        reports.Clear();
        // An order needs no owner to hold; the order part reports the missing one.
        if (c.ordered) base->GetIOrderPtr()->OrderAttack(&body);
        EXPECT_EQ(reports.CountAsserts(u"ownerPlayer != NULL"), c.ordered ? 1 : 0);
        // Clears the report just counted, so that the last check of the case sees what the galaxy
        // update reports and nothing else.
        reports.Clear();
        ASSERT_EQ(base->GetIOrderPtr()->HasCurrentOrder(), c.ordered);
        const Matrix33 before = base->basis.Rot;
        game.SetGameTick(c.tick);
        // Runs the whole galaxy update rather than the starbase system alone. No tick in the table
        // is a multiple of fifty, so the construction step stays out and the unfinished starbase
        // remains unfinished.
        galaxy.Update(false);
        // The length of the change in the third row is 0 for an untouched matrix, which is why the
        // cases that must not turn can compare exactly.
        const float turned = (base->basis.Rot.GetRow(2) - before.GetRow(2)).GetLength();
        if (c.turns) {
            EXPECT_GT(turned, 1.0e-4f);
        } else {
            EXPECT_EQ(turned, 0.0f);
        }
        EXPECT_TRUE(reports.Asserts().empty());
        // Body and track are locals of the test and of this pass of the loop, so the starbase is
        // unhooked from both before it is released. Releasing it also leaves the next case alone
        // with its own starbase.
        base->GetIChildPtr()->SetParent(nullptr);
        base->upgrades.Clear();
        game.ReleaseAll();
    }
    galaxy.SetIsStartedUp(false);
}

}  // namespace
}  // namespace Zorv::Testing
