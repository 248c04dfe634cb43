// An entity for the tests of the galaxy tree and of movement: every part the tree and the
// mover read (child, parent, spatial, mover, ship physics, rigid body, damage, velocity,
// phase jump) and every kind marker (planet, star, orbit body, ships, squads, fighters,
// mines, asteroids, cargo ships), each answered or not as the test sets it.
#pragma once

#include <memory>

#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/game_event.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv::Testing {

// An orbit body whose pip clouds take over at a set camera distance.
class TestOrbitBody : public IOrbitBody {
public:
    using IOrbitBody::IOrbitBody;
    // Read from the field on each call, so a test can move the switch-over distance after the
    // entity is built.
    float GetPipCloudCameraDistance() const override { return pipCloudDistance; }
    float pipCloudDistance = 100.0f;
};

// Which parts a motion test entity answers.
struct MotionParts {
    // Child and parent start on, so an entity made with default parts can stand in the galaxy
    // tree; the other flags start off.
    bool child = true, parent = true, move = false, shipPhysics = false, damage = false, hyperspace = false,
         order = false;
    // Two of these flags also act while the entity is built: orbitBody decides whether an orbit
    // body is made, and connection sets the lane's type. Turning either on later skips that step.
    bool planet = false, star = false, orbitBody = false, capitalShip = false, titan = false, frigate = false,
         starBase = false, squad = false, fighter = false, spaceMine = false, resourceAsteroid = false,
         cargoShip = false, planetModule = false, connection = false, orbiter = false, playerOwned = false, render = false,
         mesh = false, formation = false, formationMember = false, fleet = false, fleetMember = false,
         collidable = false;
    // The game-event times of a place (orbit bodies carry them in a game).
    bool gameEvent = false;
};

// The definition parts, built before the entity's parts read them.
struct MotionTestDefinitions {
    // The mass is set here, ahead of the rigid body part, which is handed a pointer to
    // rigidBodyDefinition when it is built.
    explicit MotionTestDefinitions(float mass) { rigidBodyDefinition.m_mass = mass; }
    IShipPhysicsDefinition physicsDefinition;
    IRigidBodyDefinition rigidBodyDefinition;
    IOrbitBodyDefinition orbitBodyDefinition;
    IHyperspaceDefinition hyperspaceDefinition;
    IFormationDefinition formationDefinition;
    IFormationMemberDefinition formationMemberDefinition;
    IFleetDefinition fleetDefinition;
    IFleetMemberDefinition fleetMemberDefinition;
};

