// The scenario trigger entity: its trigger content, saved in its record; the galaxy's trigger
// system folds GetCheckSum of every trigger into the synchronisation checksum.
#pragma once

#include <cstdint>

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/orders/trigger.h"

namespace Zorv {

class TriggerDef;

class Trigger : public Entity, public ITrigger, public IArchive {
public:
    explicit Trigger(const TriggerDef* def);
    ~Trigger() override = default;

    ZV_ENTITY_PART(Trigger, ITrigger)
    ZV_ENTITY_PART(Archive, IArchive)

    void Read(Archive& archive) override { ReadContents(archive); }
    void Write(Archive& archive) override { WriteContents(archive); }

    // Event type + entityID + extraInt + the characters of the event's definition name, and
    // per action its type, the characters of stringParam, intParam and floatParam's bits.
    static uint32_t GetCheckSum(const Trigger* trigger);
    // The same sum of any trigger part (the galaxy's trigger system holds trigger parts).
    static uint32_t GetCheckSum(const ITrigger& trigger);
};

}  // namespace Zorv
