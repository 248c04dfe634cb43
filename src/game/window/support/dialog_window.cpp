/*
 * Runs the modal dialogs from opening to closing: placement, painting, sounds and input. Show and
 * Close switch the visibility and then call the OnShown or OnClosed hook. Button presses, keys and
 * gamepad events all end in OnAccept or OnCancel, whose answer decides whether the dialog closes,
 * except for Escape, which closes it regardless. Layout areas are unscaled and relative to the
 * dialog's corner; Placed scales them and moves them to the centred position, which depends on the
 * size and the parent's current area.
 */
#include "game/window/support/dialog_window.h"

#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"

namespace Zorv {

// While this is null, ShowMessageWindow does nothing.
MessageWindow* g_MessageWindow = nullptr;

namespace {

void PlayInterfaceSound(const Char* name) {
    if (g_SoundSystem != nullptr && g_SoundSystem->AreInterfaceSoundsEnabled()) g_SoundSystem->CreateStereoSound(name);
}

// Without a main window the parent's area stands in for the screen, and without a parent the
// window's own.
Rectangle ScreenArea(const Window& window) {
    if (g_MainWindow != nullptr) return g_MainWindow->GetArea();
    return window.GetParent() != nullptr ? window.GetParent()->GetArea() : window.GetArea();
}

// At most 256 characters, without a report.
void CopyCut(FixedString<MessageWindow::kTextSize + 1>& target, const Char* source) {
    if (source == nullptr) source = u"";
    const int length = StringLibrary::GetLength(source);
    // A text of 300 characters is cut to 256; the buffer holds 257, which leaves room for the
    // terminator.
    const int count = length < MessageWindow::kTextSize ? length : MessageWindow::kTextSize;
    StringLibrary::CopySubString(target.GetBuffer(), source, 0, count);
}

}  // namespace

DialogWindow::DialogWindow(const Char* name, int buttonMode)
    : Window(name), cancelButton(u"cancelButton", this), acceptButton(u"acceptButton", this) {
    SetOwner(this);
    SetCallback(this);
    AddChild(&cancelButton);
    AddChild(&acceptButton);
    const bool showsAccept = buttonMode == BothButtons || buttonMode == AcceptOnly;
    const bool showsCancel = buttonMode == BothButtons || buttonMode == CancelOnly;
    if (!showsCancel) {
        // Visibility also serves as the record of the button mode: ReadContents and the Enter key
        // later test it instead of the mode.
        cancelButton.SetVisible(false);
        cancelButton.OnVisibilityChanged();
    }
    if (!showsAccept) {
        acceptButton.SetVisible(false);
        acceptButton.OnVisibilityChanged();
    }
    // During construction a virtual call stops at this class, so a derived OnClosed does not hear
    // of this first close.
    Close();
}

// The buttons are members and are destroyed after this body, so they are detached while they still
// exist. Members of derived classes are already gone by now, which is why a derived dialog must
// remove its own children in its own destructor.
DialogWindow::~DialogWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

// Asserts because a dialog that can be asked about its accept button has to override this; the
// same holds for OnAccept.
bool DialogWindow::GetIsAcceptButtonEnabled() {
    ZV_ASSERT_MSG(false, u"false");
    return false;
}

bool DialogWindow::OnAccept() {
    ZV_ASSERT_MSG(false, u"false");
    return false;
}

void DialogWindow::Show() {
    // The sound depends on the state before the change, so showing a dialog that is already open
    // is silent, though OnShown still runs.
    if (!IsVisible()) PlayInterfaceSound(u"WINDOWOPEN");
    SetVisible(true);
    OnVisibilityChanged();
    OnShown();
}

void DialogWindow::Close() {
    if (IsVisible()) PlayInterfaceSound(u"WINDOWCLOSE");
    SetVisible(false);
    OnVisibilityChanged();
    OnClosed();
}

Point DialogWindow::GetCenteredPosition() const {
    // A scaled size of 800 by 600 in a parent from 0,0 to 1920,1080 gives 960 - 400 = 560 and 540
    // - 300 = 240.
    const Size s = ScaleSizeByUIScale(size);
    const Rectangle parent = GetParent() != nullptr ? GetParent()->GetArea() : Rectangle{};
    return {(parent.right - parent.left) / 2 - s.width / 2 + parent.left,
            (parent.bottom - parent.top) / 2 - s.height / 2 + parent.top};
}

Rectangle DialogWindow::Placed(const Rectangle& refArea) const {
    const Rectangle scaled = ScaleAreaByUIScale(refArea);
    const Point at = GetCenteredPosition();
    return {scaled.left + at.x, scaled.top + at.y, scaled.right + at.x, scaled.bottom + at.y};
}

void DialogWindow::OnParentAreaChanged() {
    // The window itself covers the screen, while the centred position comes from the parent's
    // area, so the buttons need that position passed separately.
    SetArea(ScreenArea(*this));
    const Point at = GetCenteredPosition();
    cancelButton.SetPosition(at);
    acceptButton.SetPosition(at);
}

bool DialogWindow::IsWindowEnabled(const Window* window) const {
    // The answer is computed on each query, so the button follows the dialog's state without a
    // stored flag. The cast is needed because the virtual is not const.
    if (window == &acceptButton) return const_cast<DialogWindow*>(this)->GetIsAcceptButtonEnabled();
    return true;
}

void DialogWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    bool closes = false;
    if (button == &cancelButton) {
        closes = OnCancel();
    } else if (button == &acceptButton) {
        ZV_ASSERT_MSG(GetIsAcceptButtonEnabled(), u"this->GetIsAcceptButtonEnabled()");
        closes = OnAccept();
    } else {
        // Buttons a derived dialog adds have no effect here and must be handled in its own
        // override.
        return;
    }
    if (closes) Close();
}

