/*
 * Ties two module kinds to the mesh they currently show. When a mesh entry is applied, the shared
 * module goes first and the kind then sets up its build effects, or its hangar points and weapons;
 * when the mesh is about to go, these are let go again. The weapon layouts live in the definition
 * and are shared by its modules, while squads and weapons belong to each module and follow the
 * shared rows in its record.
 */
#include "game/entity/types/planets/planet_module_factories.h"

#include <cmath>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/ships/hangar_points.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/research/research_enums.h"

namespace Zorv {

// The const is cast away because the build points found on a mesh are stored in the shared
// definition, so that object must not itself be declared const.
PlanetModuleOrbit_ShipFactory::PlanetModuleOrbit_ShipFactory(const PlanetModuleOrbit_ShipFactoryDef* def)
    : PlanetModuleOrbit(def),
      IBuildEffectHolder(this, def != nullptr ? &const_cast<PlanetModuleOrbit_ShipFactoryDef*>(def)->buildEffects : nullptr) {}

void PlanetModuleOrbit_ShipFactory::OnMeshIndexApplied(int index) {
    PlanetModuleOrbit::OnMeshIndexApplied(index);
    IBuildEffectHolder::SetupEffects();
}

void PlanetModuleOrbit_ShipFactory::OnMeshReleasing() {
    // Undoes the set-up in reverse order, so the effects are emptied before the shared module
    // starts letting go of the mesh.
    IBuildEffectHolder::EmptyEffects();
    PlanetModuleOrbit::OnMeshReleasing();
}

void PlanetModuleOrbit_ShipFactory::PrintCheckSum(File* file) const {
    PlanetModuleOrbit::PrintCheckSum(file);
    File::WriteText(file, u"IBuildEffectHolder:%d\n", 0);
}

PlanetModuleOrbit_HangarDefense::PlanetModuleOrbit_HangarDefense(const PlanetModuleOrbit_HangarDefenseDef* def)
    : PlanetModuleOrbit(def),
      ISquadOwner(this, def != nullptr ? &def->squadOwner : nullptr),
      IWeaponOwner(this, def != nullptr ? &def->weaponOwner : nullptr),
      IAttacker(this, def != nullptr ? &def->attacker : nullptr, def != nullptr ? &def->weaponOwner : nullptr, false),
      m_pHangarDef(def) {}

PlanetModuleOrbit_HangarDefense::~PlanetModuleOrbit_HangarDefense() {
    // Virtual calls made by the base destructor no longer reach this class's OnMeshReleasing, so
    // its weapons and hangar points have to be let go here.
    ReleaseWeaponsAtDestruction();
    // The module's own clean-up runs after this; the hangar points of the mesh go first.
    if (ISquadOwner::GetMeshData() != nullptr) ISquadOwner::ReleaseMeshData();
    DropHangarPointRecord(IMesh::GetMesh());
}

bool PlanetModuleOrbit_HangarDefense::CanBuildSquads() const {
    return !IsDead && IsConstructionFinished() && !IsConstructionDisabled() && !IsModuleFunctionalityDisabled();
}

int PlanetModuleOrbit_HangarDefense::GetMaxNumSquads() const {
    const int base = m_pHangarDef != nullptr ? m_pHangarDef->baseCommandPoints : 0;
    // Rounding down means a bonus counts in whole squads: a base of 3 with a sum of 1.9 gives 4,
    // and with a sum of -0.5 gives 2.
    return base + Math::FloatToInt(std::floor(GetFloatModifierSum(BuffEntityModifierType::BonusMaxSquads)));
}

float PlanetModuleOrbit_HangarDefense::GetFightersPerSquadAdjustment() const {
    const IPlayer* owner = PlanetIncome::PlayerOfIndex(this, playerOwnerIndex);
    const float hangar =
        owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::HangarFightersPerSquadAdjustment) : 0.0f;
    const float carrier =
        owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::CarrierFightersPerSquadAdjustment) : 0.0f;
    // Both research terms are 0 without an owner player, but buffs still count. The sum stays
    // fractional: 1 from hangar research, 0.5 from buffs and 2 from carrier research give 3.5.
    return hangar + GetFloatModifierSum(BuffEntityModifierType::FightersPerSquadron) + carrier;
}

