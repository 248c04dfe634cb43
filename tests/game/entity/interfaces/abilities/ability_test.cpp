// Abilities at run time: the ability entity's record and checksum, the container's slots,
// the level sources and their limits, cooldown recovery, the use checks in their order, the
// use itself, the galaxy's ability step, and the instant-action performer's frame and kinds.
#include "game/entity/interfaces/abilities/ability.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/archive/checksum.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/abilities/ability_debug_toggles.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/orders/player.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/research/research_enums.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Ctx = UISimulationContext;
using Level = IAbilityDef::LevelSourceType;
using S = CanUseAbilityStatus;
using Testing::AbilityTestEntity;
using Testing::OrbitBodyTestEntity;
using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

// A definition made in memory: intrinsic, four levels, antimatter cost, a 10 s cooldown and
// an action that does nothing without a target.
void MakeDef(AbilityDef& def) {
    IAbilityDef& a = def.abilityDef;
    // Intrinsic levels are read from the ability's own level field, so a test can set a level
    // directly without any research, star base or titan behind it.
    a.m_levelSourceType = Level::Intrinsic;
    // This is a count while Ability::level is a zero-based index, so a value of 4 permits levels 0
    // to 3.
    a.maxNumLevels = 4;
    a.useCostType = UseCostType::AntiMatter;
    // SetAll gives each level the same value, so a test may move the ability between levels
    // without changing its cooldown. Ten seconds gives a recovery rate of 0.1 per second.
    a.cooldownTime.SetAll(10.0f);
    // UseAbility with no target set leaves the owner's antimatter alone under this action, so a
    // balance checked after a use shows the payment and nothing else.
    a.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::GainAntimatterEqualToTarget;
}

// The posted events as "name|text".
std::vector<std::u16string> Posted(const RecordingGameEvents& events) {
    // Joining name and text lets one vector comparison check the number of events, their order and
    // both strings. The text matters because two different refusals can be posted under the same
    // event name.
    std::vector<std::u16string> texts;
    for (const auto& e : events.events) texts.push_back(e.name + u"|" + e.textStringId);
    return texts;
}

// A ship with one ability of the definition, at level 0, antimatter 100, hull 500.
struct Owned {
    // The ability works from the definition it is given by pointer. Tests change the definition
    // after building an Owned and expect the ability to answer by the new values, so the
    // definition has to outlive this object.
    explicit Owned(const AbilityDef& def) : ability(&def) {
        // Only the ability's pointer to its owner is set. The ship's m_abilities slots stay empty,
        // so a test that searches the container must put the ability into a slot itself.
        ability.m_owner = &ship;
        // A newly made ability stands at level -1, which every ordinary use check refuses with
        // INVALID_LEVEL.
        ability.level = 0;
        ship.SetAntiMatter(100.0f);
        ship.hullPoints = 500.0f;
    }
    // The ship is declared before the ability and is therefore destroyed after it, which keeps
    // m_owner valid for the whole life of the ability.
    AbilityTestEntity ship;
    Ability ability;
};

TEST(AbilityStatus, EveryStatusHasItsInfoCardString) {
    // Wrapping the result in a u16string compares the characters. Comparing the raw pointers would
    // depend on where the literals are stored.
    EXPECT_EQ(std::u16string(S::GetStringID(S::CAN_USE)), u"IDS_CANUSEABILITYSTATUS_CANUSE");
    EXPECT_EQ(std::u16string(S::GetStringID(S::RESEARCH_PREREQUISITES_NOT_MET)),
              u"IDS_CANUSEABILITYSTATUS_RESEARCHPREQUISITESNOTMET");
    EXPECT_EQ(std::u16string(S::GetStringID(S::NOT_OWNED)), u"IDS_CANUSEABILITYSTATUS_NOTOWNED");
    // The recorder starts after the valid lookups, so its count covers just the two out-of-range
    // ones below.
    ReportRecorder reports;
    // Count is one past the last status and -1 lies before the first. Both give a null string
    // together with one assert each, so a caller must be ready for null.
    EXPECT_EQ(S::GetStringID(S::Count), nullptr);
    EXPECT_EQ(S::GetStringID(-1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(AbilityLevel, CapsAndIntrinsicQueuedChanges) {
    struct Case {
        int maxNumLevels, stored, expected;
    };
    // The result is the stored level held to the lower of maxNumLevels - 1 and 3. Six levels with
    // 5 stored give 3, two levels with 3 stored give 1, no levels at all give -1, and a stored -1
    // stays -1.
    const Case cases[] = {{0, 0, -1}, {0, 2, -1}, {6, 5, 3}, {4, 3, 3}, {4, -1, -1}, {2, 3, 1}};
    for (const Case& c : cases) {
        AbilityDef def;
    MakeDef(def);
        def.abilityDef.maxNumLevels = c.maxNumLevels;
        Owned o(def);
        o.ability.level = c.stored;
        EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), c.expected) << c.maxNumLevels << " " << c.stored;
    }
    AbilityDef def;
    MakeDef(def);
    Owned o(def);
    o.ability.level = 1;
    // A queued change is one the simulation has not applied yet. The UI adds it to the stored
    // level, 1 + 1 = 2, so the player sees the result at once, while the simulation still answers
    // 1.
    o.ability.queuedLevelChanges.push_back(1);
    EXPECT_EQ(o.ability.GetLevel(Ctx::UI), 2);
    EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), 1);
    // The fixed source answers 0 although 1 is stored and another level is queued, so neither the
    // field nor the queue counts here.
    def.abilityDef.m_levelSourceType = Level::FixedLevel0;
    EXPECT_EQ(o.ability.GetLevel(Ctx::UI), 0);
}

TEST(AbilityLevel, IncreaseLevelReportsButRaises) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.maxNumLevels = 2;
    Owned o(def);
    // With two levels the highest index is 1, so a single raise from 0 already reaches the
    // maximum.
    o.ability.IncreaseLevel();
    EXPECT_EQ(o.ability.level, 1);
    EXPECT_TRUE(o.ability.IsMaxLevel(Ctx::Simulation));
    // Recording begins after the permitted raise, so the list below belongs to the second call
    // alone.
    ReportRecorder reports;
    o.ability.IncreaseLevel();
    // The assert does not stop the raise. The stored level goes to 2, past the highest index of 1,
    // and it is GetLevel that caps it for readers.
    EXPECT_EQ(o.ability.level, 2);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"!IsMaxLevel(UISimulationContext::Simulation)"});
    // The requirement is looked up for the level after the current one. From level 0 that is entry
    // 1, and its 2.9 loses the fraction to become 2.
    def.abilityDef.m_minExperienceLevelRequired.SetValue(1, 2.9f);
    o.ability.level = 0;
    EXPECT_EQ(o.ability.GetNextLevelMinExperienceLevel(Ctx::Simulation), 2);
}

TEST(AbilityCooldown, RecoversHalfASecondPerUpdateAndEstimatesTheCurrentTick) {
    // The cooldown estimate reads the current tick from the game, so a headless game has to exist
    // before the ability is asked.
    Testing::HeadlessGame game;
    AbilityDef def;
    MakeDef(def);
    Owned o(def);
    o.ability.cooldownRecoveryPerc = 0.0f;
    EXPECT_FLOAT_EQ(o.ability.GetCooldownRecoveryRate(Ctx::Simulation), 0.1f);
    // An update every 50 ticks is half a second, since a tick is 0.01 s. At 0.1 per second each
    // update adds 0.05, so the twentieth, at tick 1000, is the first to reach 1.
    for (int update = 1; update <= 20; ++update) {
        // The game's clock and the tick passed to UpdateAbility move together, so code that reads
        // either one sees the same moment.
        game.SetGameTick(update * 50);
        o.ability.UpdateAbility(update * 50);
        if (update == 1) {
            EXPECT_FLOAT_EQ(o.ability.cooldownRecoveryPerc, 0.05f);
        }
        // No earlier update may complete the cooldown. Rounding in the repeated sum of 0.05 could
        // otherwise let the ability become ready one step early.
        if (update < 20) {
            EXPECT_LT(o.ability.cooldownRecoveryPerc, 1.0f) << update;
        }
    }
    EXPECT_FLOAT_EQ(o.ability.cooldownRecoveryPerc, 1.0f);
    EXPECT_EQ(o.ability.lastCooldownRecoveryTick, 1000);

    // The estimate: 0.5 + 30 ticks x 0.01 x 0.1.
    o.ability.cooldownRecoveryPerc = 0.5f;
    o.ability.lastCooldownRecoveryTick = 1000;
    game.SetGameTick(1030);
    EXPECT_NEAR(o.ability.GetCurrentCooldownRecoveryPerc(Ctx::UI), 0.53f, 1e-6f);

    // A saved tick far from the current one: reported, never an overflow.
    {
        ReportRecorder reports;
        // Subtracting the lowest int from 1030 does not fit in an int. The expected answer is a
        // full recovery of 1.0 and no report, because the elapsed time is positive, merely huge.
        o.ability.lastCooldownRecoveryTick = std::numeric_limits<int>::min();
        EXPECT_EQ(o.ability.GetCurrentCooldownRecoveryPerc(Ctx::UI), 1.0f);
        o.ability.lastCooldownRecoveryTick = std::numeric_limits<int>::max();
        // Here the saved tick lies after the current one, so the elapsed time is negative. That is
        // the one case reported, and the estimate must not rise above the stored 0.5.
        EXPECT_LE(o.ability.GetCurrentCooldownRecoveryPerc(Ctx::UI), 0.5f);
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"deltaTicks >= 0"});
        // The extreme tick is replaced so that the steps below start from an ordinary record
        // again.
        o.ability.lastCooldownRecoveryTick = 1000;
    }

    // The container's scalar and the buffs' modifier scale the rate.
    o.ship.cooldownRateScalar = 2.0f;
    // The two factors multiply: 0.1 x 2.0 x (1 + 0.5) = 0.3. The buff modifier is an addition to
    // 1, not a factor by itself.
    o.ship.floatModifiers[BuffEntityModifierType::AbilityCooldownRate][0] = 0.5f;
    EXPECT_FLOAT_EQ(o.ability.GetCooldownRecoveryRate(Ctx::Simulation), 0.3f);

    // A zero cooldown time counts as recovered, also with no tick passed.
    def.abilityDef.cooldownTime.SetAll(0.0f);
    // The last recovery is set to the current tick, so no time has passed. The 1.0 expected next
    // can then come only from the zero cooldown time, which must be handled before it is used as a
    // divisor.
    o.ability.lastCooldownRecoveryTick = 1030;
    EXPECT_EQ(o.ability.GetCurrentCooldownRecoveryPerc(Ctx::UI), 1.0f);
    o.ability.cooldownRecoveryPerc = 0.0f;
    o.ability.UpdateAbility(1050);
    EXPECT_EQ(o.ability.cooldownRecoveryPerc, 1.0f);

    // Without a level nothing recovers; the debug toggle completes at once.
    def.abilityDef.cooldownTime.SetAll(10.0f);
    // Level -1 has no cooldown time to read, so the update must leave the fraction exactly where
    // it was.
    o.ability.level = -1;
    o.ability.cooldownRecoveryPerc = 0.25f;
    o.ability.UpdateAbility(1100);
    EXPECT_EQ(o.ability.cooldownRecoveryPerc, 0.25f);
    // The level is still -1 here, so the toggle is shown to work ahead of the level check that
    // stopped the update before it.
    GetInstantAbilityCooldownsToggle().value = true;
    o.ability.UpdateAbility(1150);
    // The toggle is reached without any object and keeps its value beyond this test. It is
    // switched off before the expectation so that later tests see ordinary cooldowns.
    GetInstantAbilityCooldownsToggle().value = false;
    EXPECT_EQ(o.ability.cooldownRecoveryPerc, 1.0f);
}

