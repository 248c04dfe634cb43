// Random events: the timer's choice by weight and its schedule kept from the planned time,
// periodic events spawning until their duration, failed spawns using up the respawns, the
// records' saved form (an unknown definition dropped), the checksum and the removal contract;
// projectile events launching cannon shells from deep space or along a phase lane.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/core/game_save_system.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/random_event_defs.h"
#include "game/galaxy/random_event_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/record_archive.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Fills in what a Timer event needs and leaves the other fields at their defaults. Tests pass the
// same value for nextMin and nextMax, which makes the next spawn time exact although it is drawn
// from a range. Callers add a respawn count, a warning or a period themselves.
RandomEventDef Timer(const Char* id, int spawnType, int location, float weight, float nextMin, float nextMax) {
    RandomEventDef def;
    def.id = id;
    def.spawnType = spawnType;
    def.spawnLocation = location;
    def.spawnRequirement = RandomEventSpawnRequirementType::Timer;
    def.spawnWeight = weight;
    def.nextSpawnTimeMin = nextMin;
    def.nextSpawnTimeMax = nextMax;
    def.playerOwnerType = RandomEventPlayerOwnerType::Null;
    return def;
}

// Runs the galaxy's own event system on a catalogue that belongs to the fixture. The system and
// its events hold pointers into that catalogue, so tests add definitions before they start events.
class RandomEventTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        // Equal bounds make the wait after a failed spawn exactly 7 seconds.
        defs.failedRespawnTimeMin = 7.0f;
        defs.failedRespawnTimeMax = 7.0f;
        // A period this long keeps the low-allegiance check from coming round again during a test;
        // the test of that check sets its own.
        defs.lowAllegianceCheckPeriod = 1e9f;
        system().SetDefs(&defs);
        ASSERT_NE(g_Game, nullptr);
        // The started flag belongs to the game object, so its old value is kept here and put back
        // in TearDown.
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = wasStarted;
        // The catalogue is a member of the fixture and goes away with it. The system's pointer and
        // the events, which point to single definitions, are therefore dropped first.
        system().SetDefs(nullptr);
        system().randomEvents.clear();
    }
    // Returns a reference, so every call in a test works on the same state.
    RandomEventSystem& system() { return game.GetGalaxy().m_randomEventSystem; }
    RandomEventDefs defs;
    bool wasStarted = false;
};

TEST_F(RandomEventTest, TheNextTimerSpawnFollowsThePlannedTimeNotTheUpdate) {
    defs.randomEventDefs.push_back(
        Timer(u"Storm", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::AllLocations, 1.0f, 30.0f, 30.0f));
    // The spawn was planned for 100 s, but the update comes at tick 10050. At 100 ticks per second
    // that is 100.5 s, so the next spawn is due at 100 + 30 = 130 and not at 130.5.
    system().nextSpawnTime = 100.0f;
    system().lastUpdateTime = 100.0f;
    game.SetGameTick(10050);
    system().Update();
    EXPECT_FLOAT_EQ(system().nextSpawnTime, 130.0f);
    ASSERT_EQ(system().randomEvents.size(), 1u);
    EXPECT_EQ(system().randomEvents[0].spawnCount, 1);
    // An event on all locations has no single entity to follow, so the ID stays 0 although the
    // spawn succeeded and was counted.
    EXPECT_EQ(system().randomEvents[0].entityID, 0);
    EXPECT_FLOAT_EQ(system().lastUpdateTime, 100.5f);
    // A failed spawn waits the failed-respawn interval and uses up the respawns.
    defs.randomEventDefs[0] = Timer(u"Raid", RandomEventSpawnType::BuffAtLocation,
                                    RandomEventSpawnLocation::RandomPirateBase, 1.0f, 30.0f, 30.0f);
    // The respawn count is set so that a use-up shows as a number: the failure is expected to
    // leave a spawn count of 2 + 1 = 3.
    defs.randomEventDefs[0].respawnCount = 2;
    // The listed event points at the entry that was just overwritten, so it is removed before the
    // next update.
    system().randomEvents.clear();
    // Tick 13000 is 130.0 s, exactly the planned time: a spawn is due as soon as the time is
    // reached. The place asked for does not exist here, so the next attempt is planned for 130 + 7
    // = 137 and not 130 + 30.
    game.SetGameTick(13000);
    system().Update();
    EXPECT_FLOAT_EQ(system().nextSpawnTime, 137.0f);
    ASSERT_EQ(system().randomEvents.size(), 1u) << "a failed first spawn stays listed";
    EXPECT_EQ(system().randomEvents[0].spawnCount, 3);
}

