// The tutorial states that change the game directly, seen from outside: resources with their
// statistics, the debug toggles, experience, hyperspace destinations, the killing of what a
// planet holds and the completion statistic.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "support/recording_store_statistics.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

class TutorialGameChanges : public TutorialGalaxyTest {
protected:
    void Run(GalaxyTutorialState& state) { state.Update(TheGalaxy().GetTutorial().GetEvents()); }
};

// Every such state shows nothing of its own in the tutorial window.
TEST_F(TutorialGameChanges, TheStatesShowNoTextAndLeaveTheWindowAlone) {
    std::vector<std::unique_ptr<GalaxyTutorialState>> states;
    states.push_back(std::make_unique<GiveResourcesTutorialState>(0, 1.0f, 2.0f, 3.0f));
    states.push_back(std::make_unique<ChangeEnableDamageTutorialState>(true));
    states.push_back(std::make_unique<ChangeEnableNoSlotRestrictionsState>(true));
    states.push_back(std::make_unique<EnableHyperspaceNodeTutorialState>(u"Home-0"));
    states.push_back(std::make_unique<SteamStatTutorialComplete>(20, 21));
    states.push_back(std::make_unique<GiveExperienceTutorialState>(0, EntityDefName(u"CapitalShipA"), 5.0f));
    states.push_back(std::make_unique<ForceDoAllResearchUpToTier>(1));
    for (const auto& state : states) {
        EXPECT_EQ(std::u16string(state->textId), u"");
        EXPECT_FALSE(state->blocksInput);
        EXPECT_FALSE(state->showOkButton);
        EXPECT_EQ(state->highlightArea, -1);
    }
}

// 4000 credits, 500 metal and 500 crystal raise the three stocks by exactly those amounts,
// booked as gained by the tutorial; a negative amount is booked as lost.
TEST_F(TutorialGameChanges, ResourcesAreAddedAndBookedAsTheTutorialsGainsOrLosses) {
    IPlayer& player = Player(1);
    const float before[3] = {player.GetResource(Resource::Credits), player.GetResource(Resource::Metal),
                             player.GetResource(Resource::Crystal)};
    const ResourceChangeTotals start = player.GetResourceChangeTotals();
    GiveResourcesTutorialState give(1, 4000.0f, 500.0f, 500.0f);
    Run(give);
    EXPECT_TRUE(give.isDone);
    EXPECT_EQ(player.GetResource(Resource::Credits), before[0] + 4000.0f);
    EXPECT_EQ(player.GetResource(Resource::Metal), before[1] + 500.0f);
    EXPECT_EQ(player.GetResource(Resource::Crystal), before[2] + 500.0f);
    const ResourceChangeTotals& totals = player.GetResourceChangeTotals();
    const float given[3] = {4000.0f, 500.0f, 500.0f};
    for (int resource = 0; resource < 3; ++resource) {
        SCOPED_TRACE(resource);
        EXPECT_EQ(totals.GetValue(resource, ResourceChangeContext::GainedFromTutorial),
                  start.GetValue(resource, ResourceChangeContext::GainedFromTutorial) + given[resource]);
        EXPECT_EQ(totals.GetTotal(resource, true), start.GetTotal(resource, true) + given[resource]);
        EXPECT_EQ(totals.GetTotal(resource, false), start.GetTotal(resource, false));
    }
    // The other player's economy is not touched.
    EXPECT_EQ(Player(0).GetResourceChangeTotals().GetValue(Resource::Credits, ResourceChangeContext::GainedFromTutorial), 0.0f);

    const float credits = player.GetResource(Resource::Credits);
    const float lostBefore = totals.GetTotal(Resource::Credits, false);
    GiveResourcesTutorialState take(1, -300.0f, 0.0f, 0.0f);
    Run(take);
    EXPECT_EQ(player.GetResource(Resource::Credits), credits - 300.0f);
    EXPECT_EQ(totals.GetTotal(Resource::Credits, false), lostBefore + 300.0f);
}

// Damage off, then on again; the slot restrictions lifted.
TEST_F(TutorialGameChanges, TheDebugTogglesFollowTheStates) {
    ChangeEnableDamageTutorialState off(false);
    Run(off);
    EXPECT_TRUE(off.isDone);
    EXPECT_TRUE(GetDamageDisabledToggle().value);
    ChangeEnableDamageTutorialState on(true);
    Run(on);
    EXPECT_FALSE(GetDamageDisabledToggle().value);

    GetNoSlotRestrictionsToggle().value = false;
    ChangeEnableNoSlotRestrictionsState free(true);
    Run(free);
    EXPECT_TRUE(free.isDone);
    EXPECT_TRUE(GetNoSlotRestrictionsToggle().value);
}

