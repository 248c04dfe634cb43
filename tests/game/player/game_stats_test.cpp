// What a statistics sample takes from the players' records (entity counts, the further
// figures, culture shares) and the player statistics file a stopping game writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "engine/string/string_library.h"
#include "game/session/game.h"
#include "game/player/game_stats.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {
namespace {

// Statistics by their numbers.
constexpr int kAllFrigatesBuilt = 54;
// The statistics are given as plain numbers and not through GameStatType, so a changed numbering
// makes the tests below fail.
constexpr int kAllFrigatesLost = 55;
constexpr int kAllMinesKilled = 70;
constexpr int kAllTitansBuilt = 61;
constexpr int kSquadBomberBuilt = 72;
constexpr int kFrigateColonyBuilt = 74;
constexpr int kModuleUtilityBuilt = 109;
constexpr int kPlanetsAcquiredWithColonization = 113;
constexpr int kPlanetsDestroyed = 115;
constexpr int kNonCombatResearchUpgradesDone = 138;
constexpr int kArtifactResearchUpgradesDone = 139;
constexpr int kUserActions = 151;
constexpr int kPlanetsOwned = 114;

// GetPath fills a character buffer with a path that may contain backslashes. They are turned into
// slashes because std::filesystem takes a backslash for an ordinary character of a name outside
// Windows.
std::filesystem::path StatsFolder() {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Stats);
    std::u16string wide = folder.CStr();
    for (char16_t& c : wide) c = c == u'\\' ? u'/' : c;
    return std::filesystem::path(wide);
}

// The files in the statistics folder whose names begin with the prefix.
std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    // With an error code the iterator of a folder that cannot be opened is simply at its end, so a
    // missing folder gives an empty list instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(StatsFolder(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

void RemoveFilesStartingWith(const std::string& prefix) {
    // The paths are gathered in full before the first removal, so the folder does not change while
    // it is being walked.
    for (const auto& path : FilesStartingWith(prefix)) std::filesystem::remove(path);
}

// Occupies slots 0 and 2 and leaves slot 1 empty between them, which lets the tests see both what
// an occupied slot yields and that an empty one stays at zero. One slot is human and the other AI;
// a sample covers both.
class StatisticsSampleTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("LaneA", "PlanetConnectionDefault.entity");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i : {0, 2}) {
            Entity* entity = game.Create("PlayerA");
            // The index must equal the slot, because samples are read back by that number.
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->name.Format(u"Player%d", i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = i == 0 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::AI;
        }
        // Drops what loading and creating may have reported, so a test that expects no asserts
        // judges its own steps.
        reports.Clear();
    }
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        // The player system's pointers are cleared before ReleaseAll, so it holds no entity that
        // has already been released.
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
        game.ReleaseAll();
        game.SetGameTick(0);
    }
    // Good for 0 and 2 only: slot 1 has no entity, and its pointer would be dereferenced here.
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }

    HeadlessGame game;
    ReportRecorder reports;
};

