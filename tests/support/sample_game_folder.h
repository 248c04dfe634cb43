// The data folder the sample game's players (tests, benchmarks) play: samples/game of the
// source tree, or the folder a program was given (a modder's copy of it).
#pragma once

#include <cstdio>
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

// Whether the folder is a game's data folder (it holds "GameInfo").
inline bool IsGameDataFolder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(folder) / "GameInfo", error);
}

// A program's "--data=FOLDER" option: plays FOLDER (a modded copy of the sample game) from
// now on. False for any other option; a folder that is no game's data is said on standard
// error and sets `refused`.
inline bool TakeDataFolderOption(const std::string& option, bool& refused) {
    if (option.rfind("--data=", 0) != 0 || option.size() <= 7) return false;
    const std::string folder = option.substr(7);
    refused = !IsGameDataFolder(folder);
    if (refused) {
        std::fprintf(stderr, "%s: not a game's data folder (it has no GameInfo folder)\n", folder.c_str());
    } else {
        SetSampleGameFolder(folder);
    }
    return true;
}

}  // namespace Zorv::Testing
