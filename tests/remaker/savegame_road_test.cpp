// The saved-game road: a byte copy whose byte at offset 4 becomes 0x28.
#include <gtest/gtest.h>

#include "engine/archive/archive_fixture.h"
#include "remaker/driver.h"
#include "support/report_recorder.h"
#include "support/run_program.h"

namespace Zorv {
namespace {

using Testing::Bytes;
using Testing::FileExists;
using Testing::Hex;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::RunRemakerProgram;
using Testing::ScratchFolder;
using Testing::WriteBytes;

// One copy case: the bytes put in the source file, the whole output expected from them, and the
// label a failure prints.
struct Patch {
    const char* name;
    std::string source;
    std::string expected;
};

TEST(SaveGameRoad, PatchesTheFifthByte) {
    // The lengths sit around offset 4. A source that ends before it is filled with zeros up to it,
    // so {1, 2, 3} becomes {1, 2, 3, 0, 0x28}; only the empty source gains nothing.
    const Patch cases[] = {
        {"ten bytes", Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), Bytes({0, 1, 2, 3, 0x28, 5, 6, 7, 8, 9})},
        {"binary archive header", Bytes({0x42, 0x49, 0x4E, 0x32, 0x0A, 0xC2, 0, 0, 0}),
         Bytes({0x42, 0x49, 0x4E, 0x32, 0x28, 0xC2, 0, 0, 0})},
        {"five bytes", Bytes({9, 9, 9, 9, 9}), Bytes({9, 9, 9, 9, 0x28})},
        {"four bytes grow by one", Bytes({1, 2, 3, 4}), Bytes({1, 2, 3, 4, 0x28})},
        {"three bytes grow to five", Bytes({1, 2, 3}), Bytes({1, 2, 3, 0, 0x28})},
        {"one byte", Bytes({7}), Bytes({7, 0, 0, 0, 0x28})},
        {"empty stays empty", "", ""},
    };
    // Declared outside the loop, so the check after it covers the conversions of all the cases
    // together.
    ReportRecorder reports;
    for (const Patch& c : cases) {
        ScratchFolder folder;
        WriteBytes(folder.Path("in.savevyx"), c.source);
        EXPECT_EQ(ConvertSaveGame(folder.Wide("in.savevyx").c_str(), folder.Wide("out.savevyx").c_str()),
                  kExitConverted)
            << c.name;
        // The empty case too must leave a file, one of zero bytes.
        EXPECT_TRUE(FileExists(folder.Path("out.savevyx"))) << c.name;
        EXPECT_EQ(Hex(ReadBytes(folder.Path("out.savevyx"))), Hex(c.expected)) << c.name;
        EXPECT_EQ(ReadBytes(folder.Path("in.savevyx")), c.source) << c.name;
    }
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(SaveGameRoad, LargeFilesCopyWhole) {
    ScratchFolder folder;
    std::string big(300000, '\0');
    // The pattern repeats only every 256 bytes, so a block lost or moved by another distance shows
    // up in the comparison. Offset 4 holds 4 * 7 = 28 (0x1C), which differs from the patched 0x28.
    for (size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>(k * 7);
    WriteBytes(folder.Path("big"), big);
    EXPECT_EQ(ConvertSaveGame(folder.Wide("big").c_str(), folder.Wide("copy").c_str()), kExitConverted);
    // The source is already on disk, so the buffer can now be turned into the expected copy.
    big[4] = 0x28;
    EXPECT_EQ(ReadBytes(folder.Path("copy")), big);
}

TEST(SaveGameRoad, SameFileAsSourceAndDestinationIsPatchedInPlace) {
    ScratchFolder folder;
    WriteBytes(folder.Path("game.savevyx"), Bytes({1, 2, 3, 4, 5, 6}));
    const Testing::ProgramResult r =
        RunRemakerProgram({"saveGame", folder.Path("game.savevyx"), folder.Path("game.savevyx"), "txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Hex(ReadBytes(folder.Path("game.savevyx"))), Hex(Bytes({1, 2, 3, 4, 0x28, 6})));
    // No working file may stay beside the game once the run has succeeded.
    EXPECT_FALSE(FileExists(folder.Path("game.savevyx.remaker-part")));

    // Named another way (other case, other separator), it is still the same file.
    const Testing::ProgramResult again =
        RunRemakerProgram({"saveGame", folder.Path("game.savevyx"), folder.Path("GAME.savevyx")});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The fifth byte was 0x28 before this run, so patching again changes nothing.
    EXPECT_EQ(Hex(ReadBytes(folder.Path("game.savevyx"))), Hex(Bytes({1, 2, 3, 4, 0x28, 6})));
}

TEST(SaveGameRoad, MissingSourceFailsAndCreatesNothing) {
    ScratchFolder folder;
    const Testing::ProgramResult r =
        RunRemakerProgram({"saveGame", folder.Path("missing.savevyx"), folder.Path("out.savevyx")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // The whole error text is compared, so the path must appear just as it was passed in.
    EXPECT_EQ(r.err, "cannot open '" + folder.Path("missing.savevyx") + "': No such file or directory\n");
    EXPECT_FALSE(FileExists(folder.Path("out.savevyx")));
}

TEST(SaveGameRoad, DestinationThatCannotBeCreatedFails) {
    ScratchFolder folder;
    WriteBytes(folder.Path("in"), "12345678");
    // The test never makes the folders "no/dir", so the source opens but the output has nowhere to
    // go.
    const Testing::ProgramResult r = RunRemakerProgram({"saveGame", folder.Path("in"), folder.Path("no/dir/out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Could not write"), std::string::npos) << r.err;
}

TEST(SaveGameRoad, FailedWriteRemovesThePartialDestinationAndKeepsTheSource) {
    ScratchFolder folder;
    const std::string big(200000, 'x');
    WriteBytes(folder.Path("in"), big);
    // Files of this process may not grow beyond 1 KiB.
    const std::string limit = "trap '' XFSZ; ulimit -f 1";
    // With XFSZ ignored, a write past the limit returns an error instead of killing the process,
    // so the program lives to report it and exit with 1.
    const Testing::ProgramResult r = RunRemakerProgram({"saveGame", folder.Path("in"), folder.Path("out")}, limit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Could not write '" + folder.Path("out") + "': File too large\n");
    EXPECT_FALSE(FileExists(folder.Path("out")));

    // With the source as its own destination, a failed write must leave all 200000 bytes as they
    // were.
    const Testing::ProgramResult same = RunRemakerProgram({"saveGame", folder.Path("in"), folder.Path("in")}, limit);
    EXPECT_EQ(same.exitCode, 1);
    EXPECT_EQ(ReadBytes(folder.Path("in")), big);
    EXPECT_FALSE(FileExists(folder.Path("in.remaker-part")));
}

}  // namespace
}  // namespace Zorv
