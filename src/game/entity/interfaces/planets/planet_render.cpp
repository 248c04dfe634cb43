#include "engine/core/settings.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/support/planets/planet_placement.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"

namespace Zorv {

namespace {
bool IsSettingOn(int index) { return g_Settings == nullptr || g_Settings->GetBool(index); }
}  // namespace

void IPlanet::UpdateRenderEffects(int camera, bool isCameraInside) {
    ++renderUpdateCount;
    lastRenderUpdateInside = isCameraInside;
    Entity* planet = m_entity;
    const IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    if (planet == nullptr || (body != nullptr && !body->IsExploredByLocalPlayer())) return;
    if (IsSettingOn(kShowDustCloudsSetting)) dustCloudField.Render(&g_CameraSystem.GetCamera(0), planet);
    if (IsSettingOn(kShowAsteroidsSetting)) {
        const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
        // The previous time minus the current one: the fields turn backwards as time runs.
        asteroidField.Update(previousAsteroidTurnTime - now);
        previousAsteroidTurnTime = now;
        g_CameraSystem.GetEntityMeshRenderer(camera).RenderAsteroidField(planet, asteroidField);
    }
    // The elevators, from outside the planet, while it is seen by the local player and the
    // camera saw it this frame: one per 17.5 population of an owned planet.
    if (!IsSettingOn(kShowElevatorsSetting) || isCameraInside) return;
    const Galaxy* galaxy = planet->GetGalaxy();
    if (galaxy != nullptr && !galaxy->m_SensorSystem.IsVisibleToLocalPlayer(planet)) return;
    const IRender* render = planet->GetIRenderPtr();
    if (render == nullptr || !render->IsCameraStampCurrent(camera)) return;
    const int total = GetElevatorCount();
    int counts[PlanetElevators::kTypeCount];
    PlanetElevators::GetTypeCounts(total, counts);
    elevators.Update(counts);
    g_CameraSystem.GetEntityMeshRenderer(camera).RenderPlanetElevators(planet, elevators);
}

int IPlanet::GetElevatorCount() const {
    return m_entity != nullptr ? PlanetPlacement::GetElevatorCount(m_entity) : 0;
}

}  // namespace Zorv
