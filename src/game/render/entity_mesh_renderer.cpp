/*
 * Sorts the entities that one camera can see into lists by kind and draws each list with the
 * pipeline effect of its kind. BuildCaches fills the lists from the visibility system, Render then
 * runs the normal, bloom or shadow pass over them, and ClearCaches has to empty them before the
 * next build. The mesh passes share a pattern: begin an effect, set light, world and colour
 * parameters for an entity, commit, draw, end. The lists hold plain pointers, so the entities must
 * live until the last pass is done. Coronas, rings, markers and elevator cars are quads drawn
 * through Prim3D instead.
 */
#include "game/render/entity_mesh_renderer.h"
#include "game/render/asteroid_field.h"
#include "game/render/planet_elevators.h"

#include <algorithm>
#include <cmath>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim3d.h"
#include "engine/render/shadows.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/noise3d_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/planets/star_definition.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/galaxy/galaxy_frame.h"
#include "engine/window/brush.h"
#include "game/core/entity_mesh_options.h"
#include "game/core/game_session.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/render/corona_system.h"
#include "game/player/entity_owner_icon.h"
#include "game/render/galaxy_camera.h"
#include "game/render/post_process.h"
#include "game/render/skybox_renderer.h"
#include "game/render/visibility_system.h"
#include "game/player/hud_color.h"

