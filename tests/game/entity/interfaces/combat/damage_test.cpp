// The damage part: the hit and shield rolls, the queue over game time, the effective values,
// death, the saved record and its checksum.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/target_search_memo.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "support/combat_setup.h"
#include "support/combat_test_entity.h"
#include "support/motion_test_entity.h"
#include "support/debug_lines.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/planets/planet_upgrade_def.h"

namespace Zorv::Testing {
namespace {

// Puts an entity through the life of a hit. TakeDamage rolls for a hit and for the shields and
// queues an applier, FastUpdate delivers the queue as the game clock moves, and ApplyDamage deals
// damage at once without the queue. SlowUpdate restores points, and IsDoomed weighs the pending
// total against the effective hit points. Elapsed time is measured from the entity's last update,
// so a test sets the clock first and updates afterwards. The random stream, the clock and the
// damage table are shared, which is why tests seed, set or reset them.
constexpr int kBackloaded = DamageApplyType::BACKLOADED;
constexpr int kOvertime = DamageApplyType::OVERTIME;

// The defaults give damage that lands in one piece and may touch both shields and hull; tests name
// only what differs.
DamageInfo Hit(float amount, int apply = kBackloaded, int affect = DamageAffectType::AFFECTS_SHIELDS_AND_HULL) {
    return DamageInfo(AttackType::ANTIHEAVY, affect, apply, DamageType::ENERGY, WeaponClassType::BEAM, amount);
}

// A headless game with a damage section every attack hits through (chance 1, no armour
// bonus), the game clock at 0 and a ship of 1000 hull and 500 shields.
class DamageTest : public testing::Test {
protected:
    // The 0.05 per armour point is the base of every armour figure below: 10 points give 0.5. The
    // 10 seconds are the window in which an entity counts as recently damaged. The dealer is not
    // filled, as the tests never need its points.
    DamageTest() {
        Testing::MakeEveryAttackHit(data);
        data.HullPointPercentageIncreasePerArmorPoint = 0.05f;
        data.considerBeingDamagedTime = 10.0f;
        SetDamageData(&data);
        SetSeconds(0.0f);
        Fill(ship);
    }
    // The installed table is a member of this fixture, so the pointer is withdrawn before the
    // member is destroyed.
    ~DamageTest() override { SetDamageData(nullptr); }

    // Sets both forms of the time together: 2.5 seconds become the whole number 250 and the double
    // 2.5.
    static void SetSeconds(float seconds) {
        g_TimeSystem->SetGameTime(static_cast<int>(seconds * 100.0f), static_cast<double>(seconds));
    }
    // The update times go to 0 as well, so the first update after this counts its elapsed time
    // from the start of the clock.
    static void Fill(CombatTestEntity& entity) {
        entity.maxHullPoints = 1000.0f;
        entity.hullPoints = 1000.0f;
        entity.maxShieldPoints = 500.0f;
        entity.shieldPoints = 500.0f;
        entity.lastFastUpdateTime = 0.0f;
        entity.lastSlowUpdateTime = 0.0f;
    }
    // The value the simulation stream draws next, without drawing it.
    static float PeekDraw(int skip = 0) {
        // Drawing from a copy leaves the real stream where it was, so the code under test gets the
        // very value seen here.
        RandomStream copy = g_Core->GetRandomStream(0);
        for (int i = 0; i < skip; ++i) copy.GetRandomFloat();
        return copy.GetRandomFloat();
    }

    HeadlessGame game;
    DamageData data;
    CombatTestEntity ship{1};
    CombatTestEntity dealer{2};
};

// Uses an entity that was not filled. The value -1 stands for no lifetime and for never having
// been damaged.
TEST_F(DamageTest, ANewPartHasNoPointsAndNoLifetime) {
    CombatTestEntity fresh;
    EXPECT_EQ(fresh.hullPoints, 0.0f);
    EXPECT_EQ(fresh.shieldPoints, 0.0f);
    EXPECT_EQ(fresh.ExpiryTime, -1.0f);
    EXPECT_EQ(fresh.lastTimeDamaged, -1.0f);
    EXPECT_TRUE(fresh.shouldPlayDeathEffects);
    EXPECT_FALSE(fresh.IsDead);
}

// The two chances are one float step apart, the draw itself and the next value below it. A chance
// equal to the draw still hits, so this pins the comparison at its edge.
TEST_F(DamageTest, AHitMissesOnlyWhenTheChanceIsBelowTheDraw) {
    const float r = PeekDraw();
    struct Case {
        float chance;
        bool queued;
    };
    for (const Case& c : {Case{r, true}, Case{std::nextafter(r, 0.0f), false}}) {
        CombatTestEntity target(3);
        Fill(target);
        // Seeding anew for each case makes the draw peeked here the same one that TakeDamage makes
        // for its hit roll.
        g_Core->GetRandomStream(0).Seed(5);
        const float draw = PeekDraw();
        // The case's own chance only tells the two rows apart; the chance used is worked out from
        // the draw after seeding.
        const float chance = c.chance == r ? draw : std::nextafter(draw, 0.0f);
        // Every target type gets the chance, so the kind of the target does not matter.
        for (int t = 0; t < DamageData::kTargetTypeCount; ++t) data.chanceToHitTargetType[AttackType::ANTIHEAVY][t] = chance;
        // The seventh argument is false here, which lets the hit roll take place; most other tests
        // pass true to skip it.
        target.TakeDamage(nullptr, nullptr, &dealer, Hit(100.0f), 0.0f, 0.0f, false, false, true);
        EXPECT_EQ(target.GetDamageAppliers().size(), c.queued ? 1u : 0u) << chance;
    }
}

TEST_F(DamageTest, ShieldsAreIgnoredOnlyWhenTheChanceIsAboveTheDraw) {
    // Always-hit damage draws once, for the shields; the target's buffs set the chance.
    const float r = PeekDraw();
    struct Case {
        float chance;
        bool ignores;
    };
    for (const Case& c : {Case{r, false}, Case{std::nextafter(r, 1.0f), true}}) {
        // The same seed for both cases gives the same draw, so only the one-step difference in the
        // chance can change the outcome.
        g_Core->GetRandomStream(0).Seed(5);
        CombatTestEntity target(3);
        Fill(target);
        target.floatModifiers[BuffEntityModifierType::ChanceToIgnoreShieldsAsDamageTarget][0] = c.chance;
        target.TakeDamage(nullptr, nullptr, nullptr, Hit(100.0f), 0.0f, 0.0f, true, false, true);
        ASSERT_EQ(target.GetDamageAppliers().size(), 1u);
        // The roll is made when the damage is queued and its result is kept in the applier, so it
        // is already known before any update runs.
        EXPECT_EQ(target.GetDamageAppliers()[0].ignoresShields, c.ignores);
    }
}

TEST_F(DamageTest, OvertimeDamageLandsOverItsDuration) {
    // Without shields all of the damage shows in the hull, which makes the share per second easy
    // to read.
    ship.maxShieldPoints = ship.shieldPoints = 0.0f;
    // A hit of 100 with no delay over 4 seconds lands 25 points per second, so the hull reads 975,
    // 950, 925 and 900.
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(100.0f, kOvertime), 0.0f, 4.0f, true, false, true);
    EXPECT_FLOAT_EQ(ship.GetTotalPendingDamage(), 100.0f);
    for (int second = 1; second <= 4; ++second) {
        SetSeconds(static_cast<float>(second));
        ship.FastUpdate();
        EXPECT_FLOAT_EQ(ship.hullPoints, 1000.0f - 25.0f * second) << second;
        // The applier stays queued while part of its damage is still due and leaves in the update
        // that reaches the fourth second.
        EXPECT_EQ(ship.GetDamageAppliers().size(), second < 4 ? 1u : 0u) << second;
    }
    // An exact comparison, because emptying the queue sets the total to zero instead of leaving a
    // rounding remainder.
    EXPECT_EQ(ship.GetTotalPendingDamage(), 0.0f);

