/*
 * Turns names into stable list positions and back through two global registries that are searched
 * linearly and only appended to.
 */
#include "game/player/name_registries.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {
// Constant-initialised, so they exist before any global is constructed and any file is read.
constinit NameRegistry g_RaceNames;
constinit NameRegistry g_Factions;
}  // namespace

int NameRegistry::Find(const Char* name) const {
    if (name == nullptr || name[0] == 0) return -1;
    for (int i = 0; i < m_Names.Size(); ++i) {
        if (StringLibrary::Compare(m_Names[i].CStr(), name) == 0) return i;
    }
    return -1;
}

int NameRegistry::Register(const Char* name) {
    if (name == nullptr || name[0] == 0) return -1;
    // Searching first keeps every name unique: with two entries, a new name gets position 2, and
    // registering it again gives 2 once more.
    const int index = Find(name);
    if (index != -1) return index;
    m_Names.Add(FixedString<256>(name));
    return m_Names.Size() - 1;
}

const Char* NameRegistry::Get(int index) const {
    ZV_ASSERT_MSG(index > -1 && index < m_Names.Size(), u"factionNameIndex > -1 && factionNameIndex < factions.Size()");
    // The range is tested again so that a bad index never reaches the array when execution
    // continues past the assertion.
    if (index < 0 || index >= m_Names.Size()) return u"";
    return m_Names[index].CStr();
}

NameRegistry& GetRaceNameRegistry() { return g_RaceNames; }
NameRegistry& GetFactionNameRegistry() { return g_Factions; }

}  // namespace Zorv
