// Reading speed of the file layer: text lines through File::GetString and 4-byte binary
// elements through File::Read, over files of tens of megabytes like the large meshes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/file/file.h"

namespace {

// Writes one text and one binary file to a temporary folder, then reads each from start to end
// with the engine's File class, one line or one 4-byte element per call, so the cost of the single
// call dominates. The counts of lines and values are printed beside the speeds and show whether
// the files were read whole.
double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    using namespace Zorv;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "remaker-bench-file-io";
    std::filesystem::create_directories(folder);
    const std::filesystem::path textPath = folder / "big.txt";
    const std::filesystem::path binaryPath = folder / "big.bin";
    {
        // Both streams must be closed by the end of this block, or the sizes and reads below could
        // miss data still buffered. Binary mode keeps the line ends exactly as written: 44 bytes a
        // line, 44.0 MB in all.
        std::ofstream text(textPath, std::ios::binary);
        for (int i = 0; i < 1000000; ++i) text << "\t\tPosition [ 1.234567 -2.345678 3.456789 ]\r\n";
        std::ofstream binary(binaryPath, std::ios::binary);
        const std::string block(1 << 20, '\x5A');
        // 32 blocks of 1,048,576 bytes make 33,554,432 bytes, or 8,388,608 elements of 4 bytes.
        for (int i = 0; i < 32; ++i) binary.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    const double textMegabytes = static_cast<double>(std::filesystem::file_size(textPath)) / 1e6;
    const double binaryMegabytes = static_cast<double>(std::filesystem::file_size(binaryPath)) / 1e6;

    const std::u16string textName = StringConvert::FromUtf8(textPath.string());
    auto start = std::chrono::steady_clock::now();
    File* file = File::Open(textName.c_str(), FileAccess::Read, FileTranslation::Text);
    // Much longer than the 42 characters before each line end, so a line fits in one call.
    Char line[1024];
    // Counts calls until GetString returns true; stays 0 when the file did not open.
    long lines = 0;
    while (file != nullptr && !File::GetString(file, line, 1024)) ++lines;
    if (file != nullptr) File::Close(file);
    const double textSeconds = Seconds(start);

    const std::u16string binaryName = StringConvert::FromUtf8(binaryPath.string());
    // Restarted after the name is converted, so only opening, reading and closing are timed, as
    // for the text.
    start = std::chrono::steady_clock::now();
    file = File::Open(binaryName.c_str(), FileAccess::Read, FileTranslation::Binary);
    int32_t value = 0;
    long values = 0;
    while (file != nullptr && file->Read(&value, sizeof(value), 1) == 1) ++values;
    if (file != nullptr) File::Close(file);
    const double binarySeconds = Seconds(start);

    std::printf("text:   %ld lines, %.1f MB in %.3f s (%.0f MB/s)\n", lines, textMegabytes, textSeconds,
                textMegabytes / textSeconds);
    std::printf("binary: %ld values, %.1f MB in %.3f s (%.0f MB/s)\n", values, binaryMegabytes, binarySeconds,
                binaryMegabytes / binarySeconds);
    std::filesystem::remove_all(folder);
    return 0;
}
