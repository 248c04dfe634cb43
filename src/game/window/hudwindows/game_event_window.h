// The HUD's one-line message strip: the text of the newest game event of all categories, fully
// visible for a while after the event and then fading out on the game clock. It keeps nothing
// of its own: every frame it asks the game event system again. It floats above the bottom of
// the screen and moves into an open full screen's area when the floating place would overlap
// it.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class GameEvent;
class GameEventSystem;

struct GameEventWindowDef : public WindowDef {
    struct AreaDef : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        // The area's centre from the parent's centre, its top from the parent's bottom.
        int offsetFromLeft = 0;
        int offsetFromBottom = 0;
        Size size;
    };

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    int fontId = -1;
    float messageVisibleTime = 0.0f;
    float messageFadeTime = 0.0f;
    AreaDef floatingAreaDef;
    AreaDef embeddedAreaDef;
};

class GameEventWindow : public Window {
public:
    GameEventWindow();

    // The area of the definition over the parent area.
    static Rectangle ComputeArea(const Rectangle& parentArea, const GameEventWindowDef::AreaDef& def);
    // The last event of the category lists with the largest game time (an earlier category
    // wins a tie) and its alpha; null without events.
    const GameEvent* GetNewestEvent(float& alpha) const;
    // The alpha of an event of that age: 1 while visible, then falling to 0 over the fade time.
    // A fade time of 0 (or less) cuts it at once instead of dividing by it.
    float GetAlphaForAge(float age) const;

    // Places the strip and queues the message.
    void Paint(const Point& cursor) override;

    GameEventWindowDef definition;
    // The events shown; the game's own when null.
    const GameEventSystem* events = nullptr;

private:
    const GameEventSystem* GetEvents() const;
    void Place();
};

}  // namespace Zorv
