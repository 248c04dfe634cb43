// Geometry of camera-facing and oriented quads around an anchor point.
#pragma once

namespace Zorv {

class Billboard {
public:
    // The anchor of a billboard.
    enum Alignment : int {
        Centre = 0,
        Left,
        Right,
        TopLeft,
        Top,
        TopRight,
        BottomRight,
        Bottom,
        BottomLeft,
        AlignmentCount
    };

    // The unit rectangle around the anchor, in billboard widths horizontally and heights
    // vertically, y up.
    struct AnchorOffsets {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    // The rectangle of an alignment; any other value is reported and gives all zeros.
    static AnchorOffsets GetAnchorOffsets(int alignment);
};

}  // namespace Zorv
