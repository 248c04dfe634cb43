/*
 * Exercises an antimatter pool attached to a small test ship: capacity, restore rate, adding,
 * removing, the debug line and the entity-level capacity check. The ship hands one parts object to
 * both its buff container and its pool, so a test steers the pool by writing buff sums, the owner
 * index or the fake research and then reads the pool back. Research reaches the capacity through
 * the argument of GetMaxAntiMatter, but reaches the rate through the player systems hung on the
 * parts. Expected reports are collected while a ReportRecorder is alive and compared as a whole
 * list, so an extra report fails too.
 */
#include "game/entity/interfaces/abilities/antimatter_pool.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/research/research_enums.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Research = ResearchFloatModifierType;
using Testing::FakeOwnerEntityParts;
using Testing::FakePlayerResearch;
using Testing::FrigateParts;
using Testing::ReportRecorder;

class Pool : public IAntiMatterPool {
public:
    using IAntiMatterPool::IAntiMatterPool;
    float GetBaseMaxAntiMatter() const override { return baseMax; }
    float GetBaseAntiMatterRestoreRate() const override { return baseRate; }
    bool CanRestoreAntiMatter() const override { return true; }
    float baseMax = 100.0f;
    float baseRate = 2.0f;
};

// Members are built in declaration order, so parts exists before buffs and pool receive its
// address. The research is hooked up in the constructor body, after both have been built.
class Ship : public Entity {
public:
    Ship() : buffs(this, &parts), pool(this, &parts) { parts.galaxyPlayers = &galaxyPlayers; }
    IAntiMatterPool* GetIAntiMatterPoolPtr() override { return hasPool ? &pool : nullptr; }
    IBuffContainer* GetIBuffContainerPtr() override { return &buffs; }

    FakePlayerResearch galaxyPlayers;
    FakeOwnerEntityParts parts = FrigateParts();
    IBuffContainer buffs;
    Pool pool;
    // When false the entity answers null for its pool although the pool object still exists, which
    // separates "no pool" from "a pool with no capacity".
    bool hasPool = true;
};

// Overwrites the sum instead of adding to it, so a later call with 0 switches the modifier off
// again.
void SetBuff(Ship& ship, int type, float value) { ship.buffs.floatModifiers[type][0] = value; }

TEST(AntiMatterPoolTest, CapacityScaledByTheOwnersResearch) {
    Ship ship;
    ship.galaxyPlayers.players = {2};
    EXPECT_EQ(ship.pool.GetMaxAntiMatter(&ship.galaxyPlayers), 100.0f);  // unowned
    ship.parts.playerOwnerIndex = 2;
    ship.galaxyPlayers.floatModifiers[{2, Research::AntimatterCapacityAdjustment}] = 0.5f;
    EXPECT_EQ(ship.pool.GetMaxAntiMatter(&ship.galaxyPlayers), 150.0f);
    ship.galaxyPlayers.floatModifiers[{2, Research::AntimatterCapacityAdjustment}] = -0.5f;
    // A negative sum divides: 100 / (1 + 0.5) is about 66.67. EXPECT_EQ compares floats exactly,
    // so the expected value is spelled as a multiplication by the reciprocal; a direct division
    // might round differently.
    EXPECT_EQ(ship.pool.GetMaxAntiMatter(&ship.galaxyPlayers), 100.0f * (1.0f / 1.5f));
    // Buffs do not change the capacity, and the regeneration research belongs to the rate.
    SetBuff(ship, BuffEntityModifierType::AntimatterRestoreRate, 1.0f);
    ship.galaxyPlayers.floatModifiers[{2, Research::AntimatterRegenAdjustment}] = 1.0f;
    EXPECT_EQ(ship.pool.GetMaxAntiMatter(&ship.galaxyPlayers), 100.0f * (1.0f / 1.5f));
    // A player that is not in the given player system scales nothing.
    FakePlayerResearch otherGalaxy;
    EXPECT_EQ(ship.pool.GetMaxAntiMatter(&otherGalaxy), 100.0f);
}

TEST(AntiMatterPoolTest, MissingGalaxyIsReportedAndLeavesTheBaseMaximum) {
    Ship ship;
    ship.parts.playerOwnerIndex = 0;
    ReportRecorder reports;
    EXPECT_EQ(ship.pool.GetMaxAntiMatter(nullptr), 100.0f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"galaxy != nullptr"});
}

