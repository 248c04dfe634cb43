// Arbitrary bytes through the "entity" road: any input either converts or fails cleanly, and
// what it wrote goes through the road again in both forms, with the same guarantee.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "remaker/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    Fuzz::StartUpConversion();
    const std::u16string& input = Fuzz::WriteInput(data, size);
    const std::u16string text = Fuzz::OutputPath("entity.txt");
    const std::u16string binary = Fuzz::OutputPath("entity.bin");
    const std::u16string back = Fuzz::OutputPath("entity.back.txt");
    if (ConvertEntity(input.c_str(), text.c_str(), false) != kExitConverted) return 0;
    // Not compared byte for byte: angles are held in radians and stored in degrees, so they can
    // move by a rounding step per conversion, and text cannot carry every string a binary file
    // can (a line feed or a double quote inside a name).
    if (ConvertEntity(text.c_str(), binary.c_str(), true) == kExitConverted) {
        ConvertEntity(binary.c_str(), back.c_str(), false);
    }
    return 0;
}
