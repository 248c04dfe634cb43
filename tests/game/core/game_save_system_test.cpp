// The kinds of saved file, their paths, and the header read of the browsers: its versions,
// its required content list, and the saved-game version it publishes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "game/core/game_save_system.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

TEST(GameSaveType, RecordingsCloudTypesAndTheirLocalTypes) {
    // The loop includes Invalid and Count, the values just outside the real types. Both count as
    // neither recorded nor cloud and still get the ordinary save extension instead of a null text.
    for (int type = GameSaveType::Invalid; type <= GameSaveType::Count; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(GameSaveType::IsRecorded(type), type >= 4 && type <= 7);
        EXPECT_EQ(GameSaveType::IsCloud(type), type == 8 || type == 9);
        EXPECT_EQ(std::u16string(GameSaveType::GetExtension(type)),
                  type >= 4 && type <= 7 ? u".recordvyx" : u".savevyx");
    }
    EXPECT_EQ(GameSaveType::GetNonCloudType(GameSaveType::CloudSinglePlayer), GameSaveType::SinglePlayer);
    EXPECT_EQ(GameSaveType::GetNonCloudType(GameSaveType::CloudMultiPlayer), GameSaveType::MultiPlayer);
    ReportRecorder reports;
    // A type that is not a cloud type breaks the precondition: the call reports it once and
    // returns Invalid, not the type it was given.
    EXPECT_EQ(GameSaveType::GetNonCloudType(GameSaveType::MultiPlayer), GameSaveType::Invalid);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"IsCloud(e)"}));
}

// A path of the program (either separator) as this system writes it.
std::string Native(const Char* path) {
    // Replacing single bytes is correct in UTF-8, because no byte of a multi-byte character has
    // the value of a backslash.
    std::string text = StringConvert::ToUtf8(path);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

// The user folders below a temporary documents folder.
class SaveFolderTest : public testing::Test {
protected:
    SaveFolderTest() {
        // The old value is copied, since the pointer from getenv may no longer hold after setenv.
        // The flag tells a variable that was unset from one that was empty, so that the destructor
        // can restore either state.
        if (const char* old = std::getenv("REMAKER_DOCUMENTS_DIR")) savedDocuments = old, hadDocuments = true;
        ::setenv("REMAKER_DOCUMENTS_DIR", root.Path().c_str(), 1);
    }
    // The environment and the published version belong to the whole process, so both are put back
    // for the tests that follow.
    ~SaveFolderTest() override {
        if (hadDocuments) ::setenv("REMAKER_DOCUMENTS_DIR", savedDocuments.c_str(), 1);
        else ::unsetenv("REMAKER_DOCUMENTS_DIR");
        g_SaveGameVersion = -1;
    }
    // Returns an empty text for a type that has no folder.
    static std::string Folder(int type) {
        FixedString<260> folder;
        GameSaveType::GetDirectory(folder.GetBuffer(), type);
        return Native(folder.CStr());
    }
    static std::string FullName(const Char* name, int type, bool forWriting) {
        FixedString<260> path;
        GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, forWriting);
        return Native(path.CStr());
    }
    void Write(int type, const std::string& fileName, const std::string& bytes) {
        // An ofstream creates no folders, so this relies on the folder being there once Folder has
        // asked for it. The stream is a temporary and closes at the end of the statement, so a
        // reader afterwards finds all the bytes.
        std::ofstream(std::filesystem::path(Folder(type)) / fileName, std::ios::binary) << bytes;
    }

    // Members are constructed before the constructor's body runs and destroyed after the
    // destructor's body, so the folder exists for as long as the environment variable names it.
    Testing::TempFolder root;
    std::string savedDocuments;
    bool hadDocuments = false;
};

