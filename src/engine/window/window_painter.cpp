/*
 * Collects what is to be painted into fixed-size tables, one per kind of record, and draws it in
 * Flush. The Paint methods store a record and queue a paint item with its kind and index, while
 * the Add methods only store, for records that a layered item refers to. Flush walks the paint
 * items in queued order, regroups neighbouring layered items that share a key, and empties the
 * tables, so an index holds only until the next Flush. The draw methods share batchMode, which
 * tells what is open on the draw target.
 */
#include "engine/window/window_painter.h"

#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/file/file.h"
#include "engine/render/texture/file_texture.h"
#include "engine/window/brush.h"
#include "engine/window/draw_target.h"
#include "engine/window/window_services.h"

namespace Zorv {

// May be null: the layered item's Add methods and PaintButtonBrushes test it before use.
WindowPainter* g_WindowPainter = nullptr;

namespace {

// One flag for all tables: after the first full table has warned, the others stay silent until
// ResetRunWarnings.
bool g_HasWarnedFull = false;

// The edges do not count: with left 10 and right 20, an x of 10 or 20 is outside. Two areas that
// share an edge are thus never both under the cursor.
bool IsStrictlyInside(const Point& p, const Rectangle& area) {
    return p.x > area.left && p.x < area.right && p.y > area.top && p.y < area.bottom;
}

// A fixed array filled from the front; only the records below count are in use.
template <class T, int N>
struct Table {
    int count = 0;
    T records[N];

