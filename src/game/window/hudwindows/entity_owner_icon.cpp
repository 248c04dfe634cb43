/*
 * Forwards an icon query to one installed function pointer; the short-circuit test makes a missing
 * source answer false with both outputs unwritten.
 */
#include "game/window/hudwindows/entity_owner_icon.h"

namespace Zorv {

namespace {

EntityOwnerIconSource g_OwnerIconSource = nullptr;

}  // namespace

void SetEntityOwnerIconSource(EntityOwnerIconSource source) { g_OwnerIconSource = source; }

bool GetEntityOwnerIcon(Brush*& outBrush, Color& outColour, const Entity* entity, int themeType, float alpha) {
    return g_OwnerIconSource != nullptr && g_OwnerIconSource(outBrush, outColour, entity, themeType, alpha);
}

}  // namespace Zorv
