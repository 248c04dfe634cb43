// The skybox records the stars use: per skybox mesh, the textures of a star's three far-star
// icon clouds and their file names. The global skybox renderer keeps the records of the
// properties file in file order and finds the one of a mesh name.
#pragma once

#include <vector>

#include "engine/datastructures/fixed_array.h"
#include "engine/string/string_library.h"

namespace Zorv {

class FileTexture;

class SkyboxProperties {
public:
    static constexpr int kNumFarStarIconClouds = 3;

    // The record's place in the properties list, -1 until loaded.
    int index = -1;
    // The skybox mesh the record belongs to: the lookup key.
    FixedString<256> meshName;
    FixedArray<FixedString<256>, kNumFarStarIconClouds> farStarIconCloudTextureNames;
    // The three cloud textures (not owned here: the renderer's load acquires and releases them).
    FixedArray<FileTexture*, kNumFarStarIconClouds> farStarIconCloudTextures;
};

class SkyboxRenderer {
public:
    // The record of the mesh name (file names compare without regard to case), or null with
    // "Warning: No skybox properties found for %s.\n", also when the list is empty.
    const SkyboxProperties* FindSkyboxProperties(const Char* meshName) const;

    // The records of the properties file, in file order.
    std::vector<SkyboxProperties> m_propertiesVector;
};

extern SkyboxRenderer g_SkyboxRenderer;

}  // namespace Zorv
