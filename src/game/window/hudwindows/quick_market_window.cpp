/*
 * Turns market prices into button labels and presses into user actions; the trade itself is
 * carried out by the user action system. Each label is worked out on request from the galaxy's
 * market, the active player and the amount that Shift selects, so it follows them without being
 * told. The panel places itself from its parent's top right corner, and its backdrop from its own
 * top left corner. Whether the pirates are active decides which backdrop is drawn, and the top
 * window's right cap decides which panel area is used.
 */
#include "game/window/hudwindows/quick_market_window.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/infocards/market_screen_info_card.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

// Shifts both edges of each axis by the same amount, so the size stays as it was.
Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

void Outline(const Rectangle& area, const Color& colour) {
    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) g_WindowPainter->PaintRectangleBorder(area, colour, 1);
}

// Without a HUD or a top window the answer is false, which selects the normal panel area.
bool IsRightCapHighRes() {
    const TopWindow* top = g_HUD != nullptr ? g_HUD->GetTopWindow() : nullptr;
    return top != nullptr && top->rightCap.isHighRes;
}

}  // namespace

// The button is its own press callback and its own enabled callback, so both point to an object
// that lives exactly as long as the button.
QuickMarketResourceWindow::TradeButton::TradeButton(const Char* name, int resource_, bool isBuy_)
    : ScreenButton(name, this), resource(resource_), isBuy(isBuy_) {
    SetEnabledCallback(this);
}

// Equal adjustments up and down are reciprocal: a unit price of 100 becomes 125 at 0.25 and 80 at
// -0.25, since 100 / 1.25 = 80. In the negative branch the divisor is above 1, so a large discount
// nears zero but never divides by zero or turns the price negative.
float QuickMarketResourceWindow::GetAdjustedPrice(float unitPrice, float adjustment) {
    return adjustment >= 0.0f ? unitPrice * (1.0f + adjustment) : unitPrice / (1.0f - adjustment);
}

const Char* QuickMarketResourceWindow::GetPressText(float unitPrice, float adjustment, float amount) {
    // The amount is multiplied in before rounding, so fractions of the unit price count: 1.24
    // times 100 shows 124, where rounding first would show 100.
    return StringFormat::FormatNumber(StringFormat::IntegerRounded, GetAdjustedPrice(unitPrice, adjustment) * amount);
}

// Shift is read at each call, so a label changes as the key goes down or up. With no amounts
// available the result is 0, and the label then shows a price of zero.
float QuickMarketResourceWindow::GetCurrentAmount(bool isBuy) {
    const ActionButtonAmounts* amounts = GetActionButtonAmounts();
    if (amounts == nullptr) return 0.0f;
    const ButtonPressAmount& amount = isBuy ? amounts->buyButtonPressAmount : amounts->sellButtonPressAmount;
    return UserActionSupport::IsShiftHeld() ? amount.largeAmount : amount.smallAmount;
}

const Char* QuickMarketResourceWindow::TradeButton::GetText() {
    const Galaxy* galaxy = UserActionSupport::GetGalaxy();
    const int player = UserActionSupport::GetActivePlayerIndex();
    if (galaxy == nullptr) return nullptr;
    const MarketPrice price = isBuy ? galaxy->m_Market.GetBuyPrice(resource, player) : galaxy->m_Market.GetSellPrice(resource, player);
    // The text is kept in a member because the caller receives a pointer into it. The pointer
    // stays good until the next call rewrites the text or the button goes away.
    text = GetPressText(price.price, price.adjustment, GetCurrentAmount(isBuy));
    return text.CStr();
}

Color& QuickMarketResourceWindow::TradeButton::GetTextColor(Color& colour) {
    colour = g_HUDColor != nullptr ? (isBuy ? g_HUDColor->marketBuyPriceColor : g_HUDColor->marketSellPriceColor)
                                   : Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Multiplies rather than replaces the alpha, so a colour that is itself half transparent stays
    // so while the button fades: 0.5 at a button alpha of 0.5 gives 0.25.
    colour.a *= GetAlpha();
    return colour;
}

bool QuickMarketResourceWindow::TradeButton::IsWindowEnabled(const Window*) const {
    return UserActionSystem::IsActivePlayerPlaying();
}

bool QuickMarketResourceWindow::TradeButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    // The market card of the press, beside the cursor, with the market tab's amounts.
    const ActionButtonAmounts* amounts = GetActionButtonAmounts();
    // The card receives the whole amount pair, small and large, whichever of them Shift selects
    // for the label. The result is true even when no card can be shown.
    if (MarketScreenInfoCard* card = GetMarketScreenInfoCard(); card != nullptr && amounts != nullptr) {
        if (isBuy) {
            card->ShowBuy(resource, GetIconBrush(), amounts->buyButtonPressAmount, false);
        } else {
            card->ShowSell(resource, GetIconBrush(), amounts->sellButtonPressAmount, false);
        }
    }
    return true;
}

