// The base of small user files that must survive program updates (settings, key bindings,
// camera constants). The file is a text archive whose first key after the archive version
// is "Version"; a missing or unreadable file is created with the present values, and a file
// of any other version is read with its version and rewritten in the current one.
#pragma once

#include "engine/archive/archive.h"
#include "engine/archive/file_archive_system.h"

namespace Zorv {

class VersionedFileArchive {
public:
    VersionedFileArchive(const Char* fileName, int versionNumber);
    virtual ~VersionedFileArchive() = default;

    // By default any version other than the current one (also a newer one and -1).
    virtual bool IsOldVersion(int version);
    // Reads the values of a file of the given version.
    virtual void ReadContents(Archive& archive, int version) = 0;
    // Writes the present values.
    virtual void WriteContents(Archive& archive) = 0;

    // Reads the file into the object, creating or renewing the file as needed.
    void Load();
    // Writes the file from the object; nothing when the file cannot be created.
    void Save();

    const Char* GetFileName() const { return fileName.CStr(); }
    int GetVersionNumber() const { return versionNumber; }

private:
    FixedString<260> fileName;
    ArchiveType archiveType = ArchiveType::Text;
    int versionNumber;
};

}  // namespace Zorv
