/*
 * Builds entities from chosen parts and checks what their ship-physics state answers: its saved
 * form and checksums, destinations, speed and thrust limits, safety in a gravity well, hyperspace
 * speed and the printed checksum lines. Most expected numbers follow one scalar rule: a positive s
 * multiplies by 1 + s, a negative one divides by 1 - s. Answers read through a memo or within a
 * physics pass are compared with those asked singly, so remembered values cannot leak between
 * ships. The speed scalar source is shared by all tests, so whoever sets one must set it back to
 * null.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/archive/checksum.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/core/checksum_functions.h"
#include "game/research/research_enums.h"
#include "motion_test_util.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_data_def.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using State = IShipPhysics::State;

// The capital ship most tests use. Hyperspace is not among its parts; the jump tests switch it on
// themselves once the ship exists.
MotionParts Ship() {
    MotionParts parts;
    parts.capitalShip = true;
    parts.move = true;
    parts.shipPhysics = true;
    return parts;
}

std::string StateText(State& state) { return Testing::TextOf(state); }

// Pins the defaults and the exact checksum text, so a changed default or a reordered field shows
// up here first.
TEST(ShipPhysicsStateTest, ANewStateStandsStill) {
    MotionTestEntity ship(1, Ship());
    State& state = ship.IShipPhysics::state;
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::None);
    // One degree in radians: pi / 180 = 0.017453292.
    EXPECT_EQ(state.m_DestinationState.angleTolerance, 0.017453292f);
    EXPECT_TRUE(state.m_DoneLinear && state.m_DoneAngular && state.m_IsTimeToStop);
    EXPECT_FALSE(state.m_RestrictMaxSpeedLinear);
    EXPECT_EQ(state.m_LinearAcceleration, Vector3());
    EXPECT_EQ(state.m_DesiredOrientation, Matrix33());
    EXPECT_EQ(state.GetOwner(), &ship);
    const std::string lines = Testing::PrintedText([&](File* f) { state.PrintStateCheckSum(f); });
    // Cuts out the first printed line with its newline. The number after DS= is the checksum of
    // the destination state alone, which the next check asks for directly; that of the whole state
    // is a different number.
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), "SP: DS=821704383 DL=1 DA=1 RM=0 MS=0.000000\n");
    EXPECT_EQ(state.m_DestinationState.GetCheckSum(), 821704383u);
    EXPECT_EQ(state.GetCheckSum(), 821704384u);
    EXPECT_NE(lines.find("\nDS: G=0 P=-3 F=-1 S=-1\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\nGEN: t-1 t-1 a-1 p-3 u-1 t-1 d-1 d-1 m0 d-1 f-1 n-1 t-1 t-1 d-1 i1 f-1\n"),
              std::string::npos)
        << lines;
}

// Sends a state through text into a copy, then through binary into a third ship, and expects the
// same text at the end.
TEST(ShipPhysicsStateTest, SavedKeysInOrderAndBack) {
    MotionTestEntity ship(1, Ship());
    State& state = ship.IShipPhysics::state;
    GalaxyPosition position;
    position.SetSectorPosition({250000.0f, 5.0f, -10.0f});
    // Besides the goal, place and speed, this clears both done flags: a new state has them true,
    // and the text below must show them FALSE.
    state.SetDestinationArriveWithSpeed(position, 42.0f);
    state.m_DestinationState.forward = {0.0f, 0.0f, 1.0f};
    state.m_RestrictMaxSpeedLinear = true;
    state.m_MaxSpeedLinearRestriction = 120.0f;
    state.m_Roll = 0.25f;
    state.m_DesiredSpeed = 99.0f;  // not saved
    const std::string text = StateText(state);
    EXPECT_TRUE(Testing::KeysInOrder(text, {"DestinationState", "goal 3", "position", "forward", "speed 42",
                                            "angleTolerance", "DoneLinear FALSE", "DoneAngular FALSE",
                                            "RestrictMaxSpeedLinear TRUE", "MaxSpeedLinearRestriction 120",
                                            "Roll 0.25"}));
    MotionTestEntity copy(1, Ship());
    ASSERT_TRUE(Testing::ReadRecordFromText(copy.IShipPhysics::state, text));
    // Written from the copy, not from the first ship. The copy has already lost digits to the text
    // form, so the third state is compared with the copy's checksum and not with the original's.
    const std::string binary =
        Testing::WriteRecordFile(true, [&](Archive& a) { copy.IShipPhysics::state.WriteContents(a); });
    MotionTestEntity third(1, Ship());
    ASSERT_TRUE(Testing::ReadRecordFile(binary, [&](Archive& a) { third.IShipPhysics::state.ReadContents(a); }));
    EXPECT_EQ(StateText(third.IShipPhysics::state), text);
    // The text form rounds floats (the one-degree tolerance among them); binary keeps them.
    EXPECT_EQ(third.IShipPhysics::state.GetCheckSum(), copy.IShipPhysics::state.GetCheckSum());
    // Whole numbers such as 250000, 5 and -10 come through the text unrounded, so the position can
    // be compared with the original.
    EXPECT_EQ(third.IShipPhysics::state.m_DestinationState.position, state.m_DestinationState.position);
    // The 99 set on the first ship never reached the text, so the reader keeps the default of 0.
    EXPECT_EQ(third.IShipPhysics::state.m_DesiredSpeed, 0.0f);
}

TEST(ShipPhysicsStateTest, SteeringValuesChangeTheLogButNotTheChecksum) {
    MotionTestEntity a(1, Ship());
    MotionTestEntity b(1, Ship());
    b.IShipPhysics::state.m_DesiredSpeed = 80.0f;
    EXPECT_EQ(a.IShipPhysics::state.GetCheckSum(), b.IShipPhysics::state.GetCheckSum());
    // Keeps only the text from GEN: onwards, where the desired speed shows. Should that label ever
    // vanish, substr throws and the test fails instead of comparing empty strings.
    const auto gen = [](const State& s) {
        const std::string text = Testing::PrintedText([&](File* f) { s.PrintStateCheckSum(f); });
        return text.substr(text.find("GEN:"));
    };
    EXPECT_NE(gen(a.IShipPhysics::state), gen(b.IShipPhysics::state));
}

TEST(ShipPhysicsStateTest, DestinationSetters) {
    MotionTestEntity ship(1, Ship());
    State& state = ship.IShipPhysics::state;
    GalaxyPosition there;
    there.SetSectorPosition({10.0f, 20.0f, 30.0f});
    // Raised beforehand so that the check below proves the setter drops an older speed
    // restriction; both done flags likewise start out true.
    state.m_RestrictMaxSpeedLinear = true;
    state.SetDestinationGoal2(there);
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::PassThrough);
    EXPECT_FALSE(state.m_DoneLinear || state.m_DoneAngular || state.m_RestrictMaxSpeedLinear);
    EXPECT_EQ(state.m_DestinationState.position, there);
    // A zero direction turns to the present forward axis, flattened onto the well's plane.
    MotionParts wellParts;
    // The ship needs a gravity well above it, since the fallback direction is flattened onto the
    // plane of that well.
    wellParts.planet = wellParts.orbitBody = true;
    MotionTestEntity well(2, wellParts);
    well.AddChild(&ship);
    // Row 2 is the forward axis. Flattening (0, 0.6, 0.8) drops y and leaves (0, 0, 0.8); the
    // result is not stretched back to length 1.
    ship.basis.Rot.SetRow(2, Vector3(0.0f, 0.6f, 0.8f));
    state.SetDesiredUp(Vector3(), 0.5f);
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::FaceDirection);
    EXPECT_EQ(state.m_DestinationState.forward, Vector3(0.0f, 0.0f, 0.8f));
    EXPECT_EQ(state.m_DestinationState.angleTolerance, 0.5f);
    // The pass-through goal above left this false, so the facing goal itself must have set it:
    // there is no way to travel, only a turn still to make.
    EXPECT_TRUE(state.m_DoneLinear);
    EXPECT_FALSE(state.m_DoneAngular);
    // The well is declared after the ship and so is destroyed first; the link has to be cut while
    // both still exist.
    well.RemoveChild(&ship);
}

// A squad can move whatever its physics say. Any other entity needs ship physics and a linear or
// strafe acceleration above zero, so strafe 0.5 alone is enough, while 5 and 5 without ship
// physics are not.
TEST(ShipPhysicsStateTest, WhoCanMove) {
    struct Case {
        bool squad, physics;
        float linear, strafe;
        bool expected;
    };
    const Case cases[] = {
        {false, true, 0.0f, 0.5f, true}, {false, true, 0.0f, 0.0f, false}, {false, true, 2.0f, 0.0f, true},
        {true, false, 0.0f, 0.0f, true}, {false, false, 5.0f, 5.0f, false},
    };
    for (const Case& c : cases) {
        MotionParts parts;
        parts.squad = c.squad;
        parts.shipPhysics = c.physics;
        MotionTestEntity entity(1, parts);
        entity.physicsDefinition.maxAccelerationLinear = c.linear;
        entity.physicsDefinition.maxAccelerationStrafe = c.strafe;
        EXPECT_EQ(IShipPhysics::CanEntityMove(&entity), c.expected) << c.squad << c.physics << c.linear << c.strafe;
    }
    // A null entity is a valid question and cannot move.
    EXPECT_FALSE(IShipPhysics::CanEntityMove(nullptr));
}

// Research values by player and modifier type.
class FakeResearch : public IPlayerResearchLookup {
public:
    // Only player 0 is known; for others the answer is false and value is left untouched. A type
    // without an entry still succeeds with 0, which means no change under the scalar rule.
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        if (player != 0) return false;
        const auto found = values.find(type);
        value = found != values.end() ? found->second : 0.0f;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    std::map<int, float> values;
};

class ShipPhysicsLimitsTest : public testing::Test {
protected:
    // TearDown also runs when a test stops at a failed assertion, so a scalar source never reaches
    // the next test.
    void TearDown() override { IShipPhysics::SetSpeedScalarSource(nullptr); }
};

// Each step adds one influence to the same ship, so every expected value builds on the one before.
TEST_F(ShipPhysicsLimitsTest, BuffsGameSpeedAndSafety) {
    // 0.5 multiplies by 1.5, and -3 divides by 1 + 3.
    IShipPhysics::SetSpeedScalarSource([](const Entity*) {
        IShipPhysics::SpeedScalars s;
        s.maxSpeedGameSpeedScalar = 1.0f;       // doubles
        s.accelerationGameSpeedScalar = -1.0f;  // halves
        s.decelerationGameSpeedScalar = 0.5f;
        s.maxSpeedWhileSafeScalar = -3.0f;  // a quarter
        return s;
    });
    MotionTestEntity ship(1, Ship());
    ship.physicsDefinition.maxSpeedLinear = 100.0f;
    ship.physicsDefinition.maxAccelerationLinear = 20.0f;
    ship.physicsDefinition.maxDecelerationLinear = 40.0f;
    const State& state = ship.IShipPhysics::state;
    // 100 * 2 = 200 for the top speed, 20 / 2 = 10 for acceleration and 40 * 1.5 = 60 for braking.
    EXPECT_EQ(state.GetMaxSpeedLinear(), 200.0f);
    EXPECT_EQ(state.GetMaxAccelerationLinear(), 10.0f);
    EXPECT_EQ(state.GetMaxDecelerationLinear(), 60.0f);
    // A thrust buff changes the acceleration, never the braking.
    ship.Buffs().AddFloatModifier(BuffEntityModifierType::LinearThrust, -1.0f);
    // Buff and game speed multiply instead of adding up: 100 * 2 * 2 = 400, where a sum of scalars
    // would give 100 * (1 + 1 + 1) = 300. The thrust buff likewise halves 10 to 5.
    ship.Buffs().AddFloatModifier(BuffEntityModifierType::LinearMaxSpeed, 1.0f);
    EXPECT_EQ(state.GetMaxAccelerationLinear(), 5.0f);
    EXPECT_EQ(state.GetMaxDecelerationLinear(), 60.0f);
    EXPECT_EQ(state.GetMaxSpeedLinear(), 400.0f);
    // In an unowned gravity well where its player saw no armed enemy the ship is safe.
    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    galaxy.SetOrbitBodyKnowledge(&knowledge);
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = wellParts.playerOwned = true;
    MotionTestEntity well(9, wellParts);
    ship.SetGalaxy(&galaxy);
    ship.playerIndex = 0;
    ship.SetParent(&well);
    // The safety scalar now joins in: 400 / 4 = 100.
    EXPECT_EQ(state.GetMaxSpeedLinear(), 100.0f);
    // The well is a later local than the ship and is destroyed first, so the ship must leave it
    // here.
    ship.SetParent(nullptr);
    // The ship outlives this galaxy: it leaves it first.
    ship.SetGalaxy(nullptr);
    // A fighter's top speed is the same at every game speed.
    MotionParts fighterParts;
    fighterParts.fighter = fighterParts.shipPhysics = true;
    MotionTestEntity fighter(2, fighterParts);
    // The source that doubles top speeds is still set, so 300 coming back unchanged shows that
    // fighters are left out of it.
    fighter.physicsDefinition.maxSpeedLinear = 300.0f;
    EXPECT_EQ(fighter.IShipPhysics::state.GetMaxSpeedLinear(), 300.0f);
}

// A player's ship in a gravity well, with what the player knows of it.
class SafetyTest : public testing::Test {
protected:
    // Leaves the ship in the simplest safe situation: player 0, an unowned well and no armed enemy
    // on record. Each test then changes one thing at a time.
    SafetyTest() : well(9, WellParts()), ship(1, Ship()) {
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        well.SetGalaxy(&galaxy);
        ship.SetGalaxy(&galaxy);
        ship.playerIndex = 0;
        ship.SetParent(&well);
    }
    // The destructor body runs before the members are destroyed, so the ship lets go of its parent
    // while both are whole.
    ~SafetyTest() override { ship.SetParent(nullptr); }
    // Static because it is called while the fixture's members are still being built; the tests use
    // it for further wells too.
    static MotionParts WellParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        return parts;
    }
    bool Safe() const { return ship.IShipPhysics::state.IsSafe(); }

    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity well;
    MotionTestEntity ship;
};

// Two conditions must hold together: the well belongs to nobody, to the player or to an ally, and
// the player has no armed enemies on record there. The last two cases fail on the second alone.
TEST_F(SafetyTest, OwnerOfTheWellAndArmedEnemiesLastSeen) {
    EXPECT_TRUE(Safe());  // unowned, nothing armed seen
    struct Case {
        int wellOwner;
        bool armedEnemies;
        bool safe;
    };
    const Case cases[] = {
        {0, false, true},   // its own well
        {2, false, true},   // an ally's
        {1, false, false},  // an enemy's
        {0, true, false},   // its own, with an armed enemy last seen there
        {-1, true, false},
    };
    for (const Case& c : cases) {
        well.playerOwnerIndex = c.wellOwner;
        // Emptied each round, or a record from one case would make the later ones unsafe. Entries
        // pair a well with the player who saw the enemies, here player 0.
        knowledge.armedEnemiesAt.clear();
        if (c.armedEnemies) knowledge.armedEnemiesAt.insert({&well, 0});
        EXPECT_EQ(Safe(), c.safe) << c.wellOwner << " " << c.armedEnemies;
    }
}

TEST_F(SafetyTest, PlayersOutsideTheTenSlotsAndMissingPiecesAreNeverSafe) {
    // Twelve records are kept so that player 10 is not refused merely for lacking one. What
    // remains is the limit of ten slots, with index 9 the last that can be safe.
    knowledge.playerCount = 12;
    ship.playerIndex = 10;
    EXPECT_FALSE(Safe());
    ship.playerIndex = 9;
    EXPECT_TRUE(Safe());
    ship.playerIndex = -1;
    EXPECT_FALSE(Safe());
    ship.playerIndex = 0;
    knowledge.playerCount = 0;  // the well keeps no record for the player
    EXPECT_FALSE(Safe());
    knowledge.playerCount = 3;
    galaxy.SetOrbitBodyKnowledge(nullptr);
    EXPECT_FALSE(Safe());
    // Put back before the parent is removed, so that the missing well is the only reason left for
    // the last false.
    galaxy.SetOrbitBodyKnowledge(&knowledge);
    ship.SetParent(nullptr);  // no gravity well
    EXPECT_FALSE(Safe());
}

TEST_F(SafetyTest, TopSpeedsReadTogetherTakeEachShipsOwnSafety) {
    // With this scalar a top speed of 100 reads 200 when the ship is safe and 100 when it is not,
    // so the speed reveals the safety answer.
    IShipPhysics::SetSpeedScalarSource([](const Entity*) {
        IShipPhysics::SpeedScalars s;
        s.maxSpeedWhileSafeScalar = 1.0f;  // doubles while safe
        return s;
    });
    MotionTestEntity enemyWell(10, WellParts());
    enemyWell.SetGalaxy(&galaxy);
    enemyWell.playerOwnerIndex = 1;
    MotionTestEntity a(2, Ship()), b(3, Ship()), c(4, Ship()), d(5, Ship());
    struct Member {
        MotionTestEntity* ship;
        MotionTestEntity* well;
        int player;
    };
    // Read in this order: the memo must not carry one ship's safety over to the next whose
    // well or player differ.
    const Member members[] = {
        {&ship, &well, 0}, {&a, &well, 0}, {&b, &enemyWell, 0}, {&c, &enemyWell, 1}, {&d, &well, 1}, {&a, &well, 0},
    };
    for (MotionTestEntity* s : {&a, &b, &c, &d}) {
        s->SetGalaxy(&galaxy);
        s->physicsDefinition.maxSpeedLinear = 100.0f;
    }
    ship.physicsDefinition.maxSpeedLinear = 100.0f;
    knowledge.armedEnemiesAt.insert({&well, 1});  // player 1 saw armed enemies in the well
    State::SafetyMemo memo;
    // All ships are placed before the first reading; a ship is not moved while the memo is in use.
    for (const Member& m : members) {
        m.ship->playerIndex = m.player;
        m.ship->SetParent(m.well);
    }
    // Traced in member order: player 0 is safe in the unowned well twice (200, 200), unsafe in
    // player 1's well (100); player 1 is safe in its own well (200) but unsafe where it saw armed
    // enemies (100); then player 0 again (200).
    const float expected[] = {200.0f, 200.0f, 100.0f, 200.0f, 100.0f, 200.0f};
    int i = 0;
    for (const Member& m : members) {
        const State& state = m.ship->IShipPhysics::state;
        // Agreement between the two readings alone could hide a shared mistake, so the plain
        // reading is also held against a fixed number.
        EXPECT_EQ(state.GetMaxSpeedLinear(memo), state.GetMaxSpeedLinear()) << i;
        EXPECT_EQ(state.GetMaxSpeedLinear(), expected[i]) << i;
        ++i;
    }
    // The fixture's galaxy outlives these local ships and the enemy well, so they leave it before
    // they are destroyed.
    for (MotionTestEntity* s : {&a, &b, &c, &d}) {
        s->SetParent(nullptr);
        s->SetGalaxy(nullptr);
    }
    enemyWell.SetGalaxy(nullptr);
    // This fixture has no TearDown to reset the source, so the test does it.
    IShipPhysics::SetSpeedScalarSource(nullptr);
}

// The galaxy whose ships go twice as fast at its game speed (the speed source of the test below).
const Galaxy* g_FastGalaxy = nullptr;

TEST_F(SafetyTest, TopSpeedsReadTogetherFindEachShipsWellAndGalaxy) {
    IShipPhysics::SetSpeedScalarSource([](const Entity* owner) {
        IShipPhysics::SpeedScalars s;
        s.maxSpeedWhileSafeScalar = 1.0f;
        // The lambda captures nothing and finds the fast galaxy through the pointer above. Ships
        // of any other galaxy get 0, which leaves their speed as it is.
        s.maxSpeedGameSpeedScalar = owner != nullptr && owner->GetGalaxy() == g_FastGalaxy ? 1.0f : 0.0f;
        return s;
    });
    Galaxy fast;
    Testing::FakeOrbitBodyKnowledge fastKnowledge;
    // The second galaxy has its own knowledge with no armed enemies in it, so its ship counts as
    // safe.
    fast.SetOrbitBodyKnowledge(&fastKnowledge);
    g_FastGalaxy = &fast;
    MotionTestEntity enemyWell(10, WellParts()), fastWell(11, WellParts());
    enemyWell.SetGalaxy(&galaxy);
    fastWell.SetGalaxy(&fast);
    // A holder between the ships and the well (no orbit body), and a ship that is an orbit
    // body itself: its well is its own, whatever its parent's is.
    MotionTestEntity holder(12, MotionParts());
    holder.SetGalaxy(&galaxy);
    // Ships under the holder must be traced one step further up to find their well.
    holder.SetParent(&enemyWell);
    MotionParts bodyShip = Ship();
    bodyShip.orbitBody = true;
    MotionTestEntity a(2, Ship()), b(3, Ship()), self(4, bodyShip), c(5, Ship()), d(6, Ship()), e(7, Ship());
    // No owner is set for this well, so the sighting alone makes it unsafe for player 0.
    knowledge.armedEnemiesAt.insert({&enemyWell, 0});  // player 0 saw armed enemies there
    struct Member {
        MotionTestEntity* ship;
        MotionTestEntity* parent;
        Galaxy* in;
        float expected;
    };
    // Read in this order: neither the well of a ship's parent nor the galaxy's scalars may be
    // carried over to a ship they do not hold for.
    const Member members[] = {
        {&a, &holder, &galaxy, 100.0f}, {&b, &holder, &galaxy, 100.0f}, {&self, &holder, &galaxy, 200.0f},
        {&c, &holder, &galaxy, 100.0f}, {&d, &fastWell, &fast, 400.0f}, {&e, &well, &galaxy, 200.0f},
    };
    // What the rows expect: under the holder a ship is in the enemy well and stays at 100; the
    // ship that is its own well has no sighting and doubles to 200; in the fast galaxy safety and
    // game speed both double, 100 * 2 * 2 = 400.
    for (const Member& m : members) {
        m.ship->SetGalaxy(m.in);
        m.ship->playerIndex = 0;
        m.ship->physicsDefinition.maxSpeedLinear = 100.0f;
        m.ship->SetParent(m.parent);
    }
    State::SafetyMemo memo;
    int i = 0;
    for (const Member& m : members) {
        const State& state = m.ship->IShipPhysics::state;
        EXPECT_EQ(state.GetMaxSpeedLinear(memo), state.GetMaxSpeedLinear()) << i;
        EXPECT_EQ(state.GetMaxSpeedLinear(), m.expected) << i;
        ++i;
    }
    // The fast galaxy, the wells and the holder are all local to this test, so every link to them
    // is undone before they go.
    for (const Member& m : members) {
        m.ship->SetParent(nullptr);
        m.ship->SetGalaxy(nullptr);
    }
    holder.SetParent(nullptr);
    holder.SetGalaxy(nullptr);
    enemyWell.SetGalaxy(nullptr);
    fastWell.SetGalaxy(nullptr);
    // It points at a local galaxy and would dangle after the test.
    g_FastGalaxy = nullptr;
    IShipPhysics::SetSpeedScalarSource(nullptr);
}

// Research and races of player 0.
class RaceResearch : public IPlayerResearchLookup {
public:
    // Answers as the simpler research fake does: false for players other than 0, and 0 for a type
    // that has no entry.
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        if (player != 0) return false;
        const auto found = values.find(type);
        value = found != values.end() ? found->second : 0.0f;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    // Null for every player but 0, so there is no base speed to start from for anyone else.
    const PlayerHyperspaceData* GetHyperspaceData(int player) const override { return player == 0 ? &race : nullptr; }
    std::map<int, float> values;
    PlayerHyperspaceData race;
};

// Builds up one jump speed factor by factor. The order matters in the sums: the gate bonus is
// added after the in-system research but before the friendly multiplier.
TEST_F(SafetyTest, HyperspaceSpeedBetweenStarsWithinOneThroughGatesAndToFriends) {
    RaceResearch research;
    research.race.baseHyperspaceSpeed = 100.0f;
    research.race.hyperspaceSpeedBetweenStarsMultiplier = 2.0f;
    research.race.hyperspaceSpeedToFriendlyOrbitBodiesMultiplier = 1.5f;
    research.values[ResearchFloatModifierType::HyperspaceBetweenSystemSpeedAdjustment] = 1.0f;
    research.values[ResearchFloatModifierType::HyperspaceInSystemSpeedAdjustment] = 0.25f;
    research.values[ResearchFloatModifierType::HyperspaceSpeedPhaseGateAdjustment] = 10.0f;
    ship.players = &research;
    const State& state = ship.IShipPhysics::state;
    // Not in hyperspace: between stars, no gate, not friendly.
    EXPECT_FLOAT_EQ(state.GetHyperspaceSpeed(), 400.0f);

    // Two phase-gate bodies of one star, the destination the ship's own.
    MotionParts starParts;
    starParts.star = starParts.orbitBody = true;
    MotionTestEntity star(20, starParts);
    MotionTestEntity destination(21, WellParts());
    // Both bodies get the same star as parent, which makes the jump one within a system; the
    // multiplier of 2 between stars then no longer applies.
    well.SetParent(&star);
    destination.SetParent(&star);
    well.Buffs().SetBoolModifier(BuffEntityBoolModifierType::IsPhaseGateEndPoint);
    destination.Buffs().SetBoolModifier(BuffEntityBoolModifierType::IsPhaseGateEndPoint);
    ship.parts.hyperspace = true;
    ship.AddHyperspaceSegment(&destination, &well, false, false);
    // From here on the ends of the segment just added decide the speed, not the defaults used by
    // the first check.
    ship.IHyperspace::m_state = HyperspaceState::Hyperspace;
    // 125 after research, and the gate's 10 is added as a flat amount, not used as a factor: 135.
    EXPECT_FLOAT_EQ(state.GetHyperspaceSpeed(), 100.0f * 1.25f + 10.0f);
    destination.playerOwnerIndex = 0;
    // The destination now belongs to the ship's own player, so the whole 135 is multiplied by 1.5,
    // gate bonus included, giving 202.5.
    EXPECT_FLOAT_EQ(state.GetHyperspaceSpeed(), (100.0f * 1.25f + 10.0f) * 1.5f);
    // A buff and the game speed scale every jump, fighters' too.
    ship.Buffs().AddFloatModifier(BuffEntityModifierType::HyperspaceSpeed, 1.0f);
    // This halves what the buff has just doubled, so the speed comes out at 202.5 again and both
    // influences are seen to act.
    IShipPhysics::SetSpeedScalarSource([](const Entity*) {
        IShipPhysics::SpeedScalars s;
        s.maxSpeedGameSpeedScalar = -1.0f;
        return s;
    });
    EXPECT_FLOAT_EQ(state.GetHyperspaceSpeed(), (100.0f * 1.25f + 10.0f) * 1.5f);
    IShipPhysics::SetSpeedScalarSource(nullptr);
    // Only one end a gate: no gate bonus.
    well.Buffs().ClearGatheredModifiers();
    // Without the flat 10 and with the scalar source gone, only the buff's doubling is left on
    // top: 125 * 1.5 * 2 = 375.
    EXPECT_FLOAT_EQ(state.GetHyperspaceSpeed(), 100.0f * 1.25f * 1.5f * 2.0f);
    // Without a player there is no race speed.
    ship.playerIndex = -1;
    EXPECT_EQ(state.GetHyperspaceSpeed(), 0.0f);
    // The jump is ended and the ship's owner removal handled before the parents are taken away;
    // the star and the destination are locals, while the well lives on in the fixture.
    ship.IHyperspace::m_state = HyperspaceState::None;
    ship.playerIndex = 0;
    ship.OnOwnerRemoved(&ship);
    well.SetParent(nullptr);
    destination.SetParent(nullptr);
}

// Within a physics pass each worker remembers its last safety answer for a well and player:
// ships read one after another across wells and players answer as each asked alone, and what
// the players learn between passes shows in the next pass (and at once outside one).
TEST_F(SafetyTest, SafetyOfOnePhysicsPassFollowsEachShipAndIsNotKeptBeyondIt) {
    MotionTestEntity enemyWell(10, WellParts());
    enemyWell.SetGalaxy(&galaxy);
    enemyWell.playerOwnerIndex = 1;
    MotionTestEntity a(2, Ship()), b(3, Ship()), c(4, Ship());
    for (MotionTestEntity* s : {&a, &b, &c}) s->SetGalaxy(&galaxy);
    a.playerIndex = 0;
    a.SetParent(&well);
    b.playerIndex = 0;
    b.SetParent(&enemyWell);
    c.playerIndex = 1;
    c.SetParent(&well);
    knowledge.armedEnemiesAt.insert({&well, 1});  // player 1 saw armed enemies in the well
    // Neighbours in this list mostly differ in well or player, so a remembered answer has to be
    // replaced again and again; where they agree, as with ship and a, it may be reused.
    MotionTestEntity* order[] = {&ship, &a, &b, &c, &a, &ship, &c, &b};
    const auto answers = [&] {
        std::vector<bool> out;
        for (MotionTestEntity* s : order) out.push_back(s->IShipPhysics::state.IsSafe());
        return out;
    };
    const std::vector<bool> alone = answers();
    // b is unsafe because player 1 owns its well, c because its player saw armed enemies; ship and
    // a are safe.
    EXPECT_EQ(alone, (std::vector<bool>{true, true, false, false, true, true, false, false}));
    {
        // The pass lasts as long as this object, so the braces set exactly which readings fall
        // inside it.
        const IShipPhysics::HyperspaceSpeedPass pass(&galaxy);
        EXPECT_EQ(answers(), alone);
    }
    // Changed while no pass is open, so the plain readings that follow must show it at once; with
    // it nobody in the list is safe any more.
    knowledge.armedEnemiesAt.insert({&well, 0});  // now player 0 saw them too
    const std::vector<bool> later = answers();
    EXPECT_EQ(later, (std::vector<bool>{false, false, false, false, false, false, false, false}));
    {
        const IShipPhysics::HyperspaceSpeedPass pass(&galaxy);
        EXPECT_EQ(answers(), later) << "nothing of the pass before";
    }
    {
        // Another galaxy's pass leaves this galaxy's ships to ask each time.
        Galaxy elsewhere;
        // Declared after its galaxy, so the pass ends before that galaxy is destroyed.
        const IShipPhysics::HyperspaceSpeedPass pass(&elsewhere);
        // Erased while the foreign pass is open: the ships must notice straight away, since that
        // pass does not cover their galaxy.
        knowledge.armedEnemiesAt.erase({&well, 0});
        EXPECT_EQ(answers(), alone);
    }
    for (MotionTestEntity* s : {&a, &b, &c}) {
        s->SetParent(nullptr);
        s->SetGalaxy(nullptr);
    }
    enemyWell.SetGalaxy(nullptr);
}

// The same questions as for safety, now for jump speeds: shared inside a pass, forgotten after it,
// and untouched by a pass of another galaxy.
TEST_F(SafetyTest, JumpSpeedsOfOnePhysicsPassAreSharedAndNotKeptBeyondIt) {
    RaceResearch research;
    research.race.baseHyperspaceSpeed = 100.0f;
    research.race.hyperspaceSpeedBetweenStarsMultiplier = 2.0f;
    research.race.hyperspaceSpeedToFriendlyOrbitBodiesMultiplier = 1.5f;
    MotionParts starParts;
    starParts.star = starParts.orbitBody = true;
    // Two different stars, so this jump is one between stars: 100 * 2 = 200, with no research
    // entries to change it.
    MotionTestEntity home(20, starParts), away(22, starParts);
    MotionTestEntity destination(21, WellParts());
    well.SetParent(&home);
    destination.SetParent(&away);
    MotionTestEntity other(2, Ship());
    other.SetGalaxy(&galaxy);
    other.playerIndex = 0;
    other.SetParent(&well);
    other.Buffs().AddFloatModifier(BuffEntityModifierType::HyperspaceSpeed, 1.0f);  // twice as fast
    // Both ships make the same jump for the same player, so the speed worked out for one holds for
    // the other up to its own buff.
    for (MotionTestEntity* jumper : {&ship, &other}) {
        jumper->players = &research;
        jumper->parts.hyperspace = true;
        jumper->AddHyperspaceSegment(&destination, &well, false, false);
        jumper->IHyperspace::m_state = HyperspaceState::Hyperspace;
    }
    const auto speeds = [&] {
        return std::pair(ship.IShipPhysics::state.GetHyperspaceSpeed(), other.IShipPhysics::state.GetHyperspaceSpeed());
    };
    {
        const IShipPhysics::HyperspaceSpeedPass pass(&galaxy);
        EXPECT_EQ(speeds(), std::pair(200.0f, 400.0f));  // each ship's own buff on the shared jump speed
    }
    destination.playerOwnerIndex = 0;  // the destination became the player's own
    // Friendly now, so 200 * 1.5 = 300, and twice that for the buffed ship.
    EXPECT_EQ(speeds(), std::pair(300.0f, 600.0f));
    {
        const IShipPhysics::HyperspaceSpeedPass pass(&galaxy);
        EXPECT_EQ(speeds(), std::pair(300.0f, 600.0f));  // nothing of the pass before
    }
    {
        // Another galaxy's pass leaves this galaxy's speeds to be worked out each time.
        Galaxy elsewhere;
        const IShipPhysics::HyperspaceSpeedPass pass(&elsewhere);
        EXPECT_EQ(speeds(), std::pair(300.0f, 600.0f));
        // Taken back while the foreign pass is open; the friendly multiplier must drop out at the
        // very next reading.
        destination.playerOwnerIndex = -1;
        EXPECT_EQ(speeds(), std::pair(200.0f, 400.0f));
    }
    for (MotionTestEntity* jumper : {&ship, &other}) {
        jumper->IHyperspace::m_state = HyperspaceState::None;
        jumper->OnOwnerRemoved(jumper);
    }
    other.SetParent(nullptr);
    other.SetGalaxy(nullptr);
    well.SetParent(nullptr);
    destination.SetParent(nullptr);
}

// Titans and capital ships each have their own research and share a third one, and the two factors
// multiply. Other kinds of ship take none of them.
TEST_F(ShipPhysicsLimitsTest, AngularResearchOfTitansAndCapitalShips) {
    FakeResearch research;
    research.values[ResearchFloatModifierType::TitanAngularThrustAdjustment] = 1.0f;
    research.values[ResearchFloatModifierType::CapitalShipAngularThrustAdjustment] = 0.5f;
    research.values[ResearchFloatModifierType::CapitalShipAndTitanAngularThrustAdjustment] = -1.0f;
    struct Case {
        // A pointer to the flag that names the kind, so one loop can switch on a different part
        // for each case.
        bool MotionParts::*kind;
        int player;
        float expected;
    };
    const Case cases[] = {
        {&MotionParts::titan, 0, 1.0f},         // 2 x 1/2
        {&MotionParts::capitalShip, 0, 0.75f},  // 1.5 x 1/2
        {&MotionParts::frigate, 0, 1.0f},       // no research
        {&MotionParts::titan, -1, 1.0f},        // no player: scalars 1
        {&MotionParts::capitalShip, 4, 1.0f},   // a player the lookup does not hold
    };
    for (const Case& c : cases) {
        // Starts from empty parts and not from Ship(), which would make every case a capital ship
        // as well.
        MotionParts parts;
        parts.shipPhysics = true;
        parts.*c.kind = true;
        MotionTestEntity ship(1, parts);
        ship.players = &research;
        ship.playerIndex = c.player;
        ship.physicsDefinition.maxAccelerationAngular = 1.0f;
        EXPECT_FLOAT_EQ(ship.IShipPhysics::state.GetMaxAccelerationAngular(), c.expected) << c.player;
    }
    MotionParts parts;
    parts.shipPhysics = parts.frigate = true;
    MotionTestEntity frigate(1, parts);
    frigate.physicsDefinition.maxAccelerationAngular = 2.0f;
    // Buffs, unlike the research, do reach a frigate: 2 / (1 + 1) = 1.
    frigate.Buffs().AddFloatModifier(BuffEntityModifierType::AngularThrust, -1.0f);
    EXPECT_EQ(frigate.IShipPhysics::state.GetMaxAccelerationAngular(), 1.0f);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// Compares the whole limits line as text, so number format, order and labels are all fixed here.
TEST(ShipPhysicsPrintTest, TheLimitsLineFollowsTheStateLines) {
    Testing::MotionParts parts;
    parts.capitalShip = parts.shipPhysics = true;
    Testing::MotionTestEntity ship(1, parts, nullptr, 2.0f);
    ship.physicsDefinition.maxSpeedLinear = 100.0f;
    ship.physicsDefinition.maxAccelerationLinear = 10.0f;
    ship.physicsDefinition.maxAccelerationStrafe = 3.0f;
    ship.physicsDefinition.maxDecelerationLinear = 20.0f;
    ship.physicsDefinition.maxAccelerationAngular = 0.5f;
    ship.physicsDefinition.maxDecelerationAngular = 0.25f;
    // Angular acceleration times mass: 0.5 * 2 = 1.
    EXPECT_EQ(ship.GetMaxTorque(), 1.0f);
    const std::string text = Testing::PrintedText([&](File* f) { ship.IShipPhysics::PrintCheckSum(f); });
    // The state lines write DL= with an equals sign, so the first DL: with a colon is where the
    // limits line begins.
    const std::string last = text.substr(text.find("DL:"));
    const int basisSum = static_cast<int>(CheckSum::FromGalaxyBasis(GalaxyBasis()));
    // The values after AS are forces and torques next to plain rates, each times the mass of 2: 10
    // gives 20, 20 gives 40, 0.5 gives 1 and 0.25 gives 0.5. The line ends with the sum of a
    // default basis, cast to int and so printed with a sign.
    EXPECT_EQ(last, "DL:20.000000 SL:100.000000 AL:10.000000 DL:20.000000 AS:3.000000 TF:20.000000 DL:40.000000 "
                    "AA:0.500000 DA:0.250000 AA:1.000000 DA:0.500000 SO:" +
                        std::to_string(basisSum) + "\n");
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the state lines come first.
    EXPECT_EQ(text.rfind("SP: ", 0), 0u);

    // A fighter's line ends with the checksum of its squad's last known basis.
    Testing::MotionParts fighterParts;
    fighterParts.fighter = fighterParts.shipPhysics = true;
    Testing::MotionTestEntity fighter(2, fighterParts, nullptr, 2.0f);
    Testing::MotionParts squadParts;
    squadParts.squad = true;
    Testing::MotionTestEntity squad(3, squadParts);
    GalaxyBasis seen;
    // Away from the origin, so that the basis summed here is not the default one the capital
    // ship's line ended with.
    seen.Pos.SectorPosition = Vector3(100.0f, 200.0f, 300.0f);
    squad.ISquad::lastKnownBasis = seen;
    fighter.IFighter::squad = &squad;
    const std::string fighterText = Testing::PrintedText([&](File* f) { fighter.IShipPhysics::PrintCheckSum(f); });
    // The squad is declared after the fighter and is destroyed first, so the pointer is cleared
    // before that happens.
    fighter.IFighter::squad = nullptr;
    EXPECT_NE(fighterText.find("SO:" + std::to_string(static_cast<int>(CheckSum::FromGalaxyBasis(seen))) + "\n"),
              std::string::npos)
        << fighterText;
}

}  // namespace
}  // namespace Zorv
