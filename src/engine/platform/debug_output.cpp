/*
 * Writes text to standard error, detects a tracer through the proc file system and turns errno
 * codes into text. Engine text is converted between UTF-16 and UTF-8 at this border.
 */
#include "engine/platform/debug_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace Zorv::Platform {

namespace {

bool ReadTracerPid() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return false;
    char line[256];
    bool traced = false;
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        // The kernel gives the tracer's process id here, 0 when there is none; a missing file or
        // line also counts as untraced.
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            traced = std::strtol(line + 10, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

}  // namespace

void OutputDebugText(const Char* text) {
    const std::string utf8 = StringConvert::ToUtf8(text);
    const char* p = utf8.data();
    size_t left = utf8.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, p, left);
        if (written < 0) {
            // A signal may interrupt the write before anything went out, so it is tried again;
            // other errors drop the rest.
            if (errno == EINTR) continue;
            return;
        }
        p += written;
        left -= static_cast<size_t>(written);
    }
}

bool IsDebuggerPresent() {
    // Initialised on the first call, so a debugger attached later goes unnoticed.
    static const bool present = ReadTracerPid();
    return present;
}

std::u16string GetErrorMessageText(int code) {
    char buffer[512];
    buffer[0] = 0;
    // The GNU form returns the text, which may or may not be the buffer.
    const char* text = strerror_r(code, buffer, sizeof(buffer));
    return StringConvert::FromUtf8(text != nullptr ? text : "");
}

}  // namespace Zorv::Platform
