// The stagger updater: how many entities each tick visits, cyclic positions that survive
// removals and saves, and the checksum.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/entity/entity.h"
#include "engine/archive/checksum.h"
#include "game/entity/entity_stagger_updater.h"
#include "support/archive_files.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class Plain : public Entity {};

struct Recorder : EntityStaggerUpdateCallback {
    void Update(Entity* entity) override { visited.push_back(entity); }
    std::vector<Entity*> visited;
};

class StaggerTest : public Testing::HeadlessGameTest {
protected:
    explicit StaggerTest(int count = 10) : entities(static_cast<size_t>(count)) {
        for (Plain& e : entities) updater.Add(&e);
    }
    ~StaggerTest() override {
        for (Plain& e : entities) updater.Remove(&e);
    }
    // Runs one tick at the given game tick; returns the entities visited by the fast update.
    std::vector<Entity*> Tick(int tick, bool updateAll = false) {
        game.SetGameTick(tick);
        fast.visited.clear();
        slow.visited.clear();
        updater.Update(updateAll);
        return fast.visited;
    }
    Entity* At(int i) { return &entities[static_cast<size_t>(i)]; }
    // Both updates on (a fast cycle of four ticks, three entities every tick), for ticks 1 and 2.
    void RunTwoTicksOfBothUpdates() {
        updater.fastCycleTicks = 4;
        updater.fastCallback = &fast;
        updater.slowInterval = 1;
        updater.slowEntityCount = 3;
        updater.slowCallback = &slow;
        Tick(1);
        Tick(2);
    }

    std::vector<Plain> entities;
    EntityStaggerUpdater updater;
    Recorder fast;
    Recorder slow;
};

TEST_F(StaggerTest, FastUpdateCarriesTheFractionAndVisitsEachOncePerCycle) {
    updater.fastCycleTicks = 4;
    updater.fastCallback = &fast;
    std::vector<int> counts;
    std::vector<Entity*> all;
    for (int tick = 1; tick <= 4; ++tick) {
        std::vector<Entity*> v = Tick(tick);
        counts.push_back(static_cast<int>(v.size()));
        all.insert(all.end(), v.begin(), v.end());
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 2, 3}));
    std::vector<Entity*> expected;
    for (int i = 0; i < 10; ++i) expected.push_back(At(i));
    EXPECT_EQ(all, expected);
    EXPECT_EQ(updater.GetFastIndex(), 0);  // wrapped to the first entity
}