TEST_F(RandomEventTest, WeightsAllZeroChooseTheFirstAndOtherRequirementsDoNotCount) {
    // Stands first in the catalogue and has by far the largest weight, so a choice that ignored
    // the requirement would pick it.
    RandomEventDef trigger = Timer(u"Flip", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::RandomStar,
                                   5.0f, 0.0f, 0.0f);
    trigger.spawnRequirement = RandomEventSpawnRequirementType::TriggerCultureFlip;
    defs.randomEventDefs.push_back(trigger);
    defs.randomEventDefs.push_back(
        Timer(u"A", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::RandomStar, 0.0f, 0.0f, 0.0f));
    defs.randomEventDefs.push_back(
        Timer(u"B", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::RandomStar, 0.0f, 0.0f, 0.0f));
    // A copy of the stream, to be advanced by hand. The two calls below should take one draw each,
    // even the one that finds no candidate, so the third value of both streams must agree.
    RandomStream before = g_Core->GetRandomStream(0);
    // Entry 1 is the first Timer definition; entry 0 waits for a culture flip and is passed over.
    EXPECT_EQ(system().ChooseDef(RandomEventSpawnRequirementType::Timer), &defs.randomEventDefs[1]);
    EXPECT_EQ(system().ChooseDef(RandomEventSpawnRequirementType::TriggerLowAllegiance), nullptr);
    // One draw in every case.
    before.GetRandomFloat();
    before.GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), before.GetRandomFloat());
    // By weight otherwise: weights 1 and 3 split the draws at a quarter.
    defs.randomEventDefs[1].spawnWeight = 1.0f;
    defs.randomEventDefs[2].spawnWeight = 3.0f;
    // Copied only now, after the comparison above has advanced the shared stream. From here on the
    // copy moves in step with the choices, one draw for each.
    RandomStream expected = g_Core->GetRandomStream(0);
    for (int i = 0; i < 20; ++i) {
        const RandomEventDef* chosen = system().ChooseDef(RandomEventSpawnRequirementType::Timer);
        // The draw is scaled by the total weight 1 + 3 = 4; the trigger's weight 5 is not part of
        // it. A draw of 0.2 gives 0.8 and picks A, a draw of 0.3 gives 1.2 and picks B, and
        // exactly 0.25 still belongs to A.
        EXPECT_EQ(chosen, &defs.randomEventDefs[expected.GetRandomFloat() * 4.0f <= 1.0f ? 1 : 2]);
    }
}

TEST_F(RandomEventTest, APeriodicEventSpawnsEveryPeriodUntilItsDuration) {
    RandomEventDef periodic = Timer(u"Rain", RandomEventSpawnType::PeriodicBuffAtLocation,
                                    RandomEventSpawnLocation::AllLocations, 1.0f, 1000.0f, 1000.0f);
    // Sixty seconds with a spawn every ten. The next Timer event lies 1000 s away, so no second
    // event can join the list while this one runs.
    periodic.duration = 60.0f;
    periodic.period = 10.0f;
    defs.randomEventDefs.push_back(periodic);
    system().nextSpawnTime = 0.0f;
    system().lastUpdateTime = 0.0f;
    game.SetGameTick(0);
    system().Update();
    ASSERT_EQ(system().randomEvents.size(), 1u);
    // The first spawn happens when the event starts, at second 0, so the loop below sees only the
    // later ones.
    EXPECT_EQ(system().randomEvents[0].spawnCount, 1);
    EXPECT_FLOAT_EQ(system().randomEvents[0].nextPeriod, 10.0f);
    std::vector<int> spawnsAt;
    // Steps one second, or 100 ticks, at a time, so a spawn is noted at the second in which the
    // count changes.
    for (int second = 1; second <= 60; ++second) {
        game.SetGameTick(second * 100);
        const int before = system().randomEvents.empty() ? -1 : system().randomEvents[0].spawnCount;
        system().Update();
        if (system().randomEvents.empty()) {
            // A negative second marks the removal of the event, which keeps spawns and the end in
            // one list.
            spawnsAt.push_back(-second);
            break;
        }
        if (system().randomEvents[0].spawnCount != before) spawnsAt.push_back(second);
    }
    // Second 60 is a whole period as well, but the duration is reached there and the event ends
    // without another spawn. With the one at second 0 that makes six spawns.
    EXPECT_EQ(spawnsAt, (std::vector<int>{10, 20, 30, 40, 50, -60}));
}

