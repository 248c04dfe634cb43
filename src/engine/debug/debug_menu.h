// The two in-game debug menus, drawn as text lines over the game view.
//
// DebugMenu is the engine's fixed menu: 24 typed variables (switches and tuning values that
// render, effect, camera and game code read by index) in 15 collapsible branches, driven by
// five inputs: open/close, next, previous, increase and decrease (held inputs repeat).
//
// DebugMenu2 is a small framework of pages of items on which the game builds its own debug
// menu: a page lists its items with hot-key characters, a page item opens its page, a bool
// item toggles its value.
#pragma once

#include <atomic>
#include <cstdint>

#include <cstdint>

#include "engine/core/variant.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/render/color.h"
#include "engine/render/debug_text_render.h"
#include "engine/time/timer.h"

namespace Zorv {

class DebugMenu {
public:
    static constexpr int kBranchCount = 15;
    static constexpr int kItemCount = 24;
    static constexpr int kMaxBranchItems = 25;

    enum Item : int {
        HideSkybox = 0,
        HideStars = 1,
        ShowPlanetElevatorConnections = 2,
        ShowSensorSystemStatus = 3,
        ApplyBuffSelectType = 4,
        ApplyBuffDoAction = 5,
        EnableAutoAttack = 6,
        EnableAutoCast = 7,
        TranslateForward = 8,
        TranslateUp = 9,
        TranslateCross = 10,
        TranslateDist = 11,
        RotateObjectsAngle = 12,
        LensFlareOverrideAlpha = 13,
        ShowMoveToRenderer = 14,
        TakeScreenshotsWithAllSkyboxes = 15,
        TogglePlanetHasRings = 16,
        LockCamera = 17,
        IgnoreWinLostConditions = 18,
        EnableScreenshotToggleWhenHUDDisabled = 19,
        ShadowNormalBias = 20,
        ShadowDepthBias = 21,
        ClearShadowCache = 22,
        UIScale = 23,
    };

    // The four repeating actions, in the order of their key-repeat records.
    enum Action : int { Next = 0, Previous = 1, Increase = 2, Decrease = 3, ActionCount = 4 };

    // Writes the text an INT item shows for its value.
    using ValueText = void (*)(int value, StringLibrary::Buffer text);

    struct BranchInfo {
        int32_t indentationLevel = 0;
        bool isOpen = false;
        FixedVector<int, kMaxBranchItems> items;
    };

    struct ItemInfo {
        Variant<256> value;
        bool wrap = false;
        int32_t min = -1;
        int32_t max = -1;
        ValueText valueText = nullptr;
        float step = -1.0f;
    };

    struct KeyRepeat {
        bool isDown = false;
        bool isRepeating = false;
        Timer<0> timer;
    };

    // The fixed contents; hidden, branch 0 selected.
    DebugMenu();
    virtual ~DebugMenu() = default;
    DebugMenu(const DebugMenu&) = delete;
    DebugMenu& operator=(const DebugMenu&) = delete;

    // The item's name; "*error*" for an index outside 0..23.
    static const Char* GetItemName(int item);
    // The value of a variable, read through the value's typed accessor (a wrong type is
    // reported and gives the stored bits).
    bool GetBool(int item) const;
    int GetInt(int item) const;
    float GetFloat(int item) const;
    ItemInfo& GetItemInfo(int item) { return items[item]; }
    BranchInfo& GetBranchInfo(int branch) { return branches[branch]; }

    void SelectNext();
    void SelectPrevious();
    // The selected item's index, or -1 while a branch line is selected.
    int GetSelectedItem() const;
    int GetSelectedBranch() const { return selectedBranch; }
    void ChangeSelected(bool increase);

    bool IsShown() const { return shown; }
    void SetShown(bool show) { shown = show; }
    // "DEBUGMENU_TOGGLEOPENCLOSE".
    void ToggleShown() { shown = !shown; }
    // A change of the state of one of the four inputs (while shown): a tap acts on release.
    void OnInputChanged(Action action, bool isDown);
    // Once per frame: repeats held inputs and draws the menu (only while shown).
    void Update();
    // The menu's lines as Update draws them.
    void BuildLines(DebugTextRender::StringInfoVector& lines) const;

    // The input layer's fast-change byte: while it equals 1 a change is applied ten times.
    void SetFastChangeFlag(const uint8_t* flag) { fastChangeFlag = flag; }
    // The entity definition names that "ApplyBuffSelectType" shows.
    static void SetDefinitionNameSource(int (*count)(), const Char* (*name)(int index));

private:
    void RunAction(int action);
    void ChangeItem(ItemInfo& item, bool increase);

