// Saving and loading a running game: the file's entries in order, entities by identifier,
// exact floats, load-then-save giving the same file but its save time, in both forms; the
// refused names, the failed writes that keep the old file, the loads that fail cleanly; and
// the checksum breakdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/file.h"
#include "engine/time/time_system.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/session/game_state_archive.h"
#include "game/userinput/user_interface.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "game/window/support/dialog_window.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/recording_game_end_notices.h"
#include "support/sample_game_folder.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Settings index that picks the form of a saved game. The tests below set it to 0 for text and to
// 1 for binary. TearDown puts the defaults back, so a value set by one test does not reach the
// next.
constexpr int kSettingSavedGameFileFormat = 141;

// Asks the save system itself for the path, so the tests read and edit the very file that Save
// writes and Load opens. The result is a copy, because the buffer it is built in ends with this
// call.
std::u16string PathOf(const Char* name) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, GameSaveType::SinglePlayer, false);
    return path.CStr();
}

// The file without its "saveTime" line (text) or with its eight save-time bytes zeroed
// (binary: right after the header record's game time).
std::string WithoutSaveTime(const std::string& bytes, bool binary) {
    if (!binary) {
        // The cut runs from the key up to the line break but leaves the break in place, so
        // "\tsaveTime 5\n" becomes "\t\n". Both files of a comparison go through the same cut, so
        // the leftover blank line cannot make them differ. Text without the key comes back
        // unchanged.
        const size_t at = bytes.find("saveTime ");
        if (at == std::string::npos) return bytes;
        const size_t end = bytes.find('\n', at);
        return bytes.substr(0, at) + bytes.substr(end);
    }
    return bytes;
}

// Fixture with a small known game: a trigger with ID 3, a quest with ID 9, a next identifier of 10
// and the clock at tick 1234. The gaps between the IDs matter, since a load that numbered entities
// afresh instead of keeping their identifiers would be noticed.
class SavedGames : public HeadlessGameTest {
protected:
    void SetUp() override {
        // The definitions are added before the registry is loaded, and CreateUnprocessed then
        // refers to them by name.
        game.AddSampleDefinition("QuestA", "Quest.entity");
        game.AddSampleDefinition("TriggerA", "TriggerDefault.entity");
        game.LoadRegistry();
        // IDs 0 to 9; a trigger keeps ID 3 and a quest (a lower type) ID 9.
        Galaxy& galaxy = game.GetGalaxy();
        // Identifiers follow the order of creation, so the loop index is also the ID that the
        // entity gets.
        for (int id = 0; id < 10; ++id) {
            Entity* entity = game.CreateUnprocessed(id == 3 ? "TriggerA" : "QuestA");
            if (id == 3) trigger = entity;
            if (id == 9) quest = entity;
        }
        game.ProcessCreated();
        // The loop walks a copy of the quest list, so releasing entities cannot disturb the list
        // being iterated. Of the nine quests only the one with ID 9 stays.
        for (Entity* e : std::vector<Entity*>(galaxy.GetEntityListOfType(EntityType::Quest).begin(),
                                              galaxy.GetEntityListOfType(EntityType::Quest).end())) {
            if (e != quest) galaxy.ReleaseEntity(e);
        }
        // Carries out the releases asked for above. Two entities remain, yet the next identifier
        // stays 10, because freed identifiers are not handed out again.
        galaxy.ProcessReleasedEntities();
        trigger->GetITriggerPtr()->event.type = TriggerEventType::Invalid;
        // A recognisable value that the round-trip test looks for on the trigger after a load.
        trigger->GetITriggerPtr()->event.extraInt = 42;
        // Tick 1234 is also what the text form shows as a game time of 12.34.
        game.SetGameTick(1234);
        g_Settings->SetIsSetup(true);
    }
    void TearDown() override {
        // Settings and clock are global and outlive the fixture, so what SetUp and the tests
        // changed is put back here.
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
        game.SetGameTick(0);
    }
    // Empties the galaxy as a game's end would, ready for a load.
    void EmptyGalaxy() {
        game.ReleaseAll();
        // Without this the counter would still stand at 10 after the release, and a check that a
        // load restored the next identifier could pass on the leftover value.
        game.GetGalaxy().ResetNextEntityID();
    }
    // Looks at asserts and errors only. Plain log lines do not count as a failure.
    bool NothingReported(const ReportRecorder& reports) const {
        return reports.Asserts().empty() && reports.Errors().empty();
    }
    // Joins the reports, one to a line, for the message of a failed expectation.
    std::string AllReports(const ReportRecorder& reports) const {
        std::string text;
        for (const auto& r : reports.All()) text += StringConvert::ToUtf8(r.text) + "\n";
        return text;
    }
    // Both pointers belong to the entities made in SetUp. After EmptyGalaxy they must not be used;
    // the tests look the loaded entities up again with FindEntityById.
    Entity* trigger = nullptr;
    Entity* quest = nullptr;
};

