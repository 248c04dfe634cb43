// What a player knows of a gravity well: the owned and attackable lists that follow every
// arrival, departure and alliance change; the detection stamps and what they keep while the
// well is out of sight; the saved form and the checksum; the per-player records of an orbit
// body with the path finder's route cache in them.
#include "game/player/player_orbit_body_info.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/core/parallel_loop.h"
#include "engine/time/time_system.h"
#include "game/core/game_save_system.h"
#include "game/core/game_event_sink.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/player/player_entities.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/galaxy/sensor_system_updater.h"
#include "game/player/player_constants.h"
#include "support/combat_test_entity.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/record_archive.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Callers pass the kinds by position, so the order is capital ship, titan, frigate, starbase,
// space mine. Each unit built here can take damage and have an owner; a test that wants it
// otherwise changes the parts before building the entity.
MotionParts Unit(bool capitalShip, bool titan, bool frigate, bool starBase = false, bool spaceMine = false) {
    MotionParts parts;
    parts.capitalShip = capitalShip;
    parts.titan = titan;
    parts.frigate = frigate;
    parts.starBase = starBase;
    parts.spaceMine = spaceMine;
    parts.damage = true;
    parts.playerOwned = true;
    return parts;
}

// The three flags are set in one chained assignment. Unlike StarBody, the planet gets the part
// that lets a player own it.
MotionParts PlanetBody() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

MotionParts StarBody() {
    MotionParts parts;
    parts.star = parts.orbitBody = true;
    return parts;
}

// Child and parent are switched off explicitly, where the other builders leave them at their
// defaults.
MotionParts Lane() {
    MotionParts parts;
    parts.connection = true;
    parts.child = parts.parent = false;
    return parts;
}

// The ids come out in list order, so comparing them checks the order of the list as well as its
// content. Each entry is dereferenced, so the list's references must be resolved by then.
std::vector<int> Ids(const Galaxy::EntityList& list) {
    std::vector<int> ids;
    for (const Entity* e : list) ids.push_back(e->GetEntityID());
    return ids;
}

// Reads the record from the bytes inside a UID map that knows the entities, then resolves
// its references.
template <class T>
bool ReadResolved(T& record, const std::string& bytes, const std::vector<Entity*>& entities) {
    // The map has to exist before the entities are registered, and they must be registered before
    // ResolveFixups, which is what turns the ids read from the file into pointers. An entity the
    // record names has to be in the list passed in.
    EntityArchive::CreateUIDMap();
    for (Entity* entity : entities) EntityArchive::RegisterEntity(entity, entity->GetEntityID());
    const bool ok = ReadRecordFile(bytes, [&](Archive& a) { record.ReadContents(a); });
    // Runs after a failed read too; the returned flag tells only whether the read itself
    // succeeded.
    EntityArchive::ResolveFixups();
    return ok;
}

// Text, then binary, then text again: both texts agree; the copies are handed back.
template <class T>
testing::AssertionResult RoundTripsResolved(T& record, T& fromText, T& fromBinary, const std::vector<Entity*>& entities) {
    // The binary form is written from the copy read from text, not from the original, so the last
    // text has passed through both formats and a loss in either one shows as a difference.
    const std::string text = TextOf(record);
    if (!ReadResolved(fromText, TextRecordFile(text), entities)) return testing::AssertionFailure() << "text read failed";
    const std::string binary = WriteRecordFile(true, [&](Archive& a) { fromText.WriteContents(a); });
    if (!ReadResolved(fromBinary, binary, entities)) return testing::AssertionFailure() << "binary read failed";
    const std::string again = TextOf(fromBinary);
    if (again != text) return testing::AssertionFailure() << "first text:\n" << text << "\nlast text:\n" << again;
    return testing::AssertionSuccess();
}

// For copies read back from a save: their lists hold the same entities as the original, but
// removing an entity through the planet's records does not reach them. The copy is emptied by hand
// before it goes away.
void Empty(PlayerOrbitBodyInfo& record) {
    for (Galaxy::EntityList* list : {&record.ownedChildren, &record.ownedCapitalShips, &record.ownedCapitalShipsAndFrigates,
                                     &record.ownedStarBases}) {
        list->Clear();
    }
    record.ClearAttackableLists();
}

// Three players (1 and 2 at war with 0 by default) and a planet whose records are set up.
class PlayerOrbitBodyInfoTest : public testing::Test {
protected:
    // The clock is a global, so it is set back to tick 0 here as well as in the destructor. The
    // galaxy is given to the planet before the records are set up, because there is one record for
    // each of the galaxy's players.
    PlayerOrbitBodyInfoTest() : planet(50, PlanetBody()) {
        g_TimeSystem->SetGameTime(0, 0.0);
        galaxy.m_SensorSystem.lastUpdateFrame = 0;
        planet.SetGalaxy(&galaxy);
        planet.playerOwnerIndex = -1;
        planet.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    ~PlayerOrbitBodyInfoTest() override {
        // The records hold plain pointers to the units, so the units leave them before the vector
        // destroys them. A test may have removed some already; removing an entity that is no
        // longer listed has to be harmless.
        for (auto& unit : units) Infos().RemoveEntity(unit.get());
        g_TimeSystem->SetGameTime(0, 0.0);
        // Resetting the clock may write log lines, and only those are let through. A test that
        // provokes an assert or another log line must check it and clear the recorder before it
        // ends.
        EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"TimeSystem"));
    }

    AllPlayerOrbitBodyInfo& Infos() { return planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos(); }
    // Dereferences the result of Find unchecked, so it is only for players 0 to 2.
    PlayerOrbitBodyInfo& Of(int player) { return *Infos().Find(player); }
    // Galaxy and owner are set before AddEntity, since filing depends on who owns the unit. The
    // unit is filed with the records of all the players, not just its owner's. It lives on the
    // heap, so the returned reference stays good while the vector grows, and units[n] is the n-th
    // one added, counted from 0.
    MotionTestEntity& Add(int id, int owner, const MotionParts& parts) {
        units.push_back(std::make_unique<MotionTestEntity>(id, parts));
        MotionTestEntity& unit = *units.back();
        unit.SetGalaxy(&galaxy);
        unit.playerOwnerIndex = owner;
        Infos().AddEntity(&unit);
        return unit;
    }
    // Sets the treaty flag on both sides directly, without going through ChangeAlliance, so no
    // list is refiled until the test asks for it.
    void MakePeace(int a, int b) {
        players[a].GetAlliance().GetAllianceStatus(b, AllianceType::PeaceTreaty).isAllied = true;
        players[b].GetAlliance().GetAllianceStatus(a, AllianceType::PeaceTreaty).isAllied = true;
    }
    // Moves the clock and the galaxy's sensor frame together, at a hundredth of a second per tick:
    // tick 110 is 1.1 seconds. No record is refreshed, so a record stamped in an earlier frame
    // stops counting as detected.
    void NextSensorPass(int tick) {
        g_TimeSystem->SetGameTime(tick, tick * 0.01);
        galaxy.m_SensorSystem.lastUpdateFrame = tick;
    }

    // The order of the members matters. The players take the galaxy by reference and so come after
    // it; the units come last and are therefore destroyed first, after the destructor's body has
    // taken them out of the records.
    ReportRecorder reports;
    Galaxy galaxy;
    TestPlayers players{galaxy, 3};
    MotionTestEntity planet;
    std::vector<std::unique_ptr<MotionTestEntity>> units;
};

