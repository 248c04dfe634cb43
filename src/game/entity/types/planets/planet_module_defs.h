// The definitions of the six kinds of planet module: the parts common to every module, then
// the parts of each kind behind them.
#pragma once

#include <array>

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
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
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/combat/shield_definition.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

class PlanetModuleOrbitDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The user-interface part comes before the abilities, and the rotation part right after
    // the planet-module part.
    template <class Io>
    void Transfer(Io& io) {
        userInterface.Transfer(io);
        abilities.Transfer(io);
        io.Float(u"MaxAntiMatter", maxAntiMatter);
        io.Float(u"AntiMatterRestoreRate", antiMatterRestoreRate);
        damage.Transfer(io);
        TransferInPlace(io, hud);
        planetModule.Transfer(io);
        autoRotate.Transfer(io);
        shield.Transfer(io);
        unitSound.Transfer(io);
        changeMesh.Transfer(io);
        io.SingleLine(u"ExplosionName", explosionName);
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        io.SingleLine(u"picture", picture);
        render.Transfer(io);
        formationMember.Transfer(io);
        buildOverTime.Transfer(io);
    }

    IAbilityContainerDef abilities;
    IUserInterfaceDef userInterface;
    float maxAntiMatter = -1.0f;
    float antiMatterRestoreRate = -1.0f;
    IDamageDefinition damage;
    IHUDDefinition hud;
    IPlanetModuleDefinition planetModule;
    IShieldDefinition shield;
    IUnitSoundDefinition unitSound;
    IChangeMeshDef<10> changeMesh;
    // Found on the first loaded mesh, never read from the file: the buff attach points shared
    // by every module of the definition.
    IBuffContainerDef buffAttachPoints;
    ExplosionEffectDefGroupRef explosionName;
    BrushRef mainViewIcon;
    BrushRef picture;
    IRenderDefinition render;
    IFormationMemberDefinition formationMember;
    IBuildOverTimeDefinition buildOverTime;
    IAutoRotateDef autoRotate;
};

class PlanetModuleOrbit_HangarDefenseDef : public PlanetModuleOrbitDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        squadOwner.Transfer(io);
        weaponOwner.Transfer(io);
        io.Int(u"baseCommandPoints", baseCommandPoints);
        attacker.Transfer(io);
    }

    ISquadOwnerDefinition squadOwner;
    IWeaponOwnerDefinition weaponOwner;
    int baseCommandPoints = 0;
    IAttackerDefinition attacker;    // The weapon points of each mesh entry, laid out by the first module that shows the
    // entry's mesh; never read from or written to the file.
    std::array<IWeaponOwnerMeshDefData, IChangeMeshDef<10>::kMaxMeshNameInfos> weaponMeshLayouts;
};

// Its build effects come from the module's mesh, never from the file.
class PlanetModuleOrbit_ShipFactoryDef : public PlanetModuleOrbitDef {
public:
    // The build points found on the first factory's mesh; not saved.
    IBuildEffectHolderDef buildEffects;
};

class PlanetModuleOrbit_StandardDef : public PlanetModuleOrbitDef {};

class PlanetModuleOrbit_TradePortDef : public PlanetModuleOrbitDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        tradePort.Transfer(io);
        io.Float(u"baseTradeIncomeRate", baseTradeIncomeRate);
    }

    ITradePortDefinition tradePort;
    float baseTradeIncomeRate = 0.0f;  // every file gives it
};

class PlanetModuleOrbit_RefineryDef : public PlanetModuleOrbitDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        refinery.Transfer(io);
    }

    IRefineryDef refinery;
};

class PlanetModuleOrbit_WeaponDefenseDef : public PlanetModuleOrbitDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        attacker.Transfer(io);
        weaponOwner.Transfer(io);
    }

    IAttackerDefinition attacker;
    IWeaponOwnerDefinition weaponOwner;    // The weapon points of each mesh entry, laid out by the first module that shows the
    // entry's mesh; never read from or written to the file.
    std::array<IWeaponOwnerMeshDefData, IChangeMeshDef<10>::kMaxMeshNameInfos> weaponMeshLayouts;
};

}  // namespace Zorv
