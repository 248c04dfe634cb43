// The game's look of the engine widgets: brushes, sizes and texts read from the "Common"
// window definition, painted through the window painter. The one implementation of
// WindowImpl; it also hands the screen buttons their shared definition.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window_impl.h"
#include "game/window/support/screen_button_def.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Window;

// The look of a text entry. The strings in Transfer are the keys of the definition file, so
// changing one changes what the file must contain, while a member can be renamed freely.
struct TextEntryDef : public Archivable {
    // Passes the object with its own type, so that TransferRead can reach the Transfer template. A
    // template cannot be virtual, which is why each definition repeats this override.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"caretWidth", caretWidth);
        io.Int(u"selectionAreaShrinkWidth", selectionAreaShrinkWidth);
        io.SingleLine(u"backdropBrush", backdropBrush);
    }

    // Handed to the text entry as it was read; 0 until a definition is loaded.
    int caretWidth = 0;
    // The selection rectangle is widened by it on both sides (a negative value narrows it).
    int selectionAreaShrinkWidth = 0;
    // Also decides the entry's content area, which is the whole area when there is no brush.
    BrushRef backdropBrush;
};

// The look and the measures of a text list. Some are asked for at each paint or layout, while the
// two scroll values are copied by SetupTextList.
struct TextListDef : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"itemTextOffsetFromLeft", itemTextOffsetFromLeft);
        io.Int(u"contentMarginTop", contentMarginTop);
        io.Int(u"contentMarginBottom", contentMarginBottom);
        io.Int(u"contentMarginLeft", contentMarginLeft);
        io.Int(u"contentMarginRight", contentMarginRight);
        io.Int(u"scrollBarWidth", scrollBarWidth);
        io.Int(u"scrollWheelPositionMovement", scrollWheelPositionMovement);
        io.SingleLine(u"backdropBrush", backdropBrush);
        io.SingleLine(u"itemSelectedBackdropBrush", itemSelectedBackdropBrush);
    }

    // The one measure of this definition that WindowImplForKV multiplies by the UI scale; it
    // passes the others on as read.
    int itemTextOffsetFromLeft = 0;
    // The four margins are taken inwards from the list's area, so a positive value makes the
    // content smaller.
    int contentMarginTop = 0;
    int contentMarginBottom = 0;
    int contentMarginLeft = 0;
    int contentMarginRight = 0;
    // Becomes the thickness of the list's scroll bar.
    int scrollBarWidth = 0;
    // Becomes the wheel step of the list's scroll bar.
    int scrollWheelPositionMovement = 0;
    BrushRef backdropBrush;
    // Painted behind the text of a selected item only, over the item's full area.
    BrushRef itemSelectedBackdropBrush;
};

// The brushes of one scroll bar. The type serves both orientations, so "begin" and "end" stand for
// the two ends of the bar, whichever way it runs.
struct ScrollBarDef : public Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"backdrop", backdrop);
        io.SingleLine(u"thumb", thumb);
        io.SingleLine(u"thumbDragging", thumbDragging);
        io.SingleLine(u"thumbOverlay", thumbOverlay);
        io.SingleLine(u"thumbOverlayDragging", thumbOverlayDragging);
        io.SingleLine(u"beginArrow", beginArrow);
        io.SingleLine(u"endArrow", endArrow);
    }

    BrushRef backdrop;
    // Its content margins also size the thumb during a drag, when thumbDragging is the brush
    // painted.
    BrushRef thumb;
    BrushRef thumbDragging;
    // Painted over the thumb area as passed in, without the widening that the thumb brush gets.
    BrushRef thumbOverlay;
    BrushRef thumbOverlayDragging;
    BrushRef beginArrow;
    BrushRef endArrow;
};

// Answers the engine's questions about widget looks out of implDef. RegisterDefs has to run first:
// until then the sizes are 0 and no brush has been read.
class WindowImplForKV : public WindowImpl {
public:
    // The only part that is registered, hence the WindowDef base. The nested definitions are read
    // through it as objects and need no registration of their own.
    struct ImplDef : public WindowDef {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Object(u"textEntryDef", textEntryDef);
            io.Object(u"textListDef", textListDef);
            io.Object(u"screenButtonDef", screenButtonDef);
            io.Object(u"horizontalScrollBarDef", horizontalScrollBarDef);
            io.Object(u"verticalScrollBarDef", verticalScrollBarDef);
        }

        // The parts are held by value, so a reload refills them in place and a pointer to one
        // stays valid as long as the instance does.
        TextEntryDef textEntryDef;
        TextListDef textListDef;
        ScreenButtonDef screenButtonDef;
        ScrollBarDef horizontalScrollBarDef;
        ScrollBarDef verticalScrollBarDef;
    };

    // The one implementation, built on first use and destroyed at exit.
    static WindowImplForKV& GetInstance();

    void RegisterDefs(WindowDefs& defs) override;
    void UnregisterDefs(WindowDefs& defs) override;
    // Points into implDef: the caller must not delete it and sees the new values after a reload.
    ScreenButtonDef* GetScreenButtonDef() override { return &implDef.screenButtonDef; }
    void PaintButton(Button* button) override;
    Brush* GetScrollBarBackdropBrush(bool vertical) override;
    Brush* GetScrollBarThumbBrush(bool vertical, bool dragging) override;
    Brush* GetScrollBarThumbOverlayBrush(bool vertical, bool dragging) override;
    void PaintScrollBar(ScrollBar* scrollBar, bool dragging, const Rectangle& thumbArea,
                        const Rectangle& beginArrowArea, const Rectangle& endArrowArea) override;
    Rectangle GetTextEntryContentArea(const Rectangle& area) override;
    // This rate and the password mask below are fixed in code and do not follow the definition
    // file.
    float GetCaretBlinkRate() override { return 1.0f; }
    int GetTextEntryCaretWidth() override { return implDef.textEntryDef.caretWidth; }
    void PaintTextEntry(TextEntry* entry) override;
    const Char* GetPasswordMaskText() override { return u"*"; }
    TextDrawFormat GetTextListItemFormat(const TextListItem& item) override;
    void PaintTextListItem(TextList* list, int index, const Rectangle& area) override;
    void PaintTextListBackdrop(TextList* list, const Rectangle& area) override;
    void SetupTextList(TextList* list) override;
    void GetTextListContentArea(Rectangle& area) override;
    Brush::Margins GetTextListBackdropContentMargins() override;
    int GetTextListItemTextOffset() override;

    // These two are not part of the WindowImpl interface; PaintScrollBar uses them for the arrows.
    Brush* GetScrollBarBeginArrowBrush(bool vertical);
    Brush* GetScrollBarEndArrowBrush(bool vertical);

    // Filled by the registry, which writes to it through the address given in RegisterDefs.
    ImplDef implDef;

private:
    // The one place that turns the orientation into a definition; the scroll bar brush getters all
    // go through it. Returns the live definition, not a copy.
    ScrollBarDef& GetScrollBarDef(bool vertical) {
        return vertical ? implDef.verticalScrollBarDef : implDef.horizontalScrollBarDef;
    }
};

}  // namespace Zorv