TEST_F(PlayerOrbitBodyInfoTest, TheSetUpGivesEachPlayerAnEmptyUnexploredRecordInPlayerOrder) {
    ASSERT_EQ(Infos().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const PlayerOrbitBodyInfo& record = Of(i);
        EXPECT_EQ(record.orbitBody, &planet);
        EXPECT_EQ(record.player, &players[i]);
        EXPECT_FALSE(record.isExplored);
        // The fixture's sensor frame starts at 0, so -1 keeps a record that was never stamped
        // apart from one stamped in that first frame.
        EXPECT_EQ(record.sensorSystemLastDetectedFrame, -1);
        EXPECT_EQ(record.lastDetectedPlayerOwnerIndex, -1);
        EXPECT_EQ(record.lastDetectedMinorFactionOwnerIndex, -1);
    }
    EXPECT_EQ(planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(&players[2]), &Of(2));
}

TEST_F(PlayerOrbitBodyInfoTest, OwnedUnitsJoinTheirKindListsAndEnemiesTheAttackableOnes) {
    Add(1, 0, Unit(false, true, false));   // titan of player 0
    Add(2, 0, Unit(false, false, true));   // frigate of player 0
    Add(3, 0, Unit(false, false, false, true));  // starbase of player 0
    Add(4, 1, Unit(true, false, false));   // capital ship of player 1
    Add(5, -1, Unit(true, false, false));  // nobody's: neither friend nor enemy

    const PlayerOrbitBodyInfo& mine = Of(0);
    EXPECT_EQ(Ids(mine.ownedChildren), (std::vector<int>{1, 2, 3}));
    // A titan is filed as a capital ship, both here and in the combined list below, while the
    // starbase appears only among all children and in its own list.
    EXPECT_EQ(Ids(mine.ownedCapitalShips), (std::vector<int>{1}));
    EXPECT_EQ(Ids(mine.ownedCapitalShipsAndFrigates), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(mine.ownedStarBases), (std::vector<int>{3}));
    EXPECT_EQ(Ids(mine.attackableFriendlyChildren), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(mine.attackableEnemyChildren), (std::vector<int>{4}));
    EXPECT_EQ(Ids(mine.enemyCapitalShips), (std::vector<int>{4}));

    const PlayerOrbitBodyInfo& theirs = Of(1);
    EXPECT_EQ(Ids(theirs.ownedChildren), (std::vector<int>{4}));
    EXPECT_EQ(Ids(theirs.attackableEnemyChildren), (std::vector<int>{1, 2, 3}));
    // The titan counts as a capital ship for the enemy too; the frigate and the starbase do not.
    EXPECT_EQ(Ids(theirs.enemyCapitalShips), (std::vector<int>{1}));

    // Leaving the well empties every list the unit was in.
    Infos().RemoveEntity(units[0].get());
    // units[0] is the titan with id 1 and units[3] the capital ship with id 4. One call takes the
    // unit out of its owner's lists and out of the enemies' lists alike.
    Infos().RemoveEntity(units[3].get());
    EXPECT_EQ(Ids(Of(0).ownedCapitalShips), std::vector<int>{});
    EXPECT_EQ(Ids(Of(0).ownedCapitalShipsAndFrigates), (std::vector<int>{2}));
    EXPECT_EQ(Ids(Of(0).enemyCapitalShips), std::vector<int>{});
    EXPECT_EQ(Ids(Of(1).ownedChildren), std::vector<int>{});
    EXPECT_EQ(Ids(Of(1).enemyCapitalShips), std::vector<int>{});
}

TEST_F(PlayerOrbitBodyInfoTest, DeadAndUndamageableUnitsAreNotAttackable) {
    MotionParts noDamage = Unit(true, false, false);
    // Cleared before the entity is built, so the unit never has the part that makes it attackable.
    noDamage.damage = false;
    Add(1, 1, noDamage);
    // Built by hand because Add would file the unit before IsDead could be set, and the filing
    // looks at that flag. The released pointer is owned again on the next line, when the vector
    // takes it.
    MotionTestEntity& dead = *std::make_unique<MotionTestEntity>(2, Unit(true, false, false)).release();
    units.emplace_back(&dead);
    dead.playerOwnerIndex = 1;
    dead.IsDead = true;
    Infos().AddEntity(&dead);
    EXPECT_EQ(Ids(Of(0).attackableEnemyChildren), std::vector<int>{});
    EXPECT_EQ(Ids(Of(0).enemyCapitalShips), std::vector<int>{});
    // Their owner still counts them.
    EXPECT_EQ(Ids(Of(1).ownedChildren), (std::vector<int>{1, 2}));
}

