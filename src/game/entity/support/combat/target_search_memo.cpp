/*
 * Registers a memo as its thread's open one, and lets only the registering object clear that.
 */
#include "game/entity/support/combat/target_search_memo.h"

namespace Zorv {

using TargetSearchMemoState::t_openMemo;

TargetSearchMemo::TargetSearchMemo() {
    if (t_openMemo == nullptr) {
        t_openMemo = this;
        owning = true;
    }
}

TargetSearchMemo::~TargetSearchMemo() {
    if (owning) t_openMemo = nullptr;
}

}  // namespace Zorv