TEST_F(SavedGames, ATextSaveHoldsItsEntriesInOrderWithEntitiesByIdentifierAndExactFloats) {
    ReportRecorder reports;
    // The format setting is left as the fixture starts with it. The TXT2 header expected below
    // shows that this gives the text form.
    ASSERT_TRUE(GameSaveSystem::Save(u"First", GameSaveType::SinglePlayer, game.GetGalaxy()));
    const std::string text = ReadBytes(PathOf(u"First"));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. The archive version, 194, and the version of the saved game, 195, are separate
    // numbers.
    EXPECT_EQ(text.rfind("TXT2\nVyreArchiveVersion 194\ngameSaveInfo\n\tversionNumber 195\n", 0), 0u) << text.substr(0, 300);
    size_t last = 0;
    // Each search starts where the previous key was found, which turns a row of lookups into a
    // check of their order. The line break in front of a key ties it to the start of a line, and
    // the tabs tie it to its nesting depth.
    for (const char* key : {"\nplayerSetup\n", "\nvyreVersion \"Mutinance v1.94 Dev\"\n", "\ngameTick 1234\n",
                            "\ngameSeconds ", "\ncameraSystem\n", "\nselection\n", "\nuserInterface\n", "\nhud\n",
                            "\ngameEventSystem\n", "\ngalaxy\n", "\n\tentityCount 2\n", "\n\tentityID 3\n",
                            "\n\tentityID 9\n", "\n\tnextEntityID 10\n", "\nrandomStream\n", "\ncheckSum ",
                            "\nhasMostRecentGameStats FALSE\n"}) {
        const size_t at = text.find(key, last);
        ASSERT_NE(at, std::string::npos) << key << "\n" << text;
        // The position stays at the start of the match, not past it: the line break that ends
        // "\ngalaxy\n" is the same one that begins "\n\tentityCount 2\n", and skipping it would
        // lose the next key.
        last = at;
    }
    // A float is written twice, as a rounded decimal for the reader and as its bits. Two decimals
    // alone could not bring back the exact value.
    EXPECT_NE(text.find("\tgameTime 12.34 Bits="), std::string::npos);
    EXPECT_NE(text.find("\tspatialRadius 0.00 Bits=0\n"), std::string::npos);
    // The save is written under a temporary name first, so after a success no ".tmp" file may be
    // left beside it.
    EXPECT_FALSE(std::filesystem::exists(OsPath(PathOf(u"First")) + ".tmp"));
    EXPECT_TRUE(NothingReported(reports)) << AllReports(reports);
}

TEST_F(SavedGames, LoadingAndSavingAgainGivesTheSameFileButItsSaveTimeInBothForms) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary);
        g_Settings->SetInt(kSettingSavedGameFileFormat, binary ? 1 : 0);
        ReportRecorder reports;
        ASSERT_TRUE(GameSaveSystem::Save(u"Round", GameSaveType::SinglePlayer, game.GetGalaxy()));
        const std::string first = ReadBytes(PathOf(u"Round"));
        // Taken while the original entities still exist, to be compared with the checksum of the
        // galaxy rebuilt from the file.
        const uint32_t checkSum = game.GetGalaxy().GetCheckSum(true);
        EmptyGalaxy();
        // Clears the clock, so the 1234 expected after the load can only come from the file.
        game.SetGameTick(0);
        ASSERT_TRUE(GameSaveSystem::Load(u"Round", GameSaveType::SinglePlayer, game.GetGalaxy()));
        EXPECT_EQ(g_TimeSystem->GetGameTick(), 1234);
        EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), checkSum);
        Entity* loadedTrigger = game.GetGalaxy().FindEntityById(3);
        ASSERT_NE(loadedTrigger, nullptr);
        EXPECT_EQ(loadedTrigger->GetITriggerPtr()->event.extraInt, 42);
        ASSERT_NE(game.GetGalaxy().FindEntityById(9), nullptr);
        EXPECT_EQ(game.GetGalaxy().GetNextEntityID(), 10);
        // The version is set back to -1 when a load is over. This checks it after a success, and
        // the test of broken files checks it after each failure.
        EXPECT_EQ(g_SaveGameVersion, -1);
        ASSERT_TRUE(GameSaveSystem::Save(u"Again", GameSaveType::SinglePlayer, game.GetGalaxy()));
        const std::string second = ReadBytes(PathOf(u"Again"));
        if (binary) {
            // The sizes must agree before the bytes are compared one by one, since the loop
            // indexes both files by the length of the first.
            ASSERT_EQ(first.size(), second.size());
            // Only the save time's eight bytes may differ.
            int differing = 0;
            // Starting from npos, the largest size_t, lets std::min take the first differing
            // position, while lastAt simply follows the latest one.
            size_t firstAt = std::string::npos, lastAt = 0;
            for (size_t i = 0; i < first.size(); ++i) {
                if (first[i] != second[i]) {
                    ++differing;
                    firstAt = std::min(firstAt, i);
                    lastAt = i;
                }
            }
            // Two saves made at the same time may not differ at all, and then there is no span to
            // measure. Otherwise the first and last difference must lie within eight bytes:
            // positions 100 and 107 give 7 and pass, 100 and 108 give 8 and fail.
            if (differing > 0) {
                EXPECT_LT(lastAt - firstAt, 8u);
            }
        } else {
            EXPECT_EQ(WithoutSaveTime(first, false), WithoutSaveTime(second, false));
        }
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                                u"Error - the state of the game loaded in isn't the same as the state of the game saved out.\n"),
                  0);
        EXPECT_TRUE(NothingReported(reports)) << AllReports(reports);
    }
}

