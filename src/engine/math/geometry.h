// Integer screen geometry: rectangles by their corners (all four borders inclusive), points
// and sizes.
#pragma once

#include "engine/math/math.h"

namespace Zorv {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rectangle {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rectangle&) const = default;

    bool Contains(const Point& p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    // Rectangles that share only a border intersect.
    bool Intersects(const Rectangle& o) const {
        if (o.left < left && o.right < left) return false;
        if (o.left > right && o.right > right) return false;
        if (o.top < top && o.bottom < top) return false;
        if (o.top > bottom && o.bottom > bottom) return false;
        return true;
    }
    Rectangle operator+(const Point& offset) const {
        return {left + offset.x, top + offset.y, right + offset.x, bottom + offset.y};
    }
};

// The distance between two points, from their integer differences.
inline float GetPointDistance(const Point& a, const Point& b) {
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    return Math::SqrtChecked(dx * dx + dy * dy);
}

}  // namespace Zorv
