/*
 * Checks the converter's command line from two sides: some tests run the built program and compare
 * its output and exit status, others call the driver's functions in this process with standard
 * output captured. The usage text is compared to the letter, so a change of wording must be made
 * here as well. The tests of the start-up and shut-down callbacks share two globals: NoteStep adds
 * to the list of steps and looks at the watched destination, so a test must clear the list and set
 * the path before it runs the driver.
 */
#include "remaker/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/archive_fixture.h"
#include "support/report_recorder.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::RunRemakerProgram;

constexpr const char* kUsage =
    "Usage: remaker type src dest [format]\n"
    "\t-type can be mesh, particle, brushes, entity,saveGame\n"
    "\t-format can be txt, bin. defaults to bin and bin only for saveGame\n";

TEST(Driver, FewerThanThreeArgumentsPrintTheUsage) {
    // Zero, one and two words after the program's name. The type is valid here, yet the usage
    // still comes first because the paths are incomplete.
    const std::vector<std::vector<std::string>> cases = {{}, {"saveGame"}, {"saveGame", "a"}};
    for (const auto& args : cases) {
        const Testing::ProgramResult r = RunRemakerProgram(args);
        EXPECT_EQ(r.out, kUsage) << args.size();
        // The status has passed through a process, which keeps only eight bits of it, so the plain
        // 255 is compared here and kExitUsage in the tests that stay in this process.
        EXPECT_EQ(r.exitCode, 255) << args.size();
    }
}

TEST(Driver, TypeWordsAreExactAndCaseSensitive) {
    // Near misses of valid words: other capitals, a shortened word and an empty one. The empty
    // word still gives the message, which then starts with a space.
    for (const char* type : {"Mesh", "Particle", "savegame", "SAVEGAME", "brush", ""}) {
        const Testing::ProgramResult r = RunRemakerProgram({type, "a", "b"});
        EXPECT_EQ(r.out, std::string(type) + " is an unknown convert type") << type;
        EXPECT_EQ(r.exitCode, 255) << type;
    }
}

TEST(Driver, UnknownTypeTextReachesTheConsoleAsUtf8) {
    // The two bytes C3 BC are one character. The driver works on UTF-16, so the text has to
    // survive the way there and back. The extra fifth word must not turn the call into a usage
    // error.
    const Testing::ProgramResult r = RunRemakerProgram({"m\xC3\xBCsh", "a", "b", "txt", "ignored"});
    EXPECT_EQ(r.out, "m\xC3\xBCsh is an unknown convert type");
    EXPECT_EQ(r.exitCode, 255);
}

TEST(Driver, RunRemakerReturnsTheExitCodes) {
    testing::internal::CaptureStdout();
    const Char* usage[] = {u"remaker", u"mesh"};
    // The count includes the program's name, so 2 means a type without paths. Both calls print
    // into one capture, which is why the expected text is the usage directly followed by the
    // message.
    EXPECT_EQ(RunRemaker(2, usage), kExitUsage);
    const Char* unknown[] = {u"remaker", u"MESh", u"a", u"b"};
    EXPECT_EQ(RunRemaker(4, unknown), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(kUsage) + "MESh is an unknown convert type");
}

// What the program's run did with the global objects, in order, and whether the destination
// existed at each step.
std::vector<std::string> g_GlobalsSteps;
std::filesystem::path g_WatchedDestination;

// Records the step with "before" or "after", depending on whether the destination exists at that
// moment. With an empty watched path the result is "before".
void NoteStep(const char* step) {
    g_GlobalsSteps.push_back(std::string(step) + (std::filesystem::exists(g_WatchedDestination) ? " after" : " before"));
}

TEST(Driver, TheUsageAndAnUnknownTypeBuildNoGlobalObject) {
    struct Case {
        std::vector<const Char*> args;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{u"remaker"}, kUsage},
        {{u"remaker", u"entity"}, kUsage},
        {{u"remaker", u"entity", u"a"}, kUsage},
        {{u"remaker", u"Mesh", u"a", u"b"}, "Mesh is an unknown convert type"},
        {{u"remaker", u"", u"a", u"b", u"txt", u"ignored"}, " is an unknown convert type"},
    };
    for (const Case& c : cases) {
        g_GlobalsSteps.clear();
        testing::internal::CaptureStdout();
        // The callbacks capture nothing and report through the globals. For a call that ends in
        // the usage or an unknown type, neither may run.
        const int result = RunRemakerProcess(static_cast<int>(c.args.size()), c.args.data(), [] { NoteStep("build"); },
                                             [] { NoteStep("destroy"); });
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.args.size();
        EXPECT_EQ(result, kExitUsage) << c.out;
        EXPECT_TRUE(g_GlobalsSteps.empty()) << c.out;
    }
}

TEST(Driver, ARoadRunsBetweenTheStartUpAndTheShutDown) {
    Testing::TempFolder folder;
    folder.WriteBytes("game.savevyx", "0123456789");
    g_WatchedDestination = folder.Path() / "copy.savevyx";
    const std::u16string source = folder.Wide("game.savevyx");
    const std::u16string destination = folder.Wide("copy.savevyx");
    const Char* args[] = {u"remaker", u"saveGame", source.c_str(), destination.c_str()};
    g_GlobalsSteps.clear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunRemakerProcess(4, args, [] { NoteStep("build"); }, [] { NoteStep("destroy"); }), kExitConverted);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The destination is absent at the build step and present at the destroy step, so the whole
    // conversion lies between the two.
    EXPECT_EQ(g_GlobalsSteps, std::vector<std::string>({"build before", "destroy after"}));
    // Later steps must not look at a path that belonged to this test's folder.
    g_WatchedDestination.clear();
}

TEST(Driver, OnlyExactlyTxtMeansText) {
    EXPECT_FALSE(IsBinaryFormat(u"txt"));
    // Whatever is not exactly "txt" selects binary without an error, even with other capitals or a
    // trailing space.
    for (const Char* format : {u"bin", u"TXT", u"text", u"Txt", u"txt ", u""}) EXPECT_TRUE(IsBinaryFormat(format));
}

TEST(Driver, RoadNotAvailableSaysSoAndFails) {
    ReportRecorder reports;
    EXPECT_EQ(RoadNotAvailable(u"particle"), kExitFailed);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>({u"particle: this conversion type is not available yet\n"}));
}

}  // namespace
}  // namespace Zorv