// The order of the bases matters. MotionTestDefinitions comes first, so the definitions exist
// before the parts take their addresses and outlive those parts. IChild stands before IParent, so
// the parent part is destroyed first, which is why the destructor leaves the tree by hand. The
// parts listed here are present whatever the flags say; the flags decide what the getters answer.
class MotionTestEntity : public MotionTestDefinitions,
                         public Entity,
                         public IChild,
                         public IParent,
                         public ISpatial,
                         public IMove,
                         public IShipPhysics,
                         public IRigidBody,
                         public ILinearVelocity,
                         public IDamage,
                         public IHyperspace,
                         public IPlanet,
                         public IStar,
                         public ICapitalShip,
                         public ITitan,
                         public IFrigate,
                         public IStarBase,
                         public ISquad,
                         public IFighter,
                         public ISpaceMine,
                         public IResourceAsteroid,
                         public ICargoShip,
                         public IPlanetConnection,
                         public IOrbiter,
                         public IPlayerOwned,
                         public IRender,
                         public IFormation,
                         public IFormationMember,
                         public IFleet,
                         public IFleetMember,
                         public IShipCollidable {
public:
    // Bases left out of the initialiser list, such as ISpatial and IPlanet, are default-built.
    // With only an id given, the entity has a null entity definition, a null module definition and
    // a mass of 1.
    explicit MotionTestEntity(int id, const MotionParts& parts_ = {},
                              const IPlanetModuleDefinition* moduleDefinition = nullptr, float mass = 1.0f,
                              const EntityDef* entityDefinition = nullptr)
        : MotionTestDefinitions(mass), Entity(entityDefinition), IChild(this), IParent(this), IMove(this),
          IShipPhysics(this, &physicsDefinition), IRigidBody(this, &rigidBodyDefinition), IHyperspace(this, &hyperspaceDefinition), IPlayerOwned(this), IRender(static_cast<const ISpatial*>(this)),
          IFormation(this, &formationDefinition), IFormationMember(this, &formationMemberDefinition),
          IFleet(this, &fleetDefinition), IFleetMember(this, &fleetMemberDefinition), IShipCollidable(this), parts(parts_),
          module(moduleDefinition) {
        SetEntityID(id);
        // A frigate definition gives the frigate part its section.
        if (const auto* frigate = dynamic_cast<const FrigateDef*>(entityDefinition)) frigateDefinition = &frigate->frigate;
        // The orbit body points at the entity's own orbitBodyDefinition. A test can fill in that
        // definition later and put a fresh TestOrbitBody in the member, as PlanetFieldFixture does
        // for its move-area radius.
        if (parts.orbitBody) orbitBody = std::make_unique<TestOrbitBody>(this, &orbitBodyDefinition);
        // A test lane is a phase lane unless its test makes it another kind.
        if (parts.connection) IPlanetConnection::type = PlanetConnectionType::PhaseLane;
    }
    // This body runs while the parts are still whole, so SetParent has a complete entity to work
    // on. Afterwards the members go, then the bases from last to first.
    ~MotionTestEntity() override {
        // The parent part goes before the child part: leave the tree first.
        if (GetParent() != nullptr) SetParent(nullptr);
    }

    // A quarter of the current radius: a radius of 100 gives an arrival distance of 25.
    float GetArrivalDistance() const override { return 0.25f * ISpatial::radius; }
    bool IsAffectedByGravity() const override { return affectedByGravity; }
    float GetUpgradePropertyTotal(TitanUpgradePropertyType::Enum) const override { return 0.0f; }
    float GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum, bool = false) const override { return 0.0f; }

// Makes one getter that looks at its flag on each call, so a test can switch a part on or off
// midway through parts. With Move, IMove and move it defines GetIMovePtr, which gives null by
// default because move starts false. The using line keeps Entity's other overloads of that name
// visible, which the override would otherwise hide.
#define ZV_MOTION_PART(Name, Type, flag) \
    using Entity::GetI##Name##Ptr;       \
    Type* GetI##Name##Ptr() override { return parts.flag ? static_cast<Type*>(this) : nullptr; }
    // A part switched off is hidden from callers that ask through its getter, but its base is
    // still there and keeps its state, so switching it on again shows the same part.
    ZV_MOTION_PART(Child, IChild, child)
    ZV_MOTION_PART(Parent, IParent, parent)
    ZV_MOTION_PART(Move, IMove, move)
    ZV_MOTION_PART(ShipPhysics, IShipPhysics, shipPhysics)
    ZV_MOTION_PART(Damage, IDamage, damage)
    ZV_MOTION_PART(Hyperspace, IHyperspace, hyperspace)
    ZV_MOTION_PART(Planet, IPlanet, planet)
    ZV_MOTION_PART(Star, IStar, star)
    ZV_MOTION_PART(CapitalShip, ICapitalShip, capitalShip)
    ZV_MOTION_PART(Titan, ITitan, titan)
    ZV_MOTION_PART(Frigate, IFrigate, frigate)
    ZV_MOTION_PART(StarBase, IStarBase, starBase)
    ZV_MOTION_PART(Squad, ISquad, squad)
    ZV_MOTION_PART(Fighter, IFighter, fighter)
    ZV_MOTION_PART(SpaceMine, ISpaceMine, spaceMine)
    ZV_MOTION_PART(ResourceAsteroid, IResourceAsteroid, resourceAsteroid)
    ZV_MOTION_PART(CargoShip, ICargoShip, cargoShip)
    ZV_MOTION_PART(PlanetConnection, IPlanetConnection, connection)
    ZV_MOTION_PART(Orbiter, IOrbiter, orbiter)
    ZV_MOTION_PART(PlayerOwned, IPlayerOwned, playerOwned)
    ZV_MOTION_PART(Render, IRender, render)
    ZV_MOTION_PART(Formation, IFormation, formation)
    ZV_MOTION_PART(FormationMember, IFormationMember, formationMember)
    ZV_MOTION_PART(Fleet, IFleet, fleet)
    ZV_MOTION_PART(FleetMember, IFleetMember, fleetMember)
    ZV_MOTION_PART(Collidable, ICollidable, collidable)
