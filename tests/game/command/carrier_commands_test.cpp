// The squad request, scuttle and titan upgrade commands on real capital ships and titans:
// the owner's command acts, a foreign sender's changes nothing and leaves the checksum equal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/types/queue_upgrade_commands.h"
#include "game/command/types/unit_ability_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/types/ships/carrier_fixture.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/player/player_system.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The two contexts a count or setting can be read in. UI already includes a change that was sent
// but has not executed, while Sim holds only what Execute has applied.
constexpr auto Sim = UISimulationContext::Simulation;
constexpr auto UI = UISimulationContext::UI;

// The fixture records every report, and TearDown fails a test that leaves one behind. Each test
// therefore has to consume the refusals it expects with TakeRefusals, and clear the reports its
// setup or accepted commands cause.
class CarrierCommandsTest : public CarrierTest {
protected:
    void AddMoreDefinitions() override {
        CarrierTest::AddMoreDefinitions();
        // Tests create this ability by name, so its definition is added here, on top of those the
        // base fixture adds.
        game.AddSampleDefinition("AbilityArcStorm", "AbilityArcStorm.entity");
    }
    void SetUp() override {
        CarrierTest::SetUp();
        // Player 0 becomes the active player, and each OnSend in the tests below is made with
        // sender 0.
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    void TearDown() override {
        // Checked before the base fixture tears the game down, so only reports made during the
        // test itself count.
        EXPECT_TRUE(reports.IsEmpty()) << Describe();
        reports.Clear();
        CarrierTest::TearDown();
    }
    std::string Describe() const {
        std::string out;
        for (const auto& report : reports.All()) {
            // Report text is UTF-16. Characters outside ASCII become '?' so that a failure message
            // stays printable.
            for (char16_t c : report.text) out += c < 128 ? static_cast<char>(c) : '?';
            out += " | ";
        }
        return out;
    }
    // A capital ship of the owner; the sample's missing meshes are not this test's reports.
    CapitalShip* Ship(int owner) {
        CapitalShip* ship = NewCapitalShip(owner);
        // This drops everything recorded so far, not only this ship's reports. A test has to check
        // its expected refusals before it creates another ship.
        reports.Clear();
        return ship;
    }
    // Take the value to compare with after the last setup step. Otherwise a difference could come
    // from the setup and not from the command under test.
    uint32_t CheckSum() { return game.GetGalaxy().GetCheckSum(true); }
    // The titan's first upgrade track with no research or level requirement on its stages,
    // and one point to buy a stage with; null when the titan has no track.
    Entity* OpenFirstUpgrade(Titan& titan) {
        Entity* upgradeEntity = titan.GetUpgrade(0);
        if (upgradeEntity == nullptr) return nullptr;
        ITitanUpgrade& track = *upgradeEntity->GetITitanUpgradePtr();
        // The stages belong to the definition the track points to, so const is cast away, and the
        // change also holds for whatever else shares that definition.
        for (TitanUpgradeStageDef& stage : const_cast<ITitanUpgradeDef*>(track.def)->stages) {
            stage.researchPrerequisites = ResearchPrerequisites();
            stage.levelRequirement = -1;
        }
        // Exactly one point makes the first purchase succeed and leaves a second one nothing to
        // pay with.
        titan.m_UnspentUpgradePoints = 1;
        return upgradeEntity;
    }
    // Runs a sent command the way its sender sees it arrive: OnLocalExecute first withdraws the
    // value predicted by OnSend, then Execute applies the real change. Tests that skipped OnSend
    // call Execute alone, as they have no prediction to withdraw.
    void Arrive(Command& c) {
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
    // Whether exactly the given number of refusals were reported (then forgets the reports).
    bool TakeRefusals(size_t count) {
        const auto logs = reports.Logs();
        // Comparing both sizes rules out other kinds of report. With count 1, one refusal plus one
        // assert gives 1 log but 2 reports, and the result is false.
        bool all = logs.size() == count && reports.All().size() == count;
        // The texts are printed here because the Clear below discards them. A wrong text with the
        // right count shows only as a false result at the caller.
        if (!all) ADD_FAILURE() << Describe();
        for (const auto& line : logs) all = all && line.find(u" refused: sender ") != std::u16string::npos;
        reports.Clear();
        return all;
    }
    // The owners keep their listed order in the command, which matters because the first carrier
    // able to take the change gets it.
    std::unique_ptr<ChangeSquadRequestCommand> SquadRequest(std::initializer_list<Entity*> owners, int type, int delta,
                                                            int sender) {
        auto c = std::make_unique<ChangeSquadRequestCommand>();
        for (Entity* owner : owners) c->squadOwnerIDs.PushBack(owner->GetEntityID());
        c->squadTypeIndex = type;
        c->delta = delta;
        c->senderPlayerIndex = sender;
        return c;
    }

    ReportRecorder reports;
};

TEST_F(CarrierCommandsTest, ASquadRequestWithDeltaFiveAddsOneAtTheFirstCarrierThatCanTakeIt) {
    CapitalShip* full = Ship(0);
    CapitalShip* free = Ship(0);
    // One command point each: the first is full with its one request.
    full->AddSquadRequest(0);
    // Only the sign of delta counts: 5 adds one squad, not five, and the -3 further down removes
    // one.
    auto add = SquadRequest({full, free}, 0, 5, 0);
    add->OnSend(&game.GetGalaxy());
    EXPECT_EQ(full->GetNumRequested(0, UI), 1);
    // The prediction makes the same choice as the execution: full is passed over and stays at 1,
    // and free shows 1 in the UI while its simulation count is still 0.
    EXPECT_EQ(free->GetNumRequested(0, UI), 1);
    EXPECT_EQ(free->GetNumRequested(0, Sim), 0);
    Arrive(*add);
    EXPECT_EQ(full->GetNumRequested(0, Sim), 1);
    EXPECT_EQ(free->GetNumRequested(0, Sim), 1);
    // An entry left here would keep altering the UI count after the real change has been applied,
    // so both carriers must end with none.
    EXPECT_TRUE(full->GetSquadTypeInfo(0).pendingRequestChanges.IsEmpty());
    EXPECT_TRUE(free->GetSquadTypeInfo(0).pendingRequestChanges.IsEmpty());

    // A removal takes one from the first listed carrier that has one.
    auto remove = SquadRequest({free, full}, 0, -3, 0);
    remove->OnSend(&game.GetGalaxy());
    // The list is now reversed, so free comes first and gives up its only request, going from 1 to
    // 0, while full keeps its own.
    EXPECT_EQ(free->GetNumRequested(0, UI), 0);
    EXPECT_EQ(full->GetNumRequested(0, UI), 1);
    Arrive(*remove);
    EXPECT_EQ(free->GetNumRequested(0, Sim), 0);
    EXPECT_EQ(full->GetNumRequested(0, Sim), 1);
}

TEST_F(CarrierCommandsTest, ASquadRequestForForeignCarriersOrAnUnknownTypeChangesNothing) {
    CapitalShip* foreign = Ship(1);
    const uint32_t before = CheckSum();
    auto add = SquadRequest({foreign}, 0, 1, 0);
    // Ownership is checked at execution. OnSend is left out, so no prediction is involved and the
    // one report comes from Execute.
    add->Execute(&game.GetGalaxy());
    EXPECT_TRUE(TakeRefusals(1));
    EXPECT_EQ(foreign->GetNumRequested(0, Sim), 0);
    EXPECT_EQ(CheckSum(), before);
    // Squad type indices outside 0..3 and a delta of 0 touch no table, on any carrier.
    CapitalShip* own = Ship(0);
    // 4 and -1 lie just outside the valid range, 1 << 30 lies far outside it, and the last pair
    // has a valid type but asks for no change.
    for (auto [type, delta] : {std::pair{4, 1}, std::pair{-1, 1}, std::pair{1 << 30, -1}, std::pair{0, 0}}) {
        auto c = SquadRequest({own}, type, delta, 0);
        c->OnSend(&game.GetGalaxy());
        // OnLocalExecute also runs for these, so it has to cope with a send that queued no
        // prediction. No report may come out of it either, since TearDown would find it.
        Arrive(*c);
        EXPECT_EQ(own->GetTotalNumRequested(Sim), 0) << type;
        EXPECT_TRUE(own->GetSquadTypeInfo(0).pendingRequestChanges.IsEmpty()) << type;
    }
}

TEST_F(CarrierCommandsTest, ScuttlingIsToggledForTheOwnerOnly) {
    CapitalShip* ship = Ship(0);
    ToggleScuttleCapitalShipCommand toggle;
    toggle.entityID = ship->GetEntityID();
    const uint32_t before = CheckSum();
    toggle.senderPlayerIndex = 1;
    toggle.Execute(&game.GetGalaxy());
    EXPECT_TRUE(TakeRefusals(1));
    EXPECT_FALSE(ship->IsScuttled());
    EXPECT_EQ(CheckSum(), before);
    toggle.senderPlayerIndex = 0;
    // The command flips the current state and carries no wanted value, so running the same object
    // twice goes from false to true and back to false.
    toggle.Execute(&game.GetGalaxy());
    EXPECT_TRUE(ship->IsScuttled());
    toggle.Execute(&game.GetGalaxy());
    EXPECT_FALSE(ship->IsScuttled());
    // A missing entity is skipped quietly.
    toggle.entityID = 999999;
    toggle.Execute(&game.GetGalaxy());
}

TEST_F(CarrierCommandsTest, ATitanUpgradeIsBoughtForTheTitansOwnerOnly) {
    auto* titan = static_cast<Titan*>(game.Create("TitanA"));
    // The owner is set before OnCreated and ProcessCreated, so both already see a titan that
    // belongs to player 0.
    titan->playerOwnerIndex = 0;
    titan->name = u"Colossus";
    titan->OnCreated();
    game.ProcessCreated();
    // The sample's mesh entries name research and meshes absent here.
    reports.Clear();
    Entity* upgradeEntity = OpenFirstUpgrade(*titan);
    ASSERT_NE(upgradeEntity, nullptr);
    ITitanUpgrade& track = *upgradeEntity->GetITitanUpgradePtr();
    DoTitanUpgradeCommand upgrade;
    upgrade.upgradeEntityID = upgradeEntity->GetEntityID();
    // Taken after OpenFirstUpgrade, so the granted point is already part of the compared state.
    const uint32_t before = CheckSum();
    upgrade.senderPlayerIndex = 1;
    upgrade.Execute(&game.GetGalaxy());
    EXPECT_TRUE(TakeRefusals(1));
    EXPECT_EQ(track.currentStage, 0);
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 1);
    EXPECT_EQ(CheckSum(), before);
    upgrade.senderPlayerIndex = 0;
    upgrade.Execute(&game.GetGalaxy());
    // The purchase moves the stage from 0 to 1 and the points from 1 to 0. The repeat below then
    // finds no point and leaves the stage at 1.
    EXPECT_EQ(track.currentStage, 1);
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 0);
    // Without a point the test refuses quietly.
    upgrade.Execute(&game.GetGalaxy());
    EXPECT_EQ(track.currentStage, 1);
}

