/*
 * Remembers, per thread, the first memo opened; memos nested inside it leave it current, and only
 * its own destructor clears it.
 */
#include "game/player/player_query_memo.h"

namespace Zorv {
namespace {

thread_local PlayerQueryMemo* t_openMemo = nullptr;

}  // namespace

PlayerQueryMemo::PlayerQueryMemo() {
    if (t_openMemo == nullptr) {
        t_openMemo = this;
        owning = true;
    }
}

PlayerQueryMemo::~PlayerQueryMemo() {
    if (owning) t_openMemo = nullptr;
}

PlayerQueryMemo* PlayerQueryMemo::Current() { return t_openMemo; }

}  // namespace Zorv
