// Which entity type or upgrade an input id stands for, whether an action is offered for the
// selection and the grid page shown, and whether it can be carried out now.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>
#include <string>
#include <vector>

#include "game/command/game_record_system.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Page = ActionGridState;

// Checks three questions about an input id: which entity type or upgrade slot it stands for,
// whether its action is offered, and whether it can be carried out now. The tests set the
// selection, the grid page shown and the state of the players, then ask the action system.
// IsActionAvailable answers for a key binding or for the grid, depending on its second argument,
// while CanDoAction also looks at the state of the game and can report why it refuses. The set-up
// gives the active player's race a few build entries, and many expected ids follow from how many
// there are.
class UserActionAvailabilityTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        // Each text pair replaces a passage of the sample file, so this frigate is a Heavy one and
        // not the Envoy of the sample.
        game.AddSampleDefinition("ShipA", "Frigate.entity",
                                 {{"frigateRoleType \"Envoy\"", "frigateRoleType \"Heavy\""},
                                  {"cargoType \"TradeCredits\"", "cargoType \"Invalid\""}});
        game.AddSampleDefinition("BigShip", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    void SetUpGame() override {
        // The running game's galaxy, read while nothing is selected.
        game.AttachCommandSystem();
        // The race's build pages: names only, as the lookups read them.
        race = const_cast<IPlayerDef*>(game.NormalPlayer(0).GetPlayerDef());
        ASSERT_NE(race, nullptr);
        // The number of entries on each page decides which ids exist: one titan, two capital
        // ships, one and two frigates, and one module for each orbit. Adding an entry here also
        // changes the sets of available ids expected further down.
        PlayerDefEntities& lists = race->entities;
        lists.titanInfo.page.Add(EntityDefName(u"Titan0"));
        lists.capitalShipInfo.page.Add(EntityDefName(u"Capital0"));
        lists.capitalShipInfo.page.Add(EntityDefName(u"Capital1"));
        lists.frigateInfo.pages[0].Add(EntityDefName(u"FrigateA0"));
        lists.frigateInfo.pages[1].Add(EntityDefName(u"FrigateB0"));
        lists.frigateInfo.pages[1].Add(EntityDefName(u"FrigateB1"));
        lists.planetModuleInfo.pages[0].Add(EntityDefName(u"ModuleA0"));
        lists.planetModuleInfo.pages[1].Add(EntityDefName(u"ModuleB0"));
    }
    void TearDown() override {
        // The record system is global and outlives the test. Restoring its mode here also covers a
        // playback test that stops early on a failed check.
        g_GameRecordSystem->SetMode(previousRecordMode);
        SelectionFixture::TearDown();
    }
    // Turns a name into a std::string so that it compares and prints easily. Each character is cut
    // down to char, which is enough for the plain names used here.
    static std::string Name(const EntityDefName& name) {
        std::string out;
        for (const Char* c = name.GetName(); *c != 0; ++c) out += static_cast<char>(*c);
        return out;
    }

    IPlayerDef* race = nullptr;
    // Read when the fixture object is built, before the set-up and the test body can change the
    // mode.
    int previousRecordMode = g_GameRecordSystem->GetMode();
};

