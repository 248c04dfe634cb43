// How the game object turns cursor button changes into window events, band boxes and clicks
// of the main view, and the cursor's place each frame into the hover feedback (the detailed
// info card and the hover sound). The window tree, the user interface, the front end and
// camera 0 take part through the small interface below; GameCursorParts is the game's own
// answer to it.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/math/geometry.h"

namespace Zorv {

class Entity;

class IGameCursorParts {
public:
    // The window tree's answer to "CursorDown" (kind 1), "CursorUp" (kind 0),
    // "PreCursorQuery" (kind 2) or "CursorQuery" (kind 3) at the position: whether a window
    // handled it.
    virtual bool SendCursorEvent(int kind, Point position, int button) = 0;
    virtual bool IsFrontEndScreenUp() const = 0;
    virtual bool IsShiftDown() const = 0;
    virtual Entity* GetHoveredEntity() const = 0;
    virtual bool IsCursorActionPending() const = 0;
    // A click of the button at the position in the main view.
    virtual void HandleClick(int button, Point position) = 0;
    // The band box's entities, in list order.
    virtual int GetBandBoxEntityCount() const = 0;
    virtual Entity* GetBandBoxEntity(int i) const = 0;
    // Replaces the selection by the band box's entities.
    virtual void SelectBandBoxEntities() = 0;
    virtual void FocusCamera(Entity* entity) = 0;
    // Hides the detailed info card, clears its context and forgets the entity the HUD points at.
    virtual void ClearHoverInfoCard() = 0;
    // The user interface finds the hovered main-view entity.
    virtual void FindHoveredEntity() = 0;
    // The setting "ShowInfoCards".
    virtual bool IsShowInfoCardsOn() const = 0;
    // The detailed info card of the entity: a pip cloud's or a fleet's context from its part,
    // any other entity's own context.
    virtual void ShowEntityInfoCard(Entity* entity) = 0;
    virtual bool AreInterfaceSoundsOn() const = 0;
    // Plays "BUTTONHOVER".
    virtual void PlayHoverSound() = 0;
    // What the windows' hover handlers recorded as hovered during this frame's query (null
    // for nothing), the record cleared for the next frame.
    virtual const void* TakeHoveredButton() { return nullptr; }

protected:
    ~IGameCursorParts() = default;
};

// The running game's parts: the main window's tree, the front end, the held modifier key (Shift),
// the user interface's hovered entity, band box and pending action, the selection, camera 0,
// the detailed info card, the setting "ShowInfoCards" and the interface sounds. Each answer
// is asked fresh; a part that is not there answers as if idle (no window takes an event,
// nothing is hovered, no card, no sound).
class GameCursorParts final : public IGameCursorParts {
public:
    static constexpr int kShowInfoCardsSetting = 69;

    bool SendCursorEvent(int kind, Point position, int button) override;
    bool IsFrontEndScreenUp() const override;
    bool IsShiftDown() const override;
    Entity* GetHoveredEntity() const override;
    bool IsCursorActionPending() const override;
    // The user interface's click of the main view, with the cursor's band box and presses
    // shared with it first.
    void HandleClick(int button, Point position) override;
    int GetBandBoxEntityCount() const override;
    Entity* GetBandBoxEntity(int i) const override;
    void SelectBandBoxEntities() override;
    void FocusCamera(Entity* entity) override;
    void ClearHoverInfoCard() override;
    // The user interface's pick of the entity under the cursor.
    void FindHoveredEntity() override;
    bool IsShowInfoCardsOn() const override;
    void ShowEntityInfoCard(Entity* entity) override;
    bool AreInterfaceSoundsOn() const override;
    void PlayHoverSound() override;
    // The frame's hovered-item record of the windows.
    const void* TakeHoveredButton() override;
};

class GameCursor {
public:
    static constexpr int kButtonCount = 3;
    // A press and release this close on both axes (in pixels) is a click.
    static constexpr int kClickTolerance = 5;
    // A band box must be wider and taller than this to select.
    static constexpr int kMinBandBoxSize = 2;

    GameCursor();

    void OnCursorDown(IGameCursorParts& parts, int button, Point position);
    void OnCursorUp(IGameCursorParts& parts, int button, Point position);
    // Once a frame: the card is cleared, the windows are queried (unless a band box is being
    // dragged), else the main view's hovered entity shows its card; a button hovered anew
    // sounds once.
    void OnCursorQuery(IGameCursorParts& parts, Point position);
    // Called by the button under the cursor during the windows' query.
    void SetHoveredButton(const void* button) { hoveredButton = button; }

    // Switched on and wider and taller than the minimum, from the left press to the position.
    bool IsBandBoxActive(Point position) const;

    FixedArray<bool, kButtonCount> isButtonUp;
    FixedArray<Point, kButtonCount> pressPositions;
    Entity* pressedEntity = nullptr;
    bool isBandBoxOn = false;
    bool isBandBoxJustFinished = false;
    // The button hovered in this frame and the one of the previous frame.
    const void* hoveredButton = nullptr;
    const void* previousHoveredButton = nullptr;
};

}  // namespace Zorv
