// Giving up a planet: the messages its local owner reads with the count-down's seconds rounded
// to the nearest whole one (or the strip time when the planet is stripped to the core), the
// selection refreshed at every toggle, and the planet turned neutral when the count-down is
// carried out without the strip research.
#include <gtest/gtest.h>

#include "game/core/game_event_id.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "production_fixture.h"
#include "support/planet_test_entity.h"
#include "support/recording_focus_target.h"
#include "support/report_recorder.h"
#include "support/sample_strings.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Follows a planet with a base count-down of 10 seconds from the toggle to the loss of its owner.
// The fixture starts a constants system of its own, makes player 0 both the owner and the active
// player, and selects the planet, so toggles produce messages and refreshes by default. Tests then
// take one of these conditions away or move the game tick, where 100 ticks are one second, and
// read the recorded events and refreshed entities. TearDown restores the globals before the base
// fixture releases the game.
class GivenUpPlanet : public Testing::PlanetTestEntity, public IScuttle, public IUserInterface {
public:
    GivenUpPlanet() : PlanetTestEntity(nullptr), IScuttle(this) {
        // Done in the body because `definition` is a member and is constructed only after the base
        // classes.
        planetDefinition = &definition;
        definition.planetRuinDef.extraScuttleTimeOnStrip = 7.0f;
    }
    ZV_ENTITY_PART(Scuttle, IScuttle)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
    const Char* GetScuttleName() const override { return u"Ardent"; }
    float GetBaseScuttleTime() const override { return 10.0f; }

    IPlanetDefinition definition;
};

class ScuttlePlanetMessages : public Testing::ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        game.SetGameTick(0);
        previousConstants = g_GameplayConstants;
        {
            // The recorder lives for the start alone, so it does not catch reports raised later by
            // a test.
            ReportRecorder quiet;
            system.StartUp();
        }
        // Written after StartUp, so starting the system cannot overwrite it. The fraction is there
        // to be rounded: 42.4 is read as 42.
        system.planetData.stripTime = 42.4f;
        g_GameplayConstants = &system;
        // The base fixture has done this already; repeating it puts `constants` in force whatever
        // the start of the system installed.
        SetGameplayConstants(&constants);
        planet.SetGalaxy(&game.GetGalaxy());
        planet.playerOwnerIndex = 0;
        planet.m_IsSelected = true;
        // Messages go to the active player only, so the owner has to be the active one for them to
        // appear.
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    void TearDown() override {
        // Undone while the game and its player system are still whole; the base TearDown releases
        // them at the end.
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
        system.ShutDown();
        g_GameplayConstants = previousConstants;
        ProductionTest::TearDown();
    }
    void StripResearch(bool on) {
        // Both sets of modifiers get the flag, as with SetResearch, and passing false clears it
        // again for the next row.
        Player(0).GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle] = on;
        Player(0).GetResearch().GetModifiers(true).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle] = on;
    }

    GameplayConstantsSystem system;
    GameplayConstantsSystem* previousConstants = nullptr;
    GivenUpPlanet planet;
};

