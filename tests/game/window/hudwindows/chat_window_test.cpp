// The chat window: the lines with their log, limit and fade, the placement by the HUD's height,
// and what the entry sends or keeps for chat, allies, whispers, replies and the ignore list.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/network/network_system.h"
#include "engine/platform/file_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/chat_window.h"
#include "support/fake_clock.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Plays a three-player chat on one machine: lines go in through the window's message calls or
// through typed text, and come out as list items, fades, notice sounds or network packets. This
// subclass replaces the notice sound with a counter, which separates lines from players and the
// lobby, which sound, from the window's own notices, which are silent. Typed text passes through
// the entry to the command system and into a fake network, where the fixture decodes the packets
// back into chat commands. Fades follow a clock that a test can replace and move by hand.
class CountingChatWindow : public ChatWindow {
public:
    int sounds = 0;

protected:
    void PlayNoticeSound() override { ++sounds; }
};

// Holds the game, the fake network on top of it and the window under test. The order of the
// members matters: the game is declared first and so is destroyed last, after the network that
// refers to its network system.
class ChatWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        // Three humans on three machines; this machine is player 0's (network id 7).
        game.CreateNormalPlayers(3, 0, {7, 8, 9});
        game.AttachCommandSystem();
        // One plain name and one with a blank, because the whisper command has to quote the
        // second.
        game.NormalPlayer(1).name = u"Bob";
        game.NormalPlayer(2).name = u"Carol Ann";
        ASSERT_NE(TheGame()->networkSystem, nullptr);
        network = std::make_unique<Testing::FakeNetwork>(*TheGame()->networkSystem);
        network->ConnectClient(7, 1);
        // A line is full for 5 seconds and gone after 7; the fade figures in the tests follow from
        // these two values.
        chat.definition.messageVisibleTime = 5.0f;
        chat.definition.messageFadeTime = 2.0f;
    }
    void TearDown() override {
        // The client is disconnected while the fake network it was connected through still exists.
        TheGame()->networkSystem->GetGameClient().Disconnect();
        network.reset();
    }
    // Types the text and presses Enter.
    void Type(const std::u16string& text) {
        chat.OpenEntry();
        // Replaces whatever the entry kept from the line before, such as a leftover "/a ", so the
        // text given is the whole text sent.
        chat.textEntry.SetText(text);
        KeyboardEvent enter;
        enter.kind = KeyboardEventKind::Enter;
        EXPECT_TRUE(chat.textEntry.OnKeyboardEvent(enter));
        EXPECT_FALSE(chat.IsTyping());
        EXPECT_FALSE(chat.textEntry.IsVisible());
    }
    // The parts of a chat command that tests compare, with the ten recipient flags turned into a
    // list of player indices. The -1 defaults match neither a player nor a message type used here.
    struct SentChat {
        std::u16string message;
        int messageType = -1;
        int fromPlayerIndex = -1;
        std::vector<int> recipients;
    };
    // The chat commands sent to the server since the last call.
    std::vector<SentChat> Sent() {
        std::vector<SentChat> commands;
        for (const auto& packet : network->Sent()) {
            // A packet holds a header and then the command's own contents, and both must be read
            // in that order from the same reader. Packets with another command are skipped after
            // the header.
            BitStreamArchive reader(packet.payload.data(), static_cast<int>(packet.payload.size()));
            CommandSystem::CommandHeader header;
            header.ReadContents(reader);
            if (header.commandId != CommandId::InGameChatMessage) continue;
            InGameChatMessageCommand command;
            command.ReadContents(reader);
            SentChat chat{command.message.CStr(), command.messageType, command.fromPlayerIndex, {}};
            // One flag for each of the ten player slots; flags 0 and 2 become the list {0, 2}.
            for (int i = 0; i < 10; ++i) {
                if (command.sendToPlayers[i]) chat.recipients.push_back(i);
            }
            commands.push_back(chat);
        }
        // Forgets the packets just decoded, so the next call returns only what was sent after this
        // one.
        network->ClearSent();
        return commands;
    }
    std::u16string Entry() { return chat.textEntry.GetText(); }
    // Returns an empty text when the list has no lines, so it can be called at any time.
    std::u16string LastLine() {
        const int count = chat.textList.GetItemCount();
        return count > 0 ? std::u16string(chat.textList.GetItem(count - 1).text.CStr()) : u"";
    }
    Testing::HeadlessGame game;
    std::unique_ptr<Testing::FakeNetwork> network;
    CountingChatWindow chat;
};

