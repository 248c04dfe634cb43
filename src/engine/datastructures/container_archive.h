// Containers are stored as a count entry under one label followed by one entry per element
// under a second label, in element order (the adaptors of engine/archive/archive_io.h:
// List, FixedList, FixedArray, DynamicArray). This header gives the element entry by element
// type, so a container of ints, floats, fixed strings, one-line values or nested objects
// needs no hand-written lambda, and the wrap-around of enumeration offsets.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/archive/archive_io.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace Detail {
template <class T>
struct IsFixedString : std::false_type {};
template <int N>
struct IsFixedString<FixedString<N>> : std::true_type {};
}  // namespace Detail

// One element entry in the archive form of its type: int, unsigned int, bool, float, a fixed
// string (its whole capacity as the buffer size), a one-line value or a nested object.
template <class Io, class T>
void ArchiveElement(Io& io, const Char* label, T& value) {
    if constexpr (std::is_same_v<T, int>) {
        io.Int(label, value);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        io.UnsignedInt(label, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        io.Bool(label, value);
    } else if constexpr (std::is_same_v<T, float>) {
        io.Float(label, value);
    } else if constexpr (Detail::IsFixedString<T>::value) {
        io.String(label, value);
    } else if constexpr (std::is_base_of_v<SingleLineArchivable, T>) {
        io.SingleLine(label, value);
    } else if constexpr (std::is_base_of_v<Archivable, T>) {
        io.Object(label, value);
    } else {
        static_assert(sizeof(T) == 0, "no archive form for this element type");
    }
}

// The element entry as the callable that the list adaptors take:
//   io.FixedList(u"count", names, names.MAX_SIZE, ElementEntry(u"name"));
struct ElementEntry {
    const Char* label;
    explicit ElementEntry(const Char* elementLabel) : label(elementLabel) {}
    template <class Io, class T>
    void operator()(Io& io, T& value) const {
        ArchiveElement(io, label, value);
    }
};

// An enumeration entry by name as the list adaptors' callable.
struct EnumEntry {
    const Char* label;
    const EnumNames& names;
    EnumEntry(const Char* elementLabel, const EnumNames& enumNames) : label(elementLabel), names(enumNames) {}
    template <class Io, class E>
    void operator()(Io& io, E& value) const {
        io.Enum(label, value, names);
    }
};

// Adds an offset to an enumeration value and wraps the sum into 0 .. count - 1, negative sums
// included. An enumeration without values has nothing to wrap into and gives -1 ("Invalid").
inline int EnumAddWrapped(int value, int offset, int count) {
    if (count <= 0) return -1;
    const int64_t sum = static_cast<int64_t>(value) + offset;
    int64_t wrapped = sum % count;
    if (wrapped < 0) wrapped += count;
    return static_cast<int>(wrapped);
}

}  // namespace Zorv