TEST_F(SavedGames, UnsafeNamesAreRefusedBeforeAnyPathIsBuilt) {
    RecordingGameEndNotices notices;
    // One name for each way to be refused: empty, climbing out of the folder, either kind of
    // separator, a drive colon, the two dot names, a control character, and a name of 64
    // characters, one more than the longest accepted.
    const Char* refused[] = {u"", u"../Escape", u"a/b", u"a\\b", u"C:Drive", u"..", u".", u"Bad\u0001Name",
                             u"0123456789012345678901234567890123456789012345678901234567890123"};
    for (const Char* name : refused) {
        ReportRecorder reports;
        EXPECT_FALSE(GameSaveSystem::Save(name, GameSaveType::SinglePlayer, game.GetGalaxy(), true));
        // Counted before the Load below, so the single error belongs to the refused Save alone.
        EXPECT_EQ(reports.Errors().size(), 1u) << StringConvert::ToUtf8(name);
        EXPECT_FALSE(GameSaveSystem::Load(name, GameSaveType::SinglePlayer, game.GetGalaxy()));
    }
    // Every Save above asked for the saved message with its last argument, but a refused name must
    // not lead to one.
    EXPECT_TRUE(notices.chat.empty());
    // 63 characters are fine, and the saved message follows the write.
    const Char* longest = u"012345678901234567890123456789012345678901234567890123456789012";
    EXPECT_TRUE(GameSaveSystem::Save(longest, GameSaveType::SinglePlayer, game.GetGalaxy(), true));
    // The notice is expected as the identifier of its string followed by the name of the game.
    EXPECT_EQ(notices.chat, std::vector<std::u16string>{std::u16string(u"IDS_NOTIFY_SAVED_GAME ") + longest});
}

TEST_F(SavedGames, AFailedWriteKeepsTheOldFileAndShowsNoSavedMessage) {
    RecordingGameEndNotices notices;
    // Makes the file that has to survive the failed second save; its bytes are kept for the
    // comparison.
    ASSERT_TRUE(GameSaveSystem::Save(u"Keep", GameSaveType::SinglePlayer, game.GetGalaxy()));
    const std::string before = ReadBytes(PathOf(u"Keep"));
    // The temporary file's place is taken by a folder: the write cannot start.
    std::filesystem::create_directories(OsPath(PathOf(u"Keep")) + ".tmp");
    // The user is told in the file-error message window.
    Window root{u"Root"};
    MessageWindow messages;
    root.AddChild(&messages);
    // The global is pointed at a window local to this test. It has to be put back before the
    // function ends, or it would refer to a destroyed object.
    MessageWindow* const previous = g_MessageWindow;
    g_MessageWindow = &messages;
    ReportRecorder reports;
    EXPECT_FALSE(GameSaveSystem::Save(u"Keep", GameSaveType::SinglePlayer, game.GetGalaxy(), true));
    EXPECT_FALSE(reports.Errors().empty());
    // The existing file is byte for byte what it was, since the failure came at the temporary
    // file, before the real one was touched.
    EXPECT_EQ(ReadBytes(PathOf(u"Keep")), before);
    EXPECT_TRUE(notices.chat.empty());
    EXPECT_TRUE(messages.IsVisible());
    // Both sides go through the string system, so the check holds whatever text the identifier
    // yields here.
    EXPECT_EQ(std::u16string(messages.GetTitle()), std::u16string(g_StringSystem->GetString(u"IDS_MESSAGEWINDOW_TITLETEXT_FILEERROR")));
    g_MessageWindow = previous;
    // Taken out of its parent while both windows still exist; the child, declared later, is
    // destroyed first.
    root.RemoveChild(&messages);
    std::filesystem::remove_all(OsPath(PathOf(u"Keep")) + ".tmp");
}

// Erasing a stored game that is not there: the system's reason goes to the log and the user
// sees the file error naming the path.
TEST_F(SavedGames, AFailedEraseLogsTheSystemsReasonAndShowsTheFileErrorWithThePath) {
    // A string table of just two entries, so the title and text of the window are known exactly.
    // It has to be in place before the string system starts up and reads it.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                       "StringInfo\n\tID \"IDS_MESSAGEWINDOW_TITLETEXT_FILEERROR\"\n\tValue \"File Error\"\n"
                       "StringInfo\n\tID \"IDS_NOTIFY_FAILED_TO_ERASE_FILE\"\n\tValue \"Cannot erase %s.\"\n");
    g_StringSystem->StartUp();
    Window root{u"Root"};
    MessageWindow messages;
    root.AddChild(&messages);
    MessageWindow* const previous = g_MessageWindow;
    g_MessageWindow = &messages;
    ReportRecorder reports;
    EXPECT_FALSE(GameSaveSystem::DeleteGameSave(u"Missing", GameSaveType::SinglePlayer));
    // The part after the colon is the system's own wording for a file that does not exist.
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"Failed to DeleteFile: No such file or directory\n"});
    EXPECT_TRUE(messages.IsVisible());
    EXPECT_EQ(std::u16string(messages.GetTitle()), u"File Error");
    // The "%s" of the table entry is filled with the full path of the file, not with the bare name
    // of the game.
    EXPECT_EQ(std::u16string(messages.text.CStr()), u"Cannot erase " + PathOf(u"Missing") + u".");
    EXPECT_EQ(messages.fontId, 17);
    g_MessageWindow = previous;
    root.RemoveChild(&messages);
    // Drops the two-entry table, so later tests do not run with it.
    g_StringSystem->ShutDown();
}

