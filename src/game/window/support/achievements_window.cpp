/*
 * Fills a tab with the list of achievements and, beside it, the details of the selected one. The
 * list is rebuilt when the tab is activated, with one item per achievement in id order, so a
 * selected index doubles as an achievement id. The labels keep no text of their own state here:
 * they ask the window through GetText and GetTextColor, which work from the current selection and
 * g_Achievements. Paint draws the icon and description directly, using areas and brushes that
 * ReadContents loaded into the definition.
 */
#include "game/window/support/achievements_window.h"

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/command/achievements.h"
#include "game/player/hud_color.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

constexpr int kAchievementCount = AchievementId::Count;
constexpr int kPink = 108;
constexpr int kYellowGreen = 138;

// False for every id while there is no g_Achievements, so a true result also tells the caller that
// the pointer can be dereferenced.
bool IsCompleted(int id) { return g_Achievements != nullptr && g_Achievements->IsUnlocked(id); }

// Without a string system the id itself is shown. That pointer refers to the caller's string, so
// the string must outlive the use of the result.
const Char* LookUp(const FixedString<256>& id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id.CStr()) : id.CStr(); }

// The alpha multiplies the colour's own: 0.5 applied to a colour with alpha 0.8 gives 0.4. White
// stands in while there is no g_HUDColor.
Color HUDColorOr(Color HUDColor::*member, float alpha) {
    Color colour = g_HUDColor != nullptr ? g_HUDColor->*member : Color(NamedColor::White);
    colour.a *= alpha;
    return colour;
}

