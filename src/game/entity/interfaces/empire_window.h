// The empire-window part of an entity: its two node records in the empire window (the first
// one's children-visible flag is user-interface state that the owning entity saves), and whether
// the entity is shown there.
#pragma once

namespace Zorv {

class IEmpireWindow {
public:
    struct EmpireWindowInfo {
        bool areChildrenVisible = false;
    };

    virtual ~IEmpireWindow() = default;
    virtual bool IsShownInEmpireWindow() const { return true; }

    EmpireWindowInfo infos[2];
};

}  // namespace Zorv
