// A player's state: its one saved record (which must convert text -> binary -> text
// unchanged), the bounded dead-ship list, the version-dependent minor-faction key, the
// checksum, defeat, and the drawing of race and faction relations values.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "game/ai/player_ai.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/name_registries.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Widens one char to one char16_t without decoding, which is enough for the plain digits passed to
// it here.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Counts the places where the key starts; the search resumes one character after each hit. Callers
// frame the key with newlines or a space, so that "\ndeadShipLevelInfo\n" does not count the line
// "deadShipLevelInfoCount 1", and the leading newline leaves indented lines out.
size_t CountOf(const std::string& text, const std::string& key) {
    size_t n = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
    return n;
}

// Puts a recognizable value into many parts of the record, so that a field lost or swapped in
// conversion shows up. The round-trip test repeats many of these values in its key list, so a
// change here must be made there too.
void Fill(IPlayer& player) {
    player.SetIndex(2);
    player.name = u"Vasari Prime";
    player.scenarioName = u"Duel";
    // The count comes before the writes to perPlayer[1], which is the last entry when there are
    // two players.
    player.GetAlliance().SetPlayerCount(2);
    player.GetAlliance().perPlayer[1].statuses[3].isAllied = true;
    player.GetAlliance().perPlayer[1].statuses[3].lastBrokenAllianceTime = 12.5f;
    player.credits = 1500.0f;
    player.GetRates().planetTaxIncomeRate = 2.5f;
    player.GetShipResurrection().RecordDeadShipLevel(EntityDefName(u"CapitalShipA"), 5, 900.0f);
    // The same ship type again updates its entry instead of adding one, and each value keeps its
    // larger reading: levels 5 and 3 leave 5, points 900 and 1200 leave 1200.
    player.GetShipResurrection().RecordDeadShipLevel(EntityDefName(u"CapitalShipA"), 3, 1200.0f);
    player.GetStats().playerMiscStats.values[13] = 40.0f;
    player.GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated][5] = 7;
    player.AddResource(Resource::Metal, ResourceChangeContext::GainedFromDebug, 30.0f);
    player.GetRanking().rankingInfo[15].number = 4;
    player.GetRanking().rankingInfo[15].value = 0.5f;
    player.themeRef.themeIndex = 3;
    player.themeRef.groupName = u"Vasari";
    player.nextFleetIconIndex = 6;
    player.minorFactionPlayerDefIndex = 1;
    player.raceFactionRelationsMod.Resize(1);
    player.raceFactionRelationsMod[0].raceMod = 0.75f;
    player.raceFactionRelationsMod[0].factionMod.Resize(1);
    player.raceFactionRelationsMod[0].factionMod[0] = -0.25f;
    player.raceFactionRelationsCached = true;
    player.victoryType = 4;
}

TEST(PlayerState, TheRecordRoundTripsWithEveryPartInOrder) {
    HeadlessGame game;
    IPlayer first, second, third;
    Fill(first);
    const std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    const char* keysInOrder[] = {"index 2", "name \"Vasari Prime\"", "victoryStatus 0", "playerCount 2",
                                 "peaceTreatyPlayers", "credits 1500", "planetTaxIncomeRate 2.5",
                                 "researchSubjectCount", "isPlayerAIControlActive", "npcType -1",
                                 "deadShipLevelInfoCount 1", "experiencePoints 1200", "resourceChangeTotals",
                                 "resourceChangeContextCount 32", "entityCountTypeCount 57", "miscStatCount 48",
                                 "homePlanet", "longestPath 0", "rankingInfo", "isThemeSelfColored FALSE",
                                 "themeRef", "nextFleetIconIndex 6", "hasBeenVictimOfEnvoyEspionage",
                                 "minorFactionPlayerDefIndex 1", "raceFactionRelationsModCount 1",
                                 "raceFactionRelationsCached TRUE", "victoryType 4"};
    // Each search starts where the previous key was found, so a key that is present but stands too
    // early in the record fails as well.
    size_t at = 0;
    for (const char* key : keysInOrder) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << text;
        at = found;
    }
    // The newlines on both sides count only the bare headings, one for each of the 16 ranking
    // records. Fill set values in the last of them, index 15.
    EXPECT_EQ(CountOf(text, "\nrankingInfo\n"), 16U);
    EXPECT_EQ(CountOf(text, "\ndeadShipLevelInfo\n"), 1U);
    EXPECT_NE(text.find("level 5"), std::string::npos);
    // The record goes from first into second, from second into third, and third is written once
    // more, so a loss in either reading changes what comes out at the end.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.GetCheckSum(), first.GetCheckSum());
    // Statistics are not part of the checksum, so equal checksums say nothing about them and this
    // value is compared on its own.
    EXPECT_EQ(third.GetStats().playerMiscStats.values[13], 40.0f);
    EXPECT_EQ(third.GetResourceChangeTotals().totalGained[Resource::Metal], 30.0f);
}

