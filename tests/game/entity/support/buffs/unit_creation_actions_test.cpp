// The instant actions that create units or turn things into others: frigates next to the
// owner (rounded-down counts, the chosen location, the owner's damage state), space mines
// round the owner's Ability-0 points up to the orbit body's limit per player, a frigate
// dismantled into metal and crystal, debris drawn in or consumed for hull.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh/mesh.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/debris.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/ships/debris.h"
#include "game/entity/types/ships/frigate.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/large_ship_fixture.h"
#include "game/entity/types/ships/space_mine.h"
#include "game/player/player_state_parts.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/planets/planet_modules.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

// The tests place an owner frigate in a gravity well, build an action and its parameters with
// small helpers, perform it and look at what the well then holds. The run state, the chosen offset
// and the well are shared by the helpers within a test. Created entities are looked for only after
// the game has processed them, which the Perform helper does. As the owner is itself a frigate in
// the well, tests that create frigates count what is there first and judge only the increase.
MotionParts OrbitBodyParts() {
    MotionParts parts;
    parts.orbitBody = true;
    return parts;
}

class UnitCreationActionsTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("DebrisA", "Debris.entity");
        // The same sample frigate with its role changed to ModuleConstructor, which is what lets
        // it join a planet's constructors where FrigateA would not.
        game.AddSampleDefinition("FrigateBuilder", "Frigate.entity",
                                 {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""},
                                  {"frigateRoleType \"Lrm\"", "frigateRoleType \"ModuleConstructor\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        // With 10 mines allowed per player, a test that lays 8 by hand leaves room for 2.
        well.orbitBodyDefinition.maxSpaceMineCountPerPlayer = 10;
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
    }
    // The names are registered by the address of a fixture member, so the pointer must be cleared
    // before that member goes. It is cleared last, so that the releases before it still find the
    // names.
    void TearDown() override {
        game.ReleaseAll();
        LargeShipTest::TearDown();
        SetMiscEntityDefNames(nullptr);
    }

    // The owner joins the well at (500, 0, 500), and the expected positions in the tests are
    // worked out from that point. It counts as one of the well's frigates.
    Frigate* NewOwner(int player = 1) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
        {
            ReportRecorder quiet;
            frigate->InitializeNewShip(0);
        }
        frigate->SetPlayerOwner(player, IPlayerOwned::kReasonOrdinary, true);
        frigate->SetParent(&well);
        frigate->basis.Pos.SetSectorPosition(Vector3(500.0f, 0.0f, 500.0f));
        return frigate;
    }
    // The owner fills all three entity roles, while the player is 1 even for an owner of another
    // player. The offset is passed as a pointer to the fixture's member, so a test chooses a
    // location by changing that member.
    BuffInstantActionParams ParamsFor(Entity* owner, int level = 0) {
        BuffInstantActionParams params;
        params.owner = owner;
        params.firstSpawner = owner;
        params.lastSpawner = owner;
        params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(1);
        params.level = level;
        params.offset = &offset;
        return params;
    }
    // The amounts are set alike for all levels, so the level passed in the parameters does not
    // change the count or the expiry time.
    BuffInstantAction Action(K::Enum kind, const char16_t* unit, float count) {
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.instantActionTriggerType = InstantActionTriggerType::OnAbilityUsed;
        action.entityTypeToCreate = EntityDefName(unit);
        action.spawnCount.SetAll(count);
        action.expiryTime.SetAll(30.0f);
        return action;
    }
    void Perform(const BuffInstantAction& action, const BuffInstantActionParams& params) {
        action.Perform(state, params);
        game.ProcessCreated();
    }
    // Gives a copy of the matching children in the well's order. Tests rely on new children coming
    // last: they start at the old size, or take the back, to reach the new ones. Children without
    // a definition are passed over.
    std::vector<Entity*> ChildrenOf(EntityType::Enum type) {
        std::vector<Entity*> found;
        for (Entity* child : well.GetChildren()) {
            if (child->GetDef() != nullptr && child->GetDef()->type == type) found.push_back(child);
        }
        return found;
    }
    // Puts a mine into the well without the action, so a test can fill part of a player's limit
    // beforehand.
    SpaceMine* LayMine(int player) {
        auto* mine = static_cast<SpaceMine*>(game.Create("MineA"));
        mine->OnSpawned(player);
        mine->SetParent(&well);
        return mine;
    }

    MotionTestEntity well{900, OrbitBodyParts()};
    MiscEntityDefNames names;
    // The zero vector stands for no location chosen, so tests that need a location must set this
    // first.
    Vector3 offset{0.0f, 0.0f, 0.0f};
    BuffInstantActionRunState state;
};

