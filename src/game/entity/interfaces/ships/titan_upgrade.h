// The run-time state of one upgrade track of a titan: the stage reached. Here: the fields,
// the saved record, the checksum and the stage lookups; buying stages joins with the titan.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"

namespace Zorv {

class Entity;
class ITitanUpgradeDef;
class TitanUpgradeStageDef;

class ITitanUpgrade : public Archivable {
public:
    ITitanUpgrade(Entity* owner, const ITitanUpgradeDef* def) : owner(owner), def(def) {}
    ITitanUpgrade(const ITitanUpgrade&) = delete;
    ITitanUpgrade& operator=(const ITitanUpgrade&) = delete;

    // "titan" (a nested reference under "entityID"), then "currentStage".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The current stage plus the titan's entity identifier (nothing without a titan).
    uint32_t GetCheckSum() const;

    // The stage at min(current stage + 1, last stage); null for a track without stages.
    const TitanUpgradeStageDef* GetNextStageDef() const;
    const TitanUpgradeStageDef* GetCurrentStageDef() const;

    Entity* owner = nullptr;
    const ITitanUpgradeDef* def = nullptr;
    Entity* titan = nullptr;
    int currentStage = 0;
};

}  // namespace Zorv
