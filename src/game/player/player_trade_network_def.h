// The trade network's tuning value: the trade-income bonus per node of the longest chain of
// trade-port gravity wells ("playerTradeNetworkDef" of the gameplay constants).
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

class PlayerTradeNetworkDef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"incomeRateBonusPerLongestNodeDistanceNode", incomeRateBonusPerLongestNodeDistanceNode);
    }

    float incomeRateBonusPerLongestNodeDistanceNode = 0.0f;
};

}  // namespace Zorv
