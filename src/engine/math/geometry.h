// Integer screen geometry: rectangles by their corners, points and sizes.
#pragma once

namespace Zorv {

struct Rectangle {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rectangle&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

}  // namespace Zorv