TEST(AbilityCost, AntimatterScaledForNonUltimatesAndNegativeCountsAsFree) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.antiMatterCost.SetAll(40.0f);
    def.abilityDef.hullCost.SetAll(25.0f);
    Owned o(def);
    // A modifier of -1.0 halves the cost, 40 to 20. It does not bring it to zero, as a plain
    // factor of 1 - 1 would.
    o.ship.floatModifiers[BuffEntityModifierType::AntimatterCostOfNonUltimates][1] = -1.0f;
    EXPECT_FLOAT_EQ(o.ability.GetAntiMatterCost(Ctx::Simulation), 20.0f);
    // The same modifier is still set, but an ultimate ability ignores it and pays the full 40.
    def.abilityDef.isUltimateAbility = true;
    EXPECT_FLOAT_EQ(o.ability.GetAntiMatterCost(Ctx::Simulation), 40.0f);
    EXPECT_FLOAT_EQ(o.ability.GetHullCost(Ctx::Simulation), 25.0f);
    // Without a level there is no entry to read from the cost tables, so both costs are 0 instead
    // of an access at index -1.
    o.ability.level = -1;
    EXPECT_EQ(o.ability.GetAntiMatterCost(Ctx::Simulation), 0.0f);
    EXPECT_EQ(o.ability.GetHullCost(Ctx::Simulation), 0.0f);
    // The level is put back so that the zero expected below comes from the negative cost and not
    // from the missing level.
    o.ability.level = 0;
    // A negative cost is reported and read as 0. Taken as it stands, paying it would add
    // antimatter to the owner.
    def.abilityDef.antiMatterCost.SetAll(-5.0f);
    ReportRecorder reports;
    EXPECT_EQ(o.ability.GetAntiMatterCost(Ctx::Simulation), 0.0f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"antiMatterAmount >= 0.0f"});
}

TEST(AbilityUseChecks, TheTestsInTheirOrder) {
    struct Case {
        const char* name;
        int costType;
        // This is the recovered fraction, where 1.0 means ready. Anything below it, even 0.999,
        // refuses an ordinary use.
        float cooldown;
        float antimatter;
        float hull;
        int level;
        // This is the first argument of the check. True asks whether a passive ability may apply
        // itself, false asks whether someone may use the ability.
        bool passiveApplication;
        bool disabled;
        bool underConstruction;
        S::Enum expected;
    };
    // Rows that fail in several ways fix the order of the tests. The passive one asked for a use
    // is also disabled and without a level, yet answers IS_PASSIVE. The one disabled by buffs also
    // lacks cooldown and antimatter, yet answers DISABLED_BY_BUFFS. The limits differ too:
    // antimatter equal to its cost of 50 passes, while hull equal to its cost of 100 is refused,
    // so that paying cannot take the last hull point.
    const Case cases[] = {
        {"ready", UseCostType::AntiMatter, 1.0f, 50.0f, 500.0f, 0, false, false, false, S::CAN_USE},
        {"antimatter equal to the cost passes", UseCostType::AntiMatter, 1.0f, 50.0f, 500.0f, 0, false, false, false,
         S::CAN_USE},
        {"short of antimatter", UseCostType::AntiMatter, 1.0f, 49.9f, 500.0f, 0, false, false, false,
         S::NOT_ENOUGH_ANTIMATTER},
        {"cooldown 0.999", UseCostType::AntiMatter, 0.999f, 50.0f, 500.0f, 0, false, false, false,
         S::COOLDOWN_NOT_EXPIRED},
        {"passive asked for a use", UseCostType::Passive, 0.0f, 0.0f, 500.0f, -1, false, true, false, S::IS_PASSIVE},
        {"passive application without a level", UseCostType::Passive, 0.0f, 0.0f, 500.0f, -1, true, false, false,
         S::INVALID_LEVEL},
        {"passive application disabled", UseCostType::Passive, 0.0f, 0.0f, 500.0f, 0, true, true, false,
         S::DISABLED_BY_BUFFS},
        {"passive application skips cooldown and cost", UseCostType::Passive, 0.0f, 0.0f, 0.0f, 0, true, false, false,
         S::CAN_USE},
        {"no level", UseCostType::AntiMatter, 1.0f, 50.0f, 500.0f, -1, false, false, false, S::INVALID_LEVEL},
        {"disabled by buffs", UseCostType::AntiMatter, 0.0f, 0.0f, 500.0f, 0, false, true, false, S::DISABLED_BY_BUFFS},
        {"owner not built", UseCostType::AntiMatter, 1.0f, 50.0f, 500.0f, 0, false, false, true, S::OWNER_NOT_BUILT},
        {"hull equal to the hull cost", UseCostType::HullAndAntimatter, 1.0f, 50.0f, 100.0f, 0, false, false, false,
         S::NOT_ENOUGH_HULL},
        {"hull enough, antimatter short", UseCostType::HullAndAntimatter, 1.0f, 10.0f, 100.5f, 0, false, false, false,
         S::NOT_ENOUGH_ANTIMATTER},
        {"no cost", UseCostType::None, 1.0f, 0.0f, 0.0f, 0, false, false, false, S::CAN_USE},
    };
    for (const Case& c : cases) {
        AbilityDef def;
    MakeDef(def);
        def.abilityDef.useCostType = static_cast<UseCostType::Enum>(c.costType);
        // Both costs are set for every row. A row whose cost type does not charge one of them
        // thereby shows that the unused cost is ignored.
        def.abilityDef.antiMatterCost.SetAll(50.0f);
        def.abilityDef.hullCost.SetAll(100.0f);
        Owned o(def);
        o.ability.cooldownRecoveryPerc = c.cooldown;
        o.ability.level = c.level;
        o.ship.SetAntiMatter(c.antimatter);
        o.ship.hullPoints = c.hull;
        // The modifier carries Ultimate in its name but also disables this ability, which is not
        // marked as ultimate.
        o.ship.boolModifiers[BuffEntityBoolModifierType::DisableAbilitiesUltimate] = c.disabled;
        // An owner counts as unfinished when it is built over time and its construction is not
        // done, so both flags are set from the one column.
        o.ship.isBuiltOverTime = c.underConstruction;
        o.ship.constructionFinished = !c.underConstruction;
        EXPECT_EQ(o.ability.GetCanUseAbilityStatus(c.passiveApplication, false, Ctx::Simulation), c.expected)
            << c.name;
        // CanUseAbility must agree with the status for every row: true for CAN_USE and false for
        // any refusal.
        EXPECT_EQ(o.ability.CanUseAbility(c.passiveApplication, false, Ctx::Simulation), c.expected == S::CAN_USE)
            << c.name;
    }
}

TEST(AbilityUseChecks, ExploreIgnoresDisablingBuffs) {
    AbilityDef def;
    MakeDef(def);
    // With the Explore action the disabling modifier below no longer refuses the use, though it
    // does for the other actions checked in the table above.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::Explore;
    Owned o(def);
    o.ship.boolModifiers[BuffEntityBoolModifierType::DisableAbilitiesUltimate] = true;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::CAN_USE);
}

TEST(AbilityUseChecks, MessagesOnlyWhenAskedAndBothAtAStar) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.useCostType = UseCostType::AntiMatterAndNotBeAtStar;
    def.abilityDef.antiMatterCost.SetAll(50.0f);
    Owned o(def);
    OrbitBodyTestEntity star;
    star.isStar = true;
    o.ship.SetParent(&star);
    // Ten of the 50 needed, so the antimatter and the star condition fail together and the
    // precedence between them becomes visible.
    o.ship.SetAntiMatter(10.0f);
    RecordingGameEvents events;
    // With both conditions failing, the star decides the returned status. The false in the second
    // argument keeps the check silent, so code may poll it without filling the player's messages.
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::CANT_USE_AT_STAR);
    EXPECT_TRUE(Posted(events).empty());
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::CANT_USE_AT_STAR);
    // Both reasons are posted, antimatter first, although only the star one is returned. They
    // share one event name, and only the text tells them apart.
    EXPECT_EQ(Posted(events), (std::vector<std::u16string>{u"UseAbilityNoAntimatter|IDS_GAMEMESSAGE_USEABILITYNOANTIMATTER",
                                                          u"UseAbilityNoAntimatter|IDS_GAMEMESSAGE_CANTUSEATSTAR"}));
    // At a planet's orbit body, only the antimatter refusal.
    star.isStar = false;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::NOT_ENOUGH_ANTIMATTER);
    o.ship.SetAntiMatter(50.0f);
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::CAN_USE);

    // The earlier refusals are dropped so that the comparison below sees only the cooldown
    // message.
    events.events.clear();
    // The ship now has exactly its 50 antimatter and is away from a star, which leaves the
    // half-recovered cooldown as the only ground for refusal.
    o.ability.cooldownRecoveryPerc = 0.5f;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::COOLDOWN_NOT_EXPIRED);
    EXPECT_EQ(Posted(events), std::vector<std::u16string>{
                                 u"UseAbilityCooldownNotExpired|IDS_GAMEMESSAGE_USEABILITYCOOLDOWNNOTEXPIRED"});
}

