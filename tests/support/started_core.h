// The core as the running program has it once it has started: only then does a frame of the
// game update what moves on screen and draw more than the clear. The flag is put back as it
// was when the scope ends.
#pragma once

#include "engine/core/core.h"
#include "game/session/game.h"

namespace Zorv::Testing {

class StartedCore {
public:
    explicit StartedCore(bool started = true) : wasStarted(g_Core->IsStarted()) { g_Core->SetStarted(started); }
    ~StartedCore() { g_Core->SetStarted(wasStarted); }
    StartedCore(const StartedCore&) = delete;
    StartedCore& operator=(const StartedCore&) = delete;

private:
    bool wasStarted;
};

// One frame of the game as the core's render call runs it, with the core started.
inline void RenderStartedFrame(bool skipOverlays = false) {
    StartedCore core;
    TheGame()->Render(skipOverlays);
}

}  // namespace Zorv::Testing