TEST(AntiMatterPoolTest, RestoreRateByBuffsAndResearch) {
    Ship ship;
    ship.galaxyPlayers.players = {1};
    ship.galaxyPlayers.floatModifiers[{1, Research::AntimatterRegenAdjustment}] = 1.0f;
    EXPECT_EQ(ship.pool.GetAntiMatterRestoreRate(), 2.0f);  // unowned: no research
    SetBuff(ship, BuffEntityModifierType::AntimatterRestoreRate, -1.0f);
    EXPECT_EQ(ship.pool.GetAntiMatterRestoreRate(), 1.0f);
    ship.parts.playerOwnerIndex = 1;
    // The buff halves the rate and the research doubles it: 2 * 1/(1+1) * (1+1) = 2.
    EXPECT_EQ(ship.pool.GetAntiMatterRestoreRate(), 2.0f);
    // Without a galaxy the game's player system is asked.
    FakePlayerResearch gamePlayers;
    gamePlayers.players = {1};
    gamePlayers.floatModifiers[{1, Research::AntimatterRegenAdjustment}] = 3.0f;
    ship.parts.galaxyPlayers = nullptr;
    // Neither player system is set at this point, so only the buff counts.
    EXPECT_EQ(ship.pool.GetAntiMatterRestoreRate(), 1.0f);
    ship.parts.gamePlayers = &gamePlayers;
    // Two separate factors, 2 * 0.5 * (1+3) = 4; adding the sums first, -1 + 3 = 2, would give 6.
    EXPECT_EQ(ship.pool.GetAntiMatterRestoreRate(), 4.0f);
}

TEST(AntiMatterPoolTest, AddingStopsAtTheMaximumAndIsScaledByBuffs) {
    Ship ship;
    ship.pool.SetAntiMatter(95.0f);
    ship.pool.AddAntiMatter(10.0f);
    EXPECT_EQ(ship.pool.GetAntiMatter(), 100.0f);

    ship.pool.SetAntiMatter(10.0f);
    SetBuff(ship, BuffEntityModifierType::AntimatterRestoration, 1.0f);
    ship.pool.AddAntiMatter(10.0f);
    // The buff sum of 1 doubles the addition: 10 + 10 * (1+1) = 30.
    EXPECT_EQ(ship.pool.GetAntiMatter(), 30.0f);
    // The restore-rate modifier does not scale an addition.
    SetBuff(ship, BuffEntityModifierType::AntimatterRestoration, 0.0f);
    SetBuff(ship, BuffEntityModifierType::AntimatterRestoreRate, 5.0f);
    ship.pool.AddAntiMatter(10.0f);
    // 30 + 10 = 40; had the rate modifier of 5 applied, the result would be 90.
    EXPECT_EQ(ship.pool.GetAntiMatter(), 40.0f);

    // A pool above a maximum that has fallen keeps its amount when nothing is added.
    ship.pool.SetAntiMatter(150.0f);
    ship.pool.AddAntiMatter(0.0f);
    EXPECT_EQ(ship.pool.GetAntiMatter(), 150.0f);
}

TEST(AntiMatterPoolTest, NegativeAmountIsReportedAndChangesNothing) {
    Ship ship;
    ship.pool.SetAntiMatter(50.0f);
    ReportRecorder reports;
    ship.pool.AddAntiMatter(-5.0f);
    EXPECT_EQ(ship.pool.GetAntiMatter(), 50.0f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"antiMatterAmount >= 0.0f"});
}

TEST(AntiMatterPoolTest, RemovingStopsAtZero) {
    Ship ship;
    ship.pool.SetAntiMatter(30.0f);
    SetBuff(ship, BuffEntityModifierType::AntimatterRestoration, 1.0f);  // not applied to removal
    ship.pool.RemoveAntiMatter(10.0f);
    EXPECT_EQ(ship.pool.GetAntiMatter(), 20.0f);
    ship.pool.RemoveAntiMatter(25.0f);
    EXPECT_EQ(ship.pool.GetAntiMatter(), 0.0f);
    ship.pool.SetAntiMatter(30.0f);
    ReportRecorder reports;
    ship.pool.RemoveAntiMatter(-10.0f);  // would otherwise raise the pool past any check
    EXPECT_EQ(ship.pool.GetAntiMatter(), 30.0f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"antiMatterAmount >= 0.0f"});
}

TEST(AntiMatterPoolTest, DebugLineShowsTheRateToTwoDecimals) {
    Ship ship;
    ship.pool.baseRate = 1.234f;
    DebugTextRender::StringInfoVector lines;
    ship.pool.AddDebugText(lines);
    ASSERT_EQ(lines.Size(), 1);
    EXPECT_EQ(std::u16string(lines[0].text.CStr()), u"AM Regen: 1.23");
}

TEST(AntiMatterPoolTest, EntityHasCapacityOnlyWithAPoolThatHoldsSome) {
    Ship ship;
    EXPECT_TRUE(EntityHasAntiMatterCapacity(&ship));
    ship.pool.baseMax = 0.0f;
    EXPECT_FALSE(ship.pool.HasAntiMatterCapacity());
    EXPECT_FALSE(EntityHasAntiMatterCapacity(&ship));
    // The capacity is restored first, so the missing pool alone explains the next false.
    ship.pool.baseMax = 100.0f;
    ship.hasPool = false;
    EXPECT_FALSE(EntityHasAntiMatterCapacity(&ship));
    EXPECT_FALSE(EntityHasAntiMatterCapacity(nullptr));
}

}  // namespace
}  // namespace Zorv
