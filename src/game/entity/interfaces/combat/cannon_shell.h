// The cannon-shell part of a shell entity: its flight values, the launch at a planet or star
// and the impact that hands the target the shell's buff, shows the impact and releases the
// shell.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class CannonShellDef;
class Entity;
class GalaxyBasis;

class ICannonShell {
public:
    ICannonShell(Entity* owner_, const CannonShellDef* def_) : def(def_), owner(owner_) {}
    virtual ~ICannonShell() = default;
    ICannonShell(const ICannonShell&) = delete;
    ICannonShell& operator=(const ICannonShell&) = delete;

    // Places the shell at the basis (orientation re-orthonormalised) at its starting speed,
    // owned by the player, bound for the target (a planet or a star) and its child. The local
    // player hears of a shell of another player, naming the source; a shell of a random event
    // is announced with the event's warning text (naming the event by its name text and the
    // target) when announce is set, and else not at all. Either notice is about the shell.
    void Launch(const GalaxyBasis& basis, int playerIndex, Entity* target, const Entity* source,
                const Char* randomEventWarningId, bool announce, const Char* randomEventName = u"");
    // At a target: its buff from the shell, the impact effect at a random point of the body's
    // surface (or its shield, while it absorbs bombing) facing out of it, the shield flash while
    // it absorbs, the camera shake when its size and strength are above 0; the random events carried by the shell go on as the buff (as
    // none when there is no buff); the shell is released in every case.
    void Impact(Entity* impactTarget);
    // After a saved game's references are resolved: a target that is no planet or star is
    // reported and dropped.
    void CheckTargetAfterLoad();

    const CannonShellDef* def;
    Entity* owner;
    float speed = 0.0f;
    Entity* target = nullptr;
};

}  // namespace Zorv
