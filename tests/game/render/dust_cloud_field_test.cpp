/*
 * Checks how a dust cloud field is built from named definitions, filled with random particles and
 * drawn. The tests write texture groups and templates into the fixture's dustDef, call Create with
 * a template name and the shared random stream, then look at the clumps, the particle pool and the
 * number of draws taken. That draw count matters as much as the particles: 5 per clump instance
 * and 7 per particle, so a changed order or number of draws moves everything placed later.
 * Definitions have to be in place before Create, and the last two tests cover the fade and the
 * quads handed to the renderer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture/file_texture.h"
#include "game/render/dust_cloud_field.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/render/galaxy_camera.h"
#include "support/planet_field_fixture.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class DustCloudFieldTest : public PlanetFieldFixture {
protected:
    // The returned reference is the element held by dustDef itself, not a copy, so a test can go
    // on changing it until Create reads it.
    DustCloudTextureGroup& AddGroup(const Char* name, std::initializer_list<const Char*> textures) {
        DustCloudTextureGroup* g = dustDef.groups.Add(DustCloudTextureGroup());
        g->name = name;
        for (const Char* t : textures) g->names.Add(FixedString<256>(t));
        return *g;
    }
    DustCloudTemplate& AddTemplate(const Char* name) {
        DustCloudTemplate* t = dustDef.templates.Add(DustCloudTemplate());
        t->name = name;
        return *t;
    }
    // Distances are fractions of the move area radius added to the planet's radius: with 1000 and
    // 100, clump centres lie from 0.2 * 1000 + 100 = 300 to 0.8 * 1000 + 100 = 900. Equal minP and
    // maxP fix the particle count, which makes the expected totals exact.
    DustCloudClumpTemplate& AddClump(DustCloudTemplate& t, const Char* group, int instances, int minP, int maxP) {
        DustCloudClumpTemplate* c = t.parts.Add(DustCloudClumpTemplate());
        c->instanceCount = instances;
        c->textureGroupName = group;
        c->minDistance = 0.2f;
        c->maxDistance = 0.8f;
        c->radius = 50.0f;
        c->minParticleWidth = 5.0f;
        c->maxParticleWidth = 9.0f;
        c->minParticles = minP;
        c->maxParticles = maxP;
        return *c;
    }
    // Counts the particles that were kept, summed over the clumps. Particles that were drawn but
    // dropped show up only in the stream's draw count.
    static int Particles(const DustCloudField& field) {
        int n = 0;
        for (int i = 0; i < field.GetClumpCount(); ++i) n += field.GetClump(i).particles.Size();
        return n;
    }
};

TEST_F(DustCloudFieldTest, TheDefinitionsRoundTripAndLoadFromTheDataFile) {
    dustDef.fullVisibilityDistance = 0.5f;
    dustDef.fullAlphaDistance = 2.0f;
    AddGroup(u"Dust", {u"DustA", u"DustB"});
    AddClump(AddTemplate(u"Cloud"), u"Dust", 3, 1, 4);
    AddTemplate(u"Bare");
    DustCloudsDef second, third;
    // Writes and reads alternate through two fresh objects, so a field lost in either direction
    // has two passes in which to show.
    EXPECT_TRUE(game.RecordRoundTrips([this](Archive& a) { dustDef.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    const std::string text = game.RecordText([this](Archive& a) { dustDef.WriteContents(a); });

    DustCloudsDef loaded;
    // A value that differs from the file's 2.0, so that the failed load below can be seen to leave
    // the object as it was.
    loaded.fullAlphaDistance = 7.0f;
    {
        // No data file has been written yet, so this load has to report exactly one error. The
        // inner scope ends the recording before the loads that should succeed.
        ReportRecorder reports;
        loaded.Load();
        EXPECT_EQ(reports.Errors().size(), 1U);
    }
    EXPECT_EQ(loaded.fullAlphaDistance, 7.0f);
    game.WriteDataFile("GameInfo/DustCloudsDef.renderingDef", "TXT\n" + text);
    // Loading twice shows that a load replaces the lists instead of appending: otherwise there
    // would be 2 groups and 4 templates below.
    loaded.Load();
    loaded.Load();
    EXPECT_EQ(loaded.fullVisibilityDistance, 0.5f);
    EXPECT_EQ(loaded.fullAlphaDistance, 2.0f);
    ASSERT_EQ(loaded.groups.Size(), 1);
    EXPECT_EQ(loaded.groups[0].names.Size(), 2);
    ASSERT_EQ(loaded.templates.Size(), 2);
    ASSERT_EQ(loaded.templates[0].parts.Size(), 1);
    EXPECT_EQ(loaded.templates[0].parts[0].maxParticles, 4);
}

TEST_F(DustCloudFieldTest, AFieldShowsAtMostFourTexturesOneClumpEach) {
    AddGroup(u"Five", {u"A", u"B", u"C", u"D", u"E"});
    AddGroup(u"JustB", {u"B"});
    DustCloudTemplate& t = AddTemplate(u"Cloud");
    AddClump(t, u"Five", 2, 3, 3);
    AddClump(t, u"JustB", 1, 3, 3);
    DustCloudField field;
    ReportRecorder reports;
    field.Create(stream, u"Cloud", &planet);
    ASSERT_EQ(field.GetClumpCount(), 4);
    const Char* names[] = {u"A", u"B", u"C", u"D"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(field.GetClump(i).texture, nullptr);
        EXPECT_EQ(std::u16string(field.GetClump(i).texture->GetName()), names[i]);
    }
    // 3 instances of 3 particles each; the "JustB" particles all land in B's clump.
    EXPECT_EQ(Particles(field), 9);
    // Three instances take 3 * 5 = 15 draws and nine particles 9 * 7 = 63, 78 in all. The fifth
    // texture, E, gets no clump and adds no draws.
    EXPECT_TRUE(HasDrawn(stream, 3 * 5 + 9 * 7));
    field.Clear();
    EXPECT_EQ(field.GetClumpCount(), 0);
    // The four clump slots can still be read after Clear although the count is 0, and their
    // texture pointers must be null.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(field.GetClump(i).texture, nullptr);
    // Clear has to give each particle back to the pool, or repeated fields would use it up.
    EXPECT_EQ(dustPool->GetFixedElementCount(), 0U);
}

TEST_F(DustCloudFieldTest, DrawsPerInstanceAndParticleWhetherKeptOrNot) {
    struct Case {
        const char* what;
        uint32_t pool;
        int instances, minP, maxP;
        int expectedKept;
        int expectedParticles;  // drawn, kept or not
    };
    // All cases use one texture, hence one clump shared by the instances. With three instances of
    // 90, the first two fill 180 places and the third adds 20 before the limit of 200; the other
    // 70 are dropped, yet the draws are still 3 * 5 + 270 * 7 = 1905.
    const Case cases[] = {
        {"three each", 5000, 4, 3, 3, 12, 12},
        {"none", 5000, 5, 0, 0, 0, 0},
        {"a clump keeps 200", 5000, 3, 90, 90, 200, 270},
        {"an empty pool keeps none", 0, 2, 3, 3, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The definitions, the pool and the stream outlive a loop pass, so each case resets them.
        // Without this, a second "Cloud" would be added beside the first and the draws would start
        // from another state.
        dustDef.groups.Clear();
        dustDef.templates.Clear();
        UseDustPool(c.pool);
        stream.Seed(5);
        AddGroup(u"Dust", {u"A"});
        AddClump(AddTemplate(u"Cloud"), u"Dust", c.instances, c.minP, c.maxP);
        DustCloudField field;
        field.Create(stream, u"Cloud", &planet);
        EXPECT_EQ(Particles(field), c.expectedKept);
        EXPECT_TRUE(HasDrawn(stream, c.instances * 5 + c.expectedParticles * 7));
        field.Clear();
        EXPECT_EQ(dustPool->GetFixedElementCount(), 0U);
    }
}

TEST_F(DustCloudFieldTest, ParticlesFollowTheirDraws) {
    AddGroup(u"Dust", {u"A"});
    DustCloudClumpTemplate& clump = AddClump(AddTemplate(u"Cloud"), u"Dust", 1, 2, 2);
    clump.radius = 0.0f;  // every particle at its clump's centre
    DustCloudField field;
    field.Create(stream, u"Cloud", &planet);
    ASSERT_EQ(Particles(field), 2);
    // A second stream with the seed the fixture's stream starts from replays the draws. The calls
    // below must keep Create's order, including those whose result is not used.
    RandomStream ref;
    ref.Seed(5);
    const float minD = 0.2f * kMoveAreaRadius + kRadius, maxD = 0.8f * kMoveAreaRadius + kRadius;
    const float d = minD + ref.GetRandomFloat() * (maxD - minD);
    Vector3 centre;
    ref.GetRandomDirection(centre);
    centre = centre * d;
    // Minimum and maximum are both 2, but the count still costs a draw; leaving it out would shift
    // each value after it.
    ref.GetRandomFloat();  // the count
    for (int i = 0; i < 2; ++i) {
        // The distance from the clump's centre: the zero radius cancels its effect, not the draw
        // itself.
        ref.GetRandomFloat();
        Vector3 direction;
        ref.GetRandomDirection(direction);
        const float width = 5.0f + ref.GetRandomFloat() * 4.0f;
        const float angle = ref.GetRandomFloat() * 6.2831855f;
        ref.GetRandomFloat();  // the candidate
        const DustCloudParticle& p = *field.GetClump(0).particles[i];
        EXPECT_FLOAT_EQ(p.position.x, centre.x);
        EXPECT_FLOAT_EQ(p.position.y, centre.y);
        EXPECT_FLOAT_EQ(p.position.z, centre.z);
        EXPECT_FLOAT_EQ(p.width, width);
        EXPECT_FLOAT_EQ(p.angle, angle);
    }
}

TEST_F(DustCloudFieldTest, UnknownNamesAreReportedAndDrawNothing) {
    AddGroup(u"Dust", {u"A"});
    AddGroup(u"Bare", {});
    DustCloudTemplate& t = AddTemplate(u"Cloud");
    // Names compare with case, so "dust" does not find "Dust" and its three instances are skipped
    // before their first draw.
    AddClump(t, u"dust", 3, 2, 2);
    AddClump(t, u"Bare", 3, 2, 2);  // no textures: nothing placed, nothing drawn
    DustCloudField field;
    ReportRecorder reports;
    field.Create(stream, u"Cloud", &planet);
    field.Create(stream, u"cloud", &planet);
    EXPECT_EQ(field.GetClumpCount(), 0);
    EXPECT_TRUE(HasDrawn(stream, 0));
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"DustCloud TextureGroup not found: dust\n"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"DustCloud Template not found: cloud\n"), 1);
}


TEST_F(DustCloudFieldTest, TheFadeFollowsTheCameraDistance) {
    struct Case {
        float distance, nearDistance, farDistance, fade;
    };
    // Between near and far the fade falls in a straight line: at 1100 it is (1600 - 1100) / (1600
    // - 600) = 0.5. Outside that range it is held at 1 or 0.
    const Case cases[] = {{100.0f, 600.0f, 1600.0f, 1.0f}, {600.0f, 600.0f, 1600.0f, 1.0f},
                          {1100.0f, 600.0f, 1600.0f, 0.5f}, {1600.0f, 600.0f, 1600.0f, 0.0f},
                          {5000.0f, 600.0f, 1600.0f, 0.0f},
                          // near = far: a step at near, never a division by zero.
                          {600.0f, 600.0f, 600.0f, 1.0f}, {600.5f, 600.0f, 600.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DustCloudField::GetFade(c.distance, c.nearDistance, c.farDistance), c.fade)
            << c.distance << " " << c.nearDistance << " " << c.farDistance;
    }
}

// One additive batch per clump with every particle as a camera-facing square in the dust
// colour, its alpha the fade of the camera's distance from the planet.
TEST_F(DustCloudFieldTest, RenderDrawsEachClumpAsOneBatchFadedByDistance) {
    MotionParts parts;
    parts.orbitBody = true;
    parts.render = true;
    MotionTestEntity seen(2, parts);
    seen.ISpatial::radius = kRadius;
    seen.orbitBodyDefinition.moveAreaRadius = kMoveAreaRadius;
    seen.orbitBody = std::make_unique<TestOrbitBody>(&seen, &seen.orbitBodyDefinition);
    // Both settings scale like the clump distances, times the move area radius plus the planet's
    // radius: 0.5 * 1000 + 100 = 600.
    dustDef.fullVisibilityDistance = 0.5f;  // near 600
    dustDef.fullAlphaDistance = 1.5f;       // far 1600
    AddGroup(u"Two", {u"A", u"B"});
    AddClump(AddTemplate(u"Cloud"), u"Two", 3, 2, 2);
    DustCloudField field;
    field.Create(stream, u"Cloud", &seen);
    ASSERT_EQ(field.GetClumpCount(), 2);
    GalaxyCamera camera;
    // One distance before near, one halfway and one past far. At alpha 0 both batches are still
    // expected with all six quads, so fading changes the colour and not what is submitted.
    for (const auto& [distance, alpha] : {std::pair{300.0f, 1.0f}, std::pair{1100.0f, 0.5f}, std::pair{2500.0f, 0.0f}}) {
        SCOPED_TRACE(distance);
        GalaxyBasis at;
        // The camera sits on the negative z axis, which puts the planet at +distance along z as
        // seen from it.
        at.Pos.SetSectorPosition({0.0f, 0.0f, -distance});
        camera.SetBasis(at);
        Prim3DRecord record;
        field.Render(&camera, &seen);
        ASSERT_EQ(record.batches.size(), 2U);
        int quads = 0;
        for (size_t i = 0; i < record.batches.size(); ++i) {
            const Prim3DRecord::Batch& batch = record.batches[i];
            EXPECT_EQ(batch.pipelineEffectId, PipelineEffectID::Particle_Additive);
            // Batches come in clump order, which lets the index i pair a batch with its clump.
            EXPECT_EQ(batch.texture, field.GetClump(static_cast<int>(i)).texture);
            ASSERT_EQ(static_cast<int>(batch.rectangles.size()), field.GetClump(static_cast<int>(i)).particles.Size());
            for (const Prim3D::Quad& quad : batch.rectangles) {
                EXPECT_FLOAT_EQ(quad.topColor.a, alpha);
                EXPECT_EQ(quad.topColor.r, 1.0f);
                // A square of the particle's width, centred on the particle.
                EXPECT_NEAR((quad.corners[1] - quad.corners[0]).GetLength(), (quad.corners[2] - quad.corners[1]).GetLength(),
                            1e-3f);
                ++quads;
            }
        }
        EXPECT_EQ(quads, 6);
        // The first particle sits at the offset from the camera plus its own position.
        const DustCloudParticle& first = *field.GetClump(0).particles[0];
        // Relies on clump 0 holding at least one particle, which the candidate draws decide;
        // another seed or smaller counts could change that.
        const Prim3D::Quad& quad = record.batches[0].rectangles[0];
        // Corners 0 and 2 are opposite, so their midpoint is the square's centre whatever the
        // particle's angle.
        const Vector3 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
        EXPECT_NEAR(centre.z, distance + first.position.z, 1e-2f);
        EXPECT_NEAR((quad.corners[1] - quad.corners[0]).GetLength(), first.width, 1e-3f);
    }
}

}  // namespace
}  // namespace Zorv::Testing
