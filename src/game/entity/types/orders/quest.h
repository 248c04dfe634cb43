// The quest entity: a task one player offers another, with its saved record and checksum.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/release.h"

namespace Zorv {

class QuestDef;

class Quest : public Entity, public IArchive, public ICheckSum, public IQuest, public IRelease {
public:
    explicit Quest(const QuestDef* def);
    ~Quest() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Quest, IQuest)
    ZV_ENTITY_PART(Release, IRelease)

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override;
    void PrintCheckSum(File* file) const override;
    // A quest's release from its galaxy does nothing of its own.
    void OnReleased() override {}

    template <class Io>
    void Transfer(Io& io);
};

}  // namespace Zorv
