// Two machines of one networked game, as separate processes over the loopback address: the
// host grants, both play by the grants, and their checksums agree tick by tick; one extra
// draw from the simulation stream on one machine is found by the host's comparison, both
// write their sync-error file, and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kTicks = 400;
// The drifting game runs longer: the sync error found at tick 200 is announced a few ticks
// after the host received the report, however far the other machine lagged.
constexpr int kDriftTicks = 600;

struct PeerRun {
    ProgramResult result;
    fs::path hostFolder;
    fs::path joinFolder;
};

// Runs the host and the joining machine at once and waits for both.
PeerRun RunPeers(const TempFolder& folder, int extraDrawTickOfJoiner, int tickCount) {
    PeerRun run;
    run.hostFolder = folder.Path() / "host";
    run.joinFolder = folder.Path() / "join";
    const std::string portFile = (folder.Path() / "port").string();
    const std::string peer = ShellQuote(LOCKSTEP_PEER);
    const std::string ticks = std::to_string(tickCount);
    std::string script = peer + " host " + ShellQuote(portFile) + " " + ticks + " " +
                         ShellQuote(run.hostFolder.string()) + " > " + ShellQuote((folder.Path() / "host.out").string()) +
                         " 2>&1 & h=$!; " + peer + " join " + ShellQuote(portFile) + " " + ticks + " " +
                         ShellQuote(run.joinFolder.string());
    if (extraDrawTickOfJoiner >= 0) script += " " + std::to_string(extraDrawTickOfJoiner);
    script += " > " + ShellQuote((folder.Path() / "join.out").string()) +
              " 2>&1; j=$?; wait $h; h=$?; echo \"host $h join $j\"; exit $((h + j))";
    run.result = RunProgram("/bin/bash", {"-c", script});
    return run;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The per-tick checksum lines of a sync log.
std::vector<std::string> CheckSumLines(const fs::path& log) {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(log));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("CheckSumCached: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SyncErrorFiles(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("SyncError-", 0) == 0) names.push_back(name);
    }
    return names;
}

std::string Describe(const TempFolder& folder, const PeerRun& run) {
    return run.result.out + "\n--- host\n" + ReadAll(folder.Path() / "host.out") + "\n--- join\n" +
           ReadAll(folder.Path() / "join.out");
}

// Of three machines, the one that went (the third accepted or the second): whichever slot it
// held is played by the computer on both machines left, and they agree on every tick.
void ExpectTheTwoLeftPlayOn(const std::string& hostOut, const std::string& firstOut, const fs::path& hostFolder,
                            const fs::path& firstFolder, const std::string& all) {
    const std::string firstLocal = firstOut.substr(firstOut.find("local ") + 6, 1);
    const int droppedSlot = firstLocal == "2" ? 2 : 1;
    const std::string ai = "ai " + std::to_string(droppedSlot);
    EXPECT_NE(hostOut.find(ai), std::string::npos) << all;
    EXPECT_NE(firstOut.find(ai), std::string::npos) << all;
    const int firstSlot = firstLocal == "2" ? 1 : 2;
    const std::vector<std::string> host = CheckSumLines(hostFolder / "SyncLog-Player0.txt");
    const std::vector<std::string> first =
        CheckSumLines(firstFolder / ("SyncLog-Player" + std::to_string(firstSlot) + ".txt"));
    ASSERT_GE(host.size(), static_cast<size_t>(kTicks)) << all;
    ASSERT_GE(first.size(), static_cast<size_t>(kTicks)) << all;
    for (int t = 0; t < kTicks; ++t) {
        ASSERT_EQ(host[static_cast<size_t>(t)], first[static_cast<size_t>(t)]) << "tick " << t;
    }
    EXPECT_TRUE(SyncErrorFiles(hostFolder).empty());
    EXPECT_TRUE(SyncErrorFiles(firstFolder).empty());
}

TEST(LockStep, TwoMachinesLeftAloneAgreeOnEveryTicksChecksum) {
    TempFolder folder;
    const PeerRun run = RunPeers(folder, -1, kTicks);
    ASSERT_EQ(run.result.exitCode, 0) << Describe(folder, run);
    const std::vector<std::string> host = CheckSumLines(run.hostFolder / "SyncLog-Player0.txt");
    const std::vector<std::string> join = CheckSumLines(run.joinFolder / "SyncLog-Player1.txt");
    ASSERT_GE(host.size(), static_cast<size_t>(kTicks)) << Describe(folder, run);
    ASSERT_GE(join.size(), static_cast<size_t>(kTicks)) << Describe(folder, run);
    for (int t = 0; t < kTicks; ++t) {
        ASSERT_EQ(host[static_cast<size_t>(t)], join[static_cast<size_t>(t)]) << "tick " << t;
    }
    // The checksums move: they are not trivially equal.
    EXPECT_NE(host[1], host[static_cast<size_t>(kTicks - 1)]);
    EXPECT_TRUE(SyncErrorFiles(run.hostFolder).empty());
    EXPECT_TRUE(SyncErrorFiles(run.joinFolder).empty());
}

