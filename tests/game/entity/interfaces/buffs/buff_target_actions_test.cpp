// The instant actions whose receivers the target filter decides: single targets it accepts,
// everything a search finds around the owner or the target, in a column or a cone, chains of
// buffs, the first spawner's player's ships, damage passed on and damage per entity around.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/types/buffs/buff.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/player/player_entities.h"
#include "support/target_test_entity.h"

namespace Zorv::Testing {
namespace {

using K = BuffInstantActionType;

// A target entity that records the hits it takes.
class HitTarget : public TargetTestEntity {
public:
    using TargetTestEntity::TargetTestEntity;
    struct Hit {
        Entity* dealer;
        float amount;
        bool allowSharing;
        bool canRecord;
    };
    void TakeDamage(bool*, bool*, Entity* dealer, const DamageInfo& info, float, float, bool, bool allowSharing,
                    bool canRecord) override {
        hits.push_back({dealer, info.m_damageAmount, allowSharing, canRecord});
    }
    std::vector<Hit> hits;
};

struct Received {
    int lastSpawner;
    float startTime;
    bool operator==(const Received& o) const { return lastSpawner == o.lastSpawner && std::fabs(startTime - o.startTime) < 1e-4f; }
};
void PrintTo(const Received& r, std::ostream* os) { *os << "{" << r.lastSpawner << ", " << r.startTime << "}"; }

// A planet's gravity well at the origin (planet 100, radius 10) with frigates 1..5 of radius 1
// along +z at 20, 40, 60, 80 and 100, and the acting frigate 9 at the origin facing +z. Every
// entity carries buffs and records its hits.
class BuffTargetActionsTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        MotionParts planetParts = TargetTestEntity::WithOwner();
        planetParts.planet = planetParts.orbitBody = true;
        planet = Make(100, planetParts, 10.0f, Vector3());
        MotionParts ship = TargetTestEntity::WithOwner();
        ship.frigate = ship.damage = true;
        for (int i = 1; i <= 5; ++i) {
            ships.push_back(Make(i, ship, 1.0f, Vector3(0.0f, 0.0f, 20.0f * static_cast<float>(i))));
            ships.back()->SetParent(planet.get());
        }
        actor = Make(9, ship, 1.0f, Vector3());
        actor->SetParent(planet.get());
        frigates.objects.Add(TargetObject::Frigate);
        frigates.spaces.Add(TargetSpace::Normal);
        others = frigates;
        others.constraints.Add(TargetConstraint::NotSelf);
        At(4.0f);
    }
    void TearDown() override {
        Commit();
        for (auto& e : ships) e->SetParent(nullptr);
        actor->SetParent(nullptr);
        BuffTest::TearDown();
    }

    std::unique_ptr<HitTarget> Make(int id, const MotionParts& parts, float radius, const Vector3& at) {
        auto e = std::make_unique<HitTarget>(id, parts);
        e->SetGalaxy(&game.GetGalaxy());
        e->ISpatial::radius = radius;
        e->ISpatial::basis.Rot.SetIdentity();
        e->PlaceAt(at);
        e->Buffs();
        return e;
    }

    BuffInstantAction Action(K::Enum kind, const TargetFilter& filter, float range = 0.0f, float maxCount = -1.0f) {
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.instantActionTriggerType = InstantActionTriggerType::OnAbilityUsed;
        action.buffType = EntityDefName(u"BuffPlain");
        action.targetFilter = filter;
        action.range.SetAll(range);
        action.maxTargetCount.SetAll(maxCount);
        return action;
    }
    BuffInstantActionParams ParamsFor(Entity* owner, Entity* target = nullptr) {
        BuffInstantActionParams params;
        params.owner = owner;
        params.firstSpawner = owner;
        params.lastSpawner = owner;
        params.target = target;
        params.level = 0;
        params.offset = &offset;
        return params;
    }
    void Perform(const BuffInstantAction& action, const BuffInstantActionParams& params) { action.Perform(state, params); }

    // What each entity received since the last commit: the buffs' last spawners and start times.
    static std::vector<Received> ReceivedBy(HitTarget& e) {
        std::vector<Received> out;
        for (Entity* buff : e.Buffs().GetAddedBuffs()) {
            const IBuff* b = buff->GetIBuffPtr();
            out.push_back({b->lastSpawner != nullptr ? b->lastSpawner->GetEntityID() : -1, b->startTime});
        }
        return out;
    }
    // The ids of the well's entities that received a buff since the last commit, ships first.
    std::vector<int> Receivers() {
        std::vector<int> ids;
        for (HitTarget* e : All()) {
            if (!e->Buffs().GetAddedBuffs().IsEmpty()) ids.push_back(e->GetEntityID());
        }
        return ids;
    }
    std::vector<HitTarget*> All() {
        std::vector<HitTarget*> all;
        for (auto& e : ships) all.push_back(e.get());
        all.push_back(actor.get());
        all.push_back(planet.get());
        return all;
    }
    HitTarget& Ship(int id) { return *ships[id - 1]; }

    std::unique_ptr<HitTarget> planet;
    std::vector<std::unique_ptr<HitTarget>> ships;
    std::unique_ptr<HitTarget> actor;
    TargetFilter frigates;
    TargetFilter others;
    Vector3 offset{1.0f, 2.0f, 3.0f};
    BuffInstantActionRunState state;
};

