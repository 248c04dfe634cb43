// The ability entity: one ability of one owner, made from an ability definition when the
// owner's ability container fills its slots; listed, saved and checksummed like every entity.
#pragma once

#include <cstdint>

#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/hud.h"

namespace Zorv {

class AbilityDef;

class Ability : public Entity, public IArchive, public IAbility, public ICheckSum, public IHUD {
public:
    explicit Ability(const AbilityDef* def);
    ~Ability() override = default;

    ZV_ENTITY_PART(Ability, IAbility)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(HUD, IHUD)

    // "owner" and "target" (each nested, its "entityID"), "level", "isAutoCastEnabled",
    // "cooldownRecoveryPerc", "lastCooldownRecoveryTick", "offset". The queues are not saved.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // Owner and target identifiers (0 for none), the offset's and the cooldown's float
    // words, the auto-cast flag, the level and the last recovery tick, wrapping.
    uint32_t ComputeCheckSum() const override;
    void PrintCheckSum(File*) const override {}
};

}  // namespace Zorv
