/*
 * Gives an orbit module its attacker and weapons: on mesh, release, save and load events the base
 * module does its share first, then the weapon side follows. Weapon points come from a layout list
 * in the definition, picked by mesh index through one lookup, so attaching to a mesh and asking
 * for the current layout agree. Read must mirror Write step for step, since the parts follow each
 * other in the record.
 */
#include "game/entity/types/planets/planet_module_weapon_defense.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

PlanetModuleOrbit_WeaponDefense::PlanetModuleOrbit_WeaponDefense(const PlanetModuleOrbit_WeaponDefenseDef* def)
    : PlanetModuleOrbit(def),
      IAttacker(this, def != nullptr ? &def->attacker : nullptr, def != nullptr ? &def->weaponOwner : nullptr, false),
      IWeaponOwner(this, def != nullptr ? &def->weaponOwner : nullptr),
      m_pWeaponDefenseDef(def) {}

PlanetModuleOrbit_WeaponDefense::~PlanetModuleOrbit_WeaponDefense() {
    // Done in the body because the weapon part is destroyed right after it; until then virtual
    // calls still reach this class.
    ReleaseWeaponsAtDestruction();
}

float PlanetModuleOrbit_WeaponDefense::GetWeaponDamageMultiplier() const {
    return GetOwnerResearchScalar(ResearchFloatModifierType::TacticalStructureWeaponDamageAdjustment);
}

IWeaponOwnerMeshDefData* PlanetModuleOrbit_WeaponDefense::GetWeaponOwnerMeshDefData() {
    return LayoutOfEntry(GetCurrentIndex());
}

IWeaponOwnerMeshDefData* PlanetModuleOrbit_WeaponDefense::LayoutOfEntry(int index) const {
    // The bounds come from the mesh names while the layouts are indexed, so weaponMeshLayouts
    // needs an entry for each mesh name. With 3 names, 0 to 2 give a layout and -1 or 3 give null.
    const int count = m_pWeaponDefenseDef != nullptr ? static_cast<int>(m_pWeaponDefenseDef->changeMesh.meshNameInfos.size()) : 0;
    if (index < 0 || index >= count) return nullptr;
    auto* def = const_cast<PlanetModuleOrbit_WeaponDefenseDef*>(m_pWeaponDefenseDef);
    return &def->weaponMeshLayouts[static_cast<size_t>(index)];
}

void PlanetModuleOrbit_WeaponDefense::OnMeshIndexApplied(int index) {
    PlanetModuleOrbit::OnMeshIndexApplied(index);
    AttachWeaponsToMesh(LayoutOfEntry(index));
}

void PlanetModuleOrbit_WeaponDefense::OnMeshReleasing() {
    PlanetModuleOrbit::OnMeshReleasing();
    if (GetLayout() != nullptr) ReleaseWeaponSetup();
}

void PlanetModuleOrbit_WeaponDefense::OnReleased() {
    PlanetModuleOrbit::OnReleased();
    ClearWeapons(true);
}

void PlanetModuleOrbit_WeaponDefense::Read(Archive& archive) {
    PlanetModuleOrbit::Read(archive);
    IAttacker::ReadContents(archive);
    ReadWeaponsRecord(archive);
}

void PlanetModuleOrbit_WeaponDefense::Write(Archive& archive) {
    PlanetModuleOrbit::Write(archive);
    IAttacker::WriteContents(archive);
    WriteWeaponsRecord(archive);
}

void PlanetModuleOrbit_WeaponDefense::CheckReferencesAfterLoad() {
    PlanetModuleOrbit::CheckReferencesAfterLoad();
    DropSavedNonWeapons();
    IAttacker::CheckTargetsAfterLoad();
}

uint32_t PlanetModuleOrbit_WeaponDefense::ComputeCheckSum() const {
    return PlanetModuleOrbit::ComputeCheckSum() + IAttacker::GetCheckSum() + static_cast<uint32_t>(m_Weapons.size());
}

}  // namespace Zorv
