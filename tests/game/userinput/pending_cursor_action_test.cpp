// The orders that finish a pending cursor action on the clicked entity: what each sends for the
// selection, that the test form sends and shows nothing, and the forms that need care (an
// attack on a planet, a move onto a module still being built, a point-aimed ability clicked on
// its own user, an ally ping, a ping without a target).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/command/types/ping_commands.h"
#include "game/command/types/unit_ability_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"
#include "support/cursor_galaxy_test.h"
#include "support/recording_game_events.h"

namespace Zorv {
namespace {

// Each test places ships around a planet, runs some ticks where they are needed, selects, empties
// the record of sent commands with TakeSent, and then calls one UserActionSystem::Apply function
// and reads back what it sent. The first argument of those functions picks the form: a bool
// pointer asks whether the click would be accepted, null carries it out. Selecting comes before
// the emptying, so that what TakeSent returns next belongs to the call under test. The selection
// is global, and the helpers change definitions, which entities of one type share, so altered
// ships get type names of their own.
class PendingCursorActionTest : public Testing::CursorGalaxyTest {
protected:
    void AddDefinitions() override {
        CursorGalaxyTest::AddDefinitions();
        // A warship type that cannot bomb planets.
        Testing::AddWarshipFrigateDefinition(game, "FrigateNoBombs");
        // Built by the same helper as the plain warship but under its own name: MakeConstructor
        // adds a role to this type's definition, and the ordinary frigates made by MakeFrigate
        // must not gain it.
        Testing::AddWarshipFrigateDefinition(game, "FrigateConstructor");
        game.AddSampleDefinition("AbilityArcStorm", "AbilityArcStorm.entity");
        game.AddSampleDefinition("BuffArcStorm", "BuffArcStorm.entity");
        game.AddSampleDefinition("TradePort", "PlanetModuleTradePort.entity");
    }
    // The second planet is created after the base has set up the game. At x = 60000 it serves as
    // another gravity well, so a ship parented to it is away from the planet being clicked.
    void SetUp() override {
        CursorGalaxyTest::SetUp();
        otherPlanet = game.Create("PlanetA");
        otherPlanet->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(60000.0f, 0.0f, 0.0f));
    }
    // Empties the slots that GiveAbility filled by hand. It runs before the base's tear-down
    // because it reaches the containers through the owners, which must still exist at that point.
    void TearDown() override {
        for (Entity* owner : abilityOwners) owner->GetIAbilityContainerPtr()->m_abilities[0] = nullptr;
        CursorGalaxyTest::TearDown();
    }
    // Makes a ship of a type that has the bombing part but may not use it. The type's definition
    // must exist, as it is followed without a check. A second call writes the same false again, so
    // several such ships can share the type.
    Frigate* MakeNonBomber(int player, const Vector3& position, Entity* well) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateNoBombs"));
        frigate->playerOwnerIndex = player;
        frigate->InitializeNewShip(0);
        frigate->SetParent(well);
        frigate->basis.Pos.SetSectorPosition(position);
        // The flag sits in the definition, not in the ship, so this reaches every FrigateNoBombs
        // and leaves the ships of MakeFrigate able to bomb.
        auto& bombing = const_cast<IBombPlanetDefinition&>(*frigate->GetIBombPlanetPtr()->GetDefinition());
        bombing.canBomb = false;
        return frigate;
    }
    // The arc storm in slot 0, free to use, turned into an ability of the targetting.
    Entity* GiveAbility(Entity* owner, int instantActionType) {
        // The ability is wired up by hand: owner, level and slot are set directly instead of going
        // through a purchase. Level 0 makes it usable; at -1 it would count as not usable yet.
        Entity* ability = game.Create("AbilityArcStorm");
        IAbility& part = *ability->GetIAbilityPtr();
        part.m_owner = owner;
        part.level = 0;
        auto& def = const_cast<IAbilityDef&>(*part.GetAbilityDef());
        // With no cost and no research needed, neither can refuse the use, so the outcome of a
        // test depends on the target and the kind of ability.
        def.useCostType = UseCostType::None;
        def.m_researchPrerequisites = ResearchPrerequisites();
        // Zero is a valid type, so only a negative number means "keep the action the sample came
        // with"; MakeConstructor passes -1 for that.
        if (instantActionType >= 0) {
            def.m_buffApplyAction.buffInstantActionType = static_cast<BuffInstantActionType::Enum>(instantActionType);
        }
        owner->GetIAbilityContainerPtr()->m_abilities[0] = ability;
        abilityOwners.push_back(owner);
        return ability;
    }
    // Finds the lowest instant action type with the wanted targetting by asking the game's own
    // function, so tests need not name a type. The result is -1 if none below 400 matches. Callers
    // must check for it, since GiveAbility would take -1 as "leave the action alone" and the test
    // would then exercise another kind of ability.
    static int FirstOfTargetting(int targetting) {
        for (int type = 0; type < 400; ++type) {
            if (GetBuffInstantActionTargetting(type) == targetting) return type;
        }
        return -1;
    }

