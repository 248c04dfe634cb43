#include "engine/archive/file_archive_system.h"

#include <string>

#include "engine/archive/read_problem_reason.h"

#include "engine/archive/binary_file_archive.h"
#include "engine/archive/steam_file_archive.h"
#include "engine/archive/text_file_archive.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"

namespace Zorv {

namespace {

constexpr const Char* kVersionKey = u"VyreArchiveVersion";
constexpr uint8_t kBinaryHeader[5] = {0x42, 0x49, 0x4E, 0x32, 0x0A};
// The header line of a text file is read with a buffer of this many characters.
constexpr int kHeaderLineSize = 256;

// Reads `count` bytes one at a time; each byte that cannot be read is reported and left as it was.
void ReadHeaderBytes(File* file, uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        const size_t read = file->Read(&bytes[i], 1, 1);
        if (read != 1) {
            Error(u"Failed to Read File '%s'. desired read bytes = %d, actual read bytes = %d.\n", file->GetPath(), 1,
                  static_cast<int>(read));
        }
    }
}

bool IsKnownType(ArchiveType type) {
    return type == ArchiveType::Text || type == ArchiveType::Binary || type == ArchiveType::RemoteStorage;
}

}  // namespace

FileArchiveSystem::~FileArchiveSystem() { ZV_ASSERT_MSG(fileArchiveCount == 0, u"fileArchiveCount == 0"); }

int FileArchiveSystem::DetectArchiveType(const Char* path, bool& isVersioned) {
    isVersioned = false;
    int type = -1;
    if (File* file = File::Open(path, FileAccess::Read, FileTranslation::Binary)) {
        uint8_t bytes[5] = {0, 0, 0, 0, 0};
        ReadHeaderBytes(file, bytes, 5);
        if (bytes[0] == 'B' && bytes[1] == 'I' && bytes[2] == 'N') type = 1;
        if (bytes[3] == '2') isVersioned = true;
        File::Close(file);
    }
    if (type != 1) {
        if (File* file = File::Open(path, FileAccess::Read, FileTranslation::Text)) {
            Char line[kHeaderLineSize];
            line[0] = 0;
            if (File::GetString(file, line, kHeaderLineSize)) line[0] = 0;
            if (StringLibrary::Find(line, u"TXT") != nullptr) type = 0;
            if (StringLibrary::FindChar(line, u'2') != nullptr) isVersioned = true;
            File::Close(file);
        }
    }
    return type;
}

namespace {

// What a text data file starts with, as the reports of a missing header say it.
constexpr Char kTextFileStart[] = u"a text file starts with the two lines \"TXT2\" and \"VyreArchiveVersion 194\"";

// Line `number` (1-based) of a text file without its line end; empty when there is none.
std::u16string TextLine(const Char* path, int number) {
    std::u16string text;
    if (File* file = File::Open(path, FileAccess::Read, FileTranslation::Text)) {
        Char line[kHeaderLineSize];
        for (int i = 0; i < number; ++i) {
            line[0] = 0;
            if (File::GetString(file, line, kHeaderLineSize)) {
                line[0] = 0;
                break;
            }
        }
        File::Close(file);
        text = line;
        while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    }
    return text;
}

// The problem of a strict read's source without a usable header, at its line `number`: what
// is wrong, what a text file starts with and what this one holds there.
ReadProblem HeaderProblem(const Char* path, int number, const std::u16string& what) {
    const std::u16string found = TextLine(path, number);
    ReadProblem problem;
    problem.present = true;
    problem.line = number;
    problem.found = found;
    SetReadProblemReason(problem, what + u": " + kTextFileStart + (number == 1 ? u" (a binary file with \"BIN\")" : u"") +
                                      u", found \"" + found + u"\"");
    // The first key of a file without a header: the "looks like" hint can still name its kind.
    if (number == 1) problem.firstKey = found.substr(0, found.find_first_of(u" \t"));
    return problem;
}

}  // namespace