TEST_F(PlayerOrbitBodyInfoTest, SpaceMinesAreCountedAndAnUnderflowIsReported) {
    MotionTestEntity& mine = Add(1, 0, Unit(false, false, false, false, true));
    Add(2, 0, Unit(false, false, false, false, true));
    // Only the owner's record counts a mine; player 1 sees none although both mines lie in the
    // well.
    EXPECT_EQ(Of(0).spaceMineCount, 2);
    EXPECT_EQ(Of(1).spaceMineCount, 0);
    Infos().RemoveEntity(&mine);
    EXPECT_EQ(Of(0).spaceMineCount, 1);
    Of(0).spaceMineCount = 0;  // out of step with the list
    Infos().RemoveEntity(units[1].get());
    // Taking one from a count of 0 gives -1, which trips the check once.
    EXPECT_EQ(reports.CountAsserts(u"spaceMineCount >= 0"), 1);
    // The expected assert is cleared here, or the fixture's destructor would fail the test for it.
    reports.Clear();
}

TEST_F(PlayerOrbitBodyInfoTest, AfterPeaceTheShipsInTheWellMoveToTheFriendlyListsOnTheRebuild) {
    Add(1, 0, Unit(true, false, false));
    Add(2, 1, Unit(true, false, false));
    ASSERT_EQ(Ids(Of(0).attackableEnemyChildren), (std::vector<int>{2}));
    MakePeace(0, 1);
    // The lists were filed when the ships arrived and do not look at the treaty on their own; the
    // rebuild sorts the ships already present again under the new alliance.
    Infos().RebuildAttackableLists();
    EXPECT_EQ(Ids(Of(0).attackableEnemyChildren), std::vector<int>{});
    EXPECT_EQ(Ids(Of(0).enemyCapitalShips), std::vector<int>{});
    EXPECT_EQ(Ids(Of(0).attackableFriendlyChildren), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(Of(1).attackableFriendlyChildren), (std::vector<int>{1, 2}));
    // Player 2 is still at war with both.
    EXPECT_EQ(Ids(Of(2).attackableEnemyChildren), (std::vector<int>{1, 2}));
}

TEST_F(PlayerOrbitBodyInfoTest, AnAllianceFormedBetweenPlayersRebuildsTheGalaxysWells) {
    Add(1, 0, Unit(true, false, false));
    Add(2, 1, Unit(true, false, false));
    // The galaxy's refresh goes over the wells in this list, and the fixture does not put the
    // planet there.
    galaxy.m_OrbitSystem.m_orbitBodies.PushBack(&planet);
    ASSERT_EQ(Ids(Of(0).attackableEnemyChildren), (std::vector<int>{2}));
    // The offer alone changes nothing; the acceptance makes the treaty and the galaxy's
    // refresh files the ships as friends.
    players[0].GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, true);
    EXPECT_EQ(Ids(Of(0).attackableEnemyChildren), (std::vector<int>{2}));
    players[1].GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, true);
    EXPECT_EQ(Ids(Of(0).attackableEnemyChildren), std::vector<int>{});
    EXPECT_EQ(Ids(Of(0).attackableFriendlyChildren), (std::vector<int>{1, 2}));
    // The planet is destroyed before the galaxy, whose list would otherwise keep a pointer to it.
    galaxy.m_OrbitSystem.m_orbitBodies.Remove(&planet);
    // Only log lines (the alliance's) were written.
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty());
    // The alliance's log lines are not among those the fixture's destructor lets through, so they
    // are dropped once it is certain that nothing worse was reported.
    reports.Clear();
}

