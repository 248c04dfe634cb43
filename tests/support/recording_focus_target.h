// The selection, Shift key and pending cursor action as clicking through game events sees
// them, held by the test; installed while it lives.
#pragma once

#include <algorithm>
#include <vector>

#include "game/core/game_event_focus_target.h"

namespace Zorv::Testing {

// Keeps the selection as an ordered list of entity pointers that a test can fill beforehand or
// read afterwards through the public fields. The selection edits change that list, and the queries
// answer from it or from the two plain settings. Actions and refreshes are only logged, in call
// order and with repeats kept.
class RecordingFocusTarget : public IGameEventFocusTarget {
public:
    RecordingFocusTarget() : previous(GetGameEventFocusTarget()) { SetGameEventFocusTarget(this); }
    // Puts back whatever was installed at construction, so overlapping instances must end in
    // reverse order of their creation.
    ~RecordingFocusTarget() { SetGameEventFocusTarget(previous); }
    RecordingFocusTarget(const RecordingFocusTarget&) = delete;
    RecordingFocusTarget& operator=(const RecordingFocusTarget&) = delete;

    bool IsSelected(const Entity* entity) const override {
        return std::find(selected.begin(), selected.end(), entity) != selected.end();
    }
    void AddEntity(Entity* entity) override {
        // Adding A, B, A leaves A, B: the second A changes neither the size nor the order.
        if (!IsSelected(entity)) selected.push_back(entity);
    }
    void RemoveEntity(Entity* entity) override {
        selected.erase(std::remove(selected.begin(), selected.end(), entity), selected.end());
    }
    void SelectOnly(Entity* entity) override {
        selected.clear();
        // A null entity leaves the selection empty.
        if (entity != nullptr) selected.push_back(entity);
    }
    bool HasSubSelectedEntity() const override { return !selected.empty(); }
    bool IsShiftHeld() const override { return shift; }
    int GetPendingActionState() const override { return pendingState; }
    // The pending state stays as it was after an action is applied; it changes only through
    // SetPendingActionState or the field itself.
    void ApplyPendingActionTo(Entity* target) override { actionTargets.push_back(target); }
    void SetPendingActionState(int state) override { pendingState = state; }
    void RefreshIfSelected(Entity* entity) override { refreshed.push_back(entity); }

    std::vector<Entity*> selected;
    std::vector<Entity*> actionTargets;
    std::vector<Entity*> refreshed;
    bool shift = false;
    int pendingState = 0;

private:
    IGameEventFocusTarget* previous;
};

}  // namespace Zorv::Testing
