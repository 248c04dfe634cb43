// Resource asteroids and stars take part in the collision of a gravity well: a resource
// asteroid's shapes are built by its planet's collision step, and a moving ship that overlaps
// it is pushed out of it while the asteroid itself stays where it is; a moving ship inside a
// star's sphere is pushed out of the star in the star's own well.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/spatial.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class ResourceAsteroidCollision : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        // Real meshes (the sample pyramid: extents (-1, 0, -1) to (1, 2, 1)) for the asteroid
        // and the frigate, so that the step builds their boxes from them.
        for (const char* mesh : {"ResourceAsteroid_Crystal0", "ResourceAsteroid_Crystal1", "FrigateMesh0", "FrigateMesh1"})
            game.WriteMeshWithPoints(std::string(mesh) + ".mesh", {});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("AsteroidA", "ResourceAsteroid.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        Testing::ReportRecorder quiet;  // the samples name sounds and research this game lacks
        game.LoadRegistry();
        g_MeshSystem->LoadUnreadMeshes();
        planet = game.Create("PlanetA");
        asteroid = game.Create("AsteroidA");
        frigate = game.Create("FrigateA");
        ASSERT_NE(planet, nullptr);
        ASSERT_NE(asteroid, nullptr);
        ASSERT_NE(frigate, nullptr);
        asteroid->GetIMeshPtr()->ReapplyMesh();
        frigate->GetIFrigateChangeMeshPtr()->UpdateMesh(frigate);
        asteroid->GetIChildPtr()->SetParent(planet);
        frigate->GetIChildPtr()->SetParent(planet);
    }
    void TearDown() override {
        if (frigate != nullptr) frigate->GetIChildPtr()->SetParent(nullptr);
        if (asteroid != nullptr) asteroid->GetIChildPtr()->SetParent(nullptr);
    }
    static GalaxyPosition& Position(Entity* entity) { return entity->GetISpatialPtr()->basis.Pos; }

    Entity* planet = nullptr;
    Entity* asteroid = nullptr;
    Entity* frigate = nullptr;
};

TEST_F(ResourceAsteroidCollision, AMovingShipOverlappingTheAsteroidIsPushedOutOfIt) {
    ICollidable* part = asteroid->GetICollidablePtr();
    ASSERT_NE(part, nullptr);
    ASSERT_GT(asteroid->GetISpatialPtr()->radius, 0.0f);
    const GalaxyPosition& wellAt = planet->GetISpatialPtr()->basis.Pos;
    // Both away from the planet itself, the frigate one and a half units beside the asteroid
    // (their boxes overlap by half a unit along x), moving.
    const GalaxyPosition asteroidAt(wellAt, Vector3(100.0f, 0.0f, 0.0f));
    Position(asteroid) = asteroidAt;
    Position(frigate) = GalaxyPosition(asteroidAt, Vector3(1.5f, 0.0f, 0.0f));
    frigate->GetIRigidBodyPtr()->linearVelocity = Vector3(0.0f, 0.0f, 1.0f);

    Testing::ReportRecorder reports;
    RunGravityWellCollisionStep(planet, 10);

    // The step built the asteroid's box from its mesh.
    EXPECT_FLOAT_EQ(part->m_currentBox.HalfExtents.x, 1.0f);
    EXPECT_FLOAT_EQ(part->m_currentBox.HalfExtents.y, 1.0f);
    // The asteroid cannot move: the frigate gives way, along +x, away from it.
    EXPECT_EQ(asteroidAt.GetVectorTo(Position(asteroid)).GetLength(), 0.0f);
    const Vector3 offset = asteroidAt.GetVectorTo(Position(frigate));
    EXPECT_GT(offset.x, 1.5f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

class StarCollision : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        for (const char* mesh : {"Star_Yellow", "FrigateMesh0", "FrigateMesh1"})
            game.WriteMeshWithPoints(std::string(mesh) + ".mesh", {});
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        Testing::ReportRecorder quiet;  // the samples name sounds and research this game lacks
        game.LoadRegistry();
        g_MeshSystem->LoadUnreadMeshes();
        star = game.Create("StarA");
        frigate = game.Create("FrigateA");
        ASSERT_NE(star, nullptr);
        ASSERT_NE(frigate, nullptr);
        frigate->GetIFrigateChangeMeshPtr()->UpdateMesh(frigate);
        frigate->GetIChildPtr()->SetParent(star);
    }
    void TearDown() override {
        if (frigate != nullptr) frigate->GetIChildPtr()->SetParent(nullptr);
    }

    Entity* star = nullptr;
    Entity* frigate = nullptr;
};

TEST_F(StarCollision, AMovingShipInsideTheStarsSphereIsPushedOutOfIt) {
    ASSERT_NE(star->GetICollidablePtr(), nullptr);
    const float starRadius = star->GetISpatialPtr()->radius;
    ASSERT_GT(starRadius, 0.0f);
    const GalaxyPosition starAt = star->GetISpatialPtr()->basis.Pos;
    // Touching the star's sphere from inside, along +x, and moving.
    frigate->GetISpatialPtr()->basis.Pos = GalaxyPosition(starAt, Vector3(starRadius, 0.0f, 0.0f));
    frigate->GetIRigidBodyPtr()->linearVelocity = Vector3(0.0f, 0.0f, 1.0f);

    Testing::ReportRecorder reports;
    RunGravityWellCollisionStep(star, 10);

    // Against a star only the spheres count; the ship gives way along +x, the star stays.
    EXPECT_EQ(starAt.GetVectorTo(star->GetISpatialPtr()->basis.Pos).GetLength(), 0.0f);
    const Vector3 offset = starAt.GetVectorTo(frigate->GetISpatialPtr()->basis.Pos);
    EXPECT_GT(offset.x, starRadius);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
