/*
 * Checks how buff modifiers are gathered into per-type tables and how the queries read them back.
 * The float tests fill entries directly or through the add calls, then compare the sum and the
 * scalar made from it. The flag tests set boolModifiers by hand and ask the disable queries, which
 * also look at the owner parts the modifiers were given a pointer to. A flag alone is therefore
 * not enough: without a fitting part the answer is false. The last test asks one of these queries
 * through a buff container.
 */
#include "game/entity/interfaces/buff_container_modifiers.h"

#include <gtest/gtest.h>

#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Bool = BuffEntityBoolModifierType;
using Testing::FakeOwnerEntityParts;
using Testing::FakePlayerResearch;
using Testing::FrigateParts;
using Testing::ReportRecorder;

// The scalar is 1 + sum for a sum of 0 or more and 1 / (1 - sum) below 0, so it stays above 0
// however negative the sum gets.
TEST(BuffFloatModifierTest, SumOfTheFirstTwoValuesAndItsScalar) {
    BuffContainerModifiers modifiers;
    const int type = BuffEntityModifierType::AntimatterRestoreRate;
    EXPECT_EQ(modifiers.GetFloatModifierSum(type), 0.0f);
    EXPECT_EQ(modifiers.GetFloatModifierScalar(type), 1.0f);

    modifiers.floatModifiers[type][0] = 0.25f;
    modifiers.floatModifiers[type][1] = 0.25f;
    modifiers.floatModifiers[type][2] = 7.0f;  // not part of the sum
    EXPECT_EQ(modifiers.GetFloatModifierSum(type), 0.5f);
    EXPECT_EQ(modifiers.GetFloatModifierScalar(type), 1.5f);

    // 0.25 - 1.25 = -1, and 1 / (1 + 1) = 0.5. Using 1 + sum here too would give 0 and wipe out
    // whatever is multiplied by it.
    modifiers.floatModifiers[type][1] = -1.25f;
    EXPECT_EQ(modifiers.GetFloatModifierSum(type), -1.0f);
    EXPECT_EQ(modifiers.GetFloatModifierScalar(type), 0.5f);

    modifiers.floatModifiers[type][1] = -0.75f;
    EXPECT_EQ(modifiers.GetFloatModifierScalar(type), 1.0f / 1.5f);
}

// The modifier is worth +0.25 at level 0 and -0.25 at level 1. The sign of the value picked
// decides where it lands: positive ones add to the first value, negative ones to the second.
TEST(BuffFloatModifierTest, GatheringByLevelAndSign) {
    BuffContainerModifiers modifiers;
    const int type = BuffEntityModifierType::MaxHullPoints;
    BuffEntityModifier modifier;
    modifier.buffEntityModifierType = BuffEntityModifierType::MaxHullPoints;
    modifier.value.SetValue(0, 0.25f);
    modifier.value.SetValue(1, -0.25f);
    modifiers.AddEntityModifier(modifier, 0);
    EXPECT_EQ(modifiers.GetFloatModifierScalar(type), 1.25f);
    modifiers.AddEntityModifier(modifier, -1);  // contributes 0 to the first sum
    EXPECT_EQ(modifiers.floatModifiers[type][0], 0.25f);
    modifiers.AddEntityModifier(modifier, 1);
    EXPECT_EQ(modifiers.floatModifiers[type][0], 0.25f);
    EXPECT_EQ(modifiers.floatModifiers[type][1], -0.25f);
    EXPECT_EQ(modifiers.GetFloatModifierScalar(type), 1.0f);  // the two cancel

    // Clearing resets the flag and the two summed values but leaves the third, which is why that
    // one gets a value here.
    modifiers.floatModifiers[type][2] = 3.0f;
    modifiers.SetBoolModifier(Bool::PhaseOut);
    EXPECT_TRUE(modifiers.IsPhasedOut());
    modifiers.ClearGatheredModifiers();
    EXPECT_FALSE(modifiers.IsPhasedOut());
    EXPECT_EQ(modifiers.GetFloatModifierSum(type), 0.0f);
    EXPECT_EQ(modifiers.floatModifiers[type][2], 3.0f);

    // Kinds outside the tables are reported and dropped.
    ReportRecorder reports;
    // Four calls with bad kinds must give four reports. The clear above left the sums and flags
    // empty, so the loops below would show a value that slipped into a neighbouring entry.
    modifier.buffEntityModifierType = BuffEntityModifierType::Invalid;
    modifiers.AddEntityModifier(modifier, 0);
    modifiers.AddFloatModifier(BuffEntityModifierType::Count, 1.0f);
    modifiers.SetBoolModifier(-1);
    modifiers.SetBoolModifier(Bool::Count);
    EXPECT_EQ(reports.Asserts().size(), 4u);
    for (int t = 0; t < BuffEntityModifierType::Count; ++t) EXPECT_EQ(modifiers.GetFloatModifierSum(t), 0.0f);
    for (bool flag : modifiers.boolModifiers) EXPECT_FALSE(flag);
}

