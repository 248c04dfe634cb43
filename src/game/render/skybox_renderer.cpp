/*
 * Loads the stars layer, the list of backdrop names and the per-mesh lighting records, and draws
 * the stars and one backdrop around the eye. A forced backdrop, set by name, by cycling or from a
 * saved game, takes the place of the skybox of the star chosen by GetSkyboxStar, both for drawing
 * and for the lighting record. Records are handed out as pointers into m_propertiesVector, so they
 * hold only until the list is released or loaded again. Render stores the star's orientation in
 * m_orientation, which RenderMesh reads, so RenderMesh relies on Render having run first.
 */
#include "game/render/skybox_renderer.h"

#include "engine/debug/assert.h"
#include <cfloat>

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/debug_menu.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/render/post_process.h"
#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/texture/file_cube_texture.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/render/render_data_file.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {

// The destructor gives nothing back. Unload has to run while the mesh and texture systems still
// exist, since without them the pointers are merely dropped.
SkyboxRenderer g_SkyboxRenderer;

// A linear search in file order, so of two records with the same mesh name the first wins. A null
// name is compared as an empty one. The result points into m_propertiesVector and must not be kept
// across ReleaseProperties.
const SkyboxProperties* SkyboxRenderer::FindProperties(const Char* meshName) const {
    for (const SkyboxProperties& properties : m_propertiesVector) {
        if (StringLibrary::Compare(properties.meshName.CStr(), meshName != nullptr ? meshName : u"") == 0) {
            return &properties;
        }
    }
    ZV_LOG(u"Warning: No skybox properties found for %s.\n", meshName != nullptr ? meshName : u"");
    return nullptr;
}

namespace {

// A name that reaches the mesh loader from a saved game must name a file of the data folders
// and nothing outside them.
bool IsBareMeshName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    for (const Char* c = name; *c != 0; ++c) {
        // Control characters, both kinds of slash and the colon are refused, so a name can carry
        // neither a folder nor a drive.
        if (*c < 0x20 || *c == 0x7F || *c == u'/' || *c == u'\\' || *c == u':') return false;
    }
    // Two dots in a row are refused anywhere, even inside a name: "sky.a" passes, "sky..a" does
    // not.
    return StringLibrary::Find(name, u"..") == nullptr;
}

// The fewest bytes a name takes in either archive form.
constexpr int kMinNameBytes = 4;

// The texture of a name read from a skybox file: nothing for an empty name, reported and
// nothing for one that is not a bare file name.
bool IsLoadableName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    if (IsBareMeshName(name)) return true;
    ZV_LOG(u"Skybox texture name is not a file name: %s\n", name);
    return false;
}

// Reads the named file of the sub-path through read; false when it is not found or does not
// open.
template <class Read>
bool ReadDataFile(const Char* fileName, const Char* subPath, Read&& read) {
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    FixedString<260> path;
    if (files == nullptr || archives == nullptr || !files->FindDataFile(path.GetBuffer(), fileName, subPath, true, true)) {
        return false;
    }
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return false;
    // The result tells only that the file was opened. A read that fails midway still returns true,
    // so the callbacks look at the archive's failure state themselves in their loops.
    read(*archive);
    archives->CloseArchive(archive);
    return true;
}

// Shared by the stars layer and the forced backdrop, so both meshes are requested with the same
// settings.
MeshCreationParams SkyboxMeshParams() {
    MeshCreationParams params;
    params.textureLoadOption = false;
    params.secondFlag = false;
    params.diffuseQualitySettingIndex = -1;
    params.selfIlluminationQualitySettingIndex = -1;
    params.normalQualitySettingIndex = -1;
    return params;
}

}  // namespace