TEST_F(CarrierCommandsTest, AnEntityWithoutTheNamedPartIsReportedAndLeftAlone) {
    CapitalShip* ship = Ship(0);
    DoTitanUpgradeCommand titan;
    // The ship exists but has no titan upgrade part, so the command gets past the lookup of the
    // entity and stops at the missing part.
    titan.upgradeEntityID = ship->GetEntityID();
    titan.senderPlayerIndex = 0;
    titan.Execute(&game.GetGalaxy());
    // The assert is matched by the text of its expression, so renaming the variable inside the
    // command also means changing this string.
    EXPECT_EQ(reports.CountAsserts(u"TitanUpgrade->GetITitanUpgradePtr() != 0"), 1);
    reports.Clear();
    ChangeStarBaseUpgradeQueueCommand starBase;
    starBase.upgradeEntityID = ship->GetEntityID();
    starBase.isIncrease = true;
    starBase.senderPlayerIndex = 0;
    const float credits = Player(0).GetResource(Resource::Credits, 1);
    starBase.OnSend(&game.GetGalaxy());
    starBase.Execute(&game.GetGalaxy());
    // One assert comes from OnSend and one from Execute, since each looks for the part itself.
    EXPECT_EQ(reports.CountAsserts(u"starBaseUpgrade->GetIStarBaseUpgradePtr() != 0"), 2);
    reports.Clear();
    // The player's zero entries are withdrawn again.
    starBase.OnLocalExecute(&game.GetGalaxy());
    EXPECT_EQ(Player(0).GetResource(Resource::Credits, 1), credits);
    EXPECT_TRUE(Player(0).GetResourceUIValue(Resource::Credits).queue.IsEmpty());
}