    // An update that comes more than the duration later delivers everything at once.
    CombatTestEntity late(3);
    Fill(late);
    late.maxShieldPoints = late.shieldPoints = 0.0f;
    // The last update is placed at 4 seconds, so the update below sees 4.5 seconds pass in one
    // step.
    late.lastFastUpdateTime = 4.0f;
    SetSeconds(4.0f);
    late.TakeDamage(nullptr, nullptr, nullptr, Hit(100.0f, kOvertime), 0.0f, 4.0f, true, false, true);
    // At 25 points per second, 4.5 seconds would give 112.5. The expected loss of 100 shows that
    // delivery stops at the amount of the hit.
    SetSeconds(8.5f);
    late.FastUpdate();
    EXPECT_FLOAT_EQ(late.hullPoints, 900.0f);
    EXPECT_TRUE(late.GetDamageAppliers().empty());
}

TEST_F(DamageTest, BackloadedDamageLandsInTheFirstUpdateAfterItsDelay) {
    ship.maxShieldPoints = ship.shieldPoints = 0.0f;
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(100.0f), 2.0f, 0.0f, true, false, true);
    // The update at exactly 2 seconds, the length of the delay, still delivers nothing; the clock
    // has to pass it.
    for (float t : {1.0f, 2.0f}) {
        SetSeconds(t);
        ship.FastUpdate();
        EXPECT_EQ(ship.hullPoints, 1000.0f) << t;
    }
    SetSeconds(2.5f);
    ship.FastUpdate();
    EXPECT_FLOAT_EQ(ship.hullPoints, 900.0f);
    // The time kept is that of the update that delivered the damage, not the moment it was queued
    // at 0 seconds.
    EXPECT_FLOAT_EQ(ship.lastTimeDamaged, 2.5f);
    EXPECT_TRUE(ship.WasRecentlyDamaged());
}

TEST_F(DamageTest, ShieldsTakeTheirShareFirstAndShieldOnlyDamageNeverReachesTheHull) {
    ship.shieldPoints = 50.0f;
    // The 50 shield points go first and the other 30 reach the hull in full, since the ship has no
    // armour: 1000 becomes 970.
    ship.ApplyDamage(nullptr, false, true, Hit(80.0f), 80.0f);
    EXPECT_FLOAT_EQ(ship.shieldPoints, 0.0f);
    EXPECT_FLOAT_EQ(ship.hullPoints, 970.0f);

    // The hit of 800 exceeds the 500 shield points, and the 300 left over are lost. Ignoring the
    // shields does not send shield-only damage to the hull either.
    for (bool ignores : {false, true}) {
        CombatTestEntity target(3);
        Fill(target);
        target.ApplyDamage(nullptr, ignores, true, Hit(800.0f, kBackloaded, DamageAffectType::AFFECTS_ONLY_SHIELDS), 800.0f);
        EXPECT_EQ(target.hullPoints, 1000.0f) << ignores;
    }
}

// Effective points are divided by one minus the mitigation. At a mitigation of 1 that divisor is
// zero and the points are infinite, so the ship cannot be doomed.
TEST_F(DamageTest, AMitigationOfOneAbsorbsEverythingAndMakesTheHitPointsInfinite) {
    ship.floatModifiers[BuffEntityModifierType::ShieldMitigation][0] = 1.0f;
    ship.ApplyDamage(nullptr, false, true, Hit(300.0f), 300.0f);
    EXPECT_EQ(ship.hullPoints, 1000.0f);
    EXPECT_EQ(ship.shieldPoints, 500.0f);
    EXPECT_EQ(ship.GetEffectiveHitPoints(), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(IDamage::IsDoomed(&ship));
}

TEST_F(DamageTest, ArmourRemovesAShareOfHullDamage) {
    struct Case {
        float armor;
        float reduction;
    };
    // Ten points give 0.5 / 1.5, a third off. Minus ten points give 0.95 to the tenth power less
    // 1, about -0.40, a negative reduction, so the hull then takes about 40 percent more.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{10.0f, 0.5f / 1.5f},
                          Case{-10.0f, static_cast<float>(std::pow(0.95, 10.0) - 1.0)}}) {
        ship.baseArmor = c.armor;
        EXPECT_NEAR(ship.GetArmorDamageReduction(nullptr), c.reduction, 1e-6f) << c.armor;
    }
    ship.baseArmor = 10.0f;
    // The shields are emptied because armour counts for the hull share only. Of the 300 points a
    // third is removed and 200 land.
    ship.shieldPoints = 0.0f;
    ship.ApplyDamage(nullptr, false, true, Hit(300.0f), 300.0f);
    EXPECT_NEAR(ship.hullPoints, 800.0f, 1e-3f);
}

