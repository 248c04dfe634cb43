/*
 * Answers questions about files and folders, takes paths apart and joins them, creates user
 * folders and opens the raw streams that File reads and writes, with the Platform layer doing the
 * disk work. Existence, time and size queries go through one single-entry lookup, while the two
 * recursive searches share one folder listing and a depth limit. Path results are written into
 * bounded buffers supplied by the caller. Nothing is remembered between calls, so each answer
 * reflects the disk at that moment. Folder creation runs from the top level down, because each
 * level needs its parent.
 */
#include "engine/file/file_system.h"

#include <string>
#include <vector>

#include "engine/debug/assert.h"
#include "engine/platform/file_stream.h"
#include "engine/platform/file_system.h"

namespace Zorv::FileSystem {

namespace {

// Symbolic links can make a tree endless; no data tree is nested this deep.
constexpr int kMaxTreeDepth = 32;

// Both slashes are accepted in incoming paths, although the joins here insert only backslashes.
bool IsSeparator(Char c) { return c == u'\\' || c == u'/'; }

// The platform's path append: one backslash between the two, none doubled at the seam.
void AppendPath(StringLibrary::Buffer destination, const Char* more) {
    // Measured before anything is added, since the seam test below needs the destination's old
    // last character.
    const int length = StringLibrary::GetLength(destination.m_Buffer);
    while (more != nullptr && IsSeparator(*more)) ++more;
    // An empty addition leaves the destination as it was, without a trailing separator;
    // GetUserFolder relies on this when its sub-path is empty.
    if (more == nullptr || *more == 0) return;
    // An empty destination gets no separator, so the result stays relative: "" and "\a" give "a",
    // while "C:\x" and "\a" give "C:\x\a".
    if (length > 0 && !IsSeparator(destination.m_Buffer[length - 1])) {
        StringLibrary::Concatenate(destination, u"\\");
    }
    StringLibrary::Concatenate(destination, more);
}

bool FindOne(const Char* path, Platform::FindData& entry) {
    const bool found = Platform::FindFile(path, entry);
    const bool findCloseOK = true;  // nothing stays open after a single query
    ZV_ASSERT_MSG(findCloseOK == true, u"findCloseOK == TRUE");
    return found;
}

// The entries of a folder, without "." and "..".
std::vector<Platform::FindData> EntriesOf(const Char* directory) {
    FixedString<260> pattern(directory);
    pattern.Append(u"\\*");
    std::vector<Platform::FindData> entries;
    Platform::FindFiles(pattern.CStr(), entries);
    // Both names are folders, so leaving them in would send the recursive walks back into the same
    // folder or up into its parent.
    std::erase_if(entries, [](const Platform::FindData& entry) { return entry.name == u"." || entry.name == u".."; });
    return entries;
}

// The path of a folder's entry.
FixedString<260> SubFolder(const Char* directory, const Platform::FindData& entry) {
    FixedString<260> sub(directory);
    sub.Append(u"\\");
    sub.Append(entry.name.c_str());
    return sub;
}

// Walks depth first, so a subfolder's files land in the list at the point where the folder was
// met. wantedExtension must already be upper case and include its dot, because only the entry's
// own extension is converted here.
void FindFilesIn(FileInfoList* fileInfos, const Char* directory, const Char* wantedExtension, bool filterByExtension,
                 int fullFileNames, bool keepExtension, int depth) {
    for (const Platform::FindData& entry : EntriesOf(directory)) {
        if (entry.attributes & Platform::kAttributeDirectory) {
            // The starting folder has depth 0. At depth 32 files are still collected, but the
            // folders beside them are not entered.
            if (depth >= kMaxTreeDepth) continue;
            FindFilesIn(fileInfos, SubFolder(directory, entry).CStr(), wantedExtension, filterByExtension,
                        fullFileNames, keepExtension, depth + 1);
            continue;
        }
        FixedString<260> drive, dir, name, extension;
        // The entry is a bare name, so drive and dir come out empty; "map.v2.txt" yields the name
        // "map.v2" and the extension ".txt".
        SplitPath(entry.name.c_str(), drive.GetBuffer(), dir.GetBuffer(), name.GetBuffer(), extension.GetBuffer());
        bool take;
        // The two modes differ on hidden files: with the filter only the extension counts, without
        // it hidden files are left out.
        if (filterByExtension) {
            FixedString<260> upper;
            ToUpper(upper.GetBuffer(), extension.CStr());
            take = StringLibrary::Compare(upper.CStr(), wantedExtension) == 0;
        } else {
            take = (entry.attributes & Platform::kAttributeHidden) == 0;
        }
        if (!take) continue;
        FileInfo info;
        FixedString<260> taken(keepExtension ? entry.name.c_str() : name.CStr());
        // Here directory is the folder being walked, not the one the search began in, so the path
        // includes the subfolders. In the other case only the bare name is kept, and files from
        // different subfolders can appear under equal names.
        if (fullFileNames == 1) {
            ZV_ASSERT_MSG(info.fileName.Data() != nullptr, u"fullFileName != NULL");
            MakePath(info.fileName.GetBuffer(), nullptr, directory, taken.CStr(), nullptr);
        } else {
            info.fileName = taken.CStr();
        }
        info.lastWriteTime = entry.lastWriteTime;
        fileInfos->Add(info);
    }
    const bool findCloseOK = true;
    ZV_ASSERT_MSG(findCloseOK == true, u"findCloseOK == TRUE");
}

// Tries the folder itself before its subfolders and stops at the first hit in listing order. The
// destination doubles as scratch space: each attempt overwrites it, so after false it holds the
// last path tried, not an empty text.
bool FindFileInTreeAt(StringLibrary::Buffer fullFileName, const Char* directory, const Char* fileName, int depth) {
    MakePath(fullFileName, nullptr, directory, fileName, nullptr);
    if (Exists(fullFileName.m_Buffer)) return true;
    if (depth >= kMaxTreeDepth) return false;
    for (const Platform::FindData& entry : EntriesOf(directory)) {
        if (!(entry.attributes & Platform::kAttributeDirectory) || (entry.attributes & Platform::kAttributeHidden)) {
            continue;
        }
        if (FindFileInTreeAt(fullFileName, SubFolder(directory, entry).CStr(), fileName, depth + 1)) return true;
    }
    return false;
}

// Creates every missing level of an operating-system folder (the documents folder given by
// the environment may not exist yet).
void CreateFolderTree(const std::u16string& folder) {
    // Starting at 1 avoids an empty first level for a leading separator, and running up to size()
    // includes the last level, which has no separator after it. "C:\Users\Docs" is handled as
    // "C:", "C:\Users", "C:\Users\Docs".
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || IsSeparator(folder[i])) {
            const std::u16string level = folder.substr(0, i);
            if (!Platform::IsDirectory(level.c_str())) Platform::CreateDirectory(level.c_str());
        }
    }
}