TEST_F(UnitCreationActionsTest, FrigateCountsAreRoundedDownAndTheFrigatesStartAtTheOwner) {
    Frigate* owner = NewOwner();
    struct Case {
        float count;
        size_t created;
    };
    // Starts at 1, the owner. A count of 2.9 adds 2 and gives 3. A count of 0.5 adds none, so it
    // stays 3.
    size_t before = ChildrenOf(EntityType::Frigate).size();
    for (const Case& c : {Case{2.9f, 2}, Case{0.5f, 0}}) {
        Perform(Action(K::CreateFrigate, u"FrigateA", c.count), ParamsFor(owner, 1));
        const std::vector<Entity*> frigates = ChildrenOf(EntityType::Frigate);
        ASSERT_EQ(frigates.size(), before + c.created) << c.count;
        for (size_t i = before; i < frigates.size(); ++i) {
            auto* frigate = static_cast<Frigate*>(frigates[i]);
            EXPECT_EQ(frigate->playerOwnerIndex, 1);
            EXPECT_EQ(frigate->createrEntityId, owner->GetEntityID());
            // The level comes from the parameters.
            EXPECT_EQ(frigate->GetLevel(), 1);
            EXPECT_FLOAT_EQ(frigate->ExpiryTime, 30.0f);
            EXPECT_TRUE(frigate->ExpiryTimer.IsValid());
            // Without an Ability-0 point the frigate starts at the owner's own position.
            EXPECT_FLOAT_EQ(frigate->basis.Pos.SectorPosition.x, 500.0f);
            EXPECT_TRUE(frigate->IShipPhysics::state.m_DoneLinear);
        }
        before = frigates.size();
    }
    // A cloned frigate is of the owner's own definition.
    Perform(Action(K::CreateClonedFrigate, u"", 1.0f), ParamsFor(owner));
    const std::vector<Entity*> frigates = ChildrenOf(EntityType::Frigate);
    ASSERT_EQ(frigates.size(), before + 1);
    EXPECT_EQ(frigates.back()->GetDef(), owner->GetDef());
}

// The frigates made at a target are the definition's frigates, made as the plain kind makes
// them: for the first spawner's player, at the owner.
TEST_F(UnitCreationActionsTest, FrigatesMadeAtATargetAreTheDefinitionsFrigatesForTheSpawnersPlayer) {
    Frigate* owner = NewOwner();
    // The owner is in this count already, so the loop below starts behind it and looks only at the
    // two new frigates.
    const size_t before = ChildrenOf(EntityType::Frigate).size();
    Perform(Action(K::CreateFrigateAtTarget, u"FrigateA", 2.0f), ParamsFor(owner, 1));
    const std::vector<Entity*> frigates = ChildrenOf(EntityType::Frigate);
    ASSERT_EQ(frigates.size(), before + 2);
    for (size_t i = before; i < frigates.size(); ++i) {
        auto* frigate = static_cast<Frigate*>(frigates[i]);
        EXPECT_EQ(std::u16string(frigate->GetDef()->name.GetName()), u"FrigateA");
        EXPECT_EQ(frigate->playerOwnerIndex, 1);
        EXPECT_EQ(frigate->createrEntityId, owner->GetEntityID());
    }
}

// A module constructor made at a planet of its own player becomes one of the planet's module
// constructors; at another player's planet it does not.
TEST_F(UnitCreationActionsTest, AConstructorFrigateMadeAtItsPlayersPlanetJoinsThePlanetsConstructors) {
    Entity* planet = game.Create("PlanetA");
    const PlanetModules* modules = planet->GetIPlanetPtr()->modules;
    ASSERT_NE(modules, nullptr);
    Frigate* owner = NewOwner();
    owner->SetParent(planet);
    // Both frigates are made for player 1. In the first round the planet is player 2's, so the
    // constructor is not taken in; in the second it is player 1's. Two are made, and the list must
    // hold exactly one.
    for (int planetOwner : {2, 1}) {
        planet->GetIPlayerOwnedPtr()->playerOwnerIndex = planetOwner;
        Perform(Action(K::CreateFrigate, u"FrigateBuilder", 1.0f), ParamsFor(owner));
    }
    ASSERT_EQ(modules->moduleConstructors.Size(), 1);
    Entity* adopted = *modules->moduleConstructors.begin();
    EXPECT_EQ(adopted->GetDef()->name.GetName(), std::u16string(u"FrigateBuilder"));
    EXPECT_EQ(adopted->GetIModuleConstructorPtr()->planet, planet);
    owner->SetParent(&well);
}

