// Preparing a game's slots: filling them, colours, finding a slot for a new or joining player,
// unique names, whether a game may start, what the setup window may change, and the host's
// check of a slot change sent by a connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "game/core/game_options.h"
#include "game/player/player_setup.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using S = PlayerSetupSlotStatus;

DynamicVector<EntityDefName> Races() {
    DynamicVector<EntityDefName> races;
    races.Add(EntityDefName(u"PlayerTechLoyalist"));
    races.Add(EntityDefName(u"PlayerPsiLoyalist"));
    return races;
}

// Starts from a setup that already holds values, to tell what FillSlots overwrites from what it
// leaves: type and gameType go back to -1, while the name in slot 4 survives.
TEST(PlayerSetupOperations, FilledSlotsAreOpenWithAColourPermutationFromThePresentationStream) {
    HeadlessGame game;
    PlayerSetup setup;
    setup.type = 5;
    setup.gameType = 3;
    setup.slots[4].name = u"kept";
    // Both streams are copied before the fill, so comparing them afterwards shows which one was
    // drawn from: stream 0 must be unchanged, stream 1 must have moved on.
    const RandomStream simulation = g_Core->GetRandomStream(0);
    const RandomStream presentation = g_Core->GetRandomStream(1);
    setup.FillSlots(S::AvailableForFriend, Races());
    EXPECT_TRUE(g_Core->GetRandomStream(0) == simulation);
    EXPECT_FALSE(g_Core->GetRandomStream(1) == presentation);
    EXPECT_EQ(setup.type, -1);
    EXPECT_EQ(setup.gameType, -1);
    std::vector<int> colors;
    for (int i = 0; i < 10; ++i) {
        const PlayerSetupSlot& slot = setup.slots[i];
        colors.push_back(slot.colorIndex);
        EXPECT_EQ(slot.teamIndex, i);
        // The status passed in does not become the slot's status: the slot is plain Available, and
        // AvailableForFriend is stored as its default.
        EXPECT_EQ(slot.status, S::Available);
        EXPECT_EQ(slot.defaultAvailableStatus, S::AvailableForFriend);
        EXPECT_TRUE(slot.canBeAvailable);
        EXPECT_TRUE(slot.isRaceRandom);
        EXPECT_EQ(std::u16string(slot.raceIfNotRandom.GetName()), u"PlayerTechLoyalist");
        EXPECT_GE(slot.themeIndex, 0);
        EXPECT_LE(slot.themeIndex, 99);
        EXPECT_GE(slot.pictureIndex, 0);
        EXPECT_LE(slot.pictureIndex, 99);
    }
    // The colours come in random order, so they are sorted first: equal to 0 to 9 then means that
    // each colour was given out exactly once.
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(colors, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(setup.slots[4].name == u"kept");
    ReportRecorder reports;
    // Human is no open status, so it cannot be the default for open slots, and the fill asserts
    // once.
    setup.FillSlots(S::Human, Races());
    EXPECT_EQ(reports.CountAsserts(u"PlayerSetupSlotStatus::IsAvailable(defaultAvailableSlotStatus)"), 1);
}

TEST(PlayerSetupOperations, ColoursSwapExceptWithAHuman) {
    PlayerSetup setup;
    for (int i = 0; i < 10; ++i) setup.slots[i].colorIndex = i;
    setup.slots[3].status = S::AI;
    // A computer player holds slot 3, so its colour can be taken: slot 0 gets 3 and slot 3 gets
    // the 0 given up. Swapping keeps the colours distinct. The later request for 5 meets a human
    // and changes neither slot.
    setup.SetSlotColorIndex(0, 3);
    EXPECT_EQ(setup.slots[0].colorIndex, 3);
    EXPECT_EQ(setup.slots[3].colorIndex, 0);
    setup.slots[5].status = S::Human;
    setup.SetSlotColorIndex(0, 5);
    EXPECT_EQ(setup.slots[0].colorIndex, 3);
    EXPECT_EQ(setup.slots[5].colorIndex, 5);
}

TEST(PlayerSetupOperations, ANewPlayerJoinsTheTeamWithMostOpenSlots) {
    PlayerSetup setup;
    const int teams[] = {0, 0, 1, 1};
    // A new setup's slots are Available, so the six unused ones must be closed or they would count
    // as open slots of their teams.
    for (int i = 0; i < 10; ++i) setup.slots[i].status = S::Closed;
    for (int i = 0; i < 4; ++i) {
        setup.slots[i].status = S::Available;
        setup.slots[i].teamIndex = teams[i];
    }
    // Teams 0 and 1 have two open slots each, and the tie goes to the lower team's first slot.
    // Once slot 0 is taken, team 1 leads by two to one and slot 2 is next.
    EXPECT_EQ(setup.FindSlotForNewPlayer(true), 0);
    setup.slots[0].status = S::Human;
    EXPECT_EQ(setup.FindSlotForNewPlayer(true), 2);
    setup.slots[2].status = S::AvailableForFriend;
    // Without friend slots the teams tie at one open slot each: the lower team wins.
    EXPECT_EQ(setup.FindSlotForNewPlayer(false), 1);
    EXPECT_EQ(setup.FindSlotForNewPlayer(true), 2);
    setup.slots[3].name = u"Vex";
    // An open slot already bearing the joiner's name goes before the team rule, which would give
    // slot 2. The lower-case name and the null name get the slot a new player would get under the
    // same flag.
    EXPECT_EQ(setup.FindSlotForJoiningPlayer(u"Vex", true), 3);
    EXPECT_EQ(setup.FindSlotForJoiningPlayer(u"vex", false), 1);
    EXPECT_EQ(setup.FindSlotForJoiningPlayer(nullptr, true), 2);
    for (int i = 0; i < 4; ++i) setup.slots[i].status = S::AI;
    EXPECT_EQ(setup.FindSlotForNewPlayer(true), -1);
}

// Names are compared without regard to case, but the result keeps the case asked for. "KESTREL"
// collides with "Kestrel" and becomes "KESTREL0"; "kestrel" collides with the first, "kestrel0"
// with the second, and "kestrel1" is free.
TEST(PlayerSetupOperations, ThreeJoinersAskingOneNameGetItThenNumberedCopies) {
    PlayerSetup setup;
    const char16_t* asked[] = {u"Kestrel", u"KESTREL", u"kestrel"};
    const char16_t* expected[] = {u"Kestrel", u"KESTREL0", u"kestrel1"};
    for (int i = 0; i < 3; ++i) {
        FixedString<256> name;
        setup.MakeUniquePlayerName(name, asked[i]);
        EXPECT_EQ(std::u16string(name.CStr()), std::u16string(expected[i]));
        setup.slots[i].status = S::Human;
        setup.slots[i].name = name.CStr();
    }
    // A long name is cut to leave room for the number within 20 characters.
    setup.slots[3].status = S::Human;
    setup.slots[3].name = u"ABCDEFGHIJKLMNOPQRSTUVWXY";
    FixedString<256> name;
    // The 25 letters match slot 3's name apart from case. They are cut to 19, a to s, and the
    // digit 0 makes 20.
    setup.MakeUniquePlayerName(name, u"abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(std::u16string(name.CStr()), u"abcdefghijklmnopqrs0");
}

TEST(PlayerSetupOperations, WhetherAGameMayStartDependsOnTheSetupType) {
    struct Case {
        int type, gameType, humans, ais;
        bool ready, expected;
    };
    // Type 0 starts even when empty. Type 1 needs a human, ready or not. Type 5 needs two players,
    // one of which may be AI, and ready humans. Type 13 with game type 3 needs six humans, so five
    // are refused. Type 6 is not a host type, and four ready humans do not help.
    const Case cases[] = {
        {0, -1, 0, 0, false, true},  {1, -1, 0, 0, false, false}, {1, -1, 1, 0, false, true},
        {5, -1, 1, 0, true, false},  {5, -1, 2, 0, false, false}, {5, -1, 1, 1, true, true},
        {13, 3, 5, 0, true, false},  {13, 3, 6, 0, true, true},   {6, -1, 4, 0, true, false},
    };
    for (const Case& c : cases) {
        PlayerSetup setup;
        setup.type = c.type;
        setup.gameType = c.gameType;
        for (int i = 0; i < c.humans; ++i) {
            setup.slots[i].status = S::Human;
            setup.slots[i].isReadyToStart = c.ready;
        }
        for (int i = 0; i < c.ais; ++i) setup.slots[c.humans + i].status = S::AI;
        EXPECT_EQ(setup.CanStartGame(), c.expected) << c.type << " " << c.humans << " " << c.ais;
    }
    ReportRecorder reports;
    // This 13 is a game type, not the setup type 13 of the table. It is not a known one, so the
    // call asserts and falls back to one human.
    EXPECT_EQ(PlayerSetup::GetHumansNeededForLobbyGameType(13), 1);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(PlayerSetupOperations, TheCountsAndPermissionsOfSlots) {
    PlayerSetup setup;
    setup.type = 1;
    setup.slots[0].status = S::Human;
    setup.slots[1].status = S::AI;
    setup.slots[2].status = S::Closed;
    setup.slots[3].canBeAvailable = false;
    GameOptions options;
    options.arePiratesActive = false;
    options.researchSpeed = ResearchSpeed::Fast;
    const PlayerSetupSlotCounts counts = setup.GetSlotStatusCounts(true, false, options);
    EXPECT_TRUE(counts.isSetup);
    EXPECT_FALSE(counts.isStarted);
    EXPECT_TRUE(counts.gameOptions == options) << "the counts carry a copy of the game's options";
    EXPECT_EQ(counts.humanCount, 1);
    EXPECT_EQ(counts.aiCount, 1);
    // Ten slots less one human, one AI and one closed. Slot 3 is among the seven although it is
    // not visible: the counts go by status, not by canBeAvailable.
    EXPECT_EQ(counts.availableCount, 7);
    EXPECT_FALSE(setup.GetSlotPermissions(3).isVisible);
    const PlayerSetupSlotPermissions own = setup.GetSlotPermissions(0);
    EXPECT_TRUE(own.isInUse);
    EXPECT_FALSE(own.canChangeStatus);
    EXPECT_TRUE(own.canChangeTheme);
    EXPECT_EQ(own.selectableColorIndices.Size(), 9);
    const PlayerSetupSlotPermissions ai = setup.GetSlotPermissions(1);
    EXPECT_TRUE(ai.canChangeStatus);
    ASSERT_EQ(ai.selectableStatuses.Size(), 2);
    EXPECT_EQ(ai.selectableStatuses[0], S::Closed);
    EXPECT_TRUE(ai.isAIDifficultyShown);
    EXPECT_TRUE(ai.canChangeAIDifficulty);
}

TEST(PlayerSetupOperations, AHumansPlayerInfoShowsOnlyWhileTheLobbyServiceClientIsConnected) {
    PlayerSetup setup;
    setup.type = PlayerSetupType::MultiPlayerQELHostSkirmish;
    setup.slots[0].status = S::Human;
    setup.slots[1].status = S::AI;
    setup.slots[2].status = S::Available;
    setup.slots[3].status = S::Human;
    setup.slots[3].canBeAvailable = false;
    struct Case {
        int lobbyState;  // -1: no lobby client at all
        int slot;
        bool shown;
    };
    const Case cases[] = {
        {-1, 0, false},
        {QELClient::Disconnected, 0, false},
        {QELClient::Connecting, 0, false},
        {QELClient::Connected, 0, true},
        {QELClient::Connected, 1, false},
        {QELClient::Connected, 2, false},
        {QELClient::Connected, 3, false},  // a hidden slot shows nothing
    };
    for (const Case& c : cases) {
        NetworkSystem network;
        // Every case gets its own network, so a lobby client from one case cannot carry over to
        // the next.
        FakeNetwork fake(network);
        fake.HostServer(7);
        if (c.lobbyState != -1) fake.ConnectLobby(c.lobbyState);
        EXPECT_EQ(setup.GetSlotPermissions(c.slot, &network).isPlayerInfoShown, c.shown)
            << "lobby " << c.lobbyState << ", slot " << c.slot;
    }
    EXPECT_FALSE(setup.GetSlotPermissions(0, nullptr).isPlayerInfoShown) << "no network at all";
}

TEST(PlayerSetupOperations, TheHostAcceptsOnlyAConnectionsOwnOrAnOpenSlotWithinItsPermissions) {
    PlayerSetup setup;
    setup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    setup.slots[0].status = S::Human;
    setup.slots[0].networkPlayerID = 1;
    setup.slots[1].status = S::Human;
    setup.slots[1].networkPlayerID = 7;
    setup.slots[1].name = u"Guest";
    setup.slots[2].status = S::AI;
    ReportRecorder reports;

    // The request is a copy of the stored slot with two fields altered, so these alone decide the
    // answer. Player 7 owns slot 1 and may change its team and theme.
    PlayerSetupSlot mine = setup.slots[1];
    mine.teamIndex = 4;
    mine.themeIndex = 12;
    EXPECT_TRUE(setup.IsSlotChangeAllowed(7, 1, mine));
    // Another's slot, the computer player's slot, or a value out of range: refused.
    EXPECT_FALSE(setup.IsSlotChangeAllowed(7, 0, setup.slots[0]));
    PlayerSetupSlot takeover = setup.slots[2];
    takeover.status = S::Human;
    takeover.networkPlayerID = 7;
    EXPECT_FALSE(setup.IsSlotChangeAllowed(7, 2, takeover));
    struct Bad {
        int status, color, team, difficulty, style;
    };
    // Each row has one value outside its range: status 5 (Closed is 4), colour 10 (the last is 9),
    // team -1, difficulty 6 (Impossible is 5), style 5 (Economic is 4). A scenario may use team -1
    // to keep a slot's team, but a slot change may not.
    const Bad bad[] = {{5, 0, 0, 1, 0}, {2, 10, 0, 1, 0}, {2, 0, -1, 1, 0}, {2, 0, 0, 6, 0}, {2, 0, 0, 1, 5}};
    for (const Bad& b : bad) {
        PlayerSetupSlot change = setup.slots[1];
        change.status = b.status;
        change.colorIndex = b.color;
        change.teamIndex = b.team;
        change.aiDifficulty = b.difficulty;
        change.aiStyle = b.style;
        EXPECT_FALSE(setup.IsSlotChangeAllowed(7, 1, change)) << b.status << b.color << b.team;
    }
    EXPECT_FALSE(setup.IsSlotChangeAllowed(7, 10, mine));
    // Its own slot may not change hands, status or name.
    PlayerSetupSlot handover = setup.slots[1];
    handover.networkPlayerID = 9;
    EXPECT_FALSE(setup.IsSlotChangeAllowed(7, 1, handover));
    PlayerSetupSlot renamed = setup.slots[1];
    renamed.name = u"Host";
    EXPECT_FALSE(setup.IsSlotChangeAllowed(7, 1, renamed));
    // Once ready, the team is fixed.
    setup.slots[1].isReadyToStart = true;
    // The copy is marked ready as well, so that readiness is no difference. It still asks for team
    // 4 and theme 12, the change that was accepted before slot 1 was ready.
    mine.isReadyToStart = true;
    EXPECT_FALSE(setup.IsSlotChangeAllowed(7, 1, mine));
    // An open slot may be taken.
    PlayerSetupSlot join = setup.slots[3];
    join.status = S::Human;
    join.networkPlayerID = 8;
    EXPECT_TRUE(setup.IsSlotChangeAllowed(8, 3, join));
    // One error for each refusal: slot 0, the takeover, the five bad rows, index 10, the handover,
    // the new name and the change once ready make 11. The two accepted changes report nothing.
    EXPECT_EQ(static_cast<int>(reports.Errors().size()), 11);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(PlayerSetupOperations, ASlotChangeKeepsItsColourRuleAndALoadedGamesChoiceMakesTheRestAI) {
    PlayerSetup setup;
    setup.type = PlayerSetupType::SinglePlayerLoadSavedGame;
    for (int i = 0; i < 10; ++i) {
        setup.slots[i].colorIndex = i;
        setup.slots[i].status = S::Available;
    }
    setup.slots[9].status = S::Closed;
    PlayerSetupSlot human = setup.slots[3];
    human.status = S::Human;
    human.name = u"Me";
    // Colour 6 belongs to slot 6, which no human holds, so the command swaps as SetSlotColorIndex
    // does: slot 3 gets 6 and slot 6 gets 3.
    human.colorIndex = 6;
    ReportRecorder reports;
    setup.OnChangePlayerSetupSlotCommand(3, human);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"OnChangePlayerSetupSlotCommand: 3 = Me Status:Human PlayerId:0\n"), 1);
    EXPECT_EQ(setup.slots[3].colorIndex, 6);
    EXPECT_EQ(setup.slots[6].colorIndex, 3);
    // In a loaded game the choice of one slot settles the others: the open slots 0 to 8 except 3
    // become AI. Slot 9 was closed and stays so.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(setup.slots[i].status, i == 3 ? S::Human : S::AI) << i;
    EXPECT_EQ(setup.slots[9].status, S::Closed);
}

}  // namespace
}  // namespace Zorv::Testing