bool DialogWindow::OnKeyboardEvent(const KeyboardEvent& event) {
    if (event.kind == KeyboardEventKind::Enter) {
        // Visibility is tested first, so a dialog without an accept button does not reach the
        // asserting defaults through Enter.
        if (acceptButton.IsVisible() && GetIsAcceptButtonEnabled() && OnAccept()) Close();
    } else if (event.kind == KeyboardEventKind::Escape) {
        // The answer is ignored here: returning false from OnCancel keeps the dialog open for the
        // cancel button and the gamepad, but not for Escape.
        OnCancel();
        Close();
    }
    return true;
}

bool DialogWindow::OnGamepadButtonEvent(const GamepadEvent& event) {
    if (event.button == 1 && OnCancel()) Close();
    return true;
}

void DialogWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    const float alpha = GetAlpha();
    const Point at = GetCenteredPosition();
    if (backdropDimPercentage > 0.0f) {
        Color black(NamedColor::Black);
        // The dimming fades with the window: a dim of 0.5 at alpha 0.5 paints black at 0.25.
        black.a = backdropDimPercentage * alpha;
        g_WindowPainter->PaintRectangle(ScreenArea(*this), black, 0);
    }
    if (Brush* backdrop = backdropBrush.GetBrush()) {
        // The extent comes from the brush's own pixel box, not from the dialog's size, which only
        // sets the corner. A box from 10 to 810 is drawn 800 wide before scaling.
        const Rectangle& box = backdrop->states[BrushState::Normal].pixelBox;
        const Rectangle scaled = ScaleAreaByUIScale({0, 0, box.right - box.left, box.bottom - box.top});
        const Rectangle area{scaled.left + at.x, scaled.top + at.y, scaled.right + at.x, scaled.bottom + at.y};
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(backdrop, area, Color(1.0f, 1.0f, 1.0f, alpha), 5));
    }
    const bool showAreas = WindowServices::ShowWindowAreas();
    // A null title leaves out the overlay brush as well as the text.
    if (const Char* title = GetTitle()) {
        const Rectangle titleArea = Placed(titleRefArea);
        WindowPainter::FontTextInfo info;
        info.SetText(title);
        info.area = titleArea;
        info.colour = Color(1.0f, 1.0f, 1.0f, alpha);
        info.fontIndex = FontID::WindowTitle;
        info.format.alignment[0] = 2;
        info.format.alignment[1] = 2;
        info.format.alignment[2] = 1;
        g_WindowPainter->PaintFontText(info);
        const Rectangle overlayArea = Placed(titleOverlayRefArea);
        PaintBrushInArea(titleOverlayBrush.GetBrush(), overlayArea);
        if (showAreas) {
            g_WindowPainter->PaintRectangleBorder(titleArea, Color(0.0f, 0.5f, 0.0f, 1.0f), 1);
            g_WindowPainter->PaintRectangleBorder(overlayArea, Color(0.6f, 0.8f, 0.2f, 1.0f), 1);
        }
    }
    if (showAreas) g_WindowPainter->PaintRectangleBorder(Placed(contentRefArea), Color(0.18f, 0.55f, 0.34f, 1.0f), 2);
}

