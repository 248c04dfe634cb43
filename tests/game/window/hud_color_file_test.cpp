// The interface's colour table file: every key in its fixed order with the array entries'
// names and indices put in, each colour read back as written in both archive forms, and a
// file that cannot be opened changing nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game/player/hud_color.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Takes the first word of a line and drops the rest, so the colour values never reach the list.
// The result's index is therefore the key's place among the lines that hold a word, which is what
// the index checks below count on.
std::vector<std::string> Keys(const std::string& body) {
    std::vector<std::string> keys;
    std::istringstream lines(body);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        // The extraction skips leading blanks and fails on a line without a word, so a blank line
        // adds no entry and shifts no index.
        if (words >> key) keys.push_back(key);
    }
    return keys;
}

// Distinct colours throughout (the file holds 8 bits a component), so that a key read into
// the wrong member shows.
void Fill(HUDColor& table) {
    uint32_t n = 0;
    // Captures the counter by reference, so numbering runs on from one array into the next instead
    // of starting again at 1.
    auto next = [&](Color& c) {
        ++n;
        // Red is the counter itself, which keeps the colours distinct as long as it stays below
        // 256; a larger count would spill into the alpha bits. Green and blue are masked because
        // their products do pass 255. For n = 100 red is 100, green 300 & 255 = 44 and blue 700 &
        // 255 = 188, giving 0x80642CBC.
        c = Color::FromARGB(0x80000000u | (n << 16) | (((n * 3u) & 0xFFu) << 8) | ((n * 7u) & 0xFFu));
    };
    next(table.positive);
    next(table.normal);
    for (Color& c : table.playerColors) next(c);
    for (Color& c : table.chatTextContextColors) next(c);
    next(table.middleHull);
    for (Color& c : table.isBusyEntityUnderlayColors) next(c);
    for (Color& c : table.loadBarProgressColors) next(c);
    for (Color& c : table.barGlowAnimatedColors) next(c);
    for (Color& c : table.pipColors) next(c);
    next(table.marketSellPriceColor);
}

TEST(HUDColorFile, EveryKeyComesInItsFixedOrder) {
    ReportRecorder reports;
    HUDColor table;
    const std::vector<std::string> keys = Keys(TextOf(table));
    // Must stop the test on a mismatch: the lines below index up to keys[137] without a bounds
    // check.
    ASSERT_EQ(keys.size(), 144u);
    EXPECT_EQ(keys.front(), "positive");
    EXPECT_EQ(keys[3], "highlight");
    EXPECT_EQ(keys[6], "normal");
    EXPECT_EQ(keys[9], "playerColor:0");
    // Ten numbered players take 9 to 18, so the NPC entry sits at 19 and the chat contexts begin
    // at 20.
    EXPECT_EQ(keys[18], "playerColor:9");
    EXPECT_EQ(keys[19], "playerColor:NPC");
    EXPECT_EQ(keys[20], "chatTextContext:GameSystemMessage");
    EXPECT_EQ(keys[33], "chatTextContext:QELSentWhisper");
    EXPECT_EQ(keys[44], "chatTextContext:IgnoreNameRemoved");
    EXPECT_EQ(keys[45], "minAllianceActivePlayer");
    EXPECT_EQ(keys[53], "minHull");
    EXPECT_EQ(keys[74], "travelGridColor:SolarSystem");
    EXPECT_EQ(keys[75], "travelGridColor:Planet");
    EXPECT_EQ(keys[79], "travelLineBaseColor:Moving");
    EXPECT_EQ(keys[94], "travelLinePulseColor:RallyPoint");
    EXPECT_EQ(keys[95], "planetRangeColor:HyperspaceStart");
    EXPECT_EQ(keys[97], "isBusyEntityUnderlayColor:AttackingMin");
    // The 22 entries of the busy colours run from 97 to 118 as Min and Max pairs, so an entry's
    // place is 97 plus its index.
    EXPECT_EQ(keys[118], "isBusyEntityUnderlayColor:WarningMax");
    EXPECT_EQ(keys[119], "fancyBandBoxOutlineColor");
    EXPECT_EQ(keys[120], "loadBarProgressColor:0");
    EXPECT_EQ(keys[125], "barGlowAnimatedColor:0");
    EXPECT_EQ(keys[134], "pipColor:Selected");
    EXPECT_EQ(keys[137], "textListSelectionBackdropColor");
    EXPECT_EQ(keys.back(), "marketSellPriceColor");
    EXPECT_TRUE(reports.IsEmpty());
}

// Checks the table twice: once through the round-trip helper as a whole, then by reading the text
// into a fresh table and comparing single members, so a failure names the member that went wrong.
TEST(HUDColorFile, ColoursReadBackAsWrittenInBothForms) {
    ReportRecorder reports;
    HUDColor table;
    Fill(table);
    EXPECT_TRUE(RecordRoundTrips(table));
    HUDColor read;
    ASSERT_TRUE(ReadRecordFromText(read, TextOf(table), -1));
    EXPECT_EQ(read.positive, table.positive);
    EXPECT_EQ(read.normal, table.normal);
    EXPECT_EQ(read.playerColors[7], table.playerColors[7]);
    // The last chat entry, key 20 + 24 = 44. Comparing last entries shows that the reading reached
    // the end of the array.
    EXPECT_EQ(read.chatTextContextColors[24], table.chatTextContextColors[24]);
    EXPECT_EQ(read.middleHull, table.middleHull);
    EXPECT_EQ(read.isBusyEntityUnderlayColors[21], table.isBusyEntityUnderlayColors[21]);
    EXPECT_EQ(read.loadBarProgressColors[2], table.loadBarProgressColors[2]);
    EXPECT_EQ(read.pipColors[PipColorType::BandBoxed], table.pipColors[PipColorType::BandBoxed]);
    EXPECT_EQ(read.marketSellPriceColor, table.marketSellPriceColor);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(HUDColorFile, NamesOutsideTheirTablesAreReportedAndGiveNone) {
    ReportRecorder reports;
    // 7 is the last valid travel line type, so this call and the next one pin both sides of the
    // upper bound.
    EXPECT_EQ(std::u16string(HUDColor::GetTravelLineTypeName(7)), u"RallyPoint");
    EXPECT_EQ(HUDColor::GetTravelLineTypeName(8), nullptr);
    EXPECT_EQ(HUDColor::GetChatTextContextName(-1), nullptr);
    EXPECT_EQ(HUDColor::GetIsBusyTypeName(22), nullptr);
    // One failed check for each of the three calls outside a table; the valid name above adds
    // none.
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
    reports.Clear();
}

TEST(HUDColorFile, AFileThatCannotBeOpenedChangesNothing) {
    ReportRecorder reports;
    HUDColor table;
    Fill(table);
    // Fill gave this member the second colour, 0x8002060E, so a table reset to its defaults by the
    // failed load would show as well as one partly read.
    const Color before = table.normal;
    EXPECT_FALSE(table.LoadFromFile(u"/nonexistent/folder/colors.color"));
    EXPECT_EQ(table.normal, before);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
