// The heads-up display's per-player screens, as the players subsystem sees them: they are
// rebuilt whenever the active player changes, and a player's tab is flagged when that
// player sends the local player something to answer (its relationships tab when it nears a
// diplomatic victory). The heads-up display installs its
// implementation when it exists; until then nobody is told.
#pragma once

namespace Zorv {

class IHUDPlayerScreens {
public:
    virtual void RebuildPlayerScreens() = 0;
    // The tab of the player asks for the local player's attention (a quest or an offer came
    // from that player); nothing when no tab shows it.
    virtual void FlagPlayerTab(int playerIndex) = 0;
    // The player's tab of the relationships screen asks for attention (the player nears a
    // diplomatic victory); nothing when no tab shows it.
    virtual void FlagRelationshipTab(int playerIndex) = 0;
    // The player screen's active tab shows its player afresh (after a defeat); nothing
    // without a player screen.
    virtual void RefreshActivePlayerTab() = 0;

protected:
    ~IHUDPlayerScreens() = default;
};

void SetHUDPlayerScreens(IHUDPlayerScreens* screens);
IHUDPlayerScreens* GetHUDPlayerScreens();

}  // namespace Zorv
