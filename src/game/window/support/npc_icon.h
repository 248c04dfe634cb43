// The badges beside the icon of an entity held by a non-player faction: the outlaw badge and
// the minor-faction badge, each an entry of that faction player's theme moved by the offset the
// gameplay constants give for the place it is drawn. A render always adds exactly two entries.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/window_painter.h"
#include "game/core/npc_icon_offset.h"

namespace Zorv {

class Entity;

class NPCIcon {
public:
    static constexpr int kEntriesPerRender = 2;
    // The setting "ShowNames".
    static constexpr int kShowNamesSetting = 71;

    struct Context {
        WindowPainter::LayeredItem* item = nullptr;
        int themeEntryType = 0;
        Rectangle area;
        float alpha = 1.0f;
    };

    // The outlaw badge entry, then the minor-faction badge entry, as the active player sees
    // the entity; an unexplored body shows neither.
    static void Render(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* entity, int themeEntryType,
                       int iconType, float alpha);
    // One entry: the player's theme entry over the area moved by the offset, white at the
    // alpha (a brush entry without a brush when the theme has none); empty without a player.
    static void AddPlayerPicture(const Context& context, const Entity* player, const NPCIconOffset& offset);
};

}  // namespace Zorv
