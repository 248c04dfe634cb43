// One frame of camera 0 over the fight galaxy, from the local player's sensor list: which
// entities are drawn as meshes, which get icons, where they stand for the eye and for the
// cursor; and the clicks on them, sent as device events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/debug/debug_menu.h"
#include "engine/platform/input_devices.h"
#include "engine/string/string_library.h"
#include "game/entity/support/gameplay_constants_sections.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/render.h"
#include "game/render/effect/effect_system.h"
#include "game/render/post_process.h"
#include "game/render/visibility_system.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "support/cursor_galaxy_test.h"
#include "support/pipeline_effect_record.h"
#include "support/prim3d_record.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {
namespace {

constexpr int kShowMainViewIconsSetting = 73;

class VisibilityFrameTest : public CursorGalaxyTest {
protected:
    void AddDefinitions() override {
        CursorGalaxyTest::AddDefinitions();
        game.AddSampleDefinition("TradePort", "PlanetModuleTradePort.entity");
    }
    void SetUp() override {
        CursorGalaxyTest::SetUp();
        // The camera stays where the fixture put it: the frame's controller runs do not move it.
        savedMenu = g_DebugMenu;
        g_DebugMenu = &menu;
        menu.GetItemInfo(DebugMenu::LockCamera).value.SetBool(true);
        wasActive = g_CameraSystem.IsCameraActive(0);
        if (!wasActive) g_CameraSystem.ActivateCamera(0);
        savedScene = g_RenderScene;
        g_RenderScene = &g_CameraSystem;
        savedShowIcons = g_Settings->GetBool(kShowMainViewIconsSetting);
        // A frigate's mesh is drawn within 1000 of the camera; the planet never folds its
        // children's icons here.
        SetVisibilityDistances(&distances);
        otherPlanet = game.Create("PlanetA");
        otherPlanet->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(600000.0f, 0.0f, 0.0f));
        for (int id : {UserInputID::CURSOR_BUTTON_0, UserInputID::CURSOR_BUTTON_1}) {
            g_UserInputSystem.m_UserInputMappings[id].AddMapping(UserInputSystem::Device::MOUSE_BUTTONS,
                                                                 id == UserInputID::CURSOR_BUTTON_0 ? 0 : 1, false,
                                                                 false, false);
        }
    }
    void TearDown() override {
        for (int id : {UserInputID::CURSOR_BUTTON_0, UserInputID::CURSOR_BUTTON_1}) g_UserInputSystem.ClearMappings(id);
        g_Settings->SetBool(kShowMainViewIconsSetting, savedShowIcons);
        SetVisibilityDistances(nullptr);
        g_RenderScene = savedScene;
        if (!wasActive) g_CameraSystem.ClearActiveCameras();
        g_DebugMenu = savedMenu;
        CursorGalaxyTest::TearDown();
    }

    // A frigate whose mesh is drawn within the distance of the camera.
    Frigate* Make(int player, const Vector3& at, Entity* well = nullptr) {
        Frigate* frigate = MakeFrigate(player, at);
        if (well != nullptr) frigate->SetParent(well);
        // Placed there: both bases of the render part start at the place.
        frigate->IRender::ResetBases();
        return frigate;
    }
    void SetFrigateMeshDistance(Entity* frigate, float distance) {
        distances.m_frigateRadiusMultiplier = distance / frigate->GetIRenderPtr()->GetRenderRadius();
    }
    // The sensors' list refreshed, then one frame of camera 0 with the frame's cursor query.
    void Frame() {
        game.GetGalaxy().m_SensorSystem.Update();
        g_CameraSystem.EndFrame();
        g_CameraSystem.UpdateFrame(&game.GetGalaxy());
        TheGame()->OnCursorQuery();
    }
    static bool Has(const VisibilitySystem::EntityList& list, const Entity* e) {
        return std::find(list.begin(), list.end(), e) != list.end();
    }
    static VisibilitySystem& Lists() { return g_CameraSystem.GetVisibilitySystem(0); }
    // Where camera 0 shows a galaxy point.
    static Point ScreenPointOf(const Vector3& at) {
        GalaxyPosition position;
        position.SetSectorPosition(at);
        Point point;
        EXPECT_TRUE(g_CameraSystem.GetCamera(0).ProjectToScreen(position, point));
        return point;
    }
    // A press and release of the button at the point, read from the mouse by the input update.
    void ClickAt(int button, Point at) {
        MoveCursor(at.x, at.y);
        TheGame()->OnCursorQuery();
        input.MouseButton(button, true);
        g_UserInputSystem.Update();
        input.MouseButton(button, false);
        g_UserInputSystem.Update();
    }
    static std::vector<Entity*> Selected() {
        std::vector<Entity*> out;
        for (Entity* e : g_Selection.GetSelectedEntities()) out.push_back(e);
        return out;
    }