TEST_F(BuffTargetActionsTest, SingleTargetsGetTheBuffOnlyWhenTheFilterAcceptsThem) {
    TargetFilter planets;
    planets.objects.Add(TargetObject::Planet);
    planets.spaces.Add(TargetSpace::Normal);
    struct Row {
        const char* name;
        K::Enum kind;
        const TargetFilter* filter;
        bool targetIsPlanet;
        std::vector<int> receivers;
    };
    const Row rows[] = {
        {"targetted to self, accepted", K::ApplyTargettedBuffToSelf, &frigates, false, {9}},
        {"targetted to self, refused", K::ApplyTargettedBuffToSelfNoRange, &frigates, true, {}},
        {"self with filter, accepted", K::ApplyBuffToSelfWithFilter, &frigates, false, {9}},
        {"self with filter, refused", K::ApplyBuffToSelfWithFilter, &planets, false, {}},
        {"target, accepted", K::ApplyBuffToTarget, &frigates, false, {3}},
        {"target, refused", K::ApplyBuffToTargetNoRange, &planets, false, {}},
        {"local orbit body, accepted", K::ApplyBuffToLocalOrbitBody, &planets, false, {100}},
        {"local orbit body, refused", K::ApplyBuffToLocalOrbitBody, &frigates, false, {}},
    };
    for (const Row& row : rows) {
        BuffInstantAction action = Action(row.kind, *row.filter, 700.0f);
        Entity* target = row.targetIsPlanet ? static_cast<Entity*>(planet.get()) : &Ship(3);
        Perform(action, ParamsFor(actor.get(), target));
        EXPECT_EQ(Receivers(), row.receivers) << row.name;
        for (HitTarget* e : All()) {
            for (Entity* buff : e->Buffs().GetAddedBuffs()) {
                const IBuff* b = buff->GetIBuffPtr();
                EXPECT_EQ(b->lastSpawner, actor.get()) << row.name;
                EXPECT_EQ(b->offset, offset) << row.name;
                // The owner keeps the action's target; a single target gets the range.
                if (e == actor.get()) {
                    EXPECT_EQ(b->target, row.kind == K::ApplyBuffToSelfWithFilter ? nullptr : target) << row.name;
                    EXPECT_FLOAT_EQ(b->range, 0.0f) << row.name;
                } else {
                    EXPECT_EQ(b->target, nullptr) << row.name;
                    EXPECT_FLOAT_EQ(b->range, 700.0f) << row.name;
                }
            }
        }
        Commit();
    }
    // Outside any gravity well the local orbit body gets nothing.
    actor->SetParent(nullptr);
    Perform(Action(K::ApplyBuffToLocalOrbitBody, planets), ParamsFor(actor.get()));
    EXPECT_TRUE(Receivers().empty());
    actor->SetParent(planet.get());
}

TEST_F(BuffTargetActionsTest, AShotsBuffStartsWhenTheShotLandsAndJudgesTheRealOwner) {
    BuffInstantActionParams params = ParamsFor(actor.get(), &Ship(2));
    params.timeOffset = 1.5f;
    Perform(Action(K::ApplyBuffToTargetOnWeaponFired, frigates, 300.0f), params);
    EXPECT_EQ(ReceivedBy(Ship(2)), (std::vector<Received>{{9, 5.5f}}));
    TargetFilter planets;
    planets.objects.Add(TargetObject::Planet);
    planets.spaces.Add(TargetSpace::Normal);
    Perform(Action(K::ApplyBuffToTargetOnWeaponFired, planets), params);
    EXPECT_EQ(ReceivedBy(Ship(2)).size(), 1u);
}

TEST_F(BuffTargetActionsTest, RadiusSearchesServeTheTargetsInTheOrderFoundUpToTheCount) {
    struct Row {
        K::Enum kind;
        const TargetFilter* filter;
        float range;
        float maxCount;
        std::vector<int> receivers;
    };
    // Surface gaps from the actor: ship 1 18, ship 2 38, ship 3 58; the planet is not a frigate.
    const Row rows[] = {
        {K::ApplyBuffToTargetsInRadius, &frigates, 38.0f, -1.0f, {1, 2, 9}},
        {K::ApplyBuffToTargetsInRadius, &others, 38.0f, -1.0f, {1, 2}},
        {K::ApplyBuffToTargetsInRadius, &frigates, 38.0f, 2.9f, {1, 9}},  // the actor first, then ship 1
        {K::ApplyBuffToTargetsInRadius, &others, 1000.0f, 3.0f, {1, 2, 3}},
        {K::ApplyBuffToTargetsInRadius, &others, 38.0f, 0.0f, {}},
        {K::ApplyBuffToTargetsAtOrbitBody, &others, 0.0f, -1.0f, {1, 2, 3, 4, 5}},
        {K::ApplyBuffToTargetsAtOrbitBody, &others, 0.0f, 2.5f, {1, 2}},
    };
    for (const Row& row : rows) {
        Perform(Action(row.kind, *row.filter, row.range, row.maxCount), ParamsFor(actor.get()));
        EXPECT_EQ(Receivers(), row.receivers) << row.range << " " << row.maxCount;
        for (HitTarget* e : All()) {
            for (const Received& r : ReceivedBy(*e)) EXPECT_EQ(r, (Received{9, 4.0f}));
        }
        Commit();
    }
}

TEST_F(BuffTargetActionsTest, WithoutALevelTheCountIsZeroAndTheSearchFindsNone) {
    // A count of 3 at every level reads 0 for level -1: a search with a count stops at once.
    BuffInstantActionParams params = ParamsFor(actor.get());
    params.level = -1;
    for (K::Enum kind : {K::ApplyBuffToTargetsInRadius, K::ApplyBuffToTargetsAtOrbitBody}) {
        Perform(Action(kind, others, 1000.0f, 3.0f), params);
        EXPECT_TRUE(Receivers().empty()) << static_cast<int>(kind);
        Commit();
    }
    // Level 0 reads the count and serves three.
    Perform(Action(K::ApplyBuffToTargetsInRadius, others, 1000.0f, 3.0f), ParamsFor(actor.get()));
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 2, 3}));
    Commit();
}

