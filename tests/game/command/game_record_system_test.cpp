// Recording and playing back games: the automatic name from the local time, the recording
// file's entries after the cached starting state, playback of the recorded clumps with the
// per-tick checks in both file forms, and the refused files (unopenable, missing cache,
// counts the file cannot hold, clumps out of order) that leave the record system idle.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/session/game_state_archive.h"
#include "game/galaxy/galaxy_setup.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/recording_game_end_notices.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::u16string RecordPath(const Char* name) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, GameSaveType::RecordSinglePlayer, false);
    return path.CStr();
}

std::u16string CachePath() {
    FixedString<260> path;
    g_GameRecordSystem->GetCacheFileName(path.GetBuffer());
    return path.CStr();
}

// 14:05 on 3 March.
void ThirdOfMarch(LocalDateTime& now) { now = {2026, 3, 2, 3, 14, 5, 30, 0}; }

class GameRecording : public HeadlessGameTest {
protected:
    void SetUp() override {
        g_Settings->SetIsSetup(true);
        g_GameRecordSystem->Reset();
        g_GameRecordSystem->SetLocalTimeSource(&ThirdOfMarch);
    }
    void TearDown() override {
        if (running != nullptr && running->m_IsGameCreated) running->ReleaseGame(false);
        running.reset();
        g_GameRecordSystem->Reset();
        g_GameRecordSystem->isRevealingEverything = false;
        g_GameRecordSystem->SetLocalTimeSource(nullptr);
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
        game.SetGameTick(0);
    }

    // A new game, recording from tick 0.
    void StartNewGame() {
        if (running != nullptr && running->m_IsGameCreated) running->ReleaseGame(false);
        running = std::make_unique<Game>();
        running->CreateGame();
        ASSERT_TRUE(running->StartSimulation(7, GalaxySetup()));
    }
    // Runs ticks through the single-player driver; a chat message from player 1 is queued
    // before each tick in sendAt.
    void RunTicks(int count, const std::vector<int>& sendAt = {}) {
        for (int i = 0; i < count; ++i) {
            const int tick = g_TimeSystem->GetGameTick();
            for (int at : sendAt) {
                if (at != tick) continue;
                auto* chat = new InGameChatMessageCommand();
                chat->senderPlayerIndex = 1;
                chat->fromPlayerIndex = 1;
                chat->sendToPlayers[1] = true;
                chat->messageType = 0;
                chat->message.Format(u"sent at %d", tick);
                running->commandSystem->GetPendingCommands().Add(chat);
            }
            running->UpdateLocalSimulation();
        }
    }
    // Stops the recorded game and plays the named recording back in a new game.
    bool PlayBack(const Char* name) {
        if (running->m_IsGameCreated) running->ReleaseGame(false);
        running = std::make_unique<Game>();
        running->CreateGame();
        GalaxySetup setup;
        setup.savedGameType = GameSaveType::RecordSinglePlayer;
        setup.savedGameFileName = name;
        return running->StartSimulation(7, setup);
    }
    // Runs the playback until it stops running ticks; the number of ticks run.
    int PlayToEnd() {
        int ticks = 0;
        for (int guard = 0; guard < 100000; ++guard) {
            const int before = g_TimeSystem->GetGameTick();
            running->UpdateLocalSimulation();
            if (g_TimeSystem->GetGameTick() == before) break;
            ++ticks;
        }
        return ticks;
    }
    static std::string AllReports(const ReportRecorder& reports) {
        std::string text;
        for (const auto& r : reports.All()) text += StringConvert::ToUtf8(r.text) + "\n";
        return text;
    }

    std::unique_ptr<Game> running;
};

