// The orbit-body part of a planet or star: the place ships travel between. Here its links to
// other bodies (every connection, and the phase lanes alone), the ships on their way to it,
// the two radii of its gravity well copied from the definition, the colour of the well that
// fades from the old owner's to the new owner's, and when its pip clouds take over from its
// mesh.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/render/debug_text_render.h"
#include "engine/math/matrix.h"
#include "engine/render/color.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/gravity_well_entity_grid.h"
#include "game/render/mesh_visibility_helper.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

class Entity;
class IOrbitBodyDefinition;
class OrbitBodyCultureInfo;
class PipCloudContainer;
class RandomStream;

class IOrbitBody {
public:
    using EntityList = Galaxy::EntityList;

    // The colour timer starts at the present game time; both colours are the default.
    IOrbitBody(Entity* owner, const IOrbitBodyDefinition* definition);
    virtual ~IOrbitBody();
    IOrbitBody(const IOrbitBody&) = delete;
    IOrbitBody& operator=(const IOrbitBody&) = delete;

    // Appends the connection; a phase lane also joins the phase-lane list.
    void AddConnection(Entity* connection);
    // The first wormhole connection, or null.
    Entity* GetWormholeConnection() const;
    // For a wormhole body, the other end of its first wormhole connection; else null.
    Entity* GetWormholeDestination() const;

    // The paths through this body changed (a phase gate came or went): ships here that are
    // leaving the well keep only the last leg of their moves, to plan the rest again. The
    // players' cached paths from the body are emptied by the path finder's caches.
    void InvalidateTravelPaths();

    // The camera distance around which the pip clouds take over from the body's mesh.
    virtual float GetPipCloudCameraDistance() const = 0;
    // The distance within which the camera counts as near the body: for a planet its pip-cloud
    // distance (its radius times the planet's or the asteroid's multiplier); 0 (never near)
    // for the other bodies.
    virtual float GetNearCameraDistance() const { return 0.0f; }
    // The camera distance beyond which the body's icon stands for its children's icons
    // (planets and stars give theirs; 0, never folding, for the other bodies).
    virtual float GetChildIconsCameraDistance() const { return 0.0f; }
    // Whether the children's icons are folded into the body's in the camera: the body's
    // distance of this frame lies beyond that distance (with the band of 10 either side);
    // never without a distance of this frame or a positive distance to compare with.
    bool AreChildIconsFolded(int camera) const;

    // The default colour of a gravity well (the gameplay constant "defaultGravWellColor");
    // set by the game session, transparent black until then.
    static void SetDefaultGravityWellColor(const Color& color);
    static Color GetDefaultGravityWellColor();
    // The fade from the start to the target colour over 1.5 s of game time, weighted by the
    // planet's allegiance towards the default colour.
    void GetGravityWellColor(Color& out) const;
    // An owner change: the fade starts again from the present colour towards the target.
    void StartGravityWellColorChange(const Color& target);
    // Whether the camera is far enough for the pip clouds, with the close band of 10 units;
    // false unless the body's distance was computed in the camera's current frame.
    bool ShouldShowPipClouds(int camera);
    // Far enough from the camera the body's pip clouds of modules, friendly and enemy ships
    // that hold entities are shown as icons, centred on the body's icon area.
    void AddPipCloudIcons(int camera, const Rectangle& iconArea, float depth);
    // Whether the camera was near enough to show the body's contents when the last test above
    // ran (the close flag of its band; false before any test).
    bool IsCameraNear(int camera) const { return meshVisibility.GetInfo(camera).isMeshShown; }
    // That band, which a body with a mesh shares with its mesh-or-icon test.
    MeshVisibilityHelper& GetMeshVisibilityHelper() const { return const_cast<MeshVisibilityHelper&>(meshVisibility); }

    // Placement of new objects in the well. Whether nothing of the well (its ships, starbases,
    // modules by their placement radius, asteroids) lies within the clearance of the
    // position, apart from the ignored entity; with ignoreShips, titans, capital ships and
    // frigates do not count.
    bool IsPlacementClear(const GalaxyPosition& position, const Entity* ignored, bool ignoreShips,
                          float clearance) const;
    // Within the ring of the two distances around the body and clear.
    bool IsPlacementValid(const GalaxyPosition& position, float minDistance, float maxDistance,
                          float clearance) const;
    // Whether a starbase of the owner fits at the point: nothing of the well but the owner
    // within the radius (with ignoreShips, ships do not count).
    bool HasRoomForStarBase(const GalaxyPosition& point, const Entity* owner, bool ignoreShips, float radius) const {
        return IsPlacementClear(point, owner, ignoreShips, radius);
    }
    // A walk of at most 25 steps from the start, then at most 25 random tries in the ring;
    // false with one log line and out untouched when nothing was found.
    bool FindPlacement(GalaxyPosition& out, RandomStream& stream, float minDistance, float maxDistance,
                       float minStep, float maxStep, const GalaxyPosition& start, float clearance) const;
    // The larger of the body's radius plus the inner margin and the exit radius less the
    // outer margin.
    float GetPlacementDistance(float innerMargin, float outerMargin) const;

