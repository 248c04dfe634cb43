// The chat parser, recent names, the ignore list, the formatter and the lobby's flood check.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/network/chat.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "support/fake_network.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {
namespace {

// Command words match in either case, and a quoted name may hold blanks. A quote that is never
// closed takes the rest of the text as the name and leaves the message empty. An unknown word
// gives None but still has its message split off, while text without a slash goes to everyone
// whole.
TEST(ChatParser, ReadsTheCommandWordNameAndMessage) {
    // One parser reads every row, so the order matters: "/r later" comes after five whispers and
    // still gives None, because parsing a whisper does not add its name to the recent ones.
    ChatParser parser;
    const struct {
        const char16_t* text;
        int type;
        const char16_t* name;
        const char16_t* message;
    } cases[] = {
        {u"/w Bob hi there", ChatMessageType::SendToOne, u"Bob", u"hi there"},
        {u"/W \"Bob Smith\" hi", ChatMessageType::SendToOne, u"Bob Smith", u"hi"},
        {u"/wr Ann ok", ChatMessageType::SendToOne, u"Ann", u"ok"},
        {u"/wa Ann go", ChatMessageType::SendToOneAlly, u"Ann", u"go"},
        {u"/wf Ann yo", ChatMessageType::SendToOneFriend, u"Ann", u"yo"},
        {u"/A attack now", ChatMessageType::SendToAllies, u"", u"attack now"},
        {u"/f hello", ChatMessageType::SendToFriends, u"", u"hello"},
        {u"/r later", ChatMessageType::None, u"", u"later"},
        {u"/?", ChatMessageType::Help, u"", u""},
        {u"/ignore Troll", ChatMessageType::Ignore, u"Troll", u""},
        {u"/IGNORE \"Bad Guy\"", ChatMessageType::Ignore, u"Bad Guy", u""},
        {u"/dance now", ChatMessageType::None, u"", u"now"},
        {u"hello all", ChatMessageType::SendToAll, u"", u"hello all"},
        {u"", ChatMessageType::SendToAll, u"", u""},
        {u"/w \"unclosed name", ChatMessageType::SendToOne, u"unclosed name", u""},
    };
    for (const auto& c : cases) {
        const ChatParseResult r = parser.Parse(c.text);
        const std::string label = StringConvert::ToUtf8(c.text);
        EXPECT_EQ(r.messageType, c.type) << label;
        EXPECT_EQ(r.name, c.name) << label;
        EXPECT_EQ(r.message, c.message) << label;
    }
    // "/r" whispers to the newest recent name once there is one.
    parser.GetRecentNames().Add(u"Zed");
    const ChatParseResult reply = parser.Parse(u"/r later");
    EXPECT_EQ(reply.messageType, ChatMessageType::SendToOne);
    EXPECT_EQ(reply.name, u"Zed");
    EXPECT_EQ(reply.message, u"later");
    // Names and messages are cut to 255 units.
    const ChatParseResult longOne = parser.Parse(u"/w " + std::u16string(400, u'n') + u" " + std::u16string(400, u'm'));
    EXPECT_EQ(longOne.name.size(), 255u);
    EXPECT_EQ(longOne.message.size(), 255u);
}

// Compose must write what Parse can read back. An unquoted name ends at the first blank, so "/w
// Bob Smith hi" would be read as a whisper to Bob saying "Smith hi".
TEST(ChatParser, ComposeQuotesNamesWithBlanks) {
    EXPECT_EQ(ChatParser::Compose(u"w", u"Bob", u"hi"), u"/w Bob hi");
    EXPECT_EQ(ChatParser::Compose(u"w", u"Bob Smith", u"hi"), u"/w \"Bob Smith\" hi");
    // An empty command word drops the whole prefix; in the next case the blank after the command
    // stays even with nothing to follow it.
    EXPECT_EQ(ChatParser::Compose(u"", u"", u"hi"), u"hi");
    EXPECT_EQ(ChatParser::Compose(u"a", u"", u""), u"/a ");
    ChatParser parser;
    const ChatParseResult back = parser.Parse(ChatParser::Compose(u"w", u"Bob Smith", u"hi"));
    EXPECT_EQ(back.name, u"Bob Smith");
    EXPECT_EQ(back.message, u"hi");
}

TEST(RecentNames, KeepsTwentyNewestLastIgnoringCase) {
    RecentNames names;
    // Adds Pa to Pv, 22 names, so the two oldest, Pa and Pb, drop out and Pc becomes the front.
    for (int i = 0; i < 22; ++i) names.Add(u"P" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    ASSERT_EQ(names.GetNames().size(), 20u);
    EXPECT_EQ(names.GetNames().front(), u"Pc");
    EXPECT_EQ(names.GetNewest(), u"Pv");
    // Matches Pd without regard to case: the old entry goes and the new spelling joins at the end.
    // The count stays 20, and Pe moves up into the second place that Pd held.
    names.Add(u"PD");
    EXPECT_EQ(names.GetNames().size(), 20u);
    EXPECT_EQ(names.GetNewest(), u"PD");
    EXPECT_EQ(names.GetNames()[1], u"Pe");
    // An empty name is ignored, so it can never become the target of a reply.
    names.Add(u"");
    EXPECT_EQ(names.GetNewest(), u"PD");
}

// Stands in for the chat entry field: the parser reads and writes the text through it and asks it
// for the names to step through. The tests below show "/w" drawing on kind 0 and "/wa" on kind 1;
// other kinds get an empty list.
class FakeEntry : public ChatParserCallback {
public:
    std::u16string GetText() override { return text; }
    void SetText(const std::u16string& t) override { text = t; }
    void GetNames(int kind, std::vector<std::u16string>& names) override {
        names.clear();
        if (kind == 0) names = {u"Ann", u"Bob Smith", u"Cy"};
        if (kind == 1) names = {u"Ally"};
    }
    std::u16string text;
};

// False steps forward and true backward, both wrapping round. Zed is not in the list, so the first
// step lands on Ann; then come Bob Smith, Cy and Ann again, and one step back from Ann gives Cy.
// The message after the name survives every step.
TEST(ChatParser, CompleteNameStepsBothWaysThroughTheList) {
    FakeEntry entry;
    ChatParser parser(&entry);
    entry.text = u"/w Zed hello";
    parser.CompleteName(false, 2);
    EXPECT_EQ(entry.text, u"/w Ann hello");
    parser.CompleteName(false, 2);
    EXPECT_EQ(entry.text, u"/w \"Bob Smith\" hello");
    parser.CompleteName(false, 2);
    parser.CompleteName(false, 2);
    EXPECT_EQ(entry.text, u"/w Ann hello");
    parser.CompleteName(true, 2);
    EXPECT_EQ(entry.text, u"/w Cy hello");
    entry.text = u"/wa x";
    parser.CompleteName(false, 2);
    // The "x" was read as the name and replaced, so the message is empty and the text ends in the
    // blank that follows the name.
    EXPECT_EQ(entry.text, u"/wa Ally ");
    // Without a command: a whisper to the newest recent name.
    parser.GetRecentNames().Add(u"Old");
    parser.GetRecentNames().Add(u"New");
    entry.text = u"hi";
    parser.CompleteName(false, 2);
    // The whole text becomes the message, and the name is New because it was added after Old.
    EXPECT_EQ(entry.text, u"/w New hi");
}

TEST(IgnoreList, MatchesIgnoringCaseAndSavesOnChange) {
    TempFolder folder;
    const std::string path = (folder.Path() / "ignore.txt").string();
    IgnoreList list;
    list.SetFilePath(path);
    EXPECT_TRUE(list.Add(u"Troll"));
    // Add returns whether the list changed, so the same name in other letters gives false.
    EXPECT_FALSE(list.Add(u"TROLL"));
    EXPECT_TRUE(list.Contains(u"troll"));
    // A second list on the same file sees just what was written there, which shows that Add and
    // Remove save without a separate call.
    IgnoreList reread;
    reread.SetFilePath(path);
    reread.Load();
    EXPECT_EQ(reread.GetNames(), std::vector<std::u16string>{u"Troll"});
    EXPECT_TRUE(list.Remove(u"tRoll"));
    // Loading replaces the names held from the earlier load instead of adding to them; otherwise
    // Troll would still be there.
    reread.Load();
    EXPECT_TRUE(reread.GetNames().empty());
    // A hostile file: overlong lines skipped, names cut, the count bounded.
    {
        // The enclosing block closes the stream, so the text is on file before Load reads it.
        // Binary mode keeps the "\r\n" as written.
        std::ofstream out(path, std::ios::binary);
        out << std::string(5000, 'x') << "\nShort\r\n" << std::string(300, 'y') << "\n";
        for (int i = 0; i < 1500; ++i) out << "n" << i << "\n";
    }
    reread.Load();
    // The 5000-character line is skipped, so Short comes first, without its carriage return. The
    // 300-character name follows, cut to 255, and the numbered names fill the list up to its
    // limit.
    ASSERT_EQ(static_cast<int>(reread.GetNames().size()), IgnoreList::kMaxNames);
    EXPECT_EQ(reread.GetNames()[0], u"Short");
    EXPECT_EQ(reread.GetNames()[1].size(), 255u);
}

// A received line's context is one above that of the sent line of the same type. Lobby contexts
// follow the eight game ones, so 0 to 7 become 9 to 16.
TEST(ChatFormatter, EachTypeHasItsContextAndOthersAssert) {
    const struct {
        int type;
        int sent;
        int received;
    } cases[] = {
        {ChatMessageType::SendToAll, 1, 2},
        {ChatMessageType::SendToAllies, 3, 4},
        {ChatMessageType::SendToOne, 5, 6},
        {ChatMessageType::SendToOneAlly, 7, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChatFormatter::FormatSentGameMessage(u"hi", c.type).context, c.sent);
        EXPECT_EQ(ChatFormatter::FormatReceivedGameMessage(u"hi", c.type, u"Bob").context, c.received);
    }
    for (int context = 0; context < 8; ++context) {
        EXPECT_EQ(ChatFormatter::FormatLobbyMessage(u"Bob", u"hi", context).context, 9 + context);
    }
    ReportRecorder reports;
    for (int type : {static_cast<int>(ChatMessageType::None), static_cast<int>(ChatMessageType::Help), static_cast<int>(ChatMessageType::SendToFriends), 99}) {
        const ChatLine line = ChatFormatter::FormatSentGameMessage(u"hi", type);
        EXPECT_TRUE(line.text.empty());
        EXPECT_EQ(line.color, Color(0, 0, 0, 0));
        EXPECT_TRUE(ChatFormatter::FormatReceivedGameMessage(u"hi", type, u"Bob").text.empty());
    }
    EXPECT_TRUE(ChatFormatter::FormatLobbyMessage(u"Bob", u"hi", 8).text.empty());
    // Four types refused by both game formatters make eight reports, and lobby context 8 makes the
    // ninth.
    EXPECT_EQ(reports.CountAsserts(u"false"), 9);
}

// The same command works as a switch: a name not yet listed is added with context 23, and a listed
// one, in whatever case, is removed with context 24.
TEST(ChatFormatter, IgnoreAddsThenRemovesWithItsLine) {
    IgnoreList list;
    ChatParser parser;
    bool hasLine = false;
    ChatLine line;
    ChatFormatter::HandleCommand(parser.Parse(u"/ignore Troll"), list, nullptr, hasLine, line);
    EXPECT_TRUE(hasLine);
    EXPECT_EQ(line.context, 23);
    EXPECT_TRUE(list.Contains(u"TROLL"));
    ChatFormatter::HandleCommand(parser.Parse(u"/ignore troll"), list, nullptr, hasLine, line);
    EXPECT_TRUE(hasLine);
    EXPECT_EQ(line.context, 24);
    EXPECT_FALSE(list.Contains(u"Troll"));
    // Without a connected lobby client, nothing else happens.
    QELClient lobby;
    ChatFormatter::HandleCommand(parser.Parse(u"/f hello"), list, &lobby, hasLine, line);
    // hasLine was still true from the call before, so HandleCommand must clear it itself when
    // there is nothing to show.
    EXPECT_FALSE(hasLine);
}

TEST(QELClientFlood, AllowsThenWarnsThenDisconnects) {
    for (const bool inGame : {true, false}) {
        NetworkSystem network;
        // Built on the network, so it is declared after it and destroyed first. The lobby has to
        // be connected, or the later checks of IsConnected would show nothing.
        FakeNetwork fake(network);
        fake.ConnectLobby();
        QELClient& lobby = *network.GetLobbyClient();
        const int limit = inGame ? 20 : 15;
        uint32_t now = 1000;
        // Sends are 100 ms apart, so even the longer run of 23 takes 2.3 seconds and none is old
        // enough to be forgotten.
        for (int i = 0; i < limit; ++i) EXPECT_TRUE(lobby.CheckFloodLimit(inGame, now += 100)) << i;
        EXPECT_EQ(lobby.GetLastFloodWarning(), nullptr);
        // The first send over the limit is refused with a warning, the second is refused with the
        // connection kept, and the third is refused and disconnects.
        EXPECT_FALSE(lobby.CheckFloodLimit(inGame, now += 100));
        EXPECT_NE(lobby.GetLastFloodWarning(), nullptr);
        EXPECT_FALSE(lobby.CheckFloodLimit(inGame, now += 100));
        EXPECT_TRUE(lobby.IsConnected());
        EXPECT_FALSE(lobby.CheckFloodLimit(inGame, now += 100));
        EXPECT_FALSE(lobby.IsConnected()) << inGame;
    }
    // Sends older than 60 seconds are forgotten.
    QELClient lobby;
    // At 4 seconds apart, about 15 sends fall within any 60 seconds, below the in-game limit of
    // 20. If old ones were kept, the 21st would be refused.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(lobby.CheckFloodLimit(true, static_cast<uint32_t>(i) * 4000u)) << i;
}

}  // namespace
}  // namespace Zorv::Testing
