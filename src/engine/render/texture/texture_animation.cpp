/*
 * Reads an animation description and turns it into one rectangle of texture coordinates per frame.
 * Load finds the file, copies its fields, takes a texture from the texture system and then walks
 * the frame grid. That texture is held until ReleaseTexture, which must come before destruction.
 * Loading again needs Unload first, because Load expects no texture and an empty frame list.
 */
#include "engine/render/texture/texture_animation.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/render/texture/texture_system.h"

namespace Zorv {

namespace {
constexpr int kTextureAnimationsDirectory = 30;
}

TextureAnimation::~TextureAnimation() { ZV_ASSERT_MSG(m_texture == nullptr, u"m_texture == NULL"); }

void TextureAnimation::ReleaseTexture() {
    // Once the texture system is gone there is nobody to give the texture back to, so the pointer
    // is only cleared.
    if (m_texture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(m_texture);
    m_texture = nullptr;
}

// An empty name, a file that is not found or an archive that does not open ends the load early,
// leaving all members as they were.
void TextureAnimation::Load(const Char* name) {
    if (name == nullptr || name[0] == 0) return;

    // The file is looked for by its name alone (extension kept).
    FixedString<260> drive, directory, baseName, extension, file;
    // Any folder in the name is dropped: fx\Fire.dat is looked for as Fire.dat.
    FileSystem::SplitPath(name, drive.GetBuffer(), directory.GetBuffer(), baseName.GetBuffer(),
                          extension.GetBuffer());
    file = baseName;
    file.Append(extension.CStr());
    FixedString<260> path;
    if (!g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), file.CStr(),
                                                   Directories::GetPath(kTextureAnimationsDirectory), true, true)) {
        return;
    }
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    FixedString<256> textureFileName;
    archive->ReadString(u"textureFileName", textureFileName.Data(), 256);
    archive->ReadInt(u"numFrames", numFrames);
    archive->ReadInt(u"numFramesPerRow", numFramesPerRow);
    archive->ReadPoint(u"startTopLeft", startTopLeft);
    archive->ReadSize(u"frameSize", frameSize);
    archive->ReadSize(u"frameStride", frameStride);
    archives->CloseArchive(archive);

    ZV_ASSERT_MSG(m_texture == nullptr, u"m_texture == NULL");
    // Positions from the file are divided by the size of the loaded texture, so left-out mip
    // levels would shift them: 64 gives 0.25 in a texture 256 wide, but 0.5 in one 128 wide.
    if (m_texture == nullptr) m_texture = g_TextureSystem->GetUnscaledFileTexture(textureFileName.CStr(), true);

    // numFrames keeps the file's count even above the limit, so loops over the stored frames must
    // go by the size of the list, not by GetNumFrames.
    if (numFrames > kMaxFrames) Error(u"%s maxNumFrames exceeded %d. Extra frames ignored.", path.CStr(), kMaxFrames);

    ZV_ASSERT_MSG(m_frameTextureCoords.Size() == 0, u"m_frameTextureCoords.Size() == 0");
    m_frameTextureCoords.Clear();
    // Positions in 64 bits: values from a file cannot overflow them in 20 steps.
    int64_t x = startTopLeft.x, y = startTopLeft.y;
    int column = 0;
    // Frames past the table's end are not stored, so the walk stops there: a file's frame
    // count never makes it loop longer than the table.
    const int frames = numFrames < kMaxFrames ? numFrames : kMaxFrames;
    // With start (0, 0), a stride of 64 by 64 and 4 frames per row, frames 0 to 3 begin at x 0,
    // 64, 128 and 192; then the row ends and frame 4 begins at (0, 64).
    for (int i = 0; i < frames; ++i) {
        const float w = static_cast<float>(m_texture != nullptr ? m_texture->GetWidth() : 0);
        const float h = static_cast<float>(m_texture != nullptr ? m_texture->GetHeight() : 0);
        const float uLeft = static_cast<float>(x) / w;
        // The frame's size sets its edges while the stride sets the next start, so frames 60 wide
        // with a stride of 64 leave a gap of 4 between them.
        const float uRight = static_cast<float>(x + frameSize.width) / w;
        const float vTop = static_cast<float>(y) / h;
        const float vBottom = static_cast<float>(y + frameSize.height) / h;
        Frame frame;
        frame.corners[0] = {uLeft, vTop};
        frame.corners[1] = {uRight, vTop};
        frame.corners[2] = {uRight, vBottom};
        frame.corners[3] = {uLeft, vBottom};
        m_frameTextureCoords.Add(frame);
        column += 1;
        x += frameStride.width;
        // The column is at least 1 here, so a row length of 0 or less never matches and all frames
        // stay in one row.
        if (column == numFramesPerRow) {
            y += frameStride.height;
            column = 0;
            x = startTopLeft.x;
        }
    }
}

}  // namespace Zorv
