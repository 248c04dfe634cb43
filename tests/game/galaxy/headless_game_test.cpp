// The headless game itself: what every run-time test starts from.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "engine/math/random_stream.h"
#include "game/entity/game_entity_services.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

TEST(HeadlessGame, StartsFromSeededStreamsDefaultSettingsAndItsOwnFolders) {
    // Whatever an earlier test left behind is reset.
    g_Core->GetRandomStream(0).Seed(99);
    g_Core->GetRandomStream(0).GetRandomFloat();
    g_Settings->SetInt(0, g_Settings->GetInt(0) + 1);
    Testing::HeadlessGame game;
    RandomStream expected;
    expected.Seed(5);
    const float first = expected.GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), first);
    EXPECT_EQ(g_Core->GetRandomStream(1).GetRandomFloat(), first);
    Settings defaults;
    EXPECT_EQ(g_Settings->GetInt(0), defaults.GetInt(0));

    // The user folders and the data folder lie inside the game's temporary tree.
    const std::u16string root = game.GetFolder().Wide();
    EXPECT_EQ(std::u16string(Directories::GetPath(Directories::Setting)).rfind(root, 0), 0U);
    EXPECT_EQ(GetGameEntitySystem(), &game.GetRegistry());
    EXPECT_EQ(GetGameEntityPool(), &game.GetPool());
    EXPECT_TRUE(game.GetGalaxy().IsStartedUp());
}

TEST(HeadlessGame, LeavesNoRegistryBehind) {
    {
        Testing::HeadlessGame game;
        game.AddSampleDefinition("QuestKill", "Quest.entity");
        game.LoadRegistry();
        game.Create("QuestKill");
        game.CreateUnprocessed("QuestKill");
    }
    EXPECT_EQ(GetGameEntitySystem(), nullptr);
    EXPECT_EQ(GetGameEntityPool(), nullptr);
}

}  // namespace
}  // namespace Zorv
