// The four per-entity sums of the sync log: the entities' own checksums, their places, their
// damage parts and their order parts, each moving only with what it covers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class GalaxyEntityCheckSums : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0);
        first = game.Create("ShipA");
        second = game.Create("ShipA");
        reports.Clear();
    }
    void TearDown() override { game.ReleaseAll(); }

    std::array<int32_t, 4> Sums() {
        std::array<int32_t, 4> s{};
        game.GetGalaxy().GetEntityCheckSums(s[0], s[1], s[2], s[3]);
        return s;
    }

    HeadlessGame game;
    ReportRecorder reports;
    Entity* first = nullptr;
    Entity* second = nullptr;
};

TEST_F(GalaxyEntityCheckSums, DamageMovesTheThirdSumAndOrdersTheFourth) {
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    IDamage* damage = first->GetIDamagePtr();
    IOrder* orders = second->GetIOrderPtr();
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(orders, nullptr);

    const std::array<int32_t, 4> before = Sums();
    // The third and fourth sums are exactly the parts' own checksums over the galaxy.
    EXPECT_EQ(static_cast<uint32_t>(before[2]),
              first->GetIDamagePtr()->GetCheckSum() + second->GetIDamagePtr()->GetCheckSum());
    EXPECT_EQ(static_cast<uint32_t>(before[3]),
              first->GetIOrderPtr()->ComputeCheckSum() + second->GetIOrderPtr()->ComputeCheckSum());

    // One queued damage on the first ship.
    const uint32_t damageBefore = damage->GetCheckSum();
    IDamage::DamageApplier applier;
    applier.damageDealt = 25.0f;
    applier.DamageDuration = 2.0f;
    damage->damageAppliers.push_back(applier);
    const uint32_t damageMoved = damage->GetCheckSum() - damageBefore;
    ASSERT_NE(damageMoved, 0u);
    const std::array<int32_t, 4> afterDamage = Sums();
    EXPECT_EQ(static_cast<uint32_t>(afterDamage[2]) - static_cast<uint32_t>(before[2]), damageMoved);
    EXPECT_EQ(afterDamage[1], before[1]);
    EXPECT_EQ(afterDamage[3], before[3]);

    // Then one queued order on the second ship.
    const uint32_t ordersBefore = orders->ComputeCheckSum();
    IOrder::OrderSegment segment;
    segment.m_owner = second;
    segment.m_order = OrderType::ATTACK;
    segment.m_target = first;
    segment.m_reachTolerance = 40.0f;
    orders->GetSegments().PushBack(segment);
    const uint32_t ordersMoved = orders->ComputeCheckSum() - ordersBefore;
    ASSERT_NE(ordersMoved, 0u);
    const std::array<int32_t, 4> afterOrder = Sums();
    EXPECT_EQ(static_cast<uint32_t>(afterOrder[3]) - static_cast<uint32_t>(afterDamage[3]), ordersMoved);
    EXPECT_EQ(afterOrder[1], afterDamage[1]);
    EXPECT_EQ(afterOrder[2], afterDamage[2]);

    // The accumulators are added to, not set.
    std::array<int32_t, 4> added{1, 2, 3, 4};
    game.GetGalaxy().GetEntityCheckSums(added[0], added[1], added[2], added[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<uint32_t>(added[i]), static_cast<uint32_t>(afterOrder[i]) + i + 1u);

    orders->GetSegments().Clear();
    damage->damageAppliers.clear();
}

// The tick's placement checksum, summed over the workers, is the sum of every listed entity's
// place (the second of the sync log's sums), with any number of workers, and still after
// entities leave and join.
TEST_F(GalaxyEntityCheckSums, ThePlacementChecksumIsEveryPlaceWithAnyWorkers) {
    Galaxy& galaxy = game.GetGalaxy();
    std::vector<Entity*> ships{first, second};
    for (int i = 0; i < 70; ++i) ships.push_back(game.Create("ShipA"));
    for (size_t i = 0; i < ships.size(); ++i) {
        ASSERT_NE(ships[i], nullptr);
        ships[i]->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(37.0f * static_cast<float>(i), 5.0f, -11.0f * static_cast<float>(i)));
    }
    auto expectEveryPlace = [&](const char* when) {
        for (int workers : {1, 3, 4, 15}) {
            ParallelLoop::SetWorkerCount(workers);
            EXPECT_EQ(static_cast<int32_t>(galaxy.GetCheckSum(false)), Sums()[1]) << when << ", " << workers << " workers";
        }
    };
    expectEveryPlace("made");
    for (size_t i = 3; i < ships.size(); i += 4) galaxy.ReleaseEntity(ships[i]);
    galaxy.ProcessReleasedEntities();
    expectEveryPlace("a quarter released");
    for (int i = 0; i < 5; ++i) game.Create("ShipA");
    expectEveryPlace("more made");
    ParallelLoop::SetWorkerCount(0);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
// The reduced form of the galaxy checksum is the places, plus one number of each loaded mesh
// (its vertex count); an entity without a loaded mesh adds nothing for it.
TEST_F(GalaxyEntityCheckSums, TheReducedChecksumAddsTheVertexCountOfEachLoadedMesh) {
    ASSERT_NE(first, nullptr);
    IMesh* meshPart = first->GetIMeshPtr();
    ASSERT_NE(meshPart, nullptr);
    Galaxy& galaxy = game.GetGalaxy();
    const Mesh* before = meshPart->GetMesh();
    meshPart->SetMesh(nullptr);
    const uint32_t places = static_cast<uint32_t>(Sums()[1]);
    EXPECT_EQ(galaxy.GetCheckSum(false), places);
    game.WriteMeshWithPoints("Points.mesh", {"First"});
    Mesh mesh{MeshCreationParams()};
    mesh.GetData().LoadFromFile(game.DataPath("Points.mesh").c_str());
    const int vertices = mesh.GetData().GetVertices().Size();
    ASSERT_GT(vertices, 0);
    meshPart->SetMesh(&mesh);
    EXPECT_EQ(galaxy.GetCheckSum(false), places + static_cast<uint32_t>(vertices));
    EXPECT_EQ(static_cast<uint32_t>(Sums()[1]), places) << "the place sum of the sync log has no mesh in it";
    meshPart->SetMesh(const_cast<Mesh*>(before));
}

}  // namespace Zorv::Testing
