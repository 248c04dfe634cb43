// The user action system, as far as the window toolkit needs it: the modifier-key state
// (held when 1) that makes text entries extend selections and step by words.
#pragma once

#include <cstdint>

#include "engine/window/window_services.h"

namespace Zorv {

class UserActionSystem : public WindowModifierKey {
public:
    UserActionSystem() = default;
    virtual ~UserActionSystem() = default;
    UserActionSystem(const UserActionSystem&) = delete;
    UserActionSystem& operator=(const UserActionSystem&) = delete;

    bool IsModifierHeld() const override { return modifierKeyState == 1; }

    int32_t modifierKeyState = 0;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern UserActionSystem* g_UserActionSystem;

}  // namespace Zorv