// Players of the galaxy's player system made from the race sample.
class AbilityPlayersTest : public Testing::HeadlessGameTest {
protected:
    // The order matters: definitions are added first, the registry is loaded from them, and only
    // then can players be created by definition name.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.AddSampleDefinition("AbilityArcStorm", "AbilityArcStorm.entity");
        // The replacement turns the sample's onlyWorksIfTierLabsExist off. The fixture builds no
        // labs, and the research levels a test sets have to count without them.
        game.AddSampleDefinition("ResearchBase", "ResearchSubject.entity",
                                 {{"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"}});
        // The same sample file serves under a second name, which gives two separate subjects: one
        // to unlock an ability and one to improve it.
        game.AddSampleDefinition("ResearchImprove", "ResearchSubject.entity",
                                 {{"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"}});
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        // Each player's own index equals its position in both lists. Owner indexes 0 to 2 used by
        // the tests rely on this match.
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.Create("PlayerRace");
            player->GetIPlayerPtr()->SetIndex(i);
            players.allPlayers.push_back(player);
            players.normalPlayers[i] = player;
        }
    }
    // Both the player and its player part are dereferenced unchecked, so only the indexes 0 to 2
    // filled in SetUp may be passed.
    IPlayer& PlayerPart(int index) { return *game.GetPlayerSystem().GetPlayer(index)->GetIPlayerPtr(); }
};

TEST_F(AbilityPlayersTest, UIContextRefusesAnotherPlayersShipBeforeConstruction) {
    {
        // The recorder lives only for this block. It takes up whatever is reported while the
        // active player is set, and is gone before the checks begin.
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    AbilityDef def;
    MakeDef(def);
    Owned o(def);
    o.ship.SetGalaxy(&game.GetGalaxy());
    o.ship.playerOwnerIndex = 1;
    o.ship.isBuiltOverTime = true;
    o.ship.constructionFinished = false;
    // The ship belongs to player 1 while player 0 is active, and it is also unfinished. The UI
    // asks about ownership first; the simulation does not ask at all and goes on to the
    // construction check.
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::UI), S::NOT_OWNED);
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::OWNER_NOT_BUILT);
    // Once the active player owns the ship, the UI check passes ownership and meets the same
    // construction refusal as the simulation.
    o.ship.playerOwnerIndex = 0;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::UI), S::OWNER_NOT_BUILT);
    o.ship.constructionFinished = true;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::UI), S::CAN_USE);
    // An unowned ship is no one's to use.
    o.ship.playerOwnerIndex = -1;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::UI), S::NOT_OWNED);
    // A passive ability is not asked about its owner.
    def.abilityDef.useCostType = UseCostType::Passive;
    // The ship still has no owner, so IS_PASSIVE shows that the passive test comes before the
    // ownership test.
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::UI), S::IS_PASSIVE);
}

TEST_F(AbilityPlayersTest, ResourceCostsCrewsSlotsTitansAndResearch) {
    struct Case {
        const char* name;
        int costType;
        float credits;
        // Free amounts are easier to compare with the requirements than used ones. The loop turns
        // them into used counts: with a maximum of 3 and one free crew, two are in use.
        int freeCrews;
        float freeSlots;
        bool ownsTitan;
        S::Enum expected;
    };
    // Every use costs 100 credits, and the crew and slot types need one crew or two ship slots.
    // Where several are missing the order is slots, then crews, then resources; a missing titan
    // also comes before resources. The second row has crews, slots and a titan to spare, yet 99
    // credits still refuse it.
    const Case cases[] = {
        {"affordable", UseCostType::Resources, 100.0f, 0, 0.0f, false, S::CAN_USE},
        {"short", UseCostType::Resources, 99.0f, 5, 5.0f, true, S::NOT_ENOUGH_RESOURCES},
        {"short of all three", UseCostType::ResourcesAndMustHaveCapitalCrew, 99.0f, 0, 1.0f, false,
         S::MUST_HAVE_SHIP_SLOTS},
        {"short of resources and crews", UseCostType::ResourcesAndMustHaveCapitalCrew, 99.0f, 0, 2.0f, false,
         S::MUST_HAVE_CAPITAL_CREWS},
        {"short of resources only", UseCostType::ResourcesAndMustHaveCapitalCrew, 99.0f, 1, 2.0f, false,
         S::NOT_ENOUGH_RESOURCES},
        {"crews and slots", UseCostType::ResourcesAndMustHaveCapitalCrew, 100.0f, 1, 2.0f, false, S::CAN_USE},
        {"slots short", UseCostType::ResourcesAndMustHaveShipSlots, 100.0f, 0, 1.5f, false, S::MUST_HAVE_SHIP_SLOTS},
        {"slots and resources short", UseCostType::ResourcesAndMustHaveShipSlots, 0.0f, 0, 2.0f, false,
         S::NOT_ENOUGH_RESOURCES},
        {"no titan", UseCostType::ResourcesAndMustHaveTitan, 0.0f, 0, 0.0f, false, S::MUST_OWN_TITAN},
        {"titan, resources short", UseCostType::ResourcesAndMustHaveTitan, 0.0f, 0, 0.0f, true,
         S::NOT_ENOUGH_RESOURCES},
    };
    for (const Case& c : cases) {
        AbilityDef def;
        MakeDef(def);
        def.abilityDef.useCostType = static_cast<UseCostType::Enum>(c.costType);
        // These requirements are the same for each row. Only the cost type decides which of them
        // are looked at, as in the first row, which passes with no crew and no slots.
        def.abilityDef.creditCost.SetAll(100.0f);
        def.abilityDef.requiredCapitalShipSlots.SetAll(1.0f);
        def.abilityDef.requiredShipSlots.SetAll(2.0f);
        Owned o(def);
        o.ship.SetGalaxy(&game.GetGalaxy());
        o.ship.playerOwnerIndex = 1;
        IPlayer& player = PlayerPart(1);
        player.credits = c.credits;
        player.shipSlots.maxCapitalShipSlots = 3;
        player.shipSlots.usedCapitalShipSlots = 3 - c.freeCrews;
        player.shipSlots.maxSupplySlots = 10.0f;
        player.shipSlots.supplySlotsUsedByFrigates = 10.0f - c.freeSlots;
        // The players belong to the fixture and last through all rows, so the list is emptied
        // before a row decides whether it holds a titan.
        player.GetEntities().ownedTitans.Clear();
        // Owning a titan is judged by this list alone, so the plain test ship can stand in it.
        if (c.ownsTitan) player.GetEntities().ownedTitans.PushBack(&o.ship);
        EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), c.expected) << c.name;
        // The list points at a ship local to this pass of the loop. It must be emptied before that
        // ship is destroyed.
        player.GetEntities().ownedTitans.Clear();
    }

    // Without an owner player nothing is affordable.
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.useCostType = UseCostType::Resources;
    Owned o(def);
    o.ship.SetGalaxy(&game.GetGalaxy());
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::NOT_ENOUGH_RESOURCES);

    // A use spends the price at the level; an unmet research prerequisite refuses.
    def.abilityDef.creditCost.SetValue(1, 30.0f);
    // Prices are set for entry 1 and the ability is moved to level 1, so taking 30 credits and 20
    // metal proves that the price is read at the current level.
    def.abilityDef.metalCost.SetValue(1, 20.0f);
    o.ability.level = 1;
    o.ship.playerOwnerIndex = 2;
    PlayerPart(2).credits = 50.0f;
    // The metal is exactly the price, which is enough: 20 - 20 leaves 0, while 50 - 30 leaves 20
    // credits.
    PlayerPart(2).metal = 20.0f;
    ASSERT_TRUE(o.ability.UseAbility());
    EXPECT_FLOAT_EQ(PlayerPart(2).credits, 20.0f);
    EXPECT_FLOAT_EQ(PlayerPart(2).metal, 0.0f);
    // The use emptied the cooldown and the purse. Both are restored so that the check first
    // answers CAN_USE and the prerequisite set below is the only thing that changes it.
    o.ability.cooldownRecoveryPerc = 1.0f;
    PlayerPart(2).credits = 50.0f;
    PlayerPart(2).metal = 20.0f;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::CAN_USE);
    // One completed subject is now required and none has been completed, so this refuses an
    // ability that can otherwise be afforded.
    def.abilityDef.m_researchPrerequisites.RequiredCompletedResearchSubjects = 1;
    EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::RESEARCH_PREREQUISITES_NOT_MET);
}