namespace Zorv {

namespace {

// The colour factor of the normal scene; the bloom scene takes the post processing's factors.
constexpr float kColorMultiplier = 1.0f;
// The shadow level of a planet's asteroids and elevators: unshadowed.
constexpr float kDecorationMinShadow = 0.0f;

// The bloom scene's factor of a kind of drawing: the post processing's, 1 without one.
float BloomFactor(float PostProcessDef::*factor) {
    // The field is chosen by a pointer to member, so each pass names its own factor, such as
    // &PostProcessDef::shipColorMultiplier, and they share this one null check.
    const PostProcess* post = GetPostProcess();
    return post != nullptr ? post->GetDef().*factor : 1.0f;
}

// The corners of a camera-facing square, in units of its side along the right and up axes.
constexpr float kBillboardCorners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
// The ring's plane against its orbit body's, and its quad's side in planet radii.
constexpr float kRingTiltAngle = 0.1745329f;
// A side of 4 radii reaches 2 radii from the centre: a planet of radius 1000 gets a quad of 4000
// by 4000.
constexpr float kRingSizeFactor = 4.0f;
// Owners below this index show their badges in their display colour, the others in white.
constexpr int kNormalPlayerColourCount = 10;
// The shield pass shows the shields whole.
constexpr float kShieldPercent = 1.0f;

// Runs through the corners in the same order as kBillboardCorners, so {0, 0} lands on the corner
// at {-0.5, 0.5}. Changing one order alone would turn or mirror the picture.
const Vector2 kFullTexture[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

// Listed bodies all have a mesh.
float MeshRadius(const Entity* entity) {
    // A body without a mesh counts as radius 0, which leaves its corona quad without any size.
    const IMesh* mesh = entity->GetIMeshPtr();
    return mesh != nullptr && mesh->GetMesh() != nullptr ? mesh->GetMeshBoundingRadius() : 0.0f;
}

Texture* TurbulenceTexture() { return g_TextureSystem != nullptr ? g_TextureSystem->GetTurbulenceTexture() : nullptr; }

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Installed through SetShowEntityShieldQuery; while it is null, being selected is not enough to
// get an entity's shield drawn.
bool (*g_ShowEntityShieldQuery)() = nullptr;

// The fallback is used only when there are no settings at all, not when a setting is false.
bool SettingBool(int index, bool fallback) { return g_Settings != nullptr ? g_Settings->GetBool(index) : fallback; }

PipelineEffect* Effect(int id) {
    return g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(id) : nullptr;
}

float GameSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// An entity without a buff container has none of the modifiers, so the answer is false.
bool HasBoolModifier(const Entity* entity, int type) {
    const IBuffContainer* buffs = entity->GetIBuffContainerPtr();
    return buffs != nullptr && buffs->GetBoolModifier(type);
}

// Anything that is not a planet, or is a planet without a definition, takes the ordinary lighting
// branch of SetLightParameters.
bool IsVolcanic(const Entity* entity) {
    const IPlanet* planet = entity->GetIPlanetPtr();
    return planet != nullptr && planet->planetDefinition != nullptr && planet->planetDefinition->renderAsVolcanic;
}

// Starts the effect of a pass; null when the effect system is not up.
PipelineEffect* BeginEffect(int id) {
    // A pass that gets an effect here has to close it with EndEffect; on null the callers skip the
    // pass, so a missing effect costs the drawing but not the frame.
    PipelineEffect* effect = Effect(id);
    if (effect != nullptr) effect->Begin();
    return effect;
}

void EndEffect(PipelineEffect* effect) {
    if (effect != nullptr) effect->End();
}

}  // namespace

// The function is called again at each check, not read once here, so it has to stay callable until
// another query or null is set.
void SetShowEntityShieldQuery(bool (*query)()) { g_ShowEntityShieldQuery = query; }

namespace {
bool (*g_ShowElevatorConnectionsQuery)() = nullptr;
}  // namespace
void SetShowElevatorConnectionsQuery(bool (*query)()) { g_ShowElevatorConnectionsQuery = query; }
bool IsShowElevatorConnectionsOn() {
    // The debug menu and the installed query are alternatives: either one alone turns the
    // connection lines on.
    if (g_DebugMenu != nullptr && g_DebugMenu->GetBool(DebugMenu::ShowPlanetElevatorConnections)) return true;
    return g_ShowElevatorConnectionsQuery != nullptr && g_ShowElevatorConnectionsQuery();
}
bool IsShowEntityShieldOn() { return g_ShowEntityShieldQuery != nullptr && g_ShowEntityShieldQuery(); }

// The camera is kept as a plain pointer and may be null; the methods that need it test it first.
// Reserving room for 256 entries lets ordinary frames fill the lists without growing them, and
// larger frames still fit.
EntityMeshRenderer::EntityMeshRenderer(int cameraID, GalaxyCamera* camera) : m_CameraID(cameraID), m_pCamera(camera) {
    for (EntityList* list : {&m_CachedAsteroids, &m_CachedShips, &m_CachedStructuresBuilding, &m_CachedShipsBuilding,
                             &m_CachedShipsPhasedOut, &m_CachedPlanets, &m_CachedStars, &m_CachedShieldEntities,
                             &m_CachedColonizedPlanets, &m_CachedNearPlanets}) {
        list->reserve(256);
    }
}

// Releases nothing by itself: Shutdown has to run earlier, while the texture system still exists,
// to give the ring texture back.
EntityMeshRenderer::~EntityMeshRenderer() = default;

void EntityMeshRenderer::Startup() {
    // A second Startup without a Shutdown would take another reference to the texture over the
    // first, so it is reported and then ignored.
    ZV_ASSERT_MSG(m_ringTexture == nullptr, u"m_ringTexture == NULL");
    if (m_ringTexture != nullptr || g_TextureSystem == nullptr) return;
    FileTexture::LoadParams params;
    params.option = true;
    m_ringTexture = g_TextureSystem->FindTextureFile(u"PlanetRings", params, false);
}

void EntityMeshRenderer::Shutdown() {
    // Clearing the pointer afterwards makes a second Shutdown harmless and lets Startup run again.
    if (m_ringTexture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(m_ringTexture);
    m_ringTexture = nullptr;
}

void EntityMeshRenderer::BuildCaches(const VisibilitySystem& visibility) {
    // Ties each list to the text its check reports. A new list belongs in this table as well as in
    // the loops of the constructor and ClearCaches.
    struct Named {
        EntityList* list;
        const Char* check;
    };
    const Named lists[] = {
        {&m_CachedAsteroids, u"m_CachedAsteroids.Size() == 0"},
        {&m_CachedShips, u"m_CachedShips.Size() == 0"},
        {&m_CachedStructuresBuilding, u"m_CachedStructuresBuilding.Size() == 0"},
        {&m_CachedShipsBuilding, u"m_CachedShipsBuilding.Size() == 0"},
        {&m_CachedShipsPhasedOut, u"m_CachedShipsPhasedOut.Size() == 0"},
        {&m_CachedPlanets, u"m_CachedPlanets.Size() == 0"},
        {&m_CachedColonizedPlanets, u"m_CachedColonizedPlanets.Size() == 0"},
        {&m_CachedStars, u"m_CachedStars.Size() == 0"},
        {&m_CachedShieldEntities, u"m_CachedShieldEntities.Size() == 0"},
        {&m_CachedNearPlanets, u"m_CachedNearPlanets.Size() == 0"},
    };
    // A second build in one frame would list every entity twice: report and start afresh.
    for (const Named& named : lists) {
        ZV_ASSERT_MSG(named.list->empty(), named.check);
        named.list->clear();
    }

    // Asked once for each build, so the whole frame treats selected entities alike even if the
    // answer changes meanwhile.
    const bool showSelectedShields = IsShowEntityShieldOn();
    for (Entity* entity : visibility.m_MeshList) {
        if (entity == nullptr) continue;
        IMesh* meshPart = entity->GetIMeshPtr();
        if (meshPart == nullptr) continue;
        if (meshPart->GetMesh() == nullptr) {
            // An entity whose mesh part has no mesh gets this call and enters none of the lists,
            // so a listed entity did have a mesh when the lists were built. It comes before the
            // invisibility test and therefore also reaches invisible entities.
            meshPart->RenderWithoutMesh(m_CameraID);
            continue;
        }
        // Leaving here drops more than the mesh: an invisible entity also gets no shield, no
        // colonize marker and no step of its mesh effects.
        if (HasBoolModifier(entity, BuffEntityBoolModifierType::IsInvisible)) continue;
        // Takes planets whether owned or not, and before the exploration test below;
        // RenderColonizeMarkers picks out the owned ones later.
        if (entity->GetIPlanetPtr() != nullptr) m_CachedColonizedPlanets.push_back(entity);

        // Whether a mesh pass of the frame draws the entity's own mesh.
        bool isDrawn = false;
        switch (meshPart->GetMeshRenderKind()) {
            case MeshRenderType::None:
                break;
            case MeshRenderType::Asteroid: {
                // Without an orbit body there is no exploration state to ask for, so the entity
                // counts as explored.
                const IOrbitBody* body = entity->GetIOrbitBodyPtr();
                if (body == nullptr || body->IsExploredByLocalPlayer()) {
                    m_CachedAsteroids.push_back(entity);
                    isDrawn = true;
                }
                break;
            }
            case MeshRenderType::Ship: {
                const IBuildOverTime* construction = entity->GetIBuildOverTimePtr();
                // The order decides between three exclusive lists: being phased out wins over
                // being under construction. A structure at 0.4 that is phased out is drawn as
                // phased out, at 0.4 alone as building, and at 1.0 as an ordinary ship.
                if (IsRenderedPhasedOut(entity)) {
                    m_CachedShipsPhasedOut.push_back(entity);
                } else if (construction != nullptr && construction->GetConstructionPerc() < 1.0f) {
                    m_CachedStructuresBuilding.push_back(entity);
                } else {
                    m_CachedShips.push_back(entity);
                }
                isDrawn = true;
                const IBuildEffectHolder* holder = entity->GetIBuildEffectHolderPtr();
                // This listing comes on top of the one above: the builder is drawn in its own
                // list, while this list is for drawing the ship it is building.
                if (holder != nullptr && holder->currentBuildRequest != nullptr) m_CachedShipsBuilding.push_back(entity);
                break;
            }
            case MeshRenderType::Planet: {
                const IOrbitBody* body = entity->GetIOrbitBodyPtr();
                const ISpatial* spatial = entity->GetISpatialPtr();
                const bool isExplored = body == nullptr || body->IsExploredByLocalPlayer();
                // A planet is left out while the eye is inside its bounding radius: with a radius
                // of 5000 and the eye 4000 from the centre, neither its mesh nor its corona is
                // drawn. Without a camera no planet is listed.
                if (isExplored && spatial != nullptr && m_pCamera != nullptr &&
                    m_pCamera->GetVectorFromEye(spatial->basis.Pos).GetLength() > meshPart->GetMeshBoundingRadius()) {
                    m_CachedPlanets.push_back(entity);
                    isDrawn = true;
                }
                break;
            }
            case MeshRenderType::Star:
                m_CachedStars.push_back(entity);
                isDrawn = true;
                break;
            default:
                // A render kind that has no case here is reported and its mesh goes undrawn, so a
                // new kind needs both a list and a case.
                ZV_ASSERT_MSG(false, u"false");
                break;
        }
        // Once a frame for each mesh the frame draws: its mesh-bound effects are kept alive,
        // its engine exhausts and trails step, and it keeps the frame it was drawn in.
        if (isDrawn) {
            meshPart->UpdateMeshEffects(m_CameraID);
            meshPart->SetLastRenderedFrame(visibility.GetFrameCounter());
        }

        const IShield* shield = entity->GetIShieldPtr();
        const bool hasShieldMesh = shield != nullptr && shield->GetShieldMesh() != nullptr;
        // A buff shows the shield regardless of selection; otherwise the entity must be selected
        // while the query is on. The else keeps an entity that meets both conditions from being
        // listed, and so drawn, twice.
        if (hasShieldMesh && entity->GetIBuffContainerPtr() != nullptr &&
            HasBoolModifier(entity, BuffEntityBoolModifierType::HasShieldMeshEffect)) {
            m_CachedShieldEntities.push_back(entity);
        } else if (hasShieldMesh && showSelectedShields) {
            const IUserInterface* ui = entity->GetIUserInterfacePtr();
            if (ui != nullptr && ui->m_IsSelected) m_CachedShieldEntities.push_back(entity);
        }
    }
    // These come from a list of their own, without the visibility and exploration tests above,
    // which is why Render checks exploration again before it draws a ring.
    for (Entity* planet : visibility.m_NearPlanets) {
        ZV_ASSERT_MSG(planet != nullptr, u"pDest != NULL");
        if (planet != nullptr) m_CachedNearPlanets.push_back(planet);
    }
}

// Belongs after the last pass of the frame, since the passes read these lists and the next
// BuildCaches asserts that they are empty.
void EntityMeshRenderer::ClearCaches() {
    for (EntityList* list : {&m_CachedAsteroids, &m_CachedShips, &m_CachedStructuresBuilding, &m_CachedShipsBuilding,
                             &m_CachedShipsPhasedOut, &m_CachedPlanets, &m_CachedStars, &m_CachedShieldEntities,
                             &m_CachedColonizedPlanets, &m_CachedNearPlanets}) {
        list->clear();
    }
}

bool EntityMeshRenderer::IsRenderedPhasedOut(const Entity* entity) const {
    if (entity == nullptr) return false;
    if (entity->GetIHyperspacePtr() != nullptr) {
        // A ship that is still charging its jump looks normal; states other than None and Charging
        // draw it phased out.
        const int state = IHyperspace::GetState(entity);
        if (state != HyperspaceState::None && state != HyperspaceState::Charging) return true;
    }
    const IBuffContainer* buffs = entity->GetIBuffContainerPtr();
    if (buffs == nullptr) return false;
    if (buffs->IsPhasedOut()) return true;
    // What is left to decide is an illusion ship. It looks phased out only to a player on friendly
    // terms with its owner, while others see an ordinary ship.
    if (!buffs->GetBoolModifier(BuffEntityBoolModifierType::IsIllusionShip)) return false;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    const int owner = owned != nullptr ? owned->GetPlayerIndex() : -1;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* activeEntity = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* active = activeEntity != nullptr ? activeEntity->GetIPlayerPtr() : nullptr;
    // Without an active player nobody counts as friendly, so the illusion ship is drawn like a
    // real one.
    return active != nullptr && active->GetAlliance().IsFriendlyToPlayer(owner);
}

void EntityMeshRenderer::Render(bool isBloomPass, bool isShadowPass) {
    // The shadow pass draws only these four lists; planets, stars, phased-out ships, shields,
    // rings and markers put nothing into the shadow map from here. The bloom flag is ignored in
    // this branch.
    if (isShadowPass) {
        RenderShips(false, true);
        RenderAsteroids(false, true);
        RenderStructuresBuilding(false, true);
        RenderShipsBuilding(false, true);
        return;
    }
    RenderStars(isBloomPass);
    RenderShips(isBloomPass, false);
    RenderAsteroids(isBloomPass, false);
    RenderPlanets(isBloomPass);
    RenderStructuresBuilding(isBloomPass, false);
    RenderShipsBuilding(isBloomPass, false);
    RenderShipsPhasedOut(isBloomPass);
    // Takes no bloom flag, and neither do the rings and markers below, so they are drawn the same
    // way in the normal and the bloom pass.
    RenderShields();
    if (SettingBool(kShowPlanetRingsSetting, true)) {
        for (const Entity* planet : m_CachedNearPlanets) {
            // The list holds near planets of every sort, so the ring flag and the exploration
            // state are tested here for each one.
            const IPlanet* part = planet->GetIPlanetPtr();
            if (part == nullptr || !part->hasRings) continue;
            const IOrbitBody* body = planet->GetIOrbitBodyPtr();
            if (body == nullptr || body->IsExploredByLocalPlayer()) RenderPlanetRing(planet);
        }
    }
    RenderColonizeMarkers();
}

GalaxyBasis EntityMeshRenderer::GetDecorationBasis(const Entity* planet) const {
    const IRender* render = planet->GetIRenderPtr();
    // Asks the render part directly, where GetRenderBasis goes through the camera's visibility
    // record. Both fall back to the spatial basis, and to a default basis when that part is
    // missing too.
    if (render != nullptr) return render->GetBasisForCamera(m_CameraID);
    const ISpatial* spatial = planet->GetISpatialPtr();
    return spatial != nullptr ? spatial->basis : GalaxyBasis();
}

GalaxyBasis EntityMeshRenderer::GetRenderBasis(const Entity* entity) const {
    const IRender* render = entity->GetIRenderPtr();
    if (render != nullptr) return render->GetVisibility(m_CameraID).GetRenderBasis();
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->basis : GalaxyBasis();
}

bool EntityMeshRenderer::IsShadowMapAvailable() {
    // SetShadowMapParameters and SetEntityShadowParameters use the effect system and its shadows
    // without testing them, so they may be called only after this has returned true. A shadow
    // quality of 0 turns shadowed drawing off even when the maps are valid.
    if (g_PipelineEffectSystem == nullptr || g_Settings == nullptr) return false;
    const Shadows* shadows = g_PipelineEffectSystem->GetShadows();
    return shadows != nullptr && shadows->GetShadowTexture() != nullptr && shadows->AreMapsValid() &&
           g_Settings->GetInt(kShadowQualitySetting) != 0;
}

void EntityMeshRenderer::SetShadowMapParameters(PipelineEffect& effect) const {
    // Sets what is the same for each entity of the pass, so one call after beginning the effect is
    // enough; the transforms of an entity are left to SetEntityShadowParameters.
    const Shadows* shadows = g_PipelineEffectSystem->GetShadows();
    const DeviceTexture* map = shadows->GetShadowTexture()->GetDescription();
    effect.SetTexture(PipelineEffectParam::g_TextureShadowMap, map);
    if (m_pCamera != nullptr) effect.SetMatrix(PipelineEffectParam::g_View, m_pCamera->GetViewMatrix());
}

void EntityMeshRenderer::SetEntityShadowParameters(PipelineEffect& effect, const GalaxyBasis& basis,
                                                   bool withBiases) const {
    const Shadows* shadows = g_PipelineEffectSystem->GetShadows();
    const int splits = shadows->GetMapCount();
    for (int i = 0; i < splits; ++i) {
        // Relies on the split parameters having consecutive numbers: split 3 uses
        // g_ShadowUVTransforms0 + 3. There is room for splits 0 to 7; a later one is reported and
        // goes to g_ShadowUVTransforms instead.
        int param = PipelineEffectParam::g_ShadowUVTransforms0 + i;
        if (i > 7) {
            ZV_ASSERT_MSG(false, u"false");
            param = PipelineEffectParam::g_ShadowUVTransforms;
        }
        // The basis relative to the split's origin, into the split's map coordinates.
        Matrix44 world;
        const GalaxyPosition origin = i < static_cast<int>(shadows->GetLightPositions().Size())
                                          ? shadows->GetLightPositions()[i]
                                          : GalaxyPosition();
        // The translation is the entity's offset from the split's light position, not its absolute
        // position, because the split's own transform expects coordinates measured from there.
        world.SetRotationAndTranslation(basis.Rot, origin.GetVectorTo(basis.Pos));
        // Row vectors are used, so the entity's transform stands on the left and the map
        // coordinates on the right; swapping them would give a different matrix.
        if (i < static_cast<int>(shadows->GetUVTransforms().Size())) world = world * shadows->GetUVTransforms()[i];
        effect.SetMatrix(param, world);
    }
    // The splits share one texture laid out in columns and rows, and this is the size of the
    // whole: maps of 1024 in 2 columns and 2 rows give 2048 by 2048.
    const float size[2] = {static_cast<float>(shadows->GetMapSize() * shadows->GetColumnCount()),
                           static_cast<float>(shadows->GetMapSize() * shadows->GetRowCount())};
    effect.SetFloatArray(PipelineEffectParam::g_ShadowTextureSize, size, 2);
    // The ship pass asks for the biases and the asteroid pass does not, so a shader that reads
    // them must be drawn with withBiases set.
    if (!withBiases) return;
    // The debug menu lets both values be tuned while running; without a menu the constants 20 and
    // 0.008 apply.
    const float normalBias = g_DebugMenu != nullptr ? g_DebugMenu->GetFloat(DebugMenu::ShadowNormalBias) : 20.0f;
    const float depthBias = g_DebugMenu != nullptr ? g_DebugMenu->GetFloat(DebugMenu::ShadowDepthBias) : 0.008f;
    effect.SetFloat(PipelineEffectParam::g_ShadowNormalBias, normalBias);
    effect.SetFloat(PipelineEffectParam::g_ShadowDepthBias, depthBias);
}

void EntityMeshRenderer::SetWorldParameters(PipelineEffect& effect, const GalaxyBasis& basis) const {
    if (m_pCamera == nullptr) return;
    // Both transforms are relative to the camera, as is the light position, which
    // SetLightParameters gives as a vector from the eye. Mixing in absolute positions would put
    // light and mesh in different spaces.
    effect.SetMatrix(PipelineEffectParam::g_World, m_pCamera->GetCameraRelativeWorldTransform(basis));
    effect.SetMatrix(PipelineEffectParam::g_WorldViewProjection, m_pCamera->GetCameraRelativeTransform(basis));
}

void EntityMeshRenderer::SetLightParameters(PipelineEffect& effect, const Entity* entity, const Entity* star,
                                            const GalaxyPosition& entityPosition, bool isVolcanic) {
    // Used for an entity without a star, or whose star has no spatial part; in that case the light
    // is not raised.
    GalaxyPosition light = m_DefaultLightPosition;
    const ISpatial* starSpatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
    if (starSpatial != nullptr) {
        light = starSpatial->basis.Pos;
        // Planets are lit from the star itself. For other entities the light is raised along the
        // star's up axis by d * tan(angle): twice the distance gives twice the lift, so the light
        // stands at the same elevation however far away the entity is.
        if (entity == nullptr || entity->GetIPlanetPtr() == nullptr) {
            const float d = starSpatial->basis.Pos.GetVectorTo(entityPosition).GetLength();
            const IRender* starRender = star->GetIRenderPtr();
            const Vector3 up = starRender != nullptr ? starRender->GetBasisForCamera(m_CameraID).Rot.GetUp()
                                                     : starSpatial->basis.Rot.GetUp();
            light += up * (d * std::tan(kLightElevationAngle));
        }
    }
    const Vector3 toLight = m_pCamera != nullptr ? m_pCamera->GetVectorFromEye(light) : Vector3();
    const float position[3] = {toLight.x, toLight.y, toLight.z};
    effect.SetFloatArray(PipelineEffectParam::g_Light0_Position, position, 3);

    // The skybox provides the colours and the environment textures; without one the colours become
    // white and the textures null, so values of an earlier entity do not stay in the effect.
    const SkyboxProperties* properties = g_SkyboxRenderer.GetCurrentProperties(m_CameraID);
    float diffuseScalar = 1.0f;
    float ambientScalar = 1.0f;
    const IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
    if (planet != nullptr && planet->planetDefinition != nullptr && properties != nullptr) {
        const auto& scalars = planet->planetDefinition->skyboxScalars;
        const int i = properties->index;
        // Only indices from 1 up to the list's last entry change the scalars. With three entries,
        // index 2 takes the third one, while 0 and 3 leave both scalars at 1.
        if (i > 0 && i < static_cast<int>(scalars.size())) {
            diffuseScalar = scalars[static_cast<size_t>(i)].diffuseScalar;
            ambientScalar = scalars[static_cast<size_t>(i)].ambientScalar;
        }
    }
    // Scales the brightness only; alpha passes through unchanged.
    const auto scaled = [](const Color& c, float s) { return Color{c.r * s, c.g * s, c.b * s, c.a}; };
    if (!isVolcanic) {
        effect.SetColor(PipelineEffectParam::g_Light0_DiffuseLite,
                        scaled(properties != nullptr ? properties->diffuseLiteColor : kWhite, diffuseScalar));
        effect.SetColor(PipelineEffectParam::g_Light0_DiffuseDark,
                        scaled(properties != nullptr ? properties->diffuseDarkColor : kWhite, diffuseScalar));
        effect.SetColor(PipelineEffectParam::g_Light_AmbientLite,
                        scaled(properties != nullptr ? properties->ambientLiteColor : kWhite, ambientScalar));
        effect.SetColor(PipelineEffectParam::g_Light_AmbientDark,
                        scaled(properties != nullptr ? properties->ambientDarkColor : kWhite, ambientScalar));
    } else {
        // A volcanic body glows by itself: full light on both sides, whatever the skybox.
        effect.SetColor(PipelineEffectParam::g_Light0_DiffuseLite, scaled(kWhite, diffuseScalar));
        effect.SetColor(PipelineEffectParam::g_Light0_DiffuseDark, scaled(kWhite, diffuseScalar));
        effect.SetColor(PipelineEffectParam::g_Light_AmbientLite, scaled(kWhite, ambientScalar));
        effect.SetColor(PipelineEffectParam::g_Light_AmbientDark, scaled(kWhite, ambientScalar));
    }
    // The volcanic branch replaces only the diffuse and ambient colours, so the highlight and the
    // reflections still follow the skybox there.
    effect.SetColor(PipelineEffectParam::g_Light0_Specular, properties != nullptr ? properties->specularColor : kWhite);
    effect.SetTexture(PipelineEffectParam::g_TextureEnvironmentCube,
                      properties != nullptr ? properties->environmentMapTexture : nullptr);
    effect.SetTexture(PipelineEffectParam::g_EnvironmentIllumination,
                      properties != nullptr ? properties->environmentIlluminationMapTexture : nullptr);
}

Color EntityMeshRenderer::GetTeamColor(const Entity* entity) const {
    // Switched off, the team colour is black with alpha 0; without a HUD colour source it is
    // opaque white instead.
    if (!SettingBool(kShowMeshTeamColorSetting, true)) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    if (g_HUDColor == nullptr) return kWhite;
    return g_HUDColor->GetEntityDisplayColor(entity, 1.0f);
}

float EntityMeshRenderer::GetMinShadow(const Entity* entity) const {
    // The level rises in a straight line with distance. It does not depend on the pass, so the
    // normal and bloom passes get equal values for an entity.
    if (!SettingBool(kIsShipBrighteningEnabledSetting, true) || entity == nullptr) return 0.0f;
    const ISpatial* spatial = entity->GetISpatialPtr();
    const IRender* render = entity->GetIRenderPtr();
    const float r = spatial != nullptr ? spatial->radius : 0.0f;
    const float d = render != nullptr ? render->GetDistanceToCamera(m_CameraID) : 0.0f;
    const IRenderDefinition* def = render != nullptr ? render->GetDefinition() : nullptr;
    const float a = def != nullptr ? def->minShadow : 0.0f;
    const float b = def != nullptr ? def->maxShadow : 0.0f;
    // The distance to the surface, taking the entity as a sphere. With radius 2000, minShadow 0.2,
    // maxShadow 0.8 and kMaxShadowDistance 20000, a camera 13000 away gives x = 11000 and 0.8 +
    // 0.6 / 18000 * -9000 = 0.5.
    const float x = d - r;
    const float span = kMaxShadowDistance - r;
    // A radius of 20000 leaves no line to draw: the level is "maxShadow" everywhere.
    const float value = span != 0.0f ? b + (b - a) / span * (x - kMaxShadowDistance) : b;
    // Nearer than two radii or farther than the maximum distance the line would leave its range.
    // Sorting the bounds first keeps clamp valid when a definition has minShadow above maxShadow.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

void EntityMeshRenderer::RenderMeshPasses(PipelineEffect& effect, Mesh* mesh) {
    // Callers pass on what GetMeshForRender gave them without testing it, so an absent mesh simply
    // draws nothing.
    if (mesh == nullptr) return;
    // The caller must have begun the effect and committed its parameters; this method handles only
    // the passes within it.
    ZV_ASSERT_MSG(effect.IsStarted(), u"m_IsStarted");
    const uint32_t passes = effect.GetNumPasses();
    for (uint32_t pass = 0; pass < passes; ++pass) {
        effect.BeginPass(pass);
        mesh->Render(&effect);
        effect.EndPass();
    }
}

void EntityMeshRenderer::RenderShips(bool isBloomPass, bool isShadowPass) {
    // Shadows are received in the normal pass alone: the shadow pass is still filling the map, and
    // the bloom pass has an effect of its own. The same flag later guards the shadow parameters.
    const bool shadowed = !isShadowPass && !isBloomPass && IsShadowMapAvailable();
    // The effect system gives the mip-map debug effect for the shadowed one while that
    // debug toggle is on.
    const int id = isShadowPass  ? PipelineEffectID::ShadowOccluder
                   : isBloomPass ? PipelineEffectID::KV_ShipBloom
                   : shadowed    ? PipelineEffectID::KV_ShadowedShip
                                 : PipelineEffectID::KV_Ship;
    PipelineEffect* effect = BeginEffect(id);
    if (effect == nullptr) return;
    // The occluder effect has no use for a colour factor. It holds for the whole list, so it is
    // set once before the loop.
    if (!isShadowPass) {
        effect->SetFloat(PipelineEffectParam::colorMultiplier, isBloomPass ? BloomFactor(&PostProcessDef::shipColorMultiplier) : kColorMultiplier);
    }
    if (shadowed) SetShadowMapParameters(*effect);
    for (const Entity* entity : m_CachedShips) {
        const IRender* render = entity->GetIRenderPtr();
        const GalaxyBasis basis = GetRenderBasis(entity);
        SetLightParameters(*effect, entity, render != nullptr ? render->GetRenderStar() : nullptr, basis.Pos,
                           IsVolcanic(entity));
        SetWorldParameters(*effect, basis);
        // Writing occluders needs only the shape and place of a ship, so team colour, shadow level
        // and received shadows are left out there.
        if (!isShadowPass) {
            effect->SetColor(PipelineEffectParam::g_TeamColor, GetTeamColor(entity));
            effect->SetFloat(PipelineEffectParam::g_MinShadow, GetMinShadow(entity));
            if (shadowed) SetEntityShadowParameters(*effect, basis, true);
        }
        // The parameters of this entity have to be committed before its passes begin, or the mesh
        // could be drawn with those of the ship before it.
        effect->CommitChanges();
        const IMesh* mesh = entity->GetIMeshPtr();
        RenderMeshPasses(*effect, mesh != nullptr ? mesh->GetMeshForRender(m_CameraID) : nullptr);
    }
    EndEffect(effect);
}

void EntityMeshRenderer::RenderAsteroids(bool isBloomPass, bool isShadowPass) {
    // Follows the same steps as RenderShips, but asteroids have no team colour and receive their
    // shadows without the two bias parameters.
    const bool shadowed = !isShadowPass && !isBloomPass && IsShadowMapAvailable();
    const int id = isShadowPass  ? PipelineEffectID::ShadowOccluder
                   : isBloomPass ? PipelineEffectID::KV_AsteroidBloom
                   : shadowed    ? PipelineEffectID::KV_ShadowedAsteroid
                                 : PipelineEffectID::KV_Asteroid;
    PipelineEffect* effect = BeginEffect(id);
    if (effect == nullptr) return;
    if (!isShadowPass) {
        effect->SetFloat(PipelineEffectParam::colorMultiplier,
                         isBloomPass ? BloomFactor(&PostProcessDef::asteroidColorMultiplier) : kColorMultiplier);
    }
    if (shadowed) SetShadowMapParameters(*effect);
    for (const Entity* entity : m_CachedAsteroids) {
        const IRender* render = entity->GetIRenderPtr();
        const GalaxyBasis basis = GetRenderBasis(entity);
        SetLightParameters(*effect, entity, render != nullptr ? render->GetRenderStar() : nullptr, basis.Pos,
                           IsVolcanic(entity));
        SetWorldParameters(*effect, basis);
        effect->SetFloat(PipelineEffectParam::g_MinShadow, GetMinShadow(entity));
        if (shadowed) SetEntityShadowParameters(*effect, basis, false);
        effect->CommitChanges();
        const IMesh* mesh = entity->GetIMeshPtr();
        RenderMeshPasses(*effect, mesh != nullptr ? mesh->GetMeshForRender(m_CameraID) : nullptr);
    }
    EndEffect(effect);
}

void EntityMeshRenderer::RenderStructuresBuilding(bool isBloomPass, bool isShadowPass) {
    // There is no shadowed variant for building meshes, so they cast shadows in the shadow pass
    // but receive none. In the bloom pass they use the effect and the factor of finished ships.
    const int id = isShadowPass  ? PipelineEffectID::ShadowOccluder
                   : isBloomPass ? PipelineEffectID::KV_ShipBloom
                                 : PipelineEffectID::KV_ShipBuilding;
    PipelineEffect* effect = BeginEffect(id);
    if (effect == nullptr) return;
    if (!isShadowPass) {
        effect->SetFloat(PipelineEffectParam::colorMultiplier, isBloomPass ? BloomFactor(&PostProcessDef::shipColorMultiplier) : kColorMultiplier);
    }
    for (const Entity* entity : m_CachedStructuresBuilding) {
        const IMesh* mesh = entity->GetIMeshPtr();
        const IBuildOverTime* construction = entity->GetIBuildOverTimePtr();
        // Without a construction part the structure counts as finished, with a fraction of 1.
        const float fraction = construction != nullptr ? construction->GetConstructionPerc() : 1.0f;
        RenderBuildingMesh(*effect, fraction, isShadowPass, GetRenderBasis(entity),
                           mesh != nullptr ? mesh->GetMeshForRender(m_CameraID) : nullptr, entity);
    }
    EndEffect(effect);
}

void EntityMeshRenderer::RenderShipsBuilding(bool isBloomPass, bool isShadowPass) {
    const int id = isShadowPass  ? PipelineEffectID::ShadowOccluder
                   : isBloomPass ? PipelineEffectID::KV_ShipBloom
                                 : PipelineEffectID::KV_ShipBuilding;
    PipelineEffect* effect = BeginEffect(id);
    if (effect == nullptr) return;
    if (!isShadowPass) {
        effect->SetFloat(PipelineEffectParam::colorMultiplier, isBloomPass ? BloomFactor(&PostProcessDef::shipColorMultiplier) : kColorMultiplier);
    }
    // A ship under construction is not an entity of its own yet, so a dummy entity of its type and
    // owner is fetched to provide the mesh.
    const EntitySystem* registry = GetGameEntitySystem();
    for (const Entity* builder : m_CachedShipsBuilding) {
        const IBuildEffectHolder* holder = builder->GetIBuildEffectHolderPtr();
        const ShipRequest* request = holder != nullptr ? holder->currentBuildRequest : nullptr;
        // The request is read again here because the list stores only the builder; one that has
        // ended since the lists were built is passed over.
        if (request == nullptr) continue;
        // The first valid name wins, in the order titan, capital ship, frigate. A request with
        // none of them is reported below and skipped, and the other builders are still drawn.
        const EntityDefName* name = request->titanType.IsValid()         ? &request->titanType
                                    : request->capitalShipType.IsValid() ? &request->capitalShipType
                                    : request->frigateType.IsValid()     ? &request->frigateType
                                                                         : nullptr;
        if (name == nullptr) {
            ZV_ASSERT_MSG(false, u"false");
            continue;
        }
        const IPlayerOwned* owned = builder->GetIPlayerOwnedPtr();
        Entity* dummy = registry != nullptr ? registry->GetDummyEntity(*name, owned != nullptr ? owned->GetPlayerIndex() : -1)
                                            : nullptr;
        if (dummy == nullptr) continue;

        // The entity whose mesh carries the building point can differ from the listed builder; the
        // position comes from it, while light and team colour still come from the builder.
        const Entity* holderOwner = holder->owner != nullptr ? holder->owner : builder;
        const ISpatial* ownerSpatial = holderOwner->GetISpatialPtr();
        GalaxyBasis basis = ownerSpatial != nullptr ? ownerSpatial->basis : GetRenderBasis(builder);
        const IMesh* ownerMesh = holderOwner->GetIMeshPtr();
        const Mesh* ownerMeshData = ownerMesh != nullptr ? ownerMesh->GetMesh() : nullptr;
        // An index of -1 means that no point is chosen, and the ship then appears at the owner's
        // own position and orientation.
        if (holder->shipBuildMeshPointIndex != -1 && ownerMeshData != nullptr) {
            const Mesh::Point& point = ownerMeshData->GetData().GetPoint(holder->shipBuildMeshPointIndex);
            // The point is given in the mesh's axes and is turned into the galaxy's by the owner's
            // rotation. This has to happen before basis.Rot is replaced below, or the offset would
            // be turned by the point's orientation too.
            basis.Pos += point.Position * basis.Rot;
            Matrix33 orientation = point.Orientation * basis.Rot;
            // Multiplying rotations gathers rounding errors, so the axes are made perpendicular
            // and of unit length again.
            orientation.Orthonormalize();
            basis.Rot = orientation;
        }
        const IMesh* dummyMesh = dummy->GetIMeshPtr();
        // The mesh belongs to the dummy but the entity passed is the builder, because the dummy is
        // only a source for the mesh and not something that stands in the scene.
        RenderBuildingMesh(*effect, request->ConstructionPercentage, isShadowPass, basis,
                           dummyMesh != nullptr ? dummyMesh->GetMeshForRender(m_CameraID) : nullptr, builder);
    }
    EndEffect(effect);
}

void EntityMeshRenderer::RenderBuildingMesh(PipelineEffect& effect, float buildFraction, bool isShadowPass,
                                            const GalaxyBasis& basis, Mesh* mesh, const Entity* entity) {
    if (mesh == nullptr) return;
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    // The light is computed for the entity's own position and not for the basis of the mesh, so a
    // ship on a building point is lit as if it stood where its builder is.
    SetLightParameters(effect, entity, render != nullptr ? render->GetRenderStar() : nullptr,
                       entity != nullptr ? GetRenderBasis(entity).Pos : basis.Pos,
                       entity != nullptr && IsVolcanic(entity));
    SetWorldParameters(effect, basis);
    if (!isShadowPass) {
        // The extents are those of the mesh being drawn, which can be another than the entity's
        // own, so they are set afresh along with the fraction for each mesh.
        const Vector3& minimum = mesh->GetData().GetMinBoundingExtents();
        const Vector3& maximum = mesh->GetData().GetMaxBoundingExtents();
        const float minExtents[3] = {minimum.x, minimum.y, minimum.z};
        const float maxExtents[3] = {maximum.x, maximum.y, maximum.z};
        effect.SetFloatArray(PipelineEffectParam::g_minExtents, minExtents, 3);
        effect.SetFloatArray(PipelineEffectParam::g_maxExtents, maxExtents, 3);
        effect.SetColor(PipelineEffectParam::g_TeamColor, GetTeamColor(entity));
        effect.SetFloat(PipelineEffectParam::g_MinShadow, GetMinShadow(entity));
        effect.SetFloat(PipelineEffectParam::g_buildPercentage, buildFraction);
    }
    effect.CommitChanges();
    RenderMeshPasses(effect, mesh);
}

void EntityMeshRenderer::RenderShipsPhasedOut(bool isBloomPass) {
    // Has no shadow variant, since Render leaves this list out of the shadow pass.
    PipelineEffect* effect = BeginEffect(isBloomPass ? PipelineEffectID::KV_ShipBloom : PipelineEffectID::KV_ShipPhasedOut);
    if (effect == nullptr) return;
    effect->SetFloat(PipelineEffectParam::colorMultiplier, isBloomPass ? BloomFactor(&PostProcessDef::shipColorMultiplier) : kColorMultiplier);
    // Time and noise are the same for the whole list and are set once; the loop then sets only
    // what differs between ships.
    effect->SetFloat(PipelineEffectParam::g_Time, GameSeconds());
    effect->SetTexture(PipelineEffectParam::g_TextureNoise3D,
                       g_TextureSystem != nullptr ? g_TextureSystem->GetTurbulenceTexture() : nullptr);
    for (const Entity* entity : m_CachedShipsPhasedOut) {
        const IRender* render = entity->GetIRenderPtr();
        const GalaxyBasis basis = GetRenderBasis(entity);
        SetLightParameters(*effect, entity, render != nullptr ? render->GetRenderStar() : nullptr, basis.Pos,
                           IsVolcanic(entity));
        SetWorldParameters(*effect, basis);
        effect->SetColor(PipelineEffectParam::g_TeamColor, GetTeamColor(entity));
        effect->SetFloat(PipelineEffectParam::g_MinShadow, GetMinShadow(entity));
        effect->CommitChanges();
        const IMesh* mesh = entity->GetIMeshPtr();
        RenderMeshPasses(*effect, mesh != nullptr ? mesh->GetMeshForRender(m_CameraID) : nullptr);
    }
    EndEffect(effect);
}

void EntityMeshRenderer::RenderBillboard(const GalaxyPositionOffset& offset, int effectID, FileTexture* texture,
                                         const Vector2 textureCoordinates[4], const Color& color,
                                         const Entity* entity, float size) {
    // Opens and closes a Prim3D batch of its own, so it must not be called while another batch is
    // open.
    if (m_pCamera == nullptr || entity == nullptr || g_Prim3D == nullptr) return;
    const Matrix33& orientation = m_pCamera->GetBasis().Rot;
    const Vector3 right = orientation.GetCross();
    const Vector3 up = orientation.GetUp();
    const IRender* render = entity->GetIRenderPtr();
    // The basis below comes from the camera's visibility record, which has to be valid for this
    // frame; a stale one would leave the quad behind its entity.
    if (render != nullptr) ZV_ASSERT_MSG(render->IsRenderBasisValid(m_CameraID), u"IsRenderBasisValid()");
    const GalaxyBasis basis = GetRenderBasis(entity);
    // The offset is turned with the entity, then the point is taken relative to the camera. The
    // corners are thus already camera-relative, which is why the batch uses an identity transform.
    const Vector3 centre = m_pCamera->GetPosition().GetVectorTo(offset.GetPosition(basis.Pos, basis.Rot));

    Matrix44 identity;
    identity.SetIdentity();
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, identity, effectID, texture);
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Using the camera's own axes makes the square face it. With size 100 the first corner is
        // centre - right * 50 + up * 50.
        corners[i] = centre + right * (kBillboardCorners[i][0] * size) + up * (kBillboardCorners[i][1] * size);
    }
    g_Prim3D->AddRectangle(corners, color, color, textureCoordinates);
    g_Prim3D->StopPrimitives();
}

void EntityMeshRenderer::RenderStars(bool isBloomPass) {
    const CoronaSystem* corona = GetCoronaSystem();
    // Without a corona system the multiplier is 0, so the corona quads shrink to nothing while the
    // star meshes are still drawn.
    const float radiusMultiplier = corona != nullptr ? corona->starInfo.radiusMultiplier : 0.0f;
    FileTexture* coronaTexture = corona != nullptr ? corona->m_starCoronaTexture : nullptr;
    // The corona effect is started by each quad's batch; its parameters are set around it.
    PipelineEffect* coronaEffect = Effect(PipelineEffectID::KV_StarCorona);
    if (coronaEffect != nullptr) {
        coronaEffect->SetFloat(PipelineEffectParam::g_Time, GameSeconds());
        coronaEffect->SetTexture(PipelineEffectParam::g_TextureNoise3D, TurbulenceTexture());
        coronaEffect->SetFloat(PipelineEffectParam::colorMultiplier,
                               isBloomPass ? BloomFactor(&PostProcessDef::starCoronaColorMultiplier) : kColorMultiplier);
    }
    for (const Entity* star : m_CachedStars) {
        const IStar* part = star->GetIStarPtr();
        const IStarDefinition* def = part != nullptr ? part->GetStarDefinition() : nullptr;
        if (coronaEffect != nullptr && def != nullptr) {
            coronaEffect->SetColor(PipelineEffectParam::g_CoronaStartColor, def->coronaStartColor);
            coronaEffect->SetColor(PipelineEffectParam::g_CoronaEndColor, def->coronaEndColor);
            coronaEffect->SetFloat(PipelineEffectParam::g_CoronaStartColorDistance, def->coronaStartColorDistance);
            coronaEffect->SetFloat(PipelineEffectParam::g_CoronaEndColorDistance, def->coronaEndColorDistance);
            coronaEffect->CommitChanges();
        }
        // The side is twice the mesh radius times the multiplier: a radius of 3000 and a
        // multiplier of 1.5 give a quad of 9000.
        RenderBillboard(GalaxyPositionOffset(0, Vector3()), PipelineEffectID::KV_StarCorona, coronaTexture,
                        kFullTexture, kWhite, star, 2.0f * MeshRadius(star) * radiusMultiplier);
    }

    // The meshes follow in a second loop over the same stars, because each corona quad starts its
    // effect through its own batch and this effect stays begun for the whole list.
    PipelineEffect* effect = BeginEffect(isBloomPass ? PipelineEffectID::KV_StarBloom : PipelineEffectID::KV_Star);
    if (effect == nullptr) return;
    effect->SetFloat(PipelineEffectParam::g_Time, GameSeconds());
    effect->SetTexture(PipelineEffectParam::g_TextureNoise3D, TurbulenceTexture());
    for (const Entity* star : m_CachedStars) {
        if (m_pCamera != nullptr) {
            // A star is the source of the light and gets no light parameters; of the transforms
            // only the combined one is set, which is why SetWorldParameters is not used.
            effect->SetMatrix(PipelineEffectParam::g_WorldViewProjection,
                              m_pCamera->GetCameraRelativeTransform(GetRenderBasis(star)));
        }
        effect->CommitChanges();
        const IMesh* mesh = star->GetIMeshPtr();
        RenderMeshPasses(*effect, mesh != nullptr ? mesh->GetMeshForRender(m_CameraID) : nullptr);
    }
    EndEffect(effect);
}

void EntityMeshRenderer::RenderAsteroidField(const Entity* planet, const AsteroidField& field) {
    if (planet == nullptr) return;
    PipelineEffect* effect = BeginEffect(PipelineEffectID::KV_Asteroid);
    if (effect == nullptr) return;
    const IRender* render = planet->GetIRenderPtr();
    const GalaxyBasis planetBasis = GetDecorationBasis(planet);
    // Computed once at the planet's centre and kept for the whole field, so the asteroids of a
    // planet share one light direction.
    SetLightParameters(*effect, planet, render != nullptr ? render->GetRenderStar() : nullptr, planetBasis.Pos,
                       IsVolcanic(planet));
    for (int i = 0; i < field.GetCount(); ++i) {
        const Asteroid& asteroid = field.GetAsteroid(i);
        GalaxyBasis basis;
        basis.Pos = planetBasis.Pos;
        // The position is added without the planet's rotation, so the field does not turn with its
        // planet; GetElevatorBasis, in contrast, does turn its offset.
        basis.Pos += asteroid.position;
        ZV_ASSERT_MSG(basis.Pos.IsFinite(), u"pos.IsFinite()");
        basis.Rot = asteroid.orientation;
        basis.Rot.Orthonormalize();
        SetWorldParameters(*effect, basis);
        effect->SetFloat(PipelineEffectParam::g_MinShadow, kDecorationMinShadow);
        effect->CommitChanges();
        RenderMeshPasses(*effect, asteroid.mesh);
    }
    EndEffect(effect);
}

GalaxyBasis EntityMeshRenderer::GetElevatorBasis(const GalaxyBasis& planetBasis, const PlanetElevator& elevator) {
    // Elevators are fixed to the ground, so their place is turned together with the planet.
    const Vector3 offset = elevator.position * planetBasis.Rot;
    GalaxyBasis basis;
    basis.Pos = planetBasis.Pos;
    basis.Pos += offset;
    // Points from the elevator to the planet's centre: on an unturned planet an elevator at (0, 0,
    // 100) gets the forward axis (0, 0, -1). The length test avoids normalizing a zero vector.
    Vector3 forward = -offset;
    if (forward.GetLength() > 0.0f) forward.Normalize();
    basis.Rot.SetOrientation(forward, planetBasis.Rot.GetUp());
    basis.Rot.Orthonormalize();
    return basis;
}

void EntityMeshRenderer::AddElevatorCar(const GalaxyBasis& planetBasis, const Vector3& position,
                                        const Vector3& direction, float width, float height,
                                        const Vector2 textureCoordinates[4]) {
    // Adds to a rectangle batch that the caller has already opened, so many cars share one batch.
    // Position and direction come in the planet's axes and are turned below.
    if (m_pCamera == nullptr || g_Prim3D == nullptr) return;
    const Vector3 d = direction * planetBasis.Rot;
    const Vector3 p = position * planetBasis.Rot;
    const Vector3 centre = m_pCamera->GetPosition().GetVectorTo(planetBasis.Pos) + p;
    const Vector3 view = -m_pCamera->GetBasis().Rot.GetForward();
    // The quad keeps its long axis on the line of travel and turns about it towards the camera.
    // The cross product is not normalized, so a car narrows when seen end on: full width at 90
    // degrees to the view, half of it at 30.
    const Vector3 first = Vector3::Cross(d, view);
    const Vector3 halfFirst = first * (0.5f * width);
    const Vector3 halfSecond = d * (0.5f * height);
    const Vector3 corners[4] = {centre - halfFirst + halfSecond, centre + halfFirst + halfSecond,
                                centre + halfFirst - halfSecond, centre - halfFirst - halfSecond};
    g_Prim3D->AddRectangle(corners, kWhite, kWhite, textureCoordinates);
}

void EntityMeshRenderer::RenderPlanetElevators(const Entity* planet, const PlanetElevators& elevators) {
    if (planet == nullptr) return;
    const IRender* render = planet->GetIRenderPtr();
    const GalaxyBasis planetBasis = GetDecorationBasis(planet);
    // Without the ship effect only the stations are left out; the cars and debug lines below do
    // not depend on it.
    if (PipelineEffect* effect = BeginEffect(PipelineEffectID::KV_Ship)) {
        SetLightParameters(*effect, planet, render != nullptr ? render->GetRenderStar() : nullptr, planetBasis.Pos,
                           IsVolcanic(planet));
        effect->SetFloat(PipelineEffectParam::g_MinShadow, kDecorationMinShadow);
        for (int i = 0; i < elevators.GetCount(); ++i) {
            const PlanetElevator& elevator = elevators.GetElevator(i);
            SetWorldParameters(*effect, GetElevatorBasis(planetBasis, elevator));
            effect->CommitChanges();
            RenderMeshPasses(*effect, elevators.GetMesh(elevator.type));
        }
        EndEffect(effect);
    }
    const PlanetElevatorsDef* def = GetPlanetElevatorsDef();
    // At least one frame is required, because the frame counter below is taken modulo the number
    // of frames.
    if (def != nullptr && g_Prim3D != nullptr && def->carAnimation.GetFrameTextureCoords().Size() > 0) {
        const auto& frames = def->carAnimation.GetFrameTextureCoords();
        g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Particle_NotAdditive,
                                  def->carAnimation.GetTexture());
        int k = 0;
        for (int i = 0; i < elevators.GetCount(); ++i) {
            const PlanetElevator& from = elevators.GetElevator(i);
            for (int j = 0; j < from.connections.Size(); ++j) {
                const int linked = from.connections[j];
                // A connection is an index into the same set of elevators; one that points outside
                // it is skipped rather than read.
                if (linked < 0 || linked >= elevators.GetCount()) continue;
                const PlanetElevator& to = elevators.GetElevator(linked);
                Vector3 dir = to.position - from.position;
                // Two elevators closer than 0.01 have no usable direction, so a zero vector is
                // passed on instead of normalizing a tiny one.
                dir = dir.GetLength() > 0.01f ? dir.GetNormalized() : Vector3(0.0f, 0.0f, 0.0f);
                // The position is measured from the planet's centre, so normalized it points away
                // from the ground at the first elevator. Crossed with the direction of travel it
                // gives the sideways axis.
                Vector3 up = from.position;
                up = up.GetLength() > 0.01f ? up.GetNormalized() : Vector3(0.0f, 0.0f, 0.0f);
                const Vector3 side = Vector3::Cross(dir, up);
                for (int c = 0; c < def->numCars; ++c) {
                    // The counter runs on across all connections and also advances for a car that
                    // is not drawn, so neighbouring cars show different frames: with three frames
                    // the cars take 0, 1, 2, 0, 1. It restarts at 0 on each call.
                    const int frame = k;
                    k = (k + 1) % frames.Size();
                    Vector3 carDirection, carPosition;
                    // Works in the planet's axes, with the numbers of the elevator, connection and
                    // car; on false the car is left out of this frame.
                    if (def->GetCarPosition(carDirection, carPosition, dir, side, from.id, j, c, from.position,
                                            to.position)) {
                        AddElevatorCar(planetBasis, carPosition, carDirection, def->carWidth, def->carHeight,
                                       frames[frame].corners);
                    }
                }
            }
        }
        g_Prim3D->StopPrimitives();
    }
    // These lines need the camera because their end points are made relative to it, to fit the
    // identity transform of the batch.
    if (IsShowElevatorConnectionsOn() && g_Prim3D != nullptr && m_pCamera != nullptr) {
        g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), PipelineEffectID::Prim3D_Primative, nullptr);
        for (int i = 0; i < elevators.GetCount(); ++i) {
            const PlanetElevator& from = elevators.GetElevator(i);
            const Vector3 a = m_pCamera->GetPosition().GetVectorTo(GetElevatorBasis(planetBasis, from).Pos);
            for (int j = 0; j < from.connections.Size(); ++j) {
                const int linked = from.connections[j];
                if (linked < 0 || linked >= elevators.GetCount()) continue;
                const Vector3 b = m_pCamera->GetPosition().GetVectorTo(
                    GetElevatorBasis(planetBasis, elevators.GetElevator(linked)).Pos);
                g_Prim3D->AddLine(a, b, kWhite, kWhite);
            }
        }
        g_Prim3D->StopPrimitives();
    }
}

