// What the galaxy tells the heads-up display's empire window: after a saved game is loaded,
// every entry is to be refreshed. Installed by the heads-up display; without one nothing is
// told.
#pragma once

namespace Zorv {

class IEmpireWindowRefresh {
public:
    virtual void MarkAllEmpireWindowEntriesForRefresh() = 0;

protected:
    ~IEmpireWindowRefresh() = default;
};

IEmpireWindowRefresh* GetEmpireWindowRefresh();
void SetEmpireWindowRefresh(IEmpireWindowRefresh* refresh);

}  // namespace Zorv
