// The star part of an entity: the skybox its solar system shows (the mesh chosen and the one
// whose properties apply), the radius over which its planets extend, and its culture record.
#pragma once

#include <memory>

#include "engine/string/string_library.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class IStarDefinition;

class IStar {
public:
    // Room for every entry of both lists, each listed twice while new assets are preferred.
    static constexpr int kMaxSkyboxCandidates = 40;

    virtual ~IStar() = default;

    // Chooses the system's skybox from the definition's colored and deep-space lists, as the
    // settings "UseColoredSkybox" and "UseDeepSpaceSkybox" allow; while new assets are
    // preferred, the preferred entries are listed twice. One draw from the simulation stream
    // (or the second stream) picks the name, which also names the skybox properties. With no
    // candidate there is no skybox mesh, the properties are those of the first deep-space
    // entry, and the simulation stream still gives one draw, so that every machine draws the
    // same number of values whatever its skybox settings.
    void ChooseSkybox(const IStarDefinition* def, bool useSimulationStream, bool preferNewAssets);

    // How far the far icons have faded in at the ratio of the camera distance to the mesh
    // range, from 0 at the fade's begin to 1 at its end. A fade whose end is not beyond its
    // begin is a step: 1 from the begin on, 0 before it.
    static float GetFarIconAlphaAtRatio(float ratio, float fadeInBegin, float fadeInEnd);

    // Whether the camera is near enough to show the star system's contents, by the star's own
    // distance band; a star that has measured no camera distance is not near.
    virtual bool IsCameraNear(int /*camera*/) const { return false; }

    // The radius of the star's far view: max(1500000, planetExtentsRadius).
    float GetFarRadius() const;
    // The far view: the star's distance to the camera, measured in the camera's current frame,
    // lies beyond the mesh range 10 × the far radius (with a band of 10 either side, so that
    // the answer does not flicker). Without a measurement of this frame the star is not far.
    bool IsBeyondMeshRange(int camera) const;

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
    std::unique_ptr<OrbitBodyCultureInfo> cultureInfo;
    // The mesh-range band per camera.
    mutable MeshVisibilityHelper meshRange;
};

}  // namespace Zorv