TEST_F(BuffTargetActionsTest, RadiusWithTravelDelaysEachBuffByItsOwnDistance) {
    BuffInstantAction travel = Action(K::ApplyBuffToTargetsInRadiusWithTravel, frigates, 38.0f);
    travel.travelSpeed = 10.0f;
    Perform(travel, ParamsFor(actor.get()));
    // The owner overlaps itself (a delay of -0.2): its own buff starts at once.
    EXPECT_EQ(ReceivedBy(*actor), (std::vector<Received>{{9, 4.0f}}));
    EXPECT_EQ(ReceivedBy(Ship(1)), (std::vector<Received>{{9, 4.0f + 1.8f}}));
    EXPECT_EQ(ReceivedBy(Ship(2)), (std::vector<Received>{{9, 4.0f + 3.8f}}));
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 2, 9}));
    Commit();
    // Around the target: ship 3 and its neighbours within 18, each by its distance from the owner.
    BuffInstantAction around = Action(K::ApplyBuffToTargetsInRadiusOfTargetWithTravel, others, 18.0f, -1.0f);
    around.travelSpeed = 10.0f;
    Perform(around, ParamsFor(actor.get(), &Ship(3)));
    EXPECT_EQ(ReceivedBy(Ship(3)), (std::vector<Received>{{9, 4.0f + 5.8f}}));
    EXPECT_EQ(ReceivedBy(Ship(4)), (std::vector<Received>{{9, 4.0f + 7.8f}}));
    EXPECT_EQ(ReceivedBy(Ship(2)), (std::vector<Received>{{9, 4.0f + 3.8f}}));
    EXPECT_TRUE(ReceivedBy(Ship(5)).empty());
    // Without a target nothing is searched.
    Perform(around, ParamsFor(actor.get()));
    EXPECT_EQ(ReceivedBy(Ship(4)).size(), 1u);
}

TEST_F(BuffTargetActionsTest, AChainJumpsFromLinkToLinkOneDelayApart) {
    BuffInstantAction chain = Action(K::ApplyBuffToTargetsInRadiusWithChainTravel, others, 1000.0f, 3.0f);
    chain.effectStaggerDelay = 0.25f;  // read as "chainDelay"
    Perform(chain, ParamsFor(actor.get()));
    EXPECT_EQ(ReceivedBy(Ship(1)), (std::vector<Received>{{9, 4.0f}}));
    EXPECT_EQ(ReceivedBy(Ship(2)), (std::vector<Received>{{1, 4.25f}}));
    EXPECT_EQ(ReceivedBy(Ship(3)), (std::vector<Received>{{2, 4.5f}}));
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 2, 3}));
    Commit();
    // The filter accepts the owner, which the search yields first: the link from the owner to
    // itself hands nothing on but takes its place in the timing.
    BuffInstantAction withSelf = Action(K::ApplyBuffToTargetsInRadiusWithChainTravel, frigates, 38.0f, 3.0f);
    withSelf.effectStaggerDelay = 0.25f;
    Perform(withSelf, ParamsFor(actor.get()));
    EXPECT_TRUE(ReceivedBy(*actor).empty());
    EXPECT_EQ(ReceivedBy(Ship(1)), (std::vector<Received>{{9, 4.25f}}));
    EXPECT_EQ(ReceivedBy(Ship(2)), (std::vector<Received>{{1, 4.5f}}));
    // Nothing found: the chain is the owner alone.
    Perform(Action(K::ApplyBuffToTargetsInRadiusWithChainTravel, others, 10.0f, 3.0f), ParamsFor(actor.get()));
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 2}));
}

TEST_F(BuffTargetActionsTest, ColumnsAndConesReachFromTheFirstSpawner) {
    // The column to ship 3 meets ship 3 (tested first and again in the well), ships 1 and 2 and
    // the actor; a count of 2.5 keeps the first two.
    BuffInstantAction column = Action(K::ApplyBuffToTargetsInColumn, frigates, 2.0f);
    Perform(column, ParamsFor(actor.get(), &Ship(3)));
    EXPECT_EQ(ReceivedBy(Ship(3)).size(), 2u);
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 2, 3, 9}));
    Commit();
    column.maxTargetCount.SetAll(2.5f);
    Perform(column, ParamsFor(actor.get(), &Ship(3)));
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(ReceivedBy(Ship(3)).size(), 1u);
    // Without a first spawner or a target the column is not searched.
    BuffInstantActionParams noSpawner = ParamsFor(actor.get(), &Ship(4));
    noSpawner.firstSpawner = nullptr;
    Perform(column, noSpawner);
    Perform(column, ParamsFor(actor.get()));
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 3}));
    Commit();
    // The cone ahead, 38.01 high: ships 1 and 2; with travel each buff is delayed by its distance.
    BuffInstantAction cone = Action(K::ApplyBuffToTargetsInDirectionalConeWithTravel, others, 38.01f);
    cone.coneAngle.SetAll(0.5f);
    cone.weaponBank = WeaponBank::FRONT;
    cone.travelSpeed = 10.0f;
    Perform(cone, ParamsFor(actor.get()));
    EXPECT_EQ(ReceivedBy(Ship(1)), (std::vector<Received>{{9, 4.0f + 1.8f}}));
    EXPECT_EQ(ReceivedBy(Ship(2)), (std::vector<Received>{{9, 4.0f + 3.8f}}));
    cone.buffInstantActionType = K::ApplyBuffToTargetsInDirectionalCone;
    cone.weaponBank = WeaponBank::BACK;
    Perform(cone, ParamsFor(actor.get()));
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 2}));
    cone.weaponBank = WeaponBank::FRONT;
    cone.maxTargetCount.SetAll(1.0f);
    Perform(cone, ParamsFor(actor.get()));
    EXPECT_EQ(ReceivedBy(Ship(1)), (std::vector<Received>{{9, 4.0f + 1.8f}, {9, 4.0f}}));
    EXPECT_EQ(ReceivedBy(Ship(2)).size(), 1u);
}