TEST_F(StatisticsSampleTest, ASampleTakesTheCountsAndTheFurtherFiguresOfEachOccupiedSlot) {
    PlayerStats& stats = Player(2).GetStats();
    auto& counts = stats.playerEntityCounts.counts;
    // The numbers differ from one another, so a statistic filled from the wrong kind or the wrong
    // column shows up. The titans have 1 as current and 2 as created, to tell which of the two is
    // taken.
    counts[PlayerEntityCounts::kCurrent][PlayerEntityCountType::AllFrigates] = 3;
    counts[PlayerEntityCounts::kLost][PlayerEntityCountType::AllFrigates] = 4;
    counts[PlayerEntityCounts::kKilled][PlayerEntityCountType::AllMines] = 5;
    counts[PlayerEntityCounts::kCurrent][PlayerEntityCountType::AllTitans] = 1;
    counts[PlayerEntityCounts::kCreated][PlayerEntityCountType::AllTitans] = 2;
    counts[PlayerEntityCounts::kCurrent][PlayerEntityCountType::SquadBomber] = 6;
    counts[PlayerEntityCounts::kCurrent][PlayerEntityCountType::FrigateColony] = 7;
    counts[PlayerEntityCounts::kCurrent][PlayerEntityCountType::ModuleUtility] = 8;
    // These positions are not the statistics' own numbers: value 6 appears as statistic 113, 9 as
    // 115, 32 as 138, 35 as 139 and 47 as 151.
    auto& misc = stats.playerMiscStats.values;
    misc[6] = 9.0f;   // planets acquired by colonisation
    misc[8] = 99.0f;  // not sampled
    misc[9] = 10.0f;  // planets destroyed
    misc[32] = 11.0f;
    misc[35] = 12.0f;
    misc[47] = 13.0f;

    GameStats sampler;
    // A sample is taken only on a multiple of 6000 ticks, and 0 is one.
    game.SetGameTick(0);
    sampler.Update(&game.GetPlayerSystem());
    ASSERT_EQ(sampler.GetSampleCount(), 1);
    const auto value = [&](int stat, int player) { return sampler.GetSampledStatValue(stat, player, 0); };
    EXPECT_EQ(value(kAllFrigatesBuilt, 2), 3.0f);
    EXPECT_EQ(value(kAllFrigatesLost, 2), 4.0f);
    EXPECT_EQ(value(kAllMinesKilled, 2), 5.0f);
    // Titans built are all ever created, the others the current number.
    EXPECT_EQ(value(kAllTitansBuilt, 2), 2.0f);
    EXPECT_EQ(value(kSquadBomberBuilt, 2), 6.0f);
    EXPECT_EQ(value(kFrigateColonyBuilt, 2), 7.0f);
    EXPECT_EQ(value(kModuleUtilityBuilt, 2), 8.0f);
    EXPECT_EQ(value(kPlanetsAcquiredWithColonization, 2), 9.0f);
    EXPECT_EQ(value(kPlanetsDestroyed, 2), 10.0f);
    EXPECT_EQ(value(kNonCombatResearchUpgradesDone, 2), 11.0f);
    EXPECT_EQ(value(kArtifactResearchUpgradesDone, 2), 12.0f);
    EXPECT_EQ(value(kUserActions, 2), 13.0f);
    // The snapshot figures are refreshed before the copy: no planet is owned.
    EXPECT_EQ(value(kPlanetsOwned, 2), 0.0f);
    // An empty slot keeps zeros.
    EXPECT_EQ(value(kAllFrigatesBuilt, 1), 0.0f);
    // The largest value runs over all players: player 0 has no user actions, so the 13 comes from
    // player 2.
    EXPECT_EQ(sampler.maxSampledStats.values[kUserActions], 13.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

// Each change context of each resource, booked alone, shows in exactly the economy statistics
// that take it: the gains and losses by source, "other" gathering the remaining gains.
TEST_F(StatisticsSampleTest, EachBookedChangeShowsInTheEconomyStatisticsOfItsContext) {
    // Per resource, the statistic's name after the resource's prefix and its contexts.
    const std::vector<std::pair<const char16_t*, std::vector<std::vector<int>>>> rows = {
        // credits, metal, crystal
        {u"GainedFromPlanetIncome", {{2}, {}, {}}},
        {u"GainedFromTradeShips", {{7}, {}, {}}},
        {u"GainedFromRefineryShips", {{}, {7}, {7}}},
        {u"GainedFromResourceAsteroid", {{}, {10}, {10}}},
        {u"GainedFromPlayerTransfer", {{1}, {1}, {1}}},
        {u"GainedFromStockMarket", {{12}, {12}, {12}}},
        {u"GainedFromStockMarketBucket", {{13}, {}, {}}},
        {u"GainedFromOther", {{3, 4, 5, 6, 8, 9, 11}, {3, 4, 5, 6, 9, 11}, {3, 4, 5, 6, 9, 11}}},
        {u"LostToPlanetIncome", {{18}, {}, {}}},
        {u"LostToPlayerTransfer", {{19}, {19}, {19}}},
        {u"LostToBountyIncrease", {{20}, {}, {}}},
        {u"LostToOther", {{21}, {21}, {21}}},
        {u"LostToStockMarket", {{22}, {22}, {22}}},
        {u"LostToStockMarketBucket", {{}, {23}, {23}}},
        {u"LostToCapitalShipLevelPurchase", {{24}, {}, {}}},
        {u"LostToResearchSubjectPurchase", {{25}, {25}, {25}}},
        {u"LostToShipPurchase", {{26}, {26}, {26}}},
        {u"LostToModulePurchase", {{27}, {27}, {27}}},
        {u"LostToPlanetUpgradePurchase", {{28}, {28}, {28}}},
        {u"LostToStarBaseUpgradePurchase", {{29}, {29}, {29}}},
    };
    const char16_t* prefixes[] = {u"Credits", u"Metal", u"Crystal"};
    // The statistic of each (resource, context): -1 where none takes it.
    std::vector<std::pair<int, std::vector<int>>> expected;  // stat, {resource * 32 + context}
    for (const auto& [name, perResource] : rows) {
        for (int r = 0; r < 3; ++r) {
            // An empty list means that the resource has no such statistic. There is, for instance,
            // no row entry for metal gained from planet income, and its name is not looked up.
            if (perResource[static_cast<size_t>(r)].empty()) continue;
            const std::u16string full = std::u16string(prefixes[r]) + name;
            const int stat = GameStatType::FromString(full.c_str());
            // FromString gives -1 for an unknown name, so a misspelt row stops the test here
            // instead of being compared under a wrong number.
            ASSERT_GE(stat, 0) << StringConvert::ToUtf8(full.c_str());
            std::vector<int> keys;
            // Resource and context are packed into one number, distinct as long as contexts stay
            // below 32: metal (1) with context 7 is 39, crystal (2) with context 7 is 71.
            for (int c : perResource[static_cast<size_t>(r)]) keys.push_back(r * 32 + c);
            expected.push_back({stat, keys});
        }
    }
    // 16 gains and 29 losses. The count guards against a row or a resource dropping out of the
    // table unnoticed.
    ASSERT_EQ(expected.size(), 45u);
    ResourceChangeTotals& totals = *Player(0).GetStats().totals;
    GameStats sampler;
    game.SetGameTick(0);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < ResourceChangeTotals::kContextCount; ++c) {
            // Assigning through the reference replaces the contents of the player's totals. The
            // booking made next is then the only one in them, and whatever the sample shows stems
            // from it.
            totals = ResourceChangeTotals();
            totals.Book(r, c, 1.0f);
            // The clock stays at 0, where Update takes a sample at every call. Resetting first
            // keeps the count at 1 and the fresh sample at index 0.
            sampler.Reset();
            sampler.Update(&game.GetPlayerSystem());
            ASSERT_EQ(sampler.GetSampleCount(), 1);
            for (const auto& [stat, keys] : expected) {
                // All 45 statistics are checked for each pair, so a change that shows up in a
                // second place fails as well. Credits with context 10 belong to none of them, and
                // there all must read 0.
                const bool takes = std::find(keys.begin(), keys.end(), r * 32 + c) != keys.end();
                EXPECT_EQ(sampler.GetSampledStatValue(stat, 0, 0), takes ? 1.0f : 0.0f)
                    << StringConvert::ToUtf8(GameStatType::ToString(stat)) << " resource " << r << " context " << c;
            }
        }
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

// Samples fall on the multiples of 6000 ticks, from tick 0; the ring keeps the newest 500,
// the oldest dropped moving the first sample's time on by a minute; a sample index at the
// count reads 0 quietly and one past it is reported; the culture range always spans 100; a
// saved game without its history stores the time of the next sample.
TEST_F(StatisticsSampleTest, TheRingKeepsTheNewest500SamplesAndTheirTime) {
    GameStats sampler;
    // A reference to the player's live figure. Setting it to i before each Update marks the sample
    // with its number, which later tells which samples the ring has kept.
    auto& userActions = Player(0).GetStats().playerMiscStats.values[47];
    // The upper bound is in place before the first sample is taken.
    EXPECT_GE(sampler.maxSampledStats.values[GameStatType::OverallCulturePercentage], 100.0f);
    game.SetGameTick(1);
    sampler.Update(&game.GetPlayerSystem());
    EXPECT_EQ(sampler.GetSampleCount(), 0);
    // Update does not remember that it has already sampled a tick, so thirty calls at tick 0 give
    // thirty samples.
    game.SetGameTick(0);
    for (int i = 0; i < 30; ++i) {
        userActions = static_cast<float>(i);
        sampler.Update(&game.GetPlayerSystem());
    }
    ASSERT_EQ(sampler.GetSampleCount(), 30);
    const std::string recent = game.RecordText([&](Archive& archive) { sampler.WriteMostRecent(archive); });
    // 30 samples of 60 seconds make 1800. The clock still stands at 0, so this time is worked out
    // from the number of samples and not from the current tick.
    EXPECT_NE(recent.find("firstSampleTime 1800"), std::string::npos) << recent.substr(0, 200);
    game.SetGameTick(6000);
    for (int i = 30; i < 501; ++i) {
        userActions = static_cast<float>(i);
        sampler.Update(&game.GetPlayerSystem());
    }
    // Samples 0 to 500 were taken, 501 in all, and sample 0 was pushed out. Index 0 therefore
    // holds the value 1 and index 499 the value 500.
    ASSERT_EQ(sampler.GetSampleCount(), 500);
    EXPECT_EQ(sampler.firstSampleTime, 60.0f);
    EXPECT_EQ(sampler.GetSampledStatValue(kUserActions, 0, 0), 1.0f) << "the second sample taken is the oldest kept";
    EXPECT_EQ(sampler.GetSampledStatValue(kUserActions, 0, 499), 500.0f);
    EXPECT_EQ(sampler.maxSampledStats.values[kUserActions], 500.0f);
    EXPECT_EQ(sampler.minSampledStats.values[kUserActions], 0.0f);
    EXPECT_EQ(sampler.GetSampledStatValue(kUserActions, 1, 499), 0.0f) << "an empty slot keeps zeros";
    EXPECT_TRUE(reports.Asserts().empty());
    // Index 500 is one past the last sample and still allowed. Index 501 gives the same 0 but adds
    // an assert, the only one of this test.
    EXPECT_EQ(sampler.GetSampledStatValue(kUserActions, 0, 500), 0.0f);
    EXPECT_TRUE(reports.Asserts().empty()) << "the index may equal the count";
    EXPECT_EQ(sampler.GetSampledStatValue(kUserActions, 0, 501), 0.0f);
    EXPECT_EQ(reports.Asserts().size(), 1u);
    // The expected assert is cleared once it has been counted.
    reports.Clear();
    userActions = 0.0f;
}

TEST_F(StatisticsSampleTest, CultureSharesAreTheMeanOverTheConnectionsAndStayWithoutAny) {
    // There is no connection yet, so there is nothing to take a mean over; the update must leave
    // the old 42 in place instead of writing 0 or dividing by zero.
    Player(0).GetStats().playerMiscStats.values[PlayerStats::kMiscStatCultureShare] = 42.0f;
    PlayerStats::UpdateCultureShares(game.GetGalaxy());
    EXPECT_EQ(Player(0).GetStats().playerMiscStats.values[PlayerStats::kMiscStatCultureShare], 42.0f);

    Entity* first = game.Create("LaneA");
    Entity* second = game.Create("LaneA");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Points lie on both ends of the first lane and on both ends of the second, and the entries
    // are indexed by player. Player 0 has 100, 20 and 30, player 2 has 50. Both ends count towards
    // a player's sum, while a lane counts once, as 100, in the divisor.
    first->GetIPlanetConnectionPtr()->playerCultureInfoFromA.entries[0].culturePoints = 100.0f;
    first->GetIPlanetConnectionPtr()->playerCultureInfoFromB.entries[0].culturePoints = 20.0f;
    second->GetIPlanetConnectionPtr()->playerCultureInfoFromB.entries[0].culturePoints = 30.0f;
    second->GetIPlanetConnectionPtr()->playerCultureInfoFromA.entries[2].culturePoints = 50.0f;
    PlayerStats::UpdateCultureShares(game.GetGalaxy());
    // (100 + 20 + 30) / (2 × 100) × 100 and 50 / 200 × 100.
    EXPECT_FLOAT_EQ(Player(0).GetStats().playerMiscStats.values[PlayerStats::kMiscStatCultureShare], 75.0f);
    EXPECT_FLOAT_EQ(Player(2).GetStats().playerMiscStats.values[PlayerStats::kMiscStatCultureShare], 25.0f);
    // The sample shows the share as the overall culture percentage.
    GameStats sampler;
    // The clock has not been moved in this test, so this call falls on a sampling tick and copies
    // the shares just worked out.
    sampler.Update(&game.GetPlayerSystem());
    EXPECT_FLOAT_EQ(sampler.GetSampledStatValue(GameStatType::OverallCulturePercentage, 0, 0), 75.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatisticsSampleTest, ThePlayerStatisticsFileHoldsTheNewestSampleOfEachOccupiedSlot) {
    FixedString<64> name;
    // Each number is padded to two digits, so 3, 7, 9 and 5 become 03070905, and names keep one
    // length.
    GameStats::FormatPlayerStatsFileName(name, 3, 7, 9, 5);
    EXPECT_EQ(std::u16string(name.CStr()), u"PlayerStats-03070905.stats");

    // Files left from an earlier run would spoil the count of exactly one below. Should an ASSERT
    // end this test early, its own file is removed here the next time.
    RemoveFilesStartingWith("PlayerStats-");
    Player(0).GetStats().playerMiscStats.values[47] = 21.0f;
    GameStats sampler;
    sampler.Update(&game.GetPlayerSystem());
    ASSERT_TRUE(sampler.SavePlayerStatsFile(&game.GetPlayerSystem()));
    const auto files = FilesStartingWith("PlayerStats-");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension().string(), ".stats");
    const std::string body = ReadBytes(files[0]);
    EXPECT_NE(body.find("VyreArchiveVersion 194\n"), std::string::npos) << body.substr(0, 200);
    EXPECT_NE(body.find("\nPlayer0\n\tCreditIncomeRate "), std::string::npos);
    EXPECT_NE(body.find("\nPlayer2\n"), std::string::npos);
    // Slot 1 is empty, and the file leaves it out altogether instead of writing a block of zeros.
    EXPECT_EQ(body.find("Player1"), std::string::npos);
    EXPECT_NE(body.find("\tUserActions 21.000000\n"), std::string::npos);
    bool logged = false;
    // Only the beginning of the line is compared, as the path after it depends on where the test
    // runs.
    for (const std::u16string& line : reports.Logs()) logged |= line.rfind(u"Saving stats to: ", 0) == 0;
    EXPECT_TRUE(logged);
    RemoveFilesStartingWith("PlayerStats-");
}

TEST_F(StatisticsSampleTest, TheStatisticsFileBesideASaveBringsBackTheWholeHistory) {
    GameStats sampler;
    // 502 samples: the ring keeps 500 and the first kept one is two intervals in.
    for (int i = 0; i < 502; ++i) {
        // The value equals the sample's number, which makes the order after reading visible: 2 to
        // 501 are expected at indexes 0 to 499.
        Player(2).GetStats().playerMiscStats.values[47] = static_cast<float>(i);
        game.SetGameTick(i * GameStats::kSamplePeriod);
        sampler.Update(&game.GetPlayerSystem());
    }
    ASSERT_EQ(sampler.GetSampleCount(), GameStats::kMaxSamples);
    std::filesystem::create_directories(game.GetFolder().Path() / "Scratch");
    const std::filesystem::path file = game.GetFolder().Path() / "Scratch" / "Saved.statsvyx";
    // The same file as the path above, spelled as the wide string the statistics' own functions
    // take.
    const std::u16string path = game.GetFolder().Wide("Scratch/Saved.statsvyx");
    ASSERT_TRUE(sampler.WriteSavedStatsFile(path.c_str()));

    GameStats read;
    // Reads into a fresh object, so the history can only have come from the file.
    ASSERT_TRUE(read.ReadSavedStatsFile(path.c_str()));
    EXPECT_EQ(read.GetSampleCount(), GameStats::kMaxSamples);
    EXPECT_EQ(read.firstSampleTime, sampler.firstSampleTime);
    EXPECT_EQ(read.firstSampleTime, 120.0f);
    // Oldest first, in the order they were taken.
    EXPECT_EQ(read.GetSampledStatValue(kUserActions, 2, 0), 2.0f);
    EXPECT_EQ(read.GetSampledStatValue(kUserActions, 2, 499), 501.0f);
    // The ranges are there after reading too, without a new sample having been taken.
    EXPECT_EQ(read.maxSampledStats.values[kUserActions], 501.0f);
    // Sampling goes on after the last kept sample.
    Player(2).GetStats().playerMiscStats.values[47] = 600.0f;
    // The next sampling tick after the last one, 501. The full ring drops sample 2, so index 0
    // moves on to 3 and the new 600 stands at index 499. This shows that a ring that was read
    // keeps its order when it wraps.
    game.SetGameTick(502 * GameStats::kSamplePeriod);
    read.Update(&game.GetPlayerSystem());
    EXPECT_EQ(read.GetSampledStatValue(kUserActions, 2, 0), 3.0f);
    EXPECT_EQ(read.GetSampledStatValue(kUserActions, 2, 499), 600.0f);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());

    // A ring count beyond the kept samples is refused and leaves the statistics reset; a
    // missing file changes nothing.
    std::string body = ReadBytes(file);
    const size_t at = body.find("currentSize 500");
    ASSERT_NE(at, std::string::npos);
    // 15 is the length of "currentSize 500", and the replacement is just as long, so the count is
    // the only thing in the file that changes.
    body.replace(at, 15, "currentSize 900");
    // The temporary stream closes at the end of this statement, so the changed file is complete
    // before it is read. Binary mode keeps the line ends as they were.
    std::ofstream(file, std::ios::binary) << body;
    EXPECT_FALSE(read.ReadSavedStatsFile(path.c_str()));
    // The object held 500 samples before this read. They are gone now, so a refused file does not
    // leave the old history standing.
    EXPECT_EQ(read.GetSampleCount(), 0);
    EXPECT_FALSE(reports.Errors().empty());
    reports.Clear();
    // Uses the other object, which still has its full history: a file that is not there must not
    // reset it.
    EXPECT_FALSE(sampler.ReadSavedStatsFile(game.GetFolder().Wide("Scratch/Missing.statsvyx").c_str()));
    EXPECT_EQ(sampler.GetSampleCount(), GameStats::kMaxSamples);
    reports.Clear();
    std::filesystem::remove(file);
}

// Whether stopping a started game writes the statistics and the economy report.
TEST(GameStopReports, OnlyAReportingStopWritesTheStatisticsAndTheEconomyFiles) {
    constexpr int kSavePlayerEconomyDetails = 101;
    for (bool writeReports : {false, true}) {
        SCOPED_TRACE(writeReports);
        // Both objects are made anew in each pass, so the second pass inherits nothing from the
        // first game.
        HeadlessGame headless;
        Game game;
        // The settings are global and outlive the loop; their values are kept here and put back at
        // the end of the pass.
        const bool statsWas = g_Settings->GetBool(kSettingSavePlayerStats);
        const bool economyWas = g_Settings->GetBool(kSavePlayerEconomyDetails);
        // Both settings are on in both passes. The flag given to ReleaseGame is then the only
        // difference, and it alone accounts for the files being there or not.
        g_Settings->SetBool(kSettingSavePlayerStats, true);
        g_Settings->SetBool(kSavePlayerEconomyDetails, true);
        // Starting from none makes the counts below exact: one file of each sort after a reporting
        // stop, none after the other.
        RemoveFilesStartingWith("PlayerStats-");
        RemoveFilesStartingWith("PlayerEconomy-");
        PlayerSetup setup;
        setup.type = PlayerSetupType::SinglePlayerNewGame;
        // Slots are closed first and slot 0 is opened afterwards, so the game starts with a single
        // human player.
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
        setup.slots[0].status = PlayerSetupSlotStatus::Human;
        ReportRecorder reports;
        ASSERT_TRUE(game.StartGame(7, GalaxySetup(), setup));
        game.ReleaseGame(writeReports);
        EXPECT_EQ(FilesStartingWith("PlayerStats-").size(), writeReports ? 1u : 0u);
        EXPECT_EQ(FilesStartingWith("PlayerEconomy-").size(), writeReports ? 1u : 0u);
        RemoveFilesStartingWith("PlayerStats-");
        RemoveFilesStartingWith("PlayerEconomy-");
        g_Settings->SetBool(kSettingSavePlayerStats, statsWas);
        g_Settings->SetBool(kSavePlayerEconomyDetails, economyWas);
        EXPECT_TRUE(reports.Asserts().empty());
    }
}

TEST(GameStatGroups, EveryStatisticButTheLostCountersIsListedInExactlyOneGroup) {
    ReportRecorder reports;
    // Counts how often each statistic occurs in the groups. Sizes alone would not reveal one that
    // is listed twice while another is missing.
    int listed[GameStatType::Count] = {};
    // The sizes add up to 145. With the seven lost counters named below that makes 152, one for
    // each number from 0 to 151.
    const int expectedCounts[GameStats::kStatGroupCount] = {19, 16, 16, 24, 10, 3, 18, 11, 15, 13};
    for (int group = 0; group < GameStats::kStatGroupCount; ++group) {
        const GameStats::StatTypeList list = GameStats::GetStatTypesOfGroup(group);
        EXPECT_EQ(list.count, expectedCounts[group]) << group;
        for (int i = 0; i < list.count; ++i) ++listed[list.types[i]];
    }
    std::vector<std::string> unlisted;
    for (int stat = 0; stat < GameStatType::Count; ++stat) {
        EXPECT_LE(listed[stat], 1) << stat;
        // Collected in rising order of number, which is the order the expected names must follow.
        if (listed[stat] == 0) unlisted.push_back(StringConvert::ToUtf8(GameStatType::ToString(stat)));
    }
    EXPECT_EQ(unlisted, (std::vector<std::string>{"AllSquadsLost", "AllFightersLost", "AllFrigatesLost",
                                                  "AllCapitalShipsLost", "AllStarbasesLost", "AllModulesLost",
                                                  "AllMinesLost"}));
    // The first and last of a group, and the titans' three.
    EXPECT_EQ(GameStats::GetStatTypesOfGroup(0).types[0], GameStatType::CreditIncomeRate);
    const GameStats::StatTypeList empire = GameStats::GetStatTypesOfGroup(9);
    EXPECT_EQ(empire.types[0], GameStatType::OverallCulturePercentage);
    EXPECT_EQ(empire.types[empire.count - 1], GameStatType::UserActions);
    const GameStats::StatTypeList titans = GameStats::GetStatTypesOfGroup(5);
    // An ASSERT, because types[2] is read below and a shorter list would not have it.
    ASSERT_EQ(titans.count, 3);
    EXPECT_EQ(StringConvert::ToUtf8(GameStatType::ToString(titans.types[0])), "HighestTitanLevel");
    EXPECT_EQ(StringConvert::ToUtf8(GameStatType::ToString(titans.types[2])), "AllTitansBuilt");
    EXPECT_TRUE(reports.Asserts().empty());

    // Another group is reported and lists nothing.
    for (int group : {-1, 10}) {
        reports.Clear();
        EXPECT_EQ(GameStats::GetStatTypesOfGroup(group).count, 0) << group;
        EXPECT_EQ(reports.Asserts().size(), 1u) << group;
    }
    EXPECT_EQ(GameStatType::FromString(u"UserActions"), GameStatType::UserActions);
    // -1 for an unknown name is also what the economy test above relies on to catch a misspelt
    // row.
    EXPECT_EQ(GameStatType::FromString(u"NoSuchStatistic"), -1);
}

// Each group of the statistics screen lists its statistics in display order.
TEST(GameStatGroups, EachGroupListsItsStatisticsInDisplayOrder) {
    // Built in pieces because the frigates' numbers 74 to 89 follow one another: 3 + 16 + 5 gives
    // the 24 entries expected of group 3. The five at the end are not in rising order, and their
    // order counts.
    std::vector<int> ships = {130, 131, 54};
    for (int stat = 74; stat <= 89; ++stat) ships.push_back(stat);
    for (int stat : {48, 71, 72, 73, 51}) ships.push_back(stat);
    // The position in this table is the group's number. Group 5, for example, begins with 126, the
    // highest titan level, and ends with 61, the titans built.
    const std::vector<std::vector<int>> groups = {
        {0, 110, 1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 3, 8},
        {18, 111, 19, 20, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 21, 24},
        {33, 112, 34, 35, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 36, 39},
        ships,
        {132, 125, 128, 129, 57, 90, 91, 92, 93, 94},
        {126, 127, 61},
        {65, 62, 68, 102, 101, 97, 96, 98, 99, 107, 108, 100, 103, 104, 105, 106, 109, 95},
        {114, 113, 115, 116, 117, 141, 142, 143, 144, 145, 146},
        {64, 50, 53, 56, 59, 60, 67, 70, 118, 123, 121, 119, 124, 122, 120},
        {135, 136, 137, 138, 139, 140, 147, 133, 134, 148, 149, 150, 151}};
    for (int group = 0; group < GameStats::kStatGroupCount; ++group) {
        const GameStats::StatTypeList list = GameStats::GetStatTypesOfGroup(group);
        // Comparing whole vectors checks length, content and order at once; the counting test
        // above would accept a group in any order.
        EXPECT_EQ(std::vector<int>(list.types, list.types + list.count), groups[static_cast<size_t>(group)]) << group;
    }
}

}  // namespace
}  // namespace Zorv::Testing