TEST_F(GameRecording, AWrittenRecordingHoldsTheCachedStartEveryTickAndTheClumps) {
    ReportRecorder reports;
    StartNewGame();
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Recording);
    EXPECT_EQ(g_GameRecordSystem->startTick, 0);
    EXPECT_EQ(std::u16string(g_GameRecordSystem->GetAutoRecordTimeStamp()), u"03031405");
    FixedString<260> automatic;
    GameSaveSystem::GetFullFileName(automatic.GetBuffer(), u"AutoRecord-03031405", GameSaveType::AutoRecordSinglePlayer,
                                    true);
    EXPECT_EQ(std::u16string(g_GameRecordSystem->GetRecordFileName()), std::u16string(automatic.CStr()));
    EXPECT_TRUE(std::filesystem::exists(OsPath(CachePath())));

    // A command queued before tick T runs at T + 2: the tick advances the counter to T + 1
    // before the clump is scheduled one tick ahead of it.
    RunTicks(250, {10, 120});
    ASSERT_EQ(running->commandSystem->GetSimulationCommandClumps().Size(), 2);
    ASSERT_TRUE(GameSaveSystem::Save(u"Match", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
    const std::string text = ReadBytes(RecordPath(u"Match"));
    EXPECT_EQ(text.rfind("TXT2\nVyreArchiveVersion 194\ngameSaveInfo\n", 0), 0u) << text.substr(0, 200);
    size_t last = 0;
    for (const char* key : {"\ngameTick 0\n", "\nhasMostRecentGameStats ", "\nCheckSumTickCount 250\n", "\nTick:0 ",
                            "\nTick:249 ", "\nsimulatonCommandClumpCount 2\n", "\nsimulationCommandClump\n",
                            "executeTick 12\n", "\nsimulationCommandClump\n", "executeTick 122\n"}) {
        const size_t at = text.find(key, last);
        ASSERT_NE(at, std::string::npos) << key << "\n" << text.substr(last, 400);
        last = at;
    }
    EXPECT_EQ(text.find("\nTick:250 "), std::string::npos);
    // Writing does not end the recording: a later write holds more.
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Recording);
    RunTicks(5);
    ASSERT_TRUE(GameSaveSystem::Save(u"Later", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
    const std::string later = ReadBytes(RecordPath(u"Later"));
    const size_t startEnd = text.find("\nCheckSumTickCount");
    EXPECT_EQ(later.substr(0, startEnd), text.substr(0, startEnd));
    EXPECT_NE(later.find("\nCheckSumTickCount 255\n"), std::string::npos);
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty()) << AllReports(reports);
}

TEST_F(GameRecording, APlaybackRunsTheRecordedClumpsWithoutAMismatchInBothForms) {
    for (int form : {0, 1}) {
        SCOPED_TRACE(form);
        g_Settings->SetInt(kSettingRecordedGameFileFormat, form);
        // Every tick's checksum covers the whole galaxy.
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 1);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
        ReportRecorder reports;
        RecordingGameEndNotices notices;
        RecordingChatWindow chatWindow;
        StartNewGame();
        RunTicks(250, {3, 40, 199});
        ASSERT_TRUE(GameSaveSystem::Save(u"Played", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
        const std::string bytes = ReadBytes(RecordPath(u"Played"));
        EXPECT_EQ(bytes.rfind("TXT2\n", 0) == 0, form == 0);

        // Everything is shown during this playback, so the recorded messages reach the chat.
        // (The recorded run's own lines, its autosave's among them, are not the playback's.)
        notices.chat.clear();
        g_GameRecordSystem->isRevealingEverything = true;
        ASSERT_TRUE(PlayBack(u"Played")) << AllReports(reports);
        EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Playing);
        EXPECT_EQ(g_GameRecordSystem->playbackSimulationUpdateCount, 250);
        EXPECT_EQ(running->commandSystem->GetSimulationCommandClumps().Size(), 3);
        ASSERT_FALSE(notices.chat.empty());
        EXPECT_EQ(notices.chat.front(), u"IDS_NOTIFY_RECORDED_GAME_PLAYBACK_STARTED 2.50");
        EXPECT_EQ(PlayToEnd(), 250);
        EXPECT_EQ(g_TimeSystem->GetGameTick(), 250);
        EXPECT_EQ(notices.chat.back(), u"IDS_NOTIFY_RECORDED_GAME_PLAYBACK_FINISHED ");
        ASSERT_EQ(chatWindow.messages.size(), 3u);
        EXPECT_EQ(chatWindow.messages[0].text, u"sent at 3");
        EXPECT_EQ(chatWindow.messages[2].text, u"sent at 199");
        EXPECT_EQ(reports.CountAsserts(u"savedCheckSum == currentCheckSum"), 0);
        EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty()) << AllReports(reports);
        // A playback is never recorded again, and stopping it makes the system idle.
        EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Playing);
        running->ReleaseGame(false);
        EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Invalid);
        EXPECT_EQ(g_GameRecordSystem->startTick, -1);
        EXPECT_TRUE(g_GameRecordSystem->savedTickCheckSums.empty());
        g_GameRecordSystem->isRevealingEverything = false;
        game.SetGameTick(0);
    }
}

