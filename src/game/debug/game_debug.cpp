#include "game/debug/game_debug.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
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

BoolDebugMenuItem& GetShowSpatialGridToggle() {
    static BoolDebugMenuItem toggle(u"Show Spatial Grid", false);
    return toggle;
}

int GameDebug::DrawSpatialGrids(Galaxy& galaxy, const GalaxyPosition& cameraPosition) {
    if (!GetShowSpatialGridToggle().value) return 0;
    int drawn = 0;
    for (Entity* entity : galaxy.m_OrbitSystem.m_orbitBodies) {
        IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
        if (body == nullptr) continue;
        body->GetEntityGrid().DebugRender(cameraPosition);
        ++drawn;
    }
    return drawn;
}

void GameDebug::AddHyperspaceInternals(const Entity* entity, DebugTextRender::StringInfoVector& lines) {
    const IHyperspace* hyperspace = entity != nullptr ? entity->GetIHyperspacePtr() : nullptr;
    if (hyperspace != nullptr) hyperspace->AddDebugText(lines);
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