TEST(PlayerState, ADeadShipCountAboveNineKeepsNineAndStaysInStep) {
    HeadlessGame game;
    IPlayer first;
    // victoryType is written after the dead-ship list. Getting 9 back below shows that the reader
    // consumed all twelve entries and not just the nine it kept.
    first.victoryType = 9;
    std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    std::string entries = "deadShipLevelInfoCount 12\n";
    // Entry i carries level i, so the kept entry at index 8 must have level 8. That tells the
    // first nine entries from the last nine.
    for (int i = 0; i < 12; ++i) {
        entries += "deadShipLevelInfo\n\tshipType \"Ship" + std::to_string(i) + "\"\n\tlevel " + std::to_string(i) +
                   "\n\texperiencePoints 0.000000\n";
    }
    // A fresh player has no dead ships and writes the count 0 with no entries after it, so
    // replacing this one line is enough to insert a complete longer list.
    const size_t at = text.find("deadShipLevelInfoCount 0\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("deadShipLevelInfoCount 0\n").size(), entries);
    IPlayer second;
    {
        ReportRecorder reports;
        game.ReadRecord("TXT\n" + text, [&](Archive& a) { second.ReadContents(a); });
        bool reported = false;
        // One report containing the text is enough; other reports made while reading do not
        // disturb the check.
        for (const auto& r : reports.All()) {
            reported |= r.text.find(u"deadShipLevelInfoCount exceeds the maximum allowed. 12 requested but only 9 "
                                    u"allowed.") != std::u16string::npos;
        }
        EXPECT_TRUE(reported);
    }
    ASSERT_EQ(second.GetShipResurrection().deadShipLevelInfo.Size(), 9);
    EXPECT_EQ(second.GetShipResurrection().deadShipLevelInfo.Begin()[8].level, 8);
    EXPECT_EQ(second.victoryType, 9);
    // Written again, the record holds nine entries, so the surplus was dropped and not merely
    // hidden behind the size.
    const std::string again = game.RecordText([&](Archive& a) { second.WriteContents(a); });
    EXPECT_EQ(CountOf(again, "\ndeadShipLevelInfo\n"), 9U);
}

TEST(PlayerState, TheDeadShipListKeepsTheMaximaAndRefusesATenthType) {
    PlayerShipResurrection resurrection;
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(resurrection.RecordDeadShipLevel(EntityDefName(Wide(std::to_string(i)).c_str()), 1, 1.0f));
    }
    // Names "0" to "8" have taken the nine places. A new type is refused with false and leaves no
    // trace, so the lookup gives null.
    EXPECT_FALSE(resurrection.RecordDeadShipLevel(EntityDefName(u"Tenth"), 2, 2.0f));
    EXPECT_EQ(resurrection.FindDeadShipLevelInfo(EntityDefName(u"Tenth")), nullptr);
    // The list is still full, but "4" is already in it and can be updated. Level and points are
    // compared separately: the level rises from 1 to 6, while the points stay at 1.0 because 0.5
    // is lower.
    EXPECT_TRUE(resurrection.RecordDeadShipLevel(EntityDefName(u"4"), 6, 0.5f));
    EXPECT_EQ(resurrection.FindDeadShipLevelInfo(EntityDefName(u"4"))->level, 6);
    EXPECT_EQ(resurrection.FindDeadShipLevelInfo(EntityDefName(u"4"))->experiencePoints, 1.0f);
}

// The record of a save before the minor factions: four faction flags in place of the faction
// kind (the fourth only from version 37 on) and no minor-faction index.
// A record as saves before version 195 held it: without the build and minor-faction planners'
// keys and the diplomacy step's three timers.
std::string WithoutPlannerState(std::string text) {
    const char* const keys[] = {"buildAISpendingCount",
                                "buildAISpending",
                                "maxBountyBidCount",
                                "minorFactionAbilitySavingsCredits",
                                "minorFactionAbilitySavingsMetal",
                                "minorFactionAbilitySavingsCrystal",
                                "nextTimeToUpdateMilitaryPresence",
                                "nextTimeToOfferRandomQuest",
                                "lastUpdateTime"};
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A line includes its newline, and a last line without one ends at the end of the text.
        // The kept lines can therefore be joined again without adding anything.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        // Leading tabs are skipped, so a key is recognized at whatever depth it is nested.
        const size_t first = line.find_first_not_of('\t');
        bool drop = false;
        for (const char* key : keys) {
            // The key is compared together with the space after it, so "buildAISpending" does not
            // match the line of a longer key that begins the same way. The npos test must come
            // first: for a last line made of tabs alone, compare would throw for a start beyond
            // the line's end.
            drop = drop || (first != std::string::npos && line.compare(first, std::string(key).size() + 1, std::string(key) + " ") == 0);
        }
        if (!drop) out += line;
        start = end;
    }
    return text.size() == out.size() ? text : out;
}

