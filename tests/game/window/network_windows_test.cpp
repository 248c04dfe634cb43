// The windows of a networked game's setup: the game name and password entries of a host,
// the password dialog a joining machine opens when the host asks for one, and the chat
// formats filled from the string table.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/settings.h"
#include "engine/network/chat.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/string/string_system.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "game/window/support/front_end.h"
#include "game/window/support/enter_password_dialog_window.h"
#include "game/window/support/game_name_and_password_entry_window.h"
#include "support/front_end_requests.h"
#include "support/headless_game.h"
#include "support/network_polling.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingPlayerName = 1;

// Blanks around a character do no harm: " a " is valid, while three blanks, an empty string and a
// null pointer are not.
TEST(GameNameAndPasswordEntryWindow, ANameNeedsOneCharacterThatIsNotABlank) {
    const struct {
        const char16_t* name;
        bool valid;
    } cases[] = {{u"", false}, {u"   ", false}, {u" a ", true}, {u"x", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameNameAndPasswordEntryWindow::IsGameNameValid(c.name), c.valid) << StringConvert::ToUtf8(c.name);
    }
    EXPECT_FALSE(GameNameAndPasswordEntryWindow::IsGameNameValid(nullptr));
}

TEST(GameNameAndPasswordEntryWindow, TheFirstRefreshFillsTheFormatWithThePlayersNameCut) {
    HeadlessGame game;
    // The table is written before StartUp so that the format's ID can be found when the window
    // refreshes.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDSGameNameFormat\"\n\tValue \"%s's Game\"\n");
    g_StringSystem->StartUp();
    g_Settings->SetString(kSettingPlayerName, u"Ada");
    GameNameAndPasswordEntryWindow window;
    // The window holds the ID and not the format itself: Refresh looks up "%s's Game" and puts the
    // player's name into it.
    window.gameNameFormat = u"IDSGameNameFormat";
    window.Refresh();
    EXPECT_EQ(std::u16string(window.GetGameName()), u"Ada's Game");
    EXPECT_TRUE(window.IsGameNameValid());
    // Only the first time: what the user typed afterwards stays.
    window.gameNameEntry.textEntry.SetText(u"Mine");
    window.Refresh();
    EXPECT_EQ(std::u16string(window.GetGameName()), u"Mine");
    // A long name is cut to the entry; a name holding placeholders is only a value.
    g_Settings->SetString(kSettingPlayerName, u"%s%d Commander Longname");
    GameNameAndPasswordEntryWindow other;
    other.gameNameFormat = u"IDSGameNameFormat";
    other.Refresh();
    // The name goes in as a value, so its own %s and %d survive as plain characters. The complete
    // text would be "%s%d Commander Longname's Game", and the entry keeps its first 15 characters,
    // the last of them a blank.
    EXPECT_EQ(std::u16string(other.GetGameName()), u"%s%d Commander ");
    // No format: the entry stays empty.
    GameNameAndPasswordEntryWindow plain;
    plain.Refresh();
    EXPECT_EQ(std::u16string(plain.GetGameName()), u"");
    // The password entry is masked from the start, without any refresh or set-up.
    EXPECT_TRUE(plain.passwordEntry.textEntry.isMasked);
    g_StringSystem->ShutDown();
}

TEST(ChatFormatterLines, FormatsComeFromTheTableAndPeersTextStaysAValue) {
    HeadlessGame game;
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                       "StringInfo\n\tID \"IDSChatFormatGameMessageReceivedSendToAll\"\n\tValue \"%s: %s\"\n"
                       "StringInfo\n\tID \"IDSChatFormatIgnoreNameAdded\"\n\tValue \"Ignoring %s\"\n");
    g_StringSystem->StartUp();
    // The table's "%s: %s" takes the sender first and the message second. Both come from another
    // machine and contain placeholders on purpose: if either were used as a format, %s and %n
    // would reach for arguments that do not exist.
    const ChatLine line = ChatFormatter::FormatReceivedGameMessage(u"100% %s%n", ChatMessageType::SendToAll, u"%d Bob");
    EXPECT_EQ(line.text, u"%d Bob: 100% %s%n");
    EXPECT_EQ(line.context, 2);
    IgnoreList list;
    ChatParser parser;
    bool hasLine = false;
    ChatLine added;
    // The quotes let the ignored name contain a blank; they are dropped before the name is put
    // into "Ignoring %s".
    ChatFormatter::HandleCommand(parser.Parse(u"/ignore \"Bad Guy\""), list, nullptr, hasLine, added);
    EXPECT_EQ(added.text, u"Ignoring Bad Guy");
    g_StringSystem->ShutDown();
}

