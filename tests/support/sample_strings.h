// The sample game's string table in a headless game: its English texts written into the game's
// data folder and the string system started on them for the helper's life, so that a message
// reads as the player of the sample game reads it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/string/string_system.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

class SampleStrings {
public:
    explicit SampleStrings(HeadlessGame& game) {
        std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/game/String/English.str", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_FALSE(bytes.str().empty()) << "no sample string table";
        game.WriteDataFile("String/English.str", bytes.str());
        if (g_StringSystem != nullptr && !g_StringSystem->HasStartedUp()) started = g_StringSystem->StartUp();
    }
    ~SampleStrings() {
        if (started) g_StringSystem->ShutDown();
    }
    SampleStrings(const SampleStrings&) = delete;
    SampleStrings& operator=(const SampleStrings&) = delete;

private:
    bool started = false;
};

}  // namespace Zorv::Testing
