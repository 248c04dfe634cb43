// The heads-up display's screens as a tutorial script steers them, beyond what a game event's
// focus action opens (IHUDFocusScreens): the closable flags of the player, relationships and
// NPC screens, which a script clears to keep a screen open while it explains it; the pacts page
// of a player tab; and the closing of the research screen. The heads-up display installs its
// implementation; without one nothing happens.
#pragma once

namespace Zorv {

class ITutorialScreens {
public:
    enum Screen : int { ScreenPlayer = 0, ScreenRelationships = 1, ScreenNPC = 2, ScreenCount = 3 };
    // The screen's closable flag (nothing for a screen that does not exist).
    virtual void SetScreenClosable(int screen, bool closable) = 0;
    // The player screen's tab at the position in its list of tabs opens on its pacts page.
    virtual void SetPlayerTabManagingPacts(int tabPosition) = 0;
    // Hides the research screen when it is shown and may be closed.
    virtual void CloseResearchScreen() = 0;

protected:
    ~ITutorialScreens() = default;
};

ITutorialScreens* GetTutorialScreens();
void SetTutorialScreens(ITutorialScreens* screens);

}  // namespace Zorv