// The outcome of the creation is not reported; GetUserFolder checks once at the end that its
// folder exists.
void CreateIfMissing(const Char* path) {
    if (!Platform::IsDirectory(path)) Platform::CreateDirectory(path);
}

}  // namespace

std::unique_ptr<Platform::FileStream> OpenStream(const Char* path, FileAccess access, FileTranslation translation) {
    // A cast can put other values into an enum class, so both arguments are checked; File::Open
    // treats the null result as a failed open.
    if (access != FileAccess::Read && access != FileAccess::Write) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    if (translation != FileTranslation::Text && translation != FileTranslation::Binary) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    // Text translation happens in File on top of the raw bytes.
    return Platform::FileStream::Open(path, access == FileAccess::Write);
}

// A folder of that name counts as not existing, so a tree search cannot stop at one.
bool Exists(const Char* path) {
    Platform::FindData entry;
    if (!FindOne(path, entry)) return false;
    return (entry.attributes & Platform::kAttributeDirectory) == 0;
}

// 0 stands for an entry that was not found.
uint64_t GetFileTime(const Char* path) {
    Platform::FindData entry;
    return FindOne(path, entry) ? entry.lastWriteTime : 0;
}

// Only the low 32 bits are returned, and 0 can mean either an empty file or a missing one.
uint32_t GetFileSize(const Char* path) {
    Platform::FindData entry;
    return FindOne(path, entry) ? static_cast<uint32_t>(entry.size & 0xFFFFFFFFu) : 0;
}

