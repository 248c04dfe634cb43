// The checksum reports and the sync error: the host's comparison per 100 ticks, the bounded
// table of reports, the announcement from the host's player only, the sync file every
// machine writes once, and the snapshots.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "game/command/checksum_system.h"
#include "game/command/types/sync_commands.h"
#include "game/core/game_save_system.h"
#include "game/session/game_state_archive.h"
#include "game/command/simulation_command_fixture.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {
namespace {

namespace fs = std::filesystem;

// Sends checksum reports and sync error announcements through a game standing at tick 300, with
// player 0 as the host. A report that differs from the first one of its tick puts a
// SyncErrorDetected command among the pending commands. Executing such a command from the host's
// player writes the game's state to a text file in the checksum folder and adds a chat line, once
// per game. The tests name their files through Expect, which lets TearDown remove them, and must
// leave no reports behind, as the shared fixture checks for that.
constexpr int kSettingSaveCheckSumSnapShotsOnSave = 44;

// Turns the game's backslashes into slashes, which std::filesystem understands as separators on
// every platform.
fs::path NativePath(const Char* path) {
    std::string text = StringConvert::ToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return fs::path(text);
}

class SyncCommandsTest : public SimulationCommandTest {
protected:
    void SetUp() override {
        SimulationCommandTest::SetUp();
        folder = NativePath(Directories::GetPath(Directories::Checksum));
        fs::create_directories(folder);
        SetTick(300);
    }
    // Removing a path that does not exist is no error, so names that were expected to stay absent
    // can be in the list too. The pending commands are deleted while the game is still whole,
    // before the shared teardown.
    void TearDown() override {
        for (const fs::path& p : written) fs::remove(p);
        commands().GetPendingCommands().DeleteCommands();
        SimulationCommandTest::TearDown();
    }
    // Also drops the reports recorded so far, so it must not stand between an action and the check
    // of its reports.
    void SetTick(int tick) {
        game.SetGameTick(tick);
        reports.Clear();
    }
    static CommandSystem& commands() { return *TheGame()->commandSystem; }
    static CheckSumSystem& checkSums() { return *GetCheckSumSystem(); }
    // Sends the report as the very player it describes; a report about somebody else is refused.
    void Report(int player, int tick, int checkSum) {
        SimulationUpdatedCommand c;
        c.playerIndex = player;
        c.gameTimeTick = tick;
        c.checkSum = checkSum;
        ExecuteFrom(c, player);
    }
    // Only notes the name for removal and returns the full path; it neither creates the file nor
    // checks for it.
    fs::path Expect(const std::string& name) {
        written.push_back(folder / name);
        return folder / name;
    }

    fs::path folder;
    std::vector<fs::path> written;
};

TEST_F(SyncCommandsTest, EqualReportsRaiseNothingAndAThirdDifferentOneNamesTheFirstAndTheThird) {
    Report(0, 300, 1234);
    Report(1, 300, 1234);
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);
    // The comparison is with the tick's first report, so player 0 is named beside player 2,
    // although player 1 had sent the same checksum.
    Report(2, 300, 999);
    ASSERT_EQ(commands().GetPendingCommands().Size(), 1);
    Command* sent = commands().GetPendingCommands()[0];
    ASSERT_EQ(sent->commandId, CommandId::SyncErrorDetected);
    // The cast relies on the command id asserted just above.
    const SyncErrorInfo& info = static_cast<SyncErrorDetectedCommand*>(sent)->info;
    EXPECT_TRUE(info.isDetected);
    EXPECT_EQ(info.playerIndexA, 0);  // the first reporter of the tick
    EXPECT_EQ(info.playerIndexB, 2);
    EXPECT_EQ(info.tick, 300);
    // The reporters' lock-step figures.
    EXPECT_EQ(Player(2).GetSimulation().lastKnownTick, 300);
    EXPECT_EQ(Player(2).GetSimulation().ticksBehind, 0);
    // The table has one entry per 100 ticks: tick 300 lands at index 300 / 100 = 3, which makes
    // four entries, and those before it are filled with -1.
    ASSERT_EQ(checkSums().GetReportedCheckSums().Size(), 4);
    EXPECT_EQ(checkSums().GetReportedCheckSums()[3], 1234);
    EXPECT_EQ(checkSums().GetReportedCheckSums()[0], -1);
}

TEST_F(SyncCommandsTest, ReportsOutsideTheScheduledTicksAreDroppedSoTheTableStaysBounded) {
    // Taken as they are, these ticks would mean index -1 and index 1000000, the second growing the
    // table to a million entries. Both are dropped with one log line each.
    Report(1, -100, 5);
    Report(2, 100000000, 5);
    EXPECT_EQ(reports.Logs().size(), 2u);
    reports.Clear();
    EXPECT_EQ(checkSums().GetReportedCheckSums().Size(), 0);
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);
}

