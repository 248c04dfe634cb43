// The refinery part of a refinery module: the cargo ships that collect from the extractors it
// serves, and the metal and crystal per second they bring its owner.
#pragma once

#include <cstdint>

#include "game/entity/support/ships/cargo_ship_controller.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Archive;
class Entity;
class IRefineryDef;

class IRefinery {
public:
    IRefinery(const IRefineryDef* definition, Entity* owner);
    virtual ~IRefinery() = default;
    IRefinery(const IRefinery&) = delete;
    IRefinery& operator=(const IRefinery&) = delete;

    // The refinery's draw of the resource from its extractors' asteroids: each asteroid's
    // "refineryRate", shared when more refineries draw from it than it serves at full rate.
    // An extractor of another owner is reported and adds nothing; one without an asteroid
    // is reported and adds nothing.
    float GetBaseResourceIncome(int resource) const;
    // The base draw times the share of the fleet alive, the planet's refinery buffs, the
    // owner's cargo and refinery ship research and the galaxy's income speed.
    float GetResourceIncome(int resource) const;
    // One cargo ship made in the given orbit body while the refinery works and its fleet is
    // short.
    void UpdateCargoShips(Entity* orbitBody, bool isActive);

    // The controller's "cargoShips" and "cargoShipRespawnTime", then "resourceExtractors".
    void ReadRefineryContents(Archive& archive);
    void WriteRefineryContents(Archive& archive);
    // The controller's terms and the extractors' identifiers.
    uint32_t GetRefineryCheckSum() const;
    // After a saved game's references resolve: entries that are no planet modules are
    // reported and dropped.
    void CheckRefineryReferencesAfterLoad();

    const IRefineryDef* GetRefineryDefinition() const { return refineryDefinition; }
    CargoShipController& GetCargoShipController() { return cargoShipController; }
    const CargoShipController& GetCargoShipController() const { return cargoShipController; }

    // The extractor modules this refinery serves.
    Galaxy::EntityList resourceExtractors;

private:
    const IRefineryDef* refineryDefinition;
    Entity* refineryOwner;
    CargoShipController cargoShipController;
};

}  // namespace Zorv
