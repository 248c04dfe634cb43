// The heads-up display's tutorial window as the tutorial runner drives it: each new step of
// the script is shown with its text, OK button, input blocking, highlight area and values,
// and the window closes between steps. The heads-up display installs its window when it
// exists; until then the steps are shown nowhere.
//
// The window itself holds no script: it paints the step's message on a dark panel, pulses
// frames around the parts of the HUD the step is about, lists the keys of the actions the
// step asks for under the panel, swallows clicks while the step wants full attention (all but
// the escape-menu button and its own OK button) and reports the OK press to the tutorial.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/geometry.h"
#include "engine/string/string_library.h"
#include "engine/window/window.h"
#include "game/core/tutorial_window_face.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {


class TutorialWindow : public Window, public ITutorialWindow, public ScreenButtonCallback {
public:
    static constexpr int kMaxHighlightAreas = 10;
    static constexpr int kMaxKeyIds = 4;
    // The tutorial event an OK press raises.
    static constexpr int kOkPressedEvent = 15;
    // The frames close in from this margin to kFrameMargin within kFrameShrinkTime seconds.
    static constexpr int kFrameMargin = 4;
    static constexpr float kFrameShrinkTime = 0.85f;

    struct Def : public WindowDef {
        explicit Def(ScreenButtonCallback* callback) : okButton(u"okButton", callback) {}
        // "okButton", "backdropArea", "okButtonArea", "alternateBackdropArea",
        // "alternateOkButtonArea", "messageWidth", "borderWidth".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        FixedIconAndTextScreenButton okButton;
        // Relative to the bottom bar's top-left corner.
        Rectangle backdropArea;
        Rectangle okButtonArea;
        // Used while the research screen covers the usual place.
        Rectangle alternateBackdropArea;
        Rectangle alternateOkButtonArea;
        int messageWidth = 0;
        int borderWidth = 0;
    };

    // Hidden, with no message.
    TutorialWindow();
    ~TutorialWindow() override;

    // The rectangle of a highlight type (-1 none, 0 to 10); another value is reported and
    // gives none, as does a part of the HUD that does not exist.
    static void GetHighlightAreas(FixedVector<Rectangle, kMaxHighlightAreas>& areas, int type);
    static HighlightRectangles GetAreaHighlights(int type);
    // The margin of the frames t seconds after the step began.
    static int GetFrameMargin(float elapsed);

    // ITutorialWindow.
    void Close() override;
    void ShowStep(const TutorialWindowStep& step) override;
    void SetHighlightRectangles(const HighlightRectangles& rectangles) override { highlightAreas = rectangles; }
    int GetHighlightRectangleCount() const override { return highlightAreas.Size(); }

    // The OK button's press raises the tutorial's OK event; the window stays open.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // Not handled inside the escape-menu button; elsewhere handled while the step blocks.
    bool OnCursorButtonPressed(const Point& point, int button) override;
    bool OnCursorButtonClicked(const Point& point, int button) override;
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    // The key line: the bindings of the step's actions, one space apart.
    std::u16string GetKeyLine() const;
    // The panel this frame (the alternate place under an open research screen).
    Rectangle GetPanelArea() const;

    Def def;
    const Char* message = u"";
    bool blocksInput = false;
    FixedVector<Rectangle, kMaxHighlightAreas> highlightAreas;
    float highlightStartTime = 0.0f;
    FixedVector<int, kMaxKeyIds> keyIds;

private:
    bool IsInsideEscapeMenuButton(const Point& point) const;
    Rectangle GetOkButtonArea() const;
};

}  // namespace Zorv
