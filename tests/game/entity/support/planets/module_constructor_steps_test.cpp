// A planet's module constructors step by step: who owns a spawned constructor, the respawn
// interval passed strictly, which constructors count as idle, the order they are given, the
// debug menu's instant construction, the resource focus counts, and what a change of owner
// does to a minor faction's modules and constructors.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/player/player_system.h"
#include "game/research/research_debug_toggles.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Drives PlanetModules through Update and OnPlanetOwnerChanged with stub modules and constructors,
// and reads the outcome from its lists, from the constructors' orders and from a stub
// PlanetModuleServices. The stub answers from sets that a test fills, and logs spawns, kills,
// scuttle toggles and construction progress without carrying them out. Time comes from two
// sources: the game tick decides when a constructor is due, while the elapsed argument is what
// construction advances by. Owners and factions are plain index fields that a test sets by hand
// before it calls in.
class StepModule : public Entity,
                   public IPlayerOwned,
                   public IMinorFactionOwned,
                   public IPlanetModule,
                   public ISpatial,
                   public IBuildOverTime,
                   public IBuffContainer {
public:
    explicit StepModule(int id) : IPlayerOwned(this), IMinorFactionOwned(this), IBuffContainer(this) { SetEntityID(id); }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    bool IsConstructionFinished() const override { return finished; }
    float GetConstructionPerc() const override { return finished ? 1.0f : perc; }
    bool CanProgressConstruction() const override { return !finished; }
    // One flag feeds all three construction answers, so clearing it makes a module unfinished,
    // able to progress and half done at once.
    bool finished = true;
    float perc = 0.5f;
};

class Constructor : public OrderTestEntity, public IMinorFactionOwned {
public:
    explicit Constructor(int id) : OrderTestEntity(id, Parts()), IMinorFactionOwned(this) {}
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    static MotionParts Parts() {
        MotionParts parts;
        // Needed so that a test can mark a constructor dead through GetIDamagePtr().
        parts.damage = true;
        return parts;
    }
};

class StepServices : public PlanetModuleServices {
public:
    StepServices() { Install(this); }
    ~StepServices() override { Install(nullptr); }
    // A copy would never have been installed itself, yet its destructor would still uninstall the
    // original.
    StepServices(const StepServices&) = delete;
    StepServices& operator=(const StepServices&) = delete;
    bool AdoptModuleConstructor(Entity*, Entity*) override { return true; }
    bool CanConstructionProgress(const Entity* module) const override { return stalled.count(module) == 0; }
    void AdvanceConstruction(Entity* module, float elapsed) override { advanced.emplace_back(module, elapsed); }
    int GetFunctionalState(const Entity*) const override { return 0; }
    bool IsScuttling(const Entity* module) const override { return scuttling.count(module) != 0; }
    void ToggleScuttle(Entity* module) override { toggled.push_back(module); }
    void Kill(Entity* entity) override { killed.push_back(entity); }
    bool IsConstructingModule(const Entity* constructor) const override { return busy.count(constructor) != 0; }
    float GetConstructorRespawnTime(const Entity*, int owner) const override {
        // Logged so that a test can see whose interval was asked for; the list is mutable because
        // this query is const.
        askedOwners.push_back(owner);
        return 5.0f;
    }
    // Nothing is added to moduleConstructors, so the planet stays short of constructors and
    // another spawn can follow after the next interval.
    void SpawnModuleConstructor(Entity*, int owner, int minorFaction) override { spawns.emplace_back(owner, minorFaction); }

    std::set<const Entity*> stalled, scuttling, busy;
    std::vector<std::pair<Entity*, float>> advanced;
    std::vector<Entity*> toggled, killed;
    mutable std::vector<int> askedOwners;
    std::vector<std::pair<int, int>> spawns;
};

class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