// A report of any tick, the lowest and highest a peer can send included, leaves the player
// behind by no more than the ticks run so far and known at a tick between none and the last
// one the host has scheduled (here no tick is queued ahead: the current one and two more).
TEST_F(SyncCommandsTest, AReportOfAnyTickKeepsTheKnownTickWithinTheScheduledTicks) {
    struct Case {
        int gameTimeTick;
        int lastKnownTick;
        int ticksBehind;
    };
    // At tick 300 the known tick is held between -1 and 300 + 2 = 302, and the ticks behind are
    // 300 minus that, never below 0. So -100 becomes -1 and 300 - (-1) = 301 behind, 200 stays and
    // is 100 behind, and 303 becomes 302 with 0 behind. Subtracting INT_MIN directly would
    // overflow.
    for (const Case& c : {Case{INT_MIN, -1, 301}, Case{-100, -1, 301}, Case{-1, -1, 301}, Case{200, 200, 100},
                          Case{300, 300, 0}, Case{302, 302, 0}, Case{303, 302, 0}, Case{INT_MAX, 302, 0}}) {
        SCOPED_TRACE(c.gameTimeTick);
        // Reset so that each case shows its own result and not the tick known from the case
        // before.
        Player(1).GetSimulation().lastKnownTick = -1;
        SimulationUpdatedCommand report;
        report.playerIndex = 1;
        report.gameTimeTick = c.gameTimeTick;
        ExecuteFrom(report, 1);
        EXPECT_EQ(Player(1).GetSimulation().lastKnownTick, c.lastKnownTick);
        EXPECT_EQ(Player(1).GetSimulation().ticksBehind, c.ticksBehind);
        reports.Clear();
    }
}

TEST_F(SyncCommandsTest, AReportForAnotherPlayerIsRefused) {
    SimulationUpdatedCommand c;
    c.playerIndex = 1;
    c.gameTimeTick = 300;
    c.checkSum = 7;
    c.userActionCount = 12.0f;
    const uint32_t before = GalaxyCheckSum();
    // Player 2 sends a report about player 1, so neither the table, player 1's known tick and
    // statistics nor the galaxy may change.
    ExecuteFrom(c, 2);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(checkSums().GetReportedCheckSums().Size(), 0);
    EXPECT_EQ(Player(1).GetSimulation().lastKnownTick, -1);
    EXPECT_EQ(Player(1).GetStats().playerMiscStats.values[47], 0.0f);
    EXPECT_EQ(GalaxyCheckSum(), before);
}

TEST_F(SyncCommandsTest, TheUserActionsOfOtherPlayersAreTakenFromTheirReports) {
    SimulationUpdatedCommand c;
    c.playerIndex = 1;
    c.gameTimeTick = 200;
    c.userActionCount = 12.0f;
    ExecuteFrom(c, 1);
    EXPECT_EQ(Player(1).GetStats().playerMiscStats.values[47], 12.0f);
    EXPECT_EQ(Player(1).GetSimulation().ticksBehind, 100);
    // The command still carries 12 actions, but player 0 is the active player here, whose own
    // count is not taken from a report and stays 0.
    c.playerIndex = 0;
    c.gameTimeTick = 300;
    ExecuteFrom(c, 0);
    EXPECT_EQ(Player(0).GetStats().playerMiscStats.values[47], 0.0f);
}

// A sync file that cannot be written is skipped, and the chat line still names its path.
TEST_F(SyncCommandsTest, ASyncFileThatCannotBeWrittenIsSkippedAndItsPathStillShown) {
    const fs::path path = Expect("SyncError-Tick300-Player0.txt");
    // A directory with the file's name makes opening the file for writing fail.
    fs::create_directories(path);
    SyncErrorDetectedCommand c;
    c.info.isDetected = true;
    c.info.playerIndexA = 1;
    c.info.playerIndexB = 2;
    c.info.tick = 300;
    ExecuteFrom(c, 0);
    EXPECT_TRUE(fs::is_directory(path));
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0].rfind(u"Saved SyncError: ", 0), 0u);
    EXPECT_NE(chat.lines[0].find(u"SyncError-Tick300-Player0.txt"), std::u16string::npos);
    fs::remove_all(path);
    reports.Clear();
}

TEST_F(SyncCommandsTest, EveryMachineWritesOneSyncFileAndShowsItsPath) {
    const fs::path path = Expect("SyncError-Tick300-Player0.txt");
    SyncErrorDetectedCommand c;
    c.info.isDetected = true;
    c.info.playerIndexA = 1;
    c.info.playerIndexB = 2;
    c.info.tick = 300;
    ExecuteFrom(c, 0);
    ASSERT_TRUE(fs::exists(path));
    const std::string text = ReadBytes(path);
    std::size_t at = 0;
    for (const char* key : {"VyreArchiveVersion", "SyncErrorInfo", "playerIndexA 1", "gameSaveInfo", "galaxy",
                            "randomStream", "Tick:300\n", "CheckSum:", "DRandomStream:", "Galaxy:"}) {
        // Each search resumes where the last key was found, so the keys have to appear in this
        // order and not merely somewhere in the text.
        const std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    // The simulation state only.
    EXPECT_EQ(text.find("areChildrenVisible"), std::string::npos);
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0].rfind(u"Saved SyncError: ", 0), 0u);
    EXPECT_NE(chat.lines[0].find(u"SyncError-Tick300-Player0.txt"), std::u16string::npos);
    EXPECT_EQ(checkSums().GetSyncErrorInfo().playerIndexB, 2);

    // A second sync error of the game writes nothing.
    fs::remove(path);
    SetTick(400);
    c.info.tick = 400;
    ExecuteFrom(c, 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(Expect("SyncError-Tick400-Player0.txt")));
    EXPECT_EQ(chat.lines.size(), 1u);
    // Once detected, the host compares no more reports.
    Report(1, 400, 1);
    Report(2, 400, 2);
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);
}

