#include "game/render/skybox_renderer.h"

#include "engine/debug/assert.h"

namespace Zorv {

SkyboxRenderer g_SkyboxRenderer;

const SkyboxProperties* SkyboxRenderer::FindSkyboxProperties(const Char* meshName) const {
    for (const SkyboxProperties& properties : m_propertiesVector) {
        if (StringLibrary::IsEqualNoCase(properties.meshName.CStr(), meshName != nullptr ? meshName : u"")) {
            return &properties;
        }
    }
    ZV_LOG(u"Warning: No skybox properties found for %s.\n", meshName != nullptr ? meshName : u"");
    return nullptr;
}

}  // namespace Zorv
