// A millisecond counter that moves only when a test says so, and a scope that makes it the
// clock of the program's time system (a fresh one, whose real time starts at zero).
#pragma once

#include <cstdint>

#include "engine/time/time_system.h"

namespace Zorv::Testing {

class FakeClock : public TimeSource {
public:
    explicit FakeClock(uint32_t startMilliseconds = 0) : now(startMilliseconds) {}
    uint32_t GetMilliseconds() override { return now; }
    uint32_t BeginPeriod(uint32_t) override { return periodResult; }
    uint32_t EndPeriod(uint32_t) override { return periodResult; }

    void Advance(uint32_t milliseconds) { now += milliseconds; }
    void Set(uint32_t milliseconds) { now = milliseconds; }

    uint32_t now;
    uint32_t periodResult = 0;  // what the resolution requests answer
};

class ScopedFakeTime {
public:
    explicit ScopedFakeTime(uint32_t startMilliseconds = 0)
        : clock(startMilliseconds), system(&clock), saved(g_TimeSystem) {
        g_TimeSystem = &system;
    }
    ~ScopedFakeTime() { g_TimeSystem = saved; }
    ScopedFakeTime(const ScopedFakeTime&) = delete;
    ScopedFakeTime& operator=(const ScopedFakeTime&) = delete;

    FakeClock clock;
    TimeSystem system;

private:
    TimeSystem* saved;
};

}  // namespace Zorv::Testing
