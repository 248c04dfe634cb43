// The auto-attack switch with its prediction, a capital ship's automatic spending of ability
// points, and renaming: each for the sender's own units only.
#include <vector>

#include "game/command/simulation_command_fixture.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/core/action_grid_validation.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "support/motion_test_entity.h"

namespace Zorv::Testing {
namespace {

// There is no order, hyperspace or formation part here: these tests read settings, names and
// fleets, not order queues. The capitalShip part carries the level and ability points, and
// fleetMember lets a ship be put into a fleet.
MotionParts SettingShipParts() {
    MotionParts parts;
    parts.playerOwned = true;
    parts.capitalShip = true;
    parts.fleetMember = true;
    return parts;
}

// Kept in a base class of their own because of construction order. SettingTestShip lists this base
// first, so both definitions exist before IAttacker is constructed with their addresses; as plain
// members they would be built only after every base.
struct AttackerDefinitions {
    IAttackerDefinition attackerDefinition;
    IWeaponOwnerDefinition weaponOwnerDefinition;
};

// The ships' voice: no sounds unless a test gives it some (an empty sound name plays nothing).
IUnitSoundDefinition& SettingShipSounds() {
    // One object is shared by every ship and lives on from test to test, so a test that adds
    // sounds must clear them again before it ends.
    static IUnitSoundDefinition sounds;
    return sounds;
}

class SettingTestShip : public AttackerDefinitions,
                        public MotionTestEntity,
                        public IAttacker,
                        public IName,
                        public ISquadOwner,
                        public IUnitSound {
public:
    // The bases are built in the order of the class head, not of this list; the two are kept the
    // same so that the list shows the real order.
    explicit SettingTestShip(const EntityDef* def)
        : MotionTestEntity(0, SettingShipParts(), nullptr, 1.0f, def),
          IAttacker(this, &attackerDefinition, &weaponOwnerDefinition, true),
          IName(this),
          ISquadOwner(this),
          IUnitSound(&SettingShipSounds()) {}
    ZV_ENTITY_PART(Attacker, IAttacker)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(UnitSound, IUnitSound)
    using Entity::GetISquadOwnerPtr;
    // Returning null makes the ship look like one without squads, although it always derives from
    // ISquadOwner. The using line above keeps the base's other overloads of this name visible,
    // which this override would hide.
    ISquadOwner* GetISquadOwnerPtr() override { return isCarrier ? static_cast<ISquadOwner*>(this) : nullptr; }
    bool CanHaveSquads() const override { return true; }

    bool isCarrier = true;
};

// Frigates are built as setting test ships while the test's game lives.
class SettingTestShipClass {
public:
    // Copies the old entry before replacing it. Where none was registered, an empty one is saved
    // and put back later.
    SettingTestShipClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Frigate);
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<SettingTestShip, EntityDef>(EntityType::Frigate);
    }
    ~SettingTestShipClass() { RegisterEntityClass(EntityType::Frigate, saved); }

private:
    EntityClassInfo saved;
};

class UnitSettingCommandsTest : public SimulationCommandTestT<SettingTestShipClass> {
protected:
    // FleetA is used by the tests that execute CreateFleetCommand. They point the fleet entry of
    // the gameplay constants at this name, and without the definition there would be nothing to
    // build the fleet from.
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("FleetA", "Fleet.entity");
    }
    void TearDown() override {
        game.ReleaseAll();
        SimulationCommandTestT::TearDown();
    }
    // Sets the owner directly and clears the reports, so anything reported later comes from the
    // commands under test. The ship has no parent and no fleet until a test gives it one.
    SettingTestShip* Ship(int owner) {
        auto* ship = static_cast<SettingTestShip*>(game.Create("ShipA"));
        EXPECT_NE(ship, nullptr);
        ship->playerOwnerIndex = owner;
        reports.Clear();
        return ship;
    }
};

