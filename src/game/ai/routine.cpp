/*
 * Moves a routine between running and done, setting the flag before each hook so the hook sees the
 * new state.
 */
#include "game/ai/routine.h"

namespace Zorv {

void Routine::Start() {
    isDone = false;
    OnStart();
}

void Routine::Finish() {
    if (isDone) return;
    isDone = true;
    OnFinish();
}

void Routine::ReadState(Archive& archive) { archive.ReadBool(u"isDone", isDone); }

void Routine::WriteState(Archive& archive) { archive.WriteBool(u"isDone", isDone); }

}  // namespace Zorv
