// Small helpers for the definition tests: read a section or a whole definition from text laid
// out in a temporary file, write one back and look at the text, and convert sample files
// through the entity road.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/archive/archive.h"
#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "remaker/driver.h"
#include "support/round_trip.h"
#include "support/temp_folder.h"

namespace Zorv::Testing::DefinitionTests {

inline std::u16string Str(const Char* text) { return text ? std::u16string(text) : std::u16string(); }

// How often a report contains a fragment.
template <class Texts>
int CountContaining(const Texts& texts, const std::u16string& fragment) {
    int count = 0;
    for (const auto& text : texts) count += text.find(fragment) != std::u16string::npos ? 1 : 0;
    return count;
}

// The text archive header of a file of the given version (-1: no version line, "TXT").
inline std::string TextHeader(int version = 194) {
    if (version < 0) return "TXT\n";
    return "TXT2\nVyreArchiveVersion " + std::to_string(version) + "\n";
}

// Opens the text as an archive (header included) and hands it to read(archive); returns whether
// the archive ended up failed.
template <class Read>
bool ReadFromText(const TempFolder& folder, const std::string& text, Read&& read, const std::string& name = "in.txt") {
    folder.WriteBytes(name, text);
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(folder.Wide(name).c_str(), false);
    EXPECT_NE(archive, nullptr);
    if (archive == nullptr) return true;
    read(*archive);
    const bool failed = archive->HasFailed();
    archives->CloseArchive(archive);
    return failed;
}

// Reads a section that has a Transfer(Io&) from the text (header included).
template <class Section>
bool ReadSection(const TempFolder& folder, const std::string& text, Section& section) {
    return ReadFromText(folder, text, [&](Archive& archive) { TransferRead(section, archive); });
}

// Writes through write(archive) into a new archive and gives the file's bytes; for text the
// two header lines are cut off.
template <class Write>
std::string WriteToArchive(const TempFolder& folder, bool binary, Write&& write, const std::string& name = "out") {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->CreateWriteArchive(folder.Wide(name).c_str(), false,
                                                    binary ? ArchiveType::Binary : ArchiveType::Text);
    EXPECT_NE(archive, nullptr);
    if (archive == nullptr) return {};
    write(*archive);
    archives->CloseArchive(archive);
    std::string bytes = folder.ReadBytes(name);
    if (!binary) {
        const std::string header = TextHeader(194);
        if (bytes.compare(0, header.size(), header) == 0) bytes.erase(0, header.size());
    }
    return bytes;
}

template <class Section>
std::string WriteSectionText(const TempFolder& folder, Section& section) {
    return WriteToArchive(folder, false, [&](Archive& archive) { TransferWrite(section, archive); });
}

// Loads a whole definition file from text (header included) under the given file name.
inline std::unique_ptr<EntityDef> LoadDefinition(const TempFolder& folder, const std::string& fileName,
                                                 const std::string& text) {
    folder.WriteBytes(fileName, text);
    EntitySystem entitySystem;
    return std::unique_ptr<EntityDef>(entitySystem.LoadEntityDef(folder.Wide(fileName).c_str()));
}

template <class T>
std::unique_ptr<T> LoadDefinitionAs(const TempFolder& folder, const std::string& fileName, const std::string& text) {
    std::unique_ptr<EntityDef> def = LoadDefinition(folder, fileName, text);
    T* typed = dynamic_cast<T*>(def.get());
    EXPECT_NE(typed, nullptr) << fileName;
    if (typed == nullptr) return nullptr;
    def.release();
    return std::unique_ptr<T>(typed);
}

// Writes a definition as the entity road does ("entityType" first), as text without header.
inline std::string WriteDefinitionText(const TempFolder& folder, EntityDef& def) {
    return WriteToArchive(folder, false, [&](Archive& archive) {
        FixedString<256> type(EntityType::ToString(def.type));
        archive.WriteString(u"entityType", type.CStr(), 256);
        def.WriteContents(archive);
    });
}

// Converts a file of the folder through the entity road; gives the exit code.
inline int ConvertInFolder(const TempFolder& folder, const std::string& from, const std::string& to, bool binary) {
    return ConvertEntity(folder.Wide(from).c_str(), folder.Wide(to).c_str(), binary);
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string FixturePath(const std::string& name) {
    return std::string(REMAKER_SOURCE_DIR) + "/tests/game/entity/types/fixtures/" + name + ".entity";
}

inline std::string SamplePath(const std::string& name) {
    return std::string(REMAKER_SOURCE_DIR) + "/samples/entity/" + name + ".entity";
}

// A hand-written sample in the writer's own form converts text -> binary -> text back to the
// same bytes, and that binary -> text -> binary back to the same bytes.
inline void ExpectSampleRoundTrips(const std::string& name) { EXPECT_TRUE(EntityRoundTrips(SamplePath(name))); }

// How often a line occurs in a text.
inline int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.compare(start, end - start, line) == 0) ++count;
        start = end + 1;
    }
    return count;
}

inline bool HasKey(const std::string& text, const std::string& key) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t first = text.find_first_not_of('\t', start);
        if (first < end && text.compare(first, key.size(), key) == 0 &&
            (first + key.size() == end || text[first + key.size()] == ' ')) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace Zorv::Testing::DefinitionTests