    Entity* otherPlanet = nullptr;
    std::vector<Entity*> abilityOwners;
};

TEST_F(PendingCursorActionTest, AShiftAttackOnAnEnemyPlanetAlsoSendsTheShipsThatCannotBombIt) {
    Frigate* bomber = MakeFrigate(0, Vector3(0.0f, 0.0f, 800.0f));
    Frigate* gunAway = MakeNonBomber(0, Vector3(200.0f, 0.0f, 800.0f), otherPlanet);
    Frigate* gunHere = MakeNonBomber(0, Vector3(0.0f, 0.0f, -900.0f), planet);
    Run(60);
    // Set after the ticks, which leave an empty planet without an owner.
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    Select({bomber, gunAway, gunHere});
    // Checks that the ship in the other well was selected too; without it the single mover
    // expected further down would prove nothing.
    ASSERT_EQ(g_Selection.GetSelectedEntities().Size(), 3);
    TakeSent();

    // Held shift is what turns stopAllOrders false in both commands below: the new orders are
    // added behind the ones the ships already have.
    SetShift(true);
    UserActionSystem::ApplyAttack(nullptr, planet);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::SetCapitalShipsAttackTarget, CommandId::SetCapitalShipsMoveToTarget}));
    const auto& attack = As<SetCapitalShipsAttackTargetCommand>(sent[0]);
    // All three ships are in the attack order, including the two that cannot bomb. The move that
    // follows is an addition for one of them, not a replacement.
    EXPECT_EQ(attack.attackerIDs.Size(), 3);
    ASSERT_EQ(attack.targetIDs.Size(), 1);
    EXPECT_EQ(*attack.targetIDs.begin(), planet->GetEntityID());
    EXPECT_FALSE(attack.stopAllOrders);
    const auto& move = As<SetCapitalShipsMoveToTargetCommand>(sent[1]);
    // The bomber flies its own bombing run and the gun ship already in the well stays: only
    // the gun ship from the other well goes.
    ASSERT_EQ(move.moverIDs.Size(), 1);
    EXPECT_EQ(*move.moverIDs.begin(), gunAway->GetEntityID());
    EXPECT_EQ(move.targetID, planet->GetEntityID());
    EXPECT_FALSE(move.useTargetOffset);
    EXPECT_FALSE(move.stopAllOrders);
    // No leader is named in this extra move, unlike a plain move order, which carries the
    // selection's action entity.
    EXPECT_EQ(move.subSelectedID, -1);
    for (const auto& command : sent) EXPECT_EQ(command->senderPlayerIndex, 0);
}

