#include "game/entity/interfaces/user_interface.h"

#include <algorithm>

#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"

namespace Zorv {

namespace {

constexpr float kHighlightFadeSeconds = 3.0f;

}  // namespace

float IUserInterface::GetHighlightFade(float now) const {
    const float attention = 1.0f - std::min((now - m_SelectedTime) / kHighlightFadeSeconds, 1.0f);
    if (m_IsSelected) {
        const float selection = 1.0f - std::min((now - m_SelectionChangeTime) / kHighlightFadeSeconds, 1.0f);
        return std::max(attention, selection);
    }
    return std::max(attention, 0.0f);
}

float IUserInterface::GetHighlightFade() const {
    return GetHighlightFade(g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f);
}

bool IUserInterface::IsLiving(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage == nullptr || !damage->IsDead;
}

void IUserInterface::RefreshSelectionFlags(const Galaxy::EntityList& selected, const Galaxy::EntityList& bandBoxed,
                                           const Galaxy::EntityList& allWithUserInterface, float now) {
    for (Entity* entity : selected) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        if (!ui->m_IsSelected) {
            ui->m_SelectionChangeTime = now;
            ui->m_IsSelected = true;
            ui->m_SelectedTime = now;
        }
        ui->m_IsSelectedThisUpdate = true;
    }
    for (Entity* entity : bandBoxed) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        ui->m_IsBandBoxed = true;
        ui->m_IsBandBoxedThisUpdate = true;
    }
    for (Entity* entity : allWithUserInterface) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        if (!ui->m_IsSelectedThisUpdate && ui->m_IsSelected) {
            ui->m_IsSelected = false;
            ui->m_SelectionChangeTime = now;
        }
        if (!ui->m_IsBandBoxedThisUpdate) ui->m_IsBandBoxed = false;
    }
    for (Entity* entity : selected) {
        if (IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr) {
            ui->m_IsSelectedThisUpdate = false;
        }
    }
    for (Entity* entity : bandBoxed) {
        if (IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr) {
            ui->m_IsBandBoxedThisUpdate = false;
        }
    }
}

}  // namespace Zorv