TEST_F(DamageTest, BuffSumsJoinTheMaximaButNotAHullOfNoBase) {
    ship.floatModifiers[BuffEntityModifierType::MaxHullPoints][0] = 50.0f;
    ship.floatModifiers[BuffEntityModifierType::MaxShieldPoints][0] = 20.0f;
    Galaxy& galaxy = game.GetGalaxy();
    EXPECT_EQ(ship.GetMaxHullPoints(&galaxy), 1050.0f);
    EXPECT_EQ(ship.GetMaxShieldPoints(&galaxy), 520.0f);
    // With a base of zero the hull bonus of 50 is dropped, while the shields still receive their
    // 20. An entity without a hull therefore gains none from a buff.
    ship.maxHullPoints = 0.0f;
    ship.maxShieldPoints = 0.0f;
    EXPECT_EQ(ship.GetMaxHullPoints(&galaxy), 0.0f);
    EXPECT_EQ(ship.GetMaxShieldPoints(&galaxy), 20.0f);
    // Asking without a galaxy is allowed and still counts the entity's own buffs.
    EXPECT_EQ(ship.GetMaxShieldPoints(nullptr), 20.0f);
}

TEST_F(DamageTest, TheOwnersResearchActsAsAModifierScalar) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* player = game.Create("PlayerA");
    ASSERT_NE(player, nullptr);
    player->GetIPlayerPtr()->SetIndex(0);
    game.GetPlayerSystem().BuildAllPlayers();
    // The galaxy and the owner index are both set, as the maxima look up the owner's research
    // through them.
    ship.SetGalaxy(&game.GetGalaxy());
    ship.playerOwnerIndex = 0;
    auto& research = player->GetIPlayerPtr()->GetResearch().GetModifiers(false).floatModifiers;
    struct Case {
        float sum;
        float hull;
    };
    // A positive sum multiplies by one plus the sum, so 1 doubles the hull. A negative one divides
    // by one minus the sum, so -1 halves it instead of removing it, and 0 changes nothing.
    for (const Case& c : {Case{-1.0f, 500.0f}, Case{1.0f, 2000.0f}, Case{0.0f, 1000.0f}}) {
        research[ResearchFloatModifierType::HullPointsMaxAdjustment] = c.sum;
        EXPECT_FLOAT_EQ(ship.GetMaxHullPoints(), c.hull) << c.sum;
    }
    research[ResearchFloatModifierType::ShieldMaxMitigationAdjustment] = 0.25f;
    EXPECT_FLOAT_EQ(ship.GetShieldMitigation(), 0.25f);
    // The ship outlives this test body as a fixture member, so it is taken out of the galaxy here.
    ship.SetGalaxy(nullptr);
}

// A damageable entity that may also answer as a starbase, a cargo ship (with a cargo) or a
// planet module of a given slot type.
struct KindDefinitions {
    // Kept in a base class that comes first in the list of bases, so the definition exists before
    // the planet module base is given its address.
    IPlanetModuleDefinition moduleDefinition;
};
class DamageKindEntity : public KindDefinitions, public CombatTestEntity, public IStarBase, public ICargoShip, public IPlanetModule {
public:
    DamageKindEntity(int id, CombatKind kind) : CombatTestEntity(id, kind), IStarBase(this), IPlanetModule(&moduleDefinition, this) {}
    // This getter and the two after it answer null until their flag is set, so one class can play
    // each kind and the damage code sees just the kind asked for.
    IStarBase* GetIStarBasePtr() override { return starBase ? static_cast<IStarBase*>(this) : nullptr; }
    ICargoShip* GetICargoShipPtr() override { return cargoShip ? static_cast<ICargoShip*>(this) : nullptr; }
    IPlanetModule* GetIPlanetModulePtr() override { return planetModule ? static_cast<IPlanetModule*>(this) : nullptr; }
    using Entity::GetICargoShipPtr;
    using Entity::GetIPlanetModulePtr;
    using Entity::GetIStarBasePtr;
    // All flags start off, which leaves an ordinary combat entity; the test sets them after
    // construction.
    bool starBase = false, cargoShip = false, planetModule = false;
};

// The owner's research raises armour and the maxima by kind: the per-armour-point hull bonus is
// capped and never given to fighters or squads; starbases, tactical structures and cargo ships
// add their own research terms.
TEST_F(DamageTest, ResearchRaisesArmourAndMaximaByTheKindOfTheEntity) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* player = game.Create("PlayerA");
    ASSERT_NE(player, nullptr);
    player->GetIPlayerPtr()->SetIndex(0);
    game.GetPlayerSystem().BuildAllPlayers();
    using T = ResearchFloatModifierType;
    auto& research = player->GetIPlayerPtr()->GetResearch().GetModifiers(false).floatModifiers;
    // These amounts are chosen so that each kind ends with a different result. Only the first
    // applies to every kind; the starbase, tactical and cargo terms must stay without effect on
    // the others.
    research[T::ArmorBaseAdjustment] = 2.0f;
    research[T::HullPointsMaxBonusPerArmorPoint] = 5.0f;
    research[T::HullPointsMaxBonusPerArmorPointMax] = 70.0f;
    research[T::StarBaseHullPointsMaxAdjustment] = 1.0f;
    research[T::StarBaseShieldPointsMaxAdjustment] = -1.0f;
    research[T::StarBaseArmorAdjustment] = 4.0f;
    research[T::TacticalStructureHullPointsMaxAdjustment] = 0.5f;
    research[T::TacticalStructureArmorAdjustment] = 8.0f;
    research[T::CargoShipHullPointsMaxAdjustment] = -1.0f;
    research[T::CargoShipArmorBaseAdjustment] = 1.0f;
    enum Extra { None, StarBase, Tactical, Civilian, CargoShip };
    struct Case {
        const char* what;
        CombatKind kind;
        Extra extra;
        float armor, hull, shields;
    };
    // A default kind is a capital ship, so that flag is cleared before another kind is set.
    CombatKind fighter;
    fighter.capitalShip = false;
    fighter.fighter = true;
    CombatKind squad;
    squad.capitalShip = false;
    squad.squad = true;
    // The armour bonus is added after the hull has been scaled. For the starbase 1000 x 2 + 70
    // gives 2070, where scaling the bonus too would give 2140. For the cargo ship 1000 / 2 + 65
    // gives 565.
    const Case cases[] = {
        // armour 10 + 2; bonus min(5 x 12, 70) = 60
        {"capital ship", {}, None, 12.0f, 1060.0f, 500.0f},
        {"fighter", fighter, None, 12.0f, 1000.0f, 500.0f},
        {"squad", squad, None, 12.0f, 1000.0f, 500.0f},
        // armour 16: bonus capped at 70; hull x 2, shields x 1/2
        {"starbase", {}, StarBase, 16.0f, 2070.0f, 250.0f},
        // armour 20: bonus capped at 70; hull x 1.5
        {"tactical structure", {}, Tactical, 20.0f, 1570.0f, 500.0f},
        {"civilian structure", {}, Civilian, 12.0f, 1060.0f, 500.0f},
        // armour 13: bonus 65; hull x 1/2
        {"cargo ship", {}, CargoShip, 13.0f, 565.0f, 500.0f},
    };
    for (const Case& c : cases) {
        DamageKindEntity entity(10, c.kind);
        Fill(entity);
        entity.baseArmor = 10.0f;
        entity.SetGalaxy(&game.GetGalaxy());
        entity.playerOwnerIndex = 0;
        entity.starBase = c.extra == StarBase;
        // Tactical and civilian structures are both planet modules. The slot type set next is what
        // separates them, and the civilian row proves that being a module is not enough for the
        // tactical terms.
        entity.planetModule = c.extra == Tactical || c.extra == Civilian;
        entity.moduleDefinition.planetUpgradeSlotType =
            c.extra == Tactical ? PlanetUpgradeModuleSlotType::Tactical : PlanetUpgradeModuleSlotType::Civilian;
        entity.cargoShip = c.extra == CargoShip;
        entity.cargoType = 0;
        Galaxy& galaxy = game.GetGalaxy();
        EXPECT_FLOAT_EQ(entity.GetArmor(&galaxy), c.armor) << c.what;
        EXPECT_FLOAT_EQ(entity.GetMaxHullPoints(&galaxy), c.hull) << c.what;
        EXPECT_FLOAT_EQ(entity.GetMaxShieldPoints(&galaxy), c.shields) << c.what;
        // The entity lives for one pass only, so it leaves the galaxy before it is destroyed.
        entity.SetGalaxy(nullptr);
    }
}

