// Arbitrary bytes through the "brushes" road: any input either converts or fails cleanly, and
// text that the road has read and written once comes back exactly through binary and text.
// (The first text may not read back as it was written: a name that holds a quote or a line
// break cannot be written faithfully in text form.)
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "remaker/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorv::Fuzz::CheckTextRoundTrip(data, size, Zorv::ConvertBrushes, "brushes",
                                   "text -> binary -> text changed the set");
    return 0;
}
