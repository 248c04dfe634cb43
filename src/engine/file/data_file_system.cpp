/*
 * Resolves a file name and sub-path to a full path by trying mod folders, data folders and
 * source-data trees in a fixed order, and remembers the answers. FindDataFile first lets
 * CheckIndexFolders drop answers that no longer fit, then walks the folders through SearchFolders
 * only when the index has no entry. The mod methods fill the lists this search reads:
 * ScanAvailableMods has to run before LoadEnabledMods, which accepts only names already listed as
 * available. The order of the enabled mods matters both as search priority and as weight in the
 * mod signature.
 */
#include "engine/file/data_file_system.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <system_error>

#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/file/file_system.h"
#include "engine/platform/file_system.h"

namespace Zorv {

namespace {

// These are positions in the table of directories.cpp and must move with its rows.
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

bool DataFileSystem::IsSafeModName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    for (const Char* c = name; *c != 0; ++c) {
        if (*c == u'/' || *c == u'\\' || *c == u':') return false;
    }
    return StringLibrary::Compare(name, u".") != 0 && StringLibrary::Compare(name, u"..") != 0;
}

// An unsafe name leaves the destination empty, and the callers here test for that to skip the mod.
// A null subPath counts as empty, which leaves a backslash at the end of the path.
void DataFileSystem::GetModFolder(StringLibrary::Buffer destination, int modIndex, const Char* subPath) {
    // The vector reports an index outside it and gives an empty name.
    const Char* modName = enabledModNames[modIndex].CStr();
    if (!IsSafeModName(modName)) {
        if (destination.m_Buffer != nullptr && destination.m_BufferSize > 0) destination.m_Buffer[0] = 0;
        return;
    }
    StringLibrary::Format(destination, u"%s\\%s\\%s", Directories::GetPath(kModsFolderIndex), modName,
                          subPath ? subPath : u"");
}

namespace {

// Compares position by position, because the same folders in another order can resolve a name to a
// different file.
bool SameFolders(const DataFileSystem::FolderList& a, const DataFileSystem::FolderList& b) {
    if (a.Size() != b.Size()) return false;
    for (int i = 0; i < a.Size(); ++i) {
        if (StringLibrary::Compare(a[i].CStr(), b[i].CStr()) != 0) return false;
    }
    return true;
}

// The key of one search: file name, sub-path, the mods option and the room of the result.
std::u16string IndexKey(const Char* fileName, const Char* subPath, bool searchModsFirst, int bufferSize) {
    // The \x1 separators keep neighbouring parts apart: "ab" with "c" and "a" with "bc" would
    // otherwise share one key.
    std::u16string key(fileName);
    key += u'\x1';
    key += subPath;
    key += u'\x1';
    key += searchModsFirst ? u'1' : u'0';
    // The room is part of the key because the answer is stored as it stood in the caller's buffer.
    // It is split into two 16-bit units, low half first: 260 gives 0x0104 and 0, 70000 gives
    // 0x1170 and 1.
    key += static_cast<char16_t>(bufferSize & 0xFFFF);
    key += static_cast<char16_t>((bufferSize >> 16) & 0xFFFF);
    return key;
}

}  // namespace

void DataFileSystem::CheckIndexFolders() {
    // Asked at every look-up: the working folder is read into a buffer of its own, not
    // into a new string each time.
    char buffer[4096];
    // Declared outside the branch below because workingFolder may point into it until the end of
    // the method.
    std::string longFolder;
    const char* workingFolder = ::getcwd(buffer, sizeof buffer);
    if (workingFolder == nullptr) {
        // Reached when getcwd fails, for instance on a path longer than the buffer. With the error
        // code, current_path gives an empty path on failure instead of throwing.
        std::error_code error;
        longFolder = std::filesystem::current_path(error).native();
        workingFolder = longFolder.c_str();
    }
    // Read before any search starts, so a file change made during the search shows as a different
    // count at the next look-up and drops the answer.
    const uint64_t entryChanges = Platform::GetEntryChangeCount();
    if (SameFolders(m_DataFolders, m_IndexedDataFolders) && SameFolders(enabledModNames, m_IndexedMods) &&
        m_IndexedWorkingFolder == workingFolder) {
        if (entryChanges != m_IndexedEntryChanges) {
            // The program changed files: what exists may differ, the folders did not, so a
            // name reported missing is not reported again.
            m_Index.clear();
            ++m_IndexGeneration;
            m_IndexedEntryChanges = entryChanges;
        }
        return;
    }
    m_Index.clear();
    ++m_IndexGeneration;
    m_IndexedEntryChanges = entryChanges;
    // With other folders a missing name is news again, so it may be reported once more.
    m_ReportedMissing.clear();
    m_IndexedDataFolders = m_DataFolders;
    m_IndexedMods = enabledModNames;
    m_IndexedWorkingFolder = workingFolder;
}

bool DataFileSystem::FindDataFile(StringLibrary::Buffer fullFileName, const Char* fileName, const Char* subPath,
                                  bool searchModsFirst, bool reportMissing) {
    if (fullFileName.m_Buffer == nullptr || fullFileName.m_BufferSize < 1) return false;
    if (fileName == nullptr) fileName = u"";
    if (subPath == nullptr) subPath = u"";
    // Has to come before the look-up, since it may clear m_Index and would invalidate the
    // iterator.
    CheckIndexFolders();
    const std::u16string key = IndexKey(fileName, subPath, searchModsFirst, fullFileName.m_BufferSize);
    auto known = m_Index.find(key);
    if (known == m_Index.end()) {
        IndexedAnswer answer;
        answer.found = SearchFolders(fullFileName, fileName, subPath, searchModsFirst);
        // The buffer's text is kept for a failed search too, so a repeated miss gives the caller
        // the same last path as the first one did.
        answer.fullFileName = fullFileName.m_Buffer;
        known = m_Index.emplace(key, std::move(answer)).first;
    } else {
        StringLibrary::Copy(fullFileName, known->second.fullFileName.c_str());
    }
    if (known->second.found) return true;
    if (reportMissing) {
        std::u16string reported(fileName);
        reported += u'\x1';
        reported += subPath;
        // One line per name and sub-path: a name looked up on every shot would bury every
        // other report.
        if (m_ReportedMissing.insert(reported).second) {
            Error(u"Failed to find data file '%s'. (SubPath = %s)\n", fileName, subPath);
        }
    }
    return false;
}

// With data folders A, B and C the order is: mods, A, B, source tree of A, source tree of B, C,
// source tree of subPath. With a single folder both loops run zero times and it is tried directly;
// with none, only the mods and the last tree remain.
bool DataFileSystem::SearchFolders(StringLibrary::Buffer fullFileName, const Char* fileName, const Char* subPath,
                                   bool searchModsFirst) {
    FixedString<260> folder;
    if (searchModsFirst) {
        for (int i = 0; i < enabledModNames.Size(); ++i) {
            GetModFolder(folder.GetBuffer(), i, subPath);
            if (folder.IsEmpty()) continue;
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
    return FileSystem::FindFileInTree(fullFileName, folder.CStr(), fileName);
}

// The weights make the order count: sizes 100 and 50 give 1 * 100 + 2 * 50 = 200, swapped they
// give 1 * 50 + 2 * 100 = 250. A skipped mod still uses up its position, so the weights of those
// after it do not shift.
int DataFileSystem::ComputeModSignature() {
    uint32_t signature = 0;
    for (int i = 0; i < enabledModNames.Size(); ++i) {
        FixedString<260> modFolder;
        GetModFolder(modFolder.GetBuffer(), i, u"");
        if (modFolder.IsEmpty()) continue;
        const uint32_t size = static_cast<uint32_t>(
                                  FileSystem::GetFolderSize(modFolder.CStr(), Directories::GetPath(kGameInfoFolderIndex))) +
                              static_cast<uint32_t>(
                                  FileSystem::GetFolderSize(modFolder.CStr(), Directories::GetPath(kMeshFolderIndex)));
        // Wraps as unsigned 32-bit arithmetic.
        signature += static_cast<uint32_t>(i + 1) * size;
    }
    return static_cast<int>(signature);
}

namespace {

bool Listed(const DataFileSystem::FolderList& names, const Char* name) {
    for (const FixedString<260>& each : names) {
        if (StringLibrary::Compare(each.CStr(), name) == 0) return true;
    }
    return false;
}

void EnabledModsPath(StringLibrary::Buffer path) {
    FileSystem::CombinePath(path, Directories::GetPath(kModsFolderIndex), DataFileSystem::kEnabledModsFileName);
}

}  // namespace

void DataFileSystem::ScanAvailableMods() {
    availableModNames.Clear();
    FixedString<260> pattern(Directories::GetPath(kModsFolderIndex));
    pattern.Append(u"\\*");
    std::vector<Platform::FindData> entries;
    Platform::FindFiles(pattern.CStr(), entries);
    std::vector<std::u16string> names;
    for (const Platform::FindData& entry : entries) {
        // A name of 260 characters or more has no room in a FixedString<260> with its terminator.
        if (!(entry.attributes & Platform::kAttributeDirectory) || entry.name.size() >= 260) continue;
        if (!IsSafeModName(entry.name.c_str())) continue;
        names.push_back(entry.name);
    }
    // Sorted before the limit is applied, so which mods are kept does not depend on the order in
    // which the platform lists them.
    std::sort(names.begin(), names.end());
    for (const std::u16string& name : names) {
        if (availableModNames.Size() >= kMaxModCount) break;
        availableModNames.Add(FixedString<260>(name.c_str()));
    }
}

void DataFileSystem::LoadEnabledMods() {
    enabledModNames.Clear();
    FixedString<260> path;
    EnabledModsPath(path.GetBuffer());
    if (!FileSystem::Exists(path.CStr())) return;
    File* file = File::Open(path.CStr(), FileAccess::Read, FileTranslation::Text);
    if (file == nullptr) return;
    // One line longer than a name is read in pieces; none of them is taken.
    Char line[262];
    bool continuesLongLine = false;
    // Bounds the reads as well as the names: a file full of rejected lines ends after 400 reads,
    // and each piece of a long line counts as one.
    for (int lines = 0; lines < 4 * kMaxModCount && enabledModNames.Size() < kMaxModCount; ++lines) {
        // A read that delivers nothing then counts as an empty line instead of repeating the
        // previous one.
        line[0] = 0;
        const bool ended = File::GetString(file, line, 262);
        int length = StringLibrary::GetLength(line);
        // A piece that filled the buffer without its line feed: the line goes on.
        const bool cut = length == 261 && line[length - 1] != u'\n';
        while (length > 0 && (line[length - 1] == u'\n' || line[length - 1] == u'\r')) line[--length] = 0;
        // A line of 300 characters comes as 261 and then 39: the first piece is refused because it
        // is cut, the second because it continues one. The line after it is judged normally.
        const bool isPiece = continuesLongLine;
        continuesLongLine = cut;
        if (!isPiece && !continuesLongLine && length > 0 && length < 260 && IsSafeModName(line) &&
            Listed(availableModNames, line) && !Listed(enabledModNames, line)) {
            enabledModNames.Add(FixedString<260>(line));
        }
        // Tested after the line was handled, so a last line without a line feed is still taken.
        if (ended) break;
    }
    File::Close(file);
}

bool DataFileSystem::StoreEnabledMods() const {
    // The folder has to exist before the file can be opened for writing in it.
    FileSystem::EnsureFolder(Directories::GetPath(kModsFolderIndex), u"");
    FixedString<260> path;
    EnabledModsPath(path.GetBuffer());
    File* file = File::Open(path.CStr(), FileAccess::Write, FileTranslation::Text);
    if (file == nullptr) return false;
    for (const FixedString<260>& name : enabledModNames) File::WriteText(file, u"%s\n", name.CStr());
    File::Close(file);
    return true;
}

}  // namespace Zorv
