/*
 * Scans the string table for identifiers that carry a star or planet prefix and keeps their table
 * positions, one list per kind. StartUp fills the lists, GetNames reads them in place and
 * GetShuffledNames works on a copy, so the stored order stays as collected. The positions index
 * the table that was scanned; another table needs another StartUp.
 */
#include "game/core/name_system.h"

#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace {
bool ValidKind(int kind) { return kind >= 0 && kind < NameSystem::KindCount; }
}  // namespace

void NameSystem::CollectNameStringIndices(NameStringIndices& list, const Char* text,
                                          const StringSystem::StringTable& strings) {
    if (text == nullptr) text = u"";
    for (int i = 0; i < strings.Size() && !list.IsFull(); ++i) {
        if (StringLibrary::Find(strings[i].ID.CStr(), text) != nullptr) list.Add(i);
    }
}

void NameSystem::CollectNameStringIndices(NameStringIndices& list, const Char* text) {
    if (g_StringSystem == nullptr) return;
    CollectNameStringIndices(list, text, g_StringSystem->GetTable());
}

void NameSystem::Collect(int kind, const StringSystem::StringTable& strings) {
    switch (kind) {
        case StarNames: CollectNameStringIndices(m_Names[kind], u"IDS_STARNAME_", strings); break;
        case PlanetNames: CollectNameStringIndices(m_Names[kind], u"IDS_PLANETNAME_", strings); break;
        default: ZV_ASSERT_MSG(false, u"false"); break;
    }
}

void NameSystem::StartUp(const StringSystem::StringTable& strings) {
    for (int kind = 0; kind < KindCount; ++kind) {
        // Collect only appends, so without this a second StartUp would leave every name in the
        // list twice.
        m_Names[kind].Clear();
        Collect(kind, strings);
    }
}

void NameSystem::StartUp() {
    if (g_StringSystem == nullptr) return;
    StartUp(g_StringSystem->GetTable());
}

void NameSystem::Clear() {
    for (int kind = 0; kind < KindCount; ++kind) m_Names[kind].Clear();
}

const NameSystem::NameStringIndices& NameSystem::GetNames(int kind) const {
    static const NameStringIndices kNone;
    ZV_ASSERT_MSG(ValidKind(kind), u"i < MAX_SIZE");
    // The range is tested again so that a bad kind does not index m_Names when execution goes on
    // after the assertion.
    return ValidKind(kind) ? m_Names[kind] : kNone;
}

void NameSystem::GetShuffledNames(NameStringIndices& out, RandomStream& random, int kind) const {
    out = GetNames(kind);
    const int n = out.Size();
    for (int j = 0; j < n; ++j) {
        // With n = 4 a draw of 0.6 gives position 2; a product that reaches 4 is held at 3 by the
        // next line. Each j draws from the whole range, so a changed range or loop order gives
        // another permutation from the same stream state.
        int r = static_cast<int>(random.GetRandomFloat() * static_cast<float>(n));
        if (r > n - 1) r = n - 1;
        const int swap = out[j];
        out[j] = out[r];
        out[r] = swap;
    }
}

}  // namespace Zorv
