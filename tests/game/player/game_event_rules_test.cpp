// The rules an offered game event passes before it is heard and listed: the camera's focus,
// the selection, the view, the per-place throttle with its shared kind, and the kind's global
// sound throttle; similar events are those of one place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/sound/music_system.h"
#include "engine/time/time_system.h"
#include "game/session/game.h"
#include "game/player/game_event_system.h"
#include "game/entity/interfaces/orders/game_event.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_system.h"
#include "game/core/game_event_focus_target.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kKind = 56;    // Ping
constexpr int kShared = 60;  // NewPlanetDiscovered

// A planet that keeps its game-event times.
class TimedPlanet : public MotionTestEntity, public IGameEvent {
public:
    // Parts() is static because it runs as an argument of the base constructor, before this
    // object's own members exist.
    explicit TimedPlanet(int id) : MotionTestEntity(id, Parts()) {}
    ZV_ENTITY_PART(GameEvent, IGameEvent)
    static MotionParts Parts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = true;
        return parts;
    }
};

// Answers from two pointers that a test sets directly. They are independent, so the focus rule and
// the view rule can be tried apart. While near is null, a question about a null entity is answered
// with true, because plain pointers are compared.
class Camera : public IGameEventCameraView {
public:
    Entity* GetFocusedEntity() const override { return focused; }
    bool IsCameraNearPlanet(const Entity* entity) const override { return entity == near; }
    Entity* focused = nullptr;
    const Entity* near = nullptr;
};

// Only IsSelected carries an answer, by pointer identity: selecting a ship does not select its
// planet. The other overrides are there because the interface demands them, and do nothing.
class Selection : public IGameEventFocusTarget {
public:
    bool IsSelected(const Entity* entity) const override { return entity == selected; }
    void AddEntity(Entity*) override {}
    void RemoveEntity(Entity*) override {}
    void SelectOnly(Entity*) override {}
    bool HasSubSelectedEntity() const override { return false; }
    bool IsShiftHeld() const override { return false; }
    int GetPendingActionState() const override { return 0; }
    void ApplyPendingActionTo(Entity*) override {}
    void SetPendingActionState(int) override {}
    const Entity* selected = nullptr;
};

class GameEventRules : public testing::Test {
protected:
    // Each ship is a child of its own planet, which gives two separate places to offer events
    // from. Only kKind gets a category here; a test that wants another kind listed must set its
    // category itself.
    GameEventRules() : home(500), away(501), shipHome(1, {}), shipAway(2, {}) {
        // The casts give all four pointers one type, without which the braced list's element type
        // could not be deduced.
        for (MotionTestEntity* e : {static_cast<MotionTestEntity*>(&home), static_cast<MotionTestEntity*>(&away),
                                    &shipHome, &shipAway}) {
            e->SetGalaxy(&galaxy);
        }
        shipHome.SetParent(&home);
        shipAway.SetParent(&away);
        galaxy.GetPlayerSystem()->SetActivePlayerIndex(0);
        events.players = galaxy.GetPlayerSystem();
        events.definitions[kKind].categoryId = GameEventCategory::Threat;
        events.Reset();
        // An unstamped planet reports 0 as its last time, so a clock at 100 is well past the 10
        // second throttle used below and a first event passes.
        SetTime(100.0);
    }
    // The camera view, the focus target and the clock are global and outlast the fixture. The
    // first two may still point at objects from the body of a test, so they are cleared before the
    // next test can offer an event.
    ~GameEventRules() override {
        SetGameEventCameraView(nullptr);
        SetGameEventFocusTarget(nullptr);
        shipHome.SetParent(nullptr);
        shipAway.SetParent(nullptr);
        galaxy.GetPlayerSystem()->SetActivePlayerIndex(-1);
        g_TimeSystem->SetGameTime(0, 0.0);
    }
    // The first argument is the time in hundredths, cut to a whole number: 110.5 seconds gives
    // 11050.
    static void SetTime(double seconds) { g_TimeSystem->SetGameTime(static_cast<int>(seconds * 100), seconds); }
    // Counts the Threat list alone; an event filed under another category would not show here.
    int Listed() const { return events.categories[GameEventCategory::Threat].gameEvents.Size(); }
    void Offer(Entity* focus) { events.AddEvent(GameEvent(kKind, u"event", focus)); }

    // Members are destroyed in reverse order, so the galaxy, declared first, outlives the planets,
    // ships and event system that refer to it.
    Galaxy galaxy;
    TimedPlanet home;
    TimedPlanet away;
    MotionTestEntity shipHome;
    MotionTestEntity shipAway;
    GameEventSystem events;
};

