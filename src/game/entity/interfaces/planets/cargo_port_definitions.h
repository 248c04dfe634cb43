// The definition parts of trade ports and refineries: each keeps one fleet of cargo ships,
// whose keys stand among the holder's keys.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/ships/cargo_ship_controller_def.h"

namespace Zorv {

// The one fleet of cargo ships both parts keep.
class ICargoPortDefinition : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        cargoShipControllerDef.Transfer(io);
    }

    CargoShipControllerDef cargoShipControllerDef;
};

class ITradePortDefinition : public ICargoPortDefinition {};

class IRefineryDef : public ICargoPortDefinition {};

}  // namespace Zorv
