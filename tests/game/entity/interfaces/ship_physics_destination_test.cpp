// The movement goal of the ship-physics state: stop-at and pass-through positions, the done
// test, and the direction to turn to with its fallback to the projected forward axis.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/spatial.h"
#include "support/expect_near.h"

namespace Zorv {
namespace {

class Mover : public Entity, public ISpatial, public IChild {
public:
    Mover() : IChild(this) {}
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    IChild* GetIChildPtr() override { return hasChild ? static_cast<IChild*>(this) : nullptr; }
    IOrbitBody* GetIOrbitBodyPtr() override { return isOrbitBody ? reinterpret_cast<IOrbitBody*>(this) : nullptr; }
    using Entity::GetIChildPtr;
    using Entity::GetIOrbitBodyPtr;
    using Entity::GetISpatialPtr;
    bool hasChild = true;
    bool isOrbitBody = false;
};

TEST(ShipPhysicsDestination, StopAtAndPassThroughClearTheDoneFlags) {
    Mover ship;
    IShipPhysics::State state(&ship, nullptr);
    EXPECT_EQ(state.m_DestinationState.goal, 0);
    EXPECT_TRUE(state.IsDestinationDone());
    EXPECT_FLOAT_EQ(state.m_DestinationState.angleTolerance, 0.017453292f);
    GalaxyPosition where;
    where.SetSectorPosition(Vector3(10, 20, 30));
    state.m_RestrictMaxSpeedLinear = true;
    state.m_DestinationState.forward = Vector3(0, 0, 1);
    state.SetDestinationGoal1(where);
    EXPECT_EQ(state.m_DestinationState.goal, 1);
    EXPECT_FALSE(state.m_DoneLinear);
    EXPECT_FALSE(state.m_DoneAngular);
    EXPECT_FALSE(state.m_RestrictMaxSpeedLinear);
    EXPECT_FALSE(state.IsDestinationDone());
    EXPECT_EQ(state.m_DestinationState.position.GetVectorTo(where), Vector3(0, 0, 0));
    EXPECT_EQ(state.m_DestinationState.forward, Vector3(0, 0, 1));
    state.m_DoneLinear = true;
    EXPECT_FALSE(state.IsDestinationDone());
    state.m_DoneAngular = true;
    EXPECT_TRUE(state.IsDestinationDone());
    state.SetDestinationGoal2(where);
    EXPECT_EQ(state.m_DestinationState.goal, 2);
    EXPECT_FALSE(state.IsDestinationDone());
}

TEST(ShipPhysicsDestination, FaceDirectionKeepsTheDirectionOrProjectsTheForwardAxis) {
    Mover body;
    body.isOrbitBody = true;
    body.basis.Rot.SetIdentity();  // up axis (0, 1, 0)
    Mover ship;
    ship.basis.Rot.SetRow(2, Vector3(0, 3, 4));
    IShipPhysics::State state(&ship, nullptr);
    state.SetDesiredUp(Vector3(0, 2, 0), 0.5f);
    EXPECT_EQ(state.m_DestinationState.goal, 4);
    EXPECT_TRUE(state.m_DoneLinear);
    EXPECT_FALSE(state.m_DoneAngular);
    EXPECT_EQ(state.m_DestinationState.forward, Vector3(0, 2, 0));  // not normalised
    EXPECT_EQ(state.m_DestinationState.angleTolerance, 0.5f);

    // A zero direction: the forward axis as it is without an orbit body ...
    state.SetDesiredUp(Vector3(0, 0, 0), 0.1f);
    EXPECT_EQ(state.m_DestinationState.forward, Vector3(0, 3, 4));
    // ... and without its part along the orbit body's up axis inside a gravity well.
    ship.SetParent(&body);
    state.SetDesiredUp(Vector3(0, 0, 0), 0.1f);
    Testing::ExpectNear(state.m_DestinationState.forward, Vector3(0, 0, 4));
}

}  // namespace
}  // namespace Zorv