    DebugMenu menu;
    DebugMenu* savedMenu = nullptr;
    IRenderScene* savedScene = nullptr;
    bool wasActive = false;
    bool savedShowIcons = true;
    VisibilityDistanceData distances;
    Entity* otherPlanet = nullptr;
    ScriptedInput input;
};

TEST_F(VisibilityFrameTest, AShipStandsWhereItIsForTheEyeAndTheCursorPicksIt) {
    const Vector3 at(-300.0f, 0.0f, -300.0f);
    Frigate* frigate = Make(0, at);
    SetFrigateMeshDistance(frigate, 5000.0f);
    // The camera above the ship, off the planet's axis, near enough for a click on its mesh.
    g_CameraSystem.GetCamera(0).SetBasis(LookingDownFrom({-250.0f, 700.0f, -250.0f}));
    Run(1);
    Frame();
    ASSERT_TRUE(Has(Lists().m_MeshList, frigate));
    const IRender& render = *frigate->GetIRenderPtr();
    const Vector3 drawn = GalaxyPosition().GetAbsoluteVectorTo(render.GetRenderPosition(0));
    EXPECT_NEAR(drawn.x, at.x, 0.01f);
    EXPECT_NEAR(drawn.y, at.y, 0.01f);
    EXPECT_NEAR(drawn.z, at.z, 0.01f);
    const Point expected = ScreenPointOf(at);
    const RenderVisibility& record = render.GetVisibility(0);
    ASSERT_TRUE(record.IsScreenSpaceInfoValid());
    EXPECT_EQ(record.screenX, expected.x);
    EXPECT_EQ(record.screenY, expected.y);
    const Point origin = ScreenPointOf({0.0f, 0.0f, 0.0f});
    EXPECT_GT(std::abs(expected.x - origin.x) + std::abs(expected.y - origin.y), 100) << "not where the origin is";

    ClickAt(0, expected);
    EXPECT_EQ(Selected(), (std::vector<Entity*>{frigate}));
}

// The debug overlay's second pick ("Show Mesh Picking") draws the mesh hit under the cursor:
// the hit triangle in the ship's place; the entity the button went down on is forgotten (a
// ship without a shield mesh lights no shield). The ordinary pick draws nothing.
TEST_F(VisibilityFrameTest, TheDebugPickDrawsTheHitTriangle) {
    const Vector3 at(-300.0f, 0.0f, -300.0f);
    Frigate* frigate = Make(0, at);
    SetFrigateMeshDistance(frigate, 5000.0f);
    // Close above the ship: it is wider than 50 pixels, so its mesh is tested.
    g_CameraSystem.GetCamera(0).SetBasis(LookingDownFrom({-300.0f, 40.0f, -299.0f}));
    Run(1);
    Frame();
    ASSERT_TRUE(Has(Lists().m_MeshList, frigate));
    const RenderVisibility& record = frigate->GetIRenderPtr()->GetVisibility(0);
    ASSERT_GT(record.screenArea.right - record.screenArea.left, 50);
    MoveCursor(record.screenX, record.screenY);
    const auto triangles = [](const Prim3DRecord& prims) {
        return std::count_if(prims.batches.begin(), prims.batches.end(), [](const Prim3DRecord::Batch& batch) {
            return batch.pipelineEffectId == PipelineEffectID::Prim3D_Primative;
        });
    };
    {
        Prim3DRecord prims;
        ui().UpdateEntityUnderCursor(false);
        EXPECT_EQ(ui().m_pEntityUnderCursor, frigate);
        EXPECT_EQ(triangles(prims), 0) << "the ordinary pick draws nothing";
    }
    ui().m_pEntityUnderCursorDown = frigate;
    const int hits = g_EffectSystem != nullptr ? g_EffectSystem->m_AttachedWeaponsHit.GetCount() : 0;
    Prim3DRecord prims;
    ui().UpdateEntityUnderCursor(true);
    EXPECT_EQ(ui().m_pEntityUnderCursor, frigate);
    ASSERT_EQ(triangles(prims), 1) << "the hit triangle";
    const GalaxyBasis basis = frigate->GetIRenderPtr()->GetBasisForCamera(0);
    const Matrix44 expected = g_CameraSystem.GetCamera(0).GetCameraRelativeTransform(basis);
    const auto drawn = std::find_if(prims.batches.begin(), prims.batches.end(), [](const Prim3DRecord::Batch& batch) {
        return batch.pipelineEffectId == PipelineEffectID::Prim3D_Primative;
    });
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(drawn->transform.m[i], expected.m[i]) << i;
    EXPECT_EQ(ui().m_pEntityUnderCursorDown, nullptr);
    if (g_EffectSystem != nullptr) {
        EXPECT_EQ(g_EffectSystem->m_AttachedWeaponsHit.GetCount(), hits);
    }
}

