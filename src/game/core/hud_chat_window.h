// The heads-up display's chat window and action grid as the commands see them: a line of
// text, a player's message, and the rebuild of the action grid after a setting changed. The
// heads-up display installs its implementation; until then nothing is shown.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class IHUDChatWindow {
public:
    // One finished line (already formatted).
    virtual void AddTextLine(const Char* text) = 0;
    // A player's message: own messages as sent, others as received, worded for the message
    // type; the window drops messages of ignored players.
    virtual void AddPlayerMessage(const Char* message, int fromPlayerIndex, int messageType) = 0;
    // The action grid's slots for the current selection (UserInputGrid::SetupSlots).
    virtual void SetupActionGridSlots() = 0;

protected:
    ~IHUDChatWindow() = default;
};

void SetHUDChatWindow(IHUDChatWindow* window);
IHUDChatWindow* GetHUDChatWindow();

// The chat list of the multiplayer lobby screen, while that screen exists: appends one line
// and scrolls to it.
class ILobbyChatList {
public:
    virtual void AddLobbyChatLine(const Char* text) = 0;

protected:
    ~ILobbyChatList() = default;
};

void SetLobbyChatList(ILobbyChatList* list);
ILobbyChatList* GetLobbyChatList();

// The calls through the installed window; nothing without one.
void AddChatTextLine(const Char* text);
// While rebuilds are held (ActionGridRebuildsHeld) the rebuild is only noted.
void SetupActionGridSlots();

// While one lives (on the simulation thread) the action grid's rebuilds wait: the last one to
// end rebuilds the grid once when any rebuild was asked for meanwhile. A step that changes the
// settings of many units (the AI update) shows the grid of its end, rebuilt once.
class ActionGridRebuildsHeld {
public:
    ActionGridRebuildsHeld();
    ~ActionGridRebuildsHeld();
    ActionGridRebuildsHeld(const ActionGridRebuildsHeld&) = delete;
    ActionGridRebuildsHeld& operator=(const ActionGridRebuildsHeld&) = delete;
};

}  // namespace Zorv