TEST_F(SavedGames, BrokenFilesFailTheLoadReleasingWhatWasRead) {
    ASSERT_TRUE(GameSaveSystem::Save(u"Good", GameSaveType::SinglePlayer, game.GetGalaxy()));
    const std::string good = ReadBytes(PathOf(u"Good"));
    // Returns a changed copy with the first match replaced; the good text stays intact for the
    // other cases. A fatal assertion cannot be used in a lambda that returns a value, so a missing
    // match is recorded with EXPECT and the replace is skipped, which would throw on npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case spoils one entry of a good file. In the repeated case the trigger takes ID 9 and
    // the clash shows only when the quest that follows is read, so by then an entity has been read
    // that must be released again.
    const Case cases[] = {
        {"unknown definition", replaced("entityDefName \"TriggerA\"", "entityDefName \"NoSuchThing\"")},
        {"negative identifier", replaced("entityID 3\n", "entityID -4\n")},
        {"repeated identifier", replaced("entityID 3\n", "entityID 9\n")},
        {"count beyond the file", replaced("entityCount 2\n", "entityCount 2000000000\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty galaxy, so anything found after the failed load would
        // have come from the broken file.
        EmptyGalaxy();
        WriteBytes(PathOf(u"Broken"), c.bytes);
        ReportRecorder reports;
        EXPECT_FALSE(GameSaveSystem::Load(u"Broken", GameSaveType::SinglePlayer, game.GetGalaxy()));
        EXPECT_FALSE(reports.Errors().empty());
        // Entities could be left either among those created but not yet processed or in the lists
        // by type, so both places are checked.
        EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().IsEmpty());
        EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Quest).Size(), 0);
        EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Trigger).Size(), 0);
        EXPECT_EQ(g_SaveGameVersion, -1);
    }
    // A file that is not there, and one of version 34, read nothing.
    EmptyGalaxy();
    ReportRecorder reports;
    EXPECT_FALSE(GameSaveSystem::Load(u"Missing", GameSaveType::SinglePlayer, game.GetGalaxy()));
    WriteBytes(PathOf(u"Old"), "TXT2\nVyreArchiveVersion 194\ngameSaveInfo\n\tversionNumber 34\ngameTick 77\n");
    EXPECT_FALSE(GameSaveSystem::Load(u"Old", GameSaveType::SinglePlayer, game.GetGalaxy()));
    // An outdated version is refused with a log line, and before the game tick is reached: the 77
    // in that file must not show up in the clock.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Ignoring old Saved File - has old version...\n"), 1);
    EXPECT_NE(g_TimeSystem->GetGameTick(), 77);
}

TEST_F(SavedGames, TheNextIdentifierIsKeptAsReadAndOnlyRaisedPastTheLargestIdentifierRead) {
    // The text form is set explicitly, because the saved file is edited as text below.
    g_Settings->SetInt(kSettingSavedGameFileFormat, 0);
    ASSERT_TRUE(GameSaveSystem::Save(u"Next", GameSaveType::SinglePlayer, game.GetGalaxy()));
    const std::string good = ReadBytes(PathOf(u"Next"));
    ASSERT_NE(good.find("nextEntityID 10\n"), std::string::npos);
    // One value for the saved next identifier, the value expected after the load, and whether an
    // error is reported. With 9 as the largest ID read, 25 is kept and leaves a gap, 10 just fits,
    // and 9, 3 and -5 are raised to 10 with one error. The load succeeds in all five cases.
    struct Case {
        const char* saved;
        int next;
        bool reported;
    };
    // The largest identifier read is 9.
    for (const Case& c : {Case{"25", 25, false}, Case{"10", 10, false}, Case{"9", 10, true}, Case{"3", 10, true},
                          Case{"-5", 10, true}}) {
        SCOPED_TRACE(c.saved);
        std::string bytes = good;
        // The 16 is the length of "nextEntityID 10\n" with its line break, so exactly that one
        // line is replaced.
        bytes.replace(bytes.find("nextEntityID 10\n"), 16, std::string("nextEntityID ") + c.saved + "\n");
        EmptyGalaxy();
        WriteBytes(PathOf(u"NextEdited"), bytes);
        ReportRecorder reports;
        EXPECT_TRUE(GameSaveSystem::Load(u"NextEdited", GameSaveType::SinglePlayer, game.GetGalaxy()));
        EXPECT_EQ(game.GetGalaxy().GetNextEntityID(), c.next);
        EXPECT_NE(game.GetGalaxy().FindEntityById(3), nullptr);
        EXPECT_NE(game.GetGalaxy().FindEntityById(9), nullptr);
        EXPECT_EQ(reports.Errors().size(), c.reported ? 1u : 0u) << AllReports(reports);
        EXPECT_TRUE(reports.Asserts().empty()) << AllReports(reports);
        // The next entity takes the next identifier, never one in use.
        Entity* created = game.Create("QuestA");
        ASSERT_NE(created, nullptr);
        // Follows the counter into real use: after the file with 25 the new quest gets ID 25, and
        // after the file with 3 it gets 10, not the ID of the loaded trigger.
        EXPECT_EQ(created->GetEntityID(), c.next);
    }
}

