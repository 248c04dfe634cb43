// Debris: a fragment starts with its lifetime, drift, spin and offset drawn from the simulation
// stream in a fixed order, drifts with drag and turns until its lifetime is spent; it is not
// drawn with "ShowDebris" off; its saved record round-trips with an equal checksum and a saved
// mesh name must be a bare file name.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/entity/types/ships/debris.h"
#include "game/entity/types/ships/debris_def.h"
#include "support/expect_near.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Runs every test from a game time of 10 seconds, so a time stamp taken from the clock can be told
// from a field left at zero.
class DebrisTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override { game.AddSampleDefinition("DebrisA", "Debris.entity"); }
    void SetUp() override {
        LargeShipTest::SetUp();
        SetSeconds(10.0f);
    }
    void TearDown() override {
        // The time system is a global that outlives the test, so the clock is put back to zero.
        SetSeconds(0.0f);
        LargeShipTest::TearDown();
    }
    // The clock takes the time twice, as a whole number of hundredths and as seconds: 10.0 is
    // passed as 1000 and 10.0.
    static void SetSeconds(float seconds) { g_TimeSystem->SetGameTime(static_cast<int>(seconds * 100.0f), seconds); }
    Debris* NewDebris() { return static_cast<Debris*>(game.Create("DebrisA")); }
};

// Replays the expected draws on a copy of the simulation stream and compares both the values and
// the final stream state. The order of the draws is part of the contract: swapping two of them
// would change the values and break synchronised games.
TEST_F(DebrisTest, AFragmentDrawsItsLifetimeDriftSpinAndOffsetInOrder) {
    CapitalShip* wreck = NewCapitalShip();
    wreck->radius = 40.0f;
    wreck->linearVelocity = Vector3(10.0f, 0.0f, 0.0f);
    Debris* fragment = NewDebris();
    const GalaxyBasis start = fragment->basis;

    // This is a copy, so drawing from it leaves the game's own stream where Initialize will start.
    RandomStream expected = g_Core->GetRandomStream(0);
    // With a mean of 30 and a variance of 0.25 the lifetime lies between 22.5 and 37.5.
    const float lifetime = 30.0f * 0.75f + expected.GetRandomFloat() * (30.0f * 1.25f - 30.0f * 0.75f);
    Vector3 direction;
    expected.GetRandomDirectionInCone(direction, Vector3(1.0f, 0.0f, 0.0f), MathConst::Pi / 4.0f);
    // A separate draw decides whether the fragment flies along the cone direction or straight
    // against it; the speed that follows lies between 5 and 25.
    const float sign = expected.GetRandomFloat() > 0.5f ? 1.0f : -1.0f;
    const float speed = 5.0f + expected.GetRandomFloat() * 20.0f;
    Vector3 velocity = direction * (speed * sign);
    // The fragment also inherits 0.3 to 0.6 of the wreck's velocity, here 3 to 6 along x. The sign
    // above does not apply to this share.
    velocity += Vector3(10.0f, 0.0f, 0.0f) * (0.3f + 0.3f * expected.GetRandomFloat());
    Vector3 axis;
    expected.GetRandomDirection(axis);
    const float spinSign = expected.GetRandomFloat() > 0.5f ? 1.0f : -1.0f;
    const float spin = spinSign * (0.1f + expected.GetRandomFloat() * 0.7f);
    // The start offset is a tenth to a half of the wreck's radius, so 4 to 20 for a radius of 40.
    const float offset = 40.0f * (0.1f + 0.4f * expected.GetRandomFloat());

    fragment->GetIDebrisPtr()->Initialize(u"DebrisMeshA", wreck);
    // Equal stream states show that Initialize made exactly these draws; one too many or too few
    // would shift everything drawn later.
    EXPECT_TRUE(g_Core->GetRandomStream(0) == expected);
    EXPECT_FLOAT_EQ(fragment->lifetime, lifetime);
    EXPECT_FLOAT_EQ(fragment->lastTimeUpdated, 10.0f);
    EXPECT_FLOAT_EQ(fragment->linearVelocity.x, velocity.x);
    EXPECT_FLOAT_EQ(fragment->linearVelocity.y, velocity.y);
    EXPECT_FLOAT_EQ(fragment->axisOfSelfRotation.z, axis.z);
    EXPECT_FLOAT_EQ(fragment->angularSpeed, spin);
    // The offset is applied along the final velocity, including the inherited share, and not along
    // the cone direction.
    Vector3 out = velocity;
    out.Normalize();
    EXPECT_NEAR(fragment->basis.Pos.SectorPosition.x - start.Pos.SectorPosition.x, out.x * offset, 1e-3f);
    EXPECT_NE(fragment->GetMesh(), nullptr);
    EXPECT_FLOAT_EQ(fragment->radius, 40.0f);

    // Without variance the fragment lives the mean exactly; a wreck without a body gives it no
    // share of its velocity (one draw fewer).
    auto& def = const_cast<IDebrisDef&>(*fragment->def);
    // The definition is shared by the fragments made from DebrisA, so this change reaches the next
    // one too and is undone at the end of the test.
    def.lifetimeVariancePerc = 0.0f;
    Debris* plain = NewDebris();
    Entity* bodiless = game.GetRegistry().GetDummyEntity(EntityDefName(u"DebrisA"), -1);
    RandomStream before = g_Core->GetRandomStream(0);
    plain->Initialize(u"DebrisMeshB", bodiless);
    EXPECT_FLOAT_EQ(plain->lifetime, 30.0f);
    // The lifetime draw is still made when the variance is zero, which keeps the later draws at
    // the same place in the stream.
    before.GetRandomFloat();
    Vector3 unused;
    before.GetRandomDirectionInCone(unused, Vector3(1.0f, 0.0f, 0.0f), MathConst::Pi / 4.0f);
    before.GetRandomFloat();
    before.GetRandomFloat();
    // The share of the wreck's velocity would be drawn just before this; without a body that draw
    // is skipped and the spin axis comes next.
    before.GetRandomDirection(unused);
    before.GetRandomFloat();
    before.GetRandomFloat();
    before.GetRandomFloat();
    EXPECT_TRUE(g_Core->GetRandomStream(0) == before);
    def.lifetimeVariancePerc = 0.25f;
}

