#include "game/window/hudwindows/tutorial_window.h"

#include <cmath>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/render/font/font_id.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/draw_target.h"
#include "engine/window/window_painter.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_input_system.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {


constexpr int kKeyIdLimit = 373;

void PlayInterfaceSound(const Char* name) {
    if (g_SoundSystem != nullptr && g_SoundSystem->AreInterfaceSoundsEnabled()) g_SoundSystem->CreateStereoSound(name);
}

float RealSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f; }

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

Rectangle Span(const Rectangle& first, const Rectangle& last) { return {first.left, first.top, last.right, last.bottom}; }

TopWindow* GetTopWindow() { return g_HUD != nullptr ? g_HUD->GetTopWindow() : nullptr; }
BottomWindow* GetBottomWindow() {
    return g_HUD != nullptr ? g_HUD->GetBottomWindow() : nullptr;
}

Point BottomTopLeft() {
    const Window* bottom = g_HUD != nullptr ? g_HUD->GetChild(HUD::ChildBottom) : nullptr;
    return bottom != nullptr ? Point{bottom->GetArea().left, bottom->GetArea().top} : Point{0, 0};
}

Color HUDColorOf(const Color HUDColor::*member) {
    return g_HUDColor != nullptr ? g_HUDColor->*member : Color(1.0f, 1.0f, 1.0f, 1.0f);
}

TextDrawFormat WrappedFormat() {
    TextDrawFormat format;
    format.isWordWrapped = 1;
    return format;
}

}  // namespace


void TutorialWindow::Def::ReadContents(Archive& archive) {
    archive.ReadObject(u"okButton", okButton);
    archive.ReadRectangle(u"backdropArea", backdropArea);
    archive.ReadRectangle(u"okButtonArea", okButtonArea);
    archive.ReadRectangle(u"alternateBackdropArea", alternateBackdropArea);
    archive.ReadRectangle(u"alternateOkButtonArea", alternateOkButtonArea);
    archive.ReadInt(u"messageWidth", messageWidth);
    archive.ReadInt(u"borderWidth", borderWidth);
}

TutorialWindow::TutorialWindow() : Window(u"TutorialWindow"), def(this) {
    def.okButton.followsParentArea = false;
    AddChild(&def.okButton);
    SetVisible(false);
}

TutorialWindow::~TutorialWindow() {
    if (GetTutorialWindow() == this) SetTutorialWindow(nullptr);
    RemoveChild(&def.okButton);
}

void TutorialWindow::GetHighlightAreas(FixedVector<Rectangle, kMaxHighlightAreas>& areas, int type) {
    areas.Clear();
    if (type == -1) return;
    if (type < -1 || type > 10) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    const TopWindow* top = GetTopWindow();
    const BottomWindow* bottom = GetBottomWindow();
    const EmpireWindow* empire = g_HUD != nullptr ? g_HUD->GetEmpireWindow() : nullptr;
    switch (type) {
        case 0:
            if (empire != nullptr) {
                const Rectangle& a = empire->GetArea();
                areas.Add({a.left, a.top, a.left + ScaleByUIScale(empire->def.width),
                           a.bottom + ScaleByUIScale(empire->def.tutorialAreaHeightOffset)});
            }
            return;
        case 1:
            if (bottom != nullptr) areas.Add(bottom->gridWindow.GetArea());
            return;
        case 2:
            if (top != nullptr) areas.Add(Span(top->creditsSummary.GetArea(), top->crystalSummary.GetArea()));
            return;
        case 3:
            if (top != nullptr) areas.Add(top->researchButton.GetArea());
            return;
        case 4:
            if (top != nullptr) areas.Add(top->shipSlotSummary.GetArea());
            return;
        case 5:
            if (top != nullptr) areas.Add(top->capitalShipSlotSummary.GetArea());
            return;
        case 6:
            if (bottom != nullptr) areas.Add(bottom->scuttleButton.GetArea());
            return;
        case 9:
            if (bottom != nullptr) areas.Add(Span(bottom->pingEventsButton.GetArea(), bottom->threatEventsButton.GetArea()));
            return;
        case 10:
            if (bottom != nullptr) areas.Add(bottom->productionEventsButton.GetArea());
            return;
        case 7:
        case 8:
            // The toggle where it stands: its definition area, scaled, from the options
            // strip's corner (a bare definition area would frame the screen's corner instead).
            if (empire != nullptr) {
                const EmpireWindowOptionsWindow::Def& options = empire->def.optionsWindowDef;
                const Rectangle area = type == 7 ? options.toggleIsPinnedButton.GetArea()
                                                 : options.toggleSelectionMenuButton.GetArea();
                // A toggle not placed yet has nothing to frame.
                if (area.right > area.left && area.bottom > area.top) areas.Add(area);
            }
            return;
        default:
            return;
    }
}

