// The construction part of an entity that is built over time (a starbase, a planet module):
// here only whether its construction has finished.
#pragma once

namespace Zorv {

class IBuildOverTime {
public:
    virtual ~IBuildOverTime() = default;
    virtual bool IsConstructionFinished() const = 0;
};

}  // namespace Zorv