    // Copies the record and answers its index, or -1 when the table is full. Callers pass the -1
    // on: Queue ignores it and DrawLayerEntry skips it, so a record that found no room is simply
    // not drawn.
    int Store(const T& record, const Char* name) {
        if (count < N) {
            records[count] = record;
            return count++;
        }
        if (!g_HasWarnedFull) {
            g_HasWarnedFull = true;
            ZV_LOG(u"*** Warning: WindowPainter has run out of space for %s ***\n", name);
        }
        return -1;
    }
    // An index out of range falls back to record 0 after the assertion, so the read stays inside
    // the array even when the table is empty.
    const T& At(int index) const {
        ZV_ASSERT_MSG(index >= 0 && index < count, u"(i >= 0) && (i < count)");
        return records[(index >= 0 && index < count) ? index : 0];
    }
};

}  // namespace

// Flush sets the counts back to zero but keeps the tables, so later frames reuse the same memory.
struct WindowPainter::Tables {
    Table<PaintItem, kMaxPaintItems> paintItems;
    Table<LayeredItem, kMaxLayeredItems> layeredItems;
    Table<BrushInfo, kMaxBrushes> brushes;
    Table<BrushInfo, kMaxAdditiveBrushes> additiveBrushes;
    Table<FontTextInfo, kMaxFontTexts> fontTexts;
    Table<RectangleInfo, kMaxRectangles> rectangles;
    Table<Prim2DRectangleBorder, kMaxRectangleBorders> borders;
    Table<Prim2DLine, kMaxLines> lines;
};

// Null gives an empty text, which PaintFontText and AddFontText then leave out. A longer text is
// cut to kTextSize - 1 characters, which keeps one place of the buffer free.
void WindowPainter::FontTextInfo::SetText(const Char* source) {
    if (source == nullptr) {
        text.Clear();
        return;
    }
    const int length = StringLibrary::GetLength(source);
    StringLibrary::CopySubString(text.GetBuffer(), source, 0, length < kTextSize - 1 ? length : kTextSize - 1);
}

WindowPainter::WindowPainter() = default;
// Defined here, where Tables is a complete type, because destroying the owned tables needs its
// full definition.
WindowPainter::~WindowPainter() = default;

// Makes the tables at first use. The count getters do not come through here and answer 0 while
// there are none.
WindowPainter::Tables& WindowPainter::GetTables() {
    if (tables == nullptr) tables = std::make_unique<Tables>();
    return *tables;
}

void WindowPainter::ResetRunWarnings() { g_HasWarnedFull = false; }

// Adds to the drawing order. A negative index means the record was not stored, so nothing is
// queued; Flush relies on this when it uses the index of an item unchecked.
void WindowPainter::Queue(int kind, int index) {
    if (index < 0) return;
    Table<PaintItem, kMaxPaintItems>& items = GetTables().paintItems;
    // A full item table leaves the record stored but never drawn, without a warning.
    if (items.count >= kMaxPaintItems) return;
    items.records[items.count].kind = kind;
    items.records[items.count].index = index;
    ++items.count;
}

int WindowPainter::AddBrushInfo(const BrushInfo& info) { return GetTables().brushes.Store(info, u"BrushInfo"); }
int WindowPainter::AddAdditiveBrushInfo(const BrushInfo& info) {
    return GetTables().additiveBrushes.Store(info, u"BrushAdditiveInfo");
}
int WindowPainter::AddFontTextInfo(const FontTextInfo& info) {
    return GetTables().fontTexts.Store(info, u"FontTextInfo");
}
int WindowPainter::AddRectangleInfo(const RectangleInfo& info) {
    return GetTables().rectangles.Store(info, u"RectangleInfo");
}

int WindowPainter::PaintBrush(const BrushInfo& info) {
    const int index = AddBrushInfo(info);
    Queue(PaintItemKind::Brush, index);
    return index;
}

int WindowPainter::PaintAdditiveBrush(const BrushInfo& info) {
    const int index = AddAdditiveBrushInfo(info);
    Queue(PaintItemKind::BrushAdditive, index);
    return index;
}

// An empty text takes neither a record nor a paint item and gives -1, the same answer as a full
// table.
int WindowPainter::PaintFontText(const FontTextInfo& info) {
    if (info.text.IsEmpty()) return -1;
    const int index = AddFontTextInfo(info);
    Queue(PaintItemKind::FontText, index);
    return index;
}

// Only the first alignment value and the shadow flag come from the caller; the other format values
// are fixed here, and word wrap is off. The last parameter lands in hasNoShadow, so a nonzero
// value turns the shadow off.
int WindowPainter::PaintText(const Char* text, const Rectangle& area, int fontIndex, int firstFormatValue,
                             int lastFormatValue, const Color& colour) {
    FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = fontIndex;
    info.format.alignment[0] = firstFormatValue;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 1;
    info.format.isWordWrapped = 0;
    info.format.hasNoShadow = lastFormatValue;
    return PaintFontText(info);
}

int WindowPainter::PaintRectangle(const Rectangle& area, const Color& colour, int modeValue) {
    RectangleInfo info;
    info.area = area;
    info.colour = colour;
    info.modeValue = modeValue;
    const int index = AddRectangleInfo(info);
    Queue(PaintItemKind::Rectangle, index);
    return index;
}

int WindowPainter::PaintRectangleBorder(const Rectangle& area, const Color& colour, int lineWidth) {
    Prim2DRectangleBorder border;
    border.area = area;
    border.colour = colour;
    border.lineWidth = lineWidth;
    const int index = GetTables().borders.Store(border, u"Prim2DRectangleBorder");
    Queue(PaintItemKind::RectangleBorder, index);
    return index;
}

// Copies the points, so the caller's array may go away before Flush. The count is brought into 0
// to kMaxLinePoints, and points beyond that are dropped. A null array gives a line of no points,
// which still takes a record and a paint item.
int WindowPainter::PaintLine(const Point* points, int count, const Color& colour) {
    Prim2DLine line;
    if (count < 0 || points == nullptr) count = 0;
    if (count > kMaxLinePoints) count = kMaxLinePoints;
    line.count = count;
    for (int i = 0; i < count; ++i) line.points[i] = points[i];
    line.colour = colour;
    const int index = GetTables().lines.Store(line, u"Prim2DLine");
    Queue(PaintItemKind::Line, index);
    return index;
}

// The records behind the entries must already be stored in this painter, since the item carries
// only their indices.
int WindowPainter::PaintLayeredItem(const LayeredItem& item) {
    const int index = GetTables().layeredItems.Store(item, u"LayeredItem");
    Queue(PaintItemKind::LayeredItem, index);
    return index;
}

// Stores the brush without queueing it, so it is drawn only as a layer of this item. The entry is
// added even when the index is -1: it keeps its place, and the layers after it stay level with
// those of the other items in the run.
void WindowPainter::LayeredItem::AddBrush(const BrushInfo& info) {
    const int index = g_WindowPainter != nullptr ? g_WindowPainter->AddBrushInfo(info) : -1;
    entries.Add({LayerEntryKind::Brush, index});
}

void WindowPainter::LayeredItem::AddAdditiveBrush(const BrushInfo& info) {
    const int index = g_WindowPainter != nullptr ? g_WindowPainter->AddAdditiveBrushInfo(info) : -1;
    entries.Add({LayerEntryKind::BrushAdditive, index});
}

void WindowPainter::LayeredItem::AddFontText(const FontTextInfo& info) {
    // An empty text is not stored: its layer draws nothing.
    const int index = g_WindowPainter != nullptr && !info.text.IsEmpty() ? g_WindowPainter->AddFontTextInfo(info) : -1;
    entries.Add({LayerEntryKind::FontText, index});
}

void WindowPainter::LayeredItem::AddRectangle(const RectangleInfo& info) {
    const int index = g_WindowPainter != nullptr ? g_WindowPainter->AddRectangleInfo(info) : -1;
    entries.Add({LayerEntryKind::Rectangle, index});
}

// Holds a place without drawing, for an item that lacks a layer its neighbours have. For example,
// brush, empty, text lines up with brush, rectangle, text.
void WindowPainter::LayeredItem::AddEmptyLayer() { entries.Add({LayerEntryKind::Empty, -1}); }

int WindowPainter::GetPaintItemCount() const { return tables ? tables->paintItems.count : 0; }
int WindowPainter::GetLayeredItemCount() const { return tables ? tables->layeredItems.count : 0; }
int WindowPainter::GetBrushCount() const { return tables ? tables->brushes.count : 0; }
int WindowPainter::GetAdditiveBrushCount() const { return tables ? tables->additiveBrushes.count : 0; }
int WindowPainter::GetFontTextCount() const { return tables ? tables->fontTexts.count : 0; }
int WindowPainter::GetRectangleCount() const { return tables ? tables->rectangles.count : 0; }
int WindowPainter::GetRectangleBorderCount() const { return tables ? tables->borders.count : 0; }
int WindowPainter::GetLineCount() const { return tables ? tables->lines.count : 0; }
// The record getters are const yet may make the tables, hence the cast; the caller sees no change,
// as the new tables are empty.
const WindowPainter::PaintItem& WindowPainter::GetPaintItem(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().paintItems.At(index);
}
const WindowPainter::BrushInfo& WindowPainter::GetBrushInfo(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().brushes.At(index);
}
const WindowPainter::BrushInfo& WindowPainter::GetAdditiveBrushInfo(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().additiveBrushes.At(index);
}
const WindowPainter::FontTextInfo& WindowPainter::GetFontTextInfo(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().fontTexts.At(index);
}
const WindowPainter::RectangleInfo& WindowPainter::GetRectangleInfo(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().rectangles.At(index);
}
const WindowPainter::Prim2DRectangleBorder& WindowPainter::GetRectangleBorder(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().borders.At(index);
}
const WindowPainter::Prim2DLine& WindowPainter::GetLine(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().lines.At(index);
}
const WindowPainter::LayeredItem& WindowPainter::GetLayeredItem(int index) const {
    return const_cast<WindowPainter*>(this)->GetTables().layeredItems.At(index);
}

// Closes the open batch before opening the next, so font rendering and primitives never overlap.
// Mode 1 is font rendering, 2 and 3 are primitives with different second arguments, and 0 leaves
// nothing open. Asking for the current mode does nothing, which lets neighbouring items of one
// sort share a batch.
void WindowPainter::SetBatchMode(int mode) {
    if (mode == batchMode) return;
    DrawTarget& target = GetDrawTarget();
    if (batchMode == 1) target.EndFontRendering();
    if (batchMode == 2 || batchMode == 3) target.StopPrimitives();
    batchMode = mode;
    if (mode == 1) target.BeginFontRendering();
    if (mode == 2) target.StartPrimitives(0, 1);
    if (mode == 3) target.StartPrimitives(0, 3);
}

// Reads the brush without a test, so the caller must rule out null first. Both boxes are listed as
// left, top, width and height: an area from left 10 to right 50 shows 10 and 40.
void WindowPainter::PrintBrushInfo(DebugTextRender::StringInfoVector& lines, const BrushInfo& info, int state) const {
    const Rectangle& box = info.brush->states[state].pixelBox;
    AddTextLine(lines, u"%s(%s) Area[%d,%d,%d,%d] Tex[%d,%d,%d,%d]", info.brush->name.CStr(),
                BrushState::ToString(state), info.area.left, info.area.top, info.area.right - info.area.left,
                info.area.bottom - info.area.top, box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// Chooses the state when the brush is drawn, from the pick point at that time, not when it was
// queued.
void WindowPainter::DrawBrushInfo(const BrushInfo& info, bool additive) {
    SetBatchMode(additive ? 3 : 2);
    if (info.brush == nullptr) return;
    int state = BrushState::Normal;
    const bool isUnderPick = IsStrictlyInside(pickPoint, info.area);
    // The first matching case wins: forced normal, disabled, cursor over, focused, normal. A
    // disabled brush that is focused and under the cursor is therefore drawn as Disabled.
    if (info.isForcedNormal) {
        state = BrushState::Normal;
    } else if (!info.isEnabled) {
        state = BrushState::Disabled;
    } else if (info.isForcedCursorOver || isUnderPick) {
        // A brush that is forced to cursor over also turns to Pressed while the pick button is
        // down, even if the pick point is elsewhere.
        state = isPickButtonDown ? BrushState::Pressed : BrushState::CursorOver;
    } else {
        state = info.isFocused ? BrushState::Focused : BrushState::Normal;
    }
    info.brush->Draw(info.area, info.isRotated, info.angle, info.colour, state, info.drawMode, info.depth);
    // The list under the cursor goes by the real pick point, so a brush forced to cursor over is
    // not listed there unless the point is inside its area.
    if (brushesUnderCursor != nullptr && isUnderPick) PrintBrushInfo(*brushesUnderCursor, info, state);
    if (brushesRendered != nullptr) PrintBrushInfo(*brushesRendered, info, state);
    if (logFile != nullptr) {
        const Brush::StateInfo& stateInfo = info.brush->states[state];
        File::WriteText(logFile, u"Brush:%s (%s)\n", stateInfo.GetTextureName(), info.brush->name.CStr());
    }
}

void WindowPainter::DrawFontTextInfo(const FontTextInfo& info) {
    SetBatchMode(1);
    // A font index of -1 means no font: nothing is drawn or logged.
    if (info.fontIndex == -1) return;
    GetDrawTarget().DrawText(info.fontIndex, info.text.CStr(), info.area, info.colour, info.format);
    if (logFile != nullptr) File::WriteText(logFile, u"FontText:%s\n", info.text.CStr());
}

void WindowPainter::DrawRectangleInfo(const RectangleInfo& info) {
    SetBatchMode(2);
    DrawTarget& target = GetDrawTarget();
    // The mode value can differ between rectangles inside batch mode 2, so the primitives are
    // restarted only when it changes. Neighbours with equal values go into the same batch.
    if (info.modeValue != target.GetStartedModeValue()) {
        target.StopPrimitives();
        target.StartPrimitives(info.modeValue, 1);
    }
    target.AddFilledRectangle(info.area, info.colour);
    if (logFile != nullptr) File::WriteText(logFile, u"Rectangle\n");
}

void WindowPainter::DrawRectangleBorder(const Prim2DRectangleBorder& border) {
    SetBatchMode(2);
    DrawTarget& target = GetDrawTarget();
    // An earlier rectangle may have left the primitives started with another mode value; borders
    // need 0.
    if (target.GetStartedModeValue() != 0) {
        target.StopPrimitives();
        target.StartPrimitives(0, 1);
    }
    target.AddRectangleBorder(border.area, border.colour, border.lineWidth);
    if (logFile != nullptr) File::WriteText(logFile, u"RectangleBorder\n");
}

void WindowPainter::DrawLine(const Prim2DLine& line) {
    SetBatchMode(2);
    DrawTarget& target = GetDrawTarget();
    // Lines cannot be drawn inside the primitives batch, so it is stopped around them and started
    // again afterwards. Without the restart batchMode would still say 2 with nothing open, and the
    // next item would add to a closed batch.
    target.StopPrimitives();
    target.StartLines();
    // One point makes no segment, so a line needs at least two.
    if (line.count >= 2) target.DrawLines(line.points, line.count, line.colour);
    target.StopLines();
    target.StartPrimitives(0, 1);
    if (logFile != nullptr) File::WriteText(logFile, u"Line\n");
}

void WindowPainter::DrawLayerEntry(const LayerEntry& entry) {
    // Covers empty layers as well as records that found no room in their table.
    if (entry.index < 0) return;
    Tables& t = GetTables();
    switch (entry.kind) {
        case LayerEntryKind::Brush:
            if (entry.index < t.brushes.count) DrawBrushInfo(t.brushes.records[entry.index], false);
            break;
        case LayerEntryKind::BrushAdditive:
            if (entry.index < t.additiveBrushes.count) DrawBrushInfo(t.additiveBrushes.records[entry.index], true);
            break;
        case LayerEntryKind::FontText:
            if (entry.index < t.fontTexts.count) DrawFontTextInfo(t.fontTexts.records[entry.index]);
            break;
        case LayerEntryKind::Rectangle:
            if (entry.index < t.rectangles.count) DrawRectangleInfo(t.rectangles.records[entry.index]);
            break;
        default: break;
    }
}

void WindowPainter::Flush() {
    Tables& t = GetTables();
    if (logFile != nullptr) {
        File::WriteText(logFile, u"\n");
        File::WriteText(logFile, u"WindowPainter -> Flush\n");
        File::WriteText(logFile, u"PaintItems      : %d\n", t.paintItems.count);
        File::WriteText(logFile, u"LayeredItems    : %d\n", t.layeredItems.count);
        File::WriteText(logFile, u"Brushes         : %d\n", t.brushes.count);
        File::WriteText(logFile, u"BrushesAdditive : %d\n", t.additiveBrushes.count);
        File::WriteText(logFile, u"FontText        : %d\n", t.fontTexts.count);
        File::WriteText(logFile, u"Rectangle       : %d\n", t.rectangles.count);
        File::WriteText(logFile, u"RectangleBorder : %d\n", t.borders.count);
        File::WriteText(logFile, u"Line            : %d\n", t.lines.count);
        File::WriteText(logFile, u"\n");
    }
    // Drawing adds no paint items, so the count is read once.
    const int itemCount = t.paintItems.count;
    int i = 0;
    while (i < itemCount) {
        const PaintItem& item = t.paintItems.records[i];
        switch (item.kind) {
            case PaintItemKind::LayeredItem: {
                // A run is the stretch of neighbouring layered items with the same key; another
                // kind of item or another key ends it.
                const int key = t.layeredItems.records[item.index].key;
                int end = i + 1;
                while (end < itemCount && t.paintItems.records[end].kind == PaintItemKind::LayeredItem &&
                       t.layeredItems.records[t.paintItems.records[end].index].key == key) {
                    ++end;
                }
                // The first record of the run sets how many layers are drawn.
                const int layers = t.layeredItems.records[item.index].entries.Size();
                // Goes layer by layer across the run instead of item by item. Two items of brush
                // and text are drawn as brush, brush, text, text, which needs two batches rather
                // than four. It also puts every text of the run above every brush of it.
                for (int k = 0; k < layers; ++k) {
                    for (int m = i; m < end; ++m) {
                        const LayeredItem& record = t.layeredItems.records[t.paintItems.records[m].index];
                        // Records of a run should have the same number of layers; a shorter one
                        // draws nothing in the layers it lacks.
                        if (k < record.entries.Size()) DrawLayerEntry(record.entries[k]);
                    }
                }
                // The whole run is done, so the step of one at the end of the loop must be
                // skipped.
                i = end;
                continue;
            }
            case PaintItemKind::Brush: DrawBrushInfo(t.brushes.records[item.index], false); break;
            case PaintItemKind::BrushAdditive: DrawBrushInfo(t.additiveBrushes.records[item.index], true); break;
            case PaintItemKind::FontText: DrawFontTextInfo(t.fontTexts.records[item.index]); break;
            case PaintItemKind::Rectangle: DrawRectangleInfo(t.rectangles.records[item.index]); break;
            case PaintItemKind::RectangleBorder: DrawRectangleBorder(t.borders.records[item.index]); break;
            case PaintItemKind::Line: DrawLine(t.lines.records[item.index]); break;
            default: break;
        }
        ++i;
    }
    // The order here decides which table each place in maxima stands for, so both must change
    // together.
    const int counts[8] = {t.paintItems.count, t.layeredItems.count, t.brushes.count, t.additiveBrushes.count,
                           t.fontTexts.count,  t.rectangles.count,   t.borders.count, t.lines.count};
    // Keeps the highest use seen over all flushes, and so must run before the counts are cleared.
    // After flushes with 120 and then 80 brushes, the brush maximum stays 120.
    for (int k = 0; k < 8; ++k) {
        if (counts[k] > maxima[k]) maxima[k] = counts[k];
    }
    // All counts are cleared together, because paint items and layer entries refer to the other
    // tables by index.
    t.paintItems.count = 0;
    t.layeredItems.count = 0;
    t.brushes.count = 0;
    t.additiveBrushes.count = 0;
    t.fontTexts.count = 0;
    t.rectangles.count = 0;
    t.borders.count = 0;
    t.lines.count = 0;
    // Closes the last batch, so nothing stays open on the draw target between flushes.
    SetBatchMode(0);
}

// Queues the underlay, the icon and the overlay in that order, so the icon lies between the two.
// The underlay and overlay may be null: they still take a record, but DrawBrushInfo draws nothing
// for them.
void PaintButtonBrushes(bool isPressed, bool isEnabled, bool isFocused, const Rectangle& area, float alpha,
                        const Point& cursor, Brush* underlayPressed, Brush* underlay, Brush* overlayPressed,
                        Brush* overlay, Brush* icon, const Color& iconColor, const Point& iconOffset,
                        const Point& pressedOffset) {
    if (g_WindowPainter == nullptr) return;
    Color white(NamedColor::White);
    // Alpha fades only the underlay and the overlay; the icon is painted with iconColor as given.
    white.a *= alpha;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(isPressed ? underlayPressed : underlay, area, white, 5,
                                                         isEnabled, isFocused, false, false));
    if (icon != nullptr) {
        Rectangle iconArea{area.left + iconOffset.x, area.top + iconOffset.y, area.right + iconOffset.x,
                           area.bottom + iconOffset.y};
        // The icon also shifts while the button is held down over the area, even if isPressed is
        // not set.
        const bool isHeld = IsStrictlyInside(cursor, area) && WindowServices::IsCursorButtonDown(0);
        if (isPressed || isHeld) {
            // Opposite edges move by the same amount, so the icon keeps its size. With area.left
            // 100, an icon offset of 4 and a pressed offset of 1, the left edge goes from 104 to
            // 105.
            iconArea.left += pressedOffset.x;
            iconArea.right += pressedOffset.x;
            iconArea.top += pressedOffset.y;
            iconArea.bottom += pressedOffset.y;
        }
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(icon, iconArea, iconColor, 5));
    }
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(isPressed ? overlayPressed : overlay, area, white, 5, true,
                                                         isFocused, false, false));
}

}  // namespace Zorv