TEST_F(RandomEventTest, TheFirstSpawnsWarningTakesTheEventsNameAndPlaceAsTwoValues) {
    RandomEventDef periodic = Timer(u"Rain", RandomEventSpawnType::PeriodicBuffAtLocation,
                                    RandomEventSpawnLocation::AllLocations, 1.0f, 1000.0f, 1000.0f);
    periodic.duration = 60.0f;
    periodic.period = 10.0f;
    periodic.warningID = u"IDS_EVENT_WARNING";
    defs.randomEventDefs.push_back(periodic);
    system().nextSpawnTime = 0.0f;
    system().lastUpdateTime = 0.0f;
    game.SetGameTick(0);
    // The recorder has to exist before the update, because the warning is sent from within it.
    RecordingGameEvents events;
    system().Update();
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"RandomEventDetected"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_EVENT_WARNING");
    // Every place at once: no place is named and none is focused.
    EXPECT_EQ(events.events[0].arguments, (std::vector<std::u16string>{u"", u""}));
    EXPECT_EQ(events.events[0].focusEntity, nullptr);
}

TEST_F(RandomEventTest, SavedEventsRoundTripAndAnUnknownDefinitionIsDropped) {
    defs.randomEventDefs.push_back(
        Timer(u"Storm", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::AllLocations, 1.0f, 0.0f, 0.0f));
    // Reading finds a definition by its saved name in this shared catalogue: the second and third
    // galaxies read their events before any SetDefs call. It points at the fixture's member and so
    // is cleared at the end of the test.
    SetRandomEventDefs(&defs);
    RandomEvent event;
    // The event points at the catalogue's own entry. The saved form holds its name, "Storm", which
    // the rename further down relies on.
    event.def = &defs.randomEventDefs[0];
    event.entityID = 12;
    event.spawnCount = 2;
    event.time = 3.5f;
    event.targetPlayerIndex = 4;
    system().randomEvents.push_back(event);
    system().nextSpawnTime = 55.0f;
    // The record passes through three systems: the first writes it, and the second and third each
    // read it and write it again. A field lost in reading would therefore show in a later text.
    Galaxy second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { system().WriteContents(a); },
                                      [&](Archive& a) { second.m_randomEventSystem.ReadContents(a); },
                                      [&](Archive& a) { second.m_randomEventSystem.WriteContents(a); },
                                      [&](Archive& a) { third.m_randomEventSystem.ReadContents(a); },
                                      [&](Archive& a) { third.m_randomEventSystem.WriteContents(a); }));
    ASSERT_EQ(third.m_randomEventSystem.randomEvents.size(), 1u);
    // Equal addresses mean that the name was turned back into the catalogue's entry and not into a
    // copy.
    EXPECT_EQ(third.m_randomEventSystem.randomEvents[0].def, &defs.randomEventDefs[0]);
    third.m_randomEventSystem.SetDefs(&defs);
    EXPECT_EQ(third.m_randomEventSystem.ComputeCheckSum(), system().ComputeCheckSum());

    ReportRecorder reports;
    const std::string text = game.RecordText([&](Archive& a) { system().WriteContents(a); });
    std::string renamed = text;
    // The 7 characters are the word Storm with its two quotation marks. No definition is called
    // "Gone".
    renamed.replace(renamed.find("\"Storm\""), 7, "\"Gone\"");
    RandomEventSystem read(&game.GetGalaxy());
    // The read as a whole still succeeds: only the event with the unknown definition is left out,
    // with one line in the log.
    EXPECT_TRUE(ReadRecordFile(TextRecordFile(renamed), [&](Archive& a) { read.ReadContents(a); }));
    EXPECT_TRUE(read.randomEvents.empty());
    EXPECT_EQ(reports.Logs().size(), 1u);
    // A count the file cannot hold is refused.
    std::string hostile = text;
    // The replaced text, the key with a blank and the digit 1, is 18 characters long. The new
    // count is far larger than the single record that follows.
    hostile.replace(hostile.find("randomEventCount 1"), 18, "randomEventCount 99999999");
    EXPECT_FALSE(ReadRecordFile(TextRecordFile(hostile), [&](Archive& a) { read.ReadContents(a); }));
    EXPECT_TRUE(read.randomEvents.empty());
    EXPECT_FALSE(reports.Errors().empty());
    // Undoes the shared setting before the fixture and its catalogue go away.
    SetRandomEventDefs(nullptr);
}

