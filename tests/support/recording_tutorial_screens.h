// The heads-up display's screens as the tutorial states steer them, held by the test: every
// call, in order, as a short line ("research 3", "player 1", "close all", "npc 0",
// "closable 2 false", "pacts 1", "close research"). Installed in both seams while it lives.
#pragma once

#include <string>
#include <vector>

#include "game/core/hud_focus_screens.h"
#include "game/core/tutorial_screens.h"

namespace Zorv::Testing {

class RecordingTutorialScreens : public IHUDFocusScreens, public ITutorialScreens {
public:
    RecordingTutorialScreens() : previousFocus(GetHUDFocusScreens()), previousTutorial(GetTutorialScreens()) {
        SetHUDFocusScreens(this);
        SetTutorialScreens(this);
    }
    ~RecordingTutorialScreens() {
        SetHUDFocusScreens(previousFocus);
        SetTutorialScreens(previousTutorial);
    }
    RecordingTutorialScreens(const RecordingTutorialScreens&) = delete;
    RecordingTutorialScreens& operator=(const RecordingTutorialScreens&) = delete;

    void OpenResearchScreen(int field) override { calls.push_back("research " + std::to_string(field)); }
    void OpenPlayerScreen(int player) override { calls.push_back("player " + std::to_string(player)); }
    void OpenRelationshipsScreen(int player) override { calls.push_back("relationships " + std::to_string(player)); }
    void CloseAllScreens() override { calls.push_back("close all"); }
    void ShowNPCScreen(int tab) override { calls.push_back("npc " + std::to_string(tab)); }
    void SetScreenClosable(int screen, bool closable) override {
        calls.push_back("closable " + std::to_string(screen) + (closable ? " true" : " false"));
    }
    void SetPlayerTabManagingPacts(int tabPosition) override { calls.push_back("pacts " + std::to_string(tabPosition)); }
    void CloseResearchScreen() override { calls.push_back("close research"); }

    std::vector<std::string> calls;

private:
    IHUDFocusScreens* previousFocus;
    ITutorialScreens* previousTutorial;
};

}  // namespace Zorv::Testing
