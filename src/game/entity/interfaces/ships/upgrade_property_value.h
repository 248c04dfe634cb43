// One (property, value) pair of an upgrade stage as the file carries it: the property by its
// name among the given names, then its value.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

template <const EnumNames& PropertyNames>
class UpgradePropertyValueArchiveHelper : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"propertyType", propertyType, PropertyNames);
        io.Float(u"value", value);
    }

    int propertyType = -1;
    float value = 0.0f;
};

}  // namespace Zorv