TEST_F(PendingCursorActionTest, TheTestFormSendsAndShowsNothing) {
    Frigate* own = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* friendOfOwn = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Run(60);
    Select({own});
    TakeSent();
    // Created after the ticks and the selection, so it records just the messages that the calls
    // below cause.
    Testing::RecordingGameEvents events;
    struct Case {
        Entity* target;
        bool accepted;
    };
    for (const Case& c : {Case{enemy, true}, Case{friendOfOwn, false}}) {
        // The flag starts as the opposite of the expected answer, so a call that forgot to write
        // it would fail: for the enemy it goes in false and must come out true, for the friend the
        // reverse.
        bool canApply = !c.accepted;
        UserActionSystem::ApplyAttack(&canApply, c.target);
        EXPECT_EQ(canApply, c.accepted);
    }
    bool canMove = false;
    UserActionSystem::ApplyMove(&canMove, enemy);
    EXPECT_TRUE(canMove);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(events.events.empty());

    // The act form on a refused target shows the reason and sends nothing.
    UserActionSystem::ApplyAttack(nullptr, friendOfOwn);
    EXPECT_TRUE(TakeSent().empty());
    // Exactly one message is expected, and it comes from the act form: the count was still zero
    // after the three test calls above.
    EXPECT_EQ(events.events.size(), 1u);
}

TEST_F(PendingCursorActionTest, AMoveSendsTheMoversWithTheirLeader) {
    Frigate* first = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* second = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Run(10);
    Select({first, second});
    TakeSent();
    UserActionSystem::ApplyMove(nullptr, enemy);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::SetCapitalShipsMoveToTarget}));
    const auto& move = As<SetCapitalShipsMoveToTargetCommand>(sent[0]);
    EXPECT_EQ(move.moverIDs.Size(), 2);
    EXPECT_EQ(move.targetID, enemy->GetEntityID());
    // The expected leader is asked of the selection instead of being fixed to the first or second
    // ship, so the test does not depend on which of the two the selection picks.
    EXPECT_EQ(move.subSelectedID, g_Selection.GetActionEntity(UserActionType::Move)->GetEntityID());
    // Shift is not held here, so the move replaces the orders the ships had.
    EXPECT_TRUE(move.stopAllOrders);
}

TEST_F(PendingCursorActionTest, APointAimedAbilityClickedOnItsUserAimsAtItsPlaceInTheWell) {
    const int arbitrary = FirstOfTargetting(BuffInstantActionTargetting::ArbitraryTarget);
    ASSERT_GE(arbitrary, 0);
    Frigate* user = MakeFrigate(0, Vector3(120.0f, 0.0f, -900.0f));
    Entity* ability = GiveAbility(user, arbitrary);
    Run(10);
    Select({user});
    TakeSent();
    UserActionSystem::ApplyUseAbility(nullptr, user, user, 0);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::SetCapitalShipUseAbility}));
    const auto& use = As<SetCapitalShipUseAbilityCommand>(sent[0]);
    EXPECT_EQ(use.targetterID, user->GetEntityID());
    // The click was on the user, yet the target sent is the planet whose well it is in; the place
    // itself travels in the offset.
    EXPECT_EQ(use.targetID, planet->GetEntityID());
    EXPECT_EQ(use.abilityType, ability->GetDef()->name);
    // Worked out from the positions after the ticks, as the ship may have moved from where it was
    // put. The vector runs from the planet to the ship: with the planet at the origin and the ship
    // still in place it would be (120, 0, -900). The small tolerance allows for float rounding.
    const Vector3 expected = planet->GetISpatialPtr()->basis.Pos.GetVectorTo(user->basis.Pos);
    EXPECT_NEAR((use.offset - expected).GetLength(), 0.0f, 0.01f);
}

