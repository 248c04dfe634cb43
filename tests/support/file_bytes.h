// Whole files as bytes, for tests that cut, flip or compare saved games and recordings. The
// program's paths (UTF-16, `\` separators) become the operating system's here.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/string/string_library.h"

namespace Zorv::Testing {

// The program's path as the operating system names it: UTF-8 with `/` separators.
inline std::string OsPath(const std::u16string& path) {
    std::string os = StringConvert::ToUtf8(path);
    for (char& c : os) c = c == '\\' ? '/' : c;
    return os;
}

// Every byte of the file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
inline std::string ReadBytes(const std::u16string& path) { return ReadBytes(std::filesystem::path(OsPath(path))); }

// Replaces the file with the bytes, creating its folders.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
inline void WriteBytes(const std::u16string& path, const std::string& bytes) {
    WriteBytes(std::filesystem::path(OsPath(path)), bytes);
}

}  // namespace Zorv::Testing