// Only the layout area is scaled; the window's corner is added afterwards as it is. At a scale of
// 2, a left edge of 10 in a window at 100 lands at 120.
Rectangle Moved(const Rectangle& area, const Window& window) {
    const Rectangle scaled = ScaleAreaByUIScale(area);
    const Rectangle& at = window.GetArea();
    return {scaled.left + at.left, scaled.top + at.top, scaled.right + at.left, scaled.bottom + at.top};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// List

void AchievementsList::Refresh() {
    // Read before the items go, since the clearing below would lose it.
    const int remembered = GetFirstSelectedIndex();
    RemoveAllItems();
    ClearSelection();
    RefreshScrollRange();
    // Items must be added in id order without skipping any, because GetSelectedIndex hands the
    // list index on as an achievement id.
    for (int id = 0; id < kAchievementCount; ++id) {
        FixedString<256> name;
        if (g_Achievements != nullptr) g_Achievements->GetName(name, id);
        const Color colour = HUDColorOr(IsCompleted(id) ? &HUDColor::positive : &HUDColor::subValue, 1.0f);
        AddItem(TextListItem(0, name.CStr(), colour));
    }
    // With no earlier selection none is restored; an index past the new end falls back to the
    // first item.
    if (remembered < 0) return;
    ClearSelection();
    if (GetItemCount() == 0) return;
    SelectItem(remembered < GetItemCount() ? remembered : 0, true);
}

// ---------------------------------------------------------------------------------------------
// Window

AchievementsWindow::Def::Def(AchievementsWindow* owner)
    : percCompleteLabel(u"percCompleteLabel"),
      percCompleteValue(u"percCompleteValue", owner),
      selectedName(u"selectedName", owner),
      selectedIsCompletedLabel(u"selectedIsCompletedLabel", owner),
      selectedIsCompletedValue(u"selectedIsCompletedValue", owner) {}

void AchievementsWindow::Def::ReadContents(Archive& archive) {
    archive.ReadObject(u"achievementsList", achievementsList);
    archive.ReadObject(u"percCompleteLabel", percCompleteLabel);
    archive.ReadObject(u"percCompleteValue", percCompleteValue);
    archive.ReadObject(u"selectedName", selectedName);
    archive.ReadObject(u"selectedIsCompletedLabel", selectedIsCompletedLabel);
    archive.ReadObject(u"selectedIsCompletedValue", selectedIsCompletedValue);
    archive.ReadObject(u"selectedDesc", selectedDesc);
    // The limit of 256 matches the FixedString<256> buffers that receive these three strings, so
    // the two must change together.
    archive.ReadString(u"selectedIsCompletedLabelString", selectedIsCompletedLabelString.Data(), 256);
    archive.ReadString(u"isCompletedString", isCompletedString.Data(), 256);
    archive.ReadString(u"isNotCompletedString", isNotCompletedString.Data(), 256);
    archive.ReadSingleLine(u"iconBackdrop", iconBackdrop);
    archive.ReadSingleLine(u"notCompletedIcon", notCompletedIcon);
    archive.ReadRectangle(u"iconArea", iconArea);
    archive.ReadRectangle(u"iconBackdropArea", iconBackdropArea);
}

AchievementsWindow::AchievementsWindow() : ScreenWindow(u"AchievementsWindow"), def(this) {
    AddChild(&def.achievementsList);
    AddChild(&def.percCompleteLabel);
    AddChild(&def.percCompleteValue);
    AddChild(&def.selectedName);
    AddChild(&def.selectedIsCompletedLabel);
    AddChild(&def.selectedIsCompletedValue);
}

// The children are members of def, not separate allocations, so they are detached here before def
// is destroyed.
AchievementsWindow::~AchievementsWindow() {
    RemoveChild(&def.selectedIsCompletedValue);
    RemoveChild(&def.selectedIsCompletedLabel);
    RemoveChild(&def.selectedName);
    RemoveChild(&def.percCompleteValue);
    RemoveChild(&def.percCompleteLabel);
    RemoveChild(&def.achievementsList);
}

void AchievementsWindow::RegisterWindowDefs(WindowDefs& defs) { defs.AddWindowDef(&def, this, u"Achievements"); }

void AchievementsWindow::UnregisterWindowDefs(WindowDefs& defs) { defs.RemoveWindowDef(&def); }

// Any index outside the range of achievement ids becomes -1, so callers need only test for a
// negative value before using it as an id.
int AchievementsWindow::GetSelectedIndex() const {
    const int index = def.achievementsList.GetFirstSelectedIndex();
    return index >= 0 && index < kAchievementCount ? index : -1;
}

// For example, 17 completed gives 17 / 68 = 0.25, shown as 25%; 67 gives about 98.5, shown as 99%.
void AchievementsWindow::FormatCompletedShare(FixedString<32>& text, int completedCount) {
    const float share = static_cast<float>(completedCount) / 68.0f;
    text.Format(u"%.0f%%", static_cast<double>(share * 100.0f));
}

// Labels are told apart by address. The share and the name are returned as pointers into shareText
// and nameText, which outlive the call but are overwritten by the next request for the same label.
// The labels about the selection get null when nothing is selected.
const Char* AchievementsWindow::GetText(ScreenLabel* label) {
    const int selected = GetSelectedIndex();
    if (label == &def.percCompleteValue) {
        int completed = 0;
        for (int id = 0; id < kAchievementCount; ++id) completed += IsCompleted(id) ? 1 : 0;
        FormatCompletedShare(shareText, completed);
        return shareText.CStr();
    }
    if (label == &def.selectedName) {
        if (selected < 0) return nullptr;
        // Emptied first so that the previous achievement's name does not linger when there is no
        // g_Achievements to supply a new one.
        nameText = u"";
        if (g_Achievements != nullptr) g_Achievements->GetName(nameText, selected);
        return nameText.CStr();
    }
    if (label == &def.selectedIsCompletedLabel) return selected < 0 ? nullptr : LookUp(def.selectedIsCompletedLabelString);
    if (label == &def.selectedIsCompletedValue) {
        if (selected < 0) return nullptr;
        return LookUp(IsCompleted(selected) ? def.isCompletedString : def.isNotCompletedString);
    }
    // A further label given this window as its owner needs its own branch above, or its text
    // request ends here.
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

// The two value labels fade with the window's alpha, while the others are white with their own.
// The completion value also takes the white branch when nothing is selected, as there is no id to
// judge.
Color& AchievementsWindow::GetTextColor(Color& colour, ScreenLabel* label) {
    const int selected = GetSelectedIndex();
    if (label == &def.percCompleteValue) {
        colour = HUDColorOr(&HUDColor::highlight, GetAlpha());
    } else if (label == &def.selectedIsCompletedValue && selected >= 0) {
        colour = HUDColorOr(IsCompleted(selected) ? &HUDColor::positive : &HUDColor::negative, GetAlpha());
    } else {
        colour = Color(1.0f, 1.0f, 1.0f, label != nullptr ? label->GetAlpha() : 1.0f);
    }
    return colour;
}

void AchievementsWindow::Paint(const Point&) {
    const int selected = GetSelectedIndex();
    if (selected < 0 || g_WindowPainter == nullptr) return;
    const Rectangle backdropArea = Moved(def.iconBackdropArea, *this);
    const Rectangle iconArea = Moved(def.iconArea, *this);
    const Rectangle descArea = Moved(def.selectedDesc.area, *this);
    // The backdrop goes first so that the icon is drawn over it.
    PaintBrushInArea(def.iconBackdrop.GetBrush(), backdropArea);
    Brush* icon = def.notCompletedIcon.GetBrush();
    // IsCompleted is true only with g_Achievements present, so the icon lookup needs no null check
    // of its own.
    if (IsCompleted(selected)) icon = g_Achievements->def.uiInfo.entries[selected].icon.GetBrush();
    PaintBrushInArea(icon, iconArea);
    FixedString<512> description;
    if (g_Achievements != nullptr) g_Achievements->GetDescription(description, selected);
    WindowPainter::FontTextInfo text;
    text.SetText(description.CStr());
    text.area = descArea;
    text.colour = HUDColorOr(&HUDColor::highlight, GetAlpha());
    text.fontIndex = def.selectedDesc.font;
    text.format.isWordWrapped = 1;
    g_WindowPainter->PaintFontText(text);
    // The outlines below are a layout aid, drawn last so they lie over the content they frame.
    if (!WindowServices::ShowWindowAreas()) return;
    g_WindowPainter->PaintRectangleBorder(backdropArea, Color(kPink), 1);
    g_WindowPainter->PaintRectangleBorder(iconArea, Color(kYellowGreen), 1);
    g_WindowPainter->PaintRectangleBorder(descArea, Color(NamedColor::White), 1);
}

// ---------------------------------------------------------------------------------------------
// Tab

AchievementsTabContentWindow::AchievementsTabContentWindow() : FixedIconAndTextTabContentWindow(u"AchievementsTabContentWindow") {
    AddChild(&achievementsWindow);
}

AchievementsTabContentWindow::~AchievementsTabContentWindow() { RemoveChild(&achievementsWindow); }

// Item names and colours are fixed when the list is filled, so refreshing here picks up
// achievements unlocked since the last activation.
void AchievementsTabContentWindow::OnTabActivated() { achievementsWindow.def.achievementsList.Refresh(); }

void AchievementsTabContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"achievementsWindow", achievementsWindow);
}

}  // namespace Zorv
