/*
 * Tallies how much supply and how many capital-ship slots a player's ships and queued requests
 * take. The two add methods only accumulate, so a new tally has to start with Reset; without it,
 * ships already counted would count twice. A request adds to the used supply of its kind as well
 * as to the request figure, so the request figures are a share of the used ones and not an extra.
 */
#include "game/player/player_economy_ship_slots.h"

#include "engine/archive/checksum.h"

namespace Zorv {

void PlayerEconomyShipSlots::Reset() {
    maxSupplySlots = maxQueuedSupplySlots = 0.0f;
    supplySlotsUsedByFrigateRequests = supplySlotsUsedByCapitalShipRequests = supplySlotsUsedByTitanRequests = 0.0f;
    supplySlotsUsedByFrigates = supplySlotsUsedByCapitalShips = supplySlotsUsedByTitans = 0.0f;
    maxCapitalShipSlots = maxQueuedCapitalShipSlots = usedCapitalShipSlots = 0;
    numFrigateRequests = numCapitalShipRequests = numTitanRequests = 0;
}

uint32_t PlayerEconomyShipSlots::GetCheckSum() const {
    uint32_t sum = 0;
    // Floats go through the hash, while the integers below are added as they are; the unsigned sum
    // wraps on overflow.
    for (float v : {maxSupplySlots, maxQueuedSupplySlots, supplySlotsUsedByFrigateRequests,
                    supplySlotsUsedByCapitalShipRequests, supplySlotsUsedByTitanRequests, supplySlotsUsedByFrigates,
                    supplySlotsUsedByCapitalShips, supplySlotsUsedByTitans}) {
        sum += CheckSum::Fletcher32(v);
    }
    for (int v : {maxCapitalShipSlots, maxQueuedCapitalShipSlots, usedCapitalShipSlots, numFrigateRequests,
                  numCapitalShipRequests, numTitanRequests}) {
        sum += static_cast<uint32_t>(v);
    }
    return sum;
}

void PlayerEconomyShipSlots::AddShip(ShipKind kind, float supplyCost) {
    switch (kind) {
        case ShipKind::Titan:
            supplySlotsUsedByTitans += supplyCost;
            usedCapitalShipSlots += 2;
            break;
        case ShipKind::CapitalShip:
            supplySlotsUsedByCapitalShips += supplyCost;
            usedCapitalShipSlots += 1;
            break;
        case ShipKind::Frigate:
            supplySlotsUsedByFrigates += supplyCost;
            break;
    }
}

// supplyCost is added once and not multiplied by count, so it has to be the total of all the
// requests. Two capital ships of 50 supply each arrive as cost 100 and count 2: both supply
// figures grow by 100, the used slots and the request count by 2.
void PlayerEconomyShipSlots::AddRequests(ShipKind kind, float supplyCost, int count) {
    switch (kind) {
        case ShipKind::Titan:
            supplySlotsUsedByTitans += supplyCost;
            supplySlotsUsedByTitanRequests += supplyCost;
            // Titan requests take two capital-ship slots; their own count stays as the reset
            // left it, as the build queues report only capital-ship and frigate counts.
            usedCapitalShipSlots += 2 * count;
            break;
        case ShipKind::CapitalShip:
            supplySlotsUsedByCapitalShips += supplyCost;
            supplySlotsUsedByCapitalShipRequests += supplyCost;
            usedCapitalShipSlots += count;
            numCapitalShipRequests += count;
            break;
        case ShipKind::Frigate:
            supplySlotsUsedByFrigates += supplyCost;
            supplySlotsUsedByFrigateRequests += supplyCost;
            numFrigateRequests += count;
            break;
    }
}

}  // namespace Zorv