TEST_F(PlayerOrbitBodyInfoTest, AWellOutOfSightKeepsItsLastSightingAndAgesOneSecondPerHundredTicks) {
    PlayerOrbitBodyInfo& record = Of(0);
    // A well never detected has no last sighting to count from, so its age is the largest float
    // rather than 0, which would mean seen just now.
    EXPECT_EQ(record.GetSecondsSinceLastDetected(), std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(std::numeric_limits<float>::max(), 3.4028235e38f);

    planet.playerOwnerIndex = 1;
    NextSensorPass(10);
    // Refresh is what records a sighting: it marks the well explored, stamps the current sensor
    // frame and copies the present owner.
    record.Refresh();
    EXPECT_TRUE(record.isExplored);
    EXPECT_TRUE(record.IsDetected());
    EXPECT_EQ(record.sensorSystemLastDetectedFrame, 10);
    EXPECT_EQ(record.lastDetectedPlayerOwnerIndex, 1);
    EXPECT_EQ(record.GetSecondsSinceLastDetected(), 0.0f);

    // Out of sight: the owner changes, the record keeps what it saw.
    planet.playerOwnerIndex = 2;
    NextSensorPass(110);
    EXPECT_FALSE(record.IsDetected());
    // The stamp is 10 and the frame 110, so 100 ticks at 0.01 seconds make 1 second; at frame 310
    // below, 300 ticks make 3.
    EXPECT_FLOAT_EQ(record.GetSecondsSinceLastDetected(), 1.0f);
    NextSensorPass(310);
    EXPECT_FLOAT_EQ(record.GetSecondsSinceLastDetected(), 3.0f);
    EXPECT_EQ(record.lastDetectedPlayerOwnerIndex, 1);
    EXPECT_TRUE(record.isExplored);

    // Seen again.
    record.Refresh();
    EXPECT_EQ(record.lastDetectedPlayerOwnerIndex, 2);
    EXPECT_EQ(record.sensorSystemLastDetectedFrame, 310);
}

TEST_F(PlayerOrbitBodyInfoTest, SeeingAnOwnedWellDiscoversItsOwnerForGood) {
    // Gives every player's sensor info the three players that the IsDiscovered calls below ask
    // about.
    for (int i = 0; i < 3; ++i) players[i].GetSensorInfo().SetPlayerCount(3);
    PlayerOrbitBodyInfo& record = Of(0);
    NextSensorPass(10);
    record.Refresh();
    // The well has no owner yet, so seeing it discovers nobody.
    EXPECT_FALSE(players[0].GetSensorInfo().IsDiscovered(1));
    planet.playerOwnerIndex = 1;
    NextSensorPass(20);
    record.Refresh();
    EXPECT_TRUE(players[0].GetSensorInfo().IsDiscovered(1));
    EXPECT_FALSE(players[0].GetSensorInfo().IsDiscovered(2));
    // What one player discovers is its own: player 2's knowledge does not change when player 0's
    // record is refreshed.
    EXPECT_FALSE(players[2].GetSensorInfo().IsDiscovered(1));
    // Never cleared, not even when the well is seen again without that owner.
    planet.playerOwnerIndex = -1;
    NextSensorPass(30);
    record.Refresh();
    EXPECT_TRUE(players[0].GetSensorInfo().IsDiscovered(1));
}

TEST_F(PlayerOrbitBodyInfoTest, AWellIsRevealedWhenExploredOrNextToAnExploredOneAcrossAPhaseLane) {
    MotionTestEntity other(51, PlanetBody());
    MotionTestEntity star(52, StarBody());
    MotionTestEntity lane(60, Lane());
    MotionTestEntity wormhole(61, Lane());
    for (MotionTestEntity* body : {&other, &star}) {
        body->SetGalaxy(&galaxy);
        body->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    // A star is revealed from the start, though no one has explored it; the planet is not.
    EXPECT_TRUE(star.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->IsRevealed());
    EXPECT_FALSE(Of(0).IsRevealed());
    // The wormhole is connected before the lane, while the neighbour is already explored, so the
    // check below shows that a wormhole alone reveals nothing. The same neighbour joined by a
    // connection of the default type then does.
    Connect(wormhole, planet, other, PlanetConnectionType::Wormhole);
    other.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->isExplored = true;
    EXPECT_FALSE(Of(0).IsRevealed());
    Connect(lane, planet, other);
    EXPECT_TRUE(Of(0).IsRevealed());
    // Only player 0's record of the neighbour was marked explored, and one player's exploration
    // reveals nothing to another.
    EXPECT_FALSE(Of(1).IsRevealed());
}

TEST_F(PlayerOrbitBodyInfoTest, TheChecksumSumsTheReferencesListsAndStamps) {
    PlayerOrbitBodyInfo& record = Of(0);
    const FleetInfo empty;
    // A record keeps three strength summaries, of owned, allied and enemy entities, and each of
    // them is still empty here.
    const uint32_t fleets = 3u * empty.ComputeCheckSum();
    // The planet's id is 50 and player 0's is 1000. The population of 0 goes in as the checksum of
    // a float, and the three fields at -1 (last frame, player owner, minor faction owner) each add
    // the largest unsigned value. The sum wraps, so together they take 3 off: 1047 before the
    // float and the summaries.
    const uint32_t base = 50u + 1000u + CheckSum::Fletcher32(0.0f) + static_cast<uint32_t>(-1) * 3u + fleets;
    EXPECT_EQ(record.ComputeCheckSum(), base);
    Add(7, 0, Unit(true, false, false));
    // Owned (twice: all owned, capital ships, capital ships and frigates) and friendly.
    EXPECT_EQ(record.ComputeCheckSum(), base + 7u * 4u);
    record.isExplored = true;
    record.starShipCount = 5;
    record.lastDetectedMaxPopulation = 12.5f;
    // The ship in four lists adds 28, the explored flag 1 and the ship count 5, so 34 on top of
    // the base. The population's old share is taken out before the new one goes in; with unsigned
    // arithmetic a wrap in between does no harm.
    EXPECT_EQ(record.ComputeCheckSum(),
              base + 7u * 4u + 1u + 5u - CheckSum::Fletcher32(0.0f) + CheckSum::Fletcher32(12.5f));
    // The body's checksum is the plain sum of its records; the number of records adds nothing of
    // its own.
    EXPECT_EQ(Infos().ComputeCheckSum(), record.ComputeCheckSum() + Of(1).ComputeCheckSum() + Of(2).ComputeCheckSum());
}

TEST_F(PlayerOrbitBodyInfoTest, TheSavedFormListsTheKeysInOrderAndASnapshotWritesAnEmptyGroup) {
    PlayerOrbitBodyInfo& record = Of(0);
    Add(7, 0, Unit(true, false, false));
    const std::string text = TextOf(record);
    const char* keys[] = {"orbitBody", "player", "ownedChildren", "ownedCapitalShips", "ownedCapitalShipsAndFrigates",
                          "ownedStarBases", "enemyCapitalShips", "attackableFriendlyChildren", "attackableEnemyChildren",
                          "attackableEnemyColonyShips", "attackableEnemySiegeShips", "isExplored",
                          "sensorSystemLastDetectedFrame", "lastDetectedPlayerOwnerIndex",
                          "lastDetectedMinorFactionOwnerIndex", "lastDetectedMaxPopulation",
                          "lastDetectedFleetInfoOfOwnedEntities", "lastDetectedFleetInfoOfAlliedEntities",
                          "lastDetectedFleetInfoOfEnemyEntities", "lastDetectedEntityGroup", "starShipCount",
                          "spaceMineCount"};
    // Each search starts at the key found last, so a key that was written too early is not found
    // again and the test fails. Starting on the key itself instead of past it works because no key
    // in the table is contained in the one before it.
    size_t at = 0;
    for (const char* key : keys) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " after " << at << " in\n" << text;
        at = found;
    }
    EXPECT_NE(text.find("orbitBody 50"), std::string::npos) << text;
    EXPECT_NE(text.find("player 1000"), std::string::npos) << text;
    EXPECT_NE(text.find("ownedChildren 1"), std::string::npos) << text;
    EXPECT_NE(text.find("entityGroupItemCount 0"), std::string::npos) << text;

    // The switch is global, so it goes back on right after the snapshot is written and before
    // anything is checked. The snapshot still has the group's key with a count of 0.
    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string snapshot = TextOf(record);
    EntityArchive::SetUserInterfaceStateSaved(true);
    EXPECT_NE(snapshot.find("lastDetectedEntityGroup"), std::string::npos);
    EXPECT_NE(snapshot.find("entityGroupItemCount 0"), std::string::npos);
}

TEST_F(PlayerOrbitBodyInfoTest, SurvivesTextThenBinaryThenTextWithAnEqualChecksum) {
    PlayerOrbitBodyInfo& record = Of(0);
    Add(7, 0, Unit(true, false, false));
    Add(8, 1, Unit(false, false, true));
    // The fields get values unlike their defaults, so one that is not written or not read back
    // shows in the text or the checksum.
    record.isExplored = true;
    record.sensorSystemLastDetectedFrame = 420;
    // There is no player 3 in this galaxy. The stamp is saved as a plain number and not as a
    // reference, so it need not match anyone.
    record.lastDetectedPlayerOwnerIndex = 3;
    record.lastDetectedMinorFactionOwnerIndex = 11;
    record.lastDetectedMaxPopulation = 87.25f;
    record.lastDetectedFleetInfoOfEnemyEntities.dps[0] = 14.5f;
    record.lastDetectedFleetInfoOfOwnedEntities.combatHitPoints[1] = 900.0f;
    record.starShipCount = 4;
    record.spaceMineCount = 2;
    // Everything the records refer to has to be registered for the read: the body, the units and,
    // for the whole body's records further down, all three players.
    std::vector<Entity*> known{&planet, &players[0], &players[1], &players[2]};
    for (auto& unit : units) known.push_back(unit.get());
    PlayerOrbitBodyInfo fromText;
    PlayerOrbitBodyInfo fromBinary;
    EXPECT_TRUE(RoundTripsResolved(record, fromText, fromBinary, known));
    EXPECT_EQ(fromBinary.ComputeCheckSum(), record.ComputeCheckSum());
    EXPECT_EQ(fromBinary.orbitBody, &planet);
    EXPECT_EQ(fromBinary.player, &players[0]);
    EXPECT_EQ(Ids(fromBinary.attackableEnemyChildren), (std::vector<int>{8}));
    // Both copies point at the fixture's units, so their lists are emptied before the copies are
    // destroyed.
    Empty(fromText);
    Empty(fromBinary);

    // The records of the whole body as well.
    AllPlayerOrbitBodyInfo infosFromText;
    AllPlayerOrbitBodyInfo infosFromBinary;
    EXPECT_TRUE(RoundTripsResolved(Infos(), infosFromText, infosFromBinary, known));
    EXPECT_NE(TextOf(Infos()).find("orbitBodyInfoCount 3"), std::string::npos);
    EXPECT_EQ(infosFromBinary.ComputeCheckSum(), Infos().ComputeCheckSum());
    // Each of the two bodies read back has three records with lists of their own, and none of them
    // is reached by the fixture's clean-up.
    for (int i = 0; i < 3; ++i) {
        Empty(*infosFromText.Find(i));
        Empty(*infosFromBinary.Find(i));
    }
}

// The searches' array of the attackable enemies follows the list however it changes: through
// the record, on the list itself, and by a saved record read into it (whose entities are filled
// in only once the references are resolved).
TEST_F(PlayerOrbitBodyInfoTest, TheAttackableEnemyArrayFollowsTheListHoweverItChanges) {
    // A null entry becomes 0 instead of being dereferenced, since an array copied before the
    // references are resolved may hold entities that are not filled in yet.
    const auto ids = [](const std::vector<Entity*>& array) {
        std::vector<int> out;
        for (const Entity* e : array) out.push_back(e != nullptr ? e->GetEntityID() : 0);
        return out;
    };
    PlayerOrbitBodyInfo& record = Of(0);
    // Asking while the list is empty makes the array exist before the first change, so the units
    // added next must reach an array that was already handed out.
    EXPECT_TRUE(record.GetAttackableEnemyArray().empty());
    Add(4, 1, Unit(true, false, false));
    MotionTestEntity& frigate = Add(5, 2, Unit(false, false, true));
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{4, 5}));
    EXPECT_EQ(&record.GetAttackableEnemyArray(), &record.GetAttackableEnemyArray()) << "one array, kept";
    // Goes past the record straight to the list, so the array can only notice through the list
    // itself. Entity 4 is now listed twice.
    record.attackableEnemyChildren.PushFront(units[0].get());
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{4, 4, 5}));
    // Takes out one of the two entries and leaves the other.
    record.attackableEnemyChildren.Remove(units[0].get());
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{4, 5}));
    Infos().RemoveEntity(&frigate);
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{4}));
    record.ClearAttackableLists();
    EXPECT_TRUE(record.GetAttackableEnemyArray().empty());
    // Both ships belong to enemies of player 0 and are filed in the order of the calls, hence 5
    // before 4. The frigate has left the well, but the units vector still keeps it alive.
    record.ClassifyAttackable(&frigate);
    record.ClassifyAttackable(units[0].get());
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{5, 4}));

    // Asked for between the read and the resolution, the array is copied again once the
    // references are resolved.
    const std::string text = TextOf(record);
    PlayerOrbitBodyInfo read;
    // Asked before the read on purpose: the array has now been copied from an empty list, and the
    // read must not leave that empty copy in use.
    EXPECT_TRUE(read.GetAttackableEnemyArray().empty());
    // The steps of ReadResolved are written out because the test has to ask for the array between
    // the read and the resolution.
    EntityArchive::CreateUIDMap();
    for (Entity* entity : std::vector<Entity*>{&planet, &players[0], &players[1], &players[2], units[0].get(), &frigate}) {
        EntityArchive::RegisterEntity(entity, entity->GetEntityID());
    }
    ASSERT_TRUE(ReadRecordFile(TextRecordFile(text), [&](Archive& a) { read.ReadContents(a); }));
    // Only the size is checked, since the two entries are there but their entities need not be
    // filled in yet.
    EXPECT_EQ(read.GetAttackableEnemyArray().size(), 2u);
    EntityArchive::ResolveFixups();
    EXPECT_EQ(Ids(read.attackableEnemyChildren), (std::vector<int>{5, 4}));
    EXPECT_EQ(ids(read.GetAttackableEnemyArray()), (std::vector<int>{5, 4}));
    Empty(read);
    // The frigate was put back through ClassifyAttackable on this record alone, so it is cleared
    // here rather than by leaving the well.
    record.ClearAttackableLists();
    Infos().RemoveEntity(units[0].get());
}

