// The simulation tick: game time and tick counter, the synchronisation checksum's ticks, the
// sync log lines, the single-player runner's pauses and the autosave schedule.
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/file/file_system.h"
#include "engine/time/time_system.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/command/achievements.h"
#include "support/headless_game.h"
#include "support/recording_game_end_notices.h"
#include "support/recording_tutorial_window.h"
#include "support/report_recorder.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {
namespace {

// Drives a headless game tick by tick and checks what the ticks leave behind in globals, files and
// recorded windows. The fixture starts a new simulation before the test body, so a test begins at
// tick 0 with an empty report list, and releases the game afterwards. Tests enter at different
// depths: DoSimulationUpdate runs one tick, UpdateSimulation respects the pause, Update applies
// the game speed, and UpdateAutoSave takes the tick as an argument. Settings, achievements and the
// record system are globals, so a test that alters them puts them back or leaves the settings to
// TearDown.
std::u16string SavePath(const Char* name, int type) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    return path.CStr();
}

// The members are destroyed in reverse order, so the headless environment is built before the game
// and outlives it.
class GameTick : public testing::Test {
protected:
    void SetUp() override {
        // The settings as the game's start-up leaves them: read through their typed accessors.
        g_Settings->SetIsSetup(true);
        game.CreateGame();
        // A failed ASSERT here makes the test body be skipped, while TearDown still runs.
        ASSERT_TRUE(game.StartSimulation(7, GalaxySetup()));
        // Whatever creating and starting the game reported is dropped, so NothingReported speaks
        // for the test body alone.
        reports.Clear();
    }
    void TearDown() override {
        game.ReleaseGame(false);
        // Tests change frequencies in the global settings and leave them changed. The defaults
        // come back here, or a checksum frequency of 0 would leak into the next test.
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
    }
    bool NothingReported() const { return reports.Asserts().empty() && reports.Errors().empty(); }
    // Leaves out plain log lines, as NothingReported does, so the failure message shows just the
    // asserts and errors that made the check fail.
    std::string AllReports() const {
        std::string text;
        for (const auto& r : reports.All()) {
            if (r.kind != ReportRecorder::Kind::Log) text += StringConvert::ToUtf8(r.text) + "\n";
        }
        return text;
    }
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
};

// The step 0.009999999776482582 is the float 0.01 widened to double. Adding it in the same order
// gives the same rounding, which is why the game time can be compared exactly. Adding the double
// 0.01 instead would drift away from the expected sum.
TEST_F(GameTick, EachTickAddsTheFloatHundredthToTheGameTimeAndOneToTheCounter) {
    double expected = 0.0;
    for (int i = 0; i < 250; ++i) {
        // Read before the update: the counter holds the number of the tick about to run, so the
        // first update runs tick 0.
        EXPECT_EQ(g_TimeSystem->GetGameTick(), i);
        EXPECT_EQ(g_TimeSystem->GetGameTime(), expected);
        game.DoSimulationUpdate();
        expected += 0.009999999776482582;
    }
    EXPECT_EQ(g_TimeSystem->GetGameTime(), expected);
    // 250 ticks of a hundredth make 2.5 seconds; this clock is compared within a tolerance and not
    // bit for bit.
    EXPECT_NEAR(game.effectClock, 2.5f, 1e-5f);
    EXPECT_TRUE(NothingReported()) << AllReports();
}

