// Files and folders of the operating system, reached with the engine's Windows-form paths:
// '\' and '/' both separate, and a path that does not exist with its exact case is resolved
// case-insensitively, component by component, as the Windows file system would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/string/string_library.h"

namespace Zorv::Platform {

constexpr uint32_t kAttributeHidden = 0x02;
constexpr uint32_t kAttributeDirectory = 0x10;

// One directory entry as a find-file call reports it.
struct FindData {
    std::u16string name;      // the entry's name, no directory
    uint32_t attributes = 0;  // kAttributeDirectory, kAttributeHidden (name starts with '.')
    uint64_t lastWriteTime = 0;  // 100-nanosecond units since 1601-01-01
    uint64_t size = 0;
};

// The operating-system path for an engine path. When the exact path exists it is used as
// it is (one stat). Otherwise each component is matched case-insensitively (ASCII) against
// its directory; with forCreate the last component may be new, so only the existing
// directories before it are resolved. Empty for an empty path.
std::string ResolvePath(const Char* path, bool forCreate = false);

// The entries matching a pattern: a path whose last component may hold '*' and '?'
// (matched without case; "*.*" matches every name), or one exact path. "." and ".." are
// never listed. The entries come sorted by name (ordinal over UTF-16 units) so that every
// search is deterministic. False when nothing matched.
bool FindFiles(const Char* pattern, std::vector<FindData>& entries);
// The one entry a path names (no wildcards); false when it does not exist.
bool FindFile(const Char* path, FindData& entry);

bool IsDirectory(const Char* path);
bool PathExists(const Char* path);
// Creates one directory (its parent must exist); true when it exists afterwards.
bool CreateDirectory(const Char* path);

// How many times the program changed which entries the file system holds through this
// layer: a file opened for writing (made or emptied), a directory made, a file removed or
// moved. Answers kept about which files exist, and where, stay good while it stands still;
// changes made by other programs are not counted.
uint64_t GetEntryChangeCount();
// Counts one change; every call of this layer that makes, removes or moves an entry does,
// and so does a writer that changes entries with calls of its own.
void NoteEntryChange();

// The user's documents folder: $REMAKER_DOCUMENTS_DIR, else $XDG_DOCUMENTS_DIR, else
// ~/Documents. The shared data folder of the computer's users: $REMAKER_COMMON_DATA_DIR,
// else $XDG_DATA_HOME, else ~/.local/share. Neither is created here.
std::u16string GetDocumentsFolder();
std::u16string GetCommonDataFolder();

// Seconds since 1970 and nanoseconds to the platform's file time.
uint64_t ToFileTime(int64_t seconds, int64_t nanoseconds);

// The local calendar time.
struct LocalTime {
    int year, month, day, hour, minute, second;
};
LocalTime GetLocalTime();

}  // namespace Zorv::Platform