// One function serves both directions, which keeps the order of keys the same for reading and
// writing. A new key belongs here once, outside the branch, unless its two directions differ as
// the texture list does.
template <class Io>
void SkyboxProperties::Transfer(Io& io) {
    io.String(u"meshName", meshName);
    io.Col(u"diffuseLiteColor", diffuseLiteColor);
    io.Col(u"diffuseDarkColor", diffuseDarkColor);
    io.Col(u"ambientLiteColor", ambientLiteColor);
    io.Col(u"ambientDarkColor", ambientDarkColor);
    io.Col(u"specularColor", specularColor);
    io.Col(u"dustCloudColor", dustCloudColor);
    if constexpr (Io::Reading) {
        int count = 0;
        io.Count(u"numFarStarIconCloudTextureNames", count, kMinNameBytes);
        ZV_ASSERT_MSG(count == kNumFarStarIconClouds, u"elementCount == data->Size()");
        // Stops at the first failure, so a large count in a damaged file does not keep the loop
        // running over an archive that has nothing more to give.
        for (int i = 0; i < count && !io.GetArchive().HasFailed(); ++i) {
            FixedString<256> name;
            io.String(u"textureName", name);
            // Surplus names are still read, because the environment map keys come after them. With
            // a count of 5, names 0 to 2 are stored, 3 and 4 are only passed over; with a count of
            // 2 the third entry stays as it was.
            if (i < kNumFarStarIconClouds) farStarIconCloudTextureNames[i] = name;
        }
    } else {
        const int count = kNumFarStarIconClouds;
        io.Count(u"numFarStarIconCloudTextureNames", count);
        for (int i = 0; i < kNumFarStarIconClouds; ++i) io.String(u"textureName", farStarIconCloudTextureNames[i]);
    }
    io.String(u"environmentMapName", environmentMapName);
    io.String(u"environmentIlluminationMapName", environmentIlluminationMapName);
}

void SkyboxProperties::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SkyboxProperties::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

bool SkyboxRenderer::GetStarsDataFileName(StringLibrary::Buffer path) {
    return FindRenderDataFile(path, kStarsDataFileName);
}

bool SkyboxRenderer::GetPropertiesFileName(StringLibrary::Buffer path) {
    return FindRenderDataFile(path, kPropertiesFileName);
}

void SkyboxRenderer::Load() {
    // Comes first because it fills m_starsMeshName, which the mesh request below needs.
    LoadStarsData();
    ZV_ASSERT_MSG(m_starsMesh == nullptr, u"m_starsMesh == NULL");
    // The mesh is requested only while none is held, so a second call does not overwrite a mesh
    // that still has to be released.
    if (m_starsMesh == nullptr && g_MeshSystem != nullptr && m_starsMeshName.CStr()[0] != 0) {
        if (IsBareMeshName(m_starsMeshName.CStr())) {
            m_starsMesh = g_MeshSystem->GetMesh(m_starsMeshName.CStr(), SkyboxMeshParams());
        } else {
            ZV_LOG(u"Skybox mesh name is not a file name: %s\n", m_starsMeshName.CStr());
        }
    }
    ZV_ASSERT_MSG(m_cachedBackdropMeshNames.empty(), u"m_cachedBackdropMeshNames.Size() == 0");
    m_cachedBackdropMeshNames.clear();
    ReadDataFile(kManifestFileName, u".\\", [this](Archive& archive) {
        ArchiveReader io(archive);
        int count = 0;
        io.Count(u"meshFileCount", count, kMinNameBytes);
        // A negative count is taken as 0; cast to size_t it would become an enormous reservation.
        m_cachedBackdropMeshNames.reserve(static_cast<size_t>(count > 0 ? count : 0));
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            FixedString<260> name;
            io.String(u"meshFileName", name);
            // Names are kept as read. They are checked for being bare only when CreateBackdropMesh
            // is about to load one.
            m_cachedBackdropMeshNames.push_back(name);
        }
    });
    LoadProperties();
}

void SkyboxRenderer::LoadStarsData() {
    ReadDataFile(kStarsDataFileName, Directories::GetPath(Directories::GameInfo), [this](Archive& archive) {
        ArchiveReader io(archive);
        io.String(u"starsMesh", m_starsMeshName);
    });
}

