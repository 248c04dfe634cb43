/*
 * Picks a star's skybox and works out what is drawn once the camera is too far away for the
 * system's meshes. Setup chooses before it loads: ChooseSkybox writes just the two names, and
 * LoadSkybox turns them into a held mesh and a properties pointer. The far view rests on the
 * star's measured camera distance, compared with one mesh range, and on
 * GetPseudoCameraSpaceOffset, which places the clouds, the star's icon and the planets' icons
 * alike. Random stream 0 belongs to the simulation, so the number and order of its draws matter;
 * stream 1 serves choices outside it.
 */
#include "game/entity/interfaces/planets/star.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/texture_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/planets/star_definition.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/planets/planet.h"
#include "game/render/far_star_system.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/render_scene.h"
#include "game/render/skybox_renderer.h"

namespace Zorv {

namespace {

constexpr int kUseColoredSkyboxSetting = 103;
constexpr int kUseDeepSpaceSkyboxSetting = 104;

// A skybox setting; without a settings object its default (on).
bool IsSkyboxSettingOn(int setting) { return g_Settings == nullptr || g_Settings->GetBool(setting); }

// A fixed-size list of names to draw from. It stores bare pointers into the definition's strings,
// so it must not outlive the definition's lists or a change to them; ChooseSkybox keeps it as a
// local.
class SkyboxCandidates {
public:
    void Add(const ColoredSkyboxInfo& info) {
        // The 40 places hold two lists of 10 entries, each added twice. An entry past that trips
        // the assert and is dropped, not written beyond the array.
        ZV_ASSERT_MSG(count < IStar::kMaxSkyboxCandidates, u"m_CurrentSize < MAX_SIZE");
        if (count < IStar::kMaxSkyboxCandidates) names[count++] = info.meshName.CStr();
    }
    void AddList(const std::vector<ColoredSkyboxInfo>& list, bool onlyPreferred) {
        for (const ColoredSkyboxInfo& info : list) {
            if (!onlyPreferred || info.shouldPrefer) Add(info);
        }
    }
    int Count() const { return count; }
    const Char* operator[](int i) const { return names[i]; }

private:
    const Char* names[IStar::kMaxSkyboxCandidates] = {};
    int count = 0;
};

// Far icons and clouds are additive textured squares.
constexpr int kFarIconPipelineEffect = PipelineEffectID::Particle_Additive;

GalaxyBasis SpatialBasisOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis : GalaxyBasis();
}

}  // namespace

