// The HUD's message area: lines of chat and notices that stay for a while and then fade on the
// real clock, and above them the one-line entry in which the local player types chat and chat
// commands. Typed text is parsed, then sent to the chosen players of the game as a chat command
// or handed to the chat formatter (the ignore list and the lobby). Every line is also logged.
#pragma once

#include <string>
#include <vector>

#include "engine/network/chat.h"
#include "engine/window/focus_window.h"
#include "engine/window/text_entry.h"
#include "engine/window/text_list.h"
#include "engine/window/window.h"
#include "game/core/hud_chat_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

struct ChatWindowDef : public WindowDef {
    struct AreasDef : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        int offsetFromTop = 0;
        Size size;
    };

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    float messageVisibleTime = 0.0f;
    float messageFadeTime = 0.0f;
    int textEntryHeight = 0;
    int textListTopOffset = 0;
    AreasDef lowResFloatingAreasDef;
    AreasDef highResFloatingAreasDef;
    AreasDef embeddedAreasDef;
};

class ChatWindow : public Window, public FocusWindow, public FocusWindowCallback, public IHUDChatWindow {
public:
    // A HUD this many pixels high or less uses the low-resolution placement.
    static constexpr int kLowResHeight = 768;
    static constexpr int kMaxEntryLength = 199;

    class CustomTextList : public TextList {
    public:
        explicit CustomTextList(ChatWindow* owner_);

        // The pointer never selects or highlights a line.
        bool OnCursorButtonPressed(const Point&, int) override { return false; }
        bool OnCursorButtonClicked(const Point&, int) override { return false; }
        bool OnCursorOver(const Point&) override { return false; }
        // Scrolls only while the entry is open, showing every line again.
        bool OnCursorWheel(const Point& point, float amount) override;
        Brush::Margins GetItemMargins() override { return Brush::Margins(); }

        // Appends a timed line; the oldest goes first when the list is full.
        void AddLine(const Char* text, const Color& colour);
        // Restarts every line's timing.
        void ShowAllLines();
        // 1 while the line is fresh, then fading to 0 on the real clock.
        float GetLineAlpha(int index) const;

        ChatWindow* owner;
    };

    class CustomTextEntry : public TextEntry, public TextEntryCallback, public ChatParserCallback {
    public:
        explicit CustomTextEntry(ChatWindow* owner_);

        // Enter sends and closes; Tab completes a name; anything else edits.
        bool OnKeyboardEvent(const KeyboardEvent& event) override;
        // Parses the text and sends it or hands it to the formatter; the entry then holds the
        // follow-up text (the allies or whisper command ready for the next line).
        void SendText(bool& hasLine, ChatLine& line);

        // ChatParserCallback.
        std::u16string GetText() override;
        void SetText(const std::u16string& text) override;
        void GetNames(int kind, std::vector<std::u16string>& names) override;

        // The human players of the game on other machines, in slot order; the allied ones.
        std::vector<std::u16string> GetOtherHumanPlayerNames() const;
        std::vector<std::u16string> GetAlliedPlayerNames() const;

        ChatWindow* owner;
        ChatParser parser{this};
    };

    ChatWindow();
    ~ChatWindow() override;

    // Lines: coloured, in the system colour, a player's chat, the lobby's chat.
    void AddColoredMessage(const Char* text, const Color& colour);
    void AddMessage(const Char* text);
    // An index outside 0..9 is reported and shows nothing; a type without a form shows
    // nothing; an ignored sender's message shows nothing and makes no sound.
    void AddPlayerMessage(const Char* text, int playerIndex, int messageType) override;
    void AddLobbyMessage(const Char* name, const Char* text, int lobbyContext);

    // The ignore list from and to "ignore.txt" in the settings folder (a window of its own
    // keeps its list in memory only).
    void LoadIgnoreList();

    // The HUD's side: the entry opened with Enter, closed with Escape, emptied for a new game.
    void OpenEntry();
    void CloseEntry();
    void Reset();
    bool IsTyping() const { return isTyping; }

    // The placement for the HUD's area and whether a full screen is open.
    Rectangle ComputeArea(const Rectangle& hudArea, bool isFullScreenOpen) const;
    void UpdateLayout();

    // Window: presses and clicks pass through to the main view.
    bool OnCursorButtonPressed(const Point&, int) override { return false; }
    bool OnCursorButtonClicked(const Point&, int) override { return false; }
    void Paint(const Point& cursor) override;

    // IHUDChatWindow.
    void AddTextLine(const Char* text) override { AddMessage(text); }
    void SetupActionGridSlots() override;

    // FocusWindowCallback: nothing is taken.
    bool Query() override { return false; }

    ChatWindowDef definition;
    CustomTextList textList{this};
    bool isTyping = false;
    CustomTextEntry textEntry{this};
    IgnoreList ignoreList;

protected:
    // "UI_COMMON_DEFAULTNOTICE".
    virtual void PlayNoticeSound();
};

}  // namespace Zorv
