// The system's clocks: the millisecond counter with its resolution request, and the local
// date and time of day.
#pragma once

#include <cstdint>

namespace Zorv::Platform {

// The result of a successful resolution request.
constexpr uint32_t kTimerNoError = 0;

// Milliseconds of a monotonic counter; wraps after about 49.7 days like the system's own.
uint32_t TimeGetTime();
// Requests and releases a counter resolution of the given milliseconds; kTimerNoError when
// granted (a monotonic clock of this platform always has it).
uint32_t TimeBeginPeriod(uint32_t milliseconds);
uint32_t TimeEndPeriod(uint32_t milliseconds);

// The local date and time of day; month 1 to 12, day of the week 0 (Sunday) to 6.
struct SystemTime {
    int year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};
SystemTime GetLocalSystemTime();

}  // namespace Zorv::Platform
