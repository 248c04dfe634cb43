// Launching newly made ships: a group forms up under its leader at the point away from the
// orbit body, faces it, and every ship jumps there; a single ship leads itself; a short offset
// is replaced by a random horizontal direction; an empty list changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/spawn_ships.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Draws taken from the stream since the copy was made (takes one more from the stream).
int DrawsSince(RandomStream& stream, RandomStream copy) {
    // Finds the count by replaying the copy until it yields the value just drawn: if three draws
    // were made in between, the copy's fourth value matches and n is 3. The copy is taken by
    // value, so the caller's snapshot stays usable. -1 means no match within 100 draws.
    const float next = stream.GetRandomFloat();
    for (int n = 0; n < 100; ++n) {
        if (copy.GetRandomFloat() == next) return n;
    }
    return -1;
}

// Holds one galaxy with one normal player, a planet as the launch target and the ships a test asks
// for. Gameplay constants and the mesh mock are global, so SetUp and TearDown must stay a matching
// pair.
class OrbitSystemLaunchTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        {
            Testing::ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
        using Names = GameplayConstantsSystem::MiscEntityDefNames;
        // The slot is found by its key, so the test does not depend on the order of the names. The
        // other names stay as the constants object made them.
        for (int i = 0; i < Names::kCount; ++i) {
            if (std::u16string(Names::kKeys[i]) == u"formationDefName") {
                constants.miscEntityDefNames.names[i] = EntityDefName(u"FormationA");
            }
        }
        // The global pointer now refers to a member of this fixture. The old value is kept so that
        // TearDown can put it back before that member is destroyed.
        previous = g_GameplayConstants;
        g_GameplayConstants = &constants;
        MotionParts bodyParts;
        bodyParts.orbitBody = bodyParts.planet = true;
        target = std::make_unique<MotionTestEntity>(900, bodyParts);
        target->SetGalaxy(&game.GetGalaxy());
        target->PlaceAt(Vector3(5000.0f, 0.0f, 5000.0f));
        target->ISpatial::radius = 400.0f;
        // Loading the sample frigate reports the definitions it names and this registry lacks.
        reports.Clear();
    }
    void TearDown() override {
        // Orders and formation places refer to other entities, so each ship drops both while the
        // target, the formation and the galaxy's contents still exist. ReleaseAll comes only after
        // this loop.
        for (auto& ship : ships) {
            ship->orders.ClearOrders(1, true);
            ship->IFormationMember::SetFormation(nullptr);
        }
        {
            // Releasing the sample frigates reports their undefined weapons again.
            Testing::ReportRecorder quiet;
            game.ReleaseAll();
        }
        g_MeshSystem->ClearMock();
        g_GameplayConstants = previous;
        EXPECT_TRUE(reports.IsEmpty());
    }
    MotionTestEntity& Ship() {
        MotionParts parts;
        parts.move = parts.order = parts.formationMember = parts.playerOwned = parts.hyperspace = parts.frigate = true;
        // The id uses the count before the new ship is added, so the first ship is 700 and the
        // second 701. The vector holds pointers, so a reference returned earlier stays valid when
        // the vector grows.
        auto& ship = *ships.emplace_back(std::make_unique<MotionTestEntity>(700 + static_cast<int>(ships.size()), parts));
        ship.SetGalaxy(&game.GetGalaxy());
        ship.playerOwnerIndex = 0;
        ship.ISpatial::radius = 40.0f;
        return ship;
    }
    OrbitSystem& Orbits() { return game.GetGalaxy().m_OrbitSystem; }
    static void ExpectForcedJumpTo(MotionTestEntity& ship, Entity* to) {
        // A failed ASSERT leaves only this helper, not the calling test; here it keeps the empty
        // order list from being read. Only the first segment is checked, so older orders must be
        // cleared before a second launch is tested.
        ASSERT_GE(ship.orders.GetSegments().Size(), 1);
        const IOrder::OrderSegment& head = *ship.orders.GetSegments().ConstBegin();
        EXPECT_EQ(head.m_order, OrderType::FORCEHYPERSPACE);
        EXPECT_EQ(head.m_target, to);
        EXPECT_FLOAT_EQ(head.m_reachTolerance, ship.IMove::GetArrivalDistance(to));
    }

    Testing::HeadlessGame game;
    Testing::ReportRecorder reports;
    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previous = nullptr;
    std::unique_ptr<MotionTestEntity> target;
    // Members are destroyed in reverse order, so the ships go first, before the target they were
    // sent to and before the game that holds their galaxy.
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
};

