// The tutorial states that change the game: what each does to the players, ships, planets and
// toggles, which of them wait for a capital ship, and that a name the game does not hold is
// reported and then changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// Each test here builds one or two tutorial states directly, calls Update on them by hand and then
// compares isDone and the touched game objects with what was there before. The empty event set is
// handed to each of those calls, so whatever a state does follows from its constructor arguments
// and the game as it stands, not from an event. The fixture adds research definitions to the
// shared tutorial galaxy, and the tests place the planets and ships they need themselves. Reports
// are read back from the recorder, where a failed lookup shows up as an error text, a failed
// assert or both.
const GalaxyTutorial::Events kNoEvents;

// Definitions are added once through the override, while research subjects are made per test
// through Subject. A test that fills the research list also clears it as its last step.
class TutorialActionStatesTest : public TutorialGalaxyTest {
protected:
    void AddDefinitions() override {
        // Each pair is a piece of the sample text and what takes its place. The sample asks for
        // level 1 of another subject, which these tests do not create, so every definition here
        // drops that condition.
        const std::pair<std::string, std::string> noPrerequisites = {
            "NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
            "NumResearchPrerequisites 0"};
        // The sample text itself says "Tier 2", so tier(0) gives the pair "Tier 2" and "Tier 0".
        // ResearchTier2 needs no such pair and keeps the sample's tier, which the tier test
        // asserts before relying on it.
        const auto tier = [](int t) { return std::pair<std::string, std::string>{"Tier 2", "Tier " + std::to_string(t)}; };
        game.AddSampleDefinition("ResearchTier0", "ResearchSubject.entity", {noPrerequisites, tier(0)});
        // The field moves from Combat to Defense as well, so the subjects of tier 0 and tier 1 lie
        // in two different fields and one pass of the state has to reach both.
        game.AddSampleDefinition("ResearchTier1", "ResearchSubject.entity",
                                 {noPrerequisites, tier(1), {"ResearchField \"Combat\"", "ResearchField \"Defense\""}});
        game.AddSampleDefinition("ResearchTier2", "ResearchSubject.entity", {noPrerequisites});
        game.AddSampleDefinition("ResearchRelic", "ResearchSubject.entity",
                                 {noPrerequisites, {"ResearchField \"Combat\"", "ResearchField \"Artifact\""}});
        game.AddSampleDefinition("ResearchPact", "ResearchSubject.entity",
                                 {noPrerequisites, {"ResearchField \"Combat\"", "ResearchField \"PactBonus\""}});
        game.AddSampleDefinition("ResearchUnlock", "ResearchSubject.entity",
                                 {noPrerequisites, {"ResearchField \"Combat\"", "ResearchField \"ResearchUnlock\""}});
    }
    // Creates the subject, makes player 0 its owner and then enters it in that player's research,
    // which is where the states and FindResearchSubject can meet it. The reference points into the
    // entity, so it is good only while the entity lives.
    IResearchSubject& Subject(const char* definition) {
        Entity* subject = game.CreateInGlobalGame(definition);
        EXPECT_NE(subject, nullptr);
        subject->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
        Player(0).GetResearch().AddResearchSubject(subject);
        return *subject->GetIResearchSubjectPtr();
    }
    // The tutorial's own error reports.
    std::vector<std::u16string> Errors() const {
        std::vector<std::u16string> errors;
        // Reports of other parts of the game may be recorded as errors too. Searching backwards
        // from position 0 can match only at the very start, so this keeps just the texts that
        // begin with the prefix, in the order they were reported.
        for (const std::u16string& text : reports.Texts(ReportRecorder::Kind::Error)) {
            if (text.rfind(u"Galaxy Tutorial", 0) == 0) errors.push_back(text);
        }
        return errors;
    }
};

