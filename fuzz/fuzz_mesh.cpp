// Arbitrary bytes through the "mesh" road: any input either converts or fails cleanly, and a
// mesh that the road has read and written once comes back exactly through binary and text.
// (The first text may not read back as it was written: floats are printed with six decimals
// and colours with eight bits per channel.)
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "remaker/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorv::Fuzz::CheckTextRoundTrip(data, size, Zorv::ConvertMesh, "mesh",
                                   "text -> binary -> text changed the mesh");
    return 0;
}