IStar::~IStar() {
    if (iconTexture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(iconTexture);
    iconTexture = nullptr;
    ReleaseSkybox();
}

void IStar::Setup(Entity* starEntity, const IStarDefinition* definition) {
    star = starEntity;
    def = definition;
    // The skybox comes from stream 1 here, so setting up a star does not advance the simulation
    // stream.
    ChooseSkybox(false);
    LoadSkybox();
    // An icon already held is kept, so a second Setup does not take another texture.
    if (def != nullptr && def->iconTextureName.CStr()[0] != 0 && g_TextureSystem != nullptr && iconTexture == nullptr) {
        iconTexture = g_TextureSystem->FindTextureFile(def->iconTextureName.CStr(), FileTexture::LoadParams(),
                                                       g_TextureSystem->IsOffline());
    }
}

void IStar::ChooseSkybox(bool useSimulationStream) {
    ChooseSkybox(def, useSimulationStream, GameSession::PreferNewAssets());
}

// The mesh goes back to the mesh system, while the properties pointer is just dropped, as nothing
// is released for it. Nulling both makes a repeated call harmless.
void IStar::ReleaseSkybox() {
    if (skyboxMesh != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(skyboxMesh);
    skyboxMesh = nullptr;
    skyboxProperties = nullptr;
}

void IStar::LoadSkybox() {
    ReleaseSkybox();
    if (skyboxMeshName.CStr()[0] != 0 && g_MeshSystem != nullptr) {
        skyboxMesh = g_MeshSystem->GetMesh(skyboxMeshName.CStr(), MeshCreationParams());
    }
    if (skyboxMeshNameForProperties.CStr()[0] != 0) {
        skyboxProperties = g_SkyboxRenderer.FindProperties(skyboxMeshNameForProperties.CStr());
    }
}

// With new assets preferred, three colored entries, one of them preferred, and two plain
// deep-space entries fill 1 + 3 + 2 = 6 places, so an even draw picks the preferred name 2 times
// in 6. The held mesh stays as it was until LoadSkybox runs.
void IStar::ChooseSkybox(const IStarDefinition* def, bool useSimulationStream, bool preferNewAssets) {
    const bool useColored = IsSkyboxSettingOn(kUseColoredSkyboxSetting);
    const bool useDeepSpace = IsSkyboxSettingOn(kUseDeepSpaceSkyboxSetting);
    SkyboxCandidates candidates;
    if (def != nullptr) {
        if (preferNewAssets) {
            if (useColored) candidates.AddList(def->coloredSkyboxMeshInfos, true);
            if (useDeepSpace) candidates.AddList(def->deepSpaceSkyboxMeshInfos, true);
        }
        if (useColored) candidates.AddList(def->coloredSkyboxMeshInfos, false);
        if (useDeepSpace) candidates.AddList(def->deepSpaceSkyboxMeshInfos, false);
    }
    RandomStream* stream = g_Core != nullptr ? &g_Core->GetRandomStream(useSimulationStream ? 0 : 1) : nullptr;
    if (candidates.Count() > 0) {
        const int chosen = stream != nullptr ? stream->GetRandomIndex(candidates.Count()) : 0;
        skyboxMeshName = candidates[std::clamp(chosen, 0, candidates.Count() - 1)];
        skyboxMeshNameForProperties = skyboxMeshName.CStr();
        return;
    }
    // The result is dropped on purpose: the call matters for advancing the stream, and removing it
    // would shift the simulation draws that follow.
    if (useSimulationStream && stream != nullptr) stream->GetRandomFloat();
    skyboxMeshName = u"";
    // A non-empty deep-space list gets here only when its setting is off. Its first entry still
    // names the properties, so the far-star clouds can have textures although no skybox mesh is
    // shown.
    skyboxMeshNameForProperties =
        def != nullptr && !def->deepSpaceSkyboxMeshInfos.empty() ? def->deepSpaceSkyboxMeshInfos.front().meshName.CStr()
                                                                 : u"";
}

float IStar::GetFarIconAlphaAtRatio(float ratio, float fadeInBegin, float fadeInEnd) {
    // Written as a negation so that a NaN bound also takes the step branch, and the division below
    // gets a positive span. In the normal case, begin 1.0, end 1.5 and ratio 1.2 give 0.2 / 0.5 =
    // 0.4.
    if (!(fadeInEnd > fadeInBegin)) return ratio >= fadeInBegin ? 1.0f : 0.0f;
    return std::clamp((ratio - fadeInBegin) / (fadeInEnd - fadeInBegin), 0.0f, 1.0f);
}

// The -1 of a star whose planets are not placed yet loses to the 1500000 floor, so the mesh range
// is at least 15000000.
float IStar::GetFarRadius() const { return std::max(1500000.0f, planetExtentsRadius); }

// Although const, a call with a valid distance updates the camera's band in meshRange, so the
// answer depends on earlier calls too. Without a valid distance the band is left as it was.
bool IStar::IsBeyondMeshRange(int camera) const {
    const IRender* render = star != nullptr ? star->GetIRenderPtr() : nullptr;
    if (render == nullptr || !render->IsDistanceToCameraValid(camera)) return false;
    const bool isNear = meshRange.UpdateIsMeshShown(camera, render->GetDistanceToCamera(camera), 10.0f * GetFarRadius());
    return !isNear;
}

float IStar::GetFarIconAlpha(int camera) const {
    const IRender* render = star != nullptr ? star->GetIRenderPtr() : nullptr;
    const float range = 10.0f * GetFarRadius();
    if (render == nullptr || !render->IsDistanceToCameraValid(camera) || !(range > 0.0f)) return 0.0f;
    return GetFarIconAlphaAtRatio(render->GetDistanceToCamera(camera) / range,
                                  g_MainViewOverlaySystemDef.farStarCloudFadeInBeginPerc,
                                  g_MainViewOverlaySystemDef.farStarCloudFadeInEndPerc);
}

// Treats the viewer as standing R × m from the star on the line to the real camera. With R 1500000
// and m 2, the star itself comes out as a vector of length 3000000 pointing away from the camera,
// however far the camera really is, so its icon does not shrink as the camera recedes. The result
// is relative to the viewer and is not a galaxy position.
Vector3 IStar::GetPseudoCameraSpaceOffset(int camera, const GalaxyPosition& position, float multiplier) const {
    const GalaxyPosition starPosition = SpatialBasisOf(star).Pos;
    const GalaxyPosition cameraPosition =
        g_RenderScene != nullptr ? g_RenderScene->GetCameraBasis(camera).Pos : starPosition;
    Vector3 towardsCamera = starPosition.GetVectorTo(cameraPosition);
    towardsCamera.Normalize();
    const GalaxyPosition anchor(starPosition, towardsCamera * (GetFarRadius() * multiplier));
    return anchor.GetVectorTo(position);
}

const FarStarSystem* IStar::GetFarStarSystem() { return g_Game != nullptr ? &g_Game->GetFarStarSystem() : nullptr; }

void IStar::RenderFarStarIconClouds(int camera) {
    const IRender* render = star != nullptr ? star->GetIRenderPtr() : nullptr;
    ZV_ASSERT_MSG(render != nullptr && render->GetVisibility(camera).IsScreenSpaceInfoValid(),
                  u"IsScreenSpaceInfoValid()");
    const float alpha = GetFarIconAlpha(camera);
    const FarStarSystem* farStars = GetFarStarSystem();
    if (skyboxProperties == nullptr || farStars == nullptr || g_Prim3D == nullptr) return;
    const Matrix33 orientation = SpatialBasisOf(star).Rot;
    for (int c = 0; c < FarStarSystem::kNumPointSets; ++c) {
        g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), kFarIconPipelineEffect,
                                  skyboxProperties->farStarIconCloudTextures[c]);
        const FarStarSystem::FarStarPointVector& points = farStars->pointSets[c];
        for (int i = 0; i < points.Size(); ++i) {
            DrawFarIcon(camera, points[i].direction * orientation, points[i].width,
                        farStars->archiveInfo.starPseudoCameraSpaceMultiplier, alpha);
        }
        g_Prim3D->StopPrimitives();
    }
}

