// The main-view icon part of an entity: in the main view an entity far from the camera is drawn
// as a flat icon at its screen position. The part says whether the icon shows in a camera,
// where its rectangle lies (a child's icon covering its parent's screen position is pushed
// out in a fan chosen by the child's ID), which way it turns, and how its paint item reaches
// the window painter. The scene renderer drives it each frame; the entity types implement the
// pure operations, mostly through the shared helpers here.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/geometry.h"
#include "engine/time/time_system.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"

namespace Zorv {

class Entity;

class IMainViewIcon {
public:
    static constexpr int kNumCameras = 1;

    // The icon system's per-camera record of the icon.
    struct Visibility {
        int cameraId = -1;
        // The camera frame whose icon this record holds; current exactly when it equals the
        // camera's frame counter.
        int frameStamp = -1;
        // The icon rectangle of that frame and whether it was a far star's planet icon.
        Rectangle area;
        int isSolarSystemIcon = 0;
        // The icon's fade: the visibility build sets the target, the icon build advances the
        // value at fadeRate per real second (a full fade in half a second).
        FadeValue fade;
        float fadeRate = 2.0f;

        bool IsCacheValid() const;
    };

    IMainViewIcon();
    virtual ~IMainViewIcon() = default;

    virtual bool IsIconVisible(int camera) = 0;
    virtual void AddIconToCamera(int camera, const Point& screenPosition, float value) = 0;
    // Called once per camera for every icon entity of the frame before painting.
    virtual void PrepareIcon(int /*camera*/) {}
    // The renderer's grouping of icons: true for units.
    virtual bool IsUnitIcon() const { return false; }
    // Drawn after the meshes (on top of them): units, structures and shells; planets, stars,
    // asteroids and pip clouds are drawn before.
    virtual bool IsDrawnAfterMeshes() const { return false; }
    virtual bool IsPaintedInPass(int /*pass*/) const { return true; }
    // Fills the paint item; every implementation sets the item's identifier.
    virtual void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle,
                           float alpha, int pass) = 0;

    Visibility& GetVisibility(int camera);

    // The game time at which the entity last became a rally target; long ago at the start, so
    // nothing shows as rallied before the first rally.
    float ralliedToTime = -100.0f;

    // Whether the icon shows: not while a front-end screen is up, not while the entity's orbit
    // body folds its children's icons (unless ignored) or its star is seen from afar, not while
    // its mesh is shown; without a mesh only when the entity is at an orbit body.
    static bool IsIconVisibleHelper(Entity* entity, int camera, bool enabled, bool ignoreOrbitBodyParent);
    // The same rules for an entity that judges itself whether its meshes are out of view.
    static bool IsIconVisibleHelper(Entity* entity, int camera, bool enabled, bool ignoreOrbitBodyParent,
                                    bool areMeshesHidden);
    // Lays the icon out (its size scaled by the UI scale twice) and registers it with the camera.
    static void AddIconToCameraHelper(Entity* entity, int camera, const Point& screenPosition, float value,
                                      const Size& size, bool rotate);
    // The icon's rectangle, pushed out of its parent's icon when it covers the parent's position.
    static Rectangle CalculateIconArea(int camera, const Point& screenPosition, const Size& size, Entity* entity,
                                       Entity* parent);
    // The colour an entity's icon is drawn in: the HUD's display colour for the entity, white
    // without a HUD colour table, faded by the alpha.
    static Color GetIconColor(const Entity* entity, float alpha);
    // Paints the entity's icon: the HUD's highlight underlay in pass 0, then the entity's item,
    // submitted unless a debug switch or the settings hide icons of its kind.
    static void Paint(Entity* entity, const Rectangle& area, float angle, float alpha, int pass, float depth);

private:
    [[maybe_unused]] float unusedValue = -100.0f;
    Visibility visibilities[kNumCameras];
};

// A rectangle of the size (scaled by the UI scale) centred on the point.
Rectangle MakeCenteredIconRect(const Point& center, const Size& size);
// The angle in radians by which the entity's forward axis appears turned on the screen.
float GetScreenHeading(int camera, const GalaxyBasis& basis);

}  // namespace Zorv
