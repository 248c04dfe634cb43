// The planet's saved section and its checksum: key order, the militia keys of older saved
// games, the occupation-victory planet, and what the checksum leaves out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/archive/checksum.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A planet holding its upgrade paths and the records built with them, as the planet entity does.
class StatePlanet : public Entity, public IPlanet {
public:
    // The records take pointers to one another, so the member order below counts: members are
    // built in declaration order, whatever the order of this list. The definition comes first,
    // then the upgrade record that reads from its pointer, then the three records that take the
    // upgrade record's address.
    explicit StatePlanet(int id)
        : IPlanet(this),
          upgradeDef(MakeUpgradeDef(3)),
          upgradeRecord(this, upgradeDef.get()),
          modulesRecord(this, &upgradeRecord),
          bonusesRecord(this, &upgradeRecord),
          artifactsRecord(this, &upgradeRecord) {
        SetEntityID(id);
        // The planet part reaches its records through these four pointers, which lead to members
        // of this same object. Fill dereferences them without a null check, so they have to be set
        // before a test fills the planet.
        planetUpgrade = &upgradeRecord;
        modules = &modulesRecord;
        bonuses = &bonusesRecord;
        artifacts = &artifactsRecord;
    }
    ZV_ENTITY_PART(Planet, IPlanet)

    std::unique_ptr<PlanetUpgradeDef> upgradeDef;
    // Must stay after upgradeDef, whose pointer it takes, and before the three records below,
    // which take its address.
    PlanetUpgrade upgradeRecord;
    PlanetModules modulesRecord;
    PlanetBonuses bonusesRecord;
    PlanetArtifacts artifactsRecord;
};

// Publishes a saved game's version while it lives.
struct SavedGameVersion {
    // The version is a global, so the value set here holds for the reads made while the object
    // lives. The tests put it in a block of its own around one read.
    explicit SavedGameVersion(int version) { g_SaveGameVersion = version; }
    // Puts back -1 and not the value found at construction, so two of these must not be nested:
    // the inner one would end the outer one's version early.
    ~SavedGameVersion() { g_SaveGameVersion = -1; }
};

// The entities a and b belong to the game of the fixture and serve as reference targets. Both are
// players, not planets or ships, which the round trip accepts and the reference check at the end
// of the file relies on.
class PlanetStateTest : public testing::Test {
protected:
    PlanetStateTest() {
        // The definition is added before the registry is loaded, and both come before Create asks
        // for the definition by its name.
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        a = game.Create("PlayerA");
        b = game.Create("PlayerA");
    }
    // Gives the planet values that can be told from those of a fresh one, so a key lost in a round
    // trip has a chance to show. Two planets filled by it hold the same values, which the checksum
    // test needs. The planet's record pointers must be set.
    void Fill(IPlanet& planet) {
        planet.incomingEntryVehicles.PushBack(a);
        planet.hasBeenBombed = true;
        planet.lastBomberPlayerIndex = 3;
        planet.lastBomberEntityId = 77;
        planet.timeUntilColonized = 12.5f;
        planet.colonizingPlayerIndex = 2;
        planet.ruin.progressInfo.isStarted = true;
        planet.ruin.progressInfo.timeRemaining = 4.0f;
        planet.resources.population = 50.0f;
        planet.resources.resourceAsteroids.PushBack(b);
        planet.modules->allModules.PushBack(a);
        // Page 1 and not the first page, so a read that put the modules on the wrong page would be
        // noticed. The round-trip test looks for b here.
        planet.modules->modulesOwnedByPlanetOnPage[1].PushBack(b);
        planet.modules->playerModuleCount[2] = 3;
        planet.bonuses->bonuses.PushBack(b);
        planet.artifacts->artifactDefName = EntityDefName(u"ArtifactX");
        planet.artifacts->artifactLevel = 2;
        planet.health = 800.0f;
        planet.allegiance = 0.75f;
        planet.hasRings = true;
        // The version 30 read checks this stage again, after the Smuggler path has been cut from
        // the same section.
        planet.planetUpgrade->GetPath(3).currentStage = 2;
        planet.planetUpgrade->GetPath(8).queuedTime[4] = 9.0f;
        planet.homePlanetDistance = 4;
        PlanetaryEnvoyBonusInfo envoy;
        envoy.bonus = 0.5f;
        envoy.playerIndex = 1;
        planet.planetaryEnvoyInfo.push_back(envoy);
        planet.nextOutlawSpawnTime = 300.0f;
        planet.outlawShips.PushBack(a);
        // A player stands in for a planet here. Writing and reading keep the reference as it is;
        // CheckReferencesAfterLoad is the step that would drop it.
        planet.outlawTargetPlanet = b;
        planet.minorFactionUnitsDef.push_back(EntityDefName(u"Unit"));
        planet.nextMinorFactionSpawnTime = 20.0f;
    }
    // The returned function holds a reference to the planet, not a copy, so the planet must
    // outlive it. It writes the state the planet has when the function runs.
    static auto Write(IPlanet& p) {
        return [&p](Archive& archive) { p.WriteContents(archive); };
    }
    static auto Read(IPlanet& p) {
        return [&p](Archive& archive) { p.ReadContents(archive); };
    }

