// W x H elements stored inline in the owner, row by row: element (x, y) is element x + W * y.
#pragma once

#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class T, int W, int H>
class FixedGrid {
public:
    static_assert(W > 0 && H > 0, "a fixed grid holds at least one element");
    static constexpr int WIDTH = W;
    static constexpr int HEIGHT = H;

    struct Point {
        int x = 0;
        int y = 0;
    };

    FixedGrid() = default;
    FixedGrid(const FixedGrid&) = delete;
    FixedGrid& operator=(const FixedGrid&) = delete;

    static bool IsPointValid(const Point& point) {
        return point.x >= 0 && point.x < W && point.y >= 0 && point.y < H;
    }

    // A point outside the grid is reported and yields a scratch element.
    T& operator[](const Point& point) {
        if (!CheckPoint(point)) return Detail::ScratchElement<T>();
        return m_Data[point.x + W * point.y];
    }
    const T& operator[](const Point& point) const {
        if (!CheckPoint(point)) return Detail::ScratchElement<T>();
        return m_Data[point.x + W * point.y];
    }
    T& At(int x, int y) { return (*this)[Point{x, y}]; }
    const T& At(int x, int y) const { return (*this)[Point{x, y}]; }

    int GetWidth() const { return W; }
    int GetHeight() const { return H; }
    int Size() const { return W * H; }

    T* begin() { return m_Data; }
    T* end() { return m_Data + W * H; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + W * H; }

private:
    static bool CheckPoint(const Point& point) {
        const bool valid = IsPointValid(point);
        ZV_ASSERT_MSG(valid, u"IsPointValid( point )");
        return valid;
    }

    T m_Data[W * H]{};
};

}  // namespace Zorv
