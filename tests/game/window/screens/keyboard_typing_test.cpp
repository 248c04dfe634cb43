// Typing on the keyboard in a running game: the keys the keyboard reports, read by the input
// update, reach the escape menu's save name and the chat entry as typed characters, and
// Enter saves the game or sends the chat line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/window/main_window.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/core/game_save_system.h"
#include "game/userinput/user_input_system.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/window/screens/relationships_screen.h"
#include "game/window/screens/research_screen.h"
#include "support/scripted_input.h"
#include "escape_menu_fixture.h"

namespace Zorv::Testing {
namespace {

constexpr int kKeyEnter = 0x1C;

HUD::ChildParts MakeChat() {
    auto* window = new ChatWindow();
    HUD::ChildParts parts;
    parts.window = window;
    parts.definition = &window->definition;
    parts.chatWindow = window;
    return parts;
}

// The HUD of the escape-menu game with its chat window, shown under the main window over a
// 1024 x 768 screen; the keyboard is scripted and read by an input update of the test's own.
class KeyboardTypingTest : public EscapeMenuTest {
protected:
    void AddChildMakers() override { HUD::SetChildMaker(HUD::ChildChat, &MakeChat); }
    void SetUp() override {
        EscapeMenuTest::SetUp();
        ASSERT_NE(g_MainWindow, nullptr);
        savedArea = g_MainWindow->GetArea();
        g_MainWindow->SetArea({0, 0, 1024, 768});
        g_MainWindow->GetProxyTopLevelChild().AddChild(&hud);
        hud.SetVisible(true);
        chat = hud.GetChatWindow();
        ASSERT_NE(chat, nullptr);
    }
    void TearDown() override {
        g_MainWindow->GetProxyTopLevelChild().RemoveChild(&hud);
        g_MainWindow->SetArea(savedArea);
        EscapeMenuTest::TearDown();
    }
    // The text typed key by key, read in one input update.
    void TypeKeys(const std::u16string& text) {
        ASSERT_TRUE(input.Type(text));
        system.Update();
    }
    void TapKey(int key) {
        input.Tap(key);
        system.Update();
    }
    // A press and a release of cursor button 0 on the middle of the window, as the game's
    // cursor pass sends them to the window tree.
    static void Click(const Window& window) {
        const Rectangle area = window.GetArea();
        const Point middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        const int button = 0;
        g_MainWindow->DispatchCursorEvent(CursorEventKind::CursorDown, u"CursorDown", &middle, &button, nullptr);
        g_MainWindow->DispatchCursorEvent(CursorEventKind::CursorUp, u"CursorUp", &middle, &button, nullptr);
    }
    // The chat commands waiting to be sent, taken from the queue.
    std::vector<std::u16string> QueuedChat() {
        std::vector<std::u16string> messages;
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        for (int i = 0; i < pending.Size(); ++i) {
            if (pending[i]->commandId == CommandId::InGameChatMessage) {
                messages.push_back(static_cast<InGameChatMessageCommand*>(pending[i])->message.CStr());
            }
            delete pending[i];
        }
        pending.Clear();
        return messages;
    }

