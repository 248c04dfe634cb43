// What every fuzz target shares: the program's start-up once per process, silent reports,
// and scratch files for the input and the outputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/archive/archive.h"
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

// StartUp, then the driver's preparation for conversions (once per process).
void StartUpConversion();

// The whole contents of a file; empty when it cannot be read.
std::string ReadAll(const std::u16string& path);

// A driver road: converts `source` to `destination`, as binary when `isBinary`.
using Road = int (*)(const Char* source, const Char* destination, bool isBinary);

// Puts the input through `road` to text; text the road has written once must then come back
// exactly through binary and text again, or the run fails with `changedMessage`. Scratch files
// are named after `stem`.
void CheckTextRoundTrip(const uint8_t* data, size_t size, Road road, const char* stem, const char* changedMessage);

// Opens the input as the file archive the game's own readers open (its form detected) and
// hands it to `read`, then closes it; nothing when the bytes are no archive. Fails when an
// archive is left open.
void ReadInputArchive(const uint8_t* data, size_t size, const std::function<void(Archive&)>& read);

// A scratch data folder of this process, the only one the game's data-file searches look
// in from now on; returns its path. `subfolder` is created inside it.
std::u16string UseScratchDataFolder(const char* subfolder);

// Writes the bytes to the file at the path (its folders made first).
void WriteFile(const std::u16string& path, const uint8_t* data, size_t size);

}  // namespace Zorv::Fuzz