// The bonus needs the dealer's own research, a planet as its parent and a bombing within the last
// 10 seconds. With all three the research value of 1 doubles a hit of 100 to 200.
TEST_F(DamageTest, ADealerInTheWellOfARecentlyBombedPlanetDealsItsBombedWellResearchMore) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* player = game.Create("PlayerA");
    ASSERT_NE(player, nullptr);
    player->GetIPlayerPtr()->SetIndex(0);
    player->GetIPlayerPtr()->GetAlliance().SetPlayerCount(1);
    game.GetPlayerSystem().BuildAllPlayers();
    PlanetRuleConstants constants;
    constants.considerBeingBombedTimeForPopulationGrowth = 10.0f;
    // Installs a pointer to a local object, which is withdrawn at the end of the test.
    SetPlanetRuleConstants(&constants);
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    MotionTestEntity well(50, wellParts);
    dealer.SetGalaxy(&game.GetGalaxy());
    dealer.playerOwnerIndex = 0;
    dealer.SetParent(&well);
    player->GetIPlayerPtr()->GetResearch().GetModifiers(false).floatModifiers
        [ResearchFloatModifierType::WeaponDamageAdjustmentWhenInGravityWellBeingBombed] = 1.0f;
    IPlanet& planet = *well.GetIPlanetPtr();
    struct Case {
        bool bombed;
        float secondsSince;
        float dealt;
    };
    // After 5 seconds the planet still counts as bombed. At exactly 10 seconds the window has
    // closed and the damage is back to 100.
    for (const Case& c : {Case{false, 0.0f, 100.0f}, Case{true, 5.0f, 200.0f}, Case{true, 10.0f, 100.0f}}) {
        planet.hasBeenBombed = c.bombed;
        // The clock is first set back so that the timer starts in the past, then moved to 100
        // seconds; the timer has then run for exactly the wanted time.
        SetSeconds(100.0f - c.secondsSince);
        planet.hasBeenBombedTimer.Start();
        SetSeconds(100.0f);
        // A new target for each row starts with nothing pending. No update runs, so the pending
        // total is the hit as the dealer's bonus has scaled it.
        CombatTestEntity target(3);
        Fill(target);
        target.TakeDamage(nullptr, nullptr, &dealer, Hit(100.0f), 0.0f, 0.0f, true, false, true);
        EXPECT_FLOAT_EQ(target.GetTotalPendingDamage(), c.dealt) << c.bombed << " " << c.secondsSince;
    }
    // The dealer belongs to the fixture and outlives the local well, so the link to its parent
    // must be cut first.
    dealer.SetParent(nullptr);
    dealer.SetGalaxy(nullptr);
    SetPlanetRuleConstants(nullptr);
}

TEST_F(DamageTest, EachAlliedPlayerInTheDealersWellAddsItsResearchShare) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* player = game.Create("PlayerA");
    ASSERT_NE(player, nullptr);
    player->GetIPlayerPtr()->SetIndex(0);
    player->GetIPlayerPtr()->GetAlliance().SetPlayerCount(1);
    game.GetPlayerSystem().BuildAllPlayers();
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    MotionTestEntity well(51, wellParts);
    well.SetGalaxy(&game.GetGalaxy());
    // One record for player 0 must exist before the list of allied players inside it is taken
    // below.
    well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Resize(1);
    dealer.SetGalaxy(&game.GetGalaxy());
    dealer.playerOwnerIndex = 0;
    dealer.SetParent(&well);
    // A reference into the player's research, so that each row can change the share in place.
    float& w = player->GetIPlayerPtr()->GetResearch().GetModifiers(false).floatModifiers
        [ResearchFloatModifierType::WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell];
    auto& allies = well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(0)->lastDetectedFleetInfoOfAlliedEntities.playerIndexes;
    struct Case {
        float share;
        int alliedPlayers;
        float dealt;
    };
    // d × (w × n + 1); no share (or a negative one) leaves the damage as it is.
    for (const Case& c : {Case{0.0f, 2, 100.0f}, Case{0.25f, 0, 100.0f}, Case{0.25f, 2, 150.0f}, Case{0.5f, 3, 250.0f},
                          Case{-0.5f, 3, 100.0f}}) {
        w = c.share;
        allies.Clear();
        // The indexes start at 1, so the dealer's own player 0 is not counted among the allies.
        for (int i = 0; i < c.alliedPlayers; ++i) allies.Add(i + 1);
        CombatTestEntity target(3);
        Fill(target);
        target.TakeDamage(nullptr, nullptr, &dealer, Hit(100.0f), 0.0f, 0.0f, true, false, true);
        EXPECT_FLOAT_EQ(target.GetTotalPendingDamage(), c.dealt) << c.share << " " << c.alliedPlayers;
    }
    allies.Clear();
    dealer.SetParent(nullptr);
    dealer.SetGalaxy(nullptr);
    well.SetGalaxy(nullptr);
}

