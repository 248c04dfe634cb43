// The market's tuning, one record shared by metal and crystal ("marketDef" of the gameplay
// constants): base prices, the drift of the price position, and the boom and crash rules.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

// Holds the tuning values of the market as plain floats and moves them to and from an archive.
// Reading and writing both run through one template, so the two directions cannot drift apart in
// keys or order. Values are kept just as they arrive, with no clamping and no ordering of the min
// and max pairs here.
class MarketDef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // Io is the reader or the writer side, as handed in by TransferRead or TransferWrite. A new
    // field needs its line here too, or it keeps its default after a load and is absent from what
    // is written.
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"sellPrice", sellPrice);
        io.Float(u"buyPrice", buyPrice);
        io.Float(u"priceIncreaseAtMaxShift", priceIncreaseAtMaxShift);
        io.Float(u"minTimeForMarketChange", minTimeForMarketChange);
        io.Float(u"maxTimeForMarketChange", maxTimeForMarketChange);
        io.Float(u"minTimeToCrashOrBoom", minTimeToCrashOrBoom);
        io.Float(u"maxTimeToCrashOrBoom", maxTimeToCrashOrBoom);
        io.Float(u"minLengthOfCrashOrBoom", minLengthOfCrashOrBoom);
        io.Float(u"maxLengthOfCrashOrBoom", maxLengthOfCrashOrBoom);
        io.Float(u"normalMarketMinShift", normalMarketMinShift);
        io.Float(u"normalMarketMaxShift", normalMarketMaxShift);
        io.Float(u"boomThresholdPerPlayer", boomThresholdPerPlayer);
        io.Float(u"crashThresholdPerPlayer", crashThresholdPerPlayer);
        io.Float(u"boomMinShift", boomMinShift);
        io.Float(u"crashMaxShift", crashMaxShift);
        io.Float(u"netChangeForCrash", netChangeForCrash);
        io.Float(u"netChangeForBoom", netChangeForBoom);
    }

    // The zero defaults give a record that was never filled defined values: zero prices and
    // zero-length time ranges.
    float sellPrice = 0.0f;
    float buyPrice = 0.0f;
    float priceIncreaseAtMaxShift = 0.0f;
    float minTimeForMarketChange = 0.0f;
    float maxTimeForMarketChange = 0.0f;
    float minTimeToCrashOrBoom = 0.0f;
    float maxTimeToCrashOrBoom = 0.0f;
    float minLengthOfCrashOrBoom = 0.0f;
    float maxLengthOfCrashOrBoom = 0.0f;
    float normalMarketMinShift = 0.0f;
    float normalMarketMaxShift = 0.0f;
    float boomThresholdPerPlayer = 0.0f;
    float crashThresholdPerPlayer = 0.0f;
    float boomMinShift = 0.0f;
    float crashMaxShift = 0.0f;
    float netChangeForCrash = 0.0f;
    float netChangeForBoom = 0.0f;
};

}  // namespace Zorv
