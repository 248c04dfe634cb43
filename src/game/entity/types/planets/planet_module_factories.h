// The module kinds that make units: the ship factory, which builds its planet's ships with
// the build effects of its mesh, and the hangar defense, which keeps squads of fighters and
// fires its own weapons. The hangar's record adds the squad owner, "Weapons" and "IsSetup";
// its checksum the squad owner's and the number of weapons. The factory's checksum line adds
// "IBuildEffectHolder:0".
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_vector.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/types/planets/planet_module.h"

namespace Zorv {

class PlanetModuleOrbit_ShipFactoryDef;
class PlanetModuleOrbit_HangarDefenseDef;

class PlanetModuleOrbit_ShipFactory : public PlanetModuleOrbit, public IBuildEffectHolder, public IShipBuilderFactory {
public:
    explicit PlanetModuleOrbit_ShipFactory(const PlanetModuleOrbit_ShipFactoryDef* def);

    ZV_ENTITY_PART(BuildEffectHolder, IBuildEffectHolder)
    ZV_ENTITY_PART(ShipBuilderFactory, IShipBuilderFactory)

    float GetBuildTimeMultiplier() const override { return 1.0f; }
    bool RequiresBuilderOwner() const override { return true; }

    // The build-effect points come with the module's mesh and go before it.
    void OnMeshIndexApplied(int index) override;
    void OnMeshReleasing() override;

    // The module's line, then "IBuildEffectHolder:0".
    void PrintCheckSum(File* file) const override;
};

class PlanetModuleOrbit_HangarDefense : public PlanetModuleOrbit,
                                        public ISquadOwner,
                                        public IWeaponOwner,
                                        public IAttacker {
public:
    explicit PlanetModuleOrbit_HangarDefense(const PlanetModuleOrbit_HangarDefenseDef* def);
    ~PlanetModuleOrbit_HangarDefense() override;

    ZV_ENTITY_PART(SquadOwner, ISquadOwner)
    ZV_ENTITY_PART(WeaponOwner, IWeaponOwner)
    ZV_ENTITY_PART(Attacker, IAttacker)

    // Squads: always an owner; launching and building while alive, finished and neither
    // construction nor module functionality disabled by buffs; "baseCommandPoints" plus the
    // whole part of the buffs' BonusMaxSquads; the owner's hangar and carrier research and
    // the buffs' fighters per squadron.
    bool CanHaveSquads() const override { return true; }
    bool CanBuildSquads() const override;
    int GetMaxNumSquads() const override;
    float GetFighterBuildRateScalar() const override { return 1.0f; }
    float GetFightersPerSquadAdjustment() const override;

    bool UsesSecondaryTargets() const override { return true; }
    // 1 without an owner player; else the scalar of the owner's tactical structure research.
    float GetWeaponDamageMultiplier() const override;
    // The layout of the current mesh entry's weapon points; none before an entry is chosen.
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override;
    // The layout of an entry's weapon points; none outside the list.
    IWeaponOwnerMeshDefData* LayoutOfEntry(int index) const;
    // A new mesh: the module's own set-up, the squads' hangar points of the new mesh, then the
    // weapons on its weapon points; before the mesh goes, the module's clean-up, the hangar
    // points, then the weapons' layout.
    void OnMeshIndexApplied(int index) override;
    void OnMeshReleasing() override;

    void OnReleased() override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    void CheckReferencesAfterLoad() override;
    uint32_t ComputeCheckSum() const override;

private:
    const PlanetModuleOrbit_HangarDefenseDef* m_pHangarDef;
};

}  // namespace Zorv
