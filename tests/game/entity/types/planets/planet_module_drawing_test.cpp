// What a planet module shows: when the camera is near enough for its mesh (never while its
// planet's own mesh is not drawn), its flairs and buff points bound to its mesh, the build
// effects of a ship factory while the factory builds, and nothing once the explosion hides it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/entity/types/planets/planet_module_factories.h"
#include "game/render/effect/effect_system.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A planet whose mesh is drawn or not, as the test says.
class PlanetStandIn : public Entity, public IMesh {
public:
    PlanetStandIn() : Entity(nullptr) {}
    ZV_ENTITY_PART(Mesh, IMesh)
    bool IsMeshShown(int) const override { return shown; }
    bool shown = true;
};

class PlanetModuleDrawing : public HeadlessGameTest {
protected:
    void SetUp() override {
        // Real meshes, in a mesh system of the test's own: their points are searched for flair
        // and build points.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.WriteMeshWithPoints("ModuleMetalExtractorMesh.mesh", {"Flair-Sparks", "Build-Sparks"});
        game.WriteMeshWithPoints("ModuleFrigateFactoryMesh.mesh", {"Flair-Sparks", "Build-Sparks"});
        const std::pair<std::string, std::string> noExplosion{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""};
        // No shield meshes: the registry's dummies would hold them past this mesh system.
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity",
                                 {noExplosion, {"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"},
                                  {"ShieldMeshName \"ModuleMetalExtractorShield\"", "ShieldMeshName \"\""}});
        game.AddSampleDefinition("Factory", "PlanetModuleShipFactory.entity",
                                 {noExplosion,
                                  {"ShieldMeshName \"ModuleFrigateFactoryShield\"", "ShieldMeshName \"\""},
                                  {"MaxAntiMatter -1.000000", "MaxAntiMatter 0.000000"}});
        game.LoadRegistry();
        constants.planetModuleRadiusMultiplier = 20.0f;
        SetPlanetRuleConstants(&constants);
        scene.enabledCameras = {0};
    }
    void TearDown() override {
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        SetPlanetRuleConstants(nullptr);
        // The registry's dummies hold meshes of this mesh system too: they go before it.
        game.UnloadRegistry();
        meshes.ReleaseAllMeshes();
        g_MeshSystem = previousMeshes;
    }
    template <class T = PlanetModuleOrbit>
    T* Make(const char* name) {
        T* module = static_cast<T*>(game.Create(name));
        module->UpdateMesh(module);
        return module;
    }
    // The module is measured at the distance in a new frame.
    bool ShownAt(PlanetModuleOrbit& module, float distance) {
        ++scene.frameStamp;
        module.SetDistanceToCamera(0, distance);
        return module.IsMeshShown(0);
    }

    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    PlanetRuleConstants constants;
    FakeRenderScene scene;
    PlanetStandIn planet;
};

TEST_F(PlanetModuleDrawing, ItsMeshIsShownInsideTheBandAroundItsRadiusTimesTheMultiplierOnlyWhileItsPlanetIsDrawn) {
    PlanetModuleOrbit* module = Make("ModuleA");
    ASSERT_NE(module->GetMesh(), nullptr);
    EXPECT_TRUE(module->IsMeshShown(0)) << "without a planet";
    module->m_pPlanet = &planet;
    // L = radius x 20: shown below L - 10, hidden above L + 10, kept in between.
    const float L = module->GetRenderRadius() * 20.0f;
    ASSERT_GT(L, 10.0f);
    struct Case {
        float offset;  // from L
        bool shown;
    };
    const Case cases[] = {{-5.0f, false}, {-11.0f, true}, {5.0f, true},   {11.0f, false},
                          {0.0f, false},  {-L, true},     {9.9f, true}};
    for (const Case& c : cases) EXPECT_EQ(ShownAt(*module, L + c.offset), c.shown) << c.offset;
    planet.shown = false;
    EXPECT_FALSE(ShownAt(*module, 0.0f)) << "the planet's own mesh is not drawn";
    planet.shown = true;
    // Without a band (a multiplier of 0) the answer stays as it was.
    constants.planetModuleRadiusMultiplier = 0.0f;
    EXPECT_TRUE(ShownAt(*module, 100.0f * L));
    constants.planetModuleRadiusMultiplier = 20.0f;
    EXPECT_FALSE(ShownAt(*module, 100.0f * L));
    EXPECT_FALSE(ShownAt(*module, L - 9.0f)) << "a new answer needs the camera below L - 10 again";
    module->m_pPlanet = nullptr;
}

