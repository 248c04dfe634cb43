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
    // The layout of the current mesh entry's weapon points; none before an entry is chosen.
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override;
    // The layout of an entry's weapon points; none outside the list.
    IWeaponOwnerMeshDefData* LayoutOfEntry(int index) const;
    // A new mesh: the module's own set-up, then the weapons go to the new mesh's points; before
    // the mesh goes, the module's clean-up, then the weapons let go of its layout.
    void OnMeshIndexApplied(int index) override;
    void OnMeshReleasing() override;

    // The module's release, then its weapons are released.
    void OnReleased() override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // After a saved game's references resolve: a weapon reference that names no weapon is
    // reported and its slot emptied; a target that can take no damage is dropped.
    void CheckReferencesAfterLoad() override;
    uint32_t ComputeCheckSum() const override;

private:
    const PlanetModuleOrbit_WeaponDefenseDef* m_pWeaponDefenseDef;
};

}  // namespace Zorv