    HeadlessGame game;
    Entity* a = nullptr;
    Entity* b = nullptr;
};

// Two write and read pairs are handed over, ending in a third planet, so a value that a read
// changes shows up in the next write. The three planets share the id 1, which keeps the id from
// making their checksums differ.
TEST_F(PlanetStateTest, TheSectionRoundTripsInItsKeyOrderAndKeepsTheChecksum) {
    StatePlanet planet(1), second(1), third(1);
    Fill(planet);
    EXPECT_TRUE(game.RecordRoundTrips(Write(planet), Read(second), Write(second), Read(third), Write(third)));
    // No timers are copied by hand here, unlike in the checksum tests below: whatever the checksum
    // covers has to come through the record.
    EXPECT_EQ(third.GetCheckSum(), planet.GetCheckSum());
    EXPECT_EQ(third.outlawTargetPlanet, b);
    EXPECT_EQ(*third.modules->modulesOwnedByPlanetOnPage[1].Begin(), b);
    const std::string text = game.RecordText(Write(planet));
    const char* order[] = {"incomingEntryVehicles", "hasBeenBombed", "lastBomberEntityId", "planetAI",
                           "colonizingPlayerIndex", "ruin", "resources", "modules", "bonuses", "artifacts",
                           "lastTimePlayerOwnerChanged", "hasRings", "planetUpgrade", "homePlanetDistance",
                           "planetaryEnvoyInfoCount", "isOccupationVictoryPlanet", "occupationVictoryTimer",
                           "nextOutlawSpawnTime", "outlawShips", "outlawTargetPlanet", "minorFactionUnitsDef",
                           "nextMinorFactionSpawnTime"};
    size_t at = 0;
    // Each search starts where the key before it was found and never goes back, so a key that
    // stands only ahead of its predecessor gives npos. The match is on part of a word:
    // "hasBeenBombed" would also be found in a longer name that begins with it.
    for (const char* key : order) {
        const size_t found = text.find(key, at);
        // Stops the test at the first missing key; going on from npos would report the remaining
        // keys as missing too.
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    // The current section uses the outlaw names alone. The militia names matter for reading older
    // sections, which a later test builds by renaming keys in this text.
    EXPECT_EQ(text.find("militia"), std::string::npos);
    EXPECT_NE(text.find("path:Smuggler"), std::string::npos);
}

TEST_F(PlanetStateTest, TheChecksumLeavesOutTheMinorFactionUnits) {
    StatePlanet one(1), other(1);
    Fill(one);
    Fill(other);
    other.minorFactionUnitsDef.push_back(EntityDefName(u"Another"));
    other.nextMinorFactionSpawnTime = 99.0f;
    // The three timers are set equal so that a difference between them cannot decide the
    // comparison. What then differs is the extra unit definition and the spawn time, 99 against
    // 20.
    other.hasBeenBombedTimer = one.hasBeenBombedTimer;
    other.beingColonizedTimer = one.beingColonizedTimer;
    other.occupationVictoryTimer = one.occupationVictoryTimer;
    EXPECT_EQ(one.GetCheckSum(), other.GetCheckSum());
    // The counter-check: health goes from 800 to 1 and the sum must change, which shows that the
    // equality above does not come from a checksum that ignores its input.
    other.health = 1.0f;
    EXPECT_NE(one.GetCheckSum(), other.GetCheckSum());
}

TEST_F(PlanetStateTest, ANeverOwnedPlanetHasNoAllegianceInItsRecordAndChecksum) {
    StatePlanet fresh(1), withAllegiance(1);
    EXPECT_EQ(fresh.allegiance, 0.0f);
    withAllegiance.hasBeenBombedTimer = fresh.hasBeenBombedTimer;
    withAllegiance.beingColonizedTimer = fresh.beingColonizedTimer;
    withAllegiance.occupationVictoryTimer = fresh.occupationVictoryTimer;
    EXPECT_EQ(withAllegiance.GetCheckSum(), fresh.GetCheckSum());
    withAllegiance.allegiance = 1.0f;
    // The checksum takes the allegiance in as its float's Fletcher-32 sum, zero for 0.
    EXPECT_EQ(withAllegiance.GetCheckSum() - fresh.GetCheckSum(), CheckSum::Fletcher32(1.0f) - CheckSum::Fletcher32(0.0f));

    // The saved value is 0; written as 1 and read back over a fresh planet, it stays 1.
    const std::string text = game.RecordText(Write(fresh));
    // The blank after the key ties the search to a key followed by its value. The comparison below
    // runs up to the line break, so it covers the whole printed number.
    const std::string::size_type at = text.find("allegiance ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(at, text.find('\n', at) - at), "allegiance 0.000000");
    StatePlanet reread(1);
    // This read goes through the binary form, while the check above looks at the text form.
    game.ReadRecord(game.RecordText(Write(withAllegiance), ArchiveType::Binary), Read(reread));
    EXPECT_EQ(reread.allegiance, 1.0f);
}

TEST_F(PlanetStateTest, OlderSavedGamesEndWithTheMilitiaKeysOrAfterTheOccupationTimer) {
    StatePlanet planet(1);
    Fill(planet);
    std::string text = game.RecordText(Write(planet));
    // A version 120 section: the militia keys in place of the outlaw keys, nothing after them.
    std::string old = text;
    // Both positions are taken from the unchanged text. The cut at minor has to come before the
    // renaming, because each militia name is one letter longer than its outlaw name and would
    // shift everything behind it.
    const size_t tail = old.find("nextOutlawSpawnTime");
    const size_t minor = old.find("minorFactionUnitsDef");
    ASSERT_NE(minor, std::string::npos);
    old.erase(minor);
    // The counts 18, 11 and 19 are the lengths of the outlaw names being replaced. The searches
    // start at tail, so an earlier match in the section is left alone.
    old.replace(old.find("outlawTargetPlanet", tail), 18, "militiaTargetPlanet");
    old.replace(old.find("outlawShips", tail), 11, "militiaShips");
    old.replace(tail, 19, "nextMilitiaSpawnTime");
    {
        SavedGameVersion version(120);
        StatePlanet copy(1);
        game.ReadRecord(TextRecordFile(old), Read(copy));
        // The militia keys land in the outlaw fields: the values are those Fill gave under the
        // newer names.
        EXPECT_EQ(copy.nextOutlawSpawnTime, 300.0f);
        EXPECT_EQ(copy.outlawShips.Size(), 1);
        EXPECT_EQ(copy.outlawTargetPlanet, b);
        EXPECT_EQ(copy.minorFactionUnitsDef.Size(), 0);
        EXPECT_EQ(copy.nextMinorFactionSpawnTime, 0.0f);
    }
    // A version 30 section ends after the occupation-victory timer, has no Smuggler path and
    // the older ruin form (a type and three progress records). The text form nests by tabs.
    std::string oldest = text.substr(0, tail);
    const size_t smuggler = oldest.find("\tpath:Smuggler");
    // Removes everything from the Smuggler path up to homePlanetDistance, which relies on that
    // path being the last one in planetUpgrade. The + 1 takes the line break along, so
    // homePlanetDistance still starts a line of its own.
    oldest.erase(smuggler, oldest.find("\nhomePlanetDistance", smuggler) + 1 - smuggler);
    // The 6 is the length of the search text with its two line breaks, so the body starts on the
    // line below the key. The breaks keep a longer word containing "ruin" from matching.
    const size_t ruinBody = oldest.find("\nruin\n") + 6;
    const size_t ruinEnd = oldest.find("\nresources\n", ruinBody) + 1;
    std::string older = "\tcurrRuinType 0\n\tnumProgressInfo 3\n";
    for (int i = 0; i < 3; ++i) older += "\tprogressInfo\n\t\tisStarted TRUE\n\t\ttimeRemaining 4.000000\n";
    oldest.replace(ruinBody, ruinEnd - ruinBody, older);
    {
        SavedGameVersion version(30);
        StatePlanet copy(1);
        // A mark: the section ends before this key, so a read that touched the field would replace
        // the 5.
        copy.nextOutlawSpawnTime = 5.0f;
        ReportRecorder reports;
        game.ReadRecord(TextRecordFile(oldest), Read(copy));
        EXPECT_EQ(copy.nextOutlawSpawnTime, 5.0f);
        EXPECT_EQ(copy.outlawShips.Size(), 0);
        // The missing keys are expected at this version and must not raise a report. The section
        // is printed on failure, since it was put together by hand.
        EXPECT_TRUE(reports.All().empty()) << oldest;
        EXPECT_FALSE(copy.ruin.progressInfo.isStarted);  // the older ruin form is dropped
        EXPECT_EQ(copy.planetUpgrade->GetPath(3).currentStage, 2);
    }
}

TEST_F(PlanetStateTest, ReadingTheOccupationPlanetFlagNamesTheGalaxysPlanet) {
    StatePlanet planet(1);
    planet.isOccupationVictoryPlanet = true;
    const std::string text = game.RecordText(Write(planet));
    StatePlanet copy(2);
    // The galaxy must be set before the read, because reading the flag registers the planet with
    // it. The ids 1 and 2 differ, so the planet named is the one read into and not the one
    // written.
    copy.SetGalaxy(&game.GetGalaxy());
    game.ReadRecord(TextRecordFile(text), Read(copy));
    EXPECT_EQ(game.GetGalaxy().GetOccupationVictoryPlanet(), &copy);
    // The galaxy belongs to the fixture and outlives copy, so its pointer is cleared before copy
    // goes out of scope.
    game.GetGalaxy().SetOccupationVictoryPlanet(nullptr);

    StatePlanet empty(3);
    const std::string emptyText = game.RecordText(Write(empty));
    EXPECT_NE(emptyText.find("planetaryEnvoyInfoCount 0"), std::string::npos);
    // The line break in the search text keeps planetaryEnvoyInfoCount from matching. With a count
    // of 0 no envoy record follows.
    EXPECT_EQ(emptyText.find("planetaryEnvoyInfo\n"), std::string::npos);
}

TEST_F(PlanetStateTest, ReferencesToEntitiesWithoutTheNeededPartAreForgottenAfterTheLoad) {
    StatePlanet planet(1);
    StatePlanet target(2);
    planet.outlawShips.PushBack(a);  // players have no damage part
    planet.incomingEntryVehicles.PushBack(b);
    planet.outlawTargetPlanet = &target;
    {
        ReportRecorder reports;
        planet.CheckReferencesAfterLoad();
        // One report for the player in each of the two lists. The target is a real planet and adds
        // none.
        EXPECT_EQ(reports.Asserts().size(), 2u);
    }
    EXPECT_TRUE(planet.outlawShips.IsEmpty());
    EXPECT_TRUE(planet.incomingEntryVehicles.IsEmpty());
    EXPECT_EQ(planet.outlawTargetPlanet, &target);
    // The lists are empty by now, so this player is the sole bad reference, and a new recorder
    // collects its report alone.
    planet.outlawTargetPlanet = a;
    ReportRecorder reports;
    planet.CheckReferencesAfterLoad();
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"outlawTargetPlanet->GetIPlanetPtr() != NULL"});
    EXPECT_EQ(planet.outlawTargetPlanet, nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
