// The window painter: windows queue paint records while the tree paints, and Flush draws
// them in the order queued, batching 2D primitives and texts. Layered items that follow one
// another with the same key are drawn layer by layer across all of them. The brush state is
// chosen at draw time from the pick point (the cursor) and the record's flags. Every table
// has a fixed size; a full table drops the record (warned once in the life of the program).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/render/debug_text_render.h"
#include "engine/render/text_draw_format.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Brush;
class File;

struct PaintItemKind {
    enum Enum : int { LayeredItem = 0, Brush, BrushAdditive, FontText, Rectangle, RectangleBorder, Line };
};

struct LayerEntryKind {
    enum Enum : int { Brush = 0, BrushAdditive, FontText, Rectangle, Empty };
};

class WindowPainter {
public:
    static constexpr int kMaxPaintItems = 4000;
    static constexpr int kMaxLayeredItems = 2000;
    static constexpr int kMaxBrushes = 4000;
    static constexpr int kMaxAdditiveBrushes = 10;
    static constexpr int kMaxFontTexts = 200;
    static constexpr int kMaxRectangles = 1000;
    static constexpr int kMaxRectangleBorders = 200;
    static constexpr int kMaxLines = 20;
    static constexpr int kMaxLinePoints = 100;
    static constexpr int kMaxLayers = 20;
    static constexpr int kTextSize = 512;

    struct PaintItem {
        int32_t kind = -1;
        int32_t index = -1;
    };

    struct BrushInfo {
        BrushInfo() = default;
        BrushInfo(Brush* brush_, const Rectangle& area_, const Color& colour_, int drawMode_)
            : brush(brush_), area(area_), colour(colour_), drawMode(drawMode_) {}
        BrushInfo(Brush* brush_, const Rectangle& area_, const Color& colour_, int drawMode_, bool isEnabled_,
                  bool isFocused_, bool isForcedCursorOver_, bool isForcedNormal_)
            : brush(brush_), area(area_), colour(colour_), drawMode(drawMode_), isEnabled(isEnabled_),
              isFocused(isFocused_), isForcedCursorOver(isForcedCursorOver_), isForcedNormal(isForcedNormal_) {}

        int32_t unused = -1;
        Brush* brush = nullptr;
        Rectangle area;
        float depth = 0.0f;
        bool isRotated = false;
        float angle = 0.0f;
        Color colour;
        int32_t drawMode = 0;
        bool isEnabled = true;
        bool isFocused = false;
        bool isForcedCursorOver = false;
        bool isForcedNormal = false;
    };

    struct FontTextInfo {
        // Copies at most 511 characters of the text.
        void SetText(const Char* text);

        FixedString<kTextSize> text;
        Rectangle area;
        Color colour;
        int32_t fontIndex = -1;
        TextDrawFormat format;
    };

    struct RectangleInfo {
        Rectangle area;
        Color colour;
        int32_t modeValue = 0;
    };

    struct Prim2DRectangleBorder {
        Rectangle area;
        Color colour;
        int32_t lineWidth = -1;
    };

    struct Prim2DLine {
        int32_t count = 0;
        Point points[kMaxLinePoints];
        Color colour;
    };

    struct LayerEntry {
        int32_t kind = -1;
        int32_t index = -1;
    };

    // A group of records built in the caller's own object, then queued as one item. Its
    // records go into the painter's tables as they are added.
    class LayeredItem {
    public:
        explicit LayeredItem(int32_t key_ = -1) : key(key_) {}
        void AddBrush(const BrushInfo& info);
        void AddAdditiveBrush(const BrushInfo& info);
        void AddFontText(const FontTextInfo& info);
        void AddRectangle(const RectangleInfo& info);
        void AddEmptyLayer();

        int32_t key;
        FixedVector<LayerEntry, kMaxLayers> entries;
    };

