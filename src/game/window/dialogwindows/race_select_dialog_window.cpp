/*
 * Loads, lays out, paints and runs the lobby's race picker. InitFactionWindows has to come before
 * ReadContents, because building a panel copies the shared info card pointer into its technology
 * buttons. Reading a panel resolves its definitions and icons and then places the buttons, whose
 * sizes come from those icons. Open picks the panel to show, and a button press travels from the
 * panel through its two callback interfaces back to the dialog, which either switches panels or
 * sends a command and closes. Areas read from the archive stay unscaled and relative to their
 * parent, and are scaled and shifted at the point of use.
 */
#include "game/window/dialogwindows/race_select_dialog_window.h"

#include "engine/archive/archive_io.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/command/command_system.h"
#include "game/command/types/setup_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/types/orders/player_def.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

namespace {

// Shifts both corners by the same amount, so the size is kept: {10, 20, 110, 60} moved by {300,
// 200} gives {310, 220, 410, 260}.
Rectangle MovedBy(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

Point ScaledPoint(const Point& p) { return {ScaleByUIScale(p.x), ScaleByUIScale(p.y)}; }

// A null or empty id gives an empty text without asking the string system. Without a string system
// the id itself is returned, so the result may point into the caller's buffer and must not outlive
// it.
const Char* LookUp(const Char* id) {
    if (id == nullptr || id[0] == 0) return u"";
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

// The archive holds a font by name; Enum matches it against the font name table and stores the
// index in font.
void ReadFont(Archive& archive, const Char* label, int& font) {
    ArchiveReader io(archive);
    io.Enum(label, font, GetFontIDNames());
}

}  // namespace

// Technology buttons

void RaceSelectTechButton::Def::ReadContents(Archive& archive) {
    archive.ReadSingleLine(u"backdrop", backdrop);
    archive.ReadSingleLine(u"overlay", overlay);
}

// A technology button starts hidden, and Build shows it once its definition has been found.
// Throughout this file SetVisible is followed by an explicit OnVisibilityChanged, so keep the two
// together.
RaceSelectTechButton::RaceSelectTechButton() : Window(u"RaceSelectTechButton") {
    SetVisible(false);
    OnVisibilityChanged();
}

bool RaceSelectTechButton::OnCursorOver(const Point&) {
    const EntitySystem* registry = GetGameEntitySystem();
    // The cursor counts as handled even when there is nothing to show.
    if (infoCard == nullptr || entityDef == nullptr || registry == nullptr) return true;
    // The panels' buttons share one card, so each hover replaces the entity of the previous one.
    // The entity has to be set before the context built from the card is shown.
    infoCard->entity = registry->GetDummyEntity(entityDefName, -1);
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(infoCard));
    return true;
}

void RaceSelectTechButton::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    const Color white(1.0f, 1.0f, 1.0f, GetAlpha());
    WindowPainter::LayeredItem item;
    // The layers are added from back to front: backdrop, icon, overlay. All three fill the
    // button's area, which LayOutTechButtons sized from the icon, so a button without an icon has
    // an empty area here.
    if (def != nullptr) item.AddBrush(WindowPainter::BrushInfo(def->backdrop.GetBrush(), GetArea(), white, 0));
    item.AddBrush(WindowPainter::BrushInfo(icon, GetArea(), white, 0));
    if (def != nullptr) item.AddBrush(WindowPainter::BrushInfo(def->overlay.GetBrush(), GetArea(), white, 0));
    g_WindowPainter->PaintLayeredItem(item);
    if (WindowServices::ShowWindowAreas()) {
        Color blue;
        blue.SetNamedColor(9);
        g_WindowPainter->PaintRectangleBorder(GetArea(), blue, 1);
    }
}

// Panel buttons

void SelectFactionButton::OnParentAreaChanged() {
    const Rectangle parent = GetParent() != nullptr ? GetParent()->GetArea() : Rectangle{};
    SetArea(MovedBy(ScaleAreaByUIScale(area), {parent.left, parent.top}));
}

