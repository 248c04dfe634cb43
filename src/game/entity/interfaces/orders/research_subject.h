// The run-time state of one research subject of one player: its level, the levels bought
// and waiting, the progress of the level in research and, for artifacts, how many of the
// artifact the owner holds. Here: the state; research progress and its effects join with the
// player's research.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {

class Entity;
class IResearchSubjectDefinition;

class IResearchSubject {
public:
    IResearchSubject(Entity* thisEntity, const IResearchSubjectDefinition* definition)
        : m_pThisEntity(thisEntity), m_pDefinition(definition) {}
    virtual ~IResearchSubject() = default;
    IResearchSubject(const IResearchSubject&) = delete;
    IResearchSubject& operator=(const IResearchSubject&) = delete;

    const IResearchSubjectDefinition* GetDefinition() const { return m_pDefinition; }
    int GetQueuedLevels(UISimulationContext::Enum context) const {
        return GetValueWithQueuedInts(m_PendingQueuedLevels, m_QueuedLevels, context);
    }

    Entity* m_pThisEntity = nullptr;
    const IResearchSubjectDefinition* m_pDefinition = nullptr;
    int m_CurrentLevel = 0;
    int m_QueuedLevels = 0;
    // The changes of m_QueuedLevels that commands have sent and not yet carried out.
    DynamicVector<int> m_PendingQueuedLevels;
    float prevUpgradePerc = 0.0f;
    float nextUpgradePerc = 0.0f;
    float prevUpgradePercTime = 0.0f;
    float nextUpgradePercTime = 0.0f;
    int artifactOwnershipCount = 0;
    int highestArtifactOwnershipCount = 0;
    float m_CachedValue = -1.0f;
};

}  // namespace Zorv
