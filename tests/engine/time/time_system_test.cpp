/*
 * Checks engine time against a clock that the test moves by hand. A ScopedFakeTime has to stand
 * before the first use of g_TimeSystem, because the timers read that shared object; real time then
 * moves through Advance and game time through SetGameTime. Timer<0> measures real time and
 * Timer<1> game time. A ReportRecorder catches the asserts and logs made after its declaration, so
 * its place in a test decides what is counted. The last tests cover splitting seconds into a time
 * of day and reading the machine's calendar time.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/time/time_system.h"
#include "support/archive_files.h"
#include "support/fake_clock.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::ScopedFakeTime;

TEST(TimeSystem, RealSecondsCountFromConstructionAcrossTheCountersWrap) {
    ScopedFakeTime time(0xFFFFFC18u);  // 1000 ms before the 32-bit counter wraps
    EXPECT_EQ(g_TimeSystem->GetRealSeconds(), 0.0f);
    time.clock.Advance(1500);  // wraps
    // The counter now reads 500, below its starting value; the difference taken in 32 unsigned
    // bits is still 1500 ms.
    EXPECT_FLOAT_EQ(g_TimeSystem->GetRealSeconds(), 1.5f);
}

TEST(TimeSystem, AFailedResolutionRequestIsReported) {
    ReportRecorder reports;
    Testing::FakeClock clock;
    clock.periodResult = 97;
    { TimeSystem system(&clock); }
    // The inner braces end the system's life before the count is read, so the two asserts cover
    // construction and destruction together.
    EXPECT_EQ(reports.CountAsserts(u"mmr == ToUInt(TIMERR_NOERROR)"), 2);
}

TEST(TimeSystem, SetGameTimeLogsAndStores) {
    ScopedFakeTime time;
    ReportRecorder reports;
    g_TimeSystem->SetGameTime(42, 12.345);
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 42);
    EXPECT_FLOAT_EQ(g_TimeSystem->GetGameSeconds(), 12.345f);
    ASSERT_EQ(reports.Logs().size(), 1U);
    // The log rounds to two decimals, while the stored time keeps the third.
    EXPECT_EQ(reports.Logs()[0], u"TimeSystem: GameTime Set. [Tick=42] [Seconds=12.35]\n");
}

TEST(Timer, RealTimerMeasuresFromItsStartAndRestarts) {
    ScopedFakeTime time;
    Timer<0> timer;
    timer.Start();
    EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
    time.clock.Advance(250);
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.25f);
    timer.Start();
    time.clock.Advance(100);
    // Start replaces the earlier start time, so the first 250 ms are gone and the result is 0.1,
    // not 0.35.
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.1f);
}

TEST(Timer, GameTimerToleratesASmallStepBack) {
    ScopedFakeTime time;
    g_TimeSystem->SetGameTime(0, 100.0);
    Timer<1> timer;
    timer.Start();
    ReportRecorder reports;
    // 0.05 s backwards lies within the tolerance of 0.1 s and gives zero silently; the later step
    // to 99.8 is 0.2 s back, which also gives zero but asserts.
    g_TimeSystem->SetGameTime(0, 99.95);
    EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
    EXPECT_TRUE(reports.Asserts().empty());
    g_TimeSystem->SetGameTime(0, 99.8);
    EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"timeElapsed >= -0.1f"), 1);
}

TEST(Timer, UnstartedTimerIsReportedAndGivesItsInterval) {
    ScopedFakeTime time;
    time.clock.Advance(2000);
    Timer<0> timer;
    ReportRecorder reports;
    // The result is the whole real time so far, as if the timer had been started at zero.
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 2.0f);
    EXPECT_EQ(reports.CountAsserts(u"m_IsValid"), 1);
}

TEST(Timer, OnlyTheGameTimerIsStoredAsTwoValues) {
    ScopedFakeTime time;
    g_TimeSystem->SetGameTime(3, 12.5);
    Timer<1> game;
    game.Start();
    Timer<0> real;
    Testing::TempFolder folder;
    ReportRecorder reports;
    ASSERT_TRUE(Testing::WriteArchiveFile(folder.Wide("t"), ArchiveType::Text, [&](Archive& a) {
        a.WriteObject(u"timer", game);
        real.WriteContents(a);
    }));
    // The one assert comes from the real timer, which adds no lines to the file; the read below
    // raises the count to two.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    const std::string text = folder.ReadBytes("t");
    EXPECT_EQ(text, "TXT2\nVyreArchiveVersion 194\ntimer\n\tIsValid TRUE\n\tStartTime 12.500000\n");
    Timer<1> read;
    ASSERT_TRUE(Testing::ReadArchiveFile(folder.Wide("t"), [&](Archive& a) {
        a.ReadObject(u"timer", read);
        real.ReadContents(a);
    }));
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.GetStartTime(), 12.5f);
    g_TimeSystem->SetGameTime(4, 14.0);
    EXPECT_FLOAT_EQ(read.GetElapsedTime(), 1.5f);
}

TEST(ClockTime, SplitsAndFormats) {
    struct Case {
        float seconds;
        const char16_t* hms;
        const char16_t* ms;
    };
    // Whole days are dropped only while more than one day is left, so 90000 gives 1:00:00 but
    // 86400 and 172800 both stay at 24:00:00. Seconds are rounded without a carry, so 59.6 shows
    // as 60.
    const Case cases[] = {
        {3725.0f, u"1:02:05", u"02:05"},
        {90000.0f, u"1:00:00", u"00:00"},
        {86400.0f, u"24:00:00", u"00:00"},
        {59.6f, u"0:00:60", u"00:60"},
        {172800.0f, u"24:00:00", u"00:00"},
        {0.0f, u"0:00:00", u"00:00"},
    };
    for (const Case& c : cases) {
        const ClockTime clock(c.seconds);
        EXPECT_EQ(std::u16string(clock.FormatHoursMinutesSeconds()), c.hms) << c.seconds;
        EXPECT_EQ(std::u16string(clock.FormatMinutesSeconds()), c.ms) << c.seconds;
    }
}

TEST(ClockTime, HugeAndNonFiniteValuesEnd) {
    const ClockTime huge(1e30f);
    EXPECT_GE(huge.hours, 0.0f);
    EXPECT_LE(huge.hours, 24.0f);
    const ClockTime infinite(std::numeric_limits<float>::infinity());
    EXPECT_EQ(std::u16string(infinite.FormatHoursMinutesSeconds()), u"0:00:00");
    // The same remainder as dropping one day at a time.
    const ClockTime days(3.0f * 86400.0f + 61.5f);
    EXPECT_EQ(days.hours, 0.0f);
    EXPECT_EQ(days.minutes, 1.0f);
    EXPECT_EQ(days.seconds, 1.5f);
}

TEST(LocalDateTime, IsAPlausibleCalendarTime) {
    // This reads the machine's real clock, so only ranges can be checked. Months and days count
    // from 1, weekdays from 0.
    LocalDateTime now{};
    GetLocalDateTime(now);
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.dayOfWeek, 0);
    EXPECT_LE(now.dayOfWeek, 6);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.millisecond, 999);
}

}  // namespace
}  // namespace Zorv
