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
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/research/research_enums.h"

namespace Zorv {

PlanetModuleOrbit_ShipFactory::PlanetModuleOrbit_ShipFactory(const PlanetModuleOrbit_ShipFactoryDef* def)
    : PlanetModuleOrbit(def),
      IBuildEffectHolder(this, def != nullptr ? &const_cast<PlanetModuleOrbit_ShipFactoryDef*>(def)->buildEffects : nullptr) {}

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
    if (!m_Weapons.empty()) ClearWeapons(false);
}

bool PlanetModuleOrbit_HangarDefense::CanBuildSquads() const {
    return !IsDead && IsConstructionFinished() && !IsConstructionDisabled() && !IsModuleFunctionalityDisabled();
}

int PlanetModuleOrbit_HangarDefense::GetMaxNumSquads() const {
    const int base = m_pHangarDef != nullptr ? m_pHangarDef->baseCommandPoints : 0;
    return base + Math::FloatToInt(std::floor(GetFloatModifierSum(BuffEntityModifierType::BonusMaxSquads)));
}

float PlanetModuleOrbit_HangarDefense::GetFightersPerSquadAdjustment() const {
    const IPlayer* owner = PlanetIncome::PlayerOfIndex(this, playerOwnerIndex);
    const float hangar =
        owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::HangarFightersPerSquadAdjustment) : 0.0f;
    const float carrier =
        owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::CarrierFightersPerSquadAdjustment) : 0.0f;
    return hangar + GetFloatModifierSum(BuffEntityModifierType::FightersPerSquadron) + carrier;
}

float PlanetModuleOrbit_HangarDefense::GetWeaponDamageMultiplier() const {
    const IPlayer* owner = PlanetIncome::PlayerOfIndex(this, playerOwnerIndex);
    if (owner == nullptr) return 1.0f;
    return PlanetIncome::SignedScalar(
        owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::TacticalStructureWeaponDamageAdjustment));
}

void PlanetModuleOrbit_HangarDefense::OnReleased() {
    PlanetModuleOrbit::OnReleased();
    ClearWeapons(true);
}

void PlanetModuleOrbit_HangarDefense::Read(Archive& archive) {
    PlanetModuleOrbit::Read(archive);
    ISquadOwner::ReadContents(archive);
    m_ReadWeapons.Clear();
    ArchivableEntityPtrFixedVector<IWeaponOwnerDefinition::kMaxWeapons> weapons(&m_ReadWeapons);
    archive.ReadObject(u"Weapons", weapons);
    archive.ReadBool(u"IsSetup", m_IsSetup);
}

void PlanetModuleOrbit_HangarDefense::Write(Archive& archive) {
    PlanetModuleOrbit::Write(archive);
    ISquadOwner::WriteContents(archive);
    FixedVector<Entity*, IWeaponOwnerDefinition::kMaxWeapons> held;
    for (Entity* weapon : m_Weapons) {
        if (held.Size() < IWeaponOwnerDefinition::kMaxWeapons) held.Add(weapon);
    }
    const FixedVector<Entity*, IWeaponOwnerDefinition::kMaxWeapons>& source = held;
    ArchivableEntityPtrFixedVector<IWeaponOwnerDefinition::kMaxWeapons> weapons(&source);
    archive.WriteObject(u"Weapons", weapons);
    archive.WriteBool(u"IsSetup", m_IsSetup);
}

void PlanetModuleOrbit_HangarDefense::CheckReferencesAfterLoad() {
    PlanetModuleOrbit::CheckReferencesAfterLoad();
    ISquadOwner::CheckReferencesAfterLoad();
    if (m_ReadWeapons.Size() == 0) return;
    m_Weapons.clear();
    for (int i = 0; i < m_ReadWeapons.Size(); ++i) {
        Entity* weapon = m_ReadWeapons[i];
        if (weapon == nullptr || weapon->GetIWeaponPtr() == nullptr) {
            ZV_ASSERT_MSG(false, u"weapon->GetIWeaponPtr() != NULL");
            continue;
        }
        m_Weapons.push_back(weapon);
    }
    m_ReadWeapons.Clear();
}

uint32_t PlanetModuleOrbit_HangarDefense::ComputeCheckSum() const {
    const size_t held = m_Weapons.empty() ? static_cast<size_t>(m_ReadWeapons.Size()) : m_Weapons.size();
    return PlanetModuleOrbit::ComputeCheckSum() + ISquadOwner::GetCheckSum() + static_cast<uint32_t>(held);
}

}  // namespace Zorv
