// The round-trip check of a sample data file through one conversion road: a text sample is
// converted to binary and back, and the text must come back byte for byte; that binary is
// converted to text and back, and the binary must come back byte for byte. A binary sample is
// checked the same way the other way round.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"

namespace Zorv::Testing {

// A conversion road of the driver: int Convert(source, destination, isBinary).
using ConvertRoad = int (*)(const Char* source, const Char* destination, bool isBinary);

// The full path of a file below the source tree's samples/ folder.
std::string SampleFile(const std::string& relative);

// Both round trips of a sample through the road; the failure names the step and the first
// differing byte.
testing::AssertionResult RoundTripsThroughRoad(ConvertRoad road, const std::string& samplePath);

// The same through the "entity" road.
testing::AssertionResult EntityRoundTrips(const std::string& samplePath);

}  // namespace Zorv::Testing
