// Writes and reads archive files through the program's file archive system, so a test can
// check the key sequence of a class in both file forms and its exact text lines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/string/string_library.h"

namespace Zorv::Testing {

// Creates the archive, lets write fill it and closes it; false when it cannot be created.
template <class Write>
bool WriteArchiveFile(const std::u16string& path, ArchiveType type, Write&& write) {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->CreateWriteArchive(path.c_str(), false, type);
    if (archive == nullptr) return false;
    write(*archive);
    archives->CloseArchive(archive);
    return true;
}

// Opens the archive (form detected), lets read take its values and closes it; false when it
// cannot be opened. read gets the archive while it is open, so it can check HasFailed too.
template <class Read>
bool ReadArchiveFile(const std::u16string& path, Read&& read) {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path.c_str(), false);
    if (archive == nullptr) return false;
    read(*archive);
    archives->CloseArchive(archive);
    return true;
}

}  // namespace Zorv::Testing
