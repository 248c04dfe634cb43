// The engine's two clocks. Real time is the system's millisecond counter measured from the
// moment the time system was built; game time (a tick and a number of seconds) is set by the
// game simulation and advances only when the game says so. Timer<0> measures intervals of
// real time, Timer<1> intervals of game time; only game timers are stored with the game.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"

namespace Zorv {

// Where the time system reads the millisecond counter: the system's by default. Tests
// install a clock of their own (tests/support/fake_clock.h).
class TimeSource {
public:
    virtual uint32_t GetMilliseconds() = 0;
    virtual uint32_t BeginPeriod(uint32_t milliseconds) = 0;
    virtual uint32_t EndPeriod(uint32_t milliseconds) = 0;

protected:
    ~TimeSource() = default;
};

class TimeSystem {
public:
    // Raises the counter's resolution to 1 millisecond and takes the start time. A null
    // source means the system's clock.
    explicit TimeSystem(TimeSource* source = nullptr);
    ~TimeSystem();
    TimeSystem(const TimeSystem&) = delete;
    TimeSystem& operator=(const TimeSystem&) = delete;

    // Seconds since the time system was built.
    float GetRealSeconds() const;
    float GetGameSeconds() const;
    // The game time in full precision, as the simulation keeps it.
    double GetGameTime() const;
    int GetGameTick() const;
    void SetGameTime(int tick, double seconds);
    // One simulation tick: the float 0.01 added to the 64-bit game time (exactly
    // 0.009999999776482582 each time) and the tick counter one further.
    void AdvanceGameTick();

    bool IsValid() const { return m_IsValid; }

private:
    TimeSource* source;
    int32_t gameTick = 0;
    double gameSeconds = 0.0;
    uint32_t startTime = 0;
    bool m_IsValid = true;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern TimeSystem* g_TimeSystem;

// Measures an interval of real time (B = 0) or of game time (B = 1). Invalid until started.
template <int B>
class Timer : public Archivable {
public:
    static_assert(B == 0 || B == 1, "real time (0) or game time (1)");

    Timer() = default;
    Timer(const Timer&) = default;
    Timer& operator=(const Timer&) = default;
    virtual ~Timer() = default;

    // Starts or restarts the timer.
    void Start();
    // Marks the timer started at the given time (of its own clock).
    void StartAt(float startTime) {
        m_IsValid = true;
        m_StartTime = startTime;
    }
    // Seconds since the start, never negative (a timer not started is reported).
    float GetElapsedTime() const;
    bool IsValid() const { return m_IsValid; }
    float GetStartTime() const { return m_StartTime; }

    // Only the game-time timer is stored: "IsValid", then "StartTime".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

private:
    static float Now();
    // The stored keys, read or written by one sequence.
    template <class Io>
    void Transfer(Io& io);

    bool m_IsValid = false;
    float m_StartTime = 0.0f;
};

extern template class Timer<0>;
extern template class Timer<1>;

// A number of seconds as hours, minutes and seconds for display.
class ClockTime {
public:
    explicit ClockTime(float seconds);

    // "1:02:05" and "02:05" (hours not shown). Both format into the shared static buffer,
    // so the text is valid until the next such call.
    const Char* FormatHoursMinutesSeconds() const;
    const Char* FormatMinutesSeconds() const;

    float seconds;
    float minutes;
    float hours;
};

struct LocalDateTime {
    int32_t year, month, dayOfWeek, day, hour, minute, second, millisecond;
};

// The local date and time of day.
void GetLocalDateTime(LocalDateTime& record);

}  // namespace Zorv
