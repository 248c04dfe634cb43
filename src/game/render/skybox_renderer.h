// The skybox records the stars use: per skybox mesh, the textures of a star's three far-star
// icon clouds and their file names. The global skybox renderer keeps the records of the
// properties file in file order and finds the one of a mesh name.
#pragma once

#include <vector>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/math/matrix.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Entity;
class FileTexture;
class Mesh;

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
    // The light of the entities under this skybox.
    Color diffuseLiteColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color diffuseDarkColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color ambientLiteColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color ambientDarkColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color specularColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The environment cube and illumination maps and their textures (acquired like the clouds).
    FixedString<256> environmentMapName;
    FixedString<256> environmentIlluminationMapName;
    FileTexture* environmentMapTexture = nullptr;
    FileTexture* environmentIlluminationMapTexture = nullptr;
};

class SkyboxRenderer : public Archivable {
public:
    SkyboxRenderer() { m_orientation.SetIdentity(); }
    virtual ~SkyboxRenderer() = default;
    SkyboxRenderer(const SkyboxRenderer&) = delete;
    SkyboxRenderer& operator=(const SkyboxRenderer&) = delete;

    // The record of the mesh name (file names compare without regard to case), or null with
    // "Warning: No skybox properties found for %s.\n", also when the list is empty.
    const SkyboxProperties* FindProperties(const Char* meshName) const;

    // The star whose skybox and orientation the camera uses: the zoom target's star while the
    // eye is within its planetary system, else the star nearest the camera's target; null
    // without stars.
    Entity* GetSkyboxStar(int cameraID) const;
    // The current skybox properties: the forced backdrop's, else the skybox star's.
    const SkyboxProperties* GetCurrentProperties(int cameraID) const;
    // The position of the name in the skybox list (without regard to case), 0 when absent.
    int FindCachedBackdropMeshIndex(const Char* meshName) const;
    // Forces the backdrop after the current one in the skybox list (wrapping) and tells the
    // chat window "Skybox changed to '%s'"; nothing with an empty list.
    void ChangeToNextSkybox();

    // Forces the backdrop mesh of that name (the stars' own skyboxes give way to it).
    void SetSkybox(const Char* meshName);
    // (Re)loads the forced backdrop mesh of m_backdropMeshName; nothing for an empty name
    // or one that is not a bare file name (reported).
    void CreateBackdropMesh();
    // Lets the forced mesh go; its name stays.
    void ReleaseBackdropMesh();

    // The saved game's record: "meshName", the forced backdrop (empty when none).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The backdrop mesh names of the skybox list.
    std::vector<FixedString<260>> m_cachedBackdropMeshNames;
    FixedString<260> m_backdropMeshName;
    FixedString<256> m_starsMeshName;
    Mesh* m_starsMesh = nullptr;
    Mesh* m_backdropMesh = nullptr;
    // The records of the properties file, in file order.
    std::vector<SkyboxProperties> m_propertiesVector;
    Matrix33 m_orientation;
    const SkyboxProperties* m_backdropProperties = nullptr;
};

extern SkyboxRenderer g_SkyboxRenderer;

}  // namespace Zorv