TEST_F(RandomEventTest, TheLowAllegianceCheckCatchesUpOnePeriodPerUpdateAfterALoad) {
    defs.lowAllegianceCheckPeriod = 60.0f;
    // Puts the first Timer spawn out of reach, so that the updates below deal with the
    // low-allegiance check alone.
    defs.initialSpawnTimeMin = 1e9f;
    defs.initialSpawnTimeMax = 1e9f;
    game.SetGameTick(0);
    system().StartUp();
    EXPECT_FLOAT_EQ(system().nextLowAllegianceCheckTime, 60.0f) << "a game time as it stands";
    // A saved game of game time 600 replaces the other times but not this one.
    game.SetGameTick(60000);
    system().lastUpdateTime = 600.0f;
    for (int update = 1; update <= 10; ++update) {
        system().Update();
        // Every update adds a single period, however far behind the check is: the first one goes
        // from 60 to 120, the tenth from 600 to 660.
        EXPECT_FLOAT_EQ(system().nextLowAllegianceCheckTime, 60.0f + 60.0f * static_cast<float>(update)) << update;
    }
    // The eleventh update finds the check time 660 ahead of the game time 600 and leaves it alone.
    system().Update();
    EXPECT_FLOAT_EQ(system().nextLowAllegianceCheckTime, 660.0f) << "from 660 on every 60 seconds again";
}

TEST_F(RandomEventTest, ARemovedEntityEndsTheEventThatFollowsIt) {
    RandomEventDef def = Timer(u"Storm", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::AllLocations,
                               1.0f, 0.0f, 0.0f);
    defs.randomEventDefs.push_back(def);
    // Three events in the order 5, 6, 7. Removing the first of them shows whether the rest move up
    // or the last one fills the gap.
    for (int id : {5, 6, 7}) {
        RandomEvent event;
        event.def = &defs.randomEventDefs[0];
        event.entityID = id;
        system().randomEvents.push_back(event);
    }
    Entity buff;
    buff.SetEntityID(5);
    // Taken before the removal, to show that the sum depends on the list of events.
    const uint32_t before = system().ComputeCheckSum();
    // The event is found by the entity's ID. The list becomes 7, 6: the order is not kept, so an
    // index into it does not stay valid over a removal.
    system().OnEntityRemoved(&buff);
    ASSERT_EQ(system().randomEvents.size(), 2u);
    EXPECT_EQ(system().randomEvents[0].entityID, 7) << "the last event moves into the place";
    EXPECT_NE(system().ComputeCheckSum(), before);
    // A buff end with its respawns used up removes the event.
    buff.SetEntityID(7);
    // The definition has no respawns set, so a single spawn already uses them up. Only event 6
    // remains after the buff ends.
    system().randomEvents[0].spawnCount = 1;
    system().OnEventBuffEnded(&buff, nullptr);
    EXPECT_EQ(system().randomEvents.size(), 1u);
}

// Draws taken from the stream since the copy was made (takes one more from the stream).
int DrawsSince(RandomStream& stream, RandomStream copy) {
    // Takes the next value from the live stream and replays the copy until that value appears; the
    // number of replayed values before it is the result. If two draws were made since the copy,
    // the third replayed value matches and 2 is returned. The live stream ends one draw further
    // on, so a caller must copy it again before measuring the next step.
    const float next = stream.GetRandomFloat();
    for (int n = 0; n < 100; ++n) {
        if (copy.GetRandomFloat() == next) return n;
    }
    // No match within 100 values, which no expected count can equal.
    return -1;
}

// Counts by name, so other events raised in the meantime do not disturb the result.
int Detected(const RecordingGameEvents& events) {
    int n = 0;
    for (const auto& event : events.events) n += event.name == u"RandomEventDetected" ? 1 : 0;
    return n;
}