class ModuleConstructorSteps : public HeadlessGameTest {
protected:
    void SetUp() override {
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            owners[i].SetIndex(i);
            owners[i].SetGalaxy(&game.GetGalaxy());
            players.allPlayers.Add(&owners[i]);
        }
        // The faction sits third in allPlayers but carries index 11, so its index and its place in
        // the list differ.
        faction.SetIndex(11);
        faction.SetGalaxy(&game.GetGalaxy());
        players.allPlayers.Add(&faction);
        planet.SetGalaxy(&game.GetGalaxy());
        planet.playerOwnerIndex = 0;
        // Two constructors fill the planet's quota, and with fewer than two it wants another.
        def->paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleConstructorCount = 2;
        for (StepModule* m : {&a, &b, &c, &d}) m->SetGalaxy(&game.GetGalaxy());
    }
    void TearDown() override {
        // The toggle lives outside the fixture. Resetting it here also covers a test that an
        // ASSERT ended early.
        GetInstantBuildTimesToggle().value = false;
        for (StepModule* m : {&a, &b, &c, &d})
            if (m->m_pPlanet != nullptr) modules.RemoveModule(m, true);
        // The constructors are locals of the test bodies and are already destroyed by now, so
        // their pointers are dropped without being followed.
        modules.moduleConstructors.Clear();
        // The list points at owners and faction, which are destroyed before the game held by the
        // base class.
        game.GetPlayerSystem().allPlayers.Clear();
    }
    // Returns the constructor so that a caller can set further fields in the same statement, as
    // the minor faction test does with the faction index.
    Constructor& AddConstructor(Constructor& constructor, float x) {
        constructor.SetGalaxy(&game.GetGalaxy());
        constructor.playerOwnerIndex = 0;
        constructor.basis.Pos.SectorPosition = Vector3{x, 0.0f, 0.0f};
        modules.AddModuleConstructor(&constructor);
        return constructor;
    }
    // Enters the module in both lists. AddModule alone does not make it one of the planet's own,
    // and only those get a constructor or advance.
    void Unfinished(StepModule& module) {
        module.playerOwnerIndex = 0;
        module.finished = false;
        modules.AddModule(&module);
        modules.AddModuleOwnedByPlanet(&module);
    }
    void Update(float elapsed) {
        ReportRecorder quiet;
        modules.Update(elapsed);
    }

    // Declared before planet, which takes the raw pointer, so the definition is destroyed after
    // it.
    std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(3);
    PlayerEntity owners[2];
    PlayerEntity faction;
    PlanetTestEntity planet{def.get()};
    PlanetModules modules{&planet, &planet.upgrade};
    StepModule a{70}, b{71}, c{72}, d{73};
    // Declared last, so it is installed once the planet and modules exist and uninstalled before
    // they are destroyed. TearDown still runs with it in place.
    StepServices services;
};

TEST_F(ModuleConstructorSteps, AConstructorComesOnlyAfterMoreThanTheIntervalAndBelongsToTheMinorFaction) {
    game.SetGameTick(100);
    Update(0.01f);  // the spawn time starts at 0: 1 s is not more than 5 s
    EXPECT_TRUE(services.spawns.empty());
    // One update asks once, for the planet's owner.
    EXPECT_EQ(services.askedOwners, (std::vector<int>{0}));
    game.SetGameTick(500);
    Update(0.01f);
    EXPECT_TRUE(services.spawns.empty()) << "exactly the interval is not enough";
    game.SetGameTick(501);
    Update(0.01f);
    EXPECT_EQ(services.spawns, (std::vector<std::pair<int, int>>{{0, -1}}));
    // The stamp is the moment of the spawn, 501 ticks or 5.01 s, and not the moment the interval
    // ran out.
    EXPECT_FLOAT_EQ(modules.moduleConstructorLastSpawnTime, 5.01f);

    // A minor faction's planet spawns for the faction's player, with its index.
    planet.minorFactionPlayerIndex = 11;
    // 11 s less 5.01 s is 5.99 s, more than the interval, so a spawn is due again.
    game.SetGameTick(1100);
    Update(0.01f);
    ASSERT_EQ(services.spawns.size(), 2u);
    // The planet's playerOwnerIndex is still 0, so both numbers come from minorFactionPlayerIndex.
    EXPECT_EQ(services.spawns[1], (std::pair<int, int>{11, 11}));

    // Enough constructors: the time follows now, so the next one waits a full interval.
    planet.minorFactionPlayerIndex = -1;
    Constructor one{80}, two{81};
    AddConstructor(one, 0.0f);
    AddConstructor(two, 10.0f);
    game.SetGameTick(3000);
    Update(0.01f);
    EXPECT_FLOAT_EQ(modules.moduleConstructorLastSpawnTime, 30.0f);
    modules.moduleConstructors.Clear();
    // The last spawn was at 11 s. Had the stamp stayed there, 23 s would have passed and a
    // constructor would come; counted from 30 s it is only 4 s.
    game.SetGameTick(3400);
    Update(0.01f);
    EXPECT_EQ(services.spawns.size(), 2u) << "4 s after the last constructor went missing";
}

