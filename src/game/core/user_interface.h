// The user interface object's hot-key groups: ten lists of entities, each in the order its
// entities joined and none twice, that the player fills from the selection and selects again
// later. Planets and stars may join a group, and entities of the active player. The picking,
// clicks and the selection of a group come with the selection. The groups are the only part
// of the object a saved game keeps: its "userInterface" section.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/list.h"

namespace Zorv {

class Entity;
class Galaxy;
class GalaxyPosition;
struct Vector3;

class UserInterface : public Archivable {
public:
    static constexpr int kHotKeyGroupCount = 10;
    using EntityList = List<Entity*>;

    UserInterface() = default;
    virtual ~UserInterface() = default;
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
    // A released entity leaves every group.
    void OnEntityReleased(const Entity* entity);

    // The entity the cursor points at and the one nearest the main camera, as the frame's
    // cursor and scene passes found them; null for none (a released entity is forgotten).
    Entity* GetEntityUnderCursor() const { return m_pEntityUnderCursor; }
    Entity* GetEntityNearestCamera() const { return m_pEntityNearestCamera; }
    void SetEntityUnderCursor(Entity* entity) { m_pEntityUnderCursor = entity; }
    void SetEntityNearestCamera(Entity* entity) { m_pEntityNearestCamera = entity; }

    // The ten groups in index order, each a nested "HotKeyGroup" object with "numEntities"
    // and one "id" per entity in list order. Reading appends to the groups by position (a
    // load expects them empty); the identifiers resolve once the saved entities exist.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // After a saved game's references are resolved: entries naming no entity leave their
    // groups, so that no group holds a null entity.
    void DropMissingEntities();

    // ---- What the scene's camera 0 asks ----
    // The star of the galaxy nearest the position, or a body of a star's gravity well when
    // one is strictly nearer still; null without stars.
    static Entity* FindNearestStarOrChild(const Galaxy& galaxy, const GalaxyPosition& position);
    // The point where the ray from camera 0 through the cursor meets the plane through the
    // entity's render position perpendicular to its up axis, raised by height; returned in the
    // entity's own plane (and as the offset from it), its distance clamped when asked. False,
    // with the outputs untouched, when the ray misses the plane.
    static bool IntersectCursorRayWithEntityPlane(GalaxyPosition& outPosition, Vector3* outOffset, Entity* entity,
                                                  float height, float minDistance, float maxDistance,
                                                  bool clampDistance);

private:
    FixedArray<EntityList, kHotKeyGroupCount> m_HotKeyGroups;
    Entity* m_pEntityUnderCursor = nullptr;
    Entity* m_pEntityNearestCamera = nullptr;
};

// The game's user interface; null (no groups) until one is installed.
UserInterface* GetUserInterface();
void SetUserInterface(UserInterface* userInterface);

}  // namespace Zorv
