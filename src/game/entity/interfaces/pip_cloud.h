// Pip clouds: for one owner (a star, a planet, a fleet or the empire window's hyperspace node)
// and one category, the entities of that category at the owner as the local player sees them.
// A cloud is drawn as a bar of coloured segments by its owner's main-view icon and as a grid
// of pips in the empire window. Every owner holds four clouds, one per category, in its
// container; the galaxy rebuilds all lists on a fixed schedule.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/window/window_painter.h"
#include "game/entity/interfaces/pip_cloud_definition.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;
class PipCloudContainer;

class IPipCloud {
public:
    using EntityList = Galaxy::EntityList;

    // One owner's share of the cloud's entities.
    struct ColorSlice {
        Color colour;
        float fraction = 0.0f;
    };
    static constexpr int kMaxSlices = 12;
    using ColorSlices = FixedVector<ColorSlice, kMaxSlices>;

    IPipCloud(Entity* owner_, const IPipCloudDef* def_) : def(def_), owner(owner_) {}
    // A cloud that goes before its container clears its place there.
    virtual ~IPipCloud();
    IPipCloud(const IPipCloud&) = delete;
    IPipCloud& operator=(const IPipCloud&) = delete;

    int GetPipCloudType() const { return def != nullptr ? def->pipCloudType : PipCloudType::Invalid; }
    // Empties the list and forgets the empire-window area.
    void ClearEntities();
    // A copy of the cloud's entities in display order (planets by owner only), for turning
    // the cloud into a selection.
    void GetSortedEntities(EntityList& out) const;

    // The main-view bar: the overlay over the owner's icon area, then the segments, their
    // number growing with the entity count and their colours split by owner.
    void PaintMainView(WindowPainter::LayeredItem& item, const Rectangle& iconArea, float alpha) const;
    // The owner split of the entities, largest share first: the selected ones, the unowned
    // (or non-player) ones, then each player 0 to 9.
    void BuildColorSlices(ColorSlices& out, float alpha) const;
    // The empire window lays the cloud out (paint false: sets the area) and paints it (paint
    // true); origin is the bottom-left corner of its place in the row. Returns its width.
    int LayOutOrPaintInEmpireWindow(const PipCloudEmpireWindowRenderDef& renderDef, const Point& origin, bool paint,
                                    const Point& cursor);

    const IPipCloudDef* def;
    Entity* owner;
    // The star, planet or fleet whose cloud this is; null for the hyperspace node's.
    Entity* orbitBody = nullptr;
    EntityList entities;
    Rectangle area;

    // The container that holds the cloud and releases it, or null. Set and cleared only by
    // the container (never saved): a saved game names clouds, it does not hand them over.
    PipCloudContainer* GetContainer() const { return container; }

private:
    friend class PipCloudContainer;
    PipCloudContainer* container = nullptr;
};

// What the drawing reads of the user interface: the entity under the cursor and the
// selection's sub-selected entity. Installed by the user interface; none means neither.
class PipCloudUserInterfaceState {
public:
    virtual ~PipCloudUserInterfaceState() = default;
    virtual const Entity* GetEntityUnderCursor() const = 0;
    virtual const Entity* GetSubSelectedEntity() const = 0;
};
extern const PipCloudUserInterfaceState* g_PipCloudUserInterfaceState;

// Stars, planets, fleets and empire-window nodes hold a container.
class IPipCloudContainer {
public:
    virtual ~IPipCloudContainer() = default;
    virtual PipCloudContainer& GetPipCloudContainer() = 0;
};

// A container and its clouds agree on who releases whom: the container releases only the
// clouds it took (created, or adopted once a saved game's references resolved), and a cloud
// that goes first, whatever released it, clears its slot. So in any order of release the
// container never calls into a cloud it no longer holds. The four slots as read from a saved
// game only name clouds until `CheckSavedPipClouds` adopts them: a load that fails before
// then leaves the container holding nothing it would release or ask.
class PipCloudContainer : public Archivable {
public:
    PipCloudContainer() = default;
    // Releases the clouds it holds.
    virtual ~PipCloudContainer();
    // Releases the clouds now and forgets them: an owner released in the same pass as its
    // clouds lets them go while both still exist.
    void ReleasePipClouds();
    PipCloudContainer(const PipCloudContainer&) = delete;
    PipCloudContainer& operator=(const PipCloudContainer&) = delete;

    // One cloud per type whose definition the registry names, created in the galaxy.
    void CreatePipClouds(Galaxy& galaxy, Entity* orbitBody);
    // Empties the four clouds.
    void ClearPipClouds();
    // The category of an entity as the local player sees it, or -1 for none.
    static int GetPipCloudTypeForEntity(const Entity* entity, bool requireOutOfHyperspace);
    // Adds the entity to the cloud of its category; false when it has none.
    bool AddEntity(Entity* entity, bool requireOutOfHyperspace);
    void RemoveEntity(Entity* entity);

    // The cloud the container holds in the slot; null for an empty slot or one that only
    // names a cloud (read, not yet adopted).
    Entity* GetPipCloud(int type) const;
    IPipCloud* GetIPipCloud(int type) const;
    // No cloud holds an entity (a container without clouds is empty too).
    bool IsEmpty() const;
    // The first slot holds a cloud.
    bool IsSetup() const { return GetPipCloud(0) != nullptr; }

    // Once a saved game's references resolve: each slot's named cloud is adopted; an entry
    // that names no pip cloud, or a cloud that another container (or another slot) holds
    // already, is reported and dropped, since every container releases its own clouds.
    void CheckSavedPipClouds();

    // Four "pipCloud" references in type order. Reading lets go of the clouds held (they stay
    // galaxy entities) and only names the ones read.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    Entity* pipClouds[PipCloudType::Count] = {nullptr, nullptr, nullptr, nullptr};

private:
    friend class IPipCloud;
    // Takes the cloud into the slot; false (nothing taken) for an entity that is no pip cloud
    // or a cloud some container holds already.
    bool Adopt(int type, Entity* cloud);
    // Lets go of the slot's cloud without releasing it; the slot keeps naming it.
    void Disown(int type);
    // The cloud is going first: its slot is emptied.
    void Forget(const IPipCloud& cloud);

    // The clouds held, by slot: pipClouds[t] is held while heldParts[t] is its part.
    IPipCloud* heldParts[PipCloudType::Count] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace Zorv
