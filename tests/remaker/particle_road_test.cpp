// The "particle" road end to end: media names come out as bare file names, the result
// round-trips in both directions, and a source that cannot be read writes nothing and fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>

#include "remaker/driver.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

class ParticleRoadTest : public testing::Test {
protected:
    void SetUp() override { PrepareConversion(); }

    // The wide paths are held in locals, so the pointers given to the road stay valid during the
    // call.
    int Convert(const std::string& from, const std::string& to, bool isBinary) {
        const std::u16string source = folder.Wide(from);
        const std::u16string destination = folder.Wide(to);
        return ConvertParticle(source.c_str(), destination.c_str(), isBinary);
    }

    TempFolder folder;
};

TEST_F(ParticleRoadTest, SampleConvertsWithBareMediaNamesAndRoundTrips) {
    std::ifstream in(Testing::SampleFile("particle/all_kinds.particle"), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A sample that could not be opened also reads as empty, so this stops the test before it
    // compares nothing with nothing.
    ASSERT_FALSE(sample.empty());
    folder.WriteBytes("all_kinds.particle", sample);
    folder.MakeFolder("reduced");
    ASSERT_EQ(Convert("all_kinds.particle", "reduced/all_kinds.particle", false), kExitConverted);

    // Only the media names change.
    std::string expected = sample;
    // The pairs cover both kinds of slash and a drive letter. The capitals in "Rock.mesh" and
    // "Flame.textureanimation" must be kept.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"textures\\fx\\spark.dds", "spark.dds"},
                                   {"C:/meshes/debris/Rock.mesh", "Rock.mesh"},
                                   {"anims\\Flame.textureanimation", "Flame.textureanimation"}}) {
        // Searching with the quotes matches only a complete value. The replacement starts one
        // character later, behind the opening quote: 21 characters of the first path become the 9
        // of "spark.dds".
        const size_t at = expected.find("\"" + from + "\"");
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at + 1, from.size(), to);
    }
    EXPECT_EQ(folder.ReadBytes("reduced/all_kinds.particle"), expected);
    // The reduced file is used because its names are already bare. The original could not return
    // unchanged, as its folders are dropped.
    EXPECT_TRUE(Testing::RoundTripsThroughRoad(&ConvertParticle,
                                               (folder.Path() / "reduced" / "all_kinds.particle").string()));
}

TEST_F(ParticleRoadTest, UnreadableSourcesWriteNothing) {
    folder.WriteBytes("unknown.particle",
                      "TXT2\nVyreArchiveVersion 194\nParticleSimulation\n\tHasInfiniteLifeTime FALSE\n"
                      "\tTotalLifeTime 1.000000\n\tNumEmitters 1\n\tEmitterType \"Cone\"\n\tEmitterContents\n");
    // Length 17 ends the file inside the emitter count: 9 bytes of header, one for the flag, four
    // for the life time 1.0 (00 00 80 3F), then three of the four bytes of the count.
    folder.WriteBytes("short.particle", std::string("BIN2\n\xC2\0\0\0\0\0\0\x80\x3F\x01\0\0\0", 17));
    folder.WriteBytes("empty.particle", "");
    for (const char* source : {"missing.particle", "unknown.particle", "short.particle", "empty.particle"}) {
        // Made anew for each source, so every one of them must produce an error of its own.
        ReportRecorder reports;
        EXPECT_EQ(Convert(source, "out.particle", true), kExitFailed) << source;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.particle")) << source;
        EXPECT_FALSE(reports.Errors().empty()) << source;
    }
}

}  // namespace
}  // namespace Zorv
