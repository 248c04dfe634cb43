// The renderer of the entity meshes of one camera. Each frame the camera system sorts the
// entities its visibility lists found into ten lists (BuildCaches), the galaxy view draws them
// in a fixed order of passes once per scene (the normal scene, the bloom scene, the shadow
// map), and the end of the frame empties the lists again. The lists hold pointers only and
// are valid between BuildCaches and ClearCaches of one frame. The static getters fetch an
// entity kind's mesh with the texture-quality settings that apply to it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/galaxy_position.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

class AsteroidField;
class PlanetElevators;
struct PlanetElevator;
class Entity;
class FileTexture;
class GalaxyCamera;
class GalaxyPositionOffset;
class Mesh;
class PipelineEffect;
class VisibilitySystem;

// The drawing an entity asks for through its mesh part.
struct MeshRenderType {
    enum Enum : int { None = 0, Asteroid = 1, Ship = 2, Planet = 3, Star = 4 };
};

class EntityMeshRenderer {
public:
    using EntityList = std::vector<const Entity*>;

    // The settings the passes read, by index.
    static constexpr int kShowPlanetRingsSetting = 65;
    static constexpr int kShowMeshTeamColorSetting = 75;
    static constexpr int kIsShipBrighteningEnabledSetting = 114;
    static constexpr int kShadowQualitySetting = 147;
    // The surface distance at which an entity's shadow level reaches its "maxShadow".
    static constexpr float kMaxShadowDistance = 20000.0f;
    // The light of a non-planet stands this far above the star's plane, seen from the entity.
    static constexpr float kLightElevationAngle = 0.5235988f;

    EntityMeshRenderer(int cameraID, GalaxyCamera* camera);
    virtual ~EntityMeshRenderer();
    EntityMeshRenderer(const EntityMeshRenderer&) = delete;
    EntityMeshRenderer& operator=(const EntityMeshRenderer&) = delete;

    // Acquires and releases the planet ring texture "PlanetRings" (camera 0's renderer, at
    // the game's start-up and shut-down).
    void Startup();
    void Shutdown();

    // Sorts the visibility system's mesh list (and copies its near planets). Lists that are
    // not empty are reported and emptied first, so no entity is listed twice. Each entity
    // whose own mesh a pass will draw updates its mesh effects here, once in the frame.
    void BuildCaches(const VisibilitySystem& visibility);
    void ClearCaches();
    // The passes of one scene: the shadow map draws ships, asteroids and both construction
    // lists with the shadow occluder; the normal and bloom scenes draw every pass in order.
    void Render(bool isBloomPass, bool isShadowPass);

    // A jump under way (charging does not count), a phase-out buff, or an illusion seen by
    // its owner's friends.
    bool IsRenderedPhasedOut(const Entity* entity) const;

    void RenderShips(bool isBloomPass, bool isShadowPass);
    void RenderAsteroids(bool isBloomPass, bool isShadowPass);
    void RenderStructuresBuilding(bool isBloomPass, bool isShadowPass);
    void RenderShipsBuilding(bool isBloomPass, bool isShadowPass);
    void RenderShipsPhasedOut(bool isBloomPass);
    // Each body's corona (a camera-facing square of twice its mesh radius times the corona
    // data's "radiusMultiplier"), then the bodies' meshes.
    void RenderStars(bool isBloomPass);
    void RenderPlanets(bool isBloomPass);
    // One camera-facing square of side size around the entity's render position moved by the
    // offset, as its own batch of one quad; the texture coordinates go to the corners
    // (-0.5, 0.5), (0.5, 0.5), (0.5, -0.5), (-0.5, -0.5) of the camera's right and up axes.
    void RenderBillboard(const GalaxyPositionOffset& offset, int effectID, FileTexture* texture,
                         const Vector2 textureCoordinates[4], const Color& color, const Entity* entity, float size);
    // The shield meshes of the shield list, in their owners' shield colours.
    void RenderShields();
    // A quad of four times the planet's radius in the plane of its orbit body tilted by 10
    // degrees, turned to face the camera.
    void RenderPlanetRing(const Entity* planet);
    // The owner's badge over each planet colonised a short while ago, fading in and out by
    // the corona data's timing; only while the simulation runs.
    void RenderColonizeMarkers();
    // The opacity of a colonisation marker t seconds after the colonisation; 0 or less: none.
    static float GetColonizeMarkerOpacity(float t, float fadeIn, float solid, float fadeOut);
    // The owner player's "shieldColor"; opaque white without an owner.
    static Color GetShieldColor(const Entity* entity);
    // The asteroids circling a planet, each at the planet's render position plus its own
    // offset, with "KV_Asteroid.fx" and the planet's light.
    void RenderAsteroidField(const Entity* planet, const AsteroidField& field);