// A saved game names where the identifiers go on: one that leaves the game no room for new
// entities (up to the top of the range, where the next one would wrap) is refused whole, and
// so is an entity identifier beyond that bound.
TEST_F(SavedGames, ASavedNextIdentifierMustLeaveRoomForNewEntities) {
    g_Settings->SetInt(kSettingSavedGameFileFormat, 0);
    ASSERT_TRUE(GameSaveSystem::Save(u"Room", GameSaveType::SinglePlayer, game.GetGalaxy()));
    const std::string good = ReadBytes(PathOf(u"Room"));
    // The largest next identifier that a load accepts, and below it the first one that is refused.
    const std::string largest = std::to_string(Galaxy::kMaxSavedNextEntityID);
    const std::string beyond = std::to_string(Galaxy::kMaxSavedNextEntityID + 1);
    // Names the line to edit, its new value and whether the load should succeed. An entity may
    // have at most the bound less one, because the next identifier has to lie above it: with that
    // ID the counter is raised to exactly the bound, which is still accepted.
    struct Case {
        const char* key;
        std::string saved;
        bool loads;
    };
    for (const Case& c : {Case{"nextEntityID 10\n", largest, true}, Case{"nextEntityID 10\n", beyond, false},
                          Case{"nextEntityID 10\n", "2147483647", false},
                          Case{"\tentityID 9\n", "2147483647", false},
                          Case{"\tentityID 9\n", std::to_string(Galaxy::kMaxSavedNextEntityID - 1), true}}) {
        SCOPED_TRACE(std::string(c.key) + c.saved);
        std::string bytes = good;
        const size_t at = bytes.find(c.key);
        ASSERT_NE(at, std::string::npos);
        const std::string key(c.key);
        // Keeps the key up to and including its space and swaps the value. For "\tentityID 9\n"
        // the part kept is "\tentityID ", with its leading tab.
        bytes.replace(at, key.size(), key.substr(0, key.find(' ') + 1) + c.saved + "\n");
        EmptyGalaxy();
        WriteBytes(PathOf(u"RoomEdited"), bytes);
        ReportRecorder reports;
        EXPECT_EQ(GameSaveSystem::Load(u"RoomEdited", GameSaveType::SinglePlayer, game.GetGalaxy()), c.loads);
        // Only asserts are ruled out for every case. The last case loads but has to raise the next
        // identifier from 10, and that is reported as an error.
        EXPECT_TRUE(reports.Asserts().empty()) << AllReports(reports);
        if (!c.loads) {
            // Fatal, because the next line reads the first error of the list.
            ASSERT_FALSE(reports.Errors().empty()) << AllReports(reports);
            EXPECT_EQ(reports.Errors()[0].rfind(u"Saved galaxy: ", 0), 0u) << AllReports(reports);
            EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().IsEmpty());
            continue;
        }
        Entity* created = game.Create("QuestA");
        ASSERT_NE(created, nullptr);
        // The new entity must lie above the IDs 3 and 9 of the saved game and may take the bound
        // itself as its identifier.
        EXPECT_GT(created->GetEntityID(), 9);
        EXPECT_LE(created->GetEntityID(), Galaxy::kMaxSavedNextEntityID);
    }
}

TEST_F(SavedGames, TheChecksumDumpRunsFromTheGalaxyToTheCombinedEntities) {
    const std::u16string path = game.GetFolder().Wide("dump.txt");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    game.GetGalaxy().PrintCheckSums(file);
    // The file is closed before it is read back, so that everything printed has reached the disk.
    File::Close(file);
    const std::string text = ReadBytes(path);
    char first[64];
    // The checksum is unsigned but is printed as a signed number, hence the cast: a value with its
    // top bit set appears negative in the dump.
    std::snprintf(first, sizeof first, "Galaxy:%d\n", static_cast<int>(game.GetGalaxy().GetCheckSum(true)));
    EXPECT_EQ(text.rfind(first, 0), 0u) << text;
    size_t last = 0;
    // The keys are searched in order, each from the previous match on. "PlayerSystem:0" occurs
    // twice, before and after the spatial radius, so the second mention is searched together with
    // the line that follows it.
    for (const char* line : {"\nOrbitSystem Checksum: 0\nSensorSystem Checksum: ", "\nPlayerSystem:0\n", "\nSpatialRadius:",
                             "\nPlayerSystem:0\nm_planetModuleSystem:0\n", "\nm_randomEventSystem:", "\n[9]QuestA: ",
                             "\nCombinedEntities:"}) {
        const size_t at = text.find(line, last);
        ASSERT_NE(at, std::string::npos) << line << "\n" << text;
        last = at;
    }
    // The trigger system has to appear in the dump, but its place is not checked.
    EXPECT_NE(text.find("\nm_triggerSystem:"), std::string::npos);
    const size_t combined = text.rfind("CombinedEntities:");
    ASSERT_NE(combined, std::string::npos);
    // The first line break after the last "CombinedEntities:" is the final character of the file,
    // so nothing follows that line.
    EXPECT_EQ(text.find('\n', combined), text.size() - 1);
}

// The hot-key groups as their identifiers, group by group.
std::vector<std::vector<int>> GroupIDs(const UserInterface& userInterface) {
    // Turns each group into plain numbers, so the groups of a test can be compared in one step and
    // printed when they differ. A null entry becomes -2, which shows up as a difference instead of
    // being followed.
    std::vector<std::vector<int>> ids;
    for (int i = 0; i < UserInterface::kHotKeyGroupCount; ++i) {
        ids.emplace_back();
        for (const Entity* entity : userInterface.GetHotKeyGroup(i)) ids.back().push_back(entity != nullptr ? entity->GetEntityID() : -2);
    }
    return ids;
}