    WindowPainter();
    ~WindowPainter();
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    // Queueing: each returns the record's index, or -1 when its table was full.
    int PaintBrush(const BrushInfo& info);
    int PaintAdditiveBrush(const BrushInfo& info);
    // An empty text is neither stored nor queued.
    int PaintFontText(const FontTextInfo& info);
    // The text format (first value, 2, 1, 0, last value).
    int PaintText(const Char* text, const Rectangle& area, int fontIndex, int firstFormatValue, int lastFormatValue,
                  const Color& colour);
    int PaintRectangle(const Rectangle& area, const Color& colour, int modeValue);
    int PaintRectangleBorder(const Rectangle& area, const Color& colour, int lineWidth);
    // At most 100 points are kept.
    int PaintLine(const Point* points, int count, const Color& colour);
    int PaintLayeredItem(const LayeredItem& item);

    int AddBrushInfo(const BrushInfo& info);
    int AddAdditiveBrushInfo(const BrushInfo& info);
    int AddFontTextInfo(const FontTextInfo& info);
    int AddRectangleInfo(const RectangleInfo& info);

    // Draws everything queued and empties the tables.
    void Flush();

    void SetPickPoint(const Point& point) { pickPoint = point; }
    const Point& GetPickPoint() const { return pickPoint; }
    void SetPickButtonDown(bool isDown) { isPickButtonDown = isDown; }
    bool IsPickButtonDown() const { return isPickButtonDown; }
    void SetIsPainting(bool painting) { isPainting = painting; }
    // Lines for the brushes drawn under the pick point, and for every brush drawn (null: off).
    void SetDebugBrushLists(DebugTextRender::StringInfoVector* underCursor, DebugTextRender::StringInfoVector* all) {
        brushesUnderCursor = underCursor;
        brushesRendered = all;
    }
    void SetLogFile(File* file) { logFile = file; }
    // 0 none, 1 text, 2 primitives, 3 additive primitives.
    int GetBatchMode() const { return batchMode; }

    int GetPaintItemCount() const;
    int GetLayeredItemCount() const;
    int GetBrushCount() const;
    int GetAdditiveBrushCount() const;
    int GetFontTextCount() const;
    int GetRectangleCount() const;
    int GetRectangleBorderCount() const;
    int GetLineCount() const;
    const PaintItem& GetPaintItem(int index) const;
    const BrushInfo& GetBrushInfo(int index) const;
    const BrushInfo& GetAdditiveBrushInfo(int index) const;
    const FontTextInfo& GetFontTextInfo(int index) const;
    const RectangleInfo& GetRectangleInfo(int index) const;
    const Prim2DRectangleBorder& GetRectangleBorder(int index) const;
    const Prim2DLine& GetLine(int index) const;
    const LayeredItem& GetLayeredItem(int index) const;

    // The one warning of a run, again from the start (for tests).
    static void ResetRunWarnings();

private:
    struct Tables;

    Tables& GetTables();
    void Queue(int kind, int index);
    void SetBatchMode(int mode);
    void DrawBrushInfo(const BrushInfo& info, bool additive);
    void DrawFontTextInfo(const FontTextInfo& info);
    void DrawRectangleInfo(const RectangleInfo& info);
    void DrawRectangleBorder(const Prim2DRectangleBorder& border);
    void DrawLine(const Prim2DLine& line);
    void DrawLayerEntry(const LayerEntry& entry);
    void PrintBrushInfo(DebugTextRender::StringInfoVector& lines, const BrushInfo& info, int state) const;

    bool isPainting = false;
    Point pickPoint;
    bool isPickButtonDown = false;
    // The tables take their storage on first use, so start-up touches none of it.
    std::unique_ptr<Tables> tables;
    DebugTextRender::StringInfoVector* brushesUnderCursor = nullptr;
    DebugTextRender::StringInfoVector* brushesRendered = nullptr;
    int batchMode = 0;
    int32_t maxima[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    File* logFile = nullptr;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern WindowPainter* g_WindowPainter;

// Queues the underlay, icon and overlay of a button-like item (draw mode 5).
void PaintButtonBrushes(bool isPressed, bool isEnabled, bool isFocused, const Rectangle& area, float alpha,
                        const Point& cursor, Brush* underlayPressed, Brush* underlay, Brush* overlayPressed,
                        Brush* overlay, Brush* icon, const Color& iconColor, const Point& iconOffset,
                        const Point& pressedOffset);

}  // namespace Zorv