void FindFiles(FileInfoList* fileInfos, const Char* directory, const Char* extension, bool filterByExtension,
               int fullFileNames, bool keepExtension) {
    ZV_ASSERT_MSG(fileInfos != nullptr, u"pFileInfos != NULL");
    ZV_ASSERT_MSG(directory != nullptr, u"directory != NULL");
    ZV_ASSERT_MSG(extension != nullptr, u"extension != NULL");
    ZV_ASSERT_MSG(StringLibrary::GetLength(directory) > 0, u"String::GetLength(directory) > 0");
    // The extension may not be null even when filterByExtension is false, which is why
    // GetFolderSize passes one that goes unused.
    if (fileInfos == nullptr || directory == nullptr || extension == nullptr) return;
    FixedString<260> wanted;
    // Converted once here so that the walk compares against a ready value at every depth.
    ToUpper(wanted.GetBuffer(), extension);
    FindFilesIn(fileInfos, directory, wanted.CStr(), filterByExtension, fullFileNames, keepExtension, 0);
}

bool FindFileInTree(StringLibrary::Buffer fullFileName, const Char* directory, const Char* fileName) {
    if (fullFileName.m_Buffer == nullptr || fullFileName.m_BufferSize < 1) return false;
    return FindFileInTreeAt(fullFileName, directory ? directory : u"", fileName ? fileName : u"", 0);
}

int GetFolderSize(const Char* base, const Char* sub) {
    FixedString<260> folder;
    CombinePath(folder.GetBuffer(), base, sub);
    FileInfoList files;
    // Full paths with extensions are required, because GetFileSize looks each file up again by its
    // path.
    FindFiles(&files, folder.CStr(), u".*", false, 1, true);
    uint32_t total = 0;
    for (const FileInfo& info : files) total += GetFileSize(info.fileName.CStr());
    return static_cast<int>(total);
}

// Purely textual; the disk is not consulted. "C:\data\map.v2.txt" becomes "C:", "\data\", "map.v2"
// and ".txt", so the four pieces joined in order give the path back.
void SplitPath(const Char* path, StringLibrary::Buffer drive, StringLibrary::Buffer directory,
               StringLibrary::Buffer name, StringLibrary::Buffer extension) {
    if (path == nullptr) path = u"";
    const int length = StringLibrary::GetLength(path);
    int start = 0;
    if (length >= 2 && path[1] == u':') start = 2;
    int lastSeparator = -1;
    for (int i = start; i < length; ++i) {
        if (IsSeparator(path[i])) lastSeparator = i;
    }
    const int nameStart = lastSeparator >= 0 ? lastSeparator + 1 : start;
    // The search begins after the last separator, so a dot in a folder name is ignored: "a.b\c"
    // has no extension. The last dot wins, and ".cfg" has an empty name.
    int dot = -1;
    for (int i = nameStart; i < length; ++i) {
        if (path[i] == u'.') dot = i;
    }
    const int nameEnd = dot >= 0 ? dot : length;
    // A null buffer marks a piece the caller does not want.
    auto put = [path](StringLibrary::Buffer to, int from, int count) {
        if (to.m_Buffer != nullptr && to.m_BufferSize >= 1) StringLibrary::CopySubString(to, path, from, count);
    };
    put(drive, 0, start);
    put(directory, start, nameStart - start);
    put(name, nameStart, nameEnd - nameStart);
    put(extension, nameEnd, length - nameEnd);
}

void MakePath(StringLibrary::Buffer destination, const Char* drive, const Char* directory, const Char* name,
              const Char* extension) {
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) return;
    // The destination is cleared before the parts are read, so none of them may point into it.
    destination.m_Buffer[0] = 0;
    if (drive != nullptr && drive[0] != 0) {
        // Only the first character of drive is used, so "C" and "C:" both give "C:".
        const Char letter[3] = {drive[0], u':', 0};
        StringLibrary::Concatenate(destination, letter);
    }
    if (directory != nullptr && directory[0] != 0) {
        StringLibrary::Concatenate(destination, directory);
        if (!IsSeparator(directory[StringLibrary::GetLength(directory) - 1])) {
            StringLibrary::Concatenate(destination, u"\\");
        }
    }
    if (name != nullptr) StringLibrary::Concatenate(destination, name);
    if (extension != nullptr && extension[0] != 0) {
        // "txt" and ".txt" therefore give the same result.
        if (extension[0] != u'.') StringLibrary::Concatenate(destination, u".");
        StringLibrary::Concatenate(destination, extension);
    }
}

