// The data folder the sample game's players (tests, benchmarks) play: samples/game of the
// source tree, or the folder a program was given (a modder's copy of it).
#pragma once

#include <filesystem>
#include <string>

namespace Zorv::Testing {

inline std::string& SampleGameFolderSetting() {
    static std::string folder;
    return folder;
}

// The folder given, or samples/game.
inline std::string SampleGameFolder() {
    const std::string& given = SampleGameFolderSetting();
    return given.empty() ? std::string(REMAKER_SOURCE_DIR) + "/samples/game" : given;
}

// Plays `folder` from now on; an empty folder is the sample game again.
inline void SetSampleGameFolder(const std::string& folder) { SampleGameFolderSetting() = folder; }

// Whether the folder is a game's data folder (it holds "GameInfo"), as a program given one
// checks before it plays it.
inline bool IsGameDataFolder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(folder) / "GameInfo", error);
}

}  // namespace Zorv::Testing
