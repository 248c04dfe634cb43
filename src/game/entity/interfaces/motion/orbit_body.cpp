#include "game/entity/interfaces/motion/orbit_body.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/planets/planet_connection.h"

namespace Zorv {

IOrbitBody::IOrbitBody(Entity* owner_, const IOrbitBodyDefinition* definition_)
    : definition(definition_),
      owner(owner_),
      moveAreaRadius(definition_ != nullptr ? definition_->moveAreaRadius : -1.0f),
      hyperspaceExitRadius(definition_ != nullptr ? definition_->hyperspaceExitRadius : -1.0f) {}

IOrbitBody::~IOrbitBody() {
    ZV_ASSERT_MSG(incomingHyperspacers.Size() == 0, u"incomingHyperspacers.Size() == 0");
}

void IOrbitBody::AddConnection(Entity* connection) {
    const IPlanetConnection* link = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
    if (link == nullptr) return;
    allConnections.PushBack(connection);
    if (link->type == PlanetConnectionType::PhaseLane) phaseLaneConnections.PushBack(connection);
}

Entity* IOrbitBody::GetWormholeConnection() const {
    for (Entity* connection : allConnections) {
        const IPlanetConnection* link = connection->GetIPlanetConnectionPtr();
        if (link != nullptr && link->type == PlanetConnectionType::Wormhole) return connection;
    }
    return nullptr;
}

Entity* IOrbitBody::GetWormholeDestination() const {
    if (definition == nullptr || !definition->isWormhole) return nullptr;
    const Entity* connection = GetWormholeConnection();
    return connection != nullptr ? connection->GetIPlanetConnectionPtr()->GetOtherEnd(owner) : nullptr;
}

}  // namespace Zorv