TEST_F(TutorialActionStatesTest, GivingResourcesAddsEachAmountAndBooksItUnderTheTutorialContext) {
    IPlayer& player = Player(0);
    // The player may start with resources, so the checks compare with these amounts and not with
    // zero. The order credits, metal, crystal is also the order of the constructor's three
    // amounts.
    const float before[3] = {player.GetResource(Resource::Credits), player.GetResource(Resource::Metal),
                             player.GetResource(Resource::Crystal)};
    GiveResourcesTutorialState give(0, 4000.0f, 500.0f, 500.0f);
    // The null test has to come first, because a string cannot be built from a null pointer. Code
    // that turns textId into a string relies on a state without a text still having a pointer to
    // give.
    EXPECT_TRUE(give.textId != nullptr && std::u16string(give.textId).empty());
    give.Update(kNoEvents);
    EXPECT_TRUE(give.isDone);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits), before[0] + 4000.0f);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Metal), before[1] + 500.0f);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Crystal), before[2] + 500.0f);
    // Held by reference, so the checks after the second state read the updated totals without
    // fetching them again.
    const ResourceChangeTotals& totals = player.GetResourceChangeTotals();
    // A gain is entered twice, once under its context and once in the running total of its
    // resource. Checking both catches a state that changes the amount without booking it.
    EXPECT_FLOAT_EQ(totals.GetValue(Resource::Credits, 15), 4000.0f);
    EXPECT_FLOAT_EQ(totals.GetValue(Resource::Crystal, 15), 500.0f);
    EXPECT_FLOAT_EQ(totals.totalGained[Resource::Metal], 500.0f);
    // A negative amount is a loss.
    GiveResourcesTutorialState take(0, -100.0f, 0.0f, 0.0f);
    take.Update(kNoEvents);
    // 4000 gained and then 100 taken leaves 3900 above the start. The loss is booked as a positive
    // 100 in totalLost, so a negative amount must not be entered there with its sign.
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits), before[0] + 3900.0f);
    EXPECT_FLOAT_EQ(totals.totalLost[Resource::Credits], 100.0f);
    // The other player's books stay at zero, so the booking went to the player named in the
    // constructor only.
    EXPECT_FLOAT_EQ(Player(1).GetResourceChangeTotals().GetValue(Resource::Credits, 15), 0.0f);
}

// Tier 1 fills the tiers 0 and 1 of every ordinary field, not tier 2, and leaves artifacts,
// pact bonuses and research unlocks alone.
TEST_F(TutorialActionStatesTest, ResearchUpToATierMaxesOnlyOrdinarySubjectsOfThoseTiers) {
    IResearchSubject& tier0 = Subject("ResearchTier0");
    IResearchSubject& tier1 = Subject("ResearchTier1");
    IResearchSubject& tier2 = Subject("ResearchTier2");
    IResearchSubject& relic = Subject("ResearchRelic");
    IResearchSubject& pact = Subject("ResearchPact");
    IResearchSubject& unlock = Subject("ResearchUnlock");
    // The tiers come from replaced text. If a replacement did not take, the level checks below
    // would say nothing about tiers, so the test stops here instead.
    ASSERT_EQ(tier1.GetDefinition()->m_Tier, 1);
    ASSERT_EQ(tier2.GetDefinition()->m_Tier, 2);
    ForceDoAllResearchUpToTier state(1);
    state.Update(kNoEvents);
    EXPECT_TRUE(state.isDone);
    EXPECT_EQ(tier0.m_CurrentLevel, tier0.GetDefinition()->m_MaxNumResearchLevels);
    EXPECT_EQ(tier1.m_CurrentLevel, tier1.GetDefinition()->m_MaxNumResearchLevels);
    // The equality above would also hold for a definition whose highest level is 0. This makes
    // sure that the state really raised something.
    EXPECT_GT(tier1.m_CurrentLevel, 0);
    EXPECT_EQ(tier2.m_CurrentLevel, 0);
    EXPECT_EQ(relic.m_CurrentLevel, 0);
    EXPECT_EQ(pact.m_CurrentLevel, 0);
    EXPECT_EQ(unlock.m_CurrentLevel, 0);
    // The subjects were put into the list by hand, so the test takes them out again before the
    // fixture is torn down.
    Player(0).GetResearch().researchSubjects.Clear();
}