void SelectFactionButton::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    PaintBrushInArea(underlayBrush.GetBrush(), GetArea());
    // A button without a text id is only its underlay picture.
    if (buttonTextID.IsEmpty()) return;
    WindowPainter::FontTextInfo info;
    info.SetText(LookUp(buttonTextID.CStr()));
    // The text area is relative to the button's own corner, not to the panel's.
    info.area = MovedBy(ScaleAreaByUIScale(buttonTextArea), {GetArea().left, GetArea().top});
    info.colour = Color(1.0f, 1.0f, 1.0f, 1.0f);
    info.fontIndex = buttonTextFont;
    info.format.alignment[0] = 2;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 1;
    info.format.isWordWrapped = 1;
    g_WindowPainter->PaintFontText(info);
}

// Only stores the layout values. The button's screen area is worked out from them in
// OnParentAreaChanged.
void SelectFactionButton::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    archive.ReadSingleLine(u"underlayBrush", underlayBrush);
    ReadFont(archive, u"buttonTextFont", buttonTextFont);
    archive.ReadString(u"buttonTextID", buttonTextID.Data(), 256);
    archive.ReadRectangle(u"buttonTextArea", buttonTextArea);
}

// Faction panel

FactionSelectWindow::FactionSelectWindow() : Window(u"FactionSelectWindow") {}

// The buttons are members of the panel and are destroyed before the Window base that holds the
// child list. Detaching them first keeps that list from pointing at dead objects. Removing from
// the end until the list is empty also suits a panel whose Init never ran, which has no children.
FactionSelectWindow::~FactionSelectWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

// Call this once per panel and before its ReadContents: Build hands infoCard on to the technology
// buttons, and a pointer set later would not reach them until another Build. The card and both
// callbacks are borrowed and must outlive their use by the panel.
void FactionSelectWindow::Init(RaceSelectInfocard* card, FactionSelectWindowCycle* cycle,
                               FactionSelectWindowFactionSelected* selected) {
    infoCard = card;
    cycleCallback = cycle;
    selectedCallback = selected;
    for (Window* child : {static_cast<Window*>(&selectLeftButton), static_cast<Window*>(&selectRightButton),
                          static_cast<Window*>(&selectRandomButton), static_cast<Window*>(&previousRaceButton),
                          static_cast<Window*>(&nextRaceButton)}) {
        AddChild(child);
    }
    for (RaceSelectTechButton& button : sharedTechs) AddChild(&button);
    for (RaceSelectTechButton& button : sharedCapitalShips) AddChild(&button);
    for (int i = 0; i < kFactionTechCount; ++i) {
        AddChild(&leftFactionTechs[i]);
        AddChild(&rightFactionTechs[i]);
    }
    // The panel stays hidden until the dialog's SelectFactionWindow picks it.
    SetVisible(false);
    OnVisibilityChanged();
}

// Buttons are told apart by address, and the numbers passed on are not the ButtonId values: the
// right button reports 1 and the random button 2, while SelectRight is 2 and SelectRandom is 1.
// Passing an identifier straight through would swap those two choices. An unknown button is
// ignored.
void FactionSelectWindow::OnButtonPressed(Button* button, int) {
    if (button == &selectLeftButton) {
        if (selectedCallback != nullptr) selectedCallback->OnFactionSelected(0);
    } else if (button == &selectRightButton) {
        if (selectedCallback != nullptr) selectedCallback->OnFactionSelected(1);
    } else if (button == &selectRandomButton) {
        if (selectedCallback != nullptr) selectedCallback->OnFactionSelected(2);
    } else if (button == &previousRaceButton) {
        if (cycleCallback != nullptr) cycleCallback->CycleFactionWindow(0);
    } else if (button == &nextRaceButton) {
        if (cycleCallback != nullptr) cycleCallback->CycleFactionWindow(1);
    }
}