TEST_F(UnitCreationActionsTest, AtAChosenLocationNothingIsMadeForTheZeroVector) {
    Frigate* owner = NewOwner();
    const size_t before = ChildrenOf(EntityType::Frigate).size();
    // The offset is still zero here, so the size must not change.
    Perform(Action(K::CreateFrigateAtArbitraryTarget, u"FrigateA", 1.0f), ParamsFor(owner));
    EXPECT_EQ(ChildrenOf(EntityType::Frigate).size(), before);
    offset = Vector3(100.0f, 0.0f, -50.0f);
    Perform(Action(K::CreateFrigateAtArbitraryTarget, u"FrigateA", 1.0f), ParamsFor(owner));
    const std::vector<Entity*> frigates = ChildrenOf(EntityType::Frigate);
    ASSERT_EQ(frigates.size(), before + 1);
    const auto* frigate = static_cast<const Frigate*>(frigates.back());
    // The offset is added to the owner's position: 500 + 100 = 600 along x and 500 - 50 = 450
    // along z.
    EXPECT_FLOAT_EQ(frigate->basis.Pos.SectorPosition.x, 600.0f);
    EXPECT_FLOAT_EQ(frigate->basis.Pos.SectorPosition.z, 450.0f);
}

TEST_F(UnitCreationActionsTest, MatchingTheOwnersDamageStateGivesTheSameShareOfHull) {
    Frigate* owner = NewOwner();
    // Only the share matters: the new frigate is made at level 2 and is measured against its own
    // greatest hull, not the owner's points.
    owner->hullPoints = 0.3f * owner->GetMaxHullPoints();
    BuffInstantAction action = Action(K::CreateFrigate, u"FrigateA", 1.0f);
    action.matchOwnerDamageState = true;
    Perform(action, ParamsFor(owner, 2));
    auto* frigate = static_cast<Frigate*>(ChildrenOf(EntityType::Frigate).back());
    EXPECT_NEAR(frigate->hullPoints, 0.3f * frigate->GetMaxHullPoints(), 1e-4f);
    EXPECT_FALSE(frigate->IsDead);
    // An owner without hull gives none, and the new frigate dies at once.
    owner->hullPoints = 0.0f;
    Perform(action, ParamsFor(owner, 2));
    Frigate* newest = nullptr;
    // The newest frigate is found by the highest entity id in the whole galaxy, so the search does
    // not depend on a dead frigate still being a child of the well.
    for (Entity* each : game.GetGalaxy().GetEntityListOfType(EntityType::Frigate)) {
        if (newest == nullptr || each->GetEntityID() > newest->GetEntityID()) newest = static_cast<Frigate*>(each);
    }
    // Without a new frigate the search would give an older one, so this guards the checks below.
    ASSERT_NE(newest, frigate);
    EXPECT_TRUE(newest->IsDead);
    EXPECT_FLOAT_EQ(newest->hullPoints, 0.0f);
}

TEST_F(UnitCreationActionsTest, MinesAreLaidUpToTheLimitOfTheFirstSpawnersPlayer) {
    Frigate* owner = NewOwner();
    // Eight mines of player 1 leave room for 10 - 8 = 2. The action asks for 5 and lays 2, so the
    // well holds 8 + 1 + 2 = 11.
    for (int i = 0; i < 8; ++i) LayMine(1);
    LayMine(2);  // another player's mine does not count
    BuffInstantAction action = Action(K::CreateSpaceMine, u"MineA", 5.0f);
    action.impulse = 50.0f;
    int type = -1;
    // A mine may be counted under several types; the first one is enough to follow the statistics.
    for (int each : PlayerStats::GetCountTypes(ChildrenOf(EntityType::SpaceMine).front())) {
        if (type < 0) type = each;
    }
    ASSERT_GE(type, 0);
    // A reference to the live counts, so reading it after the action shows the new value, while
    // the number below is a copy from before.
    const auto& counts = Player(1).GetStats().playerEntityCounts.counts;
    const auto createdBefore = counts[PlayerEntityCounts::kCreated][type];
    Perform(action, ParamsFor(owner));
    EXPECT_EQ(ChildrenOf(EntityType::SpaceMine).size(), 11u);
    // The player's statistics count the two mines laid.
    EXPECT_EQ(counts[PlayerEntityCounts::kCreated][type], createdBefore + 2);
    for (Entity* mine : ChildrenOf(EntityType::SpaceMine)) {
        // Player 2's mine is skipped; the delay is checked on player 1's mines, both those laid by
        // hand and those of the action.
        if (IPlayerOwned::GetEntityPlayerOwnerIndex(mine) != 1) continue;
        EXPECT_FLOAT_EQ(mine->GetISpaceMinePtr()->remainingActivationDelay, 5.0f);
    }
    // At the limit nothing more is laid.
    Perform(action, ParamsFor(owner));
    EXPECT_EQ(ChildrenOf(EntityType::SpaceMine).size(), 11u);
}

