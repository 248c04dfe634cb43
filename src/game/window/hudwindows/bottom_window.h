// The HUD's bottom bar: a panel centred on the screen's bottom edge with the action grid, the
// picture of the sub-selected entity (or of the local player, crossed by the portrait of the
// newest event's player), the text block of the sub-selected entity, six action buttons and a
// button for each of the game-event categories Ping, Production, Alliance and Threat. The bar is
// its own definition ("BottomBar").
#pragma once

#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/hudwindows/bottom_entity_info_window.h"
#include "game/window/hudwindows/user_input_action_button.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;
class GameEvent;
class GameEventSystem;
class GameEventWindow;

// The area of the given size (scaled) centred on the parent's bottom edge.
Rectangle CalculateBottomCenteredArea(const Size& size, const Rectangle& parentArea);

class BottomPictureWindow : public ScreenWindow {
public:
    BottomPictureWindow() : ScreenWindow(u"BottomPictureWindow") {}

    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    void Paint(const Point& cursor) override;
    bool OnCursorOver(const Point& point) override;
    bool OnCursorButtonClicked(const Point& point, int button) override;

    // The strip whose newest event crosses the picture; none when null.
    const GameEventWindow* gameEventWindow = nullptr;
};

class BottomGameEventCategoryButton : public ScreenWindow {
public:
    struct Def : public WindowDef {
        static constexpr int kCategories = 5;
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        BrushRef categoryUnderlayBrushes[kCategories];
        Rectangle achievementIconArea;
    };

    BottomGameEventCategoryButton(const Def* def_, int category_)
        : ScreenWindow(u"BottomGameEventCategoryButton"), def(def_), category(category_) {}

    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    void Paint(const Point& cursor) override;
    bool OnCursorOver(const Point& point) override;
    // Closes the full screens and steps through the category: the first button to older
    // events, any other to newer ones, wrapping.
    bool OnCursorButtonClicked(const Point& point, int button) override;

    // The event shown and its fade: under the pointer the current or newest at 1, else the
    // displayed one.
    const GameEvent* GetShownEvent(const Point& cursor, float& fade) const;

    const Def* def;
    int category;
    // The events shown; the game's own when null.
    GameEventSystem* events = nullptr;

private:
    GameEventSystem* GetEvents() const;
};

class BottomWindow : public Window, public WindowDef {
public:
    BottomWindow();
    ~BottomWindow() override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;
    void PaintAfterChildren(const Point& cursor) override;

    // The focus entity of the event the category button under the pointer shows; null when
    // none.
    Entity* GetHoveredGameEventEntity(const Point& cursor) const;

    Size size;
    BottomUserInputGridWindow gridWindow;
    BottomPictureWindow pictureWindow;
    UserInputActionButton renameButton;
    UserInputActionButton scuttleButton;
    UserInputActionButton pingButton;
    UserInputActionButton increaseGameSpeedButton;
    UserInputActionButton decreaseGameSpeedButton;
    UserInputActionButton autoPlaceModuleButton;
    BottomEntityInfoWindow entityInfoWindow;
    BottomGameEventCategoryButton::Def categoryButtonDef;
    BottomGameEventCategoryButton pingEventsButton{&categoryButtonDef, 1};
    BottomGameEventCategoryButton productionEventsButton{&categoryButtonDef, 2};
    BottomGameEventCategoryButton allianceEventsButton{&categoryButtonDef, 3};
    BottomGameEventCategoryButton threatEventsButton{&categoryButtonDef, 4};
};

}  // namespace Zorv
