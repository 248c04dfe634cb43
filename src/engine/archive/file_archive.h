// The archives that work on a file (text, binary) or on the remote-storage buffer.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"

namespace Zorv {

class File;

class FileArchive : public Archive {
public:
    FileArchive(File* file, bool exactFloats) : file(file), exactFloats(exactFloats) {}
    ~FileArchive() override = default;

    // Null for the remote-storage kind.
    File* GetFile() const override { return file; }
    bool IsExactFloats() const { return exactFloats; }
    // Running sum of what has been read; writes never change it and it is never stored.
    uint32_t GetCheckSum() const { return checkSum; }

    // Bytes from the read position to the end of the file; unbounded while writing.
    int64_t BytesLeft() const override;

protected:
    void AddToCheckSum(uint32_t value) { checkSum += value; }
    bool IsReading() const;

    File* file;
    bool exactFloats;
    uint32_t checkSum = 0;
};

}  // namespace Zorv