TEST_F(PendingCursorActionTest, RallyPointsPingsAndTheirTestForms) {
    bool accepted = false;
    // The test form accepts even a null target and an empty selection. The act form below shows
    // that acceptance does not mean something will be sent.
    UserActionSystem::ApplySetRallyPoint(&accepted, nullptr);
    EXPECT_TRUE(accepted);
    accepted = false;
    UserActionSystem::ApplyPing(&accepted, nullptr);
    EXPECT_TRUE(accepted);
    // A ping names a place: none without a target. A rally point needs a builder selected.
    UserActionSystem::ApplyPing(nullptr, nullptr);
    UserActionSystem::ApplySetRallyPoint(nullptr, planet);
    // Covers both calls above: the ping that had no target and the rally point that had no
    // builder.
    EXPECT_TRUE(TakeSent().empty());

    UserActionSystem::ApplyPing(nullptr, planet);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::Ping}));
    EXPECT_EQ(As<PingCommand>(sent[0]).entityID, planet->GetEntityID());
    EXPECT_EQ(As<PingCommand>(sent[0]).playerID, 0);
}

TEST_F(PendingCursorActionTest, AnAllyPingIsRefusedWhereItMakesNoSense) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Run(10);
    struct Case {
        int owner;
        int requestType;
        bool accepted;
    };
    // Player 0 is friendly to itself: its own planet stands for an ally's.
    const Case cases[] = {{0, PingAllyRequestCommand::kAttack, false}, {0, PingAllyRequestCommand::kDefend, true},
                          {1, PingAllyRequestCommand::kAttack, true},  {1, PingAllyRequestCommand::kDefend, false},
                          {-1, PingAllyRequestCommand::kAttack, true}, {-1, PingAllyRequestCommand::kDefend, true},
                          {0, PingAllyRequestCommand::kCancel, true}};
    // Player 0 sees the planet: its record of the planet knows the owner.
    PlayerOrbitBodyInfo* seen = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(0);
    // The loop writes through this pointer, so the test has to stop here if player 0 has no record
    // of the planet.
    ASSERT_NE(seen, nullptr);
    for (const Case& c : cases) {
        // The real owner and the owner player 0 last saw are kept equal, so a row's answer does
        // not hinge on which of them is read. The clicked ship belongs to player 0 in every row;
        // it is the owner of its well that changes the answer.
        planet->GetIPlayerOwnedPtr()->playerOwnerIndex = c.owner;
        seen->lastDetectedPlayerOwnerIndex = c.owner;
        bool accepted = !c.accepted;
        UserActionSystem::ApplyPingAlly(&accepted, ship, c.requestType);
        EXPECT_EQ(accepted, c.accepted) << c.owner << " " << c.requestType;
    }
    // The last row also leaves the planet with player 0, so the defend request sent next is one
    // the table accepts.
    EXPECT_TRUE(TakeSent().empty());
    // The act form names the ship's well.
    UserActionSystem::ApplyPingAlly(nullptr, ship, PingAllyRequestCommand::kDefend);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::PingAllyRequest}));
    EXPECT_EQ(As<PingAllyRequestCommand>(sent[0]).targetEntityID, planet->GetEntityID());
    EXPECT_EQ(As<PingAllyRequestCommand>(sent[0]).requesterPlayerID, 0);
}