    bool shown = false;
    int32_t selectedBranch = 0;
    int32_t selectedItem = -1;
    FixedArray<BranchInfo, kBranchCount> branches;
    FixedArray<ItemInfo, kItemCount> items;
    KeyRepeat keyRepeats[ActionCount];
    const uint8_t* fastChangeFlag = nullptr;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern DebugMenu* g_DebugMenu;

class DebugMenu2;
class DebugMenuPage;
class BoolDebugMenuItem;

class DebugMenuItem2 {
public:
    static constexpr int kTextSize = 256;

    explicit DebugMenuItem2(const Char* text_ = nullptr) : text(text_) {}
    virtual ~DebugMenuItem2() = default;
    DebugMenuItem2(const DebugMenuItem2&) = delete;
    DebugMenuItem2& operator=(const DebugMenuItem2&) = delete;

    // White by default.
    virtual Color GetColor() const;
    // Choosing the line: increment true steps forward, false back where the item has steps.
    virtual void Activate(bool increment) = 0;
    // Once per frame for each item of the current page.
    virtual void Update() {}
    // Writes the item's text (empty by default) and returns the buffer.
    virtual const Char* GetText(StringLibrary::Buffer buffer);
    // The item as a page, or as a toggle; null for any other kind of line.
    virtual DebugMenuPage* GetPage() { return nullptr; }
    virtual BoolDebugMenuItem* GetToggle() { return nullptr; }

    // The text field when set, else what GetText writes.
    const Char* GetDisplayText(StringLibrary::Buffer buffer);

    const Char* text;
};

class DebugMenuPage : public DebugMenuItem2 {
public:
    DebugMenuPage(DebugMenu2* menu_, const Char* text_, const Char* title_)
        : DebugMenuItem2(text_), menu(menu_), title(title_) {}

    // Makes this page current, remembering the page it was opened from the first time.
    void Activate(bool increment) override;
    virtual const Char* GetTitle(StringLibrary::Buffer buffer);
    DebugMenuPage* GetPage() override { return this; }
    void AddItem(DebugMenuItem2* item) {
        items.Add(item);
        OnItemsChanged();
    }
    // Empties the page (its lines are not deleted here).
    void ClearItems() {
        items.Clear();
        OnItemsChanged();
    }
    ~DebugMenuPage() override { OnItemsChanged(); }

    // Counts every change to any page's lines (and every page that goes), so that a search
    // over the pages may keep its answers while the count stays the same. Lines change
    // through AddItem and ClearItems only.
    static uint64_t GetItemsVersion() { return itemsVersion.load(std::memory_order_acquire); }
    static void OnItemsChanged() { itemsVersion.fetch_add(1, std::memory_order_acq_rel); }

    DebugMenu2* menu;
    const Char* title;
    bool remembersOpener = true;
    DebugMenuPage* parent = nullptr;
    // Not owned.
    DynamicVector<DebugMenuItem2*> items;

private:
    static inline std::atomic<uint64_t> itemsVersion{0};
};

class BoolDebugMenuItem : public DebugMenuItem2 {
public:
    BoolDebugMenuItem(const Char* label_, bool value_) : DebugMenuItem2(nullptr), label(label_), value(value_) {}

    void Activate(bool) override { value = !value; }
    // Green while true, light gray while false.
    Color GetColor() const override;
    // The label padded to 30, a space, "true" or "false".
    const Char* GetText(StringLibrary::Buffer buffer) override;
    BoolDebugMenuItem* GetToggle() override { return this; }

    const Char* label;
    bool value;
};

class DebugMenu2 {
public:
    DebugMenu2() = default;
    virtual ~DebugMenu2() = default;
    DebugMenu2(const DebugMenu2&) = delete;
    DebugMenu2& operator=(const DebugMenu2&) = delete;

    // Draws the current page while shown, then updates its items.
    void Update();
    // The lines of the current page as Update draws them.
    void BuildLines(DebugTextRender::StringInfoVector& lines);

    bool shown = false;
    DebugMenuPage* currentPage = nullptr;
};

// 'a' to 'z', 'A' to 'Z', '0' to '9': the k-th item of a page is labelled with the k-th.
FixedVector<Char, 100> GetHotKeyCharacters();
// The k-th hot-key character, a blank from the 63rd on.
Char GetHotKeyCharacter(int k);

}  // namespace Zorv
