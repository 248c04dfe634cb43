// The ping part of an entity: a player points the other players at it. The ping is
// remembered by its real time, tells the local player who pinged what (unless the local
// player pinged it or no message is asked for) and always shows the ping effect on it.
#pragma once

namespace Zorv {

class Entity;

class IPing {
public:
    // The game event of a ping, in the ping category.
    static constexpr int kPingGameEventId = 56;
    // The last ping time of an entity never pinged, as the entity classes start it.
    static constexpr float kNoPingTime = -1.0f;

    IPing() = default;
    virtual ~IPing() = default;
    IPing(const IPing&) = delete;
    IPing& operator=(const IPing&) = delete;

    // Called on the target's own part. pingingPlayer may be null (a ping of the tutorial).
    void Ping(Entity* pingingPlayer, Entity* target, bool showMessage);
    // The same at the given real time.
    void Ping(Entity* pingingPlayer, Entity* target, bool showMessage, float now);

    // The real time of the last ping (0 until the first).
    float lastPingTime = 0.0f;
};

}  // namespace Zorv
