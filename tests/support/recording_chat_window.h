// A chat window that keeps what it was given, installed while it lives.
#pragma once

#include <string>
#include <vector>

#include "game/core/hud_chat_window.h"

namespace Zorv::Testing {

// One object fills both the HUD chat window slot and the lobby chat list slot, and keeps the texts
// of each in separate lists. Texts are copied, so a caller's buffer may go away after the call,
// but the pointers must not be null.
class RecordingChatWindow : public IHUDChatWindow, public ILobbyChatList {
public:
    struct Message {
        std::u16string text;
        int fromPlayerIndex;
        int messageType;
    };
    RecordingChatWindow() {
        SetHUDChatWindow(this);
        SetLobbyChatList(this);
    }
    ~RecordingChatWindow() {
        // Each slot is emptied only if it still holds this object, so a window installed later
        // stays in place.
        if (GetHUDChatWindow() == this) SetHUDChatWindow(nullptr);
        if (GetLobbyChatList() == this) SetLobbyChatList(nullptr);
    }
    RecordingChatWindow(const RecordingChatWindow&) = delete;
    RecordingChatWindow& operator=(const RecordingChatWindow&) = delete;

    void AddTextLine(const Char* text) override { lines.emplace_back(text); }
    void AddPlayerMessage(const Char* message, int fromPlayerIndex, int messageType) override {
        messages.push_back({message, fromPlayerIndex, messageType});
    }
    void SetupActionGridSlots() override { ++actionGridRebuilds; }
    void AddLobbyChatLine(const Char* text) override { lobbyLines.emplace_back(text); }

    std::vector<std::u16string> lines;
    std::vector<Message> messages;
    std::vector<std::u16string> lobbyLines;
    int actionGridRebuilds = 0;
};

}  // namespace Zorv::Testing
