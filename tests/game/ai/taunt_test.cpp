// Taunts from computer players to the local player: who may send, the receiver's per-type
// intervals, the sender's minute between throttled taunts, and the text shown in the chat.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using T = TauntType;

// The local (human) player 0 receives; players 1 and 2 are computer players that have
// discovered it.
class TauntTest : public HeadlessGameTest {
public:
    TauntTest() : players(game.GetGalaxy(), 3, &race) {
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            system.normalPlayers[i] = &players[i];
            players[i].GetSensorInfo().SetPlayerCount(3);
        }
        system.SetActivePlayerIndex(0);
        for (int i = 1; i < 3; ++i) {
            players[i].SetPlayerAIControlActive(true);
            players[i].GetSensorInfo().SetDiscovered(0);
        }
    }
    ~TauntTest() override {
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        system.SetActivePlayerIndex(-1);
        for (Entity*& p : system.normalPlayers) p = nullptr;
    }
    void At(float seconds) { game.SetGameTick(static_cast<int>(seconds * 100.0f + 0.5f)); }
    PlayerDiplomacyAI& Receiver() { return players[0].GetDiplomacyAI(); }
    // Whether the receiver takes the type from the sender at the time.
    bool Receives(int sender, int type, float seconds) {
        At(seconds);
        return Receiver().CanReceiveTaunt(&players[sender].GetDiplomacyAI().lastTauntTime, type);
    }

    IPlayerDef race;
    TestPlayers players;
    ReportRecorder reports;
};

TEST_F(TauntTest, TheIntervalsOfTheTypes) {
    struct Case {
        int type;
        float interval;
        bool throttled;
    };
    const Case cases[] = {{T::AllianceAcceptCeaseFire, 0.0f, false}, {T::AlliancePlayerBrokenPact, 0.0f, false},
                          {T::AlliancePactNearBreaking, 60.0f, true}, {T::BountyIncreasedOther, 60.0f, true},
                          {T::AllyResourcesReceived, 20.0f, true},    {T::HostileFleetArrived, 60.0f, true},
                          {T::HostileFleetEnrouteForAttack, 60.0f, true}, {T::RandomThreat, 300.0f, true},
                          {T::AllyTradeportRequest, 180.0f, true},    {T::AllyRequestAccept, 0.0f, false},
                          {T::RejectQuestHate, 0.0f, false},          {T::PirateRaidStart, 60.0f, true}};
    for (const Case& c : cases) {
        bool throttled = !c.throttled;
        EXPECT_EQ(PlayerDiplomacyAI::GetTauntInterval(c.type, throttled), c.interval) << c.type;
        EXPECT_EQ(throttled, c.throttled) << c.type;
    }
}

TEST_F(TauntTest, TheReceiversIntervalAndTheSendersMinute) {
    // Two gifts from one sender 15 s apart reach the player once; another sender's 25 s after
    // the first does, as that sender sent nothing throttled in the last minute.
    EXPECT_TRUE(Receives(1, T::AllyResourcesReceived, 1000.0f));
    EXPECT_FALSE(Receives(1, T::AllyResourcesReceived, 1015.0f));
    EXPECT_TRUE(Receives(2, T::AllyResourcesReceived, 1025.0f));
    // A threat from 1 blocks its friendly word for a minute, not 2's.
    EXPECT_TRUE(Receives(1, T::RandomThreat, 1100.0f));
    EXPECT_FALSE(Receives(1, T::RandomFriendly, 1130.0f));
    EXPECT_TRUE(Receives(2, T::RandomFriendly, 1130.0f));
    // Alliance answers are never held back by the sender's minute, only at the same moment.
    EXPECT_TRUE(Receives(1, T::AllianceAcceptTrade, 1131.0f));
    EXPECT_FALSE(Receives(1, T::AllianceAcceptTrade, 1131.0f));
    EXPECT_TRUE(Receives(1, T::AllianceAcceptTrade, 1131.01f));
    EXPECT_EQ(players[1].GetDiplomacyAI().lastTauntTime, 1100.0f) << "only throttled taunts stamp the sender";
    // A type outside the table has no time to read or write.
    At(1500.0f);
    EXPECT_FALSE(Receiver().CanReceiveTaunt(&players[1].GetDiplomacyAI().lastTauntTime, T::Count));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    reports.Clear();
}

TEST_F(TauntTest, WhoMayTaunt) {
    At(1000.0f);
    const float received = 1000.0f;
    PlayerDiplomacyAI& sender = players[1].GetDiplomacyAI();
    // A human sender never taunts; the pirates (NPC type 0) do, AI-controlled or not.
    players[1].SetPlayerAIControlActive(false);
    EXPECT_FALSE(sender.TrySendTaunt(T::HostileFleetArrived, u"Vega"));
    EXPECT_NE(Receiver().tauntTime[T::HostileFleetArrived], received) << "refused before the throttle";
    players[1].SetNPCType(NPCType::PirateRaider);
    sender.TrySendTaunt(T::HostileFleetArrived, u"Vega");
    EXPECT_EQ(Receiver().tauntTime[T::HostileFleetArrived], received) << "through to the receiver's throttle";
    players[1].SetNPCType(NPCType::Normal);
    players[1].SetPlayerAIControlActive(true);
    // Not discovered, lost, or a receiver the computer plays: nothing.
    struct Gate {
        const char* what;
        void (*set)(TauntTest&, bool);
    };
    const Gate gates[] = {
        {"undiscovered", [](TauntTest& t, bool on) {
             t.players[1].GetSensorInfo().playerSensorInfo[0].isDiscovered = !on;
         }},
        {"sender lost", [](TauntTest& t, bool on) { t.players[1].SetVictoryStatus(on ? 2 : 0); }},
        {"receiver lost", [](TauntTest& t, bool on) { t.players[0].SetVictoryStatus(on ? 2 : 0); }},
        {"receiver played by the computer", [](TauntTest& t, bool on) { t.players[0].SetPlayerAIControlActive(on); }},
    };
    float now = 1100.0f;
    for (const Gate& gate : gates) {
        At(now);
        gate.set(*this, true);
        EXPECT_FALSE(sender.TrySendTaunt(T::AllianceAcceptTrade, nullptr)) << gate.what;
        EXPECT_NE(Receiver().tauntTime[T::AllianceAcceptTrade], now) << gate.what;
        gate.set(*this, false);
        now += 1.0f;
    }
    EXPECT_FALSE(PlayerDiplomacyAI::TrySendTauntFromPlayer(game.GetGalaxy().GetPlayerSystem(), -1, T::AllianceAcceptTrade,
                                                           nullptr));
}