// The record's own changes are followed in the array as they are made; a change made on the
// list beside the record in between leaves the array to be copied again, and the changes the
// record makes after it (before anyone asks) are not lost.
TEST_F(PlayerOrbitBodyInfoTest, TheAttackableEnemyArrayFollowsTheRecordsChangesAcrossAChangeBesideIt) {
    const auto ids = [](const std::vector<Entity*>& array) {
        std::vector<int> out;
        for (const Entity* e : array) out.push_back(e != nullptr ? e->GetEntityID() : 0);
        return out;
    };
    PlayerOrbitBodyInfo& record = Of(0);
    MotionTestEntity& first = Add(4, 1, Unit(true, false, false));
    MotionTestEntity& second = Add(5, 2, Unit(false, false, true));
    MotionTestEntity& third = Add(6, 1, Unit(false, false, true));
    // This first call makes the copy that the following changes have to keep up to date.
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{4, 5, 6}));
    // Followed: out of the middle, back at the end, an entity that is not listed.
    Infos().RemoveEntity(&second);
    // The call before has already taken entity 5 out of this record too, so this one finds nothing
    // to remove and must leave both list and array as they are.
    record.RemoveEntity(&second);
    Infos().AddEntity(&second);
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{4, 6, 5}));
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), Ids(record.attackableEnemyChildren));
    // Beside it, then through the record before the array is asked for again.
    record.attackableEnemyChildren.PushFront(&third);
    // The list was 4, 6, 5 and the push in front made it 6, 4, 6, 5. Removing 4 leaves 6, 6, 5,
    // and adding it again puts it at the end: 6, 6, 5, 4. Had these two changes been made only to
    // the outdated array, they would be lost or doubled when it is copied again.
    Infos().RemoveEntity(&first);
    Infos().AddEntity(&first);
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{6, 6, 5, 4}));
    // An entity listed twice leaves from the front, in the array as in the list.
    Infos().RemoveEntity(&third);
    EXPECT_EQ(Ids(record.attackableEnemyChildren), (std::vector<int>{6, 5, 4}));
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{6, 5, 4}));
    // The first removal took only one of the two entries for entity 6; this one takes the other.
    Infos().RemoveEntity(&third);
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), (std::vector<int>{5, 4}));
    EXPECT_EQ(ids(record.GetAttackableEnemyArray()), Ids(record.attackableEnemyChildren));
}

