// The voice of a game event: the race of the player the event's focus action names (else the
// local player's) speaks its sound for the kind, without a position; a kind the race has no
// sound for is silent, and a kind speaks at most once per its global sound throttle time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_event_id.h"
#include "game/entity/entity.h"
#include "game/player/game_event_system.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "support/headless_game.h"
#include "support/recording_sounds.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Kinds by number. SetUp compares them with their names first, so a renumbering stops the tests
// there instead of making them listen for the wrong sound.
constexpr int kBuyNoCredits = 24;
constexpr int kPing = 56;
constexpr int kDiscovered = 60;  // NewPlanetDiscovered

using Names = std::vector<std::u16string>;

// Sets up two players of different races, index 0 with RaceTech and index 1 with RaceVasari, and a
// system whose three kinds are listed under Threat. A test chooses the speaking race through the
// active player or through the event's focus action.
class GameEventVoice : public HeadlessGameTest {
protected:
    void SetUp() override {
        ASSERT_EQ(std::u16string(GameEventId::ToString(kBuyNoCredits)), u"BuyNoCredits");
        ASSERT_EQ(std::u16string(GameEventId::ToString(kPing)), u"Ping");
        ASSERT_EQ(std::u16string(GameEventId::ToString(kDiscovered)), u"NewPlanetDiscovered");
        // The sample race speaks "GameEvent_Tech_BuyNoCredits" and
        // "GameEvent_Tech_NewPlanetDiscovered" and has no sound for a ping; the second race
        // speaks its own credits line and nothing for a discovered planet.
        game.AddTestPlayerDefinition("RaceTech");
        // Each pair holds a line of the sample definition and its replacement. An empty sound name
        // is how a race stays silent for a kind.
        game.AddTestPlayerDefinition(
            "RaceVasari",
            {{"GameEventSound:BuyNoCredits \"GameEvent_Tech_BuyNoCredits\"",
              "GameEventSound:BuyNoCredits \"GameEvent_Vasari_BuyNoCredits\""},
             {"GameEventSound:NewPlanetDiscovered \"GameEvent_Tech_NewPlanetDiscovered\"",
              "GameEventSound:NewPlanetDiscovered \"\""}});
        // The registry is loaded after both definitions were added and before Create asks for them
        // by name.
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        const char* races[] = {"RaceTech", "RaceVasari"};
        for (int i = 0; i < 2; ++i) {
            Entity* player = game.Create(races[i]);
            players.allPlayers.push_back(player);
            players.normalPlayers[i] = player;
            // The player's own index must match the slot it was entered in, since an event names a
            // player by that number.
            player->GetIPlayerPtr()->SetIndex(i);
            player->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
        }
        players.SetActivePlayerIndex(0);
        events.players = &players;
        for (int kind : {kBuyNoCredits, kPing, kDiscovered}) events.definitions[kind].categoryId = GameEventCategory::Threat;
        events.Reset();
        game.SetGameTick(1000);
    }
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        players.SetActivePlayerIndex(-1);
        // The player system holds plain pointers to the players created in SetUp; both lists are
        // emptied so that none is left behind after the test.
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
        game.SetGameTick(0);
    }

    // An event of the kind whose focus action names the player (-1: none).
    static GameEvent Event(int kind, int voicePlayer) {
        GameEvent event(kind, u"event");
        // Sets the player alone and leaves the action's type as it was: the voice depends on the
        // named player, not on whether the event opens a window.
        event.focusAction.playerIndex = voicePlayer;
        return event;
    }

    GameEventSystem events;
};

