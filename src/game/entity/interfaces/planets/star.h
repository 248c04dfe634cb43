// The star part of an entity: the skybox its solar system shows (the mesh chosen and the one
// whose properties apply), the radius over which its planets extend, and its culture record.
#pragma once

#include <memory>

#include "engine/string/string_library.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"

namespace Zorv {

class IStar {
public:
    virtual ~IStar() = default;

    // Whether the camera is near enough to show the star system's contents, by the star's own
    // distance band; a star that has measured no camera distance is not near.
    virtual bool IsCameraNear(int /*camera*/) const { return false; }

    // Empty until a skybox is chosen or a saved game names one.
    FixedString<256> skyboxMeshName;
    FixedString<256> skyboxMeshNameForProperties;
    // -1 until the galaxy has placed the star's planets.
    float planetExtentsRadius = -1.0f;
    // The star's culture record, made for the star entity on first use.
    OrbitBodyCultureInfo& GetCultureInfo(Entity* starEntity) {
        if (!cultureInfo) cultureInfo = std::make_unique<OrbitBodyCultureInfo>(starEntity);
        return *cultureInfo;
    }

private:
    std::unique_ptr<OrbitBodyCultureInfo> cultureInfo;
};

}  // namespace Zorv
