// The heads-up display's screens a game event's focus action opens: research at a field, a
// player's screen, the relationships screen, and the NPC screen at its pirate or market tab
// after every full screen closes. The heads-up display installs its implementation; without
// one nothing opens.
#pragma once

namespace Zorv {

class IHUDFocusScreens {
public:
    enum NPCScreenTab : int { PirateTab = 0, MarketTab = 1 };
    virtual void OpenResearchScreen(int researchField) = 0;
    virtual void OpenPlayerScreen(int playerIndex) = 0;
    virtual void OpenRelationshipsScreen(int playerIndex) = 0;
    // Closes every full screen (the extra one included).
    virtual void CloseAllScreens() = 0;
    // Selects the tab and shows the NPC screen when it is not shown.
    virtual void ShowNPCScreen(int tab) = 0;

protected:
    ~IHUDFocusScreens() = default;
};

IHUDFocusScreens* GetHUDFocusScreens();
void SetHUDFocusScreens(IHUDFocusScreens* screens);

}  // namespace Zorv