// The rules of the frame's lists, case by case: own and enemy ships near and far, an enemy the
// local player does not see, another player's structure that has not begun, and a planet's
// child out of its own mesh range with and without "ShowMainViewIcons".
TEST_F(VisibilityFrameTest, OnlyWhatTheLocalPlayerSeesIsDrawnAsAMeshOrAnIcon) {
    Frigate* ownNear = Make(0, {-100.0f, 1500.0f, -100.0f});
    Frigate* ownFar = Make(0, {300.0f, 0.0f, 300.0f});
    Frigate* enemyNear = Make(1, {100.0f, 1500.0f, -100.0f});
    Frigate* enemyFar = Make(1, {-300.0f, 0.0f, 300.0f});
    // Alone at a far planet that player 0 has no ship at: out of its sight.
    Frigate* enemyUnseen = Make(1, {600000.0f, 1500.0f, 0.0f}, otherPlanet);
    Entity* port = game.Create("TradePort");
    port->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    port->GetIPlanetModulePtr()->m_pPlanet = planet;
    port->GetIChildPtr()->SetParent(planet);
    port->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(0.0f, 1500.0f, 100.0f));
    SetFrigateMeshDistance(ownNear, 1000.0f);
    Run(1);
    ASSERT_LE(port->GetIBuildOverTimePtr()->GetConstructionPerc(), 0.0f) << "not begun";

    struct Case {
        const char* what;
        Entity* entity;
        bool showIcons;
        bool mesh;
        bool icon;
    };
    const Case cases[] = {
        {"own, near", ownNear, true, true, false},
        {"own, far", ownFar, true, false, true},
        {"enemy seen, near", enemyNear, true, true, false},
        {"enemy seen, far", enemyFar, true, false, true},
        {"enemy unseen", enemyUnseen, true, false, false},
        {"another player's structure not begun", port, true, false, false},
        // Its icon stays listed: the setting hides icons when they are painted.
        {"a planet's far child, icons off: drawn while its planet is", ownFar, false, true, true},
        {"enemy unseen, icons off", enemyUnseen, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Settings->SetBool(kShowMainViewIconsSetting, c.showIcons);
        Frame();
        EXPECT_EQ(Has(Lists().m_MeshList, c.entity), c.mesh);
        EXPECT_EQ(Has(Lists().m_IconList, c.entity), c.icon);
        const auto& potentials = game.GetGalaxy().m_SensorSystem.GetPotentiallyVisibleEntities();
        if (c.entity == enemyUnseen) {
            EXPECT_FALSE(potentials.Contains(c.entity));
        }
    }
    g_Settings->SetBool(kShowMainViewIconsSetting, true);
    // The debug lines count the sensor list, not every entity of the galaxy.
    std::u16string text;
    Lists().AppendDebugText(text, &game.GetGalaxy());
    FixedString<64> potentials;
    potentials.Format(u"# Potentials: %d\n",
                      static_cast<int>(game.GetGalaxy().m_SensorSystem.GetPotentiallyVisibleEntities().Size()));
    EXPECT_NE(text.find(potentials.CStr()), std::u16string::npos);

    // A suppressed entity is drawn neither way.
    ownNear->GetIRenderPtr()->SetRenderSuppressed(true);
    ownFar->GetIRenderPtr()->SetRenderSuppressed(true);
    Frame();
    EXPECT_FALSE(Has(Lists().m_MeshList, ownNear));
    EXPECT_TRUE(Has(Lists().m_IconList, ownFar)) << "still fading out";
    EXPECT_FALSE(ownFar->GetIMainViewIconPtr()->GetVisibility(0).fade.target);
    ownNear->GetIRenderPtr()->SetRenderSuppressed(false);
    ownFar->GetIRenderPtr()->SetRenderSuppressed(false);
}