TEST(PlayerOrbitBodyInfoRecord, ASavedGameOfVersion192KeepsNoMinorFactionOwner) {
    ReportRecorder reports;
    PlayerOrbitBodyInfo record;
    // The value differs from the default, so finding -1 after the read shows that it did not come
    // from the file.
    record.lastDetectedMinorFactionOwnerIndex = 11;
    record.lastDetectedMaxPopulation = 3.0f;
    std::string text = TextOf(record);
    // A version-192 file has no such line at all.
    const size_t line = text.find("lastDetectedMinorFactionOwnerIndex");
    ASSERT_NE(line, std::string::npos);
    // Erases from the key up to and including the line break, so no empty line is left for the
    // reader to meet.
    text.erase(line, text.find('\n', line) + 1 - line);
    // Nor do its strength summaries hold the minor-faction capturer role.
    for (size_t at = text.find("MinorFactionCapturer-frt"); at != std::string::npos;
         at = text.find("MinorFactionCapturer-frt")) {
        // Finds the start of the line that holds the match. With no line break before it, rfind
        // returns npos, and adding 1 wraps to 0, the start of the text. Each pass removes a whole
        // line, so the loop searches again from the beginning and ends when no match is left.
        const size_t start = text.rfind('\n', at) + 1;
        text.erase(start, text.find('\n', at) + 1 - start);
    }
    PlayerOrbitBodyInfo old;
    const int saved = g_SaveGameVersion;
    // The version is given both as the global and in the file's header.
    g_SaveGameVersion = 192;
    const bool read = ReadResolved(old, TextRecordFile(text, 192), {});
    // Put back before the assertion, which leaves the test on failure and would otherwise let
    // later tests run with version 192.
    g_SaveGameVersion = saved;
    ASSERT_TRUE(read);
    EXPECT_EQ(old.lastDetectedMinorFactionOwnerIndex, -1);
    EXPECT_EQ(old.lastDetectedMaxPopulation, 3.0f);
    // Any report during the old read fails the test. The text is narrowed character by character
    // for the message, which is enough for ASCII.
    for (const auto& r : reports.All()) ADD_FAILURE() << std::string(r.text.begin(), r.text.end());
}

