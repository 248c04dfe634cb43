// The definition of a planet type: its planet part, shield, orbit body, render and abilities.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/combat/shield_definition.h"
#include "game/entity/interfaces/flair_effects_def.h"

namespace Zorv {

class PlanetDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        planet.Transfer(io);
        shield.Transfer(io);
        orbitBody.Transfer(io);
        render.Transfer(io);
        abilities.Transfer(io);
    }

    IPlanetDefinition planet;
    IShieldDefinition shield;
    IOrbitBodyDefinition orbitBody;
    IRenderDefinition render;
    IAbilityContainerDef abilities;
    // The flair points of the type's mesh, found by the first planet that sets its flairs up
    // and emptied when the last one lets go; never read from or written to a file.
    FlairEffectsDef<10> flairSetup;
};

}  // namespace Zorv
