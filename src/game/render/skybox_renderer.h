// The skybox: two meshes around the camera (a stars layer and a backdrop), turned with the
// star the camera is at. Per skybox mesh a record of the properties file tells how the mesh
// lights the scene (light colours, dust colour, environment maps) and which textures a star's
// far-star icon clouds take. The global skybox renderer loads the three skybox files at the
// game's start-up, keeps the records in file order, finds the one of a mesh name, and draws.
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

class FileCubeTexture;

class SkyboxProperties final : public Archivable {
public:
    static constexpr int kNumFarStarIconClouds = 3;

    // The record's keys, in the same order both ways; the writer always writes three
    // far-star texture names. A count other than three is reported; names beyond the third
    // are read and dropped.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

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
    Color dustCloudColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The environment cube and illumination maps and their textures (acquired like the clouds).
    FixedString<256> environmentMapName;
    FixedString<256> environmentIlluminationMapName;
    FileCubeTexture* environmentMapTexture = nullptr;
    FileCubeTexture* environmentIlluminationMapTexture = nullptr;
};

class SkyboxRenderer : public Archivable {
public:
    static constexpr const Char* kManifestFileName = u"skybox.manifest";
    static constexpr const Char* kStarsDataFileName = u"SkyBoxProperties.skyboxstarsdata";
    static constexpr const Char* kPropertiesFileName = u"SkyBoxProperties.skyboxbackdropdata";

    SkyboxRenderer() { m_orientation.SetIdentity(); }
    virtual ~SkyboxRenderer() = default;
    SkyboxRenderer(const SkyboxRenderer&) = delete;
    SkyboxRenderer& operator=(const SkyboxRenderer&) = delete;

    // Game start-up: the stars-layer file and its mesh, the backdrop list of "skybox.manifest"
    // (the data folders' root) and the properties file. A file that is not found or does not
    // open leaves its data as it was.
    void Load();
    // The archive record form of loading stays callable beside it.
    using Archivable::Load;
    // "starsMesh" of the stars-layer file into m_starsMeshName.
    void LoadStarsData();
    // The records of the properties file, each with its textures acquired (names that are not
    // bare file names are reported and not loaded).
    void LoadProperties();
    // Every record's textures go back; the list and the forced backdrop's record are emptied.
    void ReleaseProperties();
    // Game shut-down: the backdrop mesh, the backdrop list, the records and the stars mesh.
    void Unload();
    // The reload of the data-file watch: the records and the stars-layer name again, the
    // forced backdrop's record looked up again.
    void Reload();
    static bool GetStarsDataFileName(StringLibrary::Buffer path);
    static bool GetPropertiesFileName(StringLibrary::Buffer path);

    // Draws the stars layer and the backdrop (the forced one, else the skybox star's own),
    // each turned with the skybox star's orientation, with "KV_SkyboxBloom.fx" in the bloom
    // scene and "KV_Skybox.fx" otherwise; the debug values "HideStars" and "HideSkybox" leave
    // out their layer.
    void Render(bool isBloomScene);
    void RenderMesh(Mesh* mesh, bool isBloomScene);
    // The environment map of the current skybox properties, or null.
    FileCubeTexture* GetEnvironmentMap(int cameraID) const;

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
