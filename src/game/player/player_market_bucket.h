// The player's bucket at the galaxy market: per resource, the share of the price the player
// asks and the units it has put in. Here the record and the start values; the bucket
// operations belong to the market.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"

namespace Zorv {

class PlayerEconomy;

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

    // Moves units of metal (1) or crystal (2) between the economy and the bucket: a positive
    // amount puts in at most the economy's stock; a negative one takes out at most what the
    // bucket holds, back into the economy only with returnToEconomy (otherwise they were sold).
    // Both book "LostToStockMarketBucket". Another resource is reported and changes nothing.
    void ChangeBucketAmount(int resource, float amount, bool returnToEconomy, PlayerEconomy& economy);
    // The bucket of metal or crystal; null, reported, for another resource.
    ResourceBucket* GetBucket(int resource);

    ResourceBucket metalResourceBucket;
    ResourceBucket crystalResourceBucket;
};

}  // namespace Zorv
