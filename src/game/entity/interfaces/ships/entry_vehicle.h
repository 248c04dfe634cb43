// The entry-vehicle part of a planet-invasion craft as its effects read it: the entity it is
// bound for and how far from it its effects reach.
#pragma once

namespace Zorv {

class Entity;

class IEntryVehicle {
public:
    virtual ~IEntryVehicle() = default;

    Entity* GetTarget() const { return target; }
    // 0.75 x (the target's spatial radius minus its mesh radius); 0 without a target.
    float GetMaxEffectDistance() const;

    Entity* target = nullptr;
};

}  // namespace Zorv