// Turns a freshly written record into the older layout. The planner keys and the minor-faction
// index go out, two flags go in after isUnitAIControlActive, and one or two more take the place of
// npcType. withMadQuorath decides whether the fourth flag is written at all, madQuorath only its
// value.
std::string OldForm(std::string text, bool pirate, bool rebel, bool occupation, bool madQuorath, bool withMadQuorath) {
    text = WithoutPlannerState(text);
    const auto flag = [](const char* key, bool value) { return std::string(key) + (value ? " TRUE\n" : " FALSE\n"); };
    // Changes the first occurrence only and fails the test when there is none, so a renamed key
    // cannot quietly leave the record in its newer form.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    const size_t index = text.find("minorFactionPlayerDefIndex ");
    EXPECT_NE(index, std::string::npos);
    if (index != std::string::npos) text.erase(index, text.find('\n', index) + 1 - index);
    // The line is matched together with its value, so the recorded player must have unit AI
    // control switched off.
    replace("isUnitAIControlActive FALSE\n",
            "isUnitAIControlActive FALSE\n" + flag("isPirateRaider", pirate) + flag("isRebel", rebel));
    const size_t npc = text.find("npcType ");
    EXPECT_NE(npc, std::string::npos);
    if (npc != std::string::npos) {
        // The length runs from the key through its newline: "npcType -1\n" gives 11 characters.
        // The flags bring their own newlines, so the next key still starts on a new line.
        text.replace(npc, text.find('\n', npc) + 1 - npc,
                     flag("isOccupation", occupation) + (withMadQuorath ? flag("isMadQuorath", madQuorath) : ""));
    }
    return text;
}

TEST(PlayerState, ASaveBeforeVersion193KeepsTheMinorFactionIndex) {
    HeadlessGame game;
    IPlayer first;
    first.minorFactionPlayerDefIndex = 5;
    first.raceFactionRelationsCached = true;
    std::string text = OldForm(game.RecordText([&](Archive& a) { first.WriteContents(a); }), false, false, false, false, true);
    IPlayer old;
    // The reader takes the layout from this global. It is set just before reading and put back to
    // -1 right after, so that nothing else is read as an old save.
    g_SaveGameVersion = 192;
    game.ReadRecord("TXT\n" + text, [&](Archive& a) { old.ReadContents(a); });
    g_SaveGameVersion = -1;
    // The 5 never reached the old text, so the index ends at -1. The flag in the next check stands
    // after the place of the absent key and is still read as TRUE, so the reader did not look for
    // that key in this version.
    EXPECT_EQ(old.minorFactionPlayerDefIndex, -1);
    EXPECT_TRUE(old.raceFactionRelationsCached);
}

TEST(PlayerState, AnOldSaveTurnsTheFirstSetFactionFlagIntoTheFactionKind) {
    struct Case {
        int version;
        bool pirate, rebel, occupation, madQuorath;
        int preset;
        int expected;
    };
    // preset is the kind the player has before reading, expected the kind after it. Flags count in
    // the order pirate, rebel, occupation, fourth flag: the first row sets all four and gives
    // PirateRaider, the third sets the last two and gives OccupationVictory. Versions 37 and 36
    // lie on either side of the fourth flag's introduction.
    const Case cases[] = {
        {192, true, true, true, true, -1, NPCType::PirateRaider},
        {192, false, true, true, false, -1, NPCType::Rebel},
        {100, false, false, true, true, -1, NPCType::OccupationVictory},
        {37, false, false, false, true, -1, NPCType::MadQuorath},
        {36, false, false, false, false, NPCType::Militia, NPCType::Militia},  // no flag: the value stays
        {192, false, false, false, false, NPCType::MinorFaction, NPCType::MinorFaction},
    };
    HeadlessGame game;
    for (const Case& c : cases) {
        IPlayer first;
        // These two values lie between the first pair of flags and the flags that replace npcType.
        // Reading them back unchanged shows that the reader stayed in step after the first pair.
        first.GetPlayerAI().averageShipSpeed = 310.0f;
        first.GetQuestAI().attackMissionSenderIndex = 4;
        std::string text = OldForm(game.RecordText([&](Archive& a) { first.WriteContents(a); }), c.pirate, c.rebel,
                                   c.occupation, c.madQuorath, c.version >= IPlayer::kMadQuorathFlagVersion);
        // Nor had saves before version 39 the two smuggling rates.
        if (c.version < PlayerEconomyRates::kSmugglingRatesVersion) {
            for (const char* key : {"smugglingIncomeRate ", "smugglingLossRate "}) {
                size_t at = text.find(key);
                ASSERT_NE(at, std::string::npos) << key;
                // Moves back to the start of the key's line, so its tabs are erased along with it.
                // Were the key on the very first line, rfind would give npos, and adding one wraps
                // that to 0, the start of the text.
                at = text.rfind('\n', at) + 1;
                text.erase(at, text.find('\n', at) + 1 - at);
            }
        }
        IPlayer old;
        // Set before reading, because the rows without any flag expect the kind that was already
        // there to survive.
        old.SetNPCType(c.preset);
        g_SaveGameVersion = c.version;
        game.ReadRecord("TXT\n" + text, [&](Archive& a) { old.ReadContents(a); });
        g_SaveGameVersion = -1;
        EXPECT_EQ(old.GetNPCType(), c.expected) << c.version;
        EXPECT_EQ(old.GetPlayerAI().averageShipSpeed, 310.0f);
        EXPECT_EQ(old.GetQuestAI().attackMissionSenderIndex, 4);
        EXPECT_TRUE(old.raceFactionRelationsCached == first.raceFactionRelationsCached);
    }
}

