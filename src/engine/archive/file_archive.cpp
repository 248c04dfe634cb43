/*
 * Computes the bytes left to read from the archive's file.
 */
#include "engine/archive/file_archive.h"

#include "engine/file/file.h"

namespace Zorv {

bool FileArchive::IsReading() const { return file != nullptr && file->GetAccess() == FileAccess::Read; }

int64_t FileArchive::BytesLeft() const {
    // Remote storage has a null file, so it gets INT64_MAX too.
    if (!IsReading()) return INT64_MAX;
    const int64_t left = file->BytesLeft();
    return left > 0 ? left : 0;
}

}  // namespace Zorv
