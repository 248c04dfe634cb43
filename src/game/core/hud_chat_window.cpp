/*
 * Forwards chat lines and action grid rebuilds to the installed window, and merges the rebuilds
 * asked for while a hold is alive.
 */
#include "game/core/hud_chat_window.h"

namespace Zorv {

namespace {
IHUDChatWindow* g_ChatWindow = nullptr;
ILobbyChatList* g_LobbyChatList = nullptr;
int g_GridRebuildHolds = 0;
bool g_GridRebuildAsked = false;
}  // namespace

void SetLobbyChatList(ILobbyChatList* list) { g_LobbyChatList = list; }
ILobbyChatList* GetLobbyChatList() { return g_LobbyChatList; }

void SetHUDChatWindow(IHUDChatWindow* window) { g_ChatWindow = window; }
IHUDChatWindow* GetHUDChatWindow() { return g_ChatWindow; }

void AddChatTextLine(const Char* text) {
    if (g_ChatWindow != nullptr && text != nullptr) g_ChatWindow->AddTextLine(text);
}

void SetupActionGridSlots() {
    // Holds are counted, so they may nest.
    if (g_GridRebuildHolds > 0) {
        g_GridRebuildAsked = true;
        return;
    }
    if (g_ChatWindow != nullptr) g_ChatWindow->SetupActionGridSlots();
}

ActionGridRebuildsHeld::ActionGridRebuildsHeld() { ++g_GridRebuildHolds; }

ActionGridRebuildsHeld::~ActionGridRebuildsHeld() {
    // With two nested holds the count goes 2, 1, 0, and only the step to 0 can rebuild.
    if (--g_GridRebuildHolds > 0 || !g_GridRebuildAsked) return;
    // Cleared first, or the next hold would rebuild unasked; the count is 0, so the call goes
    // through.
    g_GridRebuildAsked = false;
    SetupActionGridSlots();
}

}  // namespace Zorv