TEST_F(ScuttlePlanetMessages, TheOwnerReadsThePlanetsCountDownOrTheStripTimeInWholeSeconds) {
    struct Case {
        const char* name;
        bool strip;
        float rateAdjustment;
        const char* startEvent;
        const char16_t* startId;
        const char16_t* startText;
        const char16_t* stopId;
        const char16_t* stopText;
    };
    const Case cases[] = {
        // 10 s / 1.5 = 6.67 s, read as 7.
        {"given up", false, 0.5f, "ScuttlePlanetStarted", u"IDS_GAMEMESSAGE_SCUTTLEPLANETSTARTED",
         u"Scuttling the planet Ardent in 7 seconds.", u"IDS_GAMEMESSAGE_SCUTTLEPLANETSTOPPED",
         u"Scuttle planet stopped: Ardent."},
        // The strip time 42.4 s, not the count-down of 10 + 7 s.
        {"stripped", true, 0.0f, "ScuttlePlanetStarted", u"IDS_GAMEMESSAGE_STRIPPEDTOTHECORESTARTED",
         u"Stripping Ardent to the core in 42 seconds.", u"IDS_GAMEMESSAGE_STRIPPEDTOTHECORESTOPPED",
         u"Stripped to the core stopped: Ardent."},
    };
    EXPECT_EQ(FindGameEventId(u"ScuttlePlanetStarted"), 219);
    EXPECT_EQ(FindGameEventId(u"ScuttlePlanetStopped"), 220);
    Testing::SampleStrings strings(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripResearch(c.strip);
        // Written for every row, so the 0 of the second replaces the 0.5 left by the first.
        SetResearch(0, ResearchFloatModifierType::ScuttleRateAdjustment, c.rateAdjustment);
        // New recorders for each row start empty, which lets the counts below refer to this row's
        // two toggles alone.
        Testing::RecordingGameEvents events;
        Testing::RecordingFocusTarget selection;
        planet.ToggleScuttle();
        ASSERT_TRUE(planet.IsScuttled());
        planet.ToggleScuttle();
        ASSERT_FALSE(planet.IsScuttled());
        ASSERT_EQ(events.events.size(), 2u);
        EXPECT_EQ(events.events[0].name, u"ScuttlePlanetStarted");
        EXPECT_EQ(events.events[0].textStringId, c.startId);
        // The two rows together pin down the rounding: 6.67 read as 7 rules out cutting off the
        // fraction, and 42.4 read as 42 rules out rounding up.
        EXPECT_EQ(events.events[0].text, c.startText);
        EXPECT_EQ(events.events[1].name, u"ScuttlePlanetStopped");
        EXPECT_EQ(events.events[1].textStringId, c.stopId);
        EXPECT_EQ(events.events[1].text, c.stopText);
        EXPECT_EQ(selection.refreshed, (std::vector<Entity*>{&planet, &planet})) << "both toggles";
    }
}

TEST_F(ScuttlePlanetMessages, AnotherPlayersPlanetTogglesSilentlyButTheSelectionIsRefreshed) {
    // The active player is still 0, so the planet now belongs to somebody else.
    planet.playerOwnerIndex = 1;
    Testing::RecordingGameEvents events;
    Testing::RecordingFocusTarget selection;
    planet.ToggleScuttle();
    EXPECT_TRUE(planet.IsScuttled());
    EXPECT_TRUE(events.events.empty());
    // The refresh depends on the planet being selected, not on who owns it.
    EXPECT_EQ(selection.refreshed, (std::vector<Entity*>{&planet}));
    // A planet that is not selected asks for no refresh.
    planet.m_IsSelected = false;
    planet.ToggleScuttle();
    // Still the one entry from the first toggle; the second toggle added none.
    EXPECT_EQ(selection.refreshed.size(), 1u);
}

TEST_F(ScuttlePlanetMessages, ACarriedOutScuttleWithoutStripResearchLeavesThePlanetNeutral) {
    planet.ToggleScuttle();
    // At 100 ticks a second this is 9.99 s, one tick short of the 10 s.
    game.SetGameTick(999);
    // Qualified so that only the scuttle part is updated and not the rest of the planet.
    planet.IScuttle::Update();
    EXPECT_EQ(planet.playerOwnerIndex, 0) << "10 s have not passed";
    game.SetGameTick(1000);
    {
        ReportRecorder quiet;
        planet.IScuttle::Update();
    }
    EXPECT_FALSE(planet.IsScuttled());
    // -1 stands for no owner.
    EXPECT_EQ(planet.playerOwnerIndex, -1);
    EXPECT_EQ(planet.GetScuttleValue().credits, 0.0f);

    // An owner the player system does not know leaves the planet as it is.
    planet.playerOwnerIndex = 7;
    {
        ReportRecorder quiet;
        // The fixture's players are 0 to 2, so 7 belongs to none of them. Calling Scuttle directly
        // skips the count-down.
        planet.Scuttle(0.5f);
    }
    EXPECT_EQ(planet.playerOwnerIndex, 7);
}

}  // namespace
}  // namespace Zorv