// The press after a band box starts afresh: the next click acts as any click does, whichever
// button and whatever it is on.
TEST_F(VisibilityFrameTest, AClickRightAfterABandBoxIsAClick) {
    // Seen from above with +z up on the screen: the own pair below the planet, the enemy above.
    const Vector3 atA(-100.0f, 1500.0f, -100.0f), atB(100.0f, 1500.0f, -100.0f), atEnemy(100.0f, 1500.0f, 100.0f);
    Frigate* a = Make(0, atA);
    Frigate* b = Make(0, atB);
    Frigate* enemy = Make(1, atEnemy);
    SetFrigateMeshDistance(a, 1000.0f);
    Run(60);  // the sensors see the enemy
    const auto boxBoth = [&] {
        Frame();
        MoveCursor(20, 340);
        TheGame()->OnCursorQuery();
        input.MouseButton(0, true);
        g_UserInputSystem.Update();
        MoveCursor(780, 590);
        Frame();
        ui().UpdateBandBoxedEntities();
        input.MouseButton(0, false);
        g_UserInputSystem.Update();
        ASSERT_EQ(Selected(), (std::vector<Entity*>{a, b})) << "the box took the two own frigates";
        ASSERT_TRUE(ui().m_IsBandBoxJustFinished);
        Frame();
    };
    boxBoth();
    ClickAt(0, Point{20, 20});
    EXPECT_TRUE(Selected().empty()) << "a left click on empty space clears the selection";

    boxBoth();
    ClickAt(0, ScreenPointOf(atB));
    EXPECT_EQ(Selected(), (std::vector<Entity*>{b}));

    boxBoth();
    TakeSent();
    ClickAt(1, ScreenPointOf(atEnemy));
    const auto sent = TakeSent();
    ASSERT_FALSE(sent.empty()) << "a right click on the enemy attacks it";
    EXPECT_EQ(sent[0]->commandId, CommandId::SetCapitalShipsAttackTarget);
    (void)enemy;
}

// The scene's two flags: the ordinary scene, the bloom scene (sceneOnly) and the shadow pass's
// casters (depthOnly) draw the frigate's mesh with their own effect; the effect passes take
// the post processing's factors in the bloom scene only, and the casters draw nothing else.
TEST_F(VisibilityFrameTest, TheSceneFlagsChooseWhatIsDrawnAndWithWhichFactors) {
    Frigate* frigate = Make(0, {-300.0f, 0.0f, -300.0f});
    SetFrigateMeshDistance(frigate, 5000.0f);
    g_CameraSystem.GetCamera(0).SetBasis(LookingDownFrom({-250.0f, 700.0f, -250.0f}));
    Run(1);
    PostProcessDef& def = g_Game->GetPostProcess()->GetDef();
    const PostProcessDef savedDef = def;
    def.particleColorMultiplier = 0.25f;
    def.beamColorMultiplier = 0.5f;
    struct Case {
        const char* what;
        bool sceneOnly;
        bool depthOnly;
        int meshEffect;
        float particleFactor;  // -1: not set
        float beamFactor;
    };
    const Case cases[] = {
        {"the ordinary scene", false, false, PipelineEffectID::KV_Ship, 1.0f, 1.0f},
        {"the bloom scene", true, false, PipelineEffectID::KV_ShipBloom, 0.25f, 0.5f},
        {"the shadow casters", false, true, PipelineEffectID::ShadowOccluder, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame();
        PipelineEffectRecord effects;
        g_Game->RenderScene(c.sceneOnly, c.depthOnly);
        EXPECT_GT(effects.Begins(c.meshEffect), 0);
        // The casters are the shadow pass's alone, and they draw nothing but the meshes.
        if (c.depthOnly) {
            for (int other : {PipelineEffectID::KV_Ship, PipelineEffectID::KV_ShipBloom, PipelineEffectID::KV_Skybox,
                              PipelineEffectID::KV_SkyboxBloom}) {
                EXPECT_EQ(effects.Begins(other), 0) << other;
            }
        } else {
            EXPECT_EQ(effects.Begins(PipelineEffectID::ShadowOccluder), 0);
        }
        const auto factors = [&](int id) { return effects.Values(id, "colorMultiplier"); };
        for (int id : {PipelineEffectID::Particle_Additive, PipelineEffectID::Beam_Additive}) {
            const float expected = id == PipelineEffectID::Beam_Additive ? c.beamFactor : c.particleFactor;
            const auto values = factors(id);
            if (expected < 0.0f) {
                EXPECT_TRUE(values.empty());
            } else {
                ASSERT_EQ(values.size(), 1u);
                EXPECT_FLOAT_EQ(values[0][0], expected);
            }
        }
    }
    def = savedDef;
}

// Every ship class stands at its own place for the renderer and the cursor.
TEST_F(VisibilityFrameTest, EveryRenderPartKnowsItsEntity) {
    Frigate* frigate = Make(0, {-300.0f, 0.0f, -300.0f});
    EXPECT_EQ(frigate->GetIRenderPtr()->GetOwnerEntity(), frigate);
    EXPECT_EQ(planet->GetIRenderPtr()->GetOwnerEntity(), planet);
}

}  // namespace
}  // namespace Zorv::Testing
