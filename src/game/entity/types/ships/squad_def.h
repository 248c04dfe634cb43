// The definition of a squad type: the fighters it is made of and how it is shown.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/hud_definition.h"

namespace Zorv {

// Holds its six sections by value, so they live exactly as long as the definition does.
class SquadDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Reading and writing both go through this one template, so the two directions visit the
    // sections in the same order. Moving or adding a line here changes both at once, and with them
    // what is expected of existing data.
    template <class Io>
    void Transfer(Io& io) {
        attacker.Transfer(io);
        TransferInPlace(io, hud);
        squad.Transfer(io);
        unitSound.Transfer(io);
        render.Transfer(io);
        abilities.Transfer(io);
    }

    IAttackerDefinition attacker;
    IHUDDefinition hud;
    ISquadDefinition squad;
    IUnitSoundDefinition unitSound;
    IRenderDefinition render;
    IAbilityContainerDef abilities;
};

}  // namespace Zorv
