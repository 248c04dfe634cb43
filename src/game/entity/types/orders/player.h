// The player entity: one per player of a game. Its record and checksum are those of its
// player state.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/orders/player.h"

namespace Zorv {

class PlayerDef;

class Player : public Entity, public IArchive, public ICheckSum, public IPlayer {
public:
    explicit Player(const PlayerDef* def);
    ~Player() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Player, IPlayer)

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override;
    void PrintCheckSum(File* file) const override;
};

}  // namespace Zorv