TEST_F(CarrierCommandsTest, AutoCastIsShownWhileTheSwitchTravelsAndSetForTheOwnersAbilitiesOnly) {
    CapitalShip* own = Ship(0);
    CapitalShip* foreign = Ship(1);
    Entity* ownAbility = game.Create("AbilityArcStorm");
    Entity* foreignAbility = game.Create("AbilityArcStorm");
    reports.Clear();
    ASSERT_NE(ownAbility, nullptr);
    ASSERT_NE(foreignAbility, nullptr);
    IAbility& mine = *ownAbility->GetIAbilityPtr();
    IAbility& theirs = *foreignAbility->GetIAbilityPtr();
    // The abilities were created on their own, so their owners are linked by hand. The command
    // judges the sender by the player of the owning ship: player 0 for mine, player 1 for theirs.
    mine.m_owner = own;
    theirs.m_owner = foreign;
    ASSERT_TRUE(mine.IsAutoCastAvailable());
    ASSERT_TRUE(mine.GetIsAutoCastEnabled(Sim));
    SetAbilityAutoCastCommand off;
    off.abilityEntityIDs.PushBack(ownAbility->GetEntityID());
    // Both abilities travel in one command, which shows that refusal is decided per ability: the
    // foreign one is skipped and the own one is still switched.
    off.abilityEntityIDs.PushBack(foreignAbility->GetEntityID());
    off.isAutoCastEnabled = false;
    off.senderPlayerIndex = 0;
    off.OnSend(&game.GetGalaxy());
    EXPECT_FALSE(mine.GetIsAutoCastEnabled(UI));
    EXPECT_TRUE(mine.GetIsAutoCastEnabled(Sim));
    // The sum covers the foreign ability alone, because the same command is allowed to change the
    // player's own one.
    const uint32_t foreignSum = foreignAbility->GetICheckSumPtr()->ComputeCheckSum();
    Arrive(off);
    // Nothing was cleared since before OnSend, so this single refusal is the total for sending,
    // withdrawing and executing.
    EXPECT_TRUE(TakeRefusals(1));
    EXPECT_FALSE(mine.GetIsAutoCastEnabled(Sim));
    EXPECT_TRUE(mine.queuedAutoCastSettings.IsEmpty());
    EXPECT_TRUE(theirs.GetIsAutoCastEnabled(Sim));
    EXPECT_EQ(foreignAbility->GetICheckSumPtr()->ComputeCheckSum(), foreignSum);
}

