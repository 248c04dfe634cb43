// The start of a tutorial script seen from outside: the length of each type's script and its
// closing statistic, the players' computer control and the hyperspace destinations switched
// off, the settings and the backdrop of each type, the first state current with no event
// recorded, and a game that is not a tutorial left as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/player/player_system.h"
#include "game/render/skybox_renderer.h"
#include "support/recording_store_statistics.h"
#include "support/recording_tutorial_window.h"
#include "support/tutorial_galaxy.h"

namespace Zorv::Testing {
namespace {

// Starts each kind of tutorial in a galaxy of ten normal players and two planets, then reads back
// what the start left behind. The tests share one path: prepare players, settings or events, call
// StartTutorial with a type number, then look at the states, the event record and the globals.
// Settings and backdrop are global, so the fixture saves them before a test and puts them back
// after it. States are examined through dynamic casts, either to one expected class or through
// Describe, which turns a state into a line of text. The three constants are the indices under
// which the settings are read and written.
constexpr int kShowNames = 71;
constexpr int kEmpireWindowStacked = 76;
constexpr int kAlwaysAutoPlaceExtractors = 94;

class TutorialScriptStart : public TutorialGalaxyTest {
protected:
    // The ten normal players.
    int PlayerCount() const override { return 10; }
    // The current values are pushed in the order of the setting list, and TearDown reads them back
    // by position from an identical list. The two lists must stay in step: saved[1] belongs to
    // kEmpireWindowStacked only because that setting stands second in both.
    void SetUp() override {
        TutorialGalaxyTest::SetUp();
        home = AddPlanet(u"Home-0", 0);
        other = AddPlanet(u"Asteroid-0", 1, Vector3(40000.0f, 0.0f, 0.0f));
        for (int setting : {kShowNames, kEmpireWindowStacked, kAlwaysAutoPlaceExtractors}) {
            saved.push_back(g_Settings->GetBool(setting));
        }
        // Assigning to a u16string copies the characters, so the saved name outlives the SetSkybox
        // calls that a test or a script start makes.
        savedSkybox = g_SkyboxRenderer.m_backdropMeshName.CStr();
    }
    // The script and its events are dropped first, while the galaxy that owns the tutorial is
    // still there; the base teardown therefore has to come last.
    void TearDown() override {
        TheGalaxy().GetTutorial().Reset();
        TheGalaxy().GetTutorial().ClearEvents();
        int i = 0;
        for (int setting : {kShowNames, kEmpireWindowStacked, kAlwaysAutoPlaceExtractors}) {
            g_Settings->SetBool(setting, saved[static_cast<size_t>(i++)]);
        }
        g_SkyboxRenderer.SetSkybox(savedSkybox.c_str());
        TutorialGalaxyTest::TearDown();
    }
    // Every player of the game with its computer control switched on.
    void SwitchEveryComputerControlOn() {
        // The range runs past the ten normal players so that any further player is switched on
        // too. A slot without a player yields null and is skipped.
        for (int index = 0; index < 20; ++index) {
            if (Entity* player = g_Game->GetPlayerSystem()->GetPlayer(index)) {
                player->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive = true;
            }
        }
    }
    void SetSettings(bool value) {
        for (int setting : {kShowNames, kEmpireWindowStacked, kAlwaysAutoPlaceExtractors}) g_Settings->SetBool(setting, value);
    }

