// A grid description from which brushes are cut out of one texture without a brushes file:
// the brushes of an owner's array are filled row by row, left to right.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush.h"

namespace Zorv {

// How a layout reaches the brushes it fills.
class SetupBrushCallback {
public:
    virtual int GetBrushCount() = 0;
    virtual Brush* GetBrush(int index) = 0;

protected:
    ~SetupBrushCallback() = default;
};

class BrushLayout : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"textureName", textureName);
        io.Pt(u"startTopLeft", startTopLeft);
        io.Int(u"width", width);
        io.Int(u"height", height);
        io.Int(u"rowItemCount", rowItemCount);
        io.Int(u"horizontalStride", horizontalStride);
        io.Int(u"verticalStride", verticalStride);
    }

    // Every state of each brush shows the same cell of the texture.
    void SetupBrushes(SetupBrushCallback& callback) const;

    FixedString<256> textureName;
    Point startTopLeft;
    int width = 0;
    int height = 0;
    int rowItemCount = 0;
    int horizontalStride = 0;
    int verticalStride = 0;
};

}  // namespace Zorv