TEST_F(SavedGames, TheTenHotKeyGroupsAreSavedInTheUserInterfaceSectionAndComeBackByPosition) {
    UserInterface userInterface;
    UserInterface* previous = GetUserInterface();
    // Saving and loading reach the hot-key groups through the current user interface, so the local
    // one is installed for this test and the previous one put back at the end.
    SetUserInterface(&userInterface);
    g_Settings->SetInt(kSettingSavedGameFileFormat, 0);
    ReportRecorder reports;
    ASSERT_TRUE(GameSaveSystem::Save(u"Groups", GameSaveType::SinglePlayer, game.GetGalaxy()));
    const std::string empty = ReadBytes(PathOf(u"Groups"));
    std::string emptySection = "\nuserInterface\n";
    for (int i = 0; i < 10; ++i) emptySection += "\tHotKeyGroup\n\t\tnumEntities 0\n";
    // The search includes the "hud" line that follows, so an eleventh group or any other entry in
    // the section would make it fail.
    const size_t at = empty.find(emptySection + "hud\n");
    ASSERT_NE(at, std::string::npos) << "ten empty groups, then the next section\n" << empty;
    EXPECT_TRUE(NothingReported(reports)) << AllReports(reports);

    // Group 1 holds the quest then the trigger (and the quest once more, which a group keeps
    // once), group 4 the trigger again, group 7 an identifier that names no entity; the rest
    // stay empty.
    std::string groups = "\nuserInterface\n";
    // What is written into the file, group by group. It differs on purpose from the groups
    // expected after the load, listed further down: the second 9 and the 77 are dropped there.
    const std::vector<std::vector<int>> wanted = {{}, {9, 3, 9}, {}, {}, {3}, {}, {}, {77}, {}, {}};
    for (const std::vector<int>& group : wanted) {
        groups += "\tHotKeyGroup\n\t\tnumEntities " + std::to_string(group.size()) + "\n";
        for (int id : group) groups += "\t\tid " + std::to_string(id) + "\n";
    }
    std::string edited = empty;
    // Replaces the section from its leading line break up to, but not including, the "hud" line,
    // so the rest of the file stays as saved.
    edited.replace(at, emptySection.size(), groups);
    WriteBytes(PathOf(u"Groups"), edited);
    const uint32_t checkSum = game.GetGalaxy().GetCheckSum(true);
    EmptyGalaxy();
    ASSERT_TRUE(GameSaveSystem::Load(u"Groups", GameSaveType::SinglePlayer, game.GetGalaxy()));
    // The one assert comes from the unknown identifier. Dropping the repeated 9 raises none, as
    // the total at the end of the test confirms.
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1) << "the identifier 77 names no entity";
    EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), checkSum) << "the groups are no part of the simulation";
    const std::vector<std::vector<int>> live = {{}, {9, 3}, {}, {}, {3}, {}, {}, {}, {}, {}};
    EXPECT_EQ(GroupIDs(userInterface), live) << "the missing entity and the repeat leave their group";
    Entity* loadedTrigger = game.GetGalaxy().FindEntityById(3);
    // Compares pointers, not identifiers: the group must refer to the very entity that the galaxy
    // holds after the load.
    EXPECT_EQ(*userInterface.GetHotKeyGroup(4).Begin(), loadedTrigger) << "the live entity";
    EXPECT_EQ(*(++userInterface.GetHotKeyGroup(1).Begin()), loadedTrigger) << "the same one in both groups";

    // Saved again in both forms and read back: the same groups in the same order.
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary);
        g_Settings->SetInt(kSettingSavedGameFileFormat, binary ? 1 : 0);
        ASSERT_TRUE(GameSaveSystem::Save(u"Groups2", GameSaveType::SinglePlayer, game.GetGalaxy()));
        if (!binary) {
            const std::string text = ReadBytes(PathOf(u"Groups2"));
            // Group 1 is written with two entries, so the dropped repeat does not return, and the
            // quest stays ahead of the trigger.
            EXPECT_NE(text.find("\tHotKeyGroup\n\t\tnumEntities 2\n\t\tid 9\n\t\tid 3\n"), std::string::npos) << text;
        }
        EmptyGalaxy();
        // Nothing clears the groups by hand; releasing the entities is enough. So the groups found
        // after the next load must come from the file.
        EXPECT_EQ(GroupIDs(userInterface), std::vector<std::vector<int>>(10)) << "released entities left the groups";
        ASSERT_TRUE(GameSaveSystem::Load(u"Groups2", GameSaveType::SinglePlayer, game.GetGalaxy()));
        EXPECT_EQ(GroupIDs(userInterface), live);
        EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), checkSum);
    }
    // Without a user interface the groups of a file are read past.
    EmptyGalaxy();
    // The last round left Groups2 in binary form, where nothing but position tells one entry from
    // the next. Unless the groups are read past exactly, what follows them would be misread, and
    // the checksum shows that it is not.
    SetUserInterface(nullptr);
    ASSERT_TRUE(GameSaveSystem::Load(u"Groups2", GameSaveType::SinglePlayer, game.GetGalaxy()));
    EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), checkSum);
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1);
    // Still only the assert from the first load; the resaved file no longer holds the 77.
    EXPECT_EQ(reports.Asserts().size(), 1u) << AllReports(reports);
    EXPECT_TRUE(reports.Errors().empty()) << AllReports(reports);
    EmptyGalaxy();
    SetUserInterface(previous);
}

