/*
 * Lays out and paints the bar along the top of the HUD and keeps its parts in step with the local
 * player. TopWindow holds the parts as members, registers them as children and centres itself
 * under its parent; the end caps then place themselves from the bar's area and that of the bar's
 * parent. Amounts and slot counts are read from the player's economy at each paint, so nothing has
 * to be notified when they change. Hovering a summary calls back into its owner, which refills one
 * shared economy card. Skin brushes are looked up by role name, and a missing one leaves its part
 * undrawn.
 */
#include "game/window/hudwindows/top_window.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_economy.h"
#include "game/player/player_themes.h"
#include "game/userinput/user_action_support.h"
#include "game/core/user_input_id.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

using U = UserInputID;

Rectangle Moved(const Rectangle& area, int x, int y) {
    return {area.left + x, area.top + y, area.right + x, area.bottom + y};
}

void QueueSkin(const Char* role, const Rectangle& area, float alpha) {
    // The brush is looked up again on each call instead of being kept, so no brush pointer is held
    // between paints.
    Brush* brush = GetHUDSkinBrush(FindHUDSkinBrush(role));
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, Color(1.0f, 1.0f, 1.0f, alpha), 5));
}

void Outline(const Rectangle& area, int namedColour) {
    if (g_WindowPainter != nullptr) g_WindowPainter->PaintRectangleBorder(area, Color(namedColour, 1.0f), 1);
}

// The local player as the bar sees it: an index 0..9 with a player object.
const IPlayer* LocalPlayer() {
    // Callers treat null as "leave out the player's part": no amount, no slot text and no badge,
    // while icons and skins are still drawn.
    const int index = UserActionSupport::GetActivePlayerIndex();
    if (index < 0 || index > 9) return nullptr;
    return UserActionSupport::GetActiveIPlayer();
}

WindowPainter::FontTextInfo TextInfo(const Char* text, const Rectangle& area, int font, const Color& colour,
                                     int horizontal) {
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = font;
    info.format.alignment[0] = horizontal;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 0;
    return info;
}

// Values for the first alignment entry, the horizontal one. The player's name passes 0 there
// instead.
constexpr int kAlignRight = 1;
constexpr int kAlignCentre = 2;
constexpr int kNamedBlue = 9;
constexpr int kNamedYellow = NamedColor::Yellow;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Summaries

EconomySummaryWindow::EconomySummaryWindow(TopWindow* owner_, int resource_)
    : ScreenWindow(u"EconomySummaryWindow"), owner(owner_), resource(resource_) {}

void EconomySummaryWindow::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.Enum(u"fontId", fontId, GetFontIDNames());
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"textArea", textArea);
}

// The owner is used without a null check. That holds because a summary is a member of the
// TopWindow it points to and so cannot outlive it.
bool EconomySummaryWindow::OnCursorOver(const Point&) {
    owner->ShowEconomyCard(EconomyInfoCard::Kind::ResourceIncome, resource);
    return true;
}

void EconomySummaryWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    const Rectangle& a = GetArea();
    static constexpr const Char* kIcons[] = {u"ResourceHUDIconCredits", u"ResourceHUDIconMetal", u"ResourceHUDIconCrystal"};
    WindowPainter::LayeredItem item(59);
    const Rectangle icon = Moved(ScaleAreaByUIScale(iconArea), a.left, a.top);
    // The range test guards the icon table, which has exactly three entries in the order credits,
    // metal, crystal. TopWindow builds its summaries with 0, 1 and 2 to match.
    if (resource >= 0 && resource <= 2) {
        if (Brush* brush = GetHUDSkinBrush(FindHUDSkinBrush(kIcons[resource]))) {
            item.AddBrush(WindowPainter::BrushInfo(brush, icon, Color(1.0f, 1.0f, 1.0f, GetAlpha()), 5));
        }
    }
    if (const IPlayer* player = LocalPlayer()) {
        const float amount = player->GetEconomy().GetResource(resource, 1);
        FixedString<256> text;
        // The format rounds to the nearest whole number, so 1249.6 reads 1250.
        text.Format(u"%.0f", static_cast<double>(amount));
        Color colour = g_HUDColor != nullptr ? g_HUDColor->normal : Color(1.0f, 1.0f, 1.0f, 1.0f);
        // The HUD colour's own alpha is scaled by the window's, so the amount fades along with the
        // icon.
        colour.a *= GetAlpha();
        item.AddFontText(TextInfo(text.CStr(), Moved(ScaleAreaByUIScale(textArea), a.left, a.top), fontId, colour,
                                  kAlignRight));
    }
    // Icon and amount are collected in one layered item and handed over together. Without a local
    // player the item carries the icon alone.
    g_WindowPainter->PaintLayeredItem(item);
    if (WindowServices::ShowWindowAreas()) {
        Outline(a, kNamedBlue);
        Outline(icon, kNamedYellow);
        Outline(Moved(ScaleAreaByUIScale(textArea), a.left, a.top), NamedColor::White);
    }
}

