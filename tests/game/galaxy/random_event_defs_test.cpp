// The random event catalogue: the keys each kind of record carries, the racial buffs by race,
// unknown names, consistency checks, a reload replacing the catalogue, a missing file and a
// hostile count.
#include <gtest/gtest.h>

#include <string>

#include "game/galaxy/random_event_defs.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// These six values stand before the record count in the file; WriteCatalogue adds the count and
// the records after them. The threshold 0.25 has an exact binary form, so the test can compare it
// with EXPECT_EQ.
const std::string kHeader =
    "initialSpawnTimeMin 60\ninitialSpawnTimeMax 120\nfailedRespawnTimeMin 10\nfailedRespawnTimeMax 20\n"
    "lowAllegianceCheckPeriod 30\nlowAllegianceThreshold 0.25\n";

// Builds one record block: the name line, then each line of the body behind a single tab. Each
// body line must end with a newline, because the loop steps from one found newline to the next.
// For "a 1\nb 2\n" the result is "randomEventDef\n\ta 1\n\tb 2\n".
std::string Record(const std::string& body) {
    std::string text = "randomEventDef\n";
    size_t pos = 0;
    while (pos < body.size()) {
        const size_t end = body.find('\n', pos);
        text += "\t" + body.substr(pos, end - pos) + "\n";
        pos = end + 1;
    }
    return text;
}

// A Timer record that leaves out "respawnCount" because its location is "AllLocations". Its
// excluded location count of 1 is followed by exactly one name.
const std::string kAllLocations = Record(
    "id \"Storm\"\nnameID \"IDS_STORM\"\nwarningID \"IDS_STORM_WARNING\"\nspawnType \"BuffAtLocation\"\n"
    "spawnEntity \"BuffStorm\"\nplayerOwnerType \"Null\"\nspawnLocation \"AllLocations\"\n"
    "excludedSpawnLocationCount 1\nexcludedSpawnLocation \"PlanetHome\"\nspawnRequirement \"Timer\"\n"
    "nextSpawnTimeMin 100\nnextSpawnTimeMax 200\nspawnWeight 2\n");
// The duration and the period sit between the spawned entity and the owner type, where the plain
// buff record has nothing.
const std::string kPeriodic = Record(
    "id \"Rain\"\nnameID \"\"\nwarningID \"\"\nspawnType \"PeriodicBuffAtLocation\"\nspawnEntity \"BuffRain\"\n"
    "duration 60\nperiod 10\nplayerOwnerType \"LocationOwner\"\nspawnLocation \"RandomLocation\"\n"
    "excludedSpawnLocationCount 0\nspawnRequirement \"Timer\"\nnextSpawnTimeMin 5\nnextSpawnTimeMax 6\nspawnWeight 1\n");
// The projectile target comes before the spawned entity, and the trigger weight stands where Timer
// records carry their next spawn times.
const std::string kTrigger = Record(
    "id \"Revolt\"\nnameID \"\"\nwarningID \"\"\nspawnType \"Projectile\"\nprojectileTarget \"RandomConnectedLocation\"\n"
    "spawnEntity \"ShellRevolt\"\nplayerOwnerType \"Rebel\"\nspawnLocation \"TriggerLocation\"\n"
    "excludedSpawnLocationCount 0\nspawnRequirement \"TriggerCultureFlip\"\ntriggerWeight 0.5\nspawnWeight 3\n");
// Names two races but no "spawnEntity": the race and buff pairs take its place. SetUp registers no
// "PlayerNobody", so the second pair has no index to go to.
const std::string kRacial = Record(
    "id \"Blessing\"\nnameID \"\"\nwarningID \"\"\nspawnType \"RacialBuffAtLocation\"\nracialBuffCount 2\n"
    "race \"PlayerA\"\nbuff \"BuffBlessA\"\nrace \"PlayerNobody\"\nbuff \"BuffBlessX\"\n"
    "playerOwnerType \"Pirate\"\nspawnLocation \"RandomStar\"\nexcludedSpawnLocationCount 0\n"
    "spawnRequirement \"Timer\"\nrespawnCount 2\nnextSpawnTimeMin 1\nnextSpawnTimeMax 2\nspawnWeight 1\n");
