/*
 * Checks how EntityMeshRenderer sorts a camera's visible entities into cached lists, and which
 * effects, parameters and quads its passes then issue. A test places MeshEntity objects with
 * Add(), and Build() turns them into the camera's visibility lists and then into the renderer's
 * caches. After that the test reads the caches directly, or runs a pass and checks what
 * PipelineEffectRecord and Prim3DRecord captured. The caches stay full until the camera system's
 * EndFrame(), so a test that builds twice calls it in between, unless it wants the reports of a
 * build on full lists. Settings, queries, the corona data and the mesh system are shared between
 * tests, so fixtures and tests save them and put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/player/player_system.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/file_texture.h"
#include "game/session/game.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/planets/star_definition.h"
#include "game/render/camera_system.h"
#include "game/render/corona_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/render/post_process.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/prim3d_record.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Bool = BuffEntityBoolModifierType;

// A visible entity with every part the mesh renderer sorts by; each part can be withdrawn.
class MeshEntity : public RenderTestEntity,
                   public IBuffContainer,
                   public IBuildOverTime,
                   public IBuildEffectHolder,
                   public IHyperspace,
                   public IPlayerOwned,
                   public IShield {
public:
    MeshEntity()
        : IBuffContainer(this), IBuildOverTime(this), IBuildEffectHolder(this, nullptr), IHyperspace(this), IPlayerOwned(this) {
        // These calls stand in the body, not the initialiser list, because mesh and
        // renderDefinition are members: they are constructed after the bases and exist only by
        // now.
        meshShown = true;
        SetMesh(&mesh);
        IRender::SetDefinition(&renderDefinition);
    }

    // A null return is how a part is withdrawn. The flag is read at each call, so a test may
    // change it after Add() as long as it does so before Build().
    IBuffContainer* GetIBuffContainerPtr() override { return hasBuffs ? static_cast<IBuffContainer*>(this) : nullptr; }
    IBuildOverTime* GetIBuildOverTimePtr() override {
        return isStructure ? static_cast<IBuildOverTime*>(this) : nullptr;
    }
    IBuildEffectHolder* GetIBuildEffectHolderPtr() override {
        return isFactory ? static_cast<IBuildEffectHolder*>(this) : nullptr;
    }
    IHyperspace* GetIHyperspacePtr() override { return canJump ? static_cast<IHyperspace*>(this) : nullptr; }
    // Owner and shield cannot be withdrawn. Ownership is varied through playerOwnerIndex instead,
    // and a shield through shieldMesh and the modifiers.
    IPlayerOwned* GetIPlayerOwnedPtr() override { return static_cast<IPlayerOwned*>(this); }
    IShield* GetIShieldPtr() override { return static_cast<IShield*>(this); }
    using Entity::GetIBuffContainerPtr;
    using Entity::GetIBuildEffectHolderPtr;
    using Entity::GetIBuildOverTimePtr;
    using Entity::GetIHyperspacePtr;
    using Entity::GetIPlayerOwnedPtr;
    using Entity::GetIShieldPtr;

    // Handed back unchecked, so a test can also return a number that is no known kind, as the test
    // with kind 7 does.
    int GetMeshRenderKind() const override { return renderKind; }
    // With drawsMesh off the entity still has a mesh, so it is listed and gets its parameters, but
    // a pass has nothing to draw. SetMesh(nullptr) is the stronger case: such an entity reaches no
    // list.
    Mesh* GetMeshForRender(int) const override { return drawsMesh ? GetMesh() : nullptr; }
    void RenderWithoutMesh(int) override { ++withoutMeshCalls; }
    // Counts the calls and keeps the camera index, so a test can tell both how often the effects
    // stepped and for which camera.
    void UpdateMeshEffects(int camera) override {
        ++meshEffectUpdates;
        meshEffectCamera = camera;
    }
    float GetConstructionPerc() const override { return constructionPerc; }

    // Only sets, never clears. Tests that need another combination of modifiers take a fresh
    // entity.
    void SetModifier(int type) { boolModifiers[type] = true; }

    // Owned by the entity, which hands out its address, so the entity must outlive whatever still
    // refers to this mesh.
    Mesh mesh{MeshCreationParams()};
    IRenderDefinition renderDefinition;
    int renderKind = MeshRenderType::Ship;
    bool hasBuffs = true;
    bool isStructure = false;
    bool isFactory = false;
    bool canJump = false;
    bool drawsMesh = true;
    // Read for structures: 0.999 still counts as being built, 1.0 as finished. The default makes a
    // new entity a finished one.
    float constructionPerc = 1.0f;
    int withoutMeshCalls = 0;
    int meshEffectUpdates = 0;
    // Starts at -1 because 0 is a real camera index; a test expecting camera 0 would otherwise
    // pass without an update.
    int meshEffectCamera = -1;
};

// Global because the query setters take a plain function, which cannot carry a test's own state.
bool g_ToggleOn = false;
bool ToggleQuery() { return g_ToggleOn; }

// Camera 0 active on the harness's galaxy, 100 units behind the origin looking along +z,
// with the effects recorded.
class EntityMeshRendererTest : public testing::Test {
protected:
    EntityMeshRendererTest() {
        // The camera system takes the address of the harness's galaxy, so `game` must exist first;
        // the order of the member declarations sees to that.
        cameras.StartUp(&game.GetGalaxy());
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        cameras.SetViewport(0, viewport);
        CameraController& controller = cameras.GetCameraController(0);
        // Together with the zero angle this gives the eye position (0, 0, -100) behind the
        // expected numbers below: an entity at z = 50 is 150 units away, one at z = 400 is 500
        // away.
        controller.distanceToTarget = 100.0f;
        controller.verticalAngle = 0.0f;
        // The settings outlive the fixture, so the values found here are written back in the
        // destructor, whatever a test has set meanwhile.
        savedTeamColor = g_Settings->GetBool(EntityMeshRenderer::kShowMeshTeamColorSetting);
        savedBrightening = g_Settings->GetBool(EntityMeshRenderer::kIsShipBrighteningEnabledSetting);

    }
    ~EntityMeshRendererTest() override {
        // The caches hold plain pointers to the entities. Emptying them in this body comes before
        // `entities` is destroyed, since members go only after the body has run.
        cameras.EndFrame();
        cameras.ShutDown();
        g_Settings->SetBool(EntityMeshRenderer::kShowMeshTeamColorSetting, savedTeamColor);
        g_Settings->SetBool(EntityMeshRenderer::kIsShipBrighteningEnabledSetting, savedBrightening);
        // A query left installed would carry over into later tests, so both are removed and the
        // flag they read goes back to false.
        SetRenderMipMapDebugQuery(nullptr);
        SetShowEntityShieldQuery(nullptr);
        g_ToggleOn = false;
    }
    MeshEntity& Add(const Vector3& position) {
        // Held by unique_ptr so that the references handed out stay valid when the vector grows on
        // later calls.
        entities.push_back(std::make_unique<MeshEntity>());
        entities.back()->PlaceAt(position);
        // The visibility build reads this list, not `entities`. A loop can therefore clear the
        // candidates between cases while the earlier entities stay alive.
        candidates.push_back(entities.back().get());
        return *entities.back();
    }
    // The frame's visibility lists, then the renderer's.
    void Build() {
        // No frame loop runs here, so the counter is moved by hand. Without this step two builds
        // would carry the same frame number, and the checks of the last rendered frame could not
        // tell them apart.
        ++cameras.GetVisibilitySystem(0).FrameCounter();
        // This must precede BuildCaches, which takes its entities from the visibility system and
        // not from the candidates.
        cameras.GetVisibilitySystem(0).BuildFrom(cameras.GetCameraController(0), candidates);
        Renderer().BuildCaches(cameras.GetVisibilitySystem(0));
    }
    EntityMeshRenderer& Renderer() { return cameras.GetEntityMeshRenderer(0); }
    using List = EntityMeshRenderer::EntityList;
    // The names of the lists an entity is in, in the renderer's order.
    std::vector<std::string> ListsOf(const Entity* entity) {
        EntityMeshRenderer& r = Renderer();
        // The order matters to callers, which compare whole vectors: an entity in Ships and
        // ShieldEntities must be expected in just that sequence.
        const std::pair<const char*, const List*> lists[] = {
            {"Asteroids", &r.m_CachedAsteroids},
            {"Ships", &r.m_CachedShips},
            {"StructuresBuilding", &r.m_CachedStructuresBuilding},
            {"ShipsBuilding", &r.m_CachedShipsBuilding},
            {"ShipsPhasedOut", &r.m_CachedShipsPhasedOut},
            {"Planets", &r.m_CachedPlanets},
            {"Stars", &r.m_CachedStars},
            {"ShieldEntities", &r.m_CachedShieldEntities},
            {"ColonizedPlanets", &r.m_CachedColonizedPlanets},
            {"NearPlanets", &r.m_CachedNearPlanets},
        };
        std::vector<std::string> names;
        for (const auto& [name, list] : lists) {
            // The scan goes on after a match, so an entity listed twice in one list yields its
            // name twice and the comparison fails. An entity in no list yields an empty vector.
            for (const Entity* listed : *list) {
                if (listed == entity) names.push_back(name);
            }
        }
        return names;
    }
    int TotalListed() {
        EntityMeshRenderer& r = Renderer();
        // Counts memberships, not entities: a ship that is also in ShieldEntities adds 2.
        return static_cast<int>(r.m_CachedAsteroids.size() + r.m_CachedShips.size() + r.m_CachedStructuresBuilding.size() +
                                r.m_CachedShipsBuilding.size() + r.m_CachedShipsPhasedOut.size() +
                                r.m_CachedPlanets.size() + r.m_CachedStars.size() + r.m_CachedShieldEntities.size() +
                                r.m_CachedColonizedPlanets.size() + r.m_CachedNearPlanets.size());
    }

    // Members are built in this order and destroyed in reverse: the fake time is in place before
    // the game starts, and the cameras go before the game whose galaxy they use.
    ScopedFakeTime time;
    HeadlessGame game;
    CameraSystem cameras;
    std::vector<std::unique_ptr<MeshEntity>> entities;
    VisibilitySystem::EntityList candidates;
    bool savedTeamColor = true;
    bool savedBrightening = true;

    // Shared by the shielded entities, which merely point at it. An entity not given this pointer
    // is the "no shield mesh" case.
    Mesh shieldMesh{MeshCreationParams()};
};

// Settings are addressed by index, so a constant that slipped by one would silently read a
// different setting. Comparing key names ties each constant to the setting meant.
TEST_F(EntityMeshRendererTest, TheSettingsItReadsAreTheNamedOnes) {
    EXPECT_EQ(std::u16string(Settings::GetKeyName(EntityMeshRenderer::kShowPlanetRingsSetting)), u"ShowPlanetRings");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(EntityMeshRenderer::kShowMeshTeamColorSetting)), u"ShowMeshTeamColor");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(EntityMeshRenderer::kIsShipBrighteningEnabledSetting)),
              u"IsShipBrighteningEnabled");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(EntityMeshRenderer::kShadowQualitySetting)), u"ShadowQuality");
}

TEST_F(EntityMeshRendererTest, EachVisibleEntityGoesToTheListsOfItsKindAndState) {
    struct Case {
        const char* what;
        // A plain function pointer; the lambdas in the table convert to it because they capture
        // nothing.
        void (*setUp)(MeshEntity&);
        std::vector<std::string> lists;
    };
    const Case cases[] = {
        {"finished ship", [](MeshEntity&) {}, {"Ships"}},
        {"structure at 0.999",
         [](MeshEntity& e) {
             // The structure list takes fractions below 1: 0.999 is still under construction,
             // while 1.0 in the next case goes to Ships like any finished entity.
             e.isStructure = true;
             e.constructionPerc = 0.999f;
         },
         {"StructuresBuilding"}},
        {"structure at 1.0",
         [](MeshEntity& e) {
             e.isStructure = true;
             e.constructionPerc = 1.0f;
         },
         {"Ships"}},
        {"phased-out structure: the phase test comes first",
         [](MeshEntity& e) {
             // Both conditions hold here, half built and phased out, yet one list is expected. If
             // construction were tested first, this entity would land in StructuresBuilding.
             e.isStructure = true;
             e.constructionPerc = 0.5f;
             e.SetModifier(Bool::PhaseOut);
         },
         {"ShipsPhasedOut"}},
        {"a cancelled phase-out",
         [](MeshEntity& e) {
             // Both modifiers are set at once, and the cancelling one wins: the entity is sorted
             // as an ordinary ship.
             e.SetModifier(Bool::PhaseOut);
             e.SetModifier(Bool::CancelPhaseOut);
         },
         {"Ships"}},
        {"factory building a ship",
         [](MeshEntity& e) {
             // Static because the entity keeps the pointer and Build() reads it after this lambda
             // has returned. The request names no ship, which is enough for sorting; a name is
             // needed only when the pass draws.
             static const ShipRequest request;
             e.isFactory = true;
             e.currentBuildRequest = &request;
         },
         {"Ships", "ShipsBuilding"}},
        {"idle factory", [](MeshEntity& e) { e.isFactory = true; }, {"Ships"}},
        {"charging its jump",
         [](MeshEntity& e) {
             // Being able to jump and charging for it changes nothing; the next case shows that
             // the Hyperspace state itself is what moves a ship to ShipsPhasedOut.
             e.canJump = true;
             e.m_state = HyperspaceState::Charging;
         },
         {"Ships"}},
        {"jumping",
         [](MeshEntity& e) {
             e.canJump = true;
             e.m_state = HyperspaceState::Hyperspace;
         },
         {"ShipsPhasedOut"}},
        {"invisible, selected, with a shield effect",
         [](MeshEntity& e) {
             // Invisibility outweighs the rest: the entity is left out even of Ships, although it
             // is selected and has a shield effect.
             e.SetModifier(Bool::IsInvisible);
             e.SetModifier(Bool::HasShieldMeshEffect);
             e.hasUserInterface = true;
             e.m_IsSelected = true;
         },
         {}},
        {"shield effect without a shield mesh", [](MeshEntity& e) { e.SetModifier(Bool::HasShieldMeshEffect); },
         {"Ships"}},
        {"asteroid without an orbit body", [](MeshEntity& e) { e.renderKind = MeshRenderType::Asteroid; },
         {"Asteroids"}},
        {"star", [](MeshEntity& e) { e.renderKind = MeshRenderType::Star; }, {"Stars"}},
        {"debris not shown", [](MeshEntity& e) { e.renderKind = MeshRenderType::None; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new entity for each case, since modifiers set by one case cannot be cleared for the
        // next.
        MeshEntity& entity = Add({0.0f, 0.0f, 50.0f});
        c.setUp(entity);
        Build();
        EXPECT_EQ(ListsOf(&entity), c.lists);
        // Both steps are needed before the next case: EndFrame() empties the caches, which would
        // otherwise be reported as full, and clearing the candidates keeps this entity out of the
        // next build.
        cameras.EndFrame();
        candidates.clear();
    }
}

TEST_F(EntityMeshRendererTest, ShieldsPlanetsAndEntitiesWithoutMeshes) {
    // A shield effect with a shield mesh; a selected entity only while "Show Entity Shield" is on.
    MeshEntity& shielded = Add({0.0f, 0.0f, 50.0f});
    shielded.shieldMesh = &shieldMesh;
    shielded.SetModifier(Bool::HasShieldMeshEffect);
    MeshEntity& selected = Add({10.0f, 0.0f, 50.0f});
    selected.shieldMesh = &shieldMesh;
    selected.hasUserInterface = true;
    selected.m_IsSelected = true;
    // A planet exactly its mesh radius away, and one beyond it.
    MeshEntity& touching = Add({0.0f, 0.0f, 400.0f});
    touching.renderKind = MeshRenderType::Planet;
    touching.isPlanet = true;
    // The eye is at z = -100, so z = 400 is exactly 500 away, equal to the radius. That does not
    // count as outside, so the planet is missing from Planets; the next one, at 401, is 501 away
    // and is listed.
    touching.meshRadius = 500.0f;
    MeshEntity& beyond = Add({0.0f, 0.0f, 401.0f});
    beyond.renderKind = MeshRenderType::Planet;
    beyond.isPlanet = true;
    beyond.meshRadius = 500.0f;
    MeshEntity& meshless = Add({0.0f, 0.0f, 60.0f});
    meshless.SetMesh(nullptr);
    // Being a planet would normally bring ColonizedPlanets with it. The missing mesh comes first,
    // so no list is expected.
    meshless.isPlanet = true;
    Build();

    EXPECT_EQ(ListsOf(&shielded), (std::vector<std::string>{"Ships", "ShieldEntities"}));
    EXPECT_EQ(ListsOf(&selected), (std::vector<std::string>{"Ships"}));
    // The distance decides only about the Planets list; a planet the camera is inside of still
    // counts for ColonizedPlanets.
    EXPECT_EQ(ListsOf(&touching), (std::vector<std::string>{"ColonizedPlanets"}));
    EXPECT_EQ(ListsOf(&beyond), (std::vector<std::string>{"Planets", "ColonizedPlanets"}));
    EXPECT_TRUE(ListsOf(&meshless).empty());
    // No pass has run yet, so the call comes from Build() itself, once for the frame.
    EXPECT_EQ(meshless.withoutMeshCalls, 1);
    cameras.EndFrame();

    // The same entities are built again with the toggle on. `selected` has no shield modifier, so
    // its new place in ShieldEntities comes from the query alone.
    g_ToggleOn = true;
    SetShowEntityShieldQuery(&ToggleQuery);
    Build();
    EXPECT_EQ(ListsOf(&selected), (std::vector<std::string>{"Ships", "ShieldEntities"}));
}

// The mesh effects (exhausts, trails, flairs, buff effects) step once a frame for each entity
// whose own mesh a pass of the frame draws, whichever and however many lists it is in, and
// not for one that is not drawn; the drawn mesh is stamped with the camera's frame.
TEST_F(EntityMeshRendererTest, EachMeshTheFrameDrawsStepsItsEffectsOnceAFrame) {
    struct Case {
        const char* what;
        void (*setUp)(MeshEntity&);
        Vector3 at;
        // Expected steps after one build; the second build of the loop doubles them, 1 to 2 and 0
        // to 0.
        int updates;
    };
    // Static so that the lambdas below can use it without a capture and still convert to plain
    // function pointers.
    static const ShipRequest request;
    const Case cases[] = {
        {"a ship", [](MeshEntity&) {}, {0.0f, 0.0f, 50.0f}, 1},
        {"a factory building a ship, in two lists",
         [](MeshEntity& e) {
             // The factory is in both Ships and ShipsBuilding, yet 1 step is expected. Stepping
             // once per list membership would give 2.
             e.isFactory = true;
             e.currentBuildRequest = &request;
         },
         {0.0f, 0.0f, 50.0f}, 1},
        {"a structure being built", [](MeshEntity& e) {
             e.isStructure = true;
             e.constructionPerc = 0.5f;
         },
         {0.0f, 0.0f, 50.0f}, 1},
        {"a jumping ship", [](MeshEntity& e) {
             e.canJump = true;
             e.m_state = HyperspaceState::Hyperspace;
         },
         {0.0f, 0.0f, 50.0f}, 1},
        {"a star", [](MeshEntity& e) { e.renderKind = MeshRenderType::Star; }, {0.0f, 0.0f, 50.0f}, 1},
        {"an asteroid", [](MeshEntity& e) { e.renderKind = MeshRenderType::Asteroid; }, {0.0f, 0.0f, 50.0f}, 1},
        {"an invisible ship", [](MeshEntity& e) { e.SetModifier(Bool::IsInvisible); }, {0.0f, 0.0f, 50.0f}, 0},
        {"debris not shown", [](MeshEntity& e) { e.renderKind = MeshRenderType::None; }, {0.0f, 0.0f, 50.0f}, 0},
        {"no mesh", [](MeshEntity& e) { e.SetMesh(nullptr); }, {0.0f, 0.0f, 50.0f}, 0},
        {"a planet beyond its mesh radius",
         [](MeshEntity& e) {
             e.renderKind = MeshRenderType::Planet;
             e.isPlanet = true;
             // From the eye at z = -100 the planet at z = 401 is 501 away, just outside its radius
             // of 500, so its mesh is drawn.
             e.meshRadius = 500.0f;
         },
         {0.0f, 0.0f, 401.0f}, 1},
        {"a planet with the camera inside it",
         [](MeshEntity& e) {
             e.renderKind = MeshRenderType::Planet;
             e.isPlanet = true;
             // At z = 400 the distance equals the radius, so the planet is not in Planets. It is
             // still in ColonizedPlanets, but that membership steps no effects.
             e.meshRadius = 500.0f;
         },
         {0.0f, 0.0f, 400.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshEntity& entity = Add(c.at);
        c.setUp(entity);
        Build();
        // No render pass is called in this test. The steps and the frame stamps both come from
        // Build(), so the effects advance while the lists are made and not while they are drawn.
        EXPECT_EQ(entity.meshEffectUpdates, c.updates);
        // A drawn mesh keeps the frame it was last drawn in; one never drawn keeps none.
        const int firstFrame = cameras.GetFrameCounter(0);
        // -1 is the stamp of an entity that has not been drawn.
        EXPECT_EQ(entity.GetLastRenderedFrame(), c.updates > 0 ? firstFrame : -1);
        if (c.updates > 0) {
            EXPECT_EQ(entity.meshEffectCamera, 0);
        }
        cameras.EndFrame();
        // The next frame steps them again, once.
        Build();
        EXPECT_EQ(entity.meshEffectUpdates, 2 * c.updates);
        // Guards the next check: if the frame number had not moved, a stale stamp from the first
        // build would pass as a fresh one.
        EXPECT_NE(cameras.GetFrameCounter(0), firstFrame);
        EXPECT_EQ(entity.GetLastRenderedFrame(), c.updates > 0 ? cameras.GetFrameCounter(0) : -1);
        cameras.EndFrame();
        candidates.clear();
    }
}

TEST_F(EntityMeshRendererTest, IllusionsLookPhasedOutToTheirOwnersFriendsOnly) {
    // The order is needed: the definition must be written before the registry loads, and the
    // players are created from what it loaded.
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(2, 0);
    MeshEntity& own = Add({0.0f, 0.0f, 50.0f});
    MeshEntity& enemy = Add({10.0f, 0.0f, 50.0f});
    MeshEntity& unowned = Add({20.0f, 0.0f, 50.0f});
    MeshEntity& noActive = Add({30.0f, 0.0f, 50.0f});
    // noActive is left out on purpose. It has the same owner index as `own`, but without a galaxy
    // it is sorted as an ordinary ship.
    for (MeshEntity* e : {&own, &enemy, &unowned}) e->SetGalaxy(&game.GetGalaxy());
    // Player 0 is the one whose view counts here, so his own illusion looks phased out. The
    // enemy's illusion must look like a real ship, or it would give itself away.
    own.playerOwnerIndex = 0;
    enemy.playerOwnerIndex = 1;
    noActive.playerOwnerIndex = 0;
    for (MeshEntity* e : {&own, &enemy, &unowned, &noActive}) e->SetModifier(Bool::IsIllusionShip);
    Build();
    EXPECT_EQ(ListsOf(&own), (std::vector<std::string>{"ShipsPhasedOut"}));
    EXPECT_EQ(ListsOf(&enemy), (std::vector<std::string>{"Ships"}));
    EXPECT_EQ(ListsOf(&unowned), (std::vector<std::string>{"Ships"}));
    EXPECT_EQ(ListsOf(&noActive), (std::vector<std::string>{"Ships"}));
    cameras.EndFrame();
    for (MeshEntity* e : {&own, &enemy, &unowned}) e->SetGalaxy(nullptr);
}

TEST_F(EntityMeshRendererTest, ABuildOnFullListsIsReportedAndStartsAfreshAndTheFrameEndEmptiesAll) {
    MeshEntity& planet = Add({0.0f, 0.0f, 900.0f});
    planet.renderKind = MeshRenderType::Planet;
    planet.isPlanet = true;
    MeshEntity& ship = Add({0.0f, 0.0f, 50.0f});
    ship.shieldMesh = &shieldMesh;
    ship.SetModifier(Bool::HasShieldMeshEffect);
    Build();
    const int listed = TotalListed();
    // The planet is in Planets and ColonizedPlanets, the ship in Ships and ShieldEntities: 2 + 2.
    EXPECT_EQ(listed, 4);

    ReportRecorder reports;
    // Called directly, with no EndFrame() before it, so the lists are still full from the first
    // build.
    Renderer().BuildCaches(cameras.GetVisibilitySystem(0));
    // Reports are matched by the text of the asserted expression, so rewording that assertion in
    // the renderer also means changing the string here.
    EXPECT_EQ(reports.CountAsserts(u"m_CachedShips.Size() == 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_CachedPlanets.Size() == 0"), 1);
    // Each list is checked by itself: the asteroid list was empty, so it raises no report.
    EXPECT_EQ(reports.CountAsserts(u"m_CachedAsteroids.Size() == 0"), 0);
    // Still 4 and not 8: the full lists are cleared before refilling rather than appended to.
    EXPECT_EQ(TotalListed(), listed);

    cameras.EndFrame();
    EXPECT_EQ(TotalListed(), 0);
}

TEST_F(EntityMeshRendererTest, AnUnknownRenderKindIsReportedAndOnlyTheColonyAndShieldTestsApply) {
    MeshEntity& odd = Add({0.0f, 0.0f, 50.0f});
    // A number outside the known kinds. The entity must reach none of the lists chosen by kind,
    // while the planet and shield tests do not look at the kind.
    odd.renderKind = 7;
    odd.isPlanet = true;
    odd.shieldMesh = &shieldMesh;
    odd.SetModifier(Bool::HasShieldMeshEffect);
    ReportRecorder reports;
    Build();
    // The report comes from an assertion on plain `false`, so its text says nothing about the
    // kind; creating the recorder just before Build() is what ties it to this call.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(ListsOf(&odd), (std::vector<std::string>{"ShieldEntities", "ColonizedPlanets"}));
}

// Adds recorded pipeline effects to the sorting fixture, so that a test can ask which effects a
// pass began, what it set on them and how many meshes it drew.
class EntityMeshPassTest : public EntityMeshRendererTest {
protected:
    // One entity in each of the five mesh lists.
    void AddOneOfEach() {
        // None of these entities is a factory, so ShipsBuilding stays empty. A pass over that list
        // still begins its effect but draws nothing, which is why begins exceed drawings in the
        // tests below.
        ship = &Add({0.0f, 0.0f, 50.0f});
        asteroid = &Add({10.0f, 0.0f, 50.0f});
        asteroid->renderKind = MeshRenderType::Asteroid;
        structure = &Add({20.0f, 0.0f, 50.0f});
        structure->isStructure = true;
        structure->constructionPerc = 0.5f;
        phased = &Add({30.0f, 0.0f, 50.0f});
        phased->SetModifier(Bool::PhaseOut);
        Build();
    }
    PipelineEffectRecord effects;
    // The four pointers stay null until AddOneOfEach() has run; tests that add their own entities
    // must not use them.
    MeshEntity* ship = nullptr;
    MeshEntity* asteroid = nullptr;
    MeshEntity* structure = nullptr;
    MeshEntity* phased = nullptr;
};

TEST_F(EntityMeshPassTest, TheShadowMapDrawsShipsAsteroidsAndConstructionWithTheOccluderOnly) {
    AddOneOfEach();
    // The first argument selects the bloom scene, the second the shadow map; with both false the
    // normal scene is drawn.
    Renderer().Render(false, true);
    EXPECT_EQ(effects.Started(), (std::vector<int>{PipelineEffectID::ShadowOccluder}));
    // Ships, asteroids, structures and ships under construction: one start each.
    EXPECT_EQ(effects.Begins(PipelineEffectID::ShadowOccluder), 4);
    // Four begins but three drawings: the list of ships under construction is empty, and the
    // phased-out ship is not drawn into the shadow map.
    EXPECT_EQ(effects.Passes(PipelineEffectID::ShadowOccluder), 3);
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::ShadowOccluder, "colorMultiplier"));
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::ShadowOccluder, "g_TeamColor"));
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::ShadowOccluder, "g_buildPercentage"));
    // The asteroid pass still sets the shadow level.
    EXPECT_EQ(effects.Floats(PipelineEffectID::ShadowOccluder, "g_MinShadow").size(), 1u);
    // One world matrix for each entity drawn: the ship, the asteroid and the structure.
    EXPECT_EQ(effects.Values(PipelineEffectID::ShadowOccluder, "g_World").size(), 3u);
    EXPECT_TRUE(effects.AreAllEnded());
}

// The headless game has no shadow renderer, so its normal scene never has a shadow map.
TEST_F(EntityMeshPassTest, TheNormalSceneWithoutShadowsUsesThePlainEffectsWhateverTheMipMapToggle) {
    g_ToggleOn = true;
    // The debug query answers true throughout this test, and the expected effects are still the
    // plain ones.
    SetRenderMipMapDebugQuery(&ToggleQuery);
    AddOneOfEach();
    Renderer().Render(false, false);
    // Planet, star and shield effects are started although their lists are empty. The corona
    // effects are missing here, as there is no star or planet to surround.
    EXPECT_EQ(effects.Started(),
              (std::vector<int>{PipelineEffectID::KV_Asteroid, PipelineEffectID::KV_Ship, PipelineEffectID::KV_ShipBuilding,
                                PipelineEffectID::KV_ShipPhasedOut, PipelineEffectID::KV_Planet, PipelineEffectID::KV_Star,
                                PipelineEffectID::KV_Shield}));
    // Structures being built and ships being built are two lists that share this effect, so it
    // begins once for each.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_ShipBuilding), 2);
    // One commit and one drawing per entity.
    EXPECT_EQ(effects.Commits(PipelineEffectID::KV_Ship), 1);
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_Ship), 1);
    // The structure's constructionPerc of 0.5 arrives unchanged. There is one value for two begins
    // because it is set for each entity and not for each begin.
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_ShipBuilding, "g_buildPercentage"), (std::vector<float>{0.5f}));
    EXPECT_TRUE(effects.WasSet(PipelineEffectID::KV_ShipPhasedOut, "g_Time"));
    EXPECT_TRUE(effects.WasSet(PipelineEffectID::KV_ShipPhasedOut, "g_TextureNoise3D"));
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::KV_Asteroid, "g_TeamColor"));
    EXPECT_TRUE(effects.AreAllEnded());
}

TEST_F(EntityMeshPassTest, TheBloomSceneDrawsConstructionAndPhasedOutShipsWithTheShipBloomEffect) {
    AddOneOfEach();
    Renderer().Render(true, false);
    // Shields come first in the bloom scene, while in the normal scene they come last.
    EXPECT_EQ(effects.Started(),
              (std::vector<int>{PipelineEffectID::KV_Shield, PipelineEffectID::KV_AsteroidBloom, PipelineEffectID::KV_ShipBloom,
                                PipelineEffectID::KV_PlanetBloom, PipelineEffectID::KV_StarBloom}));
    // Ships, structures, ships under construction and phased-out ships.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_ShipBloom), 4);
    // Ship, structure and phased-out ship. The fourth begin belongs to the empty list of ships
    // under construction.
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_ShipBloom), 3);
}

TEST_F(EntityMeshPassTest, TheBloomSceneTakesThePostProcessingsColourFactors) {
    AddOneOfEach();
    PostProcessDef& def = TheGame()->postProcess->GetDef();
    // `def` refers to the game's own post-processing data, so a copy is kept and written back at
    // the end; otherwise later tests would see the changed factors.
    const PostProcessDef saved = def;
    def.shipColorMultiplier = 2.5f;
    def.asteroidColorMultiplier = 0.5f;
    Renderer().Render(true, false);
    // Four equal values, one for each begin of the effect. Even the empty list sets the factor, so
    // it belongs to the pass and not to an entity.
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_ShipBloom, "colorMultiplier"),
              (std::vector<float>{2.5f, 2.5f, 2.5f, 2.5f}));
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_AsteroidBloom, "colorMultiplier"), (std::vector<float>{0.5f}));
    // The normal scene keeps its own factor.
    Renderer().Render(false, false);
    // The record still holds the bloom scene as well, but that scene did not use KV_Ship, so this
    // single value comes from the second call.
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_Ship, "colorMultiplier"), (std::vector<float>{1.0f}));
    def = saved;
}

TEST_F(EntityMeshPassTest, AMeshNotDrawnThisFrameStillHasItsParametersCommitted) {
    // Recorded effects with two passes each make commits and drawings distinguishable: two
    // entities give 2 commits, and the one drawn mesh gives 2 passes, where a commit for each pass
    // would give another number.
    PipelineEffectRecord twoPasses(2);
    MeshEntity& shown = Add({0.0f, 0.0f, 50.0f});
    MeshEntity& exploded = Add({10.0f, 0.0f, 50.0f});
    // Keeps its mesh, so it is still listed in Ships, but GetMeshForRender returns null when the
    // pass asks for it.
    exploded.drawsMesh = false;
    Build();
    Renderer().RenderShips(false, false);
    EXPECT_EQ(twoPasses.Commits(PipelineEffectID::KV_Ship), 2);
    EXPECT_EQ(twoPasses.Passes(PipelineEffectID::KV_Ship), 2);
    EXPECT_EQ(twoPasses.Values(PipelineEffectID::KV_Ship, "g_World").size(), 2u);
    (void)shown;
}

TEST_F(EntityMeshPassTest, AShipRequestWithoutAnyNameIsReportedAndItsBuilderSkipped) {
    // Names neither a capital ship nor a frigate, so the pass finds nothing to show. Sorting does
    // not look at the names, and the factory is listed all the same.
    static const ShipRequest empty;
    MeshEntity& factory = Add({0.0f, 0.0f, 50.0f});
    factory.isFactory = true;
    factory.currentBuildRequest = &empty;
    Build();
    // Created after Build(), so the one report counted must come from the pass.
    ReportRecorder reports;
    Renderer().RenderShipsBuilding(false, false);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // The effect is begun before the requests are looked at; a skipped builder leaves a begin
    // without a drawing.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_ShipBuilding), 1);
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_ShipBuilding), 0);
}

TEST_F(EntityMeshPassTest, TheShadowLevelRisesWithTheSurfaceDistance) {
    struct Case {
        // `distance` runs from the eye to the entity's centre. The level depends on the distance
        // to the surface, which is shorter by the radius of 100.
        float minShadow, maxShadow, distance;
        bool brightening;
        float level;
    };
    // Half way, worked through: a centre distance of 10150 puts the surface at 10050, and (10050 -
    // 100) / (20000 - 100) = 0.5, so the level is 0.2 + 0.5 × 0.4 = 0.4.
    const Case cases[] = {
        {0.2f, 0.6f, 200.0f, true, 0.2f},    // the surface at 100: minShadow
        {0.2f, 0.6f, 20100.0f, true, 0.6f},  // the surface at 20000: maxShadow
        {0.2f, 0.6f, 40000.0f, true, 0.6f},  // beyond: clamped
        {0.2f, 0.6f, 10150.0f, true, 0.4f},  // half way
        {0.6f, 0.2f, 40000.0f, true, 0.2f},  // swapped bounds clamp the other way
        {0.6f, 0.2f, 100.0f, true, 0.6f},
        {0.2f, 0.6f, 20100.0f, false, 0.0f},  // brightening off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        g_Settings->SetBool(EntityMeshRenderer::kIsShipBrighteningEnabledSetting, c.brightening);
        // Taking 100 off makes up for the eye at z = -100, so that the centre really lies
        // c.distance away.
        MeshEntity& entity = Add({0.0f, 0.0f, c.distance - 100.0f});
        entity.ISpatial::radius = 100.0f;
        entity.renderDefinition.minShadow = c.minShadow;
        entity.renderDefinition.maxShadow = c.maxShadow;
        Build();
        EXPECT_NEAR(Renderer().GetMinShadow(&entity), c.level, 1e-4f);
        cameras.EndFrame();
        candidates.clear();
    }
}

TEST_F(EntityMeshPassTest, TeamColourIsTransparentBlackWithTheSettingOff) {
    g_Settings->SetBool(EntityMeshRenderer::kShowMeshTeamColorSetting, false);
    AddOneOfEach();
    Renderer().Render(false, false);
    for (int id : {PipelineEffectID::KV_Ship, PipelineEffectID::KV_ShipBuilding, PipelineEffectID::KV_ShipPhasedOut}) {
        const std::vector<Color> colors = effects.Colors(id, "g_TeamColor");
        // One colour for each entity. KV_ShipBuilding begins twice but has a single structure to
        // draw, so it too must have exactly one. The assertion also keeps the index below valid.
        ASSERT_EQ(colors.size(), 1u);
        // Alpha is compared as well: it must be 0, not merely black with full alpha.
        EXPECT_EQ(colors[0], (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    }
}

TEST_F(EntityMeshPassTest, TheLightStandsAboveTheStarForShipsAndAtItsCentreForPlanets) {
    MeshEntity& star = Add({0.0f, 0.0f, 1000.0f});
    star.renderKind = MeshRenderType::Star;
    MeshEntity& ship = Add({300.0f, 0.0f, 1400.0f});  // 500 from the star
    ship.SetRenderStar(&star);
    MeshEntity& planet = Add({-300.0f, 0.0f, 1400.0f});
    // The planet is as far from the star as the ship, 500 units, so a difference between their
    // lights comes from isPlanet and not from the distance.
    planet.isPlanet = true;
    planet.SetRenderStar(&star);
    Build();
    // The effect merely serves to record the values; SetLightParameters is called directly,
    // between a Begin and an End of the test's own.
    PipelineEffect* effect = g_PipelineEffectSystem->GetPipelineEffect(PipelineEffectID::KV_Ship);
    effect->Begin();
    Renderer().SetLightParameters(*effect, &ship, &star, ship.ISpatial::basis.Pos, false);
    Renderer().SetLightParameters(*effect, &planet, &star, planet.ISpatial::basis.Pos, false);
    // Without a star the light falls back to the world's origin, which seen from the eye is (0, 0,
    // 100).
    Renderer().SetLightParameters(*effect, &ship, nullptr, ship.ISpatial::basis.Pos, false);
    effect->End();
    const auto lights = effects.Values(PipelineEffectID::KV_Ship, "g_Light0_Position");
    ASSERT_EQ(lights.size(), 3u);
    // The eye is at (0, 0, -100).
    const float above = 500.0f * std::tan(0.5235988f);
    const std::vector<std::vector<float>> expected = {{0.0f, above, 1100.0f}, {0.0f, 0.0f, 1100.0f}, {0.0f, 0.0f, 100.0f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(lights[i].size(), 3u);
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(lights[i][k], expected[i][k], 1e-3f) << i << "," << k;
    }
    // No skybox properties: white light, no environment textures.
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_Ship, "g_Light0_DiffuseLite")[0], (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_Ship, "g_Light0_Specular")[0], (Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

// Each entity's world matrix is its orientation's rows over the vector from the eye to it, so
// the translation stays small near the camera; structures under construction also get their
// mesh's extents, team colour, shadow level and build fraction.
TEST_F(EntityMeshPassTest, TheWorldMatrixIsTheOrientationOverTheVectorFromTheEye) {
    MeshEntity& turned = Add({0.0f, 0.0f, 0.0f});
    // A quarter turn about z: the entity's first axis now points along +y and its second along -x.
    // A transposed matrix would swap the signs of the two off-diagonal entries and fail below.
    turned.ISpatial::basis.Rot.SetRow(0, {0.0f, 1.0f, 0.0f});
    turned.ISpatial::basis.Rot.SetRow(1, {-1.0f, 0.0f, 0.0f});
    turned.ISpatial::basis.Rot.SetRow(2, {0.0f, 0.0f, 1.0f});
    // Placed after the turn. The expected values show that PlaceAt leaves the orientation alone
    // and that the position is not turned with it.
    turned.PlaceAt({30.0f, -20.0f, 50.0f});
    MeshEntity& straight = Add({0.0f, 0.0f, 400.0f});
    Build();
    Renderer().RenderShips(false, false);
    const auto worlds = effects.Values(PipelineEffectID::KV_Ship, "g_World");
    ASSERT_EQ(worlds.size(), 2u);
    // The eye is at (0, 0, -100).
    const std::vector<std::vector<float>> expected = {
        {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 30, -20, 150, 1},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 500, 1},
    };
    for (size_t e = 0; e < expected.size(); ++e) {
        // The sixteen values run row by row, so elements 12 to 14 are the translation: (30, -20,
        // 50) less the eye (0, 0, -100) gives (30, -20, 150).
        ASSERT_EQ(worlds[e].size(), 16u) << e;
        for (size_t k = 0; k < 16; ++k) EXPECT_NEAR(worlds[e][k], expected[e][k], 1e-3f) << e << "," << k;
    }
    EXPECT_EQ(effects.Values(PipelineEffectID::KV_Ship, "g_WorldViewProjection").size(), 2u);
    (void)straight;
}

// A factory building a ship shows the registry's dummy of the requested definition, with its
// mesh (read when the game started), at the factory's own place and orientation while the
// factory has no build point; a request naming a capital ship and a frigate shows the
// capital ship.
TEST_F(EntityMeshPassTest, AFactoryShowsTheDummyOfItsRequestedShipWithItsMeshWhereTheFactoryStands) {
    ASSERT_NE(g_MeshSystem, nullptr);
    // Opened as binary so that the text arrives byte for byte, without line ending conversion,
    // before it is searched and written out again.
    std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/mesh/pyramid.mesh", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string capitalMesh = bytes.str();
    // Changing the extents makes the capital ship's mesh recognisable: the values 3, 4, 5 later
    // show which of the two meshes the pass used.
    const std::string extents = "MaxBoundingExtents [ 1.000000 2.000000 1.000000 ]";
    const size_t at = capitalMesh.find(extents);
    // Needed before the replacement: std::string::replace throws when the position is npos.
    ASSERT_NE(at, std::string::npos);
    capitalMesh.replace(at, extents.size(), "MaxBoundingExtents [ 3.000000 4.000000 5.000000 ]");
    for (const char* name : {"CapitalMesh0", "CapitalMesh1", "CapitalMesh2"}) {
        game.WriteDataFile(std::string(name) + ".mesh", capitalMesh);
    }
    // The frigate's meshes come from the harness's writer without the changed extents, so a pass
    // that picked the frigate would fail the extents check.
    game.WriteMeshWithPoints("FrigateMesh0.mesh", {});
    game.WriteMeshWithPoints("FrigateMesh1.mesh", {});
    game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity");
    game.AddSampleDefinition("FrigateA", "Frigate.entity");
    {
        // The samples name sounds and research these games do not have.
        ReportRecorder quiet;
        // Loaded only after the mesh files and definitions have been written, since the dummies
        // come from what it finds.
        game.LoadRegistry();
    }
    // As a game's start does.
    g_MeshSystem->LoadUnreadMeshes();

    // Static, because the factory keeps just the pointer. The first name is left empty and both
    // ship names are filled in, which puts the choice between them to the test.
    static const ShipRequest both(EntityDefName(), EntityDefName(u"CapitalShipA"), EntityDefName(u"FrigateA"), 0);
    const_cast<ShipRequest&>(both).ConstructionPercentage = 0.25f;
    MeshEntity& factory = Add({30.0f, -20.0f, 50.0f});
    factory.isFactory = true;
    factory.currentBuildRequest = &both;
    // A precondition rather than a result: -1 means no build point, and the expected matrix below
    // holds only in that case.
    ASSERT_EQ(factory.shipBuildMeshPointIndex, -1);
    Build();
    ReportRecorder reports;
    Renderer().RenderShipsBuilding(false, false);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_EQ(effects.Commits(PipelineEffectID::KV_ShipBuilding), 1);
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_ShipBuilding), 1);
    // The fraction is the request's 0.25. The factory's own constructionPerc is 1.0 and must not
    // appear here.
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_ShipBuilding, "g_buildPercentage"), (std::vector<float>{0.25f}));
    // The capital ship's mesh, not the frigate's.
    EXPECT_EQ(effects.Values(PipelineEffectID::KV_ShipBuilding, "g_maxExtents"),
              (std::vector<std::vector<float>>{{3.0f, 4.0f, 5.0f}}));
    // Only the maximum was replaced in the file, so the minimum still has the sample's own values.
    EXPECT_EQ(effects.Values(PipelineEffectID::KV_ShipBuilding, "g_minExtents"),
              (std::vector<std::vector<float>>{{-1.0f, 0.0f, -1.0f}}));
    // The factory's place (the eye at (0, 0, -100)) and orientation.
    const auto worlds = effects.Values(PipelineEffectID::KV_ShipBuilding, "g_World");
    ASSERT_EQ(worlds.size(), 1u);
    // An unturned factory gives identity rows, and (30, -20, 50) less the eye gives (30, -20,
    // 150).
    const std::vector<float> expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 30, -20, 150, 1};
    ASSERT_EQ(worlds[0].size(), 16u);
    for (size_t k = 0; k < 16; ++k) EXPECT_NEAR(worlds[0][k], expected[k], 1e-3f) << k;
    EXPECT_TRUE(effects.AreAllEnded());
}

// A mesh system of the test's own, emptied at the end.
class EntityMeshGetterTest : public HeadlessGameTest {
protected:
    // The initialiser reads the global pointer before the body redirects it, so `previous` holds
    // the system that was there. The static getters under test then load into `meshes`.
    EntityMeshGetterTest() : previous(g_MeshSystem) { g_MeshSystem = &meshes; }
    ~EntityMeshGetterTest() override {
        // Done while the global still points at this system, and before `meshes` is destroyed;
        // only then is the earlier system put back.
        meshes.ReleaseAllMeshes();
        g_MeshSystem = previous;
    }
    MeshSystem meshes;
    MeshSystem* previous;
};

TEST_F(EntityMeshGetterTest, EachKindLoadsWithItsTextureQualitySettings) {
    struct Case {
        Mesh* (*getter)(const Char*);
        bool textureLoad, second;
        // Indices of the texture quality settings for the diffuse, self-illumination and normal
        // textures, in that order; -1 means that none applies.
        int color, data, bump;
    };
    // Modules and asteroids share the settings 22 to 24 but differ in the order of the last two:
    // 23, 24 for modules and 24, 23 for asteroids. Stars use 25 for all three.
    const Case cases[] = {
        {&EntityMeshRenderer::GetShipMesh, true, true, 19, 20, 21},
        {&EntityMeshRenderer::GetModuleMesh, true, true, 22, 23, 24},
        {&EntityMeshRenderer::GetAsteroidMesh, true, true, 22, 24, 23},
        {&EntityMeshRenderer::GetStarMesh, true, false, 25, 25, 25},
        {&EntityMeshRenderer::GetSkyboxMesh, false, false, -1, -1, -1},
        {&EntityMeshRenderer::GetParticleMesh, true, true, -1, -1, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A file of its own each: the mesh system shares a mesh by its name.
        const std::string name = "Getter" + std::to_string(n++) + ".mesh";
        game.WriteMeshWithPoints(name, {});
        // The temporary path lives until the end of this statement, so the pointer is valid for
        // the call but not after it.
        Mesh* mesh = c.getter(game.DataPath(name).c_str());
        ASSERT_NE(mesh, nullptr);
        const MeshCreationParams& params = mesh->GetCreationParams();
        EXPECT_EQ(params.textureLoadOption, c.textureLoad);
        EXPECT_EQ(params.secondFlag, c.second);
        EXPECT_EQ(params.diffuseQualitySettingIndex, c.color);
        EXPECT_EQ(params.selfIlluminationQualitySettingIndex, c.data);
        EXPECT_EQ(params.normalQualitySettingIndex, c.bump);
        g_MeshSystem->ReleaseMesh(mesh);
    }
    // Gives one of the bare numbers in the table a name, so a shift in the settings' order shows
    // up here.
    EXPECT_EQ(std::u16string(Settings::GetKeyName(23)), u"TextureQualityForModuleData");
}

TEST_F(EntityMeshGetterTest, AShieldMeshWithTexturesIsReported) {
    game.WriteMeshWithPoints("Shield.mesh", {});
    ReportRecorder reports;
    // The report does not stop the load: the caller still gets a mesh and has to release it.
    Mesh* mesh = EntityMeshRenderer::GetShieldMesh(game.DataPath("Shield.mesh").c_str());
    ASSERT_NE(mesh, nullptr);
    // The count follows what the mesh says of itself; the next line then requires textures, so
    // together they demand exactly one report.
    EXPECT_EQ(reports.CountAsserts(u"!mesh->GetData().HasAnyTextures()"), mesh->GetData().HasAnyTextures() ? 1 : 0);
    EXPECT_TRUE(mesh->GetData().HasAnyTextures());
    g_MeshSystem->ReleaseMesh(mesh);
}


// A star and planets with their definitions, the corona data of the game, the quads recorded.
class EntityMeshBodyPassTest : public EntityMeshRendererTest {
protected:
    // A MeshEntity that also answers as a star, which lets the corona pass reach the star's
    // definition.
    class StarEntity : public MeshEntity, public IStar {
    public:
        IStar* GetIStarPtr() override { return static_cast<IStar*>(this); }
        using Entity::GetIStarPtr;
    };

    EntityMeshBodyPassTest() {
        // The corona data belongs to the game and is changed in place, so it is copied first and
        // restored in the destructor.
        saved.starInfo = corona().starInfo;
        saved.planetInfo = corona().planetInfo;
        saved.colonizePlanetInfo = corona().colonizePlanetInfo;
        // Stars and planets get different multipliers, so a pass that read the wrong one would
        // give a quad of the wrong size.
        corona().starInfo.radiusMultiplier = 3.0f;
        corona().planetInfo.radiusMultiplier = 2.0f;
        starDef.coronaStartColor = Color{0.1f, 0.2f, 0.3f, 1.0f};
        starDef.coronaEndColorDistance = 0.75f;
        planetDef.glowColor = Color{0.5f, 0.25f, 1.0f, 1.0f};
        planetDef.ringColor = Color{0.9f, 0.8f, 0.7f, 0.6f};
    }
    ~EntityMeshBodyPassTest() override {
        corona().starInfo = saved.starInfo;
        corona().planetInfo = saved.planetInfo;
        corona().colonizePlanetInfo = saved.colonizePlanetInfo;
        // Reset here because a marker test turns it on and does not turn it off itself.
        TheGame()->isSimulationStarted = false;
    }
    static CoronaSystem& corona() { return *GetCoronaSystem(); }
    StarEntity& AddStar(const Vector3& position, float meshRadius) {
        stars.push_back(std::make_unique<StarEntity>());
        StarEntity& star = *stars.back();
        star.PlaceAt(position);
        star.renderKind = MeshRenderType::Star;
        star.meshRadius = meshRadius;
        // Links the star to the fixture's definition, from which the corona colours are taken.
        star.Setup(&star, &starDef);
        candidates.push_back(&star);
        return star;
    }
    MeshEntity& AddPlanet(const Vector3& position, float meshRadius) {
        MeshEntity& planet = Add(position);
        planet.renderKind = MeshRenderType::Planet;
        planet.isPlanet = true;
        planet.meshRadius = meshRadius;
        // The planets share one definition, so changing planetDef changes the glow and ring
        // colours for all of them.
        planet.planetDefinition = &planetDef;
        return planet;
    }
    // The quads of the batches of one effect, in order.
    std::vector<Prim3D::Quad> QuadsOf(int effectID) {
        std::vector<Prim3D::Quad> quads;
        for (const auto& batch : prims.batches) {
            if (batch.pipelineEffectId != effectID) continue;
            // The helper also checks the form of every batch it takes: one rectangle each, and
            // closed. The size of the result is therefore the number of batches as well.
            EXPECT_EQ(batch.type, Primative::RECTANGLE);
            EXPECT_TRUE(batch.stopped);
            EXPECT_EQ(batch.rectangles.size(), 1u);
            for (const auto& quad : batch.rectangles) quads.push_back(quad);
        }
        return quads;
    }
    static Vector3 Centre(const Prim3D::Quad& q) {
        // The mean of the corners is the centre of a rectangle. The quads are relative to the eye,
        // so it is also the vector from the eye to the body.
        return (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).GetLength(); }

    struct {
        CoronaSystem::CoronaInfo starInfo, planetInfo;
        CoronaSystem::ColonizePlanetInfo colonizePlanetInfo;
    } saved;
    IStarDefinition starDef;
    IPlanetDefinition planetDef;
    std::vector<std::unique_ptr<StarEntity>> stars;
    PipelineEffectRecord effects;
    Prim3DRecord prims;
};

TEST_F(EntityMeshBodyPassTest, AStarGetsACameraFacingCoronaOfItsRadiusTimesTheMultiplierThenItsMesh) {
    StarEntity& star = AddStar({0.0f, 0.0f, 5000.0f}, 500.0f);
    Build();
    Renderer().RenderStars(false);

    const std::vector<Prim3D::Quad> quads = QuadsOf(PipelineEffectID::KV_StarCorona);
    ASSERT_EQ(quads.size(), 1u);
    const Prim3D::Quad& q = quads[0];
    // 2 × 500 × 3.
    EXPECT_NEAR(Distance(q.corners[0], q.corners[1]), 3000.0f, 0.01f);
    EXPECT_NEAR(Distance(q.corners[1], q.corners[2]), 3000.0f, 0.01f);
    // Centred on the star, relative to the camera; the texture's top left at the corner
    // (-0.5, 0.5) of the camera's right and up axes.
    const GalaxyCamera& camera = cameras.GetCamera(0);
    // The vector from the camera to the star, not the star's world position, is what the quad must
    // be centred on.
    const Vector3 toStar = camera.GetPosition().GetVectorTo(star.ISpatial::basis.Pos);
    EXPECT_NEAR(Distance(Centre(q), toStar), 0.0f, 0.01f);
    const Vector3 right = camera.GetBasis().Rot.GetCross();
    const Vector3 up = camera.GetBasis().Rot.GetUp();
    const Vector3 topLeft = q.corners[0] - toStar;
    // Half of the side of 3000: the first corner lies 1500 to the left and 1500 up, and that is
    // the corner with texture coordinates (0, 0).
    EXPECT_NEAR(Vector3::Dot(topLeft, right), -1500.0f, 0.01f);
    EXPECT_NEAR(Vector3::Dot(topLeft, up), 1500.0f, 0.01f);
    EXPECT_EQ(q.textureCoordinates[0].x, 0.0f);
    EXPECT_EQ(q.textureCoordinates[0].y, 0.0f);
    // Corner 2 lies opposite corner 0, so these two fix how the texture lies on the quad.
    EXPECT_EQ(q.textureCoordinates[2].x, 1.0f);
    EXPECT_EQ(q.textureCoordinates[2].y, 1.0f);
    EXPECT_EQ(q.topColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));

    // The star definition's corona colours, once per star and committed; the time and noise
    // once for the pass.
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_StarCorona, "g_CoronaStartColor"),
              (std::vector<Color>{starDef.coronaStartColor}));
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_StarCorona, "g_CoronaEndColorDistance"),
              (std::vector<float>{0.75f}));
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_StarCorona, "g_Time").size(), 1u);
    // At least one commit is required, since the colours are set for the star after the effect has
    // begun and would not reach its draw otherwise.
    EXPECT_GE(effects.Commits(PipelineEffectID::KV_StarCorona), 1);
    // The mesh: unlit, no world matrix.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Star), 1);
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_Star), 1);
    EXPECT_TRUE(effects.WasSet(PipelineEffectID::KV_Star, "g_WorldViewProjection"));
    EXPECT_TRUE(effects.WasSet(PipelineEffectID::KV_Star, "g_TextureNoise3D"));
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::KV_Star, "g_World"));
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::KV_Star, "g_Light0_Position"));
    EXPECT_TRUE(effects.AreAllEnded());
}

TEST_F(EntityMeshBodyPassTest, APlanetGetsItsGlowCoronaAndItsMeshWithCloudsAndRadius) {
    MeshEntity& planet = AddPlanet({0.0f, 0.0f, 3000.0f}, 400.0f);
    MeshEntity& meshless = AddPlanet({500.0f, 0.0f, 3000.0f}, 100.0f);
    // Still listed in Planets, so it appears in every per-planet count below and is missing only
    // from the drawings.
    meshless.drawsMesh = false;
    Build();
    Renderer().RenderPlanets(false);

    const std::vector<Prim3D::Quad> quads = QuadsOf(PipelineEffectID::KV_PlanetCorona);
    // A body without a mesh this frame still gets its corona.
    ASSERT_EQ(quads.size(), 2u);
    // 2 × 400 × 2, the mesh radius taken twice and then the planet multiplier.
    EXPECT_NEAR(Distance(quads[0].corners[0], quads[0].corners[1]), 1600.0f, 0.01f);
    EXPECT_EQ(quads[0].topColor, planetDef.glowColor);
    EXPECT_EQ(quads[0].bottomColor, planetDef.glowColor);
    EXPECT_EQ(prims.batches[0].texture, static_cast<Texture*>(corona().m_planetCoronaTexture));
    EXPECT_EQ(effects.Values(PipelineEffectID::KV_PlanetCorona, "g_World").size(), 2u);
    EXPECT_TRUE(effects.WasSet(PipelineEffectID::KV_PlanetCorona, "g_Light0_Position"));

    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Planet), 1);
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_Planet), 1);
    // Two commits against one drawing: the planet without a mesh still has its parameters set,
    // which also explains the second radius, 100, in the next check.
    EXPECT_EQ(effects.Commits(PipelineEffectID::KV_Planet), 2);
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_Planet, "g_Radius"), (std::vector<float>{400.0f, 100.0f}));
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_Planet, "g_GlowColor")[0], planetDef.glowColor);
    // A planet without a cloud layer binds no texture.
    ASSERT_EQ(planet.cloudLayerTexture, nullptr);
    // The parameter is set for both planets, even with a null texture, so a cloud layer from an
    // earlier planet cannot stay bound.
    EXPECT_EQ(effects.Values(PipelineEffectID::KV_Planet, "g_TextureDiffuse2").size(), 2u);
    EXPECT_TRUE(effects.AreAllEnded());
}

TEST_F(EntityMeshBodyPassTest, TheBloomSceneDrawsTheCoronasAgainAndTheBodiesWithTheBloomEffects) {
    AddStar({0.0f, 0.0f, 5000.0f}, 500.0f);
    AddPlanet({0.0f, 0.0f, 3000.0f}, 400.0f);
    // Within its mesh radius of the camera: neither corona nor mesh.
    AddPlanet({0.0f, 0.0f, 50.0f}, 400.0f);
    Build();
    Renderer().Render(true, false);
    EXPECT_EQ(QuadsOf(PipelineEffectID::KV_StarCorona).size(), 1u);
    EXPECT_EQ(QuadsOf(PipelineEffectID::KV_PlanetCorona).size(), 1u);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_StarBloom), 1);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_PlanetBloom), 1);
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_PlanetBloom), 1);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Star), 0);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Planet), 0);
    EXPECT_TRUE(effects.AreAllEnded());

    // The shadow map draws no body and no quad.
    prims.batches.clear();
    Renderer().Render(false, true);
    EXPECT_TRUE(prims.batches.empty());
}

TEST_F(EntityMeshBodyPassTest, ARingIsFourRadiiWideAndFacesTheCameraFromEitherSide) {
    // The eye is at height 0, so the two heights show the ring from below and from above.
    for (const float height : {400.0f, -400.0f}) {
        SCOPED_TRACE(height);
        prims.batches.clear();
        MeshEntity& planet = AddPlanet({0.0f, height, 3000.0f}, 100.0f);
        // The ring is sized by this radius, not by the mesh radius of 100: 4 × 250 = 1000, where
        // the mesh radius would give 400.
        planet.ISpatial::radius = 250.0f;
        planet.hasRings = true;
        Build();
        // Called directly on the planet, so neither the near-planet list nor the ring setting
        // plays a part here.
        Renderer().RenderPlanetRing(&planet);
        const std::vector<Prim3D::Quad> quads = QuadsOf(PipelineEffectID::Particle_Additive);
        ASSERT_EQ(quads.size(), 1u);
        const Prim3D::Quad& q = quads[0];
        EXPECT_EQ(prims.batches[0].texture, static_cast<Texture*>(Renderer().GetRingTexture()));
        EXPECT_NEAR(Distance(q.corners[0], q.corners[1]), 1000.0f, 0.01f);
        EXPECT_NEAR(Distance(q.corners[1], q.corners[2]), 1000.0f, 0.01f);
        EXPECT_EQ(q.topColor, planetDef.ringColor);
        // The front face (corners in order) looks back at the camera.
        const Vector3 normal = Vector3::Cross(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]);
        EXPECT_LT(Vector3::Dot(normal, Centre(q)), 0.0f);
        // The plane is tilted 10 degrees about the orbit body's first axis.
        const Vector3 n = normal.GetNormalized();
        // The normal flips with the side the camera is on, hence the absolute value. 0.1745329
        // radians is 10 degrees, with a cosine of about 0.985; x stays 0 because the tilt is about
        // the x axis.
        EXPECT_NEAR(std::fabs(n.y), std::cos(0.1745329f), 1e-4f);
        EXPECT_NEAR(n.x, 0.0f, 1e-4f);
        cameras.EndFrame();
        candidates.clear();
    }
}

TEST_F(EntityMeshBodyPassTest, OnlyRingedNearPlanetsGetRingsWhileTheSettingIsOn) {
    MeshEntity& ringed = AddPlanet({0.0f, 0.0f, 50.0f}, 400.0f);
    ringed.hasRings = true;
    AddPlanet({100.0f, 0.0f, 50.0f}, 400.0f);
    Build();
    // Filled by hand, and after Build() so that the build cannot replace it. The second entry is
    // the planet without rings, which must add no quad.
    Renderer().m_CachedNearPlanets = {&ringed, candidates.back()};
    // The base fixture saves two other settings but not this one, so the test restores it itself.
    // Its checks are all EXPECTs, so a failure does not skip the last line.
    const bool savedRings = g_Settings->GetBool(EntityMeshRenderer::kShowPlanetRingsSetting);
    g_Settings->SetBool(EntityMeshRenderer::kShowPlanetRingsSetting, true);
    Renderer().Render(false, false);
    EXPECT_EQ(QuadsOf(PipelineEffectID::Particle_Additive).size(), 1u);
    prims.batches.clear();
    g_Settings->SetBool(EntityMeshRenderer::kShowPlanetRingsSetting, false);
    Renderer().Render(false, false);
    EXPECT_TRUE(QuadsOf(PipelineEffectID::Particle_Additive).empty());
    g_Settings->SetBool(EntityMeshRenderer::kShowPlanetRingsSetting, savedRings);
}

TEST_F(EntityMeshBodyPassTest, ShieldsOfOwnerlessEntitiesAreWhite) {
    MeshEntity& shielded = Add({0.0f, 0.0f, 50.0f});
    shielded.shieldMesh = &shieldMesh;
    shielded.SetModifier(Bool::HasShieldMeshEffect);
    Build();
    Renderer().RenderShields();
    // One shield, one begin and one commit; the missing light and team colour below show that a
    // shield is drawn from its glow colour and strength alone.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Shield), 1);
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_Shield, "g_ShieldPercent").size(), 1u);
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_Shield, "g_GlowColor"),
              (std::vector<Color>{Color{1.0f, 1.0f, 1.0f, 1.0f}}));
    EXPECT_TRUE(effects.WasSet(PipelineEffectID::KV_Shield, "g_WorldViewProjection"));
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::KV_Shield, "g_Light0_Position"));
    EXPECT_FALSE(effects.WasSet(PipelineEffectID::KV_Shield, "g_TeamColor"));
    EXPECT_EQ(effects.Commits(PipelineEffectID::KV_Shield), 1);
    EXPECT_TRUE(effects.AreAllEnded());
    // The colour function accepts a null entity and gives the same white as for an entity without
    // an owner.
    EXPECT_EQ(EntityMeshRenderer::GetShieldColor(nullptr), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(EntityMeshBodyPassTest, TheColonisationMarkerFadesInHoldsAndFadesOut) {
    struct Case {
        float t;
        float opacity;
    };
    // Fade in 1, solid 2, fade out 1.
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {3.5f, 0.5f}, {4.0f, 0.0f}, {9.0f, -5.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(EntityMeshRenderer::GetColonizeMarkerOpacity(c.t, 1.0f, 2.0f, 1.0f), c.opacity, 1e-6f) << c.t;
    }
    // No fade-out: gone once the solid time is over.
    EXPECT_LE(EntityMeshRenderer::GetColonizeMarkerOpacity(3.01f, 1.0f, 2.0f, 0.0f), 0.0f);
}

TEST_F(EntityMeshBodyPassTest, NoMarkerBeforeTheSimulationStartsNorOverAnOwnerlessPlanet) {
    corona().colonizePlanetInfo.fadeInDuration = 1.0f;
    // A long solid time, so that a marker which has already run out is less likely to be the cause
    // of an empty result.
    corona().colonizePlanetInfo.solidDuration = 100.0f;
    corona().colonizePlanetInfo.size = 50.0f;
    MeshEntity& owned = AddPlanet({0.0f, 0.0f, 3000.0f}, 100.0f);
    owned.playerOwnerIndex = 0;
    MeshEntity& ownerless = AddPlanet({500.0f, 0.0f, 3000.0f}, 100.0f);
    // -1 stands for no owner; the planet is still in ColonizedPlanets, so the marker pass has to
    // skip it itself.
    ownerless.playerOwnerIndex = -1;
    Build();
    // Both planets are listed by now, so this call draws nothing because the simulation has not
    // started; the second call lifts that condition.
    Renderer().RenderColonizeMarkers();
    EXPECT_TRUE(QuadsOf(PipelineEffectID::Particle_NotAdditive).empty());
    TheGame()->isSimulationStarted = true;
    Renderer().RenderColonizeMarkers();
    // The ownerless planet is skipped, and the owned one's player has no badge here.
    EXPECT_TRUE(QuadsOf(PipelineEffectID::Particle_NotAdditive).empty());
}

}  // namespace
}  // namespace Zorv::Testing