TEST_F(OrbitSystemLaunchTest, AGroupFormsUpAwayFromTheTargetFacingItAndEveryShipJumpsThere) {
    MotionTestEntity& a = Ship();
    MotionTestEntity& b = Ship();
    MotionTestEntity& c = Ship();
    // This is a copy of the stream, not a reference. It keeps the state from before the launch,
    // which DrawsSince needs for its replay.
    const RandomStream before = g_Core->GetRandomStream(0);
    Orbits().LaunchShipsInFormation({&a, &b, &c}, target.get(), Vector3(3000.0f, 0.0f, 0.0f));
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 0) << "a long offset draws nothing";

    Entity* formation = a.IFormationMember::GetFormation();
    ASSERT_NE(formation, nullptr);
    ASSERT_NE(formation->GetIFormationPtr(), nullptr);
    EXPECT_EQ(b.IFormationMember::GetFormation(), formation);
    EXPECT_EQ(c.IFormationMember::GetFormation(), formation);
    EXPECT_EQ(formation->GetIFormationPtr()->GetShips().Size(), 3);
    // The cast holds because the ships given to the launch were all made by Ship(). The test does
    // not assume which of the three becomes leader; it asks the formation.
    auto* leader = static_cast<MotionTestEntity*>(formation->GetIFormationPtr()->GetLeader());
    ASSERT_NE(leader, nullptr);

    // The leader stands at the target plus the offset and faces the target, upright.
    const Vector3 fromTarget = target->Position().GetVectorTo(leader->Position());
    EXPECT_NEAR(fromTarget.x, 3000.0f, 1e-2f);
    EXPECT_NEAR(fromTarget.y, 0.0f, 1e-3f);
    EXPECT_NEAR(fromTarget.z, 0.0f, 1e-3f);
    const Matrix33& facing = leader->ISpatial::basis.Rot;
    // The leader stands 3000 along +x from the target, so looking back at it means a forward
    // vector of -1 in x.
    EXPECT_NEAR(facing.GetForward().x, -1.0f, 1e-5f);
    EXPECT_NEAR(facing.GetUp().y, 1.0f, 1e-5f);
    for (MotionTestEntity* ship : {&a, &b, &c}) {
        // Names the ship in the failure output, since the checks inside the helper would otherwise
        // look the same for all three.
        SCOPED_TRACE(ship->GetEntityID());
        ExpectForcedJumpTo(*ship, target.get());
        EXPECT_EQ(ship->IFormationMember::GetFormation(), formation) << "the jump order keeps the formation";
        if (ship == leader) continue;
        // The others stand at their places with the leader's orientation.
        const Vector3 place = ship->Position().GetVectorTo(ship->GetFormationPosition());
        EXPECT_NEAR(place.GetLength(), 0.0f, 1e-2f);
        EXPECT_NEAR(ship->ISpatial::basis.Rot.GetForward().x, -1.0f, 1e-5f);
    }
}