TEST_F(DamageTest, TheDebugLinesShowThePointsAndTheMitigation) {
    ship.hullPoints = 812.5f;
    ship.shieldPoints = 12.25f;
    ship.shieldBonus = 0.125f;
    ship.totalPendingDamage = 42.0f;
    // The second line sets the 250 points held at the highest mitigation against the maximum of
    // 500, which gives its 50 percent.
    ship.highestShieldMitigation = 0.5f;
    ship.shieldPointsAtHighestMitigation = 250.0f;
    DebugTextRender::StringInfoVector lines;
    // The qualified call takes the damage part's own lines, whatever the entity class adds.
    ship.IDamage::AddDebugText(lines);
    EXPECT_EQ(LineTexts(lines), (std::vector<std::u16string>{u"HP:812.50 ShP:12.25 ShBonus:0.1250 PendingDmg:42.0",
                                                             u"MaxShBonus:0.50 ShP@Max:250.00(50%%)"}));
}

// Goes through three states in turn: immune, dead and in hyperspace. In each of them a direct hit
// changes neither hull nor shields, and the 100 points queued before stay in the total.
TEST_F(DamageTest, LostDamageKeepsItsPendingShare) {
    // An immune target, a dead one and one in hyperspace lose the damage; the pending total
    // keeps it until a pass empties the queue.
    for (int kind = 0; kind < 3; ++kind) {
        CombatTestEntity target(3);
        Fill(target);
        if (kind == 0) target.boolModifiers[BuffEntityBoolModifierType::CannotBeDamaged] = true;
        if (kind == 2) target.m_state = HyperspaceState::Hyperspace;
        target.TakeDamage(nullptr, nullptr, nullptr, Hit(100.0f), 0.0f, 0.0f, true, false, true);
        // Set only after the damage has been queued, so this case covers an entity that dies with
        // damage still pending.
        if (kind == 1) target.IsDead = true;
        target.ApplyDamage(nullptr, false, true, Hit(100.0f), 100.0f);
        EXPECT_EQ(target.hullPoints, 1000.0f) << kind;
        EXPECT_EQ(target.shieldPoints, 500.0f) << kind;
        EXPECT_FLOAT_EQ(target.GetTotalPendingDamage(), 100.0f) << kind;
    }
}

TEST_F(DamageTest, DroppedDamageStaysPendingUntilTheQueueIsEmpty) {
    // The toggle is shared by all entities, so it is on for this one call and off again at once.
    GetDamageDisabledToggle().value = true;
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(100.0f), 0.0f, 0.0f, true, false, true);
    GetDamageDisabledToggle().value = false;
    EXPECT_TRUE(ship.GetDamageAppliers().empty());
    // The amount joins the pending total even though no applier was queued for it.
    EXPECT_FLOAT_EQ(ship.GetTotalPendingDamage(), 100.0f);

    dealer.boolModifiers[BuffEntityBoolModifierType::WeaponsDealNoDamage] = true;
    ship.TakeDamage(nullptr, nullptr, &dealer, Hit(50.0f), 0.0f, 0.0f, true, false, true);
    EXPECT_TRUE(ship.GetDamageAppliers().empty());
    DamageInfo ability = Hit(50.0f);
    // Damage of the ability class is not stopped by the dealer's modifier, so this is the one hit
    // of the three that enters the queue. The total is now 100 + 50 + 50 = 200.
    ability.m_enums.m_WeaponClassType = WeaponClassType::CAPITALABILITY;
    ship.TakeDamage(nullptr, nullptr, &dealer, ability, 0.0f, 0.0f, true, false, true);
    EXPECT_EQ(ship.GetDamageAppliers().size(), 1u);
    EXPECT_FLOAT_EQ(ship.GetTotalPendingDamage(), 200.0f);

    SetSeconds(1.0f);
    // Delivering the one queued hit empties the queue and clears the whole total, including the
    // 150 points that were never queued. The shields lose just 50.
    ship.FastUpdate();
    EXPECT_EQ(ship.GetTotalPendingDamage(), 0.0f);
    EXPECT_FLOAT_EQ(ship.shieldPoints, 450.0f);
}

TEST_F(DamageTest, DoomedWhenThreeQuartersOfTheQueuedDamageReachTheHitPoints) {
    // The ship has 1500 effective points. Three quarters of 1999 are 1499.25, just too little; one
    // more point makes 2000, whose three quarters are exactly 1500, and equality counts as doomed.
    // The delay of 5 seconds keeps the damage pending.
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(1999.0f), 5.0f, 0.0f, true, false, true);
    EXPECT_FALSE(IDamage::IsDoomed(&ship));
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(1.0f), 5.0f, 0.0f, true, false, true);
    EXPECT_TRUE(IDamage::IsDoomed(&ship));
    // A null entity is accepted and is not doomed.
    EXPECT_FALSE(IDamage::IsDoomed(nullptr));
}

// With nothing queued the answer is whether the effective hit points are at most zero; the
// short way that skips the armour for a ship with hull and shields must give it too.
TEST_F(DamageTest, WithNothingQueuedDoomedIsWhetherTheEffectiveHitPointsAreGone) {
    struct Case {
        float hull;
        float shields;
        float armor;
        float mitigation;
    };
    const float huge = std::numeric_limits<float>::max();
    // The rows mix plain ships with extremes of armour and mitigation. In the one with 1000 hull
    // and -2000 shields the sum is negative, so looking at the hull alone would give the wrong
    // answer.
    const Case cases[] = {
        {1000.0f, 500.0f, 0.0f, 0.0f},  {1000.0f, 0.0f, 10.0f, 0.5f},   {1.0f, 0.0f, -1000.0f, 0.0f},
        {1.0f, 0.0f, huge, -huge},      {0.0f, 0.0f, 0.0f, 0.0f},       {0.5f, 0.0f, 0.0f, 0.0f},
        {-5.0f, 0.0f, 0.0f, 0.0f},      {1000.0f, -2000.0f, 0.0f, 0.0f}, {1000.0f, 0.0f, 0.0f, 1.0f},
        {1000.0f, 0.0f, 0.0f, -1e30f},
    };
    for (const Case& c : cases) {
        ship.hullPoints = c.hull;
        ship.shieldPoints = c.shields;
        ship.baseArmor = c.armor;
        ship.floatModifiers[BuffEntityModifierType::ShieldMitigation][0] = c.mitigation;
        EXPECT_EQ(IDamage::IsDoomed(&ship), 0.0f >= ship.GetEffectiveHitPoints())
            << c.hull << " " << c.shields << " " << c.armor << " " << c.mitigation;
    }
}