// Fills the unscaled layout and the technology names, then resolves and places the buttons. The
// names must all be read before Build, which looks them up.
void FactionSelectWindow::ReadContents(Archive& archive) {
    archive.ReadSingleLine(u"backdropBrush", backdropBrush);
    archive.ReadRectangle(u"backdropArea", backdropArea);
    archive.ReadSingleLine(u"smallFactionPortraitOverlay", smallFactionPortraitOverlay);
    archive.ReadPoint(u"smallFactionPortraitOffset", smallFactionPortraitOffset);
    archive.ReadSingleLine(u"previousFactionPortraitBrush", previousFactionPortraitBrush);
    archive.ReadRectangle(u"previousFactionPortraitArea", previousFactionPortraitArea);
    archive.ReadSingleLine(u"nextFactionPortraitBrush", nextFactionPortraitBrush);
    archive.ReadRectangle(u"nextFactionPortraitArea", nextFactionPortraitArea);
    archive.ReadSingleLine(u"leftPlayer", leftPlayer);
    archive.ReadSingleLine(u"rightPlayer", rightPlayer);
    ReadFont(archive, u"raceNameFont", raceNameFont);
    archive.ReadString(u"raceNameID", raceNameID.Data(), 256);
    archive.ReadRectangle(u"raceNameArea", raceNameArea);
    ReadFont(archive, u"raceDescriptionFont", raceDescriptionFont);
    archive.ReadString(u"raceDescriptionID", raceDescriptionID.Data(), 256);
    archive.ReadRectangle(u"raceDescriptionArea", raceDescriptionArea);
    archive.ReadRectangle(u"leftPlayerNameArea", leftPlayerNameArea);
    archive.ReadRectangle(u"rightPlayerNameArea", rightPlayerNameArea);
    ReadFont(archive, u"playerDescriptionFont", playerDescriptionFont);
    archive.ReadString(u"leftPlayerDescriptionID", leftPlayerDescriptionID.Data(), 256);
    archive.ReadRectangle(u"leftPlayerDescriptionArea", leftPlayerDescriptionArea);
    archive.ReadString(u"rightPlayerDescriptionID", rightPlayerDescriptionID.Data(), 256);
    archive.ReadRectangle(u"rightPlayerDescriptionArea", rightPlayerDescriptionArea);
    archive.ReadSingleLine(u"portraitOverlayBrush", portraitOverlayBrush);
    archive.ReadSingleLine(u"portraitUnderlayBrush", portraitUnderlayBrush);
    archive.ReadSingleLine(u"portraitBackdropBrush", portraitBackdropBrush);
    archive.ReadPoint(u"frameOffset", frameOffset);
    archive.ReadPoint(u"backdropOffset", backdropOffset);
    archive.ReadSingleLine(u"leftPlayerPortraitBrush", leftPlayerPortraitBrush);
    archive.ReadRectangle(u"leftPlayerPortraitArea", leftPlayerPortraitArea);
    archive.ReadSingleLine(u"rightPlayerPortraitBrush", rightPlayerPortraitBrush);
    archive.ReadRectangle(u"rightPlayerPortraitArea", rightPlayerPortraitArea);
    archive.ReadObject(u"techButtonDef", techButtonDef);
    archive.ReadPoint(u"sharedTechsStartPosition", sharedTechsStartPosition);
    archive.ReadInt(u"spaceBetweenSharedTechs", spaceBetweenSharedTechs);
    // The position in this list is the button's index and so its place in the row. The array is
    // sized by the count constant, so raising the constant without adding a key would leave a null
    // label here; the ship and faction lists below work the same way.
    static const Char* const kSharedTechKeys[kSharedTechCount] = {u"sharedTechOne", u"sharedTechTwo",
                                                                  u"sharedTechThree", u"sharedTechFour"};
    for (int i = 0; i < kSharedTechCount; ++i) archive.ReadSingleLine(kSharedTechKeys[i], sharedTechs[i].entityDefName);
    archive.ReadPoint(u"sharedCapitalShipsStartPosition", sharedCapitalShipsStartPosition);
    archive.ReadInt(u"spaceBetweenSharedCapitalShips", spaceBetweenSharedCapitalShips);
    static const Char* const kShipKeys[kSharedCapitalShipCount] = {
        u"sharedCapitalShipOne",  u"sharedCapitalShipTwo", u"sharedCapitalShipThree",
        u"sharedCapitalShipFour", u"sharedCapitalShipFive", u"sharedCapitalShipSix"};
    for (int i = 0; i < kSharedCapitalShipCount; ++i) {
        archive.ReadSingleLine(kShipKeys[i], sharedCapitalShips[i].entityDefName);
    }
    archive.ReadInt(u"spaceBetweenFactionTechs", spaceBetweenFactionTechs);
    archive.ReadPoint(u"leftFactionTechsStartPosition", leftFactionTechsStartPosition);
    static const Char* const kLeftKeys[kFactionTechCount] = {u"leftFactionTechOne",  u"leftFactionTechTwo",
                                                            u"leftFactionTechThree", u"leftFactionTechFour",
                                                            u"leftFactionTechFive",  u"leftFactionTechSix"};
    for (int i = 0; i < kFactionTechCount; ++i) archive.ReadSingleLine(kLeftKeys[i], leftFactionTechs[i].entityDefName);
    archive.ReadPoint(u"rightFactionTechsStartPosition", rightFactionTechsStartPosition);
    static const Char* const kRightKeys[kFactionTechCount] = {u"rightFactionTechOne",  u"rightFactionTechTwo",
                                                             u"rightFactionTechThree", u"rightFactionTechFour",
                                                             u"rightFactionTechFive",  u"rightFactionTechSix"};
    for (int i = 0; i < kFactionTechCount; ++i) archive.ReadSingleLine(kRightKeys[i], rightFactionTechs[i].entityDefName);
    archive.ReadObject(u"selectLeftButton", selectLeftButton);
    archive.ReadObject(u"selectRightButton", selectRightButton);
    archive.ReadObject(u"selectRandomButton", selectRandomButton);
    archive.ReadObject(u"previousRaceButton", previousRaceButton);
    archive.ReadObject(u"nextRaceButton", nextRaceButton);
    // Build comes first because the layout takes each button's size from the icon that Build
    // finds.
    Build();
    LayOutTechButtons();
}

