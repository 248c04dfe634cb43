// The buff entity: one running buff on one owner, made from a buff definition by the owner's
// buff container; saved and checksummed through its running part.
#pragma once

#include <cstdint>

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/check_sum.h"

namespace Zorv {

class BuffDef;

class Buff : public Entity, public IArchive, public IBuff, public ICheckSum {
public:
    explicit Buff(const BuffDef* def);
    ~Buff() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Buff, IBuff)
    ZV_ENTITY_PART(CheckSum, ICheckSum)

    void Read(Archive& archive) override { ReadContents(archive); }
    void Write(Archive& archive) override { WriteContents(archive); }
    uint32_t ComputeCheckSum() const override { return GetCheckSum(); }
    void PrintCheckSum(File*) const override {}
};

}  // namespace Zorv
