// The "brushes" road end to end: samples round-trip in both directions, and a source that
// cannot be read writes nothing and fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/texture/texture_system.h"
#include "remaker/driver.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

class BrushesRoadTest : public testing::Test {
protected:
    void SetUp() override { PrepareConversion(); }
};

TEST_F(BrushesRoadTest, SamplesRoundTripInBothDirections) {
    for (const char* sample : {"brushes/all_contents.brushes", "brushes/empty.brushes"}) {
        EXPECT_TRUE(Testing::RoundTripsThroughRoad(&ConvertBrushes, Testing::SampleFile(sample)));
    }
}

TEST_F(BrushesRoadTest, ConvertsThroughTheCommandLine) {
    TempFolder folder;
    const std::u16string source = StringConvert::FromUtf8(Testing::SampleFile("brushes/all_contents.brushes"));
    const std::u16string binary = folder.Wide("ui.brushes");
    // No format word follows the two paths, so the road falls back to binary, which the check of
    // the first five bytes confirms.
    const Char* args[] = {u"remaker", u"brushes", source.c_str(), binary.c_str()};
    ASSERT_EQ(RunRemaker(4, args), kExitConverted);
    EXPECT_EQ(folder.ReadBytes("ui.brushes").substr(0, 5), "BIN2\n");
}

TEST_F(BrushesRoadTest, UnreadableSourcesWriteNothing) {
    TempFolder folder;
    // The explicit length keeps the zero bytes that would otherwise end the literal. The 14 bytes
    // are the 5-byte mark, the 4-byte version (0xC2 is 194), one byte for the flag and a
    // little-endian brush count of 0x7FFFFFFF, or 2147483647, with no brush behind it.
    std::string huge("BIN2\n\xC2\0\0\0\0\xFF\xFF\xFF\x7F", 14);
    folder.WriteBytes("huge.brushes", huge);
    // The count promises three brushes, but the text stops inside the first one, after its name.
    folder.WriteBytes("short.brushes", "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand FALSE\nbrushCount 3\nbrush\n\tname \"A\"\n");
    folder.WriteBytes("garbage.brushes", "not an archive");
    for (const char* source : {"missing.brushes", "huge.brushes", "short.brushes", "garbage.brushes"}) {
        const std::u16string from = folder.Wide(source);
        const std::u16string to = folder.Wide("out.brushes");
        // A new recorder for each source, so that an error from an earlier one cannot satisfy the
        // check below. The output name is shared, so a file left by one source would also fail the
        // next.
        ReportRecorder reports;
        EXPECT_EQ(ConvertBrushes(from.c_str(), to.c_str(), true), kExitFailed) << source;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.brushes")) << source;
        EXPECT_FALSE(reports.Errors().empty()) << source;
    }
}

}  // namespace
}  // namespace Zorv