// A level the player has queued is taken off the queue when the subject is filled, so that it
// never completes past the last level.
TEST_F(TutorialActionStatesTest, ResearchUpToATierTakesTheFilledSubjectsQueuedLevelsOffTheQueue) {
    IResearchSubject& subject = Subject("ResearchTier1");
    // Subject returns only the research interface, but QueueForUpgrade takes the entity, so it is
    // looked up again by its definition name. Finding it also shows that the subject is registered
    // with the player.
    Entity* entity = Player(0).GetResearch().FindResearchSubject(EntityDefName(u"ResearchTier1"));
    ASSERT_NE(entity, nullptr);
    const int field = subject.GetDefinition()->m_ResearchField;
    // A queued level is recorded in two places, the subject's own count and the queue of its
    // research field. Both are set up here, and the state has to empty both; clearing only one
    // would leave them disagreeing.
    subject.ChangeQueuedLevels(true);
    ASSERT_TRUE(Player(0).GetResearch().QueueForUpgrade(entity));
    ASSERT_EQ(Player(0).GetResearch().GetQueue(field).Size(), 1);
    ForceDoAllResearchUpToTier state(1);
    state.Update(kNoEvents);
    EXPECT_EQ(subject.m_CurrentLevel, subject.GetDefinition()->m_MaxNumResearchLevels);
    EXPECT_EQ(subject.m_QueuedLevels, 0);
    EXPECT_EQ(Player(0).GetResearch().GetQueue(field).Size(), 0);
    // Research goes on without completing anything more.
    Player(0).GetResearch().Update(100.0f);
    EXPECT_EQ(subject.m_CurrentLevel, subject.GetDefinition()->m_MaxNumResearchLevels);
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert).size(), 0u);
    Player(0).GetResearch().researchSubjects.Clear();
}

TEST_F(TutorialActionStatesTest, BuildingByPlanetNameMakesOneShipThereAndAMissingPlanetIsReported) {
    Entity* home = AddPlanet(u"Home-0", 0);
    InstantBuildFrigateTutorialState build(u"Home-0", 0, EntityDefName(u"FrigateA"));
    // The planet name is resolved in the constructor, not in Update. That is why the errors are
    // read before the first Update, here and for the missing planet below.
    EXPECT_TRUE(Errors().empty());
    build.Update(kNoEvents);
    EXPECT_TRUE(build.isDone);
    EXPECT_EQ(CountShips(home, 0, u"FrigateA"), 1);

    InstantBuildFrigateTutorialState missing(u"Nowhere-7", 0, EntityDefName(u"FrigateA"));
    EXPECT_EQ(Errors(), (std::vector<std::u16string>{u"Galaxy Tutorial Scenario has no entity with the name: Nowhere-7\n"}));
    missing.Update(kNoEvents);
    // A state that cannot do its work still has to finish, or the tutorial would stay on it for
    // good. The count below is still the one frigate of the first state.
    EXPECT_TRUE(missing.isDone);
    EXPECT_EQ(CountShips(home, 0, u"FrigateA"), 1);
}

// Two factories at one planet still give one ship there; a planet where only another player
// has a factory gives none.
TEST_F(TutorialActionStatesTest, BuildingByFactoryMakesOneShipPerPlanetWithSuchAFactory) {
    // Planet a has two factories of player 0, b has one, and c has one that belongs to player 1.
    // The expected frigates for player 0 are therefore 1, 1 and 0.
    Entity* a = AddPlanet(u"A", 0, Vector3(0.0f, 0.0f, 0.0f));
    Entity* b = AddPlanet(u"B", 0, Vector3(100000.0f, 0.0f, 0.0f));
    Entity* c = AddPlanet(u"C", 1, Vector3(200000.0f, 0.0f, 0.0f));
    AddShip("CapitalShipA", 0, a, Vector3(500.0f, 0.0f, 0.0f));
    AddShip("CapitalShipA", 0, a, Vector3(-500.0f, 0.0f, 0.0f));
    AddShip("CapitalShipA", 0, b, Vector3(500.0f, 0.0f, 0.0f));
    AddShip("CapitalShipA", 1, c, Vector3(500.0f, 0.0f, 0.0f));
    // The type of the first argument chooses the constructor: a definition name means every planet
    // with such a factory, a plain string means the one planet of that name. CapitalShipA merely
    // plays the factory here.
    InstantBuildFrigateTutorialState build(EntityDefName(u"CapitalShipA"), 0, EntityDefName(u"FrigateA"));
    build.Update(kNoEvents);
    EXPECT_EQ(CountShips(a, 0, u"FrigateA"), 1);
    EXPECT_EQ(CountShips(b, 0, u"FrigateA"), 1);
    EXPECT_EQ(CountShips(c, 0, u"FrigateA"), 0);
    // Counted for player 1 as well, so a frigate built at c for the factory's owner would also be
    // noticed.
    EXPECT_EQ(CountShips(c, 1, u"FrigateA"), 0);
}

