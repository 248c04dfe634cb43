// The star part of an entity: the skybox its solar system shows (the mesh chosen and the one
// whose properties apply, both held while the star lives), the radius over which its planets
// extend, its culture record, and what the scene asks of a star: its far view (seen from
// beyond ten times its far radius the system shrinks to far icons placed in a pseudo camera
// space around the star, fading in with the distance), the shadow light's position, random
// points on its surface and its debug lines.
#pragma once

#include <memory>

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"
#include "engine/render/debug_text_render.h"
#include "engine/string/string_library.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class FarStarSystem;
class FileTexture;
class IStarDefinition;
class Mesh;
class SkyboxProperties;

class IStar {
public:
    // Room for every entry of both lists, each listed twice while new assets are preferred.
    static constexpr int kMaxSkyboxCandidates = 40;

    IStar() = default;
    // Gives the icon texture and the skybox mesh back.
    virtual ~IStar();
    IStar(const IStar&) = delete;
    IStar& operator=(const IStar&) = delete;

    // The part's construction for its star entity: the definition kept, the skybox chosen
    // from the second stream and loaded, the icon texture looked up by "iconTextureName".
    void Setup(Entity* starEntity, const IStarDefinition* definition);

    // The choice with the kept definition, new assets preferred as the settings say.
    void ChooseSkybox(bool useSimulationStream);

    // Chooses the system's skybox from the definition's colored and deep-space lists, as the
    // settings "UseColoredSkybox" and "UseDeepSpaceSkybox" allow; while new assets are
    // preferred, the preferred entries are listed twice. One draw from the simulation stream
    // (or the second stream) picks the name, which also names the skybox properties. With no
    // candidate there is no skybox mesh, the properties are those of the first deep-space
    // entry, and the simulation stream still gives one draw, so that every machine draws the
    // same number of values whatever its skybox settings.
    void ChooseSkybox(const IStarDefinition* def, bool useSimulationStream, bool preferNewAssets);

    // Gives up the held skybox mesh and properties, then takes the mesh named by
    // skyboxMeshName (none for an empty name) and the properties named by
    // skyboxMeshNameForProperties from the skybox renderer.
    void LoadSkybox();

    // How far the far icons have faded in at the ratio of the camera distance to the mesh
    // range, from 0 at the fade's begin to 1 at its end. A fade whose end is not beyond its
    // begin is a step: 1 from the begin on, 0 before it.
    static float GetFarIconAlphaAtRatio(float ratio, float fadeInBegin, float fadeInEnd);

    // Whether the camera is near enough to show the star system's contents, by the star's own
    // distance band; a star that has measured no camera distance is not near.
    virtual bool IsCameraNear(int /*camera*/) const { return false; }

    // The radius of the star's far view: max(1500000, planetExtentsRadius).
    float GetFarRadius() const;
    // The far view, the whole system standing as the star's icon: the star's distance to the
    // camera, measured in the camera's current frame, lies beyond the mesh range 10 × the far
    // radius (the star keeps the answer, with a band of 10 either side, so that it does not
    // flicker). Without a measurement of this frame the star is not seen from afar.
    bool IsBeyondMeshRange(int camera) const;

    // The far icons' fade for the camera: the overlay's fade between
    // "farStarCloudFadeInBeginPerc" and "farStarCloudFadeInEndPerc" of the mesh range at the
    // star's camera distance; 0 without a distance of this frame.
    float GetFarIconAlpha(int camera) const;
    // Where a galaxy position lies in the star's pseudo camera space: relative to the point
    // R × m from the star towards the camera, R the far radius.
    Vector3 GetPseudoCameraSpaceOffset(int camera, const GalaxyPosition& position, float multiplier) const;
    // The three far-star clouds of the game's far-star system, one rectangle batch each with
    // the skybox properties' cloud texture, every point turned by the star's orientation; none
    // without skybox properties.
    void RenderFarStarIconClouds(int camera);
    // One camera-facing white square of the width, faded by alpha, at the pseudo camera space
    // place of the star's position moved by the offset; queued in the open batch.
    void DrawFarIcon(int camera, const Vector3& offset, float width, float multiplier, float alpha);
    // The star's own far icon: a batch with the icon texture holding the far-star system's
    // "starIconWidth" square at the star.
    void RenderFarStarIcon(int camera);
    // The screen point where the star's own icon goes in far view; false when it does not
    // project.
    bool GetFarIconScreenPoint(int camera, Point& screenPoint) const;
    // A planet of the system seen from afar: its icon, of the overlay's planet size, goes to
    // the camera at the projection of its pseudo camera space place, faded with the star's
    // far icons; nothing unless the star is on screen in the camera.
    void AddPlanetFarIcon(int camera, Entity* planet);

    // The shadows' light: from the star's position, along the second row of its render
    // orientation, by the viewer's distance × tan(30°).
    GalaxyPosition GetShadowLightPosition(const GalaxyPosition& viewer) const;
    // A point on the star's surface in a random direction within the angle of the direction
    // (two draws from the simulation stream), as an offset in galaxy axes: the mesh's ray
    // test from outside gives the length, its bounding radius when it misses; the zero
    // offset without a mesh.
    GalaxyPositionOffset GetRandomSurfaceOffset(const Vector3& direction, float angleVarianceInRadians) const;
    // The skybox mesh and the three cloud texture names, or "No Skybox Properties Found.".
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;

    const IStarDefinition* GetStarDefinition() const { return def; }
    Mesh* GetSkyboxMesh() const { return skyboxMesh; }
    const SkyboxProperties* GetSkyboxProperties() const { return skyboxProperties; }
    FileTexture* GetIconTexture() const { return iconTexture; }

    // Empty until a skybox is chosen or a saved game names one.
    FixedString<256> skyboxMeshName;
    FixedString<256> skyboxMeshNameForProperties;
    // -1 until the galaxy has placed the star's planets.
    float planetExtentsRadius = -1.0f;
    // The star entity the part belongs to (not owned); set by the star.
    Entity* star = nullptr;
    // The star's culture record, made for the star entity on first use.
    OrbitBodyCultureInfo& GetCultureInfo(Entity* starEntity) {
        if (!cultureInfo) cultureInfo = std::make_unique<OrbitBodyCultureInfo>(starEntity);
        return *cultureInfo;
    }

private:
    void ReleaseSkybox();
    // The game's far-star system; null without a game.
    static const FarStarSystem* GetFarStarSystem();

    const IStarDefinition* def = nullptr;
    Mesh* skyboxMesh = nullptr;
    const SkyboxProperties* skyboxProperties = nullptr;
    FileTexture* iconTexture = nullptr;
    std::unique_ptr<OrbitBodyCultureInfo> cultureInfo;
    // The mesh-range band per camera.
    mutable MeshVisibilityHelper meshRange;
};

}  // namespace Zorv
