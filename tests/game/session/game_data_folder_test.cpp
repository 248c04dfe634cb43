// The folder the game reads its data from, as a setting of the game object: set, the start-up
// finds every data file there (the sample game's races, constants and meshes); set back to
// empty, the data folders are as they were. The start-up hands the game's own registry and
// pool to the simulation, and the shut-down gives back what was installed before.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/window/brush_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/window/brush_ref.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/types/orders/player_def.h"
#include "game/render/skybox_renderer.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {
namespace {

constexpr int kIsWatchedFilesOn = 112;

std::u16string Wide(const std::string& text) { return StringConvert::FromUtf8(text); }

class GameDataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        g_Settings->SetBool(kIsWatchedFilesOn, false);
        // The start-up reads the skybox's records from the data, not the harness's own.
        g_SkyboxRenderer.Unload();
    }
    void TearDown() override { g_Settings->SetIsSetup(settingsWereSetUp); }

    static bool Finds(const Char* fileName, const Char* subPath, std::u16string& found) {
        FixedString<260> path;
        const bool ok = g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), fileName, subPath, true, false);
        found = path.CStr();
        return ok;
    }

    HeadlessGame headless;
    bool settingsWereSetUp = false;
};

TEST_F(GameDataFolderTest, TheSetFolderIsReadByTheStartUpAndLeftByTheShutDown) {
    const std::u16string samples = Wide(SampleFile("game"));
    const DataFileSystem::FolderList before = g_Core->GetDataFileSystem()->GetDataFolders();
    Game game;
    EXPECT_EQ(std::u16string(game.GetDataFolder()), u"");
    game.SetDataFolder(samples.c_str());
    game.SetDataFolder(samples.c_str());
    ASSERT_TRUE(game.Startup());

    // The definitions come from the set folder: the harness's own folder holds none.
    EXPECT_GE(game.entitySystem->FindEntityManifestIndex(u"RaceVell"), 0);
    std::u16string found;
    ASSERT_TRUE(Finds(u"Gameplay.constants", Directories::GetPath(Directories::GameInfo), found));
    EXPECT_EQ(found.rfind(samples, 0), 0u) << StringConvert::ToUtf8(found);
    // The folder is the one data folder added; a mesh named by its bare name is found in its
    // "Mesh" folder.
    const DataFileSystem::FolderList& during = g_Core->GetDataFileSystem()->GetDataFolders();
    ASSERT_EQ(during.Size(), before.Size() + 1);
    EXPECT_EQ(std::u16string(during[during.Size() - 1].CStr()), samples);
    FixedString<260> mesh;
    ASSERT_TRUE(g_MeshSystem->FindMeshFile(mesh.GetBuffer(), u"DebrisB"));
    EXPECT_EQ(std::u16string(mesh.CStr()), samples + u"\\Mesh\\DebrisB.mesh");

    game.Shutdown();
    game.SetDataFolder(u"");
    const DataFileSystem::FolderList& after = g_Core->GetDataFileSystem()->GetDataFolders();
    ASSERT_EQ(after.Size(), before.Size());
    for (int i = 0; i < after.Size(); ++i) EXPECT_EQ(std::u16string(after[i].CStr()), std::u16string(before[i].CStr()));
    EXPECT_EQ(std::u16string(g_MeshSystem->GetMeshFolder()), u"");
}

// A file the folder lacks is looked for where the game's data lie, and nowhere else: a layout
// that lies in the meshes' folder is not the game's layout, while a mesh there is found.
TEST_F(GameDataFolderTest, AFileTheFolderLacksIsNotLookedForInItsMeshFolder) {
    TempFolder folder;
    folder.WriteBytes("Mesh/Window/Stray.window", "TXT2\nVyreArchiveVersion 194\n");
    folder.WriteBytes("Mesh/Stray.mesh", "");
    Game game;
    game.SetDataFolder(folder.Wide().c_str());
    std::u16string found;
    EXPECT_FALSE(Finds(u"Stray.window", Directories::GetPath(Directories::Window), found));
    EXPECT_EQ(found.find(folder.Wide()), std::u16string::npos) << "the last path tried: " << StringConvert::ToUtf8(found);
    FixedString<260> mesh;
    EXPECT_TRUE(g_MeshSystem->FindMeshFile(mesh.GetBuffer(), u"Stray"));
    EXPECT_EQ(std::u16string(mesh.CStr()), folder.Wide() + u"\\Mesh\\Stray.mesh");
    game.SetDataFolder(u"");
}

