// The cargo section of frigate definitions: what a cargo ship carries and how much.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct CargoType {
    enum Enum : int { Invalid = -1, TradeCredits = 0, RefineryResources, Diplomacy, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class ICargoShipDef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"cargoType", cargoType, CargoType::kNames);
        io.Float(u"maxCargoCapacity", maxCargoCapacity);
    }

    int cargoType = CargoType::Invalid;  // a frigate without a cargo type is no cargo ship
    float maxCargoCapacity = 0.0f;
};

}  // namespace Zorv
