#include "engine/file/data_file_system.h"

#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"

namespace Zorv {

namespace {

constexpr int kModsFolderIndex = 32;
constexpr int kGameInfoFolderIndex = 12;
constexpr int kMeshFolderIndex = 4;

const Char kSourceDataRoot[] = u"..\\..\\DataSource\\";

// Joins a folder and a file name; true when that names an existing file.
bool TryJoined(StringLibrary::Buffer fullFileName, const Char* folder, const Char* fileName) {
    FileSystem::MakePath(fullFileName, nullptr, folder, fileName, nullptr);
    return FileSystem::Exists(fullFileName.m_Buffer);
}

}  // namespace

void DataFileSystem::GetModFolder(StringLibrary::Buffer destination, int modIndex, const Char* subPath) {
    // The vector reports an index outside it and gives an empty name.
    const Char* modName = m_EnabledMods[modIndex].CStr();
    StringLibrary::Format(destination, u"%s\\%s\\%s", Directories::GetPath(kModsFolderIndex), modName,
                          subPath ? subPath : u"");
}

bool DataFileSystem::FindDataFile(StringLibrary::Buffer fullFileName, const Char* fileName, const Char* subPath,
                                  bool searchModsFirst, bool reportMissing) {
    if (fullFileName.m_Buffer == nullptr || fullFileName.m_BufferSize < 1) return false;
    if (fileName == nullptr) fileName = u"";
    if (subPath == nullptr) subPath = u"";
    FixedString<260> folder;
    if (searchModsFirst) {
        for (int i = 0; i < m_EnabledMods.Size(); ++i) {
            GetModFolder(folder.GetBuffer(), i, subPath);
            if (TryJoined(fullFileName, folder.CStr(), fileName)) return true;
        }
    }
    const int count = m_DataFolders.Size();
    for (int i = 0; i + 1 < count; ++i) {
        folder.Format(u"%s\\%s", m_DataFolders[i].CStr(), subPath);
        if (TryJoined(fullFileName, folder.CStr(), fileName)) return true;
    }
    for (int i = 0; i + 1 < count; ++i) {
        folder.Format(u"%s\\%s\\%s", kSourceDataRoot, m_DataFolders[i].CStr(), subPath);
        if (FileSystem::FindFileInTree(fullFileName, folder.CStr(), fileName)) return true;
    }
    if (count > 0) {
        folder.Format(u"%s\\%s", m_DataFolders[count - 1].CStr(), subPath);
        if (TryJoined(fullFileName, folder.CStr(), fileName)) return true;
    }
    folder.Format(u"%s\\%s", kSourceDataRoot, subPath);
    if (FileSystem::FindFileInTree(fullFileName, folder.CStr(), fileName)) return true;
    if (reportMissing) Error(u"Failed to find data file '%s'. (SubPath = %s)\n", fileName, subPath);
    return false;
}

int DataFileSystem::ComputeModSignature() {
    uint32_t signature = 0;
    for (int i = 0; i < m_EnabledMods.Size(); ++i) {
        FixedString<260> modFolder;
        GetModFolder(modFolder.GetBuffer(), i, u"");
        const uint32_t size = static_cast<uint32_t>(
                                  FileSystem::GetFolderSize(modFolder.CStr(), Directories::GetPath(kGameInfoFolderIndex))) +
                              static_cast<uint32_t>(
                                  FileSystem::GetFolderSize(modFolder.CStr(), Directories::GetPath(kMeshFolderIndex)));
        // Wraps as unsigned 32-bit arithmetic.
        signature += static_cast<uint32_t>(i + 1) * size;
    }
    return static_cast<int>(signature);
}

}  // namespace Zorv