// A click on a group keeps the targets the selection can attack, in their order, in one
// attack order; a group of which none can be attacked sends nothing.
TEST_F(PendingCursorActionTest, AGroupClickAttacksOnlyTheTargetsTheSelectionCanAttack) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, 800.0f));
    Frigate* enemyA = MakeFrigate(1, Vector3(300.0f, 0.0f, 800.0f));
    Frigate* friend_ = MakeFrigate(0, Vector3(0.0f, 0.0f, -800.0f));
    Frigate* enemyB = MakeFrigate(1, Vector3(-300.0f, 0.0f, 800.0f));
    Run(10);
    Select({attacker});
    TakeSent();
    List<Entity*> targets;
    // The friend stands between the two enemies on purpose: stopping at the first refused target
    // would lose enemyB, and reordering would show as well.
    for (Entity* target : {static_cast<Entity*>(enemyA), static_cast<Entity*>(friend_), static_cast<Entity*>(enemyB)}) {
        targets.PushBack(target);
    }
    UserActionSystem::ApplyAttackToTargets(nullptr, targets);
    auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::SetCapitalShipsAttackTarget}));
    const auto& attack = As<SetCapitalShipsAttackTargetCommand>(sent[0]);
    ASSERT_EQ(attack.attackerIDs.Size(), 1);
    EXPECT_EQ(*attack.attackerIDs.begin(), attacker->GetEntityID());
    std::vector<int> kept;
    for (int id : attack.targetIDs) kept.push_back(id);
    // Three targets go in as enemyA, friend_, enemyB and two come out as enemyA, enemyB. The ids
    // are compared in sequence, not as a set.
    EXPECT_EQ(kept, (std::vector<int>{enemyA->GetEntityID(), enemyB->GetEntityID()}));
    EXPECT_TRUE(attack.stopAllOrders) << "shift is not held";

    List<Entity*> friends;
    friends.PushBack(friend_);
    UserActionSystem::ApplyAttackToTargets(nullptr, friends);
    EXPECT_TRUE(TakeSent().empty());
}

// The ally ping asks the owner of the sub-selected entity; with nothing sub-selected nobody.
TEST_F(PendingCursorActionTest, AnAllyPingAsksTheOwnerOfTheSubSelectedEntity) {
    Frigate* ally = MakeFrigate(1, Vector3(0.0f, 0.0f, -900.0f));
    Run(10);
    Select({ally});
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), ally);
    TakeSent();
    UserActionSystem::ApplyPingAlly(nullptr, ally, PingAllyRequestCommand::kAttack);
    // Clears the sub-selected entity, so that the second ping has neither an entity to take an
    // owner from nor a target.
    g_Selection.SelectOnly(nullptr);
    UserActionSystem::ApplyPingAlly(nullptr, nullptr, PingAllyRequestCommand::kCancel);
    // Both pings are taken together, in the order they were sent: index 0 is the attack request,
    // index 1 the cancel.
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::PingAllyRequest, CommandId::PingAllyRequest}));
    const auto& asked = As<PingAllyRequestCommand>(sent[0]);
    EXPECT_EQ(asked.requesteePlayerID, 1);
    EXPECT_EQ(asked.requesterPlayerID, 0);
    EXPECT_EQ(asked.requestType, PingAllyRequestCommand::kAttack);
    EXPECT_EQ(asked.targetEntityID, planet->GetEntityID());
    const auto& nobody = As<PingAllyRequestCommand>(sent[1]);
    EXPECT_EQ(nobody.requesteePlayerID, -1);
    EXPECT_EQ(nobody.targetEntityID, -1) << "no target, no place";
}