TEST_F(OrbitSystemLaunchTest, ASingleShipLeavesItsFormationAndAShortOffsetTakesARandomHorizontalDirection) {
    MotionTestEntity& a = Ship();
    MotionTestEntity& b = Ship();
    // This first launch puts the ship into a formation, so that the later launch of one ship has
    // something to leave.
    Orbits().LaunchShipsInFormation({&a, &b}, target.get(), Vector3(500.0f, 0.0f, 0.0f));
    ASSERT_NE(a.IFormationMember::GetFormation(), nullptr);
    // Without this the head segment could still be the jump from the first launch, which has the
    // same target, and the final check would prove nothing.
    a.orders.ClearOrders(1, true);

    // Predicts the launch direction from a copy of the stream. Both copies are taken before the
    // launch, so the prediction and the launch start from the same state. Dropping y before
    // normalizing gives a horizontal vector of length 1.
    RandomStream expected = g_Core->GetRandomStream(0);
    const RandomStream before = expected;
    Vector3 direction;
    expected.GetRandomDirection(direction);
    direction.y = 0.0f;
    direction.Normalize();
    Orbits().LaunchShipsInFormation({&a}, target.get(), Vector3(0.005f, 0.0f, 0.005f));
    // One random direction takes three draws, so this also shows that the launch draws nothing
    // else. The ship then stands one unit from the target, because the unit direction replaces the
    // offset without being scaled.
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 3);
    EXPECT_EQ(a.IFormationMember::GetFormation(), nullptr);
    const Vector3 fromTarget = target->Position().GetVectorTo(a.Position());
    EXPECT_NEAR(fromTarget.x, direction.x, 1e-3f);
    EXPECT_NEAR(fromTarget.y, 0.0f, 1e-6f);
    EXPECT_NEAR(fromTarget.z, direction.z, 1e-3f);
    ExpectForcedJumpTo(a, target.get());
}

TEST_F(OrbitSystemLaunchTest, AnEmptyListChangesNothing) {
    MotionTestEntity& a = Ship();
    a.PlaceAt(Vector3(1.0f, 2.0f, 3.0f));
    const RandomStream before = g_Core->GetRandomStream(0);
    const int created = game.GetGalaxy().GetCreatedEntities().Size();
    // A zero offset is shorter than the one replaced by a random direction in the test above. Zero
    // draws therefore shows that the empty list ends the call before a direction is chosen.
    Orbits().LaunchShipsInFormation({}, target.get(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 0);
    EXPECT_EQ(a.orders.GetSegments().Size(), 0);
    EXPECT_EQ(a.Position().SectorPosition.x, 1.0f);
    EXPECT_EQ(game.GetGalaxy().GetCreatedEntities().Size(), created) << "no formation";
}

TEST_F(OrbitSystemLaunchTest, ASpawnWithoutInstalledServicesBuildsRealShipsAndSendsThemToTheOrbitBody) {
    ASSERT_NE(GetSpawnShipsServices(), nullptr);
    SpawnShips record;
    SpawnShipsRequiredEntity required;
    required.type.SetName(u"FrigateA");
    // Equal minimum and maximum fix the number of ships at two, whatever the random stream yields.
    required.minCount = 2;
    required.maxCount = 2;
    record.requiredShips.Add(required);
    std::vector<Entity*> out;
    {
        // The sample frigate's weapons are not defined in this registry.
        Testing::ReportRecorder quiet;
        record.Spawn(&out, target.get(), 0, -1, 100.0f, 100.0f, 1.0f, 10.0f, HyperspaceSpawnType::Outlaws);
    }
    ASSERT_EQ(out.size(), 2u);
    for (Entity* ship : out) {
        EXPECT_EQ(ship->GetDef(), game.GetRegistry().GetEntityDefByName(EntityDefName(u"FrigateA")));
        EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(ship), 0);
        EXPECT_EQ(ship->GetIHyperspacePtr()->spawnType, HyperspaceSpawnType::Outlaws);
        EXPECT_GT(target->Position().GetVectorTo(ship->GetISpatialPtr()->basis.Pos).GetLength(), 0.5f)
            << "placed away from the orbit body";
    }
    // Frigates take their orders and formation places once they carry those parts; until
    // then they wait at the launch point.
}

}  // namespace
}  // namespace Zorv
