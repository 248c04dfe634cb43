// The phase-jump part of an entity as the mover and the galaxy tree read it: the state of its
// jump and the queries over it.
#pragma once

#include "engine/math/galaxy_position.h"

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
    // Where a mover that follows the target into another gravity well comes out of its jump:
    // the destination of the mover's jump segment (drawn or simulated position by display)
    // when that jump goes to the target's orbit body. False, out untouched, when the two are
    // in the same gravity well, the mover has no phase-jump part or no jump there.
    static bool GetJumpArrivalPosition(GalaxyPosition& out, const Entity* mover, const Entity* target, bool display);

    int m_state = HyperspaceState::None;
};

}  // namespace Zorv
