// The per-frame lists of one camera: which entities the main view draws as meshes, which of
// them are orbit bodies near the camera, which have a main-view icon (farthest first) and which
// fleets take part. Building them also stamps every entity's per-camera render record with the
// frame: distance to the camera, interpolated render basis and screen projection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zorv {

class CameraController;
class Entity;
class Galaxy;

class VisibilitySystem {
public:
    using EntityList = std::vector<Entity*>;

    explicit VisibilitySystem(int cameraID) : m_CameraID(cameraID) {}
    ~VisibilitySystem();
    VisibilitySystem(const VisibilitySystem&) = delete;
    VisibilitySystem& operator=(const VisibilitySystem&) = delete;

    // Fills the four lists for the frame (reported first when a list is not empty, and
    // emptied, so no entity is listed twice); runs the controller three times on the way.
    void Build(CameraController& controller, Galaxy& galaxy);
    // The same over the given candidates, in their order.
    void BuildFrom(CameraController& controller, const EntityList& candidates);
    void Release();
    // "# Potentials: %d" ... "# Fleets: %d", one line each.
    void AppendDebugText(std::u16string& text, const Galaxy* gameGalaxy) const;

    // Whether the entity is drawn as a mesh in the camera this frame.
    static bool IsEntityMeshVisibleInCamera(Entity* entity, int cameraID);
    // The candidates of a frame: the entities that the local player can see now, the sensor
    // system's visible list (every placed entity while everything is visible), in its order.
    static void GatherCandidates(const Galaxy& galaxy, EntityList& out);

    int GetCameraID() const { return m_CameraID; }
    int32_t& FrameCounter() { return m_FrameCounter; }
    int32_t GetFrameCounter() const { return m_FrameCounter; }

    EntityList m_MeshList;
    EntityList m_NearPlanets;
    EntityList m_IconList;
    EntityList fleetList;

private:
    void AddFleetOf(Entity* entity);

    int32_t m_CameraID;
    int32_t m_FrameCounter = 0;
};

// Whether the front end shows or is about to show a screen; its background galaxy then shows
// every planet as a mesh. Until the front end tells, it shows none.
void SetFrontEndScreenQuery(bool (*isScreenShown)());
using FrontEndScreenQuery = bool (*)();
FrontEndScreenQuery GetFrontEndScreenQuery();
bool IsFrontEndScreenShown();

}  // namespace Zorv
