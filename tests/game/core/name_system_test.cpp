// The star and planet name lists: collected by identifier in table order up to 512, shuffled
// with one draw per entry from the given stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random_stream.h"
#include "engine/string/string_library.h"
#include "game/core/name_system.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Fills in only the identifiers. A row's position matters, as the name lists hold row numbers and
// not texts.
StringSystem::StringTable Table(const std::vector<std::u16string>& ids) {
    StringSystem::StringTable table;
    table.Resize(static_cast<int>(ids.size()));
    for (int i = 0; i < table.Size(); ++i) table[i].ID = ids[static_cast<size_t>(i)].c_str();
    return table;
}

std::vector<int> Values(const NameSystem::NameStringIndices& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Size(); ++i) out.push_back(list[i]);
    return out;
}

TEST(NameSystem, CollectsByIdentifierInTableOrderUpTo512) {
    std::vector<std::u16string> ids = {u"IDS_PLANETNAME_A", u"IDS_OTHER"};
    // Rows 2 to 601 are star names. With 26 letters for 600 rows the identifiers repeat, and
    // repeated ones are collected too.
    for (int i = 0; i < 600; ++i) ids.push_back(u"IDS_STARNAME_" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
    ids.push_back(u"X_IDS_PLANETNAME_B");
    const StringSystem::StringTable table = Table(ids);
    Testing::ReportRecorder reports;
    NameSystem names;
    names.StartUp(table);
    const NameSystem::NameStringIndices& stars = names.GetNames(NameSystem::StarNames);
    ASSERT_EQ(stars.Size(), 512);
    // The 512 entries cover rows 2 to 513; the star names in rows 514 to 601 are left out without
    // a report.
    EXPECT_EQ(stars[0], 2);
    EXPECT_EQ(stars[511], 513);
    // Row 602 has its identifier behind a prefix, so a match may lie anywhere in the text.
    EXPECT_EQ(Values(names.GetNames(NameSystem::PlanetNames)), (std::vector<int>{0, 602}));
    // The empty text matches every entry; the search is case-sensitive.
    NameSystem::NameStringIndices all;
    NameSystem::CollectNameStringIndices(all, u"", Table({u"a", u"b"}));
    EXPECT_EQ(Values(all), (std::vector<int>{0, 1}));
    NameSystem::NameStringIndices none;
    NameSystem::CollectNameStringIndices(none, u"ids_starname_", table);
    EXPECT_EQ(none.Size(), 0);
    EXPECT_TRUE(reports.IsEmpty());
    // 2 names neither list, which is reported once.
    names.Collect(2, table);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(NameSystem, ShufflesWithOneDrawPerEntry) {
    NameSystem names;
    names.StartUp(Table({u"IDS_STARNAME_A", u"IDS_STARNAME_B", u"IDS_STARNAME_C", u"IDS_STARNAME_D", u"IDS_PLANETNAME_P"}));
    RandomStream random;
    random.Seed(5);
    // A copy of the seeded stream, taken before the shuffle, so that the test can repeat the same
    // draws.
    RandomStream expected = random;
    NameSystem::NameStringIndices out;
    names.GetShuffledNames(out, random, NameSystem::StarNames);
    std::vector<int> order = {0, 1, 2, 3};
    for (int j = 0; j < 4; ++j) {
        // Each draw picks from all four places, not just from those still left: 0.6 gives 2.4 and
        // so place 2. The limit catches a draw of 1.0, which would give 4.
        int r = static_cast<int>(expected.GetRandomFloat() * 4.0f);
        if (r > 3) r = 3;
        std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(r)]);
    }
    EXPECT_EQ(Values(out), order);
    // The next draws agree only if the shuffle took exactly four.
    EXPECT_EQ(random.GetRandomFloat(), expected.GetRandomFloat());
    // The same stream state gives the same order.
    RandomStream again;
    again.Seed(5);
    NameSystem::NameStringIndices second;
    names.GetShuffledNames(second, again, NameSystem::StarNames);
    EXPECT_EQ(Values(second), order);
    // One entry draws once and stays; an empty list draws nothing.
    RandomStream one = random;
    RandomStream oneExpected = random;
    names.GetShuffledNames(out, one, NameSystem::PlanetNames);
    // The list still held four star names; they are replaced by table row 4, not added to.
    EXPECT_EQ(Values(out), (std::vector<int>{4}));
    oneExpected.GetRandomFloat();
    EXPECT_EQ(one.GetRandomFloat(), oneExpected.GetRandomFloat());
    NameSystem empty;
    RandomStream untouched = random;
    // The entry from the call before has to be gone although there is nothing to put in its place.
    empty.GetShuffledNames(out, random, NameSystem::StarNames);
    EXPECT_EQ(out.Size(), 0);
    EXPECT_EQ(random.GetRandomFloat(), untouched.GetRandomFloat());
}

}  // namespace
}  // namespace Zorv
