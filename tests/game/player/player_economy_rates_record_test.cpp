// The economy rates' saved record: the two smuggling rates exist from saved-game version 39
// on, whatever version the archive format itself carries.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_save_system.h"
#include "game/player/player_economy_rates.h"
#include "support/headless_game.h"
#include "support/record_archive.h"

namespace Zorv::Testing {
namespace {

// Publishes a saved game's version while it lives, as the saved-game loader does.
struct SavedGameVersion {
    explicit SavedGameVersion(int version) { g_SaveGameVersion = version; }
    ~SavedGameVersion() { g_SaveGameVersion = -1; }
};

PlayerEconomyRates Filled() {
    PlayerEconomyRates rates;
    rates.planetTaxIncomeRate = 1.5f;
    rates.planetUpkeepRate = 2.5f;
    rates.tradeNetworkIncomeRate = 3.5f;
    rates.smugglingIncomeRate = 4.25f;
    rates.smugglingLossRate = 5.75f;
    rates.starBaseTaxIncomeRate = 6.5f;
    rates.capitalShipIncomeRate = 7.5f;
    rates.metalExtractionRate = 8.5f;
    rates.crystalExtractionRate = 9.5f;
    rates.metalRefineryIncomeRate = 10.5f;
    rates.crystalRefineryIncomeRate = 11.5f;
    return rates;
}

void ExpectAllButSmugglingOf(const PlayerEconomyRates& read, const PlayerEconomyRates& written, int version) {
    EXPECT_EQ(read.planetTaxIncomeRate, written.planetTaxIncomeRate) << version;
    EXPECT_EQ(read.planetUpkeepRate, written.planetUpkeepRate) << version;
    EXPECT_EQ(read.tradeNetworkIncomeRate, written.tradeNetworkIncomeRate) << version;
    EXPECT_EQ(read.starBaseTaxIncomeRate, written.starBaseTaxIncomeRate) << version;
    EXPECT_EQ(read.capitalShipIncomeRate, written.capitalShipIncomeRate) << version;
    EXPECT_EQ(read.metalExtractionRate, written.metalExtractionRate) << version;
    EXPECT_EQ(read.crystalExtractionRate, written.crystalExtractionRate) << version;
    EXPECT_EQ(read.metalRefineryIncomeRate, written.metalRefineryIncomeRate) << version;
    EXPECT_EQ(read.crystalRefineryIncomeRate, written.crystalRefineryIncomeRate) << version;
}

TEST(PlayerEconomyRatesRecord, TheSmugglingRatesAreReadFromSavedGameVersion39OnInBothForms) {
    HeadlessGame game;  // the core and its archive system
    PlayerEconomyRates written = Filled();
    auto write = [&](Archive& a) { written.WriteContents(a); };
    const std::string full = WriteRecordFile(true, write);
    // The writer always writes both keys.
    const std::string text = TextOf(written);
    EXPECT_NE(text.find("smugglingIncomeRate"), std::string::npos);
    EXPECT_NE(text.find("smugglingLossRate"), std::string::npos);
    std::string old = WithoutBinaryValue(full, BinaryFloat(written.smugglingIncomeRate));
    old = WithoutBinaryValue(old, BinaryFloat(written.smugglingLossRate));

    // A version-38 binary record has no smuggling values: every later field still reads right
    // and the two rates stay as they were.
    for (int version : {38, 1}) {
        SavedGameVersion loading(version);
        PlayerEconomyRates read;
        read.smugglingIncomeRate = -1.0f;
        read.smugglingLossRate = -2.0f;
        EXPECT_TRUE(ReadRecordFile(old, [&](Archive& a) { read.ReadContents(a); })) << version;
        ExpectAllButSmugglingOf(read, written, version);
        EXPECT_EQ(read.smugglingIncomeRate, -1.0f) << version;
        EXPECT_EQ(read.smugglingLossRate, -2.0f) << version;
    }
    for (int version : {39, 194, -1}) {
        SavedGameVersion loading(version);
        PlayerEconomyRates read;
        EXPECT_TRUE(ReadRecordFile(full, [&](Archive& a) { read.ReadContents(a); })) << version;
        ExpectAllButSmugglingOf(read, written, version);
        EXPECT_EQ(read.smugglingIncomeRate, written.smugglingIncomeRate) << version;
        EXPECT_EQ(read.smugglingLossRate, written.smugglingLossRate) << version;
    }
    EXPECT_TRUE(RecordRoundTrips(written));
}

}  // namespace
}  // namespace Zorv::Testing