void EntityMeshRenderer::RenderPlanets(bool isBloomPass) {
    const CoronaSystem* corona = GetCoronaSystem();
    const float radiusMultiplier = corona != nullptr ? corona->planetInfo.radiusMultiplier : 0.0f;
    FileTexture* coronaTexture = corona != nullptr ? corona->m_planetCoronaTexture : nullptr;
    PipelineEffect* coronaEffect = Effect(PipelineEffectID::KV_PlanetCorona);
    // Coronas are drawn in a loop of their own before the meshes, as for the stars, since each
    // quad opens a separate batch with the corona effect.
    for (const Entity* planet : m_CachedPlanets) {
        const IRender* render = planet->GetIRenderPtr();
        const GalaxyBasis basis = GetRenderBasis(planet);
        const Entity* star = render != nullptr ? render->GetRenderStar() : nullptr;
        if (coronaEffect != nullptr) {
            if (m_pCamera != nullptr) {
                coronaEffect->SetMatrix(PipelineEffectParam::g_World, m_pCamera->GetCameraRelativeWorldTransform(basis));
            }
            // The batch in RenderBillboard begins this effect itself, so the light, the factor and
            // the commit have to be done before that call.
            SetLightParameters(*coronaEffect, planet, star, basis.Pos, IsVolcanic(planet));
            coronaEffect->SetFloat(PipelineEffectParam::colorMultiplier,
                                   isBloomPass ? BloomFactor(&PostProcessDef::planetCoronaColorMultiplier) : kColorMultiplier);
            coronaEffect->CommitChanges();
        }
        const IPlanet* part = planet->GetIPlanetPtr();
        const IPlanetDefinition* def = part != nullptr ? part->planetDefinition : nullptr;
        // Without a definition the glow is a default Color; without a corona system the multiplier
        // is 0 and the quad has no size.
        RenderBillboard(GalaxyPositionOffset(0, Vector3()), PipelineEffectID::KV_PlanetCorona, coronaTexture,
                        kFullTexture, def != nullptr ? def->glowColor : Color{}, planet,
                        2.0f * MeshRadius(planet) * radiusMultiplier);
    }

    PipelineEffect* effect = BeginEffect(isBloomPass ? PipelineEffectID::KV_PlanetBloom : PipelineEffectID::KV_Planet);
    if (effect == nullptr) return;
    effect->SetFloat(PipelineEffectParam::g_Time, GameSeconds());
    effect->SetTexture(PipelineEffectParam::g_TextureNoise3D, TurbulenceTexture());
    for (const Entity* planet : m_CachedPlanets) {
        const IRender* render = planet->GetIRenderPtr();
        const GalaxyBasis basis = GetRenderBasis(planet);
        SetLightParameters(*effect, planet, render != nullptr ? render->GetRenderStar() : nullptr, basis.Pos,
                           IsVolcanic(planet));
        SetWorldParameters(*effect, basis);
        const IPlanet* part = planet->GetIPlanetPtr();
        const IPlanetDefinition* def = part != nullptr ? part->planetDefinition : nullptr;
        effect->SetColor(PipelineEffectParam::g_GlowColor, def != nullptr ? def->glowColor : Color{});
        effect->SetColor(PipelineEffectParam::g_CloudColor, part != nullptr ? part->GetCloudColor() : Color{});
        // Set for each planet even when null, so a planet without a cloud layer does not keep the
        // texture of the one drawn before.
        effect->SetTexture(PipelineEffectParam::g_TextureDiffuse2, part != nullptr ? part->cloudLayerTexture : nullptr);
        // The radius comes from the mesh's bounding radius, the same measure that sizes the corona
        // quad, so both refer to the same surface.
        effect->SetFloat(PipelineEffectParam::g_Radius, MeshRadius(planet));
        effect->CommitChanges();
        const IMesh* mesh = planet->GetIMeshPtr();
        RenderMeshPasses(*effect, mesh != nullptr ? mesh->GetMeshForRender(m_CameraID) : nullptr);
    }
    EndEffect(effect);
}

