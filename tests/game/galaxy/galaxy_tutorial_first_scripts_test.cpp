// The BasicGameplay and Resourcing scripts played from their first state to their last through
// the game's tick, on a small galaxy with the planet, ship and module names the scripts use.
// The test does what each state waits for the way the player would where the game has the
// path (the tutorial window's OK button, the selection, orders, input actions, squad requests,
// ability points, research), and writes the tutorial's record for the events whose raiser the
// game does not have yet (the camera's focus on an entity, a bombed planet), for the camera's
// rotation by the cursor, and for the grid actions the sample units do not offer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/research/player_research.h"
#include "game/userinput/user_action_system.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "support/recording_tutorial_screens.h"
#include "support/recording_tutorial_window.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

constexpr int kEventFocused = 1;
constexpr int kEventCameraRotated = 2;
constexpr int kEventPlanetBombed = 0;

// Player 0 the user, player 1 the enemy at "Volcanic-0", player 2 the pirates at "Asteroid-0".
class FirstTutorialScripts : public TutorialGalaxyTest {
protected:
    int PlayerCount() const override { return 3; }
    void AddDefinitions() override {
        for (const char* name : {"PlanetTerranHome", "PlanetAsteroid", "PlanetVolcanic"}) AddPlanetDefinition(name);
        for (const char* name : {"FrigateTechLight", "FrigateTechSiege", "FrigateTechScout", "FrigateTechHeavy",
                                 "FrigateTechModuleConstructor"}) {
            AddWarshipFrigateDefinition(game, name);
        }
        // The ship's level from the script's experience leaves points for more than the one
        // ability; the player spends them all on three.
        for (const char* name : {"AbilityTechCapitalShipColonize", "AbilityColonyB", "AbilityColonyD"}) {
            game.AddSampleDefinition(name, "AbilityArcStorm.entity");
        }
        game.AddSampleDefinition("SquadFighters", "Squad.entity",
                                 {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSquads\""
                                   "\n\t\tLevel 1",
                                   "NumResearchPrerequisites 0"}});
        game.AddSampleDefinition("CAPITALSHIP_TECHCOLONY", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"AbilityTechCapitalShipColonize\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"AbilityColonyB\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"AbilityColonyD\""}});
        game.AddSampleDefinition("PLANETMODULE_TECHORBITALFRIGATEFACTORY", "PlanetModuleShipFactory.entity");
        for (const auto& [name, role] : std::map<std::string, std::string>{
                 {"PLANETMODULE_TECHORBITALGAUSSDEFENSE", "WEAPONDEFENSE"},
                 {"PLANETMODULE_TECHORBITALLABORATORYCOMBAT", "RESEARCHCOMBAT"}}) {
            game.AddSampleDefinition(name, "PlanetModuleStandard.entity",
                                     {{"planetModuleRoleType \"METALEXTRACTOR\"",
                                       "planetModuleRoleType \"" + role + "\""},
                                      {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""}});
        }
        // A first-tier subject the player may start at once.
        game.AddSampleDefinition(
            "RESEARCHSUBJECT_FRIGATEACCESS_SIEGETECH", "ResearchSubject.entity",
            {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
              "\"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
              "NumResearchPrerequisites 0"},
             {"RequiredCompletedResearchSubjects 4", "RequiredCompletedResearchSubjects 0"},
             {"Tier 2", "Tier 0"},
             {"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"}});
    }
    void SetUp() override {
        TutorialGalaxyTest::SetUp();
        savedDistance = g_CameraSystem.GetCameraController(0).distanceToTarget;
    }
    void TearDown() override {
        if (TheGame()->m_IsGameCreated) Tutorial().Reset();
        g_CameraSystem.GetCameraController(0).distanceToTarget = savedDistance;
        TutorialGalaxyTest::TearDown();
    }
    static GalaxyTutorial& Tutorial() { return g_Game->GetGalaxy().GetTutorial(); }

    // A module of the definition at the planet, placed for construction beside it.
    Entity* AddModule(Entity* planet, const char16_t* definition) {
        GalaxyPosition at = planet->GetISpatialPtr()->basis.Pos;
        at += Vector3(3000.0f, 0.0f, 2000.0f * static_cast<float>(modulesPlaced++));
        Entity* module = planet->GetIPlanetPtr()->modules->CreateModule(at, nullptr, EntityDefName(definition), false,
                                                                        true, false, true, 0, -1);
        TheGalaxy().ProcessCreatedEntities();
        EXPECT_NE(module, nullptr) << StringConvert::ToUtf8(definition);
        return module;
    }
    // The ship now in the planet's well, beside it.
    void MoveInto(Entity* ship, Entity* planet) {
        ship->GetIChildPtr()->SetParent(planet);
        GalaxyPosition position = planet->GetISpatialPtr()->basis.Pos;
        position += Vector3(800.0f, 0.0f, 0.0f);
        ship->GetISpatialPtr()->basis.Pos = position;
    }
    // The first living entity of the player and definition in a planet's well, or the planet.
    Entity* FindOwned(int player, const EntityDefName& definition) {
        for (Entity* planet : TheGalaxy().GetEntityListOfType(EntityType::Planet)) {
            if (GalaxyTutorial::GetOwnerIndex(planet) == player &&
                GalaxyTutorial::MatchesDefName(planet->GetDef()->name, definition)) {
                return planet;
            }
            const PlayerOrbitBodyInfo* info =
                planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(player));
            if (info == nullptr) continue;
            for (Entity* entity : info->ownedChildren) {
                const IDamage* damage = entity->GetIDamagePtr();
                if ((damage == nullptr || !damage->IsDead) &&
                    GalaxyTutorial::MatchesDefName(entity->GetDef()->name, definition)) {
                    return entity;
                }
            }
        }
        return nullptr;
    }
    // The living frigates of the player in the planet's well.
    std::vector<Entity*> Frigates(Entity* planet, int player) {
        std::vector<Entity*> frigates;
        const PlayerOrbitBodyInfo* info =
            planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(player));
        for (Entity* entity : info->ownedChildren) {
            if (entity->GetIFrigatePtr() != nullptr && !entity->GetIDamagePtr()->IsDead) frigates.push_back(entity);
        }
        return frigates;
    }
    // An input action performed through the user actions, as a key or a grid button does.
    // An action the small galaxy's units do not offer (their definitions are plain samples) is
    // written into the tutorial's record instead, and listed.
    void PerformAction(int action) {
        ASSERT_NE(g_UserActionSystem, nullptr);
        if (g_UserActionSystem->IsActionAvailable(action, false) && g_UserActionSystem->CanDoAction(action, false)) {
            g_UserActionSystem->HandleInputAction(action, false);
            EXPECT_EQ(Tutorial().GetEvents().actionId, action) << "action " << action;
            return;
        }
        if (recordedActions.empty() || recordedActions.back() != action) recordedActions.push_back(action);
        Tutorial().MarkInputAction(WatchForUserInputActionTutorialState::kEvent, action);
    }
    void Select(int player, const EntityDefName& definition) {
        Entity* entity = FindOwned(player, definition);
        ASSERT_NE(entity, nullptr) << StringConvert::ToUtf8(definition.GetName());
        g_Selection.SelectOnly(entity);
    }

    // Does for the current state what the player would; first is true in the state's first
    // tick, for the steps that must happen once.
    void Satisfy(GalaxyTutorialState& state, bool first) {
        GalaxyTutorial& tutorial = Tutorial();
        if (dynamic_cast<WaitForClickOKGalaxyTutorialState*>(&state) != nullptr ||
            dynamic_cast<WatchForClickOKGalaxyTutorialState*>(&state) != nullptr) {
            okWindow.OnScreenButtonPressed(&okWindow.def.okButton, 0);
        } else if (auto* s = dynamic_cast<WatchForEntityUnderCursorTutorialState*>(&state)) {
            Entity* slot = nullptr;
            GetUserInterface()->TrySetEntityUnderCursor(&slot, home, UserInterface::EntityUnderCursorContext::MainView);
            EXPECT_EQ(tutorial.GetEvents().value, 0) << StringConvert::ToUtf8(s->textId);
        } else if (auto* s = dynamic_cast<WatchForEntitySelectedTutorialState*>(&state)) {
            Select(s->player, s->defName);
        } else if (auto* s = dynamic_cast<WatchForEntityFocusedTutorialState*>(&state)) {
            tutorial.NotifyEvent(kEventFocused, s->defName, s->player);
        } else if (auto* s = dynamic_cast<WatchForMultipleSelectionTutorialState*>(&state)) {
            g_Selection.SelectOnly(nullptr);
            for (const EntityDefName* definition : {&s->defA, &s->defB}) {
                Entity* entity = FindOwned(0, *definition);
                ASSERT_NE(entity, nullptr);
                g_Selection.AddEntity(entity);
            }
        } else if (auto* s = dynamic_cast<WatchForZoomOutThresholdTutorialState*>(&state)) {
            g_CameraSystem.GetCameraController(0).distanceToTarget = s->distance;
        } else if (auto* s = dynamic_cast<RotateCameraGalaxyTutorialState*>(&state)) {
            // Rotated; once the state has seen it, a second of real time has passed.
            if (!s->isStarted) {
                tutorial.MarkHappened(kEventCameraRotated);
            } else {
                s->timer -= 2.0f * RotateCameraGalaxyTutorialState::kSeconds;
            }
        } else if (dynamic_cast<WatchForMoveToArbitraryTutorialState*>(&state) != nullptr) {
            colony->GetIOrderPtr()->PushMoveArbitraryOrder(home, Vector3(500.0f, 0.0f, 0.0f), 2);
        } else if (auto* s = dynamic_cast<WatchForMoveToTargetTutorialState*>(&state)) {
            Entity* target = nullptr;
            for (Entity* planet : TheGalaxy().GetEntityListOfType(EntityType::Planet)) {
                if (GalaxyTutorial::MatchesDefName(planet->GetDef()->name, s->defName)) target = planet;
            }
            ASSERT_NE(target, nullptr);
            colony->GetIOrderPtr()->PushMoveToleranceOrder(target, true, 2, false, 100.0f);
        } else if (auto* s = dynamic_cast<WatchForResearchQueuedTutorialState*>(&state)) {
            Entity* subject = Player(0).GetResearch().FindResearchSubject(s->defName);
            ASSERT_NE(subject, nullptr);
            if (first) {
                IResearchSubject& research = *subject->GetIResearchSubjectPtr();
                EXPECT_EQ(research.GetUpgradeStatus(false, false, UISimulationContext::Simulation),
                          IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED);
                research.StartUpgrade(false);
            }
        } else if (auto* s = dynamic_cast<WatchForUserInputActionTutorialState*>(&state)) {
            // Its grid, top-bar and relationship forms as well.
            PerformAction(s->actionId);
        } else if (dynamic_cast<WatchForSquadBuiltTutorialState*>(&state) != nullptr) {
            ISquadOwner& squads = *colony->GetISquadOwnerPtr();
            if (first) {
                ASSERT_EQ(squads.GetCanAddSquadRequest(0, false, UISimulationContext::Simulation),
                          CanAddSquadRequest::CanAdd);
                squads.AddSquadRequest(0);
            }
        } else if (dynamic_cast<WatchForNoAbilityPointsTutorialState*>(&state) != nullptr) {
            ICapitalShip& ship = *colony->GetICapitalShipPtr();
            for (int slot = 0; slot < 5; ++slot) {
                while (colony->GetIAbilityContainerPtr()->GetAbility(slot) != nullptr &&
                       ship.GetCanIncreaseAbilityLevelStatus(slot, false, UISimulationContext::Simulation) ==
                       CanIncreaseAbilityLevelStatus::CAN_INCREASE) {
                    ship.IncreaseAbilityLevel(slot);
                }
            }
        } else if (auto* s = dynamic_cast<WatchForPlayerChildrenCountTutorialState*>(&state)) {
            // The fleet arrives: the colony ship, its light frigates and the builder.
            Entity* planet = nullptr;
            for (Entity* p : TheGalaxy().GetEntityListOfType(EntityType::Planet)) {
                if (GalaxyTutorial::MatchesDefName(p->GetDef()->name, s->planetDefName)) planet = p;
            }
            ASSERT_NE(planet, nullptr);
            if (first) {
                MoveInto(colony, planet);
                if (constructor != nullptr) MoveInto(constructor, planet);
            }
        } else if (auto* s = dynamic_cast<WatchForAllFrigatesDestroyedTutorialState*>(&state)) {
            Entity* planet = TutorialLookups::FindPlanetByName(s->planetName);
            ASSERT_NE(planet, nullptr);
            for (Entity* frigate : Frigates(planet, s->player)) frigate->GetIDamagePtr()->Kill(colony, false);
        } else if (auto* s = dynamic_cast<WatchForPlanetOwnershipTutorialState*>(&state)) {
            // Colonised, or for no owner bombed down to nobody's.
            Entity* planet = s->player == -1 ? volcanic : nullptr;
            for (Entity* p : TheGalaxy().GetEntityListOfType(EntityType::Planet)) {
                if (planet == nullptr && GalaxyTutorial::MatchesDefName(p->GetDef()->name, s->planetDefName)) {
                    planet = p;
                }
            }
            ASSERT_NE(planet, nullptr);
            planet->GetIPlayerOwnedPtr()->SetPlayerOwner(s->player, IPlayerOwned::kReasonOrdinary, true);
        } else if (auto* s = dynamic_cast<WatchForPlanetBombedTutorialState*>(&state)) {
            tutorial.MarkHappenedWithValue(kEventPlanetBombed, s->player);
        } else if (auto* s = dynamic_cast<WatchForModuleQueuedCountTutorialState*>(&state)) {
            Entity* planet = TutorialLookups::FindPlanetByName(s->planetName);
            ASSERT_NE(planet, nullptr);
            const char16_t* definition = s->moduleType == PlanetModuleRoleType::WEAPONDEFENSE
                                             ? u"PLANETMODULE_TECHORBITALGAUSSDEFENSE"
                                             : u"PLANETMODULE_TECHORBITALLABORATORYCOMBAT";
            if (first) {
                for (int i = 0; i < s->count; ++i) AddModule(planet, definition);
            }
        }
    }

    struct Run {
        // The texts shown, the script's own texts and the tick each state became current.
        std::vector<std::u16string> texts;
        std::vector<std::u16string> scriptTexts;
        std::vector<int> reachedAt;
    };
    // Ticks until the game ends, doing each state's part; onState runs as each state becomes
    // current, before its first update.
    Run Play(int type, const std::function<void(int)>& onState = [](int) {}) {
        Tutorial().StartTutorial(type);
        const int count = Tutorial().GetStateCount();
        Run run;
        run.scriptTexts = ScriptTexts();
        run.reachedAt.assign(static_cast<size_t>(count), -1);
        int previous = -1;
        for (int tick = 0; tick < 6 * count && TheGame()->isGameStarted; ++tick) {
            const int current = Tutorial().GetCurrentStateIndex();
            GalaxyTutorialState* state = Tutorial().GetState(current);
            if (state == nullptr) break;
            const bool first = current != previous;
            if (first) {
                run.reachedAt[static_cast<size_t>(current)] = tick;
                onState(current);
            }
            previous = current;
            Satisfy(*state, first);
            game.RunGlobalGameTicks(1);
        }
        for (const auto& shown : window.shown) {
            if (!shown.textId.empty()) run.texts.push_back(shown.textId);
        }
        return run;
    }
    std::vector<std::u16string> ScriptTexts() const {
        std::vector<std::u16string> texts;
        for (int i = 0; i < Tutorial().GetStateCount(); ++i) {
            if (const std::u16string text = Tutorial().GetState(i)->textId; !text.empty()) texts.push_back(text);
        }
        return texts;
    }
    // Every state was reached, one after another; the first that was not is named.
    static void ExpectEveryStateReachedInOrder(const Run& run) {
        for (size_t i = 0; i < run.reachedAt.size(); ++i) {
            const bool reached = run.reachedAt[i] >= 0 && (i == 0 || run.reachedAt[i] > run.reachedAt[i - 1]);
            if (!reached) {
                ADD_FAILURE() << "state " << i << " (from 1: " << i + 1 << ") was never reached after the one before";
                return;
            }
        }
    }

    // No state reported a name the galaxy lacks or a step it could not take, and no step the
    // test took for the player was refused. (The sample definitions' own reports are not the
    // tutorial's.)
    void ExpectNoTutorialReports() const {
        const char16_t* const refusals[] = {u"destination != NULL", u"ability != NULL", u"abilityIndex >= 0",
                                            u"GetCanIncreaseAbilityLevelStatus", u"IsAutoCastAvailable", u"node != 0",
                                            u"GetIPingPtr() != NULL", u"IsActionGridStateValid",
                                            u"GetCanAddSquadRequest", u"CAN_BE_UPGRADED"};
        for (const std::u16string& text : reports.Texts(ReportRecorder::Kind::Assert)) {
            for (const char16_t* refusal : refusals) {
                if (text.find(refusal) != std::u16string::npos) ADD_FAILURE() << StringConvert::ToUtf8(text);
            }
        }
        for (const std::u16string& text : reports.Texts(ReportRecorder::Kind::Error)) {
            if (text.rfind(u"Galaxy Tutorial", 0) == 0) ADD_FAILURE() << StringConvert::ToUtf8(text);
        }
    }

    RecordingTutorialWindow window;
    RecordingTutorialScreens screens;
    RecordingStoreStatistics store;
    TutorialWindow okWindow;
    std::vector<int> recordedActions;
    Entity* home = nullptr;
    Entity* volcanic = nullptr;
    Entity* colony = nullptr;
    Entity* constructor = nullptr;
    int modulesPlaced = 0;
    float savedDistance = 0.0f;
};

