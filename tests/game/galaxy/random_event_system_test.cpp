// Random events: the timer's choice by weight and its schedule kept from the planned time,
// periodic events spawning until their duration, failed spawns using up the respawns, the
// records' saved form (an unknown definition dropped), the checksum and the removal contract.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/core/game.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/random_event_defs.h"
#include "game/galaxy/random_event_system.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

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

class RandomEventTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        defs.failedRespawnTimeMin = 7.0f;
        defs.failedRespawnTimeMax = 7.0f;
        defs.lowAllegianceCheckPeriod = 1e9f;
        system().SetDefs(&defs);
        ASSERT_NE(g_Game, nullptr);
        wasStarted = g_Game->isSimulationStarted;
        g_Game->isSimulationStarted = true;
    }
    void TearDown() override {
        g_Game->isSimulationStarted = wasStarted;
        system().SetDefs(nullptr);
        system().randomEvents.clear();
    }
    RandomEventSystem& system() { return game.GetGalaxy().m_randomEventSystem; }
    RandomEventDefs defs;
    bool wasStarted = false;
};

TEST_F(RandomEventTest, TheNextTimerSpawnFollowsThePlannedTimeNotTheUpdate) {
    defs.randomEventDefs.push_back(
        Timer(u"Storm", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::AllLocations, 1.0f, 30.0f, 30.0f));
    system().nextSpawnTime = 100.0f;
    system().lastUpdateTime = 100.0f;
    game.SetGameTick(10050);
    system().Update();
    EXPECT_FLOAT_EQ(system().nextSpawnTime, 130.0f);
    ASSERT_EQ(system().randomEvents.size(), 1u);
    EXPECT_EQ(system().randomEvents[0].spawnCount, 1);
    EXPECT_EQ(system().randomEvents[0].entityID, 0);
    EXPECT_FLOAT_EQ(system().lastUpdateTime, 100.5f);
    // A failed spawn waits the failed-respawn interval and uses up the respawns.
    defs.randomEventDefs[0] = Timer(u"Raid", RandomEventSpawnType::BuffAtLocation,
                                    RandomEventSpawnLocation::RandomPirateBase, 1.0f, 30.0f, 30.0f);
    defs.randomEventDefs[0].respawnCount = 2;
    system().randomEvents.clear();
    game.SetGameTick(13000);
    system().Update();
    EXPECT_FLOAT_EQ(system().nextSpawnTime, 137.0f);
    ASSERT_EQ(system().randomEvents.size(), 1u) << "a failed first spawn stays listed";
    EXPECT_EQ(system().randomEvents[0].spawnCount, 3);
}

TEST_F(RandomEventTest, WeightsAllZeroChooseTheFirstAndOtherRequirementsDoNotCount) {
    RandomEventDef trigger = Timer(u"Flip", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::RandomStar,
                                   5.0f, 0.0f, 0.0f);
    trigger.spawnRequirement = RandomEventSpawnRequirementType::TriggerCultureFlip;
    defs.randomEventDefs.push_back(trigger);
    defs.randomEventDefs.push_back(
        Timer(u"A", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::RandomStar, 0.0f, 0.0f, 0.0f));
    defs.randomEventDefs.push_back(
        Timer(u"B", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::RandomStar, 0.0f, 0.0f, 0.0f));
    RandomStream before = g_Core->GetRandomStream(0);
    EXPECT_EQ(system().ChooseDef(RandomEventSpawnRequirementType::Timer), &defs.randomEventDefs[1]);
    EXPECT_EQ(system().ChooseDef(RandomEventSpawnRequirementType::TriggerLowAllegiance), nullptr);
    // One draw in every case.
    before.GetRandomFloat();
    before.GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), before.GetRandomFloat());
    // By weight otherwise: weights 1 and 3 split the draws at a quarter.
    defs.randomEventDefs[1].spawnWeight = 1.0f;
    defs.randomEventDefs[2].spawnWeight = 3.0f;
    RandomStream expected = g_Core->GetRandomStream(0);
    for (int i = 0; i < 20; ++i) {
        const RandomEventDef* chosen = system().ChooseDef(RandomEventSpawnRequirementType::Timer);
        EXPECT_EQ(chosen, &defs.randomEventDefs[expected.GetRandomFloat() * 4.0f <= 1.0f ? 1 : 2]);
    }
}