TEST_F(BuffTargetActionsTest, TheFirstSpawnersPlayerHasItsShipsAndStructuresServedInOrder) {
    Entity* player = NewPlayer(2);
    player->GetIPlayerPtr()->GetAlliance().SetPlayerCount(4);
    PlayerEntities& owned = player->GetIPlayerPtr()->GetEntities();
    TargetFilter mine;
    mine.ownerships.Add(TargetOwnership::Player);
    mine.spaces.Add(TargetSpace::Normal);
    for (TargetObject::Enum o : {TargetObject::Frigate, TargetObject::Titan, TargetObject::CapitalShip,
                                 TargetObject::StarBase, TargetObject::Planet}) {
        mine.objects.Add(o);
    }
    MotionParts titanParts = TargetTestEntity::WithOwner(), capitalParts = titanParts, baseParts = titanParts;
    titanParts.titan = capitalParts.capitalShip = baseParts.starBase = true;
    auto titan = Make(20, titanParts, 1.0f, Vector3());
    auto capital = Make(21, capitalParts, 1.0f, Vector3());
    auto base = Make(22, baseParts, 1.0f, Vector3());
    for (HitTarget* e : {titan.get(), capital.get(), base.get(), &Ship(1), &Ship(2), planet.get()}) e->SetOwner(2);
    Ship(2).SetOwner(3);  // listed, but not the player's: refused
    owned.ownedStarBases.PushBack(base.get());
    owned.ownedFrigates.PushBack(&Ship(1));
    owned.ownedFrigates.PushBack(&Ship(2));
    owned.ownedCapitalShips.PushBack(capital.get());
    owned.ownedTitans.PushBack(titan.get());
    owned.ownedPlanets.PushBack(planet.get());  // planets are not served
    BuffInstantAction all = Action(K::ApplyBuffToAllFirstSpawnerShipsAndStructures, mine);
    BuffInstantActionParams params = ParamsFor(actor.get());
    params.firstSpawnerPlayerOwner = player;
    Perform(all, params);
    std::vector<int> buffIds;
    for (HitTarget* e : {titan.get(), capital.get(), &Ship(1), base.get()}) {
        ASSERT_EQ(e->Buffs().GetAddedBuffs().Size(), 1) << e->GetEntityID();
        buffIds.push_back((*e->Buffs().GetAddedBuffs().Begin())->GetEntityID());
    }
    EXPECT_TRUE(std::is_sorted(buffIds.begin(), buffIds.end()));
    EXPECT_TRUE(ReceivedBy(Ship(2)).empty());
    EXPECT_TRUE(ReceivedBy(*planet).empty());
    // Without the first spawner's player nothing is served.
    params.firstSpawnerPlayerOwner = nullptr;
    Perform(all, params);
    EXPECT_EQ(ReceivedBy(*titan).size(), 1u);
    owned.Clear();
    Commit();
}

TEST_F(BuffTargetActionsTest, RecordedDamageIsPassedOnAsItsShareWithoutBeingRecordedAgain) {
    Entity* buff = Add(NewOwner(), u"BuffPlain");
    ASSERT_NE(buff, nullptr);
    buff->GetIBuffPtr()->damageRecorded = 200.0f;
    actor->Buffs().floatModifiers[BuffEntityModifierType::PropagateWeaponDamagePerc][0] = 0.25f;
    BuffInstantAction propagate = Action(K::PropagateWeaponDamageReceivedToTargetsInRadius, others, 38.0f, 2.5f);
    BuffInstantActionParams params = ParamsFor(actor.get());
    params.buff = buff;
    Perform(propagate, params);
    for (int id : {1, 2}) {
        ASSERT_EQ(Ship(id).hits.size(), 1u) << id;
        EXPECT_FLOAT_EQ(Ship(id).hits[0].amount, 50.0f);
        EXPECT_EQ(Ship(id).hits[0].dealer, actor.get());
        EXPECT_TRUE(Ship(id).hits[0].allowSharing);
        EXPECT_FALSE(Ship(id).hits[0].canRecord);
    }
    EXPECT_TRUE(actor->hits.empty());
    // No recorded damage, no share, or no performing buff: nothing is passed on.
    struct Row {
        float recorded, perc;
        bool withBuff;
    };
    for (const Row& row : {Row{0.0f, 0.25f, true}, Row{200.0f, 0.0f, true}, Row{200.0f, 0.25f, false}}) {
        buff->GetIBuffPtr()->damageRecorded = row.recorded;
        actor->Buffs().floatModifiers[BuffEntityModifierType::PropagateWeaponDamagePerc][0] = row.perc;
        params.buff = row.withBuff ? buff : nullptr;
        Perform(propagate, params);
        EXPECT_EQ(Ship(1).hits.size(), 1u) << row.recorded << " " << row.perc;
    }
}

TEST_F(BuffTargetActionsTest, TheOwnerTakesDamageForEveryEntityCountedAroundIt) {
    struct Row {
        float maxCount;
        int level;
        float damage;
    };
    // Within 60: ships 1, 2 and 3 (ship 2 dead in the second half: never counted).
    const Row rows[] = {{-1.0f, 0, 120.0f}, {2.0f, 0, 80.0f}, {0.0f, 0, 0.0f}, {-1.0f, -1, 0.0f}};
    for (bool shipTwoDead : {false, true}) {
        Ship(2).IDamage::IsDead = shipTwoDead;
        for (const Row& row : rows) {
            BuffInstantAction action = Action(K::DoDamagePerEntityInRadius, others, 58.0f, row.maxCount);
            action.damage.SetAll(40.0f);
            action.damageAffectType = DamageAffectType::AFFECTS_ONLY_HULL;
            action.damageType = DamageType::PHYSICAL;
            action.isDamageShared = true;
            BuffInstantActionParams params = ParamsFor(actor.get());
            params.level = row.level;
            actor->hits.clear();
            Perform(action, params);
            ASSERT_EQ(actor->hits.size(), 1u);
            const float expected = shipTwoDead && row.maxCount < 0.0f && row.level == 0 ? 80.0f : row.damage;
            EXPECT_FLOAT_EQ(actor->hits[0].amount, expected) << row.maxCount << " " << row.level;
            EXPECT_TRUE(actor->hits[0].allowSharing);
            EXPECT_FALSE(actor->hits[0].canRecord);
        }
    }
    for (int id : {1, 2, 3}) EXPECT_TRUE(Ship(id).hits.empty());
}

