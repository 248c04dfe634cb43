// Whole-file operations of the operating system that writers need to finish or undo their
// output: identity, removal, atomic replacement, and the "normal" (writable) attribute.
// Paths are in the engine's form and resolved like every other platform path.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv::Platform {

// True when the path names an existing regular file (not a directory, device or pipe).
bool IsRegularFile(const Char* path);
// True when both paths name the same existing file (also through links or another case).
bool IsSameFile(const Char* a, const Char* b);
// Deletes a file; true when it is gone afterwards.
bool RemoveFile(const Char* path);
// Moves `from` over `to` in one step, so that `to` is either the old or the new file.
bool ReplaceFile(const Char* from, const Char* to);
// Clears a read-only state so the file can be rewritten; false when it does not exist or
// cannot be changed.
bool SetFileAttributesNormal(const Char* path);

}  // namespace Zorv::Platform