Color EntityMeshRenderer::GetShieldColor(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    const int owner = owned != nullptr ? owned->GetPlayerIndex() : -1;
    // An index of -1 stands for no owner. The later steps end in white as well when the player or
    // its definition cannot be found.
    if (owner == -1) return kWhite;
    const Galaxy* galaxy = entity->GetGalaxy();
    // An entity inside a galaxy uses that galaxy's players; the game's own player system is asked
    // only when the entity has no galaxy.
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem()
                                  : g_Game != nullptr ? g_Game->GetPlayerSystem()
                                                      : nullptr;
    const Entity* player = players != nullptr ? players->GetPlayer(owner) : nullptr;
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const IPlayerDef* def = part != nullptr ? part->GetPlayerDef() : nullptr;
    return def != nullptr ? def->shieldData.shieldColor : kWhite;
}

void EntityMeshRenderer::RenderShields() {
    PipelineEffect* effect = BeginEffect(PipelineEffectID::KV_Shield);
    if (effect == nullptr) return;
    effect->SetFloat(PipelineEffectParam::g_ShieldPercent, kShieldPercent);
    // The environment map is the only thing the shields take from the skybox; no light parameters
    // are set in this pass, so it is enough to fetch it once.
    const SkyboxProperties* properties = g_SkyboxRenderer.GetCurrentProperties(m_CameraID);
    effect->SetTexture(PipelineEffectParam::g_TextureEnvironmentCube,
                       properties != nullptr ? properties->environmentMapTexture : nullptr);
    for (const Entity* entity : m_CachedShieldEntities) {
        const IShield* shield = entity->GetIShieldPtr();
        Mesh* shieldMesh = shield != nullptr ? shield->GetShieldMesh() : nullptr;
        // BuildCaches lists only entities with a shield mesh, so one missing here was lost between
        // the build and this pass; it is reported and passed over.
        ZV_ASSERT_MSG(shieldMesh != nullptr, u"pShieldMesh != NULL");
        if (shieldMesh == nullptr) continue;
        SetWorldParameters(*effect, GetRenderBasis(entity));
        effect->SetColor(PipelineEffectParam::g_GlowColor, GetShieldColor(entity));
        effect->CommitChanges();
        RenderMeshPasses(*effect, shieldMesh);
    }
    EndEffect(effect);
}

