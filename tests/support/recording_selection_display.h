// The heads-up display as the selection's refresh sees it, held by the test: it counts the
// action-grid rebuilds and the empire-window requests, can pretend the change-name window is
// showing, and folds the listed entities into stacked rows. Installed while it lives.
#pragma once

#include <algorithm>
#include <vector>

#include "game/userinput/selection_display.h"
#include "game/userinput/user_action_system.h"

namespace Zorv::Testing {

class RecordingSelectionDisplay : public ISelectionDisplay, public IActionGridDisplay {
public:
    RecordingSelectionDisplay() : previous(GetSelectionDisplay()), previousGrid(GetActionGridDisplay()) {
        SetSelectionDisplay(this);
        SetActionGridDisplay(this);
    }
    ~RecordingSelectionDisplay() {
        SetSelectionDisplay(previous);
        SetActionGridDisplay(previousGrid);
    }
    RecordingSelectionDisplay(const RecordingSelectionDisplay&) = delete;
    RecordingSelectionDisplay& operator=(const RecordingSelectionDisplay&) = delete;

    void RebuildActionGrid() override { ++gridRebuilds; }
    bool CloseChangeNameWindow() override {
        const bool was = changeNameShowing;
        if (was) ++changeNameClosed;
        changeNameShowing = false;
        return was;
    }
    void RequestEmpireWindowRebuild() override { ++empireRequests; }
    bool IsFoldedInStackedRow(const Entity* entity) const override {
        return std::find(folded.begin(), folded.end(), entity) != folded.end();
    }

    int gridRebuilds = 0;
    int empireRequests = 0;
    int changeNameClosed = 0;
    bool changeNameShowing = false;
    std::vector<const Entity*> folded;

private:
    ISelectionDisplay* previous;
    IActionGridDisplay* previousGrid;
};

}  // namespace Zorv::Testing