TEST_F(AbilityPlayersTest, ResearchLevelSources) {
    IPlayer& player = PlayerPart(1);
    Entity* base = game.Create("ResearchBase");
    Entity* improve = game.Create("ResearchImprove");
    player.GetResearch().AddResearchSubject(base);
    player.GetResearch().AddResearchSubject(improve);
    // The names carry their registry indexes, as the game's lookups leave them.
    EntityDefName baseName(u"ResearchBase");
    EntityDefName improveName(u"ResearchImprove");
    baseName.SetIndex(game.GetRegistry().FindEntityManifestIndex(u"ResearchBase"));
    improveName.SetIndex(game.GetRegistry().FindEntityManifestIndex(u"ResearchImprove"));
    // The definitions get the same indexes as the names in the ability's definition. A lookup
    // compares two known indexes, so a differing one would miss the subject even with equal text.
    base->GetDef()->name.SetIndex(baseName.GetIndex());
    improve->GetDef()->name.SetIndex(improveName.GetIndex());
    IResearchSubject& baseLevel = *base->GetIResearchSubjectPtr();
    IResearchSubject& improveLevel = *improve->GetIResearchSubjectPtr();
    AbilityDef def;
    MakeDef(def);
    IAbilityDef& a = def.abilityDef;
    // The base subject is named for every case, while the improving subject is set or left out row
    // by row.
    a.m_baseSourceResearchSubject = baseName;
    Owned o(def);
    o.ship.SetGalaxy(&game.GetGalaxy());
    // This recorder spans all the cases, and the last line expects it empty: a missing owner or
    // subject is an ordinary situation, not an error.
    ReportRecorder reports;
    struct Case {
        const char* name;
        int source;
        bool namesImprove;
        int baseLevel, improveLevel, expected;
    };
    // With a base, the base unlocks level 0 and the improving subject supplies the level, so 1 and
    // 2 give 2, but an unresearched base gives -1 whatever the other has. Without a base the level
    // is one less than the subject's, so 1 gives 0. Starting at 0 the subject's level is used as
    // it is, with 5 capped to 3.
    const Case cases[] = {
        {"with base, base researched, no improve subject", Level::ResearchWithBase, false, 1, 0, 0},
        {"with base, improve at 0", Level::ResearchWithBase, true, 1, 0, 0},
        {"with base, improve at 2", Level::ResearchWithBase, true, 1, 2, 2},
        {"with base, base not researched", Level::ResearchWithBase, true, 0, 2, -1},
        {"without base at 0", Level::ResearchWithoutBase, true, 0, 0, -1},
        {"without base at 1", Level::ResearchWithoutBase, true, 0, 1, 0},
        {"starts at 0, at 0", Level::ResearchStartsAt0, true, 0, 0, 0},
        {"starts at 0, at 5 (capped)", Level::ResearchStartsAt0, true, 0, 5, 3},
    };
    for (const Case& c : cases) {
        a.m_levelSourceType = static_cast<Level::Enum>(c.source);
        a.improveSourceResearchSubject = c.namesImprove ? improveName : EntityDefName();
        // The levels are written straight into the subjects, so no research has to run and any
        // combination can be set up.
        baseLevel.m_CurrentLevel = c.baseLevel;
        improveLevel.m_CurrentLevel = c.improveLevel;
        // The end of the previous pass left the ship without an owner, so the owner is set again
        // for each row.
        o.ship.playerOwnerIndex = 1;
        EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), c.expected) << c.name;
        // Without an owner player every research source gives level 0.
        o.ship.playerOwnerIndex = -1;
        EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), 0) << c.name;
    }
    // A player without the subject: not available.
    o.ship.playerOwnerIndex = 2;
    // Only player 1 was given the subjects. This source gives 0 for a subject at level 0, so the
    // -1 shows that an absent subject is told apart from an unresearched one.
    a.m_levelSourceType = Level::ResearchStartsAt0;
    EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), -1);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(AbilityPlayersTest, ResearchModifierRoundsHalvesToEvenAndUpgradesFloorMinusOne) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.m_levelSourceType = Level::ResearchFloatModifierValue;
    def.abilityDef.sourceResearchFloatModifierType = ResearchFloatModifierType::AntimatterCapacityAdjustment;
    Owned o(def);
    o.ship.SetGalaxy(&game.GetGalaxy());
    // Without an owner player the level is 0.
    EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), 0);
    o.ship.playerOwnerIndex = 2;
    // Exact halves go to the even neighbour: 1.5 and 2.5 both become 2, and 0.5 becomes 0. Other
    // values round to the nearest, 2.6 to 3, and 9.0 is capped at the highest level, 3.
    const std::pair<float, int> modifiers[] = {{1.5f, 2}, {2.5f, 2}, {0.4f, 0}, {0.5f, 0}, {2.6f, 3}, {9.0f, 3}};
    for (const auto& [value, expected] : modifiers) {
        PlayerPart(2).GetResearch().GetModifiers(false).floatModifiers[ResearchFloatModifierType::AntimatterCapacityAdjustment] =
            value;
        EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), expected) << value;
    }

    def.abilityDef.m_levelSourceType = Level::StarBaseUpgradeLevel;
    o.ship.isStarBase = true;
    // Upgrades drop the fraction first and then subtract one: 2.7 becomes 2 and then 1. No upgrade
    // at all gives 0 - 1 = -1, so the ability has no level until the first one is bought.
    const std::pair<float, int> upgrades[] = {{2.7f, 1}, {0.0f, -1}, {1.0f, 0}, {4.0f, 3}};
    for (const auto& [value, expected] : upgrades) {
        o.ship.upgradeValue = value;
        EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), expected) << value;
    }
    def.abilityDef.m_levelSourceType = Level::TitanUpgradeLevel;
    // The titan source follows the same rule as the star base: 3.2 becomes 3 and then 2.
    o.ship.isTitan = true;
    o.ship.upgradeValue = 3.2f;
    EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), 2);

    ReportRecorder reports;
    // The ship is still a star base, but the source asks for a titan. That mismatch is reported
    // and answered with -1 instead of using the star base's value.
    o.ship.isTitan = false;
    EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), -1);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_owner->GetITitanPtr() != nullptr"});
}

TEST(AbilityUse, HullAndAntimatterPaysAfterTheAction) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.useCostType = UseCostType::HullAndAntimatter;
    def.abilityDef.antiMatterCost.SetAll(50.0f);
    def.abilityDef.hullCost.SetAll(100.0f);
    Owned o(def);
    o.ship.SetAntiMatter(60.0f);
    o.ship.hullPoints = 300.0f;
    // An ASSERT ends the test here on a refusal, since none of the balances below would mean
    // anything without a completed use.
    ASSERT_TRUE(o.ability.UseAbility());
    // The default action has no target and changes nothing, so the drop from 60 to 10 is the cost
    // of 50 alone.
    EXPECT_FLOAT_EQ(o.ship.GetAntiMatter(), 10.0f);
    EXPECT_FLOAT_EQ(o.ship.hullPoints, 200.0f);
    // A successful use empties the recovered fraction, and the ability has to recover the whole
    // cooldown again.
    EXPECT_EQ(o.ability.cooldownRecoveryPerc, 0.0f);
    // The hull cost is not subtracted directly but dealt as one hit of damage. The size is
    // asserted because the next line reads element 0.
    ASSERT_EQ(o.ship.damageTaken.size(), 1u);
    const auto& hit = o.ship.damageTaken[0];
    // The ship deals the hit to itself. The flags below make the payment certain and undivided,
    // and the affect type keeps it to the hull.
    EXPECT_EQ(hit.dealer, &o.ship);
    EXPECT_TRUE(hit.alwaysHit);
    EXPECT_FALSE(hit.allowSharing);
    EXPECT_EQ(hit.info.m_enums.m_AttackType, AttackType::CAPITALABILITY);
    EXPECT_EQ(hit.info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_ONLY_HULL);
    EXPECT_EQ(hit.info.m_enums.m_DamageApplyType, DamageApplyType::BACKLOADED);
    EXPECT_EQ(hit.info.m_enums.m_DamageType, DamageType::ENERGY);
    EXPECT_EQ(hit.info.m_enums.m_WeaponClassType, WeaponClassType::CAPITALABILITY);
    EXPECT_FLOAT_EQ(hit.info.m_damageAmount, 100.0f);

    // The action sees the owner before the payment: half of 60 goes, then the cost of 50
    // takes the pool to 0 (paying first would have left 5).
    def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::RemoveAntiMatterPerc;
    def.abilityDef.m_buffApplyAction.antiMatter.SetAll(0.5f);
    o.ship.SetAntiMatter(60.0f);
    o.ship.hullPoints = 300.0f;
    // The first use left the fraction at 0, so without this line the second would be refused for
    // its cooldown.
    o.ability.cooldownRecoveryPerc = 1.0f;
    ASSERT_TRUE(o.ability.UseAbility());
    // The check passed with 60 in the pool and is not repeated after the action. Paying 50 from
    // the remaining 30 stops at 0 and does not go negative.
    EXPECT_EQ(o.ship.GetAntiMatter(), 0.0f);
}

TEST(AbilityUse, ARefusedUseIsReportedAndChangesNothing) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.antiMatterCost.SetAll(50.0f);
    Owned o(def);
    // Forty of the 50 needed, with the cooldown ready and the level valid, so antimatter is the
    // only reason to refuse.
    o.ship.SetAntiMatter(40.0f);
    ReportRecorder reports;
    EXPECT_FALSE(o.ability.UseAbility());
    // The assert text shows that UseAbility repeats the check itself, in the simulation context
    // and without player messages. Callers are expected to have checked before.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"CanUseAbility(false, false, UISimulationContext::Simulation)"});
    EXPECT_EQ(o.ship.GetAntiMatter(), 40.0f);
    // The cooldown must stay at the full 1.0 it started with, because a refused use may not cost
    // the player a wait.
    EXPECT_EQ(o.ability.cooldownRecoveryPerc, 1.0f);
}

TEST(AbilityPassive, PerformsEachUpdateWithoutPayingOrCooldown) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.useCostType = UseCostType::Passive;
    // Restoring a fixed 5 makes the pool a counter of how often the action ran.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::RestoreAntiMatter;
    def.abilityDef.m_buffApplyAction.antiMatter.SetAll(5.0f);
    Owned o(def);
    o.ship.SetAntiMatter(0.0f);
    o.ability.UpdateAbility(50);
    o.ability.UpdateAbility(100);
    // Two updates at 5 each. Nothing had to be used or paid, and the action ran on every update
    // with no wait between.
    EXPECT_FLOAT_EQ(o.ship.GetAntiMatter(), 10.0f);
    EXPECT_EQ(o.ability.cooldownRecoveryPerc, 1.0f);
    // The last recovery tick keeps its first value, so updates of a passive ability leave the
    // cooldown record untouched.
    EXPECT_EQ(o.ability.lastCooldownRecoveryTick, 0);
    // Disabled: no performance.
    o.ship.boolModifiers[BuffEntityBoolModifierType::DisableAbilitiesUltimate] = true;
    o.ability.UpdateAbility(150);
    EXPECT_FLOAT_EQ(o.ship.GetAntiMatter(), 10.0f);
}