// The states that need a capital ship stay current without one; reaching a level finishes at
// once all the same.
TEST_F(TutorialActionStatesTest, CapitalShipStatesWaitForTheShipExceptReachingALevel) {
    Entity* home = AddPlanet(u"Home-0", 0);
    const EntityDefName capital(u"CapitalShipA");
    GiveExperienceTutorialState give(0, capital, 50.0f);
    GiveEnoughExperienceToReachLevelState reach(0, capital, 3);
    ForceUpgradeAbilityTutorialState upgrade(0, capital, EntityDefName(u"AbilityA"));
    ForceSetAutocastAbilityTutorialState autocast(0, capital, EntityDefName(u"AbilityA"), true);
    // The element type is spelled out because pointers to four different classes have no common
    // type to deduce. All four states run while the galaxy has no ship at all.
    for (GalaxyTutorialState* state : std::initializer_list<GalaxyTutorialState*>{&give, &reach, &upgrade, &autocast}) {
        state->Update(kNoEvents);
    }
    EXPECT_FALSE(give.isDone);
    EXPECT_TRUE(reach.isDone);
    EXPECT_FALSE(upgrade.isDone);
    EXPECT_FALSE(autocast.isDone);

    // The right definition at the right planet but with the wrong owner, so only the owner can be
    // what keeps the state waiting.
    AddShip("CapitalShipA", 1, home);
    give.Update(kNoEvents);
    EXPECT_FALSE(give.isDone) << "another player's ship";
    Entity* ship = AddShip("CapitalShipA", 0, home);
    ICapitalShip& part = *ship->GetICapitalShipPtr();
    // Copied before the update, since part refers to the live ship and its value changes
    // underneath. The same state object then finishes on a later Update, which shows that it
    // searches again each time.
    const float experience = part.ExperiencePoints;
    give.Update(kNoEvents);
    EXPECT_TRUE(give.isDone);
    EXPECT_GT(part.ExperiencePoints, experience);

}

// The first matching ship below the level rises to it; ships at or above it are passed over.
TEST_F(TutorialActionStatesTest, ReachingALevelRaisesTheFirstShipBelowIt) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* first = AddShip("CapitalShipA", 0, home);
    Entity* second = AddShip("CapitalShipA", 0, home);
    ICapitalShip& a = *first->GetICapitalShipPtr();
    ICapitalShip& b = *second->GetICapitalShipPtr();
    ASSERT_EQ(a.GetExperienceLevel(), 0);
    // Puts the first ship at 4, above the wanted 3, while the second stays at 0. The state must
    // skip the first without lowering it and bring the second to exactly 3.
    a.RaiseExperienceLevel(4, false);
    GiveEnoughExperienceToReachLevelState reach(0, EntityDefName(u"CapitalShipA"), 3);
    reach.Update(kNoEvents);
    EXPECT_TRUE(reach.isDone);
    EXPECT_EQ(a.GetExperienceLevel(), 4);
    EXPECT_EQ(b.GetExperienceLevel(), 3);
}

