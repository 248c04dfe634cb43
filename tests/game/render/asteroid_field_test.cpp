/*
 * Checks how asteroid fields are read from their definitions, placed around a planet, turned and
 * drawn. The fixture fills asteroidDef with mesh groups and with templates made of clusters;
 * Create finds the template by name, then each cluster's group, and places the asteroids with
 * numbers from the shared random stream. Because the count and order of those draws decide where
 * everything lands, the tests check how far the stream has moved as well as the result. The
 * asteroids occupy elements of asteroidPool, so the pool's count shows whether a field has given
 * them back on Clear, on a new Create or at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/render/asteroid_field.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/render/galaxy_camera.h"
#include "support/pipeline_effect_record.h"
#include "support/planet_field_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class AsteroidFieldTest : public PlanetFieldFixture {
protected:
    // Distances are multiples of the move area radius, counted outward from the planet's radius;
    // the height is a multiple of the planet's radius. Angles are in degrees and angular speeds in
    // radians per second. Tests change single values through the returned reference.
    AsteroidTemplateCluster& AddCluster(AsteroidTemplate& t, const Char* group, int count) {
        AsteroidTemplateCluster* c = t.parts.Add(AsteroidTemplateCluster());
        c->meshGroupName = group;
        c->asteroidCount = count;
        c->minDistance = 0.5f;
        c->maxDistance = 1.5f;
        c->maxZOffset = 0.25f;
        c->minAngle = 0.0f;
        c->maxAngle = 360.0f;
        c->minAngularSpeed = 0.1f;
        c->maxAngularSpeed = 0.3f;
        return *c;
    }
    // The names point to a mesh that does not exist, so no asteroid gets a mesh. Their number
    // still matters: a group with names costs each asteroid a ninth draw to choose one, while an
    // empty group leaves it at eight.
    AsteroidMeshGroup& AddGroup(const Char* name, int meshes) {
        AsteroidMeshGroup* g = asteroidDef.groups.Add(AsteroidMeshGroup());
        g->name = name;
        for (int i = 0; i < meshes; ++i) g->names.Add(FixedString<256>(u"NoSuchAsteroidMesh"));
        return *g;
    }
    AsteroidTemplate& AddTemplate(const Char* name) {
        AsteroidTemplate* t = asteroidDef.templates.Add(AsteroidTemplate());
        t->name = name;
        return *t;
    }
};

TEST_F(AsteroidFieldTest, TheDefinitionsRoundTripAndLoadFromTheDataFile) {
    AddGroup(u"Rocks", 2);
    AddGroup(u"Empty", 0);
    AsteroidTemplate& ring = AddTemplate(u"Ring");
    AddCluster(ring, u"Rocks", 7).maxZOffset = 0.75f;
    AddCluster(ring, u"Empty", 3);
    AddTemplate(u"Bare");
    AsteroidDef second, third;
    // The definition is written, read into the second, written again and read into the third, so a
    // value lost by either the reader or the writer shows up as a difference between the records.
    EXPECT_TRUE(game.RecordRoundTrips([this](Archive& a) { asteroidDef.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    const std::string text = game.RecordText([this](Archive& a) { asteroidDef.WriteContents(a); });
    // The height key stands between the distances and the angles.
    EXPECT_LT(text.find("maxDistance"), text.find("maxZOffset"));
    EXPECT_LT(text.find("maxZOffset"), text.find("minAngle"));

    // Missing file: the previous data stays.
    AsteroidDef loaded;
    // The marker template tells a load that left the data alone from one that emptied it before
    // finding the file missing.
    loaded.templates.Add(AsteroidTemplate())->name = u"Previous";
    {
        ReportRecorder reports;
        loaded.Load();
        EXPECT_EQ(reports.Errors().size(), 1U);
    }
    ASSERT_EQ(loaded.templates.Size(), 1);
    EXPECT_EQ(std::u16string(loaded.templates[0].name.CStr()), u"Previous");

    // The recorded text becomes a data file once the TXT line stands in front of it.
    game.WriteDataFile("GameInfo/AsteroidDef.asteroidDef", "TXT\n" + text);
    loaded.Load();
    loaded.Load();  // a second load replaces, it does not append
    ASSERT_EQ(loaded.groups.Size(), 2);
    EXPECT_EQ(loaded.groups[0].names.Size(), 2);
    ASSERT_EQ(loaded.templates.Size(), 2);
    ASSERT_EQ(loaded.templates[0].parts.Size(), 2);
    EXPECT_EQ(loaded.templates[0].parts[0].asteroidCount, 7);
    EXPECT_EQ(loaded.templates[0].parts[0].maxZOffset, 0.75f);
    EXPECT_EQ(std::u16string(loaded.templates[1].name.CStr()), u"Bare");
}

// One asteroid is rebuilt by hand from a second stream with the same seed. The draws must stay in
// this order: distance, angle, height, turn about its axis, the axis itself (three draws), speed,
// and last the mesh index. Swapping two of them would move the asteroids of every field made from
// a given seed.
TEST_F(AsteroidFieldTest, EachAsteroidDrawsInTheListedOrder) {
    AddGroup(u"Rocks", 2);
    AddCluster(AddTemplate(u"Ring"), u"Rocks", 1);
    AsteroidField field;
    ReportRecorder reports;
    field.Create(stream, u"Ring", &planet);
    ASSERT_EQ(field.GetCount(), 1);
    EXPECT_TRUE(HasDrawn(stream, 9));  // the mesh index is the ninth

    RandomStream ref;
    ref.Seed(5);
    // The planet's radius is added to both ends, so even a distance factor of zero puts an
    // asteroid at the planet's radius and not at its centre.
    const float minD = 0.5f * kMoveAreaRadius + kRadius, maxD = 1.5f * kMoveAreaRadius + kRadius;
    const float d = minD + ref.GetRandomFloat() * (maxD - minD);
    const float a = 0.0f + ref.GetRandomFloat() * (360.0f * 0.017453292f);
    // The height spreads to both sides of the plane, from -h to +h, where h is a quarter of the
    // planet's radius.
    const float h = 0.25f * kRadius;
    const float y = -h + ref.GetRandomFloat() * (2.0f * h);
    const float phi = ref.GetRandomFloat() * 6.2831855f;
    Vector3 axis;
    ref.GetRandomDirection(axis);
    axis.Normalize();
    const float speed = 0.1f + ref.GetRandomFloat() * (0.3f - 0.1f);
    const Asteroid& placed = field.GetAsteroid(0);
    EXPECT_FLOAT_EQ(placed.position.x, d * std::cos(a));
    EXPECT_FLOAT_EQ(placed.position.y, y);
    // Angles run from +x towards -z, hence the minus: at 90 degrees the asteroid stands at z = -d.
    EXPECT_FLOAT_EQ(placed.position.z, -d * std::sin(a));
    EXPECT_EQ(placed.orientation, AsteroidAxisAngle(axis, phi));
    EXPECT_FLOAT_EQ(placed.angularSpeed, speed);
    // The axis-angle rows leave the axis where it is.
    const Vector3 turned = axis * placed.orientation;
    EXPECT_NEAR(turned.x, axis.x, 1e-5f);
    EXPECT_NEAR(turned.y, axis.y, 1e-5f);
    EXPECT_NEAR(turned.z, axis.z, 1e-5f);
    // No such mesh file: the asteroid has no mesh and is placed all the same.
    EXPECT_EQ(placed.mesh, nullptr);
}

// The field's cap of 500 skips asteroids without draws; the pool (a local setting) only keeps
// what it can hold, every asteroid drawing all the same so that machines agree.
TEST_F(AsteroidFieldTest, TheFieldCapSkipsDrawsThePoolLimitDoesNot) {
    struct Case {
        const char* what;
        uint32_t pool;
        int meshes;
        int firstCount, secondCount;
        int expectedCount;
        int expectedDraws;
    };
    // The cap counts over the whole field: 400 of the first cluster leave room for 100 of the
    // second, and the 100 skipped draw nothing, giving 500 * 8. With a pool of 7, ten asteroids
    // are asked for and seven kept, but all ten draw: 10 * 9.
    const Case cases[] = {
        {"600 asked, 500 kept", 10000, 0, 400, 200, 500, 500 * 8},
        {"an empty pool places nothing but draws", 0, 2, 10, 10, 0, 20 * 9},
        {"a small pool", 7, 2, 5, 5, 7, 10 * 9},
        {"names make a ninth draw", 10000, 3, 4, 0, 4, 4 * 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The definitions of the case before must go, as the first template or group of a name
        // wins and would hide the new ones.
        asteroidDef.groups.Clear();
        asteroidDef.templates.Clear();
        UseAsteroidPool(c.pool);
        // Seeding again makes the draw count start from zero for each case.
        stream.Seed(5);
        AddGroup(u"Rocks", c.meshes);
        AsteroidTemplate& t = AddTemplate(u"Ring");
        AddCluster(t, u"Rocks", c.firstCount);
        AddCluster(t, u"Rocks", c.secondCount);
        {
            // The inner block ends the field's life before the pool is counted again, so the zero
            // below shows that the destructor gives the asteroids back.
            AsteroidField field;
            ReportRecorder reports;
            field.Create(stream, u"Ring", &planet);
            EXPECT_EQ(field.GetCount(), c.expectedCount);
            EXPECT_EQ(static_cast<int>(asteroidPool->GetFixedElementCount()), c.expectedCount);
            EXPECT_TRUE(HasDrawn(stream, c.expectedDraws));
        }
        EXPECT_EQ(asteroidPool->GetFixedElementCount(), 0U);
    }
}

TEST_F(AsteroidFieldTest, ClusterShapes) {
    struct Case {
        const char* what;
        float minDistance, maxDistance, maxZOffset, minAngle, maxAngle;
    };
    // Each shape closes one range to a single value: no height keeps y at zero, equal angles put
    // all asteroids on one line from the centre, and zero distances put them on a circle of the
    // planet's radius.
    const Case cases[] = {
        {"flat ring", 0.5f, 1.5f, 0.0f, 0.0f, 360.0f},
        {"one ray", 0.5f, 1.5f, 0.0f, 45.0f, 45.0f},
        {"at the planet's radius", 0.0f, 0.0f, 0.0f, 0.0f, 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asteroidDef.groups.Clear();
        asteroidDef.templates.Clear();
        AddGroup(u"Rocks", 0);
        AsteroidTemplateCluster& cluster = AddCluster(AddTemplate(u"Ring"), u"Rocks", 20);
        cluster.minDistance = c.minDistance;
        cluster.maxDistance = c.maxDistance;
        cluster.maxZOffset = c.maxZOffset;
        cluster.minAngle = c.minAngle;
        cluster.maxAngle = c.maxAngle;
        AsteroidField field;
        field.Create(stream, u"Ring", &planet);
        ASSERT_EQ(field.GetCount(), 20);
        for (int i = 0; i < field.GetCount(); ++i) {
            const Vector3& p = field.GetAsteroid(i).position;
            EXPECT_EQ(p.y, 0.0f);
            // As y is zero in all cases, the length in the xz plane is the full distance from the
            // planet's centre.
            const float length = std::sqrt(p.x * p.x + p.z * p.z);
            EXPECT_GE(length, c.minDistance * kMoveAreaRadius + kRadius - 0.01f);
            EXPECT_LE(length, c.maxDistance * kMoveAreaRadius + kRadius + 0.01f);
            if (c.minAngle == c.maxAngle) {
                // Negating z undoes the sign used in placing, so atan2 returns the cluster's
                // angle, here 45 degrees in radians.
                EXPECT_NEAR(std::atan2(-p.z, p.x), c.minAngle * 0.017453292f, 1e-5f);
            }
        }
    }
}

TEST_F(AsteroidFieldTest, NamesAreMatchedExactlyAndTheFirstOfAKindWins) {
    AddGroup(u"Rocks", 0);
    AddGroup(u"Rocks", 2);  // never used: the first "Rocks" wins
    AsteroidTemplate& first = AddTemplate(u"Ring");
    AddCluster(first, u"rocks", 5);  // letter case differs: skipped
    AddCluster(first, u"Rocks", 3);
    AddCluster(AddTemplate(u"Ring"), u"Rocks", 50);
    AsteroidField field;
    {
        ReportRecorder reports;
        field.Create(stream, u"Ring", &planet);
        EXPECT_EQ(field.GetCount(), 3);
        // The skipped cluster draws nothing, so the count is 3 * 8. It also shows which "Rocks"
        // was taken: the second one, with two names, would have made it 3 * 9.
        EXPECT_TRUE(HasDrawn(stream, 3 * 8));
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"Asteroid MeshGroup not found: rocks\n"), 1);
    }
    {
        ReportRecorder reports;
        // A failed lookup still empties the field: the three asteroids of the first Create are
        // gone, and the pool is back at zero.
        field.Create(stream, u"ring", &planet);
        EXPECT_EQ(field.GetCount(), 0);
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"Asteroid Template not found: ring\n"), 1);
    }
    EXPECT_EQ(asteroidPool->GetFixedElementCount(), 0U);
}

// The old asteroids must leave the pool when a field is created anew; otherwise the count after
// the second Create would be 46 and not 6.
TEST_F(AsteroidFieldTest, CreatingAgainGivesTheFirstFieldBack) {
    AddGroup(u"Rocks", 0);
    AddCluster(AddTemplate(u"Big"), u"Rocks", 40);
    AddCluster(AddTemplate(u"Small"), u"Rocks", 6);
    AsteroidField field;
    field.Create(stream, u"Big", &planet);
    EXPECT_EQ(asteroidPool->GetFixedElementCount(), 40U);
    field.Create(stream, u"Small", &planet);
    EXPECT_EQ(field.GetCount(), 6);
    EXPECT_EQ(asteroidPool->GetFixedElementCount(), 6U);
    field.Clear();
    EXPECT_EQ(field.GetCount(), 0);
    EXPECT_EQ(asteroidPool->GetFixedElementCount(), 0U);
}

// Row 1 of the orientation is the asteroid's own axis and must stay put while the other two rows
// turn around it.
TEST_F(AsteroidFieldTest, TurningKeepsTheOwnAxisAndStaysOrthonormal) {
    AddGroup(u"Rocks", 0);
    AddCluster(AddTemplate(u"Ring"), u"Rocks", 5);
    AsteroidField field;
    field.Create(stream, u"Ring", &planet);
    Vector3 ups[5];
    Vector3 firstRows[5];
    for (int i = 0; i < 5; ++i) {
        ups[i] = field.GetAsteroid(i).orientation.GetRow(1);
        firstRows[i] = field.GetAsteroid(i).orientation.GetRow(0);
    }
    field.Update(0.0f);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(field.GetAsteroid(i).orientation.GetRow(0).x, firstRows[i].x, 1e-5f);
    // A thousand small steps, 10 seconds in all and with negative time, let rounding errors pile
    // up; the row lengths below must still be 1 within 1e-4.
    for (int step = 0; step < 1000; ++step) field.Update(-0.01f);
    for (int i = 0; i < 5; ++i) {
        const Matrix33& o = field.GetAsteroid(i).orientation;
        const Vector3 up = o.GetRow(1);
        EXPECT_NEAR(up.x, ups[i].x, 1e-3f);
        EXPECT_NEAR(up.y, ups[i].y, 1e-3f);
        EXPECT_NEAR(up.z, ups[i].z, 1e-3f);
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(o.GetRow(r).GetLength(), 1.0f, 1e-4f);
        // Turned by speed x 10 s about its own axis: the first row has moved by that angle.
        const float angle = field.GetAsteroid(i).angularSpeed * -10.0f;
        const Vector3 row = o.GetRow(0);
        // For unit rows at right angles to the axis, the dot product of the old and new row 0 is
        // the cosine of the turned angle. Speeds of 0.1 to 0.3 over 10 seconds give 1 to 3
        // radians, less than half a turn, so no two amounts share a cosine.
        const float cosine = row.x * firstRows[i].x + row.y * firstRows[i].y + row.z * firstRows[i].z;
        EXPECT_NEAR(cosine, std::cos(angle), 1e-3f);
    }
}

// The planet's field is drawn with the plain asteroid effect under the planet's one light:
// every asteroid gets its world matrix at the planet plus its own offset and a shadow level,
// and is committed, even without a mesh to draw.
TEST_F(AsteroidFieldTest, TheFieldIsDrawnUnderThePlanetsLightWithEachAsteroidAtItsOffset) {
    AddGroup(u"Rocks", 1);
    AddCluster(AddTemplate(u"Ring"), u"Rocks", 3);
    // The planet is moved away from the origin, so a world matrix that left out the planet's
    // position would miss the expected values by far.
    planet.ISpatial::basis.Pos.SetSectorPosition({0.0f, 0.0f, 5000.0f});
    AsteroidField field;
    field.Create(stream, u"Ring", &planet);
    ASSERT_EQ(field.GetCount(), 3);
    GalaxyCamera camera;
    EntityMeshRenderer renderer(0, &camera);
    PipelineEffectRecord effects;
    renderer.RenderAsteroidField(&planet, field);

    EXPECT_EQ(effects.Started(), (std::vector<int>{PipelineEffectID::KV_Asteroid}));
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Asteroid), 1);
    // The light is set once for the whole field, while the shadow level and the commit come once
    // per asteroid, three times here.
    EXPECT_EQ(effects.Values(PipelineEffectID::KV_Asteroid, "g_Light0_Position").size(), 1u);
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_Asteroid, "g_MinShadow").size(), 3u);
    EXPECT_EQ(effects.Commits(PipelineEffectID::KV_Asteroid), 3);
    // No asteroid has a mesh here: nothing is drawn.
    EXPECT_EQ(effects.Passes(PipelineEffectID::KV_Asteroid), 0);
    const auto worlds = effects.Values(PipelineEffectID::KV_Asteroid, "g_World");
    ASSERT_EQ(worlds.size(), 3u);
    // World matrices are relative to the camera: the vector from the camera to the planet plus the
    // asteroid's offset. The matrix is stored by rows, so its translation is in elements 12 to 14.
    const Vector3 toPlanet = camera.GetPosition().GetVectorTo(planet.ISpatial::basis.Pos);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(worlds[i].size(), 16u);
        const Vector3 expected = toPlanet + field.GetAsteroid(i).position;
        EXPECT_NEAR(worlds[i][12], expected.x, 1e-2f) << i;
        EXPECT_NEAR(worlds[i][13], expected.y, 1e-2f) << i;
        EXPECT_NEAR(worlds[i][14], expected.z, 1e-2f) << i;
        EXPECT_EQ(worlds[i][15], 1.0f);
    }
    EXPECT_TRUE(effects.AreAllEnded());
}

}  // namespace
}  // namespace Zorv::Testing
