#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/debug/assert.h"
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
    ScratchFolder() = pattern;
    std::atexit(RemoveScratchFolder);
}

const std::u16string& WriteInput(const uint8_t* data, size_t size) {
    static std::u16string path;
    const std::string file = ScratchFolder() + "/input";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) Fail("cannot write the input file");
    path = StringConvert::FromUtf8(file);
    return path;
}

std::u16string OutputPath(const char* name) { return StringConvert::FromUtf8(ScratchFolder() + "/" + name); }

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace Zorv::Fuzz
