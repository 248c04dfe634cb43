// The player's bucket at the galaxy market: per resource, the share of the price the player
// asks and the units it has put in. Here the record and the start values; the bucket
// operations belong to the market.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"

namespace Zorv {

class PlayerMarketBucket : public Archivable {
public:
    class ResourceBucket : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"pricePerc", pricePerc);
            io.Float(u"amount", amount);
        }
        float pricePerc = 0.5f;
        float amount = 0.0f;
    };

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Object(u"metalResourceBucket", metalResourceBucket);
        io.Object(u"crystalResourceBucket", crystalResourceBucket);
    }
    // Fletcher-32 of the four values.
    uint32_t GetCheckSum() const;

    ResourceBucket metalResourceBucket;
    ResourceBucket crystalResourceBucket;
};

}  // namespace Zorv