SlotSummaryWindow::SlotSummaryWindow(const Char* name, TopWindow* owner_, int kind_)
    : ScreenWindow(name), owner(owner_), kind(kind_) {}

void SlotSummaryWindow::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.Enum(u"fontId", fontId, GetFontIDNames());
}

bool SlotSummaryWindow::OnCursorOver(const Point&) {
    // Slots belong to no resource, so -1 is passed in its place.
    owner->ShowEconomyCard(kind, -1);
    return true;
}

// Any kind other than ShipSlots is counted as capital-ship slots. The two branches turn red at
// different points: supply only once it is exceeded, capital ships as soon as none is free.
bool SlotSummaryWindow::GetText(FixedString<32>& text, bool& isRed) const {
    const IPlayer* player = LocalPlayer();
    if (player == nullptr) return false;
    const PlayerEconomyShipSlots slots = player->GetEconomy().shipSlots;
    if (kind == EconomyInfoCard::Kind::ShipSlots) {
        // Supply is shared by frigates, capital ships and titans, so their three uses are summed
        // before being compared with the one maximum.
        const float used = slots.supplySlotsUsedByFrigatesQueue.GetValue(slots.supplySlotsUsedByFrigates, 1) +
                           slots.supplySlotsUsedByCapitalShipsQueue.GetValue(slots.supplySlotsUsedByCapitalShips, 1) +
                           slots.supplySlotsUsedByTitansQueue.GetValue(slots.supplySlotsUsedByTitans, 1);
        // Rounding down never shows more supply than is left: a maximum of 100 with 37.5 used
        // gives 62.5 and reads 62. With 100.5 used, -0.5 becomes -1, where a plain cast would have
        // shown 0 although the limit is passed.
        text.Format(u"%d", static_cast<int>(std::floor(slots.maxSupplySlots - used)));
        isRed = used > slots.maxSupplySlots;
    } else {
        const int used = slots.usedCapitalShipSlotsQueue.GetValue(slots.usedCapitalShipSlots, 1);
        const int free = slots.maxCapitalShipSlots - used;
        text.Format(u"%d", free);
        // With 3 slots and 3 used, free is 0 and already red. Supply at exactly its maximum also
        // reads 0 but stays white.
        isRed = free <= 0;
    }
    return true;
}

void SlotSummaryWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    FixedString<32> text;
    bool isRed = false;
    // When there is no player GetText leaves the text empty and returns false, so nothing is
    // drawn.
    if (GetText(text, isRed)) {
        const Color colour = isRed ? Color(NamedColor::Red, GetAlpha()) : Color(1.0f, 1.0f, 1.0f, GetAlpha());
        g_WindowPainter->PaintFontText(TextInfo(text.CStr(), GetArea(), fontId, colour, kAlignCentre));
    }
    if (WindowServices::ShowWindowAreas()) {
        Outline(GetArea(), kind == EconomyInfoCard::Kind::ShipSlots ? NamedColor::Red : kNamedBlue);
    }
}

void VoiceChatActiveWindow::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"textArea", textArea);
    io.Enum(u"fontId", fontId, GetFontIDNames());
}

// ---------------------------------------------------------------------------------------------
// Caps and backdrop

void TopBarCapWindow::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Int(u"highResGapTolerance", highResGapTolerance);
    io.Rect(u"lowResArea", lowResArea);
    io.Rect(u"highResArea", highResArea);
    io.Rect(u"playerIconArea", playerIconArea);
    io.Rect(u"playerNameArea", playerNameArea);
    io.Enum(u"playerNameFont", playerNameFont, GetFontIDNames());
}