// Plants a sentinel before every update and notes the ticks that overwrite it. The loop makes 151
// updates, for ticks 0 to 150, so both ends of the range are multiples of 50 and four checksums
// are expected.
TEST_F(GameTick, TheChecksumIsTakenOnEveryFiftiethTickByDefault) {
    std::vector<int> taken;
    for (int tick = 0; tick <= 150; ++tick) {
        game.currentCheckSum = 12345;
        // A draw changes the stream's state, so every checksum differs from the sentinel.
        g_Core->GetRandomStream(0).GetRandomFloat();
        game.DoSimulationUpdate();
        if (game.currentCheckSum != 12345) taken.push_back(tick);
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 50, 100, 150}));
    // Frequency 0 never changes the checksum.
    g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 0);
    game.currentCheckSum = 99;
    // The counter stands at 151 here, so these 60 updates cover ticks 151 to 210. Tick 200 lies
    // among them and would take a checksum at the default frequency.
    for (int i = 0; i < 60; ++i) game.DoSimulationUpdate();
    EXPECT_EQ(game.currentCheckSum, 99);
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GameTick, AnOpenSyncLogGetsTwoLinesEveryTick) {
    const std::u16string path = headless.GetFolder().Wide("sync.log");
    game.syncLog = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(game.syncLog, nullptr);
    for (int i = 0; i < 3; ++i) game.DoSimulationUpdate();
    // The log is closed before it is read, so that buffered lines have reached the file.
    game.CloseSyncLog();
    const std::string text = ReadBytes(path);
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // Three ticks give six lines, the checksum line of a tick before its totals line: indexes 0, 2
    // and 4 hold checksums, 1, 3 and 5 the totals of ticks 0, 1 and 2.
    ASSERT_EQ(all.size(), 6u);
    char expected[128];
    // The current checksum can stand for the one logged at tick 2, because at the default
    // frequency it was taken at tick 0 and stays until tick 50.
    std::snprintf(expected, sizeof expected, "CheckSumCached: %d.", game.currentCheckSum);
    EXPECT_EQ(all[4], expected);
    EXPECT_EQ(all[1], "    0 - Tl=          0 , Sp=          0 , Da=          0 , Od=          0");
    EXPECT_EQ(all[5], "    2 - Tl=          0 , Sp=          0 , Da=          0 , Od=          0");
    EXPECT_TRUE(NothingReported()) << AllReports();
}

// Counts ticks through the pause: none while paused, one for the requested step, then four more
// once the pause is lifted and the speed is 4, which makes 1 + 4 = 5.
TEST_F(GameTick, APausedGameRunsOnlyItsSingleSteps) {
    game.ChangeLocalPause(true, false);
    game.UpdateSimulation();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 0);
    EXPECT_TRUE(game.RequestSingleStep());
    game.UpdateSimulation();
    // The second update shows that the request is used up by the first: the counter stays at 1.
    game.UpdateSimulation();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 1);
    game.ChangeLocalPause(false, false);
    game.gameSpeed = 4;
    game.Update();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 5);
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GameTick, ANewGameSkipsTickZeroAndSavesOnEveryPeriod) {
    game.skipNextAutoSave = true;
    // Tick 0 is a multiple of any period, so without the flag a new game would save at once. The
    // skipped save uses up the flag.
    game.UpdateAutoSave(0);
    EXPECT_FALSE(game.skipNextAutoSave);
    EXPECT_FALSE(FileSystem::Exists(SavePath(u"AutoSave-0", GameSaveType::AutoSaveSinglePlayer).c_str()));
    // The tick itself saves at 15000 (150 seconds by default). The jump to that tick is no
    // run of the game a recording could follow: the recording is ended first.
    g_GameRecordSystem->Reset();
    headless.SetGameTick(15000);
    // The file's number is the tick divided by the period: 15000 / 15000 = 1, hence AutoSave-1.
    game.DoSimulationUpdate();
    const std::u16string first = SavePath(u"AutoSave-1", GameSaveType::AutoSaveSinglePlayer);
    EXPECT_TRUE(FileSystem::Exists(first.c_str()));
    // A search backwards from position 0 can match only at the start, so this compares the file's
    // first bytes with the text header. On failure the first 2000 characters are printed.
    EXPECT_EQ(ReadBytes(first).rfind("TXT2\nVyreArchiveVersion 194\ngameSaveInfo\n", 0), 0u) << ReadBytes(first).substr(0, 2000);
    // A finished save leaves no temporary file beside it.
    EXPECT_FALSE(FileSystem::Exists((first + u".tmp").c_str()));
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GameTick, AGameLoadedBetweenPeriodsFirstSavesOnTheSecondPeriodTick) {
    game.skipNextAutoSave = true;
    // Only a period tick uses up the skip. 12345 passes without touching the flag, 15000 is
    // skipped and clears it, 29999 is no multiple, and 30000 saves as number 30000 / 15000 = 2.
    // Had 12345 cleared the flag, AutoSave-1 would exist.
    for (int tick : {12345, 15000, 29999, 30000}) game.UpdateAutoSave(tick);
    EXPECT_FALSE(FileSystem::Exists(SavePath(u"AutoSave-1", GameSaveType::AutoSaveSinglePlayer).c_str()));
    EXPECT_TRUE(FileSystem::Exists(SavePath(u"AutoSave-2", GameSaveType::AutoSaveSinglePlayer).c_str()));
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GameTick, AnAutosaveIsAnnouncedInTheChatWindowWithItsName) {
    RecordingGameEndNotices notices;
    game.skipNextAutoSave = true;
    game.UpdateAutoSave(0);
    EXPECT_TRUE(notices.chat.empty()) << "the skipped save says nothing";
    game.UpdateAutoSave(30000);
    // Comparing the whole vector also proves that the save is announced once and not twice.
    EXPECT_EQ(notices.chat, std::vector<std::u16string>{u"IDS_NOTIFY_AUTOSAVING AutoSave-2"});
    EXPECT_TRUE(FileSystem::Exists(SavePath(u"AutoSave-2", GameSaveType::AutoSaveSinglePlayer).c_str()));
    EXPECT_TRUE(NothingReported()) << AllReports();
}

