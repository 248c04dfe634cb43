// The short name of a file: its name without drive, directory and extension, as the path
// splitter gives it (units\Ship.dds gives Ship). Textures are shared by it and mesh
// materials are recognised by it.
#pragma once

#include "engine/file/file_system.h"
#include "engine/string/string_library.h"

namespace Zorv {

inline void GetShortName(StringLibrary::Buffer destination, const Char* path) {
    FixedString<260> drive, directory, extension;
    FileSystem::SplitPath(path, drive.GetBuffer(), directory.GetBuffer(), destination, extension.GetBuffer());
}

}  // namespace Zorv