TEST(LockStep, OneExtraDrawOnOneMachineIsDetectedWrittenOnBothAndTheGameGoesOn) {
    TempFolder folder;
    const PeerRun run = RunPeers(folder, 130, kDriftTicks);
    ASSERT_EQ(run.result.exitCode, 0) << Describe(folder, run);
    const std::vector<std::string> host = CheckSumLines(run.hostFolder / "SyncLog-Player0.txt");
    const std::vector<std::string> join = CheckSumLines(run.joinFolder / "SyncLog-Player1.txt");
    ASSERT_GE(host.size(), static_cast<size_t>(kTicks));
    ASSERT_GE(join.size(), static_cast<size_t>(kTicks));
    // Equal up to the tick of the draw, different from it on.
    for (int t = 0; t < 130; ++t) EXPECT_EQ(host[static_cast<size_t>(t)], join[static_cast<size_t>(t)]) << t;
    EXPECT_NE(host[130], join[130]);
    // Found in the reports of tick 200 (they carry the checksum of tick 199); both machines
    // write the sync file at the same tick of the clump that announces it.
    const std::vector<std::string> hostErrors = SyncErrorFiles(run.hostFolder);
    const std::vector<std::string> joinErrors = SyncErrorFiles(run.joinFolder);
    ASSERT_EQ(hostErrors.size(), 1u) << Describe(folder, run);
    ASSERT_EQ(joinErrors.size(), 1u) << Describe(folder, run);
    EXPECT_EQ(hostErrors[0].rfind("SyncError-Tick", 0), 0u);
    EXPECT_NE(hostErrors[0].find("-Player0.txt"), std::string::npos);
    EXPECT_NE(joinErrors[0].find("-Player1.txt"), std::string::npos);
    const std::string hostTick = hostErrors[0].substr(0, hostErrors[0].find("-Player"));
    EXPECT_EQ(hostTick, joinErrors[0].substr(0, joinErrors[0].find("-Player")));
    const int tick = std::stoi(hostTick.substr(std::string("SyncError-Tick").size()));
    EXPECT_GT(tick, 200);
    EXPECT_LT(tick, kDriftTicks);
    const std::string contents = ReadAll(run.hostFolder / hostErrors[0]);
    EXPECT_NE(contents.find("SyncErrorInfo"), std::string::npos);
}

// Three machines: the host answers a local-network query on the loopback address, the two
// others find it that way and join with the game's password; the second joiner ends at
// tick 200 as if killed. The host drops it, the computer takes its player over on every
// machine, and the two left agree on every tick to the end.
TEST(LockStep, ThreeMachinesFoundByDiscoveryPlayOnWhenOneIsKilled) {
    TempFolder folder;
    const fs::path hostFolder = folder.Path() / "host";
    const fs::path firstFolder = folder.Path() / "first";
    const fs::path secondFolder = folder.Path() / "second";
    const std::string portFile = ShellQuote((folder.Path() / "port").string());
    const std::string peer = ShellQuote(LOCKSTEP_PEER);
    const std::string ticks = std::to_string(kTicks);
    auto out = [&](const char* name) { return ShellQuote((folder.Path() / name).string()); };
    const std::string options = " machines=3 password=open-sesame discover";
    const std::string script =
        peer + " host " + portFile + " " + ticks + " " + ShellQuote(hostFolder.string()) + options + " > " +
        out("host.out") + " 2>&1 & h=$!; " + peer + " join " + portFile + " " + ticks + " " +
        ShellQuote(firstFolder.string()) + options + " > " + out("first.out") + " 2>&1 & f=$!; " + peer + " join " +
        portFile + " " + ticks + " " + ShellQuote(secondFolder.string()) + " machines=3 password=open-sesame discover die=200 > " +
        out("second.out") + " 2>&1; s=$?; wait $f; f=$?; wait $h; h=$?; echo \"host $h first $f second $s\"; " +
        "[ $h -eq 0 ] && [ $f -eq 0 ] && [ $s -eq 3 ]";
    const ProgramResult result = RunProgram("/bin/bash", {"-c", script});
    const std::string hostOut = ReadAll(folder.Path() / "host.out");
    const std::string firstOut = ReadAll(folder.Path() / "first.out");
    const std::string secondOut = ReadAll(folder.Path() / "second.out");
    const std::string all = result.out + "\n--- host\n" + hostOut + "\n--- first\n" + firstOut + "\n--- second\n" +
                            secondOut.substr(secondOut.size() > 4000 ? secondOut.size() - 4000 : 0);
    ASSERT_EQ(result.exitCode, 0) << all;
    EXPECT_NE(firstOut.find("discovered Relay"), std::string::npos) << all;
    EXPECT_NE(secondOut.find("died 200"), std::string::npos) << all;
    // The machine that ended was the third accepted or the second; whichever slot it held
    // is played by the computer on both machines left.
    EXPECT_NE(hostOut.find("PlayerDisconnected - "), std::string::npos) << all;
    ExpectTheTwoLeftPlayOn(hostOut, firstOut, hostFolder, firstFolder, all);
}

