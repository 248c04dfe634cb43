// The nearest-entity walk over a list (strict improvement only, seeds kept over an empty
// range, radii subtracted on request), the mesh point distance order and the frigate role test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity_orderings.h"
#include "game/entity/support/entity_enums.h"
#include "support/headless_game.h"
#include "support/registry_stand_ins.h"
#include "support/effect_test_entity.h"
#include "game/entity/types/ships/frigate_def.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::EffectTestEntity;

// Checks the function objects that pick or order entities and mesh points, by feeding them inputs
// whose distances can be worked out by hand. The walk tests line entities up on the x axis, call
// the walk on one after another and read the best entity and distance it has gathered so far.
// Placed owns those entities and must outlive the walk, which is handed raw pointers. The mesh
// test compares point indexes of a loaded sample, and the role test compares the predicate with
// the role list in a loaded definition.
struct Placed {
    std::vector<std::unique_ptr<EffectTestEntity>> entities;
    // The vector holds pointers, so the returned entity keeps its address when later calls make
    // the vector grow.
    EffectTestEntity* Add(float x, float radius = 0.0f) {
        entities.push_back(std::make_unique<EffectTestEntity>());
        EffectTestEntity* e = entities.back().get();
        e->PlaceAt(Vector3(x, 0.0f, 0.0f));
        e->radius = radius;
        return e;
    }
};

TEST(FindNearestEntityWalk, KeepsTheStrictlyNearestAndTheEarlierOfEqualOnes) {
    Testing::ReportRecorder reports;
    Placed placed;
    EffectTestEntity* from = placed.Add(0.0f);
    EffectTestEntity* far = placed.Add(500.0f);
    EffectTestEntity* nearFirst = placed.Add(-100.0f);
    EffectTestEntity* nearSecond = placed.Add(100.0f);
    FindNearestEntity find;
    find.from = from;
    // The seed is also the limit of the search, so it has to exceed every distance in the list for
    // a first candidate to be taken.
    find.bestDistance = 1.0e9f;
    // The distances come as 500, 100, 100: the second call replaces the first result, and the
    // third is equal, not smaller, so it changes nothing.
    for (Entity* e : std::vector<Entity*>{far, nearFirst, nearSecond}) find(e);
    EXPECT_EQ(find.best, nearFirst);
    EXPECT_FLOAT_EQ(find.bestDistance, 100.0f);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(FindNearestEntityWalk, AnEmptyRangeOrNothingNearerThanTheSeedLeavesTheSeeds) {
    Placed placed;
    EffectTestEntity* from = placed.Add(0.0f);
    EffectTestEntity* seed = placed.Add(10.0f);
    EffectTestEntity* other = placed.Add(50.0f);
    FindNearestEntity find;
    find.from = from;
    // The seed entity stands at 10, yet the limit is 20: the walk compares with this number and
    // does not measure the seed again. The other entity at 50 is not below 20, so both seeds stay.
    find.bestDistance = 20.0f;
    find.best = seed;
    for (Entity* e : std::vector<Entity*>{}) find(e);
    EXPECT_EQ(find.best, seed);
    EXPECT_EQ(find.bestDistance, 20.0f);
    find(other);
    EXPECT_EQ(find.best, seed);
    EXPECT_EQ(find.bestDistance, 20.0f);
}

TEST(FindNearestEntityWalk, SubtractingRadiiCanMakeALargerFartherEntityTheNearest) {
    Placed placed;
    EffectTestEntity* from = placed.Add(0.0f, 5.0f);
    EffectTestEntity* small = placed.Add(100.0f, 0.0f);
    EffectTestEntity* large = placed.Add(150.0f, 80.0f);
    // Centre distances are 100 and 150, so the small entity wins. With radii taken off they become
    // 100 - 5 - 0 = 95 and 150 - 5 - 80 = 65, so the large one wins. The walk is built anew for
    // each pass because its best distance carries over between calls.
    for (bool subtract : {false, true}) {
        FindNearestEntity find;
        find.from = from;
        find.subtractRadii = subtract;
        find.bestDistance = 1.0e9f;
        find(small);
        find(large);
        EXPECT_EQ(find.best, subtract ? static_cast<Entity*>(large) : static_cast<Entity*>(small)) << subtract;
        EXPECT_FLOAT_EQ(find.bestDistance, subtract ? 65.0f : 100.0f) << subtract;
    }
}

TEST(MeshPointDistanceOrderTest, ComparesTheDistancesOfTwoPointsFromTheReferencePoint) {
    Mesh::Data mesh;
    const std::string path = std::string(REMAKER_SOURCE_DIR) + "/samples/mesh/pyramid.mesh";
    mesh.LoadFromFile(StringConvert::FromUtf8(path).c_str());
    // The index pairs below are only meaningful with exactly two points, so a different sample has
    // to stop the test here.
    ASSERT_EQ(mesh.GetPoints().Size(), 2);  // (0, 1, 0) and (0, 0.5, -0.5)
    MeshPointDistanceOrder order;
    order.mesh = &mesh;
    // Measured from the origin, point 1 is about 0.71 away and point 0 is 1 away.
    EXPECT_TRUE(order(1, 0));
    EXPECT_FALSE(order(0, 1));
    EXPECT_FALSE(order(1, 1));  // strictly nearer only
    // From (0, 2, 0) point 0 is 1 away and point 1 about 1.58, which turns the order round.
    order.referencePoint = Vector3(0.0f, 2.0f, 0.0f);
    EXPECT_TRUE(order(0, 1));
    Testing::ReportRecorder reports;
    // Index 2 is one past the last point. Only the assert is checked, not the result.
    order(0, 2);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"IsIndexValid(i)"});
}

class FrigateRoles : public Testing::HeadlessGameTest {
protected:
    Testing::RegistryStandIns standIns;
};

TEST_F(FrigateRoles, AFrigateIsOfTheRolesItsDefinitionListsAndNothingElseIsAFrigate) {
    game.AddSampleDefinition("Constructor", "Frigate.entity");
    game.AddSampleDefinition("QuestA", "Quest.entity");
    Testing::ReportRecorder reports;
    game.LoadRegistry();
    const Entity* frigate = game.GetRegistry().GetDummyEntity(EntityDefName(u"Constructor"), -1);
    const Entity* quest = game.GetRegistry().GetDummyEntity(EntityDefName(u"QuestA"), -1);
    ASSERT_NE(frigate, nullptr);
    const auto* def = dynamic_cast<const FrigateDef*>(frigate->GetDef());
    ASSERT_NE(def, nullptr);
    // Without a listed role the loop would only prove false answers, and the roleTypes[0] read at
    // the end would be out of range.
    ASSERT_FALSE(def->frigate.roleTypes.empty());
    for (int role = 0; role < 20; ++role) {
        bool listed = false;
        for (int each : def->frigate.roleTypes) listed = listed || each == role;
        EXPECT_EQ(IsFrigateOfRole{role}(frigate), listed) << role;
        EXPECT_FALSE(IsFrigateOfRole{role}(quest)) << role;
    }
    // The role is one the definition does list, so only the null entity can make the answer false.
    EXPECT_FALSE(IsFrigateOfRole{def->frigate.roleTypes[0]}(nullptr));
}

}  // namespace
}  // namespace Zorv
