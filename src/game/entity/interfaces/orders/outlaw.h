// The outlaw part of an entity: whether it belongs to no side's law (outlaw units are not
// booked in statistics and are fought by everyone).
#pragma once

namespace Zorv {

class IOutlaw {
public:
    virtual ~IOutlaw() = default;

    bool isOutlaw = false;
};

}  // namespace Zorv