TEST_F(AbilityPlayersTest, NewAbilityRecordRoundTripsAndChecksum) {
    Entity* entity = game.Create("AbilityArcStorm");
    ASSERT_NE(entity, nullptr);
    // The cast to the concrete class is needed because the test reads fields and calls Write,
    // ComputeCheckSum and others on the ability directly.
    Ability* ability = static_cast<Ability*>(entity);
    ASSERT_EQ(entity->GetIAbilityPtr(), static_cast<IAbility*>(ability));
    EXPECT_EQ(ability->level, -1);
    EXPECT_EQ(ability->cooldownRecoveryPerc, 1.0f);
    EXPECT_EQ(ability->lastCooldownRecoveryTick, 0);
    EXPECT_TRUE(ability->isAutoCastEnabled);  // the sample's isAutoCastOnByDefault
    // The addresses are compared, so the HUD part must refer to the block inside the entity's own
    // definition and not to a copy.
    EXPECT_EQ(entity->GetIHUDPtr()->GetHUDDefinition(), &static_cast<const AbilityDef*>(entity->GetDef())->hudDef);
    EXPECT_EQ(entity->GetIBuffContainerPtr(), nullptr);
    // A new ability has no owner or target, so neither adds an id. The closing + 1u - 1u stands
    // for auto-cast being on and for level -1, which cancel each other in unsigned arithmetic.
    EXPECT_EQ(ability->ComputeCheckSum(),
              CheckSum::Fletcher32(std::vector<float>{0, 0, 0}.data(), 3) + CheckSum::Fletcher32(1.0f) + 1u - 1u);

    Entity* owner = game.GetPlayerSystem().GetPlayer(1);
    Entity* target = game.GetPlayerSystem().GetPlayer(2);
    ability->m_owner = owner;
    ability->target = target;
    ability->level = 2;
    // The sample turns auto-cast on by default, so storing false shows that the record and not the
    // definition decides the value after reading.
    ability->isAutoCastEnabled = false;
    // A quarter, like the offset values below, has an exact binary form, so the text and the
    // checksum can be compared without rounding.
    ability->cooldownRecoveryPerc = 0.25f;
    ability->lastCooldownRecoveryTick = 450;
    ability->offset = Vector3(1.5f, -2.0f, 3.0f);
    // A queued change is left pending on purpose: the expected text has no line for it, so queues
    // are not part of the saved record.
    ability->queuedLevelChanges.push_back(1);
    // Owner and target are written as entity ids only. The order of the fields is part of the
    // format, so moving one changes what a saved record means.
    EXPECT_EQ(game.RecordText([&](Archive& a) { ability->Write(a); }),
              "owner\n\tentityID " + std::to_string(owner->GetEntityID()) + "\ntarget\n\tentityID " +
                  std::to_string(target->GetEntityID()) +
                  "\nlevel 2\nisAutoCastEnabled FALSE\ncooldownRecoveryPerc 0.250000\n"
                  "lastCooldownRecoveryTick 450\noffset [ 1.500000 -2.000000 3.000000 ]\n");
    Ability* second = static_cast<Ability*>(game.Create("AbilityArcStorm"));
    Ability* third = static_cast<Ability*>(game.Create("AbilityArcStorm"));
    // The reader gets a queue entry of its own beforehand, so finding the queue empty later shows
    // that reading clears it.
    third->queuedAutoCastSettings.push_back(true);
    EXPECT_TRUE(game.RecordRoundTrips(*ability, *second, *third));
    // The ids in the record have been turned back into pointers to the very same entities, which
    // works because both still exist in the game.
    EXPECT_EQ(third->m_owner, owner);
    EXPECT_EQ(third->target, target);
    EXPECT_EQ(third->offset, ability->offset);
    EXPECT_TRUE(third->queuedLevelChanges.IsEmpty());
    EXPECT_TRUE(third->queuedAutoCastSettings.IsEmpty());
    EXPECT_EQ(third->ComputeCheckSum(), ability->ComputeCheckSum());
    // The offset is hashed as one block of three floats in x, y, z order, not as three separate
    // sums.
    const float words[3] = {1.5f, -2.0f, 3.0f};
    // The parts are added as unsigned 32-bit values and may wrap. Level 2 and tick 450 go in as
    // they are, and auto-cast, now off, adds nothing.
    EXPECT_EQ(ability->ComputeCheckSum(), static_cast<uint32_t>(owner->GetEntityID()) +
                                              static_cast<uint32_t>(target->GetEntityID()) +
                                              CheckSum::Fletcher32(words, 3) + CheckSum::Fletcher32(0.25f) + 2u + 450u);
}

TEST_F(AbilityPlayersTest, ContainerFillsNamedSlotsFindsAndReleases) {
    AbilityTestEntity ship;
    ship.SetGalaxy(&game.GetGalaxy());
    // Two slots that are not adjacent name the same ability, which tests both that gaps are kept
    // and which slot a search returns.
    ship.abilityNames.abilities[1] = EntityDefName(u"AbilityArcStorm");
    ship.abilityNames.abilities[3] = EntityDefName(u"AbilityArcStorm");
    // The argument true raises intrinsic abilities from -1 to their first level as they are
    // created.
    ship.CreateAbilities(true);
    game.ProcessCreated();
    EXPECT_EQ(ship.m_abilities[0], nullptr);
    EXPECT_EQ(ship.m_abilities[2], nullptr);
    EXPECT_EQ(ship.m_abilities[4], nullptr);
    ASSERT_NE(ship.m_abilities[1], nullptr);
    ASSERT_NE(ship.m_abilities[3], nullptr);
    IAbility* slot3 = ship.m_abilities[3]->GetIAbilityPtr();
    EXPECT_EQ(slot3->m_owner, &ship);
    EXPECT_EQ(slot3->level, 0);  // intrinsic, raised to its first level
    // Slots 1 and 3 both match, and the lower one is returned. An unknown name gives -1.
    EXPECT_EQ(ship.FindAbilityIndex(EntityDefName(u"AbilityArcStorm")), 1);
    EXPECT_EQ(ship.FindAbilityIndex(EntityDefName(u"AbilityOther")), -1);
    // Two known indexes must agree, whatever the texts say.
    const EntityDefName& own = ship.m_abilities[1]->GetDef()->name;
    // An index of -1 means not yet known. The slot's name is given a known one so that the
    // comparison by index below takes place; SetIndex can be called through a const reference.
    if (own.GetIndex() == -1) own.SetIndex(0);
    EntityDefName wrongIndex(u"AbilityArcStorm");
    // The text is the same but the index is one higher, which must be enough to reject the match.
    wrongIndex.SetIndex(own.GetIndex() + 1);
    EXPECT_EQ(ship.FindAbilityIndex(wrongIndex), -1);
    // This name has no index of its own, so the text decides, and it finds the ability even though
    // the slot's name has an index.
    EXPECT_EQ(ship.GetAbilityByDefName(EntityDefName(u"AbilityArcStorm")), ship.m_abilities[1]);
    // The container's checksum is the sum of its abilities' entity ids, and empty slots add
    // nothing to it.
    const uint32_t expectedSum = static_cast<uint32_t>(ship.m_abilities[1]->GetEntityID()) +
                                 static_cast<uint32_t>(ship.m_abilities[3]->GetEntityID());
    EXPECT_EQ(ship.ComputeCheckSum(), expectedSum);

    // The saved state; a version-192 saved game has no source type.
    const std::string text = game.RecordText([&](Archive& a) { ship.WriteContents(a); });
    // All five slots are written in order with -1 for an empty one, so position in the list is
    // what keeps each ability in its slot.
    EXPECT_EQ(text, "abilitySourceType \"Internal\"\nabilities\n\tEntityID -1\n\tEntityID " +
                        std::to_string(ship.m_abilities[1]->GetEntityID()) + "\n\tEntityID -1\n\tEntityID " +
                        std::to_string(ship.m_abilities[3]->GetEntityID()) + "\n\tEntityID -1\n");
    AbilityTestEntity copy;
    // The source type starts at a different value so that Internal afterwards can only have come
    // from the record.
    copy.abilitySourceType = AbilitySourceType::MinorFactionPlanet;
    game.ReadRecord(game.RecordText([&](Archive& a) { ship.WriteContents(a); }, ArchiveType::Binary),
                    [&](Archive& a) { copy.ReadContents(a); });
    EXPECT_EQ(copy.abilitySourceType, AbilitySourceType::Internal);
    // The copy holds the same entity as the ship, not a duplicate, since the record stores ids.
    EXPECT_EQ(copy.m_abilities[3], ship.m_abilities[3]);
    AbilityTestEntity old;
    // The older layout is written by hand with the slot array alone. Reading it as version 192
    // must not look for a source type, and it has to fall back to Internal.
    game.ReadRecord(game.RecordText([&](Archive& a) {
        const ArchivableEntityPtrArray::Array& written = ship.m_abilities;
        ArchivableEntityPtrArray slots(&written);
        a.WriteObject(u"abilities", slots);
    }, ArchiveType::Binary),
                    [&](Archive& a) { old.ReadContents(a, 192); });
    EXPECT_EQ(old.abilitySourceType, AbilitySourceType::Internal);
    EXPECT_EQ(old.m_abilities[1], ship.m_abilities[1]);
    // Both copies point at abilities that belong to the ship. Their slots are emptied so that the
    // ship remains the only holder.
    for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) copy.m_abilities[i] = old.m_abilities[i] = nullptr;

    {
        ReportRecorder reports;
        // Creating over filled slots asserts once for each occupied one, here slots 1 and 3, and
        // the second check makes sure nothing else is reported.
        ship.CreateAbilities(false);
        EXPECT_EQ(reports.CountAsserts(u"m_abilities.At(i) == nullptr"), 2);
        EXPECT_EQ(reports.All().size(), 2u);
    }
    // The replaced abilities are gone from the slots (they stay in the galaxy until its end).
    game.ProcessCreated();
    // The pointer is kept because releasing empties the slot. The entity itself stays valid until
    // the galaxy processes its released entities, so it can still be asked about.
    Entity* fresh = ship.m_abilities[3];
    ship.ReleaseAbilities();
    EXPECT_EQ(ship.m_abilities[3], nullptr);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(fresh));
    game.GetGalaxy().ProcessReleasedEntities();

    AbilityTestEntity empty;
    empty.SetGalaxy(&game.GetGalaxy());
    // With no names set, creation leaves every slot empty, which gives a checksum of 0.
    empty.CreateAbilities(true);
    EXPECT_EQ(empty.ComputeCheckSum(), 0u);
}