TEST_F(TauntTest, TheTextComesFromTheRaceAndTakesTheName) {
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                       "StringInfo\n\tID \"IDS_TAUNT_A\"\n\tValue \"Your %s is ours %d\"\n"
                       "StringInfo\n\tID \"IDS_TAUNT_B\"\n\tValue \"Plain words\"\n");
    g_StringSystem->StartUp();
    RecordingChatWindow chat;
    race.tauntTable[T::HostileFleetArrived].Add(0);
    race.tauntTable[T::AllyCapitalShipLost].Add(1);
    race.tauntTable[T::AllyPlanetLost].Add(7);  // no such text
    const RandomStream simulation = g_Core->GetRandomStream(0);
    At(2000.0f);
    EXPECT_TRUE(PlayerDiplomacyAI::TrySendTauntFromPlayer(game.GetGalaxy().GetPlayerSystem(), 1, T::HostileFleetArrived,
                                                          u"Vega"));
    At(2100.0f);
    EXPECT_TRUE(players[2].GetDiplomacyAI().TrySendTaunt(T::AllyCapitalShipLost, u"Vega"));
    At(2200.0f);
    EXPECT_FALSE(players[1].GetDiplomacyAI().TrySendTaunt(T::AllyPlanetLost, nullptr));
    EXPECT_EQ(Receiver().tauntTime[T::AllyPlanetLost], 2200.0f) << "the times are stamped before the text is looked up";
    At(2300.0f);
    EXPECT_FALSE(players[1].GetDiplomacyAI().TrySendTaunt(T::RandomThreat, nullptr)) << "the race has no text";
    EXPECT_EQ(Receiver().tauntTime[T::RandomThreat], 2300.0f);
    g_StringSystem->ShutDown();
    ASSERT_EQ(chat.messages.size(), 2u);
    EXPECT_EQ(chat.messages[0].text, u"Your Vega is ours ") << "the text is no format: only the name goes in";
    EXPECT_EQ(chat.messages[0].fromPlayerIndex, 1);
    EXPECT_EQ(chat.messages[0].messageType, 5);
    EXPECT_EQ(chat.messages[1].text, u"Plain words");
    EXPECT_EQ(chat.messages[1].fromPlayerIndex, 2);
    RandomStream after = g_Core->GetRandomStream(0);
    RandomStream before = simulation;
    EXPECT_EQ(after.GetRandomFloat(), before.GetRandomFloat()) << "the simulation stream is left alone";
}

// Names come from data files and players: one holding placeholders is shown as it stands.
TEST_F(TauntTest, ANameHoldingPlaceholdersIsShownAsItStands) {
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_TAUNT_A\"\n\tValue \"Your %s is ours\"\n");
    g_StringSystem->StartUp();
    RecordingChatWindow chat;
    race.tauntTable[T::HostileFleetArrived].Add(0);
    At(2000.0f);
    EXPECT_TRUE(PlayerDiplomacyAI::TrySendTauntFromPlayer(game.GetGalaxy().GetPlayerSystem(), 1, T::HostileFleetArrived,
                                                          u"%s%n%x"));
    g_StringSystem->ShutDown();
    ASSERT_EQ(chat.messages.size(), 1u);
    EXPECT_EQ(chat.messages[0].text, u"Your %s%n%x is ours");
}

// Without a name to put in, a text holding "%s" is shown as it stands; an entry of -1 in the
// race's list shows nothing.
TEST_F(TauntTest, WithoutANameTheTextIsShownUnformattedAndAMissingEntryShowsNothing) {
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_TAUNT_A\"\n\tValue \"Your %s is ours\"\n");
    g_StringSystem->StartUp();
    RecordingChatWindow chat;
    race.tauntTable[T::HostileFleetArrived].Add(0);
    race.tauntTable[T::AllyPlanetLost].Add(-1);
    At(3000.0f);
    EXPECT_TRUE(players[1].GetDiplomacyAI().TrySendTaunt(T::HostileFleetArrived, nullptr));
    At(3100.0f);
    EXPECT_FALSE(players[2].GetDiplomacyAI().TrySendTaunt(T::AllyPlanetLost, u"Vega"));
    g_StringSystem->ShutDown();
    ASSERT_EQ(chat.messages.size(), 1u);
    EXPECT_EQ(chat.messages[0].text, u"Your %s is ours");
    EXPECT_EQ(chat.messages[0].fromPlayerIndex, 1);
}

}  // namespace
}  // namespace Zorv::Testing
