// What every fuzz target shares: the program's start-up once per process, silent reports,
// and scratch files for the input and the outputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/string/string_library.h"

namespace Zorv::Fuzz {

// Builds the program's global objects (once) and routes every report into a sink that
// drops it, so a run is not slowed down by millions of expected reports.
void StartUp();

// Writes the input bytes to this process's scratch input file and returns its path.
const std::u16string& WriteInput(const uint8_t* data, size_t size);

// A scratch file of this process for an output named `name`.
std::u16string OutputPath(const char* name);

// Stops the run with a crash report when a property the target checks does not hold.
[[noreturn]] void Fail(const char* what);

}  // namespace Zorv::Fuzz
