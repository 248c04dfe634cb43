// The list form shared by every scenario record: a count key, then one item key per element.
// Reading replaces the list by an empty one reserved for the count and appends one default
// element per entry; the count is checked against the bytes left in the archive first, so
// that no file makes the reader allocate or loop beyond what it could hold.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace ScenarioIo {

// The fewest bytes one record of a list can take in either archive form: the binary form
// stores at least one 32-bit value per record, the text form at least its label's line.
constexpr int kMinRecordBytes = 4;
// A string takes at least its length in the binary form and a label in the text form.
constexpr int kMinStringBytes = 4;

// each(io, element) transfers one element.
template <class Io, class T, int B, class Each>
void List(Io& io, const Char* countKey, DynamicVector<T, B>& list, Each&& each,
          int minBytesPerElement = kMinRecordBytes) {
    if constexpr (Io::Reading) {
        int count = 0;
        io.ListCount(countKey, count, minBytesPerElement);
        list.Reserve(count > 0 ? count : 0, false);
        for (int i = 0; i < count && !io.GetArchive().HasFailed(); ++i) each(io, *list.Add(T()));
    } else {
        const int count = list.Size();
        io.ListCount(countKey, count);
        for (T& element : list) each(io, element);
    }
}

// A list of records, each under itemKey as a nested object.
template <class Io, class T, int B>
void Records(Io& io, const Char* countKey, const Char* itemKey, DynamicVector<T, B>& list) {
    List(io, countKey, list, [itemKey](Io& inner, T& element) { inner.Object(itemKey, element); });
}

// A list of records each read through its versioned load with the given version; writing
// writes each element's current form.
template <class Io, class T, int B>
void VersionedRecords(Io& io, const Char* countKey, const Char* itemKey, DynamicVector<T, B>& list, int version) {
    List(io, countKey, list,
         [itemKey, version](Io& inner, T& element) { inner.VersionedObject(itemKey, element, version); });
}

// A list of names, each read into a buffer of N characters.
template <class Io, int N, int B>
void Strings(Io& io, const Char* countKey, const Char* itemKey, DynamicVector<FixedString<N>, B>& list) {
    List(
        io, countKey, list, [itemKey](Io& inner, FixedString<N>& name) { inner.String(itemKey, name); },
        kMinStringBytes);
}

}  // namespace ScenarioIo

}  // namespace Zorv
