// Arbitrary bytes through the "brushes" road: any input either converts or fails cleanly, and
// text that the road has read and written once comes back exactly through binary and text.
// (The first text may not read back as it was written: a name that holds a quote or a line
// break cannot be written faithfully in text form.)
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "remaker/driver.h"

namespace {

std::string ReadAll(const std::u16string& path) {
    std::ifstream in(Zorv::StringConvert::ToUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    Fuzz::StartUp();
    static const bool prepared = (PrepareConversion(), true);
    (void)prepared;
    const std::u16string& input = Fuzz::WriteInput(data, size);
    const std::u16string first = Fuzz::OutputPath("brushes.1.txt");
    const std::u16string text = Fuzz::OutputPath("brushes.2.txt");
    const std::u16string binary = Fuzz::OutputPath("brushes.bin");
    const std::u16string back = Fuzz::OutputPath("brushes.3.txt");
    if (ConvertBrushes(input.c_str(), first.c_str(), false) != kExitConverted) return 0;
    if (ConvertBrushes(first.c_str(), text.c_str(), false) != kExitConverted) return 0;
    if (ConvertBrushes(text.c_str(), binary.c_str(), true) != kExitConverted) Fuzz::Fail("written text does not read");
    if (ConvertBrushes(binary.c_str(), back.c_str(), false) != kExitConverted) Fuzz::Fail("written binary does not read");
    if (ReadAll(text) != ReadAll(back)) Fuzz::Fail("text -> binary -> text changed the set");
    return 0;
}