TEST_F(ChatWindowTest, EveryLineIsLoggedAndTheOldestGoesWhenTenThousandAreHeld) {
    ReportRecorder reports;
    // The percent signs must come through unchanged in both the log and the list: a chat line is
    // text and not a format string.
    chat.AddMessage(u"Game paused %s %d");
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"Chat> Game paused %s %d\n"});
    EXPECT_EQ(LastLine(), u"Game paused %s %d");
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 1.0f);
    // Adds 9999 lines to the first, which fills the list to its limit. The one called "second"
    // marks the line that must come to the front when the first is dropped.
    for (int i = 1; i < 10000; ++i) chat.AddMessage(i == 1 ? u"second" : u"line");
    ASSERT_EQ(chat.textList.GetItemCount(), 10000);
    chat.AddMessage(u"newest");
    EXPECT_EQ(chat.textList.GetItemCount(), 10000);
    EXPECT_EQ(std::u16string(chat.textList.GetItem(0).text.CStr()), u"second");
    EXPECT_EQ(LastLine(), u"newest");
    EXPECT_EQ(chat.sounds, 0);

    // A fade time of 0: the line goes at its expiry, without dividing by it.
    chat.definition.messageVisibleTime = -1.0f;
    chat.definition.messageFadeTime = 0.0f;
    // Restarts the lines' timing, so the new definition is applied from now on.
    chat.textList.ShowAllLines();
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 0.0f);
}

// A line stays fully shown for its visible time, fades over its fade time by the real-time
// clock and then hides the list, staying in it; opening the entry shows the history again; the
// wheel scrolls only while the entry is open, and restarts the timing.
TEST_F(ChatWindowTest, LinesFadeByRealTimeAndOpeningTheEntryOrTheWheelShowsThemAgain) {
    // The clock counts milliseconds and moves only when told to, so the alphas below are exact. At
    // 5500 the line is 0.5 seconds into its 2-second fade, which leaves 0.75; at 7000 it has
    // reached 0.
    Testing::ScopedFakeTime time(1000);
    chat.AddMessage(u"first");
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 1.0f);
    chat.Paint(Point{0, 0});
    EXPECT_TRUE(chat.textList.IsVisible());
    time.clock.Advance(5000);
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 1.0f) << "the whole visible time";
    time.clock.Advance(500);
    EXPECT_NEAR(chat.textList.GetLineAlpha(0), 0.75f, 1e-4f) << "a quarter of the fade";
    time.clock.Advance(1500);
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 0.0f);
    // Visibility is settled while painting: the alpha is already 0 before this call, and the list
    // is hidden by it.
    chat.Paint(Point{0, 0});
    EXPECT_FALSE(chat.textList.IsVisible());
    EXPECT_EQ(chat.textList.GetItemCount(), 1) << "a faded line stays";

    // The wheel with the entry closed is not taken and shows nothing again.
    EXPECT_FALSE(chat.textList.OnCursorWheel(Point{0, 0}, 1.0f));
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 0.0f);
    chat.OpenEntry();
    EXPECT_TRUE(chat.IsTyping());
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 1.0f) << "the history shows again";
    chat.Paint(Point{0, 0});
    EXPECT_TRUE(chat.textList.IsVisible());
    // Lines keep fading while the entry is open: 6 seconds after it was opened, one second of the
    // fade is used up and 0.5 remains.
    time.clock.Advance(6000);
    EXPECT_NEAR(chat.textList.GetLineAlpha(0), 0.5f, 1e-4f);
    EXPECT_TRUE(chat.textList.OnCursorWheel(Point{0, 0}, 1.0f)) << "taken while typing";
    EXPECT_FLOAT_EQ(chat.textList.GetLineAlpha(0), 1.0f) << "each wheel step restarts the timing";
}