TEST_F(GameRecording, AChangedChecksumIsReportedAndThePlaybackGoesOn) {
    StartNewGame();
    RunTicks(120);
    ASSERT_TRUE(GameSaveSystem::Save(u"Tampered", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
    std::string text = ReadBytes(RecordPath(u"Tampered"));
    const size_t at = text.find("\nTick:100 ");
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find('\n', at + 1);
    const std::string value = text.substr(at + 10, end - at - 10);
    text.replace(at + 10, end - at - 10, value == "12345" ? "54321" : "12345");
    WriteBytes(RecordPath(u"Tampered"), text);
    ReportRecorder reports;
    ASSERT_TRUE(PlayBack(u"Tampered"));
    EXPECT_EQ(PlayToEnd(), 120);
    EXPECT_EQ(reports.CountAsserts(u"savedCheckSum == currentCheckSum"), 1) << AllReports(reports);
}

TEST_F(GameRecording, TheStopWritesTheAutomaticRecordingWhenTheSettingIsOn) {
    g_Settings->SetBool(kSettingIsAutoRecordOn, true);
    ReportRecorder reports;
    StartNewGame();
    RunTicks(30);
    const std::u16string path = g_GameRecordSystem->GetRecordFileName();
    running->ReleaseGame(false);
    const std::string text = ReadBytes(path);
    EXPECT_NE(path.find(u"AutoRecord-03031405.recordvyx"), std::u16string::npos);
    EXPECT_NE(text.find("\nCheckSumTickCount 30\n"), std::string::npos);
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Invalid);
    EXPECT_TRUE(std::u16string(g_GameRecordSystem->GetRecordFileName()).empty());
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty()) << AllReports(reports);
    // Off (the default), nothing is written.
    g_Settings->SetBool(kSettingIsAutoRecordOn, false);
    std::filesystem::remove(OsPath(path));
    game.SetGameTick(0);
    StartNewGame();
    RunTicks(3);
    running->ReleaseGame(false);
    EXPECT_FALSE(std::filesystem::exists(OsPath(path)));
}

TEST_F(GameRecording, ARecordingThatCannotBeOpenedLeavesTheSystemIdle) {
    ReportRecorder reports;
    running = std::make_unique<Game>();
    running->CreateGame();
    GalaxySetup setup;
    setup.savedGameType = GameSaveType::RecordSinglePlayer;
    setup.savedGameFileName = u"Missing";
    EXPECT_FALSE(running->StartSimulation(7, setup));
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Invalid);
    EXPECT_EQ(g_GameRecordSystem->playbackSimulationUpdateCount, 0);
    EXPECT_FALSE(reports.Errors().empty());
    EXPECT_TRUE(reports.Asserts().empty()) << AllReports(reports);
    // A later game records as usual.
    ASSERT_TRUE(running->StartSimulation(7, GalaxySetup()));
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Recording);
    EXPECT_TRUE(reports.Asserts().empty()) << AllReports(reports);
}

