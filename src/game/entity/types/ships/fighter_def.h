// The definition of a fighter type: one small craft of a squad.
#pragma once

#include "game/render/effect/exhaust_particle_effect.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

// Holds the values shared by the fighters of one type. A fighter keeps a pointer to its definition
// and hands the addresses of these members to its parts, so the definition must outlive every
// fighter built from it.
class FighterDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // One list of keys for whatever Io is passed in, so a new stored field is named once, here.
    // The members after render are left out on purpose: they are worked out from the mesh, not
    // loaded.
    template <class Io>
    void Transfer(Io& io) {
        attacker.Transfer(io);
        damage.Transfer(io);
        TransferInPlace(io, hud);
        userInterface.Transfer(io);
        fighter.Transfer(io);
        rigidBody.Transfer(io);
        shipPhysics.Transfer(io);
        weaponOwner.Transfer(io);
        io.String(u"meshName", meshName);
        io.SingleLine(u"exhaustParticleSystemName", exhaustParticleSystemName);
        io.SingleLine(u"ExplosionName", explosionName);
        io.String(u"exhaustTrailTextureName", exhaustTrailTextureName);
        io.Float(u"exhaustTrailWidth", exhaustTrailWidth);
        io.SingleLine(u"engineSoundID", engineSoundID);
        io.Float(u"maxHullPoints", maxHullPoints);
        io.Float(u"hullPointRestoreRate", hullPointRestoreRate);
        io.Float(u"armorPoints", armorPoints);
        io.Float(u"maxMitigation", maxMitigation);
        io.Float(u"experiencePointsForDestroying", experiencePointsForDestroying);
        render.Transfer(io);
    }

    IAttackerDefinition attacker;
    IDamageDefinition damage;
    IHUDDefinition hud;
    IUserInterfaceDef userInterface;  // 5.0
    IFighterDefinition fighter;
    IRigidBodyDefinition rigidBody;
    IShipPhysicsDefinition shipPhysics;
    IWeaponOwnerDefinition weaponOwner;
    // With an empty name the fighter takes no mesh, and IsMeshShown then returns false for every
    // camera.
    FixedString<256> meshName;
    ParticleSimulationDefinitionRef exhaustParticleSystemName;
    // When the group is empty, the fighter passes null to its explosion's setup.
    ExplosionEffectDefGroupRef explosionName;
    FixedString<256> exhaustTrailTextureName;
    // Only a width above 0 sets up a trail, so a definition that leaves the default draws none.
    float exhaustTrailWidth = 0.0f;
    // An empty sound name leaves the fighter silent: no sound data is looked up and
    // GetCurrentSound returns null.
    SoundID engineSoundID;
    // The fighter's GetBase... methods return this and the next three values unchanged.
    float maxHullPoints = 0.0f;
    float hullPointRestoreRate = 0.0f;
    float armorPoints = 0.0f;
    float maxMitigation = 0.0f;
    // Applies to real fighters only; an illusion reports 0 instead.
    float experiencePointsForDestroying = 0.0f;
    IRenderDefinition render;
    // Not stored: the buff attach points and the weapon points that the fighters of this
    // definition find on their mesh (once, shared by all of them).
    IBuffContainerDef buffAttachPoints;
    IWeaponOwnerMeshDefData weaponMeshData;
    // Not stored: the exhaust points of the mesh, shared by the fighters of the definition.
    ExhaustParticleEffectMeshDefData exhaustMeshData;
};

}  // namespace Zorv