// Each type reads and writes its own entry, whatever mix of types the buffs add, and an
// entry's values are bounded like any fixed array.
TEST(BuffFloatModifierTest, EveryTypeKeepsItsOwnValues) {
    BuffContainerModifiers modifiers;
    const int count = BuffEntityModifierType::Count;
    for (int t = 0; t < count; ++t) {
        // The values depend on t, so reading another type's entry would show. For t = 2 the entry
        // holds 1.5, -0.5 and 102, the sum is 1 and the scalar 2. All are multiples of 0.25 and
        // exact in float, which allows plain equality.
        modifiers.AddFloatModifier(t, 0.5f * static_cast<float>(t + 1));
        modifiers.AddFloatModifier(t, -0.25f * static_cast<float>(t));
        modifiers.floatModifiers[t][2] = 100.0f + static_cast<float>(t);
    }
    for (int t = 0; t < count; ++t) {
        SCOPED_TRACE(t);
        const float positive = 0.5f * static_cast<float>(t + 1);
        const float negative = -0.25f * static_cast<float>(t);
        EXPECT_EQ(modifiers.floatModifiers[t][0], positive);
        EXPECT_EQ(modifiers.floatModifiers[t][1], negative);
        EXPECT_EQ(modifiers.GetFloatModifierSum(t), positive + negative);
        EXPECT_EQ(modifiers.GetFloatModifierScalar(t), GetModifierScalar(positive + negative));
    }
    // Every entry is cleared, each third value stays.
    modifiers.ClearGatheredModifiers();
    for (int t = 0; t < count; ++t) {
        EXPECT_EQ(modifiers.GetFloatModifierSum(t), 0.0f) << t;
        EXPECT_EQ(modifiers.floatModifiers[t][2], 100.0f + static_cast<float>(t)) << t;
    }
    // An entry's values outside the three are reported and read nothing.
    ReportRecorder reports;
    // Index 3 is one past the end. The 9 must not land in the table: the read at -1 still gives 0
    // and entry 0 still sums to 0.
    modifiers.floatModifiers[0][3] = 9.0f;
    EXPECT_EQ(modifiers.floatModifiers[0][-1], 0.0f);
    EXPECT_EQ(reports.Asserts().size(), 2u);
    EXPECT_EQ(modifiers.GetFloatModifierSum(0), 0.0f);
}

TEST(BuffFloatModifierTest, TypeOutsideTheTableIsReportedAndReadsNothing) {
    BuffContainerModifiers modifiers;
    const int last = BuffEntityModifierType::Count - 1;
    // The last entry gets a value so that clamping a bad type to it would show up as 2 instead of
    // 0.
    modifiers.floatModifiers[last][0] = 2.0f;
    EXPECT_EQ(modifiers.GetFloatModifierSum(last), 2.0f);
    for (int type : {-1, int(BuffEntityModifierType::Count), 1000}) {
        // A fresh recorder makes each bad type answer for its own report. The scalar is 1, the
        // neutral factor that follows from a sum of 0.
        ReportRecorder reports;
        EXPECT_EQ(modifiers.GetFloatModifierSum(type), 0.0f) << type;
        EXPECT_EQ(modifiers.GetFloatModifierScalar(type), 1.0f) << type;
        EXPECT_FALSE(reports.Asserts().empty()) << type;
    }
}