// Needs an open RECTANGLE batch, which RenderFarStarIconClouds and RenderFarStarIcon start before
// the call and stop after it; the batch also sets the texture.
void IStar::DrawFarIcon(int camera, const Vector3& offset, float width, float multiplier, float alpha) {
    if (g_Prim3D == nullptr) return;
    const Vector3 center = GetPseudoCameraSpaceOffset(camera, GalaxyPosition(SpatialBasisOf(star).Pos, offset),
                                                      multiplier);
    const Matrix33 cameraAxes = g_RenderScene != nullptr ? g_RenderScene->GetCameraBasis(camera).Rot
                                                         : Matrix33::Identity();
    Billboard::Basis axes;
    axes.right = cameraAxes.GetRow(0);
    axes.up = cameraAxes.GetRow(1);
    Vector3 corners[4];
    Billboard::MakeCorners(corners, Billboard::GetAnchorOffsets(Billboard::Centre), axes, width, width);
    Color colour;
    colour.SetNamedColor(135);
    colour.a *= alpha;
    Billboard::Draw(center, corners, colour);
}

void IStar::RenderFarStarIcon(int camera) {
    const FarStarSystem* farStars = GetFarStarSystem();
    if (farStars == nullptr || g_Prim3D == nullptr) return;
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), kFarIconPipelineEffect, iconTexture);
    // The alpha is fixed at 1: unlike the clouds and the planets' icons, the star's own icon does
    // not fade with distance.
    DrawFarIcon(camera, Vector3(0.0f, 0.0f, 0.0f), farStars->archiveInfo.starIconWidth,
                farStars->archiveInfo.starPseudoCameraSpaceMultiplier, 1.0f);
    g_Prim3D->StopPrimitives();
}

// Uses the same position and multiplier as RenderFarStarIcon, so the point falls on the drawn
// icon; a change to one has to be made in the other.
bool IStar::GetFarIconScreenPoint(int camera, Point& screenPoint) const {
    const FarStarSystem* farStars = GetFarStarSystem();
    if (farStars == nullptr || g_RenderScene == nullptr) return false;
    const Vector3 p = GetPseudoCameraSpaceOffset(camera, SpatialBasisOf(star).Pos,
                                                 farStars->archiveInfo.starPseudoCameraSpaceMultiplier);
    float depth = 0.0f;
    // The offset is relative to the viewer, so it is added to the real camera position before it
    // is projected.
    return g_RenderScene->ProjectPoint(camera, GalaxyPosition(g_RenderScene->GetCameraBasis(camera).Pos, p),
                                       screenPoint.x, screenPoint.y, depth);
}

