// How a report names a source file.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

// A source file's path as a report shows it: inside the project ("src\engine\x.cpp"), with
// backslashes, whatever folder and separator the build used; a path outside the project's
// folders is its cleaned form (CleanSourcePath).
FixedString<256> ProjectSourcePath(const Char* path);

}  // namespace Zorv
