// A fresh folder under the test temp directory, removed with everything in it at the end,
// with small helpers to lay out files byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/string/string_library.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "remaker-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // The path of a relative name below the folder, in 16-bit text.
    std::u16string Wide(const std::string& relative = "") const {
        const std::string full = relative.empty() ? m_Path.string() : (m_Path / relative).string();
        return StringConvert::FromUtf8(full);
    }
    // Writes exactly these bytes, creating the folders on the way.
    void WriteBytes(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = m_Path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string ReadBytes(const std::string& relative) const {
        return Testing::ReadBytes(m_Path / relative);
    }
    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(m_Path / relative); }

private:
    std::filesystem::path m_Path;
};

}  // namespace Zorv::Testing
