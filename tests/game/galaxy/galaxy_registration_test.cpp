// The galaxy's registration of entities with its systems and their removal: the lists each
// part calls for, the alive rule, the trigger vectors and the tree on a death.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// A ship with the parts the registration tests look at; whether it is dead when the galaxy
// takes it in is set before it is created.
bool g_NextShipIsDead = false;
// The entity that a ship's destructor releases, as an owner releases what it owns.
Entity* g_ReleasedByDestructor = nullptr;

struct ShipDefinitions {
    IShipPhysicsDefinition physics;
    IAttackerDefinition attacker;
};

class RegistrationShip : public ShipDefinitions,
                         public Entity,
                         public IDamage,
                         public IMove,
                         public IShipPhysics,
                         public IChild,
                         public IParent,
                         public IAttacker,
                         public IOrder {
public:
    explicit RegistrationShip(const EntityDef* def)
        : Entity(def), IMove(this), IShipPhysics(this, &physics), IChild(this), IParent(this),
          IAttacker(this, &attacker, nullptr, true), IOrder(this) {
        IsDead = g_NextShipIsDead;
    }
    ~RegistrationShip() override {
        if (GetParent() != nullptr) SetParent(nullptr);
        if (g_ReleasedByDestructor != nullptr && g_ReleasedByDestructor != this && GetGalaxy() != nullptr) {
            Entity* owned = g_ReleasedByDestructor;
            g_ReleasedByDestructor = nullptr;
            GetGalaxy()->ReleaseEntity(owned);
        }
    }
    float GetArrivalDistance() const override { return 0.0f; }
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(ShipPhysics, IShipPhysics)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Parent, IParent)
    // A released ship leaves the other attackers' targets and order queues: the attacker and
    // order parts are real.
    ZV_ENTITY_PART(Attacker, IAttacker)
    ZV_ENTITY_PART(Order, IOrder)
};

// Frigates are built as registration ships while a test lives.
class ShipClass {
public:
    ShipClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Frigate);
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<RegistrationShip, EntityDef>(EntityType::Frigate);
    }
    ~ShipClass() { RegisterEntityClass(EntityType::Frigate, saved); }

private:
    EntityClassInfo saved;
};

template <class L>
bool Holds(const L& list, Entity* entity) {
    for (Entity* e : list) {
        if (e == entity) return true;
    }
    return false;
}

class GalaxyRegistration : public testing::Test {
protected:
    void SetUp() override {
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("TriggerA", "TriggerDefault.entity");
        game.LoadRegistry();
        reports.Clear();
    }
    bool NothingReported() const { return reports.Asserts().empty() && reports.Errors().empty(); }
    std::string AllReports() const {
        std::string text;
        for (const auto& r : reports.All()) text += StringConvert::ToUtf8(r.text) + "\n";
        return text;
    }
    void TearDown() override { g_NextShipIsDead = false; }
    ShipClass shipClass;
    Testing::HeadlessGame game;
    Testing::ReportRecorder reports;
};