TEST_F(ModuleConstructorSteps, OnlyAnIdleLivingUnbusyConstructorIsOrderedToUseItsFirstAbilityOnTheModule) {
    Constructor moving{80}, busy{81}, dead{82}, autoAttacking{83};
    AddConstructor(moving, 10.0f);
    AddConstructor(busy, 20.0f);
    AddConstructor(dead, 30.0f);
    // The only eligible constructor is added last and has the largest x, so it is found only if
    // the three before it are passed over.
    AddConstructor(autoAttacking, 40.0f);
    IOrder::OrderSegment move;
    move.m_owner = &moving;
    move.m_order = OrderType::MOVEARBITRARY;
    moving.GetSegments().PushBack(move);
    IOrder::OrderSegment autoAttack;
    autoAttack.m_owner = &autoAttacking;
    autoAttack.m_order = OrderType::ATTACKAUTO;
    autoAttacking.GetSegments().PushBack(autoAttack);
    services.busy.insert(&busy);
    // Three constructors are ruled out, each for its own reason: moving by its order, busy by the
    // services, and dead by its damage part.
    dead.GetIDamagePtr()->IsDead = true;

    EXPECT_EQ(modules.FindIdleModuleConstructor(&a), &autoAttacking) << "an automatic order leaves it idle";

    Unfinished(a);
    Unfinished(b);
    services.stalled.insert(&b);  // cannot progress now: no constructor for it
    c.playerOwnerIndex = 0;
    modules.AddModule(&c);  // not the planet's own: no constructor for it
    c.finished = false;
    Update(0.1f);
    ASSERT_EQ(autoAttacking.GetSegments().Size(), 1) << "the order takes the automatic one's place";
    // The size was asserted first, so there is a first segment to dereference here.
    const IOrder::OrderSegment& given = *autoAttacking.GetFirstOrderSegment();
    EXPECT_EQ(given.m_order, OrderType::USETARGETABILITY);
    EXPECT_EQ(given.m_target, &a);
    EXPECT_EQ(given.abilityIndex, 0);
    const float far = std::numeric_limits<float>::max();
    EXPECT_EQ(given.m_offset.x, far);
    EXPECT_EQ(given.m_offset.y, far);
    EXPECT_EQ(given.m_offset.z, far);
    for (Constructor* other : {&busy, &dead}) EXPECT_EQ(other->GetSegments().Size(), 0);
    EXPECT_EQ(moving.GetSegments().Size(), 1);
    EXPECT_TRUE(services.advanced.empty()) << "construction advances by itself without the debug toggle";

    GetInstantBuildTimesToggle().value = true;
    Update(0.25f);
    // With the toggle on, only a advances, by the unscaled elapsed time. The stalled b and the
    // unlisted c are left out although both are unfinished.
    EXPECT_EQ(services.advanced, (std::vector<std::pair<Entity*, float>>{{&a, 0.25f}}));
    // These two still hold orders, which are cleared while the constructors and the target module
    // exist.
    for (Constructor* x : {&moving, &autoAttacking}) x->ClearOrders(1, false);
}

