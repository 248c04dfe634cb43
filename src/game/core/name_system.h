// The names of generated stars and planets: the string identifiers containing "IDS_STARNAME_"
// or "IDS_PLANETNAME_", collected once at start-up and handed to the galaxy generator as a
// copy shuffled with the synchronised stream, so every machine names its galaxy alike.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/string/string_system.h"

namespace Zorv {

class RandomStream;

class NameSystem {
public:
    static constexpr int kMaxNames = 512;
    enum Kind : int { StarNames = 0, PlanetNames = 1, KindCount };
    // Positions in the string system's table.
    using NameStringIndices = FixedVector<int, kMaxNames>;

    // Appends the position of every entry whose identifier contains the text (case-sensitive;
    // the empty text matches all), in table order, while the list has room; later matches are
    // dropped without a report.
    static void CollectNameStringIndices(NameStringIndices& list, const Char* text,
                                         const StringSystem::StringTable& strings);
    static void CollectNameStringIndices(NameStringIndices& list, const Char* text);

    // Collects the star names (kind 0) and the planet names (kind 1) from the string system.
    void StartUp();
    void StartUp(const StringSystem::StringTable& strings);
    // Collects the names of one kind; another kind is reported ("false") and collects nothing.
    void Collect(int kind, const StringSystem::StringTable& strings);
    // Empties both lists.
    void Clear();

    // A copy of the list of a kind, each position j swapped with one drawn from the stream
    // (one draw per entry; an empty list draws nothing). Another kind is reported and gives an
    // empty list.
    void GetShuffledNames(NameStringIndices& out, RandomStream& random, int kind) const;
    const NameStringIndices& GetNames(int kind) const;

private:
    FixedArray<NameStringIndices, KindCount> m_Names;
};

}  // namespace Zorv