TEST_F(GameRecording, AMissingCacheFailsTheWriteWithAReport) {
    StartNewGame();
    RunTicks(5);
    std::filesystem::remove(OsPath(CachePath()));
    ReportRecorder reports;
    EXPECT_FALSE(GameSaveSystem::Save(u"NoStart", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
    EXPECT_FALSE(std::filesystem::exists(OsPath(RecordPath(u"NoStart"))));
    EXPECT_EQ(reports.CountAsserts(u"file != 0"), 1);
    EXPECT_FALSE(reports.Errors().empty());
    // A cache cut short (no final end) fails the same way and leaves no file.
    g_GameRecordSystem->Reset();
    ASSERT_TRUE(g_GameRecordSystem->StartRecord(running->GetGalaxy(), running->commandSystem));
    reports.Clear();
    std::string cache = ReadBytes(CachePath());
    ASSERT_GT(cache.size(), 100u);
    WriteBytes(CachePath(), cache.substr(0, cache.size() / 2));
    EXPECT_FALSE(g_GameRecordSystem->WriteRecordFile(RecordPath(u"HalfStart").c_str()));
    EXPECT_FALSE(std::filesystem::exists(OsPath(RecordPath(u"HalfStart"))));
    EXPECT_FALSE(reports.Errors().empty());
}

// A start of the same state again may take the cache an earlier start wrote instead of
// writing the state once more: the cache file then holds exactly those bytes, the recording
// runs as any other and plays back; the kept bytes serve that one start (and a reset drops them).
TEST_F(GameRecording, AStartOfTheSameStateTakesTheKeptCacheOnceAndPlaysBack) {
    ReportRecorder reports;
    StartNewGame();
    const std::string kept = ReadBytes(CachePath());
    ASSERT_GT(kept.size(), 100u);
    g_GameRecordSystem->Reset();
    std::filesystem::remove(OsPath(CachePath()));
    const auto keptStart = std::make_shared<const std::string>(kept);
    g_GameRecordSystem->SetNextStartCache(keptStart);
    ASSERT_TRUE(g_GameRecordSystem->StartRecord(running->GetGalaxy(), running->commandSystem));
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Recording);
    EXPECT_EQ(g_GameRecordSystem->startTick, 0);
    EXPECT_EQ(std::u16string(g_GameRecordSystem->GetAutoRecordTimeStamp()), u"03031405");
    EXPECT_EQ(ReadBytes(CachePath()), kept);
    // A cache file of other bytes (one changed, one fewer) is written over; one that holds the
    // kept start already stays so.
    std::string changed = kept;
    changed[changed.size() / 2] ^= 1;
    for (const std::string& before : {changed, kept.substr(0, kept.size() - 1), kept}) {
        WriteBytes(CachePath(), before);
        g_GameRecordSystem->Reset();
        g_GameRecordSystem->SetNextStartCache(keptStart);
        ASSERT_TRUE(g_GameRecordSystem->StartRecord(running->GetGalaxy(), running->commandSystem));
        EXPECT_EQ(ReadBytes(CachePath()), kept);
    }
    RunTicks(40, {5});
    ASSERT_TRUE(GameSaveSystem::Save(u"KeptStart", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));

    const auto marker = std::make_shared<const std::string>("not a start");
    for (const bool resetBetween : {false, true}) {
        SCOPED_TRACE(resetBetween);
        g_GameRecordSystem->Reset();
        g_GameRecordSystem->SetNextStartCache(marker);
        if (resetBetween) {
            g_GameRecordSystem->Reset();
        } else {
            ASSERT_TRUE(g_GameRecordSystem->StartRecord(running->GetGalaxy(), running->commandSystem));
            EXPECT_EQ(ReadBytes(CachePath()), *marker);
            g_GameRecordSystem->Reset();
        }
        // This start writes the game's state again.
        ASSERT_TRUE(g_GameRecordSystem->StartRecord(running->GetGalaxy(), running->commandSystem));
        const std::string written = ReadBytes(CachePath());
        EXPECT_NE(written, *marker);
        EXPECT_GT(written.size(), 100u);
    }

    ASSERT_TRUE(PlayBack(u"KeptStart"));
    EXPECT_EQ(PlayToEnd(), 40);
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty()) << AllReports(reports);
}