TEST_F(FirstTutorialScripts, BasicGameplayPlaysToItsEndThroughTheTick) {
    home = AddPlanet(u"Home-0", 0, Vector3(), "PlanetTerranHome");
    Entity* asteroid = AddPlanet(u"Asteroid-0", -1, Vector3(100000.0f, 0.0f, 0.0f), "PlanetAsteroid");
    volcanic = AddPlanet(u"Volcanic-0", 1, Vector3(200000.0f, 0.0f, 0.0f), "PlanetVolcanic");
    AddShip("FrigateTechLight", 2, asteroid, Vector3(600.0f, 0.0f, 0.0f));
    colony = AddShip("CAPITALSHIP_TECHCOLONY", 0, home, Vector3(900.0f, 0.0f, 0.0f));
    constructor = AddShip("FrigateTechModuleConstructor", 0, home, Vector3(-900.0f, 0.0f, 0.0f));
    AddModule(home, u"PLANETMODULE_TECHORBITALFRIGATEFACTORY");
    TheGalaxy().ProcessCreatedEntities();
    TheGalaxy().GetGalaxySetup().tutorialType = 0;

    struct Seen {
        bool damageDisabled;
        bool asteroidOpen;
        bool volcanicOpen;
    };
    std::vector<Seen> seen(94);
    std::map<int, std::vector<size_t>> frigatesAt;
    int asteroidOwner = -2;
    int sieges = 0;
    const int finished = TheGame()->finishedGameCount;
    const Run run = Play(0, [&](int index) {
        seen[static_cast<size_t>(index)] = {GetDamageDisabledToggle().value,
                                            asteroid->GetIOrbitBodyPtr()->isAvailableHyperspaceNode,
                                            volcanic->GetIOrbitBodyPtr()->isAvailableHyperspaceNode};
        // The frigates the first states built, and the user's light frigates.
        if (index == 7 || index == 28) {
            frigatesAt[index] = {Frigates(asteroid, 2).size(), Frigates(volcanic, 1).size(),
                                 static_cast<size_t>(CountShips(home, 0, u"FrigateTechLight"))};
        }
        // The last text: the asteroid colonised, the siege frigates built where the colony
        // ship is (the game ends, and its entities go, with the state after it).
        if (index == 92) {
            asteroidOwner = GalaxyTutorial::GetOwnerIndex(asteroid);
            sieges = CountShips(colony->GetIChildPtr()->GetParent(), 0, u"FrigateTechSiege");
        }
    });
    ASSERT_EQ(run.reachedAt.size(), 94u);
    ExpectEveryStateReachedInOrder(run);
    EXPECT_EQ(run.texts, run.scriptTexts);
    ASSERT_FALSE(run.texts.empty());
    EXPECT_EQ(run.texts.front(), u"IDS_TUTORIAL_BASICGAMEPLAY_START");
    EXPECT_EQ(run.texts.back(), u"IDS_TUTORIAL_BASICGAMEPLAY_FINISH");

    // The pirates' stray was destroyed before the script built its own fleets.
    EXPECT_EQ(frigatesAt[7], (std::vector<size_t>{3, 2, 0}));
    EXPECT_EQ(frigatesAt[28][2], 5u);
    // Damage and the destinations as each state began (by the script's numbering from 1).
    const struct {
        int state;
        bool damageDisabled, asteroidOpen, volcanicOpen;
    } expected[] = {{12, true, false, false}, {53, true, true, false}, {56, false, true, false},
                    {58, true, true, false},  {80, false, true, false}, {82, false, true, true},
                    {84, false, true, true},  {93, false, true, true}};
    for (const auto& e : expected) {
        const Seen& s = seen[static_cast<size_t>(e.state - 1)];
        EXPECT_EQ(s.damageDisabled, e.damageDisabled) << e.state;
        EXPECT_EQ(s.asteroidOpen, e.asteroidOpen) << e.state;
        EXPECT_EQ(s.volcanicOpen, e.volcanicOpen) << e.state;
    }
    EXPECT_EQ(asteroidOwner, 0);
    EXPECT_EQ(sieges, 5);
    EXPECT_EQ(store.added, (std::vector<RecordingStoreStatistics::Added>{{20, 21, 1}}));
    ExpectNoTutorialReports();
    // Every input action went through the user actions.
    EXPECT_TRUE(recordedActions.empty()) << recordedActions.size();
    EXPECT_EQ(TheGame()->finishedGameCount, finished + 1);
    EXPECT_FALSE(TheGame()->isGameStarted);
}

