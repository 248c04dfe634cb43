/*
 * Moves values in and out of one byte array through a single cursor made of a byte position and a
 * bit index. The typed methods all end in ReadBits or WriteBits: floats travel as the bit pattern
 * of an int, doubles as that of a 64-bit integer. Reading and writing advance the same cursor and
 * nothing here rewinds it, so reading back what was written takes a second archive built from the
 * bytes. The stream holds no types or widths, so a reader must repeat the writer's calls and bit
 * counts in order.
 */
#include "engine/archive/bit_stream_archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

// The highest value that fits in bitCount bits, for example 31 for 5. Width 32 is answered
// separately because shifting a 32-bit value by 32 is undefined.
uint32_t CreateLargestUInt(int bitCount) {
    if (bitCount >= 32) return 0xFFFFFFFFu;
    if (bitCount <= 0) return 0;
    return (1u << bitCount) - 1u;
}

}  // namespace

BitStreamArchive::BitStreamArchive(const void* data, int size) {
    ZV_ASSERT_MSG(size >= 0, u"newSize >= 0");
    ZV_ASSERT_MSG(size >= 1, u"IsIndexValid(i)");
    if (data != nullptr && size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        stream.assign(bytes, bytes + size);
    }
}

BitStreamArchive::~BitStreamArchive() = default;

// A partly read byte still counts as left: after 3 bits of a 2-byte stream the result is 2.
int64_t BitStreamArchive::BytesLeft() const {
    const int64_t left = static_cast<int64_t>(stream.size()) - currentPos;
    return left > 0 ? left : 0;
}

// After the last bit of the stream the position equals the size, one past the last byte; that is a
// normal resting place, which ReadBits checks for before it touches a byte.
void BitStreamArchive::AdvanceBit() {
    ++bitIndex;
    while (bitIndex >= 8) {
        ++currentPos;
        bitIndex -= 8;
        ZV_ASSERT_MSG(currentPos <= static_cast<int>(stream.size()), u"currentPos <= stream.Size()");
    }
}

// Bits go in from the lowest up and may straddle bytes: the value 5 in 3 bits, starting at bit 6,
// sets bit 6, clears bit 7 and sets bit 0 of the next byte.
void BitStreamArchive::WriteBits(const uint32_t& data, int bitCount) {
    ZV_ASSERT_MSG(bitCount > 0, u"bitCount > 0");
    ZV_ASSERT_MSG(static_cast<unsigned int>(bitCount) <= (sizeof(unsigned int) * 8U),
                  u"(unsigned int)(bitCount) <= (sizeof(unsigned int) * 8U)");
    ZV_ASSERT_MSG(data <= CreateLargestUInt(bitCount), u"(unsigned int)(*data) <= CreateLargestUInt(bitCount)");
    if (bitCount <= 0) return;
    if (bitCount > 32) bitCount = 32;

    // The end of the write counted in bits from the start of the stream. At byte 1, bit 6, writing
    // 5 bits gives 6 + 8 + 5 = 19, which rounds up to 3 bytes.
    const int64_t needed = bitIndex + static_cast<int64_t>(currentPos) * 8 + bitCount;
    if (needed > static_cast<int64_t>(stream.size()) * 8) {
        // Exactly the bytes needed, no spare capacity: streams hold one command at a time.
        std::vector<uint8_t> grown(static_cast<size_t>((needed + 7) / 8), 0);
        std::copy(stream.begin(), stream.end(), grown.begin());
        stream.swap(grown);
    }
    uint32_t value = data;
    for (int i = 0; i < bitCount; ++i) {
        const uint8_t mask = static_cast<uint8_t>(1u << bitIndex);
        if (value & 1u) {
            stream[static_cast<size_t>(currentPos)] |= mask;
        } else {
            // Zeros are written explicitly, because the cursor may stand on bytes that already
            // hold data, such as those copied by the constructor.
            stream[static_cast<size_t>(currentPos)] &= static_cast<uint8_t>(~mask);
        }
        value >>= 1;
        AdvanceBit();
    }
}

// The result is cleared first, so callers may pass an uninitialised variable. Bits gathered before
// the stream ran out are kept.
void BitStreamArchive::ReadBits(uint32_t& data, int bitCount) {
    ZV_ASSERT_MSG(bitCount > 0, u"bitCount > 0");
    data = 0;
    if (bitCount <= 0) return;
    if (bitCount > 32) bitCount = 32;
    for (int i = 0; i < bitCount; ++i) {
        if (currentPos >= static_cast<int>(stream.size())) {
            // Past the last byte: the rest of the value reads as 0 and the cursor stays.
            ZV_ASSERT_MSG(false, u"IsIndexValid(i)");
            MarkFailed();
            return;
        }
        if (stream[static_cast<size_t>(currentPos)] & (1u << bitIndex)) data |= (1u << i);
        AdvanceBit();
    }
}