TEST_F(AbilityPlayersTest, GalaxyStepAdvancesEveryAbility) {
    AbilityTestEntity ship;
    ship.SetGalaxy(&game.GetGalaxy());
    ship.abilityNames.abilities[0] = EntityDefName(u"AbilityArcStorm");
    ship.CreateAbilities(true);
    game.ProcessCreated();
    IAbility* ability = ship.m_abilities[0]->GetIAbilityPtr();
    // Recovery starts from nothing, so the value after one step is exactly what that step added.
    ability->cooldownRecoveryPerc = 0.0f;
    game.SetGameTick(50);
    // The galaxy advances the ability through its own step; nothing here passes it the ship or
    // calls UpdateAbility.
    game.GetGalaxy().UpdateAbilitySystem();
    // Level 0 of the sample has a 60 s cooldown: half a second recovers 1/120.
    EXPECT_FLOAT_EQ(ability->cooldownRecoveryPerc, 0.5f / 60.0f);
    EXPECT_EQ(ability->lastCooldownRecoveryTick, 50);
    // The ship is a local object while its ability was created in the game. Releasing it now keeps
    // the ability from being left in use with a destroyed owner.
    ship.ReleaseAbilities();
}

// The damage a target has taken is measured from its maximum as its owner's research and its
// buffs raise it, not from the base value of its definition.
TEST_F(AbilityPlayersTest, HullAndShieldDamageConditionsMeasureFromTheRaisedMaximum) {
    using C = AIUseTargetCondition;
    AbilityDef def;
    MakeDef(def);
    IAbilityDef& a = def.abilityDef;
    // Both thresholds are 40, while the target will have 100 of its base 100 points. Measured from
    // the base, the damage would be 0 and both conditions would fail.
    a.onlyAutoCastWhenTargetHullDamageExceedsAmount.SetAll(40.0f);
    a.onlyAutoCastWhenTargetShieldDamageExceedsAmount.SetAll(40.0f);
    Owned o(def);
    AbilityTestEntity target;
    target.SetGalaxy(&game.GetGalaxy());
    target.maxHullPoints = 100.0f;
    target.hullPoints = 100.0f;
    target.maxShieldPoints = 100.0f;
    target.shieldPoints = 100.0f;
    // The modifier raises the maximum but not the current points. The gap this opens is the damage
    // the condition has to see.
    target.AddFloatModifier(BuffEntityModifierType::MaxHullPoints, 50.0f);
    target.AddFloatModifier(BuffEntityModifierType::MaxShieldPoints, 50.0f);
    for (int condition : {C::HullDamageExceedsAmount, C::ShieldDamageExceedsAmount}) {
        a.aiUseTargetCondition = static_cast<C::Enum>(condition);
        EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target)) << condition;
    }
    target.SetGalaxy(nullptr);
}

TEST(AbilityAITargetCondition, ConditionsOnTheTarget) {
    using C = AIUseTargetCondition;
    AbilityDef def;
    MakeDef(def);
    IAbilityDef& a = def.abilityDef;
    a.onlyAutoCastWhenTargetHullDamageExceedsAmount.SetAll(10.0f);
    a.onlyAutoCastWhenTargetShieldDamageExceedsAmount.SetAll(25.0f);
    a.onlyAutoCastWhenTargetAntimatterExceedsAmount.SetAll(30.0f);
    Owned o(def);
    AbilityTestEntity target;
    // Hull: a maximum of 100 built to half, at 40 points, misses 10.
    a.aiUseTargetCondition = C::HullDamageExceedsAmount;
    target.maxHullPoints = 100.0f;
    target.hullPoints = 40.0f;
    target.isBuiltOverTime = true;
    target.constructionPerc = 0.5f;
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    // The unfinished target has a maximum of 100 x 0.5 = 50, so 40.5 points miss only 9.5, half a
    // point under the threshold that exactly 10 has just met.
    target.hullPoints = 40.5f;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&target));
    // The target counts as fully built again, so the shield checks are not affected by the
    // half-built state.
    target.isBuiltOverTime = false;
    a.aiUseTargetCondition = C::ShieldDamageExceedsAmount;
    target.maxShieldPoints = 100.0f;
    // Shields use the same inclusive limit: 100 - 75 misses exactly 25 and passes, while 75.5
    // misses 24.5 and fails.
    target.shieldPoints = 75.0f;
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    target.shieldPoints = 75.5f;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&target));
    a.aiUseTargetCondition = C::AntimatterExceedsAmount;
    // Antimatter differs from hull and shields here. Exactly 30 does not pass a threshold of 30,
    // and the amount has to be greater.
    target.SetAntiMatter(30.0f);
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&target));
    target.SetAntiMatter(31.0f);
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    // A target without an antimatter pool fails the condition, even though 31 had just been
    // enough.
    target.hasPool = false;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&target));
    a.aiUseTargetCondition = C::IsNotAbilityDisabled;
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    target.boolModifiers[BuffEntityBoolModifierType::DisableAbilitiesUltimate] = true;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&target));
    a.aiUseTargetCondition = C::IsCapitalShipOrStarbase;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&target));
    target.isStarBase = true;
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    // The target is still a star base. Having no role to compare, it counts as different and the
    // condition holds.
    a.aiUseTargetCondition = C::IsDifferentRoleType;  // neither frigate nor module
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    a.aiUseTargetCondition = C::HasNoWeapons;
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    // A definition without a condition accepts the target, so leaving the setting out does not
    // block the ability.
    a.aiUseTargetCondition = C::Invalid;
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&target));
    a.aiUseTargetCondition = C::IsBoarded;
    // Boarding is looked up among the target's buffs, so a target without a buff container cannot
    // be boarded.
    target.hasBuffs = false;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&target));
}

TEST(AbilityAITargetCondition, CooldownOfAnotherAbilityButNeverAPassiveOne) {
    Testing::HeadlessGame game;
    // The clock equals the other ability's last recovery tick set below. No time has passed, so
    // the estimate stays at the 0 that is stored.
    game.SetGameTick(100);
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.aiUseTargetCondition = AIUseTargetCondition::HasAbilityInCooldown;
    Owned o(def);
    AbilityDef targetDef;
    MakeDef(targetDef);
    targetDef.abilityDef.useCostType = UseCostType::Passive;
    Owned other(targetDef);
    other.ability.cooldownRecoveryPerc = 0.0f;
    other.ability.lastCooldownRecoveryTick = 100;
    // The condition searches the target's slots, so the ability has to be placed in one and not
    // merely know its owner.
    other.ship.m_abilities[2] = &other.ability;
    // A recovered fraction of 0 would normally mean cooldown, but a passive ability is left out
    // because it has none to wait for.
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&other.ship));
    targetDef.abilityDef.useCostType = UseCostType::AntiMatter;
    EXPECT_TRUE(o.ability.MeetsAIUseTargetCondition(&other.ship));
    // An ability without a level does not count as cooling down either, although its fraction is
    // still 0.
    other.ability.level = -1;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&other.ship));
    other.ability.level = 0;
    other.ability.cooldownRecoveryPerc = 1.0f;
    EXPECT_FALSE(o.ability.MeetsAIUseTargetCondition(&other.ship));
    // The slot points at a member that is destroyed before the ship, so it is emptied first and
    // the ship never holds a dangling pointer.
    other.ship.m_abilities[2] = nullptr;
}

TEST(AbilityTargets, PointAimedAbilitiesTakeOnlyTheirOwnerInAGravityWell) {
    AbilityDef def;
    MakeDef(def);
    def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::CreateSpaceMine;
    // The rest of the test depends on this kind being aimed at a point, so that is settled before
    // anything else.
    ASSERT_EQ(def.abilityDef.m_buffApplyAction.GetTargetting(), BuffInstantActionTargetting::ArbitraryTarget);
    Owned o(def);
    AbilityTestEntity other;
    OrbitBodyTestEntity planet;
    RecordingGameEvents events;
    const std::u16string refusal =
        u"UseAbilityCannotUseAbitraryLocationOnEntity|IDS_GAMEMESSAGE_USEABILITYCANNOTUSEABITRARYLOCATIONONENTITY";
    // Outside any gravity well, even the owner is refused.
    EXPECT_FALSE(o.ability.CanUseOnTarget(&o.ship, false, true, false, false));
    EXPECT_EQ(Posted(events), std::vector<std::u16string>{refusal});
    // The planet's orbit body becomes the ship's parent and provides the gravity well that was
    // missing in the first check.
    o.ship.SetParent(&planet);
    events.events.clear();
    EXPECT_TRUE(o.ability.CanUseOnTarget(&o.ship, false, true, false, false));
    // The third argument asks for messages. With it false the refusal is silent, and the same call
    // with true posts the event.
    EXPECT_FALSE(o.ability.CanUseOnTarget(&other, false, false, false, false));
    EXPECT_TRUE(Posted(events).empty());
    EXPECT_FALSE(o.ability.CanUseOnTarget(&other, false, true, false, false));
    EXPECT_EQ(Posted(events), std::vector<std::u16string>{refusal});

    // Targeting classes without a target answer true after the report.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyBuffToSelf;
    ReportRecorder reports;
    // An action on the ability's own owner takes no target, so asking about one is a caller's
    // mistake. It is reported, yet the answer does not block the use.
    EXPECT_TRUE(o.ability.CanUseOnTarget(&other, false, false, false, false));
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
}

TEST(AbilityAutoCast, SettingAvailabilityQueuedValuesAndTheDebugSwitch) {
    AbilityDef def;
    MakeDef(def);
    // Availability belongs to the definition and the setting to the ability. Both have to be on,
    // so the first check still finds auto-cast off.
    def.abilityDef.m_isAutoCastAvailable = true;
    Owned o(def);
    EXPECT_FALSE(o.ability.IsAutoCastOn(Ctx::Simulation));
    o.ability.SetAutoCastEnabled(true);
    EXPECT_TRUE(o.ability.IsAutoCastOn(Ctx::Simulation));
    // As with levels, the UI follows the queued value while the simulation keeps to the stored one
    // until the change is applied.
    o.ability.queuedAutoCastSettings.push_back(false);
    EXPECT_FALSE(o.ability.IsAutoCastOn(Ctx::UI));
    EXPECT_TRUE(o.ability.IsAutoCastOn(Ctx::Simulation));
    // The debug switch overrides a setting that is on. It is shared by every ability, so it is
    // turned off again right after the check.
    GetAutoCastDisabledToggle().value = true;
    EXPECT_FALSE(o.ability.IsAutoCastOn(Ctx::Simulation));
    GetAutoCastDisabledToggle().value = false;
    // Auto-cast is still enabled on the ability itself, but a definition that does not offer it
    // takes precedence.
    def.abilityDef.m_isAutoCastAvailable = false;
    EXPECT_FALSE(o.ability.IsAutoCastOn(Ctx::Simulation));
    ReportRecorder reports;
    // Setting it on such an ability is reported but still carried out, as the field afterwards
    // shows.
    o.ability.SetAutoCastEnabled(false);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"IsAutoCastAvailable()"});
    EXPECT_FALSE(o.ability.isAutoCastEnabled);
}

