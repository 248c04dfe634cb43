// A tutorial window that keeps the steps it was shown and counts its closings, installed
// while it lives.
#pragma once

#include <string>
#include <vector>

#include "game/window/hudwindows/tutorial_window.h"

namespace Zorv::Testing {

// Mirrors the open state and the current highlights while logging each step shown. ShowStep and
// Close both drop the highlights, so rectangles count for a step only when they are set after it
// was shown. The log and the counters are never reset here.
class RecordingTutorialWindow : public ITutorialWindow {
public:
    struct Shown {
        std::u16string textId;
        bool blocksInput;
        bool showOkButton;
        int highlightArea;
    };
    RecordingTutorialWindow() { SetTutorialWindow(this); }
    ~RecordingTutorialWindow() {
        // Uninstalls itself only while still the current window, so a window installed later stays
        // in place.
        if (GetTutorialWindow() == this) SetTutorialWindow(nullptr);
    }
    RecordingTutorialWindow(const RecordingTutorialWindow&) = delete;
    RecordingTutorialWindow& operator=(const RecordingTutorialWindow&) = delete;

    void Close() override {
        ++closeCount;
        isOpen = false;
        highlights.Clear();
    }
    void ShowStep(const TutorialWindowStep& step) override {
        // Copies the four fields out of the step, so a test can compare them after the caller's
        // step is gone.
        shown.push_back({step.textId, step.blocksInput, step.showOkButton, step.highlightArea});
        isOpen = true;
        highlights.Clear();
    }
    void SetHighlightRectangles(const HighlightRectangles& rectangles) override {
        highlights = rectangles;
        // Counts calls, not rectangles: setting three rectangles at once and then an empty set
        // gives 2, with none left.
        ++highlightSetCount;
    }
    int GetHighlightRectangleCount() const override { return highlights.Size(); }

    std::vector<Shown> shown;
    HighlightRectangles highlights;
    int highlightSetCount = 0;
    int closeCount = 0;
    bool isOpen = false;
};

}  // namespace Zorv::Testing