TEST_F(SyncCommandsTest, OnlyTheHostsPlayerAnnouncesASyncError) {
    SyncErrorDetectedCommand c;
    c.info.isDetected = true;
    // Player 3 has a human slot like the host, so the refusal depends on who the host is and not
    // on the slot being in use.
    ExecuteFrom(c, 3);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_FALSE(checkSums().GetSyncErrorInfo().isDetected);
    EXPECT_FALSE(fs::exists(Expect("SyncError-Tick300-Player0.txt")));
    EXPECT_TRUE(chat.lines.empty());
}

TEST_F(SyncCommandsTest, ASyncFileThatCannotBeWrittenIsReportedAsFailed) {
    FixedString<260> path;
    // The name leads into a folder that does not exist, so the file cannot be created; the caller
    // learns it from the result and the log gets a report.
    EXPECT_FALSE(CheckSumSystem::WriteSyncFile(path.GetBuffer(), u"missing-folder\\x", game.GetGalaxy(), nullptr));
    bool reported = false;
    for (const auto& r : reports.All()) reported |= r.text.find(u"could not be written") != std::u16string::npos;
    EXPECT_TRUE(reported);
    reports.Clear();
}

TEST_F(SyncCommandsTest, SnapshotsAreWrittenOnlyWithTheirSetting) {
    const fs::path path = Expect("SnapShot-Game1-Save.txt");
    EXPECT_FALSE(CheckSumSystem::SaveSnapShot(game.GetGalaxy(), u"Game1", u"Save"));
    EXPECT_FALSE(fs::exists(path));
    g_Settings->SetBool(kSettingSaveCheckSumSnapShotsOnSave, true);
    reports.Clear();
    EXPECT_TRUE(CheckSumSystem::SaveSnapShot(game.GetGalaxy(), u"Game1", u"Save"));
    EXPECT_TRUE(fs::exists(path));
    // The error section belongs to sync files alone; a snapshot is written without it.
    EXPECT_EQ(ReadBytes(path).find("SyncErrorInfo"), std::string::npos);
}

TEST_F(SyncCommandsTest, SavingAndLoadingWriteSnapshotsOnlyWithTheSetting) {
    const fs::path saved = Expect("SnapShot-SnapGame-Save.txt");
    const fs::path loaded = Expect("SnapShot-SnapGame-Load.txt");
    // The first save runs with the setting untouched and proves that saving works without a
    // snapshot; the second uses the same name, so only the setting makes the difference.
    ASSERT_TRUE(GameSaveSystem::Save(u"SnapGame", GameSaveType::SinglePlayer, game.GetGalaxy()));
    EXPECT_FALSE(fs::exists(saved));
    g_Settings->SetBool(kSettingSaveCheckSumSnapShotsOnSave, true);
    ASSERT_TRUE(GameSaveSystem::Save(u"SnapGame", GameSaveType::SinglePlayer, game.GetGalaxy()));
    EXPECT_TRUE(fs::exists(saved));
    reports.Clear();
    EXPECT_TRUE(GameSaveSystem::Load(u"SnapGame", GameSaveType::SinglePlayer, game.GetGalaxy()));
    EXPECT_TRUE(fs::exists(loaded));
    reports.Clear();
}

TEST_F(SyncCommandsTest, TheCommandsKeepTheirFieldsThroughTheBitStream) {
    // Each field gets a different value, so two fields swapped between writing and reading would
    // show. The floats 0.25 and 3 have exact binary forms, which allows comparing them with plain
    // equality.
    SimulationUpdatedCommand c;
    c.playerIndex = 9;
    c.gameTimeTick = 1200;
    c.checkSum = -5;
    c.simulationUpdateTime = 0.25f;
    c.userActionCount = 3.0f;
    BitStreamArchive stream;
    c.WriteContents(stream);
    BitStreamArchive reader(stream.GetStream().data(), static_cast<int>(stream.GetStream().size()));
    SimulationUpdatedCommand d;
    d.ReadContents(reader);
    EXPECT_EQ(d.playerIndex, 9);
    EXPECT_EQ(d.gameTimeTick, 1200);
    EXPECT_EQ(d.checkSum, -5);
    EXPECT_EQ(d.simulationUpdateTime, 0.25f);
    EXPECT_EQ(d.userActionCount, 3.0f);
}

}  // namespace
}  // namespace Zorv::Testing