void EntityMeshRenderer::RenderPlanetRing(const Entity* planet) {
    // Tested before the batch is opened, so an early return cannot leave one unfinished.
    if (planet == nullptr || m_pCamera == nullptr || g_Prim3D == nullptr) return;
    Matrix44 identity;
    identity.SetIdentity();
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, identity, PipelineEffectID::Particle_Additive, m_ringTexture);

    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    Matrix33 bodyOrientation;
    bodyOrientation.SetIdentity();
    // The ring takes its plane from initialRot and not from the planet's current render basis, so
    // a change of that basis moves the ring but does not tilt it.
    if (body != nullptr) bodyOrientation = body->initialRot;
    Vector3 axis = bodyOrientation.GetCross();
    axis.Normalize();
    Matrix33 tilt;
    tilt.SetRotationAxisAngle(axis, kRingTiltAngle);
    // The tilt, 0.1745329 radians or 10 degrees, turns about the body's own cross axis, which
    // leaves that axis in place and tips the other two.
    Matrix33 ring = bodyOrientation * tilt;
    ring.Orthonormalize();

    const GalaxyBasis basis = GetRenderBasis(planet);
    const Vector3 centre = m_pCamera->GetPosition().GetVectorTo(basis.Pos);
    Vector3 view = centre;
    view.Normalize();
    // Positive when the camera is on the side the ring's up axis points to. From above, the view
    // vector runs against that axis, the dot product is negative, and the minus sign makes the
    // result positive.
    const float side = -Vector3::Dot(view, ring.GetUp());
    Vector3 first = ring.GetCross();
    const Vector3 second = ring.GetForward();
    // Seen from below, one axis is reversed, which reverses the winding of the corners so that the
    // quad has the same winding towards the viewer from either side.
    if (side < 0.0f) first = -first;

    const ISpatial* spatial = planet->GetISpatialPtr();
    // Sized by the spatial radius and not by the mesh radius that the corona uses; without a
    // spatial part the ring has no size.
    const float size = kRingSizeFactor * (spatial != nullptr ? spatial->radius : 0.0f);
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = centre + first * (kBillboardCorners[i][0] * size) + second * (kBillboardCorners[i][1] * size);
    }
    const IPlanet* part = planet->GetIPlanetPtr();
    const IPlanetDefinition* def = part != nullptr ? part->planetDefinition : nullptr;
    const Color color = def != nullptr ? def->ringColor : Color{};
    g_Prim3D->AddRectangle(corners, color, color, kFullTexture);
    g_Prim3D->StopPrimitives();
}