TEST_F(SaveFolderTest, EachTypeHasItsOwnFolderOfTheUserTree) {
    // Indexed by type, so the order has to follow GameSaveType; the last two are the folders of
    // the cloud types 8 and 9.
    const char* const folders[] = {"Save-SinglePlayer",      "Save-MultiPlayer",        "AutoSave-SinglePlayer",
                                   "AutoSave-MultiPlayer",   "Record-SinglePlayer",     "Record-MultiPlayer",
                                   "AutoRecord-SinglePlayer", "AutoRecord-MultiPlayer", "SteamSinglePlayer",
                                   "SteamMultiPlayer"};
    for (int type = 0; type < GameSaveType::Count; ++type) {
        const std::filesystem::path folder = Folder(type);
        EXPECT_EQ(folder.filename(), folders[type]);
        EXPECT_EQ(folder.parent_path(), root.Path() / "My Games" / "Zorvanth" / "Vyre Mutinance");
    }
    ReportRecorder reports;
    // Both values outside the range give an empty path and one report each, which makes the two
    // counted below.
    EXPECT_EQ(Folder(GameSaveType::Count), "");
    EXPECT_EQ(Folder(GameSaveType::Invalid), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST_F(SaveFolderTest, FullNamesJoinFolderNameAndExtensionAndRefuseFolderParts) {
    // Paths are compared part by part, so a doubled separator in the program's text would not
    // matter here.
    EXPECT_EQ(std::filesystem::path(FullName(u"Match", GameSaveType::SinglePlayer, false)),
              std::filesystem::path(Folder(0)) / "Match.savevyx");
    EXPECT_EQ(std::filesystem::path(FullName(u"Film", GameSaveType::AutoRecordMultiPlayer, true)),
              std::filesystem::path(Folder(7)) / "Film.recordvyx");

    struct Refused {
        const Char* name;
        int type;
        std::vector<std::u16string> reports;
    };
    // The first five names are refused for a separator of either kind, a drive prefix, a parent
    // folder or for being empty. Joined as it stands, the first would lead from the folder of type
    // 0 into that of another type. The last row has a good name but no valid type, and so meets a
    // different assertion. In each row the path stays empty and exactly one report is made.
    const Refused cases[] = {
        {u"../Save-MultiPlayer/x", 0, {u"IsBareFileName(fileName)"}},
        {u"..\\x", 0, {u"IsBareFileName(fileName)"}},
        {u"C:x", 0, {u"IsBareFileName(fileName)"}},
        {u"..", 0, {u"IsBareFileName(fileName)"}},
        {u"", 0, {u"IsBareFileName(fileName)"}},
        {u"x", GameSaveType::Invalid, {u"gameSaveType != GameSaveType::Invalid"}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(StringConvert::ToUtf8(c.name));
        ReportRecorder reports;
        EXPECT_EQ(FullName(c.name, c.type, false), "");
        EXPECT_EQ(reports.Asserts(), c.reports);
    }
}

// The game options as a file of the saved-game version holds them (research speed Slow).
std::string OptionLines(int version) {
    std::string lines = "arePiratesActive TRUE\n";
    // From 39 to 192 the militia flag stands second under this key. From 193 on it comes near the
    // end as areDriftmarchMilitiaActive.
    if (version >= 39 && version <= 192) lines += "areDriftmarchActive FALSE\n";
    lines += "areTeamsLocked FALSE\nuseQuickStart TRUE\nbuildSpeed 1\ncultureSpeed 1\nresearchSpeed 0\nincomeSpeed 1\n"
             "shipPhysicsSpeed 1\nfleetSupplyScalar 1\ndiplomaticVictoryEnabled FALSE\nflagshipVictoryEnabled FALSE\n"
             "homeworldVictoryEnabled FALSE\nresearchVictoryEnabled FALSE\noccupationVictoryEnabled FALSE\n"
             "alliedVictoryEnabled FALSE\nvictorySpeed 1\n";
    // The tail has four forms: nine keys from 193, four from 39 to 192, three for 37 and 38, and
    // planetDLC1Enabled alone below 37. Version 100, for example, ends with three content flags
    // and the random events.
    if (version >= 193) {
        lines += "hollowreachDLCEnabled FALSE\nglimmerfallDLCEnabled FALSE\ndriftmarchDLCEnabled FALSE\n"
                 "lesserholdsDLCEnabled FALSE\nareDriftmarchMilitiaActive FALSE\nareLesserholdsActive FALSE\n"
                 "areSuperWeaponsActive TRUE\nisAISurrenderActive TRUE\nareRandomEventsActive TRUE\n";
    } else if (version >= 39) {
        lines += "hollowreachDLCEnabled FALSE\nglimmerfallDLCEnabled FALSE\ndriftmarchDLCEnabled FALSE\n"
                 "areRandomEventsActive TRUE\n";
    } else {
        lines += "planetDLC1Enabled FALSE\n";
        if (version >= 37) lines += "phenomenaDLC1Enabled FALSE\nareRandomEventsActive TRUE\n";
    }
    // Puts a tab before each line, because the options are nested one level inside the header. The
    // lookahead asks for a character after the line break, so nothing is added behind the last
    // one: "a\nb\n" becomes "\ta\n\tb\n".
    return std::regex_replace(lines, std::regex("(^|\n)(?=.)"), "$1\t");
}

// A header of the saved-game version with the given required content ids (none stored for
// version 35).
std::string HeaderBody(int version, const std::vector<int>& dlcIds, bool exactFloats = false) {
    // exactFloats picks the form of gameTime. A whole text file carries the bits of the number
    // beside it, while a bare record has the plain decimals.
    std::string body = "versionNumber " + std::to_string(version) +
                       "\nbrowsePictureName \"Spiral\"\nplayerCount 3\ngameTime " +
                       (exactFloats ? "0.00 Bits=0" : "0.000000") + "\nsaveTime 1700000000\n"
                       "gameOptions\n" + OptionLines(version) + "checkSum -77\n";
    // A version 35 header ends at the checksum, so the ids passed in are not used.
    if (version == 35) return body;
    body += "requiredDLCIdCount " + std::to_string(dlcIds.size()) + "\n";
    for (int id : dlcIds) body += "requiredDLCId " + std::to_string(id) + "\n";
    return body;
}

std::vector<int> Ids(const GameSaveInfo& info) {
    std::vector<int> ids;
    for (int i = 0; i < info.requiredDLCIds.Size(); ++i) ids.push_back(info.requiredDLCIds[i]);
    return ids;
}

TEST(GameSaveInfo, TheRequiredContentListFollowsTheVersion) {
    struct Case {
        int version;
        std::vector<int> stored;
        std::vector<int> kept;
        bool reportsOverflow;
    };
    // The room for ids depends on the version: four at 100 and 192, five at 194. Six stored ids
    // therefore keep 11 to 14 at version 100 and 11 to 15 at version 194. Version 35 stores no
    // list and gets the base edition's id instead, whereas an empty list at version 194 stays
    // empty.
    const Case cases[] = {
        {35, {}, {GameSaveInfo::kBaseEditionDLCId}, false},
        {100, {11, 12, 13, 14, 15, 16}, {11, 12, 13, 14}, true},
        {192, {11, 12, 13, 14}, {11, 12, 13, 14}, false},
        {194, {11, 12, 13, 14, 15, 16}, {11, 12, 13, 14, 15}, true},
        {194, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ReportRecorder reports;
        const std::string body = HeaderBody(c.version, c.stored);
        {
            // The inner block matters: the version is set back when info is destroyed, and the
            // check after the block looks for just that.
            GameSaveInfo info;
            ASSERT_TRUE(Testing::ReadRecordFromText(info, body));
            EXPECT_TRUE(info.isValid);
            EXPECT_EQ(g_SaveGameVersion, c.version) << "the header read publishes the file's version";
            EXPECT_EQ(Ids(info), c.kept);
            EXPECT_EQ(info.playerCount, 3);
            EXPECT_EQ(info.checkSum, -77);
            EXPECT_EQ(info.saveTime, 1700000000);
            EXPECT_EQ(std::u16string(info.browsePictureName.CStr()), u"Spiral");
            // The nested options are read under the version the header has just published. Slow
            // differs from the default Normal, so it shows that their keys were found in that
            // version's layout.
            EXPECT_EQ(info.gameOptions.researchSpeed, ResearchSpeed::Slow);
        }
        EXPECT_EQ(g_SaveGameVersion, -1) << "the record's end sets the version back";
        const int overflow = c.reportsOverflow ? 1 : 0;
        // The report is made once per list, not once per dropped id: version 100 loses both 15 and
        // 16 and still has one report.
        EXPECT_EQ(static_cast<int>(reports.All().size()), overflow);
        if (c.reportsOverflow) {
            EXPECT_NE(reports.All()[0].text.find(u"requiredDLCIdCount exceeds the maximum allowed"), std::u16string::npos);
        }
    }
}

TEST(GameSaveInfo, AFileBeforeVersion35IsIgnoredAfterItsVersion) {
    ReportRecorder reports;
    GameSaveInfo info;
    // 9 is a marker: it is still there after the read, which shows that nothing behind the version
    // number was stored.
    info.playerCount = 9;
    // The read succeeds even though the file is ignored, so a caller has to look at isValid as
    // well as the result.
    ASSERT_TRUE(Testing::ReadRecordFromText(info, "versionNumber 34\nbrowsePictureName \"Never\"\n"));
    EXPECT_FALSE(info.isValid);
    EXPECT_EQ(info.playerCount, 9);
    EXPECT_TRUE(info.browsePictureName.IsEmpty());
    EXPECT_EQ(g_SaveGameVersion, 34);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"Ignoring old Saved File - has old version...\n"}));
    g_SaveGameVersion = -1;
}

TEST(GameSaveInfo, AHostileIdCountFailsTheReadWithoutReadingOn) {
    ReportRecorder reports;
    GameSaveInfo info;
    // The count is raised to two billion while no id lines follow. The read has to fail and leave
    // the list empty.
    const std::string body =
        std::regex_replace(HeaderBody(194, {}), std::regex("requiredDLCIdCount 0"), "requiredDLCIdCount 2000000000");
    EXPECT_FALSE(Testing::ReadRecordFromText(info, body));
    EXPECT_TRUE(info.requiredDLCIds.IsEmpty());
    EXPECT_FALSE(reports.IsEmpty());
}

TEST(GameSaveInfo, SurvivesTextAndBinaryAndAlwaysWritesTheCurrentVersion) {
    GameSaveInfo info;
    // The writer ignores this field: the text below begins with 195, not 100. The search with
    // rfind at position 0 is a test for that prefix.
    info.versionNumber = 100;
    info.playerCount = 4;
    info.gameTime = 1234.5f;
    // This value needs more than 32 bits, so a save time cut to an int would not survive the round
    // trip.
    info.saveTime = INT64_C(1) << 40;
    info.checkSum = -5;
    info.browsePictureName = u"Ring";
    info.gameOptions.areTeamsLocked = true;
    info.requiredDLCIds.Add(3);
    info.requiredDLCIds.Add(-1);
    const std::string text = Testing::TextOf(info);
    EXPECT_EQ(text.rfind("versionNumber 195\n", 0), 0u) << text;
    EXPECT_TRUE(Testing::RecordRoundTrips(info));
    g_SaveGameVersion = -1;
}

TEST_F(SaveFolderTest, ReadingTheHeaderOfAFileByNameAndType) {
    // In a file the header is an object below gameSaveInfo, so each of its lines moves in by one
    // more tab and the options end up two levels deep. The literal supplies the tab of the first
    // line, the replacement those of the others.
    Write(GameSaveType::SinglePlayer, "solo.savevyx", Testing::TextRecordFile("gameSaveInfo\n\t" +
        std::regex_replace(HeaderBody(194, {7}, true), std::regex("\n(?=.)"), "\n\t")));
    struct Case {
        const Char* name;
        int type;
        bool read;
    };
    const Case cases[] = {
        {u"solo", GameSaveType::SinglePlayer, true},
        {u"solo", GameSaveType::CloudSinglePlayer, true},  // no cloud storage: the local file
        {u"solo", GameSaveType::MultiPlayer, false},       // not there: the cloud copy, which is none
        {u"absent", GameSaveType::SinglePlayer, false},
        {u"solo", GameSaveType::RecordSinglePlayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StringConvert::ToUtf8(c.name) + " " + std::to_string(c.type));
        GameSaveInfo info;
        EXPECT_EQ(GameSaveSystem::ReadGameSaveInfo(c.name, c.type, info), c.read);
        // After a failed read the info still has its initial values: checksum 0 and no ids.
        EXPECT_EQ(info.checkSum, c.read ? -77 : 0);
        EXPECT_EQ(Ids(info), c.read ? std::vector<int>{7} : std::vector<int>{});
        if (c.read) {
            EXPECT_EQ(g_SaveGameVersion, 194) << "left for the caller to set back";
        }
        // Checked after successful and failed reads alike, as an archive left open on either path
        // would add up over a list of files.
        EXPECT_EQ(g_Core->GetFileArchiveSystem()->GetOpenArchiveCount(), 0);
    }
}

}  // namespace
}  // namespace Zorv