TEST_F(StaggerTest, SlowUpdateRunsOnMultiplesOfItsInterval) {
    updater.slowInterval = 10;
    updater.slowEntityCount = 1;
    updater.slowCallback = &slow;
    std::vector<int> ticksWithVisits;
    std::vector<Entity*> visited;
    for (int tick = 0; tick <= 25; ++tick) {
        Tick(tick);
        if (!slow.visited.empty()) ticksWithVisits.push_back(tick);
        visited.insert(visited.end(), slow.visited.begin(), slow.visited.end());
    }
    EXPECT_EQ(ticksWithVisits, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(visited, (std::vector<Entity*>{At(0), At(1), At(2)}));
}

TEST_F(StaggerTest, UpdateAllOwesSevenAndAHalfThenOneIdleTick) {
    updater.fastCycleTicks = 4;
    updater.fastCallback = &fast;
    updater.slowInterval = 10;
    updater.slowEntityCount = 1;
    updater.slowCallback = &slow;
    EXPECT_EQ(Tick(10, true).size(), 10U);
    EXPECT_EQ(slow.visited.size(), 10U);
    EXPECT_FLOAT_EQ(updater.GetFastUpdateEntityCount(), -7.5f);
    EXPECT_EQ(Tick(11).size(), 0U);
    EXPECT_FLOAT_EQ(updater.GetFastUpdateEntityCount(), 0.0f);
    EXPECT_EQ(Tick(12).size(), 2U);
}

TEST_F(StaggerTest, RemovalsMoveThePositionsAsTheyShould) {
    // One entity per tick through the slow update.
    updater.slowInterval = 1;
    updater.slowEntityCount = 1;
    updater.slowCallback = &slow;
    auto next = [&](int tick) {
        Tick(tick);
        return slow.visited;
    };
    next(1);
    next(2);
    ASSERT_EQ(updater.GetSlowIndex(), 2);
    // Removing the entity at the position: the next one takes its place.
    updater.Remove(At(2));
    EXPECT_EQ(next(3), std::vector<Entity*>{At(3)});
    // Removing one before the position skips one entity in this cycle.
    updater.Remove(At(0));
    EXPECT_EQ(next(4), std::vector<Entity*>{At(5)});
    // Removing the last entity while the position stands on it goes to the first.
    while (updater.GetSlowIndex() != static_cast<int>(updater.GetEntities().size()) - 1) next(5);
    updater.Remove(At(9));
    EXPECT_EQ(updater.GetSlowIndex(), 0);
    EXPECT_EQ(next(6), std::vector<Entity*>{At(1)});
    // Removing an entity that is not there changes nothing.
    Plain stranger;
    updater.Remove(&stranger);
    EXPECT_EQ(updater.GetEntities().size(), 7u);
}

TEST_F(StaggerTest, ClearingEndsAsRemovingEveryEntityDoes) {
    RunTwoTicksOfBothUpdates();
    // A second updater of the same entities, part way through its cycle with a fraction owed.
    EntityStaggerUpdater other;
    for (Entity* e : updater.GetEntities()) other.Add(e);
    other.fastCycleTicks = 4;
    other.fastCallback = &fast;
    other.Update(false);
    ASSERT_NE(other.GetFastIndex(), 0);
    ASSERT_NE(other.GetFastUpdateEntityCount(), 0.0f);
    while (!updater.GetEntities().empty()) updater.Remove(updater.GetEntities().front());
    other.Clear();
    EXPECT_EQ(other.GetCheckSum(), updater.GetCheckSum());
    EXPECT_EQ(other.GetSlowIndex(), -1);
    EXPECT_EQ(other.GetFastIndex(), -1);
    EXPECT_EQ(other.GetFastUpdateEntityCount(), 0.0f);
    // An entity added afterwards is where both positions rest.
    other.Add(At(0));
    EXPECT_EQ(other.GetSlowIndex(), 0);
    EXPECT_EQ(other.GetFastIndex(), 0);
    other.Clear();
}

TEST_F(StaggerTest, SavedPositionsGiveTheSameNextVisits) {
    RunTwoTicksOfBothUpdates();
    const uint32_t checksum = updater.GetCheckSum();
    const std::string record = game.RecordText([&](Archive& a) { updater.WriteContents(a); });
    EXPECT_EQ(record, "slowIndex 6\nfastIndex 5\nfastUpdateEntityCount 0.000000\n");

    EntityStaggerUpdater loaded;
    loaded.fastCycleTicks = 4;
    loaded.fastCallback = &fast;
    loaded.slowInterval = 1;
    loaded.slowEntityCount = 3;
    loaded.slowCallback = &slow;
    std::string bytes = "TXT\n" + record;
    game.WriteDataFile("stagger.txt", bytes);
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("stagger.txt"), [&](Archive& a) { loaded.ReadContents(a); }));
    for (Plain& e : entities) loaded.Add(&e);
    loaded.ResolveReadIndexes();
    EXPECT_EQ(loaded.GetCheckSum(), checksum);

    const std::vector<Entity*> expectedFast = Tick(3);
    const std::vector<Entity*> expectedSlow = slow.visited;
    fast.visited.clear();
    slow.visited.clear();
    loaded.Update(false);
    EXPECT_EQ(fast.visited, expectedFast);
    EXPECT_EQ(slow.visited, expectedSlow);
    for (Plain& e : entities) loaded.Remove(&e);

    // The record converts text -> binary -> text unchanged, each reader getting its entities
    // back before its positions are resolved.
    EntityStaggerUpdater second;
    EntityStaggerUpdater third;
    auto readInto = [&](EntityStaggerUpdater& u) {
        return [&](Archive& a) {
            u.ReadContents(a);
            for (Plain& e : entities) u.Add(&e);
            u.ResolveReadIndexes();
        };
    };
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { updater.WriteContents(a); }, readInto(second),
                                      [&](Archive& a) { second.WriteContents(a); }, readInto(third),
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.GetCheckSum(), updater.GetCheckSum());
    for (Plain& e : entities) {
        second.Remove(&e);
        third.Remove(&e);
    }
}

