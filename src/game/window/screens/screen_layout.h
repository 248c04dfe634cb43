// Placing the parts of a screen: definition rectangles are in screen units, scaled by the
// interface scale and moved by a window's top-left.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv::ScreenLayout {

inline Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

inline Point TopLeft(const Rectangle& area) { return {area.left, area.top}; }

// A definition rectangle scaled and moved by the window's top-left.
inline Rectangle Placed(const Rectangle& area, const Window& window) {
    return Moved(ScaleAreaByUIScale(area), TopLeft(window.GetArea()));
}

// The definition area scaled and moved by the parent's top-left.
inline void LayOutFromParent(Window& window, const Rectangle& area) {
    const Point origin = window.GetParent() != nullptr ? TopLeft(window.GetParent()->GetArea()) : Point{0, 0};
    window.SetArea(Moved(ScaleAreaByUIScale(area), origin));
}

// A part of a screen that lies at its definition's area in its parent and is laid out again with it
// (the area scaled and moved by the parent's top-left); the area is the definition's, which
// outlives the window.
class DefinedAreaWindow : public Window {
public:
    DefinedAreaWindow(const Char* name, const Rectangle& definedArea) : Window(name), m_definedArea(definedArea) {}

    void OnParentAreaChanged() override {
        LayOutFromParent(*this, m_definedArea);
        Window::OnParentAreaChanged();
    }

private:
    const Rectangle& m_definedArea;
};

// The in-game screens that keep the chat at hand hand their keyboard events to the HUD they
// lie in (their parent), whose Enter opens the chat entry while the screen has the focus.
inline bool PassKeyboardEventToHUD(Window& screen, const KeyboardEvent& event) {
    Window* hud = screen.GetParent();
    return hud != nullptr && hud->OnKeyboardEvent(event);
}

// A brush at its natural size centred in the area.
inline void PaintBrushIn(Brush* brush, const Rectangle& area, const Color& colour) {
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, colour, 5));
}

inline void PaintBrushIn(BrushRef& brush, const Rectangle& area, float alpha) {
    PaintBrushIn(brush.GetBrush(), area, Color(1.0f, 1.0f, 1.0f, alpha));
}

// Text laid out horizontally as asked, centred vertically, without a shadow.
inline void PaintTextIn(const Char* text, const Rectangle& area, int font, int horizontal, const Color& colour) {
    if (g_WindowPainter == nullptr || text == nullptr) return;
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = font;
    info.format.alignment[0] = horizontal;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 1;
    info.format.hasNoShadow = 1;
    g_WindowPainter->PaintFontText(info);
}

// A part of a screen's layout: read from the screen's window definition and never written
// (a write is reported).
class ReadOnlyDef : public Archivable {
public:
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
};

// The reader of a screen's layout: the archive's keys, and fonts, which are stored by their
// names (the screen button's font names).
class LayoutReader : public ArchiveReader {
public:
    using ArchiveReader::ArchiveReader;
    void Font(const Char* label, int& font) { Enum(label, font, ScreenButtonInternals::FontIDNames()); }
};

// A read-only part whose keys are its Transfer, read through the layout's reader.
template <class Derived>
class TransferDef : public ReadOnlyDef {
public:
    void ReadContents(Archive& archive) override {
        LayoutReader io(archive);
        static_cast<Derived&>(*this).Transfer(io);
    }
};

// The framed portrait of a tab that stands for a player (a player's tab, the pirates' tab): the
// keys "portraitFrameArea", "portraitPictureArea", "portraitUnderlay", "portraitOverlay", then
// the tab's own keys, the first of them the overlay shown once the player is gone.
class PortraitDef : public ReadOnlyDef {
public:
    Rectangle portraitFrameArea;
    Rectangle portraitPictureArea;
    BrushRef portraitUnderlay;
    BrushRef portraitOverlay;

    void ReadContents(Archive& archive) final {
        LayoutReader io(archive);
        io.Rect(u"portraitFrameArea", portraitFrameArea);
        io.Rect(u"portraitPictureArea", portraitPictureArea);
        io.SingleLine(u"portraitUnderlay", portraitUnderlay);
        io.SingleLine(u"portraitOverlay", portraitOverlay);
        ReadTabContents(io);
    }

protected:
    // The tab's own keys after the portrait's, the gone player's overlay first.
    virtual void ReadTabContents(LayoutReader& io) = 0;
};

// Paints the portrait in the window at the window's alpha: the underlay in the frame, the
// picture (none for null) in the picture area, then the overlay given (the gone player's or
// the usual one). While window areas are shown the frame and the picture are outlined in
// those colours.
inline void PaintPortrait(PortraitDef& def, const Window& window, Brush* picture, BrushRef& overlay,
                          const Color& frameOutline, const Color& pictureOutline) {
    const float alpha = window.GetAlpha();
    const Rectangle frame = Placed(def.portraitFrameArea, window);
    const Rectangle pictureArea = Placed(def.portraitPictureArea, window);
    PaintBrushIn(def.portraitUnderlay, frame, alpha);
    PaintBrushIn(picture, pictureArea, Color(1.0f, 1.0f, 1.0f, alpha));
    PaintBrushIn(overlay, frame, alpha);
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(frame, frameOutline, 1);
        g_WindowPainter->PaintRectangleBorder(pictureArea, pictureOutline, 1);
    }
}

inline Color WithAlpha(Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

}  // namespace Zorv::ScreenLayout