void SkyboxRenderer::LoadProperties() {
    ZV_ASSERT_MSG(m_propertiesVector.empty(), u"m_propertiesVector.Size() == 0");
    // Goes through ReleaseProperties instead of a plain clear, so the textures of the old records
    // are given back before their pointers vanish.
    if (!m_propertiesVector.empty()) ReleaseProperties();
    ReadDataFile(kPropertiesFileName, Directories::GetPath(Directories::GameInfo), [this](Archive& archive) {
        ArchiveReader io(archive);
        int count = 0;
        // A record takes at least its eleven keys.
        io.Count(u"numProperties", count, 11 * kMinNameBytes);
        m_propertiesVector.reserve(static_cast<size_t>(count > 0 ? count : 0));
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            m_propertiesVector.emplace_back();
            // The reference holds for this round only: the next emplace_back may move the records
            // if the reservation did not cover them.
            SkyboxProperties& record = m_propertiesVector.back();
            record.index = i;
            archive.ReadObject(u"properties", record);
        }
    });
    // Without a texture system the records still stand, with their names and colours, and just no
    // textures are acquired.
    if (g_TextureSystem == nullptr) return;
    FileTexture::LoadParams params;
    params.option = true;
    params.qualitySettingIndex = -1;
    params.value = 0;
    for (SkyboxProperties& record : m_propertiesVector) {
        for (int i = 0; i < SkyboxProperties::kNumFarStarIconClouds; ++i) {
            const Char* name = record.farStarIconCloudTextureNames[i].CStr();
            if (IsLoadableName(name)) record.farStarIconCloudTextures[i] = g_TextureSystem->FindTextureFile(name, params, false);
        }
        if (IsLoadableName(record.environmentMapName.CStr())) {
            record.environmentMapTexture = g_TextureSystem->FindCubeTextureFile(record.environmentMapName.CStr(), false);
        }
        if (IsLoadableName(record.environmentIlluminationMapName.CStr())) {
            record.environmentIlluminationMapTexture =
                g_TextureSystem->FindCubeTextureFile(record.environmentIlluminationMapName.CStr(), false);
        }
    }
}

