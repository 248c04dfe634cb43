// The construction part of an entity that is built over time (a starbase, a planet module):
// here whether its construction has finished and how far it has come.
#pragma once

namespace Zorv {

class IBuildOverTime {
public:
    virtual ~IBuildOverTime() = default;
    virtual bool IsConstructionFinished() const = 0;
    // The fraction of the construction done, 0 to 1.
    virtual float GetConstructionPerc() const = 0;
};

}  // namespace Zorv
