// The keyboard as the window tree takes it: which event a pressed key gives with the
// modifier keys held, and which windows the event is offered to (the focus windows on top,
// a focus window that holds the keyboard keeping it from the windows below, one that does not
// hold it giving keys only to a focused text entry).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/button.h"
#include "engine/window/focus_window.h"
#include "engine/window/keyboard_input.h"
#include "engine/window/text_entry.h"
#include "engine/window/window_test_scopes.h"
#include "support/draw_record.h"

namespace Zorv {
namespace {

TEST(KeyboardInput, EachKeyGivesItsEventWithTheModifiersHeld) {
    using K = KeyboardEventKind;
    struct Case {
        int key;
        bool alt, ctrl, shift;
        bool gives;
        int kind;
        Char character;
    };
    const Case cases[] = {
        // Characters of the US layout, Shift applied.
        {0x1E, false, false, false, true, K::Character, u'a'},
        {0x1E, false, false, true, true, K::Character, u'A'},
        {0x02, false, false, false, true, K::Character, u'1'},
        {0x02, false, false, true, true, K::Character, u'!'},
        {0x28, false, false, true, true, K::Character, u'"'},
        {0x2B, false, false, false, true, K::Character, u'\\'},
        {0x35, false, false, true, true, K::Character, u'?'},
        {0x4F, false, false, false, true, K::Character, u'1'},
        // The editing and navigation keys, whatever Shift and Ctrl say.
        {0x39, false, false, false, true, K::Space, 0},
        {0x0E, false, false, false, true, K::Backspace, 0},
        {0x1C, false, false, false, true, K::Enter, 0},
        {0x9C, false, false, false, true, K::Enter, 0},
        {0x01, false, false, false, true, K::Escape, 0},
        {0x0F, false, false, true, true, K::Tab, 0},
        {0xC8, false, false, false, true, K::Up, 0},
        {0xD0, false, false, false, true, K::Down, 0},
        {0xCB, false, true, false, true, K::Left, 0},
        {0xCD, false, false, true, true, K::Right, 0},
        {0xC7, false, false, false, true, K::Home, 0},
        {0xCF, false, false, false, true, K::End, 0},
        {0xD3, false, false, false, true, K::Delete, 0},
        // Ctrl: the clipboard keys, and no character.
        {0x2D, false, true, false, true, K::Cut, 0},
        {0x2E, false, true, false, true, K::Copy, 0},
        {0x2F, false, true, true, true, K::Paste, 0},
        {0x1E, false, true, false, false, 0, 0},
        // Alt keeps every key from the windows.
        {0x1E, true, false, false, false, 0, 0},
        {0x1C, true, false, false, false, 0, 0},
        // Keys that type nothing, and codes outside the keyboard.
        {0x3B, false, false, false, false, 0, 0},
        {0x2A, false, false, false, false, 0, 0},
        {0x1D, false, false, false, false, 0, 0},
        {0, false, false, false, false, 0, 0},
        {-5, false, false, false, false, 0, 0},
        {300, false, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        KeyboardEvent event;
        event.kind = 99;
        const bool gives = MakeKeyboardEvent(c.key, c.alt, c.ctrl, c.shift, event);
        const std::string label = "key " + std::to_string(c.key) + " alt " + std::to_string(c.alt) + " ctrl " +
                                  std::to_string(c.ctrl) + " shift " + std::to_string(c.shift);
        EXPECT_EQ(gives, c.gives) << label;
        if (!gives) continue;
        EXPECT_EQ(event.kind, c.kind) << label;
        EXPECT_EQ(event.character, c.character) << label;
        EXPECT_EQ(event.repeatCount, 1) << label;
    }
}

// A window that records the keyboard events it gets and answers as it is told.
class KeyWindow : public Window {
public:
    explicit KeyWindow(const Char* name, bool handles_ = false) : Window(name), handles(handles_) {}
    bool OnKeyboardEvent(const KeyboardEvent& event) override {
        kinds.push_back(event.kind);
        return handles;
    }
    bool handles;
    std::vector<int> kinds;
};

// A focus window's owner with its callback: Query answers as it is told; the callback's
// keyboard operation records and answers as told.
class KeyOwner : public FocusWindow, public FocusWindowCallback, public Window {
public:
    KeyOwner(const Char* name, bool holds_) : Window(name), holds(holds_) {
        SetOwner(this);
        SetCallback(this);
    }
    bool Query() override { return holds; }
    bool OffersEveryKeyToFocused() override { return offersEveryKey; }
    bool OnKeyboardEvent(const KeyboardEvent& event) override {
        kinds.push_back(event.kind);
        return handles;
    }
    bool holds;
    bool offersEveryKey = true;
    bool handles = false;
    std::vector<int> kinds;
};

class KeyboardDispatchTest : public testing::Test, public ButtonCallback {
protected:
    KeyboardDispatchTest() {
        root.AddChild(&display);
        display.AddChild(&button);
        display.AddChild(&renameEntry);
        root.AddChild(&dialog);
        dialog.AddChild(&panel);
        panel.AddChild(&dialogEntry);
        dialog.SetVisible(false);
        for (Window* w : std::vector<Window*>{&root, &display, &button, &renameEntry, &dialog, &panel, &dialogEntry}) {
            w->SetArea({0, 0, 400, 300});
        }
    }
    ~KeyboardDispatchTest() override {
        panel.RemoveChild(&dialogEntry);
        dialog.RemoveChild(&panel);
        root.RemoveChild(&dialog);
        display.RemoveChild(&renameEntry);
        display.RemoveChild(&button);
        root.RemoveChild(&display);
    }
    void OnButtonPressed(Button*, int) override { ++presses; }
    static KeyboardEvent Event(int kind, Char c = 0) { return {kind, c, 1}; }
    static KeyboardEvent Character(Char c) { return Event(KeyboardEventKind::Character, c); }

    Testing::DrawRecord record;
    Testing::TestWindowImpl look;
    Testing::TestModifier modifier;
    int presses = 0;
    Window root{u"Root"};
    // The display at the bottom does not hold the keyboard; a dialog on top does.
    KeyOwner display{u"Display", false};
    Button button{u"Button", 0, this};
    TextEntry renameEntry{u"RenameEntry"};
    KeyOwner dialog{u"Dialog", true};
    KeyWindow panel{u"Panel"};
    TextEntry dialogEntry{u"DialogEntry"};
};

TEST_F(KeyboardDispatchTest, AFocusWindowThatDoesNotHoldTheKeyboardGivesKeysOnlyToAFocusedTextEntry) {
    ASSERT_EQ(display.GetFocused(), &button);
    // A focused button there is not pressed by Enter: the owner's callback gets the key.
    EXPECT_FALSE(DispatchKeyboardEvent(root, Event(KeyboardEventKind::Enter)));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(display.kinds, std::vector<int>{KeyboardEventKind::Enter});
    display.handles = true;
    EXPECT_TRUE(DispatchKeyboardEvent(root, Event(KeyboardEventKind::Enter)));
    display.handles = false;

    // A focused entry takes the characters; a key it leaves goes on to the callback.
    display.SetFocusedWindow(&renameEntry);
    EXPECT_TRUE(DispatchKeyboardEvent(root, Character(u'N')));
    EXPECT_TRUE(DispatchKeyboardEvent(root, Character(u'o')));
    EXPECT_EQ(std::u16string(renameEntry.GetText()), u"No");
    display.kinds.clear();
    EXPECT_FALSE(DispatchKeyboardEvent(root, Event(KeyboardEventKind::Escape)));
    EXPECT_EQ(display.kinds, std::vector<int>{KeyboardEventKind::Escape});

    // A hidden entry is focused no more.
    renameEntry.SetVisible(false);
    EXPECT_FALSE(DispatchKeyboardEvent(root, Character(u'x')));
    EXPECT_EQ(std::u16string(renameEntry.GetText()), u"No");
}

TEST_F(KeyboardDispatchTest, AShownFocusWindowThatHoldsTheKeyboardKeepsItFromTheWindowsBelow) {
    display.SetFocusedWindow(&renameEntry);
    dialog.SetVisible(true);
    ASSERT_EQ(dialog.GetFocused(), &dialogEntry);
    EXPECT_TRUE(DispatchKeyboardEvent(root, Character(u'h')));
    EXPECT_TRUE(DispatchKeyboardEvent(root, Event(KeyboardEventKind::Space)));
    EXPECT_TRUE(DispatchKeyboardEvent(root, Character(u'i')));
    EXPECT_EQ(std::u16string(dialogEntry.GetText()), u"h i");
    EXPECT_EQ(std::u16string(renameEntry.GetText()), u"") << "the entry below gets nothing";

    // A key the entry leaves climbs through its parents to the owner's callback, and stops
    // there, handled or not.
    EXPECT_FALSE(DispatchKeyboardEvent(root, Event(KeyboardEventKind::Enter)));
    EXPECT_EQ(panel.kinds, std::vector<int>{KeyboardEventKind::Enter});
    EXPECT_EQ(dialog.kinds, std::vector<int>{KeyboardEventKind::Enter});
    EXPECT_TRUE(display.kinds.empty());
    panel.handles = true;
    EXPECT_TRUE(DispatchKeyboardEvent(root, Event(KeyboardEventKind::Escape)));
    EXPECT_EQ(dialog.kinds.size(), 1u) << "a parent that handles it ends the climb";

    // A holding owner without a focused window still keeps the keys.
    dialog.SetFocusIndex(-1);
    EXPECT_FALSE(DispatchKeyboardEvent(root, Character(u'z')));
    EXPECT_EQ(dialog.kinds.size(), 2u);
    EXPECT_EQ(std::u16string(renameEntry.GetText()), u"");

    // Hidden, it takes nothing and the display below has its keys again.
    dialog.SetVisible(false);
    EXPECT_TRUE(DispatchKeyboardEvent(root, Character(u'z')));
    EXPECT_EQ(std::u16string(renameEntry.GetText()), u"z");
    EXPECT_EQ(dialog.kinds.size(), 2u);
    // Under a hidden parent nothing takes keys.
    root.SetVisible(false);
    EXPECT_FALSE(DispatchKeyboardEvent(root, Character(u'y')));
    EXPECT_EQ(std::u16string(renameEntry.GetText()), u"z");
    root.SetVisible(true);
}

// A full screen on top holds the keyboard but offers it only to a focused text entry: the
// button that joined its list first is not pressed by Enter, the screen's own operation gets
// the key, and the display below gets nothing.
TEST_F(KeyboardDispatchTest, AHoldingOwnerThatOffersKeysOnlyToTextEntriesKeepsTheRestForItself) {
    KeyOwner screen{u"Screen", true};
    screen.offersEveryKey = false;
    Button screenButton{u"ScreenButton", 1, this};
    TextEntry screenEntry{u"ScreenEntry"};
    screen.AddChild(&screenButton);
    screen.AddChild(&screenEntry);
    for (Window* w : std::vector<Window*>{&screen, &screenButton, &screenEntry}) w->SetArea({0, 0, 400, 300});
    root.AddChild(&screen);
    display.SetFocusedWindow(&renameEntry);
    ASSERT_EQ(screen.GetFocused(), &screenButton);

    const struct {
        int kind;
        Char character;
    } keys[] = {{KeyboardEventKind::Enter, 0}, {KeyboardEventKind::Space, 0}, {KeyboardEventKind::Character, u'q'}};
    for (const auto& key : keys) {
        EXPECT_FALSE(DispatchKeyboardEvent(root, Event(key.kind, key.character))) << key.kind;
    }
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(screen.kinds, (std::vector<int>{KeyboardEventKind::Enter, KeyboardEventKind::Space,
                                              KeyboardEventKind::Character}));
    EXPECT_TRUE(display.kinds.empty());
    EXPECT_EQ(std::u16string(renameEntry.GetText()), u"") << "the entry below gets nothing";

    // The focused entry takes the characters; Enter, which it leaves, reaches the screen.
    screen.SetFocusedWindow(&screenEntry);
    screen.kinds.clear();
    EXPECT_TRUE(DispatchKeyboardEvent(root, Character(u'o')));
    EXPECT_TRUE(DispatchKeyboardEvent(root, Character(u'k')));
    EXPECT_EQ(std::u16string(screenEntry.GetText()), u"ok");
    EXPECT_FALSE(DispatchKeyboardEvent(root, Event(KeyboardEventKind::Enter)));
    EXPECT_EQ(screen.kinds, std::vector<int>{KeyboardEventKind::Enter});
    EXPECT_TRUE(display.kinds.empty());

    root.RemoveChild(&screen);
    screen.RemoveChild(&screenEntry);
    screen.RemoveChild(&screenButton);
}

}  // namespace
}  // namespace Zorv
