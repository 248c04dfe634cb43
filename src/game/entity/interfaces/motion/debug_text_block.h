// A block of debug text lines drawn over an entity in the main view: centred on the entity's
// screen position in camera 0 and raised by twice the block's height. The mover, the order
// queue and the ship physics draw their debug lines this way.
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/debug_text_render.h"

namespace Zorv {

class Entity;

// The block's area for a screen position and the block's size.
Rectangle GetDebugTextBlockArea(int screenX, int screenY, int width, int height);
// Draws the lines, each in its colour, one line pitch apart; nothing unless the entity's screen
// information for camera 0 is of this frame (and nothing without fonts).
void DrawDebugTextOverEntity(const Entity* entity, const DebugTextRender::StringInfoVector& lines);

}  // namespace Zorv