// The getter's argument picks the view: 0 is the simulation's value, 1 the predicted one shown to
// the player. Sending changes only the predicted view, through a queue, and the simulation follows
// when the command is executed.
TEST_F(UnitSettingCommandsTest, TwoAutoAttackTogglesInFlightCancelOut) {
    SettingTestShip* a = Ship(0);
    SettingTestShip* b = Ship(0);
    a->SetAutoAttackEnabled(true);
    b->SetAutoAttackEnabled(false);
    ToggleAutoAttackCommand first;
    ToggleAutoAttackCommand second;
    // The sender is set by hand because these tests call OnSend and Execute directly instead of
    // going through ExecuteFrom, which takes the sender as its argument.
    for (ToggleAutoAttackCommand* c : {&first, &second}) {
        c->entityIDs.PushBack(a->GetEntityID());
        c->entityIDs.PushBack(b->GetEntityID());
        c->senderPlayerIndex = 0;
    }
    // The first ship is on, so both are predicted off, although b was off already.
    first.OnSend(&game.GetGalaxy());
    EXPECT_FALSE(a->GetAutoAttackEnabled(1));
    EXPECT_FALSE(b->GetAutoAttackEnabled(1));
    // This one has to start from the prediction and not from the simulation. Ship a is predicted
    // off, so both go on; reading the simulation's value, still on, would have given off a second
    // time.
    second.OnSend(&game.GetGalaxy());
    EXPECT_TRUE(a->GetAutoAttackEnabled(1));
    EXPECT_TRUE(b->GetAutoAttackEnabled(1));
    EXPECT_EQ(chat.actionGridRebuilds, 2);
    // The first decides for all: both end as the first's negation, then back.
    for (ToggleAutoAttackCommand* c : {&first, &second}) {
        // A command's arrival is this pair of calls, in this order. After both arrivals the queue
        // must be empty, or an old prediction would go on hiding the simulation's value.
        c->OnLocalExecute(&game.GetGalaxy());
        c->Execute(&game.GetGalaxy());
    }
    EXPECT_TRUE(a->GetAutoAttackEnabled(0));
    EXPECT_TRUE(b->GetAutoAttackEnabled(0));
    EXPECT_EQ(a->GetAutoAttackEnabled(1), a->GetAutoAttackEnabled(0));
    EXPECT_TRUE(a->autoAttackEnabledQueue.queue.IsEmpty());
}

TEST_F(UnitSettingCommandsTest, TheFirstCarrierDecidesTheAutoSquadBuildAndTwoSwitchesInFlightCancelOut) {
    SettingTestShip* a = Ship(0);
    SettingTestShip* b = Ship(0);
    // The ships start out different so that it matters which one decides. Ship a is off, so the
    // first switch turns both on, and a rule of flipping each ship by itself would turn b off
    // instead.
    a->autoSquadBuildEnabled = false;
    b->autoSquadBuildEnabled = true;
    ToggleAutoSquadBuildCommand first;
    ToggleAutoSquadBuildCommand second;
    for (ToggleAutoSquadBuildCommand* c : {&first, &second}) {
        c->entityIDs.PushBack(a->GetEntityID());
        c->entityIDs.PushBack(b->GetEntityID());
        c->senderPlayerIndex = 0;
    }
    first.OnSend(&game.GetGalaxy());
    EXPECT_TRUE(a->GetAutoSquadBuildEnabled(1));
    EXPECT_TRUE(b->GetAutoSquadBuildEnabled(1));
    EXPECT_FALSE(a->GetAutoSquadBuildEnabled(0)) << "the simulation's value waits for the command";
    second.OnSend(&game.GetGalaxy());
    EXPECT_FALSE(a->GetAutoSquadBuildEnabled(1));
    EXPECT_EQ(chat.actionGridRebuilds, 2);
    first.OnLocalExecute(&game.GetGalaxy());
    first.Execute(&game.GetGalaxy());
    // The first carrier decides for both; the grid is rebuilt after each.
    EXPECT_TRUE(a->autoSquadBuildEnabled);
    EXPECT_TRUE(b->autoSquadBuildEnabled);
    // The two sends made 2, and executing the first command adds one for each of its two carriers,
    // which makes 4.
    EXPECT_EQ(chat.actionGridRebuilds, 4);
    second.OnLocalExecute(&game.GetGalaxy());
    second.Execute(&game.GetGalaxy());
    EXPECT_FALSE(a->autoSquadBuildEnabled);
    // Ship b began on and ends off. Two switches bring back the first carrier's value and give it
    // to all; they do not restore each ship's own.
    EXPECT_FALSE(b->autoSquadBuildEnabled);
    EXPECT_TRUE(a->autoSquadBuildEnabledQueue.queue.IsEmpty());
    EXPECT_TRUE(b->autoSquadBuildEnabledQueue.queue.IsEmpty());
}

