#include <gtest/gtest.h>

#include <limits>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"

namespace Zorv {
namespace {

class Ship : public Entity {
public:
    // Returning null is how a test makes a ship without abilities; the member itself exists either
    // way.
    IAbilityContainer* GetIAbilityContainerPtr() override { return hasAbilities ? &abilities : nullptr; }
    IRigidBody* GetIRigidBodyPtr() override { return &body; }
    IFighter* GetIFighterPtr() override { return isFighter ? &fighter : nullptr; }
    bool hasAbilities = true;
    bool isFighter = false;
    IAbilityContainer abilities{this, nullptr};
    IRigidBody body;
    IFighter fighter;
};

TEST(AbilitiesDisabledTest, TheDisableModifiersAndTheImmunity) {
    using M = BuffEntityBoolModifierType;
    struct Case {
        bool hasAbilities, disable, ultimate, immune, phasedOut, expected;
    };
    // Row by row: without an ability container even the ultimate disable gives false; the ultimate
    // one beats the immunity; the immunity cancels the ordinary one; the ordinary one works alone;
    // no modifier gives false; phasing out alone disables nothing.
    const Case cases[] = {
        {false, false, true, false, false, false}, {true, false, true, true, false, true},
        {true, true, false, true, false, false},   {true, true, false, false, false, true},
        {true, false, false, false, false, false}, {true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        Ship ship;
        ship.hasAbilities = c.hasAbilities;
        IBuffContainer buffs(&ship);
        buffs.boolModifiers[M::DisableAbilities] = c.disable;
        buffs.boolModifiers[M::DisableAbilitiesUltimate] = c.ultimate;
        buffs.boolModifiers[M::ImmuneToNonUltimateDisable] = c.immune;
        buffs.boolModifiers[M::PhaseOut] = c.phasedOut;
        EXPECT_EQ(buffs.AreAbilitiesDisabled(), c.expected)
            << c.hasAbilities << c.disable << c.ultimate << c.immune << c.phasedOut;
    }
}

class StoppingDistanceTest : public testing::Test {
protected:
    // The source is static, so one left in place would go on scaling the deceleration in later
    // tests.
    void TearDown() override { IShipPhysics::SetSpeedScalarSource(nullptr); }
    IShipPhysicsDefinition definition;
    Ship ship;
};

// 0.5 a t^2 + v t with t = v / a: three times the braking distance.
TEST_F(StoppingDistanceTest, SpeedAndDeceleration) {
    definition.maxDecelerationLinear = 50.0f;
    IShipPhysics::State state(&ship, &definition);
    EXPECT_EQ(state.GetStoppingDistance(), 0.0f);
    ship.body.linearVelocity = Vector3(60.0f, 0.0f, 80.0f);  // speed 100
    // With v = 100 and a = 50, t is 2, so 0.5 * 50 * 4 + 100 * 2 = 300.
    EXPECT_EQ(state.GetStoppingDistance(), 300.0f);
    // The state reads the definition through its pointer, so this change counts without a new
    // state. Zero deceleration gives the largest float in place of a division by zero.
    definition.maxDecelerationLinear = 0.0f;
    EXPECT_EQ(state.GetStoppingDistance(), std::numeric_limits<float>::max());
}

TEST_F(StoppingDistanceTest, DecelerationScalars) {
    definition.maxDecelerationLinear = 40.0f;
    IShipPhysics::SetSpeedScalarSource([](const Entity*) {
        IShipPhysics::SpeedScalars scalars;
        scalars.decelerationGameSpeedScalar = 0.5f;   // scale 1.5
        scalars.decelerationWhileSafeScalar = -1.0f;  // scale 1 / 2
        return scalars;
    });
    IShipPhysics::State state(&ship, &definition);
    // 40 * 1.5 = 60; with the while-safe scale of 1 / 2 it would be 30.
    EXPECT_EQ(state.GetMaxDecelerationLinear(), 60.0f);
    // A ship outside any gravity well is never safe: no while-safe scale.
    ship.isFighter = true;  // fighters take no game-speed scale
    EXPECT_EQ(state.GetMaxDecelerationLinear(), 40.0f);
    EXPECT_EQ(IShipPhysics::ScaleOf(0.0f), 1.0f);
    // Negative scalars divide: 1 / (1 + 3) = 0.25.
    EXPECT_EQ(IShipPhysics::ScaleOf(-3.0f), 0.25f);
}

TEST(EntityDefNameTest, ACopyKeepsTheNameAndTheResolvedIndex) {
    EntityDefName resolved(u"Frigate_Scout");
    resolved.SetIndex(12);
    const EntityDefName copy(resolved);
    EXPECT_EQ(std::u16string(copy.GetName()), u"Frigate_Scout");
    EXPECT_EQ(copy.GetIndex(), 12);
    const EntityDefName unresolved(u"Other");
    EXPECT_EQ(EntityDefName(unresolved).GetIndex(), -1);
}

}  // namespace
}  // namespace Zorv