// The performer's frame and its kinds.
BuffInstantActionParams ParamsFor(Entity* owner, int level) {
    BuffInstantActionParams params;
    // The owner doubles as first and last spawner. Tests that need another spawner replace it
    // afterwards, and those concerning players also set firstSpawnerPlayerOwner, which is not
    // filled here.
    params.owner = owner;
    params.firstSpawner = owner;
    params.lastSpawner = owner;
    params.level = level;
    return params;
}

TEST(InstantActionPerformer, AntimatterKinds) {
    using K = BuffInstantActionType;
    struct Case {
        K::Enum kind;
        float value;
        float start;
        float expected;
    };
    // Removing stops at 0 and restoring at the pool's maximum of 1000, so 990 + 30 gives 1000. The
    // percentages have different bases: removing takes 0.25 of the current 80, which is 20, while
    // restoring gives 0.1 of the maximum, which is 100 even from an empty pool. The last row
    // ignores its value and adds the target's 40 to 5.
    const Case cases[] = {
        {K::RemoveAntiMatter, 30.0f, 100.0f, 70.0f},      {K::RemoveAntiMatter, 300.0f, 100.0f, 0.0f},
        {K::RemoveAntiMatterPerc, 0.25f, 80.0f, 60.0f},   {K::RestoreAntiMatter, 30.0f, 100.0f, 130.0f},
        {K::RestoreAntiMatter, 30.0f, 990.0f, 1000.0f},   {K::RestoreAntiMatterPerc, 0.1f, 0.0f, 100.0f},
        {K::GainAntimatterEqualToTarget, 0.0f, 5.0f, 45.0f},
    };
    for (const Case& c : cases) {
        AbilityTestEntity owner;
        AbilityTestEntity target;
        target.SetAntiMatter(40.0f);
        owner.SetAntiMatter(c.start);
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        action.antiMatter.SetAll(c.value);
        BuffInstantActionRunState state;
        BuffInstantActionParams params = ParamsFor(&owner, 1);
        params.target = &target;
        action.Perform(state, params);
        EXPECT_FLOAT_EQ(owner.GetAntiMatter(), c.expected) << static_cast<int>(c.kind) << " " << c.value;
    }
}

TEST(InstantActionPerformer, LevelMinusOneReadsZeroAndStealingStopsAtWhatTheOwnerHas) {
    AbilityTestEntity owner;
    AbilityTestEntity spawner;
    owner.SetAntiMatter(20.0f);
    spawner.SetAntiMatter(0.0f);
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::StealAntiMatterForFirstSpawner;
    action.antiMatter.SetAll(50.0f);
    BuffInstantActionRunState state;
    // Level -1 has no entry in the amounts, so 50 is read as 0 and the first run moves nothing.
    BuffInstantActionParams params = ParamsFor(&owner, -1);
    params.firstSpawner = &spawner;
    action.Perform(state, params);
    EXPECT_EQ(owner.GetAntiMatter(), 20.0f);
    // At level 0 the action asks for 50, but the owner has 20. Only those 20 are taken and given,
    // so stealing never creates antimatter.
    params.level = 0;
    action.Perform(state, params);
    EXPECT_EQ(owner.GetAntiMatter(), 0.0f);
    EXPECT_EQ(spawner.GetAntiMatter(), 20.0f);

    // Converting damage: only hits of the action's damage type count.
    action.buffInstantActionType = BuffInstantActionType::ConvertDamageToAntiMatter;
    action.damageType = DamageType::ENERGY;
    action.antiMatterFromDamagePerc.SetAll(0.5f);
    params.hullDamage = 30.0f;
    params.shieldDamage = 10.0f;
    // The hit is of another type than the action's, so it converts nothing and the pool stays at
    // 0.
    params.damageInfo.m_enums.m_DamageType = DamageType::PHYSICAL;
    action.Perform(state, params);
    EXPECT_EQ(owner.GetAntiMatter(), 0.0f);
    // With the type matching, hull and shield damage count together: (30 + 10) x 0.5 = 20.
    params.damageInfo.m_enums.m_DamageType = DamageType::ENERGY;
    action.Perform(state, params);
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 20.0f);
}

TEST(InstantActionPerformer, UnknownKindsAndTheWeaponFiredKindOnlyReport) {
    AbilityTestEntity owner;
    owner.SetAntiMatter(10.0f);
    BuffInstantActionRunState state;
    // The values lie below the range, one past its end and far beyond it. The last one is a valid
    // kind which Perform reports and does not carry out.
    const int kinds[] = {-1, BuffInstantActionType::Count, 500, BuffInstantActionType::ApplyBuffToSelfOnWeaponFired};
    for (int kind : kinds) {
        BuffInstantAction action;
        action.buffInstantActionType = static_cast<BuffInstantActionType::Enum>(kind);
        // A new recorder for each kind shows that each gives exactly one report and not several
        // that add up over the loop.
        ReportRecorder reports;
        action.Perform(state, ParamsFor(&owner, 0));
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"}) << kind;
    }
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::RestoreAntiMatter;
    ReportRecorder reports;
    // A missing owner is reported and ends the action there, which keeps it from reaching through
    // the null pointer.
    action.Perform(state, ParamsFor(nullptr, 0));
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"params.owner != NULL"});
    EXPECT_EQ(owner.GetAntiMatter(), 10.0f);
}

TEST_F(AbilityPlayersTest, StealingResourcesMovesOnlyWhatTheVictimHolds) {
    PlayerPart(1).AddResource(Resource::Metal, -1, 30.0f);
    AbilityTestEntity victim;
    victim.SetGalaxy(&game.GetGalaxy());
    victim.playerOwnerIndex = 1;
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::StealResources;
    action.resourceToSteal = Resource::Metal;
    action.resourceAmount.SetAll(100.0f);
    BuffInstantActionRunState state;
    // The victim is the owner of the action. The thief is named separately as the first spawner's
    // player, because ParamsFor also makes the victim its own first spawner.
    BuffInstantActionParams params = ParamsFor(&victim, 0);
    params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(2);
    // The action asks for 100 and the victim's player holds 30, so 30 is what changes hands.
    action.Perform(state, params);
    EXPECT_FLOAT_EQ(PlayerPart(1).GetResource(Resource::Metal), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPart(2).GetResource(Resource::Metal), 30.0f);
    // Nothing left to take: nothing moves.
    action.Perform(state, params);
    EXPECT_FLOAT_EQ(PlayerPart(2).GetResource(Resource::Metal), 30.0f);
}

// What a theft moves is booked as stolen by the thief and as lost to stealing by the victim;
// a resource given by a buff is booked as gained from a buff, and only credits count toward
// the buff-credit tally.
TEST_F(AbilityPlayersTest, StolenAndGivenResourcesAreBookedUnderTheirContexts) {
    struct Case {
        float held;
        float wanted;
        float moved;
    };
    // The amount moved is the smaller of held and wanted. The rows cover holding less, nothing and
    // more than is wanted.
    const Case cases[] = {{120.0f, 500.0f, 120.0f}, {0.0f, 500.0f, 0.0f}, {800.0f, 500.0f, 500.0f}};
    for (const Case& c : cases) {
        IPlayer& victimPlayer = PlayerPart(1);
        IPlayer& thiefPlayer = PlayerPart(2);
        // The players keep their resources between rows, so the difference is added to bring the
        // victim to the wanted amount. It is negative when too much is held.
        victimPlayer.AddResource(Resource::Metal, -1, c.held - victimPlayer.GetResource(Resource::Metal));
        // The thief's amount and both totals grow over the rows, so each row compares against the
        // values from before it.
        const float thiefBefore = thiefPlayer.GetResource(Resource::Metal);
        const float stolenBefore =
            thiefPlayer.GetResourceChangeTotals().GetValue(Resource::Metal, ResourceChangeContext::GainedFromStealing);
        const float lostBefore =
            victimPlayer.GetResourceChangeTotals().GetValue(Resource::Metal, ResourceChangeContext::LostToStealing);
        AbilityTestEntity victim;
        victim.SetGalaxy(&game.GetGalaxy());
        victim.playerOwnerIndex = 1;
        BuffInstantAction action;
        action.buffInstantActionType = BuffInstantActionType::StealResources;
        action.resourceToSteal = Resource::Metal;
        action.resourceAmount.SetAll(c.wanted);
        BuffInstantActionRunState state;
        BuffInstantActionParams params = ParamsFor(&victim, 1);
        params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(2);
        action.Perform(state, params);
        // The purses and the booked totals must move by the same amount, or the statistics would
        // no longer explain the balances.
        EXPECT_FLOAT_EQ(victimPlayer.GetResource(Resource::Metal), c.held - c.moved) << c.held;
        EXPECT_FLOAT_EQ(thiefPlayer.GetResource(Resource::Metal), thiefBefore + c.moved) << c.held;
        EXPECT_FLOAT_EQ(
            thiefPlayer.GetResourceChangeTotals().GetValue(Resource::Metal, ResourceChangeContext::GainedFromStealing),
            stolenBefore + c.moved)
            << c.held;
        EXPECT_FLOAT_EQ(
            victimPlayer.GetResourceChangeTotals().GetValue(Resource::Metal, ResourceChangeContext::LostToStealing),
            lostBefore + c.moved)
            << c.held;
    }

    AbilityTestEntity ship;
    ship.SetGalaxy(&game.GetGalaxy());
    ship.playerOwnerIndex = 1;
    BuffInstantAction give;
    give.buffInstantActionType = BuffInstantActionType::GiveResourceToPlayer;
    // Crystal is given so that the closing check can show the credit tally staying at 0 while the
    // total for buffs rises to 40.
    give.resourceType = Resource::Crystal;
    give.resourceAmount.SetAll(40.0f);
    BuffInstantActionRunState state;
    const float crystalBefore = PlayerPart(1).GetResource(Resource::Crystal);
    give.Perform(state, ParamsFor(&ship, 0));
    EXPECT_FLOAT_EQ(PlayerPart(1).GetResource(Resource::Crystal), crystalBefore + 40.0f);
    EXPECT_FLOAT_EQ(
        PlayerPart(1).GetResourceChangeTotals().GetValue(Resource::Crystal, ResourceChangeContext::GainedFromBuff), 40.0f);
    EXPECT_FLOAT_EQ(PlayerPart(1).buffCreditsThisMinute, 0.0f);
}

