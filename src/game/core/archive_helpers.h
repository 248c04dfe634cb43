// The stored form of enumerations (by name) and the small transfer steps that the entity
// definitions share: enumerations under a key, counted lists of enumeration names, and
// members that read and write their keys at their holder's own level.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/container_archive.h"
#include "engine/debug/assert.h"

namespace Zorv {

// The name of an enumeration value from the table of its names for 0..count-1: "Invalid" for
// -1; for any other value the assertion "false" is reported at the given place and the result
// is null.
const Char* EnumTableName(const Char* const* names, int count, int value, const Char* file, int line);

// Used by the name functions of the enumerations: reports at the name function's own place.
#define ZV_ENUM_NAME(table, value)                                                          \
    ::Zorv::EnumTableName(table, static_cast<int>(sizeof(table) / sizeof((table)[0])), value, \
                          ZV_WIDEN(__FILE__), __LINE__)

// Reads the name under the key (a 256-character buffer, empty before the read) and stores
// the value it converts to; an unknown name is reported and reads as -1, the name "Invalid"
// reads as -1 silently, and a missing key leaves the value as it was.
template <class T>
void ReadEnum(Archive& archive, const Char* key, typename T::Enum& value) {
    ArchiveReader io(archive);
    io.Enum(key, value, T::kNames);
}

// Writes the name of the value under the key; a value without a name reports "s != NULL".
template <class T>
void WriteEnum(Archive& archive, const Char* key, typename T::Enum value) {
    ArchiveWriter io(archive);
    io.Enum(key, value, T::kNames);
}

// A counted list of enumeration values stored as names: the count under countKey, then one
// name under itemKey per element. Reading empties the list and appends each value read.
template <class Io, class Container>
void TransferEnumList(Io& io, const Char* countKey, const Char* itemKey, Container& values,
                      const EnumNames& names) {
    // A stored name takes at least its 4-byte length in a binary archive.
    io.List(countKey, values, EnumEntry(itemKey, names), 4);
}

// A member whose keys stand among its holder's keys, without a label of its own: its own
// ReadContents or WriteContents runs on the holder's archive.
template <class Io>
void TransferInPlace(Io& io, Archivable& member) {
    if constexpr (Io::Reading) {
        member.ReadContents(io.GetArchive());
    } else {
        member.WriteContents(io.GetArchive());
    }
}

// Angles in data files are degrees; the readers and writers convert with these float factors.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.295776f;

// An angle stored in degrees and held in radians.
template <class Io>
void TransferAngleInDegrees(Io& io, const Char* key, float& radians) {
    if constexpr (Io::Reading) {
        io.Float(key, radians);
        radians *= kDegreesToRadians;
    } else {
        const float degrees = radians * kRadiansToDegrees;
        io.Float(key, degrees);
    }
}

}  // namespace Zorv
