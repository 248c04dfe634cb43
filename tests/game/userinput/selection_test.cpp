// The selection: display order, sub-selection, fighters and squads, cycling, the refresh and
// the saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/entity_archive.h"
#include "game/core/game_event_focus_target.h"
#include "game/userinput/selection.h"
#include "support/selection_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {


class SelectionTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("BigShip", "CapitalShip.entity");
        game.AddSampleDefinition("FighterA", "Fighter.entity");
        game.AddSampleDefinition("SquadA", "Squad.entity");
    }
};

TEST_F(SelectionTest, TheFirstAddSubSelectsAndTheListKeepsDisplayOrder) {
    Entity* frigate = Make("ShipA", 0);
    Entity* capital = Make("BigShip", 0);
    Entity* enemy = Make("ShipA", 1);
    EXPECT_FALSE(selection.IsSelected(frigate));
    // The enemy goes in first on purpose. It then is sub-selected although it comes last in
    // display order, which separates the order of adding from the order of display.
    selection.AddEntity(enemy);
    EXPECT_EQ(selection.GetSubSelectedEntity(), enemy);
    selection.AddEntity(frigate);
    selection.AddEntity(capital);
    selection.AddEntity(frigate);
    EXPECT_EQ(selection.GetSubSelectedEntity(), enemy);
    // Own combat ships (group type 14) before the enemy's (2).
    const std::vector<Entity*> list = Selected();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.back(), enemy);
    for (Entity* entity : {frigate, capital, enemy}) EXPECT_TRUE(selection.IsSelected(entity));
    // Four adds give three rebuilds and three requests: adding the frigate a second time neither
    // lists it twice nor refreshes anything.
    EXPECT_EQ(display.gridRebuilds, 3);
    EXPECT_EQ(display.empireRequests, 3);

    // The sub-selected entity leaves: the first in display order takes over.
    selection.RemoveEntity(enemy);
    EXPECT_EQ(selection.GetSubSelectedEntity(), list.front());
    // The removed entity is remembered as the last sub-selected one, although it is no longer in
    // the list.
    EXPECT_EQ(selection.GetLastSubSelectedEntity(), enemy);
    // Not in the list: nothing, not even a refresh.
    const int rebuilds = display.gridRebuilds;
    selection.RemoveEntity(enemy);
    EXPECT_EQ(display.gridRebuilds, rebuilds);

    // A dead entity cannot be selected.
    Entity* dead = Make("ShipA", 0);
    ASSERT_NE(dead->GetIDamagePtr(), nullptr);
    // The flag is set by hand and cleared again after the check, so the entity is refused because
    // of this flag and nothing else.
    dead->GetIDamagePtr()->IsDead = true;
    selection.AddEntity(dead);
    EXPECT_FALSE(selection.IsSelected(dead));
    dead->GetIDamagePtr()->IsDead = false;

    // A refresh while the change-name window shows closes it and refreshes twice.
    display.changeNameShowing = true;
    selection.RemoveEntity(capital);
    EXPECT_EQ(display.changeNameClosed, 1);
    // The count was taken before the repeated removal and the dead entity's add. A difference of
    // exactly two therefore also shows that the dead entity caused no refresh.
    EXPECT_EQ(display.gridRebuilds, rebuilds + 2);
    selection.SelectOnly(nullptr);
}

TEST_F(SelectionTest, SelectOnlyWithNothingRefreshesOnceAndEmpties) {
    Testing::ReportRecorder reports;
    selection.SelectOnly(nullptr);
    EXPECT_EQ(display.gridRebuilds, 1);
    Entity* ship = Make("ShipA", 0);
    selection.SelectOnly(ship);
    // The add's refresh and SelectOnly's own.
    EXPECT_EQ(display.gridRebuilds, 3);
    EXPECT_EQ(selection.GetSubSelectedEntity(), ship);
    selection.SelectOnly(nullptr);
    EXPECT_EQ(selection.GetSubSelectedEntity(), nullptr);
    // Emptying the selection moves the ship into the last sub-selected slot and does not wipe both
    // pointers.
    EXPECT_EQ(selection.GetLastSubSelectedEntity(), ship);
    EXPECT_TRUE(selection.GetSelectedEntities().IsEmpty());
    selection.AddEntity(nullptr);
    // The recorder has been listening since the start of the test, so the single report belongs to
    // AddEntity. SelectOnly takes null as a plain request to select nothing and reports nothing.
    EXPECT_EQ(reports.CountAsserts(u"pEntity != NULL"), 1);
}

