// The loading screen shown while a game is created: a random picture, a random tip, a race's
// character picture and a progress bar that grows as meshes load. The game does not run its
// frame loop meanwhile, so each step of progress forces a render of the screen itself.
#pragma once

#include "game/debug/game_debug_menu_items.h"

#include <vector>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;

// The layout of the window definition "LoadScreen": areas in a 1024 x 768 frame, the frame
// brushes, the tip font, the pictures and the tips.
class GameLoadingSystemDef : public WindowDef {
public:
    void ReadContents(Archive& archive) override;
    // Definitions are read only.
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle characterArea, pictureBackdropArea, pictureArea, tipBackdropArea, tipTextArea, barBackdropArea,
        barProgressArea;
    BrushRef barBackdrop, barOverlay, barProgress, tipBackdrop, tipOverlay, pictureBackdrop, pictureOverlay;
    int tipTextFont = -1;
    std::vector<LoadOnDemandBrushRef> pictureBrushes;
    BrushRef exclusivePictureBrush;
    std::vector<FixedString<256>> tips;
};

class GameLoadingSystem : public Window,
                          public MeshSystem::RenderInfoCreatedFunctor,
                          public ShowLoadScreenDebugMenuItem::ILoadScreen {
public:
    static constexpr float kMeshProgress = 0.00375f;
    static constexpr float kProgressCap = 0.95f;

    // Renders one whole frame of the window tree (the game's frame renderer installs it; none
    // means nothing is drawn, and the bookkeeping still runs).
    using FrameRenderer = void (*)();
    static void SetFrameRenderer(FrameRenderer renderer);

    GameLoadingSystem();
    ~GameLoadingSystem() override;

    GameLoadingSystemDef& GetDef() { return def; }
    const GameLoadingSystemDef& GetDef() const { return def; }

    // Loads the "LoadScreen" brushes, joins the main window, chooses a tip, a picture and a
    // race (the named one, else a random player definition) on the presentation stream, and
    // renders once. Checks "!isStarted".
    void Show(const Char* playerDefName) override;
    // Leaves the main window, unloads the brushes and hands over to the data reload. Checks
    // "isStarted".
    void Hide() override;
    // While shown: the progress grows (held at 0.95 with cap) and renders when due.
    void AddProgress(float amount, bool cap) override;
    // A mesh got its render information: a fixed step, never past 0.95.
    void OnRenderInfoCreated() override;

    bool IsStarted() const override { return isStarted; }
    float GetProgress() const override { return progress; }
    int GetTipIndex() const { return tipIndex; }
    int GetPictureIndex() const { return pictureIndex; }
    Entity* GetCharacterEntity() const { return characterEntity; }
    int GetForcedRenderCount() const { return forcedRenderCount; }

    // The bar's colour at a progress between the table's load-bar colours (alpha as stored);
    // with fewer than two colours the assertion "loadBarProgressColors.Size() > 1" and white,
    // and never a colour past the table's end.
    static Color GetBarColor(float progress, const std::vector<Color>& colors);
    // The progress area of the bar: its right edge at left + width x progress (truncated).
    Rectangle GetProgressArea() const;

    // The window takes its parent's area.
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    // Takes the load-bar colours and the tip colour ("normal") from the interface's colour
    // table when there is one; Show does it each time, so a reloaded table shows.
    void TakeInterfaceColors();
    // The load-bar colours of the interface's colour table ("loadBarProgressColor:%d").
    std::vector<Color> loadBarProgressColors;
    // The colour of the tip text (the interface's "normal").
    Color tipTextColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    // One frame of the window tree drawn at once, then the sound system's step.
    void ForcedRender();
    void RenderIfDue();
    // A definition area placed in the 1024 x 768 frame centred in the window and scaled.
    Rectangle Placed(const Rectangle& area) const;

    GameLoadingSystemDef def;
    bool isStarted = false;
    int tipIndex = -1;
    int pictureIndex = -1;
    Entity* characterEntity = nullptr;
    float progress = 0.0f;
    Timer<0> renderTimer;
    float minimumRenderInterval = 0.0f;
    bool isRenderingForcedFrame = false;
    int forcedRenderCount = 0;
};

}  // namespace Zorv