// Planets and stars joined by phase lanes, and a registry holding the sample cannon shell.
class RandomEventProjectileTest : public RandomEventTest {
protected:
    // The shell definition must be added before the registry is loaded, or the events could not
    // create it. The base SetUp comes last and connects the catalogue.
    void SetUp() override {
        game.AddSampleDefinition("ShellA", "CannonShell.entity");
        {
            // The sample shell names a buff and an effect this registry lacks.
            ReportRecorder quiet;
            game.LoadRegistry();
        }
        RandomEventTest::SetUp();
    }
    // Releases the entities while the bodies and lanes, which are members of the fixture, still
    // exist. What the release reports is caught by a recorder of its own.
    void TearDown() override {
        {
            ReportRecorder quiet;
            game.ReleaseAll();
        }
        RandomEventTest::TearDown();
    }
    // Makes a star or a planet on the x axis with IDs counting up from 100. The list holds
    // pointers, so a returned reference stays valid when more bodies are added.
    MotionTestEntity& Body(bool star, float x) {
        MotionParts parts;
        parts.orbitBody = true;
        (star ? parts.star : parts.planet) = true;
        auto& body = *bodies.emplace_back(std::make_unique<MotionTestEntity>(100 + static_cast<int>(bodies.size()), parts));
        body.SetGalaxy(&game.GetGalaxy());
        body.PlaceAt(Vector3(x, 0.0f, 0.0f));
        return body;
    }
    // Joins two bodies with a connection entity. Lane IDs start at 500, apart from those of the
    // bodies.
    void Lane(Entity& a, Entity& b) {
        MotionParts parts;
        parts.connection = true;
        // A lane is neither a child nor a parent in the orbit sense, so both parts are switched
        // off explicitly.
        parts.child = parts.parent = false;
        auto& lane = *lanes.emplace_back(std::make_unique<MotionTestEntity>(500 + static_cast<int>(lanes.size()), parts));
        Connect(lane, a, b);
    }
    // An event that fires the sample shell. Its respawn count of 2 means that a failed spawn must
    // leave a spawn count of 3.
    RandomEventDef Projectile(int location, int target) {
        RandomEventDef def = Timer(u"Comet", RandomEventSpawnType::Projectile, location, 1.0f, 0.0f, 0.0f);
        def.projectileTarget = target;
        def.spawnEntity.SetName(u"ShellA");
        def.warningID = u"IDS_COMET_WARNING";
        def.respawnCount = 2;
        return def;
    }
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    std::vector<std::unique_ptr<MotionTestEntity>> lanes;
};

TEST_F(RandomEventProjectileTest, ANeighbourIsPreferredAwayFromTheLastPlaceAndOffStarLanesElseAnyIsTaken) {
    // A reference to the live stream, which the choices advance; the expected values come from
    // copies.
    RandomStream& stream = g_Core->GetRandomStream(0);
    // A star with two star-to-star lanes and one lane back to the planet it came from: no
    // neighbour is preferred, so one draw picks among all three.
    MotionTestEntity& star = Body(true, 0.0f);
    MotionTestEntity& starA = Body(true, 1000.0f);
    MotionTestEntity& starB = Body(true, 2000.0f);
    MotionTestEntity& last = Body(false, 3000.0f);
    Lane(star, starA);
    Lane(star, starB);
    Lane(star, last);
    const std::vector<Entity*> all{&starA, &starB, &last};
    for (int i = 0; i < 6; ++i) {
        RandomStream copy = stream;
        // The draw picks an index among three neighbours: 0.5 gives 1.5 and so index 1, starB. The
        // minimum keeps a draw of 1.0, which would give 3, on the last entry.
        const int expected = std::min(2, static_cast<int>(copy.GetRandomFloat() * 3.0f));
        EXPECT_EQ(system().ChooseConnectedLocation(&star, &last), all[static_cast<size_t>(expected)]);
        // The copy has already made its one draw, so 0 further draws means that the choice made
        // exactly one as well.
        EXPECT_EQ(DrawsSince(stream, copy), 0) << "one draw";
    }
    // A planet next to the star: its lane joins a planet and a star, so from the star it is
    // the one preferred neighbour (whatever the draw).
    MotionTestEntity& planet = Body(false, -1000.0f);
    Lane(star, planet);
    // The star lanes and the place it came from are still there, but they count only when no
    // better neighbour exists.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(system().ChooseConnectedLocation(&star, &last), &planet);
    // No lanes: no neighbour and no draw.
    MotionTestEntity& alone = Body(false, 9000.0f);
    RandomStream before = stream;
    EXPECT_EQ(system().ChooseConnectedLocation(&alone, nullptr), nullptr);
    EXPECT_EQ(DrawsSince(stream, before), 0);
}

