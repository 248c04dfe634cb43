#include "remaker/startup.h"

#include "engine/core/core.h"
#include "game/entity/types/register_types.h"

namespace Zorv {

namespace {

// One step per global, in start-up order: the Core first, then the directory table, the
// settings, and the rest in the order of the start-up table. A new global joins by adding
// its construct and destroy functions at its place in this table; ShutDownGlobals runs the
// destroy functions from the last step back to the first.
struct StartUpStep {
    void (*construct)();
    void (*destroy)();
};

const StartUpStep kSteps[] = {
    {[] { g_Core = new Core(); }, [] { delete g_Core; g_Core = nullptr; }},
    // The entity-type table is filled once; it holds only functions, so nothing is destroyed.
    {[] { RegisterAllEntityDefClasses(); }, [] {}},
};

int g_StepsDone = 0;

}  // namespace

void StartUpGlobals() {
    constexpr int count = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));
    for (; g_StepsDone < count; ++g_StepsDone) kSteps[g_StepsDone].construct();
}

void ShutDownGlobals() {
    while (g_StepsDone > 0) {
        --g_StepsDone;
        kSteps[g_StepsDone].destroy();
    }
}

}  // namespace Zorv
