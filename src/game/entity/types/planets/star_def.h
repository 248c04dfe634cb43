// The definition of a star type: its star part, abilities, icons, orbit body, mesh and render.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/flair_effects_def.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/planets/star_definition.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/hud_definition.h"

namespace Zorv {

class StarDef : public EntityDef {
public:
    StarDef();
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        star.Transfer(io);
        abilities.Transfer(io);
        TransferInPlace(io, hud);
        userInterface.Transfer(io);
        orbitBody.Transfer(io);
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        io.SingleLine(u"picture", picture);
        io.String(u"MeshName", meshName);
        io.Float(u"MaxMeshVisibilityDistanceToCamera", maxMeshVisibilityDistanceToCamera);
        render.Transfer(io);
    }

    IStarDefinition star;
    IAbilityContainerDef abilities;
    IHUDDefinition hud;
    IUserInterfaceDef userInterface;
    IOrbitBodyDefinition orbitBody;
    BrushRef mainViewIcon;
    BrushRef picture;
    FixedString<256> meshName;
    float maxMeshVisibilityDistanceToCamera = -1.0f;
    IRenderDefinition render;
    // The flair points of the type's mesh, found by the first star that loads it; a run-time
    // cache, never read or written.
    mutable FlairEffectsDef<1> flairEffectsDef;
    // The buff attach points of the type's mesh, found by the first star that loads it; a
    // run-time cache like the flair points.
    mutable IBuffContainerDef buffAttachPoints;
};

}  // namespace Zorv
