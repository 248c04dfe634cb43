// The bottom bar's action grid: a block of square slots whose content follows the selection and
// the grid page the user action system holds. Each slot offers one user action on the first
// cursor button and often a second one on the other; the grid only decides what each slot
// shows, paints it and describes it in the detailed info card. Clicks and the grid hot keys
// hand the slot's action to the user action system.
//
// The storage holds five columns by three rows; the bottom bar uses five by two, and the third
// row is never reset, painted, hovered or clicked.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/math/geometry.h"
#include "engine/window/brush_ref.h"
#include "game/userinput/user_action_system.h"
#include "game/window/support/hovered_item.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Brush;
class Entity;
struct DetailedInfoCardContext;

// The layout of the grid, read after the grid window's "area". Read only.
struct UserInputGridDef : public WindowDef {
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Size slotSize;
    Size slotGap;
    int barOffsetFromTop = 0;
    int barWidthModifier = 0;
    Point actionInProgressIconOffsetFromCenter;
    Point autoCastIconOffsetFromCenter;
    int actionInProgressBrushAnimation = -1;
    int autoCastBrushAnimation = -1;
    BrushRef passiveAbilityOverlay;
};

class UserInputGrid {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;
    static constexpr int kSlotCount = kColumns * kRows;

    // How a squad slot manages its squad type.
    struct SquadManageType {
        enum Enum : int { None = -1, BuildOrRemove = 0, LaunchAll = 1, DockAll = 2 };
    };

    struct SlotInfo {
        // Every field back to empty except the area.
        void Reset();
        // No actions, no icon and nothing to use, build or upgrade.
        bool IsFree() const;
        bool IsSquadSlot() const { return squadManageType != SquadManageType::None; }

        // Actions of the first and second cursor button; -1 when none.
        int32_t button0Action = -1;
        int32_t button1Action = -1;
        Brush* icon = nullptr;
        Entity* abilityToUse = nullptr;
        Entity* capitalShipAbilityToUpgrade = nullptr;
        Entity* planetToBuildFrom = nullptr;
        Entity* titanToBuild = nullptr;
        Entity* capitalShipToBuild = nullptr;
        Entity* frigateToBuild = nullptr;
        Entity* capitalShipToBuildFrom = nullptr;
        Entity* planetModuleToBuild = nullptr;
        Entity* starBaseUpgradeToChange = nullptr;
        Entity* titanUpgradeToChange = nullptr;
        int32_t squadTypeIndexToManage = -1;
        int32_t squadManageType = SquadManageType::None;
        // Screen pixels, set by the owner window's layout.
        Rectangle area;
        int32_t planetUpgradePathType = -1;
    };

    explicit UserInputGrid(const UserInputGridDef* definition_ = nullptr) : definition(definition_) {}

    // Cell (x, y) is element y x 5 + x; a point outside the storage is reported and gives the
    // first cell.
    SlotInfo& GetSlot(const Point& point);
    const SlotInfo& GetSlot(const Point& point) const;
    static bool IsPointValid(const Point& point) {
        return point.x >= 0 && point.x < kColumns && point.y >= 0 && point.y < kRows;
    }
    // The point lies inside width x height.
    bool IsPointInUse(const Point& point) const {
        return point.x >= 0 && point.x < width && point.y >= 0 && point.y < height;
    }
    static Point PointOfIndex(int index) { return {index % kColumns, index / kColumns}; }

    // Rebuilds every slot in use from the selection and the grid page.
    void SetupSlots();
    // Lays the slots out from the owner's area: slot size and gap, scaled.
    void LayoutSlots(const Rectangle& ownerArea);
    // Paints one slot: backdrop, icon, indicators, overlays.
    void PaintSlot(int index, Brush* backdrop, float alpha);
    // Shows the card of the slot strictly under the pointer and records it as the hovered
    // token; true when some slot was under it.
    bool OnCursorOver(const Point& point);
    // The slot in use strictly containing the point; null for none.
    SlotInfo* FindSlotAt(const Point& point);
    // The slot's info-card context; false when it has none.
    bool GetInfoCardContext(const SlotInfo& slot, DetailedInfoCardContext& context) const;

    // The placement rules of the slot plan. Each returns the filled slot, or null when the
    // action is not available on the page shown.
    SlotInfo* Place(const Point& point, int action, int secondAction, Brush* icon);
    // The same with the action's own user-action icon.
    SlotInfo* PlaceWithOwnIcon(const Point& point, int action, int secondAction = -1);

    // The squad type the selected squad owners hold in slot i, as the dummy entity of that
    // type; null when none does.
    static Entity* GetSelectedSquadType(int squadTypeIndex);

    const UserInputGridDef* definition;
    int32_t width = kColumns;
    int32_t height = 2;

private:
    // The free test of a placement: logs the line when the slot is taken.
    void CheckSlotFree(const SlotInfo& slot, int action) const;
    // The slot at the point, emptied after the free test, with the two actions.
    SlotInfo& TakeSlot(const Point& point, int action, int secondAction);
    void PlacePlan(Entity* sub, Entity* titan, Entity* starBase, Entity* planet, bool isNPCHeld);
    void PlaceAbility(Entity* entity, int abilityIndex, const Point& point);
    void PlaceBuild(const Point& point, int action, int cancelAction, int kind);
    void PlacePlanetModules();
    void PlaceAbilityUpgrades(Entity* capitalShip);
    void PlaceSquads(const Point* points);
    void PaintIndicators(const SlotInfo& slot, float alpha);
    void PaintOverlays(const SlotInfo& slot, float alpha);
    void PaintAnimation(int animation, const Point& offset, const Rectangle& area, float alpha);
    bool IsActionInProgress(const SlotInfo& slot) const;
    bool IsAutoCastOn(const SlotInfo& slot) const;

    FixedArray<SlotInfo, kSlotCount> slots;
};

// The grid window of the bottom bar: its definition is "area" followed, without a label of its
// own, by the grid's keys. Clicks and hovers of every button count as handled.
// The window answers the grid hot keys while it exists.
class BottomUserInputGridWindow : public ScreenWindow, public IActionGridSlots {
public:
    BottomUserInputGridWindow();
    ~BottomUserInputGridWindow() override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    void OnAreaChanged() override;
    void Paint(const Point& cursor) override;
    bool OnCursorButtonClicked(const Point& point, int button) override;
    bool OnCursorOver(const Point& point) override;

    // The area of the slot that holds the action for either button: the last column that has
    // one wins, within it the first row; zero when no slot holds it.
    Rectangle GetSlotArea(int32_t action);
    // The same, for the tutorial's frames.
    Rectangle GetSlotRect(int32_t action) { return GetSlotArea(action); }
    // The action of the button (0 or 1) of the slot at the point, for the grid hot keys; -1
    // for none or a point outside the grid in use.
    int GetSlotAction(const Point& point, int button);
    int GetActionGridSlotAction(int x, int y, int button) override { return GetSlotAction({x, y}, button); }

    UserInputGridDef gridDef;
    UserInputGrid userInputGrid{&gridDef};
};

// A squad type's "launchIcon" or "dockIcon" (of its squad definition); null for an entity
// without one.
Brush* SquadIcon(Entity* squad, bool launch);


}  // namespace Zorv
