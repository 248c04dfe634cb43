// scanf over wide text with the C runtime's meanings, in the "C" locale.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv::StringLibrary {

// Supports %d %u %x %X %i %f %e %g %lf %lld %I64d %s %c %[...] %n, '*' suppression and widths;
// a space in the format matches any run of white space. Returns the number of fields
// filled, or -1 when the input ended before the first conversion.
int Scan(const Char* text, const Char* format, ...);

}  // namespace Zorv::StringLibrary
