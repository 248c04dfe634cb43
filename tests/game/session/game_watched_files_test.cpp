// The game's reloadable data files: registered and watched only with "IsWatchedFilesOn",
// and each reload posting its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "game/session/game.h"
#include "game/session/game_watched_files.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/render/camera_controller.h"
#include "game/render/skybox_renderer.h"
#include "game/window/infocards/info_card_string_info.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks the watch list and the reload callbacks in two separate ways. The list is built through
// StartWatchingFiles or directly through RegisterWatchedFiles and then inspected. The callbacks
// are called by hand with a file record, so a reload happens on the test's own thread without
// waiting for a file change. Posted lines go through a sink into one static list, which the
// fixture empties before a test. The setting, the sink and several systems used here are global,
// so the fixture and the tests restore what they replace.
constexpr int kIsWatchedFilesOn = 112;

// Static storage, because the lambda given as the sink captures nothing and so can reach no member
// of the fixture. The list outlives a test, which is why SetUp clears it.
std::vector<std::u16string>& Posted() {
    static std::vector<std::u16string> lines;
    return lines;
}

class GameWatchedFilesTest : public testing::Test {
protected:
    void SetUp() override {
        wasOn = g_Settings->GetBool(kIsWatchedFilesOn);
        Posted().clear();
        SetGameReloadMessageSink([](const Char* text) { Posted().push_back(text); });
    }
    // Watching stops before the setting and the sink are put back, so no watch started by a test
    // runs on into the next one.
    void TearDown() override {
        TheGame()->StopWatchingFiles();
        g_Settings->SetBool(kIsWatchedFilesOn, wasOn);
        SetGameReloadMessageSink(nullptr);
        reports.Clear();
    }
    bool wasOn = false;
    ReportRecorder reports;
};

TEST_F(GameWatchedFilesTest, WithTheSettingOffNoThreadStartsAndNothingIsListed) {
    g_Settings->SetBool(kIsWatchedFilesOn, false);
    TheGame()->StartWatchingFiles();
    EXPECT_FALSE(TheGame()->watchedFiles.IsThreadRunning());
    EXPECT_EQ(TheGame()->watchedFiles.GetFileCount(), 0);
    // The frame update hands nothing on and stopping waits for nothing.
    TheGame()->Update();
    TheGame()->StopWatchingFiles();
    EXPECT_TRUE(Posted().empty());
}

TEST_F(GameWatchedFilesTest, WithTheSettingOnTheSoundAndMusicFilesAreWatchedUntilStopped) {
    // An empty data folder of its own: no file that is watched only when found (a string
    // file an earlier test wrote, say) can be found.
    HeadlessGame game;
    // The index is rebuilt after the switch to the empty folder, so that lookups do not answer
    // from files of the folder before.
    g_Core->GetDataFileSystem()->RefreshIndex();
    g_Settings->SetBool(kIsWatchedFilesOn, true);
    TheGame()->StartWatchingFiles();
    EXPECT_TRUE(TheGame()->watchedFiles.IsThreadRunning());
    // The three sound data files and the music themes first and the camera constants last,
    // listed whether or not they exist; between them only what is loaded, and no string file.
    const auto endsWith = [](const std::u16string& path, const std::u16string& end) {
        // The length is compared first. Sizes are unsigned, so for a path shorter than the ending
        // the subtraction would wrap round to a huge position.
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    };
    const auto checkList = [&] {
        const std::vector<std::u16string> paths = TheGame()->watchedFiles.GetFilePaths();
        // Five is the least possible: four fixed files in front and the camera file at the end.
        // The ASSERT leaves only this lambda, not the test, but it does keep the indexing below
        // within the list.
        ASSERT_GE(paths.size(), 5u);
        const std::u16string first[] = {u"SoundEffects.sounddata", u"SoundDialogue.sounddata",
                                        u"SoundMusic.sounddata", u"Game.musicdata"};
        for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(endsWith(paths[i], first[i])) << i;
        FixedString<260> camera;
        CameraController::GetConstantsFileName(camera.GetBuffer());
        EXPECT_EQ(paths.back(), std::u16string(camera.CStr()));
        for (const std::u16string& path : paths) EXPECT_FALSE(endsWith(path, u".str"));
    };
    checkList();
    const int count = TheGame()->watchedFiles.GetFileCount();
    // Registering again replaces the list rather than adding to it.
    DataFileWatcher::RegisterWatchedFiles(TheGame()->watchedFiles);
    EXPECT_EQ(TheGame()->watchedFiles.GetFileCount(), count);
    checkList();
    TheGame()->StopWatchingFiles();
    EXPECT_FALSE(TheGame()->watchedFiles.IsThreadRunning());
    EXPECT_EQ(TheGame()->watchedFiles.GetFileCount(), 0);
}