TEST_F(UserActionAvailabilityTest, BuildAndCancelIdsMapToTheSlotsOfTheRacesListsOnTheirPages) {
    struct Case {
        int id;
        int page;  // the page shown
        bool onGridPage;
        const char* type;
    };
    // The slot is the distance from the start of the range, and the cancel ids start ten later:
    // 165 and 175 both give slot 1 and so Capital1. 145 is slot 1 of a page with a single titan
    // and finds nothing. With the last flag true the id also has to belong to the page shown.
    const Case cases[] = {
        // Titans 144..163, capital ships 164..183: a build id and its cancel id share the slot.
        {144, Page::Root, false, "Titan0"},
        {154, Page::Root, false, "Titan0"},
        {144, Page::Root, true, ""},
        {144, Page::TitanManagement, true, "Titan0"},
        {145, Page::TitanManagement, true, ""},
        {165, Page::Root, false, "Capital1"},
        {175, Page::CapitalShipManagement, true, "Capital1"},
        {175, Page::TitanManagement, true, ""},
        // Modules 204..243: ten slots of orbit 0, ten of orbit 1, then the same for cancels.
        {204, Page::Root, false, "ModuleA0"},
        {214, Page::Root, false, "ModuleB0"},
        {224, Page::Root, false, "ModuleA0"},
        {234, Page::Root, false, "ModuleB0"},
        {214, Page::PlanetModuleManagementOrbit0, true, ""},
        {234, Page::PlanetModuleManagementOrbit1, true, "ModuleB0"},
        {213, Page::Root, false, ""},
    };
    for (const Case& c : cases) {
        actions.m_ActionGridState = c.page;
        std::string type;
        // The lookup is chosen by id range, and everything from 184 up goes to the modules. That
        // fits this table, which has no frigate ids; those are tested in the loop below.
        if (c.id < 164) type = Name(actions.GetTitanTypeForAction(c.id, c.onGridPage));
        else if (c.id < 184) type = Name(actions.GetCapitalShipTypeForAction(c.id, c.onGridPage));
        else type = Name(actions.GetPlanetModuleTypeForAction(c.id, c.onGridPage));
        EXPECT_EQ(type, c.type) << c.id << " on page " << c.page << " " << c.onGridPage;
    }

    // Frigates always follow the page shown: none on Root, even for a key binding.
    for (int page : {Page::Root, Page::FrigateManagement0, Page::FrigateManagement1, Page::TitanManagement}) {
        actions.m_ActionGridState = page;
        const std::string expected = page == Page::FrigateManagement0   ? "FrigateA0"
                                     : page == Page::FrigateManagement1 ? "FrigateB0"
                                                                        : "";
        // 194 is the cancel id for slot 0, ten after build id 184. The slot is the same on both
        // frigate pages, and the page shown decides whether it means FrigateA0 or FrigateB0.
        EXPECT_EQ(Name(actions.GetFrigateTypeForAction(194)), expected) << page;
        // 184 is asked as a key binding and is still refused on Root and on the titan page, since
        // there is no type in its slot there.
        EXPECT_EQ(actions.IsActionAvailable(184, false), !expected.empty()) << page;
    }

    // The upgrade slots, and ids outside every range.
    EXPECT_EQ(UserActionSystem::GetTitanUpgradeIndexForAction(124), 0);
    EXPECT_EQ(UserActionSystem::GetTitanUpgradeIndexForAction(133), 9);
    EXPECT_EQ(UserActionSystem::GetStarBaseUpgradeIndexForAction(338), 0);
    EXPECT_EQ(UserActionSystem::GetStarBaseUpgradeIndexForAction(357), 9);
    // Star base upgrades have twenty ids for ten slots, the second ten repeating the first: 349 is
    // 11 past 338 and gives slot 1, and 357 is 19 past it and gives slot 9.
    EXPECT_EQ(UserActionSystem::GetStarBaseUpgradeIndexForAction(349), 1);
    ReportRecorder reports;
    EXPECT_EQ(UserActionSystem::GetTitanUpgradeIndexForAction(134), -1);
    EXPECT_EQ(UserActionSystem::GetStarBaseUpgradeIndexForAction(337), -1);
    EXPECT_FALSE(actions.GetTitanTypeForAction(143, false).IsValid());
    EXPECT_FALSE(actions.GetFrigateTypeForAction(204).IsValid());
    EXPECT_FALSE(actions.GetPlanetModuleTypeForAction(244, false).IsValid());
    // One report for each of the five calls above. An id out of range yields -1 or an invalid name
    // and an assert, not a slot from a neighbouring range.
    EXPECT_EQ(reports.CountAsserts(u"false"), 5);
}

