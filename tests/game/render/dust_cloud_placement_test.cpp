#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/texture/file_texture.h"
#include "game/render/dust_cloud_field.h"
#include "game/render/galaxy_camera.h"
#include "support/planet_field_fixture.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A field around the fixture's planet (radius 100, move area 1000), with templates written in
// the test.
class DustCloudPlacementTest : public PlanetFieldFixture {
protected:
    void Group(const Char* name, std::initializer_list<const Char*> textures) {
        DustCloudTextureGroup* g = dustDef.groups.Add(DustCloudTextureGroup());
        g->name = name;
        for (const Char* t : textures) g->names.Add(FixedString<256>(t));
    }
    DustCloudTemplate& Template(const Char* name) {
        DustCloudTemplate* t = dustDef.templates.Add(DustCloudTemplate());
        t->name = name;
        return *t;
    }
    static DustCloudClumpTemplate& Clump(DustCloudTemplate& t, const Char* group, int instances, int minP, int maxP) {
        DustCloudClumpTemplate* c = t.parts.Add(DustCloudClumpTemplate());
        c->instanceCount = instances;
        c->textureGroupName = group;
        c->minDistance = 0.5f;  // 600 from the centre
        c->maxDistance = 1.5f;  // 1600
        c->radius = 40.0f;
        c->minParticleWidth = 10.0f;
        c->maxParticleWidth = 30.0f;
        c->minParticles = minP;
        c->maxParticles = maxP;
        return *c;
    }

    // The particles one clump template gives, worked out from its draws: per instance the
    // distance, the direction and the count, per particle the distance in the ball, the
    // direction, the width, the angle and the candidate.
    struct Placed {
        int candidate;
        DustCloudParticle particle;
    };
    static std::vector<Placed> Replay(RandomStream& ref, const DustCloudClumpTemplate& c, int candidates) {
        std::vector<Placed> placed;
        const float minD = c.minDistance * kMoveAreaRadius + kRadius;
        const float maxD = c.maxDistance * kMoveAreaRadius + kRadius;
        for (int i = 0; i < c.instanceCount; ++i) {
            const float d = minD + ref.GetRandomFloat() * (maxD - minD);
            Vector3 centre;
            ref.GetRandomDirection(centre);
            centre = centre * d;
            int n = c.minParticles +
                    static_cast<int>(ref.GetRandomFloat() * static_cast<float>(c.maxParticles - c.minParticles + 1));
            if (n > c.maxParticles) n = c.maxParticles;
            for (int k = 0; k < n; ++k) {
                const float s = ref.GetRandomFloat() * c.radius;
                Vector3 direction;
                ref.GetRandomDirection(direction);
                Placed p;
                p.particle.position = centre + direction * s;
                p.particle.width = c.minParticleWidth + ref.GetRandomFloat() * (c.maxParticleWidth - c.minParticleWidth);
                p.particle.angle = ref.GetRandomFloat() * 6.2831855f;
                p.candidate = ref.GetRandomIndex(candidates);
                placed.push_back(p);
            }
        }
        return placed;
    }
    static void ExpectParticle(const DustCloudParticle& got, const DustCloudParticle& expected) {
        EXPECT_NEAR(got.position.x, expected.position.x, 1e-3f);
        EXPECT_NEAR(got.position.y, expected.position.y, 1e-3f);
        EXPECT_NEAR(got.position.z, expected.position.z, 1e-3f);
        EXPECT_FLOAT_EQ(got.width, expected.width);
        EXPECT_FLOAT_EQ(got.angle, expected.angle);
    }
    static RandomStream Seeded() {
        RandomStream s;
        s.Seed(5);
        return s;
    }
};

