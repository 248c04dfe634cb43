// The run-time state of one research subject of one player: its level, the levels bought
// and waiting, the progress of the level in research and, for artifacts, how many of the
// artifact the owner holds; whether another level may be queued, its time and price, and
// the start, cancellation, advance and completion of levels with their one-time effects.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "game/entity/support/price.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {

class Entity;
class IPlayer;
class IResearchSubjectDefinition;
class ResearchFloatModifierTable;

class IResearchSubject {
public:
    IResearchSubject(Entity* thisEntity, const IResearchSubjectDefinition* definition)
        : m_pThisEntity(thisEntity), m_pDefinition(definition) {}
    virtual ~IResearchSubject() = default;
    IResearchSubject(const IResearchSubject&) = delete;
    IResearchSubject& operator=(const IResearchSubject&) = delete;

    struct UpgradeStatus {
        enum Enum : int {
            CAN_BE_UPGRADED = 0,
            AtMaxLevel,
            MaxLevelQueued,
            NeedMoreLabModules,
            PrerequisitesNotMet,
            CannotAfford,
            NoArtifact
        };
    };

    const IResearchSubjectDefinition* GetDefinition() const { return m_pDefinition; }
    int GetQueuedLevels(UISimulationContext::Enum context) const {
        return GetValueWithQueuedInts(m_PendingQueuedLevels, m_QueuedLevels, context);
    }
    // The owner's player part (through the entity's owner part); null without an owner.
    IPlayer* GetOwnerPlayer() const;

    // Artifacts: all levels while one is held; others the current level, 0 when the lab
    // rule applies and the subject needs labs of a tier not reached.
    int GetEffectiveLevel(bool applyLabRule) const;
    bool IsTierReached(bool useFutureTier) const;
    bool IsInactiveForMissingLabs() const;
    bool IsUpgrading(UISimulationContext::Enum context) const { return GetQueuedLevels(context) > 0; }
    bool IsMaxLevelQueued(UISimulationContext::Enum context) const;
    bool IsAtMaxLevel() const;
    bool IsUndiscoveredArtifact() const;
    // The first failed test decides: no artifact, at maximum, all queued, prerequisites,
    // labs, payment. With postMessage the local player is told why.
    UpgradeStatus::Enum GetUpgradeStatus(bool postMessage, bool inProgress, UISimulationContext::Enum context) const;

    float GetUpgradeTime(int level) const;
    // Base cost plus the level's increase, scaled by the owner's research cost adjustment; a
    // subject without an owner is priced unscaled.
    Price GetLevelPrice(int level) const;
    Price GetNextLevelPrice(UISimulationContext::Enum context) const;
    Price GetLastQueuedLevelPrice(UISimulationContext::Enum context) const;
    // The progress shown, trailing the simulation by one advance and moving smoothly.
    float GetUpgradePerc() const;
    bool HasBoolModifier(int type) const;
    bool HasFloatModifier(int type) const;
    float GetMaxFloatModifierValue(const ResearchFloatModifierTable& table) const;

    // Pays for and queues the next level (completing it at once without addToQueue).
    void StartUpgrade(bool addToQueue);
    // Removes the last queued level and refunds it.
    void CancelUpgrade();
    // Advances the level in research; true when it completed.
    bool AdvanceUpgrade(float elapsedSeconds);
    void CompleteLevel();
    void ChangeQueuedLevels(bool add);
    void ChangeArtifactOwnershipCount(bool add);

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
    // The real time in seconds at which a refused level last named this subject as a missing
    // prerequisite; -1 when never. For the research screen only: neither saved nor checked.
    float requiredAsPrerequisiteTime = -1.0f;
    bool IsRequiredAsPrerequisiteForUI() const { return requiredAsPrerequisiteTime >= 0.0f; }
};

}  // namespace Zorv