// Needs the entity definitions to be available: isBuilt is set whatever was found, so Paint does
// not try again afterwards. It may be run repeatedly, since each pointer is resolved or reset
// anew.
void FactionSelectWindow::Build() {
    const EntitySystem* registry = GetGameEntitySystem();
    // An invalid name or a missing entity system leaves the definition null, and PaintFactionName
    // then draws no name for that side.
    leftPlayerDef = registry != nullptr && leftPlayer.IsValid() ? registry->GetPlayerDefByName(leftPlayer) : nullptr;
    rightPlayerDef = registry != nullptr && rightPlayer.IsValid() ? registry->GetPlayerDefByName(rightPlayer) : nullptr;
    auto setUp = [&](RaceSelectTechButton& button) {
        // All buttons of a panel borrow its single techButtonDef for their backdrop and overlay.
        button.def = &techButtonDef;
        button.infoCard = infoCard;
        // Cleared first so that a rebuild keeps no definition or icon from an earlier name.
        button.entityDef = nullptr;
        button.icon = nullptr;
        if (registry != nullptr && button.entityDefName.IsValid()) {
            button.entityDef = registry->GetEntityDefByName(button.entityDefName);
            // The icon is reached through the definition's dummy entity and its HUD interface. A
            // null at any step leaves the icon null; the button is then still visible, but the
            // layout gives it zero size.
            Entity* dummy = button.entityDef != nullptr ? registry->GetDummyEntity(button.entityDefName, -1) : nullptr;
            IHUD* hud = dummy != nullptr ? dummy->GetIHUDPtr() : nullptr;
            button.icon = hud != nullptr ? hud->GetHudIcon() : nullptr;
        }
        // A name without a definition shows nothing rather than an empty button.
        button.SetVisible(button.entityDef != nullptr);
        button.OnVisibilityChanged();
    };
    for (RaceSelectTechButton& button : sharedTechs) setUp(button);
    for (RaceSelectTechButton& button : sharedCapitalShips) setUp(button);
    for (RaceSelectTechButton& button : leftFactionTechs) setUp(button);
    for (RaceSelectTechButton& button : rightFactionTechs) setUp(button);
    isBuilt = true;
}

// Places the technology buttons in screen coordinates from the panel's current corner, so it has
// to run again whenever the panel's area changes.
void FactionSelectWindow::LayOutTechButtons() {
    // Until the settings are set up, sizes and gaps are used unscaled.
    const bool scaled = g_Settings != nullptr && g_Settings->IsSetup();
    const float scale = scaled ? g_Settings->GetFloat(Window::kUIScaleSetting) : 1.0f;
    // The cast drops the fraction: 25 at a scale of 1.5 is 37.5 and becomes 37.
    auto scale1 = [&](int v) { return scaled ? static_cast<int>(static_cast<float>(v) * scale) : v; };
    const Point origin{GetArea().left, GetArea().top};
    auto place = [&](RaceSelectTechButton& button, int left, int top, int w, int h) {
        button.SetArea({left, top, left + w, top + h});
    };
    // A button takes the scaled pixel size of its icon's normal state. Without an icon it gets 0
    // by 0 and occupies no area.
    auto iconSize = [&](const RaceSelectTechButton& button, int& w, int& h) {
        w = h = 0;
        if (button.icon != nullptr) {
            const Rectangle& box = button.icon->states[BrushState::Normal].pixelBox;
            w = scale1(box.right - box.left);
            h = scale1(box.bottom - box.top);
        }
    };
    {
        const Point start = ScaledPoint(sharedTechsStartPosition);
        const int gap = scale1(spaceBetweenSharedTechs);
        for (int i = 0; i < kSharedTechCount; ++i) {
            int w, h;
            iconSize(sharedTechs[i], w, h);
            // The row starts one icon width to the right of the start position. With a start of
            // 100, a gap of 10 and icons 40 wide, the left edges are 140, 190, 240 and 290 from
            // the panel's left edge.
            place(sharedTechs[i], origin.x + start.x + i * gap + (i + 1) * w, origin.y + start.y, w, h);
        }
    }
    // Fills row by row. With 3 columns, index 4 goes to column 1, row 1; with a start of 20, a gap
    // of 5 and icons 40 wide its left edge is 20 + 1 * 45 = 65 from the panel's. Each button's
    // step uses its own icon size, so columns and rows line up only when the icons of a group are
    // equally large.
    auto grid = [&](RaceSelectTechButton* buttons, int count, int columns, const Point& startRaw, int gapRaw) {
        const Point start = ScaledPoint(startRaw);
        const int gap = scale1(gapRaw);
        for (int i = 0; i < count; ++i) {
            int w, h;
            iconSize(buttons[i], w, h);
            const int column = i % columns;
            const int row = i / columns;
            place(buttons[i], origin.x + start.x + column * (gap + w), origin.y + start.y + row * (gap + h), w, h);
        }
    };
    grid(sharedCapitalShips, kSharedCapitalShipCount, 3, sharedCapitalShipsStartPosition, spaceBetweenSharedCapitalShips);
    grid(leftFactionTechs, kFactionTechCount, 2, leftFactionTechsStartPosition, spaceBetweenFactionTechs);
    grid(rightFactionTechs, kFactionTechCount, 2, rightFactionTechsStartPosition, spaceBetweenFactionTechs);
}

void FactionSelectWindow::OnAreaChanged() {
    // Before Build no icon is known, so there is nothing to size the buttons by; ReadContents and
    // Paint both lay out right after building.
    if (isBuilt) LayOutTechButtons();
}

// Turns an unscaled area relative to the panel into screen coordinates. The scaling comes first,
// so the panel's corner, already in screen units, is not scaled again.
Rectangle FactionSelectWindow::Placed(const Rectangle& area) const {
    return MovedBy(ScaleAreaByUIScale(area), {GetArea().left, GetArea().top});
}

// Uses g_WindowPainter without a check of its own; Paint has returned by then if there is no
// painter.
void FactionSelectWindow::PaintWrapped(const Char* stringId, const Rectangle& area, int font) {
    WindowPainter::FontTextInfo info;
    info.SetText(LookUp(stringId));
    info.area = Placed(area);
    info.colour = Color(1.0f, 1.0f, 1.0f, 1.0f);
    info.fontIndex = font;
    info.format.alignment[0] = 2;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 1;
    info.format.isWordWrapped = 1;
    g_WindowPainter->PaintFontText(info);
}

// The name comes from the faction's player definition rather than from the panel's layout, and is
// drawn in the race name font.
void FactionSelectWindow::PaintFactionName(const PlayerDef* def, const Rectangle& area) {
    if (def == nullptr) return;
    PaintText(LookUp(def->player.raceNameStringID.CStr()), Placed(area), raceNameFont, 2);
}

