// Whether a weapon owner is fighting: recent fire and the firing arcs of its weapons.
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner.h"

namespace Zorv {

// Compares each bank's last shot with its own weapon's current cooldown, so a slow weapon counts
// as recent for longer than a quick one.
bool IWeaponOwner::HasFiredRecently() const {
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    for (const Entity* entity : m_Weapons) {
        const IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        const float window = weapon->GetCooldownTime();
        for (const IWeapon::BankInfo& bank : weapon->banks) {
            // A negative time never counts as a shot. With a cooldown of 2 seconds, a shot at 10
            // still counts at 12 but no longer at 12.5.
            if (bank.lastFireTime >= 0.0f && now - bank.lastFireTime <= window) return true;
        }
    }
    return false;
}

bool IWeaponOwner::IsTargetInFiringArc(const Entity* target) const {
    if (target == nullptr) return false;
    for (const Entity* entity : m_Weapons) {
        const IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        for (int bank = 0; bank < IWeaponDefinition::kNumBanks; ++bank) {
            // The point count is asked first, so a bank without points never counts, even when the
            // target lies in its arc.
            if (weapon->GetPointCount(bank) > 0 && weapon->IsInBankArc(bank, target)) return true;
        }
    }
    return false;
}

}  // namespace Zorv