#undef ZV_MOTION_PART
    // The mesh part, whose mesh the test sets.
    using Entity::GetIMeshPtr;
    IMesh* GetIMeshPtr() override { return parts.mesh ? &meshPart : nullptr; }
    using Entity::GetISpatialPtr;
    // Spatial, rigid body and linear velocity have no flag: these getters answer for every motion
    // test entity.
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    using Entity::GetIRigidBodyPtr;
    IRigidBody* GetIRigidBodyPtr() override { return static_cast<IRigidBody*>(this); }
    using Entity::GetILinearVelocityPtr;
    ILinearVelocity* GetILinearVelocityPtr() override { return static_cast<ILinearVelocity*>(this); }
    using Entity::GetIOrbitBodyPtr;
    // Goes by the pointer, not by parts.orbitBody: changing the flag after construction has no
    // effect here, while filling or resetting the member does.
    IOrbitBody* GetIOrbitBodyPtr() override { return orbitBody.get(); }
    using Entity::GetIPlanetModulePtr;
    // The flag does not check the definition: with planetModule on and no moduleDefinition passed,
    // callers get a module built on a null definition.
    IPlanetModule* GetIPlanetModulePtr() override { return parts.planetModule ? &module : nullptr; }
    // The order queue, whose orders the test sets.
    using Entity::GetIOrderPtr;
    IOrder* GetIOrderPtr() override { return parts.order ? &orders : nullptr; }
    using Entity::GetIGameEventPtr;
    IGameEvent* GetIGameEventPtr() override { return parts.gameEvent ? &gameEventTimes : nullptr; }

    using Entity::GetIBuffContainerPtr;
    // Null until Buffs() has been called once; no flag in parts controls it.
    IBuffContainer* GetIBuffContainerPtr() override { return buffs.get(); }
    // The owner index and the players' research, as the test sets them.
    // With the player-owned part its owner index, else the index the test sets.
    int GetPlayerOwnerIndex() const override { return parts.playerOwned ? playerOwnerIndex : playerIndex; }
    // The lookup is borrowed, not owned, so it must live as long as the entity may be asked for
    // it.
    const IPlayerResearchLookup* GetPlayers() const override { return players; }
    // Gives the entity a buff container.
    IBuffContainer& Buffs() {
        // Made on the first call and kept, so later calls return the same container with its
        // buffs.
        if (!buffs) buffs = std::make_unique<IBuffContainer>(this, this);
        return *buffs;
    }

    // Only the position changes; the rest of the basis stays as it was.
    void PlaceAt(const Vector3& position) { ISpatial::basis.Pos.SetSectorPosition(position); }
    GalaxyPosition Position() const { return ISpatial::basis.Pos; }

    MotionParts parts;
    bool affectedByGravity = true;
    std::unique_ptr<TestOrbitBody> orbitBody;
    IPlanetModule module;
    IMesh meshPart;
    // OrderTestEntity brings a second queue as a base and answers with that one, so orders put in
    // this member are not seen through its GetIOrderPtr.
    IOrder orders{this};
    IGameEvent gameEventTimes;
    std::unique_ptr<IBuffContainer> buffs;
    // Answered only while the playerOwned flag is off; with it on, the owned part's
    // playerOwnerIndex counts and this value is ignored.
    int playerIndex = -1;
    const IPlayerResearchLookup* players = nullptr;
};

}  // namespace Zorv::Testing
