// The player economy details file: its name, written only with its setting and an occupied
// slot, with the summed block first and the gain and loss rows of each player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {
namespace {

namespace fs = std::filesystem;
// Checks when the players' economy details are written to disk and how the file is laid out. The
// fixture puts two players in the player system and notes which files the stats folder already
// holds; whatever appears later counts as written by the test. The tests turn the setting on,
// occupy setup slots, book resource changes and read the file back as text. TearDown deletes the
// new files and requires that no report is left, so a test that causes reports has to clear them
// itself.
constexpr int kSettingSavePlayerEconomyDetails = 101;

class EconomyDetailsTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->name.Format(u"Player%d", i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        std::string folder = StringConvert::ToUtf8(Directories::GetPath(Directories::Stats));
        // Forward slashes are understood by std::filesystem on each platform, while a backslash is
        // an ordinary character on some.
        std::replace(folder.begin(), folder.end(), '\\', '/');
        statsFolder = folder;
        fs::create_directories(statsFolder);
        // Taken before a test can write, so TearDown leaves files from earlier runs alone.
        for (const auto& e : fs::directory_iterator(statsFolder)) before.push_back(e.path());
        reports.Clear();
    }
    void TearDown() override {
        for (const fs::path& p : NewFiles()) fs::remove(p);
        EXPECT_TRUE(reports.IsEmpty());
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        // The player system would otherwise go on pointing at this test's players.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    std::vector<fs::path> NewFiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(statsFolder)) {
            if (std::find(before.begin(), before.end(), e.path()) == before.end()) files.push_back(e.path());
        }
        return files;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }

    fs::path statsFolder;
    std::vector<fs::path> before;
    ReportRecorder reports;
};

TEST_F(EconomyDetailsTest, TheFileNameCarriesTheTime) {
    FixedString<64> name;
    // Each of the four numbers is padded to two digits: 3, 7, 9, 5 become 03070905.
    PlayerSystem::FormatEconomyDetailsFileName(name, 3, 7, 9, 5);
    EXPECT_EQ(std::u16string(name.CStr()), u"PlayerEconomy-03070905.statsvyx");
}

TEST_F(EconomyDetailsTest, NothingIsWrittenWithoutTheSettingOrAnOccupiedSlot) {
    EXPECT_FALSE(game.GetPlayerSystem().WriteEconomyDetails());
    // The first call had neither condition; from here the setting is on, and the empty slots alone
    // must stop the write.
    g_Settings->SetBool(kSettingSavePlayerEconomyDetails, true);
    EXPECT_FALSE(game.GetPlayerSystem().WriteEconomyDetails());
    reports.Clear();
    EXPECT_TRUE(NewFiles().empty());
}

TEST_F(EconomyDetailsTest, TheSummedBlockComesFirstAndLossesHaveTheirRows) {
    g_Settings->SetBool(kSettingSavePlayerEconomyDetails, true);
    // The fixture's players do not occupy setup slots by themselves; the status does, for a human
    // and an AI alike.
    game.GetPlayerSystem().playerSetup.slots[0].status = PlayerSetupSlotStatus::Human;
    game.GetPlayerSystem().playerSetup.slots[1].status = PlayerSetupSlotStatus::AI;
    Player(0).GetResourceChangeTotals().Book(Resource::Credits, ResourceChangeContext::GainedFromPlanetIncome, 200.0f);
    // A loss is booked as a negative amount, a gain as a positive one.
    Player(1).GetResourceChangeTotals().Book(Resource::Metal, ResourceChangeContext::LostToPayForQuestReward, -40.0f);
    reports.Clear();
    EXPECT_TRUE(game.GetPlayerSystem().WriteEconomyDetails());
    ASSERT_EQ(reports.Logs().size(), 1u);
    // Searching backwards from position 0 matches at the start alone, so the path that follows may
    // vary.
    EXPECT_EQ(reports.Logs()[0].rfind(u"Player Economy Details saved to '", 0), 0u);
    reports.Clear();
    const std::vector<fs::path> files = NewFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string s = ReadBytes(files[0]);
    const std::size_t all = s.find("Summary for All Players");
    const std::size_t first = s.find("Summary for Player0");
    const std::size_t second = s.find("Summary for Player1");
    ASSERT_NE(all, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(all, first);
    EXPECT_LT(first, second);
    // The search starts at Player1's heading, the last block, so a loss row in an earlier block
    // would not satisfy it.
    EXPECT_NE(s.find("LostToPayForQuestReward", second), std::string::npos);
    EXPECT_NE(s.find("GainedFromPlanetIncome", all), std::string::npos);
    EXPECT_NE(s.find("Total Lost"), std::string::npos);
}

}  // namespace
}  // namespace Zorv::Testing
