#include "game/entity/interfaces/motion/hyperspace.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/ship_physics.h"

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

bool IHyperspace::CanEntityHyperspace(const Entity* entity) {
    if (entity == nullptr || entity->GetIHyperspacePtr() == nullptr) return false;
    if (entity->GetISquadPtr() != nullptr) return false;
    return IShipPhysics::CanEntityMove(entity);
}

}  // namespace Zorv