TEST_F(CarrierCommandsTest, SquadsDockAndLaunchForTheirCarriersOwnerAndALaunchNeedsADockedSquad) {
    CapitalShip* carrier = Ship(0);
    Squad* squad = NewSquad(*carrier, 0);
    game.ProcessCreated();
    reports.Clear();
    Entity* squadEntity = *carrier->GetSquadTypeInfo(0).squads.Begin();
    ASSERT_NE(squadEntity, nullptr);
    IOrder& order = *squadEntity->GetIOrderPtr();
    const int initial = order.GetCurrentOrderType();
    ASSERT_NE(initial, OrderType::DOCK);
    LaunchOrDockSquadCommand launch;
    // A squad can be named directly, as here, or through its carrier together with a squad type,
    // as the dock command does below.
    launch.entityIDs.PushBack(squadEntity->GetEntityID());
    launch.isLaunch = true;
    launch.senderPlayerIndex = 0;
    // Not docked: a launch does nothing.
    launch.Execute(&game.GetGalaxy());
    EXPECT_EQ(order.GetCurrentOrderType(), initial);

    LaunchOrDockSquadCommand dock;
    dock.entityIDs.PushBack(carrier->GetEntityID());
    // With a carrier's ID the type picks which of its squads are meant. isLaunch keeps its
    // default, which makes this a dock command.
    dock.squadTypeIndex = 0;
    dock.senderPlayerIndex = 1;
    const uint32_t before = CheckSum();
    dock.Execute(&game.GetGalaxy());
    EXPECT_TRUE(TakeRefusals(1));
    EXPECT_EQ(order.GetCurrentOrderType(), initial);
    EXPECT_EQ(CheckSum(), before);
    // Squad types outside 0..3 leave the carrier's squads alone.
    dock.senderPlayerIndex = 0;
    for (int type : {4, -1}) {
        dock.squadTypeIndex = type;
        dock.Execute(&game.GetGalaxy());
        EXPECT_EQ(order.GetCurrentOrderType(), initial);
    }
    dock.squadTypeIndex = 0;
    dock.Execute(&game.GetGalaxy());
    EXPECT_EQ(order.GetCurrentOrderType(), OrderType::DOCK);
    // No tick has run since the dock command, so having DOCK as its current order is enough for a
    // squad to be launched. LAUNCH is added behind the orders already there.
    launch.Execute(&game.GetGalaxy());
    std::vector<int> types;
    for (const IOrder::OrderSegment& segment : order.GetSegments()) types.push_back(segment.m_order);
    EXPECT_EQ(types.back(), OrderType::LAUNCH) << types.size();
    (void)squad;
}