TEST_F(BuffTargetActionsTest, MagnetizePullsWhatItFindsAndCatchesTouchingFighters) {
    MotionParts fighterParts = TargetTestEntity::WithOwner();
    fighterParts.fighter = fighterParts.damage = true;
    auto touching = Make(30, fighterParts, 1.0f, Vector3(0.0f, 0.0f, 1.5f));
    auto near = Make(31, fighterParts, 1.0f, Vector3(0.0f, 0.0f, 10.0f));
    touching->SetParent(planet.get());
    near->SetParent(planet.get());
    touching->linearMomentum = Vector3(5.0f, 0.0f, 0.0f);
    TargetFilter fighters;
    fighters.objects.Add(TargetObject::Fighter);
    fighters.spaces.Add(TargetSpace::Normal);
    BuffOverTimeAction magnetize;
    magnetize.buffOverTimeActionType = BuffOverTimeActionType::Magnetize;
    magnetize.targetFilter = fighters;
    magnetize.range.SetAll(20.0f);
    magnetize.maxNumTargets.SetAll(3.0f);
    magnetize.damagePerImpact.SetAll(7.0f);
    magnetize.pullForceMagnitude = 100.0f;
    Entity* buffEntity = Add(NewOwner(), u"BuffPlain");
    ASSERT_NE(buffEntity, nullptr);
    IBuff* buff = buffEntity->GetIBuffPtr();
    BuffOverTimeActionParams params;
    params.owner = actor.get();
    params.firstSpawner = actor.get();
    params.runningBuff = buff;
    params.level = 0;
    params.timeStep = 0.0f;  // the starting pass pulls and hits all the same
    magnetize.Perform(params);
    EXPECT_TRUE(touching->IsDead) << "caught and killed";
    EXPECT_FALSE(near->IsDead);
    EXPECT_EQ(near->force, Vector3(0.0f, 0.0f, -100.0f));
    EXPECT_EQ(touching->force, Vector3(0.0f, 0.0f, -100.0f));
    EXPECT_EQ(touching->linearMomentum, Vector3());
    EXPECT_EQ(buff->fightersKilled, 1);
    ASSERT_EQ(actor->hits.size(), 1u);
    EXPECT_FLOAT_EQ(actor->hits[0].amount, 7.0f);
    EXPECT_FALSE(actor->hits[0].allowSharing);
    // All three caught: nothing is searched for any more.
    buff->fightersKilled = 3;
    near->force = Vector3();
    magnetize.Perform(params);
    EXPECT_EQ(near->force, Vector3());
    EXPECT_EQ(actor->hits.size(), 1u);
    // A touching candidate that is no fighter hits the owner on every update and is not counted.
    buff->fightersKilled = 0;
    Ship(1).PlaceAt(Vector3(0.0f, 0.0f, 1.5f));
    magnetize.targetFilter = others;
    magnetize.Perform(params);
    magnetize.Perform(params);
    EXPECT_EQ(actor->hits.size(), 3u);
    EXPECT_EQ(buff->fightersKilled, 0);
    touching->SetParent(nullptr);
    near->SetParent(nullptr);
}

TEST_F(BuffTargetActionsTest, ConditionsOnBuffsHeldAndOnMinorFactionTargets) {
    using C = InstantActionConditionType;
    actor->Buffs().AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, actor.get(), nullptr, 0, 0.0f, 0.0f, Vector3());
    Commit();
    struct Row {
        C::Enum condition;
        const char16_t* buff;
        Entity* owner;
        Entity* firstSpawner;
        bool met;
    };
    HitTarget* a = actor.get();
    HitTarget* s1 = &Ship(1);
    const Row rows[] = {
        {C::IfOwnerHasBuff, u"BuffPlain", a, nullptr, true},
        {C::IfOwnerHasBuff, u"BuffOld1", a, nullptr, false},
        {C::IfOwnerHasBuff, u"BuffPlain", s1, nullptr, false},
        {C::IfOwnerDoesNotHaveBuff, u"BuffPlain", a, nullptr, false},
        {C::IfOwnerDoesNotHaveBuff, u"BuffPlain", s1, nullptr, true},
        {C::IfFirstSpawnerHasBuff, u"BuffPlain", s1, a, true},
        {C::IfFirstSpawnerHasBuff, u"BuffPlain", a, s1, false},
        {C::IfFirstSpawnerDoesNotHaveBuff, u"BuffPlain", s1, a, false},
        {C::IfFirstSpawnerDoesNotHaveBuff, u"BuffPlain", a, s1, true},
    };
    for (const Row& row : rows) {
        BuffInstantAction action;
        action.instantActionConditionType = row.condition;
        action.conditionBuffType = EntityDefName(row.buff);
        EXPECT_EQ(action.IsConditionMet(row.owner, row.firstSpawner, nullptr, 0), row.met) << int(row.condition);
    }
    // Without a first spawner: reported, and not met either way.
    for (C::Enum condition : {C::IfFirstSpawnerHasBuff, C::IfFirstSpawnerDoesNotHaveBuff}) {
        BuffInstantAction action;
        action.instantActionConditionType = condition;
        action.conditionBuffType = EntityDefName(u"BuffPlain");
        reports.Clear();
        EXPECT_FALSE(action.IsConditionMet(a, nullptr, nullptr, 0));
        EXPECT_EQ(reports.CountAsserts(u"buff->GetIBuffPtr()->GetFirstSpawner() != NULL"), 1);
        reports.Clear();
    }
    // A target held by a minor faction fails the condition; one with the part but no faction passes.
    TargetParts minor;
    minor.minorFaction = true;
    TargetTestEntity held(40, TargetTestEntity::WithOwner(), minor);
    BuffInstantAction action;
    action.instantActionConditionType = C::IfTargetIsNotMinorFactionOwned;
    EXPECT_TRUE(action.IsConditionMet(a, nullptr, &held, 0));
    held.minorFactionPlayerIndex = 2;
    EXPECT_FALSE(action.IsConditionMet(a, nullptr, &held, 0));
}

