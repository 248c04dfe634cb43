/*
 * Supplies real time and game time, and the timers that measure intervals on them. TimeSystem
 * derives real time from a TimeSource, as the distance from the counter value taken at
 * construction; game time is a stored tick and number of seconds that the simulation moves. A
 * timer holds only its start and asks g_TimeSystem for the present time, so that pointer must be
 * set before a timer is started or read. ClockTime splits seconds for display and uses neither
 * clock.
 */
#include "engine/time/time_system.h"

#include <cmath>

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/platform/clock.h"

namespace Zorv {

TimeSystem* g_TimeSystem = nullptr;

namespace {

class SystemClock final : public TimeSource {
public:
    uint32_t GetMilliseconds() override { return Platform::TimeGetTime(); }
    uint32_t BeginPeriod(uint32_t milliseconds) override { return Platform::TimeBeginPeriod(milliseconds); }
    uint32_t EndPeriod(uint32_t milliseconds) override { return Platform::TimeEndPeriod(milliseconds); }
};

SystemClock g_SystemClock;

bool IsTimeSystemValid() { return g_TimeSystem != nullptr && g_TimeSystem->IsValid(); }

constexpr float kSecondsPerDay = 86400.0f;

}  // namespace

TimeSystem::TimeSystem(TimeSource* source_) : source(source_ != nullptr ? source_ : &g_SystemClock) {
    // The body uses the member, since the parameter may be null. The resolution is raised before
    // the first reading, and the destructor must end the period with the same value, 1.
    const uint32_t mmr = source->BeginPeriod(1);
    ZV_ASSERT_MSG(mmr == Platform::kTimerNoError, u"mmr == ToUInt(TIMERR_NOERROR)");
    startTime = source->GetMilliseconds();
}

TimeSystem::~TimeSystem() {
    const uint32_t mmr = source->EndPeriod(1);
    ZV_ASSERT_MSG(mmr == Platform::kTimerNoError, u"mmr == ToUInt(TIMERR_NOERROR)");
    m_IsValid = false;
}

float TimeSystem::GetRealSeconds() const {
    ZV_ASSERT_MSG(m_IsValid, u"m_IsValid");
    // Unsigned difference: the counter's wrap still gives a positive interval.
    const uint32_t elapsed = source->GetMilliseconds() - startTime;
    // A start at 0xFFFFFF00 and a reading of 0x00000100 differ by 512, which gives 0.512 seconds.
    return static_cast<float>(static_cast<double>(elapsed) * 0.001);
}

float TimeSystem::GetGameSeconds() const {
    ZV_ASSERT_MSG(m_IsValid, u"m_IsValid");
    return static_cast<float>(gameSeconds);
}

double TimeSystem::GetGameTime() const {
    ZV_ASSERT_MSG(m_IsValid, u"m_IsValid");
    return gameSeconds;
}

void TimeSystem::AdvanceGameTick() {
    constexpr float kTickLength = 0.01f;
    // The float is widened on purpose: adding the double 0.01 would give other sums, and the game
    // time would drift from the expected values tick by tick.
    gameSeconds += static_cast<double>(kTickLength);
    ++gameTick;
}

int TimeSystem::GetGameTick() const {
    ZV_ASSERT_MSG(m_IsValid, u"m_IsValid");
    return gameTick;
}

void TimeSystem::SetGameTime(int tick, double seconds) {
    ZV_LOG(u"TimeSystem: GameTime Set. [Tick=%d] [Seconds=%.2f]\n", tick, seconds);
    // Running timers keep their start times, so setting the clock back makes their intervals
    // negative until it catches up.
    gameTick = tick;
    gameSeconds = seconds;
}

template <int B>
float Timer<B>::Now() {
    if (g_TimeSystem == nullptr) return 0.0f;
    if constexpr (B == 0) {
        return g_TimeSystem->GetRealSeconds();
    } else {
        return g_TimeSystem->GetGameSeconds();
    }
}

template <int B>
void Timer<B>::Start() {
    ZV_ASSERT_MSG(IsTimeSystemValid(), u"m_IsValid");
    m_IsValid = true;
    m_StartTime = Now();
}

template <int B>
float Timer<B>::GetElapsedTime() const {
    ZV_ASSERT_MSG(m_IsValid, u"m_IsValid");
    ZV_ASSERT_MSG(IsTimeSystemValid(), u"m_IsValid");
    const float timeElapsed = Now() - m_StartTime;
    // Tolerates a clock slightly behind the start: from 5.0 to 4.95 passes and returns 0.
    ZV_ASSERT_MSG(timeElapsed >= -0.1f, u"timeElapsed >= -0.1f");
    return timeElapsed > 0.0f ? timeElapsed : 0.0f;
}

template <int B>
template <class Io>
void Timer<B>::Transfer(Io& io) {
    // A real-time start counts from the construction of one time system and would mean nothing to
    // another.
    if constexpr (B == 1) {
        io.Bool(u"IsValid", m_IsValid);
        io.Float(u"StartTime", m_StartTime);
    } else {
        (void)io;
        ZV_ASSERT_MSG(false, u"false");
    }
}

template <int B>
void Timer<B>::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    Transfer(io);
}

template <int B>
void Timer<B>::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io);
}

// The member templates are defined only here and the header declares both instances extern, so
// removing either line breaks linking.
template class Timer<0>;
template class Timer<1>;

ClockTime::ClockTime(float value) {
    // Whole days are dropped (exactly one day stays one day). The remainder is what
    // subtracting a day at a time gives, without a loop that a huge value would never end;
    // a value that is no number of seconds at all shows as zero.
    if (!std::isfinite(value)) value = 0.0f;
    if (value > kSecondsPerDay) {
        float rest = static_cast<float>(std::fmod(static_cast<double>(value), static_cast<double>(kSecondsPerDay)));
        // 90000 leaves 3600 and shows as 1:00:00; 172800 leaves 0 and becomes a full day,
        // 24:00:00.
        value = rest == 0.0f ? kSecondsPerDay : rest;
    }
    // 3725 gives 1 hour, then 125 / 60 rounded down to 2 minutes, then 5 seconds.
    hours = std::floor(value / 3600.0f);
    minutes = std::floor((value - hours * 3600.0f) / 60.0f);
    seconds = value - hours * 3600.0f - minutes * 60.0f;
}

const Char* ClockTime::FormatHoursMinutesSeconds() const {
    return StringLibrary::FormatToStaticBuffer(u"%01.0f:%02.0f:%02.0f", static_cast<double>(hours),
                                               static_cast<double>(minutes), static_cast<double>(seconds));
}

const Char* ClockTime::FormatMinutesSeconds() const {
    return StringLibrary::FormatToStaticBuffer(u"%02.0f:%02.0f", static_cast<double>(minutes),
                                               static_cast<double>(seconds));
}

void GetLocalDateTime(LocalDateTime& record) {
    const Platform::SystemTime now = Platform::GetLocalSystemTime();
    // Filled by position: the order must match LocalDateTime, where dayOfWeek stands before day.
    record = {now.year, now.month, now.dayOfWeek, now.day, now.hour, now.minute, now.second, now.milliseconds};
}

}  // namespace Zorv