TEST(BuffPhaseOutTest, CancelFlagsWin) {
    BuffContainerModifiers modifiers;
    EXPECT_FALSE(modifiers.IsPhasedOut());
    modifiers.boolModifiers[Bool::PhaseOut] = true;
    EXPECT_TRUE(modifiers.IsPhasedOut());
    modifiers.boolModifiers[Bool::CancelPhaseOut] = true;
    EXPECT_FALSE(modifiers.IsPhasedOut());

    EXPECT_FALSE(modifiers.IsImmuneToDamage());
    modifiers.boolModifiers[Bool::CannotBeDamaged] = true;
    EXPECT_TRUE(modifiers.IsImmuneToDamage());
    modifiers.boolModifiers[Bool::CancelCannotBeDamaged] = true;
    EXPECT_FALSE(modifiers.IsImmuneToDamage());
}

// The plain disable flag yields to the immunity, while the ultimate flag and the phase-out do not.
TEST(BuffWeaponsDisabledTest, ImmunityUltimateAndPhaseOut) {
    const FakeOwnerEntityParts frigate = FrigateParts();
    BuffContainerModifiers modifiers(&frigate);
    EXPECT_FALSE(modifiers.AreWeaponsDisabled());
    modifiers.boolModifiers[Bool::DisableWeapons] = true;
    EXPECT_TRUE(modifiers.AreWeaponsDisabled());
    modifiers.boolModifiers[Bool::ImmuneToNonUltimateDisable] = true;
    EXPECT_FALSE(modifiers.AreWeaponsDisabled());
    modifiers.boolModifiers[Bool::DisableWeaponsUltimate] = true;
    EXPECT_TRUE(modifiers.AreWeaponsDisabled());
    // Both disable flags go off but the immunity stays on, so the last check shows the phase-out
    // getting past it by itself.
    modifiers.boolModifiers[Bool::DisableWeaponsUltimate] = false;
    modifiers.boolModifiers[Bool::DisableWeapons] = false;
    modifiers.boolModifiers[Bool::PhaseOut] = true;
    EXPECT_TRUE(modifiers.AreWeaponsDisabled());
}

TEST(BuffWeaponsDisabledTest, OnlyAnEntityThatCanFire) {
    struct Case {
        bool weapons, canBomb, expected;
    };
    // Weapons or the ability to bomb are each enough. The planet module part alone is not, as the
    // first row shows with all three disabling flags set.
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        FakeOwnerEntityParts module;
        module.planetModule = true;
        module.weaponOwnerWithWeapons = c.weapons;
        module.bombPlanetThatCanBomb = c.canBomb;
        BuffContainerModifiers modifiers(&module);
        modifiers.boolModifiers[Bool::DisableWeapons] = true;
        modifiers.boolModifiers[Bool::DisableWeaponsUltimate] = true;
        modifiers.boolModifiers[Bool::PhaseOut] = true;
        EXPECT_EQ(modifiers.AreWeaponsDisabled(), c.expected) << c.weapons << c.canBomb;
    }
    // Without any parts at all nothing can be disabled.
    BuffContainerModifiers partless;
    // Setting all flags and then lifting the phase-out's cancel flag leaves the phase-out in
    // force, which the immunity does not stop. The queries still answer false because there are no
    // owner parts.
    for (bool& flag : partless.boolModifiers) flag = true;
    partless.boolModifiers[Bool::CancelPhaseOut] = false;
    EXPECT_FALSE(partless.AreWeaponsDisabled());
    EXPECT_FALSE(partless.IsConstructionDisabled());
    EXPECT_FALSE(partless.IsModuleFunctionalityDisabled());
    EXPECT_FALSE(partless.IsPhaseJumpDisabled());
    EXPECT_FALSE(partless.AreLinearEnginesDisabled());
    EXPECT_FALSE(partless.AreAngularEnginesDisabled());
    EXPECT_FALSE(partless.IsRegenerationDisabled());
}

