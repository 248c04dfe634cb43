// An in-memory archive that packs values bit by bit, least significant bit first, into a
// growable byte array. Only the packed int chooses its width; every other value has a fixed
// width (bool 1 bit, string 8 bits of length then 32 bits per unit, everything else 32 bits
// per scalar). Labels are ignored and nothing enters a checksum.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/scalar_composite_archive.h"

namespace Zorv {

class BitStreamArchive : public ScalarCompositeArchive<Archive> {
public:
    // An empty stream for writing.
    BitStreamArchive() = default;
    // A copy of a received block for reading; the block must hold at least one byte.
    BitStreamArchive(const void* data, int size);
    ~BitStreamArchive() override;

    void ReadPackedInt(const Char* label, int& value, int bitCount) override;
    void ReadString(const Char* label, Char* buffer, int bufferSize) override;
    void ReadInt64(const Char* label, int64_t& value) override;
    void ReadBool(const Char* label, bool& value) override;
    void ReadDouble(const Char* label, double& value) override;
    void ReadFloat(const Char* label, float& value) override;
    void ReadUnsignedInt(const Char* label, uint32_t& value) override;
    void ReadInt(const Char* label, int& value) override;

    void WritePackedInt(const Char* label, const int& value, int bitCount) override;
    void WriteString(const Char* label, const Char* text, int bufferSize) override;
    void WriteInt64(const Char* label, const int64_t& value) override;
    void WriteBool(const Char* label, const bool& value) override;
    void WriteDouble(const Char* label, const double& value) override;
    void WriteFloat(const Char* label, const float& value) override;
    void WriteUnsignedInt(const Char* label, const uint32_t& value) override;
    void WriteInt(const Char* label, const int& value) override;

    // Bytes from the read position to the end of the stream.
    int64_t BytesLeft() const override;

    // Reads bitCount bits (1 to 32) into data; bits beyond the end of the stream read as 0
    // and mark the archive failed.
    void ReadBits(uint32_t& data, int bitCount);
    // Appends the low bitCount bits (1 to 32) of data, growing the array to exactly the
    // bytes needed.
    void WriteBits(const uint32_t& data, int bitCount);
    void AdvanceBit();

    const std::vector<uint8_t>& GetStream() const { return stream; }
    int GetCurrentPos() const { return currentPos; }
    int GetBitIndex() const { return bitIndex; }

private:
    std::vector<uint8_t> stream;
    int currentPos = 0;
    int bitIndex = 0;
};

}  // namespace Zorv
