// The envoy section of frigate definitions: how far one visit lowers a planet's allegiance.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct EnvoyStates {
    enum Enum : int { Invalid = -1, GoingToTargetPlanet = 0, DecreasingPlanetsAllegiance, ReturningToHomeworld, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IEnvoyDef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"allegianceDecreasePerRoundtrip", allegianceDecreasePerRoundtrip);
    }

    // Every file gives it; 0 keeps a file that lacks the key from writing an undefined value.
    float allegianceDecreasePerRoundtrip = 0.0f;
};

}  // namespace Zorv