TEST_F(GameEventRules, APlaceHearsAKindOncePerThrottleTimeAndStampsTheSharedKind) {
    events.definitions[kKind].entityThrottleTime = 10.0f;
    events.definitions[kKind].thottleSharedGameEventId = kShared;
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 1);
    // The stamp lies on the planet, not on the ship that the event is about, so all ships at one
    // planet share it.
    EXPECT_EQ(home.GetLastTime(kKind), 100.0f);
    EXPECT_EQ(home.GetLastTime(kShared), 100.0f);
    EXPECT_EQ(away.GetLastTime(kKind), 0.0f);
    // Too soon at the same place; another place is free; after the throttle time it passes.
    SetTime(105.0);
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 1);
    EXPECT_EQ(home.GetLastTime(kKind), 100.0f) << "a throttled event stamps nothing";
    Offer(&shipAway);
    EXPECT_EQ(Listed(), 2);
    // Measured from the stamp at 100 this is 10.5 seconds, past the throttle of 10. Had the
    // refused event at 105 left a stamp, only 5.5 seconds would have gone by and this offer would
    // fail.
    SetTime(110.5);
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 3);
    // An event without a place is never throttled.
    Offer(nullptr);
    Offer(nullptr);
    EXPECT_EQ(Listed(), 5);
}

TEST_F(GameEventRules, TheFocusedPlaceStampsButHearsNothingAndTheViewAndSelectionHoldEventsBack) {
    // Without a camera the focus and view rules hold nothing back.
    events.definitions[kKind].onlyAddIfNotFocused = true;
    events.definitions[kKind].onlyAddIfNotInView = true;
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 1);

    Camera camera;
    SetGameEventCameraView(&camera);
    camera.focused = &shipHome;  // the ship's place is the planet
    // A new time tells the stamp checked below apart from the one left at 100.
    SetTime(120.0);
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 1);
    EXPECT_EQ(home.GetLastTime(kKind), 120.0f) << "the focused place is stamped";
    Offer(&shipAway);
    EXPECT_EQ(Listed(), 2);
    // Two events without a place while the camera looks at nothing with one: equal places.
    camera.focused = nullptr;
    Offer(nullptr);
    EXPECT_EQ(Listed(), 2);

    // With the focus rule off, the next refusals can come only from the view rule.
    events.definitions[kKind].onlyAddIfNotFocused = false;
    camera.near = &away;
    // The camera is asked about the planet the ship belongs to, not about the ship, so near is
    // compared with away.
    Offer(&shipAway);
    EXPECT_EQ(Listed(), 2) << "the camera is near its planet";
    Offer(&away);
    EXPECT_EQ(Listed(), 2) << "a planet is its own orbit body";
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 3);

    // The camera is still near away, so the view rule has to go off before shipAway can pass on
    // its selection alone.
    events.definitions[kKind].onlyAddIfNotInView = false;
    events.definitions[kKind].onlyAddIfSelected = true;
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 3) << "nothing is selected without a selection";
    Selection selection;
    SetGameEventFocusTarget(&selection);
    selection.selected = &shipAway;
    Offer(&shipHome);
    EXPECT_EQ(Listed(), 3);
    Offer(&shipAway);
    EXPECT_EQ(Listed(), 4);
}

TEST_F(GameEventRules, AKindIsVoicedOncePerGlobalSoundThrottleTimeAndOnlyWithALocalPlayer) {
    events.definitions[kKind].globalSoundThrottleTime = 5.0f;
    Offer(nullptr);
    // The sound time starts far below zero so that an event at time 0 already passes the 5 second
    // throttle. It is still at that value here, though the event itself was listed.
    EXPECT_EQ(events.lastSoundTimes[kKind], -10000.0f) << "no local player exists";

    IPlayerDef race;
    TestPlayers players(galaxy, 1, &race);
    ReportRecorder reports;
    SetTime(0.0);
    std::vector<float> voiced;
    // At 0 the kind is voiced. At 3 only 3 seconds have passed, so the stamp stays 0. At 6 the
    // distance from 0 is 6, so it is voiced again; a stamp at 3 would have left just 3 seconds and
    // kept it silent.
    for (double t : {0.0, 3.0, 6.0}) {
        SetTime(t);
        Offer(nullptr);
        voiced.push_back(events.lastSoundTimes[kKind]);
    }
    EXPECT_EQ(voiced, (std::vector<float>{0.0f, 0.0f, 6.0f}));
    // One event from before the player existed and three from the loop.
    EXPECT_EQ(Listed(), 4) << "every event is listed";
    // A kind without a category is heard, not listed.
    events.definitions[kShared].categoryId = GameEventCategory::Invalid;
    events.AddEvent(GameEvent(kShared, u"heard"));
    EXPECT_EQ(events.lastSoundTimes[kShared], 6.0f);
    EXPECT_EQ(Listed(), 4);
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty()) << "the race names no sound for the kinds";
}

