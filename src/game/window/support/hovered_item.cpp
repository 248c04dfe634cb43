/*
 * Keeps one token that hover handlers overwrite, so the last write before TakeHUDHoveredToken is
 * the one that counts.
 */
#include "game/window/support/hovered_item.h"

namespace Zorv {

namespace {
intptr_t g_HoveredToken = 0;
}  // namespace

void SetHUDHoveredToken(intptr_t token) { g_HoveredToken = token; }

intptr_t GetHUDHoveredToken() { return g_HoveredToken; }

intptr_t TakeHUDHoveredToken() {
    const intptr_t token = g_HoveredToken;
    g_HoveredToken = 0;
    return token;
}

}  // namespace Zorv
