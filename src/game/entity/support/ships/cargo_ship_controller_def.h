// What a trade port or refinery keeps of cargo ships: their type, how many and how often a
// lost one is replaced. Its keys stand in place in the holder's definition.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class CargoShipControllerDef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"cargoShipType", cargoShipType);
        io.Int(u"maxCargoShipCount", maxCargoShipCount);
        io.Float(u"cargoShipRespawnTime", cargoShipRespawnTime);
    }

    EntityDefName cargoShipType;
    int maxCargoShipCount = 0;
    float cargoShipRespawnTime = 0.0f;  // game seconds
};

}  // namespace Zorv
