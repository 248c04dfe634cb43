/*
 * Runs the built converter as a separate program for most of the mesh tests, so argument handling,
 * exit status and printed messages are checked together with the files. RunRemakerBinary sends
 * both output streams into files in the test's own folder and reads them back, so each test needs
 * a TempFolder before its first run, and a second run in the same folder replaces the captured
 * output. The remaining test drives ConvertMesh directly through the round-trip helper.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "remaker/driver.h"
#include "support/round_trip.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::TempFolder;

struct ProgramRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the built converter with these arguments (each quoted) and collects what it printed.
ProgramRun RunRemakerBinary(const TempFolder& folder, const std::vector<std::string>& arguments) {
    // Single quotes keep spaces and backslashes in a path from being interpreted by the shell. An
    // argument must not contain a single quote itself, as that would end the quoting early.
    std::string command = std::string("'") + REMAKER_BINARY + "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    const std::string out = (folder.Path() / "stdout.txt").string(), err = (folder.Path() / "stderr.txt").string();
    command += " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    // The result of system is a wait status and has to be unpacked. If the shell did not exit
    // normally the code is -1000, which no real exit status (0 to 255) can equal.
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1000, folder.ReadBytes("stdout.txt"), folder.ReadBytes("stderr.txt")};
    return run;
}

std::string Sample() { return Testing::SampleFile("mesh/pyramid.mesh"); }

// Reads a file by its full path, for files outside the test folder. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string ReadWhole(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

TEST(MeshRoad, SampleRoundTripsBothWays) { EXPECT_TRUE(Testing::RoundTripsThroughRoad(ConvertMesh, Sample())); }

TEST(MeshRoad, BothTypeWordsConvertThroughTheProgram) {
    TempFolder folder;
    const std::string bin = (folder.Path() / "pyramid.bin").string();
    const std::string txt = (folder.Path() / "pyramid.txt").string();
    // Without a format word the result is binary. The way back names "txt" and uses the type word
    // in capitals.
    ProgramRun toBinary = RunRemakerBinary(folder, {"mesh", Sample(), bin});
    EXPECT_EQ(toBinary.exitCode, 0) << toBinary.err;
    EXPECT_TRUE(toBinary.out.empty());
    EXPECT_EQ(folder.ReadBytes("pyramid.bin").substr(0, 5), "BIN2\n");

    ProgramRun toText = RunRemakerBinary(folder, {"MESH", bin, txt, "txt"});
    EXPECT_EQ(toText.exitCode, 0) << toText.err;
    // The text must match the sample byte for byte, so the sample has to stay in exactly the form
    // the converter writes.
    EXPECT_EQ(folder.ReadBytes("pyramid.txt"), ReadWhole(Sample()));
}

TEST(MeshRoad, AMissingSourceIsReportedAndWritesNothing) {
    TempFolder folder;
    const std::string source = (folder.Path() / "absent.mesh").string();
    const std::string destination = (folder.Path() / "out.mesh").string();
    ProgramRun run = RunRemakerBinary(folder, {"mesh", source, destination, "txt"});
    EXPECT_EQ(run.exitCode, 1);
    // Said once, with the system's reason, and nothing else.
    EXPECT_EQ(run.err, "cannot open '" + source + "': No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST(MeshRoad, BrokenSourcesFailWithoutADestination) {
    TempFolder folder;
    // A binary mesh that claims 2^31 - 1 vertices and ends soon after, a negative count, a
    // text mesh cut short, and a file that is no archive.
    std::string head = std::string("BIN2\n\xC2\0\0\0", 9) + std::string(4 + 1 + 4 + 24, '\0') + std::string(8, '\0');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"huge.mesh", head + std::string("\xFF\xFF\xFF\x7F", 4) + std::string(100, '\0')},
        {"negative.mesh", head + std::string("\xFB\xFF\xFF\xFF", 4) + std::string(100, '\0')},
        {"cut.mesh", "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n"},
        {"noise.mesh", "just some words\n"},
    };
    for (const auto& c : cases) {
        folder.WriteBytes(c.name, c.bytes);
        const std::string destination = (folder.Path() / "out.mesh").string();
        // Both formats are tried, since the source has to be rejected before the form of the
        // output matters.
        for (const char* format : {"txt", "bin"}) {
            ProgramRun run = RunRemakerBinary(folder, {"mesh", (folder.Path() / c.name).string(), destination, format});
            EXPECT_EQ(run.exitCode, 1) << c.name << run.err;
            EXPECT_FALSE(run.err.empty()) << c.name;
            EXPECT_FALSE(std::filesystem::exists(destination)) << c.name;
        }
    }
}

TEST(MeshRoad, ADestinationThatCannotBeCreatedFails) {
    TempFolder folder;
    const std::string destination = (folder.Path() / "no" / "such" / "folder" / "out.mesh").string();
    ProgramRun run = RunRemakerBinary(folder, {"mesh", Sample(), destination});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST(MeshRoad, ConvertingAFileOntoItselfKeepsItWhole) {
    TempFolder folder;
    const std::string path = (folder.Path() / "self.mesh").string();
    // The test overwrites its source, so it works on a copy and leaves the sample alone. Opening
    // the destination for writing before the source is fully read would empty the file, and the
    // comparison with the sample would show it.
    std::filesystem::copy_file(Sample(), path);
    ProgramRun run = RunRemakerBinary(folder, {"mesh", path, path, "txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.ReadBytes("self.mesh"), ReadWhole(Sample()));
}

}  // namespace
}  // namespace Zorv