// A ship without the named ability: reported, finished, nothing touched.
TEST_F(TutorialActionStatesTest, AMissingAbilityIsReportedAndChangesNothing) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* ship = AddShip("CapitalShipA", 0, home);
    // Read before either state runs, so that a point spent on an ability the ship does not have
    // would show as a difference at the end.
    const int points = ship->GetICapitalShipPtr()->GetUnspentAbilityPoints(UISimulationContext::Simulation);
    ForceUpgradeAbilityTutorialState upgrade(0, EntityDefName(u"CapitalShipA"), EntityDefName(u"AbilityNone"));
    ForceSetAutocastAbilityTutorialState autocast(0, EntityDefName(u"CapitalShipA"), EntityDefName(u"AbilityNone"), true);
    upgrade.Update(kNoEvents);
    autocast.Update(kNoEvents);
    EXPECT_TRUE(upgrade.isDone);
    EXPECT_TRUE(autocast.isDone);
    EXPECT_EQ(ship->GetICapitalShipPtr()->GetUnspentAbilityPoints(UISimulationContext::Simulation), points);
    const std::vector<std::u16string> asserts = reports.Texts(ReportRecorder::Kind::Assert);
    // The size is asserted before the two entries are read by index. They stand in the order of
    // the updates: the upgrade fails on an ability index, the autocast on an ability pointer, so
    // each has its own condition text.
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find(u"abilityIndex >= 0"), std::u16string::npos);
    EXPECT_NE(asserts[1].find(u"ability != NULL"), std::u16string::npos);
}

TEST_F(TutorialActionStatesTest, TheDebugTogglesFollowTheStates) {
    ChangeEnableDamageTutorialState off(false);
    off.Update(kNoEvents);
    EXPECT_TRUE(off.isDone);
    // The toggle has the opposite sense of the state's argument: enabling damage with false
    // switches "damage disabled" on. Running both directions shows that the toggle follows the
    // argument instead of keeping some earlier value.
    EXPECT_TRUE(GetDamageDisabledToggle().value);
    ChangeEnableDamageTutorialState on(true);
    on.Update(kNoEvents);
    EXPECT_FALSE(GetDamageDisabledToggle().value);
    // Here the argument and the toggle have the same sense, unlike the damage pair above.
    ChangeEnableNoSlotRestrictionsState free(true);
    free.Update(kNoEvents);
    EXPECT_TRUE(free.isDone);
    EXPECT_TRUE(GetNoSlotRestrictionsToggle().value);
}

TEST_F(TutorialActionStatesTest, KillingAtAPlanetKillsEverythingBelowItButThePlanet) {
    Entity* asteroid = AddPlanet(u"Asteroid-0", -1);
    Entity* elsewhere = AddPlanet(u"Home-0", 0, Vector3(100000.0f, 0.0f, 0.0f));
    // The victims belong to two different players and the planet to none, so ownership plays no
    // part. The third ship shares its definition and owner with the first and differs only in
    // where it is.
    Entity* a = AddShip("FrigateA", 0, asteroid);
    Entity* b = AddShip("CapitalShipA", 1, asteroid);
    Entity* c = AddShip("FrigateA", 0, elsewhere);
    ForceKillAllEntitiesTutorialState kill(u"Asteroid-0");
    kill.Update(kNoEvents);
    EXPECT_TRUE(kill.isDone);
    // Death is read from the damage part's flag, so the test still uses the ship pointers after
    // the kill and does not wait for the ships to be removed.
    EXPECT_TRUE(a->GetIDamagePtr()->IsDead);
    EXPECT_TRUE(b->GetIDamagePtr()->IsDead);
    EXPECT_FALSE(c->GetIDamagePtr()->IsDead);
    EXPECT_FALSE(TheGalaxy().IsEntityReleased(asteroid));
    EXPECT_TRUE(Errors().empty());
}

