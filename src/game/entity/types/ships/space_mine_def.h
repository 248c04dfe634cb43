// The definition of a space mine type.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/flair_effects_def.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

class SpaceMineDef : public EntityDef {
public:
    SpaceMineDef();
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        abilities.Transfer(io);
        damage.Transfer(io);
        TransferInPlace(io, hud);
        io.SingleLine(u"picture", picture);
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        userInterface.Transfer(io);
        io.String(u"MeshName", meshName);
        spaceMine.Transfer(io);
        io.SingleLine(u"ExplosionName", explosionName);
        render.Transfer(io);
        rigidBody.Transfer(io);
        shipPhysics.Transfer(io);
        unitSound.Transfer(io);
        io.Float(u"maxHullPoints", maxHullPoints);
        io.Float(u"hullPointRestoreRate", hullPointRestoreRate);
        io.Float(u"maxShieldPoints", maxShieldPoints);
        io.Float(u"shieldPointRestoreRate", shieldPointRestoreRate);
        io.Float(u"maxShieldMitigation", maxShieldMitigation);
        io.Float(u"armorPoints", armorPoints);
        io.Float(u"experiencePointsForDestroying", experiencePointsForDestroying);
        io.Float(u"baseMaxAntiMatter", baseMaxAntiMatter);
        io.Float(u"baseAntiMatterRestoreRate", baseAntiMatterRestoreRate);
    }

    IAbilityContainerDef abilities;
    IDamageDefinition damage;
    IHUDDefinition hud;
    BrushRef picture;
    BrushRef mainViewIcon;
    IUserInterfaceDef userInterface;
    FixedString<256> meshName;
    ISpaceMineDef spaceMine;
    ExplosionEffectDefGroupRef explosionName;
    IRenderDefinition render;
    IRigidBodyDefinition rigidBody;
    IShipPhysicsDefinition shipPhysics;
    IUnitSoundDefinition unitSound;
    // The mine's flat values; every file gives them.
    float maxHullPoints = 0.0f;
    float hullPointRestoreRate = 0.0f;
    float maxShieldPoints = 0.0f;
    float shieldPointRestoreRate = 0.0f;
    float maxShieldMitigation = 0.0f;
    float armorPoints = 0.0f;
    float experiencePointsForDestroying = 0.0f;
    float baseMaxAntiMatter = 0.0f;
    float baseAntiMatterRestoreRate = 0.0f;
    // Not stored: the buff attach points that the mines of this definition find on their mesh.
    IBuffContainerDef buffAttachPoints;
    // The flair points of the mine's mesh, found by the first mine that loads it; a run-time
    // cache shared by the type's mines, neither read nor written.
    mutable FlairEffectsDef<1> flairEffectsDef;
};

}  // namespace Zorv