TEST_F(CarrierCommandsTest, AnAbilityIsUsedOnItsTargetAtTheBackOrUntargetedInFrontByTheOwnersUnitOnly) {
    // A squad of the player's carrier uses the ability: it has an order queue.
    CapitalShip* carrier = Ship(0);
    Squad* own = NewSquad(*carrier, 0);
    CapitalShip* target = Ship(1);
    Entity* abilityEntity = game.Create("AbilityArcStorm");
    game.ProcessCreated();
    reports.Clear();
    ASSERT_NE(abilityEntity, nullptr);
    ASSERT_NE(own->GetIOrderPtr(), nullptr);
    ASSERT_NE(own->GetIAbilityContainerPtr(), nullptr);
    // Slot 0 is borrowed for the test ability, and the squad's own ability is kept so it can be
    // put back at the end.
    Entity* savedAbility = own->m_abilities[0];
    own->m_abilities[0] = abilityEntity;
    abilityEntity->GetIAbilityPtr()->m_owner = own;
    const EntityDefName arcStorm(u"AbilityArcStorm");
    IOrder& queue = *own->GetIOrderPtr();
    const auto queued = [&] { return queue.GetSegments().Size(); };
    // Walks to the last segment and returns null for an empty queue, so the size is asserted
    // before the first use. The pointer is fetched anew each time because the queue changes
    // between checks.
    const auto last = [&] {
        const IOrder::OrderSegment* found = nullptr;
        for (const IOrder::OrderSegment& segment : queue.GetSegments()) found = &segment;
        return found;
    };

    // The stored form, in every direction.
    SetCapitalShipUseAbilityCommand use(own->GetEntityID(), target->GetEntityID(), Vector3(1.0f, 2.0f, 3.0f), arcStorm,
                                        true);
    const std::string text = TextOf(use);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(text.rfind("TargetterID " + std::to_string(own->GetEntityID()) + "\nTargetID ", 0), 0u) << text;
    EXPECT_NE(text.find("abilityType \"AbilityArcStorm\"\nm_stopAllOrders TRUE\nm_offset "), std::string::npos) << text;
    EXPECT_TRUE(RecordRoundTrips(use));

    // A single-target ability: at the back, the queue cleared first with stopAllOrders.
    use.senderPlayerIndex = 0;
    use.Execute(&game.GetGalaxy());
    reports.Clear();  // the order queue's push lines
    ASSERT_EQ(queued(), 1);
    EXPECT_EQ(last()->m_order, OrderType::USETARGETABILITY);
    EXPECT_EQ(last()->m_target, target);
    // The command names the ability by definition name, and the order stores the slot it was found
    // in, which is the borrowed slot 0.
    EXPECT_EQ(last()->abilityIndex, 0);
    EXPECT_EQ(last()->m_offset.y, 2.0f);
    use.stopAllOrders = false;
    use.Execute(&game.GetGalaxy());
    reports.Clear();
    EXPECT_EQ(queued(), 2);
    // Without its target nothing is queued.
    use.targetID = 987654;
    // The reports are not cleared after this call, so the TakeRefusals(1) further down also proves
    // that a missing target is passed over silently.
    use.Execute(&game.GetGalaxy());
    EXPECT_EQ(queued(), 2);

    // From a foreign sender nothing changes.
    const uint32_t before = CheckSum();
    use.targetID = target->GetEntityID();
    use.senderPlayerIndex = 1;
    use.Execute(&game.GetGalaxy());
    EXPECT_TRUE(TakeRefusals(1));
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(CheckSum(), before);

    // An ability that needs no chosen target goes in front, whatever stopAllOrders says.
    auto& action = const_cast<IAbilityDef*>(abilityEntity->GetIAbilityPtr()->GetAbilityDef())->m_buffApplyAction;
    const BuffInstantActionType::Enum savedType = action.buffInstantActionType;
    action.buffInstantActionType = BuffInstantActionType::Invalid;
    use.senderPlayerIndex = 0;
    use.stopAllOrders = true;
    // -1 names no entity. For the single-target form a missing target stopped the order, but here
    // it must not.
    use.targetID = -1;
    use.Execute(&game.GetGalaxy());
    reports.Clear();
    // The two earlier orders plus the new one make 3, so stopAllOrders did not clear the queue
    // even though it is true.
    ASSERT_EQ(queued(), 3);
    const IOrder::OrderSegment& front = *queue.GetSegments().Begin();
    EXPECT_EQ(front.m_order, OrderType::USETARGETABILITY);
    EXPECT_EQ(front.m_target, nullptr);
    // The offset is the largest finite float and not the 1.0 given to the command, so the
    // command's position is not passed on.
    EXPECT_EQ(front.m_offset.x, 3.4028235e38f);
    action.buffInstantActionType = savedType;
    // The queued orders refer to ability slot 0, so they are removed before that slot gets its
    // former ability back.
    queue.ClearOrders(0, true);
    own->m_abilities[0] = savedAbility;
    reports.Clear();
}

