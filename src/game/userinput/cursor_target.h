// What an order at the cursor would aim at: the selected entity that would carry it out, the
// entity aimed at or the orbit body whose grid holds the point, and the point itself as an
// offset from that body's centre in its grid plane with the grid's height along its up axis.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"

namespace Zorv {

class Entity;

struct CursorTarget {
    Entity* m_pActor = nullptr;
    Entity* m_pTarget = nullptr;
    bool m_HasPoint = false;
    Vector3 m_Point;
    float m_ZOffset = 0.0f;
    bool m_HasNoRangeLimit = false;

    // The point plus the target's up axis (as the main view draws it) times the height.
    Vector3 GetOffset() const;
    // The target's position, moved by the offset when the target is a point; the zero
    // position without a target or when it has no spatial part.
    GalaxyPosition GetGalaxyPosition() const;
};

}  // namespace Zorv
