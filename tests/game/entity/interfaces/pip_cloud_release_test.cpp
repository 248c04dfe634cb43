// Pip clouds and their containers agree on who releases whom, for every kind of owner and in
// every order of release: the owner first (its container releases the clouds), the clouds
// first (each clears its slot), both in one pass in either order, a cloud whose storage a new
// cloud takes over before the owner goes, and a slot that only names a cloud (as a saved game
// read but never checked leaves it). Under the address sanitizer the pools poison what they
// release, so a call into a released cloud would end the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

enum class Order {
    OwnerFirst,
    CloudsFirst,
    OnePassOwnerQueuedFirst,
    OnePassCloudsQueuedFirst,
    ACloudFirstAndItsStorageReused,
    ASlotThatOnlyNamesItsCloud,
};

const char* NameOf(Order order) {
    switch (order) {
    case Order::OwnerFirst: return "the owner first";
    case Order::CloudsFirst: return "the clouds first";
    case Order::OnePassOwnerQueuedFirst: return "one pass, the owner queued first";
    case Order::OnePassCloudsQueuedFirst: return "one pass, the clouds queued first";
    case Order::ACloudFirstAndItsStorageReused: return "a cloud first, its storage reused";
    case Order::ASlotThatOnlyNamesItsCloud: return "a slot that only names its cloud";
    }
    return "";
}

class PipCloudRelease : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        game.AddSampleDefinition("EmpireWindowNode", "EmpireWindowNode.entity");
        for (const char* type : {"Planets", "Modules", "FriendlyShips", "EnemyShips"}) {
            game.AddSampleDefinition(std::string("PipCloud") + type, "PipCloud.entity",
                                     {{"pipCloudType \"FriendlyShips\"", std::string("pipCloudType \"") + type + "\""}});
        }
        game.LoadRegistry();
        // Stars and planets take stand-in meshes.
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
    }
    void TearDown() override {
        game.ReleaseAll();
        g_MeshSystem = previousMeshes;
    }
    int CloudCount() { return game.GetGalaxy().GetEntityListOfType(EntityType::PipCloud).Size(); }

    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
};

TEST_F(PipCloudRelease, EveryOwnerAndItsCloudsGoInAnyOrderWithoutACallIntoAReleasedCloud) {
    const char* const owners[] = {"StarA", "PlanetA", "FleetA", "EmpireWindowNode"};
    const Order orders[] = {Order::OwnerFirst,
                            Order::CloudsFirst,
                            Order::OnePassOwnerQueuedFirst,
                            Order::OnePassCloudsQueuedFirst,
                            Order::ACloudFirstAndItsStorageReused,
                            Order::ASlotThatOnlyNamesItsCloud};
    Galaxy& galaxy = game.GetGalaxy();
    EntityPool& pool = game.GetPool();
    for (const char* definition : owners) {
        for (Order order : orders) {
            SCOPED_TRACE(std::string(definition) + ", " + NameOf(order));
            ReportRecorder reports;
            const int entitiesBefore = pool.GetNumEntitiesCreated();
            Entity* owner = game.Create(definition);
            ASSERT_NE(owner, nullptr);
            ASSERT_NE(owner->GetIPipCloudContainerPtr(), nullptr);
            PipCloudContainer& container = owner->GetIPipCloudContainerPtr()->GetPipCloudContainer();
            container.CreatePipClouds(galaxy, owner->GetIOrbitBodyPtr() != nullptr ? owner : nullptr);
            game.ProcessCreated();
            std::vector<Entity*> clouds;
            for (int type = 0; type < PipCloudType::Count; ++type) {
                ASSERT_NE(container.GetPipCloud(type), nullptr);
                EXPECT_EQ(container.GetIPipCloud(type)->GetContainer(), &container);
                clouds.push_back(container.GetPipCloud(type));
            }
            ASSERT_EQ(CloudCount(), PipCloudType::Count);
            Entity* stranger = nullptr;

            switch (order) {
            case Order::OwnerFirst:
                game.Release(owner);
                break;
            case Order::CloudsFirst:
                for (Entity* cloud : clouds) game.Release(cloud);
                for (int type = 0; type < PipCloudType::Count; ++type) {
                    EXPECT_EQ(container.pipClouds[type], nullptr);
                    EXPECT_EQ(container.GetIPipCloud(type), nullptr);
                }
                EXPECT_TRUE(container.IsEmpty());
                game.Release(owner);
                break;
            case Order::OnePassOwnerQueuedFirst:
                galaxy.ReleaseEntity(owner);
                for (Entity* cloud : clouds) galaxy.ReleaseEntity(cloud);
                galaxy.ProcessReleasedEntities();
                break;
            case Order::OnePassCloudsQueuedFirst:
                for (Entity* cloud : clouds) galaxy.ReleaseEntity(cloud);
                galaxy.ReleaseEntity(owner);
                galaxy.ProcessReleasedEntities();
                break;
            case Order::ACloudFirstAndItsStorageReused: {
                // The pool hands the last block it took back out first: the new cloud stands
                // where the released one stood, and belongs to no container.
                Entity* first = clouds[PipCloudType::Modules];
                const void* storage = dynamic_cast<void*>(first);
                game.Release(first);
                stranger = game.Create("PipCloudModules");
                ASSERT_EQ(dynamic_cast<void*>(stranger), storage);
                EXPECT_EQ(container.GetPipCloud(PipCloudType::Modules), nullptr);
                EXPECT_EQ(stranger->GetIPipCloudPtr()->GetContainer(), nullptr);
                game.Release(owner);
                break;
            }
            case Order::ASlotThatOnlyNamesItsCloud: {
                // The clouds go with the container's release; then a slot names a cloud the
                // container never took, as a saved game read but not yet checked leaves it.
                container.ReleasePipClouds();
                galaxy.ProcessReleasedEntities();
                Entity* named = game.Create("PipCloudEnemyShips");
                container.pipClouds[PipCloudType::EnemyShips] = named;
                EXPECT_EQ(container.GetPipCloud(PipCloudType::EnemyShips), nullptr);
                EXPECT_EQ(named->GetIPipCloudPtr()->GetContainer(), nullptr);
                game.Release(named);
                game.Release(owner);
                break;
            }
            }
            galaxy.ProcessReleasedEntities();
            EXPECT_EQ(CloudCount(), stranger != nullptr ? 1 : 0);
            if (stranger != nullptr) {
                EXPECT_EQ(*galaxy.GetEntityListOfType(EntityType::PipCloud).Begin(), stranger);
                game.Release(stranger);
            }
            EXPECT_EQ(pool.GetNumEntitiesCreated(), entitiesBefore);
            EXPECT_TRUE(reports.Asserts().empty()) << StringConvert::ToUtf8(reports.Asserts().front());
        }
    }
}

