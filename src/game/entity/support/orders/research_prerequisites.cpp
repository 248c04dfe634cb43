/*
 * Reads, writes, searches and checksums research requirements. In memory the required faction is a
 * registry index, while the archive holds its name; Transfer converts between the two around one
 * field sequence shared by reading and writing.
 */
#include "game/entity/support/orders/research_prerequisites.h"

#include "engine/archive/checksum.h"
#include "engine/datastructures/container_archive.h"
#include "game/player/name_registries.h"

namespace Zorv {

// Adds as unsigned so that overflow wraps instead of being undefined; the default Level of -1
// lowers the sum by 1.
int ResearchPrerequisite::GetCheckSum() const {
    return static_cast<int>(static_cast<uint32_t>(Level) + CheckSum::FromString(Subject.GetName()));
}

template <class Io>
void ResearchPrerequisites::Transfer(Io& io) {
    // An entry holds at least its name's 4-byte length and its 4-byte level.
    io.FixedList(u"NumResearchPrerequisites", entries, kMaxEntries, ElementEntry(u"ResearchPrerequisite"), 8);
    FixedString<256> factionName;
    if constexpr (Io::Writing) {
        NameRegistry& factions = GetFactionNameRegistry();
        // An index outside the registry, such as the default -1, leaves the name as constructed.
        if (requiredFactionIndex >= 0 && requiredFactionIndex < factions.Size()) {
            factionName = factions.Get(requiredFactionIndex);
        }
    }
    io.String(u"RequiredFactionNameID", factionName);
    if constexpr (Io::Reading) requiredFactionIndex = GetFactionNameRegistry().Register(factionName.CStr());
    io.Int(u"RequiredCompletedResearchSubjects", RequiredCompletedResearchSubjects);
}

// The template's body is visible only in this file, so callers elsewhere link against these two
// instantiations.
template void ResearchPrerequisites::Transfer(ArchiveReader&);
template void ResearchPrerequisites::Transfer(ArchiveWriter&);

bool ResearchPrerequisites::ContainsSubject(const EntityDefName& subject) const {
    for (const ResearchPrerequisite& entry : entries) {
        if (entry.Subject == subject) return true;
    }
    return false;
}

// A plain sum, so the order of the entries doesn't change it; RequiredCompletedResearchSubjects
// takes no part.
int ResearchPrerequisites::GetCheckSum() const {
    uint32_t sum = static_cast<uint32_t>(requiredFactionIndex);
    for (const ResearchPrerequisite& entry : entries) sum += static_cast<uint32_t>(entry.GetCheckSum());
    return static_cast<int>(sum);
}

}  // namespace Zorv
