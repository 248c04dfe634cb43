// The race and faction name registries: definitions name races and factions by string
// identifier, the simulation by their position in these lists. The definition readers fill
// them as files are read (also on the converter's entity road), so they exist before any
// definition is read; nothing removes an entry, and a position never changes.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class NameRegistry {
public:
    constexpr NameRegistry() = default;

    // The position of the first entry equal to the name (ordinal, case-sensitive); -1 for the
    // empty name or when none matches.
    int Find(const Char* name) const;
    // Find, and when the name is missing and not empty, append it and give the new position.
    int Register(const Char* name);
    // The entry at the index; the empty text, with an assertion report, outside the registry.
    const Char* Get(int index) const;
    int Size() const { return m_Names.Size(); }

private:
    DynamicVector<FixedString<256>> m_Names;
};

// The player system's `raceNames` and `factions`.
NameRegistry& GetRaceNameRegistry();
NameRegistry& GetFactionNameRegistry();

}  // namespace Zorv
