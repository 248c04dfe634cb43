// The definition of a planet bonus: the levels and modifier amounts, then its HUD icons.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/hud_definition.h"

namespace Zorv {

class PlanetBonusDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        planetBonus.Transfer(io);
        TransferInPlace(io, hud);
    }

    IPlanetBonusDefinition planetBonus;
    IHUDDefinition hud;
};

}  // namespace Zorv