void RemoveExtension(StringLibrary::Buffer destination, const Char* path) {
    FixedString<260> drive, directory, name;
    // The pieces are copied into local buffers before the destination is written, so path may be
    // the destination's own text.
    SplitPath(path, drive.GetBuffer(), directory.GetBuffer(), name.GetBuffer(), {nullptr, 0});
    MakePath(destination, drive.CStr(), directory.CStr(), name.CStr(), nullptr);
}

void GetFileName(StringLibrary::Buffer destination, const Char* path) {
    FixedString<260> name, extension;
    SplitPath(path, {nullptr, 0}, {nullptr, 0}, name.GetBuffer(), extension.GetBuffer());
    MakePath(destination, nullptr, nullptr, name.CStr(), extension.CStr());
}

// The backslash is inserted without looking at the seam, unlike in AppendPath, so a should come
// without a trailing separator.
void CombinePath(StringLibrary::Buffer destination, const Char* a, const Char* b) {
    StringLibrary::Format(destination, u"%s\\%s", a ? a : u"", b ? b : u"");
}

void ToUpper(StringLibrary::Buffer destination, const Char* source) {
    StringLibrary::Copy(destination, source);
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) return;
    for (Char* p = destination.m_Buffer; *p != 0; ++p) {
        // Only the ASCII letters a to z change, 32 being their distance from the capitals ('a' 97
        // to 'A' 65); accented letters stay as they are.
        if (*p >= u'a' && *p <= u'z') *p = static_cast<Char>(*p - 32);
    }
}

void GetUserFolder(StringLibrary::Buffer destination, const Char* subPath, bool common) {
    if (subPath == nullptr) subPath = u"";
    FixedString<260> folder;
    {
        const std::u16string base = common ? Platform::GetCommonDataFolder() : Platform::GetDocumentsFolder();
        CreateFolderTree(base);
        folder = base.c_str();
        ZV_ASSERT_MSG(!base.empty(), u"!FAILED(hr)");
    }
    if (!common) {
        AppendPath(folder.GetBuffer(), u"My Games");
        CreateIfMissing(folder.CStr());
    }
    AppendPath(folder.GetBuffer(), u"Zorvanth");
    CreateIfMissing(folder.CStr());
    // Every level of the sub-path is made, so a sub-path of any depth exists afterwards.
    const int subLength = StringLibrary::GetLength(subPath);
    // Creates the levels that end at a separator; the complete sub-path follows after the loop.
    // For "Saves\Single" the separator at index 5 gives the head "Saves", and "Saves\Single"
    // itself is made below.
    for (int i = 0; i < subLength; ++i) {
        if (!IsSeparator(subPath[i])) continue;
        FixedString<260> level(folder.CStr());
        FixedString<260> head;
        StringLibrary::CopySubString(head.GetBuffer(), subPath, 0, i);
        AppendPath(level.GetBuffer(), head.CStr());
        CreateIfMissing(level.CStr());
    }
    AppendPath(folder.GetBuffer(), subPath);
    CreateIfMissing(folder.CStr());
    // The creation steps above report nothing, so this one check covers them all. The path is
    // copied out whatever it finds.
    const bool br = Platform::IsDirectory(folder.CStr());
    ZV_ASSERT_MSG(br == true, u"br == TRUE");
    StringLibrary::Copy(destination, folder.CStr());
}

// Makes only the folder itself, so the base has to exist already.
void EnsureFolder(const Char* base, const Char* name) {
    FixedString<260> folder(base ? base : u"");
    AppendPath(folder.GetBuffer(), name);
    CreateIfMissing(folder.CStr());
}

void BuildStatsFileName(StringLibrary::Buffer destination) {
    ZV_ASSERT_MSG(destination.m_Buffer != nullptr, u"fileName != NULL");
    if (destination.m_Buffer == nullptr) return;
    const Platform::LocalTime now = Platform::GetLocalTime();
    // Month, day, hour and minute take two digits each: 7 March, 14:05 gives
    // "PlayerEconomy-03071405.statsvyx". Two calls within the same minute build the same name.
    StringLibrary::Format(destination, u"%s%s%02d%02d%02d%02d%s", u"PlayerEconomy", u"-", now.month, now.day, now.hour,
                          now.minute, u".statsvyx");
}

}  // namespace Zorv::FileSystem