// With a spawn type that matches no name, the record carries none of the keys that depend on the
// type. The keys from the owner type on are those of an ordinary Timer record.
const std::string kUnknown = Record(
    "id \"Odd\"\nnameID \"\"\nwarningID \"\"\nspawnType \"Meteor\"\nplayerOwnerType \"Null\"\n"
    "spawnLocation \"RandomStar\"\nexcludedSpawnLocationCount 0\nspawnRequirement \"Timer\"\nrespawnCount 1\n"
    "nextSpawnTimeMin 1\nnextSpawnTimeMax 2\nspawnWeight 1\n");

class RandomEventDefsTest : public HeadlessGameTest {
protected:
    // Both player definitions have to be registered before the registry is loaded, and the
    // registry before a catalogue is read, since the racial buff list has one entry per registered
    // race. PlayerA gets index 0 and PlayerB index 1.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.AddTestPlayerDefinition("PlayerB");
        game.LoadRegistry();
    }
    // The count is passed apart from the records, so a test can claim more records than it writes,
    // as the hostile count does.
    void WriteCatalogue(const std::string& records, int count) {
        game.WriteDataFile("GameInfo/RandomEventDefs.randomeventdefs",
                           TextRecordFile(kHeader + "randomEventDefCount " + std::to_string(count) + "\n" + records));
    }
};

TEST_F(RandomEventDefsTest, EachKindReadsItsOwnKeys) {
    // The records keep their file order, so the indexes 0 to 3 below follow this concatenation.
    WriteCatalogue(kAllLocations + kPeriodic + kTrigger + kRacial, 4);
    ReportRecorder reports;
    RandomEventDefs defs;
    ASSERT_TRUE(defs.Load());
    EXPECT_EQ(defs.lowAllegianceThreshold, 0.25f);
    ASSERT_EQ(defs.GetCount(), 4);
    // "AllLocations": no "respawnCount", the next spawn times read.
    const RandomEventDef& storm = defs.Get(0);
    EXPECT_EQ(storm.respawnCount, 0);
    EXPECT_EQ(storm.nextSpawnTimeMax, 200.0f);
    EXPECT_EQ(storm.spawnWeight, 2.0f);
    EXPECT_EQ(storm.spawnLocation, RandomEventSpawnLocation::AllLocations);
    ASSERT_EQ(storm.excludedSpawnLocations.size(), 1u);
    EXPECT_EQ(storm.playerOwnerType, RandomEventPlayerOwnerType::Null);
    // Periodic: its duration and period, no respawn count.
    const RandomEventDef& rain = defs.Get(1);
    EXPECT_EQ(rain.duration, 60.0f);
    EXPECT_EQ(rain.period, 10.0f);
    EXPECT_EQ(rain.nextSpawnTimeMin, 5.0f);
    // Trigger: only the trigger weight before the spawn weight.
    const RandomEventDef& revolt = defs.Get(2);
    EXPECT_EQ(revolt.triggerWeight, 0.5f);
    EXPECT_EQ(revolt.spawnWeight, 3.0f);
    EXPECT_EQ(revolt.projectileTarget, RandomEventProjectileTarget::RandomConnectedLocation);
    // Find returns the catalogue's own entry, not a copy, hence the comparison of addresses.
    EXPECT_EQ(defs.Find(u"Revolt"), &revolt);
    // Racial: one entry per race; an unknown race is reported and ignored.
    const RandomEventDef& blessing = defs.Get(3);
    ASSERT_EQ(blessing.racialBuffs.size(), 2u);
    EXPECT_EQ(std::u16string(blessing.racialBuffs[0].GetName()), u"BuffBlessA");
    // Index 1 is PlayerB, which the record never names; the buff given for "PlayerNobody" must not
    // land there.
    EXPECT_FALSE(blessing.racialBuffs[1].IsValid());
    EXPECT_EQ(blessing.respawnCount, 2);
    // Comparing the whole list also proves that the other three records raised no assert.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"index > -1 && index < racialBuffs.Size()"});
}