float EntityMeshRenderer::GetColonizeMarkerOpacity(float t, float fadeIn, float solid, float fadeOut) {
    // With fade-in 1, solid 3 and fade-out 2, a time of 0.5 gives 0.5, 2 gives 1 and 5 gives (6 -
    // 5) / 2 = 0.5. A fade-in of 0 does not lead to a division by zero, because no time from 0 on
    // is below it.
    if (t < fadeIn) return t / fadeIn;
    if (t <= fadeIn + solid) return 1.0f;
    // A fade-out of 0 ends the marker at once.
    if (fadeOut <= 0.0f) return 0.0f;
    // Not clamped: past the end the result is negative, at time 7 in that example -0.5, and the
    // caller has to treat it as invisible.
    return (fadeIn + solid + fadeOut - t) / fadeOut;
}

void EntityMeshRenderer::RenderColonizeMarkers() {
    // Before the simulation has started there are no markers, even for planets that already have
    // an owner.
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    const CoronaSystem* corona = GetCoronaSystem();
    if (corona == nullptr) return;
    const CoronaSystem::ColonizePlanetInfo& info = corona->colonizePlanetInfo;
    for (const Entity* planet : m_CachedColonizedPlanets) {
        const IPlayerOwned* owned = planet->GetIPlayerOwnedPtr();
        // The list holds planets without an owner too, and those have no badge to show.
        if (owned == nullptr || owned->GetPlayerIndex() == -1) continue;
        const IPlanet* part = planet->GetIPlanetPtr();
        if (part == nullptr) continue;
        const float a = GetColonizeMarkerOpacity(part->colonizedRealTimeTimer.GetElapsedTime(), info.fadeInDuration,
                                                 info.solidDuration, info.fadeOutDuration);
        // Drops the negative values after the fade-out; written this way round, the test also
        // rejects a value that is not a number.
        if (!(a > 0.0f)) continue;
        Brush* badge = nullptr;
        Color color = kWhite;
        // Fills in badge and color and receives the opacity, so both locals are outputs; a planet
        // without a badge is skipped.
        if (!GetEntityOwnerIcon(badge, color, planet, OwnerIconType::Picture, a) || badge == nullptr) continue;
        // The badge of an owner past the ten normal players comes in plain white; it fades too.
        if (owned->GetPlayerOwnerIndexKnownToActivePlayer() >= kNormalPlayerColourCount) color.a = a;

        Vector3 offset;
        const IBuffContainer* buffs = planet->GetIBuffContainerPtr();
        const Mesh::Point* above =
            buffs != nullptr ? buffs->GetFirstAttachPoint(BuffEffectAttachInfo(BuffEffectAttachType::Above)) : nullptr;
        // Without a buff container or a point above the planet the offset stays zero and the badge
        // sits at the planet's centre.
        if (above != nullptr) offset = above->Position;
        const float length = offset.GetLength();
        // Moves the point farther out along its own direction: an offset of (0, 300, 0) with a
        // distance of 50 grows by 50 / 300 of itself to (0, 350, 0). A zero offset has no
        // direction and stays as it is.
        if (length > 0.0f) offset += offset * (info.distanceOffset / length);

        const Brush::StateInfo& state = badge->states[0];
        const TextureQuad& quad = state.textureQuads[0];
        // The quad's corners have to follow the order of kBillboardCorners, because
        // RenderBillboard pairs coordinates and corners by index.
        const Vector2 coordinates[4] = {
            {quad.u[0], quad.v[0]}, {quad.u[1], quad.v[1]}, {quad.u[2], quad.v[2]}, {quad.u[3], quad.v[3]}};
        // The size is taken as it stands and is not scaled by the planet's radius, so badges are
        // equally large on small and large planets.
        RenderBillboard(GalaxyPositionOffset(0, offset), PipelineEffectID::Particle_NotAdditive, state.texture,
                        coordinates, color, planet, info.size);
    }
}

