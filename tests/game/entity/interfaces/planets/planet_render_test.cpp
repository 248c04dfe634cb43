#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "support/pipeline_effect_record.h"
#include "support/planet_field_fixture.h"

namespace Zorv::Testing {
namespace {

// A planet that holds its own planet part, as the game's planets do.
class DecoratedPlanet : public Entity, public IRender, public ISpatial, public IPlanet {
public:
    DecoratedPlanet() : IRender(static_cast<const ISpatial*>(this)), IPlanet(this) { ISpatial::radius = 100.0f; }
    IRender* GetIRenderPtr() override { return static_cast<IRender*>(this); }
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    IPlanet* GetIPlanetPtr() override { return static_cast<IPlanet*>(this); }
    using Entity::GetIPlanetPtr;
    using Entity::GetIRenderPtr;
    using Entity::GetISpatialPtr;
};

class PlanetRenderTest : public PlanetFieldFixture {
protected:
    PlanetRenderTest() {
        AsteroidMeshGroup* group = asteroidDef.groups.Add(AsteroidMeshGroup());
        group->name = u"Rocks";
        AsteroidTemplate* ring = asteroidDef.templates.Add(AsteroidTemplate());
        ring->name = u"Ring";
        AsteroidTemplateCluster* cluster = ring->parts.Add(AsteroidTemplateCluster());
        cluster->meshGroupName = u"Rocks";
        cluster->asteroidCount = 4;
        cluster->minDistance = cluster->maxDistance = 1.0f;
        cluster->minAngle = 0.0f;
        cluster->maxAngle = 360.0f;
        cluster->minAngularSpeed = cluster->maxAngularSpeed = 0.5f;
        decorated.asteroidField.Create(stream, u"Ring", &decorated);
    }
    ~PlanetRenderTest() override {
        decorated.asteroidField.Clear();
        g_Settings->SetBool(IPlanet::kShowAsteroidsSetting, true);
    }
    // The first asteroid's orientation turned by the angle about its own y axis.
    static Matrix33 Turned(Matrix33 m, float angle) {
        Vector3 axis = m.GetRow(1);
        axis.Normalize();
        m *= AsteroidAxisAngle(axis, angle);
        m.Orthonormalize();
        return m;
    }

    DecoratedPlanet decorated;
};

// Each drawn scene turns the field by the previous minus the current game time (backwards
// as time runs; not at all without a tick between) and draws it with the asteroid effect.
TEST_F(PlanetRenderTest, TheAsteroidFieldTurnsByTheGameTimeAndIsDrawn) {
    ASSERT_EQ(decorated.asteroidField.GetCount(), 4);
    const Matrix33 start = decorated.asteroidField.GetAsteroid(0).orientation;
    PipelineEffectRecord effects;
    game.SetGameTick(100);
    decorated.UpdateRenderEffects(0, false);
    const Matrix33 once = Turned(start, 0.5f * -1.0f);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(decorated.asteroidField.GetAsteroid(0).orientation.GetRow(r).x, once.GetRow(r).x, 1e-5f);
        EXPECT_NEAR(decorated.asteroidField.GetAsteroid(0).orientation.GetRow(r).z, once.GetRow(r).z, 1e-5f);
    }
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Asteroid), 1);
    EXPECT_EQ(effects.Commits(PipelineEffectID::KV_Asteroid), 4);
    // The bloom scene of the same frame: no time has passed, nothing turns.
    decorated.UpdateRenderEffects(0, false);
    EXPECT_NEAR(decorated.asteroidField.GetAsteroid(0).orientation.GetRow(0).x, once.GetRow(0).x, 1e-5f);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Asteroid), 2);

    // "ShowAsteroids" off: neither turned nor drawn, and the time is not taken, so the next
    // frame with it on turns by the whole time since.
    g_Settings->SetBool(IPlanet::kShowAsteroidsSetting, false);
    game.SetGameTick(200);
    decorated.UpdateRenderEffects(0, false);
    EXPECT_NEAR(decorated.asteroidField.GetAsteroid(0).orientation.GetRow(0).x, once.GetRow(0).x, 1e-5f);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Asteroid), 2);
    g_Settings->SetBool(IPlanet::kShowAsteroidsSetting, true);
    game.SetGameTick(300);
    decorated.UpdateRenderEffects(0, false);
    const Matrix33 later = Turned(once, 0.5f * -2.0f);
    EXPECT_NEAR(decorated.asteroidField.GetAsteroid(0).orientation.GetRow(0).x, later.GetRow(0).x, 1e-4f);
    EXPECT_NEAR(decorated.asteroidField.GetAsteroid(0).orientation.GetRow(2).y, later.GetRow(2).y, 1e-4f);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Asteroid), 3);
    EXPECT_EQ(decorated.renderUpdateCount, 4);
}

// The camera inside the planet still sees the asteroids but no elevators, and a planet
// without an owner asks for none.
TEST_F(PlanetRenderTest, InsideThePlanetNoElevatorsAreDrawn) {
    PipelineEffectRecord effects;
    decorated.UpdateRenderEffects(0, true);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Asteroid), 1);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Ship), 0);
    EXPECT_TRUE(decorated.lastRenderUpdateInside);
    decorated.resources.population = 140.0f;
    decorated.SetRenderBasis(0, GalaxyBasis());
    decorated.UpdateRenderEffects(0, false);
    EXPECT_EQ(decorated.elevators.GetCount(), 0);
}

}  // namespace
}  // namespace Zorv::Testing