TEST_F(StaggerTest, ChecksumSumsBothIndexesAndTheFraction) {
    updater.fastCycleTicks = 4;
    updater.fastCallback = &fast;
    Tick(1);  // 2.5 owed, 2 visited: 0.5 left, fast index 2
    EXPECT_EQ(updater.GetCheckSum(), 0U + 2U + CheckSum::Fletcher32(0.5f));
    EntityStaggerUpdater empty;
    EXPECT_EQ(empty.GetCheckSum(), static_cast<uint32_t>(-2) + CheckSum::Fletcher32(0.0f));
}

TEST_F(StaggerTest, ACycleOrIntervalBelowOneIsReportedAndTakenAsOne) {
    updater.fastCycleTicks = 0;
    updater.fastCallback = &fast;
    updater.slowInterval = 0;
    updater.slowEntityCount = 2;
    updater.slowCallback = &slow;
    ReportRecorder reports;
    EXPECT_EQ(Tick(7).size(), 10U);
    EXPECT_EQ(slow.visited.size(), 2U);
    EXPECT_EQ(reports.CountAsserts(u"fastCycleTicks >= 1"), 1);
    EXPECT_EQ(reports.CountAsserts(u"slowInterval >= 1"), 1);
    EXPECT_EQ(updater.fastCycleTicks, 1);
    EXPECT_EQ(updater.slowInterval, 1);
    reports.Clear();
    updater.fastCycleTicks = -3;
    Tick(8);
    EXPECT_EQ(reports.CountAsserts(u"fastCycleTicks >= 1"), 1);
}

TEST(StaggerUpdater, AddingToAnEmptyListPutsBothPositionsOnTheEntity) {
    EntityStaggerUpdater updater;
    EXPECT_EQ(updater.GetFastIndex(), -1);
    Plain a;
    Plain b;
    updater.Add(&a);
    EXPECT_EQ(updater.GetFastIndex(), 0);
    EXPECT_EQ(updater.GetSlowIndex(), 0);
    updater.Add(&b);
    EXPECT_EQ(updater.GetFastIndex(), 0);
    updater.Remove(&a);
    updater.Remove(&b);
    EXPECT_EQ(updater.GetFastIndex(), -1);
    EXPECT_EQ(updater.GetFastUpdateEntityCount(), 0.0f);
}

TEST(StaggerUpdater, SavedIndexesBeyondTheListAreReported) {
    ReportRecorder reports;
    Testing::HeadlessGame game;
    game.WriteDataFile("s.txt", "TXT\nslowIndex 4\nfastIndex 9\nfastUpdateEntityCount 0.25\n");
    EntityStaggerUpdater updater;
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("s.txt"), [&](Archive& a) { updater.ReadContents(a); }));
    Plain a;
    updater.Add(&a);
    updater.ResolveReadIndexes();
    EXPECT_EQ(reports.CountAsserts(u"slowReadIndex < entities.Size()"), 1);
    EXPECT_EQ(reports.CountAsserts(u"fastReadIndex < entities.Size()"), 1);
    EXPECT_EQ(updater.GetFastIndex(), 0);
    updater.Remove(&a);
}