// Resource 1 is metal and any other value counts as crystal, so a third resource would need its
// own branch here.
int QuickMarketResourceWindow::TradeButton::GetAction() const {
    if (isBuy) return resource == 1 ? UserInputID::ActionBuyMetal : UserInputID::ActionBuyCrystal;
    return resource == 1 ? UserInputID::ActionSellMetal : UserInputID::ActionSellCrystal;
}

void QuickMarketResourceWindow::TradeButton::OnScreenButtonPressed(ScreenButton* button, int) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    // Neither the amount nor the shown price goes with the action, and the source of the press is
    // ignored.
    if (g_UserActionSystem != nullptr) g_UserActionSystem->HandleInputAction(GetAction(), true);
}

void QuickMarketResourceWindow::TradeButton::ReadContents(Archive& archive) {
    ScreenButton::ReadContents(archive);
    archive.ReadSingleLine(u"icon", icon);
}

QuickMarketResourceWindow::QuickMarketResourceWindow(int resource_)
    : ScreenWindow(u"QuickMarketResourceWindow"), resource(resource_), buyButton(resource_), sellButton(resource_) {
    AddChild(&buyButton);
    AddChild(&sellButton);
}

// Both buttons are members and die before the Window base, so they are detached while they still
// exist.
QuickMarketResourceWindow::~QuickMarketResourceWindow() {
    RemoveChild(&sellButton);
    RemoveChild(&buyButton);
}

void QuickMarketResourceWindow::Paint(const Point&) { Outline(GetArea(), Color(1.0f, 0.0f, 0.0f, 1.0f)); }

void QuickMarketResourceWindow::ReadContents(Archive& archive) {
    ScreenWindow::ReadContents(archive);
    archive.ReadObject(u"buyButton", buyButton);
    archive.ReadObject(u"sellButton", sellButton);
}

// Registers for setting changes last, once the rows and the pirate panel are attached.
QuickMarketWindow::QuickMarketWindow() : Window(u"QuickMarketWindow") {
    AddChild(&metalWindow);
    AddChild(&crystalWindow);
    AddChild(&pirateWindow);
    if (g_Settings != nullptr) g_Settings->AddCallback(this);
}

QuickMarketWindow::~QuickMarketWindow() {
    // Unregisters first, so a setting that changes during the teardown can't reach a panel without
    // its children.
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
    RemoveChild(&pirateWindow);
    RemoveChild(&crystalWindow);
    RemoveChild(&metalWindow);
}

void QuickMarketWindow::OnSettingChanged(int index) {
    if (index != HUD::kShowQuickNPCWindowSetting || g_Settings == nullptr) return;
    SetVisible(g_Settings->GetBool(index));
    OnVisibilityChanged();
}

// Chooses the area at each call, because the state of the right cap isn't stored here. Without a
// parent there is no corner to hang from, and the old area stays.
void QuickMarketWindow::Place() {
    const Window* parent = GetParent();
    if (parent == nullptr) return;
    const Rectangle& reference = IsRightCapHighRes() ? highResTopRightRefArea : topRightRefArea;
    // SetArea lets the rows and the pirate panel lay themselves out again.
    SetArea(Moved(ScaleAreaByUIScale(reference), {parent->GetArea().right, parent->GetArea().top}));
}

void QuickMarketWindow::OnParentAreaChanged() { Place(); }

const Char* QuickMarketWindow::GetBackdropRole() {
    return QuickPirateWindow::IsActive() ? u"QuickMarketBackdrop" : u"QuickMarketBackdropNoPirates";
}

Rectangle QuickMarketWindow::GetBackdropArea() const {
    const Point corner{GetArea().left, GetArea().top};
    return Moved(ScaleAreaByUIScale(QuickPirateWindow::IsActive() ? backdropArea : noPiratesBackdropArea), corner);
}

void QuickMarketWindow::Paint(const Point&) {
    // Placing again on each paint picks up a change of the right cap, which comes without a change
    // of the parent's area. It has to come before the backdrop, whose area is measured from the
    // panel's corner.
    Place();
    const Rectangle backdrop = GetBackdropArea();
    // A skin without this brush leaves the backdrop out, and the rest of the paint goes on.
    if (Brush* brush = GetHUDSkinBrush(FindHUDSkinBrush(GetBackdropRole()))) PaintBrushInArea(brush, backdrop);
    Outline(backdrop, Color(0.0f, 0.0f, 1.0f, 1.0f));
    Outline(GetArea(), Color(1.0f, 1.0f, 0.0f, 1.0f));
}

void QuickMarketWindow::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"topRightRefArea", topRightRefArea);
    archive.ReadRectangle(u"highResTopRightRefArea", highResTopRightRefArea);
    archive.ReadRectangle(u"backdropArea", backdropArea);
    archive.ReadRectangle(u"noPiratesBackdropArea", noPiratesBackdropArea);
    archive.ReadObject(u"metalWindow", metalWindow);
    archive.ReadObject(u"crystalWindow", crystalWindow);
    archive.ReadObject(u"pirateWindow", pirateWindow);
}

}  // namespace Zorv
