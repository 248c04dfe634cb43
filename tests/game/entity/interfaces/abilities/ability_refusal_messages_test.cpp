// What a refused ability use tells the local player: each refusal the player can cause posts
// its game event with its text, at most once per test, and only when messages are asked for;
// the disabling flags, the hull that must stay above its cost and the costs read at the level
// of the asked context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Ctx = UISimulationContext;
using S = CanUseAbilityStatus;
using Bool = BuffEntityBoolModifierType;

// Pairs an ability with the entity that owns it. The ability keeps plain pointers to the
// definition and to the owner, so the definition passed in must outlive this object. Because the
// owner is declared first, it is built before the ability and destroyed after it.
struct Owned {
    explicit Owned(AbilityDef& d) : ability(&d) {
        ability.m_owner = &owner;
        // A new ability starts at level -1, which counts as having no level. Level 0 makes it
        // usable, so the refusals tested below come from the conditions each case sets.
        ability.level = 0;
    }
    AbilityTestEntity owner;
    Ability ability;
};

// Flattens each recorded event to "name|text id" in posting order, so one vector comparison checks
// the events, their texts, their order and that none is posted twice.
std::vector<std::u16string> Posted(const RecordingGameEvents& events) {
    std::vector<std::u16string> texts;
    for (const auto& e : events.events) texts.push_back(e.name + u"|" + e.textStringId);
    return texts;
}

const std::u16string kDisabled = u"UseAbilityDisabledByDebuff|IDS_GAMEMESSAGE_USEABILITYDISABLEDBYDEBUFF";
const std::u16string kCooldown = u"UseAbilityCooldownNotExpired|IDS_GAMEMESSAGE_USEABILITYCOOLDOWNNOTEXPIRED";
const std::u16string kAntimatter = u"UseAbilityNoAntimatter|IDS_GAMEMESSAGE_USEABILITYNOANTIMATTER";
// Shares its event name with the antimatter refusal; the text id alone tells the two apart, which
// is why the strings compared here carry both parts.
const std::u16string kHull = u"UseAbilityNoAntimatter|IDS_GAMEMESSAGE_USEABILITYNOHULL";