TEST_F(GameDataFolderTest, WithoutAFolderTheDataFoldersStayAsTheyAre) {
    const DataFileSystem::FolderList before = g_Core->GetDataFileSystem()->GetDataFolders();
    Game game;
    game.Startup();
    EXPECT_EQ(g_Core->GetDataFileSystem()->GetDataFolders().Size(), before.Size());
    game.Shutdown();
    EXPECT_EQ(g_Core->GetDataFileSystem()->GetDataFolders().Size(), before.Size());
}

// The simulation creates entities through the registry and pool of the game whose layer is
// started; before, the game's definitions were loaded but no start of a game could create one.
TEST_F(GameDataFolderTest, TheStartUpHandsTheGamesRegistryAndPoolToTheSimulation) {
    EntitySystem* harnessRegistry = GetGameEntitySystem();
    EntityPool* harnessPool = GetGameEntityPool();
    Game game;
    game.SetDataFolder(Wide(SampleFile("game")).c_str());
    game.Startup();
    EXPECT_EQ(GetGameEntitySystem(), game.entitySystem);
    EXPECT_EQ(GetGameEntityPool(), &game.entityPool);
    Galaxy galaxy;
    galaxy.SetIsStartedUp(true);
    Entity* star = galaxy.CreateEntity(EntityDefName(u"StarYellow"));
    EXPECT_NE(star, nullptr);
    galaxy.ProcessCreatedEntities();
    if (star != nullptr) {
        galaxy.ReleaseEntity(star);
        galaxy.ProcessReleasedEntities();
    }
    galaxy.SetIsStartedUp(false);
    game.Shutdown();
    game.SetDataFolder(u"");
    EXPECT_EQ(GetGameEntitySystem(), harnessRegistry);
    EXPECT_EQ(GetGameEntityPool(), harnessPool);
}

// The brushes the windows and the definitions name come from the folder's brush sets, found by
// the start-up (before, no set was ever added and every icon was reported missing); after the
// shut-down none of them is found, and a second start-up finds them again.
TEST_F(GameDataFolderTest, TheStartUpLoadsTheFoldersBrushSetsAndTheShutDownEmptiesThem) {
    BrushSystem* brushes = g_Core->GetBrushSystem();
    ASSERT_NE(brushes, nullptr);
    EXPECT_EQ(brushes->FindBrush(u"CapitalHudIcon"), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Game game;
        game.SetDataFolder(Wide(SampleFile("game")).c_str());
        ASSERT_TRUE(game.Startup());
        EXPECT_NE(brushes->FindBrush(u"CapitalHudIcon"), nullptr);
        EXPECT_NE(brushes->FindBrushSet(u"Icons"), nullptr);
        game.Shutdown();
        game.SetDataFolder(u"");
        EXPECT_EQ(brushes->FindBrush(u"CapitalHudIcon"), nullptr);
    }
}

// The meshes the start-up's definitions loaded go with its shut-down (before, the mesh
// system found them still held when the program ended), and so do the window folder's brushes.
TEST_F(GameDataFolderTest, TheStartUpReadsTheWindowFoldersBrushesAndTheShutDownReleasesBrushesAndMeshes) {
    ReportRecorder reports;
    Game game;
    game.SetDataFolder(Wide(SampleFile("game")).c_str());
    ASSERT_TRUE(game.Startup());
    for (const Char* name : {u"GAMELOGO_OPENING", u"ResearchSubjectArmorHudIcon"}) {
        BrushRef brush(name);
        EXPECT_NE(brush.GetBrush(), nullptr) << StringConvert::ToUtf8(name);
    }
    game.Shutdown();
    game.SetDataFolder(u"");
    EXPECT_EQ(g_MeshSystem->GetMeshes().Size(), 0) << "the loaded meshes are released with the rest";
    BrushRef gone(u"GAMELOGO_OPENING");
    EXPECT_EQ(gone.GetBrush(), nullptr) << "given back by the shut-down";
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
