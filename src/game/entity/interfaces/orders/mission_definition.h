// The definition part shared by the ten mission kinds: the kind itself, stored by name under
// "missionType".
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

class IMissionDefinition : public Archivable {
public:
    IMissionDefinition() = default;
    virtual ~IMissionDefinition() = default;

    // An unknown name is reported and reads as -1; writing a value without a name reports
    // "s != NULL".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"missionType", missionType, MissionType::kNames);
    }

    int missionType = MissionType::Invalid;
};

}  // namespace Zorv