void DialogWindow::ReadContents(Archive& archive) {
    archive.ReadFloat(u"backdropDimPercentage", backdropDimPercentage);
    archive.ReadSingleLine(u"backdropBrush", backdropBrush);
    archive.ReadSingleLine(u"titleOverlayBrush", titleOverlayBrush);
    archive.ReadSize(u"size", size);
    archive.ReadRectangle(u"contentRefArea", contentRefArea);
    archive.ReadRectangle(u"titleRefArea", titleRefArea);
    archive.ReadRectangle(u"titleOverlayRefArea", titleOverlayRefArea);
    // A hidden button's key is skipped, so the constructor's choice of mode must come before the
    // read.
    if (cancelButton.IsVisible()) archive.ReadObject(u"cancelButton", cancelButton);
    if (acceptButton.IsVisible()) archive.ReadObject(u"acceptButton", acceptButton);
}

const Char* FixedTitleDialogWindow::GetTitle() {
    // The title is looked up at each call; without a string system the id itself is shown.
    return g_StringSystem != nullptr ? g_StringSystem->GetString(textId.CStr()) : textId.CStr();
}

void FixedTitleDialogWindow::ReadContents(Archive& archive) {
    DialogWindow::ReadContents(archive);
    archive.ReadString(u"titleTextId", textId.Data(), 256);
}

void FixedTitleDialogWindow::WriteContents(Archive& archive) {
    DialogWindow::WriteContents(archive);
    archive.WriteString(u"titleTextId", textId.CStr(), 256);
}

TextListDialogWindow::TextListDialogWindow(const Char* name)
    : FixedTitleDialogWindow(name), textList(u"DialogWindowTextList", FontID::ChatListItem, 1, 1) {
    AddChild(&textList);
}

TextListDialogWindow::~TextListDialogWindow() { RemoveChild(&textList); }

// The list does not move with the centred position by itself, so it is placed again whenever the
// window's area changes.
void TextListDialogWindow::OnAreaChanged() { textList.SetArea(Placed(contentRefArea)); }

void MessageWindow::Show(const Char* newTitle, const Char* newText, int newFontId) {
    if (GetParent() == nullptr) return;
    // The texts are copied, so the caller's strings need not outlive the call.
    CopyCut(title, newTitle);
    CopyCut(text, newText);
    fontId = newFontId;
    // This class's Show hides the inherited one, hence the qualified name.
    DialogWindow::Show();
}

void MessageWindow::Paint(const Point& cursor) {
    // The base paints first so that the text lies over the dimming and the backdrop.
    DialogWindow::Paint(cursor);
    if (g_WindowPainter == nullptr) return;
    WindowPainter::FontTextInfo info;
    info.SetText(text.CStr());
    info.area = Placed(contentRefArea);
    info.colour = Color(1.0f, 1.0f, 1.0f, GetAlpha());
    info.fontIndex = fontId;
    info.format.alignment[0] = 2;
    info.format.alignment[1] = 0;
    info.format.alignment[2] = 1;
    info.format.isWordWrapped = 1;
    info.format.hasNoShadow = 1;
    g_WindowPainter->PaintFontText(info);
}

void ShowMessageWindow(const Char* title, const Char* text, int font) {
    if (g_MessageWindow != nullptr) g_MessageWindow->Show(title, text, font);
}

}  // namespace Zorv
