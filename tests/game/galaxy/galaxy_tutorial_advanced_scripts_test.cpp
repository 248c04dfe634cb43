// The AdvancedResourcing, AdvancedInterface, AdvancedDefense and Diplomacy scripts: their
// tables as built (length, texts, the states the lessons rely on), and each played from its
// first state to its last through the game's tick on a small galaxy with the planet and
// definition names the script uses, the test doing what each state waits for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/game_setup.h"
#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "support/recording_tutorial_screens.h"
#include "support/recording_tutorial_window.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// The scenario's names: the user's home "PlanetTerran" (of the definitions "PlanetTerran" and
// "PlanetTerranHome" in turn), "PlanetDesert" and "PlanetIce", the light frigates, the module
// constructor, and module definitions of each role the scripts count.
class AdvancedTutorialScripts : public TutorialGalaxyTest {
protected:
    void AddDefinitions() override {
        // The scripts find planets by these exact names. Both Terran definitions are needed
        // because BuildScenario picks one of them by the tutorial type.
        for (const char* name : {"PlanetTerran", "PlanetTerranHome", "PlanetDesert", "PlanetIce"}) AddPlanetDefinition(name);
        for (const char* name : {"FrigateTechLight", "FrigateTechScout", "FrigateTechModuleConstructor",
                                 "FrigateTechStarBaseConstructor"}) {
            AddWarshipFrigateDefinition(game, name);
        }
        for (const char* role : {"TRADEPORT", "REFINERY", "CULTURE", "WEAPONDEFENSE", "HANGARDEFENSE", "REPAIRPLATFORM",
                                 "SPACEMINE"}) {
            // The definition's name is "Module" followed by the role, for example ModuleTRADEPORT.
            // Satisfy puts the same name together from the role a state waits for, so the two must
            // be changed together. The sample is a metal extractor, hence the extraction type is
            // replaced along with the role.
            game.AddSampleDefinition(std::string("Module") + role, "PlanetModuleStandard.entity",
                                     {{"planetModuleRoleType \"METALEXTRACTOR\"",
                                       std::string("planetModuleRoleType \"") + role + "\""},
                                      {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
        }
    }
    void TearDown() override {
        // The tutorial is reached through the game's galaxy, so it has to be reset while that
        // still exists, before the base class tears it down. Without a created game there is
        // nothing to reset.
        if (TheGame()->m_IsGameCreated) Tutorial().Reset();
        TutorialGalaxyTest::TearDown();
    }
    static GalaxyTutorial& Tutorial() { return g_Game->GetGalaxy().GetTutorial(); }

    // The galaxy of the type's scenario.
    void BuildScenario(int type) {
        // Only type 4 uses the other home definition. The planet's own name stays PlanetTerran for
        // all types, so the lookups by name work alike.
        const char* homeDefinition = type == 4 ? "PlanetTerranHome" : "PlanetTerran";
        home = AddPlanet(u"PlanetTerran", 0, Vector3(), homeDefinition);
        desert = AddPlanet(u"PlanetDesert", 0, Vector3(100000.0f, 0.0f, 0.0f), "PlanetDesert");
        ice = AddPlanet(u"PlanetIce", -1, Vector3(200000.0f, 0.0f, 0.0f), "PlanetIce");
        // Four ships in a row at x 500, 600, 700 and 800. They are kept in a list because the
        // selection and control group steps need all of them together.
        for (int i = 0; i < 4; ++i) lights.push_back(AddShip("FrigateTechLight", 0, home, Vector3(500.0f + 100.0f * i, 0.0f, 0.0f)));
        constructor = AddShip("FrigateTechModuleConstructor", 0, home, Vector3(-500.0f, 0.0f, 0.0f));
        // Only records the type in the galaxy's setup. The script itself begins when the test
        // calls StartTutorial with the same number.
        g_Game->GetGalaxy().GetGalaxySetup().tutorialType = type;
    }

    // Does for the current state what the user would: the event or action it waits for, or the
    // state of the game it watches for.
    void Satisfy(GalaxyTutorialState& state) {
        GalaxyTutorial& tutorial = Tutorial();
        // The first cast that succeeds decides, so a class derived from another one in this chain
        // has to stand before its base. A state that matches no branch gets no help and must
        // finish through the tick alone.
        if (auto* s = dynamic_cast<WaitForEventByPlayerAndEntityDefGalaxyTutorialState*>(&state)) {
            tutorial.NotifyEvent(s->eventKind, s->defName, s->player);
        } else if (auto* s = dynamic_cast<WaitForEventByPlayerGalaxyTutorialState*>(&state)) {
            // This kind of event is matched by player only, so a default definition name goes
            // along.
            tutorial.NotifyEvent(s->eventKind, EntityDefName(), s->player);
        } else if (auto* s = dynamic_cast<WaitForEventGalaxyTutorialState*>(&state)) {
            tutorial.MarkHappened(s->eventKind);
        } else if (auto* s = dynamic_cast<WatchForUserInputActionTutorialState*>(&state)) {
            tutorial.MarkInputAction(26, s->actionId);
        } else if (auto* s = dynamic_cast<WatchForActionGridUserInputActionTutorialState*>(&state)) {
            tutorial.MarkInputAction(26, s->actionId);
        } else if (auto* s = dynamic_cast<WatchForOpenRelationshipScreenTutorialState*>(&state)) {
            tutorial.MarkInputAction(26, s->actionId);
        } else if (auto* s = dynamic_cast<WatchForOpenDiplomacyScreenTutorialState*>(&state)) {
            tutorial.MarkInputAction(26, s->actionId);
        } else if (auto* s = dynamic_cast<WatchForModuleQueuedCountTutorialState*>(&state)) {
            Entity* planet = TutorialLookups::FindPlanetByName(TutorialPlanetName(s->planetName.CStr()));
            // A failed ASSERT leaves only this function. Play goes on ticking with the state
            // unfinished until its tick limit, and the test is marked as failed.
            ASSERT_NE(planet, nullptr);
            // ToString may give null for a role without a name, and converting null to a string
            // must not happen. The role is then left empty.
            const std::string role = PlanetModuleRoleType::ToString(s->moduleType) != nullptr
                                         ? StringConvert::ToUtf8(PlanetModuleRoleType::ToString(s->moduleType))
                                         : std::string();
            // Placed for construction beside the planet, as the user's build order does.
            const std::u16string name = StringConvert::FromUtf8("Module" + role);
            GalaxyPosition at = planet->GetISpatialPtr()->basis.Pos;
            // The counter runs through the whole script and not per planet, so modules never share
            // a place: the first has a z offset of 0, the next 2000, then 4000.
            at += Vector3(3000.0f, 0.0f, 2000.0f * static_cast<float>(modulesPlaced++));
            Entity* module = planet->GetIPlanetPtr()->modules->CreateModule(at, nullptr, EntityDefName(name.c_str()), false,
                                                                            true, false, true, 0, -1);
            g_Game->GetGalaxy().ProcessCreatedEntities();
            ASSERT_NE(module, nullptr) << role;
        } else if (dynamic_cast<WatchForMultipleSelectionTutorialState*>(&state) != nullptr) {
            // Clears whatever an earlier step had selected, so that the selection ends up as
            // exactly the light frigates.
            g_Selection.SelectOnly(nullptr);
            for (Entity* light : lights) g_Selection.AddEntity(light);
        } else if (auto* s = dynamic_cast<WatchForControlGroupFormedTutorialState*>(&state)) {
            for (Entity* light : lights) GetUserInterface()->AddToHotKeyGroup(s->group, light);
        } else if (auto* s = dynamic_cast<WatchForQueuedOrdersGalaxyTutorialState*>(&state)) {
            // Takes the ship from the current selection, so an earlier step must have selected
            // one. With nothing selected the step stops here.
            Entity* ship = g_Selection.GetSubSelectedEntity();
            ASSERT_NE(ship, nullptr);
            for (int i = 0; i < s->count; ++i) {
                // The offsets 0, 100, 200 and so on give each queued move its own goal near the
                // home planet.
                ship->GetIOrderPtr()->PushMoveArbitraryOrder(home, Vector3(100.0f * i, 0.0f, 0.0f), 2);
            }
        } else if (auto* s = dynamic_cast<EmpireWindowToggleExpandPlanetGalaxyTutorialState*>(&state)) {
            ASSERT_FALSE(Player(0).GetEntities().ownedPlanets.IsEmpty());
            // Sets the flag on the first owned planet's row directly instead of clicking in the
            // window. The value comes from the state, so the same branch serves both the step that
            // collapses and the step that expands.
            Entity* planet = *Player(0).GetEntities().ownedPlanets.Begin();
            planet->GetIEmpireWindowPtr()->rows[0].areChildrenVisible = s->expanded;
        }
    }

    // Ticks until the game ends, doing each state's part: the texts shown, in order. The
    // texts of the script's states are put into expected.
    std::vector<std::u16string> Play(int type, std::vector<std::u16string>& expected) {
        Tutorial().StartTutorial(type);
        const int count = Tutorial().GetStateCount();
        // The expected texts are read from the script before the first tick, because the state
        // list is known as soon as the tutorial has started. They are appended, so the caller has
        // to pass an empty vector.
        for (int i = 0; i < count; ++i) {
            if (const std::u16string text = Tutorial().GetState(i)->textId; !text.empty()) expected.push_back(text);
        }
        // No state has the index -1, so the first state counts as not yet handled.
        int satisfied = -1;
        // Allows four ticks per state, for example 132 for a script of 33 states. A state that
        // never finishes thus ends in a failed comparison and not in an endless loop.
        for (int tick = 0; tick < 4 * count && TheGame()->isGameStarted; ++tick) {
            // Once per state: a state that needs more stays current and the loop runs out.
            const int current = Tutorial().GetCurrentStateIndex();
            // The index may no longer name a state once the script has run out, hence the null
            // check.
            if (GalaxyTutorialState* state = Tutorial().GetState(current); state != nullptr && current != satisfied) {
                // Done before the tick, so that the state finds the event or the changed game when
                // the tick updates it.
                Satisfy(*state);
                satisfied = current;
            }
            game.RunGlobalGameTicks(1);
        }
        std::vector<std::u16string> texts;
        for (const auto& shown : window.shown) {
            // Entries without a text are left out, just as they are when the expected list is
            // made. Neighbouring states with the same text appear twice in both lists.
            if (!shown.textId.empty()) texts.push_back(shown.textId);
        }
        return texts;
    }

    // The three recorders are members, so they are in place before the test body starts the
    // script. Nothing hands them to the tutorial explicitly.
    RecordingTutorialWindow window;
    RecordingTutorialScreens screens;
    RecordingStoreStatistics store;
    Entity* home = nullptr;
    Entity* desert = nullptr;
    Entity* ice = nullptr;
    Entity* constructor = nullptr;
    std::vector<Entity*> lights;
    int modulesPlaced = 0;
};

// The class of each state, by the script's numbering from 1.
template <class T>
std::vector<int> Positions(const GalaxyTutorial& tutorial) {
    std::vector<int> positions;
    for (int i = 0; i < tutorial.GetStateCount(); ++i) {
        // The cast also accepts classes derived from T, so a position list covers those too. One
        // is added because the tests count states from 1 while GetState counts from 0.
        if (dynamic_cast<const T*>(tutorial.GetState(i)) != nullptr) positions.push_back(i + 1);
    }
    return positions;
}
std::u16string Text(const GalaxyTutorial& tutorial, int number) { return tutorial.GetState(number - 1)->textId; }

TEST_F(AdvancedTutorialScripts, AdvancedResourcingOpensThreePlanetsBeforeItsFirstText) {
    BuildScenario(2);
    // Opens all three nodes on purpose. Only then does finding them closed after StartTutorial
    // show that building the script closed them.
    for (Entity* planet : {home, desert, ice}) planet->GetIOrbitBodyPtr()->isAvailableHyperspaceNode = true;
    Tutorial().StartTutorial(2);
    const GalaxyTutorial& t = Tutorial();
    ASSERT_EQ(t.GetStateCount(), 33);
    EXPECT_EQ(Positions<EnableHyperspaceNodeTutorialState>(t), (std::vector<int>{2, 3, 4}));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Text(t, i), u"");
    EXPECT_EQ(Text(t, 5), u"IDS_TUTORIAL_ADVANCEDRESOURCING_START");
    // GetState(17) is state 18 in the numbering of Text and Positions. States 18 and 19 carry one
    // text but wait for modules at two different planets, so the lesson's single instruction
    // covers both.
    const auto* first = dynamic_cast<const WatchForModuleQueuedCountTutorialState*>(t.GetState(17));
    const auto* second = dynamic_cast<const WatchForModuleQueuedCountTutorialState*>(t.GetState(18));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(t, 18), u"IDS_TUTORIAL_ADVANCEDRESOURCING_BUILDTRADEPORTS");
    EXPECT_EQ(Text(t, 19), Text(t, 18));
    EXPECT_EQ(std::u16string(first->planetName.CStr()), u"PlanetTerran");
    EXPECT_EQ(std::u16string(second->planetName.CStr()), u"PlanetDesert");
    EXPECT_EQ(Positions<GiveResourcesTutorialState>(t), (std::vector<int>{15, 24}));
    EXPECT_EQ(Text(t, 32), u"IDS_TUTORIAL_ADVANCEDRESOURCING_FINISH");
    // The builder closed every node; the script's first states open exactly the three.
    for (Entity* planet : {home, desert, ice}) EXPECT_FALSE(planet->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
    // The first four states finish without the user, and five ticks are enough to pass them. The
    // script then stands at index 4, which is state 5 with the opening text, and waits there.
    game.RunGlobalGameTicks(5);
    for (Entity* planet : {home, desert, ice}) EXPECT_TRUE(planet->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
    EXPECT_EQ(t.GetCurrentStateIndex(), 4);
}

TEST_F(AdvancedTutorialScripts, AdvancedInterfaceSharesItsTextsWhereOneStepWaitsTwice) {
    BuildScenario(3);
    Tutorial().StartTutorial(3);
    const GalaxyTutorial& t = Tutorial();
    ASSERT_EQ(t.GetStateCount(), 50);
    EXPECT_EQ(Text(t, 1), u"");
    EXPECT_EQ(Text(t, 2), u"");
    EXPECT_EQ(Text(t, 3), u"IDS_TUTORIAL_ADVANCEDINTERFACE_START");
    // State 11 waits for the planet's row to be collapsed and state 12 for it to be expanded
    // again. With the second step alone, a row that is already open would meet the condition
    // before the user did anything.
    EXPECT_EQ(Positions<EmpireWindowToggleExpandPlanetGalaxyTutorialState>(t), (std::vector<int>{11, 12}));
    EXPECT_EQ(Text(t, 11), u"IDS_TUTORIAL_ADVANCEDINTERFACE_EMPIREWINDOWEXPANDPLANET");
    EXPECT_EQ(Text(t, 12), Text(t, 11));
    EXPECT_FALSE(dynamic_cast<const EmpireWindowToggleExpandPlanetGalaxyTutorialState*>(t.GetState(10))->expanded);
    EXPECT_TRUE(dynamic_cast<const EmpireWindowToggleExpandPlanetGalaxyTutorialState*>(t.GetState(11))->expanded);
    EXPECT_EQ(Text(t, 38), u"IDS_TUTORIAL_ADVANCEDINTERFACE_EXPLAINRALLYPOINT1");
    EXPECT_EQ(Text(t, 39), Text(t, 38));
    EXPECT_EQ(Positions<ForceQueueFrigateGalaxyTutorialState>(t), std::vector<int>{42});
    const std::vector<int> focus = Positions<ForceFocusOnPlanetChildGalaxyTutorialState>(t);
    // Asserted and not just expected, because the loop below reads four entries of this list. The
    // distances belong to the positions in order, so state 13 looks from 700000 and state 15 is
    // back at 3000.
    ASSERT_EQ(focus, (std::vector<int>{2, 13, 15, 34}));
    const float distances[] = {3000.0f, 700000.0f, 3000.0f, 25000.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(dynamic_cast<const ForceFocusOnPlanetChildGalaxyTutorialState*>(t.GetState(focus[i] - 1))->distance,
                        distances[i]);
    }
    EXPECT_EQ(Text(t, 49), u"IDS_TUTORIAL_ADVANCEDINTERFACE_FINISH");
}

TEST_F(AdvancedTutorialScripts, AdvancedDefenseCarriesEachTextOverTheStepsOfOneStructure) {
    BuildScenario(4);
    Tutorial().StartTutorial(4);
    const GalaxyTutorial& t = Tutorial();
    ASSERT_EQ(t.GetStateCount(), 56);
    EXPECT_EQ(Text(t, 3), u"IDS_TUTORIAL_ADVANCEDDEFENSE_START");
    // Each row holds a text and the complete list of states that carry it. The numbers need not be
    // neighbours: the hangar research text is on 15 and 17, so state 16 between them must not have
    // it.
    const struct {
        const char16_t* text;
        std::vector<int> states;
    } shared[] = {{u"IDS_TUTORIAL_ADVANCEDDEFENSE_CANNONBUILD", {8, 9}},
                  {u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERRESEARCH", {15, 17}},
                  {u"IDS_TUTORIAL_ADVANCEDDEFENSE_HANGERBULID", {22, 23, 24}},
                  {u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRRESEARCH", {26, 28}},
                  {u"IDS_TUTORIAL_ADVANCEDDEFENSE_REPAIRPLACEMENT", {32, 33, 34}},
                  {u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINERESEARCH", {36, 38}},
                  {u"IDS_TUTORIAL_ADVANCEDDEFENSE_MINEPLACEMENT", {42, 43}},
                  {u"IDS_TUTORIAL_ADVANCEDDEFENSE_STARBASERESEARCH", {46, 48}}};
    for (const auto& s : shared) {
        std::vector<int> carriers;
        // Goes through the whole script and not just the listed states, so a text that turns up on
        // one state too many fails as well.
        for (int i = 1; i <= t.GetStateCount(); ++i) {
            if (Text(t, i) == s.text) carriers.push_back(i);
        }
        EXPECT_EQ(carriers, s.states) << StringConvert::ToUtf8(s.text);
    }
    // The research window is closed one state after the second half of each research text: 17 is
    // followed by 18, 28 by 29, 38 by 39 and 48 by 49.
    EXPECT_EQ(Positions<ForceCloseResearchWindowTutorialState>(t), (std::vector<int>{18, 29, 39, 49}));
    EXPECT_EQ(Positions<InstantBuildFrigateTutorialState>(t), std::vector<int>{51});
    EXPECT_EQ(Text(t, 55), u"IDS_TUTORIAL_ADVANCEDDEFENSE_END");
}

TEST_F(AdvancedTutorialScripts, DiplomacyLocksEachScreenOnlyWhileItExplainsIt) {
    BuildScenario(5);
    Tutorial().StartTutorial(5);
    const GalaxyTutorial& t = Tutorial();
    ASSERT_EQ(t.GetStateCount(), 53);
    EXPECT_EQ(Text(t, 1), u"IDS_TUTORIAL_DIPLOMACY_INTRO");
    // Each lock has its release later in the script: 4 to 17 for the relationship screen, 23 to 44
    // for the player screen and 46 to 52 for the pirate screen. The spans do not overlap, so one
    // screen is released before the next is locked. A lock without its release would leave the
    // user unable to close the screen.
    EXPECT_EQ(Positions<DisableRelationshipScreenClose>(t), std::vector<int>{4});
    EXPECT_EQ(Positions<EnableRelationshipScreenClose>(t), std::vector<int>{17});
    EXPECT_EQ(Positions<DisablePlayerScreenClose>(t), std::vector<int>{23});
    EXPECT_EQ(Positions<EnablePlayerScreenClose>(t), std::vector<int>{44});
    EXPECT_EQ(Positions<DisablePirateScreenClose>(t), std::vector<int>{46});
    EXPECT_EQ(Positions<EnablePirateScreenClose>(t), std::vector<int>{52});
    EXPECT_EQ(Positions<WatchForClickOKGalaxyTutorialState>(t), std::vector<int>{24});
    EXPECT_EQ(Text(t, 19), u"IDS_TUTORIAL_DIPLOMACY_CULTURAL_OUTREACH");
    EXPECT_EQ(Text(t, 20), Text(t, 19));
    EXPECT_EQ(Text(t, 51), u"IDS_TUTORIAL_DIPLOMACY_END");
    // State 36 lies inside the span in which the player screen is locked open, so the mission
    // arrives while that screen is being explained.
    EXPECT_EQ(Positions<GiveMissionTutorialState>(t), std::vector<int>{36});
    EXPECT_EQ(dynamic_cast<const GiveMissionTutorialState*>(t.GetState(35))->questInfo.TargetIndex, 2);
}

// Every script plays from its first state to its last through the tick: each text is shown
// once when its state begins, in the script's order, the finished tutorial reaches the store
// with its pair, and the game ends.
class AdvancedTutorialScriptsPlay : public AdvancedTutorialScripts, public testing::WithParamInterface<int> {};

TEST_P(AdvancedTutorialScriptsPlay, ToItsEndThroughTheTick) {
    const int type = GetParam();
    const struct {
        int statA;
        const char16_t* last;
    } ends[] = {{26, u"IDS_TUTORIAL_ADVANCEDRESOURCING_FINISH"},
                {24, u"IDS_TUTORIAL_ADVANCEDINTERFACE_FINISH"},
                {28, u"IDS_TUTORIAL_ADVANCEDDEFENSE_END"},
                {30, u"IDS_TUTORIAL_DIPLOMACY_END"}};
    // Types start at 2, so type 2 reads the first row and type 5 the last. A new type needs its
    // own row here before it is added to the instantiation below.
    const auto& end = ends[type - 2];
    BuildScenario(type);
    // The game object keeps counting across games, so the test compares with the count before the
    // run and not with a fixed 1.
    const int finished = TheGame()->finishedGameCount;
    std::vector<std::u16string> expected;
    const std::vector<std::u16string> texts = Play(type, expected);
    EXPECT_EQ(texts, expected);
    // Stops before back is called, which must not be done on an empty vector.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), end.last);
    // The second statistic is the first plus one, so type 2 gives 26 and 27. Comparing the whole
    // list also shows that the pair is sent exactly once.
    EXPECT_EQ(store.added, (std::vector<RecordingStoreStatistics::Added>{{end.statA, end.statA + 1, 1}}));
    EXPECT_EQ(TheGame()->finishedGameCount, finished + 1);
    // The loop in Play can also end by running out of ticks. This check makes sure that the script
    // ended the game itself.
    EXPECT_FALSE(TheGame()->isGameStarted);
}

INSTANTIATE_TEST_SUITE_P(Types, AdvancedTutorialScriptsPlay, testing::Values(2, 3, 4, 5));

}  // namespace
}  // namespace Zorv::Testing
