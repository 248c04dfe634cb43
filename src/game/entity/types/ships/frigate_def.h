// The definition of a frigate type, with its four weapon levels.
#pragma once

#include <array>

#include "engine/archive/archive_io.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/interfaces/change_mesh_definition.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/orders/envoy_definition.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/combat/shield_definition.h"
#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/render/effect/exhaust_particle_effect.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

class FrigateDef : public EntityDef {
public:
    static constexpr int kNumLevels = 4;

    FrigateDef();
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    // The weapons a frigate of a level (0..3) fires with.
    const IWeaponOwnerDefinition& GetWeaponOwnerDefinition(int level) const;

    IAttackerDefinition attacker;
    IFleetMemberDefinition fleetMember;
    IBombPlanetDefinition bombing;
    IFrigateDefinition frigate;
    IDamageDefinition damage;
    IHUDDefinition hud;
    IUserInterfaceDef userInterface;
    // One weapon section per frigate level: copies of the stored one, scaled by the two
    // multiplier tables when the definition has weapon levels.
    IWeaponOwnerDefinition weaponOwners[kNumLevels];
    bool hasWeaponLevels = false;
    BuffLevelFloatTable weaponDamageMult;
    BuffLevelFloatTable weaponCooldownMult;
    IRigidBodyDefinition rigidBody;
    IShieldDefinition shield;
    IShipPhysicsDefinition shipPhysics;
    IHyperspaceDefinition hyperspace;
    ISquadOwnerDefinition squadOwner;
    int maxNumCommandPoints = 0;
    IUnitSoundDefinition unitSound;
    IChangeMeshDef<10> changeMesh;
    ParticleSimulationDefinitionRef exhaustParticleSystemName;
    ExplosionEffectDefGroupRef explosionName;
    SoundID engineSoundID;
    IAbilityContainerDef abilities;
    float maxAntiMatter = -1.0f;
    float antiMatterRestoreRate = -1.0f;
    ICargoShipDef cargoShip;
    IFormationMemberDefinition formationMember;
    IRenderDefinition render;
    IEnvoyDef envoy;
    // Not stored: what the frigates of this definition find on their meshes (once, shared by
    // all of them): the buff attach points, and the weapon points of each mesh entry.
    IBuffContainerDef buffAttachPoints;
    std::array<IWeaponOwnerMeshDefData, IChangeMeshDef<10>::kMaxMeshNameInfos> weaponMeshLayouts;
    // Not stored: the exhaust points of each mesh entry, shared in the same way.
    std::array<ExhaustParticleEffectMeshDefData, IChangeMeshDef<10>::kMaxMeshNameInfos> exhaustMeshData;
    // Not stored: the bomb points of each mesh entry, shared in the same way.
    std::array<IBombPlanetMeshDefData, IChangeMeshDef<10>::kMaxMeshNameInfos> bombMeshData;

private:
    // The weapon section exactly as the file holds it. The levels are derived from it and it
    // is what is written back, so a conversion never writes scaled values, even for a file
    // whose level-0 multipliers are not 1.
    IWeaponOwnerDefinition storedWeaponOwner;

    void BuildWeaponLevels();
};

template <class Io>
void FrigateDef::Transfer(Io& io) {
    attacker.Transfer(io);
    fleetMember.Transfer(io);
    bombing.Transfer(io);
    frigate.Transfer(io);
    damage.Transfer(io);
    TransferInPlace(io, hud);
    userInterface.Transfer(io);
    storedWeaponOwner.Transfer(io);
    io.Bool(u"hasWeaponLevels", hasWeaponLevels);
    if (hasWeaponLevels) {
        io.Object(u"weaponDamageMult", weaponDamageMult);
        io.Object(u"weaponCooldownMult", weaponCooldownMult);
    }
    if constexpr (Io::Reading) BuildWeaponLevels();
    rigidBody.Transfer(io);
    shield.Transfer(io);
    shipPhysics.Transfer(io);
    TransferVersionedHyperspace(io, hyperspace);
    squadOwner.Transfer(io);
    io.Int(u"maxNumCommandPoints", maxNumCommandPoints);
    unitSound.Transfer(io);
    changeMesh.Transfer(io);
    io.SingleLine(u"ExhaustParticleSystemName", exhaustParticleSystemName);
    io.SingleLine(u"ExplosionName", explosionName);
    TransferOldHyperspaceSounds(io, hyperspace);
    io.SingleLine(u"EngineSoundID", engineSoundID);
    abilities.Transfer(io);
    io.Float(u"MaxAntiMatter", maxAntiMatter);
    io.Float(u"AntiMatterRestoreRate", antiMatterRestoreRate);
    cargoShip.Transfer(io);
    formationMember.Transfer(io);
    render.Transfer(io);
    envoy.Transfer(io);
}

}  // namespace Zorv
