/*
 * Tests the state an orbit body keeps: its connections, the ships jumping towards it, the fading
 * colour of its gravity well, the showing of pip clouds, the travel paths of ships in the well,
 * and its saved record and checksum. Most tests build small entities on the stack and link them
 * with raw pointers, so lists and parents are often cleared by hand before the entities go. The
 * colour tests also set the global game time and the default colour that all bodies share. The
 * record tests write a body out, read it into a second one and compare text and checksum.
 */
#include <gtest/gtest.h>

#include "engine/archive/checksum.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "motion_test_util.h"
#include "game/galaxy/galaxy.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts Body() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.render = true;
    return parts;
}

MotionParts Link() {
    MotionParts parts;
    parts.connection = true;
    return parts;
}

TEST(OrbitBodyTest, ConnectionsAndTheWormholeDestination) {
    MotionTestEntity body(1, Body());
    MotionTestEntity other(2, Body());
    MotionTestEntity far(3, Body());
    MotionTestEntity lane(10, Link());
    lane.endA = &body;
    lane.endB = &other;
    MotionTestEntity wormhole(11, Link());
    wormhole.type = PlanetConnectionType::Wormhole;
    wormhole.endA = &far;
    wormhole.endB = &body;
    body.orbitBody->AddConnection(&lane);
    body.orbitBody->AddConnection(&wormhole);
    EXPECT_EQ(body.orbitBody->GetAllConnections().Size(), 2);
    // The wormhole is in the list of all connections but not among the phase lanes.
    EXPECT_EQ(body.orbitBody->GetPhaseLaneConnections().Size(), 1);
    EXPECT_EQ(body.orbitBody->GetWormholeConnection(), &wormhole);
    // Not a wormhole body: no destination, though it has a wormhole connection.
    EXPECT_EQ(body.orbitBody->GetWormholeDestination(), nullptr);
    body.orbitBodyDefinition.isWormhole = true;
    // The destination is the end that is not the body itself. Here the body is the second end, so
    // the first one is returned.
    EXPECT_EQ(body.orbitBody->GetWormholeDestination(), &far);
    EXPECT_EQ(other.orbitBody->GetWormholeDestination(), nullptr);
}

// A ship that leaves the galaxy in the middle of a phase jump leaves the list of ships on
// their way to the body it was bound for, and the galaxy's list of ships in hyperspace: the
// body would otherwise go at the game's end with the ship still listed.
TEST(OrbitBodyTest, AShipLeavingTheGalaxyMidJumpLeavesItsDestinationsIncomingList) {
    Testing::HeadlessGame game;
    OrbitSystem& orbits = game.GetGalaxy().m_OrbitSystem;
    MotionTestEntity origin(1, Body());
    MotionTestEntity destination(2, Body());
    MotionParts shipParts;
    shipParts.hyperspace = true;
    MotionTestEntity ship(3, shipParts);
    MotionTestEntity other(4, shipParts);
    orbits.AddEntity(&origin);
    orbits.AddEntity(&destination);
    // The state in mid-jump is set up by hand: each ship is in the destination's incoming list and
    // in the galaxy's list of ships in hyperspace.
    for (MotionTestEntity* jumper : {&ship, &other}) {
        destination.orbitBody->GetIncomingHyperspacers().PushBack(jumper);
        orbits.AddShipInHyperspace(jumper);
    }
    orbits.RemoveEntity(&ship);
    // Removing one ship must take out that ship alone; the other one is still on its way.
    ASSERT_EQ(destination.orbitBody->GetIncomingHyperspacers().Size(), 1);
    EXPECT_EQ(*destination.orbitBody->GetIncomingHyperspacers().Begin(), &other);
    EXPECT_FALSE(orbits.m_shipsInHyperspace.Contains(&ship));
    EXPECT_TRUE(orbits.m_shipsInHyperspace.Contains(&other));
    orbits.RemoveEntity(&other);
    EXPECT_EQ(destination.orbitBody->GetIncomingHyperspacers().Size(), 0);
    // The bodies leave last, when no ship is listed as incoming any more.
    for (MotionTestEntity* body : {&origin, &destination}) orbits.RemoveEntity(body);
}

