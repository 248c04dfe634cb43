#include "game/entity/support/combat/target_search_memo.h"

namespace Zorv {
namespace {

thread_local TargetSearchMemo* t_openMemo = nullptr;

}  // namespace

TargetSearchMemo::TargetSearchMemo() {
    if (t_openMemo == nullptr) {
        t_openMemo = this;
        owning = true;
    }
}

TargetSearchMemo::~TargetSearchMemo() {
    if (owning) t_openMemo = nullptr;
}

TargetSearchMemo* TargetSearchMemo::Current() { return t_openMemo; }

}  // namespace Zorv
