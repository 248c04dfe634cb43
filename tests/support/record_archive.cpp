/*
 * Turns records into archive bytes and back by way of real files in a TempFolder, using the file
 * archive system of g_Core, which must exist before either function runs. The text helpers put
 * header lines before a body or strip them again. The binary helpers build little-endian bytes
 * that a test can compare with a written file or cut out of it.
 */
#include "support/record_archive.h"

#include <bit>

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
    // The archive is closed before the bytes are read back, so that the result is the finished
    // file.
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
    // The failure mark is read first because the archive pointer is not to be used after
    // CloseArchive.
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
    // 18 is the length of the key, so "TXT\nx 1\n" and "TXT2\nVyreArchiveVersion 194\nx 1\n" both
    // give "x 1\n".
    if (file.compare(at, 18, "VyreArchiveVersion") == 0) {
        at = file.find('\n', at);
        if (at == std::string::npos) return std::string();
        ++at;
    }
    return file.substr(at);
}

std::string BinaryWord(uint32_t bits) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    return bytes;
}

std::string BinaryFloat(float value) { return BinaryWord(std::bit_cast<uint32_t>(value)); }

// The length counts UTF-16 units, not bytes: u"Hi" becomes 02 00 00 00 48 00 69 00.
std::string BinaryString(const std::u16string& text) {
    std::string bytes = BinaryWord(static_cast<uint32_t>(text.size()));
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

std::string WithoutBinaryValue(const std::string& file, const std::string& value) {
    const size_t at = file.find(value);
    // The second search starts one byte after the first hit, so overlapping occurrences count as
    // duplicates too.
    if (value.empty() || at == std::string::npos || file.find(value, at + 1) != std::string::npos) {
        ADD_FAILURE() << "the value does not occur exactly once in the binary record";
        return file;
    }
    return file.substr(0, at) + file.substr(at + value.size());
}

}  // namespace Zorv::Testing
