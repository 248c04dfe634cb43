/*
 * Gives the fuzz targets a shared scratch folder, file helpers and a way to report a broken
 * property. StartUp creates the folder once per process, and the paths built here for inputs and
 * outputs hang off it, so it has to run before WriteInput or OutputPath. File names are fixed, so
 * each run overwrites the files of the one before. A property that does not hold ends in Fail,
 * which aborts the process so that the fuzzer records the input.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "remaker/driver.h"
#include "remaker/startup.h"

namespace Zorv::Fuzz {

namespace {

class SilentSink : public LogSink {
public:
    void Write(const Char*, int, const Char*, bool) override {}
};

std::string& ScratchFolder() {
    static std::string folder;
    return folder;
}

// Runs at exit, where an exception would terminate the process, hence the error code overload.
void RemoveScratchFolder() {
    std::error_code ignored;
    if (!ScratchFolder().empty()) std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

void StartUp() {
    static bool started = false;
    if (started) return;
    started = true;
    static SilentSink sink;
    SetLogSink(&sink);
    StartUpGlobals();
    std::string pattern = (std::filesystem::temp_directory_path() / "remaker-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot create the scratch folder");
    // Assigned before the atexit call: the string is then constructed first and destroyed last, so
    // the handler still finds it alive.
    ScratchFolder() = pattern;
    std::atexit(RemoveScratchFolder);
}

// The reference is to one static string and the file name is fixed: a second call replaces the
// bytes behind a path obtained earlier.
const std::u16string& WriteInput(const uint8_t* data, size_t size) {
    static std::u16string path;
    const std::string file = ScratchFolder() + "/input";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes, so the check below also catches a write that fails only then.
    out.close();
    if (!out) Fail("cannot write the input file");
    path = StringConvert::FromUtf8(file);
    return path;
}

std::u16string OutputPath(const char* name) { return StringConvert::FromUtf8(ScratchFolder() + "/" + name); }

// abort skips the atexit handlers, so the scratch folder stays on disk after a failure.
void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

void StartUpConversion() {
    StartUp();
    static const bool prepared = (PrepareConversion(), true);
    (void)prepared;
}

std::string ReadAll(const std::u16string& path) {
    std::ifstream in(StringConvert::ToUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first two conversions may refuse the input. Once .2.txt exists, its text has been through
// the road twice, so from there a refusal or a difference between .2.txt and .3.txt is a failure.
void CheckTextRoundTrip(const uint8_t* data, size_t size, Road road, const char* stem, const char* changedMessage) {
    StartUpConversion();
    const std::u16string& input = WriteInput(data, size);
    const std::string name(stem);
    const std::u16string first = OutputPath((name + ".1.txt").c_str());
    const std::u16string text = OutputPath((name + ".2.txt").c_str());
    const std::u16string binary = OutputPath((name + ".bin").c_str());
    const std::u16string back = OutputPath((name + ".3.txt").c_str());
    if (road(input.c_str(), first.c_str(), false) != kExitConverted) return;
    if (road(first.c_str(), text.c_str(), false) != kExitConverted) return;
    if (road(text.c_str(), binary.c_str(), true) != kExitConverted) Fail("written text does not read");
    if (road(binary.c_str(), back.c_str(), false) != kExitConverted) Fail("written binary does not read");
    if (ReadAll(text) != ReadAll(back)) Fail(changedMessage);
}

}  // namespace Zorv::Fuzz

namespace Zorv::Fuzz {

// Input that does not open as an archive is no failure; the callback is just not called. The
// callback must leave the archive open, as it is closed here.
void ReadInputArchive(const uint8_t* data, size_t size, const std::function<void(Archive&)>& read) {
    StartUp();
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    const int openBefore = archives->GetOpenArchiveCount();
    const std::u16string& input = WriteInput(data, size);
    if (Archive* archive = archives->OpenReadArchive(input.c_str(), false)) {
        read(*archive);
        archives->CloseArchive(archive);
    }
    if (archives->GetOpenArchiveCount() != openBefore) Fail("an archive was left open");
}

std::u16string UseScratchDataFolder(const char* subfolder) {
    StartUp();
    const std::string folder = ScratchFolder() + "/Data";
    std::filesystem::create_directories(std::filesystem::path(folder) / subfolder);
    DataFileSystem* files = g_Core->GetDataFileSystem();
    // Clearing first leaves the scratch folder as the sole data folder.
    files->GetDataFolders().Clear();
    files->GetDataFolders().Add(FixedString<260>(StringConvert::FromUtf8(folder).c_str()));
    return StringConvert::FromUtf8(folder);
}

void WriteFile(const std::u16string& path, const uint8_t* data, size_t size) {
    std::string os = StringConvert::ToUtf8(path);
    // On POSIX a backslash is an ordinary file name character, so "a\b" would name one file
    // instead of b in folder a.
    for (char& c : os) c = c == '\\' ? '/' : c;
    std::filesystem::create_directories(std::filesystem::path(os).parent_path());
    std::ofstream out(os, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) Fail("cannot write a scratch file");
}

}  // namespace Zorv::Fuzz