// The lobby's lines: a received whisper makes its sender the one a reply answers; each line
// plays the notice.
TEST_F(ChatWindowTest, AReceivedLobbyWhisperIsWhomAReplyAnswers) {
    chat.AddLobbyMessage(u"Dana", u"hello", 1);
    EXPECT_EQ(chat.sounds, 1);
    EXPECT_EQ(chat.textList.GetItemCount(), 1);
    Type(u"/r hi");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Entry(), u"") << "nobody to answer yet: a channel line names nobody";
    // The type passed last is what makes the difference: after this line a reply has someone to go
    // to, after the one from Dana it had not.
    chat.AddLobbyMessage(u"Bob", u"psst", 6);
    EXPECT_EQ(chat.sounds, 2);
    Type(u"/r hi");
    const std::vector<SentChat> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << "Bob is a human of the game on another machine";
    EXPECT_EQ(sent[0].message, u"hi");
    // The reply finds Bob's player by the lobby name. The sender's own index 0 is among the
    // recipients too, as in the other messages sent here.
    EXPECT_EQ(sent[0].recipients, (std::vector<int>{0, 1}));
}

// Height alone chooses between the two floating placements, and the embedded flag overrides both.
// Each is centred in the width of 1024: 512 - 200 = 312, 512 - 250 = 262 and 512 - 150 = 362. The
// top is the offset itself and the bottom is the offset plus the height, for example 40 + 100 =
// 140.
TEST_F(ChatWindowTest, AHUDOf768PixelsUsesTheLowResolutionPlacementAnd769TheHighOne) {
    chat.definition.lowResFloatingAreasDef = {};
    chat.definition.lowResFloatingAreasDef.offsetFromTop = 40;
    chat.definition.lowResFloatingAreasDef.size = {400, 100};
    chat.definition.highResFloatingAreasDef.offsetFromTop = 60;
    chat.definition.highResFloatingAreasDef.size = {500, 200};
    chat.definition.embeddedAreasDef.offsetFromTop = 80;
    chat.definition.embeddedAreasDef.size = {300, 50};
    EXPECT_EQ(chat.ComputeArea({0, 0, 1024, 768}, false), (Rectangle{312, 40, 712, 140}));
    EXPECT_EQ(chat.ComputeArea({0, 0, 1024, 769}, false), (Rectangle{262, 60, 762, 260}));
    EXPECT_EQ(chat.ComputeArea({0, 0, 1024, 769}, true), (Rectangle{362, 80, 662, 130}));
}

TEST_F(ChatWindowTest, EnterOnAnEmptyEntryClosesItAndSendsNothing) {
    Type(u"");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Entry(), u"");
    EXPECT_EQ(chat.textList.GetItemCount(), 0);
}

TEST_F(ChatWindowTest, ChatGoesToEveryoneAlliesChatToFriendsAndTheEntryKeepsTheCommand) {
    Type(u"hello all");
    std::vector<SentChat> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, u"hello all");
    EXPECT_EQ(sent[0].messageType, ChatMessageType::SendToAll);
    // A message to everyone sets all ten flags, including those of slots that have no player in
    // this game.
    EXPECT_EQ(sent[0].recipients, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Entry(), u"");

    // Carol holds a cease-fire with player 0: the allies line reaches her and the sender.
    game.NormalPlayer(0).GetAlliance().ChangeAlliance(2, AllianceType::CeaseFire, true);
    game.NormalPlayer(2).GetAlliance().ChangeAlliance(0, AllianceType::CeaseFire, true);
    ASSERT_TRUE(game.NormalPlayer(0).GetAlliance().IsFriendlyToPlayer(2));
    Type(u"/a hi");
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, u"hi");
    EXPECT_EQ(sent[0].messageType, ChatMessageType::SendToAllies);
    EXPECT_EQ(sent[0].fromPlayerIndex, 0);
    // Bob, player 1, has no agreement and is left out.
    EXPECT_EQ(sent[0].recipients, (std::vector<int>{0, 2}));
    // The prefix stays with its blank, so the next line typed goes to the allies again; after
    // plain chat the entry is left empty.
    EXPECT_EQ(Entry(), u"/a ");
}

