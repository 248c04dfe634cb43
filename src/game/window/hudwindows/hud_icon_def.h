// How the heads-up display draws an entity's icon: the bars under it, the player's theme
// icon on it, the count in its corner, and the underlays that mark the icon under the cursor,
// the selected and sub-selected icons and a busy entity. The HUD reads it from its definition
// file; the game object owns it from construction on, when it draws nothing (every size 0,
// every brush reference empty).
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/math/geometry.h"
#include "engine/window/brush_ref.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class HUDIconDef : public WindowDef {
public:
    // The frame drawn around an icon under the cursor or in the selection.
    class FrameDef : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.SingleLine(u"hudIconUnderlay", hudIconUnderlay);
            io.SingleLine(u"mainViewIconUnderlayOther", mainViewIconUnderlayOther);
            io.SingleLine(u"mainViewIconUnderlayStar", mainViewIconUnderlayStar);
            io.SingleLine(u"mainViewIconUnderlayStarBase", mainViewIconUnderlayStarBase);
        }

        BrushRef hudIconUnderlay;
        BrushRef mainViewIconUnderlayOther;
        BrushRef mainViewIconUnderlayStar;
        BrushRef mainViewIconUnderlayStarBase;
    };

    // The fill under a selected or sub-selected icon, by whether it shows antimatter bars.
    class FillDef : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.SingleLine(u"hudIconUnderlayWithAntiMatter", hudIconUnderlayWithAntiMatter);
            io.SingleLine(u"hudIconUnderlayWithoutAntiMatter", hudIconUnderlayWithoutAntiMatter);
            io.SingleLine(u"hudIconUnderlayNoBars", hudIconUnderlayNoBars);
            io.SingleLine(u"mainViewIconUnderlayOther", mainViewIconUnderlayOther);
            io.SingleLine(u"mainViewIconUnderlayStar", mainViewIconUnderlayStar);
            io.SingleLine(u"mainViewIconUnderlayStarBase", mainViewIconUnderlayStarBase);
        }

        BrushRef hudIconUnderlayWithAntiMatter;
        BrushRef hudIconUnderlayWithoutAntiMatter;
        BrushRef hudIconUnderlayNoBars;
        BrushRef mainViewIconUnderlayOther;
        BrushRef mainViewIconUnderlayStar;
        BrushRef mainViewIconUnderlayStarBase;
    };

    // The underlay of an entity that is busy.
    class IsBusyDef : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.SingleLine(u"hudIconUnderlay", hudIconUnderlay);
            io.SingleLine(u"mainViewIconUnderlayPlanet", mainViewIconUnderlayPlanet);
            io.SingleLine(u"mainViewIconUnderlayStarBase", mainViewIconUnderlayStarBase);
            io.SingleLine(u"mainViewIconUnderlayOther", mainViewIconUnderlayOther);
        }

        BrushRef hudIconUnderlay;
        BrushRef mainViewIconUnderlayPlanet;
        BrushRef mainViewIconUnderlayStarBase;
        BrushRef mainViewIconUnderlayOther;
    };

    // Reads every field in file order under its own name.
    void ReadContents(Archive& archive) override;
    // Never written: reports "false" and writes nothing.
    void WriteContents(Archive& archive) override;

    int barsOffsetFromIconBottom = 0;
    int barsOffsetFromIconEdge = 0;
    int barHeight = 0;
    int barVerticalGap = 0;
    int barHorizontalGap = 0;
    Point playerThemeIconOffsetFromIconCenter{0, 0};
    Size playerThemeIconSize{0, 0};
    Point numberOffsetFromIconCorner{0, 0};
    Point numberOffsetFromSmallIconCorner{0, 0};
    int smallIconWidth = 0;
    FrameDef frameDefUnderCursor;
    FrameDef frameDefSubSelected;
    FrameDef frameDefSelected;
    FillDef fillDefSubSelected;
    FillDef fillDefSelected;
    IsBusyDef isBusyDef;
};

}  // namespace Zorv
