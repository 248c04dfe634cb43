#include "remaker/conversion.h"

#include <cstdarg>
#include <string>

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/platform/file_operations.h"

namespace Zorv {

namespace {

enum class Produced { Written, NotCreated, WriteFailed };

// The name of the file written beside a source that is also the destination.
constexpr const Char* kPartSuffix = u".remaker-part";

// Runs produce on the file the destination is to be written into, then finishes the
// destination: a partial file is removed (only a regular file: a device named as the
// destination stays), a file written beside the source replaces it.
int ProduceDestination(const Char* source, const Char* destination,
                       const std::function<Produced(const Char* path)>& produce) {
    const bool besideSource = source != nullptr && Platform::IsRegularFile(destination) &&
                              Platform::IsSameFile(source, destination);
    std::u16string target = destination;
    if (besideSource) target += kPartSuffix;

    switch (produce(target.c_str())) {
        case Produced::NotCreated:
            return ReportConversionFailure(u"Could not write '%s': the file cannot be created.\n", target.c_str());
        case Produced::WriteFailed:
            if (Platform::IsRegularFile(target.c_str())) Platform::RemoveFile(target.c_str());
            return ReportConversionFailure(
                besideSource ? u"Could not write '%s': writing failed; the source is unchanged.\n"
                             : u"Could not write '%s': writing failed and the incomplete file was removed.\n",
                destination);
        case Produced::Written: break;
    }
    if (besideSource && !Platform::ReplaceFile(target.c_str(), destination)) {
        Platform::RemoveFile(target.c_str());
        return ReportConversionFailure(u"Could not write '%s': the converted file could not replace it.\n",
                                       destination);
    }
    return kExitConverted;
}

}  // namespace

int ReportConversionFailure(const Char* format, ...) {
    FixedString<2048> text;
    va_list args;
    va_start(args, format);
    StringLibrary::FormatV(text.GetBuffer(), format, args);
    va_end(args);
    Error(u"%s", text.CStr());
    return kExitFailed;
}

int ConvertArchiveFile(const Char* source, const Char* destination, bool isBinary, const ConversionRead& read,
                       const ConversionWrite& write) {
    FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
    Archive* archive = system->OpenReadArchive(source, false);
    if (archive == nullptr) {
        return ReportConversionFailure(
            u"Could not read '%s': the file cannot be opened or is neither a text nor a binary archive.\n", source);
    }
    bool ok = read(*archive);
    ok = ok && !archive->HasFailed();
    system->CloseArchive(archive);
    if (!ok) {
        return ReportConversionFailure(u"Could not read '%s': its data is incomplete or invalid; nothing was written.\n",
                                       source);
    }
    return WriteConvertedArchive(source, destination, isBinary, write);
}

int WriteConvertedArchive(const Char* source, const Char* destination, bool isBinary, const ConversionWrite& write) {
    return ProduceDestination(source, destination, [&](const Char* path) {
        FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
        Archive* archive =
            system->CreateWriteArchive(path, false, isBinary ? ArchiveType::Binary : ArchiveType::Text);
        if (archive == nullptr) return Produced::NotCreated;
        write(*archive);
        bool ok = !archive->HasFailed();
        auto* fileArchive = dynamic_cast<FileArchive*>(archive);
        if (fileArchive != nullptr && fileArchive->GetFile() != nullptr) {
            ok = fileArchive->GetFile()->Flush() && ok;
        }
        system->CloseArchive(archive);
        return ok ? Produced::Written : Produced::WriteFailed;
    });
}

int WriteConvertedBytes(const Char* source, const Char* destination, const std::vector<uint8_t>& bytes) {
    return ProduceDestination(source, destination, [&](const Char* path) {
        File* file = File::Open(path, FileAccess::Write, FileTranslation::Binary);
        if (file == nullptr) return Produced::NotCreated;
        bool ok = bytes.empty() || file->Write(bytes.data(), 1, bytes.size()) == bytes.size();
        ok = file->Flush() && ok;
        File::Close(file);
        return ok ? Produced::Written : Produced::WriteFailed;
    });
}

}  // namespace Zorv