TEST_F(RandomEventTest, APeriodicEventSpawnsEveryPeriodUntilItsDuration) {
    RandomEventDef periodic = Timer(u"Rain", RandomEventSpawnType::PeriodicBuffAtLocation,
                                    RandomEventSpawnLocation::AllLocations, 1.0f, 1000.0f, 1000.0f);
    periodic.duration = 60.0f;
    periodic.period = 10.0f;
    defs.randomEventDefs.push_back(periodic);
    system().nextSpawnTime = 0.0f;
    system().lastUpdateTime = 0.0f;
    game.SetGameTick(0);
    system().Update();
    ASSERT_EQ(system().randomEvents.size(), 1u);
    EXPECT_EQ(system().randomEvents[0].spawnCount, 1);
    EXPECT_FLOAT_EQ(system().randomEvents[0].nextPeriod, 10.0f);
    std::vector<int> spawnsAt;
    for (int second = 1; second <= 60; ++second) {
        game.SetGameTick(second * 100);
        const int before = system().randomEvents.empty() ? -1 : system().randomEvents[0].spawnCount;
        system().Update();
        if (system().randomEvents.empty()) {
            spawnsAt.push_back(-second);
            break;
        }
        if (system().randomEvents[0].spawnCount != before) spawnsAt.push_back(second);
    }
    EXPECT_EQ(spawnsAt, (std::vector<int>{10, 20, 30, 40, 50, -60}));
}

TEST_F(RandomEventTest, SavedEventsRoundTripAndAnUnknownDefinitionIsDropped) {
    defs.randomEventDefs.push_back(
        Timer(u"Storm", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::AllLocations, 1.0f, 0.0f, 0.0f));
    SetRandomEventDefs(&defs);
    RandomEvent event;
    event.def = &defs.randomEventDefs[0];
    event.entityID = 12;
    event.spawnCount = 2;
    event.time = 3.5f;
    event.targetPlayerIndex = 4;
    system().randomEvents.push_back(event);
    system().nextSpawnTime = 55.0f;
    Galaxy second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { system().WriteContents(a); },
                                      [&](Archive& a) { second.m_randomEventSystem.ReadContents(a); },
                                      [&](Archive& a) { second.m_randomEventSystem.WriteContents(a); },
                                      [&](Archive& a) { third.m_randomEventSystem.ReadContents(a); },
                                      [&](Archive& a) { third.m_randomEventSystem.WriteContents(a); }));
    ASSERT_EQ(third.m_randomEventSystem.randomEvents.size(), 1u);
    EXPECT_EQ(third.m_randomEventSystem.randomEvents[0].def, &defs.randomEventDefs[0]);
    third.m_randomEventSystem.SetDefs(&defs);
    EXPECT_EQ(third.m_randomEventSystem.ComputeCheckSum(), system().ComputeCheckSum());

    ReportRecorder reports;
    const std::string text = game.RecordText([&](Archive& a) { system().WriteContents(a); });
    std::string renamed = text;
    renamed.replace(renamed.find("\"Storm\""), 7, "\"Gone\"");
    RandomEventSystem read(&game.GetGalaxy());
    EXPECT_TRUE(ReadRecordFile(TextRecordFile(renamed), [&](Archive& a) { read.ReadContents(a); }));
    EXPECT_TRUE(read.randomEvents.empty());
    EXPECT_EQ(reports.Logs().size(), 1u);
    // A count the file cannot hold is refused.
    std::string hostile = text;
    hostile.replace(hostile.find("randomEventCount 1"), 18, "randomEventCount 99999999");
    EXPECT_FALSE(ReadRecordFile(TextRecordFile(hostile), [&](Archive& a) { read.ReadContents(a); }));
    EXPECT_TRUE(read.randomEvents.empty());
    EXPECT_FALSE(reports.Errors().empty());
    SetRandomEventDefs(nullptr);
}

TEST_F(RandomEventTest, TheLowAllegianceCheckCatchesUpOnePeriodPerUpdateAfterALoad) {
    defs.lowAllegianceCheckPeriod = 60.0f;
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
        EXPECT_FLOAT_EQ(system().nextLowAllegianceCheckTime, 60.0f + 60.0f * static_cast<float>(update)) << update;
    }
    system().Update();
    EXPECT_FLOAT_EQ(system().nextLowAllegianceCheckTime, 660.0f) << "from 660 on every 60 seconds again";
}

TEST_F(RandomEventTest, ARemovedEntityEndsTheEventThatFollowsIt) {
    RandomEventDef def = Timer(u"Storm", RandomEventSpawnType::BuffAtLocation, RandomEventSpawnLocation::AllLocations,
                               1.0f, 0.0f, 0.0f);
    defs.randomEventDefs.push_back(def);
    for (int id : {5, 6, 7}) {
        RandomEvent event;
        event.def = &defs.randomEventDefs[0];
        event.entityID = id;
        system().randomEvents.push_back(event);
    }
    Entity buff;
    buff.SetEntityID(5);
    const uint32_t before = system().ComputeCheckSum();
    system().OnEntityRemoved(&buff);
    ASSERT_EQ(system().randomEvents.size(), 2u);
    EXPECT_EQ(system().randomEvents[0].entityID, 7) << "the last event moves into the place";
    EXPECT_NE(system().ComputeCheckSum(), before);
    // A buff end with its respawns used up removes the event.
    buff.SetEntityID(7);
    system().randomEvents[0].spawnCount = 1;
    system().OnEventBuffEnded(&buff, nullptr);
    EXPECT_EQ(system().randomEvents.size(), 1u);
}

}  // namespace
}  // namespace Zorv::Testing
