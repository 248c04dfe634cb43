// Queries, listings and searches of files and folders, and the user's folders. Paths are
// in the engine's form ('\' joins; '/' is accepted wherever a path is split).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/file/file.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace Platform {
class FileStream;
}

namespace FileSystem {

struct FileInfo {
    FixedString<260> fileName;
    uint64_t lastWriteTime = 0;  // 100-nanosecond units since 1601-01-01
};

using FileInfoList = DynamicVector<FileInfo>;

// The open stream of a file for File::Open; null when it cannot be opened.
std::unique_ptr<Platform::FileStream> OpenStream(const Char* path, FileAccess access, FileTranslation translation);

// True when the path names an existing file that is not a directory.
bool Exists(const Char* path);
uint64_t GetFileTime(const Char* path);  // last write; 0 when nothing is found
uint32_t GetFileSize(const Char* path);  // low 32 bits of the size; 0 when nothing is found

// Appends every file below the directory (subdirectories always searched) to fileInfos:
// with filterByExtension those whose extension equals the wanted one without case (hidden
// or not), otherwise every file that is not hidden. Names lose their extension unless
// keepExtension is set and are joined to their directory when fullFileNames is 1.
void FindFiles(FileInfoList* fileInfos, const Char* directory, const Char* extension, bool filterByExtension,
               int fullFileNames, bool keepExtension);
// Looks for fileName in the directory and then, depth first, in its subdirectories that
// are not hidden; fullFileName holds the found path (or the first one tried).
bool FindFileInTree(StringLibrary::Buffer fullFileName, const Char* directory, const Char* fileName);
// The summed 32-bit size of every file below CombinePath(base, sub).
int GetFolderSize(const Char* base, const Char* sub);

// Splits like the C runtime's path splitter: drive ("X:"), directory (with its trailing
// separator), name, extension (from the last dot of the last component, dot included).
void SplitPath(const Char* path, StringLibrary::Buffer drive, StringLibrary::Buffer directory,
               StringLibrary::Buffer name, StringLibrary::Buffer extension);
// Joins like the C runtime's path maker: a backslash goes between directory and name unless
// the directory ends in one, and a dot before an extension that lacks it.
void MakePath(StringLibrary::Buffer destination, const Char* drive, const Char* directory, const Char* name,
              const Char* extension);
void RemoveExtension(StringLibrary::Buffer destination, const Char* path);
void GetFileName(StringLibrary::Buffer destination, const Char* path);
void CombinePath(StringLibrary::Buffer destination, const Char* a, const Char* b);
void ToUpper(StringLibrary::Buffer destination, const Char* source);

// The user's folder (documents, "My Games") or the shared one (common), then the maker
// folder and subPath, every level created when missing.
void GetUserFolder(StringLibrary::Buffer destination, const Char* subPath, bool common);
// base + name, created as a directory when it does not exist.
void EnsureFolder(const Char* base, const Char* name);
// "PlayerEconomy-MMDDhhmm.statsvyx" of the local time.
void BuildStatsFileName(StringLibrary::Buffer destination);

}  // namespace FileSystem

}  // namespace Zorv
