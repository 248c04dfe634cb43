/*
 * Keeps one entry per ".window" file name, each with the pairs of definition and window that are
 * filled from it. Adding a pair finds or makes the entry and reads the file at once, and a reload
 * runs the same loading step again over the stored pairs. The registry holds bare pointers and
 * owns neither definitions nor windows, so a definition has to be removed before it is destroyed.
 * An entry goes away with its last pair.
 */
#include "game/window/support/window_defs.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/window/window.h"

namespace Zorv {

void ReportDefinitionWrite() { ZV_ASSERT_MSG(false, u"false"); }

namespace {

// Differs from -1 because -1 is itself a version to force, that of an archive without one. With -2
// the loader leaves the archive's version alone.
constexpr int kForceNone = -2;

// The definition of the main menu screen reads its keys by archive version: a file with a
// "GDPR" line before any version line is an archive of version 192; one with neither, an
// archive without a version; one whose version line comes first keeps its own version.
int FindForcedVersion(const Char* name, const Char* path) {
    if (StringLibrary::Compare(name, u"MainMenuScreen") != 0) return kForceNone;
    File* file = File::Open(path, FileAccess::Read, FileTranslation::Text);
    if (file == nullptr) return kForceNone;
    int forced = -1;
    Char line[256];
    while (!File::GetString(file, line, 256)) {
        if (StringLibrary::Find(line, u"VyreArchiveVersion") != nullptr) {
            forced = kForceNone;
            break;
        }
        if (StringLibrary::Find(line, u"GDPR") != nullptr) {
            forced = 192;
            break;
        }
    }
    File::Close(file);
    return forced;
}

}  // namespace

// Removing the last pair of an entry erases the entry, so an entry left here means that some
// definition was added and not removed.
WindowDefs::~WindowDefs() { ZV_ASSERT_MSG(files.Size() == 0, u"files.Size() == 0"); }

const Char* WindowDefs::WindowDefFile::GetFullFileName(StringLibrary::Buffer buffer) const {
    // Has room for the longest entry name: 255 characters and the 7 of ".window" make 262.
    FixedString<300> fileName(name.CStr());
    fileName.Append(u".window");
    // Emptied first, so that without a core or a data file system the caller still gets the empty
    // path.
    buffer.m_Buffer[0] = 0;
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    // A file found nowhere is reported there and gives the empty path: the last path the
    // search tried is not a file to open.
    if (dataFiles != nullptr &&
        !dataFiles->FindDataFile(buffer, fileName.CStr(), Directories::GetPath(Directories::Window), true, true)) {
        buffer.m_Buffer[0] = 0;
    }
    return buffer.m_Buffer;
}

void WindowDefs::WindowDefFile::AddRef(WindowDef* def, Window* window) {
    refs.Add({def, window});
    LoadDef(def, window);
}

// Each early return leaves the definition with the values it had, so a reload that finds no file
// keeps the last ones read.
void WindowDefs::WindowDefFile::LoadDef(WindowDef* def, Window* window) const {
    if (def == nullptr) return;
    FixedString<260> path;
    if (*GetFullFileName(path.GetBuffer()) == 0) return;
    const int forced = FindForcedVersion(name.CStr(), path.CStr());
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    if (archives == nullptr) return;
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    if (forced != kForceNone) {
        // A forced 192 is meant for an archive that found no version of its own; meeting one that
        // has a version is reported. A forced -1 passes with either.
        ZV_ASSERT_MSG(archive->GetVersion() == -1 || forced == -1, u"version == -1 || _version == -1");
        // Has to come before ReadContents, which reads the keys by this version.
        archive->SetVersion(forced);
    }
    def->ReadContents(*archive);
    if (window != nullptr) {
        // Setting the area to its present value makes the window lay itself out again with the new
        // definition. A definition registered without a window skips this.
        window->SetArea(window->GetArea());
        if (window->GetParent() != nullptr) window->OnParentAreaChanged();
    }
    archives->CloseArchive(archive);
}

void WindowDefs::AddWindowDef(WindowDef* def, Window* window, const Char* fileName) {
    WindowDefFile* entry = nullptr;
    for (WindowDefFile& file : files) {
        if (StringLibrary::Compare(file.name.CStr(), fileName) == 0) {
            entry = &file;
            break;
        }
    }
    if (entry == nullptr) {
        // The new entry is filled in a local and copied into the list. The pair is added
        // afterwards, through the pointer to the listed entry, not to the local.
        WindowDefFile file;
        const int length = StringLibrary::GetLength(fileName);
        StringLibrary::CopySubString(file.name.GetBuffer(), fileName != nullptr ? fileName : u"", 0,
                                     length < 255 ? length : 255);
        entry = files.Add(file);
    }
    entry->AddRef(def, window);
}

void WindowDefs::RemoveWindowDef(WindowDef* def) {
    for (int i = 0; i < files.Size(); ++i) {
        WindowDefFile& file = files[i];
        for (int j = 0; j < file.refs.Size(); ++j) {
            if (file.refs[j].def != def) continue;
            // Only the first pair with this definition goes. One added twice needs two removals.
            file.refs.Erase(file.refs.Begin() + j);
            // Erasing the entry ends the use of the reference "file", and the indexes after it
            // shift, hence the return straight after.
            if (file.refs.Size() == 0) files.Erase(files.Begin() + i);
            return;
        }
    }
    ZV_ASSERT_MSG(false, u"foundWindowDef");
}

// True says that the name has an entry, not that the file could be read: LoadDef returns nothing
// about a failure.
bool WindowDefs::ReloadFile(const Char* name) {
    for (const WindowDefFile& file : files) {
        if (StringLibrary::Compare(file.name.CStr(), name) != 0) continue;
        for (int j = 0; j < file.refs.Size(); ++j) file.LoadDef(file.refs[j].def, file.refs[j].window);
        return true;
    }
    return false;
}

}  // namespace Zorv