TEST(PlayerState, TheComputerPlayerRecordsRoundTripInOrderWithAnEqualChecksum) {
    HeadlessGame game;
    IPlayer first, second, third;
    first.SetPlayerAIControlActive(true);
    first.GetPlayerAI().averageShipSpeed = 412.5f;
    first.GetPlayerAI().aiStyleRandomOffset = 3;
    first.SetNPCType(NPCType::Militia);
    PlayerDiplomacyAI& diplomacy = first.GetDiplomacyAI();
    // Two players give the records 0 and 1, so playerInfo[1] can be filled below.
    diplomacy.SetPlayerCount(2);
    diplomacy.playerInfo[1].missionRejectCount = 6;
    diplomacy.playerInfo[1].questMods = {PlayerDiplomacyAI::PlayerInfo::QuestMod(3.0f, 0.25f)};
    // The last of the 67 taunt clocks, so a list that is cut short or shifted by one entry is
    // noticed.
    diplomacy.tauntTime[66] = 71.0f;
    diplomacy.lastTauntTime = 70.0f;
    diplomacy.nextTimeToUpdateAlliances = 15.0f;
    diplomacy.nextTimeToUpdateFosterTarget = 600.0f;
    diplomacy.lastUpdateDiplomaticPointsTime = 5.5f;
    diplomacy.fosterTargetIndex = 1;
    diplomacy.diplomaticPoints = 40.0f;
    diplomacy.diplomaticRate = 0.5f;
    diplomacy.aiBonusRelationship = 2.25f;
    first.GetAlliance().allianceCounts[AllianceType::PeaceTreaty] = 2;
    first.GetQuestAI().doingAttackMission = true;
    first.GetQuestAI().attackMissionSenderIndex = 7;
    PlayerAI& ai = first.GetPlayerAI();
    ai.buildAI.creditsSpent[BuildAISpendingCategory::MetalPurchases] = 125.0f;
    ai.buildAI.bounty.maxBidCount = 3;
    ai.minorFactionAbilityAI.savingsMetal = 45.0f;
    ai.nextTimeToUpdateMilitaryPresence = 900.0f;
    ai.nextTimeToOfferRandomQuest = 444.0f;
    ai.lastDiplomacyUpdateTime = 333.0f;
    const std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    // These are the values set above in the order of the record. Enumerators appear as numbers, so
    // Militia is searched for as "npcType 4". The planner keys stand in two groups, one before the
    // diplomacy keys and one after them.
    const char* keysInOrder[] = {"isPlayerAIControlActive TRUE", "isUnitAIControlActive FALSE", "averageShipSpeed 412.5",
                                 "missionManagement", "Missions", "numEntities 0", "allPlayerSensorInfo",
                                 "buildAISpendingCount 10", "buildAISpending 125", "maxBountyBidCount 3",
                                 "minorFactionAbilitySavingsCredits 0", "minorFactionAbilitySavingsMetal 45",
                                 "minorFactionAbilitySavingsCrystal 0", "playerInfoCount 2", "playerInfo",
                                 "missionRejectCount 6", "tauntTimeCount 67", "tauntTime 71", "lastTauntTime 70",
                                 "nextTimeToUpdateAlliances 15", "nextTimeToUpdateQuestsAndTaunts",
                                 "nextTimeToUpdateFosterTarget 600", "nextTimeToUpdateDiplomaticPoints",
                                 "lastUpdateDiplomaticPointsTime 5.5", "fosterTargetIndex 1", "alliancesCounts 23",
                                 "allianceCounts 2", "diplomaticPoints 40", "diplomaticRate 0.5",
                                 "aiBonusRelationship 2.25", "nextTimeToUpdateMilitaryPresence 900",
                                 "nextTimeToOfferRandomQuest 444", "lastUpdateTime 333", "aiStyleRandomOffset 3",
                                 "playerQuestAI",
                                 "doingAttackMission TRUE", "attackMissionSenderIndex 7", "npcType 4",
                                 "deadShipLevelInfoCount"};
    size_t at = 0;
    for (const char* key : keysInOrder) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << text;
        at = found;
    }
    // The count line is spelled alliancesCounts and each entry allianceCounts, so the key with its
    // trailing space counts entries only, one for each of the 23 kinds.
    EXPECT_EQ(CountOf(text, "\nallianceCounts "), 23U);
    EXPECT_EQ(CountOf(text, "\ntauntTime "), 67U);
    third.GetDiplomacyAI().SetPlayerCount(5);  // reading sizes the records to the saved count
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.GetCheckSum(), first.GetCheckSum());
    EXPECT_EQ(third.GetPlayerAICheckSum(), first.GetPlayerAICheckSum());
    EXPECT_EQ(third.GetDiplomacyAI().GetPlayerCount(), 2);
    EXPECT_EQ(third.GetDiplomacyAI().playerInfo[1].questMods.size(), 1U);
    // The taunt clocks are left out of the checksum, so a lost clock would not show there and
    // needs its own comparison.
    EXPECT_EQ(third.GetDiplomacyAI().tauntTime[66], 71.0f);
    EXPECT_EQ(third.GetAlliance().allianceCounts[AllianceType::PeaceTreaty], 2);
    EXPECT_TRUE(third.GetQuestAI().doingAttackMission);
    EXPECT_EQ(third.GetNPCType(), NPCType::Militia);
    EXPECT_EQ(third.GetPlayerAI().buildAI.creditsSpent[BuildAISpendingCategory::MetalPurchases], 125.0f);
    EXPECT_EQ(third.GetPlayerAI().buildAI.bounty.maxBidCount, 3);
    EXPECT_EQ(third.GetPlayerAI().minorFactionAbilityAI.savingsMetal, 45.0f);
    EXPECT_EQ(third.GetPlayerAI().nextTimeToUpdateMilitaryPresence, 900.0f);
    EXPECT_EQ(third.GetPlayerAI().nextTimeToOfferRandomQuest, 444.0f);
    EXPECT_EQ(third.GetPlayerAI().lastDiplomacyUpdateTime, 333.0f);

    // A save of version 194 holds none of them: they keep the values of construction and the
    // keys after them are read in step.
    IPlayer old;
    g_SaveGameVersion = 194;
    // Only the planner keys are taken out. At version 194 the record already has npcType and the
    // minor-faction index, so the flag layout of OldForm would be wrong here.
    game.ReadRecord("TXT\n" + WithoutPlannerState(text), [&](Archive& a) { old.ReadContents(a); });
    g_SaveGameVersion = -1;
    EXPECT_EQ(old.GetPlayerAI().buildAI.bounty.maxBidCount, 0);
    // The text was made from a player with 900 here; 300 is what a newly built player starts with.
    EXPECT_EQ(old.GetPlayerAI().nextTimeToUpdateMilitaryPresence, 300.0f);
    EXPECT_EQ(old.GetPlayerAI().nextTimeToOfferRandomQuest, 0.0f);
    // aiStyleRandomOffset and npcType stand after both groups of absent keys, and diplomaticPoints
    // stands between the two. Their right values show that each group was skipped without losing
    // the place.
    EXPECT_EQ(old.GetPlayerAI().aiStyleRandomOffset, 3);
    EXPECT_EQ(old.GetNPCType(), NPCType::Militia);
    EXPECT_EQ(old.GetDiplomacyAI().diplomaticPoints, 40.0f);
}

