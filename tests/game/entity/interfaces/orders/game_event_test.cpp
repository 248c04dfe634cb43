// The game-event times of an orbit body: their saved form, the snapshot zeros and the moves
// of older saved games' tables onto today's ids.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/entity/interfaces/orders/game_event.h"
#include "game/entity/support/entity_archive.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A saved table of `count` entries whose entry i holds 1000 + i.
std::string SavedTimes(int count, int declaredCount) {
    // The declared count is separate from the number of entries written, so a test can make the
    // two disagree, as SavedTimes(3, 2000000000) does. Whole numbers of this size are exact in a
    // float, so the tests may compare with ==.
    std::ostringstream body;
    body << "lastGameEventTimeCount " << declaredCount << "\n";
    for (int i = 0; i < count; ++i) body << "lastGameEventTime " << (1000 + i) << ".000000\n";
    return body.str();
}

// A table whose every entry holds -1, so that untouched ids show.
void Prefill(IGameEvent& events) {
    // No saved entry in these tests is negative, so a -1 found after a read means that the read
    // did not write that id.
    for (int i = 0; i < GameEventId::Count; ++i) events.lastGameEventTime[i] = -1.0f;
}

// The version goes both into the record's header and to ReadContents, so the two cannot differ.
// The result tells whether the whole read succeeded.
bool ReadAt(IGameEvent& events, const std::string& body, int version) {
    return ReadRecordFile(TextRecordFile(body, version), [&](Archive& a) { events.ReadContents(a, version); });
}

// The false asks for the text form; the binary form is asked for with true further down.
std::string Written(const IGameEvent& events) {
    return TextRecordBody(WriteRecordFile(false, [&](Archive& a) { events.WriteContents(a); }));
}

TEST(GameEventTimes, ANewTableSavesAndReadsBackAs227Zeros) {
    IGameEvent events;
    const std::string text = Written(events);
    // rfind with position 0 can match only at the very start, so this checks that the count is the
    // first key of the body.
    EXPECT_EQ(text.rfind("lastGameEventTimeCount 227\n", 0), 0u) << text;
    IGameEvent copy;
    // A new table already holds zeros. Without the prefill the loop below would pass even if
    // nothing had been read.
    Prefill(copy);
    // Version -1 leaves no id out: one skipped as in the older tables would still hold -1.
    ASSERT_TRUE(ReadAt(copy, text, -1));
    for (int i = 0; i < GameEventId::Count; ++i) EXPECT_EQ(copy.lastGameEventTime[i], 0.0f) << i;
}

TEST(GameEventTimes, RecordedTimesRoundTripThroughTextAndBinary) {
    IGameEvent events;
    // The ids are the first, the last and 167, which tables of version 192 did not have yet. The
    // times are exact in binary and within six decimals, so the text form loses nothing.
    events.SetLastTime(0, 1.5f);
    events.SetLastTime(167, 42.25f);
    events.SetLastTime(226, 99.0f);
    const std::string text = Written(events);
    IGameEvent fromText;
    ASSERT_TRUE(ReadAt(fromText, text, 194));
    const std::string binary = WriteRecordFile(true, [&](Archive& a) { fromText.WriteContents(a); });
    IGameEvent fromBinary;
    ASSERT_TRUE(ReadRecordFile(binary, [&](Archive& a) { fromBinary.ReadContents(a, 194); }));
    // Comparing the two texts checks all 227 entries at once, not just the three that were set.
    EXPECT_EQ(Written(fromBinary), text);
    EXPECT_EQ(fromBinary.GetLastTime(167), 42.25f);
}

TEST(GameEventTimes, ASnapshotWrites227ZerosEvenWithRecordedEvents) {
    IGameEvent events;
    events.SetLastTime(5, 12.0f);
    events.SetLastTime(226, 7.0f);
    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string snapshot = Written(events);
    // The switch is static and would stay off for later tests, so it is turned on again before any
    // check can end this one.
    EntityArchive::SetUserInterfaceStateSaved(true);
    EXPECT_EQ(snapshot, Written(IGameEvent()));
    EXPECT_NE(Written(events), snapshot);
    // The zeros belong to the saved form alone; the time recorded in memory stays as it was.
    EXPECT_EQ(events.GetLastTime(5), 12.0f);
}

