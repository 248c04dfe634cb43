// The galaxy's rebuild of every pip cloud, run at the end of the sensor update (every 50
// ticks): the clouds of all orbit bodies are emptied; the planets of each star go to the
// star's Planets cloud; the other children of the orbit bodies the local player detects (or
// of all of them when everything is visible) go to their categories; the ships in
// hyperspace (all, or those the player detects) go to the hyperspace node's clouds. It keeps
// the node entity that holds those clouds, saved as "hyperspaceNode".
#pragma once

#include "engine/archive/archive_io.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class EntityDefName;
class Galaxy;

class PipCloudContainerSystem : public Archivable {
public:
    using EntityList = GalaxyEntityList;

    explicit PipCloudContainerSystem(Galaxy* galaxy_) : galaxy(galaxy_) {}
    virtual ~PipCloudContainerSystem() = default;
    PipCloudContainerSystem(const PipCloudContainerSystem&) = delete;
    PipCloudContainerSystem& operator=(const PipCloudContainerSystem&) = delete;

    // Once per new galaxy: the node from the empire-window node definition, with its clouds.
    void CreateHyperspaceNode(const EntityDefName& nodeDefName);
    // The full rebuild. everythingVisible and shipsInHyperspace are the sensor system's.
    void Update(bool everythingVisible, const EntityList& shipsInHyperspace);

    Entity* GetHyperspaceNode() const { return hyperspaceNode; }
    Galaxy* GetGalaxy() const { return galaxy; }

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The node that holds the clouds of the ships in hyperspace; null until created.
    Entity* hyperspaceNode = nullptr;

private:
    Galaxy* galaxy;
};

}  // namespace Zorv