TEST_F(UnitCreationActionsTest, WithoutAFirstSpawnerPlayerNoMineIsLaid) {
    Frigate* owner = NewOwner();
    BuffInstantActionParams params = ParamsFor(owner);
    params.firstSpawnerPlayerOwner = nullptr;
    ReportRecorder reports;
    Perform(Action(K::CreateSpaceMine, u"MineA", 3.0f), params);
    // The missing player is reported once and the action ends without laying anything, even though
    // three mines were asked for.
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1);
    EXPECT_TRUE(ChildrenOf(EntityType::SpaceMine).empty());
    // An owner outside any gravity well lays nothing either, quietly.
    owner->SetParent(nullptr);
    // A recorder of its own, so that the assert counted above cannot spoil the check that this
    // case reports nothing.
    ReportRecorder quiet;
    Perform(Action(K::CreateSpaceMine, u"MineA", 3.0f), ParamsFor(owner));
    EXPECT_TRUE(quiet.IsEmpty());
    EXPECT_TRUE(ChildrenOf(EntityType::SpaceMine).empty());
}

TEST_F(UnitCreationActionsTest, MinesGoRoundTheOwnersAbilityPointsAndFlyInTheOrbitPlane) {
    MeshSystem::MockInfo mock;
    mock.boundingRadius = 40.0f;
    for (int i = 0; i < 3; ++i) mock.pointNames.Add(FixedString<256>(u"Ability-0"));
    // Set before the owner is made, so that the owner's mesh is the mock with its three points.
    meshes.SetMock(mock);
    Frigate* owner = NewOwner();
    // The three points lie 10, 20 and 30 along x of the owner's frame.
    auto& points = const_cast<DynamicArray<Mesh::Point>&>(owner->GetMesh()->GetData().GetPoints());
    ASSERT_EQ(points.Size(), 3);
    // The points are written straight into the mesh data and must be in place before the action
    // reads them. With the owner at x = 500 they lie at 510, 520 and 530.
    for (int i = 0; i < 3; ++i) {
        points[i].Position = Vector3(10.0f * static_cast<float>(i + 1), 0.0f, 0.0f);
        points[i].Orientation = Matrix33::Identity();
    }
    BuffInstantAction action = Action(K::CreateSpaceMine, u"MineA", 5.0f);
    action.impulse = 50.0f;
    action.angleVariance = 30.0f;
    Perform(action, ParamsFor(owner));
    const std::vector<Entity*> mines = ChildrenOf(EntityType::SpaceMine);
    ASSERT_EQ(mines.size(), 5u);
    // Five mines share three points in turn: mine i takes point i modulo 3, so the fourth and
    // fifth start again at 510 and 520.
    const float expected[5] = {510.0f, 520.0f, 530.0f, 510.0f, 520.0f};
    for (size_t i = 0; i < 5; ++i) {
        const auto* mine = static_cast<const SpaceMine*>(mines[i]);
        EXPECT_FLOAT_EQ(mine->basis.Pos.SectorPosition.x, expected[i]) << i;
        // The push lies in [0.2, 1] x impulse and has no part along the orbit body's up axis.
        const float push = mine->linearVelocity.GetLength() * mine->GetEffectiveMass();
        // With an impulse of 50 the push lies between 0.2 x 50 = 10 and 50. Velocity is multiplied
        // by mass first, because the same push gives a heavier mine less speed.
        EXPECT_GE(push, 0.2f * 50.0f - 1e-3f) << i;
        EXPECT_LE(push, 50.0f + 1e-3f) << i;
        EXPECT_NEAR(mine->linearVelocity.y, 0.0f, 1e-5f) << i;
    }
}