// The game time is global, so the fixture notes it before setting its own and puts it back
// afterwards; otherwise later tests would run at the time left here. Each test starts at 100
// seconds.
class GravityWellColorTest : public testing::Test {
protected:
    GravityWellColorTest() : tick(g_TimeSystem->GetGameTick()), seconds(g_TimeSystem->GetGameSeconds()) {
        IOrbitBody::SetDefaultGravityWellColor(Color(0.2f, 0.2f, 0.2f, 0.4f));
        SetTime(100.0);
    }
    ~GravityWellColorTest() override {
        IOrbitBody::SetDefaultGravityWellColor(Color());
        g_TimeSystem->SetGameTime(tick, seconds);
    }
    // Sets the tick and the seconds together, at 100 ticks to the second, so that the two agree.
    static void SetTime(double s) { g_TimeSystem->SetGameTime(static_cast<int>(s * 100.0), s); }
    static Color ColorOf(const IOrbitBody& body) {
        Color c;
        body.GetGravityWellColor(c);
        return c;
    }
    int tick;
    double seconds;
};

TEST_F(GravityWellColorTest, TheColourFadesToTheNewOwnersOverOneAndAHalfSeconds) {
    MotionTestEntity planet(1, Body());
    planet.allegiance = 1.0f;  // wholly loyal to its owner
    // Before any change is started the body shows the default colour, even at full allegiance.
    EXPECT_EQ(ColorOf(*planet.orbitBody), Color(0.2f, 0.2f, 0.2f, 0.4f));
    planet.orbitBody->StartGravityWellColorChange(Color(1.0f, 0.0f, 0.6f, 1.0f));
    // 0.75 of 1.5 seconds is half the fade, so each channel is halfway between the default and the
    // target: red (0.2 + 1.0) / 2 = 0.6, alpha (0.4 + 1.0) / 2 = 0.7.
    SetTime(100.75);
    const Color half = ColorOf(*planet.orbitBody);
    EXPECT_FLOAT_EQ(half.r, 0.6f);
    EXPECT_FLOAT_EQ(half.g, 0.1f);
    EXPECT_FLOAT_EQ(half.b, 0.4f);
    EXPECT_FLOAT_EQ(half.a, 0.7f);
    // The fade is complete at exactly 1.5 seconds, and at 4 seconds it has not run past the
    // target.
    for (double t : {101.5, 104.0}) {
        SetTime(t);
        EXPECT_EQ(ColorOf(*planet.orbitBody), Color(1.0f, 0.0f, 0.6f, 1.0f)) << t;
    }
    // The allegiance weights the colour towards the default one.
    planet.allegiance = 0.0f;
    EXPECT_EQ(ColorOf(*planet.orbitBody), Color(0.2f, 0.2f, 0.2f, 0.4f));
    planet.allegiance = 0.5f;
    // The fade has ended at red 1.0; half the allegiance gives 0.2 + (1.0 - 0.2) x 0.5 = 0.6.
    EXPECT_FLOAT_EQ(ColorOf(*planet.orbitBody).r, 0.6f);
    // A second change starts from the colour of that moment.
    planet.orbitBody->StartGravityWellColorChange(Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The new fade starts from the 0.6 shown, which already includes the allegiance. The weighting
    // is then applied to that start again: 0.2 + 0.4 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(ColorOf(*planet.orbitBody).r, 0.2f + (0.6f - 0.2f) * 0.5f);
}

TEST(OrbitBodyPipCloudTest, PipCloudsHideNearerThan90AndShowBeyond110) {
    Testing::FakeRenderScene scene;
    MotionTestEntity planet(1, Body());
    EXPECT_FALSE(planet.orbitBody->ShouldShowPipClouds(0));  // no distance for this frame
    struct Step {
        float distance;
        bool shown;
    };
    // The order of the steps matters, because between 90 and 110 the earlier answer is kept: 95 is
    // still shown after 150, while 105 stays hidden after 89. At 110 exactly the clouds are still
    // hidden; 111 brings them back, and 91 keeps them.
    const Step steps[] = {{150.0f, true}, {95.0f, true}, {89.0f, false}, {105.0f, false},
                          {110.0f, false}, {111.0f, true}, {91.0f, true}};
    for (const Step& step : steps) {
        planet.MarkVisible(0);
        planet.SetDistanceToCamera(0, step.distance);
        EXPECT_EQ(planet.orbitBody->ShouldShowPipClouds(0), step.shown) << step.distance;
    }
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST(OrbitBodyTravelPathsTest, ShipsLeavingTheWellKeepOnlyTheLastLegOfTheirMoves) {
    Testing::MotionParts bodyParts;
    bodyParts.planet = bodyParts.orbitBody = true;
    Testing::MotionTestEntity well(1, bodyParts);
    Testing::MotionTestEntity destination(2, bodyParts);
    Testing::MotionParts shipParts;
    shipParts.capitalShip = shipParts.move = shipParts.shipPhysics = true;
    Testing::MotionTestEntity leaving(3, shipParts);
    Testing::MotionTestEntity staying(4, shipParts);
    leaving.SetParent(&well);
    staying.SetParent(&well);
    leaving.MoveToTargetWithOffset(&destination, Vector3());
    // The leg out of the well joins the move to the destination, which makes the two segments
    // counted below.
    leaving.AddExitGravityWellSegment(&well, &destination);
    staying.MoveToTargetWithOffset(&destination, Vector3());
    staying.FaceDirection(Vector3(1.0f, 0.0f, 0.0f));
    // Gives the staying ship a further segment by hand, so it too holds more than one, but none
    // that leaves the well. Without that, keeping its segments would prove little.
    IMove::MoveSegment extra;
    extra.owner = &staying;
    extra.m_goToPosition = true;
    extra.target = &destination;
    staying.AddMoveSegment(extra, false, false);
    ASSERT_EQ(leaving.GetMoveSegments().Size(), 2);
    // The call is made on the well, which has to find the affected ships itself; that is why both
    // were parented to it.
    well.GetIOrbitBodyPtr()->InvalidateTravelPaths();
    ASSERT_EQ(leaving.GetMoveSegments().Size(), 1);
    EXPECT_TRUE(leaving.GetCurrentMoveSegment()->m_goToPosition) << "the last leg, the move itself";
    EXPECT_EQ(staying.GetMoveSegments().Size(), 2) << "not leaving the well";
    // The ships are detached before they go, so that the well is not left with dead children.
    leaving.SetParent(nullptr);
    staying.SetParent(nullptr);
}

// The orbit body's record with the pip clouds and culture record its planet or star holds.
class OrbitBodyRecordTest : public testing::Test {
protected:
    std::string Write(IOrbitBody& body, bool binary) {
        return Testing::WriteRecordFile(binary, [&](Archive& a) { body.WriteContents(a, pipClouds, culture); });
    }
    // The known entities are the ones that saved references can resolve to; a reference to any
    // other is left without a target.
    bool Read(IOrbitBody& body, const std::string& bytes, std::initializer_list<Entity*> known) {
        return Testing::ReadResolved(bytes, known, [&](Archive& a) { body.ReadContents(a, pipClouds, culture); });
    }
    // Writing and reading use the same two members, so what a read puts into them is what the next
    // write takes.
    PipCloudContainer pipClouds;
    OrbitBodyCultureInfo culture{nullptr};
};

TEST_F(OrbitBodyRecordTest, TheRecordKeepsItsKeysInOrderAndRoundTripsBothWays) {
    MotionTestEntity body(1, Body());
    MotionTestEntity other(2, Body());
    MotionTestEntity lane(10, Link());
    lane.endA = &body;
    lane.endB = &other;
    MotionTestEntity wormhole(11, Link());
    wormhole.type = PlanetConnectionType::Wormhole;
    wormhole.endA = &body;
    wormhole.endB = &other;
    MotionParts shipParts;
    shipParts.capitalShip = shipParts.move = true;
    MotionTestEntity incoming(20, shipParts);
    IOrbitBody& source = *body.orbitBody;
    source.AddConnection(&lane);
    source.AddConnection(&wormhole);
    source.GetIncomingHyperspacers().PushBack(&incoming);
    source.initialRot.SetIdentity();
    source.isAvailableHyperspaceNode = false;
    source.GetPlayerOrbitBodyInfos().Resize(2);
    // Each player's record refers back to the body, so the record also holds a reference to its
    // own owner.
    for (int i = 0; i < 2; ++i) source.GetPlayerOrbitBodyInfos().Find(i)->orbitBody = &body;
    source.GetPlayerOrbitBodyInfos().Find(1)->isExplored = true;
    source.StartGravityWellColorChange(Color(1.0f, 0.5f, 0.25f, 0.75f));

    // The text form is the yardstick for both rounds below, including the one that reads a binary
    // record.
    const std::string text = Testing::TextRecordBody(Write(source, false));
    EXPECT_TRUE(Testing::KeysInOrder(text, {"initialRot", "allConnections", "phaseLaneConnections",
                                            "incomingHyperspacers", "playerOrbitBodyInfo", "pipCloudContainer",
                                            "cultureInfo", "isAvailableHyperspaceNode", "moveAreaRadius",
                                            "hyperspaceExitRadius", "gravityWellColorTimer", "A", "R", "G", "B", "A",
                                            "R", "G", "B"}))
        << text;
    EXPECT_NE(text.find("allConnections 2\n"), std::string::npos) << "a reference list counts its entries";
    EXPECT_NE(text.find("phaseLaneConnections 1\n"), std::string::npos);
    EXPECT_NE(text.find("A 0.750000\n"), std::string::npos) << "the target colour, alpha first";

    for (bool binary : {false, true}) {
        // The copy has the same ID as the source and is in the known list in its place, so saved
        // references to the body lead to the copy and its text can match the source's.
        MotionTestEntity copy(1, Body());
        ASSERT_TRUE(Read(*copy.orbitBody, Write(source, binary), {&lane, &wormhole, &incoming, &other, &copy}));
        EXPECT_EQ(copy.orbitBody->GetAllConnections().Size(), 2);
        EXPECT_EQ(*copy.orbitBody->GetPhaseLaneConnections().Begin(), &lane);
        EXPECT_EQ(*copy.orbitBody->GetIncomingHyperspacers().Begin(), &incoming);
        EXPECT_FALSE(copy.orbitBody->isAvailableHyperspaceNode);
        EXPECT_EQ(copy.orbitBody->GetPlayerOrbitBodyInfos().GetCount(), 2);
        // The copy is written as text whichever form it was read from, so a binary round trip is
        // compared field by field as well.
        EXPECT_EQ(Testing::TextRecordBody(Write(*copy.orbitBody, false)), text) << binary;
        EXPECT_EQ(copy.orbitBody->GetCheckSum(), source.GetCheckSum()) << binary;
        // The incoming list is emptied before the copy goes, since a body should not end with
        // ships still listed.
        copy.orbitBody->GetIncomingHyperspacers().Clear();
    }
    source.GetIncomingHyperspacers().Clear();
}

TEST_F(OrbitBodyRecordTest, TheChecksumSumsMatrixListsRecordsFlagRadiiTimerAndColours) {
    MotionTestEntity body(1, Body());
    IOrbitBody& orbitBody = *body.orbitBody;
    orbitBody.initialRot.SetIdentity();
    using CheckSum::Fletcher32;
    const uint32_t radii = Fletcher32(orbitBody.GetMoveAreaRadius()) + Fletcher32(orbitBody.GetHyperspaceExitRadius());
    // The timer started at the present game time: 0 s elapsed; the colours are the default.
    const Color c = IOrbitBody::GetDefaultGravityWellColor();
    // The colour the fade starts from and the one it leads to both count. With no change started
    // both are the default, hence the factor of two.
    const uint32_t colours = 2u * (Fletcher32(c.r) + Fletcher32(c.g) + Fletcher32(c.b) + Fletcher32(c.a));
    // The terms are the nine matrix values, 1 for the flag being set, the radii, the elapsed time
    // and the colours. The lists are empty and add nothing. The sum is unsigned, so an overflow
    // wraps in the same way on both sides.
    const uint32_t base = Fletcher32(orbitBody.initialRot.m, 9) + 1u + radii + Fletcher32(0.0f) + colours;
    EXPECT_EQ(orbitBody.GetCheckSum(), base);
    orbitBody.isAvailableHyperspaceNode = false;
    // Clearing the flag takes away exactly the 1 it contributed.
    EXPECT_EQ(orbitBody.GetCheckSum(), base - 1u);
    MotionTestEntity lane(10, Link());
    orbitBody.AddConnection(&lane);
    // Each entry adds the ID of its entity: 10 in the list of all connections and 10 in the list
    // of phase lanes.
    EXPECT_EQ(orbitBody.GetCheckSum(), base - 1u + 20u) << "the lane is in both connection lists";
}

TEST_F(OrbitBodyRecordTest, ReferencesThatNameNoEntityAreDroppedAfterReading) {
    MotionTestEntity body(1, Body());
    MotionTestEntity lane(10, Link());
    lane.endA = &body;
    MotionParts shipParts;
    shipParts.capitalShip = shipParts.move = true;
    MotionTestEntity incoming(20, shipParts);
    body.orbitBody->AddConnection(&lane);
    body.orbitBody->GetIncomingHyperspacers().PushBack(&incoming);
    // The record is written while the ship is still listed, so it holds a reference to ID 20 that
    // the read below cannot resolve.
    const std::string bytes = Write(*body.orbitBody, false);
    body.orbitBody->GetIncomingHyperspacers().Clear();
    MotionTestEntity copy(1, Body());
    // Only the lane exists when the record is read: the ship was never saved.
    Testing::ReportRecorder reports;
    Read(*copy.orbitBody, bytes, {&lane});
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1);
    // The list drops the element that resolved to null as the references resolve; the check
    // afterwards finds nothing left to drop.
    EXPECT_EQ(copy.orbitBody->GetIncomingHyperspacers().Size(), 0);
    // This must be harmless on a list that has already been cleaned up: it removes nothing more,
    // and the lane, which did resolve, stays.
    copy.orbitBody->CheckSavedReferences();
    EXPECT_EQ(copy.orbitBody->GetIncomingHyperspacers().Size(), 0);
    EXPECT_EQ(copy.orbitBody->GetAllConnections().Size(), 1);
}

}  // namespace
}  // namespace Zorv