// Chooses between two placements by the room beside the bar. It reads the area of the bar and of
// the bar's parent, so both must be set before it runs; TopWindow's SetArea triggers it after the
// bar has its new area.
void TopBarCapWindow::OnParentAreaChanged() {
    const Window* bar = GetParent();
    if (bar == nullptr) return;
    const Rectangle& p = bar->GetArea();
    const Rectangle h = bar->GetParent() != nullptr ? bar->GetParent()->GetArea() : p;
    // The space between the bar's edge and the same edge of its parent. A bar from 448 to 1472 in
    // a parent 1920 wide leaves 448 on either side. If the bar has no parent, the gap is 0.
    const int gap = isLeft ? p.left - h.left : h.right - p.right;
    // The tolerance is scaled first because the gap is measured in screen units. A gap equal to
    // the tolerance still counts as narrow.
    isHighRes = gap > ScaleByUIScale(highResGapTolerance);
    // Cleared on each layout, so the badge disappears when the left cap changes from the wide to
    // the narrow placement.
    showPlayerBadge = false;
    Rectangle area;
    if (isHighRes) {
        // The wide area is given relative to the bar's near edge: its left edge for the left cap,
        // its right edge for the right one. A left cap lying outside the bar therefore has
        // negative horizontal values.
        area = Moved(ScaleAreaByUIScale(highResArea), isLeft ? p.left : p.right, p.top);
        showPlayerBadge = isLeft;
    } else {
        // The narrow area is relative to the top corner of the bar's parent, so here the cap does
        // not move with the bar.
        area = Moved(ScaleAreaByUIScale(lowResArea), isLeft ? h.left : h.right, h.top);
    }
    SetArea(area);
}

void TopBarCapWindow::Paint(const Point&) {
    // The skin follows the flag stored by the last layout, which keeps the picture matched to the
    // area it was placed in.
    const Char* role = isLeft ? (isHighRes ? u"TopWindowLeftCapHighRes" : u"TopWindowLeftCapLowRes")
                              : (isHighRes ? u"TopWindowRightCapHighRes" : u"TopWindowRightCapLowRes");
    QueueSkin(role, GetArea(), GetAlpha());
    if (showPlayerBadge) PaintPlayerBadge();
    if (WindowServices::ShowWindowAreas()) Outline(GetArea(), NamedColor::Red);
}

void TopBarCapWindow::PaintPlayerBadge() {
    const IPlayer* player = LocalPlayer();
    if (player == nullptr || g_WindowPainter == nullptr) return;
    const int index = UserActionSupport::GetActivePlayerIndex();
    const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(index, GetAlpha()) : Color(1.0f, 1.0f, 1.0f, GetAlpha());
    const Rectangle& a = GetArea();
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (themes != nullptr) {
        // The group is found by its name once; a player of another group looks again.
        if (!isThemeGroupFound || StringLibrary::Compare(themeGroupName.CStr(), player->themeRef.groupName.CStr()) != 0) {
            // Set before the search and whatever its outcome, so a group that is not found leaves
            // -1 and is not searched for again at every paint. Only a change of the player's group
            // name starts another search.
            isThemeGroupFound = true;
            themeGroupName = player->themeRef.groupName;
            themeGroupIndex = themes->FindThemeGroupIndex(themeGroupName.CStr());
        }
        // The group and its icon are fetched afresh at each paint; only the index is remembered. A
        // change of the theme index within the same group therefore shows at once.
        PlayerThemeGroup* group = themeGroupIndex != -1 ? themes->GetThemeGroup(themeGroupIndex) : nullptr;
        Brush* icon = group != nullptr ? group->GetThemeEntry(PlayerThemeType::PlanetIcon, player->themeRef.themeIndex)
                                       : nullptr;
        if (icon != nullptr) {
            g_WindowPainter->PaintBrush(
                WindowPainter::BrushInfo(icon, Moved(ScaleAreaByUIScale(playerIconArea), a.left, a.top), colour, 5));
        }
    }
    // The name does not depend on the theme, so it is drawn even when there is no theme
    // definition, group or icon.
    g_WindowPainter->PaintFontText(TextInfo(player->name.CStr(), Moved(ScaleAreaByUIScale(playerNameArea), a.left, a.top),
                                            playerNameFont, colour, 0));
}

// The backdrop reads no area from the definition; TopWindow gives it the bar's own area after each
// layout.
void TopWindowBackdrop::Paint(const Point&) {
    QueueSkin(u"TopWindowBackdrop", GetArea(), GetAlpha());
    if (WindowServices::ShowWindowAreas()) Outline(GetArea(), NamedColor::White);
}

// ---------------------------------------------------------------------------------------------
// The bar