int TutorialWindow::GetFrameMargin(float elapsed) {
    const float t = std::min(elapsed / kFrameShrinkTime, 1.0f);
    return kFrameMargin - static_cast<int>(100.0f * t - 100.0f);
}

void TutorialWindow::Close() {
    if (IsVisible()) PlayInterfaceSound(u"WINDOWCLOSE");
    SetVisible(false);
    OnVisibilityChanged();
    highlightAreas.Clear();
}

ITutorialWindow::HighlightRectangles TutorialWindow::GetAreaHighlights(int type) {
    HighlightRectangles areas;
    GetHighlightAreas(areas, type);
    return areas;
}

void TutorialWindow::ShowStep(const TutorialWindowStep& step) {
    Close();
    if (!IsVisible()) PlayInterfaceSound(u"WINDOWOPEN");
    SetVisible(true);
    OnVisibilityChanged();
    def.okButton.SetVisible(step.showOkButton);
    def.okButton.OnVisibilityChanged();
    message = step.textId != nullptr ? step.textId : u"";
    blocksInput = step.blocksInput;
    GetHighlightAreas(highlightAreas, step.highlightArea);
    highlightStartTime = step.openTime;
    keyIds.Clear();
    for (int id : step.windowValues) {
        ZV_ASSERT_MSG(id >= 0 && id < kKeyIdLimit, u"id < 373");
        if (id >= 0 && id < kKeyIdLimit) keyIds.Add(id);
    }
}

void TutorialWindow::OnScreenButtonPressed(ScreenButton* button, int source) {
    ZV_ASSERT_MSG(button == &def.okButton, u"childButton == &def.okButton");
    // The button calls only when pressed, whatever the source.
    (void)source;
    if (button != &def.okButton) return;
    if (Galaxy* galaxy = UserActionSupport::GetGalaxy()) galaxy->GetTutorial().MarkHappened(kOkPressedEvent);
}

bool TutorialWindow::IsInsideEscapeMenuButton(const Point& point) const {
    const TopWindow* top = GetTopWindow();
    if (top == nullptr) return false;
    const Rectangle& a = top->escapeMenuButton.GetArea();
    return point.x > a.left && point.x < a.right && point.y > a.top && point.y < a.bottom;
}

bool TutorialWindow::OnCursorButtonPressed(const Point& point, int) {
    return IsInsideEscapeMenuButton(point) ? false : blocksInput;
}

bool TutorialWindow::OnCursorButtonClicked(const Point& point, int) {
    return IsInsideEscapeMenuButton(point) ? false : blocksInput;
}

void TutorialWindow::OnParentAreaChanged() {
    if (GetParent() != nullptr) SetArea(GetParent()->GetArea());
}

Rectangle TutorialWindow::GetPanelArea() const {
    const Point corner = BottomTopLeft();
    const Rectangle panel = Moved(ScaleAreaByUIScale(def.backdropArea), corner);
    const FrontEndScreen* research = g_HUD != nullptr ? g_HUD->GetScreen(HUD::ChildResearchScreen) : nullptr;
    if (research != nullptr && research->IsVisible() && panel.top < research->GetArea().bottom) {
        return Moved(ScaleAreaByUIScale(def.alternateBackdropArea), corner);
    }
    return panel;
}

