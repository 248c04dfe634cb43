// The main-view icons of one camera's frame: one record per icon (entity, screen rectangle,
// depth, turn, alpha, solar-system flag, drawn before or after the meshes), at most 1,999 a
// frame. The frame's build asks every entity of the visibility icon list that is on screen,
// and every listed fleet, to add its icon; the list is emptied at the end of the frame.
#pragma once

#include <vector>

#include "engine/math/geometry.h"

namespace Zorv {

class CameraController;
class Entity;
class VisibilitySystem;

struct MainViewIcon {
    Entity* entity = nullptr;
    Rectangle area;
    float depth = -1.0f;
    float angle = -1.0f;
    float alpha = -1.0f;
    int isSolarSystemIcon = -1;
    bool isDrawnAfterMeshes = false;
};

class MainViewIconSystem {
public:
    static constexpr int kMaxIcons = 2000;
    static constexpr const Char* kIconsExceededWarning = u"*** Warning: MaxNum MainView Icons Exceeded ***\n";

    explicit MainViewIconSystem(int cameraID) : m_CameraID(cameraID) { m_Icons.reserve(kMaxIcons); }
    ~MainViewIconSystem();
    MainViewIconSystem(const MainViewIconSystem&) = delete;
    MainViewIconSystem& operator=(const MainViewIconSystem&) = delete;

    // The frame's icons: each listed entity's fade advances and the visible ones add their
    // icons (a planet of a star seen from afar only as a solar-system planet icon, with Shift
    // held or the cursor in its system); then the listed fleets. With the controller, the
    // orbit body nearest its target becomes the focus and sets the two focus alphas.
    void Build(VisibilitySystem& visibility, const CameraController* controller = nullptr);
    // Appends an icon; with 1,999 icons listed nothing more is added and the warning is logged
    // once per run.
    void AddIcon(Entity* entity, const Rectangle& area, float depth, float angle, float alpha, int isSolarSystemIcon);
    // The frame's end: no icons, both focus alphas 1, no focus orbit body.
    void Reset();
    // The alpha an icon is drawn with: its own alpha at the focus orbit body (and always in
    // the front end); dimmed towards 0.2 with distance elsewhere in the focus system; scaled
    // by the far factor in other star systems.
    float GetIconAlpha(const Entity* entity, float alpha) const;
    // Icons fading out vanish at the next build (the camera jumped to an entity).
    void ResetFadingIcons() { m_ResetFadingIcons = true; }

    const std::vector<MainViewIcon>& GetIcons() const { return m_Icons; }
    int GetCameraID() const { return m_CameraID; }

    bool m_ResetFadingIcons = false;
    float m_NearFocusAlpha = 0.0f;
    float m_FarFocusAlpha = 0.0f;
    Entity* m_FocusOrbitBody = nullptr;

private:
    // A planet inside a far star's system icon.
    void AddSolarSystemPlanetIcon(Entity* star, Entity* planet);

    const CameraController* m_pController = nullptr;
    int m_CameraID;
    std::vector<MainViewIcon> m_Icons;
};

}  // namespace Zorv