    // A planet's elevators: each type's mesh with "KV_Ship.fx" and the planet's light, then
    // the cars of every link in one quad batch (the animation's frames in turn), and while
    // "Show Elevator Connections" is on the links as white lines.
    void RenderPlanetElevators(const Entity* planet, const PlanetElevators& elevators);
    // The elevator's basis on the planet: its position turned into the galaxy, facing the
    // planet's centre, the planet's second axis as its up.
    static GalaxyBasis GetElevatorBasis(const GalaxyBasis& planetBasis, const PlanetElevator& elevator);
    // One car quad along its direction, turned about it toward the camera.
    void AddElevatorCar(const GalaxyBasis& planetBasis, const Vector3& position, const Vector3& direction, float width,
                        float height, const Vector2 textureCoordinates[4]);

    // The per-entity part of both construction passes; nothing for a null mesh.
    void RenderBuildingMesh(PipelineEffect& effect, float buildFraction, bool isShadowPass, const GalaxyBasis& basis,
                            Mesh* mesh, const Entity* entity);

    // Light position, colours and environment textures of an entity.
    void SetLightParameters(PipelineEffect& effect, const Entity* entity, const Entity* star,
                            const GalaxyPosition& entityPosition, bool isVolcanic);
    // "g_World" and "g_WorldViewProjection" of a basis, relative to the camera.
    void SetWorldParameters(PipelineEffect& effect, const GalaxyBasis& basis) const;
    // The owner's display colour while "ShowMeshTeamColor" is on, else transparent black.
    Color GetTeamColor(const Entity* entity) const;
    // The entity's shadow level: "minShadow" at the camera, "maxShadow" from 20000 units of
    // surface distance on, clamped between the two; 0 with ship brightening off.
    float GetMinShadow(const Entity* entity) const;
    // Draws the mesh once per pass of the started effect; nothing for a null mesh.
    void RenderMeshPasses(PipelineEffect& effect, Mesh* mesh);

    // The shadow map is there to be read: shadows on, a map texture, drawn for this frame.
    static bool IsShadowMapAvailable();

    // The getters of the entity kinds' meshes. Each returned mesh holds one reference that
    // the caller gives back to the mesh system; null when no mesh system is up or it finds
    // no such mesh.
    static Mesh* GetShipMesh(const Char* meshName);
    static Mesh* GetModuleMesh(const Char* meshName);
    static Mesh* GetAsteroidMesh(const Char* meshName);
    static Mesh* GetStarMesh(const Char* meshName);
    // A shield mesh must carry no texture (reported when it does).
    static Mesh* GetShieldMesh(const Char* meshName);
    static Mesh* GetSkyboxMesh(const Char* meshName);
    static Mesh* GetParticleMesh(const Char* meshName);

    int GetCameraID() const { return m_CameraID; }
    FileTexture* GetRingTexture() const { return m_ringTexture; }

    EntityList m_CachedAsteroids;
    EntityList m_CachedShips;
    EntityList m_CachedStructuresBuilding;
    EntityList m_CachedShipsBuilding;
    EntityList m_CachedShipsPhasedOut;
    EntityList m_CachedPlanets;
    EntityList m_CachedStars;
    EntityList m_CachedShieldEntities;
    EntityList m_CachedColonizedPlanets;
    EntityList m_CachedNearPlanets;

private:
    // The effect-wide shadow-map parameters and an entity's per-split ones.
    void SetShadowMapParameters(PipelineEffect& effect) const;
    void SetEntityShadowParameters(PipelineEffect& effect, const GalaxyBasis& basis, bool withBiases) const;
    GalaxyBasis GetRenderBasis(const Entity* entity) const;
    // A planet's basis for its asteroids and elevators: this frame's render basis, else its
    // spatial one.
    GalaxyBasis GetDecorationBasis(const Entity* planet) const;

    int32_t m_CameraID;
    GalaxyCamera* m_pCamera;
    GalaxyPosition m_DefaultLightPosition;
    FileTexture* m_ringTexture = nullptr;
};

// The game debug menu's "Show Entity Shield" toggle: selected entities show their shield
// mesh. Off until the menu answers it.
void SetShowEntityShieldQuery(bool (*query)());
bool IsShowEntityShieldOn();
// The game debug menu's "Show Elevator Connections" toggle: the links of the elevators are
// drawn as lines. Off until the menu answers it.
void SetShowElevatorConnectionsQuery(bool (*query)());
bool IsShowElevatorConnectionsOn();

}  // namespace Zorv
