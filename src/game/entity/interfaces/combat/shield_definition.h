// The shield section of the definitions whose entities show a shield bubble when hit.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

class IShieldDefinition : public Archivable {
public:
    virtual ~IShieldDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"ShieldMeshName", shieldMeshName);
        io.Bool(u"renderShield", renderShield);
    }

    FixedString<256> shieldMeshName;  // empty for none
    bool renderShield = true;
};

}  // namespace Zorv
