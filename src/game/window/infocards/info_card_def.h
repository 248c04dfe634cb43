// The layout every info card reads: fonts, the entity header's offsets and sizes, the gap
// between categories, the minimum widths, the cells of price and icon-value segments and the
// limits of the long lists. Read from the "InfoCard" window definition; never written. Lengths
// are unscaled pixels: users scale them by "UIScale" (ScaleByUIScale) where they use them.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/math/geometry.h"
#include "engine/render/font/font_id.h"
#include "engine/window/brush_ref.h"
#include "game/window/hudwindows/hud_icon_overlay_def.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class InfoCardDef : public WindowDef {
public:
    struct TextPositionType {
        enum Enum : int { Label = 0, SubLabel, DefaultStatistic, Count };
        // The names above; another value is reported ("false") and has none.
        static const Char* ToString(int value);
    };

    class TextPositionInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override {
            ArchiveReader io(archive);
            io.Int(u"offset", offset);
            io.Int(u"width", width);
        }
        void WriteContents(Archive&) override {}

        int offset = 0;
        int width = 0;
    };

    void ReadContents(Archive& archive) override;
    // Only ever read: reports "false" and writes nothing.
    void WriteContents(Archive& archive) override;

    FontID::Enum fontDefault = static_cast<FontID::Enum>(0);
    FontID::Enum fontEntityName = static_cast<FontID::Enum>(0);
    FontID::Enum fontPlayerName = static_cast<FontID::Enum>(0);
    FontID::Enum fontPlayerRace = static_cast<FontID::Enum>(0);
    Point offsetFromBottomBarBottomRight{0, 0};
    Point offsetFromTopCenterWhenFullScreenDialogOpen{0, 0};
    int categoryGapHeight = 0;
    int minWidth = 0;
    int minWidthForMultiLineString = 0;
    int entityIconOffsetFromLeft = 0;
    int entityIconOffsetFromTopAndBottom = 0;
    Size entityIconSize{0, 0};
    int entityNameOffsetFromIcon = 0;
    int entityNameTopTextOffsetFromCenter = 0;
    int entityNameBottomTextOffsetFromCenter = 0;
    Point bigNumberOffset{0, 0};
    FixedArray<TextPositionInfo, TextPositionType::Count> textPositions;
    HUDIconOverlayDef iconOverlayDef;
    Size stringInfoIconSizeDefault{0, 0};
    Size stringInfoTextSizeCredits{0, 0};
    Size stringInfoTextSizeResource{0, 0};
    int maxIndividualPlanetIncomeItems = 0;
    int maxIndividualOrderItems = 0;
    int maxIndividualCapitalShips = 0;
    BrushRef nextResearchValueIcon;
};

}  // namespace Zorv
