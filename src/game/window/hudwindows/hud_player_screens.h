// The heads-up display's per-player screens, as the players subsystem sees them: they are
// rebuilt whenever the active player changes. The heads-up display installs its
// implementation when it exists; until then nobody is told.
#pragma once

namespace Zorv {

class IHUDPlayerScreens {
public:
    virtual void RebuildPlayerScreens() = 0;

protected:
    ~IHUDPlayerScreens() = default;
};

void SetHUDPlayerScreens(IHUDPlayerScreens* screens);
IHUDPlayerScreens* GetHUDPlayerScreens();

}  // namespace Zorv