TEST_F(FirstTutorialScripts, ResourcingPlaysToItsEndThroughTheTick) {
    home = AddPlanet(u"Home-0", 0, Vector3(), "PlanetTerranHome");
    AddShip("FrigateTechModuleConstructor", 0, home, Vector3(-900.0f, 0.0f, 0.0f));
    AddModule(home, u"PLANETMODULE_TECHORBITALFRIGATEFACTORY");
    Entity* siegeTech = game.CreateInGlobalGame("RESEARCHSUBJECT_FRIGATEACCESS_SIEGETECH");
    ASSERT_NE(siegeTech, nullptr);
    siegeTech->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    Player(0).GetResearch().AddResearchSubject(siegeTech);
    TheGalaxy().ProcessCreatedEntities();
    TheGalaxy().GetGalaxySetup().tutorialType = 1;

    std::map<int, int> labsAt;
    const int finished = TheGame()->finishedGameCount;
    const Run run = Play(1, [&](int index) {
        // The two labs the player queued, counted as the state after them began.
        if (index == 65) {
            Galaxy::EntityList labs;
            PlanetModules::GetModulesOfRole(labs, home->GetIPlanetPtr()->modules->allModules,
                                            PlanetModuleRoleType::RESEARCHCOMBAT, false, true);
            labsAt[index] = labs.Size();
        }
    });
    ASSERT_EQ(run.reachedAt.size(), 93u);
    ExpectEveryStateReachedInOrder(run);
    EXPECT_EQ(run.texts, run.scriptTexts);
    ASSERT_FALSE(run.texts.empty());
    EXPECT_EQ(run.texts.front(), u"IDS_TUTORIAL_RESOURCING_START");
    EXPECT_EQ(run.texts.back(), u"IDS_TUTORIAL_RESOURCING_FINISH");
    EXPECT_EQ(labsAt[65], 2);
    EXPECT_EQ(store.added, (std::vector<RecordingStoreStatistics::Added>{{22, 23, 1}}));
    ExpectNoTutorialReports();
    // The builder frigate's module pages and builds and the factory's frigate build are not
    // offered by the sample units; the planet's and the top bar's actions went through the
    // user actions.
    EXPECT_EQ(recordedActions, (std::vector<int>{142, 214, 140, 204, 184, 140, 206}));
    EXPECT_EQ(TheGame()->finishedGameCount, finished + 1);
    EXPECT_FALSE(TheGame()->isGameStarted);
}

}  // namespace
}  // namespace Zorv::Testing