TEST_F(BuffTargetActionsTest, TheFirstStarbaseOfTheOwnersPlayerAtItsOrbitBody) {
    using C = InstantActionConditionType;
    MotionParts baseParts = TargetTestEntity::WithOwner();
    baseParts.starBase = true;
    auto other = Make(50, baseParts, 1.0f, Vector3());
    auto first = Make(51, baseParts, 1.0f, Vector3());
    auto second = Make(52, baseParts, 1.0f, Vector3());
    other->SetOwner(3);
    first->SetOwner(2);
    second->SetOwner(2);
    for (HitTarget* e : {other.get(), first.get(), second.get()}) e->SetParent(planet.get());
    actor->SetOwner(2);
    struct Row {
        Entity* owner;
        bool isFirst, isNotFirst;
    };
    Ship(1).SetOwner(5);  // no starbase of its player here
    const Row rows[] = {{first.get(), true, false}, {second.get(), false, true}, {actor.get(), false, true},
                        {other.get(), true, false}, {&Ship(1), false, false}};
    for (const Row& row : rows) {
        BuffInstantAction action;
        action.instantActionConditionType = C::IfOwnerIsFirstPlayerOwnedStarbaseAtOrbitbody;
        EXPECT_EQ(action.IsConditionMet(row.owner, nullptr, nullptr, 0), row.isFirst) << row.owner->GetEntityID();
        action.instantActionConditionType = C::IfOwnerIsNotFirstPlayerOwnedStarbaseAtOrbitbody;
        EXPECT_EQ(action.IsConditionMet(row.owner, nullptr, nullptr, 0), row.isNotFirst) << row.owner->GetEntityID();
    }
    // Outside every gravity well neither holds.
    first->SetParent(nullptr);
    BuffInstantAction action;
    action.instantActionConditionType = C::IfOwnerIsFirstPlayerOwnedStarbaseAtOrbitbody;
    EXPECT_FALSE(action.IsConditionMet(first.get(), nullptr, nullptr, 0));
    action.instantActionConditionType = C::IfOwnerIsNotFirstPlayerOwnedStarbaseAtOrbitbody;
    EXPECT_FALSE(action.IsConditionMet(first.get(), nullptr, nullptr, 0));
    for (HitTarget* e : {other.get(), second.get()}) e->SetParent(nullptr);
}

// A count of 2.5 is two receivers for every search that truncates it, whatever more it finds.
TEST_F(BuffTargetActionsTest, AFractionalCountIsCutToItsWholePartInEverySearch) {
    struct Case {
        K::Enum kind;
        float range;
        Entity* target;
    };
    const Case cases[] = {
        {K::ApplyBuffToTargetsInRadius, 1000.0f, nullptr},
        {K::ApplyBuffToTargetsAtOrbitBody, 0.0f, nullptr},
        {K::ApplyBuffToTargetsInColumn, 2.0f, ships[4].get()},
        {K::ApplyBuffToTargetsInDirectionalCone, 1000.0f, nullptr},
    };
    for (const Case& c : cases) {
        BuffInstantAction action = Action(c.kind, others, c.range, 2.5f);
        action.coneAngle.SetAll(1.0f);
        action.weaponBank = WeaponBank::FRONT;
        Perform(action, ParamsFor(actor.get(), c.target));
        int added = 0;
        for (HitTarget* e : All()) added += static_cast<int>(e->Buffs().GetAddedBuffs().Size());
        EXPECT_EQ(added, 2) << "kind " << c.kind;
        Commit();
        for (HitTarget* e : All()) e->Buffs().RemoveAllBuffs(true);
        Commit();
    }
}

// The acting entity is a candidate of its own radius search.
TEST_F(BuffTargetActionsTest, TheOwnerIsServedByItsOwnRadiusSearchWhenTheFilterTakesIt) {
    Perform(Action(K::ApplyBuffToTargetsInRadius, frigates, 5.0f), ParamsFor(actor.get()));
    EXPECT_EQ(Receivers(), std::vector<int>{9});
    Commit();
    Perform(Action(K::ApplyBuffToTargetsInRadius, others, 5.0f), ParamsFor(actor.get()));
    EXPECT_TRUE(Receivers().empty());
}

// The column target is a candidate before the well's entities and again among them: it takes
// two buffs and two places of the count.
TEST_F(BuffTargetActionsTest, AColumnTargetInTheWellIsServedTwice) {
    // From the actor at the origin to ship 3 at 60, 2 wide: ships 1, 2 and 3 lie in it.
    Perform(Action(K::ApplyBuffToTargetsInColumn, others, 2.0f), ParamsFor(actor.get(), &Ship(3)));
    EXPECT_EQ(Ship(3).Buffs().GetAddedBuffs().Size(), 2);
    EXPECT_EQ(Ship(1).Buffs().GetAddedBuffs().Size(), 1);
    EXPECT_EQ(Ship(2).Buffs().GetAddedBuffs().Size(), 1);
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 2, 3}));
    Commit();
    for (HitTarget* e : All()) e->Buffs().RemoveAllBuffs(true);
    Commit();
    // With one place the column target, first of the candidates, takes it.
    Perform(Action(K::ApplyBuffToTargetsInColumn, others, 2.0f, 1.0f), ParamsFor(actor.get(), &Ship(3)));
    EXPECT_EQ(Ship(3).Buffs().GetAddedBuffs().Size(), 1);
    EXPECT_EQ(Receivers(), std::vector<int>{3});
    Commit();
    for (HitTarget* e : All()) e->Buffs().RemoveAllBuffs(true);
    Commit();
    // Ships 1 and 2 out of the column: two places go to the column target twice.
    Ship(1).PlaceAt({30.0f, 0.0f, 20.0f});
    Ship(2).PlaceAt({30.0f, 0.0f, 40.0f});
    Perform(Action(K::ApplyBuffToTargetsInColumn, others, 2.0f, 2.0f), ParamsFor(actor.get(), &Ship(3)));
    EXPECT_EQ(Ship(3).Buffs().GetAddedBuffs().Size(), 2);
    EXPECT_EQ(Receivers(), std::vector<int>{3});
}

