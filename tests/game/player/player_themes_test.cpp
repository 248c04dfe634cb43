// Player theme and picture catalogues: loading the catalogue file, the manifest and the group
// files from the data folders, resolving entries with wrap-around, exact group names, reloads
// and unloads, and the references players hold.
#include <gtest/gtest.h>

#include <string>

#include "game/player/player_themes.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::u16string Str(const Char* s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

// A headless game with theme files in its data folder.
class PlayerThemesTest : public testing::Test {
protected:
    void WriteThemeFiles(int countA, int countB) {
        game.WriteDataFile("Window/PlayerThemesDef.playerThemesDef",
                           "TXT\ndefaultPlayerThemeGroupName \"GroupA\"\nspecialPlayerThemeGroupName \"Special\"\n"
                           "unownedThemeIndex 4\nunknownThemeIndex 5\n");
        game.WriteDataFile("playerThemes.manifest",
                           "TXT\nfileCount 4\nfileName \"GroupA.playerThemes\"\nfileName \"Missing.playerThemes\"\n"
                           "fileName \"..\\\\Outside.playerThemes\"\nfileName \"GroupB.playerThemes\"\n");
        game.WriteDataFile("Window/GroupA.playerThemes", "TXT\nthemeCount " + std::to_string(countA) + "\n");
        game.WriteDataFile("Window/GroupB.playerThemes", "TXT\nthemeCount " + std::to_string(countB) + "\n");
        game.WriteDataFile("Outside.playerThemes", "TXT\nthemeCount 1\n");
    }

    HeadlessGame game;
};

TEST(PlayerThemeTypes, Names) {
    EXPECT_EQ(Str(PlayerThemeType::ToString(3)), u"PlanetIcon");
    EXPECT_EQ(Str(PlayerPictureType::ToString(-1)), u"Invalid");
    EXPECT_EQ(Str(PlayerPictureType::ToString(4)), u"MediumScreenPicture");
    ReportRecorder reports;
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
    EXPECT_EQ(themes.defaultThemeGroupIndex, 0);
    // "Special" names no loaded group.
    EXPECT_EQ(themes.specialThemeGroupIndex, -1);
    EXPECT_EQ(themes.GetSpecialThemeEntry(PlayerThemeType::Icon, 0), nullptr);
    EXPECT_EQ(themes.GetDefaultThemeEntry(PlayerThemeType::Icon, 1), &themes.GetThemeGroup(0)->types[0].brushes[1]);
    // The missing group file is reported by the search, the one outside the window folder
    // by the catalogue.
    EXPECT_EQ(reports.Errors().size(), 1u);
    ASSERT_EQ(reports.Logs().size(), 1u);
    EXPECT_NE(reports.Logs()[0].find(u"Outside.playerThemes"), std::u16string::npos);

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
    reports.Clear();
    PlayerThemeGroup& group = *themes.GetThemeGroup(0);
    for (int type = 0; type < PlayerThemeType::Count; ++type) {
        EXPECT_EQ(group.types[type].GetBrushCount(), 8) << type;
        EXPECT_EQ(group.GetThemeEntry(type, 10), &group.types[type].brushes[2]) << type;
        EXPECT_EQ(group.GetThemeEntry(type, 7), &group.types[type].brushes[7]) << type;
    }
    EXPECT_TRUE(reports.IsEmpty());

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
    game.WriteDataFile("Window/GroupA.playerThemes", "TXT\nthemeCount 2\n");
    group.ReleaseTextures();
    EXPECT_EQ(group.themeCount, 0);
    EXPECT_EQ(group.GetThemeEntry(PlayerThemeType::Picture, 0), nullptr);
    EXPECT_TRUE(group.Load());
    EXPECT_EQ(group.themeCount, 2);
    for (int type = 0; type < PlayerThemeType::Count; ++type) EXPECT_EQ(group.types[type].GetBrushCount(), 2);
    EXPECT_EQ(group.GetThemeEntry(PlayerThemeType::Picture, 5), &group.types[2].brushes[1]);
    themes.Unload();
}

TEST_F(PlayerThemesTest, AnImpossibleCountLeavesTheGroupEmpty) {
    WriteThemeFiles(2000000000, -3);
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    ASSERT_EQ(themes.GetThemeGroupCount(), 2);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(themes.GetThemeGroup(g)->themeCount, 0);
        EXPECT_EQ(themes.GetThemeGroup(g)->GetThemeEntry(PlayerThemeType::Icon, 0), nullptr);
    }
    themes.Unload();
}

TEST_F(PlayerThemesTest, AManifestCountTheFileCannotHoldListsNothing) {
    game.WriteDataFile("playerThemes.manifest", "TXT\nfileCount 900000\nfileName \"GroupA.playerThemes\"\n");
    game.WriteDataFile("Window/GroupA.playerThemes", "TXT\nthemeCount 1\n");
    PlayerThemesDef themes;
    ReportRecorder reports;
    themes.Load();
    EXPECT_EQ(themes.GetThemeGroupCount(), 0);
    EXPECT_FALSE(reports.IsEmpty());
}

TEST_F(PlayerThemesTest, WithoutFilesTheCatalogueStaysEmpty) {
    PlayerThemesDef themes;
    themes.defaultPlayerThemeGroupName = u"Kept";
    ReportRecorder reports;
    themes.Load();
    EXPECT_EQ(themes.GetThemeGroupCount(), 0);
    EXPECT_EQ(Str(themes.defaultPlayerThemeGroupName.CStr()), u"Kept");
    EXPECT_EQ(themes.GetDefaultThemeEntry(0, 0), nullptr);
    EXPECT_EQ(reports.Errors().size(), 2u);
}

TEST_F(PlayerThemesTest, PicturesLoadTheSameWayUnderTheirOwnNames) {
    game.WriteDataFile("Window/PlayerPicturesDef.playerPicturesDef", "TXT\ndefaultPlayerPictureGroupName \"Faces\"\n");
    game.WriteDataFile("playerPictures.manifest", "TXT\nfileCount 1\nfileName \"Faces.playerPictures\"\n");
    game.WriteDataFile("Window/Faces.playerPictures", "TXT\npictureCount 6\n");
    PlayerPicturesDef pictures;
    ReportRecorder reports;
    pictures.Load();
    EXPECT_TRUE(reports.IsEmpty());
    ASSERT_EQ(pictures.GetPictureGroupCount(), 1);
    EXPECT_EQ(pictures.defaultPictureGroupIndex, 0);
    PlayerPictureGroup& faces = *pictures.GetPictureGroup(0);
    EXPECT_EQ(faces.pictureCount, 6);
    EXPECT_EQ(faces.GetPictureEntry(PlayerPictureType::MediumScreenPicture, 13),
              &faces.types[PlayerPictureType::MediumScreenPicture].brushes[1]);
    EXPECT_EQ(pictures.FindPictureGroupIndex(u"faces"), -1);
    pictures.Unload();
    EXPECT_EQ(pictures.GetPictureGroupCount(), 0);
    EXPECT_EQ(pictures.defaultPictureGroupIndex, -1);
}

TEST_F(PlayerThemesTest, CataloguesAreNeverWrittenAndMustBeUnloadedBeforeTheyGo) {
    WriteThemeFiles(1, 1);
    ReportRecorder reports;
    {
        PlayerThemesDef themes;
        themes.Load();
        reports.Clear();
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
