/*
 * Keeps two independent text menus, both drawn through DebugTextRender. In the fixed menu, input
 * changes land in one record per action, a tap or a repeat becomes a selection move or a value
 * change, and the lines are built afresh from branches and values on each shown update. Other code
 * reads the values by item index, so the name table, the branch table and the Item enum must
 * agree. In the page framework the current page pointer is the navigation state: activating a page
 * moves it, and the menu draws and updates the page it points to.
 */
#include "engine/debug/debug_menu.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"

namespace Zorv {

DebugMenu* g_DebugMenu = nullptr;

namespace {

// The index under which ChangeSelected writes the UIScale item's value to g_Settings.
constexpr int kUIScaleSetting = 151;

// Indexed by branch number, in step with kBranchItems: name 14, "Render", heads the row that holds
// items 20 to 23.
const Char* const kBranchNames[DebugMenu::kBranchCount] = {
    u"BreakNetwork1", u"BreakNetwork2", u"BreakNetwork3", u"Screenshot",  u"Windows",
    u"TextOverlays1", u"TextOverlays2", u"MainViewOverlays", u"Effects", u"Sound",
    u"Camera",        u"DustClouds",    u"PostProcess",      u"Dump",    u"Render",
};

// Indexed by DebugMenu::Item, so a name's position must equal its enum value: "LockCamera" is
// entry 17. A new item also needs a place in kBranchItems, or the selection cannot reach it.
const Char* const kItemNames[DebugMenu::kItemCount] = {
    u"HideSkybox",
    u"HideStars",
    u"ShowPlanetElevatorConnections",
    u"ShowSensorSystemStatus",
    u"ApplyBuffSelectType",
    u"ApplyBuffDoAction",
    u"EnableAutoAttack",
    u"EnableAutoCast",
    u"TranslateForward",
    u"TranslateUp",
    u"TranslateCross",
    u"TranslateDist",
    u"RotateObjectsAngle",
    u"LensFlareOverrideAlpha",
    u"ShowMoveToRenderer",
    u"TakeScreenshotsWithAllSkyboxes",
    u"TogglePlanetHasRings",
    u"LockCamera",
    u"IgnoreWinLostConditions",
    u"EnableScreenshotToggleWhenHUDDisabled",
    u"ShadowNormalBias",
    u"ShadowDepthBias",
    u"ClearShadowCache",
    u"UIScale",
};

// The items of each branch, in display order (-1 ends a list).
const int kBranchItems[DebugMenu::kBranchCount][12] = {
    {-1},
    {4, 5, -1},
    {18, -1},
    {19, 6, 7, 0, 15, 16, 8, 9, 10, 11, 12, -1},
    {-1},
    {3, -1},
    {-1},
    {14, 2, -1},
    {0, 1, 13, -1},
    {-1},
    {17, -1},
    {-1},
    {-1},
    {-1},
    {20, 21, 22, 23, -1},
};

// Null until SetDefinitionNameSource sets them. They are shared by all menus, because
// ItemInfo::valueText is a plain function pointer that carries no object.
int (*g_DefinitionNameCount)() = nullptr;
const Char* (*g_DefinitionName)(int) = nullptr;

// "ApplyBuffSelectType": the definition at the value's position in the name list (wrapping);
// "None" for a negative value or an empty list.
void DefinitionNameText(int value, StringLibrary::Buffer text) {
    // The count is asked for on each call, so the index fits the list as it is now: with 5
    // definitions the value 7 shows name 7 % 5 = 2. Negative values are kept out first, since
    // their remainder would be negative too.
    const int count = g_DefinitionNameCount != nullptr ? g_DefinitionNameCount() : 0;
    const Char* name = nullptr;
    if (value >= 0 && count > 0 && g_DefinitionName != nullptr) name = g_DefinitionName(value % count);
    StringLibrary::Copy(text, name != nullptr ? name : u"None");
}

}  // namespace

// Both functions are called while the menu builds its lines, so they must stay callable for as
// long as it is drawn. Passing null for either brings back the text "None".
void DebugMenu::SetDefinitionNameSource(int (*count)(), const Char* (*name)(int)) {
    g_DefinitionNameCount = count;
    g_DefinitionName = name;
}

// Gives each of the 24 items a typed value. That type decides how ChangeItem changes the item and
// how BuildLines prints it, and a reader must use the Get method that matches it.
DebugMenu::DebugMenu() {
    for (int branch = 0; branch < kBranchCount; ++branch) {
        // Only the -1 stops this loop, so a row of twelve entries has room for eleven items; the
        // row of branch 3 is full.
        for (int k = 0; kBranchItems[branch][k] != -1; ++k) branches[branch].items.Add(kBranchItems[branch][k]);
    }
    const auto setBool = [this](int item, bool value) { items[item].value.SetBool(value); };
    // A float item needs its own step: the default of -1 would make an increase lower the value.
    const auto setFloat = [this](int item, float value, float step) {
        items[item].value.SetFloat(value);
        items[item].step = step;
    };
    for (int item : {HideSkybox, HideStars, ShowPlanetElevatorConnections, ShowSensorSystemStatus, ApplyBuffDoAction,
                     TranslateForward, TranslateUp, TranslateCross, TakeScreenshotsWithAllSkyboxes,
                     TogglePlanetHasRings, LockCamera, IgnoreWinLostConditions, EnableScreenshotToggleWhenHUDDisabled,
                     ClearShadowCache}) {
        setBool(item, false);
    }
    setBool(EnableAutoAttack, true);
    setBool(EnableAutoCast, true);
    setBool(ShowMoveToRenderer, true);
    items[ApplyBuffSelectType].value.SetInt(0);
    // The wrap flag stays false, so the number itself may run past the end of the name list or
    // below zero; DefinitionNameText fits it to the list only when it is shown.
    items[ApplyBuffSelectType].valueText = &DefinitionNameText;
    setFloat(TranslateDist, 100.0f, 50.0f);
    setFloat(RotateObjectsAngle, 10.0f, 5.0f);
    setFloat(LensFlareOverrideAlpha, 0.0f, 0.05f);
    setFloat(ShadowNormalBias, 20.0f, 0.1f);
    setFloat(ShadowDepthBias, 0.008f, 0.001f);
    setFloat(UIScale, 1.0f, 0.1f);
}

const Char* DebugMenu::GetItemName(int item) {
    if (item < 0 || item >= kItemCount) return u"*error*";
    return kItemNames[item];
}

bool DebugMenu::GetBool(int item) const { return items[item].value.GetBool(); }
int DebugMenu::GetInt(int item) const { return items[item].value.GetInt(); }
float DebugMenu::GetFloat(int item) const { return items[item].value.GetFloat(); }

// Turns a position within the selected branch into an item index: position 2 in branch 8 gives
// item 13. A position past the end of the list also gives -1.
int DebugMenu::GetSelectedItem() const {
    if (selectedItem == -1) return -1;
    const BranchInfo& branch = branches[selectedBranch];
    if (selectedItem < 0 || selectedItem >= branch.items.Size()) return -1;
    return branch.items[selectedItem];
}

// Walks down the visible lines: from an open branch to its first item, from its last item to the
// next branch line, and from branch 14 back to branch 0. A closed branch takes a single step.
void DebugMenu::SelectNext() {
    const BranchInfo& branch = branches[selectedBranch];
    if (selectedItem != -1 || branch.isOpen) {
        // Serves both cases: from the branch line, -1, it gives the first item, 0. An open branch
        // without items fails the size test and falls through to the next branch.
        const int next = selectedItem + 1;
        if (next < branch.items.Size()) {
            selectedItem = next;
            return;
        }
    }
    selectedBranch = (selectedBranch + 1) % kBranchCount;
    selectedItem = -1;
}

void DebugMenu::SelectPrevious() {
    // From item 0 this gives -1, the branch's own line; from the branch line it gives -2, which
    // leads to the branch above.
    const int previous = selectedItem - 1;
    if (previous >= -1) {
        selectedItem = previous;
        return;
    }
    // Adding kBranchCount keeps the remainder from going negative: from branch 0 it is (0 + 15 -
    // 1) % 15 = 14.
    selectedBranch = (selectedBranch + kBranchCount - 1) % kBranchCount;
    const BranchInfo& branch = branches[selectedBranch];
    // An open branch is entered from below at its last item. If it has no items, 0 - 1 gives -1,
    // which is its branch line again.
    selectedItem = branch.isOpen ? branch.items.Size() - 1 : -1;
}

// The type held by the value picks the change: an integer moves by 1, a float by its step, and a
// bool flips whichever direction is asked for.
void DebugMenu::ChangeItem(ItemInfo& item, bool increase) {
    Variant<256>& value = item.value;
    switch (value.GetDataType()) {
        case DataType::INT: {
            int v = value.GetInt() + (increase ? 1 : -1);
            // A range that holds no value cannot be wrapped into.
            const int range = item.max - item.min + 1;
            // With min 0 and max 3 the range is 4: raising 3 gives 4, which wraps to 0, and
            // lowering 0 gives -1, which wraps to 3. The loops also bring back a value that was
            // set several ranges away.
            if (item.wrap && range > 0) {
                while (v < item.min) v += range;
                while (v > item.max) v -= range;
            }
            value.SetInt(v);
            break;
        }
        case DataType::FLOAT:
            // The min, max and wrap fields are not applied to floats, so a float can be stepped to
            // any value, negative ones included.
            value.SetFloat(value.GetFloat() + (increase ? item.step : -item.step));
            break;
        case DataType::BOOL:
            value.SetBool(!value.GetBool());
            break;
        default:
            break;
    }
}

void DebugMenu::ChangeSelected(bool increase) {
    // With the flag at 1, one increase takes TranslateDist from 100 to 600, ten steps of 50.
    const int repetitions = fastChangeFlag != nullptr && *fastChangeFlag == 1 ? 10 : 1;
    const int item = GetSelectedItem();
    for (int i = 0; i < repetitions; ++i) {
        // Two meanings of -1 are kept apart here: in selectedItem it stands for a branch line,
        // which opens or closes, while in item alone it stands for a position outside the list,
        // where nothing changes.
        if (selectedItem == -1) {
            branches[selectedBranch].isOpen = !branches[selectedBranch].isOpen;
        } else if (item != -1) {
            ChangeItem(items[item], increase);
        }
    }
    // Written once, after the repetitions, so the settings receive only the final value. Without
    // settings the new scale stays in the menu.
    if (item == UIScale && g_Settings != nullptr) g_Settings->SetFloat(kUIScaleSetting, items[UIScale].value.GetFloat());
}

void DebugMenu::RunAction(int action) {
    switch (action) {
        case Next:
            SelectNext();
            break;
        case Previous:
            SelectPrevious();
            break;
        case Increase:
            ChangeSelected(true);
            break;
        case Decrease:
            ChangeSelected(false);
            break;
        default:
            break;
    }
}

// A press only records the state and restarts the timer, from which Update measures the delay. A
// release acts if no repeat has begun; otherwise it just ends the repeating.
void DebugMenu::OnInputChanged(Action action, bool isDown) {
    if (!shown || action < 0 || action >= ActionCount) return;
    KeyRepeat& key = keyRepeats[action];
    // Released before it started repeating: a tap, which acts once.
    const bool tapped = !key.isRepeating && !isDown;
    // The tap had to be worked out before this point, because isRepeating is cleared below and
    // every release would then count as a tap.
    key.isDown = isDown;
    key.isRepeating = false;
    key.timer.Start();
    if (tapped) RunAction(action);
}

// Repeats run before the lines are built, so a change made by a held key shows in the same frame.
void DebugMenu::Update() {
    if (!shown) return;
    for (int action = 0; action < ActionCount; ++action) {
        KeyRepeat& key = keyRepeats[action];
        if (!key.isDown) continue;
        // The first repeat waits longer than the later ones. A key acts at most once per call, so
        // long frames slow the repeating down instead of causing a burst.
        const float delay = key.isRepeating ? 0.05f : 0.2f;
        if (key.timer.GetElapsedTime() > delay) {
            key.isRepeating = true;
            key.timer.Start();
            RunAction(action);
        }
    }
    DebugTextRender::StringInfoVector lines;
    BuildLines(lines);
    DebugTextRender::Render(lines, DebugTextRender::TopLeft, 5, 30, 0, true, u':');
}

void DebugMenu::BuildLines(DebugTextRender::StringInfoVector& lines) const {
    const int selected = GetSelectedItem();
    // The arguments go on to a C-style variadic function, so their types must match the format
    // exactly; fixed strings are passed through CStr() for that reason.
    const auto add = [&lines](bool isSelected, const Char* format, auto... args) {
        if (isSelected) {
            AddColoredTextLine(lines, DebugColors::Black(), DebugColors::White(), format, args...);
        } else {
            AddColoredTextLine(lines, DebugColors::White(), DebugColors::Clear(), format, args...);
        }
    };
    for (int b = 0; b < kBranchCount; ++b) {
        const BranchInfo& branch = branches[b];
        // Two blanks stand for each level, and items sit two further in: at level 1 the branch
        // line is indented by 2 and its items by 4.
        FixedString<256> indent;
        for (int i = 0; i < branch.indentationLevel; ++i) indent.Append(u"  ");
        add(b == selectedBranch && selectedItem == -1, u"%s%s%s", indent.CStr(), branch.isOpen ? u"-" : u"+",
            kBranchNames[b]);
        if (!branch.isOpen) continue;
        indent.Append(u"  ");
        for (int index : branch.items) {
            const ItemInfo& item = items[index];
            const bool isSelected = index == selected;
            const Char* name = GetItemName(index);
            switch (item.value.GetDataType()) {
                case DataType::BOOL:
                    add(isSelected, u"%s%s: %s", indent.CStr(), name, item.value.GetBool() ? u"TRUE" : u"FALSE");
                    break;
                case DataType::INT:
                    if (item.valueText != nullptr) {
                        FixedString<256> valueText;
                        item.valueText(item.value.GetInt(), valueText.GetBuffer());
                        add(isSelected, u"%s%s: %s", indent.CStr(), name, valueText.CStr());
                    } else {
                        add(isSelected, u"%s%s: %d", indent.CStr(), name, item.value.GetInt());
                    }
                    break;
                case DataType::FLOAT:
                    // Three decimals are just enough to show the finest step set in the
                    // constructor, 0.001 for ShadowDepthBias.
                    add(isSelected, u"%s%s: %.3f", indent.CStr(), name, static_cast<double>(item.value.GetFloat()));
                    break;
                default:
                    add(isSelected, u"%s", indent.CStr());
                    break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The page framework

Color DebugMenuItem2::GetColor() const { return DebugColors::White(); }

// Ends the text at its first character, so that the returned buffer reads as an empty string; a
// buffer without room is left untouched.
const Char* DebugMenuItem2::GetText(StringLibrary::Buffer buffer) {
    if (buffer.m_Buffer != nullptr && buffer.m_BufferSize > 0) buffer.m_Buffer[0] = 0;
    return buffer.m_Buffer;
}

const Char* DebugMenuItem2::GetDisplayText(StringLibrary::Buffer buffer) {
    if (text != nullptr) {
        StringLibrary::Copy(buffer, text);
        return buffer.m_Buffer;
    }
    // What GetText returns is ignored, so an override must write into the buffer it is given;
    // returning a pointer to other text has no effect here.
    FixedString<kTextSize> written;
    GetText(written.GetBuffer());
    StringLibrary::Copy(buffer, written.CStr());
    return buffer.m_Buffer;
}

void DebugMenuPage::Activate(bool) {
    if (menu == nullptr) return;
    // Must come before currentPage is replaced, or the page would record itself. If A opens B and
    // later C opens B, the parent of B stays A.
    if (remembersOpener && parent == nullptr) parent = menu->currentPage;
    menu->currentPage = this;
}

// BuildLines calls this only when the title field is null, so a page whose title is computed
// overrides it and leaves the field unset.
const Char* DebugMenuPage::GetTitle(StringLibrary::Buffer buffer) {
    if (buffer.m_Buffer != nullptr && buffer.m_BufferSize > 0) buffer.m_Buffer[0] = 0;
    return buffer.m_Buffer;
}

Color BoolDebugMenuItem::GetColor() const { return value ? DebugColors::Green() : DebugColors::LightGray(); }

const Char* BoolDebugMenuItem::GetText(StringLibrary::Buffer buffer) {
    // The width of 30 pads but does not cut: a longer label pushes its value to the right, out of
    // the column.
    StringLibrary::Format(buffer, u"%-*s %s", 30, label != nullptr ? label : u"", value ? u"true" : u"false");
    return buffer.m_Buffer;
}

// The order is the labelling: 'a' is 0, 'A' is 26 and '9' is 61. ProfilerCard searches this same
// list to turn a typed character back into a row.
FixedVector<Char, 100> GetHotKeyCharacters() {
    FixedVector<Char, 100> characters;
    for (Char c = u'a'; c <= u'z'; ++c) characters.Add(c);
    for (Char c = u'A'; c <= u'Z'; ++c) characters.Add(c);
    for (Char c = u'0'; c <= u'9'; ++c) characters.Add(c);
    return characters;
}

Char GetHotKeyCharacter(int k) {
    static const FixedVector<Char, 100> characters = GetHotKeyCharacters();
    return k >= 0 && k < characters.Size() ? characters[k] : u' ';
}

void DebugMenu2::Update() {
    if (shown) {
        DebugTextRender::StringInfoVector lines;
        BuildLines(lines);
        DebugTextRender::Render(lines, DebugTextRender::TopLeft, 5, 5, 0, false, u' ');
    }
    // Stands outside the shown test, so items are updated while the menu is hidden too. An item's
    // Update must not add or clear lines of this page, as the loop is walking that list.
    if (currentPage != nullptr) {
        for (DebugMenuItem2* item : currentPage->items) item->Update();
    }
}

void DebugMenu2::BuildLines(DebugTextRender::StringInfoVector& lines) {
    AddTextLine(lines, u"%40s", u"");
    if (currentPage == nullptr) {
        AddTextLineInColor(lines, DebugColors::Red(), u"No Debug Menu Page Available");
    } else {
        FixedString<DebugMenuItem2::kTextSize> title;
        if (currentPage->title != nullptr) {
            title = currentPage->title;
        } else {
            currentPage->GetTitle(title.GetBuffer());
        }
        AddTextLineInColor(lines, DebugColors::Yellow(), u"    %s", title.CStr());
        AddTextLine(lines, u"");
        for (int k = 0; k < currentPage->items.Size(); ++k) {
            DebugMenuItem2* item = currentPage->items[k];
            FixedString<DebugMenuItem2::kTextSize> text;
            item->GetDisplayText(text.GetBuffer());
            // The item's text is passed as an argument, never as the format, so a percent sign in
            // it is printed as it stands.
            AddTextLineInColor(lines, item->GetColor(), u"[%c] %s", static_cast<int>(GetHotKeyCharacter(k)),
                               text.CStr());
        }
        if (currentPage->parent != nullptr) {
            FixedString<DebugMenuItem2::kTextSize> text;
            currentPage->parent->GetDisplayText(text.GetBuffer());
            AddTextLine(lines, u"");
            AddTextLine(lines, u"[<] %s", text.CStr());
        }
    }
    AddTextLine(lines, u"");
}

}  // namespace Zorv
