/*
 * Turns the stored selection times into a highlight strength and answers whether an entity counts
 * as living.
 */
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
        // Deselection stamps this time too, so it is read only while selected; otherwise letting
        // go of an entity would light it up again. A change 1.5 seconds ago gives 0.5.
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

}  // namespace Zorv