float PlanetModuleOrbit_HangarDefense::GetWeaponDamageMultiplier() const {
    return GetOwnerResearchScalar(ResearchFloatModifierType::TacticalStructureWeaponDamageAdjustment);
}

IWeaponOwnerMeshDefData* PlanetModuleOrbit_HangarDefense::GetWeaponOwnerMeshDefData() { return LayoutOfEntry(GetCurrentIndex()); }

IWeaponOwnerMeshDefData* PlanetModuleOrbit_HangarDefense::LayoutOfEntry(int index) const {
    const int count = m_pHangarDef != nullptr ? static_cast<int>(m_pHangarDef->changeMesh.meshNameInfos.size()) : 0;
    // With three mesh entries, indices 0 to 2 have a layout, while -1 and 3 give null; without a
    // definition the count is 0 and no index passes. The limit is the number of entries in use,
    // not the array's full size.
    if (index < 0 || index >= count) return nullptr;
    auto* def = const_cast<PlanetModuleOrbit_HangarDefenseDef*>(m_pHangarDef);
    return &def->weaponMeshLayouts[static_cast<size_t>(index)];
}

void PlanetModuleOrbit_HangarDefense::OnMeshIndexApplied(int index) {
    PlanetModuleOrbit::OnMeshIndexApplied(index);
    // Points already held are kept. If an earlier set-up did not take, the data is still null and
    // the next applied mesh tries again.
    if (ISquadOwner::GetMeshData() == nullptr) ISquadOwner::SetupMeshData(GetHangarPointRecord(IMesh::GetMesh()));
    AttachWeaponsToMesh(LayoutOfEntry(index));
}

void PlanetModuleOrbit_HangarDefense::OnMeshReleasing() {
    PlanetModuleOrbit::OnMeshReleasing();
    if (ISquadOwner::GetMeshData() != nullptr) ISquadOwner::ReleaseMeshData();
    // Also the record a set-up made but did not take (a mesh not loaded yet).
    DropHangarPointRecord(IMesh::GetMesh());
    // Weapons are unbound only when a layout was attached, since an entry outside the list
    // attaches none.
    if (GetLayout() != nullptr) ReleaseWeaponSetup();
}

void PlanetModuleOrbit_HangarDefense::OnReleased() {
    PlanetModuleOrbit::OnReleased();
    ClearWeapons(true);
}

void PlanetModuleOrbit_HangarDefense::Read(Archive& archive) {
    PlanetModuleOrbit::Read(archive);
    // Squads come before weapons here and in Write; changing the order in one place alone would
    // misread saved games.
    ISquadOwner::ReadContents(archive);
    ReadWeaponsRecord(archive);
}

void PlanetModuleOrbit_HangarDefense::Write(Archive& archive) {
    PlanetModuleOrbit::Write(archive);
    ISquadOwner::WriteContents(archive);
    WriteWeaponsRecord(archive);
}

void PlanetModuleOrbit_HangarDefense::CheckReferencesAfterLoad() {
    PlanetModuleOrbit::CheckReferencesAfterLoad();
    ISquadOwner::CheckReferencesAfterLoad();
    DropSavedNonWeapons();
}

uint32_t PlanetModuleOrbit_HangarDefense::ComputeCheckSum() const {
    // Weapons add just their number, so two modules with different weapons but equal counts get
    // the same term from them.
    return PlanetModuleOrbit::ComputeCheckSum() + ISquadOwner::GetCheckSum() + static_cast<uint32_t>(m_Weapons.size());
}

}  // namespace Zorv