TEST_F(GalaxyRegistration, ALiveShipJoinsItsListsAndADeadOneOnlyTheUnconditionalOnesAndThePhysics) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* alive = game.Create("ShipA");
    g_NextShipIsDead = true;
    Entity* dead = game.Create("ShipA");
    ASSERT_NE(alive, nullptr);
    ASSERT_NE(dead, nullptr);
    for (Entity* e : {alive, dead}) {
        const bool isAlive = e == alive;
        EXPECT_TRUE(Holds(galaxy.GetEntityListOfType(EntityType::Frigate), e));
        EXPECT_TRUE(Holds(galaxy.m_DamageSystem.damageUpdater.GetEntities(), e));
        EXPECT_TRUE(Holds(galaxy.m_SpatialSystem.m_Entities, e) == false);  // no spatial part
        EXPECT_EQ(Holds(galaxy.m_AttackSystem.m_AttackerList, e), isAlive);
        EXPECT_EQ(Holds(galaxy.m_MoveSystem.m_MoveEntityList, e), isAlive);
        EXPECT_EQ(Holds(galaxy.m_OrderSystem.m_orderList, e), isAlive);
        // Ship physics, dead or alive: a ship that dies in the game keeps its physics until it
        // is released (its wreck drifts), and one that a saved game brings back dying drifts on.
        const auto& physics = galaxy.m_DynamicsSystem.physicsEntities;
        EXPECT_TRUE(std::find(physics.begin(), physics.end(), e) != physics.end());
    }
    // Released: every list lets go (the dead one also the dying list it would be on).
    galaxy.m_DamageSystem.deadEntities.PushBack(dead);
    game.Release(alive);
    game.Release(dead);
    EXPECT_EQ(galaxy.m_DamageSystem.damageUpdater.GetEntities().size(), 0u);
    EXPECT_EQ(galaxy.m_DamageSystem.deadEntities.Size(), 0);
    EXPECT_EQ(galaxy.m_AttackSystem.m_AttackerList.Size(), 0);
    EXPECT_EQ(galaxy.m_MoveSystem.m_MoveEntityList.Size(), 0);
    EXPECT_EQ(galaxy.m_OrderSystem.m_orderList.Size(), 0);
    EXPECT_TRUE(galaxy.m_DynamicsSystem.physicsEntities.empty());
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GalaxyRegistration, TriggersGoToTheVectorOfTheirEventType) {
    Galaxy& galaxy = game.GetGalaxy();
    struct Case {
        int type;
        int vector;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, -1}};
    for (const Case& c : cases) {
        Entity* trigger = game.CreateUnprocessed("TriggerA");
        ASSERT_NE(trigger, nullptr);
        trigger->GetITriggerPtr()->event.type = static_cast<TriggerEventType::Enum>(c.type);
        reports.Clear();
        game.ProcessCreated();
        for (int v = 0; v < TriggerSystem::kVectorCount; ++v) {
            const std::vector<Entity*>& held = galaxy.m_triggerSystem.GetVector(v);
            EXPECT_EQ(std::count(held.begin(), held.end(), trigger), v == c.vector ? 1 : 0) << c.type;
        }
        EXPECT_EQ(reports.CountAsserts(u"false"), c.vector == -1 ? 1 : 0) << c.type;
        // Released, it leaves its vector: the trigger checksum never reads a destroyed one.
        if (c.vector >= 0) {
            game.Release(trigger);
            EXPECT_TRUE(galaxy.m_triggerSystem.GetVector(c.vector).empty()) << c.type;
            EXPECT_EQ(galaxy.m_triggerSystem.ComputeCheckSum(), 0u);
        }
    }
    // The vectors in their order: the game's start, players, entities, entity types.
    const TriggerSystem& system = galaxy.m_triggerSystem;
    const std::vector<Entity*>* named[] = {&system.gameStartTriggers, &system.playerTriggers, &system.entityTriggers,
                                           &system.entityTypeTriggers};
    for (int v = 0; v < TriggerSystem::kVectorCount; ++v) EXPECT_EQ(&system.GetVector(v), named[v]) << v;
    galaxy.m_triggerSystem.Clear();
}

TEST_F(GalaxyRegistration, ADyingChildStaysWithItsParentAndAReleasedOneLeavesIt) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* parent = game.Create("ShipA");
    Entity* child = game.Create("ShipA");
    child->GetIChildPtr()->SetParent(parent);
    IParent* tree = parent->GetIParentPtr();
    ASSERT_EQ(child->GetIChildPtr()->GetParent(), parent);

    // A death: removed and added again, now among the dead children.
    child->GetIDamagePtr()->IsDead = true;
    galaxy.RemoveEntityFromSystems(child, EntityRemovalReason::Dead);
    EXPECT_EQ(child->GetIChildPtr()->GetParent(), parent);
    EXPECT_FALSE(Holds(tree->GetChildren(), child));
    // Still listed where only a release takes it out.
    EXPECT_TRUE(Holds(galaxy.m_DamageSystem.damageUpdater.GetEntities(), child));

    galaxy.m_DamageSystem.deadEntities.PushBack(child);
    game.Release(child);
    EXPECT_EQ(parent->GetIParentPtr()->GetChildren().Size(), 0);
    game.Release(parent);
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GalaxyRegistration, RemovingAnEntityThatNoListHoldsChangesNothingAndNullIsIgnored) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* ship = game.Create("ShipA");
    galaxy.m_AttackSystem.m_AttackerList.Clear();
    galaxy.RemoveEntityFromSystems(ship, EntityRemovalReason::Dead);
    EXPECT_TRUE(NothingReported()) << AllReports();
    galaxy.ReleaseEntity(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"entity != NULL"), 1);
    EXPECT_EQ(galaxy.GetReleasedEntities().Size(), 0);
    reports.Clear();
    game.Release(ship);
    EXPECT_TRUE(NothingReported()) << AllReports();
}

TEST_F(GalaxyRegistration, AnEntityReleasedByADestructorDiesInTheSameCall) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* owner = game.Create("ShipA");
    Entity* owned = game.Create("ShipA");
    g_ReleasedByDestructor = owned;
    galaxy.ReleaseEntity(owner);
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(g_ReleasedByDestructor, nullptr);
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Frigate).Size(), 0);
    EXPECT_TRUE(galaxy.GetReleasedEntities().IsEmpty());
    EXPECT_EQ(game.GetPool().GetNumEntitiesCreated(), 0);
    EXPECT_TRUE(NothingReported()) << AllReports();
}

}  // namespace
}  // namespace Zorv
