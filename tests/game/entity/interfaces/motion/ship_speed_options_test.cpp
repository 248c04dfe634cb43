// The game's ship-physics speed option scales the linear limits of every ship but fighters
// through the gameplay constants that the game installs: the entry of the galaxy's option, each
// value as a signed factor, turning untouched.
#include <gtest/gtest.h>

#include "game/core/game_options.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Ties start-up and shut-down to the object's lifetime, so the fixture can hold it as a plain
// member: it is running before SetUp and is shut down only after TearDown has run.
class StartedConstants : public GameplayConstantsSystem {
public:
    StartedConstants() { StartUp(); }
    ~StartedConstants() override { ShutDown(); }
};

class ShipSpeedOptions : public testing::Test {
protected:
    void SetUp() override {
        previous = g_GameplayConstants;
        // The global points at a member of the fixture, so TearDown has to put the previous
        // pointer back before that member is destroyed.
        g_GameplayConstants = &constants;
        InstallGameplayConstantSources();
        // Entry i: top speed x (1 + i), acceleration / (1 + i), braking x (1 + i / 2).
        for (int i = 0; i < 4; ++i) {
            // For i = 2 the factors are 2, -2 and 1: a positive one multiplies by 1 + f (100 to
            // 300, 40 to 80), a negative one divides by 1 + |f| (60 to 20). Entry 0 leaves the
            // limits as they are.
            const float v = static_cast<float>(i);
            constants.shipPhysicsSpeedData[i].shipLinearMaxSpeedGameSpeedScalar = v;
            constants.shipPhysicsSpeedData[i].shipLinearAccelerationGameSpeedScalar = -v;
            constants.shipPhysicsSpeedData[i].shipLinearDecelerationGameSpeedScalar = 0.5f * v;
        }
    }
    void TearDown() override {
        // The source is set through a static function and so is not bound to the fixture; it is
        // cleared here so that it cannot reach into later tests.
        IShipPhysics::SetSpeedScalarSource(nullptr);
        g_GameplayConstants = previous;
    }
    static MotionParts Parts(bool fighter) {
        MotionParts parts;
        parts.capitalShip = !fighter;
        parts.fighter = fighter;
        parts.move = true;
        parts.shipPhysics = true;
        return parts;
    }
    static void Limits(MotionTestEntity& ship) {
        ship.physicsDefinition.maxSpeedLinear = 100.0f;
        ship.physicsDefinition.maxAccelerationLinear = 60.0f;
        // Angular value serves as the control: it has to read 2 in each row, whatever the option.
        ship.physicsDefinition.maxDecelerationLinear = 40.0f;
        ship.physicsDefinition.maxAccelerationAngular = 2.0f;
    }

    Testing::HeadlessGame game;
    StartedConstants constants;
    GameplayConstantsSystem* previous = nullptr;
};

TEST_F(ShipSpeedOptions, TheGalaxysOptionPicksTheEntryThatScalesTheLinearLimits) {
    MotionTestEntity ship(1, Parts(false));
    MotionTestEntity fighter(2, Parts(true));
    Limits(ship);
    Limits(fighter);
    ship.SetGalaxy(&game.GetGalaxy());
    fighter.SetGalaxy(&game.GetGalaxy());
    // A reference into the galaxy's own setup, so each write in the loop is what the ships find
    // through their galaxy.
    GameOptions& options = game.GetGalaxy().GetGalaxySetup().gameOptions;
    struct Row {
        int option;
        float speed;
        float acceleration;
        float braking;
    };
    const Row rows[] = {
        {ShipPhysicsSpeed::Slow, 100.0f, 60.0f, 40.0f},
        {ShipPhysicsSpeed::Normal, 200.0f, 30.0f, 60.0f},
        {ShipPhysicsSpeed::Fast, 300.0f, 20.0f, 80.0f},
        {ShipPhysicsSpeed::Faster, 400.0f, 15.0f, 100.0f},
    };
    Testing::ReportRecorder reports;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option);
        options.shipPhysicsSpeed = row.option;
        // Nothing refreshes the ship after the option changes, so the limits have to be scaled at
        // the moment they are read.
        const IShipPhysics::State& state = ship.IShipPhysics::state;
        EXPECT_FLOAT_EQ(state.GetMaxSpeedLinear(), row.speed);
        EXPECT_FLOAT_EQ(state.GetMaxAccelerationLinear(), row.acceleration);
        EXPECT_FLOAT_EQ(state.GetMaxDecelerationLinear(), row.braking);
        EXPECT_FLOAT_EQ(state.GetMaxAccelerationAngular(), 2.0f);
        // A fighter keeps its own values at every speed.
        const IShipPhysics::State& own = fighter.IShipPhysics::state;
        EXPECT_FLOAT_EQ(own.GetMaxSpeedLinear(), 100.0f);
        EXPECT_FLOAT_EQ(own.GetMaxAccelerationLinear(), 60.0f);
        EXPECT_FLOAT_EQ(own.GetMaxDecelerationLinear(), 40.0f);
    }
    EXPECT_TRUE(reports.Asserts().empty());
    options.shipPhysicsSpeed = ShipPhysicsSpeed::Normal;
    // The ships let go of the galaxy while it still exists; it belongs to the fixture's game.
    ship.SetGalaxy(nullptr);
    fighter.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv
