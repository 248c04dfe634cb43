// The empire-window node part: the entity that stands for a place in the empire window's
// tree; the galaxy's one hyperspace node carries the flag that marks it.
#pragma once

namespace Zorv {

class IEmpireWindowNode {
public:
    virtual ~IEmpireWindowNode() = default;

    bool isHyperspaceNode = false;
};

}  // namespace Zorv