TEST_F(UserActionAvailabilityTest, GridPageActionsCountForTheGridOnlyOnTheirPageAndClosePageIdsAnswerByThePage) {
    Entity* ship = Make("BigShip", 0);
    selection.SelectOnly(ship);
    ASSERT_NE(selection.GetActionEntity(UserActionType::CapitalShip), nullptr);
    // "ACTION_CAPITALSHIP_ABILITY_UPGRADE_0" lives on the internals page.
    EXPECT_TRUE(actions.IsActionAvailable(95, false));
    // The same id is refused for the grid while Root is shown, but a key binding may use it from
    // any page.
    EXPECT_FALSE(actions.IsActionAvailable(95, true));
    actions.m_ActionGridState = Page::CapitalShipInternals;
    EXPECT_TRUE(actions.IsActionAvailable(95, true));
    EXPECT_TRUE(actions.IsActionAvailable(66, false));
    EXPECT_FALSE(actions.IsActionAvailable(66, true)) << "the open-page id lives on Root";

    // With nothing selected, a close-page id answers by the page shown alone.
    selection.SelectOnly(nullptr);
    actions.m_ActionGridState = Page::CapitalShipInternals;
    // Pairs each close-page id with the one page it closes.
    const std::pair<int, int> closers[] = {{65, Page::ManageSquadrons},
                                           {67, Page::CapitalShipInternals},
                                           {69, Page::CapitalShipTactics},
                                           {71, Page::TitanInternals},
                                           {123, Page::TitanManagement},
                                           {135, Page::CapitalShipManagement},
                                           {137, Page::FrigateManagement0},
                                           {139, Page::FrigateManagement1},
                                           {141, Page::PlanetModuleManagementOrbit0},
                                           {143, Page::PlanetModuleManagementOrbit1},
                                           {245, Page::PlanetUpgradeManagement},
                                           {337, Page::StarBaseUpgradeManagement}};
    for (const auto& [id, page] : closers) {
        // Every page is tried for every id, so an id that also answered on a second page would
        // fail. For example, 67 must be true with the capital ship internals shown and false on
        // all others, for keys and grid alike.
        for (int shown = 0; shown < Page::Count; ++shown) {
            actions.m_ActionGridState = shown;
            EXPECT_EQ(actions.IsActionAvailable(id, false), shown == page) << id << " on " << shown;
            EXPECT_EQ(actions.IsActionAvailable(id, true), shown == page) << id << " on " << shown;
        }
    }
    actions.m_ActionGridState = Page::Root;
    // Ids outside the action range never are.
    for (int id : {-1, 0, 17, 359, 372}) {
        // 17 and 359 lie right outside the range, whose ends 18 and 358 are both available with
        // nothing selected.
        EXPECT_FALSE(actions.IsActionAvailable(id, false)) << id;
    }
    EXPECT_TRUE(actions.IsActionAvailable(18, true));
    EXPECT_TRUE(actions.IsActionAvailable(19, true)) << "no game client connected";
    EXPECT_FALSE(actions.IsActionAvailable(61, false)) << "nothing selected to focus on";
}

// With nothing selected and the grid on its first page exactly the ids that need no selection
// are available.
TEST_F(UserActionAvailabilityTest, WithNothingSelectedOnlyTheIdsThatNeedNoSelectionAreAvailable) {
    selection.SelectOnly(nullptr);
    actions.m_ActionGridState = Page::Root;
    std::set<int> always{18, 19, 20, 62, 63, 358};
    // The run stops at 60 because 61 needs a selected entity to focus on. 62 and 63 are in the
    // first line.
    for (int id = 21; id <= 60; ++id) always.insert(id);
    // This run includes 272, which CanDoAction refuses without a selected entity. Being offered
    // and being ready are separate answers.
    for (int id = 266; id <= 280; ++id) always.insert(id);
    for (int id = 286; id <= 335; ++id) always.insert(id);
    for (bool onGridPage : {false, true}) {
        // The build and cancel ids of the titans, capital ships and modules ask only the active
        // player's race for their slot's type: for a key binding (no page) the race's one
        // titan, two capital ships and one module of each orbit page are available.
        std::set<int> expected = always;
        // One titan gives 144 and 154, two capital ships give 164, 165, 174 and 175, and one
        // module for each orbit gives 204, 214, 224 and 234. Frigate ids are missing because they
        // follow the page shown, and Root has no frigates.
        if (!onGridPage) expected.insert({144, 154, 164, 165, 174, 175, 204, 214, 224, 234});
        std::set<int> available;
        // Starts at -1 and runs over the whole id range, so ids that are no actions at all must
        // also stay out of the set.
        for (int id = -1; id < UserInputID::Count; ++id) {
            if (actions.IsActionAvailable(id, onGridPage)) available.insert(id);
        }
        std::vector<int> extra, missing;
        // The difference is taken both ways so that a failure names the wrong ids and not just two
        // unequal sets. set_difference needs sorted input, which std::set provides.
        std::set_difference(available.begin(), available.end(), expected.begin(), expected.end(), std::back_inserter(extra));
        std::set_difference(expected.begin(), expected.end(), available.begin(), available.end(), std::back_inserter(missing));
        EXPECT_EQ(extra, std::vector<int>{}) << "available without a selection, onGridPage " << onGridPage;
        EXPECT_EQ(missing, std::vector<int>{}) << "not available, onGridPage " << onGridPage;
    }
}