// The player's first matching ship at every planet goes to the edge of the planet's move
// area toward the destination; a missing destination is reported and moves nothing.
TEST_F(TutorialActionStatesTest, LeavingTheWellPutsTheShipAtTheMoveAreaTowardTheDestination) {
    Entity* home = AddPlanet(u"Home-0", 0);
    AddPlanet(u"Target-0", -1, Vector3(0.0f, 0.0f, 900000.0f));
    Entity* ship = AddShip("FrigateA", 0, home, Vector3(300.0f, 0.0f, 0.0f));
    Entity* second = AddShip("FrigateA", 0, home, Vector3(-300.0f, 0.0f, 0.0f));
    const float radius = home->GetIOrbitBodyPtr()->GetMoveAreaRadius();
    // With a radius of 0 the edge would be the planet's centre, and the position check would prove
    // nothing about the direction.
    ASSERT_GT(radius, 0.0f);
    ForceExitGravityWellTutorialState exit(0, EntityDefName(u"FrigateA"), u"Target-0");
    exit.Update(kNoEvents);
    EXPECT_TRUE(exit.isDone);
    // Home is at the origin and the target lies straight along z, so the direction is (0, 0, 1)
    // and the ship belongs at (0, 0, radius). Its old x of 300 has to vanish, which tells a
    // placement on the edge from a mere shift along z.
    const Vector3 moved = home->GetISpatialPtr()->basis.Pos.GetVectorTo(ship->GetISpatialPtr()->basis.Pos);
    EXPECT_NEAR(moved.x, 0.0f, 0.5f);
    EXPECT_NEAR(moved.z, radius, 0.5f);
    // The second ship matches the owner and definition too, but one ship per planet is the rule,
    // so it keeps its x of -300.
    const Vector3 stayed = home->GetISpatialPtr()->basis.Pos.GetVectorTo(second->GetISpatialPtr()->basis.Pos);
    EXPECT_NEAR(stayed.x, -300.0f, 0.01f);

    ForceExitGravityWellTutorialState nowhere(0, EntityDefName(u"FrigateA"), u"Nowhere-0");
    const GalaxyPosition before = second->GetISpatialPtr()->basis.Pos;
    nowhere.Update(kNoEvents);
    EXPECT_TRUE(nowhere.isDone);
    EXPECT_EQ(before.GetVectorTo(second->GetISpatialPtr()->basis.Pos).GetLength(), 0.0f);
    EXPECT_EQ(Errors().size(), 1u);
    // The missing name leaves two traces, an error from the lookup by name and an assert from the
    // absent destination. There is one of each, so the first state with its valid target added
    // none.
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert), (std::vector<std::u16string>{u"destination != NULL"}));
}

// The player's first matching ship of each well is ordered to the target; a missing target is
// reported and orders nothing.
TEST_F(TutorialActionStatesTest, JumpingOrdersTheFirstMatchingShipOfEachWellToTheTarget) {
    Entity* home = AddPlanet(u"Home-0", 0);
    AddPlanet(u"Target-0", -1, Vector3(0.0f, 0.0f, 900000.0f));
    Entity* first = AddShip("FrigateA", 0, home, Vector3(300.0f, 0.0f, 0.0f));
    Entity* second = AddShip("FrigateA", 0, home, Vector3(-300.0f, 0.0f, 0.0f));
    Entity* theirs = AddShip("FrigateA", 1, home, Vector3(0.0f, 0.0f, 300.0f));
    // The state with the missing target runs first, while no ship has an order yet. A segment
    // count of 0 then shows that it gave none, and the 1 further down can come only from the
    // second state.
    ForceHyperspaceToTargetTutorialState missing(0, EntityDefName(u"FrigateA"), u"Nowhere-0");
    missing.Update(kNoEvents);
    EXPECT_TRUE(missing.isDone);
    EXPECT_EQ(first->GetIOrderPtr()->GetSegments().Size(), 0);
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert), (std::vector<std::u16string>{u"destination != NULL"}));
    ForceHyperspaceToTargetTutorialState jump(0, EntityDefName(u"FrigateA"), u"Target-0");
    jump.Update(kNoEvents);
    // The jump is given as an order, so the result is one segment in the ship's order list. The
    // second ship is passed over because one per well is enough, the third because of its owner.
    EXPECT_EQ(first->GetIOrderPtr()->GetSegments().Size(), 1);
    EXPECT_EQ(second->GetIOrderPtr()->GetSegments().Size(), 0);
    EXPECT_EQ(theirs->GetIOrderPtr()->GetSegments().Size(), 0);
}

