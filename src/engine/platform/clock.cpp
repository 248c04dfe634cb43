/*
 * Reads the system clocks: the monotonic one for intervals, the real-time one for the calendar.
 */
#include "engine/platform/clock.h"

#include <ctime>

namespace Zorv::Platform {

uint32_t TimeGetTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The sum is made in 64 bits and then cut to 32, which gives the wrap: 4294967296 ms becomes
    // 0.
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000U + static_cast<uint64_t>(now.tv_nsec) / 1000000U;
    return static_cast<uint32_t>(ms);
}

uint32_t TimeBeginPeriod(uint32_t) { return kTimerNoError; }
uint32_t TimeEndPeriod(uint32_t) { return kTimerNoError; }

SystemTime GetLocalSystemTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t seconds = now.tv_sec;
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // tm counts years from 1900 and months from 0, hence the two additions.
    return {parts.tm_year + 1900, parts.tm_mon + 1,  parts.tm_wday, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,      parts.tm_sec,  static_cast<int>(now.tv_nsec / 1000000)};
}

}  // namespace Zorv::Platform
