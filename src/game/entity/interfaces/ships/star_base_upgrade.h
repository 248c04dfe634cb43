// The run-time state of one upgrade track of a starbase: the stage reached, the stages bought
// and waiting, and the progress of the first of them. Here: the fields, the saved record, the
// checksum and the stage lookups; queueing, progress and the effects on the starbase join
// with the starbase.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {

class Entity;
class IStarBaseUpgradeDef;
class StarBaseUpgradeStageDef;

class IStarBaseUpgrade : public Archivable {
public:
    static constexpr int kQueuedTimeCount = 10;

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