// The taunt clocks differ between machines, so a synchronisation snapshot leaves them out while
// the rest of the record is written as in a save.
TEST(PlayerState, ASynchronisationSnapshotLeavesTheTauntClocksOut) {
    HeadlessGame game;
    IPlayer player;
    player.GetDiplomacyAI().SetPlayerCount(2);
    player.GetDiplomacyAI().lastTauntTime = 70.0f;
    // The switch is static and applies to whatever is written afterwards. It goes back to true
    // before the second record, so the two texts come from the same player and differ by this
    // setting alone.
    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string snapshot = game.RecordText([&](Archive& a) { player.WriteContents(a); });
    EntityArchive::SetUserInterfaceStateSaved(true);
    const std::string save = game.RecordText([&](Archive& a) { player.WriteContents(a); });
    // The space in "tauntTime " makes this search look for the entries themselves, apart from the
    // tauntTimeCount line.
    for (const char* key : {"tauntTimeCount", "tauntTime ", "lastTauntTime"}) {
        EXPECT_EQ(snapshot.find(key), std::string::npos) << key;
        EXPECT_NE(save.find(key), std::string::npos) << key;
    }
    // These keys come after the clocks in the record and are still there, so leaving out the
    // clocks does not end the record early.
    EXPECT_NE(snapshot.find("nextTimeToUpdateAlliances"), std::string::npos);
    EXPECT_NE(snapshot.find("aiStyleRandomOffset"), std::string::npos);
}

TEST(PlayerState, ALongerAllianceCountListKeepsTwentyThreeAndStaysInStep) {
    HeadlessGame game;
    IPlayer first;
    // The last valid place. With two entries put in front, this 5 moves to position 24, beyond the
    // 23 that are kept, and must be read and dropped.
    first.GetAlliance().allianceCounts[22] = 5;
    first.GetPlayerAI().aiStyleRandomOffset = 2;
    std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    const std::string from = "alliancesCounts 23\n";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // The two added entries and the 23 written ones make up the announced 25, so count and entries
    // agree and only the maximum is exceeded.
    text.replace(at, from.size(), "alliancesCounts 25\nallianceCounts 9\nallianceCounts 9\n");
    IPlayer read;
    ReportRecorder reports;
    game.ReadRecord("TXT\n" + text, [&](Archive& a) { read.ReadContents(a); });
    // The whole list gives a single error, not one for each surplus entry.
    ASSERT_EQ(reports.Errors().size(), 1U);
    EXPECT_EQ(reports.Errors()[0],
              u"alliancesCounts exceeds the maximum allowed. 25 requested but only 23 allowed. If a larger number "
              u"is needed bug a programmer!\n");
    // The two extra entries came first, so every stored count moved back by two.
    EXPECT_EQ(read.GetAlliance().allianceCounts[0], 9);
    EXPECT_EQ(read.GetAlliance().allianceCounts[1], 9);
    EXPECT_EQ(read.GetAlliance().allianceCounts[2], 0);
    // Both this value and victoryType are written after the list, so they come out right only if
    // the two surplus entries were consumed.
    EXPECT_EQ(read.GetPlayerAI().aiStyleRandomOffset, 2);
    EXPECT_EQ(read.victoryType, first.victoryType);
}