Archive* FileArchiveSystem::OpenReadArchive(const Char* path, bool exactFloats) {
    bool isVersioned = false;
    const int type = DetectArchiveType(path, isVersioned);
    if (type == -1) {
        if (m_StrictReading) {
            // Said in the user's words, with what a data file starts with.
            m_StrictReading = false;
            if (!m_FirstProblem.present) m_FirstProblem = HeaderProblem(path, 1, u"the file has no header");
            return nullptr;
        }
        ZV_ERROR_AT(u"Could not detect if Archive File is Binary or Text: %s", path);
        return nullptr;
    }
    File* file = File::Open(path, FileAccess::Read, type == 0 ? FileTranslation::Text : FileTranslation::Binary);
    if (file == nullptr) return nullptr;

    if (type == 0) {
        Char line[kHeaderLineSize];
        File::GetString(file, line, kHeaderLineSize);
    } else {
        uint8_t header[5] = {0, 0, 0, 0, 0};
        ReadHeaderBytes(file, header, isVersioned ? 5 : 4);
    }

    Archive* archive = CreateArchiveObject(file, type == 0 ? ArchiveType::Text : ArchiveType::Binary, exactFloats);
    if (archive == nullptr) {
        File::Close(file);
        return nullptr;
    }
    // The header line comes before the archive's first line: lines are numbered as an
    // editor numbers them.
    if (type == 0) static_cast<TextFileArchive*>(archive)->SetLinesBefore(1);
    if (m_StrictReading) {
        m_StrictReading = false;
        archive->SetStrictReading(true);
        if (type != 0) static_cast<BinaryFileArchive*>(archive)->SetStartOffset(isVersioned ? 5 : 4);
    }
    if (isVersioned) {
        int version = -1;
        archive->ReadInt(kVersionKey, version);
        archive->SetVersion(version);
        // A conversion refuses a text file whose second line is not the version line (the
        // game reads on with no version).
        if (type == 0 && archive->IsStrictReading() && (archive->GetReadProblem().present || version == -1)) {
            if (!m_FirstProblem.present) {
                m_FirstProblem = HeaderProblem(path, 2, u"expected the version line after \"TXT2\"");
            }
            archive->SetStrictReading(false);
            CloseArchive(archive);
            return nullptr;
        }
    }
    return archive;
}

Archive* FileArchiveSystem::CreateWriteArchive(const Char* path, bool exactFloats, ArchiveType type) {
    if (type == ArchiveType::RemoteStorage) return CreateArchiveObject(nullptr, type, exactFloats);
    if (!IsKnownType(type)) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    File* file = File::Open(path, FileAccess::Write,
                            type == ArchiveType::Text ? FileTranslation::Text : FileTranslation::Binary);
    if (file == nullptr) return nullptr;
    WriteHeader(file, type);
    Archive* archive = CreateArchiveObject(file, type, exactFloats);
    archive->WriteInt(kVersionKey, kCurrentArchiveVersion);
    return archive;
}

void FileArchiveSystem::WriteHeader(File* file, ArchiveType type) {
    ZV_ASSERT_MSG(file != nullptr, u"file != NULL");
    if (file == nullptr) return;
    ZV_ASSERT_MSG(file->GetAccess() == FileAccess::Write, u"file->GetAccess() == FileAccess::Write");
    if (type == ArchiveType::Text) {
        file->WriteRawText(u"TXT2\n", 5);
    } else if (type == ArchiveType::Binary) {
        const size_t fileWriteResult = file->Write(kBinaryHeader, 1, 5);
        ZV_ASSERT_MSG(fileWriteResult == 5, u"fileWriteResult == count");
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

Archive* FileArchiveSystem::CreateArchiveObject(File* file, ArchiveType type, bool exactFloats) {
    Archive* archive = nullptr;
    switch (type) {
        case ArchiveType::Text: archive = new TextFileArchive(file, exactFloats); break;
        case ArchiveType::Binary: archive = new BinaryFileArchive(file, exactFloats); break;
        case ArchiveType::RemoteStorage: archive = new SteamFileArchive(exactFloats); break;
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
    ++fileArchiveCount;
    return archive;
}

Archive* FileArchiveSystem::OpenRemoteStorageArchive(int, int) {
    ++fileArchiveCount;
    return new SteamFileArchive(true);
}

void FileArchiveSystem::CloseArchive(Archive*& archive) {
    if (archive == nullptr) return;
    if (archive->IsStrictReading()) {
        archive->CheckFullyRead();
        if (archive->GetReadProblem().present && !m_FirstProblem.present) m_FirstProblem = archive->GetReadProblem();
    } else if (archive->IsWatchedReading()) {
        archive->ReportWatchedProblem();
    }
    if (File* file = archive->GetFile()) File::Close(file);
    ReleaseArchive(archive);
}

bool FileArchiveSystem::TakeReadProblem(ReadProblem& problem) {
    if (!m_FirstProblem.present) return false;
    problem = m_FirstProblem;
    m_FirstProblem = ReadProblem();
    return true;
}

void FileArchiveSystem::ReleaseArchive(Archive*& archive) {
    if (archive == nullptr) return;
    delete archive;
    --fileArchiveCount;
    ZV_ASSERT_MSG(fileArchiveCount >= 0, u"fileArchiveCount >= 0");
    archive = nullptr;
}

}  // namespace Zorv
