// The user interface object: what the cursor is doing inside a game. It holds the entity
// under the cursor in the main view and in the heads-up display, the entities inside the
// band box, where each mouse button went down, the pending cursor action, and the ten hot-key
// groups: lists of entities, each in the order its entities joined and none twice, that the
// player fills from the selection and selects again later. Planets and stars may join a
// group, and entities of the active player. The groups are the only part of the object a
// saved game keeps: its "userInterface" section.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/list.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "game/userinput/cursor_target.h"
#include "game/userinput/group_selection.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

class IMoveToViewQueries;

class Entity;
class Mesh;
struct Ray;
class Galaxy;
class GalaxyPosition;
struct Vector3;

class UserInterface : public Archivable {
public:
    static constexpr int kHotKeyGroupCount = 10;
    using EntityList = List<Entity*>;

    // How the entity under the cursor was found.
    struct EntityUnderCursorContext {
        enum Enum : int { Invalid = -1, MainView = 0, Icon = 1, EmpireWindow = 2 };
    };

    // Both band-box flags clear, the three button positions (0, 0), no pending action.
    UserInterface();
    // Reports cursor references and band-boxed entities that outlive the game.
    virtual ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // An orbit body, or an entity whose owner is the active player.
    static bool CanEnterHotKeyGroup(const Entity* entity);
    // Appends the entity to the group when it may enter one and is not in it yet; a group
    // index outside 0..9 is reported and changes nothing.
    void AddToHotKeyGroup(int index, Entity* entity);
    // The name the fleet code uses.
    void AddEntityToHotKeyGroup(int index, Entity* entity) { AddToHotKeyGroup(index, entity); }
    // The group; an index outside 0..9 is reported and gives an empty scratch list.
    const EntityList& GetHotKeyGroup(int index) const;
    // Group index 0..9 becomes the selected entities that may enter a group, in selection
    // order (an index outside is reported and changes nothing).
    void MapHotKeyGroup(int index);
    // Selects the group as SelectEntities does without the group filter.
    void SelectHotKeyGroup(int index);
    // Makes the list the selection. With the group filter only the list's entities of its
    // highest group type are taken, or, when the selection already holds some of the list,
    // those of the next lower group type below the lowest selected one, so that repeated
    // calls step through a mixed list's kinds. With Shift held each taken entity's selection
    // is toggled; a list that already is exactly the selection moves the camera to it instead.
    void SelectEntities(const EntityList& entities, bool useGroupFilter);

    // ---- Camera 0 and the entities the player may look at ----
    // An entity with a user-interface or debris part that the local player may see, or that
    // the active player owns.
    static bool CanFocusCameraOnEntity(const Entity* entity);
    // Focuses the camera's controller on the entity (nothing for one that may not be
    // focused), taking effect in this frame.
    static void FocusCameraOnEntity(int cameraIndex, Entity* entity, bool animate = false, bool useZoomDistance = false,
                                    float zoomDistance = 0.0f);

    // A released entity leaves every cursor field, the band box, every group and a pending
    // cursor action that names it.
    void OnEntityReleased(const Entity* entity);

    // The entity the cursor points at and the one nearest the main camera, as the frame's
    // cursor and scene passes found them; null for none (a released entity is forgotten).
    // What the cursor points at: the main view's entity, else the one a heads-up display
    // window under the cursor stands for. A resource asteroid gives way to its extractor
    // once the extractor's construction has visibly begun, or before that when the active
    // player may see it (its own, or its owner offers a cease-fire).
    Entity* GetEntityUnderCursor() const;
    Entity* GetEntityNearestCamera() const { return m_pEntityNearestCamera; }
    void SetEntityUnderCursor(Entity* entity) { m_pEntityUnderCursor = entity; }
    void SetEntityNearestCamera(Entity* entity) { m_pEntityNearestCamera = entity; }

    // The frame's update; the cursor fields are emptied for the picking that follows in the
    // same frame. The camera keys, the band box, the camera refocus, the selection marks and
    // the grid cursor run here with their parts.
    void Update();
    // The entity that stands for a group entity: a pip cloud's first entity in display
    // order, a fleet's leader, any other entity itself; null for null.
    static Entity* GetRepresentativeEntity(Entity* entity);

    int32_t m_EntityUnderCursorContext = EntityUnderCursorContext::Invalid;
    Entity* m_pEntityUnderCursor = nullptr;
    Entity* m_pEntityUnderCursorDown = nullptr;
    Entity* m_pEntityUnderCursorForHUD = nullptr;
    Entity* m_pEntityUnderCursorForZoomToCursor = nullptr;
    Entity* m_pEntityNearestCursor = nullptr;
    float m_EntityNearestCursorDistance = 3.4028235e38f;
    GroupSelection bandBoxedEntities;
    bool m_IsBandBoxOn = false;
    bool m_IsBandBoxJustFinished = false;
    FixedArray<Point, 3> m_ButtonDownPositions;
    PendingCursorAction m_PendingCursorAction;
    Vector3 m_GridCursorOffset;

