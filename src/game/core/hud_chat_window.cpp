#include "game/core/hud_chat_window.h"

namespace Zorv {

namespace {
IHUDChatWindow* g_ChatWindow = nullptr;
ILobbyChatList* g_LobbyChatList = nullptr;
}  // namespace

void SetLobbyChatList(ILobbyChatList* list) { g_LobbyChatList = list; }
ILobbyChatList* GetLobbyChatList() { return g_LobbyChatList; }

void SetHUDChatWindow(IHUDChatWindow* window) { g_ChatWindow = window; }
IHUDChatWindow* GetHUDChatWindow() { return g_ChatWindow; }

void AddChatTextLine(const Char* text) {
    if (g_ChatWindow != nullptr && text != nullptr) g_ChatWindow->AddTextLine(text);
}

void SetupActionGridSlots() {
    if (g_ChatWindow != nullptr) g_ChatWindow->SetupActionGridSlots();
}

}  // namespace Zorv