// Each ordinary disable query: the part it needs, its flag, cancelled by the immunity, forced
// by a phase-out.
TEST(BuffDisableQueriesTest, NeededPartFlagImmunityAndPhaseOut) {
    using Query = bool (BuffContainerModifiers::*)() const;
    struct Case {
        const char* name;
        Query query;
        int flag;
        bool FakeOwnerEntityParts::*part;
    };
    // Construction and regeneration have two rows each because either of two parts is enough. A
    // row switches on just its own part, which shows that the other is not needed.
    const Case cases[] = {
        {"construction/module", &BuffContainerModifiers::IsConstructionDisabled, Bool::DisableConstruction,
         &FakeOwnerEntityParts::planetModule},
        {"construction/squads", &BuffContainerModifiers::IsConstructionDisabled, Bool::DisableConstruction,
         &FakeOwnerEntityParts::squadCarrier},
        {"module", &BuffContainerModifiers::IsModuleFunctionalityDisabled, Bool::DisableModuleFunctionality,
         &FakeOwnerEntityParts::planetModule},
        {"phase jump", &BuffContainerModifiers::IsPhaseJumpDisabled, Bool::DisablePhaseJump,
         &FakeOwnerEntityParts::hyperspace},
        {"linear", &BuffContainerModifiers::AreLinearEnginesDisabled, Bool::DisableLinearEngines,
         &FakeOwnerEntityParts::shipPhysics},
        {"angular", &BuffContainerModifiers::AreAngularEnginesDisabled, Bool::DisableAngularEngines,
         &FakeOwnerEntityParts::shipPhysics},
        {"regeneration/damage", &BuffContainerModifiers::IsRegenerationDisabled, Bool::DisableRegeneration,
         &FakeOwnerEntityParts::damage},
        {"regeneration/antimatter", &BuffContainerModifiers::IsRegenerationDisabled, Bool::DisableRegeneration,
         &FakeOwnerEntityParts::antiMatterPool},
    };
    for (const Case& c : cases) {
        FakeOwnerEntityParts parts;
        BuffContainerModifiers modifiers(&parts);
        modifiers.boolModifiers[c.flag] = true;
        modifiers.boolModifiers[Bool::PhaseOut] = true;
        EXPECT_FALSE((modifiers.*c.query)()) << c.name << ": without the part";

        // The modifiers hold a pointer to parts, so a part switched on now counts in the next
        // query.
        parts.*c.part = true;
        modifiers.boolModifiers[Bool::PhaseOut] = false;
        EXPECT_TRUE((modifiers.*c.query)()) << c.name;
        modifiers.boolModifiers[Bool::ImmuneToNonUltimateDisable] = true;
        EXPECT_FALSE((modifiers.*c.query)()) << c.name << ": immune";
        modifiers.boolModifiers[c.flag] = false;
        modifiers.boolModifiers[Bool::PhaseOut] = true;
        EXPECT_TRUE((modifiers.*c.query)()) << c.name << ": phased out while immune";
        modifiers.boolModifiers[Bool::CancelPhaseOut] = true;
        EXPECT_FALSE((modifiers.*c.query)()) << c.name << ": phase-out cancelled";
        // The other flags do not disable this function.
        modifiers.boolModifiers[Bool::CancelPhaseOut] = false;
        modifiers.boolModifiers[Bool::PhaseOut] = false;
        modifiers.boolModifiers[Bool::ImmuneToNonUltimateDisable] = false;
        // The row's own flag is off by now. The immunity is skipped because it would hide another
        // flag that disables the query, and the phase-out is switched off again after the loop
        // because it disables all of these functions.
        for (int other = 0; other < Bool::Count; ++other) {
            if (other != c.flag && other != Bool::ImmuneToNonUltimateDisable) modifiers.boolModifiers[other] = true;
        }
        modifiers.boolModifiers[Bool::PhaseOut] = false;
        EXPECT_FALSE((modifiers.*c.query)()) << c.name << ": other flags";
    }
}

