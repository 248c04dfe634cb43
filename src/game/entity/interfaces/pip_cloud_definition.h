// The definition part of a pip cloud: the category of entities it collects and how its pips
// and main-view segment bar look.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"

namespace Zorv {

struct PipCloudType {
    enum Enum : int { Invalid = -1, Planets = 0, Modules, FriendlyShips, EnemyShips, Count };
    // "Invalid" for -1, the stored name for 0..3, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
    // Every type but Planets has a bar in the main view.
    static bool IsMainViewVisible(int type) { return type != Planets; }
};

class IPipCloudDef : public Archivable {
public:
    IPipCloudDef() = default;
    virtual ~IPipCloudDef() = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"pipCloudType", pipCloudType, PipCloudType::kNames);
        io.SingleLine(u"empireWindowPipIcon", empireWindowPipIcon);
        io.Rect(u"mainViewIconAreaOffsetFromCenter", mainViewIconAreaOffsetFromCenter);
        io.SingleLine(u"mainViewOverlay", mainViewOverlay);
        io.SingleLine(u"mainViewOverlayUnderCursor", mainViewOverlayUnderCursor);
        io.Int(u"mainViewIconMaxEntityCount", mainViewIconMaxEntityCount);
    }

    int pipCloudType = PipCloudType::Invalid;
    BrushRef empireWindowPipIcon;
    // Kept as data: nothing reads it.
    Rectangle mainViewIconAreaOffsetFromCenter;
    BrushRef mainViewOverlay;
    BrushRef mainViewOverlayUnderCursor;
    // The entity count at which the bar is full; 0 or less turns the bar off.
    int mainViewIconMaxEntityCount = 0;
};

// The pip layout of one empire-window row; part of the empire window's own layout, which is
// only ever read (writing reports "false" and writes nothing). Pixel values are unscaled.
class PipCloudEmpireWindowRenderDef : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // Kept as data: nothing reads it.
    Point pipRootOffset;
    Size pipSize;
    int pipSpacing = 0;
    Size borderSize;
    int minHPips = 0;
    int maxVPips = 0;
    BrushRef cloudBackdropCursorOver;
    BrushRef cloudBackdropSelected;
};

}  // namespace Zorv
