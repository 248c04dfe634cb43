// A debris fragment's synchronisation checksum is a sum of its terms: its parent's
// identifier and the one-word checksums of its times and spin, so a change of one of them
// moves the sum by exactly that term's difference; its log line names the kind and the sum.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/archive/checksum.h"
#include "engine/time/time_system.h"
#include "game/entity/types/ships/debris.h"
#include "engine/file/file.h"
#include "large_ship_fixture.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

// What the fragment writes into a synchronisation log.
std::string LogLine(const Debris& piece) {
    Testing::TempFolder folder;
    const std::u16string path = folder.Wide("sync.log");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return "";
    piece.PrintCheckSum(file);
    File::Close(file);
    std::ifstream in(folder.Path() / "sync.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DebrisChecksumTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override { game.AddSampleDefinition("DebrisA", "Debris.entity"); }
    Debris* NewDebris() { return static_cast<Debris*>(game.Create("DebrisA")); }
};

TEST_F(DebrisChecksumTest, EachTermMovesTheSumByItsOwnDifferenceAndTheLogLineShowsIt) {
    Debris* piece = NewDebris();
    ASSERT_NE(piece, nullptr);
    piece->lifetime = 12.5f;
    piece->lastTimeUpdated = 3.0f;
    piece->angularSpeed = 0.25f;
    const uint32_t base = piece->ComputeCheckSum();
    struct Case {
        const char* name;
        float Debris::*field;
        float value;
        float before;
    };
    const Case cases[] = {
        {"lifetime", &Debris::lifetime, 7.75f, 12.5f},
        {"lastTimeUpdated", &Debris::lastTimeUpdated, 40.0f, 3.0f},
        {"angularSpeed", &Debris::angularSpeed, -1.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        piece->*c.field = c.value;
        EXPECT_EQ(piece->ComputeCheckSum() - base, CheckSum::Fletcher32(c.value) - CheckSum::Fletcher32(c.before));
        piece->*c.field = c.before;
    }
    EXPECT_EQ(piece->ComputeCheckSum(), base);
    // The log line: "Debris:" and the sum as a signed number.
    const std::string expected = "Debris:" + std::to_string(static_cast<int>(base)) + "\n";
    EXPECT_EQ(LogLine(*piece), expected);
    game.Release(piece);
}

}  // namespace
}  // namespace Zorv
