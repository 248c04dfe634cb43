#include "game/entity/interfaces/motion/hyperspace.h"

#include "game/entity/entity.h"

namespace Zorv {

int IHyperspace::GetState(const Entity* entity) {
    const IHyperspace* part = entity != nullptr ? entity->GetIHyperspacePtr() : nullptr;
    return part != nullptr ? part->m_state : HyperspaceState::None;
}

bool IHyperspace::IsInLockedHyperspaceState(const Entity* entity) {
    const IHyperspace* part = entity != nullptr ? entity->GetIHyperspacePtr() : nullptr;
    return part != nullptr && part->m_state != HyperspaceState::None;
}

bool IHyperspace::HasNotDeparted(const Entity* entity) {
    const int state = GetState(entity);
    return state == HyperspaceState::None || state == HyperspaceState::Charging;
}

}  // namespace Zorv
