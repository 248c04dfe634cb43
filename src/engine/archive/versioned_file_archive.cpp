/*
 * Stamps an object's values with a version number and renews the file when the stamp differs. Load
 * drives the flow: it makes sure there is a file, reads the stamp and passes the rest to
 * ReadContents; Save writes the stamp first and then calls WriteContents. Both hooks come from the
 * derived class, so neither may run from this class's constructor.
 */
#include "engine/archive/versioned_file_archive.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/file_system.h"

namespace Zorv {

namespace {
constexpr const Char* kVersionKey = u"Version";
}

VersionedFileArchive::VersionedFileArchive(const Char* name, int version) : fileName(name), versionNumber(version) {}

bool VersionedFileArchive::IsOldVersion(int version) { return version != versionNumber; }

void VersionedFileArchive::Save() {
    FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
    Archive* archive = system->CreateWriteArchive(fileName.CStr(), false, archiveType);
    if (archive == nullptr) return;
    archive->WriteInt(kVersionKey, versionNumber);
    WriteContents(*archive);
    system->CloseArchive(archive);
}

void VersionedFileArchive::Load() {
    FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
    if (!FileSystem::Exists(fileName.CStr())) {
        ZV_LOG(u"%s not found... New Version being created.\n", fileName.CStr());
        Save();
    }
    Archive* archive = system->OpenReadArchive(fileName.CStr(), false);
    if (archive == nullptr) {
        ZV_LOG(u"%s failed to open... New Version being created.\n", fileName.CStr());
        Save();
        archive = system->OpenReadArchive(fileName.CStr(), false);
        // Returning here leaves the object with the values it had before Load.
        if (archive == nullptr) return;
    }
    int fileVersion = -1;
    archive->ReadInt(kVersionKey, fileVersion);
    if (IsOldVersion(fileVersion)) {
        ZV_LOG(u"Detected old version of %s... New Version being created.\n", fileName.CStr());
        // The old values must reach the object before Save writes it out. With version 3 and a
        // file of 2, ReadContents gets 2, Save stamps 3, and the last ReadContents gets 3.
        ReadContents(*archive, fileVersion);
        // Closed first, because Save opens the same file name for writing.
        system->CloseArchive(archive);
        Save();
        archive = system->OpenReadArchive(fileName.CStr(), false);
        if (archive == nullptr) return;
        int versionForFinalRead = -1;
        archive->ReadInt(kVersionKey, versionForFinalRead);
        ZV_ASSERT_MSG(versionForFinalRead == versionNumber, u"versionForFinalRead == versionNumber");
        fileVersion = versionForFinalRead;
    }
    ReadContents(*archive, fileVersion);
    system->CloseArchive(archive);
}

}  // namespace Zorv
