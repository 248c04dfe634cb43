// The heads-up display's tutorial window as the tutorial runner drives it: each new step of
// the script is shown with its text, OK button, input blocking, highlight area and values, and
// the window closes between steps. The heads-up display installs its window when it exists;
// until then the steps are shown nowhere.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/geometry.h"
#include "engine/string/string_library.h"

namespace Zorv {

struct TutorialWindowStep {
    const Char* textId = u"";
    bool blocksInput = false;
    bool showOkButton = false;
    // -1: no area; 0 to 10 as the window defines them.
    int highlightArea = -1;
    // The real-time second the step began, from which the highlights animate.
    float openTime = 0.0f;
    FixedVector<int, 4> windowValues;
};

class ITutorialWindow {
public:
    static constexpr int kMaxHighlightRectangles = 10;
    using HighlightRectangles = FixedVector<Rectangle, kMaxHighlightRectangles>;

    // Hides the window and empties its highlights (the closing sound when it was visible).
    virtual void Close() = 0;
    // Shows the window with the step (the opening sound when it was hidden).
    virtual void ShowStep(const TutorialWindowStep& step) = 0;
    // The frames the window pulses around: replaced by a step's own (an empty list removes
    // them); the count of those it has.
    virtual void SetHighlightRectangles(const HighlightRectangles& rectangles) = 0;
    virtual int GetHighlightRectangleCount() const = 0;

protected:
    ~ITutorialWindow() = default;
};

void SetTutorialWindow(ITutorialWindow* window);
ITutorialWindow* GetTutorialWindow();

}  // namespace Zorv