    // The ten groups in index order, each a nested "HotKeyGroup" object with "numEntities"
    // and one "id" per entity in list order. Reading appends to the groups by position (a
    // load expects them empty); the identifiers resolve once the saved entities exist.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // After a saved game's references are resolved: entries naming no entity, and repeated
    // entries of one entity in a group after its first, leave their groups, so that no group
    // holds a null entity or an entity twice.
    void DropMissingEntities();

    // ---- What the scene's camera 0 asks ----
    // The star of the galaxy nearest the position, or a body of a star's gravity well when
    // one is strictly nearer still; null without stars.
    static Entity* FindNearestStarOrChild(const Galaxy& galaxy, const GalaxyPosition& position);
    // Camera 0 is strictly within the orbit body's near-camera distance of its position;
    // false for null and for an entity that is no orbit body.
    static bool IsCameraNearPlanet(const Entity* entity);
    // The point where the ray from camera 0 through the cursor meets the plane through the
    // entity's render position perpendicular to its up axis, raised by height; returned in the
    // entity's own plane (and as the offset from it), its distance clamped when asked. False,
    // with the outputs untouched, when the ray misses the plane.
    static bool IntersectCursorRayWithEntityPlane(GalaxyPosition& outPosition, Vector3* outOffset, Entity* entity,
                                                  float height, float minDistance, float maxDistance,
                                                  bool clampDistance);
    // How far above (positive) or below the point of the entity's plane at the offset,
    // raised by height, the cursor points: measured along the entity's up axis where the
    // cursor ray meets the plane through that point facing the camera, at most maxHeight in
    // size. False, with the height untouched, when the ray misses that plane.
    static bool GetCursorHeightAboveEntity(float& outHeight, Entity* entity, const Vector3& anchorOffset, float height,
                                           float maxHeight);

    // ---- Camera 0 driven by the player: focus, zoom levels, drags, keys and upkeep ----
    // The sub-selected entity, else the first selected one; nothing with an empty selection.
    static void FocusCameraOnSelection();
    // Level 0 (close to the focus entity), 1 or 2: the focus entity (else the potentially
    // visible entity nearest the camera's target) is focused again and the camera's desired
    // zoom distance becomes the level's, at once. Another level is reported and changes only
    // the focus.
    static void ZoomCameraToLevel(int level);
    // Level 1 while the desired zoom distance is above "nearFarThreshold", else level 2.
    static void ToggleCameraZoomLevel();
    // The cursor's movement while mouse buttons are held: the right button turns the camera
    // (both buttons roll it), the middle button pans it.
    static void RotateCameraByCursorX(float delta);
    static void RotateCameraByCursorY(float delta);
    // The frame's strafe and zoom from the held camera keys and from the cursor at the
    // screen's edges; nothing while a debug menu, the profiler card or a front-end screen is up.
    static void UpdateCameraKeys();
    // A camera whose focus entity may no longer be focused moves to the focusable
    // potentially visible entity nearest its target.
    static void UpdateCameraFocus();
    // The star or well body nearest camera 0's position, or nearest its target.
    static Entity* GetOrbitBodyNearestCamera();
    static Entity* GetOrbitBodyNearestCameraTarget();

    // ---- The cursor in the main view: grid, picking, band box, clicks ----
    // The orbit body whose tactical grid the cursor uses: the orbit body of camera 0's zoom
    // focus, else the star or planet nearest the camera; null without an active player.
    Entity* GetGridPlanet() const;
    // The grid is asked for while an order waits for a point, or (with no such order) while
    // "ShowTacticalGrid" is held, Shift is held or its setting is on; it shows for an orbit
    // body the camera is near and the local player has explored.
    bool IsTacticalGridShown(const Entity* entity, int pendingState) const;
    // A selected or hovered orbit body, the tactical grid or the "ShowGravWell" setting, for
    // a near and explored body.
    bool IsGravityWellShown(const Entity* entity, int pendingState) const;
    // The body's grid height as far as it counts for the order: moves and rally points by
    // the setup's first flag, module placement by its second.
    float GetGridZOffset(const Entity* entity, int pendingState) const;
    // The ring a grid point may lie in: from the body's radius (only for a body with a
    // mesh, or a wormhole) to its grid radius; for a module placement the module type's
    // placement distances narrowed by 100 on each side.
    void GetGridRingRadii(float& inner, float& outer, const Entity* entity) const;
    // The radius of a sphere's circle at a height: 0 at or beyond the radius.
    static float GetRingRadiusAtHeight(float radius, float height);
    // What an order of the state at the cursor would aim at: the hovered entity (its
    // representative), else the point of the planet's grid under the cursor; unchanged while
    // the right button is held.
    CursorTarget GetCursorTarget(Entity* planet, int pendingState);
    CursorTarget GetCursorTargetForPendingAction();
    // Each frame: the grid point under the cursor, or, while the height key is held, the
    // grid's height dragged within ± the grid radius.
    void UpdateGridCursor();