TEST_F(GameEventVoice, TheNamedPlayersRaceElseTheLocalPlayersSpeaksTheKindsSoundWithoutAPosition) {
    RecordingSounds sounds(game, {u"GameEvent_Tech_BuyNoCredits", u"GameEvent_Vasari_BuyNoCredits",
                                  u"GameEvent_Tech_NewPlanetDiscovered"});
    struct Case {
        const char* what;
        int localPlayer;
        int kind;
        int focusActionPlayer;
        Names heard;
    };
    // The race comes from the named player, and from the local one only for -1. Player 5 is named
    // but does not exist, and the result is silence, not a fallback to the local player. The
    // kDiscovered rows use one kind with both races, so the silence belongs to the race and not to
    // the kind.
    const std::vector<Case> cases = {
        {"the local player's race, no player named", 0, kBuyNoCredits, -1, {u"GameEvent_Tech_BuyNoCredits"}},
        {"the named player's race", 0, kBuyNoCredits, 1, {u"GameEvent_Vasari_BuyNoCredits"}},
        {"the named player may be the local one", 1, kBuyNoCredits, 0, {u"GameEvent_Tech_BuyNoCredits"}},
        {"another local player's race", 1, kBuyNoCredits, -1, {u"GameEvent_Vasari_BuyNoCredits"}},
        {"a kind the race has no sound for", 0, kPing, -1, {}},
        {"a kind only the other race has no sound for", 0, kDiscovered, 1, {}},
        {"the same kind by the local race", 0, kDiscovered, -1, {u"GameEvent_Tech_NewPlanetDiscovered"}},
        {"a named player who does not exist", 0, kBuyNoCredits, 5, {}},
    };
    int tick = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second later each time: the kinds' global sound throttle (0 s) has passed.
        tick += 100;
        game.SetGameTick(tick);
        game.GetPlayerSystem().SetActivePlayerIndex(c.localPlayer);
        // Forgets the previous row's sounds, so the comparison below sees this event's voice and
        // nothing else.
        sounds.Clear();
        ReportRecorder reports;
        events.AddEvent(Event(c.kind, c.focusActionPlayer));
        EXPECT_EQ(sounds.Names(), c.heard);
        for (const RecordingSounds::Played& played : sounds.All()) EXPECT_FALSE(played.is3D) << "a voice has no position";
        EXPECT_TRUE(reports.Asserts().empty());
    }
}

TEST_F(GameEventVoice, AKindSpeaksOncePerItsGlobalSoundThrottleTimeButEveryEventIsListed) {
    RecordingSounds sounds(game, {u"GameEvent_Tech_BuyNoCredits"});
    // Five seconds are 500 ticks, and the events come at ticks 0, 300 and 600. The second falls
    // inside the throttle time. The third is heard because the time runs from the last spoken
    // event, 600 - 0; counted from the silent one it would be 300 and still too short.
    events.definitions[kBuyNoCredits].globalSoundThrottleTime = 5.0f;
    std::vector<int> spokenAt;
    for (int seconds : {0, 3, 6}) {
        game.SetGameTick(seconds * 100);
        sounds.Clear();
        events.AddEvent(Event(kBuyNoCredits, -1));
        if (!sounds.Names().empty()) spokenAt.push_back(seconds);
    }
    EXPECT_EQ(spokenAt, (std::vector<int>{0, 6}));
    // The throttle holds back the sound alone: all three events are in the list.
    EXPECT_EQ(events.categories[GameEventCategory::Threat].gameEvents.Size(), 3);
}

TEST_F(GameEventVoice, AKindWithoutACategoryIsHeardAndNoLocalPlayerHearsNothing) {
    RecordingSounds sounds(game, {u"GameEvent_Tech_BuyNoCredits"});
    // The voice does not depend on the category, so the event is heard and yet appears in no list.
    events.definitions[kBuyNoCredits].categoryId = GameEventCategory::Invalid;
    events.AddEvent(Event(kBuyNoCredits, -1));
    EXPECT_EQ(sounds.Names(), Names{u"GameEvent_Tech_BuyNoCredits"});
    for (const auto& category : events.categories) EXPECT_TRUE(category.gameEvents.IsEmpty());

    sounds.Clear();
    // Ten seconds after the first event, so the silence below cannot come from a sound throttle.
    game.SetGameTick(2000);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    // Names player 0, who exists and whose race has the sound. The missing local player alone
    // keeps it silent.
    events.AddEvent(Event(kBuyNoCredits, 0));
    EXPECT_TRUE(sounds.Names().empty());
}

}  // namespace
}  // namespace Zorv::Testing
