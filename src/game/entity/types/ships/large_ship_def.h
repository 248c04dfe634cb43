// The definition layout shared by capital ships, titans and cosmetic ships: the same sections
// in the same order, with the ship's own section (capital ship or titan), the size of its
// changeable-mesh section, and whether it bombs planets and carries squads as the differences.
#pragma once

#include <array>
#include <type_traits>

#include "engine/archive/archive_io.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/change_mesh_definition.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/combat/shield_definition.h"
#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/render/effect/exhaust_particle_effect.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/ships/experience_level_float_table.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

struct NoDefinitionSection {
    template <class Io>
    void Transfer(Io&) {}
};

template <class ShipSection, int MeshFlairCount, bool HasBombing, bool HasSquads>
class LargeShipDef : public EntityDef {
public:
    using BombingSection = std::conditional_t<HasBombing, IBombPlanetDefinition, NoDefinitionSection>;
    using SquadOwnerSection = std::conditional_t<HasSquads, ISquadOwnerDefinition, NoDefinitionSection>;

    LargeShipDef() : userInterface(1.25f) {}

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }

    // Files of archive version 193 and older have no hyperspace section and keep the two
    // hyperspace sounds as keys of the ship; the written file is always the current form.
    template <class Io>
    void Transfer(Io& io) {
        abilities.Transfer(io);
        attacker.Transfer(io);
        fleetMember.Transfer(io);
        bombing.Transfer(io);
        shipSection.Transfer(io);
        damage.Transfer(io);
        TransferInPlace(io, hud);
        userInterface.Transfer(io);
        weaponOwner.Transfer(io);
        rigidBody.Transfer(io);
        shield.Transfer(io);
        shipPhysics.Transfer(io);
        TransferVersionedHyperspace(io, hyperspace);
        squadOwner.Transfer(io);
        unitSound.Transfer(io);
        changeMesh.Transfer(io);
        io.SingleLine(u"ExhaustParticleSystemName", exhaustParticleSystemName);
        io.SingleLine(u"ExplosionName", explosionName);
        io.Object(u"CommandPoints", commandPoints);
        io.Object(u"weaponCooldownDecreasePerc", weaponCooldownDecreasePerc);
        io.Object(u"weaponDamageIncreasePerc", weaponDamageIncreasePerc);
        TransferOldHyperspaceSounds(io, hyperspace);
        io.SingleLine(u"EngineSoundID", engineSoundID);
        formationMember.Transfer(io);
        render.Transfer(io);
    }

    IAbilityContainerDef abilities;
    IAttackerDefinition attacker;
    IFleetMemberDefinition fleetMember;
    [[no_unique_address]] BombingSection bombing;
    ShipSection shipSection;
    IDamageDefinition damage;
    IHUDDefinition hud;
    IUserInterfaceDef userInterface;
    IWeaponOwnerDefinition weaponOwner;
    IRigidBodyDefinition rigidBody;
    IShieldDefinition shield;
    IShipPhysicsDefinition shipPhysics;
    IHyperspaceDefinition hyperspace;
    [[no_unique_address]] SquadOwnerSection squadOwner;
    IUnitSoundDefinition unitSound;
    IChangeMeshDef<MeshFlairCount> changeMesh;
    ParticleSimulationDefinitionRef exhaustParticleSystemName;
    ExplosionEffectDefGroupRef explosionName;
    ExperienceLevelFloatTable commandPoints;
    ExperienceLevelFloatTable weaponCooldownDecreasePerc;
    ExperienceLevelFloatTable weaponDamageIncreasePerc;
    SoundID engineSoundID;
    IFormationMemberDefinition formationMember;
    IRenderDefinition render;
    // Not stored: the buff attach points that the ships of this definition find on their mesh
    // (once, shared by all of them).
    IBuffContainerDef buffAttachPoints;
    // Not stored: the weapon points of each mesh entry, laid out once for every ship of the
    // definition.
    std::array<IWeaponOwnerMeshDefData, IChangeMeshDef<MeshFlairCount>::kMaxMeshNameInfos> weaponMeshLayouts;
    // Not stored: the exhaust points of each mesh entry, shared in the same way.
    std::array<ExhaustParticleEffectMeshDefData, IChangeMeshDef<MeshFlairCount>::kMaxMeshNameInfos> exhaustMeshData;
    // Not stored: the bomb points of each mesh entry, shared in the same way.
    std::array<IBombPlanetMeshDefData, IChangeMeshDef<MeshFlairCount>::kMaxMeshNameInfos> bombMeshData;
};

}  // namespace Zorv