TEST(PlayerState, TheComputerPlayerChecksumCountsEveryTerm) {
    IPlayer player;
    const PlayerAI& ai = player.GetPlayerAI();
    // The terms are simply added up in uint32_t. A field at -1 becomes 4294967295 there, which
    // wraps round and lowers the sum by one, so later changes can be counted as plain differences.
    EXPECT_EQ(player.GetPlayerAICheckSum(), CheckSum::Fletcher32(0.0f) + player.GetDiplomacyAI().ComputeCheckSum() +
                                                ai.buildAI.GetCheckSum() + ai.minorFactionAbilityAI.GetCheckSum() +
                                                static_cast<uint32_t>(-1) + static_cast<uint32_t>(-1));
    // The planners' terms: the bid limit, each spending entry and each saving.
    {
        BuildAI build;
        const uint32_t empty = build.GetCheckSum();
        build.bounty.maxBidCount = 2;
        build.creditsSpent[BuildAISpendingCategory::Bounty] = 1.0f;
        // Whole numbers enter as they are and floats through Fletcher32. The bid limit therefore
        // adds 2, while the changed spending entry swaps the term of 0.0 for that of 1.0. Unsigned
        // wrapping keeps this right even if an intermediate result drops below zero.
        EXPECT_EQ(build.GetCheckSum(), empty + 2u - CheckSum::Fletcher32(0.0f) + CheckSum::Fletcher32(1.0f));
        MinorFactionAbilityAI abilities;
        const uint32_t none = abilities.GetCheckSum();
        abilities.savingsCrystal = 3.0f;
        EXPECT_EQ(abilities.GetCheckSum(), none - CheckSum::Fletcher32(0.0f) + CheckSum::Fletcher32(3.0f));
    }
    // Both sums are taken before any change. The same increases are then expected in each, because
    // the computer player's checksum is a part of the whole player's.
    const uint32_t base = player.GetPlayerAICheckSum();
    const uint32_t total = player.GetCheckSum();
    player.SetPlayerAIControlActive(true);
    player.GetQuestAI().doingAttackMission = true;
    player.GetQuestAI().attackMissionSenderIndex = 2;  // from -1: three more
    player.GetPlayerAI().aiStyleRandomOffset = 5;
    player.SetNPCType(NPCType::Rebel);  // from -1: two more
    player.GetDiplomacyAI().fosterTargetIndex = 3;  // from -1: four more
    player.GetAlliance().allianceCounts[4] = 2;
    // A flag that turns true adds 1, and a number adds its distance from the old value: the sender
    // index goes from -1 to 2 and adds 3, the foster target from -1 to 3 and adds 4. Altogether
    // the sum rises by 18.
    EXPECT_EQ(player.GetPlayerAICheckSum(), base + 1u + 1u + 3u + 5u + 2u + 4u + 2u);
    EXPECT_EQ(player.GetCheckSum(), total + 1u + 1u + 3u + 5u + 2u + 4u + 2u);
    player.GetDiplomacyAI().diplomaticRate = 8.0f;  // not counted
    player.GetDiplomacyAI().tauntTime[0] = 8.0f;    // not counted
    EXPECT_EQ(player.GetPlayerAICheckSum(), base + 1u + 1u + 3u + 5u + 2u + 4u + 2u);
}

TEST(PlayerState, TheChecksumCountsEveryPart) {
    IPlayer player;
    const uint32_t base = player.GetCheckSum();
    player.name = u"AB";
    // The name adds its character codes: 65 for A and 66 for B make 131.
    EXPECT_EQ(player.GetCheckSum(), base + 131u);
    player.GetShipResurrection().RecordDeadShipLevel(EntityDefName(u"A"), 2, 0.0f);
    // A dead-ship entry adds the characters of its type, here 65, its points through Fletcher32
    // and its level as a plain number.
    EXPECT_EQ(player.GetCheckSum(), base + 131u + 65u + CheckSum::Fletcher32(0.0f) + 2u);
    // Three more parts, each added by value: 3 for the rank, 1 for the victory type and 1 for the
    // flag being true.
    player.GetRanking().rankingInfo[0].lowestNumber = 3;
    player.victoryType = 1;
    player.raceFactionRelationsCached = true;
    EXPECT_EQ(player.GetCheckSum(), base + 131u + 65u + CheckSum::Fletcher32(0.0f) + 2u + 3u + 1u + 1u);
    // Statistics do not count.
    player.GetStats().playerMiscStats.values[3] += 9.0f;
    EXPECT_EQ(player.GetCheckSum(), base + 131u + 65u + CheckSum::Fletcher32(0.0f) + 2u + 3u + 1u + 1u);
}