TEST_F(RandomEventProjectileTest, AShellComesFromDeepSpaceFirstThenFliesAlongALane) {
    // The two planets lie 2000 apart along x, so a flight from the first to the second points
    // straight down the positive x axis.
    MotionTestEntity& planet = Body(false, 50000.0f);
    MotionTestEntity& next = Body(false, 52000.0f);
    Lane(planet, next);
    defs.randomEventDefs.push_back(
        Projectile(RandomEventSpawnLocation::RandomLocationSpace, RandomEventProjectileTarget::RandomConnectedLocation));
    RandomEvent event;
    event.def = &defs.randomEventDefs[0];
    RecordingGameEvents events;
    RandomStream& stream = g_Core->GetRandomStream(0);
    RandomStream before = stream;
    ASSERT_TRUE(system().SpawnEvent(event, &planet));
    // The three draws give the direction. There is no fourth, since the first shell heads for the
    // planet itself and no neighbour has to be chosen.
    EXPECT_EQ(DrawsSince(stream, before), 3) << "the direction only";
    // Spawned entities wait in the galaxy's list of created ones, so they are processed before the
    // lookup by ID.
    game.ProcessCreated();
    Entity* shell = game.GetGalaxy().FindEntityById(event.entityID);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->GetICannonShellPtr()->target, &planet);
    EXPECT_EQ(event.spawnCount, 1);
    // The place is remembered because the next choice of a neighbour avoids going back to it.
    EXPECT_EQ(event.lastLocation, &planet);
    // Thirty seconds at the shell's top speed (4000) away, facing the planet.
    const ISpatial& placed = *shell->GetISpatialPtr();
    const Vector3 toPlanet = placed.basis.Pos.GetVectorTo(planet.Position());
    EXPECT_NEAR(toPlanet.GetLength(), 120000.0f, 1.0f);
    // For two unit vectors a dot product of 1 means the same direction, so the shell's nose points
    // at the planet.
    EXPECT_NEAR(Vector3::Dot(placed.basis.Rot.GetForward(), toPlanet.GetNormalized()), 1.0f, 1e-4f);
    EXPECT_EQ(Detected(events), 1) << "the first spawn is announced";

    // The next spawn starts at the planet and flies to its neighbour, unannounced.
    before = stream;
    ASSERT_TRUE(system().SpawnEvent(event, &planet));
    EXPECT_EQ(DrawsSince(stream, before), 1) << "the neighbour's pick";
    game.ProcessCreated();
    Entity* second = game.GetGalaxy().FindEntityById(event.entityID);
    ASSERT_NE(second, nullptr);
    // The event now follows the second shell; its ID has replaced that of the first.
    ASSERT_NE(second, shell);
    EXPECT_EQ(second->GetICannonShellPtr()->target, &next);
    EXPECT_EQ(second->GetISpatialPtr()->basis.Pos, planet.Position());
    EXPECT_NEAR(second->GetISpatialPtr()->basis.Rot.GetForward().x, 1.0f, 1e-5f);
    EXPECT_EQ(event.spawnCount, 2);
    // Still the one warning from the first spawn.
    EXPECT_EQ(Detected(events), 1);
}