// Without a phase lane between the two planets no rally point is set; nor with a missing planet.
TEST_F(TutorialActionStatesTest, ARallyPointNeedsALaneBetweenThePlanets) {
    Entity* home = AddPlanet(u"Home-0", 0);
    AddPlanet(u"Far-0", -1, Vector3(0.0f, 0.0f, 900000.0f));
    // The first pair names two real planets without a lane, the second a planet that does not
    // exist. The same home planet serves both rounds, so a rally point set in the first would
    // still be seen in the second.
    for (const auto& names : {std::pair<const Char*, const Char*>{u"Home-0", u"Far-0"}, {u"Home-0", u"Nowhere-0"}}) {
        DoPingAtEndOfPhaseLaneTutorialState ping(names.first, names.second);
        ping.Update(kNoEvents);
        EXPECT_TRUE(ping.isDone);
        EXPECT_EQ(home->GetIShipBuilderPtr()->GetRallyPoint(0).rallyTarget, nullptr);
    }
}

TEST_F(TutorialActionStatesTest, AHyperspaceNodeOpensByNameAndAMissingOneIsReported) {
    Entity* terran = AddPlanet(u"PlanetTerran", 0);
    // Closed by hand first, so that the open node at the end can only be the work of the state.
    terran->GetIOrbitBodyPtr()->isAvailableHyperspaceNode = false;
    EnableHyperspaceNodeTutorialState open(u"PlanetTerran");
    open.Update(kNoEvents);
    EXPECT_TRUE(open.isDone);
    EXPECT_TRUE(terran->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
    EnableHyperspaceNodeTutorialState missing(u"PlanetNone");
    missing.Update(kNoEvents);
    EXPECT_TRUE(missing.isDone);
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert), (std::vector<std::u16string>{u"node != 0"}));
}

TEST_F(TutorialActionStatesTest, TheMissionAsksTheActivePlayerToDestroyTheTargetsShips) {
    // The arguments are the sender, the target, the price and the kill value. The receiver is not
    // among them: the state takes the active player, which is player 0 here.
    GiveMissionTutorialState mission(1, 2, Price(1000.0f, 100.0f, 100.0f), 5.0f);
    EXPECT_EQ(mission.receiver, 0);
    EXPECT_EQ(mission.senderPlayer, g_Game->GetPlayerSystem()->normalPlayers[1]);
    const QuestInfo& info = mission.questInfo;
    EXPECT_EQ(info.SenderIndex, 1);
    EXPECT_EQ(info.ReceiverIndex, 0);
    EXPECT_EQ(info.TargetIndex, 2);
    EXPECT_EQ(info.Type, QuestType::KillShips);
    EXPECT_FLOAT_EQ(info.Price.credits, 1000.0f);
    EXPECT_FLOAT_EQ(info.Price.crystal, 100.0f);
    EXPECT_FLOAT_EQ(info.Reward.credits + info.Reward.metal + info.Reward.crystal, 0.0f);
    EXPECT_FLOAT_EQ(info.KillValue, 5.0f);
    // The duration, the planet, the level and the empty reward are not passed in, so these checks
    // pin values the state fills in itself.
    EXPECT_FLOAT_EQ(info.Duration, 500.0f);
    EXPECT_FALSE(info.IsPirateQuest);
    EXPECT_EQ(info.PlanetID, -1);
    EXPECT_EQ(info.Level, 0);
    // A sender the game does not have: nothing is sent.
    GiveMissionTutorialState noSender(7, 2, Price(), 5.0f);
    EXPECT_EQ(noSender.senderPlayer, nullptr);
    noSender.Update(kNoEvents);
    EXPECT_TRUE(noSender.isDone);
}

TEST_F(TutorialActionStatesTest, TheFinishedTutorialHandsItsPairToTheStoreStatistics) {
    // Runs before any recorder exists, so the state must finish without a store to report to.
    SteamStatTutorialComplete withoutStore(20, 21);
    withoutStore.Update(kNoEvents);
    EXPECT_TRUE(withoutStore.isDone);
    // The recorder is never handed to the state, so creating it is enough for it to receive the
    // statistics. It comes after the first state, and the list below therefore holds only the pair
    // 26 and 27.
    RecordingStoreStatistics store;
    SteamStatTutorialComplete complete(26, 27);
    complete.Update(kNoEvents);
    EXPECT_TRUE(complete.isDone);
    EXPECT_EQ(store.added, (std::vector<RecordingStoreStatistics::Added>{{26, 27, 1}}));
}

}  // namespace
}  // namespace Zorv::Testing