TEST_F(GameRecording, EachInstanceHasItsOwnCacheFile) {
    FixedString<260> first, second;
    GameRecordSystem::GetCacheFileName(first.GetBuffer(), false);
    GameRecordSystem::GetCacheFileName(second.GetBuffer(), true);
    EXPECT_NE(std::u16string(first.CStr()).find(u"AutoRecord.cache"), std::u16string::npos);
    EXPECT_NE(std::u16string(first.CStr()), std::u16string(second.CStr()));
    EXPECT_EQ(std::filesystem::path(OsPath(first.CStr())).parent_path(),
              std::filesystem::path(OsPath(second.CStr())).parent_path());
    EXPECT_EQ(CachePath(), std::u16string(first.CStr()));
}

// Each edit of a written recording is refused on playback and leaves the system idle with no
// clumps handed to the command system.
TEST_F(GameRecording, RecordedCountsAndClumpOrderAreCheckedBeforeAnythingIsKept) {
    StartNewGame();
    RunTicks(60, {5, 30});
    ASSERT_TRUE(GameSaveSystem::Save(u"Source", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
    const std::string original = ReadBytes(RecordPath(u"Source"));
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    const std::vector<Case> cases = {
        {"tick count beyond the file", "\nCheckSumTickCount 60\n", "\nCheckSumTickCount 2000000000\n"},
        {"negative tick count", "\nCheckSumTickCount 60\n", "\nCheckSumTickCount -3\n"},
        {"clump count beyond the file", "\nsimulatonCommandClumpCount 2\n", "\nsimulatonCommandClumpCount 99999999\n"},
        {"clumps out of order", "executeTick 32\n", "executeTick 4\n"},
        {"two clumps on one tick", "executeTick 32\n", "executeTick 7\n"},
        {"a clump before the start", "executeTick 7\n", "executeTick -1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string edited = original;
        const size_t at = edited.find(c.from);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, c.from.size(), c.to);
        WriteBytes(RecordPath(u"Edited"), edited);
        ReportRecorder reports;
        EXPECT_FALSE(PlayBack(u"Edited"));
        EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Invalid);
        EXPECT_EQ(g_GameRecordSystem->startTick, -1);
        EXPECT_TRUE(g_GameRecordSystem->savedTickCheckSums.empty());
        EXPECT_EQ(running->commandSystem->GetSimulationCommandClumps().Size(), 0);
        EXPECT_FALSE(reports.Errors().empty());
        // The game can start over from here.
        ASSERT_TRUE(running->StartSimulation(7, GalaxySetup()));
    }
    // The unedited file still plays.
    ReportRecorder reports;
    ASSERT_TRUE(PlayBack(u"Source"));
    EXPECT_EQ(PlayToEnd(), 60);
    EXPECT_TRUE(reports.Asserts().empty()) << AllReports(reports);
}

// A saved game's tick is any int: a recording of a game at the lowest one is checked without
// overflowing. Its clumps are in order from a clump due at that tick on, and the first one
// due at tick 7 comes after it.
TEST_F(GameRecording, ARecordingOfAGameAtTheLowestTickIsCheckedWithoutOverflow) {
    StartNewGame();
    RunTicks(60, {5, 30});
    ASSERT_TRUE(GameSaveSystem::Save(u"Source", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
    const std::string original = ReadBytes(RecordPath(u"Source"));
    const std::string from = "\ngameTick 0\n";
    const size_t at = original.find(from);
    ASSERT_NE(at, std::string::npos);
    for (const char* firstClump : {"executeTick 7\n", "executeTick -2147483648\n"}) {
        SCOPED_TRACE(firstClump);
        std::string edited = original;
        edited.replace(at, from.size(), "\ngameTick -2147483648\n");
        const size_t clump = edited.find("executeTick 7\n");
        ASSERT_NE(clump, std::string::npos);
        edited.replace(clump, std::strlen("executeTick 7\n"), firstClump);
        WriteBytes(RecordPath(u"Edited"), edited);
        ReportRecorder reports;
        EXPECT_TRUE(PlayBack(u"Edited"));
        EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Playing);
        EXPECT_EQ(running->commandSystem->GetSimulationCommandClumps().Size(), 2);
        EXPECT_TRUE(reports.Errors().empty()) << AllReports(reports);
    }
}

}  // namespace
}  // namespace Zorv::Testing