// Each case puts one ability in a fixed state and asks three times: for the status quietly, for
// the status with messages, and for the yes-or-no answer with messages. Asking must not change the
// state, so the answers have to agree.
TEST(AbilityRefusalMessages, EachRefusalPostsItsEventOnceWhenAsked) {
    struct Case {
        const char* name;
        UseCostType::Enum cost;
        int disableFlag;  // -1 for none
        bool immune;
        // The recovered fraction, not a time: 1.0 is ready and 0.5 is half way.
        float cooldown;
        float antimatter;
        float hull;
        // Passed as the first argument of the query. With it a passive ability gets as far as the
        // disable test; without it the same kind is refused as IS_PASSIVE with no message.
        bool passiveApplication;
        S::Enum expected;
        // In the order they must be posted, since the vectors are compared element by element.
        std::vector<std::u16string> messages;
    };
    // Every case is measured against costs of 50 antimatter and 80 hull. The two limits differ:
    // exactly 50 antimatter is enough, while exactly 80 hull is refused and 80.5 passes. With 49
    // and 80 both tests fail, so two messages are posted, antimatter first, and the status
    // returned is the hull one.
    const Case cases[] = {
        {"abilities disabled", UseCostType::AntiMatter, Bool::DisableAbilities, false, 1.0f, 100.0f, 500.0f, false,
         S::DISABLED_BY_BUFFS, {kDisabled}},
        {"an immunity cancels the ordinary disable", UseCostType::AntiMatter, Bool::DisableAbilities, true, 1.0f,
         100.0f, 500.0f, false, S::CAN_USE, {}},
        {"an immunity does not cancel the ultimate disable", UseCostType::AntiMatter, Bool::DisableAbilitiesUltimate,
         true, 1.0f, 100.0f, 500.0f, false, S::DISABLED_BY_BUFFS, {kDisabled}},
        {"disabled stops before the cooldown and the cost", UseCostType::AntiMatter, Bool::DisableAbilities, false,
         0.0f, 0.0f, 500.0f, false, S::DISABLED_BY_BUFFS, {kDisabled}},
        {"a passive update is told of its disable too", UseCostType::Passive, Bool::DisableAbilitiesUltimate, false,
         0.0f, 0.0f, 500.0f, true, S::DISABLED_BY_BUFFS, {kDisabled}},
        {"cooldown stops before the cost", UseCostType::AntiMatter, -1, false, 0.5f, 0.0f, 500.0f, false,
         S::COOLDOWN_NOT_EXPIRED, {kCooldown}},
        {"short of antimatter", UseCostType::AntiMatter, -1, false, 1.0f, 49.0f, 500.0f, false,
         S::NOT_ENOUGH_ANTIMATTER, {kAntimatter}},
        {"short of hull and antimatter: both told, the hull refusal kept", UseCostType::HullAndAntimatter, -1, false,
         1.0f, 49.0f, 80.0f, false, S::NOT_ENOUGH_HULL, {kAntimatter, kHull}},
        {"hull below its cost", UseCostType::HullAndAntimatter, -1, false, 1.0f, 50.0f, 79.0f, false,
         S::NOT_ENOUGH_HULL, {kHull}},
        {"hull just above its cost", UseCostType::HullAndAntimatter, -1, false, 1.0f, 50.0f, 80.5f, false, S::CAN_USE,
         {}},
        {"a passive ability asked for a use says nothing", UseCostType::Passive, -1, false, 0.0f, 0.0f, 500.0f, false,
         S::IS_PASSIVE, {}},
    };
    for (const Case& c : cases) {
        AbilityDef def;
        def.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
        def.abilityDef.maxNumLevels = 4;
        def.abilityDef.useCostType = c.cost;
        // The same cost at all levels keeps this test independent of which level is read; the next
        // test covers that choice.
        def.abilityDef.antiMatterCost.SetAll(50.0f);
        def.abilityDef.hullCost.SetAll(80.0f);
        def.abilityDef.cooldownTime.SetAll(10.0f);
        def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyBuffToTarget;
        Owned o(def);
        o.ability.cooldownRecoveryPerc = c.cooldown;
        o.owner.SetAntiMatter(c.antimatter);
        o.owner.hullPoints = c.hull;
        // The guard keeps the -1 of "no flag" from being used as an array index.
        if (c.disableFlag >= 0) o.owner.boolModifiers[c.disableFlag] = true;
        o.owner.boolModifiers[Bool::ImmuneToNonUltimateDisable] = c.immune;

        RecordingGameEvents events;
        // With messages off the status must already be the final one, and nothing may be posted.
        EXPECT_EQ(o.ability.GetCanUseAbilityStatus(c.passiveApplication, false, Ctx::Simulation), c.expected)
            << c.name;
        EXPECT_TRUE(events.events.empty()) << c.name;
        EXPECT_EQ(o.ability.GetCanUseAbilityStatus(c.passiveApplication, true, Ctx::Simulation), c.expected)
            << c.name;
        EXPECT_EQ(Posted(events), c.messages) << c.name;
        // The yes-or-no question posts the same.
        events.events.clear();
        // CAN_USE is the one status that maps to true. The list was emptied just before, otherwise
        // the case short of both costs would show four entries instead of two.
        EXPECT_EQ(o.ability.CanUseAbility(c.passiveApplication, true, Ctx::Simulation), c.expected == S::CAN_USE)
            << c.name;
        EXPECT_EQ(Posted(events), c.messages) << c.name;
    }
}

TEST(AbilityRefusalMessages, CostsAreReadAtTheLevelOfTheAskedContext) {
    AbilityDef def;
    def.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
    def.abilityDef.maxNumLevels = 4;
    def.abilityDef.useCostType = UseCostType::HullAndAntimatter;
    // Each level has its own value, so a cost read at the wrong level shows up as a different
    // number.
    const float antimatter[] = {10.0f, 20.0f, 40.0f, 80.0f};
    const float hull[] = {100.0f, 200.0f, 300.0f, 400.0f};
    for (int i = 0; i < 4; ++i) {
        def.abilityDef.antiMatterCost.SetValue(i, antimatter[i]);
        def.abilityDef.hullCost.SetValue(i, hull[i]);
    }
    Owned o(def);
    o.ability.level = 1;
    // One queued step lifts the interface level from 1 to 2 while the simulation stays at 1.
    // Antimatter is therefore 20 against 40, and hull 200 against 300.
    o.ability.queuedLevelChanges.push_back(1);
    EXPECT_FLOAT_EQ(o.ability.GetAntiMatterCost(Ctx::Simulation), 20.0f);
    EXPECT_FLOAT_EQ(o.ability.GetAntiMatterCost(Ctx::UI), 40.0f);
    EXPECT_FLOAT_EQ(o.ability.GetHullCost(Ctx::Simulation), 200.0f);
    EXPECT_FLOAT_EQ(o.ability.GetHullCost(Ctx::UI), 300.0f);
    // Without a level nothing is owed.
    o.ability.level = -1;
    o.ability.queuedLevelChanges.clear();
    // A level of -1 must give zero and not be used as an index into the four values.
    EXPECT_EQ(o.ability.GetAntiMatterCost(Ctx::Simulation), 0.0f);
    EXPECT_EQ(o.ability.GetHullCost(Ctx::Simulation), 0.0f);
}

// The price, crews and slots of a use are those of the level the simulation has, even when the
// local player's view already shows the level it has asked for.
class AbilityPriceLevelTest : public HeadlessGameTest {
protected:
    // The definition has to be added and the registry loaded before a player can be created from
    // it by name. The player is then listed under index 0, the index that Player() looks up and
    // that the ability's owner is given.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        Entity* player = game.Create("PlayerRace");
        player->GetIPlayerPtr()->SetIndex(0);
        players.allPlayers.push_back(player);
        players.normalPlayers[0] = player;
        // Takes in reports raised while the active player is set; they are not checked.
        ReportRecorder quiet;
        players.SetActivePlayerIndex(0);
    }
    IPlayer& Player() { return *game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr(); }
};

// Resources lie between the needs of the two levels: 150 credits cover 100 but not 200. If the
// interface context read its own level 1, the first three cases would be refused there.
TEST_F(AbilityPriceLevelTest, TheResourceTestsReadTheSimulationLevelInEveryContext) {
    struct Case {
        const char* name;
        UseCostType::Enum cost;
        float credits;
        int freeCrews;
        float freeSlots;
        S::Enum expected;
    };
    // Level 0 asks 100 credits, 1 crew and 2 slots; level 1 asks 200, 2 crews and 4 slots.
    const Case cases[] = {
        {"the level-0 price is affordable", UseCostType::Resources, 150.0f, 0, 0.0f, S::CAN_USE},
        {"the level-0 crews and slots are free", UseCostType::ResourcesAndMustHaveCapitalCrew, 150.0f, 1, 2.0f,
         S::CAN_USE},
        {"the level-0 slots are free", UseCostType::ResourcesAndMustHaveShipSlots, 150.0f, 0, 2.0f, S::CAN_USE},
        {"short even of the level-0 price", UseCostType::Resources, 50.0f, 0, 0.0f, S::NOT_ENOUGH_RESOURCES},
    };
    for (const Case& c : cases) {
        for (Ctx::Enum context : {Ctx::Simulation, Ctx::UI}) {
            AbilityDef def;
            def.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
            def.abilityDef.maxNumLevels = 4;
            def.abilityDef.useCostType = c.cost;
            def.abilityDef.cooldownTime.SetAll(10.0f);
            def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyBuffToTarget;
            def.abilityDef.creditCost.SetValue(0, 100.0f);
            def.abilityDef.creditCost.SetValue(1, 200.0f);
            def.abilityDef.requiredCapitalShipSlots.SetValue(0, 1.0f);
            def.abilityDef.requiredCapitalShipSlots.SetValue(1, 2.0f);
            def.abilityDef.requiredShipSlots.SetValue(0, 2.0f);
            def.abilityDef.requiredShipSlots.SetValue(1, 4.0f);
            Owned o(def);
            o.owner.SetGalaxy(&game.GetGalaxy());
            o.owner.playerOwnerIndex = 0;
            o.ability.queuedLevelChanges.push_back(1);
            // Guards the premise: if the interface did not show level 1, both contexts would agree
            // trivially and the test would prove nothing.
            ASSERT_EQ(o.ability.GetLevel(Ctx::UI), 1);
            IPlayer& player = Player();
            // The player is shared by all passes, so credits and slots are set anew each time.
            player.credits = c.credits;
            player.shipSlots.maxCapitalShipSlots = 3;
            player.shipSlots.usedCapitalShipSlots = 3 - c.freeCrews;
            player.shipSlots.maxSupplySlots = 10.0f;
            // Free slots are set through the used amount: 2 free means 8 of 10 used, which exactly
            // meets level 0's need of 2 but not level 1's 4.
            player.shipSlots.supplySlotsUsedByFrigates = 10.0f - c.freeSlots;
            EXPECT_EQ(o.ability.GetCanUseAbilityStatus(false, false, context), c.expected)
                << c.name << (context == Ctx::UI ? " (interface)" : " (simulation)");
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
