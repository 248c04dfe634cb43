// The run-time state of one upgrade track of a starbase: the stage reached, the stages bought
// and waiting, and the progress of the first of them. It decides whether the next stage may
// be queued, takes the price when one is queued and refunds it when the queue is cancelled,
// advances the stage when its progress is complete and pushes the effect of a stage change
// onto the starbase (hull, shields, antimatter, trade).
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/price.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {

class Entity;
class IStarBaseUpgradeDef;
class StarBaseUpgradeStageDef;

class IStarBaseUpgrade : public Archivable {
public:
    static constexpr int kQueuedTimeCount = 10;

    // The result of the queue test; 0 allows the stage.
    struct CanQueueNextStageStatus {
        enum Enum : int {
            CanQueue = 0,
            NotEnoughCredits = 1,
            NotEnoughMetal = 2,
            NotEnoughCrystal = 3,
            NotEnoughUpgradePoints = 4,
            LastStageUpgraded = 5,
            LastStageQueued = 6,
            ResearchNeeded = 7,
            Count = 8
        };
        // "IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_" and the value's name in capitals.
        static const char16_t* GetStringID(int value);
    };

    // Stage 0, nothing queued, both progress fractions 0, both progress times the current
    // game time, no queue times.
    IStarBaseUpgrade(Entity* owner, const IStarBaseUpgradeDef* def);
    IStarBaseUpgrade(const IStarBaseUpgrade&) = delete;
    IStarBaseUpgrade& operator=(const IStarBaseUpgrade&) = delete;

    // "starBase" (a nested reference under "entityID"), "currentStage", "queuedStageCount",
    // "prevQueuedPerc", "prevQueuedTime", "nextQueuedPerc", "nextQueuedTime", then
    // "queuedTimesCount" and that many "queuedTime". A count other than ten is reported;
    // the first ten are kept and the rest read past.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;

    // The stage after the current and queued ones (queued as the context sees them), clamped
    // to the last stage; null for a track without stages.
    const StarBaseUpgradeStageDef* GetNextStageDef(UISimulationContext::Enum context) const;
    const StarBaseUpgradeStageDef* GetCurrentStageDef() const;
    int GetQueuedStageCount(UISimulationContext::Enum context) const;

    // Points, last stage reached, last stage queued, price, research; the first failing test
    // gives the result. currentStageOnly (the progress's own test) looks only at the last
    // stage reached and the research of the stage after the current one.
    CanQueueNextStageStatus::Enum GetCanQueueNextStageStatus(bool showMessage, bool currentStageOnly,
                                                             UISimulationContext::Enum context) const;
    bool CanQueueNextStage(bool showMessage, bool currentStageOnly, UISimulationContext::Enum context) const {
        return GetCanQueueNextStageStatus(showMessage, currentStageOnly, context) == CanQueueNextStageStatus::CanQueue;
    }
    // Pays the next stage's price and queues it; refused by its test it changes nothing.
    void QueueNextStage();
    bool CanCancelQueue(bool showMessage, UISimulationContext::Enum context) const;
    // Removes the last queued stage and refunds its listed price to the player (the part of
    // it built at the salvage fraction); refused by its test it changes nothing.
    void CancelQueue(int refundPlayerIndex);
    // Moves the track on by count stages (never past the last) and applies the effect on the
    // starbase; count 0 applies only the trade effect of the present stage.
    void AdvanceStages(int count);
    // One progress step of the first queued stage by the elapsed game time; a complete stage
    // advances the track. A stage without a positive time completes in one step.
    void Progress(float elapsedSeconds);
    void ResetQueueProgress();

    // The listed price of the stage after the current and queued ones, scaled by the owner's
    // cost research.
    Price GetNextStagePrice(UISimulationContext::Enum context) const;
    // The listed price of a stage; nothing for an index outside the stages.
    Price GetStagePrice(int stageIndex) const;
    // The listed prices of the stages bought, the one in progress less its completed part.
    Price GetInvestedPrice() const;
    // The value at the current stage, or at the last queued one with includeQueued.
    float GetPropertyValue(StarBaseUpgradePropertyType::Enum property, bool includeQueued) const;
    bool GetBoolPropertyValue(StarBaseUpgradeBoolPropertyType::Enum property) const;
    // The stage's time scaled by the starbase's build-time scalar and the game speed.
    float GetStageUpgradeTime(int stageIndex) const;
    // The completed fraction of the stage in progress, between the last two progress steps
    // at the present game time; 0 when nothing progresses.
    float GetCompletedFraction() const;

    bool IsLastStageUpgraded(bool showMessage) const;
    bool IsLastStageQueued(bool showMessage, UISimulationContext::Enum context) const;
    bool HasUpgradePointAvailable(bool showMessage, UISimulationContext::Enum context) const;
    int GetStageCount() const;

    Entity* owner = nullptr;
    const IStarBaseUpgradeDef* def = nullptr;
    Entity* starBase = nullptr;
    int currentStage = 0;
    int queuedStageCount = 0;
    DynamicVector<int> pendingQueueChanges;
    float prevQueuedPerc = 0.0f;
    float nextQueuedPerc = 0.0f;
    float prevQueuedTime = 0.0f;
    float nextQueuedTime = 0.0f;
    FixedArray<float, kQueuedTimeCount> queuedTime;
};

}  // namespace Zorv