TEST_F(ChatWindowTest, AWhisperReachesTheRemoteHumanOfThatNameAndAReplyAnswersTheLatestSpeaker) {
    // The name is found without regard to case, while the entry keeps it the way it was typed.
    Type(u"/w bob x");
    std::vector<SentChat> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, u"x");
    EXPECT_EQ(sent[0].messageType, ChatMessageType::SendToOne);
    EXPECT_EQ(sent[0].recipients, (std::vector<int>{0, 1}));
    EXPECT_EQ(Entry(), u"/w bob ");

    // A name with a blank comes back in quotes; a name nobody has sends nothing.
    Type(u"/w \"carol ann\" y");
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].recipients, (std::vector<int>{0, 2}));
    EXPECT_EQ(Entry(), u"/w \"carol ann\" ");
    Type(u"/w nobody z");
    EXPECT_TRUE(Sent().empty());
    // The command stays even though nothing was sent, so a mistyped name can be corrected without
    // typing the line again.
    EXPECT_EQ(Entry(), u"/w nobody ");

    // Reply: the latest speaker, whoever it is, ignored or not.
    chat.ignoreList.Add(u"Carol Ann");
    chat.AddPlayerMessage(u"from bob", 1, ChatMessageType::SendToAll);
    chat.AddPlayerMessage(u"from carol", 2, ChatMessageType::SendToAll);
    Type(u"/r back");
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].recipients, (std::vector<int>{0, 2}));
    EXPECT_EQ(sent[0].message, u"back");
}

TEST_F(ChatWindowTest, TheIgnoreCommandTogglesTheNameAndAnIgnoredSenderGetsNoLineAndNoSound) {
    Type(u"/ignore Bob");
    // The line contains the identifier of its text, which is enough to tell the added notice from
    // the removed one.
    EXPECT_NE(LastLine().find(u"IDSChatFormatIgnoreNameAdded"), std::u16string::npos) << std::string(LastLine().begin(), LastLine().end());
    EXPECT_TRUE(chat.ignoreList.Contains(u"Bob"));
    EXPECT_TRUE(Sent().empty());

    // The notice itself is a line, so the count is taken after it. That notice made no sound, as
    // the 0 below shows.
    const int lines = chat.textList.GetItemCount();
    chat.AddPlayerMessage(u"hi", 1, ChatMessageType::SendToAll);
    EXPECT_EQ(chat.textList.GetItemCount(), lines);
    EXPECT_EQ(chat.sounds, 0);
    // Another player still speaks, with a sound.
    chat.AddPlayerMessage(u"hi", 2, ChatMessageType::SendToAll);
    EXPECT_EQ(chat.textList.GetItemCount(), lines + 1);
    EXPECT_EQ(chat.sounds, 1);

    Type(u"/ignore Bob");
    EXPECT_NE(LastLine().find(u"IDSChatFormatIgnoreNameRemoved"), std::u16string::npos);
    EXPECT_FALSE(chat.ignoreList.Contains(u"Bob"));
    chat.AddPlayerMessage(u"hi", 1, ChatMessageType::SendToAll);
    // One sound came from Carol's line and one from Bob's now that he is no longer ignored; the
    // two notices added none.
    EXPECT_EQ(chat.sounds, 2);
}