TEST_F(RandomEventProjectileTest, NoNeighbourOrNoConnectedTargetKindFailsAndUsesUpTheRespawns) {
    MotionTestEntity& planet = Body(false, 0.0f);
    // Not from space (a plain location), and the planet has no lanes.
    defs.randomEventDefs.push_back(
        Projectile(RandomEventSpawnLocation::RandomLocation, RandomEventProjectileTarget::RandomConnectedLocation));
    defs.randomEventDefs.push_back(Projectile(RandomEventSpawnLocation::RandomLocation, RandomEventProjectileTarget::Invalid));
    // The number of created entities before any attempt, compared at the end to show that a failed
    // spawn leaves nothing behind.
    const int created = game.GetGalaxy().GetCreatedEntities().Size();
    RandomEvent lonely;
    lonely.def = &defs.randomEventDefs[0];
    // Must run before the lane is added below, because the missing neighbour is the reason for
    // this failure.
    EXPECT_FALSE(system().SpawnEvent(lonely, &planet));
    // The respawn count 2 plus 1: the event counts as used up after a single failure.
    EXPECT_EQ(lonely.spawnCount, 3);
    EXPECT_EQ(lonely.entityID, 0);
    MotionTestEntity& next = Body(false, 1000.0f);
    Lane(planet, next);
    // The planet has a neighbour by now, so the target kind alone makes this spawn fail.
    RandomEvent untargeted;
    untargeted.def = &defs.randomEventDefs[1];
    {
        // The unsupported target kind also raises an assert, which the recorder takes in and
        // counts.
        ReportRecorder reports;
        EXPECT_FALSE(system().SpawnEvent(untargeted, &planet));
        EXPECT_EQ(reports.CountAsserts(u"m_projectileTarget == RandomEventProjectileTarget::RandomConnectedLocation"), 1);
        reports.Clear();
    }
    EXPECT_EQ(untargeted.spawnCount, 3);
    EXPECT_EQ(game.GetGalaxy().GetCreatedEntities().Size(), created) << "no shell was made";
}

// Three human slots (players 0..2) among the ten normal players, the rest closed.
class RandomEventPlayersTest : public RandomEventTest {
protected:
    // The player definition has to be loaded before players can be made from it. The base SetUp
    // then attaches the catalogue to the finished game.
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(3, 0);
        RandomEventTest::SetUp();
    }
    // An event that strikes all planets of one drawn player. With a respawn count of 3, a failed
    // start must show a spawn count of 4.
    RandomEventDef OnePlayersPlanets() {
        RandomEventDef def = Timer(u"Plague", RandomEventSpawnType::BuffAtLocation,
                                   RandomEventSpawnLocation::RandomPlayerAllLocations, 1.0f, 0.0f, 0.0f);
        def.warningID = u"IDS_PLAGUE_WARNING";
        def.respawnCount = 3;
        return def;
    }
};

// The target of an event on one player's planets is drawn among the players of occupied
// slots who have not lost; the warning names that player and focuses nothing. With nobody
// left to pick the spawn fails and uses up the respawns.
TEST_F(RandomEventPlayersTest, AnEventOnOnePlayersPlanetsPicksAPlayerStillInTheGameAndNamesIt) {
    defs.randomEventDefs.push_back(OnePlayersPlanets());
    game.NormalPlayer(0).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    game.NormalPlayer(1).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // Players 0 and 1 have lost and the slots from 3 on are closed, which leaves only player 2.
    // Five draws in a row make a lucky hit unlikely.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(system().ChooseTargetPlayer(), 2) << i;

    RecordingGameEvents events;
    ASSERT_TRUE(system().StartEvent(&defs.randomEventDefs[0]));
    ASSERT_EQ(system().randomEvents.size(), 1u);
    // The chosen player is stored in the event itself.
    EXPECT_EQ(system().randomEvents[0].targetPlayerIndex, 2);
    EXPECT_EQ(system().randomEvents[0].spawnCount, 1);
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"RandomEventDetected"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_PLAGUE_WARNING");
    ASSERT_EQ(events.events[0].arguments.size(), 2u);
    // The second value, elsewhere the name of the place, is the player's name here.
    EXPECT_EQ(events.events[0].arguments[1], u"Player2");
    EXPECT_EQ(events.events[0].focusEntity, nullptr);

    game.NormalPlayer(2).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // With the last player out there is no candidate, and -1 stands for nobody.
    EXPECT_EQ(system().ChooseTargetPlayer(), -1);
    EXPECT_FALSE(system().StartEvent(&defs.randomEventDefs[0]));
    ASSERT_EQ(system().randomEvents.size(), 2u) << "a failed start stays listed";
    // Respawn count 3 plus 1. The first event, at index 0, is not touched by the failed start of
    // the second.
    EXPECT_EQ(system().randomEvents[1].spawnCount, 4);
    EXPECT_EQ(system().randomEvents[1].entityID, 0);
    // Puts the three players back into play before the game is torn down.
    for (int i = 0; i < 3; ++i) game.NormalPlayer(i).SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
}