TEST_F(GameWatchedFilesTest, EachReloadPostsItsLineWithTheFilesPath) {
    // The records carry a path and no callback, since the test calls the callbacks itself. The
    // posted line repeats this path as it stands.
    WatchedFiles::WatchedFileInfo sound(u"GameInfo/SoundEffects.sounddata", nullptr);
    WatchedFiles::WatchedFileInfo music(u"GameInfo/Game.musicdata", nullptr);
    SoundDataChangedCallback soundChanged;
    MusicDataChangedCallback musicChanged;
    soundChanged.OnFileChanged(sound);
    musicChanged.OnFileChanged(music);
    EXPECT_EQ(Posted(), (std::vector<std::u16string>{u"Sound Data Reloaded: GameInfo/SoundEffects.sounddata",
                                                     u"Game Music Reloaded: GameInfo/Game.musicdata"}));
    reports.Clear();
}

TEST_F(GameWatchedFilesTest, AChangedSkyboxFileReloadsTheRecordsAndEveryStarAndTheForcedBackdropFindThemAgain) {
    HeadlessGame game;
    game.AddPlayerDefinition();
    // The sample star is loaded with its flare ability replaced by an empty name, so the test need
    // not supply a definition for it.
    game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    MeshSystem meshes;
    meshes.SetMock(MeshSystem::MockInfo());
    MeshSystem* previousMeshes = g_MeshSystem;
    // The global now points to a local object, so the former pointer has to be back before this
    // function ends.
    g_MeshSystem = &meshes;
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(11));
    Entity* starEntity = game.CreateInGlobalGame("StarA");
    ASSERT_NE(starEntity, nullptr);
    IStar* star = starEntity->GetIStarPtr();
    // The mesh name is empty, so the star can find its record only through the separate name for
    // properties, which equals the name in the file.
    star->skyboxMeshName = u"";
    star->skyboxMeshNameForProperties = u"Skybox_Reloaded";
    SkyboxProperties record;
    record.meshName = u"Skybox_Reloaded";
    record.diffuseLiteColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    game.WriteDataFile("GameInfo/SkyBoxProperties.skyboxbackdropdata",
                       "TXT\n" + game.RecordText([&](Archive& a) {
                           a.WriteInt(u"numProperties", 1);
                           a.WriteObject(u"properties", record);
                       }));
    // The backdrop is forced by name while its record pointer is null. A reload that did not look
    // the name up again would leave it null.
    g_SkyboxRenderer.m_backdropMeshName = u"Skybox_Reloaded";
    g_SkyboxRenderer.m_backdropProperties = nullptr;
    WatchedFiles::WatchedFileInfo file(u"GameInfo/SkyBoxProperties.skyboxbackdropdata", nullptr);
    SkyboxChangedCallback changed;
    changed.OnFileChanged(file);
    ASSERT_EQ(g_SkyboxRenderer.m_propertiesVector.size(), 1u);
    ASSERT_NE(g_SkyboxRenderer.m_backdropProperties, nullptr);
    // The tolerance is one step of 255, so a channel rounded to 127/255 (about 0.498) or 128/255
    // (about 0.502) still passes.
    EXPECT_NEAR(g_SkyboxRenderer.m_backdropProperties->diffuseLiteColor.r, 0.5f, 1.0f / 255.0f);
    // The star's record pointed into the list the reload replaced.
    EXPECT_EQ(star->GetSkyboxProperties(), &g_SkyboxRenderer.m_propertiesVector[0]);
    EXPECT_EQ(Posted(), (std::vector<std::u16string>{
                            u"Skybox Properties Reloaded: GameInfo/SkyBoxProperties.skyboxbackdropdata"}));
    // The renderer is global, so the forced name and the pointer into its list are taken back.
    g_SkyboxRenderer.m_backdropMeshName = u"";
    g_SkyboxRenderer.m_backdropProperties = nullptr;
    // The game stops while the mock meshes are still installed, so its entities do not meet
    // another mesh system on their way out.
    game.StopGlobalGame();
    g_MeshSystem = previousMeshes;
}