// The game's chat window keeps its ignore list in the settings folder's "ignore.txt", one name
// a line: the next window reads what the last one saved.
TEST_F(ChatWindowTest, TheIgnoreListIsKeptInTheSettingsFolderAcrossWindows) {
    // Builds the same path that the window uses, resolved to one that the standard file streams
    // can open.
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Setting);
    FixedString<260> file;
    FileSystem::MakePath(file.GetBuffer(), u"", folder.CStr(), u"ignore.txt", u"");
    const std::string path = Platform::ResolvePath(file.CStr(), true);
    // Reads the file afresh at each call, in binary so that line ends are compared as they were
    // written. A file that cannot be opened also gives an empty text.
    const auto contents = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // A name ended by a carriage return and a line feed must load without the former. When the
        // list is saved again, the line ends in a line feed alone.
        out << "Dave\r\n";
    }
    chat.LoadIgnoreList();
    EXPECT_TRUE(chat.ignoreList.Contains(u"dave"));
    // The change reaches the file at once, which is what lets a second window read it while the
    // first still exists.
    Type(u"/ignore Bob");
    EXPECT_EQ(contents(), "Dave\nBob\n");

    // Stands for the window of a later game: it shares nothing with the first one but the file,
    // and it drops Bob's line without having seen the command.
    CountingChatWindow next;
    next.LoadIgnoreList();
    EXPECT_EQ(next.ignoreList.GetNames(), (std::vector<std::u16string>{u"Dave", u"Bob"}));
    next.AddPlayerMessage(u"hi", 1, ChatMessageType::SendToAll);
    EXPECT_EQ(next.textList.GetItemCount(), 0);
    EXPECT_EQ(next.sounds, 0);

    // Removing works without regard to case as well. With both names gone the file is empty, and
    // it is then deleted so that no list is left behind for other tests.
    Type(u"/ignore bob");
    Type(u"/ignore Dave");
    EXPECT_EQ(contents(), "");
    std::remove(path.c_str());
}

TEST_F(ChatWindowTest, APlayerOutsideTheTableOrAnUnknownTypeShowsNothing) {
    ReportRecorder reports;
    // Only -1 is checked for its assert. Index 10 is the first beyond the ten slots, and the two
    // calls after it have a valid player but a type that is not shown; none of the four leaves a
    // line or a sound.
    chat.AddPlayerMessage(u"x", -1, ChatMessageType::SendToAll);
    EXPECT_EQ(reports.CountAsserts(u"iPlayer != -1"), 1);
    chat.AddPlayerMessage(u"x", 10, ChatMessageType::SendToAll);
    chat.AddPlayerMessage(u"x", 1, ChatMessageType::Ignore);
    chat.AddPlayerMessage(u"x", 0, 42);
    EXPECT_EQ(chat.textList.GetItemCount(), 0);
    EXPECT_EQ(chat.sounds, 0);
    // The own message in its sent form, with a sound.
    chat.AddPlayerMessage(u"mine", 0, ChatMessageType::SendToAll);
    EXPECT_EQ(chat.textList.GetItemCount(), 1);
    EXPECT_EQ(chat.sounds, 1);
}

TEST_F(ChatWindowTest, TheDefinitionReadsItsKeysInOrderAndIsNeverWritten) {
    ChatWindowDef def;
    // The keys stand in the order in which they are read, and the three placements share one form,
    // so distinct offsets of 50, 70 and 90 show that each block reached its own member.
    ASSERT_TRUE(Testing::ReadRecordFromText(
        def, "messageVisibleTime 8.000000\nmessageFadeTime 2.500000\ntextEntryHeight 20\ntextListTopOffset 24\n"
             "lowResFloatingAreasDef\n\toffsetFromTop 50\n\tsize [ 400 , 120 ]\n"
             "highResFloatingAreasDef\n\toffsetFromTop 70\n\tsize [ 500 , 160 ]\n"
             "embeddedAreasDef\n\toffsetFromTop 90\n\tsize [ 300 , 80 ]\n"));
    EXPECT_FLOAT_EQ(def.messageFadeTime, 2.5f);
    EXPECT_EQ(def.textListTopOffset, 24);
    EXPECT_EQ(def.highResFloatingAreasDef.size.height, 160);
    EXPECT_EQ(def.embeddedAreasDef.offsetFromTop, 90);
    // Created after the reading, so the single assert counted belongs to the attempt to write.
    ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(def), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
