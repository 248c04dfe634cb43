// The 2D overlays of one camera's main view, queued in the game's 2D pass after the 3D scene:
// over every entity drawn as a mesh its owner's emblem, status bars and level badge (item 30);
// under every entity drawn as an icon its bars, badge and, for planets, its name (item 31).
// Every path of an overlay adds the same number of slots: an end marker stands where nothing
// is drawn. The overlay keeps nothing from frame to frame: it reads the frame's visibility
// lists and icon records, so it runs between the camera system's frame build and its end.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/window_painter.h"

namespace Zorv {

class Entity;
class MainViewOverlaySystemDef;
class VisibilitySystem;

class MainViewOverlaySystem {
public:
    static constexpr int kMeshOverlayId = 30;
    static constexpr int kIconOverlayId = 31;
    static constexpr int kShowMeshPlayerOwnerIconAlwaysSetting = 74;
    static constexpr int kShowNamesSetting = 71;
    static constexpr int kFirstCapitalShipLevelBrush = 110;
    static constexpr int kLevelCount = 10;

    MainViewOverlaySystem(int cameraID, const MainViewOverlaySystemDef* def) : m_CameraID(cameraID), m_Def(def) {}

    // Queues the frame's overlays with the window painter; nothing while the HUD is hidden.
    void Render(const VisibilitySystem& visibility);
    // The overlay items themselves (the painter queues them).
    void BuildMeshOverlay(WindowPainter::LayeredItem& item, const Entity* entity, const Rectangle& screenArea) const;
    void BuildIconOverlay(WindowPainter::LayeredItem& item, const Entity* entity, const Rectangle& iconArea,
                          float alpha) const;

    // The owner's emblem over a mesh (five slots); barPosition becomes the bars' bottom centre.
    void RenderMeshOwnerIcon(WindowPainter::LayeredItem& item, Point& barPosition, const Entity* entity,
                             const Rectangle& screenArea) const;
    // The capital ship's or titan's level badge (one slot).
    void RenderLevelBadge(WindowPainter::LayeredItem& item, const Entity* entity, const Point& position,
                          float alpha) const;
    // The bars (six slots), empty unless shown.
    static void RenderBars(WindowPainter::LayeredItem& item, const Entity* entity, const Point& bottomCentre, int width,
                           float alpha);

    static bool IsMeshOwnerIconShown(const Entity* entity);
    static bool AreBarsShown(const Entity* entity);
    static bool IsPlanetNameShown(const Entity* entity);

    int GetCameraID() const { return m_CameraID; }

private:
    int m_CameraID;
    const MainViewOverlaySystemDef* m_Def;
};

// The HUD's shown flag; the overlays count the HUD as shown until it answers.
void SetHUDShownQuery(bool (*query)());
using HUDShownQuery = bool (*)();
HUDShownQuery GetHUDShownQuery();
bool IsHUDShownForOverlays();

// Once at game start-up: the mesh system tracks the points the overlays and weapons read
// (value 100, "Hangar", "Weapon:0", "Weapon:1", "Weapon:2") in every mesh it loads after.
void SetUpTrackedMeshPoints();

}  // namespace Zorv
