// The registration of the game's watched data files and what each reload does: the order of
// the list, the files only watched when found, the paths a watched entry cannot hold, the
// reload of one entity definition in place (and the refusal of another type), and the line
// each reload posts to the chat window.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "game/session/game.h"
#include "game/session/game_watched_files.h"
#include "game/entity/entity_system.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/render/asteroid_field.h"
#include "game/render/dust_cloud_field.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kIsWatchedFilesOn = 112;

std::u16string BaseName(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

class DataFileWatcherTest : public testing::Test {
protected:
    void SetUp() override {
        wasOn = g_Settings->GetBool(kIsWatchedFilesOn);
        g_Settings->SetBool(kIsWatchedFilesOn, true);
        savedRegistry = TheGame()->entitySystem;
    }
    void TearDown() override {
        watched.Clear();
        TheGame()->entitySystem = savedRegistry;
        g_Settings->SetBool(kIsWatchedFilesOn, wasOn);
        reports.Clear();
    }
    std::vector<std::u16string> BaseNames() {
        std::vector<std::u16string> names;
        for (int i = 0; i < watched.GetFileCount(); ++i) names.push_back(BaseName(watched.GetFilePath(i).CStr()));
        return names;
    }

    HeadlessGame game;
    WatchedFiles watched;
    RecordingChatWindow chat;
    ReportRecorder reports;
    EntitySystem* savedRegistry = nullptr;
    bool wasOn = false;
};

TEST_F(DataFileWatcherTest, WithTheSettingOffNothingIsRegistered) {
    game.WriteDataFile("GameInfo/Gameplay.constants", "TXT2\n");
    g_Settings->SetBool(kIsWatchedFilesOn, false);
    DataFileWatcher::RegisterWatchedFiles(watched);
    EXPECT_EQ(watched.GetFileCount(), 0);
}

// The sound and music files stand under their searched paths even when missing; the other
// single files only when found, each in its row; entity files in registry order; the camera
// constants last. Registering again replaces the list.
TEST_F(DataFileWatcherTest, TheFilesAreRegisteredInTheirFixedOrder) {
    game.AddSampleDefinition("CannonShellA", "CannonShell.entity");
    game.AddSampleDefinition("CannonShellB", "CannonShell.entity");
    game.LoadRegistry();
    TheGame()->entitySystem = &game.GetRegistry();
    for (const char* name : {"GameInfo/ExhaustTrailDef.exhaustTrailDef", "GameInfo/Gameplay.constants",
                             "GameInfo/AsteroidDef.asteroidDef", "GameInfo/SkyBoxProperties.skyboxstarsdata",
                             "Window/colors.color", "GameInfo/Corona.coronadata"}) {
        game.WriteDataFile(name, "TXT2\n");
    }
    DataFileWatcher::RegisterWatchedFiles(watched);
    const std::vector<std::u16string> expected = {
        u"SoundEffects.sounddata",   u"SoundDialogue.sounddata",
        u"SoundMusic.sounddata",     u"Game.musicdata",
        u"CannonShellA.entity",      u"CannonShellB.entity",
        u"AsteroidDef.asteroidDef",  u"colors.color",
        u"Corona.coronadata",        u"SkyBoxProperties.skyboxstarsdata",
        u"Gameplay.constants",       u"ExhaustTrailDef.exhaustTrailDef",
        BaseName(watched.GetFilePath(watched.GetFileCount() - 1).CStr()),
    };
    EXPECT_EQ(BaseNames(), expected);
    EXPECT_NE(expected.back().find(u"camera"), std::u16string::npos);
    const int count = watched.GetFileCount();
    DataFileWatcher::RegisterWatchedFiles(watched);
    EXPECT_EQ(watched.GetFileCount(), count);
}

// A path a watched entry would cut is reported and not watched under the cut name.
TEST_F(DataFileWatcherTest, APathTooLongToWatchIsReportedNotCut) {
    const std::string folder(240, 'd');
    game.AddSampleDefinition("CannonShellA", "CannonShell.entity");
    game.LoadRegistry();
    TheGame()->entitySystem = &game.GetRegistry();
    DataFileWatcher::RegisterWatchedFiles(watched);
    const int before = watched.GetFileCount();
    // The registry entry's path, made longer than an entry holds.
    std::u16string longPath = game.DataPath(folder + "/CannonShellA.entity");
    const_cast<EntityManifest&>(game.GetRegistry().GetEntry(0)).fileName = longPath.c_str();
    reports.Clear();
    DataFileWatcher::RegisterWatchedFiles(watched);
    EXPECT_EQ(watched.GetFileCount(), before - 1);
    ASSERT_EQ(reports.Errors().size(), 1u);
    EXPECT_EQ(reports.Errors()[0].rfind(u"Watched file path too long, not watched: ", 0), 0u);
}

// One definition reads its file again in place; a file that now names another type is
// refused with an error and the definition keeps its values.
TEST_F(DataFileWatcherTest, AnEntityDefinitionReloadsInPlaceUnlessItsTypeChanged) {
    game.AddSampleDefinition("CannonShellA", "CannonShell.entity");
    game.LoadRegistry();
    TheGame()->entitySystem = &game.GetRegistry();
    auto* def = dynamic_cast<CannonShellDef*>(game.GetRegistry().GetEntry(0).def);
    ASSERT_NE(def, nullptr);
    EXPECT_FLOAT_EQ(def->maxSpeed, 4000.0f);
    const std::u16string path = game.GetRegistry().GetEntry(0).fileName.CStr();

    std::string text;
    {
        FILE* f = fopen(REMAKER_SOURCE_DIR "/samples/entity/CannonShell.entity", "rb");
        ASSERT_NE(f, nullptr);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        fclose(f);
    }
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string copy = text;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    game.WriteDataFile("GameInfo/CannonShellA.entity", edited("maxSpeed 4000.000000", "maxSpeed 1234.000000"));
    WatchedFiles::WatchedFileInfo entry(path.c_str(), nullptr);
    EntityDefinitionsChangedCallback changed(0);
    changed.OnFileChanged(entry);
    EXPECT_EQ(game.GetRegistry().GetEntry(0).def, def);
    EXPECT_FLOAT_EQ(def->maxSpeed, 1234.0f);
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0], u"Entity Definition Reloaded: " + path);

    reports.Clear();
    game.WriteDataFile("GameInfo/CannonShellA.entity",
                       edited("entityType \"CannonShell\"", "entityType \"Quest\""));
    changed.OnFileChanged(entry);
    EXPECT_FLOAT_EQ(def->maxSpeed, 1234.0f);
    EXPECT_EQ(chat.lines.size(), 1u);
    ASSERT_EQ(reports.Errors().size(), 1u);
    EXPECT_EQ(reports.Errors()[0], u"Entity definition not reloaded, its entityType changed: " + path + u"\n");
    reports.Clear();
}