    ScriptedInput input;
    UserInputSystem system;
    ChatWindow* chat = nullptr;
    Rectangle savedArea;
};

TEST_F(KeyboardTypingTest, ASaveNameTypedOnTheKeyboardIsSavedByTheEnterKey) {
    hud.ShowEscapeMenu(EscapeMenuScreen::kTabSave);
    TextEntry& entry = menu->saveGame.fileNameTextEntry.textEntry;
    ASSERT_TRUE(entry.IsVisibleInTree());
    // The test's data hold no layouts: the tab, its name field and the entry are placed by
    // hand, parents first.
    menu->saveGame.SetArea({100, 100, 900, 700});
    menu->saveGame.fileNameTextEntry.SetArea({200, 150, 600, 180});
    entry.SetArea({200, 150, 600, 180});
    Click(entry);
    ASSERT_TRUE(entry.IsFocused());

    TypeKeys(u"Keyed Save_2");
    EXPECT_EQ(std::u16string(entry.GetText()), u"Keyed Save_2");
    // The name refuses what a file name cannot hold; the key still counts as typed.
    TypeKeys(u":?");
    EXPECT_EQ(std::u16string(entry.GetText()), u"Keyed Save_2");
    EXPECT_FALSE(chat->IsTyping()) << "the menu keeps Enter and every other key from the HUD";

    TapKey(kKeyEnter);
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), u"Keyed Save_2", GameSaveType::SinglePlayer, false);
    std::string file = StringConvert::ToUtf8(path.CStr());
    for (char& c : file) {
        if (c == '\\') c = '/';
    }
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_FALSE(menu->Window::IsVisible()) << "the save closes the menu";
    EXPECT_FALSE(chat->IsTyping());
    reports.Clear();
}

TEST_F(KeyboardTypingTest, EnterOpensTheChatEntryTheKeysTypeTheLineAndEnterSendsIt) {
    ASSERT_FALSE(chat->IsTyping());
    TypeKeys(u"lost");
    EXPECT_FALSE(chat->IsTyping());
    EXPECT_EQ(std::u16string(chat->textEntry.GetText()), u"") << "no key reaches the closed entry";

    TapKey(kKeyEnter);
    ASSERT_TRUE(chat->IsTyping());
    ASSERT_TRUE(chat->textEntry.IsFocused());
    TypeKeys(u"Good game, all!");
    EXPECT_EQ(std::u16string(chat->textEntry.GetText()), u"Good game, all!");
    TapKey(kKeyEnter);
    EXPECT_FALSE(chat->IsTyping());
    EXPECT_FALSE(chat->textEntry.IsVisible());
    EXPECT_EQ(QueuedChat(), std::vector<std::u16string>{u"Good game, all!"});
    reports.Clear();
}

// The same game with the research and relationships screens: a shown screen holds the
// keyboard; the research screen hands Enter on to the HUD, which opens the chat entry, whose
// typed line the screen does not take; the relationships screen keeps Enter.
class ScreenKeyboardTest : public KeyboardTypingTest {
protected:
    void AddChildMakers() override {
        KeyboardTypingTest::AddChildMakers();
        HUD::SetChildMaker(HUD::ChildResearchScreen, &ResearchScreen::Make);
        HUD::SetChildMaker(HUD::ChildRelationshipsScreen, &RelationshipsScreen::Make);
    }
};

TEST_F(ScreenKeyboardTest, EnterInTheShownResearchScreenOpensTheChatAndTheRelationshipsScreenKeepsIt) {
    FrontEndScreen* research = hud.GetScreen(HUD::ChildResearchScreen);
    FrontEndScreen* relationships = hud.GetScreen(HUD::ChildRelationshipsScreen);
    ASSERT_NE(research, nullptr);
    ASSERT_NE(relationships, nullptr);
    ASSERT_FALSE(research->GetWindows().IsEmpty()) << "the screen owns the focus list of its controls";
    EXPECT_EQ(research->GetWindows()[0]->GetFocusWindow(), static_cast<FocusWindow*>(research));

    relationships->Show();
    TapKey(kKeyEnter);
    EXPECT_FALSE(chat->IsTyping()) << "the relationships screen keeps Enter from the HUD";
    relationships->Hide();

    research->Show();
    TapKey(kKeyEnter);
    ASSERT_TRUE(chat->IsTyping());
    TypeKeys(u"gg");
    EXPECT_EQ(std::u16string(chat->textEntry.GetText()), u"gg");
    TapKey(kKeyEnter);
    EXPECT_FALSE(chat->IsTyping());
    EXPECT_EQ(QueuedChat(), std::vector<std::u16string>{u"gg"});
    EXPECT_TRUE(research->IsVisible()) << "the keys closed nothing";
    research->Hide();
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
