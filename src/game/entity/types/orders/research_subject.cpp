/*
 * Saves, checksums and shows the state of one research subject. Transfer holds the single field
 * list that Read and Write both pass through, so the record has the same keys in the same order in
 * both directions. ComputeCheckSum adds up those same eleven fields, and a field added to one list
 * belongs in the other too.
 */
#include "game/entity/types/orders/research_subject.h"

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "game/entity/types/orders/research_subject_def.h"

namespace Zorv {

// The HUD and research parts are given pointers into def, not copies, and a null def reaches them
// as null.
ResearchSubject::ResearchSubject(const ResearchSubjectDef* def)
    : Entity(def),
      IHUD(def != nullptr ? &def->hud : nullptr),
      IPlayerOwned(this),
      IResearchSubject(this, def != nullptr ? &def->researchSubject : nullptr) {}

template <class Io>
void ResearchSubject::Transfer(Io& io) {
    io.Int(u"playerIndex", playerOwnerIndex);
    io.Int(u"creatorPlayerIndex", creatorPlayerIndex);
    io.Int(u"createrEntityId", createrEntityId);
    io.Int(u"CurrentLevel", m_CurrentLevel);
    io.Int(u"QueuedLevels", m_QueuedLevels);
    io.Float(u"prevUpgradePerc", prevUpgradePerc);
    io.Float(u"nextUpgradePerc", nextUpgradePerc);
    io.Float(u"prevUpgradePercTime", prevUpgradePercTime);
    io.Float(u"nextUpgradePercTime", nextUpgradePercTime);
    io.Int(u"artifactOwnershipCount", artifactOwnershipCount);
    io.Int(u"highestArtifactOwnershipCount", highestArtifactOwnershipCount);
}

void ResearchSubject::Read(Archive& archive) { TransferRead(*this, archive); }
void ResearchSubject::Write(Archive& archive) { TransferWrite(*this, archive); }

uint32_t ResearchSubject::ComputeCheckSum() const {
    using CheckSum::Fletcher32;
    // Floats go in through Fletcher32 and integers as unsigned values, so an index of -1 adds
    // 0xFFFFFFFF and the sum simply wraps.
    uint32_t sum = Fletcher32(prevUpgradePerc) + Fletcher32(nextUpgradePerc) + Fletcher32(prevUpgradePercTime) +
                   Fletcher32(nextUpgradePercTime);
    sum += static_cast<uint32_t>(highestArtifactOwnershipCount) + static_cast<uint32_t>(artifactOwnershipCount);
    sum += static_cast<uint32_t>(m_QueuedLevels) + static_cast<uint32_t>(m_CurrentLevel);
    sum += static_cast<uint32_t>(createrEntityId) + static_cast<uint32_t>(creatorPlayerIndex) +
           static_cast<uint32_t>(playerOwnerIndex);
    return sum;
}

void ResearchSubject::PrintCheckSum(File* file) const {
    File::WriteText(file, u"ResearchSubject:%d\n", static_cast<int>(ComputeCheckSum()));
}

Brush* ResearchSubject::GetHudIcon() const {
    const IResearchSubjectDefinition* definition = GetDefinition();
    const bool isArtifact = definition != nullptr && definition->m_ResearchField == ResearchField::Artifact;
    // The highest count is tested, not the current one: an artifact owned once and then lost
    // (highest 1, current 0) keeps its icon.
    if (isArtifact && highestArtifactOwnershipCount < 1) return nullptr;
    return IHUD::GetHudIcon();
}

}  // namespace Zorv
