/*
 * Builds the options tab that lists the game's inputs under category headings and lets the player
 * add, clear or reset their bindings. A fixed table of id ranges sorts the inputs into categories,
 * Refill turns it into rows and PaintItem draws them. The list keeps no binding text: it asks the
 * user input system for it at each paint, so a changed binding shows without a refill. The buttons
 * work on the selected row's input id. Clearing and resetting save the mappings at once, while
 * adding only marks the id that is to be bound.
 */
#include <cstdint>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/player/hud_color.h"
#include "game/window/screens/options_tabs.h"

namespace Zorv {

namespace {

constexpr int kShowUserInputOnInfoCards = 91;
constexpr int kNamedWhite = 135;

struct Category {
    const Char* headingId;
    // Inclusive ranges of input ids; a pair of -1 ends the list.
    int ranges[7][2];
};

// The ranges cover ids 12 to 358 without a gap or an overlap, so an id belongs to at most one
// category. The order of the entries is the order of the headings in the list. An entry has room
// for six ranges and the closing pair. Slots left out are zero-filled, so without that pair the
// scan would run into {0, 0} and claim id 0.
constexpr Category kCategories[UIMappingList::kCategoryCount] = {
    {u"IDSUserInputIDCategoryScreens", {{24, 36}, {-1, -1}}},
    {u"IDSUserInputIDCategoryActionGrid", {{316, 335}, {-1, -1}}},
    {u"IDSUserInputIDCategoryGlobals", {{12, 23}, {266, 266}, {280, 280}, {-1, -1}}},
    {u"IDSUserInputIDCategorySteamActions", {{358, 358}, {-1, -1}}},
    {u"IDSUserInputIDCategoryEmpireWindow", {{271, 277}, {-1, -1}}},
    {u"IDSUserInputIDCategoryMarket", {{37, 48}, {-1, -1}}},
    {u"IDSUserInputIDCategoryPirates", {{49, 49}, {-1, -1}}},
    {u"IDSUserInputIDCategoryCamera", {{50, 63}, {-1, -1}}},
    {u"IDSUserInputIDCategoryQuickSelect", {{286, 295}, {-1, -1}}},
    {u"IDSUserInputIDCategoryHotKeyGroups", {{296, 315}, {-1, -1}}},
    {u"IDSUserInputIDCategoryOverlays", {{267, 267}, {269, 270}, {278, 279}, {-1, -1}}},
    {u"IDSUserInputIDCategoryCoreActions", {{72, 73}, {76, 78}, {80, 80}, {84, 94}, {118, 118}, {-1, -1}}},
    {u"IDSUserInputIDCategoryFleetActions", {{68, 69}, {74, 75}, {79, 79}, {81, 83}, {-1, -1}}},
    {u"IDSUserInputIDCategoryCapitalShipActions", {{66, 67}, {95, 99}, {119, 121}, {-1, -1}}},
    {u"IDSUserInputIDCategorySquadActions", {{64, 65}, {100, 117}, {-1, -1}}},
    {u"IDSUserInputIDCategoryPlanetTitans", {{122, 123}, {144, 163}, {-1, -1}}},
    {u"IDSUserInputIDCategoryPlanetCapitalShips", {{134, 135}, {164, 183}, {-1, -1}}},
    {u"IDSUserInputIDCategoryPlanetFrigates", {{136, 139}, {184, 203}, {284, 285}, {-1, -1}}},
    {u"IDSUserInputIDCategoryPlanetModules", {{140, 143}, {204, 243}, {264, 265}, {268, 268}, {-1, -1}}},
    {u"IDSUserInputIDCategoryPlanetUpgrades", {{244, 263}, {-1, -1}}},
    {u"IDSUserInputIDCategoryAIControl", {{281, 283}, {-1, -1}}},
    {u"IDSUserInputIDCategoryStarBaseUpgrades", {{336, 357}, {-1, -1}}},
    {u"IDSUserInputIDCategoryTitanActions", {{70, 71}, {124, 133}, {-1, -1}}},
};

// Without a string system the id itself is returned and drawn in place of the text.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// Uses g_WindowPainter unchecked, so a caller must have tested it first, as PaintItem does on
// entry. The area handed in bounds the text to one column of a row.
void PaintMappingText(const Char* text, const Rectangle& area, int font, const Color& colour, int a0, int a1, int a2) {
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = font;
    info.format.alignment[0] = a0;
    info.format.alignment[1] = a1;
    info.format.alignment[2] = a2;
    info.format.isWordWrapped = 0;
    g_WindowPainter->PaintFontText(info);
}

}  // namespace

// ----- list -------------------------------------------------------------------------------

void UIMappingListDef::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    ArchiveReader io(archive);
    io.Enum(u"fontId", fontId, GetFontIDNames());
    archive.ReadInt(u"itemHeight", itemHeight);
    archive.ReadInt(u"itemTextOffsetFromLeft", itemTextOffsetFromLeft);
    archive.ReadInt(u"nameWidth", nameWidth);
    archive.ReadInt(u"scrollBarWidth", scrollBarWidth);
    archive.ReadInt(u"scrollWheelDelta", scrollWheelDelta);
    archive.ReadInt(u"scrollBarDelta", scrollBarDelta);
    archive.ReadSingleLine(u"selectedItemBackdrop", selectedItemBackdrop);
}

