// The render data files of "GameInfo" (asteroids, dust clouds …): ordinary archives without
// a version key, found by name through the data-file search. A loader keeps its previous data
// when its file is not found or does not open.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

// The full path of the named file in the data folders' "GameInfo"; false when none holds it.
bool FindRenderDataFile(StringLibrary::Buffer path, const Char* fileName);
// Reads record from the named file; false, the record untouched, when it is not found or does
// not open.
bool LoadRenderDataFile(Archivable& record, const Char* fileName);

// A mesh or texture name of a render data file must name a file of the data folders and
// nothing outside them: not empty, no folder separators, drive marks, control characters or
// "..".
bool IsBareRenderFileName(const Char* name);
// The same, reporting a name that is not empty and not bare (what names the file in the
// report).
bool CheckRenderFileName(const Char* name, const Char* what);

// The first entry whose name equals name exactly; null for none.
template <class T, int B>
const T* FindNamedEntry(const DynamicVector<T, B>& list, const Char* name) {
    for (const T* entry = list.ConstBegin(); entry != list.ConstEnd(); ++entry) {
        if (entry->name == name) return entry;
    }
    return nullptr;
}

}  // namespace Zorv
