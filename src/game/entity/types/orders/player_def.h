// The definition of the Player entity type: one race definition, read and written unchanged.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player_definition.h"

namespace Zorv {

class PlayerDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    IPlayerDef player;
};

}  // namespace Zorv