// The owner is hit for every other frigate counted around it; those counted are not harmed.
TEST_F(BuffTargetActionsTest, DamagePerEntityCountsTheAcceptedOnesWithinTheRangeUpToTheCount) {
    struct Case {
        float range;
        float maxCount;
        int level;
        bool shipTwoDead;
        float damage;
    };
    // Gaps to the actor: ship 1 18, ship 2 38, ship 3 58, ship 4 78.
    const Case cases[] = {
        {60.0f, -1.0f, 0, false, 120.0f},  // three in range
        {60.0f, 2.0f, 0, false, 80.0f},
        {60.0f, 2.9f, 0, false, 80.0f},
        {60.0f, 0.0f, 0, false, 0.0f},
        {1000.0f, -1.0f, 0, false, 200.0f},
        {60.0f, -1.0f, -1, false, 0.0f},  // no level: everything reads 0
        {60.0f, -1.0f, 0, true, 80.0f},   // the dead one is not counted
    };
    for (const Case& c : cases) {
        BuffInstantAction action = Action(K::DoDamagePerEntityInRadius, others, c.range, c.maxCount);
        action.damage.SetAll(40.0f);
        action.damageAffectType = DamageAffectType::AFFECTS_ONLY_HULL;
        action.damageType = DamageType::ENERGY;
        action.isDamageShared = true;
        Ship(2).IsDead = c.shipTwoDead;
        for (HitTarget* e : All()) e->hits.clear();
        BuffInstantActionParams params = ParamsFor(actor.get());
        params.level = c.level;
        Perform(action, params);
        // Always one hit, of 0 when nobody is counted, by the first spawner.
        ASSERT_EQ(actor->hits.size(), 1u) << c.range << " " << c.maxCount;
        EXPECT_FLOAT_EQ(actor->hits[0].amount, c.damage) << c.range << " " << c.maxCount << " " << c.level;
        EXPECT_EQ(actor->hits[0].dealer, actor.get());
        EXPECT_TRUE(actor->hits[0].allowSharing);
        EXPECT_FALSE(actor->hits[0].canRecord);
        for (auto& e : ships) EXPECT_TRUE(e->hits.empty());
    }
    Ship(2).IsDead = false;
    // "NotSelf" is measured against the first spawner: when another entity started the buff,
    // the owner counts itself; the hit is the first spawner's.
    {
        BuffInstantAction action = Action(K::DoDamagePerEntityInRadius, others, 60.0f);
        action.damage.SetAll(40.0f);
        actor->hits.clear();
        BuffInstantActionParams params = ParamsFor(actor.get());
        params.firstSpawner = &Ship(5);
        Perform(action, params);
        ASSERT_EQ(actor->hits.size(), 1u);
        EXPECT_FLOAT_EQ(actor->hits[0].amount, 160.0f);
        EXPECT_EQ(actor->hits[0].dealer, &Ship(5));
    }
    // Unshared when the action says so.
    BuffInstantAction action = Action(K::DoDamagePerEntityInRadius, others, 60.0f);
    action.damage.SetAll(40.0f);
    actor->hits.clear();
    Perform(action, ParamsFor(actor.get()));
    ASSERT_EQ(actor->hits.size(), 1u);
    EXPECT_FALSE(actor->hits[0].allowSharing);
}

// The magnetic pull of an over-time action: a pull of the full magnitude toward the owner on
// every step, even a step of 0; a touching ship that is no fighter is left alive while the owner
// takes the impact each step; the fighters already caught use up the count.
TEST_F(BuffTargetActionsTest, AMagneticPullIsNotScaledByTheStepAndCountsTheCaughtFighters) {
    EntityDef* def = game.GetRegistry().GetEntityDefByName(EntityDefName(u"BuffPlain"));
    ASSERT_NE(def, nullptr);
    Buff running(static_cast<BuffDef*>(def));
    BuffOverTimeAction pull;
    pull.buffOverTimeActionType = BuffOverTimeActionType::Magnetize;
    pull.targetFilter = others;
    pull.range.SetAll(30.0f);
    pull.maxNumTargets.SetAll(3.0f);
    pull.pullForceMagnitude = 50.0f;
    pull.damagePerImpact.SetAll(7.0f);
    BuffOverTimeActionParams params;
    params.owner = actor.get();
    params.firstSpawner = actor.get();
    params.buff = &running;
    params.runningBuff = &running;
    params.level = 0;
    params.timeStep = 0.0f;
    // Ship 1 (gap 18) is pulled by 50 toward the actor; ship 2 (gap 38) is out of range.
    pull.Perform(params);
    EXPECT_NEAR(Ship(1).force.z, -50.0f, 1e-3f);
    EXPECT_NEAR(Ship(1).force.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Ship(2).force.GetLength(), 0.0f);
    EXPECT_TRUE(actor->hits.empty());
    // Touching: alive, the counter unchanged, the owner hit by the impact on every step.
    Ship(1).PlaceAt({0.0f, 0.0f, 1.5f});
    params.timeStep = 0.5f;
    pull.Perform(params);
    pull.Perform(params);
    EXPECT_FALSE(Ship(1).IsDead);
    EXPECT_EQ(running.fightersKilled, 0);
    ASSERT_EQ(actor->hits.size(), 2u);
    EXPECT_FLOAT_EQ(actor->hits[0].amount, 7.0f);
    EXPECT_FALSE(actor->hits[0].allowSharing);
    EXPECT_EQ(actor->hits[0].dealer, actor.get());
    // Three fighters caught already: nothing is searched for.
    running.fightersKilled = 3;
    Ship(1).force = Vector3();
    actor->hits.clear();
    pull.Perform(params);
    EXPECT_FLOAT_EQ(Ship(1).force.GetLength(), 0.0f);
    EXPECT_TRUE(actor->hits.empty());
    running.fightersKilled = 0;
}