TEST_F(SelectionTest, AFighterBringsItsSquadWhichIsSubSelectedAndTakesItsFightersAlong) {
    Entity* squad = Make("SquadA", 0);
    Entity* fighter = Make("FighterA", 0);
    Entity* other = Make("FighterA", 0);
    ASSERT_NE(squad->GetISquadPtr(), nullptr);
    ASSERT_NE(fighter->GetIFighterPtr(), nullptr);
    // Membership is stored on both sides and both must be set: adding a fighter finds the squad
    // through the fighter's pointer, while removing the squad finds the fighters through its list.
    fighter->GetIFighterPtr()->squad = squad;
    other->GetIFighterPtr()->squad = squad;
    squad->GetISquadPtr()->fighters.PushBack(fighter);
    squad->GetISquadPtr()->fighters.PushBack(other);

    selection.AddEntity(fighter);
    EXPECT_TRUE(selection.IsSelected(fighter));
    EXPECT_TRUE(selection.IsSelected(squad));
    EXPECT_EQ(selection.GetSubSelectedEntity(), squad);
    // The fighter was sub-selected for a moment before its squad took over, so it is left as the
    // last sub-selected entity.
    EXPECT_EQ(selection.GetLastSubSelectedEntity(), fighter);
    selection.AddEntity(other);
    // The three are the first fighter, the squad and the second fighter. The second fighter finds
    // its squad already listed and does not add it again.
    EXPECT_EQ(selection.GetSelectedEntities().Size(), 3);

    selection.RemoveEntity(squad);
    EXPECT_TRUE(selection.GetSelectedEntities().IsEmpty());
    EXPECT_EQ(selection.GetSubSelectedEntity(), nullptr);
    // The links made by hand are cut on both sides, so that neither squad nor fighters point at
    // each other when the entities go away.
    squad->GetISquadPtr()->fighters.Clear();
    fighter->GetIFighterPtr()->squad = nullptr;
    other->GetIFighterPtr()->squad = nullptr;
}

TEST_F(SelectionTest, CyclingPrefersOwnEntitiesAndSkipsFoldedOnes) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    Entity* enemy = Make("ShipA", 1);
    selection.AddEntity(a);
    selection.AddEntity(enemy);
    selection.AddEntity(b);
    const std::vector<Entity*> list = Selected();
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(list.back(), enemy);
    // The order of the two own ships is read from the list and not assumed. The test relies just
    // on the enemy being last.
    Entity* first = list[0];
    Entity* second = list[1];
    EXPECT_EQ(selection.GetSubSelectedEntity(), a);
    // Forward from the last own entity wraps to the first; the enemy is never reached.
    for (int i = 0; i < 4; ++i) {
        // With two own ships each step must swap them. Four steps go through the wrap twice, and
        // each wrap would land on the enemy if foreign entities were candidates.
        Entity* before = selection.GetSubSelectedEntity();
        selection.CycleSubSelected(true);
        EXPECT_EQ(selection.GetSubSelectedEntity(), before == first ? second : first);
    }
    selection.CycleSubSelected(false);
    selection.CycleSubSelected(false);
    EXPECT_NE(selection.GetSubSelectedEntity(), enemy);
    EXPECT_TRUE(game.GetGalaxy().GetTutorial().GetEvents().happened[24]);

    // Only foreign entities left as candidates: those are cycled.
    display.folded = {a, b};
    selection.CycleSubSelected(true);
    EXPECT_EQ(selection.GetSubSelectedEntity(), enemy);
    // Everything folded: no sub-selection, nothing counts as selected, adding again changes
    // nothing, and the next new entity becomes the sub-selected one.
    display.folded = {a, b, enemy};
    selection.CycleSubSelected(true);
    EXPECT_EQ(selection.GetSubSelectedEntity(), nullptr);
    EXPECT_FALSE(selection.IsSelected(a));
    selection.AddEntity(a);
    EXPECT_EQ(selection.GetSelectedEntities().Size(), 3);
    EXPECT_EQ(selection.GetSubSelectedEntity(), nullptr);
    Entity* c = Make("ShipA", 0);
    selection.AddEntity(c);
    // The list already has three entries, so c is not the first add. It is sub-selected because
    // nothing else was at that moment.
    EXPECT_EQ(selection.GetSubSelectedEntity(), c);
    display.folded.clear();
    selection.SelectOnly(nullptr);
}

// The tutorial hears of every cycle, also of one with nothing to cycle through.
TEST_F(SelectionTest, CyclingWithoutCandidatesStillTellsTheTutorial) {
    game.AttachCommandSystem();
    GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
    // The event flag stays set once raised, so it is cleared before each half. The first half
    // cycles an empty selection, the second one whose single entity is folded.
    tutorial.ClearEvents();
    selection.CycleSubSelected(true);
    EXPECT_TRUE(tutorial.GetEvents().happened[24]);
    Entity* a = Make("ShipA", 0);
    selection.AddEntity(a);
    display.folded = {a};
    tutorial.ClearEvents();
    selection.CycleSubSelected(false);
    EXPECT_TRUE(tutorial.GetEvents().happened[24]);
    display.folded.clear();
    selection.SelectOnly(nullptr);
}