void IStar::AddPlanetFarIcon(int camera, Entity* planet) {
    ZV_ASSERT_MSG(planet != nullptr && planet->GetIPlanetPtr() != nullptr, u"planet->GetIPlanetPtr() != NULL");
    IMainViewIcon* planetIcon = planet != nullptr ? planet->GetIMainViewIconPtr() : nullptr;
    if (planet == nullptr || planetIcon == nullptr) return;
    IRender* render = star != nullptr ? star->GetIRenderPtr() : nullptr;
    const FarStarSystem* farStars = GetFarStarSystem();
    if (render == nullptr || farStars == nullptr || g_RenderScene == nullptr) return;
    // This is the star's record, not the planet's: the star's visibility decides whether the icon
    // is added, and the star's screen size is passed on with it.
    const RenderVisibility& record = render->GetVisibility(camera);
    if (!record.IsScreenSpaceInfoValid()) return;
    const Vector3 p = GetPseudoCameraSpaceOffset(camera, SpatialBasisOf(planet).Pos,
                                                 farStars->archiveInfo.planetPseudoCameraSpaceMultiplier);
    Point screenPoint;
    float depth = 0.0f;
    if (!g_RenderScene->ProjectPoint(camera, GalaxyPosition(g_RenderScene->GetCameraBasis(camera).Pos, p),
                                     screenPoint.x, screenPoint.y, depth)) {
        return;
    }
    const Rectangle area = MakeCenteredIconRect(screenPoint, g_MainViewOverlaySystemDef.iconSizes.planet);
    // Flag 1: a solar-system icon of a far star.
    g_RenderScene->AddMainViewIcon(camera, planet, area, static_cast<float>(record.screenSize), 0.0f,
                                   GetFarIconAlpha(camera), 1);
}

// The offset grows with the viewer's distance, so the light's angle off the star does not shrink
// from afar: at distance 100000 the light stands 57735 from the star. Without a render part the
// spatial orientation is used.
GalaxyPosition IStar::GetShadowLightPosition(const GalaxyPosition& viewer) const {
    const GalaxyPosition starPosition = SpatialBasisOf(star).Pos;
    const float distance = viewer.GetVectorTo(starPosition).GetLength();
    const IRender* render = star != nullptr ? star->GetIRenderPtr() : nullptr;
    const Matrix33 orientation = render != nullptr ? render->GetRenderBasis().Rot : SpatialBasisOf(star).Rot;
    // tan(π/6): the light stands 30 degrees off the star as the viewer sees it.
    return GalaxyPosition(starPosition, orientation.GetRow(1) * (distance * 0.57735026f));
}

GalaxyPositionOffset IStar::GetRandomSurfaceOffset(const Vector3& direction, float angleVarianceInRadians) const {
    ZV_ASSERT_MSG(angleVarianceInRadians < 1.5707964f, u"angleVarianceInRadians < MathConst::HalfPi()");
    Vector3 axis = direction;
    axis.Normalize();
    Vector3 v = axis;
    // The draw comes before the mesh test, so a star without a mesh advances the simulation stream
    // as one with a mesh does. An early return above this line would break that.
    if (g_Core != nullptr) g_Core->GetRandomStream(0).GetRandomDirectionInCone(v, axis, angleVarianceInRadians);
    const IMesh* meshPart = star != nullptr ? star->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr) return GalaxyPositionOffset(1, Vector3(0.0f, 0.0f, 0.0f));
    return GalaxyPositionOffset(1, v * GetMeshSurfaceDistance(*mesh, SpatialBasisOf(star).Rot, v));
}

void IStar::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    // Without properties the mesh name is not listed either, even if one was chosen.
    if (skyboxProperties == nullptr) {
        AddTextLine(lines, u"No Skybox Properties Found.");
        return;
    }
    AddTextLine(lines, u"Skybox Mesh: %s", skyboxMeshName.CStr());
    for (int c = 0; c < SkyboxProperties::kNumFarStarIconClouds; ++c) {
        AddTextLine(lines, u"Skybox FarStarIconCloudName: %s", skyboxProperties->farStarIconCloudTextureNames[c].CStr());
    }
}

}  // namespace Zorv
