// The weapon-defense module: a planet module with an attacker that does not move and the
// weapons of its definition, whose damage follows the owner's research for tactical
// structures. Its record adds the attacker, "Weapons" and "IsSetup"; its checksum the
// attacker's and the number of weapons.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_vector.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/types/planets/planet_module.h"

namespace Zorv {

class PlanetModuleOrbit_WeaponDefenseDef;

class PlanetModuleOrbit_WeaponDefense : public PlanetModuleOrbit, public IAttacker, public IWeaponOwner {
public:
    explicit PlanetModuleOrbit_WeaponDefense(const PlanetModuleOrbit_WeaponDefenseDef* def);
    ~PlanetModuleOrbit_WeaponDefense() override;

    ZV_ENTITY_PART(Attacker, IAttacker)
    ZV_ENTITY_PART(WeaponOwner, IWeaponOwner)

    bool UsesSecondaryTargets() const override { return false; }
    // 1 without an owner player (or outside a galaxy); else the scalar form of the owner's
    // research for tactical structure weapons.
    float GetWeaponDamageMultiplier() const override;
    // The layout of the module's mesh (one layout until the change-mesh part joins).
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override { return &m_Layout; }

    // The module's release, then its weapons are released.
    void OnReleased() override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // After a saved game's references resolve: a weapon reference that names no weapon is
    // reported and its slot emptied; a target that can take no damage is dropped.
    void CheckReferencesAfterLoad() override;
    uint32_t ComputeCheckSum() const override;

private:
    IWeaponOwnerMeshDefData m_Layout;
};

}  // namespace Zorv