// With damage pending the answer is whether three quarters of it reach the effective hit
// points; the short way that skips the armour below a floor of them must give it too, at the
// edges of the floor and of the points, with a search's memo open or not.
TEST_F(DamageTest, WithDamagePendingDoomedIsWhetherItReachesTheEffectiveHitPoints) {
    struct Case {
        float hull;
        float shields;
        float armor;
        float mitigation;
    };
    const float huge = std::numeric_limits<float>::max();
    const Case cases[] = {
        {1000.0f, 500.0f, 0.0f, 0.0f},   {1000.0f, 0.0f, 10.0f, 0.5f},  {1000.0f, 0.0f, -1000.0f, 0.0f},
        {1.0f, 0.0f, -200.0f, -0.5f},    {1000.0f, 500.0f, huge, 0.0f}, {1000.0f, 500.0f, 1e30f, 0.0f},
        {1000.0f, 0.0f, 0.0f, 0.999f},   {1.0f, 1e30f, 5.0f, -1e30f},   {0.5f, 0.0f, 0.0f, 0.0f},
        {1000.0f, -10.0f, -5.0f, 0.0f},  {1000.0f, 500.0f, 0.0f, 1.0f},  {3.0f, 7.0f, -1.0f, -3.0f},
    };
    // Returns the value with its nearest float neighbours below and above, so each edge is tried
    // just under, at and just over.
    const auto near = [huge](float v) { return std::array<float, 3>{std::nextafter(v, 0.0f), v, std::nextafter(v, huge)}; };
    for (const Case& c : cases) {
        ship.hullPoints = c.hull;
        ship.shieldPoints = c.shields;
        ship.baseArmor = c.armor;
        ship.floatModifiers[BuffEntityModifierType::ShieldMitigation][0] = c.mitigation;
        const float points = ship.GetEffectiveHitPoints();
        // Negative armour lowers the reduction towards -1 but not below it, so hull damage at most
        // doubles and the hull is worth at least half its points. Half the hull plus the shields,
        // over one minus the mitigation, is therefore a bound that needs no armour.
        const float floor = (c.hull * 0.5f + c.shields) / (1.0f - c.mitigation);
        for (float doom : {points, floor, 1.0f}) {
            // A mitigation of 1 makes the points and the floor infinite, and no finite pending
            // amount lies near them.
            if (!std::isfinite(doom)) continue;
            // Dividing by 0.75 gives the pending amount whose three quarters fall on the edge.
            for (float pending : near(doom / 0.75f)) {
                // Written straight into the total, as queueing a hit could not place it on an
                // exact float.
                ship.totalPendingDamage = pending;
                const bool expected = 0.75f * pending >= points;
                EXPECT_EQ(IDamage::IsDoomed(&ship), expected) << c.hull << " " << c.shields << " " << c.armor << " "
                                                               << c.mitigation << " pending " << pending;
                // The memo is open for as long as this object lives, so it closes at the end of
                // each pass and the next direct question is asked without it.
                const TargetSearchMemo memo;
                EXPECT_EQ(IDamage::IsDoomed(&ship), expected) << "in a search, pending " << pending;
            }
        }
    }
}

// Two players of different research and ships of both owners, asked in turns: with a search's
// memo open the doomed answer is the direct one, and a change between two searches (research
// completed, a buff added) is seen by the next search.
TEST_F(DamageTest, ASearchsMemoGivesTheDirectDoomedAnswerForEachOwner) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* players[2] = {game.Create("PlayerA"), game.Create("PlayerA")};
    ASSERT_NE(players[0], nullptr);
    ASSERT_NE(players[1], nullptr);
    players[0]->GetIPlayerPtr()->SetIndex(0);
    players[1]->GetIPlayerPtr()->SetIndex(1);
    game.GetPlayerSystem().BuildAllPlayers();
    // Returns a reference, so the research can be changed between searches by assignment.
    const auto research = [&](int player, int type) -> float& {
        return players[player]->GetIPlayerPtr()->GetResearch().GetModifiers(false).floatModifiers[type];
    };
    // Player 0: armour 10 (a third of hull damage taken off) and 0.2 mitigation, so a full ship
    // has (1000 / (2/3) + 500) / 0.8 = 2500 effective points; player 1 none: 1500.
    research(0, ResearchFloatModifierType::ArmorBaseAdjustment) = 10.0f;
    research(0, ResearchFloatModifierType::ShieldMaxMitigationAdjustment) = 0.2f;
    struct Case {
        int owner;
        float pending;
    };
    // Three quarters of the pending damage against the owner's effective points.
    const Case cases[] = {{0, 2400.0f}, {1, 2400.0f}, {0, 3400.0f}, {1, 1000.0f}};
    CombatTestEntity ships[4] = {CombatTestEntity{11}, CombatTestEntity{12}, CombatTestEntity{13}, CombatTestEntity{14}};
    for (int i = 0; i < 4; ++i) {
        Fill(ships[i]);
        ships[i].SetGalaxy(&game.GetGalaxy());
        ships[i].playerOwnerIndex = cases[i].owner;
        ships[i].totalPendingDamage = cases[i].pending;
    }
    // The rule written out from the ship's effective points, as a check that does not go through
    // IsDoomed.
    const auto direct = [&](const CombatTestEntity& s) { return 0.75f * s.totalPendingDamage >= s.GetEffectiveHitPoints(); };
    const auto search = [&](std::array<bool, 4> expected, const char* when) {
        // The answers are first collected with no memo open and then compared with those given
        // inside one.
        std::array<bool, 4> outside{};
        for (int i = 0; i < 4; ++i) {
            outside[static_cast<size_t>(i)] = IDamage::IsDoomed(&ships[i]);
            EXPECT_EQ(outside[static_cast<size_t>(i)], direct(ships[i])) << when << " ship " << i;
            EXPECT_EQ(outside[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]) << when << " ship " << i;
        }
        const TargetSearchMemo memo;
        // Each ship twice, the owners taking turns, so the second owner's terms are asked
        // after the first's are kept.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(IDamage::IsDoomed(&ships[i]), outside[static_cast<size_t>(i)]) << when << " ship " << i;
            }
        }
    };
    search({false, true, true, false}, "at first");
    // Player 1 completes the armour research: its ships have 2000 effective points.
    research(1, ResearchFloatModifierType::ArmorBaseAdjustment) = 10.0f;
    // Player 1's hull is now worth 1500 and its shields 500. The 1800 of the second ship no longer
    // reach 2000, so its answer turns, while player 0's ships keep theirs.
    search({false, false, true, false}, "after research");
    // A buff takes 0.4 mitigation off the first ship: 2000 / 1.2 points.
    ships[0].floatModifiers[BuffEntityModifierType::ShieldMitigation][0] = -0.4f;
    // The mitigation becomes 0.2 - 0.4 = -0.2 and the points 2000 / 1.2, about 1667. The first
    // ship's 1800 now exceed them.
    search({true, false, true, false}, "after a buff");
    for (CombatTestEntity& s : ships) s.SetGalaxy(nullptr);
}