TEST_F(GameWatchedFilesTest, TheLanguagesStringFileIsWatchedOnlyWhenFoundAndItsReloadPostsALine) {
    g_Settings->SetBool(kIsWatchedFilesOn, true);
    HeadlessGame game;
    const auto stringFilesWatched = [] {
        int count = 0;
        for (const std::u16string& path : TheGame()->watchedFiles.GetFilePaths()) {
            // "English.str" has 11 characters, and the length check keeps the start position from
            // wrapping on shorter paths.
            if (path.size() >= 11 && path.compare(path.size() - 11, 11, u"English.str") == 0) ++count;
        }
        return count;
    };
    DataFileWatcher::RegisterWatchedFiles(TheGame()->watchedFiles);
    EXPECT_EQ(stringFilesWatched(), 0) << "no string file, nothing watched for it";
    game.WriteDataFile("String/English.str", "TXT2\nVyreArchiveVersion 194\nNumStrings 0\n");
    g_StringSystem->StartUp();
    // Registration looks for the string file at the moment it runs, so a file written later is
    // picked up only by registering again: the count goes from 0 to 1.
    DataFileWatcher::RegisterWatchedFiles(TheGame()->watchedFiles);
    EXPECT_EQ(stringFilesWatched(), 1);

    WatchedFiles::WatchedFileInfo file(u"String/English.str", nullptr);
    StringsChangedCallback changed;
    changed.OnFileChanged(file);
    EXPECT_EQ(Posted(), (std::vector<std::u16string>{u"Strings Reloaded: String/English.str"}));
    TheGame()->watchedFiles.Clear();
    g_StringSystem->ShutDown();
    reports.Clear();
}

// Templates are cached by their identifier: a changed string file is read again and the lines
// parsed from the old texts go.
TEST_F(GameWatchedFilesTest, ChangedStringsAreReadAgainAndTheCardTemplatesParsedAgain) {
    static constexpr const Char* kId = u"IDS_TEST_RELOADED";
    // Builds a string file with a single entry, so that the two versions differ in nothing but the
    // value.
    const auto strings = [](const std::string& value) {
        return "TXT2\nVyreArchiveVersion 194\nNumStrings 1\nStringInfo\n\tID \"IDS_TEST_RELOADED\"\n\tValue \"" +
               value + "\"\n";
    };
    HeadlessGame game;
    // The cache is shared by the whole program; templates left by earlier tests would spoil the
    // count of 1 below.
    InfoCardStringInfo::ClearCache();
    game.WriteDataFile("String/English.str", strings("old"));
    g_StringSystem->StartUp();
    InfoCardStringInfo::LineRef line = InfoCardStringInfo::FormatStringID(kId);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Size(), 1);
    EXPECT_EQ(std::u16string((*line)[0].segment.text.CStr()), u"old");
    EXPECT_EQ(InfoCardStringInfo::GetCacheCount(), 1);

    game.WriteDataFile("String/English.str", strings("new"));
    WatchedFiles::WatchedFileInfo file(u"String/English.str", nullptr);
    StringsChangedCallback changed;
    changed.OnFileChanged(file);
    // Zero right after the reload: the cache is emptied, not refilled, and a template is parsed
    // again when next asked for.
    EXPECT_EQ(InfoCardStringInfo::GetCacheCount(), 0);
    // The identifier is unchanged, so a surviving cache entry would answer with "old" here.
    line = InfoCardStringInfo::FormatStringID(kId);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Size(), 1);
    EXPECT_EQ(std::u16string((*line)[0].segment.text.CStr()), u"new");

    InfoCardStringInfo::ClearCache();
    g_StringSystem->ShutDown();
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
