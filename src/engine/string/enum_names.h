// The names of an enumeration, for the reports of a name that is none of them.
#pragma once

#include <string>

#include "engine/string/string_library.h"

namespace Zorv::StringConvert {

// The names toName gives for 0 to count - 1, comma-separated (empty names left out).
std::u16string KnownNames(int count, const Char* (*toName)(int));

}  // namespace Zorv::StringConvert
