// What the simulation tells the local player's views of its entities: the empire window pins
// the local player's new planets, ships and starbases (each kind under its own setting), an
// entity leaving the galaxy leaves the empire window and the detailed info card, and a
// selected entity that changed hands has the user's pending actions checked, the rename
// window closed and the empire window refreshed. The HUD's answer is installed at start-up;
// without one nobody is told.
#pragma once

namespace Zorv {

class Entity;

// The settings that pin the local player's new entities of a kind in the empire window.
struct EmpireWindowAutoPin {
    static constexpr int kPlanetsSetting = 84;
    static constexpr int kCapitalShipsSetting = 85;
    static constexpr int kFrigatesSetting = 86;
    // Whether the setting is on (off without settings).
    static bool IsOn(int setting);
};

class ILocalViewNotices {
public:
    // The empire window pins the entity.
    virtual void PinInEmpireWindow(Entity* entity) = 0;
    // The entity leaves the galaxy: the empire window's pins and rows and the detailed info
    // card let go of it.
    virtual void OnEntityReleased(Entity* entity) = 0;
    // The user action system cancels what the selection can no longer do
    // (UserActionSystem::ValidateActionStates).
    virtual void ValidateUserActionStates() = 0;
    // The rename window, when open: its target cleared, closed and hidden; true when it was
    // open.
    virtual bool CloseRenameWindow() = 0;
    // The empire window rebuilds its entries and scrolls to the sub-selected entity.
    virtual void RefreshEmpireWindow() = 0;

protected:
    ~ILocalViewNotices() = default;
};

void SetLocalViewNotices(ILocalViewNotices* notices);
ILocalViewNotices* GetLocalViewNotices();

// The calls through the installed views; nothing without them.
void PinInEmpireWindow(Entity* entity);
void NotifyLocalViewsOfRelease(Entity* entity);
void ValidateLocalUserActionStates();
bool CloseLocalRenameWindow();
void RefreshLocalEmpireWindow();

}  // namespace Zorv
