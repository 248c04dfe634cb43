// The experience part of a levelled ship: kills and actions hand it the experience they award.
#pragma once

namespace Zorv {

class IExperience {
public:
    virtual ~IExperience() = default;
    virtual void AddExperience(float amount) = 0;
};

}  // namespace Zorv
