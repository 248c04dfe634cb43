/*
 * Maps a directory index to a path. The constructor copies a fixed table into the object's
 * entries, and GetFullPath builds the path from an entry according to its kind. The static GetPath
 * functions work on the shared g_Directories object, one writing into a buffer the object keeps
 * for each index, the other into the caller's. The object must therefore be set before either is
 * used; until then they report the error and give an empty path.
 */
#include "engine/file/directories.h"

#include "engine/debug/assert.h"
#include "engine/file/file_system.h"

namespace Zorv {

Directories* g_Directories = nullptr;

namespace {

// The product folder of the user folders, and of the shared folder (without the edition).
constexpr const Char* kUserProductFolder = u"Vyre Mutinance\\";
constexpr const Char* kCommonProductFolder = u"Vyre\\";

// A null path marks the entry whose name the constructor builds from the version text.
struct Entry {
    DirectoryKind kind;
    const Char* path;
};

// The position of a row is its index, and data_file_system.cpp relies on 4, 12 and 32, so a row
// inserted in the middle shifts every later index. If MAX_SIZE grows without a new row, the extra
// entry has a null path and is named like the mods folder.
constexpr Entry kEntries[Directories::MAX_SIZE] = {
    {DirectoryKind::Common, u"Shared"},
    {DirectoryKind::User, u"MiniDump"},
    {DirectoryKind::User, u"Setting"},
    {DirectoryKind::Data, u"Font"},
    {DirectoryKind::Data, u"Mesh"},
    {DirectoryKind::Data, u"Textures"},
    {DirectoryKind::Data, u"Particle"},
    {DirectoryKind::Data, u"PipelineEffect"},
    {DirectoryKind::Data, u"String"},
    {DirectoryKind::Data, u"Sound"},
    {DirectoryKind::Data, u"Movie"},
    {DirectoryKind::Data, u"Window"},
    {DirectoryKind::Data, u"GameInfo"},
    {DirectoryKind::User, u"ScreenShot"},
    {DirectoryKind::User, u"Checksum"},
    {DirectoryKind::User, u"Save-SinglePlayer"},
    {DirectoryKind::User, u"Save-MultiPlayer"},
    {DirectoryKind::User, u"AutoSave-SinglePlayer"},
    {DirectoryKind::User, u"AutoSave-MultiPlayer"},
    {DirectoryKind::User, u"SteamSinglePlayer"},
    {DirectoryKind::User, u"SteamMultiPlayer"},
    {DirectoryKind::User, u"Record-SinglePlayer"},
    {DirectoryKind::User, u"Record-MultiPlayer"},
    {DirectoryKind::User, u"AutoRecord-SinglePlayer"},
    {DirectoryKind::User, u"AutoRecord-MultiPlayer"},
    {DirectoryKind::User, u"Tutorial"},
    {DirectoryKind::User, u"Stats"},
    {DirectoryKind::Data, u"Galaxy"},
    {DirectoryKind::User, u"MapDesigner"},
    {DirectoryKind::User, u"Starloom"},
    {DirectoryKind::Data, u"TextureAnimations"},
    {DirectoryKind::User, u"Debug"},
    {DirectoryKind::User, nullptr},  // the mods folder: "Mods-" and the version text
    {DirectoryKind::User, u"Cache"},
};

}  // namespace

Directories::Directories() {
    for (int i = 0; i < MAX_SIZE; ++i) {
        DirectoryInfo& info = (*this)[i];
        info.kind = kEntries[i].kind;
        if (kEntries[i].path != nullptr) {
            info.path = kEntries[i].path;
        } else {
            info.path.Format(u"Mods-%s", kVersionText);
        }
    }
}

// Gives back the destination's own text, so the result lives as long as that buffer. A missing
// buffer gives an empty literal, an invalid index an emptied buffer.
const Char* Directories::GetFullPath(StringLibrary::Buffer destination, int index) const {
    if (destination.m_Buffer == nullptr || destination.m_BufferSize <= 0) return u"";
    destination.m_Buffer[0] = 0;
    const DirectoryInfo& info = (*this)[index];  // reports an index outside the table
    if (!IsIndexValid(index)) return destination.m_Buffer;
    FixedString<260> subPath;
    switch (info.kind) {
        case DirectoryKind::Data:
            StringLibrary::Format(destination, u"%s%s", u"", info.path.CStr());
            break;
        case DirectoryKind::User:
            // User and common folders differ in the product folder put in front and in the last
            // argument of GetUserFolder, which is true only for the common one.
            subPath.Format(u"%s%s", kUserProductFolder, info.path.CStr());
            FileSystem::GetUserFolder(destination, subPath.CStr(), false);
            break;
        case DirectoryKind::Common:
            subPath.Format(u"%s%s", kCommonProductFolder, info.path.CStr());
            FileSystem::GetUserFolder(destination, subPath.CStr(), true);
            break;
    }
    return destination.m_Buffer;
}

const Char* Directories::GetPath(int index) {
    if (g_Directories == nullptr) {
        ZV_ASSERT_MSG(false, u"g_Directories != NULL");
        return u"";
    }
    // Checked here as well as in GetFullPath, because m_FullPaths is indexed before that call is
    // made.
    if (!g_Directories->IsIndexValid(index)) {
        ZV_ASSERT_MSG(index >= 0, u"i >= 0");
        ZV_ASSERT_MSG(index < MAX_SIZE, u"i < MAX_SIZE");
        return u"";
    }
    // The path is rebuilt in the slot of its index at each call. Pointers for different indices
    // stay independent, while a later call for the same index rewrites the text an earlier pointer
    // refers to.
    return g_Directories->GetFullPath(g_Directories->m_FullPaths[index].GetBuffer(), index);
}

const Char* Directories::GetPath(StringLibrary::Buffer destination, int index) {
    if (g_Directories == nullptr) {
        ZV_ASSERT_MSG(false, u"g_Directories != NULL");
        // Emptied so that the caller does not go on with text left from an earlier use of the
        // buffer.
        if (destination.m_Buffer != nullptr && destination.m_BufferSize > 0) destination.m_Buffer[0] = 0;
        return destination.m_Buffer != nullptr ? destination.m_Buffer : u"";
    }
    return g_Directories->GetFullPath(destination, index);
}

}  // namespace Zorv
