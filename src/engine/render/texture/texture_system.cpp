/*
 * Turns texture names into shared, counted objects and keeps the loaded ones under a memory
 * ceiling. A request is reduced to a short name and looked up among the registered textures; only
 * a miss is searched for on disk, loaded and registered. The registered list owns file textures,
 * while the active list tracks which of them hold a device texture and how many bytes each was
 * counted with. Create and destroy of the device become Load and Unload, reset and loss become
 * CreateResource and ReleaseResource. The lists are used without a lock; only the background
 * loader's counts are read under one.
 */
#include "engine/render/texture/texture_system.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/render/texture/short_name.h"

namespace Zorv {

TextureSystem* g_TextureSystem = nullptr;

namespace {

// Null means that nobody has answered yet, which counts as off.
bool (*g_HotloadTexturesQuery)() = nullptr;

// Erases the first entry equal to value, keeping the order of the others; false when absent.
template <class T, int N>
bool EraseValue(FixedVector<T, N>& list, const T& value) {
    for (T* p = list.Begin(); p != list.End(); ++p) {
        if (*p == value) {
            // The erase changes the list under p, so the function returns without touching p
            // again.
            list.Erase(p);
            return true;
        }
    }
    return false;
}

// Gives back one reference to a texture of the list; the last one takes it out of the list
// and frees it. Offline placeholders belong to their user and go at once. A registered
// texture is counted even then: deleting it would leave the list pointing at nothing.
template <class T, int N>
void ReleaseFromList(FixedVector<T*, N>& list, T* texture, bool isOffline) {
    // SetOffline can switch the mode while textures are held, so membership in the list decides as
    // well as the mode.
    if (isOffline && !list.Contains(texture)) {
        delete texture;
        return;
    }
    // With two users the first release takes the count from 2 to 1 and stops here; the second
    // reaches 0 and goes on to free the texture.
    if (texture->DecrementRefCount() != 0) return;
    if (!EraseValue(list, texture)) {
        // Not ours: reported, and the list stays as it was.
        ZV_ASSERT_MSG(false, u"i != pCollection->End()");
        return;
    }
    // Unload has to come before the delete: for a file texture it leads to DeactivateTexture,
    // which takes the pointer off the active list and its bytes off the total.
    texture->ReleaseResource();
    texture->Unload();
    delete texture;
}

}  // namespace

void SetHotloadTexturesQuery(bool (*query)()) { g_HotloadTexturesQuery = query; }
// The query is asked afresh on each call, so a change in the menu takes effect at the next texture
// request.
bool IsHotloadTexturesOn() { return g_HotloadTexturesQuery != nullptr && g_HotloadTexturesQuery(); }

TextureSystem::~TextureSystem() {
    ZV_ASSERT_MSG(m_FileTextures.Size() == 0, u"m_FileTextures.Size() == 0");
    ZV_ASSERT_MSG(m_ActiveTextures.Size() == 0, u"m_ActiveTextures.Size() == 0");
    ZV_ASSERT_MSG(activeTexturesUsedMemoryInBytes == 0, u"activeTexturesUsedMemoryInBytes == 0");
    ZV_ASSERT_MSG(m_FileCubeTextures.Size() == 0, u"m_FileCubeTextures.Size() == 0");
    ZV_ASSERT_MSG(m_RenderTargetTextures.Size() == 0, u"m_RenderTargetTextures.Size() == 0");
    ZV_ASSERT_MSG(m_RenderToTextureHelpers.Size() == 0, u"m_RenderToTextureHelpers.Size() == 0");
    ZV_ASSERT_MSG(m_memoryTextures.Size() == 0, u"m_memoryTextures.Size() == 0");
    ZV_ASSERT_MSG(m_pTurbulenceTexture == nullptr, u"m_pTurbulenceTexture == NULL");
    // After the reports, what users left behind is still freed: the system owns it.
    while (m_FileTextures.Size() > 0) {
        FileTexture* texture = m_FileTextures[0];
        // The entry leaves the list before its texture is freed, and the loop tests the size again
        // instead of keeping an iterator across the erase. Reference counts are ignored here: a
        // texture with three users left is freed once, and their pointers are dead afterwards.
        m_FileTextures.Erase(m_FileTextures.Begin());
        // The members are destroyed only after this body, so the active list and its byte total
        // still exist when Unload reports back to them.
        texture->ReleaseResource();
        texture->Unload();
        delete texture;
    }
    while (m_FileCubeTextures.Size() > 0) {
        FileCubeTexture* texture = m_FileCubeTextures[0];
        m_FileCubeTextures.Erase(m_FileCubeTextures.Begin());
        texture->Unload();
        delete texture;
    }
}

void TextureSystem::LogMissingFile(const Char* shortName) const {
    ZV_LOG(u"*** TextureSystem could not find file (%s) within TextureSystem's working directory (%s).\n", shortName,
           m_WorkingDirectory.CStr());
}

// The extensions are tried in order and the first hit wins: for "brick" a "brick.dds" is taken
// even when "brick.tga" exists too.
bool TextureSystem::FindFile(StringLibrary::Buffer fullPath, const Char* shortName) const {
    static const Char* const kExtensions[] = {u".dds", u".tga"};
    for (const Char* extension : kExtensions) {
        // Built anew from the short name in each pass; appending to the same string would make the
        // second try "brick.dds.tga".
        FixedString<260> fileName(shortName);
        fileName.Append(extension);
        if (g_Core->GetDataFileSystem()->FindDataFile(fullPath, fileName.CStr(), m_WorkingDirectory.CStr(), true,
                                                      false)) {
            return true;
        }
    }
    return false;
}

// Each result other than null owes one ReleaseTexture. The parameters shape only the texture that
// the first request creates: a later request for the same short name gets that object whatever its
// option or quality index, and its value is taken over only while hot loading is on.
FileTexture* TextureSystem::FindTextureFile(const Char* name, const FileTexture::LoadParams& params, bool noSharing) {
    if (noSharing) {
        // A placeholder of its own: not searched for, registered, counted or ever loaded.
        FileTexture* placeholder = new FileTexture(*this, name, name, params);
        // The name serves as both path and short name because nothing is resolved here. The mark
        // keeps ActivateTexture from asking the placeholder to load.
        placeholder->SetLoadable(false);
        return placeholder;
    }

    FixedString<256> shortName;
    // Sharing works on this reduced form: "props/brick.tga" and "brick.dds" both become "brick"
    // and so name one texture.
    GetShortName(shortName.GetBuffer(), name);
    for (FileTexture* texture : m_FileTextures) {
        if (StringLibrary::Compare(texture->GetName(), shortName.CStr()) == 0) {
            if (IsHotloadTexturesOn()) {
                // The new value is in place before Load runs.
                texture->SetValueParam(params.value);
                texture->Unload();
                texture->Load();
            }
            texture->IncrementRefCount();
            return texture;
        }
    }

    // A texture that could not be registered could never be given back: refuse it.
    ZV_ASSERT_MSG(!m_FileTextures.IsFull(), u"m_CurrentSize < MAX_SIZE");
    // Tested after the search, so a full list still serves the names it holds. Only a new name
    // gets null, before anything is allocated.
    if (m_FileTextures.IsFull()) return nullptr;

    FixedString<260> fullPath;
    const bool found = FindFile(fullPath.GetBuffer(), shortName.CStr());
    if (!found) {
        // Logged once per short name: the empty texture is registered and shared like any.
        LogMissingFile(shortName.CStr());
        // Leaves an empty path, whatever the failed search wrote into the buffer.
        fullPath.Clear();
    }
    FileTexture* texture = new FileTexture(*this, fullPath.CStr(), shortName.CStr(), params);
    // Set before Load, so a texture without a file already carries its mark when it is asked to
    // load.
    texture->SetLoadable(found);
    texture->Load();
    texture->CreateResource();
    m_FileTextures.Add(texture);
    // The creating request counts like any later one, so the last matching release brings the
    // count to 0.
    texture->IncrementRefCount();
    return texture;
}

FileTexture* TextureSystem::GetFileTexture(const Char* name, bool option, uint32_t value,
                                           int32_t qualitySettingIndex) {
    FileTexture::LoadParams params;
    params.option = option;
    // With quality settings switched off, an index of 3 arrives as -1, the same value
    // GetUnscaledFileTexture passes.
    params.qualitySettingIndex = m_UseTextureQualitySettings ? qualitySettingIndex : -1;
    params.value = value;
    // Offline mode enters the lookup here, as noSharing; a direct caller of FindTextureFile
    // chooses for itself.
    return FindTextureFile(name, params, m_IsOffline);
}

FileTexture* TextureSystem::GetUnscaledFileTexture(const Char* name, bool option) {
    return GetFileTexture(name, option, 0, -1);
}

void TextureSystem::AppendFileTexture(FileTexturePtrVector& textures, const Char* name, bool option, uint32_t value,
                                      int32_t qualitySettingIndex) {
    const bool isEmpty = name == nullptr || name[0] == 0;
    // An empty name still takes a slot, so positions follow the calls: "a", "", "b" give three
    // entries with null in the middle.
    textures.Add(isEmpty ? nullptr : GetFileTexture(name, option, value, qualitySettingIndex));
}

void TextureSystem::ReleaseFileTextures(FileTexturePtrVector& textures) {
    // The lists hold the textures as constant; the system owns them and gives them back.
    for (const FileTexture* texture : textures) {
        // Null slots are skipped because ReleaseTexture asserts on null. A texture listed twice is
        // given back twice, once for each request that put it there.
        if (texture != nullptr) ReleaseTexture(const_cast<FileTexture*>(texture));
    }
    textures.Clear();
}

// Works like FindTextureFile, but without load parameters and with an assert for a missing file.
FileCubeTexture* TextureSystem::FindCubeTextureFile(const Char* name, bool noSharing) {
    if (noSharing) return new FileCubeTexture(name, name);

    FixedString<256> shortName;
    GetShortName(shortName.GetBuffer(), name);
    for (FileCubeTexture* texture : m_FileCubeTextures) {
        if (StringLibrary::Compare(texture->GetShortName(), shortName.CStr()) == 0) {
            if (IsHotloadTexturesOn()) {
                texture->Unload();
                texture->Load();
            }
            texture->IncrementRefCount();
            return texture;
        }
    }

    ZV_ASSERT_MSG(!m_FileCubeTextures.IsFull(), u"m_CurrentSize < MAX_SIZE");
    if (m_FileCubeTextures.IsFull()) return nullptr;

    FixedString<260> fullPath;
    const bool isValid = FindFile(fullPath.GetBuffer(), shortName.CStr());
    if (!isValid) {
        LogMissingFile(shortName.CStr());
        ZV_ASSERT_MSG(isValid, u"isValid");
        // The cube texture is registered even with this empty path, so later requests find it by
        // short name and do not search the disk again.
        fullPath.Clear();
    }
    FileCubeTexture* texture = new FileCubeTexture(fullPath.CStr(), shortName.CStr());
    texture->Load();
    texture->CreateResource();
    m_FileCubeTextures.Add(texture);
    texture->IncrementRefCount();
    return texture;
}

void TextureSystem::ReleaseTexture(FileTexture* pFileTexture) {
    ZV_ASSERT_MSG(pFileTexture != nullptr, u"pFileTexture != NULL");
    if (pFileTexture == nullptr) return;
    // The caller must not use the pointer after this, since its reference may have been the last.
    ReleaseFromList(m_FileTextures, pFileTexture, m_IsOffline);
}

void TextureSystem::ReleaseCubeTexture(FileCubeTexture* pCubeTexture) {
    ZV_ASSERT_MSG(pCubeTexture != nullptr, u"pCubeTexture != NULL");
    if (pCubeTexture == nullptr) return;
    ReleaseFromList(m_FileCubeTextures, pCubeTexture, m_IsOffline);
}

void TextureSystem::ActivateTexture(FileTexture* texture) {
    if (texture->IsLoadable() && texture->GetLoadedDeviceTexture() == nullptr) texture->EnsureLoaded();
    // Only a texture that holds a device texture counts as active.
    if (texture->GetLoadedDeviceTexture() == nullptr) return;

    // The test runs before the new bytes are added, so the total can pass the budget by the last
    // texture let in. At 2097000000 bytes a texture of 1398100 still enters and makes 2098398100;
    // the next activation then unloads old ones.
    if (activeTexturesUsedMemoryInBytes > kMemoryBudgetInBytes) {
        // Over budget: the textures used longest ago go first.
        std::stable_sort(m_ActiveTextures.Begin(), m_ActiveTextures.End(),
                         [](const FileTexture* a, const FileTexture* b) {
                             // The smaller time sorts first, and textures with equal times keep
                             // their present order.
                             return a->GetLastUseTime() < b->GetLastUseTime();
                         });
        // Unloading starts only above the budget, but once begun it goes on until the total is
        // below it or the list is empty.
        while (activeTexturesUsedMemoryInBytes >= kMemoryBudgetInBytes && !m_ActiveTextures.IsEmpty()) {
            FileTexture* oldest = m_ActiveTextures[0];
            oldest->Unload();
            // Unloading takes a texture off the list; make sure of it so the loop ends.
            if (!m_ActiveTextures.IsEmpty() && m_ActiveTextures[0] == oldest) DeactivateTexture(oldest);
        }
    }

    // The membership test makes repeated activations of one texture count its bytes once.
    if (m_ActiveTextures.Size() < kMaxFileTextures && !m_ActiveTextures.Contains(texture)) {
        m_ActiveTextures.Add(texture);
        const uint32_t bytes = TextureDevices::GetMemorySize(*texture->GetLoadedDeviceTexture());
        // The texture remembers what was added for it, so DeactivateTexture can subtract the same
        // amount without a device texture to measure. One level of 256 x 256 at 32 bits counts
        // 262144 bytes.
        texture->SetCountedMemory(bytes);
        activeTexturesUsedMemoryInBytes += bytes;
    }
}

void TextureSystem::DeactivateTexture(FileTexture* texture) {
    // A texture that was never activated, or is already off the list, leaves the total alone.
    if (!EraseValue(m_ActiveTextures, texture)) return;
    const uint32_t bytes = texture->GetCountedMemory();
    // Stops at zero because the total is unsigned: taking 100 from 60 would otherwise wrap to
    // 4294967256.
    activeTexturesUsedMemoryInBytes -= bytes <= activeTexturesUsedMemoryInBytes ? bytes : activeTexturesUsedMemoryInBytes;
    texture->SetCountedMemory(0);
}

void TextureSystem::UnloadAllFileTextures() {
    // Walks the registered list, not the active one, because unloading takes entries off the
    // active list during the loop. The objects stay registered, so users' pointers remain valid.
    for (FileTexture* texture : m_FileTextures) texture->Unload();
}

void TextureSystem::LoadAllFileTextures() {
    for (FileTexture* texture : m_FileTextures) texture->Load();
}

void TextureSystem::OnCreateDevice() {
    for (FileTexture* texture : m_FileTextures) texture->Load();
    for (Texture* texture : m_RenderTargetTextures) texture->Load();
    // Each helper's render-to-surface object is a device object made from its parameters;
    // without a device none is made.
    for (RenderToTextureHelper* helper : m_RenderToTextureHelpers) helper->renderToSurface = nullptr;
    for (Texture* texture : m_memoryTextures) texture->Load();
    if (m_pTurbulenceTexture != nullptr) m_pTurbulenceTexture->Load();
}

// Goes through the same lists as OnCreateDevice, so what is unloaded here is loaded again when a
// new device is made.
void TextureSystem::OnDestroyDevice() {
    for (FileTexture* texture : m_FileTextures) texture->Unload();
    for (Texture* texture : m_RenderTargetTextures) texture->Unload();
    for (RenderToTextureHelper* helper : m_RenderToTextureHelpers) helper->renderToSurface = nullptr;
    for (Texture* texture : m_memoryTextures) texture->Unload();
    if (m_pTurbulenceTexture != nullptr) m_pTurbulenceTexture->Unload();
}

// Runs after OnLostDevice and gives the textures their device resources back without calling Load.
void TextureSystem::OnResetDevice() {
    for (FileTexture* texture : m_FileTextures) texture->CreateResource();
    for (Texture* texture : m_RenderTargetTextures) texture->CreateResource();
    for (Texture* texture : m_memoryTextures) texture->CreateResource();
    if (m_pTurbulenceTexture != nullptr) m_pTurbulenceTexture->CreateResource();
    for (Texture* texture : m_RenderTargetTextures) {
        texture->ReleaseResource();
        texture->CreateResource();
    }
    for (RenderToTextureHelper* helper : m_RenderToTextureHelpers) helper->renderToSurface = nullptr;
}

// Direct3D 9 cannot reset a device while resources in its default pool still exist, so the
// textures are asked to give theirs up here, before the reset.
void TextureSystem::OnLostDevice() {
    for (FileTexture* texture : m_FileTextures) texture->ReleaseResource();
    for (Texture* texture : m_RenderTargetTextures) texture->ReleaseResource();
    for (Texture* texture : m_memoryTextures) texture->ReleaseResource();
    if (m_pTurbulenceTexture != nullptr) m_pTurbulenceTexture->ReleaseResource();
}

// One buffer is reused for the formatted lines, so a receiver that keeps a line has to copy its
// text before returning.
void TextureSystem::DumpActiveTextures(const std::function<void(const Char* line)>& addLine) {
    constexpr int kMaxRows = 25;
    constexpr float kBytesToMegabytes = 1.0f / 1048576.0f;
    FixedString<256> line;
    addLine(u"");
    line.Format(u"%d active textures using %u bytes | %.2f mb", m_ActiveTextures.Size(),
                activeTexturesUsedMemoryInBytes, static_cast<double>(activeTexturesUsedMemoryInBytes * kBytesToMegabytes));
    addLine(line.CStr());
    addLine(u"");
    line.Format(u"%-40s %-20s %-20s %-20s %-20s %-20s", u"(Name)", u"Size(MB)", u"Dimensions", u"MipLevels",
                u"Format", u"LastUseTime");
    addLine(line.CStr());
    int rows = 0;
    for (FileTexture* texture : m_ActiveTextures) {
        texture->EnsureLoaded();
        const DeviceTexture* device = texture->GetLoadedDeviceTexture();
        FixedString<64> dimensions;
        dimensions.Format(u"%d x %d", texture->GetWidth(), texture->GetHeight());
        line.Format(u"%-40s %-20.2f %-20s %-20d %-20s %-20.2f", texture->GetName(),
                    static_cast<double>(static_cast<float>(texture->GetCountedMemory()) * kBytesToMegabytes),
                    dimensions.CStr(), device != nullptr ? device->mipLevels : 0,
                    TextureDevices::GetPixelFormatName(device != nullptr ? device->format : 0),
                    static_cast<double>(texture->GetLastUseTime()));
        addLine(line.CStr());
        // The listing ends after the 25th row, with a mark.
        if (++rows == kMaxRows) {
            addLine(u"...");
            break;
        }
    }
    addLine(u"");
    int queued = 0, finished = 0;
    // Both counts are read under one lock and so belong to the same moment. With the loader
    // disabled they stay 0 and it is listed as empty.
    if (TextureBackgroundLoader::IsEnabled()) {
        std::lock_guard<std::recursive_mutex> lock(m_BackgroundLoader.GetLock());
        queued = m_BackgroundLoader.GetQueuedCount();
        finished = m_BackgroundLoader.GetFinishedCount();
    }
    if (queued == 0 && finished == 0) {
        addLine(u"Background loader is empty.");
    } else {
        line.Format(u"Background loader has %d queued and %d finished.", queued, finished);
        addLine(line.CStr());
    }
}

void TextureSystem::AddTextureMemoryRecord(TextureMemoryRecords& records, const Char* name,
                                           const DeviceTexture* texture) const {
    // A null texture adds no row, so callers can pass handles that were never created.
    if (texture == nullptr) return;
    TextureMemoryRecord record;
    record.name = name;
    record.width = texture->width;
    record.height = texture->height;
    record.mipLevels = texture->mipLevels;
    record.bitsPerPixel = GetBitsPerPixel(texture->format);
    records.Add(record);
}

int TextureSystem::GetBitsPerPixel(int pixelFormat) {
    switch (pixelFormat) {
        // Four bits are half a byte, so sizes have to be worked out in bits before dividing by 8:
        // 256 x 256 pixels take 32768 bytes.
        case 33: return 4;
        case 8: case 9: case 19: case 20: case 22: case 34: case 35: case 36: case 37: return 8;
        case 4: case 5: case 6: case 7: case 10: case 11: case 18: case 21: case 23: case 24: case 30: case 32:
        case 38: case 40: case 44: case 47: case 49: case 53: case 59: return 16;
        case 1: return 24;
        case 2: case 3: case 12: case 15: case 16: case 25: case 26: case 27: case 28: case 29: case 31: case 39:
        case 41: case 42: case 43: case 45: case 46: case 50: case 52: case 54: case 56: return 32;
        case 17: case 51: case 55: case 57: return 64;
        case 58: return 128;
        // Zero marks a format without a known size.
        default: return 0;
    }
}

}  // namespace Zorv
