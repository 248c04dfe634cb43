// The trade-port part of a structure (a trade-port module or a starbase): the cargo ships it
// keeps flying and the credits per second they earn its owner.
#pragma once

#include "game/entity/support/ships/cargo_ship_controller.h"

namespace Zorv {

class Archive;
class Entity;
class ITradePortDefinition;

class ITradePort {
public:
    ITradePort(const ITradePortDefinition* definition, Entity* owner);
    virtual ~ITradePort() = default;
    ITradePort(const ITradePort&) = delete;
    ITradePort& operator=(const ITradePort&) = delete;

    // The holder's base income rate and whether it trades now (built, alive, not disabled).
    virtual float GetBaseTradeIncome() const = 0;
    virtual bool IsTradeActive() const = 0;

    // One cargo ship made in the given orbit body (the planet or gravity well holding the port)
    // when the port trades, its fleet is short, an orbit body is given and the respawn time has
    // passed (or "Instant Build Times" is on).
    void UpdateCargoShips(Entity* orbitBody);
    // Credits per second: the share of the fleet alive times the base, the planet's bonus and
    // buffs, its upgrade paths, the minor faction's scalar, the owner's trade network,
    // research and partners, and the galaxy's income speed. 0 while not trading.
    float GetTradeIncome() const;
    // 1 + the trade income modifiers of the planet's Social and Industry stages; 1 without a
    // planet.
    float GetUpgradeTradeIncomeMultiplier() const;
    // The trade value the cards colour the income by (the holder's base income rate; for a
    // starbase its summed trade-income upgrades) and the income rate they print.
    float GetTradeValue() const { return GetBaseTradeIncome(); }
    float GetTradeIncomeRate() const { return GetTradeIncome(); }

    // The controller's "cargoShips" and "cargoShipRespawnTime".
    void ReadTradePortContents(Archive& archive) { cargoShipController.ReadContents(archive); }
    void WriteTradePortContents(Archive& archive) { cargoShipController.WriteContents(archive); }
    // The cargo ships' identifiers and the respawn time's bits.
    uint32_t GetTradePortCheckSum() const;

    const ITradePortDefinition* GetTradePortDefinition() const { return tradePortDefinition; }
    CargoShipController& GetCargoShipController() { return cargoShipController; }
    const CargoShipController& GetCargoShipController() const { return cargoShipController; }

private:
    const ITradePortDefinition* tradePortDefinition;
    Entity* tradePortOwner;
    CargoShipController cargoShipController;
};

// The fleet share of a controller: the live ships over the definition's maximum, 0 for a
// maximum of 0 or less.
float GetCargoFleetShare(const CargoShipController& controller);
// The checksum terms of a controller: its ships' identifiers and its respawn time's bits.
uint32_t GetCargoShipControllerCheckSum(const CargoShipController& controller);

}  // namespace Zorv