// Scaled at each call rather than stored, so a row follows the current UI scale. A row without a
// definition has no height.
int32_t UIMappingListItem::GetHeight() const { return def != nullptr ? ScaleByUIScale(def->itemHeight) : 0; }

UIMappingList::UIMappingList() : ListWindow<UIMappingListItem>(u"UIMappingList", 1, 1) {}

const Char* UIMappingList::GetCategoryHeadingId(int category) {
    return category >= 0 && category < kCategoryCount ? kCategories[category].headingId : nullptr;
}

// The first matching range wins. For id 118 the scan passes categories 0 to 10, then matches the
// fifth range of category 11, {118, 118}, and returns 11. Id 11 lies below every range and gives
// -1, which keeps it out of the list.
int UIMappingList::GetCategory(int inputId) {
    for (int category = 0; category < kCategoryCount; ++category) {
        for (const auto& range : kCategories[category].ranges) {
            // Leaves only the range loop; the search goes on with the next category.
            if (range[0] < 0) break;
            if (inputId >= range[0] && inputId <= range[1]) return category;
        }
    }
    return -1;
}

void UIMappingList::Refill() {
    RemoveAllItems();
    scrollBar.position = 0;
    OnScrollBarChanged(&scrollBar);
    // Each category gives a heading row (category set, input id -1), its inputs in ascending id
    // order (category -1, id set) and a spacer row (both -1). PaintItem and GetSelectedInputId
    // tell the rows apart by these values alone. Inputs without a name id are skipped, but the
    // heading and spacer are added even if no input is left.
    for (int category = 0; category < kCategoryCount; ++category) {
        AddItem(UIMappingListItem(&def, category, -1));
        for (int id = 0; id < UserInputID::kCount; ++id) {
            if (GetCategory(id) == category && UserInputID::GetUIMappingNameID(id) != nullptr) {
                AddItem(UIMappingListItem(&def, -1, id));
            }
        }
        AddItem(UIMappingListItem(&def, -1, -1));
    }
    // An index from before the refill could point at a different row now.
    selectedIndex = -1;
}

// Gives -1 for a heading or spacer row as well as for an index out of range, so callers must be
// ready for it even when a row is selected.
int UIMappingList::GetSelectedInputId() const {
    const int i = selectedIndex;
    ZV_ASSERT_MSG(i >= 0, u"i >= 0");
    ZV_ASSERT_MSG(i < GetItemCount(), u"i < m_CurrentSize");
    return i >= 0 && i < GetItemCount() ? items[i].inputId : -1;
}

void UIMappingList::OnAreaChanged() {
    // The loaded values go into the scroll bar before the base class handles the new area, so that
    // it works with them.
    scrollBar.thickness = def.scrollBarWidth;
    scrollBar.wheelStep = def.scrollWheelDelta;
    scrollBar.unusedValue = def.scrollBarDelta;
    ListWindow<UIMappingListItem>::OnAreaChanged();
}

void UIMappingList::OnParentAreaChanged() {
    // The defined area is relative to the parent: a scaled left edge of 20 inside a parent
    // starting at 300 becomes 320. Without a parent the offsets are taken from a default
    // rectangle. The children are told last, once this window has its new area.
    const Rectangle scaled = ScaleAreaByUIScale(def.area);
    const Rectangle parent = GetParent() != nullptr ? GetParent()->GetArea() : Rectangle{};
    SetArea({scaled.left + parent.left, scaled.top + parent.top, scaled.right + parent.left,
             scaled.bottom + parent.top});
    OnAreaChanged();
    for (Window* child : GetChildren()) child->OnParentAreaChanged();
}

void UIMappingList::OnItemPressed(int index, const Rectangle&, const Point&, int) { SetSelectedIndex(index); }