// A previewed galaxy earns its achievement on the driver's call at a 500th tick.
TEST_F(GameTick, APreviewedGalaxyUnlocksItsAchievementOnTheFiveHundredthTicks) {
    ASSERT_NE(g_Achievements, nullptr);
    constexpr int kHasPreviewedRandomGalaxy = 62;
    // The achievements are global and outlive this test, so the earlier state is kept and written
    // back at the end. The checks in between are EXPECTs, which do not leave the function, so the
    // restoring lines are reached even when one fails.
    const bool wasUnlocked = g_Achievements->IsUnlocked(kHasPreviewedRandomGalaxy);
    g_Achievements->unlocked[kHasPreviewedRandomGalaxy] = false;
    // Two conditions must meet, a preview and a multiple of 500. Tick 1 has just the preview, tick
    // 500 just the multiple, and tick 1000 has both.
    headless.SetGameTick(1);
    game.GetGalaxy().GetGalaxySetup().isPreview = true;
    game.UpdateSimulation();
    EXPECT_FALSE(g_Achievements->IsUnlocked(kHasPreviewedRandomGalaxy)) << "not on tick 1";
    headless.SetGameTick(500);
    game.GetGalaxy().GetGalaxySetup().isPreview = false;
    game.UpdateSimulation();
    EXPECT_FALSE(g_Achievements->IsUnlocked(kHasPreviewedRandomGalaxy)) << "no preview";
    headless.SetGameTick(1000);
    game.GetGalaxy().GetGalaxySetup().isPreview = true;
    game.UpdateSimulation();
    EXPECT_TRUE(g_Achievements->IsUnlocked(kHasPreviewedRandomGalaxy));
    g_Achievements->unlocked[kHasPreviewedRandomGalaxy] = wasUnlocked;
    game.GetGalaxy().GetGalaxySetup().isPreview = false;
}

// Ticks 0 and 15000 would both be save ticks at the default period. With 0 or a negative number
// neither may write a file.
TEST_F(GameTick, APeriodOfZeroOrLessTurnsAutosaveOff) {
    for (int seconds : {0, -5}) {
        g_Settings->SetInt(kSettingAutoSaveTickFrequency, seconds);
        game.UpdateAutoSave(0);
        game.UpdateAutoSave(15000);
    }
    // The number is in seconds, though the setting's name speaks of ticks: 150 seconds are 15000
    // ticks. With the period valid again, only the switched-off flag can keep tick 15000 from
    // saving.
    g_Settings->SetInt(kSettingAutoSaveTickFrequency, 150);
    g_Settings->SetBool(kSettingIsAutoSaveOn, false);
    game.UpdateAutoSave(15000);
    EXPECT_FALSE(FileSystem::Exists(SavePath(u"AutoSave-1", GameSaveType::AutoSaveSinglePlayer).c_str()));
    EXPECT_FALSE(FileSystem::Exists(SavePath(u"AutoSave-0", GameSaveType::AutoSaveSinglePlayer).c_str()));
    EXPECT_TRUE(NothingReported()) << AllReports();
}