    GravityWellEntityGrid& GetEntityGrid() { return entityGrid; }

    // For the debug overlay, while the body is seen by camera 0: a planet's strongest culture
    // rate per lane ("ID: %d OutputPerConnection: %.2f, %d"), then its owner's average culture
    // share over the lanes ("AvgCulturePerc: %.2f"); 0 for an index outside the normal players.
    void AddCultureDebugText(DebugTextRender::StringInfoVector& lines) const;

    Entity* GetOwner() const { return owner; }
    const IOrbitBodyDefinition* GetDefinition() const { return definition; }
    const EntityList& GetAllConnections() const { return allConnections; }
    const EntityList& GetPhaseLaneConnections() const { return phaseLaneConnections; }
    EntityList& GetIncomingHyperspacers() { return incomingHyperspacers; }
    float GetMoveAreaRadius() const { return moveAreaRadius; }
    // The height of the body's tactical grid above its plane, as the player dragged it: the
    // stored height while its active flag is set and the galaxy's setup allows a height for
    // some order; else 0.
    float GetGridZOffset() const;
    void SetGridZOffset(float height, bool isActive) {
        gridZOffset = height;
        isGridZOffsetActive = isActive;
    }
    float GetHyperspaceExitRadius() const { return hyperspaceExitRadius; }

    // Once the players exist: one empty record per player of the player system, in its order,
    // each naming this body and its player.
    void SetUpPlayerOrbitBodyInfo();
    AllPlayerOrbitBodyInfo& GetPlayerOrbitBodyInfos() { return playerOrbitBodyInfo; }
    const AllPlayerOrbitBodyInfo& GetPlayerOrbitBodyInfos() const { return playerOrbitBodyInfo; }
    // The record of the player (by its index); an index outside the records is reported
    // ("IsIndexValid(i)") and answered with null, as is an entity that is no player.
    PlayerOrbitBodyInfo* GetPlayerOrbitBodyInfo(const Entity* player);
    const PlayerOrbitBodyInfo* GetPlayerOrbitBodyInfo(const Entity* player) const;
    // The local player's record; null without a local player.
    const PlayerOrbitBodyInfo* GetLocalPlayerOrbitBodyInfo() const;
    // True without a galaxy, when everything is visible, or without a local player; else
    // whether the local player has explored the body.
    bool IsExploredByLocalPlayer() const;

    // The cached routes from this body for the player index, kept in the player's record; an
    // index without a record shares one throw-away cache that is never kept.
    OrbitBodyFindPathCache& GetFindPathCache(int playerIndex);
    // The cached routes of the ten normal-player records (those that exist) are forgotten.
    void ClearFindPathCaches();

    // The saved record, in the order the planet's and star's records hold it: "initialRot",
    // "allConnections", "phaseLaneConnections", "incomingHyperspacers", the nested
    // "playerOrbitBodyInfo", "pipCloudContainer" and "cultureInfo" (the last two held by the
    // planet or star), "isAvailableHyperspaceNode", "moveAreaRadius", "hyperspaceExitRadius",
    // the nested "gravityWellColorTimer", then the start and target colours as "A", "R", "G",
    // "B" each. Reading empties the three lists first.
    void ReadContents(Archive& archive, PipCloudContainer& pipClouds, OrbitBodyCultureInfo& cultureInfo);
    void WriteContents(Archive& archive, PipCloudContainer& pipClouds, OrbitBodyCultureInfo& cultureInfo);
    // After the saved references are resolved: list entries that named no entity are dropped
    // (a ship in the incoming list that does not exist would be waited for forever). Planets
    // add their own checks.
    virtual void CheckSavedReferences();
    // Fletcher-32 of initialRot's nine words, the three lists' identifier sums, the per-player
    // records, the hyperspace-node flag, and one Fletcher-32 word each for the radii, the colour
    // timer's elapsed seconds and the eight colour components.
    uint32_t GetCheckSum() const;

    Matrix33 initialRot;
    bool isAvailableHyperspaceNode = true;
    // The path finder's search state of this body.
    PathFinderNode pathNode;

private:
    const IOrbitBodyDefinition* definition;
    Entity* owner;
    EntityList allConnections;
    EntityList phaseLaneConnections;
    EntityList incomingHyperspacers;
    float moveAreaRadius;
    float hyperspaceExitRadius;
    float gridZOffset = 0.0f;
    bool isGridZOffsetActive = true;
    Timer<1> gravityWellColorTimer;
    Color gravityWellStartColor;
    Color gravityWellTargetColor;
    MeshVisibilityHelper meshVisibility;
    mutable MeshVisibilityHelper childIconsVisibility;
    GravityWellEntityGrid entityGrid;
    AllPlayerOrbitBodyInfo playerOrbitBodyInfo;
};

// The body's position plus the third row of its initialRot turned about its up axis by a
// random angle (one draw), at minDistance + min(maxDistance, extra).
GalaxyPosition GetRandomPositionAroundOrbitBody(const Entity* orbitBody, RandomStream& stream, float minDistance,
                                                float maxDistance, float extra);

}  // namespace Zorv
