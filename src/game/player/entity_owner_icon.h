// The owner's theme icon of an entity (icon, overlay, picture or planet icon) and its colour:
// the owning player's theme entry as the active player knows the owner, in the entity's display
// colour; for an unowned colonisable planet the special theme group's unowned or unknown entry.
#pragma once

#include "engine/render/color.h"

namespace Zorv {

class Brush;
class Entity;

// The theme types of an owner's icons.
struct OwnerIconType {
    enum Enum : int { Icon = 0, IconOverlay = 1, Picture = 2, PlanetIcon = 3 };
};

// True when a brush was found. The outputs start as no brush and white; nothing is found while
// the game's simulation has not started.
bool GetEntityOwnerIcon(Brush*& outBrush, Color& outColour, const Entity* entity, int themeType, float alpha);

}  // namespace Zorv