// Two network systems run in this one process: the local host is the hosting machine, and the one
// owned by TheGame() is the joining machine. They talk over the loopback address, and PollUntil
// keeps them going until its condition holds, so anything that depends on a reply from the other
// side has to be waited for.
TEST(EnterPasswordDialogWindow, AHostThatAsksForAPasswordOpensTheDialogOnTheJoiningMachine) {
    HeadlessGame game;
    FrontEnd frontEnd;
    FrontEndRequests frontEndRequests{frontEnd};
    g_FrontEnd = &frontEnd;
    g_Settings->SetIsSetup(true);
    ReportRecorder reports;
    NetworkSystem host;
    host.SetHostAddress(Platform::kLoopbackAddress);
    SocketTransport& hostTransport = host.GetSocketTransport();
    // Port 0 lets the system choose a free port, so the joins below must ask GetHostPort for the
    // real one.
    ASSERT_TRUE(hostTransport.HostGame(0));
    host.GetGameServer().SetGameInfo(u"Locked", u"swordfish");
    GameSetup& setup = *TheGame()->gameSetup;
    EnterPasswordDialogWindow dialog;
    // The set-up keeps a plain pointer to this local dialog, so it has to be cleared before the
    // test returns.
    setup.passwordDialog = &dialog;

    // A wrong password: refused with its message, and the machine is disconnected.
    ASSERT_TRUE(setup.JoinGame(hostTransport.GetHostPort(), u""));
    ASSERT_TRUE(PollUntil(host, [&] { return dialog.IsOpen(); }));
    EXPECT_TRUE(TheGame()->networkSystem->GetGameClient().GetGameInfo().isPasswordNeeded);
    EXPECT_TRUE(dialog.GetIsAcceptButtonEnabled());
    // The wrong password is a prefix of the right one, so a comparison that stopped at the shorter
    // length would be caught.
    dialog.passwordEntry.textEntry.SetText(u"sword");
    EXPECT_TRUE(dialog.OnAccept());
    // Accepting closes the dialog and empties the entry at once, before the host has replied. The
    // refusal comes later, which is why the error is polled for.
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(std::u16string(dialog.passwordEntry.textEntry.GetText()), u"");
    ASSERT_TRUE(PollUntil(host, [&] { return setup.networkErrorStringID != nullptr; }));
    EXPECT_EQ(std::u16string(setup.networkErrorStringID), u"IDS_CONNECTFAILED_INVALID_PASSWORD");
    EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_FALSE(dialog.GetIsAcceptButtonEnabled());

    // Cancelling disconnects; the right password joins and the game lobby follows.
    setup.networkErrorStringID = nullptr;
    ASSERT_TRUE(setup.JoinGame(hostTransport.GetHostPort(), u""));
    ASSERT_TRUE(PollUntil(host, [&] { return dialog.IsOpen(); }));
    EXPECT_TRUE(dialog.OnCancel());
    // There is no polling between OnCancel and this check: cancelling disconnects on the spot, and
    // the same set-up can join again straight away.
    EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    ASSERT_TRUE(setup.JoinGame(hostTransport.GetHostPort(), u""));
    ASSERT_TRUE(PollUntil(host, [&] { return dialog.IsOpen(); }));
    dialog.passwordEntry.textEntry.SetText(u"swordfish");
    EXPECT_TRUE(dialog.OnAccept());
    ASSERT_TRUE(PollUntil(host, [&] {
        return TheGame()->networkSystem->GetGameClient().GetJoinGameStatus() == GameClient::Joined;
    }));
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMultiPlayerGameLobby);
    EXPECT_EQ(setup.networkErrorStringID, nullptr);
    // Nothing logged names the password.
    for (const auto& line : reports.Logs()) EXPECT_EQ(line.find(u"swordfish"), std::u16string::npos);

    // The set-up and the globals outlive this test's locals, so the pointers to the dialog and the
    // front end are reset here, the client's game is stopped before the host's transport, and the
    // settings flag goes back to false.
    setup.passwordDialog = nullptr;
    setup.StopGame();
    setup.hostingMode = GameSetup::None;
    hostTransport.Stop();
    g_FrontEnd = nullptr;
    g_Settings->SetIsSetup(false);
    reports.Clear();
}

TEST(EnterPasswordDialogWindow, AHostWithoutAPasswordIsJoinedAtOnce) {
    HeadlessGame game;
    FrontEnd frontEnd;
    g_FrontEnd = &frontEnd;
    g_Settings->SetIsSetup(true);
    NetworkSystem host;
    host.SetHostAddress(Platform::kLoopbackAddress);
    ASSERT_TRUE(host.GetSocketTransport().HostGame(0));
    host.GetGameServer().SetGameInfo(u"Open", u"");
    GameSetup& setup = *TheGame()->gameSetup;
    EnterPasswordDialogWindow dialog;
    setup.passwordDialog = &dialog;
    // The joining side offers a password although the host has none. The join succeeds without
    // opening the dialog, and the offered text does not stay behind in the set-up.
    ASSERT_TRUE(setup.JoinGame(host.GetSocketTransport().GetHostPort(), u"ignored"));
    ASSERT_TRUE(PollUntil(host, [&] {
        return TheGame()->networkSystem->GetGameClient().GetJoinGameStatus() == GameClient::Joined;
    }));
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(setup.password.IsEmpty());
    // The same clean-up as in the previous test, needed because the dialog, front end and host are
    // locals that the set-up and g_FrontEnd would otherwise still point to.
    setup.passwordDialog = nullptr;
    setup.StopGame();
    setup.hostingMode = GameSetup::None;
    host.GetSocketTransport().Stop();
    g_FrontEnd = nullptr;
    g_Settings->SetIsSetup(false);
}

}  // namespace
}  // namespace Zorv::Testing