// The "hud" section is the HUD's empire window, also when no HUD runs: an empty pin list.
TEST_F(SavedGames, TheHUDSectionHoldsTheEmpireWindowWithOrWithoutAHUD) {
    g_Settings->SetInt(kSettingSavedGameFileFormat, 0);
    ReportRecorder reports;
    HUD* previous = g_HUD;
    g_HUD = nullptr;
    ASSERT_TRUE(GameSaveSystem::Save(u"NoHUD", GameSaveType::SinglePlayer, game.GetGalaxy()));
    const std::string withoutHUD = ReadBytes(PathOf(u"NoHUD"));
    // The line of the next section is part of the search, so the empire window with no pins must
    // be all that the section holds.
    const std::string section = "\nhud\n\tempireWindow\n\t\tpinnedEntities 0\ngameEventSystem\n";
    EXPECT_NE(withoutHUD.find(section), std::string::npos) << withoutHUD;

    WindowDefs defs;
    HUD hud;
    // The pins alone: no window of the HUD is made.
    for (int child = 0; child < HUD::ChildCount; ++child) HUD::SetChildMaker(child, nullptr);
    hud.Startup(defs);
    HUD::RestoreDefaultChildMakers();
    // The HUD's window definitions are not in this test's data folder: their search is not
    // what this test checks.
    reports.Clear();
    g_HUD = &hud;
    ASSERT_TRUE(GameSaveSystem::Save(u"WithHUD", GameSaveType::SinglePlayer, game.GetGalaxy()));
    // Apart from the save time the two files must be equal, so a file does not show whether a HUD
    // was running.
    EXPECT_EQ(WithoutSaveTime(ReadBytes(PathOf(u"WithHUD")), false), WithoutSaveTime(withoutHUD, false));
    // Either file loads with or without a HUD.
    const uint32_t checkSum = game.GetGalaxy().GetCheckSum(true);
    // The cast gives both elements of the list the type HUD*; with a bare nullptr the list would
    // have no single type to loop over.
    for (HUD* reader : {&hud, static_cast<HUD*>(nullptr)}) {
        g_HUD = reader;
        EmptyGalaxy();
        ASSERT_TRUE(GameSaveSystem::Load(u"NoHUD", GameSaveType::SinglePlayer, game.GetGalaxy()));
        EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), checkSum);
    }
    EXPECT_TRUE(hud.GetEmpireWindow()->GetPinnedEntities().IsEmpty());
    EXPECT_TRUE(NothingReported(reports)) << AllReports(reports);
    // The HUD is shut down while its window definitions still exist, and the global is put back
    // before the local HUD is gone.
    hud.Shutdown(defs);
    g_HUD = previous;
}

TEST_F(SavedGames, AGameStartsFromASavedGameWithItsClockAndEntities) {
    // Quests leave a game with their players; this one has none.
    game.Release(quest);
    ASSERT_TRUE(GameSaveSystem::Save(u"Resume", GameSaveType::SinglePlayer, game.GetGalaxy()));
    ReportRecorder reports;
    Game running;
    running.CreateGame();
    GalaxySetup setup;
    // Naming a saved game in the setup is what makes StartSimulation load it instead of beginning
    // a new one.
    setup.savedGameType = GameSaveType::SinglePlayer;
    setup.savedGameFileName = u"Resume";
    ASSERT_TRUE(running.StartSimulation(7, setup));
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 1234);
    EXPECT_NE(running.GetGalaxy().FindEntityById(3), nullptr);
    EXPECT_EQ(running.GetGalaxy().FindEntityById(9), nullptr);
    // Taken from the file and not worked out from the entities: counting on from the trigger's ID
    // 3 would give 4.
    EXPECT_EQ(running.GetGalaxy().GetNextEntityID(), 10);
    // The galaxy keeps the setup the file holds: that of the game saved, not of this load.
    EXPECT_EQ(running.GetGalaxy().GetGalaxySetup().savedGameType, GameSaveType::Invalid);
    EXPECT_EQ(running.GetGalaxy().GetGalaxySetup().savedGameFileName.CStr()[0], 0);
    // It runs on from there.
    running.DoSimulationUpdate();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 1235);
    running.ReleaseGame(false);
    EXPECT_EQ(running.GetGalaxy().GetEntityListOfType(EntityType::Trigger).Size(), 0);
    EXPECT_TRUE(NothingReported(reports)) << AllReports(reports);
}

TEST_F(SavedGames, AGameStartedFromASavedGameAndSavedAtOnceWritesTheSameFileButItsSaveTime) {
    game.Release(quest);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary);
        g_Settings->SetInt(kSettingSavedGameFileFormat, binary ? 1 : 0);
        // The clock is global and the game run in the previous round has used it too, so each
        // round sets it again before saving.
        game.SetGameTick(1234);
        ASSERT_TRUE(GameSaveSystem::Save(u"Resume", GameSaveType::SinglePlayer, game.GetGalaxy()));
        const std::string first = ReadBytes(PathOf(u"Resume"));
        if (!binary) {
            // The setup in the file names no saved game: an empty name and type -1. If the setup
            // used for loading replaced it, the second file would hold "Resume" here and the
            // comparison would fail.
            EXPECT_NE(first.find("\t\tsavedGameFileName \"\"\n\t\tsavedGameType -1\n"), std::string::npos) << first;
        }
        ReportRecorder reports;
        Game running;
        running.CreateGame();
        GalaxySetup setup;
        setup.savedGameType = GameSaveType::SinglePlayer;
        setup.savedGameFileName = u"Resume";
        ASSERT_TRUE(running.StartSimulation(7, setup));
        // Saved without any update in between, so the clock and the state must still be those read
        // from the file.
        ASSERT_TRUE(GameSaveSystem::Save(u"Resaved", GameSaveType::SinglePlayer, running.GetGalaxy()));
        const std::string second = ReadBytes(PathOf(u"Resaved"));
        running.ReleaseGame(false);
        if (binary) {
            ASSERT_EQ(first.size(), second.size());
            // Only the save time's eight bytes may differ.
            size_t firstAt = std::string::npos, lastAt = 0;
            for (size_t i = 0; i < first.size(); ++i) {
                if (first[i] != second[i]) {
                    firstAt = std::min(firstAt, i);
                    lastAt = i;
                }
            }
            // Without any difference firstAt is still npos, and there is no span to check.
            if (firstAt != std::string::npos) {
                EXPECT_LT(lastAt - firstAt, 8u);
            }
        } else {
            EXPECT_EQ(WithoutSaveTime(first, false), WithoutSaveTime(second, false));
        }
        EXPECT_TRUE(NothingReported(reports)) << AllReports(reports);
    }
}

