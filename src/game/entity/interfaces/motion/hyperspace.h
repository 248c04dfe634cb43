// The phase-jump part of an entity as the mover and the galaxy tree read it: the state of its
// jump and the queries over it.
#pragma once

namespace Zorv {

class Entity;

struct HyperspaceState {
    enum Enum : int { None = 0, Charging = 1, Hyperspace = 2, EnteringWormhole = 3, Wormhole = 4 };
};

class IHyperspace {
public:
    virtual ~IHyperspace() = default;

    // The entity's state; None for a null entity or one without the part.
    static int GetState(const Entity* entity);
    // The entity has the part and its state is not None (charging counts as locked).
    static bool IsInLockedHyperspaceState(const Entity* entity);
    // A null entity, one without the part, or the states None and Charging.
    static bool HasNotDeparted(const Entity* entity);
    // Whether the entity may leave its gravity well by a jump at all: it has the part, is not
    // a squad and can move. Starbases further need their owner's research, checked with the
    // starbase parts.
    static bool CanEntityHyperspace(const Entity* entity);

    int m_state = HyperspaceState::None;
};

}  // namespace Zorv
