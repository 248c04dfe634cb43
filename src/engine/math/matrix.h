// 3x3 and 4x4 matrices of 32-bit floats, row-major; the default is all zero.
#pragma once

namespace Zorv {

struct Matrix33 {
    float m[9] = {};
    float& At(int row, int column) { return m[row * 3 + column]; }
    float At(int row, int column) const { return m[row * 3 + column]; }
    bool operator==(const Matrix33&) const = default;
};

struct Matrix44 {
    float m[16] = {};
    float& At(int row, int column) { return m[row * 4 + column]; }
    float At(int row, int column) const { return m[row * 4 + column]; }
    bool operator==(const Matrix44&) const = default;
};

}  // namespace Zorv
