// Finds data files across the enabled mods, the data folders and the source-data tree.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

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
    // found nowhere is reported when reportMissing is set, once per file name and sub-path
    // while the folders stay the same.
    // Answers come from an index of the searches made: each file name and sub-path walks the
    // folders once, later look-ups of it (found or not) are answered from the index. The
    // index is dropped when the data folders or the enabled mods are set again, when the
    // working folder (the source-data tree is relative to it) changes, when the program
    // makes, removes or moves a file or folder through the platform layer
    // (Platform::GetEntryChangeCount), and when RefreshIndex is called (the watched files
    // report a change, another program wrote a data file).
    bool FindDataFile(StringLibrary::Buffer fullFileName, const Char* fileName, const Char* subPath,
                      bool searchModsFirst, bool reportMissing);
    // The mods folder, the mod's name, then subPath, each joined by a backslash. A mod name
    // that is not a plain folder name gives the empty path.
    void GetModFolder(StringLibrary::Buffer destination, int modIndex, const Char* subPath);
    // A mod name that stays inside the mods folder: not empty, no folder separator, no drive
    // colon, not "." or "..".
    static bool IsSafeModName(const Char* name);
    // The enabled mods' "GameInfo" and "Mesh" folder sizes, weighted by position (1, 2, ...).
    int ComputeModSignature();

    // The most mods either list holds.
    static constexpr int kMaxModCount = 100;
    // The file in the mods folder that keeps the enabled mods between runs, one a line.
    static constexpr const Char* kEnabledModsFileName = u"EnabledMods.txt";
    // The available mods: every folder in the mods folder whose name is a safe mod name, in
    // name order; none when the mods folder does not exist.
    void ScanAvailableMods();
    // The enabled mods the last applied change stored, in their order: names that are not
    // safe, not available, repeated or too long are left out, and reading stops after
    // kMaxModCount names. No file leaves the list empty.
    void LoadEnabledMods();
    // Writes the enabled mods, in their order, to the mods folder's file (creating the
    // folder); false when the file cannot be written.
    bool StoreEnabledMods() const;

    FolderList& GetDataFolders() { return m_DataFolders; }
    // The mods that may be enabled, and the enabled ones, the first with the highest priority.
    FolderList& GetAvailableMods() { return availableModNames; }
    FolderList& GetEnabledMods() { return enabledModNames; }
    // An edit of the enabled mods that was not applied yet.
    bool HaveModsChanged() const { return hasPendingModChanges; }
    void SetModsChanged(bool changed) { hasPendingModChanges = changed; }
    // Changes of the enabled mods were applied while the program runs.
    bool HaveAppliedModChanges() const { return hasAppliedModChanges; }
    void SetAppliedModChanges(bool applied) { hasAppliedModChanges = applied; }
    // Forgets every indexed answer: the next look-up of each name searches the folders again.
    void RefreshIndex() {
        m_Index.clear();
        ++m_IndexGeneration;
    }
    // Counts the times the index was dropped, after checking that it still fits the folders,
    // the mods, the working folder and the program's file changes. Answers derived from the
    // index's (a name's resolved file) stay exact while it stands still.
    uint64_t GetIndexGeneration() {
        CheckIndexFolders();
        return m_IndexGeneration;
    }
    // The number of answers the index holds.
    int GetIndexSize() const { return static_cast<int>(m_Index.size()); }

private:
    struct IndexedAnswer {
        bool found = false;
        std::u16string fullFileName;
    };
    // The search itself, without the index and the report.
    bool SearchFolders(StringLibrary::Buffer fullFileName, const Char* fileName, const Char* subPath,
                       bool searchModsFirst);
    // Drops the index and the names reported when the folders differ from those it was
    // built for.
    void CheckIndexFolders();

    FolderList m_DataFolders;
    FolderList m_UnusedFolders;
    FolderList availableModNames;
    FolderList enabledModNames;
    bool hasPendingModChanges = false;
    bool hasAppliedModChanges = false;
    std::unordered_map<std::u16string, IndexedAnswer> m_Index;
    std::unordered_set<std::u16string> m_ReportedMissing;
    FolderList m_IndexedDataFolders;
    FolderList m_IndexedMods;
    std::string m_IndexedWorkingFolder;
    uint64_t m_IndexedEntryChanges = 0;
    uint64_t m_IndexGeneration = 0;
};

}  // namespace Zorv
