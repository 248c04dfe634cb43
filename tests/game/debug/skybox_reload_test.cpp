// A reload of the skybox properties replaces every record, so each star of the game's galaxy
// looks its own record up again: afterwards it holds the new record of its skybox, never one
// of the records just released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/render/skybox_renderer.h"
#include "game/session/game.h"
#include "game/session/game_watched_files.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The skybox renderer is a global that outlives each test, so its records are released both before
// the game starts and after it stops. Otherwise records loaded by one test could still be found by
// the next.
class SkyboxReloadTest : public testing::Test {
protected:
    void SetUp() override {
        g_SkyboxRenderer.ReleaseProperties();
        // The sample's ability name is blanked because no definition of that ability is added
        // here.
        game.AddSampleDefinition("StarYellow", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(3));
    }
    void TearDown() override {
        game.StopGlobalGame();
        g_SkyboxRenderer.ReleaseProperties();
    }
    static SkyboxProperties Record(const Char* meshName, const Color& diffuse) {
        SkyboxProperties record;
        record.meshName = meshName;
        record.diffuseLiteColor = diffuse;
        return record;
    }
    // Takes the records by value because the loop hands each one to the archive as a non-const
    // reference. The count goes in ahead of the records, and their order in the vector becomes
    // their order in the file.
    void WriteProperties(std::vector<SkyboxProperties> records) {
        const std::string text = "TXT\n" + game.RecordText([&](Archive& a) {
                                     a.WriteInt(u"numProperties", static_cast<int>(records.size()));
                                     for (SkyboxProperties& record : records) a.WriteObject(u"properties", record);
                                 });
        game.WriteDataFile("GameInfo/SkyBoxProperties.skyboxbackdropdata", text);
    }

    HeadlessGame game;
    RecordingChatWindow chat;
};

TEST_F(SkyboxReloadTest, EveryStarTakesItsNewRecordAfterAReload) {
    WriteProperties({Record(u"Skybox_A", Color{1.0f, 0.0f, 0.0f, 1.0f})});
    g_SkyboxRenderer.LoadProperties();
    Entity* entity = game.CreateInGlobalGame("StarYellow");
    ASSERT_NE(entity, nullptr);
    IStar* star = entity->GetIStarPtr();
    ASSERT_NE(star, nullptr);
    // The reload reaches stars through the galaxy, so a star missing from its list would make the
    // later checks meaningless.
    ASSERT_FALSE(g_Game->GetGalaxy().GetEntityListOfType(EntityType::Star).IsEmpty());
    star->skyboxMeshNameForProperties = u"Skybox_A";
    star->skyboxMeshName = u"";
    star->LoadSkybox();
    ASSERT_EQ(star->GetSkyboxProperties(), g_SkyboxRenderer.FindProperties(u"Skybox_A"));

    // The new file puts another record first, so the star's record moves.
    WriteProperties({Record(u"Skybox_B", Color{0.0f, 0.0f, 1.0f, 1.0f}),
                     Record(u"Skybox_A", Color{0.0f, 1.0f, 0.0f, 1.0f})});
    std::u16string path = game.DataPath("GameInfo/SkyBoxProperties.skyboxbackdropdata");
    WatchedFiles::WatchedFileInfo entry(path.c_str(), nullptr);
    SkyboxChangedCallback callback;
    // Called directly, so the test does not depend on a file watcher noticing the write.
    callback.OnFileChanged(entry);

    const SkyboxProperties* now = g_SkyboxRenderer.FindProperties(u"Skybox_A");
    ASSERT_NE(now, nullptr);
    // Skybox_B now has index 0 and Skybox_A index 1, so a star that merely kept its old position
    // would end up with the blue record.
    EXPECT_EQ(now->index, 1);
    EXPECT_EQ(star->GetSkyboxProperties(), now);
    ASSERT_NE(star->GetSkyboxProperties(), nullptr);
    // The old record had green 0 and the new one has 1, which shows the contents changed even if
    // the new record landed at the old address.
    EXPECT_NEAR(star->GetSkyboxProperties()->diffuseLiteColor.g, 1.0f, 1.0f / 255.0f);
    // Must hold before the first line is indexed below.
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0], u"Skybox Properties Reloaded: " + path);
}

}  // namespace
}  // namespace Zorv::Testing