// No sign is extended from the top bit, so a negative number comes back as such only at width 32.
void BitStreamArchive::ReadPackedInt(const Char*, int& value, int bitCount) {
    uint32_t bits;
    ReadBits(bits, bitCount);
    value = static_cast<int>(bits);
}

// A negative value becomes a large unsigned one (-1 is 0xFFFFFFFF), which exceeds the limit
// WriteBits asserts for widths below 32.
void BitStreamArchive::WritePackedInt(const Char*, const int& value, int bitCount) {
    const uint32_t bits = static_cast<uint32_t>(value);
    WriteBits(bits, bitCount);
}

void BitStreamArchive::ReadInt(const Char*, int& value) {
    uint32_t bits;
    ReadBits(bits, 32);
    value = static_cast<int>(bits);
}

void BitStreamArchive::WriteInt(const Char*, const int& value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    WriteBits(bits, 32);
}

void BitStreamArchive::ReadUnsignedInt(const Char*, uint32_t& value) { ReadBits(value, 32); }
void BitStreamArchive::WriteUnsignedInt(const Char*, const uint32_t& value) { WriteBits(value, 32); }

void BitStreamArchive::ReadFloat(const Char* label, float& value) {
    int bits;
    ReadInt(label, bits);
    std::memcpy(&value, &bits, sizeof value);
}

void BitStreamArchive::WriteFloat(const Char* label, const float& value) {
    const int bits = static_cast<int>(std::bit_cast<uint32_t>(value));
    WriteInt(label, bits);
}

void BitStreamArchive::ReadBool(const Char*, bool& value) {
    uint32_t bit;
    ReadBits(bit, 1);
    value = bit == 1;
}

void BitStreamArchive::WriteBool(const Char*, const bool& value) {
    const uint32_t bit = value ? 1u : 0u;
    WriteBits(bit, 1);
}

// The assert fires on each use, also by way of ReadDouble; the value is then still read, low half
// first, to match WriteInt64.
void BitStreamArchive::ReadInt64(const Char*, int64_t& value) {
    ZV_ASSERT_MSG(false, u"false");
    uint32_t low, high;
    ReadBits(low, 32);
    ReadBits(high, 32);
    value = static_cast<int64_t>(static_cast<uint64_t>(low) | (static_cast<uint64_t>(high) << 32));
}

void BitStreamArchive::WriteInt64(const Char*, const int64_t& value) {
    ZV_ASSERT_MSG(false, u"false");
    const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(value));
    const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32);
    WriteBits(low, 32);
    WriteBits(high, 32);
}

void BitStreamArchive::ReadDouble(const Char* label, double& value) {
    int64_t bits;
    ReadInt64(label, bits);
    std::memcpy(&value, &bits, sizeof value);
}

void BitStreamArchive::WriteDouble(const Char* label, const double& value) {
    int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteInt64(label, bits);
}

// With room for 4 units and a text of 6, three are stored, the other three are read past and the
// terminator goes into the last place.
void BitStreamArchive::ReadString(const Char*, Char* buffer, int bufferSize) {
    uint32_t stringLength;
    ReadBits(stringLength, 8);
    const bool canStore = buffer != nullptr && bufferSize >= 1;
    ZV_ASSERT_MSG(static_cast<int64_t>(stringLength) < bufferSize, u"stringLength < bufferSize");
    // Units that do not fit are read past so that the next value starts at the right bit.
    int stored = 0;
    for (uint32_t i = 0; i < stringLength; ++i) {
        uint32_t unit;
        ReadBits(unit, 32);
        if (canStore && stored < bufferSize - 1) buffer[stored++] = static_cast<Char>(unit);
    }
    if (canStore) buffer[stored] = 0;
}

// The cost is 8 bits plus 32 for each unit, so a two-unit text takes 72 bits.
void BitStreamArchive::WriteString(const Char*, const Char* text, int) {
    const int length = StringLibrary::GetLength(text);
    ZV_ASSERT_MSG(length < 256, u"(unsigned int)(*data) <= CreateLargestUInt(bitCount)");
    // A length that does not fit its 8 bits is written cut, with the text to match.
    const uint32_t stored = static_cast<uint32_t>(length < 256 ? length : 255);
    WriteBits(stored, 8);
    for (uint32_t i = 0; i < stored; ++i) {
        const uint32_t unit = text[i];
        WriteBits(unit, 32);
    }
}

}  // namespace Zorv