// This getter and the ones below differ only in the kind they pass to GetEntityMesh, so use the
// one that fits what the mesh is for. A new kind needs its own value of EntityMeshKind.
Mesh* EntityMeshRenderer::GetShipMesh(const Char* meshName) { return GetEntityMesh(meshName, EntityMeshKind::Ship); }

Mesh* EntityMeshRenderer::GetModuleMesh(const Char* meshName) {
    return GetEntityMesh(meshName, EntityMeshKind::Module);
}

Mesh* EntityMeshRenderer::GetAsteroidMesh(const Char* meshName) {
    return GetEntityMesh(meshName, EntityMeshKind::Asteroid);
}

Mesh* EntityMeshRenderer::GetStarMesh(const Char* meshName) { return GetEntityMesh(meshName, EntityMeshKind::Star); }

Mesh* EntityMeshRenderer::GetShieldMesh(const Char* meshName) {
    return GetEntityMesh(meshName, EntityMeshKind::Shield);
}

Mesh* EntityMeshRenderer::GetSkyboxMesh(const Char* meshName) {
    return GetEntityMesh(meshName, EntityMeshKind::Skybox);
}

Mesh* EntityMeshRenderer::GetParticleMesh(const Char* meshName) {
    return GetEntityMesh(meshName, EntityMeshKind::Particle);
}

}  // namespace Zorv