// TakeDamage judges the flags by the shields at that moment. No update runs between the hits, so
// the first one has not yet lowered the shields.
TEST_F(DamageTest, TheImpactFlagsFollowTheShieldsLeft) {
    bool hull = false, shields = false;
    ship.TakeDamage(&hull, &shields, nullptr, Hit(100.0f), 0.0f, 0.0f, true, false, true);
    EXPECT_FALSE(hull);
    EXPECT_TRUE(shields);
    ship.shieldPoints = 25.0f;  // 5 %: no longer shown as a shield hit
    ship.TakeDamage(&hull, &shields, nullptr, Hit(100.0f), 0.0f, 0.0f, true, false, true);
    EXPECT_TRUE(hull);
    EXPECT_FALSE(shields);
    // Asking for the flags directly gives the same answer for the weak shields as the hit did.
    ship.GetImpactFlags(&hull, &shields, false, true);
    EXPECT_FALSE(shields);
}

TEST_F(DamageTest, DeathListsTheEntityOnceAndPreventDeathKeepsItAlive) {
    // The dead are listed in the galaxy's damage system, so the ship has to belong to a galaxy.
    ship.SetGalaxy(&game.GetGalaxy());
    ship.boolModifiers[BuffEntityBoolModifierType::PreventDeath] = true;
    ship.shieldPoints = 0.0f;
    ship.ApplyDamage(&dealer, false, true, Hit(2000.0f), 2000.0f);
    EXPECT_FALSE(ship.IsDead);
    // Preventing death does not keep the hull above zero, so the entity can live on with no hull
    // points left.
    EXPECT_LE(ship.hullPoints, 0.0f);

    ship.boolModifiers[BuffEntityBoolModifierType::PreventDeath] = false;
    // Death is decided when damage is applied; clearing the modifier did not kill the ship, and
    // this small hit does.
    ship.ApplyDamage(&dealer, false, true, Hit(10.0f), 10.0f);
    EXPECT_TRUE(ship.IsDead);
    EXPECT_TRUE(ship.GalaxyDetachFromDeadEntity);
    EXPECT_EQ(ship.deaths, std::vector<Entity*>{&dealer});
    // A second kill changes nothing: no further death is recorded, and the false passed here does
    // not switch off the death effects.
    ship.Kill(nullptr, false);
    EXPECT_EQ(ship.deaths.size(), 1u);
    EXPECT_TRUE(ship.shouldPlayDeathEffects);
    ASSERT_EQ(game.GetGalaxy().GetDamageSystem().GetDeadEntities().Size(), 1);
    EXPECT_EQ(*game.GetGalaxy().GetDamageSystem().GetDeadEntities().begin(), &ship);
    // The list holds a pointer to the ship, so the entry is removed before the ship leaves the
    // galaxy.
    game.GetGalaxy().GetDamageSystem().RemoveDeadEntity(&ship);
    ship.SetGalaxy(nullptr);
}

TEST_F(DamageTest, ATemporaryEntityDiesWhenItsLifetimeRunsOut) {
    ship.SetExpiryTime(3.0f);
    SetSeconds(2.0f);
    ship.FastUpdate();
    EXPECT_FALSE(ship.IsDead);
    // The lifetime ends at exactly 3 seconds, without the clock having to pass it.
    SetSeconds(3.0f);
    ship.FastUpdate();
    EXPECT_TRUE(ship.IsDead);
    // Nobody dealt the death, so the recorded killer is null.
    EXPECT_EQ(ship.deaths, std::vector<Entity*>{nullptr});
}

TEST_F(DamageTest, RegenerationRestoresUpToTheMaximaWhileAllowed) {
    ship.hullPoints = 900.0f;
    ship.shieldPoints = 490.0f;
    ship.baseHullPointRestoreRate = 20.0f;
    ship.baseShieldPointRestoreRate = 20.0f;
    ship.floatModifiers[BuffEntityModifierType::HullPointRestoration][0] = 1.0f;  // restoration doubled
    SetSeconds(1.0f);
    // In one second the hull regains 20 x 2 = 40 points. The shields would reach 510 and are held
    // at their maximum of 500.
    ship.SlowUpdate();
    EXPECT_FLOAT_EQ(ship.hullPoints, 940.0f);
    EXPECT_FLOAT_EQ(ship.shieldPoints, 500.0f);
    ship.canRegenerate = false;
    SetSeconds(2.0f);
    // Nothing is restored, but the update still moves the time of the last step to 2 seconds. The
    // next step therefore does not make up for the blocked second and adds 40 x 0.5 = 20.
    ship.SlowUpdate();
    EXPECT_FLOAT_EQ(ship.hullPoints, 940.0f);
    ship.canRegenerate = true;
    SetSeconds(2.5f);
    ship.SlowUpdate();
    EXPECT_FLOAT_EQ(ship.hullPoints, 960.0f);  // only the half second since the last step
    ReportRecorder reports;
    // A negative amount breaks the precondition and is reported by an assertion.
    ship.RestoreHullPoints(-1.0f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"hullPoints >= 0.0f"});
}