// Indices 3, 4 and 12 are not registered players, so the count rests on the modules' owner index
// alone.
TEST_F(ModuleConstructorSteps, TheResourceFocusCountsFocusedModulesPerPlayerWithoutNPCs) {
    a.playerOwnerIndex = 3;
    b.playerOwnerIndex = 3;
    c.playerOwnerIndex = 12;
    d.playerOwnerIndex = 4;
    for (StepModule* m : {&a, &b, &c, &d}) modules.AddModule(m);
    // Player 4's module d is left without the modifier and must not be counted. Player 12's module
    // c has it and still yields 0.
    for (StepModule* m : {&a, &b, &c}) m->SetBoolModifier(BuffEntityBoolModifierType::IsResourceFocusActive);
    Update(0.1f);
    EXPECT_EQ(modules.GetCachedResourceFocusScalar(3), 2.0f);
    EXPECT_EQ(modules.GetCachedResourceFocusScalar(4), 0.0f);
    EXPECT_EQ(modules.GetCachedResourceFocusScalar(12), 0.0f);
    EXPECT_EQ(modules.GetCachedResourceFocusScalar(-1), 0.0f);
    a.ClearGatheredModifiers();
    Update(0.1f);
    // Of a and b only b is still focused. A count that was not reset first would have grown from 2
    // to 3.
    EXPECT_EQ(modules.GetCachedResourceFocusScalar(3), 1.0f) << "recounted every update";
}

TEST_F(ModuleConstructorSteps, AMinorFactionsModulesFollowThePlanetAndItsConstructorsStay) {
    planet.minorFactionPlayerIndex = 11;
    planet.playerOwnerIndex = 11;
    for (StepModule* m : {&a, &b}) {
        m->playerOwnerIndex = 11;
        m->minorFactionPlayerIndex = 11;
        modules.AddModule(m);
    }
    Constructor own{80}, other{81};
    // The faction index is set after the constructor was added, which is early enough because it
    // is read when the owner changes.
    AddConstructor(own, 0.0f).minorFactionPlayerIndex = 11;
    AddConstructor(other, 5.0f);
    // Captured by player 0: the faction's modules go with the planet; the faction's
    // constructor stays, any other dies.
    planet.playerOwnerIndex = 0;
    {
        ReportRecorder quiet;
        // The argument is the previous owner; the new one must already be in
        // planet.playerOwnerIndex.
        modules.OnPlanetOwnerChanged(11);
    }
    EXPECT_EQ(a.playerOwnerIndex, 0);
    EXPECT_EQ(b.playerOwnerIndex, 0);
    EXPECT_EQ(modules.modulesOwnedByPlanet.Size(), 2);
    EXPECT_EQ(services.killed, (std::vector<Entity*>{&other}));
    EXPECT_TRUE(services.toggled.empty());

    // Lost by player 0: finished ones and those already scuttling go back to the faction;
    // an unfinished one starts scuttling; every constructor dies.
    c.playerOwnerIndex = 0;
    c.minorFactionPlayerIndex = 11;
    // c and d are both unfinished and differ only in that d is already scuttling, which decides
    // what happens to each.
    c.finished = false;
    modules.AddModule(&c);
    d.playerOwnerIndex = 0;
    d.minorFactionPlayerIndex = 11;
    d.finished = false;
    modules.AddModule(&d);
    services.scuttling.insert(&d);
    // The first change already logged a kill, which would otherwise show up in the second
    // expectation.
    services.killed.clear();
    planet.playerOwnerIndex = -1;
    {
        ReportRecorder quiet;
        modules.OnPlanetOwnerChanged(0);
    }
    // The planet now has owner -1 but keeps its faction index 11, and the modules take the latter.
    EXPECT_EQ(a.playerOwnerIndex, 11);
    EXPECT_EQ(b.playerOwnerIndex, 11);
    EXPECT_EQ(d.playerOwnerIndex, 11);
    EXPECT_EQ(c.playerOwnerIndex, 0);
    EXPECT_EQ(services.toggled, (std::vector<Entity*>{&c}));
    std::vector<Entity*> listed(modules.modulesOwnedByPlanet.Begin(), modules.modulesOwnedByPlanet.End());
    // c keeps its old owner while it scuttles, so it drops out of the planet's own list.
    EXPECT_EQ(listed, (std::vector<Entity*>{&a, &b, &d}));
    // other appears a second time because the stub's Kill only logs and leaves it in
    // moduleConstructors.
    EXPECT_EQ(services.killed, (std::vector<Entity*>{&own, &other}));
}

}  // namespace
}  // namespace Zorv::Testing