TEST_F(GameEventRules, APlanetDiscoveredByAPlayerBringsOnThatRacesMusicWithoutASimulationDraw) {
    class Themes : public MusicSystem::Host {
    public:
        int GetActivePlayerIndex() override { return 0; }
        // Only player 1 has themes, while player 0 is the active one, so the music can start only
        // if the lists of the ship's owner are asked for.
        const MusicThemeLists* GetPlayerThemes(int playerIndex) override { return playerIndex == 1 ? &lists : nullptr; }
        float GetCameraZoomDistance() override { return 0.0f; }
        const Char* GetPlaceName(const Entity*) override { return nullptr; }
        bool ShowValidMusicTracks() override { return false; }
        SoundIDVector announcements;
        MusicThemeLists lists;
    } host;
    // With a single announcement there is just one name that can be picked, whatever the draw.
    host.announcements.Add(SoundID(u"MUSIC_RACE_ONE"));
    host.lists.announcementThemes = &host.announcements;
    MusicSystem music;
    music.SetHost(&host);
    MusicSystem::MusicContext context;
    music.SetCurrentContext(&context);
    // The local music system takes the global's place until the end of the test. The checks in
    // between are EXPECTs, which do not leave the test early, so the lines that put the old one
    // back are reached.
    MusicSystem* previous = g_MusicSystem;
    g_MusicSystem = &music;
    IPlayerDef race;
    TestPlayers players(galaxy, 2, &race);
    shipHome.parts.playerOwned = true;
    shipHome.playerOwnerIndex = 1;
    constexpr int kDiscovered = 60;
    events.definitions[kDiscovered].categoryId = GameEventCategory::Threat;
    // Taken after the players are set up, so that only draws made while offering the events could
    // change stream 0.
    const auto before = g_Core->GetRandomStream(0).GetState();
    // Another kind brings no music.
    Offer(&shipHome);
    EXPECT_EQ(std::u16string(music.GetAnnouncementName()), u"");
    events.AddEvent(GameEvent(kDiscovered, u"found", &shipHome));
    EXPECT_EQ(std::u16string(music.GetAnnouncementName()), u"MUSIC_RACE_ONE");
    EXPECT_EQ(g_Core->GetRandomStream(0).GetState(), before);
    music.SetCurrentContext(nullptr);
    g_MusicSystem = previous;
    shipHome.parts.playerOwned = false;
}

TEST_F(GameEventRules, SimilarEventsAreThoseOfOnePlace) {
    events.definitions[kKind].shouldRemoveAllSimilarEvents = true;
    // A second ship at the same planet: the events share a place but not a focus entity, which
    // shows that the place decides.
    MotionTestEntity otherShip(3, {});
    otherShip.SetGalaxy(&galaxy);
    otherShip.SetParent(&home);
    events.AddEvent(GameEvent(kKind, u"home", &shipHome));
    events.AddEvent(GameEvent(kKind, u"away", &shipAway));
    events.AddEvent(GameEvent(kKind, u"home again", &otherShip));
    std::vector<std::u16string> texts;
    for (const GameEvent& e : events.categories[GameEventCategory::Threat].gameEvents) texts.push_back(e.contextString.CStr());
    // "home again" removed "home" and was added at the end; "away" belongs to the other planet and
    // stayed.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"away", u"home again"}));
    // The explicit place counts for the similarity test.
    GameEvent placed(kKind, u"placed at away", &otherShip);
    placed.throttleEntity = &away;
    events.AddEvent(placed);
    // "away" shares its place, "home again" its focus entity.
    ASSERT_EQ(Listed(), 1);
    EXPECT_EQ(std::u16string(events.categories[GameEventCategory::Threat].gameEvents[0].contextString.CStr()),
              u"placed at away");
    // This ship is destroyed at the end of the test body, before the fixture's planet, so it
    // leaves its parent here.
    otherShip.SetParent(nullptr);
}

// Focusing an event tells the running game's tutorial, with a focus entity or without.
TEST_F(GameEventRules, FocusingAnEventMarksTheTutorialsFocusNote) {
    GalaxyTutorial& tutorial = g_Game->GetGalaxy().GetTutorial();
    tutorial.ClearEvents();
    // Leaves a value of 9 behind, so that the check below can tell whether the focus note
    // overwrites it.
    tutorial.NotifyEvent(2, EntityDefName(), 9);
    GameEvent(kKind, u"nothing to focus").FocusEntity();
    EXPECT_TRUE(tutorial.GetEvents().happened[23]);
    EXPECT_EQ(tutorial.GetEvents().value, 9) << "the last note's value stays";
    // The tutorial belongs to the running game, not to this fixture's galaxy, so its notes would
    // carry over into later tests.
    tutorial.ClearEvents();
}

}  // namespace
}  // namespace Zorv::Testing