TEST(AllPlayerOrbitBodyInfoRecord, CountsAreBoundedAndLookupsOutsideTheArrayAreReported) {
    ReportRecorder reports;
    AllPlayerOrbitBodyInfo infos;
    infos.Resize(2);

    AllPlayerOrbitBodyInfo hostile;
    // Both the huge count and the negative one below make the read fail with an assert, and the
    // record stays at no entries instead of being sized from the file.
    EXPECT_FALSE(ReadRecordFromText(hostile, "orbitBodyInfoCount 100000000\n"));
    EXPECT_EQ(hostile.GetCount(), 0);
    EXPECT_FALSE(ReadRecordFromText(hostile, "orbitBodyInfoCount -1\n"));
    EXPECT_EQ(reports.CountAsserts(u"orbitBodyInfoCount"), 2);

    // With two records the valid indexes are 0 and 1, so 2 is the first one past the end. Each bad
    // lookup gives null and one assert.
    EXPECT_EQ(infos.Get(2), nullptr);
    EXPECT_EQ(infos.Get(-1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 2);
}

// The sensor system's step over a well rebuilds the record of each player that detects it,
// the records' strength summaries side by side: the records end as rebuilt one by one,
// whatever the worker count, and a player that does not detect the well keeps its record.
TEST_F(PlayerOrbitBodyInfoTest, TheSensorStepRebuildsTheDetectingPlayersRecordsAsOneByOne) {
    std::vector<std::unique_ptr<CombatTestEntity>> fleet;
    // Thirty units for each player, dealt out in turn, with two armor types. Hull points run from
    // 100 to 389.25 and shields from 0 to 44.5, so no two units are alike and one that is skipped
    // or counted twice changes a sum.
    for (int i = 0; i < 90; ++i) {
        auto& unit = *fleet.emplace_back(std::make_unique<CombatTestEntity>(200 + i));
        unit.SetGalaxy(&galaxy);
        unit.playerOwnerIndex = i % 3;
        unit.damageDefinition.armorType = i % 2;
        unit.hullPoints = 100.0f + 3.25f * static_cast<float>(i);
        unit.shieldPoints = 0.5f * static_cast<float>(i);
        Infos().AddEntity(&unit);
    }
    NextSensorPass(30);
    // Players 0 and 2 detect the well now, player 1 does not.
    Of(0).sensorSystemLastDetectedFrame = 30;
    Of(2).sensorSystemLastDetectedFrame = 30;
    auto sums = [this] {
        std::vector<uint32_t> out;
        for (int p = 0; p < 3; ++p) out.push_back(Of(p).ComputeCheckSum());
        return out;
    };
    // Clears the summaries before every run, so that a run which did no work cannot pass on the
    // results of the one before.
    auto forget = [this] {
        for (int p = 0; p < 3; ++p) {
            for (FleetInfo* info : {&Of(p).lastDetectedFleetInfoOfOwnedEntities, &Of(p).lastDetectedFleetInfoOfAlliedEntities,
                                    &Of(p).lastDetectedFleetInfoOfEnemyEntities}) {
                info->Reset();
            }
        }
    };
    const std::vector<uint32_t> unseen = sums();
    Of(0).RebuildDetectedState();
    Of(2).RebuildDetectedState();
    const std::vector<uint32_t> oneByOne = sums();
    EXPECT_NE(oneByOne[0], unseen[0]);
    EXPECT_NE(oneByOne[2], unseen[2]);
    EXPECT_EQ(oneByOne[1], unseen[1]);
    EXPECT_GT(Of(0).lastDetectedFleetInfoOfEnemyEntities.combatHitPoints[1], 0.0f);
    // Players 1 and 2 are both at war with player 0, so their 30 units each make 60.
    EXPECT_EQ(Of(0).lastDetectedFleetInfoOfEnemyEntities.unitCount, 60);
    EXPECT_EQ(Of(2).lastDetectedFleetInfoOfOwnedEntities.unitCount, 30);
    for (int workers : {1, 2, 4, 7, 15}) {
        ParallelLoop::SetWorkerCount(workers);
        forget();
        // Goes through the updater, which has to pick the detecting players itself, where the
        // reference above was made by calling the two records directly. The checksums must match
        // exactly, so the result may not depend on how the work is shared out.
        GetPlayerOrbitBodyInfoUpdater().Update(&planet);
        EXPECT_EQ(sums(), oneByOne) << workers << " workers";
    }
    // The worker count is global and goes back to 0 for the tests that follow.
    ParallelLoop::SetWorkerCount(0);
    // These units are not in the fixture's vector, so the fixture does not take them out of the
    // records.
    for (auto& unit : fleet) Infos().RemoveEntity(unit.get());
}

TEST_F(PlayerOrbitBodyInfoTest, ThePathFinderCacheLivesInThePlayersRecord) {
    IOrbitBody& body = *planet.GetIOrbitBodyPtr();
    // The addresses are compared, so the body must hand out the cache inside the record and not a
    // copy of it.
    EXPECT_EQ(&body.GetFindPathCache(1), &Of(1).findPathCache);
    Of(1).findPathCache.lists[0].PushBack(OrbitBodyFindPathCache::CacheItem());
    body.ClearFindPathCaches();
    EXPECT_EQ(Of(1).findPathCache.lists[0].Size(), 0);
    // No record: a throw-away cache, never one of the records.
    OrbitBodyFindPathCache& scratch = body.GetFindPathCache(7);
    EXPECT_NE(&scratch, &Of(0).findPathCache);
    // Two different indexes without a record get the same cache, so nothing put there can be
    // counted on to belong to one player.
    EXPECT_EQ(&body.GetFindPathCache(-1), &scratch);
}

TEST_F(PlayerOrbitBodyInfoTest, TheLocalPlayerSeesTheBodyExploredOnlyThroughItsRecord) {
    IOrbitBody& body = *planet.GetIOrbitBodyPtr();
    // No active player: explored.
    EXPECT_TRUE(body.IsExploredByLocalPlayer());
    EXPECT_EQ(body.GetLocalPlayerOrbitBodyInfo(), nullptr);
}

// A named planet of a named star, with a planet type and the colonisable flag of its
// definition.
class NamedBody : public MotionTestEntity, public IName {
public:
    // The planet definition points at a member of this same object, so a body must not be copied
    // or moved. A star gets no definition.
    NamedBody(int id, const MotionParts& parts, const Char* name_) : MotionTestEntity(id, parts), IName(this) {
        name = name_;
        if (parts.planet) planetDefinition = &definition;
    }
    using Entity::GetINamePtr;
    // Overriding one overload would hide the others of that name from the base class; the using
    // declaration above keeps them visible.
    IName* GetINamePtr() override { return this; }
    const Char* GetTypeNameStringID() const override { return u"IDS_PLANETTYPE_ICE"; }

    IPlanetDefinition definition;
};

class FirstExplorationTest : public PlayerOrbitBodyInfoTest {
protected:
    // The ice planet becomes a child of the star, which is where the discovery message gets the
    // star's name. Player 0 is made the active player, the one who can be told, and the sensor
    // frame moves on to 10.
    FirstExplorationTest() : star(60, StarBody(), u"Ceti"), ice(61, PlanetBody(), u"Frostmere") {
        star.SetGalaxy(&galaxy);
        ice.SetGalaxy(&galaxy);
        ice.playerOwnerIndex = -1;
        star.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        ice.SetParent(&star);
        ice.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        galaxy.GetPlayerSystem()->SetActivePlayerIndex(0);
        NextSensorPass(10);
    }
    ~FirstExplorationTest() override {
        // The scouts are filed with the ice planet's records, not with those of the fixture's
        // planet, so they are taken out here before they are destroyed.
        for (auto& unit : scouts) IceInfos().RemoveEntity(unit.get());
        galaxy.GetPlayerSystem()->SetActivePlayerIndex(-1);
        // The ice planet is destroyed before the players, who belong to the base fixture, so none
        // of them may keep pointing at it.
        for (int i = 0; i < 3; ++i) players[i].GetEntities().homePlanet = nullptr;
        // The active player's changes are logged; nothing else may be reported.
        EXPECT_TRUE(reports.Asserts().empty());
        EXPECT_TRUE(reports.Errors().empty());
        // This destructor runs before the base fixture's, which would otherwise object to the
        // active player's log lines.
        reports.Clear();
    }
    AllPlayerOrbitBodyInfo& IceInfos() { return ice.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos(); }
    // Puts a frigate of the given owner into the ice planet's well, which gives that player a
    // foothold there. Ids count up from 100 and start over when the list has been cleared.
    void Scout(int owner) {
        scouts.push_back(std::make_unique<MotionTestEntity>(100 + static_cast<int>(scouts.size()), Unit(false, false, true)));
        scouts.back()->SetGalaxy(&galaxy);
        scouts.back()->playerOwnerIndex = owner;
        IceInfos().AddEntity(scouts.back().get());
    }
    // The slot that goes up by one when a player first explores a planet; the table test below
    // sets the same slot back to 0 between its cases.
    float Explored(int player) { return players[player].GetStats().playerMiscStats.values[10]; }

    NamedBody star;
    NamedBody ice;
    std::vector<std::unique_ptr<MotionTestEntity>> scouts;
};

TEST_F(FirstExplorationTest, TheLocalPlayerWithAFootholdHearsOfANewColonisablePlanetOnce) {
    Scout(0);
    RecordingGameEvents events;
    // The first call is the discovery. The refresh and the rebuild in a later frame see a well
    // that is already explored, so they must neither count nor announce it again.
    IceInfos().Find(0)->RecordDetection();
    IceInfos().Find(0)->Refresh();
    NextSensorPass(20);
    IceInfos().Find(0)->RebuildDetectedState();
    EXPECT_FLOAT_EQ(Explored(0), 1.0f);
    // An ASSERT, because the next line reads the first event and must not run when there is none.
    ASSERT_EQ(events.events.size(), 1u);
    const RecordingGameEvents::Event& event = events.events[0];
    EXPECT_EQ(event.name, u"NewPlanetDiscovered");
    EXPECT_EQ(FindGameEventId(u"NewPlanetDiscovered"), 60);
    EXPECT_EQ(event.textStringId, u"IDS_GAMEMESSAGE_NEWPLANETDISCOVERED");
    EXPECT_EQ(event.arguments, std::vector<std::u16string>{u"Frostmere"});
    EXPECT_EQ(event.detailsStringId, u"IDS_GAMEMESSAGE_NEWPLANETDISCOVEREDDETAILS");
    // The type's name in lower case, then the star's name.
    EXPECT_EQ(event.detailsArguments, (std::vector<std::u16string>{u"ids_planettype_ice", u"Ceti"}));
    EXPECT_EQ(event.focusEntity, &ice);
}

TEST_F(FirstExplorationTest, WhoIsToldAndWhatIsCounted) {
    struct Case {
        const char* what;
        int explorer;         // whose record sees the planet first
        int scoutOwner;       // -1: nobody of the explorer's in the well
        int planetOwner;
        bool colonizable;
        bool home;
        float counted;
        const char16_t* told;  // null: no message
    };
    const Case cases[] = {
        {"an owned planet is an enemy's", 0, 0, 2, true, false, 1.0f, u"IDS_GAMEMESSAGE_NEWPLANETDISCOVERED_ENEMY"},
        {"no foothold: counted, not told", 0, -1, -1, true, false, 1.0f, nullptr},
        {"another player's sight is not told", 1, 1, -1, true, false, 1.0f, nullptr},
        {"a planet no one can settle", 0, 0, -1, false, false, 1.0f, nullptr},
        {"the home planet is neither", 0, 0, -1, true, true, 0.0f, nullptr},
    };
    // All cases share one planet, so what the case before left behind is undone first. The scouts
    // leave the records before the vector destroys them, and clearing isExplored makes the next
    // detection a first one again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& unit : scouts) IceInfos().RemoveEntity(unit.get());
        scouts.clear();
        for (int i = 0; i < 3; ++i) {
            IceInfos().Find(i)->isExplored = false;
            players[i].GetStats().playerMiscStats.values[10] = 0.0f;
            players[i].GetEntities().homePlanet = nullptr;
        }
        if (c.scoutOwner != -1) Scout(c.scoutOwner);
        ice.playerOwnerIndex = c.planetOwner;
        ice.definition.isColonizable = c.colonizable;
        // Set only after the loop above has cleared everyone's home planet, so it holds for this
        // case alone.
        if (c.home) players[c.explorer].GetEntities().homePlanet = &ice;
        // A new recorder for each case, so its list starts empty.
        RecordingGameEvents events;
        IceInfos().Find(c.explorer)->RecordDetection();
        // The well becomes explored in every case, whether or not it is counted or announced: the
        // home planet is explored with a count of 0.
        EXPECT_TRUE(IceInfos().Find(c.explorer)->isExplored);
        EXPECT_FLOAT_EQ(Explored(c.explorer), c.counted);
        if (c.told == nullptr) {
            EXPECT_TRUE(events.events.empty());
        } else {
            ASSERT_EQ(events.events.size(), 1u);
            EXPECT_EQ(events.events[0].textStringId, c.told);
            EXPECT_EQ(events.events[0].focusEntity, &ice);
        }
    }
    ice.playerOwnerIndex = -1;
}

TEST_F(FirstExplorationTest, AStarIsExploredWithoutCountOrMessage) {
    RecordingGameEvents events;
    // Player 0 is the active player here, so the silence comes from the body being a star and not
    // from who sees it.
    star.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->RecordDetection();
    EXPECT_TRUE(star.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->isExplored);
    EXPECT_FLOAT_EQ(Explored(0), 0.0f);
    EXPECT_TRUE(events.events.empty());
}

}  // namespace
}  // namespace Zorv::Testing