TEST_F(PlanetModuleDrawing, ItsFlairsComeWithItsMeshAndGoWithTheBlast) {
    PlanetModuleOrbit* first = Make("ModuleA");
    PlanetModuleOrbit* second = Make("ModuleA");
    ASSERT_NE(first->GetFlairEffects().GetDefinition(), nullptr);
    EXPECT_EQ(first->GetFlairEffects().GetDefinition(), second->GetFlairEffects().GetDefinition())
        << "one flair list per mesh entry";
    EXPECT_EQ(first->GetFlairEffects().GetDefinition()->setupReferenceCount, 2);
    EXPECT_EQ(first->GetFlairEffects().GetNumRefs(), 1) << "the mesh's one flair point";
    // Drawing a module under construction starts its build effect but no flair.
    {
        ReportRecorder quiet;  // the sample's effects name particle files this game lacks
        first->UpdateMeshEffects(0);
    }
    EXPECT_NE(first->GetBuildEffect(), nullptr);
    EXPECT_FALSE(first->GetFlairEffects().GetRef(0).IsRunning());
    // A module dying without death effects lets its flairs, buff effects and build effect go
    // at its first pass.
    first->Kill(nullptr, false);
    first->OnDeathFinished(0.5f);
    EXPECT_EQ(first->GetFlairEffects().GetNumRefs(), 0);
    EXPECT_EQ(first->GetBuildEffect(), nullptr);
    // Once built, drawing keeps its flairs (set up to be kept alive) and starts no build effect.
    second->CompleteConstruction(nullptr);
    ASSERT_EQ(second->GetFlairEffects().GetNumRefs(), 1);
    EXPECT_TRUE(second->GetFlairEffects().GetRef(0).m_NeedsToBeKeptAlive);
    second->UpdateMeshEffects(0);
    EXPECT_EQ(second->GetBuildEffect(), nullptr);
    // Releasing the mesh gives the shared list up.
    second->OnMeshReleasing();
    second->ReleaseMesh();
    EXPECT_EQ(second->GetFlairEffects().GetDefinition(), nullptr);
    EXPECT_EQ(second->GetFlairEffects().GetNumRefs(), 0);
}

TEST_F(PlanetModuleDrawing, AShipFactoryPlaysItsBuildEffectsWhileItBuildsAndLetsItsPointsGoWithItsMesh) {
    auto* factory = Make<PlanetModuleOrbit_ShipFactory>("Factory");
    ASSERT_NE(factory, nullptr);
    ASSERT_EQ(factory->GetEffectCount(), 1) << "the mesh's one build point";
    factory->CompleteConstruction(nullptr);
    factory->UpdateMeshEffects(0);
    EXPECT_EQ(factory->GetReference(0).effect, nullptr) << "nothing to build";
    ShipRequest request(EntityDefName(), EntityDefName(), EntityDefName(u"FrigateTechLight"), 0);
    factory->SetCurrentBuildRequest(&request);
    {
        ReportRecorder quiet;
        factory->UpdateMeshEffects(0);
    }
    EXPECT_NE(factory->GetReference(0).effect, nullptr) << "drawn while it builds";
    factory->SetCurrentBuildRequest(nullptr);
    EXPECT_EQ(factory->GetReference(0).effect, nullptr);
    // The points are emptied before the mesh goes and found again on the next one.
    factory->OnMeshReleasing();
    factory->ReleaseMesh();
    EXPECT_EQ(factory->GetEffectCount(), 0);
    factory->ReapplyMesh();
    EXPECT_EQ(factory->GetEffectCount(), 1);
}

}  // namespace
}  // namespace Zorv::Testing
