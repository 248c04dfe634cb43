// The news of an artifact found on a planet: the finder, when local, reads the relic's name
// and the planet's; another finder's first discovery is told without the relic; later ones
// and a relic without a definition say nothing. Each is focused on the planet.
#include <gtest/gtest.h>

#include "game/session/game.h"

#include <memory>
#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"
#include "support/sample_strings.h"

namespace Zorv::Testing {
namespace {

// A bare entity with a player part, enough to stand in the player system's list as a possible
// finder.
class FinderPlayer : public Entity, public IPlayer {
public:
    FinderPlayer() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// Sets up a planet named Ceti, an artifact record that refers to it, and two players, so that a
// test only has to choose the finder and whether the relic was found before.
class ArtifactNewsTest : public testing::Test {
protected:
    void SetUp() override {
        // Each pair gives a piece of the sample text and its replacement. Together they turn a
        // combat subject into an artifact without prerequisites, with one level and the name the
        // expected messages show. It is added before LoadRegistry, so it is there when the
        // registry loads.
        game.AddSampleDefinition(
            "ResearchRelic", "ResearchSubject.entity",
            {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
              "NumResearchPrerequisites 0"},
             {"ResearchField \"Combat\"", "ResearchField \"Artifact\""},
             {"NameStringID \"IDS_RESEARCHSUBJECT_ARMOR_NAME\"", "NameStringID \"IDS_RESEARCH_ARTIFACT_FLEETRELIC1_NAME\""},
             {"MinimumArtifactLevel -1", "MinimumArtifactLevel 0"},
             {"MaxNumResearchLevels 3", "MaxNumResearchLevels 1"}});
        game.LoadRegistry();
        TheGame()->isSimulationStarted = true;
        planet.SetGalaxy(&game.GetGalaxy());
        planet.playerOwnerIndex = 0;
        // Each player's index equals its place in the list, so finder 0 or 1 leads to the matching
        // player.
        for (int i = 0; i < 2; ++i) {
            players[i].SetIndex(i);
            players[i].SetGalaxy(&game.GetGalaxy());
            game.GetPlayerSystem().allPlayers.Add(&players[i]);
        }
        // Has to match the name of the definition added above; the last part of the test breaks
        // this link on purpose.
        artifacts.artifactDefName.SetName(u"ResearchRelic");
        artifacts.artifactLevel = 0;
        // The name source below captures nothing, so it reaches the planet through this static
        // member.
        named = &planet;
        // Only the planet has a name, so a message built from another entity would lack Ceti.
        SetEntityDisplayNameSource([](const Entity* e) { return std::u16string(e == named ? u"Ceti" : u""); });
    }
    void TearDown() override {
        SetEntityDisplayNameSource(nullptr);
        TheGame()->isSimulationStarted = false;
        // The list holds pointers into the fixture's players array, which is destroyed before the
        // game, so they have to be taken out here.
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }

    static inline const Entity* named = nullptr;
    HeadlessGame game;
    // The order of these members matters: the planet takes the definition, and the artifacts take
    // the planet and its upgrade. Destruction runs the other way.
    std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(3);
    PlanetTestEntity planet{def.get()};
    PlanetArtifacts artifacts{&planet, &planet.upgrade};
    FinderPlayer players[2];
};

TEST_F(ArtifactNewsTest, TheFinderHearsOfTheRelicAndOthersOnlyOfTheFirstFind) {
    struct Case {
        const char* what;
        int finder;
        bool foundBefore;
        const char16_t* event;  // nullptr: nothing is said
        std::u16string text;
    };
    const Case cases[] = {
        {"the local player finds it first", 0, false, u"ArtifactDiscovered", u"Artifact discovered: Fleet Relic I at Ceti."},
        {"the local player finds it again", 0, true, u"ArtifactDiscovered", u"Artifact discovered: Fleet Relic I at Ceti."},
        {"another player finds it first", 1, false, u"ArtifactDiscoveredOther",
         u"Another player discovered the artifact at Ceti."},
        {"another player finds it later", 1, true, nullptr, u""},
    };
    SampleStrings strings(game);
    // Makes finder 0 the local player and finder 1 someone else. The planet belongs to player 0
    // throughout, so the finder decides the message and not the owner.
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case, because a discovery leaves the flag true for the next one.
        artifacts.hasArtifactBeenDiscoveredByAnyPlayer = c.foundBefore;
        // A new recorder per case, so the list holds this case's events alone.
        RecordingGameEvents events;
        EXPECT_TRUE(artifacts.DiscoverArtifact(c.finder, true));
        EXPECT_TRUE(artifacts.hasArtifactBeenDiscoveredByAnyPlayer);
        if (c.event == nullptr) {
            EXPECT_TRUE(events.events.empty());
            continue;
        }
        // Compares the whole list, so a second event would fail too, and stops before events[0] is
        // read from an empty list.
        ASSERT_EQ(events.Names(), std::vector<std::u16string>{c.event});
        EXPECT_EQ(events.events[0].text, c.text);
        EXPECT_EQ(events.events[0].focusEntity, &planet);
    }
    // A relic that names no definition is found without a word.
    artifacts.artifactDefName.SetName(u"NoSuchRelic");
    // Finder 0 is local and hears even of repeated finds, so the silence here can only come from
    // the missing definition. The discovery still succeeds and sets the flag.
    artifacts.hasArtifactBeenDiscoveredByAnyPlayer = false;
    RecordingGameEvents events;
    EXPECT_TRUE(artifacts.DiscoverArtifact(0, true));
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(artifacts.hasArtifactBeenDiscoveredByAnyPlayer);
}

}  // namespace
}  // namespace Zorv::Testing