TEST(GameEventTimes, AVersion192TableMovesOntoTheNewIdsAndLeavesTheAddedOnes) {
    IGameEvent events;
    Prefill(events);
    // The 221 old entries and the 6 added ids make 227. Up to 166 old and new ids agree; 167 is
    // skipped, so old entry 167 lands on 168, and after all six skips the last one, 220, lands on
    // 226.
    ASSERT_TRUE(ReadAt(events, SavedTimes(221, 221), 192));
    EXPECT_EQ(events.GetLastTime(166), 1166.0f);
    EXPECT_EQ(events.GetLastTime(168), 1167.0f);
    EXPECT_EQ(events.GetLastTime(226), 1220.0f);
    for (int added : {167, 179, 184, 197, 199, 207}) EXPECT_EQ(events.GetLastTime(added), -1.0f) << added;
    // Every other id took the old entry in front of it.
    int old = 0;
    for (int id = 0; id < GameEventId::Count; ++id) {
        // An id that still holds -1 was added later and uses up no old entry, so old does not
        // advance for it.
        if (events.GetLastTime(id) == -1.0f) continue;
        EXPECT_EQ(events.GetLastTime(id), 1000.0f + static_cast<float>(old)) << id;
        ++old;
    }
    // The loop alone would not notice entries missing at the end; the total shows that all of them
    // found a place.
    EXPECT_EQ(old, 221);
}

TEST(GameEventTimes, Version37And36InsertOnlyTheirOwnId) {
    struct Case {
        int version, count, inserted;
    };
    // With version 37, entries 0 to 42 keep their ids, 43 is left out, old 43 moves to 44 and the
    // last entry, 219, lands on 220. Version 36 does the same around 34 with 219 entries.
    for (const Case c : {Case{37, 220, 43}, Case{36, 219, 34}}) {
        IGameEvent events;
        Prefill(events);
        ASSERT_TRUE(ReadAt(events, SavedTimes(c.count, c.count), c.version));
        EXPECT_EQ(events.GetLastTime(c.inserted - 1), 1000.0f + static_cast<float>(c.inserted - 1)) << c.version;
        EXPECT_EQ(events.GetLastTime(c.inserted), -1.0f) << c.version;
        EXPECT_EQ(events.GetLastTime(c.inserted + 1), 1000.0f + static_cast<float>(c.inserted)) << c.version;
        EXPECT_EQ(events.GetLastTime(c.count), 1000.0f + static_cast<float>(c.count - 1)) << c.version;
        // The ids above the moved table stay untouched, so the gaps of the version 192 table are
        // not opened here as well.
        for (int id = c.count + 1; id < GameEventId::Count; ++id) EXPECT_EQ(events.GetLastTime(id), -1.0f) << id;
    }
}

TEST(GameEventTimes, Version35AndOlderReadNothing) {
    IGameEvent events;
    Prefill(events);
    // An untouched table is also what a callback that never ran would leave, so the flag proves
    // that ReadContents was called.
    bool read = false;
    ASSERT_TRUE(ReadRecordFile(TextRecordFile("", 35), [&](Archive& a) {
        events.ReadContents(a, 35);
        read = true;
    }));
    EXPECT_TRUE(read);
    for (int id = 0; id < GameEventId::Count; ++id) EXPECT_EQ(events.GetLastTime(id), -1.0f) << id;
}

TEST(GameEventTimes, AnUnexpectedCountKeepsWhatFitsAndDropsTheRest) {
    // Too many: the first 227 are kept, the rest are read and dropped, then the next key reads.
    {
        IGameEvent events;
        ReportRecorder reports;
        int after = 0;
        // The key behind the table is the real check on the three surplus entries: were they left
        // unread, the read of "after" would meet entry 227 instead.
        ASSERT_TRUE(ReadRecordFile(TextRecordFile(SavedTimes(230, 230) + "after 7\n", 194), [&](Archive& a) {
            events.ReadContents(a, 194);
            a.ReadInt(u"after", after);
        }));
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Assert, u"elementCount == data->Size()"), 1);
        EXPECT_EQ(events.GetLastTime(226), 1226.0f);
        EXPECT_EQ(after, 7);
    }
    // Too few: those given are kept, the rest keep their values.
    {
        IGameEvent events;
        Prefill(events);
        ReportRecorder reports;
        // A short table is reported through the assert, yet the read itself still succeeds.
        ASSERT_TRUE(ReadAt(events, SavedTimes(3, 3), 194));
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Assert, u"elementCount == data->Size()"), 1);
        EXPECT_EQ(events.GetLastTime(2), 1002.0f);
        EXPECT_EQ(events.GetLastTime(3), -1.0f);
    }
    // Negative: nothing is read.
    {
        IGameEvent events;
        Prefill(events);
        ReportRecorder reports;
        ASSERT_TRUE(ReadAt(events, SavedTimes(0, -5), 194));
        EXPECT_EQ(events.GetLastTime(0), -1.0f);
    }
    // A huge count in a short file stops at the file's end.
    {
        IGameEvent events;
        ReportRecorder reports;
        // The loop has to end with the failed read instead of going through two billion rounds.
        // The three entries read before the end are kept.
        EXPECT_FALSE(ReadAt(events, SavedTimes(3, 2000000000), 194));
        EXPECT_EQ(events.GetLastTime(2), 1002.0f);
    }
}

}  // namespace
}  // namespace Zorv::Testing
