// What clicking through game events needs of the user interaction layer: the selection
// (membership, adding, removing, selecting one), the Shift key and the pending cursor action
// waiting for a target. The user interaction layer installs its implementation; without one
// nothing is selected and no action is pending.
#pragma once

namespace Zorv {

class Entity;

class IGameEventFocusTarget {
public:
    virtual bool IsSelected(const Entity* entity) const = 0;
    virtual void AddEntity(Entity* entity) = 0;
    virtual void RemoveEntity(Entity* entity) = 0;
    // Empties the selection, then selects the entity when it is not null.
    virtual void SelectOnly(Entity* entity) = 0;
    virtual bool HasSubSelectedEntity() const = 0;
    virtual bool IsShiftHeld() const = 0;
    // 0 none; 1 and 2 an order waiting for its target.
    virtual int GetPendingActionState() const = 0;
    virtual void ApplyPendingActionTo(Entity* target) = 0;
    virtual void SetPendingActionState(int state) = 0;
    // The selection-changed refresh (action grid, empire window) for a selected entity whose
    // shown actions changed; nothing by default.
    virtual void RefreshIfSelected(Entity*) {}

protected:
    ~IGameEventFocusTarget() = default;
};

IGameEventFocusTarget* GetGameEventFocusTarget();
void SetGameEventFocusTarget(IGameEventFocusTarget* target);

// What the game events' focus and view rules ask of the camera: the entity camera 0 is
// focused on, and whether the camera is near a planet. The camera installs its answers;
// without them neither rule holds an event back.
class IGameEventCameraView {
public:
    virtual Entity* GetFocusedEntity() const = 0;
    virtual bool IsCameraNearPlanet(const Entity* entity) const = 0;

protected:
    ~IGameEventCameraView() = default;
};

IGameEventCameraView* GetGameEventCameraView();
void SetGameEventCameraView(IGameEventCameraView* view);

}  // namespace Zorv
