// The orbit-body part of a planet or star: the place ships travel between. Here its links to
// other bodies (every connection, and the phase lanes alone), the ships on their way to it
// and the two radii of its gravity well, copied from the definition.
#pragma once

#include "engine/math/matrix.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;
class IOrbitBodyDefinition;

class IOrbitBody {
public:
    using EntityList = Galaxy::EntityList;

    IOrbitBody(Entity* owner, const IOrbitBodyDefinition* definition);
    virtual ~IOrbitBody();
    IOrbitBody(const IOrbitBody&) = delete;
    IOrbitBody& operator=(const IOrbitBody&) = delete;

    // Appends the connection; a phase lane also joins the phase-lane list.
    void AddConnection(Entity* connection);
    // The first wormhole connection, or null.
    Entity* GetWormholeConnection() const;
    // For a wormhole body, the other end of its first wormhole connection; else null.
    Entity* GetWormholeDestination() const;

    Entity* GetOwner() const { return owner; }
    const IOrbitBodyDefinition* GetDefinition() const { return definition; }
    const EntityList& GetAllConnections() const { return allConnections; }
    const EntityList& GetPhaseLaneConnections() const { return phaseLaneConnections; }
    EntityList& GetIncomingHyperspacers() { return incomingHyperspacers; }
    float GetMoveAreaRadius() const { return moveAreaRadius; }
    float GetHyperspaceExitRadius() const { return hyperspaceExitRadius; }

    Matrix33 initialRot;
    bool isAvailableHyperspaceNode = true;

private:
    const IOrbitBodyDefinition* definition;
    Entity* owner;
    EntityList allConnections;
    EntityList phaseLaneConnections;
    EntityList incomingHyperspacers;
    float moveAreaRadius;
    float hyperspaceExitRadius;
};

}  // namespace Zorv
