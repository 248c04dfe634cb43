// The owner's theme icon of an entity (icon, overlay, picture or planet icon) and its colour,
// as the HUD answers it. The HUD installs its answer; while none is installed (no game
// running) there is no icon.
#pragma once

#include "engine/render/color.h"

namespace Zorv {

class Brush;
class Entity;

// The theme types of an owner's icons.
struct OwnerIconType {
    enum Enum : int { Icon = 0, IconOverlay = 1, Picture = 2, PlanetIcon = 3 };
};

using EntityOwnerIconSource = bool (*)(Brush*& outBrush, Color& outColour, const Entity* entity, int themeType,
                                       float alpha);
void SetEntityOwnerIconSource(EntityOwnerIconSource source);
// True when a brush was found; the outputs are untouched otherwise.
bool GetEntityOwnerIcon(Brush*& outBrush, Color& outColour, const Entity* entity, int themeType, float alpha);

}  // namespace Zorv
