/*
 * Tests how movement orders are stored, carried out, saved and refused. An order becomes a segment
 * at the front of the mover's list; the current segment is turned into a destination in the
 * ship-physics state, and Update drops it once the done flags or the distance show arrival. The
 * tests play the steering themselves, writing flags, positions and jump states by hand between
 * calls. Part flags give an entity its abilities, and AddChild puts a mover into a body's gravity
 * well, which decides whether a target is local, needs a jump or is refused. Game time is global,
 * so a test that sets it must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/archive/checksum.h"
#include "engine/render/mesh/mesh.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/entity_enums.h"
#include "motion_test_util.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;
using Segment = IMove::MoveSegment;

// The shipPhysics part matters here: the mover writes its destination into that part's state,
// which many tests read back. Phase jumps are left out, so a test that needs them sets
// parts.hyperspace itself.
MotionParts Ship() {
    MotionParts parts;
    parts.capitalShip = true;
    parts.move = true;
    parts.shipPhysics = true;
    return parts;
}

// An orbit body can hold children, and a mover added as a child counts as being in its gravity
// well. There is no mesh part, which changes the arrival distance tested further down.
MotionParts Body() {
    MotionParts parts;
    parts.planet = true;
    parts.orbitBody = true;
    return parts;
}

// Game time set for the test, put back afterwards.
class GameTime {
public:
    // Tick and seconds are saved together because SetGameTime takes both. The destructor restores
    // them even when a failed ASSERT leaves the test early.
    GameTime() : tick(g_TimeSystem->GetGameTick()), seconds(g_TimeSystem->GetGameSeconds()) {}
    ~GameTime() { g_TimeSystem->SetGameTime(tick, seconds); }
    // Runs at 100 ticks a second, the fraction cut off: Set(40.5) gives tick 4050 and 40.5
    // seconds.
    void Set(double s) { g_TimeSystem->SetGameTime(static_cast<int>(s * 100.0), s); }

private:
    int tick;
    double seconds;
};

std::string SegmentText(Segment& segment) { return Testing::TextOf(segment); }

TEST(MoveSegmentTest, ADefaultSegmentAndItsChecks) {
    MotionTestEntity owner(12, Ship());
    Segment segment;
    segment.owner = &owner;
    EXPECT_TRUE(segment.acceptCloser);
    EXPECT_FALSE(segment.done || segment.m_goToPosition || segment.useTolerance || segment.follow);
    // acceptCloser is the one flag that starts true, so a copy that fell back to zeroed flags
    // would show up here.
    const Segment copy(segment);
    EXPECT_TRUE(copy.acceptCloser);
    // 12 + acceptCloser + four Fletcher-32 terms of zero words (each 0xFFFFFFFF).
    EXPECT_EQ(CheckSum::Fletcher32(0.0f), 0xFFFFFFFFu);
    // Adding 0xFFFFFFFF is the same as subtracting one in 32-bit arithmetic, so 12 + 1 - 4 = 9.
    // The owner counts by its entity id.
    EXPECT_EQ(segment.GetCheckSum(), 9u);
    // The four -1 values are the same zero-word hashes printed as signed numbers: offset, entry
    // offset, tolerance and direction. Some labels appear twice, such as O for owner and offset,
    // so the position in the line tells them apart.
    EXPECT_EQ(Testing::PrintedText([&](File* f) { segment.PrintCheckSum(f); }),
              "MoveSegment O=12 D=0 GTP=0 GThP=0 GTM=0 FD=0 EX=0 RC=0 HP=0 WH=0 AC=0 T=0 HT=0 HS=0 CT=0 O=-1 EH=-1 "
              "AC=1 UT=0 T=-1 D=-1 F=0\n");
    const std::string text = SegmentText(segment);
    EXPECT_TRUE(Testing::KeysInOrder(
        text, {"owner", "entityID 12", "done", "goToPosition", "goThruPosition", "goToMovingPosition",
               "exitGravityWell", "rotateToCharge", "hyperspaceToPosition", "travelThroughWormhole",
               "faceDirection", "avoidCollision", "target", "hyperspaceTarget", "hyperspaceSource",
               "collisionTarget", "offset", "offsetFromOrbitBodyWhenHyperspaceEntered", "acceptCloser",
               "useTolerance", "tolerance", "direction", "follow"}));
}

TEST(MoveSegmentTest, EachKindReadsBackWithItsReferences) {
    MotionTestEntity owner(12, Ship());
    MotionTestEntity target(20, Body());
    MotionTestEntity source(21, Body());
    MotionTestEntity obstacle(22, Body());
    // Pointers to members let one loop body set a different kind flag on each pass and test the
    // same flag after loading.
    bool Segment::*kinds[] = {&Segment::m_goToPosition,        &Segment::m_goThruPosition,
                              &Segment::m_goToMovingPosition,  &Segment::m_exitGravityWell,
                              &Segment::m_rotateToCharge,      &Segment::m_hyperspaceToPosition,
                              &Segment::m_faceDirection,       &Segment::m_avoidCollision};
    for (bool Segment::*kind : kinds) {
        Segment segment;
        segment.owner = &owner;
        segment.*kind = true;
        segment.target = &target;
        segment.hyperspaceTarget = &target;
        segment.hyperspaceSource = &source;
        segment.collisionTarget = &obstacle;
        // Not a kind of its own: it qualifies a jump, so it is set only on the pass for
        // m_hyperspaceToPosition.
        segment.travelThroughWormhole = kind == &Segment::m_hyperspaceToPosition;
        segment.offset = {1.5f, -2.0f, 3.0f};
        segment.offsetFromOrbitBodyWhenHyperspaceEntered = {4.0f, 5.0f, 6.0f};
        segment.useTolerance = true;
        segment.acceptCloser = false;
        segment.tolerance = 250.0f;
        segment.direction = {0.0f, 0.0f, 1.0f};
        segment.follow = true;
        const std::string text = SegmentText(segment);
        // The data goes from text to a segment, then to binary and to a second segment. Comparing
        // the last one with the first text therefore covers both formats in one pass. Saved
        // references are entity ids, so ReadResolved needs every entity the segment names.
        Segment fromText;
        ASSERT_TRUE(Testing::ReadResolved(Testing::TextRecordFile(text), {&owner, &target, &source, &obstacle},
                                          [&](Archive& a) { fromText.ReadContents(a); }));
        const std::string binary = Testing::WriteRecordFile(true, [&](Archive& a) { fromText.WriteContents(a); });
        Segment fromBinary;
        ASSERT_TRUE(Testing::ReadResolved(binary, {&owner, &target, &source, &obstacle},
                                          [&](Archive& a) { fromBinary.ReadContents(a); }));
        EXPECT_EQ(SegmentText(fromBinary), text);
        EXPECT_EQ(fromBinary.owner, &owner);
        EXPECT_EQ(fromBinary.collisionTarget, &obstacle);
        EXPECT_TRUE(fromBinary.*kind);
        // The checksum is compared as well as the text because it is computed from the fields
        // directly, not through the archive.
        EXPECT_EQ(fromBinary.GetCheckSum(), segment.GetCheckSum());
    }
}

TEST(MoveSegmentTest, Destinations) {
    MotionTestEntity owner(1, Ship());
    MotionTestEntity target(2, Body());
    owner.PlaceAt({1000.0f, 0.0f, 0.0f});
    target.PlaceAt({4000.0f, 0.0f, 0.0f});
    Segment goTo;
    goTo.owner = &owner;
    goTo.m_goToPosition = true;
    goTo.target = &target;
    goTo.offset = {0.0f, 10.0f, 0.0f};
    // The target's position plus the offset: (4000, 0, 0) + (0, 10, 0).
    EXPECT_EQ(goTo.GetDestinationPosition(false).SectorPosition, Vector3(4000.0f, 10.0f, 0.0f));
    // With a tolerance, 500 units from the target on the owner's side, whatever the offset.
    goTo.useTolerance = true;
    goTo.tolerance = 500.0f;
    // The owner stands at x = 1000, so the point lies on the near side: 4000 - 500 = 3500. The y
    // offset of 10 plays no part.
    EXPECT_EQ(goTo.GetDestinationPosition(false).SectorPosition, Vector3(3500.0f, 0.0f, 0.0f));
    // Without a target, the owner's position plus the offset.
    Segment through;
    through.owner = &owner;
    through.m_goThruPosition = true;
    through.offset = {0.0f, 0.0f, 5.0f};
    EXPECT_EQ(through.GetDestinationPosition(false).SectorPosition, Vector3(1000.0f, 0.0f, 5.0f));
    Segment face;
    face.owner = &owner;
    face.m_faceDirection = true;
    face.target = &target;
    // Turning needs no travel, so the destination is the owner's own position even though a target
    // is set.
    EXPECT_EQ(face.GetDestinationPosition(false).SectorPosition, Vector3(1000.0f, 0.0f, 0.0f));
    // Offsets carry whole cells.
    goTo.useTolerance = false;
    goTo.offset = {100000.0f, 0.0f, 0.0f};
    // 4000 + 100000 = 104000 is more than one cell holds, so the excess moves into the cell index
    // instead of staying in SectorPosition.
    EXPECT_EQ(goTo.GetDestinationPosition(false).SectorIndexX, 1);
    // Must exist before the call below so that it catches the assertion. A segment with no kind
    // flag reports it once and falls back to the owner's position.
    ReportRecorder reports;
    Segment none;
    none.owner = &owner;
    EXPECT_EQ(none.GetDestinationPosition(false).SectorPosition, owner.Position().SectorPosition);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(MoverTest, AnEmptyMoverSavesChecksumsAndPrints) {
    MotionTestEntity owner(3, Ship());
    // Naming IMove in the call bypasses any override in the test entity, so the record holds the
    // mover's part alone.
    const std::string text = Testing::TextRecordBody(
        Testing::WriteRecordFile(false, [&](Archive& a) { owner.IMove::WriteContents(a); }));
    EXPECT_TRUE(Testing::KeysInOrder(
        text, {"moveSegmentCount 0", "failSafeTimerStarted FALSE", "failSafeHyperspaceTimerStartTime -1"}));
    // With no segments and the flag unset, what remains is the hash of the start time -1.0f. Its
    // bits are 0xBF800000, and the words 0x0000 and 0xBF80 leave 0xBF80 in both halves.
    EXPECT_EQ(owner.IMove::GetCheckSum(), 0xBF80BF80u);
    EXPECT_EQ(Testing::PrintedText([&](File* f) { owner.IMove::PrintCheckSum(f); }), "FailSafe (0) (-1.000000)\n");
}

TEST(MoverTest, SegmentsGoInAtTheFrontAndSaveInListOrder) {
    MotionTestEntity owner(3, Ship());
    MotionTestEntity a(10, Body());
    MotionTestEntity b(11, Body());
    // Segments are pushed to the front, so the steps are added in reverse: first the jump, then
    // leaving the well, which has to run before it. The destination comes first in the arguments,
    // then the source.
    owner.AddHyperspaceSegment(&b, &a, false, false);
    owner.AddExitGravityWellSegment(&a, &b);
    ASSERT_EQ(owner.GetMoveSegments().Size(), 2);
    EXPECT_TRUE(owner.GetCurrentMoveSegment()->m_exitGravityWell);
    EXPECT_TRUE(owner.GetNextMoveSegment()->m_hyperspaceToPosition);
    EXPECT_EQ(owner.GetHyperspaceMoveSegment(), owner.GetNextMoveSegment());
    EXPECT_EQ(owner.GetExitGravityWellMoveSegment(), owner.GetCurrentMoveSegment());
    // The final target comes from the jump at the back of the list, not from the segment being
    // run.
    EXPECT_EQ(owner.GetFinalTarget(), &b);
    owner.failSafeTimerStarted = true;
    owner.failSafeHyperspaceTimerStartTime = 12.5f;
    const uint32_t sum = owner.IMove::GetCheckSum();
    // The mover's checksum is a plain sum: its segments, the hash of the timer's start and 1 for
    // the started flag.
    EXPECT_EQ(sum, owner.GetCurrentMoveSegment()->GetCheckSum() + owner.GetNextMoveSegment()->GetCheckSum() +
                       CheckSum::Fletcher32(12.5f) + 1u);

    const std::string file = Testing::WriteRecordFile(false, [&](Archive& ar) { owner.IMove::WriteContents(ar); });
    // Both copies use id 3 like the original, because the owner's id is part of a segment's
    // checksum and of its printed line.
    MotionTestEntity copy(3, Ship());
    ASSERT_TRUE(Testing::ReadResolved(file, {&owner, &a, &b}, [&](Archive& ar) { copy.IMove::ReadContents(ar); }));
    const std::string binary = Testing::WriteRecordFile(true, [&](Archive& ar) { copy.IMove::WriteContents(ar); });
    MotionTestEntity third(3, Ship());
    ASSERT_TRUE(Testing::ReadResolved(binary, {&owner, &a, &b}, [&](Archive& ar) { third.IMove::ReadContents(ar); }));
    EXPECT_EQ(third.IMove::GetCheckSum(), sum);
    ASSERT_EQ(third.GetMoveSegments().Size(), 2);
    EXPECT_TRUE(third.GetCurrentMoveSegment()->m_exitGravityWell);
    EXPECT_EQ(Testing::PrintedText([&](File* f) { third.IMove::PrintCheckSum(f); }),
              Testing::PrintedText([&](File* f) { owner.IMove::PrintCheckSum(f); }));
}

TEST(MoverTest, AHostileSegmentCountReadsNoSegment) {
    MotionTestEntity owner(3, Ship());
    ReportRecorder reports;
    // The record claims two billion segments but contains none. The count must not be taken at its
    // word: the read returns false, adds nothing to the list and leaves a report.
    const bool ok = Testing::ReadResolved(
        Testing::TextRecordFile("moveSegmentCount 2000000000\nfailSafeTimerStarted TRUE\n"), {&owner},
        [&](Archive& ar) { owner.IMove::ReadContents(ar); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
    EXPECT_FALSE(reports.IsEmpty());
}

TEST(MoverTest, MoveToTargetReplacesEverySegmentAndStartsAtOnce) {
    MotionTestEntity owner(3, Ship());
    MotionTestEntity a(10, Body());
    MotionTestEntity b(11, Body());
    a.PlaceAt({500.0f, 0.0f, 0.0f});
    owner.AddExitGravityWellSegment(&a, &b);
    owner.AddExitGravityWellSegment(&a, &b);
    owner.AddExitGravityWellSegment(&a, &b);
    ASSERT_EQ(owner.GetMoveSegments().Size(), 3);
    // The tolerance of 100 pulls the stopping point back towards the owner at the origin: 500 -
    // 100 = 400.
    owner.MoveToTarget(&a, true, false, 100.0f);
    ASSERT_EQ(owner.GetMoveSegments().Size(), 1);
    // A reference to the live state, so the checks see what the order wrote. No Update runs before
    // them, which shows that the order itself sets the destination and clears the done flags.
    const IShipPhysics::State& state = owner.IShipPhysics::state;
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::StopAt);
    EXPECT_EQ(state.m_DestinationState.position.SectorPosition, Vector3(400.0f, 0.0f, 0.0f));
    EXPECT_FALSE(state.m_DoneLinear);
    EXPECT_FALSE(state.IsDestinationDone());
    // Arriving (the steering sets both done flags) finishes it at the next visit.
    owner.IShipPhysics::state.m_DoneLinear = true;
    owner.IShipPhysics::state.m_DoneAngular = true;
    owner.IMove::Update();
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
}

TEST(MoverTest, GoalsOfEachKind) {
    MotionTestEntity owner(3, Ship());
    MotionTestEntity target(10, Body());
    target.PlaceAt({0.0f, 0.0f, 800.0f});
    // The arrival speed is the length of this velocity: the square root of 9 + 16 is 5.
    target.ILinearVelocity::velocity = {3.0f, 4.0f, 0.0f};
    IShipPhysics::State& state = owner.IShipPhysics::state;
    owner.MoveThroughTarget(&target, Vector3());
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::PassThrough);
    owner.MoveToMovingTarget(&target, Vector3());
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::ArriveWithSpeed);
    EXPECT_EQ(state.m_DestinationState.speed, 5.0f);
    // The direction need not be of unit length: (0, 2, 0) is stored as (0, 1, 0).
    owner.FaceDirection({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::FaceDirection);
    EXPECT_EQ(state.m_DestinationState.forward, Vector3(0.0f, 1.0f, 0.0f));
    // One degree in radians.
    EXPECT_EQ(state.m_DestinationState.angleTolerance, 0.017453292f);
    // A pure turn has no distance to cover, so the linear half counts as done at once and the
    // angular flag alone holds the segment open.
    EXPECT_TRUE(state.m_DoneLinear);
    EXPECT_FALSE(state.m_DoneAngular);
    owner.FacePosition(target.Position());
    // The position is turned into a direction from the owner at the origin: (0, 0, 800) becomes
    // (0, 0, 1).
    EXPECT_EQ(state.m_DestinationState.forward, Vector3(0.0f, 0.0f, 1.0f));
    owner.ClearMoveSegments();
    EXPECT_EQ(state.m_DestinationState.goal, IShipPhysics::Goal::None);
    EXPECT_TRUE(state.IsDestinationDone());
}

TEST(MoverTest, AFollowSegmentNeverFinishesByArrivalOnlyWhenItsTargetGoes) {
    MotionTestEntity owner(3, Ship());
    MotionTestEntity target(10, Body());
    target.AddChild(&owner);  // in the target's own well
    // The third argument makes the segment follow. Sharing the target's well matters, since a
    // mover that cannot jump has a target in another well refused, which would end the segment for
    // a different reason.
    owner.MoveToTarget(&target, true, true, 10.0f);
    // The same flags that finish an ordinary MoveToTarget; here the segment must survive the
    // Update.
    owner.IShipPhysics::state.m_DoneLinear = owner.IShipPhysics::state.m_DoneAngular = true;
    owner.IMove::Update();
    EXPECT_EQ(owner.GetMoveSegments().Size(), 1);
    // Removing the target must take the segment with it, or the list would keep a pointer to an
    // entity that is gone. The physics destination is ended too, so the ship does not steer on.
    owner.OnEntityRemoved(&target);
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
    EXPECT_TRUE(owner.IShipPhysics::state.IsDestinationDone());
}

TEST(MoverTest, ATargetInAnotherWellIsRefusedWithoutAPhaseJumpPart) {
    MotionTestEntity owner(3, Ship());
    MotionTestEntity here(10, Body());
    MotionTestEntity there(11, Body());
    here.AddChild(&owner);
    // The result is a code: 0 accepts the target, 3 means there is none, and 1 means it is in
    // another well that the mover cannot jump to.
    EXPECT_EQ(owner.CheckMoveToTarget(nullptr, false, true), 3);
    EXPECT_EQ(owner.CheckMoveToTarget(&here, false, true), 0);
    EXPECT_EQ(owner.CheckMoveToTarget(&there, false, true), 1);
    // The step finds the target refused and finishes the segment.
    owner.MoveToTargetWithOffset(&there, Vector3());
    // The order may drop the refused segment at once or only mark it done; after the next Update
    // it must be gone either way.
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty() || owner.GetCurrentMoveSegment()->done);
    owner.IMove::Update();
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
    here.RemoveChild(&owner);
}

TEST(MoverTest, NothingChangesWhileTheOwnerChargesOrJumps) {
    MotionParts parts = Ship();
    parts.hyperspace = true;
    MotionTestEntity owner(3, parts);
    MotionTestEntity target(10, Body());
    owner.m_state = HyperspaceState::Charging;
    // New orders are ignored while charging, so the list stays empty instead of queuing the move
    // for later.
    owner.MoveToTargetWithOffset(&target, Vector3());
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
    // Back to None for a moment, because the lock would also keep out the segment that the next
    // check needs.
    owner.m_state = HyperspaceState::None;
    owner.AddHyperspaceSegment(&target, nullptr, false, false);
    owner.m_state = HyperspaceState::Hyperspace;
    owner.ClearMoveSegments();
    EXPECT_EQ(owner.GetMoveSegments().Size(), 1);
    EXPECT_TRUE(IHyperspace::IsInLockedHyperspaceState(&owner));
    // Charging and Hyperspace both lock the mover, but only Charging still counts as not departed.
    EXPECT_FALSE(IHyperspace::HasNotDeparted(&owner));
    owner.m_state = HyperspaceState::Charging;
    EXPECT_TRUE(IHyperspace::HasNotDeparted(&owner));
    // The static helpers accept a null entity and one without a phase-jump part, and treat both as
    // not jumping.
    EXPECT_EQ(IHyperspace::GetState(nullptr), HyperspaceState::None);
    EXPECT_FALSE(IHyperspace::IsInLockedHyperspaceState(&target));
    // Removal of the owner overrides the lock: although the ship is charging, the list is emptied
    // and the state goes back to None.
    owner.OnOwnerRemoved(&owner);
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
    EXPECT_EQ(owner.m_state, HyperspaceState::None);
}

TEST(MoverTest, AnAvoidanceSegmentIsReplacedOnlyByAStrictlyCloserOne) {
    MotionTestEntity owner(3, Ship());
    MotionTestEntity obstacle(10, Body());
    struct Case {
        float second;
        float expected;
    };
    // The first avoidance point is 500 away, measured as the length of the offset. A second at 300
    // takes its place, while one at 700 is dropped. The list never grows to two, so a ship does
    // not work through stale avoidance points.
    for (const Case& c : {Case{300.0f, 300.0f}, Case{500.0f, 500.0f}, Case{700.0f, 500.0f}}) {
        owner.ClearMoveSegments();
        Segment avoid;
        avoid.owner = &owner;
        avoid.m_avoidCollision = true;
        avoid.offset = {500.0f, 0.0f, 0.0f};
        owner.AddMoveSegment(avoid, false, true);
        Segment other = avoid;
        other.offset = {0.0f, c.second, 0.0f};
        owner.AddMoveSegment(other, false, false);
        ASSERT_EQ(owner.GetMoveSegments().Size(), 1);
        EXPECT_EQ(owner.GetCurrentMoveSegment()->offset.GetLength(), c.expected) << c.second;
    }
    // Uses the segment left over from the last case, so the loop must not clear the list at its
    // end.
    EXPECT_TRUE(owner.IsOnCollisionSegment());
    owner.EndCollisionSegment();
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
}

TEST(MoverTest, TheFailSafeFiresThirtySecondsAfterFirstComingWithin3000) {
    GameTime time;
    MotionTestEntity owner(3, Ship());
    owner.radius = 100.0f;
    Segment segment;
    // The timer fields live on the owner, not on the segment, so CheckFailSafe needs the owner
    // even though this segment was never added to its list.
    segment.owner = &owner;
    segment.m_exitGravityWell = true;
    GalaxyPosition point;
    point.SetSectorPosition({3200.0f, 0.0f, 0.0f});
    time.Set(5.0);
    EXPECT_FALSE(segment.CheckFailSafe(point));  // 3100 away beyond the radius
    EXPECT_FALSE(owner.failSafeTimerStarted);
    // 3050 - 100 = 2950 is within 3000, so the timer starts. The earlier point at 3200 left 3100
    // and did not start it.
    point.SetSectorPosition({3050.0f, 0.0f, 0.0f});
    time.Set(10.0);
    EXPECT_FALSE(segment.CheckFailSafe(point));
    EXPECT_TRUE(owner.failSafeTimerStarted);
    EXPECT_EQ(owner.failSafeHyperspaceTimerStartTime, 10.0f);
    time.Set(40.0);
    // Exactly 30 seconds after the start at 10 is not yet enough; 30.5 seconds is.
    EXPECT_FALSE(segment.CheckFailSafe(point));
    time.Set(40.5);
    EXPECT_TRUE(segment.CheckFailSafe(point));
    // A new exit run starts the timer again.
    MotionTestEntity body(9, Body());
    // The reset keeps a start time from an earlier run from firing the fail-safe early in the new
    // one.
    owner.AddExitGravityWellSegment(&body, &body);
    EXPECT_FALSE(owner.failSafeTimerStarted);
}

TEST(MoverTest, ASquadArrivesWithinItsOwnRadius) {
    MotionParts parts;
    parts.squad = true;
    parts.move = true;
    MotionTestEntity squad(3, parts);
    squad.radius = 50.0f;
    MotionTestEntity target(10, Body());
    target.PlaceAt({60.0f, 0.0f, 0.0f});
    // Puts the squad into the target's own well. A body there without a mesh is reached within the
    // mover's radius, here 50.
    target.AddChild(&squad);
    squad.MoveToTargetWithOffset(&target, Vector3());
    // A squad has no ship physics and so no done flags; distance decides. From the origin it is 60
    // away, more than 50, so the segment stays. At x = 15 the distance is 45 and it ends.
    squad.IMove::Update();
    EXPECT_EQ(squad.GetMoveSegments().Size(), 1);
    squad.PlaceAt({15.0f, 0.0f, 0.0f});
    squad.IMove::Update();
    EXPECT_TRUE(squad.GetMoveSegments().IsEmpty());
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// No ship physics: the heading is worked out from the segments alone.
MotionParts Mover() {
    MotionParts parts;
    parts.capitalShip = parts.move = true;
    return parts;
}

TEST(MoverHeadingTest, TheHeadingTurnsTowardsTheFirstSegmentThatIsNotAnAvoidance) {
    MotionTestEntity owner(3, Mover());
    MotionTestEntity target(10);
    target.PlaceAt({100.0f, 0.0f, 0.0f});
    Matrix33 heading;
    // With no segment to head for, the result is the identity, so callers get a usable
    // orientation.
    owner.GetHeadingOrientation(heading);
    EXPECT_EQ(heading, Matrix33::Identity());
    owner.MoveToTargetWithOffset(&target, Vector3());
    IMove::MoveSegment avoid;
    avoid.owner = &owner;
    avoid.m_avoidCollision = true;
    avoid.offset = {0.0f, 0.0f, -50.0f};
    // The avoidance goes in at the front and points along -z, yet the heading must still lead
    // along +x to the target behind it in the list. A brief swerve therefore does not swing the
    // heading round.
    owner.AddMoveSegment(avoid, false, false);
    owner.GetHeadingOrientation(heading);
    EXPECT_NEAR(heading.GetForward().x, 1.0f, 1e-6f);
    EXPECT_NEAR(heading.GetUp().y, 1.0f, 1e-6f);
    EXPECT_EQ(owner.GetHeadingPosition().SectorPosition, Vector3(100.0f, 0.0f, 0.0f));
}

TEST(MoverHeadingTest, FacingTheChargeDirection) {
    MotionTestEntity owner(3, Mover());
    MotionTestEntity destination(10);
    // The ship faces +z. A direction of unit length is compared with that and the destination is
    // ignored; otherwise the direction to destinationAt is used, so 900 along z passes and 900
    // along x fails.
    struct Case {
        Vector3 direction, destinationAt;
        bool expected;
    };
    const float s = std::sin(0.17f), c = std::cos(0.17f);  // just inside 10 degrees
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, true},
        {{s, 0.0f, c}, {0.0f, 0.0f, 0.0f}, true},
        {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false},
        // Not of unit length: the destination decides.
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 900.0f}, true},
        {{0.0f, 0.0f, 0.0f}, {900.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& k : cases) {
        // Leaves the new turn as the sole segment, so an earlier case cannot answer for this one.
        owner.ClearMoveSegments();
        destination.PlaceAt(k.destinationAt);
        IMove::MoveSegment turn;
        turn.owner = &owner;
        turn.m_rotateToCharge = true;
        turn.direction = k.direction;
        turn.hyperspaceTarget = &destination;
        owner.AddMoveSegment(turn, false, false);
        EXPECT_EQ(owner.IsFacingChargeDirection(), k.expected) << k.direction.x << " " << k.destinationAt.x;
    }
    owner.ClearMoveSegments();
    EXPECT_FALSE(owner.IsFacingChargeDirection());
}

// A body whose definition gives its move area and whether it is a wormhole; the orbit-body
// part copies the radius when it is made, so it is made again after the definition is set.
void SetUpBody(MotionTestEntity& body, float moveAreaRadius, bool isWormhole, float radius) {
    body.orbitBodyDefinition.moveAreaRadius = moveAreaRadius;
    body.orbitBodyDefinition.isWormhole = isWormhole;
    body.orbitBody = std::make_unique<Testing::TestOrbitBody>(&body, &body.orbitBodyDefinition);
    // Kept apart from the move area: this radius counts when the target is in the mover's own
    // well, the move area when it is in another.
    body.radius = radius;
}

TEST(MoverArrivalTest, TheArrivalDistanceDependsOnWhereTheTargetIsAndWhatItIs) {
    MotionTestEntity owner(3, Ship());
    owner.radius = 20.0f;
    MotionTestEntity here(10, Body());
    MotionTestEntity there(11, Body());
    MotionTestEntity wormhole(12, Body());
    MotionTestEntity ship(13, Ship());
    SetUpBody(here, 5000.0f, false, 400.0f);
    SetUpBody(there, 7000.0f, false, 300.0f);
    SetUpBody(wormhole, 6000.0f, true, 250.0f);
    ship.radius = 30.0f;
    here.AddChild(&owner);
    here.AddChild(&ship);
    struct Case {
        const char* what;
        MotionTestEntity* target;
        float expected;
    };
    const Case cases[] = {
        {"a ship: both radii", &ship, 50.0f},
        {"a body elsewhere: its move area", &there, 7000.0f},
        {"the own body without a mesh: the owner's radius", &here, 20.0f},
        {"no target: the owner's radius", nullptr, 20.0f},
    };
    // The ship case adds both radii, 20 + 30 = 50, since a ship is not an orbit body with a move
    // area.
    for (const Case& c : cases) EXPECT_EQ(owner.IMove::GetArrivalDistance(c.target), c.expected) << c.what;
    here.RemoveChild(&owner);
    wormhole.AddChild(&owner);
    // A wormhole counts its radius without any mesh: 250 + 20 = 270. An ordinary body does so only
    // when it is drawn with one.
    EXPECT_EQ(owner.IMove::GetArrivalDistance(&wormhole), 270.0f) << "the own wormhole: both radii";
    wormhole.RemoveChild(&owner);
    here.AddChild(&owner);
    Mesh mesh{MeshCreationParams()};
    // The part flag alone changes nothing; the radius of 400 is added once a mesh is actually set,
    // giving 420.
    here.parts.mesh = true;
    EXPECT_EQ(owner.IMove::GetArrivalDistance(&here), 20.0f) << "the own body with a mesh part but no mesh";
    here.meshPart.SetMesh(&mesh);
    EXPECT_EQ(owner.IMove::GetArrivalDistance(&here), 420.0f) << "the own body drawn with a mesh: both radii";
    here.RemoveChild(&owner);
    wormhole.AddChild(&owner);
    // The mesh is still set on this body, but the owner is now in the wormhole's well, so the move
    // area takes precedence.
    EXPECT_EQ(owner.IMove::GetArrivalDistance(&here), 5000.0f) << "the body left behind: its move area";
    wormhole.RemoveChild(&owner);
    here.RemoveChild(&ship);
}

TEST(MoverArrivalTest, WhoMayLeaveItsGravityWellByAJump) {
    struct Case {
        const char* what;
        bool hyperspace, squad, shipPhysics;
        float acceleration, strafe;
        bool expected;
    };
    const Case cases[] = {
        {"a ship that can accelerate", true, false, true, 10.0f, 0.0f, true},
        {"a ship that can only strafe", true, false, true, 0.0f, 5.0f, true},
        {"a ship that cannot move", true, false, true, 0.0f, 0.0f, false},
        {"no phase-jump part", false, false, true, 10.0f, 0.0f, false},
        {"a squad, though squads can always move", true, true, false, 0.0f, 0.0f, false},
        {"no ship physics", true, false, false, 10.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        MotionParts parts = Ship();
        // A squad is built without the capital-ship part, so the case tests a real squad and not a
        // ship with an extra flag.
        parts.capitalShip = !c.squad;
        parts.hyperspace = c.hyperspace;
        parts.squad = c.squad;
        parts.shipPhysics = c.shipPhysics;
        MotionTestEntity owner(3, parts);
        owner.physicsDefinition.maxAccelerationLinear = c.acceleration;
        owner.physicsDefinition.maxAccelerationStrafe = c.strafe;
        // Checked before an owner is set: without an owning player the answer is false even for a
        // ship that meets all the other conditions.
        EXPECT_FALSE(IHyperspace::CanEntityHyperspace(&owner)) << c.what << ": without an owning player";
        owner.playerIndex = 0;
        EXPECT_EQ(IHyperspace::CanEntityHyperspace(&owner), c.expected) << c.what;
        // The move check refuses a target in another well exactly when the owner cannot jump.
        MotionTestEntity here(10, Body());
        MotionTestEntity there(11, Body());
        here.AddChild(&owner);
        // Ties the two checks together: the move check must give 0 for another well exactly when
        // the jump check passes, and 1 otherwise. The target in the own well is accepted in either
        // case.
        EXPECT_EQ(owner.CheckMoveToTarget(&there, false, true), c.expected ? 0 : 1) << c.what;
        EXPECT_EQ(owner.CheckMoveToTarget(&here, false, true), 0) << c.what;
        here.RemoveChild(&owner);
    }
    EXPECT_FALSE(IHyperspace::CanEntityHyperspace(nullptr));
}

// Every frigate carries the constructor part; only one whose roles build modules stays home.
class ConstructorPartEntity : public MotionTestEntity {
public:
    ConstructorPartEntity(int id, const MotionParts& parts, std::vector<int> roles)
        : MotionTestEntity(id, parts), frigateDefinition(MakeDefinition(std::move(roles))), constructor(this, &frigateDefinition) {}
    using Entity::GetIModuleConstructorPtr;
    // An override hides base functions of the same name, so the using line above keeps other
    // overloads callable on this class.
    IModuleConstructor* GetIModuleConstructorPtr() override { return &constructor; }

private:
    static IFrigateDefinition MakeDefinition(std::vector<int> roles) {
        IFrigateDefinition definition;
        definition.roleTypes = std::move(roles);
        return definition;
    }
    // Must stay declared before the constructor part, which is given its address: members are
    // built in the order of declaration, whatever the initialiser list says.
    IFrigateDefinition frigateDefinition;
    RoleModuleConstructor constructor;
};

TEST(MoverArrivalTest, AFrigateJumpsUnlessItsRolesBuildModules) {
    struct Case {
        const char* what;
        std::vector<int> roles;
        bool expected;
    };
    const Case cases[] = {
        {"a scout", {FrigateRoleType::Scout}, true},
        {"a colony frigate", {FrigateRoleType::Colony}, true},
        {"a starbase constructor", {FrigateRoleType::StarBaseConstructor}, true},
        {"a module constructor", {FrigateRoleType::ModuleConstructor}, false},
        {"a module constructor among other roles", {FrigateRoleType::Light, FrigateRoleType::ModuleConstructor}, false},
    };
    for (const Case& c : cases) {
        MotionParts parts = Ship();
        parts.hyperspace = true;
        ConstructorPartEntity ship(3, parts, c.roles);
        // Acceleration and an owning player meet the other conditions for a jump, so the roles
        // alone decide. One module-constructor role among several is enough to refuse; building
        // starbases is not.
        ship.physicsDefinition.maxAccelerationLinear = 10.0f;
        ship.playerIndex = 0;
        EXPECT_EQ(IHyperspace::CanEntityHyperspace(&ship), c.expected) << c.what;
    }
}

TEST(MoverArrivalTest, AFollowedTargetInAnotherWellIsMetWhereTheMoversJumpEnds) {
    MotionParts parts = Ship();
    parts.hyperspace = true;
    MotionTestEntity mover(3, parts);
    MotionTestEntity here(10, Body());
    MotionTestEntity there(11, Body());
    MotionTestEntity elsewhere(12, Body());
    MotionTestEntity target(13, Ship());
    there.PlaceAt(Vector3(5000.0f, 0.0f, 0.0f));
    here.AddChild(&mover);
    there.AddChild(&target);
    // A marker value that no arrival point here would give, used to show that a refused call
    // leaves the output alone.
    GalaxyPosition untouched;
    untouched.SetSectorPosition(Vector3(1.0f, 2.0f, 3.0f));
    GalaxyPosition out = untouched;
    EXPECT_FALSE(IHyperspace::GetJumpArrivalPosition(out, &mover, &target, false)) << "no jump yet";
    // A queued jump is not enough: it must lead to the well that holds the target, and this one
    // goes to another body.
    mover.AddHyperspaceSegment(&elsewhere, &here, false, false);
    EXPECT_FALSE(IHyperspace::GetJumpArrivalPosition(out, &mover, &target, false)) << "a jump elsewhere";
    mover.ClearMoveSegments();
    mover.AddHyperspaceSegment(&there, &here, false, false);
    EXPECT_TRUE(IHyperspace::GetJumpArrivalPosition(out, &mover, &target, false));
    // The jump's arrival point, on the destination's exit radius towards the source.
    const float exitRadius = there.orbitBodyDefinition.hyperspaceExitRadius;
    EXPECT_EQ(out, mover.GetHyperspaceMoveSegment()->GetDestinationPosition(false));
    // The source is at the origin and the destination at x = 5000, so the point on the exit radius
    // nearest the source has x = 5000 - exitRadius.
    EXPECT_NEAR(GalaxyPosition().GetVectorTo(out).x, 5000.0f - exitRadius, 0.01f);
    out = untouched;
    EXPECT_FALSE(IHyperspace::GetJumpArrivalPosition(out, &mover, &here, false)) << "the same well";
    // The matching jump is still queued, so the refusal comes from the missing part alone.
    mover.parts.hyperspace = false;
    EXPECT_FALSE(IHyperspace::GetJumpArrivalPosition(out, &mover, &target, false)) << "no phase-jump part";
    EXPECT_EQ(out, untouched);
    mover.parts.hyperspace = true;
    // The jump part is restored and the list cleared before the wells are emptied, so no segment
    // is left naming them.
    mover.ClearMoveSegments();
    there.RemoveChild(&target);
    here.RemoveChild(&mover);
}

}  // namespace
}  // namespace Zorv
