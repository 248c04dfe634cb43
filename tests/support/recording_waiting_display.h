// Recording stand-ins for the escape menu's waiting side and the HUD's screens, installed for
// their lifetime: every call is journalled in order.
#pragma once

#include <string>
#include <vector>

#include "game/window/screens/network_waiting_display.h"

namespace Zorv::Testing {

// Plays both the escape menu and the HUD screens through one object, so calls to either side land
// in a single journal and their relative order can be checked. Setters change the state that the
// matching queries then return. The queries themselves leave no entry, so polling does not disturb
// an expected sequence.
class RecordingWaitingDisplay : public IEscapeMenuWaiting, public IHUDScreens {
public:
    RecordingWaitingDisplay() {
        SetEscapeMenuWaiting(this);
        SetHUDScreens(this);
    }
    ~RecordingWaitingDisplay() {
        // Both seams go back to null rather than to an earlier display, so instances should not be
        // nested.
        SetEscapeMenuWaiting(nullptr);
        SetHUDScreens(nullptr);
    }
    RecordingWaitingDisplay(const RecordingWaitingDisplay&) = delete;
    RecordingWaitingDisplay& operator=(const RecordingWaitingDisplay&) = delete;

    bool IsWaitingMarkSet() const override { return waitingMark; }
    void SetWaitingMark(bool set) override {
        waitingMark = set;
        // The argument picks the entry: true, then false, gives "SetWaitingMark",
        // "ClearWaitingMark", even when the mark already had that value.
        calls.push_back(set ? "SetWaitingMark" : "ClearWaitingMark");
    }
    bool IsVisible() const override { return visible; }
    bool CanClose() const override { return canClose; }
    void Show() override {
        visible = true;
        calls.push_back("Show");
    }
    void Close() override {
        // Closes without asking canClose; that flag only feeds the query.
        visible = false;
        calls.push_back("Close");
    }
    void SelectNetworkStatusTab() override { calls.push_back("SelectNetworkStatusTab"); }
    void CloseAllScreens() override { calls.push_back("CloseAllScreens"); }

    bool waitingMark = false;
    bool visible = false;
    bool canClose = true;
    std::vector<std::string> calls;
};

}  // namespace Zorv::Testing
