#include "remaker/driver.h"

#include <gtest/gtest.h>

#include "engine/archive/archive_fixture.h"
#include "support/report_recorder.h"
#include "support/run_program.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::RunRemakerProgram;

constexpr const char* kUsage =
    "Usage: remaker type src dest [format]\n"
    "\t-type can be mesh, particle, brushes, entity,saveGame\n"
    "\t-format can be txt, bin. defaults to bin and bin only for saveGame\n";

TEST(Driver, FewerThanThreeArgumentsPrintTheUsage) {
    const std::vector<std::vector<std::string>> cases = {{}, {"saveGame"}, {"saveGame", "a"}};
    for (const auto& args : cases) {
        const Testing::ProgramResult r = RunRemakerProgram(args);
        EXPECT_EQ(r.out, kUsage) << args.size();
        EXPECT_EQ(r.exitCode, 255) << args.size();
    }
}

TEST(Driver, TypeWordsAreExactAndCaseSensitive) {
    for (const char* type : {"Mesh", "Particle", "savegame", "SAVEGAME", "brush", ""}) {
        const Testing::ProgramResult r = RunRemakerProgram({type, "a", "b"});
        EXPECT_EQ(r.out, std::string(type) + " is an unknown convert type") << type;
        EXPECT_EQ(r.exitCode, 255) << type;
    }
}

TEST(Driver, UnknownTypeTextReachesTheConsoleAsUtf8) {
    const Testing::ProgramResult r = RunRemakerProgram({"m\xC3\xBCsh", "a", "b", "txt", "ignored"});
    EXPECT_EQ(r.out, "m\xC3\xBCsh is an unknown convert type");
    EXPECT_EQ(r.exitCode, 255);
}

TEST(Driver, RunRemakerReturnsTheExitCodes) {
    testing::internal::CaptureStdout();
    const Char* usage[] = {u"remaker", u"mesh"};
    EXPECT_EQ(RunRemaker(2, usage), kExitUsage);
    const Char* unknown[] = {u"remaker", u"MESh", u"a", u"b"};
    EXPECT_EQ(RunRemaker(4, unknown), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(kUsage) + "MESh is an unknown convert type");
}

TEST(Driver, OnlyExactlyTxtMeansText) {
    EXPECT_FALSE(IsBinaryFormat(u"txt"));
    for (const Char* format : {u"bin", u"TXT", u"text", u"Txt", u"txt ", u""}) EXPECT_TRUE(IsBinaryFormat(format));
}

TEST(Driver, RoadNotAvailableSaysSoAndFails) {
    ReportRecorder reports;
    EXPECT_EQ(RoadNotAvailable(u"particle"), kExitFailed);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>({u"particle: this conversion type is not available yet\n"}));
}

}  // namespace
}  // namespace Zorv
