// One step-wise behaviour of a ship, a fighter or a mission. A routine is done until its first
// Start; Start runs OnStart, Finish runs OnFinish at most once per start. The done flag is part
// of the routine's saved state, so a loaded routine resumes as it was saved.
#pragma once

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"

namespace Zorv {

class Entity;

class Routine {
public:
    explicit Routine(Entity* owner_) : owner(owner_) {}
    virtual ~Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    // Running from either state: the flag is cleared before OnStart, which may finish the
    // routine at once.
    virtual void Start();
    // Done, then OnFinish; nothing when already done (also from inside OnFinish).
    virtual void Finish();
    // "isDone".
    virtual void ReadState(Archive& archive);
    virtual void WriteState(Archive& archive);
    virtual bool IsDone() const { return isDone; }
    // How the order AI steps a running routine.
    void Step(float elapsedSeconds) {
        ZV_ASSERT_MSG(!isDone, u"!isDone");
        Update(elapsedSeconds);
    }

    // One step; the caller steps only a routine that is running.
    virtual void Update(float elapsedSeconds) = 0;
    virtual void OnStart() = 0;
    virtual void OnFinish() = 0;

    Entity* GetOwner() const { return owner; }

protected:
    Entity* owner;
    bool isDone = true;
};

}  // namespace Zorv
