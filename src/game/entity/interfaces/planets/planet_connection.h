// The planet-connection part of a connection entity as the orbit bodies read it: its two end
// points and its kind (built with the planet connections).
#pragma once

namespace Zorv {

class Entity;

struct PlanetConnectionType {
    enum Enum : int { PhaseLane = 0, Wormhole = 1 };
};

class IPlanetConnection {
public:
    virtual ~IPlanetConnection() = default;

    // The other end as seen from the body: B from A, A from B, null from anywhere else.
    Entity* GetOtherEnd(const Entity* body) const {
        if (body == endA) return endB;
        if (body == endB) return endA;
        return nullptr;
    }

    Entity* endA = nullptr;
    Entity* endB = nullptr;
    int type = PlanetConnectionType::PhaseLane;
};

}  // namespace Zorv
