// The construction part of an entity that is built over time (a starbase, a planet module):
// whether its construction has finished, how far it has come, whether it may go on, and the
// fraction last synchronised for everyone to see.
#pragma once

namespace Zorv {

class IBuildOverTime {
public:
    virtual ~IBuildOverTime() = default;
    virtual bool IsConstructionFinished() const = 0;
    // The fraction of the construction done, 0 to 1.
    virtual float GetConstructionPerc() const = 0;
    // Whether the construction may advance now.
    virtual bool CanProgressConstruction() const = 0;

    // The construction fraction last synchronised; a structure whose construction has not
    // visibly begun (0 or less) still counts as a placeholder.
    float prevConstructionPerc = 0.0f;
};

}  // namespace Zorv
