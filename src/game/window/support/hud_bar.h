// The small bars over an entity's HUD icon: hull (split with shields when the entity has
// them), antimatter and the progress values the icon code adds. A list holds up to three,
// bar 0 lowest; painting always adds six entries to a layered paint item, two per slot.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/window/window_painter.h"

namespace Zorv {

class Entity;

struct HUDBar {
    static constexpr int kMaxBars = 3;
    static constexpr int kEntriesPerPaint = 6;
    // The hull part of a split bar: this share of the width.
    static constexpr float kSplitShare = 0.75f;
    enum Kind : int { None = 0, Single = 1, Split = 2 };

    struct Segment {
        float fraction = 0.0f;
        Color colour{0.0f, 0.0f, 0.0f, 0.0f};
    };
    using List = FixedVector<HUDBar, kMaxBars>;

    static void AddSingleBar(List& bars, const Segment& segment);
    // The entity's hull, split with its shields when its maximum shields are above 0. A
    // maximum hull of 0 or less is reported and taken as an empty hull.
    static void AddHullAndShieldBar(List& bars, const Entity* entity, float alphaScale);
    // Only for an entity whose antimatter pool has a maximum above 0.
    static void AddAntiMatterBar(List& bars, const Entity* entity, float alphaScale);
    // The bars upward from the point, each the given width centred on it; "barHeight" and
    // the gaps come from the HUD icon definition, scaled.
    static void PaintBars(WindowPainter::LayeredItem& item, const List& bars, const Point& bottomCentre, int width);

    int32_t kind = None;
    Segment first;
    Segment second;
};

}  // namespace Zorv