// A saved game's slots only name clouds until the load checks them: then each named cloud is
// taken by the first container that names it, and a second container or slot naming the same
// cloud, or a slot naming an entity that is no cloud, is reported and dropped.
TEST_F(PipCloudRelease, ACheckedLoadTakesEachNamedCloudOnceAndDropsTheRest) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* cloud = game.Create("PipCloudModules");
    Entity* other = game.Create("PipCloudFriendlyShips");
    Entity* first = game.Create("EmpireWindowNode");
    Entity* second = game.Create("EmpireWindowNode");
    PipCloudContainer& a = first->GetIPipCloudContainerPtr()->GetPipCloudContainer();
    PipCloudContainer& b = second->GetIPipCloudContainerPtr()->GetPipCloudContainer();
    a.pipClouds[PipCloudType::Modules] = cloud;
    a.pipClouds[PipCloudType::FriendlyShips] = cloud;
    a.pipClouds[PipCloudType::EnemyShips] = second;
    b.pipClouds[PipCloudType::Modules] = cloud;
    b.pipClouds[PipCloudType::FriendlyShips] = other;
    EXPECT_EQ(a.GetPipCloud(PipCloudType::Modules), nullptr);
    {
        ReportRecorder reports;
        a.CheckSavedPipClouds();
        b.CheckSavedPipClouds();
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Assert, u"pipCloud->GetIPipCloudPtr() != NULL && !pipCloud->IsClaimed()"),
                  3);
    }
    EXPECT_EQ(a.GetPipCloud(PipCloudType::Modules), cloud);
    EXPECT_EQ(a.pipClouds[PipCloudType::FriendlyShips], nullptr);
    EXPECT_EQ(a.pipClouds[PipCloudType::EnemyShips], nullptr);
    EXPECT_EQ(b.pipClouds[PipCloudType::Modules], nullptr);
    EXPECT_EQ(b.GetPipCloud(PipCloudType::FriendlyShips), other);
    EXPECT_EQ(cloud->GetIPipCloudPtr()->GetContainer(), &a);
    EXPECT_EQ(other->GetIPipCloudPtr()->GetContainer(), &b);
    // Each container releases what it took and nothing else.
    ReportRecorder reports;
    game.Release(first);
    game.Release(second);
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(CloudCount(), 0);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
