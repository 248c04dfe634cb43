#include "game/debug/game_debug.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/entity/interfaces/orders/order.h"

namespace Zorv {

BoolDebugMenuItem& GetShowMovementStateToggle() {
    static BoolDebugMenuItem toggle(u"Show Movement State", false);
    return toggle;
}

BoolDebugMenuItem& GetShowFormationConnectionsToggle() {
    static BoolDebugMenuItem toggle(u"Show Formation Connections", false);
    return toggle;
}

BoolDebugMenuItem& GetShowFleetConnectionsToggle() {
    static BoolDebugMenuItem toggle(u"Show Fleet Connections", false);
    return toggle;
}

BoolDebugMenuItem& GetShowOrdersToggle() {
    static BoolDebugMenuItem toggle(u"Show Orders", false);
    return toggle;
}

void GameDebug::DrawShipPhysics(const Entity* entity, const GalaxyPosition& cameraPosition) {
    DrawShipPhysicsDebugViews(entity, cameraPosition);
}

void GameDebug::DrawSelectedEntities(const Galaxy::EntityList& selected, const GalaxyPosition& cameraPosition) {
    for (const Entity* entity : selected) {
        if (entity == nullptr) continue;
        if (GetShowMovementStateToggle().value) {
            if (const IMove* move = entity->GetIMovePtr()) move->DrawDebugText();
        }
        if (GetShowFormationConnectionsToggle().value) {
            if (const IFormationMember* member = entity->GetIFormationMemberPtr()) member->DrawDebugLineToLeader(cameraPosition);
        }
        if (GetShowFleetConnectionsToggle().value) {
            if (const IFleetMember* member = entity->GetIFleetMemberPtr()) member->DrawDebugLineToLeader(cameraPosition);
        }
        DrawShipPhysics(entity, cameraPosition);
        if (GetShowOrdersToggle().value) {
            if (const IOrder* order = entity->GetIOrderPtr()) order->DrawDebugText();
        }
    }
}

}  // namespace Zorv
