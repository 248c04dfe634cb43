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
      IWeaponOwner(this, def != nullptr ? &def->weaponOwner : nullptr) {}

PlanetModuleOrbit_WeaponDefense::~PlanetModuleOrbit_WeaponDefense() {
    // Weapons still held at destruction (a module never released into a galaxy) go with it.
    if (!m_Weapons.empty()) ClearWeapons(false);
}

float PlanetModuleOrbit_WeaponDefense::GetWeaponDamageMultiplier() const {
    const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
    Entity* ownerEntity = players != nullptr && playerOwnerIndex != -1 ? players->GetPlayer(playerOwnerIndex) : nullptr;
    const IPlayer* owner = ownerEntity != nullptr ? ownerEntity->GetIPlayerPtr() : nullptr;
    if (owner == nullptr) return 1.0f;
    const float m = owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::TacticalStructureWeaponDamageAdjustment);
    return m >= 0.0f ? 1.0f + m : 1.0f / (1.0f - m);
}

void PlanetModuleOrbit_WeaponDefense::OnReleased() {
    PlanetModuleOrbit::OnReleased();
    ClearWeapons(true);
}

void PlanetModuleOrbit_WeaponDefense::Read(Archive& archive) {
    PlanetModuleOrbit::Read(archive);
    IAttacker::ReadContents(archive);
    m_ReadWeapons.Clear();
    ArchivableEntityPtrFixedVector<IWeaponOwnerDefinition::kMaxWeapons> weapons(&m_ReadWeapons);
    archive.ReadObject(u"Weapons", weapons);
    archive.ReadBool(u"IsSetup", m_IsSetup);
}

void PlanetModuleOrbit_WeaponDefense::Write(Archive& archive) {
    PlanetModuleOrbit::Write(archive);
    IAttacker::WriteContents(archive);
    FixedVector<Entity*, IWeaponOwnerDefinition::kMaxWeapons> held;
    for (Entity* weapon : m_Weapons) {
        if (held.Size() < IWeaponOwnerDefinition::kMaxWeapons) held.Add(weapon);
    }
    const FixedVector<Entity*, IWeaponOwnerDefinition::kMaxWeapons>& source = held;
    ArchivableEntityPtrFixedVector<IWeaponOwnerDefinition::kMaxWeapons> weapons(&source);
    archive.WriteObject(u"Weapons", weapons);
    archive.WriteBool(u"IsSetup", m_IsSetup);
}

void PlanetModuleOrbit_WeaponDefense::CheckReferencesAfterLoad() {
    PlanetModuleOrbit::CheckReferencesAfterLoad();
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

uint32_t PlanetModuleOrbit_WeaponDefense::ComputeCheckSum() const {
    const size_t held = m_Weapons.empty() ? static_cast<size_t>(m_ReadWeapons.Size()) : m_Weapons.size();
    return PlanetModuleOrbit::ComputeCheckSum() + IAttacker::GetCheckSum() + static_cast<uint32_t>(held);
}

}  // namespace Zorv
