#include "game/entity/interfaces/motion/hyperspace.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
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

namespace {
const Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}
}  // namespace

bool IHyperspace::GetJumpArrivalPosition(GalaxyPosition& out, const Entity* mover, const Entity* target, bool display) {
    if (mover == nullptr || target == nullptr) return false;
    const Entity* targetBody = OrbitBodyOf(target);
    if (targetBody == OrbitBodyOf(mover)) return false;
    if (mover->GetIHyperspacePtr() == nullptr) return false;
    const IMove* move = mover->GetIMovePtr();
    const IMove::MoveSegment* jump = move != nullptr ? move->GetHyperspaceMoveSegment() : nullptr;
    if (jump == nullptr || jump->hyperspaceTarget == nullptr || jump->hyperspaceTarget != targetBody) return false;
    out = jump->GetDestination(display);
    return true;
}

}  // namespace Zorv
