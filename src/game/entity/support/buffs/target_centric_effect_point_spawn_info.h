// Where a weapon effect that starts at its target begins: a point placed around the target.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

class TargetCentricEffectPointSpawnInfo : public Archivable {
public:
    struct SpawnType {
        enum Enum : int { Invalid = -1, CompletelyRandom = 0, RandomFromUp, Count };
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };

    TargetCentricEffectPointSpawnInfo() = default;
    TargetCentricEffectPointSpawnInfo(const TargetCentricEffectPointSpawnInfo&) = default;
    TargetCentricEffectPointSpawnInfo& operator=(const TargetCentricEffectPointSpawnInfo&) = default;

    // "spawnType", "minRadius", "maxRadius", and for RandomFromUp "angleVariance" (degrees in
    // the file, radians here). An unknown spawn type reports "false" and reads no radii.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    SpawnType::Enum spawnType = SpawnType::CompletelyRandom;
    float minRadius = 0.0f;
    float maxRadius = 0.0f;
    float angleVariance = 0.0f;
};

}  // namespace Zorv