TEST_F(AbilityPlayersTest, CreditsGivenToTheOwnersPlayerCountAsAbilityIncome) {
    AbilityTestEntity ship;
    ship.SetGalaxy(&game.GetGalaxy());
    ship.playerOwnerIndex = 1;
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::GiveCreditsToPlayer;
    // Only entry 2 is filled and the action runs at level 2, so the 75 credits show that the
    // amount is read at the level in the parameters.
    action.credits.SetValue(2, 75.0f);
    BuffInstantActionRunState state;
    action.Perform(state, ParamsFor(&ship, 2));
    EXPECT_FLOAT_EQ(PlayerPart(1).GetResource(Resource::Credits), 75.0f);
    EXPECT_FLOAT_EQ(PlayerPart(1).buffCreditsThisMinute, 75.0f);
    // Without an owner there is no player to pay. This is reported, and player 1 keeps the 75 it
    // had.
    ship.playerOwnerIndex = -1;
    ReportRecorder reports;
    action.Perform(state, ParamsFor(&ship, 2));
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"player != nullptr"});
    EXPECT_FLOAT_EQ(PlayerPart(1).GetResource(Resource::Credits), 75.0f);
}

TEST_F(AbilityPlayersTest, TemporaryOwnerChangeIsGivenBackToTheCreator) {
    AbilityTestEntity ship;
    ship.playerOwnerIndex = 1;
    // Creator and owner are kept apart so that a ship taken over for a time can find its way back.
    ship.creatorPlayerIndex = 1;
    AbilityTestEntity spawner;
    spawner.playerOwnerIndex = 2;
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::ChangePlayerIndexToFirstSpawner;
    BuffInstantActionRunState state;
    BuffInstantActionParams params = ParamsFor(&ship, 0);
    params.firstSpawner = &spawner;
    params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(2);
    action.Perform(state, params);
    EXPECT_EQ(ship.playerOwnerIndex, 2);
    // The temporary change leaves the creator at 1, and that is what the next action reads to
    // return the ship.
    EXPECT_EQ(ship.creatorPlayerIndex, 1);
    action.buffInstantActionType = BuffInstantActionType::ChangePlayerIndexToCreator;
    action.Perform(state, params);
    EXPECT_EQ(ship.playerOwnerIndex, 1);

    // A permanent change makes the new player the creator too.
    action.buffInstantActionType = BuffInstantActionType::ChangePlayerIndexToFirstSpawner;
    action.isPermanent = true;
    action.Perform(state, params);
    // Giving the ship back to its creator now changes nothing, because the permanent change made
    // player 2 the creator.
    action.buffInstantActionType = BuffInstantActionType::ChangePlayerIndexToCreator;
    action.Perform(state, params);
    EXPECT_EQ(ship.playerOwnerIndex, 2);
    EXPECT_EQ(ship.creatorPlayerIndex, 2);

    // With isPermanent still set, the ship ends with -1 as both owner and creator, so no player is
    // left to give it back to.
    action.buffInstantActionType = BuffInstantActionType::ChangePlayerIndexToNeutral;
    action.Perform(state, params);
    EXPECT_EQ(ship.playerOwnerIndex, -1);
    EXPECT_EQ(ship.creatorPlayerIndex, -1);
}

TEST(InstantActionPerformer, IncreaseOwnerAbilityLevelStepsUpAndStopsAtTheFirstFailure) {
    AbilityDef def;
    MakeDef(def);
    Owned o(def);
    // The action finds its ability by slot number in the owner's container, so the ability must be
    // in slot 2.
    o.ship.m_abilities[2] = &o.ability;
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::IncreaseOwnerAbilityLevel;
    // The index is stored as a float and loses its fraction, so 2.7 means slot 2.
    action.abilityIndex = 2.7f;
    // This is the level to reach, not the number of steps. From 0 the action climbs to 2, and an
    // ability already at 3 is left alone.
    action.abilityLevel.SetAll(2.0f);
    BuffInstantActionRunState state;
    action.Perform(state, ParamsFor(&o.ship, 1));
    EXPECT_EQ(o.ability.level, 2);
    o.ability.level = 3;
    action.Perform(state, ParamsFor(&o.ship, 1));
    EXPECT_EQ(o.ability.level, 3);  // never lowered

    struct Case {
        const char* name;
        float slot;
        int maxNumLevels;
        int source;
        const char16_t* report;
        int levelAfter;
    };
    // All rows aim at level 3 from 0. With two levels the first step reaches 1, then the next is
    // reported and the action stops, so the level does not go past the maximum. A source that is
    // not intrinsic fails at the first step. Slots 5 and -1 lie outside the container and never
    // reach the ability.
    const Case cases[] = {
        {"at the maximum", 2.0f, 2, Level::Intrinsic, u"!IsMaxLevel(UISimulationContext::Simulation)", 1},
        {"not intrinsic", 2.0f, 4, Level::FixedLevel0, u"m_def->m_levelSourceType == IAbilityDef::LevelSourceType::Intrinsic", 0},
        {"slot 5", 5.0f, 4, Level::Intrinsic, u"i >= 0 && i < MAX_SIZE", 0},
        {"slot -1", -1.0f, 4, Level::Intrinsic, u"i >= 0 && i < MAX_SIZE", 0},
    };
    for (const Case& c : cases) {
        // The ability reads this definition live, so changing it in place is enough and the Owned
        // need not be rebuilt.
        def.abilityDef.maxNumLevels = c.maxNumLevels;
        def.abilityDef.m_levelSourceType = static_cast<Level::Enum>(c.source);
        o.ability.level = 0;
        action.abilityIndex = c.slot;
        action.abilityLevel.SetAll(3.0f);
        ReportRecorder reports;
        action.Perform(state, ParamsFor(&o.ship, 0));
        // Exactly one report is expected. An action that carried on after a failure would report
        // again for each step still to go.
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{c.report}) << c.name;
        EXPECT_EQ(o.ability.level, c.levelAfter) << c.name;
    }
    // The slot must not keep pointing at the ability, which is destroyed before the ship.
    o.ship.m_abilities[2] = nullptr;
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// A planet stand-in of a minor faction.
class MinorFactionHolder : public Testing::AbilityTestEntity, public IMinorFactionOwned {
public:
    // The entity base comes first in the class and is constructed first, so the interface receives
    // a pointer to an entity part that already exists.
    MinorFactionHolder() : IMinorFactionOwned(this) {}
    using Entity::GetIMinorFactionOwnedPtr;
    // Returning the interface part is what makes this entity count as owned by a minor faction.
    // The using declaration keeps the base's overloads visible, which this override would
    // otherwise hide.
    IMinorFactionOwned* GetIMinorFactionOwnedPtr() override { return static_cast<IMinorFactionOwned*>(this); }
};

TEST_F(AbilityPlayersTest, AMinorFactionPlanetTakesItsFactionsAbilities) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    // The constants are global and shared with other tests, so the list is changed by reference
    // but copied first and put back at the end.
    auto& definitions = g_GameplayConstants->lesserholdsData.minorFactionPlayerDefs;
    const auto saved = definitions;
    definitions.resize(2);
    // The lookup goes from the planet to its owner, player 2, from there to faction definition 1,
    // and takes that definition's planet abilities. The ability is in slot 2 so that it cannot be
    // mistaken for the planet's own entry in slot 0.
    definitions[1].planetAbilities.abilities[2] = EntityDefName(u"AbilityArcStorm");
    PlayerPart(2).minorFactionPlayerDefIndex = 1;
    MinorFactionHolder planet;
    planet.SetGalaxy(&game.GetGalaxy());
    planet.playerOwnerIndex = 2;
    planet.minorFactionPlayerIndex = 2;
    planet.abilityNames.abilities[0] = EntityDefName(u"AbilityArcStorm");  // its own list is not used
    planet.CreateAbilities(true, AbilitySourceType::MinorFactionPlanet);
    game.ProcessCreated();
    EXPECT_EQ(planet.m_abilities[0], nullptr);
    ASSERT_NE(planet.m_abilities[2], nullptr);
    // The source type is kept with the container, so later lookups of the names follow the faction
    // as well.
    EXPECT_EQ(planet.abilitySourceType, AbilitySourceType::MinorFactionPlanet);
    planet.ReleaseAbilities();
    game.GetGalaxy().ProcessReleasedEntities();
    // A faction index outside the list, or no owner, gives no list after the report.
    {
        ReportRecorder reports;
        // The list was sized to two definitions, so 5 is past its end. The lookup reports it and
        // returns null without reading there.
        PlayerPart(2).minorFactionPlayerDefIndex = 5;
        EXPECT_EQ(planet.GetAbilityDefNames(), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1);
        // With no owner there is no player to ask for a faction, so this fails one step earlier
        // and with a different report.
        planet.playerOwnerIndex = -1;
        EXPECT_EQ(planet.GetAbilityDefNames(), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"minorFactionOwner != nullptr"), 1);
    }
    // An entity that belongs to no minor faction at all.
    {
        ReportRecorder reports;
        Testing::AbilityTestEntity plain;
        // The source is set by hand on an entity that lacks the minor faction interface, which is
        // the first link the lookup needs.
        plain.abilitySourceType = AbilitySourceType::MinorFactionPlanet;
        EXPECT_EQ(plain.GetAbilityDefNames(), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"m_thisEntity->GetIMinorFactionOwnedPtr() != nullptr"), 1);
    }
    PlayerPart(2).minorFactionPlayerDefIndex = -1;
    definitions = saved;
}

}  // namespace
}  // namespace Zorv