TEST_F(UnitSettingCommandsTest, TheAutoSquadBuildSwitchSkipsForeignShipsAndReportsShipsWithoutSquads) {
    SettingTestShip* mine = Ship(0);
    SettingTestShip* theirs = Ship(1);
    SettingTestShip* noHangar = Ship(0);
    // The ship keeps its owner and merely reports no squad part, so it passes the ownership check
    // and is stopped by the next one.
    noHangar->isCarrier = false;
    const uint32_t before = GalaxyCheckSum();
    ToggleAutoSquadBuildCommand foreign;
    foreign.entityIDs.PushBack(theirs->GetEntityID());
    foreign.entityIDs.PushBack(999999);  // gone: skipped without a word
    ExecuteFrom(foreign, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_FALSE(theirs->autoSquadBuildEnabled);
    EXPECT_EQ(GalaxyCheckSum(), before);
    // Sending is refused as well as executing. No prediction may be queued for the foreign ship,
    // since the switch it would show is never going to happen.
    foreign.OnSend(&game.GetGalaxy());
    EXPECT_TRUE(TakeRefusal());
    EXPECT_TRUE(theirs->autoSquadBuildEnabledQueue.queue.IsEmpty());

    // A ship without squads is reported and skipped; the next carrier decides.
    ToggleAutoSquadBuildCommand mixed;
    // The ship without squads comes first, where the deciding unit is looked for. The carrier
    // behind it takes over that role and goes from off to on by its own value.
    mixed.entityIDs.PushBack(noHangar->GetEntityID());
    mixed.entityIDs.PushBack(mine->GetEntityID());
    ExecuteFrom(mixed, 0);
    EXPECT_EQ(reports.CountAsserts(u"entity->GetISquadOwnerPtr() != 0"), 1);
    reports.Clear();
    EXPECT_TRUE(mine->autoSquadBuildEnabled);
}

TEST_F(UnitSettingCommandsTest, AutoSpendingAndRenamingActOnlyOnTheSendersShips) {
    SettingTestShip* mine = Ship(0);
    SettingTestShip* theirs = Ship(1);
    ToggleCapitalShipItemCommand item;
    item.shipID = mine->GetEntityID();
    item.item = ToggleCapitalShipItemCommand::kAutoSpendAbilityPoints;
    ExecuteFrom(item, 0);
    EXPECT_TRUE(mine->ICapitalShip::m_IsAutoSpendAbilityPointsEnabled);
    // An item the command does not know raises an assert and changes nothing, so the flag set by
    // the step before is still on.
    item.item = 1;
    ExecuteFrom(item, 0);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    reports.Clear();
    EXPECT_TRUE(mine->ICapitalShip::m_IsAutoSpendAbilityPointsEnabled);

    RenameEntityCommand rename;
    rename.entityID = theirs->GetEntityID();
    rename.newName = u"Mine now";
    ExecuteFrom(rename, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_TRUE(theirs->IName::name.IsEmpty());
    rename.entityID = mine->GetEntityID();
    // An empty name is a valid request and not a refusal: it removes the name the ship had. The
    // name is set to a known text first, so that the empty result is a change.
    rename.newName = u"";
    mine->IName::name = u"Old";
    ExecuteFrom(rename, 0);
    EXPECT_TRUE(mine->IName::name.IsEmpty());
    // All 24 letters must come through, with nothing cut off the end.
    rename.newName = u"ABCDEFGHIJKLMNOPQRSTUVWX";
    ExecuteFrom(rename, 0);
    EXPECT_EQ(std::u16string(mine->IName::name.CStr()), u"ABCDEFGHIJKLMNOPQRSTUVWX");

    // Taken after the renames, which are meant to change the ship. Only refused commands run
    // between here and the comparison at the end.
    const uint32_t before = GalaxyCheckSum();
    ToggleAutoAttackCommand toggle;
    toggle.entityIDs.PushBack(theirs->GetEntityID());
    // Read and not assumed, so the test does not depend on the value a new ship starts with.
    const bool flag = theirs->GetAutoAttackEnabled(0);
    ExecuteFrom(toggle, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(theirs->GetAutoAttackEnabled(0), flag);
    item.shipID = theirs->GetEntityID();
    // The item still held 1 from the step above, so it is set back; otherwise the unknown item,
    // and not the foreign ship, could be what stops the command.
    item.item = 0;
    ExecuteFrom(item, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_FALSE(theirs->ICapitalShip::m_IsAutoSpendAbilityPointsEnabled);
    EXPECT_EQ(GalaxyCheckSum(), before);
}

// Each send books one entry in the player's queue and each arrival removes one, so the two must
// match whatever happens in between. A refused purchase therefore books 0 instead of nothing: with
// no entry of its own, its arrival could take out one that belongs to another command still in
// flight.
TEST_F(UnitSettingCommandsTest, APurchasedLevelKeepsThePlayersEntriesBalancedEvenWhenTheShipVanishes) {
    SettingTestShip* ship = Ship(0);
    // The queue belongs to the player and not to the ship, so this reference stays good after the
    // ship has been released further down.
    UISimulationValue<float>& credits = Player(0).GetResourceUIValue(Resource::Credits);
    ChangeCapitalShipQueuedPurchasedLevelCommand c;
    c.capitalShipID = ship->GetEntityID();
    c.senderPlayerIndex = 0;
    // Refused (no level may be bought yet): zero entries, withdrawn again.
    c.OnSend(&game.GetGalaxy());
    ASSERT_EQ(credits.queue.Size(), 1);
    EXPECT_EQ(credits.queue[0], 0.0f);
    EXPECT_EQ(ship->queuedPurchaseChanges.Size(), 1);
    // The arrival withdraws the entry from both queues, the player's credits and the ship's own
    // changes, and the level stays 0.
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    EXPECT_EQ(credits.queue.Size(), 0);
    EXPECT_EQ(ship->queuedPurchaseChanges.Size(), 0);
    EXPECT_EQ(ship->GetQueuedPurchasedLevels(UISimulationContext::Simulation), 0);

    // A decrease with nothing queued books zero too; the ship goes before the command arrives.
    c.doIncrease = false;
    c.OnSend(&game.GetGalaxy());
    EXPECT_EQ(credits.queue.Size(), 1);
    // The command holds only the ship's ID, so it finds no ship on arrival. It must still withdraw
    // the player's entry, or the queue would stay at 1 for good.
    game.Release(ship);
    reports.Clear();
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    EXPECT_EQ(credits.queue.Size(), 0);
}

TEST_F(UnitSettingCommandsTest, NobodyBuysLevelsForAnotherPlayersShip) {
    SettingTestShip* theirs = Ship(1);
    // One level is queued so that there is something to take back. With 0, the decrease would
    // change nothing for the owner either, and the check would prove nothing about ownership.
    theirs->ICapitalShip::m_QueuedPurchasedLevels = 1;
    ChangeCapitalShipQueuedPurchasedLevelCommand c;
    c.capitalShipID = theirs->GetEntityID();
    c.doIncrease = false;
    ExecuteFrom(c, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(theirs->GetQueuedPurchasedLevels(UISimulationContext::Simulation), 1);
    theirs->ICapitalShip::m_QueuedPurchasedLevels = 0;
}

// For fleets that live inside a test and hold only the fleet part. They are not created through
// the game, so the test itself must take its ships out of them before they go out of scope.
MotionParts FleetParts() {
    MotionParts parts;
    parts.fleet = true;
    return parts;
}

TEST_F(UnitSettingCommandsTest, TheFirstUnitDecidesTheNextCohesionRangeForEveryFleet) {
    MotionTestEntity far{9101, FleetParts()};
    MotionTestEntity none{9102, FleetParts()};
    // The two fleets differ so that it shows whose range is used. The first unit's fleet is at
    // Far, and the step after Far is None, which both fleets get. Stepping each fleet by itself
    // would have moved the second one away from None.
    far.IFleet::cohesionRange = CohesionRange::Far;
    none.IFleet::cohesionRange = CohesionRange::None;
    SettingTestShip* a = Ship(0);
    SettingTestShip* b = Ship(0);
    a->IFleetMember::SetFleet(&far);
    b->IFleetMember::SetFleet(&none);
    ChangeCohesionRangeCommand c;
    c.entityIDs.PushBack(a->GetEntityID());
    c.entityIDs.PushBack(b->GetEntityID());
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    // Sending books one entry for the fleet, and the arrival below has to leave the queue empty
    // again.
    EXPECT_EQ(far.IFleet::cohesionRangeQueue.Size(), 1);
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    EXPECT_EQ(far.IFleet::cohesionRange, CohesionRange::None);
    EXPECT_EQ(none.IFleet::cohesionRange, CohesionRange::None);
    EXPECT_TRUE(far.IFleet::cohesionRangeQueue.IsEmpty());
    // The fleets are locals and end with the test, while the ships live until TearDown. Without
    // this the ships would keep pointers to fleets that no longer exist.
    a->IFleetMember::SetFleet(nullptr);
    b->IFleetMember::SetFleet(nullptr);
}

TEST_F(UnitSettingCommandsTest, TheAutoAttackRangeCyclesAndTwoAutoJoinSwitchesInFlightCancelOut) {
    SettingTestShip* a = Ship(0);
    // The range is set to the value whose next step is None, so one command shows the cycle
    // starting over.
    a->SetAutoAttackRange(AutoAttackRange::GravityWell);
    ChangeAutoAttackRangeCommand range;
    range.entityIDs.PushBack(a->GetEntityID());
    range.senderPlayerIndex = 0;
    range.OnSend(&game.GetGalaxy());
    range.OnLocalExecute(&game.GetGalaxy());
    range.Execute(&game.GetGalaxy());
    EXPECT_EQ(a->GetAutoAttackRange(), AutoAttackRange::None);
    EXPECT_TRUE(a->autoAttackRangeQueue.IsEmpty());

    a->isAutoJoinFleetEnabled = false;
    ToggleAutoJoinFleetCommand first;
    ToggleAutoJoinFleetCommand second;
    // Both are sent before either is executed. The prediction goes from off to on and back to off,
    // and the simulation then takes the same two steps as the commands arrive.
    for (ToggleAutoJoinFleetCommand* c : {&first, &second}) {
        c->entityIDs.PushBack(a->GetEntityID());
        c->senderPlayerIndex = 0;
        c->OnSend(&game.GetGalaxy());
    }
    EXPECT_FALSE(a->autoJoinFleetQueue.GetValue(a->isAutoJoinFleetEnabled, 1));
    for (ToggleAutoJoinFleetCommand* c : {&first, &second}) {
        c->OnLocalExecute(&game.GetGalaxy());
        c->Execute(&game.GetGalaxy());
    }
    EXPECT_FALSE(a->isAutoJoinFleetEnabled);
    EXPECT_TRUE(a->autoJoinFleetQueue.queue.IsEmpty());
}

// An ability point sent for spending asks the heads-up display to leave the ship's page once
// nothing is left to spend: the grid is checked for the ship at the send, also for a refusal.
TEST_F(UnitSettingCommandsTest, SendingAnAbilityPointHasTheGridCheckTheShipsPage) {
    // Records which entities the grid was asked to check. It is a local, so the previous
    // validation is put back at the end; the global would otherwise point at an object that is
    // gone.
    struct RecordingValidation : IActionGridValidation {
        void ValidateActionGridForEntity(const Entity* entity) override { checked.push_back(entity); }
        std::vector<const Entity*> checked;
    } validation;
    IActionGridValidation* previous = GetActionGridValidation();
    SetActionGridValidation(&validation);
    SettingTestShip* ship = Ship(0);
    ship->ICapitalShip::owner = ship;  // as a real capital ship's part knows its entity
    IncreaseCapitalAbilityLevelCommand c;
    c.capitalShipID = ship->GetEntityID();
    c.abilityIndex = 0;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    // The list must hold exactly this ship, once, before the command has been executed. The ship
    // has no point to spend, so this is the refused case.
    EXPECT_EQ(validation.checked, std::vector<const Entity*>{ship});
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    reports.Clear();
    SetActionGridValidation(previous);
}

TEST_F(UnitSettingCommandsTest, ARefusedAbilityIncreaseBooksZeroAndAnIndexOutsideTheSlotsIsRefused) {
    SettingTestShip* ship = Ship(0);
    IncreaseCapitalAbilityLevelCommand c;
    c.capitalShipID = ship->GetEntityID();
    c.abilityIndex = 0;
    c.senderPlayerIndex = 0;
    // No unspent point: refused, zero booked and withdrawn.
    c.OnSend(&game.GetGalaxy());
    // The refused send leaves an entry of 0, which changes no total but gives the arrival
    // something to withdraw. ASSERT guards the read of element 0 on the next line.
    ASSERT_EQ(ship->queuedAbilityPointChanges.Size(), 1);
    EXPECT_EQ(ship->queuedAbilityPointChanges[0], 0);
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    reports.Clear();
    EXPECT_TRUE(ship->queuedAbilityPointChanges.IsEmpty());

    c.abilityIndex = 5;
    // An index outside the slots is turned away earlier than a ship without points: the send books
    // no entry at all, not even a zero.
    c.OnSend(&game.GetGalaxy());
    EXPECT_TRUE(ship->queuedAbilityPointChanges.IsEmpty());
    ExecuteFrom(c, 0);
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();

    SettingTestShip* theirs = Ship(1);
    c.capitalShipID = theirs->GetEntityID();
    // The index is valid again, so what is refused here is the foreign ship and not the slot.
    c.abilityIndex = 0;
    ExecuteFrom(c, 0);
    EXPECT_TRUE(TakeRefusal());
}

TEST_F(UnitSettingCommandsTest, DisbandingTakesTheSendersShipsOutOfTheirFleet) {
    MotionTestEntity fleet{9103, FleetParts()};
    SettingTestShip* a = Ship(0);
    SettingTestShip* b = Ship(0);
    SettingTestShip* theirs = Ship(1);
    // The foreign ship is added directly, past the ownership check a command would make, to get a
    // fleet with ships of both players in it.
    for (SettingTestShip* s : {a, b, theirs}) fleet.IFleet::AddShip(s);
    DisbandFleetCommand c;
    c.shipIDs.PushBack(a->GetEntityID());
    c.shipIDs.PushBack(theirs->GetEntityID());
    ExecuteFrom(c, 0);
    EXPECT_TRUE(TakeRefusal());
    // Two of the three ships are named, but only the sender's own leaves, so 3 becomes 2. Ship b
    // stays because it was not listed, theirs because it was refused.
    EXPECT_EQ(a->GetFleet(), nullptr);
    EXPECT_EQ(theirs->GetFleet(), &fleet);
    EXPECT_EQ(fleet.IFleet::GetShips().Size(), 2);
    EXPECT_EQ(chat.actionGridRebuilds, 1);
    // Takes out the ships still inside, since the fleet is a local and ends before they do.
    for (SettingTestShip* s : {b, theirs}) fleet.IFleet::RemoveShip(s, false);
}

// Forming a fleet voices the leader's order acknowledgement when the leader is this machine's
// player's; another player's fleet, or a command with no ship able to join, stays silent.
TEST_F(UnitSettingCommandsTest, FormingAFleetVoicesTheLocalLeadersOrder) {
    GameplayConstantsSystem constants;
    using Names = GameplayConstantsSystem::MiscEntityDefNames;
    // The entry is looked up by its key and not by a fixed index, so the order of the names may
    // change without breaking the test.
    for (int i = 0; i < Names::kCount; ++i) {
        if (std::u16string(Names::kKeys[i]) == u"fleetDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"FleetA");
    }
    // The global is pointed at a local object, so it has to be put back before the test ends.
    GameplayConstantsSystem* previous = g_GameplayConstants;
    g_GameplayConstants = &constants;
    // One entry is enough to make the list non-empty, so there is something to voice. The
    // definition is shared by all the ships, which is why the list is cleared again at the end.
    SettingShipSounds().sounds[UnitSoundType::ONGENERALORDERISSUED].assign(1, SoundID());
    // Runs only Execute, without a send, and clears the reports afterwards, so these three cases
    // judge by the fleet and the sound alone.
    const auto form = [&](int sender, SettingTestShip* leader, std::vector<SettingTestShip*> ships) {
        CreateFleetCommand command;
        command.leaderID = leader->GetEntityID();
        for (SettingTestShip* ship : ships) command.shipIDs.PushBack(ship->GetEntityID());
        command.senderPlayerIndex = sender;
        command.Execute(&game.GetGalaxy());
        reports.Clear();
    };
    SettingTestShip* local = Ship(0);
    SettingTestShip* other = Ship(0);
    form(0, local, {local, other});
    EXPECT_EQ(local->lastType, UnitSoundType::ONGENERALORDERISSUED);
    ASSERT_NE(local->GetIFleetMemberPtr()->GetFleet(), nullptr);

    // The fleet is formed for the other player just as it is for the local one; only the sound is
    // left out. A ship that has voiced nothing keeps a lastType of -1.
    SettingTestShip* theirs = Ship(1);
    SettingTestShip* theirOther = Ship(1);
    form(1, theirs, {theirs, theirOther});
    EXPECT_EQ(theirs->lastType, -1) << "not this machine's player";
    EXPECT_NE(theirs->GetIFleetMemberPtr()->GetFleet(), nullptr);

    SettingTestShip* alone = Ship(0);
    // The leader is named but the list of ships is empty. Being the leader does not put a ship on
    // the list, so there is nothing to form a fleet of and nothing is voiced.
    form(0, alone, {});
    EXPECT_EQ(alone->lastType, -1) << "no ship to form a fleet of";
    SettingShipSounds().sounds[UnitSoundType::ONGENERALORDERISSUED].clear();
    g_GameplayConstants = previous;
}

TEST_F(UnitSettingCommandsTest, AFleetIsFormedOfTheSendersShipsOnly) {
    GameplayConstantsSystem constants;
    using Names = GameplayConstantsSystem::MiscEntityDefNames;
    for (int i = 0; i < Names::kCount; ++i) {
        if (std::u16string(Names::kKeys[i]) == u"fleetDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"FleetA");
    }
    GameplayConstantsSystem* previous = g_GameplayConstants;
    g_GameplayConstants = &constants;
    SettingTestShip* a = Ship(0);
    SettingTestShip* b = Ship(0);
    SettingTestShip* foreign = Ship(1);

    // Only foreign ships: no fleet, nothing changes.
    CreateFleetCommand theirs;
    theirs.leaderID = foreign->GetEntityID();
    theirs.shipIDs.PushBack(foreign->GetEntityID());
    theirs.senderPlayerIndex = 0;
    // An equal checksum after the command backs up the check of the ship's own fleet pointer with
    // one over the galaxy.
    const uint32_t before = GalaxyCheckSum();
    theirs.Execute(&game.GetGalaxy());
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(foreign->GetIFleetMemberPtr()->GetFleet(), nullptr);
    EXPECT_EQ(GalaxyCheckSum(), before);

    // The foreign ship and leader are left out; the fleet's leader is chosen from the ships.
    CreateFleetCommand mixed;
    mixed.leaderID = foreign->GetEntityID();
    // The foreign ship stands between the two own ones, so leaving it out must not end the loop
    // before b is reached.
    for (Entity* ship : {static_cast<Entity*>(a), static_cast<Entity*>(foreign), static_cast<Entity*>(b)}) {
        mixed.shipIDs.PushBack(ship->GetEntityID());
    }
    mixed.senderPlayerIndex = 0;
    mixed.Execute(&game.GetGalaxy());
    // Two log lines for one foreign ship, because its ID is in the command twice: as the leader
    // and in the list.
    EXPECT_EQ(reports.Logs().size(), 2u);
    reports.Clear();
    Entity* fleet = a->GetIFleetMemberPtr()->GetFleet();
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(b->GetIFleetMemberPtr()->GetFleet(), fleet);
    EXPECT_EQ(foreign->GetIFleetMemberPtr()->GetFleet(), nullptr);
    EXPECT_EQ(fleet->GetIFleetPtr()->GetShips().Size(), 2);
    const Entity* leader = fleet->GetIFleetPtr()->GetLeader();
    // The named leader was dropped, so either of the two members may lead. The test leaves open
    // which one is chosen.
    EXPECT_TRUE(leader == a || leader == b);
    g_GameplayConstants = previous;
}


// Which of the group switches rebuild the action grid: once when sent, after each unit when
// executed; the auto-attack range leaves the rebuild to each attacker taking its new range, and
// auto join never rebuilds.
TEST_F(UnitSettingCommandsTest, EachGroupSwitchRebuildsTheActionGridAsOftenAsItsUnitsNeed) {
    // The ships are in separate fleets so that the cohesion range has two fleets to change. That
    // gives it the same two units' worth of work as the switches that act on the ships themselves.
    MotionTestEntity near{9201, FleetParts()};
    MotionTestEntity far{9202, FleetParts()};
    SettingTestShip* a = Ship(0);
    SettingTestShip* b = Ship(0);
    a->IFleetMember::SetFleet(&near);
    b->IFleetMember::SetFleet(&far);
    ChangeCohesionRangeCommand cohesion;
    ChangeAutoAttackRangeCommand range;
    ToggleAutoAttackCommand attack;
    ToggleAutoSquadBuildCommand squads;
    ToggleAutoJoinFleetCommand join;
    // Each row carries a pointer to its command's own ID list, because the lists are members of
    // the separate command types and cannot be reached through Command. Each command object is
    // used for one row only, so its list starts out empty.
    struct Case {
        const char* name;
        Command* command;
        EntityIDList* units;
        int onSend;
        int onExecute;
    };
    // With two units, the numbers tell a rebuild per command from a rebuild per unit: 1 at the
    // send, 2 at the execution. With one unit both columns would read 1.
    const Case cases[] = {
        {"cohesion range", &cohesion, &cohesion.entityIDs, 1, 2},
        {"auto-attack range", &range, &range.entityIDs, 1, 2},
        {"auto-attack", &attack, &attack.entityIDs, 1, 2},
        {"auto squad build", &squads, &squads.entityIDs, 1, 2},
        {"auto join fleet", &join, &join.entityIDs, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.units->PushBack(a->GetEntityID());
        c.units->PushBack(b->GetEntityID());
        c.command->senderPlayerIndex = 0;
        chat.actionGridRebuilds = 0;
        c.command->OnSend(&game.GetGalaxy());
        EXPECT_EQ(chat.actionGridRebuilds, c.onSend);
        c.command->OnLocalExecute(&game.GetGalaxy());
        // Reset a second time so that onExecute counts Execute alone, without the send or
        // OnLocalExecute.
        chat.actionGridRebuilds = 0;
        c.command->Execute(&game.GetGalaxy());
        EXPECT_EQ(chat.actionGridRebuilds, c.onExecute);
    }
    reports.Clear();
    // The ships are taken out of the two local fleets here, since TearDown releases them only
    // after those fleets are gone.
    a->IFleetMember::SetFleet(nullptr);
    b->IFleetMember::SetFleet(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
