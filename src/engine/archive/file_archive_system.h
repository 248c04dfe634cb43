// Turns files into archives: detects the form on reading, writes header and version on
// creation, and counts the archives that are open.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class File;

enum class ArchiveType : int { Text = 0, Binary = 1, RemoteStorage = 2 };

// The archive version written into every file created here.
constexpr int kCurrentArchiveVersion = 194;

class FileArchiveSystem {
public:
    FileArchiveSystem() = default;
    virtual ~FileArchiveSystem();

    Archive* OpenReadArchive(const Char* path, bool exactFloats);
    Archive* CreateWriteArchive(const Char* path, bool exactFloats, ArchiveType type);
    void CloseArchive(Archive*& archive);
    void ReleaseArchive(Archive*& archive);
    Archive* OpenRemoteStorageArchive(int unused1, int unused2);
    // 0 text, 1 binary, -1 undetectable.
    int DetectArchiveType(const Char* path, bool& isVersioned);
    void WriteHeader(File* file, ArchiveType type);
    Archive* CreateArchiveObject(File* file, ArchiveType type, bool exactFloats);

    int GetOpenArchiveCount() const { return fileArchiveCount; }

    // The converter's strict reading (see Archive::SetStrictReading) for the next read
    // archive opened: the converter's source. Files its reader opens in turn (a mesh that a
    // particle emitter names, say) are read the game's way. Closing the strict archive
    // checks that its reader consumed the whole source and keeps its problem until taken.
    void SetStrictReading(bool strict) { m_StrictReading = strict; }
    bool IsStrictReading() const { return m_StrictReading; }
    // The first problem of the strict reads closed since the last call; false when none.
    bool TakeReadProblem(ReadProblem& problem);

private:
    int fileArchiveCount = 0;
    bool m_StrictReading = false;
    ReadProblem m_FirstProblem;
};

}  // namespace Zorv