// Snapshots on every multiple of their frequency, named by the tick and the record mode; a
// game neither recorded nor played back reports the mode and names none.
TEST_F(GameTick, SnapshotsAreWrittenOnTheMultiplesOfTheirFrequencyNamedByTheRecordMode) {
    const std::u16string folder = Directories::GetPath(Directories::Checksum);
    std::string native = StringConvert::ToUtf8(folder);
    // The game's path may use backslashes; forward slashes are understood by the standard file
    // functions on every platform.
    for (char& c : native) c = c == '\\' ? '/' : c;
    std::filesystem::create_directories(native);
    auto snapshot = [&](const std::string& name) { return std::filesystem::path(native) / (name + ".txt"); };
    // The part after the second dash is the record mode. It is empty for the last two names, since
    // those ticks run after the record system is reset.
    const std::vector<std::string> names = {"SnapShot-0-Recording", "SnapShot-1-Recording", "SnapShot-2-Recording",
                                            "SnapShot-3-", "SnapShot-4-"};
    // Files left by an earlier run would satisfy the existence checks, so they go first.
    for (const std::string& name : names) std::filesystem::remove(snapshot(name));

    g_Settings->SetInt(kSettingSaveCheckSumSnapShotsInGameTickFrequency, 2);
    GameRecordSystem& records = *g_GameRecordSystem;
    records.SetMode(GameRecordMode::Recording);
    records.startTick = 0;
    // Runs ticks 0, 1 and 2; with a frequency of 2 the first and the last write a snapshot.
    for (int i = 0; i < 3; ++i) game.DoSimulationUpdate();
    EXPECT_TRUE(std::filesystem::exists(snapshot("SnapShot-0-Recording")));
    EXPECT_FALSE(std::filesystem::exists(snapshot("SnapShot-1-Recording")));
    EXPECT_TRUE(std::filesystem::exists(snapshot("SnapShot-2-Recording")));
    const std::string bytes = ReadBytes(snapshot("SnapShot-2-Recording"));
    for (const char* key : {"VyreArchiveVersion", "gameTick", "Tick:2", "Galaxy:"}) {
        EXPECT_NE(bytes.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(bytes.find("SyncErrorInfo"), std::string::npos);
    EXPECT_TRUE(NothingReported()) << AllReports();

    records.Reset();
    // Ticks 3 and 4. Only tick 4 writes, so the missing mode is reported once, and the assert
    // expected here is cleared before the next check for silence.
    game.DoSimulationUpdate();
    game.DoSimulationUpdate();
    EXPECT_FALSE(std::filesystem::exists(snapshot("SnapShot-3-")));
    EXPECT_TRUE(std::filesystem::exists(snapshot("SnapShot-4-")));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    reports.Clear();

    // Frequency 0 writes none.
    g_Settings->SetInt(kSettingSaveCheckSumSnapShotsInGameTickFrequency, 0);
    // Ticks 5 and 6; tick 6 would have written a snapshot at the former frequency of 2.
    game.DoSimulationUpdate();
    game.DoSimulationUpdate();
    EXPECT_TRUE(NothingReported()) << AllReports();
    for (const std::string& name : names) std::filesystem::remove(snapshot(name));
}

// The tutorial's notes of a tick last until the tick's tutorial step of a tutorial game; in
// any other game they stay.
TEST_F(GameTick, ATutorialGameForgetsItsTutorialNotesAtTheTick) {
    GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
    tutorial.NotifyEvent(4, EntityDefName(), 7);
    // The tutorial type is not yet set, so this tick leaves the event and its value alone.
    game.DoSimulationUpdate();
    EXPECT_TRUE(tutorial.GetEvents().happened[4]);
    EXPECT_EQ(tutorial.GetEvents().value, 7);
    // From type 0 on the tick runs the tutorial step, which afterwards clears the flags and puts
    // the value back to -1.
    game.GetGalaxy().GetGalaxySetup().tutorialType = 0;
    game.DoSimulationUpdate();
    EXPECT_FALSE(tutorial.GetEvents().happened[4]);
    EXPECT_EQ(tutorial.GetEvents().value, -1);
    game.GetGalaxy().GetGalaxySetup().tutorialType = -1;
    EXPECT_TRUE(NothingReported()) << AllReports();
}

// A script state that waits for one tutorial event kind (-1: done at its first update) and
// counts its updates.
class CountingTutorialState : public GalaxyTutorialState {
public:
    // The text identifier belongs to the base class, so it is assigned in the body; an initialiser
    // list can name only the class's own members and its bases.
    CountingTutorialState(const Char* text, int kind_, int* updates_) : kind(kind_), updates(updates_) { textId = text; }
    void Update(const GalaxyTutorial::Events& events) override {
        ++*updates;
        // The test for -1 must come first: it keeps the flags from being indexed with -1.
        if (kind == -1 || events.happened[kind]) isDone = true;
    }

private:
    int kind;
    // Not owned. The counter lives in the test, so it can still be read after the tutorial has
    // deleted this state, and it must outlive the state.
    int* updates;
};

// Walks a script of three states: the first waits for event 4, the second finishes at its first
// update, the third waits for event 5. A state is shown in one tick and first updated in a later
// one, and the window is closed before each show and once at the end, so the close count goes 1,
// 2, 3, 4.
TEST_F(GameTick, ATutorialGameAdvancesItsScriptOneStateAtATime) {
    RecordingTutorialWindow window;
    GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
    int updates[3] = {0, 0, 0};
    tutorial.AddState(std::make_unique<CountingTutorialState>(u"STEP_A", 4, &updates[0]));
    tutorial.AddState(std::make_unique<CountingTutorialState>(u"STEP_B", -1, &updates[1]));
    tutorial.AddState(std::make_unique<CountingTutorialState>(u"STEP_C", 5, &updates[2]));
    tutorial.GetState(0)->showOkButton = true;
    tutorial.GetState(0)->highlightArea = 3;
    // The start shows the first state without updating it.
    tutorial.Update();
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].textId, u"STEP_A");
    EXPECT_TRUE(window.shown[0].showOkButton);
    EXPECT_EQ(window.shown[0].highlightArea, 3);
    EXPECT_EQ(window.closeCount, 1);
    EXPECT_EQ(updates[0], 0);
    // An event raised before the game ran (while the scenario was built) is forgotten.
    tutorial.NotifyEvent(4, EntityDefName(), 0);
    // Without this the first tick would find event 4 raised and finish the first state at once.
    tutorial.ClearEvents();
    game.GetGalaxy().GetGalaxySetup().tutorialType = 0;
    game.DoSimulationUpdate();
    EXPECT_EQ(updates[0], 1);
    EXPECT_EQ(tutorial.GetCurrentStateIndex(), 0);
    // The awaited event: the state is done, the window closes and shows the next one, whose
    // own update waits for the next tick even though it finishes at once.
    tutorial.NotifyEvent(4, EntityDefName(), 0);
    game.DoSimulationUpdate();
    EXPECT_EQ(tutorial.GetCurrentStateIndex(), 1);
    EXPECT_EQ(window.shown.back().textId, u"STEP_B");
    EXPECT_EQ(window.closeCount, 2);
    EXPECT_EQ(updates[1], 0);
    game.DoSimulationUpdate();
    EXPECT_EQ(updates[1], 1);
    EXPECT_EQ(window.shown.back().textId, u"STEP_C");
    // The last state done: the script is over and later ticks touch nothing.
    tutorial.MarkHappened(5);
    game.DoSimulationUpdate();
    // The index equals the number of states once the script is over: one past the last, 2.
    EXPECT_EQ(tutorial.GetCurrentStateIndex(), 3);
    EXPECT_EQ(window.closeCount, 4);
    EXPECT_FALSE(window.isOpen);
    game.DoSimulationUpdate();
    EXPECT_EQ(updates[2], 1);
    EXPECT_EQ(window.shown.size(), 3u);
    // A reset deletes the script.
    tutorial.Reset();
    EXPECT_EQ(tutorial.GetStateCount(), 0);
    EXPECT_EQ(tutorial.GetCurrentStateIndex(), -1);
    game.GetGalaxy().GetGalaxySetup().tutorialType = -1;
    EXPECT_TRUE(NothingReported()) << AllReports();
}