TEST_F(UnitCreationActionsTest, ADismantledFrigateGivesItsShareOfMetalAndCrystalOnly) {
    Frigate* frigate = NewOwner(2);
    // The price belongs to the definition that all FrigateA ships share, so the old value is kept
    // and put back.
    auto& price = const_cast<FrigateDef*>(frigate->GetShipDef())->frigate.basePrice;
    const Price kept = price;
    price = Price(300.0f, 100.0f, 40.0f);
    CapitalShip* spawner = NewCapitalShip(1);
    spawner->SetParent(&well);
    BuffInstantActionParams params = ParamsFor(frigate);
    // The spawner is player 1's ship and the frigate is player 2's, so the gain must go to the
    // spawner's side and not to the frigate's owner.
    params.firstSpawner = spawner;
    const float experience = spawner->ExperiencePoints;
    // Read before the action, while the frigate is still alive.
    const float worth = frigate->GetExperienceLevelConstant();
    ASSERT_GT(worth, 0.0f);
    const float credits = Player(1).GetResource(0);
    const float metal = Player(1).GetResource(1);
    const float crystal = Player(1).GetResource(2);
    BuffInstantAction action = Action(K::ConvertFrigateToResources, u"", 0.0f);
    action.resourceAmount.SetAll(0.5f);
    Perform(action, params);
    // Put back right after the action, before another frigate of the same definition is made
    // below.
    price = kept;
    EXPECT_FLOAT_EQ(Player(1).GetResource(0), credits);
    // Half of the price (300, 100, 40) would be 150, 50 and 20. The 150 credits are not paid out;
    // 50 metal and 20 crystal are.
    EXPECT_FLOAT_EQ(Player(1).GetResource(1), metal + 50.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(2), crystal + 20.0f);
    EXPECT_TRUE(frigate->IsDead);
    // The first spawner's ship in the well learns the whole kill's experience.
    EXPECT_FLOAT_EQ(spawner->ExperiencePoints, experience + worth);
    spawner->SetParent(nullptr);
    // Without a first spawner nothing happens.
    Frigate* other = NewOwner(2);
    params = ParamsFor(other);
    params.firstSpawner = nullptr;
    Perform(action, params);
    EXPECT_FALSE(other->IsDead);
}

TEST_F(UnitCreationActionsTest, DebrisInRangeIsDrawnInOrConsumedForHull) {
    Frigate* owner = NewOwner();
    // The gap is the distance less both radii: 450 - 40 - 10 = 400 is within the range of 500, and
    // 650 - 40 - 10 = 600 is not.
    owner->radius = 40.0f;
    // Places a piece of debris at the given distance along x from the point where the owners
    // stand, with a known radius and a lifetime above zero.
    auto fragment = [&](float x) {
        auto* debris = static_cast<Debris*>(game.Create("DebrisA"));
        debris->SetParent(&well);
        debris->basis.Pos.SetSectorPosition(Vector3(500.0f + x, 0.0f, 500.0f));
        debris->radius = 10.0f;
        debris->lifetime = 20.0f;
        return debris;
    };
    // Gaps 400 and 600 from the owner's surface.
    Debris* near = fragment(450.0f);
    Debris* far = fragment(650.0f);
    BuffInstantAction attract = Action(K::AttractDebris, u"", 0.0f);
    attract.range.SetAll(500.0f);
    attract.travelSpeed = 25.0f;
    Perform(attract, ParamsFor(owner));
    // The near piece lies on the owner's +x side, so a pull of 25 towards the owner is -25 along
    // x. The far piece must not move.
    EXPECT_FLOAT_EQ(near->linearVelocity.x, -25.0f);
    EXPECT_FLOAT_EQ(far->linearVelocity.x, 0.0f);

    Frigate* repaired = NewOwner();
    // Nearly no hull is left, so there is room for what the debris gives: 1 + 3 x 2 = 7.
    repaired->hullPoints = 1.0f;
    Debris* a = fragment(100.0f);
    Debris* b = fragment(-100.0f);
    BuffInstantAction consume = Action(K::ConvertNearbyDebrisToHull, u"", 0.0f);
    consume.range.SetAll(460.0f);
    consume.hull.SetAll(2.0f);
    Perform(consume, ParamsFor(repaired));
    EXPECT_FLOAT_EQ(repaired->hullPoints, 1.0f + 3 * 2.0f);  // near, a and b; far is 650 away
    // A consumed piece is ended by setting its lifetime to zero. It is not released at once, so
    // the pointers can still be read.
    EXPECT_FLOAT_EQ(a->lifetime, 0.0f);
    EXPECT_FLOAT_EQ(b->lifetime, 0.0f);
    EXPECT_FLOAT_EQ(far->lifetime, 20.0f);
}

}  // namespace
}  // namespace Zorv
