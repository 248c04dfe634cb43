#include "support/record_archive.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {

std::string WriteRecordFile(bool binary, const std::function<void(Archive&)>& write) {
    TempFolder folder;
    const std::u16string path = folder.Wide("written.archive");
    FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
    Archive* archive = system->CreateWriteArchive(path.c_str(), false, binary ? ArchiveType::Binary : ArchiveType::Text);
    if (archive == nullptr) return std::string();
    write(*archive);
    system->CloseArchive(archive);
    return folder.ReadBytes("written.archive");
}

bool ReadRecordFile(const std::string& bytes, const std::function<void(Archive&)>& read) {
    TempFolder folder;
    folder.WriteBytes("read.archive", bytes);
    const std::u16string path = folder.Wide("read.archive");
    FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
    Archive* archive = system->OpenReadArchive(path.c_str(), false);
    if (archive == nullptr) return false;
    read(*archive);
    const bool ok = !archive->HasFailed();
    system->CloseArchive(archive);
    return ok;
}

std::string TextRecordFile(const std::string& body, int version) {
    // A versioned text file says "TXT2" and gives its version on the next line; an older one
    // says "TXT".
    if (version == -1) return "TXT\n" + body;
    return "TXT2\nVyreArchiveVersion " + std::to_string(version) + "\n" + body;
}

std::string TextRecordBody(const std::string& file) {
    size_t at = file.find('\n');
    if (at == std::string::npos) return std::string();
    ++at;
    if (file.compare(at, 18, "VyreArchiveVersion") == 0) {
        at = file.find('\n', at);
        if (at == std::string::npos) return std::string();
        ++at;
    }
    return file.substr(at);
}

}  // namespace Zorv::Testing