    // One full pick of the entity under the cursor, the zoom-to-cursor entity and the entity
    // nearest the cursor; nothing while a band box is being dragged.
    void UpdateEntityUnderCursor(bool isDebugDrawOn);
    // A pip cloud, a fleet, or a selectable entity may be under the cursor.
    static bool CanBeUnderCursor(const Entity* entity);
    // Stores a qualifying entity in the slot (raising the tutorial's event 10); whether the
    // slot now holds the entity.
    bool TrySetEntityUnderCursor(Entity** slot, Entity* entity, int context);
    void PickEntitiesByRay(Entity** slot, float& best, bool forZoomToCursor, bool meshOnly);
    // The ray runs from camera 0 (as the origin) along a unit direction.
    void TestEntityAgainstRay(Entity** slot, float& best, Entity* entity, const Vector3& direction,
                              bool forZoomToCursor);
    // False only when the entity is wider than 50 pixels on screen, has a mesh and the ray
    // misses it.
    bool TestEntityMeshAgainstRay(Entity* entity, bool isDebugDrawOn);
    // The debug drawing of a mesh hit (the ray in the entity's own frame): the hit triangle in
    // red and, for the entity the button went down on, an effect where the ray meets its shield.
    void DrawPickDebug(Entity* entity, Mesh& mesh, int32_t triangle, const Ray& ray);
    // Whether the pick under way draws its mesh hits (the debug overlay's second pick).
    bool m_IsPickDebugDrawOn = false;
    static constexpr int kPickDebugColor = 112;
    static constexpr const Char* kPickDebugShieldEffect = u"WEAPON_PSISUPPORTBEAMLIGHT_TRAVEL";
    void PickEntitiesByIcon(Entity** slot, float& best, bool forZoomToCursor);

    // From where the left button went down to the cursor.
    void GetBandBoxArea(Rectangle& area) const;
    // On, and wider and taller than 2 pixels.
    bool IsBandBoxActive() const;
    // The entities inside the band box this frame, of the highest group type offered.
    void UpdateBandBoxedEntities();
    // The selected and band-boxed marks of every selected, band-boxed and potentially
    // visible entity.
    void UpdateSelectionMarks();

    // A click of the main view (the release within 5 pixels of the press): the click on the
    // entity under the cursor unless the release ended a band box; the middle button also
    // moves the camera.
    void OnCursorClick(int button);
    // A second click on the lone selected entity moves the camera to it; else it becomes
    // the selection.
    void SelectClickedEntity(Entity* entity);
    // The order a right click on the entity gives: attack, ability, move or rally point, the
    // first the selection can carry out.
    PendingCursorAction GetDefaultAction(Entity* entity, bool showMessages);
    // A weaponless ship factory of the selection can set a rally point.
    static bool CanSetRallyPoint();
    // The order of the action's state at the target's point.
    void PerformPendingActionAtPoint(const PendingCursorAction& action, const CursorTarget& target);
    // The click on an entity (null for empty space) with button 0, 1 or 2.
    void OnEntityClicked(Entity* entity, int button, int context, int infoContext);
    // What a clicked group stands for: a pip cloud's entities, a fleet's leader and members,
    // an empire-window row's entity and its stacked entities; empty for anything else.
    EntityList GetClickedEntities(Entity* entity, int context, int infoContext) const;
    // Applies the action to the entity's representative; with canApply only tests (setting
    // it true when the action could be applied).
    void ApplyCursorAction(bool* canApply, const PendingCursorAction& action, Entity* entity);
    void ApplyCursorActionToEntities(const PendingCursorAction& action, const EntityList& entities);
    void ApplyPendingActionAtCursor();
    // The cursor kind of a default order: attack and move have their own.
    static int GetCursorKindForAction(const PendingCursorAction& action);
    // The cursor the main view shows this frame: the focus cursor while Shift is held, the
    // pending order's cursor (the invalid-action one over an entity it cannot take), else
    // the default order's cursor for the hovered entity.
    int ChooseCursorKind();

    CursorTarget m_LastCursorTarget;

private:
    FixedArray<EntityList, kHotKeyGroupCount> m_HotKeyGroups;
    Entity* m_pEntityNearestCamera = nullptr;
};

// The game's user interface; null (no groups) until one is installed. Installing one also
// lets it answer the move-to renderer's view questions, unless other answers are installed.
UserInterface* GetUserInterface();
void SetUserInterface(UserInterface* userInterface);
// The user interface's answers to the move-to renderer (they ask the installed one).
const IMoveToViewQueries* GetUserInterfaceMoveToQueries();

}  // namespace Zorv
