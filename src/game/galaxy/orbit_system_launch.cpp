// Launching a group of newly made ships towards an orbit body: they are lined up in formation
// at a point away from the body and jump to it.
#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

void OrbitSystem::LaunchShipsInFormation(const std::vector<Entity*>& ships, Entity* target, const Vector3& offset) {
    if (ships.empty() || target == nullptr) return;
    const ISpatial* targetSpatial = target->GetISpatialPtr();
    if (targetSpatial == nullptr) return;

    // Two or more ships form up under the formation's leader; a single ship leaves any
    // formation it was in. Only ships with a formation-member part can be members; the
    // others stand at the launch point.
    Galaxy::EntityList list;
    Galaxy::EntityList members;
    for (Entity* ship : ships) {
        if (ship == nullptr) continue;
        list.PushBack(ship);
        if (ship->GetIFormationMemberPtr() != nullptr) members.PushBack(ship);
    }
    if (list.IsEmpty()) return;
    Entity* formation = members.IsEmpty() ? nullptr : IFormation::ReformFormation(members);
    const IFormation* formationPart = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
    Entity* leader = formationPart != nullptr && formationPart->GetLeader() != nullptr ? formationPart->GetLeader()
                                                                                     : *list.Begin();

    Vector3 away = offset;
    if (!(std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z) > 0.01f) && g_Core != nullptr) {
        g_Core->GetRandomStream(0).GetRandomDirection(away);
        away.y = 0.0f;
        away.Normalize();
    }

    // The leader stands at the point and faces the target, upright as the target is.
    const GalaxyPosition start(targetSpatial->basis.Pos, away);
    Matrix33 facing;
    facing.SetOrientation(start.GetVectorTo(targetSpatial->basis.Pos), targetSpatial->basis.Rot.GetRow(1));
    if (ISpatial* leaderSpatial = leader->GetISpatialPtr()) {
        leaderSpatial->basis.Rot = facing;
        leaderSpatial->basis.SetPosition(start);
    }
    for (Entity* ship : list) {
        if (ship == leader) continue;
        ISpatial* spatial = ship->GetISpatialPtr();
        const IFormationMember* member = ship->GetIFormationMemberPtr();
        if (spatial == nullptr) continue;
        spatial->basis.Rot = facing;
        spatial->basis.Rot.Orthonormalize();
        const GalaxyPosition place = member != nullptr && member->GetFormation() != nullptr ? member->GetFormationPosition()
                                                                                            : start;
        const bool finite = place.IsFinite();
        ZV_ASSERT_MSG(finite, u"pos.IsFinite()");
        if (finite) spatial->basis.SetPosition(place);
    }

    // Every ship jumps to the target from where it stands.
    for (Entity* ship : list) {
        IOrder* orders = ship->GetIOrderPtr();
        IMove* move = ship->GetIMovePtr();
        if (orders == nullptr || move == nullptr) continue;
        IOrder::OrderSegment segment;
        segment.m_owner = ship;
        segment.m_order = OrderType::FORCEHYPERSPACE;
        segment.m_target = target;
        segment.m_reachTolerance = move->GetArrivalDistance(target);
        orders->PushNewOrder(segment, true, 1);
    }
}

}  // namespace Zorv