    Entity* home = nullptr;
    Entity* other = nullptr;
    std::vector<bool> saved;
    std::u16string savedSkybox;
};

TEST_F(TutorialScriptStart, EachTypeBuildsItsScriptEndingInItsCompletionStatistic) {
    struct Case {
        int type;
        int states;
        int statA;
        int statB;
    };
    // Columns are type, number of states and the two statistic numbers. The statistics do not rise
    // with the type: type 2 ends in 26 and 27, type 3 in 24 and 25.
    const Case cases[] = {{0, 94, 20, 21}, {1, 93, 22, 23}, {2, 33, 26, 27},
                          {3, 50, 24, 25}, {4, 56, 28, 29}, {5, 53, 30, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingTutorialWindow window;
        GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
        // The loop reuses one tutorial object, so the states of the previous type must go before
        // the next script is built; otherwise the count could not be compared with the table.
        tutorial.Reset();
        tutorial.StartTutorial(c.type);
        ASSERT_EQ(tutorial.GetStateCount(), c.states);
        EXPECT_EQ(tutorial.GetCurrentStateIndex(), 0);
        EXPECT_EQ(window.shown.size(), 1u);
        // States are indexed from zero, so type 0 with its 94 states ends at index 93. A last
        // state of another class gives null and stops the test at the assertion below.
        auto* last = dynamic_cast<SteamStatTutorialComplete*>(tutorial.GetState(c.states - 1));
        ASSERT_NE(last, nullptr);
        RecordingStoreStatistics store;
        // The closing state is updated directly instead of playing the script through. The
        // recorder is created just before, and must then hold exactly one entry: for type 0 the
        // pair 20 and 21 with the amount 1.
        last->Update(tutorial.GetEvents());
        EXPECT_EQ(store.added, (std::vector<RecordingStoreStatistics::Added>{{c.statA, c.statB, 1}}));
    }
}

// Before its first state has run, a started script has switched off the computer control of
// the normal players and every hyperspace destination, and recorded no event.
TEST_F(TutorialScriptStart, TheNormalPlayersLoseTheirComputerControlAndNoDestinationIsOpen) {
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        RecordingTutorialWindow window;
        GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
        tutorial.Reset();
        // Everything the start has to undo is put in place first: controls on, both destinations
        // open, events 15 and 9 recorded. Without this the checks below could pass on values that
        // were never changed.
        SwitchEveryComputerControlOn();
        home->GetIOrbitBodyPtr()->isAvailableHyperspaceNode = true;
        other->GetIOrbitBodyPtr()->isAvailableHyperspaceNode = true;
        tutorial.MarkHappened(15);
        tutorial.NotifyEvent(9, EntityDefName(u"FrigateA"), 1);
        tutorial.StartTutorial(type);
        int normalPlayers = 0;
        for (int index = 0; index < 20; ++index) {
            Entity* player = g_Game->GetPlayerSystem()->GetPlayer(index);
            if (player == nullptr) continue;
            if (index < 10) ++normalPlayers;
            // Indices 0 to 9 must have lost their control, while a player at 10 or above must have
            // kept the one switched on above.
            EXPECT_EQ(player->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive, index >= 10) << index;
        }
        // Empty slots are skipped in the loop, so this count proves that all ten normal players
        // were really looked at.
        EXPECT_EQ(normalPlayers, 10);
        EXPECT_FALSE(home->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
        EXPECT_FALSE(other->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
        for (int kind = 0; kind < GalaxyTutorial::kEventKindCount; ++kind) EXPECT_FALSE(tutorial.GetEvents().happened[kind]) << kind;
        EXPECT_EQ(tutorial.GetEvents().value, -1);
        EXPECT_FALSE(tutorial.GetEvents().defName.IsValid());
        EXPECT_EQ(tutorial.GetCurrentStateIndex(), 0);
    }
}

// The settings and the backdrop each type sets, whatever the user had.
TEST_F(TutorialScriptStart, EachTypeSetsItsSettingsAndBackdrop) {
    struct Case {
        int type;
        bool showNames;
        bool stacked;
        bool autoPlace;
        const char16_t* skybox;  // null: kept
    };
    // From every setting on, then from every setting off.
    for (const bool start : {true, false}) {
        // The table is built inside the loop because a column holding start means "left as it
        // was". Both passes are needed: type 3 turning names off shows only from on, and type 1
        // turning automatic placement on shows only from off.
        const Case cases[] = {
            {0, start, start, start, u"SkyboxBackdrop5"},
            {1, start, false, true, nullptr},
            {2, start, false, start, u"SkyboxBackdrop2"},
            {3, false, false, start, u"SkyboxBackdrop2"},
            {4, start, start, start, u"SkyboxBackdrop2"},
            {5, start, start, start, u"SkyboxBackdrop2"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.type) + (start ? " from on" : " from off"));
            RecordingTutorialWindow window;
            GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
            tutorial.Reset();
            SetSettings(start);
            // A name that no type sets, so a kept backdrop (type 1, null in the table) can be told
            // from one the start has replaced.
            g_SkyboxRenderer.SetSkybox(u"SkyboxBefore");
            tutorial.StartTutorial(c.type);
            EXPECT_EQ(g_Settings->GetBool(kShowNames), c.showNames);
            EXPECT_EQ(g_Settings->GetBool(kEmpireWindowStacked), c.stacked);
            EXPECT_EQ(g_Settings->GetBool(kAlwaysAutoPlaceExtractors), c.autoPlace);
            EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()),
                      c.skybox != nullptr ? c.skybox : u"SkyboxBefore");
        }
    }
}

// A game that is not a tutorial: nothing changes.
TEST_F(TutorialScriptStart, NoTutorialLeavesEverythingAsItWas) {
    RecordingTutorialWindow window;
    SwitchEveryComputerControlOn();
    SetSettings(true);
    g_SkyboxRenderer.SetSkybox(u"SkyboxBefore");
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
    tutorial.ClearEvents();
    tutorial.MarkHappened(15);
    // The value -1 stands for no tutorial. Event 15, raised just before, must survive, which shows
    // that the clearing of events belongs to a real start only.
    tutorial.StartTutorial(-1);
    EXPECT_EQ(tutorial.GetStateCount(), 0);
    EXPECT_EQ(tutorial.GetCurrentStateIndex(), -1);
    EXPECT_TRUE(window.shown.empty());
    EXPECT_TRUE(tutorial.GetEvents().happened[15]);
    // This test never opens the destination itself, so it relies on AddPlanet leaving a new planet
    // open.
    EXPECT_TRUE(home->GetIOrbitBodyPtr()->isAvailableHyperspaceNode);
    for (int index = 0; index < 20; ++index) {
        if (Entity* player = g_Game->GetPlayerSystem()->GetPlayer(index)) {
            EXPECT_TRUE(player->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive) << index;
        }
    }
    for (int setting : {kShowNames, kEmpireWindowStacked, kAlwaysAutoPlaceExtractors}) EXPECT_TRUE(g_Settings->GetBool(setting));
    EXPECT_EQ(std::u16string(g_SkyboxRenderer.m_backdropMeshName.CStr()), u"SkyboxBefore");
    tutorial.ClearEvents();
}

std::string Text(const Char* text) { return StringConvert::ToUtf8(text); }
std::string Text(const EntityDefName& name) { return StringConvert::ToUtf8(name.GetName()); }

// One line per state of the first part of a script: its kind and its arguments.
std::string Describe(GalaxyTutorialState* state) {
    std::ostringstream out;
    // The first matching cast wins. The two click states with highlights are therefore asked
    // before the plain click state, so they keep their own wording even where the plain cast would
    // match as well. A class not listed comes out as "other".
    if (auto* s = dynamic_cast<ChangeEnableDamageTutorialState*>(state)) {
        out << "damage " << (s->enabled ? "on" : "off");
    } else if (auto* s = dynamic_cast<ForceKillAllEntitiesTutorialState*>(state)) {
        out << "kill " << Text(s->planetName.CStr());
    } else if (auto* s = dynamic_cast<InstantBuildFrigateTutorialState*>(state)) {
        out << "build " << Text(s->planetName.CStr()) << " " << s->player << " " << Text(s->frigateDef);
    } else if (auto* s = dynamic_cast<GiveExperienceTutorialState*>(state)) {
        out << "experience " << s->player << " " << Text(s->capitalShipDef) << " " << s->amount;
    } else if (auto* s = dynamic_cast<ForceUpgradeAbilityTutorialState*>(state)) {
        out << "upgrade " << s->player << " " << Text(s->capitalShipDef) << " " << Text(s->abilityDef);
    } else if (auto* s = dynamic_cast<ForceSetAutocastAbilityTutorialState*>(state)) {
        out << "autocast " << s->player << " " << Text(s->capitalShipDef) << " " << Text(s->abilityDef) << " "
            << (s->autocast ? "on" : "off");
    } else if (auto* s = dynamic_cast<ForceFocusOnPlanetChildGalaxyTutorialState*>(state)) {
        out << "focus " << s->player << " " << Text(s->childDef) << " [" << Text(s->planetDef) << "] " << s->distance;
    } else if (auto* s = dynamic_cast<ForcePingEntityTutorialState*>(state)) {
        out << "ping " << s->player << " " << Text(s->entityDef) << " [" << Text(s->planetDef) << "]";
    } else if (dynamic_cast<ForceClearSelectionTutorialState*>(state) != nullptr) {
        out << "clear selection";
    } else if (auto* s = dynamic_cast<WatchForEntityUnderCursorTutorialState*>(state)) {
        out << "cursor " << Text(s->textId) << " " << s->player << " [" << Text(s->defName) << "]";
    } else if (auto* s = dynamic_cast<WatchForEntitySelectedTutorialState*>(state)) {
        out << "selected " << Text(s->textId) << " " << s->player << " [" << Text(s->defName) << "]";
    } else if (dynamic_cast<WaitForClickOKWithActionGridHighlightsGalaxyTutorialState*>(state) != nullptr ||
               dynamic_cast<WaitForClickOKWithPipHighlightsGalaxyTutorialState*>(state) != nullptr) {
        out << "ok with highlights " << Text(state->textId);
    } else if (dynamic_cast<WaitForClickOKGalaxyTutorialState*>(state) != nullptr) {
        out << "ok " << Text(state->textId) << " " << state->highlightArea;
    } else {
        out << "other";
    }
    return out.str();
}

// The first 23 states of the basic lesson, kind and arguments, as the lesson is written.
TEST_F(TutorialScriptStart, TheBasicLessonBeginsWithItsPreparationsAndFirstTexts) {
    RecordingTutorialWindow window;
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
    tutorial.Reset();
    tutorial.StartTutorial(0);
    const std::vector<std::string> expected = {
        "damage off",
        "kill Asteroid-0",
        "build Asteroid-0 2 FrigateTechLight",
        "build Asteroid-0 2 FrigateTechLight",
        "build Asteroid-0 2 FrigateTechSiege",
        "build Volcanic-0 1 FrigateTechScout",
        "build Volcanic-0 1 FrigateTechHeavy",
        "experience 0 CAPITALSHIP_TECHCOLONY 100",
        "upgrade 0 CAPITALSHIP_TECHCOLONY AbilityTechCapitalShipColonize",
        "autocast 0 CAPITALSHIP_TECHCOLONY AbilityTechCapitalShipColonize off",
        "focus 0 PLANETMODULE_TECHORBITALFRIGATEFACTORY [] 3000",
        "ok IDS_TUTORIAL_BASICGAMEPLAY_START -1",
        "cursor IDS_TUTORIAL_BASICGAMEPLAY_MOUSEOVEROBJECT -2 []",
        "ok IDS_TUTORIAL_BASICGAMEPLAY_MOUSEOVEROBJECTDONE -1",
        "ok IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEEMPIREWINDOW0 0",
        "ok IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCEEMPIREWINDOW1 -1",
        "focus 0 CAPITALSHIP_TECHCOLONY [] 5000",
        "ping 0 CAPITALSHIP_TECHCOLONY []",
        "ok IDS_TUTORIAL_BASICGAMEPLAY_INTRODUCECAPITALSHIP -1",
        "clear selection",
        "selected IDS_TUTORIAL_BASICGAMEPLAY_SELECTOBJECT 0 [CAPITALSHIP_TECHCOLONY]",
        "ok IDS_TUTORIAL_BASICGAMEPLAY_SELECTOBJECTDONE -1",
        "ok IDS_TUTORIAL_BASICGAMEPLAY_DESCRIBEACTIONGRID 1",
    };
    ASSERT_GE(tutorial.GetStateCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        // Printed from one, as the lesson tables number their states, whereas GetState counts from
        // zero.
        EXPECT_EQ(Describe(tutorial.GetState(static_cast<int>(i))), expected[i]) << "state " << i + 1;
    }
}

// Over the whole basic lesson: where damage is switched, which destinations open, and its end.
TEST_F(TutorialScriptStart, TheBasicLessonSwitchesDamageAndOpensTwoDestinationsWhereItIsWritten) {
    RecordingTutorialWindow window;
    GalaxyTutorial& tutorial = TheGalaxy().GetTutorial();
    tutorial.Reset();
    tutorial.StartTutorial(0);
    ASSERT_EQ(tutorial.GetStateCount(), 94);
    std::vector<std::string> damage;
    std::vector<std::string> destinations;
    // Holds a number counted from one, so zero can mean that no text has been found yet. The first
    // text sits at index 11 and is stored as 12.
    int firstText = 0;
    for (int i = 0; i < tutorial.GetStateCount(); ++i) {
        GalaxyTutorialState* state = tutorial.GetState(i);
        if (firstText == 0 && !std::u16string(state->textId).empty()) firstText = i + 1;
        if (auto* s = dynamic_cast<ChangeEnableDamageTutorialState*>(state)) {
            damage.push_back(std::to_string(i + 1) + (s->enabled ? " on" : " off"));
        }
        if (auto* s = dynamic_cast<EnableHyperspaceNodeTutorialState*>(state)) {
            destinations.push_back(std::to_string(i + 1) + " " + Text(s->planetName.CStr()));
        }
    }
    EXPECT_EQ(firstText, 12);
    EXPECT_EQ(std::u16string(tutorial.GetState(11)->textId), u"IDS_TUTORIAL_BASICGAMEPLAY_START");
    // One entry per switching state, not per change of value: 79 and 83 both switch damage on with
    // no "off" between them.
    EXPECT_EQ(damage, (std::vector<std::string>{"1 off", "55 on", "57 off", "79 on", "83 on"}));
    EXPECT_EQ(destinations, (std::vector<std::string>{"52 Asteroid-0", "81 Volcanic-0"}));
    EXPECT_EQ(Describe(tutorial.GetState(92)), "ok IDS_TUTORIAL_BASICGAMEPLAY_FINISH -1");
    auto* last = dynamic_cast<SteamStatTutorialComplete*>(tutorial.GetState(93));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->statA, 20);
    EXPECT_EQ(last->statB, 21);
}

}  // namespace
}  // namespace Zorv::Testing