void UIMappingList::PaintItem(int index, const Rectangle& area, const Point&) {
    if (g_WindowPainter == nullptr || index < 0 || index >= GetItemCount()) return;
    const UIMappingListItem& item = items[index];
    const float alpha = GetAlpha();
    Color white(kNamedWhite);
    white.a *= alpha;
    if (index == selectedIndex) {
        if (Brush* backdrop = def.selectedItemBackdrop.GetBrush()) {
            // The backdrop counts as enabled only if both the list and its parent are; a missing
            // parent does not disable it.
            const bool enabled = IsEnabled() && (GetParent() == nullptr || GetParent()->IsEnabled());
            g_WindowPainter->PaintBrush(
                WindowPainter::BrushInfo(backdrop, area, white, 0, enabled, IsFocused(), false, false));
        }
    }
    const int textLeft = area.left + ScaleByUIScale(def.itemTextOffsetFromLeft);
    if (item.category >= 0) {
        Color highlight = g_HUDColor != nullptr ? g_HUDColor->highlight : white;
        highlight.a *= alpha;
        PaintMappingText(LookUp(GetCategoryHeadingId(item.category)), {textLeft, area.top, area.right, area.bottom},
                  def.fontId, highlight, 0, 2, 1);
        return;
    }
    // Spacer rows stop here with no text, and the check keeps the id in range for the lookups
    // below.
    if (item.inputId < 0 || item.inputId >= UserInputID::kCount) return;
    // Splits the row into two columns that meet at nameRight. With the text starting at 110 and a
    // scaled name width of 200, the name gets 110 to 310 and the bindings get 310 to the row's
    // right edge.
    const int nameRight = textLeft + ScaleByUIScale(def.nameWidth);
    PaintMappingText(LookUp(UserInputID::GetUIMappingNameID(item.inputId)), {textLeft, area.top, nameRight, area.bottom},
              def.fontId, white, 0, 2, 1);
    FixedString<256> bindings;
    g_UserInputSystem.GetMappingsText(bindings, item.inputId);
    PaintMappingText(bindings.CStr(), {nameRight, area.top, area.right, area.bottom}, def.fontId, white, 2, 2, 0);
}

// ----- tab --------------------------------------------------------------------------------

KeyBindingsTabContentWindow::KeyBindingsTabContentWindow(OptionsScreenSharedDef* sharedDef_)
    : OptionsTabContentWindow(u"KeyBindingsTabContentWindow", sharedDef_),
      resetAllMappingsButton(u"resetAllMappingsButton", this),
      addMappingButton(u"addMappingButton", this),
      clearMappingButton(u"clearMappingButton", this),
      showMappingsOnInfoCardsCheckBox(u"showMappingsOnInfoCardsCheckBox", &sharedDef_->screenCheckBoxDef,
                                      kShowUserInputOnInfoCards) {
    // Only these two buttons depend on the selection, so only they ask IsWindowEnabled.
    addMappingButton.SetEnabledCallback(this);
    clearMappingButton.SetEnabledCallback(this);
    anchorWindow.AddChild(&uiMappingList);
    anchorWindow.AddChild(&resetAllMappingsButton);
    anchorWindow.AddChild(&addMappingButton);
    anchorWindow.AddChild(&clearMappingButton);
    anchorWindow.AddChild(&showMappingsOnInfoCardsCheckBox);
}

KeyBindingsTabContentWindow::~KeyBindingsTabContentWindow() {
    // The controls are members and are destroyed after this body, so they are taken off the anchor
    // window while they still exist.
    RemoveAnchoredControls();
}

bool KeyBindingsTabContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &addMappingButton && window != &clearMappingButton) return true;
    // The selection is tested first because GetSelectedInputId asserts on a negative index. The
    // second test keeps both buttons disabled on heading and spacer rows.
    return uiMappingList.HasSelectedItem() && uiMappingList.GetSelectedInputId() != -1;
}

void KeyBindingsTabContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &addMappingButton) {
        // The user input system binds the next released input to it.
        if (uiMappingList.HasSelectedItem()) g_UserInputSystem.m_UserInputIDBeingMapped = uiMappingList.GetSelectedInputId();
    } else if (button == &clearMappingButton) {
        if (!uiMappingList.HasSelectedItem()) return;
        const int id = uiMappingList.GetSelectedInputId();
        // Guards the user input system against the -1 of a heading or spacer row.
        if (id < 0 || id >= UserInputID::kCount) return;
        g_UserInputSystem.ClearMappings(id);
        g_UserInputSystem.SaveMappings();
    } else if (button == &resetAllMappingsButton) {
        // Affects every input, whatever row is selected. The defaults must be in place before the
        // save, or the old mappings would be written.
        g_UserInputSystem.SetDefaultMappings();
        g_UserInputSystem.SaveMappings();
    }
}

void KeyBindingsTabContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"uiMappingList", uiMappingList);
    archive.ReadObject(u"resetAllMappingsButton", resetAllMappingsButton);
    archive.ReadObject(u"addMappingButton", addMappingButton);
    archive.ReadObject(u"clearMappingButton", clearMappingButton);
    archive.ReadObject(u"showMappingsOnInfoCardsCheckBox", showMappingsOnInfoCardsCheckBox);
}

}  // namespace Zorv