TEST(PlayerState, DefeatSetsTheStateAndRebuildsTheGridOnlyOfTheLocalPlayer) {
    HeadlessGame game;
    RecordingChatWindow hud;
    IPlayer player;
    player.SetPlayerSystem(&game.GetPlayerSystem());
    player.SetIndex(3);
    // No active player has been set yet, so index 3 is not the local player. Status and victory
    // type change, but the action grid is left alone.
    player.SetDefeated(7);
    EXPECT_EQ(player.GetVictoryStatus(), IPlayer::kVictoryStatusLost);
    EXPECT_EQ(player.victoryType, 7);
    EXPECT_EQ(hud.actionGridRebuilds, 0) << "another machine's player";
    EXPECT_FALSE(player.IsActivePlayer());
    // A player that has only been constructed, without index or setup, already counts as occupying
    // its slot.
    EXPECT_TRUE(IPlayer().HasOccupiedSlot());

    // The player below becomes the local one because its index equals this active index. The total
    // of one rebuild also confirms that the first defeat added none.
    game.GetPlayerSystem().SetActivePlayerIndex(4);
    IPlayer local;
    local.SetPlayerSystem(&game.GetPlayerSystem());
    local.SetIndex(4);
    local.SetDefeated(1);
    EXPECT_EQ(hud.actionGridRebuilds, 1) << "the local player's grid";
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST(PlayerState, IndexAndDebugNameOfEntitiesWithoutAPlayer) {
    EXPECT_EQ(GetPlayerIndex(nullptr), -1);
    Char buffer[256];
    // An index of -1 still gives a name, with question marks in place of a player's and blanks
    // filling it up to a fixed width. Those blanks are part of the comparison.
    EXPECT_EQ(std::u16string(GetPlayerDebugName({buffer, 256}, -1)), u"-1-???                 ");
}

TEST(PlayerState, SetupFromRaceNeedsAnIndexAndTakesTheRaceGroups) {
    IPlayerDef def;
    def.playerThemeGroupName = u"Themes";
    def.playerPictureGroupName = u"Pictures";
    IPlayer player(nullptr, &def);
    {
        ReportRecorder reports;
        // Without an index the setup raises this assert exactly once. The recorder collects it, so
        // the test can go on with the same player.
        player.SetupFromRace(u"A", u"S", 1, 2);
        EXPECT_EQ(reports.CountAsserts(u"index != -1"), 1);
    }
    player.SetIndex(0);
    // A different kind is put in first, so that the Normal found afterwards must have been written
    // by SetupFromRace.
    player.SetNPCType(3);
    player.SetupFromRace(u"A", u"S", 1, 2);
    EXPECT_EQ(player.themeRef.groupName, u"Themes");
    // The last argument becomes the picture index, while the theme's group name is taken from the
    // race definition given to the constructor.
    EXPECT_EQ(player.pictureRef.pictureIndex, 2);
    EXPECT_EQ(player.GetNPCType(), NPCType::Normal);
    // Here the group names are passed in next to their indexes instead of coming from the race
    // definition, and the theme is marked as self-colored.
    player.SetupWithThemeGroups(u"N", u"S", u"T", 4, u"P", 5);
    EXPECT_TRUE(player.isThemeSelfColored);
    EXPECT_EQ(player.GetNPCType(), NPCType::Normal);
    EXPECT_EQ(player.themeRef.themeIndex, 4);
}

class RelationsTest : public testing::Test {
protected:
    // The registry may already hold other names, so the two indexes are not assumed to be 0 and 1,
    // and the size is read only after both are registered. The seed makes the draws from stream 0
    // repeatable.
    void SetUp() override {
        factionA = GetFactionNameRegistry().Register(u"RelationsTestFactionA");
        factionB = GetFactionNameRegistry().Register(u"RelationsTestFactionB");
        factionCount = GetFactionNameRegistry().Size();
        g_Core->GetRandomStream(0).Seed(5);
    }
    HeadlessGame game;
    int factionA = -1;
    int factionB = -1;
    int factionCount = 0;
};

TEST_F(RelationsTest, NoModifiersDrawNothingAndSetTheFlag) {
    IPlayerDef def;
    IPlayer player(nullptr, &def);
    // A copy of the stream's state. If the next number from the copy equals the next one from the
    // real stream at the end, nothing was drawn in between.
    const RandomStream before = g_Core->GetRandomStream(0);
    player.CacheRaceFactionRelations();
    EXPECT_TRUE(player.raceFactionRelationsCached);
    EXPECT_EQ(player.raceFactionRelationsMod.Size(), 0);
    RandomStream copy = before;
    EXPECT_EQ(copy.GetRandomFloat(), g_Core->GetRandomStream(0).GetRandomFloat());
}

TEST_F(RelationsTest, DrawsFollowTheOrderOfPairsThenRace) {
    IPlayerDef def;
    def.raceRelationsModifiers.Resize(1);
    RaceRelationsModifier& race = def.raceRelationsModifiers[0];
    race.raceNameIndex = 0;
    race.modifierMin = 0.0f;
    race.modifierMax = 1.0f;
    race.factionRelationsModifiers.Resize(3);
    // The pair from B to A is listed first although the draws are expected by faction index, so
    // the order of this list must not decide which pair gets which random number.
    race.factionRelationsModifiers[0].factionNameIndex = factionB;
    race.factionRelationsModifiers[0].otherFactionNameIndex = factionA;
    race.factionRelationsModifiers[0].modifierMin = -1.0f;
    race.factionRelationsModifiers[0].modifierMax = 1.0f;
    race.factionRelationsModifiers[1].factionNameIndex = factionA;
    race.factionRelationsModifiers[1].otherFactionNameIndex = factionB;
    // This range does not overlap with -1 to 1 of the first pair, so values stored under the wrong
    // pair are noticed at once.
    race.factionRelationsModifiers[1].modifierMin = 2.0f;
    race.factionRelationsModifiers[1].modifierMax = 3.0f;
    // Equal ends: the value without a draw.
    race.factionRelationsModifiers[2].factionNameIndex = factionA;
    race.factionRelationsModifiers[2].otherFactionNameIndex = factionA;
    race.factionRelationsModifiers[2].modifierMin = 0.5f;
    race.factionRelationsModifiers[2].modifierMax = 0.5f;
    IPlayer player(nullptr, &def);
    player.SetPlayerSystem(&game.GetPlayerSystem());
    // Copied before the real stream moves on; draw below advances the copy by hand in the order
    // the code under test should follow.
    RandomStream expected = g_Core->GetRandomStream(0);
    player.CacheRaceFactionRelations();
    ASSERT_EQ(player.raceFactionRelationsMod.Size(), 1);
    const RaceFactionRelationsModifier& entry = player.raceFactionRelationsMod[0];
    // The pairs fill a square table in which faction and other faction give row and column:
    // position = row * factionCount + column. With two factions at 0 and 1, the pair from 1 to 0
    // stands at 1 * 2 + 0 = 2.
    ASSERT_EQ(entry.factionMod.Size(), factionCount * factionCount);
    // Repeats the draw in steps of a quarter. From 2.0 to 3.0 there are n = 4 steps and so five
    // values; a random 0.5 gives k = 2 and the result 2.5. The limit on k matters only if the
    // random number reaches 1.0, which would give k = 5.
    const auto draw = [&](float minV, float maxV) {
        const int n = static_cast<int>((maxV - minV) / 0.25f);
        int k = static_cast<int>(expected.GetRandomFloat() * static_cast<float>(n + 1));
        return minV + static_cast<float>(k > n ? n : k) * 0.25f;
    };
    // a = factionA row before b = factionA's row, inner b.
    const int first = factionA < factionB ? factionA : factionB;
    const int second = factionA < factionB ? factionB : factionA;
    // These two calls must stay in this order, since each takes the next number of the copy. The
    // lower faction index goes first: if that is A, the first draw uses 2 to 3, otherwise -1 to 1.
    float firstValue = first == factionA ? draw(2.0f, 3.0f) : draw(-1.0f, 1.0f);
    float secondValue = first == factionA ? draw(-1.0f, 1.0f) : draw(2.0f, 3.0f);
    EXPECT_EQ(entry.factionMod[first * factionCount + second], firstValue);
    EXPECT_EQ(entry.factionMod[second * factionCount + first], secondValue);
    // Equal ends give 0.5 without using a random number, so no draw stands here for this pair. The
    // pair from B to B has no modifier and stays at 0.
    EXPECT_EQ(entry.factionMod[factionA * factionCount + factionA], 0.5f);
    EXPECT_EQ(entry.factionMod[factionB * factionCount + factionB], 0.0f);
    // The race's own value is drawn after all pairs. Drawn any earlier, it would use up a number
    // that belongs to a pair and shift the results after it.
    const float raceValue = draw(0.0f, 1.0f);
    EXPECT_EQ(entry.raceMod, raceValue);
    // Quarters are exact in binary floating point, so looking the value up in a set of floats
    // needs no tolerance.
    const std::set<float> allowed{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(allowed.count(entry.raceMod), 1U);
    // Once drawn, nothing changes.
    const RandomStream after = g_Core->GetRandomStream(0);
    // A second call must leave the stream untouched; the state saved just before it and the real
    // stream then give the same next number.
    player.CacheRaceFactionRelations();
    RandomStream copy = after;
    EXPECT_EQ(copy.GetRandomFloat(), g_Core->GetRandomStream(0).GetRandomFloat());
}

TEST(PlayerState, ADrawFromZeroToOneByQuartersGivesOnlyQuarters) {
    HeadlessGame game;
    const std::set<float> allowed{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    std::set<float> seen;
    // Five values drawn evenly 200 times: the chance of missing a given one is 0.8 to the power of
    // 200, about 4e-20, so expecting all five below does not depend on the seed.
    for (int i = 0; i < 200; ++i) seen.insert(IPlayer::DrawRelationsValue(0.0f, 1.0f, 0.25f));
    for (float v : seen) EXPECT_EQ(allowed.count(v), 1U) << v;
    EXPECT_EQ(seen.size(), 5U);
    // With equal ends the range has no steps and the result is the end itself.
    EXPECT_EQ(IPlayer::DrawRelationsValue(0.0f, 0.0f, 0.25f), 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing
