// The user actions that send commands: what each sends for the selection, sent by the local
// player of a headless game, carried out for that player and refused (and reported) for any
// other sender.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "game/command/command_sender_check.h"
#include "game/command/command_system.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/command/types/planet_module_commands.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/command/types/unit_ability_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Calls the user actions on a hand-made selection and takes the resulting commands straight from
// the game's pending list. A test makes entities, selects them, triggers an action and pulls the
// command out with TakeOne. It may then hand it to RefusedForAnotherThenCarriedOut, which runs the
// same object as player 1 and then as player 0, so later checks see its effects. Constants, button
// amounts, key state and settings are shared outside the fixture; TearDown puts the constants and
// button amounts back before the base fixture goes. Taken commands are raw pointers that belong to
// the taker.
class UserActionCommandsTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        // Each pair holds a text from the sample and the text that takes its place. The names
        // replaced here have no definition of their own in this fixture; abilities are put into
        // the slots later by GiveAbility.
        game.AddSampleDefinition("Carrier", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        // The count of prerequisites and the block that follows it are replaced as one text, so
        // that a count of 0 is not left standing before a prerequisite.
        game.AddSampleDefinition("SquadFighters", "Squad.entity",
                                 {{"\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSquads\"\n"
                                   "\t\tLevel 1\n",
                                   "\tNumResearchPrerequisites 0\n"},
                                  {"ability:0 \"SquadAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("AbilityArcStorm", "AbilityArcStorm.entity");
        // The same sample under a second name. The auto-cast test puts it into the same slot as
        // AbilityArcStorm to show that abilities are matched by definition and not by slot alone.
        game.AddSampleDefinition("AbilityOther", "AbilityArcStorm.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("Extractor", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("TradePort", "PlanetModuleTradePort.entity");
        // The upgrade count and the list are cut from two to one together. Upgrade index 0 is then
        // the sole valid one, and the star base test uses index 1 as the slot past the end.
        game.AddSampleDefinition(
            "StarBaseA", "StarBase.entity",
            {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
             {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
              "UpgradeTypeCount 1\nUpgradeType \"UpgradeA\""}});
        game.AddSampleDefinition("UpgradeA", "StarBaseUpgrade.entity");
    }
    void SetUpGame() override {
        // TakeSent reads the pending list of this command system, so it has to be attached before
        // a test triggers an action.
        game.AttachCommandSystem();
        // Read before SetGameplayConstants replaces them. If none were started, the pointer stays
        // null and TearDown hands null back.
        if (AreGameplayConstantsStarted()) previousConstants = &GetGameplayConstants();
        // The two counts differ so that a test can tell which one a press used: 2 without Shift, 5
        // with it.
        constants.economyData.buildCountSmallPerButtonPress = 2;
        constants.economyData.buildCountLargePerButtonPress = 5;
        SetGameplayConstants(&constants);
        // The race builds the two module types on its first orbit page.
        auto* race = const_cast<IPlayerDef*>(game.NormalPlayer(0).GetPlayerDef());
        ASSERT_NE(race, nullptr);
        // The order of adding fixes the action ids used below: the extractor is slot 0 (204
        // builds, 224 cancels) and the trade port is slot 1 (205 builds, 225 cancels). Slot 2, id
        // 206, stays unfilled.
        race->entities.planetModuleInfo.pages[0].Add(EntityDefName(u"Extractor"));
        race->entities.planetModuleInfo.pages[0].Add(EntityDefName(u"TradePort"));
        // Whatever was reported during setup is dropped, so that a test counts its own reports
        // alone.
        reports.Clear();
    }
    void TearDown() override {
        // Commands that a test left untaken, for instance after a failed assertion, are still
        // owned by nobody and are freed here. This needs the game's command system, so it comes
        // before the base teardown.
        for (Command* command : TakeSent()) delete command;
        // The abilities are the galaxy's entities of their own: the containers let go of them.
        for (const auto& [owner, slot] : givenSlots) owner->GetIAbilityContainerPtr()->m_abilities[slot] = nullptr;
        // The market test registers the address of a local variable, which is gone by now, so the
        // registration must not reach the next test.
        SetActionButtonAmounts(nullptr);
        // The installed constants are a member of this fixture and die with it, so the earlier
        // pointer goes back before that happens.
        SetGameplayConstants(previousConstants);
        // Last, because the steps above still reach into the command system and the ability
        // owners.
        SelectionFixture::TearDown();
    }

    // The commands sent since the last call, in order; the caller owns them.
    std::vector<Command*> TakeSent() {
        // Nothing is executed by taking: the commands leave the list before the game gets to
        // process them, so a test decides if and when they run.
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        std::vector<Command*> sent;
        for (int i = 0; i < pending.Size(); ++i) sent.push_back(pending[i]);
        // Clearing drops the pointers and not the commands, which the copies in the result still
        // refer to. It also makes the next call start from an empty list.
        pending.Clear();
        return sent;
    }
    // Exactly one command was sent: it is of the id and names the local player as its sender.
    template <class C>
    std::unique_ptr<C> TakeOne(int id) {
        std::vector<Command*> sent = TakeSent();
        EXPECT_EQ(sent.size(), 1u);
        // Surplus commands have already failed the size check; they are freed here because only
        // the first one is passed on.
        for (size_t i = 1; i < sent.size(); ++i) delete sent[i];
        if (sent.empty()) return nullptr;
        EXPECT_EQ(sent[0]->commandId, id);
        EXPECT_EQ(sent[0]->senderPlayerIndex, 0);
        // The downcast below is valid only if the id belongs to C. On a mismatch the command is
        // freed and null returned, which is why callers assert on the result before reading
        // fields.
        if (sent[0]->commandId != id) {
            delete sent[0];
            return nullptr;
        }
        return std::unique_ptr<C>(static_cast<C*>(sent[0]));
    }
    // From player 1 the command changes nothing and one refusal is reported; then it arrives
    // from the local player as every machine carries it out.
    void RefusedForAnotherThenCarriedOut(Command& command, int rule) {
        // The caller states which check the command falls under: OwnedEntities for commands that
        // name entities, ActingPlayer for those that name a player, such as market trades and
        // bounties.
        EXPECT_EQ(CommandSenderRule::Of(command.commandId), rule) << command.commandId;
        // The checksum stands in for the whole state: it is compared after the refused run, so a
        // change to anything it covers would show without naming fields one by one.
        const uint32_t before = game.GetGalaxy().GetCheckSum(true);
        reports.Clear();
        command.senderPlayerIndex = 1;
        // The foreign run skips OnLocalExecute, which is done below for the local sender alone.
        command.Execute(&game.GetGalaxy());
        const auto logs = reports.Logs();
        EXPECT_FALSE(logs.empty()) << command.commandId;
        // All reports of the refused run must be refusals of sender 1, so an unrelated report
        // fails the test as well.
        for (const auto& log : logs) EXPECT_NE(log.find(u" refused: sender 1 "), std::u16string::npos);
        EXPECT_EQ(game.GetGalaxy().GetCheckSum(true), before) << command.commandId;
        reports.Clear();
        command.senderPlayerIndex = 0;
        // The local step comes before Execute, with the sender already set back to 0. The command
        // really takes effect here, so callers must read any "before" value ahead of this call.
        command.OnLocalExecute(&game.GetGalaxy());
        command.Execute(&game.GetGalaxy());
        // Only refusals count as failures in this run; other reports are let through.
        for (const auto& log : reports.Logs()) EXPECT_EQ(log.find(u" refused: "), std::u16string::npos);
        reports.Clear();
    }
    static std::vector<int> Ids(const EntityIDList& list) {
        std::vector<int> out;
        for (int id : list) out.push_back(id);
        return out;
    }
    // Writes the key straight into the global input state. The tests use it to pick the large
    // press amount or to queue an order instead of replacing the current ones.
    void HoldShift(bool held) { g_DirectInput.SetKeyState(DirectInput::kLeftShift, held); }

    // An ability entity of the definition in the entity's slot, at its first level, usable at
    // no cost; targetting gives the action kind.
    Entity* GiveAbility(Entity* owner, int slot, const std::string& definition, int actionType) {
        Entity* ability = game.Create(definition);
        EXPECT_NE(ability, nullptr);
        if (ability == nullptr) return nullptr;
        IAbility& part = *ability->GetIAbilityPtr();
        part.m_owner = owner;
        // Levels count from 0, so 0 is the first level and not "unlearned".
        part.level = 0;
        // Cost, prerequisites and action kind are stored in the definition and not in the entity.
        // The edits therefore outlast this call, and tests change the same definition again to
        // make the ability passive or to alter its targetting.
        auto& def = const_cast<IAbilityDef&>(*part.GetAbilityDef());
        def.useCostType = UseCostType::None;
        def.m_researchPrerequisites = ResearchPrerequisites();
        def.m_buffApplyAction.buffInstantActionType = static_cast<BuffInstantActionType::Enum>(actionType);
        // The slot is written directly, without the container having created the ability. The pair
        // is remembered so that TearDown can empty the slot again.
        owner->GetIAbilityContainerPtr()->m_abilities[slot] = ability;
        givenSlots.push_back({owner, slot});
        return ability;
    }

    // Owner and slot of each ability given by hand. TearDown dereferences the owners, so an entity
    // listed here must live until then.
    std::vector<std::pair<Entity*, int>> givenSlots;
    Testing::ScriptedInput input;
    ReportRecorder reports;
    GameplayConstants constants;
    // Stays null if no constants were started before this test.
    const GameplayConstants* previousConstants = nullptr;
};

TEST_F(UserActionCommandsTest, ASquadRequestIsOneCommandOfDeltaOnePerBuildCountAndNoneForACountOfZero) {
    Entity* carrier = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    // Makes sure the carrier is what the action will find; otherwise the cases that expect no
    // command would pass for the wrong reason.
    ASSERT_EQ(Listed(selection.GetEntitiesForAction(UserActionType::ManageSquads)), std::vector<Entity*>{carrier});
    struct Case {
        bool shift;
        int small, large;
        size_t sent;
    };
    // The count becomes a number of commands and not a larger delta. Small 2 without Shift gives
    // two commands, large 5 with Shift gives five. Zero gives none, and so does -1 with Shift,
    // where the small count of 2 is not used as a fallback.
    for (const Case& c : {Case{false, 2, 5, 2}, Case{true, 2, 5, 5}, Case{false, 0, 5, 0}, Case{true, 2, -1, 0}}) {
        HoldShift(c.shift);
        constants.economyData.buildCountSmallPerButtonPress = c.small;
        constants.economyData.buildCountLargePerButtonPress = c.large;
        UserActionSystem::IncreaseSquadRequest(0);
        std::vector<Command*> sent = TakeSent();
        EXPECT_EQ(sent.size(), c.sent) << c.shift << " " << c.small << " " << c.large;
        for (Command* command : sent) {
            auto& request = static_cast<ChangeSquadRequestCommand&>(*command);
            EXPECT_EQ(request.commandId, CommandId::ChangeSquadRequest);
            EXPECT_EQ(request.delta, 1);
            EXPECT_EQ(request.squadTypeIndex, 0);
            EXPECT_EQ(request.squadOwnerIDs.Size(), 1);
            EXPECT_EQ(*request.squadOwnerIDs.Begin(), carrier->GetEntityID());
            // Just the local step runs, not Execute. The baseline for the later comparison is read
            // after this loop, so anything these steps leave behind is already part of it.
            request.OnLocalExecute(&game.GetGalaxy());
            delete command;
        }
    }
    HoldShift(false);
    // One command per press from here on, as TakeOne expects exactly one. With a count of 2 it
    // would fail.
    constants.economyData.buildCountSmallPerButtonPress = 1;
    UserActionSystem::DecreaseSquadRequest(1);
    auto decrease = TakeOne<ChangeSquadRequestCommand>(CommandId::ChangeSquadRequest);
    ASSERT_NE(decrease, nullptr);
    EXPECT_EQ(decrease->delta, -1);
    EXPECT_EQ(decrease->squadTypeIndex, 1);

    UserActionSystem::IncreaseSquadRequest(0);
    auto increase = TakeOne<ChangeSquadRequestCommand>(CommandId::ChangeSquadRequest);
    ASSERT_NE(increase, nullptr);
    ISquadOwner& owner = *carrier->GetISquadOwnerPtr();
    // Read right before the command runs. It is executed twice below, as player 1 and as player 0,
    // and a rise of exactly 1 shows that the refused run added nothing.
    const int requested = owner.GetSquadTypeInfo(0).numRequested;
    RefusedForAnotherThenCarriedOut(*increase, CommandSenderRule::OwnedEntities);
    EXPECT_EQ(owner.GetSquadTypeInfo(0).numRequested, requested + 1);
}

TEST_F(UserActionCommandsTest, LaunchAndDockGoOncePerInputUpdate) {
    Entity* carrier = Make("Carrier", 0);
    selection.SelectOnly(carrier);
    // Three calls fall within one input update and a single command comes out. It is the first
    // call's, type 1 and launch, so the later dock and the squad form are dropped and not merged.
    actions.LaunchOrDockSquadType(1, true);
    actions.LaunchOrDockSquadType(1, false);
    actions.LaunchOrDockSquads(true);
    auto first = TakeOne<LaunchOrDockSquadCommand>(CommandId::LaunchOrDockSquad);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->squadTypeIndex, 1);
    EXPECT_TRUE(first->isLaunch);
    EXPECT_TRUE(first->stopAllOrders);
    EXPECT_EQ(first->entityIDs.Size(), 1);

    // Stands in for the next input update. Without a new count the following call would send
    // nothing, as the two dropped calls above show.
    ++g_UserInputUpdateCount;
    HoldShift(true);
    actions.LaunchOrDockSquadType(2, false);
    auto second = TakeOne<LaunchOrDockSquadCommand>(CommandId::LaunchOrDockSquad);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isLaunch);
    EXPECT_FALSE(second->stopAllOrders) << "Shift queues the order";
    RefusedForAnotherThenCarriedOut(*second, CommandSenderRule::OwnedEntities);

    // The squad form: the selected squads, no squad type.
    ++g_UserInputUpdateCount;
    actions.LaunchOrDockSquads(true);
    auto squads = TakeOne<LaunchOrDockSquadCommand>(CommandId::LaunchOrDockSquad);
    ASSERT_NE(squads, nullptr);
    EXPECT_EQ(squads->squadTypeIndex, -1);
    // Just the carrier is selected and no squad, so the command goes out with an empty list.
    EXPECT_TRUE(squads->entityIDs.IsEmpty());
}

TEST_F(UserActionCommandsTest, ACarrierOffersItsSquadTypesAndASquadAloneItsOwnLaunchOrDock) {
    Entity* carrier = Make("Carrier", 0);
    Entity* squad = carrier->GetISquadOwnerPtr()->CreateSquad(0);
    ASSERT_NE(squad, nullptr);
    // Finishes the creation of the new squad before it is selected and its order is read.
    game.ProcessCreated();
    created.push_back(squad);
    // What is offered depends on the order the new squad happens to have, so the expected values
    // are derived from it instead of being fixed.
    const int order = GetCurrentOrderTypeOfEntity(squad);
    const bool docking = order == OrderType::DOCK;
    selection.SelectOnly(carrier);
    selection.AddEntity(squad);
    actions.m_ActionGridState = ActionGridState::ManageSquadrons;
    // "ActionSquadOwnerLaunchAll0" and "ActionSquadOwnerDockAll0"; type 1 has no squad.
    EXPECT_EQ(actions.IsActionAvailable(108, true), docking);
    EXPECT_EQ(actions.IsActionAvailable(112, true), !docking);
    EXPECT_FALSE(actions.IsActionAvailable(109, false));
    EXPECT_FALSE(actions.IsActionAvailable(113, false));
    // The squads' own actions are not offered beside their carrier.
    EXPECT_FALSE(actions.IsActionAvailable(116, false));
    EXPECT_FALSE(actions.IsActionAvailable(117, false));
    actions.m_ActionGridState = ActionGridState::Root;
    EXPECT_FALSE(actions.IsActionAvailable(108, true)) << "on its page only";

    selection.SelectOnly(squad);
    ASSERT_EQ(selection.GetActionEntity(UserActionType::Squad), squad);
    // 117 is the squad's own launch and follows the same rule as 108. 116, its dock, also drops
    // out under AUTODOCK, so with that order neither of the two is offered.
    EXPECT_EQ(actions.IsActionAvailable(117, true), docking);
    EXPECT_EQ(actions.IsActionAvailable(116, true), !docking && order != OrderType::AUTODOCK);
    actions.LaunchOrDockSquads(false);
    auto dock = TakeOne<LaunchOrDockSquadCommand>(CommandId::LaunchOrDockSquad);
    ASSERT_NE(dock, nullptr);
    // With the squad itself selected the command names it directly, and the squad type stays -1.
    EXPECT_EQ(Ids(dock->entityIDs), std::vector<int>{squad->GetEntityID()});
    EXPECT_EQ(dock->squadTypeIndex, -1);
    RefusedForAnotherThenCarriedOut(*dock, CommandSenderRule::OwnedEntities);
    selection.SelectOnly(nullptr);
}

TEST_F(UserActionCommandsTest, AnUntargetedAbilityIsUsedAtOnceAndATargetedOneWaitsForTheClick) {
    Entity* ship = Make("Carrier", 0);
    Entity* ability = GiveAbility(ship, 2, "AbilityArcStorm", BuffInstantActionType::ApplyBuffToSelf);
    ASSERT_NE(ability, nullptr);
    selection.SelectOnly(ship);
    ASSERT_EQ(selection.GetActionEntity(UserActionType::UseAbility), ship);
    ASSERT_TRUE(UserActionSystem::CanUseAbility(2, false));

    actions.UseAbility(2);
    auto use = TakeOne<SetCapitalShipUseAbilityCommand>(CommandId::SetCapitalShipUseAbility);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->targetterID, ship->GetEntityID());
    // An ability that applies to its own user needs no target, so the target id stays at -1.
    EXPECT_EQ(use->targetID, -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(use->abilityType.GetName()),
                 reinterpret_cast<const char*>(u"AbilityArcStorm"));
    // Sending at once must not leave the cursor waiting for a click as well.
    EXPECT_EQ(Pending().m_State, PendingCursorActionState::None);
    RefusedForAnotherThenCarriedOut(*use, CommandSenderRule::OwnedEntities);

    // A single target or a location: nothing is sent, the click is awaited.
    for (int kind : {static_cast<int>(BuffInstantActionType::ApplyBuffToTarget),
                     static_cast<int>(BuffInstantActionType::ApplyBuffToTargetsInRadius)}) {
        auto& def = const_cast<IAbilityDef&>(*ability->GetIAbilityPtr()->GetAbilityDef());
        def.m_buffApplyAction.buffInstantActionType = static_cast<BuffInstantActionType::Enum>(kind);
        // The expected branch comes from the game's own mapping of action kinds to targetting, so
        // the loop tests UseAbility against that mapping and not against a second copy of it.
        const int targetting = GetBuffInstantActionTargetting(kind);
        // The single target case leaves a pending action behind. Without the reset, the next kind
        // would start with that state and its check for None would say nothing about its own call.
        actions.SetPendingActionState(PendingCursorActionState::None);
        actions.UseAbility(2);
        if (targetting == BuffInstantActionTargetting::SingleTarget) {
            EXPECT_TRUE(TakeSent().empty());
            EXPECT_EQ(Pending().m_State, PendingCursorActionState::UseAbility);
            EXPECT_EQ(Pending().m_pAbilityUser, ship);
            // The click that follows needs to know who uses which slot, so both are kept in the
            // pending state.
            EXPECT_EQ(Pending().m_AbilityIndex, 2);
        } else {
            for (Command* command : TakeSent()) delete command;
            EXPECT_EQ(Pending().m_State, PendingCursorActionState::None) << "targets in a radius go at once";
        }
    }
    // A passive ability is never ready, and an empty slot does nothing.
    const_cast<IAbilityDef&>(*ability->GetIAbilityPtr()->GetAbilityDef()).useCostType = UseCostType::Passive;
    EXPECT_FALSE(UserActionSystem::CanUseAbility(2, true));
    EXPECT_FALSE(actions.CanDoAction(87, false));
    actions.UseAbility(2);
    actions.UseAbility(4);
    EXPECT_TRUE(TakeSent().empty());
}

// An own ship that may not act (its player has lost) still shows its passive abilities, and
// only those: the slot of an active ability is not offered.
TEST_F(UserActionCommandsTest, AnOwnShipThatCannotActStillShowsItsPassiveAbilities) {
    Entity* ship = Make("Carrier", 0);
    Entity* passive = GiveAbility(ship, 1, "AbilityArcStorm", BuffInstantActionType::ApplyBuffToSelf);
    ASSERT_NE(passive, nullptr);
    selection.SelectOnly(ship);
    ASSERT_TRUE(actions.IsAbilityAvailable(1, false)) << "the ship acts: its ability is offered";
    // From here on the ability is passive. The first availability check, made while it was active,
    // shows that the ship is offered its ability as long as it can act.
    const_cast<IAbilityDef&>(*passive->GetIAbilityPtr()->GetAbilityDef()).useCostType = UseCostType::Passive;
    IPlayer& player = game.NormalPlayer(0);
    const int status = player.GetVictoryStatus();
    // A lost player is the way to get a ship that is still owned but cannot act. The old status is
    // kept and set back at the end.
    player.SetVictoryStatus(IPlayer::kVictoryStatusLost);
    ASSERT_EQ(selection.GetActionEntity(UserActionType::UseAbility), nullptr) << "a lost player controls nothing";
    EXPECT_TRUE(actions.IsAbilityAvailable(1, false)) << "passive: shown all the same";
    EXPECT_FALSE(actions.IsAbilityAvailable(2, false)) << "an empty slot";
    // Only the cost type changes back, so the different answer comes from the ability being active
    // and not from the ship.
    const_cast<IAbilityDef&>(*passive->GetIAbilityPtr()->GetAbilityDef()).useCostType = UseCostType::None;
    EXPECT_FALSE(actions.IsAbilityAvailable(1, false)) << "an active ability of a ship that cannot act";
    // Another player's ship shows none of them.
    const_cast<IAbilityDef&>(*passive->GetIAbilityPtr()->GetAbilityDef()).useCostType = UseCostType::Passive;
    ship->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    EXPECT_FALSE(actions.IsAbilityAvailable(1, false));
    // Owner and status are put back by hand because both were written directly into the game's
    // objects.
    ship->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    player.SetVictoryStatus(status);
}

TEST_F(UserActionCommandsTest, AnAutoCastToggleSetsEveryMatchingCopyToTheOppositeOfTheActionEntitys) {
    Entity* a = Make("Carrier", 0);
    Entity* b = Make("Carrier", 0);
    Entity* c = Make("Carrier", 0);
    Entity* d = Make("Carrier", 0);
    Entity* abilityA = GiveAbility(a, 1, "AbilityArcStorm", BuffInstantActionType::ApplyBuffToTarget);
    Entity* abilityB = GiveAbility(b, 1, "AbilityArcStorm", BuffInstantActionType::ApplyBuffToTarget);
    Entity* abilityC = GiveAbility(c, 1, "AbilityArcStorm", BuffInstantActionType::ApplyBuffToTarget);
    // Same slot and action kind but another definition, so it must be missing from the toggle's
    // list.
    GiveAbility(d, 1, "AbilityOther", BuffInstantActionType::ApplyBuffToTarget);
    for (Entity* ship : {a, b, c, d}) selection.AddEntity(ship);
    Entity* user = selection.GetActionEntity(UserActionType::UseAbility);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user, d) << "the first added stays sub-selected";
    ASSERT_TRUE(abilityA->GetIAbilityPtr()->IsAutoCastAvailable());

    // Read the way the interface sees it and before the toggle. The sent value is the opposite of
    // this one state: if it is off, all matching copies are told to turn on, whatever their own
    // state is.
    const bool wasOn = user->GetIAbilityContainerPtr()->GetAbility(1)->GetIAbilityPtr()->IsAutoCastOn(UISimulationContext::UI);
    UserActionSystem::ToggleAbilityAutoCast(1);
    auto toggle = TakeOne<SetAbilityAutoCastCommand>(CommandId::SetAbilityAutoCast);
    ASSERT_NE(toggle, nullptr);
    std::vector<int> ids = Ids(toggle->abilityEntityIDs);
    // Both lists are sorted because the order of the ids in the command does not matter to this
    // test.
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected{abilityA->GetEntityID(), abilityB->GetEntityID(), abilityC->GetEntityID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(toggle->isAutoCastEnabled, !wasOn);
    RefusedForAnotherThenCarriedOut(*toggle, CommandSenderRule::OwnedEntities);
    EXPECT_EQ(abilityB->GetIAbilityPtr()->isAutoCastEnabled, !wasOn);

    // No ability in the slot, or one that cannot cast itself: nothing.
    UserActionSystem::ToggleAbilityAutoCast(3);
    // Edits the definition and not a single ship's ability, so that the ability in slot 1 no
    // longer offers auto-cast.
    const_cast<IAbilityDef&>(*abilityA->GetIAbilityPtr()->GetAbilityDef()).m_isAutoCastAvailable = false;
    UserActionSystem::ToggleAbilityAutoCast(1);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(UserActionCommandsTest, AbilityLevelsAndBoughtLevelsNameTheSubSelectedCapitalShip) {
    Entity* ship = Make("Carrier", 0);
    GiveAbility(ship, 0, "AbilityArcStorm", BuffInstantActionType::ApplyBuffToTarget);
    selection.SelectOnly(ship);
    UserActionSystem::IncreaseAbilityLevel(3);
    EXPECT_TRUE(TakeSent().empty()) << "an empty slot";
    UserActionSystem::IncreaseAbilityLevel(0);
    auto level = TakeOne<IncreaseCapitalAbilityLevelCommand>(CommandId::IncreaseCapitalAbilityLevel);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->capitalShipID, ship->GetEntityID());
    EXPECT_EQ(level->abilityIndex, 0);
    // Only the sender rule is looked at here; the command is never executed, so the ship's ability
    // level stays as it is.
    EXPECT_EQ(CommandSenderRule::Of(level->commandId), CommandSenderRule::OwnedEntities);

    // A bought level counts for the cancel's readiness while its command is still in flight.
    ICapitalShip& capital = *ship->GetICapitalShipPtr();
    EXPECT_FALSE(actions.CanDoAction(121, false)) << "nothing bought";
    // Queues a change by hand, as if a purchase were on its way, to show that the cancel looks at
    // queued changes and not just at levels already bought.
    capital.queuedPurchaseChanges.Add(1);
    EXPECT_TRUE(actions.CanDoAction(121, false));
    // Emptied again, so the queue holds nothing when the decrease is requested below. The command
    // is sent all the same: the call does not depend on what CanDoAction answers.
    capital.queuedPurchaseChanges.Clear();

    UserActionSystem::ChangeQueuedPurchasedLevel(false);
    auto purchase = TakeOne<ChangeCapitalShipQueuedPurchasedLevelCommand>(CommandId::ChangeCapitalShipQueuedPurchasedLevel);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->capitalShipID, ship->GetEntityID());
    EXPECT_FALSE(purchase->doIncrease);
    RefusedForAnotherThenCarriedOut(*purchase, CommandSenderRule::OwnedEntities);
}

TEST_F(UserActionCommandsTest, AModuleIsPlacedAutomaticallyByTheSettingsOrWaitsForTheClick) {
    Entity* planet = Make("PlanetA", 0);
    selection.SelectOnly(planet);
    ASSERT_EQ(selection.GetActionEntity(UserActionType::BuildPlanetModule), planet);
    ASSERT_STREQ(reinterpret_cast<const char*>(actions.GetPlanetModuleTypeForAction(204, false).GetName()),
                 reinterpret_cast<const char*>(u"Extractor"));
    // These index the settings. They are not action ids, although 87 is also used as an action id
    // in the ability test.
    constexpr int kAutoPlace = 87;
    constexpr int kAutoPlaceExtractors = 94;
    // If nothing is sent, the cursor must be waiting for a place instead. The last field tells
    // whether the sent command asks for positions to be assigned.
    struct Case {
        bool autoPlace, extractors;
        int id;
        bool sent, assignPositions;
    };
    // 204 the extractor, 205 the trade port, both of orbit 0.
    const Case cases[] = {{false, true, 204, true, false},
                          {false, true, 205, false, false},
                          {true, false, 205, true, true},
                          {true, false, 204, true, false},
                          {false, false, 204, false, false}};
    // Either setting is enough to send an extractor, as the first and fourth cases show, and it
    // never asks for positions. The trade port looks at the general setting alone: it waits for
    // the click in the second case and is sent with assigned positions in the third. With both
    // settings off, the extractor waits too.
    for (const Case& c : cases) {
        g_Settings->SetBool(kAutoPlace, c.autoPlace);
        g_Settings->SetBool(kAutoPlaceExtractors, c.extractors);
        // Shift is tied to the trade port, so its count must be 5 and the extractor's 2.
        HoldShift(c.id == 205);
        // A case that waits for the click leaves PlaceModule pending, which would otherwise carry
        // over into the next case.
        actions.SetPendingActionState(PendingCursorActionState::None);
        actions.BuildPlanetModule(c.id);
        std::vector<Command*> sent = TakeSent();
        // The loop variable is a reference, so comparing addresses picks out the first case. One
        // executed command is enough; the others are only inspected and leave the planet as it is.
        if (c.sent && &c == &cases[0]) {
            ASSERT_EQ(sent.size(), 1u);
            RefusedForAnotherThenCarriedOut(*sent[0], CommandSenderRule::OwnedEntities);
        }
        // Must come before sent[0] is read below, as the assertion leaves the test if the number
        // of commands is wrong.
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.autoPlace << c.extractors << c.id;
        if (c.sent) {
            auto& command = static_cast<AddRemovePlanetModuleCommand&>(*sent[0]);
            EXPECT_EQ(command.planetID, planet->GetEntityID());
            EXPECT_EQ(command.count, c.id == 205 ? 5 : 2) << "the build count per press";
            EXPECT_EQ(command.assignPositions, c.assignPositions);
            EXPECT_EQ(command.resourceAsteroidID, -1);
            EXPECT_TRUE(command.removeEntityIds.IsEmpty());
            EXPECT_EQ(Pending().m_State, PendingCursorActionState::None);
            delete sent[0];
        } else {
            EXPECT_EQ(Pending().m_State, PendingCursorActionState::PlaceModule);
            EXPECT_EQ(Pending().m_pPlanet, planet);
            EXPECT_TRUE(Pending().m_ModuleType == EntityDefName(c.id == 204 ? u"Extractor" : u"TradePort"));
        }
    }
    // The settings are global, so they are not left at whatever the last case needed. Automatic
    // placing is off for the check that follows.
    g_Settings->SetBool(kAutoPlace, false);
    g_Settings->SetBool(kAutoPlaceExtractors, true);
    HoldShift(false);
    // An id whose slot the race leaves empty builds nothing.
    actions.BuildPlanetModule(206);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(UserActionCommandsTest, CancellingTakesTheEarliestUnfinishedModulesOfTheTypeUpToTheBuildCount) {
    Entity* planet = Make("PlanetA", 0);
    // The last argument of MakeModule marks the others as unfinished; this one is finished and can
    // no longer be cancelled.
    Entity* finished = MakeModule("TradePort", planet, 0);
    Entity* first = MakeModule("TradePort", planet, 0, false);
    Entity* other = MakeModule("Extractor", planet, 0, false);
    Entity* scuttling = MakeModule("TradePort", planet, 0, false);
    Entity* second = MakeModule("TradePort", planet, 0, false);
    Entity* third = MakeModule("TradePort", planet, 0, false);
    ASSERT_NE(third, nullptr);
    // A module that is already being scuttled has to be passed over. It sits between first and
    // second, so the result below also shows that skipping it does not end the search.
    scuttling->GetIScuttlePtr()->ToggleScuttle();
    ASSERT_TRUE(scuttling->GetIScuttlePtr()->IsScuttled());
    selection.SelectOnly(planet);
    // The limit of 10 is larger than the number of candidates, so what is missing was filtered out
    // and not cut off: the finished port, the extractor and the scuttled port. The rest keep their
    // order of creation.
    EXPECT_EQ(Listed(UserActionSystem::GetCancellablePlanetModules(EntityDefName(u"TradePort"), 10)),
              (std::vector<Entity*>{first, second, third}));
    (void)finished;
    (void)other;

    // 225 cancels the trade port (slot 1 of orbit 0); two per press.
    EXPECT_TRUE(actions.CanDoAction(225, false));
    // The small count is 2, so of the three candidates the first two are taken and the third is
    // left alone.
    actions.CancelPlanetModules(225);
    auto cancel = TakeOne<AddRemovePlanetModuleCommand>(CommandId::AddRemovePlanetModule);
    ASSERT_NE(cancel, nullptr);
    // Cancelling shares its command with building. The build half is switched off by a planet of
    // -1, a count of -1 and an invalid module type, which leaves just the list of modules to
    // remove.
    EXPECT_EQ(cancel->planetID, -1);
    EXPECT_EQ(cancel->count, -1);
    EXPECT_FALSE(cancel->assignPositions);
    EXPECT_FALSE(cancel->moduleType.IsValid());
    EXPECT_EQ(Ids(cancel->removeEntityIds),
              (std::vector<int>{first->GetEntityID(), second->GetEntityID()}));
    RefusedForAnotherThenCarriedOut(*cancel, CommandSenderRule::OwnedEntities);
    // Carrying out the cancel scuttles the modules instead of making them vanish, so they can
    // still be asked for their state here.
    EXPECT_TRUE(first->GetIScuttlePtr()->IsScuttled());
    EXPECT_TRUE(second->GetIScuttlePtr()->IsScuttled());
    EXPECT_FALSE(third->GetIScuttlePtr()->IsScuttled());

    // Nothing left of the other type's slot to cancel: no command.
    for (Entity* module : {other}) module->GetIScuttlePtr()->ToggleScuttle();
    EXPECT_FALSE(actions.CanDoAction(224, false));
    actions.CancelPlanetModules(224);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(UserActionCommandsTest, PlanetUpgradesNameThePlanetAndThePath) {
    Entity* planet = Make("PlanetA", 0);
    selection.SelectOnly(planet);
    UserActionSystem::ChangePlanetUpgrade(PlanetUpgradePathType::Infrastructure, true);
    auto upgrade = TakeOne<ChangePlanetUpgradeQueuedLevelCommand>(CommandId::ChangePlanetUpgradeQueuedLevel);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->planetID, planet->GetEntityID());
    EXPECT_EQ(upgrade->pathType, PlanetUpgradePathType::Infrastructure);
    EXPECT_TRUE(upgrade->doIncrease);
    RefusedForAnotherThenCarriedOut(*upgrade, CommandSenderRule::OwnedEntities);
    // A foreign planet is no action entity: nothing is sent.
    selection.SelectOnly(Make("PlanetA", 1));
    UserActionSystem::ChangePlanetUpgrade(PlanetUpgradePathType::Population, true);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(UserActionCommandsTest, AStarBaseUpgradeNamesTheUpgradeEntityOfTheIdsSlot) {
    {
        ReportRecorder quiet;
        // Meshes are mocked while the star base exists. ClearMock at the end is the counterpart
        // and must stay behind the release of the star base.
        g_MeshSystem->SetMock(MeshSystem::MockInfo());
    }
    // The dummy entity gives access to the upgrade definition, so its stages can be edited before
    // a star base is made from it.
    Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"UpgradeA"), -1);
    ASSERT_NE(dummy, nullptr);
    for (StarBaseUpgradeStageDef& stage : const_cast<IStarBaseUpgradeDef*>(dummy->GetIStarBaseUpgradePtr()->def)->stages) {
        stage.researchPrerequisites = ResearchPrerequisites();
    }
    // Ample resources, so that the price of a stage cannot be what keeps the upgrade from being
    // queued.
    game.NormalPlayer(0).AddResources(Price(100000.0f, 100000.0f, 100000.0f));
    Entity* starBase = Make("StarBaseA", 0);
    IStarBase& part = *starBase->GetIStarBasePtr();
    // Initialize runs only if the upgrade entities are not there yet, which avoids setting up the
    // star base twice. ProcessCreated then completes what it created.
    if (part.GetUpgrade(0) == nullptr) {
        part.Initialize(0, nullptr);
        game.ProcessCreated();
    }
    ASSERT_NE(part.GetUpgrade(0), nullptr);
    reports.Clear();
    selection.SelectOnly(starBase);
    ASSERT_EQ(selection.GetActionEntity(UserActionType::StarBase), starBase);
    // The upgrade actions belong to this page of the action grid, so it is set before asking for
    // them and put back to Root at the end.
    actions.m_ActionGridState = ActionGridState::StarBaseUpgradeManagement;
    // 338 is the upgrade in slot 0 and 339 the one in slot 1, which a definition with a single
    // upgrade type does not have. The cancels follow the same pattern from 348.
    EXPECT_TRUE(actions.IsActionAvailable(338, true));
    EXPECT_FALSE(actions.IsActionAvailable(339, true)) << "the definition has one upgrade type";
    EXPECT_FALSE(actions.CanDoAction(348, false)) << "nothing queued to cancel";

    actions.QueueStarBaseUpgrade(338, true);
    auto queue = TakeOne<ChangeStarBaseUpgradeQueueCommand>(CommandId::ChangeStarBaseUpgradeQueue);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->upgradeEntityID, part.GetUpgrade(0)->GetEntityID());
    EXPECT_TRUE(queue->isIncrease);
    // The command has been taken but not executed yet, so the cancel can only be ready because the
    // pending stage is already counted.
    EXPECT_TRUE(actions.CanDoAction(348, false)) << "a stage in flight can be cancelled";
    RefusedForAnotherThenCarriedOut(*queue, CommandSenderRule::OwnedEntities);
    // One stage after two runs of the command: the refused one queued nothing.
    EXPECT_EQ(part.GetUpgrade(0)->GetIStarBaseUpgradePtr()->GetQueuedStageCount(UISimulationContext::Simulation), 1);

    // A slot past the definition's upgrades is reported and sends nothing.
    actions.QueueStarBaseUpgrade(349, false);
    // The assertion is matched by the text of its expression, so rewording that condition in the
    // game code means changing it here too.
    EXPECT_EQ(reports.CountAsserts(u"upgradeIndex < starBase->GetIStarBasePtr()->GetDef().upgradeTypes.Size()"), 1);
    EXPECT_TRUE(TakeSent().empty());
    reports.Clear();
    selection.SelectOnly(nullptr);
    actions.m_ActionGridState = ActionGridState::Root;
    // Released while the mock is still in place and before the fixture's own teardown.
    game.Release(starBase);
    g_MeshSystem->ClearMock();
}

TEST_F(UserActionCommandsTest, MarketTradesAndBountiesActForTheActivePlayerWithThePressAmounts) {
    // Small and large amounts differ within each kind, and the kinds differ from each other, so a
    // value in a command shows which amount was used. Amounts that no case reads are left alone.
    ActionButtonAmounts amounts;
    amounts.buyButtonPressAmount.smallAmount = 100.0f;
    amounts.buyButtonPressAmount.largeAmount = 500.0f;
    amounts.sellButtonPressAmount.smallAmount = 50.0f;
    amounts.bucketQuantityButtonPressAmount.smallAmount = 20.0f;
    amounts.bucketPriceButtonPressAmount.smallAmount = 0.1f;
    amounts.bucketPriceButtonPressAmount.largeAmount = 0.5f;
    amounts.changeBountyButtonPressAmount.smallAmount = 25.0f;
    amounts.changeBountyButtonPressAmount.largeAmount = 250.0f;
    SetActionButtonAmounts(&amounts);
    // The action is a plain function pointer, which the lambdas below convert to because they
    // capture nothing.
    struct Case {
        void (*act)();
        bool shift;
        int action, resource;
        float value;
    };
    // Shift picks the size and the flag picks the sign: lowering the quantity without Shift gives
    // -20, lowering the price with Shift gives -0.5, and raising it without Shift gives 0.1.
    // Buying and selling both send a positive value and differ by the action.
    const Case cases[] = {
        {[] { UserActionSystem::BuyResource(1); }, false, ChangeMarketCommand::kBuy, 1, 100.0f},
        {[] { UserActionSystem::BuyResource(2); }, true, ChangeMarketCommand::kBuy, 2, 500.0f},
        {[] { UserActionSystem::SellResource(2); }, false, ChangeMarketCommand::kSell, 2, 50.0f},
        {[] { UserActionSystem::ChangeMarketBucketQuantity(1, false); }, false, ChangeMarketCommand::kPutIntoBucket, 1,
         -20.0f},
        {[] { UserActionSystem::ChangeMarketBucketPrice(1, false); }, true, ChangeMarketCommand::kChangePricePerc, 1,
         -0.5f},
        {[] { UserActionSystem::ChangeMarketBucketPrice(2, true); }, false, ChangeMarketCommand::kChangePricePerc, 2,
         0.1f},
    };
    for (const Case& c : cases) {
        HoldShift(c.shift);
        c.act();
        auto market = TakeOne<ChangeMarketCommand>(CommandId::ChangeMarket);
        ASSERT_NE(market, nullptr);
        EXPECT_EQ(market->action, c.action);
        EXPECT_EQ(market->playerIndex, 0);
        EXPECT_EQ(market->resource, c.resource);
        EXPECT_FLOAT_EQ(market->value, c.value);
        // Only the first trade is carried out; the others are checked for their fields and freed
        // unexecuted.
        if (&c == &cases[0]) RefusedForAnotherThenCarriedOut(*market, CommandSenderRule::ActingPlayer);
    }

    HoldShift(true);
    // Player 1 is both the target of the bounty and the foreign sender used by the refusal check.
    // Being named as the target does not entitle it to send the command, as the rule looks at the
    // acting player.
    UserActionSystem::IncreaseBountyOnPlayer(1);
    auto bounty = TakeOne<ChangePlayerBountyCommand>(CommandId::ChangePlayerBounty);
    ASSERT_NE(bounty, nullptr);
    EXPECT_EQ(bounty->playerChangingBounty, 0);
    EXPECT_EQ(bounty->bountyPlayerIndex, 1);
    EXPECT_FLOAT_EQ(bounty->delta, 250.0f);
    // Gives player 0 more than the bounty of 250 before the command runs.
    game.NormalPlayer(0).AddResources(Price(1000.0f, 0.0f, 0.0f));
    // Read before the refused run as well, so the rise below belongs to the run as player 0.
    const float before = game.GetPlayerSystem().GetTotalBountyOnPlayer(1, false);
    RefusedForAnotherThenCarriedOut(*bounty, CommandSenderRule::ActingPlayer);
    EXPECT_GT(game.GetPlayerSystem().GetTotalBountyOnPlayer(1, false), before);
    // An index of -1 names no player, so no command may go out even though Shift is held and an
    // amount is set.
    UserActionSystem::IncreaseBountyOnPlayer(-1);
    EXPECT_TRUE(TakeSent().empty());
    HoldShift(false);
}

}  // namespace
}  // namespace Zorv