void SkyboxRenderer::ReleaseProperties() {
    for (SkyboxProperties& record : m_propertiesVector) {
        // Taken by reference, so setting it to null reaches the record itself and a texture cannot
        // be released twice.
        for (FileTexture*& texture : record.farStarIconCloudTextures) {
            if (texture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(texture);
            texture = nullptr;
        }
        // The list holds the addresses of the two fields, so the loop can release each texture and
        // also clear the record's own pointer.
        for (FileCubeTexture** texture : {&record.environmentMapTexture, &record.environmentIlluminationMapTexture}) {
            if (*texture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseCubeTexture(*texture);
            *texture = nullptr;
        }
    }
    m_propertiesVector.clear();
    // The forced backdrop's record was one of them.
    m_backdropProperties = nullptr;
}

// Leaves the state the assertions in Load expect: no stars mesh, an empty backdrop list and no
// records. The mesh names themselves stay.
void SkyboxRenderer::Unload() {
    ReleaseBackdropMesh();
    m_cachedBackdropMeshNames.clear();
    ReleaseProperties();
    if (m_starsMesh != nullptr && g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(m_starsMesh);
    m_starsMesh = nullptr;
}

void SkyboxRenderer::Reload() {
    // Runs before LoadProperties, which asserts that the list is empty.
    ReleaseProperties();
    // Only the name is read again; m_starsMesh stays the mesh that Load requested.
    LoadStarsData();
    LoadProperties();
    // Has to come last: the release set the pointer to null, and the records now lie in a newly
    // filled list.
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
}

void SkyboxRenderer::Render(bool isBloomScene) {
    Entity* star = GetSkyboxStar(0);
    const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
    if (spatial != nullptr) {
        m_orientation = spatial->basis.Rot;
    } else {
        // Without a star, or with one that has no spatial part, the skybox is drawn unturned
        // instead of keeping the last frame's orientation.
        m_orientation.SetIdentity();
    }
    // A missing debug menu counts as every switch being off, so both layers are drawn.
    const auto isOn = [](int item) { return g_DebugMenu != nullptr && g_DebugMenu->GetBool(item); };
    if (!isOn(DebugMenu::HideStars)) RenderMesh(m_starsMesh, isBloomScene);
    if (isOn(DebugMenu::HideSkybox)) return;
    // The mesh decides, not the name, since the name outlives a released mesh. If the forced mesh
    // failed to load, the star's own skybox is drawn.
    if (m_backdropMesh != nullptr) {
        RenderMesh(m_backdropMesh, isBloomScene);
    } else if (const IStar* starPart = star != nullptr ? star->GetIStarPtr() : nullptr) {
        RenderMesh(starPart->GetSkyboxMesh(), isBloomScene);
    }
}

void SkyboxRenderer::RenderMesh(Mesh* mesh, bool isBloomScene) {
    if (mesh == nullptr || g_PipelineEffectSystem == nullptr) return;
    PipelineEffect* effect = g_PipelineEffectSystem->GetPipelineEffect(isBloomScene ? PipelineEffectID::KV_SkyboxBloom
                                                                                   : PipelineEffectID::KV_Skybox);
    if (effect == nullptr) return;
    // Centred at the eye: the orientation alone.
    Matrix44 world;
    world.SetRotationAndTranslation(m_orientation, Vector3());
    effect->SetMatrix(PipelineEffectParam::g_World, world);
    // The bloom scene takes the post processing's skybox factors.
    const PostProcess* post = isBloomScene ? GetPostProcess() : nullptr;
    // Both values are set on each draw, and fall back to threshold 0 and factor 1 in the normal
    // scene or when there is no post processing.
    effect->SetFloat(PipelineEffectParam::intensityThreshold, post != nullptr ? post->GetDef().skyboxIntensityThreshold : 0.0f);
    effect->SetFloat(PipelineEffectParam::colorMultiplier, post != nullptr ? post->GetDef().skyboxColorMultiplier : 1.0f);
    effect->CommitChanges();
    effect->Begin();
    const uint32_t passes = effect->GetNumPasses();
    for (uint32_t pass = 0; pass < passes; ++pass) {
        effect->BeginPass(pass);
        mesh->Render(effect);
        effect->EndPass();
    }
    effect->End();
}

// The texture belongs to the record and is released with it, so callers should ask again instead
// of keeping it across a reload.
FileCubeTexture* SkyboxRenderer::GetEnvironmentMap(int cameraID) const {
    const SkyboxProperties* properties = GetCurrentProperties(cameraID);
    return properties != nullptr ? properties->environmentMapTexture : nullptr;
}

Entity* SkyboxRenderer::GetSkyboxStar(int cameraID) const {
    CameraController& controller = g_CameraSystem.GetCameraController(cameraID);
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(cameraID);
    // The zoom target's star is preferred while the eye is in its system, even if another star is
    // nearer. A target without a child part or a star falls through to the search below.
    if (Entity* target = controller.zoomFocusPosition.zoomTarget) {
        const IChild* child = target->GetIChildPtr();
        Entity* star = child != nullptr ? child->GetStar() : nullptr;
        const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        const IStar* starPart = star != nullptr ? star->GetIStarPtr() : nullptr;
        // The border counts as inside: with an extent of 5000, an eye at 5000 keeps this star and
        // one at 5001 goes on to the nearest-star search.
        if (spatial != nullptr && starPart != nullptr &&
            !(camera.GetVectorFromEye(spatial->basis.Pos).GetLength() > starPart->planetExtentsRadius)) {
            return star;
        }
    }
    const Galaxy* galaxy = controller.GetGalaxy();
    if (galaxy == nullptr) return nullptr;
    Entity* nearest = nullptr;
    float best = FLT_MAX;
    for (Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) {
        const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        if (spatial == nullptr) continue;
        // Measured from the controller's target position, whereas the zoom test above measures
        // from the eye.
        const float d = controller.targetBasis.Pos.GetAbsoluteVectorTo(spatial->basis.Pos).GetLength();
        // The strict comparison keeps the first star in the list when two are equally far.
        if (d < best) {
            best = d;
            nearest = star;
        }
    }
    return nearest;
}

const SkyboxProperties* SkyboxRenderer::GetCurrentProperties(int cameraID) const {
    // A forced backdrop without a record gives null here. The star's record is not used in its
    // place, as it describes a different skybox.
    if (m_backdropMesh != nullptr) return m_backdropProperties;
    Entity* star = GetSkyboxStar(cameraID);
    const IStar* starPart = star != nullptr ? star->GetIStarPtr() : nullptr;
    return starPart != nullptr ? starPart->GetSkyboxProperties() : nullptr;
}

// The result 0 means either the first entry or an unknown name, and is also returned for an empty
// list, so it must not be used as an index without checking the size.
int SkyboxRenderer::FindCachedBackdropMeshIndex(const Char* meshName) const {
    for (size_t i = 0; i < m_cachedBackdropMeshNames.size(); ++i) {
        if (StringLibrary::Compare(m_cachedBackdropMeshNames[i].CStr(), meshName != nullptr ? meshName : u"") == 0) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SkyboxRenderer::ChangeToNextSkybox() {
    if (m_cachedBackdropMeshNames.empty()) return;
    // Stays 0 when there is neither a forced mesh nor a star, so the first change then goes to
    // entry 1, as it does for a name missing from the list.
    int current = 0;
    if (m_backdropMesh != nullptr) {
        current = FindCachedBackdropMeshIndex(m_backdropMeshName.CStr());
    } else if (Entity* star = GetSkyboxStar(0)) {
        if (const IStar* starPart = star->GetIStarPtr()) {
            // The star's own skybox by its file name without folder and extension.
            FixedString<260> name;
            FixedString<260> bare;
            FileSystem::GetFileName(name.GetBuffer(), starPart->skyboxMeshName.CStr());
            FileSystem::RemoveExtension(bare.GetBuffer(), name.CStr());
            current = FindCachedBackdropMeshIndex(bare.CStr());
        }
    }
    // Wraps at the end: with 4 names, entry 3 is followed by (3 + 1) % 4 = 0. With a single name
    // the same backdrop is loaded again.
    const size_t next = (static_cast<size_t>(current) + 1) % m_cachedBackdropMeshNames.size();
    m_backdropMeshName = m_cachedBackdropMeshNames[next].CStr();
    CreateBackdropMesh();
    // Must follow CreateBackdropMesh, which releases the old mesh and clears m_backdropProperties
    // with it; a record looked up earlier would be lost.
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
    if (IHUDChatWindow* chat = GetHUDChatWindow()) {
        FixedString<512> line;
        line.Format(u"Skybox changed to '%s'", m_backdropMeshName.CStr());
        chat->AddTextLine(line.CStr());
    }
}

void SkyboxRenderer::CreateBackdropMesh() {
    // The old mesh goes before the name is checked, so an empty or refused name ends with no
    // forced backdrop and the star's own skybox returns.
    ReleaseBackdropMesh();
    if (m_backdropMeshName.CStr()[0] == 0) return;
    if (!IsBareMeshName(m_backdropMeshName.CStr())) {
        ZV_LOG(u"Skybox mesh name is not a file name: %s\n", m_backdropMeshName.CStr());
        return;
    }
    ZV_LOG(u"Skybox mesh created: %s\n", m_backdropMeshName.CStr());
    if (g_MeshSystem == nullptr) return;
    m_backdropMesh = g_MeshSystem->GetMesh(m_backdropMeshName.CStr(), SkyboxMeshParams());
}

void SkyboxRenderer::ReleaseBackdropMesh() {
    // With no mesh held, m_backdropProperties is left as it is; GetCurrentProperties does not look
    // at it in that state.
    if (m_backdropMesh == nullptr) return;
    if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(m_backdropMesh);
    m_backdropMesh = nullptr;
    m_backdropProperties = nullptr;
}

// A null or empty name ends the forcing. The record is still looked up then, which logs the
// warning unless a record has an empty mesh name.
void SkyboxRenderer::SetSkybox(const Char* meshName) {
    m_backdropMeshName = meshName != nullptr ? meshName : u"";
    CreateBackdropMesh();
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
}

void SkyboxRenderer::ReadContents(Archive& archive) {
    // Read with the room it is written with, so a long name comes back whole.
    FixedString<260> name;
    archive.ReadString(u"meshName", name.Data(), 260);
    m_backdropMeshName = name.CStr();
    // An empty saved name also drops a backdrop forced before loading, so the session matches the
    // saved game.
    CreateBackdropMesh();
    m_backdropProperties = FindProperties(m_backdropMeshName.CStr());
}

// The size has to stay equal to the one in ReadContents and to the capacity of m_backdropMeshName.
void SkyboxRenderer::WriteContents(Archive& archive) { archive.WriteString(u"meshName", m_backdropMeshName.CStr(), 260); }

}  // namespace Zorv