// Each kind names itself and the changed file's full path in one chat line.
TEST_F(DataFileWatcherTest, EachReloadPostsItsLineToTheChatWindow) {
    struct Case {
        WatchedFileChangedCallback* callback;
        std::u16string prefix;
    };
    Case cases[] = {
        {new GameplayConstantsChangedCallback(), u"Gameplay Constants Reloaded: "},
        {new LensFlareChangedCallback(), u"Lens Flare Reloaded: "},
        {new PlanetElevatorsChangedCallback(), u"Planet Elevators Reloaded: "},
        {new FarStarChangedCallback(), u"FarStar Reloaded: "},
        {new CoronaChangedCallback(), u"Corona Reloaded: "},
        {new SkyboxChangedCallback(), u"Skybox Properties Reloaded: "},
        {new StarscapeChangedCallback(), u"Starscape Reloaded: "},
        {new PostProcessDefChangedCallback(), u"PostProcessDef Reloaded: "},
        {new BrushAnimationsChangedCallback(), u"Brush Animations Reloaded: "},
        {new WindowDefChangedCallback(-1), u"Window Reloaded: "},
        {new BrushesChangedCallback(-1), u"Brushes Reloaded: "},
        {new PlayerThemeGroupChangedCallback(-1), u"Player Themes Reloaded: "},
        {new PlayerPictureGroupChangedCallback(-1), u"Player Pictures Reloaded: "},
    };
    const std::u16string path = game.DataPath("GameInfo/Gameplay.constants");
    WatchedFiles::WatchedFileInfo entry(path.c_str(), nullptr);
    for (const Case& c : cases) {
        chat.lines.clear();
        c.callback->OnFileChanged(entry);
        ASSERT_EQ(chat.lines.size(), 1u) << std::string(c.prefix.begin(), c.prefix.end());
        EXPECT_EQ(chat.lines[0], c.prefix + path);
        delete c.callback;
    }
    // A texture callback without a texture reports instead of posting.
    FileTextureChangedCallback noTexture(nullptr);
    chat.lines.clear();
    reports.Clear();
    noTexture.OnFileChanged(entry);
    EXPECT_TRUE(chat.lines.empty());
    ASSERT_EQ(reports.Errors().size(), 1u);
    EXPECT_EQ(reports.Errors()[0], u"Failed to reload texture, something has gone horribly wrong! '" + path + u"'");
    reports.Clear();
}

