/*
 * Fills the corona records from their data file and holds one texture reference for the star glow
 * and one for the planet glow. Loading reads the records first, because the texture names come
 * from them. Shutting down before loading again is what lets changed names take effect.
 */
#include "game/render/corona_system.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "game/core/game_session.h"
#include "game/render/render_data_file.h"

namespace Zorv {

namespace {

FileTexture* AcquireTexture(const CoronaSystem::CoronaInfo& info) {
    if (g_TextureSystem == nullptr) return nullptr;
    FileTexture::LoadParams params;
    params.option = true;
    return g_TextureSystem->FindTextureFile(info.textureName.CStr(), params, false);
}

// Takes the pointer by reference and nulls it even without a texture system, so a repeated
// Shutdown releases nothing twice and the next Load finds both slots empty.
void ReleaseTexture(FileTexture*& texture) {
    if (texture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(texture);
    texture = nullptr;
}

}  // namespace

bool CoronaSystem::GetFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, kFileName); }

void CoronaSystem::Load() {
    FixedString<260> path;
    if (!GetFileName(path.GetBuffer())) return;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return;
    archive->ReadObject(u"starInfo", starInfo);
    archive->ReadObject(u"planetInfo", planetInfo);
    archive->ReadObject(u"colonizePlanetInfo", colonizePlanetInfo);
    archives->CloseArchive(archive);

    ZV_ASSERT_MSG(m_starCoronaTexture == nullptr, u"m_starCoronaTexture == NULL");
    if (m_starCoronaTexture == nullptr) m_starCoronaTexture = AcquireTexture(starInfo);
    ZV_ASSERT_MSG(m_planetCoronaTexture == nullptr, u"m_planetCoronaTexture == NULL");
    if (m_planetCoronaTexture == nullptr) m_planetCoronaTexture = AcquireTexture(planetInfo);
}

// Load keeps a texture that is still held, so without the Shutdown a changed textureName would be
// read but the old image would stay. If the file can't be opened, both textures stay null while
// the records keep their old values.
void CoronaSystem::Reload() {
    Shutdown();
    Load();
}

void CoronaSystem::Shutdown() {
    ReleaseTexture(m_starCoronaTexture);
    ReleaseTexture(m_planetCoronaTexture);
}

CoronaSystem* GetCoronaSystem() { return g_Game != nullptr ? &g_Game->GetCoronaSystem() : nullptr; }

}  // namespace Zorv