void FactionSelectWindow::Paint(const Point&) {
    // Covers a panel that is painted without having been read; ReadContents has otherwise built it
    // already.
    if (!isBuilt) {
        Build();
        LayOutTechButtons();
    }
    if (g_WindowPainter == nullptr) return;
    // The backdrop is painted first so that the texts and portraits drawn after it are not
    // covered.
    PaintBrushInArea(backdropBrush.GetBrush(), Placed(backdropArea));
    PaintText(LookUp(raceNameID.CStr()), Placed(raceNameArea), raceNameFont, 2);
    PaintWrapped(raceDescriptionID.CStr(), raceDescriptionArea, raceDescriptionFont);
    const Point smallOffset = ScaledPoint(smallFactionPortraitOffset);
    PaintBrushInArea(previousFactionPortraitBrush.GetBrush(), Placed(previousFactionPortraitArea));
    // The overlay reuses the portrait's rectangle, shifted by the scaled offset, so moving the
    // portrait in the layout moves its frame too. The large portraits below do the same with
    // frameOffset.
    PaintBrushInArea(smallFactionPortraitOverlay.GetBrush(), MovedBy(Placed(previousFactionPortraitArea), smallOffset));
    PaintBrushInArea(nextFactionPortraitBrush.GetBrush(), Placed(nextFactionPortraitArea));
    PaintBrushInArea(smallFactionPortraitOverlay.GetBrush(), MovedBy(Placed(nextFactionPortraitArea), smallOffset));
    const Point frame = ScaledPoint(frameOffset);
    PaintBrushInArea(leftPlayerPortraitBrush.GetBrush(), Placed(leftPlayerPortraitArea));
    PaintBrushInArea(portraitOverlayBrush.GetBrush(), MovedBy(Placed(leftPlayerPortraitArea), frame));
    PaintFactionName(leftPlayerDef, leftPlayerNameArea);
    PaintWrapped(leftPlayerDescriptionID.CStr(), leftPlayerDescriptionArea, playerDescriptionFont);
    PaintBrushInArea(rightPlayerPortraitBrush.GetBrush(), Placed(rightPlayerPortraitArea));
    PaintBrushInArea(portraitOverlayBrush.GetBrush(), MovedBy(Placed(rightPlayerPortraitArea), frame));
    PaintFactionName(rightPlayerDef, rightPlayerNameArea);
    PaintWrapped(rightPlayerDescriptionID.CStr(), rightPlayerDescriptionArea, playerDescriptionFont);
}

// The dialog

RaceSelectDialogWindow::RaceSelectDialogWindow(RaceSelectDialogWindowCallback* owner_)
    : DialogWindow(u"RaceSelectDialogWindow", NoButtons), owner(owner_) {}

// The panels are members and are destroyed before the Window base, so they are detached while they
// still exist.
RaceSelectDialogWindow::~RaceSelectDialogWindow() {
    for (FactionSelectWindow& panel : factionWindows) RemoveChild(&panel);
}

// Run this before ReadContents so that the panels have the card when they build. The dialog passes
// itself as both callbacks, which is how button presses in a panel reach CycleFactionWindow and
// OnFactionSelected.
void RaceSelectDialogWindow::InitFactionWindows() {
    for (FactionSelectWindow& panel : factionWindows) {
        panel.Init(&raceSelectInfocard, this, this);
        AddChild(&panel);
    }
}

void RaceSelectDialogWindow::ReadContents(Archive& archive) {
    DialogWindow::ReadContents(archive);
    int count = 0;
    archive.ReadInt(u"numFactionWindows", count);
    // A negative count is treated as no panels.
    if (count < 0) count = 0;
    if (count >= MAX_NUMBER_FACTION_SELECT_WINDOWS) {
        ZV_ASSERT_MSG(false, u"m_numberOfFactionWindows < MAX_NUMBER_FACTION_SELECT_WINDOWS");
    }
    // The stored count stays below the array size, as the assertion demands. A count of 15 is kept
    // whole; 16 is reported and gives 15 kept and 1 extra; 20 gives 15 and 5.
    const int kept = count < MAX_NUMBER_FACTION_SELECT_WINDOWS ? count : MAX_NUMBER_FACTION_SELECT_WINDOWS - 1;
    m_numberOfFactionWindows = kept;
    for (int i = 0; i < kept; ++i) archive.ReadObject(u"factionSelectWindowDef", factionWindows[i]);
    // Entries beyond the panels are read past (a bounded number) and dropped.
    const int extra = count - kept < 256 ? count - kept : 256;
    for (int i = 0; i < extra; ++i) {
        // The scratch panel gets no Init, so it has no card, callbacks or children. It only takes
        // in the entry's contents, and a new one is made for each entry.
        FactionSelectWindow scratch;
        archive.ReadObject(u"factionSelectWindowDef", scratch);
    }
}

