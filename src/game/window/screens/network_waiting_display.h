// What the lock step's frame pacing asks of the escape menu and the heads-up display when a
// machine waits for granted ticks: the escape menu's waiting mark (set when the menu was
// opened for waiting), its network-status tab, and closing every HUD screen. The screens
// install themselves; without them nothing is shown and the game keeps waiting.
#pragma once

namespace Zorv {

class IEscapeMenuWaiting {
public:
    virtual bool IsWaitingMarkSet() const = 0;
    virtual void SetWaitingMark(bool set) = 0;
    virtual bool IsVisible() const = 0;
    // Whether the menu may be closed now (a sub-dialog may hold it open).
    virtual bool CanClose() const = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void SelectNetworkStatusTab() = 0;

protected:
    ~IEscapeMenuWaiting() = default;
};

class IHUDScreens {
public:
    virtual void CloseAllScreens() = 0;

protected:
    ~IHUDScreens() = default;
};

// The installed screens; null when none is installed.
IEscapeMenuWaiting* GetEscapeMenuWaiting();
void SetEscapeMenuWaiting(IEscapeMenuWaiting* menu);
IHUDScreens* GetHUDScreens();
void SetHUDScreens(IHUDScreens* hud);

}  // namespace Zorv
