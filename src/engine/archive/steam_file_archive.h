// The binary value layout over the platform's remote-storage buffer (cloud saves) instead
// of a file. Every operation goes through the platform's cursor, which stays inside the
// buffer: a read or write at the end of the buffer moves nothing and marks the archive failed.
#pragma once

#include "engine/archive/binary_file_archive.h"

namespace Zorv {

class SteamFileArchive : public RawValueArchive {
public:
    // Starts the platform buffer: zero-filled, cursor at its start.
    explicit SteamFileArchive(bool exactFloats);

    // Bytes from the cursor to the end of the buffer.
    int64_t BytesLeft() const override;

protected:
    size_t ReadElements(void* destination, size_t elementSize, size_t count) override;
    size_t WriteElements(const void* source, size_t elementSize, size_t count) override;
    const Char* SourceName() const override;
};

}  // namespace Zorv