Rectangle TutorialWindow::GetOkButtonArea() const {
    const Point corner = BottomTopLeft();
    const Rectangle panel = Moved(ScaleAreaByUIScale(def.backdropArea), corner);
    const FrontEndScreen* research = g_HUD != nullptr ? g_HUD->GetScreen(HUD::ChildResearchScreen) : nullptr;
    if (research != nullptr && research->IsVisible() && panel.top < research->GetArea().bottom) {
        return Moved(ScaleAreaByUIScale(def.alternateOkButtonArea), corner);
    }
    return Moved(ScaleAreaByUIScale(def.okButtonArea), corner);
}

std::u16string TutorialWindow::GetKeyLine() const {
    std::u16string line;
    for (int id : keyIds) {
        FixedString<256> text;
        const Char* binding = g_UserInputSystem.GetMappingsText(text, id);
        if (binding == nullptr || *binding == 0) continue;
        if (!line.empty()) line += u' ';
        line += binding;
    }
    return line;
}

void TutorialWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr || message == nullptr || *message == 0) return;
    const float alpha = GetAlpha();
    const int w = ScaleByUIScale(def.messageWidth);
    const int b = ScaleByUIScale(def.borderWidth);
    const Char* text = g_StringSystem != nullptr ? g_StringSystem->GetString(message) : message;
    const TextDrawFormat format = WrappedFormat();
    const int h = GetDrawTarget().GetTextHeight(FontID::Tutorial, text, w, format);

    const Rectangle panel = GetPanelArea();
    def.okButton.SetArea(GetOkButtonArea());
    g_WindowPainter->PaintRectangle(panel, Color(NamedColor::Black, 0.8f), 0);
    Color highlight = HUDColorOf(&HUDColor::highlight);
    highlight.a *= alpha;
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = {panel.left + b, panel.top + b, panel.left + b + w, panel.top + b + h};
    info.colour = highlight;
    info.fontIndex = FontID::Tutorial;
    info.format = format;
    g_WindowPainter->PaintFontText(info);

    const float now = RealSeconds();
    const int margin = GetFrameMargin(now - highlightStartTime);
    const float f = (std::cos(now * 3.14159265f) + 1.0f) * 0.5f;
    Color negative = HUDColorOf(&HUDColor::negative);
    negative.a *= alpha;
    const Color frameColour(highlight.r + (negative.r - highlight.r) * f, highlight.g + (negative.g - highlight.g) * f,
                            highlight.b + (negative.b - highlight.b) * f, highlight.a + (negative.a - highlight.a) * f);
    for (const Rectangle& area : highlightAreas) {
        const Rectangle frame{area.left - margin, area.top - margin, area.right + margin, area.bottom + margin};
        g_WindowPainter->PaintRectangleBorder(frame, frameColour, 4);
    }

    const std::u16string keys = GetKeyLine();
    if (keys.empty()) return;
    const int width = GetDrawTarget().GetTextWidth(FontID::Tutorial, keys.c_str());
    const int height = GetDrawTarget().GetLineHeight(FontID::Tutorial) + 1;
    // Centred on the window, just under the panel so that it stays on the screen.
    const Rectangle& area = GetArea();
    const int x0 = area.left + (area.right - area.left) / 2 - width / 2;
    const int y0 = panel.bottom + 2 * b;
    g_WindowPainter->PaintRectangle({x0 - b, y0 - b, x0 + width + b, y0 + height + b}, Color(NamedColor::Black, 0.8f), 0);
    WindowPainter::FontTextInfo keyInfo;
    keyInfo.SetText(keys.c_str());
    keyInfo.area = {x0, y0, x0 + width, y0 + height};
    keyInfo.colour = highlight;
    keyInfo.fontIndex = FontID::Tutorial;
    g_WindowPainter->PaintFontText(keyInfo);
}

}  // namespace Zorv
