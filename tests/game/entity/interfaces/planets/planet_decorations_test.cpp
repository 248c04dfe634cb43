// A planet's per-frame decorations: the elevators of an owned planet by its population, drawn
// only when the camera saw the planet this frame, and nothing at all in a gravity well the
// local player has not explored.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/player/player_system.h"
#include "support/fake_render_scene.h"
#include "support/pipeline_effect_record.h"
#include "support/planet_field_fixture.h"

namespace Zorv::Testing {
namespace {

// An entity with just the parts that elevators need: a place and radius, rendering, an owner and a
// planet's resources. The tests set population and owner directly and call UpdateRenderEffects,
// then count the begun effects. Without an orbit body of its own here, the question of an explored
// well is left to the derived planet.
class ElevatedPlanet : public Entity, public IRender, public ISpatial, public IPlayerOwned, public IPlanet {
public:
    // IRender is constructed before ISpatial, so the pointer it gets is an address to keep and not
    // yet an object to read.
    ElevatedPlanet() : IRender(static_cast<const ISpatial*>(this)), IPlayerOwned(this), IPlanet(this) {
        // An inherited member cannot stand in the initialiser list, so it is set once the bases
        // are built.
        ISpatial::radius = 100.0f;
    }
    // Overriding one overload hides the others of the same name in Entity; the using declarations
    // below bring them back.
    IRender* GetIRenderPtr() override { return static_cast<IRender*>(this); }
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    IPlanet* GetIPlanetPtr() override { return static_cast<IPlanet*>(this); }
    using Entity::GetIPlanetPtr;
    using Entity::GetIRenderPtr;
    using Entity::GetISpatialPtr;
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
};

// The same planet in a gravity well of its own.
class WellPlanet : public ElevatedPlanet {
public:
    // The definition must be declared ahead of the well, as members are built in the order of
    // their declaration and the well takes its address.
    WellPlanet() : well(this, &wellDefinition) {}
    IOrbitBody* GetIOrbitBodyPtr() override { return &well; }
    using Entity::GetIOrbitBodyPtr;
    IOrbitBodyDefinition wellDefinition;
    TestOrbitBody well;
};

// Builds the asteroid definition the unexplored planet's field is created from. The template is
// found by its name and its cluster names the mesh group in turn, so these strings have to match.
class PlanetDecorations : public PlanetFieldFixture {
protected:
    PlanetDecorations() {
        AsteroidMeshGroup* group = asteroidDef.groups.Add(AsteroidMeshGroup());
        group->name = u"Rocks";
        AsteroidTemplate* ring = asteroidDef.templates.Add(AsteroidTemplate());
        ring->name = u"Ring";
        AsteroidTemplateCluster* cluster = ring->parts.Add(AsteroidTemplateCluster());
        cluster->meshGroupName = u"Rocks";
        cluster->asteroidCount = 2;
        // Equal minimum and maximum leave no spread in distance, and the same goes for the speed
        // below.
        cluster->minDistance = cluster->maxDistance = 1.0f;
        cluster->minAngle = 0.0f;
        cluster->maxAngle = 360.0f;
        // Not zero, so an update of the field would turn the asteroids. That gives the unchanged
        // orientation in the unexplored well its meaning.
        cluster->minAngularSpeed = cluster->maxAngularSpeed = 0.5f;
    }
};

TEST_F(PlanetDecorations, AnOwnedPlanetHandsItsElevatorsToTheRendererOnlyWhenTheCameraSawIt) {
    ElevatedPlanet owned;
    // The counts agree with one elevator for each full 17.5 of population: 17.4 gives none, 35
    // gives 2, 140 gives 8. Without an owner there are none, whatever the population.
    const struct {
        float population;
        int owner;
        int elevators;
    } counts[] = {{17.4f, 0, 0}, {35.0f, 0, 2}, {140.0f, 0, 8}, {140.0f, -1, 0}};
    for (const auto& c : counts) {
        owned.resources.population = c.population;
        owned.playerOwnerIndex = c.owner;
        EXPECT_EQ(owned.GetElevatorCount(), c.elevators) << c.population << " owner " << c.owner;
    }
    // The last row left a population of 140 and no owner; with the owner back, the planet has
    // elevators to draw.
    owned.playerOwnerIndex = 0;
    FakeRenderScene scene;
    scene.enabledCameras = {0};
    scene.frameStamp = 3;
    PipelineEffectRecord effects;
    // The render basis of this frame alone is not enough: the camera must have seen it.
    owned.SetRenderBasis(0, GalaxyBasis());
    owned.UpdateRenderEffects(0, false);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Ship), 0);
    owned.MarkVisible(0);
    owned.UpdateRenderEffects(0, false);
    // The record adds up over the whole test. It must still read 1 at the end, which shows that
    // neither later update drew anything.
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Ship), 1);
    // "ShowElevators" off, or the camera inside the planet: none.
    g_Settings->SetBool(IPlanet::kShowElevatorsSetting, false);
    owned.UpdateRenderEffects(0, false);
    // Switched back on before the next update, so that the camera inside the planet is the one
    // reason left for drawing nothing.
    g_Settings->SetBool(IPlanet::kShowElevatorsSetting, true);
    owned.UpdateRenderEffects(0, true);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Ship), 1);
}

TEST_F(PlanetDecorations, APlanetInAnUnexploredWellUpdatesNoneOfItsDecorations) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    game.CreatePlainPlayers("PlayerA", 1);
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    WellPlanet hidden;
    hidden.SetGalaxy(&game.GetGalaxy());
    hidden.playerOwnerIndex = 0;
    // Owner, population, asteroid ring, render basis and visibility are all set as drawing would
    // need them, so the unexplored well alone can hold the decorations back.
    hidden.resources.population = 140.0f;
    hidden.asteroidField.Create(stream, u"Ring", &hidden);
    // The whole test rests on this: in an explored well the checks below would ask for the wrong
    // thing.
    ASSERT_FALSE(hidden.well.IsExploredByLocalPlayer());
    hidden.SetRenderBasis(0, GalaxyBasis());
    hidden.MarkVisible(0);
    const Matrix33 start = hidden.asteroidField.GetAsteroid(0).orientation;
    PipelineEffectRecord effects;
    // Time moves on, so a field that was updated would have a new turn time and not the 0 expected
    // below.
    game.SetGameTick(100);
    hidden.UpdateRenderEffects(0, false);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Asteroid), 0);
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Ship), 0);
    // An exact comparison is right here, as the matrix must not have been written at all.
    EXPECT_EQ(hidden.asteroidField.GetAsteroid(0).orientation.GetRow(0).x, start.GetRow(0).x);
    EXPECT_EQ(hidden.previousAsteroidTurnTime, 0.0f);
    EXPECT_EQ(hidden.elevators.counts[0], 0);
    hidden.asteroidField.Clear();
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

}  // namespace
}  // namespace Zorv::Testing
