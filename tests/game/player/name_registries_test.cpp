// The race and faction name registries of the player system: names become small indices
// that never change, and the text comes back from the index.
#include <gtest/gtest.h>

#include <string>

#include "game/player/name_registries.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(NameRegistries, NamesFindTheirFirstPositionAndTheEmptyNameNone) {
    HeadlessGame game;
    const PlayerSystem& players = game.GetPlayerSystem();
    NameRegistry& factions = GetFactionNameRegistry();
    NameRegistry& races = GetRaceNameRegistry();
    ReportRecorder reports;

    // Two definitions naming the same new faction share its index.
    const int first = factions.Register(u"NameRegistryTestFaction");
    const int again = factions.Register(u"NameRegistryTestFaction");
    EXPECT_EQ(first, again);
    EXPECT_EQ(players.FindFactionIndex(u"NameRegistryTestFaction"), first);
    EXPECT_EQ(std::u16string(players.GetFactionName(first)), u"NameRegistryTestFaction");
    // Ordinal: another letter case is another name.
    EXPECT_EQ(players.FindFactionIndex(u"nameregistrytestfaction"), -1);
    EXPECT_EQ(factions.Register(u""), -1) << "the empty text is no faction";
    EXPECT_EQ(players.FindFactionIndex(u""), -1);

    const int race = races.Register(u"NameRegistryTestRace");
    EXPECT_EQ(players.FindRaceIndex(u"NameRegistryTestRace"), race);
    EXPECT_EQ(players.FindRaceIndex(u""), -1);
    EXPECT_EQ(players.FindRaceIndex(u"NameRegistryTestFaction"), -1) << "the registries are apart";
    EXPECT_TRUE(reports.IsEmpty());

    // Outside the registry: the empty text, reported.
    for (int index : {-1, factions.Size()}) {
        reports.Clear();
        const Char* name = players.GetFactionName(index);
        ASSERT_NE(name, nullptr) << index;
        EXPECT_EQ(std::u16string(name), u"") << index;
        EXPECT_EQ(reports.CountAsserts(u"factionNameIndex > -1 && factionNameIndex < factions.Size()"), 1) << index;
    }
}

}  // namespace
}  // namespace Zorv::Testing
