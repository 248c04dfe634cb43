// A player's fleet supply: the supply and capital-ship slots it may fill and those that its
// ships and its queued ship requests take. Derived values, rewritten by every player update.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "game/player/ui_simulation_value.h"

namespace Zorv {

class PlayerEconomyShipSlots : public Archivable {
public:
    // What a ship takes: titans 2 capital-ship slots, capital ships 1, frigates none.
    enum class ShipKind { Titan, CapitalShip, Frigate };

    // Every value 0; the queues stay.
    void Reset();
    // Fletcher-32 of each of the eight floats plus the six ints.
    uint32_t GetCheckSum() const;

    // A ship that exists, with its definition's supply cost.
    void AddShip(ShipKind kind, float supplyCost);
    // A build queue's requests of the player: their supply and counts.
    void AddRequests(ShipKind kind, float supplyCost, int count);

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"maxSupplySlots", maxSupplySlots);
        io.Float(u"maxQueuedSupplySlots", maxQueuedSupplySlots);
        io.Float(u"supplySlotsUsedByFrigateRequests", supplySlotsUsedByFrigateRequests);
        io.Float(u"supplySlotsUsedByCapitalShipRequests", supplySlotsUsedByCapitalShipRequests);
        io.Float(u"supplySlotsUsedByTitanRequests", supplySlotsUsedByTitanRequests);
        io.Float(u"supplySlotsUsedByFrigates", supplySlotsUsedByFrigates);
        io.Float(u"supplySlotsUsedByCapitalShips", supplySlotsUsedByCapitalShips);
        io.Float(u"supplySlotsUsedByTitans", supplySlotsUsedByTitans);
        io.Int(u"maxCapitalShipSlots", maxCapitalShipSlots);
        io.Int(u"maxQueuedCapitalShipSlots", maxQueuedCapitalShipSlots);
        io.Int(u"usedCapitalShipSlots", usedCapitalShipSlots);
        io.Int(u"numFrigateRequests", numFrigateRequests);
        io.Int(u"numCapitalShipRequests", numCapitalShipRequests);
        io.Int(u"numTitanRequests", numTitanRequests);
    }

    float maxSupplySlots = 0.0f;
    float maxQueuedSupplySlots = 0.0f;
    float supplySlotsUsedByFrigateRequests = 0.0f;
    UISimulationValue<float> supplySlotsUsedByFrigateRequestsQueue;
    float supplySlotsUsedByCapitalShipRequests = 0.0f;
    UISimulationValue<float> supplySlotsUsedByCapitalShipRequestsQueue;
    float supplySlotsUsedByTitanRequests = 0.0f;
    UISimulationValue<float> supplySlotsUsedByTitanRequestsQueue;
    float supplySlotsUsedByFrigates = 0.0f;
    UISimulationValue<float> supplySlotsUsedByFrigatesQueue;
    float supplySlotsUsedByCapitalShips = 0.0f;
    UISimulationValue<float> supplySlotsUsedByCapitalShipsQueue;
    float supplySlotsUsedByTitans = 0.0f;
    UISimulationValue<float> supplySlotsUsedByTitansQueue;
    int maxCapitalShipSlots = 0;
    int maxQueuedCapitalShipSlots = 0;
    int usedCapitalShipSlots = 0;
    UISimulationValue<int> usedCapitalShipSlotsQueue;
    int numFrigateRequests = 0;
    UISimulationValue<int> numFrigateRequestsQueue;
    int numCapitalShipRequests = 0;
    UISimulationValue<int> numCapitalShipRequestsQueue;
    int numTitanRequests = 0;
    UISimulationValue<int> numTitanRequestsQueue;
};

}  // namespace Zorv