TEST_F(SelectionTest, TheSavedFormRoundTripsAndASnapshotWritesNone) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("BigShip", 0);
    selection.AddEntity(a);
    selection.AddEntity(b);
    const std::string text = game.RecordText([&](Archive& archive) { selection.WriteContents(archive); });
    EXPECT_NE(text.find("SelectedEntities 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("SubSelectedEntity " + std::to_string(a->GetEntityID()) + "\n"), std::string::npos) << text;
    // The callbacks alternate between writing and reading, so the form is written again from a
    // selection that was itself read back. The size and sub-selection are checked afterwards.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& archive) { selection.WriteContents(archive); },
                                      [&](Archive& archive) { selection.ReadContents(archive); },
                                      [&](Archive& archive) { selection.WriteContents(archive); },
                                      [&](Archive& archive) { selection.ReadContents(archive); },
                                      [&](Archive& archive) { selection.WriteContents(archive); }));
    EXPECT_EQ(selection.GetSelectedEntities().Size(), 2);
    EXPECT_EQ(selection.GetSubSelectedEntity(), a);

    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string snapshot = game.RecordText([&](Archive& archive) { selection.WriteContents(archive); });
    // The switch is static and not part of this test's archive, so it is turned on again straight
    // after the write, before any check, and later tests still save their selection.
    EntityArchive::SetUserInterfaceStateSaved(true);
    EXPECT_NE(snapshot.find("SelectedEntities 0\n"), std::string::npos) << snapshot;
    EXPECT_NE(snapshot.find("SubSelectedEntity -1\n"), std::string::npos) << snapshot;
    // A snapshot keeps the layout with a count of zero and -1 for no entity, but has no id lines
    // at all, although two ships are selected.
    EXPECT_EQ(snapshot.find("\nid "), std::string::npos) << snapshot;
    selection.SelectOnly(nullptr);
}

TEST_F(SelectionTest, AReadReplacesTheSelectionAndDropsWhatDoesNotResolve) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("BigShip", 0);
    Entity* kept = Make("ShipA", 1);
    selection.AddEntity(kept);
    const std::string ids = std::to_string(a->GetEntityID());
    // Of the four ids, a appears twice and 9999 belongs to no entity, so two entities remain: a
    // and b. The sub-selection names kept, which was selected before the read but is not among the
    // saved ids.
    const std::string bytes = "TXT\nSelectedEntities 4\nid " + ids + "\nid 9999\nid " + ids + "\nid " +
                              std::to_string(b->GetEntityID()) + "\nSubSelectedEntity " +
                              std::to_string(kept->GetEntityID()) + "\n";
    Testing::ReportRecorder reports;
    game.ReadRecord(bytes, [&](Archive& archive) { selection.ReadContents(archive); });
    const std::vector<Entity*> list = Selected();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::count(list.begin(), list.end(), a), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), b), 1);
    // The saved sub-selection names an entity outside the list: none.
    EXPECT_EQ(selection.GetSubSelectedEntity(), nullptr);
    EXPECT_FALSE(selection.GetSelectedEntities().Contains(kept));
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1);
    selection.SelectOnly(nullptr);
}

TEST_F(SelectionTest, GameEventsSelectThroughTheSelection) {
    ASSERT_EQ(GetGameEventFocusTarget(), &selection) << "installed at start-up";
    Entity* ship = Make("ShipA", 0);
    // The entity is added through the interface that game events use, and the checks read the
    // selection directly, so both must be the same object.
    GetGameEventFocusTarget()->AddEntity(ship);
    EXPECT_TRUE(selection.IsSelected(ship));
    EXPECT_EQ(selection.GetSubSelectedEntity(), ship);
}

TEST_F(SelectionTest, ARemovedEntityLeavesTheSelection) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    selection.AddEntity(a);
    selection.AddEntity(b);
    game.Release(a);
    EXPECT_FALSE(selection.GetSelectedEntities().Contains(a));
    EXPECT_EQ(selection.GetSubSelectedEntity(), b);
    // RemoveEntity keeps the removed entity as the last sub-selected one, but here the entity
    // itself is gone and a kept pointer would dangle, so the slot must be null.
    EXPECT_EQ(selection.GetLastSubSelectedEntity(), nullptr);
    selection.SelectOnly(nullptr);
}

}  // namespace
}  // namespace Zorv