void RaceSelectDialogWindow::LayOutPanels() {
    const Rectangle& area = GetArea();
    const Window* parent = GetParent();
    const Point corner = parent != nullptr ? Point{parent->GetArea().left, parent->GetArea().top} : Point{};
    // All panels get the same rectangle, hidden ones too, so switching between them only has to
    // change visibility.
    for (FactionSelectWindow& panel : factionWindows) {
        panel.SetArea(MovedBy(area, corner));
    }
}

void RaceSelectDialogWindow::OnAreaChanged() { LayOutPanels(); }

void RaceSelectDialogWindow::OnParentAreaChanged() {
    DialogWindow::OnParentAreaChanged();
    LayOutPanels();
}

// The index must lie between 0 and the number of panels read, minus one. Only the upper bound is
// asserted, and OnFactionSelected later uses the stored value as an array index.
void RaceSelectDialogWindow::SelectFactionWindow(int index) {
    ZV_ASSERT_MSG(index < m_numberOfFactionWindows, u"index < m_numberOfFactionWindows");
    // Goes over the whole array, not just the panels read, so that exactly the chosen one is
    // visible.
    for (int k = 0; k < MAX_NUMBER_FACTION_SELECT_WINDOWS; ++k) {
        factionWindows[k].SetVisible(k == index);
        factionWindows[k].OnVisibilityChanged();
    }
    currentFactionWindowIndex = index;
}

// Wraps at both ends. With 5 panels, going back from 0 gives -1 and becomes 4, and going forward
// from 4 gives 5 and becomes 0. Any direction other than 0 or 1 leaves index at 0, the first
// panel.
void RaceSelectDialogWindow::CycleFactionWindow(int direction) {
    int index = 0;
    if (direction == 0) {
        index = currentFactionWindowIndex - 1;
    } else if (direction == 1) {
        index = currentFactionWindowIndex + 1;
    }
    if (index < 0) index = m_numberOfFactionWindows > 0 ? m_numberOfFactionWindows - 1 : 0;
    SelectFactionWindow(index < m_numberOfFactionWindows ? index : 0);
}

// Keeps a pointer to the slot rather than a copy, so the slot must stay alive until a choice has
// been made.
void RaceSelectDialogWindow::Open(const PlayerSetupSlot& slot, int slotIndex) {
    editedSlot = &slot;
    playerIndex = slotIndex;
    // A random slot opens on the first panel without looking at actualRace.
    if (slot.isRaceRandom) {
        SelectFactionWindow(0);
    } else {
        for (int k = 0; k < MAX_NUMBER_FACTION_SELECT_WINDOWS; ++k) {
            const FactionSelectWindow& panel = factionWindows[k];
            // Either faction of a race leads to that race's panel. The loop does not stop at a
            // match, so the last matching panel is the one shown; with no match the current panel
            // stays.
            if (IsSameDefName(slot.actualRace, panel.leftPlayer) || IsSameDefName(slot.actualRace, panel.rightPlayer)) {
                SelectFactionWindow(k);
            }
        }
    }
    Show();
}

void RaceSelectDialogWindow::OnFactionSelected(int choice) {
    if (editedSlot == nullptr) return;
    // The slot is copied when the choice is made, not when the dialog opens, so changes made to it
    // in between are carried along. The command holds a whole slot, and the fields not concerned
    // with the race go back as they were.
    PlayerSetupSlot copy = *editedSlot;
    // The names are taken from the panel on show, so currentFactionWindowIndex has to match the
    // visible panel; SelectFactionWindow sets both together.
    const FactionSelectWindow& panel = factionWindows[currentFactionWindowIndex];
    if (choice == 0 || choice == 1) {
        const EntityDefName& name = choice == 0 ? panel.leftPlayer : panel.rightPlayer;
        // The three race fields change together, so a slot that was random before does not stay
        // marked as random.
        copy.raceIfNotRandom = name;
        copy.actualRace = name;
        copy.isRaceRandom = false;
    } else if (choice == 2) {
        // A random choice passes an empty name in place of a faction.
        copy.SetRace(true, EntityDefName());
    }
    // Without a game or a command system no request is sent, but the dialog still closes.
    if (g_Game != nullptr && g_Game->GetCommandSystem() != nullptr) {
        RequestChangePlayerSetupSlotCommand command;
        command.playerIndex = playerIndex;
        command.slot = copy;
        g_Game->GetCommandSystem()->SendCommand(command);
    }
    Close();
}

}  // namespace Zorv
