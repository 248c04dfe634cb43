// The debug overlay's lines of the mover and of the ship physics, and where a block of them
// goes over an entity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/debug_text_block.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/entity/interfaces/name.h"
#include "support/debug_lines.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::LineTexts;
using Testing::MotionParts;
using Testing::MotionTestEntity;

// Carries a name part and none of the mover's, so a segment can target something whose name the
// overlay is able to print.
class NamedEntity : public Entity, public IName {
public:
    NamedEntity() : IName(this) {}
    ZV_ENTITY_PART(Name, IName)
};

// Switches on the mover and ship physics together, since the tests print the lines of both. The
// flag decides whether the mover's text begins with the fail-safe timer line.
MotionParts Mover(bool formationMember) {
    MotionParts parts;
    parts.move = parts.shipPhysics = true;
    parts.formationMember = formationMember;
    return parts;
}

TEST(MotionDebugText, TheMoverNamesEachSegmentsKindTargetAndFollowFlag) {
    MotionTestEntity ship(1, Mover(false));
    NamedEntity named;
    named.name = u"Vesta";
    MotionTestEntity unnamed(2, MotionParts());
    IMove::MoveSegment face;
    face.owner = &ship;
    face.m_faceDirection = true;
    face.direction = Vector3(0.0f, 0.0f, 1.0f);
    IMove::MoveSegment goTo;
    goTo.owner = &ship;
    goTo.m_goThruPosition = true;
    goTo.target = &named;
    goTo.follow = true;
    IMove::MoveSegment avoid;
    avoid.owner = &ship;
    avoid.m_avoidCollision = true;
    avoid.target = &unnamed;
    // Each goes in front of the ones before.
    ship.AddMoveSegment(avoid, false, false);
    ship.AddMoveSegment(goTo, false, false);
    ship.AddMoveSegment(face, false, false);
    DebugTextRender::StringInfoVector lines;
    ship.IMove::AddDebugText(lines);
    // The list prints front to back, so the last segment added comes first. A segment with no
    // target prints None, one aimed at a named entity prints its name, and a target without a name
    // part prints non-IName.
    EXPECT_EQ(LineTexts(lines), (std::vector<std::u16string>{
                                    u"Method = m_faceDirection TargetName = None Follow = FALSE",
                                    u"Method = m_goThruPosition TargetName = Vesta Follow = TRUE",
                                    u"Method = m_avoidCollision TargetName = non-IName Follow = FALSE",
                                }));
    // The ship is declared before both targets and so is destroyed after them. Emptying its list
    // here keeps any segment from referring to a target that is already gone.
    ship.ClearMoveSegments();
}

TEST(MotionDebugText, AFormationMemberShowsTheFailSafeTimerFirst) {
    // The game clock is global, so its tick and seconds are kept to be put back at the end.
    const int tick = g_TimeSystem->GetGameTick();
    const double seconds = g_TimeSystem->GetGameSeconds();
    g_TimeSystem->SetGameTime(1000, 10.0);
    MotionTestEntity ship(1, Mover(true));
    DebugTextRender::StringInfoVector lines;
    ship.IMove::AddDebugText(lines);
    // With the timer not started the time prints as zero, although the clock stands at 10 seconds.
    // No segments were added, so this is the only line.
    EXPECT_EQ(LineTexts(lines), (std::vector<std::u16string>{u"UsingTimer = FALSE Time = 0.000000"}));
    ship.failSafeTimerStarted = true;
    ship.failSafeHyperspaceTimerStartTime = 7.5f;
    lines.Clear();
    ship.IMove::AddDebugText(lines);
    // The time shown is what has elapsed since the start: 10.0 - 7.5 = 2.5 seconds.
    EXPECT_EQ(LineTexts(lines), (std::vector<std::u16string>{u"UsingTimer = TRUE Time = 2.500000"}));
    g_TimeSystem->SetGameTime(tick, seconds);
}

