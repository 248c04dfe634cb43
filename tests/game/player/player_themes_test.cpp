// Player theme and picture catalogues: loading the catalogue file, the manifest and the group
// files from the data folders, resolving entries with wrap-around, exact group names, reloads
// and unloads, and the references players hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_themes.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Makes a null pointer comparable: building a string from null is undefined, and a failed lookup
// then shows as "(null)" in the test output.
std::u16string Str(const Char* s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

// A group file: the entry count, then one nested layout per type under the type's name. Type t
// cuts cells of 10 by 12 pixels from "<prefix>t", four to a row, starting at (t, 2t).
std::string GroupFile(const std::string& countKey, int count, const Char* (*typeName)(int), int typeCount,
                      const std::string& prefix = "tex") {
    std::string text = "TXT\n" + countKey + " " + std::to_string(count) + "\n";
    for (int t = 0; t < typeCount; ++t) {
        std::string name;
        // Narrows one character at a time, which is enough for the plain ASCII type names. The
        // loop needs a name for each type, so typeCount must not exceed the real count, as
        // ToString gives null past the end.
        for (const Char* c = typeName(t); *c != 0; ++c) name += static_cast<char>(*c);
        // For type 2 this writes texture "tex2" and start [ 2 , 4 ]. The strides of 11 and 13 run
        // from cell start to cell start, leaving one pixel between cells of 10 by 12.
        text += name + "\n\ttextureName \"" + prefix + std::to_string(t) + "\"\n\tstartTopLeft [ " +
                std::to_string(t) + " , " + std::to_string(2 * t) +
                " ]\n\twidth 10\n\theight 12\n\trowItemCount 4\n\thorizontalStride 11\n\tverticalStride 13\n";
    }
    return text;
}

std::string ThemeGroupFile(int count, const std::string& prefix = "tex") {
    return GroupFile("themeCount", count, &PlayerThemeType::ToString, PlayerThemeType::Count, prefix);
}

// A headless game with theme files in its data folder.
class PlayerThemesTest : public testing::Test {
protected:
    // The textures the layouts name, so that finding them reports nothing.
    void WriteTextures(const std::string& prefix, int count) {
        // Only the first four bytes of a texture file are written; the tests need the file to be
        // found, not its pixels.
        for (int t = 0; t < count; ++t) game.WriteDataFile(prefix + std::to_string(t) + ".dds", "DDS ");
    }

    void WriteThemeFiles(int countA, int countB) {
        // The default name matches a group in the manifest and the special one matches none, so
        // one load covers both the resolved and the unresolved case.
        game.WriteDataFile("Window/PlayerThemesDef.playerThemesDef",
                           "TXT\ndefaultPlayerThemeGroupName \"GroupA\"\nspecialPlayerThemeGroupName \"Special\"\n"
                           "unownedThemeIndex 4\nunknownThemeIndex 5\n");
        // Four entries, of which two can load: one file does not exist and one path leaves the
        // window folder.
        game.WriteDataFile("playerThemes.manifest",
                           "TXT\nfileCount 4\nfileName \"GroupA.playerThemes\"\nfileName \"Missing.playerThemes\"\n"
                           "fileName \"..\\\\Outside.playerThemes\"\nfileName \"GroupB.playerThemes\"\n");
        game.WriteDataFile("Window/GroupA.playerThemes", ThemeGroupFile(countA));
        game.WriteDataFile("Window/GroupB.playerThemes", ThemeGroupFile(countB));
        // This file does exist, so when the catalogue skips it the reason is its place and not its
        // absence.
        game.WriteDataFile("Outside.playerThemes", "TXT\nthemeCount 1\n");
        WriteTextures("tex", PlayerThemeType::Count);
    }

    // googletest builds the fixture anew for each test, so every test starts with its own game.
    HeadlessGame game;
};

TEST(PlayerThemeTypes, Names) {
    EXPECT_EQ(Str(PlayerThemeType::ToString(3)), u"PlanetIcon");
    EXPECT_EQ(Str(PlayerPictureType::ToString(-1)), u"Invalid");
    EXPECT_EQ(Str(PlayerPictureType::ToString(4)), u"MediumScreenPicture");
    ReportRecorder reports;
    // One past the last type gives null and an assert, unlike -1, which has a name of its own.
    EXPECT_EQ(PlayerThemeType::ToString(4), nullptr);
    EXPECT_EQ(PlayerPictureType::ToString(5), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST_F(PlayerThemesTest, LoadsTheListedGroupsThatExistInsideTheDataFolders) {
    WriteThemeFiles(8, 3);
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    ASSERT_EQ(themes.GetThemeGroupCount(), 2);
    EXPECT_EQ(Str(themes.GetThemeGroup(0)->name.CStr()), u"GroupA");
    EXPECT_EQ(Str(themes.GetThemeGroup(1)->name.CStr()), u"GroupB");
    EXPECT_EQ(themes.GetThemeGroup(0)->themeCount, 8);
    EXPECT_EQ(themes.unownedThemeIndex, 4);
    EXPECT_EQ(themes.unknownThemeIndex, 5);
    // Loading turns the group names from the definition file into indices, here "GroupA" into 0.
    EXPECT_EQ(themes.defaultThemeGroupIndex, 0);
    // "Special" names no loaded group.
    EXPECT_EQ(themes.specialThemeGroupIndex, -1);
    // With the special group unresolved at -1 the lookup gives null, so callers have to check the
    // entry.
    EXPECT_EQ(themes.GetSpecialThemeEntry(PlayerThemeType::Icon, 0), nullptr);
    EXPECT_EQ(themes.GetDefaultThemeEntry(PlayerThemeType::Icon, 1), &themes.GetThemeGroup(0)->types[0].brushes[1]);
    // The missing group file is reported by the search, the one outside the window folder
    // by the catalogue.
    EXPECT_EQ(reports.Errors().size(), 1u);
    ASSERT_EQ(reports.Logs().size(), 1u);
    EXPECT_NE(reports.Logs()[0].find(u"Outside.playerThemes"), std::u16string::npos);

    // Unloading has to reset the resolved indices together with the groups, or they would point at
    // groups that are gone.
    themes.Unload();
    EXPECT_EQ(themes.GetThemeGroupCount(), 0);
    EXPECT_EQ(themes.defaultThemeGroupIndex, -1);
    EXPECT_EQ(themes.specialThemeGroupIndex, -1);
}

TEST_F(PlayerThemesTest, EntriesWrapAroundTheGroupAndEveryTypeHasTheCount) {
    WriteThemeFiles(8, 3);
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    // Drops the two expected reports from loading, the missing file and the outside path, so that
    // the check after the loop covers the lookups alone.
    reports.Clear();
    PlayerThemeGroup& group = *themes.GetThemeGroup(0);
    for (int type = 0; type < PlayerThemeType::Count; ++type) {
        EXPECT_EQ(group.types[type].GetBrushCount(), 8) << type;
        // An index past the end wraps around by the group's count: 10 modulo 8 is entry 2, while 7
        // is the last entry and stays as it is.
        EXPECT_EQ(group.GetThemeEntry(type, 10), &group.types[type].brushes[2]) << type;
        EXPECT_EQ(group.GetThemeEntry(type, 7), &group.types[type].brushes[7]) << type;
    }
    EXPECT_TRUE(reports.IsEmpty());

    // Only the upper end wraps. A negative entry asserts and gives null, as does a type outside 0
    // to 3, each end of the type range with its own assert.
    EXPECT_EQ(group.GetThemeEntry(PlayerThemeType::Icon, -1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1);
    EXPECT_EQ(group.GetThemeEntry(4, 0), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(group.GetThemeEntry(-1, 0), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    themes.Unload();
}

TEST_F(PlayerThemesTest, GroupNamesCompareExactly) {
    WriteThemeFiles(2, 2);
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    EXPECT_EQ(themes.FindThemeGroupIndex(u"GroupB"), 1);
    // A difference in case alone makes the name unknown, so the spelling in the definition file
    // has to match the group's file name.
    EXPECT_EQ(themes.FindThemeGroupIndex(u"groupb"), -1);
    EXPECT_EQ(themes.FindThemeGroupIndex(u"GroupC"), -1);
    EXPECT_EQ(themes.FindThemeGroupIndex(u""), -1);
    themes.Unload();
}

TEST_F(PlayerThemesTest, ReloadingAGroupWithASmallerCountShrinksEveryType) {
    WriteThemeFiles(8, 3);
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    PlayerThemeGroup& group = *themes.GetThemeGroup(0);
    // Overwrites the file the group was loaded from, with fewer entries and other texture names,
    // so leftovers from the first load would show in either.
    game.WriteDataFile("Window/GroupA.playerThemes", ThemeGroupFile(2, "new"));
    WriteTextures("new", PlayerThemeType::Count);
    // Releasing sets the count to 0, and until the group is loaded again each lookup finds
    // nothing.
    group.ReleaseTextures();
    EXPECT_EQ(group.themeCount, 0);
    EXPECT_EQ(group.GetThemeEntry(PlayerThemeType::Picture, 0), nullptr);
    EXPECT_TRUE(group.Load());
    EXPECT_EQ(group.themeCount, 2);
    for (int type = 0; type < PlayerThemeType::Count; ++type) EXPECT_EQ(group.types[type].GetBrushCount(), 2);
    // The wrap-around follows the new count: 5 modulo 2 is entry 1. With the old count of 8 it
    // would have been entry 5.
    EXPECT_EQ(group.GetThemeEntry(PlayerThemeType::Picture, 5), &group.types[2].brushes[1]);
    // The reloaded brushes are cut from the new file's textures.
    EXPECT_EQ(Str(group.GetThemeEntry(PlayerThemeType::Picture, 1)->states[0].GetTextureName()), u"new2");
    themes.Unload();
}

TEST_F(PlayerThemesTest, EachTypesLayoutCutsItsBrushesRowByRow) {
    WriteThemeFiles(6, 1);
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    reports.Clear();
    PlayerThemeGroup& group = *themes.GetThemeGroup(0);
    for (int type = 0; type < PlayerThemeType::Count; ++type) {
        const std::u16string texture = u"tex" + std::u16string(1, static_cast<Char>(u'0' + type)) ;
        EXPECT_EQ(Str(group.types[type].layout.textureName.CStr()), texture);
        // Each type starts at its own corner, (type, 2 * type), so a layout read under the wrong
        // type would give different boxes.
        const int x = type;
        const int y = 2 * type;
        // Four cells to a row: entry 5 is the second cell of the second row.
        const Rectangle expected[6] = {{x, y, x + 10, y + 12},           {x + 11, y, x + 21, y + 12},
                                       {x + 22, y, x + 32, y + 12},      {x + 33, y, x + 43, y + 12},
                                       {x, y + 13, x + 10, y + 25},      {x + 11, y + 13, x + 21, y + 25}};
        // For type 3, entry 5 lies in column 5 modulo 4 = 1 and row 5 / 4 = 1. Its corner is (3 +
        // 11, 6 + 13) = (14, 19) and its box ends at (24, 31).
        for (int i = 0; i < 6; ++i) {
            const Brush* brush = group.GetThemeEntry(type, i);
            ASSERT_NE(brush, nullptr);
            // The layout has one cell per entry, and all states of the brush share its box and
            // texture.
            for (int state = 0; state < BrushState::Count; ++state) {
                EXPECT_EQ(brush->states[state].pixelBox, expected[i]) << type << " " << i << " " << state;
                EXPECT_EQ(Str(brush->states[state].GetTextureName()), texture);
            }
        }
    }
    EXPECT_TRUE(reports.IsEmpty());
    themes.Unload();
}

TEST_F(PlayerThemesTest, AGroupFileWithoutALayoutIsReportedAndLeavesItsBrushesUncut) {
    game.WriteDataFile("playerThemes.manifest", "TXT\nfileCount 1\nfileName \"Bare.playerThemes\"\n");
    // The group file has a count but no nested layout for any type.
    game.WriteDataFile("Window/Bare.playerThemes", "TXT\nthemeCount 3\n");
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    ASSERT_EQ(themes.GetThemeGroupCount(), 1);
    PlayerThemeGroup& group = *themes.GetThemeGroup(0);
    EXPECT_EQ(group.themeCount, 3);
    EXPECT_FALSE(reports.Errors().empty());
    for (int type = 0; type < PlayerThemeType::Count; ++type) {
        // The number of brushes comes from the count alone, so all three exist in each type and
        // lookups do not give null even though nothing was cut.
        ASSERT_EQ(group.types[type].GetBrushCount(), 3);
        // Cut from an empty layout: no texture, an empty cell.
        EXPECT_EQ(Str(group.GetThemeEntry(type, 2)->states[0].GetTextureName()), u"");
    }
    themes.Unload();
}

TEST_F(PlayerThemesTest, ALayoutThatWouldWalkOutOfThePixelRangeCutsNothing) {
    // 4000 entries at a stride of a million pixels pass the int range on the way; one stride
    // less per entry stays inside it.
    game.WriteDataFile("playerThemes.manifest", "TXT\nfileCount 1\nfileName \"Wide.playerThemes\"\n");
    std::string file = "TXT\nthemeCount 4000\n";
    // The last entry lies 3999 strides from the start. At a million pixels that is 3,999,000,000,
    // beyond the int limit of 2,147,483,647, and the negative stride passes the lower limit
    // likewise. At 500,000 it is 1,999,500,000, which fits.
    const char* const strides[] = {"1000000", "-1000000", "500000", "1"};
    for (int t = 0; t < PlayerThemeType::Count; ++t) {
        std::string name;
        for (const Char* c = PlayerThemeType::ToString(t); *c != 0; ++c) name += static_cast<char>(*c);
        // A row item count of 0 keeps all entries in a single row, so the horizontal position
        // grows with each entry and the vertical one stays at 0.
        file += name + "\n\ttextureName \"w\"\n\tstartTopLeft [ 0 , 0 ]\n\twidth 1\n\theight 1\n\trowItemCount 0\n"
                       "\thorizontalStride " + strides[t] + "\n\tverticalStride 0\n";
    }
    game.WriteDataFile("Window/Wide.playerThemes", file);
    game.WriteDataFile("w.dds", "DDS ");
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    ASSERT_EQ(themes.GetThemeGroupCount(), 1);
    PlayerThemeGroup& group = *themes.GetThemeGroup(0);
    const std::vector<std::u16string> logs = reports.Logs();
    // One log line for each layout that was refused, naming its type. The other two types of the
    // same group are still cut.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find(u"Icon layout"), std::u16string::npos);
    EXPECT_NE(logs[1].find(u"IconOverlay layout"), std::u16string::npos);
    // Uncut brushes keep the empty cell; the fitting layouts reach their last entry.
    for (int t = 0; t < 2; ++t) {
        // The refused types keep their full number of brushes, so the count is the same for every
        // type of the group.
        EXPECT_EQ(group.types[t].GetBrushCount(), 4000);
        EXPECT_EQ(group.GetThemeEntry(t, 3999)->states[0].pixelBox, (Rectangle{-1, -1, -1, -1}));
    }
    EXPECT_EQ(group.GetThemeEntry(PlayerThemeType::Picture, 3999)->states[0].pixelBox,
              (Rectangle{3999 * 500000, 0, 3999 * 500000 + 1, 1}));
    EXPECT_EQ(group.GetThemeEntry(PlayerThemeType::PlanetIcon, 3999)->states[0].pixelBox,
              (Rectangle{3999, 0, 4000, 1}));
    themes.Unload();
}

TEST_F(PlayerThemesTest, AnImpossibleCountLeavesTheGroupEmpty) {
    // One count is far too large for the file and the other is negative; both are treated as 0.
    // The groups themselves stay in the catalogue, so group indices are not shifted.
    WriteThemeFiles(2000000000, -3);
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    ASSERT_EQ(themes.GetThemeGroupCount(), 2);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(themes.GetThemeGroup(g)->themeCount, 0);
        // With a count of 0 there is nothing to wrap around by, since a modulo by zero is
        // undefined, so the lookup has to give null.
        EXPECT_EQ(themes.GetThemeGroup(g)->GetThemeEntry(PlayerThemeType::Icon, 0), nullptr);
    }
    themes.Unload();
}

TEST_F(PlayerThemesTest, AManifestCountTheFileCannotHoldListsNothing) {
    // The manifest promises 900,000 names and holds one. The whole list is dropped, including the
    // one name whose file exists.
    game.WriteDataFile("playerThemes.manifest", "TXT\nfileCount 900000\nfileName \"GroupA.playerThemes\"\n");
    game.WriteDataFile("Window/GroupA.playerThemes", ThemeGroupFile(1));
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    EXPECT_EQ(themes.GetThemeGroupCount(), 0);
    EXPECT_FALSE(reports.IsEmpty());
}

TEST_F(PlayerThemesTest, WithoutFilesTheCatalogueStaysEmpty) {
    PlayerThemesDef themes;
    // Set before loading to show that a missing definition file leaves the existing values alone
    // instead of clearing them.
    themes.defaultPlayerThemeGroupName = u"Kept";
    ReportRecorder reports;
    themes.Load();
    EXPECT_EQ(themes.GetThemeGroupCount(), 0);
    EXPECT_EQ(Str(themes.defaultPlayerThemeGroupName.CStr()), u"Kept");
    EXPECT_EQ(themes.GetDefaultThemeEntry(0, 0), nullptr);
    // One error for the definition file and one for the manifest.
    EXPECT_EQ(reports.Errors().size(), 2u);
}

TEST_F(PlayerThemesTest, PicturesLoadTheSameWayUnderTheirOwnNames) {
    game.WriteDataFile("Window/PlayerPicturesDef.playerPicturesDef", "TXT\ndefaultPlayerPictureGroupName \"Faces\"\n");
    game.WriteDataFile("playerPictures.manifest", "TXT\nfileCount 1\nfileName \"Faces.playerPictures\"\n");
    game.WriteDataFile("Window/Faces.playerPictures",
                       GroupFile("pictureCount", 6, &PlayerPictureType::ToString, PlayerPictureType::Count, "face"));
    WriteTextures("face", PlayerPictureType::Count);
    PlayerPicturesDef pictures;
    ReportRecorder reports;
    pictures.Load();
    // Every file and texture named here exists, so a complete set of files has to load without a
    // single report.
    EXPECT_TRUE(reports.IsEmpty());
    ASSERT_EQ(pictures.GetPictureGroupCount(), 1);
    EXPECT_EQ(pictures.defaultPictureGroupIndex, 0);
    PlayerPictureGroup& faces = *pictures.GetPictureGroup(0);
    EXPECT_EQ(faces.pictureCount, 6);
    // 13 modulo 6 is entry 1, the same wrap-around as for themes.
    EXPECT_EQ(faces.GetPictureEntry(PlayerPictureType::MediumScreenPicture, 13),
              &faces.types[PlayerPictureType::MediumScreenPicture].brushes[1]);
    EXPECT_EQ(Str(faces.GetPictureEntry(PlayerPictureType::ButtonIcon, 0)->states[0].GetTextureName()), u"face3");
    // ButtonIcon is type 3, so its cells start at (3, 6). Entry 5 is the second cell of the second
    // row, which gives the box from (14, 19) to (24, 31).
    EXPECT_EQ(faces.GetPictureEntry(PlayerPictureType::ButtonIcon, 5)->states[0].pixelBox, (Rectangle{3 + 11, 6 + 13, 3 + 21, 6 + 25}));
    EXPECT_EQ(pictures.FindPictureGroupIndex(u"faces"), -1);
    pictures.Unload();
    EXPECT_EQ(pictures.GetPictureGroupCount(), 0);
    EXPECT_EQ(pictures.defaultPictureGroupIndex, -1);
}

TEST_F(PlayerThemesTest, CataloguesAreNeverWrittenAndMustBeUnloadedBeforeTheyGo) {
    WriteThemeFiles(1, 1);
    // Declared outside the inner block so that it is still recording when the catalogue is
    // destroyed at the block's end.
    ReportRecorder reports;
    {
        PlayerThemesDef themes;
        themes.Load();
        reports.Clear();
        // Catalogues are only read from files; asking one to write its contents asserts.
        WriteRecordFile(false, [&](Archive& a) { themes.WriteContents(a); });
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    // Destroyed with its groups still loaded: reported, and the groups are freed anyway.
    EXPECT_EQ(reports.CountAsserts(u"playerThemeGroups.Size() == 0"), 1);
    reports.Clear();
    PlayerPicturesDef pictures;
    WriteRecordFile(false, [&](Archive& a) { pictures.WriteContents(a); });
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(PlayerThemeRefs, KeysAndRoundTrips) {
    PlayerThemeRef theme;
    theme.themeIndex = 12;
    // A reference names its group by text and not by index, so it does not depend on the order of
    // the groups in the manifest.
    theme.groupName = u"GroupA";
    EXPECT_EQ(TextOf(theme), "themeIndex 12\ngroupName \"GroupA\"\n");
    EXPECT_TRUE(RecordRoundTrips(theme));
    PlayerPictureRef picture;
    picture.pictureIndex = 3;
    picture.groupName = u"Faces";
    EXPECT_EQ(TextOf(picture), "pictureIndex 3\ngroupName \"Faces\"\n");
    EXPECT_TRUE(RecordRoundTrips(picture));
}

}  // namespace
}  // namespace Zorv::Testing