// Three machines, the host bound to 127.0.0.2 (standing for its local-network address) and
// joined through it; the second joiner stops reading at tick 150 and keeps its connection
// open. The host drops it once it has read nothing for the set time, the computer takes its
// player over on every machine left, and the host and the first joiner play on to the end
// in lock step.
TEST(LockStep, APeerThatStopsReadingIsDroppedInTheSetTimeAndTheOthersPlayOn) {
    constexpr int kUnreadMilliseconds = 3000;
    // The round-trip request that goes unanswered leaves up to a period (one second) after
    // the stall; what a loaded machine adds besides stays far below the rest of the margin.
    constexpr long long kDropWithinMilliseconds = kUnreadMilliseconds + 1000 + 5000;
    TempFolder folder;
    const fs::path hostFolder = folder.Path() / "host";
    const fs::path firstFolder = folder.Path() / "first";
    const std::string portFile = ShellQuote((folder.Path() / "port").string());
    const std::string peer = ShellQuote(LOCKSTEP_PEER);
    const std::string ticks = std::to_string(kTicks);
    auto out = [&](const char* name) { return ShellQuote((folder.Path() / name).string()); };
    const std::string join = " machines=3 address=127.0.0.2";
    const std::string script =
        peer + " host " + portFile + " " + ticks + " " + ShellQuote(hostFolder.string()) +
        " machines=3 listen=127.0.0.2 unread=" + std::to_string(kUnreadMilliseconds) + " > " + out("host.out") +
        " 2>&1 & h=$!; " + peer + " join " + portFile + " " + ticks + " " + ShellQuote(firstFolder.string()) + join +
        " > " + out("first.out") + " 2>&1 & f=$!; " + peer + " join " + portFile + " " + ticks + " " +
        ShellQuote((folder.Path() / "second").string()) + join + " stall=150 > " + out("second.out") +
        " 2>&1 & s=$!; wait $f; f=$?; wait $h; h=$?; kill $s 2>/dev/null; wait $s; echo \"host $h first $f\"; " +
        "[ $h -eq 0 ] && [ $f -eq 0 ]";
    const ProgramResult result = RunProgram("/bin/bash", {"-c", script});
    const std::string hostOut = ReadAll(folder.Path() / "host.out");
    const std::string firstOut = ReadAll(folder.Path() / "first.out");
    const std::string secondOut = ReadAll(folder.Path() / "second.out");
    auto tail = [](const std::string& text) { return text.substr(text.size() > 4000 ? text.size() - 4000 : 0); };
    const std::string all = result.out + "\n--- host\n" + tail(hostOut) + "\n--- first\n" + tail(firstOut) +
                            "\n--- second\n" + tail(secondOut);
    ASSERT_EQ(result.exitCode, 0) << all;
    ASSERT_NE(secondOut.find("stalled "), std::string::npos) << all;
    EXPECT_NE(hostOut.find("not answered the round-trip request for too long"), std::string::npos) << all;
    // Dropped within the set time of the stall, and not before it (both on the system's
    // monotonic clock).
    const long long stalled = std::stoll(secondOut.substr(secondOut.find("stalled ") + 8));
    const std::string firstLocal = firstOut.substr(firstOut.find("local ") + 6, 1);
    const std::string secondID = firstLocal == "2" ? "3" : "2";
    const size_t gone = hostOut.find("gone " + secondID + " ");
    ASSERT_NE(gone, std::string::npos) << all;
    const long long dropped = std::stoll(hostOut.substr(gone + 7));
    EXPECT_GE(dropped - stalled, kUnreadMilliseconds - 1000) << all;
    EXPECT_LE(dropped - stalled, kDropWithinMilliseconds) << all;
    ExpectTheTwoLeftPlayOn(hostOut, firstOut, hostFolder, firstFolder, all);
}

}  // namespace
}  // namespace Zorv::Testing