TopWindow::TopWindow()
    : Window(u"TopWindow"),
      escapeMenuButton(U::ActionOpenGameMenuScreen),
      researchButton(U::ActionOpenResearchScreen),
      playersButton(U::ActionOpenPlayerScreen),
      npcButton(U::ActionOpenNPCScreen),
      relationshipsButton(U::ActionOpenRelationshipsScreen),
      zoomToCursorButton(U::ActionCameraToggleZoomToCursor, 88),
      screenShotModeButton(U::ActionCameraToggleScreenShotMode),
      shipSlotSummary(u"ShipSlotSummaryWindow", this, EconomyInfoCard::Kind::ShipSlots),
      capitalShipSlotSummary(u"CapitalShipSlotSummaryWindow", this, EconomyInfoCard::Kind::CapitalShipSlots) {
    using T = UserInputActionButton::ButtonType;
    // The escape menu button is given no type here and keeps its default.
    researchButton.buttonType = T::Research;
    playersButton.buttonType = T::Players;
    npcButton.buttonType = T::NPC;
    relationshipsButton.buttonType = T::Relationships;
    zoomToCursorButton.buttonType = T::ZoomToCursor;
    screenShotModeButton.buttonType = T::ScreenShotMode;
    // The children are members of this object and are registered by address. A new part must be
    // added to this list as well as to ReadContents, or it is loaded but never laid out with the
    // bar.
    for (Window* child : std::initializer_list<Window*>{
             &leftCap, &rightCap, &backdrop, &creditsSummary, &metalSummary, &crystalSummary, &escapeMenuButton,
             &researchButton, &playersButton, &relationshipsButton, &npcButton, &zoomToCursorButton,
             &screenShotModeButton, &shipSlotSummary, &capitalShipSlotSummary, &voiceChatActiveWindow}) {
        AddChild(child);
    }
}

// The children must be taken off before the destructor ends: members are destroyed before the
// Window base, which would otherwise still list windows that no longer exist. Taking the last one
// each time empties the list without shifting the rest.
TopWindow::~TopWindow() {
    while (!GetChildren().IsEmpty()) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

void TopWindow::ReadContents(Archive& archive) {
    archive.ReadSize(u"size", size);
    archive.ReadObject(u"creditsSummaryWindow", creditsSummary);
    archive.ReadObject(u"metalSummaryWindow", metalSummary);
    archive.ReadObject(u"crystalSummaryWindow", crystalSummary);
    archive.ReadObject(u"openEscapeMenuButton", escapeMenuButton);
    archive.ReadObject(u"openResearchButton", researchButton);
    archive.ReadObject(u"openPlayersButton", playersButton);
    archive.ReadObject(u"openRelationshipsButton", relationshipsButton);
    archive.ReadObject(u"openNPCButton", npcButton);
    // The key names differ from the members here: the zoom-to-cursor button is read from
    // "toggleAttachedToEntityButton".
    archive.ReadObject(u"toggleAttachedToEntityButton", zoomToCursorButton);
    archive.ReadObject(u"toggleScreenShotModeButton", screenShotModeButton);
    archive.ReadObject(u"shipSlotSummaryWindow", shipSlotSummary);
    archive.ReadObject(u"capitalShipSlotSummaryWindow", capitalShipSlotSummary);
    archive.ReadObject(u"leftCap", leftCap);
    archive.ReadObject(u"rightCap", rightCap);
    archive.ReadObject(u"voiceChatActiveWindow", voiceChatActiveWindow);
}

void TopWindow::OnParentAreaChanged() {
    const Window* parent = GetParent();
    const Rectangle p = parent != nullptr ? parent->GetArea() : Rectangle{};
    const Size scaled = ScaleSizeByUIScale(size);
    // Centres the bar with the size already scaled. A parent from 0 to 1920 and a scaled width of
    // 1024 give 960 - 512 = 448. The top is fixed at 0, whatever the parent's top is.
    const int left = p.left + (p.right - p.left) / 2 - scaled.width / 2;
    // SetArea lays out every child, the backdrop among them, which then takes the bar's area.
    SetArea({left, 0, left + scaled.width, scaled.height});
    backdrop.SetArea(GetArea());
}

// Painted after the children, so the overlay lies on top of the buttons and summaries, unlike the
// backdrop, which is itself a child.
void TopWindow::PaintAfterChildren(const Point&) { QueueSkin(u"TopWindowOverlay", GetArea(), GetAlpha()); }

Rectangle TopWindow::GetButtonArea(int action) const {
    for (const UserInputActionButton* button : {&escapeMenuButton, &researchButton, &playersButton,
                                                 &relationshipsButton, &screenShotModeButton, &zoomToCursorButton}) {
        if (button->action == action) return button->GetArea();
    }
    return Rectangle{};
}

// One card serves all the summaries, so each hover overwrites what the previous one set. Being a
// member, the card still exists after this call returns, which matters because its address is
// passed on.
void TopWindow::ShowEconomyCard(int kind, int resource) {
    economyCard.kind = kind;
    economyCard.resource = resource;
    economyCard.context = nullptr;
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(&economyCard));
}

}  // namespace Zorv