// Experience waits for a matching ship of the player and goes to the first one; raising to a
// level finishes at once even with no ship to raise, and passes over ships at the level.
TEST_F(TutorialGameChanges, ExperienceWaitsForTheShipWhileALevelRaiseFinishesAtOnce) {
    Entity* home = AddPlanet(u"Home-0", 0);
    GiveExperienceTutorialState give(0, EntityDefName(u"CapitalShipA"), 40.0f);
    Run(give);
    EXPECT_FALSE(give.isDone);
    GiveEnoughExperienceToReachLevelState raiseNone(0, EntityDefName(u"CapitalShipA"), 3);
    Run(raiseNone);
    EXPECT_TRUE(raiseNone.isDone);

    AddShip("CapitalShipA", 1, home);
    Run(give);
    EXPECT_FALSE(give.isDone);
    Entity* mine = AddShip("CapitalShipA", 0, home);
    ICapitalShip* capital = mine->GetICapitalShipPtr();
    ASSERT_LT(capital->GetExperienceLevel(), 4);
    GiveEnoughExperienceToReachLevelState raise(0, EntityDefName(u"CapitalShipA"), 4);
    Run(raise);
    EXPECT_TRUE(raise.isDone);
    EXPECT_EQ(capital->GetExperienceLevel(), 4);
    // Already at the level: passed over, nothing changes.
    const float atFour = capital->ExperiencePoints;
    GiveEnoughExperienceToReachLevelState again(0, EntityDefName(u"CapitalShipA"), 4);
    Run(again);
    EXPECT_TRUE(again.isDone);
    EXPECT_EQ(capital->GetExperienceLevel(), 4);
    EXPECT_EQ(capital->ExperiencePoints, atFour);

    Run(give);
    EXPECT_TRUE(give.isDone);
    EXPECT_FLOAT_EQ(capital->ExperiencePoints, atFour + 40.0f);
}

// A planet named is opened as a hyperspace destination again.
TEST_F(TutorialGameChanges, AHyperspaceDestinationIsOpenedByName) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* other = AddPlanet(u"Other-0");
    home->GetIOrbitBodyPtr()->isAvailableHyperspaceNode = false;
    other->GetIOrbitBodyPtr()->isAvailableHyperspaceNode = false;
    EnableHyperspaceNodeTutorialState open(u"Home-0");
    Run(open);
    EXPECT_TRUE(open.isDone);
    EXPECT_TRUE(home->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
    EXPECT_FALSE(other->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
}

// The entities a planet holds are killed, the planet itself not.
TEST_F(TutorialGameChanges, EverythingAPlanetHoldsIsKilledButThePlanet) {
    Entity* asteroid = AddPlanet(u"Asteroid-0", 1);
    Entity* elsewhere = AddPlanet(u"Elsewhere-0", 1, Vector3(50000.0f, 0.0f, 0.0f));
    Entity* a = AddShip("FrigateA", 1, asteroid);
    Entity* b = AddShip("FrigateA", 0, asteroid);
    Entity* kept = AddShip("FrigateA", 1, elsewhere);
    ForceKillAllEntitiesTutorialState kill(u"Asteroid-0");
    Run(kill);
    EXPECT_TRUE(kill.isDone);
    EXPECT_TRUE(a->GetIDamagePtr()->IsDead);
    EXPECT_TRUE(b->GetIDamagePtr()->IsDead);
    EXPECT_FALSE(kept->GetIDamagePtr()->IsDead);
    EXPECT_FALSE(asteroid->GetIDamagePtr() != nullptr && asteroid->GetIDamagePtr()->IsDead);
}

// The completed tutorial reaches the store platform's statistics with its pair and 1.
TEST_F(TutorialGameChanges, TheCompletionStatisticPassesItsPairWithOne) {
    RecordingStoreStatistics store;
    SteamStatTutorialComplete done(26, 27);
    Run(done);
    EXPECT_TRUE(done.isDone);
    EXPECT_EQ(store.added, (std::vector<RecordingStoreStatistics::Added>{{26, 27, 1}}));
}

// Built by factory: one frigate at every planet where the player has a matching factory, not
// one per factory; another player's factory builds nothing for it.
TEST_F(TutorialGameChanges, AFactoryBuildsOneFrigatePerPlanetWithTheFactory) {
    Entity* home = AddPlanet(u"Home-0", 0);
    Entity* far = AddPlanet(u"Far-0", 1, Vector3(50000.0f, 0.0f, 0.0f));
    Entity* empty = AddPlanet(u"Empty-0", -1, Vector3(-50000.0f, 0.0f, 0.0f));
    AddShip("CapitalShipA", 0, home);
    AddShip("CapitalShipA", 0, home);
    AddShip("CapitalShipA", 0, far);
    AddShip("CapitalShipA", 1, empty);
    InstantBuildFrigateTutorialState build(EntityDefName(u"CapitalShipA"), 0, EntityDefName(u"FrigateA"));
    Run(build);
    TheGalaxy().ProcessCreatedEntities();
    EXPECT_TRUE(build.isDone);
    EXPECT_EQ(CountShips(home, 0, u"FrigateA"), 1);
    EXPECT_EQ(CountShips(far, 0, u"FrigateA"), 1);
    EXPECT_EQ(CountShips(empty, 0, u"FrigateA"), 0);
    EXPECT_EQ(CountShips(empty, 1, u"FrigateA"), 0);

    // By planet name: one frigate there, for the player named.
    InstantBuildFrigateTutorialState byName(u"Empty-0", 1, EntityDefName(u"FrigateA"));
    Run(byName);
    TheGalaxy().ProcessCreatedEntities();
    EXPECT_EQ(CountShips(empty, 1, u"FrigateA"), 1);
    EXPECT_EQ(CountShips(home, 1, u"FrigateA"), 0);
}

}  // namespace
}  // namespace Zorv::Testing