TEST_F(DebrisTest, AFragmentDriftsSlowsAndTurnsUntilItsLifetimeIsSpent) {
    Debris* fragment = NewDebris();
    fragment->lastTimeUpdated = 10.0f;
    fragment->lifetime = 5.0f;
    fragment->linearVelocity = Vector3(10.0f, 0.0f, 0.0f);
    // The axis is deliberately not of unit length; the turn checked below is still exactly a
    // quarter, so the angle depends on angularSpeed alone.
    fragment->axisOfSelfRotation = Vector3(0.0f, 2.0f, 0.0f);
    fragment->angularSpeed = MathConst::Pi / 2.0f;
    const float x0 = fragment->basis.Pos.SectorPosition.x;
    SetSeconds(11.0f);
    EXPECT_FALSE(fragment->IDebris::Update());
    EXPECT_FLOAT_EQ(fragment->lifetime, 4.0f);
    // One second passed at 10 units a second. The full 10 shows that the move uses the velocity
    // from before the drag, which then lowers it to 9.5.
    EXPECT_FLOAT_EQ(fragment->basis.Pos.SectorPosition.x - x0, 10.0f);
    EXPECT_FLOAT_EQ(fragment->linearVelocity.x, 10.0f * 0.95f);
    // A quarter turn about y: the forward row becomes the turn's third row, (1, 0, 0).
    const Vector3 forward = fragment->basis.Rot.GetRow(2);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    // Drag times elapsed above 1 reverses the drift for that step.
    const_cast<IDebrisDef&>(*fragment->def).dragRate = 0.5f;
    // Three seconds pass with a drag of 0.5, so the factor is 1 - 1.5 = -0.5 and the velocity goes
    // from 9.5 to -4.75. The lifetime drops from 4 to 1.
    SetSeconds(14.0f);
    EXPECT_FALSE(fragment->IDebris::Update());
    EXPECT_FLOAT_EQ(fragment->linearVelocity.x, 9.5f * (1.0f - 0.5f * 3.0f));
    const_cast<IDebrisDef&>(*fragment->def).dragRate = 0.05f;
    // A step past the lifetime expires it without moving it.
    const GalaxyBasis kept = fragment->basis;
    // Six seconds pass with only one second of life left, so Update returns true. The time stamp
    // still advances to 20 although the position stays.
    SetSeconds(20.0f);
    EXPECT_TRUE(fragment->IDebris::Update());
    EXPECT_EQ(fragment->basis.Pos.SectorPosition.x, kept.Pos.SectorPosition.x);
    EXPECT_FLOAT_EQ(fragment->lastTimeUpdated, 20.0f);
}