// A script state that releases an entity at its first update, as the script's kill steps do
// when a killed entity hands its buffs back.
class ReleasingTutorialState : public GalaxyTutorialState {
public:
    explicit ReleasingTutorialState(Entity* entity_) : entity(entity_) { textId = u"STEP_RELEASE"; }
    // Marked done at the first update, so the release happens once. An entity that no longer has a
    // galaxy is left alone.
    void Update(const GalaxyTutorial::Events&) override {
        isDone = true;
        if (entity != nullptr && entity->GetGalaxy() != nullptr) entity->GetGalaxy()->ReleaseEntity(entity);
    }

private:
    // Borrowed: the galaxy creates and releases the entity, this state just points to it.
    Entity* entity;
};

TEST_F(GameTick, WhatATutorialStepReleasesIsGoneBeforeTheGalaxysUpdate) {
    headless.AddSampleDefinition("BuffA", "BuffArcStorm.entity");
    headless.LoadRegistry();
    Galaxy& galaxy = game.GetGalaxy();
    Entity* buff = galaxy.CreateEntity(EntityDefName(u"BuffA"));
    ASSERT_NE(buff, nullptr);
    galaxy.ProcessCreatedEntities();
    RecordingTutorialWindow window;
    GalaxyTutorial& tutorial = galaxy.GetTutorial();
    int waits = 0;
    tutorial.AddState(std::make_unique<ReleasingTutorialState>(buff));
    // Event 5 is not raised in this test, so the script stops on this state and the index stays at
    // 1.
    tutorial.AddState(std::make_unique<CountingTutorialState>(u"STEP_WAIT", 5, &waits));
    // Starting the script only shows the releasing state. The release itself then happens inside
    // the tick under test.
    tutorial.Update();
    galaxy.GetGalaxySetup().tutorialType = 0;
    reports.Clear();
    game.DoSimulationUpdate();
    // Index 1 proves that the releasing step ran. Without it an empty list of released entities
    // could also mean that nothing had been released.
    EXPECT_EQ(tutorial.GetCurrentStateIndex(), 1);
    EXPECT_TRUE(galaxy.GetReleasedEntities().IsEmpty());
    EXPECT_EQ(reports.CountAsserts(u"m_ReleasedEntities.Size() == 0"), 0);
    tutorial.Reset();
    galaxy.GetGalaxySetup().tutorialType = -1;
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GameTick, SwitchingZoomToCursorOnRaisesItsTutorialEvent) {
    // Ties the index to its key name, so a renumbered settings table fails here and not in the
    // checks below.
    ASSERT_EQ(std::u16string(Settings::GetKeyName(GalaxyTutorial::kSettingCameraZoomToCursor)), u"IsCameraZoomToCursor");
    GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
    const int index = GalaxyTutorial::kSettingCameraZoomToCursor;
    // Switched off first, so that switching it on is a real change whatever the value was before.
    g_Settings->SetBool(index, false);
    tutorial.ClearEvents();
    g_Settings->SetBool(index, true);
    EXPECT_TRUE(tutorial.GetEvents().happened[8]);
    tutorial.ClearEvents();
    g_Settings->SetBool(index, false);
    EXPECT_FALSE(tutorial.GetEvents().happened[8]);
    // Once the game is released the tutorial hears no more.
    game.ReleaseGame(false);
    // The same off-to-on change raised the event above, so a flag that stays clear shows that the
    // listener is gone.
    g_Settings->SetBool(index, true);
    EXPECT_FALSE(tutorial.GetEvents().happened[8]);
    // TearDown releases the game once more, so a running one is put back for it.
    game.CreateGame();
    ASSERT_TRUE(game.StartSimulation(7, GalaxySetup()));
}

}  // namespace
}  // namespace Zorv::Testing