TEST(MotionDebugText, ANewShipPhysicsStatePrintsItsFourLines) {
    MotionTestEntity ship(7, Mover(false));
    DebugTextRender::StringInfoVector lines;
    ship.IShipPhysics::AddDebugVelocityText(lines);
    EXPECT_EQ(LineTexts(lines),
              (std::vector<std::u16string>{
                  u"Net = 0.00 Dist = 0.00 Stopping = 0.00 Desired = 0.00 Done:True",
                  u"AngVel = 0.00 Dist = 0.00 DotToDest = 0.00 Roll = 0.0000 Done:True",
                  u"ID = 7 RestrictedSpeed:False 0.00 CanReachTargetAtCurrentSpeed:False TimeToStop:True",
                  u"TimeForRotation:0.0 TimeInCycle:0.0 TurnRadius:0.00",
              }));
    // This is a reference to the ship's own state, so the values written below show up in the next
    // print.
    IShipPhysics::State& state = ship.IShipPhysics::GetState();
    state.m_Roll = 0.123456f;
    // Exactly halfway at one decimal, and 1.25 has an exact binary form; the expected text is 1.2,
    // not 1.3.
    state.m_TimeForRotation = 1.25f;
    state.m_TurnRadius = 512.3456f;
    state.m_RestrictMaxSpeedLinear = true;
    state.m_MaxSpeedLinearRestriction = 50.0f;
    lines.Clear();
    ship.IShipPhysics::AddDebugVelocityText(lines);
    const std::vector<std::u16string> texts = LineTexts(lines);
    EXPECT_EQ(texts[1], u"AngVel = 0.00 Dist = 0.00 DotToDest = 0.00 Roll = 0.1235 Done:True");
    EXPECT_EQ(texts[2], u"ID = 7 RestrictedSpeed:True 50.00 CanReachTargetAtCurrentSpeed:False TimeToStop:True");
    EXPECT_EQ(texts[3], u"TimeForRotation:1.2 TimeInCycle:0.0 TurnRadius:512.35");
}

TEST(MotionDebugText, ViewsRunOnlyUnderTheirTogglesAndTheBlockSitsAboveTheEntity) {
    MotionTestEntity ship(1, Mover(false));
    MotionTestEntity plain(2, MotionParts());
    EXPECT_EQ(std::u16string(GetShowPhysicsVelocityToggle().label), u"Show Physics - Velocity");
    EXPECT_EQ(std::u16string(GetShowPhysicsDestinationToggle().label), u"Show Physics - Destination");
    EXPECT_EQ(std::u16string(GetShowPhysicsOtherToggle().label), u"Show Physics - Other");
    // The result counts the views that ran, not what was drawn.
    EXPECT_EQ(DrawShipPhysicsDebugViews(&ship, GalaxyPosition()), 0) << "all three off at start";
    GetShowPhysicsVelocityToggle().value = true;
    GetShowPhysicsOtherToggle().value = true;
    // Not drawn in this frame: the views run and draw nothing.
    EXPECT_EQ(DrawShipPhysicsDebugViews(&ship, GalaxyPosition()), 2);
    // Two toggles are still on here, so the zero comes from the entity lacking ship physics.
    EXPECT_EQ(DrawShipPhysicsDebugViews(&plain, GalaxyPosition()), 0) << "no ship physics";
    // The toggles outlive the test; left on, they would break the check that all are off at start
    // if it ran again.
    GetShowPhysicsVelocityToggle().value = false;
    GetShowPhysicsOtherToggle().value = false;
    // Nothing is checked afterwards: the call only has to return for a mover without segments.
    ship.IMove::DrawDebugText();

    const Rectangle area = GetDebugTextBlockArea(400, 300, 120, 30);
    // Edges run left, top, right, bottom, with y growing downwards. The 120 wide block is centred
    // on x = 400, giving 340 to 460; its 30 high body spans 240 to 270, leaving a gap of 30 above
    // y = 300.
    EXPECT_EQ(area, (Rectangle{340, 240, 460, 270}));
}

}  // namespace
}  // namespace Zorv
