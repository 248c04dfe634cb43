// Finds data files across the enabled mods, the data folders and the source-data tree.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class DataFileSystem {
public:
    using FolderList = DynamicVector<FixedString<260>>;

    DataFileSystem() = default;
    virtual ~DataFileSystem() = default;

    // Stops at the first existing file: the enabled mods (when searchModsFirst), the data
    // folders but the last, the source-data trees of those folders, the last data folder,
    // then the source-data tree of subPath. fullFileName holds the last path tried; a file
    // found nowhere is reported when reportMissing is set.
    bool FindDataFile(StringLibrary::Buffer fullFileName, const Char* fileName, const Char* subPath,
                      bool searchModsFirst, bool reportMissing);
    // The mods folder, the mod's name, then subPath, each joined by a backslash.
    void GetModFolder(StringLibrary::Buffer destination, int modIndex, const Char* subPath);
    // The enabled mods' "GameInfo" and "Mesh" folder sizes, weighted by position (1, 2, ...).
    int ComputeModSignature();

    FolderList& GetDataFolders() { return m_DataFolders; }
    FolderList& GetEnabledMods() { return m_EnabledMods; }
    bool HaveModsChanged() const { return m_ModsChanged; }
    void SetModsChanged(bool changed) { m_ModsChanged = changed; }

private:
    FolderList m_DataFolders;
    FolderList m_UnusedFolders;
    FolderList m_EnabledMods;
    bool m_ModsChanged = false;
    bool m_ModScreenFlag = false;
};

}  // namespace Zorv