TEST_F(UserActionAvailabilityTest, ARallyPointIsOfferedOnlyWhileNoSelectedEntityCanMove) {
    Entity* planet = Make("PlanetA", 0);
    Entity* frigate = Make("ShipA", 0);
    selection.SelectOnly(planet);
    ASSERT_NE(selection.GetActionEntity(UserActionType::SetRallyPoint), nullptr);
    EXPECT_TRUE(actions.IsActionAvailable(284, false));
    EXPECT_TRUE(actions.IsActionAvailable(285, true));
    // The planet stays sub-selected and could still take a rally point. The action disappears
    // because a frigate that can move is anywhere in the selection.
    selection.AddEntity(frigate);
    ASSERT_EQ(selection.GetSubSelectedEntity(), planet);
    EXPECT_FALSE(actions.IsActionAvailable(284, false));
    EXPECT_FALSE(actions.IsActionAvailable(285, false));
}

TEST_F(UserActionAvailabilityTest, AnAllyPingNeedsAFriendlyOtherPlayersEntityAndEndsWithIt) {
    Entity* own = Make("ShipA", 0);
    Entity* theirs = Make("ShipA", 1);
    selection.SelectOnly(theirs);
    EXPECT_FALSE(actions.IsAllyPingAvailable(false)) << "not friendly yet";
    // Each player keeps a record about the other, so the treaty is entered on both sides.
    game.NormalPlayer(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    game.NormalPlayer(1).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    EXPECT_TRUE(actions.IsAllyPingAvailable(false));
    EXPECT_TRUE(actions.IsActionAvailable(281, true));
    // With the tactics page shown the grid no longer offers the ping, while a key binding still
    // does.
    actions.m_ActionGridState = Page::CapitalShipTactics;
    EXPECT_FALSE(actions.IsAllyPingAvailable(true));
    EXPECT_TRUE(actions.IsActionAvailable(283, false));
    actions.m_ActionGridState = Page::Root;

    for (int state : {static_cast<int>(PendingCursorActionState::PingAllyAttack),
                      static_cast<int>(PendingCursorActionState::PingAllyDefend)}) {
        // The ally must be selected again on each pass, because the pass before ended with the own
        // ship selected.
        selection.SelectOnly(theirs);
        actions.SetPendingActionState(state);
        // Validation may drop a pending state whose action is gone. Here the ping is still
        // available, so the state has to survive the call.
        actions.ValidateActionStates();
        EXPECT_EQ(Pending().m_State, state) << "still available";
        // The own entity sub-selected: no ally to ping any more.
        selection.SelectOnly(own);
        EXPECT_FALSE(actions.IsAllyPingAvailable(false));
        // The test makes no further call to ValidateActionStates: the change of selection alone
        // clears the pending ping.
        EXPECT_EQ(Pending().m_State, PendingCursorActionState::None) << state;
    }
}

TEST_F(UserActionAvailabilityTest, TwoGuardedPageChangesInOneInputUpdateLeaveTheFirst) {
    Entity* ship = Make("BigShip", 0);
    selection.SelectOnly(ship);
    const int rebuilds = display.gridRebuilds;
    EXPECT_TRUE(actions.SetGuardedActionGridState(Page::CapitalShipInternals));
    // The second call reports success but changes nothing, because the page has already changed in
    // this input update. The single extra rebuild confirms it.
    EXPECT_TRUE(actions.SetGuardedActionGridState(Page::Root)) << "handled all the same";
    EXPECT_EQ(actions.GetActionGridState(), Page::CapitalShipInternals);
    EXPECT_EQ(display.gridRebuilds, rebuilds + 1);
    // Counting the update up stands for the next round of input, after which a page change is
    // accepted again.
    ++g_UserInputUpdateCount;
    EXPECT_TRUE(actions.SetGuardedActionGridState(Page::Root));
    EXPECT_EQ(actions.GetActionGridState(), Page::Root);
}

TEST_F(UserActionAvailabilityTest, DuringPlaybackOnlyThePauseScreenCameraAndInterfaceIdsAreReady) {
    std::set<int> expected{18, 62, 63};
    // The ids from 37 to 49 are left out, so the market and bounty ids among them must be refused
    // during playback.
    for (int id = 23; id <= 36; ++id) expected.insert(id);
    for (int id = 50; id <= 60; ++id) expected.insert(id);
    for (int id = 267; id <= 280; ++id) expected.insert(id);
    // "ActionToggleIsPinned" (272) needs a selected entity.
    selection.SelectOnly(Make("BigShip", 0));
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    std::set<int> ready;
    // All ids are tried and the whole set is compared, so an id that becomes ready during playback
    // without being listed here fails the test.
    for (int id = -1; id < UserInputID::Count; ++id) {
        if (actions.CanDoAction(id, false)) ready.insert(id);
    }
    EXPECT_EQ(ready, expected);
    // Playback has to end before the next line, which shows that 37 was refused because of the
    // mode and is ready otherwise.
    g_GameRecordSystem->SetMode(previousRecordMode);
    EXPECT_TRUE(actions.CanDoAction(37, false)) << "\"ActionBuyMetal\" outside playback";
    EXPECT_FALSE(actions.CanDoAction(-1, false));
}

TEST_F(UserActionAvailabilityTest, MarketAndBountyReadinessNeedAnActivePlayerThatHasNotLost) {
    IPlayer& active = game.NormalPlayer(0);
    struct Case {
        int activeIndex;
        int victoryStatus;
        bool ready;
    };
    // Status 2 is the lost state; 0 and 1 both leave the player able to act. The last row keeps
    // status 0 and removes the active player, so its refusal has nothing to do with losing.
    for (const Case& c : {Case{0, 0, true}, Case{0, 1, true}, Case{0, 2, false}, Case{-1, 0, false}}) {
        game.GetPlayerSystem().SetActivePlayerIndex(c.activeIndex);
        active.SetVictoryStatus(c.victoryStatus);
        for (int id : {37, 42, 48, 49}) {
            EXPECT_EQ(actions.CanDoAction(id, false), c.ready) << id << " " << c.activeIndex << " " << c.victoryStatus;
        }
    }
    // Both values are put back first, so that the -1 below comes from the galaxy without pirates
    // and not from a lost or missing player.
    active.SetVictoryStatus(0);
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    EXPECT_EQ(UserActionSystem::GetBountyTargetPlayer(), -1) << "the galaxy has no pirates";
}

TEST_F(UserActionAvailabilityTest, AShipIdPressedWithoutAShipBuilderIsNotReadyAndReportsTheMissingBuilder) {
    struct Case {
        int id;
        int page;
        int asserts;
    };
    // Titan and capital ship ids read their slot whatever the page; frigate ids on their page.
    for (const Case& c : {Case{144, Page::Root, 1}, Case{154, Page::Root, 1}, Case{164, Page::Root, 1},
                          Case{174, Page::Root, 1}, Case{184, Page::FrigateManagement0, 0},
                          Case{194, Page::FrigateManagement0, 1}, Case{145, Page::Root, 0}}) {
        // The page matters just for the frigate ids in this table: their slot is read from the
        // page shown, and on Root it would be empty.
        actions.m_ActionGridState = c.page;
        ReportRecorder reports;
        EXPECT_FALSE(actions.CanDoAction(c.id, true)) << c.id;
        // An assert means that the slot held a type and a builder was looked for. 145 points at an
        // empty slot and is refused before that, so it reports nothing. 184 is refused without
        // this report too, while its cancel id 194 raises it.
        EXPECT_EQ(reports.CountAsserts(u"shipBuilder != NULL"), c.asserts) << c.id;
    }
}

TEST_F(UserActionAvailabilityTest, OpeningAShipPageIsNotReadyWithoutAFactoryAndSaysSoWhenAskedToReport) {
    Entity* planet = Make("PlanetA", 0);
    selection.SelectOnly(planet);
    struct Case {
        int id;
        int builderType;
        const char16_t* message;
    };
    for (const Case& c : {Case{122, UserActionType::BuildTitan, u"IDS_GAMEMESSAGE_NOTITANFACTORY"},
                          Case{134, UserActionType::BuildCapitalShip, u"IDS_GAMEMESSAGE_NOCAPITALSHIPFACTORY"},
                          Case{136, UserActionType::BuildFrigate, u"IDS_GAMEMESSAGE_NOFRIGATEFACTORY"}}) {
        // The planet is the action entity for building the ship, so the page is offered. What it
        // lacks is a factory, and just CanDoAction asks for that.
        ASSERT_EQ(selection.GetActionEntity(c.builderType), planet) << c.id;
        EXPECT_TRUE(actions.IsActionAvailable(c.id, true)) << c.id;
        // A new recorder for each id, so that the message of the id before does not count towards
        // this one.
        Testing::RecordingGameEvents events;
        EXPECT_FALSE(actions.CanDoAction(c.id, false)) << c.id;
        EXPECT_TRUE(events.events.empty()) << "silent without report";
        // The second argument asks for a report: the answer stays false, but now one game event
        // goes out with the text for the missing factory.
        EXPECT_FALSE(actions.CanDoAction(c.id, true)) << c.id;
        ASSERT_EQ(events.events.size(), 1u) << c.id;
        EXPECT_EQ(events.events[0].textStringId, c.message);
    }
}

TEST_F(UserActionAvailabilityTest, PlanetUpgradeIdsNameTheirPathsInTheIdsOrder) {
    Entity* planet = Make("PlanetA", 0);
    IPlanet& part = *planet->GetIPlanetPtr();
    ASSERT_NE(part.planetUpgrade, nullptr);
    selection.SelectOnly(planet);
    // The cancel ids 255..263 in id order.
    const int paths[9] = {PlanetUpgradePathType::Population,      PlanetUpgradePathType::Infrastructure,
                          PlanetUpgradePathType::CivilianModules, PlanetUpgradePathType::TacticalModules,
                          PlanetUpgradePathType::Home,            PlanetUpgradePathType::ArtifactLevel,
                          PlanetUpgradePathType::Social,          PlanetUpgradePathType::Industry,
                          PlanetUpgradePathType::Smuggler};
    for (int i = 0; i < 9; ++i) {
        PlanetUpgradePath& path = part.planetUpgrade->GetPath(paths[i]);
        // A pending change on a single path makes exactly its own cancel id ready. For i = 4 the
        // path is Home and the id is 259.
        path.pendingChanges.Add(1);
        for (int id = 255; id <= 263; ++id) {
            EXPECT_EQ(actions.CanDoAction(id, false), id == 255 + i) << "path " << paths[i] << " id " << id;
        }
        // Without this the path would still have a pending change on the next pass, and two cancel
        // ids would be ready at once.
        path.pendingChanges.Clear();
    }
    actions.m_ActionGridState = Page::PlanetUpgradeManagement;
    EXPECT_TRUE(actions.IsActionAvailable(254, true));
    EXPECT_TRUE(actions.IsActionAvailable(263, true));
    actions.m_ActionGridState = Page::Root;
    // Upgrade ids live on the upgrade page, so on Root the grid refuses 246 while a key binding
    // may still use it.
    EXPECT_FALSE(actions.IsActionAvailable(246, true));
    EXPECT_TRUE(actions.IsActionAvailable(246, false));
}

TEST_F(UserActionAvailabilityTest, TheBountyTargetIsTheMostWantedRaidablePlayerAndAPositiveBountyBeatsThePiratesTarget) {
    PlayerSystem& players = game.GetPlayerSystem();
    // Players 1 to 3 in the game beside the active player 0, and the pirates.
    for (int slot = 2; slot < 4; ++slot) players.playerSetup.slots[slot].status = PlayerSetupSlotStatus::Human;
    Entity* pirates = game.Create("HeadlessPlayer");
    ASSERT_NE(pirates, nullptr);
    pirates->GetIPlayerPtr()->SetIndex(10);
    pirates->GetIPlayerPtr()->SetNPCType(NPCType::PirateRaider);
    // The function looks for a pirate player in this list and returns -1 when the galaxy has none,
    // so without this entry every row would fail.
    players.npcPlayers.PushBack(pirates);
    GalaxyEntityList& raidTargets = game.GetGalaxy().m_pirateRaidSystem.currentTargetPlayers;
    // Sets or lifts the peace treaty in both players' records, since each keeps its own entry
    // about the other.
    auto peace = [&](int other, bool on) {
        game.NormalPlayer(0).GetAlliance().GetAllianceStatus(other, AllianceType::PeaceTreaty).isAllied = on;
        game.NormalPlayer(other).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = on;
    };
    struct Case {
        const char* what;
        float bountyOn2;
        int raidTarget;  // -1 none
        std::vector<int> atPeace;
        int expected;
    };
    // Bounty comes first, then the pirates' own target, then the lowest index. With 40 on player 2
    // and the pirates after player 3 at zero, player 2 wins; with no bounty at all, player 3 does.
    // Peace removes a player unless it would remove them all.
    const Case cases[] = {
        {"all zero: the lowest index", 0.0f, -1, {}, 1},
        {"all zero: the pirates' target first", 0.0f, 3, {}, 3},
        {"the highest bounty", 40.0f, -1, {}, 2},
        {"a positive bounty beats the pirates' zero-bounty target", 40.0f, 3, {}, 2},
        {"players at peace are skipped", 0.0f, -1, {1}, 2},
        {"at peace with everyone: chosen among them", 0.0f, -1, {1, 2, 3}, 1},
    };
    for (const Case& c : cases) {
        game.NormalPlayer(0).GetEconomy().bounty.amountOnPlayers[2] = c.bountyOn2;
        raidTargets.Clear();
        if (c.raidTarget >= 0) raidTargets.PushBack(players.GetPlayer(c.raidTarget));
        // All treaties are lifted before the row's own are set, because the players are shared by
        // the rows and an old treaty would carry over.
        for (int other = 1; other < 4; ++other) peace(other, false);
        for (int other : c.atPeace) peace(other, true);
        EXPECT_EQ(UserActionSystem::GetBountyTargetPlayer(), c.expected) << c.what;
    }
    // A player who lost is no target.
    for (int other = 1; other < 4; ++other) peace(other, false);
    raidTargets.Clear();
    game.NormalPlayer(0).GetEconomy().bounty.amountOnPlayers[2] = 0.0f;
    // With no bounty, no raid target and no peace the answer would be player 1, as in the first
    // row. Getting 2 shows that the lost player is skipped.
    game.NormalPlayer(1).SetVictoryStatus(2);
    EXPECT_EQ(UserActionSystem::GetBountyTargetPlayer(), 2);
    game.NormalPlayer(1).SetVictoryStatus(0);
    // Takes the pirate player made for this test out of the list again.
    players.npcPlayers.Clear();
}

TEST_F(UserActionAvailabilityTest, TheHighestEnemyFollowsTheBountiesAndThePiratesZeroBountyTarget) {
    PlayerSystem& players = game.GetPlayerSystem();
    // Players 1 to 4 in the game beside the active player 0.
    for (int slot = 2; slot < 5; ++slot) players.playerSetup.slots[slot].status = PlayerSetupSlotStatus::Human;
    PirateRaidSystem& raids = game.GetGalaxy().m_pirateRaidSystem;
    GalaxyEntityList& raidTargets = raids.currentTargetPlayers;
    auto peace = [&](int other, bool on) {
        game.NormalPlayer(0).GetAlliance().GetAllianceStatus(other, AllianceType::PeaceTreaty).isAllied = on;
        game.NormalPlayer(other).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = on;
    };
    FloatPerNormalPlayerArray& bounty = game.NormalPlayer(0).GetEconomy().bounty.amountOnPlayers;
    // The state is tested before any candidate: while the raids are inactive there is no highest
    // enemy, whoever is playing.
    raids.state = PirateRaidState::Inactive;
    EXPECT_EQ(UserActionSystem::GetHighestEnemy(), -1) << "the pirates are inactive";
    raids.state = PirateRaidState::Waiting;
    struct Case {
        const char* what;
        float bountyOn2;
        float bountyOn4;
        int raidTarget;  // -1 none
        std::vector<int> atPeace;
        int expected;
    };
    // Players are looked at in index order. With 40 on player 2 and the pirates after player 3,
    // player 3 takes over but the best bounty stays 40, so 30 on player 4 loses and 50 wins.
    // GetBountyTargetPlayer differs here: in the test above the same 40 beats the pirates'
    // zero-bounty target.
    const Case cases[] = {
        {"all zero: the first in index order", 0.0f, 0.0f, -1, {}, 1},
        {"all zero: the pirates' target", 0.0f, 0.0f, 3, {}, 3},
        {"the highest bounty", 40.0f, 0.0f, -1, {}, 2},
        {"the pirates' zero-bounty target replaces a higher bounty", 40.0f, 0.0f, 3, {}, 3},
        {"after it only a bounty above the earlier best wins", 40.0f, 30.0f, 3, {}, 3},
        {"a bounty above the earlier best", 40.0f, 50.0f, 3, {}, 4},
        {"players at peace are skipped", 0.0f, 0.0f, -1, {1}, 2},
        {"at peace with everyone: all of them count", 0.0f, 0.0f, -1, {1, 2, 3, 4}, 1},
    };
    for (const Case& c : cases) {
        bounty[2] = c.bountyOn2;
        bounty[4] = c.bountyOn4;
        // The raid target and the treaties are cleared for every row, so each answer depends on
        // that row's values alone.
        raidTargets.Clear();
        if (c.raidTarget >= 0) raidTargets.PushBack(players.GetPlayer(c.raidTarget));
        for (int other = 1; other < 5; ++other) peace(other, false);
        for (int other : c.atPeace) peace(other, true);
        EXPECT_EQ(UserActionSystem::GetHighestEnemy(), c.expected) << c.what;
    }
    for (int other = 1; other < 5; ++other) peace(other, false);
    raidTargets.Clear();
    bounty[2] = bounty[4] = 0.0f;
    // A player who lost is neither a candidate nor needed for everyone to count as allied.
    game.NormalPlayer(1).SetVictoryStatus(2);
    // Everyone still playing is now at peace with player 0, so the exception for that case applies
    // and the first of them, player 2, is returned. The lost player 1 neither prevents the
    // exception nor is picked, although no treaty covers that player.
    for (int other = 2; other < 5; ++other) peace(other, true);
    EXPECT_EQ(UserActionSystem::GetHighestEnemy(), 2);
    game.NormalPlayer(1).SetVictoryStatus(0);
    for (int other = 2; other < 5; ++other) peace(other, false);
    EXPECT_TRUE(UserActionSystem::IsActivePlayerPlaying());
    // Losing is enough to make the active player count as no longer playing, even though the
    // player index has not changed.
    game.NormalPlayer(0).SetVictoryStatus(2);
    EXPECT_FALSE(UserActionSystem::IsActivePlayerPlaying());
    game.NormalPlayer(0).SetVictoryStatus(0);
    // The raid state was changed by hand and goes back to inactive at the end, as do the bounties,
    // treaties and statuses above.
    raids.state = PirateRaidState::Inactive;
}

}  // namespace
}  // namespace Zorv