TEST(StaggerUpdater, AnUpdateBeforeTheSavedPositionsAreResolvedIsReported) {
    ReportRecorder reports;
    Testing::HeadlessGame game;
    game.WriteDataFile("s.txt", "TXT\nslowIndex 0\nfastIndex 0\nfastUpdateEntityCount 0\n");
    EntityStaggerUpdater updater;
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("s.txt"), [&](Archive& a) { updater.ReadContents(a); }));
    updater.Update(false);
    EXPECT_EQ(reports.CountAsserts(u"slowReadIndex == -1"), 1);
    EXPECT_EQ(reports.CountAsserts(u"fastReadIndex == -1"), 1);
    updater.ResolveReadIndexes();
}

// The ranks follow the list's order through additions and removals, whether first asked
// before or after them; an entity listed twice ranks nothing until it is listed once.
TEST(StaggerUpdater, RanksFollowTheListsOrderAndTellNothingWhileOneIsListedTwice) {
    for (bool askFirst : {false, true}) {
        Plain e[5];
        EntityStaggerUpdater updater;
        uint64_t rank = 0;
        if (askFirst) {
            EXPECT_FALSE(updater.RankOf(&e[0], rank)) << "nothing listed";
        }
        for (int i : {0, 1, 2}) updater.Add(&e[i]);
        updater.Remove(&e[1]);
        updater.Add(&e[3]);
        updater.Add(&e[1]);
        // Listed: 0, 2, 3, 1.
        std::vector<uint64_t> ranks;
        for (int i : {0, 2, 3, 1}) {
            ASSERT_TRUE(updater.RankOf(&e[i], rank)) << i;
            ranks.push_back(rank);
        }
        EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()) && std::adjacent_find(ranks.begin(), ranks.end()) == ranks.end());
        EXPECT_FALSE(updater.RankOf(&e[4], rank)) << "not listed";
        // Ranks kept from the first ask on follow what comes after.
        updater.Remove(&e[0]);
        updater.Add(&e[4]);
        uint64_t before = 0;
        ASSERT_TRUE(updater.RankOf(&e[1], before));
        ASSERT_TRUE(updater.RankOf(&e[4], rank));
        EXPECT_GT(rank, before);
        EXPECT_FALSE(updater.RankOf(&e[0], rank)) << "removed";
        updater.Add(&e[2]);
        EXPECT_FALSE(updater.CanRank()) << "listed twice";
        EXPECT_FALSE(updater.RankOf(&e[3], rank));
        updater.Remove(&e[2]);
        EXPECT_TRUE(updater.CanRank());
        // The first of the two went: the one left now ranks last.
        ASSERT_TRUE(updater.RankOf(&e[2], rank));
        ASSERT_TRUE(updater.RankOf(&e[4], before));
        EXPECT_GT(rank, before);
        updater.Clear();
        EXPECT_TRUE(updater.CanRank());
        EXPECT_FALSE(updater.RankOf(&e[2], rank));
    }
}

