// The look of the engine widgets: the engine holds no look of its own; the widgets ask the
// installed implementation for brushes, sizes and texts and let it paint them. The game layer
// installs its one implementation at start-up. With none installed the widgets keep their
// behaviour and paint nothing.
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/text_draw_format.h"
#include "engine/string/string_library.h"
#include "engine/window/brush.h"

namespace Zorv {

class Button;
class ScrollBar;
class TextEntry;
class TextList;
class TextListItem;
class WindowDefs;
struct ScreenButtonDef;

class WindowImpl {
public:
    virtual ~WindowImpl() = default;

    virtual void RegisterDefs(WindowDefs& defs) = 0;
    virtual void UnregisterDefs(WindowDefs& defs) = 0;
    virtual ScreenButtonDef* GetScreenButtonDef() = 0;
    virtual void PaintButton(Button* button) = 0;
    virtual Brush* GetScrollBarBackdropBrush(bool vertical) = 0;
    virtual Brush* GetScrollBarThumbBrush(bool vertical, bool dragging) = 0;
    // Its Normal pixel box gives the shortest thumb.
    virtual Brush* GetScrollBarThumbOverlayBrush(bool vertical, bool dragging) = 0;
    virtual void PaintScrollBar(ScrollBar* scrollBar, bool dragging, const Rectangle& thumbArea,
                                const Rectangle& beginArrowArea, const Rectangle& endArrowArea) = 0;
    virtual Rectangle GetTextEntryContentArea(const Rectangle& area) = 0;
    virtual float GetCaretBlinkRate() = 0;
    virtual int GetTextEntryCaretWidth() = 0;
    virtual void PaintTextEntry(TextEntry* entry) = 0;
    virtual const Char* GetPasswordMaskText() = 0;
    virtual TextDrawFormat GetTextListItemFormat(const TextListItem& item) = 0;
    virtual void PaintTextListItem(TextList* list, int index, const Rectangle& area) = 0;
    virtual void PaintTextListBackdrop(TextList* list, const Rectangle& area) = 0;
    virtual void SetupTextList(TextList* list) = 0;
    virtual void GetTextListContentArea(Rectangle& area) = 0;
    virtual Brush::Margins GetTextListBackdropContentMargins() = 0;
    virtual int GetTextListItemTextOffset() = 0;

    // The installed implementation, or null.
    static WindowImpl* Get();
    // Returns the previous one.
    static WindowImpl* Install(WindowImpl* impl);
};

}  // namespace Zorv
