// The definition of a starbase type: weapons, squads, upgrades, up to twelve mesh levels, a
// trade port, construction, rotation and the motion parts for hyperspace moves.
#pragma once

#include <array>

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/planets/auto_rotate_definition.h"
#include "game/entity/interfaces/planets/build_over_time_definition.h"
#include "game/entity/interfaces/planets/cargo_port_definitions.h"
#include "game/entity/interfaces/change_mesh_definition.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/combat/shield_definition.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

class StarBaseDef : public EntityDef {
public:
    StarBaseDef();
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        abilities.Transfer(io);
        attacker.Transfer(io);
        damage.Transfer(io);
        TransferInPlace(io, hud);
        userInterface.Transfer(io);
        weaponOwner.Transfer(io);
        shield.Transfer(io);
        squadOwner.Transfer(io);
        starBase.Transfer(io);
        changeMesh.Transfer(io);
        unitSound.Transfer(io);
        io.SingleLine(u"ExplosionName", explosionName);
        formationMember.Transfer(io);
        render.Transfer(io);
        tradePort.Transfer(io);
        buildOverTime.Transfer(io);
        autoRotate.Transfer(io);
        shipPhysics.Transfer(io);
        // Files of version 194 on carry the hyperspace part; older ones carry its two sounds
        // after the rigid body instead. Writing always gives the current form.
        TransferVersionedHyperspace(io, hyperspace);
        rigidBody.Transfer(io);
        TransferOldHyperspaceSounds(io, hyperspace);
    }

    IAbilityContainerDef abilities;
    IAttackerDefinition attacker;
    IDamageDefinition damage;
    IHUDDefinition hud;
    IUserInterfaceDef userInterface;
    IWeaponOwnerDefinition weaponOwner;
    IShieldDefinition shield;
    ISquadOwnerDefinition squadOwner;
    IStarBaseDef starBase;
    IChangeMeshDef<25> changeMesh;
    IUnitSoundDefinition unitSound;
    ExplosionEffectDefGroupRef explosionName;
    IFormationMemberDefinition formationMember;
    IRenderDefinition render;
    ITradePortDefinition tradePort;
    IBuildOverTimeDefinition buildOverTime;
    IAutoRotateDef autoRotate;
    IShipPhysicsDefinition shipPhysics;
    IHyperspaceDefinition hyperspace;
    IRigidBodyDefinition rigidBody;
    // Not stored: what the starbases of this definition find on the mesh of a level, once for
    // all of them: the buff attach points, the build-effect points and the weapon points of
    // each mesh level.
    IBuffContainerDef buffAttachPoints;
    IBuildEffectHolderDef buildEffects;
    std::array<IWeaponOwnerMeshDefData, IChangeMeshDef<25>::kMaxMeshNameInfos> weaponMeshLayouts;
};

}  // namespace Zorv
