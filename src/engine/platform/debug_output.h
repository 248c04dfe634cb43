// The debugger's services: its output channel (standard error here) and whether one is attached.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv::Platform {

// Writes the text as UTF-8 to standard error in one write.
void OutputDebugText(const Char* text);
// True when a tracer (a debugger, strace) is attached; read once and kept.
bool IsDebuggerPresent();
// The system's message text for an error code (errno values here).
std::u16string GetErrorMessageText(int code);

}  // namespace Zorv::Platform