// A reload of the asteroid or dust-cloud file forgets the templates before reading, so a file that
// is gone leaves none; the groups (and the dust's fade distances) stay until a file replaces them.
TEST_F(DataFileWatcherTest, AFieldFileThatIsGoneLeavesNoTemplatesButKeepsTheGroups) {
    ASSERT_NE(TheGame()->asteroidDef, nullptr);
    ASSERT_NE(TheGame()->dustCloudsDef, nullptr);
    AsteroidDef& asteroids = *TheGame()->asteroidDef;
    DustCloudsDef& dust = *TheGame()->dustCloudsDef;
    const AsteroidDef savedAsteroids = asteroids;
    const DustCloudsDef savedDust = dust;
    asteroids.groups.Add(AsteroidMeshGroup());
    asteroids.templates.Add(AsteroidTemplate());
    dust.groups.Add(DustCloudsDef::Group());
    dust.templates.Add(DustCloudsDef::Template());
    dust.fullVisibilityDistance = 2.0f;
    dust.fullAlphaDistance = 3.0f;
    const int asteroidGroups = asteroids.groups.Size();
    const int dustGroups = dust.groups.Size();

    const std::u16string path = game.DataPath("GameInfo/AsteroidDef.asteroidDef");
    WatchedFiles::WatchedFileInfo entry(path.c_str(), nullptr);
    AsteroidDefChangedCallback asteroidChanged;
    DustCloudDefChangedCallback dustChanged;
    asteroidChanged.OnFileChanged(entry);
    dustChanged.OnFileChanged(entry);
    reports.Clear();  // the missing files are reported by the search

    EXPECT_EQ(asteroids.templates.Size(), 0);
    EXPECT_EQ(asteroids.groups.Size(), asteroidGroups);
    EXPECT_EQ(dust.templates.Size(), 0);
    EXPECT_EQ(dust.groups.Size(), dustGroups);
    EXPECT_FLOAT_EQ(dust.fullVisibilityDistance, 2.0f);
    EXPECT_FLOAT_EQ(dust.fullAlphaDistance, 3.0f);
    ASSERT_EQ(chat.lines.size(), 2u);
    EXPECT_EQ(chat.lines[0], u"AsteroidDef Reloaded: " + path);
    EXPECT_EQ(chat.lines[1], u"DustCloudDef Reloaded: " + path);
    asteroids = savedAsteroids;
    dust = savedDust;
}

}  // namespace
}  // namespace Zorv::Testing