TEST_F(DamageTest, TheSavedRecordRoundTripsWithItsChecksum) {
    // The dealer is saved by identifier; a registered entity of the galaxy stands for it.
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* saved = game.Create("PlayerA");
    ASSERT_NE(saved, nullptr);
    ship.TakeDamage(nullptr, nullptr, &dealer, Hit(100.0f, kOvertime), 1.0f, 4.0f, true, false, false);
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(30.0f), 2.0f, 0.0f, true, false, true);
    // The fixture's dealer is not registered with the game, so it could not be found again by
    // identifier on loading. The first applier is given the registered entity instead.
    ship.damageAppliers[0].dealer = saved;
    // These fields are given values other than those of a new part, so one left out of the record
    // would change the checksum.
    ship.shieldBonus = 0.125f;
    ship.SetExpiryTime(60.0f);
    ship.IsDead = true;
    ship.shouldPlayDeathEffects = false;
    const uint32_t sum = ship.IDamage::GetCheckSum();

    CombatTestEntity second(1), third(1);
    // The qualified calls write and read the damage part alone, without the rest of the entity.
    const auto write = [](const CombatTestEntity& e) { return [&e](Archive& a) { e.IDamage::WriteContents(a); }; };
    const auto read = [](CombatTestEntity& e) { return [&e](Archive& a) { e.IDamage::ReadContents(a); }; };
    // Two generations are read, so a value that is only lost on the second pass is found as well.
    EXPECT_TRUE(game.RecordRoundTrips(write(ship), read(second), write(second), read(third), write(third)));
    const std::string text = game.RecordText(write(ship));
    EXPECT_NE(text.find("CurrentHullPoints"), std::string::npos);
    // The order of the fields is part of the record: the hull points come before the death effects
    // flag.
    EXPECT_LT(text.find("CurrentHullPoints"), text.find("shouldPlayDeathEffects"));
    EXPECT_NE(text.find("DamageDealer"), std::string::npos);

    CombatTestEntity copy(1);
    // The same record is also taken through the binary form, which the text checks above do not
    // cover.
    game.ReadRecord(game.RecordText(write(ship), ArchiveType::Binary), read(copy));
    ASSERT_EQ(copy.GetDamageAppliers().size(), 2u);
    EXPECT_EQ(copy.GetDamageAppliers()[0].dealer, saved);
    EXPECT_EQ(copy.IDamage::GetCheckSum(), sum);
}

// Saves in the middle of a delivery, then ticks the original and the copy side by side and
// compares their checksums after every step.
TEST_F(DamageTest, SavingLoadingAndTickingOnGivesTheChecksumsOfTickingOn) {
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(100.0f, kOvertime), 0.5f, 3.0f, true, false, true);
    ship.TakeDamage(nullptr, nullptr, nullptr, Hit(40.0f), 1.5f, 0.0f, true, false, true);
    // At 1 second the overtime hit, delayed by 0.5, has already delivered half a second of its 3,
    // while the other hit is still waiting.
    SetSeconds(1.0f);
    ship.FastUpdate();
    CombatTestEntity copy(1);
    game.ReadRecord(game.RecordText([&](Archive& a) { ship.IDamage::WriteContents(a); }, ArchiveType::Binary),
                    [&](Archive& a) { copy.IDamage::ReadContents(a); });
    // Supplies the maxima to the copy. It also resets the points and update times, so the
    // original's values have to be copied over after it and not before.
    Fill(copy);
    copy.hullPoints = ship.hullPoints;
    copy.shieldPoints = ship.shieldPoints;
    copy.lastFastUpdateTime = ship.lastFastUpdateTime;
    copy.lastSlowUpdateTime = ship.lastSlowUpdateTime;
    // The steps are uneven and take in 1.5, the exact delay of the second hit. Both hits are spent
    // by 4 seconds, so the last step runs on an empty queue.
    for (float t : {1.5f, 2.0f, 3.0f, 4.0f, 6.0f}) {
        SetSeconds(t);
        ship.FastUpdate();
        ship.SlowUpdate();
        copy.FastUpdate();
        copy.SlowUpdate();
        EXPECT_EQ(copy.IDamage::GetCheckSum(), ship.IDamage::GetCheckSum()) << t;
    }
    EXPECT_TRUE(ship.GetDamageAppliers().empty());
}

TEST_F(DamageTest, TheChecksumSumsTheStateTerms) {
    CombatTestEntity fresh(1);
    // A default timer and zeroed update times give the sum below fixed inputs.
    fresh.ExpiryTimer = Timer<1>();
    fresh.lastFastUpdateTime = fresh.lastSlowUpdateTime = 0.0f;
    // Floats of 0 and -1 give their Fletcher sums; shouldPlayDeathEffects adds 1.
    const uint32_t zero = CheckSum::Fletcher32(0.0f);
    const uint32_t minusOne = CheckSum::Fletcher32(-1.0f);
    // The terms are added as unsigned numbers, so their order does not matter, and a field added
    // to or dropped from the checksum changes the total.
    EXPECT_EQ(fresh.IDamage::GetCheckSum(), 2 * zero + zero + zero + minusOne + minusOne + zero + zero + zero + 1u);
    IDamage::DamageApplier record;
    record.dealer = &dealer;
    EXPECT_EQ(record.GetCheckSum(), 2u + 3 * zero + minusOne + 1u - 5u);
}

TEST_F(DamageTest, ADealerWithoutBuffsIsDroppedFromItsRecordWithAReport) {
    CombatTestEntity plain(7);
    // An entity without buffs does not qualify as a dealer of damage.
    plain.hasBuffs = false;
    IDamage::DamageApplier record;
    record.dealer = &plain;
    record.damageDealt = 10.0f;
    record.damageInfo = Hit(10.0f);
    record.timeOfDamageStart = 0.0f;
    // The record goes straight into the queue, past the checks of TakeDamage, and the pending
    // total is set by hand to match it.
    ship.damageAppliers.push_back(record);
    ship.totalPendingDamage = 10.0f;
    SetSeconds(1.0f);
    ReportRecorder reports;
    ship.FastUpdate();
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"CanEntityBeDamageDealer(pDamageDealer)"});
    // Only the dealer is dropped. The damage itself still lands, taking the shields from 500 to
    // 490.
    EXPECT_FLOAT_EQ(ship.shieldPoints, 490.0f);
}

TEST_F(DamageTest, TargetTypesFollowTheKindsAndTheMainAttackType) {
    // The fourth flag makes it a squad. A squad's target type depends on its main attack type: a
    // very heavy one makes it a bomber, and the default here an interceptor.
    CombatTestEntity squad(3, CombatKind{false, false, false, true, false});
    EXPECT_EQ(GetTargetType(&squad), TargetType::INTERCEPTOR);
    squad.weaponOwnerDefinition.mainAttackType = AttackType::ANTIVERYHEAVY;
    EXPECT_EQ(GetTargetType(&squad), TargetType::BOMBER);
    EXPECT_EQ(GetTargetType(&ship), TargetType::CAPITALSHIP);
    // With no kind set there is no matching target type, so the call reports an assertion and
    // returns Invalid.
    CombatTestEntity nothing(4, CombatKind{false, false, false, false, false});
    ReportRecorder reports;
    EXPECT_EQ(GetTargetType(&nothing), TargetType::Invalid);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
}

}  // namespace
}  // namespace Zorv::Testing