// A constructor frigate whose slot-0 ability builds modules: aimed at modules not being built
// yet, applying a buff that does the construction.
class ModuleConstructorMoveTest : public PendingCursorActionTest {
protected:
    // Makes a ship that counts as a module builder by meeting three conditions: the role on its
    // type, an ability aimed at modules not yet being built, and a buff on that ability that does
    // the construction. Each is a change to a shared definition, so each is added only if absent;
    // a second constructor would otherwise add duplicates.
    Frigate* MakeConstructor(const Vector3& position) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateConstructor"));
        frigate->playerOwnerIndex = 0;
        frigate->InitializeNewShip(0);
        frigate->SetParent(planet);
        frigate->basis.Pos.SetSectorPosition(position);
        auto& roles = const_cast<IFrigateDefinition&>(*frigate->frigateDefinition).roleTypes;
        if (std::find(roles.begin(), roles.end(), FrigateRoleType::ModuleConstructor) == roles.end()) {
            roles.push_back(FrigateRoleType::ModuleConstructor);
        }
        Entity* ability = GiveAbility(frigate, -1);
        auto& action = const_cast<IAbilityDef&>(*ability->GetIAbilityPtr()->GetAbilityDef()).m_buffApplyAction;
        auto& constraints = action.targetFilter.constraints;
        if (std::find(constraints.begin(), constraints.end(), TargetConstraint::NotActivelyBeingConstructed) ==
            constraints.end()) {
            constraints.push_back(TargetConstraint::NotActivelyBeingConstructed);
        }
        // The registry's dummy entity of the buff type gives access to the shared buff definition
        // without applying a buff to anything.
        const Entity* buff = game.GetRegistry().GetDummyEntity(action.buffType, -1);
        EXPECT_NE(buff, nullptr);
        // The null check is needed beside the expectation above, because EXPECT_NE records a
        // failure and carries on, and ASSERT_NE cannot be used in a function that returns a value.
        if (buff != nullptr && !buff->GetIBuffPtr()->HasOverTimeActionOfType(BuffOverTimeActionType::DoModuleConstruction)) {
            BuffOverTimeAction construction;
            construction.buffOverTimeActionType = BuffOverTimeActionType::DoModuleConstruction;
            const_cast<IBuffDef&>(*buff->GetIBuffPtr()->GetBuffDef()).overTimeActions.push_back(construction);
        }
        return frigate;
    }
    // A module of the planet still being built.
    Entity* MakeUnfinishedModule() {
        // Nothing here advances the construction, so the module starts unfinished; the test
        // confirms that it still is after its few ticks.
        Entity* module = game.Create("TradePort");
        module->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
        module->GetIPlanetModulePtr()->m_pPlanet = planet;
        module->GetIChildPtr()->SetParent(planet);
        return module;
    }
};

TEST_F(ModuleConstructorMoveTest, AMoveOnAnUnfinishedModuleHasTheConstructorsThereBuildIt) {
    Frigate* first = MakeConstructor(Vector3(0.0f, 0.0f, -900.0f));
    Frigate* second = MakeConstructor(Vector3(200.0f, 0.0f, -900.0f));
    Frigate* warship = MakeFrigate(0, Vector3(400.0f, 0.0f, -900.0f));
    Entity* module = MakeUnfinishedModule();
    Run(5);
    ASSERT_FALSE(module->GetIBuildOverTimePtr()->IsConstructionFinished());
    Select({first, second, warship});
    TakeSent();
    UserActionSystem::ApplyMove(nullptr, module);
    const auto sent = TakeSent();
    // Stops the test unless two ability orders come first and the move last, which the casts by
    // index below rely on.
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::SetCapitalShipUseAbility, CommandId::SetCapitalShipUseAbility,
                                           CommandId::SetCapitalShipsMoveToTarget}));
    std::vector<int> builders;
    for (int i = 0; i < 2; ++i) {
        const auto& build = As<SetCapitalShipUseAbilityCommand>(sent[i]);
        builders.push_back(build.targetterID);
        EXPECT_EQ(build.targetID, module->GetEntityID());
        EXPECT_EQ(build.abilityType, EntityDefName(u"AbilityArcStorm"));
    }
    // Both lists are sorted because the order in which the two constructors get their commands is
    // not part of what is tested.
    std::sort(builders.begin(), builders.end());
    std::vector<int> expected{first->GetEntityID(), second->GetEntityID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(builders, expected);
    const auto& move = As<SetCapitalShipsMoveToTargetCommand>(sent[2]);
    // The builders are left out of the move; just the warship, which has no such ability, flies to
    // the module.
    ASSERT_EQ(move.moverIDs.Size(), 1);
    EXPECT_EQ(*move.moverIDs.begin(), warship->GetEntityID());

    // Only the constructors: no move at all.
    Select({first, second});
    // No ticks run between the two clicks, so the module is still unfinished and the same
    // constructors can be ordered again.
    TakeSent();
    UserActionSystem::ApplyMove(nullptr, module);
    EXPECT_EQ(Ids(TakeSent()), (std::vector<int>{CommandId::SetCapitalShipUseAbility, CommandId::SetCapitalShipUseAbility}));
}

}  // namespace
}  // namespace Zorv