// A long list finds the entity it removes by its rank: the same list and positions as the
// search from the front gives, through duplicates, entities not listed, removals of the first
// and the last, and a clearing.
TEST(StaggerUpdater, ALongListRemovesAsTheSearchFromTheFrontDoes) {
    constexpr int kCount = 300;
    std::vector<Plain> e(kCount);
    EntityStaggerUpdater updater;
    std::vector<Entity*> model;
    int fastModel = -1;
    const auto keep = [&](int index) { return model.empty() ? -1 : (index < 0 || index >= static_cast<int>(model.size()) ? 0 : index); };
    const auto add = [&](int i) {
        updater.Add(&e[static_cast<size_t>(i)]);
        model.push_back(&e[static_cast<size_t>(i)]);
        fastModel = keep(fastModel);
    };
    const auto remove = [&](int i) {
        updater.Remove(&e[static_cast<size_t>(i)]);
        const auto found = std::find(model.begin(), model.end(), &e[static_cast<size_t>(i)]);
        if (found != model.end()) model.erase(found);
        fastModel = keep(fastModel);
    };
    const auto check = [&](const char* step) {
        ASSERT_EQ(updater.GetEntities(), model) << step;
        ASSERT_EQ(updater.GetFastIndex(), fastModel) << step;
        ASSERT_EQ(updater.GetSlowIndex(), fastModel) << step;
    };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 250; ++i) add(i);
        check("filled");
        uint32_t draw = 12345u + static_cast<uint32_t>(round);
        const auto next = [&](int n) {
            draw = draw * 1664525u + 1013904223u;
            return static_cast<int>((draw >> 8) % static_cast<uint32_t>(n));
        };
        for (int step = 0; step < 600; ++step) {
            // The first half lists none twice (the ranks hold throughout), the second may.
            const int pick = next(kCount);
            const bool listed = std::find(model.begin(), model.end(), &e[static_cast<size_t>(pick)]) != model.end();
            switch (next(6)) {
                case 0: if (step >= 300 || !listed) add(pick); break;
                case 1: remove(250 + next(50)); break;  // mostly not listed
                case 2: if (!model.empty()) remove(static_cast<int>(static_cast<Plain*>(model.front()) - &e[0])); break;
                case 3: if (!model.empty()) remove(static_cast<int>(static_cast<Plain*>(model.back()) - &e[0])); break;
                default: remove(next(kCount)); break;
            }
            check("step");
        }
        // Every duplicate gone: the ranks hold again.
        for (int i = 0; i < kCount; ++i) {
            while (std::count(model.begin(), model.end(), &e[static_cast<size_t>(i)]) > 1) remove(i);
        }
        for (int i = kCount - 1; i >= 0; i -= 3) remove(i);
        check("thinned");
        updater.Clear();
        model.clear();
        fastModel = -1;
        check("cleared");
    }
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The visits taken for the caller are those the fast update makes, tick after tick, and the
// positions, fraction and checksum move on alike: lists shorter than a cycle, longer, of one
// entity, and a position and fraction carried in from a saved record.
class TakenVisitsTest : public Testing::HeadlessGameTest {};

TEST_F(TakenVisitsTest, TakenFastVisitsAreTheFastUpdatesVisits) {
    struct Case {
        int entities;
        int cycleTicks;
        const char* saved;
    };
    const Case cases[] = {{1, 10, nullptr},
                          {7, 10, nullptr},
                          {10, 4, nullptr},
                          {23, 10, nullptr},
                          {23, 1, nullptr},
                          {5, 3, "slowIndex 2\nfastIndex 3\nfastUpdateEntityCount 0.750000\n"}};
    for (const Case& c : cases) {
        std::vector<Plain> entities(static_cast<size_t>(c.entities));
        EntityStaggerUpdater updated;
        EntityStaggerUpdater taken;
        Recorder fast;
        updated.fastCallback = &fast;
        taken.fastCallback = &fast;
        updated.fastCycleTicks = taken.fastCycleTicks = c.cycleTicks;
        if (c.saved != nullptr) {
            game.WriteDataFile("taken.txt", std::string("TXT\n") + c.saved);
            for (EntityStaggerUpdater* updater : {&updated, &taken}) {
                ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("taken.txt"), [&](Archive& a) { updater->ReadContents(a); }));
            }
        }
        for (Plain& e : entities) {
            updated.Add(&e);
            taken.Add(&e);
        }
        updated.ResolveReadIndexes();
        taken.ResolveReadIndexes();
        std::vector<Entity*> visits;
        size_t visited = 0;
        for (int tick = 0; tick < 25; ++tick) {
            fast.visited.clear();
            updated.Update(false);
            taken.TakeFastVisits(visits);
            visited += visits.size();
            EXPECT_EQ(visits, fast.visited) << c.entities << " entities, tick " << tick;
            EXPECT_EQ(taken.GetFastIndex(), updated.GetFastIndex()) << c.entities << " entities, tick " << tick;
            EXPECT_EQ(taken.GetFastUpdateEntityCount(), updated.GetFastUpdateEntityCount());
            EXPECT_EQ(taken.GetCheckSum(), updated.GetCheckSum());
        }
        // Every entity at least twice in the 25 ticks.
        EXPECT_GE(visited, 2u * entities.size()) << c.entities << " entities";
        updated.Clear();
        taken.Clear();
    }
}

}  // namespace
}  // namespace Zorv