TEST_F(RandomEventDefsTest, UnknownNamesAndBrokenRulesAreReportedAndTheLoadGoesOn) {
    // Breaks one rule between two keys: a spawn from space is allowed for projectiles only, yet
    // this is a buff. Each key is valid by itself, so the check can only be made once both are
    // known.
    const std::string spaceBuff = Record(
        "id \"Bad\"\nnameID \"\"\nwarningID \"\"\nspawnType \"BuffAtLocation\"\nspawnEntity \"B\"\n"
        "playerOwnerType \"Null\"\nspawnLocation \"RandomLocationSpace\"\nexcludedSpawnLocationCount 0\n"
        "spawnRequirement \"Timer\"\nrespawnCount 1\nnextSpawnTimeMin 1\nnextSpawnTimeMax 2\nspawnWeight 4\n");
    WriteCatalogue(kUnknown + spaceBuff, 2);
    ReportRecorder reports;
    RandomEventDefs defs;
    ASSERT_TRUE(defs.Load());
    ASSERT_EQ(defs.GetCount(), 2);
    // The unknown name becomes -1. The respawn count further down the same record is still read as
    // 1, which shows that the reader stayed in step with the keys.
    EXPECT_EQ(defs.Get(0).spawnType, -1);
    EXPECT_FALSE(defs.Get(0).spawnEntity.IsValid());
    EXPECT_EQ(defs.Get(0).respawnCount, 1);
    // The weight is the last key of the second record, so a correct 4 means that the reading went
    // on to the end after both problems.
    EXPECT_EQ(defs.Get(1).spawnWeight, 4.0f);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Failed to convert 'Meteor' to a RandomEventSpawnType::enum value.\n"});
    EXPECT_EQ(reports.CountAsserts(u"spawnLocation != RandomEventSpawnLocation::RandomLocationSpace || spawnType == "
                                   u"RandomEventSpawnType::Projectile"),
              1);
    // A racial record without entries: one empty name per race.
    const std::string noRaces = Record(
        "id \"None\"\nnameID \"\"\nwarningID \"\"\nspawnType \"RacialBuffAtLocation\"\nracialBuffCount 0\n"
        "playerOwnerType \"Null\"\nspawnLocation \"RandomStar\"\nexcludedSpawnLocationCount 0\n"
        "spawnRequirement \"TriggerLowAllegiance\"\ntriggerWeight 1\nspawnWeight 1\n");
    WriteCatalogue(noRaces, 1);
    // Loads into the same object again, so two old records are there to be replaced by one.
    ASSERT_TRUE(defs.Load());
    // The reload replaced the catalogue.
    ASSERT_EQ(defs.GetCount(), 1);
    // The size comes from the two registered races and not from the record's "racialBuffCount 0".
    EXPECT_EQ(defs.Get(0).racialBuffs.size(), 2u);
    EXPECT_FALSE(defs.Get(0).racialBuffs[0].IsValid());
    // Writing is not part of the game.
    reports.Clear();
    // Turning a record into text runs its writing path, which raises the assert "false". The
    // recorder is cleared first so that only this call is counted.
    TextOf(defs.randomEventDefs[0]);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST_F(RandomEventDefsTest, AMissingFileKeepsTheCatalogueAndAHostileCountFailsTheRead) {
    ReportRecorder reports;
    RandomEventDefs defs;
    // One blank record marks the old catalogue, so a kept catalogue can be told from an emptied
    // one. No file has been written at this point.
    defs.randomEventDefs.resize(1);
    EXPECT_FALSE(defs.Load());
    EXPECT_EQ(reports.CountAsserts(u"loadOk"), 1);
    EXPECT_EQ(defs.GetCount(), 1);
    // A count the file cannot hold fails the read without making room for it.
    WriteCatalogue("", 100000000);
    EXPECT_FALSE(defs.Load());
    // Unlike the missing file, a file that opens and then fails to read does not leave the old
    // catalogue: the count drops from 1 to 0.
    EXPECT_EQ(defs.GetCount(), 0);
}

}  // namespace
}  // namespace Zorv::Testing
