/*
 * Turns engine paths into system paths with ResolvePath, giving up with false when that yields an
 * empty string, and reports successful removals and renames through NoteEntryChange.
 */
#include "engine/platform/file_operations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/platform/file_system.h"

namespace Zorv::Platform {

namespace {
bool StatOf(const Char* path, struct stat& info) {
    const std::string os = ResolvePath(path);
    return !os.empty() && ::stat(os.c_str(), &info) == 0;
}
}  // namespace

bool IsRegularFile(const Char* path) {
    struct stat info;
    return StatOf(path, info) && S_ISREG(info.st_mode);
}

bool IsSameFile(const Char* a, const Char* b) {
    struct stat infoA, infoB;
    // An inode number is unique only within its device, so both must match; two missing files are
    // not the same.
    return StatOf(a, infoA) && StatOf(b, infoB) && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

bool RemoveFile(const Char* path) {
    const std::string os = ResolvePath(path);
    if (os.empty()) return false;
    const bool removed = ::unlink(os.c_str()) == 0;
    // errno is read before NoteEntryChange can overwrite it; a file already absent counts as
    // removed.
    const bool missing = !removed && errno == ENOENT;
    if (removed) NoteEntryChange();
    return removed || missing;
}

bool ReplaceFile(const Char* from, const Char* to) {
    const std::string osFrom = ResolvePath(from);
    const std::string osTo = ResolvePath(to, true);
    if (osFrom.empty() || osTo.empty()) return false;
    // rename fails across file systems, leaving both files as they were.
    const bool moved = std::rename(osFrom.c_str(), osTo.c_str()) == 0;
    if (moved) NoteEntryChange();
    return moved;
}

bool SetFileAttributesNormal(const Char* path) {
    struct stat info;
    const std::string os = ResolvePath(path);
    if (os.empty() || ::stat(os.c_str(), &info) != 0) return false;
    // Keeps the permission bits and adds the owner's write bit: 0444 becomes 0644.
    return ::chmod(os.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

}  // namespace Zorv::Platform