// Each particle goes to the clump of the candidate it drew, at its drawn place in a ball
// around its clump's drawn centre.
TEST_F(DustCloudPlacementTest, ParticlesGoToTheCandidateTheyDrewAtTheirDrawnPlaces) {
    Group(u"Three", {u"A", u"B", u"C"});
    const DustCloudClumpTemplate clump = Clump(Template(u"Haze"), u"Three", 3, 1, 6);
    DustCloudField field;
    field.Create(stream, u"Haze", &planet);
    ASSERT_EQ(field.GetClumpCount(), 3);

    RandomStream ref = Seeded();
    const std::vector<Placed> placed = Replay(ref, clump, 3);
    std::vector<std::vector<DustCloudParticle>> expected(3);
    for (const Placed& p : placed) expected[p.candidate].push_back(p.particle);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(field.GetClump(i).particles.Size(), static_cast<int>(expected[i].size()));
        for (size_t k = 0; k < expected[i].size(); ++k) ExpectParticle(*field.GetClump(i).particles[k], expected[i][k]);
    }
    // The stream stands where the replay left it.
    EXPECT_EQ(stream.GetRandomFloat(), ref.GetRandomFloat());
    field.Clear();
}

// A full clump and an empty pool drop particles after their draws: what comes later lies
// where it would have lain had nothing been dropped.
TEST_F(DustCloudPlacementTest, DroppedParticlesLeaveTheLaterOnesInPlace) {
    struct Case {
        const char* what;
        uint32_t pool;
        int keptFirst, keptSecond;
    };
    const Case cases[] = {
        {"the first clump fills at 200", 5000, 200, 3},
        {"the pool runs out in the second", 202, 200, 2},
        {"the pool runs out in the first", 150, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dustDef.groups.Clear();
        dustDef.templates.Clear();
        UseDustPool(c.pool);
        stream.Seed(5);
        Group(u"First", {u"A"});
        Group(u"Second", {u"B"});
        DustCloudTemplate& t = Template(u"Haze");
        const DustCloudClumpTemplate first = Clump(t, u"First", 1, 230, 230);
        const DustCloudClumpTemplate second = Clump(t, u"Second", 1, 3, 3);
        DustCloudField field;
        field.Create(stream, u"Haze", &planet);
        ASSERT_EQ(field.GetClumpCount(), 2);
        EXPECT_EQ(field.GetClump(0).particles.Size(), c.keptFirst);
        ASSERT_EQ(field.GetClump(1).particles.Size(), c.keptSecond);

        RandomStream ref = Seeded();
        const std::vector<Placed> firstPlaced = Replay(ref, first, 1);
        const std::vector<Placed> secondPlaced = Replay(ref, second, 1);
        for (int k = 0; k < c.keptFirst; ++k) ExpectParticle(*field.GetClump(0).particles[k], firstPlaced[k].particle);
        for (int k = 0; k < c.keptSecond; ++k) ExpectParticle(*field.GetClump(1).particles[k], secondPlaced[k].particle);
        EXPECT_EQ(stream.GetRandomFloat(), ref.GetRandomFloat());
        field.Clear();
        EXPECT_EQ(dustPool->GetFixedElementCount(), 0U);
    }
}

// An unknown group is reported with its name and skipped without a draw; the template goes
// on with its next clump template. An unknown template (names compare exactly) is reported and
// leaves the field empty.
TEST_F(DustCloudPlacementTest, UnknownNamesAreReportedWithTheNameAndSkipped) {
    Group(u"Dust", {u"A"});
    DustCloudTemplate& t = Template(u"Haze");
    Clump(t, u"Smoke", 4, 2, 2);
    Clump(t, u"Dust", 1, 1, 1);
    DustCloudField field;
    {
        ReportRecorder reports;
        field.Create(stream, u"Haze", &planet);
        ASSERT_EQ(reports.Errors().size(), 1u);
        EXPECT_EQ(reports.Errors()[0], u"DustCloud TextureGroup not found: Smoke\n");
    }
    EXPECT_EQ(field.GetClumpCount(), 1);
    EXPECT_EQ(field.GetClump(0).particles.Size(), 1);
    EXPECT_TRUE(HasDrawn(stream, 5 + 7));

    {
        ReportRecorder reports;
        field.Create(stream, u"HAZE", &planet);
        ASSERT_EQ(reports.Errors().size(), 1u);
        EXPECT_EQ(reports.Errors()[0], u"DustCloud Template not found: HAZE\n");
    }
    EXPECT_EQ(field.GetClumpCount(), 0);
    EXPECT_EQ(dustPool->GetFixedElementCount(), 0U);
}

// Textures past the fourth distinct one are not used; a later group naming an unused texture
// and a used one sends all its particles to the used one's clump.
TEST_F(DustCloudPlacementTest, AFifthTextureIsLeftOutAndItsGroupsParticlesGoElsewhere) {
    Group(u"Four", {u"A", u"B", u"C", u"D"});
    Group(u"Late", {u"E", u"C"});
    DustCloudTemplate& t = Template(u"Haze");
    Clump(t, u"Four", 1, 0, 0);
    Clump(t, u"Late", 2, 4, 4);
    DustCloudField field;
    field.Create(stream, u"Haze", &planet);
    ASSERT_EQ(field.GetClumpCount(), 4);
    for (int i = 0; i < 4; ++i) ASSERT_NE(field.GetClump(i).texture, nullptr);
    EXPECT_EQ(std::u16string(field.GetClump(2).texture->GetName()), u"C");
    EXPECT_EQ(field.GetClump(2).particles.Size(), 8);
    EXPECT_EQ(field.GetClump(0).particles.Size() + field.GetClump(1).particles.Size() +
                  field.GetClump(3).particles.Size(),
              0);
    EXPECT_TRUE(HasDrawn(stream, 5 + 2 * 5 + 8 * 7));
    field.Clear();
}

// Every particle is a square facing the camera, turned by its angle about the view axis, its
// corners top-left, top-right, bottom-right, bottom-left with the texture's corners in order.
TEST_F(DustCloudPlacementTest, EachParticleIsASquareTurnedByItsAngleInTheViewPlane) {
    MotionParts parts;
    parts.orbitBody = true;
    parts.render = true;
    MotionTestEntity seen(2, parts);
    seen.ISpatial::radius = kRadius;
    seen.orbitBodyDefinition.moveAreaRadius = kMoveAreaRadius;
    seen.orbitBody = std::make_unique<TestOrbitBody>(&seen, &seen.orbitBodyDefinition);
    dustDef.fullVisibilityDistance = 1.0f;  // near 1100
    dustDef.fullAlphaDistance = 3.0f;       // far 3100
    Group(u"Dust", {u"A"});
    Clump(Template(u"Haze"), u"Dust", 2, 2, 2);
    DustCloudField field;
    field.Create(stream, u"Haze", &seen);
    ASSERT_EQ(field.GetClumpCount(), 1);

    GalaxyCamera camera;
    GalaxyBasis at;
    at.Pos.SetSectorPosition({0.0f, 0.0f, -2600.0f});  // three quarters of the way from near to far
    camera.SetBasis(at);
    Prim3DRecord record;
    field.Render(&camera, &seen);
    ASSERT_EQ(record.batches.size(), 1u);
    const auto& quads = record.batches[0].rectangles;
    ASSERT_EQ(quads.size(), 4u);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t q = 0; q < quads.size(); ++q) {
        SCOPED_TRACE(q);
        const DustCloudParticle& p = *field.GetClump(0).particles[static_cast<int>(q)];
        const Vector3 centre = Vector3{0.0f, 0.0f, 2600.0f} + p.position;
        const float c = std::cos(p.angle), s = std::sin(p.angle);
        const Vector3 right{c, s, 0.0f};
        const Vector3 up{-s, c, 0.0f};
        const float half = p.width * 0.5f;
        const Vector3 corners[4] = {centre - right * half + up * half, centre + right * half + up * half,
                                    centre + right * half - up * half, centre - right * half - up * half};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(quads[q].corners[k].x, corners[k].x, 1e-2f) << k;
            EXPECT_NEAR(quads[q].corners[k].y, corners[k].y, 1e-2f) << k;
            EXPECT_NEAR(quads[q].corners[k].z, corners[k].z, 1e-2f) << k;
            EXPECT_EQ(quads[q].textureCoordinates[k].x, uv[k].x);
            EXPECT_EQ(quads[q].textureCoordinates[k].y, uv[k].y);
        }
        EXPECT_NEAR(quads[q].topColor.a, 0.25f, 1e-5f);
        EXPECT_NEAR(quads[q].bottomColor.a, 0.25f, 1e-5f);
    }
    field.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