TEST_F(DebrisTest, ShowDebrisOffGivesMeshKindZero) {
    Debris* fragment = NewDebris();
    ASSERT_NE(g_Settings, nullptr);
    EXPECT_EQ(std::u16string(Settings::GetKeyName(Debris::kShowDebrisSetting)), u"ShowDebris");
    EXPECT_EQ(fragment->GetMeshRenderKind(), 2);
    // The setting is global, so the test switches it back on before it ends.
    g_Settings->SetBool(Debris::kShowDebrisSetting, false);
    EXPECT_EQ(fragment->GetMeshRenderKind(), 0);
    // Its movement goes on.
    fragment->lifetime = 3.0f;
    fragment->lastTimeUpdated = 10.0f;
    // One second of the three is used up, so Update still reports the fragment as alive while it
    // is not drawn.
    SetSeconds(11.0f);
    EXPECT_FALSE(fragment->IDebris::Update());
    g_Settings->SetBool(Debris::kShowDebrisSetting, true);
}

TEST_F(DebrisTest, TheRecordRoundTripsWithItsChecksumAndASavedMeshNameMustBeBare) {
    CapitalShip* wreck = NewCapitalShip();
    CapitalShip* well = NewCapitalShip();
    Debris* fragment = NewDebris();
    fragment->Initialize(u"DebrisMeshA", wreck);
    fragment->SetParent(well);
    // These components are exact in binary, so the text form can carry them without rounding.
    fragment->SetVelocity(Vector3(0.5f, 0.0f, -0.25f));
    Debris* second = NewDebris();
    Debris* third = NewDebris();
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*fragment, *second, *third));
    EXPECT_EQ(third->GetParent(), well);
    EXPECT_EQ(std::u16string(third->GetMeshName()), u"DebrisMeshA");
    Debris* loaded = NewDebris();
    // The checksum is compared after a binary round trip, where the drawn lifetime and spin do not
    // pass through decimal text.
    game.ReadRecord(game.RecordText([&](Archive& a) { fragment->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), fragment->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*fragment));
    EXPECT_EQ(game.CheckSumLine(*fragment).rfind(u"Debris:", 0), 0u);
    EXPECT_TRUE(reports.IsEmpty());

    // The names cover parent folders, a drive prefix, an absolute path and a subfolder. The last
    // one ends in the valid mesh name, so a good final part does not make a path acceptable.
    for (const char* hostile : {"..\\\\..\\\\evil", "C:evil", "/etc/passwd", "sub/DebrisMeshA"}) {
        std::string text = game.RecordText([&](Archive& a) { fragment->Write(a); });
        const std::string key = "meshName \"DebrisMeshA\"";
        text.replace(text.find(key), key.size(), std::string("meshName \"") + hostile + "\"");
        Debris* copy = NewDebris();
        ReportRecorder refused;
        // The text record is given its header lines here so that it reads as a complete text
        // archive.
        game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& a) { copy->Read(a); });
        // A refused name raises a single assert, and the fragment is left with no mesh and an
        // empty mesh name instead of keeping the path.
        EXPECT_EQ(refused.CountAsserts(u"IsBareFileName(meshName)"), 1) << hostile;
        EXPECT_EQ(copy->GetMesh(), nullptr);
        EXPECT_EQ(std::u16string(copy->GetMeshName()), u"");
    }
}

}  // namespace
}  // namespace Zorv