// The upgrade, squad and launch commands of the game session against every kind of sender
// that does not own what they name: another player, no player, and indices past the players.
// Each is refused with one report per named entity and changes nothing; the owner's same
// command then acts.
TEST_F(CarrierCommandsTest, UpgradeSquadAndLaunchCommandsRefuseEverySenderThatDoesNotOwnWhatTheyName) {
    auto* titan = static_cast<Titan*>(game.Create("TitanA"));
    titan->playerOwnerIndex = 0;
    titan->OnCreated();
    CapitalShip* empty = Ship(0);
    CapitalShip* requested = Ship(0);
    // The removal case needs a request to take away. Without it the count would be 0 whether or
    // not a refused command had acted.
    requested->AddSquadRequest(0);
    CapitalShip* carrier = Ship(0);
    NewSquad(*carrier, 0);
    game.ProcessCreated();
    reports.Clear();
    Entity* upgradeEntity = OpenFirstUpgrade(*titan);
    ASSERT_NE(upgradeEntity, nullptr);
    ITitanUpgrade& track = *upgradeEntity->GetITitanUpgradePtr();
    Entity* squad = *carrier->GetSquadTypeInfo(0).squads.Begin();
    IOrder& order = *squad->GetIOrderPtr();
    const int initialOrder = order.GetCurrentOrderType();
    ASSERT_NE(initialOrder, OrderType::DOCK);

    DoTitanUpgradeCommand upgrade;
    upgrade.upgradeEntityID = upgradeEntity->GetEntityID();
    auto add = SquadRequest({empty}, 0, 1, 0);
    auto remove = SquadRequest({requested}, 0, -1, 0);
    LaunchOrDockSquadCommand dockCarrier;
    dockCarrier.entityIDs.PushBack(carrier->GetEntityID());
    dockCarrier.squadTypeIndex = 0;
    LaunchOrDockSquadCommand dockSquad;
    dockSquad.entityIDs.PushBack(squad->GetEntityID());
    struct Case {
        const char* name;
        Command* command;
    };
    // The table only points at the commands. They are locals of this test and outlive both loops.
    const Case cases[] = {{"DoTitanUpgrade", &upgrade},
                          {"ChangeSquadRequest +1", add.get()},
                          {"ChangeSquadRequest -1", remove.get()},
                          {"LaunchOrDockSquad at the carrier", &dockCarrier},
                          {"LaunchOrDockSquad at the squad", &dockSquad}};
    // Captures by reference, so each call reads the live state after the command that was just
    // refused.
    const auto unchanged = [&] {
        return track.currentStage == 0 && titan->m_UnspentUpgradePoints == 1 &&
               empty->GetNumRequested(0, Sim) == 0 && requested->GetNumRequested(0, Sim) == 1 &&
               order.GetCurrentOrderType() == initialOrder;
    };
    // One value serves all 25 pairs of command and sender, since none of them may change anything.
    const uint32_t before = CheckSum();
    for (const Case& c : cases) {
        for (int sender : {1, 9, -1, 10, 1 << 20}) {
            c.command->senderPlayerIndex = sender;
            c.command->Execute(&game.GetGalaxy());
            EXPECT_TRUE(TakeRefusals(1)) << c.name << " from " << sender;
            EXPECT_TRUE(unchanged()) << c.name << " from " << sender;
            EXPECT_EQ(CheckSum(), before) << c.name << " from " << sender;
        }
    }
    // The same command objects run again with only the sender changed, so the refusals above were
    // due to the sender and not to a command that could not act.
    for (const Case& c : cases) {
        c.command->senderPlayerIndex = 0;
        c.command->Execute(&game.GetGalaxy());
    }
    EXPECT_EQ(track.currentStage, 1);
    EXPECT_EQ(empty->GetNumRequested(0, Sim), 1);
    EXPECT_EQ(requested->GetNumRequested(0, Sim), 0);
    // The last two cases name the same squad, once through its carrier and once directly, so both
    // lead to this order.
    EXPECT_EQ(order.GetCurrentOrderType(), OrderType::DOCK);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

TEST_F(CarrierCommandsTest, AnUnarmedCarrierOrderedToAttackLaunchesItsDockedSquadsInItsPlace) {
    // A capital ship never fitted out has no weapons: it attacks only through its squads.
    CapitalShip* carrier = Ship(0);
    // Having no weapons is what makes the attack command turn to the squads, so the test makes
    // sure of it first.
    ASSERT_EQ(GetWeaponCount(carrier), 0);
    NewSquad(*carrier, 0);
    NewSquad(*carrier, 1);
    game.ProcessCreated();
    reports.Clear();
    Entity* docked = *carrier->GetSquadTypeInfo(0).squads.Begin();
    Entity* out = *carrier->GetSquadTypeInfo(1).squads.Begin();
    IOrder::OrderSegment dock;
    dock.m_owner = docked;
    dock.m_order = OrderType::DOCK;
    // The DOCK order is pushed directly, which is enough for the squad to count as docked. The
    // squad of type 1 gets none and serves as the contrast.
    docked->GetIOrderPtr()->PushNewOrder(dock, true, 0);
    const int outType = out->GetIOrderPtr()->GetCurrentOrderType();
    ASSERT_NE(outType, OrderType::DOCK);
    // Gives the carrier an order to lose. Without it the empty queue checked below would prove
    // nothing.
    carrier->GetIOrderPtr()->PushMoveToleranceOrder(carrier, true, 0, false, 10.0f);
    reports.Clear();

    // No target at all: the carrier's orders are cleared and its docked squad launches.
    SetCapitalShipsAttackTargetCommand attack;
    attack.attackerIDs.PushBack(carrier->GetEntityID());
    // Even with stopAllOrders false the unarmed carrier's own queue is emptied, while the docked
    // squad keeps DOCK and gets LAUNCH behind it.
    attack.stopAllOrders = false;
    attack.senderPlayerIndex = 0;
    attack.Execute(&game.GetGalaxy());
    EXPECT_TRUE(carrier->GetIOrderPtr()->GetSegments().IsEmpty());
    std::vector<int> types;
    for (const IOrder::OrderSegment& segment : docked->GetIOrderPtr()->GetSegments()) types.push_back(segment.m_order);
    EXPECT_EQ(types, (std::vector<int>{OrderType::DOCK, OrderType::LAUNCH})) << "at the back, the queue kept";
    EXPECT_EQ(out->GetIOrderPtr()->GetCurrentOrderType(), outType) << "a squad not docked stays as it is";
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