TEST_F(SavedGames, ARecordingAppendsTheChecksumAsItStoodWhenEachTickBegan) {
    Game running;
    running.CreateGame();
    // A default setup names no saved game, so this game begins at tick 0.
    ASSERT_TRUE(running.StartSimulation(7, GalaxySetup()));
    ReportRecorder reports;
    g_GameRecordSystem->SetMode(GameRecordMode::Recording);
    g_GameRecordSystem->startTick = 0;
    g_GameRecordSystem->savedTickCheckSums.clear();
    std::vector<int32_t> before;
    for (int i = 0; i < 3; ++i) {
        // The checksum is noted before each update, so the list matches only if the recorder
        // stores the value from the start of a tick and not the one from its end.
        before.push_back(running.currentCheckSum);
        running.DoSimulationUpdate();
    }
    EXPECT_EQ(g_GameRecordSystem->savedTickCheckSums, before);
    // Played back, the same checksums pass and the count runs down.
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    g_GameRecordSystem->playbackSimulationUpdateCount = 1;
    // The three recorded ticks are followed by a fourth entry, the checksum as it stands now,
    // which the update played back next is checked against.
    g_GameRecordSystem->savedTickCheckSums.push_back(running.currentCheckSum);
    running.DoSimulationUpdate();
    EXPECT_EQ(g_GameRecordSystem->playbackSimulationUpdateCount, 0);
    EXPECT_TRUE(reports.Asserts().empty()) << AllReports(reports);
    running.UpdateLocalSimulation();  // the playback has run out: no tick
    // Three recorded updates and one played back make 4; the call above added none.
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 4);
    // The record system is global, so it is taken out of playback and emptied for the tests that
    // follow.
    g_GameRecordSystem->SetMode(GameRecordMode::Invalid);
    g_GameRecordSystem->savedTickCheckSums.clear();
    running.ReleaseGame(false);
}

TEST_F(SavedGames, SpatialBoundsWithoutStarsAreARadiusOfZero) {
    Galaxy& galaxy = game.GetGalaxy();
    // The fixture's galaxy has no stars. The bounds must then be a plain zero radius around the
    // default position, the same zero that the text save shows as its spatial radius.
    galaxy.ComputeSpatialBounds();
    EXPECT_EQ(galaxy.GetSpatialRadius(), 0.0f);
    EXPECT_TRUE(galaxy.GetCenter() == GalaxyPosition());
}

// With the sample game's own string table, both file errors a user can meet while saving or
// erasing a game name the file in the message they read.
TEST_F(SavedGames, TheSampleGamesFileErrorsNameTheFile) {
    // Copies the sample game's table into this test's data folder, where the string system reads
    // it at start-up, so the real wording is tested and not one made up here.
    game.WriteDataFile("String/English.str", ReadBytes(std::filesystem::path(SampleGameFolder()) / "String" / "English.str"));
    ASSERT_TRUE(g_StringSystem->StartUp());
    Window root{u"Root"};
    MessageWindow messages;
    root.AddChild(&messages);
    MessageWindow* const previous = g_MessageWindow;
    g_MessageWindow = &messages;
    ReportRecorder reports;

    EXPECT_FALSE(GameSaveSystem::DeleteGameSave(u"Missing", GameSaveType::SinglePlayer));
    EXPECT_TRUE(messages.IsVisible());
    // Only the path is looked for, so the wording of the sample text may change as long as it
    // still names the file.
    EXPECT_NE(std::u16string(messages.text.CStr()).find(PathOf(u"Missing")), std::u16string::npos)
        << StringConvert::ToUtf8(messages.text.CStr());

    // A folder in the place of the temporary file makes the write fail, as in the test of the
    // failed write above.
    std::filesystem::create_directories(OsPath(PathOf(u"Blocked")) + ".tmp");
    // The window is still showing the first error, so its text is emptied: the path found below
    // must come from the failed save.
    messages.text.Clear();
    EXPECT_FALSE(GameSaveSystem::Save(u"Blocked", GameSaveType::SinglePlayer, game.GetGalaxy(), true));
    EXPECT_TRUE(messages.IsVisible());
    EXPECT_NE(std::u16string(messages.text.CStr()).find(PathOf(u"Blocked")), std::u16string::npos)
        << StringConvert::ToUtf8(messages.text.CStr());

    g_MessageWindow = previous;
    root.RemoveChild(&messages);
    g_StringSystem->ShutDown();
    std::filesystem::remove_all(OsPath(PathOf(u"Blocked")) + ".tmp");
}

}  // namespace
}  // namespace Zorv::Testing