// Who owns what an event spawns: nobody for "Null", the place's owner, or an NPC player
// that this galaxy lacks.
TEST_F(RandomEventPlayersTest, TheSpawnsOwnerFollowsTheOwnerKind) {
    RandomEventDef def = OnePlayersPlanets();
    // A bare entity without an owner, so "LocationOwner" gives nobody here, just as "Null" does.
    Entity place;
    struct Case {
        int ownerType;
        const Entity* expected;
    };
    // Pirates are looked up as NPC player 0 and rebels as NPC player 1. The expected values use
    // the same lookup, so these rows hold whatever it returns.
    const Case cases[] = {
        {RandomEventPlayerOwnerType::Null, nullptr},
        {RandomEventPlayerOwnerType::LocationOwner, nullptr},
        {RandomEventPlayerOwnerType::Pirate, game.GetPlayerSystem().GetNPCPlayer(0)},
        {RandomEventPlayerOwnerType::Rebel, game.GetPlayerSystem().GetNPCPlayer(1)},
    };
    for (const Case& c : cases) {
        def.playerOwnerType = c.ownerType;
        EXPECT_EQ(system().GetOwnerPlayer(def, &place), c.expected) << c.ownerType;
    }
}

// A racial buff needs a race the definition has a buff for: any other race fails the spawn.
TEST_F(RandomEventPlayersTest, ARacialBuffWithoutABuffForTheRaceFails) {
    RandomEventDef def = Timer(u"Zeal", RandomEventSpawnType::RacialBuffAtLocation, RandomEventSpawnLocation::TriggerLocation,
                               1.0f, 0.0f, 0.0f);
    def.respawnCount = 1;
    // Two entries, so the valid race indexes are 0 and 1. Only index 1 has a named buff, and the
    // loop below leaves it out.
    def.racialBuffs.resize(2);
    def.racialBuffs[0].SetName(u"");
    def.racialBuffs[1].SetName(u"BuffZeal");
    defs.randomEventDefs.push_back(def);
    Entity place;
    // The index -1 lies before the list and 2 just past its end, while 0 is inside but has no buff
    // to give.
    for (int race : {-1, 0, 2}) {
        RandomEvent event;
        event.def = &defs.randomEventDefs[0];
        event.targetRaceIndex = race;
        RecordingGameEvents events;
        EXPECT_FALSE(system().SpawnEvent(event, &place)) << race;
        // Respawn count 1 plus 1, the same use-up as for any other failed spawn.
        EXPECT_EQ(event.spawnCount, 2) << race;
        EXPECT_EQ(event.entityID, 0) << race;
        // No warning goes out for a spawn that failed, although it would have been the event's
        // first.
        EXPECT_TRUE(events.events.empty()) << race;
    }
}


// A saved game older than the random events (version 36 or lower) is checked without them
// while it is read; outside a read and for newer files they count.
TEST(RandomEventCheckSum, TheGalaxyLeavesTheEventsOutWhileAnOldSavedGameIsRead) {
    // Uses a game of its own without the fixture, and an event without a definition: the sum is
    // taken from the event's own values.
    HeadlessGame game;
    Galaxy& galaxy = game.GetGalaxy();
    RandomEvent event;
    event.entityID = 41;
    event.spawnCount = 2;
    event.time = 12.5f;
    galaxy.m_randomEventSystem.randomEvents.push_back(event);
    const uint32_t events = galaxy.m_randomEventSystem.ComputeCheckSum();
    // A sum of 0 would make the difference checked at the end meaningless.
    ASSERT_NE(events, 0u);
    // The version is a global that other tests see too, so it is put back after the three sums.
    const int kept = g_SaveGameVersion;
    // 36 is the last version without events and 37 the first with them, so the two sums sit on
    // either side of the limit. The value -1 stands for no read in progress.
    g_SaveGameVersion = 36;
    const uint32_t old = static_cast<uint32_t>(galaxy.GetCheckSum(true));
    g_SaveGameVersion = 37;
    const uint32_t newer = static_cast<uint32_t>(galaxy.GetCheckSum(true));
    g_SaveGameVersion = -1;
    const uint32_t outside = static_cast<uint32_t>(galaxy.GetCheckSum(true));
    g_SaveGameVersion = kept;
    EXPECT_EQ(newer, outside);
    // The events' sum is simply added to the galaxy's. The subtraction is unsigned and wraps
    // round, so it gives the right difference even if the addition overflowed.
    EXPECT_EQ(newer - old, events);
    galaxy.m_randomEventSystem.randomEvents.clear();
}

}  // namespace
}  // namespace Zorv::Testing