// The phase jump has two immunities of its own: a flag of the entity and one held by its player.
// The player is looked up by playerOwnerIndex in the galaxy's players, or in the game's when there
// is no galaxy.
TEST(BuffPhaseJumpTest, JumpBlockerImmunityOfTheEntityAndOfItsPlayer) {
    FakePlayerResearch galaxyPlayers;
    galaxyPlayers.players = {0, 1};
    galaxyPlayers.jumpBlockerImmune = {1, 5};  // player 5 does not exist
    FakeOwnerEntityParts ship = FrigateParts();
    ship.galaxyPlayers = &galaxyPlayers;
    BuffContainerModifiers modifiers(&ship);
    modifiers.boolModifiers[Bool::DisablePhaseJump] = true;

    struct Case {
        int player;
        bool ownFlag, expected;
    };
    // Player 1 alone both exists and is immune. Player 5 is on the immune list but not among the
    // players, so the jump stays disabled. With -1 or 7 there is no player either, and just the
    // entity's own flag can help.
    const Case cases[] = {
        {-1, false, true}, {-1, true, false}, {0, false, true}, {0, true, false},
        {1, false, false}, {5, false, true},  {7, false, true},
    };
    for (const Case& c : cases) {
        ship.playerOwnerIndex = c.player;
        modifiers.boolModifiers[Bool::JumpBlockerImmune] = c.ownFlag;
        EXPECT_EQ(modifiers.IsPhaseJumpDisabled(), c.expected) << c.player << c.ownFlag;
    }

    // Immunity does not help a phased-out entity.
    ship.playerOwnerIndex = 1;
    modifiers.boolModifiers[Bool::JumpBlockerImmune] = true;
    modifiers.boolModifiers[Bool::PhaseOut] = true;
    EXPECT_TRUE(modifiers.IsPhaseJumpDisabled());
    modifiers.boolModifiers[Bool::PhaseOut] = false;

    // Without a galaxy the game's player system answers.
    FakePlayerResearch gamePlayers;
    // The own flag is off below, so the three checks differ in the player lookup alone: no player
    // system, a player without the immunity, then the same player with it.
    gamePlayers.players = {1};
    ship.galaxyPlayers = nullptr;
    modifiers.boolModifiers[Bool::JumpBlockerImmune] = false;
    EXPECT_TRUE(modifiers.IsPhaseJumpDisabled());
    ship.gamePlayers = &gamePlayers;
    EXPECT_TRUE(modifiers.IsPhaseJumpDisabled());
    gamePlayers.jumpBlockerImmune = {1};
    EXPECT_FALSE(modifiers.IsPhaseJumpDisabled());
}

// The container holds the flags and the owner parts itself. Swapping the parts for null turns the
// answer to false while the flag stays set.
TEST(BuffContainerTest, CarriesTheModifiersOfItsOwner) {
    const FakeOwnerEntityParts frigate = FrigateParts();
    IBuffContainer buffs(nullptr, &frigate);
    EXPECT_EQ(buffs.GetOwnerParts(), &frigate);
    buffs.boolModifiers[Bool::DisableLinearEngines] = true;
    EXPECT_TRUE(buffs.AreLinearEnginesDisabled());
    buffs.SetOwnerParts(nullptr);
    EXPECT_FALSE(buffs.AreLinearEnginesDisabled());
}

}  // namespace
}  // namespace Zorv
