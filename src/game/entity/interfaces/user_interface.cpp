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
    const float attention = 1.0f - std::min((now - attentionTime) / kHighlightFadeSeconds, 1.0f);
    if (isSelected) {
        const float selection = 1.0f - std::min((now - selectionChangeTime) / kHighlightFadeSeconds, 1.0f);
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
        if (!ui->isSelected) {
            ui->selectionChangeTime = now;
            ui->isSelected = true;
            ui->attentionTime = now;
        }
        ui->selectedThisFrame = true;
    }
    for (Entity* entity : bandBoxed) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        ui->isBandBoxed = true;
        ui->bandBoxedThisFrame = true;
    }
    for (Entity* entity : allWithUserInterface) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        if (!ui->selectedThisFrame && ui->isSelected) {
            ui->isSelected = false;
            ui->selectionChangeTime = now;
        }
        if (!ui->bandBoxedThisFrame) ui->isBandBoxed = false;
    }
    for (Entity* entity : selected) {
        if (IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr) {
            ui->selectedThisFrame = false;
        }
    }
    for (Entity* entity : bandBoxed) {
        if (IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr) {
            ui->bandBoxedThisFrame = false;
        }
    }
}

}  // namespace Zorv
