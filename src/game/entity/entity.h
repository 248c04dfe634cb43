// The root of every simulated object. Each entity type answers the interface queries of the
// parts it has; every other query answers null. Only the queries that the code built so far
// asks are declared here; the entity types add their answers as they are built.
#pragma once

namespace Zorv {

class IAbilityContainer;
class IAntiMatterPool;
class IBuffContainer;
class IFighter;
class IPlayer;
class IRigidBody;
class IShipPhysics;

class Entity {
public:
    Entity() = default;
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual IAbilityContainer* GetIAbilityContainerPtr() { return nullptr; }
    virtual IAntiMatterPool* GetIAntiMatterPoolPtr() { return nullptr; }
    virtual IBuffContainer* GetIBuffContainerPtr() { return nullptr; }
    virtual IFighter* GetIFighterPtr() { return nullptr; }
    virtual IPlayer* GetIPlayerPtr() { return nullptr; }
    virtual IRigidBody* GetIRigidBodyPtr() { return nullptr; }
    virtual IShipPhysics* GetIShipPhysicsPtr() { return nullptr; }
};

}  // namespace Zorv
