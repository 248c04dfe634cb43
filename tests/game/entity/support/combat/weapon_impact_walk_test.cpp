// Where the shots of a bank strike a target with a mesh: the points walk through the vertices
// cached for the side that faces the attacker, one stretch of the list per point (from the far
// end when the two face opposite ways), a synchronised bank strikes one spot, the hull and the
// shield keep their own place in the walk, and a list shorter than the points keeps striking
// its last vertex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh/mesh.h"
#include "game/entity/support/combat/weapon_effect_spawning.h"
#include "support/effect_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kVertices = 12;

// Twelve vertices on the back of the mesh (normals toward -z), vertex i at x = i + 1.
std::string BackMesh() {
    std::string t = "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n"
                    "\tBoundingRadius 40.000000\n\tMaxBoundingExtents [ 12.0 1.0 1.0 ]\n"
                    "\tMinBoundingExtents [ -1.0 -1.0 -1.0 ]\n\tNumMaterials 0\n\tNumPoints 0\n";
    t += "\tNumVertices " + std::to_string(kVertices) + "\n";
    for (int i = 0; i < kVertices; ++i) {
        t += "\tVertex\n\t\tPosition [ " + std::to_string(i + 1) + ".000000 0.000000 -1.000000 ]\n"
             "\t\tNormal [ 0.000000 0.000000 -1.000000 ]\n\t\tTangent [ 1.000000 0.000000 0.000000 ]\n"
             "\t\tColor 0\n\t\tU0 0.000000\n\t\tV0 0.000000\n\t\tU1 0.000000\n\t\tV1 0.000000\n";
    }
    t += "\tNumTriangles 0\n";
    for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT"}) {
        t += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
    }
    t += "\tNumCachedVertexIndicesInDirection:BACK " + std::to_string(kVertices) + "\n";
    for (int i = 0; i < kVertices; ++i) t += "\tIndex " + std::to_string(i) + "\n";
    return t;
}

class WeaponImpactWalkTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.GetFolder().WriteBytes("back.mesh", BackMesh());
        mesh.GetData().LoadFromFile(game.GetFolder().Wide("back.mesh").c_str());
        ASSERT_TRUE(mesh.GetData().IsLoaded());
        const auto& list = mesh.GetData().GetCachedVertexIndices(Direction::BACK);
        for (int i = 0; i < list.Size(); ++i) backList.push_back(list[i]);
        ASSERT_EQ(backList.size(), static_cast<size_t>(kVertices));
        owner.hasMesh = false;
        owner.ISpatial::basis.Rot.SetIdentity();
        target.ISpatial::basis.Rot.SetIdentity();
        target.PlaceAt(Vector3(0, 0, 500));  // its back faces the owner
        target.IMesh::SetMesh(&mesh);
        target.IShield::shieldMesh = &mesh;
    }
    void TearDown() override {
        EXPECT_TRUE(reports.Asserts().empty());
        target.IMesh::SetMesh(nullptr);
        target.IShield::shieldMesh = nullptr;
    }
    // The place in the back list of the vertex the impact lies on (-1 for none).
    int PlaceOfImpact(const WeaponHitInfo& hit) const {
        const int vertex = static_cast<int>(hit.impactOffset.Offset.x + 0.5f) - 1;
        for (size_t r = 0; r < backList.size(); ++r) {
            if (backList[r] == vertex) return static_cast<int>(r);
        }
        return -1;
    }

    ReportRecorder reports;
    Mesh mesh{MeshCreationParams()};
    std::vector<int> backList;
    EffectTestEntity owner, target;
};

TEST_F(WeaponImpactWalkTest, EachPointStrikesItsOwnStretchOfTheFacingSide) {
    struct Case {
        const char* name;
        int hitCount;
        bool facingAway;  // the owner's cross axis opposite the target's
        std::vector<std::pair<int, int>> stretches;  // the places each point may strike
    };
    const Case cases[] = {
        {"three points", 3, false, {{0, 3}, {4, 7}, {8, 11}}},
        {"three points from the far end", 3, true, {{8, 11}, {4, 7}, {0, 3}}},
        {"five points, stretches of two", 5, false, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}},
        {"more points than vertices", 14, false,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11},
          {11, 11}, {11, 11}}},
    };
    for (const Case& c : cases) {
        Matrix33 rotation = Matrix33::Identity();
        if (c.facingAway) {
            rotation.SetRow(0, Vector3(-1, 0, 0));
            rotation.SetRow(2, Vector3(0, 0, -1));
        }
        owner.ISpatial::basis.Rot = rotation;
        WeaponHitInfo hit(&owner, &target, c.hitCount, false);
        ASSERT_EQ(hit.bestDirection, Direction::BACK) << c.name;
        EXPECT_EQ(hit.mirrored, c.facingAway) << c.name;
        for (size_t k = 0; k < c.stretches.size(); ++k) {
            hit.ChooseImpactPoint(false);
            const int place = PlaceOfImpact(hit);
            EXPECT_GE(place, c.stretches[k].first) << c.name << " point " << k;
            EXPECT_LE(place, c.stretches[k].second) << c.name << " point " << k;
            // The impact faces out of the mesh along the vertex normal, relative to the target.
            EXPECT_EQ(hit.impactOffset.Space, 0) << c.name;
            EXPECT_NEAR(hit.impactOrientation.orientation.GetForward().z, -1.0f, 1e-5f) << c.name;
        }
        EXPECT_EQ(hit.shieldCursor, 0) << c.name << ": the hull walk leaves the shield's place";
    }
}

TEST_F(WeaponImpactWalkTest, ASynchronisedBankStrikesOneSpotAndTheShieldsKeepTheirOwnPlace) {
    WeaponHitInfo together(&owner, &target, 3, true);
    together.ChooseImpactPoint(false);
    const Vector3 first = together.impactOffset.Offset;
    for (int k = 1; k < 6; ++k) {
        together.ChooseImpactPoint(false);
        EXPECT_EQ(together.impactOffset.Offset.x, first.x) << k;
    }

    WeaponHitInfo hit(&owner, &target, 3, false);
    hit.ChooseImpactPoint(false);
    EXPECT_LE(PlaceOfImpact(hit), 3);
    hit.ChooseImpactPoint(true);
    EXPECT_LE(PlaceOfImpact(hit), 3) << "the shield starts its own walk at the first stretch";
    hit.ChooseImpactPoint(false);
    EXPECT_GE(PlaceOfImpact(hit), 4);
    EXPECT_LE(PlaceOfImpact(hit), 7);
    EXPECT_EQ(hit.hullCursor, 8);
    EXPECT_EQ(hit.shieldCursor, 4);
}

}  // namespace
}  // namespace Zorv::Testing
