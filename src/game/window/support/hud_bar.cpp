/*
 * Collects up to three small bars in a list and turns that list into rectangles of a layered paint
 * item. The two entity readers work out fractions and colours from an entity's damage and
 * antimatter parts and append through the same guarded helper as a caller's own bar. Painting then
 * walks the fixed slots from the bottom up and fills unused ones with empty layers. The order of
 * the add calls is therefore the order on screen, first call lowest.
 */
#include "game/window/support/hud_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/window/window.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/hud_icon_def.h"

namespace Zorv {

namespace {

Color Lerp(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Append(HUDBar::List& bars, const HUDBar& bar) {
    // A full list is reported and the new bar dropped, so the bars added earlier keep their slots.
    ZV_ASSERT_MSG(!bars.IsFull(), u"m_CurrentSize < MAX_SIZE");
    if (!bars.IsFull()) bars.Add(bar);
}

// Nearest integer, ties to even.
int RoundToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

void AddRectangle(WindowPainter::LayeredItem& item, const Rectangle& area, const Color& colour) {
    WindowPainter::RectangleInfo info;
    info.area = area;
    info.colour = colour;
    info.modeValue = 0;
    item.AddRectangle(info);
}

}  // namespace

void HUDBar::AddSingleBar(List& bars, const Segment& segment) {
    HUDBar bar;
    bar.kind = Single;
    bar.first = segment;
    Append(bars, bar);
}

void HUDBar::AddHullAndShieldBar(List& bars, const Entity* entity, float alphaScale) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    ZV_ASSERT_MSG(damage != nullptr, u"entity->GetIDamagePtr() != 0");
    if (damage == nullptr) return;
    const float maxHull = damage->GetMaxHullPoints();
    ZV_ASSERT_MSG(maxHull > 0.0f, u"maxHullPoints > 0.f");
    const float hull = maxHull > 0.0f ? damage->GetHullPoints() / maxHull : 0.0f;
    Segment first;
    // The length is capped at 1 but the colour lookup gets the uncapped ratio: 120 of 100 points
    // draws a full bar and asks for the colour at 1.2.
    first.fraction = std::min(1.0f, hull);
    first.colour = g_HUDColor != nullptr ? g_HUDColor->GetHullColor(hull, alphaScale) : Color{0.0f, 0.0f, 0.0f, 0.0f};
    const float maxShields = damage->GetMaxShieldPoints();
    if (maxShields > 0.0f) {
        HUDBar bar;
        bar.kind = Split;
        bar.first = first;
        bar.second.fraction = std::min(1.0f, damage->GetShieldPoints() / maxShields);
        if (g_HUDColor != nullptr) {
            bar.second.colour = Lerp(g_HUDColor->minShields, g_HUDColor->maxShields, bar.second.fraction);
            bar.second.colour.a *= alphaScale;
        }
        Append(bars, bar);
        return;
    }
    AddSingleBar(bars, first);
}

void HUDBar::AddAntiMatterBar(List& bars, const Entity* entity, float alphaScale) {
    const IAntiMatterPool* pool = entity != nullptr ? entity->GetIAntiMatterPoolPtr() : nullptr;
    // The base maximum is tested first, so a pool whose base is 0 gets no bar, whatever research
    // would add.
    if (pool == nullptr || pool->GetBaseMaxAntiMatter() <= 0.0f) return;
    // A dummy (a build button's icon) has no galaxy: its base maximum without research.
    const IPlayerResearchLookup* players = entity->GetPlayers();
    const float maximum = players != nullptr ? pool->GetMaxAntiMatter(players) : pool->GetBaseMaxAntiMatter();
    if (maximum <= 0.0f) return;
    Segment segment;
    segment.fraction = std::min(1.0f, pool->GetAntiMatter() / maximum);
    if (g_HUDColor != nullptr) {
        segment.colour = Lerp(g_HUDColor->minAntiMatter, g_HUDColor->maxAntiMatter, segment.fraction);
        segment.colour.a *= alphaScale;
    }
    AddSingleBar(bars, segment);
}

void HUDBar::PaintBars(WindowPainter::LayeredItem& item, const List& bars, const Point& bottomCentre, int width) {
    const HUDIconDef* def = g_Game != nullptr ? g_Game->GetHUDIconDef() : nullptr;
    const int h = def != nullptr ? ScaleByUIScale(def->barHeight) : 0;
    const int gv = def != nullptr ? ScaleByUIScale(def->barVerticalGap) : 0;
    const int gh = def != nullptr ? ScaleByUIScale(def->barHorizontalGap) : 0;
    const int left = bottomCentre.x - width / 2;
    // Rectangles are placed by their top edge, so the point is the bottom of the lowest bar. With
    // a height of 4 and a gap of 1 the tops lie 4, 9 and 14 above it.
    int top = bottomCentre.y - h;
    for (int i = 0; i < kMaxBars; ++i) {
        if (i >= bars.Size()) {
            item.AddEmptyLayer();
            item.AddEmptyLayer();
        } else {
            const HUDBar& bar = bars[i];
            if (bar.kind == Single) {
                const int w1 = RoundToEven(static_cast<float>(width) * bar.first.fraction);
                AddRectangle(item, Rectangle{left, top, left + w1, top + h}, bar.first.colour);
                // A single bar needs one rectangle; the empty layer fills the slot's second entry
                // and keeps later entries at fixed positions.
                item.AddEmptyLayer();
            } else if (bar.kind == Split) {
                // At width 50 the share is 37.5, which rounds to 38. With a gap of 2 the shields
                // get 50 - 38 - 2 = 10, starting 40 from the left, so both parts and the gap add
                // up to the width.
                const int split = RoundToEven(static_cast<float>(width) * kSplitShare);
                const int wA = RoundToEven(static_cast<float>(split) * bar.first.fraction);
                const int wB = RoundToEven(static_cast<float>(width - split - gh) * bar.second.fraction);
                AddRectangle(item, Rectangle{left, top, left + wA, top + h}, bar.first.colour);
                const int shieldLeft = left + split + gh;
                AddRectangle(item, Rectangle{shieldLeft, top, shieldLeft + wB, top + h}, bar.second.colour);
            } else {
                ZV_ASSERT_MSG(false, u"false");
            }
        }
        top -= h + gv;
    }
}

}  // namespace Zorv