// The linked action serves the living fighters of the owner's squads, each once, with the
// owner as their buffs' last spawner, and nobody else of the well; an owner that can have no
// squads now serves none.
TEST_F(BuffTargetActionsTest, TheLinkedActionServesTheOwnersLivingFightersOnly) {
    TargetParts carrierParts;
    carrierParts.squadOwner = true;
    MotionParts carrierMotion = TargetTestEntity::WithOwner();
    carrierMotion.capitalShip = carrierMotion.damage = true;
    auto carrier = std::make_unique<HitTarget>(50, carrierMotion, carrierParts);
    carrier->SetGalaxy(&game.GetGalaxy());
    carrier->Buffs();
    carrier->SetParent(planet.get());
    MotionParts squadParts = TargetTestEntity::WithOwner();
    squadParts.squad = true;
    MotionParts fighterParts = TargetTestEntity::WithOwner();
    fighterParts.fighter = fighterParts.damage = true;
    auto squadA = Make(51, squadParts, 1.0f, Vector3());
    auto squadB = Make(52, squadParts, 1.0f, Vector3());
    auto f1 = Make(61, fighterParts, 1.0f, Vector3(5.0f, 0.0f, 0.0f));
    auto f2 = Make(62, fighterParts, 1.0f, Vector3(6.0f, 0.0f, 0.0f));
    auto f3 = Make(63, fighterParts, 1.0f, Vector3(7.0f, 0.0f, 0.0f));
    f2->IDamage::IsDead = true;
    squadA->ISquad::fighters.PushBack(f1.get());
    squadA->ISquad::fighters.PushBack(f2.get());
    squadB->ISquad::fighters.PushBack(f3.get());
    carrier->ISquadOwner::squads.PushBack(squadA.get());
    carrier->ISquadOwner::squads.PushBack(squadB.get());

    TargetFilter fighters;
    fighters.objects.Add(TargetObject::Fighter);
    fighters.objects.Add(TargetObject::Frigate);
    fighters.spaces.Add(TargetSpace::Normal);
    const BuffInstantAction linked = Action(K::ApplyBuffToTargetsLinked, fighters);
    Perform(linked, ParamsFor(carrier.get()));
    EXPECT_EQ(ReceivedBy(*f1), (std::vector<Received>{{50, 4.0f}}));
    EXPECT_TRUE(ReceivedBy(*f2).empty()) << "a dead fighter";
    EXPECT_EQ(ReceivedBy(*f3), (std::vector<Received>{{50, 4.0f}}));
    EXPECT_TRUE(Receivers().empty()) << "the frigates of the well are not linked to the carrier";
    EXPECT_TRUE(carrier->Buffs().GetAddedBuffs().IsEmpty());
    Commit();

    carrier->canHaveSquads = false;
    Perform(linked, ParamsFor(carrier.get()));
    EXPECT_TRUE(f1->Buffs().GetAddedBuffs().IsEmpty());
    EXPECT_TRUE(f3->Buffs().GetAddedBuffs().IsEmpty());

    Commit();
    for (HitTarget* f : {f1.get(), f3.get()}) {
        for (Entity* buff : f->Buffs().GetBuffs()) game.GetGalaxy().ReleaseEntity(buff);
    }
    game.GetGalaxy().ProcessReleasedEntities();
    squadA->ISquad::fighters.EraseRange(squadA->ISquad::fighters.Begin(), squadA->ISquad::fighters.End());
    squadB->ISquad::fighters.EraseRange(squadB->ISquad::fighters.Begin(), squadB->ISquad::fighters.End());
    carrier->ISquadOwner::squads.EraseRange(carrier->ISquadOwner::squads.Begin(), carrier->ISquadOwner::squads.End());
    carrier->SetParent(nullptr);
}

// Three kinds no other test performs: the targeted buff on the owner without filter or range
// takes the action's target along; the incoming hyperspacers of the owner's well that the
// filter accepts get the buff, in the well's order; removing a buff by its definition ends the
// first one the owner holds and does nothing when it holds none.
TEST_F(BuffTargetActionsTest, TargetedSelfBuffIncomingHyperspacersAndRemovalByDefinition) {
    Perform(Action(K::ApplyTargettedBuffToSelfNoFilterNoRange, TargetFilter()), ParamsFor(actor.get(), &Ship(3)));
    ASSERT_EQ(actor->Buffs().GetAddedBuffs().Size(), 1);
    EXPECT_EQ((*actor->Buffs().GetAddedBuffs().Begin())->GetIBuffPtr()->target, &Ship(3));
    EXPECT_EQ((*actor->Buffs().GetAddedBuffs().Begin())->GetIBuffPtr()->lastSpawner, actor.get());
    Commit();

    auto& incoming = planet->GetIOrbitBodyPtr()->GetIncomingHyperspacers();
    incoming.PushBack(&Ship(4));
    incoming.PushBack(planet.get());  // not a frigate: refused by the filter
    incoming.PushBack(&Ship(2));
    Perform(Action(K::ApplyBuffToIncomingHyperspacers, frigates), ParamsFor(actor.get()));
    EXPECT_EQ(Receivers(), (std::vector<int>{2, 4}));
    EXPECT_EQ(ReceivedBy(Ship(4)), (std::vector<Received>{{9, 4.0f}}));
    incoming.Clear();
    Commit();
    // Outside any well nobody is served.
    actor->SetParent(nullptr);
    incoming.PushBack(&Ship(4));
    Perform(Action(K::ApplyBuffToIncomingHyperspacers, frigates), ParamsFor(actor.get()));
    EXPECT_TRUE(Receivers().empty());
    incoming.Clear();
    actor->SetParent(planet.get());

    BuffInstantAction remove = Action(K::RemoveBuffOfType, TargetFilter());
    const int held = actor->Buffs().GetBuffs().Size();
    ASSERT_GE(held, 1);
    Perform(remove, ParamsFor(actor.get()));
    Pass();
    EXPECT_EQ(actor->Buffs().GetBuffs().Size(), held - 1);
    remove.buffType = EntityDefName(u"BuffNew3");  // one the actor does not hold
    Perform(remove, ParamsFor(actor.get()));
    Pass();
    EXPECT_EQ(actor->Buffs().GetBuffs().Size(), held - 1);
}

}  // namespace
}  // namespace Zorv::Testing
