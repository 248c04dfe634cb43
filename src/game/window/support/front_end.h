// The front end as the game's drawing asks it: the index of the open screen and of the one
// about to open, -1 when none. The main view hides its icons while either is set.
#pragma once

namespace Zorv {

class FrontEnd {
public:
    int screenIndex = -1;
    int pendingScreenIndex = -1;

    bool IsScreenOpenOrPending() const { return screenIndex != -1 || pendingScreenIndex != -1; }
    // The screen to open next; the front end switches to it in its own update.
    void ChangeScreen(int index) { pendingScreenIndex = index; }
    // Enters the front end from a game: the HUD window is hidden; unless asked to stay, the
    // main menu opens next.
    void Enter(bool stay);
    // Closes the open screen and drops the one pending (a match takes over the view).
    void Leave() {
        screenIndex = -1;
        pendingScreenIndex = -1;
    }
};

// Set while the front end exists; null means no front-end screen is open.
extern FrontEnd* g_FrontEnd;

inline bool IsFrontEndScreenOpenOrPending() { return g_FrontEnd != nullptr && g_FrontEnd->IsScreenOpenOrPending(); }

}  // namespace Zorv
